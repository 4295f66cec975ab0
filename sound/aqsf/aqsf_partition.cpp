// PFS partitions: loading of an archive's member table without waiting, and its states.
#include <cstdlib>
#include <cstring>

#include "sound/aqsf/aqsf.h"
#include "sound/aqsf/aqsf_state.h"
#include "sound/aqsm/aqsm_internal.h"

// Starts archive loads and answers queries about them. A request empties the partition, stores the
// resolved path and marks it pending; the server later takes the mark, reads and checks the table
// without the lock, and sets the loaded or failed state, which callers poll for.
int AQSF_LoadPartitionNw(int ptid, const char* fname, const void* dir, void* work) {
    (void)dir;
    (void)work;
    AqsfState& s = _aqsfState();
    std::unique_lock<std::mutex> g(s.lock);
    if (!s.setup) {
        g.unlock();
        _aqsmError(kAqsmErrFs + 20, "AQSF_LoadPartitionNw", "file system is not set up.");
        return 0;
    }
    if (ptid < 0 || ptid >= kAqsfMaxPartitions) {
        g.unlock();
        _aqsmError(kAqsmErrFs + 21, "AQSF_LoadPartitionNw", "partition id %d is out of range.", ptid);
        return 0;
    }
    AqsfPartition& p = s.parts[ptid];
    p.pending = false;
    // A load the server has already taken stores its table when it ends, so it must finish before
    // the old table is freed and the path rewritten.
    _aqsfWaitIdle(g, &p);
    free(p.table);
    p.table = nullptr;
    p.members = 0;
    p.archiveSectors = 0;
    if (!AqsfDevResolve(fname, s.root, p.path, sizeof p.path)) {
        p.path[0] = 0;
        p.stat = AQSF_PTSTAT_ERR;
        g.unlock();
        _aqsmError(kAqsmErrFs + 22, "AQSF_LoadPartitionNw", "bad archive name. (partition %d)", ptid);
        return 0;
    }
    p.stat = AQSF_PTSTAT_LOADING;
    p.pending = true;
    s.work.notify_one();
    return 1;
}

int AQSF_GetPtStat(int ptid) {
    AqsfState& s = _aqsfState();
    if (ptid < 0 || ptid >= kAqsfMaxPartitions) {
        _aqsmError(kAqsmErrFs + 23, "AQSF_GetPtStat", "partition id %d is out of range.", ptid);
        return AQSF_PTSTAT_ERR;
    }
    std::lock_guard<std::mutex> g(s.lock);
    return s.parts[ptid].stat;
}

int AQSF_GetPtNumFiles(int ptid) {
    AqsfState& s = _aqsfState();
    if (ptid < 0 || ptid >= kAqsfMaxPartitions) return -1;
    std::lock_guard<std::mutex> g(s.lock);
    const AqsfPartition& p = s.parts[ptid];
    // A partition still loading or failed gives -1, which keeps it distinct from a loaded archive
    // with 0 members.
    return p.stat == AQSF_PTSTAT_LOADED ? int(p.members) : -1;
}
