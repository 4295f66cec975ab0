// The ZN type classes, entered in the constructor table. A type class leaves its current
// state through that state's Exit before its bases go (a zombie removed mid-grab lets go).
#include "game/enemies/zn/zn_types.h"

CZN01AAI::~CZN01AAI() { Switch_Exit(); }
CZN01ZAI::~CZN01ZAI() = default;
CZN04AAI::~CZN04AAI() = default;
CZN05AAI::~CZN05AAI() { Switch_Exit(); }
CZN07AAI::~CZN07AAI() { Switch_Exit(); }
// The effect goes with the zombie.
CZN10AAI::~CZN10AAI() {
    Switch_Exit();
    DeleteEffect();
}
CZN11AAI::~CZN11AAI() { Switch_Exit(); }
CZN11BAI::~CZN11BAI() = default;
CZN11XAI::~CZN11XAI() = default;
CZN02AAI::~CZN02AAI() {
    Switch_Exit();
    ReleaseOwned();
}
CZN02BAI::~CZN02BAI() {}
CZN02CAI::~CZN02CAI() {}
// Off a mount it still rides, out of its state; the step effect goes with the members.
CZN09AAI::~CZN09AAI() {
    MountAlight();
    Switch_Exit();
    m_effect.End();
}

namespace {

const EnemyFactoryFunc kZNTypes[] = {
    EnemyFactoryMake<CZN00AAI>, EnemyFactoryMake<CZN00BAI>, EnemyFactoryMake<CZN00ZAI>, EnemyFactoryMake<CZN01AAI>,
    EnemyFactoryMake<CZN01ZAI>, EnemyFactoryMake<CZN02AAI>, EnemyFactoryMake<CZN02BAI>, EnemyFactoryMake<CZN02CAI>,
    EnemyFactoryMake<CZN03AAI>, EnemyFactoryMake<CZN04AAI>, EnemyFactoryMake<CZN05AAI>, EnemyFactoryMake<CZN06AAI>,
    EnemyFactoryMake<CZN07AAI>, EnemyFactoryMake<CZN09AAI>, EnemyFactoryMake<CZN10AAI>, EnemyFactoryMake<CZN11AAI>,
    EnemyFactoryMake<CZN11BAI>, EnemyFactoryMake<CZN11XAI>,
};

const int s_registered = EnemyFactoryRegisterFrom(0, kZNTypes);

}  // namespace
