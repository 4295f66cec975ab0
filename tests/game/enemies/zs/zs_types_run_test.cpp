// The catching crawler and the laser creature played end to end with the live managers, each the
// same way on a second run: the crawler creeps along a side wall, leaps onto the screen, holds the
// player and strikes, and springs back to its wall; the creature fades out and back elsewhere,
// takes up its blades and throws them at the player. Pictures of the hold, of the creature with
// its blades and of a blade on its way.
#include "game/combat/missile_axe.h"
#include "tests/game/enemies/zs/crawler_fixture.h"

#include <string>

namespace zakotest {
namespace {

class ZsTypesRun : public CrawlerWorld {
public:
    struct Life {
        std::vector<int> states;  // each state once, in order
        int livesLost = 0, warps = 0;
        std::vector<uint32_t> shot, empty;
    };
    int Flying() const {
        int n = 0;
        for (const CMissile* m : mgr_->m_pMissile) n += m && m->m_State == kMissileFlying;
        return n;
    }

    Life Catch(const char* name) {
        Life l;
        StartRun();
        stepCamera_ = true;
        SideWall(0x20000, -20.0f, -20.0f, 200.0f);
        Frame(true);
        l.empty = Grid();
        CZS02AAI* z = Crawl<CZS02AAI>(26, {-20.0f, 12.0f, 70.0f, 1.0f}, ZS02A_WAIT, kOnSideWall);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        z->catchAllowed = 1;
        const int life0 = P().life;
        for (int f = 0; f < 900 && z->state != ZS02A_CATCH_HUG; ++f) {
            Frame();
            NoteState(l.states, z->state);
        }
        for (int f = 0; f < 20; ++f) Frame();
        Frame(true);
        l.shot = Grid();
        gl_.SavePng((std::string(name) + "_hold").c_str());
        for (int f = 0; f < 600 && z->mode != ENEMYMODE_WAIT; ++f) {
            Frame();
            NoteState(l.states, z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    Life Throw(const char* name) {
        Life l;
        StartRun();
        Frame(true);
        l.empty = Grid();
        CZS05AAI* z = Crawl<CZS05AAI>(29, AheadAt(58.0f, 4.0f, 6.0f), ZS05A_APPEAR_JUMP);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        bool armed = false, thrown = false;
        for (int f = 0; f < 1500 && (P().life == life0 || z->warpCount == 0); ++f) {
            Frame(!armed && z->leftLaser && z->rightLaser && z->state == ZS05A_WAIT && z->warpPhase == 0);
            if (!armed && z->leftLaser && z->rightLaser && z->state == ZS05A_WAIT && z->warpPhase == 0) {
                armed = true;
                l.shot = Grid();
                gl_.SavePng((std::string(name) + "_blades").c_str());
            }
            if (!thrown && Flying() > 0) {
                for (int k = 0; k < 10; ++k) Frame();
                Frame(true);
                thrown = true;
                gl_.SavePng((std::string(name) + "_thrown").c_str());
            }
            NoteState(l.states, z->state);
        }
        l.livesLost = life0 - P().life;
        l.warps = z->warpCount;
        return l;
    }

    Life last_;
};

TEST_F(ZsTypesRun, TheCrawlerCreepsAlongTheWallCatchesThePlayerAndGoesBackTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    last_ = TwiceTheSame(&ZsTypesRun::Catch, "zs02a_run");
    const std::vector<int> want = {ZS02A_WAIT,       ZS02A_CATCH_BEGIN,  ZS02A_CATCH_FLYING,
                                   ZS02A_CATCH_HUG, ZS02A_CATCH_GOBACK, ZS02A_CATCH_END, ZS02A_WAIT};
    EXPECT_EQ(last_.states, want);
    EXPECT_EQ(last_.livesLost, 1);
    EXPECT_GE(Differing(last_.shot, last_.empty), int(last_.empty.size()) / 8) << "it covers the screen as it holds";
}

TEST_F(ZsTypesRun, TheCreatureWarpsTakesUpItsBladesAndThrowsThemTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    last_ = TwiceTheSame(&ZsTypesRun::Throw, "zs05a_run");
    ASSERT_GE(last_.states.size(), 3u);
    EXPECT_EQ(last_.states[0], ZS05A_APPEAR_JUMP);
    EXPECT_EQ(last_.states[1], ZS05A_WAIT);
    bool threw = false;
    for (int s : last_.states) threw = threw || s == ZS05A_ATTACK_THROW_L || s == ZS05A_ATTACK_THROW_LR;
    EXPECT_TRUE(threw);
    EXPECT_GE(last_.livesLost, 1) << "a blade reached the player";
    EXPECT_GE(last_.warps, 1);
    EXPECT_GE(Differing(last_.shot, last_.empty), 40) << "drawn with its blades";
}

}  // namespace
}  // namespace zakotest
