// Keyboard server and clients without a display: the server's functions and messages, the
// first frame step, snapshots and the repeat pulses.
#include <gtest/gtest.h>

#include <vector>

#include "framework/zv_error.h"
#include "framework/zv_keybd.h"
#include "tests/framework/output_capture.h"

namespace {

// Each case steps the keyboard server by hand and checks what its clients then answer. The fixture
// makes one global server. Set writes a key into it, and ZvKeybdServerExecute carries that state
// into the table and into the counts of the linked clients. The first Execute after init only
// clears the table, so cases that press a key run one step before it.
constexpr int kKey = 38;

class Keybd : public ::testing::Test {
protected:
    void SetUp() override {
        _zvErrorSystemInit();
        // ASSERT, because the bodies use the server pointer at once and a fatal failure here skips
        // them.
        ASSERT_EQ(ZvKeybdServerInitLibrary(1), 1);
        ASSERT_EQ(ZvKeybdServerInit(), 1);
    }
    // Also runs after cases that finished the server themselves, when it finds none.
    void TearDown() override { ZvKeybdServerFinish(); }

    static void Set(int key, bool down) {
        ZvKeybdServerGetCurrent()->UpdateKeyState(unsigned(key), down ? kZvKeyDown : 0, down ? 0xFF : 0x7F);
    }
};

TEST_F(Keybd, ServerFunctionsReportMissingAndDoubleServers) {
    OutputCapture out;
    EXPECT_EQ(ZvKeybdServerInit(), 0);
    EXPECT_EQ(out.Take(), "00000000/Keybord Server already exist.\n");
    EXPECT_EQ(ZvKeybdServerFinish(), 1);
    EXPECT_EQ(ZvKeybdServerGetCurrent(), nullptr);
    EXPECT_EQ(ZvKeybdServerExecute(), 0);
    // Take must empty the capture as well, since each expectation holds only the text printed
    // since the last one.
    EXPECT_EQ(out.Take(), "00000000/keyboard server does not exist.\n");
    EXPECT_EQ(ZvKeybdServerFinish(), 1);  // silent without a server
    ZvKeybd orphan;
    EXPECT_EQ(out.Take(), "00000000/Keyboard server does not exist.\n");
    // A client made without a server can still be asked: it carries the error bit and its keys
    // answer 0.
    EXPECT_TRUE(orphan.m_status & kZvStatusError);
    EXPECT_EQ(orphan.On(kKey), 0);
    EXPECT_EQ(ZvKeybdServerInitLibrary(0), 0);
    EXPECT_EQ(out.Take(), "");
}

TEST_F(Keybd, FirstStepClearsTheTableAndProcessesNoClient) {
    ZvKeybd k;
    EXPECT_EQ(k.m_type, ZvTag("KBDC"));
    EXPECT_EQ(ZvKeybdServerGetCurrent()->m_type, ZvTag("KBDS"));
    Set(kKey, true);  // held from before the first frame
    ZvKeybdServerExecute();
    EXPECT_EQ(ZvKeybdServerGetData()[kKey], 0);
    EXPECT_EQ(k.m_count[kKey], 0);
    // Still 0 on the second step: the early press was wiped from the table, not just delayed, so
    // the key has to be set again.
    ZvKeybdServerExecute();
    EXPECT_EQ(k.On(kKey), 0);
    Set(kKey, true);
    ZvKeybdServerExecute();
    EXPECT_EQ(k.Press(kKey), 1);
}

TEST_F(Keybd, PressAndReleaseLastOneFrame) {
    ZvKeybd k;
    ZvKeybdServerExecute();
    Set(kKey, true);
    ZvKeybdServerExecute();
    EXPECT_EQ(k.Press(kKey), 1);
    EXPECT_EQ(k.On(kKey), 1);
    ZvKeybdServerExecute();
    EXPECT_EQ(k.Press(kKey), 0);
    EXPECT_EQ(k.On(kKey), 1);
    EXPECT_EQ(k.m_count[kKey], 2);
    Set(kKey, false);
    ZvKeybdServerExecute();
    // The count is 0 both here and one frame later, so Release can't be told from the count alone.
    EXPECT_EQ(k.Release(kKey), 1);
    EXPECT_EQ(k.m_count[kKey], 0);
    ZvKeybdServerExecute();
    EXPECT_EQ(k.Release(kKey), 0);
    // Codes outside the table answer 0 instead of reading past it.
    EXPECT_EQ(k.On(-1) + k.On(256) + k.Repeat(300), 0);
    EXPECT_EQ(ZvKeybdServerGetCurrent()->UpdateKeyState(256, 0x80, 0xFF), 0);
}

// Held counts at which Repeat answers 1 over the first 36 frames of a held key.
std::vector<int> RepeatCounts(int delay, int interval) {
    ZvKeybd k;
    k.SetRepeat(delay, interval);
    ZvKeybdServerExecute();
    ZvKeybdServerGetCurrent()->UpdateKeyState(kKey, kZvKeyDown, 0xFF);
    std::vector<int> at;
    for (int f = 0; f < 36; ++f) {
        ZvKeybdServerExecute();
        if (k.Repeat(kKey)) at.push_back(k.m_count[kKey]);
    }
    return at;
}

TEST_F(Keybd, RepeatPulses) {
    EXPECT_EQ(RepeatCounts(20, 5), (std::vector<int>{1, 25, 30, 35}));
    EXPECT_EQ(RepeatCounts(0, 1).size(), 36u);  // every held frame
    // RepeatCounts leaves the key down in the shared server.
    ZvKeybdServerGetCurrent()->UpdateKeyState(kKey, 0, 0x7F);
    // A negative delay does not make released keys pulse.
    ZvKeybd k;
    // By arithmetic alone the count 0 of a released key is past a delay of -1 and would pulse.
    k.SetRepeat(-1, 1);
    ZvKeybdServerExecute();
    EXPECT_EQ(k.Repeat(kKey), 0);
}

TEST_F(Keybd, SetRepeatKeepsIntervalsOfAtLeastOne) {
    ZvKeybd k;
    int d = 0, i = 0;
    for (int interval : {0, -3}) {
        k.SetRepeat(7, interval);
        k.GetRepeat(&d, &i);
        EXPECT_EQ(d, 7);
        EXPECT_EQ(i, 1) << interval;
    }
}

TEST_F(Keybd, ClientsUnlinkInAnyOrder) {
    auto* a = new ZvKeybd;
    auto* b = new ZvKeybd;
    auto* c = new ZvKeybd;
    // New clients go in at the head, so the list is c, b, a and the deletes take the middle, the
    // head and the last one.
    EXPECT_EQ(ZvKeybdServerGetCurrent()->m_firstClient, c);
    delete b;
    EXPECT_EQ(c->m_next, a);
    EXPECT_EQ(a->m_prev, c);
    delete c;
    EXPECT_EQ(ZvKeybdServerGetCurrent()->m_firstClient, a);
    EXPECT_EQ(a->m_prev, nullptr);
    ZvKeybdServerExecute();
    Set(kKey, true);
    ZvKeybdServerExecute();
    EXPECT_EQ(a->Press(kKey), 1);
    delete a;
    EXPECT_EQ(ZvKeybdServerGetCurrent()->m_firstClient, nullptr);
}

TEST_F(Keybd, ClientOutlivingItsServerIsDetached) {
    auto* k = new ZvKeybd;
    ZvKeybdServerFinish();
    EXPECT_EQ(k->m_server, nullptr);
    delete k;  // touches no freed server
}

}  // namespace
