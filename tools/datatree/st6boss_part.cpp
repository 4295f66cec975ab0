// Bank 187: the last boss. It faces +z with its up axis +y: a heavy torso on two clawed legs, a
// long neck under a horned head with yellow eyes, long arms, a tail, and two wings of four
// bony fingers each with leathery panels between their joints, fanned out behind the
// shoulders. The node slots are those the game reads: the hips at 1 (the master node, whose
// turn the boss takes as its own), the chest at 6 (the one part that hurts), the plates at 3,
// 5, 10, 11, 13, 43, 47, 48, 50, 77 and 78, the head at 41, the still node 80, and the wing
// chains from 82, five nodes each (a root and four fingers' joints). The second phase's model
// grows spines along its back and arms; its material pulses red where the first one's shimmers
// violet.
#include "tools/datatree/st6boss.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qxlib/Material/qxmaterialmotion.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

using namespace dtcrawl;

constexpr int kHips = 1, kSpineLow = 2, kBelly = 3, kSpine = 4, kChestPlate = 5, kChest = 6, kNeckBase = 7,
              kNeck = 8, kNeckTop = 9, kShoulderPlateA = 10, kShoulderPlateB = 11, kBackPlate = 13, kArmA = 14,
              kArmB = 18, kLegA = 22, kLegB = 26, kTail = 30, kHead = 41, kJaw = 42, kHornA = 43, kHornB = 47,
              kCrest = 48, kBrow = 50, kKneePlateA = 77, kKneePlateB = 78, kStill = 80, kWingRoot = 81,
              kFirstChain = 82, kIcePointA = 12, kIcePointB = 49, kHornBMid = 52, kHornBTip = 53;
constexpr int kChainBones = 4;
constexpr float kFinger = 6.5f;
// The fingers' directions out of the shoulders, degrees above the horizontal.
constexpr float kFingerRise[4] = {55.0f, 25.0f, -5.0f, -35.0f};

int Chain(int side, int finger) { return kFirstChain + 5 * (4 * side + finger); }

std::vector<Joint> MakeJoints() {
    std::vector<Joint> j(kDtSt6BossNodes, Joint{kChest, {0, 38, 0}});
    auto set = [&](int n, int parent, P3 at) { j[size_t(n)] = {parent, at}; };
    set(0, -1, {0, 0, 0});
    set(kHips, 0, {0, 22, 0});
    set(kSpineLow, kHips, {0, 26, 0});
    set(kBelly, kSpineLow, {0, 25, 3});
    set(kSpine, kSpineLow, {0, 31, 0});
    set(kChestPlate, kSpine, {0, 34, 3.5f});
    set(kChest, kSpine, {0, 38, 0});
    set(kNeckBase, kChest, {0, 42, 0.8f});
    set(kNeck, kNeckBase, {0, 45, 2});
    set(kNeckTop, kNeck, {0, 47.5f, 3});
    set(kShoulderPlateA, kChest, {-6, 41, 0});
    set(kShoulderPlateB, kChest, {6, 41, 0});
    // The hands' ice points, where the ice-rock lines start below: 12 the left, 49 the right.
    set(kIcePointA, kChest, {-14, 19, 7.5f});
    set(kBackPlate, kChest, {0, 35, -3.5f});
    for (int s = 0; s < 2; ++s) {
        const float x = s ? 1.0f : -1.0f;
        const int arm = s ? kArmB : kArmA, leg = s ? kLegB : kLegA;
        set(arm, kChest, {7.5f * x, 39.5f, 0});
        set(arm + 1, arm, {12 * x, 31, 3});
        set(arm + 2, arm + 1, {13.5f * x, 23, 6});
        set(arm + 3, arm + 2, {14 * x, 19, 7.5f});
        set(leg, kHips, {4 * x, 21, 0});
        set(leg + 1, leg, {5 * x, 12, 3.5f});
        set(leg + 2, leg + 1, {5 * x, 3, -1});
        set(leg + 3, leg + 2, {5 * x, 0, 3.5f});
    }
    set(kTail, kHips, {0, 20, -3});
    set(kTail + 1, kTail, {0, 16, -8});
    set(kTail + 2, kTail + 1, {0, 11, -13});
    set(kTail + 3, kTail + 2, {0, 7, -18});
    set(kTail + 4, kTail + 3, {0, 5, -22});
    set(kHead, kNeckTop, {0, 49.5f, 3.5f});
    for (int n = kJaw; n < kKneePlateA; ++n) set(n, kHead, {0, 49.5f, 3.5f});
    set(kJaw, kHead, {0, 48, 5});
    set(kHornA, kHead, {-2, 52, 3});
    set(kHornA + 1, kHornA, {-4.5f, 55, 2});
    set(kHornA + 2, kHornA + 1, {-5.5f, 58.5f, 0});
    set(kHornB, kHead, {2, 52, 3});
    set(kCrest, kHead, {0, 52.5f, 2});
    set(kHornBMid, kHornB, {4.5f, 55, 2});
    set(kBrow, kHead, {0, 51, 5.5f});
    set(kHornBTip, kHornBMid, {5.5f, 58.5f, 0});
    set(kIcePointB, kChest, {14, 19, 7.5f});
    set(kKneePlateA, kLegA + 1, {-5, 12, 5});
    set(kKneePlateB, kLegB + 1, {5, 12, 5});
    set(79, kHips, {0, 22, 0});
    set(kStill, kHips, {0, 22, 0});
    set(kWingRoot, kChest, {0, 39, -3});
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 4; ++f) {
            const float x = s ? 1.0f : -1.0f, a = kFingerRise[f] * float(M_PI) / 180.0f;
            const int root = Chain(s, f);
            const P3 at = {3.0f * x, 40, -4};
            set(root, kWingRoot, at);
            for (int k = 1; k <= kChainBones; ++k) {
                // Each joint bends the finger a little further back and down.
                const float d = kFinger * float(k), droop = 0.25f * float(k * k);
                set(root + k, root + k - 1, {at.x + x * d * std::cos(a), at.y + d * std::sin(a) - droop, at.z - 0.45f * d});
            }
        }
    return j;
}

const std::vector<Joint>& Joints() {
    static const std::vector<Joint> j = MakeJoints();
    return j;
}

// Slate-violet hide and wing membranes, pale horn, yellow eyes.
const Creature& Boss() {
    static const Creature c = {Joints().data(), kDtSt6BossNodes, 0, nullptr, 0, -1, 0, {0, 30, -4}, 45.0f,
                               {{0.36f, 0.3f, 0.42f}, {0.17f, 0.13f, 0.22f}, {0.62f, 0.5f, 0.72f}, {0.48f, 0.42f, 0.56f},
                                {0.2f, 0.16f, 0.23f}, {0.4f, 0.33f, 0.42f}, {0.58f, 0.32f, 0.62f},
                                {0.3f, 0.24f, 0.34f}, {0.46f, 0.38f, 0.52f},
                                {0.44f, 0.3f, 0.48f}, {0.3f, 0.16f, 0.34f}, {0.3f, 0.1f, 0.3f},
                                {0.86f, 0.8f, 0.68f}, {1.0f, 0.78f, 0.12f}}};
    return c;
}

P3 At(int node) { return Joints()[size_t(node)].at; }

Piece Egg(P3 a, P3 b, float r, float wide, float tall, int bone, int from, int to, Area area, int material = kChitin) {
    return {-1, kEgg, a, b, r, 0, wide, tall, bone, from, to, area, material};
}
Piece Taper(int from, int to, float ra, float rb, Area area, int material = kChitin) {
    return {-1, kTaper, At(from), At(to), ra, rb, 1, 1, from, Joints()[size_t(from)].parent, to, area, material};
}
Piece TaperAt(P3 a, P3 b, float ra, float rb, int bone, Area area, int material = kChitin) {
    return {-1, kTaper, a, b, ra, rb, 1, 1, bone, bone, bone, area, material};
}

std::vector<Piece> Pieces(int phase) {
    std::vector<Piece> p;
    // Torso, chest and their plates.
    p.push_back(Egg({0, 19, 0}, {0, 35, 0}, 6.5f, 1.1f, 0.85f, kSpine, kSpineLow, kChest, kBack));
    p.push_back(Egg({0, 30, 0}, {0, 44, 0.5f}, 7.5f, 1.25f, 0.9f, kChest, kSpine, kNeckBase, kBack));
    p.push_back(Egg({0, 21.5f, 3.5f}, {0, 29.5f, 4.5f}, 3.0f, 1.2f, 0.45f, kBelly, kBelly, kBelly, kHeadArea));
    p.push_back(Egg({0, 31, 5.5f}, {0, 39, 5.2f}, 3.6f, 1.3f, 0.45f, kChestPlate, kChestPlate, kChestPlate, kHeadArea));
    p.push_back(Egg({0, 30, -5.5f}, {0, 41, -5.0f}, 4.2f, 1.1f, 0.5f, kBackPlate, kBackPlate, kBackPlate, kHeadArea));
    for (int s = 0; s < 2; ++s) {
        const float x = s ? 1.0f : -1.0f;
        const int plate = s ? kShoulderPlateB : kShoulderPlateA;
        p.push_back(Egg({3.5f * x, 42, 0}, {9.5f * x, 40.5f, 0}, 3.0f, 1.1f, 0.8f, plate, plate, plate, kHeadArea));
    }
    // Neck, head, jaw, brow, crest and the eyes.
    p.push_back(Taper(kNeckBase, kNeckTop, 2.9f, 2.2f, kBack));
    p.push_back(Egg({0, 48.5f, 1}, {0, 50.5f, 8}, 3.3f, 1.0f, 0.85f, kHead, kNeckTop, kHead, kHeadArea));
    p.push_back(TaperAt({0, 47.6f, 3.5f}, {0, 46.8f, 8.2f}, 1.7f, 0.7f, kJaw, kHeadArea));
    p.push_back(Egg({0, 51.2f, 4}, {0, 51.0f, 7.2f}, 1.6f, 1.6f, 0.5f, kBrow, kBrow, kBrow, kHeadArea));
    p.push_back(Egg({0, 52, -0.5f}, {0, 53.2f, 4}, 1.4f, 0.5f, 1.0f, kCrest, kCrest, kCrest, kBack));
    for (float x : {-1.0f, 1.0f}) {
        p.push_back(Egg({1.3f * x, 50.3f, 6.6f}, {1.5f * x, 50.4f, 7.2f}, 0.55f, 1, 1, kHead, kHead, kHead, kHeadArea, kEye));
        // Fangs over the jaw.
        p.push_back(TaperAt({0.9f * x, 48.2f, 7.2f}, {0.8f * x, 46.4f, 7.6f}, 0.35f, 0.04f, kHead, kHeadArea, kFang));
    }
    // The horns sweep up and back; the second phase's are longer.
    const float horn = phase ? 1.35f : 1.0f;
    for (int s = 0; s < 2; ++s) {
        const int base = s ? kHornB : kHornA, mid = s ? kHornBMid : kHornA + 1, tip = s ? kHornBTip : kHornA + 2;
        const P3 far = Add(At(mid), Mul(Sub(At(tip), At(mid)), horn));
        p.push_back(TaperAt(At(base), At(mid), 1.0f, 0.7f, base, kLegArea, kFang));
        p.push_back(TaperAt(At(mid), far, 0.7f, 0.05f, mid, kLegArea, kFang));
    }
    // Arms with three claws each, legs with knee plates, the tail.
    for (int s = 0; s < 2; ++s) {
        const float x = s ? 1.0f : -1.0f;
        const int arm = s ? kArmB : kArmA, leg = s ? kLegB : kLegA, knee = s ? kKneePlateB : kKneePlateA;
        p.push_back(Taper(arm, arm + 1, 2.1f, 1.5f, kLegArea));
        p.push_back(Taper(arm + 1, arm + 2, 1.5f, 1.0f, kLegArea));
        p.push_back(Taper(arm + 2, arm + 3, 1.1f, 0.6f, kLegArea));
        for (int c = -1; c <= 1; ++c)
            p.push_back(TaperAt(At(arm + 3), Add(At(arm + 3), {x * 0.6f + 0.6f * float(c), -3.0f, 1.8f}), 0.35f, 0.04f,
                                arm + 3, kLegArea, kFang));
        p.push_back(Taper(leg, leg + 1, 3.0f, 2.1f, kLegArea));
        p.push_back(Taper(leg + 1, leg + 2, 2.1f, 1.3f, kLegArea));
        p.push_back(Taper(leg + 2, leg + 3, 1.4f, 0.5f, kLegArea));
        p.push_back(Egg(Add(At(knee), {0, 2.5f, -0.5f}), Add(At(knee), {0, -2.5f, 0}), 1.9f, 1.2f, 0.6f, knee, knee, knee,
                        kHeadArea));
    }
    for (int k = 0; k < 4; ++k) p.push_back(Taper(kTail + k, kTail + k + 1, 2.4f - 0.5f * float(k), 1.9f - 0.5f * float(k), kBack));
    // The wings: each finger's bones, and a leathery panel along every joint.
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 4; ++f) {
            const int root = Chain(s, f);
            for (int k = 0; k < kChainBones; ++k) {
                p.push_back(Taper(root + k, root + k + 1, 0.55f - 0.08f * float(k), 0.45f - 0.08f * float(k), kLegArea));
                // Wide enough to overlap the next finger's: one membrane across the fingers.
                Piece panel = Egg(At(root + k), At(root + k + 1), 4.2f + 0.5f * float(k), 0.1f, 1.0f, root + k + 1, root + k,
                                  root + k + 1, kWound);
                p.push_back(panel);
            }
        }
    // The second phase: spines down the back and along the forearms.
    if (phase)
        for (int i = 0; i < 6; ++i) {
            const float y = 24.0f + 3.2f * float(i);
            p.push_back(TaperAt({0, y, -5.5f}, {0, y + 2.0f, -9.5f}, 0.7f, 0.04f, i < 3 ? kSpine : kChest, kLegArea, kFang));
            if (i < 4)
                for (int s = 0; s < 2; ++s) {
                    const int arm = s ? kArmB : kArmA;
                    const P3 on = Lerp(At(arm + 1), At(arm + 2), 0.2f + 0.2f * float(i));
                    p.push_back(TaperAt(on, Add(on, {s ? 2.2f : -2.2f, 0.5f, -1.2f}), 0.4f, 0.03f, arm + 1, kLegArea, kFang));
                }
        }
    return p;
}

// ---- motions --------------------------------------------------------------------------------

// Both wings raised by `raise` and swept forward by `sweep` degrees at their roots, the fingers
// spread by `spread` each.
Pose& Wings(Pose& p, float raise, float sweep, float spread = 0.0f) {
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 4; ++f) {
            const float x = s ? 1.0f : -1.0f;
            p.T(Chain(s, f), 0, -x * sweep, x * (raise + spread * (1.5f - float(f))));
        }
    return p;
}

Pose Rest(float breath = 0.0f) {
    Pose p;
    p.T(kSpine, -2.0f * breath).T(kChest, -2.0f * breath).T(kHead, 3.0f * breath);
    return Wings(p, 4.0f * breath, 0.0f);
}

// The wait: slow breaths and wing beats (the second phase's quicker and lower).
std::vector<uint8_t> Wait(int phase) {
    const int len = phase ? 90 : 120;
    Pose a = Rest(0.0f), b = Rest(1.0f);
    if (phase) a.T(kHead, 12), b.T(kHead, 16);
    return WriteMotion(len, {{0, a}, {len / 2, b}, {len, a}});
}

// The cry: head thrown back, arms and wings spread wide, held, then back to rest.
std::vector<uint8_t> Cry(int phase) {
    const int len = phase ? 130 : 110;
    Pose up;
    up.T(kSpine, -10).T(kChest, -8).T(kNeck, -20).T(kHead, -35).T(kJaw, 35);
    up.T(kArmA, 0, 0, -55).T(kArmB, 0, 0, 55).T(kArmA + 1, 0, 0, -20).T(kArmB + 1, 0, 0, 20);
    Wings(up, 35.0f, 15.0f, 10.0f);
    return WriteMotion(len, {{0, Rest()}, {25, up}, {len - 30, up}, {len, Rest()}});
}

// A flinch: thrown back (`twist` turns it to one side).
std::vector<uint8_t> Flinch(float twist) {
    Pose hit;
    hit.T(kSpine, -16, twist).T(kChest, -8, twist * 0.5f).T(kHead, 18, twist).T(kJaw, 20);
    Wings(hit, -12.0f, -10.0f);
    return WriteMotion(45, {{0, Rest()}, {8, hit}, {45, Rest()}});
}

// A death: the knees give, the body slumps forward, the wings fall; the second sinks to the
// ground.
std::vector<uint8_t> Death(int phase) {
    const int len = phase ? 300 : 200;
    Pose reel;
    reel.T(kSpine, -20).T(kHead, -30).T(kJaw, 40);
    Wings(reel, 30.0f, 10.0f, 10.0f);
    Pose slump;
    const float sink = phase ? 15.0f : 8.0f;
    slump.T(kLegA, 45).T(kLegB, 45).T(kLegA + 1, -80).T(kLegB + 1, -80).T(kSpine, 30).T(kChest, 15).T(kHead, 35);
    slump.T(kArmA, 20, 0, 15).T(kArmB, 20, 0, -15);
    Wings(slump, -35.0f, -15.0f);
    slump.Hips(-sink);
    return WriteMotion(len, {{0, Rest()}, {40, reel}, {len - 40, slump}, {len, slump}});
}

// A quarter turn on the spot, stepping: the hips turn `sign` × 90 degrees about y.
std::vector<uint8_t> Turn(float sign) {
    const int len = 60;
    std::vector<Key> keys;
    for (int q = 0; q <= 4; ++q) {
        Pose p = Rest();
        p.T(kHips, 0, sign * 22.5f * float(q), 0);
        const float step = q % 2 ? 18.0f : 0.0f;
        p.T(kLegA, q % 4 == 1 ? -step : 0).T(kLegB, q % 4 == 3 ? -step : 0);
        p.Hips(q % 2 ? 0.6f : 0.0f);
        Wings(p, 8.0f, -8.0f);
        keys.push_back({len * q / 4, p});
    }
    return WriteMotion(len, keys);
}

// The breath, blended over every motion: the chest and shoulders rise and fall, no hips track.
std::vector<uint8_t> Breath() {
    Pose in, out;
    in.T(kSpine, -1.5f).T(kChest, -2.5f).T(kShoulderPlateA, 0, 0, -2).T(kShoulderPlateB, 0, 0, 2).T(kNeckBase, 2);
    out.T(kSpine, 1.0f).T(kChest, 1.5f).T(kNeckBase, -1);
    return WriteMotion(60, {{0, out}, {30, in}, {60, out}}, false);
}

// An ice-rock attack's arm (`side` 0 the left, 1 the right, 2 both): `part` 0 raised from rest,
// palm down towards the ground, 1 held there straining, 2 lowered back to rest.
std::vector<uint8_t> IceArm(int side, int part) {
    Pose up = Rest();
    for (int s = 0; s < 2; ++s) {
        if (side != 2 && side != s) continue;
        const float x = s ? 1.0f : -1.0f;
        const int arm = s ? kArmB : kArmA;
        up.T(arm, -35, 0, x * 40).T(arm + 1, -25, 0, x * 10).T(arm + 2, 30);
    }
    up.T(kSpine, 6).T(kHead, 12);
    Wings(up, 20.0f, 10.0f, 6.0f);
    Pose strain = up;
    strain.T(kChest, 4).T(kHead, 16);
    if (part == 0) return WriteMotion(40, {{0, Rest()}, {40, up}});
    if (part == 1) return WriteMotion(30, {{0, up}, {15, strain}, {30, up}});
    return WriteMotion(40, {{0, up}, {40, Rest()}});
}

// The axe: both arms up conjuring it, held high behind the head, brought down from frame 270 to
// the blow at 345, held, then back to rest.
std::vector<uint8_t> AxeSwing() {
    Pose high = Rest(), down = Rest();
    high.T(kArmA, -150, 0, -10).T(kArmB, -150, 0, 10).T(kArmA + 1, -20).T(kArmB + 1, -20);
    high.T(kSpine, -12).T(kChest, -6).T(kHead, -15);
    Wings(high, 30.0f, 10.0f, 8.0f);
    down.T(kArmA, -60, 0, -8).T(kArmB, -60, 0, 8).T(kSpine, 25).T(kChest, 12).T(kHead, 10);
    Wings(down, -10.0f, -15.0f);
    return WriteMotion(kDtSt6AxeFrames, {{0, Rest()}, {120, high}, {270, high}, {345, down}, {385, down}, {kDtSt6AxeFrames, Rest()}});
}

std::vector<uint8_t> BossMotion(int entry) {
    if (entry >= kDtSt6BossFirstIceMotion && entry < kDtSt6BossFirstIceMotion + 9) {
        // Left, right, both: loop, raise, lower.
        const int i = entry - kDtSt6BossFirstIceMotion, part[3] = {1, 0, 2};
        return IceArm(i / 3, part[i % 3]);
    }
    switch (entry) {
    case kDtSt6BossAxeMotion: return AxeSwing();
    case 72: return Cry(0);
    case 73: return Flinch(0.0f);
    case 74: return Death(0);
    case 75: return Turn(1.0f);
    case 76: return Turn(-1.0f);
    case 77: return Wait(0);
    case 94: return Cry(1);
    case 95: return Flinch(20.0f);
    case 96: return Flinch(-20.0f);
    case 97: return Death(1);
    case 98: return Turn(1.0f);
    case 99: return Turn(-1.0f);
    case kDtSt6BossBreath: return Breath();
    default: return Wait(1);
    }
}

// A motion of frames 0..30 with no tracks, for the entries nothing reads.
std::vector<uint8_t> Still() {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, 30.0f, {});
    return q.Finish();
}

// The hide's look of a phase: its diffuse colour runs between two over the frames and back.
std::vector<uint8_t> Look(int phase) {
    const float frames = phase ? 80.0f : 160.0f;
    const float from[2][3] = {{0.95f, 0.92f, 1.0f}, {1.0f, 0.62f, 0.55f}};
    const float to[2][3] = {{0.72f, 0.62f, 0.95f}, {0.85f, 0.22f, 0.2f}};
    const uint32_t fields[3] = {kQxMatTrackDiffuseR, kQxMatTrackDiffuseG, kQxMatTrackDiffuseB};
    std::vector<QxTrack> tracks;
    for (int c = 0; c < 3; ++c) {
        std::vector<QXS_KEY_F1> keys = {{0.0f, from[phase][c]}, {0.5f * frames, to[phase][c]}, {frames, from[phase][c]}};
        tracks.push_back(QxKeyTrack(fields[c], kQxInterpLinear | kQxPlayClamp, 0, keys));
    }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionMaterial | kQxPlayClamp, 0.0f, frames, std::move(tracks), kQxTagMaterialMotion);
    return w.Finish();
}

// ---- the axe ----------------------------------------------------------------------------------

// The axe's two nodes: the root and its bone at the pivot between the boss's hands; the haft
// runs up the bone's y, the blade stands out along its z, the way the boss faces.
const P3 kAxePivot = {0, 30, 14};
const Joint kAxeJoints[2] = {{-1, {0, 0, 0}}, {0, kAxePivot}};

// A dark haft of the boss's hide and a blade of pale ice.
const Creature& AxeFigure() {
    static const Creature c = [] {
        Creature a = Boss();
        a.joints = kAxeJoints;
        a.nodes = 2;
        a.boundsCentre = Add(kAxePivot, {0, 60, 25});
        a.boundsRadius = 80.0f;
        a.palette.fang = {0.68f, 0.86f, 1.0f};
        return a;
    }();
    return c;
}

std::vector<Piece> AxePieces() {
    auto at = [](P3 p) { return Add(kAxePivot, p); };
    std::vector<Piece> p;
    p.push_back(TaperAt(at({0, -4, 0}), at({0, 128, 0}), 3.2f, 2.6f, 1, kLegArea));
    p.push_back(Egg(at({0, -6, 0}), at({0, 0, 0}), 4.5f, 1.0f, 1.0f, 1, 1, 1, kHeadArea));
    // The blade: a broad crescent of ice in three slabs, the widest at the haft.
    p.push_back(Egg(at({0, 44, 20}), at({0, 122, 20}), 12.0f, 0.14f, 1.0f, 1, 1, 1, kHeadArea, kFang));
    p.push_back(Egg(at({0, 50, 33}), at({0, 116, 33}), 10.0f, 0.1f, 1.0f, 1, 1, 1, kHeadArea, kFang));
    p.push_back(Egg(at({0, 64, 44}), at({0, 100, 44}), 6.0f, 0.08f, 1.0f, 1, 1, 1, kHeadArea, kFang));
    // A spike at the top.
    p.push_back(TaperAt(at({0, 126, 0}), at({0, 140, 2}), 2.6f, 0.1f, 1, kLegArea, kFang));
    return p;
}

// The swing (the axe's own, its bone kept at the pivot): raised and tipped back over the boss
// while it appears, drawn back further, then from frame 270 brought down to the blow at 345 on
// the ground before the boss.
std::vector<uint8_t> AxeSwingMotion() {
    Pose up, back, blow;
    up.T(1, -25);
    back.T(1, -40);
    blow.T(1, 80);
    return WriteMotion(kDtSt6AxeFrames, {{0, up}, {240, back}, {270, back}, {345, blow}, {kDtSt6AxeFrames, blow}});
}

// The axe's blade (material 1) and haft (0) from the ice's pale blue to red as the gauge drains.
std::vector<uint8_t> AxeLook() {
    const float frames = 100.0f;
    const float from[2][3] = {{1.0f, 1.0f, 1.0f}, {0.68f, 0.86f, 1.0f}}, to[2][3] = {{1.0f, 0.45f, 0.4f}, {1.0f, 0.3f, 0.25f}};
    const uint32_t fields[3] = {kQxMatTrackDiffuseR, kQxMatTrackDiffuseG, kQxMatTrackDiffuseB};
    std::vector<QxTrack> tracks;
    for (int m = 0; m < 2; ++m)
        for (int c = 0; c < 3; ++c) {
            std::vector<QXS_KEY_F1> keys = {{0.0f, from[m][c]}, {frames, to[m][c]}};
            tracks.push_back(QxKeyTrack(fields[c], kQxInterpLinear | kQxPlayClamp, m, keys));
        }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionMaterial | kQxPlayClamp, 0.0f, frames, std::move(tracks), kQxTagMaterialMotion);
    return w.Finish();
}

// ---- effects --------------------------------------------------------------------------------

// A violet ember, white at its heart.
std::vector<uint8_t> Ember() {
    constexpr int n = 16;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy)), heat = 1.0f - r;
            // BGRA.
            px.push_back(uint8_t(std::lrint(150.0f + 105.0f * heat)));
            px.push_back(uint8_t(std::lrint(200.0f * heat * heat)));
            px.push_back(uint8_t(std::lrint(120.0f + 135.0f * heat)));
            px.push_back(uint8_t(std::lrint(heat * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

constexpr float kLasting = 216000.0f;
constexpr uint32_t kIceSpot = 1, kFrostSpot = 2;

// `count` quads of texture `resource`, `size` across, thrown out within `spread` over `rise`
// frames and standing there at full colour for `life`; the trunk ends after `frames` (never when
// negative).
UbTrunkData Standing(uint32_t resource, int count, float size, const float (&spread)[3][2], float rise, float life,
                     float frames) {
    UbBurst b;
    b.resource = resource;
    b.count = count;
    b.size = size;
    b.life = life, b.every = -1.0f, b.emitFor = 0.0f, b.frames = frames;
    UbRandomGoalKey out;
    for (int a = 0; a < 3; ++a) out.goal[a][0] = spread[a][0], out.goal[a][1] = spread[a][1];
    out.duration[0] = out.duration[1] = rise;
    out.power[0] = out.power[1] = 0.5f;
    b.moves = {UbTranslateRandomGoalKey(out)};
    b.fade = {UbScalarGoalKey(1.0f, life, 0)};
    return UbBurstTrunk(b);
}

UbMomList ListOf(const UbTrunkData& t, int id) {
    UbMomList l = t.branches[0].leaves[0].lists[0];
    l.id = id;
    return l;
}

// The freeze, in front of the camera: branch 0 the ice over the view (command list 0 standing,
// 1 shaken about, 2 thawing away), 1 the snow drifting across it, 2 (not at the start) the ice
// bursting off when it ends.
UbTrunkData Freeze() {
    const float view[3][2] = {{-30, 30}, {-17, 17}, {-31, -29}}, wide[3][2] = {{-45, 45}, {-28, 28}, {-30, -20}};
    const float snow[3][2] = {{-25, 25}, {-15, 15}, {-40, -20}};
    UbTrunkData t = Standing(kIceSpot, 26, 10.0f, view, 10.0f, kLasting, -1.0f);
    UbLeafControl& ice = t.branches[0].leaves[0];
    ice.lists = {ListOf(t, 0), ListOf(Standing(kIceSpot, 26, 10.0f, view, 4.0f, kLasting, -1.0f), 1),
                 ListOf(Burst(kIceSpot, 26, 10.0f, wide, 20.0f, -1.0f, 0.0f, 30.0f), 2)};
    t.branches[0].id = 0;
    UbBranchData drift = Burst(kFrostSpot, 3, 1.5f, snow, 30.0f, 3.0f, kLasting, -1.0f).branches[0];
    drift.id = 1;
    UbBranchData burst = Burst(kIceSpot, 30, 5.0f, wide, 25.0f, -1.0f, 0.0f, 30.0f).branches[0];
    burst.id = 2;
    burst.flags = 0;
    t.branches.push_back(drift);
    t.branches.push_back(burst);
    return t;
}

// Trunks 0 to 25 the attacks' plays: violet embers where none of its own stands; 5, 6 and 9 the
// frost rising about the boss while it sends its ice, 7 an ice rock (pale blocks growing out of
// the ground over its start, glinting), 8 its shattering, 10 the frost gathering into the axe,
// 11 the axe bursting into shards, 25 the freeze. 26 and 27 the body's lasting embers, pale and
// dark, 28 the hit's white flash of sparks.
std::vector<UbTrunkData> Effects() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtSt6BossTrunks - 3, 30.0f);
    const float violet[3] = {0.75f, 0.4f, 1.0f}, pale[3] = {0.85f, 0.75f, 1.0f}, dark[3] = {0.45f, 0.15f, 0.6f},
                white[3] = {1.0f, 0.95f, 1.0f};
    for (UbTrunkData& t : trunks) UbAddSparks(&t, 0, violet, 3.0f, 30.0f);
    const float rising[3][2] = {{-16, 16}, {0, 55}, {-10, 14}}, rock[3][2] = {{-5, 5}, {2, 18}, {-5, 5}},
                glint[3][2] = {{-6, 6}, {4, 22}, {-6, 6}}, shards[3][2] = {{-16, 16}, {0, 24}, {-16, 16}},
                gather[3][2] = {{-25, 25}, {0, 135}, {-10, 55}}, axe[3][2] = {{-35, 35}, {0, 135}, {-15, 65}};
    for (int i : {5, 6, 9}) trunks[size_t(i)] = Burst(kFrostSpot, 3, 2.0f, rising, 30.0f, 4.0f, kLasting, -1.0f);
    // The rock's quads keep no colour keys of their own: the game's colour multiplier reddens them.
    trunks[7] = Standing(kIceSpot, 10, 9.0f, rock, 15.0f, kLasting, -1.0f);
    std::vector<UbMomData>& moms = trunks[7].branches[0].leaves[0].lists[0].moms;
    moms.erase(std::remove_if(moms.begin(), moms.end(), [](const UbMomData& m) { return m.kind == 204; }), moms.end());
    trunks[7].branches.push_back(Burst(kFrostSpot, 1, 1.6f, glint, 16.0f, 6.0f, kLasting, -1.0f).branches[0]);
    trunks[8] = Burst(kIceSpot, 16, 3.5f, shards, 24.0f, -1.0f, 0.0f, 30.0f);
    trunks[10] = Burst(kFrostSpot, 6, 8.0f, gather, 40.0f, 3.0f, 137.0f, 180.0f);
    trunks[11] = Burst(kIceSpot, 30, 6.0f, axe, 30.0f, -1.0f, 0.0f, 40.0f);
    trunks[25] = Freeze();
    for (const float(*c)[3] : {&pale, &dark}) {
        UbTrunkData t = UbBurstTrunks(1, kLasting)[0];
        UbAddSparks(&t, 0, *c, 2.0f, kLasting);
        trunks.push_back(t);
    }
    UbTrunkData hit = UbBurstTrunks(1, 20.0f)[0];
    UbAddSparks(&hit, 0, white, 2.5f, 20.0f);
    trunks.push_back(hit);
    return trunks;
}

// ---- hit shapes -----------------------------------------------------------------------------

std::vector<uint8_t> HitShapes() {
    std::vector<ShapeSphere> spheres = {{kChest, {0, 31, 2}, 8.5f},    {kHead, {0, 50, 5}, 3.6f},
                                        {kBelly, {0, 25.5f, 4.5f}, 3.0f}, {kChestPlate, {0, 35, 6}, 3.2f},
                                        {kBackPlate, {0, 35.5f, -5.5f}, 3.8f}, {kShoulderPlateA, {-7, 41, 0}, 3.0f},
                                        {kShoulderPlateB, {7, 41, 0}, 3.0f},   {kHornA, {-3, 53.5f, 2.5f}, 1.4f},
                                        {kHornB, {3, 53.5f, 2.5f}, 1.4f},      {kCrest, {0, 53, 1.5f}, 1.4f},
                                        {kBrow, {0, 51.2f, 6}, 1.5f},         {kKneePlateA, {-5, 12, 5}, 2.0f},
                                        {kKneePlateB, {5, 12, 5}, 2.0f}};
    std::vector<ShapeLimb> limbs;
    for (int s = 0; s < 2; ++s) {
        const int arm = s ? kArmB : kArmA, leg = s ? kLegB : kLegA;
        for (int k = 0; k < 3; ++k) limbs.push_back({arm + k, arm + k + 1}), limbs.push_back({leg + k, leg + k + 1});
        for (int f = 0; f < 4; ++f)
            for (int k = 0; k < kChainBones; ++k) limbs.push_back({Chain(s, f) + k, Chain(s, f) + k + 1});
    }
    for (int k = 0; k < 4; ++k) limbs.push_back({kTail + k, kTail + k + 1});
    return Shapes(Boss(), spheres, limbs, 1.8f, {kHead}, {kChest});
}

constexpr int kFirstObjectEntry = kDtSt6BossBreath + 1;
constexpr int kObjects = 12;

}  // namespace

int DtSt6BossShapesEntry() { return kFirstObjectEntry + kObjects; }

void DtSt6BossContent(BankWriter* w, int objects) {
    w->AddChunk(0, WriteUbda(Effects()).bytes);
    const float ice[3] = {0.62f, 0.85f, 1.0f}, frost[3] = {0.85f, 0.95f, 1.0f};
    w->AddChunk(0, WriteUbrs({{Ember(), -1}, {Spot(ice, 0.6f), -1}, {Spot(frost, 1.5f), -1}}).bytes);
    // Turned half round, the boss faces back along -z at the view of the first position.
    const QXS_VECTOR eye = {0, 27, kDtSt6BossAhead - 115.0f}, at = {0, 27, kDtSt6BossAhead};
    w->Add(0, "QCAM", QxCameraMotionFile({{0.0f, eye, at}, {600.0f, eye, at}}));
    w->Add(0, "QMAT", AxeLook());
    for (int phase = 0; phase < 2; ++phase) w->Add(0, "QMAT", Look(phase));
    while (w->Count() < unsigned(kFirstObjectEntry)) {
        const int e = int(w->Count());
        if (e == kDtSt6AxeSwing) {
            UseCreature(&AxeFigure());
            w->Add(0, "QMOT", AxeSwingMotion());
            continue;
        }
        const bool used = (e >= kDtSt6BossFirstIceMotion && e <= kDtSt6BossAxeMotion) ||
                          (e >= kDtSt6BossFirstMotionA && e <= kDtSt6BossLastMotionA) ||
                          (e >= kDtSt6BossFirstMotionB && e <= kDtSt6BossLastMotionB) || e == kDtSt6BossBreath;
        UseCreature(&Boss());
        w->Add(0, "QMOT", used ? BossMotion(e) : Still());
    }
    const float grey[4] = {0.4f, 0.38f, 0.45f, 1.0f}, stone[4] = {0.24f, 0.22f, 0.27f, 1.0f};
    for (int i = 0; i < objects && i < kObjects; ++i) {
        if (i == kDtSt6AxeModel)
            w->Add(0, "QMDL", Body(AxeFigure(), AxePieces(), 0));
        else if (i == kDtSt6BossModel[0] || i == kDtSt6BossModel[1])
            w->Add(0, "QMDL", Body(Boss(), Pieces(i == kDtSt6BossModel[1]), 0));
        else if (i == kDtSt6BossFloor)
            w->Add(0, "QMDL", QxModelFile(QxFxLitBox(160.0f, 0.5f, 160.0f, stone)));
        else
            w->Add(0, "QMDL", QxModelFile(QxFxLitCube(0.5f, grey)));
    }
    while (w->Count() < unsigned(DtSt6BossShapesEntry())) w->Add(0, "QMOT", Still());
    w->Add(0, "QCCL", HitShapes());
    w->Add(0, "QTEX", Textures(Boss().palette));
    for (int i = 0; i < objects && i < kObjects; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
