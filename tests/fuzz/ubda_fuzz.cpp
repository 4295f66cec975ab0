// Effect data from the input as a "UBDA" chunk and as a "UBRS" chunk: a refused chunk is left
// as it was; a solved one has flag 0x100 and every record the accessors and the data
// instance's cursor reach lies inside it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

constexpr unsigned kKernelBytes = 4u << 20;
constexpr size_t kMaxInput = 1u << 16;

uint8_t* g_chunk = nullptr;

class Essence : public RykEssenceBase {
public:
    unsigned GetMatchingId() override { return RykTag("TEST"); }
    int AttachChunkData(RyChunk*) override { return 1; }
};
RykEssenceBase* MakeEssence(RyChunk*) { return new Essence; }
unsigned TestId() { return RykTag("TEST"); }

bool Inside(const void* p, size_t bytes, size_t size) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return b >= g_chunk && size_t(b - g_chunk) + bytes <= size;
}

// The input in the arena as a chunk with that tag whose size words stay within the input.
RyChunk* Place(const uint8_t* data, size_t size, const char (&tag)[5]) {
    memcpy(g_chunk, data, size);
    RyChunk* c = reinterpret_cast<RyChunk*>(g_chunk);
    memcpy(c->tag, tag, 4);
    // Raw, so the solve runs (a chunk marked solved is taken as it is, by design).
    c->flags &= ~kUfkChunkSolved;
    if (c->Size() > size) {
        if (c->headerSize > size) c->headerSize = 16;
        c->dataSize = static_cast<uint32_t>(size - c->headerSize);
    }
    return c;
}

void Walk(UfkDataInst* d, size_t size) {
    const unsigned trunks = d->GetTrunkDataNum();
    for (unsigned t = 0; t < trunks && t < 8; ++t) {
        d->GetOptionParam(t);
        if (!d->SetCurrentTrunkData(t) || !d->GetCurrentTrunkData()) continue;
        const _ufdTrunkData* tr = d->GetCurrentTrunkData();
        ZvFuzzCheck(Inside(tr, sizeof *tr, size));
        for (unsigned m = 0; m < 8; ++m)
            if (const _ufdMessageData* msg = d->Span().Item(tr->messages, m)) ZvFuzzCheck(Inside(msg, sizeof *msg, size));
        for (unsigned b = 0; b < 8 && d->SetCurrentBranchData(b); ++b) {
            const _ufdBranchData* br = d->GetCurrentBranchData();
            ZvFuzzCheck(Inside(br, sizeof *br, size));
            if (const char* name = d->Span().String(br->nodeName)) ZvFuzzCheck(Inside(name, strlen(name) + 1, size));
            for (unsigned c = 0; c < 4; ++c)
                if (const _ufdBranchChainData* ch = d->Span().Item(br->chains, c)) ZvFuzzCheck(Inside(ch, sizeof *ch, size));
            for (unsigned l = 0; l < 8 && d->SetCurrentLeafData(l); ++l) {
                const _ufdLeafControl* lc = d->GetCurrentLeafData();
                ZvFuzzCheck(Inside(lc, sizeof *lc, size));
                for (const auto& list : lc->resources)
                    for (unsigned r = 0; r < 4; ++r)
                        if (const _ufdResourceData* e = d->Span().Item(list, r)) ZvFuzzCheck(Inside(e, 4, size));
                const int ids[] = {-1, 0, 1, 7};
                for (int id : ids) {
                    if (const _ufdMomList* ml = d->GetMomlist(id)) ZvFuzzCheck(Inside(ml, sizeof *ml, size));
                    const unsigned n = d->GetMomNum(id);
                    for (unsigned k = 0; k < n && k < 8; ++k)
                        if (d->SetCurrentMomData(id, k)) ZvFuzzCheck(Inside(d->GetCurrentMomData(), sizeof(_ufdMomData), size));
                }
            }
        }
    }
}

std::vector<uint8_t> SampleUbda() {
    UbMomData mom;
    mom.kind = 8;
    mom.params = {1, 2, 3, 4};
    UbMomList list;
    list.id = 7;
    list.moms = {mom, mom};
    UbLeafControl leaf;
    leaf.resources[0] = {0};
    leaf.lists = {list};
    UbBranchData branch;
    branch.nodeName = "Bone";
    branch.chains = {{1, 0, 0}};
    branch.leaves = {leaf};
    UbTrunkData trunk;
    trunk.messages = {{1.0f, 2, 3}};
    trunk.branches = {branch, branch};
    return WriteUbda({trunk}).bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    RykInitGlintoraSystem(ZvArenaAlloc(kKernelBytes, 4096), kKernelBytes);
    RykEssenceServer* essences = new RykEssenceServer;
    essences->AttachEssence(MakeEssence, TestId);
    RykSetDefaultEssenceServer(essences);
    g_chunk = static_cast<uint8_t*>(ZvArenaAlloc(kMaxInput, 16));
    ZvFuzzSeed("ubda", SampleUbda());
    UbResource r;
    r.chunk = UbPlainChunk("TEST", {1, 2, 3, 4});
    r.virtualId = 3;
    ZvFuzzSeed("ubrs", WriteUbrs({r, {}, r}).bytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16 || size > kMaxInput) return 0;
    // The native chunk.
    RyChunk* c = Place(data, size, "UBDA");
    std::vector<uint8_t> before(g_chunk, g_chunk + size);
    if (!UfkSolveChunkUBDA(c)) {
        ZvFuzzCheck(memcmp(before.data(), g_chunk, size) == 0);
    } else {
        ZvFuzzCheck(c->flags == kUfkChunkSolved);
        ZvFuzzCheck(UfkSolveChunkUBDA(c) == reinterpret_cast<_ufdHeader*>(c));
    }
    if (UfkDataInst* d = new UfkDataInst(c)) {
        Walk(d, size);
        delete d;
    }

    // The same bytes as resources.
    c = Place(data, size, "UBRS");
    before.assign(g_chunk, g_chunk + size);
    _ubrHeader* r = UfkSolveChunkUBRS(c);
    if (!r) {
        ZvFuzzCheck(memcmp(before.data(), g_chunk, size) == 0);
    } else {
        ZvFuzzCheck(c->flags & kUfkChunkSolved);
        const unsigned n = UfkGetResourceNum(r);
        for (unsigned i = 0; i < n && i < 64; ++i)
            if (RyChunk* e = UfkGetResourceData(r, i)) ZvFuzzCheck(Inside(e, e->Size(), size));
    }
    // The data instance binds them (it solves nothing twice) and frees what it built.
    c = Place(data, size, "UBRS");
    if (UfkDataInst* d = new UfkDataInst(nullptr)) {
        d->AttachResource(c);
        for (unsigned i = 0; i < d->m_resourceNum; ++i) d->GetResourcePtr(i);
        d->OverwriteResource(c, 3);
        delete d;
    }
    return 0;
}
