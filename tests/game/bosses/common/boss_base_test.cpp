// The boss base on the stage-1 boss: hit points by the boss difficulty, the shown life's drain
// and floor, the cancel gauge's last step, the kill reward by stage and hit kind, the state
// rule, and the gauges as the sprite environment draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/bosses/common/st1to3_bosses.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_hud.h"
#include "game/combat/player.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "tests/game/bosses/common/boss_world.h"

namespace {

class BossBase : public BossWorld {
protected:
    void TearDown() override {
        if (pConfigMgr) pConfigMgr->GetUserEepData()->difficulty = 2;
        BossWorld::TearDown();
    }
    // The stage-1 boss, whose base's frame the tests run (the fight's own left out).
    CBossBase* Boss() {
        CreateBoss();
        CBossBase* b = pEnemyMgr ? static_cast<CBossBase*>(pEnemyMgr->m_pBoss) : nullptr;
        if (!b) return nullptr;
        // The fight's start hides the gauges until its first visit; the base's tests show them.
        b->m_bHpDisp = 1;
        b->m_bCancelGaugeShown = 1;
        b->Sprite(kBossSprGaugeFrame).SetAnimBankNo(CBossBase::Bank(0, 3));
        b->Sprite(kBossSprGaugeFrame).SetLoop(true);
        b->Sprite(kBossSprGaugeFill).SetAnimBankNo(CBossBase::Bank(0, 3));
        return b;
    }
    // A boss of `life` points that takes hits.
    CBossBase* BossOf(float life) {
        CBossBase* b = Boss();
        b->hpMax = b->hp = b->m_fDispHp = life;
        b->damageEnable = 1;
        return b;
    }
    static HitMsgParam Hit(int part, int player = 0) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = part;
        return h;
    }
};

TEST_F(BossBase, HitPointsFollowTheBossDifficulty) {
    STAGE_WORLD_OR_SKIP();
    pConfigMgr->GetUserEepData()->difficulty = 4;  // a rate of 1.2
    CBossBase* b = Boss();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->hpMax, 300.0f) << "the type's 250";
    EXPECT_FLOAT_EQ(b->hp, 300.0f);
    EXPECT_FLOAT_EQ(b->m_fDispHp, 300.0f);
    EXPECT_EQ(b->enemyKind, 1);
}

TEST_F(BossBase, TheShownLifeDrainsATwoThousandthOfTheMaximumEachFrameWhateverTheStep) {
    STAGE_WORLD_OR_SKIP();
    for (float step : {1.0f, 2.0f}) {
        pFrameRateMgr->m_frameStep = step;
        CBossBase* b = BossOf(1000.0f);
        HitMsgParam h = Hit(5);
        b->SetSpecialDamage(&h, 100.0f, 0);
        EXPECT_EQ(b->hp, 900.0f);
        for (int f = 0; f < 49; ++f) b->CBossBase::Main();
        EXPECT_FLOAT_EQ(b->m_fDispHp, 902.0f) << step;
        b->CBossBase::Main();
        EXPECT_FLOAT_EQ(b->m_fDispHp, 900.0f) << step;
        // A floor holds it; lowered, it drains on.
        b->m_fCancelHp = 900.0f;
        b->damageEnable = 1;
        b->SetSpecialDamage(&h, 100.0f, 0);
        ASSERT_EQ(b->hp, 800.0f);
        for (int f = 0; f < 60; ++f) b->CBossBase::Main();
        EXPECT_FLOAT_EQ(b->m_fDispHp, 900.0f) << step;
        b->m_fCancelHp = 0.0f;
        for (int f = 0; f < 50; ++f) b->CBossBase::Main();
        EXPECT_FLOAT_EQ(b->m_fDispHp, 800.0f) << step;
        b->Vanish();
        Frame();
    }
}

TEST_F(BossBase, TheCancelGaugeStopsShortOfFullWhileDamageIsStillNeeded) {
    STAGE_WORLD_OR_SKIP();
    CBossBase* b = BossOf(1000.0f);
    b->m_fCancelGaugeMax = 100.0f;
    CCsPlayer& fill = b->Sprite(kBossSprGaugeFill);
    ASSERT_GT(fill.GetEndFrame(), 0.0f);
    struct Case {
        float remaining, share;
    };
    const Case kCases[] = {{60.0f, 0.4f}, {0.5f, 0.99f}, {0.0f, 1.0f}};
    for (const Case& c : kCases) {
        b->m_fCancelGauge = c.remaining;
        for (int f = 0; f < 30; ++f) b->CBossBase::Main();  // past the appearing bank
        EXPECT_FLOAT_EQ(fill.GetFrame(), c.share * fill.GetEndFrame()) << c.remaining;
    }
}

TEST_F(BossBase, TheKillingHitGivesTheStagesRewardAndABlastCountsNoHit) {
    STAGE_WORLD_OR_SKIP();
    Play();
    struct Case {
        int stage, part, reward, hits, blasts;
    };
    const Case kCases[] = {{0, -1, 1500, 0, 1}, {5, -1, 2500, 0, 1}, {0, 3, 1500, 1, 0}, {6, 3, 0, 1, 0}};
    for (const Case& c : kCases) {
        game_->stageNo = c.stage;
        CBossBase* b = BossOf(50.0f);
        CPlayer& p = P();
        p.talkTimer = 100.0f;  // message 8 counts while the talk window is open
        const int score = p.Score(), hits = p.stats[2][p.Stage()], talk = p.talkCount;
        HitMsgParam h = Hit(c.part);
        b->SetSpecialDamage(&h, 50.0f, 7);
        EXPECT_EQ(b->hp, 0.0f);
        EXPECT_EQ(p.Score() - score, c.reward + 7) << c.stage << " " << c.part;
        EXPECT_EQ(p.stats[2][p.Stage()] - hits, c.hits) << c.stage << " " << c.part;
        EXPECT_EQ(p.talkCount - talk, c.blasts) << c.stage << " " << c.part;
        EXPECT_EQ(b->mode, ENEMYMODE_END) << "the stand-in ends";
        // Dead already: no second reward.
        b->SetSpecialDamage(&h, 50.0f, 0);
        EXPECT_EQ(p.Score() - score, c.reward + 7);
        b->Vanish();
        Frame();
    }
    // Damage while it takes none changes nothing.
    CBossBase* b = BossOf(50.0f);
    b->damageEnable = 0;
    const int score = P().Score();
    HitMsgParam h = Hit(3);
    b->SetSpecialDamage(&h, 10.0f, 7);
    EXPECT_EQ(b->hp, 50.0f);
    EXPECT_EQ(P().Score(), score);
}

TEST_F(BossBase, StateRequestsFollowTheBossRule) {
    STAGE_WORLD_OR_SKIP();
    CBossBase* b = Boss();
    struct Case {
        ENEMYMODEDEF mode, prev;
        STATELVDEF pending, level;
        int accepted;
    };
    const Case kCases[] = {
        {ENEMYMODE_WAIT, ENEMYMODE_END, STATELV_NONE, STATELV_DEAD, 0},
        {ENEMYMODE_WAIT, ENEMYMODE_DEAD, STATELV_NONE, STATELV_CATCH, 0},
        {ENEMYMODE_WAIT, ENEMYMODE_DEAD, STATELV_DEAD, STATELV_BOSS, 1},
        {ENEMYMODE_END, ENEMYMODE_DEAD, STATELV_NONE, STATELV_NORMAL, 1},
        {ENEMYMODE_WAIT, ENEMYMODE_WAIT, STATELV_DAMAGE, STATELV_NORMAL, 0},
        {ENEMYMODE_WAIT, ENEMYMODE_WAIT, STATELV_DAMAGE, STATELV_DAMAGE, 1},
    };
    for (const Case& c : kCases) {
        b->mode = c.mode;
        b->prevMode = c.prev;
        b->stateLevel = c.pending;
        b->hp = 0.0f;  // hit points do not count
        EXPECT_EQ(b->SetState(ENEMYSTATEDEF(5), c.level), c.accepted) << int(c.mode) << " " << int(c.prev) << " "
                                                                        << int(c.level);
    }
    b->mode = b->prevMode = ENEMYMODE_WAIT;
    b->stateLevel = STATELV_NONE;
}

// The share of the box's pixels (x0..x1 by y0..y1 of the screen, from the top) near `rgb`.
double Share(const GlTestContext& gl, int height, int x0, int x1, int y0, int y1, int r, int g, int b) {
    int n = 0, near = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint32_t p = gl.Pixel(x, height - 1 - y) >> 8;
            const int pr = int(p >> 16) & 255, pg = int(p >> 8) & 255, pb = int(p) & 255;
            near += std::abs(pr - r) < 60 && std::abs(pg - g) < 60 && std::abs(pb - b) < 60;
        }
    return n ? double(near) / n : 0.0;
}

TEST_F(BossBase, TheLifeBarAndTheCancelGaugeShowWhatIsLeft) {
    STAGE_WORLD_OR_SKIP();
    CBossBase* b = BossOf(1000.0f);
    b->hp = b->m_fDispHp = 500.0f;
    b->m_fCancelGaugeMax = 100.0f;
    b->m_fCancelGauge = 50.0f;
    b->SetHpCancelLine(0.25f);
    b->hidden = 1;  // its figure would stand behind the bars
    for (int f = 0; f < 30; ++f) Frame();
    ASSERT_TRUE(HudWide());
    // The wide layout: the life bar from x 340, 600 wide, at y 48; the gauge from 440, 400 wide,
    // at y 83: full on their left halves, empty on their right ones.
    EXPECT_GT(Share(gl_, int(height_), 345, 630, 45, 51, 207, 6, 3), 0.9) << "the life left";
    EXPECT_LT(Share(gl_, int(height_), 650, 935, 45, 51, 207, 6, 3), 0.05) << "the life lost";
    EXPECT_GT(Share(gl_, int(height_), 445, 630, 81, 85, 255, 150, 6), 0.9) << "the cancel done";
    EXPECT_LT(Share(gl_, int(height_), 650, 835, 81, 85, 255, 150, 6), 0.05) << "the cancel to do";
    // The cancel tick stands out above the bar at a quarter of it.
    EXPECT_GT(Share(gl_, int(height_), 488, 492, 28, 33, 255, 255, 157), 0.5) << "the tick";
    gl_.SavePng("boss_gauges");
}

}  // namespace
