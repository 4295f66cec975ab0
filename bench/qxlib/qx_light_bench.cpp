// Per-view and per-frame costs of the light and print work that needs no GL: a light motion
// into a copy of a spot light, a Kf context send with nothing changed, and queueing a line of
// debug text.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/qxlib/qx_bench_support.h"
#include "framework/kf_vorn/kf_context.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Print/qxprint.h"

namespace {

// Keys sit on whole frames from 0, so with 60 of them the tracks and the motion end at frame 59.
constexpr int kKeys = 60;

// A target spot light with colour, intensity, position, target and both cone angles animated,
// 60 keys a track.
struct SpotMotion {
    QXS_LIGHTPTR* light;
    QXS_MOTION* motion;
    QXS_LIGHTPTR* out;

    SpotMotion() {
        light = QxBenchArray<QXS_LIGHTPTR>(1);
        auto* spot = QxBenchArray<QXS_LIGHT_TARGETSPOT>(1);
        const float white[4] = {1, 1, 1, 1};
        qxSetUpTargetSpotLight(spot, white, 1, 0, 5, 0, 0, 0, 0, 0x800, 0x1000, 1, 10);
        light->type = kQxLightTargetSpot;
        light->light = spot;
        // One zeroed block: the header with 100 bytes behind it, because the result is a copy of
        // the light and not just a pointer to it.
        out = reinterpret_cast<QXS_LIGHTPTR*>(QxBenchArray<uint8_t>(sizeof(QXS_LIGHTPTR) + 100));
        motion = QxBenchArray<QXS_MOTION>(1);
        QXS_SUBMOTION* subs = QxBenchArray<QXS_SUBMOTION>(6);
        // Only the first component moves: with s = 0.1 it runs from 0 at key 0 to 5.9 at key 59.
        auto f3 = [](float s) {
            QXS_KEY_F3* k = QxBenchArray<QXS_KEY_F3>(kKeys);
            for (int i = 0; i < kKeys; ++i) k[i] = {float(i), {s * i, 1.0f, 0.5f}};
            return k;
        };
        auto f1 = [] {
            QXS_KEY_F1* k = QxBenchArray<QXS_KEY_F1>(kKeys);
            for (int i = 0; i < kKeys; ++i) k[i] = {float(i), 0.5f + 0.01f * i};
            return k;
        };
        // Angles climb from 0x800 by 16 a key, to 2992 at key 59. Both cone tracks use these
        // values, so the two angles stay equal.
        auto a32 = [] {
            QXS_KEY_A32_1* k = QxBenchArray<QXS_KEY_A32_1>(kKeys);
            for (int i = 0; i < kKeys; ++i) k[i] = {float(i), 0x800 + 16 * i};
            return k;
        };
        QxBenchTrack(&subs[0], kQxLightTrackColor, kQxInterpLinear, 0, f3(0.01f), kKeys);
        QxBenchTrack(&subs[1], kQxLightTrackIntensity, kQxInterpLinear, 0, f1(), kKeys);
        QxBenchTrack(&subs[2], kQxLightTrackPosition, kQxInterpLinear, 0, f3(0.1f), kKeys);
        QxBenchTrack(&subs[3], kQxLightTrackTarget, kQxInterpLinear, 0, f3(-0.1f), kKeys);
        QxBenchTrack(&subs[4], kQxLightTrackInnerAngle | 0x8, kQxInterpLinear, 0, a32(), kKeys);
        QxBenchTrack(&subs[5], kQxLightTrackOuterAngle | 0x8, kQxInterpLinear, 0, a32(), kKeys);
        *motion = {kQxMotionLight | kQxPlayRepeat, 0.0f, float(kKeys - 1), 6, {}};
        // The initialiser above leaves this pointer empty; its count of 6 must match the length of
        // subs.
        motion->subMotions = subs;
    }
};

void QxLightMotionSpot(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count, and the arena arrays are not freed.
    static SpotMotion m;
    float frame = 0.0f;
    for (auto _ : state) {
        qxCalcLightMotion(m.out, m.light, m.motion, frame);
        // Steps of 0.37 land mostly between keys, so interpolation is timed too. The frame peaks
        // near 58.09, then restarts before the end at 59.
        frame = frame < 58.0f ? frame + 0.37f : 0.0f;
        benchmark::DoNotOptimize(m.out->light.get());
    }
}
BENCHMARK(QxLightMotionSpot);

void KfSendContextUnchanged(benchmark::State& state) {
    // Set up once outside the loop, so nothing alters the context between sends.
    KfInitContext();
    KfValidateContext(kKfContextSystem | kKfContextLight);
    for (auto _ : state) {
        KfSendContext();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(KfSendContextUnchanged);

void QxPrintLine(benchmark::State& state) {
    static std::vector<uint8_t> buffer(static_cast<size_t>(qxGetPrintBufferSize(64)));
    const uint32_t texture = 1;  // a caller's font: no GL
    for (auto _ : state) {
        // Restarting each pass keeps the queue at one line of 22 characters; otherwise lines would
        // pile up in the buffer.
        qxInitPrint(buffer.data(), 64, &texture);
        benchmark::DoNotOptimize(qxPrint(2, 3, "SCORE %08d  LIFE %d", 1234567, 3));
    }
    qxExitPrint();
}
BENCHMARK(QxPrintLine);

}  // namespace
