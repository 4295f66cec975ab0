// The stage-1 boss's cloth pieces and body. A piece is a row of strands hanging from anchor
// nodes turned so that their X axis points down; each strand node carries one rigid segment
// along its own X axis (a cloth panel, or a chain link), so the swing joints that turn the
// nodes bend the piece where it shows. The body is the zombies' skinned skeleton with the
// rig's hanging points as accessories.
#include "tools/datatree/boss_cloth_part.h"

#include <cmath>

#include <GL/gl.h>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// A turn about Z that takes a node's X axis straight down.
constexpr int32_t kDown[3] = {0, 0, -0x4000};

struct Rgb {
    float r, g, b;
};

// One piece: strands of `joints` segments from anchors `firstParent` + k * `stride`, the
// anchors `gap` apart along x; a tip node after each strand where the table leaves room.
struct PieceShape {
    int roots;  // nodes before the first anchor (0 the root, the rest under it)
    int strands, joints, stride;
    int firstParent;
    float segment, tip;  // segment length, the tip joint's length
    float gap, width;
    bool chain;
    Rgb colour, trim;
    float forward;  // the anchors stand this far in front of the hanging node
};

// By bank-182 entry; the node ranges match the cloth classes' tables.
const PieceShape kPieces[kDtClothEntries - 1] = {
    {2, 1, 11, 12, 2, 1.0f, 2.6f, 0.0f, 0.45f, true, {0.55f, 0.55f, 0.6f}, {0.35f, 0.33f, 0.3f}, 0.9f},   // 0 chain
    {3, 3, 9, 11, 3, 1.5f, 5.4f, 1.6f, 1.75f, false, {0.45f, 0.1f, 0.08f}, {0.75f, 0.6f, 0.2f}, 0.0f},   // 1 L00
    {3, 3, 7, 9, 3, 2.0f, 5.4f, 1.9f, 2.0f, false, {0.3f, 0.08f, 0.1f}, {0.6f, 0.5f, 0.2f}, 0.0f},       // 2 L01
    {2, 2, 4, 5, 2, 1.2f, 2.4f, 0.8f, 0.75f, false, {0.7f, 0.65f, 0.55f}, {0.5f, 0.1f, 0.08f}, 0.0f},    // 3 Head00
    {2, 2, 4, 5, 2, 1.2f, 2.4f, 0.8f, 0.75f, false, {0.5f, 0.45f, 0.4f}, {0.45f, 0.1f, 0.08f}, 0.0f},    // 4 Head01
    {3, 1, 7, 9, 3, 1.3f, 7.4f, 0.0f, 1.6f, false, {0.35f, 0.25f, 0.15f}, {0.6f, 0.5f, 0.2f}, 0.0f},     // 5 S00
};

int Material(QxModelBuilder& b, Rgb c, float glow) {
    QXS_COLOR colour = QxModelBuilder::DefaultColor();
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        colour.ambient[i] = 0.55f * rgb[i];
        colour.diffuse[i] = 0.9f * rgb[i];
        colour.emission[i] = glow * rgb[i];
        colour.specular[i] = 0.25f;
    }
    colour.diffuse[3] = 1.0f;
    // Both faces of a panel show as it turns.
    return b.AddGlMaterial(kQxMatNoCulling, colour, QxModelBuilder::DefaultLogic(), {});
}

// A mesh of flat-shaded quads in one node's frame.
struct Mesh {
    std::vector<float> positions, normals, colours;
    std::vector<uint16_t> triangles;
    void Quad(const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3], Rgb col) {
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& x : n) x = l > 0.0f ? x / l : 0.0f;
        const uint16_t base = uint16_t(positions.size() / 3);
        for (const float* p : {a, b, c, d}) {
            positions.insert(positions.end(), p, p + 3);
            normals.insert(normals.end(), n, n + 3);
            colours.insert(colours.end(), {col.r, col.g, col.b, 1.0f});
        }
        triangles.insert(triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                           uint16_t(base + 3)});
    }
    // A box along X from x0 to x1, half sizes h (Y) and d (Z).
    void Box(float x0, float x1, float h, float d, Rgb col) {
        const float p[8][3] = {{x0, -h, -d}, {x1, -h, -d}, {x1, h, -d}, {x0, h, -d},
                               {x0, -h, d},  {x1, -h, d},  {x1, h, d},  {x0, h, d}};
        const int f[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
        for (const auto& q : f) Quad(p[q[0]], p[q[1]], p[q[2]], p[q[3]], col);
    }
    void AddTo(QxModelBuilder& b, int material, int node) const {
        if (triangles.empty()) return;
        QxFxGlVertexList list;
        list.vertexCount = int32_t(positions.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                         QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colours)};
        b.AddMeshSet(material, b.AddGlVertexList(list), b.AddTriangles(triangles), node, node);
    }
};

std::vector<uint8_t> Finish(QxModelBuilder& b, std::vector<QXS_NODE> nodes, float radius) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].matrix = int16_t(i);
        nodes[i].boundRadius = radius;
    }
    QxLinkNodes(nodes);
    b.SetNodes(nodes, int32_t(nodes.size()));
    b.SetBounds({0, -radius / 2, 0}, radius);
    return QxModelFile(b);
}

std::vector<uint8_t> PieceModel(const PieceShape& s) {
    std::vector<QXS_NODE> nodes = {QxNode(-1)};
    for (int i = 1; i < s.roots; ++i) nodes.push_back(QxNode(0));
    const int hang = s.roots - 1;
    QxModelBuilder b;
    const int cloth = Material(b, s.colour, 0.35f), trim = Material(b, s.trim, 0.35f);
    for (int k = 0; k < s.strands; ++k) {
        const int anchor = s.firstParent + k * s.stride;
        while (int(nodes.size()) < anchor) nodes.push_back(QxNode(hang));
        const float x = (float(k) - 0.5f * float(s.strands - 1)) * s.gap;
        nodes.push_back(QxNode(hang, {x, 0.0f, s.forward}, kDown));
        for (int i = 0; i < s.joints; ++i) {
            // The first segment turns about the anchor itself; each next one hangs at the end
            // of the one before.
            const int node = int(nodes.size());
            nodes.push_back(QxNode(node - 1, {i ? s.segment : 0.0f, 0.0f, 0.0f}));
            const float length = i + 1 < s.joints ? s.segment : s.tip;
            Mesh m, edge;
            if (s.chain) {
                m.Box(0.1f * length, 0.9f * length, i % 2 ? 0.08f : 0.22f, i % 2 ? 0.22f : 0.08f, s.colour);
                m.AddTo(b, cloth, node);
                continue;
            }
            // A panel across the strand's width, its hem a band of the trim colour.
            const float h = 0.5f * s.width, end = i + 1 < s.joints ? length : 0.85f * length;
            m.Quad({0, -h, 0}, {end, -h, 0}, {end, h, 0}, {0, h, 0}, s.colour);
            m.AddTo(b, cloth, node);
            if (i + 1 == s.joints) {
                edge.Quad({end, -h, 0}, {length, -h, 0}, {length, h, 0}, {end, h, 0}, s.trim);
                edge.AddTo(b, trim, node);
            }
        }
        // The tip where the next strand's anchor does not follow at once.
        if (int(nodes.size()) < anchor + s.stride && k + 1 < s.strands)
            nodes.push_back(QxNode(int(nodes.size()) - 1, {s.tip, 0.0f, 0.0f}));
    }
    if (s.strands == 1) nodes.push_back(QxNode(int(nodes.size()) - 1, {s.tip, 0.0f, 0.0f}));
    return Finish(b, nodes, 40.0f);
}

// The earring: a ring at the pivot, a short rod and a gold drop whose centre hangs at the
// pendulum's length.
std::vector<uint8_t> EarringModel() {
    QxModelBuilder b;
    const Rgb gold = {0.85f, 0.65f, 0.15f};
    const int metal = Material(b, gold, 0.4f);
    Mesh m;
    m.Box(-0.25f, 0.25f, 0.25f, 0.06f, gold);
    // The rod and a four-sided drop below it.
    const float r = 0.08f, w = 0.55f;
    m.Quad({-r, 0, 0}, {r, 0, 0}, {r, -2.4f, 0}, {-r, -2.4f, 0}, gold);
    m.Quad({0, -2.4f, -w}, {w, -3.0f, 0}, {0, -3.6f, w}, {-w, -3.0f, 0}, gold);
    m.Quad({0, -2.4f, w}, {-w, -3.0f, 0}, {0, -3.6f, -w}, {w, -3.0f, 0}, gold);
    m.Quad({-w, -3.0f, -0.01f}, {0, -2.4f, 0}, {w, -3.0f, 0.01f}, {0, -3.6f, 0}, gold);
    m.AddTo(b, metal, 0);
    return Finish(b, {QxNode(-1)}, 6.0f);
}

// Where the rig's pieces hang on the body and where the boss's own points stand (its feet and
// hands for the background spheres, its head's centre, mouth and marker), in a man's units
// from their skeleton node.
const DtHangingPoint kHangings[] = {
    {39, 15, 0.0f, -0.2f, 0.4f},    // the right foot
    {57, 26, 0.0f, -0.3f, 0.0f},    // a chain at the left wrist
    {65, 7, 0.0f, -0.2f, 0.4f},     // the left foot
    {85, 37, 0.0f, -0.3f, 0.0f},    // and the right
    {101, 37, 0.0f, -0.5f, 0.0f},   // the right hand
    {111, 31, 0.0f, 0.9f, 0.1f},    // the head's centre
    {116, 31, 0.0f, 0.4f, 1.0f},    // the mouth
    {117, 31, 0.0f, 0.9f, 0.1f},    // the marker
    {125, 31, -0.7f, 0.5f, -0.7f},  // head cloths at the back of the head
    {126, 31, 0.7f, 0.5f, -0.7f},
    {127, 31, -1.05f, 0.2f, 0.1f},  // the earrings
    {128, 31, 1.05f, 0.2f, 0.1f},
    {137, 20, 0.0f, 0.6f, 1.0f},    // a chain across the chest
    {153, 26, 0.0f, -0.5f, 0.0f},   // the left hand
    {160, 19, 0.0f, -1.2f, 2.0f},  // the front cloth
    {161, 19, 0.0f, -1.2f, -2.0f},  // the back cloth
    {162, 19, -2.4f, -1.2f, 0.2f},  // the side cloths
    {163, 19, 2.4f, -1.2f, 0.2f},
};

}  // namespace

std::vector<uint8_t> DtClothPieceModel(int entry) {
    if (entry == kDtClothEntries - 1) return EarringModel();
    return PieceModel(kPieces[entry < 0 || entry >= kDtClothEntries - 1 ? 0 : entry]);
}

void DtClothPieces(BankWriter* w) {
    for (int e = 0; e < kDtClothEntries; ++e) w->Add(0, "QMDL", DtClothPieceModel(e));
}

std::vector<uint8_t> DtHangingBody(const DtHangingBodySpec& spec) {
    std::vector<int> bones;
    std::vector<DtZombieAccessory> accessories;
    for (int k = 0; k < spec.nodes; ++k) {
        bones.push_back(k < kDtZombieSkeletonNodes ? k : 1000 + k);
        if (k < kDtZombieSkeletonNodes) continue;
        // Points nothing hangs from stand at the hips.
        DtZombieAccessory a = {1000 + k, 1, 0.0f, 0.0f, 0.0f};
        for (int i = 0; i < spec.pointCount; ++i) {
            const DtHangingPoint& h = spec.points[i];
            if (h.node == k) a = {1000 + k, h.parent, h.x, h.y, h.z};
        }
        accessories.push_back(a);
    }
    DtZombieBodySpec s;
    s.bones = bones.data();
    s.boneCount = spec.nodes;
    s.look = spec.look;
    s.build = spec.build;
    s.scale = spec.scale;
    s.broadFrame = spec.broadFrame;
    s.accessories = accessories.data();
    s.accessoryCount = int(accessories.size());
    return DtZombieLookBody(s);
}

std::vector<uint8_t> DtSt1BossBody(int look, float build, float scale) {
    DtHangingBodySpec s;
    s.nodes = kDtSt1BossBodyNodes;
    s.points = kHangings;
    s.pointCount = int(sizeof kHangings / sizeof kHangings[0]);
    s.look = look;
    s.build = build;
    s.scale = scale;
    return DtHangingBody(s);
}
