// Input feeds of the simulated I/O board: the timed script (parsing, refusal of malformed
// lines, frame by frame application) and the X feed (pointer, buttons, keys).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

// Feeds scripts and X events into the simulated I/O board and reads the outcome back from its
// analog channels, switches and coin counters. The simulator is reset before and after a test, and
// one board is added in between; board points into the simulator, and the tests do not delete it.
// Script text is loaded whole first, then applied a frame at a time by PfSimInputFrame, while
// PfSimInputFeedX acts at once and returns 1 for an event it used. Once a script is loaded, the X
// feed leaves the board alone.
class SimInput : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        board = PfSimBaseboardGet().Jvs().AddBoard();
    }
    void TearDown() override { PfSimReset(); }
    PfSimJvsBoard* board = nullptr;
};

// why is the text between the line's position and "; script not used"; the whole message is
// compared, so wording changes show up here.
struct BadLine {
    const char* text;
    const char* why;
};
// Numbers too large for 64 bits get the same range reason as those just over the limit, so
// overflow may not wrap into a valid value. A line can break several rules, and the row fixes
// which reason is given: nine words count as "too many words", not as a wrong number of arguments.
const BadLine kBadLines[] = {
    {"coin 1", "a line starts with a frame number and a command"},
    {"-1 coin 1", "the frame number is out of range (0 to 1099511627776)"},
    {"1099511627777 test 1", "the frame number is out of range (0 to 1099511627776)"},
    {"99999999999999999999 test 1", "the frame number is out of range (0 to 1099511627776)"},
    {"5", "a line starts with a frame number and a command"},
    {"5 kick 1", "unknown command"},
    {"5 gun 1 2", "wrong number of arguments"},
    {"5 gun 3 0 0", "the player is 1 or 2"},
    {"5 gun 1 0 65536", "aim values are 0 to 65535"},
    {"5 gun 1 0 99999999999999999999", "aim values are 0 to 65535"},
    {"5 trigger 1 2", "the state is 0 or 1"},
    {"5 coin 3", "the coin slot is 1 or 2"},
    {"5 coin 1 0", "the coin count is 1 to 4095 (the I/O board books at most 4095 coins a frame)"},
    {"5 coin 2 16383", "the coin count is 1 to 4095 (the I/O board books at most 4095 coins a frame)"},
    {"0 coin 1", "coins go in from frame 1 (frame 0 only sets the coin counters' base)"},
    {"5 analog 8 0", "the analog channel is 0 to 7"},
    {"5 test x", "an argument is not a number"},
    {"5 test 1 1 1 1 1 1 1", "too many words"},
};

TEST_F(SimInput, MalformedScriptsAreRefusedWhole) {
    ASSERT_EQ(PfSimInputLoadScriptText("3 coin 1\n", "good"), 0);
    for (const auto& c : kBadLines) {
        // The bad line is the third, after a good one and a comment, so the expected ":3:" shows
        // that comment lines count.
        std::string text = std::string("1 coin 1\n# fine so far\n") + c.text + "\n";
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfSimInputLoadScriptText(text.c_str(), "t.txt"), -1) << c.text;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, std::string("input script t.txt:3: ") + c.why + "; script not used\n") << c.text;
    }
    // The refused texts begin with a valid line for frame 1; a last frame of 3 shows that none of
    // it replaced the loaded script.
    EXPECT_EQ(PfSimInputScriptLastFrame(), 3) << "the good script stays";
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfSimInputLoadScript("/nonexistent/script"), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open"), std::string::npos);
}

// Refusals that concern the file as a whole, each with its own reason.
TEST_F(SimInput, ScriptFilesAreRefusedWithTheirReason) {
    ScratchDir dir;
    // The size is passed along because the UTF-16 text contains zero bytes, at which a C string
    // would end.
    auto put = [&](const std::string& text) { return dir.Write("s", text.data(), text.size()); };
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* says;
    };
    const Case kCases[] = {
        {"utf-8 mark", [&](const std::string&) { return put("\xEF\xBB\xBF" "1 coin 1\n"); },
         ":1: the file starts with a UTF-8 byte-order mark; save it as plain text without one; script not used"},
        {"utf-16 mark", [&](const std::string&) { return put(std::string("\xFF\xFE" "1\0 \0", 6)); },
         ": the file starts with a UTF-16 byte-order mark; save it as plain ASCII text; script not used"},
        {"coins a frame", [&](const std::string&) { return put("3 coin 2 4000\n1 coin 2 5\n3 coin 2 96\n"); },
         ":3: the coins of frame 3 into slot 2 add up to 4096; the I/O board books at most 4095 coins a frame; script not used"},
        // Opened without a writer, a FIFO would block the start for good.
        {"fifo", [&](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; },
         ": not a regular file; script not used"},
        {"directory", [&](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; },
         ": not a regular file; script not used"},
    };
    for (const Case& c : kCases) {
        const std::string path = dir.At("s");
        // The object left by the row before may be a file, a FIFO or a directory. unlink removes
        // the first two and rmdir the last; the call that does not fit fails, and its result is
        // ignored.
        unlink(path.c_str());
        rmdir(path.c_str());
        ASSERT_TRUE(c.make(path)) << c.what;
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfSimInputLoadScript(path.c_str()), -1) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "input script " + path + c.says + "\n") << c.what;
        EXPECT_FALSE(PfInputScriptActive()) << c.what;
    }
}

// A script the setting names and the loader refuses stops the program (status 1) at start.
TEST_F(SimInput, TheStartRefusesTheScriptTheSettingNames) {
    ScratchDir dir;
    ASSERT_TRUE(dir.Write("bad", "1 kick 1\n", 9));
    ASSERT_TRUE(dir.Write("good", "1 coin 1\n", 9));
    setenv("ZV_INPUT_SCRIPT", dir.At("bad").c_str(), 1);
    testing::internal::CaptureStderr();
    // Two messages are expected in this order: the loader's with the line and its reason, then the
    // start's with the setting that named the script.
    EXPECT_EQ(PfSimInputStart(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "input script " + dir.At("bad") + ":1: unknown command; script not used\nZV_INPUT_SCRIPT=" + dir.At("bad") +
                  ": the script was refused; mend it, or unset ZV_INPUT_SCRIPT to play from the X pointer and keyboard\n");
    setenv("ZV_INPUT_SCRIPT", dir.At("good").c_str(), 1);
    EXPECT_EQ(PfSimInputStart(), 0);
    EXPECT_EQ(PfSimInputScriptLastFrame(), 1);
    unsetenv("ZV_INPUT_SCRIPT");
    EXPECT_EQ(PfSimInputStart(), 0) << "no script: the X feed";
}

TEST_F(SimInput, ScriptLinesApplyOnTheirFrames) {
    // The lines are out of frame order on purpose: the frame number decides when a line applies,
    // not its place in the text.
    ASSERT_EQ(PfSimInputLoadScriptText("2 coin 1 3\n"
                                       "0 gun 2 0x1234 4660\n"
                                       "1 trigger 1 1\n"
                                       "1 reload 2 1\n"
                                       "2 weapon 1 1\n"
                                       "2 start 2 1\n"
                                       "3 service 1 1\n"
                                       "3 test 1\n"
                                       "4 trigger 1 0   # release\n"
                                       "4 analog 5 7\n",
                                       "s"),
              0);
    EXPECT_EQ(PfSimInputScriptLastFrame(), 4);
    // The first call applies frame 0 and returns that number; 0x1234 and 4660 are the same value,
    // so both aim channels of player 2 agree.
    EXPECT_EQ(PfSimInputFrame(), 0);
    EXPECT_EQ(board->Analog(2), 0x1234);
    EXPECT_EQ(board->Analog(3), 0x1234);
    EXPECT_EQ(board->Switch(0, 0), 0);
    PfSimInputFrame();
    EXPECT_EQ(board->Switch(0, 0), 0x02);
    EXPECT_EQ(board->Switch(1, 0), 0x01);
    PfSimInputFrame();
    EXPECT_EQ(board->CoinCounter(0), 3);
    EXPECT_EQ(board->Switch(0, 1), 0x80);
    // Start adds 0x80 to the reload bit 0x01 held since frame 1, giving 0x81: an input stays as
    // set until a later line changes it.
    EXPECT_EQ(board->Switch(1, 0), 0x81);
    PfSimInputFrame();
    // The trigger from frame 1 (0x02) is still held when service adds 0x40. Frame 4 releases it,
    // leaving 0x40.
    EXPECT_EQ(board->Switch(0, 0), 0x42);
    EXPECT_EQ(board->SystemSwitch(), 0x80);
    EXPECT_EQ(PfSimInputFrame(), 4);
    EXPECT_EQ(board->Switch(0, 0), 0x40);
    EXPECT_EQ(board->Analog(5), 7);
    EXPECT_EQ(board->Analog(4), 0x8000) << "speed sensors rest at 0x8000";
}

TEST_F(SimInput, NumbersAreDecimalOrHexadecimal) {
    // A leading zero keeps a number decimal: frame 010 is frame 10, and 09 is nine.
    ASSERT_EQ(PfSimInputLoadScriptText("010 analog 0 0100\n09 analog 1 0X1f\n", "s"), 0);
    EXPECT_EQ(PfSimInputScriptLastFrame(), 10);
    // Eleven calls are needed to reach frame 10, as the first one applies frame 0.
    for (int f = 0; f <= 10; ++f) PfSimInputFrame();
    // Read as octal, 0100 would give 64.
    EXPECT_EQ(board->Analog(0), 100);
    EXPECT_EQ(board->Analog(1), 0x1F);
}

XEvent Motion(Window w, int x, int y) {
    XEvent e{};
    e.type = MotionNotify;
    e.xmotion.window = w;
    e.xmotion.x = x;
    e.xmotion.y = y;
    return e;
}

// type is ButtonPress or ButtonRelease; the press and the release of a button differ in nothing
// else here.
XEvent ButtonEvent(Window w, int type, unsigned button, int x, int y) {
    XEvent e{};
    e.type = type;
    e.xbutton.window = w;
    e.xbutton.button = button;
    e.xbutton.x = x;
    e.xbutton.y = y;
    return e;
}

TEST_F(SimInput, PointerAimsGunOne) {
    XEvent cfg{};
    cfg.type = ConfigureNotify;
    cfg.xconfigure.window = 42;
    // Width 641 makes 640 the last column, so it maps to the full 0xFFFF. The scaling rounds down:
    // 320 * 65535 / 640 = 32767.5 gives 0x7FFF, and 360 * 65535 / 480 = 49151.25 gives 0xBFFF.
    cfg.xconfigure.width = 641;
    cfg.xconfigure.height = 481;
    // The size must be known before the first motion can be scaled. The event itself is no input,
    // hence 0.
    EXPECT_EQ(PfSimInputFeedX(&cfg), 0);
    struct Case { int x, y; uint16_t ax, ay; };
    const Case cases[] = {{0, 0, 0, 0}, {640, 480, 0xFFFF, 0xFFFF}, {320, 240, 0x7FFF, 0x7FFF}, {160, 360, 0x3FFF, 0xBFFF}};
    for (const auto& c : cases) {
        XEvent m = Motion(42, c.x, c.y);
        EXPECT_EQ(PfSimInputFeedX(&m), 1);
        EXPECT_EQ(board->Analog(0), c.ax) << c.x;
        EXPECT_EQ(board->Analog(1), c.ay) << c.y;
        EXPECT_EQ(board->Switch(0, 0) & 0x01, 0);
    }
    // Column 700 lies past the last one, 640. The aim then stays at 0x3FFF, from column 160 of the
    // last case.
    XEvent out = Motion(42, 700, 100);
    PfSimInputFeedX(&out);
    EXPECT_EQ(board->Switch(0, 0) & 0x01, 0x01) << "outside the window: off-screen reload";
    EXPECT_EQ(board->Analog(0), 0x3FFF) << "the aim holds";
    XEvent in = Motion(42, 10, 10);
    PfSimInputFeedX(&in);
    EXPECT_EQ(board->Switch(0, 0) & 0x01, 0);

    XEvent left = ButtonEvent(42, ButtonPress, Button1, 10, 10);
    PfSimInputFeedX(&left);
    EXPECT_EQ(board->Switch(0, 0), 0x02);
    XEvent right = ButtonEvent(42, ButtonPress, Button3, 10, 10);
    PfSimInputFeedX(&right);
    // Trigger 0x02 and reload 0x01 are held together, so one button must not clear the other's
    // bit.
    EXPECT_EQ(board->Switch(0, 0), 0x03);
    right.type = ButtonRelease;
    left.type = ButtonRelease;
    PfSimInputFeedX(&right);
    PfSimInputFeedX(&left);
    EXPECT_EQ(board->Switch(0, 0), 0);
    XEvent middle = ButtonEvent(42, ButtonPress, Button2, 10, 10);
    PfSimInputFeedX(&middle);
    EXPECT_EQ(board->Switch(0, 1), 0x80);

    // A loaded script owns the inputs.
    ASSERT_EQ(PfSimInputLoadScriptText("100 test 1\n", "s"), 0);
    XEvent m = Motion(42, 0, 0);
    EXPECT_EQ(PfSimInputFeedX(&m), 0);
    // The aim last came from column 10 and is above 0; had the motion to column 0 been used, it
    // would read 0.
    EXPECT_NE(board->Analog(0), 0);
}

TEST_F(SimInput, KeysForCoinsStartTestAndService) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        // A run that demands a display fails here instead of skipping, so the key checks cannot
        // drop out unnoticed.
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    // A key event carries a keycode, which depends on the keyboard map of the server, so the
    // display is needed to translate the keysym and has to stay open until the last key.
    auto key = [&](KeySym sym, bool down) {
        XEvent e{};
        e.type = down ? KeyPress : KeyRelease;
        e.xkey.display = d;
        e.xkey.keycode = XKeysymToKeycode(d, sym);
        return PfSimInputFeedX(&e);
    };
    EXPECT_EQ(key(XK_5, true), 1);
    key(XK_5, false);
    key(XK_6, true);
    // A second press without a release between them books another coin: slot 2 ends at 2, slot 1
    // at 1.
    key(XK_6, true);
    EXPECT_EQ(board->CoinCounter(0), 1);
    EXPECT_EQ(board->CoinCounter(1), 2);
    key(XK_1, true);
    key(XK_2, true);
    EXPECT_EQ(board->Switch(0, 0), 0x80);
    EXPECT_EQ(board->Switch(1, 0), 0x80);
    key(XK_1, false);
    key(XK_F1, true);
    key(XK_F2, true);
    // Start 1 has been released, so 0x40 is the service bit of F1 alone.
    EXPECT_EQ(board->Switch(0, 0), 0x40);
    EXPECT_EQ(board->SystemSwitch(), 0x80);
    key(XK_F2, false);
    EXPECT_EQ(board->SystemSwitch(), 0);
    // A key without a role is left to the caller.
    EXPECT_EQ(key(XK_q, true), 0);
    XCloseDisplay(d);
}

}  // namespace
