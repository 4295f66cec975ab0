// Bank 169's camera motions of the last boss fight (entries 2 to 30, among the stage's door
// placeholders): the boss stands at kDtSt6BossAhead along +z; the players' four positions lie
// a quarter turn apart round it (position 0 in front of it, towards -z, then 1 on +x, 2
// behind it, 3 on -x). Each position has a rest view, a move to either neighbour along
// the circle, and three attack runs that pull back and rise, hold while the attack runs and
// come back to the rest view: the double dragon's (its hold ends at 440, it goes on from 530),
// the big dragon's (665) and the lump's, which looks up at the sky the lump falls from (920).
#include <cmath>
#include <vector>

#include "tools/datatree/st6boss.h"
#include "tools/qxwriter/qx_camera_writer.h"

namespace {

// Position p's bearing from the boss, in degrees (the boss faces it at the same angle).
constexpr float kBearing[4] = {180.0f, 90.0f, 0.0f, 270.0f};
constexpr float kRestRadius = 115.0f, kRestHeight = 27.0f, kLookHeight = 27.0f;
constexpr float kMoveFrames = 100.0f, kRestFrames = 60.0f, kOutFrames = 90.0f;

struct View {
    float radius, height, look;
};
constexpr View kRest = {kRestRadius, kRestHeight, kLookHeight};
// The runs' pulled-back views, and how far round the circle they drift while they hold.
constexpr View kDragonView = {170.0f, 46.0f, 30.0f}, kLumpView = {150.0f, 40.0f, 62.0f};
constexpr float kDrift = 8.0f;

QxCameraKey At(float frame, float bearing, const View& v) {
    const float r = bearing * 3.14159265f / 180.0f;
    const QXS_VECTOR eye = {v.radius * std::sin(r), v.height, kDtSt6BossAhead + v.radius * std::cos(r)};
    const QXS_VECTOR at = {0.0f, v.look, kDtSt6BossAhead};
    return {frame, eye, at};
}

float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

std::vector<uint8_t> Rest(int p) {
    return QxCameraMotionFile({At(0.0f, kBearing[p], kRest), At(kRestFrames, kBearing[p], kRest)});
}

// Along the circle by `by` degrees, rising a little half way; eased at both ends.
std::vector<uint8_t> Move(int p, float by) {
    std::vector<QxCameraKey> keys;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / float(kSteps);
        View v = kRest;
        v.height += 4.0f * std::sin(t * 3.14159265f);
        keys.push_back(At(kMoveFrames * t, kBearing[p] + by * Ease(t), v));
    }
    return QxCameraMotionFile(keys);
}

// Out to the run's view, held (drifting) until `stop`, on from `resume` and back to rest.
std::vector<uint8_t> Run(int p, const View& out, float stop, float resume) {
    const float b = kBearing[p];
    return QxCameraMotionFile({At(0.0f, b, kRest), At(kOutFrames, b, out), At(stop, b + kDrift, out),
                               At(resume, b + kDrift, out), At(resume + kOutFrames, b, kRest)});
}

}  // namespace

std::vector<uint8_t> DtSt6BossCamera(int motion) {
    for (int p = 0; p < 4; ++p) {
        if (motion == 6 + 2 * p) return Rest(p);
        if (motion == 23 + 2 * p) return Move(p, -90.0f);  // left: on to position p + 1
        if (motion == 24 + 2 * p) return Move(p, 90.0f);   // right: back to position p - 1
        if (motion == 14 + p) return Run(p, kDragonView, 440.0f, 530.0f);
        if (motion == 19 + p) return Run(p, kDragonView, 665.0f, 665.0f);
        if (motion == 2 + p) return Run(p, kLumpView, 920.0f, 920.0f);
    }
    // 7, 9, 11, 13 and 18 are read by nothing: the rest view of the position before.
    return Rest(motion >= 7 && motion <= 13 ? (motion - 7) / 2 : 0);
}
