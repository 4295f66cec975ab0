// The hit message every attack, push and touch reaches a receiver with, and the receiver's
// one-operation interface.
#pragma once

#include <cstdint>

class CCharaCollision;

// Message kinds.
enum {
    kHitMsgDamage = 0,       // gun shot or explosion
    kHitMsgPush = 1,         // two bodies overlap
    kHitMsgBounce = 2,       // a flying sub-weapon touched a body
    kHitMsgBgTouch = 3,      // a boss sphere touched a background set
    kHitMsgCapsule = 4,      // the stage-3 boss's capsule touched a breakable part
    kHitMsgFictitious = 5,   // a non-damaging shot
    kHitMsgQuadBlast = 6,    // an explosion touched a per-frame quad
};

// Fourteen words by number; a kind fills only its own words. Where kinds 1 and 2 lay other
// values over words 1-4 (the other body, a vector) they have fields of their own, so an
// object pointer is never cut to a word.
struct HitMsgParam {
    int kind;           // 0
    int player;         // 1: attacking player, -1 none
    int noPoint;        // 2: 1 when words 8-13 are not available
    float dir[3];       // 3-5: shot direction
    int part;           // 6: node number of the hit shape, -1 for a blast
    int hitSe;          // 7: hit-sound kind of the node, 0 none
    float pos[3];       // 8-10: hit point
    float norm[3];      // 11-13: surface normal at the hit point
    CCharaCollision* other;  // kind 1, word 1: the other body
    float vec[3];            // kinds 1 and 2, words 2-4: push-out or bounce vector
};

struct KfVectorQXGL;

// How far along the shot's direction a point lies from the hit point, as the cosine between the
// two: 1 for a blast (part -1), 0 for a message that is no damage.
float GetColliHitDepth(const KfVectorQXGL& point, const HitMsgParam* hit);

// Receives hit messages; the default ignores them. Owners are never deleted through it.
class CColliHitMsg {
public:
    virtual void ColliHitMsg(HitMsgParam*) {}

protected:
    ~CColliHitMsg() = default;
};
