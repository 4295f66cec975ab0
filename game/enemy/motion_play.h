// Two helpers on the motion controller and the renderer: a sequencer that plays a list of motion
// requests one after another, and a plain model-plus-motion object with its own world matrix
// that offers the vehicle interface effects attach to.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/enemy/motion_union.h"

class QbModel;
class QbMotion;
class QbObject3D;
struct QXS_MOTION;
struct QXS_OBJECT;

// Plays `count` requests on a controller: the next starts when the current motion ends, or,
// for a next request that cross-fades (blend 1), when the end comes within the blend frames.
class CMotionPlay {
public:
    explicit CMotionPlay(CMotionUnion& controller) : m_controller(controller) {}

    void Start(const SMotionParam* list, int count);
    // Once a frame after the controller's Pre.
    void Exec();
    void Next();
    // A looping request plays to its end and the list goes on.
    void LoopEnd();
    int IsEnded() const;

    CMotionUnion& m_controller;
    const SMotionParam* m_list = nullptr;
    int m_count = 0;
    int m_index = 0;
    int m_active = 0;
};

// What an effect follows: a matrix, and the QX object and motion at a frame.
class IVehicleObject {
public:
    virtual KfMatrixQXGL* VehicleGetMatrix() = 0;
    virtual QXS_OBJECT* VehicleGetObject() = 0;
    virtual QXS_MOTION* VehicleGetMotion() = 0;
    virtual float VehicleGetFrame() = 0;

protected:
    ~IVehicleObject() = default;
};

// A model instance that plays one node motion once and loops one material motion, drawn in the
// game scene at its own world matrix.
class CObject3D : public IVehicleObject {
public:
    CObject3D();
    CObject3D(const CObject3D&) = delete;
    CObject3D& operator=(const CObject3D&) = delete;
    virtual ~CObject3D();
    virtual void Main();
    virtual void Draw();
    virtual void Clear();

    // A copy of the bank entry's model; none when the entry holds no model.
    void SetObject(unsigned bank, unsigned entry);
    // The entry's model with a material motion of its own; none when the model or the motion
    // is missing.
    void SetObject(unsigned objectBank, unsigned objectEntry, unsigned materialBank, unsigned materialEntry);
    void SetMotion(unsigned bank, unsigned entry);
    // The material motion placed at `ratio` of its length.
    void SetMaterialMotionFrameRate(float ratio);
    void SetMatrix(const KfMatrixQXGL& m) { m_matrix = m; }
    void GetMatrix(KfMatrixQXGL& out) const { out = m_matrix; }
    float GetMotionFrame() const;
    // 0 without an instance.
    float GetMotionFrameMax() const;
    // The world matrix times the node's local matrix of the motion at `frame`; the world
    // matrix alone without an instance or motion.
    void GetNodeMatrixFrame(KfMatrixQXGL& out, unsigned node, float frame) const;
    void GetNodeMatrix(KfMatrixQXGL& out, unsigned node) const;

    KfMatrixQXGL* VehicleGetMatrix() override { return &m_matrix; }
    QXS_OBJECT* VehicleGetObject() override;
    QXS_MOTION* VehicleGetMotion() override;
    float VehicleGetFrame() override { return GetMotionFrame(); }

    QbObject3D* m_instance;        // owned
    QbMotion* m_materialMotion;    // the bank's
    QbModel* m_materialModel;      // owned
    int m_objectBank, m_objectEntry;
    int m_motionBank, m_motionEntry;
    int m_materialBank, m_materialEntry;
    int m_visible;
    KfMatrixQXGL m_matrix;
    float m_motionSpeed;
    float m_materialFrame;
    float m_materialSpeed;
};
