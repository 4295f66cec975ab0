// The wall crawler's banks: 222 (the crawler of type 25: its body in three damage grades, its
// motions, its hit shapes and chitin textures) and 227 (the crawlers' wall shadow).
//
// The crawler is a low creature the size of a crouching man: a head with six red eyes and two
// fangs, a two-plated thorax and a swollen, banded abdomen, slung between eight long jointed
// legs whose knees stand above its back. It faces +z with its up axis +y, so that on a wall its
// up is the wall's normal. The skeleton keeps the zombies' node slots for what the game reads
// of them: the head at 31 (the jaw at 29), the thorax at 19 and 20, the abdomen at 3, the front
// legs on the arms' slots 24 to 27 and 35 to 38, the hind legs on the legs' 5 to 8 and 12 to 15;
// the middle legs take nodes the game does not name.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using namespace dtcrawl;

constexpr int kCycle = int(kDtCrawlerWalkCycle);

// ---- the skeleton ---------------------------------------------------------------------------

constexpr float kHipsZ = -0.5f;
const Joint kJoints[kDtCrawlerNodes] = {
    {-1, {0, 0, 0}},                             // 0 base, on the surface
    {0, {0, kDtCrawlerHipsHeight, kHipsZ}},      // 1 hips, the root
    {1, {0, 3.0f, -0.5f}},                       // 2
    {2, {0, 3.5f, -2.4f}},                       // 3 abdomen
    {3, {-1.2f, 3.0f, -0.8f}},                   // 4 (spare)
    {3, {-1.2f, 3.0f, -0.8f}},                   // 5 hind leg A: hip
    {5, {-4.6f, 5.8f, -3.6f}},                   // 6 knee
    {6, {-6.6f, 1.2f, -6.4f}},                   // 7 ankle
    {7, {-6.8f, 0.1f, -7.0f}},                   // 8 claw
    {1, {-1.3f, 3.0f, 0.6f}},                    // 9 middle hind leg A: hip
    {9, {-5.4f, 5.4f, -0.4f}},                   // 10 knee
    {3, {1.2f, 3.0f, -0.8f}},                    // 11 (spare)
    {3, {1.2f, 3.0f, -0.8f}},                    // 12 hind leg B
    {12, {4.6f, 5.8f, -3.6f}},                   // 13
    {13, {6.6f, 1.2f, -6.4f}},                   // 14
    {14, {6.8f, 0.1f, -7.0f}},                   // 15
    {1, {1.3f, 3.0f, 0.6f}},                     // 16 middle hind leg B
    {16, {5.4f, 5.4f, -0.4f}},                   // 17
    {1, {0, 3.0f, 0.2f}},                        // 18 spine
    {18, {0, 3.1f, 1.2f}},                       // 19 rear thorax
    {19, {0, 3.2f, 2.4f}},                       // 20 front thorax
    {20, {-1.3f, 3.1f, 2.0f}},                   // 21 middle front leg A: hip
    {21, {-5.6f, 5.6f, 2.6f}},                   // 22 knee
    {20, {-1.4f, 3.2f, 3.1f}},                   // 23 (spare)
    {20, {-1.4f, 3.2f, 3.1f}},                   // 24 front leg A: hip
    {24, {-4.6f, 6.2f, 5.8f}},                   // 25 knee
    {25, {-6.4f, 1.4f, 8.0f}},                   // 26 ankle
    {26, {-6.6f, 0.1f, 8.6f}},                   // 27 claw
    {20, {0, 3.3f, 3.3f}},                       // 28 neck's root
    {28, {0, 2.8f, 5.6f}},                       // 29 jaw
    {28, {0, 3.4f, 3.9f}},                       // 30 neck
    {30, {0, 3.6f, 4.8f}},                       // 31 head
    {20, {1.3f, 3.1f, 2.0f}},                    // 32 middle front leg B
    {32, {5.6f, 5.6f, 2.6f}},                    // 33
    {20, {1.4f, 3.2f, 3.1f}},                    // 34 (spare)
    {20, {1.4f, 3.2f, 3.1f}},                    // 35 front leg B
    {35, {4.6f, 6.2f, 5.8f}},                    // 36
    {36, {6.4f, 1.4f, 8.0f}},                    // 37
    {37, {6.6f, 0.1f, 8.6f}},                    // 38
};
// The middle legs end in claws past their knees.
const P3 kMidFrontTipA = {-8.4f, 0.1f, 3.4f}, kMidRearTipA = {-8.2f, 0.1f, -1.6f};

// The legs: hip and knee nodes, the side, the gait's group.
const Leg kLegs[8] = {{24, 25, -1, 0}, {35, 36, 1, 1}, {21, 22, -1, 1}, {32, 33, 1, 0},
                      {9, 10, -1, 0},  {16, 17, 1, 1}, {5, 6, -1, 1},   {12, 13, 1, 0}};
enum LegRow { kFront = 0, kMidFront = 2, kMidRear = 4, kHind = 6 };

// Red-brown plates with yellow chevrons, near-black legs ringed orange, red eyes.
const Creature kCrawler = {kJoints, kDtCrawlerNodes, kDtCrawlerDamageParts, kLegs, 8, -1, 0, {0, 3.0f, 0}, 13.0f,
                           {{0.55f, 0.2f, 0.1f}, {0.3f, 0.09f, 0.05f}, {0.95f, 0.7f, 0.15f}, {0.8f, 0.58f, 0.4f},
                            {0.24f, 0.13f, 0.08f}, {0.4f, 0.26f, 0.16f}, {0.9f, 0.45f, 0.08f},
                            {0.3f, 0.1f, 0.07f}, {0.45f, 0.14f, 0.08f},
                            {0.62f, 0.66f, 0.2f}, {0.55f, 0.08f, 0.06f}, {0.3f, 0.36f, 0.06f},
                            {0.86f, 0.8f, 0.62f}, {0.9f, 0.05f, 0.03f}}};

std::vector<Piece> Pieces() {
    std::vector<Piece> p;
    auto at = [](int node) { return kJoints[node].at; };
    // The abdomen, the two thorax plates, the head.
    p.push_back({1, kEgg, {0, 3.7f, -0.6f}, {0, 4.1f, -7.6f}, 2.8f, 0, 1.0f, 0.82f, 3, 3, 3, kBack, kChitin});
    p.push_back({14, kEgg, {0, 3.1f, -0.9f}, {0, 3.25f, 1.9f}, 1.55f, 0, 1.2f, 0.72f, 19, 18, 19, kBack, kChitin});
    p.push_back({15, kEgg, {0, 3.2f, 1.2f}, {0, 3.45f, 3.9f}, 1.65f, 0, 1.15f, 0.78f, 20, 19, 20, kBack, kChitin});
    p.push_back({0, kEgg, {0, 3.45f, 3.5f}, {0, 3.85f, 6.5f}, 1.45f, 0, 1.0f, 0.9f, 31, 31, 31, kHeadArea, kChitin});
    // The fangs below the face, and six eyes on its brow.
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kTaper, {0.45f * s, 3.0f, 5.8f}, {0.3f * s, 1.5f, 6.7f}, 0.3f, 0.04f, 1, 1, 29, 29, 29, kHeadArea, kFang});
        p.push_back({0, kEgg, {0.38f * s, 4.55f, 5.75f}, {0.38f * s, 4.65f, 6.25f}, 0.3f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kEgg, {0.8f * s, 4.35f, 5.3f}, {0.85f * s, 4.42f, 5.7f}, 0.22f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kEgg, {0.22f * s, 4.3f, 6.2f}, {0.22f * s, 4.35f, 6.5f}, 0.17f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
    }
    // The legs: a thigh, a shin and a claw each; the middle ones end in a shin to their tip.
    struct Limb {
        int hip, knee, ankle, claw;
        int parts[3];  // thigh, shin, claw of side A (side B's are the table's other numbers)
        int partsB[3];
    };
    const Limb kLimbs[] = {{24, 25, 26, 27, {2, 3, 5}, {8, 9, 11}}, {5, 6, 7, 8, {7, 6, 4}, {13, 12, 10}}};
    for (const Limb& l : kLimbs)
        for (int side = 0; side < 2; ++side) {
            const int o = side ? (l.hip == 24 ? 11 : 7) : 0;
            const int* parts = side ? l.partsB : l.parts;
            const int hip = l.hip + o, knee = l.knee + o, ankle = l.ankle + o, claw = l.claw + o;
            const int parent = kJoints[hip].parent;
            p.push_back({parts[0], kTaper, at(hip), at(knee), 0.58f, 0.42f, 1, 1, hip, parent, knee, kLegArea, kChitin});
            p.push_back({parts[1], kTaper, at(knee), at(ankle), 0.42f, 0.24f, 1, 1, knee, hip, ankle, kLegArea, kChitin});
            p.push_back({parts[2], kTaper, at(ankle), at(claw), 0.24f, 0.05f, 1, 1, ankle, knee, ankle, kLegArea, kChitin});
        }
    for (int side = 0; side < 2; ++side) {
        auto tip = [&](P3 t) { return side ? MirrorX(t) : t; };
        const int front = side ? 32 : 21, rear = side ? 16 : 9;
        p.push_back({-1, kTaper, at(front), at(front + 1), 0.5f, 0.36f, 1, 1, front, 20, front + 1, kLegArea, kChitin});
        p.push_back({-1, kTaper, at(front + 1), tip(kMidFrontTipA), 0.36f, 0.06f, 1, 1, front + 1, front, front + 1,
                     kLegArea, kChitin});
        p.push_back({-1, kTaper, at(rear), at(rear + 1), 0.5f, 0.36f, 1, 1, rear, 1, rear + 1, kLegArea, kChitin});
        p.push_back({side ? 10 : 4, kTaper, at(rear + 1), tip(kMidRearTipA), 0.36f, 0.06f, 1, 1, rear + 1, rear, rear + 1,
                     kLegArea, kChitin});
    }
    return p;
}

std::vector<uint8_t> Walk(float stride) {
    std::vector<Key> k;
    Scuttle(&k, 0, 1, kCycle, stride, 0.0f, Pose());
    return WriteMotion(int(kDtCrawlerWalkCycle), k);
}

// Standing, breathing through the abdomen, the head turning by `look`, the legs shifting.
std::vector<uint8_t> Wait(float look) {
    Pose a, b;
    a.T(3, -3).T(31, 0, look - 4).Row(kFront, 4, 2);
    b.T(3, 4).T(31, 4, look + 6).Row(kFront, -2, 6).Row(kHind, 3, 0).Hips(-0.12f);
    return WriteMotion(60, {{0, a}, {30, b}, {60, a}});
}

// The two fidgets: the front legs raised and rubbed together, or the body rocking and the head
// turning about.
std::vector<uint8_t> Fidget(bool rub) {
    Pose rest, x, y;
    if (rub) {
        x.Row(kFront, 38, 55, -30).T(31, 10);
        y.L(kLegs[kFront], 20, 62, -45).L(kLegs[kFront + 1], 44, 48, -20).T(31, 14, 8);
    } else {
        x.T(1, 0, 10, 4).T(31, 0, 24).Hips(-0.3f);
        y.T(1, 0, -10, -4).T(31, 6, -24).Row(kMidRear, 8, 10);
    }
    return WriteMotion(60, {{0, rest}, {15, x}, {30, y}, {45, x}, {60, rest}});
}

// The leap's poses: crouched to spring; spread in the air, the body tipping back; clutching the
// screen, its belly towards it and its head up, the claws reaching for the screen's edges.
Pose Crouch() { return Pose().Row(kFront, 24, 34, -15).Row(kMidFront, 10, 12).Row(kHind, -12, -6).T(18, -8).Hips(-0.9f); }
Pose Spread() {
    return Pose().T(1, -30).Hips(-2.2f).Row(kFront, 42, 24, -24).Row(kMidFront, 26, 18, -16).Row(kMidRear, -4, 14, -12)
        .Row(kHind, -26, 12, -10).T(31, 12);
}
Pose Clutch() {
    return Pose().T(1, -58).Hips(-6.6f).Row(kFront, 30, -10, 20).Row(kMidFront, 18, -14, 16).Row(kMidRear, -12, -14, 14)
        .Row(kHind, -26, -10, 12).T(31, 24).T(3, 12);
}
// Curled up as it dies: the legs folded over its back.
Pose Curled() { return Pose().All(6, 62, 64).T(3, 10); }

std::vector<uint8_t> Crouching() {
    Pose end = Crouch();
    end.Hips(-0.6f);
    return WriteMotion(int(kDtCrawlerLengthCrouch), {{0, Pose()}, {14, Crouch()}, {int(kDtCrawlerLengthCrouch), end}});
}

std::vector<uint8_t> Flying(int length) { return WriteMotion(length, {{0, Crouch()}, {8, Spread()}, {length, Spread()}}); }

// The hug: it rears up at frame 24, strikes with the front legs and the fangs at 29 and clutches
// again.
std::vector<uint8_t> Hug() {
    Pose rear = Clutch(), strike = Clutch();
    rear.Row(kFront, 40, 46, -20).T(31, -26).T(29, -20);
    strike.Row(kFront, 78, -12, 30).T(31, 24).T(29, 22).T(18, 10);
    const int end = int(kDtCrawlerLengthHug);
    return WriteMotion(end, {{0, Clutch()}, {24, rear}, {29, strike}, {38, Clutch()}, {end, Clutch()}});
}

// Holding the player, squirming; and the bite: it rears back and strikes at frame 58.
std::vector<uint8_t> Hold() {
    Pose a = Clutch(), b = Clutch();
    a.Row(kMidFront, 50, 12).T(31, 8);
    b.Row(kMidRear, 30, 10).T(31, -8, 6);
    return WriteMotion(40, {{0, Clutch()}, {10, a}, {30, b}, {40, Clutch()}});
}

std::vector<uint8_t> Bite() {
    Pose back = Clutch(), teeth = Clutch();
    back.T(31, -32).T(29, -28).T(18, -10);
    teeth.T(31, 30).T(29, 24).T(18, 12).Row(kFront, 74, -6, 28);
    const int end = int(kDtCrawlerLengthBite);
    return WriteMotion(end, {{0, Clutch()}, {44, Clutch()}, {54, back}, {59, teeth}, {68, teeth}, {end, Clutch()}});
}

std::vector<uint8_t> Landing(int from) {
    const Pose start = from ? Clutch() : Spread();
    Pose settle;
    settle.Hips(-0.8f).All(0, -6);
    const int end = int(kDtCrawlerLengthLanding);
    return WriteMotion(end, {{0, start}, {9, settle}, {end, Pose()}});
}

// A flinch: 0 the body jerks back, 1 the head, 2 the hind legs kick.
std::vector<uint8_t> Flinch(int where, float sway) {
    Pose hit;
    switch (where) {
    case 0: hit.T(18, -14, sway).T(3, 18).All(0, 10).Hips(0.3f); break;
    case 1: hit.T(31, -32, sway * 2.0f).T(30, -10).Row(kFront, 20, 30); break;
    default: hit.Row(kHind, -20 + sway, 36, 20).Row(kMidRear, 10, 24).T(3, -10, sway); break;
    }
    const int end = int(kDtCrawlerLengthFlinch);
    return WriteMotion(end, {{0, Pose()}, {4, hit}, {9, hit}, {end, Pose()}});
}

// Thrown off its surface: the legs thrash as the body rolls by `roll` and pitches by `pitch`, and
// it curls up.
std::vector<uint8_t> Death(float roll, float pitch) {
    Pose thrash = Pose().All(-10, 30, 20), curl = Curled();
    thrash.L(kLegs[0], 40, -30).L(kLegs[3], -30, 50).L(kLegs[6], 30, -20);
    thrash.T(1, pitch * 0.3f, 0, roll * 0.4f);
    curl.T(1, pitch, 0, roll).Hips(-0.8f);
    return WriteMotion(40, {{0, Pose()}, {8, thrash}, {20, Pose(thrash).T(1, pitch * 0.7f, 0, roll * 0.75f)}, {40, curl}});
}

// Lying dead: on its back with its legs curled up (and twitching once), or flat on its belly
// with its legs splayed.
std::vector<uint8_t> Lying(bool onBack, float twist) {
    Pose a, b;
    if (onBack) {
        a = Curled();
        a.T(1, 0, twist, 180).Hips(-0.9f);
        b = a;
        b.L(kLegs[2], 12, 50, 70).L(kLegs[5], 0, 70, 50);
    } else {
        a.All(4, -24, -10).T(1, 0, twist).Hips(-1.8f);
        b = a;
        b.L(kLegs[6], -10, -18, -4);
    }
    return WriteMotion(30, {{0, a}, {12, b}, {30, a}});
}

// Out of a hole or from below: the body rises by `depth` to its stance while the front legs reach
// out and take hold; the last one then scuttles ahead.
std::vector<uint8_t> Rise(float depth, int reachAt, bool scuttleOn) {
    Pose low = Curled(), reach = Pose().Row(kFront, 34, 48, -10).Row(kMidFront, 20, 40);
    low.Hips(-depth);
    reach.Hips(-depth * 0.4f);
    if (!scuttleOn) return WriteMotion(60, {{0, low}, {reachAt, reach}, {reachAt + 15, Pose()}, {60, Pose()}});
    // Out by frame 20, then two cycles ahead.
    std::vector<Key> k = {{0, low}, {reachAt, reach}, {20, Pose()}};
    Scuttle(&k, 20, 2, kCycle, 4.0f, 0.0f, Pose());
    return WriteMotion(60, k);
}

// Along a hallway: three cycles of the scuttle, the body carried `distance`.
std::vector<uint8_t> Hallway(float distance) {
    std::vector<Key> k;
    Scuttle(&k, 0, 3, kCycle, distance / 3.0f, 0.0f, Pose());
    return WriteMotion(60, k);
}

std::vector<uint8_t> Filler(int entry) {
    Pose a, b;
    b.T(31, 4, float(entry % 5) * 3.0f - 6.0f);
    return WriteMotion(20, {{0, a}, {10, b}, {20, a}});
}

}  // namespace

bool DtIsCrawlerBank(int bank) {
    return bank == kDtCrawlerBank || bank == kDtCrawlerCommonBank || bank == kDtCatcherBank || bank == kDtMantisBank ||
           DtIsJumperFlyerBank(bank);
}

void DtCrawlerRest(int node, float* x, float* y, float* z) {
    const P3 p = node >= 0 && node < kDtCrawlerNodes ? kJoints[node].at : P3{0, 0, 0};
    *x = p.x, *y = p.y, *z = p.z;
}

std::vector<uint8_t> DtCrawlerBody(int grade) { return Body(kCrawler, Pieces(), grade); }

std::vector<uint8_t> DtCrawlerMotion(int entry) {
    UseCreature(&kCrawler);
    switch (entry) {
    case 4: case 7: case 12: return Crouching();
    case 14: return Bite();
    case 15: return Death(90, 20);
    case 16: return Death(-90, -15);
    case 17: return Death(180, 10);
    case 18: return Death(140, 60);
    case 20: return Lying(true, 0);
    case 21: return Lying(true, 35);
    case 22: return Lying(false, 0);
    case 23: return Lying(false, -30);
    case 24: return Walk(kDtCrawlerWalkStride);
    case 25: return Flinch(0, 8);
    case 26: return Flinch(0, -8);
    case 27: return Flinch(1, 10);
    case 28: return Flinch(1, -10);
    case 29: return Flinch(2, 10);
    case 30: return Flinch(2, -10);
    case 31: return Fidget(true);
    case 32: return Fidget(false);
    case 33: return Rise(6.0f, 30, false);
    case 34: return Rise(5.0f, 24, false);
    case 37: return Rise(7.0f, 28, false);
    case 38: return Rise(7.0f, 20, false);
    case 39: return Rise(6.5f, 34, false);
    case 40: return Rise(5.0f, 8, true);
    case 41: return Hallway(12.0f);
    case 42: return Hallway(14.0f);
    case 43: case 45: return Flying(40);
    case 47: return Flying(30);
    case 57: case 58: case 59: case 60: return Landing(entry == 57 ? 1 : 0);
    case 62: return Wait(14.0f);
    case 68: return Wait(-14.0f);
    case 73: return Hug();
    case 75: case 76: case 77: return WriteMotion(30, {{0, Clutch()}, {12, Spread()}, {30, Crouch()}});
    case 78: return Hold();
    case 81: return Wait(0.0f);
    case 84: return Walk(kDtCrawlerWallStride);
    case 86: return WriteMotion(20, {{0, Spread()}, {20, Clutch()}});
    default: return Filler(entry);
    }
}

std::vector<uint8_t> DtCrawlerShapes() {
    return Shapes(kCrawler,
                  {{31, {0, 3.75f, 5.1f}, 1.6f}, {29, {0, 2.4f, 6.1f}, 0.9f}, {20, {0, 3.3f, 2.6f}, 1.7f},
                   {19, {0, 3.2f, 0.5f}, 1.6f}, {3, {0, 3.9f, -4.1f}, 2.9f}},
                  {{24, 25}, {25, 26}, {35, 36}, {36, 37}, {5, 6}, {6, 7}, {12, 13}, {13, 14}, {21, 22}, {32, 33}, {9, 10},
                   {16, 17}},
                  0.6f, {31, 29}, {20, 19, 3});
}

void DtCrawlerContent(int bank, BankWriter* w) {
    DtCrawlerTypesContent(bank, w);
    DtJumperFlyerContent(bank, w);
    if (bank == kDtCrawlerCommonBank) {
        // Object 0: the wall shadow; then the laser creature's deaths.
        w->Add(0, "QMDL", DtShadowDiscModel());
        for (int entry = 1; entry <= 4; ++entry) w->Add(0, "QMOT", DtMantisDeathMotion(entry));
        for (int entry = kDtCommonFlinchFirst; entry < kDtCommonFlinchEnd; ++entry)
            w->Add(0, "QMOT", DtCommonFlinchMotion(entry));
        return;
    }
    if (bank != kDtCrawlerBank) return;
    for (int grade = 0; grade < kDtCrawlerModels; ++grade) w->Add(0, "QMDL", DtCrawlerBody(grade));
    for (int entry = kDtCrawlerModels; entry < kDtCrawlerMotionsEnd; ++entry) w->Add(0, "QMOT", DtCrawlerMotion(entry));
    w->Add(0, "QCCL", DtCrawlerShapes());
    w->Add(0, "QTEX", Textures(kCrawler.palette));
    for (int grade = 0; grade < kDtCrawlerModels; ++grade) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
