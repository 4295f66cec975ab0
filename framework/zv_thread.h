// Threads over POSIX threads: ZvThread with a gated start, terminate and kill flags and a
// join gate, registered with the process-wide thread service. The running game starts the
// service with an empty list; threads of the middleware use POSIX directly.
//
// A ZvThread is destroyed by its owner on another thread, never from its own Run or Cleanup:
// the destructor waits for the body to finish. A derived class whose Run uses its own members
// ends the body in its destructor first (SetTerminate, then DestroyThread).
#pragma once

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/zv_heap.h"
#include "framework/zv_sync.h"

// State flag bits of ZvThread.
constexpr unsigned kZvThreadKilled = 0x1;      // the body has finished
constexpr unsigned kZvThreadTerminate = 0x2;   // the body is asked to end (it polls this)
constexpr unsigned kZvThreadCreated = 0x4;     // the POSIX thread exists
constexpr unsigned kZvThreadJoinHeld = 0x8;    // the join gate is closed for the thread
constexpr unsigned kZvThreadStarted = 0x10;    // the start gate was opened

constexpr uint64_t kZvThreadFirstId = 16;

struct ZvThreadInitParam {
    void* memory;  // arena memory for the service's heap
    unsigned size;
};

class ZvThread : public ZvSynchSynchronize {
public:
    // Creates the POSIX thread, waiting at its start gate until Start.
    explicit ZvThread(unsigned stackSize);
    ~ZvThread() override;

    virtual void InsertThreadList(ZvThread* thread);
    virtual void RemoveThreadList(ZvThread* thread);
    virtual void Run() {}
    virtual void Cleanup() {}

    void Start();
    void SetTerminate() { m_flags.fetch_or(kZvThreadTerminate); }
    void SetKill() { m_flags.fetch_or(kZvThreadKilled); }
    bool CheckStart() const { return (m_flags.load() & kZvThreadStarted) != 0; }
    bool CheckKill() const { return (m_flags.load() & kZvThreadKilled) != 0; }
    bool CheckTerminate() const { return (m_flags.load() & kZvThreadTerminate) != 0; }
    unsigned GetFlags() const { return m_flags.load(); }

    void RelaseLock();                       // opens the join gate once
    void Join(unsigned timeout = kZvSynchInfinite);  // returns when the body has finished
    void DestroyThread();
    void Exit();

    void SetRetunCode(unsigned code) { m_returnCode = code; }
    unsigned GetRetunCode() const { return m_returnCode; }
    uint64_t GetID() const { return m_id; }
    unsigned GetStackSize() const { return m_stackSize; }
    pthread_t GetPthreadID() const { return m_thread; }
    int SetPthreadSchedParam(int policy, const sched_param* param);
    int GetPthreadSchedParam(int* policy, sched_param* param);
    void ReleaseThreadResource() {}
    void Initialize();
    static void EnableCoreService(unsigned on);

    ZvThread* m_nextThread;  // the service's list

private:
    void CreateThread();
    static void* ThreadProc(void* self);

    pthread_t m_thread;
    pthread_attr_t m_attr;
    bool m_attrMade;
    // Gates are semaphores: they are opened by a thread other than the one that closed them.
    ZvSynchSemaphore m_startGate;
    unsigned m_stackSize;
    unsigned m_returnCode;
    std::atomic<unsigned> m_flags;
    ZvSynchSemaphore m_joinGate;
    uint64_t m_id;
};

// The process-wide service: thread identities and the list of live threads.
class ZvThreadService : public ZvSynchSynchronize {
public:
    explicit ZvThreadService(const ZvThreadInitParam* param);
    ~ZvThreadService() override;

    uint64_t TakeId();  // under the service lock

    uint64_t m_nextId;
    ZvHeap m_heap;
    void* m_memory;
    ZvSynchCriticalSection m_section2;
    ZvThread* m_head;
    pthread_cond_t m_listChanged;  // signalled when a thread leaves the list
    bool m_condMade;

    // Waits, holding the service lock, until the list is empty.
    void WaitListEmpty();
};

// A plain joinable POSIX thread running body(arg) on a stack of `stackBytes`, for work of the
// program's own that needs no ZvThread: 0, or the system's error (EAGAIN, EINVAL …) with no
// thread made, which the caller reports; nothing here throws.
int ZvThreadMake(pthread_t* thread, size_t stackBytes, void* (*body)(void*), void* arg);
// Tests: every thread made from now on (ZvThread too) fails with `error`; 0 makes them again.
void ZvThreadSetMakeFailureForTest(int error);

int ZvThreadServerInitialize(const ZvThreadInitParam* param);
int ZvThreadServerClose();
int ZvThreadServerReset();
pthread_t ZvThreadGetCurrentID();
ZvThreadService* ZvThreadServerGetCurrent();
