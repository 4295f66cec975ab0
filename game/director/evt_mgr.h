// The event manager: the task of the game manager that interprets the current scene's event
// script once a frame in one of two contexts (the scene's, and the old scene's during a
// cross-fade), with conditional blocks, loops, waits, the full-screen fade overlay and the
// fast-forward of a cut-scene.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"

// The context mode words.
constexpr int kEventModeRunning = 0;
constexpr int kEventModeStopped = 1;
// Script kinds.
constexpr int kEventKindGame = 0, kEventKindOther = 1, kEventKindAdvertise = 4, kEventKindEnding = 5;
constexpr int kEventValues = 10;
constexpr int kEventLoopSounds = 10;
constexpr float kEventUnset = -99.0f;
constexpr float kEventCrossFadeFrames = 120.0f;

struct EventContext {
    int mode;
    int kind;
    const int32_t* pc;  // the current record; null when no script is set
    float sceneClock;
    float waitTimer;
    float attackLockTimer;
    int skipping;
    const int32_t* loopStart;
    int loopSounds[kEventLoopSounds][2];  // {player handle, cue}; handle -1 free
    int multiId, multiType, multiBank, multiIndex, multiCount;
    const int32_t* multiFirst;
    int values[kEventValues];
};

class CEvtMgr : public MlTask {
public:
    explicit CEvtMgr(MlTask* parent);
    ~CEvtMgr() override;
    void Pre() override;
    void Main() override;
    void Draw() override;

    // The stage's scene row; refused (0, with a log line) outside the tables.
    int SetEventTable(int stage, int scene, int kind);
    int SetExtraEventTable(int row, int unused);
    int ClearEventTable();
    int ClearEventTableScene(int keepSubWeapon);
    void GetSceneId(int* scene, int* position) const;
    int EventSkip();
    void StartCrossFade();
    void FinishCrossFade();

    EventContext* current;
    EventContext mainContext;
    EventContext fadeContext;
    int crossFading;
    float crossFadeLeft;
    int overlayOn;
    int overlayType;
    float overlayLeft;
    float overlayTotal;
    int sceneIndex;
    const int32_t* sceneBase;

private:
    // Runs the current context; fastForward: the event skip's run (returns 1 when it stopped).
    void Run(bool fastForward);
    // One opcode: 1 advanced and go on, 0 end the run (pc left where the opcode left it).
    int Exec(int32_t op, int32_t n, const int32_t* p, bool ff);
    // The commands on the stage world, camera, lights, fog, collision and screen effects, and
    // those on the players, combatants, articles, effect plays, subtitles, sound and movies:
    // 1 advanced, 0 end the run, kEventOpNotMine when op is not one of theirs.
    int ExecWorld(int32_t op, int32_t n, const int32_t* p, bool ff);
    int ExecActors(int32_t op, int32_t n, const int32_t* p, bool ff);
    int Wait(int32_t n, const int32_t* p, bool ff);
    bool WaitCatch(int32_t n, const int32_t* p);
    int WaitCamFrame(int32_t n, const int32_t* p, bool ff);
    int ChangeScene(int32_t n, const int32_t* p);
    int EndEvent();
    void Advance();
    // subWeapon: also switch the sub-weapon off (the end of the event table, not the stage's).
    void ClearStage(bool subWeapon);
    // The scene's lights: the extra types of the light scenes' first slots and the two uniforms.
    void SceneLights();
    static void ResetLightUniforms();
    // The shadows, the post-effect and the glare off.
    static void EffectsOff();
};

constexpr int kEventOpNotMine = -1;

extern CEvtMgr* pEvtMgr;
// Set by the end of the ending and the advertising scripts (EVENT_ENDEVENT of kind 5 or 4).
extern int Ending_Finish_flag;
extern int Advertise_Finish_flag;
// The ending pattern condition 324 compares.
extern int g_iEndingPattern;

MlTask* new_EvtMgr(MlTask* parent);
// The flat functions do nothing (0) without the manager.
int EvtMgr_ClearEventTable();
// The event manager's mode word; 0 without the manager.
int EvtMgr_GetEventMode();
// Sets the current context's mode word (0 run, 1 stopped); 0 without the manager.
int EvtMgr_SetEventMode(int mode);
int EvtMgr_SetEventTable(int stage, int scene);
int EvtMgr_SetExtraEventTable(int row);
int EvtMgr_GetSceneId(int* scene, int* position);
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
// The running script's language word (its values[4]): the advertising screen writes 291 for
// language 0 and 292 for the others, and the advertise script's conditions on value 4 choose by
// it; -99 when unset.
void EvtMgr_SetLanguageValue(int value);
int EvtMgr_GetLanguageValue();
// Takes the full-screen fade away (a script's EVENT_FADECLEAR): the stage result opens over a
// stage that blacked itself out.
void EvtMgr_ClearFade();
