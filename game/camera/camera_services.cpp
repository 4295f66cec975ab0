// The light, fog and reflection managers' factories and flat functions, neutral while the
// managers are not built.
#include "game/camera/camera_services.h"

MlTask* new_FogMgr(MlTask*) { return nullptr; }
MlTask* new_LightMgr(MlTask*) { return nullptr; }
MlTask* new_ReflectMgr(MlTask*) { return nullptr; }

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
