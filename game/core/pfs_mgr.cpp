// The archive manager.
#include "game/core/pfs_mgr.h"

#include "framework/zv_pfs.h"
#include "game/core/upper_links.h"

// Creates one global archive manager on the first PfsMgr_Init, ignores repeated calls, and
// destroys it in PfsMgr_Finish, after which PfsMgr_Init may build a new one.
CPfsMgr* g_PfsMgr = nullptr;

CPfsMgr::CPfsMgr() : m_slot(), m_cursor(0), m_loaded(0) {}

CPfsMgr::~CPfsMgr() {
    Exit();
    m_type = ZvTag("DEAD");
}

void CPfsMgr::Init() {
    for (ZvPfsManager*& s : m_slot) s = nullptr;
    m_cursor = kPfsMgrSlots - 1;
    for (int i = m_cursor; i < kPfsMgrSlots; ++i) {
        if (!m_slot[i]) continue;
        m_slot[i]->Load();
        while (!m_slot[i]->CheckLoad()) AppExecServerPass();
    }
    m_status |= kZvStatusDone;
    m_loaded = kPfsMgrSlots - 1;
}

// Nulling the slot lets the destructor call this again after an explicit Exit.
void CPfsMgr::Exit() {
    delete m_slot[kPfsMgrSlots - 1];
    m_slot[kPfsMgrSlots - 1] = nullptr;
}

void PfsMgr_Init() {
    if (g_PfsMgr) return;
    g_PfsMgr = new CPfsMgr;
    g_PfsMgr->Init();
}

void PfsMgr_Finish() {
    delete g_PfsMgr;
    g_PfsMgr = nullptr;
}

void PfsMgr_ServerExecute() {}
