// Enemies for the enemy base's tests: a class that implements nothing, and a probe that logs
// its handlers and two states, both built from a spawn record under a task of the tests' own
// and stepped through the task phases by hand. The rig's character gives them a skeleton.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/task/ml_task.h"
#include "game/enemy/enemy_base.h"
#include "game/core/pause_mgr.h"
#include "tests/game/enemy/motion_fixture.h"

namespace enemytest {

inline SEnemyCreateParam Spawn(int type = 0, uint32_t flag = 0, ENEMYSTATEDEF state = ZXALL_WAIT) {
    SEnemyCreateParam p = {};
    p.id = 7;
    p.type = type;
    p.state = state;
    p.flag = flag;
    p.basePos[0] = 1.0f;
    p.basePos[1] = 2.0f;
    p.basePos[2] = 3.0f;
    return p;
}

// A class that implements nothing.
struct Plain : CEnemyBase {
    Plain(MlTask* parent, SEnemyCreateParam* p) : CEnemyBase(parent, p) {}
    void Frame() {
        Pre();
        Main();
        MainOut();
    }
    // The rig's character as the model, its bank the default one.
    void Skeleton(const motiontest::MotionRig& rig) {
        m_defaultBank = motiontest::kBank;
        AttachModel(rig.Instance());
    }
};

// Logs the WAIT handler and states 0 and 1; WAIT accepts when told to.
struct Probe : Plain {
    Probe(MlTask* parent, SEnemyCreateParam* p) : Plain(parent, p) {}

    static const CEnemyStateTable& Table() {
        static const CEnemyStateTable table = [] {
            CEnemyStateTable t = CEnemyBase::StateTable();
            ENEMY_STATE_OPS(t, Probe, ZXALL_WAIT);
            ENEMY_STATE_OPS(t, Probe, ZXALL_APPROACH);
            return t;
        }();
        return table;
    }
    const CEnemyStateTable& GetStateTable() const override { return Table(); }

    int Change_WaitMode() override {
        log += "w";
        return acceptWait;
    }
    int Change_EndMode() override {
        log += "e";
        return SetState(ZXALL_END, STATELV_DEAD);
    }
    void ZXALL_WAIT_Init() { log += "I0"; }
    void ZXALL_WAIT_Exec() {
        log += "X0";
        if (requestInExec) SetState(ZXALL_APPROACH, STATELV_NORMAL);
    }
    void ZXALL_WAIT_Exit() { log += "E0(" + std::to_string(state) + ">" + std::to_string(nextState) + ")"; }
    void ZXALL_APPROACH_Init() { log += "I1"; }
    void ZXALL_APPROACH_Exec() { log += "X1"; }
    void ZXALL_APPROACH_Exit() { log += "E1"; }
    void Main_Extend() override { changedSeen = stateChanged; }

    std::string log;
    int acceptWait = 0;
    int requestInExec = 0;
    int changedSeen = -1;
};

class EnemyBaseTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = new MlTask(&tasks_); }
    void TearDown() override { g_CPauseMgr.Init(); }

    template <class E>
    E* Make(SEnemyCreateParam p = Spawn()) {
        return new E(root_, &p);
    }
    static void Pause(bool on) { g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = on ? 1 : 0; }

    motiontest::MotionRig rig_;
    MlTaskSystem tasks_;
    MlTask* root_ = nullptr;
};

}  // namespace enemytest
