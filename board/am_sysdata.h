// The board's own system records (static information, network settings, credit configuration,
// credit data and bookkeeping) with their places on the backup devices and their defaults.
#pragma once

#include <cstdint>

#include "board/am_backup.h"

struct AM_SYSDATAwH_STATIC {
    uint32_t crc;
    uint8_t reserved[10];
    uint8_t region;      // 0 Japan, 1 USA, 2 export
    char serial[16];     // board serial text
    uint8_t terminator;  // 0
};
static_assert(sizeof(AM_SYSDATAwH_STATIC) == 0x20, "static record");

struct AM_SYSDATAwH_NETWORK_TYPE {
    uint32_t crc;
    uint32_t word[3];
};
static_assert(sizeof(AM_SYSDATAwH_NETWORK_TYPE) == 0x10, "network type record");

// Addresses in network byte order (their bytes as written, 10.0.0.1 is 0A 00 00 01).
struct AM_SYSDATAwH_NETWORK {
    uint32_t crc;
    uint32_t word;
    uint32_t mode;  // bit 0: DHCP
    uint32_t address;
    uint32_t netmask;
    uint32_t gateway;
    uint32_t dns1;
    uint32_t dns2;
};
static_assert(sizeof(AM_SYSDATAwH_NETWORK) == 0x20, "network record");

constexpr int kAmCreditConfigBytes = 32;
constexpr int kAmCreditPlayers = 4;
constexpr int kAmCreditDataBytes = 5;  // per player
constexpr int kAmCreditBookCounters = 16;

struct AM_SYSDATAwH_CREDIT {
    uint32_t crc;
    uint8_t reserved[28];
    uint8_t config[kAmCreditConfigBytes];
};
static_assert(sizeof(AM_SYSDATAwH_CREDIT) == 0x40, "credit record");

struct AM_SYSDATAwH_BACKUP {
    uint32_t crc;
    uint8_t reserved[8];
    uint8_t creditData[kAmCreditPlayers * kAmCreditDataBytes];
    uint32_t bookkeeping[kAmCreditBookCounters];
};
static_assert(sizeof(AM_SYSDATAwH_BACKUP) == 0x60, "backup record");

constexpr uint32_t kAmSysDataConfigBytes = 0x80;
constexpr uint32_t kAmSysDataBootIdCrcBytes = 0x30;

// Descriptor pairs, primary then secondary.
extern const AM_BACKUP_RECORD amSysDataRecord_Static[2];
extern const AM_BACKUP_RECORD amSysDataRecord_Config[2];
extern const AM_BACKUP_RECORD amSysDataRecord_NetworkType[2];
extern const AM_BACKUP_RECORD amSysDataRecord_Eth0[2];
extern const AM_BACKUP_RECORD amSysDataRecord_Eth1[2];
extern const AM_BACKUP_RECORD amSysDataRecord_Credit[2];
extern const AM_BACKUP_RECORD amSysDataRecord_BootIdCrc[2];
extern const AM_BACKUP_RECORD amSysDataRecord_Backup[2];

// The four letters that start the default board serial.
extern const char kAmSysDataModelCode[5];

// Defaults of each record (a null buffer does nothing).
void amSysData_InitStatic(void* record);
void amSysData_InitConfig(void* record);
void amSysData_InitNetworkType(void* record);
void amSysData_InitNetwork(void* record);
void amSysData_InitNetwork0(void* record);
void amSysData_InitNetwork1(void* record);
void amSysData_InitCredit(void* record);
void amSysData_InitBackup(void* record);
void amSysData_InitBootIdCrc(void* record);

// 0, or -1 when both outputs are null; unknown types are 640 x 480.
int amSysDataGetResolution(int type, int* width, int* height);
