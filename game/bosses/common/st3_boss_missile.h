// The stage-3 boss's thrown objects: two fire extinguishers and a large piece of debris, held at
// a node of the boss, then lobbed toward a point beside the camera with a target marker on them;
// they hurt the players when they arrive and burst with an effect and a sound when shot down.
#pragma once

#include "game/combat/missile.h"
#include "game/screens/cs_player.h"

class QbMotion;
class CTrunk;

// One object of the throw of cell 26.
struct ST3BOSS_THROWTABLE {
    float appear;  // motion frame at which it is put in the hand
    float release;  // motion frame of the throw
    int kind;       // 0 extinguisher, 1 debris
    int node;
    float offset[3];
    int rot[3];  // 16-bit angles
    int spare;
    float aim[3];  // in camera space
    float speed;
    float spin;  // degrees a frame
};
constexpr int kSt3ThrowEntries = 3;
extern const ST3BOSS_THROWTABLE throw_table[kSt3ThrowEntries];

constexpr int kSt3MissileDamageKind = 17;
constexpr int kSt3MissileBurstTrunk = 11;
constexpr int kSt3CueDebrisBurst = 0xa000b, kSt3CueExtinguisherBurst = 0x4000e;
constexpr float kSt3MissileUnthrownLife = 999.9f;

class CMissileSt3Boss : public CMissile {
public:
    CMissileSt3Boss(MlTask* parent, int large, int kind, int, unsigned int, int bank, int model, int node, float);
    ~CMissileSt3Boss() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    // Deletes the burst and lets go of the holder's pointer.
    void Kill() override;
    void Move() override;
    int DamagePl() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;

    // The boss's slot for it while it is held: cleared when the object goes.
    void SetHolder(CMissileSt3Boss** holder) { m_ppHolder = holder; }
    // The held pose, set by the boss each frame until the throw.
    void Hold(const KfMatrixQXGL& at);
    // The flight toward `aim` (world space): finite however near the aim or steep the throw.
    void Throw(const KfVectorQXGL& aim, float speed, float spin);

    void InitWeakPointDisp();
    void WeakPointDraw();
    void DestroyWeakPointDisp();

    int m_bLarge;
    KfVectorQXGL m_vStart, m_vVelocity;
    KfQuaternionQXGL m_qSpin;
    KfVectorQXGL m_vSpinAxis;
    float m_fSpinSpeed;
    float m_fTime;
    float m_fArcA, m_fArcB;
    float m_fLife;
    QbObject3D* m_pBreakModel;  // owned
    QbMotion* m_pBreakMotion;
    float m_fBreakStart, m_fBreakEnd;
    CTrunk* m_pBurst;  // owned
    KfMatrixQXGL m_mBreak;
    float m_fDrawLift;

private:
    // The marker's scene is held before its player, so the player goes first.
    struct MarkerScene {
        ZeroZedozo::CScene* scene = nullptr;
        ~MarkerScene();
    } m_markerScene;

public:
    CCsPlayer m_Marker;
    int m_bMarkerAlive;

private:
    void Unhold();
    CMissileSt3Boss** m_ppHolder;
};

class CMissileSt3Boss_debris_large final : public CMissileSt3Boss {
public:
    CMissileSt3Boss_debris_large(MlTask* parent, int node);
    ~CMissileSt3Boss_debris_large() override;
};

class CMissileSt3Boss_extinguisher final : public CMissileSt3Boss {
public:
    CMissileSt3Boss_extinguisher(MlTask* parent, int node);
    ~CMissileSt3Boss_extinguisher() override;
};
