// The end of a stage and of a credit: each player's stage evaluation, the stage result screen
// with its panels and meters (bank 71), and the two game-over screens, the short one after a
// finished game and the full one whose characters walk the route through the passed
// checkpoints on the stage map (bank 65) before they fall.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"

class QbObject3D;
class QbMotion;
class QbCameraMotion;

// ---- the stage evaluation ------------------------------------------------------------------

struct TRESULTPLAYERINFO {
    int32_t isPlaying;
    int32_t shotCount;
    int32_t hitCount;
    float accuracy;
    int32_t accuracyRank;
    int32_t headshotKills[4];
    float headshotRate;
    int32_t headshotRank;
    int32_t stageScore;
    int32_t totalScore;
    int32_t scoreRank;
    int32_t rankPoints;
    int32_t resultRank;
    int32_t bonusLives;
};
static_assert(sizeof(TRESULTPLAYERINFO) == 17 * 4, "seventeen words");

constexpr int kResultGrades = 5, kResultRanks = 6, kResultStages = 6;
constexpr int32_t kResultScoreMax = 9999999;
// The stored result rank of a stage not yet evaluated.
constexpr int kResultRankUnset = 6;
extern const float result_ranktable_accuracy[kResultGrades];
extern const float result_ranktable_headshot[kResultGrades];
extern const float result_ranktable_scorerate[kResultGrades];
extern const int result_rankpoint[kResultGrades];
extern const int result_ranktable_score[kResultStages];
extern const int result_ranktable_point[kResultRanks];
extern const int result_bonuslife[kResultRanks];

// Evaluates player 0 or 1 for the current stage into info; for a player in play the first
// evaluation of a stage pays the stage-clear bonus, and every one stores the result rank.
void CalcPlayerInfo(TRESULTPLAYERINFO* info, int player);
// The featured player's selector (1 player 0, 0 player 1; `selector` unchanged when neither
// plays) and his rank; ties go by the game's random generator.
void ResultEvalPlayerComment(const TRESULTPLAYERINFO (&info)[2], int* selector, int* featuredRank);

// ---- the stage result screen ---------------------------------------------------------------

// Bank 71: the sprites' scenes (bonus 0, chain counters 1, chain frame 2, grade stamp 3,
// background 4, gauge 5, rank stamp 6, rank count 7, comment 8, digits 9, panels 10 and 11),
// the crops (12) and their texture (13).
constexpr int kResultBank = 71;
enum {
    kResultBonusScene = 0, kResultChainCounterScene = 1, kResultChainFrameScene = 2, kResultStampScene = 3,
    kResultBgScene = 4, kResultGaugeScene = 5, kResultRankStampScene = 6, kResultRankCountScene = 7,
    kResultCommentScene = 8, kResultDigitScene = 9, kResultPanelScene = 10, kResultCrops = 12, kResultTexture = 13,
};
constexpr float kResultFrames = 900.0f, kResultSwapFrames = 440.0f;
// The sounds: a meter's tick and stamp, a panel's entry, the rank's ticks (from the first), the
// rank's stamp and the bonus; the music (stream 21) on port 0.
constexpr int kResultCueTick = 75623, kResultCueEnter = 75626, kResultCueRank = 75633, kResultCueRankStamp = 75639,
              kResultCueBonus = 75640;
constexpr int kResultMusic = 21;
// Player 1's panel stands this far right: wide, 4:3.
constexpr float kResultPlayerShift[2] = {280.0f, 470.0f};
// The comment dialogue by selector × 6 + featured rank: texts of the stage font and voice files of
// partition 1, the line and its reply.
extern const int result_subtitle_tbl[12];
extern const int result_subtitle_voice[12];
extern const int result_subtitle_henji_tbl[12];
extern const int result_subtitle_henji_voice[12];

class CResultScreen;

// A meter's data: its bank and scenes (gauge, digits, grade stamp, chain frame, chain
// counters), its timing (its start delay, its count from `lead`, its grade stamp from kind ×
// 29 + `stampFrom`) and its banks, wide then 4:3: the gauge's, the digits' first, a digit's and
// a blank's, grade g's stamp (stamp + 2g, then the bank after), the chain frame's (then the bank
// after) and the counters'.
struct ResultMeterLayout {
    int bank;
    int scenes[5];
    float delay, lead, stampFrom;
    int gauge[2], digitFirst[2], digit[2], blank[2], stamp[2], chainFrame[2], counter[2];
};
extern const ResultMeterLayout kResultMeterLayout;
// What a meter counts to: the value (kind 0, 2) or the four chain counts (kind 1), and its grade.
struct ResultMeterValues {
    float value;
    float counts[4];
    int grade;
};
// Those of meter `kind` from an evaluation, the stage's or the whole game's.
template <class Info>
ResultMeterValues ResultMeterValuesOf(const Info& i, int kind) {
    ResultMeterValues v = {};
    switch (kind) {
    case 0:
        v.value = i.accuracy;
        v.grade = i.accuracyRank;
        break;
    case 1:
        for (int c = 0; c < 4; ++c) v.counts[c] = float(i.headshotKills[c]);
        v.grade = i.headshotRank;
        break;
    default:
        v.value = float(i.totalScore);
        v.grade = i.scoreRank;
        break;
    }
    return v;
}

class CResultMeter : public MlTask {
public:
    CResultMeter(CResultScreen* screen, int player, int kind);
    // A meter under `parent` whose sounds go to the one-slot `cueSlot`.
    CResultMeter(MlTask* parent, CCsTextureCrops* crops, int* cueSlot, const ResultMeterLayout& layout, int player,
                 int kind, const ResultMeterValues& values);
    ~CResultMeter() override;
    void Main() override;
    void Draw() override;

    const ResultMeterLayout* layout;
    int* cueSlot;
    float timer;
    float delay;
    int player;
    int kind;  // 0 accuracy, 1 headshot chain, 2 score
    float value;
    float counts[4];
    int grade;
    float tickCountdown;
    CCsTextureCrops* crops;
    CCsPlayer gauge;
    CCsPlayer digits[7];
    CCsPlayer gradeStamp;
    CCsPlayer chainFrame;
    CCsPlayer chainCounters[4];
    ZeroZedozo::CScene* scenes[5];  // gauge, digits, stamp, chain frame, chain counters
    int stampCuePlayed;

protected:
    // The grade stamp once its time has come (its cue the first time it stands).
    void StepStamp();

private:
    void Init();
};

class CResultPlayer : public MlTask {
public:
    CResultPlayer(CResultScreen* screen, int player);
    ~CResultPlayer() override;
    void Init();
    void Main() override;
    void Draw() override;

    CResultScreen* screen;
    float timer;
    int player;
    int inactive;
    int enterCuePlayed, stampCuePlayed, bonusGiven;
    int rankTicks;
    int resultRank;
    int bonusLives;
    CCsTextureCrops* crops;
    CCsPlayer panel, rankCount, rankStamp, bonus;
    ZeroZedozo::CScene* scenes[4];
    CResultMeter* meters[3];
};

class CResultScreen : public MlTask {
public:
    explicit CResultScreen(MlTask* parent);
    ~CResultScreen() override;
    void Init();
    void Pre() override;
    void Main() override;
    void Draw() override;
    void EvalPlayerComment();

    float timer;
    TRESULTPLAYERINFO info[2];
    int stage;
    int selector;
    int featuredRank;
    CCsTextureCrops* crops;
    int cropTextures;
    CCsPlayer background;
    CCsPlayer comment;
    ZeroZedozo::CScene* scenes[2];  // background, comment
    CResultPlayer* players[2];
    int pendingCue;
    int banksSwapped;

private:
    void Ready();
    void SwapBanks();
};

// ---- the game-over route map ---------------------------------------------------------------

constexpr int kRoutePoints = 200;
constexpr int kRouteLists = 40;
constexpr float kRouteListEnd = -9999.0f;
struct TROUTEKEYLIST {
    float x, z;
};
extern const TROUTEKEYLIST* const g_pRouteTable[kRouteLists + 1];

class CGameOverRoute : public MlTask {
public:
    explicit CGameOverRoute(MlTask* parent);
    void CreateRouteList();
    void AddRouteList(const TROUTEKEYLIST* list);
    void PushWalkPoint(float x, float z);
    float GetWalkingDist(int i) const;
    void StartWalking();
    void GetWalkingPos(KfVectorQXGL* out) const { *out = walkPos; }
    void EnableFade() {
        fadeEnabled = 1;
        fade = 1.0f;
    }
    void Main() override;
    void Draw() override;

    int pointCount;
    int walking;
    int segment;
    float segmentLength;
    float segmentDistance;
    float walkedDistance;
    float listLength;
    float totalLength;
    float endDistance;
    KfVectorQXGL walkPos;
    int fadeEnabled;
    float fade;
    float speed;
    float points[kRoutePoints][2];

private:
    void Place();
};

// The walking speed of a route whose walk ends at `endDistance`: up to 500 units about one a
// frame step (shorter than 42 slower, never below 0.16), longer ones faster, at most 1.5.
float GameOverRouteSpeed(float endDistance);
// A flat filled circle in the ground plane at (x, y, z) of the current render environment.
void DrawCircle(float x, float z, float y, float radius, uint32_t colour);

// ---- the game-over screens -----------------------------------------------------------------

// Bank 65: the title's scene (0) and the map's (1), their crops (2, 3) and textures (4, 5).
constexpr int kGameOverBank = 65;
constexpr int kGameOverTitleScene = 0, kGameOverMapScene = 1, kGameOverTitleCrops = 2, kGameOverMapCrops = 3;
constexpr int kGameOverTitleTexture = 4, kGameOverMapTexture = 5;
// The characters' banks: player 0's (211), player 1's (213) and their second models' (221); the
// falling camera's motions in bank 60 (7 both, 8 player 0 alone, 9 player 1 alone).
constexpr int kGameOverBody0Bank = 211, kGameOverBody1Bank = 213, kGameOverSecondBank = 221, kGameOverCameraBank = 60;
constexpr int kGameOverCameraBoth = 7, kGameOverCameraPlayer0 = 8, kGameOverCameraPlayer1 = 9;
constexpr float kGameOverFrames = 600.0f, kGameOverOutroFrames = 540.0f;
constexpr int kGameOverMusic = 7;
constexpr int kGameOverCamera = 5;

class CGameOverObj : public MlTask {
public:
    CGameOverObj(MlTask* parent, int player);
    ~CGameOverObj() override;
    void SetPosAutoRot(const KfVectorQXGL& p);
    void SetHairEnable();
    void TurnTo();
    // A motion of its body's bank from its start frame, and the second model's.
    void SetMotion(int bodyMotion, int secondMotion);
    void Main() override;
    void MainOut() override;
    void Draw() override;

    int player;
    int visible;
    KfVectorQXGL position, previousPosition;
    KfVectorQXGL rootOffset;
    int turnSpeed;
    KfRotationWIN rotation;
    KfRotationWIN targetRotation;
    QbObject3D* body;
    QbMotion* bodyMotion;
    QbObject3D* second;
    QbMotion* secondMotion;
    float motionFrame;
    float motionSpeed;
    int loop;
    int noRootOffset;
    QbObject3D* hair;
    int hairEnabled;
};

class CTinyGameOver : public MlTask {
public:
    explicit CTinyGameOver(MlTask* parent);
    ~CTinyGameOver() override;
    void Pre() override;
    void Main() override;
    void Draw() override;

    float timer;
    CCsPlayer title;
    ZeroZedozo::CScene* scene;
    CCsTextureCrops* crops;
    int textureEntry;
    int outroStarted;
};

class CGameOver : public MlTask {
public:
    explicit CGameOver(MlTask* parent);
    ~CGameOver() override;
    void Pre() override;
    void PreOut() override;
    void Main() override;
    void MainOut() override;
    void Draw() override;
    void SetWalkingMotion();
    void StartFalling();
    void SetFallingMotion();
    void CameraCtrl();

    float timer;
    CGameOverObj* characters[2];
    CGameOverRoute* route;
    QbCameraMotion* cameraMotion;
    int phase;  // 1 loading, 2 walking, 3 falling
    CCsPlayer map;
    CCsPlayer title;
    ZeroZedozo::CScene* mapScene;
    ZeroZedozo::CScene* titleScene;
    CCsTextureCrops* mapCrops;
    CCsTextureCrops* titleCrops;
    KfVectorQXGL walkPos;
    float cameraZ;
    int banksReloaded;
    int titleOutro;
    float swayAmplitude, swayPhase;
    int subtitleQueued;
};

// Every bank of load type 2 that is not loaded, queued with its bind flag between job flag 0
// going to 0 and back to 1, and the queue run to its end.
void ScreenReloadType2Banks();
