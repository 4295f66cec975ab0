// The fog manager: the fog values written into both attribute sets of the game scene, and
// the timed linear change between two fog states.
#include "game/camera/fog_mgr.h"

#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"

// Keeps the game scene's fog in two attribute sets, the stacked one and the environment's own, and
// writes both together so that they agree. FogSet either writes at once through Write or records a
// start and a target, which Main then blends and writes on each call until the time is used up.
// Every write also sets the frame's back colour to the fog colour. All of it needs environment 5
// to exist.
CFogMgr* pFogMgr = nullptr;

namespace {

QbEnv* Scene() { return EnvMgr_GetEnvPtr(kEnvGameScene); }

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. The negated test also turns a NaN into
// 0.
uint32_t Channel(float c) {
    const float v = c * 255.0f;
    // Out-of-range colours would wrap in 8 bits (1.2 would read as 50): hold them instead.
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255u : uint32_t(v);
}

void SetSwitch(QbAttribute* a, bool on) { a->_setControl(~kQbAttrFog, on ? kQbAttrFog : 0); }

void WriteInto(QbAttribute* a, uint32_t colour, float nearDist, float farDist) {
    SetSwitch(a, true);
    // Linear fog divides by the distance between near and far, so an equal pair leaves the old
    // range in place while the switch and colour are still written.
    if (nearDist != farDist) {
        a->fogFar = farDist;
        a->fogNear = nearDist;
        a->fogNearAdjust = 0.0f;
        a->fogFarAdjust = 1.0f;
    }
    a->fogColor = colour;
}

}  // namespace

uint32_t FogPackColour(float r, float g, float b) { return Channel(r) << 16 | Channel(g) << 8 | Channel(b); }

CFogMgr::CFogMgr(MlTask* parent)
    : MlTask(parent), m_active(0), m_remaining(0.0f), m_duration(0.0f), m_targetColour(), m_targetNear(0.0f),
      m_targetFar(0.0f), m_startColour(), m_startNear(0.0f), m_startFar(0.0f) {
    pFogMgr = this;
}

CFogMgr::~CFogMgr() {
    if (pFogMgr == this) pFogMgr = nullptr;
}

// Uses the environment without a null test; FogSet and Main check Scene() before they call it.
void CFogMgr::Write(const float* colour, float nearDist, float farDist) {
    QbEnv* e = Scene();
    const uint32_t packed = FogPackColour(colour[0], colour[1], colour[2]);
    WriteInto(e->_stackAttribute(), packed, nearDist, farDist);
    WriteInto(&e->m_ownAttr, packed, nearDist, farDist);
    const float back[4] = {colour[0], colour[1], colour[2], 0.0f};
    QbSystemSetBackColor(back);
}

int CFogMgr::FogSet(float r, float g, float b, float nearDist, float farDist, unsigned int smooth, float time) {
    QbEnv* e = Scene();
    if (!e) return 0;
    // A blend needs visible fog to start from, so with the fog off even a smooth request is
    // applied at once.
    if (smooth && GetFogEnable()) {
        const QbAttribute* a = e->GetAttribute();
        m_active = 1;
        m_remaining = m_duration = time;
        m_targetColour[0] = r, m_targetColour[1] = g, m_targetColour[2] = b;
        m_targetNear = nearDist;
        m_targetFar = farDist;
        m_startNear = a->fogNear;
        m_startFar = a->fogFar;
        // The start colour is unpacked from what is set now, so a change begun during another goes
        // on from the present state. 0xFF8000 unpacks to 1.0, about 0.502 and 0.
        m_startColour[0] = float((a->fogColor >> 16) & 0xFF) * (1.0f / 255.0f);
        m_startColour[1] = float((a->fogColor >> 8) & 0xFF) * (1.0f / 255.0f);
        m_startColour[2] = float(a->fogColor & 0xFF) * (1.0f / 255.0f);
        return 1;
    }
    const float colour[3] = {r, g, b};
    Write(colour, nearDist, farDist);
    m_active = 0;
    return 1;
}

int CFogMgr::FogOff() {
    QbEnv* e = Scene();
    if (!e) return 0;
    SetSwitch(e->_stackAttribute(), false);
    SetSwitch(&e->m_ownAttr, false);
    // Ends a running change, unlike SetFogEnable(0), which only suspends it: Main stops counting
    // while the fog is off and resumes when it is back on.
    m_active = 0;
    return 1;
}

void CFogMgr::SetFogEnable(unsigned int on) {
    QbEnv* e = Scene();
    if (!e) return;
    SetSwitch(e->_stackAttribute(), on != 0);
    SetSwitch(&e->m_ownAttr, on != 0);
}

int CFogMgr::GetFogEnable() const {
    QbEnv* e = Scene();
    return e && (e->GetAttribute()->control & kQbAttrFog) ? 1 : 0;
}

void CFogMgr::Main() {
    if (!Scene() || !m_active || !GetFogEnable()) return;
    m_remaining -= FrameRateMgr_GetDiffByVcntf();
    // c is the share of time left. With 15 of 60 left c is 0.25, so a near distance going from 100
    // to 500 stands at 400. A duration of 0 gives c = 0, the target itself.
    float c = m_duration != 0.0f ? m_remaining / m_duration : 0.0f;
    if (!(c > 0.0f)) {
        m_active = 0;
        c = 0.0f;
    }
    float colour[3];
    for (int i = 0; i < 3; ++i) colour[i] = m_startColour[i] * c + m_targetColour[i] * (1.0f - c);
    Write(colour, m_startNear * c + m_targetNear * (1.0f - c), m_startFar * c + m_targetFar * (1.0f - c));
}

MlTask* new_FogMgr(MlTask* parent) { return new CFogMgr(parent); }

int FogMgr_FogOff() { return pFogMgr ? pFogMgr->FogOff() : 0; }

int FogMgr_SetFogEnable(unsigned int on) {
    if (!pFogMgr) return 0;
    pFogMgr->SetFogEnable(on);
    return 1;
}

int FogMgr_GetFogEnable() { return pFogMgr ? pFogMgr->GetFogEnable() : 0; }
