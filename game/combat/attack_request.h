// Attack requests: one queued attack of one of six kinds, copied by value into the
// attack-collision manager's queue.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"

class CSubWeapon;

// Word 0 takes any stored value, so an unknown kind can be seen and refused.
enum ATKTYPE : int {
    ATKTYPE_LINE = 0,
    ATKTYPE_SPHERE = 1,
    ATKTYPE_SUBWEAPON = 2,
    ATKTYPE_BGSPHERE = 3,
    ATKTYPE_ST3BOSS = 4,
    ATKTYPE_FICTITIOUS = 5,
};

// A flying sub-weapon's position this frame and the last.
struct CSubWeaponPos {
    KfVectorQXGL pos;
    KfVectorQXGL prev;
};

// The words of the request as typed fields; each kind uses its own.
struct CAttackRequest {
    CAttackRequest() = default;
    // Kind 0, a gun shot; the line is read when scanned.
    CAttackRequest(int player, ZvCollisionLine* line);
    // A line of the given kind (5 for a non-damaging shot).
    CAttackRequest(int player, ZvCollisionLine* line, ATKTYPE kind);
    // Kind 1, an explosion: the sphere is copied when the request is queued, so its owner may
    // die before the scan.
    CAttackRequest(int player, ZvCollisionSphere* sphere, int scans);
    // Kind 2, a flying sub-weapon, kept until marked finished.
    CAttackRequest(int player, CSubWeaponPos* pos, int id, CSubWeapon* weapon);
    // Kind 3, a boss sphere against the background only, kept until its owner removes it.
    CAttackRequest(int player, int index, KfVectorQXGL* centre, float radius);
    // Kind 4, the stage-3 boss's capsule, copied.
    explicit CAttackRequest(const ZvCollisionCapsule* capsule);

    ATKTYPE m_Type = ATKTYPE_LINE;  // word 0
    int m_Player = -1;              // word 1
    int m_Finished = 0;             // word 2
    ZvCollisionLine* m_pLine = nullptr;        // kinds 0, 5
    ZvCollisionSphere* m_pSphere = nullptr;    // kind 1: the owner's sphere
    ZvCollisionSphere m_Sphere{};              // kind 1: its copy at queueing
    int m_ScanLeft = 0;                        // kind 1
    CSubWeaponPos* m_pSubWeaponPos = nullptr;  // kind 2
    CSubWeapon* m_pSubWeapon = nullptr;        // kind 2
    int m_SubWeaponId = 0;                     // kind 2
    int m_BgIndex = 0;                         // kind 3
    KfVectorQXGL* m_pBgCentre = nullptr;       // kind 3
    float m_BgRadius = 0.0f;                   // kind 3
    float m_Capsule[7] = {};                   // kind 4: first end, second end, radius
};
