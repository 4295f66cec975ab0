// The gun manager's factory and flat functions, neutral until the manager is built.
#include "game/combat/gun_mgr.h"

MlTask* new_GunMgr(MlTask*) { return nullptr; }
int GunMgr_IsExist() { return 0; }
