// A car scene played end to end with the live managers: beside the players' car a side-stepper
// dodges the player's shots with side steps in which it vanishes, and a car rider boards the
// car, climbs to its seat and attacks from it; the same trace on a second run, and a picture.
#include "game/effects/avp_diamante.h"
#include "utility/ulfrex/ufk_trunk.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/combat/gun_mgr.h"
#include "game/enemies/zn/zn09a.h"
#include "game/stage/cars.h"
#include "tests/game/effects/scene_kernel_world.h"
#include "tests/game/enemy/zombie_run_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_zn09.h"

namespace zakotest {
namespace {

constexpr int kType = 13;
constexpr int kCarId = 276;
constexpr int kBoardingCue = 0x6000a;
constexpr int kFrames = 700;
constexpr int kShotEvery = 24;

// The scene kernel runs beneath, as at power-on, so that the side steps' dust draws.
class Zn09aCarScene : public WithSceneKernel<ZombieRunWorld> {
protected:
    void SetUp() override {
        WithSceneKernel<ZombieRunWorld>::SetUp();
        if (!ready_ || HasFailure()) return;
        WriteBank(kDtSideStepperBank, [](BankWriter* w) { DtSideStepperContent(kDtSideStepperBank, w); });
        WriteBank(161, [](BankWriter* w) { DtMovingContent(161, w); });
    }

    // What one run showed.
    struct Scene {
        Trace trace;
        std::vector<int> stepperStates, riderStates;
        int hiddenFrames = 0, boardingCues = 0, riderHits = 0, lifeLost = 0;
        float seatY = 0.0f;
    };

    Scene Run(bool picture) {
        Scene s;
        StartRun();
        mgr_->SetDiamante(kDtSideStepperEffectSet, kDtSideStepperBank, kDtSideStepperEffect,
                          kDtSideStepperEffectResource);
        SArticleCreateParam rec = Record(40, 12, 161, 0, {-6.0f, 0.0f, 24.0f, 1.0f});
        rec.id = kCarId;
        CPLAYERCAR01* car = Place<CPLAYERCAR01>(rec);
        EXPECT_NE(car, nullptr);
        CZakoHuman* stepper = SpawnZako(kType, {8.0f, 0.0f, 55.0f, 1.0f}, ZN09A_WAIT);
        CZakoHuman* rider = SpawnZako(kType, {-4.0f, 0.0f, 28.0f, 1.0f}, ZN09A_WAIT, kEnemyFlagVariant1);
        EXPECT_NE(stepper, nullptr);
        EXPECT_NE(rider, nullptr);
        if (!car || !stepper || !rider) return s;
        CZN09AAI* z = static_cast<CZN09AAI*>(stepper);
        CZN09AAI* r = static_cast<CZN09AAI*>(rider);
        bool pictured = false;
        // Player 0's gun from the test's own record.
        pGunMgr->demoModeRequest = kGunDemoInjected;
        for (int f = 0; f < kFrames; ++f) {
            // Now and then a shot at the side-stepper's place on the screen.
            CGunMgr::INPUT_SET& gun = pGunMgr->input[4];
            gun.trigger = 0;
            float x, y;
            if (f % kShotEvery == 0 && z->ProjectOnScreen(&x, &y)) {
                gun.x = uint8_t(std::min(255.0f, std::max(0.0f, x * 255.0f)));
                gun.y = uint8_t(std::min(255.0f, std::max(0.0f, y * 255.0f)));
                gun.trigger = 1;
            }
            P().invincibleTimer = 0.0f;
            const int life = P().life;
            const bool look = picture && !pictured && r->state == ZN09A_ATTACK && z->hidden;
            Frame(look);
            if (look) {
                pictured = true;
                gl_.SavePng("zn09a_car_scene");
            }
            if (P().life < life) {
                ++s.lifeLost;
                s.riderHits += r->state == ZN09A_ATTACK && r->riding;
            }
            s.hiddenFrames += z->hidden;
            if (s.stepperStates.empty() || s.stepperStates.back() != z->state) s.stepperStates.push_back(z->state);
            if (s.riderStates.empty() || s.riderStates.back() != r->state) s.riderStates.push_back(r->state);
            if (r->riding) s.seatY = r->mountPos.y;
        }
        s.trace = trace_;
        s.boardingCues = Heard(kBoardingCue);
        // The riders first, then the car they ride.
        EndRun();
        delete car;
        return s;
    }
};

bool Entered(const std::vector<int>& states, std::initializer_list<int> any) {
    for (int s : states)
        for (int a : any)
            if (s == a) return true;
    return false;
}

TEST_F(Zn09aCarScene, TheSideStepperDodgesAndTheRiderBoardsAndAttacksTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Scene a = Run(true);
    EXPECT_TRUE(Entered(a.stepperStates, {ZN09A_STEP_LEFT, ZN09A_STEP_RIGHT, ZN09A_RUN_LEFT, ZN09A_RUN_RIGHT}))
        << "a dodge";
    EXPECT_GT(a.hiddenFrames, 0) << "vanished in a side step";
    EXPECT_TRUE(Entered(a.riderStates, {ZN09A_CAR_RIDE}));
    EXPECT_EQ(a.boardingCues, 1);
    EXPECT_EQ(a.seatY, 8.68f) << "climbed to the seat";
    EXPECT_GT(a.riderHits, 0) << "attacked from the car";
    const Scene b = Run(false);
    EXPECT_TRUE(a.trace == b.trace) << "the same run";
}

// A side step 30 ahead, drawn 8 frames in (inside the hidden window): against the empty scene
// only the dust differs, and it is grey.
TEST_F(Zn09aCarScene, ASideStepVanishesInAPuffOfGreyDust) {
    ZAKO_WORLD_OR_SKIP();
    auto picture = [this](bool zombie) {
        StartRun();
        mgr_->SetDiamante(kDtSideStepperEffectSet, kDtSideStepperBank, kDtSideStepperEffect,
                          kDtSideStepperEffectResource);
        CZN09AAI* z = nullptr;
        if (zombie) {
            // Standing on an enemy car decides nothing; then the step, as a dodge starts it.
            z = static_cast<CZN09AAI*>(SpawnZako(kType, {0.0f, 0.0f, 30.0f, 1.0f}, ZN09A_ENEMY_CAR_APPEAR));
            EXPECT_NE(z, nullptr);
            Frame();
            if (z) z->SetState(ZN09A_STEP_LEFT, STATELV_NORMAL);
        } else {
            Frame();
        }
        for (int f = 0; f < 8; ++f) Frame(f == 7);
        if (z) {
            EXPECT_EQ(z->hidden, 1);
        }
        if (zombie) gl_.SavePng("zn09a_side_step_dust");
        return gl_.ReadPixels();
    };
    const std::vector<uint8_t> dust = picture(true), empty = picture(false);
    int differ = 0, grey = 0;
    for (size_t i = 0; i + 3 < dust.size() && i + 3 < empty.size(); i += 4) {
        if (dust[i] == empty[i] && dust[i + 1] == empty[i + 1] && dust[i + 2] == empty[i + 2]) continue;
        ++differ;
        const int r = dust[i], g = dust[i + 1], b = dust[i + 2];
        grey += std::abs(r - g) < 24 && r > 60 && b >= g - 8;
    }
    EXPECT_GT(differ, 100) << "the dust shows";
    EXPECT_GT(grey, differ / 2) << "grey, and no body";
}

}  // namespace
}  // namespace zakotest
