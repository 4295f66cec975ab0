// The difficulty tables and functions.
#include "game/core/difficulty.h"

#include "game/core/config_mgr.h"
#include "game/core/game_math.h"
#include "game/core/upper_links.h"

namespace {

// Looks up tuning values in fixed tables by a rank of 0 to 15 from the game, a level of 0 to 4
// from the configuration and whether two players are in. Nothing is stored: the getters read these
// sources afresh on each call, so results can change between calls. Rank and Operator clamp the
// indices, which keeps the lookups inside the tables, and in the tutorial mode they give fixed
// middle values instead.
constexpr int kRanks = 16;
constexpr int kGaugeSteps = 24;
constexpr int kOperatorLevels = 5;
constexpr int kTutorialRank = 8, kTutorialOperator = 2;

// The comp tables are in hundredths and their getters divide by 100, so -25 comes out as -0.25. A
// row written with fewer than 16 values would still compile and end in zeros.
const float difficulty_dash_comp_1p[kRanks] = {-25, -20, -15, -15, -10, -10, -5, -5, 0, 5, 5, 10, 10, 15, 20, 25};
const float difficulty_dash_comp_2p[kRanks] = {-20, -15, -10, -10, -5, -5, 0, 5, 5, 10, 10, 15, 20, 25, 30, 35};
const float difficulty_pushdown_comp_1p[kRanks] = {-10, -10, -5, -5, -5, 0, 0, 0, 0, 0, 0, 5, 5, 5, 10, 10};
const float difficulty_pushdown_comp_2p[kRanks] = {-10, -10, -5, -5, -5, 0, 0, 0, 0, 5, 5, 10, 10, 15, 15, 20};
const float difficulty_catch_comp_1p[kRanks] = {10, 10, 5, 5, 5, 0, 0, 0, 0, 0, 0, -5, -5, -5, -10, -10};
const float difficulty_catch_comp_2p[kRanks] = {10, 10, 5, 5, 5, 0, 0, 0, 0, -5, -5, -10, -10, -15, -15, -20};
const float difficulty_smallanimal_speed_1p[kRanks] = {0.8f, 0.85f, 0.85f, 0.9f, 0.9f, 0.95f, 0.95f, 1.0f,
                                                       1.0f, 1.0f,  1.05f, 1.05f, 1.1f, 1.1f,  1.15f, 1.2f};
const float difficulty_smallanimal_speed_2p[kRanks] = {0.9f, 0.95f, 0.95f, 1.0f, 1.0f, 1.05f, 1.05f, 1.1f,
                                                       1.1f, 1.1f,  1.15f, 1.15f, 1.2f, 1.2f,  1.25f, 1.3f};
const float difficulty_enemyhp_plus_1p[kRanks] = {-100, -80, -60, -40, -30, -20, -10, 0, 10, 20, 40, 60, 80, 100, 120, 140};
const float difficulty_enemyhp_plus_2p[kRanks] = {-60, -40, -20, 0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 250};
const float difficulty_gacha_inputrate_1p[kRanks] = {1.3f, 1.3f, 1.3f,  1.25f, 1.25f, 1.25f, 1.2f, 1.2f,
                                                     1.2f, 1.2f, 1.15f, 1.15f, 1.15f, 1.1f,  1.1f, 1.1f};
const float difficulty_gacha_inputrate_2p[kRanks] = {0.9f, 0.9f, 0.9f,  0.85f, 0.85f, 0.85f, 0.8f, 0.8f,
                                                     0.8f, 0.8f, 0.75f, 0.75f, 0.75f, 0.7f,  0.7f, 0.7f};
const float difficulty_pushdown_gacha_event_rate[kRanks] = {4.4f, 4.6f, 4.8f, 5.0f, 5.4f, 5.6f, 5.8f, 5.9f,
                                                            6.0f, 6.1f, 6.2f, 6.4f, 6.6f, 6.8f, 7.0f, 7.2f};
const int difficulty_gacha_rankcomp_game[kRanks] = {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};
const float difficulty_gacha_rate_1p[kGaugeSteps] = {0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f,
                                                     0.85f, 0.9f, 0.95f, 1.0f, 1.0f,  1.1f, 1.2f,  1.3f,
                                                     1.4f,  1.5f, 1.6f,  1.7f, 1.8f,  1.9f, 2.0f,  2.1f};
const float difficulty_gacha_rate_2p[kGaugeSteps] = {0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f,
                                                     1.7f, 1.8f, 1.9f, 2.0f, 2.0f, 2.2f, 2.4f, 2.6f,
                                                     2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f};
// These are shifts along the gauge table, not factors, so level 2 with its 0 is the neutral one.
const int difficulty_gacha_rankcomp_system[kOperatorLevels] = {-4, -2, 0, 2, 4};
const float difficulty_general_bosshp_rate[kOperatorLevels] = {0.8f, 0.9f, 1.0f, 1.1f, 1.2f};
const float difficulty_general_enemyhp_rate[kOperatorLevels] = {0.7f, 0.85f, 1.0f, 1.2f, 1.4f};
const float difficulty_general_gacha_rate[kOperatorLevels] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

bool Tutorial() { return GetMainMode() == kModeTutorial; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The rank and operator indices, clamped into their tables.
int Rank() { return Tutorial() ? kTutorialRank : Clamp(GmMgr_GetGameDifficulty(), 0, kRanks - 1); }
int Operator() { return Tutorial() ? kTutorialOperator : Clamp(ConfigMgr_GetDifficulty(), 0, kOperatorLevels - 1); }
bool TwoPlayers() { return PlayerMgr_GetNowPlayer(0) == 2; }

// Taking references to arrays of exactly 16 keeps a table of another length from being passed, so
// the clamped rank fits.
float ByRank(const float (&one)[kRanks], const float (&two)[kRanks]) { return (TwoPlayers() ? two : one)[Rank()]; }

}  // namespace

float Difficulty_GetEnemyDashComp() { return ByRank(difficulty_dash_comp_1p, difficulty_dash_comp_2p) / 100.0f; }
float Difficulty_GetEnemyPushDownComp() {
    return ByRank(difficulty_pushdown_comp_1p, difficulty_pushdown_comp_2p) / 100.0f;
}
float Difficulty_GetEnemyCatchComp() { return ByRank(difficulty_catch_comp_1p, difficulty_catch_comp_2p) / 100.0f; }
// Returned undivided, unlike the comp values: rank 15 with two players gives 250.
float Difficulty_GetEnemyHPPlus() { return ByRank(difficulty_enemyhp_plus_1p, difficulty_enemyhp_plus_2p); }
float Difficulty_GetEnemyHPRate() { return difficulty_general_enemyhp_rate[Operator()]; }
float Difficulty_GetBossHPRate() { return difficulty_general_bosshp_rate[Operator()]; }
float Difficulty_GetGachaPushDownEventRate() { return difficulty_pushdown_gacha_event_rate[Rank()]; }

float Difficulty_GetGachaInputRate() {
    // The fixed rank 8 would still give 1.2 or 0.8 here, so the tutorial returns early to get a
    // plain 1.0.
    if (Tutorial()) return 1.0f;
    return ByRank(difficulty_gacha_inputrate_1p, difficulty_gacha_inputrate_2p) *
           difficulty_general_gacha_rate[Operator()];
}

float Difficulty_GetGachaGaugeRate(int step) {
    if (Tutorial()) return 1.0f;
    // Rank and level move the step along the table: step 10 at rank 12 (4) and level 4 (4) reads
    // index 18, which is 1.6 for one player or 3.2 for two. Step 0 at rank 0 and level 0 gives
    // -12, which the clamp raises to 0.
    const int i = Clamp(step + difficulty_gacha_rankcomp_game[Rank()] + difficulty_gacha_rankcomp_system[Operator()], 0,
                        kGaugeSteps - 1);
    return (TwoPlayers() ? difficulty_gacha_rate_2p : difficulty_gacha_rate_1p)[i];
}

float Difficulty_GetSmallAnimalSpeed() {
    const bool two = TwoPlayers();
    const float s = two ? 0.2f : 0.1f;
    const float r = Kov4RandomF();
    // Squaring s makes the spread 0.01 for one player and 0.04 for two. At rank 8 with r = 0.25
    // that is 1.0 + 0.5 * 0.01 = 1.005, or 1.1 + 0.5 * 0.04 = 1.12. The random value is drawn per
    // call, so a caller wanting a steady speed must keep the result.
    return ByRank(difficulty_smallanimal_speed_1p, difficulty_smallanimal_speed_2p) + (1.0f - 2.0f * r) * s * s;
}
