// Disk volumes and boot ids: release images laid out directly on a block device (or an image
// file), each introduced by a boot id holding the MD5 digest of every segment; searches,
// checks, installation from a source volume, verification, removal, and the boot id handed to
// the boot program through a temporary file.
#pragma once

#include <cstdint>

constexpr uint32_t kAmDiskSectorBytes = 512;
constexpr uint32_t kAmDiskBootIdMax = 32768;
constexpr uint32_t kAmDiskBootIdMin = 2048;
constexpr uint32_t kAmDiskPiece = 2048;  // data move in pieces of this size
constexpr int AM_DISK_MAX = 10;
constexpr int kAmDiskSegmentsMax = 2016;
constexpr uint32_t kAmDiskDigestOffset = 512;
constexpr uint32_t kAmDiskTemporaryBytes = 512;

// Failures besides kAmErrFailed (a null argument, an index out of range, a device not open).
constexpr int kAmDiskErrIo = -2;            // a seek, read, write or open failed, or nothing to move
constexpr int kAmDiskErrInvalid = -3;       // an invalid boot id, a failed verification
constexpr int kAmDiskErrNoSource = -4;      // the entry has no source entry
constexpr int kAmDiskErrTemporary = -5;     // the temporary boot id file or its directory
constexpr int kAmDiskErrUnknownBlock = -6;  // an unreadable or unknown block in a source search

// The boot id as stored (little-endian fields).
struct AM_DISK_BOOTID {
    uint32_t crc;         // over bytes 4 to headerSize - 1
    uint32_t headerSize;  // 2048 to 32768, a multiple of 2048
    char magic[4];        // "BTID" release image, "SKIP" control block
    uint8_t format;       // 0
    uint8_t release;
    uint8_t part;
    uint8_t reserved0;
    char gameId[4];
    uint16_t time0;   // release time stamp: the 16-bit element,
    uint8_t time[5];  // then the others
    uint8_t reserved1[5];
    uint32_t areaKb;  // the image's area after the header
    uint32_t dataKb;
    uint32_t segments;
    uint32_t segmentKb;
    uint8_t reserved2[kAmDiskDigestOffset - 48];
    uint8_t md5[kAmDiskSegmentsMax][16];
};
static_assert(sizeof(AM_DISK_BOOTID) == kAmDiskBootIdMax, "boot id layout");

struct AM_DISK_RELEASE {
    int device;
    int64_t sector;
    AM_DISK_BOOTID bootId;
    AM_DISK_RELEASE* source;  // the same image on another volume, for installing
    int32_t install;          // the boot id and segments are to be written from the source
    int32_t invalidSegments;
    int64_t invalidKb;
    uint8_t valid[kAmDiskSegmentsMax];
};

struct AM_DISK_TOTALS {
    int64_t segments, dataKb, invalidSegments, invalidKb;
};

struct AM_DISK_VOLUME {
    int device;  // -1 when closed
    int32_t count;
    AM_DISK_RELEASE releases[AM_DISK_MAX];
    int32_t skipped;
    volatile int32_t abort;  // may be set from another thread; long operations return 2
    AM_DISK_TOTALS totals;
};

struct AM_DISK_PROGRESS {
    int32_t image;
    int32_t segment;
    float percent;
};

extern int amDiskDebugLevel;
extern const char* amDiskVersion;

// Where the boot program looks for the temporary boot id: ZV_TARVBOOT_DIR, default
// "/tmp/tarvboot"; the file is "bootid" in it.
const char* amDiskBootDirectory();

int amDiskInit();
int amDiskExit();
int amDiskSeek(int fd, int64_t sector);
int amDiskRead(int fd, void* buffer, uint32_t size);
int amDiskWrite(int fd, const void* buffer, uint32_t size);
int amDiskClear(int fd, uint8_t fill, int64_t size);

// Size, CRC, magic, format, and a segment table that the header holds and the data fit.
int amDiskBootIdIsValid(const AM_DISK_BOOTID* bootId);
void amDiskBootIdValidate(AM_DISK_BOOTID* bootId);
int amDiskBootIdIsRelease(const AM_DISK_BOOTID* bootId);
int amDiskBootIdIsControl(const AM_DISK_BOOTID* bootId);
int amDiskBootIdIsMatched(const AM_DISK_BOOTID* bootId, const char* gameId, int release);
int amDiskBootIdIsSame(const AM_DISK_BOOTID* bootId, const char* gameId, int release, int part);
int amDiskBootIdIsUpdated(const AM_DISK_BOOTID* image, const AM_DISK_BOOTID* other);
int64_t amDiskBootIdGetNextSectorNo(const AM_DISK_BOOTID* bootId, int64_t sector);
int64_t amDiskBootIdGetSegmentSectorNo(const AM_DISK_BOOTID* bootId, int segment, int64_t sector);
uint32_t amDiskBootIdGetSegmentSize(const AM_DISK_BOOTID* bootId, int segment);
int amDiskBootIdRead(int fd, AM_DISK_BOOTID* bootId);
int amDiskBootIdWrite(int fd, const AM_DISK_BOOTID* bootId);
int amDiskSegmentIsValid(int fd, const AM_DISK_BOOTID* bootId, int segment);
int amDiskSegmentCopy(int from, int to, const AM_DISK_BOOTID* bootId, int segment);
int amDiskBootIdClearTemporary();
int amDiskBootIdWriteTemporary(const AM_DISK_BOOTID* bootId);
int amDiskBootIdReadTemporary(void* buffer);

int amDiskVolumeInit(AM_DISK_VOLUME* volume);
int amDiskVolumeAbort(AM_DISK_VOLUME* volume);
int amDiskVolumeOpen(AM_DISK_VOLUME* volume, const char* path, int flags);
int amDiskSrcVolumeOpen(AM_DISK_VOLUME* volume, const char* path);
int amDiskDstVolumeOpen(AM_DISK_VOLUME* volume, const char* path);
int amDiskVolumeClose(AM_DISK_VOLUME* volume);
int amDiskVolumeSearch(AM_DISK_VOLUME* volume, int64_t sector);
int amDiskSrcVolumeSearch(AM_DISK_VOLUME* volume, const char* gameId, int release, int64_t sector);
int amDiskDstVolumeSearch(AM_DISK_VOLUME* source, AM_DISK_VOLUME* volume, const char* gameId, int release,
                          int64_t sector);
void amDiskVolumeSetProgress(const AM_DISK_VOLUME* volume, int index, int segment, AM_DISK_PROGRESS* progress);
// Results: 0 done, 1 nothing to do, 2 aborted, -1 index out of range or device not open,
// -3 verification failed, -4 no source entry, -2 or the device failure otherwise.
int amDiskVolumeCheckDisk(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeCheckDiskEx(AM_DISK_VOLUME* volume, int index, AM_DISK_PROGRESS* progress);
int amDiskVolumeCopyDisk(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeCopyDiskEx(AM_DISK_VOLUME* volume, int index, AM_DISK_PROGRESS* progress);
int amDiskVolumeVerifyDisk(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeVerifyDiskEx(AM_DISK_VOLUME* volume, int index, AM_DISK_PROGRESS* progress);
int amDiskVolumeCopyBootId(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeVerifyBootId(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeAppend(AM_DISK_VOLUME* volume, AM_DISK_RELEASE* sourceEntry);
int amDiskVolumeDelete(AM_DISK_VOLUME* volume, int index);
int amDiskVolumeClearDiskPadding(AM_DISK_VOLUME* volume, int index, uint8_t fill);
