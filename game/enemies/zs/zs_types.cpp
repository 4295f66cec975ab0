// The spider-type classes, entered in the constructor table. Each leaves its current state
// through that state's Exit before its bases go (a crawler removed mid-leap frees the manager's
// catch, an attacker its attacking mark).
#include "game/enemies/zs/zs_types.h"

#include "game/effects/effect_player.h"

CZS01AAI::~CZS01AAI() { Switch_Exit(); }
CZS02AAI::~CZS02AAI() { Switch_Exit(); }
CZS03AAI::~CZS03AAI() { Switch_Exit(); }
CZS04AAI::~CZS04AAI() { Switch_Exit(); }
// Out of its state first (an entrance's Exit would arm it: not any more now), then its blades go
// with it and its entrance's effect no longer names it.
CZS05AAI::~CZS05AAI() {
    m_tearingDown = 1;
    Switch_Exit();
    KillBlades();
    if (warpEffect) warpEffect->SetHandle(nullptr);
}

namespace {

const EnemyFactoryFunc kZSTypes[] = {
    EnemyFactoryMake<CZS01AAI>, EnemyFactoryMake<CZS02AAI>, EnemyFactoryMake<CZS03AAI>,
    EnemyFactoryMake<CZS04AAI>, EnemyFactoryMake<CZS05AAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(25, kZSTypes);

}  // namespace
