// The bosses of stages 4 to 6, entered in the constructor table.
#include "game/bosses/stage4to6/st4to6_bosses.h"

// The family's file holds the stage-5 boss's destructor: it anchors the class and the registrar.
CST5BOSSAI::~CST5BOSSAI() { Release(); }

namespace {

const EnemyFactoryFunc kBosses[] = {EnemyFactoryMake<CST4BOSSAI>, EnemyFactoryMake<CST5BOSSAI>, EnemyFactoryMake<CST6BOSSAI>};

const int s_registered = EnemyFactoryRegisterFrom(36, kBosses);

}  // namespace
