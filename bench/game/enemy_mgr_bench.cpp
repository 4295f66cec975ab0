// A frame of the enemy manager over a full zako pool: 512 zako in a crowd that overlaps, its
// Main (counts, rising edges, targets), a permission query of every zako (the group rules from
// the kept counts, the walk test and nearest distance over the place table's 512 rows) and its
// MainOut (the push-apart pass over all 130,816 pairs), against the 16.7 ms frame, with the
// allocations a frame makes.
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"

namespace {

class Crowd : public CEnemyBase {
public:
    Crowd(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : CEnemyBase(parent, p), slot_(slot) {
        hajikiClass = 1 + (p->id & 1);  // half on the ground, half free
        hajikiType = 1 + p->id % 3;
    }
    ~Crowd() override {
        if (*slot_ == this) *slot_ = nullptr;
    }
    CEnemyBase** slot_;
};

CEnemyBase* MakeCrowd(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Crowd(parent, p, slot); }

void BM_EnemyMgrZakoPool(benchmark::State& state) {
    CFrameRateMgr pacer;
    pacer.m_frameStep = 1.0f;
    pFrameRateMgr = &pacer;
    EnemyFactoryRegister(0, MakeCrowd);
    {
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* mgr = static_cast<CEnemyMgr*>(new_EnemyMgr(root));
        for (int i = 0; i < kEnemyZakoSlots; ++i) {
            SEnemyCreateParam p = {};
            p.id = i;
            p.basePos[0] = float(i % 32) * 2.5f - 40.0f;
            p.basePos[2] = float(i / 32) * 2.5f + 20.0f;
            p.rot[1] = (i * 2477) & 0xFFFF;
            mgr->CreateZako(&p);
        }
        int granted = 0;
        ZvBenchRunFrames(state, "zako_ns", kEnemyZakoSlots, [&] {
            mgr->Main();
            for (CEnemyBase* e : mgr->m_pZako)
                if (e)
                    granted +=
                        mgr->CanGetAttackPermission(e, 0, 1) + mgr->GetWalkPermission(e, WALKPERMISSION_FRONT, 1.0f);
            mgr->MainOut();
        });
        benchmark::DoNotOptimize(granted);
    }
    EnemyFactoryRegister(0, nullptr);
    pFrameRateMgr = nullptr;
}
BENCHMARK(BM_EnemyMgrZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
