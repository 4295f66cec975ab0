// The picture cross-fade manager: while a scene cross-fade runs it lays the environment
// manager's surface 22 over the game scene, fading with the rate the event manager hands it.
// The game creates none, so its flat functions do nothing and a cross-fade shows no picture.
#pragma once

#include "framework/task/ml_task.h"

class CCrossFadeMgr : public MlTask {
public:
    explicit CCrossFadeMgr(MlTask* parent);
    ~CCrossFadeMgr() override;
    void Main() override {}
    void Draw() override;

    void StartCrossFade();

    int active;
    float rate;  // 1.0 at the start of a cross-fade, falling to 0
};

extern CCrossFadeMgr* pCrossFadeMgr;

// 0 and nothing done without the manager, else 1.
int CrossFadeMgr_StartCrossFade();
int CrossFadeMgr_FinishCrossFade();
int CrossFadeMgr_SetFadeRate(float rate);
