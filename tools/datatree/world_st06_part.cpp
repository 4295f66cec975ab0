// The last stage's world: its texture list (bank 6: the keep's grey-blue ashlar, mountain rock,
// trodden snow, flagstones, ice, stained glass, red hangings, a starry night sky and torch
// flames, with the first stage's wood, iron, doors, crates and dirt graded cold and frosted)
// with the human zombies' hit shapes after it, and its scenes' banks from entry 40 on, each
// world's collision mesh, texture table and model, then the bank's camera motions
// (game/director/stage06_layout.h): a mountain road in the snow, the keep's gatehouse, its
// courtyard round a frozen well, the armoury, the great hall and the chapel.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "game/director/stage06_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"
#include "tools/datatree/world_paint.h"

namespace {

using st06::P3;

// The stage's names for the texture list's places.
constexpr DtSurface kAshlar = kSurfBrick, kRock = kSurfConcrete, kSnow = kSurfAsphalt, kFlags = kSurfPavement,
                    kIce = kSurfTiles, kTimber = kSurfWood, kIron = kSurfMetal, kHanging = kSurfPlaster,
                    kDoor = kSurfDoor, kGlass = kSurfWindow, kRack = kSurfCrate, kNight = kSurfSky, kFrost = kSurfDirt,
                    kFlame = kSurfShutter;

// Large grey-blue blocks in courses, dark joints, frost on their lower edges.
DtImage Ashlar() {
    return DtPaint([](float u, float v, float* c) {
        const int row = int(v * 6);
        const float fu = std::fmod(u * 3 + (row % 2 ? 0.5f : 0.0f), 1.0f), fv = std::fmod(v * 6, 1.0f);
        const float tone = 0.8f + 0.2f * DtPaintFbm(u, v, 4, 601), block = 0.9f + 0.1f * DtPaintNoise(u * 3, v * 6, 4, 602);
        float r = 118 * tone * block, g = 124 * tone * block, b = 138 * tone * block;
        if (fv > 0.85f) r += 40, g += 44, b += 50;  // frost along each course
        if (fu < 0.03f || fv < 0.05f) r = 42, g = 44, b = 52;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Dark broken rock with pale veins.
DtImage Rock() {
    return DtPaint([](float u, float v, float* c) {
        const float n = DtPaintFbm(u, v, 4, 611), vein = DtPaintNoise(u, v, 16, 612);
        float k = 0.45f + 0.55f * n;
        if (std::fabs(vein - 0.5f) < 0.03f) k = 1.1f;
        c[0] = 88 * k, c[1] = 86 * k, c[2] = 92 * k;
    });
}

// Trodden snow: white with blue hollows.
DtImage Snow() {
    return DtPaint([](float u, float v, float* c) {
        const float n = DtPaintFbm(u, v, 4, 621), glint = DtPaintNoise(u, v, 64, 622);
        const float k = 0.82f + 0.18f * n;
        c[0] = 215 * k, c[1] = 222 * k, c[2] = 238 * k;
        if (glint > 0.93f) c[0] = c[1] = c[2] = 255;
    });
}

// Worn flagstones, irregular, snow in the joints.
DtImage Flags() {
    return DtPaint([](float u, float v, float* c) {
        const float fu = std::fmod(u * 4 + (int(v * 4) % 2 ? 0.3f : 0.0f), 1.0f), fv = std::fmod(v * 4, 1.0f);
        const float tone = 0.75f + 0.25f * DtPaintFbm(u, v, 4, 631);
        float r = 110 * tone, g = 108 * tone, b = 112 * tone;
        if (fu < 0.04f || fv < 0.04f) r = 200, g = 206, b = 220;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Clear blue ice with white cracks.
DtImage Ice() {
    return DtPaint([](float u, float v, float* c) {
        const float n = DtPaintFbm(u, v, 4, 641), crack = DtPaintNoise(u, v, 8, 642);
        float r = 120 + 50 * n, g = 170 + 40 * n, b = 215 + 30 * n;
        if (std::fabs(crack - 0.5f) < 0.02f) r = g = b = 245;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Leaded panes of red, blue and gold.
DtImage Glass() {
    return DtPaint([](float u, float v, float* c) {
        const int cell = int(u * 4) + 4 * int(v * 6);
        const float fu = std::fmod(u * 4, 1.0f), fv = std::fmod(v * 6, 1.0f);
        static const float kPanes[3][3] = {{170, 40, 40}, {50, 70, 170}, {200, 160, 60}};
        const float* p = kPanes[(cell * 7) % 3];
        const float k = 0.8f + 0.2f * DtPaintNoise(u, v, 16, 651);
        c[0] = p[0] * k, c[1] = p[1] * k, c[2] = p[2] * k;
        if (fu < 0.06f || fv < 0.06f) c[0] = c[1] = c[2] = 30;
    });
}

// A deep red hanging with a gold border and a pale device.
DtImage Hanging() {
    return DtPaint([](float u, float v, float* c) {
        const float weave = 0.85f + 0.15f * DtPaintNoise(u, v, 64, 661);
        float r = 130 * weave, g = 22 * weave, b = 30 * weave;
        if (u < 0.08f || u > 0.92f || v < 0.06f || v > 0.94f) r = 190, g = 150, b = 60;
        const float du = u - 0.5f, dv = v - 0.45f;
        if (du * du + dv * dv < 0.03f && du * du + dv * dv > 0.018f) r = 220, g = 210, b = 190;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// The night sky: deep blue, brighter towards one edge, stars.
DtImage Night() {
    return DtPaint([](float u, float v, float* c) {
        const float star = DtPaintNoise(u, v, 64, 671);
        c[0] = 14 + 10 * v, c[1] = 18 + 14 * v, c[2] = 42 + 26 * v;
        if (star > 0.95f) c[0] = c[1] = c[2] = 230;
        (void)u;
    });
}

// A torch's flame: yellow at the heart, red at the edges.
DtImage Flame() {
    return DtPaint([](float u, float v, float* c) {
        const float d = std::fabs(u - 0.5f) * 2.0f, n = DtPaintNoise(u, v, 8, 681);
        const float k = 1.0f - d * (0.7f + 0.3f * n);
        c[0] = 255 * k + 40, c[1] = 170 * k * k + 30, c[2] = 50 * k;
        (void)v;
    });
}

DtImage SurfaceImage(DtSurface s) {
    static const float kCold[3] = {0.85f, 0.95f, 1.15f}, kFrosty[3] = {0.95f, 1.0f, 1.1f};
    switch (s) {
    case kAshlar: return Ashlar();
    case kRock: return Rock();
    case kSnow: return Snow();
    case kFlags: return Flags();
    case kIce: return Ice();
    case kTimber: return DtSoaked(s, kCold, 0.3f, 61);
    case kIron: return DtSoaked(s, kCold, 0.4f, 62);
    case kHanging: return Hanging();
    case kDoor: return DtSoaked(s, kCold, 0.35f, 63);
    case kGlass: return Glass();
    case kRack: return DtSoaked(s, kCold, 0.3f, 64);
    case kNight: return Night();
    case kFrost: return DtSoaked(s, kFrosty, 0.6f, 65);
    case kFlame: return Flame();
    default: return Night();
    }
}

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

// Open ground under the night sky, walls `wall` high at x = ±half, the keep's face or the
// mountain beyond the far end.
void Open(DtWorld& w, float half, float wall, DtSurface ground, DtSurface sides, DtSurface end) {
    w.Floor(-half, -kFar, half, kNear, 0, ground, kRep, kColliStone);
    w.Ceiling(-half - 60, -kFar - 60, half + 60, kNear, kSkyHeight, kNight, 120.0f, kNoCollision);
    w.WallX(-half, -kFar, kNear, 0, wall, 1, sides, kRep, kColliStone);
    w.WallX(half, -kFar, kNear, 0, wall, -1, sides, kRep, kColliStone);
    w.WallZ(-kFar, -half, half, 0, kSkyHeight, 1, end, kWideRep, kColliStone);
    w.WallZ(kNear, -half, half, 0, kSkyHeight, -1, sides, kWideRep, kNoCollision);
}

// A hall from z = 40 back to z = -far: floor, walls, ceiling, the far wall.
struct Hall {
    float half, height, far;
    DtSurface floor, wall, ceiling, end;
};

void Lay(DtWorld& w, const Hall& h) {
    w.Floor(-h.half, -h.far, h.half, kNear, 0, h.floor, kRep, kColliStone);
    w.WallX(-h.half, -h.far, kNear, 0, h.height, 1, h.wall, kRep, kColliStone);
    w.WallX(h.half, -h.far, kNear, 0, h.height, -1, h.wall, kRep, kColliStone);
    w.Ceiling(-h.half, -h.far, h.half, kNear, h.height, h.ceiling, kWideRep, kColliStone);
    w.WallZ(-h.far, -h.half, h.half, 0, h.height, 1, h.end, kRep, kColliStone);
    w.WallZ(kNear, -h.half, h.half, 0, h.height, -1, h.wall, kRep, kNoCollision);
}

// Torches along a wall at x = x every `step`: an iron bracket and its flame, only seen.
void Torches(DtWorld& w, float x, int side, float far, float step) {
    for (float z = 10.0f; z > -far; z -= step) {
        const float fx = x + float(side) * 0.8f;
        w.Box({fx - 0.3f, 9, z - 0.3f}, {fx + 0.3f, 11, z + 0.3f}, kIron, 0.0f, kNoCollision);
        w.WallX(fx + float(side) * 0.1f, z - 0.8f, z + 0.8f, 11, 14, side, kFlame, 0.0f, kNoCollision, 1.6f);
    }
}

// Red hangings between the torches.
void Hangings(DtWorld& w, float x, int side, float far, float step, float top) {
    for (float z = -5.0f; z > -far; z -= step)
        w.WallX(x + float(side) * 0.3f, z - 5, z + 5, top - 18, top, side, kHanging, 0.0f, kNoCollision);
}

void Pillars(DtWorld& w, float x, float height, std::initializer_list<float> zs) {
    for (float z : zs) w.Box({x - 1.8f, 0, z - 1.8f}, {x + 1.8f, height, z + 1.8f}, kAshlar, kRep, kColliStone);
}

// Snow drifts and boulders along the road's sides, clear of the camera's way.
void Drifts(DtWorld& w, float half, uint32_t seed) {
    Seed r{seed};
    for (float z = 20.0f; z > -210.0f; z -= 22.0f)
        for (int side : {-1, 1}) {
            const float x = float(side) * (half - 4.0f - 4.0f * r.Next()), s = 2.0f + 2.5f * r.Next();
            const bool boulder = r.Next() < 0.4f;
            w.Box({x - s, 0, z - s}, {x + s, boulder ? s * 1.5f : s * 0.6f, z + s}, boulder ? kRock : kSnow, 0.0f,
                  kColliStone);
        }
}

DtWorld Build(int world) {
    DtWorld w(st06::kTextureSlot);
    switch (world) {
    case st06::kRoad: {
        // Between the mountain's rock faces, the keep's wall and gate across the far end.
        Open(w, 26, 50, kSnow, kRock, kAshlar);
        w.WallZ(-kFar + 0.5f, -8, 8, 0, 24, 1, kDoor, 0.0f, kNoCollision);
        w.Floor(-5, -kFar, 5, kNear, 0.05f, kFlags, 14.0f, kNoCollision);  // the road's cobbles, swept
        Drifts(w, 26, 601);
        // Ice hanging from the rocks.
        for (float z = 0.0f; z > -200.0f; z -= 35.0f)
            for (float x : {-25.5f, 25.5f})
                w.WallX(x, z - 6, z + 6, 30, 44, x < 0 ? 1 : -1, kIce, 0.0f, kNoCollision, 1.2f);
        break;
    }
    case st06::kGatehouse:
        // A long vaulted passage of ashlar, torches and hangings, the portcullis's iron at its end.
        Lay(w, {16, 28, 200, kFlags, kAshlar, kAshlar, kIron});
        Torches(w, -16, 1, 200, 30), Torches(w, 16, -1, 200, 30);
        Hangings(w, -16, 1, 190, 30, 26), Hangings(w, 16, -1, 190, 30, 26);
        for (float z = 20.0f; z > -200.0f; z -= 40.0f) w.Box({-16, 24, z - 2}, {16, 28, z + 2}, kAshlar, kRep, kNoCollision);
        break;
    case st06::kCourtyard: {
        Open(w, 32, 30, kSnow, kAshlar, kAshlar);
        w.Floor(-6, -kFar, 6, kNear, 0.05f, kFlags, 12.0f, kNoCollision);  // the swept path
        // The frozen well off the path, its ice; crates and a cart by the walls.
        w.Box({-24, 0, -106}, {-16, 5, -98}, kAshlar, 8.0f, kColliStone);
        w.GroundPiece({-23, 5.05f, -99}, {-17, 5.05f, -99}, {-17, 5.05f, -105}, {-23, 5.05f, -105}, kIce, 6.0f);
        w.Box({-21, 5, -102.5f}, {-19, 12, -101.5f}, kTimber, 8.0f, kNoCollision);
        Seed r{631};
        for (int i = 0; i < 7; ++i) {
            const float x = (i % 2 ? 1.0f : -1.0f) * (22.0f + 6.0f * r.Next()), z = -30.0f - 28.0f * float(i);
            const float s = 2.0f + 1.5f * r.Next();
            w.Box({x - s, 0, z - s}, {x + s, s * 1.8f, z + s}, i % 3 ? kRack : kTimber, 0.0f, kColliWood);
        }
        // The keep's windows lit above the walls.
        for (float z = -20.0f; z > -200.0f; z -= 45.0f)
            for (float x : {-31.5f, 31.5f}) w.WallX(x, z - 3, z + 3, 18, 26, x < 0 ? 1 : -1, kGlass, 0.0f, kNoCollision, 1.3f);
        break;
    }
    case st06::kArmoury: {
        Lay(w, {14, 22, 200, kFlags, kAshlar, kTimber, kAshlar});
        Torches(w, -14, 1, 200, 40), Torches(w, 14, -1, 200, 40);
        // Racks of spears and shields along the walls, gaps where the doors are.
        for (float z = 30.0f; z > -200.0f; z -= 18.0f)
            for (int side : {-1, 1}) {
                const float x = float(side) * 11.5f;
                if (std::fabs(z + 62) < 10 || std::fabs(z + 140) < 10) continue;
                w.Box({x - 1.5f, 0, z - 6}, {x + 1.5f, 12, z + 6}, kRack, 0.0f, kColliWood);
                w.WallX(x - float(side) * 1.6f, z - 3, z + 3, 6, 11, -side, kIron, 0.0f, kNoCollision);
            }
        break;
    }
    case st06::kHall: {
        Lay(w, {22, 44, 210, kFlags, kAshlar, kTimber, kAshlar});
        Pillars(w, -13, 44, {10, -30, -70, -110, -150, -190});
        Pillars(w, 13, 44, {10, -30, -70, -110, -150, -190});
        Torches(w, -22, 1, 200, 40), Torches(w, 22, -1, 200, 40);
        Hangings(w, -22, 1, 200, 40, 38), Hangings(w, 22, -1, 200, 40, 38);
        // The carpet up the hall; the stair up to the battlements at its far end.
        w.Floor(-4, -210, 4, kNear, 0.05f, kHanging, 8.0f, kNoCollision);
        for (int i = 0; i < 8; ++i) {
            const float z = -180.0f - 3.5f * float(i);
            w.Box({-10, 0, z - 3.5f}, {10, 2.0f * float(i + 1), z}, kAshlar, 12.0f, kColliStone);
        }
        break;
    }
    case st06::kChapel: {
        Lay(w, {16, 36, 200, kFlags, kAshlar, kTimber, kAshlar});
        // Tall windows in both walls, the great window over the altar.
        for (float z = 0.0f; z > -190.0f; z -= 30.0f)
            for (float x : {-15.6f, 15.6f}) w.WallX(x, z - 4, z + 4, 10, 30, x < 0 ? 1 : -1, kGlass, 0.0f, kNoCollision, 1.4f);
        w.WallZ(-199.5f, -8, 8, 14, 34, 1, kGlass, 0.0f, kNoCollision, 1.4f);
        // Pews either side of the aisle, the altar before the window.
        for (float z = 10.0f; z > -170.0f; z -= 12.0f)
            for (int side : {-1, 1}) {
                const float x0 = float(side) * 4.0f, x1 = float(side) * 12.5f;
                w.Box({std::fmin(x0, x1), 0, z - 2}, {std::fmax(x0, x1), 3.5f, z}, kTimber, 8.0f, kColliWood);
            }
        w.Box({-6, 0, -192}, {6, 5, -186}, kAshlar, 8.0f, kColliStone);
        w.Box({-6, 5, -192}, {6, 5.4f, -186}, kHanging, 0.0f, kNoCollision);
        break;
    }
    default: break;
    }
    DtDoorSites(w, st06::kScene, st06::kRows, world);
    return w;
}

int SceneBank(int row) { return st06::SceneBank(row); }
int CollisionEntry(int world) { return st06::CollisionEntry(world); }
int CameraEntry(int row) { return st06::CameraEntry(row); }

}  // namespace

bool DtIsSt06WorldBank(int bank) {
    for (const st02::World& w : st06::kWorld)
        if (w.bank == bank) return true;
    return bank == st06::kTextureBank;
}

bool DtSt06WorldContent(int bank, BankWriter* w) {
    if (bank == st06::kTextureBank) {
        w->Add(0, "QTEX", DtStageTextureChunk(SurfaceImage));
        w->Add(0, "QCCL", DtZombieShapes(1.0f));  // entry 1
        return true;
    }
    return DtStageWorldBank({st06::kWorld, st06::kWorlds, st06::kScene, st06::kRows, Build, SceneBank, CollisionEntry, CameraEntry},
                            bank, w);
}
