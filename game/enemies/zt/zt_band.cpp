// The steps the big zombies share.
#include "game/enemies/zt/internal/zt_band.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/missile_rock.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"

namespace ztband {

namespace {

// Supplies Init, Exec and Exit steps as free functions that take the zombie, so a type's own state
// methods can call them with their own motions and frames. What a step must remember between
// frames stays on the zombie, in its step counter and flags, whose meaning changes from state to
// state. An Exec measures the distance, asks the enemy manager for permission and requests a mode
// or state; the Exit then undoes pushing, armour, camera weight or grabs, also when the state was
// cut short.
constexpr float kArcLift = 12.0f;
constexpr float kTargetDrop = 5.0f;
constexpr float kMinThrowDistance = 1.0f;

// The hand shake of a hold: the held player's view swings to the grabbing hand's side.
constexpr float kShakeHeld = 0.7f, kShakeOther = 0.3f;

// The share swaps between the two shakes of a hold: a mirrored zombie sets 0.3 and then 0.7, an
// unmirrored one 0.7 and then 0.3.
void HandShake(CZakoHumanZT* z, bool first) {
    if (!pPlayerMgr) return;
    const bool left = z->m_mirror != 0;
    CamCtrlMgr_SetShakeHandRate(left == first ? kShakeOther : kShakeHeld);
}

}  // namespace

float RandomStart() { return Kov4RandomF() * 0.99f; }

// ChangeMotion takes the bank before direct, the reverse of the order here, so the last two
// arguments change places.
void Play(CZakoHumanZT* z, int motion, unsigned blend, float start, unsigned direct, int bank) {
    z->ChangeMotion(motion, blend, start, 1.0f, bank, direct);
}

bool Front(CZakoHumanZT* z, int cone) { return z->IsFrontCamera(cone, cone == kAmbushCone ? 1 : 0) == 1; }

bool AttackGranted(CZakoHumanZT* z) { return pEnemyMgr && pEnemyMgr->GetAttackPermission(z, 0, 0); }

bool WalkGranted(CZakoHumanZT* z, float scale) {
    return pEnemyMgr && pEnemyMgr->GetWalkPermission(z, WALKPERMISSION_FRONT, scale);
}

void AttackChoice(CZakoHumanZT* z) { z->SetNextMode(); }

bool MustBackOff(CZakoHumanZT* z, float d, float reach) {
    // Attacks start from the band between reach minus the slack and reach; nearer than that the
    // zombie retreats. One that is out of view retreats from anywhere inside kBackOffDistance,
    // even from within the band.
    return (!Front(z) && d < kBackOffDistance) || d < reach - kAttackSlack;
}

// Works inside an Exit because the request has already put the successor in nextState while the
// old state is still current. Leaving for any state but the kept one gives up the grab.
void ReleaseUnless(CZakoHumanZT* z, ENEMYSTATEDEF keep) {
    if (z->nextState != keep) z->ReleaseCatch();
}

// ---- moving -----------------------------------------------------------------------------------

void WaitExec(CZakoHumanZT* z) {
    const int turned = z->TurnToInvertCamera(kTurnSpeed, 0);
    if (turned != 1 || z->stateTime < 1.5f * g_MotUnion_Hokan || EnemyMgr_IsNowSpecialMode()) return;
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (MustBackOff(z, d, reach))
        z->SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        if (WalkGranted(z)) z->SetMode(ENEMYMODE_WALK);
    } else {
        AttackChoice(z);
    }
}

// Each test requests on its own: a later request of the frame replaces an earlier one.
void ApproachExec(CZakoHumanZT* z) {
    z->TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (MustBackOff(z, d, reach)) z->SetMode(ENEMYMODE_BACK);
    if (d >= reach) {
        if (!WalkGranted(z)) z->SetMode(ENEMYMODE_WAIT);
    } else {
        AttackChoice(z);
    }
}

void RunExec(CZakoHumanZT* z) {
    z->TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack)
        z->SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        AttackChoice(z);
}

void BackOffExec(CZakoHumanZT* z) {
    z->TurnToInvertCamera(kTurnSpeed, 0);
    if (PlayerBusy()) {
        z->SetMode(ENEMYMODE_WAIT);
        return;
    }
    if (z->stateTime < 2.0f * g_MotUnion_Hokan || !Front(z)) return;
    // The distance is tested first, so attack permission is asked for only within reach. A refusal
    // leads to walking, just as being too far does.
    if (z->GetDistance() < z->GetAttackDist() && AttackGranted(z))
        z->SetMode(ENEMYMODE_ATTACK);
    else
        z->SetMode(ENEMYMODE_WALK);
}

void AttackWaitExec(CZakoHumanZT* z) {
    if (PlayerBusy() || z->stateTime >= kAttackWaitLimit) {
        z->SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    // A zombie in the band but out of view also backs off, since the second branch catches what
    // this one rejects. At or beyond reach neither applies, and it stands until the time limit
    // sends it to wait.
    if (d >= reach - kAttackSlack && d < reach && Front(z))
        AttackChoice(z);
    else if (d < reach)
        z->SetMode(ENEMYMODE_BACK);
}

void DelayedRunInit(CZakoHumanZT* z, int idle, int run) {
    z->mode = ENEMYMODE_RUN;
    const bool wait = z->waitTime > 0.0f;
    Loop(z, wait ? idle : run);
    // The third flag means that the run motion is playing. With a waitTime of 30 the idle loops
    // first, and the flag stays 0 until StartRunning sees stateTime reach 30.
    Flag(z, kFlagThird) = wait ? 0 : 1;
    z->hajikiType = kPushRun;
}

void StartRunning(CZakoHumanZT* z, int run) {
    if (Flag(z, kFlagThird) || z->stateTime < z->waitTime) return;
    Loop(z, run);
    Flag(z, kFlagThird) = 1;
}

void RunGrabExec(CZakoHumanZT* z, int run) {
    StartRunning(z, run);
    // While the idle plays there is no turning and no distance test, so a player who comes near
    // cannot set off the grab before the run begins.
    if (!Flag(z, kFlagThird)) return;
    z->TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    if (z->GetDistance() >= z->GetAttackDist()) {
        if (!WalkGranted(z, kRunGrabWalkScale)) z->SetMode(ENEMYMODE_WAIT);
    } else if (pEnemyMgr && pEnemyMgr->GetJumpingPermission(z, 0, 0)) {
        z->SetMode(ENEMYMODE_CATCH);
    } else {
        z->SetMode(ENEMYMODE_ATTACK_WAIT);
    }
}

void RunAttackExec(CZakoHumanZT* z, int run, bool extraTurn) {
    const int facing = z->TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    StartRunning(z, run);
    const float d = z->GetDistance(), reach = z->GetAttackDist();
    if (d < reach - kAttackSlack) {
        z->SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        if (Flag(z, kFlagThird) && !WalkGranted(z)) z->SetMode(ENEMYMODE_WAIT);
    } else {
        if (extraTurn && facing != 1) z->TurnToPlayer(kTurnSpeed, 0);
        AttackChoice(z);
    }
}

void RunExit(CZakoHumanZT* z, ENEMYSTATEDEF jump) {
    Unpush(z);
    z->m_current.speed = 0.0f;
    ReleaseUnless(z, jump);
}

void NoMoveExec(CZakoHumanZT* z) {
    z->TurnToPlayer(kTurnSpeed, 0);
    if (z->waitTime > 0.0f && z->stateTime >= z->waitTime) {
        z->SetMode(ENEMYMODE_WALK);
        if (z->riding) z->MountAlight();
    }
}

void AmbushExec(CZakoHumanZT* z) {
    if (!Front(z, kAmbushCone)) return;
    z->SetMode(AttackGranted(z) ? ENEMYMODE_ATTACK : ENEMYMODE_WAIT);
}

// ---- the swipe --------------------------------------------------------------------------------

void AttackInit(CZakoHumanZT* z, int motion, bool turn) {
    Play(z, motion, 1);
    if (turn) z->TurnToPlayer(kTurnSpeed, 0);
    z->camWeight = kAttackCamWeight;
    z->attacking = 1;
    Flag(z, kFlagFirst) = 0;
    z->hajikiType = kPushAttack;
}

void AttackExec(CZakoHumanZT* z, float frame, int target, int kind, bool turn) {
    if (turn) z->TurnToPlayer(kTurnSpeed, 0);
    // Frame numbers can step over the exact value, so the test is at or past it and the flag
    // limits it to one hit. With frame 20 and readings of 19.5, 20.5 and 21.5, damage is dealt at
    // 20.5 alone.
    if (!Flag(z, kFlagFirst) && z->GetFrameNo() >= frame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(target, kind, z);
        z->attacking = 0;
        z->attackTimer = kAttackCoolDown;
        Flag(z, kFlagFirst) = 1;
    }
    if (z->m_endWithinBlend) z->SetMode(ENEMYMODE_WALK);
}

void AttackExit(CZakoHumanZT* z) {
    z->camWeight = 1.0f;
    // An attack cut short before its damage frame has not reached the lines of AttackExec that
    // clear this and start the cooldown, so both are done here too. After a full attack the
    // cooldown restarts from the exit.
    z->attacking = 0;
    z->attackTimer = kAttackCoolDown;
    Unpush(z);
}

// ---- the jump-grab ----------------------------------------------------------------------------

void JumpInit(CZakoHumanZT* z, const SZtGrab& g) {
    Play(z, g.jump, 1, 0.0f, g.direct);
    if (g.jumpOnce) z->m_current.loopCount = 1;
}

void JumpExec(CZakoHumanZT* z, const SZtGrab& g) {
    if (z->GetFrameNo() > g.armourFrame) Armour(z);
    if (!z->m_endThisFrame) return;
    if (EnemyMgr_GetCatchPermission(z)) {
        const int cam = g.catchCam >= 0 ? g.catchCam : z->directCatch ? kCatchCamMotionVariant : kCatchCamMotion;
        if (pEnemyMgr) pEnemyMgr->SetCatchCameraMotion(kCatchCamGroup, cam, kCatchCamBlend);
        // The state is requested directly, so the mode stays as it was and no Change_ handler runs
        // between jump and hold.
        z->SetState(g.holdState, STATELV_NORMAL);
    } else {
        z->ReleaseCatch();
        z->SetMode(ENEMYMODE_WAIT);
    }
}

void JumpExit(CZakoHumanZT* z, const SZtGrab& g) {
    ReleaseUnless(z, g.holdState);
    // RunState calls this Exit before the next Init, so on the way into the hold HoldInit puts the
    // armour back on.
    Unarmour(z);
}

// Flags: first "damage done", second "shake done".
void HoldInit(CZakoHumanZT* z, const SZtGrab& g) {
    Step(z) = 0;
    Play(z, g.hold[0], 0, 0.0f, g.direct);
    z->hajikiType = kPushFixed;
    Flag(z, kFlagFirst) = Flag(z, kFlagSecond) = 0;
    Armour(z);
}

void HoldExec(CZakoHumanZT* z, const SZtGrab& g) {
    switch (Step(z)) {
    case 0:
    case 1:
        if (!z->m_endThisFrame) return;
        // Steps 0 and 1 each wait for their motion to end and start the next one, hold[1] and then
        // hold[2]. The step is raised last because the two tests below need the old number.
        Play(z, g.hold[Step(z) + 1], 0, 0.0f, g.direct);
        if (Step(z) == 0) Flag(z, kFlagFirst) = 0;
        if (Step(z) == 1 && g.shakeFrame >= 0.0f) HandShake(z, true);
        ++Step(z);
        return;
    default: break;
    }
    const float frame = z->GetFrameNo();
    if (!Flag(z, kFlagFirst) && frame >= g.damageFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, 13, z);
        z->ReleaseCatch();
        Flag(z, kFlagFirst) = 1;
    }
    if (g.shakeFrame >= 0.0f && !Flag(z, kFlagSecond) && frame >= g.shakeFrame) {
        HandShake(z, false);
        Flag(z, kFlagSecond) = 1;
    }
    if (z->m_endWithinBlend) {
        Unarmour(z);
        z->SetMode(ENEMYMODE_WAIT);
    }
}

void HoldExit(CZakoHumanZT* z) {
    Unarmour(z);
    z->ReleaseCatch();
    Unpush(z);
}

// ---- the throw --------------------------------------------------------------------------------

// The step counts 0 (the lift), 2 (the hold), 3 (the throw); the second flag is "armour set".
void ThrowInit(CZakoHumanZT* z, const SZtThrow& t) {
    Step(z) = 0;
    Play(z, t.motion[0], 1, 0.0f, t.direct);
    z->m_current.loopCount = 1;
    Flag(z, kFlagFirst) = Flag(z, kFlagSecond) = 0;
    z->camWeight = kAttackCamWeight;
    z->hajikiType = kPushFixed;
    if (pPlayerMgr) pPlayerMgr->PreThrowPlayer(t.motion[0], t.distance, t.distance);
}

void ThrowExec(CZakoHumanZT* z, const SZtThrow& t) {
    switch (Step(z)) {
    case 0:
        if (!Flag(z, kFlagSecond) && z->GetFrameNo() > t.armourFrame) {
            Armour(z);
            Flag(z, kFlagSecond) = 1;
        }
        if (!z->m_endThisFrame) return;
        Play(z, t.motion[1], 0, 0.0f, t.direct);
        z->m_current.loopCount = 1;
        CamCtrlMgr_SetCatchModeFrame(0.0f);
        // Goes straight to 2: a step of 1 would land in the default branch and ask for the beating
        // with no throw made.
        Step(z) = 2;
        return;
    case 2:
        if (!z->m_endThisFrame) return;
        Play(z, t.motion[2], 0, 0.0f, t.direct);
        z->m_current.loopCount = 1;
        if (pPlayerMgr) pPlayerMgr->ThrowPlayer(kBothPlayers, 60, t.throwMotion);
        Step(z) = 3;
        return;
    default:
        // Asked again on each frame of the ending until the state changes. Nothing here requests a
        // mode, so without the manager the zombie stays in this state.
        if (z->m_endWithinBlend && pEnemyMgr) pEnemyMgr->LetsLynch(z, t.lynchKind);
        return;
    }
}

void ThrowExit(CZakoHumanZT* z) {
    Unarmour(z);
    z->camWeight = 1.0f;
    EnemyMgr_ThrowingCancel(z);
    Unpush(z);
}

// ---- the beating ------------------------------------------------------------------------------

// Flags: first "damage done this loop", second "frozen", third "beating".
void LynchInit(CZakoHumanZT* z, const SZtLynch& l) {
    Play(z, l.motion, 1, 0.0f, l.direct);
    z->hajikiType = kPushFixed;
    Flag(z, kFlagFirst) = Flag(z, kFlagSecond) = Flag(z, kFlagThird) = 0;
    z->TurnToPlayer(kTurnAtOnce, 0);
}

void LynchExec(CZakoHumanZT* z, const SZtLynch& l) {
    if (!Flag(z, kFlagThird)) {
        // Frozen from the second frame until the camera looks at the zombie.
        if (!Flag(z, kFlagSecond) && z->stateTime > 0.0f) {
            // The first Exec still sees a stateTime of 0, because Main zeroes the clock after
            // Init, so the motion gets a frame before it stops. If the zombie is already in view,
            // the next test lets it go in the same call.
            z->m_paused = 1;
            Flag(z, kFlagSecond) = 1;
        }
        if (Flag(z, kFlagSecond) && Front(z, kAmbushCone)) {
            z->m_paused = 0;
            Flag(z, kFlagThird) = 1;
        }
        return;
    }
    if (!Flag(z, kFlagFirst) && z->GetFrameNo() >= l.hitFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, l.kind, z);
        Flag(z, kFlagFirst) = 1;
    }
    // Clearing the flag at the end of the motion allows one hit for each loop.
    if (z->m_endThisFrame) Flag(z, kFlagFirst) = 0;
}

// ---- projectiles thrown in an arc --------------------------------------------------------------

void ReleaseArc(CMissileThrown* m, const KfVectorQXGL& v, float arcB, float arcA, float spin) {
    if (!m || m->m_State != kMissileHeld) return;
    KfVectorQXGL up = {0.0f, 1.0f, 0.0f, 1.0f}, axis;
    CamCtrlMgr_GetCamUpVector(&up);
    KfOuterProduct(&axis, &v, &up);
    // Dropping y keeps the spin axis level. A throw along the camera's up vector gives a product
    // of length zero, which has no direction, so the x axis stands in.
    axis = {-axis.x, 0.0f, -axis.z, 1.0f};
    if (KfGetVectorScalar(&axis) > 0.0f)
        KfNormalizeVector(&axis, &axis);
    else
        axis = {1.0f, 0.0f, 0.0f, 1.0f};
    m->GetPosRot(nullptr, nullptr);
    m->DetachMotion();
    // Release takes arcA before arcB, the opposite of this function's own parameter order.
    m->Release(v, arcA, arcB, axis, spin);
}

void ThrowAtPlayers(CZakoHumanZT* z, CMissileThrown* m) {
    if (!m || m->m_State != kMissileHeld) return;
    KfVectorQXGL s;
    m->GetPosRot(&s, nullptr);
    const KfVectorQXGL cam = zn::CameraPoint();
    KfVectorQXGL point[2];
    float length[2];
    for (int p = 0; p < 2; ++p) {
        const KfVectorQXGL at = zn::PlayerPoint(p, 1.0f);
        // The aim point lies halfway between camera and player in x and z, and 5 below the camera.
        // A camera at x 0, y 20 and a player at x 10 give x 5, y 15.
        point[p] = {(cam.x + at.x) * 0.5f, cam.y - kTargetDrop, (cam.z + at.z) * 0.5f, 1.0f};
        KfVectorQXGL d = point[p] - s;
        length[p] = KfGetVectorScalar(&d);
    }
    const int p = zn::ChooseTarget(z->targetPlayer, length[0], length[1]);
    KfVectorQXGL v = point[p] - s;
    v.w = 1.0f;
    float d = length[p];
    if (d < kMinThrowDistance) {
        // At distance zero there is no direction to normalise, so the zombie's facing is used.
        // Raising d to 1 also bounds the division below: arcB cannot exceed 12.
        if (!(d > 0.0f)) v = {KfSin(z->rot.y), 0.0f, KfCos(z->rot.y), 1.0f};
        d = kMinThrowDistance;
    }
    KfNormalizeVector(&v, &v);
    v.Mul(kThrowSpeed);
    v.w = 1.0f;
    // The pair is chosen so that arcA * d * d + arcB * d is zero. For d = 60, arcB is 0.2 and arcA
    // about -0.0033, and the two terms are -12 and 12.
    const float arcB = kArcLift / d;
    ReleaseArc(m, v, arcB, -arcB / d, d * 2.0f / (KfGetVectorScalar(&v) + kSpinGuard));
}

}  // namespace ztband
