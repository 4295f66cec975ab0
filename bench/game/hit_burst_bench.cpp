// A burst of gun hits in one frame and what it allocates: the program is started in this
// process, a coin and START take one player into the game, and once the first stage's street
// stands its script is held and 60 standard zombies stand in rows before the camera. In one
// frame 60 gun shots are queued, three at the body of each of the 20 nearest zombies, so 60
// hits land at once and their blood splashes and hit effects play; then frames run until every
// splash has ended. A first burst warms up (the attack queue and the task and effect pools
// reach their size; one-time growth is not counted), then the second is measured: the
// allocations of the burst frame and of the frames after it while its effects play and end, in
// every layer the counter sees, beside those of as many frames without a shot. In both the
// configuration manager's periodic backup write is put off (it comes every 2 s of wall time
// whatever the hits do, so the frames measured are the burst's work alone).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/game/kov4_rig.h"
#include "bench/support/alloc_count.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_timer.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/attack_request.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/director/mode_ctrl.h"
#include "game/enemies/zn/zn_types.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_def.h"
#include "game/enemy/enemy_mgr.h"
#include "scene/qx/ryk_light_spangle.h"
#include "utility/ulfrex/ufk_pool.h"

namespace {

constexpr int kHits = 60;
constexpr int kAcross = 20;
constexpr float kHardy = 1000.0f;       // hit points given back every frame: hits land, nobody dies
constexpr int kSettleFrames = 90;        // the zombies appear and stand
constexpr int kMaxEffectFrames = 600;    // a splash that outlives this is reported

void Frame() { myapp->RunFrame(); }

// Rows across the street, standing (a wait longer than the run). Of the standard types only the
// two that stand up from the start: the third rises from the ground, its body flat on it at
// first, and a shot at it passes over.
void Zombies() {
    for (int i = 0; i < kHits; ++i) {
        SEnemyCreateParam p = {};
        p.id = 90 + i;
        p.type = i % 2;
        p.state = ZXALL_WAIT;
        p.flag = 0x1 | 0x8;
        p.basePos[0] = (float(i % kAcross) - 0.5f * float(kAcross - 1)) * 3.0f;
        p.basePos[2] = 10.0f - float(i / kAcross) * 6.0f;
        p.waitTime = 1e6f;
        EnemyMgr_CreateZako(&p);
    }
}

int Splashes() {
    int n = 0;
    for (const CBloodEffect* b : pEnemyMgr->m_pBloodEffect) n += b != nullptr;
    return n;
}

// Everyone back to full health.
void Heal() {
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e) e->hp = kHardy;
    pPlayerMgr->players[0]->invincibleTimer = 1000.0f;
}

// The hits player 1 has landed so far (its hit counter).
int Hits() {
    const CPlayer* p = pPlayerMgr->players[0];
    return p->stats[2][p->Stage()];
}

// The middle of a zombie's body capsule: every type has one, where a node of the skeleton may
// be missing from a type's model.
KfVectorQXGL BodyMiddle(const CEnemyBase* e) {
    KfVectorQXGL m = e->capsule.start + e->capsule.end;
    m.Div(2.0f);
    m.w = 1.0f;
    return m;
}

// Three shots from the camera at the body of each of the 20 nearest zombies (nobody stands
// before them), queued as the gun queues its shots; the lines must outlive the frame's scan.
ZvCollisionLine s_lines[kHits];
void QueueBurst() {
    KfVectorQXGL eye;
    if (!CamCtrlMgr_GetCamPosition(&eye)) return;
    CEnemyBase* near[kAcross] = {};
    float dist[kAcross];
    for (CEnemyBase* e : pEnemyMgr->m_pZako) {
        if (!e) continue;
        KfVectorQXGL d = BodyMiddle(e) - eye;
        d.w = 0.0f;
        float len = KfInnerProduct(&d, &d);
        // Insertion into the nearest kAcross, nearest first.
        for (int i = 0; i < kAcross && e; ++i)
            if (!near[i] || len < dist[i]) {
                std::swap(near[i], e);
                std::swap(dist[i], len);
            }
    }
    for (int n = 0; n < kHits; ++n) {
        CEnemyBase* e = near[n % kAcross];
        if (!e) return;
        KfVectorQXGL d = BodyMiddle(e) - eye;
        d.w = 0.0f;
        KfNormalizeVector(&d, &d);
        s_lines[n] = {eye, d};
        CAttackRequest req(0, &s_lines[n]);
        g_pCAttackColliMgr->ReqAttack(&req);
    }
}

struct Burst {
    int hits = 0, splashes = 0, frames = 0;
};

// The configuration manager writes its backup record every 2 s of wall time whatever the hits
// do: the write is put off for the next 2 s, so it never falls inside a measured window.
void PutOffBackupWrite() {
    if (pConfigMgr) pConfigMgr->m_lastBackupWriteMs = ZvTimerCountToMilli(ZvTimerGetCount());
}

// The burst frame, then frames until the last splash has ended.
Burst PlayBurst() {
    Burst b;
    Heal();
    const int hitsBefore = Hits();
    QueueBurst();
    Frame();
    b.hits = Hits() - hitsBefore;
    b.splashes = Splashes();
    for (b.frames = 1; b.frames < kMaxEffectFrames && Splashes() > 0; ++b.frames) {
        Heal();
        Frame();
    }
    // A few more, so the tasks that ended are cleaned up inside the measure.
    for (int i = 0; i < 4; ++i, ++b.frames) Frame();
    return b;
}

void BM_HitBurst60(benchmark::State& state) {
    Kov4BenchMarkers markers;
    if (!markers.Make()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const auto types = Kov4StandardZombieTypes();
    std::string work;
    if (!Kov4BenchStart(state, &work)) return;
    auto finish = [&] { Kov4BenchFinish(work); };
    g_kov4StepNow = 0;
    FrameRateMgr_SetClock(Kov4StepClock);
    if (!Kov4IntoTheStreet(1, 2)) {
        FrameRateMgr_SetClock(nullptr);
        finish();
        state.SkipWithError("the game never reached the street");
        return;
    }
    pEvtMgr->mainContext.mode = kEventModeStopped;
    Zombies();
    for (int i = 0; i < kSettleFrames; ++i) {
        Heal();
        Frame();
    }
    PlayBurst();  // the warm-up burst
    Burst b;
    ZvBenchAllocCounts a = {};
    for (auto _ : state) {
        PutOffBackupWrite();
        const ZvBenchAllocCounts before = ZvBenchAllocNow();
        b = PlayBurst();
        a = ZvBenchAllocNow() - before;
    }
    // The same number of frames without a shot: what the game allocates anyway.
    PutOffBackupWrite();
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    for (int i = 0; i < b.frames; ++i) {
        Heal();
        Frame();
    }
    const ZvBenchAllocCounts quiet = ZvBenchAllocNow() - before;
    FrameRateMgr_SetClock(nullptr);
    state.counters["hits"] = b.hits;
    state.counters["splashes"] = b.splashes;
    state.counters["frames"] = b.frames;
    state.counters["allocs"] = double(a.Total());
    state.counters["arena_allocs"] = double(a.arena);
    state.counters["heap_allocs"] = double(a.heap);
    state.counters["malloc"] = double(a.malloc);
    state.counters["new"] = double(a.cxx);
    state.counters["quiet_allocs"] = double(quiet.Total());
    // How full the pools got, and what the effect kernel's block region passed on.
    state.counters["splash_pool_peak"] = CBloodEffect::PoolCounts().Peak();
    state.counters["trunk_pool_peak"] = CTrunk::PoolCounts().Peak();
    state.counters["spangle_pool_peak"] = RykQXSpanglePrimitive::PoolCounts().Peak();
    state.counters["effect_block_peak"] = UfkPoolCounts().Peak();
    state.counters["effect_block_fallbacks"] = UfkPoolCounts().Refused();
    if (b.hits < kHits) state.SkipWithError("not every shot hit a zombie");
    finish();
}
BENCHMARK(BM_HitBurst60)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
