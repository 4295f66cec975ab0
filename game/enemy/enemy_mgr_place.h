// Where every enemy stands, kept in one compact table instead of inside the enemy: its floor
// position, its position request, its root height, its hit points and its body capsule. The
// enemy's fields of those names are references into its row, so every write lands here at once,
// and the enemy manager's walk check and nearest distance read 512 rows of one table instead of
// 512 objects spread over the heap.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"

class CEnemyBase;

struct SEnemyPlace {
    KfVectorQXGL basePos;
    KfVectorQXGL reqPos;
    float rootHeight;
    float hp;
    int posRequest;
    int posRequestAbove;
    CEnemyBase* owner;  // null while the row is free
    int pooled;         // a row of the table (not one of the few made when it is full)
    ZvCollisionCapsule capsule;

    // The enemy's position (CEnemyBase::GetPos): the requested one while a request waits for
    // the next Main, else the floor position; both raised by the root height unless the request
    // was given above it.
    void Pos(KfVectorQXGL& out) const {
        if (posRequest) {
            out = reqPos;
            if (!posRequestAbove) out.y += rootHeight;
            return;
        }
        out = basePos;
        out.y += rootHeight;
    }
};

// The table's rows: the enemy's own for its life, from the first free row (a row of the heap
// when all are taken).
constexpr int kEnemyPlaceRows = 1024;
SEnemyPlace* EnemyPlaceTake(CEnemyBase* owner);
void EnemyPlaceGive(SEnemyPlace* place);

// Holds an enemy's row; a base of the enemy ahead of its collision body, which keeps a pointer
// to the capsule in the row.
struct CEnemyPlaceLink {
    explicit CEnemyPlaceLink(CEnemyBase* owner) : m_place(EnemyPlaceTake(owner)) {}
    ~CEnemyPlaceLink() { EnemyPlaceGive(m_place); }
    CEnemyPlaceLink(const CEnemyPlaceLink&) = delete;
    CEnemyPlaceLink& operator=(const CEnemyPlaceLink&) = delete;
    SEnemyPlace* const m_place;
};
