// Chunks and chunk lists: searches with limits, the terminator, the list check for file data,
// and the chunk utility's plug-ins.
#include <gtest/gtest.h>

#include <string>

#include "framework/zv_chunk.h"
#include "framework/zv_chunk_utility.h"
#include "tests/support/chunk_writer.h"

namespace {

// Builds small chunk lists in byte vectors and compares the addresses, sizes and return values
// that the library gives for them. SampleList supplies the common layout, and At turns an expected
// byte offset into a pointer. The plug-in tests attach handlers to a ZvChunkUtility, run a walk
// and read the order of handling from g_log, which is shared and has to be cleared before each
// walk that is checked.
std::vector<uint8_t> Bytes(size_t n, uint8_t v = 0xAB) { return std::vector<uint8_t>(n, v); }

// AAAA(8) BBBB(4) AAAA(0) CCCC(12) AAAA(4) EOFC
std::vector<uint8_t> SampleList() {
    // A chunk takes 16 header bytes plus its data: 24, 20, 16, 28, 20 and 16 make 124. Changing a
    // size here moves the offsets written out in the tables and tests below.
    return ChunkListWriter()
        .Add("AAAA", Bytes(8))
        .Add("BBBB", Bytes(4))
        .Add("AAAA", {})
        .Add("CCCC", Bytes(12))
        .Add("AAAA", Bytes(4))
        .Finish();
}

// Points into the vector's own bytes, so the result lasts only until the vector is resized or
// destroyed.
ZvChunk* At(std::vector<uint8_t>& b, size_t off) { return reinterpret_cast<ZvChunk*>(b.data() + off); }

TEST(Chunk, TagValuesPutTheFirstCharacterHighest) {
    EXPECT_EQ(ZvChunkTag("EOFC"), 0x454F4643u);
    auto c = MakeChunk("ZVCA", {});
    EXPECT_EQ(reinterpret_cast<ZvChunk*>(c.data())->Tag(), ZvChunkTag("ZVCA"));
    uint8_t t[16];
    EXPECT_EQ(ZvCnkWriteEOFCInfo(t), 1);
    EXPECT_EQ(std::vector<uint8_t>(t, t + 16), MakeEOFC());
    EXPECT_EQ(ZvCnkWriteEOFCInfo(nullptr), 0);
}

TEST(Chunk, TerminatorOnlyList) {
    auto l = MakeEOFC();
    ZvChunk* list = At(l, 0);
    EXPECT_EQ(ZvCnkSearch(list, ZvChunkTag("AAAA"), 0), nullptr);
    EXPECT_EQ(ZvCnkSearch(list, kZvChunkTagEOFC, 0), list);
    ZvChunkUtility u;
    EXPECT_EQ(u.CnkListGetSize(list), 16u);
    // ZvCnkSearch returns the terminator when asked for its tag; the utility's search stops in
    // front of it and gives null.
    EXPECT_EQ(u.CnkListSearch(list, kZvChunkTagEOFC, 0), nullptr);
    EXPECT_EQ(ZvCnkListCheck(list, 16), 16u);
}

// One search on SampleList: n counts matches from 0, and a limit of 0 means no limit.
struct SearchCase {
    const char* tag;
    int n;
    uint32_t limit;
    int expectOffset;  // -1: null
};
// Chunk offsets of SampleList: AAAA 0, BBBB 24, AAAA 44, CCCC 60, AAAA 88, EOFC 108.
const SearchCase kSearches[] = {
    {"AAAA", 0, 0, 0},     {"AAAA", 1, 0, 44},   {"AAAA", 2, 0, 88},    {"AAAA", 3, 0, -1},
    {"AAAA", -1, 0, -1},   {"CCCC", 0, 0, 60},   {"EOFC", 0, 0, 108},   {"DDDD", 0, 0, -1},
    {"BBBB", 0, 44, 24},   {"AAAA", 1, 44, -1},  {"AAAA", 1, 45, -1},   {"AAAA", 1, 60, 44},
    {"AAAA", 0, 15, -1},   {"EOFC", 0, 124, 108}, {"EOFC", 0, 123, -1},
};

// Starting inside the limit is not enough. BBBB spans 24 to 44 and is found with limit 44, but the
// empty AAAA spans 44 to 60, so limit 45 gives null and 60 gives offset 44. The terminator
// likewise needs 124.
TEST(Chunk, SearchesCountMatchesAndStopAtTheLimit) {
    auto l = SampleList();
    for (const auto& c : kSearches) {
        // ZvChunkTag takes an array of five characters, so the cast restores the type that the
        // table's pointer lost.
        ZvChunk* got = ZvCnkSearchNum(l.data(), ZvChunkTag(*reinterpret_cast<const char(*)[5]>(c.tag)), c.n, c.limit);
        ZvChunk* want = c.expectOffset < 0 ? nullptr : At(l, c.expectOffset);
        EXPECT_EQ(got, want) << c.tag << " n=" << c.n << " limit=" << c.limit;
    }
    EXPECT_EQ(At(l, 0)->Search(ZvChunkTag("CCCC"), 0), At(l, 60));
    EXPECT_EQ(At(l, 0)->SearchNum(ZvChunkTag("AAAA"), 2, 0), At(l, 88));
    EXPECT_EQ(ZvCnkSearch(nullptr, kZvChunkTagEOFC, 0), nullptr);
}

TEST(Chunk, MalformedHeadersEndEveryWalk) {
    // A header size of 0 would keep a walk on the same chunk forever.
    auto zero = ChunkListWriter().Add("AAAA", Bytes(4)).Finish();
    uint32_t hs = 0;
    memcpy(zero.data() + 8, &hs, 4);
    EXPECT_EQ(ZvCnkSearch(zero.data(), kZvChunkTagEOFC, 0), nullptr);
    ZvChunkUtility u;
    EXPECT_EQ(u.CnkListGetSize(At(zero, 0)), 0u);
    EXPECT_EQ(u.CnkListSearch(At(zero, 0), kZvChunkTagEOFC, 0), nullptr);
    // A size that is not whole words would put the next header off its alignment.
    auto odd = ChunkListWriter().Add("AAAA", Bytes(3)).Finish();
    EXPECT_EQ(ZvCnkSearch(odd.data(), kZvChunkTagEOFC, 0), nullptr);
}

struct CheckCase {
    const char* what;
    size_t patchAt;  // 0: no patch
    uint32_t value;
    int trim;        // bytes cut from the end
    bool ok;
};
// Offsets 4 and 8 are the data and header size of the first chunk, 28 the data size of BBBB (24 +
// 4) and 112 that of the terminator (108 + 4). 0xFFFFFFF0 plus a 16-byte header is 0 in 32 bits,
// so an end computed that way would seem to lie inside the list. The last row adds 4 bytes, so the
// terminator's data does fit and is refused for being there.
const CheckCase kChecks[] = {
    {"sound list", 0, 0, 0, true},
    {"terminator cut", 0, 0, 1, false},
    {"no terminator", 0, 0, 16, false},
    {"header size 8", 8, 8, 0, false},
    {"data size past the end", 4, 1000, 0, false},
    {"data size wraps", 4, 0xFFFFFFF0u, 0, false},
    {"odd data size", 28, 5, 0, false},
    {"terminator with data", 112, 4, -4, false},
};

TEST(Chunk, ListCheckRefusesListsThatLeaveTheirBytes) {
    for (const auto& c : kChecks) {
        auto l = SampleList();
        if (c.patchAt) memcpy(l.data() + c.patchAt, &c.value, 4);
        // With trim -4 the unsigned subtraction wraps to size + 4, and resize appends four zero
        // bytes.
        l.resize(l.size() - c.trim);
        EXPECT_EQ(ZvCnkListCheck(l.data(), uint32_t(l.size())) != 0, c.ok) << c.what;
    }
    auto l = SampleList();
    EXPECT_EQ(ZvCnkListCheck(l.data(), uint32_t(l.size())), 124u);
    EXPECT_EQ(ZvCnkListCheck(l.data() + 1, 100), 0u);  // misaligned
    // A 24-byte header is accepted: the terminator is then at 24 + 4 = 28, and 28 + 16 gives the
    // 44 bytes reported.
    auto wide = ChunkListWriter().Add(MakeChunk("AAAA", Bytes(4), 24)).Finish();
    EXPECT_EQ(ZvCnkListCheck(wide.data(), uint32_t(wide.size())), 44u);
    EXPECT_EQ(ZvCnkSearch(wide.data(), kZvChunkTagEOFC, 0), At(wide, 28));
}

// Plug-in operations that log which record ran on which chunk.
std::string g_log;
int LogA(ZvChunk* c, ZvChunkUtility*, void*, unsigned) {
    // The tag has no closing zero, so the length 4 is given. An AAAA chunk logs as AAAAA.
    g_log += "A" + std::string(reinterpret_cast<char*>(c->tag), 4) + " ";
    return 1;
}
int LogB(ZvChunk* c, ZvChunkUtility*, void*, unsigned) {
    g_log += "B" + std::string(reinterpret_cast<char*>(c->tag), 4) + " ";
    return 1;
}

// Records of one tag queue up: the first removal takes only a away, which lets b run, and the
// third finds nothing.
TEST(ChunkUtility, FirstAttachedOfATagWinsUntilRemoved) {
    ZvChunkUtility u;
    _t_ZvChunkPlugin a = {ZvChunkTag("AAAA"), LogA, nullptr, nullptr};
    _t_ZvChunkPlugin b = {ZvChunkTag("AAAA"), LogB, nullptr, nullptr};
    EXPECT_EQ(u.PluginAttach(&a), 1);
    EXPECT_EQ(u.PluginAttach(&b), 1);
    a.Initializer = nullptr;  // the utility keeps its own copy
    auto l = SampleList();
    g_log.clear();
    EXPECT_EQ(u.CnkListInitialize(At(l, 0), nullptr, 0), 1);
    EXPECT_EQ(g_log, "AAAAA AAAAA AAAAA ");
    EXPECT_EQ(u.PluginRemove(ZvChunkTag("AAAA")), 1);
    g_log.clear();
    u.CnkInitialize(At(l, 0), nullptr, 0);
    EXPECT_EQ(g_log, "BAAAA ");
    EXPECT_EQ(u.PluginRemove(ZvChunkTag("AAAA")), 1);
    EXPECT_EQ(u.PluginRemove(ZvChunkTag("AAAA")), 0);
    EXPECT_EQ(u.PluginAttach(nullptr), 0);
    EXPECT_EQ(u.CnkInitialize(nullptr, nullptr, 0), 0);
    EXPECT_EQ(u.CnkListRelease(nullptr, nullptr, 0), 0);
}

TEST(ChunkUtility, WalkersStopAtTheTerminator) {
    ZvChunkUtility u;
    // The handlers after the tag are Initializer, Releaser and ClrAdrInfo, so the release walk
    // logs A entries and the ClrAdrInfo walk a B entry.
    _t_ZvChunkPlugin all[] = {{ZvChunkTag("AAAA"), nullptr, LogA, nullptr},
                              {ZvChunkTag("CCCC"), nullptr, nullptr, LogB},
                              {kZvChunkTagEOFC, LogA, LogA, LogA}};
    for (auto& p : all) u.PluginAttach(&p);
    auto l = SampleList();
    g_log.clear();
    u.CnkListRelease(At(l, 0), nullptr, 0);
    u.CnkListClrAdrInfo(At(l, 0), nullptr, 0);
    EXPECT_EQ(g_log, "AAAAA AAAAA AAAAA BCCCC ");  // the terminator is never handled
    EXPECT_EQ(u.CnkListGetSize(At(l, 0)), 124u);
    EXPECT_EQ(u.CnkListGetNext(At(l, 0)), At(l, 24));
    EXPECT_EQ(u.CnkListGetNext(At(l, 88)), nullptr);
    EXPECT_EQ(u.CnkListSearch(At(l, 0), ZvChunkTag("AAAA"), 2), At(l, 88));
    EXPECT_EQ(u.CnkListSearch(At(l, 0), ZvChunkTag("AAAA"), 3), nullptr);
}

TEST(ChunkUtility, DebugListingShowsBucketsInOrder) {
    ZvChunkUtility u;
    // "EOFC" falls in bucket 0; so does a tag whose value is a multiple of 5.
    uint32_t tag = ZvChunkTag("TST0");
    // TST0 is 0x54535430, which leaves 4 when divided by 5, so the last character drops from 0 to
    // a comma.
    tag -= tag % 5;
    _t_ZvChunkPlugin p = {tag, LogA, nullptr, LogB};
    u.PluginAttach(&p);
    testing::internal::CaptureStdout();
    u.PluginPrintAllInformation();
    std::string out = testing::internal::GetCapturedStdout();
    // EOFC is listed although the test never attached it: a new utility already holds that record,
    // without handlers, and later ones follow it.
    std::string expect = "//***** ZvChunkUtility Debug Informations. *****//\nHash list No.0\n"
                         "\tTag         : EOFC\n\tInitializer : Not found\n\tReleaser    : Not found\n"
                         "\tClrAdrInfo  : Not found\n\n\tTag         : ";
    expect += char(tag >> 24);
    expect += char(tag >> 16);
    expect += char(tag >> 8);
    expect += char(tag);
    expect += "\n\tInitializer : Exist\n\tReleaser    : Not found\n\tClrAdrInfo  : Exist\n\n"
              "Hash list No.1\nHash list No.2\nHash list No.3\nHash list No.4\n";
    EXPECT_EQ(out, expect);
    EXPECT_EQ(u.PluginRemoveAll(), 1);
    EXPECT_EQ(u.PluginRemove(kZvChunkTagEOFC), 0);
}

// A plug-in that marks a chunk prepared in its second word and clears it again.
int Prepare(ZvChunk* c, ZvChunkUtility*, void*, unsigned) {
    c->word = 1;
    return 1;
}
int Store(ZvChunk* c, ZvChunkUtility*, void*, unsigned) {
    c->word = 0;
    return 1;
}

TEST(ChunkUtility, ListCopyLeavesTheSourcePreparedAndTheCopyStored) {
    ZvChunkUtility u;
    _t_ZvChunkPlugin p = {ZvChunkTag("AAAA"), Prepare, nullptr, Store};
    u.PluginAttach(&p);
    auto src = SampleList();
    const auto stored = src;
    u.CnkListInitialize(At(src, 0), nullptr, 0);
    EXPECT_EQ(At(src, 0)->word, 1);
    // The eight extra bytes of 0xEE show whether the copy writes past the end of the list.
    std::vector<uint8_t> dst(src.size() + 8, 0xEE);
    EXPECT_EQ(u.CnkListCopy(At(dst, 0), At(src, 0)), 1);
    EXPECT_EQ(std::vector<uint8_t>(dst.begin(), dst.begin() + src.size()), stored);
    EXPECT_EQ(dst[src.size()], 0xEE);
    EXPECT_EQ(At(src, 0)->word, 1);
    EXPECT_EQ(At(src, 88)->word, 1);
    EXPECT_EQ(u.CnkListCopy(nullptr, At(src, 0)), 0);
}

}  // namespace
