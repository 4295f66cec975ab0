// The human zombies' motions on the 39-node skeleton: key poses of the joints' turns (slerped
// quaternion tracks) over the hips' own track, which carries the root movement the states walk
// by. A shamble with the arms held out, a run, the swipe, grabs, flinches by body region, falls
// to the ground forwards, backwards and twisting, and the appearances' climbs and rises.
#include <cmath>
#include <map>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_carriers.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/datatree/zombie_zn09.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace dtpose {

// The standard zombie's own motions: each ends past the last frame its state acts on plus the
// blend, so the state reaches that frame before it leaves on the near end.
constexpr float kLengthWaitDash = 360.0f, kWaitDashStart = 265.0f, kWaitDashAhead = 30.0f;
constexpr float kLengthTableBite = 290.0f, kLengthGrabBite = 130.0f, kLengthPetitDash = 60.0f;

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

std::vector<uint8_t> Motion(float end, const std::vector<Key>& keys, const QxTrack* hips) {
    std::vector<QxTrack> tracks = PoseTracks(keys);
    if (hips) tracks.push_back(*hips);
    return Write(end, tracks);
}

// ---- poses --------------------------------------------------------------------------------

// The zombie's stance: hunched, head hanging forward, both arms held out for the victim.
Pose Stance(float reach) {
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

}  // namespace dtpose

using namespace dtpose;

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

// ---- the gas-tank zombie (bank 201) and the axe-throwing zombie (bank 204) ------------------

namespace {

// The gas-tank zombie's right arm hauls the tank across its back: the hand behind the right
// shoulder, where the tank's placement on node 27 puts the tank against the upper back.
Pose Haul(Pose p) {
    p.T(kShoulderA, 49.5f, -5.1f, -32.5f).T(kElbowA, -1.6f).T(kWristA, 10.6f, 26.6f, 19.9f);
    return p;
}

std::vector<Key> Hauled(std::vector<Key> keys) {
    for (Key& k : keys) k.pose = Haul(k.pose);
    return keys;
}

// Its motions run on its 40-node skeleton directly: skeleton nodes from 32 on sit one further,
// after the gas mask's node.
std::vector<uint8_t> Direct40(float end, const std::vector<Key>& keys, const QxTrack* hips = nullptr) {
    std::vector<QxTrack> tracks = PoseTracks(Hauled(keys));
    if (hips) tracks.push_back(*hips);
    for (QxTrack& t : tracks)
        if (t.target >= kDtTankZombieMaskNode) ++t.target;
    return Write(end, tracks);
}

// A blow of the burner arm (B): raised at `raise`, down at `hit`, recovered by the end.
std::vector<Key> BurnerBlow(float length, float raise, float hit) {
    Pose up = Stance(60.0f);
    up.T(kShoulderB, -165, 0, -30).T(kElbowB, -45).T(kSpine, 2, -14, 0).T(kHead, 10, -8);
    Pose down = Stance(60.0f);
    down.T(kShoulderB, -60, 0, 25).T(kElbowB, -8).T(kSpine, 24, 18, 0).T(kHead, 24, 10);
    return {{0.0f, Stance(60.0f)}, {raise, up}, {hit, down}, {hit + 10.0f, down}, {length, Stance(60.0f)}};
}

// The fire ball: the burner hand drawn back and low (the wind-up), then thrust at the players.
Pose DrawnBack() {
    Pose p = Stance(40.0f);
    p.T(kShoulderB, 35, 0, -15).T(kElbowB, -70).T(kSpine, 6, -20, 0);
    return p;
}
Pose Thrust() {
    Pose p = Stance(40.0f);
    p.T(kShoulderB, -95, 0, 5).T(kElbowB, -5).T(kWristB, -20).T(kSpine, 16, 12, 0);
    return p;
}

// Running steps ahead from `start` to the end of `length` frames, standing still before.
std::vector<Key> StandThenRun(float length, float start) {
    std::vector<Key> k = {{0.0f, Stance()}};
    for (float at = start; at < length; at += 20.0f)
        for (const Key& r : Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f))
            if (at + r.frame <= length && (r.frame > 0.0f || at == start)) k.push_back({at + r.frame, r.pose});
    return k;
}

// The tank's fall from the zombie's back to the ground behind it, on its node 1 (node 2 carries
// the tank at kDtTankNode2 from it): each key places the tank's middle and turns it.
std::vector<uint8_t> TankFall() {
    struct Place {
        float frame;
        float c[3];
        Turn turn;
    };
    const Place keys[] = {{0.0f, {0.46f, 12.76f, -3.97f}, {}},
                          {20.0f, {0.6f, 8.5f, -4.8f}, {0, 10, 0}},
                          {35.0f, {1.0f, 2.0f, -6.5f}, {60, 25, 0}},
                          {kDtLengthDeath, {1.0f, 2.0f, -6.5f}, {60, 25, 0}}};
    const float mid[3] = {kDtTankNode2.x + 2.75f, kDtTankNode2.y + 1.5f, kDtTankNode2.z};
    std::vector<QXS_KEY_QUAT_4> turns;
    std::vector<QXS_KEY_F3> moves;
    for (const Place& p : keys) {
        const QXS_QUATERNION q = Quaternion(p.turn);
        // The node sits so that the turned middle lands on the place.
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                               {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                               {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
        float t[3];
        for (int i = 0; i < 3; ++i) t[i] = p.c[i] - (r[i][0] * mid[0] + r[i][1] * mid[1] + r[i][2] * mid[2]);
        turns.push_back({p.frame, q});
        moves.push_back({p.frame, {t[0], t[1], t[2]}});
    }
    return Write(kDtLengthDeath, {QxKeyTrack<QXS_KEY_QUAT_4>(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, 1, turns),
                                  QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, moves)});
}

// The axe zombie's arms: both hands low and forward with the axes hanging from them.
Pose Axes(Pose p) {
    p.Both(kShoulderA, kShoulderB, -30, 0, 8).Both(kElbowA, kElbowB, -35).Both(kWristA, kWristB, 10);
    return p;
}

std::vector<Key> WithAxes(std::vector<Key> keys) {
    for (Key& k : keys) k.pose = Axes(k.pose);
    return keys;
}

// A throw of one arm: drawn back over the shoulder, then flung forward at `release`.
void ThrowArm(std::vector<Key>& keys, int shoulder, int elbow, float release) {
    Pose back = Axes(Stance(40.0f)), fling = Axes(Stance(40.0f));
    back.T(shoulder, -170, 0, 0).T(elbow, -70).T(kSpine, -4);
    fling.T(shoulder, -70, 0, 0).T(elbow, 0).T(kSpine, 18);
    keys.push_back({release - 25.0f, back});
    keys.push_back({release, fling});
}

// Stands with the axes, throws axe B (left) at `releaseB` and A (right) at `releaseA`.
std::vector<Key> AxeThrows(float length, float releaseB, float releaseA) {
    std::vector<Key> k = {{0.0f, Axes(Stance(50.0f))}};
    if (releaseB + 5.0f < releaseA) {
        ThrowArm(k, kShoulderB, kElbowB, releaseB);
        ThrowArm(k, kShoulderA, kElbowA, releaseA);
    } else {
        // Both at once.
        Pose back = Axes(Stance(40.0f)), fling = Axes(Stance(40.0f));
        back.Both(kShoulderA, kShoulderB, -170, 0, 0).Both(kElbowA, kElbowB, -70);
        fling.Both(kShoulderA, kShoulderB, -70, 0, 0).Both(kElbowA, kElbowB, 0).T(kSpine, 18);
        const float at = releaseB < releaseA ? releaseB : releaseA;
        k.push_back({at - 25.0f, back});
        k.push_back({at, fling});
    }
    const float last = releaseA > releaseB ? releaseA : releaseB;
    k.push_back({last + 10.0f, Stance(40.0f)});
    k.push_back({length, Stance(40.0f)});
    return k;
}

// The axes' chop: both raised, then brought down at `hit`.
std::vector<Key> Chop(float length, float hit) {
    Pose up = Stance(60.0f), down = Stance(60.0f);
    up.Both(kShoulderA, kShoulderB, -160, 0, 10).Both(kElbowA, kElbowB, -60).T(kSpine, -2);
    down.Both(kShoulderA, kShoulderB, -70, 0, 8).Both(kElbowA, kElbowB, -5).T(kSpine, 25).T(kHead, 20);
    return {{0.0f, Axes(Stance())}, {hit - 30.0f, up}, {hit, down}, {hit + 10.0f, down}, {length, Axes(Stance())}};
}

}  // namespace

std::vector<uint8_t> DtZombieMotion201(int entry) {
    switch (entry) {
    case 7: {
        // Crouched in the container, it rises and steps out over the rim by frame 185.
        std::vector<Key> k = Burst(kDtLengthContainer - 15.0f);
        k.back().frame = 185.0f;
        k.push_back({kDtLengthContainer, Stance()});
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {110.0f, 0.0f}, {185.0f, 8.0f}, {kDtLengthContainer, 8.0f}});
        return Direct40(kDtLengthContainer, k, &hips);
    }
    case 9: case 11: {
        const float length = entry == 9 ? kDtLengthDashL : 120.0f, start = entry == 9 ? 120.0f : 10.0f;
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {start, 0.0f}, {length, (length - start)}});
        return Direct40(length, StandThenRun(length, start), &hips);
    }
    case 13: return Direct40(kDtLengthBlow, BurnerBlow(kDtLengthBlow, 70.0f, 110.0f));
    case 15: return Direct40(40.0f, {{0.0f, Stance()}, {25.0f, DrawnBack()}, {40.0f, DrawnBack()}});
    case 17: return Direct40(40.0f, {{0.0f, DrawnBack()}, {10.0f, Thrust()}, {30.0f, Thrust()}, {40.0f, Stance()}});
    case 19: return Direct40(30.0f, {{0.0f, Thrust()}, {30.0f, Stance()}});
    case 21: {
        // The two-part blow's first part raises the burner slowly; the second brings it down.
        std::vector<Key> k = BurnerBlow(kDtLengthBlow3A, 100.0f, 200.0f);
        k.resize(2);
        k.push_back({kDtLengthBlow3A, k.back().pose});
        return Direct40(kDtLengthBlow3A, k);
    }
    case 23: {
        std::vector<Key> k = BurnerBlow(60.0f, 10.0f, 35.0f);
        k[0].pose = k[1].pose;
        return Direct40(60.0f, k);
    }
    case 25: {
        // It turns its back, shambles away and turns to face the camera again.
        Pose away = Stance(60.0f), mid = Stride(22.0f, 38.0f, 6.0f, 60.0f);
        away.T(kHips, 0, 170, 0);
        mid.T(kHips, 0, 170, 0);
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {15.0f, 0.0f}, {45.0f, -8.0f}, {60.0f, -8.0f}});
        return Direct40(60.0f, {{0.0f, Stance()}, {15.0f, away}, {30.0f, mid}, {45.0f, away}, {60.0f, Stance()}}, &hips);
    }
    case 27: return TankFall();
    case 28: {
        const QxTrack hips = HipsTrack(20.0f, kDtZombieHipsHeight, 20.0f);
        return Direct40(20.0f, Cycle(20.0f, 36.0f, 70.0f, 8.0f, 50.0f), &hips);
    }
    case 30: return Direct40(60.0f, Idle(60.0f));
    case 32: {
        // It shows its flame: the burner held up high.
        std::vector<Key> k = Idle(60.0f);
        for (Key& key : k) key.pose.T(kShoulderB, -150, 0, -20).T(kElbowB, -30).T(kHead, 5, -15, 0);
        return Direct40(60.0f, k);
    }
    case 34: {
        const QxTrack hips = HipsTrack(30.0f, kDtZombieHipsHeight, 6.0f);
        return Direct40(30.0f, Cycle(30.0f, 20.0f, 34.0f, 7.0f, 60.0f), &hips);
    }
    default: return Direct40(kDtLengthShort, Idle(kDtLengthShort));
    }
}

std::vector<uint8_t> DtZombieMotion204(int entry) {
    switch (entry) {
    case 7: return Motion(90.0f, Swipe(90.0f, 63.0f));
    case 8: case 23: {
        const QxTrack hips = HipsTrack(30.0f, kDtZombieHipsHeight, -6.0f);
        std::vector<Key> k = Cycle(30.0f, 18.0f, 30.0f, 5.0f, 60.0f);
        return Motion(30.0f, entry == 23 ? WithAxes(k) : k, &hips);
    }
    case 9: {
        const QxTrack hips = HipsTrack(20.0f, kDtZombieHipsHeight, 20.0f);
        return Motion(20.0f, Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f), &hips);
    }
    case 10: return Motion(60.0f, Idle(60.0f));
    case 24: return Motion(60.0f, WithAxes(Idle(60.0f)));
    case 11: case 25: {
        const QxTrack hips = HipsTrack(30.0f, kDtZombieHipsHeight, 6.0f);
        std::vector<Key> k = Cycle(30.0f, 22.0f, 38.0f, 6.0f, 75.0f);
        return Motion(30.0f, entry == 25 ? WithAxes(k) : k, &hips);
    }
    case 12: case 13: {
        // Over the ticket gate: a climb, then the lunge off the far side.
        std::vector<Key> k = Climb(60.0f);
        for (const Key& b : Burst(60.0f)) k.push_back({60.0f + b.frame, b.pose});
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {60.0f, 4.0f}, {120.0f, 12.0f}});
        return Motion(120.0f, k, &hips);
    }
    case 14: case 16: {
        // Down the stairs, throwing: axe B then A on the first, both at once on the second.
        const bool first = entry == 14;
        const float length = first ? kDtLengthStairs : 150.0f;
        std::vector<Key> k = first ? AxeThrows(length, 104.0f, 160.0f) : AxeThrows(length, 123.0f, 123.0f);
        const QxTrack hips = HipsKeys({{0.0f, 0.0f}, {60.0f, 6.0f}, {length, 6.0f}});
        return Motion(length, k, &hips);
    }
    case 15: case 17: return Motion(60.0f, WithAxes(Idle(60.0f)));
    case 18: return Motion(110.0f, Chop(110.0f, 76.0f));
    case 19: return Motion(kDtLengthAxeThrow, AxeThrows(kDtLengthAxeThrow, 47.0f, 104.0f));
    case 20: return Motion(kDtLengthAxeThrow, AxeThrows(kDtLengthAxeThrow, 92.0f, 93.0f));
    case 21: return Motion(80.0f, Chop(80.0f, 52.0f));
    default: return Short(kDtLengthShort, entry);
    }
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
