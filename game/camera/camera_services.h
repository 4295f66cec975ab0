// What the game frame calls of the camera, lighting and screen-effect managers: their
// factories and flat functions. The lights, fog and reflections are not built yet: their
// factories make nothing and their flat functions do nothing and return 0.
#pragma once

#include "game/camera/blur_mgr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "game/camera/shadow_mgr.h"

struct KfVectorQXGL;
class MlTask;

struct ReflectPlane {
    float point[4];
    float normal[4];
};

MlTask* new_FogMgr(MlTask* parent);
MlTask* new_LightMgr(MlTask* parent);
MlTask* new_ReflectMgr(MlTask* parent);

// Lights and fog.
void LightMgr_SetLightOff(int scene, int light);
void LightMgr_SetParallelLight(int scene, int light, float r, float g, float b, const KfVectorQXGL* direction,
                               float time, float a, float c);
void LightMgr_SetLightUniform1(float x, float y, float z, float w);
void LightMgr_SetLightUniform2(float x, float y, float z, float w, float v);
void LightMgr_InitLight();
void FogMgr_FogOff();

// Reflections.
int ReflectMgr_StartReflect(const ReflectPlane* plane, int n, float a, float b, float c, float d);
void ReflectMgr_FinishReflect(int n);
void ReflectMgr_ChangeReflectParam(const ReflectPlane* plane, int n);
void ReflectMgr_SetReflectDrawFlag(int n, int flag);
