// The wall crawler's banks: 222 (the crawler of type 25: its body in three damage grades, its
// motions, its hit shapes and chitin textures) and 227 (the crawlers' wall shadow).
//
// The crawler is a low creature the size of a crouching man: a head with six red eyes and two
// fangs, a two-plated thorax and a swollen, banded abdomen, slung between eight long jointed
// legs whose knees stand above its back. It faces +z with its up axis +y, so that on a wall its
// up is the wall's normal. The skeleton keeps the zombies' node slots for what the game reads
// of them: the head at 31 (the jaw at 29), the thorax at 19 and 20, the abdomen at 3, the front
// legs on the arms' slots 24 to 27 and 35 to 38, the hind legs on the legs' 5 to 8 and 12 to 15;
// the middle legs take nodes the game does not name.
#include <cmath>
#include <map>
#include <vector>

#include <GL/gl.h>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "qxlib/Math/qxmath.h"

namespace {

struct P3 {
    float x, y, z;
};
P3 Add(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 Mul(P3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
P3 Lerp(P3 a, P3 b, float t) { return Add(a, Mul(Sub(b, a), t)); }
float Dot3(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross3(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
P3 Norm(P3 a) {
    const float l = std::sqrt(Dot3(a, a));
    return l > 1e-6f ? Mul(a, 1.0f / l) : P3{0, 1, 0};
}

// ---- the skeleton ---------------------------------------------------------------------------

// Rest positions in the body frame (not offsets), each after its parent.
struct Joint {
    int parent;
    P3 at;
};
constexpr float kHipsZ = -0.5f;
const Joint kJoints[kDtCrawlerNodes] = {
    {-1, {0, 0, 0}},                             // 0 base, on the surface
    {0, {0, kDtCrawlerHipsHeight, kHipsZ}},      // 1 hips, the root
    {1, {0, 3.0f, -0.5f}},                       // 2
    {2, {0, 3.5f, -2.4f}},                       // 3 abdomen
    {3, {-1.2f, 3.0f, -0.8f}},                   // 4 (spare)
    {3, {-1.2f, 3.0f, -0.8f}},                   // 5 hind leg A: hip
    {5, {-4.6f, 5.8f, -3.6f}},                   // 6 knee
    {6, {-6.6f, 1.2f, -6.4f}},                   // 7 ankle
    {7, {-6.8f, 0.1f, -7.0f}},                   // 8 claw
    {1, {-1.3f, 3.0f, 0.6f}},                    // 9 middle hind leg A: hip
    {9, {-5.4f, 5.4f, -0.4f}},                   // 10 knee
    {3, {1.2f, 3.0f, -0.8f}},                    // 11 (spare)
    {3, {1.2f, 3.0f, -0.8f}},                    // 12 hind leg B
    {12, {4.6f, 5.8f, -3.6f}},                   // 13
    {13, {6.6f, 1.2f, -6.4f}},                   // 14
    {14, {6.8f, 0.1f, -7.0f}},                   // 15
    {1, {1.3f, 3.0f, 0.6f}},                     // 16 middle hind leg B
    {16, {5.4f, 5.4f, -0.4f}},                   // 17
    {1, {0, 3.0f, 0.2f}},                        // 18 spine
    {18, {0, 3.1f, 1.2f}},                       // 19 rear thorax
    {19, {0, 3.2f, 2.4f}},                       // 20 front thorax
    {20, {-1.3f, 3.1f, 2.0f}},                   // 21 middle front leg A: hip
    {21, {-5.6f, 5.6f, 2.6f}},                   // 22 knee
    {20, {-1.4f, 3.2f, 3.1f}},                   // 23 (spare)
    {20, {-1.4f, 3.2f, 3.1f}},                   // 24 front leg A: hip
    {24, {-4.6f, 6.2f, 5.8f}},                   // 25 knee
    {25, {-6.4f, 1.4f, 8.0f}},                   // 26 ankle
    {26, {-6.6f, 0.1f, 8.6f}},                   // 27 claw
    {20, {0, 3.3f, 3.3f}},                       // 28 neck's root
    {28, {0, 2.8f, 5.6f}},                       // 29 jaw
    {28, {0, 3.4f, 3.9f}},                       // 30 neck
    {30, {0, 3.6f, 4.8f}},                       // 31 head
    {20, {1.3f, 3.1f, 2.0f}},                    // 32 middle front leg B
    {32, {5.6f, 5.6f, 2.6f}},                    // 33
    {20, {1.4f, 3.2f, 3.1f}},                    // 34 (spare)
    {20, {1.4f, 3.2f, 3.1f}},                    // 35 front leg B
    {35, {4.6f, 6.2f, 5.8f}},                    // 36
    {36, {6.4f, 1.4f, 8.0f}},                    // 37
    {37, {6.6f, 0.1f, 8.6f}},                    // 38
};
// The middle legs end in claws past their knees.
const P3 kMidFrontTipA = {-8.4f, 0.1f, 3.4f}, kMidRearTipA = {-8.2f, 0.1f, -1.6f};
P3 MirrorX(P3 p) { return {-p.x, p.y, p.z}; }

// The legs: hip and knee nodes, the side (-1 the body's -x), the gait's group.
struct Leg {
    int hip, knee;
    float side;
    int group;
};
const Leg kLegs[8] = {{24, 25, -1, 0}, {35, 36, 1, 1}, {21, 22, -1, 1}, {32, 33, 1, 0},
                      {9, 10, -1, 0},  {16, 17, 1, 1}, {5, 6, -1, 1},   {12, 13, 1, 0}};
enum LegRow { kFront = 0, kMidFront = 2, kMidRear = 4, kHind = 6 };

// ---- textures -------------------------------------------------------------------------------

constexpr int kAtlas = 128;
struct Area {
    int x0, y0, x1, y1;
};
constexpr Area kBack = {0, 0, 64, 64}, kLegArea = {64, 0, 128, 64}, kHeadArea = {0, 64, 64, 128},
               kWound = {64, 64, 128, 128};

struct Colour {
    float r, g, b;
};
Colour Blend(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A smooth ripple of a few sines, 0 to 1, that wraps in u.
float Ripple(float u, float v, float seed) {
    const float two = 2.0f * float(M_PI);
    float s = std::sin(two * (3.0f * u) + 5.1f * v * two * 0.37f + seed) + 0.6f * std::sin(two * (7.0f * u) - 11.3f * v + seed * 1.7f) +
              0.35f * std::sin(two * (13.0f * u) + 23.0f * v + seed * 2.3f) + 0.25f * std::sin(two * (29.0f * u) - 41.0f * v);
    return 0.5f + s / 4.4f;
}

// The chitin: a deep red-brown carapace with yellow chevrons down the back and pale bands
// across the abdomen, near-black legs ringed orange at their joints, a glossy head, and the
// torn flesh a stump shows; `wounded` splashes the whole body with dark ichor.
std::vector<uint8_t> Chitin(bool wounded) {
    std::vector<uint8_t> px(size_t(kAtlas) * kAtlas * 4);
    const Colour carapace = {0.55f, 0.2f, 0.1f}, chevron = {0.95f, 0.7f, 0.15f}, band = {0.8f, 0.58f, 0.4f};
    const Colour legDark = {0.24f, 0.13f, 0.08f}, ring = {0.9f, 0.45f, 0.08f}, head = {0.3f, 0.1f, 0.07f};
    const Colour flesh = {0.62f, 0.66f, 0.2f}, meat = {0.55f, 0.08f, 0.06f}, ichor = {0.3f, 0.36f, 0.06f};
    auto paint = [&](const Area& a, auto f) {
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                const float u = (float(x - a.x0) + 0.5f) / float(a.x1 - a.x0);
                const float v = (float(y - a.y0) + 0.5f) / float(a.y1 - a.y0);
                Colour c = f(u, v);
                if (wounded && a.x0 != kWound.x0) c = Blend(c, ichor, Ripple(u * 2.0f, v * 3.0f, 4.0f) > 0.55f ? 0.75f : 0.0f);
                uint8_t* p = &px[size_t(y * kAtlas + x) * 4];
                auto byte = [](float level) { return uint8_t(std::lrint(std::fmin(1.0f, std::fmax(0.0f, level)) * 255.0f)); };
                p[0] = byte(c.b), p[1] = byte(c.g), p[2] = byte(c.r), p[3] = 255;
            }
    };
    paint(kBack, [&](float u, float v) {
        // u 0.25 is the top of a body piece.
        const float top = std::fabs(u - 0.25f);
        Colour c = Blend(carapace, {0.3f, 0.09f, 0.05f}, Ripple(u, v, 1.0f));
        const float seg = std::fmod(v * 6.0f, 1.0f);
        if (seg < 0.12f) c = Blend(c, band, 0.55f);
        if (top < 0.12f && std::fabs(seg - 0.5f) < 0.16f - top) c = chevron;
        return c;
    });
    paint(kLegArea, [&](float u, float v) {
        Colour c = Blend(legDark, {0.4f, 0.26f, 0.16f}, Ripple(u * 3.0f, v * 4.0f, 2.0f) * 0.8f);
        if (v < 0.08f || v > 0.9f) c = ring;
        return c;
    });
    paint(kHeadArea, [&](float u, float v) {
        Colour c = Blend(head, {0.45f, 0.14f, 0.08f}, Ripple(u, v, 3.0f) * 0.7f);
        if (std::fabs(u - 0.25f) < 0.04f && v > 0.3f) c = Blend(c, chevron, 0.4f);
        return c;
    });
    paint(kWound, [&](float u, float v) { return Blend(meat, flesh, Ripple(u * 2.0f, v * 2.0f, 5.0f)); });
    return px;
}

std::vector<uint8_t> Textures() {
    QxDdsSpec spec;
    spec.width = spec.height = kAtlas;
    return QxWriteTextureChunk({QxWrapDsck(QxWriteDds(spec, Chitin(false))), QxWrapDsck(QxWriteDds(spec, Chitin(true)))});
}

// ---- the body -------------------------------------------------------------------------------

enum Shape { kEgg, kTaper };
// One piece: a solid of revolution from `a` to `b` (an egg, or a taper from ra to rb with round
// ends), `wide` and `tall` its cross-section's shares, on `bone` from a (blending into `toBone`
// near b), shown by damage part `part` (-1: always).
struct Piece {
    int part;
    Shape shape;
    P3 a, b;
    float ra, rb;
    float wide, tall;
    int bone, fromBone, toBone;
    Area area;
    int material;  // 0 chitin, 1 fang, 2 eye
};
enum { kChitin = 0, kFang = 1, kEye = 2 };

std::vector<Piece> Pieces() {
    std::vector<Piece> p;
    auto at = [](int node) { return kJoints[node].at; };
    // The abdomen, the two thorax plates, the head.
    p.push_back({1, kEgg, {0, 3.7f, -0.6f}, {0, 4.1f, -7.6f}, 2.8f, 0, 1.0f, 0.82f, 3, 3, 3, kBack, kChitin});
    p.push_back({14, kEgg, {0, 3.1f, -0.9f}, {0, 3.25f, 1.9f}, 1.55f, 0, 1.2f, 0.72f, 19, 18, 19, kBack, kChitin});
    p.push_back({15, kEgg, {0, 3.2f, 1.2f}, {0, 3.45f, 3.9f}, 1.65f, 0, 1.15f, 0.78f, 20, 19, 20, kBack, kChitin});
    p.push_back({0, kEgg, {0, 3.45f, 3.5f}, {0, 3.85f, 6.5f}, 1.45f, 0, 1.0f, 0.9f, 31, 31, 31, kHeadArea, kChitin});
    // The fangs below the face, and six eyes on its brow.
    for (float s : {-1.0f, 1.0f}) {
        p.push_back({0, kTaper, {0.45f * s, 3.0f, 5.8f}, {0.3f * s, 1.5f, 6.7f}, 0.3f, 0.04f, 1, 1, 29, 29, 29, kHeadArea, kFang});
        p.push_back({0, kEgg, {0.38f * s, 4.55f, 5.75f}, {0.38f * s, 4.65f, 6.25f}, 0.3f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kEgg, {0.8f * s, 4.35f, 5.3f}, {0.85f * s, 4.42f, 5.7f}, 0.22f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
        p.push_back({0, kEgg, {0.22f * s, 4.3f, 6.2f}, {0.22f * s, 4.35f, 6.5f}, 0.17f, 0, 1, 1, 31, 31, 31, kHeadArea, kEye});
    }
    // The legs: a thigh, a shin and a claw each; the middle ones end in a shin to their tip.
    struct Limb {
        int hip, knee, ankle, claw;
        int parts[3];  // thigh, shin, claw of side A (side B's are the table's other numbers)
        int partsB[3];
    };
    const Limb kLimbs[] = {{24, 25, 26, 27, {2, 3, 5}, {8, 9, 11}}, {5, 6, 7, 8, {7, 6, 4}, {13, 12, 10}}};
    for (const Limb& l : kLimbs)
        for (int side = 0; side < 2; ++side) {
            const int o = side ? (l.hip == 24 ? 11 : 7) : 0;
            const int* parts = side ? l.partsB : l.parts;
            const int hip = l.hip + o, knee = l.knee + o, ankle = l.ankle + o, claw = l.claw + o;
            const int parent = kJoints[hip].parent;
            p.push_back({parts[0], kTaper, at(hip), at(knee), 0.58f, 0.42f, 1, 1, hip, parent, knee, kLegArea, kChitin});
            p.push_back({parts[1], kTaper, at(knee), at(ankle), 0.42f, 0.24f, 1, 1, knee, hip, ankle, kLegArea, kChitin});
            p.push_back({parts[2], kTaper, at(ankle), at(claw), 0.24f, 0.05f, 1, 1, ankle, knee, ankle, kLegArea, kChitin});
        }
    for (int side = 0; side < 2; ++side) {
        auto tip = [&](P3 t) { return side ? MirrorX(t) : t; };
        const int front = side ? 32 : 21, rear = side ? 16 : 9;
        p.push_back({-1, kTaper, at(front), at(front + 1), 0.5f, 0.36f, 1, 1, front, 20, front + 1, kLegArea, kChitin});
        p.push_back({-1, kTaper, at(front + 1), tip(kMidFrontTipA), 0.36f, 0.06f, 1, 1, front + 1, front, front + 1,
                     kLegArea, kChitin});
        p.push_back({-1, kTaper, at(rear), at(rear + 1), 0.5f, 0.36f, 1, 1, rear, 1, rear + 1, kLegArea, kChitin});
        p.push_back({side ? 10 : 4, kTaper, at(rear + 1), tip(kMidRearTipA), 0.36f, 0.06f, 1, 1, rear + 1, rear, rear + 1,
                     kLegArea, kChitin});
    }
    return p;
}

// A torn piece: its first two fifths, ending in a ragged cap of flesh.
Piece Torn(const Piece& p) {
    Piece t = p;
    t.area = kWound;
    if (p.shape == kTaper) {
        t.b = Lerp(p.a, p.b, 0.4f);
        t.rb = p.ra + (p.rb - p.ra) * 0.4f;
    } else {
        t.ra *= 0.75f;
    }
    return t;
}

constexpr int kAround = 10;

// The vertices and triangles of one piece, skinned to at most three bones.
struct Solid {
    std::vector<float> xyz, nrm, uv;
    std::vector<uint8_t> weight, index;
    std::vector<uint16_t> palette, tris;

    uint8_t Slot(int node) {
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == node) return uint8_t(i);
        palette.push_back(uint16_t(node));
        return uint8_t(palette.size() - 1);
    }

    void Build(const Piece& p) {
        const int rings = p.shape == kEgg ? 9 : 7;
        const P3 axis = Norm(Sub(p.b, p.a));
        const P3 ref = std::fabs(axis.y) < 0.9f ? P3{0, 1, 0} : P3{1, 0, 0};
        const P3 side = Norm(Cross3(axis, ref)), up = Cross3(side, axis);
        const float length = std::sqrt(Dot3(Sub(p.b, p.a), Sub(p.b, p.a)));
        const uint8_t own = Slot(p.bone), from = Slot(p.fromBone), to = Slot(p.toBone);
        for (int j = 0; j <= rings; ++j) {
            const float s = float(j) / float(rings);
            float r;
            P3 c = Lerp(p.a, p.b, s);
            if (p.shape == kEgg) {
                r = p.ra * std::sqrt(std::fmax(0.0f, 4.0f * s * (1.0f - s)));
            } else {
                // Round ends: the radius closes over the last tenth of either end.
                const float base = p.ra + (p.rb - p.ra) * s;
                const float end = std::fmin(s, 1.0f - s) / 0.1f;
                r = base * (end >= 1.0f ? 1.0f : std::sqrt(std::fmax(0.0f, end * (2.0f - end))));
                if (j == 0) c = Sub(c, Mul(axis, 0.3f * p.ra));
                if (j == rings) c = Add(c, Mul(axis, 0.3f * p.rb));
            }
            if (r < 0.01f) r = 0.01f;
            // Near its ends a piece bends with the bone before or after it.
            uint8_t other = own;
            float w = 1.0f;
            if (s < 0.3f && from != own) other = from, w = 0.5f + 0.5f * s / 0.3f;
            if (s > 0.7f && to != own) other = to, w = 1.0f - 0.5f * (s - 0.7f) / 0.3f;
            for (int k = 0; k <= kAround; ++k) {
                const float th = 2.0f * float(M_PI) * float(k) / float(kAround);
                // k = kAround / 4 (u 0.25) lies on top.
                const float cs = std::cos(th - 0.5f * float(M_PI)), sn = std::sin(th - 0.5f * float(M_PI));
                const P3 out = Add(Mul(side, -sn * p.wide), Mul(up, cs * p.tall));
                const P3 at = Add(c, Mul(out, r));
                P3 n = Add(Mul(side, -sn / p.wide), Mul(up, cs / p.tall));
                if (p.shape == kEgg) n = Add(n, Mul(axis, (2.0f * s - 1.0f) * p.ra / (0.5f * length + 1e-3f)));
                n = Norm(n);
                xyz.insert(xyz.end(), {at.x, at.y, at.z});
                nrm.insert(nrm.end(), {n.x, n.y, n.z});
                const float u = float(k) / float(kAround);
                uv.push_back((float(p.area.x0) + u * float(p.area.x1 - p.area.x0)) / float(kAtlas));
                uv.push_back((float(p.area.y0) + (0.03f + 0.94f * s) * float(p.area.y1 - p.area.y0)) / float(kAtlas));
                weight.push_back(uint8_t(std::lrint(w * 255.0f)));
                index.insert(index.end(), {own, other});
            }
        }
        const uint16_t row = uint16_t(kAround + 1);
        const uint16_t first = uint16_t(xyz.size() / 3 - size_t(row) * size_t(rings + 1));
        for (int j = 0; j < rings; ++j)
            for (int k = 0; k < kAround; ++k) {
                const uint16_t a = uint16_t(first + j * row + k), b = uint16_t(a + row);
                tris.insert(tris.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
            }
    }
};

int Material(QxModelBuilder& b, Colour c, float glow, int texture) {
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;  // blends by the draw alpha
    QXS_COLOR colour = QxModelBuilder::DefaultColor();
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        colour.ambient[i] = 0.5f * rgb[i];
        colour.diffuse[i] = 0.9f * rgb[i];
        colour.emission[i] = glow * rgb[i];
        colour.specular[i] = 0.35f;
    }
    colour.diffuse[3] = 1.0f;
    std::vector<QXS_GLTEXTURE> t;
    if (texture >= 0) t.push_back(QxModelBuilder::GlTexture(GL_MODULATE, texture));
    return b.AddGlMaterial(0, colour, logic, t);
}

std::vector<uint8_t> Body(int grade) {
    const int meshes = kDtCrawlerDamageParts, hips = 1;
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < kDtCrawlerNodes; ++k) {
        const int up = kJoints[k].parent;
        const P3 d = up >= 0 ? Sub(kJoints[k].at, kJoints[up].at) : kJoints[k].at;
        nodes.push_back(QxNode(up, {d.x, d.y, d.z}));
    }
    for (int i = 0; i < meshes; ++i) nodes.push_back(QxNode(hips));
    for (size_t k = 0; k < nodes.size(); ++k) {
        const P3 rest = k < size_t(kDtCrawlerNodes) ? kJoints[k].at : kJoints[hips].at;
        nodes[k].matrix = int16_t(k);
        qxMakeUnitMatrix(&nodes[k].invBind);
        nodes[k].invBind.m[12] = -rest.x, nodes[k].invBind.m[13] = -rest.y, nodes[k].invBind.m[14] = -rest.z;
        nodes[k].boundRadius = 14.0f;
    }
    QxModelBuilder b;
    const Colour white = {1, 1, 1};
    const int chitin = Material(b, white, 0.32f, grade == 0 ? 0 : 1);
    const int fang = Material(b, {0.86f, 0.8f, 0.62f}, 0.2f, -1);
    const int eye = Material(b, {0.9f, 0.05f, 0.03f}, 0.9f, -1);
    b.SetSubObjectType(kQxSubObjSkinned | 0x1);
    for (const Piece& piece : Pieces()) {
        const bool onPart = piece.part >= 0;
        if (grade > 0 && !onPart) continue;
        // A torn head loses its eyes and fangs.
        if (grade == 2 && piece.material != kChitin) continue;
        Solid s;
        s.Build(grade == 2 ? Torn(piece) : piece);
        QxFxGlVertexList list;
        list.vertexCount = int32_t(s.xyz.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, s.xyz),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, s.nrm),
                         QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, s.uv),
                         QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, s.weight),
                         QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, s.index)};
        list.matrices = s.palette;
        const int material = piece.material == kFang ? fang : piece.material == kEye ? eye : chitin;
        b.AddMeshSet(material, b.AddGlVertexList(list), b.AddTriangles(s.tris),
                     onPart ? kDtCrawlerNodes + piece.part : hips, 0);
    }
    b.SetNodes(nodes, int32_t(nodes.size()));
    b.SetBounds({0, 3.0f, 0}, 13.0f);
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}

// ---- motions --------------------------------------------------------------------------------

// A key pose: turns of nodes in degrees (x, then y, then z), and the hips' rise and advance.
struct Pose {
    std::map<int, P3> turn;
    float rise = 0.0f, ahead = 0.0f;

    Pose& T(int node, float x, float y = 0, float z = 0) {
        turn[node] = {x, y, z};
        return *this;
    }
    // A leg swung forward by `sweep` and lifted by `lift` at its hip, its knee bent by `bend`
    // (each towards its own side's outside: the sides mirror).
    Pose& L(const Leg& leg, float sweep, float lift, float bend = 0.0f) {
        T(leg.hip, 0, -leg.side * sweep, leg.side * lift);
        if (bend != 0.0f) T(leg.knee, 0, 0, leg.side * bend);
        return *this;
    }
    // Every leg of a row alike.
    Pose& Row(int row, float sweep, float lift, float bend = 0.0f) {
        L(kLegs[row], sweep, lift, bend);
        return L(kLegs[row + 1], sweep, lift, bend);
    }
    Pose& All(float sweep, float lift, float bend = 0.0f) {
        for (const Leg& leg : kLegs) L(leg, sweep, lift, bend);
        return *this;
    }
    Pose& Hips(float rise_, float ahead_ = 0.0f) {
        rise = rise_, ahead = ahead_;
        return *this;
    }
};

struct Key {
    int frame;
    Pose pose;
};

// Degrees as a signed 16-bit binary angle.
int16_t Angle(float degrees) {
    long a = std::lrint(degrees * 65536.0f / 360.0f) % 65536;
    if (a >= 32768) a -= 65536;
    if (a < -32768) a += 65536;
    return int16_t(a);
}

std::vector<uint8_t> Write(int length, const std::vector<Key>& keys) {
    std::map<int, std::vector<QXS_KEY_A16_3>> rotations;
    for (const Key& k : keys)
        for (const auto& t : k.pose.turn) rotations[t.first];
    std::vector<QxTrack> tracks;
    for (auto& r : rotations) {
        for (const Key& k : keys) {
            const auto it = k.pose.turn.find(r.first);
            const P3 d = it == k.pose.turn.end() ? P3{0, 0, 0} : it->second;
            r.second.push_back({int16_t(k.frame), {Angle(d.x), Angle(d.y), Angle(d.z)}});
        }
        tracks.push_back(QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kQxInterpSlerp | kQxPlayClamp, r.first, r.second));
    }
    std::vector<QXS_KEY_F3> hips;
    for (const Key& k : keys) hips.push_back({float(k.frame), {0, kDtCrawlerHipsHeight + k.pose.rise, kHipsZ + k.pose.ahead}});
    tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, hips));
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, float(length), tracks);
    return w.Finish();
}

// The scuttle: two sets of four legs in turn (front and middle hind of one side with the middle
// front and hind of the other), each swung forward in the air and pushed back on the ground,
// over `cycles` cycles of kDtCrawlerWalkCycle frames from `from`, the body advancing `stride`
// a cycle; `base` holds the rest of the pose.
void Scuttle(std::vector<Key>* keys, int from, int cycles, float stride, float startAhead, const Pose& base,
             float rise = 0.0f) {
    const int quarter = int(kDtCrawlerWalkCycle) / 4;
    constexpr float kSweep = 22.0f, kLift = 28.0f;
    for (int q = 0; q <= 4 * cycles; ++q) {
        if (q == 0 && !keys->empty() && keys->back().frame == from) keys->pop_back();
        Pose p = base;
        for (const Leg& leg : kLegs) {
            const int phase = (q + (leg.group ? 2 : 0)) % 4;
            const float sweep[4] = {kSweep, 0.0f, -kSweep, 0.0f}, lift[4] = {0.0f, 0.0f, 0.0f, kLift};
            p.L(leg, sweep[phase], lift[phase], lift[phase] * 0.5f);
        }
        p.Hips(rise + (q % 2 ? 0.15f : 0.0f), startAhead + stride * float(q) / 4.0f);
        keys->push_back({from + q * quarter, p});
    }
}

std::vector<uint8_t> Walk(float stride) {
    std::vector<Key> k;
    Scuttle(&k, 0, 1, stride, 0.0f, Pose());
    return Write(int(kDtCrawlerWalkCycle), k);
}

// Standing, breathing through the abdomen, the head turning by `look`, the legs shifting.
std::vector<uint8_t> Wait(float look) {
    Pose a, b;
    a.T(3, -3).T(31, 0, look - 4).Row(kFront, 4, 2);
    b.T(3, 4).T(31, 4, look + 6).Row(kFront, -2, 6).Row(kHind, 3, 0).Hips(-0.12f);
    return Write(60, {{0, a}, {30, b}, {60, a}});
}

// The two fidgets: the front legs raised and rubbed together, or the body rocking and the head
// turning about.
std::vector<uint8_t> Fidget(bool rub) {
    Pose rest, x, y;
    if (rub) {
        x.Row(kFront, 38, 55, -30).T(31, 10);
        y.L(kLegs[kFront], 20, 62, -45).L(kLegs[kFront + 1], 44, 48, -20).T(31, 14, 8);
    } else {
        x.T(1, 0, 10, 4).T(31, 0, 24).Hips(-0.3f);
        y.T(1, 0, -10, -4).T(31, 6, -24).Row(kMidRear, 8, 10);
    }
    return Write(60, {{0, rest}, {15, x}, {30, y}, {45, x}, {60, rest}});
}

// The leap's poses: crouched to spring; spread in the air, the body tipping back; clutching the
// screen, its belly towards it and its head up, the claws reaching for the screen's edges.
Pose Crouch() { return Pose().Row(kFront, 24, 34, -15).Row(kMidFront, 10, 12).Row(kHind, -12, -6).T(18, -8).Hips(-0.9f); }
Pose Spread() {
    return Pose().T(1, -30).Hips(-2.2f).Row(kFront, 42, 24, -24).Row(kMidFront, 26, 18, -16).Row(kMidRear, -4, 14, -12)
        .Row(kHind, -26, 12, -10).T(31, 12);
}
Pose Clutch() {
    return Pose().T(1, -58).Hips(-6.6f).Row(kFront, 30, -10, 20).Row(kMidFront, 18, -14, 16).Row(kMidRear, -12, -14, 14)
        .Row(kHind, -26, -10, 12).T(31, 24).T(3, 12);
}
// Curled up as it dies: the legs folded over its back.
Pose Curled() { return Pose().All(6, 62, 64).T(3, 10); }

std::vector<uint8_t> Crouching() {
    Pose end = Crouch();
    end.Hips(-0.6f);
    return Write(int(kDtCrawlerLengthCrouch), {{0, Pose()}, {14, Crouch()}, {int(kDtCrawlerLengthCrouch), end}});
}

std::vector<uint8_t> Flying(int length) { return Write(length, {{0, Crouch()}, {8, Spread()}, {length, Spread()}}); }

// The hug: it rears up at frame 24, strikes with the front legs and the fangs at 29 and clutches
// again.
std::vector<uint8_t> Hug() {
    Pose rear = Clutch(), strike = Clutch();
    rear.Row(kFront, 40, 46, -20).T(31, -26).T(29, -20);
    strike.Row(kFront, 78, -12, 30).T(31, 24).T(29, 22).T(18, 10);
    const int end = int(kDtCrawlerLengthHug);
    return Write(end, {{0, Clutch()}, {24, rear}, {29, strike}, {38, Clutch()}, {end, Clutch()}});
}

// Holding the player, squirming; and the bite: it rears back and strikes at frame 58.
std::vector<uint8_t> Hold() {
    Pose a = Clutch(), b = Clutch();
    a.Row(kMidFront, 50, 12).T(31, 8);
    b.Row(kMidRear, 30, 10).T(31, -8, 6);
    return Write(40, {{0, Clutch()}, {10, a}, {30, b}, {40, Clutch()}});
}

std::vector<uint8_t> Bite() {
    Pose back = Clutch(), teeth = Clutch();
    back.T(31, -32).T(29, -28).T(18, -10);
    teeth.T(31, 30).T(29, 24).T(18, 12).Row(kFront, 74, -6, 28);
    const int end = int(kDtCrawlerLengthBite);
    return Write(end, {{0, Clutch()}, {44, Clutch()}, {54, back}, {59, teeth}, {68, teeth}, {end, Clutch()}});
}

std::vector<uint8_t> Landing(int from) {
    const Pose start = from ? Clutch() : Spread();
    Pose settle;
    settle.Hips(-0.8f).All(0, -6);
    const int end = int(kDtCrawlerLengthLanding);
    return Write(end, {{0, start}, {9, settle}, {end, Pose()}});
}

// A flinch: 0 the body jerks back, 1 the head, 2 the hind legs kick.
std::vector<uint8_t> Flinch(int where, float sway) {
    Pose hit;
    switch (where) {
    case 0: hit.T(18, -14, sway).T(3, 18).All(0, 10).Hips(0.3f); break;
    case 1: hit.T(31, -32, sway * 2.0f).T(30, -10).Row(kFront, 20, 30); break;
    default: hit.Row(kHind, -20 + sway, 36, 20).Row(kMidRear, 10, 24).T(3, -10, sway); break;
    }
    const int end = int(kDtCrawlerLengthFlinch);
    return Write(end, {{0, Pose()}, {4, hit}, {9, hit}, {end, Pose()}});
}

// Thrown off its surface: the legs thrash as the body rolls by `roll` and pitches by `pitch`, and
// it curls up.
std::vector<uint8_t> Death(float roll, float pitch) {
    Pose thrash = Pose().All(-10, 30, 20), curl = Curled();
    thrash.L(kLegs[0], 40, -30).L(kLegs[3], -30, 50).L(kLegs[6], 30, -20);
    thrash.T(1, pitch * 0.3f, 0, roll * 0.4f);
    curl.T(1, pitch, 0, roll).Hips(-0.8f);
    return Write(40, {{0, Pose()}, {8, thrash}, {20, Pose(thrash).T(1, pitch * 0.7f, 0, roll * 0.75f)}, {40, curl}});
}

// Lying dead: on its back with its legs curled up (and twitching once), or flat on its belly
// with its legs splayed.
std::vector<uint8_t> Lying(bool onBack, float twist) {
    Pose a, b;
    if (onBack) {
        a = Curled();
        a.T(1, 0, twist, 180).Hips(-0.9f);
        b = a;
        b.L(kLegs[2], 12, 50, 70).L(kLegs[5], 0, 70, 50);
    } else {
        a.All(4, -24, -10).T(1, 0, twist).Hips(-1.8f);
        b = a;
        b.L(kLegs[6], -10, -18, -4);
    }
    return Write(30, {{0, a}, {12, b}, {30, a}});
}

// Out of a hole or from below: the body rises by `depth` to its stance while the front legs reach
// out and take hold; the last one then scuttles ahead.
std::vector<uint8_t> Rise(float depth, int reachAt, bool scuttleOn) {
    Pose low = Curled(), reach = Pose().Row(kFront, 34, 48, -10).Row(kMidFront, 20, 40);
    low.Hips(-depth);
    reach.Hips(-depth * 0.4f);
    if (!scuttleOn) return Write(60, {{0, low}, {reachAt, reach}, {reachAt + 15, Pose()}, {60, Pose()}});
    // Out by frame 20, then two cycles ahead.
    std::vector<Key> k = {{0, low}, {reachAt, reach}, {20, Pose()}};
    Scuttle(&k, 20, 2, 4.0f, 0.0f, Pose());
    return Write(60, k);
}

// Along a hallway: three cycles of the scuttle, the body carried `distance`.
std::vector<uint8_t> Hallway(float distance) {
    std::vector<Key> k;
    Scuttle(&k, 0, 3, distance / 3.0f, 0.0f, Pose());
    return Write(60, k);
}

std::vector<uint8_t> Filler(int entry) {
    Pose a, b;
    b.T(31, 4, float(entry % 5) * 3.0f - 6.0f);
    return Write(20, {{0, a}, {10, b}, {20, a}});
}

}  // namespace

bool DtIsCrawlerBank(int bank) { return bank == kDtCrawlerBank || bank == kDtCrawlerCommonBank; }

void DtCrawlerRest(int node, float* x, float* y, float* z) {
    const P3 p = node >= 0 && node < kDtCrawlerNodes ? kJoints[node].at : P3{0, 0, 0};
    *x = p.x, *y = p.y, *z = p.z;
}

std::vector<uint8_t> DtCrawlerBody(int grade) { return Body(grade); }

std::vector<uint8_t> DtCrawlerMotion(int entry) {
    switch (entry) {
    case 4: case 7: case 12: return Crouching();
    case 14: return Bite();
    case 15: return Death(90, 20);
    case 16: return Death(-90, -15);
    case 17: return Death(180, 10);
    case 18: return Death(140, 60);
    case 20: return Lying(true, 0);
    case 21: return Lying(true, 35);
    case 22: return Lying(false, 0);
    case 23: return Lying(false, -30);
    case 24: return Walk(kDtCrawlerWalkStride);
    case 25: return Flinch(0, 8);
    case 26: return Flinch(0, -8);
    case 27: return Flinch(1, 10);
    case 28: return Flinch(1, -10);
    case 29: return Flinch(2, 10);
    case 30: return Flinch(2, -10);
    case 31: return Fidget(true);
    case 32: return Fidget(false);
    case 33: return Rise(6.0f, 30, false);
    case 34: return Rise(5.0f, 24, false);
    case 37: return Rise(7.0f, 28, false);
    case 38: return Rise(7.0f, 20, false);
    case 39: return Rise(6.5f, 34, false);
    case 40: return Rise(5.0f, 8, true);
    case 41: return Hallway(12.0f);
    case 42: return Hallway(14.0f);
    case 43: case 45: return Flying(40);
    case 47: return Flying(30);
    case 57: case 58: case 59: case 60: return Landing(entry == 57 ? 1 : 0);
    case 62: return Wait(14.0f);
    case 68: return Wait(-14.0f);
    case 73: return Hug();
    case 75: case 76: case 77: return Write(30, {{0, Clutch()}, {12, Spread()}, {30, Crouch()}});
    case 78: return Hold();
    case 81: return Wait(0.0f);
    case 84: return Walk(kDtCrawlerWallStride);
    case 86: return Write(20, {{0, Spread()}, {20, Clutch()}});
    default: return Filler(entry);
    }
}

std::vector<uint8_t> DtCrawlerShapes() {
    HitShapeWriter w;
    auto local = [](int node, P3 p) {
        const P3 d = Sub(p, kJoints[node].at);
        return HitVec{d.x, d.y, d.z, 1};
    };
    w.Sphere(31, local(31, {0, 3.75f, 5.1f}), 1.6f);
    w.Sphere(29, local(29, {0, 2.4f, 6.1f}), 0.9f);
    w.Sphere(20, local(20, {0, 3.3f, 2.6f}), 1.7f);
    w.Sphere(19, local(19, {0, 3.2f, 0.5f}), 1.6f);
    w.Sphere(3, local(3, {0, 3.9f, -4.1f}), 2.9f);
    // Each leg's thigh and shin from its joint to the next.
    const int kSegments[][2] = {{24, 25}, {25, 26}, {35, 36}, {36, 37}, {5, 6}, {6, 7}, {12, 13}, {13, 14},
                                {21, 22}, {32, 33}, {9, 10}, {16, 17}};
    for (const auto& s : kSegments) {
        const P3 d = Sub(kJoints[s[1]].at, kJoints[s[0]].at);
        const float length = std::sqrt(Dot3(d, d));
        w.Capsule(s[0], {0, 0, 0, 1}, {0, 0, 0, 1}, {d.x, d.y, d.z, 1}, 0.6f, 0.5f * length + 0.6f,
                  {0.5f * d.x, 0.5f * d.y, 0.5f * d.z, 1});
    }
    // Hit sounds: the head's, the body's, the legs'.
    std::vector<int32_t> sounds(kDtCrawlerNodes, 1);
    sounds[31] = sounds[29] = 3;
    sounds[20] = sounds[19] = sounds[3] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

void DtCrawlerContent(int bank, BankWriter* w) {
    if (bank == kDtCrawlerCommonBank) {
        // Object 0: the wall shadow.
        w->Add(0, "QMDL", DtShadowDiscModel());
        return;
    }
    if (bank != kDtCrawlerBank) return;
    for (int grade = 0; grade < kDtCrawlerModels; ++grade) w->Add(0, "QMDL", Body(grade));
    for (int entry = kDtCrawlerModels; entry < kDtCrawlerMotionsEnd; ++entry) w->Add(0, "QMOT", DtCrawlerMotion(entry));
    w->Add(0, "QCCL", DtCrawlerShapes());
    w->Add(0, "QTEX", Textures());
    for (int grade = 0; grade < kDtCrawlerModels; ++grade) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
