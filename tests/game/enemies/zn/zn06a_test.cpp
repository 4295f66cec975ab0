// The axe-throwing zombie: its axes held on its hands, thrown by the throw table at the nearer
// target, its three blows, the zombie without axes, and its axes' ends (thrown ones fly on,
// held ones die with END or with every projectile).
#include "tests/game/enemies/zn/zn_carrier_fixture.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "qxlib/Math/qxmath.h"
#include "tools/datatree/zombie_carriers.h"

namespace zakotest {
namespace {

constexpr uint32_t kNoMove = kEnemyFlagVariant1, kNoAxes = kEnemyFlagVariant3;
// The players' cues of damage kinds 10, 12 and 3.
constexpr int kCueKind10 = 75592, kCueKind12 = 75593, kCueKind3 = 75585;

class Zn06a : public ZnCarrierWorld {
protected:
    // Frames of `z` in its state until it leaves it, with the motion frame at which each axe
    // left the hand (-1 never).
    // An axe is read only in the frame it was thrown: later it may have flown its time out.
    struct Throws {
        float frameB = -1.0f, frameA = -1.0f;
        int sameFrame = 0;
        float speed[2] = {0.0f, 0.0f};
        int flying = 0;
    };
    Throws RunThrows(CZN06AAI* z, int limit) {
        Throws t;
        const ENEMYSTATEDEF s = z->state;
        for (int f = 0; f < limit && z->state == s; ++f) {
            CMissileAxe* a = z->axeA;
            CMissileAxe* b = z->axeB;
            Frame();
            if (z->state != s) break;
            for (int k = 0; k < 2; ++k) {
                CMissileAxe* axe = k ? a : b;
                if (!axe || (k ? z->axeA : z->axeB)) continue;
                (k ? t.frameA : t.frameB) = z->GetFrameNo();
                t.speed[k] = KfGetVectorScalar(&axe->m_Vel);
                t.flying += axe->m_State == kMissileFlying;
            }
            if (a && b && !z->axeA && !z->axeB) t.sameFrame = 1;
        }
        return t;
    }
};

TEST_F(Zn06a, TheThrowsAndTheStairsThrowByTheirTable) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float frameB, frameA;
    };
    const Case cases[] = {{ZN06A_THROW_AXE01, 47.0f, 104.0f},
                          {ZN06A_THROW_AXE02, 92.0f, 93.0f},
                          {ZN06A_APPEAR_STAIRS01, 104.0f, 160.0f},
                          {ZN06A_APPEAR_STAIRS02, 123.0f, 123.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CZN06AAI* z = Axes(40.0f, c.state);
        ASSERT_NE(z, nullptr);
        ASSERT_NE(z->axeA, nullptr);
        ASSERT_NE(z->axeB, nullptr);
        EXPECT_EQ(z->damageReaction, 0);
        const Throws t = RunThrows(z, 400);
        // Each leaves in the first frame that reaches its frame.
        EXPECT_GE(t.frameB, c.frameB);
        EXPECT_LT(t.frameB, c.frameB + 1.0f);
        EXPECT_GE(t.frameA, c.frameA);
        EXPECT_LT(t.frameA, c.frameA + 1.0f);
        EXPECT_EQ(t.sameFrame, c.frameA == c.frameB ? 1 : 0);
        EXPECT_EQ(t.flying, 2);
        for (float v : t.speed) EXPECT_NEAR(v, 1.6f, 1e-5f);
        EXPECT_EQ(z->state, ZN06A_WAIT);
        EXPECT_EQ(z->damageReaction, 1);
        Clear();
        for (CMissile* m : mgr_->m_pMissile)
            if (m) m->Kill();
        Frame();
    }
}

TEST_F(Zn06a, AWaitingThrowHoldsItsPoseForTheRunDelayAndANoMoveZombieStaysPut) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(40.0f, ZN06A_THROW_AXE02, kNoMove, 0.0f, 50.0f);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 24) << "the idle with both axes";
    float startedAt = -1.0f;
    for (int f = 0; f < 100 && startedAt < 0.0f; ++f) {
        const float t = z->stateTime;
        Frame();
        if (z->m_motionNo == 20) startedAt = t;
    }
    EXPECT_EQ(startedAt, 50.0f) << "the throw blends in at the delay";
    RunThrows(z, 400);
    EXPECT_EQ(z->axeA, nullptr);
    EXPECT_EQ(z->state, ZN06A_NOMOVE);
    for (int f = 0; f < 100; ++f) Frame();
    EXPECT_EQ(z->state, ZN06A_NOMOVE) << "for good";
    EXPECT_EQ(z->m_motionNo, 10) << "the idle without axes";
}

// Each blow: its motion, its one hit at its frame, its damage kind (the player's cue).
TEST_F(Zn06a, TheBlowsHitOnceAtTheirFramesWithTheirKinds) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int motion;
        float frame;
        int cue;
        uint32_t flag;
    };
    const Case cases[] = {{18, 76.0f, kCueKind10, 0}, {21, 52.0f, kCueKind12, 0}, {7, 63.0f, kCueKind3, kNoAxes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        CZN06AAI* z = nullptr;
        // The motion with both axes is drawn: build until it is the case's.
        for (int i = 0; i < 32 && !z; ++i) {
            z = Axes(18.0f, ZN06A_ATTACK, c.flag);
            ASSERT_NE(z, nullptr);
            if (z->m_motionNo != c.motion) {
                Clear();
                Frame();
                z = nullptr;
            }
        }
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->attacking, 1);
        mgr_->m_fAttackEnemyDist = 18.0f;
        const int life = P().life;
        float hitAt = -1.0f;
        int cues = 0;
        for (int f = 0; f < 300 && z->state == ZN06A_ATTACK; ++f) {
            const int before = P().life;
            ClearCues();
            Frame();
            cues += Played(c.cue);
            if (P().life < before && hitAt < 0.0f) hitAt = z->GetFrameNo();
        }
        EXPECT_EQ(z->state, ZN06A_APPROACH);
        EXPECT_EQ(life - P().life, 1);
        EXPECT_EQ(cues, 1);
        EXPECT_GE(hitAt, c.frame);
        EXPECT_LT(hitAt, c.frame + 1.0f);
        EXPECT_EQ(z->attackTimer > 0.0f, true);
        Clear();
    }
}

TEST_F(Zn06a, WithoutAxesItUsesTheBareMotionsThrowsNothingAndMayGrab) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(18.0f, ZN06A_WAIT, kNoAxes);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->axeA, nullptr);
    EXPECT_EQ(z->axeB, nullptr);
    EXPECT_EQ(z->m_motionNo, 10);
    EXPECT_EQ(Missiles<CMissileAxe>().size(), 0u);
    // In the band empty hands may grab.
    z->catchRate = 1.0f;
    z->stateTime = 40.0f;
    Exec(z);
    EXPECT_EQ(z->mode, ENEMYMODE_CATCH);
    EXPECT_EQ(z->jumping, 1);
    Clear();
    // With its axes it never grabs: it attacks.
    z = Axes(18.0f, ZN06A_WAIT);
    ASSERT_NE(z, nullptr);
    z->catchRate = z->throwRate = 1.0f;
    z->stateTime = 40.0f;
    Exec(z);
    EXPECT_EQ(z->nextState, ZN06A_ATTACK);
    Clear();
    // The throw states play their throws and throw nothing.
    for (ENEMYSTATEDEF s : {ZN06A_THROW_AXE01, ZN06A_APPEAR_STAIRS02}) {
        z = Axes(40.0f, s, kNoAxes);
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 300 && z->state == s; ++f) Frame();
        EXPECT_EQ(z->state, ZN06A_WAIT) << s;
        EXPECT_EQ(Missiles<CMissileAxe>().size(), 0u) << s;
        Clear();
    }
}

// The held axes sit on nodes 27 and 38 at their offsets; thrown from a point midway between
// the two players, an axe goes for player 0; the farther its target, the longer it flies.
TEST_F(Zn06a, HeldAxesFollowTheHandsAndFlyAtTheNearerPlayer) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(40.0f, ZN06A_WAIT);
    ASSERT_NE(z, nullptr);
    Frame();
    for (int k = 0; k < 2; ++k) {
        const CMissileAxe* a = k ? z->axeB : z->axeA;
        KfMatrixQXGL n, w;
        z->CMotionUnion::GetNodeMatrix(n, k ? 38 : 27);
        qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&w), reinterpret_cast<const QXS_MATRIX*>(&z->drawMatrix),
                         reinterpret_cast<const QXS_MATRIX*>(&n));
        const KfVectorQXGL offset = {1.4706f, -1.6679f, k ? 0.2675f : -0.2675f, 1.0f};
        KfVectorQXGL at;
        KfCalcPoint(&at, &w, &offset);
        EXPECT_EQ(a->m_MatrixMode, kMissileMatrixDirect) << k;
        EXPECT_NEAR(a->m_Matrix.m[12], at.x, 1e-4f) << k;
        EXPECT_NEAR(a->m_Matrix.m[13], at.y, 1e-4f) << k;
        EXPECT_NEAR(a->m_Matrix.m[14], at.z, 1e-4f) << k;
        // The hand holds the axe's haft: the grip the axe model is shaped around.
        KfMatrixQXGL inv;
        qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inv), reinterpret_cast<const QXS_MATRIX*>(&a->m_Matrix));
        const KfVectorQXGL handAt = {w.m[12], w.m[13], w.m[14], 1.0f};
        KfVectorQXGL grip;
        KfCalcPoint(&grip, &inv, &handAt);
        EXPECT_NEAR(grip.x, kDtAxeGrip.x, 0.25f) << k;
        EXPECT_NEAR(grip.y, kDtAxeGrip.y, 0.25f) << k;
        EXPECT_NEAR(grip.z, kDtAxeGrip.z, 0.25f) << k;
    }
    // Both players: their points 2.5 to either side; an axe midway between them goes for 0.
    pPlayerMgr->players[1]->mode = kPlPlay;
    pPlayerMgr->players[1]->life = 5;
    CMissileAxe* a = z->axeA;
    KfUnitMatrix(&a->m_Matrix);
    const KfVectorQXGL mid = {0.0f, kHipsHeight, -30.0f, 1.0f};
    KfSetMatrixTranslation(&a->m_Matrix, &mid);
    a->m_MatrixMode = kMissileMatrixDirect;
    z->targetPlayer = 2;
    z->ThrowAxe(&z->axeA);
    EXPECT_EQ(z->axeA, nullptr);
    KfVectorQXGL p0;
    pPlayerMgr->GetPlayerPosition(&p0, 0, 0.5f, 0);
    KfVectorQXGL want = p0 - mid;
    const float length = KfGetVectorScalar(&want);
    KfNormalizeVector(&want, &want);
    EXPECT_NEAR(a->m_Vel.x, want.x * 1.6f, 1e-5f);
    EXPECT_NEAR(a->m_Vel.z, want.z * 1.6f, 1e-5f);
    EXPECT_NEAR(a->m_FlyTime, 2.0f * length / (1.6f + 0.00001f), 1e-3f);
}

// END kills the axes still held; a thrown one flies on after its thrower is gone.
TEST_F(Zn06a, EndKillsTheHeldAxesWhileAThrownOneFliesOn) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(40.0f, ZN06A_WAIT);
    ASSERT_NE(z, nullptr);
    Frame();
    CMissileAxe* thrown = z->axeB;
    z->ThrowAxe(&z->axeB);
    z->SetMode(ENEMYMODE_END);
    EXPECT_EQ(z->axeA, nullptr);
    Frame();
    EXPECT_EQ(z->state, ZXALL_END);
    const std::vector<CMissileAxe*> left = Missiles<CMissileAxe>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], thrown);
    Clear();
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(thrown->m_State, kMissileFlying);
}

// Every projectile killed at once: from the next frame the zombie places no axe, throws none
// and its removal touches none.
TEST_F(Zn06a, AxesKilledWithEveryProjectileAreForgotten) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(40.0f, ZN06A_THROW_AXE01);
    ASSERT_NE(z, nullptr);
    Frame();
    EXPECT_EQ(EnemyMgr_KillMissileAll(), 1);
    EXPECT_EQ(z->axeA, nullptr);
    EXPECT_EQ(z->axeB, nullptr);
    for (int f = 0; f < 200; ++f) Frame();
    EXPECT_EQ(Missiles<CMissileAxe>().size(), 0u);
    EXPECT_NE(z->state, ZN06A_THROW_AXE01) << "the throw played out with nothing to throw";
    Clear();
}

// Every state of the type runs a few frames and, removed in it, leaves cleanly with its axes.
TEST_F(Zn06a, EveryStateRunsAndTheZombieGoesCleanlyFromIt) {
    ZAKO_WORLD_OR_SKIP();
    for (int s = ZN06A_WAIT; s <= ZN06A_APPEAR_TICKET02; ++s) {
        SCOPED_TRACE(s);
        CZN06AAI* z = Axes(30.0f, ENEMYSTATEDEF(s));
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 3; ++f) Frame();
        Clear();
        Frame();
        for (const CEnemyBase* e : mgr_->m_pZako) ASSERT_EQ(e, nullptr);
        EXPECT_EQ(Missiles<CMissileAxe>().size(), 0u);
    }
}

// Killed at a ticket gate, it falls by the shared bank's motion 126.
TEST_F(Zn06a, KilledAtATicketGateItFallsTheGatesWay) {
    ZAKO_WORLD_OR_SKIP();
    CZN06AAI* z = Axes(30.0f, ZN06A_APPEAR_TICKET01);
    ASSERT_NE(z, nullptr);
    Frame();
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    EXPECT_EQ(z->state, ZN06A_DEAD);
    EXPECT_EQ(z->m_motionNo, 126);
}

}  // namespace
}  // namespace zakotest
