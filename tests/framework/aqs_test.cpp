// The AQS bridge and PFS managers: set-up, handle counts, memory file names, partition
// loading and its messages.
#include <chrono>

#include "framework/zv_pfs.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqst/aqst.h"
#include "tests/framework/aqs_fixture.h"
#include "tests/support/fifo_in_place.h"
#include "tools/pfs/pfs_writer.h"

namespace {

// Checks the bridge between the framework and the middleware: set-up, handle counters, message
// routing and the loading of archive partitions. Archive builds an archive in memory with one
// patterned member per size, which tests write into the fixture's tree and load through a manager.
// Load starts the work and ZvAqsSystemExecute moves it on until CheckLoad is true, while LoadSynch
// does the waiting itself. A manager needs the bridge to be up when it is built, so Init comes
// first. The bridge is shared by the whole process, and the fixture finishes it after each test.
std::vector<uint8_t> Archive(std::initializer_list<size_t> sizes) {
    std::vector<std::vector<uint8_t>> data;
    std::vector<PfsWriterMember> list;
    uint8_t seed = 1;
    for (size_t s : sizes) data.push_back(ScratchPattern(s, seed++));
    // The list only points into data, so data must live until the archive has been written.
    for (auto& d : data) list.push_back({d.data(), uint32_t(d.size())});
    std::vector<uint8_t> out;
    // ASSERT_TRUE cannot be used in a function that returns a value, so after a failure the caller
    // still gets whatever out holds.
    EXPECT_TRUE(PfsWriteArchive(list.data(), uint32_t(list.size()), &out));
    return out;
}

TEST(AqsBridge, MemoryFileNamesAreTwoHexWords) {
    char buf[32];
    // Two numbers of eight hex digits and a dot make 17, which leaves out the terminator, so a
    // buffer needs 18 bytes. The 256 appears as 00000100.
    EXPECT_EQ(ZvAqsSystemMakeMfsFileName(buf, 0x1000, 256), 17);
    EXPECT_STREQ(buf, "00001000.00000100");
    EXPECT_EQ(ZvAqsSystemMakeMfsFileName(buf, 0xDEADBEEF, 0xFFFFFFFF), 17);
    EXPECT_STREQ(buf, "deadbeef.ffffffff");
    EXPECT_EQ(ZvAqsSystemMakeMfsFileName(nullptr, 1, 1), 0);
}

TEST_F(AqsTree, InitialisesOnceAndSetsTheMiddlewareUp) {
    // A null parameter is refused and leaves the bridge down, so the proper call below still
    // counts as the first.
    EXPECT_EQ(ZvAqsSystemInit(nullptr, 0), 0);
    ZvAqsInitParameter p = {};
    p.hostRoot = ".";
    p.maxOpenFile = 7;
    p.rofsValue = 5;
    ASSERT_EQ(ZvAqsSystemInit(&p, 0), 1);
    EXPECT_EQ(ZvAqsSystemGetMaxOpenFile(), 7);
    EXPECT_STREQ(_ZvAqsSystemGetHostRootName(), ".");
    EXPECT_STREQ(_ZvAqsSystemGetDiscRootName(), "");
    EXPECT_EQ(AQST_IsInitialized(), 1);
    EXPECT_EQ(AQST_GetNumRetry(), -1);
    EXPECT_EQ(_ZvAqsSystemCheckThreadMode(), 0);
    Output().clear();
    p.maxOpenFile = 3;
    // The second call returns 1 although its parameters are dropped, so the result does not tell a
    // caller whose settings are in force.
    EXPECT_EQ(ZvAqsSystemInit(&p, 0), 1);
    EXPECT_TRUE(Printed("[AQS] Already initialize."));
    EXPECT_EQ(ZvAqsSystemGetMaxOpenFile(), 7);  // the first set-up stays
    ZvAqsSystemFinish();
    EXPECT_EQ(AQST_IsInitialized(), 0);
    ZvAqsSystemFinish();  // a second finish does nothing
    // The read-only file system only prints.
    Output().clear();
    p.rofs = 1;
    ASSERT_EQ(ZvAqsSystemInit(&p, 0), 1);
    EXPECT_TRUE(Printed("ZvAqsSystemInit(): ROFS is not support yet..."));
    ZvAqsSystemFinish();
    EXPECT_TRUE(Printed("ZvAqsSystemFinish(): ROFS is not support yet..."));
}

TEST_F(AqsTree, HandleCountsNeverDropBelowZero) {
    Init(0);
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 0);
    // A decrement at zero is dropped and not owed: the two increments and one decrement that
    // follow give 1, not 0.
    _ZvAqsSystemDecCurrentNumberAQSF();
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 0);
    _ZvAqsSystemIncCurrentNumberAQSF();
    _ZvAqsSystemIncCurrentNumberAQSF();
    _ZvAqsSystemDecCurrentNumberAQSF();
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQSF(), 1);
    _ZvAqsSystemDecCurrentNumberAQSF();
    EXPECT_EQ(_ZvAqsSystemGetCurrentNumberAQST(), 0);
    _ZvAqsSystemSetCurrentLayer(3);
    EXPECT_EQ(_ZvAqsSystemGetCurrentLayer(), 3);
    EXPECT_EQ(ZvAqsSystemResetThreadExecTime(), 0);
    EXPECT_EQ(ZvAqsSystemGetThreadExecTime(), 0u);
}

TEST_F(AqsTree, MiddlewareMessagesBecomeErrorLines) {
    Init(0);
    Output().clear();
    // A null handle is a simple way to make the middleware report something; the call returns its
    // status while the text goes through the bridge's callback.
    EXPECT_EQ(AQSF_GetStat(nullptr), AQSF_STAT_NOHANDLE);
    EXPECT_TRUE(Printed("[AQS] E")) << Output();
    EXPECT_TRUE(Printed("AQSF_GetStat: ")) << Output();
    // Static, because only a lambda without captures converts to a plain function pointer, and
    // such a lambda cannot reach ordinary locals.
    static std::string own;
    ZvAqsSystemEntryUserErrorCallBack([](void* obj, const char* msg) { own = std::string(static_cast<char*>(obj)) + msg; },
                                      const_cast<char*>("mine:"));
    AQSF_GetStat(nullptr);
    // Five characters come from the registered object and the E from the message, so both
    // arguments arrived and the default prefix is absent.
    EXPECT_EQ(own.compare(0, 6, "mine:E"), 0) << own;
    Output().clear();
    // A null callback brings the default printing back and also drops the pointer to the text
    // above.
    ZvAqsSystemEntryUserErrorCallBack(nullptr, nullptr);
    AQSF_GetStat(nullptr);
    EXPECT_TRUE(Printed("[AQS] E"));
}

TEST_F(AqsTree, PartitionsLoadThroughTheBridge) {
    Init(0);
    ASSERT_TRUE(dir.Write("fs/bgm/voice.pfs", Archive({100, 3000})));
    ZvPfsParameter prm = {1, 2, nullptr};
    ZvPfsManager m("bgm+", "voice.pfs", &prm);
    EXPECT_EQ(m.m_status, 0u);
    EXPECT_STREQ(m.m_path, "../fs/bgm/voice.pfs");
    // True here although nothing is loaded yet: CheckLoad is false only while a load is under way.
    // Whether the partition is usable has to be read from m_status.
    EXPECT_TRUE(m.CheckLoad());
    m.Load();
    EXPECT_FALSE(m.CheckLoad());
    int frames = 0;
    while (!m.CheckLoad() && frames < 100) {
        ZvAqsSystemExecute();
        ++frames;
    }
    EXPECT_GT(frames, 1);  // loading spreads over frames
    EXPECT_EQ(m.m_status, kZvStatusDone);
    // The first value of the parameter is the id under which the middleware knows the partition;
    // the count matches the two sizes given to Archive.
    EXPECT_EQ(AQSF_GetPtNumFiles(1), 2);
    EXPECT_EQ(m.LoadSynch(), 1);
}

TEST_F(AqsTree, FailedPartitionIsDoneWithAnError) {
    Init(0);
    // The file exists but holds a plain pattern, so the load fails on its contents and not on a
    // missing file.
    ASSERT_TRUE(dir.Write("fs/bgm/voice.pfs", ScratchPattern(4096)));
    ZvPfsParameter prm = {1, 220, nullptr};
    ZvPfsManager m("bgm+", "voice.pfs", &prm);
    Output().clear();
    EXPECT_EQ(m.LoadSynch(), 0);
    EXPECT_TRUE(Printed("[AQS] PFS partition loading is failed. ( id = 1 )")) << Output();
    // Done is set together with the error bit, so a loop that waits for done also ends on a
    // failure.
    EXPECT_EQ(m.m_status, kZvStatusError | kZvStatusDone);
    // Once done it never loads again.
    ASSERT_TRUE(dir.Write("fs/bgm/voice.pfs", Archive({1})));
    m.Load();
    EXPECT_EQ(m.m_status, kZvStatusError | kZvStatusDone);
    // The first call gave 0 for this partition and this one gives 1, so after a failure only the
    // error bit still tells of it.
    EXPECT_EQ(m.LoadSynch(), 1);  // done: at once
}

TEST_F(AqsTree, ManagersWithoutABridgeHoldNoPartition) {
    ZvPfsParameter prm = {0, 28, nullptr};
    // There is no bridge to register with yet, so the manager starts in error and Load leaves it
    // that way.
    ZvPfsManager early("bgm+", "bgm.pfs", &prm);
    EXPECT_EQ(early.m_status, kZvStatusError);
    early.Load();
    EXPECT_EQ(early.m_status, kZvStatusError);
    Init(0);
    ZvPfsManager noParam("bgm+", "bgm.pfs", nullptr);
    EXPECT_EQ(noParam.m_status, kZvStatusError);
    EXPECT_EQ(noParam.LoadSynch(), 0);
    Output().clear();
    ZvPfsManager noAssign("none+", "bgm.pfs", &prm);
    EXPECT_TRUE(noAssign.m_status & kZvStatusError);
    // Zero means no manager here; the server also returns it when asked to enter a null one.
    EXPECT_EQ(noAssign.m_id, 0u);
}

TEST_F(AqsTree, DeletingTheNewestManagerKeepsTheOthersPolled) {
    Init(0);
    ASSERT_TRUE(dir.Write("fs/bgm/bgm.pfs", Archive({10})));
    ASSERT_TRUE(dir.Write("fs/bgm/voice.pfs", Archive({10, 10})));
    ZvPfsParameter p0 = {0, 28, nullptr}, p1 = {1, 220, nullptr};
    ZvPfsManager bgm("bgm+", "bgm.pfs", &p0);
    ZvPfsManager* voice = new ZvPfsManager("bgm+", "voice.pfs", &p1);
    EXPECT_EQ(voice->m_id, bgm.m_id + 1);
    bgm.Load();
    voice->Load();
    // Removed while both loads are pending. The bridge must still reach bgm afterwards, or the
    // loop below runs out and the status is not done.
    delete voice;
    for (int i = 0; i < 10 && !bgm.CheckLoad(); ++i) ZvAqsSystemExecute();
    EXPECT_EQ(bgm.m_status, kZvStatusDone);
    // Zero is no manager's id and 12345 was not handed out here, so both calls must find nothing
    // and return.
    _ZvAqsSystemGetServer()->DeleteManager(0);
    _ZvAqsSystemGetServer()->DeleteManager(12345);
    EXPECT_EQ(_ZvAqsSystemGetServer()->EntryManager(nullptr), 0u);
}

TEST_F(AqsTree, LoadSynchWaitsForTheThreads) {
    Init(1);
    EXPECT_EQ(_ZvAqsSystemCheckThreadMode(), 1);
    ASSERT_TRUE(dir.Write("fs/bgm/voice.pfs", Archive({5000, 1})));
    ZvPfsParameter prm = {1, 2, nullptr};
    ZvPfsManager m("bgm+", "voice.pfs", &prm);
    // The test makes no ZvAqsSystemExecute call of its own, so LoadSynch has to see the threads'
    // work through to the end.
    EXPECT_EQ(m.LoadSynch(), 1);
    EXPECT_EQ(AQSF_GetPtNumFiles(1), 2);
}

}  // namespace

namespace {

// The game reads its banks and its music through the middleware; a FIFO in place of either is
// said and fails at once, and the loops that wait on it (the threads' reader, the synchronous
// load) come out of it.
TEST_F(AqsTree, AFifoInPlaceOfABankOrTheMusicArchiveFailsAtOnce) {
    Init(1);
    // The directories come first, because the FIFOs are created inside them.
    ASSERT_TRUE(dir.MakeDirs("fs/test") && dir.MakeDirs("fs/bgm"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it like a regular file could hang instead of failing.
    FifoInPlace bank(dir.At("fs/test/se.bnk")), music(dir.At("fs/bgm/bgm.pfs"));
    ASSERT_TRUE(bank.ok() && music.ok());
    auto start = std::chrono::steady_clock::now();
    {
        ZvFile f("data+", "se.bnk", nullptr);
        EXPECT_EQ(f.ReadHeapSynch(nullptr, 0, 0), 0);
        EXPECT_EQ(f.m_device->m_error, kZvFileErrOpen);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Printed("a FIFO, not a regular file (../fs/test/se.bnk)")) << Output();

    // The clock is restarted so that the partition load gets a full second of its own.
    start = std::chrono::steady_clock::now();
    ZvPfsParameter prm = {0, 28, nullptr};
    ZvPfsManager m("bgm+", "bgm.pfs", &prm);
    EXPECT_EQ(m.LoadSynch(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ZvAqsSystemExecute();  // the reader thread's message reaches the main thread
    EXPECT_TRUE(Printed("a FIFO, not a regular file (LX:../fs/bgm/bgm.pfs)")) << Output();
    EXPECT_TRUE(Printed("[AQS] PFS partition loading is failed. ( id = 0 )")) << Output();
}

}  // namespace
