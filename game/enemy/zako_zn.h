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

    // The working variables of the family's states (the move kind is hajikiType): the step of a
    // state of several motions, the flag of a state's one-shot action, and three more flags.
    // Each state that uses one sets it in its Init; their meaning is that state's own.
    int workStep;
    int doneFlag;
    int secondFlag;
    int thirdFlag;
    int fourthFlag;

protected:
    // The appearance states (zn_appear.cpp) and the push-down and staged action states
    // (zn_action.cpp) enter themselves into the family's table.
    static void AddAppearStates(CEnemyStateTable& table);
    static void AddActionStates(CEnemyStateTable& table);

    // ---- appearance states ----
    // Families of several states share handlers that read their motions by state; the ceiling's
    // other states run state 66's handlers through the table, so a type that replaces them
    // changes all five.
    void AppearPanel_Init();  // behind a panel, then through it
    void AppearPanel_Exec();
    void AppearBreak_Init();  // through a panel at once
    void AppearBreak_Exec();
    void ZNALL_APPEAR_ACRYL_R_04_Init();  // the first frame held until the wait
    void ZNALL_APPEAR_ACRYL_R_04_Exec();
    void ZNALL_APPEAR_ACRYL_L_01_48_Init();  // walks off before the motion ends
    void ZNALL_APPEAR_ACRYL_L_01_48_Exec();
    void AppearPrison_Init();
    void AppearPrison_Exec();
    void AppearIdle_Init();  // lying or standing until the wait or the camera
    void AppearIdle_Exec();
    void AppearIdle_Exit();
    void AppearShutterA_Init();
    void AppearShutterA_Exec();
    void AppearShutterB_Init();
    void AppearShutterB_Exec();
    void ZNALL_APPEAR_TENJO_01_Init();
    void ZNALL_APPEAR_TENJO_01_Exec();
    void ZNALL_APPEAR_TENJO_01_Exit();
    void AppearTenjo_Exec();
    void AppearTenjo_Exit();
    void AppearFence_Init();  // over a fence or out of a duct
    void AppearFence_Exec();
    void AppearFence_Exit();
    void AppearGround_Init();
    void AppearGround_Exec();
    void AppearGround_Exit();
    // Exits of the appearance settings: the panels' (B, C, D too), and those of the families that
    // also turned the floor collision off (prisons, shutters, the ground).
    void Appear_Exit();
    void AppearFloor_Exit();
    void AppearSettings(int hajiki, bool floorOff);
    // The drop from the ceiling, a fence or a duct: its start, and one frame of it (1 in the
    // frame it lands).
    void AppearFallStart(int motion, unsigned blend, float offset);
    int AppearFall(int landingMotion, float landingRatio);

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
