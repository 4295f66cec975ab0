// The bosses' effect tasks: each plays one trunk of the boss manager's effect data of slot 0 and
// ends when its life runs out, when its trunk ends or when the boss stage ends. CUfrStandard
// plays at its own placement (the identity unless its owner sets one) in the boss-effect
// environment (14); CUfrCoordinate plays on the boss's
// body in the game scene (5): at its base position and angles with its root node's pose taken
// back out, following the model's nodes through a coordinate object, with an offset matrix and
// an optional colour. The bosses derive one small class per effect (a trunk index and fields).
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class CTrunk;
class QbObject3D;
class RykCordinateObject;

constexpr int kEnvBossEffect = 14;

class CUfrBase : public MlTask {
public:
    // `lifeLimited` 0: lives until its trunk or the boss stage ends; else `life` frames.
    CUfrBase(MlTask* parent, unsigned int lifeLimited, float life);
    ~CUfrBase() override;

    void Main() override = 0;
    void MainOut() override {}
    void Draw() override = 0;
    void Post() override = 0;
    // Ends the task once the boss stage has ended or its life has run out (not while paused).
    void PostOut() override;

    unsigned m_lifeLimited;
    float m_life;
    float m_age;
    int m_hidden;  // while set, nothing is drawn
};

class CUfrStandard : public CUfrBase {
public:
    // Starts trunk `trunk` of the boss slot-0 data, when that holder has data.
    CUfrStandard(MlTask* parent, unsigned int lifeLimited, float life, int trunk);
    ~CUfrStandard() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;

    CTrunk* m_pTrunk;  // owned; null without data (the task then ends in its first Main)
    KfMatrixQXGL m_matrix;  // where the trunk plays
};

class CUfrCoordinate : public CUfrBase {
public:
    // Starts trunk `trunk` of the boss slot-0 data, when that holder has data. With a model the
    // trunk follows the parent boss's nodes (the parent must then be the boss); without one it
    // plays at `carrier` (read each frame, not owned). `rootMode` 1 takes the root node's whole
    // displacement out, other modes only its horizontal part.
    CUfrCoordinate(MlTask* parent, unsigned int lifeLimited, float life, int trunk, const KfMatrixQXGL* carrier,
                   QbObject3D* model, int rootMode);
    ~CUfrCoordinate() override;

    void Main() override {}
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void Kill() override;

    void SetOffsetMat(KfMatrixQXGL& m) { m_offset = m; }

    int m_colorFlag;  // while set, the colour multiplies the trunk's drawing
    float m_color[4];
    CTrunk* m_pTrunk;  // owned
    const KfMatrixQXGL* m_pCarrier;
    KfMatrixQXGL m_offset;
    int m_rootMode;
    RykCordinateObject* m_pCoordinate;  // owned; with a model only
    QbObject3D* m_pModel;
};
