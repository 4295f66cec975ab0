// The game-over route map: the route through the stages joined from the point lists of the
// checkpoints the players passed, walked at a speed set by its length up to the progress made in
// the last section, and drawn as a bright strip over a dark outline on the map's ground plane.
#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/core/checkpoint.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/upper_links.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_shape.h"

namespace {

// AddRouteList stops at this x by exact comparison and ignores the z. Every list must end with it,
// or the walk runs off the array, and no real point may use that x.
constexpr TROUTEKEYLIST E = {kRouteListEnd, 0.0f};
// Points are x and z on the map. A list does not repeat where the route came from: its first point
// is joined to the last point of whichever passed list precedes it.
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA01[] = {{-30.4f, 16.8f}, {-25.6f, 24.4f}, {-5.2f, 22.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA01_1U[] = {{-2.0f, 35.2f}, E};
// This branch ends at the same point as the list above, (-2.0, 35.2), so the next list joins on
// equally well after either. Keep such shared ends equal when changing one of them.
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA01_1L[] = {{9.6f, 23.2f}, {15.2f, 31.2f}, {-2.0f, 35.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA01_2[] = {{1.2f, 46.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA02L[] = {{29.2f, 50.4f}, {32.8f, 59.6f}, {34.4f, 68.4f},
                                                   {35.2f, 76.4f}, {20.8f, 78.8f}, {0.8f, 81.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA02R[] = {{-20.8f, 53.2f}, {-21.2f, 63.6f}, {-22.8f, 78.8f}, {0.4f, 80.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_AREA03[] = {{1.6f, 90.8f}, {1.6f, 103.2f}, {0.8f, 107.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE1_BOSS[] = {{0.4f, 112.8f}, {0.8f, 121.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA01[] = {{0.0f, 138.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA02S[] = {{-0.8f, 147.6f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA02D[] = {{-13.2f, 139.6f}, {-15.6f, 144.0f}, {-0.8f, 147.6f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA03[] = {{-2.8f, 154.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA04L[] = {{3.2f, 155.6f},  {14.8f, 156.4f}, {31.6f, 156.8f}, {35.6f, 160.0f},
                                                   {36.8f, 164.4f}, {22.0f, 167.2f}, {-3.6f, 168.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA04R[] = {{-20.8f, 156.0f}, {-34.4f, 158.8f}, {-35.2f, 165.6f},
                                                   {-26.0f, 166.8f}, {-3.6f, 168.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA05[] = {{-4.0f, 170.0f}, {-4.0f, 171.6f}, {-3.2f, 185.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA06S[] = {{-2.4f, 200.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA06D[] = {{2.0f, 186.4f},  {12.4f, 187.6f}, {16.0f, 187.6f},
                                                   {19.2f, 191.6f}, {12.8f, 195.2f}, {-2.4f, 200.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_AREA07[] = {{-18.0f, 206.0f}, {-20.8f, 206.8f}, {-22.4f, 208.0f}, {-23.2f, 209.2f},
                                                  {-23.2f, 212.0f}, {-24.0f, 219.2f}, {-1.2f, 226.4f},  {-1.2f, 240.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE2_BOSS[] = {{-0.4f, 242.8f}, {2.4f, 245.2f}, {5.2f, 247.6f},
                                                {6.4f, 249.2f},  {6.8f, 250.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA01[] = {{8.0f, 264.6f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA02U[] = {{8.4f, 274.2f}, {8.0f, 278.6f}, {8.0f, 285.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA02R[] = {{-2.8f, 264.6f},  {-10.4f, 265.8f}, {-15.6f, 267.8f}, {-18.0f, 270.6f},
                                                   {-19.2f, 274.2f}, {-19.6f, 279.0f}, {-18.8f, 285.8f}, E};
// This list and the next both start at (-6.4, 285.0) and part from there: this one ends where
// STAGE3_AREA02R ends, the other where STAGE3_AREA02U ends.
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA03L[] = {{-6.4f, 285.0f}, {-18.8f, 285.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA03R[] = {{-6.4f, 285.0f}, {8.0f, 285.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA03N[] = {{8.0f, 298.6f},  {7.2f, 300.6f},  {5.2f, 302.2f},   {1.6f, 303.4f},
                                                   {-7.2f, 304.6f}, {-10.8f, 305.8f}, {-17.2f, 307.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA03U[] = {{-18.0f, 296.6f}, {-17.2f, 307.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_AREA04[] = {{-18.4f, 317.4f}, {-18.4f, 324.2f}, {-18.4f, 330.6f}, {-2.0f, 334.6f},
                                                  {9.6f, 338.2f},   {9.6f, 344.2f},   {8.4f, 348.2f},   {5.2f, 353.0f},
                                                  {4.0f, 355.8f},   {2.8f, 366.2f},   {2.0f, 374.6f},   E};
const TROUTEKEYLIST g_fRoutekey_STAGE3_BOSS[] = {{-0.8f, 386.2f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE4_AREA01[] = {{-4.8f, 407.4f}, {2.4f, 414.2f}, {-4.0f, 429.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE4_AREA02L[] = {{11.6f, 438.2f}, {-4.4f, 455.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE4_AREA02R[] = {{-16.0f, 431.8f}, {-22.4f, 447.8f}, {-4.4f, 455.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE4_AREA03[] = {{-5.2f, 460.6f},  {-7.2f, 465.4f},  {-9.2f, 469.0f},  {-10.4f, 472.6f},
                                                  {-11.6f, 479.8f}, {-11.6f, 485.8f}, {-10.8f, 489.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE4_BOSS[] = {{-3.6f, 507.4f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE5_AREA01[] = {{-2.8f, 512.6f}, {-2.0f, 522.6f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE5_AREA02[] = {{-0.4f, 555.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE5_AREA03[] = {{-0.4f, 559.8f}, {0.8f, 569.4f}, {3.2f, 578.2f},
                                                  {4.4f, 584.6f},  {4.4f, 589.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE5_AREA04[] = {{3.2f, 600.6f}, {-0.4f, 615.0f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE5_BOSS[] = {{-1.6f, 617.4f}, {-5.6f, 621.8f}, {-6.8f, 623.4f}, {-7.2f, 627.8f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE6_AREA01[] = {{-4.4f, 638.2f}, {-3.2f, 650.2f}, {-2.8f, 662.6f},
                                                  {-0.8f, 673.0f}, {0.0f, 677.0f},  {2.0f, 684.6f}, E};
const TROUTEKEYLIST g_fRoutekey_STAGE6_AREA02[] = {{5.2f, 690.6f},  {11.2f, 705.0f}, {13.6f, 717.4f}, {15.6f, 732.6f},
                                                  {17.6f, 747.0f}, {17.6f, 751.4f}, {17.2f, 755.4f}, E};

// The route's look: a bright strip over a wider dark one, raised a little off the map.
constexpr float kBrightHalf = 1.0f, kDarkHalf = 1.5f, kBrightY = 0.12f, kDarkY = 0.1f;
// Taken off once per unpaused Main call, not scaled by the frame step, so a full fade from 1 to 0
// takes about 125 calls.
constexpr float kFadeStep = 0.008f;

// Components must lie in 0 to 255, as nothing is clamped here and a larger one would run into its
// neighbour. Alpha stays full, so fading darkens the route to black instead of making it
// transparent: the bright colour at fade 0.5 is 0xFF7F2008.
uint32_t Colour(float r, float g, float b) {
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A strip of half-width `half` at height y from (x0, z0) to (x1, z1) and a circle at its start.
void Strip(float x0, float z0, float x1, float z1, float half, float y, uint32_t colour) {
    // The negated heading makes (cos, sin) point across the segment. Along +z the angle is 0 and
    // the offset is (half, 0); along +x it is minus a right angle and the offset is (0, -half).
    const int a = -KfArcTan2(x1 - x0, z1 - z0);
    const float ox = KfCos(a) * half, oz = KfSin(a) * half;
    const KfPolygonVertex v[4] = {{x0 + ox, y, z0 + oz, colour}, {x0 - ox, y, z0 - oz, colour},
                                  {x1 + ox, y, z1 + oz, colour}, {x1 - ox, y, z1 - oz, colour}};
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimPolygon3D, 1);
    QbPrimitiveSetPolygonVertex(v, 4, 4);
    QbPrimitiveEnd();
    // The circle rounds the joint with the strip before. The far end stays square until the next
    // strip's circle, or the closing circle in Draw, covers it.
    DrawCircle(x0, z0, y, half, colour);
}

}  // namespace

// The index is also the index into the checkpoint manager's passed array, so the order must match
// it. It is the walking order too: passed lists are joined from first to last, and alternative
// branches sit between the lists they connect.
const TROUTEKEYLIST* const g_pRouteTable[kRouteLists + 1] = {
    g_fRoutekey_STAGE1_AREA01,   g_fRoutekey_STAGE1_AREA01_1U, g_fRoutekey_STAGE1_AREA01_1L, g_fRoutekey_STAGE1_AREA01_2,
    g_fRoutekey_STAGE1_AREA02L,  g_fRoutekey_STAGE1_AREA02R,   g_fRoutekey_STAGE1_AREA03,    g_fRoutekey_STAGE1_BOSS,
    g_fRoutekey_STAGE2_AREA01,   g_fRoutekey_STAGE2_AREA02S,   g_fRoutekey_STAGE2_AREA02D,   g_fRoutekey_STAGE2_AREA03,
    g_fRoutekey_STAGE2_AREA04L,  g_fRoutekey_STAGE2_AREA04R,   g_fRoutekey_STAGE2_AREA05,    g_fRoutekey_STAGE2_AREA06S,
    g_fRoutekey_STAGE2_AREA06D,  g_fRoutekey_STAGE2_AREA07,    g_fRoutekey_STAGE2_BOSS,      g_fRoutekey_STAGE3_AREA01,
    g_fRoutekey_STAGE3_AREA02U,  g_fRoutekey_STAGE3_AREA02R,   g_fRoutekey_STAGE3_AREA03L,   g_fRoutekey_STAGE3_AREA03R,
    g_fRoutekey_STAGE3_AREA03N,  g_fRoutekey_STAGE3_AREA03U,   g_fRoutekey_STAGE3_AREA04,    g_fRoutekey_STAGE3_BOSS,
    g_fRoutekey_STAGE4_AREA01,   g_fRoutekey_STAGE4_AREA02L,   g_fRoutekey_STAGE4_AREA02R,   g_fRoutekey_STAGE4_AREA03,
    g_fRoutekey_STAGE4_BOSS,     g_fRoutekey_STAGE5_AREA01,    g_fRoutekey_STAGE5_AREA02,    g_fRoutekey_STAGE5_AREA03,
    g_fRoutekey_STAGE5_AREA04,   g_fRoutekey_STAGE5_BOSS,      g_fRoutekey_STAGE6_AREA01,    g_fRoutekey_STAGE6_AREA02,
    nullptr,
};

void DrawCircle(float x, float z, float y, float radius, uint32_t colour) {
    QbEnv* env = _qb_env_current;
    // Nothing has been pushed when this returns, so the PopMatrix at the end is owed only past
    // this line.
    if (!env || !env->PushMatrix()) return;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL at = {x, y, z, 1.0f};
    KfSetMatrixTranslation(&m, &at);
    KfRotateMatrixX(&m, &m, 0x4000);
    // The matrix is set, not multiplied onto the pushed one, so the position is not relative to
    // what was current before.
    env->SetCurrentMatrix(&m);
    QbPolygon3DDrawCircle(radius, radius, colour, 0, 0, colour, 8, 0);
    env->PopMatrix();
}

// The new object holds no route and does not walk. CreateRouteList has to fill the points and the
// speed before StartWalking sets it off.
CGameOverRoute::CGameOverRoute(MlTask* parent)
    : MlTask(parent), pointCount(0), walking(0), segment(0), segmentLength(0.0f), segmentDistance(0.0f),
      walkedDistance(0.0f), listLength(0.0f), totalLength(0.0f), endDistance(0.0f), walkPos{0.0f, 0.0f, 0.0f, 1.0f},
      fadeEnabled(0), fade(1.0f), speed(0.0f), points() {}

void CGameOverRoute::PushWalkPoint(float x, float z) {
    // The table holds 143 points; a longer route keeps its first 200.
    if (pointCount >= kRoutePoints) return;
    points[pointCount][0] = x;
    points[pointCount][1] = z;
    // The previous point may belong to the list before, so a list's length includes the link
    // leading to it. After STAGE1_AREA01 ends at (-5.2, 22.8), the single point (-2.0, 35.2) adds
    // about 12.81. Only the route's very first point adds nothing, and a point refused by the full
    // table adds no length either.
    if (pointCount > 0)
        listLength += std::sqrt((x - points[pointCount - 1][0]) * (x - points[pointCount - 1][0]) +
                                (z - points[pointCount - 1][1]) * (z - points[pointCount - 1][1]));
    ++pointCount;
}

void CGameOverRoute::AddRouteList(const TROUTEKEYLIST* list) {
    // Restarted for each list, so that after the last passed one it holds that section's length
    // alone, which CreateRouteList needs.
    listLength = 0.0f;
    for (const TROUTEKEYLIST* k = list; k && k->x != kRouteListEnd; ++k) PushWalkPoint(k->x, k->z);
    totalLength += listLength;
}

void CGameOverRoute::CreateRouteList() {
    pointCount = 0;
    totalLength = 0.0f;
    listLength = 0.0f;
    if (pCheckPointMgr)
        for (int i = 0; i < kRouteLists; ++i)
            if (pCheckPointMgr->passed[i]) AddRouteList(g_pRouteTable[i]);
    const float rate = ChkPntMgr_GetPassedRate();
    // Only the last passed list is shortened, by the part not yet covered. With STAGE1_AREA01 and
    // STAGE1_AREA01_1U passed the total is about 42.26, the last section 12.81; a rate of 0.25
    // gives 42.26 - 0.75 × 12.81 = 32.65, and a speed of about 0.69. With nothing passed the
    // distance is 0 and the speed its minimum.
    endDistance = totalLength - (1.0f - rate) * listLength;
    speed = GameOverRouteSpeed(endDistance);
}

// Longer routes are walked faster, in two ramps. Up to 500 the speed is (distance - 12) / 30 held
// between 0.16 and 1: 0.16 up to 16.8, 0.5 at 27, 1 from 42 on. Beyond 500 it climbs from 1 again,
// giving 1.2 at 600, and stays at 1.5 from 750. Both ramps give 1 at 500, so there is no jump.
float GameOverRouteSpeed(float endDistance) {
    if (endDistance > 500.0f) {
        const float s = (endDistance - 500.0f) / 500.0f + 1.0f;
        return s < 1.5f ? s : 1.5f;
    }
    const float s = (endDistance - 12.0f) / 30.0f;
    return s > 1.0f ? 1.0f : s < 0.16f ? 0.16f : s;
}

float CGameOverRoute::GetWalkingDist(int i) const {
    // Segment i needs point i + 1 as well. Returning 0 otherwise lets StartWalking ask for segment
    // 0 of an empty or one-point route.
    if (i < 0 || i + 1 >= pointCount) return 0.0f;
    const float dx = points[i + 1][0] - points[i][0], dz = points[i + 1][1] - points[i][1];
    return std::sqrt(dx * dx + dz * dz);
}

void CGameOverRoute::Place() {
    if (pointCount < 1) {
        walkPos = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    if (pointCount < 2) {
        walkPos = {points[0][0], 0.0f, points[0][1], 1.0f};
        return;
    }
    // A segment of no length counts as walked to its end, which avoids dividing by zero. Otherwise
    // the position is interpolated: 3 walked of 12 puts the walker a quarter of the way from a to
    // b.
    const float t = segmentLength > 0.0f ? segmentDistance / segmentLength : 1.0f;
    const float* a = points[segment];
    const float* b = points[segment + 1];
    walkPos = {a[0] + (b[0] - a[0]) * t, 0.0f, a[1] + (b[1] - a[1]) * t, 1.0f};
}

// Rewinds the walker on the points already built; it does not rebuild them, so CreateRouteList
// must come first.
void CGameOverRoute::StartWalking() {
    segment = 0;
    segmentLength = GetWalkingDist(0);
    segmentDistance = 0.0f;
    walkedDistance = 0.0f;
    // A route without a segment has nowhere to go: it stands at its one point or the origin.
    walking = pointCount >= 2 ? 1 : 0;
    Place();
}

void CGameOverRoute::Main() {
    // A pause holds the fade as well as the walk.
    if (g_CPauseMgr.IsPause() || !(m_flag & kScreenDataReady)) return;
    if (walking) {
        const float d = FrameRateMgr_GetDiffByVcntf() * speed;
        segmentDistance += d;
        walkedDistance += d;
        // A segment of no length is walked at once.
        while (walking && segmentDistance >= segmentLength) {
            // The last segment's index is pointCount - 2, which keeps Place's read of segment + 1
            // inside the route. The distance left over is carried on: 6.5 walked on a segment of 5
            // starts the next one at 1.5, and one long step may cross several short segments.
            if (segment < pointCount - 2) {
                segmentDistance -= segmentLength;
                ++segment;
                segmentLength = GetWalkingDist(segment);
            } else {
                // At the end of the route the distance is held to the segment's length, so Place
                // puts the walker exactly on the last point.
                segmentDistance = segmentLength;
                walking = 0;
            }
        }
        // walkedDistance counts from the route's start and is never reduced at a corner, so it can
        // be compared with endDistance. The walker is not pulled back, and may stand up to one
        // step beyond that distance.
        if (walkedDistance >= endDistance) walking = 0;
        Place();
    }
    if (fadeEnabled) fade = fade - kFadeStep > 0.0f ? fade - kFadeStep : 0.0f;
}

void CGameOverRoute::Draw() {
    if (!(m_flag & kScreenDataReady) || !_qb_env_current) return;
    const float f = fade;
    const uint32_t bright = Colour(255.0f * f, 64.0f * f, 16.0f * f), dark = Colour(100.0f * f, 24.0f * f, 0.0f);
    if (pointCount >= 2) {
        // Segments already passed are drawn to their far point, the current one only as far as
        // walkPos, so the line grows with the walker.
        for (int i = 0; i <= segment && i + 1 < pointCount; ++i) {
            const bool current = i == segment;
            const float x1 = current ? walkPos.x : points[i + 1][0], z1 = current ? walkPos.z : points[i + 1][1];
            Strip(points[i][0], points[i][1], x1, z1, kBrightHalf, kBrightY, bright);
            // The dark strip is 0.5 wider on each side and 0.02 lower, which leaves an outline
            // showing around the bright one.
            Strip(points[i][0], points[i][1], x1, z1, kDarkHalf, kDarkY, dark);
        }
    }
    // These circles round off the leading end, which no following strip covers. For a route of
    // fewer than two points they are all that is drawn.
    DrawCircle(walkPos.x, walkPos.z, kBrightY, kBrightHalf, bright);
    DrawCircle(walkPos.x, walkPos.z, kDarkY, kDarkHalf, dark);
}
