// One player of the cabinet: play modes from waiting for a coin through play, continue and
// game over; life, magazine and sub-weapon stock; score, counters and statistics per stage;
// spoken lines; the firing sound and gun motor.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"
#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"

class CTrunk;
struct CPlayerHud;

// Play modes.
enum {
    kPlWait = 0, kPlCharaInit = 1, kPlGameInit = 2, kPlPlay = 3, kPlHold = 4, kPlSelect = 5, kPlResult = 6,
    kPlEnding = 7, kPlContInit = 8, kPlCont = 9, kPlGameOverInit = 10, kPlGameOver = 11,
};

constexpr int kPlStages = 7;
constexpr int kPlStats = 12;
constexpr int kPlItems = 9;
constexpr int kPlMagazine = 30;
constexpr int kPlSubWeaponStart = 3;
constexpr int kPlSubWeaponMax = 5;
constexpr int kPlScoreMax = 9999999;
constexpr int kPlDamageScore = 700;
constexpr float kPlInvincible = 180.0f;
constexpr float kPlContinue = 900.0f;
constexpr float kPlContinueDropBelow = 630.0f;
constexpr float kPlContinueStep = 90.0f;
constexpr int kPlTalkKinds = 11;
// Damage kinds.
constexpr int kPlDamageKinds = 39;
// Branches of the weapon trunk: the reload motion and the sub-weapon throw (motion list 0
// while the button is held, 1 for the release).
constexpr int kWeaponReload = 0, kWeaponThrow = 1;

class CPlayer : public MlTask {
public:
    CPlayer(MlTask* parent, int index);
    ~CPlayer() override;

    void Init();
    void SndInit();
    void GameParameterInit();
    void StageParameterInit();
    void ContinueParameterInit();

    void Pre() override;
    void Main() override;
    void Post() override;
    void Draw() override;
    void Kill() override;

    int SendMessage(int message, int value, int extra);
    int DamagePlayer(int kind, int both);
    int CanDamagePlayer() const;
    int CheckPlayerGameMode(int wide) const;
    void GetPlayerShot2DPosition(float* x, float* y, int* shot, int* onScreen) const;
    int GetPlayerParam(int kind, int a, int b) const;
    void TalkPlayer(int kind);
    void CalcTargetVector();
    // The aim ray through the gun's place on the screen of environment env seen by camera cam;
    // any output may be null; 0 without the camera position or matrix.
    int GetTarget(int env, int cam, KfVectorQXGL* outCamPos, KfVectorQXGL* world, KfVectorQXGL* mirrored,
                  KfVectorQXGL* doubled, KfVectorQXGL* view);
    void ShotProc();
    void Shot();
    void FicShotProc();
    void ReqFictitiousShot();
    void ReloadProc();
    void ShotSWProc();
    void ShotSW();
    void SwingProc();

    // Effect trunks (none without the player manager's effect data).
    void UfrInit();
    void UfrRelease();
    void UfrMain();
    void UfrPost();
    void UfrDraw();
    // Whether the trunks and the HUD step this frame (the tutorial only when not paused).
    bool UfrStepping() const;
    // The magazine display and the muzzle flash after a shot; the magazine and the gun at a
    // reload's start; the full magazine after a refill or a game init.
    void UfrShot();
    void UfrReload();
    void UfrRefill();
    // Replaces the damage trunk with effect data `data` playing branch `branch`.
    void UfrDamage(int data, int branch);
    // The cue and the effect of a damage kind (none outside the table).
    void DamageEffect(int kind);

    // HUD (nothing without data bank 61).
    void SprInit();
    void SprRelease();
    void SprMain();
    void SprDraw();
    void SetStageSpriteData(int bank, int entry);
    void ReleaseStageSpriteData();
    // The life display: the live bank of the life, or after damage the losing-a-life bank first.
    void SprLife(int damaged);
    // The stock display: set (its last frame but one) or after a throw (from its start).
    void SprStock(int afterThrow);
    void SprReloadPrompt();
    // The continue display: its start, or its end animation when the countdown runs out.
    void SprContinue(int start);
    // The damage overlays of a kind; `both` when the damage was dealt to both players.
    void SprDamage(int kind, int both);
    void SprHideOverlays();
    void SprHidePopups();
    enum { kPopLife, kPopStock, kPopItem };
    // The pick-up pop-up of that kind in its wide or 4:3 bank (an item's with the bonus
    // figure `extra`).
    void SprPopup(int kind, int bankWide, int bank43, int extra);
    // The headshot figure of chain step n (0 hides it).
    void SprHeadshot(int n);
    bool ReloadPromptShown() const;

    // The stage score (stats[0] of the current stage).
    int& Score();
    int Stage() const;

    int8_t index;
    int mode = kPlWait;
    int life = 0;
    int lifeStart = 0;
    int lifeMax = 0;
    int subWeaponStart = kPlSubWeaponStart;
    int stats[kPlStats][kPlStages] = {};
    int stageValue[kPlStages] = {};
    int headshotChain = 0;
    float chainTimer = 0;
    float continueTimer = 0;
    float invincibleTimer = 0;
    int hurtVoicePending = 0;
    int emptyPrompt = 0, emptyPromptHold = 0;
    float emptyPromptTimer = 0;
    int reloadSoundDue = 0;
    int started = 0;
    int startDebounce = 0;
    int oneCoin = 1;
    int itemCount[kPlItems] = {};
    KfVectorQXGL camPos{}, aimWorld{}, aimView{}, aimMirror{}, aimDouble{};
    int shotThisFrame = 0;
    float swingSoundTimer = 0;
    int targetsValid = 0, aimLineSent = 0;
    int rounds = kPlMagazine;
    int magazine = kPlMagazine;
    float fireTimer = 0;
    float aimLineTimer = 0;
    float reloadTimer = 0;
    int refillRequest = 0;
    int triggerReady = 1;
    int soundHandle = -1;
    int firingLoop = 0;
    int firingWithRounds = 0;
    float firingLoopTimer = 0;
    int subWeapons = kPlSubWeaponStart;
    float throwTimer = 0;
    int thrown = 0;
    int throwState = 0;
    float talkTimer = 0;
    int talkCount = 0;
    float holdTime = 18.0f;
    int talkLast[5] = {-1, -1, -1, -1, -1};
    ZvCollisionLine shotLine{};
    ZvCollisionLine aimLine{};
    int headshotShown = 0;  // the headshot display's figure, 0 hidden
    int continueOld = 0;    // trigger or weapon held last frame in the countdown and game over
    CTrunk* magazineTrunk = nullptr;
    CTrunk* weaponTrunk = nullptr;
    CTrunk* muzzleTrunk = nullptr;
    CTrunk* damageTrunk = nullptr;
    KfMatrixQXGL muzzleMatrix{};
    int shotCounter = 0;
    CPlayerHud* hud = nullptr;

private:
    // Mode handlers: each returns 1 when it changed the mode (the new one runs at once).
    int ModeProc();
    int WaitProc(int cost);
    int CharaInit();
    int GameInit();
    int PlayProc();
    int ContInit();
    int ContProc();
    int Continued();
    void SndPost();
    void SndMain();
    void EventSkip();
    int PressedAgain();
};
