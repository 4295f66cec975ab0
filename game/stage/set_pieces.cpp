// The crane, the escalator, the trains and the train door, the elevator.
#include "game/stage/set_pieces.h"

#include <new>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }

void Move(KfMatrixQXGL* m, float x, float y, float z) {
    const KfVectorQXGL v = {x, y, z, 1.0f};
    KfTranslateMatrix(m, m, &v);
}

// A negative index means "no such model" and gives null, as the elevator's table uses for a part
// it lacks. A copy belongs to the caller, who hands it to Release.
QbObject3D* CopyOf(int bank, int index) { return index >= 0 ? DataMgr_DuplicateObject3D(bank, index) : nullptr; }

// Clears the caller's pointer as well, so a second call finds null and does nothing.
void Release(QbObject3D** model) {
    if (*model) (*model)->Destroy();
    *model = nullptr;
}

// A model the article draws on its own: the renderer's two per-instance flags of a copy off.
void NotADuplicate(QbObject3D* model) {
    if (model) model->m_duplicate = model->m_duplicateSource = 0;
}

// The motion slots' frame step: advanced, wrapped or held, set on the objects.
void AdvanceSlots(CIArticle_Motion* m) {
    m->Advance(Step());
    m->Settle();
    m->Apply();
}

}  // namespace

KfMatrixQXGL ArticleNodeMatrix(CArticleBase* article, const KfMatrixQXGL& base, int node) {
    QbObject3D* model = article->GetObj(0);
    KfMatrixQXGL n, out;
    if (!model || !model->GetNodeMatrix(&n, node)) return base;
    KfMulMatrix4x3(&out, &n, &base);
    return out;
}

// ---- CCRANE01 -----------------------------------------------------------------------------------

namespace {

constexpr float kCraneGravity = 0.098f;
constexpr float kKick = 0.098f;
constexpr float kLowerSpeed = 0.1f;
constexpr float kSwayWidth = 1.5f;
constexpr int kCraneModelBank = 137;
constexpr int kCueLowering = 228619;
constexpr int kCraneRelease = 2;  // article effect set entry
constexpr float kFallLimit = 100.0f;

}  // namespace

// Point 0 is the suspension and point 1 the rope's lower end, 100 below. Points 2 to 7 start on
// the same spot as point 1. Point 8 is the centre of the load, 25 lower, and 9 to 12 are its
// corners.
const KfVectorQXGL CCRANE01::ControlPointInitialPos[kPoints] = {
    {0, 0, 0, 1},        {0, -100, 0, 1},       {0, -100, 0, 1},      {0, -100, 0, 1},        {0, -100, 0, 1},
    {0, -100, 0, 1},     {0, -100, 0, 1},       {0, -100, 0, 1},      {0, -125, 0, 1},        {12.5f, -125, 12.5f, 1},
    {12.5f, -125, -12.5f, 1}, {-12.5f, -125, -12.5f, 1}, {-12.5f, -125, 12.5f, 1},
};

// Pairs of point indices joined by springs: the rope (0, 1), four slings from points 3 to 6 to the
// corners, the load's spokes and rim, and the centre sling (7, 8). No spring ties point 1 to
// points 2 to 7; CtrlPointFix does that, which is what lets the load come loose.
const int CCRANE01::ControlPointBind[15][2] = {
    {0, 1},  {3, 9},   {4, 10},  {5, 11},  {6, 12}, {8, 9},  {8, 10}, {8, 11},
    {8, 12}, {9, 10},  {10, 11}, {11, 12}, {12, 9}, {7, 8},  {-1, -1},
};

CCRANE01::CCRANE01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CMountObj(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_point(), m_pSpring(nullptr),
      m_springNum(0), m_anchor(), m_anchor0(), m_capsule(), m_hits(0), m_attached(1), m_kick(0), m_sway(0),
      m_lowering(0), m_reach(0), m_end(0), m_sound(-1), m_link{1, 1, 1, 1, 1, 1}, m_hook(), m_rope(), m_platform(),
      m_pHookModel(CopyOf(kCraneModelBank, 1)), m_pRopeModel(CopyOf(kCraneModelBank, 2)), m_pTrunk(nullptr) {
    KfMatrixQXGL m = PoseMatrix();
    // The crane starts lifted by m_LiftUpHeight, and m_anchor0 remembers that raised position.
    // CalcCrane later lowers the anchor by the same height.
    Move(&m, 0, m_LiftUpHeight, 0);
    ControlPointsInit(m_point, ControlPointInitialPos, kPoints, m);
    m_springNum = ControlSpringsMake(&m_pSpring, m_point, ControlPointBind);
    m_anchor = m_anchor0 = m_point[0].pos;
    m_capsule.start = m_capsule.end = m_point[1].pos;
    // The small offset keeps the capsule's two ends from being the same point.
    m_capsule.end.y += 0.1f;
    m_capsule.radius = 3.0f;
    KfUnitMatrix(&m_hook);
    KfUnitMatrix(&m_rope);
    KfUnitMatrix(&m_platform);
}

CCRANE01::~CCRANE01() {
    Release(&m_pHookModel);
    Release(&m_pRopeModel);
    ControlSpringsFree(&m_pSpring);
    ReleaseSound();
    ArticleTrunkDelete(&m_pTrunk);
}

// A handle of -1 means that no sound is held. Reaching the bottom, losing the load and destruction
// all end up here, so the check makes repeated calls do nothing.
void CCRANE01::ReleaseSound() {
    if (m_sound < 0) return;
    SoundMgr_SeStop(m_sound);
    SoundMgr_SeFreePlyHandle(m_sound);
    m_sound = -1;
}

// Message 10 enters state 8, the state in which Main simulates the crane. Message 1 requests the
// lowering, which makes no progress until state 8 is set. A repeated message 1 does not take a
// second sound handle while one is held.
void CCRANE01::Message(int type, int) {
    if (type == 10) {
        m_state = 8;
    } else if (type == 1) {
        m_lowering = 1;
        if (m_sound < 0) {
            m_sound = SoundMgr_SeGetPlyHandle();
            SoundMgr_SeStart(m_sound, kCueLowering, 1.0f);
        }
    }
}

void CCRANE01::ColliHitMsg(HitMsgParam* hit) {
    if (!hit || hit->kind != kHitMsgDamage || hit->part == -1 || m_state != 8) return;
    // The kick is a flag and the hits are a count: three hits between two updates give one push
    // but count as three towards the release.
    m_kick = 1;
    ++m_hits;
    ArticleCountHit(hit->player);
}

// Pins the rope's top to the anchor and glues the linked points together. Point 2 must be copied
// from point 1 first, because points 3 to 7 are then copied from point 2. The copying runs one
// way, so what a sling's spring does to its upper end is overwritten while the link holds.
void CCRANE01::CtrlPointFix() {
    m_point[0].pos = m_point[0].prev = m_anchor;
    m_point[0].vel = m_point[0].spare = {0, 0, 0, 1};
    if (m_link[0]) m_point[2] = m_point[1];
    for (int i = 1; i < 6; ++i)
        if (m_link[i]) m_point[2 + i] = m_point[2];
}

// CalcCrane calls this on every update after the fourth hit. m_attached limits the stream to the
// first call, and clearing the links leaves points 2 to 7 to move on their own.
void CCRANE01::Deatach() {
    if (m_attached && pSoundMgr) pSoundMgr->StreamStart(2, 15);
    m_attached = 0;
    if (!m_pTrunk) ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), kCraneRelease);
    for (int& l : m_link) l = 0;
    ReleaseSound();
}

// One simulation update: move the anchor, integrate the points, enforce the springs, then derive
// the matrices used for drawing, riders and collision. The lowering scales with the frame step,
// while gravity, the kick and the sway advance per call.
void CCRANE01::CalcCrane() {
    if (Paused()) return;
    const float step = Step();
    if (m_lowering && !m_reach) {
        // At a step of 1 the 30 units take about 300 updates. The clamp below stops any overshoot,
        // and m_reach both ends the lowering and answers IsReach.
        m_anchor.y -= kLowerSpeed * step;
        if (m_anchor.y < m_anchor0.y - m_LiftUpHeight) {
            m_anchor.y = m_anchor0.y - m_LiftUpHeight;
            m_reach = 1;
            ReleaseSound();
        }
    }
    // Computed from m_anchor0 each time, not added to the previous x, so the swing stays within
    // 1.5 to either side and does not drift.
    m_anchor.x = m_anchor0.x - KfSin(m_sway * 256) * kSwayWidth;
    if (m_kick) m_point[1].vel.z += kKick, m_point[2].vel.z += kKick;
    for (ControlPointType& p : m_point) {
        p.vel.y -= kCraneGravity;
        p.pos.Add(&p.vel);
    }
    // Correcting one spring disturbs its neighbours, so the whole set is repeated ten times. The
    // pins and links are restored after each spring, so the next one starts from a fixed anchor
    // and joined points.
    for (int pass = 0; pass < 10; ++pass) {
        CtrlPointFix();
        for (int i = 0; i < m_springNum; ++i) {
            ControlSpringFix(m_point, m_pSpring[i]);
            CtrlPointFix();
        }
    }
    ControlPointsSettle(m_point, kPoints);
    const ControlPointType* p = m_point;
    ControlAxesMatrix(&m_hook, p[10].pos - p[8].pos, p[2].pos - p[8].pos, p[9].pos - p[8].pos, p[2].pos);
    // Points 9 and 10 lie on the load's diagonals as seen from point 8, at 12.5 along x and 12.5
    // either way along z. The axes built from them are therefore turned about y to line up with
    // its sides.
    KfRotateMatrixY(&m_hook, &m_hook, 0x2000);
    m_platform = m_hook;
    // The drop of 25 is the initial distance between point 2 at -100 and point 8 at -125, so
    // riders and floor sit at the load, not at the hook.
    Move(&m_platform, 0, -25, 0);
    ArticleTrunkExec(&m_pTrunk, &m_hook, false);
    KfVectorQXGL a = p[8].pos - p[2].pos, b = p[0].pos - p[1].pos, c;
    KfOuterProduct(&c, &a, &b);
    KfOuterProduct(&a, &b, &c);
    a.Mul(-1.0f);
    ControlAxesMatrix(&m_rope, c, b, a, p[1].pos);
    // The matrix was placed at the rope's lower end; 100, the rope's initial length, shifts it
    // along to the upper end.
    Move(&m_rope, 0, 100, 0);
    m_capsule.start = m_capsule.end = p[1].pos;
    m_capsule.end.y += 0.1f;
    m_capsule.radius = 3.0f;
    // More than 3 means that the fourth counted hit releases the load.
    if (m_hits > 3) Deatach();
    m_kick = 0;
    ++m_sway;
    // The m_attached test matters: a fully lowered load hangs about 30 + 125 = 155 below
    // m_anchor0, already past the limit of 100 + 30 = 130. Without the test the crane would report
    // its end while still carrying riders.
    if (!m_attached && p[8].pos.y < m_anchor0.y - kFallLimit - m_LiftUpHeight) m_end = 1;
}

// The platform is offered as a floor once the lowering has been requested, placed by the matrix of
// the latest CalcCrane.
void CCRANE01::Pre() {
    if (!m_lowering) return;
    static ZvVectorXYZ kFloor[4] = {{-22, 0, 12}, {22, 0, 12}, {-22, 0, -12}, {22, 0, -12}};
    CBgColliMgr::QuadCollisionAdd(&m_platform, kFloor, 7, nullptr);
}

void CCRANE01::Main() {
    if (m_state == 8) CalcCrane();
}

void CCRANE01::Draw() {
    // Outside state 8 CalcCrane does not run, so the hook and rope matrices are not kept up and
    // those two models are left out.
    if (m_state == 8) {
        DrawCoreAt(m_pHookModel, m_hook, kLightSceneBackground, kEnvGameScene);
        DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
        DrawCoreAt(m_pRopeModel, m_rope, kLightSceneBackground, kEnvGameScene);
    } else {
        DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
    }
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}

void CCRANE01::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CCRANE01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
    m_Disable = 1;
}

// ---- CESCALATOR01 -------------------------------------------------------------------------------

namespace {

constexpr int kEscalatorBank = 147;

// The remainder of a negative number is negative in C++, hence the second step: for -3 and 47 it
// gives -3, then 44, then 44.
int Wrap(int n, int count) { return ((n % count) + count) % count; }

}  // namespace

CESCALATOR01::CESCALATOR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CMountObj(parent, p, slot), m_variation(p->variation), m_step(0) {
    m_motion.Init(this, 1);
}

void CESCALATOR01::Message(int type, int) {
    if (type != 10) return;
    const int entry = m_variation == 4 ? 7 : m_variation == 5 ? 10 : m_variation == 6 ? 8 : 9;
    m_motion.SetEntry(0, kEscalatorBank, entry, 1);
    m_motion.Apply();
}

void CESCALATOR01::Main() {
    if (Paused()) return;
    m_motion.Advance(Step());
    // The end has to be asked for before Settle wraps the frame. Each finished loop puts the
    // model's steps back in their first pose, and counting it in m_step moves the riders on by one
    // node, so they do not jump back.
    if (m_motion.Ended(0)) ++m_step;
    m_motion.Settle();
    m_motion.Apply();
}

// Turns a position along the belt into the number of the step now there, the inverse of the
// mapping in GetMountMatrix. Rising with m_step 50, s is 3 and position 2 is step 46;
// GetMountMatrix takes 46 + 3 = 49 back to position 2.
int CESCALATOR01::GetMountNo(int n) {
    const int s = m_step % kSteps;
    return Rising() ? Wrap(n - s, kSteps) : Wrap(n + s, kSteps);
}

KfMatrixQXGL CESCALATOR01::GetMountMatrix(int m) {
    const int s = m_step % kSteps;
    const int j = Rising() ? Wrap(m + s, kSteps) : Wrap(m - s, kSteps);
    // Positions count from 0 while the step nodes begin at 1.
    KfMatrixQXGL out = ArticleNodeMatrix(this, PlacementMatrix(), j + 1);
    Move(&out, -4, 2, 0);
    return out;
}

// A rising belt ends at position 46, the last one. The other direction ends at positions 0 and 1,
// which gives two places to get off.
int CESCALATOR01::IsReach(int m) {
    const int s = m_step % kSteps;
    return Rising() ? Wrap(m + s, kSteps) == kSteps - 1 : Wrap(m - s, kSteps) < 2;
}

// ---- CTRAIN01 -----------------------------------------------------------------------------------

namespace {

constexpr int kTrainBank = 153;
constexpr float kCarLength = 230.0f;
constexpr int kTrainDoorId = 182;
constexpr int kTrainId = 181;

}  // namespace

CTRAIN01::CTRAIN01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CMountObj(parent, p, slot), m_pTrunk(nullptr), m_variation(p->variation), m_running(0),
      m_pMiddleCar(CopyOf(kTrainBank, 59)), m_pLastCar(CopyOf(kTrainBank, 56)), m_colliId(-1) {
    NotADuplicate(m_pMiddleCar);
    NotADuplicate(m_pLastCar);
    m_motion.Init(this, 1);
    const KfMatrixQXGL m = PoseMatrix();
    // The collision starts at the article's pose; Pre moves it to the last car afterwards.
    m_colliId = CBgColliMgr::CreateMoveBgCollision(kTrainBank, 6, &m, nullptr);
}

CTRAIN01::~CTRAIN01() {
    if (m_colliId >= 0) CBgColliMgr::DestroyBgCollisionMulti(m_colliId);
    Release(&m_pMiddleCar);
    Release(&m_pLastCar);
    // The effect was given the coordinate object, so it is deleted before that object is released.
    // Kill keeps the same order.
    ArticleTrunkDelete(&m_pTrunk);
    ReleaseCoordinate();
}

void CTRAIN01::Message(int type, int) {
    if (type != 1) return;
    m_running = 1;
    m_motion.SetEntry(0, 152, 6, 0);
    // Must come before the effect starts, which takes the pointer. The pointer stays null when the
    // model has no nodes to offer.
    MakeCoordinate();
    ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 11, m_pCoordinate);
}

// Builds the coordinate object once; a further call returns early. The node array is allocated
// first, and if that fails no object is made and the train runs without one. FollowTrain fills the
// matrices at once, so the effect does not start on unset values.
void CTRAIN01::MakeCoordinate() {
    const QbObject3D* model = GetObj(0);
    QXS_OBJECT* qx = model && model->m_model ? model->m_model->GetQxObject() : nullptr;
    if (m_pCoordinate || !qx || qx->nodeCount <= 0) return;
    m_pCoordinateNodes = new (std::nothrow) KfMatrixQXGL[size_t(qx->nodeCount)];
    m_pCoordinate = m_pCoordinateNodes ? new RykCordinateObject : nullptr;
    if (!m_pCoordinate) {
        ReleaseCoordinate();
        return;
    }
    m_pCoordinate->m_pObject = qx;
    m_pCoordinate->m_pExternalNodes = m_pCoordinateNodes;
    FollowTrain();
}

// The coordinate object takes the slot's frame and the nodes its motion poses on the model.
void CTRAIN01::FollowTrain() {
    QbObject3D* model = GetObj(0);
    if (!m_pCoordinate || !model) return;
    for (int i = 0; i < m_pCoordinate->m_pObject->nodeCount; ++i) model->GetNodeMatrix(&m_pCoordinateNodes[i], i);
    m_pCoordinate->SetMotionFrame(m_motion.m_pFrame ? m_motion.m_pFrame[0] : 0.0f);
}

// Deletes the object before the node array it points into. Both pointers are cleared, so the
// destructor can call this again after Kill.
void CTRAIN01::ReleaseCoordinate() {
    delete m_pCoordinate;
    m_pCoordinate = nullptr;
    delete[] m_pCoordinateNodes;
    m_pCoordinateNodes = nullptr;
}

// Gives the place of car n, counting back from 0 in steps of 230 along the train's own z: car 3
// lies at -690. Without a model the result is the unit matrix, not the article's placement.
KfMatrixQXGL CTRAIN01::GetMountMatrix(int n) {
    if (!GetObj(0)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        return unit;
    }
    KfMatrixQXGL m = ArticleNodeMatrix(this, PlacementMatrix(), 0);
    for (int i = 0; i < n; ++i) Move(&m, 0, 0, -kCarLength);
    return m;
}

// Riders may leave when the train door stands open. The first article with the door's id decides;
// without one the answer is 0.
int CTRAIN01::IsReach(int) {
    if (!pArticleMgr) return 0;
    for (CArticleBase* a : pArticleMgr->m_pArticle)
        if (a && a->m_id == kTrainDoorId) return a->m_state == kDoorOpen;
    return 0;
}

void CTRAIN01::Pre() {
    if (m_colliId < 0) return;
    // Car 3 is the one Draw gives the last-car model, so the collision travels with it.
    const KfMatrixQXGL m = GetMountMatrix(3);
    CBgColliMgr::MoveBg(m_colliId, &m);
}

void CTRAIN01::Main() {
    if (Paused()) return;
    if (m_running) AdvanceSlots(&m_motion);
    const KfMatrixQXGL m = PlacementMatrix();
    if (!m_motion.m_ppMotion[0] || !m_pTrunk) return;
    // Runs after the motion has advanced, so the effect gets the nodes of the current pose rather
    // than the previous one.
    FollowTrain();
    m_pTrunk->SetCoordinateObject(m_pCoordinate);
    ArticleTrunkExec(&m_pTrunk, &m, false);
}

void CTRAIN01::Draw() {
    DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
    if (IsReady() && GetObj(0)) {
        KfMatrixQXGL c = ArticleNodeMatrix(this, PlacementMatrix(), 0);
        DrawCoreAt(m_pMiddleCar, c, kLightSceneBackground, kEnvGameScene);
        // With the middle car already drawn at the head's node, this adds middle cars at -230 and
        // -460 and the last car at -690.
        for (int i = 0; i < 3; ++i) {
            Move(&c, 0, 0, -kCarLength);
            DrawCoreAt(i == 2 ? m_pLastCar : m_pMiddleCar, c, kLightSceneBackground, kEnvGameScene);
        }
    }
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}

void CTRAIN01::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CTRAIN01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    ReleaseCoordinate();
    CArticleBase::Kill();
}

// ---- CTRAIN02 -----------------------------------------------------------------------------------

CTRAIN02::CTRAIN02(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CMountObj(parent, p, slot), m_variation(p->variation), m_running(0) {
    m_motion.Init(this, 1);
}

void CTRAIN02::Message(int type, int) {
    if (type != 1) return;
    m_running = 1;
    m_motion.SetEntry(0, kTrainBank, 85, 0);
}

void CTRAIN02::Main() {
    if (!Paused() && m_running) AdvanceSlots(&m_motion);
}

// There is a single mount, node 1, whatever number is asked for. GetParam hands out the same
// matrix for kind 2.
KfMatrixQXGL CTRAIN02::GetMountMatrix(int) {
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    return GetObj(0) ? ArticleNodeMatrix(this, PlacementMatrix(), 1) : unit;
}

void CTRAIN02::GetParam(int kind, void*, void* out) {
    if (kind == 2 && out) *static_cast<KfMatrixQXGL*>(out) = GetMountMatrix(0);
}

// ---- CTRAIN01DOOR -------------------------------------------------------------------------------

CTRAIN01DOOR::CTRAIN01DOOR(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot) : CDOOR01(parent, p, slot) {
    NotADuplicate(GetObj(0));
}

void CTRAIN01DOOR::Draw() {
    // The train is found as a carrier: an article of that id that carries nothing is no train.
    CMountObj* train = ArticleMgr_GetMountObject(kTrainId);
    if (!train || !IsReady()) return;
    // The door's position and angles are relative to the train, so it moves along with it. The
    // origin lies 3 * 230 + 141 = 831 behind the head's node, and the scale is multiplied in front
    // so that it does not stretch these distances.
    KfMatrixQXGL d = train->GetMountMatrix(0);
    for (int i = 0; i < 3; ++i) Move(&d, 0, 0, -kCarLength);
    Move(&d, 0, 0, -141.0f);
    KfTranslateMatrix(&d, &d, &m_pos);
    KfRotateMatrixXYZ(&d, &d, m_rot.x, m_rot.y, m_rot.z);
    const KfMatrixQXGL s = QbObject3D::Compose(nullptr, nullptr, &m_scale);
    KfMulMatrix4x3(&d, &s, &d);
    DrawCoreAt(GetObj(0), d, kLightSceneBackground, kEnvGameScene);
}

// ---- CELEVATOR01 --------------------------------------------------------------------------------

const CELEVATOR01::SParts CELEVATOR01::m_ElevatorPartsTable[3] = {
    {140, 19, 20, -1, 129, 69},
    {168, 1, -1, 2, 169, 50},
    {168, 3, -1, 2, 169, 50},
};

// Variations 39 and 40 choose rows 1 and 2, all others row 0. Row 0 has effect -1 and starts none,
// so the 3000 branch below is reached by variation 40. Rows 1 and 2 have no second model.
CELEVATOR01::CELEVATOR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CDOOR01(parent, p, slot), m_pParts(&m_ElevatorPartsTable[p->variation == 39 ? 1 : p->variation == 40 ? 2 : 0]),
      m_pCage(CopyOf(m_pParts->bank, m_pParts->cage)), m_pSecond(CopyOf(m_pParts->bank, m_pParts->second)),
      m_pCageMotion(nullptr), m_cageFrame(0.0f), m_moving(0) {
    if (m_pParts->effect >= 0 && ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), m_pParts->effect))
        m_pTrunk->StartBranch(m_variation == 39 ? 1000 : 3000, 1);
}

CELEVATOR01::~CELEVATOR01() {
    Release(&m_pCage);
    Release(&m_pSecond);
}

// Message 1 sets the cage moving and is not passed on to the door; every other message is.
void CELEVATOR01::Message(int type, int value) {
    if (type != 1) {
        CDOOR01::Message(type, value);
        return;
    }
    m_pCageMotion = ArticleMotionOf(m_pParts->motionBank, m_pParts->motionIndex);
    if (m_pCage) m_pCage->SetMotion(m_pCageMotion);
    m_cageFrame = m_pCageMotion ? m_pCageMotion->GetStartMotionFrame() : 0.0f;
    m_moving = 1;
    if (!m_pTrunk) return;
    if (m_variation == 39) {
        m_pTrunk->SleepBranch(1000);
        m_pTrunk->StartBranch(2000, 1);
    } else if (m_variation == 40) {
        // Branch 3000 of the construction plays on.
        m_pTrunk->SleepBranch(4000);
        m_pTrunk->StartBranch(4000, 1);
    }
}

void CELEVATOR01::Main() {
    if (Paused()) return;
    if (m_pCageMotion) {
        m_cageFrame += Step();
        // The cage's motion is held on its last frame instead of looping, so the elevator stays
        // where it arrived.
        if (m_cageFrame > m_pCageMotion->GetMaxMotionFrame()) m_cageFrame = m_pCageMotion->GetMaxMotionFrame();
        if (m_pCage) m_pCage->SetFrameMotion(m_cageFrame);
    }
    KfMatrixQXGL m, node;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, &m_pos);
    // The cage's node goes between the position and the door's angles: the door follows the cage,
    // and its own rotation does not turn the direction of that travel.
    if (m_pCage && m_pCage->GetNodeMatrix(&node, 0)) KfMulMatrix4x3(&m, &node, &m);
    KfRotateMatrixXYZ(&m, &m, m_rot.x, m_rot.y, m_rot.z);
    m_world = m;
    if (m_pRow) DoorMain();
}

// m_world carries no scale, so it is multiplied in here, ahead of the rotation and position.
KfMatrixQXGL CELEVATOR01::QuadBase() const {
    const KfMatrixQXGL s = QbObject3D::Compose(nullptr, nullptr, &m_scale);
    KfMatrixQXGL m;
    KfMulMatrix4x3(&m, &s, &m_world);
    return m;
}

void CELEVATOR01::Draw() {
    if (!IsReady()) return;
    DrawCore(m_pCage, kLightSceneBackground, kEnvGameScene);
    DrawCoreAt(GetObj(0), m_world, kLightSceneBackground, kEnvGameScene);
    if (m_moving && m_variation != 39 && m_variation != 40)
        DrawCoreAt(m_pSecond, m_world, kLightSceneBackground, kEnvGameScene);
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}
