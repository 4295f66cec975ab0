// The human zombies' bodies: the 39-node skeleton at rest, skinned tubes shaped on its bones
// (head, torso, arms, hands, legs, feet), each piece on the node that shows it as the damage
// parts ask, and the body textures drawn by code: noise-woven cloth, mottled skin, a face, blood.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <GL/gl.h>

#include "qxlib/Math/qxmath.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_carriers.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// ---- the skeleton -------------------------------------------------------------------------

struct Bone {
    int parent;
    float x, y, z;  // from the parent, at rest
};

// The body faces +z; chains 4-10 (leg) and 21-27 (arm) are on its -x side, 11-17 and 32-38
// mirror them. Heights in units of the hips' 10: the head's top stands near 18.7.
const Bone kSkeleton[kDtZombieSkeletonNodes] = {
    {-1, 0, 0, 0},                 // 0 base on the floor
    {0, 0, kDtZombieHipsHeight, 0},  // 1 hips, the root bone
    {1, 0, 0, 0},                  // 2 lower body
    {2, 0, -0.4f, 0},              // 3 pelvis
    {3, -1.35f, -0.3f, 0},         // 4 hip joint
    {4, 0, 0, 0},                  // 5 thigh
    {5, 0.38f, -4.4f, 0.25f},      // 6 knee and shin; knees close, as a shambler's
    {6, -0.55f, -4.2f, -0.35f},    // 7 ankle
    {7, 0, -0.35f, 0.15f},         // 8 foot
    {8, 0, -0.3f, 1.3f},           // 9 toes
    {9, 0, 0, 0.6f},               // 10 toe tip
    {3, 1.35f, -0.3f, 0},          // 11
    {11, 0, 0, 0},                 // 12
    {12, -0.38f, -4.4f, 0.25f},    // 13
    {13, 0.55f, -4.2f, -0.35f},    // 14
    {14, 0, -0.35f, 0.15f},        // 15
    {15, 0, -0.3f, 1.3f},          // 16
    {16, 0, 0, 0.6f},              // 17
    {1, 0, 0.3f, 0},               // 18 spine
    {18, 0, 1.3f, 0.05f},          // 19 waist
    {19, 0, 2.0f, 0.05f},          // 20 chest
    {20, -0.55f, 1.75f, -0.1f},     // 21 collar bone (on the chest: parents come first)
    {21, -1.75f, -0.15f, -0.1f},   // 22 shoulder
    {22, 0, 0, 0},                 // 23
    {23, 0, 0, 0},                 // 24 upper arm
    {24, -0.15f, -3.2f, 0},        // 25 elbow and forearm
    {25, 0, -2.9f, 0.1f},          // 26 wrist
    {26, 0, -0.35f, 0},            // 27 hand
    {20, 0, 1.0f, -0.05f},         // 28 upper spine
    {28, 0, -0.4f, 0.35f},         // 29 the chest's centre
    {28, 0, 1.35f, 0.05f},         // 30 neck
    {30, 0, 0.95f, 0.1f},          // 31 head
    {20, 0.55f, 1.75f, -0.1f},      // 32
    {32, 1.75f, -0.15f, -0.1f},    // 33
    {33, 0, 0, 0},                 // 34
    {34, 0, 0, 0},                 // 35
    {35, 0.15f, -3.2f, 0},         // 36
    {36, 0, -2.9f, 0.1f},          // 37
    {37, 0, -0.35f, 0},            // 38
};

struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Unit(V3 a) {
    const float l = std::sqrt(Dot(a, a));
    return l > 1e-6f ? a * (1.0f / l) : V3{0, 1, 0};
}

V3 RestWorld(int node) {
    V3 p = {0, 0, 0};
    for (int n = node; n >= 0; n = kSkeleton[n].parent) p = p + V3{kSkeleton[n].x, kSkeleton[n].y, kSkeleton[n].z};
    return p;
}

// A body's frame: its size, and how far its shoulders and hips stand apart.
struct Frame {
    float scale = 1.0f, breadth = 1.0f;
};
// The collar bones, the shoulders and the hip joints carry the breadth.
bool Broadens(int node) { return node == 4 || node == 11 || node == 21 || node == 22 || node == 32 || node == 33; }
V3 Offset(int node, const Frame& f) {
    const Bone& b = kSkeleton[node];
    return V3{Broadens(node) ? b.x * f.breadth : b.x, b.y, b.z} * f.scale;
}
V3 RestWorld(int node, const Frame& f) {
    V3 p = {0, 0, 0};
    for (int n = node; n >= 0; n = kSkeleton[n].parent) p = p + Offset(n, f);
    return p;
}

// The head's rings above its node: height, half width and depth, how far forward (the jaw and
// the chin jut out past the neck), and the texture's v there.
struct HeadRing {
    float y, rx, rz, ahead, v;
};
const HeadRing kHeadRings[] = {{-0.35f, 0.5f, 0.5f, 0.5f, 0.0f},   {-0.12f, 0.78f, 0.85f, 0.45f, 0.1f},
                               {0.25f, 0.92f, 1.05f, 0.32f, 0.28f}, {0.7f, 1.02f, 1.12f, 0.18f, 0.47f},
                               {1.15f, 1.04f, 1.12f, 0.15f, 0.66f}, {1.6f, 0.88f, 0.96f, 0.12f, 0.82f},
                               {1.95f, 0.52f, 0.6f, 0.12f, 0.94f},  {2.1f, 0.05f, 0.05f, 0.12f, 1.0f}};
// Around the head at the eyes' height, in units: how far across the face a step in u goes.
constexpr float kHeadRound = 6.7f;

// The height above the head's node that the head texture's v shows.
float HeadHeight(float v) {
    const size_t n = sizeof kHeadRings / sizeof kHeadRings[0];
    for (size_t i = 1; i < n; ++i)
        if (v <= kHeadRings[i].v) {
            const HeadRing &a = kHeadRings[i - 1], &b = kHeadRings[i];
            return a.y + (b.y - a.y) * (v - a.v) / (b.v - a.v);
        }
    return kHeadRings[n - 1].y;
}

// ---- textures -----------------------------------------------------------------------------

constexpr int kTex = 256;

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Lattice(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }
// Value noise that wraps every `period` cells, so the tubes' seams do not show.
float Noise(float x, float y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return Lattice(((i % period) + period) % period, j, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
// Four octaves over texture coordinates u, v in 0..1 (u wraps).
float Fbm(float u, float v, float scale, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = int(scale);
    for (int o = 0; o < 4; ++o) {
        sum += amp * Noise(u * float(period), v * float(period), period, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// Regions of the body atlas, in texels: what each piece's u (around) and v (along) cover.
struct Region {
    int x0, y0, x1, y1;
};
constexpr Region kTorso = {0, 0, 128, 96}, kHead = {128, 0, 256, 96}, kArm = {0, 96, 64, 224},
                 kLeg = {64, 96, 128, 224}, kFoot = {128, 96, 160, 160}, kHand = {160, 96, 192, 160},
                 kFlesh = {192, 96, 256, 160};

enum Cloth { kPlain, kPlaid, kStripes, kWeave };

struct Look {
    Rgb skin, shirt, shirt2, trousers, shoes, hair;
    Cloth shirtKind, trouserKind;
    float sleeve;      // 0: no sleeves, 0.5 to the elbow, 1 to the wrist (of the arm's v)
    float belt;        // torso v of the trousers' top
    bool tie, bald, bareFeet;
};

// Office worker, labourer, patient, vagrant.
const Look kLooks[kDtZombieLooks] = {
    {{0.62f, 0.66f, 0.55f}, {0.78f, 0.8f, 0.82f}, {0.6f, 0.1f, 0.1f}, {0.22f, 0.23f, 0.27f}, {0.07f, 0.06f, 0.06f},
     {0.12f, 0.1f, 0.08f}, kWeave, kWeave, 1.0f, 0.3f, true, false, false},
    {{0.6f, 0.58f, 0.45f}, {0.62f, 0.12f, 0.1f}, {0.1f, 0.08f, 0.07f}, {0.2f, 0.28f, 0.45f}, {0.3f, 0.2f, 0.11f},
     {0.25f, 0.17f, 0.1f}, kPlaid, kWeave, 0.55f, 0.28f, false, false, false},
    {{0.66f, 0.7f, 0.7f}, {0.45f, 0.66f, 0.62f}, {0.38f, 0.56f, 0.53f}, {0.45f, 0.62f, 0.6f}, {0.6f, 0.64f, 0.63f},
     {0.2f, 0.2f, 0.2f}, kPlain, kPlain, 0.45f, 0.12f, false, true, true},
    {{0.47f, 0.44f, 0.36f}, {0.75f, 0.72f, 0.62f}, {0.3f, 0.3f, 0.25f}, {0.46f, 0.42f, 0.3f}, {0.16f, 0.12f, 0.09f},
     {0.08f, 0.07f, 0.06f}, kStripes, kWeave, 0.0f, 0.3f, false, false, false},
};

class Atlas {
public:
    Atlas() : px_(size_t(kTex) * kTex * 4, 0) {}
    void Put(int x, int y, Rgb c) {
        uint8_t* p = &px_[size_t(y * kTex + x) * 4];
        auto b = [](float v) { return uint8_t(std::lrint(std::min(1.0f, std::max(0.0f, v)) * 255.0f)); };
        p[0] = b(c.b), p[1] = b(c.g), p[2] = b(c.r), p[3] = 255;
    }
    // Every texel of region r with its (u, v) in 0..1 (v from the region's bottom row).
    template <class F>
    void Fill(const Region& r, F f) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                Put(x, y, f((float(x - r.x0) + 0.5f) / float(r.x1 - r.x0), (float(y - r.y0) + 0.5f) / float(r.y1 - r.y0)));
    }
    const std::vector<uint8_t>& Pixels() const { return px_; }

private:
    std::vector<uint8_t> px_;
};

Rgb SkinAt(const Look& l, float u, float v, uint32_t seed) {
    const float m = Fbm(u, v, 6, seed), veins = Fbm(u * 2.0f, v, 10, seed + 7);
    Rgb c = Scale(l.skin, 0.78f + 0.35f * m);
    // Bruised patches and dark veins: the dead look.
    c = Mix(c, {0.35f, 0.3f, 0.38f}, std::max(0.0f, Fbm(u, v, 3, seed + 3) - 0.58f) * 1.8f);
    if (std::fabs(veins - 0.5f) < 0.025f) c = Scale(c, 0.7f);
    return c;
}

Rgb ClothAt(Cloth kind, Rgb a, Rgb b, float u, float v, float across, float along, uint32_t seed) {
    const float grain = Fbm(u, v, 16, seed);
    Rgb c = a;
    switch (kind) {
    case kPlaid: {
        const float s = std::fmod(u * across, 1.0f), t = std::fmod(v * along, 1.0f);
        const float band = (s < 0.3f ? 0.5f : 0.0f) + (t < 0.3f ? 0.5f : 0.0f);
        c = Mix(a, b, band);
        if (std::fabs(s - 0.65f) < 0.03f || std::fabs(t - 0.65f) < 0.03f) c = Mix(c, {0.85f, 0.8f, 0.6f}, 0.5f);
        break;
    }
    case kStripes:
        c = std::fmod(v * along * 2.0f, 1.0f) < 0.25f ? b : a;
        break;
    case kWeave: {
        // A twill: fine diagonal ribs.
        const float rib = std::fmod((u * across * 8.0f + v * along * 8.0f), 1.0f);
        c = Scale(a, rib < 0.5f ? 1.0f : 0.9f);
        break;
    }
    case kPlain: break;
    }
    c = Scale(c, 0.72f + 0.4f * grain);
    // Dirt gathers in blotches.
    c = Mix(c, {0.25f, 0.22f, 0.16f}, std::max(0.0f, Fbm(u, v, 4, seed + 11) - 0.55f) * 1.6f);
    return c;
}

// Dried blood in blotches; `amount` 0 (clean) to 1 (soaked) scales how much of the cloth it takes.
Rgb Blood(Rgb c, float u, float v, float amount, uint32_t seed) {
    const float n = Fbm(u, v, 5, seed + 31);
    const float t = n - (0.72f - 0.45f * amount);
    if (t <= 0.0f) return c;
    const Rgb wet = {0.5f, 0.03f, 0.02f}, dry = {0.28f, 0.04f, 0.03f};
    return Mix(c, Mix(wet, dry, Fbm(u, v, 12, seed + 37)), std::min(1.0f, t * 9.0f));
}

// Inside the ellipse of centre (cx, cy) and radii (rx, ry): below 1.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

// The head: skin, and on the front a face drawn large and dark enough to read from a few
// metres: deep eye sockets under a brow, a gaping mouth with a row of teeth, hollow cheeks;
// hair or a bald crown, stubble on the labourer and the vagrant.
Rgb FaceAt(const Look& l, int look, float u, float v, uint32_t seed, float soak) {
    Rgb c = SkinAt(l, u, v, seed + 5);
    // Face space in units from the face's middle (u 0.25): x across to its left, y up from
    // the head's node.
    float du = u - 0.25f;
    if (du > 0.5f) du -= 1.0f;
    const float x = du * kHeadRound, y = HeadHeight(v), ax = std::fabs(x);
    const bool front = ax < 1.0f;
    if (front) {
        // Dead pale: the face a shade lighter than the skin elsewhere, so that its dark features
        // stand out from a few metres.
        c = Mix(c, {0.8f, 0.82f, 0.76f}, 0.25f);
        // Cheeks sunk in, the nose's ridge and shade.
        if (Ellipse(ax, y, 0.55f, 0.5f, 0.3f, 0.28f) < 1.0f) c = Scale(c, 0.72f);
        if (ax < 0.1f && y > 0.5f && y < 0.95f) c = Scale(c, 0.82f);
        if (Ellipse(ax, y, 0.08f, 0.55f, 0.05f, 0.04f) < 1.0f) c = {0.1f, 0.05f, 0.05f};
        // A heavy brow darkens above the sockets.
        if (ax < 0.72f && y > 1.17f && y < 1.3f) c = Scale(c, 0.6f);
        // The sockets: a dark rim fading into black, a dull glint of an eye deep inside.
        const float eye = Ellipse(ax, y, 0.36f, 1.0f, 0.27f, 0.19f);
        if (eye < 1.0f) {
            c = {0.06f, 0.04f, 0.04f};
            const Rgb glint = look == 2 ? Rgb{0.75f, 0.72f, 0.66f} : Rgb{0.72f, 0.66f, 0.28f};
            if (Ellipse(ax, y, 0.36f, 0.98f, 0.07f, 0.06f) < 1.0f) c = glint;
        } else if (eye < 2.2f) {
            c = Scale(c, 0.35f + 0.45f * (eye - 1.0f) / 1.2f);
        }
        // The mouth hangs open: a dark maw, its upper teeth in a ragged row, a swollen lip.
        const float mouth = Ellipse(x, y, 0.0f, 0.27f, 0.42f, 0.15f);
        if (mouth < 1.0f) {
            c = {0.16f, 0.02f, 0.03f};
            if (y > 0.31f && std::fmod(x * 11.0f + 20.0f, 1.0f) < 0.6f) c = {0.7f, 0.65f, 0.48f};
        } else if (mouth < 1.6f) {
            c = Mix(c, {0.35f, 0.12f, 0.12f}, 0.6f);
        }
        // Stubble round the mouth and on the jaw.
        if ((look == 1 || look == 3) && y < 0.55f && mouth >= 1.6f && Fbm(u * 4.0f, v, 40, seed + 17) > 0.5f)
            c = Mix(c, l.hair, 0.4f);
    }
    // Hair above the forehead and down the back and sides; none on the patient's crown.
    const float line = 1.45f - 0.1f * Fbm(u, v, 8, seed);
    const bool hair = !l.bald && (y > line + (front ? 0.0f : -0.5f) || y > 1.8f);
    if (hair) c = Scale(l.hair, 0.7f + 0.6f * Fbm(u * 3.0f, v, 24, seed + 13));
    // The mouth bleeds down the middle of the chin.
    const float chin = front && y < 0.2f ? 0.8f * std::max(0.0f, 1.0f - ax * 3.0f) : 0.0f;
    return Blood(c, u, v, soak * 0.4f + chin, seed + 4);
}

// The atlas of look `l`; `wounded` soaks it in blood (the damaged parts' texture).
std::vector<uint8_t> PaintAtlas(const Look& l, int look, bool wounded) {
    Atlas a;
    const uint32_t seed = 1000u + uint32_t(look) * 77u;
    const float soak = wounded ? 0.9f : 0.3f;
    a.Fill(kTorso, [&](float u, float v) {
        Rgb c;
        if (v < l.belt) {
            c = ClothAt(l.trouserKind, l.trousers, l.trousers, u, v, 12, 6, seed + 1);
            if (v > l.belt - 0.05f && l.belt > 0.2f) c = {0.1f, 0.08f, 0.06f};  // the belt
        } else {
            c = ClothAt(l.shirtKind, l.shirt, l.shirt2, u, v, 10, 8, seed + 2);
            // Buttons down the front (u 0.25 faces forward), or a tie.
            const float fu = std::fabs(u - 0.25f);
            if (l.tie && fu < 0.025f && v > l.belt + 0.1f) c = Scale(l.shirt2, 0.8f + 0.3f * Fbm(u, v, 8, seed));
            else if (fu < 0.006f) c = Scale(c, 0.75f);
            // The neck's skin above the collar; torn holes show skin.
            if (v > 0.93f) c = SkinAt(l, u, v, seed + 5);
            if (Fbm(u, v, 7, seed + 9) > 0.74f) c = Scale(SkinAt(l, u, v, seed + 5), 0.85f);
        }
        // Blood runs down the chest from the mouth.
        const float front = std::max(0.0f, 1.0f - std::fabs(u - 0.25f) * 5.0f);
        return Blood(c, u, v, soak + 0.5f * front * v, seed + 3);
    });
    a.Fill(kHead, [&](float u, float v) { return FaceAt(l, look, u, v, seed, soak); });
    a.Fill(kArm, [&](float u, float v) {
        const bool sleeve = v > 1.0f - l.sleeve;
        const Rgb c = sleeve ? ClothAt(l.shirtKind, l.shirt, l.shirt2, u, v, 6, 10, seed + 2) : SkinAt(l, u, v, seed + 6);
        return Blood(c, u, v, soak, seed + 5);
    });
    a.Fill(kLeg, [&](float u, float v) {
        Rgb c = ClothAt(l.trouserKind, l.trousers, l.trousers, u, v, 6, 12, seed + 1);
        if (Fbm(u, v, 6, seed + 21) > 0.76f) c = SkinAt(l, u, v, seed + 7);  // torn
        return Blood(c, u, v, soak * 0.8f, seed + 6);
    });
    a.Fill(kFoot, [&](float u, float v) {
        const Rgb c = l.bareFeet ? SkinAt(l, u, v, seed + 8) : Scale(l.shoes, 0.8f + 0.4f * Fbm(u, v, 8, seed + 8));
        return Blood(c, u, v, soak * 0.5f, seed + 7);
    });
    a.Fill(kHand, [&](float u, float v) { return Blood(SkinAt(l, u, v, seed + 9), u, v, soak, seed + 8); });
    a.Fill(kFlesh, [&](float u, float v) {
        const float n = Fbm(u, v, 8, seed + 41);
        Rgb c = Mix({0.55f, 0.04f, 0.04f}, {0.85f, 0.3f, 0.3f}, n);
        if (Fbm(u, v, 4, seed + 43) > 0.62f) c = {0.8f, 0.75f, 0.62f};  // bone
        return c;
    });
    return a.Pixels();
}

// ---- the pieces ---------------------------------------------------------------------------

// A ring of a tube: its centre at rest, half sizes across (x of its frame) and deep (z), the
// two bones it follows and the first one's weight, and the v it has in its region.
struct Ring {
    V3 c;
    float rx, rz;
    int boneA, boneB;
    float weightA;
    float v;
};

struct Piece {
    int part;  // the damage part whose node shows it (Zn00 numbering), -1 always shown
    Region region;
    std::vector<Ring> rings;
    V3 forward;  // the direction u 0.25 faces
};

// A ring at skeleton node `n` raised by `dy`, blending from boneA to boneB by w.
Ring At(int n, V3 d, float rx, float rz, int a, int b, float w, float v) { return {RestWorld(n) + d, rx, rz, a, b, w, v}; }

std::vector<Piece> Pieces(float build) {
    const float s = build;  // how broad the body is
    std::vector<Piece> p;
    // The pelvis (part 1), the belly (part 10) and the chest (part 11) as one torso each of
    // its own rings.
    Piece pelvis{1, kTorso, {}, {0, 0, 1}};
    pelvis.rings = {
        At(3, {0, -1.05f, 0}, 0.05f, 0.05f, 3, 3, 1, 0.0f),
        At(3, {0, -0.9f, 0}, 1.6f * s, 1.05f * s, 3, 3, 1, 0.03f),
        At(3, {0, -0.3f, 0}, 2.3f * s, 1.35f * s, 3, 3, 1, 0.1f),
        At(3, {0, 0.4f, 0}, 2.35f * s, 1.4f * s, 3, 18, 0.7f, 0.2f),
        At(18, {0, 0.2f, 0}, 2.2f * s, 1.35f * s, 3, 18, 0.4f, 0.3f),
    };
    Piece belly{10, kTorso, {}, {0, 0, 1}};
    belly.rings = {
        At(18, {0, 0.2f, 0}, 2.2f * s, 1.35f * s, 3, 18, 0.4f, 0.3f),
        At(19, {0, -0.3f, 0.05f}, 2.05f * s, 1.35f * s, 19, 18, 0.7f, 0.42f),
        At(19, {0, 0.7f, 0.1f}, 2.15f * s, 1.4f * s, 19, 20, 0.6f, 0.55f),
    };
    Piece chest{11, kTorso, {}, {0, 0, 1}};
    chest.rings = {
        At(19, {0, 0.7f, 0.1f}, 2.15f * s, 1.4f * s, 19, 20, 0.6f, 0.55f),
        At(20, {0, 0.4f, 0.1f}, 2.5f * s, 1.5f * s, 20, 20, 1, 0.68f),
        At(28, {0, -0.3f, 0.05f}, 2.65f * s, 1.45f * s, 28, 20, 0.6f, 0.8f),
        At(28, {0, 0.55f, 0}, 2.45f * s, 1.2f * s, 28, 28, 1, 0.88f),
        At(28, {0, 0.95f, 0}, 1.2f * s, 0.85f * s, 28, 30, 0.7f, 0.93f),
        At(30, {0, 0.1f, 0}, 0.62f, 0.62f, 30, 30, 1, 0.97f),
        At(30, {0, 0.9f, 0}, 0.58f, 0.6f, 30, 31, 0.5f, 1.0f),
    };
    p.push_back(pelvis), p.push_back(belly), p.push_back(chest);
    // The head (part 0): an egg a little deeper than wide, the jaw forward.
    Piece head{0, kHead, {}, {0, 0, 1}};
    for (const HeadRing& h : kHeadRings) head.rings.push_back(At(31, {0, h.y, h.ahead}, h.rx, h.rz, 31, 31, 1, h.v));
    p.push_back(head);
    // Legs: thigh (parts 5, 9), shin and foot (parts 4, 8).
    for (int side = 0; side < 2; ++side) {
        const int o = side * 7;  // 4..10 or 11..17
        Piece thigh{side ? 9 : 5, kLeg, {}, {0, 0, 1}};
        thigh.rings = {
            At(4 + o, {0, 0.5f, 0}, 1.25f * s, 1.3f * s, 3, 5 + o, 0.5f, 1.0f),
            At(5 + o, {0, -0.6f, 0}, 1.3f * s, 1.35f * s, 5 + o, 3, 0.85f, 0.9f),
            At(5 + o, {0.1f, -2.2f, 0.1f}, 1.1f * s, 1.15f * s, 5 + o, 5 + o, 1, 0.72f),
            At(6 + o, {0, 0.5f, 0}, 0.92f, 0.95f, 5 + o, 6 + o, 0.6f, 0.56f),
        };
        Piece shin{side ? 8 : 4, kLeg, {}, {0, 0, 1}};
        shin.rings = {
            At(6 + o, {0, 0.5f, 0}, 0.92f, 0.95f, 5 + o, 6 + o, 0.6f, 0.56f),
            At(6 + o, {0, -0.4f, 0}, 0.9f, 0.95f, 6 + o, 5 + o, 0.85f, 0.48f),
            At(6 + o, {0, -1.6f, -0.1f}, 0.92f, 1.0f, 6 + o, 6 + o, 1, 0.34f),
            At(7 + o, {0, 0.6f, 0}, 0.7f, 0.72f, 6 + o, 7 + o, 0.8f, 0.1f),
            At(7 + o, {0, 0.05f, 0}, 0.62f, 0.66f, 7 + o, 7 + o, 1, 0.0f),
        };
        p.push_back(thigh), p.push_back(shin);
        // The foot runs forward from the heel; its rings stand upright across z.
        Piece foot{side ? 8 : 4, kFoot, {}, {0, 1, 0}};
        const V3 heel = RestWorld(8 + o);
        foot.rings = {
            {heel + V3{0, 0.05f, -0.55f}, 0.05f, 0.05f, 8 + o, 8 + o, 1, 0.0f},
            {heel + V3{0, 0.1f, -0.45f}, 0.55f, 0.45f, 8 + o, 8 + o, 1, 0.15f},
            {heel + V3{0, 0.1f, 0.4f}, 0.6f, 0.45f, 8 + o, 9 + o, 0.8f, 0.45f},
            {heel + V3{0, -0.05f, 1.4f}, 0.6f, 0.32f, 9 + o, 9 + o, 1, 0.8f},
            {heel + V3{0, -0.15f, 1.9f}, 0.35f, 0.2f, 9 + o, 9 + o, 1, 0.95f},
            {heel + V3{0, -0.2f, 2.0f}, 0.05f, 0.05f, 9 + o, 9 + o, 1, 1.0f},
        };
        p.push_back(foot);
    }
    // Arms: upper arm (parts 2, 6), forearm and hand (parts 3, 7).
    for (int side = 0; side < 2; ++side) {
        const int o = side * 11;  // 21..27 or 32..38
        const float out = side ? 1.0f : -1.0f;
        Piece upper{side ? 6 : 2, kArm, {}, {0, 0, 1}};
        upper.rings = {
            At(22 + o, {-0.35f * out, 0.55f, 0}, 0.3f, 0.3f, 22 + o, 22 + o, 1, 1.0f),
            At(22 + o, {0.05f * out, 0.35f, 0}, 0.8f * s, 0.8f * s, 24 + o, 28, 0.6f, 0.95f),
            At(24 + o, {0, -0.6f, 0}, 0.78f * s, 0.8f * s, 24 + o, 24 + o, 1, 0.85f),
            At(24 + o, {0, -2.0f, 0}, 0.68f * s, 0.7f * s, 24 + o, 24 + o, 1, 0.7f),
            At(25 + o, {0, 0.3f, 0}, 0.6f, 0.62f, 24 + o, 25 + o, 0.6f, 0.56f),
        };
        Piece fore{side ? 7 : 3, kArm, {}, {0, 0, 1}};
        fore.rings = {
            At(25 + o, {0, 0.3f, 0}, 0.6f, 0.62f, 24 + o, 25 + o, 0.6f, 0.56f),
            At(25 + o, {0, -0.3f, 0}, 0.58f, 0.6f, 25 + o, 24 + o, 0.85f, 0.48f),
            At(25 + o, {0, -1.4f, 0.03f}, 0.55f, 0.55f, 25 + o, 25 + o, 1, 0.3f),
            At(26 + o, {0, 0.2f, 0}, 0.42f, 0.38f, 25 + o, 26 + o, 0.7f, 0.05f),
            At(26 + o, {0, -0.05f, 0}, 0.4f, 0.35f, 26 + o, 26 + o, 1, 0.0f),
        };
        Piece hand{side ? 7 : 3, kHand, {}, {0, 0, 1}};
        hand.rings = {
            At(26 + o, {0, -0.05f, 0}, 0.4f, 0.35f, 26 + o, 26 + o, 1, 0.0f),
            At(27 + o, {0, -0.1f, 0.05f}, 0.55f, 0.28f, 27 + o, 27 + o, 1, 0.3f),
            At(27 + o, {0, -0.9f, 0.1f}, 0.5f, 0.24f, 27 + o, 27 + o, 1, 0.7f),
            At(27 + o, {0, -1.5f, 0.15f}, 0.3f, 0.18f, 27 + o, 27 + o, 1, 0.95f),
            At(27 + o, {0, -1.6f, 0.15f}, 0.05f, 0.05f, 27 + o, 27 + o, 1, 1.0f),
        };
        p.push_back(upper), p.push_back(fore), p.push_back(hand);
    }
    return p;
}

// A torn stump in place of a piece blown away: its first ring and a short, ragged cap of
// flesh; the rest of the piece gone.
Piece Stump(const Piece& p) {
    Piece s = p;
    s.region = kFlesh;
    const Ring& a = p.rings.front();
    const Ring& b = p.rings[std::min<size_t>(1, p.rings.size() - 1)];
    const V3 d = (b.c - a.c) * 0.6f;
    s.rings = {a, b};
    s.rings[1].c = a.c + d;
    s.rings.push_back({a.c + d * 1.4f, b.rx * 0.6f, b.rz * 0.6f, b.boneA, b.boneB, b.weightA, 1.0f});
    s.rings.push_back({a.c + d * 1.6f, 0.05f, 0.05f, b.boneA, b.boneB, b.weightA, 1.0f});
    s.rings[0].v = 0.0f, s.rings[1].v = 0.5f;
    return s;
}

// ---- the model ----------------------------------------------------------------------------

constexpr int kSegments = 14;  // vertices around a ring (the seam vertex doubled)

struct Mesh {
    std::vector<float> positions, normals, uvs;
    std::vector<uint8_t> weights, indices;
    std::vector<uint16_t> matrices;  // the list's palette entries (display nodes)
    std::vector<std::vector<uint16_t>> strips;
};

// The display node of skeleton node `bone` (its first place in the bone table), or the hips'.
int DisplayNode(const int* bones, int count, int bone) {
    for (int k = 0; k < count; ++k)
        if (bones[k] == bone) return k;
    for (int k = 0; k < count; ++k)
        if (bones[k] == 1) return k;
    return 0;
}

bool HasBone(const int* bones, int count, int bone) {
    for (int k = 0; k < count; ++k)
        if (bones[k] == bone) return true;
    return false;
}

uint8_t LocalMatrix(Mesh& m, int displayNode) {
    for (size_t i = 0; i < m.matrices.size(); ++i)
        if (m.matrices[i] == displayNode) return uint8_t(i);
    m.matrices.push_back(uint16_t(displayNode));
    return uint8_t(m.matrices.size() - 1);
}

void AddTube(Mesh& m, const Piece& p, const int* bones, int count) {
    const size_t n = p.rings.size();
    const uint16_t first = uint16_t(m.positions.size() / 3);
    for (size_t j = 0; j < n; ++j) {
        const Ring& r = p.rings[j];
        const V3 prev = p.rings[j ? j - 1 : 0].c, next = p.rings[j + 1 < n ? j + 1 : j].c;
        const V3 axis = Unit(next - prev);
        // The ring's frame: z the piece's forward made square to the axis, x across.
        V3 z = p.forward - axis * Dot(p.forward, axis);
        if (Dot(z, z) < 1e-4f) z = Cross({1, 0, 0}, axis);
        z = Unit(z);
        const V3 x = Unit(Cross(axis, z));
        const uint8_t a = LocalMatrix(m, DisplayNode(bones, count, r.boneA));
        const uint8_t b = LocalMatrix(m, DisplayNode(bones, count, r.boneB));
        for (int k = 0; k <= kSegments; ++k) {
            // u 0.25 faces forward (+z of the frame), turning toward -x (the body's right) first.
            const float t = 2.0f * float(M_PI) * float(k) / float(kSegments);
            const float cu = std::cos(t), su = std::sin(t);
            const V3 pos = r.c + x * (-su * r.rx) + z * (cu * r.rz) * 1.0f;
            const V3 nrm = Unit(x * (-su / std::max(r.rx, 0.05f)) + z * (cu / std::max(r.rz, 0.05f)));
            const float u = std::fmod(float(k) / float(kSegments) + 0.25f, 1.0001f);
            m.positions.insert(m.positions.end(), {pos.x, pos.y, pos.z});
            m.normals.insert(m.normals.end(), {nrm.x, nrm.y, nrm.z});
            const Region& g = p.region;
            m.uvs.push_back((float(g.x0) + u * float(g.x1 - g.x0)) / float(kTex));
            m.uvs.push_back((float(g.y0) + (0.02f + 0.96f * r.v) * float(g.y1 - g.y0)) / float(kTex));
            m.weights.push_back(uint8_t(std::lrint(r.weightA * 255.0f)));
            m.indices.insert(m.indices.end(), {a, b});
        }
    }
    // One strip per band, turning counter-clockwise seen from outside (culling drops the rest):
    // which order does depends on whether the band runs up or down its tube, so it is read
    // from the band's own triangles against the vertices' outward normals.
    auto vertex = [&](size_t i) { return V3{m.positions[i * 3], m.positions[i * 3 + 1], m.positions[i * 3 + 2]}; };
    auto normal = [&](size_t i) { return V3{m.normals[i * 3], m.normals[i * 3 + 1], m.normals[i * 3 + 2]}; };
    for (size_t j = 0; j + 1 < n; ++j) {
        const size_t ring = first + j * (kSegments + 1);
        float outward = 0.0f;
        for (int k = 0; k < kSegments; ++k) {
            const size_t lo = ring + size_t(k), hi = lo + kSegments + 1;
            const V3 a = vertex(lo), b = vertex(hi), c = vertex(lo + 1), d = vertex(hi + 1);
            outward += Dot(Cross(b - a, c - a) + Cross(c - d, b - d), normal(lo) + normal(hi));
        }
        std::vector<uint16_t> s;
        for (int k = 0; k <= kSegments; ++k) {
            const uint16_t lo = uint16_t(ring + size_t(k));
            const uint16_t hi = uint16_t(lo + kSegments + 1);
            if (outward >= 0.0f) s.insert(s.end(), {lo, hi});
            else s.insert(s.end(), {hi, lo});
        }
        m.strips.push_back(s);
    }
    (void)bones;
}

int AddMesh(QxModelBuilder& b, const Mesh& m, int material, int node) {
    QxFxGlVertexList list;
    list.vertexCount = int32_t(m.positions.size() / 3);
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, m.positions),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, m.normals),
                     QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, m.uvs),
                     QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, m.weights),
                     QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, m.indices)};
    list.matrices = m.matrices;
    const int vl = b.AddGlVertexList(list);
    b.AddMeshSet(material, vl, b.AddStrips(m.strips), node, 0);
    return vl;
}

// A lit material that blends by its diffuse alpha (the draw alpha's control), with the body
// texture `texture` modulated (-1: the colour alone).
int BodyMaterial(QxModelBuilder& b, const float (&rgba)[4], int texture) {
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    QXS_COLOR c = QxModelBuilder::DefaultColor();
    for (int i = 0; i < 3; ++i) {
        c.ambient[i] = 0.55f * rgba[i];
        c.diffuse[i] = 0.85f * rgba[i];
        c.emission[i] = 0.22f * rgba[i];  // never black where a stage's lights miss it
        c.specular[i] = 0.05f;
    }
    c.diffuse[3] = rgba[3];
    std::vector<QXS_GLTEXTURE> t;
    if (texture >= 0) t.push_back(QxModelBuilder::GlTexture(GL_MODULATE, texture));
    return b.AddGlMaterial(0, c, logic, t);
}

}  // namespace

KfVectorLike DtZombieSkeletonOffset(int node) {
    if (node < 0 || node >= kDtZombieSkeletonNodes) return {0, 0, 0};
    const V3 p = RestWorld(node) - RestWorld(1);
    return {p.x, p.y, p.z};
}

KfVectorLike DtZombieShapedOffset(int node, float scale, float breadth) {
    if (node < 0 || node >= kDtZombieSkeletonNodes) return {0, 0, 0};
    const Frame f{scale, breadth};
    const V3 p = RestWorld(node, f) - RestWorld(1, f);
    return {p.x, p.y, p.z};
}

int DtZombieSkeletonParent(int node) { return node >= 0 && node < kDtZombieSkeletonNodes ? kSkeleton[node].parent : -1; }

std::vector<uint8_t> DtZombieAtlas(int look, bool wounded) {
    return PaintAtlas(kLooks[((look % kDtZombieLooks) + kDtZombieLooks) % kDtZombieLooks], look, wounded);
}

namespace {

// A gas mask over the face: a rubber snout with a filter canister out in front and a strap
// round the head, all on the head's bone.
std::vector<Piece> Mask() {
    Piece snout{-1, kFlesh, {}, {0, 1, 0}};
    const float rings[][5] = {{0.5f, 1.0f, 0.9f, 0.8f, 0.0f},   {0.45f, 1.45f, 0.72f, 0.62f, 0.3f},
                              {0.4f, 1.8f, 0.42f, 0.42f, 0.5f}, {0.4f, 1.85f, 0.58f, 0.58f, 0.6f},
                              {0.4f, 2.5f, 0.58f, 0.58f, 0.9f}, {0.4f, 2.52f, 0.05f, 0.05f, 1.0f}};
    for (const auto& r : rings) snout.rings.push_back(At(31, {0, r[0], r[1]}, r[2], r[3], 31, 31, 1, r[4]));
    Piece strap{-1, kFlesh, {}, {0, 0, 1}};
    strap.rings = {At(31, {0, 0.55f, 0.15f}, 1.1f, 1.2f, 31, 31, 1, 0.0f), At(31, {0, 0.85f, 0.15f}, 1.1f, 1.2f, 31, 31, 1, 1.0f)};
    return {snout, strap};
}

bool OnLimb(int bone) { return (bone >= 4 && bone <= 17) || (bone >= 21 && bone <= 27) || (bone >= 32 && bone <= 38); }

// A piece of the unit body on the frame: each ring moves with its first bone as the frame
// sets the bones apart, then the whole scales. On a broad frame the limbs thicken only by the
// root of the build, or a heavy body would walk on balloons.
Piece OnFrame(Piece p, const Frame& f) {
    const float limb = f.breadth > 1.0f ? std::sqrt(f.breadth) / f.breadth : 1.0f;
    for (Ring& r : p.rings) {
        // A ring where a limb meets the body goes with the limb.
        int bone = OnLimb(r.boneB) && !OnLimb(r.boneA) ? r.boneB : r.boneA;
        if (bone < 0 || bone >= kDtZombieSkeletonNodes) bone = 1;
        const float thin = OnLimb(bone) ? limb : 1.0f;
        r.c = (r.c + RestWorld(bone, {1.0f, f.breadth}) - RestWorld(bone)) * f.scale;
        r.rx *= f.scale * thin;
        r.rz *= f.scale * thin;
    }
    return p;
}

const DtZombieAccessory* AccessoryOf(const DtZombieBodySpec& spec, int bone) {
    for (int i = 0; i < spec.accessoryCount; ++i)
        if (spec.accessories[i].bone == bone) return &spec.accessories[i];
    return nullptr;
}

// A paunch in two halves on the first two accessories, hanging over the waist in front: each
// half an egg along the body's forward axis.
std::vector<Piece> Paunch(const DtZombieBodySpec& spec, const Frame& f) {
    std::vector<Piece> halves;
    if (spec.accessoryCount < 2) return halves;
    const float s = spec.build * f.scale;
    static const float kProfile[][3] = {{-1.0f, 0.05f, 0.0f}, {-0.7f, 0.8f, 0.1f}, {-0.2f, 1.05f, 0.3f},
                                        {0.3f, 1.0f, 0.55f},  {0.75f, 0.7f, 0.8f}, {1.0f, 0.05f, 1.0f}};
    for (int k = 0; k < 2; ++k) {
        const DtZombieAccessory& a = spec.accessories[k];
        const V3 at = RestWorld(a.parent, f) + V3{a.x, a.y, a.z} * f.scale;
        Piece p{-1, kTorso, {}, {0, 1, 0}};
        for (const auto& r : kProfile)
            p.rings.push_back({at + V3{0, -0.15f * r[1] * s, r[0] * 0.95f * s}, 1.15f * r[1] * s, 1.3f * r[1] * s, a.bone,
                               a.bone, 1.0f, 0.36f + 0.12f * r[2]});
        halves.push_back(p);
    }
    return halves;
}

std::vector<uint8_t> LookBody(const DtZombieBodySpec& spec, int maskNode) {
    const int count = spec.boneCount;
    const Frame frame{spec.scale, spec.broadFrame ? spec.build : 1.0f};
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < count; ++k) {
        const int bone = spec.bones[k];
        int parent = -1;
        V3 at = {0, 0, 0};
        if (bone >= 0 && bone < kDtZombieSkeletonNodes) {
            // The parent is the nearest ancestor the table holds.
            int up = kSkeleton[bone].parent;
            while (up >= 0 && !HasBone(spec.bones, count, up)) up = kSkeleton[up].parent;
            parent = up >= 0 ? DisplayNode(spec.bones, count, up) : (k ? 0 : -1);
            at = RestWorld(bone, frame) - (up >= 0 ? RestWorld(up, frame) : V3{0, 0, 0});
        } else if (const DtZombieAccessory* a = AccessoryOf(spec, bone)) {
            parent = DisplayNode(spec.bones, count, a->parent);
            at = V3{a->x, a->y, a->z} * frame.scale;
        } else {
            parent = DisplayNode(spec.bones, count, 1);  // accessories at the hips
        }
        if (parent >= k) parent = k ? 0 : -1;  // parents precede children
        nodes.push_back(QxNode(parent, {at.x, at.y, at.z}));
    }
    const int hips = DisplayNode(spec.bones, count, 1);
    for (int i = 0; i < spec.meshes; ++i) nodes.push_back(QxNode(hips));
    // Every node a palette entry; its inverse bind the rest position's negation.
    for (size_t k = 0; k < nodes.size(); ++k) {
        QXS_NODE& n = nodes[k];
        n.matrix = int16_t(k);
        V3 w = {0, 0, 0};
        for (int j = int(k); j >= 0; j = nodes[size_t(j)].parent)
            w = w + V3{nodes[size_t(j)].translation.x, nodes[size_t(j)].translation.y, nodes[size_t(j)].translation.z};
        qxMakeUnitMatrix(&n.invBind);
        n.invBind.m[12] = -w.x, n.invBind.m[13] = -w.y, n.invBind.m[14] = -w.z;
        // Wide spheres: a node is never clipped while any of the body it carries shows.
        n.boundRadius = 12.0f * frame.scale;
    }

    QxModelBuilder b;
    const float white[4] = {1, 1, 1, 1};
    const bool textured = spec.look >= 0;
    const int clean = BodyMaterial(b, textured ? white : spec.rgba, textured ? 0 : -1);
    const int bloody = textured ? BodyMaterial(b, white, 1) : clean;
    b.SetSubObjectType(kQxSubObjSkinned | 0x1);
    std::vector<Piece> pieces;
    for (const Piece& p : Pieces(spec.build)) pieces.push_back(OnFrame(p, frame));
    if (spec.paunch)
        for (const Piece& p : Paunch(spec, frame)) pieces.push_back(p);
    for (const Piece& p : pieces) {
        bool present = true;
        for (const Ring& r : p.rings) present = present && HasBone(spec.bones, count, r.boneA) && HasBone(spec.bones, count, r.boneB);
        if (!present) continue;
        // The piece shows on its part's damage node in a part model, always in a whole one.
        const bool onPart = p.part >= 0 && p.part < spec.meshes;
        int node = hips;
        if (spec.grade > 0 && !onPart) continue;  // the other grades hold only the parts
        if (onPart) node = spec.partNodes ? spec.partNodes[p.part] : count + p.part;
        Mesh m;
        AddTube(m, spec.grade == 2 && onPart ? Stump(p) : p, spec.bones, count);
        AddMesh(b, m, spec.grade > 0 && onPart ? bloody : clean, node);
    }
    if (maskNode >= 0 && maskNode < count) {
        const float rubber[4] = {0.16f, 0.2f, 0.14f, 1.0f};
        const int material = BodyMaterial(b, rubber, -1);
        for (const Piece& p : Mask()) {
            Mesh m;
            AddTube(m, OnFrame(p, frame), spec.bones, count);
            AddMesh(b, m, material, maskNode);
        }
    }
    b.SetNodes(nodes, int32_t(nodes.size()));
    // Blended by the standard shader from the palette; the processor blend is its fallback.
    b.SetObjectFlags(kQxObjectShaderSkinning);
    QvifWriter w;
    const uint32_t at = b.Write(w);
    QXS_OBJECT* o = w.At<QXS_OBJECT>(at);
    o->center = {0, 9.5f * frame.scale, 0};
    o->radius = 11.5f * frame.scale * (spec.build > 1.0f ? spec.build : 1.0f);
    return w.Finish();
}

}  // namespace

std::vector<uint8_t> DtZombieLookBody(const DtZombieBodySpec& spec) { return LookBody(spec, -1); }

std::vector<uint8_t> DtZombieMaskedBody(const DtZombieBodySpec& spec, int maskNode) { return LookBody(spec, maskNode); }

std::vector<uint8_t> DtZombieBody(const int* bones, int boneCount, int meshes, const float (&rgba)[4]) {
    DtZombieBodySpec s;
    s.bones = bones;
    s.boneCount = boneCount;
    s.meshes = meshes;
    for (int i = 0; i < 4; ++i) s.rgba[i] = rgba[i];
    return DtZombieLookBody(s);
}

std::vector<uint8_t> DtZombieTextures(const std::vector<int>& looks) {
    std::vector<std::vector<uint8_t>> images;
    QxDdsSpec spec;
    spec.width = spec.height = kTex;
    for (int look : looks)
        for (bool wounded : {false, true}) images.push_back(QxWrapDsck(QxWriteDds(spec, DtZombieAtlas(look, wounded))));
    return QxWriteTextureChunk(images);
}
