// The players' figures of the event scenes: the introduction figure with the props it holds,
// and the character figure that walks by root motion and is sometimes seen only in reflections.
#include "game/stage/scenery.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/data_mgr.h"
#include "game/stage/internal/scenery_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kIntroBank = 113;
// The second scene of the introduction starts its motions here.
constexpr float kSecondSceneFrame = 151.0f;

// One row per variation: the constructor plays firstScene when the create state is 1 and
// otherScene for any other state. Variation 18, for example, plays entry 17 in scene 1 and entry
// 18 otherwise.
struct FigureRow {
    int variation, firstScene, otherScene;  // motion entries of bank 113
};
constexpr FigureRow kFigures[] = {{18, 17, 18}, {19, 15, 16}};

constexpr int kPropBank = 221;
constexpr int kPropBank19 = 213;
constexpr int kHandNode = 40;
constexpr int kPropNode19 = 33;
// The first scene hands the prop over this many frames after the motion's start.
constexpr float kHandOver18 = 1505.0f;
constexpr float kHandOver19 = 800.0f;
constexpr KfVectorQXGL kOffsetTaken = {0.9329f, -0.2295f, 0.1811f, 1.0f};
constexpr KfRotationWIN kAnglesTaken = {16494, -1235, -29192, 0};
constexpr KfVectorQXGL kOffsetHeld18 = {0.9318f, 0.0f, 0.1141f, 1.0f};
constexpr KfVectorQXGL kOffsetHeld19 = {0.9224f, 0.0f, 0.1198f, 1.0f};
constexpr KfRotationWIN kAnglesHeld = {0x4000, -0x8000, 0, 0};

constexpr int kReflectedOnlyA = 5;
constexpr int kReflectedOnlyB = 6;

}  // namespace

// ---- CPLAYER00 --------------------------------------------------------------------------------

CPLAYER00::CPLAYER00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleMotion(parent, p, slot), m_scene(p->state), m_start(0.0f) {
    for (const FigureRow& row : kFigures) {
        if (row.variation != m_variation) continue;
        SetMotion(kIntroBank, m_scene == 1 ? row.firstScene : row.otherScene);
        // Set after SetMotion and pushed to the object below, so the figure is already posed at
        // frame 151 before the first Draw.
        if (m_scene != 1) m_frame = kSecondSceneFrame;
        if (m_pObj) m_pObj->SetFrameMotion(m_frame);
    }
    // This is the motion's own start, not the frame just chosen: a second scene that begins at 151
    // loops back to here.
    m_start = m_pMotion ? m_pMotion->GetStartMotionFrame() : 0.0f;
}

// Draws a prop in the hand or on another node of the figure. The matrix is built as node times
// placement, and the offset is applied before the angles, so swapping those two steps would move
// the prop. Nothing is drawn when the model is absent, the figure is not ready or the environment
// cannot be selected.
void CPLAYER00::DrawProp(int bank, int entry, int node, const KfVectorQXGL* offset, const KfRotationWIN* angles) {
    QbObject3D* prop = DataMgr_GetObject3D(bank, entry);
    QbEnv* e = prop && m_pObj && IsReady() ? SelectEnv(kEnvGameScene) : nullptr;
    if (!e) return;
    KfMatrixQXGL m = PlacementMatrix(), n;
    m_pObj->GetNodeMatrix(&n, node);
    KfMulMatrix4x3(&m, &n, &m);
    if (offset) KfTranslateMatrix(&m, &m, offset);
    if (angles) KfRotateMatrixXYZ(&m, &m, angles->x, angles->y, angles->z);
    e->SetCurrentMatrix(&m);
    LightMgr_SetLightScene(kLightSceneEffect);
    prop->Draw();
}

void CPLAYER00::Draw() {
    // The motion advances here, ahead of the drawing, so the main view, the reflections and the
    // props share one pose. A pause keeps the frame but still draws.
    if (!scenery::Paused() && m_pMotion) {
        m_frame += scenery::Step();
        if (m_frame >= m_pMotion->GetMaxMotionFrame()) m_frame = m_start;
        if (m_pObj) m_pObj->SetFrameMotion(m_frame);
    }
    CArticleBase::Draw();
    scenery::EachReflection(kReflectDrawPlayers, [this](int env) { DrawCore(kLightSceneEffect, env); });
    if (!m_pMotion) return;
    const bool first = m_scene == 1;
    switch (m_variation) {
    case 18:
    case 20:
        if (!first)
            DrawProp(kPropBank, 3, kHandNode, &kOffsetHeld18, &kAnglesHeld);
        else if (m_frame >= m_start + kHandOver18)
            DrawProp(kPropBank, 1, kHandNode, &kOffsetTaken, &kAnglesTaken);
        break;
    case 19:
        if (!first || m_frame >= m_start + kHandOver19) DrawProp(kPropBank, 3, kHandNode, &kOffsetHeld19, &kAnglesHeld);
        // This second prop does not wait for the hand-over and sits directly on its node, without
        // offset or angles.
        DrawProp(kPropBank19, 1, kPropNode19, nullptr, nullptr);
        break;
    default: break;
    }
}

// ---- CCPLAYER00 -------------------------------------------------------------------------------

CCPLAYER00::CCPLAYER00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleCharacter(parent, p, slot), m_variation(p->variation) {
    if (m_variation >= 1 && m_variation <= 4) m_lightScene = kLightSceneEffect;
}

void CCPLAYER00::Main() {
    if (!scenery::Paused()) CArticleCharacter::Main();
}

void CCPLAYER00::Draw() {
    scenery::EachReflection(kReflectDrawPlayers, [this](int env) { CArticleCharacter::Draw(env); });
    // Variations 5 and 6 stop at the reflections above and stay out of the main view.
    if (m_variation != kReflectedOnlyA && m_variation != kReflectedOnlyB) CArticleCharacter::Draw(kEnvGameScene);
}
