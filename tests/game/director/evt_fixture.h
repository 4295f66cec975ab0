// The event manager under a task root of the tests' own, with a frame step of 1.0 and the error
// log caught; scripts of the tests made with the script builder run in its main context.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/core/frame_rate.h"

namespace evttest {

inline const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};
inline std::string g_log;

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kFrameRate);
        pFrameRateMgr->m_frameStep = 1.0f;
        _zvErrorSystemInit();
        oldMode_ = ZvErrorGetOutputMode();
        oldCallback_ = ZvErrorGetOutputCallback();
        ZvErrorSetOutputMode(kZvOutputCallback);
        g_log.clear();
        ZvErrorSetOutputCallback([](const char* t) { g_log += t; });
        root_ = new MlTask(&system_);
        evt_ = static_cast<CEvtMgr*>(new_EvtMgr(root_));
    }
    void TearDown() override {
        delete root_;
        EXPECT_EQ(pEvtMgr, nullptr);
        FrameRateMgr_Finish();
        ZvErrorSetOutputMode(oldMode_);
        ZvErrorSetOutputCallback(oldCallback_);
    }
    // Sets the script (its first word) into the main context.
    void Set(const EventScriptBuilder& b) {
        script_ = b.words;
        evt_->mainContext.pc = script_.data();
    }
    void Frame() {
        evt_->Pre();
        evt_->Main();
    }
    // The word offset of the main context's record.
    long At() const { return evt_->mainContext.pc ? long(evt_->mainContext.pc - script_.data()) : -1; }
    int Value(int i) const { return evt_->mainContext.values[i]; }

    MlTaskSystem system_;
    MlTask* root_ = nullptr;
    CEvtMgr* evt_ = nullptr;
    std::vector<int32_t> script_;
    unsigned oldMode_ = 0;
    void (*oldCallback_)(const char*) = nullptr;
};

}  // namespace evttest
