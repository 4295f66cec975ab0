// The big zombies played end to end with the live managers, each the same way on a second run:
// the plain one walks in and grabs the player, or throws him down and beats him; the drum
// carrier guards behind its drum, comes on and throws it at the player. A picture of each as it
// acts.
#include "tests/game/enemies/zt/zt_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/missile_rock.h"

namespace zakotest {
namespace {

class ZtRun : public ZtWorld {
protected:
    struct Life {
        std::vector<int> states;  // each state once, in order
        std::vector<uint32_t> picture, empty;
        int livesLost = 0;
    };
    struct Play {
        int type;
        float ahead;
        ENEMYSTATEDEF first;
        float catchRate, throwRate;
        uint32_t flag;
        int lives;  // the run ends when the player has lost these
        // The frame to take the picture in.
        std::function<bool(const CZakoHumanZT*)> picture;
    };

    std::vector<uint32_t> Middle() const {
        std::vector<uint32_t> px;
        for (int y = 2; y <= 18; ++y)
            for (int x = 8; x <= 32; ++x) px.push_back(Pixel(int(width_) * x / 40, int(height_) * y / 20));
        return px;
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }

    Life Run(const Play& p, const char* name) {
        Life l;
        StartRun();
        P().life = 9;
        Frame(true);
        l.empty = Middle();
        // The players are thrown only while the camera takes the split view.
        if (p.flag & kEnemyFlagThrow) pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        CZakoHumanZT* z = dynamic_cast<CZakoHumanZT*>(SpawnZako(p.type, {0, 0, p.ahead, 1}, p.first, p.flag));
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        z->catchRate = p.catchRate;
        z->throwRate = p.throwRate;
        z->angryRate = 0.0f;
        const int life0 = P().life;
        bool pictured = false;
        for (int f = 0; f < 2000 && life0 - P().life < p.lives; ++f) {
            P().invincibleTimer = 0;
            const bool now = !pictured && p.picture(z);
            Frame(now);
            if (now) {
                l.picture = Middle();
                gl_.SavePng(name);
                pictured = true;
            }
            if (l.states.empty() || l.states.back() != z->state) l.states.push_back(z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    // Plays `p` twice: the same states, frames and picture.
    Life Twice(const Play& p, const std::string& name) {
        const Life a = Run(p, name.c_str());
        const Trace first = trace_;
        const Life b = Run(p, (name + "_again").c_str());
        EXPECT_EQ(b.states, a.states);
        EXPECT_EQ(trace_.size(), first.size());
        for (size_t i = 0; i < first.size() && i < trace_.size(); ++i) {
            EXPECT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
            if (!(trace_[i] == first[i])) break;
        }
        EXPECT_EQ(b.picture, a.picture);
        EXPECT_EQ(a.livesLost, p.lives);
        EXPECT_GE(Differing(a.picture, a.empty), 40) << "drawn as it acts";
        return a;
    }
    static bool Saw(const Life& l, int state) { return std::find(l.states.begin(), l.states.end(), state) != l.states.end(); }
};

TEST_F(ZtRun, ThePlainBigZombieWalksInAndGrabsThePlayer) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({19, 60.0f, ZT01A_WAIT, 1.0f, 0.0f, 0, 1,
                          [](const CZakoHumanZT* z) { return z->state == ZT01A_TSUKAMI && z->stateTime >= 20.0f; }},
                         "zt_run_19_grab");
    for (int s : {ZT01A_APPROACH, ZT01A_TSUKAMI_JUMP, ZT01A_TSUKAMI}) EXPECT_TRUE(Saw(l, s)) << s;
}

TEST_F(ZtRun, ThePlainBigZombieThrowsThePlayerDownAndBeatsHim) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({19, 60.0f, ZT01A_WAIT, 0.0f, 1.0f, kEnemyFlagThrow, 2,
                          [](const CZakoHumanZT* z) { return z->state == ZT01A_LYNCH && z->GetFrameNo() >= 112.0f; }},
                         "zt_run_19_beat");
    for (int s : {ZT01A_APPROACH, ZT01A_THROW, ZT01A_LYNCH}) EXPECT_TRUE(Saw(l, s)) << s;
}

TEST_F(ZtRun, TheDrumCarrierThrowsItsDrumAtThePlayer) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({20, 70.0f, ZT02A_GUARD, 0.0f, 0.0f, 0, 1,
                          [](const CZakoHumanZT* z) {
                              const CZT02AAI* c = static_cast<const CZT02AAI*>(z);
                              return c->state == ZT02A_THROW_ITEM && c->stateTime >= 128.0f;
                          }},
                         "zt_run_20_drum");
    for (int s : {ZT02A_APPROACH_GUARD, ZT02A_THROW_ITEM}) EXPECT_TRUE(Saw(l, s)) << s;
}

}  // namespace
}  // namespace zakotest
