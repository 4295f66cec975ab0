// The big zombies' world.
#include "tests/game/enemies/zt/zt_fixture.h"

#include "game/combat/hit_shape.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_big.h"

namespace zakotest {

// Adds the big zombies' banks and the hit shapes of types 19 to 24 to the base world, which must
// be set up first; if that is not ready or has failed, nothing is added. A shape block that is
// refused stops the setup.
void ZtWorld::SetUp() {
    ZombieRunWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    for (int bank : {kDtZt01Bank, kDtZt02Bank, kDtZt03Bank, kDtZt04Bank, kDtZt05Bank, kDtZt06Bank, kDtZombieBigBank})
        WriteBank(bank, [bank](BankWriter* w) { DtBigZombieContent(bank, w); });
    for (int type = 19; type <= 24; ++type) {
        const std::vector<uint8_t> shapes = DtBigZombieShapes(type);
        ASSERT_EQ(CCollisionFileManage::CreateFromBlock(shapes.data(), shapes.size(), type), 1) << type;
    }
}

CMessageLog* ZtWorld::Log(int id) {
    SArticleCreateParam r = Record(0, 0, -1, -1);
    // The id is what messages are addressed by, so it is set before the article is placed.
    r.id = id;
    return Place<CMessageLog>(r);
}

}  // namespace zakotest
