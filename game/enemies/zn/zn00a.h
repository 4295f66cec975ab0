// The standard zombie (type 0) and its two variants that differ only by their data rows, the
// tougher type 1 and the weaker type 2: walking, backing off, running, the claw, the jump-grab
// with its bite, and the runs, grabs and waits the event scripts start.
#pragma once

#include "game/enemy/zako_zn.h"

class CZN00AAI : public CZakoHumanZN {
public:
    CZN00AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first, so a zombie removed mid-grab lets go.
    ~CZN00AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;
    float GetGachaLimitTime() override;
    void ReleaseCatchMsg() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // ---- movement (zn00a.cpp) ----
    void ZN00A_WAIT_Init();
    void ZN00A_WAIT_Exec();
    void ZN00A_WAIT_Exit();
    void ZN00A_APPROACH_Init();
    void ZN00A_APPROACH_Exec();
    void ZN00A_APPROACH_Exit();
    void ZN00A_BACKCAMERA_Init();
    void ZN00A_BACKCAMERA_Exec();
    void ZN00A_BACKCAMERA_Exit();
    void ZN00A_ATTACK_WAIT_Init();
    void ZN00A_ATTACK_WAIT_Exec();
    void ZN00A_ATTACK_WAIT_Exit();
    void ZN00A_RUN_Init();
    void ZN00A_RUN_Exec();
    void ZN00A_RUN_Exit();
    // The three performances share their handlers; the Init reads its motion by the state.
    void WaitAndDash_Init();
    void WaitAndDash_Exec();
    void WaitAndDash_Exit();
    void ZN00A_PETITDASH_Init();
    void ZN00A_PETITDASH_Exec();
    void ZN00A_PETITDASH_Exit();
    void ZN00A_PETITDASH_E3_Init();
    void ZN00A_PETITDASH_E3_Exec() { ZN00A_PETITDASH_Exec(); }
    void ZN00A_PETITDASH_E3_Exit();
    // Holding still is the human base's; this variant keeps the floor flags as they are.
    void ZN00A_NOMOVE_EX_Init();
    void ZN00A_NOMOVE_EX_Exit();
    void ZN00A_MACHIBUSE_Init();
    void ZN00A_MACHIBUSE_Exec();
    void ZN00A_MACHIBUSE_Exit();
    void ZN00A_RIDE_ESCALATOR_Init();
    void ZN00A_RIDE_ESCALATOR_Exec();
    void ZN00A_RIDE_ESCALATOR_Exit();

    // ---- attacks and grabs (zn00a_grab.cpp); the claw is the human base's ----
    void ZN00A_TSUKAMI_JUMP_Init();
    void ZN00A_TSUKAMI_JUMP_Exec();
    void ZN00A_TSUKAMI_JUMP_Exit();
    void ZN00A_TSUKAMI_Init();
    void ZN00A_TSUKAMI_Exec();
    void ZN00A_TSUKAMI_Exit();
    void ZN00A_SURPRISE_TSUKAMI_Init();
    void ZN00A_SURPRISE_TSUKAMI_Exec();
    void ZN00A_SURPRISE_TSUKAMI_Exit() {}
    void ZN00A_RUN_TSUKAMI_Init();
    void ZN00A_RUN_TSUKAMI_Exec();
    void ZN00A_RUN_TSUKAMI_Exit();
    void ZN00A_RUN_ATTACK_Init() { ZN00A_RUN_TSUKAMI_Init(); }
    void ZN00A_RUN_ATTACK_Exec();
    void ZN00A_RUN_ATTACK_Exit() { ZN00A_RUN_TSUKAMI_Exit(); }
    void ZN00A_RUN_ATTACK_E3_Init();
    void ZN00A_RUN_ATTACK_E3_Exec();
    void ZN00A_RUN_ATTACK_E3_Exit();
    void ZN00A_TSUKAMI_UNDERTABLE_Init();
    void ZN00A_TSUKAMI_UNDERTABLE_Exec();
    void ZN00A_TSUKAMI_UNDERTABLE_Exit();
    void ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Init();
    void ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Exec();
    void ZN00A_TSUKAMI_UNDERTABLE_SUCCESS_Exit();

    // Spawn option bit 24: the first time the zombie may attack it jumps to grab; and, until
    // nothing clears it, it asks for the attack token instead of choosing an attack.
    int jumpAtFirstChance = 0;
    int attackAtFirstChance = 0;

protected:
    // The band of the distance rule: the first-chance roads (only where `firstChance`), else the
    // next attack as a mode. A jump granted from WAIT is requested as a state at once.
    void DecideAttack(bool firstChance);
    // The idle motion (6 in 7 the type's own stand), the run motion (3 in 4 the type's own run),
    // and the stand the waiting, ambushing and delayed states hold.
    void StartIdleMotion();
    void StartRunMotion();
    void StartStandMotion();
    // One frame of a grab's hold, follow-up and bite (the hold plays at work step 1, `follow`
    // at 2, `bite` at `biteStep`): the bite lands once at `biteFrame` of the last motion with
    // `damageKind` on both players; from `recoverFrame` on the zombie is mortal again and
    // turns away.
    void GrabSequence(int follow, int bite, int biteStep, float biteFrame, int damageKind, float recoverFrame);
};

class CZN00BAI : public CZN00AAI {
public:
    CZN00BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN00BAI() override;
};

class CZN00ZAI : public CZN00AAI {
public:
    CZN00ZAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN00ZAI() override;
};
