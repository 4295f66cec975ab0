// The first stage's world: the common texture bank (bank 1, the stage's surfaces) and each
// scene's bank from entry 40 on: a street at night, a building's hall, a side alley, a tiled
// hall, a wooden corridor, a warehouse and a courtyard, each with the places its zombies come
// from, the collision mesh of what stands there, and the camera's way through it.
#include <cmath>
#include <vector>

#include "game/director/stage01_layout.h"
#include "game/director/stage_banks.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using st01::P3;

// Surfaces' repeats in world units (a zombie stands about 17 tall).
constexpr float kBrickRep = 24.0f, kConcreteRep = 40.0f, kAsphaltRep = 36.0f, kPaveRep = 24.0f, kTileRep = 24.0f,
                kWoodRep = 20.0f, kMetalRep = 16.0f, kPlasterRep = 32.0f, kDirtRep = 16.0f;

// A wall from a to b along the floor (its front to the left walking from a to b, seen from
// above with +z down the page), from y0 to y1, with openings cut into it.
struct Opening {
    float at;      // distance of its middle from a
    float width, bottom, top;
    enum Kind { kRecess, kDuct, kShutter, kWindow, kDoor } kind;
};

P3 Along(P3 a, P3 u, float d, float y) { return {a.x + u.x * d, y, a.z + u.z * d}; }

void Wall(DtWorld& w, P3 a, P3 b, float y0, float y1, DtSurface s, float rep, int32_t colli,
          const std::vector<Opening>& openings = {}, float shade = 1.0f) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const P3 u = {dx / len, 0, dz / len};
    // The front: (b - a) x up.
    const P3 n = {-u.z, 0, u.x};
    auto quad = [&](float d0, float d1, float q0, float q1, DtSurface sf, float r, int32_t c, float sh, float out) {
        P3 p0 = Along(a, u, d0, q0), p1 = Along(a, u, d1, q0), p2 = Along(a, u, d1, q1), p3 = Along(a, u, d0, q1);
        for (P3* p : {&p0, &p1, &p2, &p3}) p->x += n.x * out, p->z += n.z * out;
        w.Quad(p0, p1, p2, p3, sf, r, c, sh);
    };
    // Solid stretches between the cut openings, and the parts above and below each.
    float from = 0.0f;
    std::vector<Opening> cuts;
    for (const Opening& o : openings)
        if (o.kind == Opening::kRecess || o.kind == Opening::kDuct || o.kind == Opening::kShutter) cuts.push_back(o);
    for (const Opening& o : cuts) {
        const float l = o.at - o.width * 0.5f, r = o.at + o.width * 0.5f;
        if (l > from) quad(from, l, y0, y1, s, rep, colli, shade, 0.0f);
        if (o.bottom > y0) quad(l, r, y0, o.bottom, s, rep, colli, shade, 0.0f);
        if (o.top < y1) quad(l, r, o.top, y1, s, rep, colli, shade, 0.0f);
        // The recess behind: back, sides, top and bottom, dim.
        const float depth = o.kind == Opening::kDuct ? 6.0f : 5.0f;
        const DtSurface inside = o.kind == Opening::kDuct ? kSurfMetal : s;
        auto back = [&](float d0, float d1, float q0, float q1) {
            P3 p0 = Along(a, u, d0, q0), p1 = Along(a, u, d1, q0), p2 = Along(a, u, d1, q1), p3 = Along(a, u, d0, q1);
            for (P3* p : {&p0, &p1, &p2, &p3}) p->x -= n.x * depth, p->z -= n.z * depth;
            w.Quad(p0, p1, p2, p3, inside, rep, colli, 0.18f);
        };
        back(l, r, o.bottom, o.top);
        const P3 pl0 = Along(a, u, l, o.bottom), pl1 = Along(a, u, l, o.top);
        const P3 pr0 = Along(a, u, r, o.bottom), pr1 = Along(a, u, r, o.top);
        const P3 in = {-n.x * depth, 0, -n.z * depth};
        auto deep = [&](P3 p) { return P3{p.x + in.x, p.y, p.z + in.z}; };
        w.Quad(deep(pl0), pl0, pl1, deep(pl1), inside, rep, kNoCollision, 0.3f);   // left jamb
        w.Quad(pr0, deep(pr0), deep(pr1), pr1, inside, rep, kNoCollision, 0.3f);   // right jamb
        w.Quad(deep(pl1), pl1, pr1, deep(pr1), inside, rep, kNoCollision, 0.22f);  // lintel's underside
        w.Quad(pl0, deep(pl0), deep(pr0), pr0, inside, rep, colli, 0.35f);         // sill
        if (o.kind == Opening::kShutter)  // the rolled-up shutter in the top of the opening
            quad(l, r, o.top - 6.0f, o.top, kSurfShutter, 0.0f, kNoCollision, 0.9f, -1.0f);
        from = r;
    }
    if (from < len) quad(from, len, y0, y1, s, rep, colli, shade, 0.0f);
    for (const Opening& o : openings) {
        const float l = o.at - o.width * 0.5f, r = o.at + o.width * 0.5f;
        if (o.kind == Opening::kWindow) quad(l, r, o.bottom, o.top, kSurfWindow, 0.0f, kNoCollision, 1.0f, 0.08f);
        if (o.kind == Opening::kDoor) quad(l, r, o.bottom, o.top, kSurfDoor, 0.0f, kNoCollision, 0.9f, 0.08f);
    }
}

void Crate(DtWorld& w, float x, float z, float size, float y = 0.0f) {
    w.Box({x - size, y, z - size}, {x + size, y + 2 * size, z + size}, kSurfCrate, 0.0f, kColliWood);
}

void Pillar(DtWorld& w, float x, float z, float half, float h, DtSurface s = kSurfConcrete) {
    w.Box({x - half, 0, z - half}, {x + half, h, z + half}, s, kConcreteRep, kColliStone);
}

// A street lamp: a pole, its arm over the road and the lamp's head.
void Lamp(DtWorld& w, float x, float z, int side) {
    w.Box({x - 0.5f, 0.8f, z - 0.5f}, {x + 0.5f, 30, z + 0.5f}, kSurfMetal, kMetalRep, kColliMetal);
    const float reach = float(side) * 7.0f;
    const float x0 = std::fmin(x, x + reach), x1 = std::fmax(x, x + reach);
    w.Box({x0, 29, z - 0.4f}, {x1, 30, z + 0.4f}, kSurfMetal, kMetalRep, kNoCollision);
    w.Box({x + reach - 1.5f, 27.5f, z - 1.0f}, {x + reach + 1.5f, 29, z + 1.0f}, kSurfMetal, kMetalRep, kNoCollision);
}

void Car(DtWorld& w, float x, float z) {
    w.Box({x - 5, 1.5f, z - 10}, {x + 5, 6, z + 10}, kSurfMetal, kMetalRep, kColliMetal);
    w.Box({x - 4.5f, 6, z - 4}, {x + 4.5f, 10, z + 5}, kSurfWindow, 0.0f, kColliMetal);
    for (float dz : {-6.5f, 6.5f})
        for (float dx : {-5.2f, 4.2f}) w.Box({x + dx, 0, z + dz - 1.8f}, {x + dx + 1, 3.2f, z + dz + 1.8f}, kSurfAsphalt, 4, kNoCollision);
}

// Earth laid over a floor keeps under the zombies' ground shadows, which lie 0.03 over the
// floor they stand on (the covered floor's, as the earth does not collide): half way, so far
// off the depth buffer still tells the three apart.
constexpr float kCoverLift = 0.015f;

// Where a zombie rises: a patch of broken earth and rubble, its edge ragged (a fan of pieces
// out to a rim between 4 and 6.5 from its middle, the same for a place every time).
void GroundPatch(DtWorld& w, P3 at) {
    constexpr int kRim = 14;  // even: each piece spans three rim points
    const float y = at.y + kCoverLift;
    P3 rim[kRim + 1];
    for (int i = 0; i <= kRim; ++i) {
        const float a = 2.0f * float(M_PI) * float(i % kRim) / kRim;
        const float ragged = 0.5f + 0.5f * std::sin(float(i % kRim) * 2.3f + at.x * 0.7f + at.z * 0.3f);
        const float r = 4.0f + 2.5f * ragged;
        rim[i] = {at.x + r * std::cos(a), y, at.z - r * std::sin(a)};
    }
    const P3 middle = {at.x, y, at.z};
    for (int i = 0; i < kRim; i += 2) w.GroundPiece(middle, rim[i], rim[i + 1], rim[i + 2], kSurfDirt, kDirtRep);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.7f + at.x * 0.3f;
        const float rx = at.x + 5.5f * std::cos(a), rz = at.z + 5.5f * std::sin(a);
        w.Box({rx - 0.8f, at.y, rz - 0.6f}, {rx + 0.8f, at.y + 0.9f, rz + 0.6f}, kSurfDirt, 4, kNoCollision);
    }
}

// A hatch in the ceiling over where a zombie drops from.
void Hatch(DtWorld& w, P3 at, float ceiling) {
    w.Ceiling(at.x - 5, at.z - 5, at.x + 5, at.z + 5, ceiling - 0.08f, kSurfMetal, 0.0f, kNoCollision);
    w.Ceiling(at.x - 4, at.z - 4, at.x + 4, at.z + 4, ceiling - 0.12f, kSurfConcrete, 20, kNoCollision);
    w.Quad({at.x - 4, ceiling - 0.16f, at.z - 4}, {at.x + 4, ceiling - 0.16f, at.z - 4},
           {at.x + 4, ceiling - 0.16f, at.z + 4}, {at.x - 4, ceiling - 0.16f, at.z + 4}, kSurfConcrete, 20, kNoCollision,
           0.08f);
}

// The sky over a courtyard or street (z0 < z1), facing down.
void Sky(DtWorld& w, float x0, float x1, float z0, float z1, float y) {
    w.SkyQuad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
}

const st01::Scene& SceneOf(int s) { return st01::kScene[s]; }

// ---- the street (scenes 0 and 1) --------------------------------------------------------------
DtWorld Street() {
    DtWorld w;
    const float zNear = 150, zFar = -275;
    w.Floor(-20, zFar, 20, zNear, 0, kSurfAsphalt, kAsphaltRep, kColliStone);
    for (int side : {-1, 1}) {
        const float x0 = side < 0 ? -32.0f : 20.0f, x1 = side < 0 ? -20.0f : 32.0f;
        w.Floor(x0, zFar, x1, zNear, 0.8f, kSurfPavement, kPaveRep, kColliStone);
        const float curb = side < 0 ? -20.0f : 20.0f;
        w.WallX(curb, zFar, zNear, 0, 0.8f, -side, kSurfConcrete, 8, kColliStone);
    }
    // The facades, in blocks of brick and plaster, windows on the upper floors, doors below;
    // the doorways zombies come out of are open.
    const st01::Scene& s1 = SceneOf(1);
    for (int side : {-1, 1}) {
        const float x = side < 0 ? -32.0f : 32.0f;
        for (int block = 0; block < 9; ++block) {
            const float za = zNear - float(block) * 47.0f, zb = za - 47.0f;
            std::vector<Opening> o;
            for (float y : {22.0f, 40.0f})
                for (float d : {10.0f, 24.0f, 38.0f}) o.push_back({d, 7, y, y + 10, Opening::kWindow});
            if (block % 3 == 1) o.push_back({24, 9, 0.8f, 16, Opening::kDoor});
            for (int i = 0; i < s1.siteCount; ++i) {
                const st01::Site& site = s1.sites[i];
                if (site.kind != st01::kSiteDoor || (site.at.x < 0) != (side < 0)) continue;
                if (site.at.z <= za && site.at.z > zb) o.push_back({za - site.at.z, 10, 0.8f, 17, Opening::kRecess});
            }
            const bool brick = (block + (side > 0 ? 1 : 0)) % 2 == 0;
            // Walking from a to b the front is on the left: the left side runs towards +z.
            const P3 a = side < 0 ? P3{x, 0, za} : P3{x, 0, zb};
            const P3 b = side < 0 ? P3{x, 0, zb} : P3{x, 0, za};
            std::vector<Opening> local = o;
            if (side > 0)
                for (Opening& op : local) op.at = 47.0f - op.at;
            Wall(w, a, b, 0, 62, brick ? kSurfBrick : kSurfPlaster, brick ? kBrickRep : kPlasterRep, kColliStone, local);
        }
    }
    // The building at the end of the street, its doors shut; the wall behind where the way in
    // began.
    Wall(w, {-32, 0, zFar}, {32, 0, zFar}, 0, 70, kSurfBrick, kBrickRep, kColliStone,
         {{24, 10, 0.8f, 20, Opening::kDoor}, {40, 10, 0.8f, 20, Opening::kDoor}, {12, 8, 30, 40, Opening::kWindow},
          {32, 8, 30, 40, Opening::kWindow}, {52, 8, 30, 40, Opening::kWindow}});
    Wall(w, {32, 0, zNear}, {-32, 0, zNear}, 0, 62, kSurfPlaster, kPlasterRep, kColliStone);
    for (float z = 120; z > zFar + 20; z -= 60) {
        Lamp(w, -24, z, 1);
        Lamp(w, 24, z - 30, -1);
    }
    Car(w, -13, -55);
    Crate(w, 25, -30, 2.2f, 0.8f);
    Crate(w, 28, -34, 1.6f, 0.8f);
    Crate(w, -27, 10, 2.0f, 0.8f);
    w.Box({22, 0.8f, -160}, {29, 8, -150}, kSurfMetal, kMetalRep, kColliMetal);  // a dumpster
    for (int i = 0; i < s1.siteCount; ++i)
        if (s1.sites[i].kind == st01::kSiteGround) GroundPatch(w, s1.sites[i].at);
    Sky(w, -32, 32, zFar, zNear, 62);
    return w;
}

// ---- the building's hall (scene 2) ------------------------------------------------------------
DtWorld Hall() {
    DtWorld w;
    const float x0 = -45, x1 = 45, zNear = 40, zFar = -150, h = 45;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfTiles, kTileRep, kColliStone);
    w.Ceiling(x0, zFar, x1, zNear, h, kSurfPlaster, kPlasterRep, kColliStone);
    const st01::Scene& s = SceneOf(2);
    auto doorsOn = [&](float xWall, bool left) {
        std::vector<Opening> o;
        for (int i = 0; i < s.siteCount; ++i) {
            const st01::Site& site = s.sites[i];
            if (site.kind == st01::kSiteDoor && std::fabs(site.at.x - xWall) < 3) {
                const float d = left ? zNear - site.at.z : site.at.z - zFar;
                o.push_back({d, 10, 0, 18, Opening::kRecess});
            }
        }
        return o;
    };
    std::vector<Opening> left = doorsOn(-46.5f, true), right = doorsOn(46.5f, false);
    for (float d : {30.0f, 70.0f, 170.0f}) left.push_back({d, 9, 0, 17, Opening::kDoor});
    for (float d : {40.0f, 150.0f}) right.push_back({d, 9, 0, 17, Opening::kDoor});
    // Plaster above a wooden wainscot.
    Wall(w, {x0, 0, zNear}, {x0, 0, zFar}, 0, h, kSurfPlaster, kPlasterRep, kColliStone, left);
    Wall(w, {x1, 0, zFar}, {x1, 0, zNear}, 0, h, kSurfPlaster, kPlasterRep, kColliStone, right);
    w.WallX(x0 + 0.1f, zFar, zNear, 0, 8, 1, kSurfWood, kWoodRep, kNoCollision, 0.9f);
    w.WallX(x1 - 0.1f, zFar, zNear, 0, 8, -1, kSurfWood, kWoodRep, kNoCollision, 0.9f);
    std::vector<Opening> back;
    for (int i = 0; i < s.siteCount; ++i)
        if (s.sites[i].kind == st01::kSiteDoor && s.sites[i].at.z < zFar)
            back.push_back({s.sites[i].at.x - x0, 10, 0, 18, Opening::kRecess});
    back.push_back({45, 12, 22, 34, Opening::kWindow});
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, h, kSurfPlaster, kPlasterRep, kColliStone, back);
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfPlaster, kPlasterRep, kColliStone);
    for (float z : {-40.0f, -130.0f})
        for (float x : {-28.0f, 28.0f}) Pillar(w, x, z, 2.5f, h);
    // A reception desk and benches.
    w.Box({-12, 0, -118}, {12, 7, -112}, kSurfWood, kWoodRep, kColliWood);
    w.Box({-38, 0, -10}, {-34, 4, 10}, kSurfWood, kWoodRep, kColliWood);
    w.Box({34, 0, -60}, {38, 4, -40}, kSurfWood, kWoodRep, kColliWood);
    Crate(w, 36, 20, 2.0f);
    return w;
}

// ---- the side alley (scene 3) -----------------------------------------------------------------
DtWorld Alley() {
    DtWorld w;
    const float x0 = -15, x1 = 15, zNear = 40, zFar = -250, h = 55;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfConcrete, kConcreteRep, kColliStone);
    const st01::Scene& s = SceneOf(3);
    std::vector<Opening> left, right;
    for (int i = 0; i < s.siteCount; ++i) {
        const st01::Site& site = s.sites[i];
        if (site.kind != st01::kSiteDuct) continue;
        if (site.at.x < 0)
            left.push_back({zNear - site.at.z, 9, site.at.y - 0.5f, site.at.y + 19, Opening::kDuct});
        else
            right.push_back({site.at.z - zFar, 9, site.at.y - 0.5f, site.at.y + 19, Opening::kDuct});
    }
    for (float d : {20.0f, 100.0f, 220.0f}) left.push_back({d, 8, 26, 36, Opening::kWindow});
    for (float d : {60.0f, 180.0f, 250.0f}) right.push_back({d, 8, 26, 36, Opening::kWindow});
    left.push_back({60, 9, 0, 16, Opening::kDoor});
    Wall(w, {x0, 0, zNear}, {x0, 0, zFar}, 0, h, kSurfBrick, kBrickRep, kColliStone, left);
    Wall(w, {x1, 0, zFar}, {x1, 0, zNear}, 0, h, kSurfBrick, kBrickRep, kColliStone, right);
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, h, kSurfBrick, kBrickRep, kColliStone);
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfBrick, kBrickRep, kColliStone);
    // The low wall the zombies climb, on the fence sites' line: only seen, so a zombie that has
    // climbed it walks on.
    const float zf = s.sites[0].at.z;
    w.Box({x0, 0, zf - 0.75f}, {x1, 11, zf + 0.75f}, kSurfBrick, kBrickRep, kNoCollision);
    // Dumpsters, crates, pipes.
    w.Box({6, 0, -40}, {14, 9, -26}, kSurfMetal, kMetalRep, kColliMetal);
    Crate(w, -11, -100, 2.4f);
    Crate(w, -11, -94, 1.8f);
    Crate(w, 10, -160, 2.6f);
    w.Box({-14.8f, 0, -200}, {-13.8f, 50, -199}, kSurfMetal, kMetalRep, kNoCollision);
    w.Box({13.8f, 30, zFar}, {14.8f, 31, zNear}, kSurfMetal, kMetalRep, kNoCollision);
    Sky(w, x0, x1, zFar, zNear, h);
    return w;
}

// ---- the tiled hall (scene 4) -----------------------------------------------------------------
DtWorld TiledHall() {
    DtWorld w;
    const float x0 = -50, x1 = 50, zNear = 40, zFar = -220, h = 40;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfTiles, kTileRep, kColliStone);
    w.Ceiling(x0, zFar, x1, zNear, h, kSurfConcrete, kConcreteRep, kColliStone);
    std::vector<Opening> side;
    for (float d : {30.0f, 90.0f, 150.0f, 210.0f}) side.push_back({d, 14, 18, 30, Opening::kWindow});
    Wall(w, {x0, 0, zNear}, {x0, 0, zFar}, 0, h, kSurfTiles, kTileRep, kColliStone, side);
    Wall(w, {x1, 0, zFar}, {x1, 0, zNear}, 0, h, kSurfTiles, kTileRep, kColliStone, side);
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, h, kSurfPlaster, kPlasterRep, kColliStone,
         {{50, 12, 0, 20, Opening::kDoor}});
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfPlaster, kPlasterRep, kColliStone);
    for (float z = 10; z > zFar + 10; z -= 50)
        for (float x : {-32.0f, 32.0f}) Pillar(w, x, z, 3.0f, h);
    // Beams under the ceiling.
    for (float z = 15; z > zFar; z -= 50) w.Box({x0, h - 3, z - 1.5f}, {x1, h, z + 1.5f}, kSurfConcrete, 20, kNoCollision);
    const st01::Scene& s = SceneOf(4);
    for (int i = 0; i < s.siteCount; ++i) Hatch(w, s.sites[i].at, h);
    w.Box({20, 0, -170}, {40, 6, -160}, kSurfWood, kWoodRep, kColliWood);
    Crate(w, -40, -60, 2.2f);
    return w;
}

// ---- the wooden corridor (scene 5) ------------------------------------------------------------
DtWorld Corridor() {
    DtWorld w;
    const float x0 = -20, x1 = 20, zNear = 40, zFar = -205, h = 32;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfWood, kWoodRep, kColliWood);
    w.Ceiling(x0, zFar, x1, zNear, h, kSurfPlaster, kPlasterRep, kColliStone);
    const st01::Scene& s = SceneOf(5);
    std::vector<Opening> left, right, end;
    for (float d : {25.0f, 80.0f, 190.0f}) left.push_back({d, 9, 0, 17, Opening::kDoor});
    for (float d : {30.0f, 210.0f}) right.push_back({d, 9, 0, 17, Opening::kDoor});
    for (int i = 0; i < s.siteCount; ++i) {
        const st01::Site& site = s.sites[i];
        if (site.kind == st01::kSiteDoor) right.push_back({site.at.z - zFar, 10, 0, 18, Opening::kRecess});
        if (site.kind == st01::kSiteShutter) end.push_back({site.at.x - x0, 11, 0, 20, Opening::kShutter});
    }
    // The corridor turns left at its end: the side wall opens onto the way on.
    Wall(w, {x0, 0, zNear}, {x0, 0, -145}, 0, h, kSurfPlaster, kPlasterRep, kColliStone, left);
    Wall(w, {x0, 0, -185}, {x0, 0, zFar}, 0, h, kSurfPlaster, kPlasterRep, kColliStone);
    Wall(w, {x1, 0, zFar}, {x1, 0, zNear}, 0, h, kSurfPlaster, kPlasterRep, kColliStone, right);
    w.WallX(x0 + 0.1f, -145, zNear, 0, 9, 1, kSurfWood, kWoodRep, kNoCollision, 0.8f);
    w.WallX(x1 - 0.1f, zFar, zNear, 0, 9, -1, kSurfWood, kWoodRep, kNoCollision, 0.8f);
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, h, kSurfBrick, kBrickRep, kColliStone, end);
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfPlaster, kPlasterRep, kColliStone);
    // The way on to the left: a short passage.
    w.Floor(-70, -185, x0, -145, 0, kSurfWood, kWoodRep, kColliWood);
    w.Ceiling(-70, -185, x0, -145, h, kSurfPlaster, kPlasterRep, kColliStone);
    w.WallZ(-145, -70, x0, 0, h, -1, kSurfPlaster, kPlasterRep, kColliStone);
    w.WallZ(-185, -70, x0, 0, h, 1, kSurfPlaster, kPlasterRep, kColliStone);
    w.WallX(-70, -185, -145, 0, h, 1, kSurfMetal, kMetalRep, kColliMetal);
    // Ceiling lamps' housings and a cabinet.
    for (float z = 20; z > zFar; z -= 40) w.Box({-3, h - 1.2f, z - 1}, {3, h, z + 1}, kSurfMetal, 8, kNoCollision);
    w.Box({12, 0, -40}, {19.5f, 14, -28}, kSurfWood, kWoodRep, kColliWood);
    return w;
}

// ---- the warehouse (scene 6) ------------------------------------------------------------------
DtWorld Warehouse() {
    DtWorld w;
    const float x0 = -60, x1 = 60, zNear = 40, zFar = -200, h = 50;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfConcrete, kConcreteRep, kColliStone);
    w.Ceiling(x0, zFar, x1, zNear, h, kSurfMetal, kMetalRep, kColliMetal);
    const st01::Scene& s = SceneOf(6);
    // The back wall's loading door, and the doorways of the door sites that stand in it.
    std::vector<Opening> back = {{60, 24, 0, 26, Opening::kDoor}};
    for (int i = 0; i < s.siteCount; ++i)
        if (s.sites[i].kind == st01::kSiteDoor && s.sites[i].at.z < zFar)
            back.push_back({s.sites[i].at.x - x0, 10, 0, 18, Opening::kRecess});
    Wall(w, {x0, 0, zNear}, {x0, 0, zFar}, 0, h, kSurfMetal, kMetalRep, kColliMetal,
         {{60, 14, 30, 40, Opening::kWindow}, {140, 14, 30, 40, Opening::kWindow}});
    Wall(w, {x1, 0, zFar}, {x1, 0, zNear}, 0, h, kSurfMetal, kMetalRep, kColliMetal);
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, h, kSurfMetal, kMetalRep, kColliMetal, back);
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfMetal, kMetalRep, kColliMetal);
    // A storeroom with its door in the middle of the floor: the door site stands in it.
    for (int i = 0; i < s.siteCount; ++i) {
        const st01::Site& site = s.sites[i];
        if (site.kind != st01::kSiteDoor || site.at.z < zFar) continue;
        const float zw = site.at.z + 2.5f;
        Wall(w, {site.at.x - 16, 0, zw}, {site.at.x + 16, 0, zw}, 0, 22, kSurfConcrete, kConcreteRep, kColliStone,
             {{16, 10, 0, 18, Opening::kRecess}});
        w.Box({site.at.x - 16, 22, zw - 10}, {site.at.x + 16, 23, zw}, kSurfConcrete, kConcreteRep, kColliStone);
        w.WallX(site.at.x - 16, zw - 10, zw, 0, 22, -1, kSurfConcrete, kConcreteRep, kColliStone);
        w.WallX(site.at.x + 16, zw - 10, zw, 0, 22, 1, kSurfConcrete, kConcreteRep, kColliStone);
    }
    // Stacks of crates, a catwalk overhead.
    for (float z : {0.0f, -30.0f, -100.0f, -160.0f}) {
        Crate(w, -45, z, 4.0f);
        Crate(w, -45, z, 3.0f, 8.0f);
        Crate(w, 46, z - 10, 4.0f);
    }
    Crate(w, 28, -20, 3.0f);
    Crate(w, -28, -140, 3.0f);
    w.Box({x0, 28, -122}, {x1, 29.5f, -110}, kSurfMetal, kMetalRep, kNoCollision);
    for (float x : {-40.0f, 40.0f}) w.Box({x - 0.8f, 0, -117}, {x + 0.8f, 28, -115}, kSurfMetal, kMetalRep, kColliMetal);
    for (int i = 0; i < s.siteCount; ++i)
        if (s.sites[i].kind == st01::kSiteGround) GroundPatch(w, s.sites[i].at);
    return w;
}

// ---- the courtyard (scene 7) ------------------------------------------------------------------
DtWorld Courtyard() {
    DtWorld w;
    const float x0 = -70, x1 = 70, zNear = 40, zFar = -220, h = 40;
    w.Floor(x0, zFar, x1, zNear, 0, kSurfPavement, kPaveRep, kColliStone);
    for (int side : {-1, 1}) {
        const float x = side < 0 ? x0 : x1;
        std::vector<Opening> o;
        for (float d : {40.0f, 110.0f, 180.0f}) o.push_back({d, 10, 22, 32, Opening::kWindow});
        if (side < 0)
            Wall(w, {x, 0, zNear}, {x, 0, zFar}, 0, h, kSurfBrick, kBrickRep, kColliStone, o);
        else
            Wall(w, {x, 0, zFar}, {x, 0, zNear}, 0, h, kSurfBrick, kBrickRep, kColliStone, o);
    }
    Wall(w, {x0, 0, zFar}, {x1, 0, zFar}, 0, 60, kSurfBrick, kBrickRep, kColliStone,
         {{70, 30, 0, 34, Opening::kDoor}, {30, 10, 40, 50, Opening::kWindow}, {110, 10, 40, 50, Opening::kWindow}});
    Wall(w, {x1, 0, zNear}, {x0, 0, zNear}, 0, h, kSurfBrick, kBrickRep, kColliStone);
    // Flower beds of bare earth and a dry fountain in the middle.
    for (float x : {-45.0f, 45.0f}) {
        w.Box({x - 10, 0, -150}, {x + 10, 2, -40}, kSurfConcrete, 12, kColliStone);
        w.Floor(x - 9, -149, x + 9, -41, 2.0f + kCoverLift, kSurfDirt, kDirtRep, kNoCollision);
    }
    w.Box({-12, 0, -132}, {12, 4, -108}, kSurfConcrete, 16, kColliStone);
    w.Box({-2, 4, -122}, {2, 12, -118}, kSurfConcrete, 16, kColliStone);
    const st01::Scene& s = SceneOf(7);
    for (int i = 0; i < s.siteCount; ++i) GroundPatch(w, s.sites[i].at);
    Sky(w, x0, x1, zFar, zNear, 60);
    return w;
}

DtWorld WorldOfBank(int bank) {
    switch (bank) {
    case 115: return Street();
    case 117: return Hall();
    case 119: return Alley();
    case 121: return TiledHall();
    case 122: return Corridor();
    case 124: return Warehouse();
    case 125: return Courtyard();
    default: return DtWorld();
    }
}

}  // namespace

bool DtIsWorldBank(int bank) {
    // Every bank the first three stages and the fifth ask for is there, if only empty; the last
    // stage's worlds.
    for (int s : {0, 1, 2, 4}) {
        const GAMESTAGEBANKLIST& stage = GameStageBankTable[s];
        for (int i = 0; i < stage.count; ++i)
            if (stage.list[i].bank == bank) return true;
    }
    return DtIsSt06WorldBank(bank);
}

namespace {

bool IsSceneBank(int bank) {
    for (const st01::Scene& s : st01::kScene)
        if (s.bank == bank) return true;
    return false;
}

}  // namespace

bool DtWorldContent(int bank, BankWriter* w) {
    if (DtIsSt02WorldBank(bank)) return DtSt02WorldContent(bank, w);
    if (DtIsSt03WorldBank(bank)) return DtSt03WorldContent(bank, w);
    if (DtIsSt04WorldBank(bank)) return DtSt04WorldContent(bank, w);
    if (DtIsSt06WorldBank(bank)) return DtSt06WorldContent(bank, w);
    if (DtIsSt05WorldBank(bank)) return DtSt05WorldContent(bank, w);
    if (bank == st01::kTextureBank) {
        w->Add(0, "QTEX", DtSurfaceTextureChunk());
        return true;
    }
    if (!IsSceneBank(bank)) return true;
    if (w->Count() > unsigned(st01::kWorldEntry)) return false;
    while (w->Count() < unsigned(st01::kWorldEntry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    const DtWorld world = WorldOfBank(bank);
    w->Add(0, "QBCL", world.Collision());
    for (const st01::Scene& s : st01::kScene)
        if (s.bank == bank) w->Add(0, "QCAM", DtCameraPath(s.keys, s.keyCount));
    w->Add(0, "QTTB", world.TextureTable());
    w->Add(0, "QMDL", world.Model());
    // A hall without a sky has an empty one: the scene's script adds the sky's object to every
    // scene.
    w->Add(0, "QTTB", world.HasSky() ? world.SkyTextureTable() : QxWriteTextureTable({}));
    w->Add(0, "QMDL", world.HasSky() ? world.SkyModel() : QxModelFile(QxModelBuilder()));
    return true;
}
