// The reflection manager: up to three planar reflections. Each frame a set places a camera of
// the fixed set at the game camera mirrored in its plane; the objects of its draw mask draw
// themselves once more into its environment, which renders into a texture; type 0 shows that
// texture as a backdrop behind the game scene.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

struct ReflectPlane {
    KfVectorQXGL point;
    KfVectorQXGL normal;  // normalised when stored
};

constexpr int kReflectSets = 3;

// Draw-mask bits of the drawing tasks.
constexpr int kReflectDrawPlayers = 0x1;
constexpr int kReflectDrawBackground = 0x2;
constexpr int kReflectDrawEnemies = 0x4;
constexpr int kReflectDrawEffects = 0x8;

class CReflectMgr : public MlTask {
public:
    struct REFLECT_WORK {
        int active;
        int draw;
        int type;
        int env;
        int camera;
        ReflectPlane plane;
        KfVectorQXGL facingNormal;
        int drawMask;
    };

    explicit CReflectMgr(MlTask* parent);
    ~CReflectMgr() override;

    int StartReflect(const ReflectPlane* plane, int n, int env, int camera, int type, int drawMask);
    int CreateReflectTex(int n);
    int ChangeReflectParam(const ReflectPlane* plane, int n);
    int SetReflectDrawFlag(int n, unsigned draw);
    int FinishReflect(int n);
    int IsReflect(int n, int* env, int* drawMask, ReflectPlane* plane) const;
    void Main() override;
    void Draw() override;

    REFLECT_WORK m_work[kReflectSets];

private:
    void MainProc(REFLECT_WORK* w);
    void DrawBackdrop(const REFLECT_WORK* w);
};

extern CReflectMgr* pReflectMgr;

MlTask* new_ReflectMgr(MlTask* parent);
int ReflectMgr_StartReflect(const ReflectPlane* plane, int n, int env, int camera, int type, int drawMask);
int ReflectMgr_ChangeReflectParam(const ReflectPlane* plane, int n);
int ReflectMgr_SetReflectDrawFlag(int n, unsigned draw);
int ReflectMgr_FinishReflect(int n);
int ReflectMgr_IsReflect(int n, int* env, int* drawMask, ReflectPlane* plane);
