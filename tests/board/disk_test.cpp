// Disk volumes and boot ids over image files: header checks, layout figures, searches with
// control blocks, checks and the invalid-segment list, installation from a source volume,
// deletion, padding, and the temporary boot id file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/am_disk.h"
#include "tests/support/boot_id_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Printed(int level, const std::function<void()>& fn) {
    amDiskDebugLevel = level;
    testing::internal::CaptureStdout();
    fn();
    amDiskDebugLevel = 0;
    return testing::internal::GetCapturedStdout();
}

struct BadHeader {
    const char* name;
    void (*change)(AM_DISK_BOOTID*);
    bool recrc;
    const char* message;
};

TEST(AmDiskBootId, HeaderChecks) {
    const AM_DISK_BOOTID good = MakeBootId(BootImageSpec{}, PatternData(3, 1));
    EXPECT_EQ(amDiskBootIdIsValid(&good), 1);
    const BadHeader cases[] = {
        {"magic", [](AM_DISK_BOOTID* b) { memcpy(b->magic, "XXXX", 4); }, true, "Unknown magic header."},
        {"format", [](AM_DISK_BOOTID* b) { b->format = 1; }, true, "Unknown header format."},
        {"size", [](AM_DISK_BOOTID* b) { b->headerSize = 3000; }, false, "Invalid header size."},
        {"size 0", [](AM_DISK_BOOTID* b) { b->headerSize = 0; }, false, "Invalid header size."},
        {"size 64K", [](AM_DISK_BOOTID* b) { b->headerSize = 65536; }, false, "Invalid header size."},
        {"crc", [](AM_DISK_BOOTID* b) { b->release ^= 1; }, false, "Crc broken."},
        {"segments beyond the header", [](AM_DISK_BOOTID* b) { b->segments = 97; b->dataKb = 97; b->areaKb = 97; },
         true, "Invalid segment count."},
        {"segment size 0", [](AM_DISK_BOOTID* b) { b->segmentKb = 0; }, true, "Invalid segment size."},
        {"data beyond the segments", [](AM_DISK_BOOTID* b) { b->dataKb = 4; }, true, "Invalid data size."},
        {"an empty last segment", [](AM_DISK_BOOTID* b) { b->dataKb = 2; }, true, "Invalid data size."},
        {"slots beyond the area", [](AM_DISK_BOOTID* b) { b->areaKb = 2; }, true, "Invalid data size."},
    };
    for (const auto& c : cases) {
        AM_DISK_BOOTID b = good;
        c.change(&b);
        if (c.recrc) amDiskBootIdValidate(&b);
        int r = -1;
        std::string out = Printed(1, [&] { r = amDiskBootIdIsValid(&b); });
        EXPECT_EQ(r, 0) << c.name;
        EXPECT_EQ(out, std::string("amDiskBootIdIsValid: ") + c.message + "\n") << c.name;
    }
    // A header of 2048 bytes holds 96 digests; control blocks carry no segment table.
    AM_DISK_BOOTID b = good;
    b.segments = 96;
    b.dataKb = 96;
    b.areaKb = 96;
    amDiskBootIdValidate(&b);
    EXPECT_EQ(amDiskBootIdIsValid(&b), 1);
    memcpy(b.magic, "SKIP", 4);
    b.segmentKb = 0;
    amDiskBootIdValidate(&b);
    EXPECT_EQ(amDiskBootIdIsValid(&b), 1);
    EXPECT_EQ(amDiskBootIdIsValid(nullptr), 0);
}

TEST(AmDiskBootId, LayoutAndComparisons) {
    AM_DISK_BOOTID b = MakeBootId(BootImageSpec{}, PatternData(1, 0));
    b.segmentKb = 1024;
    b.dataKb = 2500;
    b.segments = 3;
    b.areaKb = 4096;
    EXPECT_EQ(amDiskBootIdGetSegmentSize(&b, 0), 1024u * 1024);
    EXPECT_EQ(amDiskBootIdGetSegmentSize(&b, 2), 452u * 1024);
    EXPECT_EQ(amDiskBootIdGetSegmentSize(&b, 3), 0u);
    EXPECT_EQ(amDiskBootIdGetSegmentSectorNo(&b, 2, 100), 100 + 4 + 2 * 2048);
    EXPECT_EQ(amDiskBootIdGetNextSectorNo(&b, 100), 100 + 4 + 8192);

    BootImageSpec later;
    later.time[4] = 1;
    AM_DISK_BOOTID older = MakeBootId(BootImageSpec{}, PatternData(1, 0)), newer = MakeBootId(later, PatternData(1, 0));
    EXPECT_EQ(amDiskBootIdIsUpdated(&older, &newer), 1);
    EXPECT_EQ(amDiskBootIdIsUpdated(&newer, &older), 0);
    EXPECT_EQ(amDiskBootIdIsUpdated(&older, &older), 0);
    BootImageSpec otherPart;
    otherPart.part = 1;
    otherPart.time0 = 2030;
    AM_DISK_BOOTID part1 = MakeBootId(otherPart, PatternData(1, 0));
    EXPECT_EQ(amDiskBootIdIsUpdated(&older, &part1), 0) << "another part";
    EXPECT_EQ(amDiskBootIdIsMatched(&part1, "ZVK4", 1), 1);
    EXPECT_EQ(amDiskBootIdIsSame(&part1, "ZVK4", 1, 0), 0);
    EXPECT_EQ(amDiskBootIdIsMatched(&part1, "ZVK5", 1), 0);
}

class AmDiskVolume : public ::testing::Test {
protected:
    void SetUp() override {
        amDiskInit();
        amDiskVolumeInit(src.get());
        amDiskVolumeInit(dst.get());
    }
    void TearDown() override {
        amDiskVolumeClose(src.get());
        amDiskVolumeClose(dst.get());
        amDiskDebugLevel = 0;
    }
    std::string Disk(const char* name, const Bytes& bytes) {
        EXPECT_TRUE(dir.Write(name, bytes));
        return dir.At(name);
    }
    Bytes Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    ScratchDir dir;
    std::unique_ptr<AM_DISK_VOLUME> src{new AM_DISK_VOLUME}, dst{new AM_DISK_VOLUME};
};

TEST_F(AmDiskVolume, SearchStepsOverControlBlocks) {
    Bytes disk;
    BootImageSpec control;
    control.magic = "SKIP";
    control.areaKb = 3;
    AppendImage(&disk, MakeBootId(BootImageSpec{}, PatternData(2, 1)), PatternData(2, 1));
    AppendImage(&disk, MakeBootId(control, {}), {});
    BootImageSpec p1;
    p1.part = 1;
    AppendImage(&disk, MakeBootId(p1, PatternData(3, 2)), PatternData(3, 2));
    ASSERT_EQ(amDiskSrcVolumeOpen(src.get(), Disk("d.img", disk).c_str()), 0);
    std::string out = Printed(1, [&] { EXPECT_EQ(amDiskVolumeSearch(src.get(), 0), 0); });
    ASSERT_EQ(src->count, 2);
    EXPECT_EQ(src->skipped, 1);
    EXPECT_EQ(src->releases[0].sector, 0);
    EXPECT_EQ(src->releases[1].sector, 4 + 4 + 4 + 6) << "image 0, then the control block's header and area";
    EXPECT_EQ(src->totals.dataKb, 5);
    EXPECT_EQ(out, "amDiskVolumeSearch: Total 2 release image(s) found.\n");

    AM_DISK_VOLUME* closed = dst.get();
    EXPECT_EQ(amDiskVolumeSearch(closed, 0), -1);
}

TEST_F(AmDiskVolume, CheckListsTheInvalidSegments) {
    Bytes data = PatternData(8, 3), disk;
    AM_DISK_BOOTID b = MakeBootId(BootImageSpec{}, data);
    AppendImage(&disk, b, data);
    for (int s : {0, 1, 2, 3, 5, 7}) disk[2048 + s * 1024 + 10] ^= 0xFF;
    ASSERT_EQ(amDiskDstVolumeOpen(dst.get(), Disk("d.img", disk).c_str()), 0);
    ASSERT_EQ(amDiskVolumeSearch(dst.get(), 0), 0);
    AM_DISK_PROGRESS p{};
    std::string out = Printed(2, [&] { EXPECT_EQ(amDiskVolumeCheckDiskEx(dst.get(), 0, &p), 0); });
    EXPECT_NE(out.find("  0-3, 5, 7, \n"), std::string::npos) << out;
    EXPECT_EQ(dst->releases[0].invalidSegments, 6);
    EXPECT_EQ(dst->releases[0].invalidKb, 6);
    EXPECT_EQ(dst->totals.invalidSegments, 6);
    EXPECT_EQ(p.segment, 7);
    EXPECT_FLOAT_EQ(p.percent, 100.0f);
    EXPECT_EQ(amDiskVolumeCopyDisk(dst.get(), 0), -4) << "no source entry";
    EXPECT_EQ(amDiskVolumeCheckDisk(dst.get(), 1), -1);
    dst->abort = 1;
    EXPECT_EQ(amDiskVolumeCheckDisk(dst.get(), 0), 2);
}

TEST_F(AmDiskVolume, InstallsFromASourceVolume) {
    // Source: parts 0 and 1 of release 1; destination: an old part 0 and room after it.
    Bytes d0 = PatternData(5, 7), d1 = PatternData(3, 9), old0 = PatternData(5, 1);
    BootImageSpec s0, s1, o0;
    s0.segmentKb = s1.segmentKb = o0.segmentKb = 2;
    s1.part = 1;
    s0.time0 = s1.time0 = 2025;
    Bytes source, dest;
    AppendImage(&source, MakeBootId(s0, d0), d0);
    AppendImage(&source, MakeBootId(s1, d1), d1);
    AppendImage(&dest, MakeBootId(o0, old0), old0);
    dest.resize(dest.size() + 64 * 1024, 0);
    const std::string dpath = Disk("dst.img", dest);
    ASSERT_EQ(amDiskSrcVolumeOpen(src.get(), Disk("src.img", source).c_str()), 0);
    ASSERT_EQ(amDiskSrcVolumeSearch(src.get(), "ZVK4", 1, 0), 0);
    ASSERT_EQ(src->count, 2);
    ASSERT_EQ(amDiskDstVolumeOpen(dst.get(), dpath.c_str()), 0);
    ASSERT_EQ(amDiskDstVolumeSearch(src.get(), dst.get(), "ZVK4", 1, 0), 0);
    ASSERT_EQ(dst->count, 2);
    EXPECT_EQ(dst->releases[0].install, 1) << "the source's part 0 is newer";
    EXPECT_EQ(dst->releases[1].install, 1) << "part 1 is missing";
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(amDiskVolumeCheckDisk(dst.get(), i), 0);
        EXPECT_EQ(amDiskVolumeVerifyDisk(dst.get(), i), -3) << "nothing copied yet";
        EXPECT_EQ(amDiskVolumeCopyDisk(dst.get(), i), 0);
        EXPECT_EQ(amDiskVolumeVerifyDisk(dst.get(), i), 0);
        EXPECT_EQ(amDiskVolumeCopyDisk(dst.get(), i), 1) << "nothing left to copy";
        EXPECT_EQ(amDiskVolumeCopyBootId(dst.get(), i), 0);
        EXPECT_EQ(amDiskVolumeVerifyBootId(dst.get(), i), 0);
    }
    amDiskVolumeClose(dst.get());
    // What the boot program would find: both parts, every segment valid, slots zero-filled.
    amDiskVolumeInit(dst.get());
    ASSERT_EQ(amDiskSrcVolumeOpen(dst.get(), dpath.c_str()), 0);
    ASSERT_EQ(amDiskVolumeSearch(dst.get(), 0), 0);
    ASSERT_EQ(dst->count, 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(amDiskVolumeCheckDisk(dst.get(), i), 0);
        EXPECT_EQ(dst->releases[i].invalidSegments, 0) << i;
    }
    Bytes installed = Read(dpath);
    EXPECT_EQ(Bytes(installed.begin(), installed.begin() + static_cast<long>(source.size())), source);
}

TEST_F(AmDiskVolume, DeleteAppendAndPadding) {
    Bytes disk;
    for (uint8_t i = 0; i < 3; i++) {
        BootImageSpec s;
        s.part = i;
        s.areaKb = 4;
        AppendImage(&disk, MakeBootId(s, PatternData(2, i)), PatternData(2, i));
    }
    const std::string path = Disk("d.img", disk);
    ASSERT_EQ(amDiskDstVolumeOpen(dst.get(), path.c_str()), 0);
    ASSERT_EQ(amDiskVolumeSearch(dst.get(), 0), 0);
    ASSERT_EQ(dst->count, 3);
    EXPECT_EQ(amDiskVolumeClearDiskPadding(dst.get(), 0, 0xAB), 0);
    Bytes now = Read(path);
    EXPECT_EQ(now[2048 + 2048], 0xAB) << "after the two 1 KB slots";
    EXPECT_EQ(now[2048 + 2047], disk[2048 + 2047]);
    EXPECT_EQ(now[2048 + 4096], disk[2048 + 4096]) << "the next image is untouched";
    EXPECT_EQ(amDiskVolumeDelete(dst.get(), 1), 0);
    EXPECT_EQ(dst->count, 1);
    now = Read(path);
    const size_t image = 2048 + 4096;
    EXPECT_EQ(Bytes(now.begin() + image, now.begin() + image + 2048), Bytes(2048, 0));
    EXPECT_EQ(Bytes(now.begin() + 2 * image, now.begin() + 2 * image + 2048), Bytes(2048, 0));
    EXPECT_EQ(now[0], disk[0]);
    // Append puts an image right after the last one and writes its boot id at once.
    amDiskVolumeInit(src.get());
    BootImageSpec s;
    s.game = "ZVK5";
    Bytes data = PatternData(2, 5), source;
    AppendImage(&source, MakeBootId(s, data), data);
    ASSERT_EQ(amDiskSrcVolumeOpen(src.get(), Disk("s.img", source).c_str()), 0);
    ASSERT_EQ(amDiskVolumeSearch(src.get(), 0), 0);
    ASSERT_EQ(amDiskVolumeAppend(dst.get(), &src->releases[0]), 0);
    EXPECT_EQ(dst->releases[1].sector, 4 + 8);
    AM_DISK_BOOTID back;
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(amDiskSeek(fd, 12), 0);
    EXPECT_EQ(amDiskBootIdRead(fd, &back), 0);
    EXPECT_EQ(memcmp(back.gameId, "ZVK5", 4), 0);
    close(fd);
}

TEST_F(AmDiskVolume, TemporaryBootIdFile) {
    setenv("ZV_TARVBOOT_DIR", dir.At("tarvboot").c_str(), 1);
    AM_DISK_BOOTID b = MakeBootId(BootImageSpec{}, PatternData(1, 0));
    uint8_t back[512];
    EXPECT_EQ(amDiskBootIdReadTemporary(back), -5);
    EXPECT_EQ(amDiskBootIdWriteTemporary(&b), 0);
    ASSERT_EQ(amDiskBootIdReadTemporary(back), 0);
    EXPECT_EQ(memcmp(back, &b, 512), 0);
    EXPECT_EQ(Read(dir.At("tarvboot/bootid")).size(), 512u);
    EXPECT_EQ(amDiskBootIdClearTemporary(), 0);
    EXPECT_EQ(amDiskBootIdReadTemporary(back), -5);
    memcpy(b.magic, "SKIP", 4);
    EXPECT_EQ(amDiskBootIdWriteTemporary(&b), 0);
    EXPECT_EQ(amDiskBootIdReadTemporary(back), -5) << "only release images are handed over";
    EXPECT_EQ(amDiskBootIdWriteTemporary(nullptr), -1);
    EXPECT_EQ(amDiskBootIdReadTemporary(nullptr), -1);
    ASSERT_TRUE(dir.Write("notadir", Bytes{1}));
    setenv("ZV_TARVBOOT_DIR", dir.At("notadir").c_str(), 1);
    memcpy(b.magic, "BTID", 4);
    EXPECT_EQ(amDiskBootIdWriteTemporary(&b), -5);
    unsetenv("ZV_TARVBOOT_DIR");
}

}  // namespace
