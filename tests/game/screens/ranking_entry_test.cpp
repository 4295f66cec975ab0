// The whole game's evaluation over the players' records (the final score graded against the
// game's par, halved for two players; the stored stage ranks' points giving the total rank), the
// ranking entry by its tie rules, the featured player, and the name rules (the forbidden names
// and the default name, the row's write kept within the ten rows).
#include <gtest/gtest.h>

#include "tests/game/screens/player_records_fixture.h"

#include "framework/task/ml_task.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/backup_records.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/ranking_screens.h"

namespace {

// The record's per-stage counters.
enum { kScore = kRecScore, kShots = kRecShots, kHits = kRecHits, kKills = kRecKills };

class PlRankingEval : public PlayerRecords {
protected:
    TPLRANKPLAYERINFO Eval(int p) {
        TPLRANKPLAYERINFO info = {};
        CalcPlayerRankingInfo(&info, p);
        return info;
    }
};

TEST_F(PlRankingEval, TheFinalScoreIsGradedAgainstTheGamesPar) {
    Play(0);
    struct Case {
        int score;
        bool both;
        int grade;
    };
    // 164,500 at 193, 143, 100 and 75 percent; half of it for two players.
    const Case cases[] = {{317485, false, 0}, {317484, false, 1}, {235235, false, 1}, {164500, false, 2},
                          {123375, false, 3}, {123374, false, 4}, {158743, true, 0},  {158742, true, 1}};
    for (const Case& c : cases) {
        if (c.both && P(1).mode != kPlPlay) Play(1);
        // Spread over the six stages: the sum is graded.
        for (int s = 0; s < 6; ++s) P(0).stats[kScore][s] = c.score / 6 + (s == 0 ? c.score % 6 : 0);
        EXPECT_EQ(Eval(0).scoreRank, c.grade) << c.score << (c.both ? " two players" : "");
    }
}

TEST_F(PlRankingEval, TheStoredStageRanksGiveTheTotalRank) {
    Play(0);
    struct Case {
        int stored[6];
        int points, total;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 60, 0}, {{0, 0, 0, 0, 1, 5}, 49, 1}, {{0, 0, 0, 0, 1, 6}, 48, 2},
        {{2, 2, 2, 2, 2, 2}, 36, 3}, {{2, 2, 2, 2, 3, 5}, 29, 4}, {{3, 3, 3, 3, 3, 3}, 24, 5},
        {{0, 4, 6, 6, 6, 6}, 12, 7}, {{0, 0, 6, 6, 6, 6}, 20, 6}, {{6, 6, 6, 6, 6, 6}, 0, 7},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < 6; ++s) P(0).stageValue[s] = c.stored[s];
        const TPLRANKPLAYERINFO r = Eval(0);
        EXPECT_EQ(r.rankPoints, c.points) << c.total;
        EXPECT_EQ(r.totalRank, c.total) << c.points;
    }
}

TEST_F(PlRankingEval, AccuracyAndHeadshotsAreSummedOverTheStages) {
    Play(0);
    for (int s = 0; s < 6; ++s) {
        P(0).stats[kShots][s] = 10;
        P(0).stats[kHits][s] = s < 3 ? 10 : 5;
        P(0).stats[kKills + 1][s] = 1;  // a body kill a stage
        P(0).stats[kKills + 5][s] = 1;  // and a fourth headshot
    }
    const TPLRANKPLAYERINFO r = Eval(0);
    EXPECT_EQ(r.shotCount, 60);
    EXPECT_EQ(r.hitCount, 45);
    EXPECT_FLOAT_EQ(r.accuracy, 75.0f);
    EXPECT_EQ(r.accuracyRank, 0);
    EXPECT_EQ(r.headshotKills[3], 6);
    EXPECT_FLOAT_EQ(r.headshotRate, 4.0f);
    EXPECT_EQ(r.headshotRank, 0);
    // No shot: no division by nothing.
    for (int s = 0; s < 6; ++s) P(0).stats[kShots][s] = P(0).stats[kHits][s] = 0;
    EXPECT_EQ(Eval(0).accuracy, 0.0f);
}

TEST_F(PlRankingEval, TheEndingPatternReadsTheScoresAndRanksOfThePlayersInPlay) {
    Play(0);
    CEvtMgr* evt = static_cast<CEvtMgr*>(new_EvtMgr(root_));
    EventScriptBuilder b;
    b.Op(EVENT_DECIDEENDINGPATTERN).Op(EVENT_STOP);
    struct Case {
        int score0, score1;
        int ranks0[6];
        int lowest, highest;
    };
    // The last digit of the scores in play (3 or 0: pattern 1), or a total rank of 0 or 1 (2 or 3).
    // Stage 0's rank is evaluated again on the way; it brings at most 10 points.
    const Case cases[] = {{1003, 1, {5, 6, 6, 6, 6, 6}, 1, 1},
                          {1001, 9, {5, 6, 6, 6, 6, 6}, 0, 0},
                          {1001, 9, {5, 0, 0, 0, 0, 0}, 2, 3}};
    for (const Case& c : cases) {
        P(0).life = P(0).subWeapons = 0;
        for (int s = 0; s < 6; ++s) P(0).stats[kScore][s] = P(1).stats[kScore][s] = 0;
        P(0).stats[kScore][2] = c.score0;
        P(1).stats[kScore][2] = c.score1;  // not in play: not counted
        for (int s = 0; s < 6; ++s) P(0).stageValue[s] = c.ranks0[s];
        g_iEndingPattern = -1;
        evt->mainContext.pc = b.words.data();
        evt->Main();
        EXPECT_GE(g_iEndingPattern, c.lowest) << c.score0;
        EXPECT_LE(g_iEndingPattern, c.highest) << c.score0;
    }
}

// Ten rows scoring 1000 down to 100, named A.. and ranked 1.
void Rows(RankEntry* rows) {
    for (int r = 0; r < kRankEntries; ++r) rows[r] = {1000 - 100 * r, {r, r, r}, kRankEndMark, 1};
}

TEST(PlRankingEntry, ScoresGoInByTheirTieRules) {
    struct Case {
        const char* what;
        int score0, rank0, score1, rank1;
        int place0, place1;
    };
    const Case cases[] = {
        {"an equal score goes above the row", 900, 2, 0, 7, 1, -1},
        {"the higher scorer first, the other below", 550, 3, 850, 1, 6, 2},
        {"equal score and rank: player 0 just above player 1", 700, 4, 700, 4, 3, 4},
        {"equal scores: the better rank above", 700, 5, 700, 2, 4, 3},
        {"a tie at the tenth row pushes the first inserted out", 100, 3, 100, 3, 9, -1},
        {"below every row", 50, 0, 20, 0, -1, -1},
    };
    for (const Case& c : cases) {
        RankEntry rows[kRankEntries];
        Rows(rows);
        TPLRANKPLAYERINFO info[2] = {};
        info[0].totalScore = c.score0, info[0].totalRank = c.rank0;
        info[1].totalScore = c.score1, info[1].totalRank = c.rank1;
        PlRankingRegister(info, rows);
        EXPECT_EQ(info[0].rankingPlace, c.place0) << c.what;
        EXPECT_EQ(info[1].rankingPlace, c.place1) << c.what;
        for (int p = 0; p < 2; ++p) {
            if (info[p].rankingPlace < 0) continue;
            const RankEntry& e = rows[info[p].rankingPlace];
            EXPECT_EQ(e.score, info[p].totalScore) << c.what;
            EXPECT_EQ(e.level, info[p].totalRank) << c.what;
            EXPECT_EQ(e.name[0], 10) << "K, D, W until a name is entered";
            EXPECT_EQ(e.name[1], 3);
            EXPECT_EQ(e.name[2], 22);
            EXPECT_EQ(e.marker, kRankEndMark);
        }
        for (int r = 1; r < kRankEntries; ++r) EXPECT_GE(rows[r - 1].score, rows[r].score) << c.what << " row " << r;
    }
}

TEST(PlRankingEntry, TheFeaturedPlayerByWhoPlaysAndTheirTotalRanks) {
    struct Case {
        int play0, rank0, play1, rank1, selector, featured;
    };
    const Case cases[] = {{1, 3, 0, 0, 0, 3}, {0, 0, 1, 2, 1, 2}, {1, 1, 1, 4, 0, 1}, {1, 6, 1, 2, 1, 2}};
    for (const Case& c : cases) {
        TPLRANKPLAYERINFO info[2] = {};
        info[0].isPlaying = c.play0, info[0].totalRank = c.rank0;
        info[1].isPlaying = c.play1, info[1].totalRank = c.rank1;
        int selector = 9, rank = -1;
        PlRankingEvalPlayerComment(info, &selector, &rank);
        EXPECT_EQ(selector, c.selector) << c.rank0 << " " << c.rank1;
        EXPECT_EQ(rank, c.featured);
    }
    // Neither: the selector stays.
    TPLRANKPLAYERINFO none[2] = {};
    none[0].totalRank = 5;
    int selector = 0, rank = -1;
    PlRankingEvalPlayerComment(none, &selector, &rank);
    EXPECT_EQ(selector, 0);
    EXPECT_EQ(rank, 5);
}

TEST(NameEntryRules, ListedWordsAndTheEmptyNameBecomeTheDefault) {
    struct Case {
        int codes[3];
        bool listed;
    };
    // ---, SEX, X-X, IRA (the last row), and two names that pass.
    const Case cases[] = {{{-1, -1, -1}, true}, {{18, 4, 23}, true}, {{23, -1, 23}, true},
                          {{8, 17, 0}, true},   {{10, 14, 21}, false}, {{18, 4, -1}, false}};
    for (const Case& c : cases) {
        int codes[3] = {c.codes[0], c.codes[1], c.codes[2]};
        EXPECT_EQ(NameEntryCheckNGWord(codes), c.listed) << c.codes[0] << " " << c.codes[1] << " " << c.codes[2];
        const int* want = c.listed ? g_iNameEntry_Default : c.codes;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(codes[i], want[i]);
    }
}

TEST(NameEntryRules, ANameChangesOnlyWordsOneToFourOfItsRow) {
    RankEntry rows[kRankEntries + 1];
    Rows(rows);
    rows[kRankEntries] = {77, {7, 7, 7}, 7, 7};  // what lies past the ten rows
    rows[4].marker = 0;
    NameEntryWriteName(rows, 4, 1, -1, 25);
    EXPECT_EQ(rows[4].score, 600);
    EXPECT_EQ(rows[4].name[0], 1);
    EXPECT_EQ(rows[4].name[1], -1);
    EXPECT_EQ(rows[4].name[2], 25);
    EXPECT_EQ(rows[4].marker, kRankEndMark);
    EXPECT_EQ(rows[4].level, 1);
    // Rows outside the ten (an unranked player's -1, or 10) write nothing.
    NameEntryWriteName(rows, kRankEntries, 0, 0, 0);
    NameEntryWriteName(rows, -1, 0, 0, 0);
    EXPECT_EQ(rows[kRankEntries].name[0], 7);
    EXPECT_EQ(rows[kRankEntries].marker, 7);
    EXPECT_EQ(rows[9].name[0], 9);
}

}  // namespace
