// The small animals' banks: the rat (190), the cockroach's flip-book (191) and the bat (192).
// Each faces +z with its up axis +y, its base point on the floor under its belly.
#include "tools/datatree/small_animal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

using namespace dtcrawl;

// Models keep their object numbers by entry order: fillers between them and the motions are
// rest motions.
void Shapes1(BankWriter* w, int node, P3 at, float radius, int nodes) {
    // One sphere on one node is the whole hit shape. The node table gets the same value for each
    // of its entries; the rat and the bat ask for one entry more than their node count, the roach
    // for exactly one.
    HitShapeWriter s;
    s.Sphere(node, {at.x, at.y, at.z, 1}, radius);
    s.SetNodes(std::vector<int32_t>(size_t(nodes), 2));
    w->Add(0, "QCCL", s.Finish());
}

// ---- the rat (190) --------------------------------------------------------------------------

enum RatNode {
    // The order is that of the rows in kRatJoints, whose parents are plain row numbers, so
    // inserting a node means renumbering them. Each foot must stay right after its knee, since
    // RatPieces finds it as knee + 1.
    kRRoot, kRHips, kRChest, kRNeck, kRHead, kRTail1, kRTail2, kRTail3, kRTail4,
    kRFrontL, kRFrontLKnee, kRFrontLFoot, kRFrontR, kRFrontRKnee, kRFrontRFoot,
    kRHindL, kRHindLKnee, kRHindLFoot, kRHindR, kRHindRKnee, kRHindRFoot, kRatNodes
};
// Each row is a parent and a position in model space, not an offset from the parent: the tail runs
// back through z -2.2, -3.6, -5.0 and -6.4. RatPieces uses these positions directly as the ends of
// its pieces. Parents stand before their children.
const Joint kRatJoints[kRatNodes] = {
    {-1, {0, 0, 0}},
    {0, {0, 1.4f, -0.9f}},
    {1, {0, 1.6f, 0.9f}},
    {2, {0, 1.8f, 1.9f}},
    {3, {0, 1.8f, 2.5f}},
    {1, {0, 1.3f, -2.2f}},
    {5, {0, 1.0f, -3.6f}},
    {6, {0, 0.7f, -5.0f}},
    {7, {0, 0.45f, -6.4f}},
    {2, {-0.6f, 1.2f, 1.3f}},
    {9, {-0.7f, 0.55f, 1.5f}},
    {10, {-0.7f, 0.08f, 1.8f}},
    {2, {0.6f, 1.2f, 1.3f}},
    {12, {0.7f, 0.55f, 1.5f}},
    {13, {0.7f, 0.08f, 1.8f}},
    {1, {-0.7f, 1.1f, -0.7f}},
    {15, {-0.85f, 0.5f, -1.2f}},
    {16, {-0.85f, 0.08f, -0.8f}},
    {1, {0.7f, 1.1f, -0.7f}},
    {18, {0.85f, 0.5f, -1.2f}},
    {19, {0.85f, 0.08f, -0.8f}},
};
// The third value follows the sign of the leg's x. The last one groups the diagonal pairs, front
// left with hind right and front right with hind left, the same pairs that RatGait swings
// together.
const Leg kRatLegs[4] = {{kRFrontL, kRFrontLKnee, -1, 0}, {kRFrontR, kRFrontRKnee, 1, 1},
                         {kRHindL, kRHindLKnee, -1, 1}, {kRHindR, kRHindRKnee, 1, 0}};

// Grey-brown fur mottled darker, pink ears, tail, nose and paws, eyes glowing red.
const Palette kRatPalette = {{0.42f, 0.36f, 0.3f}, {0.22f, 0.19f, 0.16f}, {0.36f, 0.3f, 0.25f}, {0.3f, 0.26f, 0.22f},
                             {0.28f, 0.23f, 0.2f}, {0.45f, 0.38f, 0.33f}, {0.5f, 0.43f, 0.37f}, {0.4f, 0.34f, 0.29f},
                             {0.55f, 0.48f, 0.4f}, {0.7f, 0.35f, 0.32f}, {0.5f, 0.08f, 0.06f}, {0.45f, 0.05f, 0.04f},
                             {0.85f, 0.55f, 0.55f}, {1.0f, 0.15f, 0.1f}};
// One mesh node: every piece is on part 0, so that the dead model (grade 1) shows it all wounded.
const Creature kRat = {kRatJoints, kRatNodes, 1, kRatLegs, 4, -1, 0, {0, 1.2f, 0}, 7.0f, kRatPalette};

std::vector<Piece> RatPieces() {
    const Joint* j = kRatJoints;
    std::vector<Piece> p;
    p.push_back({0, kEgg, {0, 1.35f, -1.7f}, {0, 1.55f, 1.7f}, 1.15f, 0, 1.0f, 0.85f, kRHips, kRHips, kRChest, kBack, kChitin});
    p.push_back({0, kEgg, {0, 1.8f, 1.7f}, {0, 1.55f, 3.5f}, 0.72f, 0, 0.9f, 0.85f, kRHead, kRNeck, kRHead, kHeadArea, kChitin});
    p.push_back({0, kTaper, {0, 1.6f, 3.3f}, {0, 1.38f, 4.2f}, 0.36f, 0.12f, 1, 1, kRHead, kRHead, kRHead, kHeadArea, kChitin});
    p.push_back({0, kEgg, {0, 1.38f, 4.12f}, {0, 1.36f, 4.3f}, 0.13f, 0, 1, 1, kRHead, kRHead, kRHead, kHeadArea, kFang});
    // Multiplying x by s mirrors the ear and the eye to both sides, so a change to one side moves
    // the other with it.
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kEgg, {0.45f * s, 2.25f, 2.25f}, {0.62f * s, 2.75f, 2.1f}, 0.42f, 0, 1.0f, 0.35f, kRHead, kRHead,
                     kRHead, kHeadArea, kFang});
        p.push_back({0, kEgg, {0.36f * s, 1.95f, 3.05f}, {0.4f * s, 1.95f, 3.2f}, 0.16f, 0, 1, 1, kRHead, kRHead, kRHead,
                     kHeadArea, kEye});
    }
    const int kTail[4] = {kRTail1, kRTail2, kRTail3, kRTail4};
    const float kTailR[4] = {0.3f, 0.22f, 0.14f, 0.06f};
    // The first tail piece starts inside the body egg, which hides the joint. Its end radius is
    // kTailR[0], where the next piece begins, so the tail tapers from 0.34 to 0.06 without a step.
    // Four joints need three more pieces.
    p.push_back({0, kTaper, {0, 1.35f, -1.6f}, j[kRTail1].at, 0.34f, kTailR[0], 1, 1, kRTail1, kRHips, kRTail1, kLegArea, kFang});
    for (int i = 0; i < 3; ++i)
        p.push_back({0, kTaper, j[kTail[i]].at, j[kTail[i + 1]].at, kTailR[i], kTailR[i + 1], 1, 1, kTail[i], kTail[i],
                     kTail[i + 1], kLegArea, kFang});
    for (const Leg& l : kRatLegs) {
        const int foot = l.knee + 1;
        // The upper leg ends at radius 0.2 and the lower leg starts there, so the two meet evenly
        // at the knee.
        p.push_back({0, kTaper, j[l.hip].at, j[l.knee].at, 0.34f, 0.2f, 1, 1, l.hip, j[l.hip].parent, l.knee, kLegArea, kChitin});
        p.push_back({0, kTaper, j[l.knee].at, j[foot].at, 0.2f, 0.12f, 1, 1, l.knee, l.hip, foot, kLegArea, kChitin});
        // The toe lies 0.35 ahead of the foot joint along +z, the way the rat faces.
        const P3 toe = Add(j[foot].at, {0, 0, 0.35f});
        p.push_back({0, kEgg, j[foot].at, toe, 0.16f, 0, 1.2f, 0.6f, foot, foot, foot, kLegArea, kFang});
    }
    return p;
}

// The legs by phase (0 to 1 a stride): the diagonal pairs swing in turn about x; the tail sways.
Pose RatGait(float phase, float swing = 32.0f) {
    Pose p;
    // Phase 0 and phase 1 both give a sine of zero, so a stride closes on itself. At phase 0.25
    // the front left leg is at -32 degrees and the front right at +32.
    const float a = std::sin(2.0f * float(M_PI) * phase);
    p.T(kRFrontL, -swing * a).T(kRHindR, -swing * a).T(kRFrontR, swing * a).T(kRHindL, swing * a);
    // The absolute value bends these knees one way in both halves of the stride; the body's bob
    // below uses it too, and so peaks twice a stride.
    p.T(kRFrontLKnee, 12.0f * std::fabs(a)).T(kRHindRKnee, 12.0f * std::fabs(a));
    p.T(kRTail1, 0, 14.0f * a).T(kRTail2, 0, 10.0f * a).T(kRTail3, 0, -8.0f * a);
    return p.Hips(0.12f * std::fabs(a));
}

std::vector<uint8_t> RatRun() {
    std::vector<Key> k;
    // Seven keys cover one stride, the last at phase 1 matching the first so that the run can
    // loop. The keys at frames 2 and 4 fall on phases 1/6 and 1/3, where the sine is 0.866, so the
    // largest keyed leg swing is about 27.7 degrees, not 32.
    for (int f = 0; f <= 12; f += 2) k.push_back({f, RatGait(float(f) / 12.0f)});
    return WriteMotion(12, k);
}

// The leap at the screen: crouched, stretched out flying with the jaws open and the forepaws
// reaching, held at frame 39 while it flies; the second set leaps twisted, claws first.
Pose RatStretched(bool alt) {
    // The second set adds turns about the third axis, mirrored on the two forelegs, and changes
    // the head's pitch. The rest of the pose is common to both sets.
    Pose p;
    p.T(kRFrontL, -70, 0, alt ? -15.0f : 0.0f).T(kRFrontR, -70, 0, alt ? 15.0f : 0.0f).T(kRHindL, 60).T(kRHindR, 60);
    p.T(kRNeck, -10).T(kRHead, alt ? 10.0f : -15.0f, 0, alt ? 25.0f : 0.0f).T(kRTail1, 15).T(kRTail2, 10);
    p.T(kRHips, -12, 0, alt ? 20.0f : 0.0f);
    return p.Hips(0.8f);
}
// The legs turn opposite to RatStretched: from crouch to stretch the forelegs go from 25 to -70
// degrees and the hind legs from -35 to 60, a sweep of 95 each.
Pose RatCrouch() { return Pose().T(kRFrontL, 25).T(kRFrontR, 25).T(kRHindL, -35).T(kRHindR, -35).T(kRHips, 8).Hips(-0.5f); }

std::vector<uint8_t> RatLeap(bool alt) {
    // The leap ends on RatStretched(alt), the first key of both RatBite and RatDrop, so either can
    // follow without a jump in the pose. Change that pose in its own function to keep the three
    // motions joined.
    return WriteMotion(60, {{0, RatGait(0)}, {8, RatCrouch()}, {16, RatStretched(alt)}, {39, RatStretched(alt)},
                            {60, RatStretched(alt)}});
}

// The bite: the head snaps down twice; then the drop, curled, paws out.
std::vector<uint8_t> RatBite(bool alt) {
    // Both poses start from the stretched one, so the body holds still while the head moves 50
    // degrees and the neck 30 between open and shut. The jaws close at frames 11 and 22.
    Pose open = RatStretched(alt), shut = open;
    open.T(kRHead, -30).T(kRNeck, -20);
    shut.T(kRHead, 20).T(kRNeck, 10);
    return WriteMotion(30, {{0, RatStretched(alt)}, {6, open}, {11, shut}, {17, open}, {22, shut}, {30, shut}});
}
std::vector<uint8_t> RatDrop(bool alt) {
    Pose curl = Pose().T(kRHips, alt ? -30.0f : 30.0f).T(kRTail1, 40).T(kRTail2, 30).T(kRFrontL, -40).T(kRFrontR, -40);
    // The drop ends on RatGait(0), the pose that opens RatRun, so the rat lands ready to run on.
    return WriteMotion(30, {{0, RatStretched(alt)}, {10, curl}, {30, RatGait(0)}});
}

std::vector<uint8_t> RatMotion(int entry) {
    // The motions below name no skeleton in their arguments, so the creature is selected before
    // any pose is built. BatMotion does the same for the bat.
    UseCreature(&kRat);
    // The second attack set lies four entries after the first: 11, 12, 13 and 15, 16, 17. Entry 14
    // and the entries up to 10 take the default, a still pose.
    switch (entry) {
    case 11: return RatLeap(false);
    case 12: return RatBite(false);
    case 13: return RatDrop(false);
    case 15: return RatLeap(true);
    case 16: return RatBite(true);
    case 17: return RatDrop(true);
    case 18: return RatRun();
    default: return WriteMotion(10, {{0, RatGait(0, 0)}, {10, RatGait(0, 0)}});
    }
}

// Effect set 30: trunk 0, the rat gone in a spray of dark blood and grey fur.
void RatEffects(BankWriter* w) {
    // These indices follow the order of the spots given to WriteUbrs below, red first and grey
    // second; reorder both together.
    constexpr uint32_t kBlood = 0, kFur = 1;
    const float spray[3][2] = {{-3.0f, 3.0f}, {0.5f, 4.0f}, {-3.0f, 3.0f}};
    const float tufts[3][2] = {{-2.0f, 2.0f}, {0.2f, 2.5f}, {-2.0f, 2.0f}};
    UbTrunkData blood = Burst(kBlood, 12, 1.1f, spray, 18.0f, -1.0f, 0.0f, 30.0f);
    const UbTrunkData fur = Burst(kFur, 6, 1.6f, tufts, 24.0f, -1.0f, 0.0f, 30.0f);
    // The fur's branches join the blood's trunk, so one trunk plays both bursts.
    blood.branches.insert(blood.branches.end(), fur.branches.begin(), fur.branches.end());
    w->AddChunk(0, WriteUbda({blood}).bytes);
    const float red[3] = {0.55f, 0.04f, 0.03f}, grey[3] = {0.5f, 0.45f, 0.4f};
    w->AddChunk(0, WriteUbrs({{Spot(red, 1.5f), -1}, {Spot(grey, 1.0f), -1}}).bytes);
}

// ---- the bat (192) --------------------------------------------------------------------------

enum BatNode {
    // As with the rat, the order is that of the joint rows, whose parents are row numbers.
    kBRoot, kBHips, kBChest, kBHead, kBWingL, kBWingLTip, kBWingR, kBWingRTip, kBFootL, kBFootR, kBatNodes
};
// The bat is modelled around its body, not up from a floor: the hips are at y 0 and the feet at
// -0.3.
const Joint kBatJoints[kBatNodes] = {
    {-1, {0, 0, 0}},
    {0, {0, 0, -0.4f}},
    {1, {0, 0.1f, 0.6f}},
    {2, {0, 0.3f, 1.4f}},
    {2, {-0.5f, 0.2f, 0.6f}},
    {4, {-3.4f, 0.4f, 0.2f}},
    {2, {0.5f, 0.2f, 0.6f}},
    {6, {3.4f, 0.4f, 0.2f}},
    {1, {-0.3f, -0.3f, -1.1f}},
    {1, {0.3f, -0.3f, -1.1f}},
};
// The -1 says this leg has no knee, so it must not be used to index the joints. BatPieces draws
// both feet from the joint table instead of walking this list.
const Leg kBatLegs[1] = {{kBFootL, -1, -1, 0}};
// A black-brown bat, its wings' membrane a dark leathery red, its eyes glowing yellow.
const Palette kBatPalette = {{0.2f, 0.15f, 0.13f}, {0.08f, 0.06f, 0.06f}, {0.16f, 0.12f, 0.1f}, {0.12f, 0.09f, 0.08f},
                             {0.3f, 0.12f, 0.12f}, {0.45f, 0.2f, 0.18f}, {0.25f, 0.1f, 0.1f}, {0.18f, 0.13f, 0.11f},
                             {0.3f, 0.22f, 0.18f}, {0.6f, 0.3f, 0.28f}, {0.5f, 0.08f, 0.06f}, {0.45f, 0.05f, 0.04f},
                             {0.9f, 0.85f, 0.75f}, {1.0f, 0.85f, 0.1f}};
const Creature kBat = {kBatJoints, kBatNodes, 1, kBatLegs, 1, -1, 0, {0, 0, 0}, 6.0f, kBatPalette};

std::vector<Piece> BatPieces() {
    const Joint* j = kBatJoints;
    std::vector<Piece> p;
    p.push_back({0, kEgg, {0, 0, -1.2f}, {0, 0.15f, 1.0f}, 0.65f, 0, 1.0f, 0.9f, kBHips, kBHips, kBChest, kBack, kChitin});
    p.push_back({0, kEgg, {0, 0.25f, 1.0f}, {0, 0.3f, 1.9f}, 0.45f, 0, 1, 1, kBHead, kBChest, kBHead, kHeadArea, kChitin});
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kEgg, {0.22f * s, 0.62f, 1.3f}, {0.34f * s, 1.05f, 1.2f}, 0.2f, 0, 1, 0.5f, kBHead, kBHead, kBHead,
                     kHeadArea, kChitin});
        p.push_back({0, kEgg, {0.18f * s, 0.4f, 1.8f}, {0.2f * s, 0.4f, 1.9f}, 0.1f, 0, 1, 1, kBHead, kBHead, kBHead,
                     kHeadArea, kEye});
        p.push_back({0, kTaper, {0.1f * s, 0.05f, 1.85f}, {0.1f * s, -0.2f, 1.9f}, 0.05f, 0.01f, 1, 1, kBHead, kBHead,
                     kBHead, kHeadArea, kFang});
    }
    // The wings: flat leaves from the shoulder to the tip and back to the hips.
    const int kWings[2][2] = {{kBWingL, kBWingLTip}, {kBWingR, kBWingRTip}};
    for (const auto& w : kWings) {
        // The factor 0.06 flattens the egg to a leaf: a radius of 1.3 leaves about 0.08 of
        // thickness to either side. The thin taper after it runs along the same line as the wing's
        // arm.
        p.push_back({0, kEgg, j[w[0]].at, j[w[1]].at, 1.3f, 0, 1.0f, 0.06f, w[0], w[0], w[1], kWound, kChitin});
        p.push_back({0, kTaper, j[w[0]].at, j[w[1]].at, 0.1f, 0.05f, 1, 1, w[0], w[0], w[1], kLegArea, kChitin});
    }
    for (int f : {kBFootL, kBFootR})
        p.push_back({0, kTaper, j[kBHips].at, j[f].at, 0.12f, 0.06f, 1, 1, f, kBHips, f, kLegArea, kChitin});
    return p;
}

// The wings lie on opposite sides of the body, so the same lift needs opposite turns: up = 20
// gives -20 on the left and 20 on the right. Negative values let both droop.
Pose BatWings(float up) { return Pose().T(kBWingL, 0, 0, -up).T(kBWingR, 0, 0, up); }

// Wing beats of `period` frames between `up` and `down` degrees, the body bobbing with them.
std::vector<uint8_t> BatFlap(int period, float up, float down, float pitch) {
    // The period must be at least 2, or the half-period step below becomes zero. With period 8 the
    // length is 24 and the keys fall at 0, 4, 8 and so on to 24, wings up on the even ones and
    // down on the odd ones.
    const int length = period * 3;
    std::vector<Key> k;
    for (int f = 0; f <= length; f += period / 2) {
        const bool high = (f / (period / 2)) % 2 == 0;
        // The head turns back by half the body's pitch: a body at 10 degrees has its head at -5.
        Pose p = BatWings(high ? up : down).T(kBHips, pitch).T(kBHead, -pitch * 0.5f);
        // The body sinks while the wings are up and rises while they are down.
        k.push_back({f, p.Hips(high ? -0.15f : 0.15f)});
    }
    return WriteMotion(length, k);
}

// Shot down: the wings fold and it tumbles, lying with them half spread.
std::vector<uint8_t> BatFall() {
    Pose folded = BatWings(-60).T(kBHips, 40, 0, 70), lying = BatWings(-10).T(kBHips, 0, 0, 160);
    return WriteMotion(30, {{0, BatWings(20)}, {10, folded}, {20, lying.Hips(-0.2f)}, {30, lying.Hips(-0.2f)}});
}

std::vector<uint8_t> BatMotion(int entry) {
    UseCreature(&kBat);
    switch (entry) {
    // The four beats differ in pace, sweep and pitch: entry 3 sweeps 90 degrees with a level body,
    // entry 4 sweeps 100 in a shorter beat, and entry 5 sweeps 80 in a longer one, pitched the
    // other way.
    case 3: return BatFlap(8, 55.0f, -35.0f, 0.0f);
    case 4: return BatFlap(6, 60.0f, -40.0f, 10.0f);
    case 5: return BatFlap(10, 50.0f, -30.0f, -8.0f);
    case 6: return BatFlap(7, 65.0f, -25.0f, 4.0f);
    case 10: return BatFall();
    default: return WriteMotion(10, {{0, BatWings(10)}, {10, BatWings(10)}});
    }
}

void Creature2(BankWriter* w, const Creature& c, const std::vector<Piece>& pieces) {
    // The order fixes the object numbers: alive is entry 0, dead is entry 1. Both come from the
    // same pieces, and the motions can then start at entry 2.
    w->Add(0, "QMDL", Body(c, pieces, 0));
    w->Add(0, "QMDL", Body(c, pieces, 1));
}

void Looks(BankWriter* w, const Palette& palette) {
    w->Add(0, "QTEX", Textures(palette));
    // Two equal tables, as many as the models Creature2 adds.
    for (int i = 0; i < 2; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

// ---- the cockroach (191) --------------------------------------------------------------------

// A flat oval shell on six legs that scurry by phase; dead, it lies on its back, legs twitching.
std::vector<Piece> RoachPieces(float phase, bool dead) {
    std::vector<Piece> p;
    const float up = dead ? -1.0f : 1.0f, lift = dead ? 1.4f : 0.0f;
    // Dead, y becomes 1.4 - y, which turns the roach over: the shell's 1.0 goes to 0.4 and a hip's
    // 0.75 to 0.65, so the legs' side faces up.
    auto at = [&](float x, float y, float z) { return P3{x, lift + up * y, z}; };
    p.push_back({-1, kEgg, at(0, 1.0f, -1.9f), at(0, 1.1f, 1.5f), 1.25f, 0, 1.0f, 0.42f, 0, 0, 0, kBack, kChitin});
    p.push_back({-1, kEgg, at(0, 0.95f, 1.4f), at(0, 0.85f, 2.3f), 0.55f, 0, 1.1f, 0.6f, 0, 0, 0, kHeadArea, kChitin});
    for (float s : {-1.0f, 1.0f}) {
        // Feelers, swaying with the run.
        const float sway = 0.4f * std::sin(2.0f * float(M_PI) * (phase + (s > 0 ? 0.25f : 0.0f)));
        p.push_back({-1, kTaper, at(0.25f * s, 0.95f, 2.2f), at((1.3f + sway) * s, 1.5f, 4.6f), 0.07f, 0.02f, 1, 1, 0, 0,
                     0, kLegArea, kChitin});
        for (int i = 0; i < 3; ++i) {
            const float z = 0.9f - 1.1f * float(i);
            // Neighbouring legs and opposite sides are half a cycle apart, so the legs move in
            // threes: left front, left rear and right middle share one phase, the other three the
            // opposite one.
            const float t = phase + (i % 2 ? 0.5f : 0.0f) + (s > 0 ? 0.5f : 0.0f);
            // The dead legs twitch three times per round of the flip-book. A whole number of
            // cycles keeps the last frame leading smoothly back into the first.
            const float swing = dead ? 0.3f * std::sin(2.0f * float(M_PI) * t * 3.0f) : 0.7f * std::sin(2.0f * float(M_PI) * t);
            // The cosine is positive just while the swing moves towards +z, so a living leg lifts
            // on its forward stroke and stays down on the way back. At most the foot rises from
            // 0.05 to 0.225.
            const float raise = dead ? 0.8f : 0.35f * std::max(0.0f, std::cos(2.0f * float(M_PI) * t));
            const P3 hip = at(0.6f * s, 0.75f, z), knee = at(1.5f * s, 1.0f + raise, z + swing * 0.6f);
            // The front feet reach 0.5 further forward and the rear ones 0.6 further back, which
            // splays the legs.
            const P3 foot = at(2.1f * s, 0.05f + raise * 0.5f, z + swing + (i == 0 ? 0.5f : i == 2 ? -0.6f : 0.0f));
            p.push_back({-1, kTaper, hip, knee, 0.14f, 0.1f, 1, 1, 0, 0, 0, kLegArea, kChitin});
            p.push_back({-1, kTaper, knee, foot, 0.1f, 0.04f, 1, 1, 0, 0, 0, kLegArea, kChitin});
        }
    }
    return p;
}

const Colour kRoachBrown = {0.42f, 0.22f, 0.1f}, kRoachDead = {0.5f, 0.14f, 0.08f};

// Its motions: one node at rest (the flip-book is its look).
std::vector<uint8_t> RoachMotion() {
    return WriteMotion(10, {{0, Pose().T(0, 0)}, {10, Pose().T(0, 0)}}, false);
}

}  // namespace

int DtRoachFrameEntry(int frame) {
    static const int kFirst[9] = {0, 11, 22, 33, 44, 55, 57, 58, 59};
    if (frame < 9) return kFirst[frame];
    int n = 9;
    // The multiples of 11 are already taken by kFirst, leaving 51 entries for frames 9 to 59:
    // frame 9 gives entry 1, frame 18 entry 10, frame 19 entry 12 and frame 59 entry 56. Frames
    // must not be negative; those past 59 give 0.
    for (int e = 1; e <= 56; ++e) {
        if (e % 11 == 0) continue;
        if (n++ == frame) return e;
    }
    return 0;
}

bool DtIsSmallAnimalBank(int bank) { return bank == kDtRatBank || bank == kDtRoachBank || bank == kDtBatBank; }

void DtSmallAnimalContent(int bank, BankWriter* w) {
    if (bank == kDtRatBank) {
        Creature2(w, kRat, RatPieces());
        // Entries are numbered by the order of the calls, so the motions fill 2 to 18 and the hit
        // shapes land on kDtRatShapes. The texture entries follow at 20 to 22 and the effects at
        // 23 and 24, as the header's constants expect.
        for (int entry = 2; entry < kDtRatShapes; ++entry) w->Add(0, "QMOT", RatMotion(entry));
        Shapes1(w, kRHips, {0, 0.3f, 0.6f}, 2.0f, kRatNodes + 1);
        Looks(w, kRatPalette);
        RatEffects(w);
    } else if (bank == kDtBatBank) {
        Creature2(w, kBat, BatPieces());
        // The same order as the rat's, with motions at 2 to 10 and the hit shapes at 11.
        for (int entry = 2; entry < kDtBatShapes; ++entry) w->Add(0, "QMOT", BatMotion(entry));
        Shapes1(w, kBHips, {0, 0, 0.4f}, 2.0f, kBatNodes + 1);
        Looks(w, kBatPalette);
    } else if (bank == kDtRoachBank) {
        int entryOfFrame[kDtRoachFrames];
        std::vector<int> frameOfEntry(kDtRoachFrames + 1, 0);
        // This inverts the frame-to-entry mapping, because models must be added in entry order.
        // Slot 60 belongs to no frame and keeps its 0, so the filler there repeats frame 0.
        for (int f = 0; f < kDtRoachFrames; ++f) entryOfFrame[f] = DtRoachFrameEntry(f), frameOfEntry[size_t(entryOfFrame[f])] = f;
        for (int e = 0; e < kDtRoachModels; ++e) {
            const bool dead = e >= kDtRoachDeadFirst;
            // A dead model takes the frame of the living one 61 entries before it: entry 11 is
            // frame 1 alive and entry 72 is frame 1 dead.
            const int f = frameOfEntry[size_t(dead ? e - kDtRoachDeadFirst : e)];
            w->Add(0, "QMDL", RigidModel(RoachPieces(float(f) / float(kDtRoachFrames), dead), dead ? kRoachDead : kRoachBrown,
                                         0.15f));
        }
        // Four equal motions fill entries 121 to 124, which puts the hit shapes at 125.
        for (int entry = kDtRoachModels; entry < kDtRoachShapes; ++entry) w->Add(0, "QMOT", RoachMotion());
        Shapes1(w, 0, {0, 1.0f, 0}, 2.2f, 1);
    }
}
