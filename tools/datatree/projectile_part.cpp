// The models and break motions of the enemies' projectiles, for the banks of their throwers: the
// gas tank and the axe shaped where their hit capsules are, the drum, the rock and the iron pipe
// as shaped solids (the grenade is in the players' common bank). The throwers' banks (201, 204,
// 229, 230) are written whole by the zombie parts.
#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "qxlib/Node/qxmotion.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/zombie_carriers.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// The pieces sink and spread over `frames` frames: node 0 goes down by `drop`.
std::vector<uint8_t> BreakMotion(float frames, float drop) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, frames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0,
                                          {{0.0f, {0.0f, 0.0f, 0.0f}}, {frames, {0.0f, -drop, 0.0f}}})});
    return w.Finish();
}

// ---- the gas tank and the axe -------------------------------------------------------------

struct V {
    float x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V Unit(V a) {
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return l > 1e-6f ? a * (1.0f / l) : V{0, 1, 0};
}

// A solid of `sides` faces around its first axis (4: a box) with flat ends, `u` the half
// length along that axis, `v` and `w` the half sizes across; shown by node `node`, in the
// node's frame.
struct Solid {
    int node;
    V centre, u, v, w;
    int sides;
    float rgba[4];
};

// One mesh set and material per solid, lit, in the solid's colour.
std::vector<uint8_t> SolidsModel(const std::vector<Solid>& solids, const std::vector<QXS_NODE>& nodes, float radius) {
    QxModelBuilder b;
    for (const Solid& s : solids) {
        // The solid's colour in the material itself, with a glow of its own so that it is never
        // black where a stage's lights miss it, as the bodies that carry it.
        QXS_COLOR color = QxModelBuilder::DefaultColor();
        for (int i = 0; i < 3; ++i) {
            color.ambient[i] = 0.55f * s.rgba[i];
            color.diffuse[i] = 0.85f * s.rgba[i];
            color.emission[i] = 0.22f * s.rgba[i];
            color.specular[i] = 0.3f;
        }
        const int material = b.AddGlMaterial(0, color, QxModelBuilder::DefaultLogic(), {});
        std::vector<float> positions, normals, colors;
        std::vector<uint16_t> triangles;
        auto vertex = [&](V p, V n) {
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            colors.insert(colors.end(), s.rgba, s.rgba + 4);
            return uint16_t(positions.size() / 3 - 1);
        };
        const V axis = Unit(s.u);
        // The sides, each its own quad so its normal is flat.
        for (int k = 0; k < s.sides; ++k) {
            const float a0 = 2.0f * float(M_PI) * (float(k) + 0.5f) / float(s.sides);
            const float a1 = 2.0f * float(M_PI) * (float(k) + 1.5f) / float(s.sides);
            const float am = 0.5f * (a0 + a1);
            const V r0 = s.v * std::cos(a0) + s.w * std::sin(a0), r1 = s.v * std::cos(a1) + s.w * std::sin(a1);
            const V n = Unit(Unit(s.v) * std::cos(am) + Unit(s.w) * std::sin(am));
            const uint16_t q0 = vertex(s.centre - s.u + r0, n), q1 = vertex(s.centre + s.u + r0, n);
            const uint16_t q2 = vertex(s.centre + s.u + r1, n), q3 = vertex(s.centre - s.u + r1, n);
            triangles.insert(triangles.end(), {q0, q2, q1, q0, q3, q2});
        }
        // The two ends as fans.
        for (float end : {1.0f, -1.0f}) {
            const uint16_t mid = vertex(s.centre + s.u * end, axis * end);
            std::vector<uint16_t> rim;
            for (int k = 0; k < s.sides; ++k) {
                const float a = 2.0f * float(M_PI) * (float(k) + 0.5f) / float(s.sides);
                rim.push_back(vertex(s.centre + s.u * end + s.v * std::cos(a) + s.w * std::sin(a), axis * end));
            }
            for (int k = 0; k < s.sides; ++k) {
                const uint16_t a = rim[size_t(k)], c = rim[size_t((k + 1) % s.sides)];
                if (end > 0)
                    triangles.insert(triangles.end(), {mid, a, c});
                else
                    triangles.insert(triangles.end(), {mid, c, a});
            }
        }
        QxFxGlVertexList list;
        list.vertexCount = int32_t(positions.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                         QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colors)};
        b.AddMeshSet(material, b.AddGlVertexList(list), b.AddTriangles(triangles), s.node, s.node);
    }
    std::vector<QXS_NODE> n = nodes;
    for (size_t i = 0; i < n.size(); ++i) {
        n[i].matrix = int16_t(i);
        n[i].boundRadius = radius;
    }
    QxLinkNodes(n);
    b.SetNodes(n, int32_t(n.size()));
    return QxModelFile(b);
}

}  // namespace

std::vector<uint8_t> DtGasTankModel() {
    // Node 2 carries the tank where its capsules are: (2..3.5, 1.5, 0) radius 2 in its own
    // frame, (11..12.5, 5, 0) in the model's at rest.
    const std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0), QxNode(1, {kDtTankNode2.x, kDtTankNode2.y, kDtTankNode2.z})};
    const V c = {2.75f, 1.5f, 0.0f};
    const Solid body = {2, c, {2.2f, 0, 0}, {0, 1.9f, 0}, {0, 0, 1.9f}, 12, {0.85f, 0.72f, 0.08f, 1.0f}};
    const Solid band = {2, c + V{1.0f, 0, 0}, {0.35f, 0, 0}, {0, 1.98f, 0}, {0, 0, 1.98f}, 12, {0.7f, 0.08f, 0.05f, 1.0f}};
    const Solid capTop = {2, c + V{-2.45f, 0, 0}, {0.3f, 0, 0}, {0, 1.3f, 0}, {0, 0, 1.3f}, 12, {0.5f, 0.42f, 0.05f, 1.0f}};
    const Solid valve = {2, c + V{-2.95f, 0, 0}, {0.3f, 0, 0}, {0, 0.45f, 0}, {0, 0, 0.45f}, 8, {0.25f, 0.25f, 0.27f, 1.0f}};
    return SolidsModel({body, band, capTop, valve}, nodes, 16.0f);
}

std::vector<uint8_t> DtAxeModel() {
    // The head around the axe's capsule (0, 0.5..2, 0), the haft from it through the grip the
    // thrower's hands hold (kDtAxeGrip in the axe's frame) and a little beyond.
    const V head = {0.0f, 1.25f, 0.0f}, grip = {kDtAxeGrip.x, kDtAxeGrip.y, kDtAxeGrip.z};
    const V along = Unit(grip - head);
    const V side = Unit(Cross(along, {0, 0, 1}));
    const V flat = Unit(Cross(along, side));
    const float haft = 0.5f * std::sqrt((grip.x - head.x) * (grip.x - head.x) + (grip.y - head.y) * (grip.y - head.y) +
                                        (grip.z - head.z) * (grip.z - head.z)) + 0.6f;
    const Solid shaft = {0, head + along * haft, along * (haft + 0.2f), side * 0.16f, flat * 0.16f, 6,
                         {0.45f, 0.28f, 0.12f, 1.0f}};
    const Solid blade = {0, head + side * 0.55f, side * 0.75f, along * 0.8f, flat * -0.08f, 4, {0.7f, 0.72f, 0.76f, 1.0f}};
    const Solid poll = {0, head - side * 0.3f, side * 0.3f, along * 0.35f, flat * -0.22f, 4, {0.3f, 0.3f, 0.33f, 1.0f}};
    return SolidsModel({shaft, blade, poll}, {QxNode(-1)}, 6.0f);
}

std::vector<uint8_t> DtDrumModel() {
    // A rusty red oil drum on node 1, its two rolling hoops and its rims darker.
    const std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0)};
    const float r = kDtDrumRadius, h = kDtDrumHalfHeight;
    const float red[4] = {0.66f, 0.16f, 0.08f, 1.0f}, hoop[4] = {0.38f, 0.1f, 0.06f, 1.0f},
                rim[4] = {0.3f, 0.28f, 0.26f, 1.0f};
    auto ring = [&](float y, float half, float radius, const float (&c)[4]) {
        return Solid{1, {0, y, 0}, {0, half, 0}, {radius, 0, 0}, {0, 0, radius}, 18, {c[0], c[1], c[2], c[3]}};
    };
    return SolidsModel({ring(0.0f, h, r, red), ring(h * 0.36f, 0.12f, r + 0.08f, hoop), ring(-h * 0.36f, 0.12f, r + 0.08f, hoop),
                        ring(h - 0.06f, 0.1f, r + 0.05f, rim), ring(-h + 0.06f, 0.1f, r + 0.05f, rim)},
                       nodes, r + h);
}

std::vector<uint8_t> DtDrumPiecesModel() {
    // Torn sheets of the drum lying round where it burst, on node 0.
    std::vector<Solid> sheets;
    const float red[4] = {0.55f, 0.13f, 0.07f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        const float a = 2.0f * float(M_PI) * float(k) / 6.0f + 0.3f, d = 1.2f + 0.5f * float(k % 3);
        const V c = {d * std::cos(a), 0.08f + 0.06f * float(k % 2), d * std::sin(a)};
        const V along = {std::cos(a + 1.2f), 0.0f, std::sin(a + 1.2f)};
        sheets.push_back({0, c, along * (0.9f + 0.2f * float(k % 2)), {0, 0.05f, 0}, Cross(along, {0, 1, 0}) * 0.7f, 4,
                          {red[0], red[1], red[2], red[3]}});
    }
    return SolidsModel(sheets, {QxNode(-1)}, 4.0f);
}

std::vector<uint8_t> DtDrumBreakMotion() { return BreakMotion(30.0f, 1.5f); }

std::vector<uint8_t> DtRockModel() {
    // A boulder on node 1: two blunt lumps of grey-brown stone, one through the other.
    const std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0)};
    const float stone[4] = {0.46f, 0.42f, 0.36f, 1.0f}, dark[4] = {0.34f, 0.31f, 0.27f, 1.0f};
    const Solid a = {1, {0, 0, 0}, {0, 2.3f, 0}, {2.6f, 0, 0.4f}, {-0.3f, 0, 2.4f}, 7, {stone[0], stone[1], stone[2], 1}};
    const Solid b = {1, {0.3f, 0.2f, -0.2f}, {1.9f, 0.6f, 0}, {0, 2.2f, 0.5f}, {0, -0.5f, 2.1f}, 6, {dark[0], dark[1], dark[2], 1}};
    return SolidsModel({a, b}, nodes, 4.0f);
}

std::vector<uint8_t> DtRockPiecesModel() {
    // The rock's chunks strewn round where it burst, on node 0.
    std::vector<Solid> chunks;
    for (int k = 0; k < 5; ++k) {
        const float a = 2.0f * float(M_PI) * float(k) / 5.0f + 0.5f, d = 1.4f + 0.6f * float(k % 2);
        const float r = 0.7f + 0.15f * float(k % 3);
        chunks.push_back({0, {d * std::cos(a), r, d * std::sin(a)}, {0, r, 0}, {r, 0, 0.2f}, {0, 0, r}, 5,
                          {0.42f, 0.38f, 0.33f, 1.0f}});
    }
    return SolidsModel(chunks, {QxNode(-1)}, 4.0f);
}

std::vector<uint8_t> DtRockBreakMotion() { return BreakMotion(40.0f, 2.0f); }

std::vector<uint8_t> DtPipeModel() {
    // A length of iron pipe, rusted, with an elbow fitting at its far end. Its holder draws it
    // kDtPipeGrip along the hand's x from the hand: the grip is as far back, in the fist.
    const float iron[4] = {0.52f, 0.5f, 0.48f, 1.0f}, rust[4] = {0.5f, 0.27f, 0.14f, 1.0f};
    const float x = -kDtPipeGrip, y = 0.2f;
    const Solid pipe = {0, {x, y - 4.0f, 0}, {0, 4.5f, 0}, {0.3f, 0, 0}, {0, 0, 0.3f}, 8, {iron[0], iron[1], iron[2], 1}};
    const Solid elbow = {0, {x, y - 8.6f, 0.25f}, {0, 0.35f, 0.25f}, {0.42f, 0, 0}, {0, -0.3f, 0.3f}, 8,
                         {rust[0], rust[1], rust[2], 1}};
    const Solid grip = {0, {x, y, 0}, {0, 0.6f, 0}, {0.36f, 0, 0}, {0, 0, 0.36f}, 8, {rust[0], rust[1], rust[2], 1}};
    return SolidsModel({pipe, elbow, grip}, {QxNode(-1)}, 10.0f);
}

bool DtProjectileBank(int bank) {
    return bank == 201 || bank == 204 || bank == 229 || bank == 230;
}
