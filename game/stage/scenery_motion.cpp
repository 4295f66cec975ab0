// Motion objects (one model, or many copies in one draw entry, playing in a loop, once, or
// after a start message) and the background model that follows the ambient light.
#include "game/stage/scenery.h"

#include <new>

#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/stage/internal/scenery_draw.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

// Play modes.
constexpr int kModeOnceA = 50;
// Modes 50 and 51 are treated alike here; both go through PlaysOnce.
constexpr int kModeOnceB = 51;
constexpr int kModeOnMessage = 52;
constexpr int kMessageStart = 1;

bool PlaysOnce(int mode) { return mode == kModeOnceA || mode == kModeOnceB; }

// Frame += step; at the end a play-once object rests on its last frame but one, the others
// start again.
void Advance(float* frame, const QbMotion* motion, int mode) {
    *frame += scenery::Step();
    const float last = motion->GetMaxMotionFrame();
    // With a length of 60, a frame of 60.5 becomes 59 in modes 50 and 51, and the motion's start
    // frame in any other mode. A finished object is still advanced, and is pulled back to 59
    // whenever it reaches 60 again.
    if (*frame >= last) *frame = PlaysOnce(mode) ? last - 1.0f : motion->GetStartMotionFrame();
}

// Any ambient channel at least this bright counts as lit.
constexpr float kBrightAmbient = 0.21f;
constexpr int kSwapBank = 118;
constexpr int kSwapLit = 6;
constexpr int kSwapDark = 8;
// The lit and dark variants of the swapping bank.
struct VariantPair {
    // Model entries of one background piece; Draw swaps between them in either direction.
    int lit, dark;
};
constexpr VariantPair kVariants[] = {{0, 3}, {5, 7}, {6, 8}};

}  // namespace

// ---- CMOT00 -----------------------------------------------------------------------------------

CMOT00::CMOT00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_hold(0) {
    // Only mode 52 waits. It is posed at the motion's start and held there; the other modes run
    // from the first unpaused Draw.
    if (m_variation != kModeOnMessage) return;
    if (m_pMotion) m_frame = m_pMotion->GetStartMotionFrame();
    if (m_pObj) m_pObj->SetFrameMotion(m_frame);
    m_hold = 1;
}

void CMOT00::Message(int type, int) {
    // Nothing sets the hold again, so a released object keeps running. It then loops, since mode
    // 52 does not play once.
    if (type == kMessageStart) m_hold = 0;
}

void CMOT00::Draw() {
    EnemyMgr_SetEnemyTextureLODBias(1);
    const bool held = m_variation == kModeOnMessage && m_hold;
    if (!scenery::Paused() && !held && m_pMotion) {
        Advance(&m_frame, m_pMotion, m_variation);
        if (m_pObj) m_pObj->SetFrameMotion(m_frame);
    }
    CArticleBase::Draw();
    EnemyMgr_SetEnemyTextureLODBias(0);
}

// ---- CMOT00_M ---------------------------------------------------------------------------------

CMOT00_M::CMOT00_M(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_count(p->extraCount > 0 ? p->extraCount : 0), m_pMatrix(nullptr),
      m_ppMotion(nullptr), m_pFrame(nullptr), m_pMode(nullptr) {
    const auto* records = static_cast<const SMotionPlacement*>(p->extra);
    if (!m_count || !records) return;
    m_pMatrix = new (std::nothrow) KfMatrixQXGL[size_t(m_count)];
    m_ppMotion = new (std::nothrow) QbMotion*[size_t(m_count)];
    m_pFrame = new (std::nothrow) float[size_t(m_count)];
    m_pMode = new (std::nothrow) int[size_t(m_count)];
    // If any of the four arrays is missing, none is filled and Draw does nothing.
    if (!Built()) return;
    for (int i = 0; i < m_count; ++i) {
        const SMotionPlacement& r = records[i];
        m_pMatrix[i] = PlacementFromRadians(r.position, r.rotation, r.scale);
        // Only modes 50 and 51 make a difference for a copy. Mode 52 loops from the outset here,
        // because the hold exists only in CMOT00.
        m_pMode[i] = r.mode;
        m_ppMotion[i] = ArticleMotionOf(r.motionBank, r.motionIndex);
        // The record's frame counts for the first pass; a looping copy then restarts at its
        // motion's own start frame.
        m_pFrame[i] = float(r.startFrame);
    }
}

CMOT00_M::~CMOT00_M() {
    delete[] m_pMatrix;
    delete[] m_ppMotion;
    delete[] m_pFrame;
    delete[] m_pMode;
}

void CMOT00_M::Draw() {
    if (!Built()) return;
    EnemyMgr_SetEnemyTextureLODBias(1);
    if (!scenery::Paused()) {
        if (m_pMotion) {
            // Mode 0 is not a play-once mode, so the article's own motion loops whatever its
            // variation.
            Advance(&m_frame, m_pMotion, 0);
            if (m_pObj) m_pObj->SetFrameMotion(m_frame);
        }
        for (int i = 0; i < m_count; ++i)
            if (const QbMotion* m = m_ppMotion[i]) Advance(&m_pFrame[i], m, m_pMode[i]);
    }
    scenery::DrawCrowd(this, m_pMatrix, m_count, m_ppMotion, m_pFrame);
}

// ---- CMOTBG0001 -------------------------------------------------------------------------------

CMOTBG0001::CMOTBG0001(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_swapRequest(0) {}

// Any message counts, and several before the next Draw result in a single swap.
void CMOTBG0001::Message(int, int) { m_swapRequest = 1; }

// Replaces the article's model object. The old one is destroyed before its pointer is overwritten,
// and m_modelIndex is updated with it because Draw compares against it.
void CMOTBG0001::Switch(int index) {
    if (m_pObj) m_pObj->Destroy();
    m_modelIndex = index;
    m_pObj = DataMgr_DuplicateObject3D(m_modelBank, index);
}

void CMOTBG0001::Draw() {
    float r = 0, g = 0, b = 0;
    if (pLightMgr) pLightMgr->GetGlobalAmbient(kLightSceneCharacter, &r, &g, &b);
    // One channel is enough: (0.05, 0.21, 0) is bright. Without a light manager the channels stay
    // 0, which selects the dark variants.
    const bool bright = r >= kBrightAmbient || g >= kBrightAmbient || b >= kBrightAmbient;
    const int entries = DataMgr_GetDataNum(m_modelBank);
    if (m_swapRequest) {
        m_swapRequest = 0;
        const int to = bright ? kSwapLit : kSwapDark;
        // The entry must exist in the bank: entry 8 needs at least nine entries, otherwise the
        // present model stays.
        if (entries > to) Switch(to);
    }
    if (m_modelBank == kSwapBank) {
        for (const VariantPair& v : kVariants) {
            // In the dark, entry 5 is replaced by 7. On the next Draw, 7 is no longer a `from`
            // value, so the model is swapped once per change of light and not every frame.
            const int from = bright ? v.dark : v.lit, to = bright ? v.lit : v.dark;
            if (m_modelIndex == from && entries > to) {
                Switch(to);
                break;
            }
        }
    }
    DrawCore(kLightSceneBackground, kEnvGameScene);
    scenery::EachReflection(kReflectDrawBackground, [this](int env) { DrawCore(kLightSceneBackground, env); });
}
