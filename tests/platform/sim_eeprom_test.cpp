// Simulated SMBus EEPROM: the chip's view of the SMBus transfers the EEPROM module uses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/i2c/pf_sim_eeprom.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "platform/pf_time.h"
#include "tests/support/sim_disk.h"
#include "tests/support/test_env.h"

namespace {

// Drives the simulated EEPROM through the open, ioctl and close calls used on an I2C device node,
// then checks the chip's memory, counters and saved image through PfSimEepromGet(). SetUp() resets
// the simulation and selects the slave address on fd, which WriteByte() and RandomRead() then use
// by way of Xfer(). Writes change the chip's memory at once, but reach the image file only when a
// run is closed with kPfI2cIoctlEndWrites. The later tests rely on that gap, with a restart and
// with a full disk.
class SimEeprom : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        fd = PfDevOpen(kI2cDevicePath, O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(PfDevIoctl(fd, kI2cIoctlSlave, reinterpret_cast<void*>(uintptr_t(kEepromSlaveAddress))), 0);
    }
    void TearDown() override { PfDevClose(fd); }
    int Xfer(uint8_t rw, uint8_t cmd, uint32_t size, I2cSmbusData* d) {
        I2cSmbusTransfer t{rw, cmd, size, d};
        return PfDevIoctl(fd, kI2cIoctlSmbus, &t);
    }
    // The chip takes a 16-bit address, high byte first, and SMBus has room for only one command
    // byte. The high half goes as the command and the low half as the first data byte, since a
    // word is sent low byte first: 0xAB at 0x1234 becomes command 0x12 and word 0xAB34.
    int WriteByte(uint16_t a, uint8_t v) {
        I2cSmbusData d;
        d.word = static_cast<uint16_t>(v << 8 | (a & 0xFF));
        return Xfer(kI2cSmbusWrite, static_cast<uint8_t>(a >> 8), kI2cSmbusWordData, &d);
    }
    // Sets the chip's address with a write that carries no value, then reads one byte from there.
    // If either transfer fails, the result is -1 and *v is left as it was.
    int RandomRead(uint16_t a, uint8_t* v) {
        I2cSmbusData d;
        d.byte = static_cast<uint8_t>(a);
        if (Xfer(kI2cSmbusWrite, static_cast<uint8_t>(a >> 8), kI2cSmbusByteData, &d) != 0) return -1;
        if (Xfer(kI2cSmbusRead, 0, kI2cSmbusByte, &d) != 0) return -1;
        *v = d.byte;
        return 0;
    }
    int fd = -1;
};

TEST_F(SimEeprom, ByteWritesAndReadsByAddress) {
    unsigned long funcs = 0;
    ASSERT_EQ(PfDevIoctl(fd, kI2cIoctlFuncs, &funcs), 0);
    EXPECT_TRUE(funcs & kI2cFuncSmbusWriteBlockData);
    EXPECT_EQ(WriteByte(0x1234, 0xAB), 0);
    EXPECT_EQ(WriteByte(0x1235, 0xCD), 0);
    uint8_t v = 0;
    ASSERT_EQ(RandomRead(0x1234, &v), 0);
    EXPECT_EQ(v, 0xAB);
    I2cSmbusData d;
    // The random read left the chip's address one past 0x1234, so a read that sends no address
    // gets the byte at 0x1235.
    ASSERT_EQ(Xfer(kI2cSmbusRead, 0, kI2cSmbusByte, &d), 0) << "current-address read";
    EXPECT_EQ(d.byte, 0xCD);
    EXPECT_EQ(PfSimEepromGet().Memory()[0x1234], 0xAB);
    // The address-setting write inside RandomRead() stores nothing and is not counted.
    EXPECT_EQ(PfSimEepromGet().ByteWrites(), 2);
    EXPECT_EQ(PfDevIoctl(fd, kBlkFlushBuffers, nullptr), -1) << "not a block device";
}

TEST_F(SimEeprom, FaultsAndTheWriteCycle) {
    PfSimEepromGet().SetFailAddress(0x0123);
    EXPECT_EQ(WriteByte(0x0122, 1), 0);
    EXPECT_EQ(WriteByte(0x0123, 1), -1);
    PfSimEepromGet().SetFailAddress(-1);
    PfSimEepromGet().SetWriteCycleUs(3000);
    // Outlasts the 3000 us cycle, so the earlier writes cannot make the next one fail as busy.
    PfSleepUs(3500);
    EXPECT_EQ(WriteByte(0x0200, 1), 0);
    EXPECT_EQ(WriteByte(0x0201, 2), -1) << "busy with the last write";
    PfSleepUs(3500);
    EXPECT_EQ(WriteByte(0x0201, 2), 0);
    EXPECT_GE(PfSimEepromGet().LastWriteGapUs(), 3000);
    ASSERT_EQ(PfDevIoctl(fd, kI2cIoctlSlave, reinterpret_cast<void*>(uintptr_t(0x50))), 0);
    // Lets the write cycle run out first, so the failure below comes from the address and not from
    // a busy chip.
    PfSleepUs(3500);
    uint8_t v;
    EXPECT_EQ(RandomRead(0, &v), -1) << "no chip at 0x50";
}

// The image holds what was written up to the last end of a run: a power cut in the middle of
// one keeps the run before it whole and none of this one.
TEST_F(SimEeprom, ContentsSurviveARestartAsOfTheLastRunEnded) {
    // The process id keeps test processes running at the same time out of each other's directory.
    std::string dir = std::string(ZvTestOutputDir()) + "/eeprom-" + std::to_string(getpid());
    PfSimEepromGet().AttachStateDir(dir.c_str());
    ASSERT_EQ(WriteByte(0x1FFE, 0x41), 0);
    ASSERT_EQ(WriteByte(0x1FFF, 0x42), 0);
    ASSERT_EQ(PfDevIoctl(fd, kPfI2cIoctlEndWrites, nullptr), 0);
    EXPECT_EQ(PfSimEepromGet().ImageSaves(), 1) << "one save for the run";
    // No end of run follows this write, so the image still holds 0x41 here when the restart comes.
    ASSERT_EQ(WriteByte(0x1FFE, 0x51), 0);
    uint8_t v = 0;
    ASSERT_EQ(RandomRead(0x1FFE, &v), 0);
    EXPECT_EQ(v, 0x51) << "the chip reads back a run under way";
    PfSimRestart(dir.c_str());
    EXPECT_EQ(PfSimEepromGet().Memory()[0x1FFE], 0x41);
    EXPECT_EQ(PfSimEepromGet().Memory()[0x1FFF], 0x42);
    PfSimReset();
    EXPECT_EQ(PfSimEepromGet().Memory()[0x1FFF], 0xFF);
    // rmdir() removes only an empty directory, so the image has to go first.
    unlink((dir + "/eeprom.bin").c_str());
    rmdir(dir.c_str());
}

// A run counts only once the image holds it: on a full disk its end is refused and the chip's
// memory goes back to what the image has, and the same run goes through once the disk takes it.
TEST_F(SimEeprom, ARunTheImageCannotHoldIsRefusedAndTakenLater) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    PfStateSetFileHandler(&disk);
    PfSimEepromGet().AttachStateDir("/state");
    ASSERT_EQ(WriteByte(0x0100, 0x11), 0);
    ASSERT_EQ(PfDevIoctl(fd, kPfI2cIoctlEndWrites, nullptr), 0);
    disk.full = true;
    testing::internal::CaptureStderr();
    // Single writes still succeed on a full disk because they touch only the chip's memory; the
    // refusal comes when the run is ended.
    EXPECT_EQ(WriteByte(0x0100, 0x22), 0);
    EXPECT_EQ(WriteByte(0x0101, 0x22), 0);
    EXPECT_EQ(PfDevIoctl(fd, kPfI2cIoctlEndWrites, nullptr), -1);
    EXPECT_EQ(errno, EIO);
    I2cSmbusData page;
    page.block[0] = 4;
    memset(page.block + 1, 0x33, 4);
    EXPECT_EQ(Xfer(kI2cSmbusWrite, 0x01, kI2cSmbusBlockData, &page), -1) << "a page write is a run of its own";
    testing::internal::GetCapturedStderr();
    // 0x0100 falls back from 0x22 to the saved 0x11, and 0x0101, never saved, to the erased value
    // 0xFF.
    EXPECT_EQ(PfSimEepromGet().Memory()[0x0100], 0x11);
    EXPECT_EQ(PfSimEepromGet().Memory()[0x0101], 0xFF);
    EXPECT_EQ(PfSimEepromGet().Memory()[0x0104], 0xFF);
    disk.full = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteByte(0x0100, 0x22), 0);
    EXPECT_EQ(PfDevIoctl(fd, kPfI2cIoctlEndWrites, nullptr), 0);
    testing::internal::GetCapturedStderr();
    std::string image;
    ASSERT_TRUE(disk.Get("/state/eeprom.bin", &image));
    EXPECT_EQ(uint8_t(image[0x0100]), 0x22);
    PfStateSetFileHandler(nullptr);
}

}  // namespace
