// The bosses of stages 1 to 3, entered in the constructor table.
#include "game/bosses/common/st1to3_bosses.h"

CST1BOSSAI::~CST1BOSSAI() = default;
CST2BOSSAI::~CST2BOSSAI() = default;
CST3BOSSAI::~CST3BOSSAI() = default;

int CST1BOSSAI::IsEatSubweapon(float, int, int) { return 0; }

namespace {

const EnemyFactoryFunc kBosses[] = {EnemyFactoryMake<CST1BOSSAI>, EnemyFactoryMake<CST2BOSSAI>, EnemyFactoryMake<CST3BOSSAI>};

const int s_registered = EnemyFactoryRegisterFrom(33, kBosses);

}  // namespace
