// A GL context on the headless display for drawing tests: the writers' pbuffer context with
// PNG snapshots into the test output directory.
#pragma once

// GoogleTest first: X11's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_env.h"
#include "tools/qxwriter/gl_pbuffer.h"

class GlTestContext : public QxGlPbuffer {
public:
    // Writes the current picture to <test output dir>/<name>.png; returns the path or "".
    std::string SavePng(const char* name) const;
};

// Opens `ctx` or skips the test (fails instead when the test script requires a display).
#define ZV_GL_CONTEXT_OR_SKIP(ctx, w, h)                                    \
    do {                                                                    \
        if (!(ctx).Open((w), (h))) {                                        \
            if (ZvTestRequireDisplay()) FAIL() << (ctx).Reason();           \
            GTEST_SKIP() << (ctx).Reason();                                 \
        }                                                                   \
    } while (0)
