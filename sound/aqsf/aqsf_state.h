// The file system's shared state: fixed pools of handles and partitions under one lock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <pthread.h>

#include "sound/aqsf/aqsf.h"
#include "sound/aqsf/aqsf_device.h"
#include "sound/aqsf/pfs_format.h"

struct AqsfObj {
    bool used;
    bool inIo;           // the server is writing into `buf` without the lock
    int stat;
    AqsfDevFile dev;
    uint64_t base;       // byte offset of the file inside its device file
    uint64_t bytes;      // bytes that exist from `base` (less than sectors × 2048 when short)
    uint32_t sectors;    // size in sectors
    uint32_t pos;        // sector position
    uint8_t* buf;        // current read
    uint32_t reqSectors;
    uint32_t doneSectors;
};

struct AqsfPartition {
    int stat;
    bool pending;        // loading asked for, not yet taken by the server
    bool inIo;
    char path[kAqsfMaxPathBytes];
    uint32_t members;
    uint32_t archiveSectors;
    PfsMember* table;    // owned, `members` entries
};

struct AqsfState {
    std::mutex lock;
    std::condition_variable work;  // the reader thread waits here for pending work
    std::condition_variable idle;  // waiters for an in-flight transfer to end
    bool setup = false;
    char root[kAqsfMaxPathBytes] = {};
    AqsfObj handles[kAqsfMaxHandles] = {};
    AqsfPartition parts[kAqsfMaxPartitions] = {};
    int cursor = 0;                // round robin over handles
    pthread_t reader = {};
    bool readerRunning = false;
    bool readerStop = false;
};

AqsfState& _aqsfState();
// With the lock held: waits until the server is not transferring into `h` / `p`.
void _aqsfWaitIdle(std::unique_lock<std::mutex>& g, AqsfObj* h);
void _aqsfWaitIdle(std::unique_lock<std::mutex>& g, AqsfPartition* p);
