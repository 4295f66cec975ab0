// Bank 185: the stage-4 boss, a hulking figure on the zombies' skeleton with hanging points up to
// node 95 (its weak point on the brow at 53, the chest's centre at 51, the wobbling belly at 90,
// a claw at 72), its motions 0 to 23 made of the zombies' key poses and each as long as its
// state and timeline need, and its hit shapes with the weak point's sphere at entry 25.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/boss_cloth_part.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using namespace dtpose;

// Hanging points that mean something to the boss; the others stand at the hips.
const DtHangingPoint kPoints[] = {{kDtSt4BossWeakNode, kHead, 0.0f, 0.9f, 1.1f},
                                  {kDtSt4BossCentreNode, kChest, 0.0f, 1.0f, 0.6f},
                                  {72, kWristB, 0.0f, -0.6f, 0.0f},
                                  {90, kWaist, 0.0f, 0.0f, 1.2f}};
constexpr int kLook = 1;
constexpr float kBuild = 2.1f;

std::vector<uint8_t> Body() {
    DtHangingBodySpec s;
    s.nodes = kDtSt4BossNodes;
    s.points = kPoints;
    s.pointCount = int(sizeof kPoints / sizeof kPoints[0]);
    s.look = kLook;
    s.build = kBuild;
    s.scale = kDtSt4BossScale;
    s.broadFrame = true;
    return DtHangingBody(s);
}

// The body's capsules and the weak point's sphere (hit sound 3 on it, 2 on the chest).
std::vector<uint8_t> Shapes() {
    struct Limb {
        int node, to;
        float radius;
    };
    const Limb limbs[] = {{20, 30, 2.3f}, {19, 20, 2.1f}, {24, 25, 0.95f}, {25, 27, 0.85f}, {35, 36, 0.95f},
                          {36, 38, 0.85f}, {5, 6, 1.25f},  {6, 7, 1.05f},   {12, 13, 1.25f}, {13, 14, 1.05f}};
    const float scale = kDtSt4BossScale;
    HitShapeWriter w;
    const HitVec o = {0, 0, 0, 1};
    w.Sphere(kDtSt4BossWeakNode, o, 1.3f * scale);
    w.Sphere(kHead, {0, 0.6f * scale, -0.3f * scale, 1}, 1.2f * scale);
    for (const Limb& l : limbs) {
        const KfVectorLike a = DtZombieSkeletonOffset(l.node), b = DtZombieSkeletonOffset(l.to);
        const HitVec d = {(b.x - a.x) * scale, (b.y - a.y) * scale, (b.z - a.z) * scale, 1};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), r = l.radius * kBuild * 0.6f * scale;
        w.Capsule(l.node, o, {0, 0, 0, 1}, d, r, length * 0.5f + r, {d.x * 0.5f, d.y * 0.5f, d.z * 0.5f, 1});
    }
    std::vector<int32_t> sounds(kDtSt4BossNodes, 1);
    sounds[kDtSt4BossWeakNode] = 3;
    sounds[20] = sounds[19] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

// A lumbering stance that breathes.
std::vector<Key> Breathe(float length) {
    Pose a = Stance(40.0f), b = Stance(46.0f);
    a.T(kSpine, 12).T(kHead, 10, 0, 0).Bob(0.0f);
    b.T(kSpine, 16).T(kHead, 16, 0, 0).Bob(-0.4f);
    std::vector<Key> k;
    for (float f = 0.0f; f < length; f += 60.0f) k.push_back({f, std::fmod(f, 120.0f) < 1.0f ? a : b});
    k.push_back({length, a});
    return k;
}

// A rear-up: the arms raised and the chest thrown back, held, then down again.
std::vector<Key> Roar(float length) {
    const float at = length * 0.4f;
    Pose up = Stance(20.0f);
    up.Both(kShoulderA, kShoulderB, -150, 0, 30).T(kSpine, -18).T(kHead, -25);
    return {{0.0f, Stance(45.0f)}, {at, up}, {length * 0.7f, up}, {length, Stance(45.0f)}};
}

// Motions 0 to 23: what each sub-state plays, with the frame its state or timeline acts on last.
std::vector<Key> Keys(int m, float length) {
    switch (m) {
    case 2: return Swipe(length, 185.0f);                       // area 1's strike
    case 3: return Flinch(length, 3, false);                    // the cancel's stagger
    case 4: return Fall(length, -35.0f, 0.0f);                  // the fall
    case 10: case 13: case 20: return Swipe(length, m == 20 ? 82.0f : 70.0f);
    case 11: case 17: case 22: return Roar(length);
    case 14: case 15: case 21: return Flinch(length, 0, false);
    case 18: case 19: return Jump(length);
    case 5: case 9: case 12: case 16: case 23: return Grab(length);
    default: return Breathe(length);
    }
}

}  // namespace

const float kDtSt4BossMotionFrames[kDtSt4BossMotions] = {120, 60,  215, 100, 60, 345, 150, 125, 80,  60,  100, 30,
                                                         40,  100, 40,  60,  280, 150, 60,  100, 170, 70,  90,  115};

void DtSt4BossContent(BankWriter* w) {
    for (int m = 0; m < kDtSt4BossMotions; ++m) w->Add(0, "QMOT", Motion(kDtSt4BossMotionFrames[m], Keys(m, kDtSt4BossMotionFrames[m])));
    w->Add(0, "QMDL", Body());    // entry 24: object 0
    w->Add(0, "QCCL", Shapes());  // entry 25
    w->Add(0, "QTEX", DtZombieTextures({kLook}));
    w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
