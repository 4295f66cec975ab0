// The spider-type classes, entered in the constructor table.
#include "game/enemies/zs/zs_types.h"

CZS01AAI::~CZS01AAI() = default;
CZS02AAI::~CZS02AAI() = default;
CZS03AAI::~CZS03AAI() = default;
CZS04AAI::~CZS04AAI() = default;
CZS05AAI::~CZS05AAI() = default;

namespace {

const EnemyFactoryFunc kZSTypes[] = {
    EnemyFactoryMake<CZS01AAI>, EnemyFactoryMake<CZS02AAI>, EnemyFactoryMake<CZS03AAI>,
    EnemyFactoryMake<CZS04AAI>, EnemyFactoryMake<CZS05AAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(25, kZSTypes);

}  // namespace
