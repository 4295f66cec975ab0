// The human zombie base: regions, the waist twist and the lean by the model callback, floor and
// wall checks, the shadow between the feet, the screen test, the common states' motion
// requests and the mode handlers.
#include "game/enemy/zako_human.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kShadowBank = 60;
constexpr int kShadowIndex = 1;
// Lean change for one unit of frame step, so a full swing from 0 to 1 takes 100 units.
constexpr float kLeanRate = 0.01f;
constexpr int kCatchClassBits = 0x1C;
// Compared after masking with kCatchClassBits: bits 2 and 3 set with bit 4 clear. The other bits
// of the catch type play no part.
constexpr int kCatchClassNoLean = 0x0C;
// Angles here count 65536 to a full turn, so this is about -15.5 degrees at lean 1. Each of the
// three leaning joints gets the whole amount.
constexpr int kLeanAngle = -2816;
constexpr float kTwistIn = 5.0f;
constexpr float kTwistOut = 15.0f;
// Must stay kTwistIn + kTwistOut: only then has the cosine of the way out reached zero when the
// twist is switched off.
constexpr float kTwistEnd = 20.0f;
// A hit during the first 15 units of a twist leaves it running; a later one starts a new twist
// from the angles reached.
constexpr float kTwistRestart = 15.0f;
// An eighth of a turn (45 degrees), reached at a twist amount of 1 or -1.
constexpr float kTwistAngle = 8192.0f;
constexpr float kFloorTolerance = 0.4f;
constexpr float kFloorToleranceStage4 = 2.5f;
constexpr int kWallProbes = 6;
constexpr float kDominoLevel = 5.0f;
constexpr float kScreenInset = 0.3f;
constexpr int kGameCamera = 5;

// The zombie whose pose is being built: the callback's user word cannot hold a pointer, and the
// callbacks live only inside that zombie's own pose building.
CZakoHuman* s_callbackOwner = nullptr;

float Clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

CZakoHuman::CZakoHuman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoBase(parent, param, slot) {
    wallSphere.center = {0.0f, 0.0f, 0.0f, 1.0f};
    wallSphere.radius = 0.0f;
    wallTestOn = 1;
    floorTestOn = 1;
    typeFlag = 0;
    spareFlag = 0;
    leanFollower = 0.0f;
    lastHitNode = 0;
    // Drawn once for each zombie.
    hitVariant = int(Kov4RandomI() % 3);
    dyingReHit = 0;
    grabPhase = 0;
    pushDownPlace = -1;
    pushDownTarget = {0.0f, 0.0f, 0.0f, 1.0f};
    arrivalRadius = 0.0f;
    pushTimer = 0.0f;
    countdown = 0.0f;
    wallProbeCount = 0;
    twistHitNode = 0;
    hitVector = {0.0f, 0.0f, 0.0f, 1.0f};
    shooterPos = {0.0f, 0.0f, 0.0f, 1.0f};
    twistActive = 0;
    twistAmountX = twistAmountZ = 0.0f;
    twistTime = 0.0f;
    twistAngleX = twistAngleZ = 0;
    twistStartX = twistStartZ = 0;
    KfUnitMatrix(&waistMatrix);
    twistEnabled = 1;
    lean = 0.0f;
    enemyKind = 3;
    hajikiClass = 1;
    // This object's own duplicate, which the destructor destroys.
    shadowModel = DataMgr_DuplicateObject3D(kShadowBank, kShadowIndex);
}

CZakoHuman::~CZakoHuman() {
    // HumanCallback is static and finds its zombie through this pointer, so it must not outlive
    // the zombie.
    if (s_callbackOwner == this) s_callbackOwner = nullptr;
    if (shadowModel) shadowModel->Destroy();
    // The base destructor still runs after this one, so the member must not keep pointing at the
    // destroyed model.
    shadowModel = nullptr;
}

// ---- frame ----------------------------------------------------------------------------------

void CZakoHuman::TwistStep(float step) {
    // Two quarter waves. Up to 5 units a sine carries the angles from their start values to the
    // target; then a cosine brings them back to zero at 20. Both give the full target at 5, so
    // there is no jump. With twistAmountX at 1 and a start of 0, time 2.5 gives about -5793, time
    // 5 gives -8192 and time 12.5 about -5793 again.
    const float t = twistTime;
    int ax, az;
    if (t > kTwistIn) {
        const float c = KfCos(int((t - kTwistIn) / kTwistOut * 16384.0f));
        ax = int(-kTwistAngle * twistAmountX * c);
        az = int(kTwistAngle * twistAmountZ * c);
    } else {
        const float s = KfSin(int(t / kTwistIn * 16384.0f));
        ax = twistStartX + int((-kTwistAngle * twistAmountX - float(twistStartX)) * s);
        az = twistStartZ + int((kTwistAngle * twistAmountZ - float(twistStartZ)) * s);
    }
    twistAngleX = ax;
    twistAngleZ = az;
    KfUnitMatrix(&waistMatrix);
    KfRotateMatrixXYZ(&waistMatrix, ax, 0, az);
    twistTime += step;
    if (twistTime >= kTwistEnd) {
        // Clearing the flag is what stops the callback from using waistMatrix, which keeps its
        // last rotation. The start angles go back to zero so that the next fresh hit begins from
        // the upright pose.
        twistActive = 0;
        twistStartX = twistStartZ = 0;
        twistAngleX = twistAngleZ = 0;
    }
}

void CZakoHuman::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    // For this one catch class the lean is drawn back to 0 whatever the push-down rate says.
    const float target = (PlMgr_GetCatchType() & kCatchClassBits) == kCatchClassNoLean ? 0.0f : PlMgr_GetPushDownRate();
    if (leanFollower < target)
        leanFollower += kLeanRate * step;
    else if (leanFollower > target)
        leanFollower -= kLeanRate * step;
    // A step down towards 0 can pass it, and SetUserCallBack and HumanCallback treat only a lean
    // above 0 as leaning.
    if (leanFollower < 0.0f) leanFollower = 0.0f;
    lean = leanFollower;
    countdown -= step;
    if (twistActive) TwistStep(step);
    CZakoBase::Main();
}

void CZakoHuman::MainOut() {
    if (g_CPauseMgr.IsPause()) return;
    // ColiCheckWall still reads the previous frame's wallHit while it runs, since the member is
    // assigned only on return. It also moves basePos, so the floor check comes second and works
    // from the pushed position.
    wallHit = ColiCheckWall();
    floorHit = ColiCheckFloor();
    CEnemyBase::MainOut();
}

// ---- hits -----------------------------------------------------------------------------------

void CZakoHuman::CountPartDamage(int node) {
    // A node inside the table whose entry is negative counts for no part and does not spread
    // either; only nodes outside the table reach the random draw.
    if (!partsRow || !partsRow->damageParts || !partDamage) return;
    if (node >= 0 && node < partsRow->damagePartsCount) {
        const int part = partsRow->damageParts[node];
        if (part >= 0) ++partDamage[part];
        return;
    }
    // A hit outside the table (a blast) spreads over the body: a third of the parts, by draw.
    for (int p = 0; p < partCount; ++p)
        if (Kov4RandomI() % 3 == 0) ++partDamage[p];
}

void CZakoHuman::KnockedByNeighbour(const HitMsgParam* hit) {
    CEnemyBase* other = dynamic_cast<CEnemyBase*>(hit->other);
    // The fall passes on only from a neighbour that is itself in a domino to a zombie that is not,
    // whose cool time has run out and which allows it.
    if (!other || !other->dominoFlag || dominoFlag || dominoCoolTime > 0.0f || !dominoEnable) return;
    KfVectorQXGL theirs, mine;
    other->GetPos(theirs);
    GetPos(mine);
    KfVectorQXGL d = theirs - mine;
    // A height difference under 5 is ignored, so zombies on slightly different levels still touch.
    // From 5 upwards it counts in the distance.
    if (KfAbs(d.y) < kDominoLevel) d.y = 0.0f;
    if (!(KfGetVectorScalar(&d) < capsule.radius + other->capsule.radius)) return;
    SetMode(ENEMYMODE_DOMINO);
    KfVectorQXGL cam;
    if (lifeTime >= turnStartTime && !turnLock && CamCtrlMgr_GetCamPosition(&cam)) {
        const KfVectorQXGL v = mine - cam;
        // The heading from the zombie towards the camera, wrapped to 0..65535. It is left alone
        // before turnStartTime, under turnLock or without a camera position.
        rot.y = KfArcTan2(-v.x, -v.z) & 0xFFFF;
    }
}

void CZakoHuman::ColliHitMsg(HitMsgParam* hit) {
    // Recorded even while damage is off or the zombie is still appearing, because it stands before
    // that test.
    if (hit->kind == 0) lastHitNode = hit->part;
    if (damageEnable && lifeTime >= appearTime) {
        if (hit->kind == 0) {
            if (!twistActive || twistTime >= kTwistRestart) {
                // The order matters: MoveWaistInit saves the angles of a twist still running, then
                // the hit vector and shooter position are filled in, and MoveWaistCalc reads both
                // and restarts the clock.
                MoveWaistInit();
                twistHitNode = hit->part;
                hitVector = {hit->dir[0], hit->dir[1], hit->dir[2], 1.0f};
                if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&shooterPos, 2, 1.0f, 0);
                MoveWaistCalc();
            }
            // Counted for each such hit, also when a running twist keeps the waist from starting
            // over.
            CountPartDamage(hit->part);
        } else if (hit->kind == 1) {
            KnockedByNeighbour(hit);
        }
    }
    CZakoBase::ColliHitMsg(hit);
}

void CZakoHuman::MoveWaistInit() {
    // With no twist running the start angles are already zero, as TwistStep clears them when it
    // ends.
    if (twistEnabled && twistActive) {
        twistStartX = twistAngleX;
        twistStartZ = twistAngleZ;
    }
}

void CZakoHuman::MoveWaistCalc() {
    if (!twistEnabled) return;
    const int region = GetNodeName(lastHitNode);
    // Only regions 0 to 4 twist the waist; regions 5 and 6, a blast and unnamed nodes leave it as
    // it is.
    if (region < 0 || region > 4) return;
    KfVectorQXGL waist = {0.0f, 0.0f, 0.0f, 1.0f};
    const int node = DisplayNode(kHumanNodeWaist);
    if (m_matShot && node >= 0 && node < m_matShot->nodeCount) {
        const KfMatrixQXGL& m = m_matShot->Matrices()[node];
        // Elements 12 to 14 are the translation. Without a usable matrix the waist stays at the
        // origin, and the base position alone stands for the body.
        waist.Set(m[12], m[13], m[14]);
    }
    KfVectorQXGL base;
    GetBasePos(base);
    KfVectorQXGL d = {waist.x + base.x - shooterPos.x, waist.y + base.y - shooterPos.y, waist.z + base.z - shooterPos.z, 1.0f};
    // A zero vector is left as it is, which makes both amounts 0 instead of dividing by zero.
    if (KfGetVectorScalar(&d) > 0.0f) KfNormalizeVector(&d, &d);
    const KfVectorQXGL& h = hitVector;
    // The y and x components of the cross product of the line from shooter to waist with the hit
    // vector, so a hit straight along that line gives 0. With d = (0, 0, 1) and h = (0.05, 0, 1)
    // the first is 10 * 0.05 = 0.5, which TwistStep turns into a peak of -4096, or 22.5 degrees.
    twistAmountX = Clamp1(10.0f * (d.z * h.x - d.x * h.z));
    twistAmountZ = Clamp1(1.3f * (d.y * h.z - d.z * h.y));
    twistActive = 1;
    twistTime = 0.0f;
}

void CZakoHuman::SetUserCallBack() {
    QbObject3D* disp = m_dispModel;
    // A zombie that neither twists nor leans registers no callback.
    if (!disp || (!twistActive && !(lean > 0.0f))) return;
    s_callbackOwner = this;
    QbCallbackSetModelFunction(&CZakoHuman::HumanCallback);
    if (twistActive) disp->AddCallback(DisplayNode(kHumanNodeWaist), 0);
    if (lean > 0.0f)
        for (int n : {kHumanNodeWaist, kHumanNodeChest, kHumanNodeNeck}) disp->AddCallback(DisplayNode(n), 0);
}

void CZakoHuman::HumanCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    CZakoHuman* z = s_callbackOwner;
    if (!z || !matrix) return;
    if (z->twistActive && node == z->DisplayNode(kHumanNodeWaist)) {
        // The product is written over its own input, so the multiplication reads from a copy.
        const KfMatrixQXGL m = *matrix;
        qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(matrix), reinterpret_cast<const QXS_MATRIX*>(&m),
                         reinterpret_cast<const QXS_MATRIX*>(&z->waistMatrix));
    }
    if (z->lean > 0.0f &&
        (node == z->DisplayNode(kHumanNodeWaist) || node == z->DisplayNode(kHumanNodeChest) ||
         node == z->DisplayNode(kHumanNodeNeck)))
        KfRotateMatrixZ(matrix, int(z->lean * float(kLeanAngle)));
}

// ---- regions --------------------------------------------------------------------------------

int CZakoHuman::GetNodeName(int node) {
    // A blast has no node. (Searching the table for -1 would find a node the model lacks.)
    if (node < 0) return kZakoRegionBlast;
    // Turns a display node back into its skeleton node by searching nodeIndex. If several entries
    // match, the last one wins; with no match the value stays -2 and falls to region 8.
    int skeleton = -2;
    for (int i = 0; i < kZakoSkeletonNodes; ++i)
        if (nodeIndex[i] == node) skeleton = i;
    switch (skeleton) {
    case 31: return 0;
    case 24: case 25: return 1;
    case 35: case 36: return 2;
    case 20: case 29: return 3;
    case 3: case 18: case 19: return 4;
    case 5: case 6: return 5;
    case 12: case 13: return 6;
    default: return 8;
    }
}

int CZakoHuman::GetBloodLevel(int node) {
    // Once a hit has killed the zombie, the struck region picks the level: 11 for region 0, 9 for
    // anything else.
    if (killedByHit) return GetNodeName(node) == 0 ? 11 : 9;
    return bloodLevel;
}

int CZakoHuman::GetFinishDmgType(int region) {
    if (region == 0) return 2;
    if (region == kZakoRegionBlast) return 0;
    return 1;
}

// Attack codes of SetNextMode: 4 attack; 5 (any code past 4) waits for the turn to attack.
int CZakoHuman::GetMyNextAttack() { return pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0) ? 4 : 5; }

void CZakoHuman::SetNextMode() {
    // Indexed by attack code. This class's GetMyNextAttack gives only 4 or 5; codes 0 to 3 are
    // there for overrides.
    static const ENEMYMODEDEF kModeOfAttack[5] = {ENEMYMODE_THROW, ENEMYMODE_PUSHDOWN, ENEMYMODE_PUSHDOWN_WALK,
                                                  ENEMYMODE_CATCH, ENEMYMODE_ATTACK};
    const int code = GetMyNextAttack();
    const ENEMYMODEDEF next = code >= 0 && code < 5 ? kModeOfAttack[code] : ENEMYMODE_ATTACK_WAIT;
    // Asking for the mode already running is skipped, so it is not set anew.
    if (next != mode) SetMode(next);
}

int CZakoHuman::IsInScreen(float radius) {
    QbCamera* camera = CamMgr_GetCameraPtr(kGameCamera);
    if (!camera) return 0;
    KfVectorQXGL a, b;
    GetNodePos(a, kHumanNodeLegL);
    GetNodePos(b, kHumanNodeLegR);
    // Points 30 percent in from either leg node: with legs at x = 0 and x = 1 the tests are at 0.3
    // and 0.7. Both spheres must pass for the zombie to count as on screen.
    const KfVectorQXGL p = {a.x + kScreenInset * (b.x - a.x), a.y + kScreenInset * (b.y - a.y), a.z + kScreenInset * (b.z - a.z), 1.0f};
    const KfVectorQXGL q = {b.x + kScreenInset * (a.x - b.x), b.y + kScreenInset * (a.y - b.y), b.z + kScreenInset * (a.z - b.z), 1.0f};
    return camera->CheckInnerSphere(nullptr, &p, radius, nullptr) && camera->CheckInnerSphere(nullptr, &q, radius, nullptr) ? 1 : 0;
}

void CZakoHuman::ResetAllFlags() {
    CZakoBase::ResetAllFlags();
    spareFlag = 0;
    floorTestOn = 1;
    wallTestOn = 1;
}

// ---- floor, walls, shadow -------------------------------------------------------------------

int CZakoHuman::ColiCheckFloor() {
    const float tolerance = ZakoWorld().stageNo() == 4 && ZakoWorld().sceneNo() == 0 ? kFloorToleranceStage4 : kFloorTolerance;
    if (!floorTestOn || riding) return 0;
    const float floor = GetFloorHeight(0);
    // Outside the band the zombie is not moved. With basePos.y at 10 and a tolerance of 0.4, a
    // floor at 10.3 lifts it and returns 1, one at 9.8 lowers it and returns 0, and one at 10.5
    // changes nothing. A result of 0 therefore does not mean that there is no floor.
    if (!(floor > basePos.y - tolerance && floor < basePos.y + tolerance)) return 0;
    const int up = floor > basePos.y ? 1 : 0;
    KfVectorQXGL p = basePos;
    p.y = floor;
    SetBasePosQuick(p);
    return up;
}

// Spheres on the nodes moving from their last positions, in order until one touches the
// background (the living skip the materials the dead fall through).
int CZakoHuman::ProbeWalls(const int* nodes, const float* radii, int count) {
    const eColOrder order = hp > 0.0f ? eColOrder_2 : eColOrder_1;
    PrefetchPrevNodes(nodes, count);
    for (int i = 0; i < count; ++i) {
        KfVectorQXGL start, cross;
        GetNodePos(wallSphere.center, nodes[i]);
        GetPrevNodePos(start, nodes[i]);
        wallSphere.radius = radii[i];
        // Stops at the first contact, so wallSphere and the normal that TakeWallNormal fetches
        // next belong to the same probe.
        if (CBgColliMgr::CheckCollision(&wallSphere, &start, 1, &cross, order, 0)) return 1;
    }
    return 0;
}

int CZakoHuman::TakeWallNormal(KfVectorQXGL* normal, float* push) {
    KfVectorQXGL n = CBgCollisionUtil::GetNormCollision();
    n.w = 1.0f;
    if (KfGetVectorScalar(&n) > 0.0f) KfNormalizeVector(&n, &n);
    *normal = n;
    KfVectorQXGL moved = basePos - prevPos;
    // The push is the distance moved since prevPos, but at least 0.15 for each unit of step, so a
    // zombie standing still inside a wall is also moved out.
    const float least = 0.15f * FrameRateMgr_GetDiffByVcntf();
    *push = KfGetVectorScalar(&moved);
    if (*push < least) *push = least;
    // Only surfaces within about 14.5 degrees of upright count as walls and update wallNormal. The
    // normal and push are already filled in for the caller even when this returns 0.
    if (n.y <= -0.25f || n.y >= 0.25f) return 0;
    wallNormal = n;
    return 1;
}

int CZakoHuman::ColiCheckWall() {
    // Runs parallel to kRadii: entry i of each describes one probe, and the order decides which
    // contact is found first.
    static const int kNodes[kWallProbes] = {kHumanNodeHead, 3, 27, 38, kHumanNodeFootR, kHumanNodeFootL};
    static const float kRadii[kWallProbes] = {1.6f, 2.2f, 1.0f, 1.0f, 1.2f, 1.2f};
    // The base class answers 0 to IsBgColiEnable, so walls are tested only for classes that
    // override it.
    if (!IsBgColiEnable() || riding) return 0;
    const int hit = ProbeWalls(kNodes, kRadii, kWallProbes);
    wallProbeCount = (wallProbeCount + 1) % kWallProbes;
    if (!hit) return 0;
    KfVectorQXGL n;
    float push;
    const int result = TakeWallNormal(&n, &push);
    // Pushes a quarter further than the last move: after a move of 0.4 the push is 0.5.
    push *= 1.25f;
    // Floors and slopes (a normal pointing up) never shove the zombie.
    if (n.y < 0.5f) {
        basePos.x += n.x * push;
        basePos.z += n.z * push;
        // A nearly flat ceiling also presses the zombie down, but only if the previous frame's
        // check reported a wall.
        if (n.y < -0.9f && wallHit) basePos.y += n.y * push;
    }
    return result;
}

void CZakoHuman::CalcShadowMatrix() {
    // A rider's shadow is placed in the mount's space and carried by mountMatrix, with no floor
    // probe and no scaling by shadowSize.
    if (riding) {
        KfMatrixQXGL local;
        KfUnitMatrix(&local);
        KfTranslateMatrix(&local, &local, &mountPos);
        const KfVectorQXGL lift = {0.0f, 0.03f, 0.0f, 1.0f};
        KfTranslateMatrix(&local, &local, &lift);
        KfRotateMatrixXYZ(&local, rot.x, rot.y, rot.z);
        qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&shadowMatrix), reinterpret_cast<const QXS_MATRIX*>(&mountMatrix),
                         reinterpret_cast<const QXS_MATRIX*>(&local));
        return;
    }
    KfVectorQXGL f1, f2;
    GetNodePos(f1, kHumanNodeFootL);
    GetNodePos(f2, kHumanNodeFootR);
    const int heading = KfArcTan2(f2.x - f1.x, f2.z - f1.z);
    KfUnitMatrix(&shadowMatrix);
    // Midway between the feet and 0.03 above the floor, which keeps the shadow out of the floor's
    // own plane.
    const KfVectorQXGL at = {(f1.x + f2.x) * 0.5f, GetFloorHeight(0) + 0.03f, (f1.z + f2.z) * 0.5f, 1.0f};
    KfTranslateMatrix(&shadowMatrix, &shadowMatrix, &at);
    // Scales only the 3x3 part; the translation in elements 12 to 14 must keep its world position.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) shadowMatrix[unsigned(4 * c + r)] *= shadowSize;
    // The heading runs from the left foot to the right, so a quarter turn is added to set the
    // shadow square to that line.
    KfRotateMatrixY(&shadowMatrix, &shadowMatrix, heading + 16384);
}

// ---- motion requests ------------------------------------------------------------------------

const SZakoWaitInfo* CZakoHuman::GetWaitInfo() {
    // Static, so the returned pointer stays valid after the call; all zombies using this version
    // share it.
    static const SZakoWaitInfo info = {{kHumanMotionBank, 36, 1, 0.0f, 1.0f, 0, 0}, 0};
    return &info;
}
const SMotionParam* CZakoHuman::GetApproachInfo() {
    static const SMotionParam info = {kHumanMotionBank, 37, 1, 0.0f, 1.0f, 0, 0};
    return &info;
}
// Backing away plays the approach motion backwards.
const SMotionParam* CZakoHuman::GetBackInfo() {
    static const SMotionParam info = {kHumanMotionBank, 37, 1, 0.0f, -1.0f, 1, 0};
    return &info;
}
const SMotionParam* CZakoHuman::GetRunInfo() {
    static const SMotionParam info = {kHumanMotionBank, 19, 1, 0.0f, 1.0f, 0, 0};
    return &info;
}
const SZakoAttackInfo* CZakoHuman::GetAttackInfo() {
    static const SZakoAttackInfo info = {{kHumanMotionBank, 18, 1, 0.0f, 1.0f, 0, 0}, 77.0f, 3, 20.0f};
    return &info;
}

// ---- modes ----------------------------------------------------------------------------------

int CZakoHuman::Change_WaitMode() { return SetState(ZXALL_WAIT, STATELV_NORMAL); }
int CZakoHuman::Change_WalkMode() { return SetState(ZXALL_APPROACH, STATELV_NORMAL); }
int CZakoHuman::Change_RunMode() { return SetState(ZXALL_RUN, STATELV_NORMAL); }
int CZakoHuman::Change_BackMode() { return SetState(ZXALL_BACKCAMERA, STATELV_NORMAL); }
int CZakoHuman::Change_Attack_waitMode() { return SetState(ZXALL_ATTACK_WAIT, STATELV_NORMAL); }
int CZakoHuman::Change_AttackMode() { return SetState(ZXALL_ATTACK, STATELV_NORMAL); }
int CZakoHuman::Change_DamageMode() { return SetState(ZXALL_DAMAGE, STATELV_DAMAGE); }
int CZakoHuman::Change_ThrowMode() {
    const int r = SetState(ZXALL_THROW, STATELV_CATCH);
    // When SetState returns 0 the throw does not begin, so the manager is told to cancel it for
    // this zombie.
    if (!r) EnemyMgr_ThrowingCancel(this);
    return r;
}
int CZakoHuman::Change_LynchMode() { return SetState(ZXALL_LYNCH, STATELV_LYNCH); }
int CZakoHuman::Change_CatchMode() {
    const int r = SetState(ZXALL_TSUKAMI_JUMP, STATELV_CATCH);
    // As with the throw, a state change that returns 0 must not leave the catch held.
    if (!r) ReleaseCatch();
    return r;
}
int CZakoHuman::Change_Catch_failureMode() { return SetState(ZXALL_TSUKAMI_FAILURE, STATELV_NORMAL); }
int CZakoHuman::Change_DominoMode() { return SetState(ZXALL_DOMINO, STATELV_DAMAGE); }
int CZakoHuman::Change_DeadMode() { return SetState(ZXALL_DEAD, STATELV_DEAD); }
int CZakoHuman::Change_Dead_bombMode() { return SetState(ZXALL_DEAD_BOMB, STATELV_DEAD); }
int CZakoHuman::Change_Dead_wallMode() { return SetState(ZXALL_DEAD_WALL, STATELV_DEAD); }
int CZakoHuman::Change_EndMode() { return SetState(ZXALL_END, STATELV_DEAD); }
