// The players' common bank 60: the common effect set (entries 0 and 3, the items'), the
// grenade's shadow disc and the grenade (objects 0 and 2), the player effects' data (entry 2,
// its resources entry 5), the bullet-mark decals (objects 5 to 9) and the items' share after
// them. The player effects are timed branches: the magazine's states, shots and reload, the
// muzzle flash, the damage effect and the gun in the hand draw nothing; the enemies' blood
// (the trunks the blood levels name) sprays red drops along the shot, and the marks' bursts
// puff grey dust off the wall.
#include <cmath>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/ulfrexwriter/ub_params.h"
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

// A 32 x 32 round spot of `rgb` whose alpha falls off to its rim, ragged by a little noise:
// a drop of blood, a puff of dust.
std::vector<uint8_t> Spot(const float (&rgb)[3], float core) {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float ragged = 0.08f * std::sin(7.0f * std::atan2(dy, dx) + float(x % 3));
            const float r = std::sqrt(dx * dx + dy * dy) + ragged;
            const float a = r < core ? 1.0f : r > 1.0f ? 0.0f : 1.0f - (r - core) / (1.0f - core);
            const float shade = 0.75f + 0.25f * (1.0f - r);
            for (int k = 2; k >= 0; --k) px.push_back(uint8_t(std::lrint(std::fmin(1.0f, rgb[k] * shade) * 255.0f)));
            px.push_back(uint8_t(std::lrint(a * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// Resources of the player effects: 0 the blood drop, 1 the dust puff.
constexpr uint32_t kDropResource = 0, kDustResource = 1;

// A spray of `count` quads of resource `resource`, `size` across, thrown out from the leaf's
// place (the placement's z runs along the shot) within `spread` over `frames` frames while they
// fade out.
UbTrunkData Spray(uint32_t resource, int count, float size, const float (&spread)[3][2], float frames) {
    UbLeafControl c;
    c.nodeKind = 8;  // a primitive quad
    c.lifeMin = frames;
    c.emitInterval = 1000.0f;  // one emission at the start
    c.emitDuration = 1.0f;
    c.countMin = float(count);
    c.extent1 = c.extent2 = size;
    c.resources[0] = {resource};
    UbRandomGoalKey fly;
    for (int a = 0; a < 3; ++a) fly.goal[a][0] = spread[a][0], fly.goal[a][1] = spread[a][1];
    fly.duration[0] = frames * 0.6f, fly.duration[1] = frames;
    fly.power[0] = fly.power[1] = 0.5f;  // fast out, slowing
    const auto scalar = [](float v, float duration, uint32_t next) {
        UbGoalKey k;
        k.goal[0] = v;
        k.duration = duration;
        k.next = next;
        return UbScalarGoalKey(k);
    };
    UbMomList l;
    l.moms = {
        UbMom(11, UbListsBlock({{UbTranslateRandomGoalKey(fly)}}).U32(0)),
        UbMom(204, UbListsBlock({{scalar(1, 0, 0)}, {scalar(1, 0, 0)}, {scalar(1, 0, 0)},
                                 {scalar(1, frames * 0.4f, 1), scalar(0, frames * 0.6f, 0)}})
                       .U32(0)
                       .U32(0)
                       .U32(3)),
    };
    c.lists = {l};
    UbBranchData b;
    b.endFrame = frames;
    b.leaves = {c};
    UbTrunkData t;
    t.endFrame = frames;
    t.branches = {b};
    return t;
}

// Blood by level: the trunks the blood levels 0 to 12 name, heavier as the level rises.
UbTrunkData Blood(int heaviness) {
    const float h = 1.0f + 0.25f * float(heaviness);
    const float spread[3][2] = {{-2.5f * h, 2.5f * h}, {-3.0f * h, 2.0f * h}, {-1.0f, 4.0f * h}};
    return Spray(kDropResource, 10 + 3 * heaviness, 0.6f + 0.08f * float(heaviness), spread, 18.0f);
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
    // The marks' bursts: dust off the wall, out along its normal (the placement's z).
    const float dust[3][2] = {{-1.2f, 1.2f}, {-0.6f, 1.6f}, {0.2f, 2.5f}};
    for (int t = 13; t <= 23; ++t) trunks[size_t(t)] = Spray(kDustResource, 6, 0.5f, dust, kDtMarkBurstFrames);
    // Levels 13 and 14 name two of the marks' trunks, which keep their dust.
    for (int level = 0; level < kDtBloodTrunks; ++level)
        if (kDtBloodTrunk[level] < 13 || kDtBloodTrunk[level] > 23) trunks[size_t(kDtBloodTrunk[level])] = Blood(level);
    UbTrunkData& damage = trunks[24];
    damage = UbTrunkData();
    damage.endFrame = 30.0f;
    for (int id = 0; id < 3; ++id) damage.branches.push_back(Branch(id, 30.0f, false));
    return trunks;
}

void Model(BankWriter* w, const QxModelBuilder& b) { w->Add(0, "QMDL", QxModelFile(b)); }

// The zombies' ground shadow: a dark disc on the floor, soft at its rim, of radius 1 (the
// zombie scales it).
QxModelBuilder ShadowDisc() {
    QxModelBuilder b;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    const int material = b.AddGlMaterial(kQxMatUnlit, QxModelBuilder::DefaultColor(), logic, {});
    constexpr int kRim = 16;
    std::vector<QxFxVertex> v = {{{0, 0.02f, 0}, {0, 0, 0, 0.6f}, {0, 0}}};
    std::vector<uint16_t> t;
    for (int i = 0; i < kRim; ++i) {
        const float a = 2.0f * float(M_PI) * float(i) / kRim;
        v.push_back({{std::cos(a), 0.02f, -std::sin(a)}, {0, 0, 0, 0.0f}, {0, 0}});
        t.insert(t.end(), {0, uint16_t(1 + i), uint16_t(1 + (i + 1) % kRim)});
    }
    b.AddMeshSet(material, b.AddVertexList(v), b.AddTriangles(t));
    return b;
}

}  // namespace

void DtPlayerContent(int bank, BankWriter* w) {
    if (bank != kDtPlayerBank) return;
    const float grey[4] = {0.7f, 0.7f, 0.75f, 1.0f};
    const float shadow[4] = {0.05f, 0.05f, 0.05f, 1.0f}, green[4] = {0.2f, 0.45f, 0.15f, 1.0f};
    w->AddChunk(0, DtCommonEffectData());               // entry 0: the common effect set
    Model(w, QxFxLitBox(2.5f, 0.01f, 2.5f, shadow));  // 1, object 0: the shadow disc
    w->AddChunk(0, WriteUbda(PlayerEffects()).bytes);  // 2
    w->AddChunk(0, WriteUbrs({}).bytes);               // 3: the common set's resources
    Model(w, ShadowDisc());                            // 4, object 1: the zombies' shadow
    const float drop[3] = {0.7f, 0.03f, 0.02f}, dust[3] = {0.55f, 0.52f, 0.48f};
    w->AddChunk(0, WriteUbrs({{Spot(drop, 0.55f), -1}, {Spot(dust, 0.2f), -1}}).bytes);  // 5
    Model(w, QxFxLitBox(0.4f, 0.5f, 0.4f, green));    // 6, object 2: the grenade
    Model(w, QxFxCube(1.0f, grey));                    // 7, object 3 (spare)
    // Objects 4 to 9 (entries 8 to 13): a spare, then the decals of marks 1 and 2, 3, 5, 6, 7:
    // flat dark chips across the wall's normal (the decal's z), the metal ones lighter.
    const float chip[4] = {0.05f, 0.045f, 0.04f, 1.0f}, metal[4] = {0.3f, 0.3f, 0.34f, 1.0f};
    Model(w, QxFxCube(0.3f, grey));
    for (int k = 5; k <= 9; ++k) Model(w, QxFxLitBox(0.55f, 0.55f, 0.05f, k == 6 ? metal : chip));
    DtItemContent(w, 10, 14);
}
