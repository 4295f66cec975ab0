// The event manager: the task of the game manager that runs the current scene's event script.
// Until the scripts and their interpreter exist, a script that is set is a stand-in: it runs
// for a fixed number of frames of scene clock and then ends as EVENT_ENDEVENT ends it (a stage
// scene clears the stage with game message 8; the ending script ends the ending).
#pragma once

#include "framework/task/ml_task.h"

// The context mode words.
constexpr int kEventModeRunning = 0;
constexpr int kEventModeStopped = 1;
// Script kinds.
constexpr int kEventKindGame = 0, kEventKindAdvertise = 4, kEventKindEnding = 5;
// The stand-in scene's length in frames of frame step.
constexpr float kEventStandInFrames = 60.0f;

struct EventContext {
    int mode;
    int kind;
    const int* pc;  // the current record; null when no script is set
    float sceneClock;
    float waitTimer;
    float attackLockTimer;
    int skipping;
    int values[10];
};

class CEvtMgr : public MlTask {
public:
    explicit CEvtMgr(MlTask* parent);
    ~CEvtMgr() override;
    void Pre() override;
    void Main() override;

    int SetEventTable(int stage, int scene, int kind);
    int SetExtraEventTable(int row, int unused);
    int ClearEventTable();

    EventContext* current;
    EventContext mainContext;
    int sceneIndex;
    int stage;
};

extern CEvtMgr* pEvtMgr;
// Set by the ending script's end (EVENT_ENDEVENT of kind 5).
extern int Ending_Finish_flag;

MlTask* new_EvtMgr(MlTask* parent);
// The flat functions do nothing (0) without the manager.
int EvtMgr_ClearEventTable();
// The event manager's mode word; 0 without the manager.
int EvtMgr_GetEventMode();
// Sets the current context's mode word (0 run, 1 stopped); 0 without the manager.
int EvtMgr_SetEventMode(int mode);
int EvtMgr_SetEventTable(int stage, int scene);
int EvtMgr_SetExtraEventTable(int row);
// Fast-forwards the running event; 0 without the manager.
int EvtMgr_EventSkip();
// The route value of the running script's context (its values[1], compared by the next-scene
// commands of routes 291 to 293): stage objects and the player manager write 291 or 292; -99
// means unset.
void EvtMgr_SetRouteValue(int value);
int EvtMgr_GetRouteValue();
// The running script's wait word (its values[2], which an EVENT_WAIT on it waits for to become
// 0): stage objects write 0 to let the script go on; 0 when unset.
void EvtMgr_SetWaitValue(int value);
int EvtMgr_GetWaitValue();
