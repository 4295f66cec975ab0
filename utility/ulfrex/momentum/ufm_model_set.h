// The model set: a model of the leaf's model list on the node, fixed, drawn once at random,
// or drawn again at every interval.
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

struct _ufmModelSetParam {
    uint32_t model;  // or the largest one when drawn
    uint32_t mode;   // 0 fixed, 1 drawn once, 2 drawn at every interval, else the number held
    float interval;
};
static_assert(sizeof(_ufmModelSetParam) == 12, "model set block");

class _ufmModelSet : public _ufkMomBase {
public:
    _ufmModelSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ControlCallback(int model, int) override;
    static unsigned GetId() { return 230; }

    void _GetModel() { m_pModel = GetLeafModel(static_cast<unsigned>(m_model)); }
    void _SetModel();
    int _GetModelCount() const { return static_cast<int>(GetLeafModelCount()); }

    RykEssenceBase* m_pModel;
    RykEssenceBase* m_pAttached;
    int32_t m_modelNum;
    int32_t m_model;
    float m_timer;

private:
    // A model number drawn from 0 to the block's, loaded when the leaf has it: false when not.
    bool DrawModel();
    const _ufmModelSetParam* m_pBlock;
};
