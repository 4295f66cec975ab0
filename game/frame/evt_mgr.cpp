// The event manager with its stand-in scripts.
#include "game/frame/evt_mgr.h"

#include "game/frame/app_main.h"
#include "game/frame/frame_rate.h"
#include "game/frame/game_mgr.h"
#include "game/frame/pause_mgr.h"

CEvtMgr* pEvtMgr = nullptr;
int Ending_Finish_flag = 0;

namespace {

// The one record every stand-in script points at.
const int kStandInScript[2] = {0, 0};

void ClearContext(EventContext* c) {
    *c = {};
    // The zeroed rest means running mode, game kind and no script.
    c->waitTimer = c->attackLockTimer = -99.0f;
    for (int& v : c->values) v = -99;
}

}  // namespace

CEvtMgr::CEvtMgr(MlTask* parent) : MlTask(parent), current(&mainContext), sceneIndex(-1), stage(0) {
    ClearContext(&mainContext);
    ExtraServerExecTimes = 0;
    pEvtMgr = this;
}

CEvtMgr::~CEvtMgr() {
    // The test keeps the pointer intact if a newer manager has already replaced this one.
    if (pEvtMgr == this) pEvtMgr = nullptr;
    ExtraServerExecTimes = 0;
    ClearEventTable();
}

void CEvtMgr::Pre() {
    if (g_CPauseMgr.IsPause()) return;
    current->sceneClock += FrameRateMgr_GetDiffByVcntf();
}

void CEvtMgr::Main() {
    if (g_CPauseMgr.IsPause()) return;
    EventContext* c = current;
    if (c->mode == kEventModeStopped || !c->pc) return;
    // With a step of 1.0 the 60th Pre brings the clock to 60 and Main ends the script in that same
    // frame.
    if (c->sceneClock < kEventStandInFrames) return;
    // EVENT_ENDEVENT: the script stops here.
    c->pc = nullptr;
    if (c->kind == kEventKindGame) {
        GmMgr_NotifyMessage(kGmMsgStageClear);
    } else {
        // Setting a table does not touch the mode, so a script set after this waits until
        // EvtMgr_SetEventMode(0).
        c->mode = kEventModeStopped;
        if (c->kind == kEventKindEnding) Ending_Finish_flag = 1;
    }
}

int CEvtMgr::SetEventTable(int stageNo, int scene, int) {
    current->pc = kStandInScript;
    current->kind = kEventKindGame;
    current->sceneClock = 0.0f;
    // A script set on another context leaves the recorded scene and stage alone.
    if (current == &mainContext) {
        sceneIndex = scene;
        stage = stageNo;
    }
    return 1;
}

int CEvtMgr::SetExtraEventTable(int row, int) {
    // Rows: 0 tutorial (a game script), 1 advertising, 2 ending.
    current->pc = kStandInScript;
    current->kind = row == 2 ? kEventKindEnding : row == 1 ? kEventKindAdvertise : kEventKindGame;
    current->sceneClock = 0.0f;
    return 1;
}

int CEvtMgr::ClearEventTable() {
    current->pc = nullptr;
    current->sceneClock = 0.0f;
    return 1;
}

MlTask* new_EvtMgr(MlTask* parent) { return new CEvtMgr(parent); }
int EvtMgr_ClearEventTable() { return pEvtMgr ? pEvtMgr->ClearEventTable() : 0; }
int EvtMgr_GetEventMode() { return pEvtMgr ? pEvtMgr->current->mode : 0; }
int EvtMgr_SetEventMode(int mode) {
    if (!pEvtMgr) return 0;
    pEvtMgr->current->mode = mode;
    return 1;
}
int EvtMgr_SetEventTable(int stage, int scene) { return pEvtMgr ? pEvtMgr->SetEventTable(stage, scene, 2) : 0; }
int EvtMgr_SetExtraEventTable(int row) { return pEvtMgr ? pEvtMgr->SetExtraEventTable(row, 0) : 0; }
int EvtMgr_EventSkip() { return 0; }

namespace {
// The route and wait values while no event manager holds a context.
int s_routeValue = -99;
int s_waitValue = 0;
}  // namespace

// A value written without a manager stays in the static; a new manager's context starts at -99 and
// does not take it over.
void EvtMgr_SetRouteValue(int value) {
    if (pEvtMgr)
        pEvtMgr->current->values[1] = value;
    else
        s_routeValue = value;
}
int EvtMgr_GetRouteValue() { return pEvtMgr ? pEvtMgr->current->values[1] : s_routeValue; }
void EvtMgr_SetWaitValue(int value) {
    if (pEvtMgr)
        pEvtMgr->current->values[2] = value;
    else
        s_waitValue = value;
}
int EvtMgr_GetWaitValue() { return pEvtMgr ? pEvtMgr->current->values[2] : s_waitValue; }
