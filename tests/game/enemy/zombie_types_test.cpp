// The zombie type classes through the enemy manager's constructor table: every zombie type id
// spawns its own class on its family base, leaves its pool slot free when it goes, and an id
// outside the zako range is refused.
#include "tests/game/enemy/zako_fixture.h"

#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zombie_types.h"

namespace zakotest {
namespace {

template <class T>
bool Is(CEnemyBase* e) {
    return dynamic_cast<T*>(e) != nullptr;
}

struct TypeCase {
    int type;
    bool (*is)(CEnemyBase*);
    int kind;
    const char* name;
};

// Kinds: 3 ZN (the human base), 4 ZT, 5 ZH.
const TypeCase kTypes[] = {
    {0, Is<CZN00AAI>, 3, "CZN00AAI"},  {1, Is<CZN00BAI>, 3, "CZN00BAI"},  {2, Is<CZN00ZAI>, 3, "CZN00ZAI"},
    {3, Is<CZN01AAI>, 3, "CZN01AAI"},  {4, Is<CZN01ZAI>, 3, "CZN01ZAI"},  {5, Is<CZN02AAI>, 3, "CZN02AAI"},
    {6, Is<CZN02BAI>, 3, "CZN02BAI"},  {7, Is<CZN02CAI>, 3, "CZN02CAI"},  {8, Is<CZN03AAI>, 3, "CZN03AAI"},
    {9, Is<CZN04AAI>, 3, "CZN04AAI"},  {10, Is<CZN05AAI>, 3, "CZN05AAI"}, {11, Is<CZN06AAI>, 3, "CZN06AAI"},
    {12, Is<CZN07AAI>, 3, "CZN07AAI"}, {13, Is<CZN09AAI>, 3, "CZN09AAI"}, {14, Is<CZN10AAI>, 3, "CZN10AAI"},
    {15, Is<CZN11AAI>, 3, "CZN11AAI"}, {16, Is<CZN11BAI>, 3, "CZN11BAI"}, {17, Is<CZN11XAI>, 3, "CZN11XAI"},
    {18, Is<CZH05AAI>, 5, "CZH05AAI"}, {19, Is<CZT01AAI>, 4, "CZT01AAI"}, {20, Is<CZT02AAI>, 4, "CZT02AAI"},
    {21, Is<CZT03AAI>, 4, "CZT03AAI"}, {22, Is<CZT04AAI>, 4, "CZT04AAI"}, {23, Is<CZT05AAI>, 4, "CZT05AAI"},
    {24, Is<CZT06AAI>, 4, "CZT06AAI"}, {27, Is<CZS03AAI>, 3, "CZS03AAI"}, {28, Is<CZS04AAI>, 3, "CZS04AAI"},
};

class ZombieTypes : public ZakoWorld {};

TEST_F(ZombieTypes, EveryZombieTypeIdSpawnsItsClassAndFreesItsSlot) {
    ZAKO_WORLD_OR_SKIP();
    CEnemyMgr* mgr = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        SEnemyCreateParam p = Spawn(c.type);
        ASSERT_EQ(EnemyMgr_CreateZako(&p), 1);
        CEnemyBase* e = mgr->m_pZako[0];
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(c.is(e));
        EXPECT_EQ(e->enemyKind, c.kind);
        EXPECT_EQ(e->poolSlot, 0);
        delete e;
        EXPECT_EQ(mgr->m_pZako[0], nullptr) << "the class clears its slot";
    }
    delete mgr;
}

TEST_F(ZombieTypes, IdsOutsideTheZakoRangeAreRefused) {
    ZAKO_WORLD_OR_SKIP();
    CEnemyMgr* mgr = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    for (int type : {-1, kEnemyFirstBossType, kEnemyTypeCount, 1000}) {
        SEnemyCreateParam p = Spawn(type);
        EXPECT_EQ(EnemyMgr_CreateZako(&p), 0) << type;
    }
    for (const CEnemyBase* e : mgr->m_pZako) EXPECT_EQ(e, nullptr);
    SEnemyCreateParam zn = Spawn(0);
    EXPECT_EQ(EnemyMgr_CreateBoss(&zn), 0) << "a zako id is no boss";
    EXPECT_EQ(mgr->m_pBoss, nullptr);
    delete mgr;
}

}  // namespace
}  // namespace zakotest
