// Arbitrary bank files through every step of the data manager's load (read, archive check,
// entries by tag, texture references, 3D objects) without GL, then freed and the frame ended:
// a bank either loads with entries and objects that stay inside it, or is refused and left not
// loaded; nothing it took stays behind.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

constexpr int kBank = 193;  // zn00a, read from "zn00a.bnk"

BankRig* s_rig = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    s_rig = new BankRig;
    if (!s_rig->ok()) abort();
    atexit([] { delete s_rig; });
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
    } else {
        ZvFuzzCheck(r.entries == nullptr && r.objects3D == nullptr && r.block == nullptr);
    }
    BankRig::Free(kBank, 1);
    ZvFuzzCheck(!IsLoadDataBank(kBank) && r.block == nullptr);
    ZvFuzzCheck(JobMgr_GetNumQueuedJob() == 0);
    BankRig::FrameEnd();
    return 0;
}
