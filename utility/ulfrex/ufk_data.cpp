// Solving of the effect chunks: tag, version and "POF0" checks, then one checked relocation
// that leaves a null field null and refuses the whole stream before it changes a word.
#include "utility/ulfrex/ufk_data.h"

#include <cstring>

#include "scene/kernel/ryk_pof0.h"
#include "scene/kernel/ryk_util.h"

namespace {

constexpr uint32_t kTagUBDA = RykTag("UBDA");
constexpr uint32_t kTagUBRS = RykTag("UBRS");
constexpr uint32_t kTagPOF0 = RykTag("POF0");
constexpr uint32_t kUfkDataDate = 20050809u;
constexpr uint32_t kUfkDataRevision = 2u;
// The fixed words before each chunk's table: never listed, never moved.
constexpr uint32_t kUbdaFixedBytes = offsetof(_ufdHeader, trunks);
constexpr uint32_t kUbrsFixedBytes = offsetof(_ubrHeader, resources);

// A null chunk is simply not tagged. The count functions thereby return 0 for a null header, and
// the accessors leave on their index test before they touch it.
bool Tagged(const RyChunk* c, uint32_t tag) { return c && c->Tag() == tag; }

// Relocates the chunk through its "POF0" sub-chunk, whose offset the chunk holds at byte 24.
// false after the chunk's message; nothing changed then.
bool Relocate(RyChunk* chunk, uint32_t pof0, uint32_t fixedBytes) {
    const _ufkSpan span = UfkChunkSpan(chunk);
    const RyChunk* sub = reinterpret_cast<const RyChunk*>(span.begin + pof0);
    // The order matters: the tag is read only once the sub-chunk's header is known to lie inside
    // the chunk. An offset below fixedBytes would place it over the chunk's own fixed words.
    if (pof0 % 4 || pof0 < fixedBytes || !span.Holds(sub, sizeof(RyChunk)) || sub->Tag() != kTagPOF0) {
        RykLogPrint("[Ufk][Err]Not found POF0.\n");
        return false;
    }
    const uint8_t* stream = span.begin + pof0 + sub->headerSize;
    RykPof0Rules rules = {kRykPof0KeepNull | kRykPof0StrictCodes | kRykPof0TargetAtEnd, fixedBytes, pof0, 0};
    const uint64_t subEnd = uint64_t(pof0) + sub->Size();
    // Closes the range that begins at pof0, cut to the chunk's size if the sub-chunk claims to
    // reach further.
    rules.fixedTo = static_cast<unsigned>(subEnd < span.size ? subEnd : span.size);
    // A header size below that of RyChunk would make the stream start inside the sub-chunk's own
    // header.
    if (sub->headerSize < sizeof(RyChunk) || !span.Holds(stream, sub->dataSize) ||
        !RykPOF0_ManualInitializeEx(chunk, static_cast<unsigned>(span.size), stream, sub->dataSize, rules)) {
        RykLogPrint("[Ufk][Err]POF0 is wrong.\n");
        return false;
    }
    return true;
}

// Callers compare the chunk's size first, as this reads without a check. The copy needs no
// alignment.
uint32_t Word(const RyChunk* c, uint32_t at) {
    uint32_t v;
    memcpy(&v, reinterpret_cast<const uint8_t*>(c) + at, 4);
    return v;
}

// The bit is set only after a successful relocation. A solved chunk must not be relocated again,
// since its fields no longer hold the values the stream was made for.
bool Solved(const RyChunk* c) { return c->flags & kUfkChunkSolved; }

}  // namespace

// Returns a string only if its terminator lies in the chunk as well, so a reader cannot run past
// the end. In a chunk of 100 bytes, a string at byte 90 has 10 bytes in which to end.
const char* _ufkSpan::String(ZvPtr32<const char> p) const {
    const char* s = p.get();
    if (!s || !Holds(s, 1)) return nullptr;
    const uint64_t room = size - uint64_t(reinterpret_cast<const uint8_t*>(s) - begin);
    return memchr(s, 0, room) ? s : nullptr;
}

// The size is the one the chunk states in its own header, so every later bounds check is relative
// to that.
_ufkSpan UfkChunkSpan(const RyChunk* chunk) {
    _ufkSpan s;
    if (chunk) {
        s.begin = reinterpret_cast<const uint8_t*>(chunk);
        s.size = chunk->Size();
    }
    return s;
}

bool UfkVersionCheckUBDA(RyChunk* chunk) {
    // The size test stands before the read of the version word at byte 16.
    return Tagged(chunk, kTagUBDA) && chunk->Size() >= kUbdaFixedBytes && Word(chunk, 16) == kUfkDataVersion;
}

bool UfkVersionCheckUBRS(RyChunk* chunk) {
    return Tagged(chunk, kTagUBRS) && chunk->Size() >= kUbrsFixedBytes && Word(chunk, 16) == kUfkDataVersion;
}

_ufdHeader* UfkSolveChunkUBDA(RyChunk* chunk) {
    if (!chunk) {
        RykLogPrint("[Ufk][Err]UBDA chunk is NULL.\n");
        return nullptr;
    }
    // A chunk too short for its fixed words is as wrong as a foreign tag.
    if (!Tagged(chunk, kTagUBDA) || chunk->Size() < kUbdaFixedBytes) {
        RykLogPrint("[Ufk][Err]UBDA is wrong.\n");
        return nullptr;
    }
    _ufdHeader* h = reinterpret_cast<_ufdHeader*>(chunk);
    // A solved chunk is returned as it is, so solving twice does no harm.
    if (Solved(chunk)) return h;
    if (h->version != kUfkDataVersion) {
        RykLogPrint("[Ufk][Err]UBDA(Ulfrex Native Data) Version is incorrect.\n");
        RykLogPrint("[Ufk][Err] -> Trevanne : Ver%8d R%d.\n", int(kUfkDataDate), int(kUfkDataRevision));
        // The last two decimal digits are the revision and the rest is the version: a word of
        // 12345678 would print as 123456 and 78.
        RykLogPrint("[Ufk][Err] -> UBDA    : Ver%8d R%d.\n", int(h->version / 100), int(h->version % 100));
        return nullptr;
    }
    if (!Relocate(chunk, h->pof0, kUbdaFixedBytes)) return nullptr;
    chunk->flags = kUfkChunkSolved;
    return h;
}

_ubrHeader* UfkSolveChunkUBRS(RyChunk* chunk) {
    if (!chunk) {
        RykLogPrint("[Ufk][Err]UBRS chunk is NULL.\n");
        return nullptr;
    }
    if (!Tagged(chunk, kTagUBRS) || chunk->Size() < kUbrsFixedBytes) {
        RykLogPrint("[Ufk][Err]UBRS is wrong.\n");
        return nullptr;
    }
    _ubrHeader* h = reinterpret_cast<_ubrHeader*>(chunk);
    if (Solved(chunk)) return h;
    // Resource chunks of any version are taken.
    if (!Relocate(chunk, h->pof0, kUbrsFixedBytes)) return nullptr;
    chunk->flags |= kUfkChunkSolved;
    return h;
}

// Returns 0 also for a null, foreign or too short chunk. The size test before the table check
// keeps its subtraction from wrapping.
unsigned UfkGetTrunkNum(_ufdHeader* header) {
    RyChunk* c = reinterpret_cast<RyChunk*>(header);
    if (!Tagged(c, kTagUBDA) || c->Size() < kUbdaFixedBytes) return 0;
    // A table that does not lie in the chunk is no table.
    return uint64_t(header->trunkNum) * sizeof(_ufdTrunkEntry) <= c->Size() - kUbdaFixedBytes ? header->trunkNum : 0;
}

// Works only on a solved chunk, because the table's entries are followed as pointers. The result
// points into the chunk and lives as long as it does.
const _ufdTrunkData* UfkGetTrunkData(_ufdHeader* header, unsigned n) {
    if (n >= UfkGetTrunkNum(header) || !Solved(&header->chunk)) return nullptr;
    const _ufkSpan span = UfkChunkSpan(&header->chunk);
    const RyChunk* sub = span.Record(header->trunks[n].trunk);
    if (!sub) return nullptr;
    const uint8_t* body = reinterpret_cast<const uint8_t*>(sub) + sub->headerSize;
    // The record is read in place, so a header size that is no multiple of 4 would misalign its
    // words.
    if ((sub->headerSize & 3) || !span.Holds(body, sizeof(_ufdTrunkData))) return nullptr;
    return reinterpret_cast<const _ufdTrunkData*>(body);
}

// A 0 can mean a bad index, an unsolved chunk or an option that is really 0.
unsigned UfkGetTrunkParam(_ufdHeader* header, unsigned n) {
    if (n >= UfkGetTrunkNum(header) || !Solved(&header->chunk)) return 0;
    return header->trunks[n].option;
}

unsigned UfkGetResourceNum(_ubrHeader* header) {
    RyChunk* c = reinterpret_cast<RyChunk*>(header);
    if (!Tagged(c, kTagUBRS) || c->Size() < kUbrsFixedBytes) return 0;
    return uint64_t(header->resourceNum) * sizeof(_ubrEntry) <= c->Size() - kUbrsFixedBytes ? header->resourceNum : 0;
}

// Hands out the embedded chunk in place, not a copy, so the container must outlive its use.
RyChunk* UfkGetResourceData(_ubrHeader* header, unsigned n) {
    if (n >= UfkGetResourceNum(header) || !Solved(&header->chunk)) return nullptr;
    const _ufkSpan span = UfkChunkSpan(&header->chunk);
    const RyChunk* c = span.Record(header->resources[n].chunk);
    // An embedded chunk reaches no further than its container.
    if (!c || !span.Holds(c, c->Size())) return nullptr;
    return const_cast<RyChunk*>(c);
}

// As with UfkGetTrunkParam, 0 is both the failure value and a possible stored id.
int UfkGetVirtualResourceId(_ubrHeader* header, unsigned n) {
    if (n >= UfkGetResourceNum(header) || !Solved(&header->chunk)) return 0;
    return header->resources[n].virtualId;
}
