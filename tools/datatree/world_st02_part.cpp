// The second stage's world: its texture list (bank 2: the first stage's patterns soaked, stained
// and rusted, and surfaces of its own: steel grating, sewer water, steel and lift doors, oil
// drums) and its scenes' banks from entry 40 on, each world's collision mesh, texture table and
// model, then the bank's camera motions (game/director/stage02_layout.h): a storm-drain canal
// under a road deck, a brick sewer and its side tunnel, a pumping hall, a maintenance
// corridor, a flooded store, a car park, a service stair, a loading dock, a lobby and the
// lift hall before the shaft.
#include <cmath>
#include <vector>

#include "game/director/stage02_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"
#include "tools/datatree/world_paint.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using st02::P3;

// The stage's names for the texture list's places.
constexpr DtSurface kSewerBrick = kSurfBrick, kStained = kSurfConcrete, kTarmac = kSurfAsphalt, kGrating = kSurfPavement,
                    kGrimeTiles = kSurfTiles, kPlanks = kSurfWood, kRust = kSurfMetal, kPeeling = kSurfPlaster,
                    kSteelDoor = kSurfDoor, kLiftDoor = kSurfWindow, kDrum = kSurfCrate, kWater = kSurfSky,
                    kSludge = kSurfDirt, kHazard = kSurfShutter;

DtImage Grating() {
    return DtPaint([](float u, float v, float* c) {
        const float fu = std::fmod(u * 8, 1.0f), fv = std::fmod(v * 16, 1.0f);
        const bool bar = fu < 0.28f || fv < 0.18f;
        const float rust = DtPaintFbm(u, v, 4, 31);
        const float k = bar ? 0.75f + 0.25f * rust : 0.08f;
        c[0] = (95 + 60 * rust) * k, c[1] = (88 + 30 * rust) * k, c[2] = 80 * k;
    });
}

DtImage Water() {
    return DtPaint([](float u, float v, float* c) {
        const float ripple = 0.5f + 0.5f * std::sin((v * 6 + 0.6f * DtPaintFbm(u, v, 4, 41)) * 6.2831853f * 2);
        const float scum = std::fmax(0.0f, DtPaintFbm(u, v, 4, 43) - 0.6f) * 2.5f;
        c[0] = 22 + 25 * ripple + 70 * scum, c[1] = 48 + 30 * ripple + 60 * scum, c[2] = 42 + 22 * ripple + 20 * scum;
    });
}

// A steel door: a grey leaf with its frame, two panels of rivets and a push bar.
DtImage SteelDoor() {
    return DtPaint([](float u, float v, float* c) {
        const float dent = 0.85f + 0.15f * DtPaintFbm(u, v, 4, 51);
        float g = 120 * dent;
        if (u < 0.06f || u > 0.94f || v < 0.04f) g = 60;
        const bool rivet = (std::fabs(u - 0.15f) < 0.02f || std::fabs(u - 0.85f) < 0.02f) && std::fmod(v * 10, 1.0f) < 0.2f;
        if (rivet) g = 175;
        if (v > 0.5f && v < 0.54f && u > 0.2f && u < 0.8f) g = 200;
        c[0] = g * 0.95f, c[1] = g, c[2] = g * 1.08f;
    });
}

// The lift's doors: two brushed steel leaves meeting in the middle, a floor number panel.
DtImage LiftDoor() {
    return DtPaint([](float u, float v, float* c) {
        const float brush = 0.85f + 0.15f * DtPaintNoise(u * 0.0625f, v, 64, 61);
        float g = 165 * brush;
        if (std::fabs(u - 0.5f) < 0.012f || u < 0.04f || u > 0.96f) g = 40;
        c[0] = g, c[1] = g, c[2] = g * 1.05f;
        if (v < 0.1f && u > 0.4f && u < 0.6f) c[0] = 230, c[1] = 120, c[2] = 30;
    });
}

// An oil drum's side: red paint over ribs, rust where it has flaked.
DtImage Drum() {
    return DtPaint([](float u, float v, float* c) {
        const float rib = std::fabs(std::fmod(v * 3, 1.0f) - 0.5f) < 0.03f ? 0.6f : 1.0f;
        const float rust = std::fmax(0.0f, DtPaintFbm(u, v, 4, 71) - 0.55f) * 2.5f;
        c[0] = (150 * (1 - rust) + 110 * rust) * rib, c[1] = (35 * (1 - rust) + 60 * rust) * rib, c[2] = 25 * rib;
        if (v > 0.4f && v < 0.6f && u > 0.35f && u < 0.65f) c[0] = 220, c[1] = 200, c[2] = 40;  // the warning label
    });
}

// Yellow and black stripes, worn, on a shutter's slats.
DtImage Hazard() {
    return DtPaint([](float u, float v, float* c) {
        const bool yellow = std::fmod(u * 4 + v * 4, 1.0f) < 0.5f;
        const float wear = 0.7f + 0.3f * DtPaintFbm(u, v, 8, 81);
        const float slat = std::fmod(v * 12, 1.0f) < 0.1f ? 0.5f : 1.0f;
        c[0] = (yellow ? 210 : 30) * wear * slat, c[1] = (yellow ? 170 : 28) * wear * slat, c[2] = (yellow ? 30 : 25) * wear * slat;
    });
}

DtImage SurfaceImage(DtSurface s) {
    static const float kGreen[3] = {0.8f, 1.05f, 0.9f}, kRustTint[3] = {1.25f, 0.85f, 0.6f}, kCold[3] = {0.9f, 1.0f, 1.1f};
    switch (s) {
    case kSewerBrick: return DtSoaked(s, kGreen, 0.45f, 1);
    case kStained: return DtSoaked(s, kGreen, 0.3f, 2);
    case kTarmac: return DtSoaked(s, kCold, 0.2f, 3);
    case kGrating: return Grating();
    case kGrimeTiles: return DtSoaked(s, kGreen, 0.35f, 4);
    case kPlanks: return DtSoaked(s, kGreen, 0.5f, 5);
    case kRust: return DtSoaked(s, kRustTint, 0.6f, 6);
    case kPeeling: return DtSoaked(s, kCold, 0.4f, 7);
    case kSteelDoor: return SteelDoor();
    case kLiftDoor: return LiftDoor();
    case kDrum: return Drum();
    case kWater: return Water();
    case kSludge: return DtSoaked(s, kGreen, 0.7f, 8);
    case kHazard: return Hazard();
    default: return Water();
    }
}

// Repeats in world units.
constexpr float kRep = 24.0f, kWideRep = 40.0f;

// A passage from z = 40 back to z = -far: a floor, two walls at ±half and a ceiling, and the far
// wall.
struct Passage {
    float half, height, far;
    DtSurface floor, wall, ceiling, end;
};

void Lay(DtWorld& w, const Passage& p) {
    w.Floor(-p.half, -p.far, p.half, 40, 0, p.floor, kRep, kColliStone);
    w.WallX(-p.half, -p.far, 40, 0, p.height, 1, p.wall, kRep, kColliStone);
    w.WallX(p.half, -p.far, 40, 0, p.height, -1, p.wall, kRep, kColliStone);
    w.Ceiling(-p.half, -p.far, p.half, 40, p.height, p.ceiling, kWideRep, kColliStone);
    w.WallZ(-p.far, -p.half, p.half, 0, p.height, 1, p.end, kRep, kColliStone);
    w.WallZ(40, -p.half, p.half, 0, p.height, -1, p.wall, kRep, kColliStone);
}

// A channel of water down the middle, a little above the floor it covers (only seen).
void Channel(DtWorld& w, float half, float far, float y = 0.1f) {
    w.GroundPiece({-half, y, 40}, {half, y, 40}, {half, y, -far}, {-half, y, -far}, kWater, 20.0f);
}

void Drums(DtWorld& w, float x, float z) {
    w.Box({x - 1.8f, 0, z - 1.8f}, {x + 1.8f, 6, z + 1.8f}, kDrum, 0.0f, kColliMetal);
}

void Pipe(DtWorld& w, float x, float y, float far) {
    w.Box({x - 1.0f, y - 1.0f, -far}, {x + 1.0f, y + 1.0f, 40}, kRust, 16.0f, kNoCollision);
}

// What each place of the scenes' sites shows: a door in its wall, a grate in the floor, a
// duct's mouth, a patch of sludge where something stands.
void Sites(DtWorld& w, int world) {
    for (const st02::Scene& s : st02::kScene) {
        if (s.world != world) continue;
        for (int i = 0; i < s.siteCount; ++i) {
            const st02::Site& site = s.sites[i];
            const P3 a = site.at;
            switch (site.kind) {
            case st02::kSiteDoor:
                if (std::fabs(site.heading) > 1.0f && std::fabs(site.heading) < 2.0f) {
                    const float x = a.x + (site.heading > 0 ? -0.4f : 0.4f);
                    w.WallX(x, a.z - 5, a.z + 5, 0, 18, site.heading > 0 ? 1 : -1, kSteelDoor, 0.0f, kNoCollision);
                } else {
                    w.WallZ(a.z - 0.4f, a.x - 5, a.x + 5, 0, 18, 1, kLiftDoor, 0.0f, kNoCollision);
                }
                break;
            case st02::kSiteGrate:
                w.GroundPiece({a.x - 4, 0.15f, a.z + 4}, {a.x + 4, 0.15f, a.z + 4}, {a.x + 4, 0.15f, a.z - 4},
                              {a.x - 4, 0.15f, a.z - 4}, kGrating, 8.0f);
                break;
            case st02::kSiteDuct: {
                const int side = site.heading > 0 ? 1 : -1;
                const float x = a.x - float(side) * 0.6f;
                w.WallX(x, a.z - 4, a.z + 4, a.y - 4, a.y + 4, side, kGrating, 8.0f, kNoCollision);
                break;
            }
            case st02::kSiteWater:
                w.GroundPiece({a.x - 5, 0.2f, a.z + 5}, {a.x + 5, 0.2f, a.z + 5}, {a.x + 5, 0.2f, a.z - 5},
                              {a.x - 5, 0.2f, a.z - 5}, kSludge, 10.0f);
                break;
            case st02::kSiteStand: break;
            }
        }
    }
}

int SceneBank(int row) { return st02::SceneBank(row); }
int CollisionEntry(int world) { return st02::CollisionEntry(world); }
int CameraEntry(int row) { return st02::CameraEntry(row); }

DtWorld Build(int world) {
    DtWorld w(st02::kTextureSlot);
    switch (world) {
    case st02::kCanal:
        // Concrete banks under the road deck and its beams, the water between.
        Lay(w, {22, 40, 220, kStained, kStained, kStained, kGrating});
        Channel(w, 9, 220);
        for (float z : {-40.0f, -110.0f, -180.0f}) w.Box({-22, 34, z - 4}, {22, 40, z}, kStained, kWideRep, kNoCollision);
        Pipe(w, -19, 30, 220), Pipe(w, 19, 26, 220);
        break;
    case st02::kSewer:
        Lay(w, {14, 30, 220, kStained, kSewerBrick, kStained, kSewerBrick});
        Channel(w, 5, 220);
        Pipe(w, -11, 26, 220);
        break;
    case st02::kSideTunnel:
        Lay(w, {11, 24, 220, kSludge, kSewerBrick, kStained, kGrating});
        Channel(w, 3, 220);
        Pipe(w, 9, 21, 220), Pipe(w, -9, 20, 220);
        break;
    case st02::kPumpHall:
        Lay(w, {18, 40, 220, kGrimeTiles, kRust, kRust, kHazard});
        for (float z : {-20.0f, -95.0f, -165.0f})
            for (float x : {-13.0f, 13.0f}) w.Box({x - 3, 0, z - 6}, {x + 3, 12, z + 6}, kRust, 16.0f, kColliMetal);
        Drums(w, -4, -45), Drums(w, 5, -110), Drums(w, -6, -150);
        Pipe(w, -16, 34, 220), Pipe(w, 16, 32, 220);
        break;
    case st02::kCorridor:
        Lay(w, {14, 26, 220, kGrimeTiles, kGrimeTiles, kPeeling, kSteelDoor});
        Pipe(w, 12, 23, 220);
        break;
    case st02::kStore:
        Lay(w, {20, 30, 220, kStained, kStained, kStained, kHazard});
        Channel(w, 20, 220, 0.3f);
        for (float z : {-30.0f, -100.0f, -170.0f}) {
            w.Box({-19, 0, z - 5}, {-12, 10, z + 5}, kPlanks, 10.0f, kColliWood);
            w.Box({12, 0, z - 8}, {19, 14, z}, kPlanks, 10.0f, kColliWood);
        }
        break;
    case st02::kCarPark:
        Lay(w, {26, 28, 220, kTarmac, kStained, kStained, kHazard});
        for (float z : {-40.0f, -110.0f, -180.0f})
            for (float x : {-18.0f, 18.0f}) w.Box({x - 2, 0, z - 2}, {x + 2, 28, z + 2}, kStained, kWideRep, kColliStone);
        Drums(w, 20, -70), Drums(w, -22, -150);
        break;
    case st02::kStair:
        Lay(w, {14, 36, 220, kStained, kPeeling, kStained, kSteelDoor});
        // Flights up the walls.
        for (int i = 0; i < 6; ++i) {
            const float z = -20.0f - 30.0f * float(i), y = 8.0f + 2.5f * float(i % 3);
            w.Box({-14, y, z - 12}, {-8, y + 1, z}, kGrating, 8.0f, kNoCollision);
        }
        Pipe(w, 12, 32, 220);
        break;
    case st02::kDock:
        Lay(w, {24, 34, 200, kTarmac, kRust, kRust, kHazard});
        Drums(w, -18, -60), Drums(w, 18, -90), Drums(w, -15, -130);
        w.Box({-24, 0, -200}, {24, 4, -170}, kStained, kWideRep, kColliStone);  // the loading bay's lip
        break;
    case st02::kLobby:
        Lay(w, {20, 34, 220, kGrimeTiles, kPeeling, kPeeling, kLiftDoor});
        for (float z : {-30.0f, -100.0f, -170.0f})
            for (float x : {-14.0f, 14.0f}) w.Box({x - 1.5f, 0, z - 1.5f}, {x + 1.5f, 34, z + 1.5f}, kGrimeTiles, kRep, kColliStone);
        w.Box({-10, 0, -120}, {10, 6, -112}, kPlanks, 10.0f, kColliWood);  // the desk
        break;
    case st02::kLiftHall:
        Lay(w, {16, 30, 140, kGrimeTiles, kStained, kPeeling, kHazard});
        w.Box({-16, 0, -140}, {16, 30, -138}, kStained, kRep, kNoCollision);
        break;
    default: break;
    }
    Sites(w, world);
    return w;
}

}  // namespace

bool DtIsSt02WorldBank(int bank) {
    for (const st02::World& w : st02::kWorld)
        if (w.bank == bank) return true;
    return bank == st02::kTextureBank;
}

bool DtSt02WorldContent(int bank, BankWriter* w) {
    if (bank == st02::kTextureBank) {
        w->Add(0, "QTEX", DtStageTextureChunk(SurfaceImage));
        return true;
    }
    return DtStageWorldBank({st02::kWorld, st02::kWorlds, st02::kScene, st02::kRows, Build, SceneBank, CollisionEntry, CameraEntry},
                            bank, w);
}
