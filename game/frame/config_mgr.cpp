// The configuration manager's screen, region and start-up.
#include "game/frame/config_mgr.h"

#include <cmath>

#include "framework/zv_arcade.h"
#include "game/frame/app_main.h"
#include "game/frame/jvs_mgr.h"
#include "game/frame/my_app.h"

// Holds the one configuration manager and the flat ConfigMgr functions that forward to it, with
// fallbacks while the pointer is null. ConfigMgr_Init creates it and classifies the screen ratio;
// ConfigMgr_DeviceStart has to follow, since without a manager it does nothing and Init clears the
// started flag that ExecServer returns.
CConfigMgr* pConfigMgr = nullptr;

namespace {

// Ratios compared as floats within 1e-10, which only an exactly equal float passes.
const float kRatios[6] = {1.25f, 4.0f / 3.0f, 5.0f / 3.0f, 1.7066667f, 1.7708334f, 16.0f / 9.0f};

}  // namespace

int ConfigMgrScreenRatioClass(unsigned width, unsigned height) {
    if (height == 0) return -1;
    const float ratio = float(width) / float(height);
    // 1280 x 1024 gives 1.25 and class 0; 1366 x 768 gives about 1.7786, matches no entry and ends
    // as -1.
    for (int i = 0; i < 6; ++i)
        if (std::fabs(ratio - kRatios[i]) < 1e-10) return i;
    return -1;
}

void CConfigMgr::Init(unsigned width, unsigned height) {
    m_deviceStarted = 0;
    m_settingsValid = 0;
    m_screenRatio = -1;
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenRatio = ConfigMgrScreenRatioClass(width, height);
}

int CConfigMgr::GetRegion() const {
    if (!bHaveJvs) return 0;
    const ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
    if (!c) return 0;
    // Any other region reads as 0, the same as no board or no context, and GetLanguage then also
    // gives 0.
    switch (c->sysStatic.region) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
    }
}

void CConfigMgr::DeviceStart() {
    m_deviceStarted = 1;
    m_settingsValid = 1;
}

int CConfigMgr::ExecServer() { return m_deviceStarted; }

void ConfigMgr_Init(unsigned width, unsigned height) {
    // A repeated call keeps the existing object and only resets its state, so held pointers stay
    // valid.
    if (!pConfigMgr) pConfigMgr = new CConfigMgr;
    pConfigMgr->Init(width, height);
}

void ConfigMgr_Finish() {
    delete pConfigMgr;
    pConfigMgr = nullptr;
}

void ConfigMgr_DeviceStart() {
    if (pConfigMgr) pConfigMgr->DeviceStart();
}

int ConfigMgr_ExecServer() { return pConfigMgr ? pConfigMgr->ExecServer() : 0; }

void ConfigMgr_EnterTestMode() {
    if (myapp) myapp->m_quit = 1;
}

void ConfigMgr_GetScreenSize(unsigned* width, unsigned* height) {
    if (pConfigMgr) {
        pConfigMgr->GetScreenSize(width, height);
        return;
    }
    *width = 640;
    *height = 480;
}

int ConfigMgr_GetScreenRatio() { return pConfigMgr ? pConfigMgr->GetScreenRatio() : -1; }
int ConfigMgr_GetRegion() { return pConfigMgr ? pConfigMgr->GetRegion() : 0; }
int ConfigMgr_GetLanguage() { return pConfigMgr ? pConfigMgr->GetLanguage() : 0; }
