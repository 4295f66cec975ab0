// The zombie type classes by type id: the ZN types (0 to 17) and the spiders that walk as ZN
// zombies (27, 28), the ZH type (18) and the ZT types (19 to 24). Each is its family base for
// now; each family's file enters its types in the enemy manager's constructor table.
#pragma once

#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zh.h"
#include "game/enemy/zako_zn.h"
#include "game/enemy/zako_zt.h"

// Builds a type class for the constructor table.
template <class T>
CEnemyBase* MakeZombieType(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) {
    return new T(parent, param, slot);
}

// The destructor is defined in the family's file, which anchors the class there.
#define ZOMBIE_TYPE_CLASS(NAME, BASE)                                                   \
    class NAME : public BASE {                                                          \
    public:                                                                             \
        NAME(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : BASE(parent, param, slot) {} \
        ~NAME() override;                                                               \
    }

ZOMBIE_TYPE_CLASS(CZN00AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN00BAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN00ZAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN01AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN01ZAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN02AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN02BAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN02CAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN03AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN04AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN05AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN06AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN07AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN09AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN10AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN11AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN11BAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZN11XAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZS03AAI, CZakoHumanZN);
ZOMBIE_TYPE_CLASS(CZS04AAI, CZakoHumanZN);

ZOMBIE_TYPE_CLASS(CZH05AAI, CZakoHumanZH);

ZOMBIE_TYPE_CLASS(CZT01AAI, CZakoHumanZT);
ZOMBIE_TYPE_CLASS(CZT02AAI, CZakoHumanZT);
ZOMBIE_TYPE_CLASS(CZT03AAI, CZakoHumanZT);
ZOMBIE_TYPE_CLASS(CZT04AAI, CZakoHumanZT);
ZOMBIE_TYPE_CLASS(CZT05AAI, CZakoHumanZT);
ZOMBIE_TYPE_CLASS(CZT06AAI, CZakoHumanZT);

#undef ZOMBIE_TYPE_CLASS
