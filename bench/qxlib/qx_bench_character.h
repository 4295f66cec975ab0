// The 60-bone body with a skin, as the drawing and skinning benchmarks use it: per bone a ring
// of four vertices at its joint on the bone alone and four more toward the next bone of its
// group, half on each, as one strip of ten indices; four vertex lists of at most 15 bones
// (matrix lists hold at most 16 entries), float positions and colours, byte normals, one
// weight and two matrix-index bytes a vertex, in one skinned opaque sub-object. Its frame
// variants carry byte tangents and binormals besides the normals, or a constant frame in place
// of stored directions.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "bench/qxlib/qx_bench_body.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace qxbench {

constexpr int kBonesPerList = 15;  // matrix lists hold at most 16 entries

enum class Frame { kNormals, kTangentSpace, kConstant };

struct Character {
    QvifImage image;
    QXS_OBJECT* object = nullptr;

    inline explicit Character(Frame frame = Frame::kNormals) {
        qxbench::Body& body = qxbench::Shared();
        QXS_MATRIX world[qxbench::kBones];
        qxCalcMatrixList(world, body.object, nullptr);
        QxModelBuilder b;
        const int material = b.AddGlMaterial(kQxMatUnlit | kQxMatNoCulling, QxModelBuilder::DefaultColor(),
                                             QxModelBuilder::DefaultLogic(), {});
        b.SetSubObjectType(kQxSubObjSkinned | 0x1);
        for (int first = 0; first < body.count; first += kBonesPerList) {
            const int bones = body.count - first < kBonesPerList ? body.count - first : kBonesPerList;
            std::vector<float> positions, colors;
            std::vector<int8_t> normals;
            std::vector<uint8_t> weights, indices;
            std::vector<std::vector<uint16_t>> strips;
            for (int j = 0; j < bones; ++j) {
                const QXS_MATRIX& m = world[first + j];
                const int next = j + 1 < bones ? j + 1 : j;
                std::vector<uint16_t> strip;
                for (int corner = 0; corner < 5; ++corner) {
                    const float dx = (corner & 1) ? 0.04f : -0.04f, dz = (corner & 2) ? 0.04f : -0.04f;
                    for (int ring = 0; ring < 2; ++ring) {
                        strip.push_back(static_cast<uint16_t>(positions.size() / 3));
                        positions.insert(positions.end(), {m.m[12] + dx, m.m[13] + 0.08f * ring, m.m[14] + dz});
                        normals.insert(normals.end(), {static_cast<int8_t>(dx > 0 ? 90 : -90), 0,
                                                       static_cast<int8_t>(dz > 0 ? 90 : -90)});
                        colors.insert(colors.end(), {0.3f + 0.01f * j, 0.5f, 1.0f - 0.01f * j, 1.0f});
                        weights.push_back(ring ? 128 : 255);
                        indices.insert(indices.end(), {static_cast<uint8_t>(j), static_cast<uint8_t>(next)});
                    }
                }
                strips.push_back(strip);
            }
            QxFxGlVertexList list;
            list.vertexCount = static_cast<int32_t>(positions.size() / 3);
            list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions)};
            if (frame == Frame::kConstant) list.extraFormat = kQxVertexConstantFrame;
            else list.elements.push_back(QxFxElement::Of(kQxVertexNormal, 3, GL_BYTE, normals));
            if (frame == Frame::kTangentSpace) {
                // Tangents along x, binormals along y, as a texture laid on the rings would give.
                std::vector<int8_t> tangents, binormals;
                for (size_t v = 0; v < positions.size() / 3; ++v) {
                    tangents.insert(tangents.end(), {127, 0, 0});
                    binormals.insert(binormals.end(), {0, 127, 0});
                }
                list.elements.push_back(QxFxElement::Of(kQxVertexTangent, 3, GL_BYTE, tangents));
                list.elements.push_back(QxFxElement::Of(kQxVertexBinormal, 3, GL_BYTE, binormals));
            }
            list.elements.push_back(QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colors));
            list.elements.push_back(QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, weights));
            list.elements.push_back(QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, indices));
            for (int j = 0; j < bones; ++j) list.matrices.push_back(static_cast<uint16_t>(first + j));
            b.AddMeshSet(material, b.AddGlVertexList(list), b.AddStrips(strips), first, 0);
        }
        b.SetNodes(std::vector<QXS_NODE>(body.nodes, body.nodes + body.count), body.count);
        QvifWriter w;
        const uint32_t at = b.Write(w);
        image = w.Place();
        object = image.Get<QXS_OBJECT>(at);
    }
};

}  // namespace qxbench
