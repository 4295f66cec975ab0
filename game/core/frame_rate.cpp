// The frame pacer: a busy wait on the system timer for whole 300 Hz ticks, and the frame step.
#include "game/core/frame_rate.h"

#include "framework/zv_timer.h"

CFrameRateMgr* pFrameRateMgr = nullptr;

namespace {

// The last configuration given to the pacer: the base that frame-rate changes edit.
tagFRAMERATE_CONFIG s_config = {};
FrameRateClockFunc s_clock = nullptr;
uint64_t s_tickClock = 0;

uint64_t Now() { return s_clock ? s_clock() : ZvTimerSystemGetCount(); }

}  // namespace

void FrameRateMgr_SetClock(FrameRateClockFunc clock) { s_clock = clock; }

uint64_t FrameRateMgr_TickClock() {
    // The same rounding as the pacer's tick length, so a read is exactly one of its ticks (and
    // never none, which would hold the wait for ever).
    const uint32_t tick = uint32_t(ZvTimerSystemMicroToCount(kFrameTickUs));
    s_tickClock += tick ? tick : 1;
    return s_tickClock;
}

uint64_t FrameRateMgr_TickClockNow() { return s_tickClock; }

void CFrameRateMgr::Init(const tagFRAMERATE_CONFIG* config) {
    Init0(config);
    m_changePending = 0;
}

void CFrameRateMgr::Init0(const tagFRAMERATE_CONFIG* config) {
    s_config = *config;
    m_mode = config->mode;
    m_startTime = m_currentEnd = Now();
    if (m_mode == 0) {
        m_granularity = config->granularity;
        m_minimum = config->minimum;
        m_maximum = config->maximum;
        m_stepTicks = float(config->stepTicks);
        m_tickLength = uint32_t(ZvTimerSystemMicroToCount(kFrameTickUs));
        m_granularityLength = uint32_t(ZvTimerSystemMicroToCount(config->granularity * 1000000u / kFrameTicksPerSecond));
    } else if (m_mode == 1) {
        m_tickLength = config->granularity;
        m_granularityLength = config->minimum;
        m_minimum = config->maximum;
        m_granularity = uint32_t((uint64_t(config->maximum) * kFrameTicksPerSecond + 500000u) / 1000000u);
    }
}

void CFrameRateMgr::ExecServer() {
    m_previousEnd = m_currentEnd;
    if (m_mode == 0) {
        uint64_t now, ticks;
        // A zero tick length or granularity could never pass: such a frame is not waited for.
        const uint64_t tick = m_tickLength ? m_tickLength : 1;
        for (;;) {
            now = Now();
            ticks = (now - m_previousEnd) / tick;
            if ((m_granularity && ticks % m_granularity != 0) || ticks < m_minimum) {
                m_currentEnd = now;
                continue;
            }
            break;
        }
        m_rawTicks = uint32_t(ticks);
        uint32_t counted;
        if (ticks >= m_maximum) {
            m_currentEnd = now;
            counted = m_maximum;
        } else {
            // The frame ends on its tick boundary: the fraction of a tick counts towards the next.
            m_currentEnd = m_previousEnd + ticks * tick;
            counted = uint32_t(ticks);
        }
        m_countedTicks = counted;
        m_countedTicksF = float(counted);
        m_frameStep = m_stepTicks != 0.0f ? float(counted) / m_stepTicks : 0.0f;
        m_integerStep = uint32_t(m_frameStep);
    } else if (m_mode == 1) {
        m_currentEnd = Now();
        const uint64_t frameUs = m_minimum;
        const uint64_t us = ZvTimerSystemCountToMicro(m_currentEnd - m_previousEnd);
        const uint64_t frames = frameUs ? (us + frameUs / 2) / frameUs : 0;
        m_integerStep = uint32_t(frames);
        m_frameStep = float(frames);
        m_countedTicks = uint32_t(frames * m_granularity);
        m_countedTicksF = float(m_countedTicks);
    }
    if (m_changePending) {
        m_changePending = 0;
        Init0(&m_pending);
    }
}

void CFrameRateMgr::ChangeFrameRate(unsigned minimum, unsigned maximum) {
    s_config.minimum = minimum;
    s_config.maximum = maximum;
    m_pending = s_config;
    m_changePending = 1;
}

void FrameRateMgr_Init(const tagFRAMERATE_CONFIG* config) {
    if (!pFrameRateMgr) pFrameRateMgr = new CFrameRateMgr;
    pFrameRateMgr->Init(config);
}

void FrameRateMgr_ExecServer() {
    if (pFrameRateMgr) pFrameRateMgr->ExecServer();
}

float FrameRateMgr_GetDiffByVcntf() { return pFrameRateMgr ? pFrameRateMgr->m_frameStep : 0.0f; }

void FrameRateMgr_ChangeFrameRate(unsigned minimum, unsigned maximum) {
    if (pFrameRateMgr) pFrameRateMgr->ChangeFrameRate(minimum, maximum);
}

void FrameRateMgr_Finish() {
    delete pFrameRateMgr;
    pFrameRateMgr = nullptr;
}
