// The lists behind the enemy manager's kept counts.
#include "game/enemy/enemy_mgr_tally.h"

namespace {
// Keeps one doubly linked list per kind; links go in at the front and come out through their own
// neighbour pointers, so neither step searches or allocates.
CEnemyTallyLink* s_first[kTallyKinds] = {};
}  // namespace

CEnemyTallyLink* EnemyTallyFirst(int kind) { return s_first[kind]; }

void EnemyTallyLinkIn(int kind, CEnemyTallyLink* link) {
    link->prev = nullptr;
    link->next = s_first[kind];
    if (link->next) link->next->prev = link;
    s_first[kind] = link;
}

void EnemyTallyUnlink(int kind, CEnemyTallyLink* link) {
    // A link without a prev is the head, so the head moves on instead.
    if (link->prev)
        link->prev->next = link->next;
    else
        s_first[kind] = link->next;
    if (link->next) link->next->prev = link->prev;
    link->prev = link->next = nullptr;
}
