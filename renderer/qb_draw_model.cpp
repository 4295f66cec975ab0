// Model entries: each record of the chain is given its phase, lights, texture-layer scroll and
// texture, then posed and drawn by the first drawing function that fits it.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "framework/kf_vorn/kf_context.h"
#include "framework/zv_heap.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_texture.h"

namespace {

QbTexture* gTexture;
int gTextureNumber = -1;

// High word bit 2, shader flag 0x4: a model whose palette goes to the shader is skinned there.
constexpr uint64_t kShaderSkinningBit = 1ull << 34;
constexpr uint32_t kInitialPoseFlags = 17;
constexpr uint32_t kInitialPoseMorphFlags = 49;

QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return const_cast<QXS_MATRIX*>(reinterpret_cast<const QXS_MATRIX*>(m)); }

void _qbDrawSetupModel() {
    if (!gTexture) return;
    gTexture->_setup(1);
    if (gTextureNumber >= 0)
        if (QbTextureUnit* u = gTexture->GetUnit(gTextureNumber)) u->_setup(1);
}

void Begin() {
    _qbDrawSetupModel();
    KfSendContext();
}

// The draw shot's status words from its hide words, when this pass computes palettes.
void NodeFlagStep(const QXS_OBJECT* o, QbQxMatrixShot* shot) {
    if (!_qbQxGetModelCalcMtxFlag(o)) return;
    uint32_t* status = shot->NodeStatus();
    qxSetUpNodeStatusList(status, o->nodeCount, 0);
    const uint16_t* hide = shot->Hide();
    for (int i = 0; i < o->nodeCount; ++i)
        if (hide[i] & kQbNodeHideBit) status[i] |= 1;
}

class ShaderSkinning {
public:
    explicit ShaderSkinning(const QXS_OBJECT* o)
        : on_((o->flags & kQxObjectShaderSkinning) != 0 && QbQxObjectGetShaderSkinning()) {
        if (on_) QbQxObjectSetDrawFlag(~kShaderSkinningBit, kShaderSkinningBit);
    }
    ~ShaderSkinning() {
        if (on_) QbQxObjectSetDrawFlag(~kShaderSkinningBit, 0);
    }

private:
    bool on_;
};

const QbQxMotion* QxMotion(const QbMotion* m) { return m ? m->m_qxMotion : nullptr; }

void QbDrawModel(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m, QbMorphBase* morph, bool motion) {
    const QXS_OBJECT* o = qx->m_object;
    QbQxMatrixShot* shot = r->drawShot;
    Begin();
    if (!morph && !motion) {
        if (qxCheckObjectClip(o, Qx(m)) == 1) return;
        qx->Calc(Qx(m), nullptr, shot);
        NodeFlagStep(o, shot);
        qxCalcNodeStatusListInitialPose(shot->NodeStatus(), o, Qx(m), kInitialPoseFlags);
        qx->DrawInitialPose(shot, Qx(m));
        return;
    }
    ShaderSkinning skinning(o);
    const bool link = motion && r->linkMotion;
    if (link)
        qx->CalcMotionLink(Qx(m), nullptr, QxMotion(r->linkMotion), r->linkFrame, QxMotion(r->motion), r->frame,
                           1.0f - r->linkRatio, shot);
    else if (motion)
        qx->CalcMotion(Qx(m), nullptr, QxMotion(r->motion), r->frame, shot);
    else
        qx->Calc(Qx(m), nullptr, shot);
    if (morph) {
        if (r->morphMotion)
            qx->CalcMorphMotion(morph, r->morphFrame, shot);
        else
            qx->CalcMorph(morph, shot);
    }
    QXS_PLIABLEOBJ* pliable = (link || morph) ? qx->CalcPliable(shot, morph ? morph->m_pliable : r->pliable) : r->pliable;
    NodeFlagStep(o, shot);
    if (!motion && morph) qxCalcNodeStatusListInitialPose(shot->NodeStatus(), o, Qx(m), kInitialPoseMorphFlags);
    if (morph)
        qx->DrawCalculatedMorph(morph, shot, pliable);
    else
        qx->DrawCalculated(shot, pliable);
}

// The nodes the object record forces: a range given one status word and one node hidden. The
// words come from the model file, so only nodes the object has are written.
void ForcedNodeStep(const QXS_OBJECT* o, uint32_t* status) {
    const int first = std::max(o->forcedFirst, 0), last = std::min(o->forcedLast, o->nodeCount - 1);
    for (int i = first; i <= last; ++i) status[i] = o->forcedStatus;
    if (o->markedNode >= 0 && o->markedNode < o->nodeCount) status[o->markedNode] = 1;
}

// The node shot's palette and status for this pass (computed only while the pass asks for
// palettes).
void MatrixShotPose(const QXS_OBJECT* o, QbQxMatrixShot* node, const KfMatrixQXGL* m) {
    if (!QbQxObjectGetCalcMtxFlag()) return;
    NodeFlagStep(o, node);
    qxCalcMatrixPaletteMatrixList(Qx(node->Palette()), o, Qx(node->Matrices()), nullptr);
    qxCalcMatrixPaletteMultiplyMatrix(Qx(node->Palette()), Qx(m), Qx(node->Palette()), node->paletteCount);
    ForcedNodeStep(o, node->NodeStatus());
}

void QbDrawMatrixShot(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    Begin();
    MatrixShotPose(o, r->nodeShot, m);
    ShaderSkinning skinning(o);
    qx->DrawCalculated(r->nodeShot, nullptr);
}

// A morph over a node shot is not drawn on this platform.
int QbDrawMatrixShotMorph() { return 0; }

// The node shot's pose with the morph motion's targets blended in.
void QbDrawMatrixShotMorphMotion(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    Begin();
    MatrixShotPose(o, r->nodeShot, m);
    ShaderSkinning skinning(o);
    qx->CalcMorphMotion(r->morphMotion, r->morphFrame, r->nodeShot);
    qx->DrawCalculatedMorph(r->morphMotion, r->nodeShot, nullptr);
}

// Chains are not drawn on this platform.
void QbDrawModelChain(QbQxObject* qx) { qx->DrawChain(); }

void QbDrawModelMultitude(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    Begin();
    qx->DrawMultitude(Qx(m), Qx(r->matrices), r->matrixCount);
}

// Instances each posed by their own motion and frame (or the record's), culled, sorted by view
// depth for the phase and drawn in one call.
void QbDrawModelMultiMotion(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    const int count = r->matrixCount;
    if (!o || !r->matrices || count <= 0 || o->matrixCount <= 0) return;
    const size_t n = size_t(o->matrixCount);
    auto* palettes = static_cast<QXS_MATRIX*>(ZvHeapAlign(unsigned(n * sizeof(QXS_MATRIX) * size_t(count)), 16, 0));
    auto* list = static_cast<const QXS_MATRIX**>(ZvHeapAlloc(unsigned(sizeof(QXS_MATRIX*) * size_t(count)), 0));
    if (!palettes || !list) {
        ZvHeapFree(palettes, 0);
        ZvHeapFree(list, 0);
        return;
    }
    Begin();
    for (int i = 0; i < count; ++i) {
        QXS_MATRIX* palette = palettes + n * size_t(i);
        const QbMotion* motion = r->motions ? r->motions[i] : nullptr;
        float frame = r->weights ? r->weights[i] : 0.0f;
        if (!motion) motion = r->motion, frame = r->frame;
        const QbQxMotion* qm = QxMotion(motion);
        list[i] = nullptr;
        if (!qm || !qm->m_motion) continue;
        QXS_MATRIX world;
        qxMultiplyMatrix(&world, Qx(m), Qx(&r->matrices[i]));
        if (!qxCalcMatrixPaletteMotion(palette, nullptr, o, qm->m_motion, frame, &world, QbQxGetMatrixStack(), 0))
            continue;
        if (qxCalcClip(&o->center.x, o->radius, &world) != 1) list[i] = palette;
    }
    // Farther first in the translucent phase, nearer first otherwise; empty entries at the
    // far end.
    const bool translucent = (QbQxObjectGetDrawType() & 2) != 0;
    const auto depth = [](const QXS_MATRIX* p) { return p->m[14]; };
    std::sort(list, list + count, [&](const QXS_MATRIX* a, const QXS_MATRIX* b) {
        if (!a || !b) return translucent ? (!a && b) : (a && !b);
        return translucent ? depth(a) < depth(b) : depth(a) > depth(b);
    });
    {
        ShaderSkinning skinning(o);
        qx->DrawMultitudeMatrixPalette(list, count);
    }
    ZvHeapFree(palettes, 0);
    ZvHeapFree(list, 0);
}

// The phases of draw type `type` a record is drawn in: an alpha-blended attribute only the
// translucent one, a forced-opaque attribute only the opaque one, otherwise those its object's
// parts have.
uint32_t PhaseBits(uint32_t control, uint32_t type, uint32_t objectFlags) {
    if (control & kQbAttrAlpha) return (type & 2) ? 7 : 0;
    if (control & (kQbAttrOpaque1 | kQbAttrOpaque2)) return (type & 5) ? 7 : 0;
    return type & 7 & objectFlags;
}

}  // namespace

void QbDrawSetTexture(QbTexture* texture) {
    gTexture = texture;
    gTextureNumber = -1;
}

void QbDrawSetTextureNum(QbTexture* texture, int number) {
    gTexture = texture;
    gTextureNumber = number;
}

int _qbEntryDrawModel(QbEnvEntry* entry, QbEnv* env) {
    auto* first = static_cast<QbEnvEntryModel*>(entry->work->data);
    if (!first) return 1;
    env->_setupAttributeModel(first->attribute);
    const uint32_t c = first->attribute->control;
    const uint32_t t = QbQxObjectGetDrawType();
    const uint32_t calc = QbQxObjectGetCalcMtxFlag();
    for (QbEnvEntryModel* r = first; r; r = r->next) {
        QbQxObject* qx = r->model ? r->model->m_qxObject : nullptr;
        const QXS_OBJECT* o = qx ? qx->m_object : nullptr;
        if (!o || !r->drawShot) continue;
        const uint32_t p = PhaseBits(c, t, o->flags);
        if (!p) continue;
        // The opaque phase poses what it draws and the translucent phase reuses its palettes; a
        // record that phase passes over (a body fading out) is posed here, or it would be drawn
        // with the palette of the last frame it was opaque in.
        const bool pose = !calc && !PhaseBits(c, kQbDrawTypeOpaque, o->flags);
        if (pose) QbQxObjectSetCalcMtxFlag(1);
        QbQxObjectSetDrawType(~7u, p);
        env->_setupLight(r->lightPack, r->lightMask);
        for (int i = 0; i < kQbUvLayers; ++i) KfSetTextureLayerScroll(i, r->u[i], r->v[i]);
        if (r->textureSurface < 0)
            QbDrawSetTexture(r->texture);
        else
            QbDrawSetTextureNum(r->texture, r->textureSurface);
        QbQxObjectSetDuplicateFlag(r->duplicate != 0);
        const KfMatrixQXGL* m = entry->CameraSpace();
        const bool motion = r->motion != nullptr;
        if (r->ragdoll) {
            Begin();
            ShaderSkinning skinning(o);
            NodeFlagStep(o, r->drawShot);
            qx->DrawRagDoll(Qx(m), QxMotion(r->motion), r->ragdollFrame, r->drawShot, Qx(r->ragdollMatrices),
                            r->ragdollOverrides, r->pliable);
        } else if (r->morphMotion) {
            if (r->nodeShot)
                QbDrawMatrixShotMorphMotion(qx, r, m);
            else
                QbDrawModel(qx, r, m, r->morphMotion, motion);
        } else if (r->morph) {
            if (r->nodeShot)
                QbDrawMatrixShotMorph();
            else
                QbDrawModel(qx, r, m, r->morph, motion);
        } else if (r->chain) {
            QbDrawModelChain(qx);
        } else if (r->motions) {
            QbDrawModelMultiMotion(qx, r, m);
        } else if (r->nodeShot) {
            QbDrawMatrixShot(qx, r, m);
        } else if (r->matrices && !motion) {
            QbDrawModelMultitude(qx, r, m);
        } else {
            QbDrawModel(qx, r, m, nullptr, motion);
        }
        if (pose) QbQxObjectSetCalcMtxFlag(0);
    }
    QbQxObjectSetDrawType(~7u, t & 7);
    return 1;
}

int _qbEntryDrawShadowVolumeModel(QbEnvEntry*, QbEnv*) { return 1; }
int _qbEntryDrawDummyModel(QbEnvEntry*, QbEnv*) { return 1; }
int _qbEntryDrawModelCollision(QbEnvEntry*, QbEnv*) { return 1; }
