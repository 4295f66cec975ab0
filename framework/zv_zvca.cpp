// Chunk archive reader: the checks of an archive read from a file, relocation in place and
// back, and the lookups.
#include "framework/zv_zvca.h"

#include "framework/zv_error.h"

const _t_ZvChunkPlugin gZvCP = {kZvChunkTagZVCA, ZvZVCA_Initialize, ZvZVCA_Release, ZvZVCA_ClrAdrInfo};

namespace {

struct Table {
    uint32_t numList;
    uint32_t reserved;
    ZvZVCAHeadList list[1];  // numList of them
};

Table* TableOf(const ZvChunk* a) {
    return reinterpret_cast<Table*>(const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(a)) + a->headerSize);
}

// The table when it and its head-list records lie inside the archive's size, else null.
const Table* TableIn(const ZvChunk* a) {
    const uint64_t size = a->Size(), t = a->headerSize;
    if (reinterpret_cast<uintptr_t>(a) & 3) return nullptr;
    if (t < kZvChunkHeaderBytes || (t & 3) || t + 8 > size) return nullptr;
    const Table* tab = TableOf(a);
    return t + 8 + 8 * uint64_t(tab->numList) <= size ? tab : nullptr;
}

// Entry words of all head lists, back to back behind the head-list records.
ZvPtr32<ZvChunk>* EntriesOf(Table* t) { return reinterpret_cast<ZvPtr32<ZvChunk>*>(t->list + t->numList); }

bool Relocated(const ZvChunk* a) { return (a->flags & kZvZVCARelocated) != 0; }

// Archives nested through the plug-in relocate recursively; deeper nesting than this is
// refused so a crafted file cannot exhaust the stack.
constexpr int kMaxNesting = 32;
thread_local int t_nesting = 0;

// The chunk an entry word designates, in either form.
const ZvChunk* EntryChunk(const ZvChunk* a, uint32_t word) {
    if (!word) return nullptr;
    if (Relocated(a)) return static_cast<const ZvChunk*>(ZvArenaAt(word));
    return reinterpret_cast<const ZvChunk*>(reinterpret_cast<const uint8_t*>(a) + word);
}

// Checks the table against the archive's size. In file form the words are offsets; relocated
// they are arena words, checked as offsets from the archive's own word. On success *entries
// is the total entry count.
bool Check(const ZvChunk* a, unsigned bytes, bool relocated, uint64_t* entries) {
    if (!a || (reinterpret_cast<uintptr_t>(a) & 3) || a->Tag() != kZvChunkTagZVCA) return false;
    const uint64_t size = a->Size();
    if (bytes && size > bytes) return false;
    if (!ZvArenaContains(a, size)) return false;
    const uint32_t base = relocated ? ZvArenaWordOf(a) : 0;
    const uint64_t t = a->headerSize;
    if (t < kZvChunkHeaderBytes || (t & 3) || t + 8 > size) return false;
    const Table* tab = TableOf(a);
    const uint64_t lists = tab->numList;
    if (t + 8 + 8 * lists > size) return false;
    uint64_t n = 0;
    for (uint64_t i = 0; i < lists; ++i) {
        const ZvZVCAHeadList& h = tab->list[i];
        const uint32_t w = h.array.raw();
        if (w ? uint32_t(w - base) != t + 8 + 8 * lists + 4 * n : h.count != 0) return false;
        n += h.count;
        if (t + 8 + 8 * lists + 4 * n > size) return false;
    }
    uint64_t end = t + 8 + 8 * lists + 4 * n;  // no chunk may start before the end of the arrays
    const ZvPtr32<ZvChunk>* e = EntriesOf(const_cast<Table*>(tab));
    for (uint64_t k = 0; k < n; ++k) {
        if (!e[k].raw()) continue;
        const uint64_t o = uint32_t(e[k].raw() - base);
        if ((o & 3) || o < end || o + kZvChunkHeaderBytes > size) return false;
        const ZvChunk* c = reinterpret_cast<const ZvChunk*>(reinterpret_cast<const uint8_t*>(a) + o);
        if (c->headerSize < kZvChunkHeaderBytes || c->Size() > size - o) return false;
        end = o + c->Size();
    }
    *entries = n;
    return true;
}

bool TooDeep(ZvChunkUtility* u) { return u && t_nesting >= kMaxNesting; }

// Runs a utility operation on every non-empty entry of a relocated archive.
void ForEachEntry(ZvChunk* a, ZvChunkUtility* u, int (ZvChunkUtility::*op)(ZvChunk*, void*, unsigned)) {
    if (!u) return;
    ++t_nesting;
    Table* tab = TableOf(a);
    for (uint32_t i = 0; i < tab->numList; ++i) {
        const ZvZVCAHeadList& h = tab->list[i];
        for (uint32_t k = 0; k < h.count; ++k)
            if (ZvChunk* c = h.array[k].get()) (u->*op)(c, nullptr, 0);
    }
    --t_nesting;
}

// Adds `delta` to every nonzero array and entry word (wrapping: subtraction is the same
// with the negated delta).
void Shift(ZvChunk* a, uint64_t entries, uint32_t delta) {
    Table* tab = TableOf(a);
    for (uint32_t i = 0; i < tab->numList; ++i) {
        ZvZVCAHeadList& h = tab->list[i];
        if (h.array.raw()) h.array.setRaw(h.array.raw() + delta);
    }
    ZvPtr32<ZvChunk>* e = EntriesOf(tab);
    for (uint64_t k = 0; k < entries; ++k)
        if (e[k].raw()) e[k].setRaw(e[k].raw() + delta);
}

}  // namespace

int ZvZVCA_Initialize(ZvChunk* archive, ZvChunkUtility* utility, void*, unsigned bytes) {
    uint64_t entries = 0;
    if (!archive || (bytes && bytes < kZvChunkHeaderBytes) || archive->Tag() != kZvChunkTagZVCA) return 0;
    const bool relocated = Relocated(archive);
    if (!Check(archive, bytes, relocated, &entries)) return 0;
    if (relocated) return 1;
    if (TooDeep(utility)) return 0;
    Shift(archive, entries, ZvArenaWordOf(archive));
    archive->flags |= kZvZVCARelocated;
    ForEachEntry(archive, utility, &ZvChunkUtility::CnkInitialize);
    return 1;
}

int ZvZVCA_ClrAdrInfo(ZvChunk* archive, ZvChunkUtility* utility, void*, unsigned bytes) {
    uint64_t entries = 0;
    if (!archive || (bytes && bytes < kZvChunkHeaderBytes) || archive->Tag() != kZvChunkTagZVCA) return 0;
    if (!Relocated(archive)) return 1;
    if (!Check(archive, bytes, true, &entries)) return 0;
    if (TooDeep(utility)) return 0;
    ForEachEntry(archive, utility, &ZvChunkUtility::CnkClrAdrInfo);
    Shift(archive, entries, 0u - ZvArenaWordOf(archive));
    archive->flags &= uint16_t(~kZvZVCARelocated);
    return 1;
}

int ZvZVCA_Release(ZvChunk* archive, ZvChunkUtility* utility, void*, unsigned bytes) {
    uint64_t entries = 0;
    if (utility && archive && (!bytes || bytes >= kZvChunkHeaderBytes) && archive->Tag() == kZvChunkTagZVCA &&
        Relocated(archive) && !TooDeep(utility) && Check(archive, bytes, true, &entries))
        ForEachEntry(archive, utility, &ZvChunkUtility::CnkRelease);
    return 1;
}

// The lookups check each word they follow against the archive's own size, so even an
// archive that claims to be relocated without having passed the checks (a nested archive
// whose relocation was refused) can only give chunks inside itself, or null.
unsigned ZvZVCA_GetNumList(const ZvChunk* archive) {
    const Table* tab = archive ? TableIn(archive) : nullptr;
    return tab ? tab->numList : 0;
}

unsigned ZvZVCA_GetNumCnkUnderList(const ZvChunk* archive, unsigned list) {
    const Table* tab = archive ? TableIn(archive) : nullptr;
    if (!tab || list >= tab->numList) return 0;
    // A count whose offset words could not fit the archive is not believed.
    const uint64_t room = (archive->Size() - archive->headerSize - 8 - 8 * uint64_t(tab->numList)) / 4;
    return tab->list[list].count <= room ? tab->list[list].count : 0;
}

unsigned ZvZVCA_GetNumCnkAll(const ZvChunk* archive) {
    const unsigned lists = ZvZVCA_GetNumList(archive);
    unsigned n = 0;
    for (unsigned i = 0; i < lists; ++i) n += ZvZVCA_GetNumCnkUnderList(archive, i);
    return n;
}

ZvChunk* ZvZVCA_GetCnk(const ZvChunk* archive, unsigned list, unsigned n) {
    if (!archive || !Relocated(archive) || !ZvArenaContains(archive, archive->Size())) return nullptr;
    const Table* tab = TableIn(archive);
    if (!tab || list >= tab->numList || n >= tab->list[list].count) return nullptr;
    const uint64_t size = archive->Size();
    const uint32_t base = ZvArenaWordOf(archive);
    const uint64_t array = uint32_t(tab->list[list].array.raw() - base);
    if ((array & 3) || array + 4 * (uint64_t(n) + 1) > size) return nullptr;
    const uint32_t word = tab->list[list].array[n].raw();
    const uint64_t at = uint32_t(word - base);
    if (!word || (at & 3) || at + kZvChunkHeaderBytes > size) return nullptr;
    ZvChunk* c = static_cast<ZvChunk*>(ZvArenaAt(word));
    return c->Size() <= size - at ? c : nullptr;
}

int ZvZVCA_PrintCnkInformation(ZvChunk* archive) {
    if (!archive) return 0;
    ZvPrint("//***** ZVCA Informations. *****//\n");
    const Table* tab = TableOf(archive);
    for (uint32_t i = 0; i < tab->numList; ++i) {
        const ZvZVCAHeadList& h = tab->list[i];
        ZvPrint("List No.%03d(%3d) : ", int(i), int(h.count));
        const uint32_t* words = reinterpret_cast<const uint32_t*>(EntryChunk(archive, h.array.raw()));
        for (uint32_t k = 0; k < h.count; ++k) {
            if (k && k % 5 == 0) ZvPrint("\n                   ");
            const ZvChunk* c = EntryChunk(archive, words[k]);
            if (c) ZvPrint("[%c%c%c%c] ", c->tag[0], c->tag[1], c->tag[2], c->tag[3]);
            else ZvPrint("[----] ");
        }
        ZvPrint("\n");
    }
    ZvPrint("\nSize\n");
    ZvPrint("  Header : %d\n", int(archive->headerSize));
    ZvPrint("  Data   : %d\n", int(archive->dataSize));
    uint64_t total = archive->Size();
    const ZvChunk* behind = _zvChunkNext(archive);
    if (_zvChunkIsEOFC(behind)) {
        ZvPrint("  EOFC   : %d\n", int(behind->Size()));
        total += behind->Size();
    } else {
        ZvPrint("  EOFC   : none\n");
    }
    ZvPrint("  Total  : %d\n", int(total));
    return 1;
}

const _t_ZvChunkPlugin* ZvZVCA_GetPluginInfo() { return &gZvCP; }
