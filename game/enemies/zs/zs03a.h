// The side-jumping creature (type 27): it waits facing the camera, creeps in and keeps its
// stand-off, leaps at a player's screen to hug and strike it, or leaps onto a side wall it found
// on the screen, spins off it at the players and springs back. Shot while waiting it flinches;
// killed, it is thrown up and falls, drifting back, stopped by walls and bouncing on the floor.
#pragma once

#include "framework/zv_collision.h"
#include "game/enemy/zako_zn.h"

class CZS03AAI : public CZakoHumanZN {
public:
    // One side-wall probe.
    struct TSIDECOLIINFO {
        ZvCollisionLine line;
        KfVectorQXGL hitPos;     // zero when nothing was hit
        KfVectorQXGL hitNormal;  // as the background gave it; zero when nothing was hit
        int hit;
        int onScreen;  // the hit position projects into the game screen
        int spare;
    };

    CZS03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZS03AAI() override;

    int Change_WaitMode() override { return SetState(ZS03A_WAIT, STATELV_NORMAL); }
    int Change_WalkMode() override { return SetState(ZS03A_APPROACH, STATELV_NORMAL); }
    int Change_BackMode() override { return SetState(ZS03A_STANDBACK, STATELV_NORMAL); }
    int Change_AttackMode() override;
    int Change_DamageMode() override { return SetState(ZS03A_DAMAGE, STATELV_DAMAGE); }
    int Change_DeadMode() override { return SetState(ZS03A_DEAD, STATELV_DEAD); }
    int Change_EndMode() override { return SetState(ZS03A_END, STATELV_DEAD); }
    // The human receiver, then the flinch of a damaging shot after five frames of waiting.
    void ColliHitMsg(HitMsgParam* hit) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

#define ZS03A_STATE(S) \
    void S##_Init();   \
    void S##_Exec();   \
    void S##_Exit();
    ZS03A_STATE(ZS03A_WAIT)
    ZS03A_STATE(ZS03A_DEAD)
    ZS03A_STATE(ZS03A_END)
    ZS03A_STATE(ZS03A_DAMAGE)
    ZS03A_STATE(ZS03A_APPROACH)
    ZS03A_STATE(ZS03A_STANDBACK)
    ZS03A_STATE(ZS03A_ATTACK_A_BEGIN)
    ZS03A_STATE(ZS03A_ATTACK_A_JUMPING)
    ZS03A_STATE(ZS03A_ATTACK_A_HUG)
    ZS03A_STATE(ZS03A_ATTACK_A_GOBACK)
    ZS03A_STATE(ZS03A_ATTACK_A_END)
    ZS03A_STATE(ZS03A_APPEAR_UP)
    ZS03A_STATE(ZS03A_SPINNING_BEGIN)
    ZS03A_STATE(ZS03A_SPINNING_JUMPING)
    ZS03A_STATE(ZS03A_SPINNING_WALLLANDING)
    ZS03A_STATE(ZS03A_SPINNING_SPIN)
    ZS03A_STATE(ZS03A_SPINNING_GOBACK)
    ZS03A_STATE(ZS03A_SPINNING_END)
#undef ZS03A_STATE

    // Tests the probe's line (a miss while side jumps are off); 1 on a hit.
    int CheckSideCollision(TSIDECOLIINFO* info);
    // 0 none, or the side (1, 2) whose wall was hit on the screen; of two, a coin toss.
    int IsCanSideJump();
    // The probe of the spin side, null for none.
    TSIDECOLIINFO* GetSideJumpInfo();
    // The spin side as the model plays it: a mirrored body plays the other side's motions.
    int GetSpinningMotionDir();
    // The facing direction: unit z turned by the heading.
    void UpdateFrontVector(KfVectorQXGL* out);
    // The blades' clang of the approach by its motion frame.
    int GetKnifeKanKanEffectNo();

    int wideStandOff;
    float standOff;
    int deathVariant;
    int hitBlendSlot;  // -1 none
    float nextSpinSound;
    KfVectorQXGL jumpTarget;
    KfVectorQXGL spinStart;
    KfVectorQXGL jumpStart;  // also the height a landing returns to
    KfVectorQXGL fallVelocity, driftDir;
    KfVectorQXGL probeOrigin, probeRay1, probeRay2;
    TSIDECOLIINFO sideProbe1, sideProbe2;
    int spinSide;  // 0 none, 1, 2
    ZvCollisionLine floorProbe, motionProbe;
    int sideJumpAllowed;
    int lowTarget;
    // The hug's strikes, the fall's landings, the end's frozen pose, the approach's clang.
    int stateCounter;
    int wallStop;
    float jumpHeight;
    float goBackHeight;

private:
    // Motion `motion` of `bank` from `start`; `once` plays it once and holds.
    void Play(int motion, unsigned blend, float start, bool once, int bank = -1);
    // The spin chain's motion `step` for the side the model plays.
    int SpinMotion(int step);
    // A point before a player, at random, on the way to the camera's target.
    KfVectorQXGL LeapTarget();
    // The leaps: from `from` to `to` over `frames` with a hump of `hump`; t.
    float Leap(const KfVectorQXGL& from, const KfVectorQXGL& to, float frames, float hump);
    // The returns: back along the facing each frame, from the target's height to the start's.
    float GoBack(float frames, float hump);
    // A leap's landing: the attack over, down at `height` where it stands, the landing's effect
    // and sound.
    void Land(float height);
};
