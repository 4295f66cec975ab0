// Box models: the boxes' faces gathered into a mesh set per material.
#include "tools/datatree/box_kit.h"

#include <GL/gl.h>

#include <cmath>

#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace {

// Appends 24 vertices and 36 indices per box; corners aren't shared between faces, since each face
// needs its own flat normal.
void Faces(const BoxSpec& s, std::vector<float>* positions, std::vector<float>* normals, std::vector<float>* colors,
           std::vector<uint16_t>* triangles) {
    const float half[3] = {s.hx, s.hy, s.hz};
    const float c = std::cos(s.yaw), sn = std::sin(s.yaw);
    // A positive yaw swings +z towards +x: at a quarter turn (0, 0, 1) becomes (1, 0, 0).
    auto turn = [&](const float p[3], float out[3]) {
        out[0] = p[0] * c + p[2] * sn;
        out[1] = p[1];
        out[2] = -p[0] * sn + p[2] * c;
    };
    const float rgba[4] = {s.c.r, s.c.g, s.c.b, 1.0f};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            // Indices are 16-bit and count from the start of the caller's vectors, so one mesh set
            // has room for 2730 boxes (65520 vertices).
            const uint16_t first = uint16_t(positions->size() / 3);
            static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                // The negative face takes its corners backwards, so both faces wind
                // counter-clockwise seen from outside.
                const float* cr = kCorners[sign > 0 ? k : 3 - k];
                float p[3] = {}, n[3] = {}, tp[3], tn[3];
                p[a] = sign * half[a];
                // The other two axes follow cyclically, which keeps the winding right: for a = 2
                // (z) they are x, then y.
                p[(a + 1) % 3] = cr[0] * half[(a + 1) % 3];
                p[(a + 2) % 3] = cr[1] * half[(a + 2) % 3];
                n[a] = sign;
                turn(p, tp);
                // The normal is turned like the corner but not moved by the centre.
                turn(n, tn);
                positions->insert(positions->end(), {tp[0] + s.cx, tp[1] + s.cy, tp[2] + s.cz});
                normals->insert(normals->end(), tn, tn + 3);
                colors->insert(colors->end(), rgba, rgba + 4);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) triangles->push_back(uint16_t(first + k));
        }
}

}  // namespace

// Opposite corners may come in either order: x0 = 4, x1 = -2 gives centre 1 and half-width 3.
void Boxes::Add(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c, bool glow) {
    boxes_.push_back({(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2, std::fabs(x1 - x0) / 2, std::fabs(y1 - y0) / 2,
                      std::fabs(z1 - z0) / 2, c, glow, 0.0f});
}

std::vector<uint8_t> Boxes::Model() const {
    QxModelBuilder b;
    AddMeshSets(&b, 0);
    return QxModelFile(b);
}

void Boxes::AddMeshSets(QxModelBuilder* b, int node) const {
    QXS_COLOR color = QxModelBuilder::DefaultColor();
    for (int i = 0; i < 3; ++i) color.specular[i] = 0.1f;
    for (bool glow : {false, true}) {
        std::vector<float> positions, normals, colors;
        std::vector<uint16_t> triangles;
        for (const BoxSpec& s : boxes_)
            if (s.glow == glow) Faces(s, &positions, &normals, &colors, &triangles);
        // With no boxes of this kind, neither a material nor a mesh set is added.
        if (triangles.empty()) continue;
        const int material = glow ? QxFxAddVertexColorMaterial(*b, kQxMatUnlit)
                                  : b->AddGlMaterial(0, color, QxModelBuilder::DefaultLogic(), {});
        QxFxGlVertexList list;
        // Three floats make a vertex; normals and colours must stay in step with the positions, as
        // one index picks all three.
        list.vertexCount = int32_t(positions.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                         QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colors)};
        b->AddMeshSet(material, b->AddGlVertexList(list), b->AddTriangles(triangles), node, node);
    }
}
