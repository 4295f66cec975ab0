// Disk volumes entry by entry: segment checks, copies from the source, verification, boot id
// installation, appending, deleting and the padding after the last segment.
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "board/am_disk.h"
#include "board/am_lib.h"
#include "board/internal/am_debug.h"
#include "board/internal/am_disk_internal.h"

namespace {

// Brings the images of a volume in line with their boot ids. The valid flags and invalid counters
// of an entry link the steps: the check rebuilds them from the digests, the copy writes the
// segments marked invalid, and the verification reads those again and marks them valid. They
// therefore run in that order. Boot ids are written apart from the data, and only for entries with
// install set. Entry gives null for a bad index or a closed device, which its callers report as
// kAmErrFailed.
AM_DISK_RELEASE* Entry(AM_DISK_VOLUME* v, int index) {
    if (!v || index < 0 || index >= v->count || v->releases[index].device < 0) return nullptr;
    return &v->releases[index];
}

// Counts each segment once: a flag already set returns early, so the counters cannot be lowered
// twice. With segments of 100, 100 and 50 KB, invalidKb goes 250, 150, 50, 0. The volume totals
// are not touched, so callers follow with AmDiskRecomputeTotals.
void MarkValid(AM_DISK_RELEASE* e, int segment) {
    if (e->valid[segment]) return;
    e->valid[segment] = 1;
    e->invalidSegments--;
    e->invalidKb -= amDiskBootIdGetSegmentSize(&e->bootId, segment) / 1024;
}

// Runs as the operators' list reads them: "0-3, 5, 7, ".
void PrintInvalid(const AM_DISK_RELEASE* e) {
    const int n = static_cast<int>(e->bootId.segments);
    printf("  ");
    for (int s = 0; s < n; s++) {
        if (e->valid[s]) continue;
        int last = s;
        while (last + 1 < n && !e->valid[last + 1]) last++;
        printf("%d", s);
        if (last > s) printf("-%d", last);
        printf(", ");
        s = last;
    }
    printf("\n");
}

// Walks the invalid segments of an entry, seeking only at the start of each run; step(segment)
// → 0 to go on, or the result to stop with.
template <typename Step, typename Seek>
int EachInvalid(AM_DISK_VOLUME* v, int index, AM_DISK_RELEASE* e, AM_DISK_PROGRESS* progress, Seek seek, Step step) {
    const int n = static_cast<int>(e->bootId.segments);
    bool positioned = false;
    for (int s = 0; s < n; s++) {
        if (e->valid[s]) {
            // A skipped segment breaks the run, because the descriptors still stand before it.
            // With 0, 1 and 3 invalid, seek is called for 0 and 3 only.
            positioned = false;
            continue;
        }
        if (!positioned) {
            int r = seek(s);
            if (r != 0) return r;
            positioned = true;
        }
        int r = step(s);
        if (r != 0) return r;
        amDiskVolumeSetProgress(v, index, s, progress);
        // An abort is noticed only after a finished segment and gives 2.
        if (v->abort) return 2;
    }
    return 0;
}

}  // namespace

int amDiskVolumeCheckDisk(AM_DISK_VOLUME* v, int index) { return amDiskVolumeCheckDiskEx(v, index, nullptr); }
int amDiskVolumeCopyDisk(AM_DISK_VOLUME* v, int index) { return amDiskVolumeCopyDiskEx(v, index, nullptr); }
int amDiskVolumeVerifyDisk(AM_DISK_VOLUME* v, int index) { return amDiskVolumeVerifyDiskEx(v, index, nullptr); }

int amDiskVolumeCheckDiskEx(AM_DISK_VOLUME* v, int index, AM_DISK_PROGRESS* progress) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    const int n = static_cast<int>(e->bootId.segments);
    // Starts from all invalid and lets matching digests clear segments one by one, so an aborted
    // check leaves the unread ones marked invalid.
    memset(e->valid, 0, sizeof e->valid);
    e->invalidSegments = n;
    e->invalidKb = e->bootId.dataKb;
    if (n > 0 && amDiskSeek(e->device, amDiskBootIdGetSegmentSectorNo(&e->bootId, 0, e->sector)) != 0) return kAmDiskErrIo;
    int r = 0;
    for (int s = 0; s < n; s++) {
        if (amDiskSegmentIsValid(e->device, &e->bootId, s)) MarkValid(e, s);
        amDiskVolumeSetProgress(v, index, s, progress);
        if (v->abort) {
            r = 2;
            break;
        }
    }
    AmDiskRecomputeTotals(v);
    if (amDiskDebugLevel > 1 && e->invalidSegments > 0) PrintInvalid(e);
    return r;
}

int amDiskVolumeCopyDiskEx(AM_DISK_VOLUME* v, int index, AM_DISK_PROGRESS* progress) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    if (e->invalidSegments <= 0) {
        amDiskVolumeSetProgress(v, index, static_cast<int>(e->bootId.segments) - 1, progress);
        return 1;
    }
    AM_DISK_RELEASE* src = e->source;
    // amDiskVolumeClose sets the devices of its entries to -1, so a source volume closed too early
    // is caught here.
    if (!src || src->device < 0) return kAmDiskErrNoSource;
    auto seek = [&](int s) {
        const int64_t to = amDiskBootIdGetSegmentSectorNo(&e->bootId, s, e->sector);
        // Each side uses its own boot id and start sector, since the image may lie elsewhere and
        // have a different header size on the source.
        const int64_t from = amDiskBootIdGetSegmentSectorNo(&src->bootId, s, src->sector);
        if (amDiskSeek(e->device, to) == 0 && amDiskSeek(src->device, from) == 0) return 0;
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeCopyDiskEx(fd=%d, sec=%08X): lseek failed.(err=%d)\n", e->device,
                  unsigned(to), kAmDiskErrIo);
        return kAmDiskErrIo;
    };
    // Copied segments stay marked invalid. amDiskVolumeVerifyDiskEx walks the same flags
    // afterwards and would skip them otherwise.
    return EachInvalid(v, index, e, progress, seek, [&](int s) {
        int r = amDiskSegmentCopy(src->device, e->device, &e->bootId, s);
        if (r != 0) AM_DPRINT(amDiskDebugLevel, "amDiskVolumeCopyDiskEx(fd=%d): copy failed.(err=%d)\n", e->device, r);
        return r;
    });
}

int amDiskVolumeVerifyDiskEx(AM_DISK_VOLUME* v, int index, AM_DISK_PROGRESS* progress) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    if (e->invalidSegments <= 0) return 1;
    if (!e->source) return kAmDiskErrNoSource;
    auto seek = [&](int s) {
        const int64_t at = amDiskBootIdGetSegmentSectorNo(&e->bootId, s, e->sector);
        if (amDiskSeek(e->device, at) == 0) return 0;
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeVerifyDiskEx(fd=%d, sec=%08X): lseek failed.(err=%d)\n", e->device,
                  unsigned(at), kAmDiskErrIo);
        return kAmDiskErrIo;
    };
    int r = EachInvalid(v, index, e, progress, seek, [&](int s) {
        if (!amDiskSegmentIsValid(e->device, &e->bootId, s)) {
            AM_DPRINT(amDiskDebugLevel, "amDiskVolumeVerifyDiskEx(fd=%d): verify failed.(err=%d)\n", e->device, kAmDiskErrInvalid);
            return kAmDiskErrInvalid;
        }
        // Positions stay on the next segment, so the run continues without a seek.
        return 0;
    });
    // The flags change only after every invalid segment passed. After a failure or an abort they
    // stay as they were, so the same segments can be copied again.
    if (r == 0) {
        for (int s = 0; s < static_cast<int>(e->bootId.segments); s++) MarkValid(e, s);
        AmDiskRecomputeTotals(v);
    }
    return r;
}

int amDiskVolumeCopyBootId(AM_DISK_VOLUME* v, int index) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    // Without install the boot id on the device is left alone, and 1 reports that there was
    // nothing to write.
    if (!e->install) return 1;
    if (amDiskSeek(e->device, e->sector) != 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeCopyBootId: lseek failed, exit.(sec=%08X)\n", unsigned(e->sector));
        return kAmDiskErrIo;
    }
    int r = amDiskBootIdWrite(e->device, &e->bootId);
    if (r != 0) AM_DPRINT(amDiskDebugLevel, "amDiskVolumeCopyBootId: write failed, exit.(sec=%08X)\n", unsigned(e->sector));
    return r;
}

int amDiskVolumeVerifyBootId(AM_DISK_VOLUME* v, int index) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    if (!e->install) return 1;
    // What is on the device now, not the copy in memory.
    static AM_DISK_BOOTID stored;
    if (!e->source || amDiskSeek(e->device, e->sector) != 0 || amDiskBootIdRead(e->device, &stored) != 0) return kAmDiskErrInvalid;
    const AM_DISK_BOOTID& s = e->source->bootId;
    // Times are not compared, only game, release and part; amDiskBootIdRead has already tested the
    // checksum.
    return amDiskBootIdIsSame(&stored, s.gameId, s.release, s.part) ? 0 : kAmDiskErrInvalid;
}

int amDiskVolumeAppend(AM_DISK_VOLUME* v, AM_DISK_RELEASE* sourceEntry) {
    if (!v || !sourceEntry || v->device < 0) return kAmErrFailed;
    if (v->count >= AM_DISK_MAX) return 1;
    int64_t sector = 0;
    if (v->count > 0) {
        const AM_DISK_RELEASE& last = v->releases[v->count - 1];
        sector = amDiskBootIdGetNextSectorNo(&last.bootId, last.sector);
    }
    AM_DISK_RELEASE* e = &v->releases[v->count++];
    memset(e, 0, sizeof *e);
    e->device = v->device;
    e->sector = sector;
    e->bootId = sourceEntry->bootId;
    // Keeps a pointer, not a copy, so the source volume must outlive this entry.
    e->source = sourceEntry;
    e->install = 1;
    // All segments count as valid for now, so amDiskVolumeCopyDisk has nothing to do until
    // amDiskVolumeCheckDisk has compared the device with the digests.
    memset(e->valid, 1, sizeof e->valid);
    AmDiskRecomputeTotals(v);
    return amDiskVolumeCopyBootId(v, v->count - 1);
}

int amDiskVolumeDelete(AM_DISK_VOLUME* v, int index) {
    if (!v || index < 0 || index >= v->count) return kAmErrFailed;
    // Removes the entry and all after it, last first, because a later image is found only through
    // the headers before it.
    while (v->count > index) {
        AM_DISK_RELEASE* e = &v->releases[--v->count];
        if (amDiskSeek(e->device, e->sector) != 0) {
            AM_DPRINT(amDiskDebugLevel, "amDiskVolumeDelete: lseek failed, exit.(sec=%08X)\n", unsigned(e->sector));
            return kAmDiskErrIo;
        }
        // A zeroed header has size 0, which amDiskBootIdIsValid rejects, so a search no longer
        // finds an image here.
        if (amDiskClear(e->device, 0, e->bootId.headerSize) != 0) {
            AM_DPRINT(amDiskDebugLevel, "amDiskVolumeDelete: clear failed, exit.(sec=%08X)\n", unsigned(e->sector));
            return kAmDiskErrIo;
        }
        // The descriptor may serve the volume and several entries; it is closed only when none of
        // them is left using it.
        bool shared = e->device == v->device;
        for (int i = 0; i < v->count; i++) shared = shared || v->releases[i].device == e->device;
        if (!shared) close(e->device);
        e->device = -1;
    }
    AmDiskRecomputeTotals(v);
    return 0;
}

int amDiskVolumeClearDiskPadding(AM_DISK_VOLUME* v, int index, uint8_t fill) {
    AM_DISK_RELEASE* e = Entry(v, index);
    if (!e) return kAmErrFailed;
    const AM_DISK_BOOTID& b = e->bootId;
    // The index one past the last segment gives the end of the slots. With 3 slots of 300 KB in an
    // area of 1000 KB, the gap is 2000 - 1800 = 200 sectors.
    const int64_t from = amDiskBootIdGetSegmentSectorNo(&b, static_cast<int>(b.segments), e->sector);
    const int64_t to = amDiskBootIdGetNextSectorNo(&b, e->sector);
    if (to <= from) return 1;
    if (amDiskSeek(e->device, from) != 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeClearDiskPadding: lseek failed, exit.(sec=%08X)\n", unsigned(from));
        return kAmDiskErrIo;
    }
    if (amDiskClear(e->device, fill, (to - from) * kAmDiskSectorBytes) != 0) {
        AM_DPRINT(amDiskDebugLevel, "amDiskVolumeClearDiskPadding: clear failed, exit.(sec=%08X)\n", unsigned(from));
        return kAmDiskErrIo;
    }
    return 0;
}
