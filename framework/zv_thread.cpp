// ZvThread and the thread service. The service lock guards the thread list and the identity
// counter; closing the service waits for the list to empty on a condition variable of that
// lock, so the threads' own list operations can still take it meanwhile.
#include "framework/zv_thread.h"

namespace {

constexpr unsigned kServiceHeapAlign = 16;

std::atomic<ZvThreadService*> g_service{nullptr};
// Nonzero while the list may be changed without taking the service lock.
std::atomic<unsigned> g_coreService{0};

// The object to lock for list work: the service, or none when the core-service flag is set
// (a monitor on none holds nothing).
ZvSynchObject* ServiceLock() {
    return g_coreService.load() ? nullptr : g_service.load();
}

// Tests: the error every thread make gives, 0 when they are made.
std::atomic<int> g_makeFailure{0};

int Make(pthread_t* thread, const pthread_attr_t* attr, void* (*body)(void*), void* arg) {
    if (const int e = g_makeFailure.load()) return e;
    return pthread_create(thread, attr, body, arg);
}

}  // namespace

int ZvThreadMake(pthread_t* thread, size_t stackBytes, void* (*body)(void*), void* arg) {
    pthread_attr_t attr;
    int e = pthread_attr_init(&attr);
    if (e != 0) return e;
    e = pthread_attr_setstacksize(&attr, stackBytes);
    if (e == 0) e = Make(thread, &attr, body, arg);
    pthread_attr_destroy(&attr);
    return e;
}

void ZvThreadSetMakeFailureForTest(int error) { g_makeFailure.store(error); }

ZvThread::ZvThread(unsigned stackSize)
    : m_nextThread(nullptr),
      m_thread(),
      m_attrMade(false),
      m_startGate(0, 1),
      m_stackSize(stackSize),
      m_returnCode(0),
      m_flags(0),
      m_joinGate(0, 1),
      m_id(0) {
    if ((m_startGate.m_status | m_joinGate.m_status) & kZvStatusError) {
        m_status |= kZvStatusError;
        return;
    }
    CreateThread();
}

void ZvThread::CreateThread() {
    if (pthread_attr_init(&m_attr) != 0) {
        m_status |= kZvStatusError;
        return;
    }
    m_attrMade = true;
    if (m_stackSize && pthread_attr_setstacksize(&m_attr, m_stackSize) != 0) {
        m_status |= kZvStatusError;
        return;
    }
    m_startGate.Lock(kZvSynchInfinite);
    if (Make(&m_thread, &m_attr, ThreadProc, this) != 0) {
        m_startGate.Unlock();
        m_status |= kZvStatusError;
        return;
    }
    m_flags.fetch_or(kZvThreadCreated);
    if (ZvThreadService* s = g_service.load()) {
        ZvSynchMonitor lock(ServiceLock());
        m_id = s->TakeId();
    }
    m_flags.fetch_or(kZvThreadJoinHeld);
    m_joinGate.Lock(kZvSynchInfinite);
    InsertThreadList(this);
}

void* ZvThread::ThreadProc(void* self) {
    ZvThread* t = static_cast<ZvThread*>(self);
    // Waits until Start opens the gate.
    t->m_startGate.Lock(kZvSynchInfinite);
    t->m_startGate.Unlock();
    t->Run();
    t->Cleanup();
    t->m_flags.fetch_or(kZvThreadKilled);
    t->RelaseLock();
    return nullptr;
}

ZvThread::~ZvThread() {
    if (m_flags.load() & kZvThreadCreated) {
        SetTerminate();
        DestroyThread();
        // The body has left ThreadProc once this returns, so nothing of this object is in use
        // when its members go; it also gives the thread's resources back.
        pthread_join(m_thread, nullptr);
        SetKill();
        RelaseLock();
        RemoveThreadList(this);
    }
    if (m_attrMade) pthread_attr_destroy(&m_attr);
}

void ZvThread::Start() {
    if (!(m_flags.fetch_or(kZvThreadStarted) & kZvThreadStarted)) m_startGate.Unlock();
}

void ZvThread::RelaseLock() {
    ZvSynchMonitor lock(ServiceLock());
    if (m_flags.fetch_and(~kZvThreadJoinHeld) & kZvThreadJoinHeld) m_joinGate.Unlock();
}

void ZvThread::Join(unsigned timeout) { ZvSynchMonitor wait(&m_joinGate, timeout); }

void ZvThread::DestroyThread() {
    if (!CheckStart()) Start();
    Join();
    // The flag is set just before the gate opens; Exit may have opened it without the body.
    while (!CheckKill()) sched_yield();
}

void ZvThread::Exit() {
    if (m_flags.load() & kZvThreadCreated) pthread_cancel(m_thread);
    m_flags.fetch_or(kZvThreadTerminate | kZvThreadKilled);
    RelaseLock();
}

int ZvThread::SetPthreadSchedParam(int policy, const sched_param* param) {
    return pthread_setschedparam(m_thread, policy, param);
}

int ZvThread::GetPthreadSchedParam(int* policy, sched_param* param) {
    return pthread_getschedparam(m_thread, policy, param);
}

void ZvThread::Initialize() {
    m_stackSize = 0;
    m_returnCode = 0;
    m_flags.store(0);
    m_id = 0;
    m_nextThread = nullptr;
}

void ZvThread::EnableCoreService(unsigned on) { g_coreService.store(on); }

void ZvThread::InsertThreadList(ZvThread* thread) {
    ZvThreadService* s = g_service.load();
    if (!s) return;
    ZvSynchMonitor lock(ServiceLock());
    thread->m_nextThread = s->m_head;
    s->m_head = thread;
}

void ZvThread::RemoveThreadList(ZvThread* thread) {
    ZvThreadService* s = g_service.load();
    if (!s) return;
    ZvSynchMonitor lock(ServiceLock());
    for (ZvThread** link = &s->m_head; *link; link = &(*link)->m_nextThread) {
        if (*link == thread) {
            *link = thread->m_nextThread;
            thread->m_nextThread = nullptr;
            break;
        }
    }
    if (s->m_condMade) pthread_cond_broadcast(&s->m_listChanged);
}

ZvThreadService::ZvThreadService(const ZvThreadInitParam* param)
    : m_nextId(kZvThreadFirstId),
      m_heap(param->memory, param->size, kServiceHeapAlign),
      m_memory(param->memory),
      m_head(nullptr),
      m_condMade(pthread_cond_init(&m_listChanged, nullptr) == 0) {
    if (!m_condMade || ((m_heap.m_status | m_section2.m_status) & kZvStatusError)) m_status |= kZvStatusError;
}

ZvThreadService::~ZvThreadService() {
    if (m_condMade) pthread_cond_destroy(&m_listChanged);
}

uint64_t ZvThreadService::TakeId() {
    const uint64_t id = m_nextId++;
    // Identities 0 to 15 are never given.
    if (m_nextId == 0) m_nextId = kZvThreadFirstId;
    return id;
}

void ZvThreadService::WaitListEmpty() {
    while (m_head) pthread_cond_wait(&m_listChanged, m_section.Native());
}

int ZvThreadServerInitialize(const ZvThreadInitParam* param) {
    if (!g_service.load()) {
        if (!param || !param->memory) return 0;
        ZvThreadService* s = new ZvThreadService(param);
        if (s->m_status & kZvStatusError) {
            delete s;
            return 0;
        }
        g_service.store(s);
    }
    g_coreService.store(0);
    return 1;
}

int ZvThreadServerClose() {
    ZvThreadService* s = g_service.load();
    if (!s) return 0;
    {
        ZvSynchMonitor lock(s);
        for (ZvThread* t = s->m_head; t; t = t->m_nextThread) {
            t->SetTerminate();
            if (!t->CheckStart()) t->Start();
        }
        // Each owner destroys its threads, which takes them off the list.
        s->WaitListEmpty();
    }
    g_coreService.store(1);
    g_service.store(nullptr);
    delete s;
    return 1;
}

int ZvThreadServerReset() {
    g_service.store(nullptr);
    g_coreService.store(0);
    return 0;
}

pthread_t ZvThreadGetCurrentID() { return pthread_self(); }

ZvThreadService* ZvThreadServerGetCurrent() { return g_service.load(); }
