// The wall crawlers played with the live managers.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "game/combat/hit_shape.h"
#include "platform/hook/pf_trace.h"
#include "tests/support/test_env.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"

namespace zakotest {

// Prepares the crawlers' banks and hit shapes, and supplies the walls, spawns and damage log their
// tests use. SideWall and Ceiling both build on Quad, whose corner order decides which way the
// surface faces. TraceOn must come before the action of interest and Damage after it, as they
// share tracePath_ and Damage closes the trace.
void CrawlerWorld::SetUp() {
    ZombieRunWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    for (int bank : {kDtCrawlerBank, kDtCrawlerCommonBank, kDtCatcherBank, kDtMantisBank})
        WriteBank(bank, [bank](BankWriter* w) { DtCrawlerContent(bank, w); });
    // As the stage scripts load them: from the banks' entries.
    const int kShapes[3][3] = {{kDtCrawlerBank, kDtCrawlerShapes, 25}, {kDtCatcherBank, kDtCatcherShapes, 26},
                               {kDtMantisBank, kDtMantisShapes, 29}};
    for (const auto& s : kShapes) {
        CCollisionFileManage::Create(s[0], s[1], s[2]);
        ASSERT_NE(CCollisionFileManage::Find(s[2]), nullptr) << s[2];
    }
}

void CrawlerWorld::TearDown() { ZombieRunWorld::TearDown(); }

KfVectorQXGL CrawlerWorld::AheadAt(float distance, float radius, float x) {
    const float dy = kHipsHeight - radius;
    // Solves distance² = x² + dy² + z² for z. With radius equal to kHipsHeight, x 3 and distance
    // 5, z is 4. The distance must be at least the length of (x, dy), or the root is NaN.
    return {x, 0.0f, std::sqrt(distance * distance - dy * dy - x * x), 1.0f};
}

void CrawlerWorld::TraceOn() {
    // One file per process: the cases run side by side, and one's bite must not be read as
    // another's.
    tracePath_ = std::string(ZvTestOutputDir()) + "/crawler_damage-" + std::to_string(getpid()) + ".trace";
    ASSERT_EQ(PfTraceOpen(tracePath_.c_str()), 0);
}

std::string CrawlerWorld::Damage() {
    // Flushed and closed before reading, so that the file holds all lines; a further recording
    // needs TraceOn again.
    PfTraceFlush();
    PfTraceClose();
    std::ifstream in(tracePath_);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(" damage ") != std::string::npos) out += line.substr(line.find("damage")) + "\n";
    return out;
}

void CrawlerWorld::Quad(int id, KfVectorQXGL a, KfVectorQXGL b, KfVectorQXGL c, KfVectorQXGL d) {
    MeshCell cell;
    // The last two corners swap places because a strip zigzags: a, b, d, c.
    cell.groups = {BgMeshWriter::Strip({{a.x, a.y, a.z}, {b.x, b.y, b.z}, {d.x, d.y, d.z}, {c.x, c.y, c.z}})};
    Mesh(id, cell);
}

void CrawlerWorld::SideWall(int id, float x, float z0, float z1) {
    // Faces +x only while z0 is less than z1; swapping them turns the wall round.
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
    // Null when the slot holds something other than a CZakoSpiderman.
    return dynamic_cast<CZakoSpiderman*>(mgr_->m_pZako[slot]);
}

}  // namespace zakotest
