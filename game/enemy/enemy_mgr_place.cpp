// The enemies' place table: rows handed out lowest first, so that the pool's slots, which are
// also taken lowest first, read the table mostly in order.
#include "game/enemy/enemy_mgr_place.h"

#include <cstdint>

namespace {

SEnemyPlace s_rows[kEnemyPlaceRows];
uint64_t s_taken[kEnemyPlaceRows / 64];

void Clear(SEnemyPlace* p, CEnemyBase* owner, int pooled) {
    *p = {};
    p->basePos.w = p->reqPos.w = 1.0f;
    p->owner = owner;
    p->pooled = pooled;
}

}  // namespace

SEnemyPlace* EnemyPlaceTake(CEnemyBase* owner) {
    for (int w = 0; w < kEnemyPlaceRows / 64; ++w) {
        if (s_taken[w] == ~uint64_t(0)) continue;
        const int bit = __builtin_ctzll(~s_taken[w]);
        s_taken[w] |= uint64_t(1) << bit;
        SEnemyPlace* p = &s_rows[w * 64 + bit];
        Clear(p, owner, 1);
        return p;
    }
    SEnemyPlace* p = new SEnemyPlace;
    Clear(p, owner, 0);
    return p;
}

void EnemyPlaceGive(SEnemyPlace* p) {
    if (!p->pooled) {
        delete p;
        return;
    }
    p->owner = nullptr;
    const long row = p - s_rows;
    s_taken[row / 64] &= ~(uint64_t(1) << (row % 64));
}
