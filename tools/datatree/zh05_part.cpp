// The leaping zombie's bank 188: a legless vagrant propped on its arms, the pelvis a torn stump
// on the ground. It drags itself along hand over hand, rears back and springs at the screen
// with both arms out, claws as it comes down or clings to the player, bites, is thrown off and
// tumbles back; shot, it flies and lands on its back. Its poses are the zombie key-pose kit's,
// on the skeleton's nodes, renumbered onto the body's 25.
#include <cmath>
#include <utility>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zh05.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using namespace dtpose;

// The skeleton node of each of the body's nodes.
constexpr int kBones[kDtZh05Nodes] = {0, 1, 2, 3, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                      27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
// The display node of each damage part's meshes, by the kit's part numbers (head, pelvis, the
// -x arm's upper and fore, two legs it lacks, the +x arm's, two more legs, belly, chest).
constexpr int kMeshFirst = kDtZh05Nodes;
constexpr int kPartNodes[12] = {25, 26, 27, 28, 25, 25, 29, 30, 25, 25, 31, 32};
constexpr int kMeshes = 8;
constexpr int kLook = 3;
constexpr int kFirstMotion = 4, kLastMotion = 39;

// The hips stand this high when the stump rests on the ground.
constexpr float kHipsHigh = 1.5f;

int Display(int skeletonNode) {
    for (int i = 0; i < kDtZh05Nodes; ++i)
        if (kBones[i] == skeletonNode) return i;
    return -1;
}

// The hips' own track: (frame, height, ahead) keys.
QxTrack Hips(const std::vector<std::pair<float, std::pair<float, float>>>& keys) {
    std::vector<QXS_KEY_F3> k;
    for (const auto& key : keys) k.push_back({key.first, {0, key.second.first, key.second.second}});
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips, k);
}
QxTrack HipsStill(float end, float y = kHipsHigh) { return Hips({{0.0f, {y, 0.0f}}, {end, {y, 0.0f}}}); }

// The kit's tracks renumbered onto the body's nodes; the legs' are dropped.
std::vector<uint8_t> Make(float end, const std::vector<Key>& keys, const QxTrack& hips) {
    std::vector<QxTrack> tracks;
    for (QxTrack t : PoseTracks(keys)) {
        const int d = Display(t.target);
        if (d < 0) continue;
        t.target = d;
        tracks.push_back(t);
    }
    tracks.push_back(hips);
    return Write(end, tracks);
}

// Propped on its arms: the trunk leant well forward, the head up to look ahead, the hands
// planted on the ground in front; `reachA` and `reachB` swing each arm forward by degrees.
Pose Propped(float reachA = 0.0f, float reachB = 0.0f, float lean = 42.0f) {
    Pose p;
    p.T(kSpine, lean).T(kWaist, 6).T(kChest, 4).T(kNeck, -30).T(kHead, -22, 0, 4);
    p.T(kShoulderA, -8 - reachA, 0, -8).T(kElbowA, -12 - 0.3f * reachA).T(kWristA, 30);
    p.T(kShoulderB, -8 - reachB, 0, 8).T(kElbowB, -12 - 0.3f * reachB).T(kWristB, 30);
    return p;
}

// Reared back on its stump, the arms drawn in to spring.
Pose Coiled() {
    Pose p;
    p.T(kSpine, 10).T(kWaist, -8).T(kChest, -6).T(kNeck, -10).T(kHead, -18);
    p.Both(kShoulderA, kShoulderB, -35, 0, -25).Both(kElbowA, kElbowB, -95).Both(kWristA, kWristB, 20);
    return p;
}

// Flying at the screen, both arms flung forward and wide, the mouth at the front.
Pose Flying(float spread = 30.0f) {
    Pose p;
    p.T(kSpine, 70).T(kWaist, 4).T(kChest, 4).T(kNeck, -40).T(kHead, -30);
    p.T(kShoulderA, -165, 0, -spread).T(kShoulderB, -165, 0, spread).Both(kElbowA, kElbowB, -15);
    return p;
}

// The claws come down across the view.
Pose Clawing() {
    Pose p = Flying(10.0f);
    p.Both(kShoulderA, kShoulderB, -70, 0, 20).Both(kElbowA, kElbowB, -30).Both(kWristA, kWristB, 25);
    return p;
}

// Clinging with both arms round the player's shoulders, head thrust forward.
Pose Clinging(float bite) {
    Pose p;
    p.T(kSpine, 20 + bite).T(kNeck, -20 + bite).T(kHead, -10 + 1.5f * bite);
    p.T(kShoulderA, -110, 0, 35).T(kShoulderB, -110, 0, -35).Both(kElbowA, kElbowB, -70);
    return p;
}

// Tumbling backwards, the arms thrown up.
Pose Tumbling(float over) {
    Pose p;
    p.turns[kHips] = {-over, 0, 0};
    p.T(kSpine, -20).T(kNeck, 25).T(kHead, 20);
    p.Both(kShoulderA, kShoulderB, -160, 0, -40).Both(kElbowA, kElbowB, -30);
    return p;
}

// Flat on its back or its face, the arms out along the ground.
Pose Lying(bool face) {
    Pose p;
    p.turns[kHips] = {face ? 90.0f : -90.0f, 0, 0};
    p.T(kNeck, face ? -10.0f : 10.0f).T(kHead, face ? -15.0f : 20.0f, 0, 25);
    p.Both(kShoulderA, kShoulderB, -20, 0, -70).Both(kElbowA, kElbowB, -20);
    return p;
}

// Hand over hand: one arm reaches while the other pulls the body after it.
std::vector<uint8_t> Crawl(float length, float ahead) {
    const std::vector<Key> k = {{0.0f, Propped(45.0f, 0.0f)},
                                {length * 0.25f, Propped(20.0f, 10.0f, 38.0f)},
                                {length * 0.5f, Propped(0.0f, 45.0f)},
                                {length * 0.75f, Propped(10.0f, 20.0f, 38.0f)},
                                {length, Propped(45.0f, 0.0f)}};
    return Make(length, k, Hips({{0.0f, {kHipsHigh, 0.0f}}, {length * 0.5f, {kHipsHigh + 0.3f, 0.5f * ahead}},
                                 {length, {kHipsHigh, ahead}}}));
}

std::vector<uint8_t> Idle(float length, float sway) {
    Pose a = Propped(10.0f, 10.0f), b = Propped(12.0f, 6.0f, 40.0f);
    a.T(kHead, -22, sway, 4);
    b.T(kHead, -26, -sway, -6);
    return Make(length, {{0.0f, a}, {length * 0.5f, b}, {length, a}}, HipsStill(length));
}

// The leap: off the ground at frame 2, the claws land at `hit`, then it drops into its crouch.
std::vector<uint8_t> Leap(float length, float hit, bool mirrored) {
    Pose fly = Flying(), claw = Clawing();
    if (mirrored) fly = Mirror(fly), claw = Mirror(claw);
    const std::vector<Key> k = {{0.0f, Coiled()},     {4.0f, fly}, {hit - 6.0f, Flying(40.0f)},
                                {hit, claw},           {hit + 8.0f, Propped(30.0f, 30.0f)},
                                {length, Propped()}};
    return Make(length, k, Hips({{0.0f, {kHipsHigh, 0.0f}}, {hit, {kHipsHigh + 2.0f, 0.0f}}, {length, {kHipsHigh, 0.0f}}}));
}

std::vector<uint8_t> WindUp(float length) {
    return Make(length, {{0.0f, Propped()}, {length * 0.6f, Coiled()}, {length, Coiled()}},
                Hips({{0.0f, {kHipsHigh, 0.0f}}, {length * 0.6f, {kHipsHigh - 0.4f, -0.5f}}, {length, {kHipsHigh - 0.4f, -0.5f}}}));
}

// A flinch of the trunk, neck and head only: the blended motion leaves the arms as they were.
std::vector<uint8_t> Flinch(float length, float twist, float back) {
    auto trunk = [](float t, float b) {
        Pose p;
        p.T(kSpine, 42 - b, t).T(kWaist, 6).T(kChest, 4 - b * 0.5f, t * 0.5f).T(kNeck, -30 - b).T(kHead, -22 - b, t);
        return p;
    };
    return Make(length, {{0.0f, trunk(0, 0)}, {length * 0.25f, trunk(twist, back)}, {length, trunk(0, 0)}},
                HipsStill(length));
}

// A death: flown with the body turned over by `over` degrees, landing `margin` above its rest
// height on the ground (the state lands it that high), and the landing motion after.
std::vector<uint8_t> DeathFlight(float over) {
    return Make(60.0f, {{0.0f, Propped()}, {12.0f, Tumbling(over * 0.5f)}, {60.0f, Tumbling(over)}}, HipsStill(60.0f));
}
std::vector<uint8_t> DeathLanding(float over, float margin, bool face) {
    const float lying = 0.9f;
    return Make(50.0f, {{0.0f, Tumbling(over)}, {8.0f, Lying(face)}, {50.0f, Lying(face)}},
                Hips({{0.0f, {lying + margin, 0.0f}}, {8.0f, {lying, 0.0f}}, {50.0f, {lying, 0.0f}}}));
}

}  // namespace

std::vector<uint8_t> DtZh05Motion(int entry) {
    switch (entry) {
    case 8: return Idle(60.0f, 12.0f);  // the branch: waiting at its place
    case 10: {
        // The branch's hold on the player: clinging and biting until it is blown off.
        return Make(200.0f, {{0.0f, Clinging(0)}, {50.0f, Clinging(15)}, {100.0f, Clinging(0)}, {150.0f, Clinging(15)},
                             {200.0f, Clinging(0)}},
                    HipsStill(200.0f, 4.0f));
    }
    case 11: case 13: case 23: return WindUp(24.0f + float(entry % 3) * 2.0f);
    case 12: return Leap(60.0f, 41.0f, false);
    case 14: return Leap(64.0f, 45.0f, false);
    case 24: return Leap(60.0f, 41.0f, true);
    case 15: return WindUp(26.0f);
    case 16:
        return Make(kDtZh05CatchLeapFrames,
                    {{0.0f, Coiled()}, {4.0f, Flying(45.0f)}, {kDtZh05CatchLeapFrames, Clinging(0)}},
                    Hips({{0.0f, {kHipsHigh, 0.0f}}, {kDtZh05CatchLeapFrames, {kHipsHigh + 2.5f, 0.0f}}}));
    case 17:
        return Make(40.0f, {{0.0f, Clinging(0)}, {20.0f, Clinging(8)}, {40.0f, Clinging(0)}}, HipsStill(40.0f, 4.0f));
    case 19:
        // Rears its head back and bites at frame 83.
        return Make(120.0f, {{0.0f, Clinging(0)}, {70.0f, Clinging(-20)}, {83.0f, Clinging(25)}, {100.0f, Clinging(10)},
                             {120.0f, Clinging(0)}},
                    HipsStill(120.0f, 4.0f));
    case 20:
        return Make(20.0f, {{0.0f, Clinging(0)}, {20.0f, Tumbling(20.0f)}}, HipsStill(20.0f, 4.0f));
    case 21: return Make(40.0f, {{0.0f, Tumbling(20.0f)}, {40.0f, Tumbling(60.0f)}}, HipsStill(40.0f));
    case 22:
        return Make(30.0f, {{0.0f, Tumbling(60.0f)}, {12.0f, Propped(30.0f, 30.0f, 20.0f)}, {30.0f, Propped()}},
                    Hips({{0.0f, {kHipsHigh + 0.7f, 0.0f}}, {12.0f, {kHipsHigh, 0.0f}}, {30.0f, {kHipsHigh, 0.0f}}}));
    case 25: return Crawl(36.0f, -3.0f);
    case 26: return Flinch(20.0f, 0.0f, 22.0f);
    case 27: return Flinch(20.0f, 25.0f, 10.0f);
    case 28: return Flinch(20.0f, -25.0f, 10.0f);
    case 29: return Idle(60.0f, 12.0f);
    case 30: return Idle(80.0f, -16.0f);
    case 31: return Crawl(30.0f, 4.5f);
    // The deaths: low flights land on the back (32, 34), the high ones on the face (36, 38).
    case 32: return DeathFlight(70.0f);
    case 33: return DeathLanding(70.0f, 4.8343f, false);
    case 34: return DeathFlight(90.0f);
    case 35: return DeathLanding(90.0f, 0.6522f, false);
    case 36: return DeathFlight(-120.0f);
    case 37: return DeathLanding(-120.0f, 6.3845f, true);
    case 38: return DeathFlight(-80.0f);
    case 39: return DeathLanding(-80.0f, 1.3183f, true);
    default: return Idle(30.0f, 8.0f);
    }
}

bool DtIsZh05Bank(int bank) { return bank == kDtZh05Bank; }

void DtZh05Content(int bank, BankWriter* w) {
    if (bank == kDtZh05Bank) DtZh05Bank(w, DtZh05Motion);
}

void DtZh05Bank(BankWriter* w, std::vector<uint8_t> (*motion)(int)) {
    for (const int grade : {0, 1, 2, 0}) {
        DtZombieBodySpec s;
        s.bones = kBones;
        s.boneCount = kDtZh05Nodes;
        s.meshes = kMeshes;
        s.grade = grade;
        s.look = kLook;
        s.build = 0.9f;
        s.partNodes = kPartNodes;
        w->Add(0, "QMDL", DtZombieLookBody(s));
    }
    for (int entry = kFirstMotion; entry <= kLastMotion; ++entry) w->Add(0, "QMOT", motion(entry));
    // The hit shapes on the body's nodes: the head, the trunk and the arms.
    HitShapeWriter h;
    h.Sphere(Display(31), {0, 0.9f, 0.1f, 1}, 1.3f);
    struct Limb {
        int node, to;
        float radius;
    };
    static const Limb kLimbs[] = {{20, 30, 2.2f}, {19, 20, 2.0f}, {18, 19, 2.0f}, {24, 25, 0.9f},
                                  {25, 27, 0.8f}, {35, 36, 0.9f}, {36, 38, 0.8f}};
    for (const Limb& l : kLimbs) {
        const KfVectorLike a = DtZombieSkeletonOffset(l.node), b = DtZombieSkeletonOffset(l.to);
        const KfVectorLike d = {b.x - a.x, b.y - a.y, b.z - a.z};
        const HitVec v = {d.x, d.y, d.z, 1};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        h.Capsule(Display(l.node), {0, 0, 0, 1}, {0, 0, 0, 1}, v, l.radius, 0.5f * length + l.radius,
                  {0.5f * d.x, 0.5f * d.y, 0.5f * d.z, 1});
    }
    std::vector<int32_t> sounds(size_t(kMeshFirst), 1);
    sounds[size_t(Display(31))] = 3;
    sounds[size_t(Display(20))] = sounds[size_t(Display(19))] = 2;
    h.SetNodes(sounds);
    w->Add(0, "QCCL", h.Finish());
    w->Add(0, "QTEX", DtZombieTextures({kLook}));
    for (int i = 0; i < 4; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
