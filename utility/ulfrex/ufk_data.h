// Effect data as stored: the native chunk "UBDA" (trunks, branches, leaf controls, command
// lists and commands) and the resource chunk "UBRS", each relocated in place once through its
// "POF0" stream, with the accessors on their headers. After solving, an offset field is an
// arena word naming its target; every read goes through a span check, so a list or record
// that does not lie inside its chunk counts as absent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_types.h"

constexpr uint32_t kUfkDataVersion = 2005080902u;
constexpr uint16_t kUfkChunkSolved = 0x100;

// A count and an array of that many offsets, each naming one record.
template <class T>
struct _ufdList {
    uint32_t num;
    ZvPtr32<ZvPtr32<T>> items;
};
static_assert(sizeof(_ufdList<int>) == 8, "list");

struct _ufdMessageData {
    float frame;
    int32_t a, b;
};
static_assert(sizeof(_ufdMessageData) == 12, "message record");

// Trunk record flags.
constexpr uint32_t kUfdTrunkSkipOffScreen = 0x01;
constexpr uint32_t kUfdTrunkTestScreen = 0x02;
constexpr uint32_t kUfdTrunkSkipBeyondDepth = 0x08;
constexpr uint32_t kUfdTrunkTestDepth = 0x10;
constexpr uint32_t kUfdTrunkDebug = 0x20;
constexpr uint32_t kUfdTrunkNoRunCounter = 0x80;

struct _ufdBranchData;

struct _ufdTrunkData {
    uint32_t unused0;
    uint32_t flags;
    uint32_t unused8;
    float screenMargin;
    float depthDistance;  // squared
    float startDelay;
    float endFrame;  // negative: none
    _ufdList<_ufdMessageData> messages;
    _ufdList<_ufdBranchData> branches;
};
static_assert(sizeof(_ufdTrunkData) == 44, "trunk record");

struct _ufdBranchChainData {
    uint32_t flags;  // 0x1 restart a running target, 0x2 start it at the ending branch's matrix
    uint32_t keepRotation;
    uint32_t target;
};
static_assert(sizeof(_ufdBranchChainData) == 12, "chain entry");

struct _ufdLeafControl;

struct _ufdBranchData {
    uint32_t flags;
    int32_t id;
    float screenMargin;
    float depthDistance;
    float startDelay;
    float endFrame;
    uint32_t coordinateMode;
    uint32_t otherBranch;
    int32_t node;
    ZvPtr32<const char> nodeName;
    uint32_t keepRotation;
    int32_t a, b;
    _ufdList<_ufdBranchChainData> chains;
    uint32_t word;
    int32_t repeat;
    _ufdList<_ufdLeafControl> leaves;
};
static_assert(sizeof(_ufdBranchData) == 76, "branch record");

struct _ufdResourceData {
    uint32_t number;  // slot of the data instance
};

struct _ufdMomData {
    uint32_t flags;
    uint32_t kind;
    int32_t control;
    float start;
    float end;  // negative: open
    uint32_t unused20;
    ZvPtr32<const uint8_t> param;
};
static_assert(sizeof(_ufdMomData) == 28, "command record");

struct _ufdMomList {
    uint32_t unused0;
    int32_t id;
    uint32_t matrixMode;
    uint32_t keepRotation;
    uint32_t node;
    _ufdList<_ufdMomData> moms;
};
static_assert(sizeof(_ufdMomList) == 28, "command list");

struct _ufdLeafControl {
    uint32_t flags;
    int32_t id;
    uint32_t followRotation;
    float lifeMin, lifeMax;
    float emitStart;
    uint32_t unused24;
    float emitInterval;
    float emitDuration;
    float probability, countMin, countMax;
    float nearDistance, farDistance;
    float farProbability, farMin, farMax;
    int32_t a, b;
    float screenMargin;
    float nearDepth, farDepth;
    uint32_t blend;
    uint32_t nestedMode;
    uint32_t nestedConverted;
    uint32_t nestedNode;
    uint32_t attachTarget;
    uint32_t unused108[3];
    float extent1, extent2;
    uint32_t nodeKind;
    _ufdList<_ufdResourceData> resources[4];
    uint32_t blendSelector;
    uint32_t unused168[3];
    _ufdList<_ufdMomList> lists;
};
static_assert(sizeof(_ufdLeafControl) == 188, "leaf control");

struct _ufdTrunkEntry {
    ZvPtr32<RyChunk> trunk;  // a sub-chunk whose body is the trunk record
    uint32_t option;
};

struct _ufdHeader {
    RyChunk chunk;
    uint32_t version;
    uint32_t trunkNum;
    uint32_t pof0;  // offset of the "POF0" sub-chunk
    uint32_t unused28;
    _ufdTrunkEntry trunks[1];  // trunkNum of them
};
static_assert(offsetof(_ufdHeader, trunks) == 32, "trunk table");

struct _ubrEntry {
    ZvPtr32<RyChunk> chunk;  // 0: an empty slot
    int32_t virtualId;       // -1: none
};

struct _ubrHeader {
    RyChunk chunk;
    uint32_t version;
    uint32_t resourceNum;
    uint32_t pof0;
    _ubrEntry resources[1];  // resourceNum of them
};
static_assert(offsetof(_ubrHeader, resources) == 28, "resource table");

// The extent of one solved chunk (its two size words), through which records are reached.
struct _ufkSpan {
    const uint8_t* begin = nullptr;
    uint64_t size = 0;

    // True when [p, p + bytes) lies inside the chunk.
    bool Holds(const void* p, uint64_t bytes) const {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        return b && b >= begin && uint64_t(b - begin) <= size && bytes <= size - uint64_t(b - begin);
    }
    // The record a word names, or null when it is none, lies outside or off a word boundary.
    template <class T>
    const T* Record(ZvPtr32<T> p) const {
        const T* r = p.get();
        return r && (reinterpret_cast<uintptr_t>(r) & 3) == 0 && Holds(r, sizeof(T)) ? r : nullptr;
    }
    // Element n of a list, null when n is not below its count or the array or record lies outside.
    template <class T>
    const T* Item(const _ufdList<T>& list, unsigned n) const {
        if (n >= list.num) return nullptr;
        const ZvPtr32<T>* a = list.items.get();
        if (!a || (reinterpret_cast<uintptr_t>(a) & 3) || !Holds(a, uint64_t(list.num) * 4)) return nullptr;
        return Record(a[n]);
    }
    // The list's count, 0 when its array lies outside the chunk.
    template <class T>
    unsigned Count(const _ufdList<T>& list) const {
        const ZvPtr32<T>* a = list.items.get();
        if (!list.num) return 0;
        return a && !(reinterpret_cast<uintptr_t>(a) & 3) && Holds(a, uint64_t(list.num) * 4) ? list.num : 0;
    }
    // A zero-terminated string inside the chunk, or null.
    const char* String(ZvPtr32<const char> p) const;
};

// The span of a chunk: its header and data size words.
_ufkSpan UfkChunkSpan(const RyChunk* chunk);

// Solving. Each prints its "[Ufk][Err]" lines and returns null on failure, leaving the chunk
// raw; a solved chunk is returned at once.
_ufdHeader* UfkSolveChunkUBDA(RyChunk* chunk);
_ubrHeader* UfkSolveChunkUBRS(RyChunk* chunk);
bool UfkVersionCheckUBDA(RyChunk* chunk);
bool UfkVersionCheckUBRS(RyChunk* chunk);

// Accessors: null or 0 for a null header, a wrong tag, an unsolved chunk (except the counts)
// or an index out of range.
unsigned UfkGetTrunkNum(_ufdHeader* header);
const _ufdTrunkData* UfkGetTrunkData(_ufdHeader* header, unsigned n);
unsigned UfkGetTrunkParam(_ufdHeader* header, unsigned n);
unsigned UfkGetResourceNum(_ubrHeader* header);
RyChunk* UfkGetResourceData(_ubrHeader* header, unsigned n);
int UfkGetVirtualResourceId(_ubrHeader* header, unsigned n);
