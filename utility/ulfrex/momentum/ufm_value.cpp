// The value commands' shared parts.
#include "utility/ulfrex/momentum/ufm_value.h"

#include "scene/kernel/ryk_spangle.h"
#include "scene/kernel/ryk_util.h"

// Gives the value commands their shared steps: finding a target and sending to it, colouring the
// leaf's node and drawing random numbers. Send relies on a target found earlier, and RandomVector
// takes one seed from RandomSeed and passes it through RandomValue for each axis it draws.
bool _ufmValueBase::FindTarget() {
    m_pTarget = FindSendTarget();
    if (!m_pTarget) Fail();
    return m_pTarget != nullptr;
}

// Neither m_pIds nor m_pTarget is tested here, so both must be set before the call.
void _ufmValueBase::Send(float value) const {
    for (unsigned i = 0; i < m_pIds->num; ++i) m_pTarget->SetExternControlParam((*m_pIds)[i], value);
}

void _ufmValueBase::ApplyColor(uint32_t target, uint32_t blend, const RyColorReal& color) const {
    RykSpangleBase* node = UfmNode(this);
    if (!node) return;
    // Modes past replace combine nothing; the enumeration is not handed a value it lacks.
    const bool known = blend <= RYK_COLOR_BLEND_SET;
    const RYK_COLOR_BLEND_MODE mode = known ? static_cast<RYK_COLOR_BLEND_MODE>(blend) : RYK_COLOR_BLEND_MUL;
    if (target == 0) {
        if (known) node->CtrlMaterialColor(mode, &color);
        // The marks are set even when the blend mode is unknown and no colour was combined.
        node->m_attribute |= kRykAttrMaterialColor;
        m_pLeafStatus->flags |= kUfkLeafColorMark2;
    } else if (known) {
        node->CtrlGeneralColor(mode, &color);
    }
}

unsigned _ufmValueBase::RandomSeed(int mode) const {
    // Counters become seeds by truncation; a negative counter wraps modulo 2^32.
    const unsigned batch = m_pLeafStatus->batchIndex;
    // The batch index separates leaves that share a counter: counter 12 gives seed 15 for batch 3
    // and 16 for batch 4.
    if (mode == 0) return static_cast<unsigned>(_ufkFloatToInt(static_cast<float>(GetMyCounter()))) + batch;
    if (mode == 1) return static_cast<unsigned>(_ufkFloatToInt(m_pBranchStatus->counter)) + batch;
    return 0;
}

float _ufmValueBase::RandomValue(int mode, float min, float max, unsigned seed) const {
    switch (mode) {
        case 0:
        case 1:
            return static_cast<float>(min + (max - min) * _ufkGetEasyRndFloat(seed));
        case 2:
        case 3:
            // These modes ignore the seed, which is why RandomSeed may return 0 for them.
            return min + RykRandom(max - min);
        default:
            return 0.0f;
    }
}

RyVector _ufmValueBase::RandomVector(int mode, const float* min, const float* max, uint32_t uniform) const {
    const unsigned s = RandomSeed(mode);
    const float x = RandomValue(mode, min[0], max[0], s);
    if (uniform) return {x, x, x, 0.0f};
    // Neighbouring seeds keep the axes from sharing one draw.
    return {x, RandomValue(mode, min[1], max[1], s + 1), RandomValue(mode, min[2], max[2], s + 2), 0.0f};
}
