// The ZN type classes, entered in the constructor table.
#include "game/enemies/zn/zn_types.h"

CZN00AAI::~CZN00AAI() = default;
CZN00BAI::~CZN00BAI() = default;
CZN00ZAI::~CZN00ZAI() = default;
CZN01AAI::~CZN01AAI() = default;
CZN01ZAI::~CZN01ZAI() = default;
CZN02AAI::~CZN02AAI() = default;
CZN02BAI::~CZN02BAI() = default;
CZN02CAI::~CZN02CAI() = default;
CZN03AAI::~CZN03AAI() = default;
CZN04AAI::~CZN04AAI() = default;
CZN05AAI::~CZN05AAI() = default;
CZN06AAI::~CZN06AAI() = default;
CZN07AAI::~CZN07AAI() = default;
CZN09AAI::~CZN09AAI() = default;
CZN10AAI::~CZN10AAI() = default;
CZN11AAI::~CZN11AAI() = default;
CZN11BAI::~CZN11BAI() = default;
CZN11XAI::~CZN11XAI() = default;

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
