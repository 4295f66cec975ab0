// The job queue: bank loads and frees, flags and memory collection, one step a frame during
// play from the frame body, or run to its end (pumping the servers) when flushed.
#pragma once

#include "game/core/data_mgr.h"

struct JOB_ENTRY_QUE {
    int type;
    int subType;
    int param;
    JOB_ENTRY_QUE* next;
    JOB_ENTRY_QUE* prev;
};
enum { kJobDataBank = 2, kJobSetFlag = 3, kJobGarbageCollection = 5 };
constexpr int kJobEntries = 512;
constexpr int kJobFlags = 32;

class CJobQue {
public:
    CJobQue() { Init(); }
    void Init();
    // A free entry, or none (reported) when all 512 are in use.
    JOB_ENTRY_QUE* Take();
    void Give(JOB_ENTRY_QUE* e);
    void Append(JOB_ENTRY_QUE* e);
    void Unlink(JOB_ENTRY_QUE* e);
    // Queues a job; false (reported, dropped) when the queue is full.
    bool Queue(int type, int subType, int param);

    JOB_ENTRY_QUE m_entries[kJobEntries];
    JOB_ENTRY_QUE* m_free[kJobEntries];
    int m_used;
    JOB_ENTRY_QUE* m_head;
    JOB_ENTRY_QUE* m_tail;
    JOB_ENTRY_QUE* m_current;
};

class CJobManager : public CJobQue {
public:
    CJobManager();

    void ReqEntryDataBank(int bank, int, unsigned bind);
    void ReqFreeDataBank(int bank, unsigned force);
    void ReqFreeAllDataBank(int loadType);
    void ReqFreeAllDataBank();
    void ReqSetFlag(int flag, int value, unsigned);
    void ReqEntryGarbageCollection();
    void SetFlag(int n, int value);
    int GetFlag(int n) const;
    int GetNumQueuedJob() const { return m_used; }
    int DoAJob();
    int Flush();

    int m_flag[kJobFlags];

private:
    // Removes the queued (not the running) jobs the predicate picks.
    template <class P>
    void RemoveQueued(P pick);
};

extern CJobManager* g_pJobMgr;

void JobMgr_Init();
void JobMgr_Finish();
int JobMgr_DoAJob();
int JobMgr_Flush();
void JobMgr_ReqEntryDataBank(int bank, int unused, unsigned bind);
void JobMgr_ReqFreeDataBank(int bank, unsigned force);
// Every loaded bank: a free-all job, then the flush.
void JobMgr_ReqFreeAllDataBank();
void JobMgr_ReqFreeAllDataBankOfType(int loadType);
void JobMgr_ReqSetFlag(int flag, int value);
int JobMgr_GetFlag(int n);
void JobMgr_ReqEntryGarbageCollection();
int JobMgr_GetNumQueuedJob();
// Queues a load of every bank of the load type that is not loaded, each with its bind flag.
void JobMgr_ReqEntryDataBankOfType(int loadType);
