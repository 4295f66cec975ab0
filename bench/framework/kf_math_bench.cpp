// Hot Kf math: matrix and quaternion products, rotations, point transforms, the polynomial sine.
#include <benchmark/benchmark.h>

#include "bench/framework/bench_ring.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"

namespace {

struct Operands {
    KfMatrixQXGL m[kBenchRing];
    KfQuaternionQXGL q[kBenchRing];
    KfVectorQXGL points[kBenchRing];
    Operands() {
        for (int k = 0; k < kBenchRing; ++k) {
            KfUnitMatrix(&m[k]);
            KfRotateMatrixXYZ(&m[k], &m[k], k * 977, k * 1511, k * 2287);
            m[k][12] = static_cast<float>(k);
            KfAngleToQuaternionXYZ(&q[k], k * 977, k * 1511, k * 2287);
            points[k] = {float(k), float(-k), 1.0f, 1.0f};
        }
    }
};

const Operands& Ops() {
    static const Operands ops;
    return ops;
}

void BM_KfMulMatrix4x3(benchmark::State& state) {
    KfMatrixQXGL acc = Ops().m[1];
    RunOverRing(state, [&](int k) {
        KfMulMatrix4x3(&acc, &Ops().m[k], &acc);
        benchmark::DoNotOptimize(acc);
    });
}
BENCHMARK(BM_KfMulMatrix4x3);

void BM_KfRotateMatrixXYZ(benchmark::State& state) {
    KfMatrixQXGL out;
    RunOverRing(state, [&](int k) {
        KfRotateMatrixXYZ(&out, &Ops().m[k], 1000 + k, 2000 - k, 3000 + k);
        benchmark::DoNotOptimize(out);
    });
}
BENCHMARK(BM_KfRotateMatrixXYZ);

void BM_KfCalcPoints(benchmark::State& state) {
    KfVectorQXGL out[kBenchRing];
    RunOverRing(state, [&](int k) {
        KfCalcPoints(out, &Ops().m[k], Ops().points, kBenchRing);
        benchmark::DoNotOptimize(out);
    });
    state.SetItemsProcessed(state.iterations() * kBenchRing);
}
BENCHMARK(BM_KfCalcPoints);

void BM_KfMulQuaternion(benchmark::State& state) {
    KfQuaternionQXGL acc = Ops().q[1];
    RunOverRing(state, [&](int k) {
        KfMulQuaternion(&acc, &acc, &Ops().q[k]);
        benchmark::DoNotOptimize(acc);
    });
}
BENCHMARK(BM_KfMulQuaternion);

void BM_KfGetQuaternionSlerp(benchmark::State& state) {
    KfQuaternionQXGL out;
    RunOverRing(state, [&](int k) {
        KfGetQuaternionSlerp(&out, &Ops().q[k], &Ops().q[RingNext(k, 7)], 0.3f);
        benchmark::DoNotOptimize(out);
    });
}
BENCHMARK(BM_KfGetQuaternionSlerp);

void BM_KfQuaternionToMatrix(benchmark::State& state) {
    KfMatrixQXGL out;
    RunOverRing(state, [&](int k) {
        KfQuaternionToMatrix(&out, &Ops().q[k]);
        benchmark::DoNotOptimize(out);
    });
}
BENCHMARK(BM_KfQuaternionToMatrix);

void BM_KfSinCos(benchmark::State& state) {
    float s, c;
    RunOverRing(state, [&](int k) {
        KfSinCos(&s, &c, k * 4099);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
    });
}
BENCHMARK(BM_KfSinCos);

}  // namespace
