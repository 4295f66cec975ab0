// The first stage played end to end under the test display: kov4 on the fixed frame clock with
// the shipped tools/play-stage1.input goes from the attract modes into the game, through the
// stage's eight scenes in order and the boss's arena (its blocks 1 to 36) to the stage clear, its
// trace showing each zombie type shot dead, a life lost and the boss made and shot dead; a
// second run on another heap layout gives the same trace and the same pictures up to the hall
// (where the sanitizer build's play ends too). The pictures
// (the frames the script's "# frames:" line names) show a world that fills the screen with
// several textured surfaces, a zombie where the trace's shot hit one, its blood, the mark a shot
// at the street's wall leaves, the HUD (the player's tag, hearts and grenades, the magazine
// losing a round to a shot, the flash of a shot) and the boss in its cloth under its life bar
// and half-broken cancel gauge; a zombie is in view most of the time, every trigger line fires its shot two
// frames later, and the sound has no clipped sample; after the clear the result screen shows
// and the second stage begins. With tools/lose-stage1.input the player plays the street and
// then puts the gun down: the continue countdown runs out into game over, whose screen walks
// the route of the passed checkpoints, and the bookkeeping holds the coins and the play. The
// plays are made once
// for all the checks that read them (see kov4_play.h), the second only outside the sanitizer
// build.
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/am_credit.h"
#include "framework/zv_timer.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/enemy/enemy_def.h"
#include "game/director/mode_ctrl.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "game/screens/result_screens.h"
#include "platform/input/pf_input.h"
#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// After the script's last line, on the stage clear: the result screen comes, shows its 900
// frames at 30 frames a second and hands over to the second stage; its picture once the panel's
// rank and bonus are in.
constexpr long kFramesAfterLastInput = 500;
constexpr long kResultPictureAfterLastInput = 210;
// The sanitizer build's play ends half a second after the last of: the hall's start (the
// script's "# scenes:" line names the frames the scenes began in), the fifth trigger press's shot
// and the last picture. By then it has been through the attract modes, the introduction, the
// street and into the hall, with every zombie type of the stage shot dead.
constexpr int kSanitizedScenes = 3;
constexpr int kSanitizedPresses = 5;
constexpr long kSanitizedFramesAfter = 30;

// The frames the play script's comment names, and the gun's aim (0..255) at its two shots.
struct Frames {
    long wallBefore = -1, wallAfter = -1, wave = -1, hit = -1, blood = -1, bossGauges = -1;
    int wallAim[2] = {}, hitAim[2] = {};
    long last = -1;             // the script's last input frame
    std::vector<long> scenes;   // the frames the stage's scenes began in
    std::vector<long> presses;  // the trigger presses' frames
    // The street's and the hall's pictures, then the boss's arena's.
    std::vector<long> Stage() const { return {wallBefore, wallAfter, wave, hit, blood}; }
    std::vector<long> List() const { return {wallBefore, wallAfter, wave, hit, blood, bossGauges}; }
    // Where the sanitizer build's play ends (before the boss's arena); 0 (the whole play) when
    // the script names too few scenes.
    long SanitizedEnd() const {
        if (scenes.size() < size_t(kSanitizedScenes) || presses.size() < size_t(kSanitizedPresses)) return 0;
        const std::vector<long> shots = Stage();
        return std::max({scenes[kSanitizedScenes - 1], presses[kSanitizedPresses - 1] + 2,
                         *std::max_element(shots.begin(), shots.end())}) +
               kSanitizedFramesAfter;
    }
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    const std::regex line(
        R"(# frames: wall=(\d+),(\d+) wall-aim=(\d+),(\d+) wave=(\d+) hit=(\d+) blood=(\d+) hit-aim=(\d+),(\d+) boss-gauges=(\d+))");
    if (std::regex_search(script, m, line)) {
        f.wallBefore = std::stol(m[1]), f.wallAfter = std::stol(m[2]);
        f.wallAim[0] = std::stoi(m[3]), f.wallAim[1] = std::stoi(m[4]);
        f.wave = std::stol(m[5]), f.hit = std::stol(m[6]), f.blood = std::stol(m[7]);
        f.hitAim[0] = std::stoi(m[8]), f.hitAim[1] = std::stoi(m[9]);
        f.bossGauges = std::stol(m[10]);
    }
    const std::regex scenes(R"(# scenes: ([\d,]+))");
    if (std::regex_search(script, m, scenes)) {
        std::istringstream list(m[1].str());
        for (std::string n; std::getline(list, n, ',');) f.scenes.push_back(std::stol(n));
    }
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream words(l);
        long frame = -1;
        std::string what, player, down;
        words >> frame >> what >> player >> down;
        f.last = std::max(f.last, frame);
        if (what == "trigger" && down == "1") f.presses.push_back(frame);
    }
    return f;
}

using Picture = Kov4Picture;
constexpr auto& ReadPng = Kov4ReadPicture;
constexpr auto& Lines = Kov4TraceLines;
constexpr auto& ShareNear = Kov4ShareNear;

// The suite's plays of the script, made once for all its checks (see kov4_play.h): the script
// to its end, and the same on another heap; the sanitizer build's one play ends in the hall.
class XDisplayStage1Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/play-stage1.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.hit, 0) << "tools/play-stage1.input names no frames";
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.last + kFramesAfterLastInput;
        spec.shotFrames = frames.List();
        spec.sound = true;
        spec.env = {kKov4LongPlayThreads};
        // The result's picture comes last, past the sanitizer build's shorter play.
        spec.shotFrames.push_back(frames.last + kResultPictureAfterLastInput);
        // The play on the other heap is the sanitizer build's short one: the whole stage twice
        // over was CI's longest wait.
        UsePlays(Kov4PlayTwice(spec, frames.SanitizedEnd(), frames.SanitizedEnd()));
    }
    // The play goes on to the stage clear (not in the sanitizer build).
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterLastInput; }

    Frames frames;
};

// The share of the first stage's action-scene frames (its second scene's start to its clear,
// less its boss stage) with a living zombie in view.
double ShareInView(const std::string& trace) { return Kov4ShareInView(trace, 0, 1); }

// Makes the suite's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayStage1Play, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The log: the attract modes, the game, then the stage's scenes in order (all eight in the whole
// play); the script's zombie shot hit one.
TEST_F(XDisplayStage1Play, TheGameComesAfterTheAttractModesAndTheStagesScenesInOrder) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex mode(R"(=== \[(\d+)\])"), scene(R"(event: stage (\d+) scene (\d+))");
    std::vector<int> modes;
    for (std::sregex_iterator i(r.err.begin(), r.err.end(), mode), e; i != e; ++i) modes.push_back(std::stoi((*i)[1]));
    ASSERT_GE(modes.size(), 2u) << r.err;
    EXPECT_EQ(modes[0], 1) << "the advertising screen first";
    EXPECT_EQ(std::count(modes.begin(), modes.end(), 8), 1) << "one game";
    std::vector<std::pair<int, int>> scenes;
    for (std::sregex_iterator i(r.err.begin(), r.err.end(), scene), e; i != e; ++i)
        scenes.emplace_back(std::stoi((*i)[1]), std::stoi((*i)[2]));
    // The sanitizer build's play ends in the hall.
    const size_t begun = Whole() ? 8 : size_t(kSanitizedScenes);
    std::vector<std::pair<int, int>> stage1;
    for (int s = 0; s < int(begun); ++s) stage1.emplace_back(0, s);
    ASSERT_GE(scenes.size(), begun) << r.err;
    const std::vector<std::pair<int, int>> first(scenes.begin(), scenes.begin() + long(begun));
    EXPECT_EQ(first, stage1);
    // They began where the script's "# scenes:" line says (which ends the sanitizer build's play).
    std::vector<long> traced;
    for (const auto& l : Lines(r.trace, "scene"))
        if (l.at("stage") == "0" && traced.size() < begun) traced.push_back(std::stol(l.at("frame")));
    ASSERT_GE(frames.scenes.size(), begun) << "tools/play-stage1.input's \"# scenes:\" line: record it again";
    EXPECT_EQ(traced, std::vector<long>(frames.scenes.begin(), frames.scenes.begin() + long(begun)));
    // Each of the stage's zombie types came and was shot dead by the player.
    std::map<std::string, int> shotDead;
    for (const auto& k : Lines(r.trace, "kill")) shotDead[k.at("type")] += k.at("player") == "0";
    for (const char* type : {"0", "1", "3"}) EXPECT_GE(shotDead[type], 1) << "type " << type;
    // The script's zombie shot: a shot that hit a zombie in the same frame.
    bool hitThere = false;
    for (const auto& s : Lines(r.trace, "shot"))
        if (std::stol(s.at("frame")) == frames.hit)
            for (const auto& h : Lines(r.trace, "hit")) hitThere = hitThere || std::stol(h.at("frame")) == frames.hit;
    EXPECT_TRUE(hitThere) << "no hit at frame " << frames.hit;
}

// The trace of the whole play: the last scene, then the stage clear; zombies came and were shot
// dead by the player, who lost a life.
TEST_F(XDisplayStage1Play, ThePlayScriptClearsTheFirstStage) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the last picture";
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto clears = Lines(r.trace, "clear"), lastScene = Lines(r.trace, "scene");
    ASSERT_FALSE(clears.empty()) << "the stage was not cleared";
    EXPECT_EQ(clears[0].at("stage"), "0");
    long scene7 = -1;
    for (const auto& l : lastScene)
        if (l.at("stage") == "0" && l.at("scene") == "7") scene7 = std::stol(l.at("frame"));
    EXPECT_GT(std::stol(clears[0].at("frame")), scene7) << "cleared after the courtyard began";
    const auto spawns = Lines(r.trace, "spawn"), kills = Lines(r.trace, "kill"), damage = Lines(r.trace, "damage");
    EXPECT_GE(spawns.size(), 20u);
    int shotDead = 0;
    for (const auto& k : kills) shotDead += k.at("player") == "0";
    EXPECT_GE(shotDead, 20);
    EXPECT_GE(damage.size(), 1u);
    // The waves keep a zombie in view most of the time, as docs/running.md says of this play.
    EXPECT_GT(ShareInView(r.trace), 0.60);
    // The boss: made once, its arena run from block 1 to block 36, shot dead before the clear.
    std::vector<std::map<std::string, std::string>> bossSpawns, bossKills;
    for (const auto& l : spawns)
        if (l.at("slot") == "-1") bossSpawns.push_back(l);
    for (const auto& l : kills)
        if (l.at("slot") == "-1") bossKills.push_back(l);
    ASSERT_EQ(bossSpawns.size(), 1u);
    EXPECT_EQ(bossSpawns[0].at("type"), "33");
    // The boss lines of the controller's blocks (the script's own say when the stage starts
    // and finishes).
    std::vector<std::map<std::string, std::string>> blocks;
    for (const auto& l : Lines(r.trace, "boss"))
        if (l.count("block")) blocks.push_back(l);
    ASSERT_FALSE(blocks.empty()) << "no boss stage ran";
    EXPECT_EQ(blocks.front().at("block"), "1");
    EXPECT_EQ(blocks.back().at("block"), "36");
    for (const auto& b : blocks) EXPECT_EQ(b.at("stage"), "0") << b.at("frame");
    ASSERT_EQ(bossKills.size(), 1u) << "the boss was not shot dead";
    EXPECT_EQ(bossKills[0].at("player"), "0");
    EXPECT_LE(std::stol(bossKills[0].at("frame")), std::stol(blocks.back().at("frame")));
    EXPECT_LT(std::stol(bossKills[0].at("frame")), std::stol(clears[0].at("frame")));
}

// The boss's fight in the trace: its states follow its route (the prestart, area 01 until its
// first window breaks, the slope, the drop-kick, then one branch), the player's shots hit its
// head, and it dies in its last visit.
TEST_F(XDisplayStage1Play, TheBossFightsItsRouteToItsKill) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the last picture";
    const Kov4Play& r = a();
    std::vector<int> route;
    long lastArea = -1;
    for (const auto& l : Lines(r.trace, "bossstate")) {
        if (l.at("type") != "33") continue;
        const int state = std::stoi(l.at("state"));
        // The swallow goes back to the area it came from.
        if (state == ST1BOSS_SUBWEAPON || (!route.empty() && route.back() == state)) continue;
        route.push_back(state);
        lastArea = std::stol(l.at("frame"));
    }
    // Through section 04: area 04, area 01, the last drop-kick; through section 07 (block 26)
    // the drop-kick again (one line with the one before), area 04, the last drop-kick.
    const std::vector<int> byFour = {ST1BOSS_WAIT,   ST1BOSS_PRESTART, ST1BOSS_AREA01, ST1BOSS_AREA03,
                                     ST1BOSS_AREA06, ST1BOSS_AREA04,   ST1BOSS_AREA01, ST1BOSS_AREA06};
    const std::vector<int> bySeven = {ST1BOSS_WAIT,   ST1BOSS_PRESTART, ST1BOSS_AREA01, ST1BOSS_AREA03,
                                      ST1BOSS_AREA06, ST1BOSS_AREA04,   ST1BOSS_AREA06};
    bool seven = false;
    for (const auto& l : Lines(r.trace, "boss"))
        seven = seven || (l.count("block") && l.at("block") == std::to_string(kBlockST01ABLOCK0701));
    EXPECT_EQ(route, seven ? bySeven : byFour) << "its route's states, through section " << (seven ? "07" : "04");
    int headHits = 0;
    for (const auto& h : Lines(r.trace, "hit"))
        headHits += h.at("slot") == "-1" && h.at("player") == "0" && h.at("part") == "111";
    EXPECT_GE(headHits, 20) << "its head, the weak spot";
    long killed = -1;
    for (const auto& k : Lines(r.trace, "kill"))
        if (k.at("slot") == "-1") killed = std::stol(k.at("frame"));
    EXPECT_GT(killed, lastArea) << "dead in its last visit";
}

// After the clear the result screen shows the player's panel (its dark band, its gold labels) and
// after its 900 frames at 30 frames a second the second stage's first scene begins.
TEST_F(XDisplayStage1Play, TheStageClearShowsTheResultThenTheSecondStageBegins) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the last picture";
    const Kov4Play& r = a();
    const auto clears = Lines(r.trace, "clear");
    ASSERT_FALSE(clears.empty()) << "the stage was not cleared";
    const long cleared = std::stol(clears[0].at("frame"));
    long next = -1;
    for (const auto& l : Lines(r.trace, "scene"))
        if (next < 0 && l.at("stage") == "1" && l.at("scene") == "0") next = std::stol(l.at("frame"));
    ASSERT_GT(next, 0) << "no second stage";
    EXPECT_GT(next - cleared, 450) << "the result's 900 frames of 1/60 s come between";
    ASSERT_FALSE(r.shots.back().empty());
    const Picture p = ReadPng(r.shots.back());
    int band = 0, gold = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w / 2; ++x) {
            const uint8_t* c = p.At(x, y);
            band += c[2] > c[0] + 8 && c[2] > 12 && c[2] < 90;
            gold += c[0] > 200 && c[1] > 150 && c[2] < 140;
        }
    EXPECT_GT(band, 30000) << "the panel";
    EXPECT_GT(gold, 1500) << "its labels and the heading";
}

// The script's frames against the trace's: every trigger press of frame F fires its shot in the
// program's frame F + 2 (docs/running.md says so).
TEST_F(XDisplayStage1Play, EveryTriggerLineFiresItsShotTwoFramesLater) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<long> shots;
    for (const auto& s : Lines(r.trace, "shot")) shots.push_back(std::stol(s.at("frame")));
    int presses = 0;
    for (const long frame : frames.presses) {
        if (frame + 2 > specs()[0].endFrame) break;
        ++presses;
        EXPECT_NE(std::find(shots.begin(), shots.end(), frame + 2), shots.end()) << "trigger at " << frame;
    }
    EXPECT_GE(presses, kSanitizedPresses);
}

// The play's sound: a 16-bit WAV whose every sample stays inside the range, gunfire and all (the
// mixer's limiter turns the sum down rather than clip it).
TEST_F(XDisplayStage1Play, ThePlaysSoundHasNoClippedSample) {
    const WavFile& w = a().sound;
    ASSERT_TRUE(w.ok) << "no sound written";
    EXPECT_EQ(w.bits, 16);
    EXPECT_GT(w.Frames(), size_t(w.rate) * 10);
    size_t loud = 0, clipped = 0;
    for (const int16_t v : w.samples) {
        clipped += v >= 32767 || v <= -32767;
        loud += v >= 16384 || v <= -16384;
    }
    EXPECT_EQ(clipped, 0u) << "of " << w.samples.size();
    EXPECT_GT(loud, 0u) << "the gunfire is loud";
}

TEST_F(XDisplayStage1Play, ASecondRunOnAnotherHeapGivesTheSameTraceAndTheSamePictures) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    const std::vector<std::string> differences = Kov4PlayDifferences(a(), *b(), specs()[1]);
    for (const std::string& d : differences) ADD_FAILURE() << d;
}

// The comparison above catches what a second run could get wrong: a trace line and a
// picture's byte planted in it.
TEST_F(XDisplayStage1Play, APlantedDifferenceInTheSecondRunIsCaught) {
    Kov4Play planted = b() ? *b() : a();
    const Kov4PlaySpec& spec = specs().back();
    ASSERT_EQ(planted.shots.size(), spec.shotFrames.size());
    ASSERT_FALSE(planted.shots[2].empty());
    EXPECT_TRUE(Kov4PlayDifferences(a(), planted, spec).empty()) << "the same play";
    planted.shots[2][planted.shots[2].size() / 2] ^= 1;
    const size_t line = planted.trace.find("\n", planted.trace.size() / 2) + 1;
    planted.trace.insert(line, "1 spawn type=0\n");
    const std::string frame = std::to_string(spec.shotFrames[2]);
    EXPECT_EQ(Kov4PlayDifferences(a(), planted, spec),
              (std::vector<std::string>{"trace: \"" + a().trace.substr(line, a().trace.find('\n', line) - line) +
                                            "\" against \"1 spawn type=0\"",
                                        "frame " + frame + ": the pictures differ"}));
    // Two plays that wrote nothing are not the same play.
    planted.shots[0].clear();
    const std::vector<std::string> missing = Kov4PlayDifferences(planted, planted, spec);
    const std::string first = "frame " + std::to_string(spec.shotFrames[0]) + ": a picture is missing";
    EXPECT_NE(std::find(missing.begin(), missing.end(), first), missing.end());
}

// ---- what the pictures show -------------------------------------------------------------------

constexpr auto& Filled = Kov4Filled;
constexpr auto& TexturedSurfaces = Kov4TexturedSurfaces;

// Mean absolute difference of two pictures in the box of half size `r` around (x, y).
double BoxDifference(const Picture& a, const Picture& b, int x, int y, int r) {
    double d = 0;
    int n = 0;
    for (int yy = std::max(0, y - r); yy <= std::min(a.h - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(a.w - 1, x + r); ++xx, ++n)
            for (int k = 0; k < 3; ++k) d += std::abs(int(a.At(xx, yy)[k]) - int(b.At(xx, yy)[k]));
    return n ? d / (3.0 * n) : 0.0;
}

// The share of pixels that changed by more than 24 in some channel outside that box.
double ChangedOutside(const Picture& a, const Picture& b, int x, int y, int r) {
    size_t changed = 0, n = 0;
    for (int yy = 0; yy < a.h; ++yy)
        for (int xx = 0; xx < a.w; ++xx) {
            if (std::abs(xx - x) <= r && std::abs(yy - y) <= r) continue;
            ++n;
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(a.At(xx, yy)[k]) - int(b.At(xx, yy)[k])) > 24) {
                    ++changed;
                    break;
                }
        }
    return n ? double(changed) / double(n) : 0.0;
}

// Blood red: red well above green and blue.
int BloodPixels(const Picture& p, int x, int y, int r) {
    int n = 0;
    for (int yy = std::max(0, y - r); yy <= std::min(p.h - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(p.w - 1, x + r); ++xx) {
            const uint8_t* c = p.At(xx, yy);
            n += c[0] > 80 && c[0] > 2 * c[1] && c[0] > 2 * c[2];
        }
    return n;
}

TEST_F(XDisplayStage1Play, ThePicturesShowTheWorldAZombieWhereTheShotHitItsBloodAndABulletMark) {
    const Kov4Play& r = a();
    const std::vector<long> list = frames.Stage();
    std::vector<Picture> pictures;
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_LT(i, r.shots.size());
        pictures.push_back(ReadPng(r.shots[i]));
        ASSERT_EQ(pictures.back().w, 640) << "frame " << list[i];
        ASSERT_EQ(pictures.back().h, 480) << "frame " << list[i];
        const std::vector<uint8_t>& rgb = pictures.back().rgb;
        // Top row first in the file: bottom-up for the fixture's writer.
        std::vector<uint8_t> rgba;
        for (size_t k = 0; k < rgb.size(); k += 3) rgba.insert(rgba.end(), {rgb[k], rgb[k + 1], rgb[k + 2], 255});
        Kov4SavePng(("stage1_play_" + std::to_string(list[i])).c_str(), rgba, 640, 480);
        // The world fills the screen, of several textured surfaces.
        EXPECT_GT(Filled(pictures.back()), 0.5) << "frame " << list[i];
        EXPECT_GE(TexturedSurfaces(pictures.back()), 3) << "frame " << list[i];
    }
    const Picture &wallBefore = pictures[0], &wallAfter = pictures[1], &wave = pictures[2], &hit = pictures[3],
                  &blood = pictures[4];
    auto px = [](int aim, int size) { return int(std::lround(aim / 255.0 * size)); };
    // The zombie: where the shot hit, the picture shows something the wave's empty doorway did
    // not, while the camera stood where it was.
    const int hx = px(frames.hitAim[0], 640), hy = px(frames.hitAim[1], 480);
    EXPECT_GT(BoxDifference(wave, hit, hx, hy, 5), 30.0) << "at " << hx << "," << hy;
    EXPECT_LT(ChangedOutside(wave, hit, hx, hy, 60), 0.25) << "the camera stood";
    // Its blood three frames later.
    EXPECT_GT(BloodPixels(blood, hx, hy, 40), BloodPixels(hit, hx, hy, 40) + 20) << "at " << hx << "," << hy;
    // The wall shot leaves its mark; nothing else moved while the camera stood.
    const int wx = px(frames.wallAim[0], 640), wy = px(frames.wallAim[1], 480);
    EXPECT_GT(BoxDifference(wallBefore, wallAfter, wx, wy, 4), 8.0) << "at " << wx << "," << wy;
    EXPECT_LT(ChangedOutside(wallBefore, wallAfter, wx, wy, 30), 0.02);
}

// ---- the HUD ---------------------------------------------------------------------------------

// Player 1's corner, top left: the "1P" tag (blue), the hearts of the life (red) and the grenades
// of the stock (olive green), counted as pixels of those colours.
struct Corner {
    int tag = 0, hearts = 0, grenades = 0;
};
Corner LifeCorner(const Picture& p) {
    Corner c;
    for (int y = 10; y < 64; ++y)
        for (int x = 4; x < 130; ++x) {
            const uint8_t* q = p.At(x, y);
            if (y < 36 && x < 40) c.tag += q[2] > 180 && q[2] > q[0] + 60;
            if (y < 36 && x >= 40) c.hearts += q[0] > 160 && q[1] < 90 && q[2] < 100;
            if (y >= 38 && x >= 40 && x < 110) c.grenades += q[1] > q[0] + 10 && q[1] > q[2] + 30;
        }
    return c;
}

// The rounds of player 1's magazine along the bottom: runs of brass columns across the strip
// (x 60 to 273; the spent cases fly out beyond it).
int MagazineRounds(const Picture& p) {
    int runs = 0;
    bool in = false;
    for (int x = 60; x < 274; ++x) {
        bool brass = false;
        for (int y = 448; y < 464 && !brass; ++y) {
            const uint8_t* q = p.At(x, y);
            brass = q[0] > 170 && q[1] > 110 && q[2] < 110 && q[0] > q[2] + 80;
        }
        runs += brass && !in;
        in = brass;
    }
    return runs;
}

// Bright flash pixels in the ring 7 to 22 pixels round (x, y); the middle stays clear. The
// flash adds its light to what it lies on: over a zombie's dark hair and the night behind it
// its rays are a warm white a little short of full.
int FlashRing(const Picture& p, int x, int y) {
    int n = 0;
    for (int yy = y - 22; yy <= y + 22; ++yy)
        for (int xx = x - 22; xx <= x + 22; ++xx) {
            const int d2 = (xx - x) * (xx - x) + (yy - y) * (yy - y);
            if (d2 < 49 || d2 > 484 || xx < 0 || yy < 0 || xx >= p.w || yy >= p.h) continue;
            const uint8_t* q = p.At(xx, yy);
            n += q[0] > 220 && q[1] > 170 && q[2] > 80;
        }
    return n;
}

TEST_F(XDisplayStage1Play, ThePicturesShowTheHudsPicturesTheMagazineAndAMuzzleFlash) {
    const Kov4Play& r = a();
    const std::vector<long> list = frames.Stage();
    ASSERT_EQ(r.shots.size(), frames.List().size() + 1) << "the play's pictures, then the result's";
    std::vector<Picture> pictures;
    for (size_t i = 0; i < list.size(); ++i) {
        pictures.push_back(ReadPng(r.shots[i]));
        ASSERT_EQ(pictures[i].w, 640) << "frame " << list[i];
        const Corner c = LifeCorner(pictures[i]);
        EXPECT_GT(c.tag, 50) << "the 1P tag, frame " << list[i];
        EXPECT_GT(c.hearts, 300) << "the hearts, frame " << list[i];
        EXPECT_GT(c.grenades, 150) << "the grenades, frame " << list[i];
    }
    const Picture &wallBefore = pictures[0], &wallAfter = pictures[1], &wave = pictures[2], &hit = pictures[3];
    // A full magazine before the first shot, a round gone after it.
    EXPECT_EQ(MagazineRounds(wallBefore), 30);
    EXPECT_EQ(MagazineRounds(wallAfter), 29);
    // The shot at the zombie flashes round the aim, which nothing lit before it.
    const int hx = int(std::lround(frames.hitAim[0] / 255.0 * 640)), hy = int(std::lround(frames.hitAim[1] / 255.0 * 480));
    EXPECT_GT(FlashRing(hit, hx, hy), 30) << "at " << hx << "," << hy;
    EXPECT_LT(FlashRing(wave, hx, hy), 5);
}

// ---- the boss's arena ---------------------------------------------------------------------------

// The boss's gauges at the top of the 4:3 screen: its life bar (x 170 to 470 about y 30) still
// full, held while its cancel window runs; its cancel gauge below (x 220 to 420 about y 52)
// broken from a third to two thirds: gold on its left, empty on its right; the arena behind and
// the boss in it wearing its cloth.
TEST_F(XDisplayStage1Play, ThePictureInTheBossArenaShowsItsLifeBarItsHalfBrokenCancelGaugeAndItsCloth) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the arena";
    const Kov4Play& r = a();
    const size_t at = frames.Stage().size();
    ASSERT_LT(at, r.shots.size());
    const Picture p = ReadPng(r.shots[at]);
    ASSERT_EQ(p.w, 640);
    ASSERT_EQ(p.h, 480);
    std::vector<uint8_t> rgba;
    for (size_t k = 0; k < p.rgb.size(); k += 3) rgba.insert(rgba.end(), {p.rgb[k], p.rgb[k + 1], p.rgb[k + 2], 255});
    Kov4SavePng(("stage1_play_" + std::to_string(frames.bossGauges)).c_str(), rgba, 640, 480);
    EXPECT_GT(ShareNear(p, 175, 465, 28, 32, 182, 5, 3), 0.8) << "the life bar";
    EXPECT_GT(ShareNear(p, 223, 285, 51, 53, 224, 124, 5), 0.8) << "the cancel done";
    EXPECT_LT(ShareNear(p, 355, 417, 51, 53, 224, 124, 5), 0.05) << "the cancel to do";
    EXPECT_GT(Filled(p), 0.3) << "the arena";
    // The boss in its cloth: the gold of the hems, the head cloths and the earrings, a colour
    // nothing else about it has, on the boss in the middle (the shot's flash on its chest left out).
    int gold = 0;
    for (int y = 80; y < 300; ++y)
        for (int x = 240; x < 400; ++x) {
            if (x >= 300 && x <= 340 && y >= 128 && y <= 168) continue;
            const uint8_t* c = p.At(x, y);
            gold += c[0] >= 80 && c[1] * 10 >= c[0] * 4 && c[1] * 10 <= c[0] * 8 && c[2] * 4 <= c[0];
        }
    EXPECT_GT(gold, 60) << "the cloth's gold at the boss";
}

// ---- losing -----------------------------------------------------------------------------------

using XDisplayStage1Lose = Kov4InProcess;

uint64_t s_now = 0;
uint64_t StepClock() { return s_now += ZvTimerSystemMicroToCount(kFrameTickUs); }

// The script and the clock for this test's program only: later programs in this process read
// neither.
struct ScriptAndClock {
    explicit ScriptAndClock(const std::string& script) {
        setenv("ZV_INPUT_SCRIPT", script.c_str(), 1);
        // The feed reads the script at its first frame.
        PfSimInputReset();
        s_now = 0;
        FrameRateMgr_SetClock(StepClock);
    }
    ~ScriptAndClock() {
        FrameRateMgr_SetClock(nullptr);
        unsetenv("ZV_INPUT_SCRIPT");
        PfSimInputReset();
    }
};

// An environment setting for a scope; the driver reads this one as the program opens its context.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    const char* name_;
    bool had_;
    std::string old_;
};

// The plays, continues and coins the bookkeeping holds.
struct Booked {
    uint32_t plays = 0, continues = 0, coins = 0;
    static Booked Now() {
        Booked b;
        tagBOOKKEEPING_DATA book = {};
        ConfigMgr_GetBookkeepingData(&book);
        b.plays = book.plays, b.continues = book.continues;
        uint32_t counters[kAmCreditBookCounters] = {};
        EXPECT_EQ(amCreditLoadBookkeeping(counters), 0);
        b.coins = counters[kAmBookCoins];
        return b;
    }
};

// The route's bright strip and its dark outline in a picture: their pixels.
void RouteColours(const std::vector<uint8_t>& rgba, int w, int h, int* bright, int* dark) {
    *bright = *dark = 0;
    for (int i = 0; i < w * h; ++i) {
        const uint8_t* c = &rgba[size_t(i) * 4];
        *bright += c[0] > 200 && c[1] > 30 && c[1] < 100 && c[2] < 50;
        *dark += c[0] > 70 && c[0] < 130 && c[1] < 40 && c[2] < 20;
    }
}

// The losing script in this process, each frame counting the pacer's minimum: the zombies win,
// the continue countdown runs its 900 frames and the game is over; its screen walks the route
// of the checkpoints the stage passed; the bookkeeping counts the two coins and the one play.
TEST_F(XDisplayStage1Lose, WithoutAShotTheCountdownRunsOutIntoGameOverAndTheCoinsAndPlayAreBooked) {
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
    const ScriptAndClock feed(kSource + "/tools/lose-stage1.input");
    // A play in this process: its rasterizer gets the threads a play's gets (kov4_play.cpp).
    const ScopedEnv threads("LP_NUM_THREADS", "4");
    const ScopedEnv trace("ZV_TRACE", dir_.At("trace.txt").c_str());
    KOV4_START_OR_SKIP();
    bool routeSeen = false;
    std::vector<int> subStates;
    int gameFrames = 0;
    bool gameSeen = false;
    // The counts as the attract modes begin: the simulated board of this process may keep an
    // earlier program's.
    Booked atStart;
    bool counted = false;
    for (int f = 0; f < 20000 && !myapp->m_quit; ++f) {
        Frame();
        if (!counted && GetMainMode() == 1) atStart = Booked::Now(), counted = true;
        if (GetMainMode() == 8) {
            gameSeen = true;
            ++gameFrames;
            if (pGameMgr && (subStates.empty() || subStates.back() != pGameMgr->subState))
                subStates.push_back(pGameMgr->subState);
            // The full game-over screen, its players out: the route drawn as it is walked.
            CGameOver* over = nullptr;
            for (MlTask* t = pGameMgr ? pGameMgr->m_child : nullptr; t && !over; t = t->m_next)
                over = dynamic_cast<CGameOver*>(t);
            if (!routeSeen && over && over->phase == 2 && over->route->walkedDistance > 20.0f) {
                routeSeen = true;
                int w = 0, h = 0, bright = 0, dark = 0;
                const std::vector<uint8_t> rgba = Grab(&w, &h);
                Kov4SavePng("lose_stage1_route", rgba, w, h);
                RouteColours(rgba, w, h, &bright, &dark);
                EXPECT_GT(bright, 200) << "the route's bright strip";
                EXPECT_GT(dark, 100) << "its dark outline";
            }
        } else if (gameSeen) {
            break;
        }
    }
    EXPECT_TRUE(gameSeen);
    EXPECT_EQ(GetMainMode(), 7) << "the ranking after the game";
    // Play, the continue's start and countdown, game over: never a continue taken.
    const std::vector<int> path = {3, 4, 5, 6, 7};
    ASSERT_GE(subStates.size(), path.size());
    EXPECT_EQ(std::vector<int>(subStates.end() - long(path.size()), subStates.end()), path);
    EXPECT_GE(gameFrames, 900) << "the countdown alone lasts 900 frames";
    ASSERT_TRUE(counted);
    const Booked atEnd = Booked::Now();
    EXPECT_EQ(atEnd.plays - atStart.plays, 1u);
    EXPECT_EQ(atEnd.continues - atStart.continues, 0u);
    EXPECT_EQ(atEnd.coins - atStart.coins, 2u);
    EXPECT_TRUE(routeSeen) << "the full game over, walking the passed checkpoints' route";
    EXPECT_EQ(Finish(), 0);
    const std::string lines = ScratchReadFile(dir_.At("trace.txt"));
    EXPECT_NE(lines.find(" continue state=expired"), std::string::npos);
}

}  // namespace
