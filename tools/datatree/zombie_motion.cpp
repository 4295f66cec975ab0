// The human zombies' motions on the 39-node skeleton: key poses of the joints' turns (slerped
// quaternion tracks) over the hips' own track, which carries the root movement the states walk
// by. A shamble with the arms held out, a run, the swipe, grabs, flinches by body region, falls
// to the ground forwards, backwards and twisting, a blast's flights and landings, strikes
// against a wall and what follows at its foot, and the appearances' climbs and rises.
#include <algorithm>
#include <array>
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

// The turn of a quaternion, as Quaternion() takes it.
Turn TurnOf(const QXS_QUATERNION& q) {
    const float deg = 180.0f / float(M_PI);
    const float r20 = 2 * (q.x * q.z - q.w * q.y), r21 = 2 * (q.y * q.z + q.w * q.x), r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float r10 = 2 * (q.x * q.y + q.w * q.z), r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    if (std::fabs(r20) > 0.9999f) {
        const float r01 = 2 * (q.x * q.y - q.z * q.w), r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        return {0.0f, r20 > 0 ? -90.0f : 90.0f, std::atan2(-r01, r11) * deg};
    }
    return {std::atan2(r21, r22) * deg, std::asin(-r20) * deg, std::atan2(r10, r00) * deg};
}

// A node tipped over `by` degrees toward the heading `toward` (0 ahead, 90 the body's left, 180
// behind): its up swings that way and its down the other. `spin` turns it about its own length
// first.
Turn Tilt(float toward, float by, float spin = 0.0f) {
    return TurnOf(Mul(Mul(Axis(toward, 1), Axis(by, 0)), Axis(spin - toward, 1)));
}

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

// Lying still on the ground, the hips turned by `body`: the arms out along the ground to the
// sides (`overHead` puts side B's past the head), the legs straight and a little apart, the
// head rolled to one side.
constexpr float kLyingHips = 1.35f;  // the torso's half depth
Pose Lying(const Turn& body, bool overHead = false, float roll = 25.0f) {
    Pose p;
    p.turns[kHips] = body;
    p.T(kHead, 0, roll, 0).T(kNeck, 0, roll * 0.4f, 0);
    p.Both(kShoulderA, kShoulderB, 0, 0, -78).Both(kElbowA, kElbowB, -8).Both(kWristA, kWristB, 0, 0, 10);
    if (overHead) p.T(kShoulderB, -178, 0, 15).T(kElbowB, -5);
    p.T(kThighA, 0, 0, -9).T(kThighB, 0, 0, 7).T(kKneeA, 6).T(kKneeB, 3).Both(kAnkleA, kAnkleB, 30);
    return p;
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
    // Flat on the back or the face: arms thrown over the head as it goes down, at rest along the
    // ground to the sides once it lies.
    const Pose lie = Lying({dir * 90.0f, twist, 0.0f}, twist != 0.0f, twist < 0 ? -25.0f : 25.0f);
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

// ---- blown away ----------------------------------------------------------------------------

// A vector's heading as Tilt() takes it (0 ahead along +z, 90 the body's left along +x).
float Heading(float x, float z) { return std::atan2(x, z) * 180.0f / float(M_PI); }

// The limbs swung toward (x, y, z) of the body's own frame, `amount` of the way from hanging
// (a body falling through the air trails its limbs): the arms out to their sides as well, the
// knees and elbows bent; the trunk bends and the head tips the same way.
Pose Trailing(float x, float y, float z, float amount, float flail) {
    Pose p;
    // How far from hanging straight down the direction is, and its heading.
    const float from = std::acos(std::max(-1.0f, std::min(1.0f, -y / std::max(1e-4f, std::sqrt(x * x + y * y + z * z)))));
    const float reach = from * 180.0f / float(M_PI) * amount;
    for (int side = 0; side < 2; ++side) {
        const float out = side ? 1.0f : -1.0f;
        const int shoulder = side ? kShoulderB : kShoulderA, elbow = side ? kElbowB : kElbowA;
        const int thigh = side ? kThighB : kThighA, knee = side ? kKneeB : kKneeA;
        // A hanging limb tipped toward a heading swings its end the other way.
        const float ax = x + 0.9f * out, az = z;
        p.turns[shoulder] = Tilt(Heading(-ax, -az) + out * flail, std::min(130.0f, 35.0f + 0.8f * reach));
        p.T(elbow, -15.0f - 25.0f * amount);
        const float lx = x + 0.35f * out, lz = z;
        p.turns[thigh] = Tilt(Heading(-lx, -lz) - out * flail * 0.5f, std::min(60.0f, 0.45f * reach));
        p.T(knee, 8.0f + 25.0f * amount * std::max(0.0f, z));
    }
    p.turns[kChest] = Tilt(Heading(x, z), 14.0f * amount);
    p.turns[kHead] = Tilt(Heading(x, z), 28.0f * amount);
    return p;
}

// The limbs thrown back from a push toward `toward` (a heading in the body's own frame): the arms
// flung out wide and trailing, the legs kicked the same way with the knees bent, the trunk bent
// and the head snapped back after them; `amount` 0 hangs them loose, `flail` swings the arms
// apart.
Pose Flung(float toward, float amount, float flail = 0.0f) {
    const float r = toward * float(M_PI) / 180.0f;
    return Trailing(-std::sin(r), 0.0f, -std::cos(r), amount, flail);
}

// A pose with the hips turned as given on top of `limbs`.
Pose Turned(Pose limbs, const Turn& body) {
    limbs.turns[kHips] = body;
    return limbs;
}

// The hips' track of keys (frame, height above the floor, slide along the body's own x and z).
QxTrack HipsPath(const std::vector<std::array<float, 4>>& keys) {
    std::vector<QXS_KEY_F3> k;
    for (const auto& key : keys) k.push_back({key[0], {key[2], key[1], key[3]}});
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips, k);
}

// How a blast throws the body: pushed toward `toward` (a heading from its front), it turns over
// toward the push until it lies `tilt` degrees from upright (90 on its back or face, 270 after a
// somersault), spinning `spin` about its length on the way; it comes down with its hips
// `touchdown` above the floor (the height at which the state lands it), and the landing's
// `landing` frames slam it flat and slide it `slide` on along the push.
struct Blast {
    float toward, tilt, spin, touchdown, landing, slide;
};

// Longer than most flights; the last pose holds until the body comes down.
constexpr float kLengthFlight = 80.0f;
constexpr float kFlightShort = 12.0f;  // how far short of `tilt` the flight turns it

Turn BlastTurn(const Blast& b, float t) { return Tilt(b.toward, 8.0f + (b.tilt - kFlightShort - 8.0f) * t, b.spin * t); }

// The limbs of a body turned as BlastTurn(b, t) has it: thrown back from the push while it turns
// over, then trailing up toward the sky as it comes down.
Pose BlastLimbs(const Blast& b, float t, float amount, float flail) {
    if (t < 0.6f) return Flung(b.toward - b.spin * t, amount, flail);
    const QXS_QUATERNION q = Quaternion(BlastTurn(b, t));
    // The sky in the body's frame: up turned back by the body's turn.
    const QXS_QUATERNION up = Mul(Mul({-q.x, -q.y, -q.z, q.w}, {0, 1, 0, 0}), q);
    return Trailing(up.x, up.y, up.z, amount, flail);
}

std::vector<uint8_t> BlastFlight(const Blast& b) {
    const float at[] = {0.0f, 5.0f, 14.0f, 26.0f, 40.0f, 60.0f, kLengthFlight};
    const float turned[] = {0.0f, 0.2f, 0.52f, 0.82f, 1.0f, 1.0f, 1.0f};
    const float flung[] = {0.5f, 1.0f, 1.0f, 0.7f, 0.55f, 0.5f, 0.45f};
    const float flail[] = {0.0f, 10.0f, -15.0f, 15.0f, -10.0f, 8.0f, 0.0f};
    std::vector<Key> k;
    std::vector<std::array<float, 4>> hips;
    for (size_t i = 0; i < sizeof at / sizeof at[0]; ++i) {
        k.push_back({at[i], Turned(BlastLimbs(b, turned[i], flung[i], flail[i]), BlastTurn(b, turned[i]))});
        // The body turns over about its feet: the hips come down to where they touch down,
        // so that the body's base (and the floor found under it) is the floor it lands on.
        hips.push_back({at[i], kDtZombieHipsHeight + (b.touchdown - kDtZombieHipsHeight) * turned[i], 0, 0});
    }
    const QxTrack track = HipsPath(hips);
    return Motion(kLengthFlight, k, &track);
}

std::vector<uint8_t> BlastLanding(const Blast& b) {
    const Turn flat = Tilt(b.toward, b.tilt, b.spin), bounce = Tilt(b.toward, b.tilt - 8.0f, b.spin);
    const Pose last = Turned(BlastLimbs(b, 1.0f, 0.45f, 0.0f), BlastTurn(b, 1.0f));
    const float n = b.landing, r = b.toward * float(M_PI) / 180.0f;
    const float sx = std::sin(r) * b.slide, sz = std::cos(r) * b.slide;
    const QxTrack hips = HipsPath({{0.0f, b.touchdown, 0, 0},
                                   {1.0f, b.touchdown, 0, 0},
                                   {4.0f, kLyingHips, 0.3f * sx, 0.3f * sz},
                                   {10.0f, kLyingHips + 1.0f, 0.6f * sx, 0.6f * sz},
                                   {18.0f, kLyingHips, 0.85f * sx, 0.85f * sz},
                                   {30.0f, kLyingHips, sx, sz},
                                   {n, kLyingHips, sx, sz}});
    // The limbs slap down on the floor at the impact and the body bounces once.
    const bool overHead = b.spin != 0.0f;
    return Motion(n, {{0.0f, last},
                      {1.0f, last},
                      {4.0f, Lying(flat, overHead, -10.0f)},
                      {10.0f, Lying(bounce, overHead, 10.0f)},
                      {18.0f, Lying(flat, overHead, 15.0f)},
                      {30.0f, Lying(flat, overHead)},
                      {n, Lying(flat, overHead)}},
                  &hips);
}

// The flights by bank 210's entries 103 to 123 (odd; each landing is the entry after), with the
// state's landing heights and landing lengths: pushed from behind (the blast in front of the
// zombie) in four ways, then back-left and back-right, ahead, ahead-left, ahead-right, to its
// left and to its right.
const Blast* BlastOf(int entry) {
    static const Blast kBlasts[] = {
        {180.0f, 90.0f, 0.0f, 1.214f, 107.0f, 8.0f},     // 103 thrown on its back
        {180.0f, 270.0f, 0.0f, 1.78f, 55.0f, 4.0f},      // 105 a somersault onto its face
        {180.0f, 90.0f, 360.0f, 1.247f, 108.0f, 7.0f},   // 107 spinning, onto its back
        {180.0f, 90.0f, 0.0f, 2.055f, 48.0f, 3.0f},      // 109 a short, steep fall
        {135.0f, 90.0f, -45.0f, 0.89f, 95.0f, 7.0f},     // 111
        {225.0f, 90.0f, 45.0f, 0.795f, 110.0f, 7.0f},    // 113
        {0.0f, 90.0f, 0.0f, 2.161f, 101.0f, 8.0f},       // 115 onto its face
        {45.0f, 90.0f, 45.0f, 0.508f, 51.0f, 5.0f},      // 117
        {315.0f, 90.0f, -45.0f, 1.265f, 90.0f, 6.0f},    // 119
        {90.0f, 90.0f, -90.0f, 1.124f, 116.0f, 7.0f},    // 121
        {270.0f, 90.0f, 90.0f, 1.629f, 81.0f, 7.0f},     // 123
    };
    if (entry < 103 || entry > 124) return nullptr;
    return &kBlasts[(entry - 103) / 2];
}

// ---- against a wall ------------------------------------------------------------------------

// Legs under the body, the thighs forward by `thigh` and the knees bent by `knee`, the feet kept
// level.
Pose& Legs(Pose& p, float thigh, float knee, float spread = 8.0f) {
    p.T(kThighA, -thigh, 0, -spread).T(kThighB, -thigh, 0, spread).Both(kKneeA, kKneeB, knee);
    return p.Both(kAnkleA, kAnkleB, thigh - knee);
}

// Legs that put the feet flat on the floor `ahead` of the hip joints, the hips `hips` above it
// and the trunk leant back by `lean` degrees (the hips' own turn, set here): a reach of thigh
// and shin in the body's middle plane.
Pose& Feet(Pose& p, float hips, float lean, float ahead, float spread = 8.0f) {
    constexpr float kThigh = 4.42f, kShin = 4.25f, kHipJoint = 0.7f, kAnkle = 0.72f;
    const float deg = 180.0f / float(M_PI);
    auto arc = [](float c) { return std::acos(std::max(-1.0f, std::min(1.0f, c))); };
    p.turns[kHips] = Tilt(180.0f, lean);
    const float dy = kAnkle - (hips - kHipJoint * std::cos(lean / deg)), dz = ahead;
    const float reach = std::max(0.5f, std::min(kThigh + kShin - 0.02f, std::hypot(dy, dz)));
    const float knee = 180.0f - arc((kThigh * kThigh + kShin * kShin - reach * reach) / (2 * kThigh * kShin)) * deg;
    const float bend = arc((kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach)) * deg;
    const float thigh = std::atan2(dz, -dy) * deg + bend - lean;
    p.T(kThighA, -thigh, 0, -spread).T(kThighB, -thigh, 0, spread).Both(kKneeA, kKneeB, knee);
    return p.Both(kAnkleA, kAnkleB, thigh - knee + lean);
}

// On its knees, the hips `hips` above the floor, the shins along it behind.
Pose& Kneeling(Pose& p, float hips) {
    constexpr float kThigh = 4.42f, kHipJoint = 0.7f, kKnee = 0.9f;
    const float thigh = std::acos(std::max(-1.0f, std::min(1.0f, (hips - kHipJoint - kKnee) / kThigh))) * 180.0f / float(M_PI);
    p.turns[kHips] = {};
    p.T(kThighA, -thigh, 0, -6).T(kThighB, -thigh, 0, 6).Both(kKneeA, kKneeB, thigh + 90.0f);
    return p.Both(kAnkleA, kAnkleB, 40);
}

// The body slammed against a wall on its side `wall` (a heading in its own frame): flattened on
// it with the arms flung out and the head knocked back, then hanging slack, turned as `falling`
// with the legs under it (thighs forward by `thigh`, knees bent by `knee`) as it drops with its
// hips `touchdown` above the floor it will land on (the state's landing height).
struct WallHit {
    float wall, touchdown;
    bool knees;  // dropping onto its knees
    Turn falling;
    float slide;  // how far the hips bounce off the wall
};

constexpr float kLengthWallHit = 40.0f;

// The legs as the body drops: flat on its back, on its knees or on its feet under it.
Pose Dropping(const WallHit& w) {
    Pose p;
    if (w.touchdown < 2.0f) return Lying(w.falling, false, 10.0f);
    if (w.knees) Kneeling(p, w.touchdown);
    else Feet(p, w.touchdown, 0.0f, 0.6f);
    return p;
}

// The arms of `from` on `p`.
Pose& Arms(Pose& p, const Pose& from) {
    for (int n : {int(kShoulderA), int(kShoulderB), int(kElbowA), int(kElbowB)}) {
        const auto it = from.turns.find(n);
        if (it != from.turns.end()) p.turns[n] = it->second;
    }
    return p;
}

std::vector<Key> WallHitKeys(const WallHit& w) {
    // The arms fly up and away from the wall, clear of it whichever side it is on.
    const float r = w.wall * float(M_PI) / 180.0f, ax = -std::sin(r), az = -std::cos(r);
    Pose slam = Trailing(ax, 0.9f, az, 0.9f, 0.0f), rebound = Dropping(w), slack = Dropping(w);
    slam.turns[kHips] = Tilt(w.wall, 8.0f);
    slam.turns[kHead] = Tilt(w.wall, 22.0f);
    slam.turns[kChest] = Tilt(w.wall, 8.0f);
    Legs(slam, 10.0f, 15.0f, 14.0f);
    Arms(rebound, Trailing(ax, 0.3f, az, 0.6f, 0.0f));
    rebound.turns[kHips] = Tilt(w.wall + 180.0f, 6.0f);
    rebound.turns[kHead] = Tilt(w.wall + 180.0f, 25.0f);
    if (w.touchdown >= 2.0f) {
        Arms(slack, Trailing(ax, -0.6f, az, 0.3f, 0.0f));
        slack.turns[kHead] = Tilt(w.wall + 180.0f, 30.0f, 15.0f);
    }
    Pose drift = slack;
    if (w.touchdown >= 2.0f) Arms(drift, Trailing(ax, -0.6f, az, 0.35f, 8.0f));
    return {{0.0f, slam}, {5.0f, rebound}, {16.0f, slack}, {kLengthWallHit, drift}};
}

std::vector<uint8_t> WallHitMotion(const WallHit& w) {
    const float r = w.wall * float(M_PI) / 180.0f, x = -std::sin(r) * w.slide, z = -std::cos(r) * w.slide;
    const QxTrack hips = HipsPath({{0.0f, w.touchdown, 0, 0},
                                   {5.0f, w.touchdown, 0, 0},
                                   {22.0f, w.touchdown, x, z},
                                   {kLengthWallHit, w.touchdown, x, z}});
    return Motion(kLengthWallHit, WallHitKeys(w), &hips);
}

// A key of a landing at a wall's foot: the pose, its frame, the hips' height and their slide
// along the body's own x and z.
struct Slump {
    float frame;
    Pose pose;
    float hips, x, z;
};

std::vector<uint8_t> WallLanding(float length, const std::vector<Slump>& keys) {
    std::vector<Key> k;
    std::vector<std::array<float, 4>> hips;
    for (const Slump& s : keys) {
        k.push_back({s.frame, s.pose});
        hips.push_back({s.frame, s.hips, s.x, s.z});
    }
    const QxTrack track = HipsPath(hips);
    return Motion(length, k, &track);
}

// Sitting slumped on the floor, the hips `hips` above it and leant back by `lean`, the feet out
// in front, the head dropped on the chest and rolled toward `lolled`, the arms limp at its sides.
Pose Sitting(float hips, float lean, float lolled) {
    Pose p;
    Feet(p, hips, lean, 6.0f, 12.0f);
    p.T(kSpine, 12).T(kChest, 8);
    p.turns[kHead] = Tilt(lolled, 42.0f, lolled * 0.3f);
    p.Both(kShoulderA, kShoulderB, 5, 0, -18).Both(kElbowA, kElbowB, -25);
    return p;
}

// On its left side, the knees drawn up, the lower arm past the head, the upper one along its side.
Pose OnItsSide() {
    Pose p;
    p.turns[kHips] = Tilt(90.0f, 88.0f);
    Legs(p, 45.0f, 70.0f, 0.0f);
    p.T(kShoulderB, -178, 0, 10).T(kElbowB, -10);
    p.T(kShoulderA, -15, 0, 12).T(kElbowA, -20);
    p.turns[kHead] = Tilt(90.0f, 15.0f);
    return p;
}

// Bank 210's wall motions 183 to 191 (odd) and the landings after them, by the states' wall
// rows: hit from behind and sitting down against the wall, dropped onto its knees and toppling
// over, hit in front and falling back, hit on its left and slumping down the wall, and knocked
// flat off it by a hit on its right.
std::vector<uint8_t> WallMotion(int entry) {
    static const WallHit kHits[] = {
        {180.0f, 7.41f, false, {}, 0.0f}, {0.0f, 4.85f, true, {}, 0.0f},  {0.0f, 9.227f, false, {}, 0.0f},
        {90.0f, 7.626f, false, {}, 0.0f}, {270.0f, 1.03f, false, Tilt(90.0f, 87.0f, -90.0f), 6.5f},
    };
    const WallHit& w = kHits[(entry - 183) / 2];
    if (entry % 2) return WallHitMotion(w);
    // Each landing starts from the pose its wall motion ends in.
    const Pose last = WallHitKeys(w).back().pose;
    const float h = w.touchdown;
    auto with = [&last](Pose legs) {
        Pose p = last;
        for (const auto& t : legs.turns) p.turns[t.first] = t.second;
        return p;
    };
    Pose a, b;
    switch (entry) {
    case 184:
        // It slides down the wall behind it and sits there.
        return WallLanding(95.0f, {{0, last, h, 0, 0},
                                   {1, last, h, 0, 0},
                                   {8, with(Feet(a, 5.6f, 6.0f, 1.2f)), 5.6f, 0, 0.3f},
                                   {15, with(Feet(b, 3.8f, 12.0f, 3.5f)), 3.8f, 0, 0.9f},
                                   {24, Sitting(2.2f, 20.0f, 0.0f), 2.2f, 0, 1.6f},
                                   {48, Sitting(2.2f, 22.0f, -25.0f), 2.2f, 0, 1.6f},
                                   {95, Sitting(2.2f, 22.0f, -25.0f), 2.2f, 0, 1.6f}});
    case 186: {
        // On its knees, it sways, then topples over onto its side.
        Pose kneel = with(Kneeling(a, 5.0f)), sway, tip, over;
        kneel.turns[kHead] = Tilt(0.0f, 30.0f);
        kneel.Both(kShoulderA, kShoulderB, 0, 0, -10);
        sway = kneel;
        sway.turns[kHips] = Tilt(270.0f, 8.0f);
        sway.turns[kHead] = Tilt(300.0f, 35.0f);
        tip = kneel;
        tip.turns[kHips] = Tilt(90.0f, 25.0f);
        over = kneel;
        over.turns[kHips] = Tilt(90.0f, 55.0f);
        Legs(over, 45.0f, 135.0f, 0.0f);
        return WallLanding(120.0f, {{0, last, h, 0, 0},
                                    {1, last, h, 0, 0},
                                    {12, kneel, 5.0f, 0, 0},
                                    {36, sway, 5.0f, 0, 0},
                                    {60, kneel, 5.0f, 0, 0},
                                    {72, tip, 4.9f, 0.5f, 0},
                                    {82, over, 4.0f, 1.2f, 0},
                                    {92, OnItsSide(), 2.3f, 1.8f, 0},
                                    {120, OnItsSide(), 2.3f, 1.8f, 0}});
    }
    case 188: {
        // Its legs give under it: down onto its seat, then back onto the floor.
        Pose back = Sitting(2.6f, 50.0f, 0.0f);
        back.Both(kShoulderA, kShoulderB, -150, 0, -30);
        const Pose flat = Lying(Tilt(180.0f, 90.0f));
        return WallLanding(100.0f, {{0, last, h, 0, 0},
                                    {1, last, h, 0, 0},
                                    {10, with(Feet(a, 7.2f, 0.0f, 1.0f)), 7.2f, 0, -0.3f},
                                    {20, with(Feet(b, 4.8f, 8.0f, 2.5f)), 4.8f, 0, -1.2f},
                                    {30, Sitting(2.2f, 15.0f, 20.0f), 2.2f, 0, -2.5f},
                                    {44, back, 2.6f, 0, -3.0f},
                                    {58, flat, kLyingHips, 0, -4.0f},
                                    {100, flat, kLyingHips, 0, -4.0f}});
    }
    case 190: {
        // It crumples down the wall at its left and sits slumped against it, turned away.
        Pose sit = Sitting(2.5f, 0.0f, 270.0f), lean = sit;
        sit.turns[kHips] = Tilt(90.0f, 8.0f, -25.0f);
        lean.turns[kHips] = Tilt(90.0f, 12.0f, -25.0f);
        lean.turns[kHead] = Tilt(270.0f, 45.0f, -30.0f);
        return WallLanding(99.0f, {{0, last, h, 0, 0},
                                   {1, last, h, 0, 0},
                                   {9, with(Feet(a, 5.0f, 5.0f, 1.5f)), 5.0f, -0.4f, 0},
                                   {20, sit, 2.5f, -1.0f, 0.5f},
                                   {45, lean, 2.5f, -1.2f, 0.6f},
                                   {99, lean, 2.5f, -1.2f, 0.6f}});
    }
    default: {
        // Knocked flat: it slams down on its back and bounces once.
        const Turn flat = Tilt(90.0f, 90.0f, -90.0f), bounce = Tilt(90.0f, 82.0f, -90.0f);
        return WallLanding(47.0f, {{0, last, h, 0, 0},
                                   {1, last, h, 0, 0},
                                   {5, Lying(flat, false, -10.0f), kLyingHips, 0.6f, 0},
                                   {11, Lying(bounce, false, 10.0f), kLyingHips + 0.8f, 1.2f, 0},
                                   {18, Lying(flat), kLyingHips, 1.6f, 0},
                                   {47, Lying(flat), kLyingHips, 1.6f, 0}});
    }
    }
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
        const QxTrack hips = HipsTrack(kDtLengthDeath, kLyingHips, 0.0f);
        return Motion(kDtLengthDeath, Fall(kDtLengthDeath, lean, entry % 2 ? -twist : twist), &hips);
    }
    if (entry >= kDtMotionFlinchFirst && entry <= kDtMotionFlinchLast) {
        static const int kWhere[19] = {3, 3, 0, 1, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1, 4, 2, 2, 2, 4};
        const bool blended = entry >= 147 && entry <= 159 && entry != 156;
        return Motion(kDtLengthShort, Flinch(kDtLengthShort, kWhere[entry - kDtMotionFlinchFirst], blended));
    }
    if (const Blast* b = BlastOf(entry)) return entry % 2 ? BlastFlight(*b) : BlastLanding(*b);
    if (entry >= 183 && entry <= 192) return WallMotion(entry);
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
    case kDtMotionRunAlt: {
        // The other run: the stride of bank 193's, bent lower, moving by its hips as that does.
        const QxTrack hips = HipsTrack(20.0f, kDtZombieHipsHeight, 20.0f);
        std::vector<Key> k = Cycle(20.0f, 38.0f, 75.0f, 8.0f, 55.0f);
        for (Key& key : k) key.pose.T(kSpine, 34, 0, 0).T(kHead, 4);
        return Motion(20.0f, k, &hips);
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

// The players' characters on the same skeleton: upright, arms swinging low on the walk; a fall
// forwards, or backwards when she falls alone.
std::vector<uint8_t> DtHumanMotion(int kind) {
    constexpr float kWalk = 32.0f, kFall = 90.0f;
    if (kind == kDtHumanWalk) {
        const QxTrack hips = HipsTrack(kWalk, kDtZombieHipsHeight, 8.0f);
        std::vector<Key> k = Cycle(kWalk, 24.0f, 40.0f, 3.0f, 6.0f);
        for (size_t i = 0; i < k.size(); ++i) {
            const float swing = (i % 4 == 0) ? 16.0f : (i % 4 == 2) ? -16.0f : 0.0f;
            k[i].pose.T(kSpine, 2).T(kWaist, 0).T(kChest, 0).T(kUpper, 0).T(kNeck, 0).T(kHead, 0);
            k[i].pose.T(kShoulderA, -swing, 0, 8).T(kShoulderB, swing, 0, -8).Both(kElbowA, kElbowB, -12);
        }
        return Motion(kWalk, k, &hips);
    }
    const QxTrack hips = HipsTrack(kFall, 1.0f, 0.0f);
    return Motion(kFall, Fall(kFall, kind == kDtHumanFallBack ? -86.0f : 86.0f, 0.0f), &hips);
}
