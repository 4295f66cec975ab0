// The Kf notify table and callbacks, the 16-byte-unit stack and the memory helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "framework/kf_vorn/kf_notify.h"
#include "framework/kf_vorn/kf_stack.h"
#include "framework/kf_vorn/kf_system.h"

namespace {

TEST(KfNotify, BucketsHoldLaterRowsFirst) {
    KfInitNotify();
    const KfNotifyMessage* b1 = KfGetNotifyBucket(1);
    ASSERT_NE(b1, nullptr);
    // Codes 32 apart fall into the same bucket, and a row is put in front of those already there,
    // so the list runs from the highest code down.
    EXPECT_EQ(b1->code, 65);  // 1, 33 and 65 share bucket 1
    EXPECT_EQ(b1->next->code, 33);
    EXPECT_EQ(b1->next->next->code, 1);
    EXPECT_EQ(b1->next->next->next, nullptr);
    EXPECT_STREQ(KfGetNotifyMessage(18), "Stack overflowed.");
    EXPECT_STREQ(KfGetNotifyMessage(69), "Tessary Buffer is not enough.");
    EXPECT_EQ(KfGetNotifyMessage(70), nullptr);
    EXPECT_EQ(KfGetErrorTrapLevel(), 3);
    KfFinishNotify();
    EXPECT_EQ(KfGetNotifyBucket(1), nullptr);
    // The table was emptied just above; filling it again leaves messages in place for whatever
    // runs later in the process.
    KfInitNotify();
}

// The callback is a plain function pointer without a user argument, so what it receives has to go
// into globals. Tests set g_calls to 0 before counting; the other two keep the last values seen.
int g_level, g_code, g_calls;
void Record(int level, int code) {
    g_level = level;
    g_code = code;
    ++g_calls;
}

TEST(KfNotify, CallbackGetsLevelAndCodeOnly) {
    KfInitNotify();
    g_calls = 0;
    KfNotify(2, 5);  // no callback: nothing at all
    EXPECT_EQ(g_calls, 0);
    KfSetErrorCallback(Record);
    EXPECT_EQ(KfGetErrorCallback(), Record);
    KfNotify(2, 54);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_level, 2);
    EXPECT_EQ(g_code, 54);
    // Initialising also removes the callback, which the tests use to take Record out again.
    KfInitNotify();
    EXPECT_EQ(KfGetErrorCallback(), nullptr);
}

TEST(KfStack, BlocksComeFromTheTopWithAHeader) {
    alignas(64) static unsigned char area[1024 + 64];
    // The range runs from area + 8 to area + 1032. Rounding to 64 gives area + 64 and area + 1024,
    // which leaves 960 bytes.
    KfInitStack(area + 8, 1024);  // bottom rounds up, top rounds down to 64 bytes
    const KfStackWork* w = KfGetStackWork();
    EXPECT_EQ(w->bottom, area + 64);
    EXPECT_EQ(w->top, area + 1024);
    EXPECT_EQ(w->size, 960);
    // w points at the live state, whose top moves with each block, so the starting value is copied
    // for the checks.
    unsigned char* top = w->top;
    // Two units are 32 bytes, taken downwards from the top. The header occupies the 16 bytes below
    // the returned pointer, so the block uses 48 bytes in all.
    unsigned char* p = static_cast<unsigned char*>(KfGetStack16(2));
    EXPECT_EQ(p, top - 32);
    int64_t units;
    memcpy(&units, p - 16, sizeof units);
    EXPECT_EQ(units, 3) << "n + 1 units, header included";
    // A request for 0 units still gets a block to release. It was taken last, so it has to go back
    // first.
    void* q = KfGetStack16(0);
    KfReleaseStack16(q);
    KfReleaseStack16(p);
    EXPECT_EQ(w->top, top) << "released in reverse order, the top is restored exactly";
    KfFinishStack();
}

TEST(KfStack, OverflowIsRefusedWithANotification) {
    alignas(64) static unsigned char area[256];
    // The area is aligned already, so nothing is lost to rounding and 256 bytes make 16 units.
    KfInitStack(area, sizeof area);
    KfInitNotify();
    // This has to follow KfInitNotify, which would clear the callback.
    KfSetErrorCallback(Record);
    g_calls = 0;
    EXPECT_EQ(KfGetStack16(16), nullptr) << "17 units do not fit in 16";
    EXPECT_EQ(g_code, 18);
    // Fifteen units and the header fill the stack exactly. This can succeed only if the refused
    // request took nothing, and the call count below shows it sends no notification.
    EXPECT_NE(KfGetStack16(15), nullptr);
    EXPECT_EQ(g_calls, 1);
    KfInitNotify();
    KfFinishStack();
}

TEST(KfSystem, SwapsAndStubs) {
    unsigned short s16 = 0x1234, o16 = 0;
    // The 16-bit swap returns its destination pointer, whereas the 32-bit one returns the swapped
    // value; both store the result as well.
    EXPECT_EQ(KfSwapEndian16(&o16, &s16), &o16);
    EXPECT_EQ(o16, 0x3412);
    unsigned s32 = 0x12345678u, o32 = 0;
    EXPECT_EQ(KfSwapEndian32(&o32, &s32), 0x78563412u);
    EXPECT_EQ(o32, 0x78563412u);
    EXPECT_EQ(KfVSyncWait(), 0);
    EXPECT_EQ(KfGetVSyncCount(), 0u);
    EXPECT_EQ(KfGetVsyncWaitCount(), 1u);
    const float unit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(memcmp(GetUnitMatrix(), unit, sizeof unit), 0);
    EXPECT_EQ(_default_vsync_callback(1, 0), 0);
}

}  // namespace
