// The boss arenas' data: the models the background sets place and the breakable parts show
// (whole and broken), the parts' collision meshes and the arenas' effect data. The models are
// lit boxes whose size and colour tell their role: the corridor's floor and pillars, grey
// slabs, brown crates that break into darker halves, the blue water sheet.
#include <cmath>
#include <cstdio>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st3boss.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int32_t kMatFloor = 0;

void Box(BankWriter* w, float half, float r, float g, float b) {
    const float rgba[4] = {r, g, b, 1.0f};
    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(half, rgba)));
}

void Slab(BankWriter* w, float hx, float hy, float hz, float r, float g, float b) {
    const float rgba[4] = {r, g, b, 1.0f};
    w->Add(0, "QMDL", QxModelFile(QxFxLitBox(hx, hy, hz, rgba)));
}

// A block a part stands in: a box of the part's size around its foot.
std::vector<uint8_t> PartMesh(float half) {
    BgMeshWriter m(true);
    m.SetBounds({0, 0, 0}, half * 2);
    MeshCell top = BgMeshWriter::Floor(half * 2, half * 2, half * 2, kMatFloor);
    top.centre = {0, half * 2, 0};
    top.radius = half * 2;
    m.AddMesh(top);
    for (float x : {-half, half}) {
        MeshCell wall = BgMeshWriter::Wall(x, half * 2, half * 2, kMatFloor);
        wall.radius = half * 2;
        m.AddMesh(wall);
    }
    return m.Finish();
}

std::vector<uint8_t> ArenaFloor() {
    BgMeshWriter m(true);
    m.SetBounds({0, 0, -150}, 300);
    MeshCell floor = BgMeshWriter::Floor(300, 300, 0, kMatFloor);
    floor.centre = {0, 0, 0};
    floor.radius = 215;
    m.AddMesh(floor);
    return m.Finish();
}

// A trunk of one branch and one untextured primitive leaf (it draws nothing itself) running
// the commands for `frames` frames.
UbTrunkData SceneTrunk(const std::vector<UbMomData>& moms, float frames) {
    UbLeafControl leaf;
    leaf.nodeKind = 8;
    leaf.lifeMin = frames;
    leaf.emitInterval = 0.0f;
    UbMomList list;
    list.moms = moms;
    leaf.lists = {list};
    return UbOneLeafTrunk(leaf, frames);
}

// A lightning bolt from 40 units above the effect's place down to it, pale blue and flickering,
// drawn additively on the spark texture: the leaf the light trunk lights the scene with.
UbLeafControl BoltLeaf(float frames) {
    UbThunder t;
    t.segments = 32;
    t.divisions = 2;
    t.width = 0.8f;
    t.start.rgba[0] = t.end.rgba[0] = 0.8f;
    t.start.rgba[1] = t.end.rgba[1] = 0.9f;
    t.middle.rgba[0] = 0.5f, t.middle.rgba[1] = 0.7f;
    t.end.rgba[3] = 0.6f;
    t.middle.jitter[0] = t.middle.jitter[2] = 1.5f;
    t.head = t.tail = 4;
    t.intervals[0] = 6.0f;
    t.intervals[1] = 3.0f;
    t.controls.resize(3);
    t.controls[0].at[1] = 40.0f;
    t.controls[1] = {0.5f, 0, 0, {0.0f, 20.0f, 0.0f}, {6.0f, 0.0f, 6.0f}};
    t.controls[2] = {1.0f, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    UbLeafControl leaf;
    leaf.flags = 0x002;  // the leaf's own quad hidden
    leaf.nodeKind = 8;
    leaf.lifeMin = frames;
    leaf.emitInterval = 0.0f;
    leaf.resources[0] = {0};
    UbMomList list;
    list.moms = {UbMom(600, UbThunderBlock(t))};
    leaf.lists = {list};
    return leaf;
}

UbMomData Send(uint32_t index, float value, float end = -1.0f) {
    return UbMom(700, UbIdsBlock({index}).F32(value), 0.0f, end);
}

// The short bursts, each of orange sparks thrown from the effect's place.
std::vector<UbTrunkData> ArenaBursts() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtArenaEffectTrunks, 30.0f);
    const float orange[3] = {1.0f, 0.6f, 0.2f};
    for (UbTrunkData& t : trunks) UbAddSparks(&t, 0, orange, 3.0f, 30.0f);
    return trunks;
}

// Short bursts: each trunk plays sparks for half a second. Then the scene effects: the
// picture monochrome for a second (the post-effect switched off again at frame 60); the first
// light of the game's light scene from the effect's place; fog from 30 to 300 units in the
// effect's colour; shadow set 0 cast from the effect's place along its z axis. Last, a gold
// point circling the effect's place for two seconds with its belt, tail, sparks and lines.
std::vector<UbTrunkData> ArenaEffects() {
    std::vector<UbTrunkData> trunks = ArenaBursts();
    trunks.push_back(SceneTrunk({Send(0, 1.0f, 59.0f), UbMom(5001, UbPostEffect2Block(0), 0.0f, 59.0f),
                                 UbMom(5001, UbPostEffect2Block(-1), 60.0f, 60.0f)},
                                90.0f));
    UbTrunkData light = SceneTrunk({UbMom(371, UbParallelLightBlock(0))}, 60.0f);
    light.branches[0].leaves.push_back(BoltLeaf(60.0f));
    trunks.push_back(light);
    trunks.push_back(SceneTrunk({Send(0, 30.0f), Send(1, 300.0f), Send(2, 1.0f), UbMom(400, UbBlock())}, 60.0f));
    UbShadowSet shadow;
    shadow.fov = 40.0f;
    shadow.farClip = 400.0f;
    trunks.push_back(SceneTrunk({UbMom(5003, UbShadowSetBlock(shadow))}, 60.0f));
    UbTrunkData trails;
    trails.endFrame = kDtArenaTrailFrames;
    const float gold[3] = {1.0f, 0.8f, 0.3f};
    UbAddTrails(&trails, 0, gold, 2.0f, kDtArenaTrailFrames);
    trunks.push_back(trails);
    return trunks;
}

// The corridor's own effect (the background sets' plays): pale spray drifting over the water.
std::vector<UbTrunkData> WaterSpray() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtArenaSprayTrunks, kDtArenaSprayFrames);
    const float pale[3] = {0.7f, 0.85f, 1.0f};
    for (UbTrunkData& t : trunks) UbAddSparks(&t, 0, pale, 2.5f, kDtArenaSprayFrames);
    return trunks;
}

// Entries 0 to 3: the two effect data sets (0 and 1) and their resources (2 and 3); then the
// models, objects 0-28: slabs, then the stage-1a parts, whole (even) and broken (odd) from 20,
// around the parts' collision blocks at entries 29-32; objects 29-31 last.
void Bank126(BankWriter* w) {
    w->AddChunk(0, WriteUbda(ArenaEffects()).bytes);
    w->AddChunk(0, WriteUbda(WaterSpray()).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    static_assert(kDtArenaEffectNative == 0 && kDtArenaEffectResource == 2, "set 0 first, its resources third");
    int object = 0;
    auto model = [&](int i) {
        if (i < 20)
            Box(w, 4.0f, 0.5f, 0.5f, 0.55f);
        else if (i % 2 == 0)
            Box(w, 5.0f, 0.55f, 0.35f, 0.2f);
        else
            Box(w, 2.5f, 0.3f, 0.2f, 0.1f);
    };
    while (w->Count() < unsigned(kDtArenaPartCollision)) model(object++);
    // The collision blocks of part variations 1 to 4.
    for (int v = 1; v <= 4; ++v) w->Add(0, "QBCL", PartMesh(5.0f));
    while (object < 29) model(object++);
    // Objects 29-31: the fifth and eleventh variations' broken form, a spare, the water tile (a
    // thin sheet the corridor's floor lies under).
    Box(w, 2.5f, 0.3f, 0.2f, 0.1f);
    Box(w, 4.0f, 0.5f, 0.5f, 0.55f);
    Slab(w, 34.0f, 0.05f, 34.0f, 0.12f, 0.3f, 0.48f);
}

// The arena's corridor: the even objects a stretch of floor (80 across, 68 along, its top at
// the placement), the odd ones a pillar at the side it is placed at.
void Bank128(BankWriter* w) {
    for (int i = 0; i < 8; ++i) {
        const float shade = 0.02f * float(i / 2);
        if (i % 2 == 0)
            Slab(w, 40.0f, 1.0f, 34.0f, 0.28f + shade, 0.3f + shade, 0.27f);
        else
            Slab(w, 4.0f, 24.0f, 6.0f, 0.5f + shade, 0.48f, 0.44f);
    }
    w->Add(0, "QBCL", ArenaFloor());  // entry 8
}

// A motion of frames 0..last with no tracks: the pose stays, the frames run.
void Motion(BankWriter* w, float last) {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, last, {});
    w->Add(0, "QMOT", q.Finish());
}

// The elevator car's floor plate: the players and the boss stand on its top at the car's place.
std::vector<uint8_t> CarFloor() {
    BgMeshWriter m(true);
    m.SetBounds({0, 0, 0}, 60);
    MeshCell floor = BgMeshWriter::Floor(60, 60, 0, kMatFloor);
    floor.centre = {0, 0, 0};
    floor.radius = 45;
    m.AddMesh(floor);
    return m.Finish();
}

// The stage-2 boss's effects: short bursts of sparks, pale for the hits, orange for the body's
// impacts and smoke, the car's own effect a slow yellow glow the whole ride long.
std::vector<UbTrunkData> ShaftEffects() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtShaftEffectTrunks, 30.0f);
    const float pale[3] = {0.9f, 0.9f, 1.0f}, orange[3] = {1.0f, 0.55f, 0.2f}, grey[3] = {0.5f, 0.5f, 0.5f};
    for (int i = 0; i < kDtShaftEffectTrunks; ++i) {
        const bool hit = i == 1 || i == 4, smoke = i == 3 || i == 9;
        UbAddSparks(&trunks[size_t(i)], 0, hit ? pale : smoke ? grey : orange, hit ? 2.0f : 3.0f, 30.0f);
    }
    UbTrunkData glow;
    glow.endFrame = kDtShaftCarGlowFrames;
    const float yellow[3] = {1.0f, 0.85f, 0.4f};
    UbAddSparks(&glow, 0, yellow, 1.5f, kDtShaftCarGlowFrames);
    trunks[size_t(kDtShaftCarTrunk)] = glow;
    return trunks;
}

// The car's ride motions, played at the camera motion's frame: the two rides lift it one shaft
// section (228) from the frame the ride starts (240, 690) to their ends; the upper ride a little.
void CarMotion(BankWriter* w, int entry) {
    struct Ride {
        int entry;
        float from, to, rise;
    };
    static const Ride kRides[] = {{48, 0, 240, 20}, {49, 690, 1380, 228}, {50, 240, 930, 228}};
    for (const Ride& r : kRides) {
        if (r.entry != entry) continue;
        std::vector<QXS_KEY_F3> keys = {{0.0f, {0, 0, 0}}};
        if (r.from > 0.0f) keys.push_back({r.from, {0, 0, 0}});
        keys.push_back({r.to, {0, r.rise, 0}});
        QvifWriter q;
        QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, r.to,
                      {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0, keys)});
        w->Add(0, "QMOT", q.Finish());
        return;
    }
    Motion(w, kDtShaftCarMotionFrames);
}

// Entries 0 to 3: the boss's effect data (0, with its resources at 2) and a spare set (1, 3);
// the models, objects 0-29, around the car's floor collision at entries 6 (whole) and 7
// (broken): the shaft's slabs, the car (15 whole, 16 broken), the breakable parts, whole (even)
// and broken (odd) from 24; padding; the car's ride motions at entries 48-54.
void Bank140(BankWriter* w) {
    w->AddChunk(0, WriteUbda(ShaftEffects()).bytes);
    w->AddChunk(0, WriteUbda(UbBurstTrunks(1, 30.0f)).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    static_assert(kDtShaftEffectNative == 0 && kDtShaftEffectResource == 2, "set 0 first, its resources third");
    int object = 0;
    auto model = [&](int i) {
        if (i == kDtShaftCarObject)
            Slab(w, 30.0f, 1.5f, 30.0f, 0.45f, 0.4f, 0.32f);
        else if (i == kDtShaftCarObject + 1)
            Slab(w, 30.0f, 1.5f, 30.0f, 0.3f, 0.24f, 0.18f);
        else if (i < 24)
            Box(w, 6.0f, 0.4f, 0.42f, 0.5f);
        else
            i % 2 ? Box(w, 2.5f, 0.3f, 0.2f, 0.1f) : Box(w, 5.0f, 0.55f, 0.35f, 0.2f);
    };
    while (w->Count() < unsigned(kDtShaftCarCollision)) model(object++);
    w->Add(0, "QBCL", CarFloor());
    w->Add(0, "QBCL", CarFloor());
    while (object < 30) model(object++);
    while (w->Count() < unsigned(kDtShaftCarMotionFirst)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    for (int e = kDtShaftCarMotionFirst; e <= kDtShaftCarMotionLast; ++e) CarMotion(w, e);
}

// The long structure's pieces: every object a kind names (and its broken forms) exists; the
// stage-3 arena's cars, tunnel, collision (entries 2-6) and motions among them.
void Bank153(BankWriter* w) {
    int object = 0;
    auto model = [&]() {
        const int i = object++;
        if (DtSt3ArenaObject(i, w)) return;
        const bool broken = i == 7 || i == 9 || i >= 62;
        broken ? Box(w, 1.5f, 0.3f, 0.25f, 0.2f) : Box(w, 3.0f, 0.6f, 0.55f, 0.45f);
    };
    while (w->Count() < unsigned(kDtSt3CarColliFirst)) model();
    DtSt3ArenaCollision(w);
    while (object < kDtSt3ArenaObjects) model();
    DtSt3ArenaMotions(w);
}

// The stage-4 boss's effects (set 0 of its arena): a short burst each, sparks of its colour.
std::vector<UbTrunkData> St4BossEffects() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtSt4BossEffectTrunks, 30.0f);
    const float ember[3] = {1.0f, 0.55f, 0.2f};
    for (UbTrunkData& t : trunks) UbAddSparks(&t, 0, ember, 2.0f, 30.0f);
    return trunks;
}

// Entry 0 the stage-4 boss's effect data, entry 5 its resources; objects 0-15 around them (the
// boss arena's ground, object 0, and its flagged square, object 5), the nineteenth variation's
// block at entry 16; objects 16-48 the lever and its stand, whose last two follow the motions,
// which keep their entries: 50, 51 the two doors' openings, 52 the lever's tug, 53 its full pull.
void Bank160(BankWriter* w) {
    static_assert(kDtSt4BossEffectNative == 0 && kDtSt4BossEffectResource == 5, "the effect set's entries");
    int object = 0;
    // The arena's ground and yard first (their texture tables, paired in order, come last);
    // the rest stand in for the stage's other pieces.
    auto model = [&]() {
        const int o = object++;
        if (o < kDtSt4ArenaObjects)
            w->Add(0, "QMDL", DtSt4ArenaModel(o));
        else
            o < 16 ? Box(w, 8.0f, 0.6f, 0.5f, 0.3f) : Box(w, 2.0f, 0.5f, 0.5f, 0.5f);
    };
    w->AddChunk(0, WriteUbda(St4BossEffects()).bytes);
    while (w->Count() < unsigned(kDtSt4BossEffectResource)) model();
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    while (w->Count() < 16u) model();
    w->Add(0, "QBCL", PartMesh(8.0f));
    while (w->Count() < 50u) model();
    Motion(w, 30.0f);
    Motion(w, 30.0f);
    Motion(w, 10.0f);
    Motion(w, 20.0f);
    while (object < 49) model();
    for (int o = 0; o < kDtSt4ArenaObjects; ++o) w->Add(0, "QTTB", DtSt4ArenaTextureTable(o));
}

void Bank177(BankWriter* w) {
    for (int i = 0; i < 3; ++i) Box(w, 10.0f, 0.35f, 0.3f, 0.4f);
}

}  // namespace

// A soft white dot the sparks take their colour on.
std::vector<uint8_t> DtSparkTexture() {
    constexpr int kSide = 16;
    std::vector<uint8_t> px;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / kSide * 2 - 1, dy = (float(y) + 0.5f) / kSide * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const uint8_t a = uint8_t(r >= 1.0f ? 0 : std::lrint((1.0f - r) * 255.0f));
            px.insert(px.end(), {255, 255, 255, a});
        }
    QxDdsSpec spec;
    spec.width = spec.height = kSide;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

bool DtIsStageBank(int bank) {
    return bank == 126 || bank == 128 || bank == 140 || bank == 153 || bank == 160 || bank == 177 ||
           bank == kDtArticleEffectBank;
}

void DtStageContent(int bank, BankWriter* w) {
    switch (bank) {
    case 126: Bank126(w); break;
    case 128: Bank128(w); break;
    case 140: Bank140(w); break;
    case 153: Bank153(w); break;
    case 160: Bank160(w); break;
    case 177: Bank177(w); break;
    case kDtArticleEffectBank: DtArticleEffectContent(w); break;
    default: break;
    }
}
