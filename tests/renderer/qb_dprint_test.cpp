// The debug print's settings stack in entry work and its frame-end check.
#include <gtest/gtest.h>

#include "renderer/qb_dprint.h"
#include "renderer/qb_system.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Drives the debug print's push and pop against the frame: settings are changed between pushes,
// and each pop is judged by the getters. Push takes its room from the frame's entry work, so the
// tests run it between begin and end of a frame. Failures show up as a 0 return together with a
// numbered notification that NotifyLog picks up.
TEST(QbDPrint, PopRestoresWhatThePushSaved) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    QbSystemBeginFrame();
    QbDPrintSetColor(0xFF102030);
    QbDPrintSetWidth(8);
    QbDPrintSetHeight(16);
    ASSERT_EQ(QbDPrintPush(), 1);
    QbDPrintSetColor(0x80FFFFFF);
    QbDPrintSetSize(24);
    // This level holds 0x80FFFFFF and size 24, so the first pop must bring those back and the
    // second the 0xFF102030, 8 by 16 set at the start.
    ASSERT_EQ(QbDPrintPush(), 1);
    QbDPrintSetColor(0x12345678);
    EXPECT_EQ(QbDPrintPop(), 1);
    EXPECT_EQ(QbDPrintGetColor(), 0x80FFFFFFu);
    EXPECT_EQ(QbDPrintGetWidth(), 24);
    EXPECT_EQ(QbDPrintPop(), 1);
    EXPECT_EQ(QbDPrintGetColor(), 0xFF102030u);
    EXPECT_EQ(QbDPrintGetWidth(), 8);
    EXPECT_EQ(QbDPrintGetHeight(), 16);
    NotifyLog log;
    EXPECT_EQ(QbDPrintPop(), 0);
    EXPECT_TRUE(log.Saw(85));
    QbSystemEndFrame();
    EXPECT_FALSE(log.Saw(86));
}

TEST(QbDPrint, AnUnwoundPushIsReportedAndTheNextFrameStartsEmpty) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    NotifyLog log;
    QbSystemBeginFrame();
    ASSERT_EQ(QbDPrintPush(), 1);
    QbSystemEndFrame();
    EXPECT_EQ(log.Count(86), 1);
    QbSystemBeginFrame();
    // The push of the previous frame is gone, so this pop finds an empty stack.
    EXPECT_EQ(QbDPrintPop(), 0);
    QbSystemEndFrame();
    EXPECT_EQ(log.Count(86), 1);
}

TEST(QbDPrint, APushWithoutEntryWorkFails) {
    RenderSystem rs;
    ASSERT_EQ(rs.result(), 1);
    NotifyLog log;
    QbSystemBeginFrame();
    // Takes all the entry work left in the frame, so the push below has no room for its record.
    ASSERT_NE(QbSystemGetEntryWork(QbSystemGetEntryFreeSize()), nullptr);
    EXPECT_EQ(QbDPrintPush(), 0);
    EXPECT_TRUE(log.Saw(84));
    QbSystemEndFrame();
    // A failed push must not count as one left open at the frame end.
    EXPECT_FALSE(log.Saw(86));
}

TEST(QbDPrint, CentreAndAspectAreKept) {
    RenderSystem rs;
    float x = -1, y = -1;
    QbDPrintGetAspect(&x, &y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    QbDPrintSetCenter(320.0f, 240.0f);
    QbDPrintGetCenter(&x, &y);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 240.0f);
}

}  // namespace
