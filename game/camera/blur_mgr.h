// The after-image blur: the picture of the game scene laid over the game scene itself with a
// translucency that eases toward a target level.
#pragma once

#include "framework/task/ml_task.h"

class CBlurMgr : public MlTask {
public:
    explicit CBlurMgr(MlTask* parent);
    ~CBlurMgr() override;

    void Main() override;
    void Draw() override;

    // Written directly by their users.
    float level;   // 0..1
    float target;
    float rate;    // change of level per frame-step unit
};

extern CBlurMgr* pBlurMgr;

MlTask* new_BlurMgr(MlTask* parent);
