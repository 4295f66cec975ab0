// The big zombies' motions on their taller frame: a heavy shamble and run, the wide swipe, a
// lunge that grabs or lifts a player, the hold and bite, the throw and the pounding of a fallen
// player, the doors, the dash and the shutters of their entrances; the drum carrier's hold,
// heave and throw of its drum with the drum's own motions beside them, its shutter held
// overhead, its falls; and the family's common motions (bank 234): the break-throughs, the
// stagger, the blast flights with their landings, the deaths and the flinches.
#include <cmath>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/qxwriter/qx_motion_builder.h"

using namespace dtpose;

namespace {

constexpr float kS = kDtBigScale;
constexpr float kLengthShort = 20.0f;

// The big frame's arms stand out from its broad chest.
Pose Big(Pose p) {
    for (int side = 0; side < 2; ++side) {
        Turn& t = p.turns[side ? kShoulderB : kShoulderA];
        t.z += side ? 12.0f : -12.0f;
    }
    return p;
}
std::vector<Key> Big(std::vector<Key> keys) {
    for (Key& k : keys) k.pose = Big(k.pose);
    return keys;
}

// The hips of the big frame: from standing (or `from`) to `to` high and `ahead` forward.
QxTrack BigHips(float end, float to, float ahead, float from = kDtBigHips) {
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips,
                                  {{0.0f, {0, from, 0}}, {end, {0, to, ahead}}});
}
// (frame, height, ahead) keys of the hips.
QxTrack BigHipsKeys(const std::vector<std::vector<float>>& keys) {
    std::vector<QXS_KEY_F3> k;
    for (const auto& key : keys) k.push_back({key[0], {0, key[1], key[2]}});
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips, k);
}

std::vector<uint8_t> BigMotion(float end, const std::vector<Key>& keys, const QxTrack* hips = nullptr) {
    return Motion(end, Big(keys), hips);
}

// The heavy shamble: long slow strides, the arms low.
std::vector<uint8_t> Walk(float length, float ahead) {
    const QxTrack hips = BigHips(length, kDtBigHips, ahead);
    return BigMotion(length, Cycle(length, 24.0f, 40.0f, 9.0f, 60.0f), &hips);
}
std::vector<uint8_t> Run(float length, float ahead) {
    const QxTrack hips = BigHips(length, kDtBigHips, ahead);
    std::vector<Key> k = Cycle(length, 36.0f, 70.0f, 10.0f, 50.0f);
    for (Key& key : k) key.pose.T(kSpine, 22, 0, 0).T(kHead, 8);
    return BigMotion(length, k, &hips);
}
std::vector<uint8_t> Stand(float length) { return BigMotion(length, Idle(length)); }

// Both fists raised over the head and brought down on the fallen player at `hit`.
std::vector<Key> Pound(float length, float hit) {
    Pose up = Stance(60.0f), down = Stance(60.0f);
    up.Both(kShoulderA, kShoulderB, -170, 0, 8).Both(kElbowA, kElbowB, -50).T(kSpine, -6).T(kHead, 5);
    down.Both(kShoulderA, kShoulderB, -60, 0, 6).Both(kElbowA, kElbowB, -10).T(kSpine, 40).T(kWaist, 12).T(kHead, 30);
    down.Both(kThighA, kThighB, -25).Both(kKneeA, kKneeB, 30).Bob(-1.5f);
    Pose bent = Stance(70.0f);
    bent.T(kSpine, 30).T(kHead, 25);
    return {{0.0f, bent}, {hit - 40.0f, up}, {hit - 8.0f, up}, {hit, down}, {hit + 12.0f, down}, {length, bent}};
}

// A lunge at the player: a crouch, both arms shooting forward, the hands closed on the player.
std::vector<Key> Lunge(float length, float reach) {
    Pose crouch = Stance(45.0f);
    crouch.Both(kThighA, kThighB, -40).Both(kKneeA, kKneeB, 55).Both(kAnkleA, kAnkleB, -15).T(kSpine, 25).Bob(-1.5f);
    Pose out = Stance(92.0f);
    out.T(kSpine, 28).T(kHead, 20).Both(kElbowA, kElbowB, -2).T(kThighA, -30).T(kKneeB, 25);
    Pose hold = Stance(85.0f);
    hold.T(kSpine, 20).Both(kElbowA, kElbowB, -25);
    return {{0.0f, Stance()}, {reach * 0.4f, crouch}, {reach, out}, {reach + 15.0f, hold}, {length, hold}};
}

// The player lifted overhead and flung forward at `fling`.
std::vector<Key> Fling(float length, float fling) {
    Pose up = Stance(60.0f);
    up.Both(kShoulderA, kShoulderB, -165, 0, 10).Both(kElbowA, kElbowB, -20).T(kSpine, -10).T(kHead, -5);
    Pose out = Stance(60.0f);
    out.Both(kShoulderA, kShoulderB, -80, 0, 6).Both(kElbowA, kElbowB, -5).T(kSpine, 30).T(kHead, 20);
    return {{0.0f, Stance(85.0f)}, {fling * 0.6f, up}, {fling - 5.0f, up}, {fling + 5.0f, out}, {length, Stance()}};
}

// Stepping out to one side (+1 its left, -1 its right) through a door: turned, flailing.
std::vector<uint8_t> Door(float length, float side) {
    const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, -4.0f * kS}, {length * 0.7f, kDtBigHips, 2.0f * kS},
                                      {length, kDtBigHips, 3.0f * kS}});
    std::vector<Key> k = Burst(length);
    for (Key& key : k) key.pose.T(kHips, 0, side * 50.0f * (1.0f - key.frame / length), 0);
    return BigMotion(length, k, &hips);
}

// ---- the plain big zombie (bank 228) ------------------------------------------------------

constexpr float kDashLength = 440.0f, kDashStart = 380.0f;

std::vector<uint8_t> Zt01(int entry) {
    switch (entry) {
    case 5: {
        // Out of a doorway: still until 380, then three strides out.
        std::vector<Key> k = Idle(kDashStart);
        k.pop_back();
        const std::vector<Key> run = Cycle(20.0f, 36.0f, 70.0f, 10.0f, 50.0f);
        for (float at = kDashStart; at < kDashLength; at += 20.0f)
            for (const Key& r : run)
                if (at + r.frame <= kDashLength && (r.frame > 0.0f || at == kDashStart)) k.push_back({at + r.frame, r.pose});
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {kDashStart, kDtBigHips, 0.0f},
                                          {kDashLength, kDtBigHips, 3.0f * 18.0f * kS}});
        return BigMotion(kDashLength, k, &hips);
    }
    case 6: return Door(120.0f, 1.0f);
    case 7: return Door(120.0f, -1.0f);
    case 8: {
        // Rising from a crouch behind the opening shutter.
        const QxTrack hips = BigHips(100.0f, kDtBigHips, 4.0f * kS, 6.0f * kS);
        return BigMotion(100.0f, Burst(100.0f), &hips);
    }
    case 9: return BigMotion(100.0f, Swipe(100.0f, 48.0f));
    case 10: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {30.0f, kDtBigHips - 1.5f, 0.0f},
                                          {55.0f, kDtBigHips, 4.0f * kS}, {80.0f, kDtBigHips, 4.0f * kS}});
        return BigMotion(80.0f, Lunge(80.0f, 55.0f), &hips);
    }
    case 11: case 12: return BigMotion(40.0f, Grab(40.0f));
    case 13: return BigMotion(60.0f, Fling(60.0f, 30.0f));
    case 14: return BigMotion(100.0f, Bite(100.0f, 61.0f, 85.0f));
    case 15: return BigMotion(150.0f, Pound(150.0f, 120.0f));
    case 16: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, -6.0f * kS);
        return BigMotion(36.0f, Cycle(36.0f, 18.0f, 30.0f, 6.0f, 60.0f), &hips);
    }
    case 17: return Run(24.0f, 18.0f * kS);
    case 18: case 19: return Stand(60.0f + float(entry - 18) * 12.0f);
    case 20: return Walk(36.0f, 6.0f * kS);
    default: return Stand(kLengthShort);
    }
}

// ---- the drum carrier (bank 229) ------------------------------------------------------------

// Both arms round the drum in front of the belly.
Pose Hug(Pose p) {
    p.Both(kShoulderA, kShoulderB, -46, 0, -4).Both(kElbowA, kElbowB, -34).Both(kWristA, kWristB, 0, 0, 10);
    return p;
}
std::vector<Key> Hugged(std::vector<Key> keys) {
    for (Key& k : keys) k.pose = Hug(k.pose);
    return keys;
}
// Motions that carry the drum keep the spine upright, so the hands stay where the drum is.
std::vector<Key> Upright(std::vector<Key> keys) {
    for (Key& k : keys) k.pose.T(kSpine, 4).T(kWaist, 0).T(kChest, 0).T(kUpper, 0);
    return keys;
}

// The drum's node 1 on the carrier's frame: (frame, x, y, z) of its middle from the base, with the
// carrier's own travel, and (frame, degrees about x) of its tilt.
std::vector<uint8_t> DrumMotion(float end, const std::vector<std::vector<float>>& at,
                                const std::vector<std::pair<float, float>>& tilt) {
    std::vector<QXS_KEY_F3> moves;
    for (const auto& a : at) moves.push_back({a[0], {a[1], a[2], a[3]}});
    std::vector<QXS_KEY_QUAT_4> turns;
    for (const auto& t : tilt) turns.push_back({t.first, Quaternion({t.second, 0, 0})});
    return Write(end, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, moves),
                       QxKeyTrack<QXS_KEY_QUAT_4>(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, 1, turns)});
}
// Held still in front of the belly, with the carrier walking `ahead` over the motion.
std::vector<uint8_t> DrumHeld(float end, float ahead) {
    const float y = kDtBigHips + kDtDrumHold.y, z = kDtDrumHold.z;
    return DrumMotion(end, {{0.0f, 0.0f, y, z}, {end, 0.0f, y, z + ahead}}, {{0.0f, 0.0f}});
}

constexpr float kThrowLength = 170.0f, kThrowRelease = 120.0f;
constexpr float kCarryWalkLength = 36.0f, kCarryWalkAhead = 5.0f * kS;

// The drum heaved up over the head, held there and hurled at the players at the release.
std::vector<Key> Heave() {
    Pose up = Stance(60.0f);
    up.Both(kShoulderA, kShoulderB, -170, 0, -14).Both(kElbowA, kElbowB, -40).T(kSpine, -12).T(kHead, -10);
    Pose hurl = Stance(60.0f);
    hurl.Both(kShoulderA, kShoulderB, -95, 0, -8).Both(kElbowA, kElbowB, -5).T(kSpine, 30).T(kHead, 22);
    hurl.T(kThighA, -30).T(kKneeA, 20).T(kKneeB, 25);
    const Pose hug = Hug(Stance());
    return {{0.0f, hug}, {40.0f, hug}, {95.0f, up}, {112.0f, up}, {kThrowRelease + 4.0f, hurl},
            {kThrowRelease + 25.0f, hurl}, {kThrowLength, Stance()}};
}
std::vector<uint8_t> DrumHeave() {
    const float y = kDtBigHips + kDtDrumHold.y, z = kDtDrumHold.z;
    return DrumMotion(kThrowLength,
                      {{0.0f, 0.0f, y, z}, {40.0f, 0.0f, y, z}, {95.0f, 0.0f, kDtBigHips + 11.0f, 1.0f},
                       {112.0f, 0.0f, kDtBigHips + 11.0f, 0.5f}, {kThrowRelease + 4.0f, 0.0f, kDtBigHips + 8.0f, 6.0f}},
                      {{0.0f, 0.0f}, {95.0f, -20.0f}, {kThrowRelease + 4.0f, 30.0f}});
}

// Holding the shutter up over its head, swaying under its weight.
std::vector<Key> ShutterHold(float length) {
    Pose a = Stance(60.0f), b = Stance(60.0f);
    for (Pose* p : {&a, &b}) p->Both(kShoulderA, kShoulderB, -175, 0, -20).Both(kElbowA, kElbowB, -25).T(kHead, -15);
    a.Bob(-0.4f).Both(kKneeA, kKneeB, 14);
    b.Bob(-0.9f).Both(kKneeA, kKneeB, 22).T(kSpine, 6);
    return {{0.0f, a}, {length * 0.5f, b}, {length, a}};
}

std::vector<uint8_t> Fallen(float length, float lean, float twist) {
    const QxTrack hips = BigHips(length, 1.5f * kS, 0.0f);
    return BigMotion(length, Fall(length, lean, twist), &hips);
}

std::vector<uint8_t> Zt02(int entry) {
    switch (entry) {
    case 9: return BigMotion(60.0f, ShutterHold(60.0f));
    case 10: {
        std::vector<Key> k = ShutterHold(30.0f);
        k.resize(2);
        k.push_back({60.0f, Stance()});
        return BigMotion(60.0f, k);
    }
    case 11: return Fallen(70.0f, -86.0f, 20.0f);
    case 12: return BigMotion(30.0f, Flinch(30.0f, 3, false));
    case 13: return BigMotion(90.0f, Swipe(90.0f, 41.0f));
    case 14: return BigMotion(90.0f, Pound(90.0f, 60.0f));
    case 15: return BigMotion(kThrowLength, Heave());
    case kDtDrumThrow: return DrumHeave();
    case 17: {
        // A stagger under the drum's weight: the arms keep their hold.
        std::vector<Key> k = Flinch(50.0f, 3, false);
        for (Key& key : k) key.pose.Both(kShoulderA, kShoulderB, -46, 0, -4).Both(kElbowA, kElbowB, -34);
        return BigMotion(50.0f, Upright(k));
    }
    case kDtDrumStagger: return DrumHeld(50.0f, 0.0f);
    case 19: return Fallen(70.0f, 86.0f, 0.0f);
    case 20: return Fallen(70.0f, -86.0f, -50.0f);
    case 22: return BigMotion(100.0f, Fling(100.0f, 45.0f));
    case 23: return BigMotion(90.0f, Fling(90.0f, 45.0f));
    case 24: return Run(24.0f, 16.0f * kS);
    case 25: return Stand(60.0f);
    case 26: return BigMotion(60.0f, Upright(Hugged(Idle(60.0f))));
    case kDtDrumIdle: return DrumHeld(60.0f, 0.0f);
    case 28: return Walk(36.0f, 6.0f * kS);
    case 29: {
        const QxTrack hips = BigHips(kCarryWalkLength, kDtBigHips, kCarryWalkAhead);
        std::vector<Key> k = Cycle(kCarryWalkLength, 22.0f, 36.0f, 4.0f, 60.0f);
        for (Key& key : k) key.pose.bob = 0.0f;
        return BigMotion(kCarryWalkLength, Upright(Hugged(k)), &hips);
    }
    case kDtDrumWalk: return DrumHeld(kCarryWalkLength, kCarryWalkAhead);
    default: return Stand(kLengthShort);
    }
}

// ---- the equipped big zombie (bank 230) -------------------------------------------------------

// Both arms up, a rock or a drum held over the head.
Pose Overhead(Pose p) {
    p.Both(kShoulderA, kShoulderB, -172, 0, -10).Both(kElbowA, kElbowB, -35).T(kHead, 6);
    return p;
}
constexpr float kThrowerHoldY = kDtBigHips + 14.2f, kThrowerHoldZ = 0.8f;
constexpr float kZt03Throw = 110.0f, kZt03ThrowFrame = 79.0f;
// Where the drum thrower stands down +z for the drum's own flights.
constexpr float kZt03Thrower = 45.0f;

// The throw from over the head: leaning back, then hurled down and forward at the release.
std::vector<Key> OverheadThrow(float length, float release) {
    Pose back = Overhead(Stance());
    back.T(kSpine, -14).T(kHead, -10).T(kThighA, -10).T(kKneeB, 15);
    Pose hurl = Stance(60.0f);
    hurl.Both(kShoulderA, kShoulderB, -100, 0, -6).Both(kElbowA, kElbowB, -5).T(kSpine, 32).T(kHead, 24);
    hurl.T(kThighA, -32).T(kKneeA, 22).T(kKneeB, 25);
    const Pose up = Overhead(Stance());
    return {{0.0f, up}, {release - 35.0f, up}, {release - 8.0f, back}, {release + 4.0f, hurl}, {release + 20.0f, hurl},
            {length, Stance()}};
}

// The projectile's own motions: held over the head beside the stance (18), the rock's throw
// beside the body's (20), and the drum's two flights in the world, from over the head of a
// thrower 45 down +z to just before a camera at the origin (13, and 14 from its left).
std::vector<uint8_t> Zt03Projectile(int entry) {
    const float y = kThrowerHoldY, z = kThrowerHoldZ;
    switch (entry) {
    case 18: return DrumMotion(60.0f, {{0.0f, 0.0f, y, z}, {60.0f, 0.0f, y, z}}, {{0.0f, 0.0f}});
    case 20:
        return DrumMotion(kZt03Throw,
                          {{0.0f, 0.0f, y, z}, {kZt03ThrowFrame - 35.0f, 0.0f, y, z},
                           {kZt03ThrowFrame - 8.0f, 0.0f, y - 0.5f, z - 3.0f}, {kZt03ThrowFrame, 0.0f, y - 4.0f, z + 4.0f}},
                          {{0.0f, 0.0f}, {kZt03ThrowFrame, 40.0f}});
    case 13: case 14: {
        // Over the head through the body's wind-up, away at its release.
        const float x = entry == 14 ? -12.0f : 0.0f, at = kZt03Thrower - z, r = kZt03ThrowFrame;
        return DrumMotion(r + 60.0f,
                          {{0.0f, x, y, at}, {r - 35.0f, x, y, at}, {r - 8.0f, x, y - 0.5f, at + 3.0f},
                           {r, x, y - 4.0f, at - 4.0f}, {r + 28.0f, x * 0.5f, y + 2.0f, 24.0f}, {r + 60.0f, 0.0f, 9.0f, 4.0f}},
                          {{0.0f, 0.0f}, {r, -40.0f}, {r + 20.0f, -160.0f}, {r + 40.0f, -280.0f}, {r + 60.0f, -400.0f}});
    }
    default: return DrumMotion(20.0f, {{0.0f, 0.0f, y, z}}, {{0.0f, 0.0f}});
    }
}

// The pipe in the right hand: the pose of the stance with the pipe arm lowered a little.
Pose PipeArm(Pose p) {
    p.T(kShoulderB, -30, 0, 10).T(kElbowB, -30);
    return p;
}
std::vector<Key> Piped(std::vector<Key> keys) {
    for (Key& k : keys) k.pose = PipeArm(k.pose);
    return keys;
}

std::vector<uint8_t> Zt03(int entry) {
    switch (entry) {
    case 10: return BigMotion(50.0f, Flinch(50.0f, 3, false));
    case 12: return DtDrumBreakMotion();
    case 24: return DtRockBreakMotion();
    case 13: case 14: case 18: case 20: return Zt03Projectile(entry);
    case 15: return BigMotion(170.0f, Swipe(170.0f, 127.0f));
    case 16: return BigMotion(90.0f, Swipe(90.0f, 46.0f));
    case 17: {
        std::vector<Key> k = Idle(60.0f);
        for (Key& key : k) key.pose = Overhead(key.pose);
        return BigMotion(60.0f, k);
    }
    case 19: return BigMotion(kZt03Throw, OverheadThrow(kZt03Throw, kZt03ThrowFrame));
    case 21: case 22: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, -6.0f * kS);
        std::vector<Key> k = Cycle(36.0f, 18.0f, 30.0f, 6.0f, 60.0f);
        return BigMotion(36.0f, entry == 21 ? Piped(k) : k, &hips);
    }
    case 23: {
        // Walking off with its back turned.
        const QxTrack hips = BigHips(36.0f, kDtBigHips, 6.0f * kS);
        std::vector<Key> k = Cycle(36.0f, 22.0f, 36.0f, 6.0f, 40.0f);
        for (Key& key : k) key.pose.T(kHips, 0, 180, 0);
        return BigMotion(36.0f, k, &hips);
    }
    case 25: return Run(24.0f, 16.0f * kS);
    case 26: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {20.0f, kDtBigHips - 1.0f, 0.0f},
                                          {40.0f, kDtBigHips, 3.0f * kS}, {60.0f, kDtBigHips, 3.0f * kS}});
        return BigMotion(60.0f, Lunge(60.0f, 35.0f), &hips);
    }
    case 27: case 28: return BigMotion(40.0f, Grab(40.0f));
    case 29: return BigMotion(80.0f, Bite(80.0f, 30.0f, 55.0f));
    case 30: return BigMotion(60.0f, Piped(Idle(60.0f)));
    case 31: return Stand(60.0f);
    case 32: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, 6.0f * kS);
        return BigMotion(36.0f, Piped(Cycle(36.0f, 24.0f, 40.0f, 9.0f, 60.0f)), &hips);
    }
    default: return Stand(kLengthShort);
    }
}

// ---- the big zombie of doors and shutters (bank 231) ------------------------------------------

// Both hands up on a shutter's edge, hauling it down: (0) up and (1) down the pull.
Pose Haul(float down) {
    Pose p = Stance(60.0f);
    p.Both(kShoulderA, kShoulderB, -175 + 75 * down, 0, -12).Both(kElbowA, kElbowB, -20 - 30 * down).T(kHead, -18 + 20 * down);
    p.Both(kThighA, kThighB, -10 - 25 * down).Both(kKneeA, kKneeB, 15 + 40 * down).T(kSpine, 8 * down).Bob(-1.6f * down);
    return p;
}

std::vector<uint8_t> Zt04(int entry) {
    switch (entry) {
    case 9: case 10: case 11: return Door(120.0f, entry == 10 ? -1.0f : 1.0f);
    case 12: {
        // Sliding a door aside and stepping through.
        std::vector<Key> k = Burst(110.0f);
        for (Key& key : k) key.pose.T(kShoulderA, -90, 0, -60);
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, -3.0f * kS}, {110.0f, kDtBigHips, 3.0f * kS}});
        return BigMotion(110.0f, k, &hips);
    }
    case 13: {
        // Out of a vehicle: crouched, then up and out.
        const QxTrack hips =
            BigHipsKeys({{0.0f, 6.0f * kS, -4.0f * kS}, {80.0f, kDtBigHips, 0.0f}, {110.0f, kDtBigHips, 2.0f * kS}});
        return BigMotion(110.0f, Burst(110.0f), &hips);
    }
    case 14: return BigMotion(60.0f, {{0.0f, Haul(0.0f)}, {45.0f, Haul(0.55f)}, {60.0f, Haul(0.0f)}});
    case 15: return BigMotion(110.0f, {{0.0f, Haul(0.0f)}, {50.0f, Haul(1.0f)}, {75.0f, Haul(1.0f)}, {110.0f, Stance()}});
    case 16: case 18: return BigMotion(60.0f, Idle(60.0f));
    case 17: {
        const QxTrack hips = BigHips(90.0f, kDtBigHips, 3.0f * kS, 6.0f * kS);
        return BigMotion(90.0f, Burst(90.0f), &hips);
    }
    case 19: case 20: return BigMotion(140.0f, Swipe(140.0f, entry == 19 ? 102.0f : 100.0f));
    case 21: return BigMotion(40.0f, Pound(40.0f, 30.0f));
    case 22: return BigMotion(30.0f, {{0.0f, Stance()}, {30.0f, Stance()}});
    case 23: return BigMotion(70.0f, Pound(70.0f, 43.0f));
    case 24: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, -6.0f * kS);
        return BigMotion(36.0f, Cycle(36.0f, 18.0f, 30.0f, 6.0f, 60.0f), &hips);
    }
    case 25: return Run(24.0f, 18.0f * kS);
    case 26: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {40.0f, kDtBigHips - 1.5f, 0.0f},
                                          {70.0f, kDtBigHips, 4.0f * kS}, {175.0f, kDtBigHips, 4.0f * kS}});
        return BigMotion(175.0f, Lunge(175.0f, 70.0f), &hips);
    }
    case 28: return BigMotion(40.0f, Grab(40.0f));
    case 30: return BigMotion(110.0f, Bite(110.0f, 79.0f, 90.0f));
    case 32: return BigMotion(70.0f, Fling(70.0f, 30.0f));
    case 34: return Stand(60.0f);
    case 35: return Walk(36.0f, 6.0f * kS);
    default: return Stand(kLengthShort);
    }
}

// ---- the brute big zombie (bank 232) -----------------------------------------------------------

std::vector<uint8_t> Zt05(int entry) {
    switch (entry) {
    case 4: return Run(24.0f, 20.0f * kS);
    case 5: return BigMotion(50.0f, Swipe(50.0f, 18.0f));
    case 6: {
        // A long overhead blow: both fists raised slowly, brought down at 145.
        std::vector<Key> k = Pound(190.0f, 145.0f);
        k[1].frame = 60.0f;
        return BigMotion(190.0f, k);
    }
    case 7: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, -6.0f * kS);
        return BigMotion(36.0f, Cycle(36.0f, 18.0f, 30.0f, 6.0f, 60.0f), &hips);
    }
    case 8: return BigMotion(80.0f, {{0.0f, Haul(1.0f)}, {60.0f, Haul(0.0f)}, {80.0f, Haul(0.0f)}});
    case 9: return BigMotion(60.0f, ShutterHold(60.0f));
    case 10: return BigMotion(60.0f, {{0.0f, Haul(0.0f)}, {30.0f, Haul(0.5f)}, {60.0f, Stance()}});
    case 11: return Walk(36.0f, 6.0f * kS);
    case 12: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {40.0f, kDtBigHips - 1.5f, 0.0f},
                                          {80.0f, kDtBigHips, 4.0f * kS}, {110.0f, kDtBigHips, 4.0f * kS}});
        return BigMotion(110.0f, Lunge(110.0f, 80.0f), &hips);
    }
    case 13: return BigMotion(40.0f, Grab(40.0f));
    case 14: return BigMotion(100.0f, Bite(100.0f, 64.0f, 80.0f));
    case 15: return Stand(60.0f);
    case 16: case 17: {
        // Pushing a car: leaning in, both hands on it, shoving forward step by step.
        std::vector<Key> k = Cycle(120.0f / 3.0f, 24.0f, 40.0f, 4.0f, 80.0f);
        std::vector<Key> all;
        for (int c = 0; c < 3; ++c)
            for (const Key& key : k)
                if (c == 0 || key.frame > 0.0f) all.push_back({key.frame + float(c) * 40.0f, key.pose});
        for (Key& key : all) key.pose.T(kSpine, 35).Both(kElbowA, kElbowB, -30);
        const QxTrack hips = BigHips(120.0f, kDtBigHips - 1.0f, (entry == 16 ? 9.0f : 6.0f) * kS);
        return BigMotion(120.0f, all, &hips);
    }
    default: return Stand(kLengthShort);
    }
}

// ---- the warping big zombie (bank 233) ---------------------------------------------------------

std::vector<uint8_t> Zt06(int entry) {
    switch (entry) {
    case 5: {
        // A straight punch of the right fist at 67.
        Pose draw = Stance(50.0f), punch = Stance(50.0f);
        draw.T(kShoulderB, -40, 0, 20).T(kElbowB, -110).T(kSpine, -4, -20, 0);
        punch.T(kShoulderB, -92, 0, 0).T(kElbowB, 0).T(kSpine, 20, 20, 0).T(kThighA, -28).T(kKneeA, 18);
        return BigMotion(100.0f, {{0.0f, Stance()}, {45.0f, draw}, {67.0f, punch}, {80.0f, punch}, {100.0f, Stance()}});
    }
    case 6: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {40.0f, kDtBigHips - 1.5f, 0.0f},
                                          {70.0f, kDtBigHips, 4.0f * kS}, {175.0f, kDtBigHips, 4.0f * kS}});
        return BigMotion(175.0f, Lunge(175.0f, 70.0f), &hips);
    }
    case 7: case 8: return BigMotion(40.0f, Grab(40.0f));
    case 9: return BigMotion(70.0f, Fling(70.0f, 30.0f));
    case 10: return BigMotion(100.0f, Bite(100.0f, 61.0f, 80.0f));
    case 11: {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {30.0f, kDtBigHips - 1.0f, 6.0f * kS},
                                          {80.0f, kDtBigHips, 8.0f * kS}});
        return BigMotion(80.0f, Swipe(80.0f, 48.0f), &hips);
    }
    case 12: return BigMotion(90.0f, Pound(90.0f, 53.0f));
    case 13: {
        const QxTrack hips = BigHips(36.0f, kDtBigHips, -6.0f * kS);
        return BigMotion(36.0f, Cycle(36.0f, 18.0f, 30.0f, 6.0f, 60.0f), &hips);
    }
    case 14: return Run(24.0f, 18.0f * kS);
    case 15: return Stand(60.0f);
    case 16: return Walk(36.0f, 6.0f * kS);
    default: return Stand(kLengthShort);
    }
}

}  // namespace

std::vector<uint8_t> DtZombieMotion228(int entry) { return Zt01(entry); }
std::vector<uint8_t> DtZombieMotion229(int entry) { return Zt02(entry); }
std::vector<uint8_t> DtZombieMotion230(int entry) { return Zt03(entry); }
std::vector<uint8_t> DtZombieMotion231(int entry) { return Zt04(entry); }
std::vector<uint8_t> DtZombieMotion232(int entry) { return Zt05(entry); }
std::vector<uint8_t> DtZombieMotion233(int entry) { return Zt06(entry); }

// ---- the family's common motions (bank 234) ---------------------------------------------------

std::vector<uint8_t> DtZombieMotion234(int entry) {
    // The break-throughs: flailing forward (the water zombies' rise shares the first).
    if (entry >= 1 && entry <= 7) return Motion(kDtLengthBreakThrough, Burst(kDtLengthBreakThrough));
    // The stagger of a failed grab and of a knock-over: back on its heels and up again.
    if (entry == 8) {
        const QxTrack hips = BigHipsKeys({{0.0f, kDtBigHips, 0.0f}, {20.0f, kDtBigHips - 1.0f, -3.0f * kS},
                                          {60.0f, kDtBigHips, -3.0f * kS}});
        return BigMotion(60.0f, Flinch(60.0f, 3, false), &hips);
    }
    // The blast flights (odd) tumble backwards or forwards; their landings (even) lie still.
    if (entry >= 19 && entry <= 40) {
        const float lean = (entry / 2) % 2 ? -86.0f : 86.0f;
        const std::vector<Key> fall = Fall(40.0f, lean, float(entry % 5) * 15.0f);
        if (entry % 2) {
            const QxTrack hips = BigHips(40.0f, 5.0f * kS, 0.0f);
            return BigMotion(40.0f, {fall[0], fall[2], {40.0f, fall[3].pose}}, &hips);
        }
        const QxTrack hips = BigHips(100.0f, 1.5f * kS, 0.0f, 3.0f * kS);
        return BigMotion(100.0f, {{0.0f, fall[3].pose}, {100.0f, fall[4].pose}}, &hips);
    }
    // The deaths: forwards, backwards, twisting each way, the hips on the ground by frame 50.
    if (entry >= 41 && entry <= 44) {
        static const float kLean[4] = {86.0f, -86.0f, 86.0f, -86.0f}, kTwist[4] = {0.0f, 0.0f, 60.0f, -60.0f};
        const int k = entry - 41;
        return Fallen(70.0f, kLean[k], kTwist[k]);
    }
    // The flinches blended over the motion playing: the body, the head, either arm.
    if (entry >= 45 && entry <= 56) {
        static const int kWhere[4] = {3, 0, 1, 2};
        return Motion(kLengthShort, Flinch(kLengthShort, kWhere[(entry - 45) / 3], true));
    }
    return Stand(kLengthShort);
}
