// Port I/O and the LPC bridge's PCI configuration, as the DIP-switch module uses them.
// Served by a simulated chipset (GPIO and power-management blocks with the board's eight
// switch inputs and two LEDs) unless ZV_PORT_IO=real asks for the machine's own ports.
#pragma once

#include <cstddef>
#include <cstdint>

// Port rights (iopl): 0 granted, -1 refused.
int PfIopl(int level);
uint32_t PfInl(uint16_t port);
void PfOutl(uint32_t value, uint16_t port);
void PfOutb(uint8_t value, uint16_t port);
// Reads a PCI configuration file: the bytes read, or -1 when it does not open.
long PfPciConfigRead(const char* path, void* buffer, size_t bytes);
// Checks ZV_PORT_IO at start (unset, sim or real): -1 with a message for any other value.
int PfPortSettingCheck();

// Simulated chipset.
constexpr uint16_t kPfSimGpioBase = 0x0480;
constexpr uint16_t kPfSimPmBase = 0x0400;
// The switch byte as the board wires it: bit i closed drives input level bit kPfSwitchLevelBit[i] low.
constexpr int kPfSwitchLevelBit[8] = {2, 3, 4, 7, 8, 9, 10, 11};

void PfSimPortReset();
// Switch byte: bit 0 TEST, bit 1 SERVICE, bits 2-7 the DIP switches; a set bit is closed.
void PfSimPortSetSwitches(uint8_t closed);
void PfSimPortSetPushButton(int index, bool pressed);  // 0 TEST, 1 SERVICE
uint32_t PfSimPortRegister(uint16_t port);
void PfSimPortSetRegister(uint16_t port, uint32_t value);
// LEDs as lit: bit 0 LED 1 (pin 20 low), bit 1 LED 2 (pin 19 low).
int PfSimPortLeds();
uint64_t PfSimPortDelayWrites();  // one-byte writes to port 0x80
void PfSimPortSetIoplRefused(bool refused);
void PfSimPortSetPciAbsent(bool absent);
