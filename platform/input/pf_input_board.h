// The inputs of simulated board 0 as both feeds change them, under the bus lock.
#pragma once

#include <cstdint>

// Switch bits of a player's first byte and of the second.
constexpr uint8_t kPfInStart = 0x80;
constexpr uint8_t kPfInService = 0x40;
constexpr uint8_t kPfInPush1 = 0x02;
constexpr uint8_t kPfInPush2 = 0x01;
constexpr uint8_t kPfInPush3 = 0x80;  // second byte
constexpr uint8_t kPfInTest = 0x80;   // system byte

void PfInputSetSwitch(int player, int byteIndex, uint8_t bit, bool on);  // player 0 or 1
void PfInputSetSystem(uint8_t bit, bool on);
void PfInputSetAnalog(int channel, uint16_t value);
void PfInputAddCoins(int slot, int coins);  // slot 0 or 1

// The script feed, for the X feed: a loaded script owns the inputs.
bool PfInputScriptActive();
void PfInputScriptReset();
void PfInputXReset();
