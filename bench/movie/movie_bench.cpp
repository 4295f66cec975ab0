// A movie's work in one game frame: decoding one 640 x 480 picture of the data tree's movie
// (MPEG-1 through libmpeg2, with its program stream read and its sound fed on) and uploading
// its three planes into luminance textures, against the 16.7 ms frame, with allocations
// counted. The player and the decoder live in the movie's work memory: nothing comes from
// malloc or new; the decoder takes its picture buffers and state from the work memory's heap
// when a sequence starts (about nine requests each time the two-second movie starts again,
// counted as heap_allocs, about 0.07 a frame).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>

#include "arena/zv_arena.h"
#include "bench/support/alloc_count.h"
#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "movie/mv_ply.h"
#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"

namespace {

constexpr uint32_t kWork = 16u << 20;

struct MovieRig {
    MVPLY ply = nullptr;
    GLuint tex[3] = {};
    bool Start() {
        mvPlyStop(ply);
        if (!mvPlyAnalyzeStart(ply)) return false;
        for (int i = 0; i < 1000 && mvPlyGetStat(ply) == MVPLY_STAT_ANALYZING; ++i) {
            mvPlyExecServer(ply, 0.);
            AQSM_ExecMain();
        }
        return mvPlyStart(ply) == 1;
    }
    // One game frame: the movie's pass (a picture at 60 Hz), the middleware's server (file
    // reads, sound decoding), the mix, and the three planes into their textures.
    void Frame() {
        mvPlyExecServer(ply, 1.0 / 60.0);
        AQSM_ExecMain();
        PfSoundRender(800);
        for (int p = 0; p < 3; ++p) {
            int w = 0, h = 0;
            const uint8_t* data = mvPlyGetPlane(ply, p, &w, &h);
            if (!data) continue;
            glBindTexture(GL_TEXTURE_2D, tex[p]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
        }
    }
};

void BM_MvxDecodeUpload640x480(benchmark::State& state) {
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, 64, 64)) {
        state.SkipWithError("no GL context");
        return;
    }
    PfSoundSetSinkSpec("null");
    PfSoundSetManualClock(true);
    TARVAPI_Init(nullptr);
    AQSLINUX_SetupAnsiFs(nullptr);
    AQST_Init();
    mvPlySystemInit(1);
    void* work = ZvArenaAlloc(kWork, 64);
    MovieRig rig;
    rig.ply = mvPlyCreate(work, kWork);
    mvPlyEntryFile(rig.ply, ZV_DATA_TREE "/mvx/numbers.mvx");
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(3, rig.tex);
    for (int p = 0; p < 3; ++p) {
        glBindTexture(GL_TEXTURE_2D, rig.tex[p]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, p ? 320 : 640, p ? 240 : 480, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    if (!rig.Start()) {
        state.SkipWithError("the data tree's movie does not play");
    } else {
        for (int i = 0; i < 5; ++i) rig.Frame();
        double seconds = 0;
        ZvBenchAllocCounts allocs = {};
        for (auto _ : state) {
            if (mvPlyGetStat(rig.ply) != MVPLY_STAT_PLAYING) {
                state.PauseTiming();
                rig.Start();
                state.ResumeTiming();
            }
            const ZvBenchAllocCounts before = ZvBenchAllocNow();
            const auto t0 = std::chrono::steady_clock::now();
            rig.Frame();
            glFinish();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const ZvBenchAllocCounts d = ZvBenchAllocNow() - before;
            allocs.arena += d.arena;
            allocs.heap += d.heap;
            allocs.malloc += d.malloc;
            allocs.cxx += d.cxx;
        }
        ZvBenchReportFrame(state, seconds, "picture_ns", 1, allocs);
    }
    glDeleteTextures(3, rig.tex);
    mvPlyDestroy(rig.ply);
    ZvArenaFree(work);
    mvPlySystemFinish();
    AQST_Finish();
    AQSLINUX_ShutdownAnsiFs();
    TARVAPI_Exit();
    PfSoundSetManualClock(false);
    PfSoundSetSinkSpec(nullptr);
}
BENCHMARK(BM_MvxDecodeUpload640x480)->Unit(benchmark::kMillisecond);

}  // namespace
