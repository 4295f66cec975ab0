// Morphing: a working copy of an object whose morphed vertex elements have storage of their
// own, reset to the base data and moved toward weighted morph targets every time the weights
// change, then drawn like any object; and morph motions that give the weights.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxobject.h"

// A target's vertex list entries run parallel to the object's: entry i of type
// kQxMorphTargetList changes vertex list i; its description is shaped like a GL vertex list
// description (format, element count, elements) whose elements hold the target data.
constexpr uint32_t kQxMorphTargetList = 0x2;
// On a target element's type: its data are differences from the base, not target values.
constexpr uint32_t kQxMorphDifference = 0x80000000u;

struct QXS_MORPHTARGET {
    uint32_t reserved;
    ZvPtr32<QXS_VERTEXLIST> lists;
};
static_assert(sizeof(QXS_MORPHTARGET) == 8, "morph target");

struct QXS_MORPHTARGETLIST {
    int32_t count;
    ZvPtr32<QXS_MORPHTARGET> targets;
};
static_assert(sizeof(QXS_MORPHTARGETLIST) == 8, "morph target list");

// Init flags: the component bits 0x1-0x200 (positions, normals, tangents, binormals, colours,
// secondary colours, texture coordinates 0-3) that may be morphed, and:
constexpr uint32_t kQxMorphComponents = 0x3FF;
constexpr uint32_t kQxMorphOwnRecords = 0x2000;     // own materials, nodes and sub-objects
constexpr uint32_t kQxMorphBufferObjects = 0x10000;  // working vertex and index data in GL buffers
// Calculation flags: the same component bits, plus renormalising (each with its component bit):
constexpr uint32_t kQxMorphNormalizeNormals = 0x400;
constexpr uint32_t kQxMorphNormalizeTangents = 0x800;
constexpr uint32_t kQxMorphNormalizeBinormals = 0x1000;

int qxCalcMorphObjectBufferSize(const QXS_OBJECT* object, const QXS_MORPHTARGETLIST* targets, uint32_t flags);
// With no buffer only sizes it. The buffer is arena memory.
int qxInitMorphObject(void* buffer, const QXS_OBJECT* object, const QXS_MORPHTARGETLIST* targets, uint32_t flags);
// weights: one per target, in target order.
void qxCalcMorphObject(QXS_OBJECT* work, const QXS_OBJECT* source, const QXS_MORPHTARGETLIST* targets,
                       const float* weights, uint32_t flags);
void qxDrawMorphObject(const QXS_OBJECT* work, const QXS_MATRIX* palette, const uint32_t* nodeStatus, uint32_t mask,
                       uint32_t drawFlags, uint32_t shaderFlags);

// Weights of a morph motion at a frame (all 0 outside it); tracks aimed past the target count
// are ignored.
void qxCalcMorphMotion(float* weights, const QXS_MORPHTARGETLIST* targets, const QXS_MOTION* motion, float frame);
int qxCalcMorphMotionWeight(const QXS_SUBMOTION* sub, float frame, float* weight);
// Bytes of one key qxCalcMorphMotion reads for this track (weight tracks only, by their
// interpolation kind); 0 when it reads none. The file check sizes morph motions by it.
int qxGetMorphSubMotionKeySize(const QXS_SUBMOTION* sub);
// out[i] = a[i] x fa + b[i] x fb for every target.
void qxBlendMorphWeightPalette(float* out, const float* a, float fa, const float* b, float fb,
                               const QXS_MORPHTARGETLIST* targets);

// One weighted target element added into working data of n vertices. Target positions and
// directions are three floats a vertex (at targetStride); `base` is the source element whose
// values are the starting point of value targets.
void qxCalcMorphPositon(float* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                        const uint8_t* baseData, int n, float weight, int difference);
void qxCalcMorphNormal(float* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                       const uint8_t* baseData, int n, float weight, int difference);
// Other components, of the base element's type and size; out has the base element's stride.
void qxCalcMorphGeneral(uint8_t* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                        const uint8_t* baseData, int n, float weight, int difference);

// Scales each three-float vector to unit length (a zero vector stays zero).
void qxNormalizeNormalArray(float* vectors, int count);
void qxConvertPosition4sTo3f(float* out, const int16_t* in, int count);
void qxConvertNormal3bTo3f(float* out, const int8_t* in, int count);
void qxConvertNormal3sTo3f(float* out, const int16_t* in, int count);
