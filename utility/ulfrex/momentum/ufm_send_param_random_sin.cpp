// _ufmSendParamRandomSin: period s, second value s + 1, first value s + 2, phase s + 3.
#include "utility/ulfrex/momentum/ufm_send_param_random_sin.h"

// Draws the period, both values and the phase in the first frame, then evaluates the sine afresh
// from the counter on later passes. Nothing is summed, so in mode 3 a redraw makes the value jump
// straight onto the new curve.
_ufmSendParamRandomSin::_ufmSendParamRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSendBlock(t, b, l) {
    m_type = ZvTag("SRSI");
}

void _ufmSendParamRandomSin::ExecCalling1st(RyMatrix*, float) {
    if (!Begin()) return;
    _SetValueRandom();
    _SetResult();
    SetApplying();
}

void _ufmSendParamRandomSin::ExecCallingNow(RyMatrix*, float r) {
    if (IsFailed()) return;
    if (m_work & kUfmWorkRan) {
        if (m_p->mode == 3 && r != 0.0f) _SetValueRandom();
        _SetResult();
    }
    m_work |= kUfmWorkRan;
}

void _ufmSendParamRandomSin::_SetValueRandom() {
    const int mode = m_p->mode;
    // One seed is taken for the whole set; the offsets 1 to 3 below keep the four draws from
    // sharing it.
    const unsigned s = RandomSeed(mode);
    m_speed = UfmAngularSpeed(RandomValue(mode, m_p->period, s));
    const float g = RandomValue(mode, m_p->values[1], s + 1), f = RandomValue(mode, m_p->values[0], s + 2);
    m_swing.Set(f, g);
    m_phase = RandomValue(mode, m_p->phase, s + 3);
}

void _ufmSendParamRandomSin::_SetResult() { m_value = m_swing.At(UfmSine(m_speed, Counter(), m_phase)); }
