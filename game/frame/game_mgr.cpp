// The game manager's flat functions (no game runs until the manager is built).
#include "game/frame/game_mgr.h"

int GameMgr_GetStageNo() { return 0; }
