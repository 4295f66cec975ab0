// The render system: buffer size and carve, start-up refusals, per-frame memory, the system
// heap, frame callbacks, messages and the window handles with the framework's display link.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Print/qxprint.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Rounds up to the next multiple of 64 and leaves exact multiples alone: 0 stays 0, 1 gives 64, 64
// stays 64 and 65 gives 128.
int Rounded64(int n) { return (n + 63) & ~63; }

TEST(QbSystem, BufferSizeIsTheRoundedAreasAndTenBlocks) {
    QbSystemConfigure zero = {};
    EXPECT_EQ(QbSystemCalcBufferSize(&zero), 640 + Rounded64(qxGetPrintBufferSize(0)));

    // The game's configuration.
    QbSystemConfigure game = {};
    // 0x140000 is 1310720 and 0x1C000 is 114688; with the 512 print bytes and the ten 64-byte
    // blocks (640) they make 1426560. The character buffer is added apart because its size comes
    // from the print library.
    game.entryWorkSize = 0x140000;
    game.printCharacterCount = 1024;
    game.printBufferSize = 512;
    game.vertexPoolSize = 0x1C000;
    EXPECT_EQ(QbSystemCalcBufferSize(&game), 1426560 + Rounded64(qxGetPrintBufferSize(1024)));

    QbSystemConfigure odd = {};
    odd.reserveSize = 1;
    odd.systemHeapSize = 65;
    odd.vertexPoolSize = 64;
    // Each area is rounded by itself before the sum: 1 to 64, 65 to 128, and 64 unchanged.
    // Rounding just the total would give a smaller number.
    EXPECT_EQ(QbSystemCalcBufferSize(&odd), 640 + 64 + 128 + 64);
}

TEST(QbSystem, CarvesTheAreasBetweenGuardsInOrder) {
    QbSystemConfigure c = SmallConfigure();
    // 100 is off the 64-byte grid on purpose: the reserve must take 128 bytes, or guard 0 and
    // everything behind it would be found at the wrong address.
    c.reserveSize = 100;
    RenderSystem rs(c);
    ASSERT_EQ(rs.result(), 1);
    const uint8_t* base = rs.buffer();
    // The reserve with its extra block, then guard 0; the areas as configured, each rounded.
    const int sizes[] = {int(c.systemHeapSize), int(c.objectHeapSize), int(c.textureHeapSize), 0,
                         int(c.entryWorkSize), 0,  Rounded64(qxGetPrintBufferSize(c.printCharacterCount)),
                         int(c.printBufferSize)};
    const uint8_t* at = base + Rounded64(100) + 64;
    // Walks the buffer as the carve lays it out: a guard, then the area that follows it. An area
    // of size 0 takes no room, so its two guards touch. The last guard has no entry in sizes,
    // since the vertex pool follows it.
    for (int g = 0; g < kQbSystemGuards; ++g) {
        ASSERT_EQ(_qbSystemGetGuard(g), at) << g;
        // The four-byte pattern fills the whole 64-byte guard, so all sixteen copies are compared.
        for (int k = 0; k < 64; k += 4) ASSERT_EQ(std::memcmp(at + k, "QBNY", 4), 0) << g;
        at += 64;
        if (g < 8) at += Rounded64(sizes[g]);
    }
    EXPECT_EQ(QbSystemGetVtxPoolTotalSize(), c.vertexPoolSize);
    // After the loop, at is the start of the vertex pool. Adding the pool size must reach the
    // calculated end exactly, which ties the carve to QbSystemCalcBufferSize.
    EXPECT_EQ(at + c.vertexPoolSize, base + QbSystemCalcBufferSize(&c));
}

TEST(QbSystem, RefusesABufferOffThe64ByteGrid) {
    QbSystemConfigure c = SmallConfigure();
    const unsigned size = unsigned(QbSystemCalcBufferSize(&c));
    // The 64 spare bytes keep the misaligned start at buffer + 32 inside the allocation, even if
    // the carve were to go ahead.
    uint8_t* buffer = static_cast<uint8_t*>(ZvHeapAlign(size + 64, 64, 0));
    ASSERT_NE(buffer, nullptr);
    // A known fill makes any write by a refused start visible in the byte check below.
    std::memset(buffer, 0xA5, size + 64);
    EXPECT_EQ(QbSystemInit(nullptr, 0, nullptr, &c, buffer + 32), 0);
    EXPECT_EQ(QbSystemInit(nullptr, 0, nullptr, &c, nullptr), 0);
    EXPECT_EQ(QbSystemInit(nullptr, 0, nullptr, nullptr, buffer), 0);
    for (unsigned i = 0; i < size + 64; ++i) ASSERT_EQ(buffer[i], 0xA5) << i;  // nothing carved
    // Finish runs here although every start was refused, so it has to cope with a system that
    // never opened.
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
}

TEST(QbSystem, EntryWorkIsBumpedIn64ByteStepsAndReleasedAtTheFrameEnd) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    NotifyLog log;
    const unsigned total = QbSystemGetEntryTotalSize();
    ASSERT_EQ(total, 4096u);
    // One byte costs a whole 64-byte step, so the next block starts at a + 64.
    uint8_t* a = static_cast<uint8_t*>(QbSystemGetEntryWork(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(QbSystemGetEntryFreeSize(), total - 64);
    EXPECT_EQ(static_cast<uint8_t*>(QbSystemGetEntryWork(total - 64)), a + 64);  // ends exactly at the total
    EXPECT_EQ(QbSystemGetEntryFreeSize(), 0u);
    EXPECT_EQ(_qbSystemCheckBufferOverrun(), 1);
    EXPECT_FALSE(log.Saw(11));
    // The area is full, so even one byte is refused, and this first refusal is what raises message
    // 11. The exact fit before it raised nothing.
    EXPECT_EQ(QbSystemGetEntryWork(1), nullptr);
    EXPECT_TRUE(log.Saw(11));
    EXPECT_STREQ(QbNotify(3, 11)->message, "Entry work allocation failed.");
    QbSystemEndFrame();
    EXPECT_EQ(QbSystemGetEntryFreeSize(), total);
    // 4096 - 63 = 4033 bytes round up to 4096. Getting the first address back shows that the frame
    // end rewound the area to its start.
    EXPECT_EQ(QbSystemGetEntryWork(total - 63), a);  // rounds up to the whole area
}

TEST(QbSystem, VertexPoolBlocksAdvanceOnlyWhenClosed) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    const unsigned total = QbSystemGetVtxPoolTotalSize();
    // An end without a begin measures and moves nothing.
    uint8_t* start = static_cast<uint8_t*>(QbSystemVtxPoolBegin(0));
    // This closes the empty block, so the End on the next line has no open block. It returns the
    // plain distance, 10, without rounding to 64, and the free size stays whole.
    QbSystemVtxPoolEnd(start);
    EXPECT_EQ(QbSystemVtxPoolEnd(start + 10), 10);
    EXPECT_EQ(QbSystemGetVtxPoolFreeSize(), total);

    uint8_t* p = static_cast<uint8_t*>(QbSystemVtxPoolBegin(100));
    EXPECT_EQ(p, start);
    // The block's size comes from the end pointer passed here and is rounded up: 100 bytes written
    // advance the pool by 128.
    EXPECT_EQ(QbSystemVtxPoolEnd(p + 100), 128);
    EXPECT_EQ(QbSystemGetVtxPoolFreeSize(), total - 128);
    // One byte more than what is left fails and moves nothing, so the next request, for exactly
    // the remaining bytes, still starts at start + 128.
    EXPECT_EQ(QbSystemVtxPoolBegin(total - 128 + 1), nullptr);  // no room, no message
    uint8_t* q = static_cast<uint8_t*>(QbSystemVtxPoolBegin(total - 128));
    EXPECT_EQ(q, start + 128);
    QbSystemVtxPoolEnd(q + total - 128);
    EXPECT_EQ(QbSystemGetVtxPoolFreeSize(), 0u);
    QbSystemEndFrame();
    EXPECT_EQ(QbSystemGetVtxPoolFreeSize(), total);
}

TEST(QbSystem, WithoutASystemHeapBlocksComeFromTheFrameworkHeap) {
    QbSystemConfigure c = SmallConfigure();
    c.systemHeapSize = 0;
    RenderSystem rs(c);
    EXPECT_EQ(rs.result(), 1);
    EXPECT_EQ(QbSystemHeapGet(), nullptr);
    ZvHeapStatus status;
    EXPECT_EQ(QbSystemHeapGetStatus(&status), 0);
    void* p = QbSystemHeapAlloc(100);
    ASSERT_NE(p, nullptr);
    // The framework heap recognises the pointer as one of its blocks, which shows where the memory
    // came from.
    EXPECT_NE(ZvHeapGetBlockType(p, 0), kZvHeapBlockNone);
    QbSystemHeapFree(p);
}

// The game's configuration: no object, texture or system heap of its own; everything opens
// and the texture system takes its buffers from the framework heap.
TEST(QbSystem, WithoutHeapSizesEverySubLibraryOpensOnTheFrameworkHeap) {
    QbSystemConfigure c = SmallConfigure();
    c.systemHeapSize = c.objectHeapSize = c.textureHeapSize = 0;
    // The log must exist before the render system, because the message it watches for would be
    // raised during the start.
    NotifyLog log;
    RenderSystem rs(c);
    EXPECT_EQ(rs.result(), 1);
    EXPECT_FALSE(log.Saw(3));
    EXPECT_EQ(QbTextureSystemHeapGet(), nullptr);
    void* p = QbTextureSystemHeapAlloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(ZvHeapGetBlockType(p, 0), kZvHeapBlockNone);
    // The block belongs to the framework heap, so it goes back through that heap's own free call.
    ZvHeapFree(p, 0);
}

TEST(QbSystem, TheSystemHeapServesItsArea) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    ASSERT_NE(QbSystemHeapGet(), nullptr);
    auto* p = static_cast<uint8_t*>(QbSystemHeapAlloc(100));
    ASSERT_NE(p, nullptr);
    // The system heap's area lies between guard 0 and guard 1, so it begins 64 bytes after the
    // start of guard 0.
    const uint8_t* area = static_cast<const uint8_t*>(_qbSystemGetGuard(0)) + 64;
    EXPECT_TRUE(p >= area && p < _qbSystemGetGuard(1));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    ZvHeapStatus status;
    EXPECT_EQ(QbSystemHeapGetStatus(&status), 1);
    EXPECT_EQ(status.useCount, 1u);
    QbSystemHeapFree(p);
}

TEST(QbSystem, AStartThatCannotMakeTheTextureHeapReportsFailureButOpens) {
    QbSystemConfigure c = SmallConfigure();
    c.textureHeapSize = 1;  // an area too small for a heap
    NotifyLog log;
    RenderSystem rs(c);
    EXPECT_EQ(rs.result(), 0);
    EXPECT_TRUE(log.Saw(3));
    EXPECT_NE(QbSystemGetEntryWork(64), nullptr);  // the rest still runs
}

// Handlers are plain functions without arguments, so they report through these file-level
// counters, one for each handler.
int gCalls[3];
int First() { return ++gCalls[0]; }
int Second() { return ++gCalls[1]; }
int Third() { return ++gCalls[2]; }

TEST(QbSystem, FrameCallbacksTakeIdsFromTheTopAndReuseRemovedOnes) {
    RenderSystem rs;
    NotifyLog log;
    EXPECT_EQ(QbSystemCallbackAddVBlankHandler(First), 32);
    EXPECT_EQ(QbSystemCallbackAddEORHandler(Second), 31);
    // Both chains draw their records from one pool of 32. With 32 and 31 taken, these thirty use
    // up the rest, and the next add returns 0.
    for (int id = 30; id >= 1; --id) ASSERT_EQ(QbSystemCallbackAddVBlankHandler(Third), id);
    EXPECT_EQ(QbSystemCallbackAddVBlankHandler(First), 0);
    EXPECT_EQ(QbSystemCallbackRemoveHandler(17), 1);
    // The record freed from the VBlank chain is reused in the EOR chain under the same id, so an
    // id says nothing about which chain it is in.
    EXPECT_EQ(QbSystemCallbackAddEORHandler(Third), 17);

    // Ids outside the pool and records not in a chain change nothing.
    for (int bad : {0, -1, 33, 1000}) EXPECT_EQ(QbSystemCallbackRemoveHandler(bad), 0) << bad;
    EXPECT_EQ(QbSystemCallbackRemoveHandler(5), 1);
    // The second removal must not put the record on the free list again. If it did, two later adds
    // would both get id 5 and the chain would be corrupted; the refused add below proves this does
    // not happen.
    EXPECT_EQ(QbSystemCallbackRemoveHandler(5), 0);
    EXPECT_TRUE(log.Saw(14));
    EXPECT_EQ(QbSystemCallbackAddVBlankHandler(First), 5);
    EXPECT_EQ(QbSystemCallbackAddVBlankHandler(First), 0);  // one free record was one record

    // The counts run on across both traces. Third is called once for id 17 in the EOR trace and 28
    // times in the VBlank trace (ids 30 to 1 without 17 and 5), which makes 29.
    std::memset(gCalls, 0, sizeof gCalls);
    _qbSystemCallbackTraceEORChain();
    EXPECT_EQ(gCalls[1], 1);
    EXPECT_EQ(gCalls[2], 1);  // id 17
    EXPECT_EQ(gCalls[0], 0);
    _qbSystemCallbackTraceVBlankChain();
    EXPECT_EQ(gCalls[0], 2);   // ids 32 and 5
    EXPECT_EQ(gCalls[2], 29);  // 17 in the other chain, then ids 30..1 but 5 and 17
}

TEST(QbSystem, MessagesAreFoundByCode) {
    RenderSystem rs;
    struct Case {
        int code;
        const char* text;
    };
    // Codes 90 and 100 share one text, so the code in the returned record is compared as well as
    // the message.
    const Case kCases[] = {
        {1, "Graphics System Heap is not ready."},
        {20, "Object manager found some remaining container on memory."},
        {57, "Palette creattion failed."},
        {90, "Bad multi texture stage number."},
        {100, "Bad multi texture stage number."},
        {119, "Not implemented function."},
    };
    for (const Case& c : kCases) {
        const QbNotifyRecord* r = QbNotify(3, c.code);
        ASSERT_NE(r, nullptr) << c.code;
        EXPECT_EQ(r->code, c.code);
        EXPECT_STREQ(r->message, c.text) << c.code;
    }
    // Codes without a record, on either side of the table, give a null pointer that callers must
    // test for.
    for (int missing : {0, 120, 121, -5}) EXPECT_EQ(QbNotify(3, missing), nullptr) << missing;
    EXPECT_EQ(QbNotifyGetTrapLevel(), 3);
}

TEST(QbSystem, ContextValuesComeFromTheConfiguration) {
    QbSystemConfigure c = SmallConfigure();
    // As unsigned this is 4294967295, which a float cannot hold exactly; the expected literal
    // rounds the same way, so the comparison is still exact. contextValueC keeps its sign.
    c.contextValueA = -1;  // taken as unsigned
    c.contextValueC = -7;
    c.screenSelect = 0;
    RenderSystem rs(c);
    // The pointer refers to the live context, so the screen switches below show through it without
    // fetching it again.
    const QbSystemContext* x = _qbSystemGetContext();
    EXPECT_EQ(x->framePerSecond, 59.94f);
    EXPECT_EQ(x->displayWidth, 640.0f);
    EXPECT_EQ(x->contextValueA, 4294967295.0f);
    EXPECT_EQ(x->contextValueC, -7);
    EXPECT_EQ(x->frameSpeedRate, 0.0f);
    QbSystemSwitchScreen();
    EXPECT_EQ(x->screenSelect, 1);
    QbSystemSwitchScreen();
    EXPECT_EQ(x->screenSelect, 0);
    // The alpha of 0 passed in is not kept: the stored back colour reads 1 there.
    const float back[4] = {0.5f, 0.25f, 0.125f, 0.0f};
    QbSystemSetBackColor(back);
    EXPECT_EQ(QbSystemGetBackColor()[2], 0.125f);
    EXPECT_EQ(QbSystemGetBackColor()[3], 1.0f);
}

TEST(QbSystem, KeepsTheHandlesAndLinksTheDisplay) {
    // Clearing the link first means that the display found after the start can have come only from
    // QbSystemInit.
    ZvRendererLinkSetDisplayFunc(nullptr);
    EXPECT_EQ(ZvRendererLinkGetDisplay(), nullptr);
    alignas(8) char displayStandIn[8], contextStandIn[8];  // only their addresses are kept
    auto* display = reinterpret_cast<_XDisplay*>(displayStandIn);
    auto* context = reinterpret_cast<__GLXcontextRec*>(contextStandIn);
    QbSystemConfigure cfg = SmallConfigure();
    void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&cfg)), 64, 0);
    EXPECT_EQ(QbSystemInit(display, 0x4200001, context, &cfg, buffer), 1);
    EXPECT_EQ(QbSystemGetDisplayHandle(), display);
    EXPECT_EQ(QbSystemGetWindowHandle(), 0x4200001u);
    EXPECT_EQ(QbSystemGetWindowContext(), context);
    EXPECT_EQ(ZvRendererLinkGetDisplay(), display);
    // The system works inside the buffer, so it must finish before the buffer is freed.
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
    // The display is a local array about to go out of scope, so the link is cleared before a later
    // test can read it.
    ZvRendererLinkSetDisplayFunc(nullptr);
}

}  // namespace
