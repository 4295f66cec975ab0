// The main board's serial EEPROM (M24Cxx family, 8 KB, two-byte addresses) over the SMBus of
// the Linux i2c character device: byte-addressed read, write and copy of any range.
#pragma once

#include <cstdint>

#include "platform/i2c/pf_i2c.h"

struct AM_EEPROM_CONTEXT {
    int32_t initialized;
    int fd;                // -1 when closed
    unsigned long funcs;   // the adapter's function bits
    int64_t writeDelayUs;  // pause after each byte write
};

constexpr int64_t kAmEepromWriteDelayUs = 1500;
constexpr int kAmEepromPageMax = 31;       // data bytes of one page write
constexpr uint32_t kAmEepromCopyPiece = 256;

// Failures besides kAmErrFailed (no device, a null buffer).
constexpr int kAmEepromErrAdapter = -2;   // the adapter lacks a function, or the address cannot be set
constexpr int kAmEepromErrAddress = -3;   // setting the chip's address pointer failed
constexpr int kAmEepromErrRead = -4;
constexpr int kAmEepromErrWrite = -5;
constexpr int kAmEepromErrTransfer = -6;  // an SMBus transfer failed

extern AM_EEPROM_CONTEXT amEepromContext;
extern int amEepromDebugLevel;
extern const char* amEepromVersion;

// 0; -1 the device does not open; -2 the adapter lacks a needed function, its functions cannot
// be read or the slave cannot be selected (the device is closed again).
int amEepromInit();
int amEepromExit();
// 0, -1 for a null buffer, or the failing transfer's code.
int amEepromRead(uint32_t address, void* buffer, uint32_t size);
int amEepromWrite(const void* buffer, uint32_t address, uint32_t size);
// Copies in pieces of at most 256 bytes; overlapping ranges come out as the source was.
int amEepromCopy(uint32_t from, uint32_t to, uint32_t size);
// "i2csleep" sets the pause after each byte write in microseconds; other names are ignored.
void amEepromSetWorkaround(const char* name, int64_t value);

// SMBus transfers: 0 (or the block length read), -6 when the transfer fails.
int amEepromSmbusAccess(uint8_t readWrite, uint8_t command, uint32_t size, I2cSmbusData* data);
int amEepromReadByte(uint8_t* value);
int amEepromWriteByte(uint8_t value);
int amEepromReadByteData(uint8_t command, uint8_t* value);
int amEepromWriteByteData(uint8_t command, uint8_t value);
int amEepromReadWordData(uint8_t command, uint16_t* value);
int amEepromWriteWordData(uint8_t command, uint16_t value);
int amEepromReadBlockData(uint8_t command, uint8_t* out);  // out: 32 bytes
int amEepromWriteBlockData(uint8_t command, uint8_t length, const uint8_t* data);

// Chip operations: 0, or -3 (address set), -4 (read), -5 (write).
int amEepromM24CxxRandomAddressRead(uint32_t address, uint8_t* value);
int amEepromM24CxxCurrentAddressRead(uint8_t* value);
int amEepromM24CxxByteWrite(uint32_t address, uint8_t value);
int amEepromM24CxxPageWrite(uint32_t address, const uint8_t* data, int size);
