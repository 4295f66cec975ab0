// The middleware file system: host and memory files, sector reads, seeks, states and the
// reader thread.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "arena/zv_arena.h"
#include "tests/sound/aqs_fixture.h"
#include "tests/support/fifo_in_place.h"

namespace {

// 5000 bytes are two sectors of 2048 and 904 bytes more, so the size is 3 sectors and the last
// 1144 bytes of the buffer have to come back as zero.
TEST_F(AqsFs, ReadsWholeSectorsAndZeroesThePartialLast) {
    auto data = ScratchPattern(5000);
    ASSERT_TRUE(dir.Write("a.bin", data));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(AQSF_GetFsizeSct(fd), 3);
    EXPECT_EQ(AQSF_GetStat(fd), AQSF_STAT_STOP);
    // Filled with 0xEE so that a byte the read leaves alone cannot pass for a zeroed one.
    std::vector<uint8_t> buf(3 * 2048, 0xEE);
    EXPECT_EQ(AQSF_ReadNw(fd, 3, buf.data()), 3);
    EXPECT_EQ(AQSF_GetStat(fd), AQSF_STAT_TRANS);  // nothing moves until the server runs
    EXPECT_EQ(Finish(fd), AQSF_STAT_END);
    EXPECT_EQ(memcmp(buf.data(), data.data(), data.size()), 0);
    for (size_t i = data.size(); i < buf.size(); ++i) ASSERT_EQ(buf[i], 0) << i;
    EXPECT_EQ(AQSF_Tell(fd), 3);
    AQSF_Close(fd);
}

TEST_F(AqsFs, ReadPastTheEndStopsAtTheLastSector) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(4096)));
    // The "LX:" prefix leads to the same host file as the bare name.
    AQSF fd = AQSF_Open("LX:a.bin", nullptr);
    ASSERT_NE(fd, nullptr);
    std::vector<uint8_t> buf(4 * 2048, 0xEE);
    AQSF_Seek(fd, 1, AQSF_SEEK_SET);
    // The file has two sectors and the position is 1, so of the four asked for only one is
    // granted.
    EXPECT_EQ(AQSF_ReadNw(fd, 4, buf.data()), 1);
    EXPECT_EQ(Finish(fd), AQSF_STAT_END);
    EXPECT_EQ(buf[2048], 0xEE);  // only one sector written
    // At the end a read grants 0 sectors and the state is AQSF_STAT_END at once, with no server
    // pass.
    EXPECT_EQ(AQSF_ReadNw(fd, 1, buf.data()), 0);
    EXPECT_EQ(AQSF_GetStat(fd), AQSF_STAT_END);
    AQSF_Close(fd);
}

struct SeekCase {
    // All in sectors; `start` is the position set before the seek under test.
    int start, n, origin, expect;
};
// The file has 4 sectors, and results are held between 0 and 4. From 3, a step of 5 would give 8
// and stops at 4; -1 from the end gives 3.
const SeekCase kSeekCases[] = {
    {0, 2, AQSF_SEEK_SET, 2},   {0, -5, AQSF_SEEK_SET, 0}, {0, 99, AQSF_SEEK_SET, 4},
    {3, -1, AQSF_SEEK_CUR, 2},  {3, 5, AQSF_SEEK_CUR, 4},  {0, -1, AQSF_SEEK_END, 3},
    {1, 0, AQSF_SEEK_END, 4},
};

TEST_F(AqsFs, SeekClampsToTheFile) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(4 * 2048)));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    ASSERT_NE(fd, nullptr);
    for (const auto& c : kSeekCases) {
        AQSF_Seek(fd, c.start, AQSF_SEEK_SET);
        EXPECT_EQ(AQSF_Seek(fd, c.n, c.origin), c.expect) << c.start << " " << c.n << " " << c.origin;
        EXPECT_EQ(AQSF_Tell(fd), c.expect);
    }
    // An unknown origin is refused with -1, not clamped.
    EXPECT_EQ(AQSF_Seek(fd, 0, 7), -1);
    AQSF_Close(fd);
}

TEST_F(AqsFs, SeekStopsAReadInProgress) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(4 * 2048)));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    std::vector<uint8_t> buf(4 * 2048, 0xEE);
    AQSF_ReadNw(fd, 4, buf.data());
    // The read is only requested so far, as no server pass has run. The seek drops it, even though
    // the position stays at 0, and the later pass finds nothing to transfer.
    AQSF_Seek(fd, 0, AQSF_SEEK_SET);
    EXPECT_EQ(AQSF_GetStat(fd), AQSF_STAT_STOP);
    AQSM_ExecMain();
    EXPECT_EQ(buf[0], 0xEE);  // the stopped read wrote nothing
    AQSF_Close(fd);
}

TEST_F(AqsFs, FileCutUnderAReadIsAnError) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(3 * 2048)));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    ASSERT_NE(fd, nullptr);
    // Leaves 2058 bytes, one sector and ten bytes, under a handle opened with three. Data that has
    // gone since the open is an error, unlike the partial last sector of an intact file, which is
    // filled with zeros.
    ASSERT_EQ(truncate(dir.At("a.bin").c_str(), 2048 + 10), 0);
    std::vector<uint8_t> buf(3 * 2048);
    AQSF_ReadNw(fd, 3, buf.data());
    EXPECT_EQ(Finish(fd), AQSF_STAT_ERR);
    EXPECT_TRUE(HasMessage("read error"));
    // The handle stays usable for reads of what is left.
    AQSF_Seek(fd, 0, AQSF_SEEK_SET);
    AQSF_ReadNw(fd, 1, buf.data());
    EXPECT_EQ(Finish(fd), AQSF_STAT_END);
    AQSF_Close(fd);
}

TEST_F(AqsFs, MemoryFilesAreNamedByArenaWordAndSize) {
    auto data = ScratchPattern(3000, 7);
    // The memory has to come from the arena, because the name has room for only a 32-bit word and
    // not for a host pointer.
    uint8_t* mem = static_cast<uint8_t*>(ZvArenaAlloc(data.size()));
    ASSERT_NE(mem, nullptr);
    memcpy(mem, data.data(), data.size());
    char name[32];
    // Both numbers are eight hex digits, the size 3000 being 00000bb8. The name takes 21
    // characters and its end mark, so it fits in 32.
    snprintf(name, sizeof name, "MFS:%08x.%08x", ZvArenaWordOf(mem), unsigned(data.size()));
    AQSF fd = AQSF_Open(name, nullptr);
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(AQSF_GetFsizeSct(fd), 2);
    std::vector<uint8_t> buf(2 * 2048, 0xEE);
    AQSF_ReadNw(fd, 2, buf.data());
    EXPECT_EQ(Finish(fd), AQSF_STAT_END);
    EXPECT_EQ(memcmp(buf.data(), data.data(), data.size()), 0);
    EXPECT_EQ(buf[3000], 0);
    AQSF_Close(fd);
    // Freed only after the close, since the handle refers to this memory by its address.
    ZvArenaFree(mem);
}

TEST_F(AqsFs, BadNamesAndHandlesAreRefusedWithMessages) {
    // The memory names fail in different ways: no size part, a digit that is not hex, and two that
    // are well formed but still refused. In the last, 0xffffff00 + 0x10000 runs past 32 bits, so a
    // wrapped sum must not pass as a small end address.
    const char* bad[] = {"missing.bin", "", "MFS:1234", "MFS:0000100g.00000010", "MFS:00000010.00000010",
                         "MFS:ffffff00.00010000"};
    for (const char* name : bad) {
        messages.clear();
        EXPECT_EQ(AQSF_Open(name, nullptr), nullptr) << name;
        // One message for each refusal, so that a failure is reported neither silently nor twice.
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages[0].compare(0, 1, "E"), 0) << messages[0];
        EXPECT_NE(messages[0].find("AQSF_Open: "), std::string::npos) << messages[0];
    }
    ASSERT_TRUE(dir.MakeDirs("sub"));
    EXPECT_EQ(AQSF_Open("sub", nullptr), nullptr);  // a directory is not a file
    messages.clear();
    // A null handle has a state of its own, AQSF_STAT_NOHANDLE, and is reported through the
    // callback as well.
    EXPECT_EQ(AQSF_GetStat(nullptr), AQSF_STAT_NOHANDLE);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(AQSF_ReadNw(nullptr, 1, nullptr), -1);
}

// A FIFO in a file's place would hold the host open (and the stream or bank waiting on it)
// for ever.
TEST_F(AqsFs, AFifoInPlaceOfAHostFileIsRefusedAtOnce) {
    FifoInPlace fifo(dir.At("voice.aqs"));
    ASSERT_TRUE(fifo.ok());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AQSF_Open("voice.aqs", nullptr), nullptr);
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a quick return
    // shows that the open did not wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("AQSF_Open: a FIFO, not a regular file (voice.aqs)"), std::string::npos) << messages[0];
}

TEST_F(AqsFs, ASecondReadWhileReadingIsRefused) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(2048)));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    std::vector<uint8_t> buf(2048);
    EXPECT_EQ(AQSF_ReadNw(fd, 1, buf.data()), 1);
    // The refusal must not disturb the first read, which still runs to its end below.
    EXPECT_EQ(AQSF_ReadNw(fd, 1, buf.data()), -1);
    EXPECT_EQ(Finish(fd), AQSF_STAT_END);
    AQSF_Close(fd);
}

TEST_F(AqsFs, ReaderThreadFinishesReadsWithoutTheMainServer) {
    auto data = ScratchPattern(1 << 20, 3);
    ASSERT_TRUE(dir.Write("big.bin", data));
    ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    // Setting up a second time is accepted and also answers 1.
    EXPECT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    AQSF fd = AQSF_Open("big.bin", nullptr);
    std::vector<uint8_t> buf(data.size());
    AQSF_ReadNw(fd, int(data.size() / 2048), buf.data());
    int st = AQSF_GetStat(fd);
    // Only waits for ticks and never calls AQSM_ExecMain, so the 512 sectors can only have been
    // moved by the thread. 500 ticks are a little over eight seconds.
    for (int i = 0; i < 500 && st == AQSF_STAT_TRANS; ++i) {
        AQSM_WaitVsync();
        st = AQSF_GetStat(fd);
    }
    EXPECT_EQ(st, AQSF_STAT_END);
    EXPECT_EQ(buf, data);
    AQSF_Close(fd);
}

TEST_F(AqsFs, CloseDuringAThreadedReadWaitsForTheTransfer) {
    auto data = ScratchPattern(4 << 20, 5);
    ASSERT_TRUE(dir.Write("big.bin", data));
    ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    for (int round = 0; round < 20; ++round) {
        AQSF fd = AQSF_Open("big.bin", nullptr);
        ASSERT_NE(fd, nullptr);
        uint8_t* buf = new uint8_t[data.size()];
        AQSF_ReadNw(fd, int(data.size() / 2048), buf);
        // Yielding in every other round lets the close meet the transfer at different stages,
        // before it has begun or midway.
        if (round & 1) std::this_thread::yield();
        // No wait before the close: it has to return only when the thread has finished with `buf`,
        // which is freed right after.
        AQSF_Close(fd);
        delete[] buf;  // the sanitizer build catches a transfer that outlives the close
    }
}

TEST_F(AqsFs, ThreadMessagesReachTheCallbackOnTheMainThread) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(2 * 2048)));
    ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    AQSF fd = AQSF_Open("a.bin", nullptr);
    // The handle was opened with two sectors, and 100 bytes are left, so the thread's read fails.
    ASSERT_EQ(truncate(dir.At("a.bin").c_str(), 100), 0);
    std::vector<uint8_t> buf(2 * 2048);
    AQSF_ReadNw(fd, 2, buf.data());
    EXPECT_EQ(Finish(fd), AQSF_STAT_ERR);
    EXPECT_FALSE(HasMessage("read error"));  // queued by the reader thread
    // The main-thread server delivers what the thread has queued, so callbacks need no locking of
    // their own against the reader thread.
    AQSM_ExecMain();
    EXPECT_TRUE(HasMessage("read error"));
    AQSF_Close(fd);
}

TEST_F(AqsFs, WaitVsyncFollowsTheTick) {
    // The first pass runs without the framework's thread and the second with it; the wait has to
    // keep the same pace in both.
    for (int threads = 0; threads < 2; ++threads) {
        if (threads) {
            ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
        }
        // Waits for a tick first, so that the timing starts close to one and not somewhere between
        // two.
        AQSM_WaitVsync();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) AQSM_WaitVsync();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Three ticks are 50 ms; a tick the loaded machine delivers late shortens the first
        // interval by up to one tick, so only more than two ticks is certain.
        EXPECT_GT(ms, 32.0) << threads;
        EXPECT_LT(ms, 200.0) << threads;
    }
}

TEST_F(AqsFs, ShutdownClosesEveryHandle) {
    ASSERT_TRUE(dir.Write("a.bin", ScratchPattern(100)));
    AQSF fd = AQSF_Open("a.bin", nullptr);
    ASSERT_NE(fd, nullptr);
    // TearDown shuts the file system down again, so a repeated call has to be harmless.
    AQSLINUX_ShutdownAnsiFs();
    EXPECT_EQ(AQSF_GetNumOpenHandles(), 0);
    // `fd` is now a handle the shutdown has closed. Asking for its state must still be answered
    // with AQSF_STAT_NOHANDLE.
    EXPECT_EQ(AQSF_GetStat(fd), AQSF_STAT_NOHANDLE);
    // The file is still there, but without a file system set up no open can succeed.
    EXPECT_EQ(AQSF_Open("a.bin", nullptr), nullptr);
}

}  // namespace

namespace {

// The callback runs without the file system's lock, so it may call back in.
int g_handlesSeen = -1;
// Asks the file system for its open handles from inside the callback, which would deadlock if a
// non-recursive lock were still held.
void CallBackIn(void*, const char*) { g_handlesSeen = AQSF_GetNumOpenHandles(); }

TEST_F(AqsFs, TheErrorCallbackMayCallBackIn) {
    // Takes the place of Collect, so `messages` stays empty in this test.
    AQSM_SetCbErr(CallBackIn, nullptr);
    EXPECT_EQ(AQSF_Open("missing.bin", nullptr), nullptr);
    EXPECT_EQ(g_handlesSeen, 0);
    // Back to -1, which is no possible count, so that the next 0 proves the callback ran again.
    g_handlesSeen = -1;
    EXPECT_EQ(AQSF_OpenPfs(5, 0), nullptr);
    EXPECT_EQ(g_handlesSeen, 0);
    g_handlesSeen = -1;
    EXPECT_EQ(AQSF_GetStat(nullptr), AQSF_STAT_NOHANDLE);
    EXPECT_EQ(g_handlesSeen, 0);
}

}  // namespace
