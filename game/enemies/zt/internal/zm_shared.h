// What the two running small animals share: their turn tables' rows, the turn towards a point
// and the front vector of a yaw.
#pragma once

#include "framework/kf_vorn/kf_types.h"

namespace zm {

// One row of a turn table: kind 1 turns one way, 3 the other, 2 runs straight; a row of rate
// below 0 ends the table.
struct STurnRow {
    int kind;
    float rate;
    float time;
};

// Takes `row`: its kind, rate and time into the runner's own.
void TakeTurnRow(const STurnRow* row, const STurnRow** at, int* kind, float* rate, float* time);
// One frame by the table: the yaw turned by `unit` x rate x speed x step one way (kind 1) or the
// other (kind 3), the row's time spent at the speed, and the next row (row 0 after the last)
// taken once it is out.
void FollowTurnTable(const STurnRow* table, float unit, float speed, float step, int* yaw, const STurnRow** at,
                     int* kind, float* rate, float* time);

// A player's view point (2: the camera's); the origin without a player manager.
KfVectorQXGL PlayerPoint(int player);
float Distance(const KfVectorQXGL& a, const KfVectorQXGL& b);
// `from` moved `distance` towards `to`.
KfVectorQXGL Toward(const KfVectorQXGL& from, const KfVectorQXGL& to, float distance);

// Turns the 16-bit `yaw` from `from` towards `point` (both in one space, heights ignored) by at
// most `maxTurn` (an unsigned 16-bit angle) a frame step; true, with the yaw exactly on the
// point, once it faces it.
bool TurnTowards(int* yaw, const KfVectorQXGL& from, const KfVectorQXGL& point, int maxTurn, float step);

// (0, 0, 1) turned about the vertical axis by `yaw`.
KfVectorQXGL Front(int yaw);

}  // namespace zm
