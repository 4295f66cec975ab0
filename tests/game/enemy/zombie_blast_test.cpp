// Zombies blown away by a blast, with the data tree's motions: the body is thrown over away
// from the blast in the air, comes down lying on the floor without a jump at the landing and
// slides on along the push; one blown against a wall drops at its foot. The flights are saved
// as pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "renderer/qb_camera.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/colliwriter/colli_writer.h"

namespace zakotest {
namespace {

// The joints whose heights tell how the body lies.
constexpr int kJoints[] = {1, 6, 7, 8, 13, 14, 15, 20, 22, 25, 26, 27, 30, 31, 33, 36, 37, 38};
constexpr int kHipsNode = 1, kNeckNode = 30;

struct V {
    float x, y, z;
};
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// What became of one blown zombie.
struct Flight {
    int type = -1, variant = -1;
    float thrown = -1.0f;  // the most the trunk leant toward the push (1: lying along it)
    int landedAt = -1;     // the frame it came down in
    float jump = 0.0f;     // how far the hips moved in the landing's frame
    float lowest = 1e9f;   // the lowest joint after the landing
    float highest = 0.0f;  // the highest joint at the end
    float slid = 0.0f;     // how far the hips went on along the push after the landing
    float hips = 0.0f;     // the hips' height at the end
    bool ended = false;
};

class BlownZombies : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        Mesh(0x10000, BgMeshWriter::Floor(600.0f, 600.0f, 0.0f, 0));
        LightTheStage();
    }
    static V Joint(CZakoHuman* e, int node) {
        KfVectorQXGL p;
        e->GetNodePos(p, node);
        return {p.x, p.y, p.z};
    }
    static void Heights(CZakoHuman* e, float* low, float* high) {
        *low = 1e9f, *high = -1e9f;
        for (int n : kJoints) {
            const float y = Joint(e, n).y;
            *low = std::min(*low, y), *high = std::max(*high, y);
        }
    }
    // Zombies in a row along x facing +z, each blasted along its push (x, z) from 12 units
    // away, followed until they lie still; `shots` names the pictures of some frames.
    std::vector<Flight> Blow(const std::vector<V>& pushes, const char* shots = nullptr) {
        std::vector<CZakoHuman*> z;
        const float spacing = 24.0f;
        for (size_t i = 0; i < pushes.size(); ++i) {
            const float x = (float(i) - 0.5f * float(pushes.size() - 1)) * spacing;
            CZakoHuman* e = Make(Spawn(0, 0, {x, 0.0f, -20.0f, 1.0f}));
            e->turnLock = 1;
            e->SetMode(ENEMYMODE_WAIT);
            z.push_back(e);
        }
        Step();
        for (size_t i = 0; i < z.size(); ++i) {
            HitMsgParam blast = Hit(-1, pushes[i].x * 12.0f, 0.0f, pushes[i].z * 12.0f);
            z[i]->ColliHitMsg(&blast);
        }
        // From the row's right and in front, high enough to see the bodies on the floor.
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(spacing * float(pushes.size()), 26.0f, 24.0f);
        camera->SetTarget(0.0f, 4.0f, -30.0f);
        std::vector<Flight> out(z.size());
        std::vector<V> previous(z.size()), landing(z.size());
        for (size_t i = 0; i < z.size(); ++i) previous[i] = Joint(z[i], kHipsNode);
        for (int f = 0; f < 260; ++f) {
            if (shots && (f == 3 || f == 10 || f == 18 || f == 26 || f == 34 || f == 60)) {
                Frame();
                char name[48];
                std::snprintf(name, sizeof name, "%s_%03d", shots, f);
                EXPECT_FALSE(gl_.SavePng(name).empty());
            } else {
                Step();
            }
            for (size_t i = 0; i < z.size(); ++i) {
                Flight& r = out[i];
                // The still corpse is removed a while after the end: its last pose is the end's.
                if (r.ended) continue;
                CZakoHuman* e = z[i];
                const V hips = Joint(e, kHipsNode), trunk = Sub(Joint(e, kNeckNode), hips);
                float low, high;
                Heights(e, &low, &high);
                if (r.landedAt < 0) {
                    r.thrown = std::max(r.thrown, Dot(trunk, pushes[i]) / std::sqrt(Dot(trunk, trunk)));
                    if (e->stateFlag[1]) {
                        r.landedAt = f;
                        landing[i] = hips;
                        r.jump = std::fabs(hips.y - previous[i].y);
                    }
                } else {
                    r.lowest = std::min(r.lowest, low);
                }
                previous[i] = hips;
                if (e->mode == ENEMYMODE_END) {
                    r.ended = true;
                    r.type = e->blastType, r.variant = e->blastVariant;
                    r.highest = high;
                    r.hips = hips.y;
                    if (r.landedAt >= 0) r.slid = Dot(Sub(hips, landing[i]), pushes[i]);
                }
            }
        }
        return out;
    }
    static void ExpectThrownAndLying(const Flight& r) {
        EXPECT_GT(r.thrown, 0.7f) << "the trunk turned over toward the push";
        ASSERT_GE(r.landedAt, 0) << "it came down on the floor";
        EXPECT_TRUE(r.ended);
        EXPECT_LT(r.jump, 1.6f) << "no jump at the landing";
        EXPECT_GT(r.lowest, -0.5f) << "nothing sinks through the floor";
        EXPECT_LT(r.highest, 3.2f) << "it lies flat, no limb raised";
        EXPECT_LT(r.hips, 2.0f);
        EXPECT_GT(r.slid, 1.5f) << "it slid on along the push";
    }
};

// Pushed each of the eight ways round it: ahead, behind, to its sides and between.
TEST_F(BlownZombies, TheBodyIsThrownOverAwayFromTheBlastAndLandsLyingFurtherOn) {
    ZAKO_WORLD_OR_SKIP();
    std::vector<V> pushes;
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * float(M_PI) / 4.0f;
        pushes.push_back({std::sin(a), 0.0f, std::cos(a)});
    }
    const std::vector<Flight> r = Blow(pushes);
    std::set<int> types;
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectThrownAndLying(r[i]);
        types.insert(r[i].type);
    }
    EXPECT_EQ(types.size(), 8u) << "each way its own blast type";
}

// A blast in front of it, the common case, throws it one of four ways at random: each of them.
TEST_F(BlownZombies, EachWayOfBeingBlownBackwardsEndsLying) {
    ZAKO_WORLD_OR_SKIP();
    std::set<int> seen;
    for (int batch = 0; batch < 6 && seen.size() < 4; ++batch) {
        const std::vector<Flight> r = Blow(std::vector<V>(4, V{0.0f, 0.0f, -1.0f}), batch ? nullptr : "zombie_blast");
        for (const Flight& f : r) {
            SCOPED_TRACE(f.variant);
            ExpectThrownAndLying(f);
            seen.insert(f.variant);
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(seen.size(), 4u);
}

// Blown into a wall from each side of it (and from behind in each of the ways that allows):
// struck, it drops at the wall's foot and ends there, low on the floor and on this side of
// the wall.
TEST_F(BlownZombies, ABodyBlownIntoAWallDropsAtItsFoot) {
    ZAKO_WORLD_OR_SKIP();
    // The wall faces +x; the zombies stand on that side of it and are blown toward it (-x).
    constexpr float kWallX = -14.0f;
    Mesh(0x20000, BgMeshWriter::Wall(kWallX, 60.0f, 400.0f, 0));
    // Headings that put the push behind, ahead, ahead-left, at the left, at the right and
    // behind-right of the body, and behind three more times.
    const int headings[] = {16384, 49152, 40960, 32768, 0, 8192, 16384, 16384, 16384};
    std::set<int> motions;
    for (int batch = 0; batch < 5 && motions.size() < 5; ++batch) {
        std::vector<CZakoHuman*> z;
        for (size_t i = 0; i < sizeof headings / sizeof headings[0]; ++i) {
            CZakoHuman* e = Make(Spawn(0, 0, {0.0f, 0.0f, -120.0f + 30.0f * float(i), 1.0f}));
            e->rot.y = headings[i];
            e->turnLock = 1;
            e->SetMode(ENEMYMODE_WAIT);
            z.push_back(e);
        }
        Step();
        for (CZakoHuman* e : z) {
            HitMsgParam blast = Hit(-1, -12.0f, 0.0f, 0.0f);
            e->ColliHitMsg(&blast);
        }
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(30.0f, 22.0f, 10.0f);
        camera->SetTarget(kWallX, 4.0f, -25.0f);
        const size_t n = z.size();
        std::vector<int> struck(n, 0), landed(n, 0), ended(n, 0), motion(n, -1);
        std::vector<float> through(n, -1e9f), lowest(n, 1e9f), hips(n, 0.0f);
        for (int f = 0; f < 240; ++f) {
            if (batch == 0 && (f == 14 || f == 30 || f == 50)) {
                Frame();
                char name[48];
                std::snprintf(name, sizeof name, "zombie_wall_%03d", f);
                EXPECT_FALSE(gl_.SavePng(name).empty());
            } else {
                Step();
            }
            for (size_t i = 0; i < n; ++i) {
                if (ended[i]) continue;
                CZakoHuman* e = z[i];
                if (e->mode == ENEMYMODE_DEAD_WALL && !struck[i]) struck[i] = 1, motion[i] = e->m_motionNo;
                for (int j : kJoints) through[i] = std::max(through[i], kWallX - Joint(e, j).x);
                if (struck[i] && e->stateFlag[1]) landed[i] = 1;
                float low, high;
                Heights(e, &low, &high);
                if (landed[i]) lowest[i] = std::min(lowest[i], low);
                if (e->mode == ENEMYMODE_END) ended[i] = 1, hips[i] = Joint(e, kHipsNode).y;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            SCOPED_TRACE(motion[i]);
            EXPECT_TRUE(struck[i]) << "it struck the wall";
            EXPECT_TRUE(landed[i]) << "and came down at its foot";
            EXPECT_TRUE(ended[i]);
            EXPECT_LT(through[i], 1.0f) << "never through the wall";
            EXPECT_GT(lowest[i], -0.5f) << "nothing sinks through the floor";
            EXPECT_LT(hips[i], 4.5f) << "sitting or lying at the end";
            motions.insert(motion[i]);
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(motions, (std::set<int>{183, 185, 187, 189, 191})) << "every wall motion";
}

}  // namespace
}  // namespace zakotest
