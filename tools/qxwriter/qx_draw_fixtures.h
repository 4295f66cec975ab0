// Models of the drawing tests, benchmarks and sample, built with QxModelBuilder: a vertex-coloured
// cube on one rigid palette entry, and a bar of triangle strips skinned to two bones (with
// the palette that bends it), plus arena blocks for the derived forms the library lays out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qxlib/Math/qxmath.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_model_builder.h"

// Zeroed arena memory of n bytes (at least 4), freed with the image.
QvifImage QxArenaBlock(size_t n);

// An unlit GL material that shows the vertex colours: depth test less-or-equal, back faces
// culled unless `flags` says otherwise. Returns its index.
int QxFxAddVertexColorMaterial(QxModelBuilder& b, uint32_t flags = kQxMatUnlit);

// A ground shadow: a disc of `radius` lying in the plane y = 0.02 (facing up), black, its alpha
// 0.6 at the centre falling to 0 at its rim of 16 edges; an untextured, unlit material that
// blends by the vertex alpha. One mesh set on palette entry 0.
QxModelBuilder QxFxShadowDisc(float radius);

// A cube of half size `half` about the origin in one colour: 8 vertices, 12 outward-facing
// triangles, one mesh set of a rigid opaque sub-object (type 0x101) on palette entry 0.
QxModelBuilder QxFxCube(float half, const float (&rgba)[4]);
// A lit cube of half size `half`: 24 vertices with face normals in the colour `rgba`, 12
// outward-facing triangles, a lit GL material (grey ambient, white diffuse, a little
// specular), on palette entry 0 like QxFxCube.
QxModelBuilder QxFxLitCube(float half, const float (&rgba)[4]);
// The same for a box of half sizes hx, hy, hz.
QxModelBuilder QxFxLitBox(float hx, float hy, float hz, const float (&rgba)[4]);

// A bar from y -0.8 to 0.8, 0.3 wide, of `rows` rows of two vertices in one triangle strip:
// float positions, byte normals (0, 0, 1), float colours shading from blue at the bottom to
// green at the top, one weight byte and two matrix-index bytes (0, 1) per vertex. The lower
// rows follow bone 0, the upper ones bone 1, blended across y -0.2 to 0.2. Nodes 0 and 1 use
// palette entries 0 and 1; the mesh set (node 0) is in a skinned opaque sub-object (0x201).
// With `tangents` the list also has float tangents (1, 0, 0).
QxModelBuilder QxFxSkinnedBar(int rows = 9, bool tangents = false);
// Palette of the bar: bone 0 the unit matrix, bone 1 turned about z by `angle` (binary).
void QxFxBarPalette(QXS_MATRIX* palette, int angle);

// One morph target: the target elements of the vertex lists it changes (element types may
// carry the difference bit 0x80000000).
struct QxFxMorphTarget {
    struct List {
        int index;
        std::vector<QxFxElement> elements;
    };
    std::vector<List> lists;
};
// Writes a "QVMT" sub-chunk: the target list with, per target, an entry array parallel to
// the object's `vertexLists` lists. Returns the list record's offset.
uint32_t QxWriteMorphTargets(QvifWriter& w, int vertexLists, const std::vector<QxFxMorphTarget>& targets);
