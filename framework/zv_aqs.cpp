// The AQS bridge: middleware set-up and shut-down, the per-frame server and handle counts.
#include "framework/zv_aqs.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/kf_vorn/kf_system.h"
#include "framework/zv_error.h"
#include "framework/zv_pfs.h"
#include "framework/zv_timer.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"

namespace {

// Keeps the bridge's state in one static record that ZvAqsSystemInit resets and fills, and that
// ZvAqsSystemFinish marks closed. In between, ZvAqsSystemExecute polls the registered partition
// managers and then runs the middleware's main-thread server. The small accessors read and write
// the same record without locking.
struct Bridge {
    int initialized;
    ZvAqsInitParameter param;
    char discRoot[kZvAqsRootBytes];
    char hostRoot[kZvAqsRootBytes];
    int numAQSF;
    int numAQST;
    int layer;
    int thread;
    std::unique_ptr<ZvAqsSystemServer> server;
    uint64_t threadStart;
    uint64_t threadSum;
};

Bridge g_aqs = {};

}  // namespace

ZvAqsSystemServer::ZvAqsSystemServer() : m_nextId(1), m_entries(nullptr) {}

// Frees only the list entries; the managers they point to are not owned here.
ZvAqsSystemServer::~ZvAqsSystemServer() {
    while (m_entries) {
        Entry* e = m_entries;
        m_entries = e->next;
        delete e;
    }
}

unsigned ZvAqsSystemServer::EntryManager(ZvPfsManager* manager) {
    if (!manager) return 0;
    Entry* e = new Entry{manager, m_nextId, m_entries};
    m_entries = e;
    // Skips 0 when the counter wraps, because 0 is the result for a null manager and DeleteManager
    // ignores it.
    if (++m_nextId == 0) m_nextId = 1;
    return e->id;
}

void ZvAqsSystemServer::DeleteManager(unsigned id) {
    if (id == 0) return;
    // Walks the links rather than the entries, so unlinking the front entry needs no special case.
    for (Entry** l = &m_entries; *l; l = &(*l)->next) {
        if ((*l)->id != id) continue;
        Entry* e = *l;
        *l = e->next;
        delete e;
        return;
    }
}

void ZvAqsSystemServer::Execute() {
    // The next link is read after the manager returns, so a manager must not delete its own entry
    // from inside _Execute.
    for (Entry* e = m_entries; e; e = e->next) e->manager->_Execute();
}

int ZvAqsSystemRootSetup(const char* discRoot, const char* hostRoot, int thread, int mediaType) {
    (void)discRoot;
    (void)mediaType;
    if (hostRoot) {
        AQSLINUX_FsParam prm = {hostRoot};
        AQSLINUX_SetupAnsiFs(&prm);
    } else {
        AQSLINUX_SetupAnsiFs(nullptr);
    }
    // The result tells whether the middleware's threads were set up; 0 is the normal answer
    // without them, not a failure.
    if (!thread) return 0;
    AQSM_SetupFramework(0, nullptr);
    return 1;
}

int ZvAqsSystemInit(const ZvAqsInitParameter* param, int thread) {
    if (!param) return 0;
    // A repeated call keeps the first parameters and is not counted, so a single Finish closes the
    // bridge for every caller.
    if (g_aqs.initialized) {
        ZvErrorPrint("[AQS] Already initialize.");
        return 1;
    }
    g_aqs = Bridge{};
    g_aqs.server = std::make_unique<ZvAqsSystemServer>();
    g_aqs.param = *param;
    // The copied parameter block still points at the caller's strings, so the roots get their own
    // buffers, cut to 255 characters if longer.
    if (param->discRoot) snprintf(g_aqs.discRoot, sizeof g_aqs.discRoot, "%s", param->discRoot);
    if (param->hostRoot) snprintf(g_aqs.hostRoot, sizeof g_aqs.hostRoot, "%s", param->hostRoot);
    ZvAqsSystemRootSetup(param->discRoot ? g_aqs.discRoot : nullptr, param->hostRoot ? g_aqs.hostRoot : nullptr,
                         thread, param->mediaType);
    AQST_Init();
    // Replaces whatever receiver was set before, so a program's own callback has to be registered
    // after this call.
    AQSM_SetCbErr(_ZvAqsSystemErrorCallBack, nullptr);
    AQST_SetNumRetry(-1);
    if (g_aqs.param.rofs) ZvErrorPrint("ZvAqsSystemInit(): ROFS is not support yet...");
    else g_aqs.param.rofsValue = 0;
    if (thread) _ZvAqsSystemInitThreadExecTime();
    g_aqs.initialized = 1;
    g_aqs.thread = thread;
    return 1;
}

// Closes the stream library before the threads, and the file system last. A second call does
// nothing; counts and root names stay readable until the next Init resets them.
void ZvAqsSystemFinish() {
    if (!g_aqs.initialized) return;
    AQST_Finish();
    if (g_aqs.thread) AQSM_ShutdownFramework();
    if (g_aqs.param.rofsValue) ZvErrorPrint("ZvAqsSystemFinish(): ROFS is not support yet...");
    AQSLINUX_ShutdownSound();
    AQSLINUX_ShutdownAnsiFs();
    g_aqs.initialized = 0;
    g_aqs.server.reset();
}

void ZvAqsSystemExecute() {
    if (g_aqs.server) g_aqs.server->Execute();
    AQSM_ExecMain();
}

int ZvAqsSystemGetMaxOpenFile() { return g_aqs.param.maxOpenFile; }
void _ZvAqsSystemIncCurrentNumberAQSF() { ++g_aqs.numAQSF; }
void _ZvAqsSystemDecCurrentNumberAQSF() {
    if (g_aqs.numAQSF > 0) --g_aqs.numAQSF;
}
int _ZvAqsSystemGetCurrentNumberAQSF() { return g_aqs.numAQSF; }
void _ZvAqsSystemSetCurrentNumberAQST(int count) { g_aqs.numAQST = count; }
int _ZvAqsSystemGetCurrentNumberAQST() { return g_aqs.numAQST; }
const char* _ZvAqsSystemGetHostRootName() { return g_aqs.hostRoot; }
const char* _ZvAqsSystemGetDiscRootName() { return g_aqs.discRoot; }
int _ZvAqsSystemGetMediaType() { return g_aqs.param.mediaType; }
int _ZvAqsSystemGetCurrentLayer() { return g_aqs.layer; }
void _ZvAqsSystemSetCurrentLayer(int layer) { g_aqs.layer = layer; }
int _ZvAqsSystemCheckThreadMode() { return g_aqs.thread; }
ZvAqsSystemServer* _ZvAqsSystemGetServer() { return g_aqs.server.get(); }

int ZvAqsSystemMakeMfsFileName(char* buf, uint32_t address, uint32_t size) {
    if (!buf) return 0;
    // Eight digits, a dot, eight digits and the terminator fill the 18 bytes exactly: 0x1000 and
    // 0x20 give "00001000.00000020" and the result 17.
    return snprintf(buf, 18, "%08x.%08x", address, size);
}

void _ZvAqsSystemErrorCallBack(void*, const char* msg) {
    if (msg) ZvErrorPrint("[AQS] %s", msg);
}

void ZvAqsSystemEntryUserErrorCallBack(void (*callback)(void* obj, const char* msg), void* obj) {
    if (callback) AQSM_SetCbErr(callback, obj);
    else AQSM_SetCbErr(_ZvAqsSystemErrorCallBack, nullptr);
}

void _ZvAqsSystemInitThreadExecTime() {
    g_aqs.threadStart = 0;
    g_aqs.threadSum = 0;
}

void _ZvAqsSystemStartThreadExecTime(void*) { g_aqs.threadStart = ZvTimerSystemGetCount(); }

// Sums raw timer counts: runs from 100 to 130 and from 200 to 250 add up to 80. There is one start
// slot, so measured spans must not nest or overlap.
void _ZvAqsSystemEndThreadExecTime(void*) { g_aqs.threadSum += ZvTimerSystemGetCount() - g_aqs.threadStart; }

int ZvAqsSystemResetThreadExecTime() {
    g_aqs.threadSum = 0;
    return 0;
}

uint64_t ZvAqsSystemGetThreadExecTime() { return ZvTimerSystemCountToMicro(g_aqs.threadSum); }

// Calls no partition manager, unlike ZvAqsSystemExecute, so pumping alone does not advance a
// registered one.
void _ZvAqsSystemPump() {
    AQSM_ExecMain();
    // With the threads a waiting request is done as soon as the reader has carried it out,
    // not at the next tick; a tick is the longest one wait lasts.
    if (_ZvAqsSystemCheckThreadMode()) AQSF_WaitServerIdle(kAqsmVsyncPeriodUs);
    else KfUserFrameSync();
}
