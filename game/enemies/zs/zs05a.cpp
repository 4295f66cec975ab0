// The laser-throwing creature: construction, its state table and motion requests, the blades in
// its hands, the head that watches the camera, the warp's fade and its search for a new place,
// the waiting state with its warps and its choice of attack, and the two entrances.
#include "game/enemies/zs/zs05a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/missile_axe.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zs/internal/zs05a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_object3d.h"

using namespace zs05a;

namespace {

// The creature whose head the model callback turns: set only around its own node rebuild.
CZS05AAI* s_headOwner = nullptr;

}  // namespace

// Switch_Init comes last, once every field has its starting value: the entrances' Init functions
// write warpPoints and warpPhase, and clearing those afterwards would undo their work.
CZS05AAI::CZS05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoSpiderman(parent, param, slot) {
    kickPoint = warpFrom = {0.0f, 0.0f, 0.0f, 1.0f};
    for (KfVectorQXGL& w : warpPoints) w = {0.0f, 0.0f, 0.0f, 1.0f};
    deathVariant = step = landed = 0;
    // Counted down in Main_Extend. Until it reaches 0 the waiting state neither creeps nor
    // attacks, though it can already warp.
    actDelay = waitTime;
    kickAllowed = (param->flag & kEnemyFlagVariant1) ? 1 : 0;
    approachDist = (param->flag & kEnemyFlagVariant2) ? kApproachFar : kApproach;
    moveMotion = throwCount = warpPhase = warpCount = 0;
    // In phase 0 warpTimer counts down the time to the next warp; during a fade the same field
    // runs from 1 to 0 as the share of the fade still to go.
    warpTimer = kFirstWarp;
    laserFade = 0.0f;
    leftLaser = rightLaser = nullptr;
    warpEffect = nullptr;
    bodyRadius = kRadius;
    hajikiEnable = 0;
    Switch_Init();
}

// Built once, on the first call, from a copy of the parent's table. The rows named here replace
// the parent's in the copy, so states not listed keep the parent's functions and the parent's own
// table is unchanged.
const CEnemyStateTable& CZS05AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZS05AAI Z;
        CEnemyStateTable t = CZakoSpiderman::StateTable();
        ENEMY_STATE_OPS(t, Z, ZS05A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZS05A_WALK);
        ENEMY_STATE_OPS(t, Z, ZS05A_STEP_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZS05A_STEP_BACK);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_THROW_L);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_THROW_R);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_THROW_LR);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_WARP_APPEAR);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_WARP_KICK);
        ENEMY_STATE_OPS(t, Z, ZS05A_ATTACK_WARP_BACK);
        ENEMY_STATE_OPS(t, Z, ZS05A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZS05A_END);
        ENEMY_STATE_OPS(t, Z, ZS05A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZS05A_WARP);
        ENEMY_STATE_OPS(t, Z, ZS05A_APPEAR_JUMP);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZS05AAI::GetStateTable() const { return StateTable(); }

// ---- motions --------------------------------------------------------------------------------

void CZS05AAI::Play(int motion, unsigned blend, float start, int bank) {
    ChangeMotion(motion, blend, start, 1.0f, bank < 0 ? kBank : bank, 0);
}

void CZS05AAI::PlayOnce(int motion, unsigned blend, int bank) {
    Play(motion, blend, 0.0f, bank);
    // Set after Play, so that it applies to the motion just requested. The strike, the throws, the
    // kick and the jump entrance all wait for a motion-end flag to leave their state.
    m_current.loopCount = 1;
}

void CZS05AAI::SetWaitingMotion() {
    zs::BlendTime(this, 0.5f);
    Play(kMotionWait, 1, zs::RandomStart());
}

void CZS05AAI::SetWalkingMotion() {
    zs::BlendTime(this, 0.5f);
    Play(kMotionWalk, 1, zs::RandomStart());
}

void CZS05AAI::SetBackWalkingMotion() {
    zs::BlendTime(this, 0.5f);
    Play(kMotionWalkBack, 1, zs::RandomStart());
}

// Adds the motion's own displacement, turned by RotateVector, to the base point. With `at` it
// starts from the caller's point instead of the stored one and hands the result back.
void CZS05AAI::RootMotion(KfVectorQXGL* at) {
    KfVectorQXGL p;
    if (at)
        p = *at;
    else
        GetBasePos(p);
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 1.0f};
    if (GetMotionDiff(&d)) {
        RotateVector(&d, 0);
        p.x += d.x, p.y += d.y, p.z += d.z;
    }
    p.w = 1.0f;
    // Written even when the motion gives no displacement, because the point passed in may itself
    // be new: the warp attack states move the creature by changing `at` before this call.
    SetBasePos(p);
    if (at) *at = p;
}

void CZS05AAI::TurnToCamera(unsigned local, unsigned force) {
    KfVectorQXGL cam = zs::CameraPoint();
    TurnToVector(cam, local, nullptr, force, 0);
}

// ---- the blades -----------------------------------------------------------------------------

void CZS05AAI::ArmMissing(int n) {
    if (m_tearingDown) return;
    if (!leftLaser) MissileCarry(&leftLaser, new CMissileLaser(m_parent, n));
    if (!rightLaser) MissileCarry(&rightLaser, new CMissileLaser(m_parent, n));
}

void CZS05AAI::FadeBlades(float value) {
    if (leftLaser) leftLaser->SetFadeAlpha(value);
    if (rightLaser) rightLaser->SetFadeAlpha(value);
}

void CZS05AAI::KillBlades() {
    MissileLetGo(&leftLaser, true);
    MissileLetGo(&rightLaser, true);
}

void CZS05AAI::SetWarpAlpha(float value) {
    FadeBlades(value);
    drawAlpha = value;
    // The colour takes the opposite sign of the alpha: a quarter of the way out, alpha is -0.25
    // and each colour entry is 0.25.
    for (float& c : drawColor) c = -value;
}

// ---- warping --------------------------------------------------------------------------------

int CZS05AAI::WarpStep() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    if (warpPhase == 1) {
        warpTimer -= s * kFadeOut;
        if (warpTimer >= 0.0f) {
            // The timer falls from 1 to 0 and the alpha from 0 to -1: at 0.75 left the alpha is
            // -0.25. Phase 2 mirrors this, its alpha being the negated timer, from -1 back to 0.
            SetWarpAlpha(warpTimer - 1.0f);
            return 0;
        }
        warpPhase = 2;
        warpTimer = 1.0f;
        return 1;
    }
    if (warpPhase == 2) {
        warpTimer -= s * kFadeIn;
        if (warpTimer >= 0.0f) {
            SetWarpAlpha(-warpTimer);
            return 0;
        }
        // The phase stays at 2 here. The caller has to set warpPhase back to 0, or this would
        // return 2 again on the next frame and ColliHitMsg would go on refusing hits.
        return 2;
    }
    return 0;
}

void CZS05AAI::Warp(KfVectorQXGL& p) {
    KfMatrixQXGL onSurface, toSurface;
    KfUnitMatrix(&onSurface);
    KfRotateMatrixXYZ(&onSurface, surfaceRot.x, surfaceRot.y, surfaceRot.z);
    toSurface = onSurface;
    // The transpose of a pure rotation is its inverse, so toSurface takes world points into the
    // surface's own axes and onSurface brings them back. An offset with y 0 between the two stays
    // in the surface's plane, on walls and ceilings too.
    zs::TransposeRotation(&toSurface);
    const KfVectorQXGL forbidden = {kForbiddenX, kForbiddenY, kForbiddenZ, 1.0f};
    const KfVectorQXGL lift = upVector * bodyRadius;
    KfVectorQXGL from = prevPos + lift;
    for (int k = 0; k < kWarpTries; ++k) {
        KfVectorQXGL c;
        KfCalcVector(&c, &toSurface, &warpPoints[Kov4RandomI() % 3]);
        // At most 10 to either side; a draw of no direction stays put.
        KfVectorQXGL d = {KfRandom(kWarpSpread), 0.0f, KfRandom(kWarpSpread), 1.0f};
        // The factor runs along the drawn direction and may be negative: a draw of 0.25 gives 5,
        // 0.5 gives 0 and 0.75 gives -5.
        d = zs::Unit(d) * ((100.0f - 200.0f * Kov4RandomF()) * 0.1f);
        c = c + d;
        KfCalcVector(&c, &onSurface, &c);
        c.w = 1.0f;
        // The second test keeps the new place at least kWarpAway from the present one, so that a
        // successful warp is a real change of place.
        if (ZvCollisionDistanceP2P(&c, &forbidden) < kForbiddenReach || ZvCollisionDistanceP2P(&c, &p) < kWarpAway)
            continue;
        // The candidate lies at the level of the surface, where a sphere would overlap the very
        // surface it clings to. Raising it by bodyRadius along upVector leaves other obstacles to
        // be found.
        ZvCollisionSphere sphere = {c + lift, bodySphere.radius};
        KfVectorQXGL nearest;
        if (CBgColliMgr::CheckCollision(&sphere, &from, 1, &nearest, eColOrder_2, 0)) continue;
        p = c;
        return;
    }
}

// ---- every frame ----------------------------------------------------------------------------

void CZS05AAI::Main_Extend() {
    CheckBGCollision();
    const float s = FrameRateMgr_GetDiffByVcntf();
    if (actDelay > 0.0f) actDelay -= s;
    // Direction class 4 is the one the death fall treats as the floor; there, or when it clings to
    // nothing, the wall shadow is off.
    if (stuck && directionClass != 4) {
        // While it waits the warps switch the wall shadow.
        if (state != ZS05A_WAIT) exShadowOn = 1;
        GetBasePos(exShadowPos);
        exShadowPos = exShadowPos + upVector * kWallShadowLift;
        exShadowPos.w = 1.0f;
        exShadowRot[0] = rot;
        exShadowRot[1] = postureRot;
    } else {
        exShadowOn = 0;
    }
    // The blades in the hands.
    struct Hand {
        CMissileLaser* blade;
        int node;
        float side;
    };
    // The side mirrors the grip: the left hand gets a negative z offset and a turn of
    // +kBladeTurnX, the right hand a positive offset and -kBladeTurnX. The z turn is the same for
    // both.
    const Hand hands[2] = {{leftLaser, kNodeLeftHand, -1.0f}, {rightLaser, kNodeRightHand, 1.0f}};
    for (const Hand& h : hands) {
        // A thrown blade has cleared its hand's pointer, so it is skipped here and no longer
        // pulled back to the hand.
        if (!h.blade) continue;
        KfMatrixQXGL node, m;
        CMotionUnion::GetNodeMatrix(node, DisplayNode(h.node));
        KfMulMatrix4x3(&m, &node, &drawMatrix);
        const KfVectorQXGL offset = {kBladeOffset[0], kBladeOffset[1], h.side * kBladeOffset[2], 1.0f};
        KfTranslateMatrix(&m, &m, &offset);
        KfRotateMatrixXYZ(&m, &m, -int(h.side) * kBladeTurnX, 0, kBladeTurnZ);
        h.blade->m_Matrix = m;
        h.blade->m_MatrixMode = kMissileMatrixDirect;
        h.blade->m_Hold = 1;
    }
    if (state == ZS05A_DEAD || state == ZS05A_END) {
        // laserFade starts at 0 and carries on from DEAD into END without a reset, so the blades
        // still held fade once from fully drawn to gone and are let go below -1.
        laserFade -= s * kBladeFade;
        FadeBlades(laserFade);
        if (laserFade < -1.0f) KillBlades();
    }
}

void CZS05AAI::GetCenterPos(KfVectorQXGL& out) {
    GetBasePos(out);
    // Raised along the surface's up and not the world's: on a ceiling, with up (0, -1, 0), the
    // centre lies kCenterRise below the base point.
    out = out + upVector * kCenterRise;
    out.w = 1.0f;
}

// Fading out or in it cannot be hit.
void CZS05AAI::ColliHitMsg(HitMsgParam* hit) {
    // This covers the WARP entrance as well, which holds warpPhase at 2 from its Init to its Exit.
    if (warpPhase != 0) return;
    CZakoSpiderman::ColliHitMsg(hit);
}

int CZS05AAI::OnEnemyMessage(TENEMYMESSAGE message, int, int) {
    // throwCount drives both the speed in Release and the value given to new blades, so a hit
    // brings both back to their lowest.
    if (message == 0) throwCount = 0;
    return 1;
}

void CZS05AAI::SetUserCallBack() {
    QbObject3D* disp = m_dispModel;
    if (!disp) return;
    // The callback is a static function and gets no object, so the creature is handed to it
    // through this pointer, set before the callback is registered.
    s_headOwner = this;
    QbCallbackSetModelFunction(&CZS05AAI::ZS05A_NodeCalcCallback);
    disp->AddCallback(DisplayNode(kNodeHead), 0);
}

void CZS05AAI::ZS05A_NodeCalcCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    CZS05AAI* z = s_headOwner;
    if (!z || !matrix || node != z->DisplayNode(kNodeHead)) return;
    KfVectorQXGL eye;
    z->GetBasePos(eye);
    eye.y += kEyeRise;
    const KfVectorQXGL p = zs::CameraPoint();
    KfVectorQXGL c = p;
    CamCtrlMgr_GetCamTarget(&c);
    // The head aims at a point kLookAhead in front of the camera along its line of sight, not at
    // the camera itself.
    KfVectorQXGL look = p + zs::Unit(c - p) * kLookAhead;
    look.w = 1.0f;
    z->TurnHead(matrix, eye, look, 1.0f);
}

// ---- 505 waiting, and the three that do nothing ---------------------------------------------

void CZS05AAI::ZS05A_WAIT_Init() {
    SurfaceAxes(&upVector, &frontVector);
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera(0, 0);
    CheckStickDirection();
    hajikiEnable = 1;
    SetWaitingMotion();
    moveMotion = 1;
    // The warp kick's states leave warpTimer at 0, which would start another warp on the first
    // waiting frame. This floor guarantees a pause.
    if (warpTimer < kWarpLeast) warpTimer = kWarpLeast;
    exShadowOn = 1;
    wallPushEnabled = 1;
}

void CZS05AAI::ZS05A_WAIT_Exec() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    stuck = CheckStickCollision(kProbeCrawl, eColOrder_2);
    TurnToCamera(0, 0);
    SurfaceAxes(nullptr, &frontVector);
    CheckStickDirection();
    KfVectorQXGL p;
    // Motion, warp and creeping all change this local point, and it is stored once at the end.
    // Storing it earlier would lose the later changes.
    GetBasePos(p);
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 1.0f};
    if (GetMotionDiff(&d)) {
        RotateVector(&d, 0);
        p.x += d.x, p.y += d.y, p.z += d.z;
    }
    // Unarmed for 30 frames, it takes up new blades; after many throws they hold out longer.
    if (stateTime > kArmAfter) {
        // Integer division: up to 35 throws the result is 1, at 36 it is 2 and at 40 it is 4.
        const int n = throwCount / 2 - 16;
        ArmMissing(n > 1 ? n : 1);
    }

    int warpAttack = 0;
    if (warpPhase == 0) {
        warpTimer -= s;
        if (warpTimer < 0.0f) {
            ++warpCount;
            exShadowOn = 0;
            warpTimer = 1.0f;
            warpPhase = 1;
        }
        // WarpStep returns 2 without setting a last alpha, so a trace of the fade remains.
        // Clearing it on each frame outside a warp removes that and covers newly made blades.
        FadeBlades(0.0f);
        drawAlpha = 0.0f;
        for (float& c : drawColor) c = 0.0f;
    } else {
        const int event = WarpStep();
        if (event == 1) Warp(p);
        if (event == 2) {
            warpTimer = kWarpSpell;
            exShadowOn = 1;
            // Cleared before the attack test below, so a warp can lead to an attack on the very
            // frame it ends. Only on that frame, and only when warpCount is a multiple of
            // kWarpAttackEvery, is warpAttack 1.
            warpPhase = 0;
            warpAttack = warpCount % kWarpAttackEvery == 0 ? 1 : 0;
        }
    }

    const float distance = GetDistance();
    const bool early = lifeTime < turnStartTime;
    const bool free = actDelay <= 0.0f && pEnemyMgr;
    bool forward = false, backward = false;
    // Forward has precedence: backing off is considered only when it does not go forward. Before
    // turnStartTime the probe for obstacles is skipped.
    if ((!Engaged() || distance > approachDist) && free) forward = early || !ProbeBlocked(true);
    if (!forward && distance < kBandNear && free) backward = early || !ProbeBlocked(false);
    if (forward) {
        // Requested only on a change. Asking every frame would restart the motion at a new random
        // point each time.
        if (moveMotion != 2) SetWalkingMotion();
        moveMotion = 2;
        // Pressed against the surface while it creeps, so that it keeps contact as it moves.
        if (stuck) p = p - upVector * (s * kPullForward);
    } else if (backward) {
        if (moveMotion != 3) SetBackWalkingMotion();
        moveMotion = 3;
        if (stuck) p = p - upVector * (s * kPullBackward);
    } else {
        if (moveMotion != 1) SetWaitingMotion();
        moveMotion = 1;
    }

    // Permission is asked last, so no request goes out for an attack that the other conditions
    // already rule out.
    if (distance < kChoiceReach && actDelay <= 0.0f && (leftLaser || rightLaser) && warpPhase == 0 && pEnemyMgr &&
        pEnemyMgr->GetAttackPermission(this, unsigned(warpAttack), 0)) {
        // A draw at or above the constant kicks, so raising kKickChance makes the kick rarer;
        // kBothChance works the same way for the double throw. A single throw uses the left blade
        // if there is one.
        if (int(KfRandomI(100)) >= kKickChance && kickAllowed)
            SetState(ZS05A_ATTACK_WARP_APPEAR, STATELV_NORMAL);
        else if (leftLaser && rightLaser)
            SetState(100.0f * Kov4RandomF() >= kBothChance ? ZS05A_ATTACK_THROW_LR : ZS05A_ATTACK_THROW_L,
                     STATELV_NORMAL);
        else
            SetState(leftLaser ? ZS05A_ATTACK_THROW_L : ZS05A_ATTACK_THROW_R, STATELV_NORMAL);
    }

    rot = surfaceRot;
    postureRot = heading;
    p.w = 1.0f;
    SetBasePos(p);
    SetTerritory(p);
}

void CZS05AAI::ZS05A_WAIT_Exit() {
    hajikiEnable = 0;
    exShadowOn = 0;
    wallPushEnabled = 0;
}

void CZS05AAI::ZS05A_WALK_Init() {}
void CZS05AAI::ZS05A_WALK_Exec() {}
void CZS05AAI::ZS05A_WALK_Exit() {}
void CZS05AAI::ZS05A_STEP_APPROACH_Init() {}
void CZS05AAI::ZS05A_STEP_APPROACH_Exec() {}
void CZS05AAI::ZS05A_STEP_APPROACH_Exit() {}
void CZS05AAI::ZS05A_STEP_BACK_Init() {}
void CZS05AAI::ZS05A_STEP_BACK_Exec() {}
void CZS05AAI::ZS05A_STEP_BACK_Exit() {}

// ---- 519, 520 the entrances -----------------------------------------------------------------

void CZS05AAI::SetUpEntrance() {
    SurfaceAxes(&upVector, &frontVector);
    KfVectorQXGL base;
    GetBasePos(base);
    for (int i = 0; i < 4; ++i) {
        // The first point is the base itself, the others follow ahead of it. Warp searches around
        // these points, which lie at the origin until an entrance has run.
        warpPoints[i] = base + frontVector * (kWarpPointsApart * float(i));
        warpPoints[i].w = 1.0f;
    }
}

// Out of nothing: invisible until the start delay, then the effect and 30 frames later a fade in.
void CZS05AAI::ZS05A_WARP_Init() {
    SetUpEntrance();
    SetWalkingMotion();
    hajikiType = 8;
    // Holds the walking motion still until the start delay is over; Exec sets the speed to 1
    // together with the effect.
    m_current.speed = 0.0f;
    jumping = 1;
    catching = 0;
    step = 0;
    FadeBlades(-1.0f);
    // Here the phase only keeps hits out. The fade follows stateTime in Exec, not WarpStep.
    warpPhase = 2;
    drawAlpha = -1.0f;
    for (float& c : drawColor) c = 1.0f;
}

void CZS05AAI::ZS05A_WARP_Exec() {
    const float delay = waitTime;
    if (stateTime >= kEntranceFrames + delay) {
        if (warpEffect) warpEffect->Kill();
        warpEffect = nullptr;
        SetMode(ENEMYMODE_WAIT);
    } else if (stateTime >= delay) {
        if (step == 0) {
            if (pEnemyEffectMgr) {
                warpEffect = pEnemyEffectMgr->CreateCoordinateEffect(this, kWarpEffectSet, kWarpEffect, &drawMatrix, 0);
                // The effect player gets the address of the pointer and clears it when it goes, so
                // the Kill above never meets a finished effect.
                if (warpEffect) warpEffect->SetHandle(&warpEffect);
            }
            m_current.speed = 1.0f;
            ++step;
        }
        // Starts at -2, reaches -1 halfway through kEntranceFrames, -0.5 at three quarters and 0
        // at the end, so the first half shows the effect alone.
        SetWarpAlpha((stateTime - kEntranceFrames - delay) / kEntranceFrames * 2.0f);
    } else {
        FadeBlades(-1.0f);
        drawAlpha = -1.0f;
        for (float& c : drawColor) c = 1.0f;
    }
    RootMotion();
}

// Only the blades it does not carry yet are made.
void CZS05AAI::ZS05A_WARP_Exit() {
    // Made before the fade is cleared, so that new blades are drawn in full too.
    ArmMissing(1);
    FadeBlades(0.0f);
    drawAlpha = 0.0f;
    for (float& c : drawColor) c = -0.0f;
    hajikiType = 1;
    jumping = catching = 0;
    warpPhase = 0;
}

void CZS05AAI::ZS05A_APPEAR_JUMP_Init() {
    SetUpEntrance();
    PlayOnce(kMotionJump, 0);
    ArmMissing(1);
}

void CZS05AAI::ZS05A_APPEAR_JUMP_Exec() {
    RootMotion();
    if (m_endThisFrame) SetMode(ENEMYMODE_WAIT);
}

void CZS05AAI::ZS05A_APPEAR_JUMP_Exit() {}
