// The ZT type classes (19 to 24), entered in the constructor table. Each leaves its state
// through the state's Exit before its bases go.
#include "game/enemies/zt/zt_types.h"

CZT01AAI::~CZT01AAI() { Switch_Exit(); }
CZT04AAI::~CZT04AAI() { Switch_Exit(); }
CZT05AAI::~CZT05AAI() { Switch_Exit(); }
CZT06AAI::~CZT06AAI() { Switch_Exit(); }

namespace {

const EnemyFactoryFunc kZTTypes[] = {
    EnemyFactoryMake<CZT01AAI>, EnemyFactoryMake<CZT02AAI>, EnemyFactoryMake<CZT03AAI>,
    EnemyFactoryMake<CZT04AAI>, EnemyFactoryMake<CZT05AAI>, EnemyFactoryMake<CZT06AAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(19, kZTTypes);

}  // namespace
