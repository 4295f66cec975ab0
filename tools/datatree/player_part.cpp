// The players' common bank 60: the common effect set (entries 0 and 3, the items'), the
// grenade's shadow disc and the grenade (objects 0 and 2), the player effects' data (entry 2,
// its resources entry 5), the bullet-mark decals (objects 5 to 9) and the items' share after
// them. The effects are timed branches that draw nothing: the magazine's states, shots and
// reload, the muzzle flash, the marks' bursts, the damage effect and the gun in the hand.
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

// A state that holds until it is finished.
constexpr float kHeld = 100000.0f;

UbBranchData Branch(int id, float end, bool atStart) {
    UbBranchData b;
    b.id = id;
    b.flags = atStart ? 0x001 : 0;
    b.endFrame = end;
    return b;
}

// A burst: one branch from the start, the trunk ending with it.
UbTrunkData Burst(float frames) {
    UbTrunkData t;
    t.endFrame = frames;
    t.branches = {Branch(0, frames, true)};
    return t;
}

std::vector<UbTrunkData> PlayerEffects() {
    std::vector<UbTrunkData> trunks(kDtPlayerEffectTrunks, Burst(10.0f));
    for (int p = 0; p < 2; ++p) {
        // The magazine: base displays and states 0 to 33, the shots 40 to 49.
        UbTrunkData& mag = trunks[size_t(8 + p)];
        mag = UbTrunkData();
        for (int id = 0; id <= 33; ++id) mag.branches.push_back(Branch(id, id == 33 ? 21.0f : kHeld, false));
        for (int id = 40; id <= 49; ++id) mag.branches.push_back(Branch(id, 6.0f, false));
        trunks[size_t(11 + p)] = Burst(kDtMuzzleFrames);
        // The gun in the hand: the reload held until the rounds arrive, the throw.
        UbTrunkData& gun = trunks[size_t(25 + p)];
        gun = UbTrunkData();
        gun.branches = {Branch(0, kHeld, false), Branch(1, 60.0f, false)};
    }
    for (int t = 13; t <= 23; ++t) trunks[size_t(t)] = Burst(kDtMarkBurstFrames);
    UbTrunkData& damage = trunks[24];
    damage = UbTrunkData();
    damage.endFrame = 30.0f;
    for (int id = 0; id < 3; ++id) damage.branches.push_back(Branch(id, 30.0f, false));
    return trunks;
}

void Model(BankWriter* w, const QxModelBuilder& b) { w->Add(0, "QMDL", QxModelFile(b)); }

}  // namespace

void DtPlayerContent(int bank, BankWriter* w) {
    if (bank != kDtPlayerBank) return;
    const float grey[4] = {0.7f, 0.7f, 0.75f, 1.0f}, red[4] = {0.9f, 0.2f, 0.1f, 1.0f};
    const float shadow[4] = {0.05f, 0.05f, 0.05f, 1.0f}, green[4] = {0.2f, 0.45f, 0.15f, 1.0f};
    w->AddChunk(0, DtCommonEffectData());               // entry 0: the common effect set
    Model(w, QxFxLitBox(2.5f, 0.01f, 2.5f, shadow));  // 1, object 0: the shadow disc
    w->AddChunk(0, WriteUbda(PlayerEffects()).bytes);  // 2
    w->AddChunk(0, WriteUbrs({}).bytes);               // 3: the common set's resources
    Model(w, QxFxCube(1.0f, red));                     // 4, object 1
    w->AddChunk(0, WriteUbrs({}).bytes);               // 5
    Model(w, QxFxLitBox(0.4f, 0.5f, 0.4f, green));    // 6, object 2: the grenade
    Model(w, QxFxCube(1.0f, grey));                    // 7, object 3 (spare)
    // Objects 4 to 9 (entries 8 to 13): a spare, then the decals of marks 1 and 2, 3, 5, 6, 7:
    // dark chips, the metal ones lighter.
    const float chip[4] = {0.08f, 0.07f, 0.06f, 1.0f}, metal[4] = {0.35f, 0.35f, 0.4f, 1.0f};
    Model(w, QxFxCube(0.3f, grey));
    for (int k = 5; k <= 9; ++k) Model(w, QxFxCube(0.3f, k == 6 ? metal : chip));
    DtItemContent(w, 10, 14);
}
