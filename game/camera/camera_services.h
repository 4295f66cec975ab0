// What the game frame calls of the camera, lighting and screen-effect managers: their
// factories and flat functions. Until those managers exist a factory makes nothing and a flat
// function does nothing and returns 0 or a neutral value.
#pragma once

struct KfMatrixQXGL;
struct KfVectorQXGL;
class MlTask;

struct GlareParam {
    float a;
    float b;
    int c;
};

struct ReflectPlane {
    float point[4];
    float normal[4];
};

MlTask* new_CamCtrlMgr(MlTask* parent);
MlTask* new_FogMgr(MlTask* parent);
MlTask* new_LightMgr(MlTask* parent);
MlTask* new_ReflectMgr(MlTask* parent);
MlTask* new_BlurMgr(MlTask* parent);
MlTask* new_ShadowMgr(MlTask* parent);
MlTask* new_PEffectMgr(MlTask* parent);
MlTask* new_GlareMgr(MlTask* parent);

// Camera control.
int CamCtrlMgr_GetCamMatrix(KfMatrixQXGL* out);
int CamCtrlMgr_GetCamCtrlMode();
int CamCtrlMgr_GetInterpFlag();
int CamCtrlMgr_GetCamPosition(KfVectorQXGL* out);
float CamCtrlMgr_GetCamMotionFrame();
float CamCtrlMgr_GetMaxCamMotionFrame();
void CamCtrlMgr_ExecCamMotionFrame();
void CamCtrlMgr_SetEnmLockCamSpeed(float speed);
void CamCtrlMgr_SetEnmLockRotLimit(int angle);
void CamCtrlMgr_SetEnmLockRotLimitEnable(int enable);
void CamCtrlMgr_SetEnmCamMotLength(float nearLength, float farLength);
void CamCtrlMgr_SetLookBoss(int look);
void CamCtrlMgr_ReqCamMotEnmTgt(int target);
void CamCtrlMgr_StartCrossFade();
void CamCtrlMgr_FinishCrossFade();

// Lights and fog.
void LightMgr_SetLightOff(int scene, int light);
void LightMgr_SetParallelLight(int scene, int light, float r, float g, float b, const KfVectorQXGL* direction,
                               float time, float a, float c);
void LightMgr_SetLightUniform1(float x, float y, float z, float w);
void LightMgr_SetLightUniform2(float x, float y, float z, float w, float v);
void LightMgr_InitLight();
void FogMgr_FogOff();

// Reflections and shadows.
int ReflectMgr_StartReflect(const ReflectPlane* plane, int n, float a, float b, float c, float d);
void ReflectMgr_FinishReflect(int n);
void ReflectMgr_ChangeReflectParam(const ReflectPlane* plane, int n);
void ReflectMgr_SetReflectDrawFlag(int n, int flag);
void ShadowMgr_Enable(int n);
void ShadowMgr_Disable(int n);

// Glare and post-effects.
void GlareMgr_On(GlareParam* param);
void GlareMgr_SetParam(GlareParam* param);
void GlareMgr_GetParam(GlareParam* param);
void GlareMgr_SetSmoothChange(GlareParam* param, float time);
void GlareMgr_Off();
void GlareMgr_CalcCommonParam();
void PEffectMgr_On();
void PEffectMgr_Off();
void PEffectMgr_SetMonoParam(float rate);
void PEffectMgr_SetMonoParamFade(float from, float to, float frames);
void PEffectMgr_CalcCommonParam();
