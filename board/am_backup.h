// Backup devices and records: the main board's EEPROM and the baseboard's backup SRAM behind
// device descriptors, and fixed-size records kept twice on them, each with a CRC-32 word and
// optionally an identification text.
#pragma once

#include <cstdint>

struct AM_BACKUP_DEVICE_INFO {
    uint32_t size;       // bytes on the device
    uint32_t alignment;  // offsets and sizes are multiples of it
    // Each → size or a negative code; a missing function makes the access give -16.
    int (*read)(uint32_t offset, void* buffer, uint32_t size);
    int (*write)(const void* buffer, uint32_t offset, uint32_t size);
    int (*copy)(uint32_t from, uint32_t to, uint32_t size);
};

extern const AM_BACKUP_DEVICE_INFO amBackupDevInfo_MbEeprom;
extern const AM_BACKUP_DEVICE_INFO amBackupDevInfo_BbBuSram;
extern const AM_BACKUP_DEVICE_INFO amBackupDevInfo_BbEeprom;

constexpr int kAmBackupIdBytes = 8;

// One copy of a record; records are declared as a pair, primary then secondary.
struct AM_BACKUP_RECORD {
    const AM_BACKUP_DEVICE_INFO* device;
    uint32_t offset;
    uint32_t size;   // CRC and id included
    uint32_t hasCrc;  // the first word holds the CRC
    uint32_t hasId;   // an 8-byte id text follows the CRC word (or starts the record)
    char id[kAmBackupIdBytes];
};

// The CRC word that defaults carry until their first write.
constexpr uint32_t kAmBackupDefaultMarker = 0x5555AAAA;

// Codes of the module (device failures are -1 to -9).
constexpr int kAmBackupBadArgument = -11;
constexpr int kAmBackupBadRange = -13;
constexpr int kAmBackupCrcError = -14;
constexpr int kAmBackupIdError = -15;
constexpr int kAmBackupNoFunction = -16;

extern int amBackupDebugLevel;
extern const char* amBackupVersion;

int amBackupInit();
int amBackupExit();
int amBackupIsReady();

int amBackupIsValidAddress(const AM_BACKUP_DEVICE_INFO* device, uint32_t offset, uint32_t size);
int amBackupRead(const AM_BACKUP_DEVICE_INFO* device, uint32_t offset, void* buffer, uint32_t size);
int amBackupWrite(const AM_BACKUP_DEVICE_INFO* device, const void* buffer, uint32_t offset, uint32_t size);
int amBackupCopy(const AM_BACKUP_DEVICE_INFO* device, uint32_t from, uint32_t to, uint32_t size);

// 0, the device's negative result, -14 (CRC) or -15 (id); -11 for null arguments.
int amBackupRecordRead(const AM_BACKUP_RECORD* record, void* buffer);
// Fills in the id and the CRC of buffer first.
int amBackupRecordWrite(void* buffer, const AM_BACKUP_RECORD* record);
// Over a pair: a device failure of the primary is returned as it is; anything from -10 down
// (range, missing function, CRC, id) falls back to the secondary.
int amBackupRecordReadDup(const AM_BACKUP_RECORD* records, void* buffer);
// The secondary is written unless the primary's device failed.
int amBackupRecordWriteDup(void* buffer, const AM_BACKUP_RECORD* records);
int amBackupRecordCopy(const AM_BACKUP_RECORD* from, const AM_BACKUP_RECORD* to);
int amBackupRecordCheckValid(const AM_BACKUP_RECORD* record, const void* buffer);
int amBackupRecordValidate(const AM_BACKUP_RECORD* record, void* buffer);

// The device functions behind the descriptors.
int amBackupWrapper_MbEepromRead(uint32_t offset, void* buffer, uint32_t size);
int amBackupWrapper_MbEepromWrite(const void* buffer, uint32_t offset, uint32_t size);
int amBackupWrapper_MbEepromCopy(uint32_t from, uint32_t to, uint32_t size);
int amBackupWrapper_BbBuSramRead(uint32_t offset, void* buffer, uint32_t size);
int amBackupWrapper_BbBuSramWrite(const void* buffer, uint32_t offset, uint32_t size);
