// The collision data of the tree: a background mesh (a floor with a pool of water and two walls)
// and the hit shapes of the human zombies and of the sub-weapon, as "QBCL" and "QCCL" entries
// of the first stage's common bank.
#include <cmath>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"

namespace {

constexpr int32_t kMatFloor = 0, kMatWater = 5;

std::vector<uint8_t> StageMesh() {
    BgMeshWriter w(true);
    w.SetBounds({0, 0, 0}, 400);
    MeshCell floor = BgMeshWriter::Floor(400, 400, 0, kMatFloor);
    floor.centre = {0, 0, 0};
    floor.radius = 290;
    w.AddMesh(floor);
    w.AddNode();
    MeshCell pool = BgMeshWriter::Floor(40, 40, 0.5f, kMatWater);
    pool.centre = {0, 0.5f, 0};
    pool.radius = 30;
    w.AddMesh(pool);
    for (float x : {-150.0f, 150.0f}) {
        MeshCell wall = BgMeshWriter::Wall(x, 60, 400, kMatFloor);
        wall.radius = 210;
        w.AddMesh(wall);
    }
    return w.Finish();
}

// A human zombie on the 39-node skeleton: a sphere for the head, capsules along the chest and
// waist, the upper and lower arms and legs, each on the node whose region a hit tells the zombie
// (head 31, chest 20, waist 19, arms 24 25 and 35 36, legs 5 6 and 12 13), from the node to the
// next joint of the skeleton at rest.
struct Limb {
    int node, to;  // capsule from node to joint `to`
    float radius;
};
const Limb kLimbs[] = {{20, 30, 2.3f}, {19, 20, 2.1f}, {24, 25, 0.95f}, {25, 27, 0.85f}, {35, 36, 0.95f},
                       {36, 38, 0.85f}, {5, 6, 1.25f},  {6, 7, 1.05f},   {12, 13, 1.25f}, {13, 14, 1.05f}};
constexpr int kHeadNode = 31;
constexpr int kSkeletonNodes = 39;

std::vector<uint8_t> SubWeaponShapes() {
    HitShapeWriter w;
    w.Sphere(0, {0, 0, 0, 1}, 1.0f);
    return w.Finish();
}

}  // namespace

std::vector<uint8_t> DtZombieShapes(float scale, int headNode) {
    HitShapeWriter w;
    const HitVec o = {0, 0, 0, 1};
    // A head node of its own stands at the head's centre.
    const float up = headNode == kHeadNode ? 0.9f : 0.0f, ahead = headNode == kHeadNode ? 0.1f : 0.0f;
    w.Sphere(headNode, {0, up * scale, ahead * scale, 1}, 1.4f * scale);
    for (const Limb& l : kLimbs) {
        const KfVectorLike a = DtZombieSkeletonOffset(l.node), b = DtZombieSkeletonOffset(l.to);
        const HitVec d = {(b.x - a.x) * scale, (b.y - a.y) * scale, (b.z - a.z) * scale, 1};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), r = l.radius * scale;
        w.Capsule(l.node, o, {0, 0, 0, 1}, d, r, length * 0.5f + r, {d.x * 0.5f, d.y * 0.5f, d.z * 0.5f, 1});
    }
    // Hit sounds by node: the head's, the chest's, the body's.
    std::vector<int32_t> sounds(size_t(headNode >= kSkeletonNodes ? headNode + 1 : kSkeletonNodes), 1);
    sounds[size_t(headNode)] = 3;
    sounds[20] = sounds[19] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

void DtCollisionContent(int bank, BankWriter* w) {
    if (bank != kDtCollisionBank) return;
    w->Add(0, "QBCL", StageMesh());
    w->Add(0, "QCCL", DtZombieShapes(1.0f));
    w->Add(0, "QCCL", SubWeaponShapes());
}
