// The ZT type classes (19 to 24), entered in the constructor table.
#include "game/enemy/zombie_types.h"

// Enters the six ZT types in the enemy constructor table during static initialisation and defines
// their destructors.
CZT01AAI::~CZT01AAI() = default;
CZT02AAI::~CZT02AAI() = default;
CZT03AAI::~CZT03AAI() = default;
CZT04AAI::~CZT04AAI() = default;
CZT05AAI::~CZT05AAI() = default;
CZT06AAI::~CZT06AAI() = default;

namespace {

// The operands of + are evaluated in no fixed order, which does not matter because each call names
// its own id.
const int s_registered = EnemyFactoryRegister(19, MakeZombieType<CZT01AAI>) + EnemyFactoryRegister(20, MakeZombieType<CZT02AAI>) +
                         EnemyFactoryRegister(21, MakeZombieType<CZT03AAI>) + EnemyFactoryRegister(22, MakeZombieType<CZT04AAI>) +
                         EnemyFactoryRegister(23, MakeZombieType<CZT05AAI>) + EnemyFactoryRegister(24, MakeZombieType<CZT06AAI>);

}  // namespace
