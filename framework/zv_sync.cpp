// Synchronisation kinds over pthread mutexes and POSIX semaphores.
#include "framework/zv_sync.h"

#include <errno.h>
#include <fcntl.h>

ZvSynchObject::~ZvSynchObject() {}

ZvSynchMutex::ZvSynchMutex(const pthread_mutexattr_t* attr) : ZvSynchObject(kZvSynchMutex), m_made(false) {
    // m_made records whether a mutex exists. Lock and Unlock return false without one, and the
    // destructor destroys only what was made.
    if (pthread_mutex_init(&m_mutex, attr) == 0)
        m_made = true;
    else
        m_status |= kZvStatusError;
}

ZvSynchMutex::~ZvSynchMutex() {
    if (m_made) pthread_mutex_destroy(&m_mutex);
}

// The timeout argument is ignored: this waits as long as it takes.
bool ZvSynchMutex::Lock(unsigned) { return m_made && pthread_mutex_lock(&m_mutex) == 0; }

bool ZvSynchMutex::Unlock() { return m_made && pthread_mutex_unlock(&m_mutex) == 0; }

ZvSynchCriticalSection::ZvSynchCriticalSection() : ZvSynchObject(kZvSynchCriticalSection) {
    // Takes over the inner mutex's error, so a caller only has to check this object's status.
    m_status |= m_mutex.m_status & kZvStatusError;
}

ZvSynchSemaphore::ZvSynchSemaphore(int shared, unsigned value)
    : ZvSynchObject(kZvSynchSemaphore), m_named(nullptr), m_use(nullptr) {
    if (sem_init(&m_unnamed, shared, value) == 0)
        m_use = &m_unnamed;
    else
        m_status |= kZvStatusError;
}

ZvSynchSemaphore::ZvSynchSemaphore(const char* name, int flags, unsigned mode, unsigned value)
    : ZvSynchObject(kZvSynchSemaphore), m_named(nullptr), m_use(nullptr) {
    // A null name is turned into the same failure value that sem_open returns. Mode and value only
    // matter when the flags ask for creation and the semaphore does not exist yet.
    sem_t* s = name ? sem_open(name, flags, static_cast<mode_t>(mode), value) : SEM_FAILED;
    if (s == SEM_FAILED || !s) {
        m_status |= kZvStatusError;
        return;
    }
    m_named = s;
    m_use = s;
}

ZvSynchSemaphore::~ZvSynchSemaphore() { DestroySemaphore(); }

// m_use points to whichever semaphore is in force, or is null if none was made. Clearing both
// pointers lets the destructor run after an explicit call. A named semaphore is closed but not
// unlinked, so its name stays in the system.
void ZvSynchSemaphore::DestroySemaphore() {
    if (m_named)
        sem_close(m_named);
    else if (m_use)
        sem_destroy(&m_unnamed);
    m_named = nullptr;
    m_use = nullptr;
}

bool ZvSynchSemaphore::Lock(unsigned) {
    if (!m_use) return false;
    int r;
    do {
        r = sem_wait(m_use);
    } while (r == -1 && errno == EINTR);
    return r != -1;
}

bool ZvSynchSemaphore::Unlock() { return m_use && sem_post(m_use) != -1; }

ZvSynchSynchronize::ZvSynchSynchronize() : ZvSynchObject(kZvSynchSynchronize) {
    m_status |= m_section.m_status & kZvStatusError;
}

// Holds the lock for the monitor's lifetime. A null object or a failed lock sets the error status,
// which the caller must check before relying on the lock.
ZvSynchMonitor::ZvSynchMonitor(ZvSynchObject* object, unsigned timeout) : m_object(object), m_locked(false) {
    m_locked = object && object->Lock(timeout);
    if (!m_locked) m_status |= kZvStatusError;
}

ZvSynchMonitor::ZvSynchMonitor(ZvSynchObject* object) : ZvSynchMonitor(object, kZvSynchInfinite) {}

ZvSynchMonitor::~ZvSynchMonitor() {
    // Unlocks only what the constructor locked, so the object must outlive the monitor.
    if (m_locked) m_object->Unlock();
}
