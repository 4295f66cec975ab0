// The small animals' world.
#include "tests/game/enemies/zt/zm_fixture.h"

#include "game/combat/hit_shape.h"
#include "game/combat/player.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/small_animal.h"

namespace zakotest {

void ZmWorld::SetUp() {
    ZombieRunWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    // The three arrays run in step: index i ties a bank to its shapes and to the number 30 + i,
    // the type the tests hand to Animal.
    const int banks[3] = {kDtRatBank, kDtRoachBank, kDtBatBank}, shapes[3] = {kDtRatShapes, kDtRoachShapes, kDtBatShapes};
    for (int i = 0; i < 3; ++i) {
        const int bank = banks[i];
        WriteBank(bank, [bank](BankWriter* w) { DtSmallAnimalContent(bank, w); });
        const void* data = DataMgr_GetData(bank, shapes[i]);
        // A failed assert returns from SetUp here, so later banks stay unwritten and the frame
        // step unset.
        ASSERT_NE(data, nullptr) << bank;
        CCollisionFileManage::Create(bank, shapes[i], 30 + i);
    }
    Step(1.0f);
}

// A test may leave another frame step behind, so it goes back to 1 before the base world is torn
// down.
void ZmWorld::TearDown() {
    Step(1.0f);
    ZombieRunWorld::TearDown();
}

CZakoSmallAnimal* ZmWorld::Animal(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag, float wait) {
    return dynamic_cast<CZakoSmallAnimal*>(SpawnEnemy(type, at, state, flag, wait));
}

void ZmWorld::Step(float step) {
    if (pFrameRateMgr) pFrameRateMgr->m_frameStep = step;
}

void ZmWorld::SecondPlayer() {
    CPlayer& two = *pPlayerMgr->players[1];
    // One Main call from the init mode brings the player in; the timer is cleared afterwards so
    // that strikes count at once.
    two.mode = kPlCharaInit;
    two.Main();
    two.invincibleTimer = 0;
}

void ZmWorld::WallAt(int id, float x, int material) {
    MeshCell cell;
    cell.material = material;
    cell.groups = {BgMeshWriter::Strip({{x, 0, -100}, {x, 0, 200}, {x, 40, -100}, {x, 40, 200}})};
    Mesh(id, cell);
}

}  // namespace zakotest
