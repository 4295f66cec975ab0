// Pad server, ports and pads: devices fed through pipes, the port start, analog thresholds,
// virtual keys, keyboard maps, repeat timing and the messages.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <vector>

#include "framework/zv_error.h"
#include "framework/zv_keybd.h"
#include "framework/zv_pad.h"
#include "tests/framework/output_capture.h"

namespace {

// A pipe standing in for a joystick device; the server owns the read end once attached.
struct FakeDevice {
    // -1 stands for no pipe. If pipe() fails both stay -1, the destructor closes nothing and the
    // write in Send fails its assertion.
    int readEnd = -1, writeEnd = -1;
    FakeDevice() {
        int fds[2];
        if (pipe(fds) == 0) readEnd = fds[0], writeEnd = fds[1];
    }
    // Closing the read end here too would close a descriptor the server has already closed in
    // ZvPadServerFinish.
    ~FakeDevice() {
        if (writeEnd >= 0) close(writeEnd);
    }
    void Send(uint8_t type, uint8_t number, int16_t value) const {
        js_event e = {0, value, type, number};
        ASSERT_EQ(write(writeEnd, &e, sizeof e), ssize_t(sizeof e));
    }
};

class Pad : public ::testing::Test {
protected:
    // No frame is run here, so each test decides what happens before the port start, which takes
    // place in the first ZvPadServerExecute.
    void SetUp() override {
        _zvErrorSystemInit();
        ZvPadServerInitLibrary();
        ASSERT_EQ(ZvPadServerInit(), 1);
    }
    // Some tests finish the server themselves, and the keyboard server exists in one test only.
    // Finishing an absent pad server would print a message and return 0.
    void TearDown() override {
        if (ZvPadServerGetCurrent()) ZvPadServerFinish();
        if (ZvKeybdServerGetCurrent()) ZvKeybdServerFinish();
    }
    static ZvPadPort& Port(int i) { return ZvPadServerGetCurrent()->m_ports[i]; }
    static void Step() { ZvPadServerExecute(); }
};

// The first frame lifts a pad from support level 0 to 1 and makes it active, even though every
// port reports its device as missing.
TEST_F(Pad, PortsStartWithoutDevices) {
    ZvPad pad(0);
    EXPECT_EQ(pad.m_type, ZvTag("PADC"));
    EXPECT_EQ(pad.GetActive(), 0);  // support level 0 is below the required level 1
    EXPECT_EQ(pad.GetSupportLevel(), 0);
    EXPECT_EQ(ZvPadServerExecute(), 1);
    EXPECT_EQ(pad.GetActive(), 0x40);
    EXPECT_EQ(pad.GetSupportLevel(), 1);
    EXPECT_EQ(pad.ReadKey(), 0u);
    EXPECT_EQ(pad.CheckSupport(ZV_PAD_A), 1);
    EXPECT_EQ(pad.CheckSupport(ZV_PAD_R2), 1);
    EXPECT_EQ(pad.CheckSupport(ZV_PAD_VUP), 0);
    EXPECT_EQ(pad.CheckSupportAnalog(ZV_PAD_AKEY_X2), 1);
    EXPECT_EQ(pad.CheckSupportAnalog(15), 0);
    for (int p = 0; p < kZvPadPorts; ++p) {
        EXPECT_EQ(Port(p).deviceMissing, 1) << p;
        EXPECT_EQ(Port(p).state, kZvPadStateRunning) << p;
    }
    EXPECT_EQ(ZvPadServerGetCurrent()->m_state, kZvPadStateRun);
    EXPECT_EQ(_ZvPadGetDeviceType(2), 4);
    EXPECT_EQ(pad.SetMode(1), 1);
    // The mode reads back with bit 0x80 set besides the requested 1.
    EXPECT_EQ(pad.m_mode, 0x81u);
}

TEST_F(Pad, MessagesOfTheServerAndThePads) {
    OutputCapture out;
    EXPECT_EQ(ZvPadServerInit(), 0);
    EXPECT_EQ(out.Take(), "00000000/pad server already exists.\n");
    // Ports run from 0 to 3, so 4 is the first number refused. The pad object still exists, but
    // carries the error status and does no processing.
    ZvPad bad(4);
    EXPECT_EQ(out.Take(), "00000000/Illegal port number.\n");
    EXPECT_TRUE(bad.m_status & kZvStatusError);
    EXPECT_EQ(bad.Process(), 0);
    // The call reports success although it changes nothing: the level read back below is still 1,
    // not 3.
    EXPECT_EQ(ZvPadSetDefaultSupportRequireLevel(0, 3), 1);
    EXPECT_EQ(out.Take(), "ZvPadSetDefaultSupportRequireLevel() is not supported.\n");
    EXPECT_EQ(ZvPadGetDefaultSupportRequireLevel(0), 1);
    EXPECT_EQ(ZvPadGetDefaultSupportRequireLevel(4), 0);
    EXPECT_EQ(ZvPadSetDefaultAfterScan(3, 0), 1);
    EXPECT_EQ(ZvPadGetDefaultAfterScan(3), 0);
    // A port number out of range is refused with 0, whereas the unsupported setter above answered
    // 1.
    EXPECT_EQ(ZvPadSetDefaultAfterScan(-1, 0), 0);
    EXPECT_EQ(_ZvPadSetDoConfigureInput(), 1);
    EXPECT_EQ(_ZvPadGetDoConfigureInput(), 1);
    _ZvPadResetDoConfigureInput();
    EXPECT_EQ(_ZvPadGetDoConfigureInput(), 0);
    // From here on no server exists, which the remaining checks rely on; TearDown copes with that.
    EXPECT_EQ(ZvPadServerFinish(), 1);
    EXPECT_EQ(out.Take(), "");
    ZvPad orphan(0);
    EXPECT_EQ(out.Take(), "00000000/Pad server does not exist.\n");
    EXPECT_EQ(orphan.GetActive(), 0);
    // These functions share one signature and must answer alike without a server: 0 and the same
    // message.
    for (int (*f)() : {ZvPadServerExecute, ZvPadServerFinish, _ZvPadGetDoConfigureInput}) {
        EXPECT_EQ(f(), 0);
        EXPECT_EQ(out.Take(), "00000000/pad server does not exist.\n");
    }
}

TEST_F(Pad, PortReadsDeviceEvents) {
    // The port start has to be over before the pipe is attached, since it is the step that opens
    // the devices.
    Step();
    FakeDevice dev;
    ASSERT_EQ(_ZvPadAttachDevice(1, dev.readEnd, 6, 12), 1);
    dev.Send(JS_EVENT_BUTTON | JS_EVENT_INIT, 7, 1);
    dev.Send(JS_EVENT_BUTTON, 3, 1);
    dev.Send(JS_EVENT_BUTTON, 36, 1);  // bit 36 mod 32
    dev.Send(JS_EVENT_AXIS, 2, -300);
    // The device was attached with 6 axes, yet axis 15 is stored: the limit is the raw table of 16
    // entries, not the announced count.
    dev.Send(JS_EVENT_AXIS, 15, 77);
    dev.Send(JS_EVENT_AXIS, 16, 5);  // beyond the raw table: ignored
    dev.Send(JS_EVENT_AXIS, 255, 5);
    Step();
    EXPECT_EQ(Port(1).rawButtons, (1u << 7) | (1u << 3) | (1u << 4));
    EXPECT_EQ(Port(1).rawAxes[2], -300.0f);
    EXPECT_EQ(Port(1).rawAxes[15], 77.0f);
    EXPECT_EQ(Port(1).deviceMissing, 0);
    // A release clears its own bit and leaves buttons 7 and 4 as they were.
    dev.Send(JS_EVENT_BUTTON, 3, 0);
    Step();
    EXPECT_EQ(Port(1).rawButtons, (1u << 7) | (1u << 4));
    Step();  // an empty device does not block
    // Without an assign text nothing reaches the keys.
    EXPECT_EQ(Port(1).digital, 0u);
}

// A device announcing more axes than the raw table holds is rejected as a whole, so the button
// event sent afterwards must not arrive either.
TEST_F(Pad, DeviceWithTooManyAxesIsMissing) {
    Step();
    FakeDevice dev;
    OutputCapture out;
    _ZvPadAttachDevice(0, dev.readEnd, 17, 4);
    EXPECT_EQ(out.Take(), "00000000/pad init error(num_axes(17) > ZV_JS_MAX_AXES(16))\n");
    EXPECT_EQ(Port(0).deviceMissing, 1);
    dev.Send(JS_EVENT_BUTTON, 1, 1);
    Step();
    EXPECT_EQ(Port(0).rawButtons, 0u);
}

TEST_F(Pad, FinishClosesTheDevices) {
    Step();
    FakeDevice dev;
    _ZvPadAttachDevice(2, dev.readEnd, 2, 2);
    ZvPadServerFinish();
    // Cleared first, so that the EBADF below can come only from fcntl finding the descriptor
    // closed.
    errno = 0;
    EXPECT_EQ(fcntl(dev.readEnd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

// The pad is on the heap so that it can be deleted at a chosen point, after the server is gone.
// Until then it has to answer as inactive with no keys.
TEST_F(Pad, PadOutlivingTheServerIsDetached) {
    auto* pad = new ZvPad(1);
    ZvPadServerFinish();
    EXPECT_EQ(pad->GetActive(), 0);
    EXPECT_EQ(pad->ReadKey(), 0u);
    delete pad;
}

// One input value with the key bits and the reference expected after it.
struct ThresholdStep {
    int16_t value;
    uint64_t keys;
    int16_t reference;
};

TEST(PadAnalogStatus, DeadBandFollowAndThreshold) {
    // The steps share one status, so their order matters: 69 still gives the key because the
    // reference stays at 70, while 63 is far enough away to pull the reference along and lose the
    // key. Positive values raise bit 32 and negative ones bit 33.
    const ThresholdStep steps[] = {
        {20, 0, 20},            // below the threshold
        {10, 0, 0},             // inside the dead band: back to neutral
        {70, 1ull << 32, 70},   // the reference follows
        {69, 1ull << 32, 70},   // within the follow range: reference kept
        {63, 0, 63},
        {-64, 1ull << 33, -64},
        {-16, 0, 0},
    };
    // Working on a copy keeps the shared initial table unchanged for other pads.
    _zvPadAnalogStatus s = _an_cfg_init[0];
    for (const auto& st : steps) {
        s.current = st.value;
        EXPECT_EQ(s._threshold(), st.keys) << st.value;
        EXPECT_EQ(s.reference, st.reference) << st.value;
    }
}

// Low maps to -128, centre to 0 and high to 127, with values outside clamped. For example -16384
// is half of -32768 and gives -64. A range written from 100 down to -100 turns the direction
// round. Where the low side has no width, -5 gets the high side's scale: -5 / 10 * 127 = -63.5,
// cut to -63.
TEST(PadAssignRange, MapsEndsToTheAnalogRange) {
    struct Case {
        float v;
        int32_t low, centre, high, out;
    } cases[] = {
        {-32767, -32767, 0, 32767, -128}, {0, -32767, 0, 32767, 0},      {32767, -32767, 0, 32767, 127},
        {-16384, -32768, 0, 32767, -64},  {40000, -32767, 0, 32767, 127}, {-40000, -32767, 0, 32767, -128},
        {100, 100, 0, -100, -128},        {-100, 100, 0, -100, 127},      {5, -10, 0, 0, 0},  // no width
        {-5, 0, 0, 10, -63},                                                                 // low side has no width
    };
    for (const Case& c : cases)
        EXPECT_EQ(_zvPadAssignRange(c.v, c.low, c.centre, c.high), c.out) << c.v << " " << c.low << " " << c.high;
}

TEST_F(Pad, DigitalAnalogAndVirtualKeys) {
    Step();
    ZvPad pad(0);
    // Writing the assigned table directly stands in for an assign text. With no text loaded
    // nothing overwrites these entries between frames.
    Port(0).assigned[5] = kZvPadAssignedOn;   // A
    Port(0).assigned[8] = kZvPadAssignedOn;   // X
    Port(0).assigned[41] = kZvPadAssignedOn;  // L2
    // The vertical channel changes sign on its way to the port: -100 here becomes 100, which means
    // up.
    Port(0).assigned[65] = -100;              // Y1 = 100: up
    Step();
    EXPECT_EQ(Port(0).digital, ZV_PAD_A | ZV_PAD_X | ZV_PAD_L2);
    EXPECT_EQ(Port(0).analog[ZV_PAD_AKEY_Y1], 100);
    EXPECT_EQ(pad.m_current, ZV_PAD_A | ZV_PAD_X | ZV_PAD_L2 | 1ull << 32 | 0x1000000 | 0x2000000 | 0x4000000 | ZV_PAD_VUP);
    EXPECT_EQ(pad.m_pressed, pad.m_current);
    // The analog value is shifted by 128 and scaled to -1 to 1: 100 + 128 = 228, and -1 + 2 * 228
    // / 255 is about 0.788.
    EXPECT_FLOAT_EQ(pad.m_analog[0].regularisedCurrent, float(-1.0 + 2.0 * double(228.0f / 255.0f)));
    // The plain formula would give -1 + 2 * 128 / 255, slightly above 0, so a resting channel
    // needs its own case.
    EXPECT_EQ(pad.m_analog[1].regularisedCurrent, 0.0f);  // 0 stays exactly 0
    Port(0).assigned[65] = 127;  // Y1 = -127, the bottom end
    Step();
    // -127 + 128 = 1, so the result is one step of 2 / 255 above -1.
    EXPECT_FLOAT_EQ(pad.m_analog[0].regularisedCurrent, -1.0f + 2.0f / 255.0f);
    EXPECT_EQ(pad.m_current & (1ull << 33 | ZV_PAD_VDOWN), 1ull << 33 | ZV_PAD_VDOWN);
    // Going straight from up to down releases the old direction in the same frame that sets the
    // new one.
    EXPECT_EQ(pad.m_released & (1ull << 32), 1ull << 32);
}

TEST_F(Pad, ChannelRestingOffCentreAtConstructionIsIgnoredUntilItMoves) {
    // The value must reach the port before the pad is built, because the constructor records it as
    // the resting position. Hence the frame before the pad.
    Port(0).assigned[66] = 100;  // X1
    Step();
    ZvPad pad(0);
    EXPECT_EQ(pad.m_initialAnalog[ZV_PAD_AKEY_X1], 100);
    Step();
    EXPECT_EQ(pad.m_current, 0u);
    EXPECT_EQ(pad.m_analog[1].current, 0);
    // A change of a single unit is enough to end the ignoring.
    Port(0).assigned[66] = 101;
    Step();
    EXPECT_EQ(pad.m_current & (1ull << 35), 1ull << 35);
    Port(0).assigned[66] = 100;  // once moved it is always read
    Step();
    EXPECT_EQ(pad.m_current & (1ull << 35), 1ull << 35);
}

// Pressing is judged against the frame before, which does not exist at the port start. The held
// key therefore appears in m_current without a press, while its later release is reported as
// usual.
TEST_F(Pad, KeyHeldAcrossThePortStartGivesNoPress) {
    Port(0).assigned[13] = kZvPadAssignedOn;  // START
    ZvPad pad(0);
    Step();
    EXPECT_EQ(pad.m_current, ZV_PAD_START);
    EXPECT_EQ(pad.m_pressed, 0u);
    // The restart flag is gone again by the end of the frame that used it.
    EXPECT_EQ(Port(0).flags & kZvPadPortRestarted, 0);
    Step();
    EXPECT_EQ(pad.m_pressed, 0u);
    Port(0).assigned[13] = 0;
    Step();
    EXPECT_EQ(pad.m_released, ZV_PAD_START);
}

// Frames (counted from the press) in which a held A gives a repeat pulse; B is pressed as
// well at frame `second` when it is not negative.
std::vector<int> RepeatFrames(int afterScan, int second, int frames) {
    ZvPadPort& port = ZvPadServerGetCurrent()->m_ports[0];
    ZvPad pad(0);
    pad.m_afterScan = afterScan;
    // Lets a port start pass before the key goes down; a key held across it would give no press
    // and so spoil frame 0.
    ZvPadServerExecute();
    std::vector<int> at;
    port.assigned[5] = kZvPadAssignedOn;
    for (int f = 0; f < frames; ++f) {
        if (f == second) port.assigned[6] = kZvPadAssignedOn;
        ZvPadServerExecute();
        if (pad.m_repeat) at.push_back(f);
    }
    // The port outlives this pad, so both keys are let go for the next call.
    port.assigned[5] = port.assigned[6] = 0;
    ZvPadServerExecute();
    return at;
}

TEST_F(Pad, RepeatTiming) {
    // The first repeat comes 27 frames after the press, the next 3 frames later, and then one
    // every 4 frames.
    EXPECT_EQ(RepeatFrames(1, -1, 43), (std::vector<int>{0, 27, 30, 34, 38, 42}));
    // A further press pulses at once; with after-scan 1 the timer runs on (press frames do
    // not advance it), with 0 it restarts.
    EXPECT_EQ(RepeatFrames(1, 10, 32), (std::vector<int>{0, 10, 28, 31}));
    // The timer restarts at frame 10, so the first pattern returns shifted: 10 + 27 = 37 and 10 +
    // 30 = 40.
    EXPECT_EQ(RepeatFrames(0, 10, 41), (std::vector<int>{0, 10, 37, 40}));
}

TEST_F(Pad, KeyboardMapAddsHeldKeys) {
    ASSERT_EQ(ZvKeybdServerInit(), 1);
    Step();
    ZvPad pad(0);
    // The B entry stands behind the {0, 0} terminator, so key 40 must have no effect although it
    // is held below.
    const ZvPadKeybdMap map[] = {{38, uint32_t(ZV_PAD_A)}, {0, 0}, {40, uint32_t(ZV_PAD_B)}};
    pad.SetPadKeybdMap(map);
    ZvKeybdServer* k = ZvKeybdServerGetCurrent();
    ZvKeybdServerExecute();
    k->UpdateKeyState(38, kZvKeyDown, 0xFF);
    k->UpdateKeyState(40, kZvKeyDown, 0xFF);
    // The keyboard frame runs before the pad frame so that the pad finds the new key states.
    ZvKeybdServerExecute();
    Step();
    EXPECT_EQ(pad.m_current, ZV_PAD_A | 0x2000000);  // the map ends at {0, 0}
    pad.SetPadKeybdMap(nullptr);  // the default map: code 22 is SELECT
    k->UpdateKeyState(22, kZvKeyDown, 0xFF);
    ZvKeybdServerExecute();
    Step();
    // Masked because key 40 is still held and may add keys of its own through the default map. A
    // stays set, so that map has code 38 as A too.
    EXPECT_EQ(pad.m_current & (ZV_PAD_A | ZV_PAD_SELECT), ZV_PAD_A | ZV_PAD_SELECT);
    pad.ClearPadKeybdMap();
    EXPECT_EQ(pad.m_keybd, nullptr);
    // The keys are still down on the keyboard; without a map they no longer reach the pad.
    Step();
    EXPECT_EQ(pad.m_current, 0u);
}

}  // namespace
