// Effects that follow a carrier: CEffect, a member object that plays one trunk of a loaded
// holder on a matrix carrier, an object carrier (its QX object, motion and frame) or a shot
// carrier (its node matrices of the current pose); CEffectTask, a task that carries one and ends
// with its trunk; CMatrixEffectTask, an effect task at a fixed matrix. Carriers are the
// interfaces characters implement; they are not owned.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class CAvpDiamante;
class CTrunk;
class IVehicleObject;
class RykCordinateObject;

class IVehicleMatrix {
public:
    virtual KfMatrixQXGL* VehicleGetMatrix() = 0;

protected:
    ~IVehicleMatrix() = default;
};

class IVehicleMatrixShot {
public:
    virtual KfMatrixQXGL* VehicleGetMatrix() = 0;
    // The node matrices of the current pose, one per node of the carrier's model.
    virtual KfMatrixQXGL* VehicleGetMatrixShot() = 0;

protected:
    ~IVehicleMatrixShot() = default;
};

class CEffect {
public:
    CEffect();
    virtual ~CEffect();
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // Ends what runs, then plays trunk `trunk` of the holder on the carrier. Every form replaces
    // all three carriers. 0, and nothing plays (the effect has ended), when the holder has no
    // data or the kernel refuses the trunk.
    int Start(CAvpDiamante* holder, int trunk, IVehicleMatrix* carrier);
    int Start(CAvpDiamante* holder, int trunk, IVehicleObject* carrier);
    int Start(CAvpDiamante* holder, int trunk, IVehicleMatrixShot* carrier);
    // Places the trunk on its carrier (the identity without one) and advances it by the frame
    // step times the time rate. Nothing without a trunk.
    void MainOut();
    void Post();
    // Records the trunk's draw in the effect's environment, whose current matrix stays as it is.
    void Draw();
    // True without a trunk.
    bool IsEnd();
    // Clears the matrix and object carriers, deletes the trunk and the coordinate object.
    void End();

    CTrunk* m_pTrunk;  // owned
    int m_TrunkNo;
    int m_Env;     // 5, the game scene, at construction
    float m_Rate;  // multiplies the frame step
    RykCordinateObject* m_pCoordinate;  // owned
    IVehicleMatrix* m_pMatrixCarrier;
    IVehicleObject* m_pObjectCarrier;
    IVehicleMatrixShot* m_pShotCarrier;

private:
    // The trunk on the holder's data with the coordinate object; 0 without data or when refused.
    int StartTrunk(CAvpDiamante* holder, int trunk);
};

class CEffectTask : public MlTask {
public:
    CEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, IVehicleMatrix* carrier);
    CEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, IVehicleMatrixShot* carrier);
    ~CEffectTask() override;

    // Nothing while paused; kills the task once the effect has ended.
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void Kill() override;

    CEffect m_Effect;
};

class CMatrixEffectTask : public CEffectTask, public IVehicleMatrix {
public:
    // Plays at a copy of `matrix`.
    CMatrixEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, const KfMatrixQXGL& matrix);
    ~CMatrixEffectTask() override {}

    KfMatrixQXGL* VehicleGetMatrix() override { return &m_Matrix; }

    KfMatrixQXGL m_Matrix;
};
