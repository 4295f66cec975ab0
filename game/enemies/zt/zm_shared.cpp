// What the running small animals share.
#include "game/enemies/zt/internal/zm_shared.h"

#include <cstdint>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/player_mgr.h"

namespace zm {

void TakeTurnRow(const STurnRow* row, const STurnRow** at, int* kind, float* rate, float* time) {
    *at = row;
    *kind = row->kind;
    *rate = row->rate;
    *time = row->time;
}

void FollowTurnTable(const STurnRow* table, float unit, float speed, float step, int* yaw, const STurnRow** at,
                     int* kind, float* rate, float* time) {
    // With unit 100, rate 2, speed 1 and step 1 the yaw changes by 200. Only kinds 1 and 3 turn,
    // in opposite directions; other kinds run straight on until their time is up.
    const int turn = int(unit * *rate * speed * step);
    if (*kind == 1) *yaw += turn;
    if (*kind == 3) *yaw -= turn;
    *yaw &= 0xFFFF;
    *time -= step * speed;
    if (*time >= 0.0f) return;
    // A negative rate marks the table's end and wraps to its first row.
    const STurnRow* next = *at + 1;
    TakeTurnRow(next->rate < 0.0f ? table : next, at, kind, rate, time);
}

KfVectorQXGL PlayerPoint(int player) {
    KfVectorQXGL v = {0.0f, 0.0f, 0.0f, 1.0f};
    // Without a player manager the point stays at the origin.
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&v, player, 1.0f, 0);
    v.w = 1.0f;
    return v;
}

float Distance(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    KfVectorQXGL d = a - b;
    return KfGetVectorScalar(&d);
}

KfVectorQXGL Toward(const KfVectorQXGL& from, const KfVectorQXGL& to, float distance) {
    KfVectorQXGL d = to - from;
    // For coinciding points the direction stays zero and the result is `from`.
    if (KfGetVectorScalar(&d) > 0.0f) KfNormalizeVector(&d, &d);
    KfVectorQXGL p = from + d * distance;
    p.w = 1.0f;
    return p;
}

bool TurnTowards(int* yaw, const KfVectorQXGL& from, const KfVectorQXGL& point, int maxTurn, float step) {
    const int a = *yaw & 0xFFFF;
    const int d = KfArcTan2(from.x - point.x, from.z - point.z);
    const int turn = int(float(maxTurn & 0xFFFF) * step);
    const int half = turn / 2;
    // The turn still to make, as 0 to 65535, with values above 32768 meaning the other way round
    // is shorter.
    const int m = ((d - a + 0x8000) % 65536 + 65536) % 65536;
    if (half < m && m < 65536 - half) {
        const int16_t signedDiff = int16_t(uint16_t((d - a) & 0xFFFF));
        int y = a;
        if (signedDiff > 0)
            y -= half + int(float(turn) * float(65536 - m) / 16384.0f);
        else
            y += half + int(float(turn) * float(m) / 16384.0f);
        *yaw = (y % 65536 + 65536) % 65536;
        return false;
    }
    *yaw = (d + 0x8000) & 0xFFFF;
    return true;
}

KfVectorQXGL Front(int yaw) { return {KfSin(yaw), 0.0f, KfCos(yaw), 1.0f}; }

}  // namespace zm
