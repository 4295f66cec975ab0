// Synchronisation objects over POSIX: a common Lock/Unlock interface with mutex, critical
// section, semaphore and "synchronize" kinds, and ZvSynchMonitor, the scoped way to hold any
// of them. A failed platform call at construction sets the error bit of the status word.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

#include "framework/zv_base.h"

// Timeout that callers pass; every kind waits without limit whatever the value.
constexpr unsigned kZvSynchInfinite = 0xFFFFFFFFu;

// Kinds (ZvSynchObject::m_kind).
constexpr int kZvSynchSemaphore = 0;
constexpr int kZvSynchCriticalSection = 1;
constexpr int kZvSynchSynchronize = 2;
constexpr int kZvSynchMutex = 255;

class ZvSynchObject : public ZvBase {
public:
    explicit ZvSynchObject(int kind) : m_kind(kind), m_handle{} {}
    ~ZvSynchObject() override;

    virtual bool Lock(unsigned timeout) {
        (void)timeout;
        return false;
    }
    virtual bool Unlock() { return false; }
    virtual void* GetPthreadHandle() { return m_handle; }

    int m_kind;

protected:
    uint32_t m_handle[4];  // reserved
};

class ZvSynchMutex : public ZvSynchObject {
public:
    explicit ZvSynchMutex(const pthread_mutexattr_t* attr = nullptr);
    ~ZvSynchMutex() override;
    bool Lock(unsigned timeout) override;
    bool Unlock() override;
    pthread_mutex_t* Native() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
    bool m_made;
};

class ZvSynchCriticalSection : public ZvSynchObject {
public:
    ZvSynchCriticalSection();
    bool Lock(unsigned timeout) override { return m_mutex.Lock(timeout); }
    bool Unlock() override { return m_mutex.Unlock(); }
    pthread_mutex_t* Native() { return m_mutex.Native(); }

private:
    ZvSynchMutex m_mutex;
};

// Counting semaphore. Unlike a mutex it may be released by any thread, which is what the
// thread gates need.
class ZvSynchSemaphore : public ZvSynchObject {
public:
    ZvSynchSemaphore(int shared, unsigned value);
    ZvSynchSemaphore(const char* name, int flags, unsigned mode, unsigned value);
    ~ZvSynchSemaphore() override;
    bool Lock(unsigned timeout) override;  // a wait cut short by a signal is resumed
    bool Unlock() override;

private:
    void DestroySemaphore();
    sem_t* m_named;    // null unless a named one was opened
    sem_t m_unnamed;
    sem_t* m_use;      // the one in use, null when construction failed
};

class ZvSynchSynchronize : public ZvSynchObject {
public:
    ZvSynchSynchronize();
    bool Lock(unsigned timeout) override { return m_section.Lock(timeout); }
    bool Unlock() override { return m_section.Unlock(); }

protected:
    ZvSynchCriticalSection m_section;
};

// Holds an object locked for its own lifetime; a null object or a failed lock sets the
// error bit, and then nothing is unlocked at the end.
class ZvSynchMonitor : public ZvBase {
public:
    ZvSynchMonitor(ZvSynchObject* object, unsigned timeout);
    explicit ZvSynchMonitor(ZvSynchObject* object);
    ~ZvSynchMonitor() override;

    bool Locked() const { return m_locked; }

private:
    ZvSynchObject* m_object;
    bool m_locked;
};
