// The player manager: the two players and the one door the game reaches them through: messages
// and damage, the script's hold, select, result and ending modes, and the states in which the
// enemies take the gun away (caught with a struggle gauge, thrown, pushed down, push-down
// attack, lynch).
#pragma once

#include "game/core/upper_links.h"

#include "framework/task/ml_task.h"
#include "game/combat/player.h"
#include "game/combat/player_effect.h"

class CAvpDiamante;
class CCsTextureCrops;
struct CPlayerMgrHud;
struct KfVectorQXGL;

// The player effects' data: bank 60, native entry 2 and resource entry 5.
constexpr int kPlEffectBank = 60, kPlEffectNative = 2, kPlEffectResource = 5;

// Catch type bits.
constexpr int kCatchKindMask = 0x3, kCatchKindArticle = 2;
constexpr int kCatchClassMask = 0x1C, kCatchClassEnemy = 0, kCatchClassBoss = 8, kCatchClassEvent = 12;
constexpr int kCatchOutcomeMask = 0xE0, kCatchOutcomeDamage = 0x20, kCatchOutcomeRoute = 0x40, kCatchOutcomeBoth = 0x60;
// The gauge kind that asks for a fixed gauge.
constexpr int kGaugeFixed = 0x12345678;
// Route values told to the event script.
constexpr int kRouteEscaped = 291, kRouteFailed = 292;

class CPlayerMgr : public MlTask {
public:
    explicit CPlayerMgr(MlTask* parent);
    ~CPlayerMgr() override;

    void Main() override;
    void Draw() override;

    void Init();
    // Loads the effect data of every player effect; without it none plays.
    void UfrInit();
    // HUD (nothing without data bank 61).
    void SprInit();
    void SprRelease();
    void SprMain();
    void SetStageSpriteData(int bank, int cropsEntry, int textureEntry, int entry0, int entry1);
    void ReleaseStageSpriteData();
    // Kind 0 the common crops, else the stage's.
    CCsTextureCrops* TextureCrops(int kind) const;
    // The hold display comes (1) or leaves (0).
    void SprHold(int on);
    void SprSwingRate();
    void SprStruggleEnd(int pushDown, int escaped);
    void SprLynch(int state);
    // The gauge, its frame and the hint of a struggle of kind 1 (caught) or 2 (pushed down).
    void StruggleStart(int kind);
    int SendMessage(int player, int message, int value, int extra);
    int DamagePlayer(int player, int kind);
    int CanDamagePlayer(int player) const;
    int GetNowPlayer(int wide) const;
    int GetPlayerLife() const;
    int GetPlayerParam(int player, int kind, int a, int b) const;
    int GetPlayerPosition(KfVectorQXGL* out, int player, float sideOffset, int forced) const;
    int GetPlayerShotVector(KfVectorQXGL* world, KfVectorQXGL* mirrored, void* ignored, KfVectorQXGL* doubled,
                            int player) const;
    void GetPlayerShot2DPosition(int player, float* x, float* y, int* shot, int* onScreen) const;
    int CatchPlayer(int ignored, int catchType, int gaugeKind, float gaugeScale, float catchTime, int releaseBank,
                    int releaseIndex, int catcherId, float releaseStopFrame);
    int ResetCatchPlayerTime();
    int JumpingEnemy();
    int PreThrowPlayer(int ignored, float catchFrame, float grace);
    int ThrowPlayer(int, int, int motion);
    void PushDownAttackPlayer();
    // The struggle display of the catch or push-down that starts.
    void SetShakeSprite();
    void InputSwing(int player, float power);
    void InputPushDownPower(float power);
    void ReleasePlayer(int escaped);
    void CancelPushDownPlayer(int escaped);
    void PushDownProc();
    float GetPushDownRate() const;
    int CheckGameContinue();
    void SetHoldMode(int skip);
    void ResetHoldMode();
    void SetSelectMode();
    void ResetSelectMode();
    void SetResultMode();
    void ResetResultMode();
    void SetEndingMode();

    CPlayer* players[2] = {nullptr, nullptr};
    int holdMode = 0, holdSkip = 0;
    int selectMode = 0, resultMode = 0, subWeaponTalkMode = 0;
    int caught = 0;
    float catchTime = 0, catchTimeLeft = 0;
    int releaseMotionBank = -1, releaseMotionIndex = -1;
    float releaseMotionStopFrame = -1.0f;
    int catcherId = 0;
    int catchType = 0;
    int pushedDown = 0;
    float pushPower = 1.0f;
    int pushDownAttack = 0;
    int throwing = 0;
    int throwGrace = 1;
    float throwGraceTimer = 0;
    float gauge = 0;
    float swingSum[2] = {0, 0};
    float gaugeMax = 0;
    int gaugeReady = 0;
    int lynchState = 0;
    float lynchTimer = 0;
    CPlayerEffect* bulletMarks[kBulletMarkSlots] = {};
    CAvpDiamante* effectData = nullptr;
    CPlayerMgrHud* hud = nullptr;
    int landingSoundPending = 0;
    float landingSoundTimer = 0;

private:
    // The lynch display's state and timer by the frame step.
    void LynchStep(float step);
    void ToModes(int from, int to, int mode);
    void EscapeVoice();
    void TellRoute(int outcome, int escaped);
    void BadEnd(int outcome);
    int Playing() const { return GetNowPlayer(0) != -1; }
};

extern CPlayerMgr* pPlayerMgr;

MlTask* new_PlayerMgr(MlTask* parent);

void PlMgr_Init();
void PlMgr_StageParameterInit();
void PlMgr_CalcTargetVector();
int PlMgr_DamagePlayer(int player, int kind);
int PlMgr_CanDamagePlayer(int player);
int PlMgr_IsCatched();
int PlMgr_IsPushDowned();
int PlMgr_IsThrowShotDisable();
int PlMgr_GetCatchType();
void PlMgr_ReleasePlayer();
float PlMgr_GetPushDownRate();
float PlMgr_GetSwingRate();
void PlMgr_SetSwingRate(float rate);
void PlMgr_InputSwing(int player, float power);
void PlMgr_InputPushDownPower(float power);
void PlMgr_SetHoldMode(int skip);
void PlMgr_ResetHoldMode();
int PlMgr_IsHoldMode();
int PlMgr_IsHoldSkipMode();
void PlMgr_SetSelectMode();
void PlMgr_ResetSelectMode();
int PlMgr_IsSelectMode();
void PlMgr_SetResultMode();
void PlMgr_ResetResultMode();
int PlMgr_IsResultMode();
void PlMgr_SetEndingMode();
void PlMgr_SetSWTalkMode();
void PlMgr_ResetSWTalkMode();
int PlMgr_IsSWTalkMode();
int PlMgr_CheckGameContinue();
int PlMgr_GetOneCoinFlag();
int PlMgr_GetUntilPlayer();
// The player effects' data; null without the manager.
CAvpDiamante* PlMgr_GetDiamantePtr();
// The HUD crops: kind 0 the common ones, else the stage's; null without them.
CCsTextureCrops* PlMgr_GetTextureCropsPtr(int kind);
void PlMgr_SetStageSpriteData(int bank, int cropsEntry, int textureEntry, int entry0, int entry1);
void PlMgr_ReleaseStageSpriteData();
// The players' common sprite crops (the game manager's continue sprite is drawn with them); none
// without the HUD bank.
CCsTextureCrops* PlMgr_GetSpriteCrops();
