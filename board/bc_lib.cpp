// Baseboard command library: device, interface choice, command send and acknowledge, SRAM.
#include "board/bc_lib.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <semaphore.h>

#include "board/internal/bc_internal.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

// Holds the one open device descriptor and carries commands, acknowledges and SRAM copies over it.
// bcLibInit has to succeed first: it opens the device, reads the driver version and chooses
// between the newer ioctls and the numbered slots of the old interface, and sends and waits branch
// on that choice. A semaphore admits one caller at a time to the device. Stopwatches and a masked
// log stand beside this and need no open device.
int g_fdBb = -1;
int bcLibDebugLevel = 0;
const char* bcLibVersion = "\nbcLib Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

// Drivers from 0.15 on take commands through one ioctl and answer through another.
constexpr uint32_t kFirstNewInterfaceVersion = 0x00150000;
constexpr int kStopwatches = 256;

// Exists only from bcLibInit to bcLibExit, which is why sends, waits and SRAM copies test s_open
// before they lock.
sem_t s_sem;
bool s_open;
uint32_t s_DrvVer;
int s_bUse015ioctl;
uint32_t s_logMask;
timeval s_tv[kStopwatches];
// The version, revision and date getters return pointers into these buffers, so the next call of
// the same getter overwrites the text.
char s_versionText[32], s_revisionText[8], s_dateText[16];

int WaitAckNew(int ticket, uint32_t* results, uint32_t flags) {
    int64_t deadline = PfMonotonicUs() + kBcAckWaitUs;
    for (;;) {
        // The driver answers in the same record, so each round starts from a cleared one with the
        // ticket put in again.
        LbbRecord r = {};
        r.word[0] = static_cast<uint32_t>(ticket);
        if (PfDevIoctl(g_fdBb, kLbbIoctlGetAck, &r) < 0) return kBcErrDriver;
        int result = 0;
        if (r.word[0] & kLbbAckArrived) {
            // An acknowledge whose status word is 0 is not final: its result words are copied, but
            // the loop goes on unless only one poll was asked for.
            result = static_cast<int32_t>(r.word[1]);
            if (results) memcpy(results, &r.word[2], sizeof(uint32_t) * bcAckResultCount(flags));
        }
        if ((flags & kBcAckPollOnce) || result != 0) return result;
        // A firmware that never answers must not hang the caller.
        if (PfMonotonicUs() >= deadline) return kBcErrDriver;
        PfSleepUs(100);
    }
}

}  // namespace

void bcLock() {
    // A signal can end sem_wait without the lock being taken; only then is the wait repeated.
    while (sem_wait(&s_sem) != 0 && errno == EINTR) {
    }
}
void bcUnlock() { sem_post(&s_sem); }

int bcLibInit() {
    if (s_open) return 1;
    int fd = PfDevOpen(kLbbDevicePath, O_RDWR);
    if (fd < 0) return 0;
    // Set before s_open because bcDrainTargetCommands below already reads through it.
    g_fdBb = fd;
    sem_init(&s_sem, 0, 1);
    uint8_t v[4] = {};
    if (PfDevIoctl(fd, kLbbIoctlGetVersion, v) < 0 || (!v[0] && !v[1] && !v[2] && !v[3]))
        s_DrvVer = 0;
    else
        s_DrvVer = uint32_t(v[0]) << 24 | uint32_t(v[1]) << 16 | uint32_t(v[2]) << 8 | v[3];
    // Only the upper two bytes decide: 0x00154103 counts as 0x00150000 and is new, 0x00146200 is
    // old. A version that could not be read is 0 and also takes the old interface.
    s_bUse015ioctl = (s_DrvVer & 0xFFFF0000u) >= kFirstNewInterfaceVersion;
    if (!s_bUse015ioctl) {
        bcLibInitOld();
        // Done before and again after the start, to clear answers left waiting before the first
        // command is sent.
        bcDrainTargetCommands();
    }
    if (!bcShmInit() || PfDevIoctl(fd, kLbbIoctlStart, nullptr) < 0) {
        // s_open is still false here, so after this cleanup bcLibInit can be called again.
        PfDevClose(fd);
        g_fdBb = -1;
        sem_destroy(&s_sem);
        return 0;
    }
    if (!s_bUse015ioctl) bcDrainTargetCommands();
    s_open = true;
    return 1;
}

int bcLibExit() {
    if (s_open) {
        PfDevClose(g_fdBb);
        g_fdBb = -1;
        sem_destroy(&s_sem);
        s_open = false;
    }
    return 1;
}

int bcLibIsOpen() { return s_open ? 1 : 0; }
uint32_t bcGetDriverVersion() { return s_DrvVer; }
int bcIsUse015ioctl() { return s_bUse015ioctl; }

const char* bcGetVersionString() {
    // 0x00154103 gives "0.15A"; its last byte is the revision, "3".
    snprintf(s_versionText, sizeof s_versionText, "%x.%02x%c", s_DrvVer >> 24, (s_DrvVer >> 16) & 0xFF,
             static_cast<char>((s_DrvVer >> 8) & 0xFF));
    return s_versionText;
}

const char* bcGetRevisionString() {
    snprintf(s_revisionText, sizeof s_revisionText, "%u", s_DrvVer & 0xFF);
    return s_revisionText;
}

const char* bcGetBasefirmDateString(const uint8_t* date) {
    if (!date) return "";
    // The bytes are printed as hex digits, so they are expected in BCD. The last two lose a
    // leading zero: 0x03 prints as 3.
    snprintf(s_dateText, sizeof s_dateText, "%02hhx%02hhx/%hhx/%hhx", date[0], date[1], date[2], date[3]);
    return s_dateText;
}

int bcSendBaseCommand(const uint32_t* record) {
    if (!s_open || !record) return kBcErrFailed;
    BcLockGuard g;
    if (!s_bUse015ioctl) return bcWriteHostCommand(record);
    LbbRecord r;
    memcpy(r.word, record, sizeof r.word);
    PfDevIoctl(g_fdBb, kLbbIoctlSendCommand, &r);
    // Success is read from word 0, which the driver replaces, and not from the ioctl's return
    // value. Clearing the top bit makes the ticket a non-negative int.
    return (r.word[0] & kLbbAckArrived) ? static_cast<int>(r.word[0] & 0x7FFFFFFF) : kBcErrFailed;
}

int bcWaitAck(int ticket, uint32_t* results, uint32_t flags) {
    // Lets callers pass the result of a send straight in without testing it.
    if (ticket == -1) {
        bcLog(1, "[%s] ID=%08X\n", "bcWaitAck", -1);
        return kBcErrDriver;
    }
    if (!s_open) return kBcErrDriver;
    // Held for the whole wait, so other senders are blocked until the answer or the deadline
    // comes.
    BcLockGuard g;
    return s_bUse015ioctl ? WaitAckNew(ticket, results, flags) : bcWaitAckOld(ticket, results, flags);
}

static int SramTransfer(unsigned long request, uint64_t first, uint64_t second, uint32_t size) {
    if (!s_open) return kBcErrFailed;
    // The destination comes first: the SRAM offset for a write, the buffer address for a read.
    LbbSramCopy c{first, second, size};
    BcLockGuard g;
    return PfDevIoctl(g_fdBb, request, &c) < 0 ? kBcErrFailed : static_cast<int>(size);
}

int bcSramCopyTo(uint32_t sramOffset, const void* buffer, uint32_t size) {
    // Joining the three values tests them at once, as a low bit set in one of them survives:
    // offset 64 with size 6 leaves 2 and is refused.
    if ((sramOffset | size | reinterpret_cast<uintptr_t>(buffer)) & 3) return kBcErrFailed;
    return SramTransfer(kLbbIoctlSramWrite, sramOffset, reinterpret_cast<uintptr_t>(buffer), size);
}

int bcSramCopyFrom(void* buffer, uint32_t sramOffset, uint32_t size) {
    if ((sramOffset | size | reinterpret_cast<uintptr_t>(buffer)) & 3) return kBcErrFailed;
    return SramTransfer(kLbbIoctlSramRead, reinterpret_cast<uintptr_t>(buffer), sramOffset, size);
}

int bcSramSet(uint32_t sramOffset, uint8_t value, uint32_t size) {
    if ((sramOffset | size) & 3) return kBcErrFailed;
    // Each word holds the fill byte as its value.
    const uint32_t word = value;
    // Each word is a transfer of its own, so a failure partway leaves the earlier words written.
    for (uint32_t i = 0; i < size; i += 4)
        if (bcSramCopyTo(sramOffset + i, &word, 4) < 0) return kBcErrFailed;
    return static_cast<int>(size);
}

void bcStartTime(int index) {
    if (index >= 0 && index < kStopwatches) gettimeofday(&s_tv[index], nullptr);
}

int64_t bcSubTv(const timeval* a, const timeval* b) {
    if (!a || !b) return 0;
    // The microsecond part may be negative and still add up: 5 s 100 us minus 4 s 900000 us is
    // 1000000 - 899900 = 100100.
    return (int64_t(a->tv_sec) - b->tv_sec) * 1000000 + (int64_t(a->tv_usec) - b->tv_usec);
}

int64_t bcSnapTime(int index) {
    if (index < 0 || index >= kStopwatches) return kBcErrFailed;
    timeval now;
    // This is wall-clock time, so setting the system clock between start and snap shifts the
    // result.
    gettimeofday(&now, nullptr);
    return bcSubTv(&now, &s_tv[index]);
}

int64_t bcSnapTimeP(int index) {
    int64_t us = bcSnapTime(index);
    // A mask of all ones prints as soon as one bit of the log mask is set; with a log mask of 0
    // the time is only returned.
    bcLog(0xFFFFFFFFu, "time[%d] %lld us\n", index, static_cast<long long>(us));
    return us;
}

void bcLog(uint32_t mask, const char* format, ...) {
    if (!(mask & s_logMask) || !format) return;
    char text[256];
    va_list ap;
    va_start(ap, format);
    // Longer messages are cut to 255 characters.
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    printf("(BC):%s", text);
}

uint32_t bcSetLogMask(uint32_t mask) {
    uint32_t old = s_logMask;
    s_logMask = mask;
    return old;
}
