// The big zombies played end to end with the live managers, each the same way on a second run:
// the plain one walks in and grabs the player, or throws him down and beats him; the drum
// carrier guards behind its drum, comes on and throws it at the player; the equipped one swings
// its pipe or throws its rock; the others come out of a sliding door, from behind a car they
// push, or out of a warp, and strike. A picture of each as it acts; the pipe is in the hand.
#include "tests/game/enemies/zt/zt_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/missile_rock.h"
#include "game/core/pause_mgr.h"
#include "tools/datatree/zombie_big.h"

namespace zakotest {
namespace {

class ZtRun : public ZtWorld {
protected:
    using Life = RunLife;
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

    Life Run(const Play& p, const char* name) {
        Life l;
        StartRun();
        P().life = 9;
        EnemyMgr_SetDiamante(kDtZt06EffectSet, kDtZt06Bank, kDtZt06Effect, kDtZt06EffectResource);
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
            l.Note(z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    // Plays `p` twice: the same states, frames and picture.
    Life Twice(const Play& p, const std::string& name) {
        const Life a = Run(p, name.c_str());
        const Trace first = trace_;
        const Life b = Run(p, (name + "_again").c_str());
        ExpectSameRun(a, first, b, 40);
        EXPECT_EQ(a.livesLost, p.lives);
        return a;
    }
};

TEST_F(ZtRun, ThePlainBigZombieWalksInAndGrabsThePlayer) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({19, 60.0f, ZT01A_WAIT, 1.0f, 0.0f, 0, 1,
                          [](const CZakoHumanZT* z) { return z->state == ZT01A_TSUKAMI && z->stateTime >= 20.0f; }},
                         "zt_run_19_grab");
    for (int s : {ZT01A_APPROACH, ZT01A_TSUKAMI_JUMP, ZT01A_TSUKAMI}) EXPECT_TRUE(l.Saw(s)) << s;
}

TEST_F(ZtRun, ThePlainBigZombieThrowsThePlayerDownAndBeatsHim) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({19, 60.0f, ZT01A_WAIT, 0.0f, 1.0f, kEnemyFlagThrow, 2,
                          [](const CZakoHumanZT* z) { return z->state == ZT01A_LYNCH && z->GetFrameNo() >= 112.0f; }},
                         "zt_run_19_beat");
    for (int s : {ZT01A_APPROACH, ZT01A_THROW, ZT01A_LYNCH}) EXPECT_TRUE(l.Saw(s)) << s;
}

TEST_F(ZtRun, TheDrumCarrierThrowsItsDrumAtThePlayer) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({20, 70.0f, ZT02A_GUARD, 0.0f, 0.0f, 0, 1,
                          [](const CZakoHumanZT* z) {
                              const CZT02AAI* c = static_cast<const CZT02AAI*>(z);
                              return c->state == ZT02A_THROW_ITEM && c->stateTime >= 128.0f;
                          }},
                         "zt_run_20_drum");
    for (int s : {ZT02A_APPROACH_GUARD, ZT02A_THROW_ITEM}) EXPECT_TRUE(l.Saw(s)) << s;
}

constexpr uint32_t kPipe = 0x1000000, kRock = 0x4000000;

TEST_F(ZtRun, TheEquippedBigZombieSwingsItsPipe) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({21, 60.0f, ZT03A_WAIT, 0.0f, 0.0f, kPipe, 1,
                          [](const CZakoHumanZT* z) { return z->state == ZT03A_ATTACK && z->GetFrameNo() >= 126.0f; }},
                         "zt_run_21_pipe");
    for (int s : {ZT03A_APPROACH, ZT03A_ATTACK}) EXPECT_TRUE(l.Saw(s)) << s;
}

TEST_F(ZtRun, TheEquippedBigZombieThrowsItsRockAndFightsOn) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({21, 45.0f, ZT03A_WAIT, 0.0f, 0.0f, kRock, 2,
                          [](const CZakoHumanZT* z) { return z->state == ZT03A_ATTACK && z->GetFrameNo() >= 70.0f; }},
                         "zt_run_21_rock");
    // The rock takes the first life, its bare hands the second.
    EXPECT_EQ(std::count(l.states.begin(), l.states.end(), ZT03A_ATTACK), 2);
    EXPECT_TRUE(l.Saw(ZT03A_APPROACH));
}

TEST_F(ZtRun, TheOthersComeOutOfADoorFromBehindACarAndOutOfAWarpAndStrike) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type;
        ENEMYSTATEDEF first, strike[2];
        const char* name;
    };
    const Case cases[] = {
        {22, ZT04A_SLIDEDOOR, {ZT04A_ATTACK, ZT04A_ATTACK}, "zt_run_22_door"},
        {23, ZT05A_MOVECAR_01, {ZT05A_ATTACK_01, ZT05A_ATTACK_02}, "zt_run_23_car"},
        {24, ZT06A_WARP, {ZT06A_ATTACK_01, ZT06A_ATTACK_02}, "zt_run_24_warp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ENEMYSTATEDEF first = c.first;
        const Life l = Twice({c.type, 40.0f, c.first, 0.0f, 0.0f, 0, 1,
                              [first](const CZakoHumanZT* z) { return z->state == first && z->stateTime >= 40.0f; }},
                             c.name);
        ASSERT_FALSE(l.states.empty());
        EXPECT_EQ(l.states.front(), c.first);
        EXPECT_TRUE(l.Saw(c.strike[0]) || l.Saw(c.strike[1])) << "it strikes once it is out";
    }
}

TEST_F(ZtRun, ThePipeIsDrawnInTheEquippedBigZombiesHand) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    Frame(true);
    const std::vector<uint8_t> empty = gl_.ReadPixels();
    auto* z = dynamic_cast<CZT03AAI*>(SpawnZako(21, {0, 0, 40, 1}, ZT03A_WAIT, kPipe));
    ASSERT_NE(z, nullptr);
    z->catchRate = z->throwRate = z->angryRate = 0.0f;
    Frame(true);
    // Paused, the same pose is drawn with the pipe and without it.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    Frame(true);
    const std::vector<uint8_t> with = gl_.ReadPixels();
    gl_.SavePng("zt_run_21_pipe_in_hand");
    QbObject3D* pipe = z->pipeModel;
    z->pipeModel = nullptr;
    Frame(true);
    const std::vector<uint8_t> without = gl_.ReadPixels();
    z->pipeModel = pipe;
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    ASSERT_EQ(with.size(), size_t(width_) * height_ * 4);
    ASSERT_EQ(without.size(), with.size());
    const auto differ = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
        return std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) +
                   std::abs(int(a[i + 2]) - int(b[i + 2])) > 24;
    };
    // The pipe's pixels, and the body's (drawn without it over the empty picture).
    const int w = int(width_), h = int(height_);
    std::vector<char> body(size_t(w) * h);
    // Rows are read bottom up: the pipe hangs from its grip, its highest row.
    int pipePixels = 0, grip = -1, gripX = 0, tip = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 4;
            body[size_t(y) * w + x] = differ(without, empty, i);
            if (!differ(with, without, i)) continue;
            ++pipePixels;
            tip = std::min(tip, y);
            if (y > grip) {
                grip = y;
                gripX = x;
            }
        }
    EXPECT_GE(pipePixels, 30) << "the pipe shows";
    ASSERT_GE(grip, 0);
    EXPECT_GE(grip - tip, h / 20) << "a long pipe";
    // Its grip is at the body: held in the hand.
    bool touches = false;
    for (int y = std::max(0, grip - 4); y <= std::min(h - 1, grip + 4); ++y)
        for (int x = std::max(0, gripX - 4); x <= std::min(w - 1, gripX + 4); ++x) touches |= body[size_t(y) * w + x] != 0;
    EXPECT_TRUE(touches) << "the pipe's grip is at the body";
}

}  // namespace
}  // namespace zakotest
