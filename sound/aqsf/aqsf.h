// The middleware's file system: files read by whole 2048-byte sectors without waiting, by
// name on a device or as members of PFS archive partitions (sound/pfs_format.md).
//
// Names: "MFS:%08x.%08x" is a memory file (an arena word of its start and its byte size);
// "LX:path" or a name without a device is a host file, relative names below the host root.
#pragma once

#include <cstdint>

constexpr int kAqsfSectorBytes = 2048;
constexpr int kAqsfMaxHandles = 64;
constexpr int kAqsfMaxPartitions = 32;
constexpr int kAqsfMaxPathBytes = 512;

// Read states of a handle.
constexpr int AQSF_STAT_STOP = 1;
constexpr int AQSF_STAT_TRANS = 2;
constexpr int AQSF_STAT_END = 3;
constexpr int AQSF_STAT_ERR = 4;
constexpr int AQSF_STAT_NOHANDLE = -3;

// Loading states of a partition.
constexpr int AQSF_PTSTAT_NONE = 0;
constexpr int AQSF_PTSTAT_LOADING = 2;
constexpr int AQSF_PTSTAT_LOADED = 3;
constexpr int AQSF_PTSTAT_ERR = 4;

// Seek origins.
constexpr int AQSF_SEEK_SET = 0;
constexpr int AQSF_SEEK_CUR = 1;
constexpr int AQSF_SEEK_END = 2;

struct AqsfObj;
typedef AqsfObj* AQSF;

// Starts loading the member table of the archive `fname` as partition `ptid` without
// waiting; `dir` is not used (the name is the whole path). The work area is taken for the
// caller's bookkeeping only: the partition keeps its own copy of the table, so it stays
// usable after the caller frees the area. 1 when loading started, 0 on bad arguments (the
// partition then reports the failed state).
int AQSF_LoadPartitionNw(int ptid, const char* fname, const void* dir, void* work);
int AQSF_GetPtStat(int ptid);
// Members of a loaded partition, or -1.
int AQSF_GetPtNumFiles(int ptid);

AQSF AQSF_Open(const char* fname, const void* atr);
AQSF AQSF_OpenPfs(int ptid, int fid);
// Stops a read in progress (waiting until no sector is being written into its buffer) and
// frees the handle.
void AQSF_Close(AQSF fd);
// Reads `nsct` sectors from the current position into `buf`, which holds nsct × 2048 bytes;
// sectors past the end of the file are not read. Returns the sectors that will be read, or
// -1 (state unchanged when a read is already running).
int AQSF_ReadNw(AQSF fd, int nsct, void* buf);
// New sector position, clamped to 0 .. file size; stops a read in progress. -1 on error.
int AQSF_Seek(AQSF fd, int nsct, int origin);
int AQSF_Tell(AQSF fd);
int AQSF_GetFsizeSct(AQSF fd);
// The file's length in bytes (the sectors past it read as zeros); -1 on error.
int64_t AQSF_GetFsizeByte(AQSF fd);
int AQSF_GetStat(AQSF fd);
// Open handles (for leak checks).
int AQSF_GetNumOpenHandles();
// Waits until the server has nothing asked of it under way (no read, no partition load), at
// most timeoutUs: 1 when it is idle, 0 when work remains. For callers that wait on a request.
int AQSF_WaitServerIdle(unsigned timeoutUs);
