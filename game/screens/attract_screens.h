// The attract cycle's screens as classes: the notice screens (rating, logo, warning), the
// power-on screen, advertising, title, tutorial, demo and ranking, and the coming-soon notice.
// Each is a task under the mode controller made by its mode factory (screens.h); a screen
// queues its banks when made, builds its sprites once they are loaded and then sets its
// data-ready bit, and ends by asking for its successor mode.
#pragma once

#include <cstdint>

#include "game/core/backup_records.h"
#include "game/screens/cs_player.h"
#include "framework/task/ml_task.h"

// The data-ready bit of a screen's task flag word: Main and Draw do nothing before it.
constexpr uint32_t kScreenDataReady = 0x20000000u;

// Asks the mode controller for the successor of the current mode (the warning and logo
// skipped once shown).
void ScreenRequestNextMode();
// 1 while the screen's layout is the wide one (1280 x 768), else 0 (640 x 480).
int ScreenIsWide();
// Makes the sprite environment (render environment 15) current; false without it.
bool ScreenSpriteEnv();
// One sprite step and its draw queue.
void ScreenStep(CCsPlayer* player);
// Queues a bank's load with its bind flag, and its free.
void ScreenLoadBank(int bank);
void ScreenFreeBank(int bank);
// The clear colour (0, 0, 0, alpha).
void ScreenBackColor(float alpha);
// The unit matrix moved by (x, y) pixels.
KfMatrixQXGL ScreenTranslated(float x, float y);

// ---- the notice screens --------------------------------------------------------------------

// Bank 67: the notices, the title's layers and the serial id's glyphs.
constexpr int kNoticeBank = 67;
constexpr int kNoticeLogoScene = 0, kNoticeComingSoonScene = 1, kNoticeRatingScene = 2, kNoticeGlyphScene = 5;
constexpr int kNoticeTitleBgScene = 7, kNoticeTitleLogoScene = 8, kNoticeWarningScene = 9;
constexpr int kNoticeCrops = 10, kNoticeGlyphCrops = 11, kNoticeWarningCrops = 12;
constexpr int kNoticeTexture = 13, kNoticeTextureOther = 14, kNoticeGlyphTexture = 15, kNoticeWarningTexture = 16;
// Banks of the one-bank notices: wide, 4:3.
constexpr int kNoticeBankWide = 0, kNoticeBank43 = 1;
// The warning moves on this long after it is ready.
constexpr float kWarningFrames = 600.0f;

// A full-screen notice played once; at its end the successor mode is asked for.
class CSpriteScreen : public MlTask {
public:
    explicit CSpriteScreen(MlTask* parent);
    ~CSpriteScreen() override;
    void Main() override;
    void Draw() override;

    CCsPlayer spritePlayer;
    ZeroZedozo::CScene* scene;
    CCsTextureCrops* csTextures;
    int textureEntry;

protected:
    // Builds the notice of `sceneEntry` once bank 67 is loaded.
    void Build(int sceneEntry);
};
class CRatingScreen : public CSpriteScreen {
public:
    using CSpriteScreen::CSpriteScreen;
    void Pre() override;
};
class CLogoScreen : public CSpriteScreen {
public:
    using CSpriteScreen::CSpriteScreen;
    void Pre() override;
};

// The warning: shown for 600 frames whatever its animation's length.
class CWarnDisp : public MlTask {
public:
    explicit CWarnDisp(MlTask* parent);
    ~CWarnDisp() override;
    void Pre() override;
    void Main() override;
    void Draw() override;

    float elapsed;
    CCsPlayer spritePlayer;
    ZeroZedozo::CScene* scene;
    CCsTextureCrops* csTextures;
    int textureEntry;
};

// A notice meant to run inside the game: once played it sends the game manager message 10 and
// ends. Nothing makes one.
class CComingSoon : public MlTask {
public:
    explicit CComingSoon(MlTask* parent);
    ~CComingSoon() override;
    void Pre() override;
    void Main() override;
    void Draw() override;

    CCsPlayer spritePlayer;
    ZeroZedozo::CScene* scene;
    CCsTextureCrops* csTextures;
    int textureEntry;
};

// ---- power-on ------------------------------------------------------------------------------

// One power-on step a frame; when they are done, the successor of mode 0.
class CJvsCon : public MlTask {
public:
    explicit CJvsCon(MlTask* parent);
    void Main() override;

    int32_t frameCount;
    int32_t initStep;  // the next step; negative once the steps are done
};

// ---- advertising ---------------------------------------------------------------------------

// The glyphs of the serial ids: character k of the string is bank k (wide) or 37 + k (4:3).
constexpr char kAdvertiseGlyphs[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
constexpr int kAdvertiseGlyphCount = sizeof kAdvertiseGlyphs - 1;
constexpr int kAdvertiseTextBytes = 512;
constexpr float kAdvertiseSerialFrames = 240.0f;
// The language word the advertise script reads: language 0, the others.
constexpr int kAdvertiseLanguage0 = 291, kAdvertiseLanguageOther = 292;

class CAdvertise : public MlTask {
public:
    explicit CAdvertise(MlTask* parent);
    ~CAdvertise() override;
    void Init();
    void Main() override;
    void Draw() override;
    void Exit() {}
    // The serial ids for 240 frames; 0 (nothing) while bank 67 is not loaded.
    int ShowSerialID();

    float elapsed;
    float serialIdTime;
    CCsPlayer idPlayer;
    ZeroZedozo::CScene* glyphScene;
    CCsTextureCrops* csTextures;
    int textureEntry;
    char mainBoardIdText[kAdvertiseTextBytes];
    char baseBoardIdText[kAdvertiseTextBytes];

private:
    void DrawLine(const char* text, float x, float y, float advance, int wide);
};

extern CAdvertise* g_pAdvertise;

// ---- title ---------------------------------------------------------------------------------

constexpr int kTitleEffectBank = 180;
constexpr float kTitleFrames = 420.0f;
// The title music: archive partition 1, file 219, on stream port 1.
constexpr int kTitleMusic = 65755, kTitleMusicPort = 1;
// The title layers' banks: wide, 4:3.
constexpr int kTitleBankWide = 0, kTitleBank43 = 3;

class CTitle : public MlTask {
public:
    explicit CTitle(MlTask* parent);
    ~CTitle() override;
    void Pre() override;
    void Main() override;
    void Draw() override;

    float elapsed;
    CCsTextureCrops* csTextures;
    int textureEntry;
    CCsPlayer logoPlayer;
    ZeroZedozo::CScene* logoScene;
    CCsPlayer bgPlayer;
    ZeroZedozo::CScene* bgScene;
};

// ---- tutorial and demo ---------------------------------------------------------------------

// Bank 181: the panels' scenes (sub panel 2, panel 3), their crops (4), the recorded play (5)
// and the panels' textures (6 for language 0, else 7).
constexpr int kTutorialBank = 181;
constexpr int kTutorialSubPanelScene = 2, kTutorialPanelScene = 3, kTutorialCrops = 4, kTutorialRecord = 5;
constexpr int kTutorialTexture = 6, kTutorialTextureOther = 7;
constexpr int kTutorialRecordSlot = 3;
constexpr int kTutorialPanels = 8;
constexpr float kTutorialPanelFrames = 160.0f, kTutorialCloseFrames = 30.0f;
constexpr float kTutorialFrames = 1600.0f;
// The recorded generators' seed, so that the recorded play repeats.
constexpr uint64_t kTutorialSeed = 10101;
// When each explanation starts (the ninth never does) and its {open, close} banks: panel wide,
// panel 4:3, sub panel wide and 4:3 (-1: none).
extern const float g_fTutirialTiming[kTutorialPanels + 1];
extern const int g_iTutorialAnimBanks[kTutorialPanels + 1][2];
extern const int g_iTutorialAnimBanks_VGA[kTutorialPanels + 1][2];
extern const int g_iTutorialSubAnimBanks[kTutorialPanels + 1][2];
extern const int g_iTutorialSubAnimBanks_VGA[kTutorialPanels + 1][2];

class CTutorial : public MlTask {
public:
    explicit CTutorial(MlTask* parent);
    ~CTutorial() override;
    void Pre() override;
    void DemoDatLoad();
    void Main() override;
    void Draw() override;

    float elapsed;
    float panelTime;
    int32_t panelNo;
    int32_t panelState;  // 0 none, 1 shown, 2 closing
    const uint8_t* demoData;
    int textureEntry;
    CCsTextureCrops* csTextures;
    CCsPlayer panelPlayer;
    ZeroZedozo::CScene* panelScene;
    CCsPlayer subPanelPlayer;
    ZeroZedozo::CScene* subPanelScene;

private:
    bool HasSubPanel() const;
    void ShowBanks(int which);  // 0 open, 1 close
};

constexpr int kDemoCount = 3;
constexpr int kDemoSoundRecords = 16384;
// One sound record of a demo's list: at a movie frame, a cue on a player handle (-1: the
// rotating players).
struct DemoSoundRecord {
    int16_t frame;
    int8_t handle;
    uint8_t pad;
    int32_t cue;
    float volume;
};
static_assert(sizeof(DemoSoundRecord) == 12, "12-byte records");
extern const int demoStSc[kDemoCount * 2];
extern const int demoBgm[kDemoCount];
extern const DemoSoundRecord* const demosoundbuf[4];
// The sound lists' lengths (each list ends before its count).
extern const int demosoundcount[kDemoCount];

class CDemo : public MlTask {
public:
    explicit CDemo(MlTask* parent);
    ~CDemo() override;
    void Main() override;

    int32_t frameCount;
    int32_t moviePlaying;
};

extern CDemo* pDemoMgr;
extern int s_demoCnt;
int DemoMgr_GetStageNo(int);
int DemoMgr_GetSceneNo(int);

// ---- ranking -------------------------------------------------------------------------------

// Bank 70: the set's effect (0, resources 1), the rows' scenes (plate 2, name 3, place 4,
// digits 5, background 6, total rank 7), crops (8) and texture (9).
constexpr int kRankingBank = 70;
constexpr int kRankingPlateScene = 2, kRankingNameScene = 3, kRankingPlaceScene = 4, kRankingDigitScene = 5;
constexpr int kRankingBgScene = 6, kRankingTotalScene = 7, kRankingCrops = 8, kRankingTexture = 9;
// The background's models (bank 126) and the rows' resources (bank 8) and stage textures (bank 1).
constexpr int kRankingModelBank = 126, kRankingResourceBank = 8, kRankingTextureBank = 1;
constexpr float kRankingFrames = 600.0f;
constexpr int kRankingRows = 10;
constexpr int kRankingDigits = 7;
constexpr int32_t kRankingScoreMax = 9999999;
// Every sprite the screen plays: ten rows of plate, place, name, digits and total rank, and
// the background.
constexpr int kRankingSprites = kRankingRows * (3 + 3 + kRankingDigits) + 1;
extern const float g_fRankingDelay[kRankingRows];

class CRankingElement : public MlTask {
public:
    CRankingElement(MlTask* parent, CCsTextureCrops* crops, RankEntry* row, int rankIndex, float delay);
    ~CRankingElement() override;
    bool DataLoad();
    void Init();
    void Main() override;
    void Draw() override;
    void Exit();

    RankEntry* rankRow;
    int32_t rankIndex;
    float delay;
    float elapsed;
    int32_t exitStarted;
    int32_t plateExitStarted;
    CCsTextureCrops* csTextures;
    CCsPlayer platePlayer;
    CCsPlayer placePlayer;
    CCsPlayer namePlayers[3];
    CCsPlayer scoreDigits[kRankingDigits];
    CCsPlayer totalRankPlayer;
    ZeroZedozo::CScene* scenes[5];  // plate, place, name, digits, total rank
};

class CRanking : public MlTask {
public:
    explicit CRanking(MlTask* parent);
    ~CRanking() override;
    void Init();
    bool DataLoad();
    void Pre() override;
    void Main() override;
    void Draw() override;
    void Exit();

    CCsTextureCrops* csTextures;
    int textureEntry;
    float elapsed;
    CCsPlayer bgPlayer;
    ZeroZedozo::CScene* bgScene;
    int exited;
};

// ---- the screens' 3D set-up ----------------------------------------------------------------

// The title's and the ranking's scene: fog, effect-play, light and camera control managers
// (and for the ranking the background and reflection managers) as the screen's children, fog
// off, camera mode 0, the screen lights and uniforms, a dim clear colour; and the teardown.
void ScreenSceneSetUp(MlTask* screen, bool ranking);
void ScreenSceneTearDown();
// Starts the effect set of `bank` (data 0, resources 1) at the origin of the game scene.
void ScreenStartEffect(int bank);
