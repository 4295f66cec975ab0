// The player manager's flat functions, neutral while the manager is not built.
#include "game/combat/player_mgr.h"

void PlMgr_CalcTargetVector() {}
float PlMgr_GetPushDownRate() { return 0.0f; }
