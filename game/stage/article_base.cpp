// The article base, its intermediate bases and components.
#include "game/stage/article_base.h"

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/stage/article_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_screen.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Where message 23 puts a character: the spot the event scenes stage it at.
constexpr KfVectorQXGL kStagedPosition = {4.21f, 0.0f, -80.0f, 1.0f};
// The shared props a character holds (bank 221: entry 3 for kind 1, entry 1 for kind 2), on
// node 40 of its shot.
constexpr int kPropBank = 221;
constexpr int kPropNode = 40;
constexpr KfVectorQXGL kPropOffset = {0.9318f, 0.0f, 0.1141f, 1.0f};

}  // namespace

// The kind is checked before the cast, so an entry of another kind comes back as null and not as a
// false motion. Callers treat null as "no motion".
QbMotion* ArticleMotionOf(int bank, int index) {
    if (DataMgr_GetKind(bank, index) != kDataMotion) return nullptr;
    return static_cast<QbMotion*>(DataMgr_GetData(bank, index));
}

void ArticleTrunkExec(CTrunk** trunk, const KfMatrixQXGL* matrix, bool deleteAtEnd) {
    if (!*trunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    // The placement goes in before the step, so the trunk advances at this frame's position.
    RykMatrixCopy((*trunk)->GetCoordinateMatrix(), matrix);
    (*trunk)->ServerExec(FrameRateMgr_GetDiffByVcntf());
    // Asked after the step, so a trunk that ends in this step is deleted at once. The slot is
    // passed by address so that the owner's pointer becomes null too.
    if (deleteAtEnd && (*trunk)->IsEnd()) ArticleTrunkDelete(trunk);
}

void ArticleTrunkPost(CTrunk* trunk) {
    if (trunk) trunk->ServerPostExec();
}

void ArticleTrunkDraw(CTrunk* trunk) { ArticleTrunkDrawInto(trunk, kEnvGameScene); }

void ArticleTrunkDrawInto(CTrunk* trunk, int env) {
    // Without a trunk the environment is left unswitched.
    QbEnv* e = trunk ? EnvMgr_SetEnv(env) : nullptr;
    if (!e) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // The trunk already got its placement through its coordinate matrix in ArticleTrunkExec; any
    // other matrix here would be applied on top of it.
    e->SetCurrentMatrix(&unit);
    QbUlfrexDraw(trunk, nullptr, 0);
}

void ArticleTrunkDelete(CTrunk** trunk) {
    delete *trunk;
    *trunk = nullptr;
}

int ArticleTrunkStart(CTrunk** slot, const CAvpDiamante* set, int number, RykSpangleBase* coordinate) {
    // The sign is tested before the cast below, where -1 would turn into a huge unsigned number.
    if (!set || !set->m_pDataInst || number < 0) return 0;
    // A started trunk is replaced by a new one, while one that never started is reused. If Start
    // then returns 0, the slot still holds a trunk, so a filled slot does not prove that an effect
    // is running.
    if (*slot && ((*slot)->m_state & kUfkTrunkStarted)) ArticleTrunkDelete(slot);
    if (!*slot) *slot = new CTrunk(1.0f);
    return (*slot)->Start(set->m_pDataInst, unsigned(number), coordinate, set->m_pMomServer, set->m_pLightServer);
}

void ArticleCountHit(int player) {
    if (pPlayerMgr && (player == 0 || player == 1)) pPlayerMgr->SendMessage(player, 9, 0, 0);
}

const CAvpDiamante* ArticleEffectSet(int which) { return pArticleMgr ? pArticleMgr->m_pDiamante[which ? 1 : 0] : nullptr; }

// ---- CArticleBase -----------------------------------------------------------------------------

CArticleBase::CArticleBase(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : MlTask(parent), m_pObj(nullptr), m_ppSlot(slot), m_generation(1), m_id(p->id), m_type(p->type),
      m_state(p->state), m_modelBank(p->modelBank), m_modelIndex(p->modelIndex),
      m_pos{p->position[0], p->position[1], p->position[2], 1.0f}, m_rot{p->rotation[0], p->rotation[1], p->rotation[2], 0},
      m_scale{p->scale[0], p->scale[1], p->scale[2], 1.0f} {
    if (m_modelIndex >= 0) {
        m_pObj = DataMgr_DuplicateObject3D(m_modelBank, m_modelIndex);
        // The copy begins without a motion; derived constructors set theirs afterwards.
        if (m_pObj) m_pObj->SetMotion(nullptr);
    }
    // DrawCore and DrawMultiMotion draw nothing without this bit. It is set even when no model was
    // made, which is why they test the model separately.
    m_status |= kZvStatusDone;
}

CArticleBase::~CArticleBase() {
    if (m_pObj) m_pObj->Destroy();
    m_pObj = nullptr;
    // Cleared only while it still points here, so a slot that has since been given to another
    // article is left alone.
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
}

QbObject3D* CArticleBase::GetObj(int) { return m_pObj; }
void CArticleBase::Message(int, int) {}
void CArticleBase::GetParam(int, void*, void*) {}
void CArticleBase::SetParam(int, void*) {}

QbEnv* CArticleBase::SelectEnv(int env) const { return EnvMgr_SetEnv(m_generation ? env : kEnvCrossFade); }

KfMatrixQXGL CArticleBase::PlacementMatrix() const { return QbObject3D::Compose(&m_pos, &m_rot, &m_scale); }

KfMatrixQXGL CArticleBase::PoseMatrix() const {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, &m_pos);
    KfRotateMatrixXYZ(&m, &m, m_rot.x, m_rot.y, m_rot.z);
    return m;
}

void CArticleBase::Draw() { DrawCore(m_pObj, kLightSceneEffect, kEnvGameScene); }

// Adds the ready test and the scaled placement to DrawCoreAt, which callers with a matrix of their
// own use directly.
void CArticleBase::DrawCore(QbObject3D* model, int scene, int env) {
    if (!IsReady() || !model) return;
    DrawCoreAt(model, PlacementMatrix(), scene, env);
}

// The bias and the shadow cast are shared state that outlives the call, so both are put back after
// the draw. The early returns come before either is set; a new return must not be placed between
// the set and the reset.
void CArticleBase::DrawCoreAt(QbObject3D* model, const KfMatrixQXGL& m, int scene, int env) {
    if (!model) return;
    QbEnv* e = SelectEnv(env);
    if (!e) return;
    CArticleMgr::SetArticleTextureLODBias(1);
    e->SetCurrentMatrix(&m);
    LightMgr_SetLightScene(scene);
    ShadowMgr_SetShadowCast(e);
    model->Draw();
    ShadowMgr_ClearShadowCast(e);
    CArticleMgr::SetArticleTextureLODBias(0);
}

void CArticleBase::DrawMultiMotion(QbObject3D* model, const KfMatrixQXGL* matrices, int count, const QbMotion** motions,
                                   const float* frames, int scene, int env) {
    if (!IsReady() || !model || count <= 0) return;
    QbEnv* e = SelectEnv(env);
    if (!e) return;
    const KfMatrixQXGL m = PlacementMatrix();
    e->SetCurrentMatrix(&m);
    LightMgr_SetLightScene(scene);
    ShadowMgr_SetShadowCast(e);
    model->DrawMultiMotion(matrices, count, const_cast<QbMotion**>(motions), frames);
    ShadowMgr_ClearShadowCast(e);
}

int CArticleBase::ChangeModel(int index) {
    // Checked before the old copy is destroyed, so a bad index keeps the present model. A result
    // of 1 means the index was in the bank; m_pObj may still be null if no copy could be made.
    if (index < 0 || index >= DataMgr_GetDataNum(m_modelBank)) return 0;
    if (m_pObj) m_pObj->Destroy();
    m_pObj = DataMgr_DuplicateObject3D(m_modelBank, index);
    m_modelIndex = index;
    return 1;
}

// ---- CArticleMotion, CArticleMorph ------------------------------------------------------------

CArticleMotion::CArticleMotion(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_pMotion(nullptr), m_frame(0.0f), m_variation(p->variation) {
    if (p->motionBank != -1 && p->motionIndex != -1) SetMotion(p->motionBank, p->motionIndex);
    // Must follow SetMotion, which sets m_frame to the motion's own start. The parameter wins
    // here, and -1.0 (none) gives 0.0.
    m_frame = p->startFrame > 0.0f ? p->startFrame : 0.0f;
}

// Returns 1 even when the entry is no motion; the object then has its motion removed and the frame
// is 0.
int CArticleMotion::SetMotion(int bank, int index) {
    m_pMotion = ArticleMotionOf(bank, index);
    if (QbObject3D* o = GetObj(0)) o->SetMotion(m_pMotion);
    m_frame = m_pMotion ? m_pMotion->GetStartMotionFrame() : 0.0f;
    return 1;
}

void CArticleMotion::Draw() {
    LightMgr_SetLightScene(kLightSceneCharacter);
    CArticleBase::Draw();
}

CArticleMorph::CArticleMorph(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_pMorphMotion(nullptr), m_pMorph(nullptr), m_pMotion(nullptr), m_frame(0.0f) {}

void CArticleMorph::Draw() {
    LightMgr_SetLightScene(kLightSceneCharacter);
    CArticleBase::Draw();
}

// ---- CArticleCharacter ------------------------------------------------------------------------

CArticleCharacter::CArticleCharacter(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_frame(0.0f), m_pModel(nullptr), m_pShot(nullptr), m_motionBank(-1),
      m_pMotion(nullptr), m_speed(1.0f), m_changed(0), m_holdLast(0), m_heldKind(0), m_world(), m_pOwned(nullptr),
      m_lightScene(kLightSceneCharacter) {
    KfUnitMatrix(&m_world);
    if (p->motionBank != -1 && p->motionIndex != -1) {
        // Messages 22 and 23 carry only an index and look it up in this bank. An article created
        // without a motion keeps -1 and ignores both.
        m_motionBank = p->motionBank;
        // Runs before Init, so m_pModel is still null; ChangeMotion therefore reaches the model
        // through GetObj(0).
        ChangeMotion(p->motionBank, p->motionIndex, p->startFrame);
    }
    Init();
}

CArticleCharacter::~CArticleCharacter() {
    // The shot came from ZvHeapAlloc and must go back the same way, not through delete. m_pModel
    // only points at the base's m_pObj, which the base destructor releases.
    if (m_pShot) ZvHeapFree(m_pShot, 0);
    m_pShot = nullptr;
    delete m_pOwned;
    m_pOwned = nullptr;
}

// Overwrites m_pShot and m_pOwned without releasing them, so both must be empty when it is called.
// The shot's size depends on the model; with no model there is no shot, and Main then skips
// posing.
void CArticleCharacter::Init() {
    m_pModel = GetObj(0);
    const QbModel* model = m_pModel ? m_pModel->GetModel() : nullptr;
    const unsigned size = model ? QbMatrixShotGetSize(model) : 0;
    if (size) {
        m_pShot = static_cast<QbQxMatrixShot*>(ZvHeapAlloc(size, 0));
        if (m_pShot) QbInitMatrixShot(m_pShot, model);
    }
    m_heldKind = 0;
    m_pOwned = nullptr;
}

void CArticleCharacter::ChangeMotion(int bank, int index, float frame) {
    m_pMotion = ArticleMotionOf(bank, index);
    if (QbObject3D* o = GetObj(0)) o->SetMotion(m_pMotion);
    const float start = m_pMotion ? m_pMotion->GetStartMotionFrame() : 0.0f;
    const float last = m_pMotion ? m_pMotion->GetMaxMotionFrame() : 0.0f;
    // A frame outside the motion falls back to its start: for a motion from 0 to 60, 59 is kept
    // while 60 and -1 become 0. Without a motion both bounds are 0, so the frame is 0.
    m_frame = start <= frame && frame < last ? frame : start;
    // Tells the next Main to show this frame first instead of stepping past it.
    m_changed = 1;
}

// 21 sets the held prop, and a value other than 1 or 2 shows none. 22 changes the motion within
// the article's own bank; 23 does the same and also moves the article, leaving its rotation as it
// is.
void CArticleCharacter::Message(int type, int value) {
    switch (type) {
    case 21: m_heldKind = value; break;
    case 22:
        if (m_motionBank != -1) ChangeMotion(m_motionBank, value, 0.0f);
        break;
    case 23:
        if (m_motionBank != -1) {
            ChangeMotion(m_motionBank, value, 0.0f);
            m_pos = kStagedPosition;
        }
        break;
    default: break;
    }
}

void CArticleCharacter::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const QbModel* model = m_pModel ? m_pModel->GetModel() : nullptr;
    if (m_changed) {
        m_changed = 0;
    } else if (m_pMotion) {
        m_frame += FrameRateMgr_GetDiffByVcntf() * m_speed;
        const float start = m_pMotion->GetStartMotionFrame(), last = m_pMotion->GetMaxMotionFrame();
        if (m_frame >= last) {
            // The root's travel over the loop moves the article, so the next loop starts where
            // this one ended.
            KfVectorQXGL a = {0, 0, 0, 1}, b = {0, 0, 0, 1};
            // Node 1 carries the travel. Without a shot or that node, a and b stay equal and the
            // motion wraps in place.
            if (m_pShot && model && m_pShot->nodeCount > 1) {
                // The shot serves as scratch space for the two end poses; the pose for m_frame is
                // rebuilt further down, before anything is copied to the model.
                QbMatrixShotMakeByMotion(m_pShot, model, m_pMotion, start, nullptr);
                KfGetMatrixTranslation(&a, QbMatrixShotGetMatrix(m_pShot, 1));
                QbMatrixShotMakeByMotion(m_pShot, model, m_pMotion, m_holdLast ? last - 1.0f : last, nullptr);
                KfGetMatrixTranslation(&b, QbMatrixShotGetMatrix(m_pShot, 1));
            }
            KfMatrixQXGL turn;
            KfUnitMatrix(&turn);
            KfRotateMatrixXYZ(&turn, &turn, m_rot.x, m_rot.y, m_rot.z);
            // The travel is measured in model space, so it is scaled and then turned into the
            // article's direction. With scale 2, no rotation and a root going from z 0 to z -50,
            // the article moves by -100.
            a = {a.x * m_scale.x, a.y * m_scale.y, a.z * m_scale.z, 1.0f};
            b = {b.x * m_scale.x, b.y * m_scale.y, b.z * m_scale.z, 1.0f};
            KfCalcVector(&a, &turn, &a);
            KfCalcVector(&b, &turn, &b);
            // Only X and Z are carried over; the article's height does not change with the loop.
            m_pos.x += b.x - a.x;
            m_pos.z += b.z - a.z;
            // Keeps the overshoot so the speed stays even: with start 10 and last 60, frame 61.5
            // becomes 11.5. One call takes off one loop at most.
            m_frame = m_frame - last + start;
        }
    }
    if (m_pShot && model && m_pMotion) {
        QbMatrixShotMakeByMotion(m_pShot, model, m_pMotion, m_frame, nullptr);
        // The model's nodes take the pose from the shot, so Draw needs no motion step of its own.
        m_pModel->CopyNodeMatrix(m_pShot->Matrices(), m_pShot->nodeCount);
    }
    // Built last, so it includes the travel a wrap has just added to m_pos. Scale is left out.
    KfUnitMatrix(&m_world);
    KfTranslateMatrix(&m_world, &m_world, &m_pos);
    KfRotateMatrixXYZ(&m_world, &m_world, m_rot.x, m_rot.y, m_rot.z);
}

void CArticleCharacter::Draw(int env) {
    DrawCore(m_lightScene, env);
    if (m_heldKind != 1 && m_heldKind != 2) return;
    QbObject3D* prop = DataMgr_GetObject3D(kPropBank, m_heldKind == 1 ? 3 : 1);
    KfMatrixQXGL* node = m_pShot ? QbMatrixShotGetMatrix(m_pShot, kPropNode) : nullptr;
    QbEnv* e = EnvMgr_SetEnv(env);
    if (!prop || !node || !e || !IsReady()) return;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, &m_pos);
    KfRotateMatrixXYZ(&m, &m, m_rot.x, m_rot.y, m_rot.z);
    // The order matters: the node is placed by the article first, then the offset and turn are
    // applied in the node's own space, so the prop follows the node's movement. The article's
    // scale is not applied.
    KfMulMatrix4x3(&m, node, &m);
    KfTranslateMatrix(&m, &m, &kPropOffset);
    KfRotateMatrixXYZ(&m, &m, 0x4000, -0x8000, 0);
    e->SetCurrentMatrix(&m);
    prop->Draw();
}

// ---- CArticleRenderTex ------------------------------------------------------------------------

CArticleRenderTex::CArticleRenderTex(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot, int width,
                                     int height, int texWidth, int texHeight, float aspect, int env0, int env1,
                                     int env2)
    : CArticleBase(parent, p, slot), m_env{env0, env1, env2}, m_width(width), m_height(height), m_texWidth(texWidth),
      m_texHeight(texHeight), m_aspect(aspect) {
    // A negative number marks an unused environment; the destructor skips the same ones.
    for (int env : m_env)
        if (env >= 0) Init(env);
}

CArticleRenderTex::~CArticleRenderTex() {
    for (int env : m_env)
        if (env >= 0) EnvMgr_ClearRenderTex(env);
}

// Screen and camera are set up only where the environment has them, while the texture is requested
// either way. The drawn area and the texture have separate sizes; a 640 by 480 area gets its
// centre at 320, 240. The camera starts 200 units along Z, looking at the origin.
void CArticleRenderTex::Init(int env) {
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    if (QbScreen* s = e ? e->GetScreen() : nullptr) {
        s->SetRect(0, 0, float(m_width), float(m_height));
        s->SetCenter(float(m_width) / 2, float(m_height) / 2);
        s->SetCenter2D(float(m_width) / 2, float(m_height) / 2);
    }
    if (g_EnvMgr) g_EnvMgr->SetRenderTex(env, unsigned(m_texWidth), unsigned(m_texHeight), 0);
    if (QbCamera* c = CamMgr_GetCameraPtr(env)) {
        c->SetPosition(0, 0, 200);
        c->SetTarget(0, 0, 0);
        c->SetUpVector(0, 1, 0);
        c->SetRoll(0);
        c->SetQXAspect(m_aspect);
    }
}

// ---- components -------------------------------------------------------------------------------

CIArticle_Motion::~CIArticle_Motion() {
    // Only the arrays belong to the component; the motions they point to are not deleted. After an
    // Init with no entries the pointers are still null, which delete[] accepts.
    delete[] m_pIds;
    delete[] m_pObjIndex;
    delete[] m_ppMotion;
    delete[] m_pLoop;
    delete[] m_pFrame;
}

void CIArticle_Motion::Init(CArticleBase* owner, int count) {
    m_pOwner = owner;
    if (count <= 0) {
        // A zero count is enough to make the loops do nothing and the range checks fail, so the
        // arrays may stay null.
        m_count = 0;
        return;
    }
    m_count = count;
    m_pIds = new MotionId[size_t(count)];
    m_pObjIndex = new int[size_t(count)];
    m_ppMotion = new QbMotion*[size_t(count)];
    m_pLoop = new int[size_t(count)];
    m_pFrame = new float[size_t(count)];
    for (int i = 0; i < count; ++i) {
        m_pIds[i] = {-1, -1};
        // Entry i animates object i unless the owner changes this. SetEntry and Apply both look
        // the object up through it, so a change belongs before SetEntry.
        m_pObjIndex[i] = i;
        m_ppMotion[i] = nullptr;
        m_pLoop[i] = 0;
        m_pFrame[i] = 0.0f;
    }
}

// An index out of range changes nothing, whereas an absent motion still overwrites the entry and
// clears the motion on its object. Both return 0. The start frame reaches the object only with the
// next Apply.
int CIArticle_Motion::SetEntry(int e, int bank, int index, int loop) {
    if (e < 0 || e >= m_count) return 0;
    m_pIds[e] = {bank, index};
    m_ppMotion[e] = ArticleMotionOf(bank, index);
    m_pLoop[e] = loop;
    m_pFrame[e] = m_ppMotion[e] ? m_ppMotion[e]->GetStartMotionFrame() : 0.0f;
    if (QbObject3D* o = m_pOwner ? m_pOwner->GetObj(m_pObjIndex[e]) : nullptr) o->SetMotion(m_ppMotion[e]);
    return m_ppMotion[e] != nullptr;
}

// 0.0 also stands for a bad index or an entry without a motion, so it does not prove that a motion
// exists.
float CIArticle_Motion::StartFrame(int e) const {
    return e >= 0 && e < m_count && m_ppMotion[e] ? m_ppMotion[e]->GetStartMotionFrame() : 0.0f;
}

float CIArticle_Motion::LastFrame(int e) const {
    return e >= 0 && e < m_count && m_ppMotion[e] ? m_ppMotion[e]->GetMaxMotionFrame() : 0.0f;
}

void CIArticle_Motion::Advance(float step) {
    for (int i = 0; i < m_count; ++i) m_pFrame[i] += step;
}

void CIArticle_Motion::Settle() {
    for (int i = 0; i < m_count; ++i) {
        if (!m_ppMotion[i]) continue;
        const float last = m_ppMotion[i]->GetMaxMotionFrame();
        if (m_pFrame[i] < last) continue;
        // With start 0 and last 60, frame 62.5 becomes 2.5 when looping and 60 when not. A step
        // longer than the whole motion is not fully wrapped in one call.
        m_pFrame[i] = m_pLoop[i] ? m_pFrame[i] - last + m_ppMotion[i]->GetStartMotionFrame() : last;
    }
}

void CIArticle_Motion::Apply() {
    for (int i = 0; i < m_count; ++i)
        if (QbObject3D* o = m_pOwner ? m_pOwner->GetObj(m_pObjIndex[i]) : nullptr) o->SetFrameMotion(m_pFrame[i]);
}

// Ask between Advance and Settle. With last 60, a one-shot advanced to 61 has ended, but Settle
// puts it back to 60 and the answer turns false; a looping entry is wrapped and loses its end the
// same way.
bool CIArticle_Motion::Ended(int e) const {
    if (e < 0 || e >= m_count || !m_ppMotion[e]) return false;
    const float last = m_ppMotion[e]->GetMaxMotionFrame();
    return m_pLoop[e] ? m_pFrame[e] >= last : m_pFrame[e] > last;
}

void CIArticle_Ulfrexia::Init(CArticleBase* owner, int count) {
    m_pOwner = owner;
    m_count = count > 0 ? count : 0;
    if (!m_count) return;
    // The trailing () fills the arrays with null, so Free can delete entries that were never given
    // a trunk.
    m_ppTrunk = new UfkTrunk*[size_t(m_count)]();
    m_ppTrunk2 = new UfkTrunk*[size_t(m_count)]();
}

void CIArticle_Ulfrexia::Free() {
    for (int i = 0; i < m_count; ++i) {
        if (m_ppTrunk) delete m_ppTrunk[i];
        if (m_ppTrunk2) delete m_ppTrunk2[i];
    }
    delete[] m_ppTrunk;
    delete[] m_ppTrunk2;
    // With null arrays and a zero count, a second Free does nothing and Init may be called again.
    m_ppTrunk = m_ppTrunk2 = nullptr;
    m_count = 0;
}
