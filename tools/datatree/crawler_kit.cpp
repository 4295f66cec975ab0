// What the crawlers' banks are built with: bodies of skinned solids, chitin textures, motions of
// key poses and hit shapes.
#include "tools/datatree/crawler_kit.h"

#include <cmath>

#include <GL/gl.h>

#include "qxlib/Math/qxmath.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace dtcrawl {

namespace {

// The creature that Row, All, Scuttle, Current and WriteMotion's hips track read. It is null until
// UseCreature is called and is not owned here, so the creature must outlive the calls that build
// motions for it.
const Creature* g_creature = nullptr;

float Dot3(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross3(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A vector too short to normalise gives +y instead of dividing by zero, so a piece whose ends
// coincide still gets an axis.
P3 Norm(P3 a) {
    const float l = std::sqrt(Dot3(a, a));
    return l > 1e-6f ? Mul(a, 1.0f / l) : P3{0, 1, 0};
}

// ---- textures -------------------------------------------------------------------------------

Colour Blend(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A smooth ripple of a few sines, 0 to 1, that wraps in u.
float Ripple(float u, float v, float seed) {
    const float two = 2.0f * float(M_PI);
    // The multipliers of u are whole numbers, which is what makes the pattern meet itself at u 0
    // and 1; callers that scale u must use whole factors too.
    float s = std::sin(two * (3.0f * u) + 5.1f * v * two * 0.37f + seed) + 0.6f * std::sin(two * (7.0f * u) - 11.3f * v + seed * 1.7f) +
              0.35f * std::sin(two * (13.0f * u) + 23.0f * v + seed * 2.3f) + 0.25f * std::sin(two * (29.0f * u) - 41.0f * v);
    // The four amplitudes add up to 2.2, so dividing by 4.4 keeps the sum within half a unit
    // either side of 0.5.
    return 0.5f + s / 4.4f;
}

// The chitin: a deep red-brown carapace with yellow chevrons down the back and pale bands
// across the abdomen, near-black legs ringed orange at their joints, a glossy head, and the
// torn flesh a stump shows; `wounded` splashes the whole body with dark ichor.
std::vector<uint8_t> Chitin(const Palette& c0, bool wounded) {
    std::vector<uint8_t> px(size_t(kAtlas) * kAtlas * 4);
    const Colour carapace = c0.carapace, chevron = c0.chevron, band = c0.band, legDark = c0.legDark, ring = c0.ring;
    const Colour head = c0.head, flesh = c0.flesh, meat = c0.meat, ichor = c0.ichor;
    // Runs `f` over one area of the atlas with u and v from 0 to 1 inside that area, sampled at
    // texel centres, so a pattern does not depend on where its area lies.
    auto paint = [&](const Area& a, auto f) {
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                const float u = (float(x - a.x0) + 0.5f) / float(a.x1 - a.x0);
                const float v = (float(y - a.y0) + 0.5f) / float(a.y1 - a.y0);
                Colour c = f(u, v);
                if (wounded && a.x0 != kWound.x0) c = Blend(c, ichor, Ripple(u * 2.0f, v * 3.0f, 4.0f) > 0.55f ? 0.75f : 0.0f);
                uint8_t* p = &px[size_t(y * kAtlas + x) * 4];
                // Clamped before the conversion, since a level outside 0 to 1 would not fit the
                // byte.
                auto byte = [](float level) { return uint8_t(std::lrint(std::fmin(1.0f, std::fmax(0.0f, level)) * 255.0f)); };
                // The bytes go blue, green, red, alpha, the reverse of Colour's order.
                p[0] = byte(c.b), p[1] = byte(c.g), p[2] = byte(c.r), p[3] = 255;
            }
    };
    paint(kBack, [&](float u, float v) {
        // u 0.25 is the top of a body piece.
        const float top = std::fabs(u - 0.25f);
        Colour c = Blend(carapace, c0.carapaceDark, Ripple(u, v, 1.0f));
        // Six segments along the piece, `seg` running 0 to 1 in each: a pale band over the first
        // 0.12, a chevron about the middle.
        const float seg = std::fmod(v * 6.0f, 1.0f);
        if (seg < 0.12f) c = Blend(c, band, 0.55f);
        // The chevron narrows away from the ridge: on it (top 0) it covers seg 0.34 to 0.66, at
        // top 0.1 just 0.44 to 0.56.
        if (top < 0.12f && std::fabs(seg - 0.5f) < 0.16f - top) c = chevron;
        return c;
    });
    paint(kLegArea, [&](float u, float v) {
        Colour c = Blend(legDark, c0.legLight, Ripple(u * 3.0f, v * 4.0f, 2.0f) * 0.8f);
        // Build maps a piece to v 0.03 to 0.97, so both of these rings fall on the leg, one at
        // either end.
        if (v < 0.08f || v > 0.9f) c = ring;
        return c;
    });
    paint(kHeadArea, [&](float u, float v) {
        Colour c = Blend(head, c0.headLight, Ripple(u, v, 3.0f) * 0.7f);
        if (std::fabs(u - 0.25f) < 0.04f && v > 0.3f) c = Blend(c, chevron, 0.4f);
        return c;
    });
    paint(kWound, [&](float u, float v) { return Blend(meat, flesh, Ripple(u * 2.0f, v * 2.0f, 5.0f)); });
    return px;
}




// ---- the body -------------------------------------------------------------------------------

// A torn piece: its first two fifths, ending in a ragged cap of flesh.
Piece Torn(const Piece& p) {
    Piece t = p;
    t.area = kWound;
    // A taper is cut short and its new end takes the radius the whole piece had there: from 1 to
    // 0.5 it now ends at 0.8. An egg keeps its length and loses a quarter of its radius.
    if (p.shape == kTaper) {
        t.b = Lerp(p.a, p.b, 0.4f);
        t.rb = p.ra + (p.rb - p.ra) * 0.4f;
    } else {
        t.ra *= 0.75f;
    }
    return t;
}

// Quads around a piece. Each ring has one vertex more, because the last repeats the first one's
// place with u 1 instead of 0 to close the texture.
constexpr int kAround = 10;

// The vertices and triangles of one piece, skinned to at most three bones.
struct Solid {
    std::vector<float> xyz, nrm, uv;
    std::vector<uint8_t> weight, index;
    std::vector<uint16_t> palette, tris;

    // Gives a node's place in the palette, adding it when new. The vertices' bone indices are
    // these places, not node numbers, and a node asked for twice keeps one place.
    uint8_t Slot(int node) {
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == node) return uint8_t(i);
        palette.push_back(uint16_t(node));
        return uint8_t(palette.size() - 1);
    }

    void Build(const Piece& p) {
        const int rings = p.shape == kEgg ? 9 : 7;
        const P3 axis = Norm(Sub(p.b, p.a));
        // A nearly vertical axis takes x as its reference, since its cross product with y would
        // all but vanish and leave `side` undefined.
        const P3 ref = std::fabs(axis.y) < 0.9f ? P3{0, 1, 0} : P3{1, 0, 0};
        // For a level piece `up` comes out as +y, which puts u 0.25 on its top as the textures
        // expect.
        const P3 side = Norm(Cross3(axis, ref)), up = Cross3(side, axis);
        const float length = std::sqrt(Dot3(Sub(p.b, p.a), Sub(p.b, p.a)));
        const uint8_t own = Slot(p.bone), from = Slot(p.fromBone), to = Slot(p.toBone);
        for (int j = 0; j <= rings; ++j) {
            const float s = float(j) / float(rings);
            float r;
            P3 c = Lerp(p.a, p.b, s);
            if (p.shape == kEgg) {
                // An ellipse's profile: nothing at the ends, the full `ra` at s 0.5.
                r = p.ra * std::sqrt(std::fmax(0.0f, 4.0f * s * (1.0f - s)));
            } else {
                // Round ends: the radius closes over the last tenth of either end.
                const float base = p.ra + (p.rb - p.ra) * s;
                const float end = std::fmin(s, 1.0f - s) / 0.1f;
                // With seven steps the first inner ring is at s 0.143, already past the rounded
                // tenth, so just the two end rings close. Pushing them out along the axis below
                // makes the domes.
                r = base * (end >= 1.0f ? 1.0f : std::sqrt(std::fmax(0.0f, end * (2.0f - end))));
                if (j == 0) c = Sub(c, Mul(axis, 0.3f * p.ra));
                if (j == rings) c = Add(c, Mul(axis, 0.3f * p.rb));
            }
            // Keeps the end rings from collapsing to a point, which would leave triangles without
            // area.
            if (r < 0.01f) r = 0.01f;
            // Near its ends a piece bends with the bone before or after it.
            uint8_t other = own;
            // `w` is the share of the piece's own bone. It falls from 1 at s 0.3 to 0.5 at the
            // end, for example 0.75 at s 0.15, and likewise beyond 0.7. The two ranges don't
            // overlap, so a vertex never needs more than two bones.
            float w = 1.0f;
            if (s < 0.3f && from != own) other = from, w = 0.5f + 0.5f * s / 0.3f;
            if (s > 0.7f && to != own) other = to, w = 1.0f - 0.5f * (s - 0.7f) / 0.3f;
            for (int k = 0; k <= kAround; ++k) {
                const float th = 2.0f * float(M_PI) * float(k) / float(kAround);
                // k = kAround / 4 (u 0.25) lies on top.
                const float cs = std::cos(th - 0.5f * float(M_PI)), sn = std::sin(th - 0.5f * float(M_PI));
                const P3 out = Add(Mul(side, -sn * p.wide), Mul(up, cs * p.tall));
                const P3 at = Add(c, Mul(out, r));
                // Dividing by `wide` and `tall`, where the position multiplies, gives the normal
                // of a flattened section; both must therefore be non-zero.
                P3 n = Add(Mul(side, -sn / p.wide), Mul(up, cs / p.tall));
                // Leans an egg's normals back near a and forward near b, not at all in the middle.
                // The small term guards against a piece of no length.
                if (p.shape == kEgg) n = Add(n, Mul(axis, (2.0f * s - 1.0f) * p.ra / (0.5f * length + 1e-3f)));
                n = Norm(n);
                xyz.insert(xyz.end(), {at.x, at.y, at.z});
                nrm.insert(nrm.end(), {n.x, n.y, n.z});
                const float u = float(k) / float(kAround);
                uv.push_back((float(p.area.x0) + u * float(p.area.x1 - p.area.x0)) / float(kAtlas));
                // The inset of 0.03 at either end, about two texels of a 64-texel area, keeps the
                // neighbouring area's colours from showing at the tips.
                uv.push_back((float(p.area.y0) + (0.03f + 0.94f * s) * float(p.area.y1 - p.area.y0)) / float(kAtlas));
                weight.push_back(uint8_t(std::lrint(w * 255.0f)));
                index.insert(index.end(), {own, other});
            }
        }
        const uint16_t row = uint16_t(kAround + 1);
        // Counted back from the vertices just added, so the indices stay right if the solid
        // already held a piece. A taper adds 88 vertices, an egg 110.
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
    // The texture multiplies the lit colour, which is why Body passes white for the chitin. A
    // negative `texture` leaves the material plain.
    if (texture >= 0) t.push_back(QxModelBuilder::GlTexture(GL_MODULATE, texture));
    return b.AddGlMaterial(0, colour, logic, t);
}


// The piece's solid as a skinned mesh set on `node`.
void AddSolid(QxModelBuilder& b, const Piece& piece, int material, int node) {
    // A new solid for each piece keeps every palette down to that piece's own three bones.
    Solid s;
    s.Build(piece);
    QxFxGlVertexList list;
    list.vertexCount = int32_t(s.xyz.size() / 3);
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, s.xyz),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, s.nrm),
                     QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, s.uv),
                     QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, s.weight),
                     QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, s.index)};
    // The palette decides which bones move the vertices; `node` is just where the mesh set hangs.
    list.matrices = s.palette;
    b.AddMeshSet(material, b.AddGlVertexList(list), b.AddTriangles(s.tris), node, 0);
}

}  // namespace

Piece EggPiece(P3 a, P3 b, float r, float wide, float tall, int bone, int from, int to, Area area, int material) {
    // The radius at b stays 0 because an egg's profile reads `ra` alone.
    return {-1, kEgg, a, b, r, 0, wide, tall, bone, from, to, area, material};
}

Piece TaperPiece(const Joint* joints, int from, int to, float ra, float rb, Area area, int material) {
    // The first joint must have a parent: a root's -1 would go into the matrix palette as if it
    // were a node.
    return {-1, kTaper, joints[from].at, joints[to].at, ra, rb, 1, 1, from, joints[from].parent, to, area, material};
}

Piece TaperAtPiece(P3 a, P3 b, float ra, float rb, int bone, Area area, int material) {
    // Naming the same bone three times turns the blending off, so the piece moves rigidly.
    return {-1, kTaper, a, b, ra, rb, 1, 1, bone, bone, bone, area, material};
}

std::vector<uint8_t> Textures(const Palette& palette) {
    QxDdsSpec spec;
    spec.width = spec.height = kAtlas;
    // The order matters: Body picks texture 0 for grade 0 and texture 1 for the others.
    return QxWriteTextureChunk(
        {QxWrapDsck(QxWriteDds(spec, Chitin(palette, false))), QxWrapDsck(QxWriteDds(spec, Chitin(palette, true)))});
}

std::vector<uint8_t> Body(const Creature& c, const std::vector<Piece>& pieces, int grade) {
    const int hips = 1;
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < c.nodes; ++k) {
        const int up = c.joints[k].parent;
        // Joints are given in the body frame but nodes need offsets from their parents. Plain
        // subtraction fits a parent that has no turn at rest.
        const P3 d = up >= 0 ? Sub(c.joints[k].at, c.joints[up].at) : c.joints[k].at;
        const int32_t turn[3] = {k == c.tilted ? c.tiltPitch : 0, k == c.head ? c.headYaw : 0, 0};
        nodes.push_back(QxNode(up, {d.x, d.y, d.z}, turn));
    }
    // One node per damage part, standing at the hips without an offset. Part p is node c.nodes +
    // p, so a piece's `part` must stay below `meshes`.
    for (int i = 0; i < c.meshes; ++i) nodes.push_back(QxNode(hips));
    // Each node's inverse bind undoes its rest: the head's or the tilted node's turn, then its
    // place.
    for (size_t k = 0; k < nodes.size(); ++k) {
        const P3 rest = k < size_t(c.nodes) ? c.joints[k].at : c.joints[hips].at;
        // Matrix and node numbers are the same, which lets the skin palettes hold node numbers
        // directly.
        nodes[k].matrix = int16_t(k);
        QXS_MATRIX& m = nodes[k].invBind;
        qxMakeUnitMatrix(&m);
        auto radians = [](int a) { return float(a) * 2.0f * float(M_PI) / 65536.0f; };
        // One turn is undone per node, so `head` and `tilted` must not name the same one.
        if (int(k) == c.head) {
            const float a = radians(c.headYaw), cs = std::cos(a), sn = std::sin(a);
            // The transpose of the turn about y.
            m.m[0] = cs, m.m[2] = sn, m.m[8] = -sn, m.m[10] = cs;
        } else if (int(k) == c.tilted) {
            const float a = radians(c.tiltPitch), cs = std::cos(a), sn = std::sin(a);
            // The transpose of the turn about x.
            m.m[5] = cs, m.m[6] = -sn, m.m[9] = sn, m.m[10] = cs;
        }
        // Needs the turn set above: the place is carried through it before being negated. For an
        // unturned node this is simply minus its rest position.
        m.m[12] = -(m.m[0] * rest.x + m.m[4] * rest.y + m.m[8] * rest.z);
        m.m[13] = -(m.m[1] * rest.x + m.m[5] * rest.y + m.m[9] * rest.z);
        m.m[14] = -(m.m[2] * rest.x + m.m[6] * rest.y + m.m[10] * rest.z);
        nodes[k].boundRadius = c.boundsRadius;
    }
    QxModelBuilder b;
    const Colour white = {1, 1, 1};
    const int chitin = Material(b, white, 0.32f, grade == 0 ? 0 : 1);
    const int fang = Material(b, c.palette.fang, 0.2f, -1);
    const int eye = Material(b, c.palette.eye, 0.9f, -1);
    b.SetSubObjectType(kQxSubObjSkinned | 0x1);
    for (const Piece& piece : pieces) {
        const bool onPart = piece.part >= 0;
        if (grade > 0 && !onPart) continue;
        // A torn head loses its eyes and fangs.
        if (grade == 2 && piece.material != kChitin) continue;
        const int material = piece.material == kFang ? fang : piece.material == kEye ? eye : chitin;
        // In a creature of 39 joints, a piece of part 5 hangs on node 44; a piece without a part
        // hangs on the hips.
        AddSolid(b, grade == 2 ? Torn(piece) : piece, material, onPart ? c.nodes + piece.part : hips);
    }
    b.SetNodes(nodes, int32_t(nodes.size()));
    b.SetBounds({c.boundsCentre.x, c.boundsCentre.y, c.boundsCentre.z}, c.boundsRadius);
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}

std::vector<uint8_t> RigidModel(const std::vector<Piece>& pieces, Colour colour, float glow) {
    // Node 0 is the whole skeleton, so the pieces must name 0 as their bone and as both
    // neighbours. Their own `material` and `part` are not read.
    std::vector<QXS_NODE> nodes = {QxNode(-1)};
    nodes[0].matrix = 0;
    nodes[0].boundRadius = 4.0f;
    QxModelBuilder b;
    const int material = Material(b, colour, glow, -1);
    b.SetSubObjectType(kQxSubObjSkinned | 0x1);
    for (const Piece& piece : pieces) {
        AddSolid(b, piece, material, 0);
    }
    b.SetNodes(nodes, 1);
    // A fixed radius, not measured from the pieces, which should keep within 4 of the origin.
    b.SetBounds({0, 0, 0}, 4.0f);
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}

// ---- motions --------------------------------------------------------------------------------

void UseCreature(const Creature* c) { g_creature = c; }
const Creature& Current() { return *g_creature; }

Pose& Pose::L(const Leg& leg, float sweep, float lift, float bend) {
    // Both signs follow the side: a sweep of 22 turns the hip by -22 about y on side 1 and by 22
    // on side -1. T replaces an earlier turn of the node and does not add to it.
    T(leg.hip, 0, -leg.side * sweep, leg.side * lift);
    // A bend of 0 leaves whatever turn the pose already has on the knee.
    if (bend != 0.0f && leg.knee >= 0) T(leg.knee, 0, 0, leg.side * bend);
    return *this;
}

Pose& Pose::Row(int row, float sweep, float lift, float bend) {
    L(g_creature->legs[row], sweep, lift, bend);
    return L(g_creature->legs[row + 1], sweep, lift, bend);
}

Pose& Pose::All(float sweep, float lift, float bend) {
    for (int i = 0; i < g_creature->legCount; ++i) L(g_creature->legs[i], sweep, lift, bend);
    return *this;
}

namespace {

// Degrees as a signed 16-bit binary angle.
int16_t Angle(float degrees) {
    // 90 degrees become 16384 and 270 become -16384. The remainder and the two folds bring the
    // angle into the range of 16 bits before the cast; a full turn becomes 0.
    long a = std::lrint(degrees * 65536.0f / 360.0f) % 65536;
    if (a >= 32768) a -= 65536;
    if (a < -32768) a += 65536;
    return int16_t(a);
}

}  // namespace

std::vector<uint8_t> WriteMotion(int length, const std::vector<Key>& keys, bool hipsTrack) {
    // Gathers first every node that some key turns, so that each gets one track with a value at
    // every key.
    std::map<int, std::vector<QXS_KEY_A16_3>> rotations;
    for (const Key& k : keys)
        for (const auto& t : k.pose.turn) rotations[t.first];
    std::vector<QxTrack> tracks;
    for (auto& r : rotations) {
        for (const Key& k : keys) {
            const auto it = k.pose.turn.find(r.first);
            // A node that a key doesn't mention is written with no turn, not skipped: turned at
            // frame 10 alone of 0, 10 and 20, it swings out and back.
            const P3 d = it == k.pose.turn.end() ? P3{0, 0, 0} : it->second;
            r.second.push_back({int16_t(k.frame), {Angle(d.x), Angle(d.y), Angle(d.z)}});
        }
        tracks.push_back(QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kQxInterpSlerp | kQxPlayClamp, r.first, r.second));
    }
    if (hipsTrack) {
        std::vector<QXS_KEY_F3> hips;
        const P3 rest = g_creature->joints[1].at;
        // The hips' keys are places, not shifts: the rest position is added, so a pose that moves
        // nothing keeps them at their height. Keys are written in the order given, without
        // sorting.
        for (const Key& k : keys) hips.push_back({float(k.frame), {rest.x + k.pose.aside, rest.y + k.pose.rise, rest.z + k.pose.ahead}});
        tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, hips));
    }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, float(length), tracks);
    return w.Finish();
}

void Scuttle(std::vector<Key>* keys, int from, int cycles, int cycle, float stride, float startAhead, const Pose& base,
             float rise) {
    // Whole frames, so `cycle` should be a multiple of 4: 20 gives a key every 5 frames, but 22
    // does too and the walk would end early.
    const int quarter = cycle / 4;
    constexpr float kSweep = 22.0f, kLift = 28.0f;
    // The closing key is included, so two cycles make nine keys and end in the pose they began
    // with, further ahead.
    for (int q = 0; q <= 4 * cycles; ++q) {
        // Replaces a key already standing on the first frame, so a scuttle can follow other keys
        // without two of them sharing a frame.
        if (q == 0 && !keys->empty() && keys->back().frame == from) keys->pop_back();
        Pose p = base;
        for (int i = 0; i < g_creature->legCount; ++i) {
            const Leg& leg = g_creature->legs[i];
            // The second group runs half a cycle behind the first. Phases 0 to 2 push the leg from
            // front to back on the ground, phase 3 brings it forward lifted, so at every odd q one
            // group is in the air.
            const int phase = (q + (leg.group ? 2 : 0)) % 4;
            const float sweep[4] = {kSweep, 0.0f, -kSweep, 0.0f}, lift[4] = {0.0f, 0.0f, 0.0f, kLift};
            p.L(leg, sweep[phase], lift[phase], lift[phase] * 0.5f);
        }
        // Overwrites all the hips' shifts held in `base`, the sideways one included; the height
        // and the start must come in as arguments. With a stride of 7, q 2 stands 3.5 ahead.
        p.Hips(rise + (q % 2 ? 0.15f : 0.0f), startAhead + stride * float(q) / 4.0f);
        keys->push_back({from + q * quarter, p});
    }
}

// ---- hit shapes -----------------------------------------------------------------------------

std::vector<uint8_t> Shapes(const Creature& c, const std::vector<ShapeSphere>& spheres,
                            const std::vector<ShapeLimb>& limbs, float limbRadius, const std::vector<int>& headNodes,
                            const std::vector<int>& bodyNodes) {
    HitShapeWriter w;
    for (const ShapeSphere& s : spheres) {
        // The sphere is given in the body frame but stored relative to its node's joint.
        const P3 d = Sub(s.at, c.joints[s.node].at);
        w.Sphere(s.node, {d.x, d.y, d.z, 1}, s.radius);
    }
    for (const ShapeLimb& l : limbs) {
        const P3 d = Sub(c.joints[l.to].at, c.joints[l.node].at);
        const float length = std::sqrt(Dot3(d, d));
        // The sphere around the capsule is centred halfway along it: a limb of length 4 and radius
        // 0.5 needs 2.5.
        w.Capsule(l.node, {0, 0, 0, 1}, {0, 0, 0, 1}, {d.x, d.y, d.z, 1}, limbRadius, 0.5f * length + limbRadius,
                  {0.5f * d.x, 0.5f * d.y, 0.5f * d.z, 1});
    }
    // Hit sounds: the head's, the body's, the legs'.
    std::vector<int32_t> sounds(size_t(c.nodes), 1);
    // Nodes in neither list keep 1, and a node in both ends with the body's 2, since that loop
    // runs last. The numbers must be below c.nodes, the size of the table.
    for (int n : headNodes) sounds[size_t(n)] = 3;
    for (int n : bodyNodes) sounds[size_t(n)] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

}  // namespace dtcrawl
