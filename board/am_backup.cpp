// Backup devices and duplicated, CRC-checked records.
#include "board/am_backup.h"

#include <cstring>

#include "board/am_eeprom.h"
#include "board/am_lib.h"
#include "board/bc_lib.h"
#include "board/internal/am_crc32.h"
#include "board/internal/am_debug.h"

int amBackupDebugLevel = 0;
const char* amBackupVersion = "\namBackup Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

const AM_BACKUP_DEVICE_INFO amBackupDevInfo_MbEeprom = {
    0x2000, 1, amBackupWrapper_MbEepromRead, amBackupWrapper_MbEepromWrite, amBackupWrapper_MbEepromCopy};
const AM_BACKUP_DEVICE_INFO amBackupDevInfo_BbBuSram = {
    0x40000, 4, amBackupWrapper_BbBuSramRead, amBackupWrapper_BbBuSramWrite, nullptr};
const AM_BACKUP_DEVICE_INFO amBackupDevInfo_BbEeprom = {0x2000, 1, nullptr, nullptr, nullptr};

namespace {

int s_ready = 0;

constexpr uint32_t kCrcBytes = 4;
// The SRAM copies want word-aligned buffers; others go through this one.
constexpr uint32_t kBounceBytes = 4096;

bool IsDeviceFailure(int r) { return r <= -1 && r >= -9; }

// Where the id starts, and the smallest size a record of this shape can have.
uint32_t IdOffset(const AM_BACKUP_RECORD* r) { return r->hasCrc ? kCrcBytes : 0; }
uint32_t MinimumSize(const AM_BACKUP_RECORD* r) {
    return (r->hasCrc ? kCrcBytes : 0) + (r->hasId ? kAmBackupIdBytes : 0);
}

uint32_t CrcOf(const AM_BACKUP_RECORD* r, const uint8_t* p) { return AmCrc32Stored(p + kCrcBytes, r->size - kCrcBytes); }

uint32_t LoadLe32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void StoreLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

template <typename Transfer>
int Bounced(uint8_t* user, uint32_t offset, uint32_t size, Transfer transfer) {
    alignas(4) static uint8_t bounce[kBounceBytes];
    uint32_t done = 0;
    while (done < size) {
        uint32_t n = size - done < kBounceBytes ? size - done : kBounceBytes;
        if (!transfer(bounce, user + done, offset + done, n)) return kAmErrFailed;
        done += n;
    }
    return static_cast<int>(size);
}

}  // namespace

int amBackupInit() {
    AmCrc32Table();
    s_ready = 1;
    return 0;
}

int amBackupExit() {
    s_ready = 0;
    return 0;
}

int amBackupIsReady() { return s_ready; }

int amBackupWrapper_MbEepromRead(uint32_t offset, void* buffer, uint32_t size) {
    int r = amEepromRead(offset, buffer, size);
    return r == 0 ? static_cast<int>(size) : r;
}

int amBackupWrapper_MbEepromWrite(const void* buffer, uint32_t offset, uint32_t size) {
    int r = amEepromWrite(buffer, offset, size);
    return r == 0 ? static_cast<int>(size) : r;
}

int amBackupWrapper_MbEepromCopy(uint32_t from, uint32_t to, uint32_t size) { return amEepromCopy(from, to, size); }

int amBackupWrapper_BbBuSramRead(uint32_t offset, void* buffer, uint32_t size) {
    if (!(reinterpret_cast<uintptr_t>(buffer) & 3))
        return bcSramCopyFrom(buffer, offset, size) == static_cast<int>(size) ? static_cast<int>(size) : kAmErrFailed;
    return Bounced(static_cast<uint8_t*>(buffer), offset, size, [](uint8_t* b, uint8_t* user, uint32_t at, uint32_t n) {
        if (bcSramCopyFrom(b, at, n) != static_cast<int>(n)) return false;
        memcpy(user, b, n);
        return true;
    });
}

// A write the driver refused is a failure: the caller's record stays dirty and is written again.
int amBackupWrapper_BbBuSramWrite(const void* buffer, uint32_t offset, uint32_t size) {
    if (!(reinterpret_cast<uintptr_t>(buffer) & 3))
        return bcSramCopyTo(offset, buffer, size) == static_cast<int>(size) ? static_cast<int>(size) : kAmErrFailed;
    uint8_t* user = const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer));
    return Bounced(user, offset, size, [](uint8_t* b, uint8_t* from, uint32_t at, uint32_t n) {
        memcpy(b, from, n);
        return bcSramCopyTo(at, b, n) == static_cast<int>(n);
    });
}

int amBackupIsValidAddress(const AM_BACKUP_DEVICE_INFO* device, uint32_t offset, uint32_t size) {
    if (!device) return 0;
    uint32_t align = device->alignment ? device->alignment : 1;
    if (uint64_t(offset) + size > device->size) return 0;
    return offset % align == 0 && size % align == 0 ? 1 : 0;
}

int amBackupRead(const AM_BACKUP_DEVICE_INFO* device, uint32_t offset, void* buffer, uint32_t size) {
    if (!device || !buffer) return kAmBackupBadArgument;
    if (!amBackupIsValidAddress(device, offset, size)) {
        AM_DPRINT(amBackupDebugLevel, "amBackupRead: invalid address.\n");
        return kAmBackupBadRange;
    }
    if (!device->read) return kAmBackupNoFunction;
    return device->read(offset, buffer, size);
}

int amBackupWrite(const AM_BACKUP_DEVICE_INFO* device, const void* buffer, uint32_t offset, uint32_t size) {
    if (!device || !buffer) return kAmBackupBadArgument;
    if (!amBackupIsValidAddress(device, offset, size)) {
        AM_DPRINT(amBackupDebugLevel, "amBackupWrite: invalid address.\n");
        return kAmBackupBadRange;
    }
    if (!device->write) return kAmBackupNoFunction;
    return device->write(buffer, offset, size);
}

int amBackupCopy(const AM_BACKUP_DEVICE_INFO* device, uint32_t from, uint32_t to, uint32_t size) {
    if (!device) return kAmBackupBadArgument;
    if (!amBackupIsValidAddress(device, from, size) || !amBackupIsValidAddress(device, to, size)) {
        AM_DPRINT(amBackupDebugLevel, "amBackupCopy: invalid address.\n");
        return kAmBackupBadRange;
    }
    if (!device->copy) return kAmBackupNoFunction;
    return device->copy(from, to, size);
}

int amBackupRecordCheckValid(const AM_BACKUP_RECORD* record, const void* buffer) {
    if (!record || !buffer) return kAmBackupBadArgument;
    if (record->size < MinimumSize(record)) return kAmBackupBadArgument;
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    if (record->hasCrc) {
        uint32_t crc = CrcOf(record, p), stored = LoadLe32(p);
        if (crc != stored) {
            AM_DPRINT(amBackupDebugLevel, "amBackupRecordCheckValid: crc error. NewCrc=%08X OrgCrc=%08X\n", crc, stored);
            return kAmBackupCrcError;
        }
    }
    if (record->hasId) {
        const char* stored = reinterpret_cast<const char*>(p + IdOffset(record));
        if (strncmp(stored, record->id, kAmBackupIdBytes) != 0) {
            AM_DPRINT(amBackupDebugLevel, "amBackupRecordCheckValid: id error. NewId=%.8s OrgId=%.8s\n", stored,
                      record->id);
            return kAmBackupIdError;
        }
    }
    return 0;
}

int amBackupRecordValidate(const AM_BACKUP_RECORD* record, void* buffer) {
    if (!record || !buffer) return kAmBackupBadArgument;
    if (record->size < MinimumSize(record)) return kAmBackupBadArgument;
    uint8_t* p = static_cast<uint8_t*>(buffer);
    if (record->hasId) {
        char* id = reinterpret_cast<char*>(p + IdOffset(record));
        memset(id, 0, kAmBackupIdBytes);
        strncpy(id, record->id, kAmBackupIdBytes);
    }
    if (record->hasCrc) StoreLe32(p, CrcOf(record, p));
    return 0;
}

int amBackupRecordRead(const AM_BACKUP_RECORD* record, void* buffer) {
    if (!record || !buffer) return kAmBackupBadArgument;
    if (record->size < MinimumSize(record)) return kAmBackupBadArgument;
    int r = amBackupRead(record->device, record->offset, buffer, record->size);
    if (r < 0) return r;
    return amBackupRecordCheckValid(record, buffer);
}

int amBackupRecordWrite(void* buffer, const AM_BACKUP_RECORD* record) {
    if (!record || !buffer) return kAmBackupBadArgument;
    int r = amBackupRecordValidate(record, buffer);
    if (r != 0) return r;
    r = amBackupWrite(record->device, buffer, record->offset, record->size);
    return r < 0 ? r : 0;
}

int amBackupRecordReadDup(const AM_BACKUP_RECORD* records, void* buffer) {
    if (!records || !buffer) return kAmBackupBadArgument;
    int r = amBackupRecordRead(&records[0], buffer);
    if (r == 0 || IsDeviceFailure(r)) return r;
    return amBackupRecordRead(&records[1], buffer);
}

int amBackupRecordWriteDup(void* buffer, const AM_BACKUP_RECORD* records) {
    if (!records || !buffer) return kAmBackupBadArgument;
    int r = amBackupRecordWrite(buffer, &records[0]);
    if (IsDeviceFailure(r)) return r;
    return amBackupRecordWrite(buffer, &records[1]);
}

int amBackupRecordCopy(const AM_BACKUP_RECORD* from, const AM_BACKUP_RECORD* to) {
    if (!from || !to) return kAmBackupBadArgument;
    return amBackupCopy(to->device, from->offset, to->offset, to->size);
}
