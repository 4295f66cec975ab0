// The checkpoint manager.
#include "game/core/checkpoint.h"

#include "platform/hook/pf_trace.h"

// Keeps route and sub-point progress in the manager last registered in pCheckPointMgr, to which
// the free functions forward; SetSubPointCount must come before a scene's PassSubPoint calls,
// because it zeroes the passed count.
CCheckPointMgr* pCheckPointMgr = nullptr;

CCheckPointMgr::CCheckPointMgr(MlTask* parent) : MlTask(parent) {
    pCheckPointMgr = this;
    Reset();
}

CCheckPointMgr::~CCheckPointMgr() {
    // The comparison keeps the end of an older manager from clearing the pointer to a newer one.
    if (pCheckPointMgr == this) pCheckPointMgr = nullptr;
}

void CCheckPointMgr::Reset() {
    for (int& p : passed) p = 0;
    subCount = subPassed = 0;
}

void CCheckPointMgr::PassCheckPoint(int n) {
    if (n < 0 || n >= kCheckPoints) return;
    PfTraceEvent("checkpoint", "n=%d", n);
    passed[n] = 1;
}

void CCheckPointMgr::SetSubPointCount(int count) {
    subCount = count;
    subPassed = 0;
}

void CCheckPointMgr::PassSubPoint() { ++subPassed; }

float CCheckPointMgr::GetPassedRate() const {
    if (subCount == 0) return 0.0f;
    // With 4 sub-points, none passed gives 1/4 = 0.25, and 4 passed gives 5/4, clamped to 1.
    const float r = float(subPassed + 1) / float(subCount);
    return r < 0.0f ? 0.0f : r > 1.0f ? 1.0f : r;
}

MlTask* new_CheckPointMgr(MlTask* parent) { return new CCheckPointMgr(parent); }

void ChkPntMgr_PassCheckPoint(int n) {
    if (pCheckPointMgr) pCheckPointMgr->PassCheckPoint(n);
}
void ChkPntMgr_SetSubPointCount(int count) {
    if (pCheckPointMgr) pCheckPointMgr->SetSubPointCount(count);
}
void ChkPntMgr_PassSubPoint() {
    if (pCheckPointMgr) pCheckPointMgr->PassSubPoint();
}
float ChkPntMgr_GetPassedRate() { return pCheckPointMgr ? pCheckPointMgr->GetPassedRate() : 0.0f; }
