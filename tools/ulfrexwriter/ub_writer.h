// Writer of effect data. A description (trunks of branches of leaf controls of command lists
// of commands; resources with virtual ids) is laid out record by record as the effect kernel
// reads it, every offset field is listed, and the chunk ends with a "POF0" sub-chunk whose
// stream names those fields with 1-, 2- or 4-byte codes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

constexpr uint32_t kUbDataVersion = 2005080902u;

// A block of words a record names (a command's parameter block, a list, an array, an entry's
// values): its bytes, and the words in it that name further blocks, which are placed after it
// and listed for the stream. Built word by word, little-endian.
struct UbBlock {
    UbBlock() = default;
    UbBlock(std::initializer_list<uint8_t> b) : bytes(b) {}
    UbBlock(std::vector<uint8_t> b) : bytes(std::move(b)) {}

    UbBlock& U32(uint32_t v);
    UbBlock& I32(int32_t v);
    UbBlock& F32(float v);
    UbBlock& F32s(std::initializer_list<float> v);
    // A word naming `target`, or an offset word of 0 (listed all the same).
    UbBlock& Link(UbBlock target);
    UbBlock& Null();
    bool empty() const { return bytes.empty(); }

    std::vector<uint8_t> bytes;
    std::vector<uint32_t> linkAt;  // byte offsets of the words naming `linked`, one each
    std::vector<UbBlock> linked;
};

// The entry list of the command blocks: a count and a word naming an array of that many words,
// each naming a record whose first word is not read and whose second names the entry's values.
UbBlock UbEntryList(const std::vector<UbBlock>& values);

struct UbMomData {
    uint32_t flags = 0;
    uint32_t kind = 0;
    int32_t control = 0;
    float start = 0.0f;
    float end = -1.0f;
    UbBlock params;  // the parameter block; none when empty
};

struct UbMomList {
    int32_t id = 0;
    uint32_t matrixMode = 0;
    uint32_t keepRotation = 0;
    uint32_t node = 0;
    std::vector<UbMomData> moms;
};

struct UbLeafControl {
    uint32_t flags = 0;
    int32_t id = 0;
    uint32_t followRotation = 1;
    float lifeMin = 10.0f, lifeMax = -1.0f;
    float emitStart = 0.0f, emitInterval = 1.0f, emitDuration = -1.0f;
    float probability = 100.0f, countMin = 1.0f, countMax = -1.0f;
    float nearDistance = -1.0f, farDistance = -1.0f;
    float farProbability = 100.0f, farMin = 1.0f, farMax = -1.0f;
    int32_t a = 0, b = 0;
    float screenMargin = 0.0f, nearDepth = 0.0f, farDepth = 0.0f;
    uint32_t blend = 3;
    uint32_t nestedMode = 0, nestedConverted = 0, nestedNode = 0;
    uint32_t attachTarget = 0;
    float extent1 = 1.0f, extent2 = 1.0f;
    uint32_t nodeKind = 0;
    std::vector<uint32_t> resources[4];  // resource numbers of the four lists
    uint32_t blendSelector = 0;
    std::vector<UbMomList> lists;
};

struct UbChainData {
    uint32_t flags = 0;
    uint32_t keepRotation = 0;
    uint32_t target = 0;
};

struct UbBranchData {
    uint32_t flags = 0x001;
    int32_t id = 0;
    float screenMargin = 0.0f, depthDistance = 0.0f;
    float startDelay = 0.0f, endFrame = -1.0f;
    uint32_t coordinateMode = 1;
    uint32_t otherBranch = 0;
    int32_t node = -1;
    std::string nodeName;  // none when empty
    uint32_t keepRotation = 1;
    int32_t a = 0, b = 0;
    std::vector<UbChainData> chains;
    uint32_t word = 0;
    int32_t repeat = 1;
    std::vector<UbLeafControl> leaves;
};

struct UbMessageData {
    float frame = 0.0f;
    int32_t a = 0, b = 0;
};

struct UbTrunkData {
    uint32_t flags = 0;
    float screenMargin = 0.0f, depthDistance = 0.0f;
    float startDelay = 0.0f, endFrame = -1.0f;
    std::vector<UbMessageData> messages;
    std::vector<UbBranchData> branches;
    uint32_t option = 0;  // the trunk table's option word
    bool absent = false;  // a table entry of offset 0
};

struct UbResource {
    std::vector<uint8_t> chunk;  // a whole chunk; an empty slot when empty
    int32_t virtualId = -1;
};

// A written chunk: its bytes, the byte offsets of its listed fields (ascending) and where
// its "POF0" sub-chunk starts.
struct UbChunk {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> fields;
    uint32_t pof0 = 0;

    uint32_t Word(uint32_t at) const;
    void SetWord(uint32_t at, uint32_t v);
};

UbChunk WriteUbda(const std::vector<UbTrunkData>& trunks, uint32_t version = kUbDataVersion);
UbChunk WriteUbrs(const std::vector<UbResource>& resources, uint32_t version = kUbDataVersion);
// `count` short bursts: each trunk plays one branch for `frames` frames.
std::vector<UbTrunkData> UbBurstTrunks(int count, float frames);

// The POF0 stream of fields at those byte offsets (ascending, whole words): a length word
// counting itself, the codes, zero padding to a word boundary.
std::vector<uint8_t> UbPof0Stream(const std::vector<uint32_t>& fields);

// A plain chunk: a 16-byte header with that tag, then the body.
std::vector<uint8_t> UbPlainChunk(const char (&tag)[5], const std::vector<uint8_t>& body);
