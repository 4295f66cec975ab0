// A frame of a full zako pool of drum carriers: 512 of type 20 from the data tree's banks, spread
// from 12 to 88 before the game camera over a floor, every belly wobbling; most in the movement
// states, 64 holding a shutter up (each counting the pool behind it every frame) while 64 wait
// behind it; and the 64 projectile slots taken by drums in flight across the view, through every
// task phase with the enemy, player and camera managers, against the 16.7 ms frame, with the
// allocations a frame makes. No player is in play, so nobody strikes and no drum is thrown.
#include <benchmark/benchmark.h>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/combat/missile_rock.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemies/zt/zt02a.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

const ENEMYSTATEDEF kMoving[] = {ZT02A_WAIT, ZT02A_APPROACH, ZT02A_BACKCAMERA, ZT02A_ATTACK_WAIT, ZT02A_RUN};
constexpr int kType = 20;
constexpr float kEyeHeight = 10.0f;
constexpr int kHolders = 64, kWaiting = 64;
// The drums cross the view far off and start again before they fly their time out.
constexpr float kDrumStartX = -60.0f, kDrumZ = -220.0f, kDrumRestart = 200.0f;

ENEMYSTATEDEF StateOf(int i) {
    if (i < kHolders) return ZT02A_STAY_SHUTTER;
    return kMoving[i % 5];
}

void ReleaseDrum(CMissileThrown* d, int i) {
    d->m_Pos = {kDrumStartX, 6.0f + float(i % 8) * 2.0f, kDrumZ - float(i / 8) * 6.0f, 1.0f};
    d->m_MatrixMode = kMissileMatrixFromPose;
    const KfVectorQXGL v = {0.5f, 0.0f, 0.0f, 1.0f}, axis = {0.0f, 0.0f, 1.0f, 1.0f};
    d->Release(v, 0.0f, 0.0f, axis, 1.0e9f);
}

void BM_DrumCarriersZakoPool(benchmark::State& state) {
    BankRig rig;
    // The carrier's bank with the drum, the family's common motions and the shadow.
    if (!zakorig::LoadTreeBanks(state, rig, {60, 229, 234}, "no drum carrier bank in the data tree")) return;
    const EnemyFactoryFunc saved = EnemyFactoryGet(kType);
    EnemyFactoryRegister(kType, EnemyFactoryMake<CZT02AAI>);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        zakorig::FixedCamera(root, kEyeHeight);
        new CBgColliMgr(root);
        auto* enemies = static_cast<CEnemyMgr*>(new_EnemyMgr(root));
        auto* players = static_cast<CPlayerMgr*>(new_PlayerMgr(root));
        for (CPlayer* p : players->players) p->m_flag |= kMlTaskSkipAll;
        zakorig::Floor();

        // 32 across, 16 deep, facing the camera; the shutter's waiters the last rows.
        for (int i = 0; i < kEnemyZakoSlots; ++i) {
            SEnemyCreateParam p = {};
            p.id = i;
            p.type = kType;
            p.state = StateOf(i);
            if (i >= kEnemyZakoSlots - kWaiting) p.flag = kEnemyFlagShutterWait;
            p.basePos[0] = float(i % 32) * 5.0f - 78.0f;
            p.basePos[2] = -(12.0f + float(i / 32) * 5.0f);
            p.rot[1] = KfArcTan2(-p.basePos[0], -p.basePos[2]) & 0xFFFF;
            enemies->CreateZako(&p);
        }
        CMissileThrown* drums[kEnemyMissileSlots];
        for (int i = 0; i < kEnemyMissileSlots; ++i) {
            drums[i] = new CMissileDrum(enemies, 2);
            ReleaseDrum(drums[i], i);
        }
        if (!enemies->m_pZako[kEnemyZakoSlots - 1] || !enemies->m_pMissile[kEnemyMissileSlots - 1]) {
            state.SkipWithError("the pools did not fill");
        } else {
            ZvBenchRunFrames(state, "zombie_ns", kEnemyZakoSlots, [&] {
                for (int i = 0; i < kEnemyMissileSlots; ++i)
                    if (drums[i]->m_Time > kDrumRestart) ReleaseDrum(drums[i], i);
                zakorig::RunFrame(tasks);
            });
            int holding = 0, flying = 0;
            for (const CEnemyBase* e : enemies->m_pZako) holding += e && e->state == ZT02A_STAY_SHUTTER;
            for (const CMissileThrown* d : drums) flying += d->m_State == kMissileFlying;
            state.counters["n_holding"] = holding;
            state.counters["n_drums"] = flying;
            if (holding != kHolders || flying != kEnemyMissileSlots) state.SkipWithError("a holder or a drum left");
        }
    }
    EnemyFactoryRegister(kType, saved);
    BankRig::FrameEnd();
}
BENCHMARK(BM_DrumCarriersZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
