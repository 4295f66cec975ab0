// The game manager's flat functions (no game runs until the manager is built).
#include "game/frame/game_mgr.h"

int GameMgr_GetStageNo() { return 0; }
int GmMgr_GetStageNo() { return 0; }
int GmMgr_GetSceneNo() { return 0; }
int GmMgr_GetGameMode() { return 0; }
int GmMgr_CanStartPlayer() { return 0; }
int GmMgr_GetLastBossFlag() { return 0; }

CGameMgr* pGameMgr = nullptr;
int CGameMgr::NotifyMessage(int) { return 1; }
