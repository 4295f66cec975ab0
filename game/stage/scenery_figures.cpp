// Background zombie figures: standing and walking single figures and their crowds, which play
// the first zombie family's shared motions without collision or behaviour.
#include "game/stage/scenery.h"

#include <new>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/stage/internal/scenery_draw.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_qxobject.h"

namespace {

// First of the shadow environments: shadow set k is drawn into environment 2 + k.
constexpr int kShadowEnv = 2;
// The renderer's mark of a figure drawn into a shadow map by itself.
constexpr uint32_t kShadowFigureControl = 0x80000;
// With the raise below, the test sphere reaches from the figure's position to 20 units above it.
constexpr float kSightRadius = 10.0f;
constexpr float kSightRaise = 10.0f;
// Radians to binary angles: 32768 to half a turn.
constexpr float kRadianToAngle = 32768.0f / 3.14159265358979323846f;

// Maps a variation to a motion entry; a variation without a row gets the fallback constant that
// follows each table.
struct EntryRow {
    int variation, entry;
};
constexpr EntryRow kStanding[] = {{2, 228},  {3, 38},   {4, 229},  {5, 230},  {6, 223},  {7, 225},
                                  {8, 206},  {9, 207},  {10, 208}, {11, 209}, {12, 210}, {13, 201},
                                  {14, 202}, {15, 203}, {16, 204}, {17, 205}};
constexpr int kStandingOther = 227;
// Variations 40 and 44 share entry 8 and differ only in their start frame, see WalkingFigureStart.
constexpr EntryRow kWalking[] = {{29, 75}, {30, 12}, {31, 13}, {32, 14}, {33, 15}, {34, 16},
                                 {35, 17}, {36, 18}, {37, 1},  {38, 2},  {39, 4},  {40, 8},
                                 {41, 9},  {42, 10}, {43, 11}, {44, 8},  {45, 5},  {46, 6}};
constexpr int kWalkingOther = 7;
constexpr int kCrowdAltVariation = 3;
constexpr int kCrowdAltEntry = 38;

int EntryOf(const EntryRow* rows, int n, int variation, int other) {
    for (int i = 0; i < n; ++i)
        if (rows[i].variation == variation) return rows[i].entry;
    return other;
}

QbMotion* CrowdMotion(bool walking, int variation) {
    if (walking) return ArticleMotionOf(kFigureMotionBank, WalkingFigureEntry(variation));
    // Variation 3 is special in a crowd: it plays entry 38 of bank 196, while a single standing
    // figure of variation 3 plays entry 38 of bank 210.
    if (variation == kCrowdAltVariation) return ArticleMotionOf(kCrowdAltMotionBank, kCrowdAltEntry);
    return ArticleMotionOf(kFigureMotionBank, StandingFigureEntry(variation));
}

// Frame += step, back to `start` once the last frame is reached.
void Loop(float* frame, const QbMotion* motion, float start) {
    *frame += scenery::Step();
    // The overshoot is dropped: with a length of 60, a frame of 60.6 goes back to `start` itself,
    // not to `start` + 0.6.
    if (*frame >= motion->GetMaxMotionFrame()) *frame = start;
}

}  // namespace

// ---- shared helpers ---------------------------------------------------------------------------

namespace scenery {

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }

// Draws the model once into each enabled shadow set. It leaves the last shadow environment
// current, so a later draw has to select its own.
void DrawShadowPasses(QbObject3D* model, const KfMatrixQXGL& placement) {
    if (!pShadowMgr || !model) return;
    for (int k = 0; k < kShadowSets; ++k) {
        if (!pShadowMgr->m_set[k].enabled) continue;
        QbEnv* e = EnvMgr_SetEnv(kShadowEnv + k);
        if (!e) continue;
        // The mark is set again in each pass, because every set draws through an environment of
        // its own.
        e->_stackAttribute()->_setControl(0xFFFFFFFFu, kShadowFigureControl);
        e->SetCurrentMatrix(&placement);
        model->Draw();
    }
}

bool CameraSees(const KfVectorQXGL& centre) {
    QbCamera* c = CamMgr_GetCameraPtr(kCamGameCamera);
    // A missing camera counts as not seeing the figure.
    return c && c->CheckInnerSphere(nullptr, &centre, kSightRadius, CamMgr_GetScreenPtr(kCamGameCamera)) != 0;
}

// Draws the crowd into the game scene and then into the reflections. Callers raise the texture LOD
// bias to 1 beforehand and leave it to this function to put it back to 0.
void DrawCrowd(CArticleBase* a, const KfMatrixQXGL* matrices, int count, QbMotion* const* motions, const float* frames) {
    // The cast only adds const to the motions; C++ does not convert this pointer type by itself.
    const QbMotion** m = const_cast<const QbMotion**>(motions);
    a->DrawMultiMotion(a->m_pObj, matrices, count, m, frames, kLightSceneCharacter, kEnvGameScene);
    // The bias is reset before the reflections, so they are drawn with 0 and not with the main
    // view's 1.
    EnemyMgr_SetEnemyTextureLODBias(0);
    EachReflection(kReflectDrawEnemies, [&](int env) {
        a->DrawMultiMotion(a->m_pObj, matrices, count, m, frames, kLightSceneCharacter, env);
    });
}

KfVectorQXGL ScaledAndTurned(const KfVectorQXGL& v, const KfVectorQXGL& scale, const KfRotationWIN& rot) {
    KfMatrixQXGL turn;
    KfUnitMatrix(&turn);
    KfRotateMatrixXYZ(&turn, &turn, rot.x, rot.y, rot.z);
    // Scaling comes before the turn, so each factor acts along the model's own axis: (0, 0, 10)
    // with a z scale of 2 becomes 20 units long and is then turned. The position is not added; the
    // caller does that.
    KfVectorQXGL s = {v.x * scale.x, v.y * scale.y, v.z * scale.z, 1.0f};
    KfCalcVector(&s, &turn, &s);
    return s;
}

}  // namespace scenery

int StandingFigureEntry(int variation) {
    return EntryOf(kStanding, int(sizeof kStanding / sizeof *kStanding), variation, kStandingOther);
}

int WalkingFigureEntry(int variation) {
    return EntryOf(kWalking, int(sizeof kWalking / sizeof *kWalking), variation, kWalkingOther);
}

// Starts some variations part way into their motion. With a motion starting at frame 0, variation
// 40 begins at 0 and variation 44 at 90, so two figures on the same entry are out of step.
float WalkingFigureStart(int variation, const QbMotion* motion) {
    // A missing motion counts as starting at 0, but the offsets still apply: variation 37 then
    // returns 48.
    const float start = motion ? motion->GetStartMotionFrame() : 0.0f;
    switch (variation) {
    case 37: return start + 48.0f;
    case 38: return start + 385.0f;
    // This one is an absolute frame, not an offset from the motion's start.
    case 39: return 461.0f;
    case 44: return start + 90.0f;
    default: return start;
    }
}

float StandingFigureStart(const QbMotion* motion) {
    if (!motion) return 0.0f;
    const float start = motion->GetStartMotionFrame();
    // From a start of 10 and a length of 110, a random value of 0.25 gives frame 35. Figures that
    // share a motion therefore do not move in unison.
    return start + (motion->GetMaxMotionFrame() - start) * KfRandom(1.0f);
}

KfMatrixQXGL PlacementFromRadians(const float position[3], const float rotation[3], const float scale[3]) {
    const KfVectorQXGL p = {position[0], position[1], position[2], 1.0f};
    // The cast cuts towards zero: 1 radian is 10430.38 and becomes 10430, and -1 radian becomes
    // -10430.
    const KfRotationWIN r = {int(rotation[0] * kRadianToAngle), int(rotation[1] * kRadianToAngle),
                             int(rotation[2] * kRadianToAngle), 0};
    const KfVectorQXGL s = {scale[0], scale[1], scale[2], 1.0f};
    return QbObject3D::Compose(&p, &r, &s);
}

// ---- single figures ---------------------------------------------------------------------------

CZOMBIE00::CZOMBIE00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_start(0.0f), m_visible(0) {
    // SetMotion has to come first, as the start frames below are read from m_pMotion.
    SetMotion(kFigureMotionBank, StandingFigureEntry(m_variation));
    // The loop start and the first frame are kept apart: the figure enters at a random point but
    // goes back to m_start at each loop end.
    m_start = m_pMotion ? m_pMotion->GetStartMotionFrame() : 0.0f;
    m_frame = StandingFigureStart(m_pMotion);
}

void CZOMBIE00::Draw() {
    const KfVectorQXGL centre = {m_pos.x, m_pos.y + kSightRaise, m_pos.z, 1.0f};
    m_visible = scenery::CameraSees(centre);
    EnemyMgr_SetEnemyTextureLODBias(1);
    if (!scenery::Paused() && m_pMotion) {
        // Time runs on while the figure is out of sight and only the pose update is skipped, so it
        // reappears at the right point of its loop.
        Loop(&m_frame, m_pMotion, m_start);
        if (m_visible && m_pObj) m_pObj->SetFrameMotion(m_frame);
    }
    if (m_visible) {
        DrawCore(kLightSceneCharacter, kEnvGameScene);
        // Shadows are drawn only for a figure the camera sees.
        if (IsReady()) scenery::DrawShadowPasses(m_pObj, PlacementMatrix());
    }
    EnemyMgr_SetEnemyTextureLODBias(0);
    // Reflections show the figure wherever the game camera looks.
    scenery::EachReflection(kReflectDrawEnemies, [this](int env) { DrawCore(kLightSceneCharacter, env); });
}

CZOMBIE01::CZOMBIE01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_start(0.0f), m_visible(0) {
    // The motion is set before the start frame is worked out, since that depends on both the
    // variation and the motion.
    SetMotion(kFigureMotionBank, WalkingFigureEntry(m_variation));
    m_start = WalkingFigureStart(m_variation, m_pMotion);
    m_frame = m_start;
}

void CZOMBIE01::Draw() {
    // Node 1 (the hips) of the current pose, placed as the figure is.
    KfMatrixQXGL hips;
    KfUnitMatrix(&hips);
    if (m_pObj) m_pObj->GetNodeMatrix(&hips, 1);
    // The translation of the node matrix is how far the hips are from the model's origin in the
    // pose last set.
    KfVectorQXGL travel = {hips.m[12], hips.m[13], hips.m[14], 1.0f};
    travel = scenery::ScaledAndTurned(travel, m_scale, m_rot);
    // The sphere follows the hips, because the motion carries the body away from m_pos during a
    // loop. With the hips 40 units ahead, it is centred 40 units ahead of the figure's position.
    const KfVectorQXGL centre = {m_pos.x + travel.x, m_pos.y + travel.y + kSightRaise, m_pos.z + travel.z, 1.0f};
    m_visible = scenery::CameraSees(centre);
    if (!scenery::Paused() && m_pMotion) {
        m_frame += scenery::Step();
        if (m_frame >= m_pMotion->GetMaxMotionFrame()) {
            // The root's travel over the loop moves the figure, so the next loop goes on from
            // where this one ended.
            m_pos.x += travel.x;
            // Only x and z are carried over. The hips' y is their height above the origin, and
            // adding it would lift the figure at each loop end.
            m_pos.z += travel.z;
            m_frame = m_start;
        }
        if (m_visible && m_pObj) m_pObj->SetFrameMotion(m_frame);
    }
    EnemyMgr_SetEnemyTextureLODBias(1);
    if (m_visible) {
        DrawCore(kLightSceneCharacter, kEnvGameScene);
        if (IsReady()) scenery::DrawShadowPasses(m_pObj, PlacementMatrix());
    }
    EnemyMgr_SetEnemyTextureLODBias(0);
}

// ---- crowds -----------------------------------------------------------------------------------

CZOMBIE00_M::CZOMBIE00_M(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CZOMBIE00_M(parent, p, slot, false) {}

// Shared by both crowds; `walking` selects the motion table and the start frames. A negative
// record count is taken as 0.
CZOMBIE00_M::CZOMBIE00_M(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot, bool walking)
    : CArticleMotion(parent, p, slot), m_count(p->extraCount > 0 ? p->extraCount : 0), m_pMatrix(nullptr),
      m_ppMotion(nullptr), m_pFrame(nullptr) {
    const auto* records = static_cast<const SFigurePlacement*>(p->extra);
    // Without records the crowd stays empty rather than drawing matrices nobody set.
    if (!m_count || !records) return;
    // The allocations report failure by a null pointer instead of throwing. Built() then turns
    // false, Draw returns at once, and the destructor still frees whatever was obtained.
    m_pMatrix = new (std::nothrow) KfMatrixQXGL[size_t(m_count)];
    m_ppMotion = new (std::nothrow) QbMotion*[size_t(m_count)];
    m_pFrame = new (std::nothrow) float[size_t(m_count)];
    if (!Built()) return;
    for (int i = 0; i < m_count; ++i) {
        const SFigurePlacement& r = records[i];
        m_pMatrix[i] = PlacementFromRadians(r.position, r.rotation, r.scale);
        m_ppMotion[i] = CrowdMotion(walking, r.variation);
        // This frame applies to the first loop only. Later loops of a crowd begin at the motion's
        // own start, whereas a single CZOMBIE01 returns to its offset start.
        m_pFrame[i] = walking ? WalkingFigureStart(r.variation, m_ppMotion[i]) : StandingFigureStart(m_ppMotion[i]);
    }
}

// The arrays belong to the crowd, the motions in m_ppMotion do not: only the pointer array is
// freed.
CZOMBIE00_M::~CZOMBIE00_M() {
    delete[] m_pMatrix;
    delete[] m_ppMotion;
    delete[] m_pFrame;
}

void CZOMBIE00_M::AdvanceOwnMotion() {
    if (!m_pMotion) return;
    Loop(&m_frame, m_pMotion, m_pMotion->GetStartMotionFrame());
    if (m_pObj) m_pObj->SetFrameMotion(m_frame);
}

void CZOMBIE00_M::Draw() {
    if (!Built()) return;
    EnemyMgr_SetEnemyTextureLODBias(1);
    if (!scenery::Paused()) {
        AdvanceOwnMotion();
        for (int i = 0; i < m_count; ++i)
            if (const QbMotion* m = m_ppMotion[i]) Loop(&m_pFrame[i], m, m->GetStartMotionFrame());
    }
    // DrawCrowd also puts the LOD bias back to 0.
    scenery::DrawCrowd(this, m_pMatrix, m_count, m_ppMotion, m_pFrame);
}

CZOMBIE01_M::CZOMBIE01_M(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CZOMBIE00_M(parent, p, slot, true) {}

void CZOMBIE01_M::Draw() {
    if (!IsReady() || !Built()) return;
    EnemyMgr_SetEnemyTextureLODBias(1);
    const QbModel* model = m_pObj ? m_pObj->GetModel() : nullptr;
    const QbQxObject* qx = model ? model->m_qxObject : nullptr;
    if (!scenery::Paused()) {
        AdvanceOwnMotion();
        for (int i = 0; i < m_count; ++i) {
            const QbMotion* m = m_ppMotion[i];
            if (!m) continue;
            m_pFrame[i] += scenery::Step();
            // Figures in the middle of their loop are done here; the rest of the body runs only at
            // a loop end.
            if (m_pFrame[i] < m->GetMaxMotionFrame()) continue;
            KfMatrixQXGL hips;
            KfUnitMatrix(&hips);
            // The copies share one model, so no pose is stored per figure. The hips are worked out
            // from this figure's motion and frame instead; without a model object the matrix stays
            // unit and the travel starts from zero.
            if (qx) qx->GetNodeMatrixMotion(reinterpret_cast<QXS_MATRIX*>(&hips), 1, m->m_qxMotion, m_pFrame[i]);
            KfVectorQXGL travel = {hips.m[12], hips.m[13], hips.m[14], 1.0f};
            KfCalcVector(&travel, &m_pMatrix[i], &travel);
            m_pMatrix[i].m[12] += travel.x;
            m_pMatrix[i].m[14] += travel.z;
            m_pFrame[i] = m->GetStartMotionFrame();
        }
    }
    DrawMultiMotion(m_pObj, m_pMatrix, m_count, const_cast<const QbMotion**>(m_ppMotion), m_pFrame,
                    kLightSceneCharacter, kEnvGameScene);
    // The crowd is drawn without DrawCrowd, so the bias has to be reset here.
    EnemyMgr_SetEnemyTextureLODBias(0);
}
