// The post-effect manager: one full-screen filter at a time over the rendered game scene
// (monochrome, sepia, solarization, posterization, blur, depth of field, Laplacian edges), in
// one to three passes through the pass environments 7 to 9.
#pragma once

#include "framework/task/ml_task.h"
#include "game/camera/screen_pass.h"

enum POSTEFFECT_EFFECT_TYPE_ENUM : int {
    POSTEFFECT_MONOCHROME = 0,
    POSTEFFECT_SEPIA = 1,
    POSTEFFECT_SOLARIZATION = 2,
    POSTEFFECT_POSTERIZATION = 3,
    POSTEFFECT_BLUR = 4,
    POSTEFFECT_DOF = 5,
    POSTEFFECT_LAPLACIAN = 6,
};

struct BlurParam {
    float width;     // the Gaussian's standard deviation in texels
    float strength;  // the one-sided weights sum to strength x 0.5
};

struct DoFParam {
    float width;
    float nearBlur;
    float focusStart;
    float focusEnd;
    float farBlur;
};

// The blocks in their order.
enum { kPEffectMono = 0, kPEffectSepia, kPEffectSolar, kPEffectPoster, kPEffectGaussH, kPEffectGaussV, kPEffectDoF,
       kPEffectLaplacian, kPEffectBlocks };
// Float uniform slots of the DoF and Gauss blocks.
enum { kDoFFocusMin = 0, kDoFFocusMax, kDoFBlurNear, kDoFBlurFar, kDoFFloats };
enum { kPGaussWidth = 0, kPGaussHeight, kPGaussWidth8, kPGaussHeight8, kPGaussFactor0,
       kPGaussFloats = kPGaussFactor0 + kGaussTaps };
constexpr float kPEffectQuadWidth = 1280.0f, kPEffectQuadHeight = 768.0f;
constexpr int kPEffectFirstEnv = 7;

class CPEffectMgr : public MlTask {
public:
    explicit CPEffectMgr(MlTask* parent);
    ~CPEffectMgr() override;

    void CalcCommonParam();
    void Set_MonoParam(float rate);
    void Set_MonoParamFade(float from, float to, unsigned int frames);
    void Set_SepiaParam(float rate);
    void Set_SolarizationParam(float r, float g, float b);
    void Set_PostarizationParam(float divs);
    void Set_DoFParam(DoFParam* p);
    void SetBlurWeights(float width, float total);
    void Main() override;
    void Draw() override;
    void Draw_1Pass();
    void Draw_Blur();
    void Draw_DoF();

    int m_on;
    int m_fading;
    float m_fadeFrom, m_fadeTo, m_fadeElapsed;
    unsigned m_fadeFrames;
    KfTextureVertex m_quad[4];
    KfTextureVertex m_quad2[4];
    ScreenPassProgram m_pass[kPEffectBlocks];
    int m_type;
};

extern CPEffectMgr* pEffectMgr;

MlTask* new_PEffectMgr(MlTask* parent);
int PEffectMgr_On();
int PEffectMgr_Off();
int PEffectMgr_SelectEffect(int type);
int PEffectMgr_SetMonoParam(float rate);
int PEffectMgr_SetMonoParamFade(float from, float to, unsigned int frames);
int PEffectMgr_SetSepiaParam(float rate);
int PEffectMgr_SetSolarizationParam(float r, float g, float b);
int PEffectMgr_SetPostarizationParam(float divs);
int PEffectMgr_SetDoFParam(DoFParam* p);
int PEffectMgr_SetBlurParam(const BlurParam* p);
int PEffectMgr_CalcCommonParam();
