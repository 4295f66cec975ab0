// What the spider types share.
#include "game/enemies/zs/internal/zs_shared.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_base.h"

namespace zs {

namespace {
// Helpers for the spider enemies: points in the world, landing cues and shakes, a line test, and
// the frame work of a body that falls and then lies still. FallFrame moves the caller's point by
// the caller's velocity and drift, bounces it, and asks for the END mode once the bounce is weak.
// RestStart and RestFrame handle the lying body. Both frame routines find their contacts through
// Crossing.
constexpr int kCameraPlayer = 2;
constexpr int kThuds = 5;
// A contact whose normal leans less than these off the vertical is a wall; an overhang, a side,
// a floor and a ceiling by the rest.
constexpr float kVerticalWall = 0.1f, kOverhang = -0.5f, kSideContact = 0.8f, kFloorContact = 0.5f;
constexpr float kCeilingContact = -0.8f;
constexpr float kBounceKeep = 0.2f, kRestSpeed = 0.05f, kLieBlend = 0.2f, kSinkProbe = 6.0f;
constexpr float kLandShake = 0.24f, kFaintShake = 0.012f, kLandShakeFrames = 8.0f;
}  // namespace

KfVectorQXGL CameraPoint() { return PlayerPoint(kCameraPlayer); }

KfVectorQXGL PlayerPoint(int player) {
    KfVectorQXGL v = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr)
        pPlayerMgr->GetPlayerPosition(&v, player, 1.0f, 0);
    else
        CamCtrlMgr_GetCamPosition(&v);
    v.w = 1.0f;
    return v;
}

// Swaps elements 1 and 4, 2 and 8, 6 and 9; starting c at r + 1 swaps each pair once, as a second
// swap would undo the first. For a pure rotation the result is its inverse.
void TransposeRotation(KfMatrixQXGL* m) {
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = r + 1; c < 3; ++c) {
            const float t = (*m)[4 * r + c];
            (*m)[4 * r + c] = (*m)[4 * c + r];
            (*m)[4 * c + r] = t;
        }
}

KfVectorQXGL Unit(const KfVectorQXGL& v) {
    KfVectorQXGL u = v;
    if (KfGetVectorScalar(&u) > 0.0f) KfNormalizeVector(&u, &u);
    return u;
}

void BlendTime(CZakoBase* z, float share) { z->SetHokanFrame(share * g_MotUnion_Hokan); }

float RandomStart() { return Kov4RandomF() * 0.99f; }

void PlayThud() { SoundMgr_SePlay(kCueFloor + int(Kov4RandomI() % kThuds), 1.0f); }

void Shake(float amount, float frames) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, amount, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, frames, 0, 2, 0.0f);
}

// at and normal are written only on a hit, so callers must test the result before reading them.
// The line is taken by value, which keeps the caller's probe unchanged by the check.
bool Crossing(ZvCollisionLine line, eColOrder order, KfVectorQXGL* at, KfVectorQXGL* normal) {
    if (!CBgColliMgr::CheckCollision(&line, 0, order, 0)) return false;
    *at = CBgColliMgr::GetInterPos();
    *normal = Unit(CBgCollisionUtil::GetNormCollision());
    return true;
}

int FallFrame(CZakoBase* z, const SFallRule& rule, SFallBody& body, KfVectorQXGL& p) {
    const float s = FrameRateMgr_GetDiffByVcntf(), r = body.radius;
    KfVectorQXGL& v = *body.velocity;
    KfVectorQXGL& drift = *body.drift;
    const KfVectorQXGL zero = {0.0f, 0.0f, 0.0f, 1.0f};
    v.y -= rule.gravity * s;
    p = p + v * s - drift * (rule.drift * s);

    // The probe runs upwards from half a radius below p to half a radius above it, so a floor
    // already passed by a little is still found.
    body.floorProbe->point = {p.x, p.y - 0.5f * r, p.z, 1.0f};
    body.floorProbe->vector = {0.0f, r, 0.0f, 1.0f};
    body.motionProbe->point = body.from;
    body.motionProbe->vector = p - body.previous;
    const float moved = KfGetVectorScalar(&body.motionProbe->vector);

    // The first wall the body met stops the fall (or only its rise, on a vertical wall).
    if (body.wallContact && !*body.wallDone) {
        SoundMgr_SePlay(kCueWall, 1.0f);
        if (rule.anyWallStops) {
            *body.wallDone = 1;
            v = drift = zero;
        } else if (KfAbs(body.wallNormal.y) < kVerticalWall) {
            *body.wallDone = 1;
            v.y = 0.0f;
        } else if (body.wallNormal.y < kOverhang && v.y > 0.0f) {
            *body.wallDone = 1;
            v = drift = zero;
        }
    }

    KfVectorQXGL at, n;
    if (moved != 0.0f) {
        // The movement is cut or stretched to one radius: with r = 2 and a move of 0.5 the factor
        // is 4. A move of zero is left out, as it would divide by zero.
        body.motionProbe->vector = body.motionProbe->vector * (r / moved);
        if (Crossing(*body.motionProbe, rule.order, &at, &n) && n.y > -kSideContact && n.y < kSideContact) {
            SoundMgr_SePlay(kCueWall, 1.0f);
            p = at - body.lift + n * r;
            v = drift = zero;
        }
    }

    int first = 0;
    if (Crossing(*body.floorProbe, rule.order, &at, &n)) {
        // Only a falling body lands, so the rise after a bounce is not caught by the same floor. A
        // landing at v.y = -1 leaves 0.2 upwards; the next at -0.2 leaves 0.04, which is under
        // kRestSpeed and ends the fall.
        if (n.y > kFloorContact && v.y < 0.0f) {
            p = at;
            v = v * kBounceKeep;
            v.y = -v.y;
            // The landings count lets the cues, the fade and the heavy shake come once, however
            // often the body bounces; that frame alone returns 1.
            if (*body.landings <= 0) {
                SoundMgr_SePlay(kCueFloor, 1.0f);
                if (rule.doubleThud) {
                    PlayThud();
                    Shake(kFaintShake, kLandShakeFrames);
                }
                BlendTime(z, kLieBlend);
                ++*body.landings;
                z->fadeOut = 1;
                PlayThud();
                Shake(kLandShake, kLandShakeFrames);
                first = 1;
            }
            if (v.y < kRestSpeed) z->SetMode(ENEMYMODE_END);
        } else if (n.y <= kCeilingContact && (!rule.ceilingOnlyRising || v.y > 0.0f)) {
            p = {at.x, at.y + 1.0f - 2.0f * r, at.z, 1.0f};
        }
    }
    p.w = 1.0f;
    return first;
}

void RestStart(CZakoBase* z, int& step) {
    EnemyMgr_CancelDirectCatch(z);
    z->fadeOut = 1;
    PlayThud();
    Shake(kLandShake, kLandShakeFrames);
    z->m_current.loopCount = 1;
    step = 0;
}

void RestFrame(CZakoBase* z, ZvCollisionLine* probe, int& step) {
    if (z->m_endWithinBlend) {
        step = 1;
        z->m_paused = 1;
        z->SetFrameNo(z->GetFrameNo());
    }
    KfVectorQXGL base;
    z->GetBasePos(base);
    probe->point = base;
    probe->vector = {0.0f, kSinkProbe, 0.0f, 1.0f};
    KfVectorQXGL at, n;
    // The probe looks only upwards from the base, so a body sunk up to 6 into the floor is lifted
    // onto it, and one above the floor is not lowered.
    if (Crossing(*probe, eColOrder_0, &at, &n) && n.y > kFloorContact) base = at;
    base.w = 1.0f;
    z->SetBasePos(base);
}

}  // namespace zs
