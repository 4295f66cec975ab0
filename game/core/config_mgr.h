// The configuration manager: the screen size and its ratio class, the cabinet's region, and
// the game's settings, bookkeeping and ranking records on the board's backup devices, read and
// repaired at power-on and written back by the periodic server (the backup record at most every
// 2000 ms).
#pragma once

#include <cstdint>

#include "game/core/backup_records.h"
#include "game/core/switches.h"

// What the operator's bookkeeping screen shows (37 words; times in seconds).
struct tagBOOKKEEPING_DATA {
    uint32_t plays;
    uint32_t firstPlays;
    uint32_t continues;
    uint32_t powerOnSeconds;
    uint32_t gameSeconds;
    uint32_t averagePlaySeconds;
    uint32_t longestPlaySeconds;
    uint32_t shortestPlaySeconds;
    uint32_t histogram[kPlayTimeBuckets];
    uint32_t triggerPresses[2];
    uint32_t triggerHoldSeconds[2];
    uint32_t weaponPresses[2];
    uint32_t shakes[2];
};
static_assert(sizeof(tagBOOKKEEPING_DATA) == 37 * 4, "bookkeeping data");

constexpr uint64_t kBackupWriteIntervalMs = 2000;
constexpr int kConfigMgrRecords = 4;
constexpr uint64_t kShakeMinIntervalMs = 200;
constexpr uint64_t kPlayTimeBucketMs = 30000;

class CConfigMgr {
public:
    CConfigMgr();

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
    int GetDifficulty() const;
    int GetLifeInitial() const;
    int GetLifeMax() const;
    int GetBloodColor() const;
    int GetViolenceLevel() const;
    int GetAdverSound() const;
    UserEepRecord* GetUserEepData() { return m_eep; }
    RankEntry* GetRankDataPtr() { return m_rank->entry; }
    uint16_t* GetGunAdjust(int player) { return m_eep->gun[player == 0 ? 0 : 1].position; }
    uint16_t* GetGunAccelAdjust(int player) { return m_eep->gun[player == 0 ? 0 : 1].accel; }
    void GetBookkeepingData(tagBOOKKEEPING_DATA* out) const;

    void ReqEepDataUpdate() { m_eepRequest = 1; }
    void ReqRankDataUpdate() { m_rankRequest = 1; }

    void SetBookGmGameStart();
    void SetBookGmGameEnd();
    void SetBookPlGameStart(int player);
    void SetBookPlGameCont(int player);
    void SetBookPlGameEnd(int player);
    void SetBookPlGunTriggerPress(int player);
    void SetBookPlGunTriggerRelease(int player);
    void SetBookPlGunWeaponButtonPress(int player);
    void SetBookPlGunShake(int player);

    void ClearUserBackupData();
    void ExitTestMode();

    unsigned m_screenWidth = 0, m_screenHeight = 0;
    int m_screenRatio = -1;
    UserEepRecord* m_eep;
    UserBackupRecord* m_backup;
    RankRecord* m_rank;
    AM_BACKUP_RECORD m_eepRecords[2];
    AM_BACKUP_RECORD m_backupRecords[2];
    AM_BACKUP_RECORD m_rankRecords[2];
    int m_deviceStarted = 0;
    int m_settingsValid = 0;
    int m_eepRequest = 0, m_backupRequest = 0, m_rankRequest = 0;
    uint64_t m_timeBaseMs = 0;
    uint64_t m_frozenStartMs = 0, m_frozenPowerOnMs = 0;
    uint64_t m_gameStartMs = 0;
    uint64_t m_playStartMs[2] = {};
    int m_continuedThisGame[2] = {};
    uint64_t m_triggerPressMs[2] = {};
    uint64_t m_lastBackupWriteMs = 0;
    int m_triggerHeld[2] = {};
    int m_shake[2] = {}, m_shakePrevious[2] = {};
    uint64_t m_lastShakeMs[2] = {};
    // Per player: first play, play, continued game, continue.
    int m_playFlags[2][4] = {};
    // Records whose last write failed (EEPROM, backup, ranking, the board's credit
    // configuration): written again at the next run.
    int m_writeFailed[kConfigMgrRecords] = {};

    // The end of the run: what waits is written once more and what could not be is said.
    // False when something is left unsaved.
    bool Finish();

private:
    void Defaults();
    void ResetCredits(int region);
    void ResetRecord(int which, int readResult, int region, bool blank);
    void TakeRegionPrices(int region);
    int Write(int which);
    bool WriteRecord(int which);
};

extern CConfigMgr* pConfigMgr;

// The ratio class of a screen: 0 for 1.25, 1 for 4/3, 2 for 5/3, 3 for 1024 x 600, 4 for
// 1360 x 768, 5 for 16/9, -1 otherwise.
int ConfigMgrScreenRatioClass(unsigned width, unsigned height);

// The framework time in ms the manager reads; tests replace it (null restores it).
typedef uint64_t (*ConfigMgrClockFunc)();
void ConfigMgr_SetClock(ConfigMgrClockFunc clock);

void ConfigMgr_Init(unsigned width, unsigned height);
// The manager's end (CConfigMgr::Finish) and its deletion: 1, or 0 when something the board
// state should hold was not saved (said), which the program's status tells.
int ConfigMgr_Finish();
void ConfigMgr_DeviceStart();
int ConfigMgr_ExecServer();
// Sets the application's quit word: the program ends after the frame and the boot program
// takes over (the operator's test menus are the platform's).
void ConfigMgr_EnterTestMode();
void ConfigMgr_DispDebug();
void ConfigMgr_ReqEepDataUpdate();
void ConfigMgr_ReqRankDataUpdate();
// The ranking record's ten rows, best first, writable in place; null without the manager.
RankEntry* ConfigMgr_GetRankDataPtr();
int ConfigMgr_GetFinalStage();
int ConfigMgr_GetOperation();
void ConfigMgr_GetBookkeepingData(tagBOOKKEEPING_DATA* out);

// Neutral values without the manager: a 640 x 480 screen of class -1, region 0, the defaults.
void ConfigMgr_GetScreenSize(unsigned* width, unsigned* height);
int ConfigMgr_GetScreenRatio();
int ConfigMgr_GetRegion();
int ConfigMgr_GetLanguage();
int ConfigMgr_GetBloodColor();
// The attract-sound setting (1 before the settings are read, and without the manager).
int ConfigMgr_GetAdverSound();
// The operator's difficulty 0 to 4 (2 without the manager).
int ConfigMgr_GetDifficulty();
// Bookkeeping of game starts and ends (nothing without the manager).
void ConfigMgr_SetBookGmGameStart();
void ConfigMgr_SetBookGmGameEnd();

// Gun calibration helpers: player 0, or any other number for player 2.
// A player's gun calibration as the gun manager reads it: the raw readings of the upper-left,
// centre and lower-right marks, and the speed sensor's two full-scale deflections. All zero
// without the manager.
struct GunAdjustValueType {
    uint16_t X0, Y0, XC, YC, X1, Y1;
};
// The configured starting and maximum life (3 and 5 without the manager).
int ConfigMgr_GetLifeInitial();
int ConfigMgr_GetLifeMax();
void ConfigMgr_SetBookPlGameStart(int player);
void ConfigMgr_SetBookPlGameEnd(int player);
void ConfigMgr_SetBookPlGameCont(int player);
GunAdjustValueType ConfigMgr_GetGunAdjust(int player);
GunAccelAdjustValueType ConfigMgr_GetGunAccelAdjust(int player);
// Gun bookkeeping of a player (nothing without the manager).
void ConfigMgr_SetBookPlGunTriggerPress(int player);
void ConfigMgr_SetBookPlGunTriggerRelease(int player);
void ConfigMgr_SetBookPlGunWeaponButtonPress(int player);
void ConfigMgr_SetBookPlGunShake(int player);

void SetGunAccelAdjustValue(const uint16_t* value, int player);
void GetGunAccelAdjustValue(uint16_t* value, int player);
void SetGunAccelDefault(int player);
