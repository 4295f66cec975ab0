// The wall crawler played end to end with the live managers: spawned on a side wall far down the
// street it crawls along the wall towards the camera, leaps at the screen, hugs it and strikes
// the player, and flies back to the wall, the same way on a second run; pictures of it on the
// wall and hugging the screen. Spawned on the floor it catches the player instead and bites.
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <algorithm>
#include <string>

namespace zakotest {
namespace {

class Zs01aRun : public CrawlerWorld {
protected:
    struct Life {
        std::vector<int> states;  // each state once, in order
        float startZ = 0.0f, leapZ = 0.0f;
        int livesLost = 0;
        std::vector<uint32_t> onWall, hugging, empty;
    };
    Life Run(const char* name) {
        Life l;
        StartRun();
        SideWall(0x20000, -20.0f, -20.0f, 200.0f);
        Frame(true);
        l.empty = Grid();
        CZS01AAI* z = Crawl(25, {-20.0f, 14.0f, 100.0f, 1.0f}, ZS01A_WAIT, kOnSideWall);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        // It leaps to hug rather than to catch.
        z->catchAllowed = 0;
        z->catchRate = 0.0f;
        const int life0 = P().life;
        Frame();
        l.startZ = z->basePos.z;
        for (int f = 0; f < 600 && z->state != ZS01A_ATTACK_BEGIN; ++f) {
            Frame(f == 40);
            if (f == 40) {
                l.onWall = Grid();
                gl_.SavePng((std::string(name) + "_wall").c_str());
            }
            NoteState(l.states, z->state);
        }
        l.leapZ = z->basePos.z;
        for (int f = 0; f < 600 && P().life == life0; ++f) {
            Frame();
            NoteState(l.states, z->state);
        }
        Frame(true);
        l.hugging = Grid();
        gl_.SavePng((std::string(name) + "_hug").c_str());
        l.livesLost = life0 - P().life;
        for (int f = 0; f < 400 && z->mode != ENEMYMODE_WAIT; ++f) {
            Frame();
            NoteState(l.states, z->state);
        }
        return l;
    }
};

TEST_F(Zs01aRun, ACrawlerCrawlsTheWallLeapsAndHugsTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Life a = Run("zs01a_run");
    const Trace first = trace_;
    const std::vector<int> want = {ZS01A_WAIT,       ZS01A_ATTACK_BEGIN,  ZS01A_ATTACK_FLYING,
                                   ZS01A_ATTACK_HUG, ZS01A_ATTACK_GOBACK, ZS01A_ATTACK_END, ZS01A_WAIT};
    EXPECT_EQ(a.states, want);
    EXPECT_LT(a.leapZ, a.startZ - 20.0f) << "it crawled towards the camera along the wall";
    EXPECT_EQ(a.livesLost, 1);
    const int all = int(a.empty.size());
    EXPECT_GE(Differing(a.onWall, a.empty), 40) << "drawn on the wall";
    EXPECT_GE(Differing(a.hugging, a.empty), all / 3) << "it fills the screen as it hugs";

    const Life b = Run("zs01a_run2");
    EXPECT_EQ(b.states, a.states);
    ASSERT_EQ(trace_.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
    EXPECT_EQ(b.hugging, a.hugging);
}

}  // namespace
}  // namespace zakotest
