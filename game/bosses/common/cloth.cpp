// The cloth pieces: building the joints on a piece's rest pose, the wind pre-pass row by row,
// the solve from inside the shot's rebuild (each class's callback sees only its own piece's
// nodes), and the draws into the game scene and the shadow maps.
#include "game/bosses/common/cloth.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/upper_links.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

// Shadow set k is drawn in environment 2 + k.
constexpr int kShadowEnv = 2;
// The renderer's mark of a model drawn into a shadow map by itself.
constexpr uint32_t kShadowCasterControl = 0x80000;
// The complement of the caster bit, so clearing it leaves the other control bits as they were.
constexpr uint32_t kShadowCasterClear = 0xFFF7FFFFu;

// The earring: a 3-long pendulum of weight 5, damped by half, within 45 degrees.
constexpr float kPierceLength = 3.0f, kPierceMass = 5.0f, kPierceDamper = 0.5f;

}  // namespace

// Combines a node's matrix within the figure with the figure's position and rotation, giving the
// place in the world where a piece hangs.
void ClothNodeMatrix(KfMatrixQXGL* out, const KfVectorQXGL* pos, const KfRotationWIN* rot, const KfMatrixQXGL* node) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, pos);
    KfRotateMatrixXYZ(&m, &m, rot->x, rot->y, rot->z);
    KfMulMatrix4x3(out, node, &m);
}

// The node count must exceed the highest index used, and a null shot counts as having no nodes.
// The caller keeps `reported`, so a figure that fails every frame prints one line, yet still gets
// 0 each time.
int ClothShotHoldsRig(const QbQxMatrixShot* shot, int* reported, const char* who) {
    if (shot && shot->nodeCount > kClothTopNode) return 1;
    if (!*reported)
        ZvErrorPrint("%s: the boss's shot has %d nodes, the cloth needs %d", who, shot ? shot->nodeCount : 0,
                     kClothTopNode + 1);
    *reported = 1;
    return 0;
}

void ClothDrawModel(QbObject3D* model, const KfMatrixQXGL* m) {
    if (!model) return;
    if (QbEnv* e = EnvMgr_SetEnv(kEnvGameScene)) {
        ShadowMgr_SetShadowCast(e);
        e->SetCurrentMatrix(m);
        model->Draw();
        ShadowMgr_ClearShadowCast(e);
    }
    // The shadow passes do not depend on the scene pass: a missing scene environment skips only
    // the block above, and a disabled set or missing environment skips only its own map.
    if (!pShadowMgr) return;
    for (int k = 0; k < kShadowSets; ++k) {
        if (!pShadowMgr->m_set[k].enabled) continue;
        QbEnv* e = EnvMgr_SetEnv(kShadowEnv + k);
        if (!e) continue;
        // The caster bit is up only around this one draw, so whatever is drawn next in the same
        // environment does not inherit it.
        e->_stackAttribute()->_setControl(0xFFFFFFFFu, kShadowCasterControl);
        e->SetCurrentMatrix(m);
        model->Draw();
        e->_stackAttribute()->_setControl(kShadowCasterClear, 0);
    }
}

// ---- the jointed pieces ---------------------------------------------------------------------

CClothJointed::CClothJointed(const ClothSpec& spec, QbModelCallback callback, CClothJointed** owner)
    : m_spec(spec),
      m_pObject(nullptr),
      m_pShot(nullptr),
      m_apJoint{},
      m_mtxBase(),
      m_callback(callback),
      m_owner(owner),
      m_iJoints(0),
      m_bReady(0) {
    m_vWind = {0.0f, 0.0f, 0.0f, 1.0f};
    KfUnitMatrix(&m_mtxBase);
    // A failed build does not fail the constructor: m_bReady stays 0, and PreCalc, Calc and Draw
    // then do nothing.
    Build();
}

// Duplicates the model, checks its nodes, makes the matrix shot and then the joints. Each early
// return leaves what was made so far in the members, where the destructor releases it.
void CClothJointed::Build() {
    const ClothSpec& s = m_spec;
    m_pObject = DataMgr_DuplicateObject3D(kClothBank, s.entry);
    const QbModel* model = m_pObject ? m_pObject->GetModel() : nullptr;
    const unsigned size = model ? QbMatrixShotGetSize(model) : 0;
    if (!size) {
        ZvErrorPrint("%s: no model at bank %d entry %d", s.name, kClothBank, s.entry);
        return;
    }
    // Every strand's tip node must be there.
    int last = 0;
    // A strand's tip node is its first parent plus its joint count. For CCloth_L00 the largest is
    // 25 + 9 = 34, so the model needs at least 35 nodes.
    for (int k = 0; k < s.strands; ++k)
        if (s.firstParent[k] + s.joints > last) last = s.firstParent[k] + s.joints;
    if (m_pObject->GetNodeCount() <= last) {
        ZvErrorPrint("%s: bank %d entry %d has %d nodes, needs %d", s.name, kClothBank, s.entry,
                     m_pObject->GetNodeCount(), last + 1);
        return;
    }
    m_pShot = static_cast<QbQxMatrixShot*>(ZvHeapAlloc(size, 0));
    if (!m_pShot) {
        ZvErrorPrint("%s: no room for its matrix shot", s.name);
        return;
    }
    QbInitMatrixShot(m_pShot, model);
    // The shot must hold the rest pose before the loop below, because the joints are built on it.
    QbMatrixShotMakeByModel(m_pShot, model, nullptr);
    // Strand after strand, root first; the tip takes the fixed length even where the model goes on.
    for (int k = 0; k < s.strands; ++k)
        for (int i = 0; i < s.joints; ++i) {
            // Each joint turns the node after its parent, and the mass falls by one step per
            // joint. In CCloth_L00's second strand the last joint (i = 8) has parent 22, node 23
            // and mass 2.0 - 0.2 * 8 = 0.4.
            const int parent = s.firstParent[k] + i, node = parent + 1;
            const float mass = s.mass0 - s.massStep * float(i);
            // The inner joints name the next node down, parent + 2. The tip passes a float length
            // instead, since only nodes up to the tip were checked and a further one may not
            // exist.
            CSwingJoint* j = i + 1 < s.joints
                                 ? new (std::nothrow) CSwingJoint(m_pShot, parent, node, parent + 2, mass, kSwingSpring,
                                                                  s.damper, 1.0f, -kClothLimit, kClothLimit,
                                                                  -kClothLimit, kClothLimit, nullptr, nullptr)
                                 : new (std::nothrow) CSwingJoint(m_pShot, parent, node, s.lastLength, mass, kSwingSpring,
                                                                  s.damper, 1.0f, -kClothLimit, kClothLimit,
                                                                  -kClothLimit, kClothLimit, nullptr, nullptr);
            if (!j) {
                ZvErrorPrint("%s: no room for joint %d", s.name, m_iJoints);
                return;
            }
            // Joints are stored strand by strand, so joint i of strand k sits at k * joints + i.
            // JointOf and PreCalc index by this rule, and m_iJoints tells the destructor how many
            // to delete.
            m_apJoint[m_iJoints++] = j;
        }
    // Set only when every joint exists, so the methods that test it can use the whole table
    // without null checks.
    m_bReady = 1;
}

CClothJointed::~CClothJointed() {
    // The slot is shared by all pieces of the class, so it is cleared only if it names this one.
    if (m_owner && *m_owner == this) *m_owner = nullptr;
    if (m_pShot) ZvHeapFree(m_pShot, 0);
    m_pShot = nullptr;
    if (m_pObject) m_pObject->Destroy();
    m_pObject = nullptr;
    for (int i = 0; i < m_iJoints; ++i) delete m_apJoint[i];
}

// Finds the joint that turns a node, or null for a node outside the strands. In CCloth_L00 node 17
// lies in the second strand, which covers 15 to 23, so the index is 1 * 9 + 2 = 11.
CSwingJoint* CClothJointed::JointOf(int node) const {
    for (int k = 0; k < m_spec.strands; ++k) {
        const int first = m_spec.firstParent[k] + 1;
        if (node >= first && node < first + m_spec.joints) return m_apJoint[k * m_spec.joints + (node - first)];
    }
    return nullptr;
}

void CClothJointed::PreCalc(KfMatrixQXGL* m) {
    if (!m_bReady) return;
    // Row by row: joint i of every strand before joint i + 1 of any.
    for (int i = 0; i < m_spec.joints; ++i)
        for (int k = 0; k < m_spec.strands; ++k) m_apJoint[k * m_spec.joints + i]->PrePass(m_vWind, m);
}

// Runs inside the rebuild that Calc starts, once for a flagged node. Only the rotation is
// replaced; the node keeps the position the rebuild gave it.
void CClothJointed::SolveNode(int node, KfMatrixQXGL* matrix) {
    CSwingJoint* j = JointOf(node);
    if (!j) return;
    j->Calc(&m_mtxBase);
    KfCopyMatrixRotation(matrix, &j->m_pJoint->m_mtx);
}

// Solves the piece by rebuilding its shot with the class callback installed. The callback gets
// only a node number and a matrix, so base matrix and owner slot must be set before the rebuild.
// Pieces of one class share that slot and must therefore rebuild one after another.
void CClothJointed::Calc(KfMatrixQXGL* m) {
    if (!m_bReady) return;
    m_mtxBase = *m;
    // This piece names itself to its class's callback only for its own rebuild; the joints
    // solve in node order from there.
    *m_owner = this;
    QbCallbackSetModelFunction(m_callback);
    // Only the nodes turned by joints are flagged; a strand's first parent keeps the model's own
    // pose.
    for (int k = 0; k < m_spec.strands; ++k)
        for (int i = 0; i < m_spec.joints; ++i) m_pObject->AddCallback(m_spec.firstParent[k] + 1 + i, 0);
    QbMatrixShotMakeByModel(m_pShot, m_pObject->GetModel(), m_pObject->m_nodeFlags);
    // Flags and function are removed straight after the rebuild, so later work on models does not
    // run this piece's solver.
    m_pObject->DeleteAllCallback();
    QbCallbackSetModelFunction(nullptr);
    *m_owner = nullptr;
    // The solved pose is handed to the object that Draw shows. A paused figure skips Calc and so
    // keeps drawing the last pose copied here.
    m_pObject->CopyNodeMatrix(m_pShot->Matrices(), m_pShot->nodeCount);
}

void CClothJointed::Draw(KfMatrixQXGL* m, int) {
    if (m_bReady) ClothDrawModel(m_pObject, m);
}

// Each class, its table row, its callback and the slot that names the piece rebuilding now.
#define CLOTH_JOINTED_DEFINE(Name, ...)                                                    \
    namespace {                                                                           \
    CClothJointed* s_##Name##Owner = nullptr;                                             \
    }                                                                                     \
    const ClothSpec Name::kSpec = {#Name, __VA_ARGS__};                                   \
    void Name##_Callback(int node, KfMatrixQXGL* matrix, uint32_t) {                      \
        if (s_##Name##Owner && matrix) s_##Name##Owner->SolveNode(node, matrix);          \
    }                                                                                     \
    Name::Name() : CClothJointed(kSpec, &Name##_Callback, &s_##Name##Owner) {}

//                    entry strands joints first parents  tip   mass  step  damper
CLOTH_JOINTED_DEFINE(CCloth_L00, 1, 3, 9, {3, 14, 25}, 5.4f, 2.0f, 0.2f, 0.9f)
CLOTH_JOINTED_DEFINE(CCloth_L01, 2, 3, 7, {3, 12, 21}, 5.4f, 4.0f, 0.5f, 0.9f)
CLOTH_JOINTED_DEFINE(CCloth_S00, 5, 1, 7, {3}, 7.4f, 2.5f, 0.2f, 0.8f)
CLOTH_JOINTED_DEFINE(CCloth_Head00, 3, 2, 4, {2, 7}, 2.4f, 0.5f, 0.01f, 0.7f)
CLOTH_JOINTED_DEFINE(CCloth_Head01, 4, 2, 4, {2, 7}, 2.4f, 0.5f, 0.01f, 0.7f)
CLOTH_JOINTED_DEFINE(CCloth_Chain00, 0, 1, 11, {2}, 2.6f, 60.0f, 5.0f, 0.7f)

#undef CLOTH_JOINTED_DEFINE

// ---- the earring ----------------------------------------------------------------------------

CCloth_Pierce00::CCloth_Pierce00() : m_pSwing(nullptr) {
    m_vWind = {0.0f, 0.0f, 0.0f, 1.0f};
    QbObject3D* model = DataMgr_GetObject3D(kClothBank, kClothPierceEntry);
    if (!model) {
        ZvErrorPrint("CCloth_Pierce00: no model at bank %d entry %d", kClothBank, kClothPierceEntry);
        return;
    }
    // The swing stays null if the model or the memory is missing, and the other methods test for
    // that.
    m_pSwing = new (std::nothrow) CSwingObject(model, kPierceLength, kPierceMass, kSwingSpring, kPierceDamper, 1.0f,
                                               -kClothLimit, kClothLimit, -kClothLimit, kClothLimit);
}

CCloth_Pierce00::~CCloth_Pierce00() { delete m_pSwing; }

void CCloth_Pierce00::PreCalc(KfMatrixQXGL* m) {
    if (!m_pSwing) return;
    // The wind goes into the swing's force ahead of its pre-pass, whereas the jointed pieces pass
    // theirs to each joint.
    SwingDrawWind(&m_pSwing->m_vForce, m_vWind);
    m_pSwing->PreCalc(m);
}

void CCloth_Pierce00::Calc(KfMatrixQXGL* m) {
    if (m_pSwing) m_pSwing->Calc(m);
}

void CCloth_Pierce00::Draw(KfMatrixQXGL* m, int) {
    if (!m_pSwing) return;
    KfMatrixQXGL tilted;
    // The swing is applied only at the draw, as a tilt about X and Z with no turn about Y. It goes
    // into a local copy, so the caller's matrix stays as it was.
    KfRotateMatrixXYZ(&tilted, m, m_pSwing->m_iAngX, 0, m_pSwing->m_iAngZ);
    ClothDrawModel(m_pSwing->m_pObject, &tilted);
}
