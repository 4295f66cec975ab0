// The fourth stage's scenes' banks from entry 40 on: each world's collision mesh, texture table
// and model, then its scene's camera motion (game/director/stage04_layout.h), drawn on the
// stage's surfaces of common slot 4 under a dusk sky: a village lane between house fronts and
// fences, a farmyard before its barn, a churchyard of graves before the church, and a forest
// track between the trunks. The human zombies' hit shapes of the stage's common bank 154 follow
// its door motions (door_part.cpp).
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/director/stage04_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"

namespace {

using st04::P3;

constexpr float kRep = 24.0f, kWideRep = 40.0f;
constexpr float kNear = 40.0f, kFar = 230.0f, kSkyHeight = 90.0f;

// A scatter the same each run.
struct Seed {
    uint32_t s;
    float Next() {
        s = s * 1103515245u + 12345u;
        return float((s >> 8) & 0xFFFF) / 65535.0f;
    }
};

// The open ground from the camera's start to the far end, the dusk sky over it and a backdrop
// beyond the far end.
void Ground(DtWorld& w, float half, DtSurface ground, DtSurface backdrop) {
    w.Floor(-half - 40, -kFar, half + 40, kNear, 0, ground, kRep, kColliStone);
    w.Ceiling(-half - 40, -kFar, half + 40, kNear, kSkyHeight, kSurfSky, 120.0f, kNoCollision);
    w.WallZ(-kFar, -half - 40, half + 40, 0, kSkyHeight, 1, backdrop, kWideRep, kColliStone);
    w.WallZ(kNear, -half - 40, half + 40, 0, kSkyHeight, -1, backdrop, kWideRep, kNoCollision);
}

// A row of house fronts along x = x, facing the lane: plastered or brick, a window upstairs,
// a roof's edge of metal, the gaps between them fenced.
void HouseFronts(DtWorld& w, float x, int side, uint32_t seed) {
    Seed r{seed};
    for (float z = kNear; z > -kFar; z -= 44.0f) {
        const float z0 = z - 36.0f, h = 24.0f + 10.0f * r.Next();
        const DtSurface front = r.Next() < 0.5f ? kSurfPlaster : kSurfBrick;
        w.WallX(x, z0, z, 0, h, side, front, kRep, kColliStone);
        w.Box({side > 0 ? x - 2.0f : x, h, z0}, {side > 0 ? x : x + 2.0f, h + 2.0f, z}, kSurfMetal, 12.0f, kNoCollision);
        const float wx = x + float(side) * 0.3f;
        w.WallX(wx, z0 + 8.0f, z0 + 16.0f, 12.0f, 19.0f, side, kSurfWindow, 0.0f, kNoCollision);
        w.WallX(wx, z0 - 8.0f, z0, 0, 10.0f, side, kSurfWood, 12.0f, kNoCollision, 0.85f);
    }
}

// Fence posts and rails along x = x.
void Fence(DtWorld& w, float x, float z0, float z1) {
    for (float z = z0; z > z1; z -= 10.0f) w.Box({x - 0.4f, 0, z - 0.4f}, {x + 0.4f, 7, z + 0.4f}, kSurfWood, 8.0f, kColliWood);
    w.WallX(x, z1, z0, 3.5f, 5.5f, 1, kSurfWood, 16.0f, kNoCollision);
    w.WallX(x, z1, z0, 3.5f, 5.5f, -1, kSurfWood, 16.0f, kNoCollision);
}

// A tree: its trunk and a dark crown of leaves (the crate's planks in shade).
void Tree(DtWorld& w, float x, float z, float r, float h) {
    w.Box({x - r, 0, z - r}, {x + r, h, z + r}, kSurfWood, 10.0f, kColliWood);
    const float c = r * 5.0f;
    w.Box({x - c, h, z - c}, {x + c, h + c * 1.4f, z + c}, kSurfDirt, 14.0f, kNoCollision);
}

DtWorld Build(int world) {
    DtWorld w(st04::kTextureSlot);
    switch (world) {
    case st04::kLane:
        Ground(w, 18, kSurfDirt, kSurfBrick);
        w.Floor(-6, -kFar, 6, kNear, 0.05f, kSurfPavement, 12.0f, kNoCollision);  // the worn middle of the lane
        HouseFronts(w, -18, 1, 11), HouseFronts(w, 18, -1, 23);
        Fence(w, -12, -20, -50), Fence(w, 13, -100, -125);
        w.Box({10, 0, -30}, {15, 5, -25}, kSurfCrate, 0.0f, kColliWood);
        w.Box({-15, 0, -160}, {-9, 6, -152}, kSurfCrate, 0.0f, kColliWood);
        break;
    case st04::kFarmyard: {
        Ground(w, 26, kSurfDirt, kSurfWood);
        // The barn across the far end: planked below, its gable whitewashed, its doors the
        // shutter's planks, the loft's door; fences and the yard's grey stone walls.
        w.WallZ(-205, -30, 30, 0, 24, 1, kSurfWood, 16.0f, kColliWood);
        w.WallZ(-205, -30, 30, 24, 50, 1, kSurfPlaster, kRep, kColliWood);
        w.WallZ(-204.5f, -10, 10, 0, 22, 1, kSurfShutter, 0.0f, kNoCollision);
        w.WallZ(-204.5f, -6, 6, 30, 40, 1, kSurfWindow, 0.0f, kNoCollision);
        Fence(w, -24, 30, -200), Fence(w, 24, 30, -200);
        w.WallX(-30, -kFar, kNear, 0, 14, 1, kSurfConcrete, kRep, kColliStone);
        w.WallX(30, -kFar, kNear, 0, 14, -1, kSurfConcrete, kRep, kColliStone);
        // Hay bales and carts.
        Seed r{37};
        for (int i = 0; i < 9; ++i) {
            const float x = (i % 2 ? 1.0f : -1.0f) * (13.0f + 8.0f * r.Next()), z = -20.0f - 20.0f * float(i);
            const float s = 2.5f + 1.5f * r.Next();
            w.Box({x - s, 0, z - s}, {x + s, s * 1.6f, z + s}, i % 3 ? kSurfCrate : kSurfWood, 0.0f, kColliWood);
        }
        break;
    }
    case st04::kChurchyard: {
        Ground(w, 24, kSurfDirt, kSurfConcrete);
        w.Floor(-5, -kFar, 5, kNear, 0.05f, kSurfPavement, 10.0f, kNoCollision);  // the path to the church
        // The church's front across the far end, its door and rose window; the yard's walls.
        w.WallZ(-200, -34, 34, 0, 60, 1, kSurfBrick, kRep, kColliStone);
        w.WallZ(-199.5f, -7, 7, 0, 20, 1, kSurfDoor, 0.0f, kNoCollision);
        w.WallZ(-199.5f, -6, 6, 30, 42, 1, kSurfWindow, 0.0f, kNoCollision);
        w.WallX(-30, -kFar, kNear, 0, 10, 1, kSurfConcrete, kRep, kColliStone);
        w.WallX(30, -kFar, kNear, 0, 10, -1, kSurfConcrete, kRep, kColliStone);
        // Rows of graves on either side of the path, some leaning slabs, some low tombs.
        Seed r{53};
        for (float z = -10.0f; z > -185.0f; z -= 14.0f)
            for (float x : {-24.0f, -16.0f, 16.0f, 24.0f}) {
                const float h = 3.0f + 3.0f * r.Next(), jx = 1.5f * r.Next();
                if (r.Next() < 0.6f)
                    w.Box({x + jx - 1.6f, 0, z - 0.4f}, {x + jx + 1.6f, h, z + 0.4f}, kSurfConcrete, 8.0f, kColliStone);
                else
                    w.Box({x + jx - 2.0f, 0, z - 3.5f}, {x + jx + 2.0f, 1.5f, z + 3.5f}, kSurfConcrete, 8.0f, kColliStone);
            }
        break;
    }
    case st04::kForest: {
        Ground(w, 22, kSurfDirt, kSurfWood);
        // The track's gravel, a dry-stone wall along its left, then the trunks close on either
        // side and the wood's edge beyond.
        w.Floor(-7, -kFar, 7, kNear, 0.05f, kSurfConcrete, 14.0f, kNoCollision);
        w.Box({-12, 0, -kFar}, {-10.5f, 3.5f, 20}, kSurfPavement, 10.0f, kColliStone);
        w.WallX(-40, -kFar, kNear, 0, kSkyHeight, 1, kSurfWood, kWideRep, kColliWood, 0.5f);
        w.WallX(40, -kFar, kNear, 0, kSkyHeight, -1, kSurfWood, kWideRep, kColliWood, 0.5f);
        Seed r{71};
        for (float z = 30.0f; z > -220.0f; z -= 9.0f)
            for (int side : {-1, 1}) {
                const float x = float(side) * (14.0f + 20.0f * r.Next());
                Tree(w, x, z + 4.0f * r.Next(), 0.8f + 0.8f * r.Next(), 22.0f + 16.0f * r.Next());
            }
        break;
    }
    default: break;
    }
    DtDoorSites(w, st04::kScene, st04::kRows, world);
    return w;
}

}  // namespace

bool DtIsSt04WorldBank(int bank) {
    for (const st04::World& w : st04::kWorld)
        if (w.bank == bank) return true;
    return false;
}

bool DtSt04WorldContent(int bank, BankWriter* w) {
    if (w->Count() > unsigned(st04::kWorldEntry)) return false;
    while (w->Count() < unsigned(st04::kWorldEntry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    for (int i = 0; i < st04::kWorlds; ++i) {
        if (st04::kWorld[i].bank != bank) continue;
        const DtWorld world = Build(i);
        w->Add(0, "QBCL", world.Collision());
        w->Add(0, "QTTB", world.TextureTable());
        w->Add(0, "QMDL", world.Model());
    }
    for (int r = 0; r < st04::kRows; ++r)
        if (st04::SceneBank(r) == bank) w->Add(0, "QCAM", DtCameraPath(st04::kScene[r].keys, st04::kScene[r].keyCount));
    return true;
}
