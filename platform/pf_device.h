// Character devices of the board as the board library sees them: open, ioctl, read, write
// and a readiness wait, in the POSIX manner (-1 with errno on failure). Each device path is
// served by a simulated device unless its setting asks for the real one (ZV_BASEBOARD for
// "/dev/lbb", ZV_EEPROM for "/dev/i2c/0": "sim", the default; "device", the real node;
// "none", absent).
#pragma once

#include <cstddef>
#include <cstdint>

int PfDevOpen(const char* path, int flags);
int PfDevClose(int fd);
int PfDevIoctl(int fd, unsigned long request, void* arg);
long PfDevRead(int fd, void* buffer, size_t bytes);
long PfDevWrite(int fd, const void* buffer, size_t bytes);
// 1 when the device has data to read, 0 when timeoutUs passed first, -1 on failure.
int PfDevWaitReadable(int fd, int64_t timeoutUs);
// A pause of at most us for the device to settle (PfSettleSleepUs): a simulated device that is
// ready sooner ends it then; a real one gets all of it.
void PfDevSettleSleepUs(int fd, int64_t us);

// How a device path is served, from its setting.
enum PfDevMode { kPfDevSim = 0, kPfDevReal = 1, kPfDevNone = 2 };
PfDevMode PfDevModeOf(const char* path);
// Checks ZV_BASEBOARD and ZV_EEPROM at start: a value that is none of sim, device and none,
// or device without its node, gets a message naming the setting and what it accepts; -1 then.
int PfDevSettingsCheck();
// Tests: serve a path a given way, whatever its setting (kPfDevSim restores the default).
void PfDevSetMode(const char* path, PfDevMode mode);

// A simulated device behind a path. Handlers return a non-negative result or -errno.
class PfSimDevice {
public:
    virtual ~PfSimDevice() = default;
    virtual int Ioctl(uint64_t* position, unsigned long request, void* arg) = 0;
    virtual long Read(uint64_t* position, void* buffer, size_t bytes);
    virtual long Write(uint64_t* position, const void* buffer, size_t bytes);
    // 1 readable, 0 not within timeoutUs.
    virtual int WaitReadable(int64_t timeoutUs);
    // How much of a settle pause of us the device still needs (all of it unless it says less).
    virtual int64_t SettleUs(int64_t us) { return us; }
};
// The simulated devices register themselves by path (done once by each device's module).
void PfSimRegisterDevice(const char* path, PfSimDevice* device);
