// PFS archives from outside: the table checks, partition loading from a memory file and reads
// of every member must stay inside the archive whatever the bytes say.
#include <cstdio>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqsf/pfs_format.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/pfs/pfs_writer.h"

namespace {

// Member number n is filled with the byte n, so a read from the wrong member shows in the data:
// "three" holds 5000 bytes of 1, 10 of 2 and 2048 of 3. The list keeps bare pointers into `data`,
// which must therefore live until the archive is written.
void Seed(const char* name, std::initializer_list<uint32_t> sizes) {
    std::vector<std::vector<uint8_t>> data;
    std::vector<PfsWriterMember> list;
    uint8_t v = 1;
    for (uint32_t s : sizes) data.emplace_back(s, v++);
    for (auto& d : data) list.push_back({d.data(), uint32_t(d.size())});
    std::vector<uint8_t> out;
    if (PfsWriteArchive(list.data(), uint32_t(list.size()), &out)) ZvFuzzSeed(name, out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    AQSLINUX_SetupAnsiFs(nullptr);
    Seed("empty", {});
    Seed("three", {5000, 10, 2048});
    Seed("zero-sized", {0, 0, 1});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The partition name below carries a 32-bit arena word, so the archive has to lie in the
    // arena. An empty input still asks for one byte.
    uint8_t* mem = static_cast<uint8_t*>(ZvArenaAlloc(size ? size : 1));
    if (!mem) return 0;
    memcpy(mem, data, size);
    char name[32];
    snprintf(name, sizeof name, "MFS:%08x.%08x", ZvArenaWordOf(mem), unsigned(size));
    uint32_t work[72];
    AQSF_LoadPartitionNw(0, name, nullptr, work);
    // Loading advances only as the sound library is stepped. A partition still loading after four
    // steps fails the check below.
    for (int i = 0; i < 4 && AQSF_GetPtStat(0) == AQSF_PTSTAT_LOADING; ++i) AQSM_ExecMain();
    int stat = AQSF_GetPtStat(0);
    if (stat != AQSF_PTSTAT_LOADED && stat != AQSF_PTSTAT_ERR) __builtin_trap();
    int files = AQSF_GetPtNumFiles(0);
    std::vector<uint8_t> buf;
    for (int k = 0; k < files && k < 64; ++k) {
        AQSF fd = AQSF_OpenPfs(0, k);
        if (!fd) __builtin_trap();
        int sectors = AQSF_GetFsizeSct(fd);
        // The product is taken in 64 bits, so a negative sector count turns into a huge value and
        // traps too.
        if (uint64_t(sectors) * kPfsSectorBytes > size) __builtin_trap();
        // The extra byte keeps `buf.data()` a real pointer for a member of zero sectors.
        buf.resize(size_t(sectors) * kPfsSectorBytes + 1);
        AQSF_ReadNw(fd, sectors, buf.data());
        for (int i = 0; i < 64 && AQSF_GetStat(fd) == AQSF_STAT_TRANS; ++i) AQSM_ExecMain();
        if (AQSF_GetStat(fd) != AQSF_STAT_END) __builtin_trap();
        AQSF_Close(fd);
    }
    ZvArenaFree(mem);
    return 0;
}
