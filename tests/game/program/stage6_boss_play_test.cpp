// The last boss in play: kov4 on the fixed frame clock from the last stage's start
// (ZV_START_STAGE=5) with tools/play-stage6.input (a credit and START) goes on from the
// stage's first scene to the boss scene, where the boss comes out in the middle of its arena; its
// stage director starts the first phase and has it cry and turn right round the arena. The
// pictures, each the frame the boss stands still at an arena position, show it from the front
// and from behind (both left-right symmetric, unlike each other), and from either side (each the
// other's mirror image, facing opposite ways). A second play on another heap gives the same
// trace and pictures.
#include "tests/game/program/kov4_play.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The frames the boss rests at arena positions 0 (after its cry), 1, 2 and 3 (after each turn
// right), and the end soon after.
const long kAtPosition[4] = {376, 413, 450, 487};
constexpr long kEndFrame = 500;
// The HUD's rows are left out of the boss's outline.
constexpr int kHudRows = 60;

class XDisplayStage6BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-stage6.input";
        spec.endFrame = kEndFrame;
        spec.shotFrames.assign(kAtPosition, kAtPosition + 4);
        spec.env = {"ZV_START_STAGE=5"};
        UsePlays(Kov4PlayTwice(spec));
    }
};

// The pixels standing out of the arena: unlike their row's far left one (the fog over the floor
// or the sky), outside the HUD's rows.
struct Outline {
    int w = 0, h = 0;
    std::vector<uint8_t> in;
    long count = 0;
    double centreX = 0.0;
};

Outline OutlineOf(const std::string& png) {
    Outline o;
    const std::vector<uint8_t> rgb = ZvTestReadPng(png, &o.w, &o.h);
    o.in.assign(size_t(o.w) * size_t(o.h), 0);
    double sumX = 0.0;
    for (int y = kHudRows; y < o.h - kHudRows; ++y) {
        const uint8_t* row = &rgb[size_t(y) * size_t(o.w) * 3];
        for (int x = 0; x < o.w; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(row[3 * x + c]) - int(row[15 + c]));
            if (d <= 30) continue;
            o.in[size_t(y) * size_t(o.w) + size_t(x)] = 1;
            ++o.count;
            sumX += x;
        }
    }
    o.centreX = o.count ? sumX / double(o.count) : 0.0;
    return o;
}

// The share of the two outlines' union they have in common, the second mirrored left to right
// when asked.
double Overlap(const Outline& a, const Outline& b, bool mirrored) {
    long both = 0, either = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const bool p = a.in[size_t(y) * size_t(a.w) + size_t(x)];
            const bool q = b.in[size_t(y) * size_t(b.w) + size_t(mirrored ? b.w - 1 - x : x)];
            both += p && q;
            either += p || q;
        }
    return either ? double(both) / double(either) : 0.0;
}

TEST_F(XDisplayStage6BossPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The trace: the last stage's first scene, then its boss scene making the boss and its stage.
TEST_F(XDisplayStage6BossPlay, TheBossSceneFollowsTheFirstSceneAndMakesTheBoss) {
    const std::string& t = a().trace;
    const size_t first = t.find(" scene stage=5 scene=0"), boss = t.find(" scene stage=5 scene=6");
    ASSERT_NE(first, std::string::npos) << t;
    ASSERT_NE(boss, std::string::npos) << t;
    EXPECT_LT(first, boss);
    const size_t start = t.find(" boss state=start", boss), made = t.find(" type=38 ", boss);
    EXPECT_NE(start, std::string::npos);
    ASSERT_NE(made, std::string::npos);
    std::istringstream line(t.substr(t.rfind('\n', made) + 1));
    long frame = 0;
    line >> frame;
    EXPECT_LT(frame, kAtPosition[0]) << "the boss is there for the pictures";
}

TEST_F(XDisplayStage6BossPlay, TheBossFacesEachArenaPositionInTurn) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.shots.size(), 4u);
    Outline at[4];
    for (int p = 0; p < 4; ++p) {
        ASSERT_FALSE(r.shots[size_t(p)].empty()) << "position " << p;
        at[p] = OutlineOf(r.shots[size_t(p)]);
        EXPECT_GT(at[p].count, long(at[p].w) * at[p].h / 20) << "the boss fills a good part of the view at " << p;
    }
    // Front and back: symmetric, and not alike.
    for (int p : {0, 2}) EXPECT_GT(Overlap(at[p], at[p], true), 0.8) << p;
    EXPECT_LT(Overlap(at[0], at[2], false), 0.75);
    // The sides: each lopsided, the other's mirror image, facing opposite ways.
    for (int p : {1, 3}) EXPECT_LT(Overlap(at[p], at[p], true), 0.5) << p;
    EXPECT_GT(Overlap(at[1], at[3], true), 0.75);
    EXPECT_LT(Overlap(at[1], at[3], false), 0.5);
    EXPECT_GT(at[1].centreX, at[1].w / 2.0 + 10.0);
    EXPECT_LT(at[3].centreX, at[3].w / 2.0 - 10.0);
}

TEST_F(XDisplayStage6BossPlay, TwoPlaysGiveTheSameTraceAndPictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[0])) ADD_FAILURE() << d;
}

}  // namespace
