// The small-animal type classes (30 to 32), entered in the constructor table.
#include "game/enemies/zt/zt_types.h"

CZM01AAI::~CZM01AAI() = default;
CZM02AAI::~CZM02AAI() = default;
CZM03AAI::~CZM03AAI() = default;

namespace {

const EnemyFactoryFunc kZMTypes[] = {EnemyFactoryMake<CZM01AAI>, EnemyFactoryMake<CZM02AAI>, EnemyFactoryMake<CZM03AAI>};

const int s_registered = EnemyFactoryRegisterFrom(30, kZMTypes);

}  // namespace
