// Dispatch of board device calls to simulated devices or the real nodes.
#include "platform/pf_device.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pf_sim.h"
#include "platform/pf_time.h"

namespace {

// Simulated handles sit far above any real descriptor so the two never meet.
constexpr int kSimFdBase = 0x40000000;
constexpr int kSimHandles = 32;
constexpr int kSimPaths = 8;

struct SimPath {
    const char* path;
    PfSimDevice* device;
    int forcedMode;  // -1: from the setting
};
struct SimHandle {
    PfSimDevice* device;
    uint64_t position;
};

std::mutex s_lock;
SimPath s_paths[kSimPaths];
int s_pathCount;
SimHandle s_handles[kSimHandles];

struct DeviceSetting {
    const char* path;
    const char* name;
    const char* device;
};
const DeviceSetting kSettings[] = {
    {"/dev/lbb", "ZV_BASEBOARD", "baseboard"},
    {"/dev/i2c/0", "ZV_EEPROM", "EEPROM"},
};

const DeviceSetting* SettingOf(const char* path) {
    for (const DeviceSetting& s : kSettings)
        if (strcmp(path, s.path) == 0) return &s;
    return nullptr;
}

// The mode a setting's value names; unset and empty are the default; -1 for anything else.
int ModeOfValue(const char* v) {
    if (!v || !*v || strcmp(v, "sim") == 0) return kPfDevSim;
    if (strcmp(v, "device") == 0) return kPfDevReal;
    if (strcmp(v, "none") == 0) return kPfDevNone;
    return -1;
}

SimPath* FindPath(const char* path) {
    for (int i = 0; i < s_pathCount; i++)
        if (strcmp(s_paths[i].path, path) == 0) return &s_paths[i];
    return nullptr;
}

SimHandle* HandleOf(int fd) {
    int i = fd - kSimFdBase;
    if (i < 0 || i >= kSimHandles || !s_handles[i].device) return nullptr;
    return &s_handles[i];
}

SimHandle* LockedHandleOf(int fd) {
    std::lock_guard<std::mutex> g(s_lock);
    return HandleOf(fd);
}

int Fail(int err) {
    errno = err;
    return -1;
}

}  // namespace

long PfSimDevice::Read(uint64_t*, void*, size_t) { return -EINVAL; }
long PfSimDevice::Write(uint64_t*, const void*, size_t) { return -EINVAL; }
int PfSimDevice::WaitReadable(int64_t timeoutUs) {
    PfSleepUs(timeoutUs);
    return 0;
}

void PfSimRegisterDevice(const char* path, PfSimDevice* device) {
    std::lock_guard<std::mutex> g(s_lock);
    SimPath* p = FindPath(path);
    if (!p) {
        if (s_pathCount == kSimPaths) return;
        p = &s_paths[s_pathCount++];
        p->path = path;
        p->forcedMode = -1;
    }
    p->device = device;
}

PfDevMode PfDevModeOf(const char* path) {
    {
        std::lock_guard<std::mutex> g(s_lock);
        SimPath* p = FindPath(path);
        if (p && p->forcedMode >= 0) return static_cast<PfDevMode>(p->forcedMode);
    }
    const DeviceSetting* s = SettingOf(path);
    int mode = ModeOfValue(s ? getenv(s->name) : nullptr);
    // A value the start check refused never gets this far; should it, the device is absent.
    return mode < 0 ? kPfDevNone : static_cast<PfDevMode>(mode);
}

int PfDevSettingsCheck() {
    int result = 0;
    for (const DeviceSetting& s : kSettings) {
        const char* v = getenv(s.name);
        int mode = ModeOfValue(v);
        if (mode < 0) {
            fprintf(stderr, "%s=%s: not a setting; use sim (the simulated %s), device (the node %s) or none (no %s)\n",
                    s.name, v, s.device, s.path, s.device);
            result = -1;
            continue;
        }
        if (mode != kPfDevReal) continue;
        struct stat st;
        const char* why = nullptr;
        if (stat(s.path, &st) != 0)
            why = strerror(errno);
        else if (!S_ISCHR(st.st_mode))
            why = "not a device node";
        if (why) {
            fprintf(stderr, "%s=device: %s: %s; use sim for the simulated %s, or none to run without one\n", s.name,
                    s.path, why, s.device);
            result = -1;
        }
    }
    return result;
}

void PfDevSetMode(const char* path, PfDevMode mode) {
    std::lock_guard<std::mutex> g(s_lock);
    SimPath* p = FindPath(path);
    if (p) p->forcedMode = mode == kPfDevSim ? -1 : mode;
}

int PfDevOpen(const char* path, int flags) {
    if (!path) return Fail(EFAULT);
    PfSimEnsureDevices();
    PfDevMode mode = PfDevModeOf(path);
    if (mode == kPfDevNone) return Fail(ENOENT);
    if (mode == kPfDevReal) return open(path, flags);
    std::lock_guard<std::mutex> g(s_lock);
    SimPath* p = FindPath(path);
    if (!p || !p->device) return Fail(ENOENT);
    for (int i = 0; i < kSimHandles; i++) {
        if (!s_handles[i].device) {
            s_handles[i] = {p->device, 0};
            return kSimFdBase + i;
        }
    }
    return Fail(EMFILE);
}

int PfDevClose(int fd) {
    if (fd < kSimFdBase) return close(fd);
    std::lock_guard<std::mutex> g(s_lock);
    SimHandle* h = HandleOf(fd);
    if (!h) return Fail(EBADF);
    *h = {};
    return 0;
}

// The simulated device calls run outside the table lock: a device may take its time (a
// delayed reply) and never closes handles itself.
int PfDevIoctl(int fd, unsigned long request, void* arg) {
    if (fd < kSimFdBase) return ioctl(fd, request, arg);
    SimHandle* h = LockedHandleOf(fd);
    if (!h) return Fail(EBADF);
    int r = h->device->Ioctl(&h->position, request, arg);
    return r < 0 ? Fail(-r) : r;
}

long PfDevRead(int fd, void* buffer, size_t bytes) {
    if (fd < kSimFdBase) return read(fd, buffer, bytes);
    SimHandle* h = LockedHandleOf(fd);
    if (!h) return Fail(EBADF);
    long r = h->device->Read(&h->position, buffer, bytes);
    return r < 0 ? Fail(static_cast<int>(-r)) : r;
}

long PfDevWrite(int fd, const void* buffer, size_t bytes) {
    if (fd < kSimFdBase) return write(fd, buffer, bytes);
    SimHandle* h = LockedHandleOf(fd);
    if (!h) return Fail(EBADF);
    long r = h->device->Write(&h->position, buffer, bytes);
    return r < 0 ? Fail(static_cast<int>(-r)) : r;
}

int PfDevWaitReadable(int fd, int64_t timeoutUs) {
    if (timeoutUs < 0) timeoutUs = 0;
    if (fd < kSimFdBase) {
        if (fd < 0 || fd >= FD_SETSIZE) return Fail(EBADF);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{static_cast<time_t>(timeoutUs / 1000000), static_cast<suseconds_t>(timeoutUs % 1000000)};
        int r = select(fd + 1, &set, nullptr, nullptr, &tv);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    SimHandle* h = LockedHandleOf(fd);
    if (!h) return Fail(EBADF);
    return h->device->WaitReadable(timeoutUs);
}

void PfDevSettleSleepUs(int fd, int64_t us) {
    SimHandle* h = fd < kSimFdBase ? nullptr : LockedHandleOf(fd);
    PfSettleSleepUs(h ? h->device->SettleUs(us) : us);
}
