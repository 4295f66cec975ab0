// The mode factories, the screens' shared helpers, the power-on screen and the factories of the
// result and player-ranking screens.
#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_matrix.h"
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
#include "game/screens/ranking_screens.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"
#include "renderer/qb_system.h"

namespace {

// Makes the top task of a mode and holds the small helpers that several screens use for stepping
// sprites, loading banks and choosing a layout. ModeTask creates the screen under the mode
// controller's task and registers it as the current mode's task, and the New functions for modes
// only choose the type. The result and ranking factories skip that registration, since their
// screens hang under a parent given by the caller.
template <class T>
MlTask* ModeTask() {
    MlTask* t = new T(ModeCtrlTask());
    ModeCtrl_SetModeTask(t);
    return t;
}

}  // namespace

void ScreenRequestNextMode() { ModeCtrl_SetNextMode(ModeCtrlSuccessor(GetMainMode())); }

int ScreenIsWide() { return ConfigMgr_GetScreenRatio() == 2 ? 1 : 0; }

// Besides answering, this selects the sprite environment, so callers draw right after it and skip
// drawing on false.
bool ScreenSpriteEnv() { return EnvMgr_SetEnv(kEnvSprite) != nullptr; }

// The scene is calculated after the advance, so what is drawn belongs to the new frame.
void ScreenStep(CCsPlayer* player) {
    player->NextFrameSkip(1.0f);
    player->CalcScene(false);
}

void ScreenLoadBank(int bank) {
    // The range test also guards the table lookup; a bank of -1 is simply ignored.
    if (bank >= 0 && bank < kBankCount) JobMgr_ReqEntryDataBank(bank, 0, unsigned(DataBankTypeTable[bank].bind));
}

void ScreenFreeBank(int bank) { JobMgr_ReqFreeDataBank(bank, 0); }

void ScreenBackColor(float alpha) {
    const float c[4] = {0.0f, 0.0f, 0.0f, alpha};
    QbSystemSetBackColor(c);
}

KfMatrixQXGL ScreenTranslated(float x, float y) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[12] = x;
    // Elements 12 and 13 hold the x and y translation.
    m.m[13] = y;
    return m;
}

CJvsCon::CJvsCon(MlTask* parent) : MlTask(parent), frameCount(0), initStep(0) { SoundMgr_ClearOnGame(); }

void CJvsCon::Main() {
    // The last step would run again: once finished the successor is asked for once.
    if (initStep >= 0) {
        // One step runs per call and returns the next one; a negative result means finished.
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
MlTask* New_PlayerRanking(MlTask* parent) { return new CPlRankingScreen(parent); }
