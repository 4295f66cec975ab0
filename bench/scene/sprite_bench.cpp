// The ZeroZedozo player at the size of a busy screen: a 64-cast scene (a root with 63
// children, each with moving, rotating, scaling, colour and pattern tracks) advanced and
// evaluated into its draw queue each frame, against the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/frame_report.h"
#include "scene/csl_player.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

using namespace ZeroZedozo;

// Scene64 writes a scene block in memory, and the benchmark loads it with a matching crop block
// into a CSpritePlayer. Each measured frame advances the player by one frame and then recalculates
// its draw queue. One index ties a cast to its matrix, face and motion.
constexpr int kCasts = 64;

std::vector<uint8_t> Scene64() {
    DblkScene s;
    DblkFamily f;
    DblkBank bank;
    bank.endFrame = 120;
    for (int i = 0; i < kCasts; ++i) {
        DblkCast c;
        c.matrixIndex = i;
        c.faceMatrixIndex = i;
        // Child and sibling are cast indices, with -1 for none. Cast 0 points to cast 1, casts 1
        // to 62 each point to the next, and cast 63 ends the chain, so all 63 are children of the
        // root.
        c.child = i == 0 ? 1 : -1;
        c.sibling = i > 0 && i + 1 < kCasts ? i + 1 : -1;
        c.flags = i ? 0x1F : 0;
        f.casts.push_back(c);
        DblkFace face;
        face.matrixIndex = i;
        face.width = 32;
        face.height = 32;
        face.patterns = {{1, 1}, {1, 2}};
        f.faces.push_back(face);
        DblkMotion m;
        m.id = i;
        // X returns to its starting value at frame 120, the bank's end, so it loops without a
        // jump, while Y falls from 200 back to 0.
        m.tracks[kDblkX].keys = {DblkFloatKey(0, float(i)), DblkFloatKey(60, float(i) + 50, 3, 1, 0),
                                 DblkFloatKey(120, float(i))};
        m.tracks[kDblkY].keys = {DblkFloatKey(0, 0), DblkFloatKey(120, 200)};
        m.tracks[kDblkRotation].keys = {DblkFloatKey(0, 0), DblkFloatKey(120, 720)};
        m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1), DblkFloatKey(120, 2)};
        m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 1), DblkFloatKey(120, 2)};
        m.tracks[kDblkColor].keys = {DblkColorKey(0, 255, 255, 255, 255), DblkColorKey(120, 0, 128, 255, 64)};
        m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0, 2), DblkIntKey(60, 1, 2)};
        // Relies on the four vertex tracks having consecutive numbers from kDblkVertex0.
        for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {DblkColorKey(0, 255, 255, 255, 255)};
        bank.motions.push_back(m);
    }
    s.families.push_back(f);
    s.banks.push_back(bank);
    return WriteDblkScene(s);
}

void BM_ZzCalcScene64Casts(benchmark::State& state) {
    std::vector<uint8_t> sceneBlock = Scene64();
    DblkCropList l;
    l.pictureID = 1;
    // Crops 1 and 2 of picture 1 are the ones the faces' patterns {1, 1} and {1, 2} refer to.
    l.crops = {{1, 0, 0, 0.5f, 1}, {2, 0.5f, 0, 1, 1}};
    std::vector<uint8_t> cropBlock = WriteDblkTexCrops({l});
    // Both byte vectors are declared before the scene and crops built on them, and so outlive
    // them.
    CScene scene(sceneBlock.data(), sceneBlock.size());
    CTexCrops crops(cropBlock.data(), cropBlock.size());
    CSpritePlayer player;
    player.SetTexCrops(&crops);
    player.SetScene(&scene);
    player.InitializeScene();
    // The run may last longer than the 120 frames of the bank; looping keeps the tracks moving.
    player.SetLoop(true);
    // A full queue proves that the whole scene was accepted, and makes the index kCasts - 1 read
    // below valid.
    if (player.GetQueueCount() != kCasts) {
        state.SkipWithError("scene refused");
        return;
    }
    ZvBenchRunFrames(state, "cast_ns", kCasts, [&] {
        player.NextFrame(1.0f);
        player.CalcScene(false);
        benchmark::DoNotOptimize(player.GetDrawQueue(kCasts - 1)->point[3]);
    });
}
BENCHMARK(BM_ZzCalcScene64Casts)->Unit(benchmark::kMicrosecond);

}  // namespace
