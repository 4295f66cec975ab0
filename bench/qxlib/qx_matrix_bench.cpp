// Matrix and quaternion products of the QX math.
#include <benchmark/benchmark.h>

#include "qxlib/Math/qxmath.h"

namespace {

void BM_QxMultiplyMatrix(benchmark::State& state) {
    QXS_MATRIX a, b, r;
    qxMakeRotateXYZMatrix(&a, 0x1234, 0x2345, 0x3456);
    // The translation is written back into the matrix it reads, so the timed product gets a
    // rotation and an offset together.
    qxTranslateMatrix(&a, &a, 1, 2, 3);
    qxMakeRotateZXYMatrix(&b, 0x4321, 0x0321, 0x1021);
    for (auto _ : state) {
        // Handing out the address makes the compiler assume a may have changed, so the product
        // cannot be computed once and moved out of the loop.
        benchmark::DoNotOptimize(&a);
        qxMultiplyMatrix(&r, &a, &b);
        benchmark::DoNotOptimize(r.m[12]);
    }
}
BENCHMARK(BM_QxMultiplyMatrix);

void BM_QxMultiplyProjectionMatrix(benchmark::State& state) {
    QXS_MATRIX p, m, r;
    qxMakePerspectiveMatrix(&p, 0x2AAA, 1.333f, 1.0f, 1000.0f);
    qxMakeRotateXYZMatrix(&m, 0x1234, 0x2345, 0x3456);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&m);
        qxMultiplyProjectionMatrix(&r, &p, &m);
        benchmark::DoNotOptimize(r.m[15]);
    }
}
BENCHMARK(BM_QxMultiplyProjectionMatrix);

void BM_QxRotateXYZMatrixFast(benchmark::State& state) {
    int a = 0;
    for (auto _ : state) {
        QXS_MATRIX m = qxgUnitMatrix;  // fresh each time: repeated rotations would drift to denormals
        benchmark::DoNotOptimize(&m);
        // The three angles stay 0x100 apart and advance together, so the work differs from pass to
        // pass.
        qxRotateXYZMatrixFast(&m, a, a + 0x100, a + 0x200);
        benchmark::DoNotOptimize(m.m[0]);
        a += 7;
    }
}
BENCHMARK(BM_QxRotateXYZMatrixFast);

void BM_QxQuaternionMatrix(benchmark::State& state) {
    QXS_QUATERNION q;
    qxMakeRotateAxisQuaternion(&q, 1, 2, 3, 0x1000);
    const QXS_MATRIX src = qxgUnitMatrix;
    QXS_MATRIX m;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&q);
        // The source is kept apart from the output, so each pass reads the same unit matrix
        // whatever the last one wrote to m.
        qxQuaternionMatrix(&m, &src, &q);
        benchmark::DoNotOptimize(m.m[0]);
    }
}
BENCHMARK(BM_QxQuaternionMatrix);

void BM_QxSlerpQuaternion(benchmark::State& state) {
    QXS_QUATERNION a, b, r;
    qxMakeRotateAxisQuaternion(&a, 1, 0, 0, 0x1000);
    qxMakeRotateAxisQuaternion(&b, 0, 1, 1, 0x3000);
    float t = 0.0f;
    for (auto _ : state) {
        qxSlerpQuaternion(&r, &a, &b, t);
        benchmark::DoNotOptimize(r.w);
        // The test reads t before the step, so t climbs by 0.01 until one value just above 1 has
        // gone through the slerp, then returns to 0.
        t = t > 1.0f ? 0.0f : t + 0.01f;
    }
}
BENCHMARK(BM_QxSlerpQuaternion);

void BM_QxSinCos(benchmark::State& state) {
    int a = 0;
    float s, c;
    for (auto _ : state) {
        qxSinCos(a, &s, &c);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
        a += 0x1234;
    }
}
BENCHMARK(BM_QxSinCos);

}  // namespace
