// Composite baseboard commands: system information and the flash configuration sector.
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/am_util.h"
#include "board/bc_cmd.h"
#include "board/bc_shm.h"
#include "platform/pf_state.h"
#include "tests/support/sim_disk.h"
#include "tests/board/board_fixture.h"

namespace {

// The baseboard library is opened directly here, without amLibInit, since the commands need
// nothing else from the board.
class BcCmd : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(bcLibInit(), 1);
    }
};

TEST_F(BcCmd, SystemInformationConvertsTheFirmwareWords) {
    uint8_t info[kLbbSysInfoBytes];
    ASSERT_EQ(bcCmdSysInfoGet(info), 1);
    const uint8_t v1[4] = {1, 0x05, 'A', 2};
    EXPECT_EQ(memcmp(info + 32, v1, 4), 0);
    // Month and day are printed without leading zeros.
    EXPECT_STREQ(bcGetBasefirmDateString(info + 36), "2024/6/15");
    EXPECT_EQ(info[64], 1);
    EXPECT_EQ(info[65], 0x04);
    EXPECT_EQ(memcmp(info + 96, "ZVBB-SIM-0000001", 16), 0);
    // 4096 is the first offset of an untouched window, so getting it again proves that the command
    // freed its transfer block.
    EXPECT_EQ(bcShmAlloc(1024), 4096u) << "the block was given back";
}

TEST_F(BcCmd, BaseboardPropertyClearsHighBitBytes) {
    // The serial starts at 272, so this hits its third character. A byte with the high bit set is
    // read as zero, which ends the string after "ZV".
    Bb().ConfigSector()[272 + 2] = 0xC1;
    BC_BASEBOARD_PROPERTY p;
    ASSERT_EQ(bcCmdSysBaseboardPropertyRead(&p), 1);
    EXPECT_STREQ(p.serial, "ZV");
    EXPECT_EQ(amMacAddressIsValid(p.mac), 1);
    EXPECT_EQ(p.word[0], 0x20240615u);
    EXPECT_EQ(p.word[2], 0x20240615u);
}

TEST_F(BcCmd, NetworkWriteRewritesTheSectorAndTheBootLine) {
    BC_NETWORK_PROPERTY p = {};
    p.mode = 0;
    const uint8_t addr[8] = {10, 1, 2, 3, 255, 255, 0, 0};
    memcpy(p.address, addr, 8);
    ASSERT_EQ(bcCmdSysNetworkPropertyWrite(&p), 1);
    BC_NETWORK_PROPERTY q;
    ASSERT_EQ(bcCmdSysNetworkPropertyRead(&q), 1);
    // q was not initialised, so the read has to fill the whole structure for this to hold.
    EXPECT_EQ(memcmp(&p, &q, sizeof p), 0);
    // The sector begins with the boot line as a zero-terminated string, so the conversion stops at
    // its end.
    std::string line(reinterpret_cast<const char*>(Bb().ConfigSector()));
    EXPECT_NE(line.find("e=10.1.2.3:ffff0000"), std::string::npos) << line;
    EXPECT_EQ(line.find("pw="), std::string::npos) << "no password by default";
    EXPECT_EQ(Bb().ConfigSector()[256], TarvMacAddress[0]) << "the rest of the sector is kept";

    setenv("ZV_BB_BOOT_PASSWORD", "s3cret", 1);
    setenv("ZV_BB_BOOT_HOST", "172.16.0.9", 1);
    char text[256];
    ASSERT_GT(bcCmdSysMakeBootLine(text, sizeof text, &p), 0);
    // The variables belong to the whole process and would change the boot lines of later tests if
    // left set.
    unsetenv("ZV_BB_BOOT_PASSWORD");
    unsetenv("ZV_BB_BOOT_HOST");
    EXPECT_NE(std::string(text).find(" pw=s3cret"), std::string::npos);
    EXPECT_NE(std::string(text).find(" h=172.16.0.9"), std::string::npos);

    // A line the settings cannot make whole is not written at all: the sector keeps its line.
    const std::string before(reinterpret_cast<const char*>(Bb().ConfigSector()));
    setenv("ZV_BB_BOOT_FILE", std::string(184, 'f').c_str(), 1);
    // A file name of 184 characters leaves too little room for the other settings. The builder
    // then returns an error and no shortened line, and the sector write depends on that.
    EXPECT_EQ(bcCmdSysMakeBootLine(text, sizeof text, &p), kBcErrFailed);
    EXPECT_EQ(bcCmdSysNetworkPropertyWrite(&p), 0);
    unsetenv("ZV_BB_BOOT_FILE");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bb().ConfigSector())), before);
}

TEST_F(BcCmd, MacAndSerialWrites) {
    const uint8_t mac[6] = {TarvMacAddress[0], TarvMacAddress[1], TarvMacAddress[2], 1, 2, 3};
    ASSERT_EQ(bcCmdSysMacWrite(mac), 1);
    EXPECT_EQ(memcmp(Bb().ConfigSector() + 256, mac, 6), 0);
    ASSERT_EQ(bcCmdSysProductSerialWrite("0123456789012345678901234567890123456789"), 1);
    // Of the 40 characters 31 are kept, which with the terminator fills 32 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bb().ConfigSector() + 272)).size(), 31u);
}

TEST_F(BcCmd, ASectorThatCannotBeReadIsNeverWrittenBack) {
    // A firmware that stops answering after the read request: nothing may reach the flash.
    uint8_t before[512];
    memcpy(before, Bb().ConfigSector(), sizeof before);
    Bb().SetNeverAnswer(true);
    // Changing the serial means reading the sector, altering a part and writing all of it back.
    // Going on after a failed read would replace the boot line and MAC address with whatever the
    // buffer held.
    EXPECT_EQ(bcCmdSysProductSerialWrite("X"), 0);
    Bb().SetNeverAnswer(false);
    EXPECT_EQ(memcmp(before, Bb().ConfigSector(), sizeof before), 0);
    EXPECT_NE(Bb().LastCommandCode(), 0x180u);
}

// A sector write that its image cannot hold is a failed write: the caller hears of it and the
// sector stays as the image has it.
TEST_F(BcCmd, ASectorWriteTheImageCannotHoldFails) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    PfStateSetFileHandler(&disk);
    // The image is attached after the file handler is set, so that it lives on the simulated disk,
    // whose free space the test controls.
    Bb().AttachStateDir("/state");
    ASSERT_EQ(bcCmdSysProductSerialWrite("FIRST"), 1);
    disk.full = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(bcCmdSysProductSerialWrite("SECOND"), 0);
    testing::internal::GetCapturedStderr();
    // The sector in memory has to fall back to the saved serial, or later reads would show a value
    // that was never stored.
    EXPECT_STREQ(reinterpret_cast<const char*>(Bb().ConfigSector() + 272), "FIRST");
    PfStateSetFileHandler(nullptr);
}

TEST_F(BcCmd, SdramTestWords) {
    EXPECT_EQ(bcCmdTestSdramSetup(), 1);
    EXPECT_EQ(Bb().Sram()[64], 0xFF);
    Bb().Sram()[68] = 0x12;
    Bb().Sram()[69] = 0x34;
    // The result is stored high byte first: 0x12 at 68 and 0x34 at 69 give 0x1234.
    EXPECT_EQ(bcCmdTestSdramResult(), 0x1234);
}

}  // namespace
