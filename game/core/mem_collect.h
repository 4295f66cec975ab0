// The platform's memory collection, run in a loop after mode changes, for queued collection
// jobs and before a movie: while a call collects more than 128 pages and the time limit has not
// passed; one line on standard error says what it did.
#pragma once

#include <cstdint>

constexpr uint64_t kMemCollectModeChangeUs = 133328;
constexpr uint64_t kMemCollectMovieUs = 16666;
constexpr int kMemCollectPages = 256;
constexpr int kMemCollectEnoughPages = 128;

// The collection function (the platform's kswap_collect; tests give their own).
typedef int (*MemCollectFunc)(int pages);
void AppSetMemCollectFunc(MemCollectFunc f);

// Returns the number of calls.
int AppGarbageCollectionOnce(uint64_t limitUs);
