// The pad server's key assignment: entries of an assign text turned into assigned values
// from the raw device state once a frame.
#include "framework/zv_error.h"
#include "framework/zv_pad.h"

int32_t _zvPadAssignRange(float v, int32_t low, int32_t centre, int32_t high) {
    const bool lowSide = (low < centre && v < float(centre)) || (centre < low && float(centre) < v);
    // Spans in 64 bits: any two 32-bit ends have a difference.
    const int64_t span = lowSide ? int64_t(low) - centre : int64_t(high) - centre;
    if (span == 0) return 0;
    float r = (v - float(centre)) * (lowSide ? -128.0f : 127.0f) / float(span);
    if (!(r > -128.0f)) r = -128.0f;
    if (r > 127.0f) r = 127.0f;
    return int32_t(r);
}

void ZvPadServer::_evaluateAssign() {
    for (int i = 0; i < m_assignCount; ++i) {
        const ZvPadAssignEntry& e = m_assignEntries[i];
        ZvPadPort& p = m_ports[e.port];
        int32_t& out = p.assigned[e.key];
        switch (e.kind) {
        case kZvPadAssignButton:
            out = (p.rawButtons >> e.source) & 1u ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisBelow:
            out = p.rawAxes[e.source] < e.threshold ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisAbove:
            out = p.rawAxes[e.source] > e.threshold ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisRange:
            out = _zvPadAssignRange(p.rawAxes[e.source], e.low, e.centre, e.high);
            break;
        }
    }
    if (m_assignError >= 0) ZvErrorPrint("ZvPadServer: assign file syntax-error[%d]", m_assignError);
}

void _zvPadReleaseAssign(ZvPadServer* s) {
    delete[] s->m_assignEntries;
    s->m_assignEntries = nullptr;
    s->m_assignCount = 0;
    s->m_assignError = -1;
    s->m_assignText = nullptr;
}
