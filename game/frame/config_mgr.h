// The configuration manager: the screen size and its ratio class, the cabinet's region, and
// the game's settings, bookkeeping and ranking records on the board's backup devices.
#pragma once

#include <cstdint>

class CConfigMgr {
public:
    void Init(unsigned width, unsigned height);
    void DeviceStart();
    int ExecServer();

    void GetScreenSize(unsigned* width, unsigned* height) const {
        *width = m_screenWidth;
        *height = m_screenHeight;
    }
    // The ratio class, -1 unless 0 to 5.
    int GetScreenRatio() const { return m_screenRatio >= 0 && m_screenRatio <= 5 ? m_screenRatio : -1; }
    int GetRegion() const;
    int GetLanguage() const { return GetRegion() != 0 ? 1 : 0; }

    unsigned m_screenWidth = 0, m_screenHeight = 0;
    int m_screenRatio = -1;
    int m_deviceStarted = 0;
    int m_settingsValid = 0;
};

extern CConfigMgr* pConfigMgr;

// The ratio class of a screen: 0 for 1.25, 1 for 4/3, 2 for 5/3, 3 for 1024 x 600, 4 for
// 1360 x 768, 5 for 16/9, -1 otherwise.
int ConfigMgrScreenRatioClass(unsigned width, unsigned height);

void ConfigMgr_Init(unsigned width, unsigned height);
void ConfigMgr_Finish();
void ConfigMgr_DeviceStart();
int ConfigMgr_ExecServer();
// Sets the application's quit word: the program ends after the frame and the boot program
// takes over (the operator's test menus are the platform's).
void ConfigMgr_EnterTestMode();
// Neutral values without the manager: a 640 x 480 screen of class -1, region 0.
void ConfigMgr_GetScreenSize(unsigned* width, unsigned* height);
int ConfigMgr_GetScreenRatio();
int ConfigMgr_GetRegion();
int ConfigMgr_GetLanguage();
