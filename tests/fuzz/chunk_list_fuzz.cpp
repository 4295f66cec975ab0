// Chunk lists from outside: the list check must accept only lists whose every chunk lies in
// the bytes, and on an accepted list the walkers and searches must stay inside it.
#include <cstdlib>
#include <cstring>

#include "framework/zv_chunk.h"
#include "framework/zv_chunk_utility.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/chunk_writer.h"

namespace {

int Count(ZvChunk*, ZvChunkUtility*, void* user, unsigned) {
    ++*static_cast<int*>(user);
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    ZvFuzzSeed("eofc", MakeEOFC());
    ZvFuzzSeed("three", ChunkListWriter()
                            .Add("AAAA", std::vector<uint8_t>(8, 1))
                            .Add("BBBB", {})
                            .Add(MakeChunk("CCCC", std::vector<uint8_t>(12, 2), 24))
                            .Finish());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // Exactly `size` bytes, so any read past them is caught.
    uint8_t* list = static_cast<uint8_t*>(malloc(size ? size : 1));
    memcpy(list, data, size);
    const uint32_t tag = size >= 4 ? ZvChunk{{data[0], data[1], data[2], data[3]}, 0, 0, 0, 0}.Tag() : 0;
    // A limit of 0 means none, so an empty input has nothing to bound a search by.
    for (int n = 0; size && n < 3; ++n) {
        ZvChunk* c = ZvCnkSearchNum(list, tag, n, uint32_t(size));
        if (c && (reinterpret_cast<uint8_t*>(c) < list || reinterpret_cast<uint8_t*>(c) + 16 > list + size))
            __builtin_trap();
    }
    const uint32_t checked = ZvCnkListCheck(list, uint32_t(size));
    if (checked) {
        if (checked > size) __builtin_trap();
        ZvChunkUtility u;
        _t_ZvChunkPlugin p = {tag, Count, Count, Count};
        u.PluginAttach(&p);
        ZvChunk* first = reinterpret_cast<ZvChunk*>(list);
        if (u.CnkListGetSize(first) != checked) __builtin_trap();
        int calls = 0;
        u.CnkListInitialize(first, &calls, 0);
        u.CnkListRelease(first, &calls, 0);
        u.CnkListSearch(first, tag, 1);
        ZvCnkSearch(list, kZvChunkTagEOFC, 0);
        for (ZvChunk* c = first; c; c = u.CnkListGetNext(c)) {
        }
    }
    free(list);
    return 0;
}
