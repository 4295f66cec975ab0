// Queuing model instances: a model draw record per instance in entry work, one model entry in
// the current environment.
#include <GL/gl.h>

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

// Turns a model instance's state into a queued model entry for the current environment, plus one
// path that draws at once. The Draw and DrawShadowVolume forms and the multi-instance and chain
// forms differ only in the arguments they hand to Queue, which takes an entry, fills a record from
// the instance and hooks up the callback that later draws it. A transform, if given, sits on the
// environment's matrix stack just while the entry is being made. DrawDirectInitialPose bypasses
// the environment and its entries.
const uint32_t _qb_draw_control_table[7] = {0, 0, 1, 2, 3, 4, 5};

namespace {

// The environment's draw-control index and block are what an instance with index 0 uses.
uint32_t EnvDrawControlIndex(const QbEnv* env) { return uint32_t(env->m_drawControlIndex); }

}  // namespace

// A null transform means the current matrix is used as it stands, with no push. The matrices,
// motions, weights and chain pointers go into the record uncopied, so what they point at must stay
// valid until the entry has been drawn.
int QbObject3D::Queue(const KfMatrixQXGL* transform, int volume, const KfMatrixQXGL* matrices, int count,
                      QbMotion** motions, const float* weights, void* chain) {
    QbEnv* env = _qb_env_current;
    if (!m_model || !env) return 0;
    const bool pushed = transform != nullptr;
    if (pushed) {
        // A full stack (code 82) queues nothing: the caller's matrix and level stay as they were.
        if (!env->PushMatrix()) return 0;
        if (KfMatrixQXGL* top = env->GetCurrentMatrix()) {
            // The product is built in a local because the current top is also an input of the
            // multiplication.
            KfMatrixQXGL m;
            KfMulMatrix4x3(&m, transform, top);  // current x transform
            *top = m;
        }
    }
    int queued = 0;
    // A model of another data kind queues nothing, but still reaches the pop below, so the stack
    // stays balanced.
    if (m_model->m_dataKind == kQbDataKindQx) {
        QbEnvEntry* e = volume ? env->_getEntryVolume() : env->_getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
        if (e) {
            // Instances that keep node memory are posed now; the others at render time.
            if (m_nodeShot || m_calc || m_child) _calculateNodeMatrix();  // takes shared matrices too
            // The memory comes without a constructor call, so each field of the record is assigned
            // below; a field added to QbEnvEntryModel needs its own assignment here.
            auto* r = static_cast<QbEnvEntryModel*>(QbSystemGetEntryWork(sizeof(QbEnvEntryModel)));
            void* user = nullptr;
            if (r && m_userData && m_userSize) {
                user = QbSystemGetEntryWork(m_userSize);
                if (user) std::memcpy(user, m_userData, m_userSize);
            }
            // A missing user block is fine when the instance has no user data or its size is zero;
            // if data exists but its copy got no memory, the record is left unfilled.
            if (r && (user || !m_userData || !m_userSize)) {
                QbLightPack* pack = env->GetLightPack();
                pack->_updateLightSlot();
                r->attribute = env->GetAttribute();
                r->lightPack = pack;
                env->_shareAttribute();
                env->_shareLight();
                r->lightMask = m_lightMask;
                r->model = m_model;
                r->texture = m_texture;
                r->motion = m_motion;
                r->frame = m_frame;
                r->textureSurface = m_textureSurface;
                r->morph = m_morph;
                r->morphMotion = m_morphMotion;
                r->morphFrame = m_morphFrame;
                r->linkMotion = m_linkMotion;
                r->linkFrame = m_linkFrame;
                r->linkRatio = m_linkRatio;
                // The scroll arrays are copied by value, so scrolling the instance after this call
                // does not alter the queued draw. The model, texture and motions are held by
                // pointer and must outlive it.
                std::memcpy(r->u, m_u, sizeof r->u);
                std::memcpy(r->v, m_v, sizeof r->v);
                r->drawShot = m_drawShot;
                r->nodeFlags = m_nodeFlags;
                r->pliable = m_pliable;
                r->duplicate = m_duplicate;
                r->ragdoll = m_ragdoll;
                r->ragdollMatrices = m_ragdollMatrices;
                r->ragdollOverrides = m_ragdollOverrides;
                r->ragdollFrame = m_ragdollFrame;
                // The instance's own index wins when nonzero. With instance index 0 and
                // environment index 3, the value is 2 and the environment's block is copied.
                // Instance index 1 maps to value 0, which leaves the block zeroed whatever the
                // environment holds.
                const uint32_t index = m_drawControlIndex ? m_drawControlIndex : EnvDrawControlIndex(env);
                r->drawControlValue = index < 7 ? _qb_draw_control_table[index] : 0;
                std::memset(r->drawControl, 0, sizeof r->drawControl);
                if (r->drawControlValue)
                    std::memcpy(r->drawControl, m_drawControlIndex ? m_drawControl : env->m_drawControl,
                                sizeof r->drawControl);
                r->userData = user;
                r->userSize = user ? m_userSize : 0;
                m_linkScratch = 0;
                r->parent = nullptr;
                r->next = nullptr;
                // Read after the posing step above, so the record gets the pointer as that step
                // left it.
                r->nodeShot = m_nodeShot;
                r->motions = motions;
                r->weights = weights;
                r->matrices = matrices;
                r->matrixCount = count;
                r->chain = chain;
                e->work->data = r;
                e->work->func = volume ? _qbEntryDrawVolumeModel : _qbEntryDrawModel;
                e->work->bounds = volume ? 0 : 1;
                queued = 1;
            }
        }
    }
    (void)queued;
    // Runs only after a successful push, since a failed one has already returned.
    if (pushed) env->PopMatrix();
    return 0;
}

int QbObject3D::Draw() { return Queue(nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr); }

// Each step multiplies on the right, so a point is scaled first, then rotated, then moved: with
// scale 2 and position x = 10, a point at x = 1 lands at 12, not 22.
KfMatrixQXGL QbObject3D::Compose(const KfVectorQXGL* position, const KfRotationWIN* rotation,
                                 const KfVectorQXGL* scale) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    if (position) KfTranslateMatrix(&m, &m, position);
    if (rotation) KfRotateMatrixXYZ(&m, &m, rotation->x, rotation->y, rotation->z);
    if (scale) {
        // The cast relies on both matrix types having the same memory layout.
        QXS_MATRIX* q = reinterpret_cast<QXS_MATRIX*>(&m);
        qxScaleMatrix(q, q, scale->x, scale->y, scale->z);
    }
    return m;
}

int QbObject3D::Draw(const KfVectorQXGL* position, const KfRotationWIN* rotation, const KfVectorQXGL* scale) {
    const KfMatrixQXGL m = Compose(position, rotation, scale);
    return Queue(&m, 0, nullptr, 0, nullptr, nullptr, nullptr);
}

// A null matrix acts like Draw() without arguments.
int QbObject3D::Draw(const KfMatrixQXGL* matrix) { return Queue(matrix, 0, nullptr, 0, nullptr, nullptr, nullptr); }

// Makes one entry for the whole set; the record carries the array pointer and the count.
int QbObject3D::DrawMultitude(const KfMatrixQXGL* matrices, int count) {
    return Queue(nullptr, 0, matrices, count, nullptr, nullptr, nullptr);
}

int QbObject3D::DrawMultiMotion(const KfMatrixQXGL* matrices, int count, QbMotion** motions, const float* weights) {
    return Queue(nullptr, 0, matrices, count, motions, weights, nullptr);
}

int QbObject3D::DrawChain(void* chain) { return Queue(nullptr, 0, nullptr, 0, nullptr, nullptr, chain); }

int QbObject3D::DrawShadowVolume() { return Queue(nullptr, 1, nullptr, 0, nullptr, nullptr, nullptr); }

int QbObject3D::DrawShadowVolume(const KfVectorQXGL* position, const KfRotationWIN* rotation,
                                 const KfVectorQXGL* scale) {
    const KfMatrixQXGL m = Compose(position, rotation, scale);
    return Queue(&m, 1, nullptr, 0, nullptr, nullptr, nullptr);
}

int QbObject3D::DrawShadowVolume(const KfMatrixQXGL* matrix) {
    return Queue(matrix, 1, nullptr, 0, nullptr, nullptr, nullptr);
}

int QbObject3D::DrawPushedNothing() {
    // Pops only if the push succeeded, so the stack level is unchanged either way.
    if (QbEnv* env = _qb_env_current)
        if (env->PushMatrix()) env->PopMatrix();
    return 0;
}

void QbObject3D::DrawDirectInitialPose(const KfMatrixQXGL* matrix, uint64_t flags) {
    const QXS_OBJECT* o = m_model ? m_model->GetQxObject() : nullptr;
    if (!o) return;
    if (m_texture) m_texture->_setup(1);
    // The 64-bit flags travel as two 32-bit words. For example, 0x100000002 gives low 2 and high
    // 1, and an object with bit 0x10 set raises high to 5.
    uint32_t high = uint32_t(flags >> 32);
    if (o->flags & 0x10) high |= 0x4;
    qxDrawObjectInitialPose(o, reinterpret_cast<const QXS_MATRIX*>(matrix), nullptr, 0x307, uint32_t(flags), high);
    glFlush();
}
