// The pause manager: a small level stack that the game's tasks read to skip their per-frame
// work while paused. Nothing in the game raises the toggle request, so the level stays 0.
#pragma once

#include <cstdint>

constexpr int kPauseLevels = 4;
constexpr int16_t kPauseLevelPaused = 3;  // the only non-zero level stored

class CPauseMgr {
public:
    CPauseMgr() { Init(); }
    ~CPauseMgr() {}

    void Init();
    void InitLevel();
    void Main();
    int CheckPauseOn();
    int CheckPauseOff();
    void PopLevel();
    // The counter of the current level: the game is paused while it is not 0 (the tutorial
    // pauses its game for its panels with it).
    void SetCurrentLevel(int level) { m_level[m_depth] = int16_t(level); }

    // The level the readers test (as an unsigned 16-bit value).
    uint16_t Level() const { return uint16_t(m_level[m_depth]); }
    bool IsPause() const { return Level() != 0; }

    int16_t m_level[kPauseLevels];
    int16_t m_depth;
    int m_enabled;
    uint8_t m_paused;
    uint8_t m_toggleRequest;
    int8_t m_countdown;
};

extern CPauseMgr g_CPauseMgr;
