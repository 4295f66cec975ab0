// The model set.
#include "utility/ulfrex/momentum/ufm_model_set.h"

#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Chooses a model number, loads that model from the leaf and attaches it to the node. Mode 0 takes
// the block's number, modes 1 and 2 draw one through DrawModel, and other modes use the number
// already in m_model. Only mode 2 has work on later frames, and a number the leaf has no model for
// fails the command.
_ufmModelSet::_ufmModelSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pModel(nullptr),
      m_pAttached(nullptr),
      m_modelNum(0),
      m_model(0),
      m_timer(0.0f),
      m_pBlock(Params<_ufmModelSetParam>()) {
    m_type = ZvTag("MMDS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmModelSet::_SetModel() {
    // Drawing the model that is already on the node attaches nothing again.
    if (!m_pModel || m_pModel == m_pAttached) return;
    UfmNode(this)->AttachResource(m_pModel);
    m_pAttached = m_pModel;
}

bool _ufmModelSet::DrawModel() {
    const uint32_t n = RykRandomI(m_pBlock->model + 1);
    // A block number of 3 draws from 0 to 3; on a leaf with three models a draw of 3 returns
    // false, and both callers then fail the command.
    if (n >= static_cast<uint32_t>(m_modelNum)) return false;
    m_model = static_cast<int32_t>(n);
    _GetModel();
    _SetModel();
    return true;
}

void _ufmModelSet::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_modelNum = _GetModelCount();
    if (m_modelNum <= 0) {
        m_state |= kUfkFlagFailed;
        return;
    }
    switch (m_pBlock->mode) {
        case 0:
            m_model = static_cast<int32_t>(m_pBlock->model);
            break;
        case 1:
        case 2:
            if (!DrawModel()) m_state |= kUfkFlagFailed;
            return;
        default:
            break;
    }
    // Numbers compare unsigned: no stored value passes as a negative one.
    if (static_cast<uint32_t>(m_model) >= static_cast<uint32_t>(m_modelNum)) {
        m_state |= kUfkFlagFailed;
        return;
    }
    _GetModel();
    _SetModel();
}

void _ufmModelSet::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed() || m_pBlock->mode != 2) return;
    // The timer is compared before the step is added: with an interval of 2 and steps of 1, two
    // frames count up and the third draws.
    if (m_timer < m_pBlock->interval) {
        m_timer += step;
        return;
    }
    if (!DrawModel()) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_timer = 0.0f;
}

// Only loads the model and leaves attaching to _SetModel. A number outside the leaf's list becomes
// 0, and ExecCalling1st keeps the result in modes other than 0, 1 and 2.
void _ufmModelSet::ControlCallback(int model, int) {
    m_modelNum = _GetModelCount();
    m_model = model >= 0 && model < m_modelNum ? model : 0;
    _GetModel();
}
