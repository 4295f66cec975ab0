// The object getter's table (5002), the translate erase (5080) and the scratch strip (5032):
// who wins a slot, the axes held, the strip's growth, wrap, length, colour and jitter, its
// framework generators left alone, the window and the boss gate, and the blocks it refuses.
#include <cmath>
#include <memory>

#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/bosses/common/boss_services.h"
#include "game/effects/kov4ufm_getobject.h"
#include "game/effects/ufm_scratch.h"
#include "tests/game/effects/game_mom_fixture.h"

namespace {

constexpr unsigned kGetObject = 5002, kErase = 5080, kScratch = 5032, kTranslateNormal = 0;

using ObjectCommands = GameMomTest;

TEST_F(ObjectCommands, TheLaterGetterOfASlotWinsAndEachClearsItsSlotWhenItGoes) {
    RecordingNode stale;
    kov4getobjSpSpBase[5] = &stale;
    PlayControl(Control({UbMom(kGetObject, UbGetObjectBlock(3))}, 0, 2));
    Place(Translation(1, 2, 3));
    Frame();
    EXPECT_EQ(kov4getobjSpSpBase[5], nullptr) << "a getter's first frame empties the table";
    EXPECT_EQ(kov4getobjSpSpBase[3], Leaf(1)->m_status.node);
    EXPECT_EQ(kov4getobjSpMatrix[3].m[14], 3.0f);
    Stop();
    EXPECT_EQ(kov4getobjSpSpBase[3], nullptr);
    EXPECT_EQ(kov4getobjSpMatrix[3].m[14], 3.0f) << "matrices stay";
    // Slots outside the table write nothing.
    kov4getobjInit();
    for (int slot : {16, -1, 1 << 30}) {
        PlayControl(Control({UbMom(kGetObject, UbGetObjectBlock(slot))}, 0));
        Frame();
        Stop();
    }
    for (RykSpangleBase* node : kov4getobjSpSpBase) EXPECT_EQ(node, nullptr);
}

TEST_F(ObjectCommands, TheEraseHoldsTheNamedAxesAtTheBranchOrTheOrigin) {
    struct Case {
        int32_t axes, source;
        float x, y, z;
    };
    // The branch at (1, 2, 3), the node moved from it to (11, 22, 33).
    const Case kCases[] = {
        {1, 1, 1, 22, 33}, {2, 1, 11, 2, 33}, {3, 1, 11, 22, 3}, {4, 1, 1, 2, 33},
        {5, 1, 11, 2, 3},  {6, 1, 1, 22, 3},  {0, 1, 1, 2, 3},   {7, 1, 1, 2, 3},
        {6, 0, 0, 22, 0},  {-3, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        PlayControl(Control({UbMom(kTranslateNormal, UbBlock().F32s({10, 20, 30}).I32(0).I32(0)),
                             UbMom(kErase, UbTranslateEraseBlock(c.axes, c.source))},
                            0));
        Place(Translation(1, 2, 3));
        Frame();
        const RyVector p = {Leaf()->m_matrix.m[12], Leaf()->m_matrix.m[13], Leaf()->m_matrix.m[14], 0};
        EXPECT_EQ(p.x, c.x) << c.axes << " " << c.source;
        EXPECT_EQ(p.y, c.y) << c.axes << " " << c.source;
        EXPECT_EQ(p.z, c.z) << c.axes << " " << c.source;
        EXPECT_EQ(Node()->m_matrix.m[12], c.x) << "the node follows";
    }
    PlayControl(Control({UbMom(kErase, UbTranslateEraseBlock(6, 0))}, 0));
    Place(Translation(3, 4, 5));
    Frame();
    EXPECT_EQ(Node()->m_matrix.m[12], 0.0f);
    EXPECT_EQ(Node()->m_matrix.m[13], 4.0f);
    EXPECT_EQ(Node()->m_matrix.m[14], 0.0f);
}

class Scratch : public GameMomTest {
protected:
    void SetUp() override {
        GameMomTest::SetUp();
        coordinate_ = new RecordingNode;
    }
    void TearDown() override {
        Stop();
        delete coordinate_;
        GameMomTest::TearDown();
    }
    // `count` primitive leaves with the scratch, the trunk following the coordinate object.
    void PlayScratch(const UbScratch& s, float count = 1.0f, float start = 0.0f, float end = -1.0f) {
        Stop();
        const UbTrunkData t = UbOneLeafTrunk(Control({UbMom(kScratch, UbScratchBlock(s), start, end)}, 8, count));
        m_pData = new UfkDataInst(Load(WriteUbda({t})));
        m_pTrunk = new UfkTrunk(1.0f);
        m_pTrunk->Start(m_pData, 0, coordinate_, m_pRegistry);
    }
    // One frame with node 0 of the coordinate object at (x, 0, 0).
    void FrameAt(float x) {
        coordinate_->nodeMatrix = Translation(x, 0, 0);
        Frame();
    }
    _ufmScratch* Mom(unsigned n = 0) const { return Command<_ufmScratch>(0, n); }
    std::vector<_rykPrimitivePolygon> Drawn(unsigned n = 0) const {
        return Strip(n) && !Strip(n)->strips.empty() ? Strip(n)->strips.back() : std::vector<_rykPrimitivePolygon>{};
    }
    // The generators' first float after both are seeded with `seed`.
    static float FirstRandom(int32_t seed) {
        const uint64_t f = KfRandomSeed(uint64_t(int64_t(seed))), i = KfRandomSeedI(uint64_t(int64_t(seed)));
        const float r = KfRandom(1.0f);
        KfRandomSeed(f);
        KfRandomSeedI(i);
        return r;
    }
    RecordingNode* coordinate_ = nullptr;
};

TEST_F(Scratch, TheStripGrowsAPairASampleAndStartsAgainAfterItWraps) {
    UbScratch s;
    s.vertices = 8;
    PlayScratch(s);
    m_pTrunk->Status().colorMultiplier = {1.0f, 0.5f, 0.25f, 1.0f};
    std::vector<size_t> sizes;
    for (int f = 0; f < 3; ++f) {
        FrameAt(float(f));
        sizes.push_back(Drawn().size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 4, 6}));
    const std::vector<_rykPrimitivePolygon> v = Drawn();
    // A at node 0 + (0, 1, 0), B at node 0 - (0, 1, 0); u the length walked, v 0 on A's side.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[2 * i].x, float(i));
        EXPECT_EQ(v[2 * i].y, 1.0f);
        EXPECT_EQ(v[2 * i + 1].y, -1.0f);
        EXPECT_EQ(v[2 * i].u, float(i));
        EXPECT_EQ(v[2 * i + 1].u, float(i));
        EXPECT_EQ(v[2 * i].v, 0.0f);
        EXPECT_EQ(v[2 * i + 1].v, 1.0f);
        EXPECT_EQ(v[2 * i].color, 0xFF7F3FFFu);
    }
    EXPECT_TRUE(Strip()->m_attribute & kRykAttrNoWorldMatrix) << "the vertices are in the world";
    FrameAt(3.0f);  // the fourth sample wraps the write index to 0
    EXPECT_TRUE(Drawn().empty());
    FrameAt(7.0f);  // the fifth starts the length again
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].x, 7.0f);
    EXPECT_EQ(Drawn()[0].u, 0.0f);
    FrameAt(8.0f);
    EXPECT_EQ(Drawn()[2].u, 1.0f);
}

TEST_F(Scratch, JitterFollowsItsOwnSeedAndLeavesTheFrameworkGeneratorsAlone) {
    UbScratch s;
    s.seed = 9999;
    s.widthJitter = 1.0f;
    s.lengthJitter = 2.0f;
    PlayScratch(s, 2);
    const uint64_t floats = 0x1234, integers = 0x5678;
    KfRandomSeed(floats);
    KfRandomSeedI(integers);
    FrameAt(0.0f);
    FrameAt(3.0f);
    EXPECT_EQ(KfRandomSeed(0), floats);
    EXPECT_EQ(KfRandomSeedI(0), integers);
    // Two effects of one seed draw alike; the seed wraps at 10000.
    const float r0 = FirstRandom(9999), r1 = FirstRandom(0);
    for (unsigned leaf = 0; leaf < 2; ++leaf) {
        const std::vector<_rykPrimitivePolygon> v = Drawn(leaf);
        ASSERT_EQ(v.size(), 4u) << leaf;
        EXPECT_EQ(v[0].y, 1.0f + 2.0f * r0) << leaf;  // A + (A - B) r
        EXPECT_EQ(v[1].y, -1.0f - 2.0f * r0) << leaf;
        EXPECT_EQ(v[2].y, 1.0f + 2.0f * r1) << leaf;
        const float dy = 1.0f - v[0].y;
        EXPECT_FLOAT_EQ(v[2].u, std::sqrt(9.0f + dy * dy) * (r1 * 2.0f + 1.0f)) << leaf;
    }
    EXPECT_EQ(Mom(0)->m_seed, 1);
}

TEST_F(Scratch, SamplesOnlyInsideItsFramesAndWhileTheBossGateIsOpen) {
    UbScratch s;
    s.first = 2.0f;
    s.last = 3.0f;
    PlayScratch(s);
    std::vector<size_t> sizes;
    for (int f = 0; f < 6; ++f) {
        FrameAt(float(f));
        sizes.push_back(Drawn().size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 0, 2, 4, 4, 4}));
    // No coordinate object: nothing to follow.
    Stop();
    delete coordinate_;
    coordinate_ = nullptr;
    PlayScratch(UbScratch());
    Frame();
    EXPECT_TRUE(Drawn().empty());
    coordinate_ = new RecordingNode;
    // On boss stage 2 the gate asks the stage's parameter, which no controller sets here.
    std::unique_ptr<MlTaskSystem> tasks(new MlTaskSystem);
    MlTask* root = new MlTask(tasks.get());
    CBossMgr* boss = new CBossMgr(root);
    boss->m_stageType = 2;
    EXPECT_EQ(BossMgr_GetBossStage(), 2);
    int32_t untouched = 5;
    BossMgr_GetBossStageParam(1, &untouched);
    EXPECT_EQ(untouched, 5);
    s = UbScratch();
    s.bossGate = 1;
    PlayScratch(s);
    FrameAt(0.0f);
    EXPECT_EQ(Drawn().size(), 2u);
    Stop();
    tasks.reset();
    EXPECT_EQ(BossMgr_GetBossStage(), -1) << "no manager";
}

TEST_F(Scratch, OddOrTooFewVerticesFailAndQueueNothing) {
    for (int32_t n : {7, 1, 0, -2, -8}) {
        UbScratch s;
        s.vertices = n;
        PlayScratch(s);
        FrameAt(0.0f);
        FrameAt(1.0f);
        EXPECT_TRUE(Mom()->IsFailed()) << n;
        EXPECT_EQ(Mom()->m_pVertices, nullptr) << n;
        EXPECT_TRUE(Strip()->strips.empty()) << n;
    }
    UbScratch s;
    s.vertices = 2;  // one pair: every sample wraps at once
    PlayScratch(s);
    FrameAt(0.0f);
    EXPECT_FALSE(Mom()->IsFailed());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Scratch, TheVerticesGoWithTheWindow) {
    PlayScratch(UbScratch(), 1.0f, 0.0f, 2.0f);
    FrameAt(0.0f);
    EXPECT_NE(Mom()->m_pVertices, nullptr);
    for (int f = 0; f < 3; ++f) FrameAt(0.0f);
    EXPECT_EQ(Mom()->m_pVertices, nullptr);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
