// The grabbing and lynching zombie (type 12): the human base's moves with its own motions and
// claw rows, and its own grab (leap, holds, bite), lynch (a strike each cycle among the gang
// round the player) and scripted start of a push-down, each a chain of sub-states.
#pragma once

#include "game/enemies/zn/state_util.h"
#include "game/enemy/zako_zn.h"

class CZN07AAI : public CZakoHumanZN {
public:
    CZN07AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN07AAI() override;

    int Change_LynchMode() override;
    int Change_CatchMode() override;
    float GetAttackDist() override { return GetAttackInfo()->attackDist; }
    void SetNextAttackPattern() override;
    const SZakoWaitInfo* GetWaitInfo() override;
    const SMotionParam* GetApproachInfo() override;
    const SMotionParam* GetBackInfo() override;
    const SMotionParam* GetRunInfo() override;
    const SZakoAttackInfo* GetAttackInfo() override { return &m_attackInfo; }
    const SMotionParam* GetPushDownInfo() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZN07A_TSUKAMI_Init();
    void ZN07A_TSUKAMI_Exec();
    void ZN07A_TSUKAMI_Exit();
    void ZN07A_LYNCH_Init();
    void ZN07A_LYNCH_Exec() { m_state.Update(); }
    void ZN07A_LYNCH_Exit();
    void ZN07A_PUSHDOWN_START_Init();
    void ZN07A_PUSHDOWN_START_Exec();
    void ZN07A_PUSHDOWN_START_Exit() { m_state.End(); }

    // The sub-states.
    void TsukamiStart_Init();
    void TsukamiStart_Exec();
    void TsukamiStart_Exit();
    void TsukamiHit_Init();
    void TsukamiHit_Exec();
    void TsukamiHit_Exit();
    void TsukamiHitLoop_Init();
    void TsukamiHitLoop_Exec();
    void TsukamiHitAttack_Init();
    void TsukamiHitAttack_Exec();
    void TsukamiHitEnd_Init();
    void TsukamiHitEnd_Exec();
    void LynchStart_Init();
    void LynchStart_Exec();
    void LynchAttackStart_Init();
    void LynchAttackStart_Exec();
    void LynchAttackHit_Init();
    void LynchAttackHit_Exec();
    void LynchLoop_Init();
    void LynchLoop_Exec();
    void PushDownStartA_Init();
    void PushDownStartA_Exec();
    void PushDownStartB_Init();
    void PushDownStartB_Exec();

    SZakoAttackInfo m_attackInfo;  // the claw the human base's attack plays next
    StateUtil<CZN07AAI> m_state;

private:
    // Motion `motion` of the type's bank, from its start, straight onto the skeleton.
    void Play(int motion, unsigned blend, int plays);
};
