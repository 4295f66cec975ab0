// The ZN appearance states: through acrylic panels, prisons, shutters, ceilings, fences, ducts and
// the ground.
#include "game/enemy/zako_zn.h"

void CZakoHumanZN::AddAppearStates(CEnemyStateTable& table) { (void)table; }
