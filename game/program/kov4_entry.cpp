// The entry routine: JVS and the I/O server, the resolution from the DIP switches, the
// configuration manager, the application object and its main loop, and the exit marker.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "board/am_disk.h"
#include "framework/zv_application.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "game/program/app_main.h"
#include "platform/hook/pf_trace.h"
#include "game/core/config_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/program/my_app.h"
#include "game/core/resolution.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_file.h"
#include "platform/pf_settings.h"

int AppTouchExitMarker() {
    const std::string dir = amDiskBootDirectory(), path = dir + "/test";
    // As "touch": made when missing, its times set to now when present.
    const PfOpenedFile f = PfFileOpen(path.c_str(), O_WRONLY | O_CREAT, kPfFileRegular, 0666);
    if (f.fd < 0) {
        // The marker tells the boot program to take over; without its directory there is no boot
        // program on this machine to tell, and nothing to say.
        const int error = errno;
        struct stat st;
        if (!f.wrongKind && error == ENOENT && stat(dir.c_str(), &st) != 0 && errno == ENOENT) return 0;
        ZvErrorPrint("cannot touch the exit marker %s: %s", path.c_str(), f.why);
        return 0;
    }
    futimens(f.fd, nullptr);
    close(f.fd);
    return 1;
}

namespace {

// The cabinet's I/O board (guns, switches and coin slots of both players): on the simulated
// baseboard one simulated board is chained, as the cabinet has it.
void ChainCabinetIoBoard() {
    if (PfDevModeOf("/dev/lbb") != kPfDevSim) return;
    PfSimEnsureDevices();
    PfSimJvsBus& bus = PfSimBaseboardGet().Jvs();
    if (bus.BoardCount() == 0) bus.AddBoard();
}

}  // namespace

int Kov4Start(int argc, char** argv) {
    ChainCabinetIoBoard();
    bHaveJvs = 1;
    bEnableJvs = 0;
    JvsMgr_Init();
    JvsMgr_PowOnInit();
    SetInitialResolution(argc, argv);
    const ARCADE_CONTEXT* context = CJvsMgr::GetArcadeContext(1);
    SetResolutionType(ResolutionRowOfDipSwitches(context ? context->dipsw : 0));
    unsigned w, h, crtW, crtH;
    GetAllWinResolution(&w, &h);
    GetCrtResolution(&crtW, &crtH);
    ConfigMgr_Init(w, h);
    myapp = new MyApp(kAppTitle, int(w), int(h), int(crtW), int(crtH), kAppRefreshHz, argc, argv);
    if (myapp->Create(nullptr)) return 1;
    // Without a window there is nothing to run the loop in.
    ZvErrorPrint("kov4: the window could not be opened (set DISPLAY to a running X server, or run it under "
                 "tools/headless-x.sh)");
    return 0;
}

int Kov4Finish(int result) {
    // How far the run got, for a run stopped before its last frame.
    PfTraceEnd();
    // No display at all, or one that went away: no window was ever there or the game did not end
    // on it, so the boot program is not told to take over (the X server's fault, not TEST).
    const bool displayGone = ZvApplicationDisplayLost() || (myapp && !myapp->m_display);
    delete myapp;
    myapp = nullptr;
    const bool saved = ConfigMgr_Finish() != 0;
    JvsMgr_Finish();
    if (!displayGone) AppTouchExitMarker();
    if (!saved) return kAppExitNotSaved;
    if (displayGone) return kZvExitDisplayLost;
    return g_AppFatalError ? kAppExitFailed : result;
}

int Kov4Main(int argc, char** argv) {
    // Settings that cannot be used, and a data tree without the banks every mode needs, stop
    // the program before anything starts, whichever devices are simulated (a simulated device
    // checks the settings at its first use as well); each is said.
    const bool settings = PfSettingsCheck() == 0;
    const bool tree = AppCheckDataTree() != 0;
    if (!settings || !tree) return kAppExitFailed;
    if (!Kov4Start(argc, argv)) return Kov4Finish(kAppExitFailed);
    return Kov4Finish(myapp->Run());
}
