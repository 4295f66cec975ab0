// Each player's evaluation of the stage just played: accuracy, headshot index and stage score
// graded 0 to 4, the grades' points giving the stage's result rank 0 to 5, the bonus lives it
// earns, the stage-clear bonus paid once and the rank stored in the player's record.
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/core/upper_links.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"

// CalcPlayerInfo reads a player's counters through Param, turns them into three grades and adds up
// their points for the rank. It also writes back through Message, and the stage rank it stores is
// what stops a later call from paying the clear bonus again. Result_SetPlayerRank runs it for both
// players just for those effects, while ResultEvalPlayerComment works on results already filled
// in. Tables are searched from the best entry down, so their order matters.
const float result_ranktable_accuracy[kResultGrades] = {70.0f, 62.0f, 54.0f, 46.0f, 0.0f};
const float result_ranktable_headshot[kResultGrades] = {3.5f, 1.8f, 0.9f, 0.3f, -99.0f};
const float result_ranktable_scorerate[kResultGrades] = {193.0f, 143.0f, 100.0f, 75.0f, 0.0f};
const int result_rankpoint[kResultGrades] = {8, 6, 4, 2, 1};
const int result_ranktable_score[kResultStages] = {32000, 38000, 32000, 26000, 20500, 16000};
// Three grades give 3 to 24 points, so rank 0 needs the top grade in all three; 8 + 8 + 6 = 22 is
// already rank 1. The -99 catches whatever is left.
const int result_ranktable_point[kResultRanks] = {24, 18, 14, 10, 6, -99};
const int result_bonuslife[kResultRanks] = {2, 1, 1, 0, 0, 0};

namespace {

// The player record's parameter kinds and messages the evaluation uses.
enum { kParamScore = 0, kParamLives = 1, kParamStock = 2, kParamShots = 3, kParamHits = 4, kParamKills = 8,
       kParamStageScore = 9, kParamStageRank = 16 };
enum { kMsgScore = 0, kMsgStoreRank = 15 };
// Kill levels: a body kill ends the chain; 2 to 5 are the chain's 1st to 4th-or-later headshots.
constexpr int kKillBody = 1, kKillHeadFirst = 2;
constexpr int kLifeBonus = 700, kStockBonus = 300;

int Param(int player, int kind, int a = 0) { return pPlayerMgr ? pPlayerMgr->GetPlayerParam(player, kind, a, 0) : 0; }
void Message(int player, int message, int value, int extra = 0) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, value, extra);
}

// Takes 64 bits so that a sum too large for an int is cut to the maximum and does not wrap.
int Clamp(int64_t v) { return v > kResultScoreMax ? kResultScoreMax : v < 0 ? 0 : int(v); }

// The first bound reached wins and bounds are inclusive: an accuracy of 62 fails 70 and gets grade
// 1.
template <class T>
int Grade(T value, const T (&table)[kResultGrades]) {
    for (int g = 0; g < kResultGrades; ++g)
        if (value >= table[g]) return g;
    return kResultGrades - 1;
}

}  // namespace

void CalcPlayerInfo(TRESULTPLAYERINFO* info, int p) {
    const int stage = GmMgr_GetStageNo() < 0 ? 0 : GmMgr_GetStageNo() >= kResultStages ? kResultStages - 1 : GmMgr_GetStageNo();
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    TRESULTPLAYERINFO& r = *info;
    // The reset below clears the whole struct; bonusLives is carried over so that a player who is
    // not playing keeps the former value.
    const int32_t bonusLives = r.bonusLives;
    r = {};
    r.bonusLives = bonusLives;
    r.isPlaying = now == 2 || now == p ? 1 : 0;
    // An unset stage rank means the bonus is still due. With 3 lives and 2 in stock the messages
    // carry 2100 and 600, and they go out before the scores are read below.
    if (r.isPlaying && Param(p, kParamStageRank, stage) == kResultRankUnset) {
        Message(p, kMsgScore, Param(p, kParamLives) * kLifeBonus);
        Message(p, kMsgScore, Param(p, kParamStock) * kStockBonus);
    }
    r.shotCount = Param(p, kParamShots);
    r.hitCount = Param(p, kParamHits);
    r.accuracy = r.shotCount >= 1 ? float(r.hitCount) / float(r.shotCount) * 100.0f : 0.0f;
    // Hits can outnumber shots: 50 hits from 40 shots would give 125.
    if (r.accuracy > 100.0f) r.accuracy = 100.0f;
    for (int k = 0; k < 4; ++k) r.headshotKills[k] = Param(p, kParamKills, kKillHeadFirst + k);
    const int body = Param(p, kParamKills, kKillBody);
    const int total = body + r.headshotKills[0] + r.headshotKills[1] + r.headshotKills[2] + r.headshotKills[3];
    // Later headshots of a chain weigh double each time. With 5 body kills and 2, 1, 1, 1
    // headshots, 2 + 2 + 4 + 8 = 16 over 10 kills gives 1.6, grade 2.
    const int weighted = r.headshotKills[0] + 2 * r.headshotKills[1] + 4 * r.headshotKills[2] + 8 * r.headshotKills[3];
    r.headshotRate = total >= 1 ? float(weighted) / float(total) : 0.0f;
    r.stageScore = Clamp(Param(p, kParamScore));
    int64_t sum = 0;
    for (int s = 0; s <= stage; ++s) sum += Param(p, kParamStageScore, s);
    r.totalScore = Clamp(sum);
    r.accuracyRank = Grade(r.accuracy, result_ranktable_accuracy);
    r.headshotRank = Grade(r.headshotRate, result_ranktable_headshot);
    // Two players each face half the par: on stage 0 it is 16000, so a score of 16000 is 100
    // percent and grade 2.
    const float weight = now == 2 ? 0.5f : 1.0f;
    const float par = float(result_ranktable_score[stage]) * weight;
    r.scoreRank = kResultGrades - 1;
    for (int g = 0; g < kResultGrades; ++g)
        if (float(r.stageScore) >= par * result_ranktable_scorerate[g] / 100.0f) {
            r.scoreRank = g;
            break;
        }
    // Grades 1, 2 and 2 give 6 + 4 + 4 = 14 points, which is rank 2 and one bonus life.
    r.rankPoints = result_rankpoint[r.accuracyRank] + result_rankpoint[r.headshotRank] + result_rankpoint[r.scoreRank];
    r.resultRank = kResultRanks - 1;
    for (int k = 0; k < kResultRanks; ++k)
        if (r.rankPoints >= result_ranktable_point[k]) {
            r.resultRank = k;
            break;
        }
    if (r.isPlaying) {
        r.bonusLives = result_bonuslife[r.resultRank];
        Message(p, kMsgStoreRank, stage, r.resultRank);
    }
}

void Result_SetPlayerRank() {
    // The results are thrown away; the call matters for the bonus and the stored rank.
    TRESULTPLAYERINFO scratch[2] = {};
    for (int p = 0; p < 2; ++p) CalcPlayerInfo(&scratch[p], p);
}

// The selector is the reverse of the player index: 1 features player 0, and 0 features player 1.
// The lower rank number wins and a tie is drawn at random. When neither plays, the selector stays
// as the caller set it and still decides whose rank is returned, so it must be initialised.
void ResultEvalPlayerComment(const TRESULTPLAYERINFO (&info)[2], int* selector, int* featuredRank) {
    const bool a = info[0].isPlaying != 0, b = info[1].isPlaying != 0;
    if (a && !b)
        *selector = 1;
    else if (b && !a)
        *selector = 0;
    else if (a && b)
        *selector = info[0].resultRank < info[1].resultRank   ? 1
                    : info[0].resultRank > info[1].resultRank ? 0
                                                              : int(Kov4RandomI() & 1);
    *featuredRank = info[*selector == 1 ? 0 : 1].resultRank;
}
