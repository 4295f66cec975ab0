// The banks of the spider types that walk and fly on the ZN base: 224, the side jumper of type
// 27, a black, blade-armed kin of the laser creature on its skeleton (so that the common bank's
// death motions and the flinches below fit both) with its effect set 27 (sparks of its spins and
// blades, the dust of its landings); 225, the hovering creature of type 28, a wasp-like flyer
// banded amber and black on four pale wings, its stinger curled under for the strike.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace dtcrawl {

// A 32 x 32 soft spot of `rgb`, its alpha falling off to the rim by `power`.
std::vector<uint8_t> Spot(const float (&rgb)[3], float power) {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = std::pow(1.0f - r, power);
            // BGRA, the core whiter than the rim.
            for (int c = 2; c >= 0; --c) px.push_back(uint8_t(std::lrint(std::fmin(1.0f, rgb[c] + (1.0f - rgb[c]) * a * a) * 255.0f)));
            px.push_back(uint8_t(std::lrint(a * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// `count` quads of texture `resource` thrown out within `spread` (x, y, z) over their `life`,
// fading in its second half, `count` more every `every` frames for `emitFor` (once when negative);
// the trunk ends after `frames`.
UbTrunkData Burst(uint32_t resource, int count, float size, const float (&spread)[3][2], float life, float every,
                  float emitFor, float frames) {
    UbBurst b;
    b.resource = resource;
    b.count = count;
    b.size = size;
    b.life = life, b.every = every, b.emitFor = emitFor, b.frames = frames;
    UbRandomGoalKey out;
    for (int a = 0; a < 3; ++a) out.goal[a][0] = spread[a][0], out.goal[a][1] = spread[a][1];
    out.duration[0] = out.duration[1] = life;
    out.power[0] = out.power[1] = 0.5f;
    b.moves = {UbTranslateRandomGoalKey(out)};
    b.fade = {UbScalarGoalKey(1.0f, life * 0.5f, 1), UbScalarGoalKey(0.0f, life * 0.5f, 0)};
    return UbBurstTrunk(b);
}

}  // namespace dtcrawl

namespace {

using namespace dtcrawl;

// ---- the side jumper (type 27) --------------------------------------------------------------

// Charcoal plates with crimson chevrons, legs of dark red ringed bone, red eyes, steel blades.
const Palette kJumperPalette = {{0.2f, 0.17f, 0.2f},  {0.07f, 0.06f, 0.08f}, {0.85f, 0.1f, 0.12f}, {0.5f, 0.12f, 0.14f},
                                {0.2f, 0.08f, 0.07f}, {0.38f, 0.16f, 0.12f}, {0.85f, 0.8f, 0.7f},  {0.22f, 0.12f, 0.15f},
                                {0.42f, 0.2f, 0.24f}, {0.7f, 0.55f, 0.35f},  {0.55f, 0.08f, 0.06f}, {0.35f, 0.4f, 0.1f},
                                {0.86f, 0.9f, 0.95f}, {1.0f, 0.12f, 0.05f}};

// The laser creature's skeleton with its own colours; its head is not tracked, so its motions
// may turn it.
const Creature& Jumper() {
    static const Creature c = [] {
        Creature j = DtMantisCreature(false);
        j.palette = kJumperPalette;
        j.head = -1;
        return j;
    }();
    return c;
}
const Creature& JumperWalking() {
    static const Creature c = [] {
        Creature j = DtMantisCreature(true);
        j.palette = kJumperPalette;
        j.head = -1;
        return j;
    }();
    return c;
}

enum JumperRow { kJArms = 0, kJFore = 2, kJMiddle = 4, kJHind = 6 };

// The laser creature's body with a long blade from each wrist and a row of spines down its back.
std::vector<Piece> JumperPieces() {
    const Joint* j = Jumper().joints;
    std::vector<Piece> p = DtMantisPieces();
    // The laser creature's blades are carried things; this one's grow from its arms.
    const struct {
        int wrist, hand, part;
    } kBlades[2] = {{26, 27, 5}, {37, 38, 11}};
    for (const auto& b : kBlades) {
        const P3 d = Sub(j[b.hand].at, j[b.wrist].at);
        const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const P3 tip = Add(j[b.wrist].at, Mul(d, 5.5f / l));
        p.push_back({b.part, kTaper, j[b.wrist].at, tip, 0.55f, 0.04f, 0.2f, 1.0f, b.wrist, b.wrist, b.wrist, kHeadArea, kFang});
    }
    const P3 kSpines[3][2] = {{{0, 6.4f, 0.5f}, {0, 7.5f, -0.3f}}, {{0, 5.2f, -0.1f}, {0, 6.2f, -0.9f}},
                              {{0, 4.6f, -1.6f}, {0, 5.6f, -2.6f}}};
    for (const auto& s : kSpines) p.push_back({15, kTaper, s[0], s[1], 0.3f, 0.03f, 1, 1, 19, 19, 19, kLegArea, kFang});
    return p;
}

// Its stance: the blades raised before it, `left` and `right` lifting each arm further.
Pose JStance(float left = 0.0f, float right = 0.0f) {
    const Leg* legs = Jumper().legs;
    return Pose().L(legs[0], 10 + left, 10 + left * 0.5f, -10).L(legs[1], 10 + right, 10 + right * 0.5f, -10);
}
Pose JCrouched() { return JStance(20, 20).Row(kJFore, 0, -8, 16).Row(kJMiddle, 0, -8, 16).Row(kJHind, 0, -8, 16).Hips(-1.4f); }

std::vector<uint8_t> JWait() {
    Pose a = JStance(), b = JStance(6, -4);
    a.T(19, -2).T(30, 4).T(31, 0, -6);
    b.T(19, 3).T(30, -3).T(31, 0, 8).Hips(-0.12f);
    return WriteMotion(60, {{0, a}, {30, b}, {60, a}});
}

// Six legs walking, the blades struck together at frames 5, 25 and 45 (the clangs' marks).
std::vector<uint8_t> JWalk(int cycles, float stride) {
    UseCreature(&JumperWalking());
    std::vector<Key> k;
    Scuttle(&k, 0, cycles, 20, stride, 0.0f, JStance());
    UseCreature(&Jumper());
    if (cycles == 3)
        for (Key& key : k)
            if (key.frame % 20 == 5) key.pose.L(Jumper().legs[0], 55, 25, -30).L(Jumper().legs[1], 55, 25, -30);
    return WriteMotion(cycles == 3 ? 63 : 20, k);
}

// Out of the ground: the body rises to its stance, the blades reaching out.
std::vector<uint8_t> JRise() {
    Pose low = JCrouched(), reach = JStance(50, 50);
    low.Hips(-7.0f);
    reach.Hips(-2.5f);
    return WriteMotion(60, {{0, low}, {18, reach}, {36, JStance()}, {60, JStance()}});
}

std::vector<uint8_t> JCrouch() { return WriteMotion(20, {{0, JStance()}, {14, JCrouched()}, {20, JCrouched()}}); }

// The leaps carry the base point well above the feet: in the air and on the screen the hips sit
// at the base point, on the wall too; a leap sets off from the crouch that far below it, and a
// landing starts as far above.
constexpr float kLeapLift = 6.76f, kSpinBackLift = 6.36f;
const float kHipsAtBase = -DtMantisCreature(false).joints[1].at.y;

// Stretched out in the air, the blades ahead and the legs trailing.
Pose JFlying() {
    return JStance(50, 50).T(1, 35).Row(kJFore, -20, 10).Row(kJMiddle, -30, 10).Row(kJHind, -45, 14, -10).T(31, -20).Hips(
        kHipsAtBase);
}
std::vector<uint8_t> JLeap() {
    Pose off = JCrouched();
    off.rise -= kLeapLift;
    return WriteMotion(35, {{0, off}, {8, JFlying()}, {35, JFlying()}});
}

// On the screen, its belly to it: the legs round the screen's edges, the blades slashing at
// frame 5 and then held wide.
Pose JClinging() {
    return JStance(70, 70).T(1, -55).Row(kJFore, 30, 40, 20).Row(kJMiddle, 0, 50, 20).Row(kJHind, -30, 40, 20).T(31, 30).Hips(
        kHipsAtBase);
}
std::vector<uint8_t> JHug() {
    Pose slash = JClinging();
    slash.L(Jumper().legs[0], 85, -15, -40).L(Jumper().legs[1], 85, -15, -40);
    return WriteMotion(35, {{0, JClinging()}, {3, JClinging()}, {6, slash}, {10, slash}, {18, JClinging()}, {35, JClinging()}});
}

// Springing back: legs thrust ahead, the body leaning back, ready to land.
std::vector<uint8_t> JSpring(int length) {
    Pose push = JStance(40, 40).T(1, -25).Row(kJFore, 40, 10, -20).Row(kJMiddle, 35, 10).Row(kJHind, 30, 10);
    return WriteMotion(length, {{0, JClinging()}, {length / 3, push}, {length, JCrouched()}});
}

// Down from the height the return ended at.
std::vector<uint8_t> JLand(float from) {
    Pose high = JCrouched();
    high.rise += from;
    return WriteMotion(18, {{0, high}, {2, high}, {8, JCrouched()}, {18, JStance()}});
}

// The spin chain from the wall on its -x side (`s` -1) or its +x side (+1): it turns and crouches
// towards the wall, jumps rolling onto it (its feet on the wall), clings, and spins off at the
// screen, its blades out.
std::vector<uint8_t> JSideCrouch(float s) {
    Pose c = JCrouched();
    c.T(1, 0, 35 * s).T(31, 0, 20 * s);
    return WriteMotion(20, {{0, JStance()}, {14, c}, {20, c}});
}

Pose JOnWall(float s) {
    return JStance(40, 40).T(1, 0, 0, 90 * s).Row(kJFore, 0, -20, 20).Row(kJMiddle, 0, -20, 20).Row(kJHind, 0, -20, 20).T(
        31, 0, -30 * s).Hips(kHipsAtBase);
}
std::vector<uint8_t> JSideJump(float s) {
    Pose mid = JFlying();
    mid.T(1, 20, 20 * s, 45 * s);
    return WriteMotion(12, {{0, JCrouched()}, {6, mid}, {12, JOnWall(s)}});
}

std::vector<uint8_t> JWallHold(float s) {
    Pose pressed = JOnWall(s);
    pressed.Row(kJFore, 0, -35, 35).Row(kJMiddle, 0, -35, 35).Row(kJHind, 0, -35, 35);
    return WriteMotion(34, {{0, JOnWall(s)}, {8, pressed}, {26, pressed}, {34, JOnWall(s)}});
}

// Five quarter rolls from the wall's roll to upright, the blades spread.
std::vector<uint8_t> JSpin(float s) {
    std::vector<Key> k;
    constexpr int kQuarters = 5;
    for (int q = 0; q <= kQuarters; ++q) {
        Pose p = JStance(80, 80).Row(kJFore, -30, 30).Row(kJMiddle, -40, 30).Row(kJHind, -50, 30);
        p.T(1, 10, 0, 90.0f * s * float(1 - q)).Hips(kHipsAtBase);
        k.push_back({q * 25 / kQuarters, p});
    }
    return WriteMotion(25, k);
}

std::vector<uint8_t> JumperMotion(int entry) {
    UseCreature(&Jumper());
    switch (entry) {
    case 6: return JRise();
    case 7: return JCrouch();
    case 8: return JLeap();
    case 9: return JHug();
    case 10: return JSpring(22);
    case 11: return JLand(kLeapLift);
    case 17: return JLand(kSpinBackLift);
    case 12: case 18: return JSideCrouch(entry == 12 ? -1.0f : 1.0f);
    case 13: case 19: return JSideJump(entry == 13 ? -1.0f : 1.0f);
    case 14: case 20: return JWallHold(entry == 14 ? -1.0f : 1.0f);
    case 15: case 21: return JSpin(entry == 15 ? -1.0f : 1.0f);
    case 16: case 22: return JSpring(42);
    case 24: return JWalk(1, -4.0f);
    case 25: return JWait();
    case 26: return JWalk(3, 5.0f);
    default: return WriteMotion(20, {{0, JStance()}, {10, JStance(4, 4)}, {20, JStance()}});
    }
}

std::vector<uint8_t> JumperShapes() {
    return Shapes(Jumper(),
                  {{31, {0, 8.8f, 2.9f}, 1.4f}, {29, {0, 7.8f, 3.8f}, 0.7f}, {20, {0, 7.0f, 1.2f}, 1.4f},
                   {19, {0, 5.0f, 0.3f}, 1.4f}, {3, {0, 3.4f, -4.0f}, 2.2f}},
                  {{24, 25}, {25, 26}, {35, 36}, {36, 37}, {5, 6}, {6, 7}, {12, 13}, {13, 14}, {21, 22}, {32, 33}, {9, 10},
                   {16, 17}},
                  0.55f, {31, 29}, {20, 19, 3});
}

// 0 and 1 the sparks thrown off a spin (from side 1, side 2), 2 to 4 the blades' clangs, 5 to 9
// nothing, 10 the dust of a landing.
std::vector<UbTrunkData> JumperEffects() {
    constexpr uint32_t kSpark = 0, kDust = 1;
    const float spin[3][2] = {{-7.0f, 7.0f}, {-4.0f, 6.0f}, {-7.0f, 7.0f}};
    const float clang[3][2] = {{-2.5f, 2.5f}, {0.5f, 4.0f}, {-1.0f, 3.0f}};
    const float soft[3][2] = {{-1.5f, 1.5f}, {0.2f, 2.0f}, {-1.0f, 2.0f}};
    const float dust[3][2] = {{-8.0f, 8.0f}, {0.5f, 3.0f}, {-8.0f, 8.0f}};
    std::vector<UbTrunkData> t = {Burst(kSpark, 3, 1.2f, spin, 12.0f, 2.0f, 25.0f, 40.0f),
                                  Burst(kSpark, 3, 1.2f, spin, 12.0f, 2.0f, 25.0f, 40.0f),
                                  Burst(kSpark, 8, 0.8f, clang, 10.0f, -1.0f, 0.0f, 14.0f),
                                  Burst(kSpark, 8, 0.8f, clang, 10.0f, -1.0f, 0.0f, 14.0f),
                                  Burst(kSpark, 4, 0.6f, soft, 8.0f, -1.0f, 0.0f, 12.0f)};
    for (int i = 5; i < 10; ++i) {
        UbTrunkData empty;
        empty.endFrame = 1.0f;
        t.push_back(empty);
    }
    t.push_back(Burst(kDust, 14, 3.0f, dust, 30.0f, -1.0f, 0.0f, 40.0f));
    return t;
}

std::vector<UbResource> JumperEffectResources() {
    const float spark[3] = {1.0f, 0.85f, 0.4f}, dust[3] = {0.55f, 0.48f, 0.4f};
    return {{Spot(spark, 2.0f), -1}, {Spot(dust, 1.0f), -1}};
}

// ---- the shared flinches (bank 227) ---------------------------------------------------------

// Blended over the running motion (upper body only, no hips): 5 the body jerks back, 6 and 7 it
// twists to one side. The legs' full flinches: 8 hind leg A (part class 5), 9 hind leg B (6).
std::vector<uint8_t> CommonFlinch(int entry) {
    UseCreature(&DtMantisCreature(false));
    if (entry <= 7) {
        Pose hit;
        if (entry == 5)
            hit.T(18, -12).T(19, -10).T(20, -6).T(30, -22);
        else
            hit.T(18, 0, entry == 6 ? 16.0f : -16.0f).T(19, -6, entry == 6 ? 10.0f : -10.0f).T(30, 10, entry == 6 ? 24.0f : -24.0f);
        Pose rest;
        rest.T(18, 0).T(19, 0).T(20, 0).T(30, 0);
        return WriteMotion(20, {{0, rest}, {4, hit}, {9, hit}, {20, rest}}, false);
    }
    const Leg& leg = DtMantisCreature(false).legs[entry == 8 ? 6 : 7];
    const float side = leg.side;
    Pose stance = Pose().L(DtMantisCreature(false).legs[0], 10, 5, -10).L(DtMantisCreature(false).legs[1], 10, 5, -10);
    Pose hit = stance;
    hit.L(leg, 15, 55, 35).T(1, 0, 0, -10 * side).T(18, -10).L(DtMantisCreature(false).legs[0], 30, 25, -20);
    // Long enough to be seen before its end comes within the default blend.
    return WriteMotion(48, {{0, stance}, {5, hit}, {14, hit}, {30, stance}, {48, stance}});
}

// ---- the hovering creature (type 28) --------------------------------------------------------

// The 39 node slots: the hips are the thorax's middle, the base point itself, so that the body's
// clearance over the floor is the hips' height; the abdomen hangs off the petiole (2) with its
// stinger, node 3 its middle; four wings on the middle and fore legs' slots (9, 16, 21, 32); the
// hind legs on the legs' slots, the front legs with their claws on the arms'. Node 3, a leaf, is
// pitched at rest so that its y axis points ahead.
constexpr int kFlyerNodes = 39, kFlyerParts = 16;
const Joint kFlyerJoints[kFlyerNodes] = {
    {-1, {0, 0, 0}},              // 0
    {0, {0, 0, 0}},               // 1 hips
    {1, {0, 0.1f, -1.0f}},        // 2 petiole
    {2, {0, -0.4f, -3.8f}},       // 3 the abdomen's middle
    {2, {0, 0, -1.0f}},           // 4 (spare)
    {1, {-0.7f, -0.5f, -0.5f}},   // 5 hind leg A
    {5, {-2.0f, -1.6f, -1.4f}},   // 6
    {6, {-2.4f, -3.9f, -2.0f}},   // 7
    {7, {-2.5f, -4.5f, -2.2f}},   // 8
    {1, {-0.6f, 0.7f, -0.3f}},    // 9 hind wing A
    {9, {-5.0f, 1.4f, -2.2f}},    // 10
    {2, {0, 0, -1.0f}},           // 11 (spare)
    {1, {0.7f, -0.5f, -0.5f}},    // 12 hind leg B
    {12, {2.0f, -1.6f, -1.4f}},   // 13
    {13, {2.4f, -3.9f, -2.0f}},   // 14
    {14, {2.5f, -4.5f, -2.2f}},   // 15
    {1, {0.6f, 0.7f, -0.3f}},     // 16 hind wing B
    {16, {5.0f, 1.4f, -2.2f}},    // 17
    {1, {0, 0.2f, 0.3f}},         // 18 spine
    {18, {0, 0.3f, 0.9f}},        // 19 waist
    {19, {0, 0.4f, 1.6f}},        // 20 chest
    {19, {-0.6f, 0.8f, 0.8f}},    // 21 fore wing A
    {21, {-6.5f, 2.0f, 0.4f}},    // 22
    {20, {-0.6f, -0.4f, 1.6f}},   // 23 (spare)
    {20, {-0.6f, -0.4f, 1.6f}},   // 24 front leg A
    {24, {-1.8f, -1.8f, 2.2f}},   // 25
    {25, {-1.3f, -1.2f, 3.9f}},   // 26
    {26, {-1.0f, -1.0f, 4.6f}},   // 27 claw
    {20, {0, 0.5f, 2.0f}},        // 28 neck's root
    {28, {0, -0.2f, 4.1f}},       // 29 jaw
    {28, {0, 0.5f, 2.4f}},        // 30 neck
    {30, {0, 0.7f, 3.0f}},        // 31 head
    {19, {0.6f, 0.8f, 0.8f}},     // 32 fore wing B
    {32, {6.5f, 2.0f, 0.4f}},     // 33
    {20, {0.6f, -0.4f, 1.6f}},    // 34 (spare)
    {20, {0.6f, -0.4f, 1.6f}},    // 35 front leg B
    {35, {1.8f, -1.8f, 2.2f}},    // 36
    {36, {1.3f, -1.2f, 3.9f}},    // 37
    {37, {1.0f, -1.0f, 4.6f}},    // 38
};
const Leg kFlyerLegs[4] = {{24, 25, -1, 0}, {35, 36, 1, 1}, {5, 6, -1, 1}, {12, 13, 1, 0}};
enum FlyerRow { kFClaws = 0, kFHind = 2 };
constexpr int kWingA[2] = {21, 9}, kWingB[2] = {32, 16};

// Amber plates banded black, dark brown legs ringed amber, pale blue wings, glowing yellow-green
// eyes.
const Creature kFlyer = {kFlyerJoints, kFlyerNodes, kFlyerParts, kFlyerLegs, 4, -1, 0, {0, 0, 0}, 12.0f,
                         {{0.9f, 0.62f, 0.12f}, {0.5f, 0.3f, 0.05f}, {0.08f, 0.06f, 0.05f}, {0.1f, 0.08f, 0.06f},
                          {0.16f, 0.1f, 0.05f}, {0.32f, 0.2f, 0.08f}, {0.9f, 0.6f, 0.1f},
                          {0.12f, 0.09f, 0.06f}, {0.3f, 0.22f, 0.1f},
                          {0.75f, 0.6f, 0.35f}, {0.5f, 0.1f, 0.05f}, {0.4f, 0.45f, 0.1f},
                          {0.72f, 0.82f, 0.92f}, {0.8f, 1.0f, 0.2f}},
                         kDtFlyerHeadingNode, 16384};

std::vector<Piece> FlyerPieces() {
    const Joint* j = kFlyerJoints;
    std::vector<Piece> p;
    // The thorax in two plates, the head with its eyes and jaws, the petiole, the banded abdomen
    // and its stinger.
    p.push_back({14, kEgg, {0, 0.1f, -1.0f}, {0, 0.5f, 1.9f}, 1.5f, 0, 1.1f, 0.95f, 18, 18, 19, kBack, kChitin});
    p.push_back({15, kEgg, {0, 0.5f, 1.2f}, {0, 0.6f, 2.8f}, 1.1f, 0, 1.15f, 0.9f, 20, 19, 20, kBack, kChitin});
    p.push_back({0, kEgg, {0, 0.5f, 2.6f}, {0, 0.9f, 4.4f}, 1.2f, 0, 1.2f, 0.95f, 31, 31, 31, kHeadArea, kChitin});
    p.push_back({-1, kTaper, {0, 0.1f, -0.7f}, {0, 0, -1.6f}, 0.4f, 0.32f, 1, 1, 2, 1, 2, kLegArea, kChitin});
    p.push_back({1, kEgg, {0, 0, -1.3f}, {0, -0.7f, -6.6f}, 1.9f, 0, 1.0f, 0.92f, 2, 2, 2, kBack, kChitin});
    p.push_back({1, kTaper, {0, -0.75f, -6.3f}, {0, -1.3f, -7.9f}, 0.32f, 0.02f, 1, 1, 2, 2, 2, kLegArea, kFang});
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kEgg, {0.72f * s, 1.0f, 3.3f}, {0.85f * s, 1.05f, 4.1f}, 0.6f, 0, 0.8f, 1.2f, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kTaper, {0.35f * s, 0.15f, 4.1f}, {0.08f * s, -0.35f, 4.9f}, 0.2f, 0.05f, 1, 1, 29, 29, 29, kHeadArea,
                     kChitin});
    }
    // Four flat wings, pale and glowing a little.
    for (const int* wings : {kWingA, kWingB})
        for (int i = 0; i < 2; ++i) {
            const int root = wings[i], tip = root + 1;
            p.push_back({-1, kEgg, j[root].at, j[tip].at, i == 0 ? 1.4f : 1.1f, 0, 1.0f, 0.05f, root, root, root, kBack, kFang});
        }
    // The legs: the hind pair in three pieces, the front pair ending in hooked claws.
    struct Limb {
        int hip, knee, ankle, tip, parts[3];
        float claw;
    };
    const Limb kLimbs[] = {{5, 6, 7, 8, {7, 6, 4}, 0.12f},    {12, 13, 14, 15, {13, 12, 10}, 0.12f},
                           {24, 25, 26, 27, {2, 3, 5}, 0.35f}, {35, 36, 37, 38, {8, 9, 11}, 0.35f}};
    for (const Limb& l : kLimbs) {
        p.push_back({l.parts[0], kTaper, j[l.hip].at, j[l.knee].at, 0.36f, 0.28f, 1, 1, l.hip, j[l.hip].parent, l.knee,
                     kLegArea, kChitin});
        p.push_back({l.parts[1], kTaper, j[l.knee].at, j[l.ankle].at, 0.28f, 0.18f, 1, 1, l.knee, l.hip, l.ankle,
                     kLegArea, kChitin});
        p.push_back({l.parts[2], kTaper, j[l.ankle].at, j[l.tip].at, l.claw, 0.04f, 1, 1, l.ankle, l.knee, l.ankle,
                     kLegArea, kChitin});
    }
    return p;
}

// Wings `up` degrees above level (all four; the hind pair a little less).
Pose& Wings(Pose& p, float up) {
    for (const int* wings : {kWingA, kWingB}) {
        const float side = wings == kWingA ? -1.0f : 1.0f;
        p.T(wings[0], 0, 0, side * up);
        p.T(wings[1], 0, 0, side * up * 0.8f);
    }
    return p;
}

// Its flight: the claws held ready, the body pitched by `pitch` and rolled by `roll`.
Pose FStance(float pitch = 0.0f, float roll = 0.0f) {
    return Pose().L(kFlyerLegs[0], 15, 10, -25).L(kFlyerLegs[1], 15, 10, -25).T(1, pitch, 0, roll);
}

// A loop of `length` frames, the wings beating every four frames over `pose`.
std::vector<uint8_t> FlyLoop(const Pose& pose, int length = 20, float upper = 50.0f, float lower = -20.0f) {
    std::vector<Key> k;
    for (int f = 0; f <= length; f += 2) {
        Pose p = pose;
        Wings(p, (f / 2) % 2 ? lower : upper);
        p.T(2, (f / 2) % 2 ? 4.0f : -3.0f, 0, 0);
        k.push_back({f, p});
    }
    return WriteMotion(length, k);
}

// An entrance: it flies in from (aside, rise, ahead) over `length` frames, banking by `bank`
// and turned by `turn` on the way, and hovers at its place.
std::vector<uint8_t> FEntrance(float aside, float rise, float ahead, float bank, float turn, int length) {
    std::vector<Key> k;
    for (int f = 0; f <= length; f += 2) {
        const float t = float(f) / float(length), ease = 1.0f - (1.0f - t) * (1.0f - t);
        const float left = 1.0f - ease;
        Pose p = FStance();
        p.T(1, 12.0f * left, turn * left, bank * std::sin(float(M_PI) * t));
        Wings(p, (f / 2) % 2 ? -20.0f : 55.0f);
        p.Hips(rise * left, ahead * left, aside * left);
        k.push_back({f, p});
    }
    return WriteMotion(length, k);
}

// The approach: pitched forward, the stinger curled under and ahead, the claws out.
Pose FApproach() { return FStance(22).T(2, 60).L(kFlyerLegs[0], 45, 20, -10).L(kFlyerLegs[1], 45, 20, -10); }

// The strike: the run's pose to frame 30, drawn back at 60, the stinger and claws at 75, held
// past the default blend so that the strike lands before the end is near.
std::vector<uint8_t> FStrike() {
    Pose back = FStance(-12).T(2, 25).L(kFlyerLegs[0], -10, 40, -30).L(kFlyerLegs[1], -10, 40, -30);
    Pose sting = FStance(30).T(2, 110).L(kFlyerLegs[0], 70, 5, 0).L(kFlyerLegs[1], 70, 5, 0).T(31, 20);
    std::vector<Key> k;
    const struct {
        int frame;
        const Pose* pose;
    } kAt[] = {{0, nullptr}, {30, nullptr}, {60, &back}, {75, &sting}, {84, &sting}, {100, nullptr}, {110, nullptr}};
    const Pose run = FApproach();
    for (const auto& a : kAt) {
        Pose p = a.pose ? *a.pose : run;
        Wings(p, (a.frame / 2) % 2 ? -20.0f : 55.0f);
        k.push_back({a.frame, p});
    }
    return WriteMotion(110, k);
}

// The attack's start: it rears, the wings wide, and tips forward into the run.
std::vector<uint8_t> FAttackStart() {
    Pose rear = FStance(-25).T(2, 30), wide = rear;
    Wings(rear, 70);
    Wings(wide, -30);
    Pose go = FApproach();
    Wings(go, 55);
    return WriteMotion(30, {{0, FStance()}, {10, rear}, {16, wide}, {22, rear}, {30, go}});
}

// Killed: the wings stop and it tips over, tumbles as it falls, and lies where it lands.
Pose FTumble(float more) {
    Pose p = Pose().T(1, 30 + more, 0, 50 + more).L(kFlyerLegs[0], 20, 40, 40).L(kFlyerLegs[1], -20, 50, 30);
    return Wings(p, 15 - more);
}
Pose FLying() {
    Pose p = Pose().T(1, 8, 0, 12).L(kFlyerLegs[0], 0, 60, 70).L(kFlyerLegs[1], 0, 60, 70).L(kFlyerLegs[2], 0, 55, 60)
                 .L(kFlyerLegs[3], 0, 55, 60).T(2, 12);
    return Wings(p, -12);
}
std::vector<uint8_t> FFallStart() { return WriteMotion(30, {{0, FStance()}, {12, FTumble(0)}, {30, FTumble(8)}}); }
std::vector<uint8_t> FFallLoop() { return WriteMotion(20, {{0, FTumble(8)}, {10, FTumble(20)}, {20, FTumble(8)}}); }
std::vector<uint8_t> FFallEnd() { return WriteMotion(30, {{0, FTumble(8)}, {10, FLying()}, {30, FLying()}}); }

// Flinches blended over the flight (the upper body only, no hips): 14 the body, 15 and 17 to the
// right, 16 and 18 to the left, 19 the head thrown back.
std::vector<uint8_t> FFlinch(int entry) {
    Pose hit, rest;
    rest.T(18, 0).T(19, 0).T(20, 0).T(30, 0).T(31, 0);
    switch (entry) {
    case 14: hit.T(18, -14).T(19, -10).T(30, -18).T(31, -12); break;
    case 15: case 17: hit.T(18, 0, -18, -10).T(19, 0, -10).T(30, 0, -20).T(31, 0, -10); break;
    case 16: case 18: hit.T(18, 0, 18, 10).T(19, 0, 10).T(30, 0, 20).T(31, 0, 10); break;
    default: hit.T(18, -8).T(20, -8).T(30, -26).T(31, -22); break;
    }
    return WriteMotion(20, {{0, rest}, {4, hit}, {9, hit}, {20, rest}}, false);
}

std::vector<uint8_t> FlyerMotion(int entry) {
    UseCreature(&kFlyer);
    switch (entry) {
    case 4: return FEntrance(-32.0f, 14.0f, -18.0f, 30.0f, -60.0f, 60);
    case 5: return FEntrance(32.0f, 14.0f, -18.0f, -30.0f, 60.0f, 60);
    case 6: return FEntrance(0.0f, 6.0f, -60.0f, 0.0f, 0.0f, 40);
    case 8: return FEntrance(40.0f, 4.0f, 0.0f, -35.0f, 80.0f, 60);
    case 9: return FStrike();
    case 10: return FlyLoop(FStance(-14));
    case 11: return FFallStart();
    case 12: return FFallLoop();
    case 13: return FFallEnd();
    case 14: case 15: case 16: case 17: case 18: case 19: return FFlinch(entry);
    case 20: return FlyLoop(FStance());
    case 23: return FlyLoop(FStance(10), 20, 60.0f, 0.0f);
    case 25: return FlyLoop(FStance(0, -16));
    case 26: return FlyLoop(FStance(0, 16));
    case 27: return FlyLoop(FStance(-8), 16, 60.0f, -30.0f);
    case 28: return FlyLoop(FStance(18));
    case 29: return FAttackStart();
    case 30: return FlyLoop(FApproach(), 16, 55.0f, -25.0f);
    default: return FlyLoop(FStance());
    }
}

std::vector<uint8_t> FlyerShapes() {
    return Shapes(kFlyer,
                  {{31, {0, 0.7f, 3.4f}, 1.3f}, {29, {0, -0.1f, 4.5f}, 0.6f}, {20, {0, 0.5f, 2.0f}, 1.2f},
                   {19, {0, 0.3f, 0.9f}, 1.3f}, {1, {0, 0.2f, -0.2f}, 1.4f}, {3, {0, -0.4f, -3.8f}, 1.9f}},
                  {{24, 25}, {25, 26}, {35, 36}, {36, 37}, {5, 6}, {6, 7}, {12, 13}, {13, 14}},
                  0.45f, {31, 29}, {20, 19, 1, 3});
}

void Models(const Creature& c, const std::vector<Piece>& pieces, BankWriter* w) {
    for (int grade = 0; grade < 3; ++grade) w->Add(0, "QMDL", Body(c, pieces, grade));
}

void Looks(const Creature& c, BankWriter* w) {
    w->Add(0, "QTEX", Textures(c.palette));
    for (int grade = 0; grade < 3; ++grade) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

}  // namespace

std::vector<uint8_t> DtCommonFlinchMotion(int entry) { return CommonFlinch(entry); }

bool DtIsJumperFlyerBank(int bank) { return bank == kDtJumperBank || bank == kDtFlyerBank; }

void DtJumperFlyerContent(int bank, BankWriter* w) {
    if (bank == kDtJumperBank) {
        Models(Jumper(), JumperPieces(), w);
        for (int entry = 3; entry < kDtJumperMotionsEnd; ++entry) w->Add(0, "QMOT", JumperMotion(entry));
        w->Add(0, "QCCL", JumperShapes());
        w->AddChunk(0, WriteUbda(JumperEffects()).bytes);
        w->AddChunk(0, WriteUbrs(JumperEffectResources()).bytes);
        Looks(Jumper(), w);
    } else if (bank == kDtFlyerBank) {
        Models(kFlyer, FlyerPieces(), w);
        for (int entry = 3; entry < kDtFlyerMotionsEnd; ++entry) w->Add(0, "QMOT", FlyerMotion(entry));
        w->Add(0, "QCCL", FlyerShapes());
        Looks(kFlyer, w);
    }
}
