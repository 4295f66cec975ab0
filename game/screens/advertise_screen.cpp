// The advertising screen: every game manager as its children, run by the advertise script,
// which reads the language word the screen writes each frame, asks for the board serial ids
// (drawn a glyph at a time for four seconds) and, at its end, lets the screen move on.
#include <cstdio>
#include <cstring>

#include "board/am_osinfo.h"
#include "framework/zv_arcade.h"
#include "game/camera/light_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/jvs_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/screens.h"

CAdvertise* g_pAdvertise = nullptr;

namespace {

constexpr int kAdvertiseScript = 1;
// Where the two lines start and how far the pen moves: wide, then 4:3.
struct IdLayout {
    float x, y1, y2, advance;
};
constexpr IdLayout kIdWide = {378.0f, 584.0f, 624.0f, 20.0f}, kId43 = {157.0f, 360.0f, 390.0f, 13.0f};
constexpr int kIdPriority = 3000;

int GlyphIndex(char c) {
    const char* at = c ? strchr(kAdvertiseGlyphs, c) : nullptr;
    return at ? int(at - kAdvertiseGlyphs) : -1;
}

}  // namespace

CAdvertise::CAdvertise(MlTask* parent)
    : MlTask(parent), elapsed(0.0f), serialIdTime(0.0f), glyphScene(nullptr), csTextures(nullptr), textureEntry(-1),
      mainBoardIdText(), baseBoardIdText() {
    Advertise_Finish_flag = 0;
    g_pAdvertise = this;
    GameInitMgr(this);
    SoundMgr_ClearOnGame();
    ScreenBackColor(0.1f);
    LightMgr_SetLightUniform1(0.0f, 0.0f, 0.0f, 0.0f);
    LightMgr_SetLightUniform2(1.0f, 1.0f, 1.0f, 4.0f, 0.0f);
    EvtMgr_ClearEventTable();
    if (pEvtMgr) pEvtMgr->SetExtraEventTable(kAdvertiseScript, 0);
    Init();
}

CAdvertise::~CAdvertise() {
    idPlayer.SetCsScene(nullptr);
    delete glyphScene;
    delete csTextures;
    if (g_pAdvertise == this) g_pAdvertise = nullptr;
}

void CAdvertise::Init() {
    // A board that does not answer leaves its id empty rather than whatever the buffer held.
    char base[kAmOsinfoSerialChars + 1] = {};
    if (amOsinfoGetBaseBoardSerialId(base) != 0) base[0] = 0;
    char board[sizeof(AM_SYSDATAwH_STATIC::serial) + 1] = {};
    if (const ARCADE_CONTEXT* ctx = CJvsMgr::GetArcadeContext(0))
        memcpy(board, ctx->sysStatic.serial, sizeof ctx->sysStatic.serial);
    snprintf(mainBoardIdText, sizeof mainBoardIdText, "MAIN BD ID %s", board);
    snprintf(baseBoardIdText, sizeof baseBoardIdText, "BASE BD ID %s", base);
}

void CAdvertise::Main() {
    EvtMgr_SetLanguageValue(ConfigMgr_GetLanguage() == 0 ? kAdvertiseLanguage0 : kAdvertiseLanguageOther);
    elapsed += FrameRateMgr_GetDiffByVcntf();
    if (Advertise_Finish_flag) ScreenRequestNextMode();
}

int CAdvertise::ShowSerialID() {
    if (!IsLoadDataBank(kNoticeBank)) return 0;
    // A second request starts again over new copies; the first's go.
    idPlayer.SetCsScene(nullptr);
    delete glyphScene;
    delete csTextures;
    textureEntry = kNoticeGlyphTexture;
    glyphScene = CsNewScene(kNoticeBank, kNoticeGlyphScene);
    csTextures = CsNewTextureCrops(kNoticeBank, kNoticeGlyphCrops, textureEntry);
    idPlayer.Initialize(csTextures, glyphScene, 0, 1.0f, kIdPriority);
    serialIdTime = kAdvertiseSerialFrames;
    return 1;
}

void CAdvertise::DrawLine(const char* text, float x, float y, float advance, int wide) {
    for (const char* c = text; *c; ++c, x += advance) {
        const int k = GlyphIndex(*c);
        if (k < 0) continue;  // a gap, spaces among them
        idPlayer.SetAnimBankNo(wide ? k : kAdvertiseGlyphCount + k);
        idPlayer.CalcScene(false);
        KfMatrixQXGL m = {};
        m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
        m.m[12] = x;
        m.m[13] = y;
        idPlayer.Draw(&m);
    }
}

void CAdvertise::Draw() {
    if (!(serialIdTime > 0.0f) || !ScreenSpriteEnv()) return;
    serialIdTime -= FrameRateMgr_GetDiffByVcntf();
    idPlayer.NextFrameSkip(1.0f);
    const int wide = ScreenIsWide();
    const IdLayout& l = wide ? kIdWide : kId43;
    DrawLine(mainBoardIdText, l.x, l.y1, l.advance, wide);
    DrawLine(baseBoardIdText, l.x, l.y2, l.advance, wide);
}

void Advertise_ShowSerialID() {
    if (g_pAdvertise) g_pAdvertise->ShowSerialID();
}
