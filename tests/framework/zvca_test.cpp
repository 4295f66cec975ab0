// Chunk archives: the builder's layout, relocation in place and back, lookups, and archives
// refused because their table leaves the archive.
#include <gtest/gtest.h>

#include "framework/zv_chunk_array.h"
#include "framework/zv_error.h"
#include "framework/zv_zvca.h"
#include "tests/support/chunk_writer.h"

namespace {

// Builds chunk archives, relocates them in memory and checks that lookups, clearing and refusals
// leave exactly the expected bytes. A hand-laid image fixes the format and the builder is held to
// it; the later tests then take the builder's output as their good input. An archive to be
// relocated is first copied into the arena, since its offsets are replaced by arena words, and
// clearing must turn these back into the file's offsets. Most checks compare whole images, so a
// stray write anywhere in the archive shows up.
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { memcpy(b->data() + at, &v, 4); }
// Copied with memcpy, as in Put32, so the offset needs no alignment; the value is in the host's
// byte order.
uint32_t Get32(const uint8_t* b, size_t at) {
    uint32_t v;
    memcpy(&v, b + at, 4);
    return v;
}
// Casts const away because the archive calls write through this pointer. It borrows the vector's
// storage and dies with it or when it is reallocated.
ZvChunk* AsChunk(const std::vector<uint8_t>& b) { return reinterpret_cast<ZvChunk*>(const_cast<uint8_t*>(b.data())); }
ZvChunk* AsChunk(const ArenaCopy& a) { return reinterpret_cast<ZvChunk*>(a.data()); }

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    // The sum is cut to a byte, so long patterns wrap at 256. Seed 100 with four bytes gives 100
    // to 103.
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i);
    return v;
}

// A chunk is a 16-byte header and its data, hence 48 and 20 bytes. The 20-byte one does not end on
// a 16-byte boundary, so the padding after it gets tested.
const std::vector<uint8_t> kChunk48 = MakeChunk("CHK1", Pattern(32, 1));
const std::vector<uint8_t> kChunk20 = MakeChunk("CHK2", Pattern(4, 100));
const uint32_t kUser[2] = {0xA1A2A3A4, 0xB1B2B3B4};

// The example: U = 8, P = 16, list 0 with chunks of 48 and 20 bytes, list 1 empty.
std::vector<uint8_t> HandLaidExample() {
    // The zero fill supplies the flags, the empty list 1 and the padding between chunks.
    std::vector<uint8_t> b(160, 0);
    memcpy(b.data(), "ZVCA", 4);
    // The data size runs from the end of the header to the EOFC: 144 - 24 = 120.
    Put32(&b, 4, 120);
    // The header size includes the user data: 16 + 8 = 24.
    Put32(&b, 8, 24);
    Put32(&b, 16, kUser[0]);
    Put32(&b, 20, kUser[1]);
    Put32(&b, 24, 2);
    // List records start at 32 and take 8 bytes, an array offset and a count, so the entries of
    // two lists start at 32 + 16 = 48.
    Put32(&b, 32, 48);
    Put32(&b, 36, 2);
    Put32(&b, 48, 64);
    // The first chunk ends at 64 + 48 = 112, already a multiple of 16. The second ends at 132 and
    // is padded, which puts the EOFC at 144.
    Put32(&b, 52, 112);
    memcpy(b.data() + 64, kChunk48.data(), 48);
    memcpy(b.data() + 112, kChunk20.data(), 20);
    auto eofc = MakeEOFC();
    memcpy(b.data() + 144, eofc.data(), 16);
    return b;
}

std::vector<uint8_t> Build(ZvChunkArray& a) {
    // Filled with 0xEE so that a byte the builder fails to write differs from the zero padding
    // expected there.
    std::vector<uint8_t> out(a.GetSize() + 4, 0xEE);
    out.resize(a.GetSize());
    EXPECT_EQ(a.AttachOutAdr(out.data()), 1);
    EXPECT_EQ(a.Out(), 1);
    return out;
}

std::vector<uint8_t> BuildExample() {
    ZvChunkArray a;
    EXPECT_EQ(a.AttachHeaderData(kUser, 8), 1);
    EXPECT_EQ(a.SetPaddingSize(16), 1);
    EXPECT_EQ(a.AttachChunk(AsChunk(kChunk48), 0), 1);
    EXPECT_EQ(a.AttachChunk(AsChunk(kChunk20), 0), 1);
    // Naming list 1 without giving it a chunk makes the list count 2.
    EXPECT_EQ(a.AttachHeadList(1), 1);
    EXPECT_EQ(a.GetSize(), 160u);
    return Build(a);
}

TEST(ZvChunkArray, WritesTheExampleByteForByte) { EXPECT_EQ(BuildExample(), HandLaidExample()); }

TEST(ZvZVCA, RelocatesInPlaceAndBackExactly) {
    const auto file = BuildExample();
    // 0 leaves the extent to the archive's own header, 160 counts the EOFC and 144 stops before
    // it.
    for (unsigned bytes : {0u, 160u, 144u}) {
        ArenaCopy a(file);
        ZvChunk* z = AsChunk(a);
        ASSERT_EQ(ZvZVCA_Initialize(z, nullptr, nullptr, bytes), 1) << bytes;
        EXPECT_TRUE(z->flags & kZvZVCARelocated);
        EXPECT_EQ(ZvZVCA_GetCnk(z, 0, 0), reinterpret_cast<ZvChunk*>(a.data() + 64));
        EXPECT_EQ(ZvZVCA_GetCnk(z, 0, 1), reinterpret_cast<ZvChunk*>(a.data() + 112));
        EXPECT_EQ(memcmp(ZvZVCA_GetCnk(z, 0, 1), kChunk20.data(), 20), 0);
        // Relocated words are arena words of their targets.
        EXPECT_EQ(Get32(a.data(), 48), ZvArenaWordOf(a.data() + 64));
        const auto relocated = a.bytes();
        // A second call on a relocated archive succeeds and changes nothing; relocating the words
        // again would ruin them.
        EXPECT_EQ(ZvZVCA_Initialize(z, nullptr, nullptr, bytes), 1);
        EXPECT_EQ(a.bytes(), relocated);
        EXPECT_EQ(ZvZVCA_ClrAdrInfo(z, nullptr, nullptr, bytes), 1);
        EXPECT_EQ(a.bytes(), file);
        // Clearing an archive that holds plain offsets is accepted too and leaves it alone.
        EXPECT_EQ(ZvZVCA_ClrAdrInfo(z, nullptr), 1);
        EXPECT_EQ(a.bytes(), file);
    }
}

TEST(ZvZVCA, LookupsGiveNullAndZeroOutOfRange) {
    ArenaCopy a(BuildExample());
    ZvChunk* z = AsChunk(a);
    EXPECT_EQ(ZvZVCA_GetCnk(z, 0, 0), nullptr);  // not relocated yet
    ASSERT_EQ(ZvZVCA_Initialize(z, nullptr), 1);
    EXPECT_EQ(ZvZVCA_GetNumList(z), 2u);
    EXPECT_EQ(ZvZVCA_GetNumCnkAll(z), 2u);
    EXPECT_EQ(ZvZVCA_GetNumCnkUnderList(z, 0), 2u);
    EXPECT_EQ(ZvZVCA_GetNumCnkUnderList(z, 1), 0u);
    // List 2 is one past the last, and gives the same 0 as the empty list 1.
    EXPECT_EQ(ZvZVCA_GetNumCnkUnderList(z, 2), 0u);
    EXPECT_EQ(ZvZVCA_GetCnk(z, 0, 2), nullptr);
    EXPECT_EQ(ZvZVCA_GetCnk(z, 1, 0), nullptr);
    EXPECT_EQ(ZvZVCA_GetCnk(z, 0xFFFFFFFFu, 0), nullptr);
    EXPECT_EQ(ZvZVCA_GetCnk(nullptr, 0, 0), nullptr);
    EXPECT_EQ(ZvZVCA_Initialize(nullptr, nullptr), 0);
    EXPECT_EQ(ZvZVCA_GetPluginInfo(), &gZvCP);
}

// One word of the good example is overwritten at byte offset at, so a refusal can be put down to
// that word. bytes is the real size handed to the call, with 0 for not given.
struct BadCase {
    const char* what;
    size_t at;
    uint32_t value;
    unsigned bytes;
};
// Offsets into the example: header size 8, table at 24 (L), lists at 32, entries at 48.
const BadCase kBad[] = {
    {"entry past the end", 48, 200, 0},
    {"entry at the end", 52, 156, 0},
    {"chunk reaching past the end", 52, 136, 0},
    {"entry inside the table", 48, 32, 0},
    {"entry misaligned", 48, 66, 0},
    {"entries out of order", 52, 64, 0},
    {"array elsewhere", 32, 52, 0},
    {"array past the end", 32, 4000, 0},
    {"count past the end", 36, 40, 0},
    {"count wraps", 36, 0xFFFFFFFFu, 0},
    {"entries without array", 32, 0, 0},
    {"list count past the end", 24, 100, 0},
    {"list count huge", 24, 0x20000000u, 0},
    {"header size small", 8, 12, 0},
    {"header size odd", 8, 26, 0},
    {"data size past the real size", 4, 120, 100},
    {"data size wraps", 4, 0xFFFFFFF8u, 0},
    {"chunk data size past the end", 64 + 4, 1000, 0},
    {"chunk header size small", 64 + 8, 4, 0},
    {"relocated flag from the file", 12, 0x100, 0},
    {"not an archive", 0, 0x41434F5A, 0},
};

TEST(ZvZVCA, RefusesTablesThatLeaveTheArchiveAndTouchesNothing) {
    const auto good = BuildExample();
    for (const auto& c : kBad) {
        auto file = good;
        // For example, an entry of 136 lies inside the archive, but its 20-byte chunk would end at
        // 156, past 144. A list count of 0x20000000 times 8 bytes is 0 in 32 bits, so a product
        // that wraps must not pass the bounds check.
        Put32(&file, c.at, c.value);
        ArenaCopy a(file);
        EXPECT_EQ(ZvZVCA_Initialize(AsChunk(a), nullptr, nullptr, c.bytes), 0) << c.what;
        // The whole table has to be checked before the first word is written, or a refused archive
        // would be left half relocated.
        EXPECT_EQ(a.bytes(), file) << c.what;
    }
    // Outside the arena no pointer word can be formed.
    auto heap = good;
    EXPECT_EQ(ZvZVCA_Initialize(AsChunk(heap), nullptr), 0);
    EXPECT_EQ(heap, good);
}

TEST(ZvZVCA, RefusesToClearAnArchiveWhoseWordsAreNotItsOwn) {
    ArenaCopy a(BuildExample());
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(a), nullptr), 1);
    // The copied words still point into the first archive. Turned into offsets from the copy's
    // start they would be wrong, so the call has to refuse.
    ArenaCopy moved(a.bytes());  // moved without clearing first
    EXPECT_EQ(ZvZVCA_ClrAdrInfo(AsChunk(moved), nullptr), 0);
    EXPECT_EQ(ZvZVCA_GetCnk(AsChunk(a), 0, 0), reinterpret_cast<ZvChunk*>(a.data() + 64));
}

TEST(ZvChunkArray, EmptyEntriesKeepTheirPlace) {
    ZvChunkArray only;
    ASSERT_EQ(only.AttachChunk(nullptr, 0), 1);
    auto f = Build(only);
    // Header 16, list count and its spare word 8, one list record 8, one entry 4, EOFC 16: 52
    // bytes with no chunk data.
    ASSERT_EQ(f.size(), 16u + 8 + 8 + 4 + 16);
    EXPECT_EQ(Get32(f.data(), 16), 1u);
    EXPECT_EQ(Get32(f.data(), 24), 32u);
    EXPECT_EQ(Get32(f.data(), 28), 1u);
    // An empty entry is stored as offset 0, which is left alone by relocation and looked up as
    // null, yet still counts as an entry.
    EXPECT_EQ(Get32(f.data(), 32), 0u);
    EXPECT_EQ(memcmp(f.data() + 36, "EOFC", 4), 0);
    ArenaCopy a(f);
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(a), nullptr), 1);
    EXPECT_EQ(ZvZVCA_GetNumCnkAll(AsChunk(a)), 1u);
    EXPECT_EQ(ZvZVCA_GetCnk(AsChunk(a), 0, 0), nullptr);

    ZvChunkArray mid;
    mid.AttachChunk(AsChunk(kChunk48), 0);
    mid.AttachChunk(nullptr, 0);
    mid.AttachChunk(AsChunk(kChunk20), 0);
    ArenaCopy m(Build(mid));
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(m), nullptr), 1);
    EXPECT_EQ(ZvZVCA_GetNumCnkUnderList(AsChunk(m), 0), 3u);
    EXPECT_EQ(ZvZVCA_GetCnk(AsChunk(m), 0, 1), nullptr);
    // The chunk after the gap keeps index 2 and does not move up to 1.
    EXPECT_EQ(memcmp(ZvZVCA_GetCnk(AsChunk(m), 0, 2), kChunk20.data(), 20), 0);
}

TEST(ZvChunkArray, HigherListNumbersCreateEmptyListsBefore) {
    ZvChunkArray a;
    a.AttachChunk(AsChunk(kChunk20), 3);
    auto f = Build(a);
    EXPECT_EQ(Get32(f.data(), 16), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Get32(f.data(), 24 + 8 * i), 0u) << i;
        EXPECT_EQ(Get32(f.data(), 28 + 8 * i), 0u) << i;
    }
    // Offset 48 is the record of list 3, 24 + 3 * 8. Its array follows the four records, at 24 +
    // 32 = 56.
    EXPECT_EQ(Get32(f.data(), 48), 24u + 32);
    EXPECT_EQ(Get32(f.data(), 52), 1u);
}

TEST(ZvChunkArray, PaddingAlignsEveryChunk) {
    ZvChunkArray a;
    EXPECT_EQ(a.SetPaddingSize(6), 0);
    EXPECT_EQ(a.SetPaddingSize(0), 0);
    a.AttachChunk(AsChunk(kChunk48), 0);
    a.AttachChunk(AsChunk(kChunk20), 1);
    a.AttachChunk(AsChunk(kChunk48), 1);
    // 52 bytes of header and tables plus 116 of chunks make 168, already a multiple of 4, and the
    // EOFC brings it to 184.
    EXPECT_EQ(a.GetSize(), 4u * ((16 + 8 + 16 + 12 + 48 + 20 + 48 + 3) / 4) + 16);  // P stayed 4
    ASSERT_EQ(a.SetPaddingSize(2048), 1);
    auto f = Build(a);
    // The header and tables fill the first 2048-byte block and the three chunks take one block
    // apiece; the EOFC follows the last padding.
    EXPECT_EQ(f.size(), 4u * 2048 + 16);
    ArenaCopy c(f, 2048);
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(c), nullptr), 1);
    const ZvChunk* want[3][2] = {{AsChunk(kChunk48)}, {AsChunk(kChunk20), AsChunk(kChunk48)}};
    for (unsigned i = 0; i < 2; ++i) {
        for (unsigned n = 0; n < ZvZVCA_GetNumCnkUnderList(AsChunk(c), i); ++n) {
            ZvChunk* k = ZvZVCA_GetCnk(AsChunk(c), i, n);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ((reinterpret_cast<uint8_t*>(k) - c.data()) % 2048, 0) << i << n;
            EXPECT_EQ(memcmp(k, want[i][n], want[i][n]->Size()), 0) << i << n;
        }
    }
}

TEST(ZvChunkArray, RefusesWhatCannotBeWritten) {
    ZvChunkArray a;
    uint8_t area[64];
    EXPECT_EQ(a.GetSize(), 0u);
    EXPECT_EQ(a.AttachOutAdr(area), 1);
    EXPECT_EQ(a.Out(), 0);  // no head list
    EXPECT_EQ(a.AttachOutAdr(nullptr), 0);
    EXPECT_EQ(a.AttachHeaderData(nullptr, 8), 0);
    EXPECT_EQ(a.AttachHeaderData(kUser, 0), 0);
    // Six bytes would put the table at offset 22, which is not a multiple of 4.
    EXPECT_EQ(a.AttachHeaderData(kUser, 6), 0);
    ZvChunkArray b;
    b.AttachChunk(nullptr, 0);
    EXPECT_EQ(b.Out(), 0);  // no output address
    EXPECT_EQ(b.ClearAllChunk(), 1);
    EXPECT_EQ(b.GetSize(), 0u);
}

TEST(ZvZVCA, NestedArchivesRelocateThroughThePlugin) {
    ZvChunkArray inner;
    inner.AttachChunk(AsChunk(kChunk20), 0);
    auto innerFile = Build(inner);
    // Inside another archive the inner one is a plain chunk, whose size does not cover an EOFC.
    // Its offsets count from its own start, so they hold wherever it is placed.
    std::vector<uint8_t> innerChunk(innerFile.begin(), innerFile.end() - 16);  // without its EOFC
    ZvChunkArray outer;
    outer.AttachChunk(AsChunk(kChunk48), 0);
    outer.AttachChunk(AsChunk(innerChunk), 1);
    const auto file = Build(outer);
    ArenaCopy a(file);
    ZvChunkUtility u;
    // Attached before initializing, because the utility is what leads the call from the outer
    // archive into the nested one.
    ASSERT_EQ(u.PluginAttach(ZvZVCA_GetPluginInfo()), 1);
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(a), &u), 1);
    ZvChunk* nested = ZvZVCA_GetCnk(AsChunk(a), 1, 0);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->flags & kZvZVCARelocated);
    EXPECT_EQ(memcmp(ZvZVCA_GetCnk(nested, 0, 0), kChunk20.data(), 20), 0);
    EXPECT_EQ(ZvZVCA_Release(AsChunk(a), &u), 1);
    EXPECT_EQ(ZvZVCA_ClrAdrInfo(AsChunk(a), &u), 1);
    // The nested archive's words have to be turned back as well, or the images would differ.
    EXPECT_EQ(a.bytes(), file);
    // The utility's list walk reaches the archive as a chunk of its bank.
    ASSERT_EQ(u.CnkListInitialize(AsChunk(a), nullptr, 0), 1);
    EXPECT_NE(ZvZVCA_GetCnk(ZvZVCA_GetCnk(AsChunk(a), 1, 0), 0, 0), nullptr);
}

TEST(ZvZVCA, PrintsItsLists) {
    ZvChunkArray b;
    for (int i = 0; i < 6; ++i) b.AttachChunk(i == 2 ? nullptr : AsChunk(kChunk20), 0);
    ArenaCopy a(Build(b));
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(a), nullptr), 1);
    _zvErrorSystemInit();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZvZVCA_PrintCnkInformation(AsChunk(a)), 1);
    std::string out = testing::internal::GetCapturedStderr();
    // The third entry is null and prints as [----], and the line breaks after five entries. The
    // data size is 8 + 8 + 6 * 4 for the tables plus 5 * 20 for the chunks, 140 in all.
    EXPECT_EQ(out,
              "//***** ZVCA Informations. *****//\n"
              "List No.000(  6) : [CHK2] [CHK2] [----] [CHK2] [CHK2] \n"
              "                   [CHK2] \n"
              "\nSize\n  Header : 16\n  Data   : 140\n  EOFC   : 16\n  Total  : 172\n");
    EXPECT_EQ(ZvZVCA_PrintCnkInformation(nullptr), 0);
}

}  // namespace

namespace {

TEST(ZvZVCA, DeepNestingStopsAtItsLimitAndClearsBack) {
    // Forty archives, each the only chunk of the next.
    std::vector<uint8_t> chunk = kChunk20;
    for (int level = 0; level < 40; ++level) {
        ZvChunkArray a;
        a.AttachChunk(reinterpret_cast<const ZvChunk*>(chunk.data()), 0);
        std::vector<uint8_t> out(a.GetSize());
        a.AttachOutAdr(out.data());
        a.Out();
        // The EOFC is cut off so that the result can serve as a chunk of the next level. chunk is
        // replaced after Out has run, since the builder was given a pointer into it.
        out.resize(out.size() - 16);
        chunk = out;
    }
    ArenaCopy a(chunk);
    ZvChunkUtility u;
    u.PluginAttach(ZvZVCA_GetPluginInfo());
    // The outermost archive has no EOFC either, so the size passed is exactly header and data.
    // Reaching the nesting limit is not an error: the call still returns 1.
    ASSERT_EQ(ZvZVCA_Initialize(AsChunk(a), &u, nullptr, unsigned(a.size())), 1);
    int relocated = 0;
    // GetCnk gives null for an archive that is not relocated, so the walk ends there and never
    // gets to the innermost chunk.
    for (ZvChunk* z = AsChunk(a); z && z->Tag() == kZvChunkTagZVCA; z = ZvZVCA_GetCnk(z, 0, 0)) ++relocated;
    EXPECT_EQ(relocated, 33);  // the outer archive and 32 nested levels
    // Clearing has to cope with levels that were never relocated and leave their offsets as they
    // are.
    EXPECT_EQ(ZvZVCA_ClrAdrInfo(AsChunk(a), &u, nullptr, unsigned(a.size())), 1);
    EXPECT_EQ(a.bytes(), chunk);
}

}  // namespace
