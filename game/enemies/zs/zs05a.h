// The laser-throwing creature (type 29): a crawler that clings to a surface holding a glowing
// blade in each of two hands, creeps to keep its distance from the camera, fades out and comes
// back elsewhere on its surface, hurls its blades at the players, and (spawn bit 24) warps before
// a player to kick; shots pass through it while it fades. Spawn bit 25 keeps it further off.
#pragma once

#include "game/enemies/zs/zako_spiderman.h"

class CEffectPlayer;
class CMissileLaser;

class CZS05AAI : public CZakoSpiderman {
public:
    CZS05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZS05AAI() override;

    int Change_WaitMode() override { return SetState(ZS05A_WAIT, STATELV_NORMAL); }
    int Change_AttackMode() override { return SetState(ZS05A_ATTACK, STATELV_NORMAL); }
    int Change_DeadMode() override { return SetState(ZS05A_DEAD, STATELV_DEAD); }
    int Change_Dead_bombMode() override { return SetState(ZS05A_DEAD, STATELV_DEAD); }
    int Change_Dead_wallMode() override { return SetState(ZS05A_DEAD, STATELV_DEAD); }
    int Change_EndMode() override { return SetState(ZS05A_END, STATELV_DEAD); }
    void Main_Extend() override;
    void GetCenterPos(KfVectorQXGL& out) override;
    void ColliHitMsg(HitMsgParam* hit) override;
    // Message 0 (a blade reached a player) starts the throws' count again.
    int OnEnemyMessage(TENEMYMESSAGE message, int, int) override;
    void SetUserCallBack() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

#define ZS05A_STATE(S) \
    void S##_Init();   \
    void S##_Exec();   \
    void S##_Exit();
    ZS05A_STATE(ZS05A_WAIT)
    ZS05A_STATE(ZS05A_WALK)
    ZS05A_STATE(ZS05A_STEP_APPROACH)
    ZS05A_STATE(ZS05A_STEP_BACK)
    ZS05A_STATE(ZS05A_ATTACK)
    ZS05A_STATE(ZS05A_ATTACK_THROW_L)
    ZS05A_STATE(ZS05A_ATTACK_THROW_R)
    ZS05A_STATE(ZS05A_ATTACK_THROW_LR)
    ZS05A_STATE(ZS05A_ATTACK_WARP_APPEAR)
    ZS05A_STATE(ZS05A_ATTACK_WARP_KICK)
    ZS05A_STATE(ZS05A_ATTACK_WARP_BACK)
    ZS05A_STATE(ZS05A_DEAD)
    ZS05A_STATE(ZS05A_END)
    ZS05A_STATE(ZS05A_DAMAGE)
    ZS05A_STATE(ZS05A_WARP)
    ZS05A_STATE(ZS05A_APPEAR_JUMP)
#undef ZS05A_STATE

    void SetWaitingMotion();
    void SetWalkingMotion();
    void SetBackWalkingMotion();
    // The fade of the warp on the body and its blades: 0 drawn as it is, -1 gone.
    void SetWarpAlpha(float value);
    // A new place on the surface around the warp points for the base point `p`: the first of up
    // to 101 candidates clear of the background, of `p` and of the forbidden point; `p` stays
    // when none is.
    void Warp(KfVectorQXGL& p);
    // Turns the head node towards the camera.
    static void ZS05A_NodeCalcCallback(int node, KfMatrixQXGL* matrix, uint32_t user);

    KfVectorQXGL kickPoint;
    KfVectorQXGL warpFrom;
    KfVectorQXGL warpPoints[4];
    int deathVariant;
    int step;
    int landed;
    float actDelay;
    int kickAllowed;
    float approachDist;
    int moveMotion;  // 1 waiting, 2 walking, 3 walking backwards
    int throwCount;
    int warpPhase;  // 0 seen, 1 fading out, 2 fading in
    float warpTimer;
    int warpCount;
    float laserFade;
    // The carried blades (their tasks clear these when they go) and the entrance's effect (its
    // player clears it).
    CMissileLaser* leftLaser;
    CMissileLaser* rightLaser;
    CEffectPlayer* warpEffect;

private:
    int m_tearingDown = 0;  // no blade is made while it goes
    void Play(int motion, unsigned blend, float start = 0.0f, int bank = -1);
    void PlayOnce(int motion, unsigned blend, int bank = -1);
    void RootMotion(KfVectorQXGL* p = nullptr);
    void TurnToCamera(unsigned local, unsigned force);
    // Up, front and the four warp points 12 apart ahead, for the entrances.
    void SetUpEntrance();
    // A blade into each empty hand, and the blades' fade and the body's drawn as they are.
    void ArmMissing(int n);
    void FadeBlades(float value);
    void KillBlades();
    // Releases the carried blade of that hand towards a player, if it is still carried.
    void Release(bool left);
    // One frame of a warp's fade out (phase 1) or in (phase 2): 1 on the frame the fade out ends
    // (phase 2 begins), 2 on the frame the fade in ends, else 0.
    int WarpStep();
    void ThrowInit(int motion);
    void ThrowExec(float first, bool firstLeft, float second);
};
