// Relocation of a bank-sized "ZVCA" archive (64 MiB, 100,000 chunks) in place, and a scan of
// every chunk, each against a plain copy of the same bytes: loading relocates every bank once,
// so relocation should cost less than copying the bank. Both touch only headers and offset
// words, so their byte rates say nothing; the ratio to memcpy on the same machine at the same
// time is the figure that holds from run to run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "framework/zv_chunk_array.h"
#include "framework/zv_zvca.h"

namespace {

constexpr unsigned kChunks = 100000;
constexpr unsigned kArchiveBytes = 64u << 20;

// The archive, built once, in the arena.
struct Archive {
    uint8_t* bytes = nullptr;
    unsigned size = 0;
    uint8_t* copy = nullptr;  // target of the memcpy comparison

    Archive() {
        ZvChunkArray a;
        a.SetPaddingSize(16);
        // Sizes vary around the mean so the chunks fill 64 MiB with their headers and padding.
        const unsigned mean = (kArchiveBytes - 16 * kChunks) / kChunks;
        std::vector<uint8_t> chunk(16 + 2 * mean);
        for (unsigned i = 0; i < kChunks; ++i) {
            const uint32_t data = (mean / 2 + (i * 2654435761u) % mean) & ~15u;
            memcpy(chunk.data(), "DATA", 4);
            memcpy(chunk.data() + 4, &data, 4);
            const uint32_t header = 16;
            memcpy(chunk.data() + 8, &header, 4);
            memset(chunk.data() + 12, 0, 4);
            a.AttachChunk(reinterpret_cast<ZvChunk*>(chunk.data()), i % 8);
        }
        size = a.GetSize();
        bytes = static_cast<uint8_t*>(ZvArenaAlloc(size, 64));
        copy = static_cast<uint8_t*>(ZvArenaAlloc(size, 64));
        if (!bytes || !copy) return;
        a.AttachOutAdr(bytes);
        a.Out();
        memset(copy, 1, size);  // commit the pages before timing
    }
    ZvChunk* chunk() const { return reinterpret_cast<ZvChunk*>(bytes); }
};

Archive& Bank() {
    static Archive a;
    return a;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A copy of the archive's bytes, the reference both cases are measured against.
double CopySeconds(Archive& a) {
    auto t0 = std::chrono::steady_clock::now();
    memcpy(a.copy, a.bytes, a.size);
    benchmark::ClobberMemory();
    return Seconds(t0, std::chrono::steady_clock::now());
}

// One iteration: relocate (timed), clear back (not timed), copy the same bytes (timed).
void BM_ZvcaRelocateVsMemcpy(benchmark::State& state) {
    Archive& a = Bank();
    if (!a.bytes || !a.copy) {
        state.SkipWithError("arena exhausted");
        return;
    }
    double reloc = 0, copy = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const int ok = ZvZVCA_Initialize(a.chunk(), nullptr, nullptr, a.size);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        ZvZVCA_ClrAdrInfo(a.chunk(), nullptr, nullptr, a.size);
        copy += CopySeconds(a);
        reloc += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        if (!ok) state.SkipWithError("relocation refused");
    }
    state.counters["reloc/memcpy"] = copy > 0 ? reloc / copy : 0;
    state.counters["chunks"] = ZvZVCA_GetNumCnkAll(a.chunk());
    state.counters["MiB"] = a.size / 1048576.0;
}
BENCHMARK(BM_ZvcaRelocateVsMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every chunk fetched once from a relocated archive, as the bank loader does.
void BM_ZvcaGetEveryChunk(benchmark::State& state) {
    Archive& a = Bank();
    if (!a.bytes || !ZvZVCA_Initialize(a.chunk(), nullptr, nullptr, a.size)) {
        state.SkipWithError("no archive");
        return;
    }
    double scan = 0, copy = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        uint64_t sum = 0;
        for (unsigned list = 0; list < 8; ++list)
            for (unsigned n = 0, c = ZvZVCA_GetNumCnkUnderList(a.chunk(), list); n < c; ++n)
                sum += ZvZVCA_GetCnk(a.chunk(), list, n)->dataSize;
        benchmark::DoNotOptimize(sum);
        auto t1 = std::chrono::steady_clock::now();
        copy += CopySeconds(a);
        scan += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["scan/memcpy"] = copy > 0 ? scan / copy : 0;
    state.counters["chunks"] = kChunks;
    ZvZVCA_ClrAdrInfo(a.chunk(), nullptr, nullptr, a.size);
}
BENCHMARK(BM_ZvcaGetEveryChunk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
