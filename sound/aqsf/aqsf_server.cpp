// The file system's server: carries out pending partition loads and sector reads, on the
// reader thread or in passes of the main-thread server. Transfers run without the lock; a
// handle or partition being transferred is marked so closers and seekers wait for it.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "sound/aqsf/aqsf_internal.h"
#include "sound/aqsf/aqsf_state.h"
#include "sound/aqsm/aqsm_internal.h"

namespace {

constexpr uint64_t kSector = kAqsfSectorBytes;
// Sectors moved per transfer (128 KiB): a stop waits at most this long.
constexpr uint32_t kPieceSectors = 64;

bool Pending(const AqsfObj& h) {
    return h.used && h.stat == AQSF_STAT_TRANS && h.doneSectors < h.reqSectors;
}

AqsfPartition* NextPartition(AqsfState& s) {
    for (AqsfPartition& p : s.parts)
        if (p.pending) return &p;
    return nullptr;
}

AqsfObj* NextHandle(AqsfState& s) {
    for (int i = 0; i < kAqsfMaxHandles; ++i) {
        int k = (s.cursor + i) % kAqsfMaxHandles;
        if (Pending(s.handles[k])) {
            s.cursor = (k + 1) % kAqsfMaxHandles;
            return &s.handles[k];
        }
    }
    return nullptr;
}

bool HasWork(AqsfState& s) {
    for (const AqsfPartition& p : s.parts)
        if (p.pending) return true;
    for (const AqsfObj& h : s.handles)
        if (Pending(h)) return true;
    return false;
}

// Reads the header and table of an archive; the table (or null for an empty archive)
// and its sizes, or false with the reason.
bool LoadTable(const char* path, PfsMember** table, PfsHeaderInfo* info, const char** why) {
    AqsfDevFile dev;
    if (!AqsfDevOpen(path, nullptr, &dev, why)) return false;
    bool ok = false;
    uint8_t* raw = nullptr;
    *table = nullptr;
    uint64_t fileSectors = dev.bytes / kSector;  // whole sectors only
    uint8_t head[kPfsHeaderBytes];
    do {
        if (AqsfDevRead(&dev, 0, head, sizeof head) != sizeof head) {
            *why = "archive is too short.";
            break;
        }
        uint32_t sectors = fileSectors > UINT32_MAX ? UINT32_MAX : uint32_t(fileSectors);
        if (!PfsCheckHeader(head, sizeof head, sectors, info)) {
            *why = "archive header is broken.";
            break;
        }
        uint64_t tableBytes = uint64_t(info->tableSectors) * kSector;
        raw = static_cast<uint8_t*>(calloc(1, tableBytes));
        *table = static_cast<PfsMember*>(malloc(sizeof(PfsMember) * (info->members ? info->members : 1)));
        if (!raw || !*table) {
            *why = "no memory for the table.";
            break;
        }
        if (AqsfDevRead(&dev, 0, raw, tableBytes) != tableBytes) {
            *why = "archive table could not be read.";
            break;
        }
        if (!PfsCheckTable(raw, *info, *table)) {
            *why = "archive table is broken.";
            break;
        }
        ok = true;
    } while (false);
    free(raw);
    if (!ok) {
        free(*table);
        *table = nullptr;
    }
    AqsfDevClose(&dev);
    return ok;
}

void RunPartition(std::unique_lock<std::mutex>& g, AqsfState& s, AqsfPartition* p) {
    char path[kAqsfMaxPathBytes];
    memcpy(path, p->path, sizeof path);
    p->pending = false;
    p->inIo = true;
    g.unlock();
    PfsMember* table = nullptr;
    PfsHeaderInfo info = {};
    const char* why = "";
    bool ok = LoadTable(path, &table, &info, &why);
    if (!ok) _aqsmError(kAqsmErrFs + 30, "AQSF_LoadPartitionNw", "%s (%s)", why, path);
    g.lock();
    p->inIo = false;
    if (ok) {
        p->table = table;
        p->members = info.members;
        p->archiveSectors = info.archiveSectors;
        p->stat = AQSF_PTSTAT_LOADED;
    } else {
        p->stat = AQSF_PTSTAT_ERR;
    }
    s.idle.notify_all();
}

// One transfer of at most kPieceSectors; the sectors it moved.
uint32_t RunRead(std::unique_lock<std::mutex>& g, AqsfState& s, AqsfObj* h) {
    uint32_t piece = h->reqSectors - h->doneSectors;
    if (piece > kPieceSectors) piece = kPieceSectors;
    uint64_t at = uint64_t(h->pos) * kSector;  // pos advances with every piece
    uint8_t* dst = h->buf + uint64_t(h->doneSectors) * kSector;
    uint64_t len = uint64_t(piece) * kSector;
    // Bytes that existed when the file was opened; fewer now means it was cut under us.
    uint64_t want = at < h->bytes ? (h->bytes - at < len ? h->bytes - at : len) : 0;
    bool ok = want > 0;
    h->inIo = true;
    g.unlock();
    uint64_t got = ok ? AqsfDevRead(&h->dev, h->base + at, dst, want) : 0;
    if (ok && got == want && want < len) memset(dst + want, 0, len - want);
    g.lock();
    h->inIo = false;
    s.idle.notify_all();
    if (h->stat != AQSF_STAT_TRANS) return piece;  // stopped meanwhile
    if (!ok || got != want) {
        // The message is queued before the status says so: whoever sees the error finds its
        // message there. The handle stays busy meanwhile, so a close waits for it.
        const unsigned sector = unsigned(h->pos);
        h->inIo = true;
        g.unlock();
        _aqsmError(kAqsmErrFs + 31, "AQSF_ReadNw", "read error at sector %u.", sector);
        g.lock();
        h->inIo = false;
        s.idle.notify_all();
        if (h->stat == AQSF_STAT_TRANS) h->stat = AQSF_STAT_ERR;
        return piece;
    }
    h->doneSectors += piece;
    h->pos += piece;
    if (h->doneSectors == h->reqSectors) {
        h->stat = AQSF_STAT_END;
        h->buf = nullptr;
    }
    return piece;
}

// With the lock held: one unit of pending work; the sectors read, or false when idle.
bool RunOne(std::unique_lock<std::mutex>& g, AqsfState& s, uint32_t* sectors) {
    *sectors = 0;
    if (AqsfPartition* p = NextPartition(s)) {
        RunPartition(g, s, p);
        return true;
    }
    if (AqsfObj* h = NextHandle(s)) {
        *sectors = RunRead(g, s, h);
        return true;
    }
    return false;
}

void* ReaderMain(void*) {
    _aqsmMarkWorkerThread();
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    for (;;) {
        s.work.wait(g, [&] { return s.readerStop || HasWork(s); });
        if (s.readerStop) return nullptr;
        uint32_t n;
        RunOne(g, s, &n);
    }
}

}  // namespace

bool _aqsfServerStart() {
    AqsfState& s = _aqsfState();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.readerRunning) return true;
    s.readerStop = false;
    if (pthread_create(&s.reader, nullptr, ReaderMain, nullptr) != 0) return false;
    s.readerRunning = true;
    return true;
}

void _aqsfServerStop() {
    AqsfState& s = _aqsfState();
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.readerRunning) return;
        s.readerStop = true;
        s.work.notify_all();
    }
    pthread_join(s.reader, nullptr);
    std::lock_guard<std::mutex> g(s.lock);
    s.readerRunning = false;
}

int AQSF_WaitServerIdle(unsigned timeoutUs) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    const auto idle = [&] {
        if (HasWork(s)) return false;
        for (const AqsfObj& h : s.handles)
            if (h.inIo) return false;
        for (const AqsfPartition& p : s.parts)
            if (p.inIo) return false;
        return true;
    };
    return s.idle.wait_for(g, std::chrono::microseconds(timeoutUs), idle) ? 1 : 0;
}

void _aqsfServerRun(unsigned sectors) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    unsigned done = 0;
    uint32_t n;
    while (done < sectors && RunOne(g, s, &n)) done += n;
}
