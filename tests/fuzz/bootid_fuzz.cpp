// Arbitrary volumes: boot ids of any contents are checked before any use; for the ones taken
// as valid every layout figure stays inside the header and the image's area, and searches,
// checks and an install walk over the volume never read or write outside what they own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/am_disk.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/boot_id_writer.h"

namespace {

std::string s_dir;

std::string s_src, s_dst;
std::unique_ptr<AM_DISK_VOLUME> s_a(new AM_DISK_VOLUME), s_b(new AM_DISK_VOLUME);
AM_DISK_BOOTID s_id;

void Store(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

// A header taken as valid keeps every figure derived from it in range.
void CheckLayout(const AM_DISK_BOOTID& b) {
    if (!amDiskBootIdIsRelease(&b)) return;
    uint64_t total = 0;
    for (uint32_t s = 0; s < b.segments; s++) {
        uint32_t n = amDiskBootIdGetSegmentSize(&b, static_cast<int>(s));
        if (n == 0 || n > uint64_t(b.segmentKb) * 1024) abort();
        total += n;
    }
    if (total != uint64_t(b.dataKb) * 1024) abort();
    if (amDiskBootIdGetSegmentSectorNo(&b, static_cast<int>(b.segments), 0) > amDiskBootIdGetNextSectorNo(&b, 0)) abort();
    if (kAmDiskDigestOffset + uint64_t(b.segments) * 16 > b.headerSize) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when there is such a place: every set and close syncs its file.
    char shm[] = "/dev/shm/zv-bootid-XXXXXX", tmp[] = "/tmp/zv-bootid-XXXXXX";
    const char* dir = mkdtemp(shm);
    if (!dir) dir = mkdtemp(tmp);
    if (!dir) abort();
    s_dir = dir;
    s_src = std::string(dir) + "/src.img";
    s_dst = std::string(dir) + "/dst.img";
    atexit([] {
        unlink(s_src.c_str());
        unlink(s_dst.c_str());
        rmdir(s_dir.c_str());
    });
    amDiskInit();
    // Seed: two parts of a release and a control block between them.
    std::vector<uint8_t> disk;
    BootImageSpec part0, control, part1;
    part0.segmentKb = 2;
    control.magic = "SKIP";
    control.areaKb = 1;
    part1.part = 1;
    AppendImage(&disk, MakeBootId(part0, PatternData(3, 1)), PatternData(3, 1));
    AppendImage(&disk, MakeBootId(control, {}), {});
    AppendImage(&disk, MakeBootId(part1, PatternData(2, 2)), PatternData(2, 2));
    ZvFuzzSeed("two-parts", disk);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input as one boot id in memory.
    memset(&s_id, 0, sizeof s_id);
    memcpy(&s_id, data, size < sizeof s_id ? size : sizeof s_id);
    if (amDiskBootIdIsValid(&s_id)) CheckLayout(s_id);

    // The input as a source volume, and a destination of the same bytes to install onto.
    Store(s_src, data, size);
    Store(s_dst, data, size);
    amDiskVolumeInit(s_a.get());
    amDiskVolumeInit(s_b.get());
    if (amDiskSrcVolumeOpen(s_a.get(), s_src.c_str()) == 0) {
        amDiskVolumeSearch(s_a.get(), 0);
        for (int i = 0; i < s_a->count; i++) {
            CheckLayout(s_a->releases[i].bootId);
            amDiskVolumeCheckDisk(s_a.get(), i);
        }
    }
    if (s_a->count > 0 && amDiskDstVolumeOpen(s_b.get(), s_dst.c_str()) == 0) {
        const AM_DISK_BOOTID& first = s_a->releases[0].bootId;
        char game[5] = {first.gameId[0], first.gameId[1], first.gameId[2], first.gameId[3], 0};
        amDiskDstVolumeSearch(s_a.get(), s_b.get(), game, first.release, 0);
        for (int i = 0; i < s_b->count && i < 2; i++) {
            amDiskVolumeCheckDisk(s_b.get(), i);
            amDiskVolumeCopyDisk(s_b.get(), i);
            amDiskVolumeVerifyDisk(s_b.get(), i);
            amDiskVolumeCopyBootId(s_b.get(), i);
            amDiskVolumeVerifyBootId(s_b.get(), i);
            // Padding is written without reading anything first: only within the image file.
            const AM_DISK_RELEASE& e = s_b->releases[i];
            if (amDiskBootIdGetNextSectorNo(&e.bootId, e.sector) * kAmDiskSectorBytes <= int64_t(size))
                amDiskVolumeClearDiskPadding(s_b.get(), i, 0);
        }
        if (s_b->count > 0) amDiskVolumeDelete(s_b.get(), 0);
    }
    amDiskVolumeClose(s_a.get());
    amDiskVolumeClose(s_b.get());
    return 0;
}
