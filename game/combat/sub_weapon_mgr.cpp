// The sub-weapon manager's flat functions, neutral until the manager exists.
#include "game/combat/sub_weapon.h"

int SWMgr_CreateSubWeapon(int, const KfVectorQXGL*, const KfVectorQXGL*, int) { return 0; }
int SWMgr_GetExplodeFlag(int, KfVectorQXGL*) { return 0; }
