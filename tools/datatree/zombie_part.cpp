// The human zombies' banks: 193 (type 0's part and whole models on the 39-node skeleton with
// its twelve damage-mesh nodes, and the common and the standard zombies' states' motions), 201
// and 204 (the gas-tank and axe-throwing zombies, with their projectiles' models, effects and
// the gas-tank zombie's hit shapes), 196
// (the ZN01A bodies, their part models with the eyes' nodes, and motions up to the short
// dashes), 210 (the reflection
// model, then the motions every human zombie shares) and the body banks 194, 195 and 197 of
// types 1, 2 and 4 (the big zombies' are zombie_big_part.cpp's). Each bank's texture
// list and its models' texture tables come after every entry the game reads by number.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_carriers.h"
#include "tools/datatree/zombie_types.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kGeneral[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                  26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
// The ZN01A part models: the two eyes' nodes after the head.
constexpr int kZn01[41] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,   14,   15, 16, 17, 18, 19, 20,
                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37, 38};
constexpr int kParts = 12;
constexpr int kBodyBank194 = 194, kBodyBank195 = 195, kBodyBank197 = 197;

struct Model {
    const int* bones;
    int boneCount;
    int meshes;
    int grade;
    int look;  // index into the bank's looks
    float build;
};

// Writes the models, then `motions` from entry `first` on, then the textures of `looks`.
template <class MotionOf>
void Bank(BankWriter* w, const std::vector<Model>& models, const std::vector<int>& looks, int first, int end,
          MotionOf motion) {
    for (const Model& m : models) {
        DtZombieBodySpec s;
        s.bones = m.bones;
        s.boneCount = m.boneCount;
        s.meshes = m.meshes;
        s.grade = m.grade;
        s.look = looks[size_t(m.look)];
        s.build = m.build;
        w->Add(0, "QMDL", DtZombieLookBody(s));
    }
    for (int i = first; i < end; ++i) w->Add(0, "QMOT", motion(i));
    // Model k takes the k-th table: its look's clean and wounded atlas.
    w->Add(0, "QTEX", DtZombieTextures(looks));
    for (const Model& m : models)
        w->Add(0, "QTTB", QxWriteTextureTable({uint32_t(2 * m.look), uint32_t(2 * m.look + 1)}));
}

// Part models of grades 0 to 2, then whole models.
std::vector<Model> Body(const int* bones, int count, int look, float build, int wholes) {
    std::vector<Model> m;
    for (int g = 0; g < 3; ++g) m.push_back({bones, count, kParts, g, look, build});
    for (int i = 0; i < wholes; ++i) m.push_back({bones, count, kParts, 0, look, build});
    return m;
}

std::vector<uint8_t> Short(int) { return DtZombieMotion193(0); }

// ---- the carriers' banks ------------------------------------------------------------------

// The gas-tank zombie's display nodes: the skeleton's with the gas mask (accessory 1005) after
// the head.
constexpr int kZn03[kDtTankZombieBones] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                           14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                           28, 29, 30, 31, 1005, 32, 33, 34, 35, 36, 37, 38};
constexpr int kTankZombieLook = 1, kAxeZombieLook = 3;
constexpr float kTankZombieBuild = 1.25f, kAxeZombieBuild = 1.05f;

std::vector<uint8_t> Body40(int grade) {
    DtZombieBodySpec s;
    s.bones = kZn03;
    s.boneCount = kDtTankZombieBones;
    s.meshes = kParts;
    s.grade = grade;
    s.look = kTankZombieLook;
    s.build = kTankZombieBuild;
    // The mask shows in the first part model only, as every accessory.
    return DtZombieMaskedBody(s, grade == 0 ? kDtTankZombieMaskNode : -1);
}

std::vector<uint8_t> Body39(int grade) {
    DtZombieBodySpec s;
    s.bones = kGeneral;
    s.boneCount = kDtZombieSkeletonNodes;
    s.meshes = kParts;
    s.grade = grade;
    s.look = kAxeZombieLook;
    s.build = kAxeZombieBuild;
    return DtZombieLookBody(s);
}

}  // namespace

std::vector<uint8_t> DtGlowResource(const float (&mid)[3], const float (&rim)[3]) {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = r < 0.3f ? 1.0f + (mid[k] - 1.0f) * r / 0.3f : mid[k] + (rim[k] - mid[k]) * (r - 0.3f) / 0.7f;
            for (int k = 2; k >= 0; --k) px.push_back(uint8_t(std::lrint(std::fmin(1.0f, c[k]) * 255.0f)));
            px.push_back(uint8_t(std::lrint((1.0f - r) * (1.0f - r) * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

UbTrunkData DtFlameTrunk(const DtFlames& f) {
    UbBurst b;
    // Flames add light and hide nothing behind them; smoke is laid over what it passes.
    if (f.resource == 0) b.flags = 0x080;
    b.resource = f.resource;
    b.count = f.count;
    b.size = f.size;
    b.life = f.life, b.every = f.every, b.emitFor = f.emitFor, b.frames = f.frames;
    UbRandomGoalKey fly;
    for (int a = 0; a < 3; ++a) fly.goal[a][0] = f.spread[a][0], fly.goal[a][1] = f.spread[a][1];
    fly.duration[0] = f.life * 0.7f, fly.duration[1] = f.life;
    fly.power[0] = fly.power[1] = 0.6f;
    b.moves = {UbTranslateRandomGoalKey(fly)};
    b.fade = {UbScalarGoalKey(1, f.life * 0.3f, 1), UbScalarGoalKey(0, f.life * 0.7f, 0)};
    return UbBurstTrunk(b);
}

namespace {

// Effect set 8 of the gas-tank zombie: 0 the wind-up's gathering flame, 1 the throw's flash,
// 2 the blow's sparks, 3 the fire ball in flight, 4 the burner's pilot flame (for as long as
// the zombie lives), 5 the run's flames, 6 the flame it shows, 7 the tank's explosion, 8 the
// fire ball's burst. Resources: 0 a flame, 1 smoke.
std::vector<UbTrunkData> TankZombieEffects() {
    constexpr uint32_t kFlame = 0, kSmoke = 1;
    const float low = -0.6f, high = 0.6f;
    return {
        DtFlameTrunk({kFlame, 2, 1.2f, {{low, high}, {-0.3f, 0.8f}, {low, high}}, 10.0f, 1.0f, 40.0f, 50.0f}),
        DtFlameTrunk({kFlame, 14, 2.0f, {{-2.5f, 2.5f}, {-1.5f, 2.5f}, {0.5f, 5.0f}}, 16.0f, -1.0f, 0.0f, 20.0f}),
        DtFlameTrunk({kFlame, 3, 1.4f, {{-1.5f, 1.5f}, {-0.5f, 1.5f}, {-1.5f, 1.5f}}, 14.0f, 1.0f, 40.0f, 60.0f}),
        DtFlameTrunk({kFlame, 3, 4.5f, {{-1.0f, 1.0f}, {-1.0f, 1.5f}, {-1.0f, 1.0f}}, 8.0f, 1.0f, -1.0f, -1.0f}),
        DtFlameTrunk({kFlame, 1, 0.9f, {{-0.2f, 0.2f}, {0.2f, 1.2f}, {-0.2f, 0.2f}}, 10.0f, 2.0f, -1.0f, -1.0f}),
        DtFlameTrunk({kFlame, 2, 1.3f, {{low, high}, {0.0f, 1.5f}, {-2.0f, 0.0f}}, 12.0f, 1.0f, 60.0f, 75.0f}),
        DtFlameTrunk({kFlame, 3, 2.2f, {{-0.8f, 0.8f}, {0.5f, 4.0f}, {-0.8f, 0.8f}}, 14.0f, 1.0f, 60.0f, 75.0f}),
        DtFlameTrunk({kFlame, 40, 5.0f, {{-9.0f, 9.0f}, {-3.0f, 12.0f}, {-9.0f, 9.0f}}, 30.0f, -1.0f, 0.0f, 40.0f}),
        DtFlameTrunk({kSmoke, 16, 3.0f, {{-4.0f, 4.0f}, {-2.0f, 5.0f}, {-4.0f, 4.0f}}, 24.0f, -1.0f, 0.0f, 30.0f}),
    };
}

// Effect set 11 of the axe-throwing zombie: 0 the thrown axe's trail, a pale tail behind its
// flight for as long as it flies.
std::vector<UbTrunkData> AxeZombieEffects() {
    const float pale[3] = {1.0f, 0.95f, 0.8f};
    return {UbTailTrunk(0, pale, 2.4f, -1.0f)};
}

// The gas-tank zombie's hit shapes on its 40 display nodes: a sphere for the head (the gas
// mask's part 31 until it breaks), capsules along the chest, the waist and the limbs, from the
// node to the next joint at rest (skeleton nodes from 32 on one further).
std::vector<uint8_t> TankZombieShapes() {
    struct Limb {
        int node, to;  // skeleton nodes
        float radius;
    };
    static const Limb kLimbs[] = {{20, 30, 2.7f}, {19, 20, 2.5f}, {24, 25, 1.1f}, {25, 27, 1.0f}, {35, 36, 1.1f},
                                  {36, 38, 1.0f}, {5, 6, 1.5f},   {6, 7, 1.25f},  {12, 13, 1.5f}, {13, 14, 1.25f}};
    auto display = [](int node) { return node < kDtTankZombieMaskNode ? node : node + 1; };
    HitShapeWriter w;
    w.Sphere(31, {0, 0.9f, 0.5f, 1}, 1.7f);
    for (const Limb& l : kLimbs) {
        const KfVectorLike a = DtZombieSkeletonOffset(l.node), b = DtZombieSkeletonOffset(l.to);
        const HitVec d = {b.x - a.x, b.y - a.y, b.z - a.z, 1};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        w.Capsule(display(l.node), {0, 0, 0, 1}, {0, 0, 0, 1}, d, l.radius, length * 0.5f + l.radius,
                  {d.x * 0.5f, d.y * 0.5f, d.z * 0.5f, 1});
    }
    // Hit sounds: the mask's, the chest's, the body's.
    std::vector<int32_t> sounds(kDtTankZombieBones, 1);
    sounds[31] = 3;
    sounds[20] = sounds[19] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

// A carrier's bank: its models (the projectile's among them), its motions from the first entry
// after them to `motionsEnd`, its effect data and resources, what `more` adds, then one texture
// list of its look and one texture table per model.
template <class MotionOf, class More>
void CarrierBank(BankWriter* w, const std::vector<std::vector<uint8_t>>& models, int look, int motionsEnd,
                 MotionOf motion, const std::vector<UbTrunkData>& effects, More more) {
    for (const std::vector<uint8_t>& m : models) w->Add(0, "QMDL", m);
    for (int i = int(models.size()); i < motionsEnd; ++i) w->Add(0, "QMOT", motion(i));
    const float flameMid[3] = {1.0f, 0.55f, 0.1f}, flameRim[3] = {0.8f, 0.1f, 0.02f};
    const float smokeMid[3] = {0.35f, 0.33f, 0.3f}, smokeRim[3] = {0.2f, 0.2f, 0.2f};
    w->AddChunk(0, WriteUbda(effects).bytes);
    w->AddChunk(0, WriteUbrs({{DtGlowResource(flameMid, flameRim), -1}, {DtGlowResource(smokeMid, smokeRim), -1}}).bytes);
    more(w);
    // The projectile's model has no texture: any table serves it.
    w->Add(0, "QTEX", DtZombieTextures({look}));
    for (size_t i = 0; i < models.size(); ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

}  // namespace

std::vector<uint8_t> DtTankZombieShapes() { return TankZombieShapes(); }

bool DtIsZombieBank(int bank) {
    return bank == kDtZombieBank || bank == kDtZombieSharedBank || bank == kDtZombiePanelBank ||
           bank == kBodyBank194 || bank == kBodyBank195 || bank == kBodyBank197 || bank == kDtTankZombieBank ||
           bank == kDtAxeZombieBank;
}

void DtZombieContent(int bank, BankWriter* w) {
    switch (bank) {
    case kDtZombieBank:
        // Type 0: parts 0 to 2, whole model 4 (3 a spare of the same body).
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 1.0f, 2), {0}, kDtZombieModels, kDtZombieEntries193,
             DtZombieMotion193);
        break;
    case kDtZombiePanelBank: {
        // The master of types 3, 4, 5, 8 and 9 (0) and spares on the General skeleton (1 to 4),
        // then type 3's parts with the eyes (5 to 7) and its whole model (8).
        std::vector<Model> m(5, {kGeneral, kDtZombieSkeletonNodes, kParts, 0, 0, 1.05f});
        for (const Model& p : Body(kZn01, 41, 0, 1.05f, 1)) m.push_back(p);
        Bank(w, m, {1}, kDtZombieModels196, kDtZombieEntries196, DtZombieEyesMotion196);
        break;
    }
    case kBodyBank194:
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 0.95f, 1), {2}, 0, 0, Short);
        break;
    case kBodyBank195:
        // Type 2 shows part model 0 in all three grades; 3 a spare, 4 the whole model.
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 0.9f, 2), {3}, 0, 0, Short);
        break;
    case kBodyBank197: {
        // Type 4: parts of model 5, whole model 8.
        std::vector<Model> m(5, {kGeneral, kDtZombieSkeletonNodes, kParts, 0, 0, 1.1f});
        for (const Model& p : Body(kZn01, 41, 0, 1.1f, 1)) m.push_back(p);
        Bank(w, m, {2}, 0, 0, Short);
        break;
    }
    case kDtTankZombieBank:
        CarrierBank(w, {Body40(0), DtGasTankModel(), Body40(1), Body40(2)}, kTankZombieLook, kDtTankZombieMotionsEnd,
                    DtZombieMotion201, TankZombieEffects(),
                    [](BankWriter* b) { b->Add(0, "QCCL", TankZombieShapes()); });
        break;
    case kDtAxeZombieBank: {
        // The model row shows part models 0, 1 and 1 and whole model 2.
        CarrierBank(w, {Body39(0), Body39(1), Body39(0), DtAxeModel()}, kAxeZombieLook, kDtAxeZombieMotionsEnd,
                    DtZombieMotion204, AxeZombieEffects(), [](BankWriter*) {});
        break;
    }
    case kDtZombieSharedBank:
        Bank(w, {{kGeneral, kDtZombieSkeletonNodes, 0, 0, 0, 1.0f}}, {0}, 1, kDtZombieEntries210, DtZombieMotion210);
        break;
    default: break;
    }
}
