// The motion controller's reuse of last frame's work (the previous pose's matrices, the rest
// pose only where no motion node lands) gives the same bytes as doing it all again: the
// standard zombie played end to end twice from the same seeds, once each way, with motion
// changes and cross-fades of its states, a blend motion, pauses, uneven frame steps and frame
// queries in between, compared frame by frame.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <cstring>

#include "game/core/frame_rate.h"
#include "game/enemies/zn/zn00a.h"
#include "game/enemy/enemy_type_class.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_matrixshot.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;

class MotionReuse : public ZombieRunWorld {
protected:
    void SetUp() override {
        ZombieRunWorld::SetUp();
        EnemyFactoryRegister(kRunType, EnemyFactoryMake<CZN00AAI>);
        savedStep_ = pFrameRateMgr ? pFrameRateMgr->m_frameStep : 1.0f;
    }
    void TearDown() override {
        g_MotUnion_ReuseWork = 1;
        if (pFrameRateMgr) pFrameRateMgr->m_frameStep = savedStep_;
        ZombieRunWorld::TearDown();
    }

    // One frame of the controller: this and the previous node matrices and the mixed pose.
    struct Shot {
        int frame;
        std::vector<uint8_t> bytes;
    };
    struct Run {
        std::vector<Shot> shots;
        std::vector<int> motions;  // each motion number once per change
        int keptFrames = 0, blendFrames = 0, fadeFrames = 0;
    };

    static void Append(std::vector<uint8_t>& out, const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }

    Run Play(int reuse) {
        g_MotUnion_ReuseWork = reuse;
        Run run;
        StartRun();
        CZakoHuman* z = SpawnZako(kRunType, {0, 0, 60, 1}, ZN00A_WAIT);
        EXPECT_NE(z, nullptr);
        if (!z) return run;
        z->catchRate = z->throwRate = 0.0f;
        for (int f = 0; f < 900 && mgr_->m_pZako[0]; ++f) {
            // Steps of half, one and one and three quarter frames land between keys.
            if (pFrameRateMgr) pFrameRateMgr->m_frameStep = f % 7 == 3 ? 0.5f : (f % 11 == 5 ? 1.75f : 1.0f);
            z->m_paused = f >= 40 && f < 46;
            if (f == 60 || f == 300) z->StartBlendMotion(z->m_defaultBank, kMotionWalk);
            if (f % 13 == 0) {
                KfVectorQXGL at;
                z->GetNodePosByFrameNo(at, kNodeHead, 3.0f);
            }
            Frame();
            if (!mgr_->m_pZako[0]) break;
            if (z->state == ZN00A_ATTACK_WAIT && z->hp > 0.0f && f > 500 && f % 3 == 0) {
                KfVectorQXGL head;
                z->GetNodePos(head, kNodeHead);
                Shoot(head);
            }
            if (run.motions.empty() || run.motions.back() != z->m_motionNo) run.motions.push_back(z->m_motionNo);
            run.keptFrames += z->m_poseKept;
            run.blendFrames += z->m_current.blend[0].motion != nullptr;
            run.fadeFrames += z->m_earlier[0].weight > 0.0f;
            Shot s{frame_, {}};
            const QbQxMatrixShot* shots[] = {z->m_matShot, z->m_prevMatShot};
            for (const QbQxMatrixShot* m : shots)
                Append(s.bytes, const_cast<QbQxMatrixShot*>(m)->Matrices(), sizeof(KfMatrixQXGL) * size_t(m->nodeCount));
            Append(s.bytes, z->m_resultPosture->Trs(), sizeof(QXS_TRS) * size_t(z->m_resultPosture->nodeCount));
            run.shots.push_back(std::move(s));
        }
        EndRun();
        return run;
    }

    float savedStep_ = 1.0f;
};

TEST_F(MotionReuse, AStandardZombiePosesTheSameBytesWithAndWithoutReuse) {
    ZAKO_WORLD_OR_SKIP();
    const Run again = Play(0);
    const Run reused = Play(1);
    EXPECT_GE(again.motions.size(), 4u) << "it changes motion a few times";
    EXPECT_GT(again.blendFrames, 0);
    EXPECT_GT(again.fadeFrames, 0);
    EXPECT_EQ(again.keptFrames, 0);
    EXPECT_GT(reused.keptFrames, int(reused.shots.size()) / 2) << "the previous pose is taken from the last build";
    EXPECT_EQ(reused.motions, again.motions);
    ASSERT_EQ(reused.shots.size(), again.shots.size());
    for (size_t i = 0; i < again.shots.size(); ++i) {
        const std::vector<uint8_t>& a = again.shots[i].bytes;
        const std::vector<uint8_t>& b = reused.shots[i].bytes;
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0) << "frame " << again.shots[i].frame;
    }
}

}  // namespace
}  // namespace zakotest
