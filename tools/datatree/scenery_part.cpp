// The scenery articles' stage banks: bank 113 (the first stage's introduction) with the monitor
// model and its two textures, the monitor's effect data (entries 2 and 8: two looping trunks)
// and the player figures' introduction motions (15 to 18); bank 118 with the nine lit and dark
// variants the light-dependent model swaps between; bank 134 with the branch chooser's route
// previews of its variation 3 (entries 0 and 1: one trunk of two branches).
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kIntroBank = 113;
constexpr int kSwapBank = 118;
constexpr int kBranchBank = 134;

void Motion(BankWriter* w, float last) {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, last, {});
    w->Add(0, "QMOT", q.Finish());
}

std::vector<uint8_t> Image() {
    QxDdsSpec spec;
    spec.width = spec.height = 8;
    return QxWrapDsck(QxWriteDds(spec));
}

// Effect data of `trunks` trunks of `branches` branches each, played for `frames`.
void Effects(BankWriter* w, int trunks, int branches, float frames) {
    std::vector<UbTrunkData> data(static_cast<size_t>(trunks));
    for (UbTrunkData& t : data) {
        t.endFrame = frames;
        t.branches.resize(size_t(branches));
        for (UbBranchData& b : t.branches) b.endFrame = frames;
    }
    w->AddChunk(0, WriteUbda(data).bytes);
}

void Intro(BankWriter* w) {
    const float grey[4] = {0.3f, 0.3f, 0.32f, 1.0f};
    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(6.0f, grey)));  // 0: the monitor
    w->Add(0, "QTEX", QxWriteTextureChunk({Image(), Image()}));  // 1: its textures
    Effects(w, 2, 1, 600.0f);                                    // 2: the monitor's effect data
    w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));             // 3: the monitor's container
    for (int e = 4; e < 8; ++e) Motion(w, 10.0f);
    w->AddChunk(0, WriteUbrs({}).bytes);  // 8: the monitor's resources
    for (int e = 9; e < 15; ++e) Motion(w, 10.0f);
    // 15 to 18: the introduction's figure motions, long enough for the props' hand-overs.
    for (int e = 15; e <= 18; ++e) Motion(w, 2000.0f);
}

void Variants(BankWriter* w) {
    for (int i = 0; i < 9; ++i) {
        // Lit variants (0, 5, 6) light, dark ones (3, 7, 8) dim, the rest between.
        const bool dark = i == 3 || i == 7 || i == 8, lit = i == 0 || i == 5 || i == 6;
        const float v = dark ? 0.15f : lit ? 0.8f : 0.5f;
        const float rgba[4] = {v, v, v * 0.9f, 1.0f};
        w->Add(0, "QMDL", QxModelFile(QxFxLitCube(3.0f, rgba)));
    }
}

}  // namespace

bool DtIsSceneryBank(int bank) { return bank == kIntroBank || bank == kSwapBank || bank == kBranchBank; }

void DtSceneryContent(int bank, BankWriter* w) {
    switch (bank) {
    case kIntroBank: Intro(w); break;
    case kSwapBank: Variants(w); break;
    case kBranchBank:
        Effects(w, 1, 2, 600.0f);
        w->AddChunk(0, WriteUbrs({}).bytes);
        break;
    default: break;
    }
}
