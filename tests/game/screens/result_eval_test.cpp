// The stage evaluation over the players' records: the score graded against the stage's par
// (halved for two players), the accuracy and headshot index graded, the points and the result
// rank with its bonus lives, the stage-clear bonus paid once a stage, nothing paid or stored for
// a player not in play, and the featured player of the comment.
#include <gtest/gtest.h>

#include "tests/game/screens/player_records_fixture.h"

#include "framework/task/ml_task.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"

namespace {

// The record's counters of stage 0.
enum { kScore = kRecScore, kShots = kRecShots, kHits = kRecHits, kKills = kRecKills };

class ResultEval : public PlayerRecords {
protected:
    // Player p's counters of the stage, the lives and stock zeroed (no clear bonus to muddle the
    // score) unless asked.
    void Counters(int p, int score, int shots, int hits, const int (&kills)[6]) {
        P(p).stats[kScore][0] = score;
        P(p).stats[kShots][0] = shots;
        P(p).stats[kHits][0] = hits;
        for (int l = 0; l < 6; ++l) P(p).stats[kKills + l][0] = kills[l];
    }
    void NoBonus(int p) {
        P(p).life = 0;
        P(p).subWeapons = 0;
    }
    TRESULTPLAYERINFO Eval(int p) {
        TRESULTPLAYERINFO info = {};
        CalcPlayerInfo(&info, p);
        return info;
    }
};

TEST_F(ResultEval, TheStageScoreIsGradedAgainstThePar) {
    Play(0);
    struct Case {
        int score;
        bool both;
        int grade;
    };
    // Stage index 0, par 32,000: 193, 143, 100 and 75 percent of it; two players half of it.
    const Case cases[] = {{61760, false, 0}, {61759, false, 1}, {45760, false, 1}, {32000, false, 2},
                          {24000, false, 3}, {23999, false, 4}, {30880, true, 0},  {30879, true, 1},
                          {16000, true, 2},  {0, false, 4}};
    for (const Case& c : cases) {
        if (c.both && P(1).mode != kPlPlay) Play(1);
        if (!c.both && P(1).mode == kPlPlay) P(1).mode = kPlWait;
        NoBonus(0);
        Counters(0, c.score, 0, 0, {0, 0, 0, 0, 0, 0});
        P(0).stageValue[0] = 0;  // evaluated already: no bonus
        EXPECT_EQ(Eval(0).scoreRank, c.grade) << c.score << (c.both ? " two players" : "");
    }
}

TEST_F(ResultEval, PointsGiveTheRankAndItsBonusLives) {
    Play(0);
    NoBonus(0);
    // Perfect: every shot a hit, every kill a fourth headshot, the score at the top grade.
    Counters(0, 61760, 10, 10, {0, 0, 0, 0, 0, 10});
    TRESULTPLAYERINFO r = Eval(0);
    EXPECT_EQ(r.accuracy, 100.0f);
    EXPECT_EQ(r.headshotRate, 8.0f);
    EXPECT_EQ(r.rankPoints, 24);
    EXPECT_EQ(r.resultRank, 0);
    EXPECT_EQ(r.bonusLives, 2);
    // Nothing right: shots without a hit, kills on the body only, no score.
    Counters(0, 0, 10, 0, {0, 5, 0, 0, 0, 0});
    r = Eval(0);
    EXPECT_EQ(r.accuracyRank, 4);
    EXPECT_EQ(r.headshotRank, 4);
    EXPECT_EQ(r.rankPoints, 3);
    EXPECT_EQ(r.resultRank, 5);
    EXPECT_EQ(r.bonusLives, 0);
    EXPECT_EQ(P(0).stageValue[0], 5) << "the rank stored for the stage";
    // No shot at all: accuracy 0, not a division by nothing.
    Counters(0, 0, 0, 0, {0, 0, 0, 0, 0, 0});
    r = Eval(0);
    EXPECT_EQ(r.accuracy, 0.0f);
    EXPECT_EQ(r.headshotRate, 0.0f);
}

TEST_F(ResultEval, TheClearBonusIsPaidOnceAStage) {
    Play(0);
    P(0).life = 2;
    P(0).subWeapons = 3;
    Counters(0, 1000, 0, 0, {0, 0, 0, 0, 0, 0});
    ASSERT_EQ(P(0).stageValue[0], 6) << "not yet evaluated";
    EXPECT_EQ(Eval(0).stageScore, 1000 + 2 * 700 + 3 * 300);
    EXPECT_EQ(Eval(0).stageScore, 1000 + 2 * 700 + 3 * 300) << "the second evaluation pays nothing more";
    Result_SetPlayerRank();
    EXPECT_EQ(P(0).stats[kScore][0], 1000 + 2 * 700 + 3 * 300);
}

TEST_F(ResultEval, APlayerNotInPlayGetsNothingAndKeepsHisLives) {
    Play(0);
    P(1).stats[kScore][0] = 5000;
    TRESULTPLAYERINFO r = {};
    r.bonusLives = 7;
    CalcPlayerInfo(&r, 1);
    EXPECT_EQ(r.isPlaying, 0);
    EXPECT_EQ(r.bonusLives, 7) << "untouched";
    EXPECT_EQ(P(1).stageValue[0], 6) << "nothing stored";
}

TEST(ResultComment, TheFeaturedPlayerByWhoPlaysAndTheirRanks) {
    struct Case {
        int play0, rank0, play1, rank1, selector, featured;
    };
    const Case cases[] = {{1, 3, 0, 0, 1, 3}, {0, 0, 1, 2, 0, 2}, {1, 1, 1, 4, 1, 1}, {1, 4, 1, 1, 0, 1}};
    for (const Case& c : cases) {
        TRESULTPLAYERINFO info[2] = {};
        info[0].isPlaying = c.play0, info[0].resultRank = c.rank0;
        info[1].isPlaying = c.play1, info[1].resultRank = c.rank1;
        int selector = 9, rank = -1;
        ResultEvalPlayerComment(info, &selector, &rank);
        EXPECT_EQ(selector, c.selector) << c.rank0 << " " << c.rank1;
        EXPECT_EQ(rank, c.featured);
    }
    // Equal ranks go by the random generator: either player, his rank.
    TRESULTPLAYERINFO tie[2] = {};
    tie[0].isPlaying = tie[1].isPlaying = 1;
    tie[0].resultRank = tie[1].resultRank = 2;
    int selector = 9, rank = -1;
    ResultEvalPlayerComment(tie, &selector, &rank);
    EXPECT_TRUE(selector == 0 || selector == 1);
    EXPECT_EQ(rank, 2);
    // Neither: the selector stays, player 1's rank.
    TRESULTPLAYERINFO none[2] = {};
    none[1].resultRank = 4;
    selector = 0;
    ResultEvalPlayerComment(none, &selector, &rank);
    EXPECT_EQ(selector, 0);
    EXPECT_EQ(rank, 4);
}

}  // namespace
