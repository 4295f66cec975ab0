// The collision data of the tree: the first stage's background mesh (a floor with a pool of
// water and two walls) and the hit shapes of the first zombie type and of the sub-weapon, as
// "QBCL" and "QCCL" entries of the stage's common bank.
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

// A standing body: a capsule on the hips, a sphere for the head, a rectangle for the chest.
std::vector<uint8_t> ZombieShapes() {
    HitShapeWriter w;
    const HitVec o = {0, 0, 0, 1};
    w.Capsule(1, o, {0, 0, 0, 1}, {0, 6, 0, 1}, 2.5f, 5.5f, {0, 3, 0, 1});
    w.Rect(2, {0, 9, 0, 1}, {3, 0, 0, 1}, {0, 3, 0, 1}, 4.3f, {1.5f, 1.5f, 0, 1}, 4.3f, {1.5f, -1.5f, 0, 1});
    w.Sphere(3, {0, 14, 0, 1}, 2.0f);
    w.SetNodes({0, 1, 2, 3});  // hit sounds: none, body, chest, head
    return w.Finish();
}

std::vector<uint8_t> SubWeaponShapes() {
    HitShapeWriter w;
    w.Sphere(0, {0, 0, 0, 1}, 1.0f);
    return w.Finish();
}

}  // namespace

void DtCollisionContent(int bank, BankWriter* w) {
    if (bank != kDtCollisionBank) return;
    w->Add(0, "QBCL", StageMesh());
    w->Add(0, "QCCL", ZombieShapes());
    w->Add(0, "QCCL", SubWeaponShapes());
}
