// The human zombies' motions on the 39-node skeleton: key poses of the joints' turns (slerped
// quaternion tracks) over the hips' own track, which carries the root movement the states walk
// by. A shamble with the arms held out, a run, the swipe, grabs, flinches by body region, falls
// to the ground forwards, backwards and twisting, and the appearances' climbs and rises.
#include <cmath>
#include <map>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_zn09.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Joints by skeleton node; A is the body's -x side, B the +x side.
enum : int {
    kHips = 1, kLower = 2, kSpine = 18, kWaist = 19, kChest = 20, kUpper = 28, kNeck = 30, kHead = 31,
    kThighA = 5, kKneeA = 6, kAnkleA = 7, kThighB = 12, kKneeB = 13, kAnkleB = 14,
    kShoulderA = 22, kElbowA = 25, kWristA = 26, kShoulderB = 33, kElbowB = 36, kWristB = 37,
};

// The standard zombie's own motions: each ends past the last frame its state acts on plus the
// blend, so the state reaches that frame before it leaves on the near end.
constexpr float kLengthWaitDash = 360.0f, kWaitDashStart = 265.0f, kWaitDashAhead = 30.0f;
constexpr float kLengthTableBite = 290.0f, kLengthGrabBite = 130.0f, kLengthPetitDash = 60.0f;

struct Turn {
    float x = 0, y = 0, z = 0;  // degrees about the node's x, y and z, applied in that order
};

// One key pose: the joints' turns, the body's lift at nodes 2 and 18 (a bob that leaves the
// root where it is) and, where given, the hips' own turn.
struct Pose {
    std::map<int, Turn> turns;
    float bob = 0.0f;

    Pose& T(int node, float x, float y = 0, float z = 0) {
        turns[node] = {x, y, z};
        return *this;
    }
    // Both sides at once: y and z mirrored for side B, so a pose stays symmetric.
    Pose& Both(int nodeA, int nodeB, float x, float y = 0, float z = 0) {
        T(nodeA, x, y, z);
        return T(nodeB, x, -y, -z);
    }
    Pose& Bob(float b) {
        bob = b;
        return *this;
    }
};

// The same pose with sides A and B exchanged.
Pose Mirror(const Pose& p) {
    static const std::pair<int, int> kPairs[] = {{5, 12}, {6, 13}, {7, 14}, {8, 15}, {9, 16}, {22, 33}, {24, 35},
                                                 {25, 36}, {26, 37}, {27, 38}, {21, 32}, {4, 11}};
    Pose m;
    m.bob = p.bob;
    for (const auto& t : p.turns) {
        int node = t.first;
        for (const auto& pr : kPairs) {
            if (node == pr.first) node = pr.second;
            else if (node == pr.second) node = pr.first;
        }
        m.turns[node] = {t.second.x, -t.second.y, -t.second.z};
    }
    return m;
}

struct Key {
    float frame;
    Pose pose;
};

QXS_QUATERNION Mul(const QXS_QUATERNION& a, const QXS_QUATERNION& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

QXS_QUATERNION Axis(float degrees, int axis) {
    const float h = degrees * float(M_PI) / 360.0f;
    QXS_QUATERNION q = {0, 0, 0, std::cos(h)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(h);
    return q;
}

// x first, then y, then z, each about the node's own axes at rest.
QXS_QUATERNION Quaternion(const Turn& t) { return Mul(Mul(Axis(t.z, 2), Axis(t.y, 1)), Axis(t.x, 0)); }

// The tracks of the key poses: one quaternion track per joint any key turns (untouched joints
// at rest in the others), the bob on nodes 2 and 18, and the hips' translation keys.
std::vector<QxTrack> PoseTracks(const std::vector<Key>& keys) {
    std::map<int, std::vector<QXS_KEY_QUAT_4>> rotations;
    for (const Key& k : keys)
        for (const auto& t : k.pose.turns) rotations[t.first];
    bool bobs = false;
    for (const Key& k : keys) bobs = bobs || k.pose.bob != 0.0f;
    for (auto& r : rotations)
        for (const Key& k : keys) {
            const auto it = k.pose.turns.find(r.first);
            r.second.push_back({k.frame, Quaternion(it == k.pose.turns.end() ? Turn{} : it->second)});
        }
    std::vector<QxTrack> tracks;
    for (const auto& r : rotations)
        tracks.push_back(QxKeyTrack<QXS_KEY_QUAT_4>(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, r.first, r.second));
    if (bobs) {
        const KfVectorLike spine = {0, DtZombieSkeletonOffset(kSpine).y, 0};
        std::vector<QXS_KEY_F3> lower, upper;
        for (const Key& k : keys) {
            lower.push_back({k.frame, {0, k.pose.bob, 0}});
            upper.push_back({k.frame, {0, spine.y + k.pose.bob, 0}});
        }
        tracks.push_back(QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kLower, lower));
        tracks.push_back(QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kSpine, upper));
    }
    return tracks;
}

std::vector<uint8_t> Write(float end, std::vector<QxTrack> tracks) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, end, std::move(tracks));
    return w.Finish();
}

// The hips from standing to (0, y, ahead) over the frames: the root movement of the states.
QxTrack HipsTrack(float end, float y, float ahead) {
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips,
                                  {{0.0f, {0, kDtZombieHipsHeight, 0}}, {end, {0, y, ahead}}});
}

// The hips standing still, then moving ahead by (frame, ahead) keys: a root movement that starts
// part of the way through a motion.
QxTrack HipsKeys(const std::vector<std::pair<float, float>>& aheadAt) {
    std::vector<QXS_KEY_F3> keys;
    for (const auto& k : aheadAt) keys.push_back({k.first, {0, kDtZombieHipsHeight, k.second}});
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips, keys);
}

std::vector<uint8_t> Motion(float end, const std::vector<Key>& keys, const QxTrack* hips = nullptr) {
    std::vector<QxTrack> tracks = PoseTracks(keys);
    if (hips) tracks.push_back(*hips);
    return Write(end, tracks);
}

// ---- poses --------------------------------------------------------------------------------

// The zombie's stance: hunched, head hanging forward, both arms held out for the victim.
Pose Stance(float reach = 70.0f) {
    Pose p;
    p.T(kSpine, 10).T(kWaist, 6).T(kChest, 6).T(kUpper, 4).T(kNeck, -14).T(kHead, 18, 0, 8);
    p.Both(kShoulderA, kShoulderB, -reach, 0, 6).Both(kElbowA, kElbowB, -18).Both(kWristA, kWristB, 15);
    p.Both(kThighA, kThighB, -4).Both(kKneeA, kKneeB, 8).Both(kAnkleA, kAnkleB, -4);
    return p;
}

// A step of the shamble: side A's leg forward, B's behind on its toes.
Pose Stride(float thigh, float knee, float sway, float reach) {
    Pose p = Stance(reach);
    p.T(kThighA, -thigh).T(kKneeA, knee * 0.3f).T(kAnkleA, thigh * 0.6f);
    p.T(kThighB, thigh * 0.7f).T(kKneeB, knee).T(kAnkleB, -knee * 0.5f);
    p.T(kSpine, 10, sway, -sway * 0.4f).T(kHead, 18, -sway, 8 + sway);
    p.T(kShoulderA, -reach + 8, 0, 6).T(kShoulderB, -reach - 8, 0, -6);
    return p.Bob(-0.3f);
}

// Legs passing each other: B swings through bent.
Pose Passing(float knee, float sway, float reach) {
    Pose p = Stance(reach);
    p.T(kThighA, 2).T(kKneeA, 4);
    p.T(kThighB, -12).T(kKneeB, knee).T(kAnkleB, -10);
    p.T(kSpine, 10, sway * 0.3f, 0).T(kHead, 20, 0, 10);
    return p.Bob(0.05f);
}

// A whole cycle of `length` frames starting with side A forward.
std::vector<Key> Cycle(float length, float thigh, float knee, float sway, float reach) {
    const Pose a = Stride(thigh, knee, sway, reach), pass = Passing(knee * 1.3f, sway, reach);
    return {{0.0f, a}, {length * 0.25f, pass}, {length * 0.5f, Mirror(a)}, {length * 0.75f, Mirror(pass)}, {length, a}};
}

// Standing and swaying, the head lolling, the arms drifting.
std::vector<Key> Idle(float length) {
    Pose a = Stance(55.0f), b = Stance(62.0f);
    // The trunk only leans: hits read the chest as facing ahead.
    a.T(kSpine, 9).T(kHead, 16, 10, 14);
    b.T(kSpine, 11).T(kHead, 22, -8, -4);
    return {{0.0f, a}, {length * 0.5f, b}, {length, a}};
}

// The swipe: a wind-up of the B arm high behind the head, the blow down and across at the hit
// frame, the follow-through and the recovery.
std::vector<Key> Swipe(float length, float hit) {
    Pose raise = Stance(60.0f);
    raise.T(kShoulderB, -150, 0, -35).T(kElbowB, -50).T(kSpine, 0, -18, 0).T(kChest, -6, -10).T(kHead, 8, -10);
    raise.T(kShoulderA, -80, 0, 20);
    Pose coil = raise;
    coil.T(kShoulderB, -165, 0, -45).T(kSpine, -4, -28, 0).T(kThighA, -15).T(kKneeB, 15);
    Pose blow = Stance(60.0f);
    blow.T(kShoulderB, -75, 0, 35).T(kElbowB, -10).T(kSpine, 22, 22, 0).T(kChest, 10, 8).T(kHead, 24, 12);
    blow.T(kShoulderA, -40, 0, 10).T(kThighA, -25).T(kKneeA, 20).T(kThighB, 12).T(kKneeB, 20);
    Pose follow = blow;
    follow.T(kShoulderB, -35, 0, 55).T(kElbowB, -25).T(kSpine, 26, 30, 0);
    return {{0.0f, Stance(65.0f)}, {hit - 47.0f, raise}, {hit - 10.0f, coil}, {hit, blow}, {hit + 10.0f, follow},
            {length - 12.0f, Stance(65.0f)}, {length, Stance(65.0f)}};
}

// A grab: both arms shoot forward, the head lunges to bite.
std::vector<Key> Grab(float length) {
    Pose reach = Stance(88.0f);
    reach.T(kSpine, 22).T(kHead, 30).T(kElbowA, -4).T(kElbowB, -4);
    Pose bite = reach;
    bite.T(kNeck, 10).T(kHead, 38, 6, 0).T(kSpine, 26);
    return {{0.0f, Stance()}, {length * 0.3f, reach}, {length * 0.6f, bite}, {length, reach}};
}

// A crouch and a leap with the arms out.
std::vector<Key> Jump(float length) {
    Pose crouch = Stance(50.0f);
    crouch.Both(kThighA, kThighB, -50).Both(kKneeA, kKneeB, 70).Both(kAnkleA, kAnkleB, -25).T(kSpine, 28).Bob(-2.0f);
    Pose leap = Stance(95.0f);
    leap.Both(kThighA, kThighB, -20).Both(kKneeA, kKneeB, 35).T(kSpine, 18).Bob(0.6f);
    return {{0.0f, Stance()}, {length * 0.25f, crouch}, {length * 0.45f, leap}, {length * 0.8f, crouch}, {length, Stance()}};
}

// A flinch by where the shot struck: 0 head, 1 and 2 the arms, 3 the body, 4 the legs; a hit
// snaps the part back over the first frames and the body comes back to its stance.
std::vector<Key> Flinch(float length, int where, bool upperOnly) {
    Pose hit = Stance(50.0f);
    switch (where) {
    case 0: hit.T(kNeck, -30).T(kHead, -35, 0, 15).T(kSpine, -8).T(kChest, -6); break;
    case 1: hit.T(kShoulderA, -20, 0, -60).T(kSpine, -6, 25, 0).T(kHead, 5, 20); break;
    case 2: hit.T(kShoulderB, -20, 0, 60).T(kSpine, -6, -25, 0).T(kHead, 5, -20); break;
    case 3: hit.T(kSpine, -22).T(kChest, -10).T(kHead, -20).Both(kShoulderA, kShoulderB, -30, 0, 30); break;
    default:
        hit.T(kThighA, -30).T(kKneeA, 55).T(kAnkleA, -20).T(kSpine, 25, 10, -12).Bob(-1.2f);
        hit.Both(kShoulderA, kShoulderB, -35, 0, 35);
        break;
    }
    if (upperOnly) {
        // A blended flinch turns only the trunk, neck and head; the rest goes on as it was.
        auto keep = [](Pose p) {
            Pose q;
            for (int n : {int(kSpine), int(kWaist), int(kChest), int(kUpper), int(kNeck), int(kHead)})
                if (p.turns.count(n)) q.turns[n] = p.turns[n];
            return q;
        };
        return {{0.0f, keep(Stance())}, {length * 0.2f, keep(hit)}, {length, keep(Stance())}};
    }
    return {{0.0f, Stance()}, {length * 0.2f, hit}, {length * 0.55f, hit}, {length, Stance()}};
}

// A fall to the ground: the knees give, then the body topples about the hips (forwards with a
// positive lean, backwards with a negative one, with a twist where asked), limbs thrown out,
// and lies still. The hips sink by their own track.
std::vector<Key> Fall(float length, float lean, float twist) {
    const float dir = lean > 0 ? 1.0f : -1.0f;
    Pose buckle = Stance(40.0f);
    buckle.Both(kThighA, kThighB, -35).Both(kKneeA, kKneeB, 65).Both(kAnkleA, kAnkleB, -20).T(kHips, lean * 0.1f, twist * 0.2f);
    buckle.T(kSpine, dir > 0 ? 25 : -15).T(kHead, dir > 0 ? 30 : -30);
    Pose topple = buckle;
    topple.T(kHips, lean * 0.55f, twist * 0.7f, twist * 0.2f).Both(kKneeA, kKneeB, 40).Both(kThighA, kThighB, -20);
    topple.Both(kShoulderA, kShoulderB, dir > 0 ? -150 : -110, 0, -50).Both(kElbowA, kElbowB, -30);
    Pose lie;
    lie.T(kHips, lean, twist, twist * 0.25f).T(kSpine, 4 * dir).T(kHead, dir > 0 ? -15 : 10, 25, 0);
    lie.Both(kShoulderA, kShoulderB, dir > 0 ? -170 : -20, 0, -70).Both(kElbowA, kElbowB, -35);
    lie.T(kThighA, -6, 0, -8).T(kThighB, 4, 0, 10).T(kKneeA, 12).T(kKneeB, 4);
    return {{0.0f, Stance()}, {length * 0.25f, buckle}, {length * 0.6f, topple}, {length * 0.85f, lie}, {length, lie}};
}

// Climbing a fence or a duct: arms reach up and pull, legs kick.
std::vector<Key> Climb(float length) {
    Pose up = Stance(160.0f), pull = Stance(120.0f);
    up.T(kThighA, -40).T(kKneeA, 70).T(kSpine, 10);
    pull.T(kThighB, -40).T(kKneeB, 70).Both(kElbowA, kElbowB, -60);
    return {{0.0f, up}, {length * 0.33f, pull}, {length * 0.66f, up}, {length, pull}};
}

// Breaking through a door or a panel, rising from the ground, landing: flailing forward.
std::vector<Key> Burst(float length) {
    Pose low = Stance(90.0f), lunge = Stance(80.0f);
    low.T(kSpine, 35).T(kHead, 30).Both(kKneeA, kKneeB, 30).Both(kThighA, kThighB, -20).Bob(-1.0f);
    lunge.T(kShoulderA, -120, 0, -20).T(kShoulderB, -60, 0, 20).T(kSpine, 20, 15, 0).T(kThighA, -25).T(kKneeB, 30);
    return {{0.0f, low}, {length * 0.3f, lunge}, {length * 0.55f, Mirror(lunge)}, {length * 0.8f, lunge}, {length, Stance()}};
}

// A hold with a bite: both arms out, the lunge with the teeth at `bite`, holding on until
// `release`, then back to the stance at the end.
std::vector<Key> Bite(float length, float bite, float release) {
    Pose reach = Stance(88.0f);
    reach.T(kSpine, 22).T(kHead, 30).T(kElbowA, -4).T(kElbowB, -4);
    Pose teeth = reach;
    teeth.T(kNeck, 12).T(kHead, 42, 8, 0).T(kSpine, 28);
    return {{0.0f, Stance()}, {bite * 0.5f, reach}, {bite, teeth}, {bite + 12.0f, reach}, {release, reach},
            {length, Stance()}};
}

// Swaying where it stands until `dash`, then a lunge into the run to the end.
std::vector<Key> WaitThenDash(float length, float dash) {
    std::vector<Key> k = Idle(dash);
    k.pop_back();
    const std::vector<Key> run = Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f);
    for (float at = dash; at < length; at += 20.0f)
        for (const Key& r : run)
            if (at + r.frame <= length && (r.frame > 0.0f || at == dash)) k.push_back({at + r.frame, r.pose});
    return k;
}

bool IsAppearMotion210(int entry) {
    if (entry >= 19 && entry <= 26) return true;                    // through a panel
    if (entry >= 30 && entry <= 35) return true;                    // out of the ground
    if (entry >= 42 && entry <= 52 && entry % 2 == 0) return true;  // out of a cell
    if (entry == 66 || entry == 68 || entry == 70) return true;     // from behind a shutter
    // The ceiling, fence and duct landings.
    for (int landing : {163, 166, 169, 172, 175, 178})
        if (entry == landing) return true;
    return false;
}

// Short motions without a part of their own: a stance with its own sway.
std::vector<uint8_t> Short(float length, int entry) {
    std::vector<Key> k = Idle(length);
    k[1].pose.T(kHead, 14 + float(entry % 5) * 3, float(entry % 7) * 3 - 9, 6);
    return Motion(length, k);
}

}  // namespace

std::vector<uint8_t> DtZombieMotion193(int entry) {
    switch (entry) {
    case kDtMotionAttack: return Motion(kDtLengthAttack, Swipe(kDtLengthAttack, kDtSwipeHitFrame));
    case kDtMotionRun: {
        const QxTrack hips = HipsTrack(20.0f, kDtZombieHipsHeight, 20.0f);
        std::vector<Key> k = Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f);
        for (Key& key : k) key.pose.T(kSpine, 24, 0, 0).T(kHead, 10);
        return Motion(20.0f, k, &hips);
    }
    case kDtMotionWait: return Motion(60.0f, Idle(60.0f));
    case kDtMotionWalk: {
        const QxTrack hips = HipsTrack(30.0f, kDtZombieHipsHeight, 6.0f);
        return Motion(30.0f, Cycle(30.0f, 22.0f, 38.0f, 6.0f, 75.0f), &hips);
    }
    case kDtMotionJump: return Motion(kDtLengthJump, Jump(kDtLengthJump));
    case 22: case 23: return Motion(kDtLengthShort, Grab(kDtLengthShort));
    // The standard zombie's wait-and-dash performances: still until frame 265 (only a blast
    // may end one before 320), then a dash on to the end, which comes past 320.
    case 11: case 12: case 13: {
        const float length = kLengthWaitDash + 20.0f * float(entry - 11);
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {kWaitDashStart, 0.0f}, {length, kWaitDashAhead}});
        return Motion(length, WaitThenDash(length, kWaitDashStart), &hips);
    }
    // The grab from under a table: the hold, the follow-up, the shake-off (stepping back) and
    // the final motion, which bites at 48 and lets go at 248.
    case 14: return Motion(60.0f, Grab(60.0f));
    case 15: return Motion(40.0f, Grab(40.0f));
    case 16: {
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {30.0f, -4.0f}, {60.0f, -4.0f}});
        return Motion(60.0f, Flinch(60.0f, 3, false), &hips);
    }
    case 17: return Motion(kLengthTableBite, Bite(kLengthTableBite, 48.0f, 248.0f));
    case 20: {
        // The run of the scripted runs.
        const QxTrack hips = HipsTrack(20.0f, kDtZombieHipsHeight, 20.0f);
        return Motion(20.0f, Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f), &hips);
    }
    // The grab's final motion: the bite at 20, letting go at 90.
    case 25: return Motion(kLengthGrabBite, Bite(kLengthGrabBite, 20.0f, 90.0f));
    default: return Short(kDtLengthShort, entry);
    }
}

std::vector<uint8_t> DtZombieMotion196(int entry) {
    // The short dashes of the standard zombie: a few running steps ahead.
    if (entry == 42 || entry == 43) {
        const QxTrack hips = HipsTrack(kLengthPetitDash, kDtZombieHipsHeight, 3.0f * 20.0f);
        std::vector<Key> k;
        for (int c = 0; c < 3; ++c)
            for (const Key& key : Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f))
                if (c == 0 || key.frame > 0.0f) k.push_back({key.frame + float(c) * 20.0f, key.pose});
        return Motion(kLengthPetitDash, k, &hips);
    }
    return DtZombieMotion193(0);
}

std::vector<uint8_t> DtZombieMotion210(int entry) {
    if (entry >= kDtMotionDeathFirst && entry <= kDtMotionDeathLast) {
        // Falls backwards, forwards and twisting in turn.
        const int k = (entry - kDtMotionDeathFirst) % 3;
        const float lean = k == 1 ? 86.0f : -86.0f, twist = k == 2 ? 70.0f : 0.0f;
        const QxTrack hips = HipsTrack(kDtLengthDeath, 1.0f, 0.0f);
        return Motion(kDtLengthDeath, Fall(kDtLengthDeath, lean, entry % 2 ? -twist : twist), &hips);
    }
    if (entry >= kDtMotionFlinchFirst && entry <= kDtMotionFlinchLast) {
        static const int kWhere[19] = {3, 3, 0, 1, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1, 4, 2, 2, 2, 4};
        const bool blended = entry >= 147 && entry <= 159 && entry != 156;
        return Motion(kDtLengthShort, Flinch(kDtLengthShort, kWhere[entry - kDtMotionFlinchFirst], blended));
    }
    if (IsAppearMotion210(entry)) return Motion(kDtLengthBreakThrough, Burst(kDtLengthBreakThrough));
    if (entry >= 161 && entry <= 176 && (entry - 161) % 3 == 0) {
        const QxTrack hips = HipsTrack(kDtLengthClimb, kDtZombieHipsHeight + kDtClimbRise, 0.0f);
        return Motion(kDtLengthClimb, Climb(kDtLengthClimb), &hips);
    }
    switch (entry) {
    case kDtMotionThrow: return Motion(kDtLengthThrow, Grab(kDtLengthThrow));
    case kDtMotionLynchGroup: return Motion(150.0f, Grab(150.0f));
    case kDtMotionLynchSolo: return Motion(20.0f, Grab(20.0f));
    case kDtMotionLynchB: return Motion(50.0f, Grab(50.0f));
    case kDtMotionLynchA: return Motion(30.0f, Grab(30.0f));
    case kDtMotionHomeJump1:
    case kDtMotionHomeJump2: return Motion(kDtLengthHomeJump, Jump(kDtLengthHomeJump));
    case kDtMotionWalkOff: {
        // Eight steps of the shamble.
        std::vector<Key> k;
        for (int c = 0; c < 8; ++c)
            for (const Key& key : Cycle(kDtLengthWalkOff / 8.0f, 22.0f, 38.0f, 6.0f, 75.0f))
                if (c == 0 || key.frame > 0.0f) k.push_back({key.frame + float(c) * kDtLengthWalkOff / 8.0f, key.pose});
        return Motion(kDtLengthWalkOff, k);
    }
    case kDtMotionBonnetBlow: return Motion(kDtLengthBonnetBlow, Swipe(kDtLengthBonnetBlow, 62.0f));
    case kDtMotionCarSwipe: return Motion(kDtLengthCarSwipe, Swipe(kDtLengthCarSwipe, kDtCarSwipeHitFrame));
    default: return Short(kDtLengthShort, entry);
    }
}

std::vector<uint8_t> DtZombieMotion234(int entry) {
    if (entry >= 1 && entry <= 7) return Motion(kDtLengthBreakThrough, Burst(kDtLengthBreakThrough));
    return Short(kDtLengthShort, entry);
}

// ---- the side-stepping zombie (bank 206) ----------------------------------------------------

namespace {

// A quick shuffle to the body's own side: the hips slide `side` along x (+x is its left), the
// trunk leaning into the step.
std::vector<uint8_t> SideStep(float length, float side) {
    const QxTrack hips = QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips,
                                                {{0.0f, {0, kDtZombieHipsHeight, 0}},
                                                 {length * 0.7f, {side, kDtZombieHipsHeight - 1.0f, 0}},
                                                 {length, {side, kDtZombieHipsHeight, 0}}});
    std::vector<Key> k = Cycle(length, 30.0f, 50.0f, 0.0f, 60.0f);
    for (Key& key : k) key.pose.T(kSpine, 14, 0, side > 0 ? -12.0f : 12.0f);
    return Motion(length, k, &hips);
}

}  // namespace

std::vector<uint8_t> DtZombieMotion206(int entry) {
    switch (entry) {
    // The claws of rows 1 and 0 (hits at 43 and 46) and the grab's strike (handing over at 50).
    case 6: return Motion(70.0f, Swipe(70.0f, 43.0f));
    case 7: return Motion(75.0f, Swipe(75.0f, 46.0f));
    case 11: return Motion(80.0f, Swipe(80.0f, 52.0f));
    case 8: return DtZombieMotion193(16);  // the step back
    case 9: return DtZombieMotion193(kDtMotionJump);
    case 10: return DtZombieMotion193(22);  // the hold, played three times
    case 12: return DtZombieMotion193(kDtMotionWait);
    case 13: return DtZombieMotion193(kDtMotionRun);
    case 14: return DtZombieMotion193(kDtMotionWalk);
    case 15: return SideStep(kDtSideStepLength, kDtSideStepWidth);
    case 16: return SideStep(kDtSideStepLength, -kDtSideStepWidth);
    default: return Short(kDtLengthShort, entry);
    }
}
