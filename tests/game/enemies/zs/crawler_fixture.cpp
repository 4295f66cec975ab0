// The wall crawlers played with the live managers.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include "game/combat/hit_shape.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"

namespace zakotest {

void CrawlerWorld::SetUp() {
    ZombieRunWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    for (int bank : {kDtCrawlerBank, kDtCrawlerCommonBank})
        WriteBank(bank, [bank](BankWriter* w) { DtCrawlerContent(bank, w); });
    // As the stage scripts load them: from the bank's entry.
    CCollisionFileManage::Create(kDtCrawlerBank, kDtCrawlerShapes, 25);
    ASSERT_NE(CCollisionFileManage::Find(25), nullptr);
}

void CrawlerWorld::TearDown() { ZombieRunWorld::TearDown(); }

void CrawlerWorld::Quad(int id, KfVectorQXGL a, KfVectorQXGL b, KfVectorQXGL c, KfVectorQXGL d) {
    MeshCell cell;
    cell.groups = {BgMeshWriter::Strip({{a.x, a.y, a.z}, {b.x, b.y, b.z}, {d.x, d.y, d.z}, {c.x, c.y, c.z}})};
    Mesh(id, cell);
}

void CrawlerWorld::SideWall(int id, float x, float z0, float z1) {
    Quad(id, {x, 0, z0, 1}, {x, 80, z0, 1}, {x, 80, z1, 1}, {x, 0, z1, 1});
}

void CrawlerWorld::Ceiling(int id, float y) {
    Quad(id, {-100, y, -50, 1}, {100, y, -50, 1}, {100, y, 200, 1}, {-100, y, 200, 1});
}

CZakoSpiderman* CrawlerWorld::SpawnCrawler(int type, KfVectorQXGL at, ENEMYSTATEDEF state, KfRotationWIN r,
                                          uint32_t flag, float wait) {
    SEnemyCreateParam p = zakotest::Spawn(type, flag, at);
    p.state = state;
    p.waitTime = wait;
    p.rot[0] = r.x, p.rot[1] = r.y, p.rot[2] = r.z;
    int slot = 0;
    while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
    if (!EnemyMgr_CreateZako(&p)) return nullptr;
    return dynamic_cast<CZakoSpiderman*>(mgr_->m_pZako[slot]);
}

}  // namespace zakotest
