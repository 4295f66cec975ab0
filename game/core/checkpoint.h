// The checkpoint manager: which of the game's 40 route checkpoints the players passed, and how
// far they got through the current scene's sub-checkpoints (the game-over route display reads
// both).
#pragma once

#include "framework/task/ml_task.h"

constexpr int kCheckPoints = 40;

class CCheckPointMgr : public MlTask {
public:
    explicit CCheckPointMgr(MlTask* parent);
    ~CCheckPointMgr() override;

    void Reset();
    // Marks checkpoint n; an index outside 0 to 39 is ignored.
    void PassCheckPoint(int n);
    void SetSubPointCount(int count);
    void PassSubPoint();
    // (passed + 1) / count clamped to 0 to 1; 0 without sub-checkpoints.
    float GetPassedRate() const;

    int passed[kCheckPoints];
    int subCount;
    int subPassed;
};

extern CCheckPointMgr* pCheckPointMgr;

MlTask* new_CheckPointMgr(MlTask* parent);
// Nothing (0) without the manager.
void ChkPntMgr_PassCheckPoint(int n);
void ChkPntMgr_SetSubPointCount(int count);
void ChkPntMgr_PassSubPoint();
float ChkPntMgr_GetPassedRate();
