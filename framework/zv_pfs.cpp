// PFS partition managers.
#include "framework/zv_pfs.h"

#include <cstring>

#include "framework/zv_aqs.h"
#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "sound/aqsf/aqsf.h"

namespace {

// The copy includes the terminator and comes from the framework heap, so it is released with
// ZvHeapFree. Null when the allocation fails.
char* HeapCopy(const char* text) {
    const size_t n = strlen(text) + 1;
    char* s = static_cast<char*>(ZvHeapAlloc(unsigned(n), 0));
    if (s) memcpy(s, text, n);
    return s;
}

}  // namespace

// Every failure sets the error status and returns early with m_id still 0, which makes Load do
// nothing. Registration with the bridge therefore comes last, once all parts are in place.
ZvPfsManager::ZvPfsManager(const char* assign, const char* archive, const ZvPfsParameter* param)
    : m_reserved(0), m_assign(nullptr), m_archive(nullptr), m_path(nullptr), m_fileCount(0), m_partitionId(-1),
      m_ownWorkFlag(0), m_work(nullptr), m_id(0) {
    ZvAqsSystemServer* bridge = _ZvAqsSystemGetServer();
    if (!param || !bridge) {
        m_status = kZvStatusError;
        return;
    }
    m_status = 0;
    m_partitionId = param->partitionId;
    m_fileCount = param->fileCount;
    if (param->work) {
        m_work = param->work;
        m_ownWorkFlag = 1;
    } else if (param->fileCount < 0 || !(m_work = ZvHeapAlloc(WorkSize(param->fileCount), 0))) {
        m_status |= kZvStatusError;
        return;
    }
    ZvFileServer* server = ZvFileServerGetCurrent();
    if (!server) {
        ZvErrorPrint("File server does not exist.");
        m_status |= kZvStatusError;
        return;
    }
    if (!assign || !archive || server->SetFilename(&m_path, assign, archive) == -1) {
        m_status |= kZvStatusError;
        return;
    }
    m_assign = HeapCopy(assign);
    m_archive = HeapCopy(archive);
    if (!m_assign || !m_archive) {
        m_status |= kZvStatusError;
        return;
    }
    m_id = bridge->EntryManager(this);
}

ZvPfsManager::~ZvPfsManager() {
    // Only a work area from the constructor's own allocation is freed; one passed in stays with
    // the caller. The null tests cover a constructor that stopped halfway.
    if (m_work && !m_ownWorkFlag) ZvHeapFree(m_work, 0);
    if (m_assign) ZvHeapFree(m_assign, 0);
    if (m_archive) ZvHeapFree(m_archive, 0);
    if (m_path) ZvHeapFree(m_path, 0);
    if (ZvAqsSystemServer* bridge = _ZvAqsSystemGetServer()) bridge->DeleteManager(m_id);
}

void ZvPfsManager::Load() {
    // A finished load is not started again, whether it succeeded or failed.
    if ((m_status & kZvStatusDone) || !m_id) return;
    m_status = (m_status | kZvStatusBusy) & ~(kZvStatusError | kZvStatusDone);
    AQSF_LoadPartitionNw(m_partitionId, m_path, nullptr, m_work);
}

// Moves the status on only while busy, so it can be called every frame. A partition still loading
// leaves everything unchanged until the next call.
void ZvPfsManager::_Execute() {
    if (!(m_status & kZvStatusBusy)) return;
    const int st = AQSF_GetPtStat(m_partitionId);
    if (st == AQSF_PTSTAT_LOADING) return;
    m_status &= ~kZvStatusBusy;
    if (st == AQSF_PTSTAT_ERR) {
        ZvErrorPrint("[AQS] PFS partition loading is failed. ( id = %d )", m_partitionId);
        // Failure sets done as well as error, so done alone does not mean success.
        m_status |= kZvStatusError | kZvStatusDone;
    } else {
        ZvLogPrint("[AQS] PFS partition loading is completed. ( id = %d )", m_partitionId);
        m_status |= kZvStatusDone;
    }
}

// Blocks until the load is over, polling with _Execute and pumping the sound system between polls.
// If Load refused because the manager is not registered, the status is not busy and the loop ends
// on its first pass.
int ZvPfsManager::LoadSynch() {
    if (m_status & kZvStatusDone) return 1;
    Load();
    for (;;) {
        _Execute();
        if (CheckLoad()) break;
        _ZvAqsSystemPump();
    }
    return (m_status & kZvStatusError) ? 0 : 1;
}
