// Backup devices and duplicated records on the simulated EEPROM and backup SRAM; the system
// records' defaults and the resolution table.
#include <cstring>
#include <string>
#include <vector>

#include "board/am_backup.h"
#include "board/am_eeprom.h"
#include "board/am_sysdata.h"
#include "board/am_util.h"
#include "board/bc_lib.h"
#include "platform/i2c/pf_sim_eeprom.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "tests/support/sim_disk.h"
#include "tests/board/board_fixture.h"

namespace {

// The three layers are started from the bottom up, because records go through the backup layer to
// the EEPROM and baseboard drivers, and TearDown stops them in reverse. A failed ASSERT here keeps
// the test body from running on a half-started stack.
class AmBackup : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(amLibInit(nullptr), 0);
        ASSERT_EQ(amEepromInit(), 0);
        ASSERT_EQ(amBackupInit(), 0);
    }
    void TearDown() override {
        amBackupExit();
        amEepromExit();
        BoardTest::TearDown();
    }
    // Points straight into the simulated chip, past the driver and the record checks, so tests can
    // inspect stored bytes or damage them.
    uint8_t* Eeprom() { return PfSimEepromGet().Memory(); }
};

// A game-style record pair with CRC and id on the EEPROM.
const AM_BACKUP_RECORD kPair[2] = {
    {&amBackupDevInfo_MbEeprom, 0x400, 32, 1, 1, "TQZM"},
    {&amBackupDevInfo_MbEeprom, 0x500, 32, 1, 1, "TQZM"},
};

// Builds a 32-byte record whose first 12 bytes stay zero for the header, 4 of CRC and 8 of id.
// Data byte i is fill + i, so Record(1) starts its data with 13 and records with different fills
// differ in every data byte.
std::vector<uint8_t> Record(uint8_t fill) {
    std::vector<uint8_t> r(32, 0);
    for (int i = 12; i < 32; i++) r[i] = static_cast<uint8_t>(fill + i);
    return r;
}

TEST_F(AmBackup, RecordLayoutCrcThenIdThenData) {
    std::vector<uint8_t> r = Record(1);
    ASSERT_EQ(amBackupRecordWrite(r.data(), &kPair[0]), 0);
    const uint8_t* s = Eeprom() + 0x400;
    EXPECT_EQ(memcmp(s + 4, "TQZM\0\0\0\0", 8), 0);
    EXPECT_EQ(memcmp(s + 12, r.data() + 12, 20), 0);
    uint32_t table[256];
    amCrc32RCreateTable(table);
    // The CRC covers everything behind itself: 32 - 4 = 28 bytes, id included, seeded with all
    // ones.
    uint32_t crc = amCrc32RGet(table, 28, s + 4, 0xFFFFFFFFu);
    // The cast on s[3] matters: a byte of 0x80 or more shifted left by 24 would not fit a signed
    // int.
    EXPECT_EQ(s[0] | s[1] << 8 | s[2] << 16 | uint32_t(s[3]) << 24, crc) << "stored little-endian, no inversion";
    std::vector<uint8_t> back(32);
    EXPECT_EQ(amBackupRecordRead(&kPair[0], back.data()), 0);
    // Equality includes the 12 header bytes that Record() left at zero, so the caller's buffer and
    // the record read back must agree on CRC and id too.
    EXPECT_EQ(back, r);
}

TEST_F(AmBackup, AFlippedPrimaryByteReadsTheSecondary) {
    std::vector<uint8_t> a = Record(1), b = Record(50), out(32);
    ASSERT_EQ(amBackupRecordWriteDup(a.data(), kPair), 0);
    // The copies are made to differ on purpose, each valid in itself, so that the content of out
    // tells which one was read.
    ASSERT_EQ(amBackupRecordWrite(b.data(), &kPair[1]), 0);
    // Byte 20 lies in the data area, so the id still matches and only the CRC can expose the
    // damage.
    Eeprom()[0x400 + 20] ^= 0x01;
    amBackupDebugLevel = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(amBackupRecordReadDup(kPair, out.data()), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    amBackupDebugLevel = 0;
    EXPECT_EQ(out, b);
    // rfind with position 0 is a starts-with test; the CRC values printed after the prefix are
    // left open.
    EXPECT_EQ(printed.rfind("amBackupRecordCheckValid: crc error. NewCrc=", 0), 0u) << printed;
    EXPECT_EQ(Eeprom()[0x400 + 20], (a[20] ^ 0x01)) << "nothing is repaired on reading";

    // An id mismatch falls back the same way.
    Eeprom()[0x400 + 20] ^= 0x01;
    AM_BACKUP_RECORD other[2] = {kPair[0], kPair[1]};
    strcpy(other[0].id, "XXXX");
    EXPECT_EQ(amBackupRecordRead(&other[0], out.data()), kAmBackupIdError);
    // Only the first entry carries the wrong id. The second still expects the stored one, so the
    // pair read succeeds with b.
    EXPECT_EQ(amBackupRecordReadDup(other, out.data()), 0);
    EXPECT_EQ(out, b);
}

TEST_F(AmBackup, DeviceFailuresDoNotTouchTheSecondary) {
    std::vector<uint8_t> a = Record(1), b = Record(50), out(32, 0xEE);
    ASSERT_EQ(amBackupRecordWriteDup(a.data(), kPair), 0);
    // The address lies inside the primary, which spans 0x400 to 0x41F, so every access to the
    // whole record runs into it.
    PfSimEepromGet().SetFailAddress(0x400 + 8);
    int r = amBackupRecordReadDup(kPair, out.data());
    EXPECT_LE(r, -1);
    // Results from -1 to -9 are the device's own failures and end the pair read at the primary. A
    // CRC or id error instead moves on to the secondary.
    EXPECT_GE(r, -9) << "the device's own failure, not the secondary's success";
    // The second copy must not be started once the first has failed. Otherwise both could end up
    // damaged, with neither the old record nor the new one left whole.
    EXPECT_EQ(amBackupRecordWriteDup(b.data(), kPair), -5);
    EXPECT_EQ(memcmp(Eeprom() + 0x500 + 12, a.data() + 12, 20), 0) << "secondary unchanged";
    PfSimEepromGet().SetFailAddress(-1);
    EXPECT_EQ(amBackupRecordReadDup(kPair, out.data()), 0) << "torn primary, intact secondary";
    EXPECT_EQ(memcmp(out.data() + 12, a.data() + 12, 20), 0);
}

TEST_F(AmBackup, SramRecordsAndTheirFailures) {
    AM_SYSDATAwH_BACKUP rec, back;
    amSysData_InitBackup(&rec);
    rec.bookkeeping[4] = 1234;
    ASSERT_EQ(amBackupRecordWriteDup(&rec, amSysDataRecord_Backup), 0);
    memset(&back, 0, sizeof back);
    EXPECT_EQ(amBackupRecordReadDup(amSysDataRecord_Backup, &back), 0);
    EXPECT_EQ(back.bookkeeping[4], 1234u);

    // Unaligned caller buffers go through a bounce buffer.
    alignas(4) uint8_t raw[sizeof rec + 1];
    // The buffer is 4-byte aligned, so raw + 1 never is. The SRAM copy itself refuses such
    // pointers, which is why the record layer has to go through a buffer of its own.
    ASSERT_EQ(amBackupRecordReadDup(amSysDataRecord_Backup, raw + 1), 0);
    EXPECT_EQ(memcmp(raw + 1, &rec, sizeof rec), 0);

    // A refused SRAM write is a failure, so the caller keeps the record dirty.
    Bb().SetSramFailure(true);
    rec.bookkeeping[4] = 9999;
    EXPECT_EQ(amBackupRecordWriteDup(&rec, amSysDataRecord_Backup), -1);
    // A device failure on reading is reported as it is; the secondary sits on the same failing
    // SRAM and is not tried as a substitute.
    EXPECT_EQ(amBackupRecordReadDup(amSysDataRecord_Backup, &back), -1);
    Bb().SetSramFailure(false);
    EXPECT_EQ(amBackupRecordReadDup(amSysDataRecord_Backup, &back), 0);
    // The old count shows that the refused write of 9999 reached neither copy.
    EXPECT_EQ(back.bookkeeping[4], 1234u);

    // The size 0x60 is a multiple of 4 but the address 0x4002 is not, and this alone makes the
    // range bad.
    const AM_BACKUP_RECORD misaligned = {&amBackupDevInfo_BbBuSram, 0x4002, 0x60, 1, 0, {}};
    EXPECT_EQ(amBackupRecordRead(&misaligned, &back), kAmBackupBadRange);
}

// On a full disk neither device's image takes a record: the write fails as the device's own
// failure (so the secondary is left alone and the caller writes again), and the same write
// goes through, and survives a power cycle, once the disk takes it.
TEST_F(AmBackup, ARecordTheImageCannotHoldFailsAndIsWrittenOnceTheDiskTakesIt) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    // The simulated disk has to be in place before the restart, so that the devices load and save
    // their images on it and not on the real file system.
    PfStateSetFileHandler(&disk);
    PfSimRestart("/state");
    ASSERT_EQ(bcLibInit(), 1);
    ASSERT_EQ(amEepromInit(), 0);
    struct Case {
        const char* device;
        const AM_BACKUP_RECORD* pair;
    };
    const Case kCases[] = {{"EEPROM", kPair}, {"SRAM", amSysDataRecord_Backup}};
    for (const Case& c : kCases) {
        // Record() yields 32 bytes. The resizing below pads them with zeros to the size of the
        // record under test, because the write takes that many bytes from the buffer.
        std::vector<uint8_t> good = Record(1), next = Record(60), back(c.pair[0].size, 0);
        good.resize(c.pair[0].size);
        next.resize(c.pair[0].size);
        ASSERT_EQ(amBackupRecordWriteDup(good.data(), c.pair), 0) << c.device;
        disk.full = true;
        testing::internal::CaptureStderr();
        const int r = amBackupRecordWriteDup(next.data(), c.pair);
        // The text is dropped, but the call is needed: googletest allows one stderr capture at a
        // time, and the next CaptureStderr would abort.
        testing::internal::GetCapturedStderr();
        EXPECT_LE(r, -1) << c.device;
        EXPECT_GE(r, -9) << c.device << ": a device failure";
        // A write that could not be saved must also be undone in the device's memory; otherwise
        // this read would return data that a restart loses.
        ASSERT_EQ(amBackupRecordReadDup(c.pair, back.data()), 0) << c.device;
        EXPECT_EQ(back, good) << c.device << ": the device holds what its image holds";
        disk.full = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(amBackupRecordWriteDup(next.data(), c.pair), 0) << c.device;
        testing::internal::GetCapturedStderr();
    }
    bcLibExit();
    amEepromExit();
    PfSimRestart("/state");
    ASSERT_EQ(bcLibInit(), 1);
    ASSERT_EQ(amEepromInit(), 0);
    for (const Case& c : kCases) {
        std::vector<uint8_t> next = Record(60), back(c.pair[0].size, 0);
        next.resize(c.pair[0].size);
        ASSERT_EQ(amBackupRecordReadDup(c.pair, back.data()), 0) << c.device;
        // next is built afresh here and has an empty header, so the comparison starts at the data,
        // behind the 12 bytes of CRC and id.
        EXPECT_EQ(memcmp(back.data() + 12, next.data() + 12, next.size() - 12), 0) << c.device << " after a restart";
    }
    // disk is a local object, so the file layer has to let go of it before the test returns.
    PfStateSetFileHandler(nullptr);
}

TEST_F(AmBackup, RangesArgumentsAndMissingFunctions) {
    uint8_t buf[64] = {};
    // 0x1FF0 + 0x10 = 0x2000 ends exactly at the end of the device and is allowed; one byte more
    // is not.
    EXPECT_EQ(amBackupIsValidAddress(&amBackupDevInfo_MbEeprom, 0x1FF0, 0x10), 1);
    EXPECT_EQ(amBackupIsValidAddress(&amBackupDevInfo_MbEeprom, 0x1FF0, 0x11), 0);
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which would pass a plain check of the end
    // address.
    EXPECT_EQ(amBackupIsValidAddress(&amBackupDevInfo_MbEeprom, 0xFFFFFFF0u, 0x20), 0) << "no wrap-around";
    EXPECT_EQ(amBackupIsValidAddress(nullptr, 0, 1), 0);
    EXPECT_EQ(amBackupRead(nullptr, 0, buf, 4), kAmBackupBadArgument);
    EXPECT_EQ(amBackupWrite(&amBackupDevInfo_MbEeprom, nullptr, 0, 4), kAmBackupBadArgument);
    EXPECT_EQ(amBackupRead(&amBackupDevInfo_BbEeprom, 0, buf, 4), kAmBackupNoFunction);
    // The SRAM device can be read and written but offers no copy, and the missing function is
    // reported, not emulated.
    EXPECT_EQ(amBackupCopy(&amBackupDevInfo_BbBuSram, 0, 64, 64), kAmBackupNoFunction);
    EXPECT_EQ(amBackupRecordReadDup(nullptr, buf), kAmBackupBadArgument);
    // A size of 2 cannot hold the 4-byte CRC that the record asks for.
    const AM_BACKUP_RECORD tiny = {&amBackupDevInfo_MbEeprom, 0, 2, 1, 0, {}};
    EXPECT_EQ(amBackupRecordWrite(buf, &tiny), kAmBackupBadArgument) << "no room for its CRC word";
    // A pair on a device without functions: the secondary's result comes back.
    const AM_BACKUP_RECORD none[2] = {{&amBackupDevInfo_BbEeprom, 0, 16, 1, 0, {}},
                                      {&amBackupDevInfo_BbEeprom, 16, 16, 1, 0, {}}};
    EXPECT_EQ(amBackupRecordReadDup(none, buf), kAmBackupNoFunction);
    // Record copy: the second record's size from the first's place.
    std::vector<uint8_t> a = Record(7);
    ASSERT_EQ(amBackupRecordWrite(a.data(), &kPair[0]), 0);
    EXPECT_EQ(amBackupRecordCopy(&kPair[0], &kPair[1]), 0);
    // All 32 bytes are compared, so the CRC and id travel with the data, and the copy stays valid
    // because both entries use the same id.
    EXPECT_EQ(memcmp(Eeprom() + 0x400, Eeprom() + 0x500, 32), 0);
}

// Expected defaults as (offset, value) runs over a zeroed record with the marker word.
struct DefaultCase {
    const char* name;
    // The parameter is void* so that the starters of differently typed records fit one table.
    void (*init)(void*);
    size_t size;
    // Each run must end within size, since Expected() copies it unchecked. The longest in "static"
    // starts at 15 and has 16 bytes, ending at 31 of 32.
    std::vector<std::pair<size_t, std::vector<uint8_t>>> bytes;
};

std::vector<uint8_t> Expected(const DefaultCase& c) {
    std::vector<uint8_t> e(c.size, 0);
    const uint8_t marker[4] = {0xAA, 0xAA, 0x55, 0x55};
    memcpy(e.data(), marker, 4);
    for (const auto& run : c.bytes) memcpy(e.data() + run.first, run.second.data(), run.second.size());
    return e;
}

TEST(AmSysData, DefaultsByteForByte) {
    // The parentheses matter: they make eight ones, while braces would make the two elements 8 and
    // 1.
    const std::vector<uint8_t> ones8(8, 1);
    const DefaultCase cases[] = {
        {"static", amSysData_InitStatic, 32, {{15, {'Z', 'V', 'K', '4', '-', '0', '1', 'A', '0', '0', '0', '0', '9', '9', '9', '9'}}}},
        {"config", amSysData_InitConfig, 128,
         {{40, {1, 1, 5}}, {48, {1}}, {72, {1}}, {96, {99, 99, 4, 0, 0, 0, 1, 0, 1, 1, 0, 1}}, {108, ones8}}},
        {"network type", amSysData_InitNetworkType, 16, {}},
        {"network", amSysData_InitNetwork, 32, {{8, {1}}}},
        {"eth0", amSysData_InitNetwork0, 32, {{8, {1}}, {12, {10, 0, 0, 1, 255, 255, 255, 0}}}},
        {"eth1", amSysData_InitNetwork1, 32, {{8, {1}}, {12, {10, 0, 0, 2, 255, 255, 255, 0}}}},
        {"credit", amSysData_InitCredit, 64, {{32, {99, 9, 4, 0, 1, 0, 1, 0, 1, 1, 0, 1}}, {44, ones8}}},
        {"backup", amSysData_InitBackup, 96, {{14, {1}}, {19, {1}}, {24, {1}}, {29, {1}}}},
        {"boot id crc", amSysData_InitBootIdCrc, 48, {}},
    };
    for (const auto& c : cases) {
        // The 0xEE fill shows up any byte the init function forgets to set, and the 8 extra bytes
        // catch a write past the end without harming other memory.
        std::vector<uint8_t> got(c.size + 8, 0xEE);
        c.init(got.data());
        std::vector<uint8_t> head(got.begin(), got.begin() + static_cast<long>(c.size));
        EXPECT_EQ(head, Expected(c)) << c.name;
        EXPECT_EQ(got[c.size], 0xEE) << c.name << ": wrote past the record";
        // There is nothing to compare: a null record passes simply by not crashing.
        c.init(nullptr);
    }
}

TEST(AmSysData, ResolutionTable) {
    struct Case { int type, w, h; };
    const Case cases[] = {{0, 640, 480}, {1, 800, 600}, {2, 1024, 768}, {3, 1280, 1024}, {4, 800, 480},
                          {5, 1024, 600}, {6, 1280, 768}, {7, 1360, 768}, {8, 640, 480}, {9, 640, 480}, {-1, 640, 480}};
    // Types outside the table (8, 9 and -1) still return 0 and fall back to 640 by 480, so the
    // result does not reveal an unknown type.
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(amSysDataGetResolution(c.type, &w, &h), 0);
        EXPECT_EQ(w, c.w) << c.type;
        EXPECT_EQ(h, c.h) << c.type;
    }
    int w = 0;
    // One missing output is tolerated and the other is still filled; only with nowhere to write at
    // all does the call fail.
    EXPECT_EQ(amSysDataGetResolution(2, &w, nullptr), 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(amSysDataGetResolution(2, nullptr, nullptr), -1);
}

// A power cut at any step of the saves of a duplicated EEPROM record leaves each copy whole,
// blank or one of the records written and never part of one, and the second copy never ahead
// of the first: what the two copies are for.
TEST_F(AmBackup, APowerCutAtAnyStepLeavesEachEepromCopyWhole) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    disk.SyncAll();
    PfStateSetFileHandler(&disk);
    PfSimEepromGet().AttachStateDir("/state");
    const std::string blank(32, '\xFF');
    std::vector<std::string> written{blank};  // by generation; 0 is the blank chip
    std::vector<SimDisk> cuts;
    // At each step of the disk, what would survive a power cut at that moment is kept as a disk of
    // its own. The checks run later, so they cannot disturb the saves.
    disk.onStep = [&](const SimDisk& d) { cuts.push_back(d.AfterPowerCut()); };
    for (uint8_t g = 1; g <= 3; g++) {
        std::vector<uint8_t> r = Record(uint8_t(g * 40));
        ASSERT_EQ(amBackupRecordWriteDup(r.data(), kPair), 0);
        // The expected copy is taken from the chip and not from r, because the stored form carries
        // the CRC and id.
        written.emplace_back(reinterpret_cast<const char*>(Eeprom() + 0x400), 32);
    }
    disk.onStep = nullptr;
    // The state after the last step is added too, with the hook removed first.
    cuts.push_back(disk.AfterPowerCut());
    PfStateSetFileHandler(nullptr);
    // Three generations of two copies each make six saves.
    EXPECT_EQ(PfSimEepromGet().ImageSaves(), 6) << "one save a copy";
    ASSERT_GE(cuts.size(), 6u * 4) << "every step of every save is cut";
    // Maps a 32-byte copy to the generation it equals, 0 for blank. A mixture of two records
    // equals none of them and gives -1.
    const auto generation = [&](const std::string& copy) {
        for (size_t g = 0; g < written.size(); g++)
            if (copy == written[g]) return int(g);
        return -1;
    };
    int last = 0;
    for (size_t i = 0; i < cuts.size(); i++) {
        std::string image;
        // With no image file the cut fell before the first save took effect, which amounts to a
        // blank chip.
        if (!cuts[i].Get("/state/eeprom.bin", &image)) image.assign(kEepromBytes, '\xFF');
        ASSERT_EQ(image.size(), kEepromBytes) << "cut " << i;
        const int first = generation(image.substr(0x400, 32)), second = generation(image.substr(0x500, 32));
        ASSERT_GE(first, 0) << "cut " << i << ": the first copy is torn";
        ASSERT_GE(second, 0) << "cut " << i << ": the second copy is torn";
        // The first copy is saved first. Between the two saves of generation 2, for example, the
        // image holds 2 and 1, never 1 and 2.
        EXPECT_LE(second, first) << "cut " << i;
        // The cuts are in time order, so the first copy's generation may only stay or rise.
        EXPECT_GE(first, last) << "cut " << i << ": a committed copy went back";
        last = first;
    }
    // Without this the loop would also pass if no save had ever become lasting.
    EXPECT_EQ(last, 3);
}

}  // namespace
