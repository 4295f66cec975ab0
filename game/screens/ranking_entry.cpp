// The end of a finished game: each player's whole-game evaluation (accuracy, headshot index and
// final score graded, the stored stage ranks giving the total rank 0 to 7), both players entered
// into the ranking record by its tie rules, the featured player, and the rules by which the name
// entry writes a name (the forbidden names, the default name, the row's write).
#include "framework/kf_vorn/kf_math.h"
#include "game/combat/player_mgr.h"
#include "game/core/backup_records.h"
#include "game/core/config_mgr.h"
#include "game/core/game_math.h"
#include "game/screens/ranking_screens.h"

const float playerranking_ranktable_accuracy[kResultGrades] = {70.0f, 62.0f, 54.0f, 46.0f, 0.0f};
const float playerranking_ranktable_headshot[kResultGrades] = {3.5f, 1.8f, 0.9f, 0.3f, -99.0f};
const float playerranking_ranktable_scorerate[kResultGrades] = {193.0f, 143.0f, 100.0f, 75.0f, 0.0f};
const int playerranking_rankpoint[kResultRanks] = {10, 8, 6, 4, 2, 1};
const int playerranking_ranktable_point[kPlRankTotalRanks] = {55, 49, 42, 35, 28, 21, 14, -99};

namespace {
// The letters' codes, and e for an empty place.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10, L = 11, M = 12, N = 13,
              O = 14, P = 15, R = 17, S = 18, T = 19, U = 20, V = 21, W = 22, X = 23, Z = 25, e = kNameEmpty;
}  // namespace

const int g_iNameEntry_NGWord[kNameEntryNGWords + 1][3] = {
    {e, e, e}, {S, E, X}, {X, X, X}, {X, X, e}, {X, e, X}, {e, X, X}, {F, U, C}, {F, U, K}, {A, S, S}, {D, I, C},
    {D, I, K}, {S, H, T}, {T, I, T}, {P, O, O}, {P, L, O}, {A, Z, Z}, {K, K, K}, {F, U, e}, {e, F, U}, {D, O, O},
    {N, I, P}, {F, C, K}, {P, K, K}, {R, A, F}, {A, R, S}, {N, I, G}, {J, A, P}, {H, U, R}, {P, S, S}, {W, N, K},
    {A, L, K}, {E, T, A}, {P, E, O}, {P, C, E}, {A, N, O}, {P, I, S}, {C, I, U}, {P, N, V}, {U, T, A}, {C, A, Z},
    {C, U, L}, {V, A, F}, {B, I, T}, {P, I, P}, {C, O, N}, {S, U, C}, {M, R, D}, {F, N, e}, {e, F, N}, {L, S, D},
    {G, I, A}, {B, U, M}, {C, U, M}, {N, O, B}, {I, R, A}, {kRankEndMark, kRankEndMark, kRankEndMark},
};
const int g_iNameEntry_Default[3] = {K, D, W};

namespace {

// The record's parameter kinds read over the whole game: a stage's score, shots, hits, kills of
// a level, and its stored result rank.
enum { kParamStageScore = 9, kParamStageShots = 10, kParamStageHits = 11, kParamStageKills = 15, kParamStageRank = 16 };
constexpr int kKillBody = 1, kKillHeadFirst = 2;

int Param(int player, int kind, int a, int b = 0) {
    return pPlayerMgr ? pPlayerMgr->GetPlayerParam(player, kind, a, b) : 0;
}

template <class T, size_t Count>
int Grade(T value, const T (&table)[Count]) {
    for (size_t g = 0; g < Count; ++g)
        if (value >= table[g]) return int(g);
    return int(Count) - 1;
}

void Insert(TPLRANKPLAYERINFO* x, RankEntry* rows) {
    int j = -1;
    for (int r = 0; r < kRankEntries && j < 0; ++r)
        if (rows[r].score <= x->totalScore) j = r;
    x->rankingPlace = j;
    if (j < 0) return;
    for (int r = kRankEntries - 1; r > j; --r) rows[r] = rows[r - 1];
    const int* name = g_iNameEntry_Default;
    rows[j] = {x->totalScore, {name[0], name[1], name[2]}, kRankEndMark, x->totalRank};
}

}  // namespace

void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int p) {
    TPLRANKPLAYERINFO& r = *info;
    const int rankingPlace = r.rankingPlace;
    r = {};
    r.rankingPlace = rankingPlace;
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    r.isPlaying = now == 2 || now == p ? 1 : 0;
    int body = 0;
    int64_t score = 0;
    for (int s = 0; s < kResultStages; ++s) {
        r.shotCount += Param(p, kParamStageShots, s);
        r.hitCount += Param(p, kParamStageHits, s);
        for (int k = 0; k < 4; ++k) r.headshotKills[k] += Param(p, kParamStageKills, s, kKillHeadFirst + k);
        body += Param(p, kParamStageKills, s, kKillBody);
        score += Param(p, kParamStageScore, s);
        const int stored = Param(p, kParamStageRank, s);
        if (stored >= 0 && stored < kResultRanks) r.rankPoints += playerranking_rankpoint[stored];
    }
    r.accuracy = r.shotCount >= 1 ? float(r.hitCount) / float(r.shotCount) * 100.0f : 0.0f;
    if (r.accuracy > 100.0f) r.accuracy = 100.0f;
    const int* k = r.headshotKills;
    const int total = body + k[0] + k[1] + k[2] + k[3];
    r.headshotRate = total >= 1 ? float(k[0] + 2 * k[1] + 4 * k[2] + 8 * k[3]) / float(total) : 0.0f;
    r.totalScore = score > kResultScoreMax ? kResultScoreMax : score < 0 ? 0 : int32_t(score);
    r.accuracyRank = Grade(r.accuracy, playerranking_ranktable_accuracy);
    r.headshotRank = Grade(r.headshotRate, playerranking_ranktable_headshot);
    const float par = kPlRankPar * (now == 2 ? 0.5f : 1.0f);
    r.scoreRank = kResultGrades - 1;
    for (int g = 0; g < kResultGrades; ++g)
        if (float(r.totalScore) >= playerranking_ranktable_scorerate[g] * par / 100.0f) {
            r.scoreRank = g;
            break;
        }
    r.totalRank = Grade(r.rankPoints, playerranking_ranktable_point);
}

void PlRankingRegister(TPLRANKPLAYERINFO (&info)[2], RankEntry* rows) {
    if (!rows) {
        info[0].rankingPlace = info[1].rankingPlace = -1;
        return;
    }
    if (info[0].totalScore != info[1].totalScore) {
        const int first = info[0].totalScore > info[1].totalScore ? 0 : 1;
        Insert(&info[first], rows);
        Insert(&info[1 - first], rows);
        return;
    }
    // Equal scores: the worse total rank goes in first (player 1 on equal ranks too) and the
    // other takes its place, pushing it down a row, or out from the tenth.
    const int first = info[0].totalRank > info[1].totalRank ? 0 : 1;
    Insert(&info[first], rows);
    Insert(&info[1 - first], rows);
    int& place = info[first].rankingPlace;
    if (info[1 - first].rankingPlace >= 0 && place >= 0) place = place < kRankEntries - 1 ? place + 1 : -1;
}

void PlRankingEvalPlayerComment(const TPLRANKPLAYERINFO (&info)[2], int* selector, int* featuredRank) {
    const bool a = info[0].isPlaying != 0, b = info[1].isPlaying != 0;
    if (a && !b)
        *selector = 0;
    else if (b && !a)
        *selector = 1;
    else if (a && b)
        *selector = info[0].totalRank < info[1].totalRank   ? 0
                    : info[0].totalRank > info[1].totalRank ? 1
                                                            : int(Kov4RandomI() & 1);
    *featuredRank = info[*selector == 1 ? 1 : 0].totalRank;
}

bool NameEntryCheckNGWord(int (&codes)[3]) {
    for (const int(&row)[3] : g_iNameEntry_NGWord) {
        if (row[0] == kRankEndMark) break;
        if (row[0] == codes[0] && row[1] == codes[1] && row[2] == codes[2]) {
            for (int i = 0; i < 3; ++i) codes[i] = g_iNameEntry_Default[i];
            return true;
        }
    }
    return false;
}

void NameEntry_RegistName(int row, int code0, int code1, int code2) {
    NameEntryWriteName(ConfigMgr_GetRankDataPtr(), row, code0, code1, code2);
}

void NameEntryWriteName(RankEntry* rows, int row, int code0, int code1, int code2) {
    // A place outside the ten rows (an unranked player's -1) writes nothing, not next to them.
    if (!rows || row < 0 || row >= kRankEntries) return;
    rows[row].name[0] = code0;
    rows[row].name[1] = code1;
    rows[row].name[2] = code2;
    rows[row].marker = kRankEndMark;
}
