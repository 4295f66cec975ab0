// The mode controller, root task of the game's task tree: one top-level mode at a time from the
// mode table (power-on, the attract screens, the game, the warning and logo screens), changed
// on request or after a fixed number of frames over two frames (the old mode's tasks and banks
// go, then the new mode starts), with the global credit and gun managers, the fixed cameras and
// the user-interface lights, and the operator's TEST/SERVICE quit.
#pragma once

#include "game/core/upper_links.h"

#include <cstdint>

#include "framework/task/ml_task.h"

class QbLight;

struct INITFUNCTBL_TYPE {
    MlTask* (*factory)();
    int32_t autoAdvance;  // frames, 0 none
    int32_t next[3];      // successor for regions 0 (Japan), 1 (USA), 2 (export)
};
extern const INITFUNCTBL_TYPE MainModeInitFuncTbl[kModeCount + 1];

class CModeCtrl : public MlTask {
public:
    CModeCtrl(MlTaskSystem* system, const INITFUNCTBL_TYPE* table, int mode);
    ~CModeCtrl() override;

    void Pre() override { ModeControl(); }
    void Main() override;
    void MainOut() override {}
    void Draw() override {}
    void DrawOut() override {}
    void Post() override;
    virtual int SetNextMode(int mode);

    CModeCtrl* SetMode(int mode);
    void Init(const INITFUNCTBL_TYPE* table, int mode);
    void CreateGlobalTask();
    void SetEnv();
    int ModeControl();
    int ModeChangeInit();

    int m_mode;
    int m_nextMode;
    int m_changeRequested;
    int m_framesInMode;
    const INITFUNCTBL_TYPE* m_table;
    MlTask* m_modeTask;
    QbLight* m_light[8];
};

extern CModeCtrl* ModeCtrl;
extern int scoff;
extern uint8_t g_TipBuf[16];
extern int g_TipInputFlag;
extern int g_TipFlag;

MlTask* NewMainMode(MlTaskSystem* system);
void DeleteMainMode();
// The root task, parent of the global managers (none before NewMainMode).
MlTask* ModeCtrlTask();
// 1 while a requested mode change has not started the new mode.
int ModeCtrl_IsChangePending();
// Sets the current mode outright (SetMode), or, without the controller, the mode GetMainMode
// reports (tests and tools that run parts of the game without the task tree).
void ModeCtrl_SetMainMode(int mode);
// Stores the mode a mode factory's task belongs to as the controller's current mode task.
void ModeCtrl_SetModeTask(MlTask* task);

// The successor of mode m for the cabinet's region, the warning and logo skipped while their
// marker files say they were shown.
int ModeCtrlSuccessor(int mode);
// The same for a given region (0 to 2; others read as 0).
int ModeCtrlSuccessorFor(int mode, int region);

// The marker files of the shown-once screens ("warning", "mwlogo") live in ZV_MARKER_DIR,
// default "/var/tmp".
const char* ModeCtrlMarkerDir();
int IsWarningModeDone();
int IsLogoModeDone();
// Touches a marker file of that directory (made directly, without a shell); 1 when it exists.
int ModeCtrlTouchMarker(const char* name);

int SetScrOffset();
void InitTips();
void FixTips();
void ConvTime_dhms(unsigned* days, unsigned* hours, unsigned* minutes, unsigned* seconds, unsigned total);
