// DIP switches, the board's two push buttons and its two LEDs on the chipset's GPIO pins.
#pragma once

#include <cstdint>

// Failures besides kAmErrFailed (not started).
constexpr int kAmDipswErrNull = -2;

struct AM_DIPSW_CONTEXT {
    int32_t ready;
    uint32_t savedA;  // pin function select, low bank
    uint32_t savedB;  // pin function select, high bank
    uint32_t savedC;  // pin direction, high bank
};

extern AM_DIPSW_CONTEXT amDipswContext;
extern int amDipswDebugLevel;
extern const char* amDipswVersion;

int amDipswInit();  // 0, or -1 without port bases
int amDipswExit();  // 0, or -1 when not started
// Switch byte: bit 0 TEST, bit 1 SERVICE, bits 2-7 the DIP switches; 1 is closed.
int amDipswGetData(uint8_t* out);
// Bit 0 lights LED 1, bit 1 LED 2.
int amDipswSetLed(uint32_t bits);
