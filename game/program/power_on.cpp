// The power-on steps the power-on mode runs, one call a frame: the text grid and JVS start,
// a short wait, the JVS start check and the backup records, the initial shader build with a
// progress display from 0 to 100, then the resident data banks.
#include "framework/kf_vorn/kf_context.h"
#include "game/camera/camera_services.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/std_shader.h"
#include "renderer/qb_dprint.h"
#include "renderer/qb_qxtexture.h"

namespace {

struct PowerOnState {
    int wait;
    int columns, rows;
    int charWidth, charHeight;
};
PowerOnState s_power = {};

constexpr int kTextColumns = 80;
constexpr int kTextRows4by3 = 30;
constexpr int kTextRowsOther = 24;
constexpr int kTextLength = 22;  // the width the two lines are centred on
constexpr unsigned kTextColour = 0xFFFFFFFFu;
constexpr int kResidentLoadTypes = 3;  // load types 0, 1 and 2 load at power-on
constexpr int kProgressDone = 100;

int Print(int progress, int result) {
    const int x = (s_power.columns - kTextLength) / 2 * s_power.charWidth;
    const int y = (s_power.rows / 2 - 2) * s_power.charHeight;
    KfPrint(x, y, "SYSTEM INITIALIZING...");
    KfPrint(x, y + 2 * s_power.charHeight, "PROGRESS...%d/100", progress);
    return result;
}

}  // namespace

int AppPowerOnInitExec(int step) {
    switch (step) {
    case 0: {
        s_power.wait = 2;
        unsigned w, h;
        ConfigMgr_GetScreenSize(&w, &h);
        s_power.columns = kTextColumns;
        s_power.rows = ConfigMgr_GetScreenRatio() == 1 ? kTextRows4by3 : kTextRowsOther;
        s_power.charWidth = int(w) / s_power.columns;
        s_power.charHeight = int(h) / s_power.rows;
        QbDPrintSetWidth(s_power.charWidth);
        QbDPrintSetHeight(s_power.charHeight);
        QbDPrintSetColor(kTextColour);
        if (bHaveJvs) JvsMgr_ReqStart();
    }
        [[fallthrough]];
    case 1:
        if (--s_power.wait > 0) return Print(0, 1);
        [[fallthrough]];
    case 2:
        if (bHaveJvs && !JvsMgr_CheckStart()) {
            // The check may have given up on JVS: then this call goes on without it.
            if (bHaveJvs) return Print(0, 2);
        }
        ConfigMgr_DeviceStart();
        [[fallthrough]];
    case 3: {
        tagSHADER_INITIAL_BUILD_STATUS status;
        InitialShaderBuildGetStatus(&status);
        if (!status.ready) {
            InitialShaderBuildExecServer();
            // What is built once this frame's batch is: the last batch shows 100, not the share
            // before it (a list of one batch would never leave 0).
            InitialShaderBuildGetStatus(&status);
            return Print(int(status.fraction * 100.0), 3);
        }
        new_GlareMgr(ModeCtrlTask());
        new_PEffectMgr(ModeCtrlTask());
        QbQxSetTexMapDefaultTriLinear(0);
        for (int type = 0; type < kResidentLoadTypes; ++type) JobMgr_ReqEntryDataBankOfType(type);
        JobMgr_Flush();
        // The build is done: the display stays at 100 rather than fall back to 0.
        return Print(kProgressDone, -1);
    }
    default:
        return Print(0, -1);
    }
}
