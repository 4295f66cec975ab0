// The background manager: model slots, effect slots, UV scroll, drawing and the facade.
#include "game/stage/bg_mgr.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufv_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"
#include "scene/kernel/ryk_math.h"

// Holds the stage's visible background in model and effect slots and draws it. Each frame Main
// moves the shared UV offset and steps the trunks, Post completes the step for those still
// running, and Draw renders the slots for the game scene and again for reflecting planes. AddBgSet
// places a table row, passing collision, articles and effect plays to their own managers and
// noting the collision ids in AddBgList. The BgMgr_ functions at the end reach the manager through
// pBgMgr and do nothing when there is none.
CBgMgr* pBgMgr = nullptr;
// Only sets made by AddBgSet are listed, so BgMgr_SetBgClear leaves collision created elsewhere
// standing.
std::vector<int> AddBgList;

namespace {

constexpr float kWaterScroll = 0.001f;
constexpr int kWaterRenderTexture = 4;
// The effect plays of a set draw into the game scene.
constexpr int kEffectPlayEnv = 5;

// Texture `texture` of the bank's shared model shows render texture `renderTexture`.
void ChangeTexture(int bank, int index, int texture, int renderTexture) {
    QbObject3D* model = DataMgr_GetObject3D(bank, index);
    QbTextureSurface* surface = EnvMgr_GetRenderTex(renderTexture);
    if (model && model->m_texture && surface) model->m_texture->ChangeTextureBySurface(surface, texture);
}

void Wrap(float* v) {
    if (*v < 0.0f) *v += 1.0f;
    if (*v > 1.0f) *v -= 1.0f;
}

}  // namespace

CBgMgr::CBgMgr(MlTask* parent)
    : MlTask(parent), m_model(), m_u(0), m_v(0), m_uSpeed(0), m_vSpeed(0), m_textureBias(kBgTextureLODBias),
      m_pDiamante(new CAvpDiamante(0)), m_trunk(), m_sortGroup(kBgModelSortGroup), m_ufrSortGroup(kBgUfrSortGroup) {
    for (BgTrunkData& t : m_trunk) KfUnitMatrix(&t.matrix);
    // A list left by an earlier manager names sets that are gone with their stage.
    AddBgList.clear();
    pBgMgr = this;
}

CBgMgr::~CBgMgr() {
    // Trunks are deleted before m_pDiamante because they were started on it.
    for (BgTrunkData& t : m_trunk) {
        delete t.trunk;
        t.trunk = nullptr;
    }
    delete m_pDiamante;
    m_pDiamante = nullptr;
    if (pBgMgr == this) pBgMgr = nullptr;
}

// Takes the first unused slot, or gives null when there is none. A null position means the origin
// and a null rotation no turn. The reflect value picks the drawing pass: 0 for the game scene, 1
// for reflecting planes.
CBgMgr::BgModelData* CBgMgr::AddModel(int bank, int index, const KfVectorQXGL* position, const KfRotationWIN* rotation,
                                      int reflect, int uvScroll) {
    for (BgModelData& m : m_model) {
        if (m.used) continue;
        m.used = 1;
        m.bank = bank;
        m.index = index;
        m.reflect = reflect;
        m.old = 0;
        m.pos = position ? *position : KfVectorQXGL{0, 0, 0, 1};
        m.rot = rotation ? *rotation : KfRotationWIN{0, 0, 0, 0};
        m.uvScroll = uvScroll;
        return &m;
    }
    return nullptr;
}

// The type decides what an entry becomes: 0 to 2 a model and 3 collision at any pass, 4 an article
// at pass 1 or a model at pass 2, 5 collision at pass 2, 6 an effect play at pass 1 or 2. Other
// combinations, such as type 4 at pass 0, are skipped. The result is 1 even when an entry found no
// slot, and a second call for the same row adds its models again.
int CBgMgr::AddBgSet(int row, KfVectorQXGL* base, int pass, int id, unsigned int) {
    if (row < 0 || row >= kBgSetRows || pass < 0 || pass > 2) return 0;
    const BgSetTable& table = BgSetTableList[row];
    for (int i = 0; i < table.count; ++i) {
        const BgSetEntry& e = table.entries[i];
        KfVectorQXGL p = base ? *base : KfVectorQXGL{0, 0, 0, 1};
        p.x += e.offset[0];
        p.y += e.offset[1];
        p.z += e.offset[2];
        const KfRotationWIN rot = {e.rot[0], e.rot[1], e.rot[2], e.pad};
        const bool model = e.type <= 2 || (e.type == 4 && pass == 2);
        const bool collision = e.type == 3 || (e.type == 5 && pass == 2);
        // A negative type passes the <= 2 test above, is turned away here and matches no later
        // branch.
        if (model && e.type >= 0) {
            const bool pair = e.type == 0 || e.type == 4;
            BgModelData* slot = AddModel(e.bank, e.index, &p, &rot, 0, e.type == 2);
            // The copy with reflect 1 is what the reflecting planes draw; without it the model
            // would be missing from reflections. It is asked for only if the first slot was
            // granted.
            if (slot && pair) AddModel(e.bank, e.index, &p, &rot, 1, 0);
            if (e.type == 2) {
                // The speeds belong to the manager, not the slot, so this also changes the scroll
                // of models placed earlier.
                if (slot) m_uSpeed = m_vSpeed = kWaterScroll;
                ChangeTexture(e.bank, e.index, 0, kWaterRenderTexture);
            }
        } else if (collision) {
            // A set that could not be made has no id to destroy later.
            const int made = CBgColliMgr::CreateBgCollisionMulti(e.bank, e.index, &p, e.rot[1], nullptr);
            if (made) AddBgList.push_back(made);
        } else if (e.type == 4 && pass == 1 && pArticleMgr) {
            SArticleCreateParam a = {};
            a.id = id;
            a.type = e.article;
            a.variation = e.variation;
            a.position[0] = p.x, a.position[1] = p.y, a.position[2] = p.z;
            a.rotation[0] = e.rot[0], a.rotation[1] = e.rot[1], a.rotation[2] = e.rot[2];
            a.scale[0] = a.scale[1] = a.scale[2] = 1.0f;
            a.modelBank = e.bank;
            a.modelIndex = e.index;
            a.motionBank = a.motionIndex = -1;
            a.startFrame = -1.0f;
            ArticleMgr_CreateArticle(&a);
        } else if (e.type == 6 && pass >= 1) {
            SUfrPlayCreateParam u = {};
            u.id = id;
            u.prepared = 1;
            u.holder = BossMgr_GetDiamantePtr(e.effectSlot);
            u.trunk = e.trunk;
            u.env = kEffectPlayEnv;
            u.position[0] = p.x, u.position[1] = p.y, u.position[2] = p.z;
            u.rotation[0] = e.rot[0], u.rotation[1] = e.rot[1], u.rotation[2] = e.rot[2];
            UfrPlyMgr_CreateUfrPlay(&u);
        }
    }
    return 1;
}

int CBgMgr::AddChangeTexBgModel(int bank, int index, int texture, int renderTexture, KfVectorQXGL* position,
                                KfRotationWIN* rotation, float uSpeed, float vSpeed) {
    BgMgr_AddBgModel(bank, index, position, rotation, uSpeed, vSpeed);
    ChangeTexture(bank, index, texture, renderTexture);
    return 1;
}

// The bank is checked before the release, so a request for one that is not loaded leaves the
// present data in place.
int CBgMgr::SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex) {
    if (!IsLoadDataBank(bank)) return 0;
    m_pDiamante->Release();
    m_pDiamante->Load(bank, nativeIndex, resourceIndex);
    return 1;
}

// The environment attribute is 16 bits wide; without the limit, 0x10000 would be cut to 0 in
// DrawProc.
int CBgMgr::SetBgSortGroup(unsigned group) {
    m_sortGroup = group > 0xFFFF ? 0xFFFF : group;
    return 1;
}

int CBgMgr::SetBgUfrSortGroup(unsigned) {
    m_ufrSortGroup = kBgUfrSortGroup;
    return 1;
}

// A pause halts both scroll and trunks, while Draw does not test for it and goes on showing the
// last state.
void CBgMgr::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_uSpeed != 0.0f || m_vSpeed != 0.0f) {
        m_u += m_uSpeed * step;
        Wrap(&m_u);
        m_v += m_vSpeed * step;
        Wrap(&m_v);
    }
    // All scrolling slots get the same offset. It is set on the loaded model, so slots that share
    // a bank and index scroll together.
    for (const BgModelData& m : m_model)
        if (m.used && m.uvScroll)
            if (QbObject3D* o = DataMgr_GetObject3D(m.bank, m.index)) o->SetUvOffset(m_u, m_v);
    for (BgTrunkData& t : m_trunk) {
        if (!t.trunk) continue;
        EnvMgr_SetEnv(kEnvGameScene);
        RykMatrixCopy(t.trunk->GetCoordinateMatrix(), &t.matrix);
        t.trunk->ServerExec(step);
        // An ended trunk is freed before Post can reach it, and its slot is open again for
        // BgMgr_AddBgUlfrexia.
        if (t.trunk->IsEnd()) {
            delete t.trunk;
            t.trunk = nullptr;
        }
    }
}

void CBgMgr::Post() {
    if (g_CPauseMgr.IsPause()) return;
    for (BgTrunkData& t : m_trunk)
        if (t.trunk) t.trunk->ServerPostExec();
}

void CBgMgr::Draw() {
    DrawProc(kEnvGameScene, 0);
    for (int plane = 0; plane < kReflectSets; ++plane) {
        int env = -1, mask = 0;
        if (ReflectMgr_IsReflect(plane, &env, &mask, nullptr) && (mask & kReflectDrawBackground)) DrawProc(env, 1);
    }
}

void CBgMgr::DrawProc(int env, unsigned reflect) {
    QbEnv* e = EnvMgr_SetEnv(env);
    if (!e) return;
    const uint16_t formerGroup = e->GetAttribute()->sortGroup;
    const bool regrouped = formerGroup != m_sortGroup;
    if (regrouped) e->_stackAttribute()->sortGroup = uint16_t(m_sortGroup);
    // Copied before the next line overwrites it, so the environment's own direction can be put
    // back at the end.
    const KfVectorQXGL direction = e->GetAttribute()->reflect;
    e->_stackAttribute()->reflect = {0, 1, 0, 0};
    const float bias = e->GetAttribute()->textureLODBias;
    QbAttribute* a = e->_stackAttribute();
    a->textureLODBias = m_textureBias;
    a->depthWrite[0] = a->depthWrite[1] = a->depthWrite[2] = 0;
    for (const BgModelData& m : m_model) {
        if (!m.used || m.old || unsigned(m.reflect) != reflect) continue;
        QbObject3D* model = DataMgr_GetObject3D(m.bank, m.index);
        if (!model) continue;
        KfMatrixQXGL matrix;
        KfUnitMatrix(&matrix);
        KfTranslateMatrix(&matrix, &matrix, &m.pos);
        KfRotateMatrixXYZ(&matrix, &matrix, m.rot.x, m.rot.y, m.rot.z);
        e->SetCurrentMatrix(&matrix);
        if (pShadowMgr && !pShadowMgr->m_shadowsOff)
            e->_stackAttribute()->_setControl(~kShadowReceiveMask, pShadowMgr->m_receiveBits);
        LightMgr_SetLightScene(kLightSceneBackground);
        model->Draw();
        // The receive bits are cleared after each model, so they do not carry over to the trunks
        // drawn later in this pass.
        if (pShadowMgr) e->_stackAttribute()->_setControl(~kShadowReceiveMask, 0);
    }
    // The bias goes back before the trunks are drawn, so m_textureBias applies to the models
    // alone.
    e->_stackAttribute()->textureLODBias = bias;
    if (m_ufrSortGroup != m_sortGroup) e->_stackAttribute()->sortGroup = uint16_t(m_ufrSortGroup);
    // Trunks are drawn in the game scene pass only. They get a unit matrix because Main has
    // already copied their placement into their own coordinate matrix; setting it here as well
    // would apply it twice.
    if (!reflect) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        for (const BgTrunkData& t : m_trunk) {
            if (!t.trunk) continue;
            e->SetCurrentMatrix(&unit);
            QbUlfrexDraw(t.trunk, nullptr, 0);
        }
    }
    e->_stackAttribute()->reflect = direction;
    if (regrouped) e->_stackAttribute()->sortGroup = formerGroup;
}

// ---- facade -----------------------------------------------------------------------------------

MlTask* new_BgMgr(MlTask* parent) { return new CBgMgr(parent); }

// Speeds are shared by all scrolling models, so the latest scrolling one sets them for the rest; a
// model with both speeds 0 leaves them alone. An axis with speed 0 has its offset reset: speeds
// 0.002 and 0 put m_v back to 0, so it does not stay part way.
int BgMgr_AddBgModel(int bank, int index, KfVectorQXGL* position, KfRotationWIN* rotation, float uSpeed, float vSpeed) {
    if (!pBgMgr) return 0;
    const bool scroll = uSpeed != 0.0f || vSpeed != 0.0f;
    if (!pBgMgr->AddModel(bank, index, position, rotation, 0, scroll)) return 0;
    if (scroll) {
        pBgMgr->m_uSpeed = uSpeed;
        pBgMgr->m_vSpeed = vSpeed;
        if (uSpeed == 0.0f) pBgMgr->m_u = 0.0f;
        if (vSpeed == 0.0f) pBgMgr->m_v = 0.0f;
    }
    return 1;
}

// Uses the first slot without a trunk and gives 0 when all are taken. If the trunk cannot be
// started the slot stays free, since only the pointer marks it as used.
int BgMgr_AddBgUlfrexia(int id, int trunk, KfVectorQXGL* position, KfRotationWIN* rotation) {
    if (!pBgMgr || !pBgMgr->m_pDiamante) return 0;
    for (CBgMgr::BgTrunkData& t : pBgMgr->m_trunk) {
        if (t.trunk) continue;
        t.trunk = CTrunk::StartOn(pBgMgr->m_pDiamante, trunk);
        if (!t.trunk) return 0;
        t.id = id;
        KfUnitMatrix(&t.matrix);
        if (position) KfTranslateMatrix(&t.matrix, &t.matrix, position);
        if (rotation) KfRotateMatrixXYZ(&t.matrix, &t.matrix, rotation->x, rotation->y, rotation->z);
        return 1;
    }
    return 0;
}

// An id of -1 clears every slot. Several trunks may share an id and all of them go; the result is
// 1 even if none matched.
int BgMgr_ClearBgUlfrexia(int id) {
    if (!pBgMgr) return 0;
    for (CBgMgr::BgTrunkData& t : pBgMgr->m_trunk)
        if (id == -1 || t.id == id) {
            delete t.trunk;
            t.trunk = nullptr;
        }
    return 1;
}

int BgMgr_SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex) {
    return pBgMgr ? pBgMgr->SetUlfrexiaData(bank, nativeIndex, resourceIndex) : 0;
}

int BgMgr_SetBgSortGroup(unsigned int group) { return pBgMgr ? pBgMgr->SetBgSortGroup(group) : 0; }

void BgMgr_SetBgTextureLODBiasParam(float bias) {
    if (pBgMgr) pBgMgr->m_textureBias = bias;
}

// Marked slots are no longer drawn but stay used, so AddModel cannot hand them out while the new
// models are being added. New slots start with old at 0 and are drawn at once.
int BgMgr_StartCrossFade() {
    if (!pBgMgr) return 0;
    for (CBgMgr::BgModelData& m : pBgMgr->m_model)
        if (m.used) m.old = 1;
    return 1;
}

// Only slots marked by BgMgr_StartCrossFade are reset; models added since then stay.
int BgMgr_FinishCrossFade() {
    if (!pBgMgr) return 0;
    for (CBgMgr::BgModelData& m : pBgMgr->m_model)
        if (m.old) m = CBgMgr::BgModelData();
    return 1;
}

// Clears models and listed collision only; running trunks need BgMgr_ClearBgUlfrexia. An id whose
// set is already gone is ignored by the registry, and the list is emptied so that no id is
// destroyed again after it has been reused.
int BgMgr_SetBgClear() {
    if (!pBgMgr) return 0;
    for (int id : AddBgList) CBgColliMgr::DestroyBgCollisionMulti(id);
    AddBgList.clear();
    for (CBgMgr::BgModelData& m : pBgMgr->m_model) m = CBgMgr::BgModelData();
    return 1;
}
