// The small-animal type classes (30 to 32), entered in the constructor table. Each leaves its
// state through the state's Exit before its bases go.
#include "game/enemies/zt/zt_types.h"

CZM01AAI::~CZM01AAI() { Switch_Exit(); }
CZM03AAI::~CZM03AAI() { Switch_Exit(); }

namespace {

const EnemyFactoryFunc kZMTypes[] = {EnemyFactoryMake<CZM01AAI>, EnemyFactoryMake<CZM02AAI>, EnemyFactoryMake<CZM03AAI>};

const int s_registered = EnemyFactoryRegisterFrom(30, kZMTypes);

}  // namespace
