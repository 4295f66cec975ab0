// Matrix shots (a posed model as node matrices, its palette and per-node hide and status
// words, in one self-contained block) and posture shots (the same pose as a TRS list, for
// cross-fades and blends), with their builders: rest pose, motion frame, two motions linked,
// a posture shot, a posture shot blended with a motion. The node loop computes IK nodes and
// calls a per-node model callback on request.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

struct QXS_OBJECT;
struct QXS_TRS;
struct QXS_MOTION;
class QbModel;
class QbMotion;

// Block layout: counts, then 32-bit offsets from the block's start to each array, so a shot
// copies as bytes and keeps its 24-byte header.
struct QbQxMatrixShot {
    int32_t nodeCount;
    int32_t paletteCount;
    uint32_t matricesAt;
    uint32_t paletteAt;
    uint32_t hideAt;
    uint32_t statusAt;

    KfMatrixQXGL* Matrices() { return reinterpret_cast<KfMatrixQXGL*>(Base() + matricesAt); }
    KfMatrixQXGL* Palette() { return reinterpret_cast<KfMatrixQXGL*>(Base() + paletteAt); }
    uint16_t* Hide() { return reinterpret_cast<uint16_t*>(Base() + hideAt); }
    uint32_t* NodeStatus() { return reinterpret_cast<uint32_t*>(Base() + statusAt); }

private:
    uint8_t* Base() { return reinterpret_cast<uint8_t*>(this); }
};
static_assert(sizeof(QbQxMatrixShot) == 24, "six header words");

struct QbPostureShot {
    int32_t nodeCount;
    uint32_t trsAt;
    uint32_t wordsAt;
    uint32_t reserved;

    QXS_TRS* Trs() { return reinterpret_cast<QXS_TRS*>(reinterpret_cast<uint8_t*>(this) + trsAt); }
    uint16_t* Words() { return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(this) + wordsAt); }
};
static_assert(sizeof(QbPostureShot) == 16, "16-byte header");

// One per node: flag bits 0x40000 and 0x80000 ask for the model callback.
struct QbNodeFlag {
    uint32_t flags;
    uint32_t user;
};
constexpr uint32_t kQbNodeCallback = 0x40000;
constexpr uint32_t kQbNodeCallback2 = 0x80000;

// The model callback of the node loop: it may change the node's matrix before its children
// are built.
typedef void (*QbModelCallback)(int node, KfMatrixQXGL* matrix, uint32_t user);
void QbCallbackSetModelFunction(QbModelCallback callback);
QbModelCallback QbCallbackGetModelFunction();

// Sizes need a model with a QX object (0 otherwise).
unsigned QbMatrixShotGetSize(const QbModel* model);
unsigned QbPostureShotGetSize(const QbModel* model);
unsigned QbMatrixShotGetSize(const QXS_OBJECT* object);
unsigned QbPostureShotGetSize(const QXS_OBJECT* object);
void QbInitMatrixShot(QbQxMatrixShot* shot, const QbModel* model);
void QbInitMatrixShot(QbQxMatrixShot* shot, const QXS_OBJECT* object);
void QbInitPostureShot(QbPostureShot* shot, const QbModel* model);
// The node's matrix; null outside 0 .. node count - 1.
KfMatrixQXGL* QbMatrixShotGetMatrix(QbQxMatrixShot* shot, int node);
// Copies `count` matrices in from `first`; the count is kept inside the shot. 1.
int QbCopyMatrixShotMatrix(QbQxMatrixShot* shot, int first, const KfMatrixQXGL* matrices, int count);
inline int QbMatrixShotSetMatrix() { return 0; }

// Posture shots; 1 (0, the shot unchanged, when a temporary block cannot be had).
int QbPostureShotMakeByModel(QbPostureShot* shot, const QbModel* model);
int QbPostureShotMakeByMotion(QbPostureShot* shot, const QbModel* model, const QbMotion* motion, float frame);
// `ratio` is the first motion's share.
int QbPostureShotMakeByMotionLink(QbPostureShot* shot, const QbModel* model, const QbMotion* a, float frameA,
                                  const QbMotion* b, float frameB, float ratio);
int QbPostureShotMakeByPostureShotLink(QbPostureShot* shot, const QbModel* model, QbPostureShot* source,
                                       const QbMotion* motion, float frame, float ratio);
int QbPostureShotMakeByMotionBlend(QbPostureShot* shot, const QbModel* model, QbPostureShot* source,
                                   const QbMotion* motion, float frame);

// Matrix shots through the node loop; the builders that need a temporary TRS block leave the
// shot as it was when none can be had.
int QbMatrixShotMakeByModel(QbQxMatrixShot* shot, const QbModel* model, const QbNodeFlag* flags);
int QbMatrixShotMakeByMotion(QbQxMatrixShot* shot, const QbModel* model, const QbMotion* motion, float frame,
                             const QbNodeFlag* flags);
int QbMatrixShotMakeByMotionLink(QbQxMatrixShot* shot, const QbModel* model, const QbMotion* a, float frameA,
                                 const QbMotion* b, float frameB, float ratio, const QbNodeFlag* flags);
int QbMatrixShotMakeByPostureShot(QbQxMatrixShot* shot, const QbModel* model, QbPostureShot* posture,
                                  const QbNodeFlag* flags);
int QbMatrixShotMakeByPostureShotLink(QbQxMatrixShot* shot, const QbModel* model, QbPostureShot* posture,
                                      const QbMotion* motion, float frame, float ratio);
// The node loop over a TRS list with a base matrix for root nodes (unit when null).
// Two builds from one TRS list give the same matrices whatever the shot held before, unless
// the model has nodes that keep their matrix or are solved by IK (QbMatrixShotReadsEarlier)
// or a callback runs (QbMatrixShotCallsBack with these flags).
int QbMatrixShotReadsEarlier(const QbModel* model);
int QbMatrixShotCallsBack(const QbModel* model, const QbNodeFlag* flags);
void QbQxCalcMatrixListTRSList(KfMatrixQXGL* matrices, const QXS_OBJECT* object, const QXS_TRS* trs,
                               const KfMatrixQXGL* base, const QbNodeFlag* flags);
