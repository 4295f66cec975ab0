// The tutorial: a game run by every game manager on the tutorial script with the recorded gun
// input of bank 181, at a fixed frame step so the record stays in step; at set times the game
// pauses for an explanation panel, and after 1600 played frames the successor mode comes.
#include "framework/zv_error.h"
#include "game/camera/light_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/job_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/director/demo_rec.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/screens/attract_screens.h"

// Plays a recorded game and stops it at set times to show explanation panels. The constructor
// seeds the random numbers, builds the managers and asks for the bank. Pre waits until no job is
// queued, then builds the panel scenes and switches the gun to the record. From then on Main
// either counts played frames up to the next time in this table or, with a panel open, counts that
// panel down, and Draw shows the panel. panelState is 0 with no panel, 1 while one is shown and 2
// while it closes; panelNo picks the row in the tables.
const float g_fTutirialTiming[kTutorialPanels + 1] = {1, 200, 350, 540, 870, 940, 1220, 1370, 100000000.0f};
// Column 0 is the bank played when a panel opens, column 1 the one played when it closes.
const int g_iTutorialAnimBanks[kTutorialPanels + 1][2] = {{0, 1},   {2, 3},   {4, 5},   {6, 7},  {8, 9},
                                                          {10, 11}, {12, 13}, {14, 15}, {0, 0}};
const int g_iTutorialAnimBanks_VGA[kTutorialPanels + 1][2] = {{16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25},
                                                              {26, 27}, {28, 29}, {30, 31}, {0, 0}};
// A -1 marks a panel without a sub panel. HasSubPanel reads this table for both screen shapes, so
// the _VGA table must hold -1 in the same rows.
const int g_iTutorialSubAnimBanks[kTutorialPanels + 1][2] = {{-1, -1}, {-1, -1}, {2, 3},   {0, 1},  {-1, -1},
                                                             {-1, -1}, {4, 5},   {-1, -1}, {0, 0}};
const int g_iTutorialSubAnimBanks_VGA[kTutorialPanels + 1][2] = {{-1, -1}, {-1, -1}, {8, 9},   {6, 7},  {-1, -1},
                                                                 {-1, -1}, {10, 11}, {-1, -1}, {0, 0}};

namespace {

constexpr int kTutorialScript = 0;
constexpr int kPanelDepth = 2000;
constexpr int kPauseOn = 1;

}  // namespace

CTutorial::CTutorial(MlTask* parent)
    : MlTask(parent), elapsed(0.0f), panelTime(0.0f), panelNo(0), panelState(0), demoData(nullptr), textureEntry(-1),
      csTextures(nullptr), panelScene(nullptr), subPanelScene(nullptr) {
    // Seeded before the managers are built, so that what they draw at random repeats from run to
    // run and the recorded input still fits.
    Kov4RandomSeed(kTutorialSeed);
    Kov4RandomSeedI(kTutorialSeed);
    CreditMgr_ResetStartFlag();
    if (pCreditMgr) pCreditMgr->ReqStartFlag(0);
    GameInitMgr(this);
    SoundMgr_ClearOnGame();
    EvtMgr_ClearEventTable();
    if (pEvtMgr) pEvtMgr->SetExtraEventTable(kTutorialScript, 0);
    PlMgr_SetSelectMode();
    // The gun stays live while the bank loads; Pre asks for playback once the record is in its
    // slot.
    if (pGunMgr) pGunMgr->demoModeRequest = kGunDemoLive;
    LightMgr_SetLightUniform1(0.2f, 0.3f, 0.5f, 0.0f);
    LightMgr_SetLightUniform2(0.5f, 1.0f, 1.0f, 1.5f, 0.0f);
    ScreenLoadBank(kTutorialBank);
    // Every frame a step of 1.0, as the input was recorded.
    FrameRateMgr_ChangeFrameRate(5, 5);
}

CTutorial::~CTutorial() {
    ScreenFreeBank(kTutorialBank);
    // The players let go of their scenes before those are deleted below.
    panelPlayer.SetCsScene(nullptr);
    subPanelPlayer.SetCsScene(nullptr);
    delete csTextures;
    delete panelScene;
    delete subPanelScene;
    if (pGunMgr) {
        DemoRecSetSlot(kTutorialRecordSlot, nullptr, 0);
        pGunMgr->demoModeRequest = kGunDemoLive;
    }
    // Main lifts the pause only when a panel runs out, so a tutorial that ends with a panel open
    // has to reset the level here.
    g_CPauseMgr.InitLevel();
    FrameRateMgr_ChangeFrameRate(5, 20);
}

void CTutorial::Pre() {
    if ((m_flag & kScreenDataReady) || JobMgr_GetNumQueuedJob() >= 1) return;
    textureEntry = ConfigMgr_GetLanguage() == 0 ? kTutorialTexture : kTutorialTextureOther;
    csTextures = CsNewTextureCrops(kTutorialBank, kTutorialCrops, textureEntry);
    panelScene = CsNewScene(kTutorialBank, kTutorialPanelScene);
    subPanelScene = CsNewScene(kTutorialBank, kTutorialSubPanelScene);
    panelPlayer.Initialize(csTextures, panelScene, 0, 1.0f, kPanelDepth);
    subPanelPlayer.Initialize(csTextures, subPanelScene, 0, 1.0f, kPanelDepth);
    DemoDatLoad();
    if (pGunMgr) pGunMgr->demoModeRequest = kGunDemoPlayback;
    PlMgr_ResetSelectMode();
    m_flag |= kScreenDataReady;
}

void CTutorial::DemoDatLoad() {
    if (demoData) return;
    size_t size = 0;
    const uint8_t* block = static_cast<const uint8_t*>(CsBankBlock(kTutorialBank, kTutorialRecord, &size));
    if (!block) return;
    // Set even when the slot refuses the record, so the guard at the top stops a second load and a
    // second error line.
    demoData = block + kDemoRecPosAt;
    // A record too short for its streams is not read past its end: the slot stays empty and the
    // gun plays live.
    if (pGunMgr && !DemoRecSetSlot(kTutorialRecordSlot, block, size))
        ZvErrorPrint("tutorial: the recorded play holds %zu bytes of the %zu its streams need; the gun plays live",
                     size, kDemoRecSixthAt);
}

bool CTutorial::HasSubPanel() const { return panelNo < kTutorialPanels && g_iTutorialSubAnimBanks[panelNo][0] >= 0; }

void CTutorial::ShowBanks(int which) {
    const int wide = ScreenIsWide();
    panelPlayer.SetAnimBankNo((wide ? g_iTutorialAnimBanks : g_iTutorialAnimBanks_VGA)[panelNo][which]);
    panelPlayer.SetFrame(0);
    if (!HasSubPanel()) return;
    subPanelPlayer.SetAnimBankNo((wide ? g_iTutorialSubAnimBanks : g_iTutorialSubAnimBanks_VGA)[panelNo][which]);
    subPanelPlayer.SetFrame(0);
}

void CTutorial::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    if (panelState != 0) {
        panelTime -= 1.0f;
        ScreenStep(&panelPlayer);
        if (HasSubPanel()) ScreenStep(&subPanelPlayer);
        // The test for state 1 makes the switch to the closing bank happen once; without it each
        // later step would restart that animation at frame 0.
        if (panelTime <= kTutorialCloseFrames && panelState == 1) {
            panelState = 2;
            ShowBanks(1);
        }
        if (!(panelTime > 0.0f)) {
            // The number moves on only as the state returns to 0, so while a panel is up
            // HasSubPanel and Draw keep to the same row.
            ++panelNo;
            panelTime = 0.0f;
            panelState = 0;
            g_CPauseMgr.SetCurrentLevel(0);
        }
    } else {
        // The clock stands still during any pause, so the table's times count played frames and
        // not the time spent reading panels.
        if (!g_CPauseMgr.IsPause()) elapsed += 1.0f;
        // The test is strict: panel 1, timed at 200, opens when elapsed reaches 201. After the
        // last panel the final time, 100000000, keeps this false.
        if (panelNo <= kTutorialPanels && elapsed > g_fTutirialTiming[panelNo]) {
            panelState = 1;
            ShowBanks(0);
            // The opening frame does not pass through ScreenStep, so the scene is computed here
            // for the Draw that follows.
            panelPlayer.CalcScene(false);
            if (HasSubPanel()) subPanelPlayer.CalcScene(false);
            panelTime = kTutorialPanelFrames;
            g_CPauseMgr.SetCurrentLevel(kPauseOn);
        }
    }
    if (elapsed > kTutorialFrames) ScreenRequestNextMode();
}

void CTutorial::Draw() {
    if (!(m_flag & kScreenDataReady) || panelState == 0 || !ScreenSpriteEnv()) return;
    panelPlayer.Draw(nullptr);
    if (HasSubPanel()) subPanelPlayer.Draw(nullptr);
}
