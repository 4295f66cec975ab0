// The job queue: 512 entries on a free stack, the request operations and the job steps.
#include "game/core/job_mgr.h"

#include "framework/zv_error.h"
#include "game/core/upper_links.h"
#include "game/core/mem_collect.h"

// Queues work in entries from a fixed pool, linked into a first-in, first-out list that DoAJob
// runs from the head. Several requests first remove queued jobs that they make pointless, then
// append their own. The job being run is unlinked and held in m_current, so these removals cannot
// reach it, though it still counts in m_used until it is given back. The flat functions forward to
// g_pJobMgr; before JobMgr_Init and after JobMgr_Finish they queue nothing and return 0.
CJobManager* g_pJobMgr = nullptr;

namespace {

bool InTable(int bank) { return bank >= 0 && bank < kDataBankCount; }

// True means refused, so callers return at once. The check comes before the bank number is packed
// into a job's param beside other bits.
bool RefuseBank(int bank) {
    if (InTable(bank)) return false;
    ZvErrorPrint("JobMgr: bank %d is not in the bank table; the request is dropped", bank);
    return true;
}

}  // namespace

void CJobQue::Init() {
    for (int i = 0; i < kJobEntries; ++i) {
        m_entries[i] = JOB_ENTRY_QUE();
        // Taken from the top: the first entry comes out first.
        m_free[i] = &m_entries[kJobEntries - 1 - i];
    }
    m_used = 0;
    m_head = m_tail = m_current = nullptr;
}

JOB_ENTRY_QUE* CJobQue::Take() {
    if (m_used >= kJobEntries) {
        ZvErrorPrint("JobMgr: the job queue is full (%d jobs); the request is dropped", kJobEntries);
        return nullptr;
    }
    // The free entries lie at indexes 0 to 511 - m_used, with the top at the end: with nothing in
    // use this reads m_free[511], which Init pointed at m_entries[0].
    JOB_ENTRY_QUE* e = m_free[kJobEntries - 1 - m_used];
    ++m_used;
    *e = JOB_ENTRY_QUE();
    return e;
}

void CJobQue::Give(JOB_ENTRY_QUE* e) {
    if (!e || m_used <= 0) return;
    // The count drops first, so the index is the slot the latest Take emptied: from 1 used to 0,
    // the entry goes to m_free[511]. Entries may come back in any order.
    --m_used;
    m_free[kJobEntries - 1 - m_used] = e;
}

void CJobQue::Append(JOB_ENTRY_QUE* e) {
    e->next = nullptr;
    e->prev = m_tail;
    if (m_tail)
        m_tail->next = e;
    else
        m_head = e;
    m_tail = e;
}

// The entry must be in the list. One with both links null is taken for the sole member, and both
// head and tail become null.
void CJobQue::Unlink(JOB_ENTRY_QUE* e) {
    if (e->prev)
        e->prev->next = e->next;
    else
        m_head = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        m_tail = e->prev;
    e->next = e->prev = nullptr;
}

bool CJobQue::Queue(int type, int subType, int param) {
    JOB_ENTRY_QUE* e = Take();
    if (!e) return false;
    e->type = type;
    e->subType = subType;
    e->param = param;
    Append(e);
    return true;
}

CJobManager::CJobManager() : m_flag() {}

template <class P>
void CJobManager::RemoveQueued(P pick) {
    for (JOB_ENTRY_QUE* e = m_head; e;) {
        // Read before Unlink, which clears the entry's links.
        JOB_ENTRY_QUE* next = e->next;
        if (pick(*e)) {
            Unlink(e);
            Give(e);
        }
        e = next;
    }
}

void CJobManager::ReqEntryDataBank(int bank, int, unsigned bind) {
    if (RefuseBank(bank)) return;
    // The whole word is compared below, so a pending free is taken back only if its bits above the
    // bank number match too, not just the bank.
    const int param = bank | (bind ? kDataJobBindBit : 0);
    // A pending free of the same word is taken back instead of loading again.
    for (JOB_ENTRY_QUE* e = m_tail; e; e = e->prev)
        if (e->type == kJobDataBank && e->subType == kDataJobFree && e->param == param) {
            Unlink(e);
            Give(e);
            return;
        }
    Queue(kJobDataBank, kDataJobLoad, param);
}

void CJobManager::ReqFreeDataBank(int bank, unsigned force) {
    if (RefuseBank(bank)) return;
    // The mask strips the bind bit, so queued loads of the bank go whether or not they bind. The
    // free is still queued, as a load may have run already or be running now.
    RemoveQueued([bank](const JOB_ENTRY_QUE& e) {
        return e.type == kJobDataBank && e.subType == kDataJobLoad && (e.param & kDataJobBankMask) == bank;
    });
    // Only the low two bits of force are kept: 6 is stored as 2.
    Queue(kJobDataBank, kDataJobFree, bank + (force ? int((force & 3) << kDataJobForceShift) : 0));
}

void CJobManager::ReqFreeAllDataBank(int loadType) {
    RemoveQueued([loadType](const JOB_ENTRY_QUE& e) {
        const int bank = e.param & kDataJobBankMask;
        return e.type == kJobDataBank && e.subType == kDataJobLoad && InTable(bank) &&
               DataBankTypeTable[bank].loadType == loadType;
    });
    // For this job param holds the load type, not a bank number.
    Queue(kJobDataBank, kDataJobFreeType, loadType);
}

void CJobManager::ReqFreeAllDataBank() {
    RemoveQueued([](const JOB_ENTRY_QUE& e) { return e.type == kJobDataBank && e.subType == kDataJobLoad; });
    Queue(kJobDataBank, kDataJobFreeAll, 0);
}

void CJobManager::ReqSetFlag(int flag, int value, unsigned) {
    // An earlier, still queued value for the same flag is dropped, so the last request wins and
    // takes its place at the tail.
    RemoveQueued([flag](const JOB_ENTRY_QUE& e) { return e.type == kJobSetFlag && (e.param & 0xFFFF) == (flag & 0xFFFF); });
    // The flag goes in the low half and the value in the high half: flag 3 with value 2 gives
    // 0x20003. The value must fit in 16 signed bits to come back whole.
    Queue(kJobSetFlag, 0, (flag & 0xFFFF) | value << 16);
}

void CJobManager::ReqEntryGarbageCollection() { Queue(kJobGarbageCollection, 1, 0); }

// A number out of range falls back to flag 0, here and in GetFlag.
void CJobManager::SetFlag(int n, int value) { m_flag[n >= 0 && n < kJobFlags ? n : 0] = value; }
int CJobManager::GetFlag(int n) const { return m_flag[n >= 0 && n < kJobFlags ? n : 0]; }

// Works on one job per call unless jobs report 0. Result 2 keeps the job current for the next
// call, 0 gives it back and tries the next job at once, and other results give it back and end the
// call. A return of 0 means the queue has run out.
int CJobManager::DoAJob() {
    if (!m_current && m_head) {
        m_current = m_head;
        Unlink(m_current);
    }
    while (m_current) {
        int rc;
        switch (m_current->type) {
        case kJobDataBank: {
            const DATABANK_JOB job = {m_current->subType, m_current->param};
            // Without a data manager the bank job reports 0 and is dropped.
            rc = g_pDataMgr ? g_pDataMgr->DoAJob(&job) : 0;
            break;
        }
        case kJobSetFlag:
            SetFlag(int16_t(m_current->param & 0xFFFF), m_current->param >> 16);
            rc = 1;
            break;
        case kJobGarbageCollection:
            AppGarbageCollectionOnce(kMemCollectModeChangeUs);
            rc = 1;
            break;
        default: rc = 0; break;
        }
        if (rc == 2) return 2;
        Give(m_current);
        m_current = nullptr;
        if (m_head) {
            m_current = m_head;
            Unlink(m_current);
        }
        // A job that did nothing does not use up the frame.
        if (rc != 0) return rc;
    }
    return 0;
}

// Runs a server pass after each step that did something, until DoAJob returns 0. Jobs queued
// meanwhile are run as well.
int CJobManager::Flush() {
    if (DoAJob() == 0) return 0;
    do AppExecServerPass();
    while (DoAJob() != 0);
    return 0;
}

void JobMgr_Init() {
    // A second call discards the old manager together with its queued jobs.
    delete g_pJobMgr;
    g_pJobMgr = new CJobManager;
}

void JobMgr_Finish() {
    delete g_pJobMgr;
    g_pJobMgr = nullptr;
}

int JobMgr_DoAJob() { return g_pJobMgr ? g_pJobMgr->DoAJob() : 0; }
int JobMgr_Flush() { return g_pJobMgr ? g_pJobMgr->Flush() : 0; }

void JobMgr_ReqEntryDataBank(int bank, int unused, unsigned bind) {
    if (g_pJobMgr) g_pJobMgr->ReqEntryDataBank(bank, unused, bind);
}

void JobMgr_ReqFreeDataBank(int bank, unsigned force) {
    if (g_pJobMgr) g_pJobMgr->ReqFreeDataBank(bank, force);
}

void JobMgr_ReqFreeAllDataBank() {
    if (!g_pJobMgr) return;
    g_pJobMgr->ReqFreeAllDataBank();
    // Does not return until the whole queue has run, unlike the request by load type below, which
    // only queues.
    g_pJobMgr->Flush();
}

void JobMgr_ReqFreeAllDataBankOfType(int loadType) {
    if (g_pJobMgr) g_pJobMgr->ReqFreeAllDataBank(loadType);
}

void JobMgr_ReqSetFlag(int flag, int value) {
    if (g_pJobMgr) g_pJobMgr->ReqSetFlag(flag, value, 1);
}

int JobMgr_GetFlag(int n) { return g_pJobMgr ? g_pJobMgr->GetFlag(n) : 0; }

void JobMgr_ReqEntryGarbageCollection() {
    if (g_pJobMgr) g_pJobMgr->ReqEntryGarbageCollection();
}

int JobMgr_GetNumQueuedJob() { return g_pJobMgr ? g_pJobMgr->GetNumQueuedJob() : 0; }

void JobMgr_ReqEntryDataBankOfType(int loadType) {
    for (int bank = 0; bank < kDataBankCount; ++bank)
        if (DataBankTypeTable[bank].loadType == loadType && !IsLoadDataBank(bank))
            JobMgr_ReqEntryDataBank(bank, 0, unsigned(DataBankTypeTable[bank].bind));
}
