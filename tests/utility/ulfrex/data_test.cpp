// Effect chunks: solving in place through "POF0", the refusals that leave a chunk raw, the
// messages, and the accessors on solved and unsolved chunks.
#include "utility/ulfrex/ufk_data.h"

#include <string>

#include "tests/utility/ulfrex/ulfrex_fixture.h"

namespace {

// One trunk with two messages and two branches (a node name, a chain, a leaf with resources
// and two command lists), then an entry of offset 0.
std::vector<UbTrunkData> Sample() {
    UbMomData mom;
    mom.kind = 8;
    mom.params = {1, 2, 3, 4, 5, 6, 7, 8};
    UbMomList first;
    first.id = 7;
    first.moms = {mom, mom};
    UbMomList second;
    second.id = 3;
    second.moms = {mom};
    UbLeafControl leaf;
    leaf.resources[0] = {0, 1};
    leaf.resources[3] = {2};
    leaf.lists = {first, second};
    UbBranchData a;
    a.nodeName = "Bone_01";
    a.chains = {{0x2, 0, 1}};
    a.leaves = {leaf};
    UbBranchData b;
    b.id = 4;
    UbTrunkData t;
    t.messages = {{2.0f, 1, 2}, {6.0f, 3, 4}};
    t.branches = {a, b};
    t.option = 0x55;
    UbTrunkData none;
    none.absent = true;
    return {t, none};
}

// The chunk with its "POF0" sub-chunk replaced by one holding the stream bytes.
UbChunk WithStream(UbChunk c, const std::vector<uint8_t>& stream) {
    c.bytes.resize(c.pof0 + 16);
    c.bytes.insert(c.bytes.end(), stream.begin(), stream.end());
    c.SetWord(c.pof0 + 4, static_cast<uint32_t>(stream.size()));
    c.SetWord(4, static_cast<uint32_t>(c.bytes.size() - 16));
    return c;
}

using UfkData = UlfrexTest;

TEST_F(UfkData, SolvingMovesEveryListedFieldOnceAndKeepsNullFields) {
    const UbChunk c = WriteUbda(Sample());
    RyChunk* chunk = Load(c);
    chunk->flags = 0x1234;
    const uint32_t base = ZvArenaWordOf(chunk);
    StderrCapture err;
    ASSERT_EQ(UfkSolveChunkUBDA(reinterpret_cast<RyChunk*>(chunk)), reinterpret_cast<_ufdHeader*>(chunk));
    EXPECT_EQ(chunk->flags, kUfkChunkSolved);  // exactly, the other bits go
    const uint8_t* b = reinterpret_cast<const uint8_t*>(chunk);
    int nulls = 0;
    for (uint32_t at : c.fields) {
        uint32_t now;
        memcpy(&now, b + at, 4);
        const uint32_t was = c.Word(at);
        nulls += was == 0;
        EXPECT_EQ(now, was ? base + was : 0u) << "field at " << at;
    }
    EXPECT_GT(nulls, 0);  // the absent trunk, the empty lists and the name of branch b
    // A second solve changes and prints nothing, whatever the version word says now.
    std::vector<uint8_t> solved(b, b + c.bytes.size());
    reinterpret_cast<_ufdHeader*>(chunk)->version = 1;
    EXPECT_NE(UfkSolveChunkUBDA(chunk), nullptr);
    reinterpret_cast<_ufdHeader*>(chunk)->version = kUfkDataVersion;
    EXPECT_EQ(memcmp(solved.data(), b, solved.size()), 0);
    EXPECT_EQ(err.Take(), "");

    UbResource r;
    r.chunk = TestChunk(1);
    RyChunk* res = Load(WriteUbrs({r, {}}, 77));  // any version
    res->flags = 0x0003;
    ASSERT_NE(UfkSolveChunkUBRS(res), nullptr);
    EXPECT_EQ(res->flags, 0x0103);
    EXPECT_EQ(UfkSolveChunkUBRS(res), reinterpret_cast<_ubrHeader*>(res));
    EXPECT_EQ(res->flags, 0x0103);
}

TEST_F(UfkData, SolveMessagesByteForByte) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;  // empty: a null chunk
        bool resource;
        std::string printed;
    };
    UbChunk oldVersion = WriteUbda(Sample(), 2005080901u);
    UbChunk noPof0 = WriteUbda(Sample());
    noPof0.SetWord(24, 32);  // the trunk table, not a "POF0" sub-chunk
    UbChunk noPof0Res = WriteUbrs({});
    noPof0Res.SetWord(24, 0x7FFFFFF0);
    const Case cases[] = {
        {"version", oldVersion.bytes, false,
         "[Ufk][Err]UBDA(Ulfrex Native Data) Version is incorrect.\n"
         "[Ufk][Err] -> Trevanne : Ver20050809 R2.\n"
         "[Ufk][Err] -> UBDA    : Ver20050809 R1.\n"},
        {"null", {}, false, "[Ufk][Err]UBDA chunk is NULL.\n"},
        {"tag", WriteUbrs({}).bytes, false, "[Ufk][Err]UBDA is wrong.\n"},
        {"no POF0", noPof0.bytes, false, "[Ufk][Err]Not found POF0.\n"},
        {"null resources", {}, true, "[Ufk][Err]UBRS chunk is NULL.\n"},
        {"resource tag", WriteUbda({}).bytes, true, "[Ufk][Err]UBRS is wrong.\n"},
        {"resources without POF0", noPof0Res.bytes, true, "[Ufk][Err]Not found POF0.\n"},
    };
    for (const Case& k : cases) {
        RyChunk* chunk = k.bytes.empty() ? nullptr : Load(k.bytes);
        StderrCapture err;
        if (k.resource)
            EXPECT_EQ(UfkSolveChunkUBRS(chunk), nullptr) << k.what;
        else
            EXPECT_EQ(UfkSolveChunkUBDA(chunk), nullptr) << k.what;
        EXPECT_EQ(err.Take(), k.printed) << k.what;
        if (chunk) {
            EXPECT_EQ(memcmp(chunk, k.bytes.data(), k.bytes.size()), 0) << k.what;
        }
    }
}

TEST_F(UfkData, BadStreamsAreRefusedWholeWithTheChunkUnchanged) {
    const UbChunk good = WriteUbda(Sample());
    const uint32_t size = static_cast<uint32_t>(good.bytes.size());
    std::vector<uint32_t> pastEnd = good.fields;
    pastEnd.push_back(size - 4);  // the last word, inside the stream
    std::vector<uint32_t> header = good.fields;
    header.insert(header.begin(), 20);  // the trunk count
    // A stray 00xxxxxx code right after the last code, in a stream long enough to hold it.
    std::vector<uint8_t> stray = UbPof0Stream(good.fields);
    size_t end = 4;
    while (end < stray.size() && stray[end]) end += stray[end] >> 6 == 3 ? 4 : stray[end] >> 6;
    stray.insert(stray.begin() + static_cast<long>(end), {0x01, 0, 0, 0});
    stray.resize(stray.size() / 4 * 4);
    const uint32_t strayLength = static_cast<uint32_t>(stray.size());
    memcpy(stray.data(), &strayLength, 4);
    // A stray byte right after the codes, where the padding is.
    std::vector<uint8_t> tight = UbPof0Stream({32, 36});
    tight[6] = 0x05;
    UbChunk farTarget = good;
    farTarget.SetWord(good.fields[0], size + 4);
    UbChunk cutStream = good;
    cutStream.SetWord(good.pof0 + 4, 0x10000);  // the stream would run past the chunk
    struct Case {
        const char* what;
        UbChunk chunk;
    };
    const Case cases[] = {
        {"target past the end", farTarget},
        {"field in the stream", WithStream(good, UbPof0Stream(pastEnd))},
        {"field in the header", WithStream(good, UbPof0Stream(header))},
        {"stray code", WithStream(good, stray)},
        {"stray code in the padding", WithStream(good, tight)},
        {"stream past the chunk", cutStream},
    };
    for (const Case& k : cases) {
        RyChunk* chunk = Load(k.chunk);
        StderrCapture err;
        EXPECT_EQ(UfkSolveChunkUBDA(chunk), nullptr) << k.what;
        EXPECT_EQ(err.Take(), "[Ufk][Err]POF0 is wrong.\n") << k.what;
        EXPECT_EQ(memcmp(chunk, k.chunk.bytes.data(), k.chunk.bytes.size()), 0) << k.what;
    }
    // A target at the very end is an empty tail, not an error.
    UbChunk atEnd = good;
    atEnd.SetWord(good.fields[0], size);
    EXPECT_NE(UfkSolveChunkUBDA(Load(atEnd)), nullptr);
}

TEST_F(UfkData, AccessorsOnSolvedAndUnsolvedChunks) {
    RyChunk* chunk = Load(WriteUbda(Sample()));
    _ufdHeader* h = reinterpret_cast<_ufdHeader*>(chunk);
    EXPECT_EQ(UfkGetTrunkNum(h), 2u);  // counted before solving
    EXPECT_EQ(UfkGetTrunkData(h, 0), nullptr);
    EXPECT_EQ(UfkGetTrunkParam(h, 0), 0u);
    ASSERT_EQ(UfkSolveChunkUBDA(chunk), h);
    const _ufdTrunkData* t = UfkGetTrunkData(h, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->messages.num, 2u);
    EXPECT_EQ(t->messages.items[1]->frame, 6.0f);
    EXPECT_EQ(UfkGetTrunkParam(h, 0), 0x55u);
    EXPECT_EQ(UfkGetTrunkData(h, 1), nullptr);  // offset 0, still counted
    EXPECT_EQ(UfkGetTrunkData(h, 2), nullptr);
    EXPECT_EQ(UfkGetTrunkNum(nullptr), 0u);
    const _ufkSpan span = UfkChunkSpan(chunk);
    const _ufdBranchData* a = span.Item(t->branches, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(span.String(a->nodeName), "Bone_01");
    EXPECT_EQ(span.Item(t->branches, 1)->nodeName.get(), nullptr);
    EXPECT_EQ(span.Item(a->chains, 0)->target, 1u);

    UbResource r0, r1;
    r0.chunk = TestChunk(9);
    r0.virtualId = 12;
    RyChunk* res = Load(WriteUbrs({r0, r1}));
    _ubrHeader* rh = reinterpret_cast<_ubrHeader*>(res);
    EXPECT_EQ(UfkGetResourceNum(rh), 2u);
    EXPECT_EQ(UfkGetResourceData(rh, 0), nullptr);  // not solved yet
    ASSERT_EQ(UfkSolveChunkUBRS(res), rh);
    ASSERT_NE(UfkGetResourceData(rh, 0), nullptr);
    EXPECT_EQ(UfkGetResourceData(rh, 0)->Tag(), RykTag("TEST"));
    EXPECT_EQ(UfkGetResourceData(rh, 1), nullptr);
    EXPECT_EQ(UfkGetVirtualResourceId(rh, 0), 12);
    EXPECT_EQ(UfkGetVirtualResourceId(rh, 1), -1);
    EXPECT_EQ(UfkGetVirtualResourceId(rh, 2), 0);  // past the end: 0, not -1
    EXPECT_TRUE(UfkVersionCheckUBRS(res));
    EXPECT_FALSE(UfkVersionCheckUBDA(res));
}

TEST_F(UfkData, RecordsOutsideTheirChunkAreAbsent) {
    UbChunk c = WriteUbda(Sample());
    // The trunk table claims more entries than the chunk holds.
    UbChunk wide = c;
    wide.SetWord(20, 0x10000000);
    RyChunk* w = Load(wide);
    ASSERT_NE(UfkSolveChunkUBDA(w), nullptr);
    EXPECT_EQ(UfkGetTrunkNum(reinterpret_cast<_ufdHeader*>(w)), 0u);

    RyChunk* chunk = Load(c);
    ASSERT_NE(UfkSolveChunkUBDA(chunk), nullptr);
    const _ufkSpan span = UfkChunkSpan(chunk);
    _ufdTrunkData* t = const_cast<_ufdTrunkData*>(UfkGetTrunkData(reinterpret_cast<_ufdHeader*>(chunk), 0));
    t->branches.num = 0x40000000;  // an array far past the chunk
    EXPECT_EQ(span.Count(t->branches), 0u);
    EXPECT_EQ(span.Item(t->branches, 0), nullptr);
    t->branches.num = 2;
    ZvPtr32<_ufdBranchData> last;
    last.setRaw(ZvArenaWordOf(chunk) + static_cast<uint32_t>(c.bytes.size()) - 8);  // runs past the end
    const_cast<ZvPtr32<_ufdBranchData>*>(t->branches.items.get())[1] = last.get();
    EXPECT_EQ(span.Item(t->branches, 1), nullptr);
    EXPECT_NE(span.Item(t->branches, 0), nullptr);
}

}  // namespace
