// The attract, result and ranking screens as the game frame reaches them: the mode screens
// (each a child task of the mode controller made by its mode factory), the game manager's
// game-over, result and player-ranking screens and their flat functions. Until the screens
// are built each is a minimal task that shows its name, does what the mode table needs of it
// (the power-on screen runs the power-on steps, the warning and logo screens leave their
// marker files) and after a fixed time asks for its successor or sends its game message.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"

// How long the minimal screens stay, in frames.
constexpr int kScreenWarningFrames = 240;
constexpr int kScreenLogoFrames = 180;
constexpr int kScreenAdvertiseFrames = 600;
constexpr int kScreenTitleFrames = 600;
constexpr int kScreenRatingFrames = 180;
constexpr int kScreenTutorialFrames = 300;
constexpr int kScreenRankingFrames = 300;
constexpr int kScreenGameOverFrames = 120;
constexpr int kScreenResultFrames = 60;
constexpr int kScreenPlRankingFrames = 60;

// A minimal screen: its name centred on the screen for `frames` frames (0: until killed),
// then Finish once.
class CMinimalScreen : public MlTask {
public:
    CMinimalScreen(MlTask* parent, const char* name, int frames);
    void Main() override;
    virtual void Finish();

    const char* m_name;
    int m_length;
    int m_frames;
    int m_finished;
};

// Power-on: each frame the next power-on step, then the successor of mode 0.
class CJvsCon : public MlTask {
public:
    explicit CJvsCon(MlTask* parent) : MlTask(parent) {}
    void Main() override;
    int m_step = 0;
};

class CWarnDisp : public CMinimalScreen {
public:
    explicit CWarnDisp(MlTask* parent) : CMinimalScreen(parent, "WARNING", kScreenWarningFrames) {}
    void Finish() override;
};
class CLogoScreen : public CMinimalScreen {
public:
    explicit CLogoScreen(MlTask* parent) : CMinimalScreen(parent, "LOGO", kScreenLogoFrames) {}
    void Finish() override;
};
class CRatingScreen : public CMinimalScreen {
public:
    CRatingScreen(MlTask* parent, int variant)
        : CMinimalScreen(parent, "RATING", kScreenRatingFrames), m_variant(variant) {}
    int m_variant;  // 0 in the attract loop, 1 after a game
};
class CAdvertise : public CMinimalScreen {
public:
    explicit CAdvertise(MlTask* parent) : CMinimalScreen(parent, "ADVERTISE", kScreenAdvertiseFrames) {}
    void Main() override;
};
// A minimal screen over an effect set of `bank` (data entry 0, resources entry 1) played in the
// game scene in front of the game camera: its own fog, effect-play, light and camera control
// managers as children; the set starts in the first Pre after the bank is loaded, and the
// plays end and the bank is freed with the screen.
class CEffectScreen : public CMinimalScreen {
public:
    CEffectScreen(MlTask* parent, const char* name, int frames, int bank);
    ~CEffectScreen() override;
    void Pre() override;
    virtual bool Loaded() const = 0;

    int m_bank;
    int m_ready;
};

constexpr int kScreenTitleBank = 180, kScreenRankingBank = 70;

// The title's set: the bank's load is followed by a job that raises job flag 0.
class CTitle : public CEffectScreen {
public:
    explicit CTitle(MlTask* parent);
    bool Loaded() const override;
};
class CTutorial : public CMinimalScreen {
public:
    explicit CTutorial(MlTask* parent) : CMinimalScreen(parent, "TUTORIAL", kScreenTutorialFrames) {}
};
// The demo ends by the mode table's auto-advance.
class CDemo : public CMinimalScreen {
public:
    explicit CDemo(MlTask* parent) : CMinimalScreen(parent, "DEMO PLAY", 0) {}
};
class CRanking : public CEffectScreen {
public:
    explicit CRanking(MlTask* parent);
    bool Loaded() const override;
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

// The game manager's screens: game over (message 7), the result screen (message 9, from its
// Pre) and the player ranking (message 11, from its Main).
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

void Result_SetPlayerRank();
// The player's ranking record; not valid while no player record is kept.
void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int player);
// Shows the cabinet serial id on the advertising screen.
void Advertise_ShowSerialID();
