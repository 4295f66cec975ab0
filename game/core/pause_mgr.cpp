// The pause manager's level stack.
#include "game/core/pause_mgr.h"

// Runs the pause stack one step per Main call. A toggle request pushes level 3 when running and
// pops it when paused, so depth 0 to 1 makes Level() read 3, and the pop uncovers the value below.
CPauseMgr g_CPauseMgr;

void CPauseMgr::InitLevel() {
    m_depth = 0;
    m_level[0] = 0;
}

void CPauseMgr::Init() {
    for (int16_t& l : m_level) l = 0;
    InitLevel();
    m_enabled = 1;
    m_paused = 0;
    m_toggleRequest = 0;
    m_countdown = 2;
}

void CPauseMgr::PopLevel() {
    // The popped value stays in the array; the next push overwrites it.
    if (m_depth > 0) --m_depth;
}

void CPauseMgr::Main() {
    if (m_paused) {
        if (m_toggleRequest) {
            PopLevel();
            m_paused = 0;
            m_toggleRequest = 0;
        } else {
            CheckPauseOff();
        }
    } else if (m_toggleRequest) {
        // The stack has four levels; a push past the last stays on it.
        if (m_depth < kPauseLevels - 1) ++m_depth;
        m_level[m_depth] = kPauseLevelPaused;
        m_paused = 1;
        m_toggleRequest = 0;
    } else {
        CheckPauseOn();
    }
}

int CPauseMgr::CheckPauseOn() {
    if (m_countdown != 0) m_countdown = m_countdown - 1 <= 0 ? 0 : int8_t(m_countdown - 1);
    return 0;
}

int CPauseMgr::CheckPauseOff() { return CheckPauseOn(); }
