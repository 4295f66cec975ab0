// The shadow manager: up to two shadow maps of the game scene. Set n renders its casters into
// environment 2 + n from camera 2 + n into a 1024 x 1024 depth texture, and every frame hands
// the map, the matrix from the game camera's view space into it and a shadow colour to the
// standard shader.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class QbEnv;

constexpr int kShadowSets = 2;
constexpr int kShadowMapSize = 1024;
constexpr unsigned kShadowReceiveBit = 0x20000;   // one enabled set; two give 0x40000
constexpr unsigned kShadowReceiveMask = 0x60000;  // attribute control bits 17-18

struct ShadowParam {
    int type;  // 0 follows the game camera, else a fixed light camera
    KfVectorQXGL position;
    KfVectorQXGL direction;
    int fovy;
    float nearClip;
    float farClip;
    float colour[3];
};

class CShadowMgr : public MlTask {
public:
    struct ShadowWork {
        int enabled;
        int type;
        KfMatrixQXGL lightView;
        KfMatrixQXGL lightProjection;
        KfMatrixQXGL textureMatrix;
        unsigned texture;
        float colour[3];
        KfVectorQXGL direction;
        float farClip;
        float nearClip;
    };

    explicit CShadowMgr(MlTask* parent);
    ~CShadowMgr() override;

    int Enable(int n);
    int Disable(int n);
    int SetShadowParam(int n, const ShadowParam* p);
    void Main() override;

    int m_shadowsOff;
    int m_prepared;
    int m_enabledCount;
    unsigned m_receiveBits;
    ShadowWork m_set[kShadowSets];

private:
    static void ResetSet(ShadowWork* s);
    void Recount();
    void Prepare();
    void FollowCamera(int n);
};

extern CShadowMgr* pShadowMgr;
// The polygon offset drawn into the shadow maps.
extern float g_shadowOffset;

// Light camera up vector: unit(position x direction), or a vector perpendicular to the
// direction when the two are parallel.
void ShadowLightUpVector(KfVectorQXGL* up, const KfVectorQXGL* position, const KfVectorQXGL* direction);

MlTask* new_ShadowMgr(MlTask* parent);
int ShadowMgr_Enable(int n);
int ShadowMgr_Disable(int n);
int ShadowMgr_SetParam(const ShadowParam* p, int n);
int ShadowMgr_SetShadowCast(QbEnv* env);
int ShadowMgr_ClearShadowCast(QbEnv* env);
