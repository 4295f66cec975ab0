// POF0 decoding in both directions and the encoder. Decoding checks the whole stream against
// the block before it changes a word, so a bad stream leaves the block as it was.
#include "scene/kernel/ryk_pof0.h"

#include <cstring>
#include <new>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_heap.h"

namespace {

// Smallest length a stream may declare, because the length word counts its own bytes; the codes
// start right behind it.
constexpr unsigned kLengthBytes = 4;

// Goes through memcpy so that the address need not be aligned to a word.
inline uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

inline void Write32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }

// Walks the codes, calling visit(byte position) for each listed word; false when the stream
// is malformed for this block (visit may refuse too).
template <class Visit>
bool WalkCodes(const uint8_t* s, unsigned streamSize, unsigned blockSize, bool strict, Visit visit) {
    // Must come before Read32, which would otherwise read past a stream shorter than its length
    // word.
    if (streamSize < kLengthBytes) return false;
    const uint32_t length = Read32(s);
    if (length < kLengthBytes || length > streamSize) return false;
    // 64 bits wide, so a large distance cannot wrap the position round and slip under the block
    // size test below.
    uint64_t at = kLengthBytes, position = 0;
    bool first = true;
    while (at < length) {
        const uint8_t b = s[at];
        // The top two bits give the code's size: 01 is one byte, 10 two, 11 four, and 00 ends the
        // list. 0x45 is a single byte that advances 5 words, 20 bytes.
        const unsigned bytes = b >> 6 == 1 ? 1 : b >> 6 == 2 ? 2 : b >> 6 == 3 ? 4 : 0;
        if (!bytes) {
            if (strict && b) return false;
            break;  // the zero bytes after the last code
        }
        if (at + bytes > length) return false;
        uint32_t d = b & 0x3Fu;
        // The remaining bytes follow high byte first: 0x81 0x02 gives 0x102, 258 words or 1,032
        // bytes.
        for (unsigned k = 1; k < bytes; ++k) d = d << 8 | s[at + k];
        at += bytes;
        // A repeated word would be moved twice.
        if (d == 0 && !first) return false;
        // Only the first code may have distance 0; it names the word at the block's very start.
        first = false;
        position += uint64_t(d) * 4;
        // The whole word is known to lie in the block before visit is called, so the visitors read
        // and write it without a bounds test of their own.
        if (position + 4 > blockSize || !visit(static_cast<uint32_t>(position))) return false;
    }
    return true;
}

constexpr RykPof0Rules kPlainRules = {0, 0, 0, 0};

// Walks the codes twice: the first pass only tests each word with `fits`, the second rewrites
// them. The second result is not looked at because the same codes have just passed, which relies
// on the stream not changing meanwhile; a stream stored inside the block needs fixedFrom and
// fixedTo for that.
int Relocate(void* block, unsigned blockSize, const void* stream, unsigned streamSize, bool clear,
             const RykPof0Rules& rules) {
    // An empty block is looked up as one byte, so its address is still tested.
    if (!block || !stream || !ZvArenaContains(block, blockSize ? blockSize : 1)) return 0;
    uint8_t* b = static_cast<uint8_t*>(block);
    const uint8_t* s = static_cast<const uint8_t*>(stream);
    const uint32_t base = ZvArenaWordOf(block);
    const bool keepNull = rules.options & kRykPof0KeepNull, strict = rules.options & kRykPof0StrictCodes;
    // Exclusive limit for offsets: in a 64-byte block 63 passes and 64 is refused, unless
    // kRykPof0TargetAtEnd raises the limit to 65.
    const uint64_t targetEnd = rules.options & kRykPof0TargetAtEnd ? uint64_t(blockSize) + 1 : blockSize;
    // Offsets must lie in the block, relocated words must point into it.
    const auto fits = [&](uint32_t at) {
        // Refuses a word that overlaps the fixed range even partly. With the range 16 to 32, the
        // words at 12 and 32 pass and those at 16 to 28 do not. All zeros, as in kPlainRules,
        // exclude nothing.
        if (at < rules.firstWord || (at + 4 > rules.fixedFrom && at < rules.fixedTo)) return false;
        const uint32_t v = Read32(b + at);
        if (keepNull && v == 0) return true;
        // When clearing, v >= base is tested first because the unsigned subtraction would wrap for
        // a smaller word.
        return clear ? v >= base && uint64_t(v - base) < targetEnd : uint64_t(v) < targetEnd;
    };
    if (!WalkCodes(s, streamSize, blockSize, strict, fits)) return 0;
    WalkCodes(s, streamSize, blockSize, strict, [&](uint32_t at) {
        const uint32_t v = Read32(b + at);
        if (!(keepNull && v == 0)) Write32(b + at, clear ? v - base : v + base);
        return true;
    });
    return 1;
}

// Code sizes: 1 byte for up to 255 bytes of distance, 2 for up to 65,535, else 4.
constexpr uint32_t kKindBytes[4] = {0, 1, 2, 4};

}  // namespace

int RykPOF0_ManualInitialize(void* block, unsigned blockSize, const void* stream, unsigned streamSize) {
    return Relocate(block, blockSize, stream, streamSize, false, kPlainRules);
}

int RykPOF0_ManualInitializeEx(void* block, unsigned blockSize, const void* stream, unsigned streamSize,
                               const RykPof0Rules& rules) {
    return Relocate(block, blockSize, stream, streamSize, false, rules);
}

int RykPOF0_ManualClrAdrInfo(void* block, unsigned blockSize, const void* stream, unsigned streamSize) {
    return Relocate(block, blockSize, stream, streamSize, true, kPlainRules);
}

// A null base leaves the encoder not valid, and the attach methods, GetSRyke and Out then return
// 0.
RyChunkAddress::RyChunkAddress(RyChunk* base)
    : m_valid(base ? 1 : 0), m_pBase(reinterpret_cast<uint8_t*>(base)), m_size(0), m_pList(nullptr) {}

RyChunkAddress::~RyChunkAddress() {
    // The nodes belong to the encoder; the words they point at do not and are left alone. The next
    // link is read before its node is freed.
    for (_rykChunkAddressNode* n = m_pList; n;) {
        _rykChunkAddressNode* next = n->next;
        RykHeapFree(n, 0);
        n = next;
    }
}

int RyChunkAddress::AttachOffsetAddress(unsigned* address) {
    if (!m_valid) return 0;
    if (!address) return 1;
    const uint8_t* a = reinterpret_cast<const uint8_t*>(address);
    // Codes count whole words from the base: any other position could not be written.
    if (a < m_pBase || (a - m_pBase) % 4 != 0 || static_cast<uint64_t>(a - m_pBase) > 0xFFFFFFFFu) return 0;
    // Kept in ascending order, so the stream needs no sort.
    _rykChunkAddressNode** link = &m_pList;
    while (*link && reinterpret_cast<uint8_t*>((*link)->address) < a) link = &(*link)->next;
    // The search stopped at the first node not below the address, so a duplicate can only be here.
    // It would give a distance of 0, which WalkCodes refuses.
    if (*link && (*link)->address == address) return 0;
    void* p = RykHeapAlloc(sizeof(_rykChunkAddressNode), 0);
    if (!p) return 0;
    *link = new (p) _rykChunkAddressNode{*link, address, 0, 0};
    return 1;
}

// The word is rewritten only after a successful registration, so a second call for the same offset
// returns 0 and does not subtract the base twice.
int RyChunkAddress::AttachOffsetAddressEx(unsigned offset) {
    if (!m_valid) return 0;
    unsigned* word = reinterpret_cast<unsigned*>(m_pBase + offset);
    uint32_t value;
    memcpy(&value, word, 4);
    if (value == 0) return 1;
    const int r = AttachOffsetAddress(word);
    if (r) {
        // With an arena word of 0x1000 for the base, a value of 0x1040 becomes the offset 0x40.
        const uint32_t rel = value - ZvArenaWordOf(m_pBase);
        memcpy(word, &rel, 4);
    }
    return r;
}

// Recomputes distances, code sizes and the total from the list on each call, so addresses may
// still be attached between GetSRyke and Out. The first distance counts from the base.
void RyChunkAddress::Build() {
    const uint8_t* previous = m_pBase;
    uint64_t total = 0;
    for (_rykChunkAddressNode* n = m_pList; n; n = n->next) {
        const uint8_t* a = reinterpret_cast<const uint8_t*>(n->address);
        const uint64_t bytes = static_cast<uint64_t>(a - previous);
        n->distance = static_cast<uint32_t>(bytes / 4);
        // The limits are in bytes but match the bits a code has for words: 252 bytes are 63 words,
        // the most 6 bits hold, and 65,532 bytes are 16,383 words, the most 14 bits hold.
        n->kind = bytes <= 255 ? 1 : bytes > 65535 ? 3 : 2;
        previous = a;
        total += kKindBytes[n->kind];
    }
    // Codes are padded to whole words: 5 code bytes take 8, for a length of 12.
    m_size = static_cast<unsigned>(kLengthBytes + (total + 3) / 4 * 4);
}

unsigned RyChunkAddress::GetSRyke() {
    if (!m_valid) return 0;
    Build();
    return m_size;
}

int RyChunkAddress::Out(unsigned* out) {
    if (!m_valid || !m_pList || !out) return 0;
    Build();
    uint8_t* o = reinterpret_cast<uint8_t*>(out);
    // Clearing first makes the padding zero, which the decoder takes as the end of the codes. The
    // caller's buffer must hold the length GetSRyke returns.
    memset(o, 0, m_size);
    Write32(o, m_size);
    uint8_t* c = o + kLengthBytes;
    for (const _rykChunkAddressNode* n = m_pList; n; n = n->next) {
        // At most 30 bits, since attached addresses lie within 32 bits of byte distance from the
        // base; the top two bits stay free for the code size.
        const uint32_t d = n->distance;
        if (n->kind == 1) {
            *c++ = static_cast<uint8_t>(d | 0x40);
        } else if (n->kind == 2) {
            *c++ = static_cast<uint8_t>((d >> 8) | 0x80);
            *c++ = static_cast<uint8_t>(d);
        } else {
            *c++ = static_cast<uint8_t>((d >> 24) | 0xC0);
            *c++ = static_cast<uint8_t>(d >> 16);
            *c++ = static_cast<uint8_t>(d >> 8);
            *c++ = static_cast<uint8_t>(d);
        }
    }
    return 1;
}
