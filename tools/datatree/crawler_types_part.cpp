// The other two wall crawlers' banks: 223, the catching crawler of type 26, a long many-legged
// creature of plated segments, and 226, the laser creature of type 29, a mantis-like crawler
// that rears up on six legs with a blade in each raised hand, its death motions in the crawlers'
// common bank 227.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using namespace dtcrawl;

constexpr int kCycle = 20;
// The head tracker turns the head about its own y and z: at rest it is turned so that its z is
// the body's -x (a pitch).
constexpr int kHeadYaw = -16384;

// ---- the catching crawler (type 26) ---------------------------------------------------------

// Its 52 display nodes: the skeleton's 0 to 31 (4, a spare slot, the tail's segment), thirteen of
// its own (32 to 43 twelve legs of one piece, 44 a spare) and the skeleton's 32 to 38 at 45 to 51.
// Every node comes after its parent.
constexpr int kCatcherNodes = 52, kCatcherParts = 12, kTail = 4;
const Joint kCatcherJoints[kCatcherNodes] = {
    {-1, {0, 0, 0}},          // 0 base
    {0, {0, 2.2f, 0}},        // 1 hips
    {1, {0, 2.2f, 0}},        // 2
    {2, {0, 2.3f, -2.6f}},    // 3 rear segment
    {3, {0, 2.3f, -5.2f}},       // 4 the tail's segment
    {3, {-1.0f, 2.2f, -1.6f}},   // 5 hind leg A
    {5, {-3.8f, 4.2f, -2.6f}},   // 6
    {6, {-5.4f, 0.6f, -3.6f}},   // 7
    {7, {-5.6f, 0.05f, -3.9f}},  // 8
    {1, {-1.0f, 2.2f, 1.2f}},    // 9 third leg A
    {9, {-3.9f, 4.0f, 1.0f}},    // 10
    {3, {1.0f, 2.2f, -1.6f}},    // 11 (spare)
    {3, {1.0f, 2.2f, -1.6f}},    // 12 hind leg B
    {12, {3.8f, 4.2f, -2.6f}},   // 13
    {13, {5.4f, 0.6f, -3.6f}},   // 14
    {14, {5.6f, 0.05f, -3.9f}},  // 15
    {1, {1.0f, 2.2f, 1.2f}},     // 16 third leg B
    {16, {3.9f, 4.0f, 1.0f}},    // 17
    {1, {0, 2.2f, 1.0f}},        // 18 spine
    {18, {0, 2.3f, 2.4f}},       // 19 waist
    {19, {0, 2.4f, 3.8f}},       // 20 chest
    {20, {-1.0f, 2.3f, 2.8f}},   // 21 second leg A
    {21, {-3.8f, 4.2f, 3.0f}},   // 22
    {20, {-1.0f, 2.4f, 4.2f}},   // 23 (spare)
    {20, {-1.0f, 2.4f, 4.2f}},   // 24 front leg A
    {24, {-3.6f, 4.6f, 5.4f}},   // 25
    {25, {-5.2f, 0.6f, 6.6f}},   // 26
    {26, {-5.4f, 0.05f, 6.9f}},  // 27
    {20, {0, 2.5f, 4.8f}},       // 28 neck's root
    {28, {0, 1.8f, 6.4f}},       // 29 jaw
    {28, {0, 2.6f, 5.4f}},       // 30 neck
    {30, {0, 2.8f, 6.0f}},       // 31 head
    {1, {-1.0f, 2.2f, 0.0f}},    // 32 legs of one piece: on the hips,
    {1, {1.0f, 2.2f, 0.0f}},     // 33
    {3, {-1.0f, 2.3f, -3.2f}},   // 34 on the rear segment,
    {3, {1.0f, 2.3f, -3.2f}},    // 35
    {3, {-1.0f, 2.3f, -4.2f}},   // 36
    {3, {1.0f, 2.3f, -4.2f}},    // 37
    {kTail, {-0.9f, 2.3f, -5.6f}},  // 38 and on the tail
    {kTail, {0.9f, 2.3f, -5.6f}},   // 39
    {kTail, {-0.8f, 2.3f, -6.8f}},  // 40
    {kTail, {0.8f, 2.3f, -6.8f}},   // 41
    {kTail, {-0.7f, 2.3f, -7.8f}},  // 42
    {kTail, {0.7f, 2.3f, -7.8f}},   // 43
    {3, {0, 2.3f, -5.2f}},       // 44 (spare)
    {20, {1.0f, 2.3f, 2.8f}},    // 45 second leg B (skeleton 32)
    {45, {3.8f, 4.2f, 3.0f}},    // 46 (33)
    {20, {1.0f, 2.4f, 4.2f}},    // 47 (34, spare)
    {20, {1.0f, 2.4f, 4.2f}},    // 48 front leg B (35)
    {48, {3.6f, 4.6f, 5.4f}},    // 49 (36)
    {49, {5.2f, 0.6f, 6.6f}},    // 50 (37)
    {50, {5.4f, 0.05f, 6.9f}},   // 51 (38)
};
// Twenty legs: four pairs with knees, six of one piece, in two groups of the scuttle.
const Leg kCatcherLegs[20] = {{24, 25, -1, 0}, {48, 49, 1, 1}, {21, 22, -1, 1}, {45, 46, 1, 0}, {9, 10, -1, 0},
                              {16, 17, 1, 1},  {5, 6, -1, 1},   {12, 13, 1, 0}, {32, -1, -1, 1}, {33, -1, 1, 0},
                              {34, -1, -1, 0}, {35, -1, 1, 1},  {36, -1, -1, 1}, {37, -1, 1, 0}, {38, -1, -1, 0},
                              {39, -1, 1, 1},  {40, -1, -1, 1}, {41, -1, 1, 0}, {42, -1, -1, 0}, {43, -1, 1, 1}};
enum CatcherRow { kCFront = 0, kCSecond = 2, kCThird = 4, kCHind = 6, kCSmall = 8 };

// Bruise-violet plates banded bone-white, legs of dark red ringed yellow, amber eyes.
const Creature kCatcher = {kCatcherJoints, kCatcherNodes, kCatcherParts, kCatcherLegs, 20, 31, kHeadYaw,
                           {0, 2.5f, -0.5f}, 12.0f,
                           {{0.38f, 0.18f, 0.42f}, {0.18f, 0.07f, 0.22f}, {0.85f, 0.8f, 0.66f}, {0.78f, 0.74f, 0.62f},
                            {0.32f, 0.08f, 0.07f}, {0.55f, 0.2f, 0.12f}, {0.9f, 0.72f, 0.12f},
                            {0.22f, 0.08f, 0.24f}, {0.48f, 0.22f, 0.5f},
                            {0.7f, 0.58f, 0.3f}, {0.6f, 0.1f, 0.08f}, {0.38f, 0.3f, 0.1f},
                            {0.9f, 0.86f, 0.7f}, {1.0f, 0.6f, 0.05f}}};

std::vector<Piece> CatcherPieces() {
    const Joint* j = kCatcherJoints;
    std::vector<Piece> p;
    // The body: a tail, the rear segment, the waist and chest plates, the head.
    p.push_back({-1, kEgg, {0, 2.4f, -4.6f}, {0, 2.3f, -8.8f}, 1.2f, 0, 1.1f, 0.7f, kTail, kTail, kTail, kBack, kChitin});
    p.push_back({1, kEgg, {0, 2.4f, -0.4f}, {0, 2.4f, -5.0f}, 1.7f, 0, 1.15f, 0.75f, 3, 3, 3, kBack, kChitin});
    p.push_back({10, kEgg, {0, 2.3f, -0.6f}, {0, 2.35f, 2.6f}, 1.5f, 0, 1.2f, 0.72f, 19, 18, 19, kBack, kChitin});
    p.push_back({11, kEgg, {0, 2.4f, 2.0f}, {0, 2.5f, 4.9f}, 1.55f, 0, 1.2f, 0.75f, 20, 19, 20, kBack, kChitin});
    p.push_back({0, kEgg, {0, 2.5f, 4.6f}, {0, 2.7f, 7.2f}, 1.3f, 0, 1.1f, 0.8f, 31, 31, 31, kHeadArea, kChitin});
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kTaper, {0.5f * s, 1.9f, 6.6f}, {0.2f * s, 0.9f, 7.6f}, 0.26f, 0.04f, 1, 1, 29, 29, 29, kHeadArea, kFang});
        p.push_back({0, kEgg, {0.5f * s, 3.45f, 6.2f}, {0.55f * s, 3.5f, 6.7f}, 0.3f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kEgg, {0.9f * s, 3.2f, 5.6f}, {0.95f * s, 3.25f, 6.0f}, 0.2f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
    }
    // The four pairs with knees: thigh, shin and, for the first and last, a claw.
    struct Limb {
        int hip, knee, ankle, claw, parts[3];
    };
    const Limb kLimbs[] = {{24, 25, 26, 27, {6, 3, -1}}, {48, 49, 50, 51, {2, 7, -1}},
                           {5, 6, 7, 8, {5, 4, -1}},     {12, 13, 14, 15, {9, 8, -1}}};
    for (const Limb& l : kLimbs) {
        p.push_back({l.parts[0], kTaper, j[l.hip].at, j[l.knee].at, 0.5f, 0.36f, 1, 1, l.hip, j[l.hip].parent, l.knee,
                     kLegArea, kChitin});
        p.push_back({l.parts[1], kTaper, j[l.knee].at, j[l.ankle].at, 0.36f, 0.2f, 1, 1, l.knee, l.hip, l.ankle, kLegArea,
                     kChitin});
        p.push_back({l.parts[2], kTaper, j[l.ankle].at, j[l.claw].at, 0.2f, 0.05f, 1, 1, l.ankle, l.knee, l.ankle,
                     kLegArea, kChitin});
    }
    for (const int hip : {21, 45, 9, 16}) {
        const int knee = hip + 1;
        const P3 tip = {j[knee].at.x * 1.52f, 0.05f, j[knee].at.z + 0.2f};
        p.push_back({-1, kTaper, j[hip].at, j[knee].at, 0.45f, 0.32f, 1, 1, hip, j[hip].parent, knee, kLegArea, kChitin});
        p.push_back({-1, kTaper, j[knee].at, tip, 0.32f, 0.05f, 1, 1, knee, hip, knee, kLegArea, kChitin});
    }
    // The legs of one piece: up to a knee and down to the ground, smaller towards the tail.
    for (int n = 32; n <= 43; ++n) {
        const P3 hip = j[n].at;
        const float side = hip.x < 0 ? -1.0f : 1.0f, scale = 1.0f - 0.05f * float(n - 32);
        const P3 knee = {hip.x + side * 2.4f * scale, 3.6f, hip.z - 0.3f};
        const P3 tip = {hip.x + side * 4.4f * scale, 0.05f, hip.z - 0.6f};
        p.push_back({-1, kTaper, hip, knee, 0.34f * scale, 0.26f * scale, 1, 1, n, n, n, kLegArea, kChitin});
        p.push_back({-1, kTaper, knee, tip, 0.26f * scale, 0.04f, 1, 1, n, n, n, kLegArea, kChitin});
    }
    return p;
}

// Its motions (display nodes: it plays them straight onto its skeleton).
Pose CStance() { return Pose(); }
Pose CCrouch() { return Pose().Row(kCFront, 26, 36, -16).Row(kCSecond, 12, 16).T(18, -6).Hips(-0.7f); }
Pose CSpread() { return Pose().T(1, -30).Hips(-1.6f).Row(kCFront, 44, 26, -22).Row(kCSecond, 28, 18).Row(kCHind, -24, 12); }
// On the screen: the belly towards it, the head up and the legs round its edges.
Pose CClutch() {
    Pose p = Pose().T(1, -60).Hips(-5.0f).Row(kCFront, 34, -12, 22).Row(kCSecond, 20, -14, 16).Row(kCThird, -6, -14, 14)
                 .Row(kCHind, -24, -10, 12).T(30, 20);
    for (int r = kCSmall; r < 20; r += 2) p.Row(r, -10.0f - float(r), -16);
    return p;
}

std::vector<uint8_t> CWalk(float stride) {
    std::vector<Key> k;
    Scuttle(&k, 0, 1, kCycle, stride, 0.0f, CStance());
    return WriteMotion(kCycle, k);
}

// Standing, the segments swaying and the small legs shifting.
std::vector<uint8_t> CWait(float sway) {
    Pose a, b;
    a.T(19, 0, sway).T(3, 0, -sway).T(30, -4).Row(kCSmall, 4, 4).Row(kCSmall + 4, -4, 2);
    b.T(19, 0, -sway).T(3, 0, sway).T(30, 6).Row(kCSmall + 2, 5, 6).Row(kCFront, 4, 6).Hips(-0.1f);
    return WriteMotion(60, {{0, a}, {30, b}, {60, a}});
}

// The strike: it rears at 56 and drives its front legs and fangs down at 68.
std::vector<uint8_t> CStrike() {
    Pose rear = Pose().T(18, -18).T(19, -10).Row(kCFront, 30, 60, -30).T(30, -20).T(29, -24).Hips(0.6f);
    Pose hit = Pose().T(18, 8).Row(kCFront, 70, -10, 30).T(30, 18).T(29, 20).Hips(-0.4f);
    return WriteMotion(90, {{0, CStance()}, {56, rear}, {68, hit}, {76, hit}, {90, CStance()}});
}

// The hold's strike: it rears back at 62 and bites at 71.
std::vector<uint8_t> CHoldStrike() {
    Pose back = CClutch(), teeth = CClutch();
    back.T(30, -10).T(29, -28).T(18, -10);
    teeth.T(30, 40).T(29, 26).T(18, 12).Row(kCFront, 70, -8, 28);
    return WriteMotion(90, {{0, CClutch()}, {62, back}, {71, teeth}, {80, teeth}, {90, CClutch()}});
}

std::vector<uint8_t> CHold() {
    Pose a = CClutch(), b = CClutch();
    a.Row(kCSecond, 30, -4).T(30, 28);
    b.Row(kCThird, 6, -6).T(30, 12);
    return WriteMotion(30, {{0, CClutch()}, {10, a}, {20, b}, {30, CClutch()}});
}

// Shot: 0 the body jerks, 1 the head, 2 the legs kick.
std::vector<uint8_t> CFlinch(int where, float sway) {
    Pose hit;
    switch (where) {
    case 0: hit.T(18, -12, sway).T(3, 16).All(0, 10).Hips(0.3f); break;
    case 1: hit.T(30, -34, sway * 2.0f).Row(kCFront, 20, 30); break;
    default: hit.Row(kCHind, -20 + sway, 36, 20).Row(kCSmall + 4, 10, 30).T(3, -10, sway); break;
    }
    return WriteMotion(20, {{0, Pose()}, {4, hit}, {9, hit}, {20, Pose()}});
}

// Dying: thrashing as it rolls over, then curled on its back.
std::vector<uint8_t> CDeath() {
    Pose thrash = Pose().All(-10, 30, 20).T(1, 10, 0, 70), curl = Pose().All(6, 62, 64).T(1, 0, 0, 180).Hips(-0.5f);
    return WriteMotion(40, {{0, Pose()}, {8, thrash}, {24, Pose(thrash).T(1, 20, 0, 140)}, {40, curl}});
}

std::vector<uint8_t> CLying() {
    Pose a = Pose().All(6, 62, 64).T(1, 0, 0, 180).Hips(-0.5f), b = a;
    b.L(kCatcherLegs[kCSecond], 10, 44, 70).L(kCatcherLegs[kCSmall + 3], 0, 70);
    return WriteMotion(30, {{0, a}, {12, b}, {30, a}});
}

std::vector<uint8_t> CatcherMotion(int entry) {
    UseCreature(&kCatcher);
    switch (entry) {
    case 6: case 16: return CStrike();
    case 7: return WriteMotion(30, {{0, CStance()}, {20, CCrouch()}, {30, CCrouch()}});
    case 9: return WriteMotion(20, {{0, CCrouch()}, {8, CSpread()}, {20, CSpread()}});
    case 10: return WriteMotion(13, {{0, CSpread()}, {13, CClutch()}});
    case 11: return CHold();
    case 12: return CHoldStrike();
    case 13: return WriteMotion(20, {{0, CClutch()}, {20, CSpread()}});
    case 14: return WriteMotion(31, {{0, CSpread()}, {16, CSpread()}, {31, CCrouch()}});
    case 15: return WriteMotion(26, {{0, CCrouch()}, {10, Pose().Hips(-0.6f).All(0, -6)}, {26, CStance()}});
    case 17: return CWalk(-4.0f);
    case 19: return CDeath();
    case 20: return CLying();
    case 21: case 24: return CFlinch(0, 8);
    case 22: case 25: return CFlinch(1, -8);
    case 23: case 26: return CFlinch(2, 10);
    case 27: case 28: return CWalk(5.0f);
    case 29: return CWait(6.0f);
    case 30: return CWait(-6.0f);
    case 31: return CWait(3.0f);
    default: return WriteMotion(20, {{0, CStance()}, {10, Pose().T(30, 4)}, {20, CStance()}});
    }
}

std::vector<uint8_t> CatcherShapes() {
    return Shapes(kCatcher,
                  {{31, {0, 2.7f, 6.0f}, 1.4f}, {29, {0, 1.6f, 6.8f}, 0.8f}, {20, {0, 2.5f, 3.4f}, 1.6f},
                   {19, {0, 2.35f, 1.0f}, 1.5f}, {3, {0, 2.4f, -2.6f}, 1.8f}, {kTail, {0, 2.3f, -6.6f}, 1.3f}},
                  {{24, 25}, {25, 26}, {48, 49}, {49, 50}, {5, 6}, {6, 7}, {12, 13}, {13, 14}, {21, 22}, {45, 46}, {9, 10},
                   {16, 17}},
                  0.5f, {31, 29}, {20, 19, 3, kTail});
}

// ---- the laser creature (type 29) -----------------------------------------------------------

constexpr int kMantisNodes = 39, kMantisParts = 16;
// Reared up: the thorax rises from the hips to the head, the front legs are arms held up before
// it, the other three pairs stand on the ground.
const Joint kMantisJoints[kMantisNodes] = {
    {-1, {0, 0, 0}},              // 0
    {0, {0, 3.6f, -1.0f}},        // 1 hips
    {1, {0, 3.6f, -1.0f}},        // 2
    {2, {0, 3.5f, -3.4f}},        // 3 abdomen
    {3, {-1.1f, 3.4f, -1.6f}},    // 4 (spare)
    {3, {-1.1f, 3.4f, -1.6f}},    // 5 hind leg A
    {5, {-4.2f, 6.0f, -3.6f}},    // 6
    {6, {-6.0f, 1.2f, -5.8f}},    // 7
    {7, {-6.2f, 0.1f, -6.3f}},    // 8
    {1, {-1.2f, 3.6f, -0.2f}},    // 9 middle leg A
    {9, {-5.0f, 6.2f, -0.4f}},    // 10
    {3, {1.1f, 3.4f, -1.6f}},     // 11 (spare)
    {3, {1.1f, 3.4f, -1.6f}},     // 12 hind leg B
    {12, {4.2f, 6.0f, -3.6f}},    // 13
    {13, {6.0f, 1.2f, -5.8f}},    // 14
    {14, {6.2f, 0.1f, -6.3f}},    // 15
    {1, {1.2f, 3.6f, -0.2f}},     // 16 middle leg B
    {16, {5.0f, 6.2f, -0.4f}},    // 17
    {1, {0, 4.0f, 0.0f}},         // 18 spine
    {18, {0, 5.6f, 0.6f}},        // 19 waist
    {19, {0, 7.2f, 1.2f}},        // 20 chest
    {19, {-1.2f, 5.4f, 0.9f}},    // 21 fore leg A
    {21, {-4.6f, 7.0f, 2.0f}},    // 22
    {20, {-1.3f, 7.6f, 1.6f}},    // 23 (spare)
    {20, {-1.3f, 7.6f, 1.6f}},    // 24 arm A: shoulder
    {24, {-3.0f, 5.8f, 3.8f}},    // 25 elbow
    {25, {-2.6f, 7.6f, 6.0f}},    // 26 wrist
    {26, {-2.4f, 8.1f, 6.6f}},    // 27 hand
    {20, {0, 7.8f, 1.6f}},        // 28 neck's root
    {28, {0, 8.0f, 3.4f}},        // 29 jaw
    {28, {0, 8.4f, 2.0f}},        // 30 neck
    {30, {0, 8.8f, 2.8f}},        // 31 head
    {19, {1.2f, 5.4f, 0.9f}},     // 32 fore leg B
    {32, {4.6f, 7.0f, 2.0f}},     // 33
    {20, {1.3f, 7.6f, 1.6f}},     // 34 (spare)
    {20, {1.3f, 7.6f, 1.6f}},     // 35 arm B
    {35, {3.0f, 5.8f, 3.8f}},     // 36
    {36, {2.6f, 7.6f, 6.0f}},     // 37
    {37, {2.4f, 8.1f, 6.6f}},     // 38
};
// Six legs on the ground in two tripods; the arms are the first row, apart from the gait.
const Leg kMantisLegs[8] = {{24, 25, -1, 0}, {35, 36, 1, 0}, {21, 22, -1, 0}, {32, 33, 1, 1},
                            {9, 10, -1, 1},  {16, 17, 1, 0}, {5, 6, -1, 0},   {12, 13, 1, 1}};
const Leg kMantisGround[6] = {{21, 22, -1, 0}, {32, 33, 1, 1}, {9, 10, -1, 1}, {16, 17, 1, 0}, {5, 6, -1, 0}, {12, 13, 1, 1}};
enum MantisRow { kMArms = 0, kMFore = 2, kMMiddle = 4, kMHind = 6 };

// Pale green with darker stripes, legs of leaf green ringed dark, emerald eyes.
const Palette kMantisPalette = {{0.5f, 0.7f, 0.35f}, {0.28f, 0.44f, 0.2f}, {0.2f, 0.32f, 0.12f}, {0.72f, 0.82f, 0.5f},
                                {0.36f, 0.55f, 0.22f}, {0.6f, 0.78f, 0.4f}, {0.16f, 0.24f, 0.1f},
                                {0.42f, 0.6f, 0.3f}, {0.66f, 0.8f, 0.44f},
                                {0.75f, 0.7f, 0.3f}, {0.5f, 0.12f, 0.08f}, {0.3f, 0.4f, 0.12f},
                                {0.3f, 0.3f, 0.2f}, {0.1f, 1.0f, 0.5f}};
const Creature kMantis = {kMantisJoints, kMantisNodes, kMantisParts, kMantisLegs, 8, 31, kHeadYaw, {0, 5.0f, 0}, 13.0f,
                          kMantisPalette};
// The same creature walking on its six legs alone.
const Creature kMantisWalking = {kMantisJoints, kMantisNodes, kMantisParts, kMantisGround, 6, 31, kHeadYaw,
                                 {0, 5.0f, 0}, 13.0f, kMantisPalette};

std::vector<Piece> MantisPieces() {
    const Joint* j = kMantisJoints;
    std::vector<Piece> p;
    p.push_back({1, kEgg, {0, 3.6f, -1.0f}, {0, 3.2f, -7.0f}, 2.1f, 0, 1.0f, 0.8f, 3, 3, 3, kBack, kChitin});
    p.push_back({14, kEgg, {0, 3.4f, -0.6f}, {0, 6.4f, 1.0f}, 1.3f, 0, 1.0f, 0.85f, 19, 18, 19, kBack, kChitin});
    p.push_back({15, kEgg, {0, 5.8f, 0.6f}, {0, 8.2f, 1.7f}, 1.25f, 0, 1.0f, 0.85f, 20, 19, 20, kBack, kChitin});
    p.push_back({0, kEgg, {0, 8.2f, 1.8f}, {0, 9.4f, 4.0f}, 1.2f, 0, 1.25f, 0.8f, 31, 31, 31, kHeadArea, kChitin});
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kTaper, {0.35f * s, 8.1f, 3.6f}, {0.15f * s, 7.3f, 4.3f}, 0.2f, 0.04f, 1, 1, 29, 29, 29, kHeadArea, kFang});
        p.push_back({0, kEgg, {0.9f * s, 9.1f, 2.9f}, {1.0f * s, 9.2f, 3.6f}, 0.45f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
    }
    struct Limb {
        int hip, knee, ankle, claw, parts[3];
    };
    const Limb kLimbs[] = {{24, 25, 26, 27, {2, 3, 5}},  {35, 36, 37, 38, {8, 9, 11}},
                           {5, 6, 7, 8, {7, 6, 4}},      {12, 13, 14, 15, {13, 12, 10}}};
    for (const Limb& l : kLimbs) {
        const bool arm = l.hip == 24 || l.hip == 35;
        const float r = arm ? 0.5f : 0.45f;
        p.push_back({l.parts[0], kTaper, j[l.hip].at, j[l.knee].at, r, 0.38f, 1, 1, l.hip, j[l.hip].parent, l.knee,
                     kLegArea, kChitin});
        p.push_back({l.parts[1], kTaper, j[l.knee].at, j[l.ankle].at, 0.38f, 0.26f, 1, 1, l.knee, l.hip, l.ankle,
                     kLegArea, kChitin});
        p.push_back({l.parts[2], kTaper, j[l.ankle].at, j[l.claw].at, arm ? 0.34f : 0.24f, arm ? 0.3f : 0.05f, 1, 1,
                     l.ankle, l.knee, l.ankle, kLegArea, kChitin});
    }
    for (const int hip : {21, 32, 9, 16}) {
        const int knee = hip + 1;
        const P3 tip = {j[knee].at.x * 1.5f, 0.1f, j[knee].at.z + 0.4f};
        const int part = hip == 9 ? 4 : hip == 16 ? 10 : -1;
        p.push_back({-1, kTaper, j[hip].at, j[knee].at, 0.42f, 0.32f, 1, 1, hip, j[hip].parent, knee, kLegArea, kChitin});
        p.push_back({part, kTaper, j[knee].at, tip, 0.32f, 0.05f, 1, 1, knee, hip, knee, kLegArea, kChitin});
    }
    return p;
}

// Arms up with the blades: `a` and `b` lift and swing the left and right arm.
Pose MStance(float left = 0.0f, float right = 0.0f) {
    return Pose().L(kMantisLegs[0], 10 + left, 10 + left * 0.5f, -10).L(kMantisLegs[1], 10 + right, 10 + right * 0.5f, -10);
}

std::vector<uint8_t> MWalk(float stride) {
    UseCreature(&kMantisWalking);
    std::vector<Key> k;
    Scuttle(&k, 0, 1, kCycle, stride, 0.0f, MStance());
    UseCreature(&kMantis);
    return WriteMotion(kCycle, k);
}

std::vector<uint8_t> MWait() {
    Pose a = MStance(), b = MStance(6, -6);
    a.T(30, 4).T(19, -3);
    b.T(30, -6, 8).T(19, 3).Hips(-0.15f);
    return WriteMotion(60, {{0, a}, {30, b}, {60, a}});
}

// A throw of one arm (`left` or the right) back, then over and forward at `release`.
Pose MArmBack(bool left) { return left ? MStance(-50, 0).T(19, 0, 18) : MStance(0, -50).T(19, 0, -18); }
Pose MArmOver(bool left) { return left ? MStance(70, 0).T(19, 0, -14) : MStance(0, 70).T(19, 0, 14); }

std::vector<uint8_t> MThrow(bool left, int release, int length) {
    return WriteMotion(length, {{0, MStance()}, {release - 20, MArmBack(left)}, {release, MArmOver(left)},
                                {release + 12, MArmOver(left)}, {length, MStance()}});
}

std::vector<uint8_t> MThrowBoth() {
    return WriteMotion(150, {{0, MStance()}, {38, MArmBack(false)}, {58, MArmOver(false)}, {80, MStance()},
                             {101, MArmBack(true)}, {121, MArmOver(true)}, {135, MStance()}, {150, MStance()}});
}

// The strike and kick: it rears up and lashes out with both arms at 61.
std::vector<uint8_t> MKick() {
    Pose rear = MStance(-30, -30).T(18, -16).T(19, -10).Hips(0.8f);
    Pose lash = MStance(80, 80).T(18, 14).T(19, 10).T(30, 16).Hips(-0.2f);
    return WriteMotion(90, {{0, MStance()}, {45, rear}, {61, lash}, {70, lash}, {90, MStance()}});
}

// Its entrance: it drops from above onto its surface and stands.
std::vector<uint8_t> MJump() {
    Pose high = MStance(30, 30).All(0, -30, -20);
    high.rise = 9.0f, high.ahead = -6.0f;
    Pose landed = MStance().Hips(-1.2f);
    landed.ahead = 0.0f;
    return WriteMotion(40, {{0, high}, {24, landed}, {40, MStance()}});
}

// Its deaths (in the common bank): thrown off it thrashes and topples, then lies.
std::vector<uint8_t> MDeath(float roll) {
    Pose thrash = Pose().All(-10, 30, 20).T(18, -20).T(1, 10, 0, roll * 0.4f);
    Pose down = Pose().All(6, 62, 64).T(18, 30).T(1, 0, 0, roll).Hips(-1.6f);
    return WriteMotion(40, {{0, MStance()}, {10, thrash}, {40, down}});
}

std::vector<uint8_t> MLying(float roll) {
    Pose a = Pose().All(6, 62, 64).T(18, 30).T(1, 0, 0, roll).Hips(-1.6f), b = a;
    b.L(kMantisLegs[0], 20, 40, 30);
    return WriteMotion(30, {{0, a}, {12, b}, {30, a}});
}

std::vector<uint8_t> MantisMotion(int entry) {
    UseCreature(&kMantis);
    switch (entry) {
    case 7: return MJump();
    case 8: return MThrow(false, 60, 90);
    case 9: return MThrow(true, 60, 90);
    case 10: return MThrowBoth();
    case 11: return MKick();
    case 12: return MWalk(-4.0f);
    case 13: return MWait();
    case 14: return MWalk(5.0f);
    default: return WriteMotion(20, {{0, MStance()}, {10, MStance(4, 4)}, {20, MStance()}});
    }
}

std::vector<uint8_t> MantisShapes() {
    return Shapes(kMantis,
                  {{31, {0, 8.8f, 2.9f}, 1.4f}, {29, {0, 7.8f, 3.8f}, 0.7f}, {20, {0, 7.0f, 1.2f}, 1.4f},
                   {19, {0, 5.0f, 0.3f}, 1.4f}, {3, {0, 3.4f, -4.0f}, 2.2f}},
                  {{24, 25}, {25, 26}, {35, 36}, {36, 37}, {5, 6}, {6, 7}, {12, 13}, {13, 14}, {21, 22}, {32, 33}, {9, 10},
                   {16, 17}},
                  0.55f, {31, 29}, {20, 19, 3});
}

// The laser blade: a thin glowing leaf, its core brighter; and a small filler before it.
std::vector<uint8_t> Disc() {
    return RigidModel({{-1, kEgg, {0, 0, -1.7f}, {0, 0, 1.7f}, 1.7f, 0, 0.5f, 0.06f, 0, 0, 0, kBack, kChitin},
                       {-1, kEgg, {0, 0, -1.1f}, {0, 0, 1.1f}, 1.1f, 0, 0.3f, 0.1f, 0, 0, 0, kBack, kChitin}},
                      {0.3f, 0.95f, 1.0f}, 0.9f);
}
std::vector<uint8_t> Filler() {
    return RigidModel({{-1, kEgg, {0, 0, -0.5f}, {0, 0, 0.5f}, 0.5f, 0, 1.0f, 1.0f, 0, 0, 0, kBack, kChitin}},
                      {0.5f, 0.5f, 0.5f}, 0.2f);
}

}  // namespace

const Creature& DtMantisCreature(bool walking) { return walking ? kMantisWalking : kMantis; }
std::vector<Piece> DtMantisPieces() { return MantisPieces(); }

std::vector<uint8_t> DtCatcherMotion(int entry) { return CatcherMotion(entry); }
std::vector<uint8_t> DtMantisMotion(int entry) { return MantisMotion(entry); }

std::vector<uint8_t> DtMantisDeathMotion(int entry) {
    UseCreature(&kMantis);
    switch (entry) {
    case 1: return MDeath(90.0f);
    case 2: return MLying(90.0f);
    case 3: return MDeath(-80.0f);
    default: return MLying(-80.0f);
    }
}

void DtCrawlerTypesContent(int bank, BankWriter* w) {
    if (bank == kDtCatcherBank) {
        const std::vector<Piece> pieces = CatcherPieces();
        for (int grade = 0; grade < 3; ++grade) w->Add(0, "QMDL", Body(kCatcher, pieces, grade));
        for (int entry = 3; entry < kDtCatcherMotionsEnd; ++entry) w->Add(0, "QMOT", CatcherMotion(entry));
        w->Add(0, "QCCL", CatcherShapes());
        w->Add(0, "QTEX", Textures(kCatcher.palette));
        for (int grade = 0; grade < 3; ++grade) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
    } else if (bank == kDtMantisBank) {
        // Object 0 the creature in every grade, 1 a filler, 2 the blade; then the motions.
        w->Add(0, "QMDL", Body(kMantis, MantisPieces(), 0));
        w->Add(0, "QMDL", Filler());
        w->Add(0, "QMDL", Disc());
        for (int entry = 3; entry < kDtMantisMotionsEnd; ++entry) w->Add(0, "QMOT", MantisMotion(entry));
        w->Add(0, "QCCL", MantisShapes());
        w->Add(0, "QTEX", Textures(kMantis.palette));
        for (int i = 0; i < 3; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
    }
}
