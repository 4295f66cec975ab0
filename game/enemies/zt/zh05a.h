// The leaping zombie (type 18), a legless body on the ZH base: it drags itself in, backs away from
// a camera too near, and leaps across the whole distance at the screen, to strike as it lands or
// to catch a player, hold on, strike again and be thrown off. It flinches by additive motions,
// every kill throws it through the air to land, or to splat against a wall or the screen, and
// the one zombie of spawn id 164 plays a scripted branch that ends by being blown off.
#pragma once

#include "game/enemy/zako_zh.h"

class CZH05AAI : public CZakoHumanZH {
public:
    CZH05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZH05AAI() override;

    float GetAttackDist() override;
    float GetGachaLimitTime() override;
    void GetCenterPos(KfVectorQXGL& out) override;
    void GetNodePos(KfVectorQXGL& out, int node) override;
    void SetCapsule() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    void ReleaseCatchMsg() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;
    int Change_Catch_failureMode() override;
    int Change_DominoMode() override;
    int Change_DeadMode() override;
    int Change_Dead_bombMode() override;
    int Change_Dead_wallMode() override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZH05A_WAIT_Init();
    void ZH05A_WAIT_Exec();
    void ZH05A_WAIT_Exit() {}
    void ZH05A_APPROACH_Init();
    void ZH05A_APPROACH_Exec() { MoveExec(false); }
    void ZH05A_APPROACH_Exit();
    void ZH05A_RUN_Init();
    void ZH05A_RUN_Exec() { MoveExec(true); }
    void ZH05A_RUN_Exit() { ZH05A_APPROACH_Exit(); }
    void ZH05A_BACKCAMERA_Init();
    void ZH05A_BACKCAMERA_Exec();
    void ZH05A_BACKCAMERA_Exit() { ZH05A_APPROACH_Exit(); }
    void ZH05A_ATTACK_WAIT_Init();
    void ZH05A_ATTACK_WAIT_Exec();
    void ZH05A_ATTACK_WAIT_Exit() { hajikiType = 1; }
    void ZH05A_ATTACK_Init();
    void ZH05A_ATTACK_Exec();
    void ZH05A_ATTACK_Exit();
    void ZH05A_TSUKAMI_JUMP_Init();
    void ZH05A_TSUKAMI_JUMP_Exec();
    void ZH05A_TSUKAMI_JUMP_Exit();
    void ZH05A_TSUKAMI_Init();
    void ZH05A_TSUKAMI_Exec();
    void ZH05A_TSUKAMI_Exit();
    void ZH05A_TSUKAMI_FAILURE_Init();
    void ZH05A_TSUKAMI_FAILURE_Exec();
    void ZH05A_TSUKAMI_FAILURE_Exit() { EndThrownOff(); }
    void ZH05A_APPEAR_SEMAITOKO_Init();
    void ZH05A_APPEAR_SEMAITOKO_Exec();
    void ZH05A_APPEAR_SEMAITOKO_Exit();
    void ZH05A_DEAD_Init();
    void ZH05A_DEAD_BOMB_Init();
    void ZH05A_DEAD_BOMB_Exec() { FlightFrame(false); }
    void ZH05A_DEAD_BOMB_Exit() { floorTestOn = 1; }
    void ZH05A_DEAD_WALL_Init();
    void ZH05A_DEAD_WALL_Exec() { FlightFrame(true); }
    void ZH05A_DEAD_WALL_Exit() { floorTestOn = 1; }
    void ZH05A_0301BUNKI_A_Init();
    void ZH05A_0301BUNKI_A_Exec() {}
    void ZH05A_0301BUNKI_A_Exit();
    void ZH05A_0301BUNKI_B_Init();
    void ZH05A_0301BUNKI_B_Exec();
    void ZH05A_0301BUNKI_B_Exit() { ZH05A_0301BUNKI_A_Exit(); }
    void ZH05A_0301BUNKI_END_Init();
    void ZH05A_0301BUNKI_END_Exec();
    void ZH05A_0301BUNKI_END_Exit() { EndThrownOff(); }

    // The flinch by the region of the last hit, and the run it may start.
    void SetHitBlend();
    // Blown off the player it held: facing the camera's way, it flies back.
    void BunkiFuttobi();

    // 1 until the scripted branch's second state: the full attack distance, the centre raised,
    // the back-off at its walking speed.
    int unbranched;
    // The leap attack's variant (0 to 2); the step of the catch and fall states.
    int attackStep;
    float hitFrame;
    // The leap's or fall-back's velocity a frame step.
    KfVectorQXGL leapVel;
    // 0 to 3: the flight and landing motions of the death.
    int deathVariant;
    // The flight of a leap is under way; its strike (or a death's landing) is done.
    int leaping;
    int strikeDone;

private:
    // The walk and the run: turn, back off when near, decide in the band, else keep going.
    void MoveExec(bool running);
    // Catch, attack or wait for the turn, as the manager grants them.
    void AttackChoice();
    // The catch is let go and the manager's direct catch cancelled.
    void LetGo();
    // A leap from here to `ahead` in front of the camera lasting `frames` (one frame step at
    // least), its height raised to come down on the aim.
    void StartLeap(float ahead, float frames);
    // One step of a flight by `leapVel` under `gravity` a frame squared; the new position.
    KfVectorQXGL Fly(float gravity);
    void EndThrownOff();
    // One frame of the death flight (`splat` 0) or of the drop after a splat.
    void FlightFrame(bool splat);
    void Land(KfVectorQXGL& at);
};
