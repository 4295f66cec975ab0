// Posing a 60-node skinned skeleton into a matrix palette per call: the rest pose, a motion
// (with and without view clipping of every node), a TRS list, a link of two motions, and the
// blend of a motion over a base list.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/qxlib/qx_bench_body.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"

namespace {

using namespace qxbench;

void BM_QxPoseRestPalette60(benchmark::State& state) {
    Body& b = Shared();
    Pose p;
    for (auto _ : state) {
        qxCalcMatrixPalette(p.palette, nullptr, b.object, &p.base, &p.stack, 0);
        benchmark::DoNotOptimize(p.palette[kBones - 1].m[12]);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_QxPoseRestPalette60);

void BM_QxPoseMotionPalette60(benchmark::State& state) {
    Body& b = Shared();
    Pose p;
    float frame = 0.0f;
    for (auto _ : state) {
        qxCalcMatrixPaletteMotion(p.palette, nullptr, b.object, b.walk, frame, &p.base, &p.stack, 0);
        benchmark::DoNotOptimize(p.palette[kBones - 1].m[12]);
        frame = NextFrame(frame);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_QxPoseMotionPalette60);

// Every node's bounding sphere tested against a 640 x 480 perspective view.
void BM_QxPoseMotionPaletteClipped60(benchmark::State& state) {
    Body& b = Shared();
    Pose p;
    qxgScreen.centerX = 320.0f;
    qxgScreen.centerY = 240.0f;
    qxgClip3d = {1000.0f, 1.0f, 319.0f, -320.0f, 239.0f, -240.0f};
    qxMakePerspectiveMatrix(&qxgProjectionMatrix, 0x2AAA, 640.0f / 480.0f, 1.0f, 1000.0f);
    qxgProjectionType = kQxProjectionPerspective;
    qxSetClipPlane();
    float frame = 0.0f;
    for (auto _ : state) {
        std::memset(p.status, 0, sizeof(uint32_t) * kBones);
        qxCalcMatrixPaletteMotion(p.palette, p.status, b.object, b.walk, frame, &p.base, &p.stack, 0x1);
        benchmark::DoNotOptimize(p.status[kBones - 1]);
        frame = NextFrame(frame);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_QxPoseMotionPaletteClipped60);

void BM_QxPoseLinkPalette60(benchmark::State& state) {
    Body& b = Shared();
    Pose p;
    float frame = 0.0f;
    for (auto _ : state) {
        qxCalcMatrixPaletteLinkMotion(p.palette, nullptr, b.object, b.walk, frame, b.run, frame * 1.5f, 0.3f, &p.base,
                                      &p.stack, 0);
        benchmark::DoNotOptimize(p.palette[kBones - 1].m[12]);
        frame = NextFrame(frame);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_QxPoseLinkPalette60);

// The cross-fade a character does while changing motions: both motions into TRS lists, linked,
// then the palette from the linked list.
void BM_QxPoseBlendLinkTRSPalette60(benchmark::State& state) {
    Body& b = Shared();
    Pose p;
    QXS_TRS* a = QxBenchArray<QXS_TRS>(kBones);
    QXS_TRS* c = QxBenchArray<QXS_TRS>(kBones);
    qxCalcTRSList(a, b.object);
    float frame = 0.0f;
    for (auto _ : state) {
        qxBlendMotion(a, a, b.object, b.walk, frame, kQxBlendReplace);
        qxCalcTRSListMotion(c, b.object, b.run, frame * 1.5f);
        qxLinkMotion(c, a, c, kBones, 0.3f);
        qxCalcMatrixPaletteTRSList(p.palette, nullptr, b.object, c, &p.base, &p.stack, 0);
        benchmark::DoNotOptimize(p.palette[kBones - 1].m[12]);
        frame = NextFrame(frame);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
    ZvArenaFree(a);
    ZvArenaFree(c);
}
BENCHMARK(BM_QxPoseBlendLinkTRSPalette60);

}  // namespace
