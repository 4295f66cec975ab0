// Disk low level and boot ids: sector I/O, header checks, the image layout a boot id gives,
// segment digests and copies, and the temporary boot id file of the boot program.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "board/am_disk.h"
#include "board/am_lib.h"
#include "board/am_util.h"
#include "board/internal/am_crc32.h"
#include "board/internal/am_debug.h"
#include "platform/pf_file.h"

// Reads, checks and writes the boot id headers and data segments of disk images through plain file
// descriptors. The read, write and clear helpers work at the descriptor's current position, so a
// caller seeks first and the segment and boot id functions carry on from there.
// amDiskBootIdIsValid is the gate: the sector functions derive positions from header fields
// without checking them again, so they need a boot id that passed it. The temporary boot id is
// written beside its final name and then renamed into place.
int amDiskDebugLevel = 0;
const char* amDiskVersion = "\namDisk Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

bool MagicIs(const AM_DISK_BOOTID* b, const char* m) { return b && memcmp(b->magic, m, 4) == 0; }

// Covers the header from byte 4 up to headerSize. Both callers bound headerSize first: below 4 the
// subtraction would wrap, and a large value would read past the structure.
uint32_t StoredCrc(const AM_DISK_BOOTID* b) {
    return AmCrc32Stored(reinterpret_cast<const uint8_t*>(b) + 4, b->headerSize - 4);
}

bool Invalid(const char* why) {
    AM_DPRINT(amDiskDebugLevel, "amDiskBootIdIsValid: %s\n", why);
    return false;
}

// The segment table of a release image: it must fit the header, and the data and the segment
// slots must fit the image's area, so every layout figure derived from it stays inside.
bool SegmentsFit(const AM_DISK_BOOTID* b) {
    const uint64_t n = b->segments, kb = b->segmentKb, data = b->dataKb;
    if (n > (b->headerSize - kAmDiskDigestOffset) / 16) return Invalid("Invalid segment count.");
    if (n == 0) return data == 0 ? true : Invalid("Invalid data size.");
    if (kb == 0) return Invalid("Invalid segment size.");
    // The last segment must hold some data. With 3 segments of 100 KB, dataKb may be 201 to 300,
    // and areaKb must be at least 300 because the last slot counts in full.
    if (data > n * kb || data <= (n - 1) * kb || n * kb > b->areaKb) return Invalid("Invalid data size.");
    return true;
}

std::string TemporaryPath() { return std::string(amDiskBootDirectory()) + "/bootid"; }

}  // namespace

const char* amDiskBootDirectory() {
    const char* v = getenv("ZV_TARVBOOT_DIR");
    return v && *v ? v : "/tmp/tarvboot";
}

int amDiskInit() {
    AmCrc32Table();
    return 0;
}

int amDiskExit() { return 0; }

int amDiskSeek(int fd, int64_t sector) {
    if (sector < 0 || sector > INT64_MAX / kAmDiskSectorBytes) return kAmDiskErrIo;
    return lseek(fd, static_cast<off_t>(sector * kAmDiskSectorBytes), SEEK_SET) < 0 ? kAmDiskErrIo : 0;
}

// All or nothing: reaching the end before size bytes is an error too, and the position may then
// have moved part of the way.
int amDiskRead(int fd, void* buffer, uint32_t size) {
    uint8_t* p = static_cast<uint8_t*>(buffer);
    while (size) {
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kAmDiskErrIo;  // a short transfer is a failure
        p += n;
        size -= static_cast<uint32_t>(n);
    }
    return 0;
}

int amDiskWrite(int fd, const void* buffer, uint32_t size) { return PfWriteAll(fd, buffer, size) ? 0 : kAmDiskErrIo; }

int amDiskClear(int fd, uint8_t fill, int64_t size) {
    uint8_t piece[kAmDiskPiece];
    memset(piece, fill, sizeof piece);
    while (size > 0) {
        uint32_t n = size < int64_t(sizeof piece) ? static_cast<uint32_t>(size) : uint32_t(sizeof piece);
        if (amDiskWrite(fd, piece, n) != 0) return kAmDiskErrIo;
        size -= n;
    }
    return 0;
}

int amDiskBootIdIsValid(const AM_DISK_BOOTID* b) {
    if (!b) return 0;
    // Must come first: the checksum reads up to headerSize, so the size has to be in range before
    // it is used.
    if (b->headerSize < kAmDiskBootIdMin || b->headerSize > kAmDiskBootIdMax || b->headerSize % kAmDiskBootIdMin)
        return Invalid("Invalid header size.");
    if (StoredCrc(b) != b->crc) return Invalid("Crc broken.");
    if (!MagicIs(b, "BTID") && !MagicIs(b, "SKIP")) return Invalid("Unknown magic header.");
    if (b->format != 0) return Invalid("Unknown header format.");
    if (MagicIs(b, "BTID") && !SegmentsFit(b)) return 0;
    return 1;
}

void amDiskBootIdValidate(AM_DISK_BOOTID* b) {
    if (b && b->headerSize >= 4 && b->headerSize <= kAmDiskBootIdMax) b->crc = StoredCrc(b);
}

int amDiskBootIdIsRelease(const AM_DISK_BOOTID* b) { return MagicIs(b, "BTID") ? 1 : 0; }
int amDiskBootIdIsControl(const AM_DISK_BOOTID* b) { return MagicIs(b, "SKIP") ? 1 : 0; }

int amDiskBootIdIsMatched(const AM_DISK_BOOTID* b, const char* gameId, int release) {
    return amDiskBootIdIsRelease(b) && gameId && memcmp(b->gameId, gameId, 4) == 0 && b->release == release ? 1 : 0;
}

int amDiskBootIdIsSame(const AM_DISK_BOOTID* b, const char* gameId, int release, int part) {
    return amDiskBootIdIsMatched(b, gameId, release) && b->part == part ? 1 : 0;
}

// Returns 1 when other carries the later time for the same game, release and part. time0 decides
// first, then the first differing element of time: {3, 5} in other beats {3, 4} in image at index
// 1. Equal times give 0.
int amDiskBootIdIsUpdated(const AM_DISK_BOOTID* image, const AM_DISK_BOOTID* other) {
    if (!image || !other || !amDiskBootIdIsSame(other, image->gameId, image->release, image->part) ||
        !amDiskBootIdIsRelease(image))
        return 0;
    if (other->time0 != image->time0) return other->time0 > image->time0 ? 1 : 0;
    for (int i = 0; i < 5; i++)
        if (other->time[i] != image->time[i]) return other->time[i] > image->time[i] ? 1 : 0;
    return 0;
}

int64_t amDiskBootIdGetNextSectorNo(const AM_DISK_BOOTID* b, int64_t sector) {
    return sector + b->headerSize / kAmDiskSectorBytes + int64_t(b->areaKb) * 2;
}

int64_t amDiskBootIdGetSegmentSectorNo(const AM_DISK_BOOTID* b, int segment, int64_t sector) {
    // Every segment takes a full slot of segmentKb, even a short last one. Passing segments itself
    // as the index gives the sector after the last slot, which amDiskVolumeClearDiskPadding relies
    // on.
    return sector + b->headerSize / kAmDiskSectorBytes + int64_t(segment) * b->segmentKb * 2;
}

uint32_t amDiskBootIdGetSegmentSize(const AM_DISK_BOOTID* b, int segment) {
    if (!b || segment < 0 || uint32_t(segment) >= b->segments) return 0;
    if (uint32_t(segment) + 1 < b->segments) return b->segmentKb * 1024;
    // The last segment holds the remainder: dataKb 250 in 3 segments of 100 KB leaves 250 - 200 =
    // 50 KB, or 51200 bytes.
    return (b->dataKb - (b->segments - 1) * b->segmentKb) * 1024;
}

int amDiskBootIdRead(int fd, AM_DISK_BOOTID* b) {
    if (!b) return kAmDiskErrIo;
    memset(b, 0, sizeof *b);
    if (amDiskRead(fd, b, kAmDiskBootIdMin) != 0) return kAmDiskErrIo;
    // The full size is known only after the first part is in. A size out of range reads no further
    // and is left for amDiskBootIdIsValid to reject, so bad content gives kAmDiskErrInvalid and a
    // failed read kAmDiskErrIo.
    if (b->headerSize > kAmDiskBootIdMin && b->headerSize <= kAmDiskBootIdMax && b->headerSize % kAmDiskBootIdMin == 0 &&
        amDiskRead(fd, reinterpret_cast<uint8_t*>(b) + kAmDiskBootIdMin, b->headerSize - kAmDiskBootIdMin) != 0)
        return kAmDiskErrIo;
    return amDiskBootIdIsValid(b) ? 0 : kAmDiskErrInvalid;
}

int amDiskBootIdWrite(int fd, const AM_DISK_BOOTID* b) {
    if (!amDiskBootIdIsValid(b)) return kAmDiskErrInvalid;
    int r = amDiskWrite(fd, b, b->headerSize);
    if (r != 0) AM_DPRINT(amDiskDebugLevel, "amDiskBootIdWrite(fd=%d): write failed.(err=%d)\n", fd, r);
    return r;
}

// Hashes the segment from the current position. A read failure, an index out of range and a digest
// mismatch all give 0, so the caller cannot tell them apart.
int amDiskSegmentIsValid(int fd, const AM_DISK_BOOTID* b, int segment) {
    uint32_t left = amDiskBootIdGetSegmentSize(b, segment);
    if (!left) return 0;
    AM_MD5SUM_CONTEXT md5;
    amMd5SumCreate(&md5);
    uint8_t piece[kAmDiskPiece];
    while (left) {
        uint32_t n = left < sizeof piece ? left : uint32_t(sizeof piece);
        int r = amDiskRead(fd, piece, n);
        if (r != 0) {
            AM_DPRINT(amDiskDebugLevel, "amDiskSegmentIsValid(fd=%d): read failed.(err=%d)\n", fd, r);
            return 0;
        }
        amMd5SumGet(&md5, n, piece);
        left -= n;
    }
    amMd5SumResult(&md5);
    if (amDiskDebugLevel > 3) {
        printf("amDiskSegmentIsValid(fd=%d, rel=%X.%02X, seg=%d):\n", fd, b->release, b->part, segment);
        amDebugDump("md5sum:\n", md5.digest, 16);
    }
    return memcmp(md5.digest, b->md5[segment], 16) == 0 ? 1 : 0;
}

// Both descriptors must already stand at the segment. Afterwards the target is at the end of its
// slot, but the source only at the end of the data, which differs just for a short last segment.
int amDiskSegmentCopy(int from, int to, const AM_DISK_BOOTID* b, int segment) {
    const uint32_t size = amDiskBootIdGetSegmentSize(b, segment);
    if (!size) return kAmDiskErrIo;
    uint8_t piece[kAmDiskPiece];
    for (uint32_t done = 0; done < size;) {
        uint32_t n = size - done < sizeof piece ? size - done : uint32_t(sizeof piece);
        int r = amDiskRead(from, piece, n);
        if (r != 0) {
            AM_DPRINT(amDiskDebugLevel, "amDiskSegmentCopy(fd=%d): read failed.(err=%d)\n", from, r);
            return r;
        }
        if ((r = amDiskWrite(to, piece, n)) != 0) {
            AM_DPRINT(amDiskDebugLevel, "amDiskSegmentCopy(fd=%d): write failed.(err=%d)\n", to, r);
            return r;
        }
        done += n;
    }
    // The last segment's slot is filled up with zeros.
    int r = amDiskClear(to, 0, int64_t(b->segmentKb) * 1024 - size);
    if (r != 0) AM_DPRINT(amDiskDebugLevel, "amDiskSegmentCopy(fd=%d): clear failed.(err=%d)\n", to, r);
    return r;
}

int amDiskBootIdClearTemporary() {
    unlink(TemporaryPath().c_str());
    return 0;
}

int amDiskBootIdWriteTemporary(const AM_DISK_BOOTID* b) {
    if (!b) return kAmErrFailed;
    const char* dir = amDiskBootDirectory();
    struct stat st;
    // The directory must be a directory of its own, not a link planted in its place.
    if (lstat(dir, &st) != 0) {
        if (mkdir(dir, 0755) != 0 || lstat(dir, &st) != 0) return kAmDiskErrTemporary;
    }
    if (!S_ISDIR(st.st_mode)) return kAmDiskErrTemporary;
    // Other boot ids are accepted but store nothing, and an earlier file stays in place.
    if (!MagicIs(b, "BTID") || b->format != 0) return 0;
    const std::string path = TemporaryPath(), temp = path + ".new";
    unlink(temp.c_str());
    int fd = PfFileOpen(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW).fd;
    if (fd < 0) return kAmDiskErrTemporary;
    bool ok = amDiskWrite(fd, b, kAmDiskTemporaryBytes) == 0 && fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = close(fd) == 0 && ok;
    // rename swaps the whole file in at once, so a reader finds the old content or the new, never
    // a part.
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return kAmDiskErrTemporary;
    }
    PfSyncDirectoryOf(path.c_str());
    return 0;
}

int amDiskBootIdReadTemporary(void* buffer) {
    if (!buffer) return kAmErrFailed;
    int fd = PfFileOpenRead(TemporaryPath().c_str()).fd;
    if (fd < 0) return kAmDiskErrTemporary;
    int r = amDiskRead(fd, buffer, kAmDiskTemporaryBytes);
    close(fd);
    return r == 0 ? 0 : kAmDiskErrTemporary;
}
