// The fifth stage's scene banks from entry 40 on (game/director/stage05_layout.h: each bank's
// worlds' collision meshes, texture tables and models, then its scenes' camera motions), drawn
// on the stage's surfaces of common slot 5 under a dusk sky: a petrol station's forecourt under
// its canopy, a country road between guard rails and poles, a motel's yard between its blocks
// of rooms, a truck depot of trailers and loading bays, a road bridge between its railings and
// girders, and a quarry road between cut rock faces. The stage's common texture bank 5 holds
// the surfaces and, after them, the human zombies' hit shapes.
#include <cstdint>
#include <vector>

#include "game/director/stage05_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"

namespace {

using st05::P3;

constexpr float kTile = 24.0f, kBroad = 40.0f;
constexpr float kBehind = 40.0f, kEnd = 230.0f, kSky = 90.0f;

// A repeatable scatter: the same places every run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Unit() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 9) / 8388608.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t state_;
};

// The land under the dusk sky from behind the camera to past the far end, a backdrop closing it.
void Land(DtWorld& w, float half, DtSurface ground, DtSurface backdrop) {
    const float x0 = -half - 40.0f, x1 = half + 40.0f;
    w.Floor(x0, -kEnd, x1, kBehind, 0, ground, kTile, kColliStone);
    w.Ceiling(x0, -kEnd, x1, kBehind, kSky, kSurfSky, 120.0f, kNoCollision);
    w.WallZ(-kEnd, x0, x1, 0, kSky, 1, backdrop, kBroad, kColliStone);
    w.WallZ(kBehind, x0, x1, 0, kSky, -1, backdrop, kBroad, kNoCollision);
}

// A road's tarmac down the middle with its centre line's dashes.
void Tarmac(DtWorld& w, float half) {
    w.Floor(-half, -kEnd, half, kBehind, 0.05f, kSurfAsphalt, 16.0f, kNoCollision);
    for (float z = kBehind; z > -kEnd; z -= 14.0f) w.Floor(-0.3f, z - 6.0f, 0.3f, z, 0.08f, kSurfPlaster, 0.0f, kNoCollision);
}

// A building's face along x = `x` facing the way (`side` 1 faces +x), from z0 down to z1.
void Face(DtWorld& w, float x, int side, float z0, float z1, float height, DtSurface s) {
    w.WallX(x, z1, z0, 0, height, side, s, kTile, kColliStone);
}

// A car parked: its body and cabin, its windows.
void ParkedCar(DtWorld& w, float x, float z, bool across) {
    const float hx = across ? 5.0f : 2.6f, hz = across ? 2.6f : 5.0f;
    w.Box({x - hx, 0.6f, z - hz}, {x + hx, 4.0f, z + hz}, kSurfMetal, 10.0f, kColliMetal);
    w.Box({x - hx * 0.7f, 4.0f, z - hz * 0.6f}, {x + hx * 0.7f, 6.5f, z + hz * 0.6f}, kSurfWindow, 0.0f, kColliMetal);
}

// The places' doors in their walls.
void Doors(DtWorld& w, int world) {
    for (const st02::Scene& s : st05::kScene) {
        if (s.world != world) continue;
        for (int i = 0; i < s.siteCount; ++i) {
            const st02::Site& site = s.sites[i];
            if (site.kind != st02::kSiteDoor) continue;
            const int side = site.heading > 0 ? 1 : -1;
            w.WallX(site.at.x - 0.1f * float(side) * 4.0f, site.at.z - 5, site.at.z + 5, 0, 16, side, kSurfDoor, 0.0f, kNoCollision);
        }
    }
}

void Forecourt(DtWorld& w) {
    Land(w, 24, kSurfPavement, kSurfBrick);
    Tarmac(w, 7);
    // The shop along the left, its windows, and a wall of brick on the right.
    Face(w, -18, 1, kBehind, -kEnd, 22, kSurfPlaster);
    for (float z = -20.0f; z > -200.0f; z -= 30.0f) w.WallX(-17.7f, z - 12.0f, z, 5, 15, 1, kSurfWindow, 0.0f, kNoCollision);
    Face(w, 22, -1, kBehind, -kEnd, 12, kSurfBrick);
    // The canopy on its posts over the pump islands.
    w.Ceiling(-14, -120, 14, -30, 24, kSurfMetal, 12.0f, kNoCollision);
    w.Box({-14, 24, -120}, {14, 27, -30}, kSurfMetal, 12.0f, kNoCollision);
    for (float z : {-40.0f, -75.0f, -110.0f}) {
        for (float x : {-11.0f, 11.0f}) w.Box({x - 0.6f, 0, z - 0.6f}, {x + 0.6f, 24, z + 0.6f}, kSurfConcrete, 8.0f, kColliStone);
        for (float x : {-5.0f, 5.0f}) {
            w.Box({x - 1.5f, 0, z - 4}, {x + 1.5f, 1, z + 4}, kSurfConcrete, 8.0f, kColliStone);
            w.Box({x - 0.9f, 1, z - 1.2f}, {x + 0.9f, 7, z + 1.2f}, kSurfShutter, 0.0f, kColliMetal);
        }
    }
    ParkedCar(w, 15, -150, false);
    ParkedCar(w, -12, -20, false);
}

void Road(DtWorld& w) {
    Land(w, 30, kSurfDirt, kSurfWood);
    Tarmac(w, 9);
    // The guard rails on their posts, the telegraph poles beyond, trees behind them.
    Scatter r(0x5E1u);
    for (int side : {-1, 1}) {
        const float x = float(side) * 12.0f;
        w.Box({x - 0.3f, 2.2f, -kEnd}, {x + 0.3f, 3.4f, kBehind}, kSurfMetal, 12.0f, kColliMetal);
        for (float z = kBehind; z > -kEnd; z -= 8.0f) w.Box({x - 0.25f, 0, z - 0.25f}, {x + 0.25f, 3.4f, z + 0.25f}, kSurfMetal, 6.0f, kColliMetal);
        for (float z = 20.0f; z > -kEnd; z -= 45.0f) {
            const float px = float(side) * 17.0f;
            w.Box({px - 0.6f, 0, z - 0.6f}, {px + 0.6f, 34, z + 0.6f}, kSurfWood, 10.0f, kColliWood);
            w.Box({px - 4.0f, 30, z - 0.4f}, {px + 4.0f, 31, z + 0.4f}, kSurfWood, 10.0f, kNoCollision);
        }
        for (float z = 30.0f; z > -kEnd; z -= 14.0f) {
            const float tx = float(side) * r.Between(24.0f, 40.0f), t = r.Between(0.8f, 1.4f), h = r.Between(18.0f, 30.0f);
            w.Box({tx - t, 0, z - t}, {tx + t, h, z + t}, kSurfWood, 10.0f, kColliWood);
            const float c = t * 4.5f;
            w.Box({tx - c, h, z - c}, {tx + c, h + c * 1.5f, z + c}, kSurfDirt, 14.0f, kNoCollision);
        }
    }
}

void Motel(DtWorld& w) {
    Land(w, 26, kSurfAsphalt, kSurfPlaster);
    // The blocks of rooms on either side: their walls, a door and a window to each room, the
    // walkway's roof along them.
    for (int side : {1, -1}) {
        const float x = -18.0f * float(side);
        Face(w, x, side, kBehind, -kEnd, 14, kSurfPlaster);
        for (float z = 10.0f; z > -210.0f; z -= 20.0f) {
            w.WallX(x + 0.3f * float(side), z - 16.0f, z - 8.0f, 4, 10, side, kSurfWindow, 0.0f, kNoCollision);
            w.WallX(x + 0.3f * float(side), z - 6.0f, z, 0, 11, side, kSurfWood, 10.0f, kNoCollision, 0.8f);
        }
        const float roof0 = side > 0 ? x : x - 6.0f, roof1 = side > 0 ? x + 6.0f : x;
        w.Ceiling(roof0, -kEnd, roof1, kBehind, 14, kSurfWood, 12.0f, kNoCollision);
        w.Box({roof0, 14, -kEnd}, {roof1, 15.5f, kBehind}, kSurfMetal, 12.0f, kNoCollision);
    }
    // The office across the far end and its sign on a pole; the guests' cars.
    w.WallZ(-200, -26, 26, 0, 20, 1, kSurfBrick, kTile, kColliStone);
    w.Box({20, 0, -30}, {21, 30, -29}, kSurfMetal, 8.0f, kColliMetal);
    w.Box({14, 30, -30}, {27, 38, -29}, kSurfShutter, 0.0f, kNoCollision);
    for (float z : {-40.0f, -100.0f, -160.0f}) ParkedCar(w, -9, z, true);
    for (float z : {-80.0f, -180.0f}) ParkedCar(w, 10, z, true);
}

void Depot(DtWorld& w) {
    Land(w, 30, kSurfConcrete, kSurfMetal);
    // The loading bays along the left, their shutters; trailers parked along the right and a
    // row of containers at the end.
    Face(w, -18, 1, kBehind, -kEnd, 20, kSurfBrick);
    for (float z = 0.0f; z > -220.0f; z -= 26.0f) w.WallX(-17.7f, z - 14.0f, z, 0, 13, 1, kSurfShutter, 0.0f, kNoCollision);
    for (float z = 10.0f; z > -200.0f; z -= 36.0f) {
        w.Box({14, 2, z - 28}, {22, 13, z}, kSurfMetal, 12.0f, kColliMetal);
        for (float zz : {z - 24.0f, z - 4.0f}) w.Box({15, 0, zz - 1}, {21, 2, zz + 1}, kSurfAsphalt, 0.0f, kNoCollision);
    }
    for (float x = -16.0f; x < 16.0f; x += 8.0f) w.Box({x, 0, -196}, {x + 7.5f, 9, -184}, kSurfCrate, 0.0f, kColliWood);
    w.Box({-6, 0, -40}, {0, 5, -34}, kSurfCrate, 0.0f, kColliWood);
    w.Box({3, 0, -112}, {8, 4, -107}, kSurfCrate, 0.0f, kColliWood);
}

void Bridge(DtWorld& w) {
    // The deck over the river far below, the water and its far banks.
    w.Floor(-12, -kEnd, 12, kBehind, 0, kSurfAsphalt, 16.0f, kColliStone);
    w.Floor(-200, -kEnd - 200, 200, kBehind + 100, -40, kSurfTiles, 30.0f, kNoCollision);
    w.Ceiling(-200, -kEnd - 200, 200, kBehind + 100, kSky, kSurfSky, 120.0f, kNoCollision);
    w.WallZ(-kEnd - 200, -200, 200, -40, kSky, 1, kSurfConcrete, kBroad, kNoCollision);
    for (float z = kBehind; z > -kEnd; z -= 14.0f) w.Floor(-0.3f, z - 6.0f, 0.3f, z, 0.05f, kSurfPlaster, 0.0f, kNoCollision);
    // The railings, the girders rising over the deck and their cross beams.
    for (int side : {-1, 1}) {
        const float x = float(side) * 12.0f;
        w.Box({x - 0.3f, 0, -kEnd}, {x + 0.3f, 1.2f, kBehind}, kSurfConcrete, 10.0f, kColliStone);
        w.Box({x - 0.2f, 4.0f, -kEnd}, {x + 0.2f, 4.6f, kBehind}, kSurfMetal, 12.0f, kColliMetal);
        for (float z = kBehind; z > -kEnd; z -= 6.0f) w.Box({x - 0.15f, 1.2f, z - 0.15f}, {x + 0.15f, 4.0f, z + 0.15f}, kSurfMetal, 4.0f, kNoCollision);
        for (float z = 20.0f; z > -kEnd; z -= 40.0f) w.Box({x + float(side) * 1.0f - 1.0f, 0, z - 1}, {x + float(side) * 1.0f + 1.0f, 40, z + 1}, kSurfMetal, 12.0f, kColliMetal);
    }
    for (float z = 20.0f; z > -kEnd; z -= 40.0f) w.Box({-14, 38, z - 1}, {14, 40, z + 1}, kSurfMetal, 12.0f, kNoCollision);
}

void Quarry(DtWorld& w) {
    Land(w, 30, kSurfDirt, kSurfConcrete);
    // The cut faces in steps on either side, boulders fallen from them.
    for (int side : {-1, 1}) {
        for (int step = 0; step < 3; ++step) {
            const float x = float(side) * (20.0f + 8.0f * float(step)), y0 = 14.0f * float(step);
            w.WallX(x, -kEnd, kBehind, y0, y0 + 14.0f, -side, kSurfConcrete, kTile, kColliStone, 1.0f - 0.15f * float(step));
            const float a = side > 0 ? x : x - 8.0f, b = side > 0 ? x + 8.0f : x;
            w.Floor(a, -kEnd, b, kBehind, y0 + 14.0f, kSurfDirt, kTile, kNoCollision);
        }
    }
    Scatter r(0x9A7u);
    for (int i = 0; i < 14; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * r.Between(12.0f, 18.0f), z = 10.0f - 16.0f * float(i), s = r.Between(2.0f, 4.5f);
        w.Box({x - s, 0, z - s}, {x + s, s * 1.3f, z + s}, kSurfConcrete, 10.0f, kColliStone);
    }
    w.Floor(-6, -kEnd, 6, kBehind, 0.05f, kSurfPavement, 12.0f, kNoCollision);
}

DtWorld Build(int world) {
    DtWorld w(st05::kTextureSlot);
    switch (world) {
    case st05::kForecourt: Forecourt(w); break;
    case st05::kRoad: Road(w); break;
    case st05::kMotel: Motel(w); break;
    case st05::kDepot: Depot(w); break;
    case st05::kBridge: Bridge(w); break;
    case st05::kQuarry: Quarry(w); break;
    default: break;
    }
    Doors(w, world);
    return w;
}

int SceneBank(int row) { return st05::SceneBank(row); }
int CollisionEntry(int world) { return st05::CollisionEntry(world); }
int CameraEntry(int row) { return st05::CameraEntry(row); }

}  // namespace

bool DtIsSt05WorldBank(int bank) {
    for (const st02::World& w : st05::kWorld)
        if (w.bank == bank) return true;
    return bank == st05::kTextureBank;
}

bool DtSt05WorldContent(int bank, BankWriter* w) {
    if (bank == st05::kTextureBank) {
        w->Add(0, "QTEX", DtSurfaceTextureChunk());
        w->Add(0, "QCCL", DtZombieShapes(1.0f));  // entry 1
        return true;
    }
    return DtStageWorldBank({st05::kWorld, st05::kWorlds, st05::kScene, st05::kRows, Build, SceneBank, CollisionEntry, CameraEntry},
                            bank, w);
}
