// Old command interface (drivers before 0.15): a host command area, 128 numbered slots and
// target commands read back from the device.
#include <cstring>

#include "board/bc_lib.h"
#include "board/internal/bc_internal.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

namespace {

constexpr int kSlots = 128;
constexpr int64_t kHostAreaWaitUs = 4999;
constexpr int64_t kDrainWaitUs = 200000;
constexpr int64_t kGetWaitLimitUs = 10000000;
constexpr int kDrainMax = 256;

uint32_t s_vecBcLock;  // bit (slot mod 32): slot in use
uint32_t s_vecBcRecv;  // bit (slot mod 32): its acknowledge has arrived
LbbRecord s_aBcRecvBuf[kSlots];
int64_t s_sendTime[kSlots];

uint32_t Bit(int slot) { return 1u << (slot % 32); }

void Unlock(int slot) {
    s_vecBcLock &= ~Bit(slot);
    s_vecBcRecv &= ~Bit(slot);
    s_aBcRecvBuf[slot].word[0] = 0;
}

// Reads the target commands that are waiting, after waiting up to timeoutUs for the first.
void FdRead(int64_t timeoutUs) {
    if (PfDevWaitReadable(g_fdBb, timeoutUs) <= 0) return;
    LbbRecord t;
    for (int n = 0; n < kSlots && PfDevIoctl(g_fdBb, kLbbIoctlTargetRead, &t) == 0; n++) {
        int slot = (t.word[0] >> 24) & 0x7F;
        // An answer for a slot nobody holds is stale and would mark a later command as done.
        if (s_vecBcLock & Bit(slot)) {
            s_aBcRecvBuf[slot] = t;
            s_vecBcRecv |= Bit(slot);
        }
        if (PfDevWaitReadable(g_fdBb, 0) <= 0) break;
    }
}

}  // namespace

void bcLibInitOld() {
    s_vecBcLock = s_vecBcRecv = 0;
    memset(s_aBcRecvBuf, 0, sizeof s_aBcRecvBuf);
}

void bcDrainTargetCommands() {
    int64_t deadline = PfMonotonicUs() + kBcAckWaitUs;
    LbbRecord t;
    for (int n = 0; n < kDrainMax && PfMonotonicUs() < deadline; n++) {
        if (PfDevWaitReadable(g_fdBb, kDrainWaitUs) <= 0) return;
        if (PfDevIoctl(g_fdBb, kLbbIoctlTargetRead, &t) < 0) return;
    }
}

int bcWriteHostCommand(const uint32_t* record) {
    int64_t start = PfMonotonicUs();
    for (;;) {
        int32_t status = INT32_MIN;
        if (PfDevIoctl(g_fdBb, kLbbIoctlHostStatus, &status) < 0) status = INT32_MIN;
        if (status >= 0) break;
        if (PfMonotonicUs() - start > kHostAreaWaitUs) return kBcErrBusy;
    }
    uint32_t code = record[0] & 0xFFFFFF;
    int first = (code & 0xF000) ? 64 : 0;
    int slot = -1;
    for (int s = first; s < first + 64; s++) {
        if (!(s_vecBcLock & Bit(s))) {
            slot = s;
            break;
        }
    }
    // Every slot is outstanding: the command area counts as busy.
    if (slot < 0) return kBcErrBusy;
    s_vecBcLock |= Bit(slot);
    LbbRecord r;
    r.word[0] = code | 0x80000000u | uint32_t(slot) << 24;
    memcpy(&r.word[1], &record[1], sizeof(uint32_t) * 7);
    if (PfDevIoctl(g_fdBb, kLbbIoctlHostWrite, &r) < 0) {
        s_vecBcLock &= ~Bit(slot);
        return kBcErrFailed;
    }
    s_sendTime[slot] = PfMonotonicUs();
    return slot;
}

int bcWaitAckOld(int ticket, uint32_t* results, uint32_t flags) {
    if (ticket < 0 || ticket >= kSlots || !(s_vecBcLock & Bit(ticket))) return kBcErrTicket;
    int64_t deadline = PfMonotonicUs() + kBcAckWaitUs;
    bool once = flags & kBcAckPollOnce;
    for (;;) {
        if (!(s_vecBcRecv & Bit(ticket))) {
            int64_t left = deadline - PfMonotonicUs();
            FdRead(once ? 0 : left);
        }
        int result = 0;
        if (s_vecBcRecv & Bit(ticket)) {
            const LbbRecord& a = s_aBcRecvBuf[ticket];
            result = static_cast<int32_t>(a.word[1]);
            if (results) memcpy(results, &a.word[2], sizeof(uint32_t) * bcAckResultCount(flags));
            if (result != 0) Unlock(ticket);
            else s_vecBcRecv &= ~Bit(ticket);  // not final yet: keep the slot for the real answer
        }
        if (once || result != 0) return result;
        if (PfMonotonicUs() >= deadline) return kBcErrDriver;
    }
}

int bcCmdGetWait(int ticket) {
    if (ticket < 0 || ticket >= kSlots || !(s_vecBcLock & Bit(ticket))) return kBcErrFailed;
    BcLockGuard g;
    if (!(s_vecBcRecv & Bit(ticket))) FdRead(0);
    if (s_vecBcRecv & Bit(ticket)) {
        Unlock(ticket);
        return 1;
    }
    return PfMonotonicUs() - s_sendTime[ticket] > kGetWaitLimitUs ? kBcErrFailed : 0;
}
