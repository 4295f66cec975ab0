// The simple doors (moved by a motion of their kind, or opened by a morph motion, each with
// the background collision quads of its leaves), the placed marker and pattern models and the
// poster.
#include "game/stage/scenery.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/internal/scenery_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_object3d.h"

namespace {

// Door states: two rests and the moves towards them.
constexpr int kRestOpen = 2;
constexpr int kRestClosed = 3;
constexpr int kMovingToOpen = 6;
constexpr int kMovingToClosed = 7;

// One motion per door kind. Kinds 21 to 25 keep a single entry for both directions; kinds 26 and
// 27 have a second one, which SetDoorMoveMotion takes for states other than kRestOpen.
struct DoorMotion {
    int kind, bank, entry, otherEntry;  // otherEntry: the entry out of state 2, or -1 the same
};
constexpr DoorMotion kDoorMotions[] = {{21, 111, 81, -1}, {22, 111, 85, -1}, {23, 111, 86, -1}, {24, 117, 15, -1},
                                       {25, 117, 16, -1}, {26, 111, 82, 87}, {27, 111, 83, 88}};
// The sliding kinds block nothing.
constexpr int kSlidingFirst = 24;
constexpr int kSlidingLast = 27;

constexpr eMATBG kDoorMaterial = 7;
constexpr eMATBG kMorphDoorMaterial = 11;
// A collision rectangle in the space of the model's node `node`. The corners go upper then lower
// on one side, then upper then lower on the other, not round the edge; new rows should keep that
// order.
struct Quad {
    int node;
    ZvVectorXYZ corners[4];
};
constexpr Quad kDoorQuads[] = {{1, {{-12, 30, 0.6f}, {-12, 0, 0.6f}, {1, 30, 0.6f}, {1, 0, 0.6f}}},
                               {2, {{-1, 30, 0.6f}, {-1, 0, 0.6f}, {12, 30, 0.6f}, {12, 0, 0.6f}}}};
// The second leaf's quad stands across the first.
constexpr int kSecondLeafTurn = 0x4000;
constexpr Quad kMorphQuads1[] = {{1, {{0, 30, 0}, {0, -0.1f, 0}, {12, 30, 0}, {12, -0.1f, 0}}},
                                 {2, {{-12, 30, 0}, {-12, -0.1f, 0}, {0.1f, 30, 0}, {0.1f, -0.1f, 0}}}};
constexpr Quad kMorphQuads2[] = {{1, {{-12, 14.5f, 0}, {-12, -14.5f, 0}, {12, 14.5f, 0}, {12, -14.5f, 0}}}};

// `variation` selects the row, `bank` holds the door's motion, morph motion and morph target, and
// `start` is the first value of m_frame.
struct MorphDoorRow {
    int variation, bank;
    float start;
};
constexpr MorphDoorRow kMorphDoors[] = {{1, 116, 0.0f}, {2, 123, 0.1f}};
constexpr int kMorphMotionEntry = 1;
constexpr int kMotionEntry = 2;
constexpr int kMorphTargetEntry = 3;
// A negative message value puts the second door's morph here.
constexpr float kMorphDoor2Closed = 164.0f;

// A sound played once when the door's frame has passed `after`. `flag` is the row's own bit in
// m_cues, so a new row needs a bit that is still free.
struct DoorCue {
    float after;
    int flag, cue;
};
constexpr DoorCue kDoorCues[] = {{42.0f, 1, 0x2791A}, {142.0f, 2, 0x2791A}, {265.0f, 4, 0x2791B}};

// The quad at node `q.node` of `model`, placed by `placement` and turned by `turn` about Y.
void AddQuad(QbObject3D* model, const KfMatrixQXGL& placement, const Quad& q, int turn, eMATBG material) {
    // Without a model the node matrix stays unit, and the quad then sits at the article's own
    // placement.
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    if (model) model->GetNodeMatrix(&m, q.node);
    // The node matrix comes first and the placement second: the corners go from node space to the
    // article's space and from there to the world.
    KfMulMatrix4x3(&m, &m, &placement);
    if (turn) KfRotateMatrixY(&m, &m, turn);
    ZvVectorXYZ corners[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
    CBgColliMgr::QuadCollisionAdd(&m, corners, material, nullptr);
}

}  // namespace

// ---- CMOTDOOR00 -------------------------------------------------------------------------------

CMOTDOOR00::CMOTDOOR00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_playing(0) {
    // The variation serves as the door's kind. Both it and m_state come from the base class, so
    // the motion can be picked only here, after the base constructor has run.
    SetDoorMoveMotion(m_variation, m_state);
}

void CMOTDOOR00::SetDoorMoveMotion(int kind, int state) {
    for (const DoorMotion& d : kDoorMotions) {
        if (d.kind != kind) continue;
        // Kind 26 gets entry 82 in state 2 and entry 87 in states 3, 6 and 7; kind 21 gets entry
        // 81 in each of them.
        SetMotion(d.bank, state != kRestOpen && d.otherEntry >= 0 ? d.otherEntry : d.entry);
        return;
    }
    // A kind without a row ends up with no motion. Main then returns early, so a move that a
    // message starts never reaches its rest state.
    m_pMotion = nullptr;
    if (m_pObj) m_pObj->SetMotion(nullptr);
}

// Type 3 sends a door that is open or opening towards closed, and type 2 sends one that is closed
// or closing towards open. A request for the direction already taken changes nothing.
void CMOTDOOR00::Message(int type, int) {
    if ((m_state == kRestOpen || m_state == kMovingToOpen) && type == 3) {
        // The motion is chosen before m_state changes, because the entry depends on the state
        // being left: a kind 26 door resting open needs entry 82, and with the new state 7 it
        // would get 87.
        SetDoorMoveMotion(m_variation, m_state);
        m_playing = 1;
        m_state = kMovingToClosed;
    } else if ((m_state == kRestClosed || m_state == kMovingToClosed) && type == 2) {
        SetDoorMoveMotion(m_variation, m_state);
        m_playing = 1;
        m_state = kMovingToOpen;
    } else if (type == 1) {
        // Type 1 lets the current motion run without changing the state.
        m_playing = 1;
    }
}

void CMOTDOOR00::Pre() {
    // The pose is set before the quads are added, since AddQuad reads the node matrices and the
    // quads have to follow the leaves.
    if (m_pObj) m_pObj->SetFrameMotion(m_frame);
    if (m_variation >= kSlidingFirst && m_variation <= kSlidingLast) return;
    // The leaves block shots and movement every frame, also while paused.
    const KfMatrixQXGL placement = PlacementMatrix();
    AddQuad(m_pObj, placement, kDoorQuads[0], 0, kDoorMaterial);
    AddQuad(m_pObj, placement, kDoorQuads[1], kSecondLeafTurn, kDoorMaterial);
}

void CMOTDOOR00::Main() {
    if (scenery::Paused() || !m_pMotion) return;
    // m_playing is 0 or 1 and works as a factor: the frame stands still until a message sets it.
    m_frame += float(m_playing) * scenery::Step();
    const float last = m_pMotion->GetMaxMotionFrame();
    if (m_frame < last) return;
    // The door rests one frame before the end. With a length of 60, a frame of 60.5 becomes 59 and
    // state 6 becomes 2, or 7 becomes 3.
    m_frame = last - 1.0f;
    if (m_state == kMovingToOpen) m_state = kRestOpen;
    if (m_state == kMovingToClosed) m_state = kRestClosed;
}

void CMOTDOOR00::Draw() {
    DrawCore(kLightSceneBackground, kEnvGameScene);
    scenery::EachReflection(kReflectDrawBackground, [this](int env) { DrawCore(kLightSceneBackground, env); });
}

// ---- CMMTDOOR00 -------------------------------------------------------------------------------

CMMTDOOR00::CMMTDOOR00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMorph(parent, p, slot), m_speed(0.0f), m_cues(0), m_variation(p->variation) {
    for (const MorphDoorRow& row : kMorphDoors) {
        if (row.variation != m_variation) continue;
        // The entry's kind is checked before the cast, so an entry of another kind is not taken
        // for a morph motion.
        if (DataMgr_GetKind(row.bank, kMorphMotionEntry) == kDataMorphMotion)
            m_pMorphMotion = static_cast<QbMorphMotion*>(DataMgr_GetData(row.bank, kMorphMotionEntry));
        if (DataMgr_GetKind(row.bank, kMorphTargetEntry) == kDataMorphTarget)
            m_pMorph = static_cast<QbMorphTarget*>(DataMgr_GetData(row.bank, kMorphTargetEntry));
        m_pMotion = ArticleMotionOf(row.bank, kMotionEntry);
        if (m_pObj) {
            m_pObj->SetMotion(m_pMotion);
            m_pObj->SetMorphMotion(m_pMorphMotion);
        }
        if (m_pMorphMotion && m_pMorph) m_pMorphMotion->SetTarget(m_pMorph);
        m_frame = row.start;
        // The second door gets its pose at frame 0.1 here, without waiting for the first unpaused
        // Draw.
        if (m_variation == 2 && m_pObj) {
            m_pObj->SetFrameMorphMotion(m_frame);
            if (m_pMotion) m_pObj->SetFrameMotion(m_frame);
        }
    }
}

// The type is ignored. A value of zero or more starts the door, and nothing here sets the speed
// back to 0; a negative value moves only the second door's frame.
void CMMTDOOR00::Message(int, int value) {
    if (value >= 0)
        m_speed = 1.0f;
    else if (m_variation == 2)
        m_frame = kMorphDoor2Closed;
}

void CMMTDOOR00::Pre() {
    // Pre sets no pose of its own: the quads use the node matrices left by the last pose set, in
    // Draw or the constructor.
    const KfMatrixQXGL placement = PlacementMatrix();
    if (m_variation == 1)
        for (const Quad& q : kMorphQuads1) AddQuad(m_pObj, placement, q, 0, kMorphDoorMaterial);
    if (m_variation == 2)
        for (const Quad& q : kMorphQuads2) AddQuad(m_pObj, placement, q, 0, kMorphDoorMaterial);
}

void CMMTDOOR00::Main() {
    if (m_variation != 1) return;
    for (const DoorCue& c : kDoorCues) {
        // The frame must be beyond `after`: at 42.0 the first cue is silent, at 42.5 it plays and
        // sets bit 1, which keeps it silent from then on.
        if (m_frame <= c.after || (m_cues & c.flag)) continue;
        m_cues |= c.flag;
        SoundMgr_SePlay(c.cue, 1.0f);
    }
}

void CMMTDOOR00::Draw() {
    // The door's time advances here and not in Main, so a pause holds the frame while the door is
    // still drawn.
    if (!scenery::Paused() && m_pMorphMotion && m_pObj) {
        const float step = scenery::Step();
        m_frame += step * m_speed;
        // The second door runs a fifth faster: a step of 1 moves it by 1.2 frames.
        if (m_variation == 2) m_frame += step * m_speed / 5.0f;
        const float last = m_pObj->GetFrameMorphMotionMax();
        // The morph motion's length limits the frame, which also drives the node motion below.
        if (m_frame >= last) m_frame = last - 1.0f;
        m_pObj->SetFrameMorphMotion(m_frame);
        if (m_pMotion) m_pObj->SetFrameMotion(m_frame);
    }
    DrawCore(kLightSceneBackground, kEnvGameScene);
}

// ---- placed models and the poster ----------------------------------------------------------------------------

namespace {
constexpr int kPrimitiveBank = 69;
constexpr int kMarkerEntry = 5;
}  // namespace

void CPUT01::Draw() {
    // The marker belongs to the game scene whichever scene the article was made in.
    QbObject3D* marker = DataMgr_GetObject3D(kPrimitiveBank, kMarkerEntry);
    // The environment is made current only if it exists; otherwise the pointer stays null and
    // nothing is drawn.
    QbEnv* e = EnvMgr_GetEnvPtr(kEnvGameScene) ? EnvMgr_SetEnv(kEnvGameScene) : nullptr;
    if (!e || !marker) return;
    const KfMatrixQXGL m = PlacementMatrix();
    // The marker is the bank's shared object, not the article's m_pObj, so its matrix and light
    // are set here instead of through DrawCore.
    e->SetCurrentMatrix(&m);
    if (pLightMgr) LightMgr_SetLightScene(kLightSceneBackground);
    marker->Draw();
}

CPAT01::CPAT01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_variation(p->variation) {}

void CPAT01::Message(int type, int value) {
    if (type == 9) ChangeModel(value);
}

namespace {
constexpr int kPosterTrunk = 5;
}  // namespace

void CPOSTER01::Message(int type, int) {
    if (type != 1 && type != 9) return;
    // Without the effect set the message is dropped before a trunk is made.
    const CAvpDiamante* set = ArticleEffectSet(1);
    if (!set) return;
    // One trunk for the poster's life: a later message hands the start to it again, which a
    // trunk still playing refuses.
    if (!m_pTrunk[0]) m_pTrunk[0] = new CTrunk(1.0f);
    if (set->m_pDataInst) m_pTrunk[0]->Start(set->m_pDataInst, kPosterTrunk, nullptr, set->m_pMomServer);
}
