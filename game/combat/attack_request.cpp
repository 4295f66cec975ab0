// Attack requests by kind.
#include "game/combat/attack_request.h"

// Builds a request for each kind of attack, setting the type and that kind's fields while the rest
// keep their defaults. Line, sub-weapon and background requests keep the caller's pointers, so
// what they point to must outlive the request; the explosion's sphere and the boss's capsule are
// copied.
CAttackRequest::CAttackRequest(int player, ZvCollisionLine* line) : m_Type(ATKTYPE_LINE), m_Player(player), m_pLine(line) {}

CAttackRequest::CAttackRequest(int player, ZvCollisionLine* line, ATKTYPE kind)
    : m_Type(kind), m_Player(player), m_pLine(line) {}

CAttackRequest::CAttackRequest(int player, ZvCollisionSphere* sphere, int scans)
    : m_Type(ATKTYPE_SPHERE), m_Player(player), m_pSphere(sphere), m_ScanLeft(scans) {
    if (sphere) m_Sphere = *sphere;
}

CAttackRequest::CAttackRequest(int player, CSubWeaponPos* pos, int id, CSubWeapon* weapon)
    : m_Type(ATKTYPE_SUBWEAPON), m_Player(player), m_pSubWeaponPos(pos), m_pSubWeapon(weapon), m_SubWeaponId(id) {}

CAttackRequest::CAttackRequest(int player, int index, KfVectorQXGL* centre, float radius)
    : m_Type(ATKTYPE_BGSPHERE), m_Player(player), m_BgIndex(index), m_pBgCentre(centre), m_BgRadius(radius) {}

CAttackRequest::CAttackRequest(const ZvCollisionCapsule* capsule) : m_Type(ATKTYPE_ST3BOSS), m_Player(0) {
    // A null capsule leaves all seven floats at zero, a point at the origin with no radius.
    if (!capsule) return;
    const float c[7] = {capsule->start.x, capsule->start.y, capsule->start.z, capsule->end.x,
                        capsule->end.y,   capsule->end.z,   capsule->radius};
    for (int i = 0; i < 7; ++i) m_Capsule[i] = c[i];
}
