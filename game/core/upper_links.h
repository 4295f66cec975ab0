// What the services ask of the floors above them: the program's globals and server passes, the
// mode controller's and game manager's state, the subtitle queue, and the few world managers'
// flat functions the services draw or decide through. Declared here and defined above, so that
// no service names a header of the director, the world or the program; the definers' own
// headers include this one, so each name keeps a single declaration.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

class QbEnv;

// The program (game/program/): its JVS state, the fatal-error flag the sound engine raises, the
// server passes long waits run, the power-on steps the power-on screen drives, and the quit
// request.
extern int bHaveJvs;    // JVS hardware present
extern int bEnableJvs;  // JVS exchange running
// Set by a fatal error of the sound engine: the program ends after the frame with a failure
// status.
extern int g_AppFatalError;
// The timer count at power-on (the mode changes log the time since).
extern uint64_t g_PowerOnTimer;
// Extra server passes the event script asks for each frame.
extern int ExtraServerExecTimes;
// One server pass: texture upload, file server, AQS streams, audio runtime, then the gated
// game servers. Long blocking operations run it while they wait.
void AppExecServerPass();
// The gate alone, with only the sound server behind it (the bank loader's warm-up loop).
void AppExecGatedSoundServer();
// One step of power-on; the next step to run (the last one repeats).
int AppPowerOnInitExec(int step);
// Ends the main loop after the frame under way (nothing before the application exists).
void AppRequestQuit();

// The mode controller (game/director/mode_ctrl).
enum {
    kModePowerOn = 0, kModeAdvertise = 1, kModeTitle = 2, kModeRatingAd = 3, kModeRatingGo = 4, kModeTutorial = 5,
    kModeDemo = 6, kModeRanking = 7, kModeGame = 8, kModeWarning = 9, kModeLogo = 10, kModeCount = 11,
};
int GetMainMode();
// Asks the mode controller for a mode (the mode asked; nothing without the controller).
int ModeCtrl_SetNextMode(int mode);

// The game manager (game/director/game_mgr): neutral values without one.
int GmMgr_GetStageNo();
// The rank, 8 without a game manager.
int GmMgr_GetGameDifficulty();

// The subtitle queue (game/director/subtitle_mgr): queues a line in the first free entry (shown
// at once when that is the first; dropped when all ten are used): font 1 the system font, other
// values the stage font; the voice a stream id or -1. Nothing without the manager.
void STMgr_QueueText(int fontSel, int textIndex, float time, float delay, int voice);

// The render-environment manager (game/camera/env_mgr): null or 0 without it.
constexpr int kEnvCount = 18;
constexpr int kEnvGameScene = 5;
constexpr int kEnvSprite = 15;
constexpr int kEnvUI = 16;
QbEnv* EnvMgr_GetEnvPtr(int n);
QbEnv* EnvMgr_SetEnv(int n);
int EnvMgr_IsEnableRender(int n);

// The gun and player managers (game/combat/).
// 1 while the gun manager exists.
int GunMgr_IsExist();
// The players playing (0, 1, 2 both; -1 none or without the manager).
int PlayerMgr_GetNowPlayer(int wide);

// The boss manager (game/bosses/common/boss_services).
// The running boss-stage block's id, 0 when no boss stage runs.
int BossMgr_GetBossStageState();
// The boss stage's elevator matrix while the elevator exists, else the unit matrix.
void GetElevatorMatrix(KfMatrixQXGL* m);

// The camera control (game/camera/cam_ctrl_mgr): 0 without the manager.
int CamCtrlMgr_GetCamMatrix(KfMatrixQXGL* out);
