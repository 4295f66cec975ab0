// The fourth stage's banks the tree writes besides the boss's: every bank of the stage's list is
// there, if only empty (zh05a, stage04_0intro), the common texture bank 4 holds the stage's
// surfaces, and the boss arena's ground and yard pieces of bank 160 are laid in the arena's own
// places (the blocks add them at the origin) out of the views the arena's cameras take of the
// boss.
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/director/stage_banks.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/world_kit.h"

namespace {

constexpr int kStage4 = 3;
constexpr int kTextureBank = kDtStage4TextureBank;  // its common texture slot too

using P3 = st01::P3;

// Where the arena's cameras look at the boss from: the yard's pieces keep clear of these lines.
struct Sight {
    float x0, z0, x1, z1;
};
const Sight kSights[] = {
    {-157, -520, -157, -742}, {-150, -590, -157, -742}, {-120, -650, -157, -742}, {-157, -250, -157, -456},
    {-150, -330, -157, -456}, {-120, -370, -157, -456}, {20, 210, 0, 0},          {10, 170, 0, 0},
    {60, 600, -16, 473},      {-110, 630, 60, 608},     {-80, 600, 60, 608},      {610, 660, 489, 614},
    {790, 780, 795, 592},     {870, 770, 880, 592},     {790, 780, 900, 588},     {870, 770, 748, 587},
    {846, 700, 846, 475},     {848, 665, 848, 587},
};
constexpr float kClear = 40.0f;

float DistanceToSight(float x, float z, const Sight& s) {
    const float dx = s.x1 - s.x0, dz = s.z1 - s.z0;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0.0f ? ((x - s.x0) * dx + (z - s.z0) * dz) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : t > 1.2f ? 1.2f : t;  // a little past the boss too
    const float px = s.x0 + t * dx - x, pz = s.z0 + t * dz - z;
    return std::sqrt(px * px + pz * pz);
}

bool InSight(float x, float z, float size) {
    for (const Sight& s : kSights)
        if (DistanceToSight(x, z, s) < kClear + size) return true;
    return false;
}

// The pieces of one part of the yard, scattered over a rectangle: stone blocks, stacked crates
// and fence lengths, none in a camera's sight of the boss.
struct Scatter {
    float x0, z0, x1, z1;
    int count;
    uint32_t seed;
};

void Yard(DtWorld& w, const Scatter& s) {
    uint32_t seed = s.seed;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int placed = 0, tries = 0; placed < s.count && tries < s.count * 20; ++tries) {
        const float x = s.x0 + (s.x1 - s.x0) * next(), z = s.z0 + (s.z1 - s.z0) * next();
        const float kind = next(), a = next(), b = next();
        if (kind < 0.4f) {
            // A weathered stone block, sometimes with a smaller one on it.
            const float hx = 6.0f + 10.0f * a, hz = 6.0f + 10.0f * b, h = 5.0f + 14.0f * next();
            if (InSight(x, z, hx > hz ? hx : hz)) continue;
            w.Box({x - hx, 0.0f, z - hz}, {x + hx, h, z + hz}, kSurfConcrete, 24.0f, kNoCollision);
            if (a > 0.5f) w.Box({x - hx * 0.5f, h, z - hz * 0.4f}, {x + hx * 0.3f, h + 6.0f, z + hz * 0.5f}, kSurfConcrete, 24.0f, kNoCollision);
        } else if (kind < 0.7f) {
            // Crates, one or two high.
            const float c = 5.0f + 3.0f * a;
            if (InSight(x, z, c * 2.0f)) continue;
            w.Box({x - c, 0.0f, z - c}, {x + c, c * 2.0f, z + c}, kSurfCrate, 0.0f, kNoCollision);
            if (b > 0.5f) w.Box({x - c * 0.8f, c * 2.0f, z - c * 0.8f}, {x + c * 0.8f, c * 3.6f, z + c * 0.8f}, kSurfCrate, 0.0f, kNoCollision);
        } else {
            // A length of wooden fence, along x or along z.
            const float half = 18.0f + 20.0f * a, h = 10.0f + 4.0f * b;
            if (InSight(x, z, half)) continue;
            if (next() < 0.5f) {
                w.WallZ(z, x - half, x + half, 0.0f, h, 1, kSurfWood, 20.0f, kNoCollision);
                w.WallZ(z - 0.5f, x - half, x + half, 0.0f, h, -1, kSurfWood, 20.0f, kNoCollision, 0.8f);
            } else {
                w.WallX(x, z - half, z + half, 0.0f, h, 1, kSurfWood, 20.0f, kNoCollision);
                w.WallX(x - 0.5f, z - half, z + half, 0.0f, h, -1, kSurfWood, 20.0f, kNoCollision, 0.8f);
            }
        }
        ++placed;
    }
}

// The yard's objects 0 to 6 as the blocks show them: 0 area 1's field, 5 the ground under
// the whole arena, 1 and 2 the way from area 1 to area 2, 3 area 2's clearing, 4 its far side
// towards area 3, 6 area 3's corner.
DtWorld ArenaPiece(int object) {
    DtWorld w(kTextureBank);
    switch (object) {
    case 0:
        w.Floor(-420.0f, -1050.0f, 120.0f, -160.0f, 0.15f, kSurfDirt, 16.0f, kNoCollision);
        Yard(w, {-420.0f, -1050.0f, 120.0f, -160.0f, 40, 0x1A2Bu});
        break;
    case 1: Yard(w, {-380.0f, -200.0f, -60.0f, 120.0f, 14, 0x3C4Du}); break;
    case 2: Yard(w, {60.0f, -220.0f, 320.0f, 120.0f, 14, 0x5E6Fu}); break;
    case 3: Yard(w, {-260.0f, -160.0f, 260.0f, 420.0f, 30, 0x7081u}); break;
    case 4: Yard(w, {-200.0f, 420.0f, 560.0f, 860.0f, 30, 0x92A3u}); break;
    case 5: w.Floor(-600.0f, -1200.0f, 1200.0f, 1000.0f, 0.0f, kSurfPavement, 24.0f, kNoCollision); break;
    case 6: Yard(w, {560.0f, 380.0f, 1100.0f, 900.0f, 34, 0xB4C5u}); break;
    default: break;
    }
    return w;
}

}  // namespace

bool DtIsStage4Bank(int bank) {
    const GAMESTAGEBANKLIST& stage = GameStageBankTable[kStage4];
    for (int i = 0; i < stage.count; ++i)
        if (stage.list[i].bank == bank) return true;
    return false;
}

void DtStage4Content(int bank, BankWriter* w) {
    // The stage's surfaces: the texture list of common slot 4.
    if (bank == kTextureBank) w->Add(0, "QTEX", DtSurfaceTextureChunk());
}

std::vector<uint8_t> DtSt4ArenaModel(int object) { return ArenaPiece(object).Model(); }

std::vector<uint8_t> DtSt4ArenaTextureTable(int object) { return ArenaPiece(object).TextureTable(); }
