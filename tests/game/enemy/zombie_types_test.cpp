// The enemy type classes through the enemy manager's constructor table: every type id 0 to 38
// spawns its own class with its family's enemy kind through the creation call of its pool (zako
// or boss), the other call refuses it, and the class empties its slot when it goes; spawning
// and killing over and over leaves the pools empty and no block behind.
#include "tests/game/enemy/zako_fixture.h"

#include "arena/zv_arena.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/enemies/zn/zn_types.h"
#include "game/enemies/zs/zs_types.h"
#include "game/enemies/zt/zt_types.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_container.h"
#include "renderer/qb_system.h"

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

// Kinds: 1 boss, 3 ZN (the human base), 4 ZT, 5 ZH, 6 wall crawler, 7 small animal.
#define TYPE(ID, CLASS, KIND) {ID, Is<CLASS>, KIND, #CLASS}
const TypeCase kTypes[] = {
    TYPE(0, CZN00AAI, 3),    TYPE(1, CZN00BAI, 3),    TYPE(2, CZN00ZAI, 3),    TYPE(3, CZN01AAI, 3),
    TYPE(4, CZN01ZAI, 3),    TYPE(5, CZN02AAI, 3),    TYPE(6, CZN02BAI, 3),    TYPE(7, CZN02CAI, 3),
    TYPE(8, CZN03AAI, 3),    TYPE(9, CZN04AAI, 3),    TYPE(10, CZN05AAI, 3),   TYPE(11, CZN06AAI, 3),
    TYPE(12, CZN07AAI, 3),   TYPE(13, CZN09AAI, 3),   TYPE(14, CZN10AAI, 3),   TYPE(15, CZN11AAI, 3),
    TYPE(16, CZN11BAI, 3),   TYPE(17, CZN11XAI, 3),   TYPE(18, CZH05AAI, 5),   TYPE(19, CZT01AAI, 4),
    TYPE(20, CZT02AAI, 4),   TYPE(21, CZT03AAI, 4),   TYPE(22, CZT04AAI, 4),   TYPE(23, CZT05AAI, 4),
    TYPE(24, CZT06AAI, 4),   TYPE(25, CZS01AAI, 6),   TYPE(26, CZS02AAI, 6),   TYPE(27, CZS03AAI, 3),
    TYPE(28, CZS04AAI, 3),   TYPE(29, CZS05AAI, 6),   TYPE(30, CZM01AAI, 7),   TYPE(31, CZM02AAI, 7),
    TYPE(32, CZM03AAI, 7),   TYPE(33, CST1BOSSAI, 1), TYPE(34, CST2BOSSAI, 1), TYPE(35, CST3BOSSAI, 1),
    TYPE(36, CST4BOSSAI, 1), TYPE(37, CST5BOSSAI, 1), TYPE(38, CST6BOSSAI, 1),
};
#undef TYPE
static_assert(sizeof kTypes / sizeof kTypes[0] == kEnemyTypeCount, "every type id");

bool IsBoss(int type) { return type >= kEnemyFirstBossType; }

class EnemyTypes : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (ready_) mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    }
    void TearDown() override {
        delete mgr_;
        ZakoWorld::TearDown();
    }
    bool PoolsEmpty() const {
        for (const CEnemyBase* e : mgr_->m_pZako)
            if (e) return false;
        return mgr_->m_pBoss == nullptr;
    }
    CEnemyMgr* mgr_ = nullptr;
};

TEST_F(EnemyTypes, EveryTypeIdSpawnsItsClassInItsPoolAndFreesItsSlot) {
    ZAKO_WORLD_OR_SKIP();
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const TypeCase& c = kTypes[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.type, i);
        SEnemyCreateParam p = Spawn(c.type);
        // The other pool's call refuses the id and builds nothing.
        EXPECT_EQ(IsBoss(c.type) ? EnemyMgr_CreateZako(&p) : EnemyMgr_CreateBoss(&p), 0);
        ASSERT_TRUE(PoolsEmpty());
        ASSERT_EQ(IsBoss(c.type) ? EnemyMgr_CreateBoss(&p) : EnemyMgr_CreateZako(&p), 1);
        CEnemyBase* e = IsBoss(c.type) ? mgr_->m_pBoss : mgr_->m_pZako[0];
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(c.is(e));
        EXPECT_EQ(e->typeId, c.type);
        EXPECT_EQ(e->enemyKind, c.kind);
        if (!IsBoss(c.type)) {
            EXPECT_EQ(e->poolSlot, 0);
        }
        delete e;
        EXPECT_TRUE(PoolsEmpty()) << "the class empties its slot";
    }
}

TEST_F(EnemyTypes, IdsOutsideThePoolsAreRefused) {
    ZAKO_WORLD_OR_SKIP();
    for (int type : {-1, kEnemyTypeCount, 1000}) {
        SEnemyCreateParam p = Spawn(type);
        EXPECT_EQ(EnemyMgr_CreateZako(&p), 0) << type;
        EXPECT_EQ(EnemyMgr_CreateBoss(&p), 0) << type;
    }
    EXPECT_TRUE(PoolsEmpty());
}

// A small animal in its jump attack, landing at a set place.
struct Jumper : CZakoSmallAnimal {
    Jumper(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : CZakoSmallAnimal(parent, p, slot) {}
    int IsJumpAttack(KfVectorQXGL* target) override {
        *target = landing;
        return 1;
    }
    KfVectorQXGL landing = {5.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(EnemyTypes, AJumpIsRefusedWhereAnotherSmallAnimalLands) {
    ZAKO_WORLD_OR_SKIP();
    SEnemyCreateParam p = Spawn(30);
    // Slot 0: a small animal that is not jumping; slot 1: one that lands at (5, 0, 0).
    ASSERT_EQ(EnemyMgr_CreateZako(&p), 1);
    Jumper* jumper = new Jumper(mgr_, &p, &mgr_->m_pZako[1]);
    mgr_->m_pZako[1] = jumper;
    CEnemyBase* other = mgr_->m_pZako[0];
    struct Case {
        const char* what;
        CEnemyBase* asking;
        KfVectorQXGL target;
        float hp;
        int want;
    };
    const Case cases[] = {
        {"lands 1.0 from the target", other, {5.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0},
        {"lands 1.5 from the target", other, {5.0f, 0.0f, 1.5f, 1.0f}, 1.0f, 1},
        {"its own landing", jumper, {5.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 1},
        {"a dead jumper", other, {5.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 1},
    };
    for (const Case& c : cases) {
        jumper->hp = c.hp;
        KfVectorQXGL target = c.target;
        EXPECT_EQ(EnemyMgr_CanJumpAttack(c.asking, &target), c.want) << c.what;
    }
}

TEST_F(EnemyTypes, SpawnAndKillCyclesLeaveThePoolsEmptyAndNoBlockBehind) {
    ZAKO_WORLD_OR_SKIP();
    // Each cycle spawns three zako of one type and one boss, runs a frame, kills them all and
    // cleans up.
    const auto Cycle = [&](int n) {
        const int zako = n % kEnemyFirstBossType, boss = kEnemyFirstBossType + n % (kEnemyTypeCount - kEnemyFirstBossType);
        for (int k = 0; k < 3; ++k) {
            SEnemyCreateParam p = Spawn(zako, 0, {float(k) * 3.0f, 0.0f, 0.0f, 1.0f});
            if (EnemyMgr_CreateZako(&p) != 1) return false;
        }
        SEnemyCreateParam b = Spawn(boss, 0, {0.0f, 0.0f, -10.0f, 1.0f});
        if (EnemyMgr_CreateBoss(&b) != 1) return false;
        Step();
        EnemyMgr_KillZakoAll();
        EnemyMgr_KillBoss();
        tasks_->ExecCleanUp();
        ZakoFrameEnd();
        return PoolsEmpty();
    };
    // One round over every id first: what is loaded or built once stays.
    for (int n = 0; n < kEnemyTypeCount; ++n) ASSERT_TRUE(Cycle(n)) << n;
    ExpectCyclesLeaveNothing(1000, Cycle);
}

}  // namespace
}  // namespace zakotest
