// The fog manager: the linear fog of the game scene (environment 5), set at once or changed
// linearly over a time; the fog colour is also the renderer's frame clear colour.
#pragma once

#include <cstdint>

#include "framework/task/ml_task.h"

class CFogMgr : public MlTask {
public:
    explicit CFogMgr(MlTask* parent);
    ~CFogMgr() override;

    int FogSet(float r, float g, float b, float nearDist, float farDist, unsigned int smooth, float time);
    int FogOff();
    void SetFogEnable(unsigned int on);
    int GetFogEnable() const;
    void Main() override;
    void Draw() override {}

    int m_active;
    float m_remaining;
    float m_duration;
    float m_targetColour[3];
    float m_targetNear, m_targetFar;
    float m_startColour[3];
    float m_startNear, m_startFar;

private:
    void Write(const float* colour, float nearDist, float farDist);
};

extern CFogMgr* pFogMgr;

// The packed fog colour: each channel x 255 truncated and held to 0..255, alpha 0.
uint32_t FogPackColour(float r, float g, float b);

MlTask* new_FogMgr(MlTask* parent);
int FogMgr_FogOff();
int FogMgr_SetFogEnable(unsigned int on);
int FogMgr_GetFogEnable();
