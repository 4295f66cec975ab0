// The cabinet's switches as the game reads them from the arcade server's shared context: the
// system switch word (TEST and SERVICE), the raw switches and gun accelerometers of the
// operator menus. Nothing is read while JVS is not running.
#pragma once

#include <cstdint>

constexpr int kSwSysTest = 0x81;
constexpr int kSwSysService = 0x30002;

struct RawSwitchType {
    int service;
    int test;
    int start[2];
    int push1[2];      // bit 1 of each player's first byte
    int push3[2];      // bit 7 of each player's second byte
    int push2[2];      // bit 0 of each player's first byte
    int16_t analog[8];  // channels 0, 2, 1, 3, 4, 6, 5, 7
};

struct GunAccelAdjustValueType {
    uint16_t x, y;
};

int GetSwSysOn();
int GetSwSysPress();
int GetRawSwitch(RawSwitchType& out);
void GetRawGunAccel(unsigned short* out, int player);
