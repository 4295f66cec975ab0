// File objects on the middleware's file system: the bank road end to end, reads that are
// not whole sectors, cut files, the open-file budget and PFS members.
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "framework/zv_chunk_array.h"
#include "framework/zv_fifo.h"
#include "framework/zv_file.h"
#include "framework/zv_file_aqs.h"
#include "framework/zv_pfs.h"
#include "framework/zv_zvca.h"
#include "sound/aqsm/aqsm.h"
#include "tests/framework/aqs_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/pfs/pfs_writer.h"

namespace {

// Reads files through file objects backed by the middleware and checks bytes, sizes, error codes
// and printed messages. A typical test writes a scratch file into the fixture's tree, opens it by
// its assign name, starts a read and calls Frame until the busy bit clears; the Synch calls do
// that waiting themselves. Frame steps the file server and then the middleware, and Run hands it
// to the base fixture's polling loop. Tests on the middleware call Init first, with 0 to have the
// work done by polling and 1 to use the middleware's threads.
class AqsFiles : public AqsTree {
protected:
    static int Run(const ZvFile& f, int frames = 1000) { return FileTree::Run(f, Frame, frames); }
};

TEST_F(AqsFiles, BankRoadFromWriterToChunks) {
    Init(0);
    // A bank: chunks under two head lists, written by the archive builder.
    std::vector<std::vector<uint8_t>> chunks;
    ZvChunkArray bank;
    bank.SetPaddingSize(16);
    for (int i = 0; i < 40; ++i) {
        // The payloads grow by 36 bytes, so 100, 136, 172 and 208 leave 4, 8, 12 and 0 over a
        // multiple of 16 and the padding varies from chunk to chunk.
        chunks.push_back(MakeChunk(i % 2 ? "MODL" : "TEXR", ScratchPattern(100 + 36 * i, uint8_t(i))));
        // The bank gets a pointer into the inner vector's heap storage. That storage stays put
        // when the outer vector grows and moves its elements, so earlier pointers remain valid
        // until Out has run.
        bank.AttachChunk(reinterpret_cast<ZvChunk*>(chunks.back().data()), i % 3 == 0 ? 1 : 0);
    }
    // Asked after the last attach, so that the buffer has room for everything Out writes to the
    // address set below.
    std::vector<uint8_t> file(bank.GetSize());
    ASSERT_EQ(bank.AttachOutAdr(file.data()), 1);
    ASSERT_EQ(bank.Out(), 1);
    ASSERT_TRUE(dir.Write("fs/test/stage01.bnk", file));

    ZvFile f("data+", "stage01.bnk", nullptr);
    // Makes sure the assign leads to the middleware device; otherwise the rest could pass on
    // another kind of file.
    ASSERT_NE(dynamic_cast<ZvAqsFile*>(f.m_device.get()), nullptr);
    // The file object supplies the memory, fetched later with GetBuffer. Offset 0 with size 0 asks
    // for the whole file, since a size of zero reads up to the end.
    ASSERT_EQ(f.ReadHeap(nullptr, 0, 0), 1);
    int frames = 0;
    while (!f.CheckError() && (f.m_device->m_status & kZvStatusBusy) && frames < 1000) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(f.CheckError());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(f.GetSize() % kZvAqsSectorBytes, 0u);  // middleware sizes are whole sectors
    ZvChunk* z = static_cast<ZvChunk*>(f.GetBuffer());
    // The size passed is the one rounded up to whole sectors, so the bank must be accepted with
    // extra bytes after its last chunk.
    ASSERT_EQ(ZvZVCA_Initialize(z, nullptr, nullptr, f.GetSize()), 1);
    ASSERT_EQ(ZvZVCA_GetNumCnkAll(z), 40u);
    unsigned seen[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        const unsigned list = i % 3 == 0 ? 1 : 0;
        // Chunks keep their attach order within each list: chunk 3 is entry 1 of list 1, and chunk
        // 4 is entry 2 of list 0.
        ZvChunk* c = ZvZVCA_GetCnk(z, list, seen[list]++);
        ASSERT_NE(c, nullptr) << i;
        ASSERT_EQ(c->Size(), chunks[i].size()) << i;
        EXPECT_EQ(memcmp(c, chunks[i].data(), chunks[i].size()), 0) << i;
    }
}

TEST_F(AqsFiles, PartialSectorsNeverRunPastTheBuffer) {
    Init(0);
    auto data = ScratchPattern(3 * 2048 + 500);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", data));
    // 3000 ends inside the second sector, 100 inside the first, 4096 on a sector boundary, and
    // 6644 is the whole file with its short last sector.
    for (unsigned size : {3000u, 100u, 4096u, 2048u * 3 + 500u}) {
        ZvFile f("data+", "a.bin", nullptr);
        // Exactly `size` bytes: the sanitizer build catches any byte written past them.
        uint8_t* buf = new uint8_t[size];
        ASSERT_EQ(f.ReadSynch(buf, 0, size), 1) << size;
        EXPECT_EQ(memcmp(buf, data.data(), size), 0) << size;
        delete[] buf;
        EXPECT_EQ(Printed("ZvAqsFile warning: request read size is not sector aligned."), size % 2048 != 0) << size;
        // Without this the warning printed for 3000 or 100 would still be there when 4096 expects
        // none.
        Output().clear();
    }
}

TEST_F(AqsFiles, FileCutUnderAQueuedReadIsAReadError) {
    Init(0);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", ScratchPattern(4 * 2048)));
    ZvFile f("data+", "a.bin", nullptr);
    // Fetching the size first makes the four-sector length known before the file shrinks.
    ASSERT_EQ(f.ReadSizeSynch(), 1);
    std::vector<uint8_t> buf(4 * 2048);
    ASSERT_EQ(f.Read(buf.data(), 0, 0), 1);
    // The cut falls after the read is queued and before a frame has carried it out. It leaves one
    // whole sector and five bytes of the four that were asked for.
    ASSERT_EQ(truncate(dir.At("fs/test/a.bin").c_str(), 2048 + 5), 0);
    Run(f);
    EXPECT_TRUE(f.CheckError());
    EXPECT_EQ(f.m_device->m_error, kZvFileErrRead);
    EXPECT_EQ(static_cast<ZvAqsFile*>(f.m_device.get())->m_readState, 4);
}

TEST_F(AqsFiles, ReadAtTheEndIsABadSeekPoint) {
    Init(0);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", ScratchPattern(100)));
    ZvFile f("data+", "a.bin", nullptr);
    uint8_t buf[2048];
    // Read returns 1 because the request is accepted; the bad offset shows up only when the
    // request is carried out, so callers must check the error after the wait as well.
    ASSERT_EQ(f.Read(buf, 2048, 0), 1);  // the size is one whole sector
    Run(f);
    EXPECT_EQ(f.m_device->m_error, kZvFileErrSeek);
    EXPECT_TRUE(Printed("bad seek point."));
}

TEST_F(AqsFiles, AnEighthOpenClosesAnIdleFile) {
    Init(0, 7);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", ScratchPattern(100)));
    std::vector<ZvFile*> files;
    for (int i = 0; i < 7; ++i) {
        files.push_back(new ZvFile("data+", "a.bin", nullptr));
        // A finished size read leaves its file open, so seven idle objects come to hold all seven
        // handles.
        ASSERT_EQ(files.back()->ReadSize(), 1);
        Run(*files.back());
        ASSERT_FALSE(files.back()->CheckError());
    }
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 7);
    ZvFile eighth("data+", "a.bin", nullptr);
    ASSERT_EQ(eighth.ReadSize(), 1);
    ZvFileServerExecute();  // the budget is full: an idle file gives its handle up
    EXPECT_TRUE(eighth.m_device->m_status & kZvStatusBusy);
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 6);
    int closed = 0;
    // Just one file may lose its handle; which one is left open by the test.
    for (ZvFile* f : files) closed += f->m_device->m_open ? 0 : 1;
    EXPECT_EQ(closed, 1);
    ZvFileServerExecute();  // and the open succeeds on the next pass
    EXPECT_FALSE(eighth.m_device->m_status & kZvStatusBusy);
    EXPECT_FALSE(eighth.CheckError());
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 7);
    for (ZvFile* f : files) delete f;
}

TEST_F(AqsFiles, PartitionMembersOpenOnceTheirPartitionIsDone) {
    Init(0);
    std::vector<std::vector<uint8_t>> data = {ScratchPattern(5000, 1), ScratchPattern(2048, 2)};
    std::vector<PfsWriterMember> list = {{data[0].data(), 5000}, {data[1].data(), 2048}};
    ASSERT_TRUE(dir.MakeDirs("fs/bgm"));
    ASSERT_TRUE(PfsWriteArchiveFile(dir.At("fs/bgm/voice.pfs").c_str(), list.data(), 2));
    ZvPfsParameter prm = {1, 2, nullptr};
    ZvPfsManager m("bgm+", "voice.pfs", &prm);
    // Built before the partition is loaded. The request is accepted, but the open fails at once
    // and does not wait for the load, so a caller must finish loading before it reads members.
    ZvAqsFile early(&m, 0);
    ASSERT_EQ(early.ReadSize(), 1);
    ZvFileServerExecute();
    EXPECT_EQ(early.m_error, kZvFileErrOpen);  // not loaded yet
    ASSERT_EQ(m.LoadSynch(), 1);
    ZvAqsFile member(&m, 0);
    EXPECT_STREQ(member.m_path, "../fs/bgm/voice.pfs");
    ASSERT_EQ(member.ReadHeapSynch(nullptr, 0, 0), 1);
    // 5000 bytes need three sectors, as two hold only 4096; the comparison below stops at the real
    // 5000.
    EXPECT_EQ(member.GetSize(), 3 * 2048);
    EXPECT_EQ(memcmp(member.GetBuffer(), data[0].data(), 5000), 0);
    // Index -1 fails when a read is tried, with an open error. A null manager is refused earlier,
    // in the constructor, which sets the error bit and leaves the partition id at -1.
    ZvAqsFile none(&m, -1);
    EXPECT_EQ(none.ReadSizeSynch(), 0);
    EXPECT_EQ(none.m_error, kZvFileErrOpen);
    ZvAqsFile orphan(nullptr, 0);
    EXPECT_TRUE(orphan.m_status & kZvStatusError);
    EXPECT_EQ(orphan.m_partitionId, -1);
}

TEST_F(AqsFiles, ThreadedReadsFinishWhileTheMainLoopPolls) {
    Init(1);
    auto data = ScratchPattern(1 << 20);
    ASSERT_TRUE(dir.Write("fs/test/big.bin", data));
    ZvFile f("data+", "big.bin", nullptr);
    ASSERT_EQ(f.ReadHeapSynch(nullptr, 0, 0), 1);
    EXPECT_EQ(memcmp(f.GetBuffer(), data.data(), data.size()), 0);
    ZvFile g("data+", "big.bin", nullptr);
    // Offset 4096 is two whole sectors, so the first byte of the buffer is byte 4096 of the file.
    ASSERT_EQ(g.ReadHeap(nullptr, 4096, 0), 1);
    // The reader thread keeps its own pace: poll as frames do, with a pause between them,
    // bounded by time rather than by a count of frames that a slow or loaded machine outruns.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((g.m_device->m_status & kZvStatusBusy) && std::chrono::steady_clock::now() < end) {
        Frame();
        usleep(100);
    }
    // Tested apart from the error bit, so that running out of time is not taken for a finished
    // read.
    ASSERT_FALSE(g.m_device->m_status & kZvStatusBusy);
    ASSERT_FALSE(g.CheckError());
    EXPECT_EQ(memcmp(g.GetBuffer(), data.data() + 4096, data.size() - 4096), 0);
}

}  // namespace

namespace {

TEST_F(AqsFiles, FifoReadStreamsAsTheConsumerMakesRoom) {
    Init(0);
    auto data = ScratchPattern(11000, 9);
    ASSERT_TRUE(dir.Write("fs/bgm/voice.aqs", data));
    std::vector<uint8_t> ring(4096);
    // Ring, FIFO and file are declared in this order so that they are destroyed in reverse, each
    // before the thing it uses.
    ZvFIFO fifo(ring.data(), unsigned(ring.size()));
    ZvFile f("bgm+", "voice.aqs", nullptr);
    ASSERT_EQ(f.ReadFIFO(&fifo, 2048), 1);
    std::vector<uint8_t> got;
    uint8_t piece[1000];
    // Goes on after the busy bit drops until the FIFO is empty too, because the last bytes may
    // still be waiting in the ring.
    for (int frame = 0; frame < 1000 && ((f.m_device->m_status & kZvStatusBusy) || fifo.GetDataSize()); ++frame) {
        Frame();
        // Takes at most 1000 bytes a frame, less than a sector, so the 4096-byte ring fills up and
        // the read has to wait for room.
        const unsigned n = fifo.Get(piece, sizeof piece);
        got.insert(got.end(), piece, piece + n);
    }
    ASSERT_FALSE(f.CheckError());
    // 11000 bytes round up to 12288, three times the ring, and the 1288 bytes past the real end
    // must be zeros.
    ASSERT_EQ(got.size(), 6u * 2048);  // the file in whole sectors
    EXPECT_EQ(memcmp(got.data(), data.data(), data.size()), 0);
    for (size_t i = data.size(); i < got.size(); ++i) ASSERT_EQ(got[i], 0) << i;
}

TEST_F(FileTree, FifoReadOnStreamFilesSaysNotYet) {
    AssignGameTree(kZvfsAccessStd);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", ScratchPattern(100)));
    uint8_t ring[256];
    ZvFIFO fifo(ring, sizeof ring);
    ZvFile f("data+", "a.bin", nullptr);
    ASSERT_EQ(f.ReadFIFO(&fifo, 64), 1);
    Run(f);
    EXPECT_TRUE(Printed("ZvStdFile::_execFIFOReadLow(): not yet..."));
    // The read ends without an error although no byte arrived, so only the empty FIFO and the
    // message tell a caller.
    EXPECT_FALSE(f.CheckError());
    EXPECT_EQ(fifo.GetDataSize(), 0u);
}

}  // namespace

namespace {

// With the middleware threads a synchronous read is done as soon as the reader thread has
// carried it out: 24 small files (the screen shaders at power-on) in well under a tick each,
// where waiting a tick per step took three ticks a file.
TEST_F(AqsFiles, SynchronousReadsWithTheThreadsWaitForTheReaderNotTheTick) {
    Init(1);
    constexpr int kFiles = 24;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(dir.Write("fs/test/s" + std::to_string(i) + ".dat", ScratchPattern(2048, uint8_t(i))));
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFiles; ++i) {
        ZvFile f("data+", ("s" + std::to_string(i) + ".dat").c_str(), nullptr);
        ASSERT_EQ(f.ReadSizeSynch(), 1) << i;
        std::vector<uint8_t> buf(f.GetSize());
        ASSERT_EQ(buf.size(), 2048u) << i;
        ASSERT_EQ(f.ReadSynch(buf.data(), 0, unsigned(buf.size())), 1) << i;
        EXPECT_EQ(buf, ScratchPattern(2048, uint8_t(i))) << i;
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    // The limit is half a tick a file, 12 ticks for all 24. Each file needs two synchronous calls,
    // so waiting one tick in each would take 48 and fail.
    EXPECT_LT(us.count(), kFiles * int64_t(kAqsmVsyncPeriodUs) / 2);
}

}  // namespace
