// The credit engine's semaphore, shared by the engine's files. Every public call holds it for
// the time it touches the state, and only once the engine has started.
#pragma once

#include <cerrno>
#include <semaphore.h>

#include "board/am_credit.h"

class AmCreditHold {
public:
    AmCreditHold() : m_held(false) {
        if (!amCreditInfo.started) return;
        while (sem_wait(&amCreditInfo.sem) != 0)
            if (errno != EINTR) return;
        m_held = true;
    }
    ~AmCreditHold() {
        if (m_held) sem_post(&amCreditInfo.sem);
    }
    AmCreditHold(const AmCreditHold&) = delete;
    AmCreditHold& operator=(const AmCreditHold&) = delete;
    // False when the engine has not started: the call does nothing.
    explicit operator bool() const { return m_held; }

private:
    bool m_held;
};

// Configuration byte with a floor of 1, for the values the engine divides or multiplies by.
inline int AmCreditAtLeastOne(int value) { return value < 1 ? 1 : value; }
