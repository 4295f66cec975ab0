// A frame of the projectiles at full capacity: all 64 enemy projectile slots taken by fire balls
// flying at the camera with their flame trunks, and the three grenade slots bouncing on a
// floor, through the task phases with the attack scans of the Post phase, against the 16.7 ms
// frame. The flights and their scans allocate nothing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "game/combat/missile_fire.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "scene/kernel/ryk_base.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

constexpr unsigned kKernelBytes = 8u << 20;
constexpr int kBalls = 64;
constexpr int kFireEffectSlot = 8;
constexpr int kFireTrunks = 9;
constexpr float kBallStartZ = -400.0f;
constexpr int kRethrowFrames = 120;

KfVectorQXGL GrenadeStart(int i) { return {float(i) * 8 - 8, 8, -40, 1}; }

// An effect set of endless trunks, each with branch 1000.
CAvpDiamante* EndlessEffectSet(void** block) {
    std::vector<UbTrunkData> list(kFireTrunks);
    for (UbTrunkData& t : list) {
        UbBranchData b;
        b.id = 1000;
        t.branches = {b};
    }
    const UbChunk c = WriteUbda(list);
    *block = ZvArenaAlloc(c.bytes.size() + 16, 16);
    if (!*block) return nullptr;
    memcpy(*block, c.bytes.data(), c.bytes.size());
    auto* set = new CAvpDiamante;
    set->m_pDataInst = new UfkDataInst(static_cast<RyChunk*>(*block));
    set->m_loaded = 1;
    return set;
}

void BM_ProjectilesFrame(benchmark::State& state) {
    BankRig rig;
    if (!zakorig::LoadTreeBanks(state, rig, {60, 229}, "no projectile bank in the data tree")) return;
    void* kernel = ZvArenaAlloc(kKernelBytes, 4096);
    if (!kernel) {
        state.SkipWithError("no kernel heap");
        return;
    }
    RykInitGlintoraSystem(kernel, kKernelBytes);
    void* effectBlock = nullptr;
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* enemies = zakorig::ProjectileWorld(root, 10.0f);
        enemies->m_pDiamante[kFireEffectSlot] = EndlessEffectSet(&effectBlock);
        auto* grenades = new CSubWeaponMgr(root);
        grenades->m_NoThrow = 0;

        zakorig::Floor();

        CMissileFireBall* balls[kBalls];
        for (int i = 0; i < kBalls; ++i) {
            KfVectorQXGL at = {float(i % 8) * 6 - 21, 4.0f + float(i / 8) * 2, kBallStartZ, 1}, vel = {0, 0, 1.0f, 0};
            balls[i] = new CMissileFireBall(enemies, &at, &vel);
        }
        const KfVectorQXGL grenadeVel = {0.05f, 0.4f, -0.1f, 0};
        for (int i = 0; i < kSubWeaponSlots; ++i) {
            KfVectorQXGL at = GrenadeStart(i), vel = grenadeVel;
            SWMgr_CreateSubWeapon(0, &at, &vel, 1);
        }
        int frame = 0;
        if (enemies->m_pMissile[kBalls - 1] == nullptr || !grenades->m_pSW[kSubWeaponSlots - 1]) {
            state.SkipWithError("the slots did not fill");
        } else {
            ZvBenchRunFrames(state, "ns_per_projectile", kBalls + kSubWeaponSlots, [&] {
                // The balls far from the camera again before they reach it, the grenades thrown
                // anew every two seconds with their fuses kept: the same 67 in flight every frame.
                for (CMissileFireBall* b : balls)
                    if (b->m_Pos.z > -100.0f) b->m_Pos.z = kBallStartZ;
                const bool rethrow = ++frame % kRethrowFrames == 0;
                for (int i = 0; i < kSubWeaponSlots; ++i) {
                    CSubWeapon* g = grenades->m_pSW[i];
                    if (!g) continue;
                    g->m_Fuse = kSubWeaponFuse;
                    if (!rethrow) continue;
                    g->m_Work.pos = g->m_Work.prev = GrenadeStart(i);
                    g->m_Work.vel = grenadeVel;
                }
                zakorig::RunFrame(tasks);
            });
            int flying = 0;
            for (CMissileFireBall* b : balls) flying += b->m_State == kMissileFlying;
            for (CSubWeapon* g : grenades->m_pSW) flying += g != nullptr;
            if (flying != kBalls + kSubWeaponSlots) state.SkipWithError("a projectile left the frame");
        }
    }
    RykExitGlintoraSystem();
    ZvArenaFree(kernel);
    if (effectBlock) ZvArenaFree(effectBlock);
}
BENCHMARK(BM_ProjectilesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
