// Bound drawing: the spheres and boxes clipping uses, drawn as wire lines for the object, its
// nodes and its mesh sets in the pose of the rest transform, a node motion at a frame or a
// TRS list, each coloured by its clip test.
#pragma once

#include <cstdint>

#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

struct QXS_MOTION;
struct QXS_TRS;

// Drawing flags. Exactly kQxBoundObject draws the object sphere only; anything else walks
// the nodes.
constexpr uint32_t kQxBoundObject = 0x100;
constexpr uint32_t kQxBoundNodes = 0x200;
constexpr uint32_t kQxBoundMeshSets = 0x400;
constexpr uint32_t kQxBoundSpheresOnly = 0x8000;  // nodes with a box drawn as spheres
constexpr uint32_t kQxBoundOutsideToo = 0x10000;  // bounds outside the view drawn as well

// Colour kinds of qxSetCircumsphereColor.
constexpr int kQxBoundColorObject = 0x100;
constexpr int kQxBoundColorNode = 0x200;
constexpr int kQxBoundColorMeshSet = 0x400;

constexpr int kQxCircumSegments = 60;  // three great circles of twenty segments
constexpr int kQxBoundColors = 8;

// The wire unit sphere as separate lines: two points a segment.
extern float qxgCircumPoint[2 * kQxCircumSegments][3];
extern float qxgObjCircumCol[4];
extern float qxgNodeCircumCol[kQxBoundColors][4];
extern float qxsMsstCircumCol[kQxBoundColors][4];

void qxInitCircumsphere();
void qxSetCircumsphereColor(int kind, int index, const float* color);
void qxSetClipBoundColor(int kind, int index, const float* color);
// Colour index of a clip code with its outside bit folded into bit 0.
int qxEstCircumColNum(int code);

void qxDrawCircumsphereCore(const float* center, float radius, const QXS_MATRIX* m, const float* color, int blend);
void qxDrawClipBoxCore(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m,
                       const float* color, int blend);
// Coloured by their own clip test; a null matrix is the identity.
void qxDrawClipSphere(const float* center, float radius, const QXS_MATRIX* m);
void qxDrawClipBox(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m);

// The walks take the object's model-view matrix as the base (none: identity) and a matrix
// stack deep enough for the node tree.
void qxDrawCircumsphere(const QXS_OBJECT* object, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawClipBound(const QXS_OBJECT* object, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawCircumsphereNode(int nodeIndex, uint32_t inherited);
void qxDrawCircumsphereMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                              const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawClipBoundMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame, const QXS_MATRIX* base,
                           QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawCircumsphereMotionNode(int nodeIndex, uint32_t inherited);
void qxDrawCircumsphereTRSList(const QXS_OBJECT* object, const QXS_TRS* list, const QXS_MATRIX* base,
                               QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawClipBoundTRSList(const QXS_OBJECT* object, const QXS_TRS* list, const QXS_MATRIX* base,
                            QXS_MATRIXSTACK* stack, uint32_t flags);
void qxDrawCircumsphereTRSListNode(int nodeIndex, uint32_t inherited);
