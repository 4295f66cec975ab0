// The motion controllers of a full zako pool: 512 characters of 39 nodes, each remapped from
// its motion skeleton, playing a current motion over a fading one with a blend motion on the
// upper body, Pre and Main every frame, against the 16.7 ms frame, with the allocations a
// frame makes (none: the shots are allocated when the models are attached).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/frame_report.h"
#include "game/enemy/motion_union.h"
#include "game/frame/bank_table.h"
#include "game/frame/data_mgr.h"
#include "game/frame/frame_rate.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr int kZako = 512;
constexpr int kNodes = 39;
constexpr int kBank = 207;
constexpr float kLast = 40.0f;

// Spine of 8, head of 3, two arms of 7, two legs of 7 under the hips.
std::vector<uint8_t> Skeleton() {
    std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0, {0, 1.0f, 0})};
    auto chain = [&](int parent, int length, QXS_VECTOR step) {
        for (int i = 0; i < length; ++i) {
            nodes.push_back(QxNode(parent, step));
            parent = int(nodes.size()) - 1;
        }
        return parent;
    };
    const int chest = chain(1, 8, {0, 0.1f, 0});
    chain(chest, 3, {0, 0.1f, 0});
    chain(chest, 7, {0.1f, 0, 0});
    chain(chest, 7, {-0.1f, 0, 0});
    chain(1, 3, {0.1f, -0.3f, 0});
    chain(1, 3, {-0.1f, -0.3f, 0});
    nodes.resize(kNodes, QxNode(1, {0, 0, 0.05f}));
    QvifWriter w;
    QxWriteNodeObject(w, nodes);
    return w.Finish();
}

// Translation on the hips, rotation (16-bit angles, slerp) on the nodes given, over 0..40.
std::vector<uint8_t> Motion(float phase, int first, int last) {
    std::vector<QxTrack> tracks;
    std::vector<QXS_KEY_F3> hips;
    for (int k = 0; k <= int(kLast); k += 4) hips.push_back({float(k), {0, 1.0f, 0.05f * k}});
    if (first <= 1) tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, hips));
    for (int n = first; n <= last; ++n) {
        std::vector<QXS_KEY_A16_3> keys;
        for (int k = 0; k <= int(kLast); k += 4) {
            QXS_KEY_A16_3 key = {int16_t(k), {}};
            for (int a = 0; a < 3; ++a) key.angle[a] = int16_t(3000.0f * std::sin(0.2f * k + phase + a + 0.3f * n));
            keys.push_back(key);
        }
        tracks.push_back(QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kQxInterpSlerp | kQxPlayClamp, n, keys));
    }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, kLast, tracks);
    return w.Finish();
}

void BM_MotionUnionZakoPool(benchmark::State& state) {
    BankRig rig;
    BankWriter bank;
    bank.Add(0, "QMOT", Motion(0.0f, 1, kNodes - 1));  // walk
    bank.Add(0, "QMOT", Motion(1.3f, 1, kNodes - 1));  // run
    bank.Add(0, "QMOT", Motion(2.1f, 10, 19));         // an arm's wave
    bank.Add(0, "QMDL", Skeleton());
    if (!rig.ok() || !BankWriteFile(rig.BankPath((std::string(DataBankTypeTable[kBank].name) + ".bnk").c_str()), bank)) {
        state.SkipWithError("no bank");
        return;
    }
    BankRig::Load(kBank);
    if (DataMgr_GetDataNum(kBank) != 4) {
        state.SkipWithError("the bank did not load");
        return;
    }
    CFrameRateMgr pacer;
    pacer.m_frameStep = 1.0f;
    pFrameRateMgr = &pacer;
    int remap[kNodes];
    for (int i = 0; i < kNodes; ++i) remap[i] = i;
    std::vector<std::unique_ptr<CMotionUnion>> zako;
    for (int i = 0; i < kZako; ++i) {
        auto* z = new CMotionUnion;
        zako.emplace_back(z);
        z->m_defaultBank = kBank;
        z->AttachModel(DataMgr_DuplicateObject3D(kBank, 0));
        z->SetRemapTable(remap, kNodes);
        z->ChangeMotion(1, 0, float(i % 40) / 40.0f, 1.0f, -1, 0);
        z->Pre();
        z->Main();
        z->ChangeMotion(0, 1, float(i % 17) / 40.0f, 1.0f, -1, 0);
        z->StartBlendMotion(kBank, 2);
        z->m_current.blend[0].endMode = kMotionBlendEndWrap;
        // The fade is held halfway, so every frame mixes the two motions.
        z->m_earlier[0].weight = 0.5f;
        z->m_earlier[0].weightRate = 0.0f;
    }
    KfVectorQXGL diff;
    ZvBenchRunFrames(state, "zako_ns", kZako, [&] {
        for (auto& z : zako) {
            z->Pre();
            z->GetMotionDiff(&diff);
            z->Main();
        }
        benchmark::DoNotOptimize(diff);
    });
    zako.clear();
    pFrameRateMgr = nullptr;
    BankRig::FrameEnd();
}
BENCHMARK(BM_MotionUnionZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
