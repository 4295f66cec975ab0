// The translate goal's start and end points: a key either moves the leaf along its matrix's
// axes (position mode 0) or places it, and a start goal left by a key of the other kind is
// converted; both are computed each frame from that frame's matrix.
#include "utility/ulfrex/momentum/ufm_goal.h"

#include "scene/kernel/ryk_spangle.h"

void UfmTranslateGoalTarget::_GetStartPos(RyVector* out, const RyMatrix* m, const RyVector* start,
                                          const UfmGoalKey& k) const {
    if ((k.position == 0) == m_previousLocal) {
        *out = *start;
    } else if (k.position == 0) {
        // A placed position along the matrix's own axes.
        RyMatrix inverse;
        RykMatrixInvert(&inverse, m);
        RykMatrixCalcPoint(out, &inverse, start);
    } else {
        // An offset as a position.
        RykMatrixCalcPoint(out, m, start);
    }
}

void UfmTranslateGoalTarget::_GetEndPos(const _ufkMomBase& c, RyVector* out, const RyMatrix* m, const RyVector* goal,
                                        const UfmGoalKey& k) {
    *out = *goal;
    if (k.position == 2) {
        out->Add(m->m[12], m->m[13], m->m[14]);
    } else if (k.position == -1) {
        // A point in a node's frame of the branch's coordinate object; without one (or without
        // that node) the goal stands as it is.
        RykSpangleBase* object = c.m_pBranchStatus->coordinateObject;
        const _ufdBranchData* branch = c.m_pData->GetCurrentBranchData();
        const RyMatrix* base = branch && branch->coordinateMode == 1 ? &c.m_pTrunkStatus->coordinate : m;
        RyMatrix node;
        if (object && object->GetNodeConverted(&node, base, k.node)) RykMatrixCalcPoint(out, &node, goal);
    }
}

UfmTranslateGoalTarget::Value UfmTranslateGoalTarget::Current(const _ufkMomBase& c, const RyMatrix* m,
                                                              const UfmGoalKey& k, const Value& start,
                                                              const Value& goal, const float* rate) const {
    RyVector end;
    _GetEndPos(c, &end, m, &goal, k);
    if (!rate) return end;
    RyVector from, v;
    _GetStartPos(&from, m, &start, k);
    RykVectorInterpolate(&v, &from, &end, *rate);
    return v;
}

void UfmTranslateGoalTarget::Apply(const _ufmValueBase&, RyMatrix* m, const UfmGoalKey& k, const Value& v) {
    if (k.position == 0)
        RykMatrixTranslate(m, &v, nullptr);
    else
        RykMatrixSetTranslate(m, &v);
}
