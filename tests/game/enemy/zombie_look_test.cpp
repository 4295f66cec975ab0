// The data tree's zombies drawn: bodies of the generated banks in their looks, posed by the
// generated motions, read back as humanoid figures in textured colours; the walk moves the
// limbs and the falls end with the hips on the ground.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/camera/cam_mgr.h"
#include "game/enemy/zako_human.h"
#include "game/camera/env_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace zakotest {
namespace {

// Holds its pose: no state changes the motion a test starts.
struct Posed : CZakoHuman {
    using CZakoHuman::CZakoHuman;
    void RunState() override {}
};

// Types 0, 1, 2 and 3 wear the looks of banks 193, 194, 195 and 196.
constexpr int kTypes[] = {0, 1, 2, 3};
constexpr float kSpacing = 14.0f;

class ZombieLooks : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        for (int bank : {194, 195, 197}) WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, 11.0f, 62.0f);
        camera->SetTarget(0.0f, 9.0f, 0.0f);
        // A stage's lights: a dim ambient and a key light from above the camera's left.
        const KfColorQXGL dim = {0.35f, 0.35f, 0.38f, 1.0f}, key = {0.9f, 0.85f, 0.8f, 1.0f};
        const KfVectorQXGL down = {0.4f, -0.6f, -0.7f, 0.0f};
        ambient_.SetLightAmbient(&dim);
        key_.SetLightParallel(&down, &key);
        QbLightPack* pack = EnvMgr_GetEnvPtr(5)->GetLightPack();
        pack->_setLightAmbient(&ambient_);
        pack->_setLight(0, &key_);
        pack->lightMask |= 0x1 | 0x4;
    }
    void TearDown() override {
        if (ready_) {
            QbLightPack* pack = EnvMgr_GetEnvPtr(5)->GetLightPack();
            pack->_setLightAmbient(nullptr);
            pack->_setLight(0, nullptr);
        }
        ZakoWorld::TearDown();
    }
    CZakoHuman* At(int type, float x) {
        SEnemyCreateParam p = Spawn(type, 0, {x, 0, 0, 1});
        return Make<Posed>(p);
    }
    uint32_t background_ = 0;
    QbLight ambient_, key_;
};

struct Figure {
    int top = -1, bottom = -1;
    int headWidth = 0, shoulderWidth = 0;
    int legRuns = 0;  // separate runs of body pixels across the shins
    size_t colours = 0;
};

TEST_F(ZombieLooks, TheLooksStandAsTexturedHumanFiguresAndTheLineupIsSaved) {
    ZAKO_WORLD_OR_SKIP();
    glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    std::vector<CZakoHuman*> z;
    for (size_t i = 0; i < 4; ++i) z.push_back(At(kTypes[i], (float(i) - 1.5f) * kSpacing));
    // Standing, seen from the front, for the checks; then walking in a three-quarter view for
    // a person to look at.
    for (CZakoHuman* e : z) {
        ASSERT_NE(e, nullptr);
        e->ChangeMotion(kDtMotionWait, 0, 0.0f, 0.0f, kDtZombieBank, 0);
    }
    Frame();
    Frame();
    EXPECT_FALSE(gl_.SavePng("zombie_lineup_front").empty());
    background_ = Pixel(4, 4);
    std::vector<uint32_t> front(size_t(width_) * height_);
    for (unsigned y = 0; y < height_; ++y)
        for (unsigned x = 0; x < width_; ++x) front[y * width_ + x] = Pixel(int(x), int(y));
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(34.0f, 15.0f, 52.0f);
    camera->SetTarget(0.0f, 8.5f, 0.0f);
    for (size_t i = 0; i < z.size(); ++i) z[i]->ChangeMotion(kDtMotionWalk, 0, 0.15f + 0.25f * float(i), 0.0f, kDtZombieBank, 0);
    Frame();
    Frame();
    EXPECT_FALSE(gl_.SavePng("zombie_lineup").empty());
    auto pixel = [&](int x, int y) { return front[size_t(y) * width_ + size_t(x)]; };

    // Each figure by its screen column band.
    for (size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(i);
        const int w = int(width_), h = int(height_);
        const int x0 = int(float(w) * (0.5f + (float(i) - 1.5f) * 0.215f)) - w / 12, x1 = x0 + w / 6;
        Figure f;
        std::set<uint32_t> colours;
        std::vector<int> widths(size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            int n = 0;
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (pixel(x, y) != background_) {
                    ++n;
                    const uint32_t p = pixel(x, y);
                    colours.insert((p >> 3) & 0x1F1F1F);
                }
            widths[size_t(y)] = n;
            if (n) {
                if (f.top < 0) f.top = y;
                f.bottom = y;
            }
        }
        ASSERT_GE(f.top, 0) << "a figure stands in its place";
        const int tall = f.bottom - f.top;
        EXPECT_GT(tall, h / 3) << "standing, not a blot";
        // The head (a tenth down) is narrower than the shoulders (a fifth down).
        f.headWidth = widths[size_t(f.top + tall / 12)];
        f.shoulderWidth = *std::max_element(widths.begin() + f.top + tall / 6, widths.begin() + f.top + tall / 3);
        EXPECT_GT(f.shoulderWidth, f.headWidth * 3 / 2) << "shoulders wider than the head";
        // Two legs near the ground: two runs of body pixels across some low row.
        for (int y = f.bottom - tall / 8; y < f.bottom; ++y) {
            int runs = 0;
            bool in = false;
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const bool b = pixel(x, y) != background_;
                if (b && !in) ++runs;
                in = b;
            }
            f.legRuns = std::max(f.legRuns, runs);
        }
        EXPECT_EQ(f.legRuns, 2) << "two legs";
        f.colours = colours.size();
        EXPECT_GT(f.colours, 40u) << "textured, not flat";
    }
}

TEST_F(ZombieLooks, TheWalkMovesTheLimbsAndTheFallsEndOnTheGround) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* e = At(0, 0.0f);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->ChangeMotion(kDtMotionWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    struct Sample {
        KfMatrixQXGL foot, hand, knee;
    };
    std::vector<Sample> s;
    for (int f = 0; f < 16; ++f) {
        Step();
        if (f % 5) continue;
        Sample x;
        e->CMotionUnion::GetNodeMatrix(x.foot, 8);
        e->CMotionUnion::GetNodeMatrix(x.hand, 27);
        e->CMotionUnion::GetNodeMatrix(x.knee, 13);
        s.push_back(x);
    }
    // Matrices of the body's own frame: the limbs swing about the hips.
    auto moved = [](const KfMatrixQXGL& a, const KfMatrixQXGL& b) {
        float d = 0;
        for (unsigned k = 0; k < 15; ++k) d += std::fabs(a[k] - b[k]);
        return d;
    };
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_GT(moved(s[i].foot, s[i - 1].foot), 0.05f) << i;
        EXPECT_GT(moved(s[i].knee, s[i - 1].knee), 0.05f) << i;
        EXPECT_GT(moved(s[i].hand, s[i - 1].hand), 0.01f) << i;
    }
    // Every fall ends with the hips near the ground and the head down there too.
    for (int m = kDtMotionDeathFirst; m <= kDtMotionDeathLast; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(e->ChangeMotion(m, 0, 0.0f, 1.0f, kDtZombieSharedBank, 0), 1);
        e->m_current.loopCount = 1;  // once, as the death states play it
        // Heights above the base: the pose's own matrices (the root keeps its height there).
        KfMatrixQXGL hips, head;
        Step();
        e->CMotionUnion::GetNodeMatrix(hips, 1);
        e->CMotionUnion::GetNodeMatrix(head, 31);
        EXPECT_GT(hips[13], 8.0f);
        EXPECT_GT(head[13], 15.0f);
        for (int f = 0; f < int(kDtLengthDeath) + 2; ++f) Step();
        e->CMotionUnion::GetNodeMatrix(hips, 1);
        e->CMotionUnion::GetNodeMatrix(head, 31);
        EXPECT_LT(hips[13], 2.0f) << "the hips on the ground";
        EXPECT_LT(head[13], 3.5f) << "lying, not kneeling";
    }
}

}  // namespace
}  // namespace zakotest
