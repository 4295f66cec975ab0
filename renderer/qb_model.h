// The containers of QX model data: a model (its QX object, built on the chunk copy) and a
// motion (its QX motion record in the chunk copy).
#pragma once

#include "renderer/qb_container.h"
#include "renderer/qb_qxobject.h"

constexpr uint32_t kQbTagModel = ZvTag("QMDL");
constexpr uint32_t kQbTagMotion = ZvTag("QMOT");

class QbMotion;

class QbModel : public QbContainer {
public:
    // From a "QVIF" model file of at most `size` bytes (the bank chunk's data size); `bind`
    // asks for GL buffer objects. A file that does not check out sets the error bit.
    QbModel(const void* file, uint32_t size, unsigned bind);
    // A material-motion working copy of the source's QX object.
    QbModel(const QbModel* source, const QbMotion* motion);
    // A full duplicate of the source's QX object (empty when the source has none).
    explicit QbModel(const QbModel* source);
    ~QbModel() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    QXS_OBJECT* GetQxObject() const;
    QXS_TEXFILELIST* GetQxTexFileList() const;
    QXS_MORPHTARGETLIST* GetMorphTarget() const;
    float GetRadius() const;
    int GetVertexNum() const;
    int ExecMaterialMotion(const QbMotion* motion, float frame);
    int SearchNode(unsigned) const { return 0; }

    QbQxObject* m_qxObject;
    uint32_t m_ownsObject;
    uint32_t m_nodeCount;

private:
    void Adopt(QbQxObject* object);
};

class QbMotion : public QbContainer {
public:
    // From a "QVIF" motion file of at most `size` bytes.
    QbMotion(const void* file, uint32_t size);
    ~QbMotion() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    QXS_MOTION* GetQxMotion() const;
    float GetStartMotionFrame() const;
    float GetMaxMotionFrame() const;
    int GetMotionLoopType() const { return 0; }
    // The node's matrix posed by this motion at the frame; 0 (code 74) for a node the model
    // lacks.
    int GetLocalMatrix(QXS_MATRIX* out, const QbModel* model, float frame, int node) const;

    QbQxMotion* m_qxMotion;
    uint32_t m_ownsMotion;
};
