// The carriers played end to end with the live managers and drawn: the gas-tank zombie's fire
// balls and the axe-throwing zombie's axes fly at the player the same way on two runs, and
// show on the screen where a run whose projectiles are taken away at once shows none.
#include <cmath>

#include "game/combat/missile_axe.h"
#include "game/combat/missile_fire.h"
#include "game/combat/player.h"
#include "game/enemy/blood_effect.h"
#include "game/enemies/zn/zn03a.h"
#include "game/enemies/zn/zn06a.h"
#include "tests/game/effects/scene_kernel_world.h"
#include "tests/game/enemy/zombie_run_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/zombie_carriers.h"

namespace zakotest {
namespace {

constexpr int kFireBallBank = 229;

// The scene kernel started first, as at power-on: the effects' quads are made through it.
class CarrierRun : public WithSceneKernel<ZombieRunWorld> {
protected:
    void SetUp() override {
        WithSceneKernel<ZombieRunWorld>::SetUp();
        if (!ready_ || HasFailure()) return;
        for (int bank : {kDtTankZombieBank, kDtAxeZombieBank})
            WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
        WriteBank(kFireBallBank, [](BankWriter* w) { DtBigZombieContent(kFireBallBank, w); });
    }

    // A projectile in one frame.
    struct Flying {
        int frame, kind;
        float x, y, z;
        bool operator==(const Flying& o) const {
            return frame == o.frame && kind == o.kind && x == o.x && y == o.y && z == o.z;
        }
    };
    // What one run showed.
    struct Flight {
        Trace trace;
        std::vector<Flying> flying;
        int firstOut = -1;  // the frame the first projectile flew
        int lifeLost = 0;
        float nearest = 1e9f;  // the projectiles' nearest approach to the camera
        std::vector<uint8_t> picture;  // the frame `pictureAt`
    };

    // Type `type` spawned `ahead` of the camera in `state`; its projectiles of kind M flying
    // are traced (or, with `remove`, taken away as soon as they fly) for `frames` frames, and
    // frame `pictureAt` is drawn and kept (saved as `png` unless null).
    template <class M>
    Flight Run(int type, float ahead, ENEMYSTATEDEF state, float wait, int frames, int pictureAt, bool remove,
               const char* png) {
        Flight f;
        StartRun();
        new_EnemyEffectMgr(run_);
        EXPECT_EQ(EnemyMgr_SetDiamante(8, kDtTankZombieBank, kDtTankZombieEffect, kDtTankZombieEffectResource), 1);
        EXPECT_EQ(EnemyMgr_SetDiamante(11, kDtAxeZombieBank, kDtAxeZombieEffect, kDtAxeZombieEffectResource), 1);
        CZakoHuman* z = SpawnZako(type, {0, 0, ahead, 1}, state, 0, wait);
        EXPECT_NE(z, nullptr);
        if (!z) return f;
        const int life0 = P().life;
        for (int n = 0; n < frames; ++n) {
            P().invincibleTimer = 0;
            const bool look = frame_ == pictureAt;
            Frame(look);
            if (look) {
                f.picture = gl_.ReadPixels();
                if (png) gl_.SavePng(png);
            }
            for (CMissile* m : mgr_->m_pMissile) {
                M* k = dynamic_cast<M*>(m);
                if (!k || k->m_State != kMissileFlying) continue;
                if (f.firstOut < 0) f.firstOut = frame_;
                if (remove) {
                    k->Kill();
                    continue;
                }
                f.flying.push_back({frame_, int(k->m_State), k->m_Pos.x, k->m_Pos.y, k->m_Pos.z});
                const float d = std::sqrt(k->m_Pos.x * k->m_Pos.x + (k->m_Pos.y - kHipsHeight) * (k->m_Pos.y - kHipsHeight) +
                                          k->m_Pos.z * k->m_Pos.z);
                f.nearest = std::fmin(f.nearest, d);
            }
        }
        f.lifeLost = life0 - P().life;
        f.trace = trace_;
        return f;
    }

    // Pixels that differ between two pictures, and of those how many are warm (redder than
    // blue: flames over the night-blue clear colour) in `a`.
    static std::pair<int, int> Differ(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int differ = 0, flame = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            ++differ;
            flame += a[i] > a[i + 2] + 16;
        }
        return {differ, flame};
    }

    // The zombies' rows of two traces agree up to frame `upTo`.
    static void SameZombies(const Trace& a, const Trace& b, int upTo) {
        for (size_t i = 0; i < a.size() && i < b.size() && a[i].frame <= upTo; ++i)
            ASSERT_TRUE(a[i] == b[i]) << "the runs part at frame " << a[i].frame;
    }
};

// Waiting on the steel frame, the gas-tank zombie goes into its second fire-ball sequence: the
// ball leaves its hand, flies at the player (one player: at the camera), costs a life and is
// drawn in flames.
TEST_F(CarrierRun, AGasTankZombiesFireBallFliesAtThePlayerInFlamesTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Flight a = Run<CMissileFireBall>(8, 57.0f, ZN03A_TEKKOTSU_WAIT, 10.0f, 400, -1, false, nullptr);
    ASSERT_GT(a.firstOut, 0);
    ASSERT_GT(a.flying.size(), 10u);
    EXPECT_GT(a.flying.front().z, 45.0f) << "from the zombie's hand";
    EXPECT_LT(a.nearest, 15.0f) << "up to the player";
    EXPECT_GE(a.lifeLost, 1);
    const int at = a.firstOut + 12;
    const Flight b = Run<CMissileFireBall>(8, 57.0f, ZN03A_TEKKOTSU_WAIT, 10.0f, 400, at, false, "zn03a_fire_ball");
    ASSERT_EQ(b.trace.size(), a.trace.size());
    SameZombies(a.trace, b.trace, 1 << 30);
    ASSERT_EQ(b.flying.size(), a.flying.size());
    for (size_t i = 0; i < a.flying.size(); ++i) ASSERT_TRUE(a.flying[i] == b.flying[i]) << a.flying[i].frame;
    // The same frame with the ball taken away as it left the hand.
    const Flight none = Run<CMissileFireBall>(8, 57.0f, ZN03A_TEKKOTSU_WAIT, 10.0f, at + 1, at, true, nullptr);
    SameZombies(b.trace, none.trace, at);
    const std::pair<int, int> d = Differ(b.picture, none.picture);
    EXPECT_GT(d.first, 200) << "the ball shows";
    EXPECT_GT(d.second, d.first / 2) << "in flames";
}

// Coming down the stairs, the axe-throwing zombie throws both axes in one frame; they fly at
// the player, on the screen, the same way twice.
TEST_F(CarrierRun, AnAxeZombieThrowsBothAxesFromTheStairsTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Flight a = Run<CMissileAxe>(11, 40.0f, ZN06A_APPEAR_STAIRS02, 0.0f, 260, -1, false, nullptr);
    ASSERT_GT(a.firstOut, 0);
    int first = 0;
    for (const Flying& f : a.flying) first += f.frame == a.firstOut;
    EXPECT_EQ(first, 2) << "both axes in the same frame";
    EXPECT_LT(a.nearest, 15.0f) << "up to the player";
    const int at = a.firstOut + 6;
    const Flight b = Run<CMissileAxe>(11, 40.0f, ZN06A_APPEAR_STAIRS02, 0.0f, 260, at, false, "zn06a_axes");
    ASSERT_EQ(b.trace.size(), a.trace.size());
    SameZombies(a.trace, b.trace, 1 << 30);
    ASSERT_EQ(b.flying.size(), a.flying.size());
    for (size_t i = 0; i < a.flying.size(); ++i) ASSERT_TRUE(a.flying[i] == b.flying[i]) << a.flying[i].frame;
    const Flight none = Run<CMissileAxe>(11, 40.0f, ZN06A_APPEAR_STAIRS02, 0.0f, at + 1, at, true, nullptr);
    SameZombies(b.trace, none.trace, at);
    EXPECT_GT(Differ(b.picture, none.picture).first, 100) << "the axes show";
}

}  // namespace
}  // namespace zakotest
