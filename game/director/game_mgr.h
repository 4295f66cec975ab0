// The game manager: the game mode's one task. It creates every manager a stage needs, keeps the
// stage and scene numbers and the dynamic rank the difficulty functions read, runs the game's
// sub-states (stage start, play, continue countdown, game over, stage clear, ending, player
// ranking) and takes the numbered game messages of the scripts, players and screens.
#pragma once

#include "game/core/upper_links.h"

#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"

// Sub-states; the odd ones wait for a message.
enum {
    kGmInit = 0, kGmWaiting = 1, kGmStageInit = 2, kGmPlay = 3, kGmContInit = 4, kGmCountdown = 5,
    kGmGameOverInit = 6, kGmGameOver = 7, kGmStageClearInit = 8, kGmResult = 9, kGmEndingInit = 10,
    kGmEnding = 11, kGmPlRankInit = 12, kGmPlRank = 13,
};
// Game messages.
enum {
    kGmMsgPlayerDamaged = 0, kGmMsgSaveRank = 1, kGmMsgBossCancel = 2, kGmMsgContinueAsk = 3,
    kGmMsgCountdownSkip = 4, kGmMsgCreditIn = 5, kGmMsgContinued = 6, kGmMsgGameOverDone = 7,
    kGmMsgStageClear = 8, kGmMsgResultDone = 9, kGmMsgEndingDone = 10, kGmMsgPlRankDone = 11,
    kGmMsgLastBoss = 12,
};

constexpr int kGmStages = 6;
constexpr int kGmRankMax = 15;
constexpr int kGmRankStart = 8;
constexpr float kGmRankRiseFrames = 2700.0f;
// The frame pacer's ticks a frame while a stage plays.
constexpr unsigned kGmStageMinTicks = 5, kGmStageMaxTicks = 20;
constexpr float kGmContinueFrames = 900.0f;
// The resident sprite bank "commonspr" and its continue/game-over scene.
constexpr int kGmContinueBank = 61, kGmContinueEntry = 18;
constexpr int kGmContinueDepth = 4000;

class CGameMgr : public MlTask {
public:
    explicit CGameMgr(MlTask* parent);
    ~CGameMgr() override;
    void Main() override;
    void Draw() override;

    int NotifyMessage(int message);
    int CanStartPlayer() const;

    int subState;
    int stageNo;
    int sceneNo;
    int lastBossFlag;
    int rank;
    float rankTimer;
    int savedRank;
    float continueLeft;
    CCsPlayer continueSprite;
    ZeroZedozo::CScene* continueScene;
    int continueShown;

private:
    void Dispatch();
    void GM_INIT_func();
    void GM_STAGEINIT_func();
    void Play();
    void GM_CONTINIT_func();
    void Countdown();
    void GM_GMOVRINIT_func();
    void GM_STGCLRINIT_func();
    void GM_ENDINIT_func();
    void GM_PLRANKINIT_func();
    void StepContinueSprite();
    void ShowContinueBank(int wide, int other);
    bool BothPlaying() const;
};

extern CGameMgr* pGameMgr;

// The game mode's factory (a child of the mode controller).
MlTask* NewGAME();
// The stage managers, created under parent in their order.
void GameInitMgr(MlTask* parent);
int GetEndStageNo();

// Neutral values without a game manager.
int GmMgr_GetSceneNo();
int GmMgr_SetSceneNo(int scene);
int GmMgr_GetLastBossFlag();
int GmMgr_CanStartPlayer();
// The sub-state.
int GmMgr_GetGameMode();
// NotifyMessage on the game manager; 0 without one.
int GmMgr_NotifyMessage(int message);

// The per-stage rank tables.
extern const int BossDamageDiffTable1p[7];
extern const int BossDamageDiffTable2p[7];
extern const int BossCancelDiffTable1p[7];
extern const int BossCancelDiffTable2p[7];
