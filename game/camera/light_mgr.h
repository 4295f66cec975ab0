// The light manager: every light of the game scene (environment 5) in five light scenes of
// four slots. Scene 0 always holds slots 4 to 7; one of scenes 1 to 4 is current and holds slots
// 0 to 3 and the ambient. Lights are set at once or blended, follow light motions, or are aimed
// each frame by an extra type; the manager also keeps two user uniforms of the standard shader.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class QbEnv;
class QbLight;
class QbLightMotion;

constexpr int kLightScenes = 5;
constexpr int kLightSlots = 4;
constexpr int kLightExtraTypeMax = 14;

struct LIGHT_SET {
    int inUse;
    int extraType;
    float param[3];
    uint32_t extraState;  // type 5: a float phase; type 6: two 16-bit angles
    QbLight* light;       // owned
    QbLightMotion* motion;  // not owned: played only while its bank entry still holds it
    float motionFrame;
    float motionSpeed;
    int motionBank, motionEntry;
};

class CLightMgr : public MlTask {
public:
    struct LIGHT_INTER {
        float targetColour[3];
        float targetAlpha;
        float startColour[4];
        float elapsed;
        float duration;
        int active;
        float targetVector[3];
        float targetVectorW;
        float startVector[3];
        float startVectorW;
    };
    static_assert(sizeof(LIGHT_INTER) == 19 * 4, "nineteen words");

    struct LightScene {
        QbLight* ambient;  // scenes 1 to 4; owned
        LIGHT_INTER ambientInter;
        LIGHT_SET set[kLightSlots];
        LIGHT_INTER inter[kLightSlots];
    };

    explicit CLightMgr(MlTask* parent);
    ~CLightMgr() override;

    int InitLight();
    int FinishLight();
    void SetLightScene(int scene);
    void SetGameLightToEnv(int scene, int env);
    int SetParallelLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* dir,
                         unsigned int clearExtra, float time, int fromScene, int fromSlot);
    int SetPointLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* pos, float nearRange,
                      float farRange, unsigned int, float);
    int SetLightOff(int scene, int slot);
    int SetGlobalAmbient(int scene, float r, float g, float b, float time);
    int GetGlobalAmbient(int scene, float* r, float* g, float* b) const;
    int GetParallelLight(int scene, int slot, float* r, float* g, float* b, KfVectorQXGL* dir) const;
    int SetLightMotion(int scene, int slot, int bank, int entry, int extraType, float);
    int SetLightExtraType(int scene, int slot, int type, float p1, float p2, float p3, float);
    void SetLightUniform1(float x, float y, float z, float time);
    void SetLightUniform2(float x, float y, float z, float w, float time);
    QbLight* GetpLight(int scene, int slot) const;
    void Main() override;
    void Draw() override;

    LightScene m_scene[kLightScenes];
    float m_uniform1[4];
    float m_uniform2[5];  // x, y, z, spare, w
    LIGHT_INTER m_uniform1Inter;
    LIGHT_INTER m_uniform2Inter;
    int m_currentScene;

private:
    void PlaceSlot(QbEnv* env, int scene, int slot);
    void PlaceIfShown(QbEnv* env, int scene, int slot);
    void LoadScene(QbEnv* env, int scene);
    void ApplyBlendNow(int scene, int slot);
    void ExecLightExtraType(int scene);
    // The slot's motion while its bank entry still holds it (a freed bank's motion is dropped).
    QbLightMotion* LiveMotion(LIGHT_SET* s) const;
    void ExecShadowType(LIGHT_SET& s, int shadowSet);
};

extern CLightMgr* pLightMgr;

MlTask* new_LightMgr(MlTask* parent);
int LightMgr_InitLight();
int LightMgr_SetLightScene(int scene);
int LightMgr_SetParallelLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* dir, float time,
                              int fromScene, int fromSlot);
int LightMgr_SetLightOff(int scene, int slot);
int LightMgr_SetLightUniform1(float x, float y, float z, float time);
int LightMgr_SetLightUniform2(float x, float y, float z, float w, float time);
// Empties the eight light slots of both light packs of an environment (ambients kept).
int LightMgr_ResetEnvLight(int env);
