// Synchronisation objects, the thread service and ZvThread: gated start, join from other
// threads, destruction of unstarted threads, and closing the service while threads live.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "arena/zv_arena.h"
#include "framework/zv_thread.h"

namespace {

// Checks locks and threads from the caller's side. The lock tests hand ZvSynchObject kinds to a
// ZvSynchMonitor, which locks in its constructor and unlocks in its destructor. The thread tests
// share one process-wide service, opened over arena memory by the ThreadService fixture or by the
// test itself, and use Worker, whose body waits for Start, records that it ran and may spin until
// told to terminate. Workers must be destroyed before the service can finish closing, because
// Close blocks while threads are still listed.
class CountingLock : public ZvSynchObject {
public:
    CountingLock(bool answer) : ZvSynchObject(kZvSynchMutex), m_answer(answer) {}
    bool Lock(unsigned) override {
        ++m_locks;
        return m_answer;
    }
    bool Unlock() override {
        ++m_unlocks;
        return true;
    }
    bool m_answer;
    int m_locks = 0, m_unlocks = 0;
};

TEST(Synch, MonitorUnlocksOnlyWhatItLocked) {
    // Row by row: a granted lock is paired with one unlock and status 0; a refused lock gives the
    // error status and no unlock; a null object gives the same error and leaves obj untouched.
    struct Case {
        bool hasObject, answer;
        int unlocks;
        uint32_t status;
    } cases[] = {{true, true, 1, 0}, {true, false, 0, kZvStatusError}, {false, false, 0, kZvStatusError}};
    for (const auto& c : cases) {
        CountingLock obj(c.answer);
        {
            ZvSynchMonitor m(c.hasObject ? &obj : nullptr);
            EXPECT_EQ(m.m_status, c.status);
        }
        // The inner scope has ended, so the monitor's destructor has already made its unlock, if
        // it owed one.
        EXPECT_EQ(obj.m_unlocks, c.unlocks);
    }
}

TEST(Synch, KindsLockAndUnlock) {
    ZvSynchMutex mutex;
    ZvSynchCriticalSection section;
    ZvSynchSynchronize sync;
    // The initial count of 1 lets the infinite Lock below return at once; with a count of 0 it
    // would block for good, as nobody else posts.
    ZvSynchSemaphore sem(0, 1);
    ZvSynchObject* objects[] = {&mutex, &section, &sync, &sem};
    const int kinds[] = {kZvSynchMutex, kZvSynchCriticalSection, kZvSynchSynchronize, kZvSynchSemaphore};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(objects[i]->m_kind, kinds[i]);
        EXPECT_EQ(objects[i]->m_status, 0u);
        EXPECT_TRUE(objects[i]->Lock(kZvSynchInfinite));
        EXPECT_TRUE(objects[i]->Unlock());
    }
    // The base class refuses both calls; the locking comes from the derived kinds.
    ZvSynchObject base(7);
    EXPECT_FALSE(base.Lock(0));
    EXPECT_FALSE(base.Unlock());
}

TEST(Synch, MutexExcludesOtherThreads) {
    ZvSynchCriticalSection section;
    // A plain long on purpose: the section is its one protection, so a lost update would leave
    // less than 2 x 20000.
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            ZvSynchMonitor m(&section);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Synch, NamedSemaphores) {
    // The process id keeps test runs side by side from meeting on one name, which O_EXCL would
    // turn into a failure.
    const std::string name = "/zv-test-sem-" + std::to_string(getpid());
    {
        ZvSynchSemaphore s(name.c_str(), O_CREAT | O_EXCL, 0600, 1);
        EXPECT_EQ(s.m_status, 0u);
        EXPECT_TRUE(s.Lock(kZvSynchInfinite));
        EXPECT_TRUE(s.Unlock());
    }
    // A named semaphore outlives its handle, so the name is removed here by hand.
    sem_unlink(name.c_str());
    ZvSynchSemaphore missing("/zv-test-sem-missing-none", 0, 0, 0);
    EXPECT_EQ(missing.m_status, kZvStatusError);
    EXPECT_FALSE(missing.Lock(0));
    ZvSynchSemaphore null(nullptr, O_CREAT, 0600, 0);
    EXPECT_EQ(null.m_status, kZvStatusError);
}

class ThreadService : public ::testing::Test {
protected:
    void SetUp() override {
        m_mem = ZvArenaAlloc(256, 16);
        ZvThreadInitParam p = {m_mem, 256};
        ASSERT_EQ(ZvThreadServerInitialize(&p), 1);
    }
    void TearDown() override {
        // Close comes before the free because the service was given this memory for its heap.
        // Tests must have destroyed their workers by now, or Close would wait for them.
        ZvThreadServerClose();
        ZvArenaFree(m_mem);
    }
    void* m_mem = nullptr;
};

TEST(ThreadServer, InitializeAndClose) {
    EXPECT_EQ(ZvThreadServerClose(), 0) << "no service";
    ZvThreadInitParam none = {nullptr, 256};
    EXPECT_EQ(ZvThreadServerInitialize(&none), 0);
    EXPECT_EQ(ZvThreadServerGetCurrent(), nullptr);
    void* mem = ZvArenaAlloc(256, 16);
    ZvThreadInitParam p = {mem, 256};
    EXPECT_EQ(ZvThreadServerInitialize(&p), 1);
    ZvThreadService* s = ZvThreadServerGetCurrent();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_heap.m_status, kZvStatusDone);
    // The null memory in none, refused above, does no harm here: with a service in place the
    // parameters do not matter.
    EXPECT_EQ(ZvThreadServerInitialize(&none), 1) << "an existing service stays";
    EXPECT_EQ(ZvThreadServerGetCurrent(), s);
    EXPECT_EQ(ZvThreadServerClose(), 1) << "an empty list closes at once";
    EXPECT_EQ(ZvThreadServerGetCurrent(), nullptr);
    ZvArenaFree(mem);
}

class Worker : public ZvThread {
public:
    Worker() : ZvThread(0) {}
    // The body uses this class's members: it must end before they go.
    ~Worker() override {
        // The request goes first, since a body spinning on m_spin would otherwise never end and
        // DestroyThread would wait for it.
        SetTerminate();
        DestroyThread();
    }
    void Run() override {
        m_ran.store(true);
        while (m_spin.load() && !CheckTerminate()) sched_yield();
        SetRetunCode(42);
    }
    void Cleanup() override { m_cleaned.store(true); }
    // Atomic because the test thread and the body both touch them. With m_spin false the body ends
    // without waiting.
    std::atomic<bool> m_ran{false}, m_cleaned{false}, m_spin{false};
};

TEST_F(ThreadService, BodyWaitsForStartAndJoinWaitsForTheBody) {
    Worker w;
    ASSERT_EQ(w.m_status & kZvStatusError, 0u);
    EXPECT_EQ(w.GetFlags(), kZvThreadCreated | kZvThreadJoinHeld);
    EXPECT_EQ(w.GetID(), kZvThreadFirstId);
    // Gives a body that slipped past the gate time to show itself in m_ran.
    usleep(2000);
    EXPECT_FALSE(w.m_ran.load()) << "held at the start gate";
    w.Start();
    // A second Start must change nothing.
    w.Start();
    w.Join();
    EXPECT_TRUE(w.m_ran.load());
    EXPECT_TRUE(w.m_cleaned.load());
    EXPECT_TRUE(w.CheckKill());
    EXPECT_EQ(w.GetRetunCode(), 42u);
    EXPECT_EQ(w.GetFlags() & kZvThreadJoinHeld, 0u);
    w.Join();  // a finished thread joins at once, again
}

TEST_F(ThreadService, IdentitiesCountUpAndTheListTracksThreads) {
    Worker* a = new Worker;
    Worker* b = new Worker;
    EXPECT_EQ(a->GetID(), 16u);
    EXPECT_EQ(b->GetID(), 17u);
    ZvThreadService* s = ZvThreadServerGetCurrent();
    // New threads enter at the head of a singly linked list, so b comes first and points to a.
    EXPECT_EQ(s->m_head, b);
    EXPECT_EQ(b->m_nextThread, a);
    delete a;  // never started: destruction starts and finishes it
    EXPECT_EQ(s->m_head, b);
    EXPECT_EQ(b->m_nextThread, nullptr);
    delete b;
    EXPECT_EQ(s->m_head, nullptr);
}

TEST_F(ThreadService, JoinFromSeveralThreads) {
    Worker w;
    // Set before Start, or the body could finish before the joiners arrive.
    w.m_spin.store(true);
    w.Start();
    std::atomic<int> joined{0};
    std::thread j1([&] {
        w.Join();
        joined++;
    });
    std::thread j2([&] {
        w.Join();
        joined++;
    });
    usleep(2000);
    EXPECT_EQ(joined.load(), 0);
    // One request ends the body, and that single end must release both joiners.
    w.SetTerminate();
    j1.join();
    j2.join();
    EXPECT_EQ(joined.load(), 2);
}

TEST(ThreadServer, CloseWaitsForOwnersToDestroyTheirThreads) {
    void* mem = ZvArenaAlloc(256, 16);
    ZvThreadInitParam p = {mem, 256};
    ASSERT_EQ(ZvThreadServerInitialize(&p), 1);
    Worker* w1 = new Worker;
    Worker* w2 = new Worker;
    w2->m_spin.store(true);
    w2->Start();
    std::atomic<bool> closed{false};
    // Close needs its own thread: it returns after both workers are deleted, and this thread does
    // the deleting, so calling it here would deadlock.
    std::thread closer([&] {
        EXPECT_EQ(ZvThreadServerClose(), 1);
        closed.store(true);
    });
    // Close asks both to terminate and opens the unstarted one's gate.
    w1->Join();
    w2->Join();
    EXPECT_TRUE(w1->m_ran.load());
    EXPECT_TRUE(w2->CheckTerminate());
    usleep(2000);
    EXPECT_FALSE(closed.load()) << "the threads are still listed";
    delete w1;
    delete w2;
    closer.join();
    EXPECT_TRUE(closed.load());
    ZvArenaFree(mem);
}

TEST(ThreadServer, ExitEndsAThreadThatNeverStarted) {
    ZvThread* t = new ZvThread(256 * 1024);
    EXPECT_EQ(t->GetStackSize(), 256u * 1024);
    EXPECT_EQ(t->GetID(), 0u) << "no service, no identity";
    // Start is never called, so Exit alone has to bring the thread to its end; the Join below
    // would otherwise hang.
    t->Exit();
    EXPECT_TRUE(t->CheckKill());
    EXPECT_TRUE(t->CheckTerminate());
    t->Join();
    delete t;
}

TEST(ThreadServer, TooSmallStackIsAnError) {
    ZvThread t(1);
    EXPECT_EQ(t.m_status & kZvStatusError, kZvStatusError);
    EXPECT_EQ(t.GetFlags() & kZvThreadCreated, 0u);
}

}  // namespace
