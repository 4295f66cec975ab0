// PFS archives: the writer's layout, partition loading, member reads and refused archives.
#include <chrono>
#include <cstring>

#include "sound/aqsf/pfs_format.h"
#include "tests/sound/aqs_fixture.h"
#include "tests/support/fifo_in_place.h"
#include "tools/pfs/pfs_writer.h"

namespace {

// Writes small archives, checks their bytes, then loads them as partitions and reads the members
// back. A header of little-endian words is followed from byte 32 by 8 bytes per member, its first
// sector and its sector count, and the tests read or damage these fields by offset. A load call
// only starts the work: a partition reports LOADING until FinishPt() has seen it through, and its
// members open only once it is LOADED. Some tests set up the middleware's threads first, so that
// the same load runs on the reader thread.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Stores the low byte first, as Le32 reads it: 70000 is 0x11170 and becomes 70 11 01 00. The
// vector is not grown, so all four bytes must already exist.
void Set32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (8 * i));
}

// Test members of the given sizes, each filled from its own seed so that mixed-up members differ.
// The list points into data, so a copy of this struct would still refer to the original's buffers.
struct Members {
    std::vector<std::vector<uint8_t>> data;
    std::vector<PfsWriterMember> list;
    explicit Members(std::initializer_list<size_t> sizes) {
        uint8_t seed = 1;
        for (size_t s : sizes) data.push_back(ScratchPattern(s, seed++));
        for (auto& d : data) list.push_back({d.data(), uint32_t(d.size())});
    }
    std::vector<uint8_t> Archive() const {
        std::vector<uint8_t> out;
        EXPECT_TRUE(PfsWriteArchive(list.data(), uint32_t(list.size()), &out));
        return out;
    }
};

TEST(PfsWriter, LaysMembersBackToBackInWholeSectors) {
    // The sizes sit around the sector limit of 2048 bytes: they need 0, 1, 1 and 2 sectors.
    Members m({0, 1, 2048, 2049});
    auto a = m.Archive();
    ASSERT_EQ(a.size(), 5u * 2048);  // table 1 + members 0 + 1 + 1 + 2
    EXPECT_EQ(memcmp(a.data(), "ZPFS", 4), 0);
    EXPECT_EQ(Le32(a, 4), 1u);
    EXPECT_EQ(Le32(a, 8), 4u);
    EXPECT_EQ(Le32(a, 12), 1u);
    EXPECT_EQ(Le32(a, 16), 5u);
    // The empty member takes no sector, so it shares its first sector, 1, with the member after
    // it.
    const uint32_t expect[4][2] = {{1, 0}, {1, 1}, {2, 1}, {3, 2}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Le32(a, 32 + 8 * k), expect[k][0]) << k;
        EXPECT_EQ(Le32(a, 36 + 8 * k), expect[k][1]) << k;
    }
    // Byte 2048 of the last member is its final one and opens its second sector; the byte after it
    // is padding and must be zero.
    EXPECT_EQ(a[3 * 2048 + 2048], m.data[3][2048]);
    EXPECT_EQ(a[3 * 2048 + 2049], 0);
    // A table of 253 members still fits one sector, 254 need two.
    EXPECT_EQ(PfsTableSectors(252), 1u);
    // The table takes 32 + 8 * count bytes: 252 members fill 2048 exactly, and one more makes
    // 2056, which spills into a second sector.
    EXPECT_EQ(PfsTableSectors(253), 2u);
}

TEST_F(AqsFs, PartitionMembersOpenAndRead) {
    Members m({5000, 10, 4096});
    ASSERT_TRUE(dir.Write("bgm/voice.pfs", m.Archive()));
    EXPECT_EQ(AQSF_GetPtStat(1), AQSF_PTSTAT_NONE);
    uint32_t work[72];
    ASSERT_EQ(AQSF_LoadPartitionNw(1, "bgm/voice.pfs", nullptr, work), 1);
    EXPECT_EQ(AQSF_GetPtStat(1), AQSF_PTSTAT_LOADING);
    EXPECT_EQ(AQSF_OpenPfs(1, 0), nullptr);  // not loaded yet
    EXPECT_EQ(FinishPt(1), AQSF_PTSTAT_LOADED);
    EXPECT_EQ(AQSF_GetPtNumFiles(1), 3);
    for (int k = 0; k < 3; ++k) {
        AQSF fd = AQSF_OpenPfs(1, k);
        ASSERT_NE(fd, nullptr) << k;
        int sectors = AQSF_GetFsizeSct(fd);
        // Sizes are rounded up to sectors: 5000 bytes take 3, 10 take 1 and 4096 take exactly 2.
        EXPECT_EQ(sectors, int((m.data[k].size() + 2047) / 2048)) << k;
        std::vector<uint8_t> buf(sectors * 2048);
        AQSF_ReadNw(fd, sectors, buf.data());
        EXPECT_EQ(Finish(fd), AQSF_STAT_END);
        // Reads come in whole sectors, so the buffer also holds padding; only the member's own
        // bytes are compared.
        EXPECT_EQ(memcmp(buf.data(), m.data[k].data(), m.data[k].size()), 0) << k;
        AQSF_Close(fd);
    }
    EXPECT_EQ(AQSF_OpenPfs(1, 3), nullptr);
    EXPECT_EQ(AQSF_OpenPfs(1, -1), nullptr);
    // Partition 2 was never loaded, so even index 0 has nothing to open.
    EXPECT_EQ(AQSF_OpenPfs(2, 0), nullptr);
}

TEST_F(AqsFs, PartitionLoadsOnTheReaderThread) {
    Members m({100});
    ASSERT_TRUE(dir.Write("a.pfs", m.Archive()));
    ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    uint32_t work[72];
    AQSF_LoadPartitionNw(0, "a.pfs", nullptr, work);
    EXPECT_EQ(FinishPt(0), AQSF_PTSTAT_LOADED);
}

// The single change made to a good archive in each case of the test below.
enum Damage { kMagic, kVersion, kTableSectors, kArchiveLong, kMemberInTable, kMemberPastEnd, kCutFile, kCutByte, kCount };
struct BrokenCase {
    Damage damage;
    const char* what;
};
const BrokenCase kBroken[] = {
    {kMagic, "magic"},
    {kVersion, "version"},
    {kTableSectors, "table sectors"},
    {kArchiveLong, "archive longer than the file"},
    {kMemberInTable, "member inside the table"},
    {kMemberPastEnd, "member past the end"},
    {kCutFile, "file cut short"},
    {kCutByte, "last sector one byte short"},
    {kCount, "count too large"},
};

TEST_F(AqsFs, BrokenArchivesFailTheirPartition) {
    Members m({3000, 100});
    const auto good = m.Archive();  // table 1, members at 1 (2 sectors) and 3 (1 sector)
    uint32_t work[72];
    for (const auto& c : kBroken) {
        // A fresh copy each time, so a case carries just its own damage.
        auto a = good;
        // The good archive has 4 sectors. Its header holds the version at 4, the member count at
        // 8, the table's sectors at 12 and the total at 16; member 0's entry is at 32 and member
        // 1's at 40. Writing 2 at 44 makes member 1 cover sectors 3 and 4, one past the end, and a
        // first sector of 0 puts member 0 inside the table.
        switch (c.damage) {
            case kMagic: a[0] = 'X'; break;
            case kVersion: Set32(&a, 4, 2); break;
            case kTableSectors: Set32(&a, 12, 2); break;
            case kArchiveLong: Set32(&a, 16, 5); break;
            case kMemberInTable: Set32(&a, 32, 0); break;
            case kMemberPastEnd: Set32(&a, 44, 2); break;
            case kCutFile: a.resize(3 * 2048); break;
            case kCutByte: a.resize(a.size() - 1); break;
            case kCount: Set32(&a, 8, 70000); break;
        }
        ASSERT_TRUE(dir.Write("bad.pfs", a));
        messages.clear();
        AQSF_LoadPartitionNw(3, "bad.pfs", nullptr, work);
        EXPECT_EQ(FinishPt(3), AQSF_PTSTAT_ERR) << c.what;
        EXPECT_EQ(AQSF_OpenPfs(3, 0), nullptr) << c.what;
        EXPECT_TRUE(HasMessage("AQSF_LoadPartitionNw")) << c.what;
    }
    // The same id loads again once the archive is sound.
    ASSERT_TRUE(dir.Write("bad.pfs", good));
    // Partition 3 has just failed nine times, so this shows that an error does not block its id.
    AQSF_LoadPartitionNw(3, "bad.pfs", nullptr, work);
    EXPECT_EQ(FinishPt(3), AQSF_PTSTAT_LOADED);
}

// The music archive loads on the reader thread while the main thread waits for its state; a
// FIFO in its place must fail the partition at once, with or without the threads.
TEST_F(AqsFs, AFifoInPlaceOfAnArchiveFailsItsPartitionAtOnce) {
    FifoInPlace fifo(dir.At("bgm.pfs"));
    ASSERT_TRUE(fifo.ok());
    uint32_t work[72];
    // The threaded pass comes first; the shutdown at the end of each pass leaves the second one
    // without threads.
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "reader thread" : "main-thread server");
        if (threads) {
            ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
        }
        messages.clear();
        const auto start = std::chrono::steady_clock::now();
        AQSF_LoadPartitionNw(0, "bgm.pfs", nullptr, work);
        EXPECT_EQ(FinishPt(0), AQSF_PTSTAT_ERR);
        // Opening a FIFO for reading can wait endlessly for a writer, so the time limit tells a
        // refusal apart from such a wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        AQSM_ExecMain();  // a message raised on the thread is handed over here
        EXPECT_TRUE(HasMessage("AQSF_LoadPartitionNw: a FIFO, not a regular file (LX:")) << messages.size();
        AQSM_ShutdownFramework();
    }
}

TEST_F(AqsFs, MissingArchiveAndBadIdsFail) {
    uint32_t work[72];
    AQSF_LoadPartitionNw(4, "none.pfs", nullptr, work);
    EXPECT_EQ(FinishPt(4), AQSF_PTSTAT_ERR);
    // Ids run from 0 to kAqsfMaxPartitions - 1. One outside is refused by the call itself, while a
    // missing file shows only in the partition's state.
    EXPECT_EQ(AQSF_LoadPartitionNw(kAqsfMaxPartitions, "none.pfs", nullptr, work), 0);
    EXPECT_EQ(AQSF_GetPtStat(-1), AQSF_PTSTAT_ERR);
}

TEST_F(AqsFs, MemberOfAnArchiveCutAfterLoadingReadsAsAnError) {
    Members m({4096, 4096});
    ASSERT_TRUE(dir.Write("a.pfs", m.Archive()));
    uint32_t work[72];
    AQSF_LoadPartitionNw(0, "a.pfs", nullptr, work);
    ASSERT_EQ(FinishPt(0), AQSF_PTSTAT_LOADED);
    // The archive has 5 sectors: the table, two for member 0 and two for member 1. Keeping 4 cuts
    // off the second half of member 1.
    ASSERT_TRUE(dir.Write("a.pfs", m.Archive().data(), 4 * 2048));
    AQSF fd = AQSF_OpenPfs(0, 1);
    // Opening still works, because the member's place is known from the table loaded before the
    // cut.
    ASSERT_NE(fd, nullptr);
    std::vector<uint8_t> buf(2 * 2048);
    AQSF_ReadNw(fd, 2, buf.data());
    // Two sectors were asked for and one is left, and the short read must end as an error, not as
    // a normal end.
    EXPECT_EQ(Finish(fd), AQSF_STAT_ERR);
    AQSF_Close(fd);
}

}  // namespace
