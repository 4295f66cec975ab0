// Baseboard commands: one …Req that sends and returns the ticket, one …Ret that collects the
// acknowledge, and blocking forms; composite operations on the flash configuration sector.
#pragma once

#include <cstddef>
#include <cstdint>

// The flash configuration sector and the system information record are laid out in
// platform/lbb/pf_lbb.h (kLbbConfig…, kLbbSysInfoBytes).
// Pause around the slow memory-read and EEPROM commands.
constexpr int64_t kBcSlowCommandPauseUs = 300000;

struct BC_BASEBOARD_PROPERTY {
    char serial[32];
    uint8_t mac[6];
    uint8_t pad[2];
    uint32_t word[4];  // words 192 and 196 of the two firmware areas
};
static_assert(sizeof(BC_BASEBOARD_PROPERTY) == 56, "baseboard property record");

struct BC_NETWORK_PROPERTY {
    uint32_t mode;
    uint8_t address[20];  // IP address, netmask, then 12 further bytes
};
static_assert(sizeof(BC_NETWORK_PROPERTY) == 24, "network property record");

int bcCmdSysInitReq();
int bcCmdSysInitRet(int ticket);
int bcCmdSysInfoGetReq(uint32_t windowOffset, uint32_t size);
int bcCmdSysInfoGet(void* info);  // 240 bytes; 1 or 0
int bcCmdSysFlashWrite(uint32_t flashOffset, uint32_t windowOffset, uint32_t size);

int bcCmdJvsSenseReq();
int bcCmdJvsSenseRet(int ticket, int* state);  // polls once
int bcCmdJvsSense(int* state);                 // waits
int bcCmdJvsUpdateReq(uint32_t requestOffset, uint32_t requestLength, uint32_t ackOffset, uint32_t ackSize);
int bcCmdJvsUpdateRet(int ticket, uint32_t* offset, uint32_t* length);  // polls once

int bcCmdMemEepromWriteReq(uint32_t a, uint32_t b, uint32_t c);
int bcCmdMemEepromWriteRet(int ticket);
int bcCmdMemEepromWrite(uint32_t a, uint32_t b, uint32_t c);
int bcCmdMemEepromReadReq(uint32_t a, uint32_t b, uint32_t c);
int bcCmdMemEepromReadRet(int ticket);
int bcCmdMemEepromRead(uint32_t a, uint32_t b, uint32_t c);

int bcCmdCheatInitReq();
int bcCmdCheatStartReq(uint32_t a, uint32_t b);
int bcCmdCheatStopReq();

// Tests of the baseboard's interfaces: Ret gives 0 while pending, 1 when passed, -1 failed;
// the blocking forms 1 when passed, else 0.
int bcCmdTestEtherReq();
int bcCmdTestEtherRet(int ticket);
int bcCmdTestEther();
int bcCmdTestUsbReq();
int bcCmdTestUsbRet(int ticket);
int bcCmdTestUsb();
int bcCmdTestUart1Req();
int bcCmdTestUart1Ret(int ticket);
int bcCmdTestUart1();
int bcCmdTestUart2Req();
int bcCmdTestUart2Ret(int ticket);
int bcCmdTestUart2();

int bcCmdDebugCommandReq(uint32_t p, uint32_t data);
int bcCmdDbgMemCopyReq(uint32_t destination, uint32_t source, uint32_t size);
int bcCmdDbgMemCopyRet(int ticket, uint32_t* results);  // three words; polls once

int bcCmdMemReadReq(uint32_t windowOffset, uint32_t address, uint32_t size);
int bcCmdMemReadRet(int ticket);

int bcCmdSysBaseboardPropertyRead(BC_BASEBOARD_PROPERTY* prop);
int bcCmdSysNetworkPropertyRead(BC_NETWORK_PROPERTY* prop);
int bcCmdSysNetworkPropertyWrite(const BC_NETWORK_PROPERTY* prop);
int bcCmdSysMacWrite(const uint8_t* mac);
int bcCmdSysProductSerialWrite(const char* text);
// The firmware boot line for prop's addresses, from the boot settings (ZV_BB_BOOT_*): its
// length, or kBcErrFailed when the settings cannot make a line that fits `size` (nothing
// shortened; the network write then writes nothing and fails).
int bcCmdSysMakeBootLine(char* out, size_t size, const BC_NETWORK_PROPERTY* prop);

int bcCmdTestSdramSetup();
int bcCmdTestSdramResult();
int bcCmdTestMemory(int unused, int64_t microseconds);
