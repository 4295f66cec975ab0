// The name entry's frame: the program started in this process under the headless display plays
// into the first stage's street, the player ranking opens on a ranking record of empty rows
// (both players take a row, so both enter names) and goes straight to its name entry; once the
// countdown runs, 200 of its frames are measured, each a step of 1.0 without the pacer's wait,
// player 0's aim on a key (hot tracked every frame): the grid's 30 keys, the background and the
// countdown, and each player's 13 sprites (cursor, seven digits, place, marker, three
// characters) stepped and drawn. The name entry's tasks against the 16.7 ms frame, the whole
// frame, each its median, and the allocations the frames make.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/kov4_rig.h"
#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "game/combat/gun_mgr.h"
#include "game/core/backup_records.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/ranking_screens.h"

namespace {

constexpr int kFrames = 200;
constexpr int kNameEntrySprites = kNameGridChars + 2 + 2 * 13;

using Clock = Kov4PhaseProbe::Clock;

void Frame() { myapp->RunFrame(); }

CPlRankingScreen* Screen() {
    for (MlTask* t = pGameMgr ? pGameMgr->m_child : nullptr; t; t = t->m_next)
        if (auto* s = dynamic_cast<CPlRankingScreen*>(t)) return s;
    return nullptr;
}

// The player ranking over empty rows, its probe before the name entry, then the name entry with
// its countdown running; null when it never came.
CNameEntryScreen* ReachNameEntry(Kov4PhaseProbe** before) {
    RankEntry* rows = ConfigMgr_GetRankDataPtr();
    if (!rows || !pGameMgr) return nullptr;
    for (int r = 0; r < kRankEntries; ++r) rows[r] = {0, {0, 0, 0}, kRankEndMark, 0};
    pGameMgr->subState = kGmPlRankInit;
    CPlRankingScreen* screen = nullptr;
    for (int f = 0; f < 600 && !(screen && (screen->m_flag & kScreenDataReady)); ++f) {
        Frame();
        screen = Screen();
    }
    if (!screen || !(screen->m_flag & kScreenDataReady)) return nullptr;
    *before = new Kov4PhaseProbe(screen);
    screen->nextState = 8;
    for (int f = 0; f < 200; ++f) {
        Frame();
        CNameEntryScreen* entry = screen->nameEntry;
        if (entry && entry->timeLeft < kNeTimeLimit) return entry;
    }
    return nullptr;
}

void BM_NameEntryFrame(benchmark::State& state) {
    Kov4BenchMarkers markers;
    std::string work;
    if (!Kov4BenchStartStepped(state, &markers, &work)) return;
    Kov4PhaseProbe* before = nullptr;
    CNameEntryScreen* entry = Kov4IntoTheStreet(1, 2) ? ReachNameEntry(&before) : nullptr;
    if (!entry) {
        Kov4BenchGiveUp(state, work, "the name entry never came");
        return;
    }
    Kov4PhaseProbe* after = new Kov4PhaseProbe(entry->rankingScreen);
    // Player 0 aims at the grid's middle key and holds it there.
    pGunMgr->demoModeRequest = kGunDemoInjected;
    const NameEntryCharRect& key = entry->charRects[14];
    const bool wide = ScreenIsWide() != 0;
    pGunMgr->input[4] = {};
    pGunMgr->input[4].x = uint8_t((key.x0 + key.x1) / 2.0f / (wide ? 1280.0f : 640.0f) * 255.0f);
    pGunMgr->input[4].y = uint8_t((key.y0 + key.y1) / 2.0f / (wide ? 768.0f : 480.0f) * 255.0f);
    for (int f = 0; f < 10; ++f) Frame();
    std::vector<double> whole(kFrames), screen(kFrames);
    ZvBenchAllocCounts allocs = {};
    for (auto _ : state) {
        const ZvBenchAllocCounts start = ZvBenchAllocNow();
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point t0 = Clock::now();
            Frame();
            whole[size_t(i)] = Kov4Us(t0, Clock::now());
            screen[size_t(i)] = Kov4Us(before->pre, after->pre) + Kov4Us(before->main, after->main) +
                                Kov4Us(before->draw, after->draw);
        }
        allocs = ZvBenchAllocNow() - start;
    }
    FrameRateMgr_SetClock(nullptr);
    const double screenUs = Kov4Median(screen);
    state.counters["screen_us"] = screenUs;
    state.counters["screen_budget_%"] = 100.0 * screenUs / kZvBenchFrameBudgetUs;
    state.counters["frame_us"] = Kov4Median(whole);
    state.counters["sprites"] = kNameEntrySprites;
    state.counters["allocs/frame"] = double(allocs.Total()) / kFrames;
    state.counters["hot_tracked"] = entry->charRects[14].state == 1 ? 1 : 0;
    if (entry->IsEnd()) state.SkipWithError("the name entry ended before the frames were measured");
    Kov4BenchFinish(work);
}
BENCHMARK(BM_NameEntryFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
