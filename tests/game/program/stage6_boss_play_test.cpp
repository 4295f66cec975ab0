// The last boss fought in play: kov4 on the fixed frame clock from the last stage's
// boss scene (ZV_START_STAGE=5 ZV_START_SCENE=6) with the shipped tools/stage6-boss.input, in
// which the automatic player shoots the boss's body: the boss scene makes the boss and
// starts its stage director; the director runs the first phase to the boss's first death, the
// script asks for the second phase, the second death ends the boss stage and the stage is clear.
// In the first phase the player breaks the lines of ice rocks but the first attack's, which
// freezes the players until they are hit, and shoots the axe. The pictures the script's
// "# frames:" line names show the boss crying and dying in each phase, a line of reddening
// rocks and the axe. A second play on another heap gives the same trace and pictures up to a
// while after the first death, where the sanitizer build's one play ends too.
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
constexpr long kFramesAfterLastInput = 40;
// The second play goes on this far past the first death's picture.
constexpr long kSecondPastFirstDeath = 60;
// The HUD's rows are left out of the boss's outline.
constexpr int kHudRows = 60;

struct Frames {
    long cry[2] = {-1, -1}, dead[2] = {-1, -1}, rock = -1, axe = -1, last = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# frames: cry=(\d+),(\d+) dead=(\d+),(\d+) rock=(\d+) axe=(\d+))"))) {
        f.cry[0] = std::stol(m[1]), f.cry[1] = std::stol(m[2]);
        f.dead[0] = std::stol(m[3]), f.dead[1] = std::stol(m[4]);
        f.rock = std::stol(m[5]), f.axe = std::stol(m[6]);
    }
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '#') continue;
        f.last = std::max(f.last, std::stol(l.substr(0, l.find(' '))));
    }
    return f;
}

class XDisplayStage6BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/stage6-boss.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.dead[1], 0) << "tools/stage6-boss.input names no frames";
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.last + kFramesAfterLastInput;
        spec.shotFrames = {frames.cry[0], frames.dead[0], frames.cry[1], frames.dead[1], frames.rock, frames.axe};
        spec.env = {"ZV_START_STAGE=5", "ZV_START_SCENE=6"};
        const long firstDeath = frames.dead[0] + kSecondPastFirstDeath;
        UsePlays(Kov4PlayTwice(spec, firstDeath, firstDeath));
    }
    // The sanitizer build's play ends soon after the first death, as the second play does.
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterLastInput; }

    Frames frames;
};

// The pixels standing out of the arena: unlike their row's far left one (the fog over the floor
// or the sky), outside the HUD's rows.
long OutlinePixels(const std::string& png) {
    const Kov4Picture p = Kov4ReadPicture(png);
    long n = 0;
    for (int y = kHudRows; y < p.h - kHudRows; ++y) {
        const uint8_t* edge = p.At(5, y);
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* q = p.At(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(q[c]) - int(edge[c]));
            n += d > 30;
        }
    }
    return n;
}

TEST_F(XDisplayStage6BossPlay, Play) {
    EXPECT_EQ(a().exitCode, 0) << a().err;
    if (b()) {
        EXPECT_EQ(b()->exitCode, 0) << b()->err;
        EXPECT_EQ(Kov4PlayDifferences(a(), *b(), specs()[1]), std::vector<std::string>{});
    }
}

// The trace: the boss scene after the first, the boss made, both phases each to its death, the
// two kills, then the clear.
TEST_F(XDisplayStage6BossPlay, BothPhasesAreFoughtToTheirDeathsAndTheStageIsClear) {
    const std::string& t = a().trace;
    long bossScene = -1;
    for (const auto& l : Kov4TraceLines(t, "scene"))
        if (l.at("stage") == "5" && l.at("scene") == "6") bossScene = std::stol(l.at("frame"));
    ASSERT_GE(bossScene, 0) << "the play starts at the boss's scene";
    const auto spawns = Kov4TraceLines(t, "spawn");
    const auto boss = std::find_if(spawns.begin(), spawns.end(), [](const auto& s) { return s.at("slot") == "-1"; });
    ASSERT_NE(boss, spawns.end());
    EXPECT_EQ(boss->at("type"), "38");
    // Phase 1, its death, phase 2, its death, in this order.
    const std::vector<std::string> order = {"583", "596", "584", "608"};
    size_t at = 0;
    long secondDeath = -1;
    for (const auto& s : Kov4TraceLines(t, "bossstate")) {
        if (s.at("type") != "38" || at >= order.size() || s.at("state") != order[at]) continue;
        if (++at == order.size()) secondDeath = std::stol(s.at("frame"));
    }
    if (!Whole()) {
        EXPECT_GE(at, 2u) << "the first phase to its death";
        return;
    }
    EXPECT_EQ(at, order.size()) << "the boss's states in order";
    int kills = 0;
    for (const auto& k : Kov4TraceLines(t, "kill")) kills += k.at("type") == "38";
    EXPECT_EQ(kills, 2) << "one death a phase";
    long clear = -1;
    for (const auto& c : Kov4TraceLines(t, "clear"))
        if (c.at("stage") == "5") clear = std::stol(c.at("frame"));
    EXPECT_GT(clear, secondDeath) << "the stage is clear after the second death";
}

// The first phase's attacks: a broken line cancels its attack into the flinch, a line left
// standing freezes the players, who are hit with the ice's kind when the freeze runs out.
TEST_F(XDisplayStage6BossPlay, TheFirstPhaseSeesALineBrokenAndALineThatFreezesThePlayers) {
    const std::string& t = a().trace;
    // A cancel comes before the state change of its frame.
    std::vector<std::pair<long, std::string>> events;
    for (const auto& c : Kov4TraceLines(t, "cancel")) events.push_back({std::stol(c.at("frame")), "cancel " + c.at("state")});
    for (const auto& s : Kov4TraceLines(t, "bossstate"))
        if (s.at("type") == "38") events.push_back({std::stol(s.at("frame")), "state " + s.at("state")});
    std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    bool broken = false;
    for (size_t i = 0; i + 2 < events.size() && !broken; ++i)
        for (const std::string hand : {"590", "591", "592"})
            broken = broken || (events[i].second == "state " + hand && events[i + 1].second == "cancel " + hand &&
                                events[i + 2].second == "state 595");
    EXPECT_TRUE(broken) << "a line broken (one hand's or both's): its state, its cancel, the flinch 595";
    long frozen = -1;
    for (const auto& d : Kov4TraceLines(t, "damage"))
        if (d.at("kind") == "38" && frozen < 0) frozen = std::stol(d.at("frame"));
    EXPECT_GT(frozen, 0) << "the freeze's hit";
    EXPECT_LT(frozen, frames.dead[0]) << "in the first phase";
}

// Pixels of ice worn red: red well above green and blue, outside the HUD's rows.
long RedIcePixels(const std::string& png) {
    const Kov4Picture p = Kov4ReadPicture(png);
    long n = 0;
    for (int y = kHudRows; y < p.h - kHudRows; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* q = p.At(x, y);
            n += q[0] > 140 && q[0] > q[1] + 40 && q[0] > q[2] + 30;
        }
    return n;
}

TEST_F(XDisplayStage6BossPlay, ThePicturesShowTheBossCryingAndDyingInEachPhase) {
    ASSERT_EQ(a().shots.size(), 6u);
    for (size_t i = 0; i < (Whole() ? 4u : 2u); ++i) {
        ASSERT_FALSE(a().shots[i].empty()) << i;
        const Kov4Picture p = Kov4ReadPicture(a().shots[i]);
        EXPECT_GT(OutlinePixels(a().shots[i]), long(p.w) * p.h / 30) << "the boss fills a good part of picture " << i;
    }
}

TEST_F(XDisplayStage6BossPlay, ThePicturesShowALineOfReddeningRocksAndTheAxe) {
    ASSERT_EQ(a().shots.size(), 6u);
    ASSERT_FALSE(a().shots[4].empty());
    ASSERT_FALSE(a().shots[5].empty());
    EXPECT_GT(RedIcePixels(a().shots[4]), 200) << "the rocks of a line worn down redden";
    const Kov4Picture p = Kov4ReadPicture(a().shots[5]);
    EXPECT_GT(OutlinePixels(a().shots[5]), long(p.w) * p.h / 20) << "the axe over the boss";
}

}  // namespace
