// DIP switches over port I/O: program the pins, read them as one byte, drive the LEDs.
#include "board/am_dipsw.h"

#include <cstring>

#include "board/am_lib.h"
#include "board/internal/am_debug.h"
#include "platform/pf_port.h"

AM_DIPSW_CONTEXT amDipswContext;
int amDipswDebugLevel = 0;
const char* amDipswVersion = "\namDipsw Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

constexpr uint16_t kRegA = 0x00;       // from the GPIO base
constexpr uint16_t kRegB = 0x30;       // from the GPIO base
constexpr uint16_t kRegC = 0x34;       // from the power-management base
constexpr uint16_t kRegLevels = 0x38;  // input levels, high bank
constexpr uint16_t kRegOutput = 0x0C;  // output levels, low bank
constexpr uint32_t kBitsA = 0x00180000;
constexpr uint32_t kBitsBC = 0x00000F9C;
constexpr uint32_t kLed1Pin = 1u << 20;
constexpr uint32_t kLed2Pin = 1u << 19;
constexpr uint16_t kDelayPort = 0x80;
constexpr int kLevelBit[8] = {2, 3, 4, 7, 8, 9, 10, 11};

// Every access is followed by the customary write to port 0x80, which gives the bus time.
uint32_t In(uint16_t port) {
    uint32_t v = PfInl(port);
    PfOutb(0, kDelayPort);
    return v;
}
void Out(uint32_t v, uint16_t port) {
    PfOutl(v, port);
    PfOutb(0, kDelayPort);
}

uint16_t G(uint16_t r) { return static_cast<uint16_t>(amLibContext.gpioBase + r); }
uint16_t P(uint16_t r) { return static_cast<uint16_t>(amLibContext.pmBase + r); }

uint32_t SetBits(uint16_t port, uint32_t bits) {
    uint32_t old = In(port);
    Out(old | bits, port);
    return old;
}

void Restore(uint16_t port, uint32_t saved, uint32_t bits) {
    uint32_t now = In(port);
    Out((now & ~bits) | (saved & bits), port);
}

}  // namespace

int amDipswInit() {
    memset(&amDipswContext, 0, sizeof amDipswContext);
    if (!amLibContext.initialized || !amLibContext.pciRead) return kAmErrFailed;
    amDipswContext.savedA = SetBits(G(kRegA), kBitsA);
    amDipswContext.savedB = SetBits(G(kRegB), kBitsBC);
    amDipswContext.savedC = SetBits(P(kRegC), kBitsBC);
    amDipswContext.ready = 1;
    return 0;
}

int amDipswExit() {
    if (!amDipswContext.ready) return kAmErrFailed;
    Restore(G(kRegA), amDipswContext.savedA, kBitsA);
    Restore(G(kRegB), amDipswContext.savedB, kBitsBC);
    Restore(P(kRegC), amDipswContext.savedC, kBitsBC);
    memset(&amDipswContext, 0, sizeof amDipswContext);
    return 0;
}

int amDipswGetData(uint8_t* out) {
    if (!out) return kAmDipswErrNull;
    if (!amDipswContext.ready) return kAmErrFailed;
    uint32_t closed = ~In(G(kRegLevels));  // the pins are active low
    uint8_t b = 0;
    for (int i = 0; i < 8; i++)
        if (closed & (1u << kLevelBit[i])) b |= static_cast<uint8_t>(1u << i);
    *out = b;
    return 0;
}

int amDipswSetLed(uint32_t bits) {
    if (!amDipswContext.ready) return kAmErrFailed;
    uint32_t v = In(G(kRegOutput));
    // A lit LED is a pin driven low.
    v = (bits & 1) ? v & ~kLed1Pin : v | kLed1Pin;
    v = (bits & 2) ? v & ~kLed2Pin : v | kLed2Pin;
    Out(v, G(kRegOutput));
    return 0;
}
