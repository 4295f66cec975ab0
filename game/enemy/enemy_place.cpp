// The enemy base's placement: the floor and visible positions and the requests that move them
// in the next Main, the root movement of the motion, node positions and matrices in world
// space, distances, the four turns with their speed rule, the screen and camera-front tests,
// the collision and draw matrices and the capsule.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/director/game_mgr.h"
#include "game/stage/article_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_system.h"

namespace {

// Returned when there is no camera position or no target, so a "nearer than" test against an
// ordinary range fails.
constexpr float kNoDistance = 100000000.0f;
// Angles are integers with 65536 to the full turn, so a quarter is 16384.
constexpr int kHalfTurn = 32768;
constexpr int kForwardTurnSpeed = 864;

int Heading(float x, float z) { return KfArcTan2(x, z); }
// The mask also folds negative angles into 0 to 65535: -16384 becomes 49152.
int Reduce(int a) { return a & 0xFFFF; }

// Asks every stage article of id `id` the query; 0 when none answered (or no manager).
int AskArticles(int id, int query, void* in, void* out) {
    if (!pArticleMgr) return 0;
    int asked = 0;
    // The loop runs on past a match, so several articles of one id get the same out pointer in
    // turn. The result records that one was asked, not that out was written.
    for (CArticleBase* a : pArticleMgr->m_pArticle)
        if (a && a->m_id == id) {
            a->GetParam(query, in, out);
            asked = 1;
        }
    return asked;
}

// The node matrix methods pass one matrix as both dst and a, so the product must not depend on dst
// being separate.
void Multiply(KfMatrixQXGL* dst, const KfMatrixQXGL* a, const KfMatrixQXGL* b) {
    qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(dst), reinterpret_cast<const QXS_MATRIX*>(a),
                     reinterpret_cast<const QXS_MATRIX*>(b));
}

}  // namespace

// ---- positions ------------------------------------------------------------------------------

void CEnemyBase::GetPos(KfVectorQXGL& out) { m_place->Pos(out); }

// A request without the keep-height flag never inherits it from an earlier one that Pre dropped.
void CEnemyBase::SetPos(KfVectorQXGL& pos, unsigned keepHeight) {
    // Only the request is written here; basePos stays as it is until the request is applied.
    // Without keepHeight the y is lowered to the floor: y 12 with rootHeight 10 requests 2.
    posRequest = 1;
    reqPos = pos;
    posRequestAbove = keepHeight ? 1 : 0;
    if (!keepHeight) reqPos.y -= rootHeight;
}

// Moves basePos at once but leaves a pending request standing, so GetBasePos still reports that
// request afterwards.
void CEnemyBase::SetPosQuick(KfVectorQXGL& pos) {
    basePos = pos;
    basePos.y -= rootHeight;
}

void CEnemyBase::GetBasePos(KfVectorQXGL& out) { out = posRequest ? reqPos : basePos; }

// Takes a floor position, so unlike SetPos it subtracts no rootHeight.
void CEnemyBase::SetBasePos(KfVectorQXGL& pos) {
    reqPos = pos;
    posRequest = 1;
    posRequestAbove = 0;
}

// x and z follow the centre node as it stands, while y comes from the motion's last frame, so the
// height doesn't bob as the motion plays.
void CEnemyBase::GetCenterPos(KfVectorQXGL& out) {
    if (smallBody) {
        GetPos(out);
        return;
    }
    GetNodePos(out, kEnemyNodeCenter);
    KfVectorQXGL end;
    GetEndNodePos(end, kEnemyNodeCenter);
    out.y = end.y;
}

void CEnemyBase::GetCenterPosForLynch(KfVectorQXGL& out) {
    if (smallBody)
        GetPos(out);
    else
        GetNodePosByFrameNo(out, kEnemyNodeCenter, 0.0f);
}

// ---- nodes ----------------------------------------------------------------------------------

void CEnemyBase::GetNodePos(KfVectorQXGL& out, int node) {
    // The motion gives the node relative to the enemy; it is turned by rot.y, raised by rootHeight
    // and then added to the floor position. rot.x and rot.z play no part here, though
    // GetNodeMatrix applies them.
    KfVectorQXGL v;
    CMotionUnion::GetNodePos(v, node);
    RotateNodeVector(v);
    out.Set(basePos.x + v.x, basePos.y + v.y, basePos.z + v.z);
}

// Pairs the previous node and prevPos with the current rot.y and rootHeight.
void CEnemyBase::GetPrevNodePos(KfVectorQXGL& out, int node) {
    KfVectorQXGL v;
    CMotionUnion::GetPrevNodePos(v, node);
    RotateNodeVector(v);
    out.Set(prevPos.x + v.x, prevPos.y + v.y, prevPos.z + v.z);
}

void CEnemyBase::GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frame) {
    KfVectorQXGL v;
    CMotionUnion::GetNodePosByFrameNo(v, node, frame);
    RotateNodeVector(v);
    out.Set(basePos.x + v.x, basePos.y + v.y, basePos.z + v.z);
}

// Without a motion there is no last frame: the node as it stands.
void CEnemyBase::GetEndNodePos(KfVectorQXGL& out, int node) {
    const QbMotion* motion = GetMotion();
    if (!motion) {
        GetNodePos(out, node);
        return;
    }
    GetNodePosByFrameNo(out, node, motion->GetMaxMotionFrame());
}

void CEnemyBase::GetNodeMatrix(KfMatrixQXGL& out, int node) {
    KfMatrixQXGL n;
    // The enemy's matrix goes on the left of the product. It is built on GetPos, whereas
    // GetNodePos starts from basePos and adds rootHeight itself.
    CalcMatrix(out);
    CMotionUnion::GetNodeMatrix(n, node);
    Multiply(&out, &out, &n);
}

void CEnemyBase::GetPrevNodeMatrix(KfMatrixQXGL& out, int node) {
    KfMatrixQXGL n;
    CalcMatrix(out);
    CMotionUnion::GetPrevNodeMatrix(n, node);
    Multiply(&out, &out, &n);
}

// ---- vectors --------------------------------------------------------------------------------

void CEnemyBase::RotateVector(KfVectorQXGL* v) {
    // Turns a movement, not a point: no rootHeight is added, and y is dropped unless the enemy has
    // free height. At rot.y 16384 the vector (0, 0, 1) becomes (1, 0, 0).
    const float c = KfCos(rot.y), s = KfSin(rot.y);
    const float x = c * v->x + s * v->z;
    const float z = c * v->z - s * v->x;
    v->x = x;
    v->z = z;
    if (!FreeHeight()) v->y = 0.0f;
}

void CEnemyBase::RotateNodeVector(KfVectorQXGL& v) {
    const float c = KfCos(rot.y), s = KfSin(rot.y);
    const float x = c * v.x + s * v.z;
    const float z = c * v.z - s * v.x;
    v.x = x;
    v.z = z;
    v.y += rootHeight;
}

// ---- distances and players ------------------------------------------------------------------

float CEnemyBase::GetDistance() {
    KfVectorQXGL cam, pos;
    if (!CamCtrlMgr_GetCamPosition(&cam)) return kNoDistance;
    GetPos(pos);
    KfVectorQXGL v = pos - cam;
    // A height difference smaller than rootHeight counts as none; a larger one counts in full.
    // With rootHeight 10, a difference of 8 is ignored and 12 stays 12.
    if (KfAbs(v.y) < KfAbs(rootHeight)) v.y = 0.0f;
    return KfGetVectorScalar(&v);
}

float CEnemyBase::GetDistanceToTarget(KfVectorQXGL* target) {
    if (!target) return kNoDistance;
    KfVectorQXGL pos;
    GetPos(pos);
    KfVectorQXGL v = pos - *target;
    v.y = 0.0f;
    return KfGetVectorScalar(&v);
}

// Any value but 2 from GetNowPlayer is returned as it is. For 2 both players are measured, height
// included, and a tie goes to player 0.
int CEnemyBase::GetNearestPlayer() {
    if (!pPlayerMgr) return -1;
    const int now = pPlayerMgr->GetNowPlayer(0);
    if (now != 2) return now;
    KfVectorQXGL pos, p0, p1;
    GetPos(pos);
    pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
    pPlayerMgr->GetPlayerPosition(&p1, 1, 1.0f, 0);
    KfVectorQXGL d0 = p0 - pos, d1 = p1 - pos;
    return KfGetVectorScalar(&d1) < KfGetVectorScalar(&d0) ? 1 : 0;
}

// ---- turning --------------------------------------------------------------------------------

int CEnemyBase::ConvertPlusRot(int speed) {
    // Turning slows with the enemy's movement but never below three tenths. For speed 864, a
    // moveLength of 0.2 gives 432 and standing still gives 259.
    float k = moveLength / 0.4f;
    if (k < 0.3f) k = 0.3f;
    if (k > 1.0f) k = 1.0f;
    return int(float(speed) * k);
}

namespace {
// One call's turn toward `target` by at most `step`, the shorter way; 1 once on the target. A
// difference of exactly half a turn goes the positive way.
int TurnStep(KfRotationWIN& rot, int target, int step) {
    target = Reduce(target);
    // d is the positive-way difference, so the wrap needs no special case: from 65000 to 500 it is
    // 1036. Values just under 65536 mean the target lies slightly the other way. A step of half a
    // turn or more reaches any target in one call.
    const int d = Reduce(target - rot.y);
    if (d <= step || d >= 65536 - step) {
        rot.y = target;
        return 1;
    }
    if (d > kHalfTurn) {
        rot.y -= step;
        if (rot.y < 0) rot.y += 65536;
    } else {
        rot.y += step;
        if (rot.y >= 65536) rot.y -= 65536;
    }
    return 0;
}
}  // namespace

// Faces the camera position. A speed of half a turn or more skips the movement scaling and lands
// at once. The 0 returned while turning is locked or not yet due is the same as for a turn still
// under way.
int CEnemyBase::TurnToPlayer(int speed, int) {
    if (lifeTime < turnStartTime || turnLock) return 0;
    KfVectorQXGL cam, pos;
    if (!CamCtrlMgr_GetCamPosition(&cam)) return 0;
    GetPos(pos);
    const int target = Heading(pos.x - cam.x, pos.z - cam.z) + kHalfTurn;
    return TurnStep(rot, target, speed < kHalfTurn ? ConvertPlusRot(speed) : kHalfTurn);
}

// Faces against the camera's line of view, so the enemy's own position has no effect on the
// heading.
int CEnemyBase::TurnToInvertCamera(int speed, int offset) {
    if (lifeTime < turnStartTime || turnLock) return 0;
    KfVectorQXGL cam, target;
    if (!CamCtrlMgr_GetCamPosition(&cam) || !CamCtrlMgr_GetCamTarget(&target)) return 0;
    const int heading = Heading(target.x - cam.x, target.z - cam.z) + offset - kHalfTurn;
    return TurnStep(rot, heading, ConvertPlusRot(speed));
}

// The difference runs from target to enemy, and the added half turn reverses it to face the
// target; offset then shifts the aim.
int CEnemyBase::TurnToTarget(const KfVectorQXGL* target, int speed, int offset) {
    if (lifeTime < turnStartTime || turnLock || !target) return 0;
    KfVectorQXGL pos;
    GetPos(pos);
    const int heading = Heading(pos.x - target->x, pos.z - target->z) + offset + kHalfTurn;
    return TurnStep(rot, heading, ConvertPlusRot(speed));
}

// Without the stage's reference heading (no kind-276 article) or the player manager a
// single-player enemy does not turn.
int CEnemyBase::TurnToPlayerForward(int, int, float lead) {
    if (lifeTime < turnStartTime || turnLock) return 0;
    if (!pPlayerMgr) return 0;
    KfVectorQXGL p, c;
    if (!CamCtrlMgr_GetCamPosition(&p)) return 0;
    pPlayerMgr->GetPlayerPosition(&p, 2, 1.0f, 0);
    if (playerNo == 2) {
        // Aims at a point ahead of p towards the camera target, by lead times the enemy's
        // distance. At distance 100 and lead 0.5 that point is 50 ahead.
        if (!CamCtrlMgr_GetCamTarget(&c)) return 0;
        KfVectorQXGL e = p - basePos;
        const float len = KfGetVectorScalar(&e);
        KfVectorQXGL f = c - p;
        KfNormalizeVector(&f, &f);
        f.Mul(len * lead);
        KfVectorQXGL r = p + f - basePos;
        KfNormalizeVector(&r, &r);
        return TurnStep(rot, Heading(r.x, r.z), ConvertPlusRot(kForwardTurnSpeed));
    }
    KfVectorQXGL q;
    GetPos(q);
    int a = 0;
    if (!AskArticles(kEnemyHeadingArticleId, kEnemyHeadingQuery, &q, &a)) return 0;
    // Player 0 and the other player get opposite quarter turns from the stage heading, so their
    // enemies swing to opposite sides.
    a += playerNo == 0 ? 16384 : -16384;
    KfVectorQXGL d = p - q;
    const float len = KfGetVectorScalar(&d);
    KfMatrixQXGL turn, unit;
    KfUnitMatrix(&unit);
    KfRotateMatrixY(&turn, &unit, a);
    KfVectorQXGL s;
    KfCalcPoint(&s, &turn, &d);
    KfNormalizeVector(&d, &d);
    KfNormalizeVector(&s, &s);
    // The distance is held within 50 to 150, so t runs from 0.3 to 1.3. It reaches 1 at distance
    // 120 and passes it beyond, so the blend is not confined to its two ends.
    float held = len < 50.0f ? 50.0f : len > 150.0f ? 150.0f : len;
    const float t = (held - 20.0f) / 100.0f;
    KfVectorQXGL mix;
    KfInterpolateVector(&mix, &s, &d, t);
    // Only the bearing of g matters, since TurnToTarget ignores its distance from the enemy.
    KfVectorQXGL g = q + mix;
    return TurnToTarget(&g, kForwardTurnSpeed, 0);
}

// ---- motion and screen ----------------------------------------------------------------------

int CEnemyBase::ChangeMotion(int motionNo, unsigned blend, float startRatio, float speed, int bank, unsigned noRemap) {
    const int result = CMotionUnion::ChangeMotion(motionNo, blend, startRatio, speed, bank, noRemap);
    if (!result) return 0;
    // Cleared only after a successful change; a failed one keeps the old height. It stays 0 for
    // free height, no motion, or a matrix shot without a second node.
    rootHeight = 0.0f;
    if (!FreeHeight() && GetMotion() && m_prevMatShot && m_prevMatShot->nodeCount > 1)
        rootHeight = m_prevMatShot->Matrices()[1][13];
    return result;
}

// With no motion difference, basePos and approachMove are left untouched. Otherwise approachMove
// keeps the turned step, and its y reaches basePos only with free height.
int CEnemyBase::Approach() {
    KfVectorQXGL move;
    move.Init();
    if (!GetMotionDiff(&move)) return 0;
    RotateVector(&move);
    approachMove = move;
    basePos.x += move.x;
    basePos.z += move.z;
    if (FreeHeight()) basePos.y += move.y;
    return 1;
}

// The caller's vector is turned in place even when the position isn't moved. y can be added
// without a test because RotateVector has already zeroed it where height isn't free.
void CEnemyBase::FirstApproach(KfVectorQXGL* move) {
    RotateVector(move);
    if (typeId == 28 || m_firstStartFrame >= 1.0f || approachOnFirst) {
        basePos.x += move->x;
        basePos.y += move->y;
        basePos.z += move->z;
    }
}

int CEnemyBase::IsInScreen(float radius) {
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    if (!camera) return 0;
    KfVectorQXGL pos;
    GetPos(pos);
    return camera->CheckInnerSphere(nullptr, &pos, radius, nullptr) ? 1 : 0;
}

int CEnemyBase::IsFrontCamera(int halfAngle, unsigned) {
    if (!CamMgr_GetCameraPtr(kCamGameCamera)) return 0;
    // The angle test applies only when playerNo is 2 and no attack lock holds; otherwise the enemy
    // counts as in front.
    if (EnemyMgr_IsAttackLock() || playerNo != 2) return 1;
    KfVectorQXGL q, cam, target;
    GetPos(q);
    if (!CamCtrlMgr_GetCamPosition(&cam)) return 0;
    if (!CamCtrlMgr_GetCamTarget(&target)) return 0;
    KfVectorQXGL v = target - cam, w = q - cam;
    v.y = w.y = 0.0f;
    KfNormalizeVector(&v, &v);
    KfNormalizeVector(&w, &w);
    const float aspect = QbSystemGetDisplayHeight() > 0.0f ? QbSystemGetDisplayWidth() / QbSystemGetDisplayHeight() : 1.0f;
    // halfAngle is meant for a 4:3 display and widens with the aspect: 8192 stays 8192 at 4:3 and
    // becomes 10922 at 16:9. A wider angle has a smaller cosine, so more enemies pass.
    const int a = Reduce(int(float(halfAngle) * aspect * 3.0f * 0.25f));
    return KfInnerProduct(&v, &w) > KfCos(a) ? 1 : 0;
}

// ---- matrices and capsule -------------------------------------------------------------------

int CEnemyBase::CalcCollisionMatrix() {
    // KfUnitMatrix must come first, as it overwrites the whole matrix. This matrix and the draw
    // matrix stand on basePos, while CalcMatrix uses GetPos.
    KfUnitMatrix(&colliMatrix);
    KfSetMatrixTranslation(&colliMatrix, &basePos);
    KfRotateMatrixXYZ(&colliMatrix, rot.x, rot.y, rot.z);
    return 1;
}

int CEnemyBase::CalcDrawMatrix() {
    KfUnitMatrix(&drawMatrix);
    KfSetMatrixTranslation(&drawMatrix, &basePos);
    KfRotateMatrixXYZ(&drawMatrix, rot.x, rot.y, rot.z);
    return 1;
}

void CEnemyBase::CalcMatrix(KfMatrixQXGL& out) {
    KfVectorQXGL pos;
    GetPos(pos);
    KfUnitMatrix(&out);
    KfSetMatrixTranslation(&out, &pos);
    KfRotateMatrixXYZ(&out, rot.x, rot.y, rot.z);
}

// The capsule's height is measured from basePos.y, so the lift has to supply rootHeight.
void CEnemyBase::SetCapsule() { SetCapsuleLifted({0.0f, rootHeight, 0.0f, 1.0f}); }

void CEnemyBase::SetCapsuleLifted(const KfVectorQXGL& lift) {
    const int n = m_matShot ? m_matShot->nodeCount : 0;
    KfVectorQXGL ref, u = {0.0f, kEnemyCapsuleHalf, 0.0f, 0.0f};
    // With enough nodes, the root-to-top vector replaces the fixed upright half length. It is laid
    // off both ways from the centre, so a top 8 above the root gives ends at +8 and -8.
    if (n > 31) {
        KfVectorQXGL top;
        GetNodePos(top, kEnemyNodeTop);
        GetNodePos(ref, kEnemyNodeRoot);
        u = top - ref;
    } else if (n > 1) {
        GetNodePos(ref, kEnemyNodeRoot);
    } else {
        GetPos(ref);
    }
    // Only x and z come from the reference point; y is taken from the floor, so the root node's
    // own height doesn't move the capsule.
    const KfVectorQXGL b = {ref.x + lift.x, basePos.y + lift.y, ref.z + lift.z, 1.0f};
    capsule.start.Set(b.x + u.x, b.y + u.y, b.z + u.z);
    capsule.end.Set(b.x - u.x, b.y - u.y, b.z - u.z);
    capsule.start.w = capsule.end.w = 1.0f;
}

// ---- the stage-3 shutter --------------------------------------------------------------------

void CEnemyBase::ShutterCheck() {
    // Stage 3 fills shutterSide from the article, and other stages set behindShutter by comparing
    // z. With no such article shutterSide keeps its value.
    if (shutterCheck) {
        if (GmMgr_GetStageNo() == 3)
            AskArticles(kEnemyShutterArticleId, kEnemyShutterSideQuery, &basePos, &shutterSide);
        else
            behindShutter = basePos.z > kEnemyShutterZ ? 1 : 0;
    }
    // Runs even when shutterCheck is off, so a behindShutter set earlier still counts.
    if (behindShutter && !EnemyMgr_IsBeforeShutterMoveOK() && mode == ENEMYMODE_DOMINO) Change_DominoMode();
}
