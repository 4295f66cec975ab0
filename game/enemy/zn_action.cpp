// The ZN push-down states and the staged action states.
#include "game/enemy/zako_zn.h"

void CZakoHumanZN::AddActionStates(CEnemyStateTable& table) { (void)table; }
