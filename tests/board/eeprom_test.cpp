// EEPROM over SMBus against the simulated chip: start checks, reads, writes and their pause,
// copies, and failures at a given address.
#include <cstring>
#include <string>

#include "board/am_eeprom.h"
#include "platform/i2c/pf_sim_eeprom.h"
#include "platform/pf_device.h"
#include "platform/pf_state.h"
#include "platform/pf_time.h"
#include "tests/board/board_fixture.h"
#include "tests/support/sim_disk.h"

namespace {

class AmEeprom : public BoardTest {
protected:
    void TearDown() override {
        amEepromExit();
        amEepromDebugLevel = 0;
        BoardTest::TearDown();
    }
    PfSimEeprom& Chip() { return PfSimEepromGet(); }
    // Runs fn with the module's messages on and returns what it printed.
    template <typename F>
    std::string Printed(F fn) {
        amEepromDebugLevel = 1;
        testing::internal::CaptureStdout();
        fn();
        amEepromDebugLevel = 0;
        return testing::internal::GetCapturedStdout();
    }
};

struct MissingFunctionCase {
    unsigned long bit;
    const char* name;
};
const MissingFunctionCase kMissing[] = {
    {kI2cFuncSmbusReadByte, "READ_BYTE"},           {kI2cFuncSmbusWriteByte, "WRITE_BYTE"},
    {kI2cFuncSmbusReadByteData, "READ_BYTE_DATA"},  {kI2cFuncSmbusWriteByteData, "WRITE_BYTE_DATA"},
    {kI2cFuncSmbusReadWordData, "READ_WORD_DATA"},  {kI2cFuncSmbusWriteWordData, "WRITE_WORD_DATA"},
    {kI2cFuncSmbusReadBlockData, "READ_BLOCK_DATA"}, {kI2cFuncSmbusWriteBlockData, "WRITE_BLOCK_DATA"},
};

TEST_F(AmEeprom, StartNeedsEveryAdapterFunction) {
    const unsigned long all = 0x03FE0000;
    for (const auto& c : kMissing) {
        Chip().SetFunctions(all & ~c.bit);
        int r = 0;
        std::string out = Printed([&] { r = amEepromInit(); });
        EXPECT_EQ(r, -2) << c.name;
        EXPECT_EQ(out, std::string("amEepromInit: AM_EEPROM_FUNC_") + c.name + " not available.\n");
        EXPECT_EQ(amEepromContext.fd, -1) << "closed again";
    }
    Chip().SetFunctions(all);
    Chip().SetFuncsQueryFailure(true);
    EXPECT_EQ(Printed([] { amEepromInit(); }), "amEepromInit: ioctl(func) failed.\n");
    Chip().SetFuncsQueryFailure(false);
    PfDevSetMode(kI2cDevicePath, kPfDevNone);
    int r = 0;
    EXPECT_EQ(Printed([&] { r = amEepromInit(); }), "amEepromInit: open failed.\n");
    EXPECT_EQ(r, -1);
    PfDevSetMode(kI2cDevicePath, kPfDevSim);
    EXPECT_EQ(amEepromInit(), 0);
    EXPECT_EQ(amEepromContext.initialized, 1);
    EXPECT_EQ(amEepromContext.writeDelayUs, 1500);
}

TEST_F(AmEeprom, ReadsAndWritesAnyRange) {
    ASSERT_EQ(amEepromInit(), 0);
    uint8_t in[40], out[40];
    for (int i = 0; i < 40; i++) in[i] = static_cast<uint8_t>(i * 7 + 3);
    ASSERT_EQ(amEepromWrite(in, 0x1FE0, sizeof in), 0) << "wraps past the chip's end like the chip";
    EXPECT_EQ(Chip().Memory()[0x1FE0], in[0]);
    EXPECT_EQ(Chip().Memory()[0x0007], in[39]);
    ASSERT_EQ(amEepromRead(0x1FE0, out, sizeof out), 0);
    EXPECT_EQ(memcmp(in, out, sizeof in), 0);

    int before = Chip().Transfers();
    EXPECT_EQ(amEepromRead(0x100, out, 0), 0);
    EXPECT_EQ(Chip().Transfers(), before) << "a 0-byte read makes no transfer";
    EXPECT_EQ(amEepromRead(0, nullptr, 4), -1);
    EXPECT_EQ(amEepromWrite(nullptr, 0, 4), -1);
}

TEST_F(AmEeprom, AFailingByteStopsTheWriteAfterTheBytesBeforeIt) {
    ASSERT_EQ(amEepromInit(), 0);
    uint8_t data[16];
    memset(data, 0xA5, sizeof data);
    Chip().SetFailAddress(0x0123);
    int r = 0;
    std::string out = Printed([&] { r = amEepromWrite(data, 0x0120, sizeof data); });
    EXPECT_EQ(r, -5);
    EXPECT_EQ(Chip().ByteWrites(), 3);
    EXPECT_EQ(Chip().Memory()[0x0122], 0xA5);
    EXPECT_EQ(Chip().Memory()[0x0123], 0xFF);
    EXPECT_NE(out.find("amEepromWrite: write error. (adr=0123)\n"), std::string::npos) << out;

    out = Printed([&] { r = amEepromRead(0x0121, data, 4); });
    EXPECT_EQ(r, -4) << "the current-address read of 0x0123";
    EXPECT_NE(out.find("amEepromRead: read error. (adr=0123)\n"), std::string::npos) << out;
    EXPECT_EQ(amEepromRead(0x0123, data, 1), -3) << "the address set of a random read";
}

TEST_F(AmEeprom, TheWriteDelayFollowsTheWorkaround) {
    PfSimSetInstantSettle(false);
    ASSERT_EQ(amEepromInit(), 0);
    // A chip still busy with the first byte when the default 1500 µs pause is over: its write
    // cycle is long enough that a loaded machine's late wake-up from the pause cannot cover it.
    Chip().SetWriteCycleUs(500000);
    const uint8_t two[2] = {1, 2};
    EXPECT_EQ(amEepromWrite(two, 0x40, 2), -5);
    // A chip that needs 4 ms per byte.
    Chip().SetWriteCycleUs(4000);
    amEepromSetWorkaround("i2csleep2", 5000);
    EXPECT_EQ(amEepromContext.writeDelayUs, 1500);
    amEepromSetWorkaround("i2csleep", 5000);
    PfSleepUs(5000);
    EXPECT_EQ(amEepromWrite(two, 0x40, 2), 0) << "the 5000 µs pause serves it";
    EXPECT_GE(Chip().LastWriteGapUs(), 4000) << "every byte write waits out the chip's write cycle";
    // The pause ends once the chip is ready: 64 bytes to a chip with no write cycle take far
    // less than 64 pauses, and those to a 4 ms chip at least its 63 cycles between them.
    Chip().SetWriteCycleUs(0);
    uint8_t block[64] = {};
    int64_t t0 = PfMonotonicUs();
    EXPECT_EQ(amEepromWrite(block, 0x100, sizeof block), 0);
    EXPECT_LT(PfMonotonicUs() - t0, 64 * 5000 / 2);
    Chip().SetWriteCycleUs(4000);
    PfSleepUs(5000);
    t0 = PfMonotonicUs();
    EXPECT_EQ(amEepromWrite(block, 0x100, sizeof block), 0);
    EXPECT_GE(PfMonotonicUs() - t0, 63 * 4000);
}

// One write is one save of the image, whatever its length, and a write the image cannot take
// fails whole: the chip then holds what the image holds.
TEST_F(AmEeprom, AWriteIsSavedOnceAndFailsWholeWhenTheImageCannotTakeIt) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    PfStateSetFileHandler(&disk);
    Chip().AttachStateDir("/state");
    ASSERT_EQ(amEepromInit(), 0);
    uint8_t data[48];
    memset(data, 0x5A, sizeof data);
    ASSERT_EQ(amEepromWrite(data, 0x0200, sizeof data), 0);
    EXPECT_EQ(Chip().ImageSaves(), 1);
    std::string image;
    ASSERT_TRUE(disk.Get("/state/eeprom.bin", &image));
    EXPECT_EQ(image.substr(0x0200, sizeof data), std::string(sizeof data, '\x5A'));

    disk.full = true;
    memset(data, 0x11, sizeof data);
    int r = 0;
    testing::internal::CaptureStderr();
    std::string out = Printed([&] { r = amEepromWrite(data, 0x0200, sizeof data); });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, -5);
    EXPECT_NE(out.find("amEepromWrite: write error. (adr=0200)\n"), std::string::npos) << out;
    EXPECT_EQ(Chip().Memory()[0x0200], 0x5A);
    EXPECT_EQ(Chip().Memory()[0x022F], 0x5A);
    disk.full = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(amEepromWrite(data, 0x0200, sizeof data), 0) << "taken once the disk takes it";
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(disk.Get("/state/eeprom.bin", &image));
    EXPECT_EQ(uint8_t(image[0x022F]), 0x11);
    // A byte written with the chip operation alone is kept by the next write's end, or at exit.
    const int saves = Chip().ImageSaves();
    ASSERT_EQ(amEepromM24CxxByteWrite(0x0300, 0x77), 0);
    EXPECT_EQ(Chip().ImageSaves(), saves);
    amEepromExit();
    EXPECT_EQ(Chip().ImageSaves(), saves + 1);
    ASSERT_TRUE(disk.Get("/state/eeprom.bin", &image));
    EXPECT_EQ(uint8_t(image[0x0300]), 0x77);
    PfStateSetFileHandler(nullptr);
}

TEST_F(AmEeprom, CopiesKeepTheSourceWhenRangesOverlap) {
    ASSERT_EQ(amEepromInit(), 0);
    uint8_t src[600];
    for (int i = 0; i < 600; i++) src[i] = static_cast<uint8_t>(i % 251);
    for (int to : {0x100 + 10, 0x100 - 10, 0x800}) {
        ASSERT_EQ(amEepromWrite(src, 0x100, sizeof src), 0);
        ASSERT_EQ(amEepromCopy(0x100, static_cast<uint32_t>(to), sizeof src), 0) << to;
        EXPECT_EQ(memcmp(Chip().Memory() + to, src, sizeof src), 0) << to;
    }
}

}  // namespace
