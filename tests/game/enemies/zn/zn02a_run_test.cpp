// The water zombie played end to end with the live managers and drawn: surfacing it throws up a
// splash of pale-blue drops that shows on the screen where a run without its effect set shows
// none, the same way on two runs; striking from the water it splashes twice.
#include "game/enemies/zn/zn02a.h"
#include "game/enemy/blood_effect.h"
#include "tests/game/effects/scene_kernel_world.h"
#include "tests/game/enemy/zombie_run_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_water.h"

namespace zakotest {
namespace {

constexpr int kWaterType = 5;

// The scene kernel runs beneath, as at power-on, so that the splashes draw.
class WaterRun : public WithSceneKernel<ZombieRunWorld> {
protected:
    void SetUp() override {
        WithSceneKernel<ZombieRunWorld>::SetUp();
        if (!ready_ || HasFailure()) return;
        WriteBank(kDtWaterZombieBank, [](BankWriter* w) { DtWaterZombieContent(kDtWaterZombieBank, w); });
    }

    struct Shown {
        Trace trace;
        std::vector<uint8_t> picture;  // the frame `pictureAt`
        std::vector<int> splashStarts;  // frames a new splash trunk started
    };

    // A water zombie `ahead` of the camera in `state` for `frames` frames, with effect set 5 or
    // without it; frame `pictureAt` drawn and kept (saved as `png` unless null).
    Shown Run(ENEMYSTATEDEF state, float ahead, int frames, int pictureAt, bool effects, const char* png) {
        Shown s;
        StartRun();
        new_EnemyEffectMgr(run_);
        if (effects) {
            EXPECT_EQ(EnemyMgr_SetDiamante(5, kDtWaterZombieBank, kDtWaterZombieEffect, kDtWaterZombieEffectResource), 1);
        }
        CZN02AAI* z = dynamic_cast<CZN02AAI*>(SpawnZako(kWaterType, {0, 0, ahead, 1}, state));
        EXPECT_NE(z, nullptr);
        if (!z) return s;
        const CTrunk* last = z->m_pSplashTrunk;
        if (last) s.splashStarts.push_back(0);
        for (int n = 0; n < frames; ++n) {
            const bool look = frame_ == pictureAt;
            Frame(look);
            if (look) {
                s.picture = gl_.ReadPixels();
                if (png) gl_.SavePng(png);
            }
            if (z->m_pSplashTrunk && z->m_pSplashTrunk != last) s.splashStarts.push_back(frame_);
            last = z->m_pSplashTrunk;
        }
        s.trace = trace_;
        return s;
    }

    // Pixels that differ between two pictures, and of those how many are pale blue in `a`.
    static std::pair<int, int> Differ(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int differ = 0, blue = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            ++differ;
            blue += a[i + 2] > a[i] + 8 && a[i + 2] >= a[i + 1];
        }
        return {differ, blue};
    }
};

TEST_F(WaterRun, SurfacingThrowsUpASplashOnTheScreenTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    constexpr int kAt = 12;
    const Shown a = Run(ZN02A_APPEAR_SURFACE_WAIT, 40.0f, kAt + 1, kAt, true, nullptr);
    const Shown b = Run(ZN02A_APPEAR_SURFACE_WAIT, 40.0f, kAt + 1, kAt, true, "zn02a_surface_splash");
    ASSERT_EQ(a.trace.size(), b.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_TRUE(a.trace[i] == b.trace[i]) << a.trace[i].frame;
    ASSERT_EQ(a.splashStarts, std::vector<int>{0});
    // Without the effect set the zombie surfaces the same way, dry.
    const Shown dry = Run(ZN02A_APPEAR_SURFACE_WAIT, 40.0f, kAt + 1, kAt, false, nullptr);
    ASSERT_EQ(dry.trace.size(), a.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_TRUE(a.trace[i] == dry.trace[i]) << a.trace[i].frame;
    EXPECT_TRUE(dry.splashStarts.empty());
    const std::pair<int, int> d = Differ(b.picture, dry.picture);
    EXPECT_GT(d.first, 100) << "the splash shows";
    EXPECT_GT(d.second, d.first / 2) << "in pale blue";
}

TEST_F(WaterRun, TheStrikeFromTheWaterSplashesAtItsStartAndAgainAt130) {
    ZAKO_WORLD_OR_SKIP();
    const Shown s = Run(ZN02A_WAIT_WATER, 46.0f, 240, -1, true, nullptr);
    int strike = -1, walk = -1;
    for (const TraceRow& r : s.trace) {
        if (strike < 0 && r.state == ZN02A_ATTACK_WATER) strike = r.frame;
        if (strike >= 0 && walk < 0 && r.state == ZN02A_APPROACH_WATER) walk = r.frame;
    }
    ASSERT_GT(strike, 0);
    ASSERT_GT(walk, strike);
    // The strike's first splash in the frame it began, the second 130 motion frames on.
    ASSERT_EQ(s.splashStarts.size(), 2u);
    EXPECT_EQ(s.splashStarts[0], strike);
    EXPECT_NEAR(float(s.splashStarts[1] - strike), 130.0f, 1.0f);
    EXPECT_LT(s.trace.back().playerLife, s.trace.front().playerLife) << "the strike hits";
}

}  // namespace
}  // namespace zakotest
