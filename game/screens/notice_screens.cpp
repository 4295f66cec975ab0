// The notice screens: the rating notice and the logo (one animation played once, then the
// successor mode), the warning (600 frames), and the coming-soon notice that would end an
// ending; each from bank 67.
#include "framework/task/ml_task.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"

namespace {

// Read once when a rating or logo notice is built and kept in textureEntry, so a later language
// change does not reach a notice already on screen.
int LanguageTexture() { return ConfigMgr_GetLanguage() == 0 ? kNoticeTexture : kNoticeTextureOther; }

// A notice's sprite over its scene and crops: once, at speed 1.0, in its layout's bank.
void StartNotice(CCsPlayer* player, ZeroZedozo::CScene** scene, CCsTextureCrops** crops, int sceneEntry,
                 int cropsEntry, int textureEntry) {
    *scene = CsNewScene(kNoticeBank, sceneEntry);
    *crops = CsNewTextureCrops(kNoticeBank, cropsEntry, textureEntry);
    player->Initialize(*crops, *scene, 0, 1.0f, kCsDefaultPriority);
    // The screen shape is read once here. The same scene and crops serve both shapes, and only the
    // animation bank differs.
    player->SetAnimBankNo(ScreenIsWide() ? kNoticeBankWide : kNoticeBank43);
}

// Also serves a notice that was never built: both pointers are then null, and deleting null does
// nothing. Nulling them afterwards makes a second call harmless too.
void ReleaseNotice(CCsPlayer* player, ZeroZedozo::CScene** scene, CCsTextureCrops** crops) {
    // Detach the scene before deleting it, so that the player is not left holding a freed pointer.
    player->SetCsScene(nullptr);
    delete *scene;
    delete *crops;
    *scene = nullptr;
    *crops = nullptr;
}

// Steps the sprite as well as drawing it. When ScreenSpriteEnv refuses, the animation holds its
// frame, and an owner waiting for the end frame waits with it.
void DrawNotice(CCsPlayer* player) {
    if (!ScreenSpriteEnv()) return;
    ScreenStep(player);
    player->Draw(nullptr);
}

}  // namespace

// ---- rating and logo -----------------------------------------------------------------------

CSpriteScreen::CSpriteScreen(MlTask* parent)
    : MlTask(parent), scene(nullptr), csTextures(nullptr), textureEntry(-1) {
    SoundMgr_ClearOnGame();
    ScreenLoadBank(kNoticeBank);
    ScreenBackColor(0.1f);
    ModeCtrlTouchMarker("mwlogo");
}

CSpriteScreen::~CSpriteScreen() {
    if (pCreditMgr) pCreditMgr->displayReset = 1;
    ReleaseNotice(&spritePlayer, &scene, &csTextures);
    // Goes last, after the scene and crops made from this bank are gone.
    ScreenFreeBank(kNoticeBank);
}

// Called from each Pre. It returns until the bank has loaded, then builds once, and the ready flag
// turns away later calls.
void CSpriteScreen::Build(int sceneEntry) {
    if ((m_flag & kScreenDataReady) || !IsLoadDataBank(kNoticeBank)) return;
    textureEntry = LanguageTexture();
    StartNotice(&spritePlayer, &scene, &csTextures, sceneEntry, kNoticeCrops, textureEntry);
    if (pCreditMgr) pCreditMgr->displayReset = 0;
    m_flag |= kScreenDataReady;
}

void CRatingScreen::Pre() { Build(kNoticeRatingScene); }
void CLogoScreen::Pre() { Build(kNoticeLogoScene); }

void CSpriteScreen::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    // The frame tested is the one the last Draw reached, since Draw does the stepping.
    if (spritePlayer.GetFrame() >= spritePlayer.GetEndFrame()) ScreenRequestNextMode();
}

void CSpriteScreen::Draw() {
    if (m_flag & kScreenDataReady) DrawNotice(&spritePlayer);
}

// ---- warning -------------------------------------------------------------------------------

CWarnDisp::CWarnDisp(MlTask* parent)
    : MlTask(parent), elapsed(0.0f), scene(nullptr), csTextures(nullptr), textureEntry(-1) {
    ScreenLoadBank(kNoticeBank);
    SoundMgr_ClearOnGame();
    ModeCtrlTouchMarker("warning");
}

CWarnDisp::~CWarnDisp() { ReleaseNotice(&spritePlayer, &scene, &csTextures); }

void CWarnDisp::Pre() {
    if ((m_flag & kScreenDataReady) || !IsLoadDataBank(kNoticeBank)) return;
    // Fixed texture: unlike the rating and logo, the warning does not look at the language.
    textureEntry = kNoticeWarningTexture;
    StartNotice(&spritePlayer, &scene, &csTextures, kNoticeWarningScene, kNoticeWarningCrops, textureEntry);
    m_flag |= kScreenDataReady;
}

void CWarnDisp::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    // Here the stepping is in Main, so Draw must not go through DrawNotice or the sprite would
    // advance twice a frame.
    ScreenStep(&spritePlayer);
    // Tested before the step is added, and the clock only runs once the notice is built, so
    // loading time does not shorten the warning.
    if (elapsed > kWarningFrames) ScreenRequestNextMode();
    elapsed += FrameRateMgr_GetDiffByVcntf();
}

void CWarnDisp::Draw() {
    if (!(m_flag & kScreenDataReady) || !ScreenSpriteEnv()) return;
    spritePlayer.Draw(nullptr);
}

// ---- coming soon ---------------------------------------------------------------------------

CComingSoon::CComingSoon(MlTask* parent)
    : MlTask(parent), scene(nullptr), csTextures(nullptr), textureEntry(kNoticeTexture) {}

CComingSoon::~CComingSoon() {
    ReleaseNotice(&spritePlayer, &scene, &csTextures);
    ScreenFreeBank(kNoticeBank);
}

void CComingSoon::Pre() {
    // The bank is its creator's to load.
    if ((m_flag & kScreenDataReady) || !IsLoadDataBank(kNoticeBank)) return;
    StartNotice(&spritePlayer, &scene, &csTextures, kNoticeComingSoonScene, kNoticeCrops, textureEntry);
    m_flag |= kScreenDataReady;
}

void CComingSoon::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    // Ends itself by message and Kill, where the other notices ask for the next mode.
    if (spritePlayer.GetFrame() >= spritePlayer.GetEndFrame()) {
        GmMgr_NotifyMessage(kGmMsgEndingDone);
        Kill();
    }
}

void CComingSoon::Draw() {
    if (m_flag & kScreenDataReady) DrawNotice(&spritePlayer);
}
