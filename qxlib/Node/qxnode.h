// Node trees posed into matrix lists (one world matrix per node) and matrix palettes (node
// matrix times inverse bind, for skinning), from the rest pose, a motion at a frame, a TRS list
// or a matrix list; single node matrices; node status lists; node-name lookups; and the check
// that a loaded object's tree is fit for all of them.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxobject.h"

// Node name list ("QVNN"): entries sorted by node index (order 0) or by name (order 1).
constexpr int32_t kQxNodeNameByIndex = 0;
constexpr int32_t kQxNodeNameByName = 1;

struct QXS_NODENAME {
    int32_t node;
    ZvPtr32<const char> name;  // zero-terminated
};
static_assert(sizeof(QXS_NODENAME) == 8, "node name entry");

struct QXS_NODENAMELIST {
    int32_t order;
    int32_t count;
    ZvPtr32<QXS_NODENAME> entries;
};
static_assert(sizeof(QXS_NODENAMELIST) == 12, "node name list");

// Matrices a vertex list's matrix list may name (the debug normal drawing keeps one
// inverse-transpose per entry).
constexpr int32_t kQxVertexListMaxMatrices = 16;

// 1 when every builder here may walk the object: links in range and consistent (a node's child
// and sibling come after it and name it as parent, resp. share its parent; parents precede
// children; every node sits in exactly one chain, reached from node 0), IK chains complete and
// not overlapping, palette indices of nodes, vertex-list matrix lists (at most 16 entries) and
// rigid mesh sets inside the palette. 0 otherwise. Called once when a model is set up.
int qxValidateObjectNodes(const QXS_OBJECT* object);

// ---- matrix palettes ----------------------------------------------------------------------
// base null is the unit matrix. rootScaleFlag is also the clipping flag word of the status
// update (0 no clipping). The stack must allow the tree's depth + 1 pushes.
void qxCalcMatrixPalette(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* base,
                         QXS_MATRIXSTACK* stack, uint32_t rootScaleFlag);
void qxCalcMatrixPaletteNode(int nodeIndex);
// 0 and nothing written when the motion is not a node motion; 1 otherwise (the rest palette
// when the frame maps to nothing).
int qxCalcMatrixPaletteMotion(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                              const QXS_MOTION* motion, float frame, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack,
                              uint32_t rootScaleFlag);
void qxCalcMatrixPaletteMotionNode(int nodeIndex);
void qxCalcMatrixPaletteTRSList(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object, const QXS_TRS* trs,
                                const QXS_MATRIX* base, QXS_MATRIXSTACK* stack, uint32_t rootScaleFlag);
void qxCalcMatrixPaletteTRSListNode(int nodeIndex);
void qxCalcMatrixPaletteMatrixList(QXS_MATRIX* palette, const QXS_OBJECT* object, const QXS_MATRIX* list,
                                   const QXS_MATRIX* pre);

// ---- matrix lists -------------------------------------------------------------------------
void qxCalcMatrixList(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base);
void qxCalcMatrixListMotion(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MOTION* motion, float frame,
                            const QXS_MATRIX* base);
void qxCalcMatrixListMotionNode(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                const QXS_MOTION* motion, float mappedFrame);
void qxCalcMatrixListTRSList(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_TRS* trs,
                             const QXS_MATRIX* base);

// dst[i] = m * src[i]; a null src makes every entry m.
void qxCalcMultiplyMatrices(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count);
void qxCalcMatrixListMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count);
void qxCalcMatrixPaletteMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count);

// ---- single node matrices -----------------------------------------------------------------
void qxCalcNodeMatrix(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_MATRIX* base);
// out holds the start matrix; flags 0x2000 and 0x1000 use the base of the last qxCalcNodeMatrix.
void qxCalcNodeMatrixNode(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex);
void qxCalcNodeMatrixMotion(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_MOTION* motion,
                            float frame, const QXS_MATRIX* base);
void qxCalcNodeMatrixMotionNode(QXS_MATRIX* out, int nodeIndex);
void qxCalcNodeMatrixTRSList(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_TRS* trs,
                             const QXS_MATRIX* base);
// out holds the start matrix; the base is that of the last qxCalcNodeMatrixTRSList.
void qxCalcNodeMatrixTRSListNode(QXS_MATRIX* out, const QXS_OBJECT* object, int nodeIndex, const QXS_TRS* trs);

// ---- node status lists --------------------------------------------------------------------
void qxSetUpNodeStatusList(uint32_t* status, int count, uint32_t value);
void qxCalcNodeStatusListInitialPose(uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                     uint32_t rootScaleFlag);
void qxCalcNodeStatusListMatrixList(uint32_t* status, const QXS_OBJECT* object, const QXS_MATRIX* list,
                                    const QXS_MATRIX* pre, uint32_t rootScaleFlag);
void qxCalcNodeStatusListMatrixPalette(uint32_t* status, const QXS_MATRIX* palette, const QXS_OBJECT* object,
                                       uint32_t rootScaleFlag);
void qxCalcNodeStatusListMatrixPaletteNode(int nodeIndex);
// Sets bit 0x1 of the nodes a hide track hides at the frame; tracks aimed at nodes outside the
// list's nodeCount entries are ignored.
void qxCalcNodeHideMotion(uint32_t* status, const QXS_MOTION* motion, float frame, int nodeCount);

// ---- names --------------------------------------------------------------------------------
int qxGetNodeIndex(const QXS_NODENAMELIST* list, const char* name);  // -1 when absent
const char* qxGetNodeName(const QXS_NODENAMELIST* list, int nodeIndex);  // null when absent
