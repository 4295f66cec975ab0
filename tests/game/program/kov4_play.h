// Plays of the program as its shipped input scripts drive it: kov4 on the fixed frame clock,
// with the warning and logo already shown, writing its trace, its log and the pictures of chosen
// frames; several plays side by side; and the play suites, whose plays are made once in a test
// run and read by every check of the suite.
//
// A play suite is a fixture class named XDisplay…Play deriving from Kov4PlaySuite, with a case
// named Play. Under CTest that case makes the plays and keeps them in ZV_KEPT_PLAYS/<suite>;
// the suite's other cases run after it and read them. A suite whose plays go on from another's
// board state may have a case named PlayOn, which makes those after Play, as a test of its own:
// then neither waits out the whole chain. Run any other way (the test binary under
// tools/headless-x.sh, a filter), the first case that asks makes them all in its process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/wav_reader.h"

struct Kov4PlaySpec {
    std::string script;            // the input script
    long endFrame = 0;             // the program ends after this frame
    std::vector<long> shotFrames;  // the frames whose pictures it writes
    std::vector<std::string> env;  // added to its environment ("NAME=value"), in place of a default of the same name
    bool sound = false;            // its mix written to a WAV file and read back
    bool firstPowerOn = false;     // no marker files yet: the warning and logo are shown
    std::string stateFrom;         // a board state whose images are copied in before the play
    int stateAfter = -1;           // the play (its place among the specs) whose board state, as it
                                   // left it, is copied in: this one starts once that one ended
};

struct Kov4Play {
    std::string trace, err;          // the run trace; its standard error and output
    std::vector<std::string> shots;  // the PNG bytes of each shot frame, in the order of the play's `shotFrames`
    WavFile sound;                   // its mix, when the play's `sound` asks for it
    std::string sram;                // the board state's SRAM image at its end
    int exitCode = -1;
};

// A setting for the plays on a test run's longest path (the long plays of cmake/zv.cmake): their
// rasterizer gets more threads, and so a larger share of a busy machine, than other plays'.
inline constexpr const char* kKov4LongPlayThreads = "LP_NUM_THREADS=8";

// Each spec played by a kov4 of its own, side by side (one that goes on from another's board
// state after that one), each writing into its directory of `dirs` (made when missing); the
// plays in the specs' order.
std::vector<Kov4Play> Kov4PlayAll(const std::vector<Kov4PlaySpec>& specs, const std::vector<std::string>& dirs);
// A play as Kov4PlayAll left it in `dir`; false when it did not get to its end there.
bool Kov4PlayRead(const std::string& dir, const Kov4PlaySpec& spec, Kov4Play* play);

// What tells two plays of one spec apart, a line each (none: the same), up to `spec`'s end frame
// (the shorter play's spec): trace lines of later frames and pictures past it are not compared.
// An empty trace or a missing picture counts: two plays that wrote nothing are not the same play.
std::vector<std::string> Kov4PlayDifferences(const Kov4Play& a, const Kov4Play& b, const Kov4PlaySpec& spec);

// The plays a stage test makes of its script. Outside the sanitizer build: the play as asked, and beside
// it the same on another heap (glibc without its per-thread caches reuses freed blocks in
// another order, the perturb byte fills every block it hands out and takes back, every loop
// runs on the main thread): what the game does must not depend on where its blocks lie, on
// bytes it never wrote or on how many threads share its work. In the sanitizer build the play
// once, ending after `sanitizedEnd` when that is earlier: a frame past every kind of scene,
// zombie and picture the checks need, which keeps that build's run short. The second play ends
// after `secondEnd` when that is earlier (0: where the first does), so a long play does not
// cost twice its frames; the two are compared up to its end.
std::vector<Kov4PlaySpec> Kov4PlayTwice(const Kov4PlaySpec& spec, long sanitizedEnd = 0, long secondEnd = 0);

// What a play wrote: the trace's lines of one kind, each as its fields (and "frame"); a picture,
// its rows top first; the share of a box's pixels (x0..x1, y0..y1) within 50 of a colour in
// every channel.
std::vector<std::map<std::string, std::string>> Kov4TraceLines(const std::string& trace, const std::string& kind);
struct Kov4Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
};
Kov4Picture Kov4ReadPicture(const std::string& pngBytes);
// The picture read, and kept beside the test's output as <name>.png.
Kov4Picture Kov4KeepPicture(const std::string& pngBytes, const std::string& name);
double Kov4ShareNear(const Kov4Picture& p, int x0, int x1, int y0, int y1, int r, int g, int b);
// The share of the picture's pixels not of the clear colour (black).
double Kov4Filled(const Kov4Picture& p);
// Textured surfaces: blocks of 16 x 16 whose brightness varies (a pattern, not a flat colour),
// gathered by their mean colour and how much they vary into groups (a block joins the nearest
// group within 30 of it, else starts one); the groups that hold at least 4% of the picture.
int Kov4TexturedSurfaces(const Kov4Picture& p);
// The share of stage `stage`'s action-scene frames (from the start of its scene `firstAction`
// or a later one to its clear, less its boss stage and its scene `bossScene`; with firstAction
// -1 every scene's from the stage's first spawn on, its loading before that left out) in which
// the trace's "view" lines count a living enemy on the screen (docs/trace.md).
double Kov4ShareInView(const std::string& trace, int stage, int firstAction, int bossScene = -1);

// A walked stage's script comments: its "# pictures:" line (a frame of each scene before its
// first shot that hurt an enemy, as row:frame), its "# scenes:" line (the frames its scenes
// began in) and its last input frame.
struct Kov4SceneFrames {
    std::vector<std::pair<int, long>> pictures;
    std::vector<long> starts;
    long last = -1;
};
Kov4SceneFrames Kov4ReadSceneFrames(const std::string& script);
// The trace's scenes of stage `stage`: the first `played` rows of `route` in order, each begun
// in its frame of `starts`; with `whole` no other scene of the stage.
void Kov4ExpectRoute(const std::string& trace, int stage, const std::vector<int>& route, const std::vector<long>& starts,
                     size_t played, bool whole);
// Every type of `types` spawned and shot dead by the first player.
void Kov4ExpectTypesShotDead(const std::string& trace, const std::vector<int>& types);
// Each scene's picture before frame `end` (the play's shot i of `pictures[i]`), kept as
// <prefix>_<frame>.png: of the route's row i, the world filling the screen with three or more
// textured surfaces, and the first player's hit on a living enemy in the 3 frames after it.
// How many were checked.
size_t Kov4ExpectScenePictures(const Kov4Play& r, const std::vector<std::pair<int, long>>& pictures,
                               const std::vector<int>& route, long end, const std::string& prefix);

class Kov4PlaySuite : public ::testing::Test {
protected:
    // The suite's plays of `specs` (kept, or made now): skips the case without a display, fails it
    // when the display was required or the plays cannot be read. Call from SetUp.
    void UsePlays(const std::vector<Kov4PlaySpec>& specs);
    const std::vector<Kov4Play>& plays() const { return *plays_; }
    const std::vector<Kov4PlaySpec>& specs() const { return specs_; }
    // The first play, and the second (Kov4PlayTwice's other heap; none in the sanitizer build).
    const Kov4Play& a() const { return plays()[0]; }
    const Kov4Play* b() const { return plays().size() > 1 ? &plays()[1] : nullptr; }

private:
    static bool SuiteHasCase(const std::string& suite, const std::string& name);

    const std::vector<Kov4Play>* plays_ = nullptr;
    std::vector<Kov4PlaySpec> specs_;
};
