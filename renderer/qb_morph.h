// Morphing: loaded morph target lists, and morphable working copies of a model with weights
// set by hand (QbMorph) or driven by a morph motion (QbMorphMotion).
#pragma once

#include "renderer/qb_container.h"

struct QXS_OBJECT;
struct QXS_MOTION;
struct QXS_MORPHTARGETLIST;
struct QXS_PLIABLEOBJ;

constexpr uint32_t kQbTagMorphTarget = ZvTag("QMRT");
constexpr uint32_t kQbTagMorph = ZvTag("QMRP");
constexpr uint32_t kQbTagMorphMotion = ZvTag("QMMT");
// Every morph channel.
constexpr uint32_t kQbMorphChannels = 1023;

class QbMorphTarget : public QbContainer {
public:
    // A "QVIF" file of at most `size` bytes whose first sub-chunk is a morph target list.
    QbMorphTarget(const void* file, uint32_t size);
    ~QbMorphTarget() override;
    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}
    QXS_MORPHTARGETLIST* GetList() const { return m_handle; }

    QXS_MORPHTARGETLIST* m_handle;
    uint32_t m_ownsHandle;
};

// The morph handle and working blocks shared by both morph kinds.
class QbMorphBase : public QbContainer {
public:
    using QbContainer::QbContainer;
    ~QbMorphBase() override;
    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    void SetQxObj(const QXS_OBJECT* object) { m_object = object; }
    // Binds a target list: a new morphable copy of the object, weights all 0 (1), or 0 (code 70).
    int SetTarget(QbMorphTarget* target);
    int SetTarget(int, QbMorphTarget* target) { return SetTarget(target); }
    int SetRateAll(float weight);
    // 0 for a weight the target list does not have.
    int SetRate(int i, float weight);
    float GetRate(int i) const;
    int GetTargetCount() const { return m_count; }

    QXS_OBJECT* m_morphObject = nullptr;
    const QXS_MOTION* m_motion = nullptr;
    const QXS_MORPHTARGETLIST* m_target = nullptr;
    float* m_weights = nullptr;
    int32_t m_count = 0;
    uint32_t m_ownsHandle = 0;
    const QXS_OBJECT* m_object = nullptr;
    QXS_PLIABLEOBJ* m_pliable = nullptr;

protected:
    void FreeBlocks();
    // Owns its handle, data kind 1, deleted at the next frame end, done.
    void MarkReady();
};

class QbMorph : public QbMorphBase {
public:
    QbMorph();
};

class QbMorphMotion : public QbMorphBase {
public:
    // A "QVIF" file of at most `size` bytes whose first sub-chunk is a morph motion.
    QbMorphMotion(const void* file, uint32_t size);
    float GetMaxMotionFrame() const;
};
