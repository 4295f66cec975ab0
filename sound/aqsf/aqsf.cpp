// File handles: open by name or partition member, sector reads without waiting, seeks and
// states.
#include "sound/aqsf/aqsf.h"

#include <cstdlib>
#include <cstring>

#include "sound/aqsf/aqsf_internal.h"
#include "sound/aqsf/aqsf_state.h"
#include "sound/aqsm/aqsm_internal.h"

namespace {

// Serves callers' requests on file handles, which live in a fixed pool under one lock shared with
// the server. Opening does its device work without the lock and then claims a slot; a read merely
// records a request, and the server moves the data later, advancing the position piece by piece.
// Closing and seeking cancel such a request and wait out a transfer in flight. Errors are reported
// with the lock released. Setup must come before opening, and shutdown empties both the handle and
// the partition pool.
constexpr uint64_t kSector = kAqsfSectorBytes;

AqsfObj* Valid(AqsfState& s, AQSF fd) {
    // The range test comes first, so `used` is read only through a pointer into the pool.
    if (fd < s.handles || fd >= s.handles + kAqsfMaxHandles || !fd->used) return nullptr;
    return fd;
}

// The live handle behind fd, or null after reporting the caller's error (the lock is
// dropped around the report, whose callback may call back in).
AqsfObj* Checked(std::unique_lock<std::mutex>& g, AQSF fd, int code, const char* func) {
    AqsfObj* h = Valid(_aqsfState(), fd);
    if (!h) {
        g.unlock();
        _aqsmError(code, func, "handle is null or closed.");
        g.lock();
    }
    return h;
}

// A read in progress stops; waits until no sector is being written into its buffer.
void StopRead(std::unique_lock<std::mutex>& g, AqsfObj* h) {
    // After a transfer the server looks at the state again and, finding it changed, does not count
    // that piece. A stop during the second 64-sector piece of a read from sector 0 leaves the
    // position at 64.
    if (h->stat == AQSF_STAT_TRANS) h->stat = AQSF_STAT_STOP;
    _aqsfWaitIdle(g, h);
    h->buf = nullptr;
}

// Call with the lock held. On success the handle takes over the open device file; when the pool is
// full the result is null and the caller must still close `dev` itself.
AQSF NewHandle(AqsfState& s, const AqsfDevFile& dev, uint64_t base, uint64_t bytes, uint32_t sectors) {
    for (AqsfObj& h : s.handles) {
        if (h.used) continue;
        h = AqsfObj{};
        h.used = true;
        h.stat = AQSF_STAT_STOP;
        h.dev = dev;
        h.base = base;
        h.bytes = bytes;
        h.sectors = sectors;
        return &h;
    }
    return nullptr;
}

}  // namespace

// Never destroyed: exit() may come (from a library) while the reader thread still waits on
// the state's condition variables, and destroying one a thread waits on blocks for ever.
AqsfState& _aqsfState() {
    static AqsfState& s = *new AqsfState;
    return s;
}

void _aqsfWaitIdle(std::unique_lock<std::mutex>& g, AqsfObj* h) {
    // The wait releases the lock, so other calls can run meanwhile. `idle` is signalled for
    // transfers of other handles and partitions too, hence the test of this one's own flag.
    _aqsfState().idle.wait(g, [h] { return !h->inIo; });
}

void _aqsfWaitIdle(std::unique_lock<std::mutex>& g, AqsfPartition* p) {
    _aqsfState().idle.wait(g, [p] { return !p->inIo; });
}

void _aqsfSetup(const char* root) {
    AqsfState& s = _aqsfState();
    std::lock_guard<std::mutex> g(s.lock);
    s.setup = true;
    // A null root is stored as an empty string, which AqsfDevResolve treats as no root.
    snprintf(s.root, sizeof s.root, "%s", root ? root : "");
}

bool _aqsfIsSetup() {
    std::lock_guard<std::mutex> g(_aqsfState().lock);
    return _aqsfState().setup;
}

void _aqsfShutdown() {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    for (AqsfObj& h : s.handles) {
        if (!h.used) continue;
        // The server reads through the handle's device file without the lock, so the transfer must
        // end before the descriptor is closed.
        StopRead(g, &h);
        AqsfDevClose(&h.dev);
        h.used = false;
    }
    for (AqsfPartition& p : s.parts) {
        // Clearing the mark keeps the server from starting this load. One already started still
        // stores its table when it ends, so the wait must come before the free, or that table
        // would land in the reset partition.
        p.pending = false;
        _aqsfWaitIdle(g, &p);
        free(p.table);
        p = AqsfPartition{};
    }
    s.setup = false;
    s.root[0] = 0;
}

AQSF AQSF_Open(const char* fname, const void* atr) {
    (void)atr;
    AqsfState& s = _aqsfState();
    char root[kAqsfMaxPathBytes];
    bool setup;
    {
        std::lock_guard<std::mutex> g(s.lock);
        setup = s.setup;
        // The copy lets the slow open run without the lock, even if a new setup replaces the root
        // meanwhile.
        memcpy(root, s.root, sizeof root);
    }
    if (!setup) {
        _aqsmError(kAqsmErrFs + 1, "AQSF_Open", "file system is not set up.");
        return nullptr;
    }
    AqsfDevFile dev;
    const char* why = "";
    if (!AqsfDevOpen(fname, root, &dev, &why)) {
        _aqsmError(kAqsmErrFs + 2, "AQSF_Open", "%s (%s)", why, fname ? fname : "(null)");
        return nullptr;
    }
    // Rounds up to whole sectors: 5000 bytes give (5000 + 2047) / 2048 = 3. The exact length is
    // kept beside it so the server can fill the rest of the last sector with zeros.
    uint64_t sectors = (dev.bytes + kSector - 1) / kSector;
    // Positions and sector counts are returned as int, so a larger file could not be described.
    if (sectors > uint64_t(INT32_MAX)) {
        AqsfDevClose(&dev);
        _aqsmError(kAqsmErrFs + 3, "AQSF_Open", "file is too large. (%s)", fname);
        return nullptr;
    }
    AQSF fd;
    {
        std::lock_guard<std::mutex> g(s.lock);
        fd = NewHandle(s, dev, 0, dev.bytes, uint32_t(sectors));
    }
    if (!fd) {
        AqsfDevClose(&dev);
        _aqsmError(kAqsmErrFs + 4, "AQSF_Open", "no free handle.");
    }
    return fd;
}

// The handle gets its own device file on the archive and its own copy of the member's extent, so
// loading the partition anew later does not disturb it.
AQSF AQSF_OpenPfs(int ptid, int fid) {
    AqsfState& s = _aqsfState();
    char path[kAqsfMaxPathBytes];
    PfsMember m = {};
    int refused = 0;  // the error code, reported once the lock is dropped
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.setup) {
            refused = kAqsmErrFs + 1;
        } else if (ptid < 0 || ptid >= kAqsfMaxPartitions || s.parts[ptid].stat != AQSF_PTSTAT_LOADED) {
            refused = kAqsmErrFs + 5;
        } else if (fid < 0 || uint32_t(fid) >= s.parts[ptid].members) {
            refused = kAqsmErrFs + 6;
        } else {
            // Copied by value, because a new load may free the table as soon as the lock is
            // dropped.
            m = s.parts[ptid].table[fid];
            memcpy(path, s.parts[ptid].path, sizeof path);
        }
    }
    if (refused == kAqsmErrFs + 1) _aqsmError(refused, "AQSF_OpenPfs", "file system is not set up.");
    if (refused == kAqsmErrFs + 5) _aqsmError(refused, "AQSF_OpenPfs", "partition %d is not loaded.", ptid);
    if (refused == kAqsmErrFs + 6)
        _aqsmError(refused, "AQSF_OpenPfs", "file id %d is out of range. (partition %d)", fid, ptid);
    if (refused) return nullptr;
    AqsfDevFile dev;
    const char* why = "";
    // The stored path already carries the root it was loaded with.
    if (!AqsfDevOpen(path, nullptr, &dev, &why)) {
        _aqsmError(kAqsmErrFs + 2, "AQSF_OpenPfs", "%s (%s)", why, path);
        return nullptr;
    }
    // Members are whole sectors; an archive cut since loading fails at the read.
    AQSF fd;
    {
        std::lock_guard<std::mutex> g(s.lock);
        // A member at sector 3 with 2 sectors gets base 6144 and 4096 bytes; positions on the
        // handle then count from the member's start.
        fd = NewHandle(s, dev, uint64_t(m.sector) * kSector, uint64_t(m.sectors) * kSector, m.sectors);
    }
    if (!fd) {
        AqsfDevClose(&dev);
        _aqsmError(kAqsmErrFs + 4, "AQSF_OpenPfs", "no free handle.");
    }
    return fd;
}

void AQSF_Close(AQSF fd) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Checked(g, fd, kAqsmErrFs + 7, "AQSF_Close");
    if (!h) return;
    StopRead(g, h);
    AqsfDevClose(&h->dev);
    h->used = false;
}

int AQSF_ReadNw(AQSF fd, int nsct, void* buf) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Checked(g, fd, kAqsmErrFs + 8, "AQSF_ReadNw");
    if (!h) return -1;
    const char* why = nullptr;
    if (h->stat == AQSF_STAT_TRANS) why = "a read is in progress.";
    else if (nsct < 0 || (nsct > 0 && !buf)) why = "bad read request.";
    if (why) {
        g.unlock();
        _aqsmError(kAqsmErrFs + 8, "AQSF_ReadNw", "%s", why);
        return -1;
    }
    // This cannot wrap: the position starts at 0, seeks clamp it, and the server advances it only
    // by sectors granted here. At sector 8 of 10, a request for 5 is cut to 2.
    uint32_t left = h->sectors - h->pos;
    uint32_t n = uint32_t(nsct) < left ? uint32_t(nsct) : left;
    h->buf = static_cast<uint8_t*>(buf);
    h->reqSectors = n;
    h->doneSectors = 0;
    // An empty request ends here, since the server picks up only reads with sectors left and would
    // never move it to the end state.
    if (n == 0) {
        h->stat = AQSF_STAT_END;
        return 0;
    }
    h->stat = AQSF_STAT_TRANS;
    // Wakes the reader thread if one is waiting; otherwise the request stays recorded until
    // _aqsfServerRun carries it out.
    s.work.notify_one();
    return int(n);
}

int AQSF_Seek(AQSF fd, int nsct, int origin) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Valid(s, fd);
    if (!h || origin < AQSF_SEEK_SET || origin > AQSF_SEEK_END) {
        g.unlock();
        _aqsmError(kAqsmErrFs + 9, "AQSF_Seek", "bad handle or origin.");
        return -1;
    }
    // Must precede the use of `pos`, which the server advances while a read runs.
    StopRead(g, h);
    int64_t from = origin == AQSF_SEEK_SET ? 0 : origin == AQSF_SEEK_CUR ? h->pos : h->sectors;
    // Summed in 64 bits so that a large offset cannot overflow before clamping. In a 10-sector
    // file, -3 from the end gives 7 and +5 gives 10.
    int64_t to = from + nsct;
    if (to < 0) to = 0;
    if (to > int64_t(h->sectors)) to = h->sectors;
    h->pos = uint32_t(to);
    return int(to);
}

int AQSF_Tell(AQSF fd) {
    AqsfState& s = _aqsfState();
    std::lock_guard<std::mutex> g(s.lock);
    AqsfObj* h = Valid(s, fd);
    // A bad handle gives -1 without an error report. During a read the value moves on a whole
    // piece at a time.
    return h ? int(h->pos) : -1;
}

int AQSF_GetFsizeSct(AQSF fd) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Checked(g, fd, kAqsmErrFs + 10, "AQSF_GetFsizeSct");
    return h ? int(h->sectors) : -1;
}

int64_t AQSF_GetFsizeByte(AQSF fd) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Checked(g, fd, kAqsmErrFs + 10, "AQSF_GetFsizeByte");
    return h ? int64_t(h->bytes) : -1;
}

int AQSF_GetStat(AQSF fd) {
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    AqsfObj* h = Checked(g, fd, kAqsmErrFs + 11, "AQSF_GetStat");
    return h ? h->stat : AQSF_STAT_NOHANDLE;
}

int AQSF_GetNumOpenHandles() {
    AqsfState& s = _aqsfState();
    std::lock_guard<std::mutex> g(s.lock);
    int n = 0;
    for (const AqsfObj& h : s.handles) n += h.used ? 1 : 0;
    return n;
}
