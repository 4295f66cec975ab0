// The first stage played end to end under the test display: kov4 on the fixed frame clock with
// the shipped tools/play-stage1.input goes from the attract modes into the game, through the
// stage's eight scenes in order to the stage clear, its trace showing the zombies spawned and
// shot dead and a life lost; a second run on another heap layout gives the same trace and the
// same pictures. The pictures (the frames the script's "# frames:" line names) show a world
// that fills the screen with several textured surfaces, a zombie where the trace's shot hit
// one, its blood, and the mark a shot at the street's wall leaves. With tools/lose-stage1.input
// nobody shoots: the continue countdown runs out into game over, and the bookkeeping holds the
// coins and the play.
#include "tests/game/program/kov4_fixture.h"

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
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/input/pf_input.h"
#include "tests/support/child_process.h"
#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// After the script's last line, on the stage clear: the result screen comes.
constexpr long kFramesAfterLastInput = 300;

// The frames the play script's comment names, and the gun's aim (0..255) at its two shots.
struct Frames {
    long wallBefore = -1, wallAfter = -1, wave = -1, hit = -1, blood = -1;
    int wallAim[2] = {}, hitAim[2] = {};
    long last = -1;  // the script's last input frame
    std::vector<long> List() const { return {wallBefore, wallAfter, wave, hit, blood}; }
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    const std::regex line(R"(# frames: wall=(\d+),(\d+) wall-aim=(\d+),(\d+) wave=(\d+) hit=(\d+) blood=(\d+) hit-aim=(\d+),(\d+))");
    if (std::regex_search(script, m, line)) {
        f.wallBefore = std::stol(m[1]), f.wallAfter = std::stol(m[2]);
        f.wallAim[0] = std::stoi(m[3]), f.wallAim[1] = std::stoi(m[4]);
        f.wave = std::stol(m[5]), f.hit = std::stol(m[6]), f.blood = std::stol(m[7]);
        f.hitAim[0] = std::stoi(m[8]), f.hitAim[1] = std::stoi(m[9]);
    }
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') f.last = std::max(f.last, std::stol(l));
    return f;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // top row first
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
};

Picture ReadPng(const std::string& bytes) {
    Picture p;
    p.rgb = ZvTestReadPng(bytes, &p.w, &p.h);
    return p;
}

struct Run {
    std::string trace, err;
    std::vector<std::string> shots;  // the PNG bytes of each listed frame, in list order
    int exitCode = -1;
};

std::string ShotName(long frame) {
    char name[32];
    snprintf(name, sizeof name, "frame-%06ld.png", frame);
    return name;
}

// kov4 with the script on the fixed clock (the warning and logo already shown) until it ends
// after `endFrame`, with its trace and the shots of `frames`; `extraEnv` is added to its
// environment.
Run RunKov4(const std::string& script, long endFrame, const std::vector<long>& frames,
            const std::vector<std::string>& extraEnv = {}) {
    Run r;
    ScratchDir dir;
    EXPECT_TRUE(dir.MakeDirs("state") && dir.MakeDirs("markers") && dir.MakeDirs("tarvboot"));
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir.At(m)).put('\n');
    std::string list;
    for (long f : frames) list += (list.empty() ? "" : ",") + std::to_string(f);
    std::vector<std::string> env = {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_MARKER_DIR=" + dir.At("markers"),
                                    "ZV_TARVBOOT_DIR=" + dir.At("tarvboot"), "ZV_INPUT_SCRIPT=" + script,
                                    "ZV_SOUND_SINK=null", "ZV_FRAME_CLOCK=fixed",
                                    "ZV_END_FRAME=" + std::to_string(endFrame), "ZV_TRACE=" + dir.At("trace.txt"),
                                    "ZV_SHOT_DIR=" + dir.At("shots"), "ZV_SHOT_FRAMES=" + list};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    ChildProcess child = ChildStart(KOV4_BIN, {}, env, {}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0);
    if (child.pid < 0) return r;
    const ChildOutcome o = ChildFinish(child, "", 900000);
    r.err = o.err;
    r.exitCode = o.exitCode;
    r.trace = ScratchReadFile(dir.At("trace.txt"));
    for (long f : frames) r.shots.push_back(ScratchReadFile(dir.At("shots/" + ShotName(f))));
    return r;
}

bool HaveDisplay() { return getenv("DISPLAY") != nullptr; }

#define DISPLAY_OR_SKIP()                                      \
    do {                                                       \
        if (!HaveDisplay()) {                                  \
            if (ZvTestRequireDisplay()) FAIL() << "no display"; \
            GTEST_SKIP() << "no display";                      \
        }                                                      \
    } while (0)

// glibc without its per-thread caches reuses freed blocks in another order, and with the
// perturb byte it fills every block it hands out and takes back; no worker threads either.
const std::vector<std::string> kOtherHeap = {"GLIBC_TUNABLES=glibc.malloc.tcache_count=0", "MALLOC_PERTURB_=165",
                                             "ZV_WORKERS=0"};

// The two runs of the play script, made once for the tests that look at them.
struct PlayRuns {
    Frames frames;
    Run a, b;
};
const PlayRuns& Played() {
    static PlayRuns* runs = nullptr;
    if (!runs) {
        runs = new PlayRuns;
        const std::string script = kSource + "/tools/play-stage1.input";
        runs->frames = ReadFrames(ScratchReadFile(script));
        if (runs->frames.hit >= 0) {
            const long end = runs->frames.last + kFramesAfterLastInput;
            runs->a = RunKov4(script, end, runs->frames.List());
            // The second run on another heap layout, with new and freed blocks filled and every
            // loop on the main thread: what the game does must not depend on where its blocks
            // lie, on bytes it never wrote or on how many threads share its work.
            runs->b = RunKov4(script, end, runs->frames.List(), kOtherHeap);
        }
    }
    return *runs;
}

// The trace's lines of one kind, each as its fields (and "frame").
std::vector<std::map<std::string, std::string>> Lines(const std::string& trace, const std::string& kind) {
    std::vector<std::map<std::string, std::string>> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, k;
        words >> frame >> k;
        if (k != kind) continue;
        std::map<std::string, std::string> fields = {{"frame", frame}};
        for (std::string w; words >> w;) {
            const size_t eq = w.find('=');
            if (eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
        }
        out.push_back(fields);
    }
    return out;
}

TEST(XDisplayStage1Play, ThePlayScriptClearsTheFirstStageInOrderTheSameWayTwice) {
    DISPLAY_OR_SKIP();
    const PlayRuns& r = Played();
    ASSERT_GE(r.frames.hit, 0) << "tools/play-stage1.input names no frames";
    ASSERT_EQ(r.a.exitCode, 0) << r.a.err;
    // The log: the attract modes, the game, then the stage's scenes 0 to 7 in order.
    const std::regex mode(R"(=== \[(\d+)\])"), scene(R"(event: stage (\d+) scene (\d+))");
    std::vector<int> modes;
    for (std::sregex_iterator i(r.a.err.begin(), r.a.err.end(), mode), e; i != e; ++i) modes.push_back(std::stoi((*i)[1]));
    ASSERT_GE(modes.size(), 2u) << r.a.err;
    EXPECT_EQ(modes[0], 1) << "the advertising screen first";
    EXPECT_EQ(std::count(modes.begin(), modes.end(), 8), 1) << "one game";
    std::vector<std::pair<int, int>> scenes;
    for (std::sregex_iterator i(r.a.err.begin(), r.a.err.end(), scene), e; i != e; ++i)
        scenes.emplace_back(std::stoi((*i)[1]), std::stoi((*i)[2]));
    std::vector<std::pair<int, int>> stage1;
    for (int s = 0; s < 8; ++s) stage1.emplace_back(0, s);
    ASSERT_GE(scenes.size(), stage1.size()) << r.a.err;
    const std::vector<std::pair<int, int>> first(scenes.begin(), scenes.begin() + 8);
    EXPECT_EQ(first, stage1);
    // The trace: the game after the attract modes, the last scene, then the stage clear.
    const auto clears = Lines(r.a.trace, "clear"), lastScene = Lines(r.a.trace, "scene");
    ASSERT_FALSE(clears.empty()) << "the stage was not cleared";
    EXPECT_EQ(clears[0].at("stage"), "0");
    long scene7 = -1;
    for (const auto& l : lastScene)
        if (l.at("stage") == "0" && l.at("scene") == "7") scene7 = std::stol(l.at("frame"));
    EXPECT_GT(std::stol(clears[0].at("frame")), scene7) << "cleared after the courtyard began";
    // Zombies came and were shot dead by the player; the player lost a life.
    const auto spawns = Lines(r.a.trace, "spawn"), kills = Lines(r.a.trace, "kill"), damage = Lines(r.a.trace, "damage");
    EXPECT_GE(spawns.size(), 20u);
    int shotDead = 0;
    for (const auto& k : kills) shotDead += k.at("player") == "0";
    EXPECT_GE(shotDead, 20);
    EXPECT_GE(damage.size(), 1u);
    // The script's zombie shot: a shot that hit a zombie in the same frame.
    bool hitThere = false;
    for (const auto& s : Lines(r.a.trace, "shot"))
        if (std::stol(s.at("frame")) == r.frames.hit)
            for (const auto& h : Lines(r.a.trace, "hit")) hitThere = hitThere || std::stol(h.at("frame")) == r.frames.hit;
    EXPECT_TRUE(hitThere) << "no hit at frame " << r.frames.hit;
    // The second run, on the other heap, is the same.
    EXPECT_EQ(r.b.exitCode, 0) << r.b.err;
    EXPECT_EQ(r.a.trace, r.b.trace);
    ASSERT_EQ(r.a.shots.size(), r.b.shots.size());
    for (size_t i = 0; i < r.a.shots.size(); ++i) {
        EXPECT_FALSE(r.a.shots[i].empty()) << "frame " << r.frames.List()[i];
        EXPECT_TRUE(r.a.shots[i] == r.b.shots[i]) << "frame " << r.frames.List()[i];
    }
}

// ---- what the pictures show -------------------------------------------------------------------

int Luma(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

// Pixels not of the clear colour (black).
double Filled(const Picture& p) {
    size_t n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            n += std::max({c[0], c[1], c[2]}) > 10;
        }
    return double(n) / double(size_t(p.w) * size_t(p.h));
}

// Textured surfaces: blocks of 16 x 16 whose brightness varies (a pattern, not a flat colour),
// gathered by their mean colour and how much they vary into groups (a block joins the nearest
// group within 30 of it, else starts one); the groups that hold at least 4% of the picture.
int TexturedSurfaces(const Picture& p) {
    constexpr int kBlock = 16;
    constexpr double kNear = 30.0;
    struct Group {
        double f[4];
        int n;
    };
    std::vector<Group> groups;
    int blocks = 0;
    for (int by = 0; by + kBlock <= p.h; by += kBlock)
        for (int bx = 0; bx + kBlock <= p.w; bx += kBlock, ++blocks) {
            double sum[3] = {}, l = 0, l2 = 0;
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const uint8_t* c = p.At(x, y);
                    for (int k = 0; k < 3; ++k) sum[k] += c[k];
                    l += Luma(c), l2 += double(Luma(c)) * Luma(c);
                }
            const double n = kBlock * kBlock, mean = l / n, sd = std::sqrt(std::max(0.0, l2 / n - mean * mean));
            if (sd < 3.0 || mean < 12.0) continue;
            const double f[4] = {sum[0] / n, sum[1] / n, sum[2] / n, 2.0 * sd};
            Group* best = nullptr;
            double bestD = kNear;
            for (Group& g : groups) {
                double d = 0;
                for (int k = 0; k < 4; ++k) d += (f[k] - g.f[k]) * (f[k] - g.f[k]);
                if (std::sqrt(d) < bestD) bestD = std::sqrt(d), best = &g;
            }
            if (!best) {
                groups.push_back({{f[0], f[1], f[2], f[3]}, 1});
                continue;
            }
            ++best->n;
            for (int k = 0; k < 4; ++k) best->f[k] += (f[k] - best->f[k]) / best->n;
        }
    int n = 0;
    for (const Group& g : groups) n += g.n * 25 >= blocks;
    return n;
}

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

TEST(XDisplayStage1Play, ThePicturesShowTheWorldAZombieWhereTheShotHitItsBloodAndABulletMark) {
    DISPLAY_OR_SKIP();
    const PlayRuns& r = Played();
    ASSERT_GE(r.frames.hit, 0);
    const std::vector<long> frames = r.frames.List();
    std::vector<Picture> pictures;
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_LT(i, r.a.shots.size());
        pictures.push_back(ReadPng(r.a.shots[i]));
        ASSERT_EQ(pictures.back().w, 640) << "frame " << frames[i];
        ASSERT_EQ(pictures.back().h, 480) << "frame " << frames[i];
        const std::vector<uint8_t>& rgb = pictures.back().rgb;
        // Top row first in the file: bottom-up for the fixture's writer.
        std::vector<uint8_t> rgba;
        for (size_t k = 0; k < rgb.size(); k += 3) rgba.insert(rgba.end(), {rgb[k], rgb[k + 1], rgb[k + 2], 255});
        Kov4SavePng(("stage1_play_" + std::to_string(frames[i])).c_str(), rgba, 640, 480);
        // The world fills the screen, of several textured surfaces.
        EXPECT_GT(Filled(pictures.back()), 0.5) << "frame " << frames[i];
        EXPECT_GE(TexturedSurfaces(pictures.back()), 3) << "frame " << frames[i];
    }
    const Picture &wallBefore = pictures[0], &wallAfter = pictures[1], &wave = pictures[2], &hit = pictures[3],
                  &blood = pictures[4];
    auto px = [](int aim, int size) { return int(std::lround(aim / 255.0 * size)); };
    // The zombie: where the shot hit, the picture shows something the wave's empty doorway did
    // not, while the camera stood where it was.
    const int hx = px(r.frames.hitAim[0], 640), hy = px(r.frames.hitAim[1], 480);
    EXPECT_GT(BoxDifference(wave, hit, hx, hy, 5), 30.0) << "at " << hx << "," << hy;
    EXPECT_LT(ChangedOutside(wave, hit, hx, hy, 60), 0.25) << "the camera stood";
    // Its blood three frames later.
    EXPECT_GT(BloodPixels(blood, hx, hy, 40), BloodPixels(hit, hx, hy, 40) + 20) << "at " << hx << "," << hy;
    // The wall shot leaves its mark; nothing else moved while the camera stood.
    const int wx = px(r.frames.wallAim[0], 640), wy = px(r.frames.wallAim[1], 480);
    EXPECT_GT(BoxDifference(wallBefore, wallAfter, wx, wy, 4), 8.0) << "at " << wx << "," << wy;
    EXPECT_LT(ChangedOutside(wallBefore, wallAfter, wx, wy, 30), 0.02);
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

// The losing script in this process, each frame counting the pacer's minimum: the zombies win,
// the continue countdown runs its 900 frames and the game is over; the bookkeeping counts the
// two coins and the one play.
TEST_F(XDisplayStage1Lose, WithoutAShotTheCountdownRunsOutIntoGameOverAndTheCoinsAndPlayAreBooked) {
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
    const ScriptAndClock feed(kSource + "/tools/lose-stage1.input");
    KOV4_START_OR_SKIP();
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
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
