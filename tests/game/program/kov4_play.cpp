// Plays of the program and the play suites that share them.
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/game/program/kov4_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

// Under the time limit of a play suite's Play (900 s), so a play that hangs leaves its log. The
// first stage with its boss's arena is some 9300 frames, two plays side by side on a busy machine.
constexpr int kPlayDeadlineMs = 870000;

// The trace's lines of the frames before `endFrame` (each line starts with its frame; frames
// never go back): the part of a play that one ending after `endFrame` has too.
std::string TraceUpTo(const std::string& trace, long endFrame) {
    // `at` only ever stands at the start of a line or at the end, so the cut never splits a line.
    // With endFrame 100, a line of frame 99 is kept and the first of frame 100 ends the part.
    size_t at = 0;
    while (at < trace.size() && strtol(trace.c_str() + at, nullptr, 10) < endFrame) {
        const size_t next = trace.find('\n', at);
        at = next == std::string::npos ? trace.size() : next + 1;
    }
    return trace.substr(0, at);
}

// The name, relative to the play's directory, under which the program leaves a picture: frame 400
// is shots/frame-000400.png. Kov4PlayRead looks for the pictures by it.
std::string ShotName(long frame) {
    char name[40];
    snprintf(name, sizeof name, "shots/frame-%06ld.png", frame);
    return name;
}

// Runs one play in `dir` from start to finish: lays out the directories, turns the spec into
// environment settings, waits for the program, then reads the results back through Kov4PlayRead,
// so a play just made and one kept on disk are read the same way.
Kov4Play PlayInto(const Kov4PlaySpec& spec, const std::string& dir) {
    Kov4Play play;
    std::error_code ec;
    for (const char* sub : {"state", "markers", "tarvboot", "shots"}) std::filesystem::create_directories(dir + "/" + sub, ec);
    // The marker files are what tells the program that it has been powered on before; a first
    // power-on goes without them.
    if (!spec.firstPowerOn)
        for (const char* m : {"/markers/warning", "/markers/mwlogo"}) std::ofstream(dir + m).put('\n');
    if (!spec.stateFrom.empty())
        for (const char* image : {"eeprom.bin", "bbsram.bin"})
            std::filesystem::copy_file(spec.stateFrom + "/" + image, dir + "/state/" + image,
                                       std::filesystem::copy_options::overwrite_existing, ec);
    // Frames 400 and 760 become "400,760".
    std::string list;
    for (long f : spec.shotFrames) list += (list.empty() ? "" : ",") + std::to_string(f);
    std::vector<std::string> env = {"ZV_BOARD_STATE_DIR=" + dir + "/state", "ZV_MARKER_DIR=" + dir + "/markers",
                                    "ZV_TARVBOOT_DIR=" + dir + "/tarvboot", "ZV_INPUT_SCRIPT=" + spec.script,
                                    spec.sound ? "ZV_SOUND_SINK=wav:" + dir + "/sound.wav" : "ZV_SOUND_SINK=null",
                                    "ZV_FRAME_CLOCK=fixed",
                                    "ZV_END_FRAME=" + std::to_string(spec.endFrame), "ZV_TRACE=" + dir + "/trace.txt",
                                    "ZV_SHOT_DIR=" + dir + "/shots", "ZV_SHOT_FRAMES=" + list,
                                    // A play is one long chain of frames, each waiting for its
                                    // rasterizer: it gets more threads than a test's context.
                                    "LP_NUM_THREADS=4"};
    // The spec's own settings take the place of these (a long play may ask for more threads).
    for (const std::string& e : spec.env) {
        // The name keeps its "=", so that LP_NUM_THREADS= cannot match a longer name beginning
        // alike. Each entry has to be NAME=value: without the sign the name would be empty and
        // match every setting.
        const std::string name = e.substr(0, e.find('=') + 1);
        env.erase(std::remove_if(env.begin(), env.end(), [&name](const std::string& d) { return d.compare(0, name.size(), name) == 0; }),
                  env.end());
    }
    env.insert(env.end(), spec.env.begin(), spec.env.end());
    ChildProcess child = ChildStart(KOV4_BIN, {}, env, {}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0) << KOV4_BIN;
    // No status file is written on this path, so Kov4PlayRead will not take the directory for a
    // finished play.
    if (child.pid < 0) return play;
    const ChildOutcome o = ChildFinish(child, "", kPlayDeadlineMs);
    std::ofstream(dir + "/log.txt") << o.err;
    // The status last: a play without it did not get to its end.
    std::ofstream(dir + "/status") << o.exitCode << '\n';
    Kov4PlayRead(dir, spec, &play);
    return play;
}

}  // namespace

namespace {

// The plays of one wave side by side: those that go on from another's board state (`following`)
// or the rest.
void PlayWave(const std::vector<Kov4PlaySpec>& specs, const std::vector<std::string>& dirs, bool following,
              std::vector<Kov4Play>* plays) {
    // One thread for each play. They need no lock: each writes its own element of `plays`, which
    // the caller has already sized.
    std::vector<std::thread> threads;
    for (size_t i = 0; i < specs.size() && i < dirs.size(); ++i) {
        // stateAfter is the index of the play to go on from, negative for a play that stands
        // alone.
        if ((specs[i].stateAfter >= 0) != following) continue;
        Kov4PlaySpec spec = specs[i];
        // That play must be over by now, which is why the following plays are a wave of their own.
        // A following play cannot itself be followed, as both would run at the same time.
        if (following) spec.stateFrom = dirs[size_t(spec.stateAfter)] + "/state";
        // The spec is captured by value because it ends with this turn of the loop, while the
        // thread runs on; `dirs` and `plays` last until the joins below.
        threads.emplace_back([plays, &dirs, spec, i] { (*plays)[i] = PlayInto(spec, dirs[i]); });
    }
    for (std::thread& t : threads) t.join();
}

}  // namespace

std::vector<Kov4Play> Kov4PlayAll(const std::vector<Kov4PlaySpec>& specs, const std::vector<std::string>& dirs) {
    // Sized before the threads start, as they write by index and the vector must not move under
    // them.
    std::vector<Kov4Play> plays(specs.size());
    // The plays that go on from another's board state wait for it; the rest go first.
    for (bool following : {false, true}) PlayWave(specs, dirs, following, &plays);
    return plays;
}

bool Kov4PlayRead(const std::string& dir, const Kov4PlaySpec& spec, Kov4Play* play) {
    *play = Kov4Play();
    const std::string status = ScratchReadFile(dir + "/status");
    // PlayInto writes the status after the program has ended, so its absence marks a play that was
    // cut short or never made; `play` is then left reset.
    if (status.empty()) return false;
    play->exitCode = atoi(status.c_str());
    play->trace = ScratchReadFile(dir + "/trace.txt");
    play->err = ScratchReadFile(dir + "/log.txt");
    // One entry for each frame asked for, in the spec's order, so shots[i] belongs to
    // shotFrames[i].
    for (long f : spec.shotFrames) play->shots.push_back(ScratchReadFile(dir + "/" + ShotName(f)));
    if (spec.sound) play->sound = WavRead(dir + "/sound.wav");
    play->sram = ScratchReadFile(dir + "/state/bbsram.bin");
    return true;
}

// Gives one line of text for each difference, none when the plays agree. `spec` should be the one
// of the play that ends sooner: its endFrame cuts both traces to the part they share and leaves
// out the later pictures.
std::vector<std::string> Kov4PlayDifferences(const Kov4Play& a, const Kov4Play& b, const Kov4PlaySpec& spec) {
    std::vector<std::string> out;
    if (a.exitCode != b.exitCode)
        out.push_back("status " + std::to_string(a.exitCode) + " against " + std::to_string(b.exitCode));
    // Two empty traces would otherwise compare as equal.
    if (a.trace.empty() || b.trace.empty()) out.push_back("a trace is empty");
    const std::string ta = TraceUpTo(a.trace, spec.endFrame), tb = TraceUpTo(b.trace, spec.endFrame);
    if (ta != tb) {
        // The first line that differs.
        size_t at = 0;
        while (at < ta.size() && at < tb.size() && ta[at] == tb[at]) ++at;
        // Looks back from before the differing character, which may itself be a newline. For "1
        // a\n2 b" against "1 a\n2 c" the difference is at 6, the newline found at 3 and the line
        // starts at 4. All before the difference is equal, so one start serves both traces.
        const size_t from = ta.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        auto lineAt = [start](const std::string& t) { return t.substr(start, t.find('\n', start) - start); };
        out.push_back("trace: \"" + lineAt(ta) + "\" against \"" + lineAt(tb) + "\"");
    }
    for (size_t i = 0; i < spec.shotFrames.size(); ++i) {
        // A play that ends sooner (the sanitizer build's) cannot take the pictures past its end.
        if (spec.shotFrames[i] > spec.endFrame) continue;
        const std::string frame = "frame " + std::to_string(spec.shotFrames[i]);
        if (i >= a.shots.size() || i >= b.shots.size() || a.shots[i].empty() || b.shots[i].empty())
            out.push_back(frame + ": a picture is missing");
        else if (a.shots[i] != b.shots[i])
            out.push_back(frame + ": the pictures differ");
    }
    return out;
}

// In the sanitizer build this gives one play, cut at sanitizedEnd; otherwise two, the second cut
// at secondEnd. An end of 0, or one not before the spec's own, changes nothing: with endFrame
// 10340 and secondEnd 5760 the second play stops at 5760. The shot frames are not trimmed;
// Kov4PlayDifferences skips those past the end.
std::vector<Kov4PlaySpec> Kov4PlayTwice(const Kov4PlaySpec& spec, long sanitizedEnd, long secondEnd) {
    std::vector<Kov4PlaySpec> specs = {spec};
#ifdef ZV_SANITIZE
    if (sanitizedEnd > 0 && sanitizedEnd < spec.endFrame) specs[0].endFrame = sanitizedEnd;
    (void)secondEnd;
#else
    (void)sanitizedEnd;
    specs.push_back(spec);
    if (secondEnd > 0 && secondEnd < spec.endFrame) specs.back().endFrame = secondEnd;
    // The first two make glibc do without its per-thread cache and fill memory with a pattern, so
    // a result that hangs on heap layout or on unset bytes shows as a difference between the
    // plays.
    for (const char* e : {"GLIBC_TUNABLES=glibc.malloc.tcache_count=0", "MALLOC_PERTURB_=165", "ZV_WORKERS=0"})
        specs.back().env.push_back(e);
#endif
    return specs;
}

// Called from a suite's SetUp. The first case to come makes or reads the plays and later cases in
// the same process share them. With ZV_KEPT_PLAYS set the plays also stay on disk, so that cases
// run in separate processes can share them: Play and PlayOn make them, the others read them.
void Kov4PlaySuite::UsePlays(const std::vector<Kov4PlaySpec>& specs) {
    specs_ = specs;
    if (!getenv("DISPLAY")) {
        // FAIL and GTEST_SKIP return from this function only, so plays_ is not set on these paths.
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string suite = info->test_suite_name(), name = info->name();
    struct Made {
        std::vector<Kov4Play> plays;
        std::vector<bool> have;  // made or read in this process
        std::string missing;     // the kept play that could not be read
    };
    // Made once in this process, whichever case comes first.
    static std::map<std::string, std::unique_ptr<Made>> made;
    // A null pointer here means that no case of this suite has come before in this process.
    std::unique_ptr<Made>& m = made[suite];
    const bool fresh = !m;
    if (fresh) {
        m.reset(new Made);
        // Sized once, as PlayWave and the reads below fill the plays by index.
        m->plays.resize(specs.size());
        m->have.assign(specs.size(), false);
    }
    const char* kept = getenv("ZV_KEPT_PLAYS");
    const std::string keptDir = kept && *kept ? std::string(kept) + "/" + suite : "";
    std::vector<std::string> dirs;
    // Without a kept directory these are just "/0", "/1" and so on, and the scratch path is put in
    // front below.
    for (size_t i = 0; i < specs.size(); ++i) dirs.push_back(keptDir + "/" + std::to_string(i));
    std::error_code ec;
    if (keptDir.empty()) {
        if (fresh) {
            // The scratch directory lives only for this block; by its end Kov4PlayAll has read all
            // the results into memory.
            ScratchDir scratch;
            for (std::string& d : dirs) d = scratch.path() + d;
            m->plays = Kov4PlayAll(specs, dirs);
            m->have.assign(specs.size(), true);
        }
    } else {
        auto following = [&specs](size_t i) { return specs[i].stateAfter >= 0; };
        auto make = [&](bool after) {
            // Old directories go first, so a status left from an earlier run cannot pass for a new
            // play's.
            for (size_t i = 0; i < specs.size(); ++i)
                if (following(i) == after) std::filesystem::remove_all(dirs[i], ec);
            PlayWave(specs, dirs, after, &m->plays);
            // Marked as had whatever the exit code, so a play that failed is not read again from
            // disk; its exitCode and log tell the story.
            for (size_t i = 0; i < specs.size(); ++i)
                if (following(i) == after) m->have[i] = true;
        };
        // The kept plays this case reads (all but those it makes): made earlier in this test run.
        auto read = [&](bool firstOnly) {
            // Stops at the first play that cannot be read. With firstOnly the following plays are
            // passed over, as PlayOn is about to make them.
            for (size_t i = 0; i < specs.size() && m->missing.empty(); ++i)
                if (!m->have[i] && !(firstOnly && following(i))) {
                    if (!Kov4PlayRead(dirs[i], specs[i], &m->plays[i])) m->missing = dirs[i];
                    m->have[i] = m->missing.empty();
                }
        };
        // Play clears all that the suite kept and makes the first wave. It makes the second as
        // well only if the suite has no PlayOn case, which otherwise does that under a time limit
        // of its own.
        if (name == "Play") {
            std::filesystem::remove_all(keptDir, ec);
            make(false);
            if (!SuiteHasCase(suite, "PlayOn")) make(true);
        } else if (name == "PlayOn") {
            // The following plays start from the board state of the first ones, so those must have
            // been kept.
            read(true);
            if (m->missing.empty()) make(true);
        } else {
            // Reads nothing when Play has already filled everything in this process.
            read(false);
        }
    }
    // `missing` stays set for the life of the process, so the suite's later cases fail here too
    // and do not go on with empty plays.
    if (!m->missing.empty()) FAIL() << "no play kept in " << m->missing << " (did " << suite << ".Play or .PlayOn fail?)";
    // Points into the static map, so it holds after this fixture object is gone.
    plays_ = &m->plays;
}

// Goes by the total counts, which include cases that a filter leaves out: Play must know of PlayOn
// even when it is run alone.
bool Kov4PlaySuite::SuiteHasCase(const std::string& suite, const std::string& name) {
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite* s = unit->GetTestSuite(i);
        if (suite != s->name()) continue;
        for (int j = 0; j < s->total_test_count(); ++j)
            if (name == s->GetTestInfo(j)->name()) return true;
    }
    return false;
}

// The lines of one kind as maps of text: "120 kill type=3 player=0" gives frame 120, type 3 and
// player 0. Words without "=" are dropped. Callers fetch fields with at(), which throws when a
// line lacks the field.
std::vector<std::map<std::string, std::string>> Kov4TraceLines(const std::string& trace, const std::string& kind) {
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

Kov4Picture Kov4ReadPicture(const std::string& pngBytes) {
    Kov4Picture p;
    p.rgb = ZvTestReadPng(pngBytes, &p.w, &p.h);
    return p;
}

// Both ends of the ranges are included. An empty rectangle gives 0.
double Kov4ShareNear(const Kov4Picture& p, int x0, int x1, int y0, int y1, int r, int g, int b) {
    int n = 0, near = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint8_t* c = p.At(x, y);
            // Each channel must be less than 50 away: for 200, values from 151 to 249 pass.
            near += std::abs(c[0] - r) < 50 && std::abs(c[1] - g) < 50 && std::abs(c[2] - b) < 50;
        }
    return n ? double(near) / n : 0.0;
}

namespace {

// Brightness in whole numbers, green weighing most: (100, 200, 50) gives 155.
int Luma(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

}  // namespace

// The share of pixels whose brightest channel is above 10, that is, those that are not black or
// nearly so.
double Kov4Filled(const Kov4Picture& p) {
    size_t n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            n += std::max({c[0], c[1], c[2]}) > 10;
        }
    return double(n) / double(size_t(p.w) * size_t(p.h));
}

// Counts the distinct textures in view. The picture is cut into 16-pixel blocks, each described by
// its mean colour and contrast; blocks that are alike are gathered into groups, and a group counts
// when it covers enough of the picture.
int Kov4TexturedSurfaces(const Kov4Picture& p) {
    constexpr int kBlock = 16;
    constexpr double kNear = 30.0;
    struct Group {
        double f[4];
        int n;
    };
    std::vector<Group> groups;
    int blocks = 0;
    // Strips at the right and bottom too narrow for a whole block are left out. A picture of 640
    // by 480 has 40 by 30, or 1200 blocks.
    for (int by = 0; by + kBlock <= p.h; by += kBlock)
        for (int bx = 0; bx + kBlock <= p.w; bx += kBlock, ++blocks) {
            double sum[3] = {}, l = 0, l2 = 0;
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const uint8_t* c = p.At(x, y);
                    for (int k = 0; k < 3; ++k) sum[k] += c[k];
                    l += Luma(c), l2 += double(Luma(c)) * Luma(c);
                }
            // Rounding can bring the variance of a flat block just below zero, where sqrt would
            // give NaN.
            const double n = kBlock * kBlock, mean = l / n, sd = std::sqrt(std::max(0.0, l2 / n - mean * mean));
            // Flat or very dark blocks show no texture. They join no group, yet still count in
            // `blocks`, so the share below is of the whole picture.
            if (sd < 3.0 || mean < 12.0) continue;
            const double f[4] = {sum[0] / n, sum[1] / n, sum[2] / n, 2.0 * sd};
            Group* best = nullptr;
            // Starting from the limit means that only a group nearer than kNear can be chosen; if
            // none is, the block begins a group of its own.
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
            // Moves the group's mean by the new block's share, n having been raised already: a
            // mean of 100 from one block and a new 110 give 105.
            for (int k = 0; k < 4; ++k) best->f[k] += (f[k] - best->f[k]) / best->n;
        }
    int n = 0;
    // At least 4 percent of the blocks, without division: 48 of 1200.
    for (const Group& g : groups) n += g.n * 25 >= blocks;
    return n;
}

// The share of a stage's action frames during which the trace's view count is above zero. Walks
// the trace once, holding whether action is on and the last view count. A negative firstAction
// means that action begins with the stage's first spawn.
double Kov4ShareInView(const std::string& trace, int stage, int firstAction, int bossScene) {
    std::istringstream in(trace);
    long f = 0, frames = 0, seen = 0;
    int view = 0;
    bool on = false, spawned = false, staged = false;
    const std::string of = "stage=" + std::to_string(stage);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long frame = 0;
        std::string kind, a, b;
        words >> frame >> kind >> a >> b;
        // Counts the frames up to this line with the state from before it, so this must come ahead
        // of the changes below. With action on, a view above zero from 100, zero from 130 and a
        // last line at 140 give 30 of 40 frames, 0.75. Frames from the last line on are not
        // counted.
        for (; f < frame; ++f) frames += on, seen += on && view > 0;
        if (kind == "scene") {
            const int scene = b.rfind("scene=", 0) == 0 ? std::stoi(b.substr(6)) : -1;
            staged = a == of;
            // The boss's scene starts as off. When firstAction is negative, `spawned` carries
            // over, so scenes after the first spawn are on from their start.
            on = staged && scene >= firstAction && scene != bossScene && (firstAction >= 0 || spawned);
        }
        if (kind == "spawn" && staged && firstAction < 0 && !spawned) spawned = on = true;
        // Any boss state other than finish stops the count; finish starts it again.
        if (kind == "boss") on = a == "state=finish";
        if (kind == "clear") on = false;
        if (kind == "view") view = std::stoi(a.substr(a.find('=') + 1));
    }
    return frames ? double(seen) / double(frames) : 0.0;
}

// Reads the notes that an input script carries in its own comments. "# pictures: 0:400,1:900"
// gives the pairs of scene and frame, "# scenes: 0,600" the starts; a note that is absent leaves
// its list empty.
Kov4SceneFrames Kov4ReadSceneFrames(const std::string& script) {
    Kov4SceneFrames f;
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# pictures: ([0-9:,]+))"))) {
        std::istringstream in(m[1].str());
        for (std::string item; std::getline(in, item, ',');)
            f.pictures.push_back({std::stoi(item.substr(0, item.find(':'))), std::stol(item.substr(item.find(':') + 1))});
    }
    if (std::regex_search(script, m, std::regex(R"(# scenes: ([0-9,]+))"))) {
        std::istringstream in(m[1].str());
        for (std::string item; std::getline(in, item, ',');) f.starts.push_back(std::stol(item));
    }
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '#') continue;
        // The highest frame of any input line, whatever their order.
        f.last = std::max(f.last, std::stol(l.substr(0, l.find(' '))));
    }
    return f;
}

// Checks that the stage's first `played` scenes are those of the route. Starts are compared as far
// as `starts` goes, so it may be shorter or empty; `whole` also asks that no scene is lacking or
// left over.
void Kov4ExpectRoute(const std::string& trace, int stage, const std::vector<int>& route, const std::vector<long>& starts,
                     size_t played, bool whole) {
    std::vector<int> rows;
    std::vector<long> began;
    for (const auto& l : Kov4TraceLines(trace, "scene")) {
        if (l.at("stage") != std::to_string(stage)) continue;
        rows.push_back(std::stoi(l.at("scene")));
        began.push_back(std::stol(l.at("frame")));
    }
    // These two end the check early, as the ranges below would otherwise run past the end of a
    // vector.
    ASSERT_GE(rows.size(), played);
    ASSERT_GE(route.size(), played);
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + long(played)),
              std::vector<int>(route.begin(), route.begin() + long(played)));
    for (size_t i = 0; i < played && i < starts.size(); ++i) EXPECT_EQ(began[i], starts[i]) << rows[i];
    if (whole) {
        EXPECT_EQ(rows.size(), route.size());
    }
}

void Kov4ExpectTypesShotDead(const std::string& trace, const std::vector<int>& types) {
    std::map<int, int> spawned, shot;
    for (const auto& l : Kov4TraceLines(trace, "spawn")) ++spawned[std::stoi(l.at("type"))];
    // Only kills credited to player 0 count, so an enemy that went some other way does not pass
    // for one shot.
    for (const auto& l : Kov4TraceLines(trace, "kill"))
        if (l.at("player") == "0") ++shot[std::stoi(l.at("type"))];
    for (int t : types) {
        EXPECT_GT(spawned[t], 0) << "type " << t << " never came";
        EXPECT_GT(shot[t], 0) << "type " << t << " never shot dead";
    }
}

Kov4Picture Kov4KeepPicture(const std::string& pngBytes, const std::string& name) {
    Kov4Picture p = Kov4ReadPicture(pngBytes);
    std::vector<uint8_t> rgba;
    // Kov4SavePng takes four channels, so each pixel gets a full alpha.
    for (size_t k = 0; k < p.rgb.size(); k += 3) rgba.insert(rgba.end(), {p.rgb[k], p.rgb[k + 1], p.rgb[k + 2], 255});
    Kov4SavePng(name.c_str(), rgba, p.w, p.h);
    return p;
}

// Entry i of the pictures, the shots and the route belong together. Returns how many pictures were
// checked, so that a caller can tell a pass from a run in which none was reached.
size_t Kov4ExpectScenePictures(const Kov4Play& r, const std::vector<std::pair<int, long>>& pictures,
                               const std::vector<int>& route, long end, const std::string& prefix) {
    EXPECT_GE(r.shots.size(), pictures.size());
    const auto hits = Kov4TraceLines(r.trace, "hit");
    size_t checked = 0;
    for (size_t i = 0; i < pictures.size() && i < r.shots.size() && i < route.size(); ++i) {
        const long f = pictures[i].second;
        // Lets a shortened play be checked on the pictures it got to.
        if (f >= end) continue;
        SCOPED_TRACE("scene " + std::to_string(pictures[i].first) + ", frame " + std::to_string(f));
        EXPECT_EQ(pictures[i].first, route[i]);
        if (r.shots[i].empty()) {
            ADD_FAILURE() << "no picture";
            continue;
        }
        const Kov4Picture p = Kov4KeepPicture(r.shots[i], prefix + "_" + std::to_string(f));
        EXPECT_GT(Kov4Filled(p), 0.5);
        EXPECT_GE(Kov4TexturedSurfaces(p), 3);
        bool hit = false;
        for (const auto& h : hits) {
            const long at = std::stol(h.at("frame"));
            // The hit must come in the three frames after the picture: for frame 5200, from 5201
            // to 5203.
            hit = hit || (at > f && at <= f + 3 && h.at("player") == "0");
        }
        EXPECT_TRUE(hit) << "no living enemy hit on the screen";
        ++checked;
    }
    return checked;
}
