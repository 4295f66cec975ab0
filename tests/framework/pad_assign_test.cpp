// Pad assign texts: device events fed through pipes become keys and analog values through an
// HSL assign text; faulty texts give their numbered syntax errors every frame.
#include <gtest/gtest.h>

#include <linux/joystick.h>
#include <unistd.h>

#include <string>

#include "framework/zv_error.h"
#include "framework/zv_pad.h"
#include "tests/framework/output_capture.h"

namespace {

// Field order follows js_event (time, value, type, number), so the initialiser lists the arguments
// in another order than the parameters. ASSERT_EQ leaves only this helper when the write fails;
// the calling test carries on.
void Send(int fd, uint8_t type, uint8_t number, int16_t value) {
    js_event e = {0, value, type, number};
    ASSERT_EQ(write(fd, &e, sizeof e), ssize_t(sizeof e));
}

class PadAssign : public ::testing::Test {
protected:
    // The frame run here matters to Device(): the port start opens the devices, so a pipe has to
    // be attached after it.
    void SetUp() override {
        _zvErrorSystemInit();
        ZvPadServerInitLibrary();
        ASSERT_EQ(ZvPadServerInit(), 1);
        ZvPadServerExecute();  // opens the (absent) devices and starts the ports
    }
    // The assign text is dropped while the server still exists. ZvPadServerFinish closes the read
    // ends it was given, which leaves the write ends to close here.
    void TearDown() override {
        ZvPadServerUnassignKey();
        ZvPadServerFinish();
        for (int fd : writeEnds_) close(fd);
    }
    // A pipe handed to the port in place of its device; returns the end to write events to.
    int Device(int port) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(_ZvPadAttachDevice(port, fds[0], 4, 8), 1);
        writeEnds_.push_back(fds[1]);
        return fds[1];
    }
    // The reference points into the current server, so it must not be kept past ZvPadServerFinish.
    static ZvPadPort& Port(int i) { return ZvPadServerGetCurrent()->m_ports[i]; }
    std::vector<int> writeEnds_;
};

// The list after KIND depends on the key. Btn takes one button number. Axe on a digital key takes
// axis, direction and threshold, and on an analog key axis, low, centre and high. Axis 1 drives
// both UP and DOWN, with the span between -16000 and 16000 giving neither.
const char kAssign[] = R"(
// Two ports of a stick with a throttle.
ASSIGN {
    ASSIGN_PORT_A {
        ZV_PAD_A (KIND = "Btn") { 0, },
        ZV_PAD_B (KIND = "Btn") { 33, },
        ZV_PAD_UP (KIND = "Axe") { 1, "<", -16000.0, },
        ZV_PAD_DOWN (KIND = "Axe") { 1, ">", 16000.0, },
        ZV_PAD_AKEY_X1 (KIND = "Axe") { 0, -32767, 0, 32767, },
        ZV_PAD_AKEY_Y1 (KIND = "Btn") { 5, },
        ZV_PAD_R2 (KIND = "Btn") { 2, },
    },
    ASSIGN_PORT_B {
        ZV_PAD_START (KIND = "Btn") { 2, },
    },
},
)";

TEST_F(PadAssign, EventsBecomeKeysAndAnalogValues) {
    const int a = Device(0), b = Device(1);
    ZvPad pad(0), padB(1);
    ASSERT_EQ(ZvPadServerAssignKey(kAssign), 1);
    EXPECT_EQ(ZvPadServerGetCurrent()->m_assignText, kAssign);
    EXPECT_NE(ZvPadServerGetCurrent()->m_assignTree, nullptr);
    OutputCapture out;
    // The INIT bit marks the state a joystick device reports on opening; such an event has to
    // count like an ordinary press.
    Send(a, JS_EVENT_BUTTON | JS_EVENT_INIT, 0, 1);
    Send(a, JS_EVENT_BUTTON, 1, 1);  // button 33 of the text, taken modulo 32
    // -20000 lies below the -16000 threshold, so UP is expected and DOWN is not.
    Send(a, JS_EVENT_AXIS, 1, -20000);
    Send(a, JS_EVENT_AXIS, 0, 32767);
    Send(b, JS_EVENT_BUTTON, 2, 1);
    ZvPadServerExecute();
    EXPECT_EQ(pad.m_current, 0u);  // the assign reads the raw state of the frame before
    // The first frame moved the events from the pipe into the raw state; this second one runs the
    // assign over them.
    ZvPadServerExecute();
    EXPECT_EQ(Port(0).digital, ZV_PAD_A | ZV_PAD_B | ZV_PAD_UP);
    EXPECT_EQ(Port(0).analog[ZV_PAD_AKEY_X1], 127);
    // Nothing was held before, so every key counts as pressed. VUP follows from the digital UP and
    // VRIGHT from X1 at 127, as Y1 stays at 0.
    EXPECT_EQ(pad.m_pressed, ZV_PAD_A | ZV_PAD_B | ZV_PAD_UP | 1ull << 35 | 0x1000000 | 0x2000000 | ZV_PAD_VUP |
                                 ZV_PAD_VRIGHT);
    EXPECT_EQ(padB.m_pressed, ZV_PAD_START);
    Send(a, JS_EVENT_AXIS, 1, 20000);
    // About half of the low end -32767, so X1 becomes half of -128, which is -64.
    Send(a, JS_EVENT_AXIS, 0, -16384);
    Send(a, JS_EVENT_BUTTON, 0, 0);
    ZvPadServerExecute();
    ZvPadServerExecute();
    EXPECT_EQ(Port(0).digital, ZV_PAD_B | ZV_PAD_DOWN);
    EXPECT_EQ(Port(0).analog[ZV_PAD_AKEY_X1], -64);
    EXPECT_EQ(out.Take(), "");
    ZvPadServerUnassignKey();
    EXPECT_EQ(ZvPadServerGetCurrent()->m_assignTree, nullptr);
    // Button 2 was R2 in the dropped text, so a leftover assign would show up in that entry.
    Send(a, JS_EVENT_BUTTON, 2, 1);
    ZvPadServerExecute();
    ZvPadServerExecute();
    EXPECT_EQ(Port(0).assigned[kZvPadAssignR2], 0);  // values stay as the last assign left them
}

struct SyntaxCase {
    const char* text;
    int error;
};
// The number tells how far the walk got: 0 too many ports, 1 an entry that is no name, 2 an
// unknown port, 3 a key entry without a known KIND, 4 an unknown key, 5 a button list that is not
// one number, 6 a digital axis list with a wrong length or an axis outside 0 to 15, 7 a direction
// other than < or >, 8 a bad analog range.
const SyntaxCase kSyntaxCases[] = {
    {"ASSIGN { ASSIGN_PORT_A, ASSIGN_PORT_B, ASSIGN_PORT_C, ASSIGN_PORT_D, ASSIGN_PORT_A, },", 0},
    {"ASSIGN { 5, },", 1},
    {"ASSIGN { PORT_A { }, },", 2},
    {"ASSIGN { ASSIGN_PORT_E { }, },", 2},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_A (KIND = \"Key\") { 0, }, }, },", 3},
    {"ASSIGN { ASSIGN_PORT_A { 7, }, },", 3},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_Q (KIND = \"Btn\") { 0, }, }, },", 4},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_A (KIND = \"Btn\") { 0, 1, }, }, },", 5},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_A (KIND = \"Btn\"), }, },", 5},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_UP (KIND = \"Axe\") { 1, \"<\", }, }, },", 6},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_UP (KIND = \"Axe\") { 16, \"<\", 0.0, }, }, },", 6},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_UP (KIND = \"Axe\") { -1, \">\", 0.0, }, }, },", 6},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_UP (KIND = \"Axe\") { 1, \"=\", 0.0, }, }, },", 7},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_AKEY_X1 (KIND = \"Axe\") { 0, -10, 0, }, }, },", 8},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_AKEY_X1 (KIND = \"Axe\") { 0, -10, 0.5, 10, }, }, },", 8},
    {"ASSIGN { ASSIGN_PORT_A { ZV_PAD_AKEY_X1 (KIND = \"Axe\") { 16, -10, 0, 10, }, }, },", 8},
};

TEST_F(PadAssign, SyntaxErrorsAreReportedEveryFrame) {
    for (const SyntaxCase& c : kSyntaxCases) {
        ASSERT_EQ(ZvPadServerAssignKey(c.text), 1);
        // Each text is well formed for the parser, so the tree exists and the error can come only
        // from the walk in ZvPadServerExecute.
        ASSERT_NE(ZvPadServerGetCurrent()->m_assignTree, nullptr) << c.text;
        OutputCapture out;
        ZvPadServerExecute();
        ZvPadServerExecute();
        const std::string line = "00000000/ZvPadServer: assign file syntax-error[" + std::to_string(c.error) + "]\n";
        // Two frames give the same line twice: the error is neither remembered nor silenced.
        EXPECT_EQ(out.Take(), line + line) << c.text;
    }
}

TEST_F(PadAssign, EntriesBeforeAnErrorStillWork) {
    const int a = Device(0);
    ZvPadServerAssignKey(R"(ASSIGN { ASSIGN_PORT_A {
        ZV_PAD_A (KIND = "Btn") { 0, },
        ZV_PAD_B (KIND = "Sw") { 1, },
        ZV_PAD_C (KIND = "Btn") { 1, },
    }, },)");
    Send(a, JS_EVENT_BUTTON, 0, 1);
    Send(a, JS_EVENT_BUTTON, 1, 1);
    OutputCapture out;
    ZvPadServerExecute();
    ZvPadServerExecute();
    // Exact equality also shows that the walk stopped at the unknown KIND "Sw": button 1 is down,
    // yet ZV_PAD_C after it is not set.
    EXPECT_EQ(Port(0).digital, ZV_PAD_A);
    EXPECT_NE(out.Take().find("syntax-error[3]"), std::string::npos);
}

TEST_F(PadAssign, TextsTheParserRefusesAssignNothing) {
    OutputCapture out;
    // The return value is 1 even for a refused text, so callers have to look at m_assignTree to
    // learn whether it was taken.
    EXPECT_EQ(ZvPadServerAssignKey("ASSIGN { ASSIGN_PORT_A {"), 1);
    EXPECT_EQ(ZvPadServerGetCurrent()->m_assignTree, nullptr);
    EXPECT_FALSE(out.Take().empty());  // the parser's own message
    ZvPadServerExecute();
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(ZvPadServerAssignKey(""), 1);  // an empty text: nothing to assign
    ZvPadServerExecute();
    EXPECT_EQ(out.Take(), "");
}

}  // namespace
