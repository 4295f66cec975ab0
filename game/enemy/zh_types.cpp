// The ZH type class (18), entered in the constructor table.
#include "game/enemy/zombie_types.h"

CZH05AAI::~CZH05AAI() = default;

namespace {

const int s_registered = EnemyFactoryRegister(18, MakeZombieType<CZH05AAI>);

}  // namespace
