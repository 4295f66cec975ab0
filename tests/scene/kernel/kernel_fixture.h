// A started scene kernel over an arena area for the duration of a test, and the capture of
// what the kernel logs to standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_base.h"

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { Start(kDefaultBytes); }
    void TearDown() override { Stop(); }

    void Start(unsigned bytes) {
        m_area = ZvArenaAlloc(bytes, 4096);
        ASSERT_NE(m_area, nullptr);
        RykInitGlintoraSystem(m_area, bytes);
    }
    void Stop() {
        RykExitGlintoraSystem();
        ZvArenaFree(m_area);
        m_area = nullptr;
    }

    static constexpr unsigned kDefaultBytes = 8u << 20;
    void* m_area = nullptr;
};

// Everything the code under test writes to standard error.
class StderrCapture {
public:
    StderrCapture() { testing::internal::CaptureStderr(); }
    ~StderrCapture() {
        if (!m_taken) testing::internal::GetCapturedStderr();
    }
    std::string Take() {
        m_taken = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool m_taken = false;
};
