// The attract, result and ranking screens as the game frame reaches them: the mode factories
// (each screen a child task of the mode controller, attract_screens.h), the game manager's
// game-over, result and player-ranking screens (result_screens.h) and the screens' flat
// functions. The player ranking is a minimal task until it is built: it shows its name and
// after a fixed time sends its game message.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"

// How long the game manager's minimal player ranking stays, in frames.
constexpr int kScreenPlRankingFrames = 60;

// A minimal screen: its name centred on the screen for `frames` frames (0: until killed),
// then Finish once.
class CMinimalScreen : public MlTask {
public:
    CMinimalScreen(MlTask* parent, const char* name, int frames);
    void Main() override;
    virtual void Finish() = 0;

    const char* m_name;
    int m_length;
    int m_frames;
    int m_finished;
};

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

// The game manager's screens (result_screens.h): game over (message 7), the result screen
// (message 9, from its Pre) and the player ranking (message 11, from its Main).
MlTask* New_GameOver(MlTask* parent);
MlTask* New_ResultScreen(MlTask* parent);
MlTask* New_PlayerRanking(MlTask* parent);

struct TPLRANKPLAYERINFO {
    int32_t valid;
    int32_t word[11];
    int32_t rankingValue;
    int32_t word13[2];
    int32_t rank;
};
static_assert(sizeof(TPLRANKPLAYERINFO) == 64, "64 bytes");

// Both players' evaluation of the current stage for its side effects: the stage-clear bonus and
// the stored result rank (where no result screen runs: after the last stage).
void Result_SetPlayerRank();
// The player's ranking record; not valid while no player record is kept.
void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int player);
// Shows the board serial ids on the advertising screen (nothing without one).
void Advertise_ShowSerialID();
