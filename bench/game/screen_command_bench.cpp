// The screen effect commands at the largest game screen of the resolution table: a whole-screen
// copy into a registered texture (810004 mode 0) and a lens flare of three sprites with its glare
// over the screen (613), each played by a trunk on the scene kernel's primitive node and sort
// manager and drawn, against the 16.7 ms frame, with the allocations a frame makes.
#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "arena/zv_arena.h"
#include "bench/support/frame_report.h"
#include "game/core/resolution.h"
#include "game/effects/ufv_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_light_spangle.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_momserver.h"
#include "utility/ulfrex/ufk_trunk.h"
// Last: X11's macros (Status) would break the kernel's headers.
#include "bench/support/bench_gl.h"

namespace {

// Sixteen mebibytes (16 << 20 = 16,777,216 bytes). The block is handed to the scene kernel at
// start and goes back to the arena only after the kernel has exited.
constexpr unsigned kKernelBytes = 16u << 20;
// The key that ties the copy command to its target: the texture list is attached under it, and the
// command block names the same number.
constexpr int kTargetKey = 90;

// The row of the table with the most pixels.
unsigned LargestRow() {
    // Row 0 is the first candidate and the comparison is strict, so among rows of equal area the
    // earliest one wins.
    unsigned best = 0;
    for (unsigned r = 0; r < unsigned(kScreenSizeRows); ++r)
        if (screenSizeTbl[r].gameWidth * screenSizeTbl[r].gameHeight >
            screenSizeTbl[best].gameWidth * screenSizeTbl[best].gameHeight)
            best = r;
    return best;
}

// Copies a written file into a 16-byte aligned arena block with 16 spare bytes behind the data.
// The returned chunk is the block's own address, so the caller ends it with ZvArenaFree, after
// whatever reads it is gone.
RyChunk* InArena(const std::vector<uint8_t>& bytes) {
    void* p = ZvArenaAlloc(bytes.size() + 16, 16);
    memcpy(p, bytes.data(), bytes.size());
    return static_cast<RyChunk*>(p);
}

// Wraps one momentum in one list of one leaf of one trunk. All three benchmark arguments go
// through here with the same leaf settings, so their times differ only by the momentum they carry.
UbTrunkData OneLeaf(const UbMomData& mom) {
    UbLeafControl c;
    c.flags = 0x002;
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    c.resources[0] = {0};
    UbMomList l;
    l.moms = {mom};
    c.lists = {l};
    return UbOneLeafTrunk(c);
}

// 0: the screen copy, 1: the flare, 2: the leaf alone (the clear and the frame's other work).
void BM_ScreenCommandFrame(benchmark::State& state) {
    // One size serves the pbuffer, the viewport, the kernel's environment and the copy's target,
    // so the copy covers the whole screen with a texture of equal extent.
    const ScreenSizeRow& row = screenSizeTbl[LargestRow()];
    const int w = int(row.gameWidth), h = int(row.gameHeight);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl, w, h)) {
        state.SkipWithError("no GL display");
        return;
    }
    qxCheckSupportedGLExtensions();
    const int32_t extent[2] = {w, h};
    qxConfigureSystemGL(extent);
    glViewport(0, 0, w, h);
    void* kernel = ZvArenaAlloc(kKernelBytes, 4096);
    RykInitGlintoraSystem(kernel, kKernelBytes);
    {
        // This scope closes before RykExitGlintoraSystem, so the servers on the stack are
        // destroyed while the kernel and its heap still exist. The kernel's defaults point at
        // them, which is why both are erased before the scope ends.
        RykEssenceServer essences;
        essences.AttachEssence(SetUpQXTextureDDSInstance, essenceTexureDDS_GetMatchingID);
        RykSetDefaultEssenceServer(&essences);
        RykSpangleServer spangles(256);
        spangles.AttachSpangle(RykQXSpanglePrimitive::SetUp, RykQXSpanglePrimitive::GetId);
        RykSetDefaultSpangleServer(&spangles);
        // The trunk gets its momentums from this registry at Start. Both the value momentums and
        // the system ones are attached first, and the registry is deleted only after the trunk.
        UfkMomServer* registry = new UfkMomServer;
        UfmAttachValueMomentums(registry);
        _ufvAttachAllSystemMomentums(registry);
        RykEnv* env = _gpCurrentEnv;
        env->m_screenWidth = unsigned(w);
        env->m_screenHeight = unsigned(h);
        QXS_MATRIX p;
        qxMakePerspectiveMatrix(&p, 0x2000, float(w) / float(h), 1.0f, 1000.0f);
        memcpy(env->m_projection.m, &p, sizeof p);
        env->m_pCamera->SetPosition(0, 0, 0);
        env->m_pCamera->SetTarget(0, 0, -10);
        // Taken once the position and target are set; the camera does not move during the run, so
        // this is not repeated in the frame.
        env->SetCurrentMatrix(env->m_pCamera->GetMatrix());
        // The copy's target: a screen-sized texture in a registered list.
        GLuint target = 0;
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        // The null pointer reserves storage without uploading pixels, so the texture's contents
        // are undefined until something is copied into it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        void* listMemory = RykHeapAlloc(unsigned(qxEstimateTexlistSize(1)), 0);
        QXS_TEXLIST* list = nullptr;
        // The list is laid out inside listMemory, so it has no release of its own: freeing that
        // block ends it, and the key has to be detached before then.
        qxSetUpTexlist(&list, 1, listMemory);
        list->entries.get()[0].texture = target;
        RykBufferManagerAttach(list, kTargetKey, 0);
        UbLensFlare flare;
        flare.glareReach = 1.0f;
        flare.glareStrength = 0.5f;
        flare.sprites.resize(3);
        // The three sprites sit at 0.5, 1.0 and 1.5.
        for (int i = 0; i < 3; ++i) flare.sprites[size_t(i)].position = 0.5f * float(i + 1);
        const int64_t which = state.range(0);
        // Argument 0 picks the copy, 1 the flare, and other values the plain momentum with a
        // zeroed block. Subtracting the time of argument 2 from the other two leaves the cost of
        // the command itself.
        const UbMomData mom = which == 0   ? UbMom(810004, UbTextureCopyBlock(kTargetKey, 0))
                              : which == 1 ? UbMom(613, UbLensFlareBlock(flare))
                                           : UbMom(0, UbBlock().F32s({0.0f, 0.0f, 0.0f}).I32(0).I32(0));
        QxDdsSpec spec;
        spec.width = spec.height = 64;
        // The leaf names resource 0, and the resource file holds a single entry, a 64 x 64 texture
        // of 64 * 64 * 4 = 16,384 bytes, each 0x80.
        RyChunk* data = InArena(WriteUbda({OneLeaf(mom)}).bytes);
        RyChunk* resources =
            InArena(WriteUbrs({{UbPlainChunk("DDS ", QxWriteDds(spec, std::vector<uint8_t>(64 * 64 * 4, 0x80))), -1}})
                        .bytes);
        UfkDataInst* inst = new UfkDataInst(data);
        inst->AttachResource(resources);
        UfkTrunk* trunk = new UfkTrunk(1.0f);
        trunk->Start(inst, 0, nullptr, registry);
        RyMatrix at;
        RykMatrixUnit(&at);
        // The leaf stands at z = -20. The camera is at the origin looking towards z = -10, so the
        // leaf is 20 units ahead, between the projection's 1 and 1000.
        at.m[14] = -20.0f;
        *trunk->GetCoordinateMatrix() = at;
        RykSpangleSortManager* sort = spangles.m_pSortManager;
        // The trunk steps and draws first, which hands its nodes to the sort manager; they are
        // then sorted against the camera and drawn, opaque before translucent. Release follows the
        // drawing so the next frame starts with an empty sort list.
        ZvBenchRunFrames(state, "command_ns", 1, [&] {
            glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            trunk->ServerExec(1.0f);
            trunk->ServerDraw();
            sort->Sort(env->m_pCamera);
            sort->DrawOpaque(1e30f, 1);
            sort->DrawTranslucent(-1e30f, 0);
            sort->Release();
            trunk->ServerPostExec();
            // Waits until GL has completed the frame's commands; without it the time would cover
            // little more than issuing them.
            glFinish();
        });
        // Users go before what they use: the trunk before its data instance and registry, the
        // instance before the two arena blocks, and the buffer key before the list memory and
        // texture it leads to.
        delete trunk;
        delete inst;
        RykBufferManagerDetach(kTargetKey);
        RykHeapFree(listMemory, 0);
        glDeleteTextures(1, &target);
        delete registry;
        RykEraseDefaultSpangleServer();
        RykEraseDefaultEssenceServer();
        ZvArenaFree(data);
        ZvArenaFree(resources);
    }
    RykExitGlintoraSystem();
    ZvArenaFree(kernel);
}
// Real time is reported because the wait in glFinish may use no processor time of this process.
BENCHMARK(BM_ScreenCommandFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
