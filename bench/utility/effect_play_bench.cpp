// The effect runtime at full load: one trunk whose branch holds 4096 primitive leaves with
// three commands each, run through exec, draw (sorted through the spangle server's sort
// manager) and post-exec every frame, against the 16.7 ms frame; what a frame allocates.
#include <benchmark/benchmark.h>

#include <cstring>

#include "arena/zv_arena.h"
#include "bench/support/frame_report.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_momserver.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

constexpr int kLeaves = 4096;
constexpr unsigned kKernelBytes = 64u << 20;
constexpr unsigned kMoveKind = 9100;

class Node : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    void ServerDraw(unsigned char part) override { m_drawn += part; }
    unsigned m_drawn = 0;
};
RykSpangleBase* MakeNode() { return new Node; }
unsigned Kind8() { return 8; }

// A command of the commonest shape: a move along the leaf's axes by its counter.
class Move : public _ufkMomBase {
public:
    Move(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}
    void ExecCallingNow(RyMatrix* m, float) override {
        const RyVector v = {0.01f * m_counter, 0.0f, 0.0f, 0.0f};
        CalcTranslateVectorMain(m, TRANS_OWN_AXES, &v, 0);
    }
    static unsigned GetId() { return kMoveKind; }
};

void BM_UfkTrunk4096Leaves(benchmark::State& state) {
    void* area = ZvArenaAlloc(kKernelBytes, 4096);
    RykInitGlintoraSystem(area, kKernelBytes);
    RykSpangleServer* spangles = new RykSpangleServer(kLeaves);
    spangles->AttachSpangle(MakeNode, Kind8);
    RykSetDefaultSpangleServer(spangles);
    UfkMomServer* registry = new UfkMomServer;
    registry->AttachMomentum(UfkMomSetUp<Move>, Move::GetId);

    UbMomData move;
    move.kind = kMoveKind;
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    c.countMin = kLeaves;
    UbMomList list;
    list.moms = {move, move, move};
    c.lists = {list};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    const UbChunk data = WriteUbda({t});
    void* chunk = ZvArenaAlloc(data.bytes.size(), 16);
    memcpy(chunk, data.bytes.data(), data.bytes.size());
    UfkDataInst* inst = new UfkDataInst(static_cast<RyChunk*>(chunk));
    UfkTrunk* trunk = new UfkTrunk(1.0f);
    trunk->Start(inst, 0, nullptr, registry);
    trunk->DrawQueued() = 1;
    auto frame = [&] {
        trunk->ServerExec(1.0f);
        trunk->ServerDraw();
        spangles->m_pSortManager->Release();
        trunk->ServerPostExec();
    };
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, frame);
    state.SetItemsProcessed(state.iterations() * kLeaves);
    delete trunk;
    delete inst;
    delete registry;
    RykEraseDefaultSpangleServer();
    delete spangles;
    RykExitGlintoraSystem();
    ZvArenaFree(chunk);
    ZvArenaFree(area);
}
BENCHMARK(BM_UfkTrunk4096Leaves)->Unit(benchmark::kMicrosecond);

}  // namespace
