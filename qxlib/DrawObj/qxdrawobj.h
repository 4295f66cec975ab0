// Object drawing: sub-objects selected by a mask, their mesh sets in order, each with its
// material (which may ask for the mesh set again), its vertex list as client arrays (or
// immediate-mode vertices for the common format) and its primitive list as one multi-draw.
// Skinned sub-objects are blended by the standard shader or, on the processor, by the vertex
// blending below. Variants: many instances, the initial pose, normal and tangent-frame lines,
// debug colourings; and the measure of what a draw would issue.
#pragma once

#include <cstdint>

#include "qxlib/DrawObj/qxdrawcallback.h"
#include "qxlib/DrawObj/qxwirecolor.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// Filled by every draw and handed to the material of each mesh set.
extern QXS_DRAWCALLBACK_VAL qxgDrawCallBackVal;

// Debug line settings.
extern float qxgNormalLength;    // 1.0 at start
extern float qxgTangentLength;   // 1.0
extern float qxgBinormalLength;  // 1.0
extern float qxgNormalColor[4];    // (1, 1, 1, 1)
extern float qxgTangentColor[4];   // (1, 0, 0, 1)
extern float qxgBinormalColor[4];  // (0, 1, 0, 1)

// Counters of what an object has and of what a draw of it would issue.
struct QXS_OBJECTMEASURE {
    int32_t objects;
    int32_t subObjects;
    int32_t nodes;
    int32_t matrices;
    int32_t indices;
    int32_t primitives;
    int32_t meshSets;
    int32_t materials;
    int32_t textures;
};
static_assert(sizeof(QXS_OBJECTMEASURE) == 36, "object measure");

// ---- whole objects --------------------------------------------------------------------------
void qxDrawObject(const QXS_OBJECT* object, const QXS_MATRIX* palette, const uint32_t* nodeStatus, uint32_t mask,
                  uint32_t drawFlags, uint32_t shaderFlags);
// Instances of one object sharing the material set-up: one palette (or none, skipping the
// instance) and one status list (or none) per instance.
void qxDrawMultiObject(const QXS_OBJECT* object, const QXS_MATRIX* const* palettes, const uint32_t* const* nodeStatus,
                       uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags, int count);
// The bind pose under one matrix (none: the unit matrix), and once per matrix of an array.
void qxDrawObjectInitialPose(const QXS_OBJECT* object, const QXS_MATRIX* base, const uint32_t* nodeStatus,
                             uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags);
void qxDrawMultiObjectInitialPoseBaseMatrixList(const QXS_OBJECT* object, const QXS_MATRIX* bases,
                                                const uint32_t* const* nodeStatus, uint32_t mask, uint32_t drawFlags,
                                                uint32_t shaderFlags, int count);

// ---- one mesh set ---------------------------------------------------------------------------
void qxDrawObjectVertexList(const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t shaderFlags);
void qxDrawObjectVertexListInitialPose(const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t shaderFlags);
void qxDrawObjectPrimitiveList(const QXS_PRIMITIVELIST* primitiveList, uint32_t drawFlags);
void qxDrawObjectCommonVertex(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                              const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t shaderFlags);
// One corner: one u16 item index per element.
void qxPutCommonVertex(const QXS_COMMONELEMENT* elements, int perCorner, const uint16_t* corner,
                       const QXS_MATRIX* palette, uint32_t drawFlags);
// Skinned GL vertex list of triangle strips blended on the processor and drawn in immediate
// mode; the model-view matrix is expected to be the unit matrix.
void qxDrawObjectVertexBlend(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                             const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t shaderFlags);

// ---- debug lines ----------------------------------------------------------------------------
void qxDrawObjectNormal(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                        const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t shaderFlags);
void qxDrawObjectCommonVertexNormal(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                                    const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t shaderFlags);
void qxPutCommonVertexNormal(const QXS_COMMONELEMENT* elements, int perCorner, const uint16_t* corner,
                             const QXS_MATRIX* palette, uint32_t drawFlags);
// A line from the position along the normalised normal, normal length long.
void qxPutNormalVector(const QXS_VECTOR* position, const QXS_VECTOR* normal);
void qxSetNormalLength(float length);
void qxSetTangentLength(float length);
void qxSetBinormalLength(float length);
void qxSetNormalColor(float r, float g, float b, float a);
void qxSetTangentColor(float r, float g, float b, float a);
void qxSetBinormalColor(float r, float g, float b, float a);

// Inverse transpose of the upper 3x3 (all zeros when the determinant is 0), and the cofactor
// matrix (the inverse transpose times the determinant); the rest of out is the unit matrix's.
void qxInvertTransposeMatrix33(QXS_MATRIX* out, const QXS_MATRIX* m);
void qxInvertTransposeMatrix33NotNormalized(QXS_MATRIX* out, const QXS_MATRIX* m);

// ---- measure --------------------------------------------------------------------------------
int qxCountSubObject(const QXS_OBJECT* object, uint32_t mask);
void qxSetUpObjectMeasure(QXS_OBJECTMEASURE* measure);
// Adds the object to `totals` (what it has) and `drawn` (what a draw under the mask and status
// list would issue); either may be none. Here the mask 0x80000000 selects nothing.
void qxCalcObjectMeasure(QXS_OBJECTMEASURE* totals, QXS_OBJECTMEASURE* drawn, const QXS_OBJECT* object, int reserved,
                         const uint32_t* nodeStatus, uint32_t mask);
