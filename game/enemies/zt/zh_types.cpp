// The ZH type class (18), entered in the constructor table.
#include "game/enemies/zt/zt_types.h"

// Anchors the class, and with it the registrar, here.
CZH05AAI::~CZH05AAI() { Switch_Exit(); }

namespace {

const int s_registered = EnemyFactoryRegister(18, EnemyFactoryMake<CZH05AAI>);

}  // namespace
