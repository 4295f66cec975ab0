// The command registry on the scene kernel's bucket registry.
#include "utility/ulfrex/ufk_momserver.h"

#include "scene/kernel/ryk_server.h"

namespace {
// Maps command ids to the factories of their classes, leaving the bucket work to the scene
// kernel's helpers. The default registry is a borrowed pointer: erasing it frees nothing, so its
// owner must keep it alive while trunks use it.
UfkMomServer* g_ufkDefaultMomentumServer = nullptr;
}

UfkMomServer::UfkMomServer() : m_buckets{} {
    m_type = ZvTag("UKMS");
    m_state &= ~0x03;
}

UfkMomServer::~UfkMomServer() { _rykServerClear(m_buckets); }

bool UfkMomServer::AttachMomentum(UfkMomSetupFunc factory, UfkMomIdFunc id) {
    return _rykServerAttach(m_buckets, factory, id) != 0;
}

UfkMomSetupFunc UfkMomServer::_GetMomentumSetup(unsigned id) const { return _rykServerFind(m_buckets, id); }

bool UfkSetDefaultMomentumServer(UfkMomServer* server) {
    // Replacing the default takes a call to UfkEraseDefaultMomentumServer first.
    if (g_ufkDefaultMomentumServer) return false;
    g_ufkDefaultMomentumServer = server;
    return true;
}

void UfkEraseDefaultMomentumServer() { g_ufkDefaultMomentumServer = nullptr; }

UfkMomServer* _ufkGetDefaultMomentumServer() { return g_ufkDefaultMomentumServer; }
