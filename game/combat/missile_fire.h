// The two projectiles of the fire zombie: the fire ball that flies straight at the player from
// the moment it exists, and the gas tank on its back that never flies but explodes as a blast
// in the shooter's name once the players have shot it to pieces.
#pragma once

#include "game/combat/missile.h"

class CMissileFireBall : public CMissile {
public:
    CMissileFireBall(MlTask* parent, KfVectorQXGL* position, KfVectorQXGL* velocity);
    ~CMissileFireBall() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override;
    int DamagePl() override;
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;

    KfVectorQXGL m_Vel;
    float m_DeadTime;
    UfkTrunk* m_pFlame;
    UfkTrunk* m_pBurst;
    KfMatrixQXGL m_EffectMatrix;
};

class CMissileGasTank : public CMissile {
public:
    explicit CMissileGasTank(MlTask* parent);
    ~CMissileGasTank() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override {}
    int DamagePl() override { return 0; }
    void Break() override;
    void ColliHitMsg(HitMsgParam* p) override;

    // The carrier's pointer to this tank, cleared when the tank is killed or deleted; null
    // for none.
    void SetHolder(CMissileGasTank** holder) { m_ppHolder = holder; }

    int m_NoHit;
    UfkTrunk* m_pTrunk;
    KfMatrixQXGL m_EffectMatrix;
    ZvCollisionSphere m_BlastSphere;
    int m_ShotPlayer;

private:
    void Unhold();
    CMissileGasTank** m_ppHolder;
};
