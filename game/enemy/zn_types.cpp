// The ZN type classes and the two spiders on the ZN base, entered in the constructor table.
#include "game/enemy/zombie_types.h"

// Enters twenty zombie types in the enemy constructor table during static initialisation:
// s_registered calls Register, which walks kZNTypes and then adds the two spiders by explicit id.
// The destructors are defaulted here and not in the class bodies, so each class has one
// out-of-line definition.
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
CZS03AAI::~CZS03AAI() = default;
CZS04AAI::~CZS04AAI() = default;

namespace {

// The index is the type id, so an entry put in the middle would renumber those after it: CZN09AAI
// stands at index 13 and is entered as type 13.
const EnemyFactoryFunc kZNTypes[] = {
    MakeZombieType<CZN00AAI>, MakeZombieType<CZN00BAI>, MakeZombieType<CZN00ZAI>, MakeZombieType<CZN01AAI>,
    MakeZombieType<CZN01ZAI>, MakeZombieType<CZN02AAI>, MakeZombieType<CZN02BAI>, MakeZombieType<CZN02CAI>,
    MakeZombieType<CZN03AAI>, MakeZombieType<CZN04AAI>, MakeZombieType<CZN05AAI>, MakeZombieType<CZN06AAI>,
    MakeZombieType<CZN07AAI>, MakeZombieType<CZN09AAI>, MakeZombieType<CZN10AAI>, MakeZombieType<CZN11AAI>,
    MakeZombieType<CZN11BAI>, MakeZombieType<CZN11XAI>,
};

int Register() {
    int n = 0;
    for (int type = 0; type < static_cast<int>(sizeof kZNTypes / sizeof kZNTypes[0]); ++type)
        n += EnemyFactoryRegister(type, kZNTypes[type]);
    // Ids 27 and 28 do not follow on from 17, so these two cannot simply join the array.
    return n + EnemyFactoryRegister(27, MakeZombieType<CZS03AAI>) + EnemyFactoryRegister(28, MakeZombieType<CZS04AAI>);
}

const int s_registered = Register();

}  // namespace
