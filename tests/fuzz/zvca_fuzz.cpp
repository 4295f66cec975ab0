// "ZVCA" archives from outside: relocation must refuse any table that leaves the archive and
// leave such bytes untouched; an accepted archive must give only chunks inside it and clear
// back to its exact file bytes.
#include <cstring>

#include "framework/zv_chunk_array.h"
#include "framework/zv_zvca.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/chunk_writer.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/font_archive.h"

namespace {

std::vector<uint8_t> Write(ZvChunkArray& a) {
    std::vector<uint8_t> out(a.GetSize());
    a.AttachOutAdr(out.data());
    a.Out();
    return out;
}

void Seeds() {
    auto c1 = MakeChunk("CHK1", std::vector<uint8_t>(32, 1));
    auto c2 = MakeChunk("CHK2", std::vector<uint8_t>(4, 2));
    const uint32_t user[2] = {1, 2};
    ZvChunkArray a;
    a.AttachHeaderData(user, 8);
    a.SetPaddingSize(16);
    a.AttachChunk(reinterpret_cast<ZvChunk*>(c1.data()), 0);
    a.AttachChunk(nullptr, 0);
    a.AttachChunk(reinterpret_cast<ZvChunk*>(c2.data()), 2);
    ZvFuzzSeed("lists", Write(a));
    auto inner = Write(a);
    inner.resize(inner.size() - 16);
    ZvChunkArray b;
    b.AttachChunk(reinterpret_cast<ZvChunk*>(c2.data()), 0);
    b.AttachChunk(reinterpret_cast<ZvChunk*>(inner.data()), 1);
    ZvFuzzSeed("nested", Write(b));
    // A game font's archive, alone and nested in a bank as the data banks hold it.
    const std::vector<uint8_t> font = BankFontArchive({'A', 'B', 0x3042}, {u"AB", u"A\nB"}, 12);
    ZvFuzzSeed("font", font);
    BankWriter bank;
    bank.Add(0, "QCCL", std::vector<uint8_t>(8, 3));
    bank.AddChunk(0, font);
    ZvFuzzSeed("font_bank", bank.Finish());
}

bool Inside(const ZvChunk* c, const uint8_t* base, size_t size) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(c);
    return p >= base && p + 16 <= base + size && c->Size() <= size_t(base + size - p);
}

// A nested archive that calls itself relocated and passes the check of that form (which
// changes nothing). One that merely carries the flag may list any chunk of itself, itself
// included, so walking it would branch without end.
bool CheckedNested(const ZvChunk* c) {
    return c->Tag() == kZvChunkTagZVCA && (c->flags & kZvZVCARelocated) &&
           ZvZVCA_Initialize(const_cast<ZvChunk*>(c), nullptr, nullptr, unsigned(c->Size()));
}

// Every entry of a relocated archive, and of archives nested in it, lies inside [base, +size).
void Walk(const ZvChunk* z, const uint8_t* base, size_t size, int depth) {
    for (unsigned i = 0; i < ZvZVCA_GetNumList(z); ++i) {
        for (unsigned n = 0; n < ZvZVCA_GetNumCnkUnderList(z, i); ++n) {
            const ZvChunk* c = ZvZVCA_GetCnk(z, i, n);
            if (!c) continue;
            if (!Inside(c, base, size)) __builtin_trap();
            if (depth < 40 && CheckedNested(c)) Walk(c, base, size, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;  // 0 bytes would mean "as the header says"
    const std::vector<uint8_t> file(data, data + size);
    {
        ArenaCopy a(file);
        ZvChunk* z = reinterpret_cast<ZvChunk*>(a.data());
        const bool wasRelocated = size >= 16 && (z->flags & kZvZVCARelocated);
        if (ZvZVCA_Initialize(z, nullptr, nullptr, unsigned(size))) {
            Walk(z, a.data(), size, 0);
            if (!ZvZVCA_ClrAdrInfo(z, nullptr, nullptr, unsigned(size))) __builtin_trap();
            if (!wasRelocated && memcmp(a.data(), data, size) != 0) __builtin_trap();
        } else if (memcmp(a.data(), data, size) != 0) {
            __builtin_trap();
        }
    }
    {
        ArenaCopy a(file);
        ZvChunk* z = reinterpret_cast<ZvChunk*>(a.data());
        ZvChunkUtility u;
        u.PluginAttach(ZvZVCA_GetPluginInfo());
        if (ZvZVCA_Initialize(z, &u, nullptr, unsigned(size))) {
            Walk(z, a.data(), size, 0);
            ZvZVCA_Release(z, &u);
            if (!ZvZVCA_ClrAdrInfo(z, &u, nullptr, unsigned(size))) __builtin_trap();
        }
    }
    return 0;
}
