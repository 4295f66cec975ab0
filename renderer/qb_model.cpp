// Models and motions: QX data set up on the container's chunk copy, relocated there once.
#include "renderer/qb_model.h"

#include <new>

#include "qxlib/Node/qxnode.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_notify.h"

// ---- model ----------------------------------------------------------------------------------

QbModel::QbModel(const void* file, uint32_t size, unsigned bind)
    : QbContainer(file, size), m_qxObject(nullptr), m_ownsObject(0), m_nodeCount(0) {
    // The tag is set before the failure check, so a container that failed in its base constructor
    // still carries its kind.
    m_type = kQbTagModel;
    if (Failed()) return;
    auto* object = new (std::nothrow) QbQxObject(m_chunk, m_chunkSize, bind);
    // Two failures end here: no memory (deleting null does nothing) and data that gave no QX
    // object. In both, m_qxObject stays null and the getters fall back to null or 0.
    if (!object || !object->m_object) {
        delete object;
        QbNotify(3, 62);
        m_status |= kZvStatusError;
        return;
    }
    Adopt(object);
}

// A null source or motion is handed on as null. If the allocation fails, Adopt ignores the null
// and the model stays empty, with neither the done nor the error bit set here.
QbModel::QbModel(const QbModel* source, const QbMotion* motion)
    : QbContainer(nullptr, 0), m_qxObject(nullptr), m_ownsObject(0), m_nodeCount(0) {
    m_type = kQbTagModel;
    if (Failed()) return;
    Adopt(new (std::nothrow) QbQxObject(source ? source->m_qxObject : nullptr, motion ? motion->m_qxMotion : nullptr));
}

// An empty source or a failed duplicate raises no message and no error bit; the caller sees it as
// a missing done bit and a null GetQxObject.
QbModel::QbModel(const QbModel* source)
    : QbContainer(nullptr, 0), m_qxObject(nullptr), m_ownsObject(0), m_nodeCount(0) {
    m_type = kQbTagModel;
    if (Failed() || !source || !source->m_qxObject || !source->m_qxObject->m_object) return;
    auto* object = new (std::nothrow) QbQxObject(source->m_qxObject->m_object);
    if (!object || !object->m_object) {
        delete object;
        return;
    }
    Adopt(object);
}

// Takes over the object: from here the destructor deletes it. m_qxObject and m_ownsObject are set
// together, which lets the getters test the flag alone before they follow the pointer.
void QbModel::Adopt(QbQxObject* object) {
    if (!object) return;
    m_qxObject = object;
    m_ownsObject = 1;
    m_dataKind = kQbDataKindQx;
    m_nodeCount = object->m_object ? uint32_t(object->m_object->nodeCount) : 0;
    m_delayCount = 1;
    m_status |= kZvStatusDone;
}

QbModel::~QbModel() {
    // Runs before the base destructor, so the QX object goes while the container it was built on
    // still exists.
    if (m_ownsObject) {
        m_ownsObject = 0;
        delete m_qxObject;
    }
    m_qxObject = nullptr;
}

QXS_OBJECT* QbModel::GetQxObject() const { return m_ownsObject ? m_qxObject->m_object : nullptr; }
QXS_TEXFILELIST* QbModel::GetQxTexFileList() const { return m_ownsObject ? m_qxObject->m_texFileList : nullptr; }
QXS_MORPHTARGETLIST* QbModel::GetMorphTarget() const { return m_ownsObject ? m_qxObject->m_morphTargets : nullptr; }

float QbModel::GetRadius() const {
    const QXS_OBJECT* o = GetQxObject();
    return o ? o->radius : 0.0f;
}

int QbModel::GetVertexNum() const { return m_qxObject ? m_qxObject->GetVertexNum() : 0; }

int QbModel::ExecMaterialMotion(const QbMotion* motion, float frame) {
    if (!m_qxObject || !motion || !motion->m_qxMotion) return 0;
    return m_qxObject->ExecMaterialMotion(motion->m_qxMotion, frame);
}

// ---- motion ---------------------------------------------------------------------------------

QbMotion::QbMotion(const void* file, uint32_t size) : QbContainer(file, size), m_qxMotion(nullptr), m_ownsMotion(0) {
    m_type = kQbTagMotion;
    if (Failed()) return;
    auto* motion = new (std::nothrow) QbQxMotion(m_chunk, m_chunkSize);
    // The wrapper can exist without a motion record in it; such data is refused here, so
    // GetQxMotion is not null once this constructor has set the done bit.
    if (!motion || !motion->m_motion) {
        delete motion;
        QbNotify(3, 64);
        m_status |= kZvStatusError;
        return;
    }
    m_qxMotion = motion;
    m_ownsMotion = 1;
    m_dataKind = kQbDataKindQx;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbMotion::~QbMotion() {
    if (m_ownsMotion) {
        m_ownsMotion = 0;
        delete m_qxMotion;
    }
    m_qxMotion = nullptr;
}

QXS_MOTION* QbMotion::GetQxMotion() const { return m_ownsMotion ? m_qxMotion->m_motion : nullptr; }
float QbMotion::GetStartMotionFrame() const {
    const QXS_MOTION* m = GetQxMotion();
    return m ? m->start : 0.0f;
}
float QbMotion::GetMaxMotionFrame() const {
    const QXS_MOTION* m = GetQxMotion();
    return m ? m->end : 0.0f;
}

int QbMotion::GetLocalMatrix(QXS_MATRIX* out, const QbModel* model, float frame, int node) const {
    const QXS_OBJECT* object = model ? model->GetQxObject() : nullptr;
    // Valid nodes run from 0 to nodeCount - 1: with 20 nodes, 19 passes and 20 does not. The comma
    // drops the record QbNotify returns, and out is left unwritten.
    if (!object || node < 0 || node >= object->nodeCount) return QbNotify(3, 74), 0;
    qxCalcNodeMatrixMotion(out, object, node, GetQxMotion(), frame, nullptr);
    return 1;
}
