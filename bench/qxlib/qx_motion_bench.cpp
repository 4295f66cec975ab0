// Motion evaluation of a 60-node skeleton with three tracks per node (translation, rotation
// and scale, 60 keys each), on the TRS path and on the matrix path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "bench/qxlib/qx_bench_support.h"
#include "qxlib/Node/qxmotion.h"

namespace {

constexpr int kNodes = 60;
constexpr int kKeys = 60;

struct Skeleton {
    QXS_OBJECT* object;
    QXS_MOTION* motion;
    // Holds the same parent indices as the nodes, as plain ints for the matrix path to look up.
    int parent[kNodes];

    Skeleton() {
        object = QxBenchArray<QXS_OBJECT>(1);
        QXS_NODE* nodes = QxBenchArray<QXS_NODE>(kNodes);
        for (int i = 0; i < kNodes; ++i) {
            // A parent's index is lower than its child's, which lets the matrix path run in plain
            // index order. Node 59 hangs from 19, then 6, 1 and the root 0.
            parent[i] = i == 0 ? -1 : (i - 1) / 3;  // a bushy tree about four levels deep
            nodes[i].parent = static_cast<int16_t>(parent[i]);
            nodes[i].matrix = -1;
            // The hierarchy is given by the parent index alone; the child and sibling links stay
            // at -1.
            nodes[i].child = nodes[i].sibling = -1;
            nodes[i].translation = {0.0f, 1.0f, 0.0f};
            nodes[i].scale = {1.0f, 1.0f, 1.0f};
            nodes[i].invBind = qxgUnitMatrix;
        }
        object->nodeCount = kNodes;
        object->nodes = nodes;

        motion = QxBenchArray<QXS_MOTION>(1);
        QXS_SUBMOTION* subs = QxBenchArray<QXS_SUBMOTION>(kNodes * 3);
        for (int i = 0; i < kNodes; ++i) {
            QXS_KEY_F3* t = QxBenchArray<QXS_KEY_F3>(kKeys);
            QXS_KEY_QUAT_4* r = QxBenchArray<QXS_KEY_QUAT_4>(kKeys);
            QXS_KEY_F3* s = QxBenchArray<QXS_KEY_F3>(kKeys);
            for (int k = 0; k < kKeys; ++k) {
                const float f = static_cast<float>(k);
                t[k] = {f, {std::sin(f * 0.1f + i), 1.0f, std::cos(f * 0.2f)}};
                // The mask keeps the angle within 0 to 0x3FFF: for node 0, key 20 gives 19540,
                // which wraps to 3156.
                qxMakeRotateAxisQuaternion(&r[k].q, 1.0f, 0.3f * i, 0.5f, (k * 977 + i * 131) & 0x3FFF);
                r[k].frame = f;
                s[k] = {f, {1.0f, 1.0f + 0.01f * k, 1.0f}};
            }
            const uint32_t flags[3] = {kQxTrackTranslate, kQxTrackQuaternion, kQxTrackScale};
            const uint32_t kinds[3] = {kQxInterpLinear, kQxInterpSlerp, kQxInterpLinear};
            void* keys[3] = {t, r, s};
            // Tracks are stored node by node, three in a row, so node 2's quaternion track is
            // entry 7. The running index of the matrix path depends on this grouping.
            for (int j = 0; j < 3; ++j) QxBenchTrack(&subs[i * 3 + j], flags[j], kinds[j], i, keys[j], kKeys);
        }
        motion->flags = kQxMotionNode | kQxPlayRepeat;
        motion->start = 0.0f;
        // Keys sit on whole frames from 0, so the last of the 60 is at frame 59.
        motion->end = static_cast<float>(kKeys - 1);
        motion->subMotionCount = kNodes * 3;
        motion->subMotions = subs;
    }
};

Skeleton& Shared() {
    // Built on the first call and then used by both benchmarks, which call this before their timed
    // loops, so making the keys is not measured.
    static Skeleton s;
    return s;
}

void BM_QxMotionTRSList60Nodes(benchmark::State& state) {
    Skeleton& sk = Shared();
    QXS_TRS* list = QxBenchArray<QXS_TRS>(kNodes);
    float frame = 0.0f;
    for (auto _ : state) {
        qxCalcTRSListMotion(list, sk.object, sk.motion, frame);
        benchmark::DoNotOptimize(list[kNodes - 1].rotation.w);
        frame += 0.37f;
        // Frames run well past the motion's end at 59, so the repeat mapping is exercised too; the
        // count restarts after about 541 passes.
        if (frame > 200.0f) frame = 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    ZvArenaFree(list);
}
BENCHMARK(BM_QxMotionTRSList60Nodes);

// Node matrices in index order, each from its parent's, with the running sub-motion index.
void BM_QxMotionMatrixPath60Nodes(benchmark::State& state) {
    Skeleton& sk = Shared();
    QXS_MATRIX* list = QxBenchArray<QXS_MATRIX>(kNodes);
    const QXS_NODE* nodes = sk.object->nodes.get();
    float frame = 0.0f;
    for (auto _ : state) {
        float mapped;
        qxCalcMotionFrame(&mapped, sk.motion->flags, sk.motion->start, sk.motion->end, frame);
        // The search starts again at the first track for every frame; each call below returns the
        // index from which the next node goes on.
        int sub = 0;
        for (int i = 0; i < kNodes; ++i) {
            // Seeds the node with its parent's finished matrix, which the motion core then updates
            // in place. Going through the nodes in another order could pick up a matrix from the
            // previous frame.
            list[i] = i == 0 ? qxgUnitMatrix : list[sk.parent[i]];
            sub = qxCalcNodeMotionCore(&list[i], nullptr, nullptr, &nodes[i], i, sk.motion, sub, mapped);
        }
        benchmark::DoNotOptimize(list[kNodes - 1].m[12]);
        frame += 0.37f;
        if (frame > 200.0f) frame = 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    ZvArenaFree(list);
}
BENCHMARK(BM_QxMotionMatrixPath60Nodes);

}  // namespace
