// _ufmMaterialColorRandomSin: period s, second colour s + 1 to s + 4, first colour s + 5 to
// s + 8, phase s + 9; the colour follows the counter on every frame, the first included.
#include "utility/ulfrex/momentum/ufm_material_color_random_sin.h"

// Splits the work between a draw, which stores random values as speed, swings and phase, and a
// result step that turns them into a colour. The first call runs both before the command is marked
// as applying. Later calls recompute the colour each time but draw again only in mode 3.
_ufmMaterialColorRandomSin::_ufmMaterialColorRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmColorBlock(t, b, l) {
    m_type = ZvTag("MCRS");
}

void _ufmMaterialColorRandomSin::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _SetValueRandomVector();
    _SetResult();
    SetApplying();
}

void _ufmMaterialColorRandomSin::ExecCallingNow(RyMatrix*, float r) {
    if (IsFailed()) return;
    // The flag is set at the end of this method, so the first pass through here keeps the values
    // ExecCalling1st drew. A frame with a step of 0 keeps them too.
    if (m_p->mode == 3 && r != 0.0f && (m_work & kUfmWorkRan)) _SetValueRandomVector();
    _SetResult();
    m_work |= kUfmWorkRan;
}

void _ufmMaterialColorRandomSin::_SetValueRandomVector() {
    const int mode = m_p->mode;
    const unsigned s = RandomSeed(mode);
    m_speed = UfmAngularSpeed(RandomValue(mode, m_p->period, s));
    float second[4];
    // Set takes both ends of a channel together, while the seeds run through the second colour
    // first, so that colour waits in a local array.
    for (unsigned n = 0; n < 4; ++n) second[n] = RandomValue(mode, m_p->values[n][1], s + 1 + n);
    for (unsigned n = 0; n < 4; ++n) m_swing[n].Set(RandomValue(mode, m_p->values[n][0], s + 5 + n), second[n]);
    m_phase = RandomValue(mode, m_p->phase, s + 9);
}

void _ufmMaterialColorRandomSin::_SetResult() {
    const float s = UfmSine(m_speed, GetGTCounter(static_cast<_GT_COUNTER>(m_p->counter)), m_phase);
    m_color = {m_swing[0].At(s), m_swing[1].At(s), m_swing[2].At(s), m_swing[3].At(s)};
}
