// The warping big zombie (type 24): it may materialise out of nothing in a warp effect while it
// fades in, hits straight or backs off and lunges, grabs, throws a player down and beats him,
// and scores its best kill on the body rather than the head.
#pragma once

#include "game/enemy/zako_zt.h"

class CEffectPlayer;

class CZT06AAI : public CZakoHumanZT {
public:
    CZT06AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first (a running warp effect ends there).
    ~CZT06AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_ThrowMode() override;
    int Change_LynchMode() override;
    int Change_CatchMode() override;
    // While it warps in a shot only takes hit points: no blood, sound or reaction.
    void ColliHitMsg(HitMsgParam* hit) override;
    // 2 for part class 3, 0 for a blast (class 7), 1 otherwise.
    int GetFinishDmgType(int region) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZT06A_WAIT_Init();
    void ZT06A_WAIT_Exec();
    void ZT06A_WAIT_Exit();
    void ZT06A_LYNCH_Init();
    void ZT06A_LYNCH_Exec();
    void ZT06A_LYNCH_Exit();
    void ZT06A_APPROACH_Init();
    void ZT06A_APPROACH_Exec();
    void ZT06A_BACKCAMERA_Init();
    void ZT06A_BACKCAMERA_Exec();
    void ZT06A_ATTACK_01_Init();
    void ZT06A_ATTACK_01_Exec();
    void ZT06A_ATTACK_02_Init();
    void ZT06A_ATTACK_02_Exec();
    void AttackExit();
    void ZT06A_ATTACK_WAIT_Init();
    void ZT06A_ATTACK_WAIT_Exec();
    void ZT06A_ATTACK_WAIT_Exit();
    void ZT06A_TSUKAMI_JUMP_Init();
    void ZT06A_TSUKAMI_JUMP_Exec();
    void ZT06A_TSUKAMI_JUMP_Exit();
    void ZT06A_TSUKAMI_Init();
    void ZT06A_TSUKAMI_Exec();
    void ZT06A_TSUKAMI_Exit();
    void ZT06A_RUN_Init();
    void ZT06A_RUN_Exec();
    void ZT06A_THROW_Init();
    void ZT06A_THROW_Exec();
    void ZT06A_THROW_Exit();
    void ZT06A_RUN_TSUKAMI_Init();
    void ZT06A_RUN_TSUKAMI_Exec();
    void ZT06A_RUN_ATTACK_Exec();
    void RunExit();
    void MoveExit();
    void ZT06A_NOMOVE_Init();
    void ZT06A_NOMOVE_Exec();
    void ZT06A_NOMOVE_Exit();
    void ZT06A_MACHIBUSE_Init();
    void ZT06A_MACHIBUSE_Exec();
    void ZT06A_WARP_Init();
    void ZT06A_WARP_Exec();
    void ZT06A_WARP_Exit();
    void ZT06A_WARP_APPROACH_Init();
    void ZT06A_WARP_APPROACH_Exec();
    void ZT06A_WARP_APPROACH_Exit();

    // The warp effect: held by its handle, which the effect clears when it goes first.
    CEffectPlayer* warpEffect;
    // The warp's draw value: -1 unseen to 0 whole, drawn as the body's transparency.
    float warpDraw;

private:
    // The fade of the warp from the spawn wait on; true once it is over.
    bool WarpFade();
};
