// Essence base and the essence server.
#include "scene/kernel/ryk_essence.h"

#include <new>

#include "scene/kernel/ryk_server.h"

namespace {

// Registers essence factories by id in the bucket chains of a server, and keeps a pointer to one
// default server for the whole kernel.
RykEssenceServer* _ryk_default_essence_server = nullptr;

}  // namespace

RykEssenceBase::RykEssenceBase() { m_type = ZvTag("RYEB"); }
RykEssenceBase::~RykEssenceBase() {}

RykEssenceServer::RykEssenceServer() : m_buckets{} {
    m_type = ZvTag("RSES");
    m_state &= ~kRykStateServerClear;
}

// Releases the registration nodes, which belong to the server.
RykEssenceServer::~RykEssenceServer() { _rykServerClear(m_buckets); }

int RykEssenceServer::AttachEssence(RykEssenceSetupFunc factory, RykMatchingIdFunc id) {
    return _rykServerAttach(m_buckets, factory, id);
}

RykEssenceSetupFunc RykEssenceServer::_GetEssenceSetup(unsigned id) const { return _rykServerFind(m_buckets, id); }

RykEssenceServer* _rykGetDefaultEssenceServer() { return _ryk_default_essence_server; }

// To replace a default, call RykEraseDefaultEssenceServer first.
int RykSetDefaultEssenceServer(RykEssenceServer* server) {
    if (_ryk_default_essence_server) return 0;
    _ryk_default_essence_server = server;
    return 1;
}

// Only forgets the pointer; deleting the server is left to its owner.
void RykEraseDefaultEssenceServer() { _ryk_default_essence_server = nullptr; }
