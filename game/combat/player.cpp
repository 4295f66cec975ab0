// The player: its mode machine, messages, damage, continue, spoken lines, firing sound and gun
// motor. The gun actions and the HUD are the shot and HUD files'.
#include "game/combat/player.h"

#include "board/am_credit.h"
#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "platform/hook/pf_trace.h"

namespace {

// Runs one player through a mode machine stepped by Main. Main lowers the timers and then calls
// ModeProc, whose handlers return 1 after a mode change so that the next handler runs in the same
// frame; in play, PlayProc drives shooting, throwing and reloading. SendMessage brings in points,
// items, lives and statistics, and DamagePlayer takes a life and can start the continue countdown.
// Some flags link the phases of a frame: Pre clears the target flags, Main clears the shot flags,
// and Post turns firingWithRounds into gun sound and motor output. Score and statistics are kept
// per stage.
constexpr int kMainModeTutorial = 5, kMainModeDemo = 6, kMainModeGame = 8;
constexpr int kCounterMax = 999;
// The timers set from these values are lowered by Step, the frame-rate manager's difference, not
// by one per call.
constexpr float kChainTime = 300.0f;
constexpr float kTalkWindow = 60.0f;
constexpr float kEmptyPromptTime = 120.0f;
constexpr float kFiringLoop = 6.18f;
constexpr float kHurtVoiceDelay = 12.0f;
constexpr int kHeadshotChainMax = 99;
// Each player's motor is one bit of a shared output byte. Changes read the byte first and touch
// only the player's own bit, or they would switch the other gun's motor.
constexpr uint8_t kMotorBit[2] = {0x40, 0x08};

const int HeadshotScoreTable[6] = {0, 0, 120, 150, 200, 280};

struct ItemRow {
    int points, popWide, pop43;
};
// An item with 0 points is still counted in itemCount, but gives no score, pop-up or sound.
const ItemRow ItemTable[kPlItems] = {{200, 1, 13},  {400, 3, 15},   {600, 5, 17},   {800, 7, 19}, {100, 0, 12},
                                     {1000, 9, 21}, {2000, 10, 22}, {3000, 11, 23}, {0, 0, 12}};

// Cues.
constexpr int kSeItem = 75615, kSeLife = 75614, kSeLifeVoice = 75652, kSeLife2Voice = 75653, kSeStock = 75612,
              kSeStockVoice = 75654, kSeEmptyVoice = 75616, kSeStart = 3;
const int kSeGun[2] = {75537, 75538};
const int kSeHurt[2] = {75605, 75606};
const int kSeDying[2] = {75607, 75608};

// Spoken lines per kind: variants and their first text and voice for each player.
struct TalkRow {
    int n;
    int text[2];
    int voice[2];
    float delay;
};
// The chosen variant is added to both numbers: kind 1, player index 1, variant 2 gives text 14 + 2
// = 16 and voice 65557 + 2 = 65559. The last row supplies only its delay, since TalkPlayer picks
// that kind's line by the lives left.
const TalkRow kTalk[kPlTalkKinds] = {
    {3, {0, 3}, {65543, 65546}, 0},     {4, {6, 14}, {65549, 65557}, 0},   {4, {10, 18}, {65553, 65561}, 0},
    {3, {22, 25}, {65594, 65597}, 30},  {2, {28, 30}, {65600, 65602}, 30}, {1, {28, 30}, {65600, 65602}, 30},
    {1, {78, 78}, {65604, 65604}, 30},  {1, {28, 30}, {65600, 65602}, 30}, {1, {28, 30}, {65600, 65602}, 30},
    {1, {28, 30}, {65600, 65602}, 30},  {1, {0, 0}, {0, 0}, 0},
};
constexpr float kTalkShow = 60.0f;

float Step() { return FrameRateMgr_GetDiffByVcntf(); }

int Capped(int v) { return v < kCounterMax ? v + 1 : kCounterMax; }

// Null without a gun manager, so callers test the result before reading input.
const CGunMgr::INPUT_SET* Gun(int player) { return pGunMgr ? &pGunMgr->input[player & 1] : nullptr; }

void Shake(const KfVectorQXGL& v, float frames, int roll) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(&v, frames, roll, 2, 0.0f);
}

}  // namespace

CPlayer::CPlayer(MlTask* parent, int i) : MlTask(parent), index(int8_t(i)) { Init(); }

CPlayer::~CPlayer() {
    UfrRelease();
    SprRelease();
    if (soundHandle >= 0) SoundMgr_SeStop(soundHandle);
    // Without this the motor would keep running if the player is deleted in the middle of a burst.
    JvsMgr_SetGeneralOutput1(JvsMgr_GetGeneralOutput1() & uint8_t(~kMotorBit[index & 1]));
}

void CPlayer::Init() {
    mode = kPlWait;
    lifeStart = ConfigMgr_GetLifeInitial();
    lifeMax = ConfigMgr_GetLifeMax();
    life = lifeStart;
    subWeaponStart = subWeapons = kPlSubWeaponStart;
    magazine = rounds = kPlMagazine;
    triggerReady = 1;
    holdTime = 18.0f;
    oneCoin = 1;
    GunMgr_Init(uint8_t(index));
    SprInit();
    UfrInit();
    SndInit();
    // Ends in SprHeadshot(0), a HUD call, so it comes after SprInit.
    GameParameterInit();
    for (int& t : talkLast) t = -1;
}

void CPlayer::SndInit() {
    firingLoop = firingWithRounds = 0;
    firingLoopTimer = 0;
    reloadSoundDue = 0;
    soundHandle = SoundMgr_SeGetPlyHandleResident(index + 1);
}

void CPlayer::GameParameterInit() {
    for (auto& row : stats)
        for (int& v : row) v = 0;
    for (int& c : itemCount) c = 0;
    // A stage keeps the value 6 until message 15 writes its own.
    for (int& v : stageValue) v = 6;
    StageParameterInit();
}

void CPlayer::StageParameterInit() {
    headshotChain = 0;
    chainTimer = 0;
    headshotShown = 0;
    SprHeadshot(0);
}

// Of the game's records a continue clears only the headshot chain; score, statistics and item
// counts carry on.
void CPlayer::ContinueParameterInit() { StageParameterInit(); }

int CPlayer::Stage() const {
    const int s = GmMgr_GetStageNo();
    // A stage number outside 0..6 is booked on stage 0, so Score and the statistics stay inside
    // their arrays.
    return s >= 0 && s < kPlStages ? s : 0;
}

int& CPlayer::Score() { return stats[0][Stage()]; }

void CPlayer::Pre() { targetsValid = aimLineSent = 0; }


int CPlayer::CanDamagePlayer() const { return mode == kPlPlay && !(invincibleTimer > 0.0f); }

int CPlayer::CheckPlayerGameMode(int wide) const {
    // Without `wide` modes 1 to 7 pass, character init to ending; with it the continue and
    // game-over modes 8 to 11 pass too. A waiting player fails both ways.
    return (mode >= kPlCharaInit && mode <= kPlEnding) || (wide && mode >= kPlCharaInit && mode <= kPlGameOver);
}

void CPlayer::GetPlayerShot2DPosition(float* x, float* y, int* shot, int* onScreen) const {
    // The raw coordinates become fractions of 255, so 51 gives 0.2. Without a gun manager the
    // result is 0, 0 and off the screen.
    const CGunMgr::INPUT_SET* g = Gun(index);
    *x = g ? float(g->x) / 255.0f : 0.0f;
    *y = g ? float(g->y) / 255.0f : 0.0f;
    *shot = shotThisFrame;
    *onScreen = g ? !g->offScreen : 0;
}

int CPlayer::GetPlayerParam(int kind, int a, int b) const {
    if (mode == kPlWait) return 0;
    const int s = Stage();
    const bool stageOk = a >= 0 && a < kPlStages;
    // Kinds 0 and 3 to 8 read the current stage, kinds 9 to 16 the stage `a`. Kind 5 is stats[3]
    // of the current stage; kind 12 with a = 2 is the same counter for stage 2.
    switch (kind) {
    case 0: return stats[0][s];
    case 1: return life;
    case 2: return subWeapons;
    case 3: case 4: case 5: case 6: case 7: return stats[kind - 2][s];
    case 8: return a >= 0 && 6 + a < kPlStats ? stats[6 + a][s] : 0;
    case 9: case 10: case 11: case 12: case 13: case 14: return stageOk ? stats[kind - 9][a] : 0;
    case 15: return stageOk && b >= 0 && 6 + b < kPlStats ? stats[6 + b][a] : 0;
    case 16: return stageOk ? stageValue[a] : 0;
    case 17: return a >= 0 && a < kPlItems ? itemCount[a] : 0;
    default: return 0;
    }
}

// Returns 0 only for an item kind or stage number outside its table; an unknown message changes
// nothing and still returns 1. The score is held by reference, so the cap at the end covers
// whichever branch added to it.
int CPlayer::SendMessage(int message, int value, int extra) {
    int& score = Score();
    const int s = Stage();
    switch (message) {
    case 0: score += value; break;
    case 1:
        // Item kinds outside the table count nothing.
        if (value < 0 || value >= kPlItems) return 0;
        ++itemCount[value];
        if (ItemTable[value].points > 0) {
            score += ItemTable[value].points;
            SprPopup(kPopItem, ItemTable[value].popWide, ItemTable[value].pop43, extra);
            SoundMgr_SePlay(kSeItem, 1.0f);
        }
        break;
    case 2:
        if (life >= lifeMax)
            score += 1000;
        else
            ++life;
        PfTraceEvent("life", "player=%d life=%d", index, life);
        SprLife(0);
        SprPopup(kPopLife, 0, 1, 0);
        SoundMgr_SePlay(kSeLife, 1.0f);
        SoundMgr_SePlay(kSeLifeVoice, 1.0f);
        break;
    case 3:
        // Two lives up to the maximum, without cutting a life that is already above it: with
        // lifeMax 5, life 4 becomes 5 and life 6 stays 6.
        life = life + 2 > lifeMax ? (life > lifeMax ? life : lifeMax) : life + 2;
        PfTraceEvent("life", "player=%d life=%d", index, life);
        SprLife(0);
        SoundMgr_SePlay(kSeLife, 1.0f);
        SoundMgr_SePlay(kSeLife2Voice, 1.0f);
        break;
    case 4:
        if (subWeapons >= kPlSubWeaponMax)
            score += 500;
        else
            ++subWeapons;
        SprStock(0);
        SprPopup(kPopStock, 0, 1, 0);
        SoundMgr_SePlay(kSeStock, 1.0f);
        SoundMgr_SePlay(kSeStockVoice, 1.0f);
        break;
    case 5:
        // Only tops up: a stock above the starting number is left as it is.
        if (subWeapons < subWeaponStart) subWeapons = subWeaponStart;
        SprStock(0);
        SoundMgr_SePlay(kSeStock, 1.0f);
        break;
    case 7:
        if (mode != kPlPlay) break;
        // Opens the window in which message 8 counts. Each new message 7 in talk mode restarts
        // both the window and the count.
        if (PlMgr_IsSWTalkMode()) talkTimer = kTalkWindow, talkCount = 0;
        Shake({0.0f, 1.0f, 0.0f, 0.0f}, 15.0f, 256);
        break;
    case 8:
        if (mode == kPlPlay && talkTimer > 0.0f) ++talkCount;
        break;
    case 9: ++stats[2][s]; break;
    case 10: ++stats[3][s]; break;
    case 11: ++stats[4][s]; break;
    case 12:
        // A player still counting down gets the full 900 back; one already in game over enters the
        // countdown again through kPlContInit. Message 13 does only the second.
        if (mode == kPlCont) continueTimer = kPlContinue;
        if (mode == kPlGameOverInit || mode == kPlGameOver) mode = kPlContInit;
        break;
    case 13:
        if (mode == kPlGameOverInit || mode == kPlGameOver) mode = kPlContInit;
        break;
    case 14:
        if (value == 0) {
            stats[6][s] = Capped(stats[6][s]);
        } else if (value == 1) {
            headshotChain = 0;
            chainTimer = 0;
            stats[7][s] = Capped(stats[7][s]);
            headshotShown = 0;
            SprHeadshot(0);
        } else if (value == 2) {
            if (headshotChain < kHeadshotChainMax) ++headshotChain;
            chainTimer = kChainTime;
            // The first headshot makes the chain 1 and n = 2: stats[8] and 120 points. From a
            // chain of 4 on, n stays 5: stats[11] and 280 points. The cap also keeps 6 + n inside
            // the 12 rows of stats.
            const int n = headshotChain + 1 < 5 ? headshotChain + 1 : 5;
            stats[6 + n][s] = Capped(stats[6 + n][s]);
            score += HeadshotScoreTable[n];
            headshotShown = n;
            SprHeadshot(n);
        }
        break;
    case 15:
        // Stage numbers outside 0..6 write nothing.
        if (value < 0 || value >= kPlStages) return 0;
        stageValue[value] = extra;
        break;
    default: break;
    }
    if (score > kPlScoreMax) score = kPlScoreMax;
    return 1;
}

int CPlayer::DamagePlayer(int kind, int both) {
    if (!CanDamagePlayer()) return 0;
    int& score = Score();
    // A score of 1000 drops to 300, one of 500 to 0; it never goes below zero.
    score = score > kPlDamageScore ? score - kPlDamageScore : 0;
    --life;
    headshotChain = 0;
    chainTimer = 0;
    headshotShown = 0;
    SprHeadshot(0);
    // Outside a real game (tutorial, demo) the last life is never taken.
    if (GetMainMode() != kMainModeGame && life < 1) life = 1;
    PfTraceEvent("damage", "player=%d kind=%d life=%d", index, kind, life);
    // CanDamagePlayer refuses further hits until Main has run this down, so several attacks at
    // once cost one life.
    invincibleTimer = kPlInvincible;
    SprLife(1);
    SprDamage(kind, both);
    Shake(kind == 14 ? KfVectorQXGL{0.0f, 2.0f, 0.5f, 0.0f} : KfVectorQXGL{0.0f, 3.0f, 0.5f, 0.0f}, 10.0f, 512);
    DamageEffect(kind);
    // Called after the life is taken, because the line depends on the lives left.
    TalkPlayer(10);
    // A hit also asks for a full magazine, unless it is full already or a reload is running.
    if (reloadTimer <= 0.0f && rounds < magazine) refillRequest = 1;
    if (pGameMgr) pGameMgr->NotifyMessage(0);
    if (life >= 1) {
        // The hurt voice is left for Main to play a little later; the dying voice below plays at
        // once.
        hurtVoicePending = 1;
    } else {
        hurtVoicePending = 0;
        SoundMgr_SePlay(kSeDying[index & 1], 1.0f);
        mode = kPlContInit;
    }
    return 1;
}

void CPlayer::TalkPlayer(int kind) {
    if (!CheckPlayerGameMode(0) || STMgr_IsEntryText() || kind < 0 || kind >= kPlTalkKinds) return;
    const TalkRow& row = kTalk[kind];
    const int p = index & 1;
    int text, voice;
    if (kind == 10) {
        // Only the last two lives have a line.
        if (life != 2 && life != 1) return;
        static const int kText[2][2] = {{34, 32}, {35, 36}}, kVoice[2][2] = {{65584, 65583}, {65585, 65586}};
        text = kText[p][life == 2 ? 0 : 1];
        voice = kVoice[p][life == 2 ? 0 : 1];
    } else {
        int variant = 0;
        // talkLast has entries for kinds 0 to 4 only, so higher kinds must not index it.
        int* last = kind <= 4 ? &talkLast[kind] : nullptr;
        if (row.n > 1 && last) {
            // A variant never follows itself.
            if (*last < 0) {
                variant = int(KfRandomI(unsigned(row.n)));
            } else {
                variant = int(KfRandomI(unsigned(row.n - 1)));
                if (variant == *last) ++variant;
            }
        }
        if (last) *last = variant;
        // Kinds 5 and 7 to 9 speak the same line as variant 0 of kind 4. Marking that variant as
        // the last one keeps kind 4 from repeating it next.
        if (kind >= 5) talkLast[4] = 0;
        text = row.text[p] + variant;
        voice = row.voice[p] + variant;
    }
    STMgr_QueueText(kind == 6 ? 1 : 0, text, kTalkShow, row.delay, voice);
}

int CPlayer::PressedAgain() {
    const CGunMgr::INPUT_SET* g = Gun(index);
    if (!g) return 0;
    const int held = g->trigger || g->weaponButton;
    // True only on the call where the trigger or weapon button goes down, so holding it counts as
    // one press.
    const int pressed = held && !continueOld;
    continueOld = held;
    return pressed;
}

// The cost is 0 for a first start and 1 for a continue. The start lamp is requested before the
// button is looked at, so it does not wait for a press.
int CPlayer::WaitProc(int cost) {
    if (g_CPauseMgr.Level() >= 3) return 0;
    const int p = index & 1;
    const bool mayJoin = GmMgr_CanStartPlayer() != 0;
    if (mayJoin && amCreditGetStatus(p, cost) == 2) CreditMgr_ReqStartLampSet(p);
    const CGunMgr::INPUT_SET* g = Gun(index);
    if (!g || !g->startButton || !mayJoin || !pCreditMgr || !pCreditMgr->CheckEnoughCredit(p, uint8_t(cost))) return 0;
    started = 1;
    // Keeps the press that joins the game from also skipping an event: EventSkip accepts the start
    // button again only after it has been up in three Posts.
    startDebounce = 3;
    if (pGameMgr) pGameMgr->NotifyMessage(6);
    return 1;
}

int CPlayer::CharaInit() {
    life = lifeStart;
    PfTraceEvent("life", "player=%d life=%d", index, life);
    started = 1;
    invincibleTimer = kPlInvincible;
    GunMgr_Init(uint8_t(index));
    fireTimer = aimLineTimer = reloadTimer = throwTimer = 0;
    magazine = rounds = kPlMagazine;
    triggerReady = 1;
    subWeapons = subWeaponStart;
    SprHideOverlays();
    SprLife(0);
    SprStock(0);
    // If several manager modes are set, hold wins over select and select over result; with none
    // set, play begins.
    mode = PlMgr_IsHoldMode() ? kPlHold : PlMgr_IsSelectMode() ? kPlSelect : PlMgr_IsResultMode() ? kPlResult : kPlGameInit;
    return 1;
}

int CPlayer::GameInit() {
    GunMgr_Init(uint8_t(index));
    rounds = magazine;
    triggerReady = 1;
    reloadTimer = 0;
    refillRequest = 0;
    throwState = 0;
    thrown = 0;
    throwTimer = 0;
    emptyPrompt = emptyPromptHold = 0;
    SprHidePopups();
    UfrRefill();
    mode = kPlPlay;
    return 1;
}

int CPlayer::PlayProc() {
    const int main = GetMainMode();
    if (main != kMainModeGame && main != kMainModeDemo && main != kMainModeTutorial) {
        // The call may move this player out of play, so the mode is compared afterwards and a
        // change is passed on to ModeProc.
        PlMgr_SetHoldMode(1);
        return mode != kPlPlay;
    }
    if (g_CPauseMgr.Level() != 0) return 0;
    ShotProc();
    FicShotProc();
    ShotSWProc();
    const CGunMgr::INPUT_SET* g = Gun(index);
    // Reloading is handled only while the gun points off the screen; a player without gun data
    // counts as off the screen.
    if (!g || g->offScreen) ReloadProc();
    SwingProc();
    return mode != kPlPlay;
}

int CPlayer::ContInit() {
    oneCoin = 0;
    // Skips the countdown and goes straight to game over when the manager's check says so.
    if (PlMgr_CheckGameContinue()) {
        mode = kPlGameOverInit;
        return 1;
    }
    continueTimer = kPlContinue;
    emptyPrompt = 0;
    SprContinue(1);
    mode = kPlCont;
    return 1;
}

// A continue from the countdown or from game over: a point, the chain cleared, booked.
int CPlayer::Continued() {
    SendMessage(0, 1, 0);
    ContinueParameterInit();
    if (GetMainMode() == kMainModeGame) {
        ConfigMgr_SetBookPlGameEnd(index);
        ConfigMgr_SetBookPlGameCont(index);
        SoundMgr_SePlay(kSeStart, 1.0f);
    }
    mode = kPlCharaInit;
    return 1;
}

int CPlayer::ContProc() {
    if (g_CPauseMgr.IsPause()) return 0;
    if (WaitProc(1)) {
        // Counted only for a continue from the countdown; one from game over goes to Continued
        // without this.
        ++stats[5][Stage()];
        return Continued();
    }
    // A press drops the timer to the multiple of 90 at or below it, so 600 becomes int(600 / 90) *
    // 90 = 540. From 630 up a press does nothing.
    if (PressedAgain() && continueTimer < kPlContinueDropBelow)
        continueTimer = float(int(continueTimer / kPlContinueStep)) * kPlContinueStep;
    // With the last boss flag set the countdown ends in this very call, but a start accepted above
    // still counts.
    if (GmMgr_GetLastBossFlag()) continueTimer = 0;
    continueTimer -= Step();
    if (continueTimer > 0.0f) return 0;
    continueTimer = 0;
    SprContinue(0);
    if (GetMainMode() == kMainModeGame) ConfigMgr_SetBookPlGameEnd(index);
    mode = kPlWait;
    return 1;
}

// Main repeats this up to 16 times a frame while it returns 1. A start press can thus go from
// kPlWait through kPlCharaInit and kPlGameInit into kPlPlay in one frame.
int CPlayer::ModeProc() {
    switch (mode) {
    case kPlWait:
        if (!WaitProc(0)) return 0;
        // The last game's statistics stay in place until a new start clears them here, while
        // GetPlayerParam reports 0 for a waiting player.
        GameParameterInit();
        if (GetMainMode() == kMainModeGame) {
            ConfigMgr_SetBookPlGameStart(index);
            SoundMgr_SePlay(kSeStart, 1.0f);
        }
        mode = kPlCharaInit;
        return 1;
    case kPlCharaInit: return CharaInit();
    case kPlGameInit: return GameInit();
    case kPlPlay: return PlayProc();
    case kPlSelect:
        if (g_CPauseMgr.Level() == 0) ShotProc();
        emptyPrompt = 0;
        return 0;
    case kPlHold:
    case kPlResult:
    case kPlEnding: emptyPrompt = 0; return 0;
    case kPlContInit: return ContInit();
    case kPlCont: return ContProc();
    case kPlGameOverInit:
        emptyPrompt = 0;
        mode = kPlGameOver;
        return 1;
    case kPlGameOver: {
        if (g_CPauseMgr.Level() >= 3) return 0;
        if (PressedAgain() && pGameMgr) pGameMgr->NotifyMessage(4);
        return WaitProc(1) ? Continued() : 0;
    }
    default: return 0;
    }
}

void CPlayer::Main() {
    shotThisFrame = 0;
    firingWithRounds = 0;
    if (!targetsValid) CalcTargetVector();
    if (g_CPauseMgr.Level() == 0) {
        const float was = invincibleTimer;
        invincibleTimer -= Step();
        if (invincibleTimer < 0.0f) invincibleTimer = 0;
        // Plays once 12 of the 180 steps have passed, when the timer is at 168 or less. `was`
        // holds the timer before this step, so the voice still plays if one long step runs it down
        // to 0.
        if (hurtVoicePending && was > 0.0f && kPlInvincible - invincibleTimer >= kHurtVoiceDelay) {
            hurtVoicePending = 0;
            SoundMgr_SePlay(kSeHurt[index & 1], 1.0f);
        }
        chainTimer -= Step();
        if (chainTimer < 0.0f) chainTimer = 0;
        if (talkTimer > 0.0f) talkTimer -= Step();
    }
    // Each handler that changes the mode hands over to the next at once.
    for (int guard = 0; guard < 16 && ModeProc(); ++guard) {
    }
    if (UfrStepping()) SprMain(), UfrMain();
    if (g_CPauseMgr.Level() == 0) SndMain();
}

void CPlayer::SndPost() {
    const uint8_t bit = kMotorBit[index & 1];
    // Main clears firingWithRounds, so it has to be set again in each frame of a burst; the first
    // Post without it ends the loop and stops the motor.
    if (!firingWithRounds) {
        if (firingLoop) JvsMgr_SetGeneralOutput1(JvsMgr_GetGeneralOutput1() & uint8_t(~bit));
        firingLoop = 0;
        return;
    }
    if (!firingLoop) {
        firingLoop = 1;
        SoundMgr_SePlay(kSeGun[index & 1], 1.0f);
        firingLoopTimer = kFiringLoop;
        const uint8_t out = JvsMgr_GetGeneralOutput1();
        JvsMgr_SetGeneralOutput1(IsGunVibratorEnable() ? uint8_t(out | bit) : uint8_t(out & ~bit));
        return;
    }
    firingLoopTimer -= Step();
    if (firingLoopTimer <= 0.0f) {
        // Adding the loop length instead of setting it keeps the overshoot: a timer at -0.5
        // becomes 5.68, so the sounds hold their average spacing.
        firingLoopTimer += kFiringLoop;
        SoundMgr_SePlay(kSeGun[index & 1], 1.0f);
    }
}

void CPlayer::SndMain() {
    // While the player is caught, pushed down or barred from shooting, the timer stands still and
    // the voice waits.
    if (!emptyPrompt || PlMgr_IsCatched() || PlMgr_IsPushDowned() || PlMgr_IsThrowShotDisable()) return;
    emptyPromptTimer -= Step();
    if (emptyPromptTimer <= 0.0f) {
        emptyPromptTimer = kEmptyPromptTime;
        SoundMgr_SePlay(kSeEmptyVoice, 1.0f);
    }
}

void CPlayer::EventSkip() {
    const CGunMgr::INPUT_SET* g = Gun(index);
    const int start = g ? g->startButton : 0;
    if (mode == kPlHold && PlMgr_IsHoldSkipMode() && start && startDebounce < 1) {
        startDebounce = 3;
        EvtMgr_EventSkip();
    }
    // Counts only Posts with the button up, so holding start skips one event and not a row of
    // them.
    if (!start && startDebounce > 0) --startDebounce;
}

void CPlayer::Post() {
    SndPost();
    UfrPost();
    EventSkip();
}

void CPlayer::Draw() {
    SprDraw();
    UfrDraw();
}

void CPlayer::Kill() {
    // Only the effect trunks go here; the HUD, the sound and the motor bit wait for the
    // destructor. That calls UfrRelease again, so it has to bear a second call.
    UfrRelease();
    MlTask::Kill();
}
