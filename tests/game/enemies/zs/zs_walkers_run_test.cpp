// The side jumper and the hovering creature played end to end with the live managers, each the
// same way on a second run: the jumper finds the wall beside it, jumps onto it, spins off it at the
// player and springs back; the flyer comes in from its left, hovers, runs its curved route at the
// player, strikes, sways back and sets off again. Pictures of the jumper on its wall and spinning, and of the
// flyer on its run.
#include "tests/game/enemies/zs/walker_fixture.h"

#include <cmath>
#include <string>

namespace zakotest {
namespace {

class ZsWalkersRun : public WalkerWorld {
public:
    struct Life {
        std::vector<int> states;  // each state once, in order
        int livesLost = 0;
        float widest = 0.0f;  // how far its run swung off the straight line to the player
        std::vector<uint32_t> shot, empty;
    };

    Life Jump(const char* name) {
        Life l;
        StartWalkerRun(3);
        // A wall to its side 1 (the world's +x side, facing back at it).
        Quad(0x20000, {15, 0, 200, 1}, {15, 80, 200, 1}, {15, 80, -20, 1}, {15, 0, -20, 1});
        Frame(true);
        l.empty = Grid();
        CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f}, ZS03A_WAIT, kEnemyFlagVariant1);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        bool onWall = false, spun = false;
        for (int f = 0; f < 2400 && !(spun && z->state == ZS03A_STANDBACK); ++f) {
            const bool shootWall = !onWall && z->state == ZS03A_SPINNING_WALLLANDING && z->stateTime >= 8.0f;
            const bool shootSpin = !spun && z->state == ZS03A_SPINNING_SPIN && z->stateTime >= 10.0f;
            Frame(shootWall || shootSpin);
            if (shootWall) {
                onWall = true;
                l.shot = Grid();
                gl_.SavePng((std::string(name) + "_wall").c_str());
            }
            if (shootSpin) {
                spun = true;
                gl_.SavePng((std::string(name) + "_spin").c_str());
            }
            NoteState(l.states, z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    Life Fly(const char* name) {
        Life l;
        StartWalkerRun(3);
        Frame(true);
        l.empty = Grid();
        CZS04AAI* z = Flyer({0.0f, 10.0f, 55.0f, 1.0f}, ZS04A_APPEAR_ST4_BS_04_00_L);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        // The attack is granted again as soon as it is back from one: the run ends at the second.
        bool shot = false, back = false;
        for (int f = 0; f < 1200 && !(back && z->state == ZS04A_ATTACK); ++f) {
            const bool shoot = !shot && z->state == ZS04A_ATTACK && z->subStateCode == 7 && z->GetFrameNo() >= 60.0f;
            Frame(shoot);
            if (shoot) {
                shot = true;
                l.shot = Grid();
                gl_.SavePng((std::string(name) + "_strike").c_str());
            }
            back = back || z->state == ZS04A_ATTACK_SEPARATE;
            if (z->state == ZS04A_ATTACK) l.widest = std::fmax(l.widest, std::fabs(z->basePos.x));
            NoteState(l.states, z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    static bool Has(const std::vector<int>& states, int s) {
        for (int t : states)
            if (t == s) return true;
        return false;
    }
    Life last_;
};

TEST_F(ZsWalkersRun, TheSideJumperSpinsOffTheWallBesideItAtThePlayerTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    last_ = TwiceTheSame(&ZsWalkersRun::Jump, "zs03a_run");
    for (int s : {ZS03A_SPINNING_BEGIN, ZS03A_SPINNING_JUMPING, ZS03A_SPINNING_WALLLANDING, ZS03A_SPINNING_SPIN,
                  ZS03A_SPINNING_GOBACK, ZS03A_SPINNING_END, ZS03A_STANDBACK})
        EXPECT_TRUE(Has(last_.states, s)) << s;
    EXPECT_GE(last_.livesLost, 1);
    EXPECT_GE(Differing(last_.shot, last_.empty), int(last_.empty.size()) / 40) << "drawn on its wall";
}

TEST_F(ZsWalkersRun, TheHoveringCreatureComesInRunsItsRouteStrikesAndSwaysBackTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    last_ = TwiceTheSame(&ZsWalkersRun::Fly, "zs04a_run");
    const std::vector<int> want = {ZS04A_APPEAR_ST4_BS_04_00_L, ZS04A_APPEAR_END, ZS04A_ATTACK, ZS04A_ATTACK_SEPARATE,
                                   ZS04A_ATTACK};
    EXPECT_EQ(last_.states, want);
    EXPECT_EQ(last_.livesLost, 1);
    EXPECT_GT(last_.widest, 3.0f) << "the route swings it off the straight line";
    EXPECT_GE(Differing(last_.shot, last_.empty), int(last_.empty.size()) / 40) << "drawn as it strikes";
}

}  // namespace
}  // namespace zakotest
