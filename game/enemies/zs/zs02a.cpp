// The catching crawler: construction, its state table and motion requests, the head that
// watches the player, the special surface's effects, the waiting state with its creeping and its
// choice of strike or catch, and the strike.
#include "game/enemies/zs/zs02a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/internal/zs02a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_object3d.h"

using namespace zs02a;

namespace {

// The crawler whose head the model callback turns: set only around its own node rebuild.
CZS02AAI* s_headOwner = nullptr;

}  // namespace

CZS02AAI::CZS02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoSpiderman(parent, param, slot) {
    specialSurface = (param->flag & kEnemyFlagVariant1) ? 1 : 0;
    nearDeath = nearCatch = (param->flag & kEnemyFlagVariant2) ? 1 : 0;
    homePos = catchPoint = motionDrift = driftBack = {0.0f, 0.0f, 0.0f, 1.0f};
    waitSettle = 0.0f;
    // Until this delay has run out the crawler neither creeps nor chooses an attack.
    actDelay = waitTime;
    lookWeight = 1.0f;
    effectTimer = kTrailFirst;
    // The first trail effect measures its travel from the spawn point.
    GetBasePos(lastEffectPos);
    moveMotion = attackTarget = step = landed = splashCount = 0;
    flyArc = returnArc = nearCatch ? kNearArc : kArc;
    catchAllowed = LetsCatch();
    bodyRadius = kRadius;
    // On the special surface it casts no shadow.
    if (specialSurface) shadowsEnabled = 0;
    Switch_Init();
}

const CEnemyStateTable& CZS02AAI::StateTable() {
    // Built once, on the first call, and shared by all crawlers of this type. It starts as a copy
    // of the base class's table, so a state not listed here keeps the base's handlers.
    static const CEnemyStateTable table = [] {
        typedef CZS02AAI Z;
        CEnemyStateTable t = CZakoSpiderman::StateTable();
        ENEMY_STATE_OPS(t, Z, ZS02A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZS02A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZS02A_END);
        ENEMY_STATE_OPS(t, Z, ZS02A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZS02A_CATCH_BEGIN);
        ENEMY_STATE_OPS(t, Z, ZS02A_CATCH_FLYING);
        ENEMY_STATE_OPS(t, Z, ZS02A_CATCH_HUG);
        ENEMY_STATE_OPS(t, Z, ZS02A_CATCH_GOBACK);
        ENEMY_STATE_OPS(t, Z, ZS02A_CATCH_END);
        ENEMY_STATE_OPS(t, Z, ZS02A_ATTACK);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZS02AAI::GetStateTable() const { return StateTable(); }

// ---- motions --------------------------------------------------------------------------------

void CZS02AAI::Play(int motion, unsigned blend, float start, float speed) {
    ChangeMotion(motion, blend, start, speed, kBank, 1);
}

void CZS02AAI::PlayOnce(int motion, unsigned blend, float start) {
    Play(motion, blend, start);
    // Has to follow Play, since the count belongs to the motion just started.
    m_current.loopCount = 1;
}

void CZS02AAI::SetWalkingMotion() {
    zs::BlendTime(this, 1.0f);
    Play(Special() ? kMotionSpecialWalk : kMotionWalk, 1, zs::RandomStart());
}

void CZS02AAI::SetBackWalkingMotion() {
    zs::BlendTime(this, 1.0f);
    // The special surface has no backward walk of its own: its walk runs at speed -1. The random
    // start keeps crawlers that set off together out of step.
    if (Special())
        Play(kMotionSpecialWalk, 1, zs::RandomStart(), -1.0f);
    else
        Play(kMotionWalkBack, 1, zs::RandomStart());
}

void CZS02AAI::SetWaitingMotion() {
    zs::BlendTime(this, 1.0f);
    const int motion = Special() ? kMotionSpecialWait : (Kov4RandomI() & 1) ? kMotionWaitB : kMotionWaitA;
    Play(motion, 1, zs::RandomStart());
}

KfVectorQXGL CZS02AAI::RootStep(KfVectorQXGL& p) {
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!GetMotionDiff(&d)) return {0.0f, 0.0f, 0.0f, 1.0f};
    // With w at 0 the displacement is carried as a direction, not a point. Its height is kept, so
    // a motion can also move the body off its surface.
    d.w = 0.0f;
    RotateVector(&d, 0);
    p.x += d.x, p.y += d.y, p.z += d.z;
    return d;
}

void CZS02AAI::RootMotion() {
    KfVectorQXGL p;
    GetBasePos(p);
    RootStep(p);
    SetBasePos(p);
}

void CZS02AAI::TurnToCamera(unsigned local, unsigned limited) {
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, local, nullptr, 0, limited);
}

// ---- every frame: the head, the shadow, the special surface's effects ------------------------

void CZS02AAI::Main_Extend() {
    CheckBGCollision();
    // Counts down in every state, not only while waiting, so time spent in a strike or a flinch
    // also uses up the delay.
    if (actDelay > 0.0f) actDelay -= FrameRateMgr_GetDiffByVcntf();
    // In the air and on the screen the head turns back to rest, by a tenth a frame.
    const bool leaping = state == ZS02A_CATCH_FLYING || state == ZS02A_CATCH_HUG || state == ZS02A_CATCH_GOBACK;
    // The weight stays within 0 and 1; a head fully turned to the player needs about ten frames to
    // come to rest and as many to look up again.
    lookWeight = leaping ? (lookWeight - kLookStep > 0.0f ? lookWeight - kLookStep : 0.0f)
                         : (lookWeight + kLookStep < 1.0f ? lookWeight + kLookStep : 1.0f);
    if (stuck && directionClass != 4) {
        exShadowOn = 1;
        GetBasePos(exShadowPos);
        // The extra shadow is for walls and ceilings, class 4 being the floor. It is raised along
        // the up vector so that it lies just off the surface, not in it.
        exShadowPos = exShadowPos + upVector * kWallShadowLift;
        exShadowPos.w = 1.0f;
        exShadowRot[0] = surfaceRot;
        exShadowRot[1].Init();
    } else {
        exShadowOn = 0;
    }
}

void CZS02AAI::SetUserCallBack() {
    QbObject3D* disp = m_dispModel;
    if (!disp) return;
    // The callback is handed a node and a matrix but no crawler, so this shared pointer tells it
    // whose head to turn. It must be set anew for each crawler before its nodes are calculated.
    s_headOwner = this;
    QbCallbackSetModelFunction(&CZS02AAI::ZS02A_NodeCalcCallback);
    disp->AddCallback(DisplayNode(kNodeHead), 0);
}

// It looks 2.5 before the view of the player it strikes, or of the camera.
void CZS02AAI::ZS02A_NodeCalcCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    CZS02AAI* z = s_headOwner;
    if (!z || !matrix || node != z->DisplayNode(kNodeHead)) return;
    KfVectorQXGL eye;
    z->GetBasePos(eye);
    // The rise is along world height, whatever surface the crawler is on.
    eye.y += z->Special() ? kEyeRiseSpecial : kEyeRise;
    KfVectorQXGL p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&p, z->GetTargetPlayer(), kLookScale, 0);
    // Starts as the view point itself, so the look point differs from it only by what the camera
    // target adds.
    KfVectorQXGL c = p;
    CamCtrlMgr_GetCamTarget(&c);
    KfVectorQXGL look = p + zs::Unit(c - p) * kLookAhead;
    look.w = 1.0f;
    // At weight 0 the head keeps its motion's pose; this is how it comes to rest during a leap.
    z->TurnHead(matrix, eye, look, z->lookWeight);
}

void CZS02AAI::EffectStart(int kind, int offset) {
    if (!Special()) return;
    // Brings drawMatrix up to date before it is copied below.
    CalcDrawMatrix();
    KfVectorQXGL o = {0.0f, 0.0f, 0.0f, 1.0f};
    if (offset) {
        KfMatrixQXGL body;
        KfUnitMatrix(&body);
        // Surface rotation first, then the heading on it, so that "ahead" follows the surface on a
        // wall or ceiling too.
        KfRotateMatrixXYZ(&body, rot.x, rot.y, rot.z);
        KfRotateMatrixXYZ(&body, postureRot.x, postureRot.y, postureRot.z);
        const KfVectorQXGL ahead = {0.0f, 0.0f, kTrailAhead, 1.0f};
        KfCalcVector(&o, &body, &ahead);
    }
    KfMatrixQXGL m = drawMatrix;
    m[12] += o.x, m[13] += o.y, m[14] += o.z;
    int effect = kEffectSplash;
    if (kind == kEffectDeathSplash) effect = kEffectSplashDead;
    if (kind == kEffectTrail) {
        KfVectorQXGL base;
        GetBasePos(base);
        const KfVectorQXGL q = {base.x + o.x, base.y + o.y, base.z + o.z, 1.0f};
        const KfVectorQXGL d = q - lastEffectPos;
        // The trail drops the body's attitude and lies level, turned only about y: along the
        // travel since the last trail effect, or with the body if it has hardly moved. A travel of
        // (1, 0, 0) at a frame step of 1 passes the 0.5 limit and gives a quarter turn.
        KfUnitMatrix(&m);
        KfSetMatrixTranslation(&m, &q);
        if (KfGetVectorScalar(&d) >= 0.5f * FrameRateMgr_GetDiffByVcntf()) {
            effect = kEffectTrailMoving;
            KfRotateMatrixY(&m, &m, KfArcTan2(d.x, d.z));
            effectTimer = kTrailMoving;
        } else {
            effect = kEffectTrailStill;
            KfRotateMatrixY(&m, &m, rot.y);
            effectTimer = kTrailStill;
        }
        // Only the trail moves this point; splashes in between do not disturb the measured travel.
        lastEffectPos = q;
    }
    if (pEnemyEffectMgr) pEnemyEffectMgr->CreateEffect(kEffectSet, effect, &m, 1);
}

// ---- 460 waiting ----------------------------------------------------------------------------

void CZS02AAI::ZS02A_WAIT_Init() {
    SurfaceAxes(&upVector, &frontVector);
    GetBasePos(homePos);
    if (!Special()) stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera(0, 0);
    CheckStickDirection();
    hajikiEnable = 1;
    SetWaitingMotion();
    // Must agree with the motion just started, or the first waiting frame would start it again.
    moveMotion = 1;
    exShadowOn = 1;
}

void CZS02AAI::ZS02A_WAIT_Exec() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    KfVectorQXGL cam = zs::CameraPoint();
    const int facing = TurnToVector(cam, 0, nullptr, 0, 1);
    SurfaceAxes(nullptr, &frontVector);
    CheckStickDirection();

    KfVectorQXGL p;
    // Read after the probe and the turn, so whatever they did to the place is kept when p is
    // committed at the end.
    GetBasePos(p);
    const KfVectorQXGL d = RootStep(p);

    const float distance = GetDistance();
    const bool early = lifeTime < turnStartTime;
    const bool free = actDelay <= 0.0f && pEnemyMgr;
    bool forward = false, backward = false;
    // Approach comes first: a crawler not yet engaged, or beyond the far band, goes forward if the
    // way is free. It backs off only when it is not advancing and is nearer than the near band;
    // between the bands it stands. Before turnStartTime the way is not probed at all.
    if ((!Engaged() || distance > kBandFar) && free) forward = early || !ProbeBlocked(true);
    if (!forward && distance < kBandNear && free) backward = early || !ProbeBlocked(false);
    if (forward) {
        if (moveMotion != 2) {
            SetWalkingMotion();
            moveMotion = 2;
        }
        // Creeping presses the body towards its surface, as the root step alone would let it come
        // away; without a surface found there is nothing to press against.
        if (stuck) p = p - upVector * (s * kPull);
    } else if (backward) {
        if (moveMotion != 3) {
            SetBackWalkingMotion();
            moveMotion = 3;
        }
        if (stuck) p = p - upVector * (s * kPull);
    } else {
        if (moveMotion != 1) {
            SetWaitingMotion();
            moveMotion = 1;
            waitSettle = kSettleFrames;
        }
        // Idle motions shift the body a little. That shift is summed only once the settling time
        // after a walk is over, and moves to driftBack when it passes kDriftLimit.
        if (!(waitSettle > 0.0f)) motionDrift = motionDrift + d;
        if (KfGetVectorScalar(&motionDrift) > kDriftLimit) {
            driftBack = driftBack + motionDrift;
            motionDrift = {0.0f, 0.0f, 0.0f, 1.0f};
        }
    }
    if (!Special() && KfGetVectorScalar(&driftBack) > kDriftReturnLeast) {
        // A share of the debt is paid each frame, so the return slows down: with a share of 0.1, a
        // debt of 4 gives 0.4, then 0.36, until it is below the least amount. On the special
        // surface the drift is left as it is.
        const KfVectorQXGL back = driftBack * (s * kDriftReturnShare);
        p = p - back;
        driftBack = driftBack - back;
    }
    if (waitSettle > 0.0f) waitSettle = waitSettle - s > 0.0f ? waitSettle - s : 0.0f;

    // The catch's distance is asked before its permission: a granted catch is always used, or
    // given back at once.
    if (facing && distance < kChoiceReach && actDelay <= 0.0f && pEnemyMgr) {
        // The permission stands last in the test, so it is asked only when the catch could really
        // start. If any part fails, the strike gets its chance in the same frame.
        if (catchAllowed && (distance < kNearCatchReach || !nearCatch) &&
            pEnemyMgr->GetDirectCatchPermission(this, kCatchKind, 0)) {
            if (SetMode(ENEMYMODE_CATCH))
                catchAllowed = 0;
            else
                EnemyMgr_CancelDirectCatch(this);
        } else if (distance < kStrikeReach && pEnemyMgr->GetAttackPermission(this, 0, 1)) {
            SetMode(ENEMYMODE_ATTACK);
            // A catch uses up catchAllowed, and only a strike draws it again, so there is at least
            // one strike between two catches.
            catchAllowed = LetsCatch();
        }
    }

    rot = surfaceRot;
    postureRot = heading;
    p.w = 1.0f;
    SetBasePos(p);
    p = p + upVector * kWallShadowLift;
    exShadowPos = p;
    exShadowRot[0] = surfaceRot;
    // The territory is marked at the point lifted off the surface, not at the base position.
    SetTerritory(p);
    effectTimer -= s;
    // The timer runs on ordinary surfaces too; there EffectStart returns at once and leaves it
    // below zero.
    if (effectTimer < 0.0f) EffectStart(kEffectTrail, 1);
}

void CZS02AAI::ZS02A_WAIT_Exit() {
    hajikiEnable = 0;
    exShadowOn = 0;
}

// ---- 469 the strike -------------------------------------------------------------------------

void CZS02AAI::ZS02A_ATTACK_Init() {
    PlayOnce(Special() ? kMotionAttackSpecial : kMotionAttack, 1);
    step = 0;
    SoundMgr_SePlay(kCueStrike, 1.0f);
    attacking = 1;
    // At a player that can be hurt now, if the other one cannot.
    attackTarget = int(KfRandomI(2));
    // If 0 was drawn and only player 1 can be hurt, the target becomes 1; if neither can, the draw
    // stands. The choice holds for the whole strike, and the head watches that player.
    if (!PlMgr_CanDamagePlayer(attackTarget) && PlMgr_CanDamagePlayer(1 - attackTarget)) attackTarget = 1 - attackTarget;
}

void CZS02AAI::ZS02A_ATTACK_Exec() {
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    if (step == 0 && stateTime >= kStrikeAt) {
        EnemyMgr_SetPlayerDamage(attackTarget, kStrikeKind, this);
        step = 1;
    }
    // The end of the motion counts only after the damage is dealt, so a short motion cannot skip
    // the hit. Both can happen in one frame.
    if (step == 1 && m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
    KfVectorQXGL p;
    GetBasePos(p);
    // The strike's shift is booked as drift, which the waiting state later pays back.
    motionDrift = motionDrift + RootStep(p);
    SetBasePos(p);
}

void CZS02AAI::ZS02A_ATTACK_Exit() {
    attacking = 0;
    attackTimer = kCoolDown;
}
