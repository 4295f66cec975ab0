// The player effects that belong to the HUD, in bank 60's player effect data: the magazine
// (a strip of thirty rounds in the player's bottom corner, a round gone with every shot and a
// case thrown out, the old rounds fading and a full load sliding in at a reload), the muzzle
// flash at the aim, the gun in the hand with its magazine change and the grenade of a throw,
// and the blood of the heavy hits. The magazine and the flash stand in the 2D environment,
// whose camera looks from 200 units at a 45-degree view; the gun 10 units before the game
// camera, drawn over the world.
#include <cmath>

#include "tools/datatree/datatree.h"
#include "tools/datatree/hud_art.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr float kHeld = 100000.0f;
// Units of the 2D environment per pixel of the 640 x 480 screen, and of the game scene at the
// gun's depth (10 units, 45 degrees).
constexpr float kFlatUnit = 82.84271f / 240.0f, kGunDepth = 190.0f, kGunUnit = 4.142136f / 240.0f;
constexpr int kRounds = 30;
// Rounds stand this far before the strip, clear of its depth.
constexpr float kOver = 0.5f;
constexpr float kBulletW = 8, kBulletH = 20, kRoundApart = 7, kFirstRound = 66, kMagazineY = 456;

// The resources, after the blood drop and the dust puff.
enum : uint32_t { kBullet = 2, kStrip, kStar, kGun, kGunMirrored, kClip, kGrenade, kSplat, kResources };

std::vector<uint8_t> Dds(const DtCanvas& c) {
    QxDdsSpec spec;
    spec.width = uint32_t(c.Width());
    spec.height = uint32_t(c.Height());
    return UbPlainChunk("DDS ", QxWriteDds(spec, c.Bgra()));
}

UbBranchData Branch(int id, float end, bool atStart) {
    UbBranchData b;
    b.id = id;
    b.flags = atStart ? 0x001 : 0;
    b.endFrame = end;
    return b;
}

UbGoalKey Goal(float x, float y, float z, float duration, bool next) {
    UbGoalKey k;
    k.goal[0] = x, k.goal[1] = y, k.goal[2] = z;
    k.duration = duration;
    k.next = next ? 1 : 0;
    return k;
}

// A point of a path: where, reached how many frames after the one before.
struct Point {
    float x, y, z, frames;
};
UbMomData Path(std::initializer_list<Point> points) {
    UbKeyRecords keys;
    size_t i = 0;
    for (const Point& p : points) keys.push_back(UbTranslateGoalKey(Goal(p.x, p.y, p.z, p.frames, ++i < points.size())));
    return UbMom(8, UbListsBlock({keys}).U32(0));
}
// A vector goal (kind 28 rotate in degrees about z, 48 scale in x and y) through `values`.
struct Step {
    float v, frames;
};
UbMomData Vector(uint32_t kind, std::initializer_list<Step> steps) {
    UbKeyRecords keys;
    size_t i = 0;
    for (const Step& s : steps) {
        const float x = kind == 28 ? 0.0f : s.v, z = kind == 28 ? s.v : 1.0f;
        keys.push_back(UbVectorGoalKey(Goal(x, kind == 28 ? 0.0f : s.v, z, s.frames, ++i < steps.size())));
    }
    return UbMom(kind, UbListsBlock({keys}).U32(0));
}
// The alpha through `steps` at full colour.
UbMomData Alpha(std::initializer_list<Step> steps) {
    UbKeyRecords a;
    size_t i = 0;
    for (const Step& s : steps) a.push_back(UbScalarGoalKey(s.v, s.frames, ++i < steps.size()));
    const UbKeyRecords one = {UbScalarGoalKey(1, 0, 0)};
    return UbMom(204, UbListsBlock({one, one, one, a}).U32(0).U32(0).U32(3));
}

// A quad of `resource`, `w` x `h` units, made `start` frames into its branch and living
// `life` frames (for ever when negative), moved by the lists given (the first is the one it
// starts with; list ids as given).
UbLeafControl Quad(uint32_t resource, float w, float h, float start, float life, std::vector<UbMomList> lists,
                   uint32_t blend = 3, uint32_t flags = 0) {
    UbLeafControl c;
    c.flags = flags;
    c.nodeKind = 8;
    c.lifeMin = life;
    c.emitStart = start;
    c.emitInterval = 0.0f;  // one, at its start
    c.extent1 = w / 2;
    c.extent2 = h / 2;
    c.blend = blend;
    c.resources[0] = {resource};
    c.lists = std::move(lists);
    return c;
}
UbMomList List(int id, std::vector<UbMomData> moms) {
    UbMomList l;
    l.id = id;
    l.moms = std::move(moms);
    return l;
}

// ---- the magazine -------------------------------------------------------------------------

// Screen pixels of the 4:3 screen as 2D-environment units.
float FlatX(int p, float px) { return (p == 0 ? px - 320.0f : 320.0f - px) * kFlatUnit; }
float FlatY(float py) { return (240.0f - py) * kFlatUnit; }
float RoundX(int p, int i) { return FlatX(p, kFirstRound + kRoundApart * float(i)); }

// The magazine's leaves: its strip of empty places and `rounds` rounds. A new leaf of control
// 0 takes list 0, so every list here is list 0. A reload restarts the state of the rounds left,
// which stands on after it (under the full load, drawn the same) until a shot reaches it, so
// the strip is opaque: drawn twice it looks the same.
void Magazine(UbBranchData* b, int p, int rounds) {
    const float y = FlatY(kMagazineY), stripX = (RoundX(p, 0) + RoundX(p, kRounds - 1)) / 2;
    const float stripW = kRoundApart * kRounds * kFlatUnit, h = kBulletH * kFlatUnit, w = kBulletW * kFlatUnit;
    b->leaves.push_back(Quad(kStrip, stripW, h, 0, -1, {List(0, {Path({{stripX, y, 0, 0}})})}));
    for (int i = 0; i < rounds; ++i)
        b->leaves.push_back(Quad(kBullet, w, h, 0, -1, {List(0, {Path({{RoundX(p, i), y, kOver, 0}})})}));
}

UbTrunkData MagazineTrunk(int p) {
    UbTrunkData t;
    t.branches.push_back(Branch(0, kHeld, false));  // the base: the states draw it all
    t.branches.push_back(Branch(1, kHeld, false));
    for (int id = 2; id <= 32; ++id) {
        UbBranchData b = Branch(id, kHeld, false);
        Magazine(&b, p, 32 - id);
        t.branches.push_back(b);
    }
    // The reload: the strip, and a full load sliding in round by round; it stands until the
    // next shot.
    UbBranchData reload = Branch(33, kHeld, false);
    Magazine(&reload, p, 0);
    const float y = FlatY(kMagazineY), h = kBulletH * kFlatUnit, w = kBulletW * kFlatUnit;
    for (int i = 0; i < kRounds; ++i) {
        const float x = RoundX(p, i);
        reload.leaves.push_back(Quad(kBullet, w, h, 1.0f + 0.6f * float(i), -1,
                                     {List(0, {Path({{x, y + 14 * kFlatUnit, kOver, 0}, {x, y, kOver, 3}}), Alpha({{0.3f, 0}, {1, 3}})})}));
    }
    t.branches.push_back(reload);
    // Each shot throws a spent case out of the strip's end.
    for (int id = 40; id <= 49; ++id) {
        UbBranchData b = Branch(id, 6.0f, false);
        const float x0 = FlatX(p, kFirstRound + kRoundApart * kRounds + 4), x1 = FlatX(p, kFirstRound + kRoundApart * kRounds + 22);
        const float y0 = FlatY(kMagazineY), turn = p == 0 ? -200.0f : 200.0f;
        b.leaves.push_back(Quad(kBullet, w * 0.8f, h * 0.6f, 0, 6,
                                {List(0, {Path({{x0, y0, kOver, 0}, {(x0 + x1) / 2, y0 + 18 * kFlatUnit, kOver, 3}, {x1, y0 + 6 * kFlatUnit, kOver, 3}}),
                                          Vector(28, {{0, 0}, {turn, 6}}), Alpha({{1, 0}, {1, 3}, {0, 3}})})}));
        t.branches.push_back(b);
    }
    return t;
}

// ---- the flash, the gun and the blood -----------------------------------------------------

// The flash at the aim: a burst of light open at its middle (the target stays in sight),
// widening and gone in three frames.
UbTrunkData MuzzleTrunk() {
    UbTrunkData t;
    t.endFrame = kDtMuzzleFrames;
    UbBranchData b = Branch(0, kDtMuzzleFrames, true);
    const float size = 44 * kFlatUnit;
    b.leaves.push_back(Quad(kStar, size, size, 0, 3,
                            {List(0, {Path({{0, 0, 0, 0}}), Vector(48, {{0.7f, 0}, {1.3f, 3}}), Vector(28, {{0, 0}, {25, 3}}),
                                      Alpha({{1, 0}, {1, 1}, {0, 2}})})},
                            4));
    t.branches.push_back(b);
    return t;
}

// The gun in the hand, which comes into view only to be reloaded: at a reload it rises at the
// player's side of the view, above the magazine (clear of the subtitles in the middle and of
// the other player's credit notice), its magazine drops out and a full one goes in, and it
// sinks again; while a grenade is held it rises at the same side and is thrown toward the aim.
// Both are drawn over the world.
UbTrunkData WeaponTrunk(int p) {
    UbTrunkData t;
    const float side = p == 0 ? 1.0f : -1.0f, z = kGunDepth;
    const uint32_t over = 0x800 | 0x080;  // no depth test or write
    // The reload runs 1.67 times the frame: its 35 frames are the 21 of the reload.
    UbBranchData reload = Branch(0, kHeld, false);
    const float gw = 120 * kGunUnit, gh = 78 * kGunUnit, gx = -side * 238 * kGunUnit, up = -120 * kGunUnit, down = -300 * kGunUnit;
    reload.leaves.push_back(Quad(p == 0 ? kGun : kGunMirrored, gw, gh, 0, 35,
                                 {List(0, {Path({{gx, down, z, 0}, {gx, up, z, 7}, {gx, up, z, 21}, {gx, down, z, 7}})})}, 3, over));
    // The grip's foot: a third of the gun's width from its back, under it.
    const float cx = gx - side * 0.28f * gw, cy = up - 0.4f * gh, cw = 20 * kGunUnit, ch = 28 * kGunUnit;
    reload.leaves.push_back(Quad(kClip, cw, ch, 8, 10, {List(0, {Path({{cx, cy, z + 0.1f, 0}, {cx, cy - 70 * kGunUnit, z + 0.1f, 9}}), Alpha({{1, 0}, {0, 10}})})}, 3, over));
    reload.leaves.push_back(Quad(kClip, cw, ch, 17, 10, {List(0, {Path({{cx, cy - 70 * kGunUnit, z + 0.1f, 0}, {cx, cy, z + 0.1f, 9}})})}, 3, over));
    UbBranchData toss = Branch(1, 60.0f, false);
    const float hx = -side * 210 * kGunUnit, low = -300 * kGunUnit, held = -130 * kGunUnit, size = 30 * kGunUnit;
    toss.leaves.push_back(Quad(kGrenade, size, size * 1.3f, 0, -1,
                               {List(0, {Path({{hx, low, z, 0}, {hx, held, z, 8}})}),
                                List(1, {Path({{hx, held, z, 0}, {0, 20 * kGunUnit, z - 40, 12}}), Alpha({{1, 0}, {1, 8}, {0, 4}})})},
                               3, over));
    t.branches = {reload, toss};
    return t;
}

// Blood over the screen from a heavy hit: branch 0 with one player, 1 and 2 on player 0's and
// player 1's half; it runs down and fades in 30 frames.
UbTrunkData DamageTrunk() {
    UbTrunkData t;
    t.endFrame = 30.0f;
    for (int id = 0; id < 3; ++id) {
        UbBranchData b = Branch(id, 30.0f, false);
        const float centre = id == 0 ? 0.0f : id == 1 ? -60.0f : 60.0f;
        const float spots[3][3] = {{-40, 20, 50}, {10, -15, 70}, {45, 30, 40}};  // x, y, size in units
        for (const auto& s : spots) {
            const float x = centre + s[0] * (id == 0 ? 1.0f : 0.5f), y = s[1], size = s[2] * (id == 0 ? 1.0f : 0.7f);
            b.leaves.push_back(Quad(kSplat, size, size, 0, 30,
                                    {List(0, {Path({{x, y, 0, 0}, {x, y - 12, 0, 30}}), Vector(48, {{0.6f, 0}, {1.0f, 4}}),
                                              Alpha({{0.9f, 0}, {0.9f, 12}, {0, 18}})})}));
        }
        t.branches.push_back(b);
    }
    return t;
}

}  // namespace

std::vector<UbResource> DtHudEffectResources() {
    std::vector<UbResource> r;
    DtCanvas strip(int(kRoundApart) * kRounds + 2, int(kBulletH));
    const DtCanvas slot = DtBulletSlot(int(kBulletW), int(kBulletH));
    for (int i = 0; i < kRounds; ++i) strip.Paste(slot, 1 + int(kRoundApart) * i - 1, 0);
    const DtCanvas gun = DtPistol(120, 78);
    for (const DtCanvas& c : {DtBullet(int(kBulletW), int(kBulletH)), strip, DtStar(64, 64), gun, gun.Mirrored(),
                              DtMagazineClip(20, 28), DtGrenade(30, 40), DtSplat(128, 128, 5)})
        r.push_back({Dds(c), -1});
    static_assert(kResources - kBullet == 8 && kResources == kDtHudEffectResourcesEnd, "one picture for each resource");
    return r;
}

void DtHudEffectTrunks(std::vector<UbTrunkData>* trunks) {
    auto& t = *trunks;
    for (int p = 0; p < 2; ++p) {
        t[size_t(8 + p)] = MagazineTrunk(p);
        t[size_t(11 + p)] = MuzzleTrunk();
        t[size_t(25 + p)] = WeaponTrunk(p);
    }
    t[24] = DamageTrunk();
}
