// The enemies' blood as the data tree's bank 60 sprays it, drawn before a flat grey wall of the
// world and read back: a body shot's splash (level 0) and a close kill's (level 12) show over
// the wall (drawn after what lies behind it, though it writes no depth), blend from the wall's
// grey into a dark red at their edges, the kill's covers more, the drops fall, and both are
// gone when their trunk ends.
#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/enemy/blood_effect.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "tests/game/combat/player_world.h"
#include "tests/support/png_writer.h"
#include "tests/support/test_env.h"
#include "tools/datatree/datatree.h"

namespace {

constexpr int kWall = 128;  // the wall's grey, every channel

// The wall: an opaque grey square across the view, 60 units before the camera, among the
// entries of the blood's own environment.
class Wall : public MlTask {
public:
    using MlTask::MlTask;
    void Draw() override {
        QbEnv* env = EnvMgr_SetEnv(5);
        if (!env) return;
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        env->SetCurrentMatrix(&unit);
        const uint32_t c = 0xFF000000u | kWall << 16 | kWall << 8 | kWall;
        const KfPolygonVertex quad[4] = {{-200, -200, -60, c}, {-200, 200, -60, c}, {200, -200, -60, c}, {200, 200, -60, c}};
        QbPolygon3DDrawStrip(quad, 4, 0);
    }
};

// What a frame shows of the splash.
struct Look {
    int covered = 0;  // pixels that are not the wall
    int blended = 0;  // of those, partly the wall and partly blood
    int notRed = 0;   // of those, any that leans to another colour than red
    int reddest = 0;  // the highest red of a covered pixel
    int lowest = -1;  // the lowest covered row, from the top
};

class BloodSpray : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        new Wall(root_);
    }

    Look Read(const std::string& name) const {
        std::vector<uint8_t> rgba(size_t(width_) * height_ * 4);
        glReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ZvTestWritePng((std::string(ZvTestOutputDir()) + "/" + name + ".png").c_str(), rgba.data(), int(width_),
                       int(height_));
        Look l;
        for (unsigned y = 0; y < height_; ++y)
            for (unsigned x = 0; x < width_; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * width_ + x) * 4];
                const int r = p[0], g = p[1], b = p[2];
                if (std::max({std::abs(r - kWall), std::abs(g - kWall), std::abs(b - kWall)}) <= 6) continue;
                ++l.covered;
                // Blood's green is a few percent: between that and the wall's, a blend.
                l.blended += g >= 24 && g <= kWall - 16;
                l.notRed += r <= g || r < b;
                l.reddest = std::max(l.reddest, r);
                l.lowest = std::max(l.lowest, int(height_ - 1 - y));
            }
        return l;
    }

    // A splash of `level` 40 units before the camera, shot straight away from it; what frames
    // 3, 15 and the trunk's last show.
    std::vector<Look> Play(int level) {
        const KfVectorQXGL at = {0.0f, 5.0f, -40.0f, 1.0f}, dir = {0.0f, 0.0f, -1.0f, 1.0f};
        CBloodEffect* splash = new CBloodEffect(root_, nullptr, level, &at, &dir, 1.0f);
        EXPECT_EQ(splash->m_Started, 1);
        std::vector<Look> looks;
        for (int f = 1; f <= int(kDtBloodFrames); ++f) {
            Frame();
            if (f == 3 || f == 15 || f == int(kDtBloodFrames))
                looks.push_back(Read("blood_spray_" + std::to_string(level) + "_" + std::to_string(f)));
        }
        return looks;
    }
};

TEST_F(BloodSpray, ABurstOfSoftDarkRedThatFallsAndGoesHeavierForACloseKill) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(PlMgr_GetDiamantePtr(), nullptr);
    Frame();
    ASSERT_EQ(Read("blood_spray_wall").covered, 0) << "the wall fills the view";
    const std::vector<Look> body = Play(0), kill = Play(12);
    for (const auto* looks : {&body, &kill}) {
        const char* which = looks == &body ? "level 0" : "level 12";
        const Look &early = (*looks)[0], &later = (*looks)[1], &end = (*looks)[2];
        ASSERT_GT(early.covered, 50) << which;
        // Soft edges and translucent mist: a good share blends into the wall.
        EXPECT_GT(early.blended, early.covered / 4) << which;
        EXPECT_GT(later.blended, later.covered / 4) << which;
        // Dark red throughout, darker than the HUD's red; no square, white or black.
        EXPECT_EQ(early.notRed + later.notRed, 0) << which;
        EXPECT_LT(std::max(early.reddest, later.reddest), 175) << which;
        // The drops fall; by the end nearly nothing is left.
        EXPECT_GT(later.lowest, early.lowest + 5) << which;
        EXPECT_LT(end.covered, early.covered / 10) << which;
    }
    EXPECT_GT(kill[0].covered, 2 * body[0].covered);
    EXPECT_GT(kill[1].covered, 2 * body[1].covered);
}

}  // namespace
