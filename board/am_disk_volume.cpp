// Disk volumes: opening and closing, the searches that fill the release entries, progress.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "board/am_disk.h"
#include "board/am_lib.h"
#include "board/internal/am_debug.h"
#include "board/internal/am_disk_internal.h"
#include "platform/pf_file.h"

namespace {

// Walks a device from boot id to boot id, where the header and area of one block give the sector
// of the next, and fills the volume's entries with the release images. ReadBlock names what lies
// at a sector, and the three searches differ in how they react to it. A volume goes through
// amDiskVolumeInit, an open call and then a search; a search adds to the entries already there
// and, when it succeeds, refreshes the totals. Entries carry their own descriptor, often the same
// one, so opening and closing must look for other users first.
bool UsedByEntry(const AM_DISK_VOLUME* v, int fd, int from = 0) {
    for (int i = from; i < v->count; i++)
        if (v->releases[i].device == fd) return true;
    return false;
}

void CloseDevice(int fd) {
    if (fsync(fd) != 0) AM_DPRINT(amDiskDebugLevel, "amDiskVolumeClose: fsync failed.(ignored, err=%d)\n", errno);
    if (close(fd) != 0) AM_DPRINT(amDiskDebugLevel, "amDiskVolumeClose: close failed.(ignored, err=%d)\n", errno);
}

// The caller must have checked count against AM_DISK_MAX. The boot id is copied because the
// searches reuse one static buffer, and the entry starts with every segment valid and the invalid
// counters at 0.
AM_DISK_RELEASE* NewEntry(AM_DISK_VOLUME* v, int64_t sector, const AM_DISK_BOOTID& b) {
    AM_DISK_RELEASE* e = &v->releases[v->count++];
    memset(e, 0, sizeof *e);
    e->device = v->device;
    e->sector = sector;
    e->bootId = b;
    memset(e->valid, 1, sizeof e->valid);
    return e;
}

// One step of a walk: where it is and what the block there is.
enum Block { kEnd, kSeekFailed, kUnreadable, kInvalid, kControl, kRelease, kOther };

Block ReadBlock(int fd, int64_t sector, AM_DISK_BOOTID* b) {
    // The end of the device is the end of the walk, not a damaged block.
    if (sector >= AmDiskDeviceSectors(fd)) return kEnd;
    if (amDiskSeek(fd, sector) != 0) return kSeekFailed;
    int r = amDiskBootIdRead(fd, b);
    if (r == kAmDiskErrIo) return kUnreadable;
    if (r != 0) return kInvalid;
    if (amDiskBootIdIsControl(b)) return kControl;
    return amDiskBootIdIsRelease(b) ? kRelease : kOther;
}

AM_DISK_RELEASE* SourcePart(AM_DISK_VOLUME* source, const char* gameId, int release, int part) {
    if (!source) return nullptr;
    for (int i = 0; i < source->count; i++)
        if (amDiskBootIdIsSame(&source->releases[i].bootId, gameId, release, part)) return &source->releases[i];
    return nullptr;
}

int Found(const char* who, const AM_DISK_VOLUME* v) {
    AM_DPRINT(amDiskDebugLevel, "%s: Total %d release image(s) found.\n", who, v->count);
    return 0;
}

}  // namespace

int64_t AmDiskDeviceSectors(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return st.st_size / kAmDiskSectorBytes;
    // Block devices report their size at their end.
    off_t here = lseek(fd, 0, SEEK_CUR), end = lseek(fd, 0, SEEK_END);
    if (here >= 0) lseek(fd, here, SEEK_SET);
    // An unknown size counts as endless, which leaves it to the seek or the read to fail at the
    // real end.
    return end < 0 ? INT64_MAX : end / kAmDiskSectorBytes;
}

// Sums the entries anew instead of adjusting old totals. Call it after a change to the entries or
// their counters; amDiskVolumeSetProgress divides by totals.dataKb.
void AmDiskRecomputeTotals(AM_DISK_VOLUME* v) {
    AM_DISK_TOTALS t = {0, 0, 0, 0};
    for (int i = 0; i < v->count; i++) {
        const AM_DISK_RELEASE& e = v->releases[i];
        t.segments += e.bootId.segments;
        t.dataKb += e.bootId.dataKb;
        t.invalidSegments += e.invalidSegments;
        t.invalidKb += e.invalidKb;
    }
    v->totals = t;
}

int amDiskVolumeInit(AM_DISK_VOLUME* v) {
    if (!v) return kAmErrFailed;
    memset(v, 0, sizeof *v);
    // 0 is a usable descriptor, so a zeroed volume would look open and closing it would close
    // descriptor 0.
    v->device = -1;
    return 0;
}

int amDiskVolumeAbort(AM_DISK_VOLUME* v) {
    // Only raises a flag, which the check, copy and verify loops read after each segment.
    // amDiskVolumeInit clears it.
    if (v) v->abort = 1;
    return 0;
}

int amDiskVolumeOpen(AM_DISK_VOLUME* v, const char* path, int flags) {
    if (!v || !path) return kAmDiskErrIo;
    // Entries keep their own descriptor, so the old one must stay open while any of them still
    // uses it.
    if (v->device >= 0 && !UsedByEntry(v, v->device)) CloseDevice(v->device);
    // A disk or its image; anything else (a FIFO would hold the open) is refused at once.
    const PfOpenedFile opened = PfFileOpen(path, flags | O_LARGEFILE, kPfFileRegular | kPfFileBlockDevice);
    v->device = opened.fd;
    if (v->device < 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeOpen: open failed.(%s / %s)\n", opened.why, path);
        return kAmDiskErrIo;
    }
    return 0;
}

int amDiskSrcVolumeOpen(AM_DISK_VOLUME* v, const char* path) { return amDiskVolumeOpen(v, path, O_RDONLY); }
int amDiskDstVolumeOpen(AM_DISK_VOLUME* v, const char* path) { return amDiskVolumeOpen(v, path, O_RDWR); }

int amDiskVolumeClose(AM_DISK_VOLUME* v) {
    if (!v) return 0;
    if (v->device >= 0 && !UsedByEntry(v, v->device)) CloseDevice(v->device);
    for (int i = 0; i < v->count; i++) {
        int fd = v->releases[i].device;
        // Each device once: only at its first entry.
        bool earlier = false;
        for (int k = 0; k < i; k++) earlier = earlier || v->releases[k].device == fd;
        if (fd >= 0 && !earlier) CloseDevice(fd);
    }
    // Done after the loop above, which compares devices: clearing entry 0 at once would make entry
    // 1 with the same descriptor close it again.
    for (int i = 0; i < v->count; i++) v->releases[i].device = -1;
    v->device = -1;
    return 0;
}

// Lists every release image whatever its game. The first block that is neither control nor release
// ends the walk, and the call still returns 0 with the images before it.
int amDiskVolumeSearch(AM_DISK_VOLUME* v, int64_t sector) {
    if (!v || v->device < 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeSearch: device not open.\n");
        return kAmErrFailed;
    }
    static AM_DISK_BOOTID b;
    while (v->count < AM_DISK_MAX) {
        Block k = ReadBlock(v->device, sector, &b);
        if (k == kSeekFailed) AM_DPRINT(amDiskDebugLevel, "amDiskVolumeSearch: lseek failed, exit.(sec=%08X)\n", unsigned(sector));
        if (k == kControl) v->skipped++;
        else if (k == kRelease) NewEntry(v, sector, b);
        else break;
        sector = amDiskBootIdGetNextSectorNo(&b, sector);
    }
    if (v->count == AM_DISK_MAX)
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeSearch: Release reached AM_DISK_MAX(=%d).\n", AM_DISK_MAX);
    AmDiskRecomputeTotals(v);
    return Found("amDiskVolumeSearch", v);
}

// Stricter than amDiskVolumeSearch: a damaged or unreadable block before the end is an error, not
// a quiet end. Valid images of another game or release are skipped and counted.
int amDiskSrcVolumeSearch(AM_DISK_VOLUME* v, const char* gameId, int release, int64_t sector) {
    if (!v || v->device < 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskSrcVolumeSearch: device not open.\n");
        return kAmErrFailed;
    }
    static AM_DISK_BOOTID b;
    while (v->count < AM_DISK_MAX) {
        Block k = ReadBlock(v->device, sector, &b);
        if (k == kEnd) break;
        if (k == kSeekFailed) {
            AM_DPRINT(amDiskDebugLevel, "amDiskSrcVolumeSearch: lseek failed, exit.(sec=%08X)\n", unsigned(sector));
            return kAmDiskErrInvalid;
        }
        if (k == kUnreadable || k == kInvalid || k == kOther) return kAmDiskErrUnknownBlock;
        if (k == kRelease && amDiskBootIdIsMatched(&b, gameId, release)) NewEntry(v, sector, b);
        else v->skipped++;
        sector = amDiskBootIdGetNextSectorNo(&b, sector);
    }
    if (v->count == AM_DISK_MAX)
        AM_DPRINT(amDiskDebugLevel, "amDiskSrcVolumeSearch: Release reached AM_DISK_MAX(=%d).\n", AM_DISK_MAX);
    AmDiskRecomputeTotals(v);
    return Found("amDiskSrcVolumeSearch", v);
}

// Builds a plan and writes nothing. Parts are expected in order from 0: with parts 0 and 1 in the
// source and only 0 on the device, part 0 is kept, part 1 becomes an entry with install set, and
// part 2 ends the walk because neither side has it.
int amDiskDstVolumeSearch(AM_DISK_VOLUME* source, AM_DISK_VOLUME* v, const char* gameId, int release, int64_t sector) {
    if (!v || v->device < 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskDstVolumeSearch: device not open.\n");
        return kAmErrFailed;
    }
    static AM_DISK_BOOTID b;
    int part = 0;
    while (v->count < AM_DISK_MAX) {
        Block k = ReadBlock(v->device, sector, &b);
        if (k == kSeekFailed) {
            AM_DPRINT(amDiskDebugLevel, "amDiskDstVolumeSearch: lseek failed, exit.(sec=%08X)\n", unsigned(sector));
            break;
        }
        if (k == kControl) {
            v->skipped++;
            sector = amDiskBootIdGetNextSectorNo(&b, sector);
            continue;
        }
        if (k == kOther) break;
        AM_DISK_RELEASE* src = SourcePart(source, gameId, release, part);
        if (k == kRelease && amDiskBootIdIsSame(&b, gameId, release, part)) {
            AM_DISK_RELEASE* e = NewEntry(v, sector, b);
            e->source = src;
            if (src && amDiskBootIdIsUpdated(&e->bootId, &src->bootId)) {
                // The newer boot id brings its own digests, so amDiskVolumeCheckDisk will then
                // find which segments on the device differ from the new image.
                e->bootId = src->bootId;
                e->install = 1;
            }
            // Uses the entry's boot id, which may be the source's by now, so the next image
            // follows the new layout.
            sector = amDiskBootIdGetNextSectorNo(&e->bootId, sector);
            part++;
            continue;
        }
        // Nothing usable here (end, damage, another image): the source's part takes the place.
        if (!src) break;
        AM_DISK_RELEASE* e = NewEntry(v, sector, src->bootId);
        e->source = src;
        e->install = 1;
        sector = amDiskBootIdGetNextSectorNo(&src->bootId, sector);
        part++;
    }
    if (v->count == AM_DISK_MAX)
        AM_DPRINT(amDiskDebugLevel, "amDiskDstVolumeSearch: Release reached AM_DISK_MAX(=%d).\n", AM_DISK_MAX);
    AmDiskRecomputeTotals(v);
    return Found("amDiskDstVolumeSearch", v);
}

// Percent is by data size over the whole volume, with earlier images counted as done. For images
// of 250 and 150 KB with 100 KB segments, segment 1 of the first gives 200 / 400 = 50%.
void amDiskVolumeSetProgress(const AM_DISK_VOLUME* v, int index, int segment, AM_DISK_PROGRESS* p) {
    if (!v || !p || index < 0 || index >= v->count) return;
    int64_t done = 0;
    for (int i = 0; i < index; i++) done += v->releases[i].bootId.dataKb;
    const AM_DISK_BOOTID& b = v->releases[index].bootId;
    const int64_t upTo = int64_t(segment + 1) * b.segmentKb;
    // The last segment may be short, so the sum is capped at dataKb: segment 2 of that image gives
    // 250, not 300.
    done += uint32_t(segment + 1) >= b.segments || upTo > b.dataKb ? int64_t(b.dataKb) : upTo;
    p->image = index;
    p->segment = segment;
    p->percent = v->totals.dataKb > 0 ? static_cast<float>(done * 100.0 / double(v->totals.dataKb)) : 100.0f;
}
