// The third stage's world: its texture list (bank 3: glazed wall tiles, terrazzo, track ballast,
// rails on their sleepers, advertising posters, a train's side, signal panels, the platform's
// yellow edge, and the first stage's concrete, wood, steel and doors graded cold and grimy) with
// the human zombies' hit shapes after it, and its scenes' banks from entry 40 on, each world's
// collision mesh, texture table and model, then the bank's camera motions
// (game/director/stage03_layout.h): an underground station's ticket hall and the stairs down,
// the platform beside its track, a service passage, a running tunnel, a drainage gallery, a
// signal room, a train depot and the siding where the train waits.
#include <cmath>
#include <vector>

#include "game/director/stage03_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"
#include "tools/datatree/world_paint.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using st03::P3;

// The stage's names for the texture list's places.
constexpr DtSurface kWallTiles = kSurfBrick, kConcrete = kSurfConcrete, kBallast = kSurfAsphalt,
                    kTerrazzo = kSurfPavement, kTrack = kSurfTiles, kWood = kSurfWood, kSteel = kSurfMetal,
                    kPoster = kSurfPlaster, kStaffDoor = kSurfDoor, kTrainSide = kSurfWindow, kPanel = kSurfCrate,
                    kWater = kSurfSky, kGrime = kSurfDirt, kEdge = kSurfShutter;

// White glazed tiles in a running bond, a green band at a third of their height, grime in the
// joints.
DtImage WallTiles() {
    return DtPaint([](float u, float v, float* c) {
        const int row = int(v * 16);
        const float fu = std::fmod(u * 8 + (row % 2 ? 0.5f : 0.0f), 1.0f), fv = std::fmod(v * 16, 1.0f);
        const bool joint = fu < 0.06f || fv < 0.1f;
        const float dirt = 0.85f + 0.15f * DtPaintFbm(u, v, 4, 101);
        float r = 222, g = 226, b = 218;
        if (row == 10 || row == 11) r = 40, g = 135, b = 90;
        if (joint) r = 95, g = 98, b = 92;
        c[0] = r * dirt, c[1] = g * dirt, c[2] = b * dirt;
    });
}

// Terrazzo: warm grey with chips of white, black and ochre, in large squares.
DtImage Terrazzo() {
    return DtPaint([](float u, float v, float* c) {
        const float chip = DtPaintNoise(u, v, 64, 111), tone = DtPaintFbm(u, v, 4, 112);
        float r = 160 + 20 * tone, g = 152 + 18 * tone, b = 140 + 15 * tone;
        if (chip > 0.8f) r = g = b = 225;
        if (chip < 0.18f) r = 50, g = 48, b = 46;
        if (chip > 0.48f && chip < 0.52f) r = 190, g = 140, b = 60;
        if (std::fmod(u * 2, 1.0f) < 0.015f || std::fmod(v * 2, 1.0f) < 0.015f) r = g = b = 90;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Grey stones of the track bed.
DtImage Ballast() {
    return DtPaint([](float u, float v, float* c) {
        const float stone = DtPaintNoise(u, v, 32, 121), edge = DtPaintNoise(u, v, 32, 122);
        const float k = (0.55f + 0.45f * stone) * (edge < 0.15f ? 0.5f : 1.0f);
        c[0] = 120 * k, c[1] = 116 * k, c[2] = 108 * k;
    });
}

// Rails on wooden sleepers over the ballast, running along the texture's v.
DtImage Track() {
    return DtPaint([](float u, float v, float* c) {
        const float stone = 0.55f + 0.45f * DtPaintNoise(u, v, 32, 131);
        float r = 115 * stone, g = 110 * stone, b = 100 * stone;
        if (std::fmod(v * 4, 1.0f) < 0.35f && u > 0.08f && u < 0.92f) {
            const float grain = 0.8f + 0.2f * DtPaintNoise(u * 0.25f, v, 32, 132);
            r = 88 * grain, g = 60 * grain, b = 38 * grain;
        }
        if (std::fabs(u - 0.27f) < 0.03f || std::fabs(u - 0.73f) < 0.03f) {
            const bool top = std::fabs(u - 0.27f) < 0.012f || std::fabs(u - 0.73f) < 0.012f;
            r = top ? 205 : 95, g = top ? 205 : 80, b = top ? 210 : 70;
        }
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Advertising posters side by side in steel frames: each its own colour, a band of title and a
// pale picture, torn at a corner.
DtImage Posters() {
    return DtPaint([](float u, float v, float* c) {
        static const float kInk[4][3] = {{200, 50, 45}, {40, 90, 170}, {230, 170, 40}, {60, 150, 80}};
        const int panel = int(u * 2) + 2 * int(v * 2);
        const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 2, 1.0f);
        const float* ink = kInk[panel % 4];
        float r = ink[0], g = ink[1], b = ink[2];
        if (fv > 0.15f && fv < 0.3f) r = g = b = 240;
        if (fv > 0.4f && fv < 0.85f && fu > 0.2f && fu < 0.8f) r = 0.5f * r + 110, g = 0.5f * g + 110, b = 0.5f * b + 105;
        if (fu + (1 - fv) < 0.18f) r = 120, g = 115, b = 105;
        if (fu < 0.05f || fu > 0.95f || fv < 0.05f || fv > 0.95f) r = g = b = 70;
        const float wear = 0.82f + 0.18f * DtPaintFbm(u, v, 8, 141);
        c[0] = r * wear, c[1] = g * wear, c[2] = b * wear;
    });
}

// A train's side: brushed silver, a blue band under dark windows, the door seams.
DtImage TrainSide() {
    return DtPaint([](float u, float v, float* c) {
        const float brush = 0.88f + 0.12f * DtPaintNoise(u * 0.0625f, v, 64, 151);
        float r = 180 * brush, g = 184 * brush, b = 190 * brush;
        if (v > 0.2f && v < 0.5f && std::fmod(u * 3, 1.0f) > 0.12f && std::fmod(u * 3, 1.0f) < 0.88f)
            r = 30, g = 40, b = 52;
        if (v > 0.58f && v < 0.68f) r = 35, g = 70, b = 170;
        if (std::fabs(std::fmod(u * 3, 1.0f) - 0.05f) < 0.008f) r = g = b = 60;
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// A signal panel: dark green-grey steel with rows of red, green and amber lamps and a track
// diagram.
DtImage Panel() {
    return DtPaint([](float u, float v, float* c) {
        float r = 45, g = 58, b = 52;
        if (std::fabs(v - 0.3f) < 0.01f || (std::fabs(u - 0.5f) < 0.01f && v > 0.3f && v < 0.6f)) r = g = b = 220;
        const float lu = std::fmod(u * 8, 1.0f) - 0.5f, lv = std::fmod(v * 8, 1.0f) - 0.5f;
        if (v > 0.55f && lu * lu + lv * lv < 0.06f) {
            const int k = (int(u * 8) + int(v * 8)) % 3;
            r = k == 0 ? 240 : k == 1 ? 40 : 245, g = k == 0 ? 40 : k == 1 ? 220 : 170, b = k == 0 ? 30 : k == 1 ? 60 : 30;
        }
        c[0] = r, c[1] = g, c[2] = b;
    });
}

// Dark standing water with an oily sheen.
DtImage Water() {
    return DtPaint([](float u, float v, float* c) {
        const float ripple = 0.5f + 0.5f * std::sin((v * 5 + 0.7f * DtPaintFbm(u, v, 4, 161)) * 6.2831853f * 2);
        const float sheen = std::fmax(0.0f, DtPaintFbm(u, v, 4, 162) - 0.62f) * 2.5f;
        c[0] = 25 + 20 * ripple + 60 * sheen, c[1] = 40 + 26 * ripple + 30 * sheen, c[2] = 48 + 26 * ripple + 70 * sheen;
    });
}

// The platform's edge: yellow with raised dots, worn by feet.
DtImage Edge() {
    return DtPaint([](float u, float v, float* c) {
        const float du = std::fmod(u * 8, 1.0f) - 0.5f, dv = std::fmod(v * 8, 1.0f) - 0.5f;
        const float wear = 0.75f + 0.25f * DtPaintFbm(u, v, 8, 171);
        const float dot = du * du + dv * dv < 0.08f ? 0.8f : 1.0f;
        c[0] = 225 * wear * dot, c[1] = 185 * wear * dot, c[2] = 30 * wear * dot;
    });
}

DtImage SurfaceImage(DtSurface s) {
    static const float kCold[3] = {0.9f, 1.0f, 1.12f}, kOily[3] = {1.0f, 0.95f, 0.85f};
    switch (s) {
    case kWallTiles: return WallTiles();
    case kConcrete: return DtSoaked(s, kCold, 0.3f, 21);
    case kBallast: return Ballast();
    case kTerrazzo: return Terrazzo();
    case kTrack: return Track();
    case kWood: return DtSoaked(s, kOily, 0.3f, 22);
    case kSteel: return DtSoaked(s, kCold, 0.45f, 23);
    case kPoster: return Posters();
    case kStaffDoor: return DtSoaked(s, kCold, 0.5f, 24);
    case kTrainSide: return TrainSide();
    case kPanel: return Panel();
    case kWater: return Water();
    case kGrime: return DtSoaked(s, kOily, 0.6f, 25);
    case kEdge: return Edge();
    default: return Water();
    }
}

// Repeats in world units.
constexpr float kRep = 24.0f, kWideRep = 40.0f;
constexpr float kNear = 40.0f;

// A hall from z = 40 back to z = -far, x between -half and half: floor, walls, ceiling and the
// far wall.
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
    w.WallZ(kNear, -h.half, h.half, 0, h.height, -1, h.wall, kRep, kColliStone);
}

// Strip lights down the ceiling (only seen): pale bars every 30 units.
void StripLights(DtWorld& w, float y, float far, float x = 0.0f) {
    for (float z = 20.0f; z > -far; z -= 30.0f)
        w.Quad({x - 1.0f, y - 0.2f, z}, {x + 1.0f, y - 0.2f, z}, {x + 1.0f, y - 0.2f, z - 8}, {x - 1.0f, y - 0.2f, z - 8},
               kEdge, 0.0f, kNoCollision, 1.6f);
}

void Pillars(DtWorld& w, float x, float height, std::initializer_list<float> zs, DtSurface s) {
    for (float z : zs) w.Box({x - 1.5f, 0, z - 1.5f}, {x + 1.5f, height, z + 1.5f}, s, kRep, kColliStone);
}

void Pipe(DtWorld& w, float x, float y, float far) {
    w.Box({x - 0.8f, y - 0.8f, -far}, {x + 0.8f, y + 0.8f, kNear}, kSteel, 16.0f, kNoCollision);
}

// Rails down the floor between x0 and x1 (only seen, over the floor they lie on).
void Rails(DtWorld& w, float x0, float x1, float y, float far) {
    w.GroundPiece({x0, y + 0.1f, kNear}, {x1, y + 0.1f, kNear}, {x1, y + 0.1f, -far}, {x0, y + 0.1f, -far}, kTrack,
                  x1 - x0);
}

// A parked car: its side and ends, its roof.
void Car(DtWorld& w, float x0, float x1, float z0, float z1) {
    w.Box({x0, 0, z0}, {x1, 14, z1}, kTrainSide, 0.0f, kColliMetal);
}

// What each place of the scenes' sites shows: a poster on its wall, a grating in the floor, a
// vent's mouth, a pool of water.
void Sites(DtWorld& w, int world) {
    for (const st03::Scene& s : st03::kScene) {
        if (s.world != world) continue;
        for (int i = 0; i < s.siteCount; ++i) {
            const st03::Site& site = s.sites[i];
            const P3 a = site.at;
            const int side = site.heading > 0 ? 1 : -1;
            switch (site.kind) {
            case st03::kSiteDoor:
                w.WallX(a.x - float(side) * 0.4f, a.z - 6, a.z + 6, 2, 20, side, kPoster, 0.0f, kNoCollision);
                break;
            case st03::kSiteGrate:
                w.GroundPiece({a.x - 4, 0.15f, a.z + 4}, {a.x + 4, 0.15f, a.z + 4}, {a.x + 4, 0.15f, a.z - 4},
                              {a.x - 4, 0.15f, a.z - 4}, kSteel, 2.0f);
                break;
            case st03::kSiteDuct:
                w.WallX(a.x - float(side) * 0.6f, a.z - 4, a.z + 4, a.y - 3, a.y + 3, side, kSteel, 2.0f, kNoCollision);
                break;
            case st03::kSiteWater:
                w.GroundPiece({a.x - 5, 0.2f, a.z + 5}, {a.x + 5, 0.2f, a.z + 5}, {a.x + 5, 0.2f, a.z - 5},
                              {a.x - 5, 0.2f, a.z - 5}, kWater, 10.0f);
                break;
            case st03::kSiteStand: break;
            }
        }
    }
}

int SceneBank(int row) { return st03::SceneBank(row); }
int CollisionEntry(int world) { return st03::CollisionEntry(world); }
int CameraEntry(int row) { return st03::CameraEntry(row); }

DtWorld Build(int world) {
    DtWorld w(st03::kTextureSlot);
    switch (world) {
    case st03::kTicketHall:
        // Tiled walls and terrazzo, the ticket gates across the hall (a way through in the
        // middle), the ticket office's window at the end.
        Lay(w, {18, 28, 220, kTerrazzo, kWallTiles, kConcrete, kWallTiles});
        for (float x : {-15.0f, -10.0f, -5.0f, 5.0f, 10.0f, 15.0f})
            w.Box({x - 0.8f, 0, -104}, {x + 0.8f, 9, -96}, kSteel, 8.0f, kColliMetal);
        Pillars(w, -12, 28, {-30.0f, -170.0f}, kWallTiles), Pillars(w, 12, 28, {-30.0f, -170.0f}, kWallTiles);
        w.WallZ(-219.5f, -10, 10, 6, 18, 1, kPanel, 0.0f, kNoCollision);
        StripLights(w, 28, 220);
        break;
    case st03::kStairs:
        // The escalators' sloping sides and the stairs down at the end, under a low vault.
        Lay(w, {14, 26, 220, kTerrazzo, kWallTiles, kConcrete, kConcrete});
        for (float x : {-11.0f, 11.0f}) {
            const float s = x < 0 ? 1.0f : -1.0f;
            w.Quad({x - 2 * s, 10, -20}, {x - 2 * s, 0, -190}, {x + 2 * s, 0, -190}, {x + 2 * s, 10, -20}, kSteel, 8.0f,
                   kNoCollision);
        }
        for (int i = 0; i < 8; ++i) {
            const float z = -170.0f - 6.0f * float(i);
            w.Box({-7, 0, z - 6}, {7, 1.0f + 0.2f * float(i % 2), z}, kEdge, 6.0f, kNoCollision);
        }
        StripLights(w, 26, 220);
        break;
    case st03::kPlatform:
        // The platform on the left, its yellow edge, the track a drop to the right and the
        // tunnel wall beyond; posters on the platform wall.
        w.Floor(-20, -220, 9, kNear, 0, kTerrazzo, kRep, kColliStone);
        w.GroundPiece({7, 0.12f, kNear}, {9, 0.12f, kNear}, {9, 0.12f, -220}, {7, 0.12f, -220}, kEdge, 2.0f);
        w.WallX(9, -220, kNear, -10, 0, 1, kConcrete, kRep, kColliStone);
        w.Floor(9, -220, 30, kNear, -10, kBallast, kRep, kColliStone);
        Rails(w, 13, 26, -10, 220);
        w.WallX(-20, -220, kNear, 0, 30, 1, kWallTiles, kRep, kColliStone);
        w.WallX(30, -220, kNear, -10, 30, -1, kConcrete, kRep, kColliStone);
        w.Ceiling(-20, -220, 30, kNear, 30, kConcrete, kWideRep, kColliStone);
        w.WallZ(-220, -20, 30, -10, 30, 1, kConcrete, kRep, kColliStone);
        w.WallZ(kNear, -20, 30, -10, 30, -1, kWallTiles, kRep, kColliStone);
        w.WallX(-19.6f, -100, -60, 6, 20, 1, kPoster, 0.0f, kNoCollision);
        w.WallX(-19.6f, -200, -160, 6, 20, 1, kPoster, 0.0f, kNoCollision);
        Pillars(w, -17, 30, {-40.0f, -180.0f}, kWallTiles);  // clear of the shots at the places
        w.Box({-18, 0, -90}, {-13, 3, -80}, kWood, 6.0f, kColliWood);  // a bench
        StripLights(w, 30, 220, -6);
        break;
    case st03::kServiceWay:
        Lay(w, {12, 22, 220, kGrime, kConcrete, kConcrete, kStaffDoor});
        Pipe(w, -10, 19, 220), Pipe(w, 10, 17, 220), Pipe(w, 9, 20, 220);
        w.Box({-12, 14, -220}, {-9, 15, kNear}, kSteel, 12.0f, kNoCollision);  // the cable tray
        StripLights(w, 22, 220);
        break;
    case st03::kTunnel:
        // The running tunnel: the track bed, the rails, cable runs and a lamp every 30.
        Lay(w, {14, 26, 220, kBallast, kConcrete, kConcrete, kConcrete});
        Rails(w, -7, 7, 0, 220);
        for (float x : {-13.0f, 13.0f}) w.Box({x - 1, 10, -220}, {x + 1, 12, kNear}, kSteel, 12.0f, kNoCollision);
        for (float z = 10.0f; z > -220.0f; z -= 30.0f)
            for (float x : {-13.8f, 13.8f}) w.Box({x - 0.2f, 18, z - 1}, {x + 0.2f, 19.5f, z + 1}, kEdge, 0.0f, kNoCollision);
        break;
    case st03::kDrain:
        Lay(w, {16, 24, 220, kGrime, kConcrete, kConcrete, kSteel});
        w.GroundPiece({-16, 0.1f, kNear}, {16, 0.1f, kNear}, {16, 0.1f, -220}, {-16, 0.1f, -220}, kWater, 20.0f);
        Pipe(w, -13, 20, 220), Pipe(w, 13, 18, 220);
        break;
    case st03::kSignalRoom:
        // Signal panels down the right, desks, the staff doors' notices.
        Lay(w, {16, 24, 220, kTerrazzo, kWallTiles, kConcrete, kPanel});
        w.WallX(15.6f, -200, -10, 4, 18, -1, kPanel, 12.0f, kNoCollision);
        for (float z : {-40.0f, -100.0f, -160.0f}) w.Box({-14, 0, z - 8}, {-9, 6, z}, kWood, 8.0f, kColliWood);
        StripLights(w, 24, 220);
        break;
    case st03::kDepot:
        // Parked cars either side, an inspection pit's edge down the middle, the roof's beams.
        Lay(w, {22, 36, 220, kConcrete, kConcrete, kSteel, kStaffDoor});
        Car(w, -21, -15, -200, -90), Car(w, 15, 20, -100, -10);
        w.GroundPiece({-3, 0.12f, kNear}, {3, 0.12f, kNear}, {3, 0.12f, -220}, {-3, 0.12f, -220}, kEdge, 6.0f);
        for (float z : {-30.0f, -100.0f, -170.0f}) w.Box({-22, 32, z - 2}, {22, 34, z}, kSteel, 16.0f, kNoCollision);
        break;
    case st03::kSiding:
        // The siding: track bed, the waiting train along the right, a flooded ditch on the left.
        Lay(w, {26, 34, 200, kBallast, kConcrete, kConcrete, kConcrete});
        Rails(w, -4, 9, 0, 200);
        Car(w, 14, 25, -200, 20);
        w.GroundPiece({-14, 0.15f, kNear}, {-10, 0.15f, kNear}, {-10, 0.15f, -200}, {-14, 0.15f, -200}, kWater, 10.0f);
        for (float z = 10.0f; z > -200.0f; z -= 30.0f) w.Box({-25.8f, 22, z - 1}, {-25.4f, 23.5f, z + 1}, kEdge, 0.0f, kNoCollision);
        break;
    default: break;
    }
    Sites(w, world);
    return w;
}

}  // namespace

bool DtIsSt03WorldBank(int bank) {
    for (const st02::World& w : st03::kWorld)
        if (w.bank == bank) return true;
    return bank == st03::kTextureBank;
}

bool DtSt03WorldContent(int bank, BankWriter* w) {
    if (bank == st03::kTextureBank) {
        w->Add(0, "QTEX", DtStageTextureChunk(SurfaceImage));
        w->Add(0, "QCCL", DtZombieShapes(1.0f));  // entry 1
        return true;
    }
    return DtStageWorldBank({st03::kWorld, st03::kWorlds, st03::kScene, st03::kRows, Build, SceneBank, CollisionEntry, CameraEntry},
                            bank, w);
}
