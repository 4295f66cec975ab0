// The base of the ZN family of human zombies (and of two spider types built on it): the
// family's hit reception with its flinch overlays, the choice of the next attack, and its part
// in the group push-down.
#pragma once

#include "game/enemy/zako_human.h"

// The throw's share of the family's attack draws.
extern const float g_EneBase_PerThrow;

class CZakoHumanZN : public CZakoHuman {
public:
    CZakoHumanZN(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);

    void ColliHitMsg(HitMsgParam* hit) override;
    void PushDownCancelMsg(unsigned success) override;
    int Change_PushdownMode() override;
    int Change_Pushdown_walkMode() override;
    int GetMyNextAttack() override;

    virtual const SMotionParam* GetPushDownInfo();
    virtual void SetHitBlend();

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

protected:
    // The appearance states (zn_appear.cpp) and the push-down and staged action states
    // (zn_action.cpp) enter themselves into the family's table.
    static void AddAppearStates(CEnemyStateTable& table);
    static void AddActionStates(CEnemyStateTable& table);

    // ---- appearance states ----



    // ---- action states ----
public:
    // The push-down: walking to the place in the formation, then pushing.
    void ZNALL_PRE_PUSHDOWN_Init();
    void ZNALL_PRE_PUSHDOWN_Exec();
    void ZNALL_PRE_PUSHDOWN_Exit();
    void ZNALL_PUSHDOWN_Init();
    void ZNALL_PUSHDOWN_Exec();
    void ZNALL_PUSHDOWN_Exit();
    // The staged states share their handlers by group; an Init reads its motions by the state it
    // enters, an Exec by the state it runs.
    void StagedWaitInit();
    void StagedWaitExec();
    void StagedIdleWalkInit();
    void StagedIdleWalkExec();
    void StagedStillExit();
    void NoticeInit();
    void NoticeExec();
    void NoticeExit();
    void YankeeInit();
    void YankeeExec();
    void YankeeExit() {}
    void ZNALL_YANKEE_01_START_Init();
    void ZNALL_YANKEE_01_START_Exec();
    void ZNALL_YANKEE_01_START_Exit();
    void CommuterInit();
    void CommuterExec();
    void CommuterExit();
    void JumpDownInit();
    void JumpDownExec();
    void JumpDownExit();
    void ZNALL_BONNET_APPEAR_Init();
    void ZNALL_BONNET_APPEAR_Exec() {}
    void ZNALL_BONNET_APPEAR_Exit();
    void ZNALL_BONNET_ATTACK_Init();
    void ZNALL_BONNET_ATTACK_Exec();
    void ZNALL_BONNET_ATTACK_Exit();

private:
    // Whether the walk to the push-down place may steer (it may turn and the camera is known),
    // and then whether it walks forwards: the zombie stands beyond the target seen from the
    // camera.
    bool PushDownSteer(bool* forwards);
};
