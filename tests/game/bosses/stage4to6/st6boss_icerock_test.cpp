// The last boss's ice rocks: a head's rocks along its path (every 20 units, the end, four at
// most), what a shot on a rock does to the line and the gauge, the links between heads, rocks
// and the boss whichever goes first, and the ice-rock attack's outcomes: broken lines cancel,
// a line at its end freezes the players, who escape or are hit.
#include <gtest/gtest.h>

#include <vector>

#include "framework/task/ml_task.h"
#include "game/bosses/stage4to6/st6boss_icerock.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "tests/game/bosses/stage4to6/st6boss_world.h"

namespace {

class St6IceRock : public St6Boss {
protected:
    // A straight path of `length` along +z from the origin.
    static SMovePoint Straight(float length) {
        SMovePoint p;
        p.count = 2;
        p.points[1].position = {0.0f, 0.0f, 0.0f, 1.0f};
        p.points[2].position = {0.0f, 0.0f, length, 1.0f};
        p.points[2].parameter = length;
        p.points[0] = p.points[1];
        p.points[3] = p.points[2];
        return p;
    }
    static int Rocks(const CIceRockHead* h) {
        int n = 0;
        for (const CIceRock* r : h->m_rock) n += r != nullptr;
        return n;
    }
    template <class T>
    static int ChildrenOf(MlTask* t) {
        int n = 0;
        for (MlTask* c = t->m_child; c; c = c->m_next) n += !c->IsKilled() && dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    static HitMsgParam Shot() {
        HitMsgParam h = Hit(3);
        h.player = 0;
        return h;
    }
    // The attack's first line stands: past the wind-up of the command given.
    void Attacking(CST6BOSSAI* b, void (CST6BOSSAI::*command)(), int windUp) {
        (b->*command)();
        for (int f = 0; f <= windUp && b->WeaponCount() == 0; ++f) Tick();
    }
    CIceRockHead* HeadAt(CST6BOSSAI* b, int i = 0) {
        int n = 0;
        for (CWeaponBase* w : b->m_weapon)
            if (CIceRockHead* h = dynamic_cast<CIceRockHead*>(w))
                if (n++ == i) return h;
        return nullptr;
    }
};

TEST_F(St6IceRock, RocksStandEveryTwentyUnitsThenAtTheEndAndTheHeadReportsReaching) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    // The path distance of each rock planted; past the end a rock stands on the end point.
    struct Case {
        float length;
        std::vector<float> at;
    };
    const Case cases[] = {{10.0f, {20}}, {50.0f, {20, 40, 60}}, {100.0f, {20, 40, 60, 80, 100, 120}}};
    for (const Case& c : cases) {
        b->m_iceRockReached = 0;
        CIceRockHead* h = new CIceRockHead(b, Straight(c.length), 30.0f);
        std::vector<float> planted;
        const CIceRock* last = nullptr;
        for (int f = 0; f < 400 && !h->m_reached; ++f) {
            const CIceRock* r = h->m_rock[h->m_newest];
            if (r && r != last) {
                planted.push_back(h->m_distance), last = r;
                if (h->m_distance > c.length) {
                    EXPECT_FLOAT_EQ(r->m_matrix.m[14], c.length);
                }
                EXPECT_LE(r->m_matrix.m[14], c.length);
            }
            Tick();
        }
        EXPECT_EQ(h->m_reached, 1) << c.length;
        EXPECT_EQ(b->m_iceRockReached, 1) << c.length;
        ASSERT_EQ(planted.size(), c.at.size()) << c.length;
        for (size_t i = 0; i < planted.size(); ++i) EXPECT_FLOAT_EQ(planted[i], c.at[i]) << c.length << " " << i;
        EXPECT_LE(Rocks(h), kIceRockSlots);
        h->Kill();
        Tick();
    }
    EXPECT_EQ(CIceRockHead::CreatedNumber, 0);
    EXPECT_EQ(CIceRock::m_CreatedNumber, 0);
}

TEST_F(St6IceRock, AFifthRockReplacesTheOldestWithoutAnEffectAndTheCapsuleIsSetAtOnce) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    CIceRockHead* h = new CIceRockHead(b, Straight(200.0f), 30.0f);
    const CIceRock* first = h->m_rock[h->m_newest];
    ASSERT_NE(first, nullptr);
    // Before any Main: the capsule stands on the spawn point, 20 high.
    EXPECT_GT(first->m_capsule.start.z, 0.0f);
    EXPECT_FLOAT_EQ(first->m_capsule.start.z, first->m_matrix.m[14]);
    EXPECT_FLOAT_EQ(first->m_capsule.end.y, 20.0f);
    EXPECT_FLOAT_EQ(first->m_capsule.radius, 10.0f);
    while (CIceRock::m_CreatedNumber < 4) Tick();
    EXPECT_EQ(Rocks(h), 4);
    while (h->m_distance < 100.0f) Tick();
    Tick();
    EXPECT_EQ(Rocks(h), 4);
    EXPECT_EQ(CIceRock::m_CreatedNumber, 4);
    EXPECT_EQ(ChildrenOf<CMatrixEffectTask>(b), 0) << "the replaced rock breaks without a show";
}

TEST_F(St6IceRock, PathsAreRefusedOutsideTheirHandsAndRootsAndOtherwiseStartBelowTheHand) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    const int refused[][2] = {{-1, 0}, {2, 0}, {0, -1}, {1, 4}};
    for (const auto& r : refused) b->IceRockCreate(r[0], r[1], 30.0f);
    EXPECT_EQ(CIceRockHead::CreatedNumber, 0);
    EXPECT_EQ(b->WeaponCount(), 0);
    for (int root = 0; root < 4; ++root) {
        b->IceRockCreate(1, root, 30.0f);
        CIceRockHead* h = HeadAt(b);
        ASSERT_NE(h, nullptr) << root;
        const int n = h->m_path.count;
        const int points[4] = {2, 3, 5, 4};
        EXPECT_EQ(n, points[root]);
        KfVectorQXGL hand;
        b->GetNodePos(hand, 49);
        EXPECT_NEAR(h->m_path.points[1].position.x, hand.x, 1e-3f) << root;
        EXPECT_FLOAT_EQ(h->m_path.points[1].position.y, 0.0f) << "on the ground";
        EXPECT_NEAR(h->m_path.points[1].position.z, hand.z, 1e-3f) << root;
        EXPECT_FLOAT_EQ(h->m_path.points[0].parameter, 0.0f);
        for (int i = 2; i <= n; ++i) EXPECT_GE(h->m_path.points[i].parameter, h->m_path.points[i - 1].parameter);
        EXPECT_NEAR(h->m_path.points[n].parameter, h->m_total, 1e-3f) << root;
        h->Kill();
        Tick();
    }
}

TEST_F(St6IceRock, OnlyTheNewestRockWearsTheLineAndThePastLifeDrainsOnlyTheRest) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    b->CancelStart(100.0f);
    CIceRockHead* h = new CIceRockHead(b, Straight(200.0f), 10.0f);
    while (Rocks(h) < 2) Tick();
    CIceRock* newest = h->m_rock[h->m_newest];
    CIceRock* older = h->m_rock[(h->m_newest + 3) % 4];
    ASSERT_NE(older, nullptr);
    HitMsgParam shot = Shot();
    older->ColliHitMsg(&shot);
    EXPECT_FLOAT_EQ(h->m_life, 10.0f) << "an older rock takes no damage";
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 100.0f);
    h->Damage(newest, 4.0f);
    EXPECT_FLOAT_EQ(h->m_life, 6.0f);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 96.0f);
    h->Damage(newest, 6.0f);
    EXPECT_FLOAT_EQ(h->m_life, 0.0f);
    EXPECT_FALSE(h->IsKilled()) << "damage equal to the life leaves the line standing";
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 90.0f);
    // A blast: 50, past the life; the gauge loses nothing more than the rest (0).
    HitMsgParam blast = Hit(-1);
    newest->ColliHitMsg(&blast);
    EXPECT_TRUE(h->IsKilled());
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 90.0f);
    EXPECT_TRUE(newest->m_state.IsCurrent(&CIceRock::Broken_Init, &CIceRock::Broken_Exec, nullptr));
    EXPECT_EQ(newest->m_pHead, nullptr);
    EXPECT_TRUE(older->IsKilled());
    EXPECT_EQ(ChildrenOf<CMatrixEffectTask>(b), 1) << "the newest rock's break";
    Tick(60);
    EXPECT_EQ(CIceRock::m_CreatedNumber, 0);
    EXPECT_EQ(b->WeaponCount(), 0);
}

TEST_F(St6IceRock, HeadsAndRocksLetGoOfEachOtherWhicheverGoesFirst) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    // A rock deleted first leaves no slot behind in its head.
    CIceRockHead* h = new CIceRockHead(b, Straight(200.0f), 10.0f);
    CIceRock* r = h->m_rock[h->m_newest];
    delete r;
    EXPECT_EQ(Rocks(h), 0);
    // A head deleted first leaves no link in its rocks.
    while (Rocks(h) < 2) Tick();
    CIceRock* a = h->m_rock[h->m_newest];
    delete h;
    EXPECT_EQ(a->m_pHead, nullptr);
    EXPECT_EQ(b->WeaponCount(), 0);
    HitMsgParam shot = Shot();
    a->ColliHitMsg(&shot);
    Tick();
}

TEST_F(St6IceRock, BreakingTheOnlyLineCancelsIntoTheFlinchWithTheGaugeLeft) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Attacking(b, &CST6BOSSAI::IceRock_Left, 121);
    EXPECT_EQ(b->state, ST6BOSS_IceRock_Left);
    EXPECT_EQ(b->m_camTargetEnable, 1) << "the camera turned to the hand after 60 frames";
    CIceRockHead* h = HeadAt(b);
    ASSERT_NE(h, nullptr);
    const float life = b->m_attackLife;
    EXPECT_FLOAT_EQ(h->m_lifeInit, life);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, life);
    Tick();
    h->Damage(h->m_rock[h->m_newest], life - 1.0f);
    h->Destroy();
    const int cancels = b->m_cancelCount;
    Tick(2);
    EXPECT_EQ(b->state, ST6BOSS_Damage_A);
    EXPECT_GT(b->m_fCancelGauge, 0.0f) << "cancelled with the gauge's rest";
    EXPECT_EQ(b->m_cancelCount, cancels + 1);
    EXPECT_EQ(Director()->m_bAttackCancelReq, 1);
    EXPECT_EQ(b->m_camTargetEnable, 0);
}

TEST_F(St6IceRock, DoubleLinesShareTheLifeAndOneBrokenLineLeavesTheOther) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Attacking(b, &CST6BOSSAI::IceRock_Double, 125);
    ASSERT_EQ(b->WeaponCount(), 2);
    const float life = b->m_attackLife;
    CIceRockHead *first = HeadAt(b, 0), *second = HeadAt(b, 1);
    EXPECT_FLOAT_EQ(first->m_lifeInit, life / 2.0f);
    EXPECT_FLOAT_EQ(second->m_lifeInit, life / 2.0f);
    first->Destroy();
    Tick(3);
    EXPECT_EQ(b->state, ST6BOSS_IceRock_Double);
    second->Destroy();
    Tick(2);
    EXPECT_EQ(b->state, ST6BOSS_Damage_A);
}

TEST_F(St6IceRock, ALineAtItsEndFreezesThePlayersUntilTheyEscapeOrAreHit) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Play(0);
    for (int escape = 0; escape < 2; ++escape) {
        Attacking(b, &CST6BOSSAI::IceRock_Right, 146);
        ASSERT_EQ(b->WeaponCount(), 1) << escape;
        b->m_cancelCount = 3;
        Director()->BossAttackReset();
        b->IceRockReached();
        Tick();
        ASSERT_TRUE(b->m_action.IsCurrent(&CST6BOSSAI::IceRockGacha_Init, &CST6BOSSAI::IceRockGacha_Exec,
                                          &CST6BOSSAI::IceRockGacha_Exit));
        EXPECT_TRUE(PlMgr_IsCatched());
        EXPECT_NE(b->m_effIceRock.m_pTrunk, nullptr) << "the freeze";
        EXPECT_EQ(b->m_effIceRock.m_Env, 14);
        const int life = P(0).life;
        if (escape) {
            Tick(30);
            pPlayerMgr->ReleasePlayer(1);
            Tick();
            EXPECT_EQ(b->m_cancelCount, 4);
            EXPECT_EQ(Director()->m_bAttackCancelReq, 1);
            EXPECT_EQ(P(0).life, life);
        } else {
            int frames = 0;
            while (b->m_action.IsCurrent(&CST6BOSSAI::IceRockGacha_Init, &CST6BOSSAI::IceRockGacha_Exec,
                                         &CST6BOSSAI::IceRockGacha_Exit) &&
                   frames < 200)
                Tick(), ++frames;
            EXPECT_EQ(frames, 121);
            EXPECT_EQ(P(0).life, life - 1) << "hit once";
            EXPECT_EQ(b->m_cancelCount, 0);
            EXPECT_EQ(Director()->m_attackEnded, 1);
            EXPECT_EQ(Director()->m_bAttackCancelReq, 0);
        }
        EXPECT_FALSE(PlMgr_IsCatched());
        EXPECT_EQ(b->WeaponCount(), 0) << "the line goes with the freeze";
        // The arm comes down and the boss waits again.
        int frames = 0;
        while (b->state != ST6BOSS_Wait_A && frames < 400) MotionEnds(b), Tick(), ++frames;
        EXPECT_EQ(b->state, ST6BOSS_Wait_A) << escape;
        EXPECT_EQ(b->m_effIceRock.m_pTrunk, nullptr);
        P(0).invincibleTimer = 0.0f;
    }
}

TEST_F(St6IceRock, WithCancellingImpossibleTheLifeIs500AndTheFreezeCannotBeShakenOff) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Play(0);
    b->m_cancelCount = kSt6CancelLimit;
    Attacking(b, &CST6BOSSAI::IceRock_Left, 121);
    EXPECT_FLOAT_EQ(b->m_attackLife, 500.0f);
    b->IceRockReached();
    Tick();
    EXPECT_FLOAT_EQ(pPlayerMgr->gaugeMax, 500.0f) << "the fixed gauge of one player";
    b->m_cancelCount = 0;
    EXPECT_FLOAT_EQ(b->AttackLife(2), CST6BOSSAI::ValueTbl[2][0][GmMgr_GetGameDifficulty()]);
}

TEST_F(St6IceRock, KillingTheBossMidAttackLeavesNoLinkToADeadHeadOrRock) {
    STAGE_WORLD_OR_SKIP();
    CST6BOSSAI* b = Resting();
    ASSERT_NE(b, nullptr);
    Attacking(b, &CST6BOSSAI::IceRock_Double, 125);
    Tick(2);
    ASSERT_GT(CIceRock::m_CreatedNumber, 0);
    ASSERT_EQ(b->m_iceRockReached, 0);
    b->KillChild();
    Tick();
    EXPECT_EQ(b->WeaponCount(), 0);
    EXPECT_EQ(CIceRock::m_CreatedNumber, 0);
    EXPECT_EQ(CIceRockHead::CreatedNumber, 0);
    Tick(3);
    EXPECT_EQ(b->state, ST6BOSS_Damage_A) << "no line left: cancelled";
}

}  // namespace
