// The job queue: bank loads, frees, flags and memory collection, one step a frame during play
// or all at once when flushed.
#pragma once

void JobMgr_Init();
void JobMgr_Finish();
// At most one step of the queue.
void JobMgr_DoAJob();
// Runs the queue to its end, pumping the servers meanwhile.
void JobMgr_Flush();
void JobMgr_ReqFreeAllDataBank();
// Queues a load of every bank of the load type that is not loaded.
void JobMgr_ReqEntryDataBankOfType(int loadType);
