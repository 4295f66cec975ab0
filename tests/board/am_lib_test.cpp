// Library start and stop, DIP switches and the hardware monitor on the simulated chipset.
#include "board/am_dipsw.h"
#include "board/am_hwmonitor.h"
#include "platform/pf_device.h"
#include "platform/pf_port.h"
#include "platform/pf_sensor.h"
#include "tests/board/board_fixture.h"

namespace {

using AmLib = BoardTest;

// Null options ask for the full start. The all-zero options in OptionsAndMissingDevices leave
// pciRead at 0 and the baseboard closed, while null gives both.
TEST_F(AmLib, StartReadsThePortBasesAndOpensTheBaseboard) {
    EXPECT_EQ(amLibInit(nullptr), 0);
    EXPECT_EQ(amLibContext.initialized, 1);
    EXPECT_EQ(amLibContext.pciRead, 1);
    EXPECT_EQ(amLibContext.gpioBase, kPfSimGpioBase);
    EXPECT_EQ(amLibContext.pmBase, kPfSimPmBase);
    EXPECT_EQ(amLibIsBasebdAvailable(), 1);
    EXPECT_EQ(amLibExit(), 0);
    // Stopping the library also closes the baseboard library beneath it, so both flags have to
    // drop.
    EXPECT_EQ(amLibIsBasebdAvailable(), 0);
    EXPECT_EQ(bcLibIsOpen(), 0);
}

TEST_F(AmLib, RefusedPortRightsFailTheStart) {
    PfSimPortSetIoplRefused(true);
    // The message is printed only on request through this global level, which is set back to 0
    // below so that later tests stay quiet.
    amLibDebugLevel = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(amLibInit(nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "amLibInit: iopl ng.\n");
    amLibDebugLevel = 0;
    // initialized is already 1 although the start failed, so only the return value tells a caller
    // whether the library may be used.
    EXPECT_EQ(amLibContext.initialized, 1);
    EXPECT_EQ(amLibIsBasebdAvailable(), 0);
}

TEST_F(AmLib, OptionsAndMissingDevices) {
    AM_LIB_INIT_OPTIONS none = {0, 0, 0};
    EXPECT_EQ(amLibInit(&none), 0);
    EXPECT_EQ(amLibContext.pciRead, 0);
    EXPECT_EQ(amLibIsBasebdAvailable(), 0);
    amLibExit();
    PfSimPortSetPciAbsent(true);
    PfDevSetMode("/dev/lbb", kPfDevNone);
    EXPECT_EQ(amLibInit(nullptr), 0) << "the library runs without them";
    EXPECT_EQ(amLibContext.pciRead, 0);
    EXPECT_EQ(amLibIsBasebdAvailable(), 0);
    // The switch code works through the port bases that the PCI read supplies. Without them its
    // start fails, and the three calls below then answer -1 as they do before any start.
    EXPECT_EQ(amDipswInit(), -1) << "no port bases";
    uint8_t b = 0x55;
    EXPECT_EQ(amDipswGetData(&b), -1);
    EXPECT_EQ(amDipswSetLed(1), -1);
    EXPECT_EQ(amDipswExit(), -1);
}

class AmDipsw : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(amLibInit(nullptr), 0);
    }
    // The result is ignored because a test may have stopped the switches itself, in which case
    // this second stop returns -1.
    void TearDown() override {
        amDipswExit();
        BoardTest::TearDown();
    }
    static uint16_t G(uint16_t r) { return static_cast<uint16_t>(kPfSimGpioBase + r); }
};

TEST_F(AmDipsw, SwitchByteFromActiveLowLevels) {
    ASSERT_EQ(amDipswInit(), 0);
    // Bits 2 and 11 low, every other used bit high.
    PfSimPortSetRegister(G(0x38), 0xFFFFFFFFu & ~(1u << 2) & ~(1u << 11));
    uint8_t b = 0;
    EXPECT_EQ(amDipswGetData(&b), 0);
    // The inputs are active low. The eight switch pins are the bits of 0xF9C (2, 3, 4 and 7 to
    // 11). The lowest pin, 2, gives bit 0 and the highest, 11, gives bit 7, hence 0x81.
    EXPECT_EQ(b, 0x81);
    EXPECT_EQ(amDipswGetData(nullptr), -2);
    PfSimPortSetSwitches(0x00);
    // A push button shares the byte with the switches: button 1 shows up as bit 1 even with every
    // switch at 0.
    PfSimPortSetPushButton(1, true);
    EXPECT_EQ(amDipswGetData(&b), 0);
    EXPECT_EQ(b, 0x02);
}

TEST_F(AmDipsw, StartProgramsThePinsAndStopRestoresExactlyTheSavedBits) {
    const uint32_t a0 = PfSimPortRegister(G(0x00)), b0 = PfSimPortRegister(G(0x30));
    const uint32_t c0 = PfSimPortRegister(kPfSimPmBase + 0x34);
    uint64_t delays = PfSimPortDelayWrites();
    ASSERT_EQ(amDipswInit(), 0);
    EXPECT_EQ(PfSimPortRegister(G(0x00)), a0 | 0x180000u);
    EXPECT_EQ(PfSimPortRegister(G(0x30)), b0 | 0xF9Cu);
    EXPECT_EQ(PfSimPortRegister(kPfSimPmBase + 0x34), c0 | 0xF9Cu);
    // Three registers are each read and then written, which makes six accesses and so six delay
    // writes.
    EXPECT_EQ(PfSimPortDelayWrites() - delays, 6u) << "one delay write after every access";
    // Someone else changes other bits of the same registers meanwhile: they stay.
    PfSimPortSetRegister(G(0x00), PfSimPortRegister(G(0x00)) ^ 0x1u);
    PfSimPortSetRegister(kPfSimPmBase + 0x34, PfSimPortRegister(kPfSimPmBase + 0x34) | 0x10000u);
    ASSERT_EQ(amDipswExit(), 0);
    // Only the bits 0x180000 go back to their saved state. Writing back the whole saved word would
    // give a0 and lose the flip of bit 0 made in between.
    EXPECT_EQ(PfSimPortRegister(G(0x00)), a0 ^ 0x1u);
    EXPECT_EQ(PfSimPortRegister(G(0x30)), b0);
    EXPECT_EQ(PfSimPortRegister(kPfSimPmBase + 0x34), c0 | 0x10000u);
    EXPECT_EQ(amDipswExit(), -1);
}

TEST_F(AmDipsw, LedsDriveTheirPinsLow) {
    ASSERT_EQ(amDipswInit(), 0);
    // Masking out the two LED pins, bits 19 and 20, lets the whole-register comparisons below also
    // prove that the other outputs keep their level.
    const uint32_t others = PfSimPortRegister(G(0x0C)) & ~0x180000u;
    EXPECT_EQ(amDipswSetLed(3), 0);
    EXPECT_EQ(PfSimPortRegister(G(0x0C)), others);
    EXPECT_EQ(PfSimPortLeds(), 3);
    EXPECT_EQ(amDipswSetLed(0), 0);
    EXPECT_EQ(PfSimPortRegister(G(0x0C)), others | 0x180000u);
    EXPECT_EQ(amDipswSetLed(1), 0);
    EXPECT_EQ(PfSimPortLeds(), 1);
}

struct SensorCase {
    int kind;  // 0 voltage, 1 fan, 2 temperature
    int channel;
    // Sensor units differ by kind: 1500 reads as 1.5 for a voltage (thousandths), 4250 as 42.5 for
    // a temperature (hundredths), and a fan value is passed on unscaled.
    int32_t raw;
    int result;
    float value;
};
// One channel numbering runs across the kinds, and the rows probe its borders: voltage takes 4 but
// not 5, fan takes 5 but not 4 or 9, temperature takes 9 and 11 but not 12.
const SensorCase kSensorCases[] = {
    {0, 0, 1500, 0, 1.5f},  {0, 4, 3300, 0, 3.3f}, {0, 5, 0, -2, 0}, {1, 5, 2400, 0, 2400},
    {1, 4, 0, -2, 0},       {1, 9, 0, -2, 0},      {2, 9, 4250, 0, 42.5f}, {2, 11, -150, 0, -1.5f},
    {2, 12, 0, -2, 0},      {0, -1, 0, -2, 0},
};

int Read(int kind, int channel, float* out) {
    if (kind == 1) {
        // Fans report an int, so the value passes through rpm. It starts at -7 like v in the
        // caller, which keeps an untouched output recognisable.
        int rpm = -7;
        int r = amHmReadFan(channel, &rpm);
        *out = static_cast<float>(rpm);
        return r;
    }
    return kind == 0 ? amHmReadVoltage(channel, out) : amHmReadTemperature(channel, out);
}

using AmHm = BoardTest;

TEST_F(AmHm, ReadingsByChannel) {
    ASSERT_EQ(amHmInit(), 0);
    EXPECT_EQ(s_sysCtlDevId, kPfSimSensorChipId);
    for (const auto& c : kSensorCases) {
        if (c.result == 0) PfSimSensorSet(c.channel, c.raw);
        float v = -7;
        EXPECT_EQ(Read(c.kind, c.channel, &v), c.result) << c.kind << "/" << c.channel;
        if (c.result == 0) {
            // This is exact float equality. Dividing 3300 by 1000 rounds to 3.3f, whereas
            // multiplying by 0.001f can land one step beside it.
            EXPECT_EQ(v, c.value) << c.kind << "/" << c.channel;
        }
    }
    EXPECT_EQ(amHmReadVoltage(0, nullptr), -2);
}

TEST_F(AmHm, FailuresLeaveTheOutput) {
    PfSimSensorSetAbsent(true);
    EXPECT_EQ(amHmInit(), -3);
    PfSimSensorSetAbsent(false);
    // A start that failed for want of the chip does not block a later one.
    ASSERT_EQ(amHmInit(), 0);
    PfSimSensorSetReadFailure(true);
    float v = 9.f;
    EXPECT_EQ(amHmReadVoltage(1, &v), -3);
    EXPECT_EQ(v, 9.f);
}

}  // namespace
