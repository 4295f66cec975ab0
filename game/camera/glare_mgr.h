// The glare manager: the bright parts of the rendered game scene extracted, blurred by a
// separable eight-tap Gaussian in two passes and added over the final picture, through the
// pass environments 10 to 13.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "game/camera/screen_pass.h"

struct GlareParam {
    float width;      // the Gaussian's standard deviation in texels; never below 0.05
    float intensity;  // total blur weight; 0 or less switches glare off
    float threshold;  // brightness the extraction keeps ("SpecThreshold")
};

constexpr int kGlarePasses = 4;
constexpr int kGlareFirstEnv = 10;

class CGlareMgr : public MlTask {
public:
    explicit CGlareMgr(MlTask* parent);
    ~CGlareMgr() override;

    void CalcCommonParam();
    int GetParam(GlareParam* out) const;
    // A time below 1 applies the target at once (its width raised in the record as well).
    void SmoothChangeParam(GlareParam* target, float time);
    // Applies parameters at once (the width raised to 0.05 in the caller's record as well).
    void ApplyParam(GlareParam* p);
    void Main() override;
    void Draw() override;

    int m_on;
    int m_changing;
    float m_elapsed, m_duration;
    GlareParam m_start;
    GlareParam m_delta;
    float m_weights[kGaussTaps];
    float m_WIDTH, m_WIDTH8, m_HEIGHT, m_HEIGHT8;
    KfTextureVertex m_targetQuad[4];
    KfTextureVertex m_screenQuad[4];
    ScreenPassProgram m_pass[kGlarePasses];  // GetBrightArea, GaussH, GaussV, GlareCompose
    GlareParam m_param;

private:
    void Recompute();
};

MlTask* new_GlareMgr(MlTask* parent);
int GlareMgr_On(GlareParam* param);
int GlareMgr_Off();
int GlareMgr_SetParam(GlareParam* param);
int GlareMgr_GetParam(GlareParam* param);
int GlareMgr_SetSmoothChange(GlareParam* param, float time);
int GlareMgr_CalcCommonParam();
// The manager, or null.
CGlareMgr* GlareMgr_Get();
