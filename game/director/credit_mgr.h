// The credit manager: the global task that turns the board library's coin and credit state
// into the cabinet's behaviour: coin sounds, the credit count and the "insert coin / press
// start" notices as sprite animations of bank 62 in the user-interface environment, blinking
// start lamps for players with enough credit, the jump to the title on a coin in the attract
// screens and the game start on START with enough credit.
#pragma once

#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"

// Display elements of one credit display.
enum { kCrInsertCoin = 0, kCrSomeCredit = 1, kCrPressStart = 2, kCrStartCost = 3, kCrContinueCost = 4, kCrNotices = 5 };
constexpr int kCrDigits = 6;
// The displays: the shared one of the attract screens and one per player.
enum { kCrShared = 0, kCrPlayer1 = 1, kCrPlayer2 = 2, kCrDisplays = 3 };
// Display modes.
enum { kCrDisplayNone = 0, kCrDisplayShared = 1, kCrDisplayPerPlayer = 2, kCrDisplayGame = 3 };

// Bank 62 "credit": scenes 0 to 4 the shared notices, 5 the shared digit, 6 to 10 and 11 the
// same for the per-player displays, 12 to 14 spare; 15 the crops, 16 their texture.
constexpr int kCrBank = 62;
constexpr int kCrSceneEntries = 15;
constexpr int kCrCropsEntry = 15, kCrTextureEntry = 16;
constexpr int kCrPerPlayerScenes = 6;
// Glyph cells of the shared and the per-player displays, in sprite-layout pixels.
constexpr int kCrSharedCell = 16, kCrPlayerCell = 12;
// Bank 72 "se_coin", sheet 0: the coin and credit cues.
constexpr int kCrCoinSoundBank = 72;
constexpr float kCrBlinkFrames = 90.0f;
constexpr float kCrResetFrame = 30.0f;
constexpr int kCrLampPeriodMs = 1000, kCrLampOnMs = 500;
// The costs the notices name: 1 to 9 credits.
constexpr int kCrFirstCost = 1, kCrLastCost = 9;

struct CreditDisplay {
    CCsPlayer notice[kCrNotices];
    CCsPlayer digit[kCrDigits];
    CCsPlayer* shown;      // the status notice shown, or none
    CCsPlayer* costShown;  // the cost notice shown beside it, or none
    int digitCount;        // digits of the credit string shown
    int alternate;         // which cost notice is up when both costs are above 1
};

class CCreditMgr : public MlTask {
public:
    explicit CCreditMgr(MlTask* parent);
    ~CCreditMgr() override;
    void Main() override;
    void Draw() override;
    void ExecServer();

    // 1 when enabled and the player's credit suffices for the cost (0 start, 1 continue),
    // which it takes.
    int CheckEnoughCredit(int player, unsigned char cost);
    int GetStartFlag(int player) const;
    int ReqStartFlag(int player);

    int enabled;
    int m_startFlag[2];
    int displayReset;
    int spritesBuilt;
    int displayMode;
    CCsTextureCrops* crops;
    ZeroZedozo::CScene* scenes[kCrSceneEntries];
    CreditDisplay display[kCrDisplays];
    float blink;
    int cycleWrap;
    char lastString[4][16];
    int changed;
    int changedSlot;
    int lampRequest[2];

    // The display's notice of the player's credit for the cost (0 start, 1 continue): a
    // continue's names its price; a start's names the start's and the continue's prices above
    // one credit, in turn when both are.
    void ShowStatus(CreditDisplay& d, int player, int cost, const char* string);

private:
    void BuildSprites();
    void RunDisplay();
    void SetLayout();
    void SetDigits(CreditDisplay& d, const char* string);
    void DrawDisplay(CreditDisplay& d, float x, float y, float cell);
};

extern CCreditMgr* pCreditMgr;

// The cost whose notice a player's display shows: the continue's (1) with the start flag or in
// player modes 8 to 11, else the start's (0).
int CreditNoticeCost(int startFlag, int playerMode);

MlTask* new_CreditMgr(MlTask* parent);
void CreditMgr_Init();
void CreditMgr_ExecServer();
// Clears both start flags: 1, or 0 without the manager.
int CreditMgr_ResetStartFlag();
// Asks for the player's start lamp in the current lamp period.
void CreditMgr_ReqStartLampSet(int player);
// The animation bank of a credit-string character (screen ratio class 2 or another).
int CreditCharBank(char c, int wide);
