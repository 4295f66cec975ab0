// What a shot shows with the data tree's effects, through the live managers: a head shot on a
// zombie sprays red blood that ends, a shot at the floor leaves a hole.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <GL/gl.h>

#include <algorithm>

#include "arena/zv_arena.h"
#include "game/combat/player_mgr.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/vornholtz/ryk_vml_system.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;

constexpr unsigned kKernelBytes = 8u << 20;

// With the scene kernel the game starts at power-on: the effects' quads and textures.
class ZombieBlood : public ZombieRunWorld {
protected:
    void SetUp() override {
        kernel_ = ZvArenaAlloc(kKernelBytes, 4096);
        ASSERT_NE(kernel_, nullptr);
        RykInitGlintoraSystem(kernel_, kKernelBytes);
        essences_ = new RykEssenceServer;
        spangles_ = new RykSpangleServer(4096);
        RykSetupGlintoraVMLSystem(essences_, spangles_);
        ZombieRunWorld::SetUp();
    }
    void TearDown() override {
        ZombieRunWorld::TearDown();
        RykExitGlintoraVMLSystem();
        delete spangles_;
        delete essences_;
        if (kernel_) {
            RykExitGlintoraSystem();
            ZvArenaFree(kernel_);
        }
    }
    // Pixels of the frame that are plainly blood red.
    int Red() const {
        int n = 0;
        for (unsigned y = 0; y < height_; ++y)
            for (unsigned x = 0; x < width_; ++x) {
                const uint32_t p = Pixel(int(x), int(y));
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                n += r > 90 && r > 3 * g && r > 3 * b;
            }
        return n;
    }
    void* kernel_ = nullptr;
    RykEssenceServer* essences_ = nullptr;
    RykSpangleServer* spangles_ = nullptr;
};

TEST_F(ZombieBlood, AHeadShotSpraysRedBloodThatEnds) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZakoHuman* z = SpawnZako(kRunType, {0, 0, 30, 1}, ZXALL_WAIT, 0, 1000.0f);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 4; ++f) Frame(true);
    const int before = Red();
    KfVectorQXGL head;
    z->GetNodePos(head, kNodeHead);
    Shoot(head);
    Frame(true);
    ASSERT_GE(Blood(), 1) << "the hit made a splash";
    int most = 0;
    for (int f = 0; f < 6; ++f) {
        Frame(true);
        const int red = Red();
        if (red > most || f == 0) {
            most = std::max(red, most);
            gl_.SavePng("zombie_blood");
        }
    }
    EXPECT_GT(most, before + 150) << "red drops beside the body's own stains (" << before << " before)";
    for (int f = 0; f < 40; ++f) Frame();
    EXPECT_EQ(Blood(), 0) << "the splash ended and freed its slot";
}

TEST_F(ZombieBlood, AShotAtTheFloorLeavesAHole) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    Frame(true);
    // A point on the floor low in the view, and the lower half of the picture before the shot.
    const KfVectorQXGL at = {0.0f, 0.0f, 25.0f, 1.0f};
    std::vector<uint32_t> before;
    for (unsigned y = height_ / 2; y < height_; ++y)
        for (unsigned x = 0; x < width_; ++x) before.push_back(Pixel(int(x), int(y)));
    Shoot(at);
    Frame(true);
    // The burst's dust gone, the hole stays: a dark heart in a pale rim, seen flat from here.
    for (int f = 0; f < int(kDtMarkBurstFrames) + 3; ++f) Frame(true);
    int changed = 0, dark = 0;
    size_t i = 0;
    for (unsigned y = height_ / 2; y < height_; ++y)
        for (unsigned x = 0; x < width_; ++x, ++i) {
            const uint32_t p = Pixel(int(x), int(y));
            changed += p != before[i];
            dark += p != before[i] && (p & 0xFF) < 40;
        }
    gl_.SavePng("floor_mark");
    EXPECT_GT(changed, 40) << "a mark where the shot struck";
    EXPECT_GT(dark, 0) << "its dark heart";
}

}  // namespace
}  // namespace zakotest
