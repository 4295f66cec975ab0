// Port I/O: the simulated chipset, or the machine's ports when ZV_PORT_IO=real.
#include "platform/pf_port.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/pf_file.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define ZV_HAVE_PORT_IO 1
#endif

namespace {

constexpr const char* kBridgeConfigPath = "/proc/bus/pci/00/1f.0";
constexpr int kRegisters = 64;

struct SimPort {
    uint16_t port;
    uint32_t value;
};

std::mutex s_lock;
SimPort s_regs[kRegisters];
int s_regCount;
uint64_t s_delayWrites;
bool s_ioplRefused, s_pciAbsent;
bool s_started;

bool Real() {
    const char* v = getenv("ZV_PORT_IO");
    return v && strcmp(v, "real") == 0;
}

uint32_t* Reg(uint16_t port) {
    for (int i = 0; i < s_regCount; i++)
        if (s_regs[i].port == port) return &s_regs[i].value;
    if (s_regCount == kRegisters) return nullptr;
    s_regs[s_regCount] = {port, 0xFFFFFFFFu};
    return &s_regs[s_regCount++].value;
}

void ResetLocked() {
    s_regCount = 0;
    s_delayWrites = 0;
    s_ioplRefused = s_pciAbsent = false;
    // Power-on values: pins in their native functions, outputs high, every input open (high).
    *Reg(kPfSimGpioBase + 0x00) = 0x1A003180u;
    *Reg(kPfSimGpioBase + 0x0C) = 0x00180000u;
    *Reg(kPfSimGpioBase + 0x30) = 0x00000003u;
    *Reg(kPfSimGpioBase + 0x38) = 0xFFFFFFFFu;
    *Reg(kPfSimPmBase + 0x34) = 0x00000000u;
    s_started = true;
}

void EnsureStarted() {
    if (!s_started) ResetLocked();
}

uint32_t LevelMask() {
    uint32_t m = 0;
    for (int b : kPfSwitchLevelBit) m |= 1u << b;
    return m;
}

}  // namespace

int PfPortSettingCheck() {
    const char* v = getenv("ZV_PORT_IO");
    if (!v || !*v || strcmp(v, "sim") == 0 || strcmp(v, "real") == 0) return 0;
    fprintf(stderr, "ZV_PORT_IO=%s: not a setting; use sim (the simulated chipset) or real (the machine's own ports, "
            "which needs root)\n", v);
    return -1;
}

int PfIopl(int level) {
#ifdef ZV_HAVE_PORT_IO
    if (Real()) return iopl(level) == 0 ? 0 : -1;
#endif
    if (Real()) return -1;
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    return level > 0 && s_ioplRefused ? -1 : 0;
}

uint32_t PfInl(uint16_t port) {
#ifdef ZV_HAVE_PORT_IO
    if (Real()) return inl(port);
#endif
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    uint32_t* r = Reg(port);
    return r ? *r : 0xFFFFFFFFu;
}

void PfOutl(uint32_t value, uint16_t port) {
#ifdef ZV_HAVE_PORT_IO
    if (Real()) {
        outl(value, port);
        return;
    }
#endif
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    // The input-level register follows the pins, not the program.
    if (port == kPfSimGpioBase + 0x38) return;
    if (uint32_t* r = Reg(port)) *r = value;
}

void PfOutb(uint8_t value, uint16_t port) {
#ifdef ZV_HAVE_PORT_IO
    if (Real()) {
        outb(value, port);
        return;
    }
#endif
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    if (port == 0x80) {
        s_delayWrites++;
        return;
    }
    if (uint32_t* r = Reg(port)) *r = (*r & ~0xFFu) | value;
}

long PfPciConfigRead(const char* path, void* buffer, size_t bytes) {
    if (Real()) {
        FILE* f = PfFileOpenStream(path, O_RDONLY, nullptr);
        if (!f) return -1;
        size_t n = fread(buffer, 1, bytes, f);
        fclose(f);
        return static_cast<long>(n);
    }
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    if (s_pciAbsent || strcmp(path, kBridgeConfigPath) != 0) return -1;
    uint8_t cfg[256] = {};
    // Vendor and device id, then the two I/O base registers (bit 0 marks I/O space).
    const uint32_t id = 0x24C08086u, pm = kPfSimPmBase | 1u, gpio = kPfSimGpioBase | 1u;
    memcpy(cfg, &id, 4);
    memcpy(cfg + 0x40, &pm, 4);
    memcpy(cfg + 0x58, &gpio, 4);
    size_t n = bytes < sizeof cfg ? bytes : sizeof cfg;
    memcpy(buffer, cfg, n);
    return static_cast<long>(n);
}

void PfSimPortReset() {
    std::lock_guard<std::mutex> g(s_lock);
    ResetLocked();
}

void PfSimPortSetSwitches(uint8_t closed) {
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    uint32_t* r = Reg(kPfSimGpioBase + 0x38);
    uint32_t low = 0;
    for (int i = 0; i < 8; i++)
        if (closed & (1u << i)) low |= 1u << kPfSwitchLevelBit[i];
    *r = (*r | LevelMask()) & ~low;
}

void PfSimPortSetPushButton(int index, bool pressed) {
    if (index < 0 || index > 1) return;
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    uint32_t bit = 1u << kPfSwitchLevelBit[index];
    uint32_t* r = Reg(kPfSimGpioBase + 0x38);
    *r = pressed ? (*r & ~bit) : (*r | bit);
}

uint32_t PfSimPortRegister(uint16_t port) {
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    uint32_t* r = Reg(port);
    return r ? *r : 0xFFFFFFFFu;
}

void PfSimPortSetRegister(uint16_t port, uint32_t value) {
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    if (uint32_t* r = Reg(port)) *r = value;
}

int PfSimPortLeds() {
    uint32_t out = PfSimPortRegister(kPfSimGpioBase + 0x0C);
    return (out & (1u << 20) ? 0 : 1) | (out & (1u << 19) ? 0 : 2);
}

uint64_t PfSimPortDelayWrites() {
    std::lock_guard<std::mutex> g(s_lock);
    return s_delayWrites;
}

void PfSimPortSetIoplRefused(bool refused) {
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    s_ioplRefused = refused;
}

void PfSimPortSetPciAbsent(bool absent) {
    std::lock_guard<std::mutex> g(s_lock);
    EnsureStarted();
    s_pciAbsent = absent;
}
