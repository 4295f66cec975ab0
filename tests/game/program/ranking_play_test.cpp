// A finished game's ranking played by kov4 under the test display: on a board state whose
// ranking rows all score 0 (written first by the configuration manager on the simulated board),
// tools/play-ranking.input starts the game at the last stage's boss scene (ZV_START_STAGE=5
// ZV_START_SCENE=6), whose boss it
// fights to the clear as tools/stage6-boss.input does; after the ending the player ranking enters player 0's score at the first row
// (the trace's `rank` line) and its name entry takes the name A, C, E shot at the grid, which a
// picture shows; the row reaches the board state's SRAM, and powered on again with that board state
// and no input, the attract cycle's ranking shows it first. A second run on another heap gives the
// same trace and pictures.
// In the normal build only: the whole fight and the ending take too long under the sanitizers.
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "board/am_backup.h"
#include "framework/zv_arcade.h"
#include "game/core/backup_records.h"
#include "game/core/config_mgr.h"
#include "game/core/upper_links.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The grid with the name shot, before its end; the play's end, once the screen has ended and
// the record is saved (the boss fight's frames after the hand-timed ones of the stand-in stage).
constexpr long kFightFrames = 4746;
constexpr long kGridFrame = 1448 + kFightFrames, kEndFrame = 1700 + kFightFrames;
// The attract cycle's ranking, with the warning and logo already shown: a frame of it, the
// play's end a little after.
constexpr long kAttractRankingFrame = 4810, kAttractAfterPicture = 10;
constexpr int kModeRanking = 7, kModeGame = 8;

// A board state of a first power-on whose ranking rows all score 0, written on the simulated
// board by the configuration manager into `dir`; false when it could not be saved.
bool ZeroRankingState(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    PfSimRestart(dir.c_str());
    PfSimBaseboardGet().Jvs().AddBoard();
    bHaveJvs = bEnableJvs = 1;
    const bool started = ZvArcadeServerStart() == 0 && ZvArcadeServerInitialize() == 0;
    ConfigMgr_Init(640, 480);
    ConfigMgr_DeviceStart();
    RankEntry* rows = ConfigMgr_GetRankDataPtr();
    for (int r = 0; rows && r < kRankEntries; ++r) rows[r].score = 0;
    ConfigMgr_ReqRankDataUpdate();
    // The board's servers and the manager's upkeep a few frames: the records are written.
    for (int f = 0; f < 10; ++f) {
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
        ConfigMgr_ExecServer();
    }
    const bool saved = ConfigMgr_Finish() != 0;
    ZvArcadeServerFinish();
    bHaveJvs = bEnableJvs = 0;
    return started && rows && saved;
}

class XDisplayRankingPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
#ifdef ZV_SANITIZE
        GTEST_SKIP() << "the whole fight and the ending: normal build only";
#endif
        // Written once a process, in a directory of its own: the suite's cases run side by side,
        // and one board-state directory serves one game at a time.
        static ScratchDir scratch;
        static const bool written = ZeroRankingState(scratch.path() + "/state");
        ASSERT_TRUE(written);
        const std::string state = scratch.path() + "/state";
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-ranking.input";
        spec.endFrame = kEndFrame;
        spec.shotFrames = {kGridFrame};
        spec.env = {"ZV_START_STAGE=5", "ZV_START_SCENE=6", kKov4LongPlayThreads};
        spec.stateFrom = state;
        std::vector<Kov4PlaySpec> specs = Kov4PlayTwice(spec);
        // Then the attract cycle without input on the board state the first play left, to its
        // ranking.
        Kov4PlaySpec attract;
        attract.script = kSource + "/tools/attract.input";
        attract.endFrame = kAttractRankingFrame + kAttractAfterPicture;
        attract.shotFrames = {kAttractRankingFrame};
        attract.stateAfter = 0;
        attract.env = {kKov4LongPlayThreads};
        specs.push_back(attract);
        UsePlays(specs);
    }
    const Kov4Play& Attract() const { return plays()[2]; }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // top row first
    // Pixels brighter than `level` in the box of half sizes (rx, ry) about (x, y).
    int Bright(int x, int y, int rx, int ry, int level = 150) const {
        int n = 0;
        for (int j = y - ry; j <= y + ry; ++j)
            for (int i = x - rx; i <= x + rx; ++i) {
                if (i < 0 || j < 0 || i >= w || j >= h) continue;
                const uint8_t* p = &rgb[(size_t(j) * size_t(w) + size_t(i)) * 3];
                n += (p[0] + p[1] + p[2]) / 3 > level;
            }
        return n;
    }
};

Picture ReadPng(const std::string& bytes) {
    Picture p;
    p.rgb = ZvTestReadPng(bytes, &p.w, &p.h);
    return p;
}

// Makes the game's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayRankingPlay, Play) {
    for (size_t i = 0; i < 2 && i < plays().size(); ++i)
        EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// Then, as a test of its own, the attract cycle on the board state the game left: the fight, the
// ending and the cycle one after another were the longest test of a run.
TEST_F(XDisplayRankingPlay, PlayOn) { EXPECT_EQ(Attract().exitCode, 0) << Attract().err; }

TEST_F(XDisplayRankingPlay, TheScoreTakesTheFirstRowAndTheShotNameIsStored) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(a().trace, m, std::regex(R"(\d+ rank player=0 place=0 score=(\d+))"))) << a().trace;
    const int score = std::stoi(m[1]);
    EXPECT_GT(score, 0);
    EXPECT_NE(a().trace.find(" rank player=1 place=1 score=0"), std::string::npos)
        << "player 1, not in play, enters where a row holds 0";
    // The ranking record's first copy in the SRAM image the play left.
    ASSERT_GE(a().sram.size(), size_t(kRankOffset[0] + sizeof(RankRecord)));
    RankRecord record;
    memcpy(&record, a().sram.data() + kRankOffset[0], sizeof record);
    const RankEntry& row = record.entry[0];
    EXPECT_EQ(row.score, score);
    EXPECT_EQ(row.name[0], 0) << "A";
    EXPECT_EQ(row.name[1], 2) << "C";
    EXPECT_EQ(row.name[2], 4) << "E";
    EXPECT_EQ(row.marker, kRankEndMark);
    EXPECT_EQ(record.entry[1].name[0], 10) << "player 1's row, ended with nothing entered: the default name";
}

TEST_F(XDisplayRankingPlay, ThePictureShowsTheGridAndTheNameShot) {
    const Picture grid = ReadPng(a().shots[0]);
    ASSERT_EQ(grid.w, 640);
    // The name's three characters stand in player 0's strip (x 116, 165, 214 at y 139 of the
    // 4:3 layout), the grid's keys below.
    for (int i = 0; i < 3; ++i) EXPECT_GT(grid.Bright(116 + 49 * i, 139, 16, 16), 20) << "character " << i;
    EXPECT_GT(grid.Bright(320, 324, 300, 90, 30), 30000) << "the grid";
}

// Powered on again with the board state the game left, the attract cycle left to itself comes to
// the ranking, whose first row holds the game's score under the name shot, each row below it 0.
TEST_F(XDisplayRankingPlay, TheRowReadBackShowsFirstInTheAttractRanking) {
    const Kov4Play& r = Attract();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<int> modes;
    long ranking = -1;
    for (const auto& l : Kov4TraceLines(r.trace, "mode")) {
        modes.push_back(std::stoi(l.at("id")));
        if (modes.back() == kModeRanking && ranking < 0) ranking = std::stol(l.at("frame"));
    }
    EXPECT_EQ(std::count(modes.begin(), modes.end(), kModeGame), 0) << "no game";
    ASSERT_GE(ranking, 0) << "the attract cycle's ranking never came";
    EXPECT_LT(ranking, kAttractRankingFrame);
    ASSERT_EQ(r.shots.size(), 1u);
    std::ofstream(std::string(ZvTestOutputDir()) + "/ranking_attract.png", std::ios::binary) << r.shots[0];
    const Picture p = ReadPng(r.shots[0]);
    ASSERT_EQ(p.w, 640);
    // The rows' bands of the 4:3 layout: the first about y 126, the second about y 196; the name
    // about x 275, the score right-aligned to x 550.
    const int name = p.Bright(275, 126, 65, 18, 133), first = p.Bright(487, 126, 67, 18, 133),
              second = p.Bright(487, 196, 67, 18, 133);
    EXPECT_GT(name, 800) << "the name's three letters";
    EXPECT_GT(first, 800) << "the score's four digits or more";
    EXPECT_GT(first, 3 * second) << "the score over the second row's 0";
}

TEST_F(XDisplayRankingPlay, ASecondRunOnAnotherHeapGivesTheSameTraceAndTheSamePictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    const std::vector<std::string> d = Kov4PlayDifferences(a(), *b(), specs()[0]);
    EXPECT_TRUE(d.empty()) << d.front();
}

}  // namespace
