// Essences (resources loaded from one data chunk) and the essence server, which maps a
// chunk's four-character tag to the factory of its essence kind.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_types.h"

class RykEssenceBase : public RykBase {
public:
    RykEssenceBase();
    ~RykEssenceBase() override;

    // The kind's chunk tag, first character in the top byte.
    virtual unsigned GetMatchingId() = 0;
    // Reads the chunk into the essence.
    virtual int AttachChunkData(RyChunk* chunk) = 0;
};

typedef RykEssenceBase* (*RykEssenceSetupFunc)(RyChunk* chunk);
typedef unsigned (*RykMatchingIdFunc)();

// Chains of registrations by id mod this.
constexpr unsigned kRykServerBuckets = 5;

// One registration of a server: a factory under an id, chained in its bucket.
template <class Factory>
struct _rykServerNode {
    Factory factory;
    unsigned id;
    _rykServerNode* next;
};

class RykEssenceServer : public RykBase {
public:
    RykEssenceServer();
    ~RykEssenceServer() override;

    // 1 registered; 0 for a null factory, an id already registered or no memory for the node.
    int AttachEssence(RykEssenceSetupFunc factory, RykMatchingIdFunc id);
    RykEssenceSetupFunc _GetEssenceSetup(unsigned id) const;

    _rykServerNode<RykEssenceSetupFunc>* m_buckets[kRykServerBuckets];
};

RykEssenceServer* _rykGetDefaultEssenceServer();
// 0 when a default is already set (it stays).
int RykSetDefaultEssenceServer(RykEssenceServer* server);
void RykEraseDefaultEssenceServer();

// The tag of a chunk as a matching id: its first word read as a big-endian number.
inline unsigned RykChunkMatchingId(const RyChunk* chunk) { return chunk->Tag(); }
