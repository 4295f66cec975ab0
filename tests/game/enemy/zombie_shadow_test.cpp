// A standing zombie's ground shadow from the data tree's bank 60, seen from above and in front
// as a player sees the street: a blob under its feet that darkens the ground, strongly within
// and fading out, about half as wide as the zombie is tall.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "game/camera/cam_mgr.h"
#include "game/enemy/zako_human.h"
#include "renderer/qb_camera.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace zakotest {
namespace {

// Holds its pose: no state changes the motion the test starts.
struct Posed : CZakoHuman {
    using CZakoHuman::CZakoHuman;
    void RunState() override {}
};

class ZombieShadow : public ZakoWorld {
protected:
    // The data tree's bank 60 in place of the world's stand-in shadow.
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        BankRig::Free(kDtPlayerBank, 1);
        WriteBank(kDtPlayerBank, [](BankWriter* w) { DtPlayerContent(kDtPlayerBank, w); });
    }
    std::vector<uint32_t> Picture() {
        Frame();
        Frame();
        std::vector<uint32_t> px;
        for (unsigned y = 0; y < height_; ++y)
            for (unsigned x = 0; x < width_; ++x) px.push_back(Pixel(int(x), int(y)));
        return px;
    }
};

int Channel(uint32_t rgb, int c) { return int(rgb >> (16 - 8 * c) & 0xFF); }

TEST_F(ZombieShadow, AStandingZombieDarkensTheGroundUnderItsFeetHalfAsWideAsItIsTall) {
    ZAKO_WORLD_OR_SKIP();
    Floor(0x10000, 0.0f);
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(0.0f, 40.0f, 45.0f);
    camera->SetTarget(0.0f, 5.0f, 0.0f);
    LightTheStage();
    CZakoHuman* z = Make<Posed>(Spawn(0, 0, {0, 0, 0, 1}));
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->ChangeMotion(kDtMotionWait, 0, 0.0f, 0.0f, kDtZombieBank, 0), 1);
    const std::vector<uint32_t> shadowed = Picture();
    EXPECT_FALSE(gl_.SavePng("zombie_shadow").empty());
    z->shadowsEnabled = 0;
    const std::vector<uint32_t> bare = Picture();
    const uint32_t ground = bare[0];

    // The figure: what differs from the ground without the shadow.
    const int w = int(width_), h = int(height_);
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bare[size_t(y * w + x)] != ground) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, 0) << "the zombie is in the picture";
    const int tall = bottom - top;

    // The shadow: what the shadow changed; only ever darker, and only round the feet.
    int left = w, right = -1, strong = 0, faint = 0, lighter = 0, astray = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = shadowed[size_t(y * w + x)], b = bare[size_t(y * w + x)];
            if (a == b) continue;
            left = std::min(left, x), right = std::max(right, x);
            if (y < bottom - tall / 4 || y > bottom + tall / 4) ++astray;
            int sa = 0, sb = 0;
            for (int c = 0; c < 3; ++c) {
                lighter += Channel(a, c) > Channel(b, c);
                sa += Channel(a, c), sb += Channel(b, c);
            }
            const float kept = float(sa) / float(std::max(1, sb));
            strong += kept < 0.6f;
            faint += kept > 0.85f;
        }
    ASSERT_GE(right, 0) << "the shadow shows";
    EXPECT_EQ(lighter, 0) << "a shadow only darkens";
    EXPECT_EQ(astray, 0) << "the shadow lies round the feet";
    EXPECT_GT(strong, 0) << "darkest within";
    EXPECT_GT(faint, 0) << "fading out at its rim";
    EXPECT_GT(right - left, tall * 2 / 5) << "as wide as about half the zombie's height";
    EXPECT_LT(right - left, tall) << "no wider than the zombie is tall";
}

}  // namespace
}  // namespace zakotest
