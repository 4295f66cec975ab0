// The job queue's flat functions (nothing queued until the queue is built).
#include "game/frame/job_mgr.h"

void JobMgr_Init() {}
void JobMgr_Finish() {}
void JobMgr_DoAJob() {}
void JobMgr_Flush() {}
void JobMgr_ReqFreeAllDataBank() {}
void JobMgr_ReqEntryDataBankOfType(int) {}
