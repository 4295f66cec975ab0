// The Linux i2c character device as the EEPROM module uses it: adapter functions, slave
// selection and SMBus transfers. The numbers are the kernel's ioctl interface, so the same
// calls work on a real "/dev/i2c/0" (ZV_EEPROM=device).
#pragma once

#include <cstdint>

constexpr const char* kI2cDevicePath = "/dev/i2c/0";

constexpr unsigned long kI2cIoctlSlave = 0x0703;  // argument: the 7-bit slave address
constexpr unsigned long kI2cIoctlFuncs = 0x0705;  // argument: unsigned long* of function bits
constexpr unsigned long kI2cIoctlSmbus = 0x0720;  // argument: I2cSmbusTransfer*
constexpr unsigned long kBlkFlushBuffers = 0x1261;
// Not the kernel's: the end of a run of writes, after which the simulated chip keeps them in
// its image (a real adapter refuses it, and its chip keeps every byte by itself).
constexpr unsigned long kPfI2cIoctlEndWrites = 0x07F0;

// Adapter function bits.
constexpr unsigned long kI2cFuncSmbusReadByte = 0x00020000;
constexpr unsigned long kI2cFuncSmbusWriteByte = 0x00040000;
constexpr unsigned long kI2cFuncSmbusReadByteData = 0x00080000;
constexpr unsigned long kI2cFuncSmbusWriteByteData = 0x00100000;
constexpr unsigned long kI2cFuncSmbusReadWordData = 0x00200000;
constexpr unsigned long kI2cFuncSmbusWriteWordData = 0x00400000;
constexpr unsigned long kI2cFuncSmbusReadBlockData = 0x01000000;
constexpr unsigned long kI2cFuncSmbusWriteBlockData = 0x02000000;

// Transfer directions and sizes.
constexpr uint8_t kI2cSmbusWrite = 0;
constexpr uint8_t kI2cSmbusRead = 1;
constexpr uint32_t kI2cSmbusByte = 1;
constexpr uint32_t kI2cSmbusByteData = 2;
constexpr uint32_t kI2cSmbusWordData = 3;
constexpr uint32_t kI2cSmbusBlockData = 5;
constexpr int kI2cSmbusBlockMax = 32;

union I2cSmbusData {
    uint8_t byte;
    uint16_t word;
    uint8_t block[kI2cSmbusBlockMax + 2];  // block[0] is the length
};

struct I2cSmbusTransfer {
    uint8_t readWrite;
    uint8_t command;
    uint32_t size;
    I2cSmbusData* data;
};

constexpr uint8_t kEepromSlaveAddress = 0x57;
constexpr uint32_t kEepromBytes = 0x2000;
