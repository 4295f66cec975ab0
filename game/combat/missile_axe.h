// The spinning projectiles: the thrown axe and the laser disc. Held first, released with a
// velocity and a spin; one that reaches the player hurts, turns to the camera and sticks to
// the screen for 30 steps; one shot down (or whose damage was refused) tumbles away.
#pragma once

#include "game/combat/missile.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_element.h"

constexpr float kMissileFlyTimeUnset = 999.9f;
constexpr float kMissileStickTime = 30.0f;

class CMissileAxe : public CMissile {
public:
    explicit CMissileAxe(MlTask* parent);
    ~CMissileAxe() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override;
    void DeadMove() override;
    int DamagePl() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;

    // The thrower's release: velocity, distance to fly to the player, camera-relative flight.
    void SetFree(KfVectorQXGL* velocity, float distance, int camMode);
    // The thrower's pointer to this axe, cleared when the axe is killed or deleted; null for
    // none (a thrown axe is nobody's).
    void SetHolder(CMissileAxe** holder) { m_ppHolder = holder; }

    KfVectorQXGL m_Vel;
    KfMatrixQXGL m_CamPose;
    KfVectorQXGL m_CamPos;
    int m_CamMode;
    float m_DeadTime;
    float m_FlyTime;
    KfVectorQXGL m_SpinAxis;
    float m_SpinSpeed;
    UfkTrunk* m_pTrunk;

private:
    void Unhold();
    CMissileAxe** m_ppHolder;
};

class CMissileLaser : public CMissile {
public:
    CMissileLaser(MlTask* parent, int life);
    ~CMissileLaser() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override;
    void DeadMove() override;
    int DamagePl() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;

    // The release: velocity, and the spin the other way when `reverse` is set. A released
    // blade is nobody's.
    void SetFree(KfVectorQXGL* velocity, unsigned reverse);
    void SetFadeAlpha(float value);
    // The carrier's pointer to this blade, cleared when the blade is killed, deleted or
    // released; null for none.
    void SetHolder(CMissileLaser** holder) { m_ppHolder = holder; }

    KfVectorQXGL m_Vel;
    KfMatrixQXGL m_CamPose;
    KfVectorQXGL m_SpinAxis;
    float m_SpinSpeed;
    float m_DeadTime;
    CEffectElement m_Element[2];
    float m_FlyTime;

private:
    void Unhold();
    CMissileLaser** m_ppHolder = nullptr;
};

// A random tumble: a unit axis and a velocity of (0.4 r - 0.2, r, 0.4 r - 0.2) from the game's
// float generator.
void MissileTumble(KfVectorQXGL* axis, KfVectorQXGL* vel);
