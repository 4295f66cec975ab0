// The Post-phase scans: explosions with their line of sight, after-loop requests, kept
// requests, the sub-weapon and capsule scans over the camera-sorted shapes, pause, and the
// push scan's pairs.
#include <algorithm>
#include <cmath>

#include "game/combat/sub_weapon.h"
#include "game/core/pause_mgr.h"
#include "tests/game/combat/combat_fixture.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

// Drives the attack and push scans and judges them by the messages that the logging bodies append
// to the shared g_combatLog, where the order of entries is often part of the check. A test queues
// requests with ReqAttack and calls Scan, or Post where the pause matters. Tests that call a
// single scan or SortCollision themselves run SetPartsCollision first, and afterwards release the
// shapes and clear the static m_DMSList, whose entries would otherwise outlive the bodies. The log
// also lasts from scan to scan, so a test empties it before counting again.
void Wall(int id, float x, int material) {
    BgMeshWriter w;
    w.AddMesh(BgMeshWriter::Wall(x, 20, 40, material));
    const std::vector<uint8_t> mesh = w.Finish();
    KfMatrixQXGL unit = AtPoint(0, 0, 0);
    const char* why = "";
    ASSERT_EQ(CBgColliMgr::BuildMesh(id, mesh.data(), mesh.size(), &unit, nullptr, 0, &why), 1) << why;
}

// The blast of radius 5 is centred at x = 0 with a at 2, b at -2 and far at 30, so two bodies are
// in reach. Having them on opposite sides shows that sight is judged body by body: the wall at x =
// 1 cuts off a while b is still hit.
TEST_F(Combat, AnExplosionHitsEveryBodyInReachAndSeenFromItsCentre) {
    LoggingChara a("a", Standing(2, 0), 3);
    LoggingBody b("b", Standing(-2, 0), kBodyArticle);
    LoggingChara far("far", Standing(30, 0), 3);
    ZvCollisionSphere blast = {Vec(0, 2, 0), 5.0f};
    CAttackRequest req(1, &blast, 1);
    m_attack->ReqAttack(&req);
    m_attack->Scan();
    ASSERT_EQ(g_combatLog.size(), 2u);
    EXPECT_EQ(g_combatLog[0].to, "a");
    EXPECT_EQ(g_combatLog[1].to, "b");
    for (const LoggedMsg& l : g_combatLog) {
        EXPECT_EQ(l.msg.kind, 0);
        EXPECT_EQ(l.msg.player, 1);
        EXPECT_EQ(l.msg.noPoint, 1);
        EXPECT_EQ(l.msg.part, -1);
        EXPECT_EQ(l.msg.hitSe, 0);
        EXPECT_EQ(l.msg.pos[1], 2.0f);
        EXPECT_EQ(l.msg.norm[0], 0.0f);
    }
    EXPECT_EQ(g_combatLog[0].msg.dir[0], 2.0f) << "toward the body's base matrix";
    EXPECT_EQ(g_combatLog[1].msg.dir[0], -2.0f) << "toward the capsule's middle";
    EXPECT_TRUE(m_attack->m_Request.empty()) << "one scan";

    // A wall at x = 1 blocks the way to a; water (5) does not.
    g_combatLog.clear();
    Wall(0x10000, 1, 0);
    m_attack->ReqAttack(&req);
    m_attack->Scan();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "b");
    // The old mesh has to go first. The new wall stands in the same place, and a leftover of
    // material 0 would go on blocking the line to a.
    CBgColliMgr::DestroyBgCollisionAll();
    Wall(0x10000, 1, 5);
    g_combatLog.clear();
    m_attack->ReqAttack(&req);
    m_attack->Scan();
    EXPECT_EQ(g_combatLog.size(), 2u);
}

// Explodes when hit: queues its own blast after the loop and dies before the next scan.
class Barrel : public LoggingBody {
public:
    using LoggingBody::LoggingBody;
    // Logs each message but reacts to kind 0 alone, so a push (kind 1) sets nothing off. The
    // request goes through ReqAttackAfterLoop because this runs while Scan is still working
    // through its requests.
    void ColliHitMsg(HitMsgParam* msg) override {
        LoggingBody::ColliHitMsg(msg);
        if (msg->kind != 0 || !m_blast) return;
        m_blast->center = m_capsule.start;
        m_blast->radius = 3.0f;
        CAttackRequest req(-1, m_blast, 1);
        g_pCAttackColliMgr->ReqAttackAfterLoop(&req);
    }
    // Not owned: the test allocates and deletes it. While it is null a hit is logged and nothing
    // explodes.
    ZvCollisionSphere* m_blast = nullptr;
};

TEST_F(Combat, AnAfterLoopBlastIsScannedNextFrameEvenOnceItsOwnerDied) {
    LoggingChara near("near", Standing(12, 0), 3);
    auto* barrel = new Barrel("barrel", Standing(10, 0), kBodyArticle);
    barrel->m_blast = new ZvCollisionSphere;
    // Reaches from x = 8 to 10.5, enough for the barrel at 10 but short of near, whose capsule of
    // radius 1 begins at 11. The barrel's own blast of radius 3 around x = 10 then covers near.
    ZvCollisionSphere first = {Vec(8, 2, 0), 2.5f};
    CAttackRequest req(0, &first, 1);
    m_attack->ReqAttack(&req);
    m_attack->Scan();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "barrel");
    ASSERT_EQ(m_attack->m_Request.size(), 1u) << "waits for the next frame";
    // Sphere and barrel are both freed before the second scan, so the hit on near shows that the
    // queued request carries its own copy of the centre and radius.
    delete barrel->m_blast;
    delete barrel;
    g_combatLog.clear();
    m_attack->Scan();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "near");
    EXPECT_EQ(g_combatLog[0].msg.player, -1);
    EXPECT_EQ(g_combatLog[0].msg.pos[0], 10.0f) << "the centre as it was when queued";
}

TEST_F(Combat, APausedFrameScansNothingAndKeepsTheQueue) {
    LoggingChara a("a", Standing(0, 0), 3);
    ZvCollisionSphere blast = {Vec(0, 2, 0), 5.0f};
    CAttackRequest req(0, &blast, 1);
    m_attack->ReqAttack(&req);
    // The level at the current depth decides whether Post scans. It is set back to 0 below because
    // g_CPauseMgr is global, and the Post after that delivers the same blast: a pause delays a
    // request and does not drop it.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    m_attack->Post();
    m_body->Post();
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    EXPECT_TRUE(g_combatLog.empty());
    EXPECT_EQ(m_attack->m_Request.size(), 1u);
    m_attack->Post();
    EXPECT_EQ(g_combatLog.size(), 1u);
}

TEST_F(Combat, UnknownKindsAreErasedAndKeptRequestsWaitForTheirOwners) {
    KfVectorQXGL centre = Vec(0, 0, 0);
    CAttackRequest boss(0, 2, &centre, 8.0f);
    CAttackRequest odd;
    // A type without a scan of its own, which Scan drops. The BGSPHERE request stays through both
    // scans until RemoveAttack names its type and centre.
    odd.m_Type = ATKTYPE(9);
    m_attack->ReqAttack(&boss);
    m_attack->ReqAttack(&odd);
    m_attack->Scan();
    m_attack->Scan();
    ASSERT_EQ(m_attack->m_Request.size(), 1u);
    EXPECT_EQ(m_attack->m_Request[0].m_Type, ATKTYPE_BGSPHERE);
    m_attack->RemoveAttack(ATKTYPE_BGSPHERE, &centre);
    EXPECT_TRUE(m_attack->m_Request.empty());
}

TEST_F(Combat, ShapesSortByTheirKeyAndTiesKeepTheirOrder) {
    LoggingBody a("a", Standing(0, 10), kBodyArticle);
    LoggingBody b("b", Standing(0, 5), kBodyArticle);
    LoggingBody c("c", Standing(0, -10), kBodyArticle);  // ties with a
    // Seen from the origin, a and c both get the key 100 - 1 = 99 and b gets 25 - 1 = 24. So b
    // comes first, and a stays ahead of c because it was made earlier.
    m_attack->SetPartsCollision();
    const KfVectorQXGL eye = Vec(0, 0, 0);
    m_attack->SortCollision(&eye);
    const CPredicateMultiSet& list = CAttackColliMgr::m_DMSList;
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[0].body, &b);
    EXPECT_EQ(list[1].body, &a);
    EXPECT_EQ(list[2].body, &c);
    EXPECT_EQ(list[0].key, 25.0f - 1.0f) << "squared distance to the nearer end less r²";
    EXPECT_EQ(list[0].simple, 1);
    m_attack->DestroyPartsCollision();
    EXPECT_EQ(a.m_pHitShapes, nullptr);
    CAttackColliMgr::m_DMSList.Clear();
}

// The sort against a comparison sort on (key, insertion order): few distinct keys (long runs
// of ties), both zeros, infinities, numbers that are none, tiny and negative keys, and sizes on
// either side of the sort's digit width.
TEST_F(Combat, TheShapeSortOrdersAsAComparisonSortOnKeyAndOrder) {
    uint32_t seed = 5;
    // The fixed seed and the wrap-around of uint32_t give the same keys in each run, so a failure
    // at some n, pass and index can be repeated.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const float specials[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, -1e-40f, 3.4e38f, -3.4e38f};
    // Used for their addresses: entry i is inserted as the i-th, so a pointer in the sorted list
    // tells which insertion it came from.
    std::vector<tagHitShape> entries(5000);
    tagHitSet set = {0, nullptr, 1, 0, Vec(0, 0, 0)};
    CPredicateMultiSet list;
    for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(17), size_t(300), size_t(5000)}) {
        for (int pass = 0; pass < 3; ++pass) {
            struct Plain {
                float key;
                uint32_t order;
            };
            std::vector<Plain> plain;
            list.Clear();
            for (size_t i = 0; i < n; ++i) {
                const uint32_t r = next();
                float key;
                // About one key in eleven is special. Otherwise pass 0 draws from the seven values
                // -3 to 3, pass 1 spreads over roughly -8000 to 8777, and pass 2 climbs by 0.5 per
                // entry less 0, 1 or 2, which leaves close neighbours out of order.
                if (r % 11 == 0) key = specials[(r >> 8) % 9];
                else if (pass == 0) key = float(int(r >> 8) % 7) - 3.0f;  // runs of ties
                else if (pass == 1) key = float(r >> 8) * 1e-3f - 8000.0f;
                else key = float(i) * 0.5f - float(r % 3);  // nearly sorted
                list.Insert(key, nullptr, &entries[i], &set);
                // The list is expected to treat NaN as +infinity, tied with the real infinities. A
                // NaN left in plain would also break std::sort, whose comparison must be a strict
                // weak ordering.
                plain.push_back({std::isnan(key) ? INFINITY : key, uint32_t(i)});
            }
            std::sort(plain.begin(), plain.end(), [](const Plain& a, const Plain& b) {
                // -0.0f == 0.0f holds, so the two zeros count as one key and insertion order
                // decides between them. A sort on the raw float bits would separate them.
                return a.key < b.key || (a.key == b.key && a.order < b.order);
            });
            list.Sort();
            ASSERT_EQ(list.Size(), n);
            for (size_t i = 0; i < n; ++i) {
                ASSERT_EQ(list[i].entry, &entries[plain[i].order]) << "n " << n << " pass " << pass << " at " << i;
                ASSERT_EQ(list[i].key == plain[i].key, true) << i;
            }
        }
    }
}

// A grenade that logs its messages; it queues its own flight request on its position pair.
// The slot and the velocity live outside the grenade: the base's constructor reads them before
// a derived class's members are initialised.
CSubWeapon* g_grenadeSlot = nullptr;
const KfVectorQXGL kStill = {0, 0, 0, 1};

class Grenade : public CSubWeapon {
public:
    Grenade(MlTask* parent, KfVectorQXGL at) : CSubWeapon(parent, &g_grenadeSlot, 1, &at, &kStill, 1) {}
    // Replaces the base's reaction, so the message is recorded and the grenade's motion and state
    // stay as the test set them.
    void ColliHitMsg(HitMsgParam* msg) override { g_combatLog.push_back({"grenade", *msg}); }
};

TEST_F(Combat, AFlyingSubWeaponBouncesOffTheNearestBodyOnly) {
    LoggingBody nearBody("near", {Vec(0, 0, 5), Vec(0, 4, 5), 1.0f}, kBodyPart);
    LoggingBody farBody("far", {Vec(0, 0, 7), Vec(0, 4, 7), 1.0f}, kBodyPart);
    LoggingBody article("article", {Vec(0, 0, 4), Vec(0, 4, 4), 1.0f}, kBodyArticle);
    auto* grenade = new Grenade(m_root, Vec(-2, 2, 6));
    ASSERT_EQ(m_attack->m_Request.size(), 1u);
    CSubWeaponPos& pos = grenade->m_Work;
    const KfVectorQXGL eye = Vec(0, 2, 0);
    // One frame of the sub-weapon scan with an eye chosen by the test. The sort has to precede the
    // scan, which takes the bodies in list order.
    auto frame = [&] {
        m_attack->SetPartsCollision();
        m_attack->SortCollision(&eye);
        for (size_t i = 0; i < m_attack->m_Request.size(); ++i)
            if (m_attack->m_Request[i].m_Type == ATKTYPE_SUBWEAPON) m_attack->ScanATKTYPE_SUBWEAPON(i);
        m_attack->DestroyPartsCollision();
        CAttackColliMgr::m_DMSList.Clear();
    };
    frame();
    EXPECT_TRUE(g_combatLog.empty()) << "not moved since the last frame";
    // Sweeps from x = -2 to 0.5 at z = 6, midway between near (z = 5) and far (z = 7), so the
    // order from the eye decides. The push away from near is (0.5, 0, 1) / sqrt(1.25); far would
    // have given a negative z.
    pos.pos = Vec(0.5f, 2, 6);
    frame();
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "grenade");
    EXPECT_EQ(g_combatLog[0].msg.kind, 2);
    EXPECT_FLOAT_EQ(g_combatLog[0].msg.vec[2], 1.0f / std::sqrt(1.25f)) << "away from the near body's centre";
    // Marked finished: the scan erases it.
    m_attack->m_Request[0].m_Finished = 1;
    m_attack->Scan();
    EXPECT_TRUE(m_attack->m_Request.empty());
    delete grenade;
}

TEST_F(Combat, TheBossCapsuleTouchesEveryBreakablePartItReaches) {
    LoggingBody p1("p1", Standing(0, 0), kBodyBreakable);
    LoggingBody p2("p2", Standing(1, 0), kBodyBreakable);
    LoggingBody other("other", Standing(0.5f, 0), kBodyArticle);
    LoggingBody away("away", Standing(20, 0), kBodyBreakable);
    // Spans x = -2 to 3 and so covers p1, p2 and other, but other is an article and gets no
    // message. away at x = 20 is out of reach.
    const ZvCollisionCapsule boss = {Vec(-2, 2, 0), Vec(3, 2, 0), 1.0f};
    CAttackRequest req(&boss);
    m_attack->ReqAttack(&req);
    m_attack->SetPartsCollision();
    // Fixes the order of the two hits: p1 sorts at 100 - 1 = 99 and p2 at 1 + 100 - 1 = 100.
    const KfVectorQXGL eye = Vec(0, 0, -10);
    m_attack->SortCollision(&eye);
    m_attack->ScanATKTYPE_ST3BOSS(0);
    ASSERT_EQ(g_combatLog.size(), 2u);
    EXPECT_EQ(g_combatLog[0].to, "p1");
    EXPECT_EQ(g_combatLog[1].to, "p2");
    EXPECT_EQ(g_combatLog[0].msg.kind, 4);
    m_attack->DestroyPartsCollision();
    CAttackColliMgr::m_DMSList.Clear();
}

TEST_F(Combat, OverlappingCharactersArePushedPairByPairAndPartsNever) {
    LoggingChara a("A", Standing(0, 0), 1);
    LoggingChara b("B", Standing(1, 0), 2);
    LoggingChara c("C", Standing(0.5f, 1), 3);
    LoggingBody part("part", Standing(0, 0.5f), kBodyPart);
    m_body->Scan();
    // Recipient first, then the body it overlaps. Each pair yields two messages in a row, one to
    // either side, and pairs follow the order in which the characters were made. The part overlaps
    // them too but neither gets nor causes a message.
    const char* order[][2] = {{"A", "B"}, {"B", "A"}, {"A", "C"}, {"C", "A"}, {"B", "C"}, {"C", "B"}};
    ASSERT_EQ(g_combatLog.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g_combatLog[i].to, order[i][0]) << i;
        // The downcast holds because the characters, all LoggingChara, are the sole sources of a
        // push here. A message caused by the part, a LoggingBody, would make it invalid.
        EXPECT_EQ(static_cast<LoggingChara*>(g_combatLog[i].msg.other)->m_name, order[i][1]) << i;
        EXPECT_EQ(g_combatLog[i].msg.kind, 1);
    }
    EXPECT_EQ(g_combatLog[0].msg.vec[0], -1.0f) << "A moves away from B";
    EXPECT_EQ(g_combatLog[1].msg.vec[0], 1.0f);
}

}  // namespace
