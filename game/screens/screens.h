// The attract, result and ranking screens as the game frame reaches them: the mode factories
// (each screen a child task of the mode controller, attract_screens.h), the game manager's
// game-over, result and player-ranking screens (result_screens.h, ranking_screens.h) and the
// screens' flat functions.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"

// The mode factories of the mode table (each a child of the mode controller, stored as its
// current mode task).
MlTask* NewJVS_CON();
MlTask* NewADVER();
MlTask* NewTITLE();
MlTask* NewRATING_AD();
MlTask* NewRATING_GO();
MlTask* NewTUTORIAL();
MlTask* NewDEMO();
MlTask* NewRANKING();
MlTask* NewWARNING();
MlTask* NewLOGO();

// The game manager's screens: game over (message 7), the result screen (message 9, from its
// Pre) and the player ranking (message 11, from its Main).
MlTask* New_GameOver(MlTask* parent);
MlTask* New_ResultScreen(MlTask* parent);
MlTask* New_PlayerRanking(MlTask* parent);

// One player's evaluation of the whole game (ranking_screens.h: the ranking entry sets
// rankingPlace).
struct TPLRANKPLAYERINFO {
    int32_t isPlaying;
    int32_t rankingPlace;  // the row taken in the ranking record, -1 none
    int32_t shotCount;
    int32_t hitCount;
    float accuracy;
    int32_t accuracyRank;
    int32_t headshotKills[4];
    float headshotRate;
    int32_t headshotRank;
    int32_t totalScore;
    int32_t scoreRank;
    int32_t rankPoints;
    int32_t totalRank;  // 0..7
};
static_assert(sizeof(TPLRANKPLAYERINFO) == 64, "sixteen words");

// Both players' evaluation of the current stage for its side effects: the stage-clear bonus and
// the stored result rank (where no result screen runs: after the last stage).
void Result_SetPlayerRank();
// Player 0's or 1's evaluation of the whole game: every field but rankingPlace; no side effects.
void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int player);
// Shows the board serial ids on the advertising screen (nothing without one).
void Advertise_ShowSerialID();
