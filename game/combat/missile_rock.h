// The heavy objects lobbed in an arc: the rock (or the drum-like object) of one big zombie type
// and the drum of another. They fly from the release point along a straight velocity lifted by
// a height that depends on the distance to the camera, spin, and break into a pieces model
// with its own break motion and an effect.
#pragma once

#include "game/combat/missile.h"

class QbMotion;

// What the rock and the drum share: the arc flight, the pieces and the break effect.
class CMissileThrown : public CMissile {
public:
    CMissileThrown(MlTask* parent, int life, int point, int bank, int entry, float radius, int piecesBank,
                   int piecesModel, int breakMotion);
    ~CMissileThrown() override;

    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override;
    int DamagePl() override;

    // The thrower's release: writes the flight fields and lets go (the carrier's pointer too).
    void Release(const KfVectorQXGL& velocity, float arcA, float arcB, const KfVectorQXGL& spinAxis, float flyTime);
    // The carrier's pointer to this projectile, cleared when it is killed, deleted or released;
    // null for none.
    void SetHolder(CMissileThrown** holder) { m_ppHolder = holder; }

    KfVectorQXGL m_StartPos;
    KfVectorQXGL m_Vel;
    float m_Time;
    float m_BreakTime;
    float m_FlyTime;
    float m_ArcA, m_ArcB;
    QbObject3D* m_pBreakModel;  // owned
    QbMotion* m_pBreakMotion;
    KfVectorQXGL m_SpinAxis;
    float m_BreakEnd;
    UfkTrunk* m_pTrunk;
    KfMatrixQXGL m_EffectMatrix;

protected:
    // The break: cue, the effect of the slot's trunk at the capsule's middle.
    void BreakEffect(int slot, unsigned trunk);
    // The break timer and the effect step of Main, after the base's.
    void AfterMain();
    void HitCue(const HitMsgParam* p, bool effect);

private:
    void Unhold();
    CMissileThrown** m_ppHolder;
};

class CMissileRock : public CMissileThrown {
public:
    // Parent, life, points (always 40), bank (always 230), model entry (7 the rock), flag (not read).
    CMissileRock(MlTask* parent, int life, int point, int bank, int entry, unsigned flag);

    void Main() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;
    // From now on the rock's own motion, played in world space, carries it.
    void AfterAuto();

    int m_BigRock;
    // 1 once its own motion carries it; 2 once that motion has been played (until then its node
    // matrices still hold the thrower's last pose, which is not in world space).
    int m_Auto;
};

class CMissileDrum : public CMissileThrown {
public:
    CMissileDrum(MlTask* parent, int life);

    void Main() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;
};

// Within this horizontal distance of the camera a rock in automatic flight reaches the player.
constexpr float kRockAutoReach = 13.0f;
