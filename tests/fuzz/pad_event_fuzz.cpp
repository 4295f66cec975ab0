// Joystick device events from outside: whatever 8-byte events a device delivers (button and
// axis numbers past the tables, init bits, unknown types, a torn last event), the ports keep
// them inside their raw tables and the pads read keys and analog values a key and a channel
// can hold.
//
// Input: the device's axis and button counts, then the event bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "framework/zv_pad.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Every key and channel assigned from the device on port A, the game's kind of assign text.
const char kAssign[] =
    "ASSIGN {\n"
    "  ASSIGN_PORT_A {\n"
    "    ZV_PAD_A(KIND = \"Btn\") { 0 }  ZV_PAD_B(KIND = \"Btn\") { 31 }  ZV_PAD_START(KIND = \"Btn\") { 7 }\n"
    "    ZV_PAD_UP(KIND = \"Axe\") { 1, \"<\", -16000.0 }  ZV_PAD_DOWN(KIND = \"Axe\") { 1, \">\", 16000.0 }\n"
    "    ZV_PAD_AKEY_X1(KIND = \"Axe\") { 0, -32767, 0, 32767 }  ZV_PAD_AKEY_Y1(KIND = \"Axe\") { 15, 32767, 0, -32767 }\n"
    "  }\n"
    "}\n";

struct Event {
    uint32_t time;
    int16_t value;
    uint8_t type, number;
};
static_assert(sizeof(Event) == 8, "the driver's event");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    uint8_t seed[2 + 8 * 6] = {6, 12};
    const Event events[] = {{0, 1, 0x81, 0}, {0, -20000, 0x82, 1}, {4, 32767, 2, 0},
                            {8, 1, 1, 31}, {8, -32768, 2, 15}, {9, 0, 1, 0}};
    memcpy(seed + 2, events, sizeof events);
    ZvFuzzSeed("device", seed, sizeof seed);
    const Event past[] = {{0, 1, 1, 200}, {0, 1234, 2, 16}, {0, 1, 0x7F, 3}};
    uint8_t odd[2 + sizeof past + 3] = {20, 40};
    memcpy(odd + 2, past, sizeof past);
    ZvFuzzSeed("past-the-tables", odd, sizeof odd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A pipe holds 64 KiB; the port must read everything without blocking.
    if (size < 2 || size > 32768) return 0;
    int fds[2];
    if (pipe(fds) != 0) return 0;
    if (write(fds[1], data + 2, size - 2) != ssize_t(size - 2)) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    ZvPadServerInitLibrary();
    ZvPadServerInit();
    ZvPadServerAssignKey(kAssign);
    ZvPad pad(0);
    ZvPadServerExecute();
    _ZvPadAttachDevice(0, fds[0], data[0], data[1]);
    for (int frame = 0; frame < 3; ++frame) {
        ZvPadServerExecute();
        pad.Process();
        const ZvPadPort& p = ZvPadServerGetCurrent()->m_ports[0];
        for (int k = 1; k < kZvPadAssignAnalog; ++k) ZvFuzzCheck(p.assigned[k] == 0 || p.assigned[k] == kZvPadAssignedOn);
        for (int k = kZvPadAssignAnalog; k < kZvPadAssignHat; ++k)
            ZvFuzzCheck(p.assigned[k] >= -128 && p.assigned[k] <= 127);
        for (int c = 0; c < kZvPadAnalogChannels; ++c) {
            // Channels read upwards negate an assigned value, so -128 reads as 128.
            const int v = pad.ReadAnalogKey(c);
            ZvFuzzCheck(v >= -128 && v <= 128);
        }
        volatile uint64_t keys = pad.ReadKey();
        (void)keys;
    }
    close(fds[1]);
    ZvPadServerFinish();  // closes the read end
    return 0;
}
