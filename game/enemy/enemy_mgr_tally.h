// The group flags the enemy manager counts (attacking, jumping, catching, pushing down, the
// push-down attack, and mode LYNCH) as fields that keep a list of the enemies that have them:
// a count walks the few enemies on a list instead of the whole pool, and stays right however a
// flag is written (plain assignment anywhere), whenever an enemy dies or goes.
#pragma once

#include "game/enemy/enemy_def.h"

class CEnemyBase;

enum EEnemyTally : int {
    kTallyAttacking,
    kTallyJumping,
    kTallyCatching,
    kTallyPushDown,
    kTallyPushDownAttack,
    kTallyLynch,
    kTallyKinds,
};

// A place on one kind's list of enemies, unordered.
struct CEnemyTallyLink {
    CEnemyBase* owner;
    CEnemyTallyLink* prev;
    CEnemyTallyLink* next;
};

// The first enemy on a kind's list (every enemy alive in the process whose field of that kind is
// set; the manager picks its own).
CEnemyTallyLink* EnemyTallyFirst(int kind);
void EnemyTallyLinkIn(int kind, CEnemyTallyLink* link);
void EnemyTallyUnlink(int kind, CEnemyTallyLink* link);

// A field of type T that is on the list of `Kind` while it counts: an int flag while it is not
// 0, the mode while it is LYNCH. It reads and assigns as a T; its list place is its own, so
// copying one assigns the value only.
template <int Kind, class T = int>
class CEnemyTallied {
public:
    explicit CEnemyTallied(CEnemyBase* owner) : m_value(), m_link{owner, nullptr, nullptr} {}
    ~CEnemyTallied() {
        if (Counts(m_value)) EnemyTallyUnlink(Kind, &m_link);
    }
    CEnemyTallied(const CEnemyTallied&) = delete;
    CEnemyTallied& operator=(const CEnemyTallied& o) { return *this = o.m_value; }
    CEnemyTallied& operator=(T v) {
        const bool was = Counts(m_value), is = Counts(v);
        m_value = v;
        if (is && !was) EnemyTallyLinkIn(Kind, &m_link);
        if (was && !is) EnemyTallyUnlink(Kind, &m_link);
        return *this;
    }
    operator T() const { return m_value; }

    static bool Counts(T v) {
        if constexpr (Kind == kTallyLynch)
            return v == ENEMYMODE_LYNCH;
        else
            return v != 0;
    }

private:
    T m_value;
    CEnemyTallyLink m_link;
};

// Walks a kind's list: f(CEnemyBase*) for each enemy on it.
template <class F>
void EnemyTallyEach(int kind, F f) {
    for (const CEnemyTallyLink* l = EnemyTallyFirst(kind); l; l = l->next) f(l->owner);
}
