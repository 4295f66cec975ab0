// The title and the ranking: the minimal screen's name over a three-dimensional effect set that
// plays in the game scene once its bank is loaded.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/screens/screens.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_system.h"

namespace {

constexpr int kEffectData = 0, kEffectResources = 1;
constexpr int kReadyFlag = 0;  // the job flag the title's load sets
// The screen lights: light sets 1, 2, 4 and 3 (slot 0) with their extra types.
constexpr int kLightSets[4] = {1, 2, 4, 3}, kLightTypes[4] = {2, 7, 1, 1};

}  // namespace

CEffectScreen::CEffectScreen(MlTask* parent, const char* name, int frames, int bank)
    : CMinimalScreen(parent, name, frames), m_bank(bank), m_ready(0) {
    new_FogMgr(this);
    new_UfrPlayMgr(this);
    new_LightMgr(this);
    FogMgr_FogOff();
    // In front of the set's origin. Mode 0 leaves the camera alone; it is set without a blend,
    // which would start from the view the camera last drew with.
    if (QbCamera* c = CamMgr_GetCameraPtr(kCamGameCamera)) {
        c->SetPosition(0.0f, 0.0f, 20.0f);
        c->SetTarget(0.0f, 0.0f, 0.0f);
        c->SetUpVector(0.0f, 1.0f, 0.0f);
    }
    new_CamCtrlMgr(this);
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(0, 0, 10.0f);
    if (pLightMgr)
        for (int i = 0; i < 4; ++i) pLightMgr->SetLightExtraType(kLightSets[i], 0, kLightTypes[i], 1.0f, 1.0f, 1.0f, 60.0f);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.1f};
    QbSystemSetBackColor(clear);
    LightMgr_SetLightUniform1(0.0f, 0.0f, 0.0f, 0.0f);
    LightMgr_SetLightUniform2(1.0f, 1.0f, 1.0f, 4.0f, 0.0f);
}

CEffectScreen::~CEffectScreen() {
    UfrPlyMgr_KillUfrPlayAll();
    FogMgr_FogOff();
    const float clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QbSystemSetBackColor(clear);
    JobMgr_ReqFreeDataBank(m_bank, 0);
}

void CEffectScreen::Pre() {
    if (m_ready || !Loaded()) return;
    m_ready = 1;
    SUfrPlayCreateParam p = {};
    p.bank = m_bank;
    p.dataEntry = kEffectData;
    p.resourceEntry = kEffectResources;
    p.env = kEnvGameScene;
    UfrPlyMgr_CreateUfrPlay(&p);
}

CTitle::CTitle(MlTask* parent) : CEffectScreen(parent, "TITLE", kScreenTitleFrames, kScreenTitleBank) {
    if (!g_pJobMgr) return;
    g_pJobMgr->SetFlag(kReadyFlag, 0);
    JobMgr_ReqEntryDataBank(m_bank, 0, unsigned(DataBankTypeTable[m_bank].bind));
    JobMgr_ReqSetFlag(kReadyFlag, 1);
}

bool CTitle::Loaded() const { return JobMgr_GetFlag(kReadyFlag) != 0; }

CRanking::CRanking(MlTask* parent) : CEffectScreen(parent, "RANKING", kScreenRankingFrames, kScreenRankingBank) {
    JobMgr_ReqEntryDataBank(m_bank, 0, unsigned(DataBankTypeTable[m_bank].bind));
}

bool CRanking::Loaded() const { return IsLoadDataBank(m_bank) != 0; }
