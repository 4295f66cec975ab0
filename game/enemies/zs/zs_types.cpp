// The spider-type classes, entered in the constructor table. A crawler leaves its current state
// through that state's Exit before its bases go (one removed mid-leap frees the manager's catch).
#include "game/enemies/zs/zs_types.h"

CZS01AAI::~CZS01AAI() { Switch_Exit(); }
CZS02AAI::~CZS02AAI() { Switch_Exit(); }
CZS03AAI::~CZS03AAI() = default;
CZS04AAI::~CZS04AAI() = default;
CZS05AAI::~CZS05AAI() { Switch_Exit(); }

namespace {

const EnemyFactoryFunc kZSTypes[] = {
    EnemyFactoryMake<CZS01AAI>, EnemyFactoryMake<CZS02AAI>, EnemyFactoryMake<CZS03AAI>,
    EnemyFactoryMake<CZS04AAI>, EnemyFactoryMake<CZS05AAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(25, kZSTypes);

}  // namespace
