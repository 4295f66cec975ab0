// The camera, lighting and screen-effect managers' factories and flat functions, neutral
// while the managers are not built.
#include "game/camera/camera_services.h"

MlTask* new_CamCtrlMgr(MlTask*) { return nullptr; }
MlTask* new_FogMgr(MlTask*) { return nullptr; }
MlTask* new_LightMgr(MlTask*) { return nullptr; }
MlTask* new_ReflectMgr(MlTask*) { return nullptr; }
MlTask* new_BlurMgr(MlTask*) { return nullptr; }
MlTask* new_ShadowMgr(MlTask*) { return nullptr; }
MlTask* new_PEffectMgr(MlTask*) { return nullptr; }
MlTask* new_GlareMgr(MlTask*) { return nullptr; }

int CamCtrlMgr_GetCamMatrix(KfMatrixQXGL*) { return 0; }
int CamCtrlMgr_GetCamCtrlMode() { return 0; }
int CamCtrlMgr_GetInterpFlag() { return 0; }
int CamCtrlMgr_GetCamPosition(KfVectorQXGL*) { return 0; }
float CamCtrlMgr_GetCamMotionFrame() { return 0.0f; }
float CamCtrlMgr_GetMaxCamMotionFrame() { return 0.0f; }
void CamCtrlMgr_ExecCamMotionFrame() {}
void CamCtrlMgr_SetEnmLockCamSpeed(float) {}
void CamCtrlMgr_SetEnmLockRotLimit(int) {}
void CamCtrlMgr_SetEnmLockRotLimitEnable(int) {}
void CamCtrlMgr_SetEnmCamMotLength(float, float) {}
void CamCtrlMgr_SetLookBoss(int) {}
void CamCtrlMgr_ReqCamMotEnmTgt(int) {}
void CamCtrlMgr_StartCrossFade() {}
void CamCtrlMgr_FinishCrossFade() {}

void LightMgr_SetLightOff(int, int) {}
void LightMgr_SetParallelLight(int, int, float, float, float, const KfVectorQXGL*, float, float, float) {}
void LightMgr_SetLightUniform1(float, float, float, float) {}
void LightMgr_SetLightUniform2(float, float, float, float, float) {}
void LightMgr_InitLight() {}
void FogMgr_FogOff() {}

int ReflectMgr_StartReflect(const ReflectPlane*, int, float, float, float, float) { return 0; }
void ReflectMgr_FinishReflect(int) {}
void ReflectMgr_ChangeReflectParam(const ReflectPlane*, int) {}
void ReflectMgr_SetReflectDrawFlag(int, int) {}
void ShadowMgr_Enable(int) {}
void ShadowMgr_Disable(int) {}

void GlareMgr_On(GlareParam*) {}
void GlareMgr_SetParam(GlareParam*) {}
void GlareMgr_GetParam(GlareParam*) {}
void GlareMgr_SetSmoothChange(GlareParam*, float) {}
void GlareMgr_Off() {}
void GlareMgr_CalcCommonParam() {}
void PEffectMgr_On() {}
void PEffectMgr_Off() {}
void PEffectMgr_SetMonoParam(float) {}
void PEffectMgr_SetMonoParamFade(float, float, float) {}
void PEffectMgr_CalcCommonParam() {}
