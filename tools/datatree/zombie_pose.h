// The human zombies' key-pose kit (zombie_motion.cpp): joints by skeleton node, key poses of the
// joints' turns with a bob, the tracks and motion files they make over the hips' own track, and
// the stock poses and sequences (the stance, the shamble's cycle, the idle, the swipe, grabs,
// jumps, flinches, falls, climbs, break-throughs and bites) the zombie banks' motions are made of.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace dtpose {

// Joints by skeleton node; A is the body's -x side, B the +x side.
enum : int {
    kHips = 1, kLower = 2, kSpine = 18, kWaist = 19, kChest = 20, kUpper = 28, kNeck = 30, kHead = 31,
    kThighA = 5, kKneeA = 6, kAnkleA = 7, kThighB = 12, kKneeB = 13, kAnkleB = 14,
    kShoulderA = 22, kElbowA = 25, kWristA = 26, kShoulderB = 33, kElbowB = 36, kWristB = 37,
};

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

struct Key {
    float frame;
    Pose pose;
};

// The same pose with sides A and B exchanged.
Pose Mirror(const Pose& p);
// x first, then y, then z, each about the node's own axes at rest.
QXS_QUATERNION Quaternion(const Turn& t);
// One quaternion track per joint any key turns, the bob on nodes 2 and 18.
std::vector<QxTrack> PoseTracks(const std::vector<Key>& keys);
std::vector<uint8_t> Write(float end, std::vector<QxTrack> tracks);
// The hips from standing to (0, y, ahead) over the frames: the root movement of the states.
QxTrack HipsTrack(float end, float y, float ahead);
// The hips standing still, then moving ahead by (frame, ahead) keys.
QxTrack HipsKeys(const std::vector<std::pair<float, float>>& aheadAt);
std::vector<uint8_t> Motion(float end, const std::vector<Key>& keys, const QxTrack* hips = nullptr);

// The zombie's stance: hunched, head hanging forward, both arms held out.
Pose Stance(float reach = 70.0f);
// A step of the shamble, and the legs passing each other.
Pose Stride(float thigh, float knee, float sway, float reach);
Pose Passing(float knee, float sway, float reach);
// A whole cycle of `length` frames starting with side A forward.
std::vector<Key> Cycle(float length, float thigh, float knee, float sway, float reach);
std::vector<Key> Idle(float length);
// The swipe of the B arm with its blow at `hit`.
std::vector<Key> Swipe(float length, float hit);
std::vector<Key> Grab(float length);
std::vector<Key> Jump(float length);
// A flinch by region: 0 head, 1 and 2 the arms, 3 the body, 4 the legs.
std::vector<Key> Flinch(float length, int where, bool upperOnly);
// A fall forwards (positive lean) or backwards, with a twist.
std::vector<Key> Fall(float length, float lean, float twist);
std::vector<Key> Climb(float length);
std::vector<Key> Burst(float length);
std::vector<Key> Bite(float length, float bite, float release);

}  // namespace dtpose
