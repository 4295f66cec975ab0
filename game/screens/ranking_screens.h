// The end of a finished game: each player's whole-game evaluation and both players' entry into
// the ranking record, the name entry whose shots name the rows taken (bank 68), and the
// player-ranking screen that shows the evaluation and opens the name entry.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"

struct RankEntry;

// ---- the whole game and the ranking entry --------------------------------------------------

constexpr int kPlRankTotalRanks = 8;
extern const float playerranking_ranktable_accuracy[kResultGrades];
extern const float playerranking_ranktable_headshot[kResultGrades];
extern const float playerranking_ranktable_scorerate[kResultGrades];
extern const int playerranking_rankpoint[kResultRanks];
extern const int playerranking_ranktable_point[kPlRankTotalRanks];
// The par score of the whole game for one player.
constexpr float kPlRankPar = 164500.0f;

// Both players' final scores entered into the ranking record's ten rows (higher score first; on
// equal scores the worse total rank, or player 1, first and the other just above it), each row
// taken holding the default name; rankingPlace of both set (-1: not entered, and without rows).
void PlRankingRegister(TPLRANKPLAYERINFO (&info)[2], RankEntry* rows);
// The featured player (the selector is the player here; unchanged when neither plays) and his
// total rank; ties go by the game's random generator.
void PlRankingEvalPlayerComment(const TPLRANKPLAYERINFO (&info)[2], int* selector, int* featuredRank);

// ---- the name rules ------------------------------------------------------------------------

// Character codes: 0-25 the letters, 26 one more, then back, space and end; -1 an empty place.
constexpr int kNameCharBack = 27, kNameCharSpace = 28, kNameCharEnd = 29, kNameGridChars = 30;
constexpr int kNameEmpty = -1;
// The forbidden names (three codes a row, -1 an empty place, ended by a row of -999) and the
// default name that replaces them (K, D, W).
constexpr int kNameEntryNGWords = 55;
extern const int g_iNameEntry_NGWord[kNameEntryNGWords + 1][3];
extern const int g_iNameEntry_Default[3];
// A listed name (the empty one among them) becomes the default name; true when it did.
bool NameEntryCheckNGWord(int (&codes)[3]);
// Writes a name into row `row` of the ranking record (words 1 to 4: the codes and the end
// mark); a row outside the ten writes nothing.
void NameEntry_RegistName(int row, int code0, int code1, int code2);
void NameEntryWriteName(RankEntry* rows, int row, int code0, int code1, int code2);

// ---- bank 68 -------------------------------------------------------------------------------

// Bank 68: the name entry's name (0), marker (1), cursors of players 0 and 1 (2, 3), ranking
// place (4), score digits (5), countdown (6), background (7) and the grid characters' scenes
// (g_iNameEntry_SprData: 10-39); the player ranking's grade stamp (8), background (9), gauge
// (40), meter digits (41), stage stamps of stages 1-6 (42-47), overlay (48), chain counters
// (49), chain frame (50), total-rank sprites B, A, C (51-53), panels of players 0 and 1 (54,
// 55), the crops (56) and their texture (57).
constexpr int kPlRankBank = 68;
enum {
    kNeNameScene = 0, kNeMarkerScene = 1, kNeCursorScene = 2, kNeRankScene = 4, kNeDigitScene = 5, kNeTimerScene = 6,
    kNeBgScene = 7, kPrStampScene = 8, kPrBgScene = 9, kNeGridScene = 10, kPrGaugeScene = 40, kPrDigitScene = 41,
    kPrStageStampScene = 42, kPrOverlayScene = 48, kPrChainCounterScene = 49, kPrChainFrameScene = 50,
    kPrRankBScene = 51, kPrRankAScene = 52, kPrRankCScene = 53, kPrPanelScene = 54, kPrCrops = 56, kPrTexture = 57,
};
// The grid characters' scenes by code, and the name scene's bank of each character (wide, 4:3;
// rows 27 and 28, back and space, none).
extern const int g_iNameEntry_SprData[kNameGridChars];
extern const int g_iNameEntry_SprBank[29];
extern const int g_iNameEntry_SprBank_VGA[29];

// ---- the name entry ------------------------------------------------------------------------

class CPlRankingScreen;
class CNameEntryScreen;

// The sounds: a shot, a character taken, the time warnings (sheet 1's cues 10091 and 10092,
// played on sound-effect player 0), a name registered.
constexpr int kNeCueShot = 75537, kNeCueChar = 75612, kNeCueWarn10 = 75627, kNeCueWarn5 = 75628, kNeCueRegist = 75630;
constexpr float kNeTimeLimit = 30.0f;
constexpr int kNeAimSamples = 8;

struct NameEntryCharRect {
    float x0, y0, x1, y1;
    int32_t state;  // 0 idle, 1 aimed at, 2 hit
    float highlight;
};

// A grid key's hit rectangle: the first and fourth corners of its sprite's third cell, empty
// (never aimed at or hit) when its draw queue holds fewer cells.
NameEntryCharRect NameEntryKeyRect(const CCsPlayer& key);

class CNameEntryPlayer : public MlTask {
public:
    CNameEntryPlayer(CNameEntryScreen* screen, int player);
    ~CNameEntryPlayer() override;
    void Init();
    void Main() override;
    void Draw() override;
    void OnShotCharacter(int c);
    void OnTimeOut();
    void RegistName();
    void DataLoad();
    void Exit();

    CNameEntryScreen* screen;
    CPlRankingScreen* rankingScreen;
    CCsTextureCrops* csTextures;
    int32_t prevTrigger;
    int32_t playerNo;
    int32_t cursorPos;
    int32_t nameCodes[3];
    int32_t done;
    int32_t registered;
    int32_t cursorEnabled, cursorVisible;
    float cursorX, cursorY;
    float aimX, aimY;
    float aimSamplesX[kNeAimSamples], aimSamplesY[kNeAimSamples];
    int32_t sampleIndex, sampleCount;
    CCsPlayer cursorPlayer;
    CCsPlayer scoreDigits[7];
    CCsPlayer rankPlayer;
    CCsPlayer markerPlayer;
    CCsPlayer namePlayers[3];
    ZeroZedozo::CScene* scenes[5];  // cursor, digits, rank, marker, name

private:
    // The listed name replaced by the default one, shown at once.
    void CheckNGWord();
    // Every place holding a code shows `bank` (wide, 4:3) from frame 0.
    void ShowNamed(int wide, int narrow);
};

class CNameEntryScreen : public MlTask {
public:
    CNameEntryScreen(MlTask* parent, CCsTextureCrops* crops);
    ~CNameEntryScreen() override;
    void Init();
    bool IsEnd() const;
    void FadeOut();
    void SetCharacterHotTrack(int c);
    void SetCharacterHit(int c);
    void Exit();
    void Main() override;
    void MainOut() override;
    void Draw() override;

    CPlRankingScreen* rankingScreen;
    CNameEntryPlayer* players[2];
    CCsTextureCrops* csTextures;
    float timeLeft;
    int32_t warnState;  // 0, 1 after the first warning, 2 after the second, -1 cut short
    CCsPlayer bgPlayer;
    CCsPlayer timerPlayer;
    CCsPlayer charPlayers[kNameGridChars];
    NameEntryCharRect charRects[kNameGridChars];
    ZeroZedozo::CScene* scenes[2 + kNameGridChars];  // background, countdown, the grid
    int exited;

private:
    void Warn(int cue);
};

// ---- the player-ranking screen -------------------------------------------------------------

// The sounds: a panel's entry (and the name entry's), a meter's tick, the first stage stamp, the
// total rank's ticks (three of the first), stamp and end; the music (stream 21) and the name
// entry's (stream 8) on port 0.
constexpr int kPrCueEnter = 75626, kPrCueTick = 75623, kPrCueFirstStamp = 75630, kPrCueRankTick = 75633,
              kPrCueRankTick4 = 75634, kPrCueRankStamp = 75639, kPrCueRankEnd = 75640;
constexpr int kPrMusic = 21, kPrNameMusic = 8;
// The comment by selector × 8 + featured total rank: texts of the stage font and voice files of
// partition 1.
extern const int playerranking_subtitle_tbl[16];
extern const int playerranking_subtitle_voice[16];
extern const ResultMeterLayout kPlRankingMeterLayout;

class CPlRankingMeter : public CResultMeter {
public:
    CPlRankingMeter(CPlRankingScreen* screen, int player, int kind);
    void Main() override;
    // Its sprites leave (the grade stamp goes on as before).
    void Outro();

    int outro;
};

class CPlRankingTtlRank : public MlTask {
public:
    CPlRankingTtlRank(CPlRankingScreen* screen, int player);
    ~CPlRankingTtlRank() override;
    void Init();
    void Main() override;
    void Draw() override;
    void Outro();

    CPlRankingScreen* screen;
    float timer;
    int player;
    int stampCuePlayed, rankStampCuePlayed, endCuePlayed;
    int tickCount;
    int totalRank;
    CCsTextureCrops* crops;
    CCsPlayer stageStamps[kResultStages];
    CCsPlayer rankA, rankB, rankC;
    ZeroZedozo::CScene* scenes[kResultStages + 3];
};

class CPlRankingPlayer : public MlTask {
public:
    CPlRankingPlayer(CPlRankingScreen* screen, int player);
    ~CPlRankingPlayer() override;
    void Init();
    void Main() override;
    void Draw() override;
    void OnMessage(int message);
    bool IsEnd() const;
    bool IsRankIn() const;
    void FadeOut();

    CPlRankingScreen* screen;
    float timer;
    int player;
    int done;
    CCsTextureCrops* crops;
    CCsPlayer panel;
    ZeroZedozo::CScene* scene;
    CPlRankingMeter* meters[3];
    CPlRankingTtlRank* totalRank;
    int fading;
};

class CPlRankingScreen : public MlTask {
public:
    explicit CPlRankingScreen(MlTask* parent);
    ~CPlRankingScreen() override;
    void Init();
    void Pre() override;
    void Main() override;
    void MainOut() override;
    void Draw() override;
    void StateInit(int s);
    void StateExit(int s);
    bool IsEnd() const;
    bool IsRankIn() const;
    void EvalPlayerComment();

    int state;
    int nextState;
    float stateTimer;
    float totalTimer;
    TPLRANKPLAYERINFO info[2];
    int selector;
    int featuredRank;
    CCsTextureCrops* crops;
    int cropTextures;
    CCsPlayer background;
    ZeroZedozo::CScene* backgroundScene;
    CCsPlayer overlay;
    ZeroZedozo::CScene* overlayScene;
    CPlRankingPlayer* players[2];
    CNameEntryScreen* nameEntry;
    int pendingCue;
    int fadeStarted;
    int ended;

private:
    void Ready();
    void Message(int message);
    void End();
};
