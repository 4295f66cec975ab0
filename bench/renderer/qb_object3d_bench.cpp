// Model instances at the game's scale: the 60-bone character as 60 instances, each linking two
// motions (walk into run) and rebuilding its node matrix shot every frame, against the 16.7 ms
// frame, with the allocations a frame makes (none: the builders' TRS lists are reused).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/qxlib/qx_bench_body.h"
#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "framework/zv_heap.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"

namespace {

constexpr int kInstances = 60;

// A model and motions around the shared body's records (placed in memory, not loaded).
QbModel* BodyModel(const QXS_OBJECT* object) {
    auto* model = new QbModel(static_cast<const QbModel*>(nullptr));
    model->m_qxObject = new QbQxObject(object);
    model->m_ownsObject = 1;
    model->m_dataKind = kQbDataKindQx;
    model->m_nodeCount = uint32_t(object->nodeCount);
    return model;
}

QbMotion* BodyMotion(QXS_MOTION* record) {
    auto* motion = new QbMotion(nullptr, 0);
    motion->m_qxMotion = new QbQxMotion(nullptr, 0);
    motion->m_qxMotion->m_motion = record;
    motion->m_ownsMotion = 1;
    motion->m_status &= ~kZvStatusError;
    motion->m_status |= kZvStatusDone;
    return motion;
}

void BM_QbObject3DLinkedPoses(benchmark::State& state) {
    QbSystemConfigure c = {};
    c.textureHeapSize = 64 * 1024;
    c.objectHeapSize = 1 << 20;
    c.entryWorkSize = 64 * 1024;
    void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    QbSystemInit(nullptr, 0, nullptr, &c, buffer);
    {
        qxbench::Body& body = qxbench::Shared();
        QbModel* model = BodyModel(body.object);
        QbMotion* walk = BodyMotion(body.walk);
        QbMotion* run = BodyMotion(body.run);
        std::vector<QbObject3D*> instances;
        for (int i = 0; i < kInstances; ++i) instances.push_back(new QbObject3D(model, run));
        float frame = 0.0f;
        // The first frame sizes the builders' lists.
        for (QbObject3D* o : instances) {
            o->SetLink(walk, 0.0f, 0.5f);
            o->_calculateNodeMatrix();
        }
        const ZvBenchAllocCounts before = ZvBenchAllocNow();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto _ : state) {
            frame += 1.0f;
            for (int i = 0; i < kInstances; ++i) {
                QbObject3D* o = instances[size_t(i)];
                o->SetFrameMotion(frame + float(i));
                o->SetLink(walk, frame * 0.5f, float(i % 10) / 10.0f);
                o->_calculateNodeMatrix();
                benchmark::DoNotOptimize(o->m_nodeShot->Matrices());
            }
        }
        const ZvBenchAllocCounts used = ZvBenchAllocNow() - before;
        ZvBenchReportFrame(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                           "instance_ns", kInstances, used);
        for (QbObject3D* o : instances) o->Destroy();
        walk->Destroy();
        run->Destroy();
        model->Destroy();
        QbSystemEndFrame();
    }
    QbSystemFinish();
    ZvHeapFree(buffer, 0);
}
BENCHMARK(BM_QbObject3DLinkedPoses)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
