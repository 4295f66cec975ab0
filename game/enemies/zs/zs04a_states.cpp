// The hovering creature's behaviour: the entrances, the hovering about a home point with the
// flight motion of the way it drifts, the attack run along its route with the strike, the swaying
// retreat to its place, and the script's free flight and fall.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/internal/zs04a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_math.h"

using namespace zs04a;

namespace {

// Its flight directions in its own frame: ahead, back, left, right, up, down.
const CZS04AAI::TWalkInfo WalkInfoTbl[6] = {
    {{0.0f, 0.0f, 1.0f}, -1, 28, -1, 0},  {{0.0f, 0.0f, -1.0f}, -1, 10, -1, 0}, {{-1.0f, 0.0f, 0.0f}, -1, 26, -1, 1},
    {{1.0f, 0.0f, 0.0f}, -1, 25, -1, 1},  {{0.0f, 1.0f, 0.0f}, -1, 27, -1, 1},  {{0.0f, -1.0f, 0.0f}, -1, 23, -1, 1},
};

// A dot product with a unit direction, so the result is the speed along that direction, negative
// when drifting the other way.
float Along(const CZS04AAI::TWalkInfo& w, const KfVectorQXGL& v) { return w.dir[0] * v.x + w.dir[1] * v.y + w.dir[2] * v.z; }

// A flight motion: from its start, blended in, looping.
SMotionParam Flight(int motion) { return {kBank, motion, 1, 0.0f, 1.0f, 1, 0}; }

// `scale` (x, y, z) after `m`'s columns.
void ScaleColumns(KfMatrixQXGL* m, float x, float y, float z) {
    // Scaling the columns stretches the axes before the rotation acts, so a route is widened along
    // its own sides. The translation in elements 12 to 14 is left out.
    const float s[3] = {x, y, z};
    for (unsigned c = 0; c < 3; ++c)
        for (unsigned r = 0; r < 3; ++r) (*m)[4 * c + r] *= s[c];
}

// Translation to `at`, turned X, Y, Z by `r`, scaled by (x, y, z).
void RouteMatrix(KfMatrixQXGL* m, const KfVectorQXGL& at, const KfRotationWIN& r, float x, float y, float z) {
    // A point is scaled first, then turned, then moved. With z at 60, the unit point (0, 0, 1)
    // lands 60 ahead of the start along the given rotation.
    KfUnitMatrix(m);
    KfSetMatrixTranslation(m, &at);
    KfRotateMatrixXYZ(m, m, r.x, r.y, r.z);
    ScaleColumns(m, x, y, z);
}

}  // namespace

// ---- the entrances --------------------------------------------------------------------------

void CZS04AAI::AppearInit(const SMotionParam& motion, ENEMYSTATEDEF next) {
    // The motion carries the body with both background tests off, so an entrance can pass through
    // scenery, and damage is off meanwhile. AppearExit has to undo this, so an entrance using this
    // function needs it as its exit.
    ChangeMotion2(motion);
    subStateCode = 4;
    MoveSetMotion();
    wallTestOn = floorTestOn = 0;
    SoundMgr_SePlay(kCueEntrance, 1.0f);
    damageEnable = 0;
    appearNext = next;
}

void CZS04AAI::AppearExec() {
    // The state changes on the motion's last frame, to whatever its Init stored in appearNext.
    if (m_endThisFrame) SetState(appearNext, STATELV_NORMAL);
}

void CZS04AAI::AppearExit() {
    damageEnable = 1;
    wallTestOn = floorTestOn = 1;
    // The place where the entrance ends becomes the centre for later home points and the goal of
    // the retreats.
    territory = basePos;
    territory.w = 1.0f;
    SyncHipRotY();
}

namespace {
// Played once, so that m_endThisFrame can end the entrance.
SMotionParam Entrance(int motion, unsigned blend = 0) { return {kBank, motion, blend, 0.0f, 1.0f, 1, 1}; }
}  // namespace

void CZS04AAI::ZS04A_APPEAR_Init() {
    AppearInit(Entrance(kMotionHover), ZS04A_APPEAR_END);
    // This alters the creature's own copy, and nothing sets it back: all its later attack runs
    // keep this speed too.
    tuning.approachSpeed = kEntranceFast;
}
void CZS04AAI::ZS04A_APPEAR_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_Exit() { AppearExit(); }

void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_L_Init() {
    AppearInit(Entrance(kMotionEntranceL), ZS04A_APPEAR_END);
    tuning.approachSpeed = kEntranceFast;
}
void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_L_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_L_Exit() { AppearExit(); }

void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_R_Init() {
    AppearInit(Entrance(kMotionEntranceR), ZS04A_APPEAR_END);
    tuning.approachSpeed = kEntranceFast;
}
void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_R_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_BS_04_00_R_Exit() { AppearExit(); }

// An attack run from where it was placed.
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_L_Init() {
    // Stored before the run begins, because the body leaves this spot and the retreat afterwards
    // steers back to the territory.
    territory = basePos;
    territory.w = 1.0f;
    ZS04A_ATTACK_Init();
}
// When the run is over the shared code goes to the retreat, which leads into the usual round of
// waiting and attacking; appearNext plays no part.
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_L_Exec() { ZS04A_ATTACK_Exec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_L_Exit() { ZS04A_ATTACK_Exit(); }

void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_R_Init() { AppearInit(Entrance(kMotionEntranceSide), ZS04A_APPEAR_END); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_R_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_00_R_Exit() { AppearExit(); }

void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_A_Init() {
    AppearInit(Entrance(kMotionEntranceL), ZS04A_APPEAR_END);
    // The changed width and height last beyond the first run, and the retreat's route uses them as
    // well.
    tuning.routeX = kEntranceRouteX;
    tuning.routeY = kEntranceRouteY;
}
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_A_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_A_Exit() { AppearExit(); }

void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_B_Init() {
    AppearInit(Entrance(kMotionEntranceR), ZS04A_APPEAR_END);
    tuning.routeX = kEntranceRouteX;
    tuning.routeY = kEntranceRouteY;
}
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_B_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC05_01_B_Exit() { AppearExit(); }

// The rush in: the attack follows at once, already at speed.
void CZS04AAI::ZS04A_APPEAR_ST4_SC02_00_Init() { AppearInit(Entrance(kMotionEntranceRush, 1), ZS04A_ATTACK); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC02_00_Exec() { AppearExec(); }
void CZS04AAI::ZS04A_APPEAR_ST4_SC02_00_Exit() { AppearExit(); }

// The movement mode is not touched: after an entrance the motion still carries the body, until the
// waiting or the attack calls MoveSetNormal.
void CZS04AAI::ZS04A_APPEAR_END_Init() {
    ChangeMotion2(Entrance(kMotionHover));
    subStateCode = 0;
    waitFrames = tuning.waitShortest;
}

void CZS04AAI::ZS04A_APPEAR_END_Exec() {
    if (stateTime > waitFrames) StateSetNext();
}

void CZS04AAI::ZS04A_APPEAR_END_Exit() {}

// ---- hovering -------------------------------------------------------------------------------

// A new home point about the territory, moved out of a wall it lies in (a second wall there
// sends it home to the territory itself), and a wait of one to two seconds.
void CZS04AAI::ZS04A_WAIT_Init() {
    MoveSetNormal();
    m_state.RequestNow(ZS04A_SUB(WalkWait));
    // Seconds are drawn and turned into frames: a draw of 0.5 gives 1.5 seconds, or 90 frames.
    waitFrames = (tuning.waitShortest + Kov4RandomF() * (tuning.waitLongest - tuning.waitShortest)) * 60.0f;
    const float spread = tuning.homeSpread;
    homePoint = territory;
    // Each axis is drawn on its own within the spread on either side: with 6, a draw of 0.75 gives
    // 9 - 6 = 3.
    homePoint.x += Kov4RandomF() * 2.0f * spread - spread;
    homePoint.y += Kov4RandomF() * 2.0f * spread - spread;
    homePoint.z += Kov4RandomF() * 2.0f * spread - spread;
    homePoint.w = 1.0f;
    // The free space asked for around the home point equals the body's usual clearance over the
    // floor.
    const float r = tuning.heightHigh;
    for (int pass = 0; pass < 2; ++pass) {
        ZvCollisionSphere sphere = {homePoint, r};
        KfVectorQXGL from = homePoint, nearest;
        // The point is kept as soon as the sphere around it is free, be it as drawn or after one
        // push.
        if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, &nearest, eColOrder_2, 0)) return;
        KfVectorQXGL d = CBgColliMgr::GetInterPos() - homePoint;
        d.w = 0.0f;
        const float depth = KfGetVectorScalar(&d);
        // The value called depth is the distance from the centre to the contact. With a radius of
        // 10 and a contact 4 away, the point moves 6 along the wall's normal.
        if (depth < r) homePoint = homePoint + zs::Unit(CBgColliMgr::GetNorm()) * (r - depth);
        homePoint.w = 1.0f;
    }
    // Reached only when both passes met a wall; the second push is thrown away and the territory
    // is taken without a test.
    homePoint = territory;
}

// The wish has to be renewed here in every frame, since RunState clears it before the states run.
void CZS04AAI::ZS04A_WAIT_Exec() {
    TurnToPlayer(tuning.turnStep, 0);
    MoveRequestNoTurn(homePoint, tuning.homeSpeed);
    // The result can be ignored: the hovering sub-states only request one another and do not end
    // by themselves.
    m_state.Update();
    KfVectorQXGL d = homePoint - basePos;
    d.w = 0.0f;
    // The time limit matters when a wall or repeated pushes keep the body from its home point;
    // without it the creature could wait there for good.
    if (KfGetVectorScalar(&d) < tuning.homeReach || stateTime > waitFrames) StateSetNext();
}

void CZS04AAI::ZS04A_WAIT_Exit() { m_state.End(); }

// The flight motion changes only as a loop ends: to the direction it drifts most along.
void CZS04AAI::WalkWait_Init() {
    ChangeMotion2(Flight(kMotionHover));
    subStateCode = 0;
}

void CZS04AAI::WalkWait_Exec() {
    if (!m_endThisFrame) return;
    KfVectorQXGL v;
    GetLocalVel(&v);
    const TWalkInfo* best = nullptr;
    // Starting from the threshold makes a slow drift choose nothing. A local velocity of (0.1, 0,
    // 0.3) gives 0.1 to the right and 0.3 ahead, so the row for ahead wins; on a tie the earlier
    // row stays.
    float most = tuning.walkStart;
    for (const TWalkInfo& w : WalkInfoTbl) {
        const float a = Along(w, v);
        if (a > most) most = a, best = &w;
    }
    if (!best) return;
    // The row is copied, because the later sub-states still need its loop, its end and its
    // direction.
    walkEntry = *best;
    // A start of -1 means there is no lead-in motion, so the loop follows directly.
    if (walkEntry.start == -1)
        m_state.Request(ZS04A_SUB(WalkLoop));
    else
        m_state.Request(ZS04A_SUB(WalkStart));
}

void CZS04AAI::WalkStart_Init() {
    ChangeMotion2(Flight(walkEntry.start));
    subStateCode = 1;
}

void CZS04AAI::WalkStart_Exec() {
    if (m_endThisFrame) m_state.Request(ZS04A_SUB(WalkLoop));
}

void CZS04AAI::WalkLoop_Init() {
    ChangeMotion2(Flight(walkEntry.loop));
    subStateCode = 2;
}

void CZS04AAI::WalkLoop_Exec() {
    if (!m_endThisFrame) return;
    KfVectorQXGL v;
    GetLocalVel(&v);
    // The speed to keep a flight, 0.05, is lower than the 0.08 needed to start one, so a drift of
    // about 0.06 does not flicker between the two. A change of direction also passes through here
    // and the hover before a new row is picked.
    if (!(Along(walkEntry, v) < tuning.walkKeep)) return;
    if (walkEntry.end == -1)
        m_state.Request(ZS04A_SUB(WalkWait));
    else
        m_state.Request(ZS04A_SUB(WalkEnd));
}

void CZS04AAI::WalkEnd_Init() {
    ChangeMotion2(Flight(walkEntry.end));
    subStateCode = 3;
}

void CZS04AAI::WalkEnd_Exec() {
    if (m_endThisFrame) m_state.Request(ZS04A_SUB(WalkWait));
}

// This state has no way out of its own; it hovers until something else sets another state.
void CZS04AAI::ZS04A_WALK_Init() {
    m_state.RequestNow(ZS04A_SUB(WalkWait));
    MoveSetNormal();
}
void CZS04AAI::ZS04A_WALK_Exec() { m_state.Update(); }
void CZS04AAI::ZS04A_WALK_Exit() { m_state.End(); }

// The same flight motions are chosen while gravity pulls unopposed, so a long enough drop brings
// up the one for downward.
void CZS04AAI::ZS04A_FALL_Init() {
    m_state.RequestNow(ZS04A_SUB(WalkWait));
    MoveSetFall();
}
void CZS04AAI::ZS04A_FALL_Exec() { m_state.Update(); }
void CZS04AAI::ZS04A_FALL_Exit() { m_state.End(); }

// ---- the attack run -------------------------------------------------------------------------

// The route laid from here at the player: as long as the player is far less its shortening
// (never shorter than the least route), as wide and high as the tuning says.
void CZS04AAI::ZS04A_ATTACK_Init() {
    // This relies on state still holding the entrance while the attack's Init runs; it tells the
    // rush from an attack begun at rest.
    const bool rushedIn = state == ZS04A_APPEAR_ST4_SC02_00;
    hajikiType = kAttackPriority;
    camWeight = kAttackCamWeight;
    MoveSetNormal();
    AttackRootSelect(movePath);
    // Zeros stand in case GetInfoToPlayer fills in nothing; the route then gets the least length.
    KfRotationWIN dir = {0, 0, 0, 0};
    float dist = 0.0f;
    GetInfoToPlayer(dir, dist);
    float length = tuning.routeZ * (dist - tuning.routeShort);
    // At a distance of 100 the route is 1 * (100 - 20) = 80 long; at 15 it would be -5 and point
    // backwards, so the least length is taken. The negated test also catches a value that is not a
    // number.
    if (!(length >= kRouteLeast)) length = kRouteLeast;
    KfMatrixQXGL route;
    RouteMatrix(&route, basePos, dir, tuning.routeX, tuning.routeY, length);
    PlacePath(route);
    // The inverse comes from the same matrix that placed the points, so AttackCalcRotZ measures
    // against the very route being flown.
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&attackFrameMatrix), reinterpret_cast<const QXS_MATRIX*>(&route));
    waitFrames = 0.0f;
    pathProgress = 0.0f;
    // After the rush, the starting motion, its hop and the gathering of speed from zero are
    // skipped.
    if (rushedIn) {
        runSpeed = 1.0f;
        m_state.RequestNow(ZS04A_SUB(AttackApproach));
    } else {
        runSpeed = 0.0f;
        m_state.RequestNow(ZS04A_SUB(AttackStart));
    }
    rot.x = dir.x, rot.y = dir.y, rot.z = dir.z;
    fastFlag = 1;
    rollSpeed = 0.0f;
}

void CZS04AAI::ZS04A_ATTACK_Exec() {
    // Progress runs on by speed alone, whether or not the body keeps up. The body chases a point
    // moving along the path, and its wish is limited to the same speed.
    pathProgress += FrameRateMgr_GetDiffByVcntf() * runSpeed;
    MoveRequestNoTurn(PathPoint(pathProgress), runSpeed);
    KfRotationWIN dir = {0, 0, 0, 0};
    float dist = 0.0f;
    // Facing follows the player and not the route; if no player information comes back, the last
    // angles stay.
    if (GetInfoToPlayer(dir, dist)) rot.x = dir.x, rot.y = dir.y;
    AttackCalcRotZ();
    // Update turns true when the strike ends its sub-state, which is the only regular way out of
    // the run.
    if (m_state.Update()) SetState(ZS04A_ATTACK_SEPARATE, STATELV_NORMAL);
}

// Also has to work for a run that is cut short: the sub-states are ended, steering goes back to
// the gentle step, the path is emptied and the body levelled. The heading is kept.
void CZS04AAI::ZS04A_ATTACK_Exit() {
    fastFlag = 0;
    m_state.End();
    hajikiType = kPriority;
    camWeight = 1.0f;
    movePath.count = 0;
    rot.x = rot.z = 0;
}

void CZS04AAI::AttackStart_Init() {
    ChangeMotion2({kBank, kMotionAttackStart, 1, 0.0f, 1.0f, 1, 1});
    subStateCode = 5;
    SetHokanFrame(kAttackStartBlend);
    onceFlag = 0;
    attackStartTime = 0.0f;
    // Set from the first motion on, so ColliHitMsg stops pushing the body before it has even left
    // its place.
    attacking = 1;
}

// A hop as it sets off, then gathering speed.
void CZS04AAI::AttackStart_Exec() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    attackStartTime += s;
    if (attackStartTime > kAttackHopAfter) {
        // At 0.03 a frame, a speed of 1.2 takes about 40 frames to reach. The test comes before
        // the addition, so the result may pass the target by less than one step.
        if (runSpeed < tuning.approachSpeed) runSpeed += tuning.speedChange * s;
        if (!onceFlag) {
            // Added to the velocity once and not wished for, so the steering soon absorbs it and
            // the body returns to its path.
            velocity.y += tuning.hop;
            onceFlag = 1;
        }
    }
    if (m_endThisFrame) m_state.Request(ZS04A_SUB(AttackApproach));
}

void CZS04AAI::AttackApproach_Init() {
    ChangeMotion2({kBank, kMotionApproach, 0, 0.0f, 1.0f, 1, 0});
    subStateCode = 6;
    SoundMgr_SePlay(kCueEntrance, 1.0f);
}

void CZS04AAI::AttackApproach_Exec() {
    if (runSpeed < tuning.approachSpeed) runSpeed += tuning.speedChange * FrameRateMgr_GetDiffByVcntf();
    // The strike begins by the route left, not by the distance to the player: on a path 130 long
    // with 50 to remain, once progress passes 80. A path shorter than 50 strikes at the first
    // check.
    if (PathLength() - pathProgress < tuning.strikeRemain) m_state.Request(ZS04A_SUB_EXIT(AttackAttack));
}

void CZS04AAI::AttackAttack_Init() {
    ChangeMotion2({kBank, kMotionStrike, 1, 0.0f, 1.0f, 1, 1});
    subStateCode = 7;
    strikeActive = 1;
    attacking = 1;
    // AttackStart used this flag for the hop and leaves it at 1; without the reset the strike
    // would do no damage.
    onceFlag = 0;
}

// Slowing after frame 30, the player hurt once at frame 75; over near the motion's end.
void CZS04AAI::AttackAttack_Exec() {
    // From 1.2, a loss of 0.03 a frame reaches the floor of 0.3 after about 30 frames; the floor
    // keeps the body moving through the strike.
    if (GetFrameNo() > tuning.strikeSlowFrame) {
        runSpeed -= tuning.speedChange * FrameRateMgr_GetDiffByVcntf();
        if (runSpeed < tuning.strikeSpeedLeast) runSpeed = tuning.strikeSpeedLeast;
    }
    TurnToPlayer(tuning.turnStep, 0);
    // Frames can advance by more than one, so the test is for reaching frame 75, not for hitting
    // it exactly, and the flag keeps the damage to a single call.
    if (!onceFlag && GetFrameNo() >= tuning.strikeFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kReach, kStrikeKind, this);
        onceFlag = 1;
    }
    if (m_endWithinBlend) m_state.End();
}

// Runs as the strike's own exit, so the cool-down starts with the end of the strike and not with
// that of the retreat.
void CZS04AAI::AttackAttack_Exit() {
    attackTimer = kCoolDown;
    attacking = 0;
    strikeActive = 0;
}

// ---- the retreat ----------------------------------------------------------------------------

// Back to the territory along a route that sways: two draws a point, x first.
void CZS04AAI::ZS04A_ATTACK_SEPARATE_Init() {
    const KfVectorQXGL p = basePos;
    KfVectorQXGL d = territory - p;
    // Clearing w leaves only the offset for the length and the rotation taken from it.
    d.w = 0.0f;
    KfRotationWIN r = {0, 0, 0, 0};
    QbVectorToRotation(&r, &d);
    KfMatrixQXGL route;
    // The route spans the whole way back, without the shortening an attack run has.
    RouteMatrix(&route, p, r, tuning.routeX, tuning.routeY, tuning.routeZ * KfGetVectorScalar(&d));
    const float w = tuning.swayAmplitude;
    // The jitter is centred by b: with a at 0.5, b is -0.1 and c is 0.2, so it adds between -0.1
    // and 0.1. Both x and y use it, while their sways have separate amplitudes.
    const float a = Kov4RandomF() * 2.0f * w - w, b = -0.2f * a, c = 0.4f * a, a2 = Kov4RandomF() * w;
    for (int i = 0; i < kRoutePoints; ++i) {
        const float sway = KfSin(i * kSwayStep);
        const float x = a * sway + b + Kov4RandomF() * c;
        const float y = a2 * sway + b + Kov4RandomF() * c;
        // Both sides are cast to float, as whole-number division would put nearly all the points
        // at z 0.
        movePath.points[i + 1].position = {x, y, float(i) / float(kRoutePoints - 1), 1.0f};
    }
    movePath.count = kRoutePoints;
    movePath.points[0] = movePath.points[1];
    movePath.points[kRoutePoints + 1] = movePath.points[kRoutePoints];
    // Comes after the neighbours are filled in, since they have to be carried into the world with
    // the rest.
    PlacePath(route);
    pathProgress = 0.0f;
    runSpeed = tuning.retreatSpeed;
    ChangeMotion2(Flight(kMotionRetreat));
    // Counted as a flight loop, so a hit now plays the flinch of the part struck and not one of
    // the approach's three.
    subStateCode = 2;
}

void CZS04AAI::ZS04A_ATTACK_SEPARATE_Exec() {
    // Both must hold: a body that arrives early keeps wishing for the last point, which PathPoint
    // returns past the end, until the motion nears its end.
    if (PathLength() - pathProgress < tuning.retreatRemain && m_endWithinBlend) {
        StateSetNext();
        return;
    }
    pathProgress += FrameRateMgr_GetDiffByVcntf() * runSpeed;
    MoveRequestNoTurn(PathPoint(pathProgress), runSpeed);
    TurnToPlayer(tuning.turnStep, 0);
}

// Leaves an empty path behind, so its points are not taken for a route still being flown.
void CZS04AAI::ZS04A_ATTACK_SEPARATE_Exit() { movePath.count = 0; }
