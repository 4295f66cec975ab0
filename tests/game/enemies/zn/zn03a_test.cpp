// The gas-tank zombie: the two distance sets and their edges, the waits that give up, the
// close range after the container, the breakable part, the blows and the fire balls, the tank
// it carries and what happens when the tank goes without it.
#include "tests/game/enemies/zn/zn_carrier_fixture.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_object3d.h"
#include "tools/datatree/zombie_carriers.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace zakotest {
namespace {

constexpr int kPartBreakable = 31, kNodeBreakable = 32;
constexpr int kCueBreakableHit = 0x140001, kCueFireBall = 0x140006;
// The players' cues of damage kinds 13 and 20.
constexpr int kCueKind13 = 75590, kCueKind20 = 75599;

class Zn03a : public ZnCarrierWorld {
protected:
    // Frames until `done` holds (at most `limit`), counting the cue `cue`; the frame count.
    template <class F>
    int FramesUntil(F done, int limit, int cue = 0, int* heard = nullptr) {
        for (int f = 0; f < limit; ++f) {
            ClearCues();
            Frame();
            if (heard) *heard += Played(cue);
            if (done()) return f + 1;
        }
        return -1;
    }
};

TEST_F(Zn03a, EachDistanceSetAttacksFromItsNearEdgeAndWalksFromItsFarEdge) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float d;
        int next;
    };
    const Case cases[] = {
        {ZN03A_WAIT, 54.99f, ZN03A_BACKTURN},      {ZN03A_WAIT, 55.0f, ZN03A_ATTACK},
        {ZN03A_WAIT, 59.99f, ZN03A_ATTACK},        {ZN03A_WAIT, 60.0f, ZN03A_APPROACH},
        {ZN03A_WAIT_CC, 29.99f, ZN03A_BACKCAMERA_CC}, {ZN03A_WAIT_CC, 30.0f, ZN03A_ATTACK_CC},
        {ZN03A_WAIT_CC, 34.99f, ZN03A_ATTACK_CC},  {ZN03A_WAIT_CC, 35.0f, ZN03A_APPROACH_CC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.d);
        CZN03AAI* z = Tank(c.d, c.state);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->GetDistance(), c.d);
        z->attackVariant = 0;
        z->stateTime = 40.0f;
        Exec(z);
        EXPECT_EQ(z->stateLevel, STATELV_NORMAL);
        EXPECT_EQ(z->nextState, c.next);
        Clear();
    }
}

TEST_F(Zn03a, TheWaitsGiveUpAtTheirTimeEvenAfterAskingForTheAttackInThatFrame) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float d, time;
        int next;
    };
    const Case cases[] = {
        {ZN03A_ATTACK_WAIT, 57.0f, 179.0f, ZN03A_ATTACK},
        {ZN03A_ATTACK_WAIT, 57.0f, 180.0f, ZN03A_BACKTURN},
        {ZN03A_ATTACK_WAIT_CC, 32.0f, 119.0f, ZN03A_ATTACK_CC},
        {ZN03A_ATTACK_WAIT_CC, 32.0f, 120.0f, ZN03A_WAIT_CC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.time);
        CZN03AAI* z = Tank(c.d, c.state);
        ASSERT_NE(z, nullptr);
        z->attackVariant = 0;
        z->stateTime = c.time;
        Exec(z);
        EXPECT_EQ(z->nextState, c.next);
        // The attack token was granted in the frame the wait gave up all the same.
        if (c.state == ZN03A_ATTACK_WAIT) {
            EXPECT_EQ(mgr_->m_pAttackEnemy, z);
        }
        Clear();
    }
}

TEST_F(Zn03a, OutOfTheContainerEveryMoveIsOfTheCloseRangeSet) {
    ZAKO_WORLD_OR_SKIP();
    CZN03AAI* z = Tank(45.0f, ZN03A_APPEAR_CONTAINER);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->closeRange, 1);
    EXPECT_EQ(z->noKillByPart, 1) << "only a blast kills it while it comes out";
    EXPECT_EQ(z->m_motionNo, 7);
    // It climbs out until frame 185 of its motion: the last frame it stays in sees less.
    float last = -1.0f;
    for (int f = 0; f < 260 && z->state == ZN03A_APPEAR_CONTAINER; ++f) {
        Frame();
        if (z->state == ZN03A_APPEAR_CONTAINER) last = z->GetFrameNo();
    }
    EXPECT_LT(last, 185.0f);
    EXPECT_GE(last + 1.0f, 185.0f);
    EXPECT_EQ(z->state, ZN03A_APPROACH_CC);
    EXPECT_EQ(z->noKillByPart, 0);
    const std::pair<ENEMYMODEDEF, int> modes[] = {{ENEMYMODE_WAIT, ZN03A_WAIT_CC},
                                                  {ENEMYMODE_WALK, ZN03A_APPROACH_CC},
                                                  {ENEMYMODE_BACK, ZN03A_BACKCAMERA_CC},
                                                  {ENEMYMODE_ATTACK_WAIT, ZN03A_ATTACK_WAIT_CC},
                                                  {ENEMYMODE_ATTACK, ZN03A_ATTACK_CC}};
    for (const auto& m : modes) {
        z->stateLevel = STATELV_NONE;
        z->SetMode(m.first);
        EXPECT_EQ(z->nextState, m.second) << m.first;
    }
    // A fire-ball flag still comes first.
    z->fireBallSeq2 = 1;
    z->stateLevel = STATELV_NONE;
    z->SetMode(ENEMYMODE_ATTACK);
    EXPECT_EQ(z->nextState, ZN03A_ATTACK2A_2);
}

// Hits 1 and 2 on the breakable part score 30 each and spark; the first sounds, the second
// hides node 32 and knocks the zombie over (a sequence-2 thrower is hit instead, unless only a
// blast may kill it); later hits, and hits of another kind, are the ZN base's.
TEST_F(Zn03a, TheBreakablePartTakesTwoHitsThenHitsAreTheBodys) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        const char* what;
        int seq2, blastOnly;
        int modeAfter;  // the request of the second hit, -1 none
    };
    const Case cases[] = {
        {"plain: knocked over", 0, 0, ZN03A_DOMINO},
        {"sequence 2: hit", 1, 0, ZN03A_DAMAGE},
        {"sequence 2, only a blast kills: nothing", 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZN03AAI* z = Tank(57.0f, ZN03A_WAIT);
        ASSERT_NE(z, nullptr);
        z->fireBallSeq2 = c.seq2;
        z->noKillByPart = c.blastOnly;
        Frame();
        const float hp = z->hp;
        const int score = P().Score();
        HitMsgParam hit = Hit(kPartBreakable, 0.0f, 0.0f, -1.0f);
        // Another kind of hit goes by.
        hit.kind = kHitMsgFictitious;
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->breakHitsLeft, 2.0f);
        hit.kind = kHitMsgDamage;
        ClearCues();
        const int sparks = Bloods();
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->breakHitsLeft, 1.0f);
        EXPECT_EQ(P().Score(), score + 30);
        EXPECT_EQ(Played(kCueBreakableHit), 1);
        EXPECT_EQ(Bloods(), sparks + 1);
        EXPECT_EQ(z->hp, hp) << "the body takes no damage";
        EXPECT_EQ(z->stateLevel, STATELV_NONE);
        ClearCues();
        z->ColliHitMsg(&hit);
        EXPECT_EQ(P().Score(), score + 60);
        EXPECT_EQ(Played(kCueBreakableHit), 0) << "silently";
        EXPECT_EQ(Bloods(), sparks + 2);
        for (QbObject3D* m : z->m_partModel) {
            ASSERT_NE(m, nullptr);
            ASSERT_NE(m->m_hide, nullptr);
            EXPECT_NE(m->m_hide[kNodeBreakable] & kQbNodeHideBit, 0);
        }
        if (c.modeAfter < 0) {
            EXPECT_EQ(z->stateLevel, STATELV_NONE);
        } else {
            EXPECT_EQ(z->nextState, c.modeAfter);
        }
        if (c.seq2) {
            EXPECT_EQ(z->lastHitNode, kPartBreakable);
        }
        // A third is a hit on the head, the ZN base's.
        z->noKillByPart = 0;
        z->ColliHitMsg(&hit);
        EXPECT_EQ(z->breakHitsLeft, 0.0f);
        EXPECT_LT(z->hp, hp);
        Clear();
    }
}

TEST_F(Zn03a, EachBlowHurtsOnceWithItsKindFromItsFrame) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF state;
        float d, hitFrame;
        int cue;
        int after;
    };
    const Case cases[] = {
        {ZN03A_ATTACK, 57.0f, 110.0f, kCueKind13, ZN03A_BACKTURN},
        {ZN03A_ATTACK3A, 57.0f, 35.0f, kCueKind20, ZN03A_BACKTURN},
        {ZN03A_ATTACK_CC, 32.0f, 35.0f, kCueKind20, ZN03A_APPROACH_CC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CZN03AAI* z = Tank(c.d, c.state);
        ASSERT_NE(z, nullptr);
        if (c.state == ZN03A_ATTACK) {
            EXPECT_EQ(z->m_motionNo, 13);
            EXPECT_EQ(z->m_current.speed, 1.5f);
        }
        // The reach of the attack is the attacker's distance the token recorded.
        mgr_->m_fAttackEnemyDist = c.d;
        const int life = P().life;
        float hitAt = -1.0f;
        int cues = 0;
        for (int f = 0; f < 400 && z->state != c.after; ++f) {
            const int before = P().life;
            ClearCues();
            Frame();
            cues += Played(c.cue);
            if (P().life < before && hitAt < 0.0f) hitAt = z->GetFrameNo();
        }
        EXPECT_EQ(z->state, c.after);
        EXPECT_EQ(life - P().life, 1);
        EXPECT_EQ(cues, 1);
        EXPECT_GE(hitAt, c.hitFrame);
        EXPECT_LT(hitAt, c.hitFrame + 1.5f);
        EXPECT_EQ(z->attackTimer > 0.0f, true) << "the cool-down follows";
        Clear();
    }
}

TEST_F(Zn03a, TheCloseRangeBlowsEffectStartsTwentyFramesOn) {
    ZAKO_WORLD_OR_SKIP();
    // Trunk 2 lasts 60 frames: started by the two-part blow it plays them all, by the
    // close-range blow 40 of them.
    int lived[2] = {};
    for (int k = 0; k < 2; ++k) {
        CZN03AAI* z = Tank(k ? 32.0f : 57.0f, k ? ZN03A_ATTACK_CC : ZN03A_ATTACK3A);
        ASSERT_NE(z, nullptr);
        if (!k) {
            for (int f = 0; f < 200 && !z->stateTrunk; ++f) Frame();
        }
        ASSERT_NE(z->stateTrunk, nullptr);
        // The blow's trunk started within the frame just run; the close-range one before any.
        lived[k] = FramesUntil([&] { return z->stateTrunk == nullptr; }, 200) + (k ? 0 : 1);
        Clear();
    }
    EXPECT_EQ(lived[0] - lived[1], 20) << lived[0] << " " << lived[1];
}

TEST_F(Zn03a, AFireBallFliesAtTheNearerAimPointAndARidingThrowerThrowsNone) {
    ZAKO_WORLD_OR_SKIP();
    // Both players in play: their points lie 5 to either side of the camera.
    pPlayerMgr->players[1]->mode = kPlPlay;
    pPlayerMgr->players[1]->life = 5;
    struct Case {
        float x;
        int target;
        int aimed;  // player aimed at
    };
    const Case cases[] = {{-30.0f, 2, 0}, {30.0f, 2, 1}, {-30.0f, 1, 1}, {30.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " target " << c.target);
        CZN03AAI* z = Tank(57.0f, ZN03A_WAIT, 0, c.x);
        ASSERT_NE(z, nullptr);
        Frame();
        z->targetPlayer = c.target;
        const size_t before = Missiles<CMissileFireBall>().size();
        ClearCues();
        z->CreateFireBall();
        EXPECT_EQ(Played(kCueFireBall), 1);
        const std::vector<CMissileFireBall*> balls = Missiles<CMissileFireBall>();
        ASSERT_EQ(balls.size(), before + 1);
        const CMissileFireBall* b = balls.back();
        EXPECT_NEAR(KfGetVectorScalar(&b->m_Vel), 1.8f, 1e-5f);
        // From the hand 4 below node 38 towards the player's aim point halfway to the camera.
        KfMatrixQXGL n, hand;
        z->CMotionUnion::GetNodeMatrix(n, 38);
        qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&hand), reinterpret_cast<const QXS_MATRIX*>(&z->drawMatrix),
                         reinterpret_cast<const QXS_MATRIX*>(&n));
        const KfVectorQXGL below = {0, -4, 0, 1};
        KfVectorQXGL from, to, cam;
        KfCalcPoint(&from, &hand, &below);
        EXPECT_NEAR(b->m_Pos.x, from.x, 1e-4f);
        EXPECT_NEAR(b->m_Pos.y, from.y, 1e-4f);
        pPlayerMgr->GetPlayerPosition(&to, c.aimed, 1.0f, 0);
        CamCtrlMgr_GetCamPosition(&cam);
        KfVectorQXGL want = (to + cam) * 0.5f - from;
        KfNormalizeVector(&want, &want);
        EXPECT_NEAR(b->m_Vel.x, want.x * 1.8f, 1e-4f);
        EXPECT_NEAR(b->m_Vel.z, want.z * 1.8f, 1e-4f);
        Clear();
        for (CMissile* m : mgr_->m_pMissile)
            if (m) m->Kill();
        Frame();
    }

    // The throws: sequence 1 always throws; sequence 2 riding a carrier, once it has ridden,
    // throws nothing but still plays its throw.
    for (ENEMYSTATEDEF s : {ZN03A_ATTACK2C_1, ZN03A_ATTACK2C_2}) {
        SCOPED_TRACE(s);
        CZN03AAI* z = Tank(57.0f, s);
        ASSERT_NE(z, nullptr);
        z->riding = 1;
        z->mountRideTime = 3.0f;
        const size_t before = Missiles<CMissileFireBall>().size();
        Exec(z);
        EXPECT_EQ(z->fireBallPending, 0);
        EXPECT_EQ(Missiles<CMissileFireBall>().size(), before + (s == ZN03A_ATTACK2C_1 ? 1 : 0));
        z->riding = 0;
        Clear();
    }
}

// The fire balls' and the axes' choice of player: target 1 is player 1's, both players the
// nearer one with player 0 on a tie, anything else player 0's.
TEST(ZnTargets, BothPlayersTakeTheNearerWithPlayer0OnATie) {
    struct Case {
        int target;
        float length0, length1;
        int chosen;
    };
    const Case cases[] = {{2, 10.0f, 10.0f, 0}, {2, 10.0f, 9.99f, 1}, {2, 9.99f, 10.0f, 0},
                          {1, 5.0f, 50.0f, 1},  {0, 50.0f, 5.0f, 0},  {-1, 50.0f, 5.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(zn::ChooseTarget(c.target, c.length0, c.length1), c.chosen)
            << c.target << " " << c.length0 << " " << c.length1;
}

TEST_F(Zn03a, TheFireBallWaitLiesBetween30And90Frames) {
    ZAKO_WORLD_OR_SKIP();
    CZN03AAI* z = Tank(57.0f, ZN03A_ATTACK2A_2);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->fireBallSeq2, 1);
    float low = 1000.0f, high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        z->nextState = ZN03A_ATTACK2A_2;
        z->FireWait_Init();
        low = std::min(low, z->fireBallDelay);
        high = std::max(high, z->fireBallDelay);
    }
    EXPECT_GE(low, 30.0f);
    EXPECT_LT(high, 90.0f);
    EXPECT_LT(low, 36.0f);
    EXPECT_GT(high, 84.0f);
}

// Sequence 2 goes round and round: wait, wind up, throw, recover, wait again.
TEST_F(Zn03a, TheSecondSequenceThrowsAgainAndAgain) {
    ZAKO_WORLD_OR_SKIP();
    CZN03AAI* z = Tank(57.0f, ZN03A_TEKKOTSU_WAIT, 0, 0.0f, 10.0f);
    ASSERT_NE(z, nullptr);
    std::vector<int> states;
    for (int f = 0; f < 900; ++f) {
        Frame();
        if (states.empty() || states.back() != z->state) states.push_back(z->state);
        for (CMissileFireBall* b : Missiles<CMissileFireBall>()) b->Kill();
    }
    const std::vector<int> round = {ZN03A_ATTACK2A_2, ZN03A_ATTACK2B_2, ZN03A_ATTACK2C_2, ZN03A_ATTACK2D_2};
    ASSERT_GE(states.size(), 9u);
    EXPECT_EQ(states[0], ZN03A_TEKKOTSU_WAIT);
    for (size_t i = 1; i < 9; ++i) EXPECT_EQ(states[i], round[(i - 1) % 4]) << i;
}

// The tank rides on node 27 at its offset, a third of a turn about the node's x; it follows
// the death motion once the zombie dies, and END kills it.
TEST_F(Zn03a, TheTankRidesOnNode27AndFallsWithTheBody) {
    ZAKO_WORLD_OR_SKIP();
    CZN03AAI* z = Tank(57.0f, ZN03A_WAIT);
    ASSERT_NE(z, nullptr);
    CMissileGasTank* tank = z->gasTank;
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->m_NoHit, 0) << "shootable from the start";
    Frame();
    Frame();
    KfMatrixQXGL n, w;
    z->CMotionUnion::GetNodeMatrix(n, 27);
    qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&w), reinterpret_cast<const QXS_MATRIX*>(&z->drawMatrix),
                     reinterpret_cast<const QXS_MATRIX*>(&n));
    const KfVectorQXGL offset = {-7.0f, 3.0f, -3.7f, 1.0f};
    KfVectorQXGL p;
    KfCalcPoint(&p, &w, &offset);
    EXPECT_NEAR(tank->m_Pos.x, p.x, 1e-4f);
    EXPECT_NEAR(tank->m_Pos.y, p.y, 1e-4f);
    EXPECT_NEAR(tank->m_Pos.z, p.z, 1e-4f);
    EXPECT_EQ(tank->m_MatrixMode, kMissileMatrixFromPose);
    // The turn acts in the node's frame: the tank's x axis is the node's.
    KfMatrixQXGL r;
    KfQuaternionToMatrix(&r, &tank->m_Rot);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.m[i], w.m[i], 5e-3f) << i;
    EXPECT_EQ(tank->m_LocalCapsule.start.x, 12.5f);
    // Shot from the front, the tank's capsule sits against the zombie's upper back.
    EXPECT_GT(tank->m_Capsule.start.y, 9.0f);
    EXPECT_LT(tank->m_Capsule.start.z, z->basePos.z);

    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    Frame();
    Frame();
    EXPECT_EQ(z->state, ZN03A_DEAD);
    EXPECT_EQ(tank->m_MatrixMode, kMissileMatrixHeld) << "the tank plays its own fall";
    EXPECT_EQ(tank->m_motionNo, 27);
    EXPECT_EQ(tank->m_LocalCapsule.start.x, 3.5f);
    EXPECT_EQ(z->mainTrunk, nullptr);
    z->stateLevel = STATELV_NONE;
    z->SetMode(ENEMYMODE_END);
    Frame();
    EXPECT_EQ(z->gasTank, nullptr) << "END kills the tank";
    EXPECT_EQ(z->tankAttached, 0);
    EXPECT_EQ(Missiles<CMissileGasTank>().size(), 0u);
}

// Every projectile killed at once: from then on the zombie leaves its tank alone, and the
// zombie's own end later touches nothing of it.
TEST_F(Zn03a, ATankKilledWithEveryProjectileIsForgotten) {
    ZAKO_WORLD_OR_SKIP();
    CZN03AAI* z = Tank(57.0f, ZN03A_WAIT);
    ASSERT_NE(z, nullptr);
    Frame();
    EXPECT_EQ(EnemyMgr_KillMissileAll(), 1);
    EXPECT_EQ(z->gasTank, nullptr);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(z->tankAttached, 0);
    EXPECT_EQ(Missiles<CMissileGasTank>().size(), 0u);
    // Its death and end go on without the tank.
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(z->state, ZN03A_DEAD);
    Clear();

    // A burst tank stays a task of the zombie's until the zombie goes.
    z = Tank(57.0f, ZN03A_WAIT);
    ASSERT_NE(z, nullptr);
    Frame();
    z->gasTank->Break();
    Frame();
    EXPECT_EQ(z->tankAttached, 0);
    EXPECT_NE(z->gasTank, nullptr);
    Clear();
    EXPECT_EQ(Missiles<CMissileGasTank>().size(), 0u);
}

// Every state of the type runs a few frames and, removed in it, leaves cleanly with its tank.
TEST_F(Zn03a, EveryStateRunsAndTheZombieGoesCleanlyFromIt) {
    ZAKO_WORLD_OR_SKIP();
    for (int s = ZN03A_WAIT; s <= ZN03A_TEKKOTSU_WAIT; ++s) {
        SCOPED_TRACE(s);
        CZN03AAI* z = Tank(45.0f, ENEMYSTATEDEF(s));
        ASSERT_NE(z, nullptr);
        for (int f = 0; f < 3; ++f) Frame();
        Clear();
        for (CMissile* m : mgr_->m_pMissile)
            if (m) m->Kill();
        Frame();
        for (const CEnemyBase* e : mgr_->m_pZako) ASSERT_EQ(e, nullptr);
        EXPECT_EQ(Missiles<CMissileGasTank>().size(), 0u);
    }
}

}  // namespace
}  // namespace zakotest
