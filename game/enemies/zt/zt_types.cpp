// The ZT type classes (19 to 24), entered in the constructor table.
#include "game/enemies/zt/zt_types.h"

CZT01AAI::~CZT01AAI() = default;
CZT02AAI::~CZT02AAI() = default;
CZT03AAI::~CZT03AAI() = default;
CZT04AAI::~CZT04AAI() = default;
CZT05AAI::~CZT05AAI() = default;
CZT06AAI::~CZT06AAI() = default;

namespace {

const EnemyFactoryFunc kZTTypes[] = {
    EnemyFactoryMake<CZT01AAI>, EnemyFactoryMake<CZT02AAI>, EnemyFactoryMake<CZT03AAI>,
    EnemyFactoryMake<CZT04AAI>, EnemyFactoryMake<CZT05AAI>, EnemyFactoryMake<CZT06AAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(19, kZTTypes);

}  // namespace
