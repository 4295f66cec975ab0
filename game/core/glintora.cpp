// The scene kernel's start and stop: its work buffer, the essence and spangle servers with the
// QX adapters, and the display buffers.
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "game/core/glintora.h"
#include "game/core/display_buffer.h"
#include "game/core/resolution.h"
#include "qxlib/Util/qxutil.h"
#include "scene/csl_spangle.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/vornholtz/ryk_vml_system.h"

// Starts the scene kernel and takes it down again in nearly the reverse order. InitGlintora gives
// the kernel one heap block, creates the two servers, passes both to the QX system and only then
// attaches the set-up and ID functions to them. ExitGlintora drops the display buffers, the
// servers and the two systems before the block. The three globals carry this state between the two
// calls and go back to null at the end.
void* gpGlintoraBuff = nullptr;
RykEssenceServer* gpEssenceServer = nullptr;
RykSpangleServer* gpSpangleServer = nullptr;

namespace {
constexpr unsigned kSpangleCapacity = 4096;
}  // namespace

int InitGlintora() {
    qxuCustomShaderSetFilePath("../fs/shader/");
    gpGlintoraBuff = ZvHeapAlloc(kGlintoraBufferBytes, 0);
    if (gpGlintoraBuff) RykInitGlintoraSystem(gpGlintoraBuff, kGlintoraBufferBytes);
    gpEssenceServer = new RykEssenceServer;
    gpSpangleServer = new RykSpangleServer(kSpangleCapacity);
    RykSetupGlintoraVMLSystem(gpEssenceServer, gpSpangleServer);
    if (gpEssenceServer) gpEssenceServer->AttachEssence(SetUpQXZeroZedozoInstance, essenceZeroZedozo_GetMatchingID);
    if (gpSpangleServer) gpSpangleServer->AttachSpangle(SpangleZeroZedozo::SetUp, SpangleZeroZedozo::GetId);
    unsigned w, h, rw, rh;
    GetResolution(&w, &h);
    GetRenderResolution(&rw, &rh);
    CreateBufferFromFile(w, h, rw, rh);
    ZvErrorPrint("bufferini %d, %d : %d, %d ", w, h, rw, rh);
    return 1;
}

int ExitGlintora() {
    DeleteBufferResorce();
    delete gpSpangleServer;
    gpSpangleServer = nullptr;
    delete gpEssenceServer;
    gpEssenceServer = nullptr;
    RykExitGlintoraVMLSystem();
    RykExitGlintoraSystem();
    // The kernel was given this block at the start, so it is freed only after
    // RykExitGlintoraSystem has run.
    if (gpGlintoraBuff) ZvHeapFree(gpGlintoraBuff, 0);
    gpGlintoraBuff = nullptr;
    return 1;
}
