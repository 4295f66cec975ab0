// Collects the framework's printed output for the duration of a test: every piece goes to a
// string instead of standard error, at the given output level.
#pragma once

#include <string>

#include "framework/zv_error.h"

class OutputCapture {
public:
    explicit OutputCapture(int level = 3) {
        s_text.clear();
        m_mode = ZvErrorGetOutputMode();
        m_level = ZvErrorGetOutputLevel();
        m_cb = ZvErrorGetOutputCallback();
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputLevel(level);
        ZvErrorSetOutputCallback(Collect);
    }
    ~OutputCapture() {
        ZvErrorSetOutputMode(m_mode);
        ZvErrorSetOutputLevel(m_level);
        ZvErrorSetOutputCallback(m_cb);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything printed since construction or the last Take, then cleared.
    std::string Take() {
        std::string t;
        t.swap(s_text);
        return t;
    }

private:
    static void Collect(const char* t) { s_text += t; }
    static inline std::string s_text;
    unsigned m_mode;
    int m_level;
    void (*m_cb)(const char*);
};
