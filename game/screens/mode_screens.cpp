// The minimal mode screens and the game manager's screens.
#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/zv_arcade.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/resolution.h"
#include "game/screens/screens.h"

namespace {

constexpr int kCell = 8;  // the debug print's cell after a mode change

void PrintCentred(const char* text, int row) {
    unsigned w, h;
    GetResolution(&w, &h);
    const int x = (int(w) - int(strlen(text)) * kCell) / 2;
    KfPrint(x < 0 ? 0 : x, int(h) / 2 + row * 2 * kCell, "%s", text);
}

template <class T, class... A>
MlTask* ModeTask(A... args) {
    MlTask* t = new T(ModeCtrlTask(), args...);
    ModeCtrl_SetModeTask(t);
    return t;
}

// A game manager's screen that sends its message when its time is up and ends.
class CMessageScreen : public CMinimalScreen {
public:
    CMessageScreen(MlTask* parent, const char* name, int frames, int message, bool fromPre)
        : CMinimalScreen(parent, name, frames), m_message(message), m_fromPre(fromPre) {}
    void Pre() override {
        if (m_fromPre && m_finished == 1) Send();
    }
    void Finish() override {
        if (m_fromPre)
            m_finished = 1;  // sent from the next Pre
        else
            Send();
    }
    void Send() {
        m_finished = 2;
        GmMgr_NotifyMessage(m_message);
        Kill();
    }
    int m_message;
    bool m_fromPre;
};

// Game over stays until the mode changes.
class CGameOverScreen : public CMinimalScreen {
public:
    explicit CGameOverScreen(MlTask* parent) : CMinimalScreen(parent, "GAME OVER", kScreenGameOverFrames) {}
    void Finish() override { GmMgr_NotifyMessage(kGmMsgGameOverDone); }
};

}  // namespace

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

void CMinimalScreen::Finish() { ModeCtrl_SetNextMode(ModeCtrlSuccessor(GetMainMode())); }

void CJvsCon::Main() {
    if (m_step < 0) return;
    m_step = AppPowerOnInitExec(m_step);
    if (m_step == -1) ModeCtrl_SetNextMode(ModeCtrlSuccessor(kModePowerOn));
}

void CWarnDisp::Finish() {
    ModeCtrlTouchMarker("warning");
    CMinimalScreen::Finish();
}

void CLogoScreen::Finish() {
    ModeCtrlTouchMarker("mwlogo");
    CMinimalScreen::Finish();
}

void CAdvertise::Main() {
    CMinimalScreen::Main();
    Advertise_ShowSerialID();
}

MlTask* NewJVS_CON() { return ModeTask<CJvsCon>(); }
MlTask* NewADVER() { return ModeTask<CAdvertise>(); }
MlTask* NewTITLE() { return ModeTask<CTitle>(); }
MlTask* NewRATING_AD() { return ModeTask<CRatingScreen>(0); }
MlTask* NewRATING_GO() { return ModeTask<CRatingScreen>(1); }
MlTask* NewTUTORIAL() { return ModeTask<CTutorial>(); }
MlTask* NewDEMO() { return ModeTask<CDemo>(); }
MlTask* NewRANKING() { return ModeTask<CRanking>(); }
MlTask* NewWARNING() { return ModeTask<CWarnDisp>(); }
MlTask* NewLOGO() { return ModeTask<CLogoScreen>(); }

MlTask* New_GameOver(MlTask* parent) { return new CGameOverScreen(parent); }
MlTask* New_ResultScreen(MlTask* parent) {
    return new CMessageScreen(parent, "STAGE CLEAR", kScreenResultFrames, kGmMsgResultDone, true);
}
MlTask* New_PlayerRanking(MlTask* parent) {
    return new CMessageScreen(parent, "PLAYER RANKING", kScreenPlRankingFrames, kGmMsgPlRankDone, false);
}

void Result_SetPlayerRank() {}

void CalcPlayerRankingInfo(TPLRANKPLAYERINFO* info, int) {
    if (info) *info = {};
}

void Advertise_ShowSerialID() {
    const ARCADE_CONTEXT* ctx = CJvsMgr::GetArcadeContext(0);
    if (!ctx) return;
    char serial[sizeof ctx->sysStatic.serial + 1] = {};
    memcpy(serial, ctx->sysStatic.serial, sizeof ctx->sysStatic.serial);
    if (serial[0]) PrintCentred(serial, 2);
}
