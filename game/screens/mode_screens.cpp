// The mode factories, the screens' shared helpers, the power-on screen, the result screen's
// factory and the game manager's minimal player ranking.
#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "game/camera/env_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"
#include "renderer/qb_system.h"

namespace {

constexpr int kCell = 8;  // the debug print's cell after a mode change

void PrintCentred(const char* text, int row) {
    unsigned w, h;
    GetResolution(&w, &h);
    const int x = (int(w) - int(strlen(text)) * kCell) / 2;
    KfPrint(x < 0 ? 0 : x, int(h) / 2 + row * 2 * kCell, "%s", text);
}

template <class T>
MlTask* ModeTask() {
    MlTask* t = new T(ModeCtrlTask());
    ModeCtrl_SetModeTask(t);
    return t;
}

// A game manager's screen that sends its message when its time is up and ends.
class CMessageScreen : public CMinimalScreen {
public:
    CMessageScreen(MlTask* parent, const char* name, int frames, int message)
        : CMinimalScreen(parent, name, frames), m_message(message) {}
    void Finish() override {
        m_finished = 2;
        GmMgr_NotifyMessage(m_message);
        Kill();
    }
    int m_message;
};

}  // namespace

void ScreenRequestNextMode() { ModeCtrl_SetNextMode(ModeCtrlSuccessor(GetMainMode())); }

int ScreenIsWide() { return ConfigMgr_GetScreenRatio() == 2 ? 1 : 0; }

bool ScreenSpriteEnv() { return EnvMgr_SetEnv(kEnvSprite) != nullptr; }

void ScreenStep(CCsPlayer* player) {
    player->NextFrameSkip(1.0f);
    player->CalcScene(false);
}

void ScreenLoadBank(int bank) {
    if (bank >= 0 && bank < kBankCount) JobMgr_ReqEntryDataBank(bank, 0, unsigned(DataBankTypeTable[bank].bind));
}

void ScreenFreeBank(int bank) { JobMgr_ReqFreeDataBank(bank, 0); }

void ScreenBackColor(float alpha) {
    const float c[4] = {0.0f, 0.0f, 0.0f, alpha};
    QbSystemSetBackColor(c);
}

CMinimalScreen::CMinimalScreen(MlTask* parent, const char* name, int frames)
    : MlTask(parent), m_name(name), m_length(frames), m_frames(0), m_finished(0) {}

void CMinimalScreen::Main() {
    PrintCentred(m_name, 0);
    ++m_frames;
    if (m_length > 0 && m_frames >= m_length && !m_finished) {
        m_finished = 1;
        Finish();
    }
}

CJvsCon::CJvsCon(MlTask* parent) : MlTask(parent), frameCount(0), initStep(0) { SoundMgr_ClearOnGame(); }

void CJvsCon::Main() {
    // The last step would run again: once finished the successor is asked for once.
    if (initStep >= 0) {
        initStep = AppPowerOnInitExec(initStep);
        if (initStep < 0) ScreenRequestNextMode();
    }
    ++frameCount;
}

MlTask* NewJVS_CON() { return ModeTask<CJvsCon>(); }
MlTask* NewADVER() { return ModeTask<CAdvertise>(); }
MlTask* NewTITLE() { return ModeTask<CTitle>(); }
MlTask* NewRATING_AD() { return ModeTask<CRatingScreen>(); }
MlTask* NewRATING_GO() { return ModeTask<CRatingScreen>(); }
MlTask* NewTUTORIAL() { return ModeTask<CTutorial>(); }
MlTask* NewDEMO() { return ModeTask<CDemo>(); }
MlTask* NewRANKING() { return ModeTask<CRanking>(); }
MlTask* NewWARNING() { return ModeTask<CWarnDisp>(); }
MlTask* NewLOGO() { return ModeTask<CLogoScreen>(); }

MlTask* New_ResultScreen(MlTask* parent) { return new CResultScreen(parent); }
MlTask* New_PlayerRanking(MlTask* parent) {
    return new CMessageScreen(parent, "PLAYER RANKING", kScreenPlRankingFrames, kGmMsgPlRankDone);
}

void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int) {
    if (info) *info = {};
}
