// The frame pacer that ends every frame: it waits for whole ticks of a 300 Hz clock (at least
// a minimum, counting at most a maximum) and turns the ticks used into the frame step, in
// units of 1/60 s, that every timer and motion of the game advances by.
#pragma once

#include <cstdint>

struct tagFRAMERATE_CONFIG {
    uint32_t mode;         // 0 tick wait, 1 measure
    uint32_t granularity;  // mode 0: the tick count of a frame is a multiple of it
    uint32_t minimum;      // mode 0: minimum ticks a frame
    uint32_t maximum;      // mode 0: most ticks counted for a frame; mode 1: nominal frame µs
    uint32_t stepTicks;    // mode 0: ticks per step unit
};

constexpr uint32_t kFrameTickUs = 3333;  // one tick of the 300 Hz clock
constexpr uint32_t kFrameTicksPerSecond = 300;

class CFrameRateMgr {
public:
    void Init(const tagFRAMERATE_CONFIG* config);
    void Init0(const tagFRAMERATE_CONFIG* config);
    void ExecServer();
    void ChangeFrameRate(unsigned minimum, unsigned maximum);

    uint32_t m_mode = 0;
    uint32_t m_changePending = 0;
    uint64_t m_startTime = 0;
    uint64_t m_currentEnd = 0;
    uint64_t m_previousEnd = 0;
    uint32_t m_granularity = 0;
    uint32_t m_countedTicks = 0;
    uint32_t m_integerStep = 0;
    float m_countedTicksF = 0.0f;
    float m_frameStep = 0.0f;  // defined after the first ExecServer
    uint32_t m_rawTicks = 0;
    tagFRAMERATE_CONFIG m_pending = {};
    uint32_t m_tickLength = 0;  // system timer counts
    uint32_t m_granularityLength = 0;
    uint32_t m_minimum = 0;
    uint32_t m_maximum = 0;
    float m_stepTicks = 0.0f;
};

extern CFrameRateMgr* pFrameRateMgr;

void FrameRateMgr_Init(const tagFRAMERATE_CONFIG* config);
void FrameRateMgr_ExecServer();
float FrameRateMgr_GetDiffByVcntf();
void FrameRateMgr_ChangeFrameRate(unsigned minimum, unsigned maximum);
void FrameRateMgr_Finish();

// The system timer the pacer reads; tests replace it with a clock of their own (null restores
// the framework's system timer).
typedef uint64_t (*FrameRateClockFunc)();
void FrameRateMgr_SetClock(FrameRateClockFunc clock);
// A clock for runs that must not depend on the machine's speed: every read moves it on by one
// tick of the 300 Hz clock, so the pacer's wait ends as soon as a frame has counted its minimum
// ticks, at once. In system timer counts, from 0.
uint64_t FrameRateMgr_TickClock();
// Where that clock stands, without moving it (the frame's time for others that gate on time).
uint64_t FrameRateMgr_TickClockNow();
