// The game's small geometry helpers.
#include "game/frame/game_math.h"

#include "framework/kf_vorn/kf_vector.h"

// Projects the point's offset from the plane onto the normal; a normal of length 2 doubles the
// result.
float GetDistancePoint2Plane(const KfVectorQXGL* point, const KfVectorQXGL* planePoint, const KfVectorQXGL* normal) {
    const KfVectorQXGL d = *point - *planePoint;
    const float v = KfInnerProduct(&d, normal);
    return v < 0.0f ? -v : v;
}
