// Doors: the table's look-up, opening and closing over the row's frame ranges, the jumps of
// doors with one motion, the burst, knocks, the opening effect, the quads on the leaves, the
// inert door; the trigger door and object; the shutters' effects, requests and sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Before the X headers the test world brings in.
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_trunk.h"
#include "game/effects/avp_diamante.h"

#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/door.h"
#include "tests/game/stage/door_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "game/core/data_mgr.h"

namespace {

// Drives placed doors, trigger doors and shutters by hand: a message asks for something, counted
// Main calls advance the motion, and state, frame, cues and quads are read back. With one frame
// per Main, the length a test gives a motion fixes the exact call on which a change must show.
// Motion banks and the model are loaded before an article is placed, because a door takes its pose
// on creation. The trigger fixture adds a guarded door and a marked route value, so that one hit
// can be followed through to both; the shutter fixture supplies motions long enough for late
// effects.
constexpr int kCueKnock = 228612, kCueKnock29 = 331690, kCueBurst = 228625, kCueSlam = 228643;

class Doors : public DoorWorld {
protected:
    CDOOR01* MakeDoor(int variation, int state, int id = 1) { return Place<CDOOR01>(Door(21, variation, state, id)); }
    static void Run(CArticleBase* a, int n) {
        for (int i = 0; i < n; ++i) a->Main();
    }
    // The quads the door adds now, as the registry holds them.
    static std::vector<const CBgColliSub*> Quads(CArticleBase* a) {
        // The registry index is read before and after Pre, so only the quads this one call adds
        // are returned, whatever other articles registered earlier. Find's results are stored as
        // they come, so a test checks an entry before reading through it.
        const int before = CBgColliMgr::ms_iMeshCollisionIdx;
        a->Pre();
        std::vector<const CBgColliSub*> out;
        for (int n = before; n < CBgColliMgr::ms_iMeshCollisionIdx; ++n) out.push_back(CBgColliMgr::Find(kBgQuadIdFirst + n));
        return out;
    }
};

TEST(DoorTable, TheLastRowOfAKeyIsKept) {
    // Addresses are compared, not contents: that tells the two rows sharing key 25 apart. Keys 0
    // and 49 below have no row and give null.
    EXPECT_EQ(DoorRowOf(25), &DoorTable[25]) << "two rows of key 25: the second";
    EXPECT_EQ(DoorRowOf(9)->openLast, 30);
    EXPECT_EQ(DoorRowOf(34)->openBank, -1);
    EXPECT_EQ(DoorRowOf(47)->quad[0].node, kDoorQuadClosed);
    EXPECT_EQ(DoorRowOf(0), nullptr);
    EXPECT_EQ(DoorRowOf(49), nullptr);
}

TEST(DoorTable, EveryMotionOfTheTableIsAMotionOfTheDataTree) {
    BankRig rig;
    ASSERT_TRUE(rig.ok());
    // The stages' banks draw on their stage's surfaces.
    for (int surfaces : {1, 2, 3, 4, 6}) ASSERT_TRUE(rig.LoadTreeBank(ZV_DATA_TREE, surfaces)) << surfaces;
    // Each bank is listed once however many rows name it. A negative bank means the row has no
    // such motion (key 34 has no opening one) and is left out.
    std::vector<int> banks;
    for (const SDoorRow& r : DoorTable)
        for (int bank : {r.openBank, r.closeBank})
            if (bank >= 0 && std::find(banks.begin(), banks.end(), bank) == banks.end()) banks.push_back(bank);
    for (int bank : banks) {
        if (!rig.LoadTreeBank(ZV_DATA_TREE, bank)) {
            // A bank that fails to load is recorded and passed over, so the remaining banks are
            // still checked; an ASSERT here would end the test at the first one.
            ADD_FAILURE() << "bank " << bank << " does not load";
            continue;
        }
        // Opening and closing are tested separately, since a row may take its two motions from
        // different banks, or both from this one.
        for (const SDoorRow& r : DoorTable) {
            if (r.openBank == bank) {
                EXPECT_EQ(DataMgr_GetKind(bank, r.openIndex), kDataMotion) << r.key << " opening";
            }
            if (r.closeBank == bank) {
                EXPECT_EQ(DataMgr_GetKind(bank, r.closeIndex), kDataMotion) << r.key << " closing";
            }
        }
        BankRig::Free(bank, 1);
    }
    // The surfaces go last, after every motion bank that draws on them has been freed.
    for (int surfaces : {1, 2, 3, 4, 6}) BankRig::Free(surfaces, 1);
    BankRig::FrameEnd();
}

TEST_F(Doors, Kind9OpensOverStartTo30AndClosesOver30ToTheLast) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    // One motion holds both movements: entry 62 runs 0 to 60, opening uses 0 to 30 and closing 30
    // to 60. The other 62 entries keep the default 10 frames.
    Motions(129, 63, {{62, 60.0f}});
    CDOOR01* d = MakeDoor(9, kDoorClosed);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_motion.m_pFrame[0], 60.0f) << "closed: the closing motion's last frame";
    d->Message(1, 0);
    EXPECT_EQ(d->m_state, kDoorOpening);
    EXPECT_EQ(d->m_first, 0.0f);
    EXPECT_EQ(d->m_last, 30.0f);
    // 28 Mains bring the motion to frame 28, one short of the resting frame 30 - 1 = 29, so the
    // door still counts as opening; one more Main ends it.
    Run(d, 28);
    EXPECT_EQ(d->m_state, kDoorOpening);
    Run(d, 1);
    EXPECT_EQ(d->m_state, kDoorOpen) << "rests once frame 29 = last - 1 is reached";
    d->Message(2, 0);
    EXPECT_EQ(d->m_state, kDoorOpen) << "an open door ignores open requests";
    d->Message(3, 0);
    EXPECT_EQ(d->m_state, kDoorClosing);
    EXPECT_EQ(d->m_motion.m_pFrame[0], 30.0f);
    EXPECT_EQ(d->m_last, 60.0f);
    // Closing starts at frame 30 and rests at 60 - 1 = 59, which again takes 29 Mains.
    Run(d, 29);
    EXPECT_EQ(d->m_state, kDoorClosed);
}

TEST_F(Doors, OneMotionDoorsJumpAndTheBurstRestsHalfOpen) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Motions(157, 32, {{24, 40.0f}});
    Motions(129, 67, {{66, 40.0f}});
    CDOOR01* k34 = MakeDoor(34, kDoorClosed);
    k34->Message(2, 0);
    EXPECT_EQ(k34->m_state, kDoorOpen) << "no opening motion: the closing motion's start is the open pose";
    EXPECT_EQ(k34->m_running, 0);
    // The door opened by a jump and its motion is not running, so five Mains leave it at frame 0.
    Run(k34, 5);
    EXPECT_EQ(k34->m_motion.m_pFrame[0], 0.0f);
    k34->Message(3, 0);
    EXPECT_EQ(k34->m_state, kDoorClosing);

    CDOOR01* k13 = MakeDoor(13, kDoorClosed);
    k13->Message(17, 0);
    EXPECT_EQ(Played(kCueBurst), 1);
    // The burst ends at half of the 40-frame motion, so the door rests at 20 - 1 = 19.
    EXPECT_EQ(k13->m_last, 20.0f);
    // 40 Mains are far more than the 19 needed, which also shows that the door stays at rest
    // afterwards.
    Run(k13, 40);
    EXPECT_EQ(k13->m_state, kDoorOpen);
    EXPECT_EQ(k13->m_motion.m_pFrame[0], 19.0f) << "rests where half the motion less one frame is reached";
}

TEST_F(Doors, KnocksSoundOnlyAfterTwentyQuietFrames) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Motions(129, 63, {});
    Motions(158, 16, {});
    CDOOR01* d = MakeDoor(9, kDoorClosed);
    CDOOR01* glass = MakeDoor(29, kDoorClosed);
    d->Message(16, 0);
    EXPECT_EQ(Played(kCueKnock), 0) << "a new door has not been quiet long enough";
    // The quiet count must pass 20, so 21 Mains are the fewest that let a knock sound. Each door
    // keeps its own count, so both are run.
    Run(d, 21);
    Run(glass, 21);
    d->Message(16, 0);
    // The second knock comes with no Main in between and stays silent, because the first one
    // restarted the quiet count; hence one cue in total.
    d->Message(16, 0);
    glass->Message(16, 0);
    EXPECT_EQ(Played(kCueKnock), 1);
    EXPECT_EQ(Played(kCueKnock29), 1);
    ClearCues();
    Run(d, 20);
    d->Message(16, 0);
    EXPECT_EQ(Played(kCueKnock), 0);
    // One more Main is enough although a knock was just refused at 20: a silent knock does not
    // restart the count, or 21 more would be needed here.
    Run(d, 1);
    d->Message(16, 0);
    EXPECT_EQ(Played(kCueKnock), 1);
}

TEST_F(Doors, ARepeatedOpenRestartsTheEffect) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    // The opening lasts 200 frames, well past the 70 stepped below, so the second request reaches
    // a door that is still opening while its 60-frame effect is already over.
    Motions(133, 17, {{16, 200.0f}});
    CDOOR01* d = MakeDoor(11, kDoorClosed);
    d->Message(1, 0);
    ASSERT_NE(d->m_pTrunk, nullptr);
    for (int f = 0; f < 70; ++f) Frame();
    ASSERT_NE(d->m_pTrunk, nullptr);
    EXPECT_TRUE(d->m_pTrunk->IsEnd()) << "the 60-frame effect has played";
    d->Message(1, 0);  // still opening: it starts again
    ASSERT_NE(d->m_pTrunk, nullptr);
    EXPECT_FALSE(d->m_pTrunk->IsEnd());
    // The restart covers the motion as well as the effect: the opening begins again from frame 0.
    EXPECT_EQ(d->m_motion.m_pFrame[0], 0.0f);
}

TEST_F(Doors, QuadsFollowTheLeavesTurnOnMessage19AndStandClosedOnly) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Motions(129, 63, {});
    Motions(133, 17, {});
    CDOOR01* d = MakeDoor(9, kDoorClosed);
    std::vector<const CBgColliSub*> q = Quads(d);
    ASSERT_EQ(q.size(), 2u) << "nodes 1 and 2";
    ASSERT_TRUE(q[0] && !q[0]->cells.empty() && !q[0]->cells[0]->tris.empty());
    // The cast yields the address of the door's hit-receiver base, the pointer type the quad
    // stores, which need not equal the address of the door itself.
    EXPECT_EQ(q[0]->receiver, static_cast<CColliHitMsg*>(d));
    // Copied by value, because q is filled anew from a second Pre before the two normals are
    // compared.
    const KfVectorQXGL before = q[0]->cells[0]->tris[0].normal;
    EXPECT_EQ(q[0]->cells[0]->tris[0].material, 7);
    // Message 19 turns the quads over and message 20 sets their material to its argument, here
    // from 7 to 13. Both show only in the quads added by the next Pre.
    d->Message(19, 0);
    d->Message(20, 13);
    q = Quads(d);
    ASSERT_EQ(q.size(), 2u);
    const KfVectorQXGL after = q[0]->cells[0]->tris[0].normal;
    // A negative dot product means the normals point to opposite sides; exactly reversed unit
    // normals give -1. The test therefore holds whichever way the door is turned.
    EXPECT_LT(before.x * after.x + before.y * after.y + before.z * after.z, 0.0f) << "corners 2, 3, 0, 1 face the other way";
    EXPECT_EQ(q[0]->cells[0]->tris[0].material, 13);

    CDOOR01* own = MakeDoor(11, kDoorClosed);
    q = Quads(own);
    ASSERT_EQ(q.size(), 1u);
    own->Message(1, 0);
    EXPECT_TRUE(Quads(own).empty()) << "the door's own quad stands only while closed";
}

TEST_F(Doors, AVariationWithoutARowMakesAnInertDoorAndOneError) {
    STAGE_WORLD_OR_SKIP();
    // Emptied before the door is placed, so that what is searched below was printed from its
    // creation on.
    Printed().clear();
    SArticleCreateParam r = Door(21, 99, kDoorClosed);
    r.modelBank = 126;
    CDOOR01* d = Place<CDOOR01>(r);
    ASSERT_NE(d, nullptr);
    const std::string& said = Printed();
    EXPECT_NE(said.find("no row"), std::string::npos) << said;
    // The first and the last occurrence coincide only if the text appears once.
    EXPECT_EQ(said.find("no row"), said.rfind("no row")) << "one error";
    // An open request and a burst both leave the door as it was: no state change, no effect, no
    // cue and no quads.
    d->Message(1, 0);
    d->Message(17, 0);
    Run(d, 5);
    EXPECT_EQ(d->m_state, kDoorClosed);
    EXPECT_EQ(d->m_pTrunk, nullptr);
    EXPECT_TRUE(Quads(d).empty());
    EXPECT_EQ(Played(kCueBurst), 0);
    const int entries = Recorded(5);
    d->Draw();
    EXPECT_EQ(Recorded(5), entries + 1) << "drawn as a plain article";
}

// ---- triggers -----------------------------------------------------------------------------------

class Triggers : public Doors {
protected:
    void SetUp() override {
        Doors::SetUp();
        if (!ready_) return;
        ModelAndEffects();
        Motions(129, 63, {{62, 60.0f}});
        Motions(150, 13, {});
        // The player manager is needed by Counted, which reads the hit statistics. The guarded
        // door is made last, since it takes its pose from bank 129 loaded above.
        new_PlayerMgr(root_);
        EvtMgr_SetRouteValue(-99);
        guarded_ = MakeDoor(9, kDoorClosed, 76);
    }
    void TearDown() override {
        // The route value outlives a test, so the mark -99 is put back before the world is torn
        // down. A test that finds 292 thus knows it was written during its own run.
        EvtMgr_SetRouteValue(-99);
        Doors::TearDown();
    }
    // Reads the count for the stage the player is in now; hits booked under another stage would
    // not appear.
    int Counted(int player) const { return pPlayerMgr->players[player]->stats[2][pPlayerMgr->players[player]->Stage()]; }
    CDOOR01* guarded_ = nullptr;
};

TEST_F(Triggers, Kind45CountsDamagingHitsButOpensOnAnotherKind) {
    STAGE_WORLD_OR_SKIP();
    CTRIGDOOR01* t = Place<CTRIGDOOR01>(Door(22, 45, kDoorClosed));
    HitMsgParam damage = Hit(kHitMsgDamage, 1), other = Hit(kHitMsgFictitious, 0);
    t->ColliHitMsg(&damage);
    t->ColliHitMsg(&other);
    EXPECT_EQ(Counted(1), 0) << "disarmed: nothing";
    EXPECT_EQ(t->m_state, kDoorClosed);
    // Message 10 arms the trigger. The same two hits just before it neither counted nor opened
    // anything.
    t->Message(10, 0);
    // Seven damaging hits are more than the five that open the other kinds, so they show that kind
    // 45 counts damage without ever opening on it.
    for (int i = 0; i < 7; ++i) t->ColliHitMsg(&damage);
    EXPECT_EQ(Counted(1), 7);
    EXPECT_EQ(t->m_state, kDoorClosed);
    EXPECT_EQ(guarded_->m_state, kDoorClosed);
    t->ColliHitMsg(&other);
    EXPECT_EQ(t->m_state, kDoorOpening);
    EXPECT_EQ(guarded_->m_state, kDoorOpening) << "the doors of id 76 open";
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
}

TEST_F(Triggers, OtherKindsOpenOnTheFifthDamagingHit) {
    STAGE_WORLD_OR_SKIP();
    CTRIGDOOR01* t = Place<CTRIGDOOR01>(Door(22, 9, kDoorClosed));
    t->Message(10, 0);
    HitMsgParam damage = Hit(kHitMsgDamage);
    for (int i = 0; i < 4; ++i) t->ColliHitMsg(&damage);
    EXPECT_EQ(t->m_state, kDoorClosed);
    t->ColliHitMsg(&damage);
    EXPECT_EQ(t->m_state, kDoorOpening);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
}

TEST_F(Triggers, TheObjectOfVariation14FiresOnTheSixthDamagingHit) {
    STAGE_WORLD_OR_SKIP();
    CTRIGOBJ01* o = Place<CTRIGOBJ01>(Door(23, 14, 0));
    EXPECT_EQ(o->m_Disable, 0);
    HitMsgParam damage = Hit(kHitMsgDamage), blast = Hit(kHitMsgDamage, 0, -1);
    o->ColliHitMsg(&damage);
    EXPECT_EQ(o->m_hitPoints, 5) << "disarmed";
    o->Message(10, 0);
    for (int i = 0; i < 10; ++i) o->ColliHitMsg(&blast);
    EXPECT_EQ(o->m_hitPoints, 5) << "blasts are ignored";
    // The object starts with 5 hit points, and five damaging hits do not fire it yet; the sixth
    // does.
    for (int i = 0; i < 5; ++i) o->ColliHitMsg(&damage);
    EXPECT_EQ(o->m_triggered, 0);
    EXPECT_EQ(guarded_->m_state, kDoorClosed);
    o->ColliHitMsg(&damage);
    EXPECT_EQ(o->m_triggered, 1);
    EXPECT_EQ(guarded_->m_state, kDoorOpening);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    EXPECT_EQ(o->m_Disable, 1) << "its body leaves the scans";
    // Only the six armed, damaging hits are booked: neither the disarmed one nor the ten blasts.
    // The hit after firing adds nothing either.
    EXPECT_EQ(Counted(0), 6);
    o->ColliHitMsg(&damage);
    EXPECT_EQ(Counted(0), 6);
}

TEST_F(Triggers, ABlastOnTheAreaEdgeOpensKind46Once) {
    STAGE_WORLD_OR_SKIP();
    Motions(111, 89, {{84, 40.0f}, {88, 60.0f}, {83, 50.0f}});
    SArticleCreateParam r = Door(22, 46, kDoorOpen);
    r.position[0] = 100.0f;
    // 0x4000 is a quarter of the 0x10000 units in a full turn.
    r.rotation[1] = 0x4000;
    CTRIGDOOR01* t = Place<CTRIGDOOR01>(r);
    // The area's corner (-35, 0, -12.5) and (0, 0, -12.5) turned a quarter about y and moved.
    const KfVectorQXGL c0 = t->m_area[0], c1 = t->m_area[1];
    // The middle of the edge between the first two corners, (-17.5, 0, -12.5) before the turn.
    // Built from the door's own turned corners, it lies on the edge without the test repeating the
    // rotation. A point on the edge counts as inside.
    const KfVectorQXGL mid = {(c0.x + c1.x) * 0.5f, 0.0f, (c0.z + c1.z) * 0.5f, 1.0f};
    EXPECT_TRUE(t->InBlastArea(mid));
    EXPECT_TRUE(t->InBlastArea(t->m_area[2]));
    EXPECT_FALSE(t->InBlastArea({100.0f + 40.0f, 0, 0, 1}));
    EXPECT_FALSE(t->InBlastArea({100.0f, 0, 40.0f, 1}));
    // A blast outside the area must not use up the trigger, so the one on the edge still fires it.
    t->Blast({500, 0, 500, 1});
    EXPECT_EQ(t->m_triggered, 0);
    t->Blast(mid);
    EXPECT_EQ(t->m_triggered, 1);
    EXPECT_EQ(t->m_state, kDoorClosing);
    EXPECT_EQ(guarded_->m_state, kDoorOpening);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    // The refusal comes from the trigger having fired, not from the state alone: other doors also
    // take open requests, but this one keeps closing.
    t->Message(2, 0);
    EXPECT_EQ(t->m_state, kDoorClosing) << "a triggered door ignores open requests";
    EXPECT_TRUE(Quads(t).empty()) << "nor does it block once blown";
}

// ---- shutters -----------------------------------------------------------------------------------

class Shutters : public Doors {
protected:
    void SetUp() override {
        Doors::SetUp();
        if (!ready_) return;
        ModelAndEffects();
        // Entries 7 and 8 last 400 frames, so that the effect at frame 309 falls inside them.
        Motions(139, 9, {{4, 50.0f}, {5, 20.0f}, {6, 50.0f}, {7, 400.0f}, {8, 400.0f}});
    }
};

TEST_F(Shutters, CloseSuccessSlamsStartsTheEffectAt309AndReturnsToRest) {
    STAGE_WORLD_OR_SKIP();
    CSHUTTER_ST2_LIFT* s = Place<CSHUTTER_ST2_LIFT>(Door(25, 0, 1));
    EXPECT_EQ(s->m_motion.m_pIds[0].index, 5);
    s->Message(13, 0);
    EXPECT_EQ(Played(kCueSlam), 0) << "carried out by the next Main";
    s->Main();
    EXPECT_EQ(Played(kCueSlam), 1);
    EXPECT_EQ(s->m_state, 10);
    EXPECT_EQ(s->m_motion.m_pIds[0].index, 7);
    // The Main that carried out the request already moved the motion to frame 1, so 307 more reach
    // 308, the last frame without the effect.
    Run(s, 307);
    EXPECT_EQ(s->m_motion.m_pFrame[0], 308.0f);
    EXPECT_EQ(s->m_pTrunk, nullptr);
    s->Main();
    ASSERT_NE(s->m_pTrunk, nullptr) << "frame 309";
    EXPECT_EQ(s->m_effectStarted, 1);
    // 309 + 91 = 400. The shutter leaves state 10 only once the last frame is passed, which takes
    // one further Main.
    Run(s, 91);
    EXPECT_EQ(s->m_state, 10) << "frame 400 reached, not passed";
    s->Main();
    EXPECT_EQ(s->m_state, 1);
    CTrunk* trunk = s->m_pTrunk;
    s->Message(13, 0);
    // 320 Mains carry the second closing past frame 309 again; the unchanged trunk pointer shows
    // that no new effect was made.
    Run(s, 320);
    EXPECT_EQ(s->m_pTrunk, trunk) << "the effect plays once";
}

TEST_F(Shutters, OfTwoRequestsInAFrameTheLastWins) {
    STAGE_WORLD_OR_SKIP();
    CSHUTTER_ST2_LIFT* s = Place<CSHUTTER_ST2_LIFT>(Door(25, 0, 1));
    // A request waits for the next Main and a later one replaces it, so neither state 10 nor its
    // slam comes about. In the second pair, 14 replaces 15 and leads to state 11 with a single
    // slam.
    s->Message(13, 0);
    s->Message(2, 0);
    s->Main();
    EXPECT_EQ(s->m_state, 6);
    EXPECT_EQ(Played(kCueSlam), 0);
    s->Message(15, 0);
    s->Message(14, 0);
    s->Main();
    EXPECT_EQ(s->m_state, 11);
    EXPECT_EQ(Played(kCueSlam), 1);
}

TEST_F(Shutters, SidesOfTheDividingLine) {
    STAGE_WORLD_OR_SKIP();
    Motions(157, 32, {});
    CSHUTTER_ST2_LIFT* lift = Place<CSHUTTER_ST2_LIFT>(Door(25, 0, 1));
    CSHUTTER01* plain = Place<CSHUTTER01>(Door(26, 33, kDoorOpen));
    CSHUTTER01* k34 = Place<CSHUTTER01>(Door(26, 34, kDoorOpen));
    struct Case {
        KfVectorQXGL point;
        int lift, plain, k34;
    };
    // The sides depend on z here: the lift gives 1 for z of 0 and -10, kind 33 for -10 alone, and
    // kind 34 for 0 and 10. The point on the line is what separates the lift from kind 33.
    const Case cases[] = {
        {{50, 0, 0, 1}, 1, 0, 1},    // on the line
        {{50, 3, 10, 1}, 0, 0, 1},   // height does not count
        {{-20, 0, -10, 1}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        KfVectorQXGL p = c.point;
        int side = -1;
        lift->GetParam(1, &p, &side);
        EXPECT_EQ(side, c.lift) << p.x << " " << p.z;
        plain->GetParam(1, &p, &side);
        EXPECT_EQ(side, c.plain) << p.x << " " << p.z;
        k34->GetParam(1, &p, &side);
        EXPECT_EQ(side, c.k34) << p.x << " " << p.z;
    }
}

TEST_F(Shutters, Kind33StartsItsEffectAtFrame38OfTheClosing) {
    STAGE_WORLD_OR_SKIP();
    // Both motions are longer than 38 frames, so the effect's frame is reached before either could
    // end.
    Motions(157, 32, {{25, 50.0f}, {31, 60.0f}});
    CSHUTTER01* s = Place<CSHUTTER01>(Door(26, 33, kDoorOpen));
    EXPECT_EQ(s->m_motion.m_pIds[0].index, 25) << "its own pose";
    s->Message(3, 0);
    ASSERT_EQ(s->m_state, kDoorClosing);
    // Unlike the lift, this shutter begins closing within the message itself, so 37 Mains stand at
    // frame 37 and the next one reaches 38.
    Run(s, 37);
    EXPECT_EQ(s->m_pTrunk, nullptr);
    s->Main();
    EXPECT_NE(s->m_pTrunk, nullptr);
    EXPECT_EQ(s->m_effectStarted, 1);
}

}  // namespace
