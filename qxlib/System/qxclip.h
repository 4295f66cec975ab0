// View-volume tests of bounding spheres and boxes: the side planes of the current projection,
// node status updates while node trees are posed, and whole-object tests.
#pragma once

#include <cstdint>

#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

struct QXS_MOTION;

// Result codes of the sphere and box tests.
constexpr int kQxClipOutside = 0x10;
constexpr int kQxClipInside = 0x2;
constexpr int kQxClipNear = 0x4;  // crossing the near plane
constexpr int kQxClipFar = 0x8;   // crossing the far plane

// Node status bits.
constexpr uint32_t kQxNodeStatusHidden = 0x1;  // not drawn: hidden or clipped out
constexpr uint32_t kQxNodeStatusInside = 0x2;
constexpr uint32_t kQxNodeStatusNear = 0x4;
constexpr uint32_t kQxNodeStatusFar = 0x8;
constexpr uint32_t kQxNodeStatusOutside = 0x10;
constexpr uint32_t kQxNodeStatusClippedDrawn = 0x400;  // clipped but still drawn

// Status flags, the root-scale flag word of the node-tree builders: 0 no clipping.
constexpr uint32_t kQxStatusFlagKeepDrawn = 0x2;    // mark clipped nodes 0x400 instead of 0x1
constexpr uint32_t kQxStatusFlagAllNodes = 0x8;     // test nodes without a palette index; subtree inherits
constexpr uint32_t kQxStatusFlagOwnScale = 0x10;    // radius scaled by the node matrix's own estimate
constexpr uint32_t kQxStatusFlagNoBox = 0x20;

// Side planes top, bottom, right, left: a unit normal (perspective) or two offsets whose sum
// is the bound (orthographic).
struct QXS_CLIPPLANE {
    float a;
    float b;
};
extern QXS_CLIPPLANE qxgClipPlane[4];

// Sub-motion index of the whole-object motion test, kept between its steps.
extern int qxgSubMotIdx;

// rect: left, top, right, bottom in pixels.
void qxSetClipScreenCoordinates(const float* rect);
void qxSetClipZ(float nearZ, float farZ);
void qxSetClipPlane();

int qxCalcClipCore(const float* center, float radius, const QXS_MATRIX* m);
int qxCalcClip(const float* center, float radius, const QXS_MATRIX* m);
int qxCalcClipUniformScale(const float* center, float radius, const QXS_MATRIX* m, float scale);
float qxEstimateMatrixScaling(const QXS_MATRIX* m);
int qxCalcClipBox(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m);
int qxCalcClipBoxNode(const QXS_NODE* node, const QXS_MATRIX* m);

void qxCalcClipSetNodeStatus(uint32_t* status, const QXS_NODE* nodes, int nodeIndex, const QXS_MATRIX* world,
                             float rootScale, uint32_t flags);
// ORs value into the node, its following siblings and all their descendants, in the list and
// node array of the last status update.
void qxSetUpNodeStatusListFlag(int nodeIndex, uint32_t value);

// 1 outside, 2 inside, 0 partly visible; base null is the unit matrix.
int qxCheckObjectClip(const QXS_OBJECT* object, const QXS_MATRIX* base);
// The same in the pose of a node motion at a frame, or -1 for a motion of another kind.
int qxCheckObjectClipMotion(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                            const QXS_MATRIX* base);
int qxCheckObjectClipMotionCore(const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                                const QXS_MATRIX* base);
