// The game benchmarks' stage world.
#include "bench/game/game_world.h"

#include <GL/glx.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "bench/support/bench_gl.h"
#include "framework/zv_fileserver.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/resolution.h"
#include "game/effects/ufv_mgr.h"
#include "game/program/app_main.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/scene_gl_rig.h"

// The managers come up as configuration, jobs, data, effects and go down in reverse. The early
// returns all come before the first of them starts, so they have little to undo.
void ZvBenchInGameWorld(benchmark::State& state, const std::vector<int>& banks, const ZvBenchBankFill& fill,
                        const std::function<void()>& run) {
    SetResolutionType(13);
    unsigned w, h;
    GetResolution(&w, &h);
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, int(w), int(h))) {
        state.SkipWithError("no GL display");
        return;
    }
    // mkdtemp writes the generated name over the X's, so this must be a writable array.
    char dir[] = "/tmp/kov4-stage-bench.XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::string root = dir;
    std::vector<std::string> paths;
    SceneGlRig rig;
    if (!rig.Start(gl.display(), glXGetCurrentDrawable(), gl.context(), w, h, ZV_DATA_TREE "/dat/")) {
        state.SkipWithError("no render system");
        rmdir(root.c_str());
        return;
    }
    ZvFileServerAssign("data+", kZvfsDeviceHost, (root + "/").c_str(), kZvfsAccessStd);
    for (int n = 0; n < 7; ++n) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(n), n);
    bHaveJvs = 0;
    ConfigMgr_Init(w, h);
    JobMgr_Init();
    DataMgr_Init();
    UfvMgrInit();
    bool loaded = true;
    for (int b : banks) {
        BankWriter bank;
        bank.AddList(0);
        fill(b, &bank);
        // The path is recorded before the write, so a file left half written is still unlinked at
        // the end.
        paths.push_back(root + "/" + DataBankTypeTable[b].name + ".bnk");
        if (BankWriteFile(paths.back(), bank)) {
            JobMgr_ReqEntryDataBank(b, 0, 1);
            JobMgr_Flush();
        }
        // One failure keeps this false: later banks are still written and requested, but no longer
        // queried. With an empty bank list it stays true and the run goes ahead.
        loaded = loaded && IsLoadDataBank(b);
    }
    if (loaded)
        run();
    else
        state.SkipWithError("a bank did not load");
    // Both outcomes reach this teardown, so banks that did load are freed even when another
    // failed.
    UfvMgrExit();
    JobMgr_ReqFreeAllDataBank();
    JobMgr_Flush();
    DataMgr_Finish();
    JobMgr_Finish();
    ConfigMgr_Finish();
    rig.Finish();
    // rmdir removes only an empty directory, so the bank files go first.
    for (const std::string& path : paths) unlink(path.c_str());
    rmdir(root.c_str());
}
