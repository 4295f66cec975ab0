// Shared between the files of the baseboard command library.
#pragma once

#include <cstdint>

// The command semaphore: every driver exchange of the library runs under it.
void bcLock();
void bcUnlock();
struct BcLockGuard {
    BcLockGuard() { bcLock(); }
    ~BcLockGuard() { bcUnlock(); }
};

// Old command interface (drivers before 0.15).
void bcLibInitOld();
void bcDrainTargetCommands();
int bcWriteHostCommand(const uint32_t* record);
int bcWaitAckOld(int ticket, uint32_t* results, uint32_t flags);

// Words to copy for bcWaitAck's flags.
inline int bcAckResultCount(uint32_t flags) {
    int n = static_cast<int>(flags & 7);
    return n < 1 ? 1 : (n > 6 ? 6 : n);
}

// Resets the shared-memory block list (bcLibInit does this when it opens the device).
int bcShmInit();
