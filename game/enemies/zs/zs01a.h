// The wall crawler (type 25): it comes out of a hole, a shutter, a hallway or from below, crawls
// on its surface keeping its distance band from the camera and fidgets while idle; from there it
// leaps at a player's screen to hug and strike it, or at the camera to hold the player and bite.
// Shot, it flinches; killed, it drops off its surface and falls, bouncing off walls and floor.
#pragma once

#include "game/enemies/zs/zako_spiderman.h"

class CZS01AAI : public CZakoSpiderman {
public:
    CZS01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZS01AAI() override;

    int Change_WaitMode() override { return SetState(ZS01A_WAIT, STATELV_NORMAL); }
    int Change_AttackMode() override { return SetState(ZS01A_ATTACK_BEGIN, STATELV_NORMAL); }
    int Change_DamageMode() override { return SetState(ZS01A_DAMAGE, STATELV_DAMAGE); }
    int Change_CatchMode() override { return SetState(ZS01A_CATCH_BEGIN, STATELV_NORMAL); }
    int Change_Catch_failureMode() override { return SetState(ZS01A_CATCH_GOBACK, STATELV_NORMAL); }
    int Change_DeadMode() override { return SetState(ZS01A_DEAD, STATELV_DEAD); }
    int Change_Dead_bombMode() override { return SetState(ZS01A_DEAD, STATELV_DEAD); }
    int Change_Dead_wallMode() override { return SetState(ZS01A_DEAD, STATELV_DEAD); }
    int Change_EndMode() override { return SetState(ZS01A_END, STATELV_DEAD); }
    void Main_Extend() override;
    void GetCenterPos(KfVectorQXGL& out) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

#define ZS01A_STATE(S) \
    void S##_Init();   \
    void S##_Exec();   \
    void S##_Exit();
    ZS01A_STATE(ZS01A_WAIT)
    ZS01A_STATE(ZS01A_DEAD)
    ZS01A_STATE(ZS01A_END)
    ZS01A_STATE(ZS01A_DAMAGE)
    ZS01A_STATE(ZS01A_APPEAR_HOLE_A)
    ZS01A_STATE(ZS01A_APPEAR_HOLE_B)
    ZS01A_STATE(ZS01A_APPEAR_SHUTTER)
    ZS01A_STATE(ZS01A_APPEAR_HALLWAY_A)
    ZS01A_STATE(ZS01A_APPEAR_HALLWAY_B)
    ZS01A_STATE(ZS01A_APPEAR_UP_A)
    ZS01A_STATE(ZS01A_APPEAR_UP_B)
    ZS01A_STATE(ZS01A_APPEAR_UP_C)
    ZS01A_STATE(ZS01A_APPEAR_UP_D)
    ZS01A_STATE(ZS01A_ATTACK_SOON)
    ZS01A_STATE(ZS01A_ATTACK_BEGIN)
    ZS01A_STATE(ZS01A_ATTACK_FLYING)
    ZS01A_STATE(ZS01A_ATTACK_HUG)
    ZS01A_STATE(ZS01A_ATTACK_GOBACK)
    ZS01A_STATE(ZS01A_ATTACK_END)
    ZS01A_STATE(ZS01A_ATTACK_GOBACK_B)
    ZS01A_STATE(ZS01A_ATTACK_END_B)
    ZS01A_STATE(ZS01A_CATCH_BEGIN)
    ZS01A_STATE(ZS01A_CATCH_FLYING)
    ZS01A_STATE(ZS01A_CATCH_HUG)
    ZS01A_STATE(ZS01A_CATCH_GOBACK)
    ZS01A_STATE(ZS01A_CATCH_END)
#undef ZS01A_STATE

    void SetWalkingMotion();
    void SetBackWalkingMotion();
    void SetWaitingMotion();
    void SetHimaMotion();

    // The attack flight's path over `duration` frames from the home point (lifted off the
    // surface) to the flight target, arcing; the return's from the target to the home point at
    // `t` with an arc of `h`. Both commit the position; the flight answers its t.
    float FlightPath(float duration);
    void ReturnPath(float t, float h);
    // The slerp's end that faces the camera from the flight target.
    void AimOrientation();

    KfVectorQXGL homePoint;
    KfVectorQXGL flightTarget;
    float settleTimer;
    KfVectorQXGL waitDrift;
    KfVectorQXGL driftToReturn;
    int stepCounter;
    int wallBounceDone;
    int deathVariant;
    int fidget;
    float appearDelay;
    int attackPlayer;  // the player the attack leap aims at
    int homeUpdates;
    int locomotion;  // 1 waiting, 2 walking, 3 walking backwards, 0 none yet
    int catchWanted;
    int raisedStart;

private:
    // Motion `motion` of the type's bank.
    void Play(int motion, unsigned blend, float start = 0.0f, float speed = 1.0f);
    void PlayOnce(int motion, unsigned blend);
    void Appear(int motion, unsigned blend);
    void AppearHeld(int motion);
    void AppearHeldExec(bool keepBase);
    // The leap's start and end (the crouch and the landing) shared by the two chains.
    void BeginInit(int motion);
    void BeginExec(ENEMYSTATEDEF next);
    void EndInit(int motion, unsigned blend);
    void EndExec();
    void EndExit();
    void GobackExit();
    void TurnToCamera();
    void CopyRotations();
    // Adds this frame's root displacement (flattened onto the surface and carried by the body)
    // to `p`; the displacement added, zero when there was none.
    KfVectorQXGL RootStep(KfVectorQXGL& p);
};
