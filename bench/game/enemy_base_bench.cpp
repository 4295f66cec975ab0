// A full zako pool of enemy bases: 512 enemies of a class with one state (it turns toward a
// point and walks on with its motion) on the 39-node character, every task phase of a frame
// through the task tree, against the 16.7 ms frame, with the allocations a frame makes.
#include <benchmark/benchmark.h>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/enemy/enemy_base.h"
#include "game/core/frame_rate.h"

namespace {

using namespace zakorig;

class OneState : public CEnemyBase {
public:
    OneState(MlTask* parent, SEnemyCreateParam* p) : CEnemyBase(parent, p) {
        m_defaultBank = kBank;
        AttachModel(DataMgr_DuplicateObject3D(kBank, 0));
        ChangeMotion(0, 0, float(p->id % 40) / 40.0f, 1.0f, -1, 0);
    }
    static const CEnemyStateTable& Table() {
        static const CEnemyStateTable table = [] {
            CEnemyStateTable t = CEnemyBase::StateTable();
            ENEMY_STATE_OPS(t, OneState, ZXALL_APPROACH);
            return t;
        }();
        return table;
    }
    const CEnemyStateTable& GetStateTable() const override { return Table(); }
    void ZXALL_APPROACH_Init() {}
    void ZXALL_APPROACH_Exec() {
        TurnToTarget(&target, 600, 0);
        if (m_endThisFrame) ChangeMotion(0, 1, 0.0f, 1.0f, -1, 0);
    }
    void ZXALL_APPROACH_Exit() {}

    KfVectorQXGL target = {0.0f, 0.0f, 0.0f, 1.0f};
};

void BM_EnemyBaseZakoPool(benchmark::State& state) {
    BankRig rig;
    if (!Load(state, rig)) return;
    CFrameRateMgr pacer;
    pacer.m_frameStep = 1.0f;
    pFrameRateMgr = &pacer;
    {
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        for (int i = 0; i < kZako; ++i) {
            SEnemyCreateParam p = {};
            p.id = i;
            p.type = i % 33;
            p.state = ZXALL_APPROACH;
            p.basePos[0] = float(i % 32) * 3.0f - 48.0f;
            p.basePos[2] = float(i / 32) * 3.0f + 20.0f;
            p.rot[1] = (i * 2477) & 0xFFFF;
            new OneState(root, &p);
        }
        ZvBenchRunFrames(state, "enemy_ns", kZako, [&] {
            tasks.ExecPre();
            tasks.ExecMain();
            tasks.ExecDraw();
            tasks.ExecPost();
            tasks.ExecCleanUp();
        });
    }
    pFrameRateMgr = nullptr;
    BankRig::FrameEnd();
}
BENCHMARK(BM_EnemyBaseZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
