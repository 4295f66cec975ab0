// The title: two sprite layers over the title's effect set, with the title music, for 420
// frames from when its banks are loaded; then the successor mode, and the screen freezes.
#include <initializer_list>

#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/screens/attract_screens.h"
#include "renderer/qb_qxshader.h"

namespace {
constexpr int kReadyFlag = 0;  // the job flag the loads raise
}  // namespace

CTitle::CTitle(MlTask* parent)
    : MlTask(parent), elapsed(0.0f), csTextures(nullptr), textureEntry(-1), logoScene(nullptr), bgScene(nullptr) {
    SoundMgr_ClearOnGame();
    ScreenSceneSetUp(this, false);
    // The flag rises behind both loads, whichever the queue finishes first.
    if (g_pJobMgr) g_pJobMgr->SetFlag(kReadyFlag, 0);
    ScreenLoadBank(kNoticeBank);
    ScreenLoadBank(kTitleEffectBank);
    JobMgr_ReqSetFlag(kReadyFlag, 1);
}

CTitle::~CTitle() {
    ScreenSceneTearDown();
    logoPlayer.SetCsScene(nullptr);
    bgPlayer.SetCsScene(nullptr);
    delete logoScene;
    delete bgScene;
    delete csTextures;
    ScreenFreeBank(kTitleEffectBank);
    ScreenFreeBank(kNoticeBank);
}

void CTitle::Pre() {
    if ((m_flag & kScreenDataReady) || !JobMgr_GetFlag(kReadyFlag)) return;
    textureEntry = kNoticeTexture;
    csTextures = CsNewTextureCrops(kNoticeBank, kNoticeCrops, textureEntry);
    const int bank = ScreenIsWide() ? kTitleBankWide : kTitleBank43;
    logoScene = CsNewScene(kNoticeBank, kNoticeTitleLogoScene);
    logoPlayer.Initialize(csTextures, logoScene, 0, 1.0f, kCsDefaultPriority);
    bgScene = CsNewScene(kNoticeBank, kNoticeTitleBgScene);
    bgPlayer.Initialize(csTextures, bgScene, 0, 1.0f, kCsDefaultPriority);
    logoPlayer.SetAnimBankNo(bank);
    bgPlayer.SetAnimBankNo(bank);
    ScreenStartEffect(kTitleEffectBank);
    QbQXBuildStandardShader();
    SoundMgr_StreamStart(kTitleMusicPort, kTitleMusic);
    m_flag |= kScreenDataReady;
}

void CTitle::Main() {
    if (!(m_flag & kScreenDataReady)) return;
    elapsed += FrameRateMgr_GetDiffByVcntf();
    if (elapsed > kTitleFrames) {
        ScreenRequestNextMode();
        ScreenBackColor(0.1f);
        // The title and its managers stand still until the mode change takes them.
        m_flag |= kMlTaskSkipAll;
    }
}

void CTitle::Draw() {
    if (!(m_flag & kScreenDataReady) || !ScreenSpriteEnv()) return;
    for (CCsPlayer* p : {&bgPlayer, &logoPlayer}) {
        ScreenStep(p);
        p->Draw(nullptr);
    }
}
