// The drum-carrying big zombie (type 20): it guards behind a drum it carries and throws it at
// the players, walks, backs off, swipes, throws a player down and beats the fallen player,
// holds a lifting shutter up while others wait behind it, and its belly wobbles as it moves.
#pragma once

#include "game/enemy/zako_zt.h"

class CMissileThrown;

class CZT02AAI : public CZakoHumanZT {
public:
    CZT02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit first; a drum still carried goes with it, one
    // thrown or broken is left to itself.
    ~CZT02AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_DamageMode() override;
    int Change_ThrowMode() override;
    int Change_LynchMode() override;
    int Change_DeadMode() override;
    int Change_Dead_bombMode() override;
    int Change_EndMode() override;

    void Main_Extend() override;
    void MainOut_Extend() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    void SetHitBlend_RunJudge() override;
    void CalcAccessory(int entry, KfMatrixQXGL* out) override;
    // The drum's hit points by the game difficulty and the number of players.
    int GetMissileHP();
    static int DrumHitPoints(int difficulty, bool twoPlayers);

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Movement, attacks, the throw and the shutter (zt02a.cpp).
    void ZT02A_WAIT_Init();
    void ZT02A_WAIT_Exec();
    void ZT02A_LYNCH_Init();
    void ZT02A_LYNCH_Exec();
    void ZT02A_LYNCH_Exit();
    void ZT02A_APPROACH_Init();
    void ZT02A_APPROACH_Exec();
    void ZT02A_BACKCAMERA_Init();
    void ZT02A_BACKCAMERA_Exec();
    void ZT02A_ATTACK_Init();
    void ZT02A_ATTACK_Exec();
    void ZT02A_ATTACK_Exit();
    void ZT02A_ATTACK_WAIT_Init();
    void ZT02A_ATTACK_WAIT_Exec();
    void ZT02A_RUN_Init();
    void ZT02A_RUN_Exec();
    void ZT02A_DOWN_SHUTTER_Init();
    void ZT02A_DOWN_SHUTTER_Exec();
    void ZT02A_THROW_Init();
    void ZT02A_THROW_Exec();
    void ZT02A_THROW_Exit();
    void ZT02A_FORCE_THROW_Init();
    void ZT02A_FORCE_THROW_Exec();
    void ZT02A_RUN_ATTACK_Init();
    void ZT02A_RUN_ATTACK_Exec();
    void ZT02A_NOMOVE_Init();
    void ZT02A_NOMOVE_Exec();
    void ZT02A_STAY_SHUTTER_Init();
    void ZT02A_STAY_SHUTTER_Exec();
    void ZT02A_STAY_SHUTTER_Exit();
    void ZT02A_MACHIBUSE_Init();
    void ZT02A_MACHIBUSE_Exec();
    // The drum, the hurt and the deaths (zt02a_drum.cpp).
    void ZT02A_DEAD_Init();
    void ZT02A_DEAD_Exec();
    void ZT02A_DEAD_BOMB_Init();
    void ZT02A_DAMAGE_Init();
    void ZT02A_DAMAGE_Exec();
    void ZT02A_END_Init();
    // The three drum throws share their Init and Exit.
    void ThrowItemInit();
    void ZT02A_THROW_ITEM_Exec();
    void ZT02A_THROW_ITEM_NOMOVE_Exec();
    void ZT02A_THROW_SPECIAL_Exec();
    void ThrowItemExit();
    void ZT02A_THROW_WAIT_Init();
    void ZT02A_THROW_WAIT_Exec();
    void ZT02A_APPROACH_GUARD_Init();
    void ZT02A_APPROACH_GUARD_Exec();
    void ZT02A_YOROKE_Init();
    void ZT02A_YOROKE_Exec();
    void ZT02A_YOROKE_NOMOVE_Exec();
    void ZT02A_GUARD_Init();
    void ZT02A_GUARD_Exec();
    void ZT02A_GUARD_THROW_Init();
    void ZT02A_GUARD_THROW_Exec();
    void Nothing() {}
    void PushExit();

    int throwStep;
    int throwReleaseFrame;
    int drumHeld;
    // The drum, created on first need; cleared by the drum when it goes, and let go when thrown.
    CMissileThrown* drum;
    float stayShutterPos;
    float wobblePhase[2];
    float wobbleSpeed[2];
    float wobbleOffset[2];

private:
    // The drum carried from here on: built (and hooked to the motion) if there is none in hand.
    void HoldDrum();
    // The carried drum plays its own motion `motion` from `start`.
    void DrumMotion(int motion, float start);
    // A carried drum that was shot to pieces: the flag down, true.
    bool DrumBroken();
    // Breaks a carried drum and lets go of it.
    void BreakDrum();
    // The type's attack choice: the throw beyond A - 1, else the swipe, else waiting for the turn.
    void AttackChoice();
    bool ThrowGranted();
    // Holding the shutter up, or hurt while holding it.
    bool HoldingShutter() const;
    void ThrowAtPlayers();
    void ThrowAhead();
    void ThrowItemExec(bool noMove, bool special);
    // The guard's throw decision once near and on screen: the throw when granted, else the
    // wait for the turn.
    void GuardThrow(ENEMYSTATEDEF throwState);
};
