// The camera control modes' rules: the stored pose, the enemy lock with its offset and yaw
// limit, the modes that follow enemies grabbing, pushing down, throwing or mobbing the player,
// the goal a blend heads for, and the lock set-up of a switch into the lock modes.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_collision.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/internal/cam_world.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_camera.h"

namespace {

// Turns the current mode into a camera pose. RunMode moves the camera for a running mode and keeps
// its easing state in the shared work record, while GoalRule works out the same mode's pose
// without easing, as the end point of a blend. Both take the enemies' positions from camworld and
// pass them through the lock offset and then the yaw limit. LockSetUp fills in the offset,
// reference and limits which those two steps read, so it has to run before a lock mode does.
// Angles are integers with 65536 to a full turn.
constexpr float kCentreLimit = 100.0f;
constexpr float kLockThreshold = 2.0f;
constexpr float kLockOffsetMax = 10.0f;
constexpr float kLockOffsetYMax = 3.0f;
constexpr float kOffsetFadeNear = 10.0f;
constexpr float kOffsetFadeMin = 0.01f;
constexpr float kEaseAccel = 0.001f, kEaseBrake = 0.01f, kEaseNear = 0.1f;
constexpr float kGrabFollow = 0.07f, kHoldFollow = 0.2f, kPushFollow = 0.07f, kPushAttackFollow = 0.25f;
constexpr float kLynchFollow = 0.1f;
constexpr float kPushDepth = 10.0f, kPushAttackDepth = 13.0f;
constexpr int kNodeA = 27, kNodeB = 38, kNodeC = 31;

KfVectorQXGL Lerp(const KfVectorQXGL& a, const KfVectorQXGL& b, float k) { return a + (b - a) * k; }
float Length(const KfVectorQXGL& v) { return KfGetVectorScalar(&v); }
KfVectorQXGL Lowered(KfVectorQXGL v, float by) {
    v.y -= by;
    return v;
}

}  // namespace

// Gives the pitch of d for a known yaw, positive when d points down. Yaws within 8192 (45 degrees)
// of the z axis use cosine and d.z, the others sine and d.x.
int CamElevation(const KfVectorQXGL* d, int yaw) {
    // From the larger of the two horizontal components, so the division never nears zero.
    int pitch;
    float factor;
    if (((yaw + 8192) & 0x4000) == 0) {
        factor = KfCos(yaw);
        pitch = KfArcTan2(-d->y * factor, d->z);
    } else {
        factor = KfSin(yaw);
        pitch = KfArcTan2(-d->y * factor, d->x);
    }
    // A negative factor flips both arguments of the arctangent, which puts the angle half a turn
    // off. For d = (0, -1, -1) and yaw 32768 the arctangent gives -24576; taking off 32768 and
    // wrapping to 16 bits gives 8192, the same 45 degrees down as d = (0, -1, 1) at yaw 0.
    if (factor < 0.0f) pitch = int(int16_t(uint16_t(pitch - 32768)));
    return pitch;
}

void CCamCtrlMgr::LookAt(const KfVectorQXGL* target) { m_camera->SetTarget(target); }

// Moves t toward g at a speed that builds up and brakes, so the view neither jerks into motion nor
// stops dead. The speed lives in the work record between calls, and the caller's d is the distance
// below which braking starts.
void CCamCtrlMgr::EaseTarget(KfVectorQXGL* t, const KfVectorQXGL* g, float d) {
    CamCtrlWork* w = m_work;
    KfVectorQXGL s = *g - *t, r = w->lastGoal - *t;
    // k is the cosine between the directions to the new goal and to the previous one. Within 0.1
    // of either goal the direction means little, so k stays 1 and the goal counts as unturned.
    float k = 1.0f;
    if (Length(s) > kEaseNear && Length(r) > kEaseNear) {
        s.Unit();
        r.Unit();
        k = KfInnerProduct(&s, &r);
    }
    if (Length(*t - *g) >= d && k >= 0.0f) {
        // Speed grows by 0.001 a call up to the limit, so a limit of 0.07 takes about 70 calls to
        // reach, while braking at 0.01 a call takes about 7.
        w->easeSpeed = w->easeSpeed + kEaseAccel < w->easeSpeedLimit ? w->easeSpeed + kEaseAccel : w->easeSpeedLimit;
    } else {
        w->easeSpeed -= kEaseBrake;
        // A goal that has jumped behind the target (k below 0) stops the motion at once, and the
        // speed builds up again from zero toward the new side.
        if (w->easeSpeed < 0.0f || k < 0.0f) w->easeSpeed = 0.0f;
    }
    // Stored after r has been computed from the old value; stored earlier, both directions would
    // be equal and a turn would never show.
    w->lastGoal = *g;
    *t = Lerp(*t, *g, FrameRateMgr_GetDiffByVcntf() * w->easeSpeed);
}

void CCamCtrlMgr::CalcEnmLockOffset(KfVectorQXGL* centre) {
    CamCtrlWork* w = m_work;
    const float n = camworld::Get().nearestEnemyDistance(1);
    // The fade is 1 at the distance LockSetUp measured and 0 at 10. With the nearest enemy at 50
    // during set-up the range is 40, so at distance 30 half of the offset is left. A zero range
    // keeps the whole offset.
    float f = w->offsetFadeRange != 0.0f ? (n - kOffsetFadeNear) / w->offsetFadeRange : 1.0f;
    f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    *centre = *centre + w->lockOffset * f;
}

// Keeps the lock point within rotLimit of yaw to either side of lockReference, as seen from eye. A
// point outside is swung around eye onto the nearer edge, keeping its distance and height.
void CCamCtrlMgr::CalcEnmLockRotLimit(KfVectorQXGL* centre, const KfVectorQXGL* eye) {
    CamCtrlWork* w = m_work;
    if (!w->rotLimitEnable) return;
    const KfVectorQXGL v = *centre - *eye, ref = w->lockReference - *eye;
    const int y1 = KfArcTan2(v.x, v.z), y2 = KfArcTan2(ref.x, ref.z);
    // Masking to 16 bits makes the difference safe across the wrap: yaws of -30000 and 30000
    // differ by -60000, which becomes 5536.
    const int delta = int(uint32_t(y1 - y2) & 0xFFFF);
    const int limit = w->rotLimit;
    if (!(limit < delta && delta < 65536 - limit)) return;
    // With a limit of 2048 and a difference of 5000 the turn is -2952, leaving the point 2048 from
    // the reference. A difference of -5000 wraps to 60536, takes the second branch and turns by
    // 2952 to end at -2048.
    const int turn = delta < 32768 ? limit - (y1 - y2) : -limit - (y1 - y2);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixY(&m, &m, turn);
    KfVectorQXGL turned;
    KfCalcVector(&turned, &m, &v);
    *centre = *eye + turned;
}

// Places the camera relative to the line from look to a point between a and b; a grabBlend of 0
// picks a, 1 picks b. grabOffset is rotated by that line's yaw and pitch, so the framing turns
// with the bodies instead of staying fixed in the world.
void CCamCtrlMgr::CalcEnmShakePos(KfVectorQXGL* out, const KfVectorQXGL* look, const KfVectorQXGL* a,
                                  const KfVectorQXGL* b) {
    CamCtrlWork* w = m_work;
    const KfVectorQXGL p = Lerp(*a, *b, w->grabBlend);
    const KfVectorQXGL d = p - *look;
    const int yaw = KfArcTan2(d.x, d.z);
    const int pitch = CamElevation(&d, yaw);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixY(&m, &m, yaw);
    KfRotateMatrixX(&m, &m, pitch);
    KfVectorQXGL offset;
    KfCalcVector(&offset, &m, &w->grabOffset);
    *out = p + offset;
}

// Builds the up vector square to the view line and without roll. For a view of (0, -3, 4) the
// horizontal length is 4, u becomes (0, 4, 3) and the result (0, 0.8, 0.6), whose product with the
// view is 0.
void CCamCtrlMgr::CalcCamUpVector(KfVectorQXGL* up, const KfVectorQXGL* eye, const KfVectorQXGL* look) {
    const KfVectorQXGL d = *look - *eye;
    KfVectorQXGL flat = {-d.x, 0.0f, -d.z, 0.0f};
    const float h = KfGetVectorScalar(&flat);
    flat.Unit();
    KfVectorQXGL u = flat * d.y;
    u.y = h;
    KfNormalizeVector(up, &u);
}

void CCamCtrlMgr::LockSetUp() {
    CamCtrlWork* w = m_work;
    KfVectorQXGL c;
    const bool seek = camworld::Get().anyEnemy(true) || (w->lookBoss && camworld::Get().bossAlive(true));
    if (seek && camworld::Get().enemyCenter(&c, kCentreLimit, 0, unsigned(w->lookBoss))) {
        // The lock starts on the point the camera already looks at and fades onto the
        // enemies' centre as the nearest enemy comes within 10.
        KfVectorQXGL p;
        GetCamPosition(&p);
        const ZvCollisionLine sight = {p, w->lookTarget - p};
        KfVectorQXGL q;
        // q is the point of the sight line nearest to the enemies' centre, so centre plus offset
        // lies on the current line of view and the lock begins without a jump.
        ZvCollisionDistanceP2L(&c, &sight, &q);
        w->lockOffset = q - c;
        // An offset of 10 or more is dropped whole, and a height part of 3 or more is then dropped
        // by itself: (9, 4, 0) has length 9.85 and passes the first test, but ends as (9, 0, 0).
        if (Length(w->lockOffset) >= kLockOffsetMax) w->lockOffset = {0.0f, 0.0f, 0.0f, 0.0f};
        if (w->lockOffset.y >= kLockOffsetYMax || w->lockOffset.y <= -kLockOffsetYMax) w->lockOffset.y = 0.0f;
        const float n = camworld::Get().nearestEnemyDistance(1);
        // The floor keeps the divisor in CalcEnmLockOffset positive when the nearest enemy is
        // already within 10.
        w->offsetFadeRange = n - kOffsetFadeNear > kOffsetFadeMin ? n - kOffsetFadeNear : kOffsetFadeMin;
        w->lockReference = c + w->lockOffset;
    } else {
        // With no enemy centre to lock on, the present look target becomes the middle of the yaw
        // limit and there is no offset to fade.
        w->lockOffset = {0.0f, 0.0f, 0.0f, 0.0f};
        w->lockReference = w->lookTarget;
        w->offsetFadeRange = kOffsetFadeMin;
    }
    w->rotLimitEnable = 1;
    // 2048 is 11.25 degrees to each side. The near and far distances below are read by RunMode10
    // to pace its motion.
    w->rotLimit = 2048;
    w->easeSpeedLimit = 0.07f;
    w->nearDistance = 10.0f;
    w->farDistance = 80.0f;
    w->distanceRateEnable = 1;
}

// Eases the grab pose toward the one the enemy's nodes give. Without holding it moves position and
// target alone, at 0.07 a step; while holding it uses 0.2 and eases the up vector too.
void CCamCtrlMgr::RunGrabMode(bool holding) {
    CamCtrlWork* w = m_work;
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL a, b, c, one, p;
    camworld::Get().nodeMeans(holding, !holding, &a, &b, &c, &one);
    CalcEnmShakePos(&p, &c, &a, &b);
    if (!holding) {
        w->grabPos = Lerp(w->grabPos, p, kGrabFollow * step);
        w->grabTarget = Lerp(w->grabTarget, c, kGrabFollow * step);
        return;
    }
    KfVectorQXGL up = {0.0f, 1.0f, 0.0f, 0.0f};
    // The up vector comes from the single node to the camera, from the cross product of the view
    // and the line a to b, or stays world up.
    if (w->upCalcType == kCamShakeCalcNode1) {
        up = p - one;
        up.Unit();
    } else if (w->upCalcType != kCamShakeCalcWorldUp) {
        const KfVectorQXGL view = c - p, line = b - a;
        KfOuterProduct(&up, &view, &line);
        up.Unit();
    }
    w->grabPos = Lerp(w->grabPos, p, kHoldFollow * step);
    w->grabTarget = Lerp(w->grabTarget, c, kHoldFollow * step);
    w->grabUp = Lerp(w->grabUp, up, kHoldFollow * step);
}

void CCamCtrlMgr::RunMode() {
    CamCtrlWork* w = m_work;
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL c;
    switch (w->mode) {
        case 1:
            SetStoredPose();
            break;
        case 2:
            if (!camworld::Get().anyEnemy(false) && !(w->lookBoss && camworld::Get().bossAlive(false))) {
                // The switch ends the case at once, so nothing below overwrites the camera after
                // the mode has changed.
                SetCamCtrlMode(w->storedMode, 1, 10.0f);
                break;
            }
            if (camworld::Get().enemyCenter(&c, kCentreLimit, 0, unsigned(w->lookBoss))) {
                CalcEnmLockOffset(&c);
                CalcEnmLockRotLimit(&c, &w->storedPos);
                EaseTarget(&w->lookTarget, &c, kLockThreshold);
            }
            // The stored pose goes in first and LookAt last, so the eased target is what the
            // camera ends up with. When no centre was found, the previous look target still
            // serves.
            SetStoredPose();
            LookAt(&w->lookTarget);
            break;
        case 3:
            if (camworld::Get().numJump() < 1) {
                SetCamCtrlMode(w->storedMode, 1, 30.0f);
                break;
            }
            RunGrabMode(false);
            SetStoredPose();
            m_camera->SetPosition(&w->grabPos);
            LookAt(&w->grabTarget);
            break;
        case 4:
            // This mode does not leave by itself: once no enemy holds the player, the last eased
            // pose stays.
            if (camworld::Get().numCatched() > 0) RunGrabMode(true);
            m_camera->SetPosition(&w->grabPos);
            LookAt(&w->grabTarget);
            m_camera->SetUpVector(&w->grabUp);
            break;
        case 5: {
            if (camworld::Get().numPushDown() > 0 && camworld::Get().firstPushDownPosition(&c))
                w->lookTarget = Lerp(w->lookTarget, c, kPushFollow * step);
            SetStoredPose();
            LookAt(&w->lookTarget);
            // The camera sinks smoothly with the push-down rate: h is 0.5 at rate 0.5, 1 at 1.
            const float r = camworld::Get().pushDownRate();
            // 16384 is a quarter turn, so the curve is flat at both ends and steepest at 0.5. Rate
            // 0 gives h = 0, rate 0.25 about 0.146 (a sink of 1.46), rate 0.75 about 0.854.
            const float h = r > 0.5f ? 0.5f + 0.5f * KfSin(int((r - 0.5f) * 2.0f * 16384.0f))
                                     : 0.5f - 0.5f * KfSin(int((0.5f - r) * 2.0f * 16384.0f));
            w->pushPos = Lerp(w->pushPos, Lowered(w->storedPos, kPushDepth * h), kPushFollow * step);
            m_camera->SetPosition(&w->pushPos);
            break;
        }
        case 6:
            if (camworld::Get().numPushDownAttack() > 0 && camworld::Get().pushDownAttackCenter(&c))
                w->lookTarget = Lerp(w->lookTarget, c, kPushAttackFollow * step);
            w->pushPos = Lerp(w->pushPos, Lowered(w->storedPos, kPushAttackDepth), kPushAttackFollow * step);
            m_camera->SetPosition(&w->pushPos);
            LookAt(&w->lookTarget);
            m_camera->SetUpVector(&w->pushUp);
            break;
        case 7:
            if (camworld::Get().isThrowing()) {
                const float thrower = camworld::Get().throwingFrame();
                // The later of the two frames is used, so the nodes are not sampled before
                // catchFrame: with catchFrame 30 and a throw at frame 12, frame 30 is read.
                const float f = w->catchFrame > thrower ? w->catchFrame : thrower;
                KfVectorQXGL a, b, p;
                camworld::Get().throwingNode(&a, kNodeA, f);
                camworld::Get().throwingNode(&b, kNodeB, f);
                camworld::Get().throwingNode(&c, kNodeC, f);
                CalcEnmShakePos(&p, &c, &a, &b);
                w->throwPos = Lerp(w->throwPos, p, kHoldFollow * step);
                w->throwTarget = Lerp(w->throwTarget, c, kHoldFollow * step);
            }
            // Runs also after the throw has ended; throwPos and throwTarget then keep their last
            // values and the view stays on them.
            SetStoredPose();
            m_camera->SetPosition(&w->throwPos);
            LookAt(&w->throwTarget);
            break;
        case 8:
            if (camworld::Get().numLynch() > 0 && camworld::Get().lynchCenter(&c))
                w->lookTarget = Lerp(w->lookTarget, c, kLynchFollow * step);
            m_camera->SetPosition(&w->lynchPos);
            LookAt(&w->lookTarget);
            m_camera->SetUpVector(&w->lynchUp);
            break;
        case 9:
            RunMode9();
            break;
        case 10:
            RunMode10(true);
            break;
        case 11:
            RunMode11();
            break;
        default:
            // Mode 0 and modes above 11: the camera keeps what others set.
            break;
    }
}

// Sets the camera to where the mode is heading. lookTarget and pushPos are not eased here, so
// computing a goal leaves the mode's own motion undisturbed.
void CCamCtrlMgr::GoalRule() {
    CamCtrlWork* w = m_work;
    KfVectorQXGL c;
    switch (w->mode) {
        case 2:
            SetStoredPose();
            if ((camworld::Get().anyEnemy(false) || (w->lookBoss && camworld::Get().bossAlive(false))) &&
                camworld::Get().enemyCenter(&c, kCentreLimit, 0, unsigned(w->lookBoss))) {
                CalcEnmLockOffset(&c);
                CalcEnmLockRotLimit(&c, &w->storedPos);
                LookAt(&c);
            }
            break;
        case 5:
            SetStoredPose();
            // Without a position to look at, the goal stays the stored pose, neither sunk nor
            // turned.
            if (camworld::Get().numPushDown() >= 1 && camworld::Get().firstPushDownPosition(&c)) {
                LookAt(&c);
                // The blend's goal sinks linearly with the rate.
                const KfVectorQXGL p = Lowered(w->storedPos, kPushDepth * camworld::Get().pushDownRate());
                m_camera->SetPosition(&p);
            }
            break;
        case 6:
            SetStoredPose();
            if (camworld::Get().numPushDownAttack() >= 1 && camworld::Get().pushDownAttackCenter(&c)) {
                const KfVectorQXGL p = Lowered(w->storedPos, kPushAttackDepth);
                m_camera->SetPosition(&p);
                LookAt(&c);
                m_camera->SetUpVector(&w->pushUp);
            }
            break;
        case 8:
            m_camera->SetPosition(&w->lynchPos);
            if (camworld::Get().numLynch() > 0 && camworld::Get().lynchCenter(&c))
                LookAt(&c);
            else
                LookAt(&w->lookTarget);
            m_camera->SetUpVector(&w->lynchUp);
            break;
        case 9:
            // The goal is the motion's pose at its present frame, without the cut handling or
            // enemy easing of RunMode9.
            if (QbCameraMotion* m = Motion()) ApplyMotion(m, m->GetFrame());
            break;
        case 10:
            RunMode10(false);
            break;
        // The modes without a case here, such as the grab modes 3 and 4 and the throw mode 7,
        // blend toward the stored pose.
        default:
            SetStoredPose();
            break;
    }
}
