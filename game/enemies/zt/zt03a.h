// The big zombie its script equips (type 21): with an iron pipe in its hand (a longer reach and
// a slow heavy swing), or with a rock or a drum to throw once, after which it stands on, walks
// off and disappears, or fights on bare-handed; it may also ride in on an escalator or run in.
#pragma once

#include "game/enemy/zako_zt.h"

class CMissileThrown;
class QbObject3D;

class CZT03AAI : public CZakoHumanZT {
public:
    CZT03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit and releases the pipe; a projectile still in
    // hand goes with it, one thrown or broken is left to itself.
    ~CZT03AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_DamageMode() override;
    int Change_CatchMode() override;
    int Change_DeadMode() override;
    int Change_Dead_bombMode() override;

    // The reach is the attack distance, and 12 more with the pipe.
    float GetAttackDist() override { return reach; }
    // No throw; a grab only bare-handed.
    int GetMyNextAttack() override;
    // Hit blends never make it run.
    void SetHitBlend_RunJudge() override {}
    void MainOut_Extend() override;
    void Draw_Extend() override;
    // The pipe at the right hand.
    void DrawPipe();
    // The rock's and the drum's hit points by the game difficulty and the number of players.
    static int RockHitPoints(int difficulty, bool twoPlayers);
    static int DrumHitPoints(int difficulty, bool twoPlayers);
    int GetRockHP();
    int GetDrumHP();

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZT03A_WAIT_Init();
    void ZT03A_WAIT_Exec();
    void ZT03A_WAIT_Exit();
    void ZT03A_DEAD_Init();
    void ZT03A_DEAD_BOMB_Init();
    void ZT03A_APPROACH_Init();
    void ZT03A_BACKCAMERA_Init();
    void ZT03A_ATTACK_Init();
    void ZT03A_ATTACK_Exec();
    void ZT03A_ATTACK_Exit();
    void ZT03A_ATTACK_WAIT_Init();
    void ZT03A_TSUKAMI_JUMP_Init();
    void ZT03A_TSUKAMI_JUMP_Exec();
    void ZT03A_TSUKAMI_JUMP_Exit();
    void ZT03A_TSUKAMI_Init();
    void ZT03A_TSUKAMI_Exec();
    void ZT03A_TSUKAMI_Exit();
    void ZT03A_RUN_Init();
    void ZT03A_RUN_Exec();
    void ZT03A_RUN_Exit();
    void ZT03A_RUN_IN_Init();
    void ZT03A_RUN_IN_Exit();
    void ZT03A_YOROKE_Init();
    void ZT03A_YOROKE_Exec();
    void ZT03A_YOROKE_Exit();
    void BackVanishInit();
    void ZT03A_BACKVANISH_ROCK_Exec();
    void ZT03A_BACKVANISH_DRUM_Exec();
    void BackVanishExit();
    void ZT03A_NOMOVE_Init();
    void ZT03A_NOMOVE_Exec();
    void ZT03A_NOMOVE_Exit();
    void ZT03A_MACHIBUSE_Init();
    void ZT03A_MACHIBUSE_Exec();
    void ZT03A_RIDE_ESCALATOR_Init();
    void ZT03A_RIDE_ESCALATOR_Exec();
    void ZT03A_RIDE_ESCALATOR_Exit();
    void ApproachExec();
    void BackOffExec();
    void AttackWaitExec();
    void PushExit();
    void Nothing() {}

    QbObject3D* pipeModel;  // owned
    // The rock or the drum; cleared by the projectile when it goes, and when thrown.
    CMissileThrown* projectile;
    int pipe;
    int thrower;  // the projectile kind: a thrower
    int held;
    int drumReady;
    int drum;
    int stay;   // a thrower still after its throw
    int leave;  // walks off after its throw
    float reach;
    float hitFrame;

private:
    // The thrower's stance and the projectile's beside it; the drum arms it.
    void ThrowerStance();
    // A held projectile shot to pieces: the flag down, true.
    bool ProjectileBroken();
    // Its stance: the pipe's or the bare one.
    int Idle() const;
    void Equip(uint32_t flag);
};
