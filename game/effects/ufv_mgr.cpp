// The effect command manager's lifetime, and the effect-play manager's flat functions (neutral
// until the effect player is built: no play exists, so every id has ended).
#include "game/effects/ufv_mgr.h"

#include "game/frame/app_main.h"

CUfvMgr* g_pUfvMgr = nullptr;

CUfvMgr::CUfvMgr() { InitGlintora(); }

CUfvMgr::~CUfvMgr() { ExitGlintora(); }

void UfvMgrInit() {
    if (!g_pUfvMgr) g_pUfvMgr = new CUfvMgr;
}

void UfvMgrExit() {
    delete g_pUfvMgr;
    g_pUfvMgr = nullptr;
}

MlTask* new_UfrPlayMgr(MlTask*) { return nullptr; }
int UfrPlyMgr_CreateUfrPlay(SUfrPlayCreateParam*) { return 0; }
void UfrPlyMgr_KillUfrPlayAll() {}
void UfrPlyMgr_KillUfrPlayFromID(int) {}
void UfrPlyMgr_SendMessage(int, int, int) {}
int UfrPlyMgr_IsEndTheID(int) { return 1; }
int UfrPlyMgr_LoopNumTheID(int) { return 0; }
void UfrPlyMgr_StartCrossFade() {}
void UfrPlyMgr_FinishCrossFade() {}
