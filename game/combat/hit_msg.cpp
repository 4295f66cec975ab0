// Hit-message helpers.
#include "game/combat/hit_msg.h"

#include "framework/kf_vorn/kf_types.h"
#include "game/core/game_math.h"

// Compares directions only, so distance drops out: for a shot along z, a point straight behind the
// hit gives 1 and one beside it 0.
float GetColliHitDepth(const KfVectorQXGL& point, const HitMsgParam* hit) {
    if (hit->part == -1) return 1.0f;
    if (hit->kind != kHitMsgDamage) return 0.0f;
    KfVectorQXGL d, shot;
    d.x = point.x - hit->pos[0];
    d.y = point.y - hit->pos[1];
    d.z = point.z - hit->pos[2];
    shot.x = hit->dir[0];
    shot.y = hit->dir[1];
    shot.z = hit->dir[2];
    return Dot3(Unit3(d), Unit3(shot));
}
