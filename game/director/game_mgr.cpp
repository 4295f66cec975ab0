// The game manager, its sub-states, messages and the stage managers' creation.
#include "game/director/game_mgr.h"

#include <cstdio>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/blur_mgr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/checkpoint.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/director/ending.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/movie_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/director/telop_mgr.h"
#include "game/screens/screens.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_mgr.h"
#include "platform/hook/pf_hook.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_system.h"

// Runs one game from its first stage to its end as a chain of sub-states. Main calls Dispatch each
// unpaused frame, and the Init handlers set a phase up and pass on to the state that waits in it.
// Those waiting states are left through NotifyMessage, by which the screens and the rest of the
// game report that a player was hit, a stage was cleared or a screen is done. The rank, the game's
// difficulty, is shared by all this: it rises with time in Play and moves with messages, held
// between 0 and kGmRankMax. The GmMgr_ functions at the end reach the one manager through pGameMgr
// and answer with a default when there is none.
CGameMgr* pGameMgr = nullptr;

// How far a hit lowers the rank during a boss stage, indexed by stageNo from 0; the 1p row serves
// unless both players are in. Outside boss stages the cut is fixed in NotifyMessage.
const int BossDamageDiffTable1p[7] = {3, 2, 3, 2, 3, 3, 3};
const int BossDamageDiffTable2p[7] = {1, 1, 1, 1, 1, 1, 1};
// How far a kGmMsgBossCancel raises the rank, indexed the same way.
const int BossCancelDiffTable1p[7] = {1, 1, 1, 1, 1, 1, 1};
const int BossCancelDiffTable2p[7] = {1, 1, 1, 1, 1, 1, 1};

namespace {

constexpr int kEndStage = 5;
constexpr int16_t kPauseCountdown = 2;
// Each part of the continue picture has a bank for screen ratio 2 and another for the rest, three
// higher. StepContinueSprite tells the parts apart by these numbers, so they must stay distinct.
constexpr int kContinueWideBank = 0, kContinueBank = 3;  // the countdown
constexpr int kDropWideBank = 1, kDropBank = 4;          // the game-over drop
constexpr int kAfterWideBank = 2, kAfterBank = 5;        // what follows it
constexpr float kSkipStep = 90.0f, kSkipAbove = 630.0f;
constexpr int kContinueRankCut = 3;

bool Wide() { return ConfigMgr_GetScreenRatio() == 2; }

void SetBackColor(float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    QbSystemSetBackColor(c);
}

void SetBlur(float v) {
    if (!pBlurMgr) return;
    pBlurMgr->level = v;
    pBlurMgr->target = v;
}

// Writes the level at the pause manager's current depth and leaves its other depths as they are.
void SetPauseLevel(int16_t level) { g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = level; }

// An opaque black quad outside the screen in the game scene's environment.
void OffScreenQuad() {
    if (!EnvMgr_SetEnv(kEnvGameScene)) return;
    const uint32_t black = 0xFF000000u;
    const KfPolygonVertex v[4] = {
        {-10.0f, -10.0f, -3.0f, black}, {-5.0f, -10.0f, -3.0f, black}, {-10.0f, -5.0f, -3.0f, black}, {-5.0f, -5.0f, -3.0f, black}};
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(v, 4, 4);
    QbPrimitiveEnd();
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// A stage outside 0 to 6 takes the nearest end of the table instead of reading past it.
int Row(const int (&table)[7], int stage) { return table[Clamp(stage, 0, 6)]; }

}  // namespace

// Only sets the starting values and publishes the manager; the other managers and the continue
// sprite wait for GM_INIT_func, which the first unpaused Main reaches.
CGameMgr::CGameMgr(MlTask* parent)
    : MlTask(parent), subState(kGmInit), stageNo(0), sceneNo(0), lastBossFlag(0), rank(kGmRankStart),
      rankTimer(0.0f), savedRank(kGmRankStart), continueLeft(0.0f), continueScene(nullptr), continueShown(0) {
    pGameMgr = this;
    g_CPauseMgr.Init();
}

CGameMgr::~CGameMgr() {
    // The sprite lets go of the scene before it is deleted, so it is not left pointing at freed
    // memory.
    continueSprite.SetCsScene(nullptr);
    delete continueScene;
    continueScene = nullptr;
    InitTips();
    // Cleared only if it still points here, so a newer manager that has already taken the pointer
    // keeps it.
    if (pGameMgr == this) pGameMgr = nullptr;
}

// A count of 2 means both players; without a player manager the answer is false and the one-player
// figures apply.
bool CGameMgr::BothPlaying() const { return pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2; }

void CGameMgr::Main() {
    // A pause stops the whole manager: the rank timer, the countdown and the continue picture
    // stand still together.
    if (g_CPauseMgr.Level() >= kPauseLevelPaused) return;
    Dispatch();
    switch (subState) {
    case kGmWaiting: case kGmPlay: case kGmContInit: case kGmCountdown: case kGmGameOver: case kGmResult:
    case kGmEnding: case kGmPlRank: case 14: case 15:
        StepContinueSprite();
        break;
    default: break;
    }
}

// In a switch inside this loop, "continue" dispatches the new sub-state at once, while "return"
// ends the frame. A clear of the last stage goes from kGmStageClearInit through kGmEndingInit to
// kGmEnding in one frame. A handler that returns to "continue" without changing subState would be
// run again until the guard of 16 stops it.
void CGameMgr::Dispatch() {
    // The Init handlers hand over to the next sub-state in the same frame (but for the
    // continue's); each leaves its own sub-state, so the walk ends.
    for (int guard = 0; guard < 16; ++guard) {
        switch (subState) {
        case kGmInit: GM_INIT_func(); continue;
        case kGmStageInit: GM_STAGEINIT_func(); continue;
        case kGmPlay: Play(); return;
        case kGmContInit: GM_CONTINIT_func(); return;
        case kGmCountdown: Countdown(); return;
        case kGmGameOverInit: GM_GMOVRINIT_func(); continue;
        case kGmStageClearInit: GM_STGCLRINIT_func(); continue;
        case kGmEndingInit: GM_ENDINIT_func(); continue;
        case kGmPlRankInit: GM_PLRANKINIT_func(); continue;
        default: return;
        }
    }
}

void CGameMgr::GM_INIT_func() {
    SoundMgr_ClearOnGame();
    EnvMgr_SetEnv(kEnvGameScene);
    // A run may begin its first game at a later stage or row (ZV_START_STAGE, ZV_START_SCENE); that
    // scene then starts here as any stage's first does.
    stageNo = PfHookTakeStartStage();
    sceneNo = PfHookTakeStartScene();
    // The rows are counted from 0, so a stage with 10 rows accepts 9, and 10 falls back to row 0.
    if (sceneNo >= g_EventDataRows[stageNo]) {
        fprintf(stderr, "ZV_START_SCENE=%d: stage %d's script has rows 0 to %d; starting at its first\n", sceneNo,
                stageNo, g_EventDataRows[stageNo] - 1);
        sceneNo = 0;
    }
    // The managers must exist before the lines below: the continue sprite takes its crops from the
    // player side, and GM_STAGEINIT_func, next in this same frame, needs the event manager.
    GameInitMgr(this);
    if (CCsTextureCrops* crops = PlMgr_GetSpriteCrops()) {
        // If the crops or the scene are missing, continueScene stays null and the countdown runs
        // without its picture.
        continueScene = CsNewScene(kGmContinueBank, kGmContinueEntry);
        if (continueScene) continueSprite.Initialize(crops, continueScene, 0, 1.0f, kGmContinueDepth);
    }
    subState = kGmStageInit;
    ConfigMgr_SetBookGmGameStart();
}

void CGameMgr::GM_STAGEINIT_func() {
    // The result screen leaves the pacer at (5, 10); every stage plays at the normal setting.
    FrameRateMgr_ChangeFrameRate(kGmStageMinTicks, kGmStageMaxTicks);
    if (pEvtMgr) pEvtMgr->SetEventTable(stageNo, sceneNo, 2);
    subState = kGmPlay;
}

void CGameMgr::Play() {
    // In hold mode or a boss stage the timer is kept, not reset, so the rise goes on from where it
    // stopped.
    if (PlMgr_IsHoldMode() || BossMgr_GetBossStageState() != 0) return;
    rankTimer += FrameRateMgr_GetDiffByVcntf();
    if (rankTimer < kGmRankRiseFrames) return;
    int rise = 1;
    if (pPlayerMgr) {
        const int life = pPlayerMgr->GetPlayerLife();
        const bool both = BothPlaying();
        // The rank rises by 2 instead of 1 while life is high: at least 7 with both players, at
        // least 4 with one.
        if ((both && life >= 7) || (!both && life >= 4)) rise = 2;
    }
    rank = rank + rise > kGmRankMax ? kGmRankMax : rank + rise;
    // Time beyond the threshold is dropped, not carried into the next rise.
    rankTimer = 0.0f;
}

void CGameMgr::ShowContinueBank(int wide, int other) {
    if (!continueScene) return;
    continueSprite.SetAnimBankNo(Wide() ? wide : other);
    continueSprite.SetLoop(false);
    continueSprite.SetFrame(0.0f);
    continueSprite.CalcScene(true);
}

// Events stop and the pause level goes up here; kGmMsgContinued undoes both. Dispatch returns
// after this, so the first time is taken off in the next frame.
void CGameMgr::GM_CONTINIT_func() {
    PfTraceEvent("continue", "state=countdown");
    continueLeft = kGmContinueFrames;
    EvtMgr_SetEventMode(kEventModeStopped);
    subState = kGmCountdown;
    SetPauseLevel(kPauseCountdown);
    continueShown = 1;
    ShowContinueBank(kContinueWideBank, kContinueBank);
}

void CGameMgr::Countdown() {
    continueLeft -= FrameRateMgr_GetDiffByVcntf();
    if (continueLeft > 0.0f) {
        if (continueShown && continueScene) {
            // The frame is worked out from the time left, not stepped: with half the time left the
            // animation stands at its middle. A skip or a new credit, which change continueLeft,
            // therefore move the picture too.
            continueSprite.SetFrame((1.0f - continueLeft / kGmContinueFrames) * continueSprite.GetEndFrame());
            continueSprite.CalcScene(true);
        }
        return;
    }
    PfTraceEvent("continue", "state=expired");
    subState = kGmGameOverInit;
    SetBlur(0.0f);
    ShowContinueBank(kDropWideBank, kDropBank);
}

// Reached when the countdown runs out and also after the player ranking that follows the ending.
// continueShown is left alone, so the drop begun by Countdown plays on over the game-over screen.
void CGameMgr::GM_GMOVRINIT_func() {
    EvtMgr_ClearEventTable();
    if (g_pJobMgr) {
        g_pJobMgr->ReqFreeAllDataBank(kBankLoadOnDemand);
        g_pJobMgr->Flush();
    }
    SetBackColor(0.0f, 0.0f, 0.0f, 0.0f);
    OffScreenQuad();
    // Ends the countdown's pause level when nobody continued.
    SetPauseLevel(0);
    New_GameOver(this);
    subState = kGmGameOver;
}

void CGameMgr::GM_STGCLRINIT_func() {
    EvtMgr_ClearEventTable();
    if (stageNo < kEndStage) {
        PlMgr_SetResultMode();
        // Goes back to the rank last kept by kGmMsgSaveRank, or the starting rank if none was;
        // changes since then do not carry into the next stage.
        rank = savedRank;
        New_ResultScreen(this);
        subState = kGmResult;
    } else {
        // The last stage has no result screen, so its end is reported here directly; the message
        // then sets kGmEndingInit, which Dispatch runs next.
        NotifyMessage(kGmMsgResultDone);
    }
}

void CGameMgr::GM_ENDINIT_func() {
    subState = kGmEnding;
    SetBackColor(0.0f, 0.0f, 0.0f, 0.0f);
    OffScreenQuad();
    New_Ending(this);
}

void CGameMgr::GM_PLRANKINIT_func() {
    subState = kGmPlRank;
    New_PlayerRanking(this);
}

// Plays the drop, then what follows it, then hides the picture. The countdown's own bank is passed
// over, since Countdown sets its frame.
void CGameMgr::StepContinueSprite() {
    if (!continueShown || !continueScene) return;
    const int bank = continueSprite.GetAnimBankNo();
    const int drop = Wide() ? kDropWideBank : kDropBank, after = Wide() ? kAfterWideBank : kAfterBank;
    if (bank != drop && bank != after) return;
    continueSprite.NextFrame(FrameRateMgr_GetDiffByVcntf());
    continueSprite.CalcScene(true);
    if (continueSprite.GetFrame() < continueSprite.GetEndFrame()) return;
    if (bank == drop)
        ShowContinueBank(kAfterWideBank, kAfterBank);
    else
        continueShown = 0;
}

void CGameMgr::Draw() {
    if (!continueShown || !continueScene || !g_EnvMgr || !g_EnvMgr->IsEnableRender(kEnvUI)) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvUI);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    continueSprite.Draw(&unit);
}

// A player may join during play and the continue countdown, but not once the last boss has been
// announced.
int CGameMgr::CanStartPlayer() const {
    if (lastBossFlag) return 0;
    return subState == kGmPlay || subState == kGmContInit || subState == kGmCountdown ? 1 : 0;
}

// Returns 1 even for a message that the current sub-state ignores; a 0 from GmMgr_NotifyMessage
// means there is no manager.
int CGameMgr::NotifyMessage(int message) {
    const bool both = BothPlaying();
    switch (message) {
    case kGmMsgPlayerDamaged: {
        int cut = both ? 1 : 2;
        if (BossMgr_GetBossStageState() != 0) cut = Row(both ? BossDamageDiffTable2p : BossDamageDiffTable1p, stageNo);
        // With one player at rank 1 in the boss stage of stage 0, the cut of 3 stops at 0.
        rank = rank - cut < 0 ? 0 : rank - cut;
        break;
    }
    case kGmMsgSaveRank: savedRank = rank; break;
    case kGmMsgBossCancel: {
        const int rise = Row(both ? BossCancelDiffTable2p : BossCancelDiffTable1p, stageNo);
        rank = rank + rise > kGmRankMax ? kGmRankMax : rank + rise;
        break;
    }
    case kGmMsgContinueAsk:
        // Only marks the request; GM_CONTINIT_func does the work at the next Dispatch.
        if (subState == kGmPlay) subState = kGmContInit;
        break;
    case kGmMsgCountdownSkip:
        // Rounds the time down to a multiple of 90, once under 630: 500 becomes 450, and 80
        // becomes 0, which expires at the next Countdown. A time already on a multiple stays put
        // until some time has passed.
        if (subState == kGmCountdown && continueLeft < kSkipAbove) continueLeft = float(int(continueLeft / kSkipStep)) * kSkipStep;
        break;
    case kGmMsgCreditIn:
        // A credit refills the whole countdown.
        if (subState == kGmCountdown) continueLeft = kGmContinueFrames;
        break;
    case kGmMsgContinued:
        if (subState == kGmContInit || subState == kGmCountdown) {
            PfTraceEvent("continue", "state=taken");
            SetPauseLevel(0);
            EvtMgr_SetEventMode(kEventModeRunning);
            subState = kGmPlay;
            rank = rank - kContinueRankCut < 0 ? 0 : rank - kContinueRankCut;
            continueShown = 0;
            if (pPlayerMgr) pPlayerMgr->SendMessage(2, 13, 0, 0);
        } else {
            // A continue while the game is not waiting for one costs the rank cut alone; events
            // and pause level are untouched.
            rank = rank - kContinueRankCut < 0 ? 0 : rank - kContinueRankCut;
        }
        break;
    case kGmMsgGameOverDone:
        if (subState != kGmGameOver) break;
        // Books the end of play for player 0, player 1 or, on 2, both. With no player manager
        // neither is booked, but the game's end still is.
        switch (pPlayerMgr ? pPlayerMgr->GetNowPlayer(1) : -1) {
        case 0: ConfigMgr_SetBookPlGameEnd(0); break;
        case 1: ConfigMgr_SetBookPlGameEnd(1); break;
        case 2:
            ConfigMgr_SetBookPlGameEnd(0);
            ConfigMgr_SetBookPlGameEnd(1);
            break;
        default: break;
        }
        ConfigMgr_SetBookGmGameEnd();
        if (pCreditMgr) pCreditMgr->displayReset = 1;
        ModeCtrl_SetNextMode(ModeCtrlSuccessor(GetMainMode()));
        break;
    case kGmMsgStageClear:
        if (subState == kGmPlay) {
            PfTraceEvent("clear", "stage=%d", stageNo);
            subState = kGmStageClearInit;
            SetBlur(1.0f);
        }
        break;
    case kGmMsgResultDone:
        SetBlur(0.0f);
        MvxMgr_Release(0);
        MvxMgr_Release(1);
        PlMgr_ResetResultMode();
        PlMgr_StageParameterInit();
        if (stageNo >= kEndStage) {
            subState = kGmEndingInit;
            if (pCreditMgr) pCreditMgr->displayReset = 0;
            PlMgr_SetEndingMode();
        } else {
            // Stage and row are set before GM_STAGEINIT_func reads them: after stage 2 it loads
            // stage 3 from row 0.
            stageNo = stageNo + 1 > kGmStages ? kGmStages : stageNo + 1;
            sceneNo = 0;
            if (subState == kGmResult) subState = kGmStageInit;
        }
        break;
    case kGmMsgEndingDone:
        PlMgr_SetEndingMode();
        if (subState == kGmEnding) subState = kGmPlRankInit;
        break;
    case kGmMsgPlRankDone:
        // The ranking joins the ordinary game-over path, which clears the event table and frees
        // the on-demand banks.
        if (subState == kGmPlRank) subState = kGmGameOverInit;
        break;
    case kGmMsgLastBoss:
        // Ignored before the last stage, so joining stays open there.
        if (stageNo >= kEndStage) lastBossFlag = 1;
        break;
    default: break;
    }
    return 1;
}

MlTask* NewGAME() {
    MlTask* t = new CGameMgr(ModeCtrlTask());
    ModeCtrl_SetModeTask(t);
    return t;
}

// Creates the managers as tasks under the given parent, here the game manager. Glare and PEffect
// get no task: their common parameters are worked out and they start switched off.
void GameInitMgr(MlTask* parent) {
    new_EvtMgr(parent);
    new_BossMgr(parent);
    new_CamCtrlMgr(parent);
    new_FogMgr(parent);
    new_LightMgr(parent);
    new_PlayerMgr(parent);
    new_BgMgr(parent);
    new_SubWeaponMgr(parent);
    new_EnemyMgr(parent);
    new_EnemyEffectMgr(parent);
    new_ArticleMgr(parent);
    new_TelopMgr(parent);
    new_UfrPlayMgr(parent);
    new_ReflectMgr(parent);
    new_BlurMgr(parent);
    GlareMgr_CalcCommonParam();
    GlareMgr_Off();
    PEffectMgr_CalcCommonParam();
    PEffectMgr_Off();
    new_SubTitleMgr(parent);
    new_CheckPointMgr(parent);
    new_ShadowMgr(parent);
    new_AttackColliMgr(parent);
    new_BodyColliMgr(parent);
    new_BgColliMgr(parent);
    new_MvxMgr(parent);
}

int GetEndStageNo() { return kEndStage; }

int GmMgr_GetStageNo() { return pGameMgr ? pGameMgr->stageNo : 0; }
int GmMgr_GetSceneNo() { return pGameMgr ? pGameMgr->sceneNo : 0; }
// Only records the row; it starts no scene. Returns 0 when there is no manager to hold it.
int GmMgr_SetSceneNo(int scene) {
    if (!pGameMgr) return 0;
    pGameMgr->sceneNo = scene;
    return 1;
}
// The difficulty the rest of the game sees is the current rank, or the starting rank outside a
// game.
int GmMgr_GetGameDifficulty() { return pGameMgr ? pGameMgr->rank : kGmRankStart; }
int GmMgr_GetLastBossFlag() { return pGameMgr ? pGameMgr->lastBossFlag : 0; }
int GmMgr_CanStartPlayer() { return pGameMgr ? pGameMgr->CanStartPlayer() : 0; }
int GmMgr_GetGameMode() { return pGameMgr ? pGameMgr->subState : 0; }
int GmMgr_NotifyMessage(int message) { return pGameMgr ? pGameMgr->NotifyMessage(message) : 0; }
