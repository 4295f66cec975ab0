// The monitor screen: two effect trunks of its own effect data render into environment 0
// under two lights of its own, and texture 1 of the monitor model shows that environment.
#include "game/stage/monitor.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/pause_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/shader_flag_tbl.h"
#include "game/stage/article_base.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"
#include "scene/kernel/ryk_math.h"

namespace {

// Plays two effect trunks into an off-screen environment and shows the result on a model by
// swapping one of its textures for that environment's surface. The constructor sets up the
// texture, the effect data, the trunks and the lights. In each unpaused frame Main steps the
// trunks and Post finishes the step, while Draw records them even when paused. The light holder
// remembers where its lights went, so that Release can take them out again.
constexpr int kMonitorEnv = 0;
constexpr int kScreenTexture = 1;
constexpr int kEffectBank = 113;
constexpr int kEffectNative = 2;
constexpr int kEffectResource = 8;
constexpr KfColorQXGL kAmbient = {0.2f, 0.25f, 0.3f, 1.0f};
constexpr KfVectorQXGL kDirection = {0.0f, 0.5f, 0.2f, 0.0f};
constexpr KfColorQXGL kColour = {0.9f, 0.95f, 1.0f, 1.0f};

void PutLights(QbLightPack* pack, QbLight* ambient, QbLight* parallel) {
    pack->_setLightAmbient(ambient);
    pack->_setLight(0, parallel);
}

// Each slot is compared by itself, so a pack whose ambient light was replaced still gives up the
// parallel one.
void TakeLights(QbLightPack* pack, const QbLight* ambient, const QbLight* parallel) {
    if (pack->ambient == ambient) pack->_setLightAmbient(nullptr);
    if (pack->light[0] == parallel) pack->_setLight(0, nullptr);
}

}  // namespace

// ---- lights and trunks of the off-screen views ------------------------------------------------

void CRenderTexLights::Make(const KfColorQXGL& ambient, const KfVectorQXGL& direction, const KfColorQXGL& colour) {
    m_pAmbient = new QbLight;
    m_pAmbient->SetLightAmbient(&ambient);
    KfVectorQXGL d;
    // The direction may have any length but zero: (0, 0.5, 0.2) becomes about (0, 0.928, 0.371).
    KfNormalizeVector(&d, &direction);
    m_pParallel = new QbLight;
    m_pParallel->SetLightParallel(&d, &colour);
}

void CRenderTexLights::PutInto(int env) {
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    if (!e || !m_pAmbient) return;
    PutLights(e->_stackLight(), m_pAmbient, m_pParallel);
    PutLights(&e->m_kernelLight, m_pAmbient, m_pParallel);
    // The environment is noted for Release, which can only clean up those listed here; there is
    // room for two.
    for (int& slot : m_env)
        if (slot < 0) {
            slot = env;
            break;
        }
}

// Lights leave the packs before they are destroyed, so no pack keeps a pointer to a dead light.
// Everything is reset at the end, which makes a second call harmless: the monitor's destructor
// calls this and the member's own destructor calls it again.
void CRenderTexLights::Release() {
    for (int& env : m_env) {
        QbEnv* e = env >= 0 ? EnvMgr_GetEnvPtr(env) : nullptr;
        if (e) {
            TakeLights(e->_stackLight(), m_pAmbient, m_pParallel);
            TakeLights(&e->m_kernelLight, m_pAmbient, m_pParallel);
        }
        env = -1;
    }
    if (m_pAmbient) m_pAmbient->Destroy();
    if (m_pParallel) m_pParallel->Destroy();
    m_pAmbient = m_pParallel = nullptr;
}

void RenderTexTrunkExec(CTrunk* trunk, int env, float step) {
    if (!trunk || !EnvMgr_SetEnv(env)) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // The coordinate matrix is reset before every step, so nothing left in it from the last one
    // carries over. The environment stays current afterwards.
    RykMatrixCopy(trunk->GetCoordinateMatrix(), &unit);
    trunk->ServerExec(step);
}

void RenderTexTrunkPost(CTrunk* trunk, int env) {
    if (trunk && EnvMgr_SetEnv(env)) trunk->ServerPostExec();
}

void RenderTexTrunkDraw(CTrunk* trunk, int env) { ArticleTrunkDrawInto(trunk, env); }

// ---- CMONITOR00 -------------------------------------------------------------------------------

CMONITOR00::CMONITOR00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleRenderTex(parent, p, slot, kRenderTexSide, kRenderTexSide, kRenderTexSide, kRenderTexSide, kRenderTexAspect,
                        kMonitorEnv, -1, -1),
      m_pDiamante(nullptr), m_pTrunkA(nullptr), m_pTrunkB(nullptr) {
    QbTextureSurface* screen = EnvMgr_GetRenderTex(kMonitorEnv);
    // If the model, its texture or the surface is absent, the model keeps the texture it came
    // with.
    if (m_pObj && m_pObj->m_texture && screen) m_pObj->m_texture->ChangeTextureBySurface(screen, kScreenTexture);
    // This table is in force for the load and both trunk starts; afterwards the default
    // draw-object table is selected, whichever was set before.
    QbQxSetShaderFlagTable(ShaderFlagTbl_STANDARD);
    m_pDiamante = new CAvpDiamante(0);
    m_pDiamante->Load(kEffectBank, kEffectNative, kEffectResource);
    m_pTrunkA = CTrunk::StartOn(m_pDiamante, 0);
    m_pTrunkB = CTrunk::StartOn(m_pDiamante, 1);
    QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
    if (EnvMgr_GetEnvPtr(kMonitorEnv)) {
        m_lights.Make(kAmbient, kDirection, kColour);
        m_lights.PutInto(kMonitorEnv);
    }
}

CMONITOR00::~CMONITOR00() {
    // Both trunks were started on m_pDiamante, so they go before the data.
    delete m_pTrunkA;
    delete m_pTrunkB;
    delete m_pDiamante;
    m_pTrunkA = m_pTrunkB = nullptr;
    m_pDiamante = nullptr;
    m_lights.Release();
}

void CMONITOR00::Main() {
    if (g_CPauseMgr.IsPause() || !m_pDiamante) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    RenderTexTrunkExec(m_pTrunkA, kMonitorEnv, step);
    RenderTexTrunkExec(m_pTrunkB, kMonitorEnv, step);
}

void CMONITOR00::Draw() {
    if (m_pDiamante) {
        RenderTexTrunkDraw(m_pTrunkA, kMonitorEnv);
        RenderTexTrunkDraw(m_pTrunkB, kMonitorEnv);
    }
    DrawCore(kLightSceneBackground, kEnvGameScene);
}

void CMONITOR00::Post() {
    // The same test as in Main, so a paused frame skips both halves of the step.
    if (g_CPauseMgr.IsPause() || !m_pDiamante) return;
    RenderTexTrunkPost(m_pTrunkA, kMonitorEnv);
    RenderTexTrunkPost(m_pTrunkB, kMonitorEnv);
}
