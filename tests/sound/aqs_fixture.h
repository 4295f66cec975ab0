// A set-up middleware file system over a scratch directory, with its messages collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/aqsf/aqsf.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "tests/support/scratch_dir.h"

class AqsFs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Kept in a member because the parameter block only takes a pointer to its characters.
        m_root = dir.path();
        AQSLINUX_FsParam prm = {m_root.c_str()};
        AQSLINUX_SetupAnsiFs(&prm);
        AQSM_SetCbErr(Collect, this);
    }
    // The framework goes first, so no reader thread is left when the file system shuts down. The
    // callback is removed after both, since it points at this fixture, and a handle still open
    // then is a leak.
    void TearDown() override {
        AQSM_ShutdownFramework();
        AQSLINUX_ShutdownAnsiFs();
        AQSM_SetCbErr(nullptr, nullptr);
        EXPECT_EQ(AQSF_GetNumOpenHandles(), 0);
    }
    static void Collect(void* obj, const char* msg) { static_cast<AqsFs*>(obj)->messages.push_back(msg); }
    // Runs the main-thread server until the handle leaves the reading state.
    int Finish(AQSF fd, int passes = 1000) {
        int st = AQSF_GetStat(fd);
        // The limit makes a stuck read come back as AQSF_STAT_TRANS and fail the caller's check
        // instead of hanging the test.
        for (int i = 0; i < passes && st == AQSF_STAT_TRANS; ++i) {
            // With the framework's thread running it is enough to wait a tick. AQSM_ExecMain is
            // then not called, so messages queued by the thread stay undelivered.
            if (AQSM_IsThreadFramework()) AQSM_WaitVsync();
            else AQSM_ExecMain();
            st = AQSF_GetStat(fd);
        }
        return st;
    }
    // Same loop as Finish, for AQSF_PTSTAT_LOADING.
    int FinishPt(int ptid) {
        int st = AQSF_GetPtStat(ptid);
        for (int i = 0; i < 1000 && st == AQSF_PTSTAT_LOADING; ++i) {
            if (AQSM_IsThreadFramework()) AQSM_WaitVsync();
            else AQSM_ExecMain();
            st = AQSF_GetPtStat(ptid);
        }
        return st;
    }
    bool HasMessage(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    ScratchDir dir;
    std::vector<std::string> messages;

private:
    std::string m_root;
};
