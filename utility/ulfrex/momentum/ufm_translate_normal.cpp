// _ufmTranslateNormal: the vector is made in Exec, so after the window (with keep affection) it
// still follows the step.
#include "utility/ulfrex/momentum/ufm_translate_normal.h"

_ufmTranslateNormal::_ufmTranslateNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmBlockCommand(t, b, l) {
    m_type = ZvTag("MTNO");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}

void _ufmTranslateNormal::ExecCalling1st(RyMatrix*, float) {
    if (!IsFailed()) SetApplying();
}

void _ufmTranslateNormal::Exec(RyMatrix* m, float r) {
    if (!Applying() || (m_work & kUfmWorkDrawTime)) return;
    m_value = UfmTimes(m_p->v, r);
    RykMatrixTranslate(m, &m_value, nullptr);
}

void _ufmTranslateNormal::Draw(RyMatrix* m, float r) {
    if (!Applying()) return;
    m_value = UfmTimes(m_p->v, r);
    CalcTranslateVectorDraw(m, m_vectorType, &m_value, m_drawArgument);
}
