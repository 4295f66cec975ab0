// The effect command manager's lifetime: the scene kernel and the command registry.
#include "game/effects/ufv_mgr.h"

#include "game/core/glintora.h"
#include "utility/ulfrex/ufk_momserver.h"

CUfvMgr* g_pUfvMgr = nullptr;

CUfvMgr::CUfvMgr() : m_server(nullptr) {
    InitGlintora();
    // Kernel objects live on the kernel heap the start above made.
    m_server = new UfkMomServer;
    if (!m_server) return;
    _ufvAttachAllSystemMomentums(m_server);
    UfkSetDefaultMomentumServer(m_server);
}

CUfvMgr::~CUfvMgr() {
    // The default goes with the registry, unless another was given first.
    if (m_server && _ufkGetDefaultMomentumServer() == m_server) UfkEraseDefaultMomentumServer();
    delete m_server;
    m_server = nullptr;
    ExitGlintora();
}

void UfvMgrInit() {
    if (!g_pUfvMgr) g_pUfvMgr = new CUfvMgr;
}

void UfvMgrExit() {
    delete g_pUfvMgr;
    g_pUfvMgr = nullptr;
}

UfkMomServer* GetUfkMomServer() { return g_pUfvMgr ? g_pUfvMgr->m_server : nullptr; }
