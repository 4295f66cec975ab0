// A QX object posed into and drawn from a matrix shot.
#include <cstring>

#include "framework/zv_heap.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxobject.h"
#include "renderer/internal/qb_trs_scratch.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_morph.h"
#include "qxlib/Morph/qxmorph.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_ragdoll.h"

namespace {

// High draw-flag word bit 2: skinning on the processor is off.
constexpr uint64_t kNoCpuSkinning = 1ull << 34;

// Views the shot's matrix storage as the library's matrix type without copying, so what the
// library writes through the result lands in the shot itself.
QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }

// Draw state in the form the library's draw calls take: the 64-bit draw flag is cut into two
// 32-bit words, so bit 34 (kNoCpuSkinning) reaches the library as bit 2 of `high`.
struct Flags {
    uint32_t type, low, high;
};
// Reads the global draw type and flag at the moment of the call, so a change to them takes effect
// from the next draw. A flag of 0x400000001 gives low = 1 and high = 4.
Flags Current() {
    const uint64_t f = QbQxObjectGetDrawFlag();
    return {QbQxObjectGetDrawType(), uint32_t(f), uint32_t(f >> 32)};
}

// Second half of each pose calculation: it reads the node matrices in the shot, so the caller must
// have filled shot->Matrices() first. `base` is applied to the finished palette and leaves the
// node matrices without it.
void Palette(const QXS_OBJECT* o, const QXS_MATRIX* base, QbQxMatrixShot* shot) {
    qxCalcMatrixPaletteMatrixList(Qx(shot->Palette()), o, Qx(shot->Matrices()), nullptr);
    // The palette is source and destination at once; a null base skips this step and leaves the
    // palette as the first call made it.
    if (base) qxCalcMatrixPaletteMultiplyMatrix(Qx(shot->Palette()), base, Qx(shot->Palette()), shot->paletteCount);
}

}  // namespace

// Poses the shot without a motion. When the model's calculation flag is off the shot is left
// untouched, so a later draw shows whatever pose it already held.
void QbQxObject::Calc(const QXS_MATRIX* base, const QXS_MATRIX* root, QbQxMatrixShot* shot) {
    if (!m_object || !shot || !_qbQxGetModelCalcMtxFlag(m_object)) return;
    qxCalcMatrixList(Qx(shot->Matrices()), m_object, root);
    Palette(m_object, base, shot);
}

void QbQxObject::CalcMotion(const QXS_MATRIX* base, const QXS_MATRIX* root, const QbQxMotion* motion, float frame,
                            QbQxMatrixShot* shot) {
    if (!m_object || !shot || !_qbQxGetModelCalcMtxFlag(m_object)) return;
    // A null motion wrapper does not end the call: the library is handed a null motion instead,
    // and the palette is still rebuilt.
    qxCalcMatrixListMotion(Qx(shot->Matrices()), m_object, motion ? motion->m_motion : nullptr, frame, root);
    Palette(m_object, base, shot);
}

// Blends two motions, each at its own frame, before any matrix exists: both are evaluated to
// per-node TRS lists, the lists are mixed by `ratio`, and the mixed list alone becomes matrices.
// Mixing finished matrices instead would distort rotations and scales.
void QbQxObject::CalcMotionLink(const QXS_MATRIX* base, const QXS_MATRIX* root, const QbQxMotion* a, float frameA,
                                const QbQxMotion* b, float frameB, float ratio, QbQxMatrixShot* shot) {
    if (!m_object || !shot || !_qbQxGetModelCalcMtxFlag(m_object)) return;
    // One entry per node in each list. If any of the three cannot be had, nothing is written and
    // the shot keeps its earlier pose.
    QbTrsScratch sa(m_object->nodeCount), sb(m_object->nodeCount), so(m_object->nodeCount);
    QXS_TRS *ta = sa.get(), *tb = sb.get(), *out = so.get();
    if (ta && tb && out) {
        qxCalcTRSListMotion(ta, m_object, a ? a->m_motion : nullptr, frameA);
        qxCalcTRSListMotion(tb, m_object, b ? b->m_motion : nullptr, frameB);
        qxLinkMotion(out, ta, tb, m_object->nodeCount, ratio);
        qxCalcMatrixListTRSList(Qx(shot->Matrices()), m_object, out, root);
        Palette(m_object, base, shot);
    }
}

// Skins on the processor from the shot's palette, so it has to follow one of the Calc calls. The
// pointer is returned even when skinning was skipped; DrawCalculated tests the same flag bit and
// then ignores the pliable object, which requires that the flag does not change between the two
// calls.
QXS_PLIABLEOBJ* QbQxObject::CalcPliable(QbQxMatrixShot* shot, QXS_PLIABLEOBJ* pliable) {
    if (pliable && shot && !(QbQxObjectGetDrawFlag() & kNoCpuSkinning)) qxCalcPliableObject(pliable, Qx(shot->Palette()));
    return pliable;
}

// Draws the pose already in the shot and calculates nothing. Without a pliable object, or with
// processor skinning off, one call draws the whole model from the palette.
void QbQxObject::DrawCalculated(QbQxMatrixShot* shot, const QXS_PLIABLEOBJ* pliable) {
    if (!m_object || !shot) return;
    const Flags f = Current();
    if (!pliable || (QbQxObjectGetDrawFlag() & kNoCpuSkinning)) {
        qxDrawObject(m_object, Qx(shot->Palette()), shot->NodeStatus(), f.type, f.low, f.high);
        return;
    }
    // With a pliable object the drawing is split in two, and each half loses one type bit: a type
    // of 0x300 becomes 0x100 for this call and 0x200 for the pliable call below. Leaving both bits
    // in both calls would undo the split.
    qxDrawObject(m_object, Qx(shot->Palette()), shot->NodeStatus(), f.type & ~0x200u, f.low, f.high);
    qxDrawPliableObject(pliable, nullptr, shot->NodeStatus(), f.type & ~0x100u, f.low, f.high);
}

// The pliable object is not used here: the volume is drawn from the palette with the draw type
// unchanged.
void QbQxObject::DrawCalculatedShadowVolume(QbQxMatrixShot* shot, const QXS_PLIABLEOBJ*) {
    if (!m_object || !shot) return;
    const Flags f = Current();
    _qbQxDrawObjectSV(m_object, Qx(shot->Palette()), shot->NodeStatus(), f.type, f.low, f.high);
}

// Needs no calculated pose. The shot contributes just its node status and may be null; a null base
// means the unit matrix.
void QbQxObject::DrawInitialPose(QbQxMatrixShot* shot, const QXS_MATRIX* base) {
    if (!m_object) return;
    const Flags f = Current();
    qxDrawObjectInitialPose(m_object, base ? base : &qxgUnitMatrix, shot ? shot->NodeStatus() : nullptr, f.type, f.low,
                            f.high);
}

// Draws `count` copies in the initial pose, each placed by base times its own matrix. The products
// go to a temporary block because the caller's matrices are const and the library wants one
// contiguous list.
void QbQxObject::DrawMultitude(const QXS_MATRIX* base, const QXS_MATRIX* matrices, int count) {
    if (!m_object || !matrices || count <= 0) return;
    auto* block = static_cast<QXS_MATRIX*>(ZvHeapAlign(unsigned(count) * sizeof(QXS_MATRIX), 16, 0));
    if (!block) return;
    for (int i = 0; i < count; ++i) qxMultiplyMatrix(&block[i], base ? base : &qxgUnitMatrix, &matrices[i]);
    const Flags f = Current();
    qxDrawMultiObjectInitialPoseBaseMatrixList(m_object, block, nullptr, f.type, f.low, f.high, count);
    // The block lives just for the draw call above, so it must not be freed any earlier.
    ZvHeapFree(block, 0);
}

// Here each copy has its own ready palette. The palettes are passed on as they are, so any base
// matrix must already be part of them.
void QbQxObject::DrawMultitudeMatrixPalette(const QXS_MATRIX* const* palettes, int count) {
    if (!m_object || !palettes || count < 1) return;
    const Flags f = Current();
    qxDrawMultiObject(m_object, palettes, nullptr, f.type, f.low, f.high, count);
}

// Uses the weights as they stand in `morph`: set them first, by hand or through CalcMorphMotion.
// The shot is not used.
void QbQxObject::CalcMorph(QbMorphBase* morph, QbQxMatrixShot*) {
    if (!morph || !morph->m_morphObject || !m_object) return;
    qxCalcMorphObject(morph->m_morphObject, m_object, morph->m_target, morph->m_weights, kQbMorphChannels);
}

void QbQxObject::CalcMorphMotion(QbMorphBase* morph, float frame, QbQxMatrixShot* shot) {
    if (!morph || !morph->m_morphObject || !morph->m_motion) return;
    // Overwrites the weights and targets stored in `morph`, so values set by hand are lost. This
    // happens even when the surface has no model, since m_object is tested later, in CalcMorph.
    qxCalcMorphMotion(morph->m_weights, morph->m_target, morph->m_motion, frame);
    CalcMorph(morph, shot);
}

// Same split as DrawCalculated, with the morph object in place of the model. m_object is not
// tested because it is not drawn.
void QbQxObject::DrawCalculatedMorph(QbMorphBase* morph, QbQxMatrixShot* shot, const QXS_PLIABLEOBJ* pliable) {
    if (!morph || !morph->m_morphObject || !shot) return;
    const Flags f = Current();
    if (!pliable || (QbQxObjectGetDrawFlag() & kNoCpuSkinning)) {
        qxDrawMorphObject(morph->m_morphObject, Qx(shot->Palette()), shot->NodeStatus(), f.type, f.low, f.high);
        return;
    }
    qxDrawMorphObject(morph->m_morphObject, Qx(shot->Palette()), shot->NodeStatus(), f.type & ~0x200u, f.low, f.high);
    qxDrawPliableObject(pliable, nullptr, shot->NodeStatus(), f.type & ~0x100u, f.low, f.high);
}

// Status flags of the palette walks: clip tests with the root's scale.
constexpr uint32_t kStatusFlags = 17;

void QbQxObject::DrawRagDoll(const QXS_MATRIX* base, const QbQxMotion* motion, float frame, QbQxMatrixShot* shot,
                             const QXS_MATRIX* ragdoll, const void* overrides, QXS_PLIABLEOBJ* pliable) {
    if (!m_object || !shot || !motion || !motion->m_motion) return;
    // Calculates palette and node status in one walk, so no Calc call is needed before, and
    // shot->Matrices() is not written. A motion without node animation makes the walk return at
    // once, and the draw then uses the palette the shot already held.
    qxCalcMatrixPaletteRagdoll(Qx(shot->Palette()), shot->NodeStatus(), m_object, motion->m_motion, frame, base,
                               QbQxGetMatrixStack(), kStatusFlags, ragdoll, QbQxGetRagMatrixStack(),
                               static_cast<const QbRagdollOverride*>(overrides));
    const Flags f = Current();
    qxDrawObject(m_object, Qx(shot->Palette()), shot->NodeStatus(), f.type, f.low, f.high);
    if (pliable && !(QbQxObjectGetDrawFlag() & kNoCpuSkinning)) {
        // The skinning reads the palette the ragdoll walk has just written, so it cannot be done
        // by the caller beforehand.
        qxCalcPliableObject(pliable, Qx(shot->Palette()));
        qxDrawPliableObject(pliable, nullptr, shot->NodeStatus(), f.type, f.low, f.high);
    }
}
