// Arbitrary bank files through every step of the data manager's load (read, archive check,
// entries by tag, texture references, 3D objects) without GL, then freed and the frame ended:
// a bank either loads with entries and objects that stay inside it, or is refused and left not
// loaded; nothing it took stays behind. An effect data holder loads from the bank's effect
// entries too (each with the entry after it as its resources) and gives back all it took.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "arena/zv_arena.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/effects/avp_diamante.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_heap.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kBank = 193;  // zn00a, read from "zn00a.bnk"
// The holder's data instances and essences live on the scene kernel's heap.
constexpr unsigned kKernelBytes = 8u << 20;
// Effect entries tried per input.
constexpr int kHolderLoads = 4;

BankRig* s_rig = nullptr;
void* s_kernel = nullptr;
// A server with no factories: embedded resources find none and stay unbound.
RykEssenceServer* s_essences = nullptr;

RykHeapStatus KernelHeap() {
    RykHeapStatus s = {};
    RykBase::_pHeap->GetStatus(&s, 0);
    return s;
}

// Each effect entry with the one after it as a holder's native and resource entries.
void LoadHolders(const DATABANKENTRYINFO& r) {
    const RykHeapStatus before = KernelHeap();
    CAvpDiamante h(1);
    int tried = 0;
    for (int n = 0; n < r.entryCount && tried < kHolderLoads; ++n) {
        if (DataMgr_GetKind(kBank, n) != kDataEffect) continue;
        ++tried;
        if (h.Load(kBank, n, n + 1)) {
            ZvFuzzCheck(h.m_loaded == 1 && h.m_pDataInst && h.m_pNativeCopy && h.m_pResourceCopy);
        } else {
            ZvFuzzCheck(!h.m_loaded && !h.m_pDataInst && !h.m_pNativeCopy && !h.m_pResourceCopy && !h.m_ppTrunks);
        }
    }
    h.Release();
    const RykHeapStatus after = KernelHeap();
    ZvFuzzCheck(after.useCount == before.useCount && after.useSize == before.useSize);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    s_rig = new BankRig;
    if (!s_rig->ok()) abort();
    s_kernel = ZvArenaAlloc(kKernelBytes, 4096);
    if (!s_kernel) abort();
    RykInitGlintoraSystem(s_kernel, kKernelBytes);
    s_essences = new RykEssenceServer;
    if (!s_essences || !RykSetDefaultEssenceServer(s_essences)) abort();
    atexit([] {
        RykEraseDefaultEssenceServer();
        delete s_essences;
        RykExitGlintoraSystem();
        ZvArenaFree(s_kernel);
        delete s_rig;
    });
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    BankWriter models;
    models.Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));
    QxDdsSpec spec;
    spec.width = spec.height = 8;
    models.Add(0, "QTEX", QxWriteOneTextureChunk(spec));
    models.Add(0, "QTTB", QxWriteTextureTable({0}));
    models.Add(1, "VMDL", QxModelFile(QxFxCube(1.0f, grey)));
    models.Add(1, "QCCL", {1, 2, 3, 4});
    ZvFuzzSeed("models", models.Finish());
    BankWriter sound;
    sound.Add(0, "QSND", {'V', 'O', 'R', 'N', 0, 0, 0, 0});
    sound.AddList(3);
    ZvFuzzSeed("sound", sound.Finish());
    // Effect data naming virtual resources (a texture, a model, an unknown kind) and a second
    // set whose resources entry is a model.
    BankWriter effects;
    UbResource texture, model, unknown, embedded;
    texture.virtualId = 70010003;
    model.virtualId = 80000001;
    unknown.virtualId = 12345678;
    embedded.chunk = UbPlainChunk("TXSF", {1});
    effects.AddChunk(0, WriteUbda(UbBurstTrunks(2, 5.0f)).bytes);
    effects.AddChunk(0, WriteUbrs({texture, model, unknown, embedded, {}}).bytes);
    effects.AddChunk(0, WriteUbda(UbBurstTrunks(1, 5.0f)).bytes);
    effects.Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));
    ZvFuzzSeed("effects", effects.Finish());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fopen(s_rig->BankPath("zn00a.bnk").c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    BankRig::Load(kBank);
    const CDataManager& m = *g_pDataMgr;
    const DATABANKENTRYINFO& r = m.m_bank[kBank];
    if (IsLoadDataBank(kBank)) {
        ZvFuzzCheck(r.entryCount == 0 || r.entries);
        ZvFuzzCheck(r.object3DCount <= r.entryCount);
        for (int n = 0; n < r.entryCount; ++n) ZvFuzzCheck(DataMgr_GetKind(kBank, n) >= 0 && DataMgr_GetKind(kBank, n) <= 20);
        for (int k = 0; k < r.object3DCount; ++k) {
            const DATABANK_OBJ3D& o = r.objects3D[k];
            ZvFuzzCheck(o.model >= -1 && o.model < r.entryCount && o.texture >= -1 && o.texture < r.entryCount);
        }
        LoadHolders(r);
    } else {
        ZvFuzzCheck(r.entries == nullptr && r.objects3D == nullptr && r.block == nullptr);
    }
    BankRig::Free(kBank, 1);
    ZvFuzzCheck(!IsLoadDataBank(kBank) && r.block == nullptr);
    ZvFuzzCheck(JobMgr_GetNumQueuedJob() == 0);
    BankRig::FrameEnd();
    return 0;
}
