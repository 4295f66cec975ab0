// The attract cycle played end to end under the test display: kov4 on the fixed frame clock from
// a first power-on (no marker files yet) with no input goes through the warning and the logo
// into two rounds of advertising, title, tutorial, demo and ranking; a second play on another
// heap layout gives the same trace and the same pictures through the first round. The pictures,
// one a screen, show each screen's sprites. The plays are made once for all the checks (see
// kov4_play.h), in the normal build only: the sanitizer build's would outlast the suite's time.
#include "tests/game/program/kov4_play.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The modes' course on the fixed clock: power-on, the warning, the logo, then each round.
const std::vector<int> kModes = {0, 9, 10, 1, 2, 5, 6, 7, 1, 2, 5, 6, 7};
// A frame inside each screen (the plays repeat the modes' course frame for frame) and its mode;
// the plays end as the second round's ranking has begun.
struct Screen {
    const char* name;
    long frame;
    int mode;
};
const Screen kScreens[] = {{"warning", 400, 9},    {"logo", 760, 10}, {"advertise", 1350, 1}, {"title", 1800, 2},
                           {"tutorial", 2700, 5}, {"demo", 5200, 6}, {"ranking", 5700, 7}};
constexpr long kEndFrame = 10340;
// The play on the other heap ends once the first round's ranking is pictured: the first play's
// second round is the same screens again, and the whole cycle twice over was a test run's
// longest wait.
constexpr long kSecondEndFrame = 5760;

class XDisplayAttractPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        if (kZvSanitizerBuild) GTEST_SKIP() << "the normal build's";
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/attract.input";
        spec.endFrame = kEndFrame;
        spec.firstPowerOn = true;
        for (const Screen& s : kScreens) spec.shotFrames.push_back(s.frame);
        spec.env = {kKov4LongPlayThreads};
        UsePlays(Kov4PlayTwice(spec, 0, kSecondEndFrame));
    }
};

// The trace's mode lines: their first frames and ids.
std::vector<std::pair<long, int>> Modes(const std::string& trace) {
    std::vector<std::pair<long, int>> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        long frame;
        int id;
        if (sscanf(line.c_str(), "%ld mode id=%d", &frame, &id) == 2) out.emplace_back(frame, id);
    }
    return out;
}

int ModeAt(const std::vector<std::pair<long, int>>& modes, long frame) {
    int mode = -1;
    for (const auto& m : modes)
        if (m.first <= frame) mode = m.second;
    return mode;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Pixels of the rectangle whose channels pass the test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F f) const {
        int n = 0;
        for (int y = y0; y < y1 && y < h; ++y)
            for (int x = x0; x < x1 && x < w; ++x) {
                const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
                n += f(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

// Makes the suite's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayAttractPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayAttractPlay, TwoRoundsOfTheAttractCycleTheSameWayTwice) {
    std::vector<int> ids;
    for (const auto& m : Modes(a().trace)) ids.push_back(m.second);
    EXPECT_EQ(ids, kModes);
    ASSERT_NE(b(), nullptr);
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

TEST_F(XDisplayAttractPlay, EachScreensPictureShowsItsSprites) {
    ASSERT_EQ(a().shots.size(), sizeof kScreens / sizeof kScreens[0]);
    const auto modes = Modes(a().trace);
    auto yellow = [](int R, int G, int B) { return R > 200 && G > 140 && B < 90; };
    auto gold = [](int R, int G, int B) { return R > 200 && G > 150 && B < 140 && R > B + 80; };
    auto white = [](int R, int G, int B) { return R > 200 && G > 200 && B > 200; };
    auto light = [](int R, int G, int B) { return R > 140 && G > 140 && B > 130; };
    auto warm = [](int R, int, int B) { return R > 180 && R > B + 90; };
    auto lit = [](int R, int G, int B) { return R + G + B > 150; };
    auto blue = [](int R, int, int B) { return B > R + 20 && B > 40; };
    for (size_t i = 0; i < a().shots.size(); ++i) {
        const Screen& s = kScreens[i];
        EXPECT_EQ(ModeAt(modes, s.frame), s.mode) << s.name << " at frame " << s.frame;
        // Kept beside the other tests' pictures.
        std::ofstream(std::string(ZvTestOutputDir()) + "/attract_run_" + s.name + ".png", std::ios::binary) << a().shots[i];
        Picture p;
        p.rgb = ZvTestReadPng(a().shots[i], &p.w, &p.h);
        ASSERT_EQ(p.w, 640) << s.name;
        ASSERT_EQ(p.h, 480) << s.name;
        const std::string name = s.name;
        if (name == "warning") {
            EXPECT_GT(p.Count(240, 110, 460, 160, yellow), 600) << "the heading";
            EXPECT_GT(p.Count(140, 180, 500, 360, white), 800) << "its lines";
        } else if (name == "logo") {
            EXPECT_GT(p.Count(250, 140, 390, 290, gold), 1000) << "the emblem's ring";
        } else if (name == "advertise") {
            EXPECT_GT(p.Count(150, 355, 520, 405, white), 600) << "the serial ids";
            EXPECT_GT(p.Count(0, 0, 640, 300, lit), 40000) << "the street behind";
        } else if (name == "title") {
            EXPECT_GT(p.Count(140, 160, 500, 230, warm), 4000) << "the title's name";
            EXPECT_GT(p.Count(160, 255, 480, 280, light), 300) << "its line";
        } else if (name == "tutorial") {
            EXPECT_GT(p.Count(0, 0, 640, 380, lit), 60000) << "the street";
        } else if (name == "demo") {
            EXPECT_GT(p.Count(0, 0, 640, 400, lit), 100000) << "the movie's picture";
        } else {
            EXPECT_GT(p.Count(20, 100, 130, 420, gold), 1500) << name << ": the places";
            EXPECT_GT(p.Count(140, 100, 560, 420, blue), 8000) << name << ": the plates";
            EXPECT_GT(p.Count(360, 100, 560, 420, white), 2000) << name << ": the scores";
        }
    }
}

}  // namespace
