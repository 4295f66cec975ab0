// The baseboard driver "/dev/lbb" as the baseboard command library uses it: the requests,
// record layouts and address map that the library and the simulated baseboard share.
#pragma once

#include <cstdint>

constexpr const char* kLbbDevicePath = "/dev/lbb";

// ioctl requests.
constexpr unsigned long kLbbIoctlGetVersion = 0x8004BC02;   // out: {major, minor, letter, revision}
constexpr unsigned long kLbbIoctlSendCommand = 0xC020BC06;  // new interface: LbbRecord in/out
constexpr unsigned long kLbbIoctlGetAck = 0xC020BC07;       // new interface: LbbRecord in/out
constexpr unsigned long kLbbIoctlStart = 0x300;             // no argument
constexpr unsigned long kLbbIoctlHostWrite = 0x100;         // old interface: LbbRecord in
constexpr unsigned long kLbbIoctlHostStatus = 0x101;        // old interface: int32 out, < 0 busy
constexpr unsigned long kLbbIoctlTargetRead = 0x201;        // old interface: LbbRecord out
constexpr unsigned long kLbbIoctlSeek = 0x400;              // window offset as the argument value
constexpr unsigned long kLbbIoctlSramWrite = 0x600;         // LbbSramCopy: {sram offset, buffer, size}
constexpr unsigned long kLbbIoctlSramRead = 0x601;          // LbbSramCopy: {buffer, sram offset, size}

// A command or acknowledge record: eight 32-bit words.
struct LbbRecord {
    uint32_t word[8];
};
static_assert(sizeof(LbbRecord) == 32, "driver records are 32 bytes");

// Backup SRAM copy: destination, source (one of them a caller's address) and byte count.
struct LbbSramCopy {
    uint64_t first;
    uint64_t second;
    uint64_t size;
};

constexpr uint32_t kLbbAckArrived = 0x80000000u;  // word 0 of an acknowledge once it is final
constexpr uint32_t kLbbWindowBytes = 0x80000;     // shared-memory window
constexpr uint32_t kLbbSramBytes = 0x40000;       // backup SRAM
// Where things lie in the baseboard's own address space.
constexpr uint32_t kLbbWindowBbAddress = 0x00F00000;
constexpr uint32_t kLbbFlashBbAddress = 0xFFC00000;
constexpr uint32_t kLbbFlashBytes = 0x400000;
// The configuration sector: the last 64 KB of the flash.
constexpr uint32_t kLbbConfigSectorFlashOffset = 0x3F0000;
constexpr uint32_t kLbbConfigSectorBytes = 0x10000;
constexpr uint32_t kLbbConfigSectorBbAddress = kLbbFlashBbAddress + kLbbConfigSectorFlashOffset;
// Its fields (byte offsets into the sector).
constexpr uint32_t kLbbConfigBootLine = 0;  // the firmware boot parameter line, zero-padded
constexpr uint32_t kLbbConfigBootLineBytes = 256;
constexpr uint32_t kLbbConfigMac = 256;     // six bytes
constexpr uint32_t kLbbConfigSerial = 272;  // product serial text
constexpr uint32_t kLbbConfigSerialBytes = 32;
constexpr uint32_t kLbbConfigNetMode = 304;     // network mode word
constexpr uint32_t kLbbConfigNetAddress = 320;  // IP address, netmask, 12 further bytes
constexpr uint32_t kLbbConfigNetAddressBytes = 20;
constexpr uint32_t kLbbConfigHeadBytes = 512;   // the part holding all of the above
// The two firmware boot areas of the flash, each with two build words at kLbbFirmwareBuildWords.
constexpr uint32_t kLbbFirmwareAreaFlashOffset[2] = {0x010000, 0x310000};
constexpr uint32_t kLbbFirmwareBuildWords = 192;

// Command codes the baseboard firmware answers.
enum LbbCommand : uint32_t {
    kLbbCmdSysInit = 0x110,
    kLbbCmdSysInfoGet = 0x120,
    kLbbCmdSysFlashWrite = 0x180,
    kLbbCmdJvsSense = 0x210,
    kLbbCmdJvsUpdate = 0x220,
    kLbbCmdMemEepromWrite = 0x360,
    kLbbCmdMemEepromRead = 0x370,
    kLbbCmdCheatInit = 0x410,
    kLbbCmdCheatStart = 0x430,
    kLbbCmdCheatStop = 0x440,
    kLbbCmdTestEther = 0xE30,
    kLbbCmdTestUsb = 0xE40,
    kLbbCmdTestUart1 = 0xE50,
    kLbbCmdTestUart2 = 0xE60,
    kLbbCmdDebugCommand = 0xF10,
    kLbbCmdDbgMemCopy = 0xF60,
};

// System information record (command 0x120).
constexpr uint32_t kLbbSysInfoBytes = 240;

// The board maker's MAC vendor prefix (simulated flash carries it; the board library checks it).
constexpr uint8_t kLbbVendorMac[3] = {0x02, 0x5A, 0x56};
