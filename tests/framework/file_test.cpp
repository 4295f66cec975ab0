// File objects on stream files: queued and synchronous reads, heap reads, range checks, the
// step machine's errors, and the facade.
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "arena/zv_arena.h"
#include "framework/zv_file.h"
#include "framework/zv_file_std.h"
#include "framework/zv_heap.h"
#include "tests/framework/file_fixture.h"
#include "tests/support/fifo_in_place.h"

namespace {

// Every test here starts with the five game assigns in kZvfsAccessStd mode and a 5000-byte a.bin.
// The working directory is work, so the assign path ../fs/test/ leads to the same file that
// dir.Write names fs/test/a.bin. The member data keeps the expected bytes for the comparisons.
class StdFiles : public FileTree {
protected:
    void SetUp() override {
        // The base set-up has to come first: it enters the scratch directory and starts the server
        // that takes the assigns.
        FileTree::SetUp();
        AssignGameTree(kZvfsAccessStd);
        data = ScratchPattern(5000);
        ASSERT_TRUE(dir.Write("fs/test/a.bin", data));
    }
    std::vector<uint8_t> data;
};

TEST_F(StdFiles, HeapReadTakesABlockOfTheWholeFile) {
    ZvFile f("data+", "a.bin", nullptr);
    ASSERT_FALSE(f.CheckError());
    // Size 0 means up to the file end, so 5000 - 4096 = 904 bytes are read. The block is still as
    // large as the whole file, and the bytes land at its start, not at offset 4096.
    ASSERT_EQ(f.ReadHeap(nullptr, 4096, 0), 1);
    Run(f);
    ASSERT_FALSE(f.CheckError());
    uint8_t* block = static_cast<uint8_t*>(f.GetBuffer());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ZvHeapGetBlockSize(block, 0), 5000u);
    EXPECT_EQ(memcmp(block, data.data() + 4096, 904), 0);
    EXPECT_EQ(f.GetSize(), 5000u);
    // The next heap read replaces the block.
    ASSERT_EQ(f.ReadHeapSynch(nullptr, 0, 100), 1);
    EXPECT_EQ(memcmp(f.GetBuffer(), data.data(), 100), 0);
}

TEST_F(StdFiles, HeapReadFromAGivenHeapReturnsThere) {
    const unsigned areaBytes = 64 * 1024;
    void* area = ZvArenaAlloc(areaBytes, 64);
    {
        ZvHeap heap(area, areaBytes, 16);
        ASSERT_TRUE(heap.m_status & kZvStatusDone);
        ZvHeapStatus before, during, after;
        heap.GetStatus(&before, 0);
        {
            // The file lives in its own scope because its destructor gives the block back. The
            // status taken after the scope must show the use count from before it.
            ZvFile f("data+", "a.bin", nullptr);
            ASSERT_EQ(f.ReadHeapSynch(&heap, 0, 0), 1);
            EXPECT_EQ(memcmp(f.GetBuffer(), data.data(), data.size()), 0);
            heap.GetStatus(&during, 0);
            EXPECT_EQ(during.useCount, before.useCount + 1);
        }
        heap.GetStatus(&after, 0);
        EXPECT_EQ(after.useCount, before.useCount);
    }
    ZvArenaFree(area);
}

TEST_F(StdFiles, ReadAtTheEndIsABadSeekPoint) {
    ZvFile f("data+", "a.bin", nullptr);
    uint8_t b[16];
    ASSERT_EQ(f.ReadSizeSynch(), 1);
    // Offset 5000 is the first one past the last byte. Queuing still returns 1, because the range
    // is judged only when the step runs in the server pass.
    ASSERT_EQ(f.Read(b, 5000, 16), 1);
    ASSERT_EQ(f.ReadSize(), 1);  // dropped by the failure
    ZvFileServerExecute();
    EXPECT_TRUE(Printed("bad seek point."));
    EXPECT_EQ(f.m_device->m_error, kZvFileErrSeek);
    EXPECT_FALSE(f.m_device->m_status & kZvStatusBusy);
    EXPECT_FALSE(f.m_device->_checkRequest());
    EXPECT_TRUE(f.CheckError());
    EXPECT_TRUE(f.CheckError());  // sticky until the next request
    // Accepting a new request is what clears the error, before any pass has run.
    ASSERT_EQ(f.ReadSize(), 1);
    EXPECT_FALSE(f.CheckError());
}

// Here got is the number of bytes that must arrive, and cut tells whether the limiting message is
// due. A size of 0 asks for the rest without counting as too large: offset 1000 gives 4000 bytes
// silently. Offset 4900 with size 500 would end at 5400, so 100 bytes arrive and the message is
// printed.
struct RangeCase {
    unsigned offset, size, got;
    bool cut;
};
const RangeCase kRanges[] = {
    {0, 0, 5000, false}, {1000, 0, 4000, false}, {4999, 1, 1, false}, {100, 200, 200, false}, {4900, 500, 100, true},
};

TEST_F(StdFiles, SizesAreCutToTheFileEnd) {
    ZvFile f("data+", "a.bin", nullptr);
    for (const auto& c : kRanges) {
        Output().clear();
        // One byte more than the file keeps buf[got] valid even when all 5000 bytes are read. That
        // byte must stay 0xEE, which shows that the read stopped where it should.
        std::vector<uint8_t> buf(5001, 0xEE);
        ASSERT_EQ(f.ReadSynch(buf.data(), c.offset, c.size), 1) << c.offset;
        EXPECT_EQ(memcmp(buf.data(), data.data() + c.offset, c.got), 0) << c.offset;
        EXPECT_EQ(buf[c.got], 0xEE) << c.offset;
        EXPECT_EQ(Printed("read request size is too large. limited to file-end."), c.cut) << c.offset;
    }
}

TEST_F(StdFiles, KnownSizeQueriesFinishInOnePass) {
    ZvFile f("data+", "a.bin", nullptr);
    ASSERT_EQ(f.ReadSizeSynch(), 1);
    // The size is known from the synchronous query, so all three queued queries are answered in
    // the single pass that Run counts.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(f.ReadSize(), 1);
    EXPECT_EQ(Run(f), 1);
    EXPECT_EQ(f.GetSize(), 5000u);
}

TEST_F(StdFiles, AQueuedReadRunsWithinOnePassWhenNothingWaits) {
    ZvFile f("data+", "a.bin", nullptr);
    std::vector<uint8_t> buf(5000);
    ASSERT_EQ(f.ReadSize(), 1);
    // The read is queued behind a size query on a file not yet opened. One pass has to carry both
    // requests through, since no step has anything to wait for.
    ASSERT_EQ(f.Read(buf.data(), 0, 0), 1);
    EXPECT_EQ(Run(f), 1);
    EXPECT_EQ(buf, data);
}

TEST_F(StdFiles, FileCutUnderAQueuedReadIsAReadError) {
    ZvFile f("data+", "a.bin", nullptr);
    // The size has to be known before the file shrinks. The request then passes the range check
    // against 5000 bytes, and the lack of data shows up in the read itself as kZvFileErrRead, not
    // as a seek error.
    ASSERT_EQ(f.ReadSizeSynch(), 1);
    std::vector<uint8_t> buf(5000, 0xEE);
    ASSERT_EQ(f.Read(buf.data(), 0, 0), 1);
    // The cut falls between queuing and the first pass, so the read finds 3000 bytes where it
    // wants 5000.
    ASSERT_EQ(truncate(dir.At("fs/test/a.bin").c_str(), 3000), 0);
    Run(f);
    EXPECT_TRUE(f.CheckError());
    EXPECT_EQ(f.m_device->m_error, kZvFileErrRead);
}

TEST_F(StdFiles, WritesOnlySayNotYet) {
    ZvFile f("data+", "a.bin", nullptr);
    uint8_t b[4] = {};
    EXPECT_EQ(f.WriteSynch(b, 0, 4), 1);
    EXPECT_TRUE(Printed("ZvStdFile::_execWriteOpenLow(): not yet..."));
    EXPECT_TRUE(Printed("ZvStdFile::_execWriteLow(): not yet..."));
    EXPECT_FALSE(f.CheckError());
}

TEST_F(StdFiles, MissingFileFailsToOpen) {
    ZvFile f("data+", "none.bin", nullptr);
    // Constructing the object does not report the missing file; the error appears with the first
    // request that has to open it.
    EXPECT_FALSE(f.CheckError());
    EXPECT_EQ(f.ReadSizeSynch(), 0);
    EXPECT_EQ(f.m_device->m_error, kZvFileErrOpen);
    EXPECT_TRUE(Printed("[../fs/test/none.bin]"));
}

// A FIFO where a data file should be would hold the open, and the frame, for ever.
TEST_F(StdFiles, AFifoInPlaceOfADataFileIsRefusedAtOnce) {
    FifoInPlace fifo(dir.At("fs/test/fifo.bin"));
    ASSERT_TRUE(fifo.ok());
    // The two ways report the refusal differently. The queued request is accepted with 1 and fails
    // in its first pass, while the synchronous call returns 0 itself.
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "synchronous");
        Output().clear();
        ZvFile f("data+", "fifo.bin", nullptr);
        const auto start = std::chrono::steady_clock::now();
        if (queued) {
            ASSERT_EQ(f.ReadHeap(nullptr, 0, 0), 1);
            EXPECT_EQ(Run(f), 1);
        } else {
            EXPECT_EQ(f.ReadHeapSynch(nullptr, 0, 0), 0);
        }
        // The time limit is what tells a refusal from an open that waits for a writer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(f.CheckError());
        EXPECT_EQ(f.m_device->m_error, kZvFileErrOpen);
        EXPECT_TRUE(Printed("ZVFS: ../fs/test/fifo.bin is a FIFO, not a regular file; not read.")) << Output();
    }
}

TEST_F(StdFiles, FacadeRefusesBadAssignTexts) {
    Output().clear();
    // Seventeen letters before the plus are too many. No device is made, so m_device is null and
    // the facade has to answer by itself: an error, a refused request and a size of 0.
    ZvFile tooLong("ABCDEFGHIJKLMNOPQ+", "x", nullptr);
    EXPECT_TRUE(Printed("Device letter is too long."));
    EXPECT_EQ(tooLong.m_device, nullptr);
    EXPECT_TRUE(tooLong.CheckError());
    EXPECT_EQ(tooLong.ReadSize(), 0);
    EXPECT_EQ(tooLong.GetSize(), 0u);

    Output().clear();
    // Without a plus the text is taken as a directory. The file becomes a ZvStdFile, and its path
    // gets a slash in front: ../fs and x.dat give /../fs/x.dat.
    ZvFile plain("../fs", "x.dat", nullptr);
    EXPECT_TRUE(Printed("caution: no device name."));
    ASSERT_NE(dynamic_cast<ZvStdFile*>(plain.m_device.get()), nullptr);
    EXPECT_STREQ(plain.m_device->m_path, "/../fs/x.dat");

    // An unknown assign leaves the file unusable: its requests fail at once.
    Output().clear();
    // Unlike the overlong name, an unknown one still gets a device, so m_device may be used below.
    // Its requests return 0 and never make it busy.
    ZvFile unknown("none+", "x", nullptr);
    EXPECT_TRUE(Printed("Assign is not found."));
    EXPECT_TRUE(Printed("Creating ZvFile was failed."));
    EXPECT_EQ(unknown.ReadHeap(nullptr, 0, 0), 0);
    EXPECT_FALSE(unknown.m_device->m_status & kZvStatusBusy);
    EXPECT_TRUE(unknown.CheckError());
    EXPECT_EQ(unknown.ReadSynch(nullptr, 0, 0), 0);
}

// A device whose steps misbehave on purpose, for the executor's own errors.
class OddFile : public ZvStdFile {
public:
    using ZvStdFile::ZvStdFile;
    // Asks for a nested step twice within one step. A refusal of either call is recorded as
    // kZvFileErrNest, and the test expects that error, so a step may set up only one nested step.
    unsigned NestTwice() {
        if (!_setNewProc(&ZvFileBase::_execReadOpenLow, nullptr, nullptr, 0, 0)) return _procError(kZvFileErrNest);
        _setNewProc(&ZvFileBase::_execReadOpenLow, nullptr, nullptr, 0, 0) ? 0 : _procError(kZvFileErrNest);
        return 1;
    }
    // Puts the step counter on a value that _execRead has no step for, which must end in
    // kZvFileErrStep.
    unsigned BadCounter() {
        m_step = 99;
        return _execRead();
    }
};

TEST_F(StdFiles, ExecutorReportsItsOwnErrors) {
    OddFile f("data+", "a.bin");
    // The cast is needed because a pointer to a member of a derived class does not convert to one
    // of its base by itself. Calling through it is valid only because f really is an OddFile.
    f._addRequest(static_cast<ZvFileStepFunc>(&OddFile::NestTwice), nullptr, nullptr, 0, 0);
    f._executeMain();
    EXPECT_EQ(f.m_error, kZvFileErrNest);
    EXPECT_FALSE(f.m_status & kZvStatusBusy);
    f._addRequest(static_cast<ZvFileStepFunc>(&OddFile::BadCounter), nullptr, nullptr, 0, 0);
    f._executeMain();
    EXPECT_EQ(f.m_error, kZvFileErrStep);
}

TEST_F(StdFiles, ShaderRoadReadsSmallFilesSynchronously) {
    const char text[] = "void main() {}\n";
    ASSERT_TRUE(dir.Write("fs/dat/std.dat0", text, sizeof text - 1));
    ZvFile* f = new ZvFile("shader+", "std.dat0", nullptr);
    ASSERT_EQ(f->ReadSizeSynch(), 1);
    const unsigned size = f->GetSize();
    ASSERT_EQ(size, sizeof text - 1);
    // The file holds 15 bytes without a terminator. The extra zero byte makes the buffer a C
    // string that can be compared with the text.
    std::vector<char> buf(size + 1, 0);
    ASSERT_EQ(f->ReadSynch(buf.data(), 0, 0), 1);
    EXPECT_STREQ(buf.data(), text);
    delete f;
}

}  // namespace
