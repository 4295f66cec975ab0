// The catching crawler (type 26): a many-legged creature on a floor, wall or ceiling that creeps
// to keep its distance from the camera and from other crawlers, watches the player with its
// head, strikes one player from close by, or leaps onto the screen, holds on and strikes both,
// and springs back to its place. Spawn bit 24 puts it on the special (watery) surface with its
// own motions, splashes and trail; bit 25 is the near variant (lower arcs, catches only from
// close by, no upright death).
#pragma once

#include "game/enemies/zs/zako_spiderman.h"

class CZS02AAI : public CZakoSpiderman {
public:
    CZS02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZS02AAI() override;

    int Change_WaitMode() override { return SetState(ZS02A_WAIT, STATELV_NORMAL); }
    int Change_AttackMode() override { return SetState(ZS02A_ATTACK, STATELV_NORMAL); }
    int Change_DamageMode() override { return SetState(ZS02A_DAMAGE, STATELV_DAMAGE); }
    int Change_CatchMode() override { return SetState(ZS02A_CATCH_BEGIN, STATELV_NORMAL); }
    int Change_Catch_failureMode() override { return SetState(ZS02A_CATCH_GOBACK, STATELV_NORMAL); }
    int Change_DeadMode() override { return SetState(ZS02A_DEAD, STATELV_DEAD); }
    int Change_Dead_bombMode() override { return SetState(ZS02A_DEAD, STATELV_DEAD); }
    int Change_Dead_wallMode() override { return SetState(ZS02A_DEAD, STATELV_DEAD); }
    int Change_EndMode() override { return SetState(ZS02A_END, STATELV_DEAD); }
    void Main_Extend() override;
    void GetCenterPos(KfVectorQXGL& out) override { GetNodePos(out, kEnemyNodeCenter); }
    void CalcAccessory(int, KfMatrixQXGL*) override {}
    void SetUserCallBack() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

#define ZS02A_STATE(S) \
    void S##_Init();   \
    void S##_Exec();   \
    void S##_Exit();
    ZS02A_STATE(ZS02A_WAIT)
    ZS02A_STATE(ZS02A_DEAD)
    ZS02A_STATE(ZS02A_END)
    ZS02A_STATE(ZS02A_DAMAGE)
    ZS02A_STATE(ZS02A_CATCH_BEGIN)
    ZS02A_STATE(ZS02A_CATCH_FLYING)
    ZS02A_STATE(ZS02A_CATCH_HUG)
    ZS02A_STATE(ZS02A_CATCH_GOBACK)
    ZS02A_STATE(ZS02A_CATCH_END)
    ZS02A_STATE(ZS02A_ATTACK)
#undef ZS02A_STATE

    // The player the running attack strikes, else 2 (the camera).
    int GetTargetPlayer() const { return state == ZS02A_ATTACK ? attackTarget : 2; }
    void SetWalkingMotion();
    void SetBackWalkingMotion();
    void SetWaitingMotion();
    // The special surface's effects of set 5: 0 the death fall's splash, 1 and 2 the catch's
    // splashes as it leaps off or returns, 3 the trail as it creeps or stands; at the body or,
    // with `offset` 1, 2.5 ahead of it.
    enum TEFFECTKIND { kEffectDeathSplash, kEffectLeapSplash, kEffectReturnSplash, kEffectTrail };
    void EffectStart(int kind, int offset);
    // Turns the head node towards the player looked at.
    static void ZS02A_NodeCalcCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

    int nearDeath;
    int nearCatch;
    KfVectorQXGL homePos;
    KfVectorQXGL catchPoint;
    float waitSettle;
    KfVectorQXGL motionDrift;
    KfVectorQXGL driftBack;
    float actDelay;
    float lookWeight;
    float effectTimer;
    KfVectorQXGL lastEffectPos;
    int moveMotion;  // 1 waiting, 2 walking, 3 walking backwards
    int attackTarget;
    int step;
    int landed;
    int splashCount;
    float flyArc;
    float returnArc;

private:
    // Motion `motion` of the type's bank, cut or cross-faded, straight onto the skeleton.
    void Play(int motion, unsigned blend, float start = 0.0f, float speed = 1.0f);
    void PlayOnce(int motion, unsigned blend, float start = 0.0f);
    // The motion's root displacement of the frame carried into world space and added to `p`;
    // the displacement.
    KfVectorQXGL RootStep(KfVectorQXGL& p);
    void RootMotion();
    void TurnToCamera(unsigned local, unsigned limited);
    // The slerp's end facing the camera from `from`.
    void FaceCamera(const KfVectorQXGL* from);
    int Special() const { return specialSurface; }
};
