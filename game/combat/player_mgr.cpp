// The player manager: messages and damage to the players, script modes, catches with the
// struggle gauge, push-downs, throws, lynch, and the flat facade.
#include "game/combat/player_mgr.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/blur_mgr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_hud.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/core/difficulty.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"

// Keeps the two players' shared state: catches, push-downs, throws, the lynch display and the
// script modes. CatchPlayer fills a gauge that InputSwing drains, while InputPushDownPower raises
// it during a push-down. Main asks the enemy manager and the gauge each frame how things stand and
// ends a catch through ReleasePlayer and a push-down through CancelPushDownPlayer, which pass the
// outcome to camera, route and damage. The PlMgr_ functions reach the one manager through this
// pointer and do nothing or give a default while it is null.
CPlayerMgr* pPlayerMgr = nullptr;

// Gives -1 without a manager, the same answer as when nobody is playing.
int PlayerMgr_GetNowPlayer(int wide) { return pPlayerMgr ? pPlayerMgr->GetNowPlayer(wide) : -1; }

namespace {

constexpr int kMainModeTutorial = 5, kMainModeDemo = 6, kMainModeGame = 8;
constexpr int kCamCatch = 4, kCamPushDown = 5, kCamPushDownAttack = 6, kCamThrow = 7, kCamThrown = 8,
              kCamJumping = 3, kCamLynch = 11;
constexpr float kCamNextFrames = 30.0f;
constexpr int kDamageBadEnd = 17;
constexpr int kSeEscape = 75655, kSeLanding = 75604, kSeThrow[2] = {75660, 75661};
constexpr int kVoiceEscape[2] = {65565, 65567};
constexpr float kPushPowerGrowth = 0.003f;
constexpr int kCatchCommonBank = 60, kPushDownAttackMotion = 13;
constexpr int kArticleStruggleMessage = 16;

float Step() { return FrameRateMgr_GetDiffByVcntf(); }
int CamMode() { return CamCtrlMgr_GetCamCtrlMode(); }
// The camera and blur helpers do nothing while their manager does not exist, so the catch logic
// can call them freely.
void CamTo(int mode) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(mode, 0, 0.0f);
}
void CamNext() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetNextCamCtrlMode(1, kCamNextFrames);
}
// The vector comes by value so that callers can write it in braces and its address can still be
// passed on.
void CamShake(KfVectorQXGL v, float frames, int roll, int type, float delay) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(&v, frames, roll, type, delay);
}
void Blur(float target, float rate) {
    if (!pBlurMgr) return;
    pBlurMgr->target = target;
    pBlurMgr->rate = rate;
}
// A catch type packs class, kind and outcome into one number, so each must be masked out before it
// is compared.
int Class(int type) { return type & kCatchClassMask; }
// The light the players' shots light (point light 0 of the always-present light scene).
void PlayersLightOff() { LightMgr_SetLightOff(0, 0); }

}  // namespace

CPlayerMgr::CPlayerMgr(MlTask* parent) : MlTask(parent) {
    // Set before the rest is built, so that code run by the players' constructors can already
    // reach the manager. The HUD and effect data also come before the players.
    pPlayerMgr = this;
    SprInit();
    UfrInit();
    PlayersLightOff();
    players[0] = new CPlayer(this, 0);
    players[1] = new CPlayer(this, 1);
    const int main = GetMainMode();
    if (main == kMainModeTutorial || main == kMainModeDemo || main == kMainModeGame) {
        for (int p = 0; p < 2; ++p) {
            // A start flag brings its player in only in the tutorial, demo and game modes; only in
            // the game is the start also booked and sounded.
            if (!pCreditMgr || !pCreditMgr->GetStartFlag(p)) continue;
            players[p]->mode = kPlCharaInit;
            players[p]->started = 1;
            if (main == kMainModeGame) {
                ConfigMgr_SetBookPlGameStart(p);
                SoundMgr_SePlay(3, 1.0f);
            }
        }
        // Cleared once both players have been looked at, so a start is used only once.
        CreditMgr_ResetStartFlag();
    }
}

CPlayerMgr::~CPlayerMgr() {
    // The marks are children; they must not write into the slots as they go.
    for (CPlayerEffect*& mark : bulletMarks)
        if (mark) mark->ReleaseTrunk(), mark->slot = nullptr, mark = nullptr;
    // The trunks go before the data they play.
    for (CPlayer* p : players) p->UfrRelease(), p->SprRelease();
    // The grenades, in a manager of their own, play their blasts on this data.
    SWMgr_DropEffects();
    SprRelease();
    delete effectData;
    effectData = nullptr;
    // The pointer is left alone if another manager has registered itself in the meantime.
    if (pPlayerMgr == this) pPlayerMgr = nullptr;
}

void CPlayerMgr::UfrInit() {
    delete effectData;
    effectData = new CAvpDiamante();
    // A failed load leaves effectData null. Players' effects are then placed without a trunk,
    // since CPlayerEffect checks the data first.
    if (!effectData->Load(kPlEffectBank, kPlEffectNative, kPlEffectResource)) {
        delete effectData;
        effectData = nullptr;
    }
}

void CPlayerMgr::Init() {
    for (CPlayerEffect*& mark : bulletMarks)
        if (mark) mark->Vanish();
    landingSoundPending = 0;
    PlayersLightOff();
    if (hud) hud->struggleOn = hud->struggleKind = 0;
    throwGrace = 1;
    // The states are dropped directly and not through ReleasePlayer or CancelPushDownPlayer, so no
    // damage, route value or voice comes of it.
    caught = pushedDown = pushDownAttack = throwing = 0;
    // An endless shake (length -1) is the push-down's: it stops with it.
    float length = 0;
    if (pCamCtrlMgr && pCamCtrlMgr->GetShakeParam(nullptr, &length, nullptr, nullptr) && length == -1.0f)
        pCamCtrlMgr->SetShake(nullptr, 0.0f, 0, 0, 0.0f);
}

int CPlayerMgr::SendMessage(int player, int message, int value, int extra) {
    // Player 2 stands for both in the calls that take a player. The answer is then 1, whatever the
    // two players returned.
    if (player == 2) {
        players[0]->SendMessage(message, value, extra);
        players[1]->SendMessage(message, value, extra);
        return 1;
    }
    if (player < 0 || player > 1) return 0;
    return players[player]->SendMessage(message, value, extra);
}

int CPlayerMgr::DamagePlayer(int player, int kind) {
    if (player == 2) {
        // The second argument marks a hit on both, which lets a player tell it from a hit of its
        // own.
        players[0]->DamagePlayer(kind, 1);
        players[1]->DamagePlayer(kind, 1);
        return 1;
    }
    if (player < 0 || player > 1) return 0;
    return players[player]->DamagePlayer(kind, 0);
}

int CPlayerMgr::CanDamagePlayer(int player) const {
    // Outside the tutorial nobody can be hurt during the lynch camera or while the camera is
    // interpolating.
    if (GetMainMode() != kMainModeTutorial && (CamMode() == kCamLynch || CamCtrlMgr_GetInterpFlag())) return 0;
    // For both, it is enough that one of them can be hurt.
    if (player == 2) return players[0]->CanDamagePlayer() || players[1]->CanDamagePlayer();
    if (player < 0 || player > 1) return 0;
    return players[player]->CanDamagePlayer();
}

int CPlayerMgr::GetNowPlayer(int wide) const {
    const int a = players[0]->CheckPlayerGameMode(wide), b = players[1]->CheckPlayerGameMode(wide);
    // The codes used throughout: 2 both, 0 or 1 the one who plays, -1 nobody. Code that indexes by
    // the result must rule out 2 and -1 first.
    return a && b ? 2 : a ? 0 : b ? 1 : -1;
}

int CPlayerMgr::GetPlayerLife() const {
    int sum = 0;
    for (const CPlayer* p : players)
        if (p->CheckPlayerGameMode(0)) sum += p->life;
    return sum;
}

int CPlayerMgr::GetPlayerParam(int player, int kind, int a, int b) const {
    return player == 0 || player == 1 ? players[player]->GetPlayerParam(kind, a, b) : 0;
}

int CPlayerMgr::GetPlayerPosition(KfVectorQXGL* out, int player, float offset, int forced) const {
    if (player == 2) {
        // Both together stand at the camera itself, or at the origin when there is no camera
        // position.
        if (!CamCtrlMgr_GetCamPosition(out)) *out = {0.0f, 0.0f, 0.0f, 1.0f};
        return 1;
    }
    // The players stand to either side of the camera when both play.
    KfVectorQXGL local = {0.0f, 0.0f, 0.0f, 1.0f};
    // Five units times offset to the left for player 0 and to the right for player 1: an offset of
    // 2 gives x = -10 and 10. A lone player stands at the camera unless forced. The inverse camera
    // matrix then takes the point into the world.
    if (GetNowPlayer(0) == 2 || forced) local.x = (player == 0 ? -5.0f : 5.0f) * offset;
    KfMatrixQXGL inv;
    GetCameraInvMatrix(&inv);
    KfCalcPoint(out, &inv, &local);
    return 1;
}

int CPlayerMgr::GetPlayerShotVector(KfVectorQXGL* world, KfVectorQXGL* mirrored, void*, KfVectorQXGL* doubled,
                                    int player) const {
    // A request for both is answered with player 0's aim. Null outputs are skipped.
    if (player == 2) player = 0;
    if (player < 0 || player > 1) return 0;
    const CPlayer* p = players[player];
    if (world) *world = p->aimWorld;
    if (mirrored) *mirrored = p->aimMirror;
    if (doubled) *doubled = p->aimDouble;
    return 1;
}

void CPlayerMgr::GetPlayerShot2DPosition(int player, float* x, float* y, int* shot, int* onScreen) const {
    if (player == 2) player = 0;
    if (player < 0 || player > 1) {
        *shot = *onScreen = 0;
        // Only shot and onScreen are cleared for a bad number; x and y keep the caller's values.
        return;
    }
    players[player]->GetPlayerShot2DPosition(x, y, shot, onScreen);
}

int CPlayerMgr::CatchPlayer(int, int type, int gaugeKind, float gaugeScale, float time, int releaseBank,
                            int releaseIndex, int catcher, float releaseStop) {
    if (!Playing()) return 0;
    // A second catch counts as a success but leaves the running one's time, type and gauge alone;
    // a push-down or its attack refuses the catch.
    if (caught) return 1;
    if (pushedDown || pushDownAttack) return 0;
    caught = 1;
    catchTime = catchTimeLeft = time;
    releaseMotionBank = releaseBank;
    releaseMotionIndex = releaseIndex;
    releaseMotionStopFrame = releaseStop;
    catcherId = catcher;
    catchType = type;
    // Swings are ignored by InputSwing until this becomes nonzero.
    gaugeReady = 0;
    // A fixed gauge is 500 for one player and 1000 for two; the others are ten times the
    // difficulty's rate, scaled by the caller.
    if (gaugeKind == kGaugeFixed)
        gaugeMax = GetNowPlayer(0) == 2 ? 1000.0f : 500.0f;
    else
        gaugeMax = Difficulty_GetGachaGaugeRate(gaugeKind) * 10.0f * gaugeScale;
    // The gauge starts full and is to be swung down to 0.
    gauge = gaugeMax;
    swingSum[0] = swingSum[1] = 0;
    if (Class(type) == kCatchClassEnemy) {
        CamTo(kCamCatch);
        CamShake({0.0f, 0.0f, 1.0f, 0.0f}, 10.0f, 512, 2, 0.0f);
    }
    Blur(0.65f, 0.05f);
    SetShakeSprite();
    // Events bring no voice line, and only enemy catches above take over the camera.
    if (Class(type) == kCatchClassEvent) return 1;
    const int now = GetNowPlayer(0);
    // With two players one speaks at random; with nobody in the game who is -1 and no line is
    // spoken.
    const int who = now == 2 ? int(KfRandomI(2)) : now;
    // A boss's line depends on the stage, so stage 2 gives 4 + 2 = 6; other catches use 3.
    if (who == 0 || who == 1) players[who]->TalkPlayer(Class(type) == kCatchClassBoss ? 4 + GmMgr_GetStageNo() : 3);
    return 1;
}

int CPlayerMgr::ResetCatchPlayerTime() {
    if (!caught) return 0;
    catchTime = catchTimeLeft = 380.0f;
    return 1;
}

int CPlayerMgr::JumpingEnemy() {
    if (!Playing()) return 0;
    // A catch already running keeps its camera, though the call still reports success.
    if (!caught) CamTo(kCamJumping);
    return 1;
}

void CPlayerMgr::InputSwing(int player, float power) {
    if (!(caught || pushedDown) || !gaugeReady) return;
    if (Class(catchType) == kCatchClassBoss && !BossMgr_CanBossCatchCancel()) return;
    // Once an event push-down's time is up, swings no longer help.
    if (pushedDown && Class(catchType) == kCatchClassEvent && !(catchTimeLeft > 0.0f)) return;
    if ((catchType & kCatchKindMask) == kCatchKindArticle)
        ArticleMgr_MessageArticleFromID(catcherId, kArticleStruggleMessage, int(100.0f * power));
    float amount = Difficulty_GetGachaInputRate() * power;
    // Only what is left can be taken, so the gauge stops at 0 and swingSum counts just what each
    // player really took: a swing worth 5 against a gauge of 3 adds 3.
    if (amount > gauge) amount = gauge > 0.0f ? gauge : 0.0f;
    gauge -= amount;
    if (player == 0 || player == 1) swingSum[player] += amount;
    // Only a catch ends here. An emptied push-down is noticed by Main through its rate.
    if (caught && gauge <= 0.0f) ReleasePlayer(1);
}

void CPlayerMgr::InputPushDownPower(float power) {
    if (!pushedDown) return;
    // For a push-down a higher gauge is worse: at gaugeMax the rate is 1 and Main takes the
    // push-down as lost. The same input weighs more as pushPower grows.
    gauge += pushPower * power;
    if (gauge > gaugeMax) gauge = gaugeMax;
}

void CPlayerMgr::EscapeVoice() {
    const int now = GetNowPlayer(0);
    const int who = now == 2 ? int(KfRandomI(2)) : now;
    if (who == 0 || who == 1) SoundMgr_StreamStart(1, kVoiceEscape[who]);
}

void CPlayerMgr::TellRoute(int outcome, int escaped) {
    // Only catches whose outcome names a route write the route value; the others leave it as it
    // was.
    if (outcome == kCatchOutcomeRoute || outcome == kCatchOutcomeBoth) EvtMgr_SetRouteValue(escaped ? kRouteEscaped : kRouteFailed);
}

void CPlayerMgr::BadEnd(int outcome) {
    // The two tests overlap on purpose: kCatchOutcomeBoth hurts both players and also marks the
    // route as failed.
    if (outcome == kCatchOutcomeDamage || outcome == kCatchOutcomeBoth) DamagePlayer(2, kDamageBadEnd);
    TellRoute(outcome, 0);
}

void CPlayerMgr::ReleasePlayer(int escaped) {
    caught = 0;
    SprStruggleEnd(0, escaped);
    const int outcome = catchType & kCatchOutcomeMask;
    // Worked out before the camera is touched. Only an enemy catch whose camera is still in catch
    // mode hands the camera back, so a mode set by someone else in the meantime is kept.
    const bool ordinary = Class(catchType) == kCatchClassEnemy && CamMode() == kCamCatch;
    // An escape frees the enemies, plays the sound and a voice, and returns before the damage
    // below.
    if (escaped) {
        EnemyMgr_ReleaseCatched();
        if (ordinary) CamNext();
        TellRoute(outcome, 1);
        Blur(0.0f, 0.05f);
        SoundMgr_SePlay(kSeEscape, 1.0f);
        EscapeVoice();
        return;
    }
    if (ordinary && pCamCtrlMgr) {
        // Without a full release motion, bank and index, the camera simply goes back; otherwise it
        // plays that motion first.
        if (releaseMotionBank == -1 || releaseMotionIndex == -1)
            CamNext();
        else
            pCamCtrlMgr->SetCamOffsetMotion(releaseMotionBank, releaseMotionIndex, releaseMotionStopFrame, -1);
    }
    BadEnd(outcome);
    // The blur fades at a fifth of the rate used after an escape.
    Blur(0.0f, 0.01f);
}

void CPlayerMgr::CancelPushDownPlayer(int escaped) {
    pushedDown = 0;
    SprStruggleEnd(1, escaped);
    const int outcome = catchType & kCatchOutcomeMask;
    if (Class(catchType) == kCatchClassEnemy) EnemyMgr_PushDownEnd(escaped ? 0 : 1);
    // The shake started in Main has length -1 and would otherwise go on without end.
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(nullptr, 0.0f, 0, 0, 0.0f);
    if (escaped) {
        if (CamMode() == kCamPushDown) CamNext();
        // Main also counts it as an escape when no enemy is left pushing. Sound and voice come
        // only if the players emptied the gauge themselves.
        if (gauge <= 0.0f) {
            SoundMgr_SePlay(kSeEscape, 1.0f);
            EscapeVoice();
        }
        TellRoute(outcome, 1);
        return;
    }
    // A lost enemy push-down goes on as an attack, and BadEnd follows for the outcome; other
    // classes go straight to BadEnd.
    if (Class(catchType) == kCatchClassEnemy) PushDownAttackPlayer();
    BadEnd(outcome);
}

void CPlayerMgr::PushDownAttackPlayer() {
    // The pushers (zako slots and the boss) turn into push-down attackers through their stop
    // hook, and the enemy manager marks the push-down finished.
    EnemyMgr_PushDownEnd(1);
    if (!Playing() || pushDownAttack) return;
    // Push-down and attack follow each other and are not set together; GetPushDownRate stays at 1
    // through the attack.
    pushedDown = 0;
    pushDownAttack = 1;
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamOffsetMotion(kCatchCommonBank, kPushDownAttackMotion, -1.0f, kCamPushDownAttack);
    CamShake({0.0f, -0.3f, 0.5f, 0.0f}, 10.0f, 1024, 2, 5.0f);
    landingSoundPending = 1;
    // Five frames, the same as the delay of the shake above, so the landing sound and the jolt
    // come together.
    landingSoundTimer = 5.0f;
    const int now = GetNowPlayer(0);
    const int who = now == 2 ? int(KfRandomI(2)) : now;
    if (who == 0 || who == 1) SoundMgr_SePlay(kSeThrow[who], 1.0f);
}

int CPlayerMgr::PreThrowPlayer(int, float catchFrame, float grace) {
    if (!Playing()) return 0;
    // A repeated call succeeds without restarting the grace time or the camera.
    if (throwing) return 1;
    // Until the grace runs out, PlMgr_IsThrowShotDisable still lets the players shoot.
    throwing = throwGrace = 1;
    throwGraceTimer = grace;
    CamCtrlMgr_SetCatchModeFrame(catchFrame);
    CamTo(kCamThrow);
    return 1;
}

int CPlayerMgr::ThrowPlayer(int, int, int motion) {
    // The throw must have been announced by PreThrowPlayer.
    if (!throwing) return 0;
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamOffsetMotion(kCatchCommonBank, motion, -1.0f, kCamThrown);
    landingSoundPending = 1;
    landingSoundTimer = 35.0f;
    const int now = GetNowPlayer(0);
    const int who = now == 2 ? int(KfRandomI(2)) : now;
    if (who == 0 || who == 1) SoundMgr_SePlay(kSeThrow[who], 1.0f);
    return 1;
}

float CPlayerMgr::GetPushDownRate() const {
    if (pushDownAttack) return 1.0f;
    // The check on gaugeMax avoids a division by zero; an empty gauge range counts as rate 0,
    // which Main takes as an escape.
    if (pushedDown) return gaugeMax > 0.0f ? gauge / gaugeMax : 0.0f;
    return 0.0f;
}

void CPlayerMgr::PushDownProc() {
    const float step = Step();
    pushPower += kPushPowerGrowth * step;
    if (catchTime > 0.0f) catchTimeLeft -= step;
    if (Class(catchType) == kCatchClassEvent && catchTime > 0.0f && gaugeReady) {
        // Rises from 0.5 at the start to 1.5 when the time is up, and goes on rising after that.
        const float a = 1.5f - catchTimeLeft / catchTime;
        // A full turn is 65536, so 1048576 makes 16 turns while a rises by 1. With negative halves
        // folded up, this gives 32 pulses of pressure over the event; those under 0.3 are left
        // out.
        float p = KfSin(int(a * 1048576.0f));
        p = p < 0.0f ? -p : p;
        if (gauge > 0.0f) {
            // After the time is up the pressure is steady and strong: a is at least 1.5, so the
            // power is 0.6 or more.
            if (catchTimeLeft <= 0.0f)
                InputPushDownPower(a * 0.4f);
            else if (p >= 0.3f)
                InputPushDownPower(p * 0.09f * Difficulty_GetGachaPushDownEventRate());
        }
        // Takes a full gauge back a little before Main reads the rate: with gaugeMax 500 and
        // pushPower 1 it falls to 499.99, so the event is not taken as lost on this frame.
        if (pushedDown && gauge >= gaugeMax) gauge -= 0.01f * pushPower;
    }
}

int CPlayerMgr::CheckGameContinue() {
    if (GetNowPlayer(0) != -1) return 0;
    if (pGameMgr) pGameMgr->NotifyMessage(3);
    for (CPlayer* p : players)
        if (p->mode != kPlWait) p->mode = kPlGameOverInit;
    return 1;
}

void CPlayerMgr::ToModes(int from, int to, int mode) {
    for (CPlayer* p : players)
        if (p->mode >= from && p->mode <= to) p->mode = mode;
}

void CPlayerMgr::SetHoldMode(int skip) {
    holdMode = 1;
    holdSkip = skip;
    SprHold(1);
    ToModes(kPlCharaInit, kPlEnding, kPlHold);
}
void CPlayerMgr::ResetHoldMode() {
    holdMode = holdSkip = 0;
    SprHold(0);
    // Only held players are moved, and they go to kPlGameInit, not back to the mode they had
    // before the hold.
    ToModes(kPlHold, kPlHold, kPlGameInit);
}
void CPlayerMgr::SetSelectMode() {
    // Ends a hold first, so that its display and skip flag do not outlast it.
    if (holdMode) ResetHoldMode();
    selectMode = 1;
    ToModes(kPlCharaInit, kPlEnding, kPlSelect);
}
void CPlayerMgr::ResetSelectMode() {
    selectMode = 0;
    ToModes(kPlSelect, kPlSelect, kPlGameInit);
}
void CPlayerMgr::SetResultMode() {
    resultMode = 1;
    ToModes(kPlCharaInit, kPlEnding, kPlResult);
}
void CPlayerMgr::ResetResultMode() {
    resultMode = 0;
    ToModes(kPlResult, kPlResult, kPlGameInit);
}
void CPlayerMgr::SetEndingMode() { ToModes(kPlCharaInit, kPlEnding, kPlEnding); }

void CPlayerMgr::LynchStep(float step) {
    if (GmMgr_GetGameMode() != 3) {
        // Leaving game mode 3 ends a display in any state and hides it.
        if (lynchState) lynchState = 3, SprLynch(0);
    } else if (lynchState == 1) {
        lynchTimer += step;
        // The display appears only if a throw or push-down attack is still going on after 30
        // frames; otherwise the state falls back to 0 and may start again.
        if (lynchTimer >= 30.0f) lynchState = throwing || pushDownAttack ? 2 : 0;
        if (lynchState == 2) SprLynch(2);
    } else if (lynchState == 2) {
        lynchTimer += step;
        // The timer was not reset on entering state 2, so 180 counts from the start and the
        // display stands for about 150 frames.
        if (lynchTimer >= 180.0f) lynchState = 3, SprLynch(3);
    }
}

void CPlayerMgr::Main() {
    const int level = g_CPauseMgr.Level();
    const float step = Step();
    // Paused, the lynch display's timers stand still.
    if (level < 1) LynchStep(step);
    // The HUD is handled before the pause check, so it runs at each pause level.
    SprMain();
    if (level >= 1) return;
    if (caught) {
        if (catchTime > 0.0f) catchTimeLeft -= step;
        // The enemies' side finishing the catch means the players did not get free in time.
        if (EnemyMgr_IsCatchEnd()) ReleasePlayer(0);
    }
    if (pushedDown) {
        PushDownProc();
        const float rate = GetPushDownRate();
        // Both ways out are tested before the shake. At rate 0.5 the shake has strength 0.3 and
        // roll 64, and since its length is endless it starts only when none is running.
        if (rate <= 0.0f || (Class(catchType) == kCatchClassEnemy && EnemyMgr_GetNumPushDown() <= 0))
            CancelPushDownPlayer(1);
        else if (rate >= 1.0f)
            CancelPushDownPlayer(0);
        else if (!CamCtrlMgr_IsShake())
            CamShake({0.0f, 0.0f, 0.6f * rate, 0.0f}, -1.0f, int(128.0f * rate), 0, 0.0f);
    }
    // A push-down lost just above comes here in the same frame, so EnemyMgr_PushDownEnd must
    // already have made attackers of the pushers, or the attack would end at once.
    if (pushDownAttack && EnemyMgr_GetNumPushDownAttack() < 1) {
        pushDownAttack = 0;
        if (CamMode() == kCamPushDownAttack || CamMode() == kCamLynch) CamNext();
    }
    if (throwing) {
        if (throwGrace) {
            throwGraceTimer -= step;
            if (throwGraceTimer <= 0.0f) throwGrace = 0;
        }
        // The throw lasts until nobody throws or lynches and the lynch camera has gone; only then
        // does the camera return from a throw mode.
        if (!EnemyMgr_IsThrowing() && EnemyMgr_GetNumLynch() < 1 && CamMode() != kCamLynch) {
            throwing = 0;
            if (CamMode() == kCamThrow || CamMode() == kCamThrown) CamNext();
        }
    }
    // Starts the lynch display's wait once the camera enters the lynch mode during a throw or
    // push-down attack.
    if ((throwing || pushDownAttack) && lynchState == 0 && CamMode() == kCamLynch) {
        lynchState = 1;
        lynchTimer = 0;
    }
    // Throws and push-down attacks share this one timer, so a later one replaces a sound still
    // waiting.
    if (landingSoundPending) {
        landingSoundTimer -= step;
        if (landingSoundTimer <= 0.0f) {
            landingSoundPending = 0;
            SoundMgr_SePlay(kSeLanding, 1.0f);
        }
    }
}

MlTask* new_PlayerMgr(MlTask* parent) { return new CPlayerMgr(parent); }

void PlMgr_Init() {
    if (pPlayerMgr) pPlayerMgr->Init();
}
void PlMgr_StageParameterInit() {
    if (!pPlayerMgr) return;
    for (CPlayer* p : pPlayerMgr->players) p->StageParameterInit();
}
void PlMgr_CalcTargetVector() {
    if (!pPlayerMgr) return;
    for (CPlayer* p : pPlayerMgr->players) p->CalcTargetVector();
}
int PlMgr_DamagePlayer(int player, int kind) { return pPlayerMgr ? pPlayerMgr->DamagePlayer(player, kind) : 0; }
int PlMgr_CanDamagePlayer(int player) { return pPlayerMgr ? pPlayerMgr->CanDamagePlayer(player) : 0; }
int PlMgr_IsCatched() { return pPlayerMgr ? pPlayerMgr->caught : 0; }
int PlMgr_IsPushDowned() { return pPlayerMgr ? pPlayerMgr->pushedDown : 0; }
int PlMgr_IsThrowShotDisable() {
    // Shooting is blocked from the end of the grace time until the camera is in mode 8, which is
    // kCamThrown.
    return pPlayerMgr && pPlayerMgr->throwing && !pPlayerMgr->throwGrace && CamCtrlMgr_GetCamCtrlMode() != 8;
}
int PlMgr_GetCatchType() {
    // catchType keeps its value after a catch ends, so it is reported only while a catch,
    // push-down or attack is on.
    return pPlayerMgr && (pPlayerMgr->caught || pPlayerMgr->pushedDown || pPlayerMgr->pushDownAttack) ? pPlayerMgr->catchType
                                                                                                      : 0;
}
void PlMgr_ReleasePlayer() {
    // Ends the catch as a failure, with its damage and route value; the test for caught keeps that
    // from happening outside a catch.
    if (pPlayerMgr && pPlayerMgr->caught) pPlayerMgr->ReleasePlayer(0);
}
float PlMgr_GetPushDownRate() { return pPlayerMgr ? pPlayerMgr->GetPushDownRate() : 0.0f; }
float PlMgr_GetSwingRate() {
    // 1 at the start of a catch, 0 when it is swung empty.
    return pPlayerMgr && pPlayerMgr->gaugeMax > 0.0f ? pPlayerMgr->gauge / pPlayerMgr->gaugeMax : 0.0f;
}
void PlMgr_SetSwingRate(float rate) {
    if (!pPlayerMgr) return;
    // The rate is not limited here, so callers should stay within 0 to 1. The display is refreshed
    // after the gauge has changed.
    pPlayerMgr->gauge = pPlayerMgr->gaugeMax * rate;
    pPlayerMgr->SprSwingRate();
}
void PlMgr_InputSwing(int player, float power) {
    if (pPlayerMgr) pPlayerMgr->InputSwing(player, power);
}
void PlMgr_InputPushDownPower(float power) {
    if (pPlayerMgr) pPlayerMgr->InputPushDownPower(power);
}
void PlMgr_SetHoldMode(int skip) {
    if (pPlayerMgr) pPlayerMgr->SetHoldMode(skip);
}
void PlMgr_ResetHoldMode() {
    if (pPlayerMgr) pPlayerMgr->ResetHoldMode();
}
int PlMgr_IsHoldMode() { return pPlayerMgr ? pPlayerMgr->holdMode : 0; }
int PlMgr_IsHoldSkipMode() { return pPlayerMgr ? pPlayerMgr->holdSkip : 0; }
void PlMgr_SetSelectMode() {
    if (pPlayerMgr) pPlayerMgr->SetSelectMode();
}
void PlMgr_ResetSelectMode() {
    if (pPlayerMgr) pPlayerMgr->ResetSelectMode();
}
int PlMgr_IsSelectMode() { return pPlayerMgr ? pPlayerMgr->selectMode : 0; }
void PlMgr_SetResultMode() {
    if (pPlayerMgr) pPlayerMgr->SetResultMode();
}
void PlMgr_ResetResultMode() {
    if (pPlayerMgr) pPlayerMgr->ResetResultMode();
}
int PlMgr_IsResultMode() { return pPlayerMgr ? pPlayerMgr->resultMode : 0; }
void PlMgr_SetEndingMode() {
    if (pPlayerMgr) pPlayerMgr->SetEndingMode();
}
void PlMgr_SetSWTalkMode() {
    if (pPlayerMgr) pPlayerMgr->subWeaponTalkMode = 1;
}
void PlMgr_ResetSWTalkMode() {
    if (pPlayerMgr) pPlayerMgr->subWeaponTalkMode = 0;
}
int PlMgr_IsSWTalkMode() { return pPlayerMgr ? pPlayerMgr->subWeaponTalkMode : 0; }
int PlMgr_CheckGameContinue() { return pPlayerMgr ? pPlayerMgr->CheckGameContinue() : 0; }
CAvpDiamante* PlMgr_GetDiamantePtr() { return pPlayerMgr ? pPlayerMgr->effectData : nullptr; }
// Set only when both players have it.
int PlMgr_GetOneCoinFlag() { return pPlayerMgr ? pPlayerMgr->players[0]->oneCoin && pPlayerMgr->players[1]->oneCoin : 0; }
int PlMgr_GetUntilPlayer() {
    if (!pPlayerMgr) return -1;
    // Goes by who has started, not by who is in play now, unlike GetNowPlayer, but gives the same
    // codes.
    const int a = pPlayerMgr->players[0]->started, b = pPlayerMgr->players[1]->started;
    return a && b ? 2 : a ? 0 : b ? 1 : -1;
}

