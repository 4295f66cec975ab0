// Collision bodies in their lists, parts forwarding hits, weapon slots and attack requests.
#include <algorithm>

#include "tests/game/combat/combat_fixture.h"

// Defined here once for the extern in the fixture header; Combat::SetUp empties it, so a test sees
// only its own messages.
std::vector<LoggedMsg> g_combatLog;

namespace {

bool Listed(const std::vector<CCharaCollision*>& list, const CCharaCollision* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

TEST_F(Combat, BodiesJoinTheListsOfTheirKindAndLeaveThemWhenDestroyed) {
    QbObject3D* model = nullptr;
    // The handle is a real address holding a null model. Bodies built with it still join lists,
    // while the case with a null handle joins none.
    QbObject3D** handle = &model;
    struct Case { int kind; QbObject3D** model; bool attack, body, joint; };
    const Case cases[] = {
        {33, handle, true, true, true},   {12, handle, true, true, false},   {256, kNoModelMark, true, true, false},
        {12, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        auto* b = new LoggingChara("x", Standing(0, 0), c.kind, c.model);
        EXPECT_EQ(Listed(m_attack->m_List, b), c.attack) << c.kind;
        EXPECT_EQ(Listed(m_body->m_List, b), c.body) << c.kind;
        EXPECT_EQ(Listed(m_attack->m_VsJointList, b), c.joint) << c.kind;
        // Deleted inside the loop so that the lists can be checked for emptiness after each kind.
        delete b;
        EXPECT_TRUE(m_attack->m_List.empty() && m_body->m_List.empty() && m_attack->m_VsJointList.empty()) << c.kind;
    }
    for (int kind : {kBodyArticle, kBodyPart, kBodyBreakable}) {
        LoggingBody b("c", Standing(0, 0), kind);
        EXPECT_TRUE(Listed(m_attack->m_List, &b));
        EXPECT_FALSE(Listed(m_body->m_List, &b));
    }
    KfVectorQXGL v[3] = {Vec(0, 0, 0), Vec(1, 0, 0), Vec(0, 1, 0)};
    {
        CCharaCollision tri(&v[0], &v[1], &v[2]);
        EXPECT_EQ(tri.CharaColliData::m_Kind, kBodyTriangle);
        EXPECT_TRUE(Listed(m_attack->m_List, &tri));
        EXPECT_FALSE(Listed(m_body->m_List, &tri));
    }
    EXPECT_TRUE(m_attack->m_List.empty());
}

struct Owner : CColliHitMsg {
    std::vector<HitMsgParam> got;
    // Stores a copy, so a kept message does not depend on the sender's structure.
    void ColliHitMsg(HitMsgParam* m) override { got.push_back(*m); }
};

TEST_F(Combat, PartsForwardWholeMessagesOnlyOnceInitialised) {
    CCharaCollisionPart part;
    EXPECT_EQ(part.m_Disable, 1);
    EXPECT_EQ(part.m_pCapsule, &part.m_Capsule);
    HitMsgParam m{};
    // The nine components get the distinct values 1 to 9, so a swapped or lost one shows in the
    // comparison at the end.
    for (int i = 0; i < 3; ++i) m.dir[i] = float(i + 1), m.pos[i] = float(i + 4), m.norm[i] = float(i + 7);
    m.kind = 0, m.player = 1, m.part = 13, m.hitSe = 4;
    part.ColliHitMsg(&m);  // dropped: no owner yet
    Owner owner;
    part.Init(&owner, {2.0f, {0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(part.m_Disable, 0);
    part.ColliHitMsg(&m);
    // A count of one also shows that the message sent before Init was dropped and not held back
    // for delivery.
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(memcmp(&owner.got[0], &m, sizeof m), 0);
}

// The task overrides do nothing, so a weapon here ends only by delete or by leaving its scope.
struct Weapon : CWeaponBase {
    using CWeaponBase::CWeaponBase;
    void KillTask() override {}
    void Destroy() override {}
};

TEST_F(Combat, WeaponPartsTakeAFreeSlotAndClearOnlyTheirOwn) {
    CWeaponBase* slots[kWeaponSlots] = {};
    std::vector<Weapon*> ws;
    for (int i = 0; i < kWeaponSlots; ++i) ws.push_back(new Weapon(nullptr, slots));
    EXPECT_EQ(slots[9], ws[9]);
    CWeaponBase* before[kWeaponSlots];
    memcpy(before, slots, sizeof slots);
    // Both ends of its life matter: the constructor must not overwrite a slot, and the destructor
    // must not clear one it never held.
    delete new Weapon(nullptr, slots);  // the table is full: not entered
    EXPECT_EQ(memcmp(before, slots, sizeof slots), 0);
    delete ws[3];
    EXPECT_EQ(slots[3], nullptr);
    // Slot 3 is the only free one. The table is declared before this weapon and so outlives it,
    // which the destructor needs to clear its entry.
    Weapon again(nullptr, slots);
    EXPECT_EQ(slots[3], &again);
    // The weapon first put in slot 3 is already deleted; skipping its index avoids a second
    // delete.
    for (int i = 0; i < kWeaponSlots; ++i)
        if (i != 3) delete ws[size_t(i)];
}

TEST_F(Combat, RequestsKeepTheirKindAndShape) {
    ZvCollisionLine line{};
    CAttackRequest fict(1, &line, ATKTYPE_FICTITIOUS);
    EXPECT_EQ(fict.m_Type, ATKTYPE_FICTITIOUS);
    EXPECT_EQ(fict.m_Finished, 0);
    EXPECT_EQ(fict.m_pLine, &line);
    ZvCollisionCapsule cap = {Vec(1, 2, 3), Vec(4, 5, 6), 7};
    CAttackRequest boss(&cap);
    EXPECT_EQ(boss.m_Type, ATKTYPE_ST3BOSS);
    EXPECT_EQ(boss.m_Player, 0);
    // The seven floats are start x, y, z, end x, y, z and the radius. Vec sets w to 1, so a copied
    // w would put 1 instead of 4 at index 3.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(boss.m_Capsule[i], float(i + 1));
}

}  // namespace
