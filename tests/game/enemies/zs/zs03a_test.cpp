// The side jumper of type 27 before the game camera: its side probes against walls on and off the
// screen, the choice between the hug and the spin, the hug's one strike, the spins' kinds by side
// (a mirrored one too), the returns' step whatever the frame step, and a spin asked for with no
// wall; its flinches by the part hit, the flinch with every blend slot taken, and its death's
// fall against a wall and within 180 frames.
#include "tests/game/enemies/zs/walker_fixture.h"

#include <cmath>
#include <string>

#include "framework/kf_vorn/kf_vector.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "renderer/qb_model.h"

namespace zakotest {
namespace {

constexpr uint32_t kSideJumps = kEnemyFlagVariant1;
constexpr int kCommonBank = 227;

class Zs03a : public WalkerStage {
protected:
    // A wall across x = `x`, facing the camera's axis.
    static void WallAt(int id, float x) {
        if (x > 0.0f)
            Quad(id, {x, 0, 200, 1}, {x, 80, 200, 1}, {x, 80, -20, 1}, {x, 0, -20, 1});
        else
            SideWall(id, x, -20.0f, 200.0f);
    }
    // Waits, the attack held back, until its probes have run.
    void Probed(CZS03AAI* z) {
        mgr_->m_bAttackLock = 1;
        RunUntil([&] { return z->probeRay1.x != 0.0f; }, 80);
    }
    // The attack granted as its waiting would, then held back so that the test picks the attack.
    void Granted(CZS03AAI* z) {
        mgr_->m_bAttackLock = 0;
        ASSERT_EQ(mgr_->GetAttackPermission(z, 1, 0), 1);
        mgr_->m_bAttackLock = 1;
    }
    static QbMotion* Motion(int bank, int n) { return dynamic_cast<QbMotion*>(DataMgr_GetData(bank, n)); }
};

TEST_F(Zs03a, ItsProbesFindAWallOnEitherSideAndKnowWhetherTheScreenShowsIt) {
    ZAKO_WORLD_OR_SKIP();
    // Facing the camera down -z, its side 1 probes world +x and side 2 world -x.
    struct Case {
        float wallX, z;
        uint32_t flag;
        int hit1, on1, hit2, on2, side;
    };
    const Case cases[] = {
        {15.0f, 55.0f, kSideJumps, 1, 1, 0, 0, 1},
        {-15.0f, 55.0f, kSideJumps, 0, 0, 1, 1, 2},
        {15.0f, 55.0f, 0, 0, 0, 0, 0, 0},
        // Beside the camera, behind it: hit, but not on the screen.
        {15.0f, 3.0f, kSideJumps, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallX + c.z);
        StartWalkerRun();
        CBgColliMgr::DestroyBgCollisionAll();
        Floor(0x10000, 0.0f);
        WallAt(0x20000, c.wallX);
        CZS03AAI* z = Jumper({0.0f, 0.0f, c.z, 1.0f}, ZS03A_WAIT, c.flag);
        ASSERT_NE(z, nullptr);
        Probed(z);
        EXPECT_EQ(z->sideProbe1.hit, c.hit1);
        EXPECT_EQ(z->sideProbe1.onScreen, c.on1);
        EXPECT_EQ(z->sideProbe2.hit, c.hit2);
        EXPECT_EQ(z->sideProbe2.onScreen, c.on2);
        EXPECT_EQ(z->IsCanSideJump(), c.side);
        EXPECT_NEAR(z->sideProbe1.hitPos.x, c.hit1 ? c.wallX : 0.0f, 1e-3f);
    }
}

TEST_F(Zs03a, WithAWallOnEachSideItSpinsWhenTheDrawModHundredIsAbove24ElseHugs) {
    ZAKO_WORLD_OR_SKIP();
    CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f}, ZS03A_WAIT, kSideJumps);
    CZS03AAI* off = Jumper({12.0f, 0.0f, 55.0f, 1.0f});
    ASSERT_NE(z, nullptr);
    ASSERT_NE(off, nullptr);
    int spins = 0, hugs = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        for (CZS03AAI* j : {z, off}) {
            j->sideProbe1.hit = j->sideProbe1.onScreen = j->sideProbe2.hit = j->sideProbe2.onScreen = 1;
            j->mode = ENEMYMODE_ATTACK;
        }
        Kov4RandomSeedI(seed * 0x9E3779B9ull);
        uint64_t copy = _kov4_random_seed_int;
        const bool spin = (Kov4RandomStep(&copy) & 0x7FFFFFFFu) % 100 > 24;
        ASSERT_EQ(z->Change_AttackMode(), 1);
        EXPECT_EQ(z->nextState, spin ? ZS03A_SPINNING_BEGIN : ZS03A_ATTACK_A_BEGIN) << seed;
        (spin ? spins : hugs)++;
        // With its side jumps off it always hugs, whatever the probes say.
        ASSERT_EQ(off->Change_AttackMode(), 1);
        EXPECT_EQ(off->nextState, ZS03A_ATTACK_A_BEGIN);
    }
    EXPECT_GT(spins, hugs) << "three in four spin";
    EXPECT_GT(hugs, 0);
}

TEST_F(Zs03a, TheHugStrikesOnceAtStateTimeFourHoweverLongItClings) {
    ZAKO_WORLD_OR_SKIP();
    TraceOn();
    CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
    ASSERT_NE(z, nullptr);
    const int life = P().life;
    ASSERT_LT(RunUntil([&] { return z->state == ZS03A_ATTACK_A_HUG; }, 200), 200);
    float struckAt = -1.0f;
    int hugFrames = 0;
    while (z->state == ZS03A_ATTACK_A_HUG && hugFrames < 100) {
        const int before = z->stateCounter;
        Frame();
        ++hugFrames;
        // The state time this frame's step saw.
        if (before == 0 && z->stateCounter == 1) struckAt = z->stateTime - FrameRateMgr_GetDiffByVcntf();
    }
    EXPECT_GE(struckAt, 4.0f);
    EXPECT_LT(struckAt, 5.0f);
    EXPECT_GT(hugFrames, 20) << "it clings on after its strike";
    EXPECT_EQ(z->state, ZS03A_ATTACK_A_GOBACK);
    EXPECT_EQ(Damage(), "damage player=0 kind=6 life=" + std::to_string(life - 1) + "\n");
}

TEST_F(Zs03a, ASpinHurtsBySideAndAMirroredOnePlaysTheOtherSidesMotionsWithTheProbedSidesKindAndEffect) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        float wallX;
        uint32_t flag;
        int side, firstMotion, kind, effect;
    };
    const Case cases[] = {
        {15.0f, 0, 1, 12, 8, 0},
        {-15.0f, 0, 2, 18, 7, 1},
        // The manager mirrors a left-handed enemy's kinds; the creature hands it its side's.
        {15.0f, kEnemyFlagSouthpaw, 1, 18, CEnemyMgr::SouthpawDirection(8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallX);
        StartWalkerRun();
        CBgColliMgr::DestroyBgCollisionAll();
        Floor(0x10000, 0.0f);
        WallAt(0x20000, c.wallX);
        TraceOn();
        CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f}, ZS03A_WAIT, kSideJumps | c.flag);
        ASSERT_NE(z, nullptr);
        Probed(z);
        Granted(z);
        const int life = P().life;
        ASSERT_EQ(z->SetState(ZS03A_SPINNING_BEGIN, STATELV_NORMAL), 1);
        Frame();
        EXPECT_EQ(z->spinSide, c.side);
        EXPECT_EQ(z->m_motionNo, c.firstMotion);
        ASSERT_LT(RunUntil([&] { return z->state == ZS03A_SPINNING_WALLLANDING; }, 100), 100);
        // On the wall, a body radius off it.
        EXPECT_NEAR(z->basePos.x, c.wallX - (c.wallX > 0 ? 4.5f : -4.5f), 1e-3f);
        ASSERT_LT(RunUntil([&] { return z->state == ZS03A_SPINNING_SPIN; }, 100), 100);
        EXPECT_EQ(Trunks(z), std::vector<int>{c.effect});
        ASSERT_LT(RunUntil([&] { return z->state == ZS03A_SPINNING_GOBACK; }, 100), 100);
        EXPECT_EQ(Damage(), "damage player=0 kind=" + std::to_string(c.kind) + " life=" + std::to_string(life - 1) + "\n");
    }
}

TEST_F(Zs03a, TheReturnsStepBack036AFrameAtAnyFrameStep) {
    ZAKO_WORLD_OR_SKIP();
    for (float step : {1.0f, 2.0f}) {
        SCOPED_TRACE(step);
        StartWalkerRun();
        pFrameRateMgr->m_frameStep = step;
        CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
        ASSERT_NE(z, nullptr);
        ASSERT_LT(RunUntil([&] { return z->state == ZS03A_ATTACK_A_GOBACK; }, 400), 400);
        KfVectorQXGL front;
        z->UpdateFrontVector(&front);
        int frames = 0;
        while (z->state == ZS03A_ATTACK_A_GOBACK && frames < 50) {
            const KfVectorQXGL before = z->basePos;
            Frame();
            ++frames;
            if (z->state != ZS03A_ATTACK_A_GOBACK) break;
            EXPECT_NEAR(before.x - z->basePos.x, front.x * 0.36f, 1e-4f);
            EXPECT_NEAR(before.z - z->basePos.z, front.z * 0.36f, 1e-4f);
        }
        // Its 22 frames of state time pass in half the frames at step 2.
        EXPECT_NEAR(float(frames), std::ceil(22.0f / step) + 1.0f, 1.0f);
    }
}

TEST_F(Zs03a, ASpinAskedForWithNoWallIsTheLeapAtTheScreen) {
    ZAKO_WORLD_OR_SKIP();
    CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f}, ZS03A_WAIT, kSideJumps);
    ASSERT_NE(z, nullptr);
    Probed(z);
    ASSERT_EQ(z->IsCanSideJump(), 0);
    ASSERT_EQ(z->SetState(ZS03A_SPINNING_BEGIN, STATELV_NORMAL), 1);
    Frame();
    EXPECT_EQ(z->spinSide, 0);
    EXPECT_EQ(z->m_motionNo, 7) << "the hug's crouch";
    ASSERT_LT(RunUntil([&] { return z->state != ZS03A_SPINNING_BEGIN; }, 100), 100);
    EXPECT_EQ(z->state, ZS03A_ATTACK_A_JUMPING);
}

// ---- hits and death -------------------------------------------------------------------------

TEST_F(Zs03a, AHitWhileWaitingFlinchesInFullOnTheLegsElseBlendedOverItsWaiting) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int node;
        int fullMotion;  // -1: one of the blended 5 to 7
    };
    for (const Case& c : {Case{5, 8}, Case{6, 8}, Case{12, 9}, Case{13, 9}, Case{19, -1}, Case{20, -1}}) {
        SCOPED_TRACE(c.node);
        StartWalkerRun();
        mgr_->m_bAttackLock = 1;
        CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
        ASSERT_NE(z, nullptr);
        z->SetMode(ENEMYMODE_WAIT);
        for (int f = 0; f < 8; ++f) Frame();
        HitMsgParam hit = Hit(c.node, 0.0f, 0.0f, 1.0f);
        z->ColliHitMsg(&hit);
        Frame();
        ASSERT_EQ(z->state, ZS03A_DAMAGE);
        if (c.fullMotion >= 0) {
            EXPECT_EQ(z->m_motionNo, c.fullMotion);
            EXPECT_EQ(z->hitBlendSlot, -1);
        } else {
            EXPECT_EQ(z->m_motionNo, 25) << "still its waiting";
            ASSERT_GE(z->hitBlendSlot, 0);
            const QbMotion* m = z->m_current.blend[z->hitBlendSlot].motion;
            EXPECT_TRUE(m == Motion(kCommonBank, 5) || m == Motion(kCommonBank, 6) || m == Motion(kCommonBank, 7));
        }
        RunUntil([&] { return z->state != ZS03A_DAMAGE; }, 100);
        EXPECT_EQ(z->state, ZS03A_WAIT);
        EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    }
}

TEST_F(Zs03a, WithEveryBlendSlotTakenTheFlinchEndsAsItsWaitingMotionEnds) {
    ZAKO_WORLD_OR_SKIP();
    mgr_->m_bAttackLock = 1;
    CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
    ASSERT_NE(z, nullptr);
    z->SetMode(ENEMYMODE_WAIT);
    for (int f = 0; f < 8; ++f) Frame();
    z->SetFrameNo(0.0f);
    FillBlendSlots(z);
    HitMsgParam hit = Hit(31, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&hit);
    Frame();
    ASSERT_EQ(z->state, ZS03A_DAMAGE);
    EXPECT_EQ(z->hitBlendSlot, -1);
    // The waiting motion's end lies within the step and its blend frames from frame 60 - 1 - 24.
    const float ending = z->GetNowFrameLength() - 1.0f - g_MotUnion_Hokan;
    float last = 0.0f;
    while (z->state == ZS03A_DAMAGE && z->stateTime < 100.0f) {
        last = z->GetFrameNo();
        Frame();
    }
    EXPECT_EQ(z->state, ZS03A_WAIT);
    EXPECT_GE(last, ending - 1.0f) << "it left as the waiting motion came to its end";
    EXPECT_LE(last, ending + 1.0f);
}

TEST_F(Zs03a, ItsDeathEndsWithin180FramesOnTheFloorOrFallingForEver) {
    ZAKO_WORLD_OR_SKIP();
    for (bool floor : {true, false}) {
        SCOPED_TRACE(floor);
        StartWalkerRun();
        if (!floor) CBgColliMgr::DestroyBgCollisionAll();
        mgr_->m_bAttackLock = 1;
        CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
        ASSERT_NE(z, nullptr);
        Frame();
        z->hp = 0.0f;
        z->SetMode(ENEMYMODE_DEAD);
        Frame();
        ASSERT_EQ(z->state, ZS03A_DEAD);
        EXPECT_FLOAT_EQ(z->fallVelocity.y, 1.2f);
        Frame();
        EXPECT_FLOAT_EQ(z->fallVelocity.y, 1.2f - 0.045f);
        const int frames = RunUntil([&] { return z->mode == ENEMYMODE_END; }, 200);
        EXPECT_LE(frames, 182);
        if (floor) {
            EXPECT_LT(frames, 150) << "a bounce too slow ended it";
        }
    }
}

TEST_F(Zs03a, AgainstAnUprightWallItsDeathLosesItsRiseOnce) {
    ZAKO_WORLD_OR_SKIP();
    // A wall just behind it: the drift carries the body into it.
    Quad(0x20000, {-40, 0, 58, 1}, {-40, 80, 58, 1}, {40, 80, 58, 1}, {40, 0, 58, 1});
    mgr_->m_bAttackLock = 1;
    CZS03AAI* z = Jumper({0.0f, 0.0f, 55.0f, 1.0f});
    ASSERT_NE(z, nullptr);
    Frame();
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    int stops = 0;
    float afterStop = 0.0f;
    for (int f = 0; f < 120 && z->mode != ENEMYMODE_END; ++f) {
        const int before = z->wallStop;
        Frame();
        if (!before && z->wallStop) {
            ++stops;
            afterStop = z->fallVelocity.y;
        }
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(afterStop, 0.0f) << "its rise gone the frame it met the wall";
}

}  // namespace
}  // namespace zakotest
