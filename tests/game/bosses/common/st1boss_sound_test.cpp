// The stage-1 boss's sound scripts on the bosses' world, the arena's block set by the test: a
// long frame's footsteps, the damage cue's quiet, the once-cues of a grab, the subtitle of a
// first visit only, and the chain rattle with and without a player of its own.
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1boss_sound.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/enemy/enemy_base.h"
#include "tests/game/bosses/common/boss_world.h"

namespace {

class St1BossSound : public BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        if (ready_ && !HasFailure() && !pSubTitleMgr) new_SubTitleMgr(root_);
    }
    // The arena running block `block`, and the boss in it.
    CEnemyBase* BossIn(int block) {
        Play();
        BossMgr_StartBossStage(0);
        Frame();
        CEnemyBase* boss = CreateBoss();
        static_cast<CBossStageBase*>(pBossMgr->m_pController)->ChangeBlock(block);
        ClearCues();
        return boss;
    }
    static int Splashes(MlTask* boss) {
        int n = 0;
        for (MlTask* t = boss->m_child; t; t = t->m_next) n += dynamic_cast<CST1BOSSUFR_FOOTSTEPWATER*>(t) != nullptr;
        return n;
    }
    static int Queued(int line) {
        int n = 0;
        for (const CSubTitleMgr::TEXT_BUF& e : pSubTitleMgr->entries) n += e.active && e.textIndex == line;
        return n;
    }
};

TEST_F(St1BossSound, ALongFrameMarksEveryPassedFootstepButSoundsAndSplashesOne) {
    STAGE_WORLD_OR_SKIP();
    CEnemyBase* boss = BossIn(5);
    CST1BOSSSOUND s(boss);
    s.SoundAREA0102Init();
    s.SoundAREA0102Exec(20.0f, 0, 0, 0);
    EXPECT_EQ(Played(St1BossCue(kSt1BossCueFootStep)), 1) << "the step of frame 0";
    ClearCues();
    const int before = Splashes(boss);
    s.SoundAREA0102Exec(80.0f, 0, 0, 0);
    EXPECT_EQ(Played(575290), 1);
    EXPECT_EQ(Splashes(boss), before + 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.m_abOnce[i], i < 4 ? 1 : 0) << "footstep " << i;
    // Another visit's walk, or another block, sounds nothing.
    ClearCues();
    s.SoundAREA0102Exec(400.0f, 0, 3, 0);
    EXPECT_EQ(sound_->m_pendingCount, 0);
}

TEST_F(St1BossSound, TheDamageCueKeepsQuietForThirtyFramesOfFrameStep) {
    STAGE_WORLD_OR_SKIP();
    CST1BOSSSOUND s(nullptr);
    const int damage = St1BossCue(kSt1BossCueDamage);
    s.PlayDamage();
    EXPECT_EQ(Played(damage), 1);
    ClearCues();
    for (int f = 0; f < 29; ++f) s.SoundMain();
    s.PlayDamage();
    EXPECT_EQ(Played(damage), 0) << "within 30 frames of the last";
    s.SoundMain();
    EXPECT_EQ(s.m_fDamageWait, 0.0f);
    s.PlayDamage();
    EXPECT_EQ(Played(damage), 1);
}

// The grab block of area 01: the bite, the howl and the splash each once at their frames; a
// player who broke free hears a step instead, on the splash's flag, so no splash follows.
TEST_F(St1BossSound, TheGrabsCuesSoundOnceAndAStruggleTakesTheSplashsPlace) {
    STAGE_WORLD_OR_SKIP();
    CEnemyBase* boss = BossIn(7);
    CST1BOSSSOUND s(boss);
    s.SoundAREA0102Init();
    struct Step {
        float frame;
        std::vector<int> cues;
    };
    const Step kSteps[] = {{600, {}},
                           {660, {kSt1BossCueBite}},
                           {700, {}},
                           {790, {kSt1BossCueSplashPlayer}},
                           {800, {kSt1BossCueHowl}},
                           {900, {}}};
    for (const Step& st : kSteps) {
        ClearCues();
        s.SoundAREA0102Exec(st.frame, 0, 0, 0);
        std::vector<int> cues;
        for (int i = 0; i < sound_->m_pendingCount; ++i) cues.push_back(sound_->m_pending[i].cue - St1BossCue(0));
        EXPECT_EQ(cues, st.cues) << "frame " << st.frame;
    }
    s.SoundAREA0102Init();
    ClearCues();
    s.SoundAREA0102Exec(40.0f, 1, 0, 0);
    s.SoundAREA0102Exec(900.0f, 1, 0, 0);
    EXPECT_EQ(Played(St1BossCue(kSt1BossCueFootStep)), 1);
    EXPECT_EQ(Played(St1BossCue(kSt1BossCueSplashPlayer)), 0);
    EXPECT_EQ(Played(St1BossCue(kSt1BossCueBite)), 0);
}

TEST_F(St1BossSound, AreaFoursLineComesOnTheFirstPassOnly) {
    STAGE_WORLD_OR_SKIP();
    BossIn(15);
    CST1BOSSSOUND s(nullptr);
    s.SoundAREA04ABInit();
    s.SoundAREA04ABExec(100.0f, 0, 0, 1);
    EXPECT_EQ(Queued(69), 0);
    EXPECT_EQ(s.m_abOnce[kSt1BossOnceSubtitle], 0) << "the flag stays clear";
    s.SoundAREA04ABExec(100.0f, 0, 0, 0);
    s.SoundAREA04ABExec(101.0f, 0, 0, 0);
    EXPECT_EQ(Queued(69), 1);
    EXPECT_EQ(s.m_abOnce[kSt1BossOnceSubtitle], 1);
}

// Without a player of its own the rattle never starts, while every other cue still sounds
// (this world's manager hands out none); with one it starts once until it stops.
TEST_F(St1BossSound, TheChainRattlesOnItsOwnPlayerOnlyWhenItHasOne) {
    STAGE_WORLD_OR_SKIP();
    {
        CST1BOSSSOUND s(nullptr);
        ASSERT_EQ(s.m_bNoHandle, 1);
        s.PlayChain();
        EXPECT_EQ(s.m_abOnce[kSt1BossOnceChainOn], 0);
        s.PlayHowl();
        EXPECT_EQ(Played(St1BossCue(kSt1BossCueHowl)), 1);
    }
    ClearCues();
    CST1BOSSSOUND s(nullptr);
    s.m_bNoHandle = 0;  // a player that has gone: the rattle's state still runs
    s.StopChain();
    EXPECT_EQ(s.m_abOnce[kSt1BossOnceChainOn], 0);
    s.PlayChain();
    s.PlayChain();
    EXPECT_EQ(s.m_abOnce[kSt1BossOnceChainOn], 1);
    EXPECT_EQ(sound_->m_pendingCount, 0) << "not through the shared players";
    s.StopChain();
    EXPECT_EQ(s.m_abOnce[kSt1BossOnceChainOn], 0);
}

}  // namespace
