// The effect trigger, the lever and the handle.
#include "game/stage/props.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Runs three stage props that share one pattern: Message records a request or starts an effect,
// Main advances the state and Draw shows it. The effect trigger works through two trunk slots, the
// lever through motions, and the handle through an angle that chases a target. Lever and handle
// draw through PropDraw; the trigger chooses between its trunks and the plain article model.
constexpr int kBreakDoor = 7;
constexpr int kCommonBurst = 13;
constexpr int kBranchIntact = 1000, kBranchBreaking = 2000;
constexpr uint16_t kSortAbove = 128;

bool Paused() { return g_CPauseMgr.IsPause(); }

}  // namespace

// The light scene and environment are selected before the tests, so they stay selected even if
// nothing is drawn.
void PropDraw(QbObject3D* model, const KfMatrixQXGL& matrix) {
    LightMgr_SetLightScene(kLightSceneBackground);
    QbEnv* e = EnvMgr_SetEnv(kEnvGameScene);
    if (!e || !model) return;
    e->SetCurrentMatrix(&matrix);
    model->Draw();
}

// ---- CUFRTRIGGER01 ------------------------------------------------------------------------------

CUFRTRIGGER01::CUFRTRIGGER01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_pTrunk{nullptr, nullptr}, m_variation(p->variation) {
    // The branch is started only if the trunk was; other variations begin with both slots empty.
    if (m_variation == kBreakDoor && ArticleTrunkStart(&m_pTrunk[0], ArticleEffectSet(), 13))
        m_pTrunk[0]->StartBranch(kBranchIntact, 1);
}

CUFRTRIGGER01::~CUFRTRIGGER01() {
    for (CTrunk*& t : m_pTrunk) ArticleTrunkDelete(&t);
}

void CUFRTRIGGER01::Message(int type, int value) {
    if (type != 1) return;
    if (!m_pTrunk[1]) m_pTrunk[1] = new CTrunk(1.0f);
    if (m_variation == kBreakDoor) {
        // The intact branch sleeps in either case; a nonzero value then plays the breaking branch
        // of the same trunk, while zero starts effect 14 in slot 1.
        if (m_pTrunk[0]) m_pTrunk[0]->SleepBranch(kBranchIntact);
        if (value != 0) {
            if (m_pTrunk[0]) m_pTrunk[0]->StartBranch(kBranchBreaking, 1);
        } else {
            ArticleTrunkStart(&m_pTrunk[1], ArticleEffectSet(), 14);
        }
    } else if (m_variation == kCommonBurst && !m_pTrunk[0]) {
        // Needs an empty slot 0, so a repeated message does not start the burst again.
        ArticleTrunkStart(&m_pTrunk[0], ArticleEffectSet(0), 1);
    }
}

void CUFRTRIGGER01::Main() {
    if (Paused()) return;
    KfMatrixQXGL w = PoseMatrix();
    // Slot 0 must run while `w` still holds the pose, as the door replaces it with the unit matrix
    // for slot 1.
    ArticleTrunkExec(&m_pTrunk[0], &w, false);
    // The screen-space effect of the breaking door stands in the 2D layer's own frame.
    if (m_variation == kBreakDoor) KfUnitMatrix(&w);
    ArticleTrunkExec(&m_pTrunk[1], &w, false);
}

void CUFRTRIGGER01::Draw_ST3_STARTBREAKDOOR() {
    QbEnv* e = EnvMgr_SetEnv(kEnvGameScene);
    if (!e) return;
    e->_stackAttribute()->sortGroup = kSortAbove;
    if (m_pTrunk[0])
        ArticleTrunkDraw(m_pTrunk[0]);
    else
        CArticleBase::Draw();
    // The sort group belongs to the environment's attributes, not to one draw, so it is set to the
    // middle group once slot 0 or the model is in.
    e->_stackAttribute()->sortGroup = kQbSortGroupMid;
    if (m_pTrunk[1]) ArticleTrunkDrawInto(m_pTrunk[1], kEnvSprite);
}

void CUFRTRIGGER01::Draw() {
    LightMgr_SetLightScene(kLightSceneBackground);
    EnvMgr_SetEnv(kEnvGameScene);
    // A common burst without a trunk matches no branch, so it stays invisible until its message
    // arrives.
    if (m_variation == kBreakDoor)
        Draw_ST3_STARTBREAKDOOR();
    else if (m_pTrunk[0])
        ArticleTrunkDraw(m_pTrunk[0]);
    else if (m_variation != kCommonBurst)
        CArticleBase::Draw();
}

void CUFRTRIGGER01::Post() {
    if (Paused()) return;
    for (CTrunk* t : m_pTrunk) ArticleTrunkPost(t);
}

void CUFRTRIGGER01::Kill() {
    for (CTrunk*& t : m_pTrunk) ArticleTrunkDelete(&t);
    CArticleBase::Kill();
}

// ---- CLEVER01 -----------------------------------------------------------------------------------

namespace {

constexpr int kLeverBank = 160;
constexpr int kLeverTug = 52, kLeverPull = 53;
constexpr int kCueTug = 331700;
constexpr int kCueTurn = 331684;
constexpr int kEighthTurn = 8192;
constexpr int kTurnStep = 1536;
// Thirty full turns of 65536; from angle 0 that takes 1280 steps of 1536.
constexpr int kSpinTarget = 0x1E0000;

}  // namespace

CLEVER01::CLEVER01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_idle(1), m_tug(0), m_pull(0) {
    m_motion.Init(this, 1);
}

void CLEVER01::Message(int type, int) {
    // A tug counts only when the lever is idle, whereas a pull is noted at any time and can cut
    // into a running motion.
    if (type == 16 && m_idle) {
        m_tug = 1;
        SoundMgr_SePlay(kCueTug, 1.0f);
    } else if (type == 17) {
        m_pull = 1;
    }
}

// Runs while paused as well.
void CLEVER01::Main() {
    // A pull goes first. A tug noted in the same frame waits for the next one and is dropped there
    // if the lever is still moving.
    if (m_pull) {
        m_pull = 0;
        m_motion.SetEntry(0, kLeverBank, kLeverPull, 0);
        m_idle = 0;
    } else if (m_tug) {
        m_tug = 0;
        if (m_idle) {
            m_motion.SetEntry(0, kLeverBank, kLeverTug, 0);
            m_idle = 0;
        }
    }
    if (m_idle) return;
    m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
    // The lever turns idle here, yet this frame still settles and applies, so the final pose
    // reaches the model before Main starts returning early.
    if (m_motion.Ended(0) && !m_pull) m_idle = 1;
    m_motion.Settle();
    m_motion.Apply();
}

void CLEVER01::Draw() { PropDraw(GetObj(0), PlacementMatrix()); }

// ---- CHANDLE01 ----------------------------------------------------------------------------------

CHANDLE01::CHANDLE01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_target(0), m_current(0) {}

void CHANDLE01::Message(int type, int) {
    if (type == 16) {
        // The next eighth above the current angle: 0 gives 8192, and 9216 gives 16384. A repeat
        // within the same eighth changes nothing, and during the long spin this lowers the target
        // and ends it early.
        m_target = (m_current / kEighthTurn) * kEighthTurn + kEighthTurn;
        SoundMgr_SePlay(kCueTurn, 1.0f);
    } else if (type == 17) {
        m_target = kSpinTarget;
    }
}

void CHANDLE01::Main() {
    // The angle stops at the first step on or past the target: for 8192 that is six steps, to
    // 9216. It moves once per call, with no pause test or frame step.
    if (m_current < m_target) m_current += kTurnStep;
}

void CHANDLE01::Draw() {
    KfMatrixQXGL m = PlacementMatrix();
    // The turn goes onto a local copy, so it is built from the full angle each time and does not
    // pile up in the placement.
    KfRotateMatrixX(&m, &m, m_current);
    PropDraw(GetObj(0), m);
}
