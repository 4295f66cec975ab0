// Volume model entries: cheap shadows. Each record's model is posed, pressed flat onto the plane
// of its own origin, lifted a little above it and drawn black and untextured.
#include <GL/gl.h>

#include "qxlib/DrawObj/qxdrawcallback.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_qxobject.h"

namespace {

// The lift keeps the footprint off the ground it lies on; the squash keeps the model's own
// depth order inside the footprint while making it as good as flat.
constexpr float kShadowLift = 0.1f;
constexpr float kShadowSquash = 0.00001f;
// Black diffuse and ambient in place of the materials', no specular, no textures. The draw
// stays lit: unlit drawing takes the vertex colours and would paint the footprint in them.
constexpr uint32_t kShadowDrawFlags = kQxDrawCtrlDiffuse | kQxDrawCtrlAmbient | kQxDrawNoTextures | kQxDrawNoSpecular;
constexpr float kNoEmission[4] = {0.0f, 0.0f, 0.0f, 1.0f};

QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return const_cast<QXS_MATRIX*>(reinterpret_cast<const QXS_MATRIX*>(m)); }
const QbQxMotion* QxMotion(const QbMotion* m) { return m ? m->m_qxMotion : nullptr; }

// A footprint lies on the ground it is drawn over: equal depths pass. Only the black material
// may reach the colour: lighting on, vertex colours not tracked, no glow of the material's own.
// The next object's first material puts all three back.
QXE_BOOL _MaterialCB(QXS_DRAWCALLBACK_VAL* val) {
    const QXE_BOOL put = qxPutMaterialCore(val);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kNoEmission);
    return put;
}

QXS_MATRIX Flatten(const KfMatrixQXGL* m) {
    QXS_MATRIX f;
    qxTranslateMatrix(&f, Qx(m), 0.0f, kShadowLift, 0.0f);
    qxScaleMatrix(&f, &f, 1.0f, kShadowSquash, 1.0f);
    return f;
}

// A shot posed in model space taken under the flattened matrix: its palette, and its status
// from the flattened node matrices.
void FlattenShot(const QXS_OBJECT* o, QbQxMatrixShot* shot, const KfMatrixQXGL* m) {
    const QXS_MATRIX f = Flatten(m);
    qxSetUpNodeStatusList(shot->NodeStatus(), o->nodeCount, 0);
    qxCalcMatrixPaletteMultiplyMatrix(Qx(shot->Palette()), &f, Qx(shot->Palette()), shot->paletteCount);
    qxCalcNodeStatusListMatrixList(shot->NodeStatus(), o, Qx(shot->Matrices()), &f, 0);
}

// The pose is taken in model space and flattened once; a pass that keeps the palette of an
// earlier one (the duplicate gate) must not flatten it again.
void QbDrawShadowVolumeModel(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    if (_qbQxGetModelCalcMtxFlag(o)) {
        qx->Calc(nullptr, nullptr, r->drawShot);
        FlattenShot(o, r->drawShot, m);
    }
    qx->DrawCalculatedShadowVolume(r->drawShot, r->pliable);
}

void QbDrawShadowVolumeMotion(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    if (_qbQxGetModelCalcMtxFlag(o)) {
        qx->CalcMotion(nullptr, nullptr, QxMotion(r->motion), r->frame, r->drawShot);
        FlattenShot(o, r->drawShot, m);
    }
    qx->DrawCalculatedShadowVolume(r->drawShot, r->pliable);
}

void QbDrawShadowVolumeMotionLink(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    if (_qbQxGetModelCalcMtxFlag(o)) {
        qx->CalcMotionLink(nullptr, nullptr, QxMotion(r->linkMotion), r->linkFrame, QxMotion(r->motion), r->frame,
                           1.0f - r->linkRatio, r->drawShot);
        FlattenShot(o, r->drawShot, m);
    }
    qx->DrawCalculatedShadowVolume(r->drawShot, r->pliable);
}

// The node shot holds the instance's node matrices; its palette is rebuilt under the flattened
// matrix.
void QbDrawShadowVolumeMatrixShot(QbQxObject* qx, const QbEnvEntryModel* r, const KfMatrixQXGL* m) {
    const QXS_OBJECT* o = qx->m_object;
    QbQxMatrixShot* node = r->nodeShot;
    if (QbQxObjectGetCalcMtxFlag() || !QbQxObjectGetDuplicateFlag()) {
        const QXS_MATRIX f = Flatten(m);
        qxSetUpNodeStatusList(node->NodeStatus(), o->nodeCount, 0);
        qxCalcMatrixPaletteMatrixList(Qx(node->Palette()), o, Qx(node->Matrices()), &f);
        qxSetUpNodeStatusList(node->NodeStatus(), o->nodeCount, 0);
    }
    _qbQxDrawObjectSV(o, Qx(node->Palette()), node->NodeStatus(), QbQxObjectGetDrawType(), 0, 0);
}

// Instances drawn many at once cast no shadow on this platform.
void QbDrawShadowVolumeModelMultitude() {}

}  // namespace

void _qbQxDrawObjectSV(const QXS_OBJECT* object, const QXS_MATRIX* palette, const uint32_t* status, uint32_t type,
                       uint32_t low, uint32_t high) {
    const QXS_MATERIAL_CALLBACK before = qxGetMaterialCallback();
    qxSetMaterialCallback(_MaterialCB);
    qxSetMaterialControlDiffuse(kQxMatCtrlReplace, 0.0f, 0.0f, 0.0f);
    qxSetMaterialControlAmbient(kQxMatCtrlReplace, 0.0f, 0.0f, 0.0f);
    qxDrawObject(object, palette, status, type, low | kShadowDrawFlags, high);
    // The framework's context may have its own callback installed; it is not ours to drop.
    qxSetMaterialCallback(before);
}

int _qbEntryDrawVolumeModel(QbEnvEntry* entry, QbEnv* env) {
    auto* first = static_cast<QbEnvEntryModel*>(entry->work->data);
    if (!first) return 1;
    env->_setupAttributeModel(first->attribute);
    const KfMatrixQXGL* m = entry->CameraSpace();
    for (QbEnvEntryModel* r = first; r; r = r->next) {
        QbQxObjectSetDuplicateFlag(r->duplicate != 0);
        QbQxObject* qx = r->model ? r->model->m_qxObject : nullptr;
        // Records without a posable model are passed.
        if (!qx || !qx->m_object || !r->drawShot) continue;
        if (r->nodeShot)
            QbDrawShadowVolumeMatrixShot(qx, r, m);
        else if (r->motion && r->linkMotion)
            QbDrawShadowVolumeMotionLink(qx, r, m);
        else if (r->motion)
            QbDrawShadowVolumeMotion(qx, r, m);
        else if (r->matrices)
            QbDrawShadowVolumeModelMultitude();
        else
            QbDrawShadowVolumeModel(qx, r, m);
    }
    return 1;
}
