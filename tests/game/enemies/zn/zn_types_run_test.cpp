// The roving-eyed, poster, lynching, hulking and driver zombies played end to end with the live
// managers: each settles, walks in from 60 ahead and strikes the player, the same way on a
// second run; a picture of each as it strikes.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <string>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_types.h"

namespace zakotest {
namespace {

// Plays each zombie type from spawn to its first strike, twice, and compares the two runs. Run
// starts a fresh run, pictures the empty scene, spawns the zombie and steps until player 0 loses
// life, gathering the result in a Life. The test checks the first Life against the states expected
// of the type, then holds the second Life and the frame trace against the first.
class ZnTypesRun : public ZombieRunWorld {
protected:
    void SetUp() override {
        ZombieRunWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        WriteBank(197, [](BankWriter* w) { DtZombieContent(197, w); });
        for (int bank : {kDtEyedZombieBank, kDtPosterZombieBank, kDtLyncherBank, kDtHulkBank, kDtDriverBank,
                         kDtDriverBodyBank})
            WriteBank(bank, [bank](BankWriter* w) { DtZombieTypeContent(bank, w); });
    }

    struct Life {
        std::vector<int> states;  // each state once, in order
        float startDistance = 0.0f, strikeDistance = -1.0f;
        int strikeState = -1;
        int livesLost = 0;
        // A grid of pixels over the middle of the screen as it strikes, and before it came.
        std::vector<uint32_t> striking, empty;
    };
    // Samples 17 columns by 15 rows, 255 pixels, from 30% to 70% of the width and 20% to 90% of
    // the height.
    std::vector<uint32_t> Middle() const {
        std::vector<uint32_t> px;
        for (int y = 4; y <= 18; ++y)
            for (int x = 12; x <= 28; ++x) px.push_back(Pixel(int(width_) * x / 40, int(height_) * y / 20));
        return px;
    }
    Life Run(int type, ENEMYSTATEDEF first) {
        Life l;
        StartRun();
        EnemyMgr_SetDiamante(kDtHulkEffectSet, kDtHulkBank, kDtHulkEffect, kDtHulkEffectResource);
        Frame(true);
        // Taken before the spawn, so that differences from the later picture show the zombie.
        l.empty = Middle();
        CZakoHuman* z = SpawnZako(type, {0, 0, 60, 1}, first);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        // It claws rather than grabs, throws or gets angry.
        z->catchRate = z->throwRate = z->angryRate = 0.0f;
        l.startDistance = z->GetDistance();
        const int life0 = P().life;
        // Ends at the first loss of life. If 1500 frames pass without one, livesLost stays 0 and
        // the caller's check for 1 fails.
        for (int f = 0; f < 1500 && P().life == life0; ++f) {
            Frame();
            // Only repeats in a row are dropped: wait, wait, walk, wait is kept as wait, walk,
            // wait.
            if (l.states.empty() || l.states.back() != z->state) l.states.push_back(z->state);
        }
        l.livesLost = life0 - P().life;
        l.strikeState = z->state;
        l.strikeDistance = z->GetDistance();
        // State and distance are read before this extra frame, which may move the zombie on.
        Frame(true);
        l.striking = Middle();
        gl_.SavePng(("zn_types_run_" + std::to_string(type)).c_str());
        return l;
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        // Compares only the length both grids share; a difference in size is not counted.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(ZnTypesRun, EachTypeWalksInAndStrikesThePlayerTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type;
        ENEMYSTATEDEF first, walk, attack;
    };
    const Case cases[] = {
        {3, ZN01A_WAIT, ZN01A_APPROACH, ZN01A_ATTACK},   {4, ZN01A_WAIT, ZN01A_APPROACH, ZN01A_ATTACK},
        {9, ZN01A_WAIT, ZN01A_APPROACH, ZN01A_ATTACK},   {10, ZN05A_WAIT, ZN05A_APPROACH, ZN05A_ATTACK},
        {12, ZXALL_WAIT, ZXALL_APPROACH, ZXALL_ATTACK},  {14, ZN10A_WAIT, ZN10A_APPROACH, ZN10A_ATTACK},
        {15, ZN11A_WAIT, ZN11A_APPROACH, ZN11A_ATTACK},  {16, ZN11A_WAIT, ZN11A_APPROACH, ZN11A_ATTACK},
        {17, ZN11A_WAIT, ZN11A_APPROACH, ZN11A_ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Life a = Run(c.type, c.first);
        // Copied because the second Run records into the same trace_.
        const Trace first = trace_;
        // Also stops the test when the spawn failed, since states is then empty and states[0]
        // below would be out of range.
        ASSERT_GE(a.states.size(), 3u);
        EXPECT_EQ(a.states[0], c.first);
        EXPECT_NE(std::find(a.states.begin(), a.states.end(), c.walk), a.states.end()) << "it walks in";
        EXPECT_EQ(a.strikeState, c.attack);
        EXPECT_EQ(a.livesLost, 1);
        // Spawned at 60, it must have come more than 30 nearer, so a strike from afar does not
        // pass.
        EXPECT_LT(a.strikeDistance, a.startDistance - 30.0f);
        EXPECT_GE(Differing(a.striking, a.empty), 20) << "drawn as it strikes";

        const Life b = Run(c.type, c.first);
        EXPECT_EQ(b.states, a.states);
        // Equal lengths are required first, as the loop indexes both traces by the length of the
        // first.
        ASSERT_EQ(trace_.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i)
            ASSERT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
        EXPECT_EQ(b.striking, a.striking);
    }
}

}  // namespace
}  // namespace zakotest
