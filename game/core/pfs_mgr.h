// The archive manager: four slots of PFS archive managers, loaded at start while the servers
// keep running. No archive is assigned to a slot, so nothing is loaded.
#pragma once

#include "framework/zv_base.h"

class ZvPfsManager;

constexpr int kPfsMgrSlots = 4;

class CPfsMgr : public ZvBase {
public:
    CPfsMgr();
    ~CPfsMgr() override;
    void Init();
    void Exit();

    ZvPfsManager* m_slot[kPfsMgrSlots];
    int m_cursor;
    int m_loaded;
};

extern CPfsMgr* g_PfsMgr;

void PfsMgr_Init();
void PfsMgr_Finish();
void PfsMgr_ServerExecute();
