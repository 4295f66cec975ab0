// What the crawlers' banks are built with (crawler_kit.cpp): a creature's skeleton of joints at
// rest and its legs; its body of solids of revolution skinned to the joints, each shown by a
// damage part, in three grades (whole, bloodied, torn); its chitin textures in the colours of its
// palette; its motions as key poses of joint turns over the hips' own track, with the scuttle of
// its legs; and its hit shapes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/ulfrexwriter/ub_params.h"

namespace dtcrawl {

struct P3 {
    float x, y, z;
};
inline P3 Add(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 Mul(P3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline P3 Lerp(P3 a, P3 b, float t) { return Add(a, Mul(Sub(b, a), t)); }
inline P3 MirrorX(P3 p) { return {-p.x, p.y, p.z}; }

// A joint at rest in the body frame (not an offset), after its parent.
struct Joint {
    int parent;
    P3 at;
};
// A leg: hip and knee nodes (knee -1 for a leg of one piece), its side (-1 the body's -x) and
// the group of the scuttle it steps with.
struct Leg {
    int hip, knee;
    float side;
    int group;
};

constexpr int kAtlas = 128;
struct Area {
    int x0, y0, x1, y1;
};
// The atlas: the back's plates, the legs, the head, the torn flesh.
constexpr Area kBack = {0, 0, 64, 64}, kLegArea = {64, 0, 128, 64}, kHeadArea = {0, 64, 64, 128},
               kWound = {64, 64, 128, 128};

struct Colour {
    float r, g, b;
};
// A creature's colours: its plates (with their chevrons and bands), its legs (with the rings at
// the joints), its head, its flesh, the ichor of a wound, its fangs and eyes.
struct Palette {
    Colour carapace, carapaceDark, chevron, band;
    Colour legDark, legLight, ring;
    Colour head, headLight;
    Colour flesh, meat, ichor;
    Colour fang, eye;
};

enum Shape { kEgg, kTaper };
enum { kChitin = 0, kFang = 1, kEye = 2 };
// One piece: a solid of revolution from `a` to `b` (an egg, or a taper from ra to rb with round
// ends), `wide` and `tall` its cross-section's shares, on `bone` from a (blending into
// `fromBone` near a and `toBone` near b), shown by damage part `part` (-1: always).
struct Piece {
    int part;
    Shape shape;
    P3 a, b;
    float ra, rb;
    float wide, tall;
    int bone, fromBone, toBone;
    Area area;
    int material;  // kChitin, kFang, kEye
};

// An egg from `a` to `b`, and a taper between two joints of `joints` (on the first, blending
// into its parent and the second) or between two points on one bone; always shown.
Piece EggPiece(P3 a, P3 b, float r, float wide, float tall, int bone, int from, int to, Area area, int material = kChitin);
Piece TaperPiece(const Joint* joints, int from, int to, float ra, float rb, Area area, int material = kChitin);
Piece TaperAtPiece(P3 a, P3 b, float ra, float rb, int bone, Area area, int material = kChitin);

struct Creature {
    const Joint* joints;
    int nodes;
    int meshes;  // damage-mesh nodes after the joints
    const Leg* legs;
    int legCount;
    int head;     // the node the head tracker turns, at rest turned by `headYaw` (-1 none)
    int headYaw;  // binary angle about y
    P3 boundsCentre;
    float boundsRadius;
    Palette palette;
    // A leaf node at rest pitched by `tiltPitch` about x (-1 none), so that its axes point where
    // the game reads a heading from; the motions leave it alone.
    int tilted = -1;
    int tiltPitch = 0;
};

// The texture list: the clean chitin, then the wounded.
std::vector<uint8_t> Textures(const Palette& palette);
// Part model `grade`: 0 every piece, 1 only the parts' pieces bloodied, 2 only the parts' pieces
// torn (a head without its eyes and fangs).
std::vector<uint8_t> Body(const Creature& c, const std::vector<Piece>& pieces, int grade);

// A model of one node (no bones) of the pieces, in `colour` and glowing by `glow` (0 to 1).
std::vector<uint8_t> RigidModel(const std::vector<Piece>& pieces, Colour colour, float glow);

// The motions below are made for the creature named last.
void UseCreature(const Creature* c);
const Creature& Current();

// A key pose: turns of nodes in degrees (x, then y, then z), and the hips' rise, advance and
// sideways shift.
struct Pose {
    std::map<int, P3> turn;
    float rise = 0.0f, ahead = 0.0f, aside = 0.0f;

    Pose& T(int node, float x, float y = 0, float z = 0) {
        turn[node] = {x, y, z};
        return *this;
    }
    // A leg swung forward by `sweep` and lifted by `lift` at its hip, its knee bent by `bend`
    // (each towards its own side's outside: the sides mirror).
    Pose& L(const Leg& leg, float sweep, float lift, float bend = 0.0f);
    // Both legs of the current creature's row `row` (legs 2 row and 2 row + 1) alike.
    Pose& Row(int row, float sweep, float lift, float bend = 0.0f);
    Pose& All(float sweep, float lift, float bend = 0.0f);
    Pose& Hips(float rise_, float ahead_ = 0.0f, float aside_ = 0.0f) {
        rise = rise_, ahead = ahead_, aside = aside_;
        return *this;
    }
};

struct Key {
    int frame;
    Pose pose;
};

// A motion of `length` frames through the keys: slerped turns on every node a key turns, the
// hips' track carrying the body's root movement. Without `hips` the motion has no track on the
// hips (a flinch blended over another motion).
std::vector<uint8_t> WriteMotion(int length, const std::vector<Key>& keys, bool hips = true);
// The scuttle: the legs of the two groups in turn, each swung forward in the air and pushed back
// on the ground, over `cycles` cycles of `cycle` frames from `from`, the body advancing `stride`
// a cycle from `startAhead`; `base` holds the rest of the pose.
void Scuttle(std::vector<Key>* keys, int from, int cycles, int cycle, float stride, float startAhead, const Pose& base,
             float rise = 0.0f);

// Hit shapes: spheres at points of the body, capsules from each listed joint to the next.
struct ShapeSphere {
    int node;
    P3 at;
    float radius;
};
struct ShapeLimb {
    int node, to;
};
std::vector<uint8_t> Shapes(const Creature& c, const std::vector<ShapeSphere>& spheres,
                            const std::vector<ShapeLimb>& limbs, float limbRadius, const std::vector<int>& headNodes,
                            const std::vector<int>& bodyNodes);

// Effect sets' pieces: a 32 x 32 soft spot of `rgb` (its alpha falling off to the rim by `power`)
// as a texture resource, and a burst of `count` quads of texture `resource` thrown out within
// `spread` (x, y, z) over their `life`, fading in its second half, `count` more every `every`
// frames for `emitFor` (once when negative), the trunk ending after `frames`.
std::vector<uint8_t> Spot(const float (&rgb)[3], float power);
UbTrunkData Burst(uint32_t resource, int count, float size, const float (&spread)[3][2], float life, float every,
                  float emitFor, float frames);

}  // namespace dtcrawl
