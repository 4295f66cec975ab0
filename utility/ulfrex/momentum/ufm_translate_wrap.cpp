// The wrap: the leaf's own position only picks its place in a repeating grid of boxes, and it
// is shown in the box around the point in front of the camera.
#include "utility/ulfrex/momentum/ufm_translate_wrap.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"

_ufmTranslateWrap::_ufmTranslateWrap(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pWrap(Params<_ufmTranslateWrapParam>()) {
    m_type = ZvTag("TRSR");
    if (!m_pWrap) m_state |= kUfkFlagFailed;
}

void _ufmTranslateWrap::ExecCallingNow(RyMatrix* m, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector p, q;
    camera->GetPosition(&p);
    camera->GetTarget(&q);
    RyVector direction = q - p;
    direction.Unit();
    const RyVector centre = p + direction * static_cast<float>(m_pWrap->distance);
    const float d[3] = {m->m[12] - centre.x, m->m[13] - centre.y, m->m[14] - centre.z};
    float wrapped[3];
    for (int a = 0; a < 3; ++a) {
        const int w = m_pWrap->width[a];
        if (w <= 0) {
            wrapped[a] = d[a];
            continue;
        }
        const int n = _ufkFloatToInt(d[a]);
        const float fraction = d[a] - static_cast<float>(n);
        const int r = n % w;
        const int c = r > 0 ? r - w / 2 : r + w / 2;
        wrapped[a] = static_cast<float>(c) + fraction;
    }
    const RyVector at{centre.x + wrapped[0], centre.y + wrapped[1], centre.z + wrapped[2], 1.0f};
    RykMatrixSetTranslate(m, &at);
}
