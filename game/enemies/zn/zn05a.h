// The poster-tearing zombie (type 10): its scripted entrance tears through a poster, then it
// walks in, claws with one of two claws and jumps to grab like the standard zombie, deciding its
// attacks in its own states.
#pragma once

#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/zako_zn.h"

class CZN05AAI : public CZakoHumanZN {
public:
    CZN05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN05AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZN05A_WAIT_Init() { StartIdle(); }
    void ZN05A_WAIT_Exec();
    void ZN05A_WAIT_Exit() {}
    void ZN05A_APPROACH_Init();
    void ZN05A_APPROACH_Exec();
    void ZN05A_APPROACH_Exit() { hajikiType = 1; }
    void ZN05A_BACKCAMERA_Init();
    void ZN05A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN05A_ATTACK_Init();
    void ZN05A_ATTACK_Exec();
    void ZN05A_ATTACK_Exit();
    void ZN05A_ATTACK_WAIT_Init();
    void ZN05A_ATTACK_WAIT_Exec();
    void ZN05A_ATTACK_WAIT_Exit() { hajikiType = 1; }
    void ZN05A_TSUKAMI_JUMP_Init();
    void ZN05A_TSUKAMI_JUMP_Exec();
    void ZN05A_TSUKAMI_JUMP_Exit();
    void ZN05A_TSUKAMI_Init();
    void ZN05A_TSUKAMI_Exec();
    void ZN05A_TSUKAMI_Exit();
    void ZN05A_RUN_Init();
    void ZN05A_RUN_Exec();
    void ZN05A_RUN_Exit();
    void ZN05A_NOMOVE_Init();
    void ZN05A_NOMOVE_EX_Init();
    void ZN05A_NOMOVE_EX_Exit() { hajikiType = 1; }
    void ZN05A_MACHIBUSE_Init();
    void ZN05A_MACHIBUSE_Exit() { hajikiType = 1; }
    void ZN05A_POSTERYABURI_Init();
    void ZN05A_POSTERYABURI_Exec();
    void ZN05A_POSTERYABURI_Exit();

    // The motion frame at which the current claw lands; the second flag tells which claw plays
    // (1 claw A, 0 claw B).
    float hitFrame;

private:
    void StartIdle();
    void StartStand();
    // The distance rule of the moving states: back off when too close (1), decide in the band
    // (with the waiting-turn changes when `waitingTurn`), else 0: not yet close enough.
    int Band(bool waitingTurn);
    void BackOffExec() { znband::BackOffExec(this); }
    void AmbushExec() { znband::AmbushExec(this); }
};
