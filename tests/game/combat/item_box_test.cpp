// Item boxes and their items: counted hits and the break, kinds from the box code, the fly-out
// and the three-fold frog, the blast kinds, the floating box, and collecting each item: the
// bell's rings and cooldown, the bus's twenty hits, the life item's flight, item changes; the
// data tree's article effect set breaking a box of every kind.
#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/item_box.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/stage/float_obj.h"
#include "renderer/qb_camera.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

// SetUp fills this bank with entries 0 to 55, so an entry number used with it has to stay below
// 56.
constexpr int kBank = 60;
constexpr int kArticleNative = 54, kArticleResource = 55;
// Length of the generated trunks, and so of a box's fly-out. Waits in the tests are built on it,
// for example 12 + 2 frames before the fly-out must have ended.
constexpr float kFlightFrames = 12.0f;
// Object 0 (entry 1) a red box, object 13 (item 3, entry 15) green.
constexpr int kRedBoxEntry = 1, kRedBoxObject = 0, kGreenItemEntry = 15;
constexpr float kRed[4] = {1, 0, 0, 1}, kGreen[4] = {0, 1, 0, 1};

// One trunk whose branches (none started by itself) carry these ids; it ends after `frames`.
std::vector<uint8_t> Effect(const std::vector<int>& ids, float frames) {
    UbTrunkData t;
    t.endFrame = frames;
    for (int id : ids) {
        UbBranchData b;
        b.flags = 0;
        b.id = id;
        b.endFrame = frames;
        t.branches.push_back(b);
    }
    return WriteUbda({t}).bytes;
}

// Zero-fills the message, then sets what the tests vary. The defaults make a counted hit; a part
// of -1 marks a blast, which does not count towards the break.
HitMsgParam Shot(int player, int kind = kHitMsgDamage, int part = 0) {
    HitMsgParam h = {};
    h.kind = kind;
    h.player = player;
    h.part = part;
    return h;
}

// Length of the matrix's first axis, elements 0 to 2. For a rotation with a uniform scale this is
// the scale, so an object drawn at three times its size gives 3.
float AxisLength(const KfMatrixQXGL& m) { return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]); }

class ItemBoxes : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        // A world that is not ready leaves playerRoot_ null; TearDown's delete of null does
        // nothing, and each test skips itself by its first macro.
        if (!ready_) return;
        const float grey[4] = {0.6f, 0.6f, 0.6f, 1.0f};
        WriteBank(kBank, [&](BankWriter* w) {
            // Each pass adds exactly one entry, so the loop index and the entry number stay equal.
            // The special entries must be tested before the final else, which makes a grey cube of
            // what is left.
            for (int e = 0; e < 56; ++e) {
                if (e == 0)
                    w->AddChunk(0, Effect({10, 11, 20, 21, 8000, 8001, 8100, 8101}, kFlightFrames));
                else if (e == 3 || e == kArticleResource)
                    w->AddChunk(0, WriteUbrs({}).bytes);
                else if (e == kArticleNative)
                    w->AddChunk(0, Effect({1000, 1001, 1002, 1003, 2000, 2001, 2002, 2003, 3000, 3001, 3002, 3003,
                                           4000, 4001, 4002, 4003, 5000, 5001, 5002, 5003, 6000, 6001, 6002, 6003,
                                           7000, 7001, 7002},
                                          kFlightFrames));
                else if (e == 52 || e == 53)
                    w->Add(0, "QMOT", motiontest::MotionFile(0, 10, {motiontest::Move(0, 0, 10, {0, 0, 0}, {0, 1, 0})}));
                else if (e == kRedBoxEntry)
                    w->Add(0, "QMDL", QxModelFile(QxFxCube(2.0f, kRed)));
                else if (e == kGreenItemEntry)
                    w->Add(0, "QMDL", QxModelFile(QxFxCube(1.0f, kGreen)));
                else
                    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));
            }
        });
        // Loading reads the bank just written, so it cannot move above WriteBank. A failed
        // assertion here leaves SetUp at once, before the players exist.
        ASSERT_EQ(pArticleMgr->m_pDiamante[0]->Load(kBank, 0, 3), 1);
        ASSERT_EQ(ArticleMgr_SetUlfrexiaData(kBank, kArticleNative, kArticleResource), 1);
        attack_ = new CAttackColliMgr(root_);
        // The players hang from a root in a task system of their own, apart from root_, so
        // TearDown has to delete that root itself.
        playerRoot_ = new MlTask(&players_);
        new_GunMgr(playerRoot_);
        new_PlayerMgr(playerRoot_);
    }
    void TearDown() override {
        // The players and guns go first, while the stage world they were made in still stands.
        delete playerRoot_;
        playerRoot_ = nullptr;
        StageWorld::TearDown();
    }
    // Makes an article of code 20 from the fixture's bank. Object numbers pass over entries 0 and
    // 3, which hold no model, so object 10 is entry 12, one of the grey cubes.
    CITEM00* Box(int code, KfVectorQXGL at = {0, 0, -40, 1}) {
        return Place<CITEM00>(Record(20, code, kBank, 10, at));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static CPlayer& P(int i) { return *pPlayerMgr->players[i]; }
    // Shoots the box open with player `player` and runs until its item waits to be shot.
    void OpenBox(CITEM00* box, int player = 0) {
        for (int i = 0; i < 3; ++i) {
            HitMsgParam h = Shot(player);
            box->m_pEnclosure->ColliHitMsg(&h);
        }
        // Bounded, so an item that never reaches state 4 ends the loop instead of hanging the
        // test. Callers check the state themselves.
        for (int i = 0; i < 60 && box->m_pInner->GetState() != 4; ++i) Frame();
    }
    // Hands the hit straight to the item without a collision scan, so it arrives even while
    // m_Disable is 1. The life item's test relies on this to shoot an item in flight.
    void ShootItem(CITEM00* box, int player) {
        HitMsgParam h = Shot(player);
        box->m_pInner->ColliHitMsg(&h);
    }

    CAttackColliMgr* attack_ = nullptr;
    MlTaskSystem players_;
    MlTask* playerRoot_ = nullptr;
};

TEST_F(ItemBoxes, ABoxBreaksOnTheThirdCountedHitAndItsItemWaitsToBeShot) {
    STAGE_WORLD_OR_SKIP();
    // The low byte is the item and the part above it the kind plus one: 0x0203 gives kind 2 - 1 =
    // 1 and item 3.
    CITEM00* box = Box(0x0203);
    ASSERT_EQ(box->m_kind, 1);
    CItemBoxEnclosure* e = box->m_pEnclosure;
    CItemBoxInner* item = box->m_pInner;
    EXPECT_EQ(e->m_Disable, 0);
    EXPECT_EQ(item->m_Disable, 1) << "the hidden item cannot be shot";
    // Pushes, blasts and other kinds do not count; each counted shot is a hit for its player.
    for (HitMsgParam h : {Shot(0, kHitMsgPush), Shot(0, kHitMsgDamage, -1), Shot(0, kHitMsgFictitious), Shot(0),
                          Shot(1)}) {
        e->ColliHitMsg(&h);
        Frame();
    }
    // Of the five messages only the last two are counted shots, one from each player, so the box
    // stands one hit short of breaking.
    EXPECT_EQ(e->m_hitCount, 2);
    EXPECT_EQ(e->GetState(), 0);
    EXPECT_EQ(P(0).stats[2][P(0).Stage()] + P(1).stats[2][P(1).Stage()], 2);
    EXPECT_EQ(Played(162079), 0);
    HitMsgParam third = Shot(1);
    e->ColliHitMsg(&third);
    Frame();
    EXPECT_EQ(e->GetState(), 1) << "flying out";
    EXPECT_EQ(e->m_Disable, 1);
    EXPECT_EQ(Played(162079), 1);
    ASSERT_NE(e->m_ppTrunk[0], nullptr);
    ASSERT_NE(e->m_ppTrunk[1], nullptr) << "a box with an item starts its second break trunk";
    // Branch 1003 is this kind's break branch 1000 plus 3, the fly-out. It exists in the bank
    // because SetUp wrote it into entry 54.
    EXPECT_TRUE(e->m_ppTrunk[1]->IsBranchRunning(1003));
    EXPECT_EQ(item->GetState(), 3) << "the item comes out with the box's fly-out";
    EXPECT_EQ(item->m_Disable, 1);
    Frames(int(kFlightFrames) + 2);
    EXPECT_EQ(e->GetState(), 2) << "the fly-out ended";
    // The item still needs some frames after the fly-out to get from state 3 to state 4, where it
    // can be shot.
    Frames(10);
    ASSERT_EQ(item->GetState(), 4);
    EXPECT_EQ(item->m_Disable, 0);
    // Read just before the shot, so the check below sees the gain of this one item.
    const int before = P(1).itemCount[0];
    ShootItem(box, 1);
    Frame();
    EXPECT_EQ(item->GetState(), 6);
    EXPECT_EQ(P(1).itemCount[0], before + 1) << "item 3 is player message 1 value 0 to its shooter";
    EXPECT_EQ(item->m_Disable, 1);
}

// The tree's article effect set, loaded as a stage's script loads it, has the break and fly-out
// branches of every kind of box that breaks (its sparks start with them), and the item waits.
TEST_F(ItemBoxes, TheTreesArticleEffectSetBreaksEveryKindAndFliesTheItemOut) {
    STAGE_WORLD_OR_SKIP();
    WriteBank(kDtArticleEffectBank, [](BankWriter* w) { DtStageContent(kDtArticleEffectBank, w); });
    // Both entries are checked for their data kind before loading, so a misplaced entry fails here
    // and not later as a missing branch.
    ASSERT_EQ(DataMgr_GetKind(kDtArticleEffectBank, kDtArticleEffectNative), kDataEffect);
    ASSERT_EQ(DataMgr_GetKind(kDtArticleEffectBank, kDtArticleEffectResource), kDataEffectResource);
    // Replaces the set that SetUp gave the article manager. It has to come before the boxes below
    // break, as their trunks are looked up in it.
    ASSERT_EQ(ArticleMgr_SetUlfrexiaData(kDtArticleEffectBank, kDtArticleEffectNative, kDtArticleEffectResource), 1);
    // A kind of each break branch and fly-out, the floating box and a blast.
    for (int kind : {1, 2, 3, 6, 8, 17}) {
        SCOPED_TRACE(kind);
        // Builds the code back from the kind, the reverse of the box's own reading. Kind 17 gives
        // 18 << 8 | 3, which is 0x1203.
        CITEM00* box = Box((kind + 1) << 8 | 3);
        ASSERT_EQ(box->m_kind, kind);
        CItemBoxEnclosure* e = box->m_pEnclosure;
        // Three hits within one frame all count: no step is needed between them.
        for (int i = 0; i < 3; ++i) {
            HitMsgParam h = Shot(0);
            e->ColliHitMsg(&h);
        }
        Frame();
        ASSERT_NE(e->m_ppTrunk[0], nullptr);
        EXPECT_TRUE(e->m_ppTrunk[0]->IsBranchRunning(e->m_pRow->breakBranch));
        ASSERT_NE(e->m_ppTrunk[1], nullptr);
        EXPECT_TRUE(e->m_ppTrunk[1]->IsBranchRunning(e->m_pRow->breakBranch + 3));
        EXPECT_EQ(e->GetState(), 1) << "flying out";
        // Waits for the end of the fly-out for up to four times the effect's length, since the
        // tree's trunks do not share kFlightFrames.
        for (int i = 0; i < 4 * int(kDtItemBoxEffectFrames) && e->GetState() == 1; ++i) Frame();
        EXPECT_EQ(e->GetState(), 2) << "the fly-out ended";
        EXPECT_EQ(box->m_pInner->GetState(), 4) << "the item waits to be shot";
        // The box is removed and one frame run before the next kind, so that a single box is in
        // the world at a time.
        box->Vanish();
        Frame();
    }
}

TEST_F(ItemBoxes, TheBoxCodePicksKindAndItem) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int code, kind, item;
        bool shows;
    };
    // 0x1403 gives kind 0x14 - 1 = 19. 0x1503 would give 20, past the last kind, and falls back to
    // 0; so does 0x150203, which shows that bits above the second byte are not cut off. Items 0x0B
    // and 0xFF lie beyond the table and become the empty item 0.
    const Case cases[] = {
        {0x0204, 1, 4, true},  {0x1403, 19, 3, true}, {0x0103, 0, 3, true},   {0x1503, 0, 3, true},
        {0x150203, 0, 3, true}, {0x0100, 0, 0, false}, {0x010B, 0, 0, false}, {0x01FF, 0, 0, false},
    };
    EXPECT_EQ(CITEM00::Registered(), 1);
    for (const Case& c : cases) {
        SArticleCreateParam rec = Record(20, c.code, kBank, 10, {0, 0, -40, 1});
        ASSERT_EQ(ArticleMgr_CreateArticle(&rec), 1) << "the factory makes code 20";
        CITEM00* box = nullptr;
        // The factory returns only a status, so the box is found by its code among the manager's
        // articles. dynamic_cast gives null for an empty slot or an article of another type, which
        // skips both.
        for (CArticleBase* a : pArticleMgr->m_pArticle)
            if (auto* b = dynamic_cast<CITEM00*>(a))
                if (b->m_code == c.code) box = b;
        ASSERT_NE(box, nullptr) << std::hex << c.code;
        EXPECT_EQ(box->m_kind, c.kind) << std::hex << c.code;
        EXPECT_EQ(box->GetItemNo(), c.item) << std::hex << c.code;
        Frames(3);
        if (c.kind == 0) {
            EXPECT_EQ(box->GetEnclosureState(), 2) << "a kind-0 box is open from the start";
            EXPECT_EQ(box->m_pEnclosure->m_Disable, 1);
            EXPECT_EQ(box->m_pInner->GetState(), c.shows ? 4 : 0) << std::hex << c.code;
            // A kind-0 box with the empty item has no model at all, so state 0 and a null pointer
            // go together.
            EXPECT_EQ(box->m_pInner->m_pModel != nullptr, c.shows) << std::hex << c.code;
        }
        box->Vanish();
        Frame();
    }
}

TEST_F(ItemBoxes, TheFrogSkipsTheFlyOutAtThreeTimesItsSize) {
    STAGE_WORLD_OR_SKIP();
    // Item 8 is the frog and item 0 the empty item. Both boxes are of kind 1, so a difference in
    // how they open comes from the item alone.
    for (int item : {8, 0}) {
        CITEM00* box = Box(0x0200 | item);
        for (int i = 0; i < 3; ++i) {
            HitMsgParam h = Shot(0);
            box->m_pEnclosure->ColliHitMsg(&h);
        }
        Frame();
        if (item == 8) {
            EXPECT_EQ(box->GetEnclosureState(), 2);
            EXPECT_FLOAT_EQ(AxisLength(box->GetEnclosureAppearMatrix()), 3.0f);
            // The frog's box opens first, and its item is seen in state 3 after one more step.
            Frame();
            EXPECT_EQ(box->m_pInner->GetState(), 3);
        } else {
            EXPECT_EQ(box->GetEnclosureState(), 1) << "an empty box still flies out";
            EXPECT_EQ(box->m_pEnclosure->m_ppTrunk[1], nullptr) << "with only its first break trunk";
            // Forty frames is well past the 12-frame fly-out, so state 0 means that nothing comes
            // out and not that it is still to come.
            Frames(40);
            EXPECT_EQ(box->m_pInner->GetState(), 0) << "and nothing comes out";
        }
    }
}

TEST_F(ItemBoxes, BlastKindsHurtWithinFifteenUnitsForTheirBreaker) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int code, breaker;
        bool blast;
    };
    // The codes give kinds 6, 16, 6 and 1. The third case repeats the first with breaker -1 and
    // must not blast, so a blast needs both a blast kind and a player to credit.
    for (const Case& c : {Case{0x0703, 1, true}, Case{0x1103, 0, true}, Case{0x0703, -1, false}, Case{0x0203, 1, false}}) {
        g_combatLog.clear();
        // The two bodies stand 14 and 17 to the side of the box, one on either side of the
        // fifteen-unit reach.
        LoggingChara near("near", Standing(14, -40), 3);
        LoggingChara far("far", Standing(17, -40), 3);
        CITEM00* box = Box(c.code);
        for (int i = 0; i < 3; ++i) {
            HitMsgParam h = Shot(c.breaker);
            box->m_pEnclosure->ColliHitMsg(&h);
        }
        Frame();
        Frame();
        int nearHits = 0, farHits = 0;
        for (const LoggedMsg& l : g_combatLog) {
            // Only blast messages carry part -1; whatever else reached the log is left out of the
            // count.
            if (l.msg.part != -1) continue;
            nearHits += l.to == "near";
            farHits += l.to == "far";
            EXPECT_EQ(l.msg.player, c.breaker);
        }
        EXPECT_EQ(box->GetEnclosureState() != 0, true) << std::hex << c.code;
        EXPECT_EQ(nearHits, c.blast ? 1 : 0) << std::hex << c.code << " " << c.breaker;
        EXPECT_EQ(farHits, 0) << std::hex << c.code;
        if (c.blast) {
            // The box stands at height 0, so the blast is centred 3 above its place.
            EXPECT_FLOAT_EQ(box->m_pEnclosure->m_blast.center.y, 3.0f);
        }
        box->Vanish();
        Frame();
    }
}

TEST_F(ItemBoxes, AFloatingBoxBobsFromItsFirstFrame) {
    STAGE_WORLD_OR_SKIP();
    // 0x09 - 1 is kind 8, the kind that gets a float.
    CITEM00* box = Box(0x0903, {0, 10, -40, 1});
    ASSERT_NE(box->m_pFloat, nullptr);
    CItemBoxEnclosure* e = box->m_pEnclosure;
    // The cast turns the float's pointer into a pointer to its mount base, the type of m_pCarrier,
    // so both sides name the same base object.
    EXPECT_EQ(e->m_pCarrier, static_cast<CIArticle_Mount*>(box->m_pFloat));
    // A copy, because m_place changes with each step of the float. Element 13 is the height.
    const KfMatrixQXGL start = e->m_place;
    EXPECT_NE(start[13], 10.0f) << "placed on the float, not at the article";
    EXPECT_NEAR(start[13], 10.0f - 1.0f, 1.0f) << "the float's bottom face, a cube's half below its lift";
    Frame();
    EXPECT_NE(e->m_place[13], start[13]) << "it moves with the float on the first frame";
    EXPECT_EQ(e->m_pMatrix[0][13], e->m_place[13]) << "its break effects follow the float";
    OpenBox(box);
    const float broken = e->m_pMatrix[0][13];
    Frames(5);
    // Exact equality is meant: after the break the effect matrix is no longer written, while the
    // next check shows the float still moving.
    EXPECT_EQ(e->m_pMatrix[0][13], broken) << "and stay where it broke";
    EXPECT_NE(box->m_pFloat->GetMountMatrix(0)[13], broken);
}

TEST_F(ItemBoxes, TheBellRingsTwentyTimesWithACooldown) {
    STAGE_WORLD_OR_SKIP();
    CITEM00* box = Box(0x0107);
    Frames(2);
    CItemBoxInner* bell = box->m_pInner;
    ASSERT_EQ(bell->GetState(), 4);
    // The counts and rings are summed over both players, so it does not matter whose shot falls on
    // the frame that rings.
    const int before = P(0).itemCount[4] + P(1).itemCount[4];
    // Shot every frame, alternately by both players: a ring every sixth frame.
    int frames = 0, cues = 0;
    while (bell->GetState() == 4 && frames < 400) {
        ShootItem(box, frames % 2);
        // Cleared between the shot and the step. The bell's cue is played in the step, not when
        // the hit arrives, so this counts at most the cue of the present frame.
        ClearCues();
        Frame();
        cues += Played(75665);
        ++frames;
        const int rings = bell->m_rings[0] + bell->m_rings[1];
        if (frames == 1) {
            EXPECT_EQ(cues, 1);
        } else if (frames == 6) {
            EXPECT_EQ(rings, 1) << "cooling for five frames";
        } else if (frames == 7) {
            EXPECT_EQ(rings, 2);
        }
    }
    EXPECT_EQ(bell->GetState(), 6) << "collected at twenty rings";
    // Rings come on frames 1, 7, 13 and so on; the twentieth comes 19 periods of six after the
    // first, on frame 115.
    EXPECT_EQ(frames, 1 + 19 * 6);
    EXPECT_EQ(P(0).itemCount[4] + P(1).itemCount[4] - before, 20);
    EXPECT_EQ(bell->m_rings[0] + bell->m_rings[1], 20);
    EXPECT_EQ(cues, 20);
}

TEST_F(ItemBoxes, HitsToCollectByItem) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int item, hits, value;
    };
    // The value is the index in itemCount, the item number less three: item 10 counts at 7, item 6
    // at 3.
    for (const Case& c : {Case{10, 20, 7}, Case{8, 1, 5}, Case{9, 1, 6}, Case{6, 1, 3}}) {
        CITEM00* box = Box(0x0100 | c.item);
        Frames(2);
        CItemBoxInner* item = box->m_pInner;
        ASSERT_EQ(item->GetState(), 4) << c.item;
        const int before = P(0).itemCount[c.value];
        for (int i = 0; i < c.hits; ++i) {
            EXPECT_EQ(item->GetState(), 4) << c.item << " after " << i;
            ShootItem(box, 0);
            Frame();
        }
        EXPECT_EQ(item->GetState(), 6) << c.item;
        // The bus adds one for its whole twenty hits, unlike the bell, which adds one for each
        // ring.
        EXPECT_EQ(P(0).itemCount[c.value], before + 1) << c.item;
        box->Vanish();
        Frame();
    }
}

TEST_F(ItemBoxes, TheMagicianZigzagsAndTheBusDrivesOnTheGround) {
    STAGE_WORLD_OR_SKIP();
    CITEM00* magician = Box(0x0209, {0, 2, -40, 1});
    OpenBox(magician);
    // The first three numbers are the place the bus drives to, 30 along x from where it starts.
    float target[5] = {30, 0, -40, 0, 0};
    CITEM00* bus = Box(0x010A, {0, 2, -40, 1});
    bus->SetParam(kItemParamBus, target);
    Frame();  // its first step
    const KfVectorQXGL m0 = magician->m_pInner->m_magicPos;
    Frames(42);  // a still hop, a rest, one hop
    const KfVectorQXGL m1 = magician->m_pInner->m_magicPos;
    // The hop may go to either side and up or down, so only its size is checked.
    EXPECT_NEAR(std::fabs(m1.x - m0.x), 2.5f, 1e-4f);
    EXPECT_NEAR(std::fabs(m1.y - m0.y), 3.75f, 1e-4f);
    Frames(30);
    // A reference taken after the frames have run. Elements 12 and 13 are the x and y of the bus.
    const KfMatrixQXGL& b = bus->m_pInner->m_base;
    EXPECT_FLOAT_EQ(b[13], 2.0f) << "held on the box's ground";
    EXPECT_GT(b[12], 2.0f) << "toward its target";
    EXPECT_NEAR(AxisLength(b), 3.0f, 1e-4f);
}

TEST_F(ItemBoxes, TheLifeItemCreditsItsShooterThroughItsFlight) {
    STAGE_WORLD_OR_SKIP();
    CITEM00* box = Box(0x0101);
    Frames(2);
    CItemBoxInner* item = box->m_pInner;
    ASSERT_EQ(item->GetState(), 4);
    // Both lives start below the maximum of 5, so a gained life can show for either player.
    P(0).life = P(1).life = 1;
    P(0).lifeMax = P(1).lifeMax = 5;
    ShootItem(box, 0);
    Frame();
    ASSERT_EQ(item->GetState(), 5) << "the icon flies to the player";
    EXPECT_EQ(item->m_Disable, 1);
    EXPECT_EQ(item->TrunkEnv(0), kEnvSprite);
    ShootItem(box, 1);  // the other player's shot during the flight
    EXPECT_EQ(P(0).life, 1) << "given at the flight's end";
    for (int i = 0; i < 30 && item->GetState() == 5; ++i) Frame();
    EXPECT_EQ(item->GetState(), 6);
    EXPECT_EQ(P(0).life, 2);
    // The second shot reached the item in flight, but the credit stays with the player whose shot
    // started it.
    EXPECT_EQ(P(1).life, 1);
}

TEST_F(ItemBoxes, Message9BeforeTheBreakChangesTheItem) {
    STAGE_WORLD_OR_SKIP();
    CITEM00* box = Box(0x0203);
    box->Message(9, 4);
    EXPECT_EQ(box->GetItemNo(), 4);
    box->Message(9, 57);
    EXPECT_EQ(box->GetItemNo(), 0) << "an item beyond the table is the empty item";
    EXPECT_EQ(box->m_pInner->m_pModel, nullptr);
    // The empty item can be changed again: the box holds item 5 now and opens with it like any
    // other.
    box->Message(9, 5);
    OpenBox(box, 1);
    ASSERT_EQ(box->m_pInner->GetState(), 4);
    const int before = P(1).itemCount[2];
    ShootItem(box, 1);
    Frame();
    EXPECT_EQ(P(1).itemCount[2], before + 1) << "item 5 came out";
}

TEST_F(ItemBoxes, AnIntactBoxDrawsItsModelAndAShownItemItsOwn) {
    STAGE_WORLD_OR_SKIP();
    CITEM00* box = Box(0x0203);
    CITEM00* bare = Box(0x0103);
    CITEM00* empty = Box(0x0100);
    Frames(2);
    struct Case {
        CITEM00* box;
        int entries;
    };
    for (const Case& c : {Case{box, 1}, Case{bare, 1}, Case{empty, 0}}) {
        // The entries are compared with the count before the draw, as other draws may already have
        // added some to this environment.
        const int before = Entries(kEnvGameScene);
        c.box->Draw();
        EXPECT_EQ(Entries(kEnvGameScene) - before, c.entries) << std::hex << c.box->m_code;
    }
}

TEST_F(ItemBoxes, TheBoxShowsUntilItBreaksAndABareItemShowsAtOnce) {
    STAGE_WORLD_OR_SKIP();
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(0.0f, 0.0f, 20.0f);
    camera->SetTarget(0.0f, 0.0f, 0.0f);
    camera->SetUpVector(0.0f, 1.0f, 0.0f);
    const auto centre = [this] { return Pixel(int(width_) / 2, int(height_) / 2); };
    CITEM00* box = Place<CITEM00>(Record(20, 0x0200, kBank, kRedBoxObject, {0, -1, 0, 1}));
    Frame();
    EXPECT_EQ(centre(), 0xFF0000u) << "the intact box";
    for (int i = 0; i < 3; ++i) {
        HitMsgParam h = Shot(0);
        box->m_pEnclosure->ColliHitMsg(&h);
    }
    Frames(2);
    // The pixel is 0xRRGGBB, so the shift leaves red alone: 0xFF for the intact box, below 0x40
    // once it is gone.
    EXPECT_LT(centre() >> 16, 0x40u) << "broken, and empty";
    box->Vanish();
    Place<CITEM00>(Record(20, 0x0103, kBank, kRedBoxObject, {0, 0, 0, 1}));
    Frames(3);
    EXPECT_EQ(centre(), 0x00FF00u) << "a kind-0 box shows its item, not a box";
}

}  // namespace

namespace {

// The generated tree's bank 60: the common effect set loads from entries 0 and 3, the items'
// models and motions are where the items read them, and a life item flies and gives a life.
using GeneratedItems = StageWorld;

TEST_F(GeneratedItems, TheCommonBankCarriesTheItems) {
    STAGE_WORLD_OR_SKIP();
    // This fixture has no SetUp of its own, so the test writes the bank, loads the common effects
    // and makes the players itself.
    WriteBank(kDtPlayerBank, [](BankWriter* w) { DtPlayerContent(kDtPlayerBank, w); });
    ASSERT_EQ(pArticleMgr->m_pDiamante[0]->Load(kDtPlayerBank, 0, 3), 1);
    for (int i = 0; i < kItemNumbers; ++i) {
        const SItemInnerRow& r = CItemBoxInner::Item00Table_Inner[i];
        // A row with a negative bank has no model to look up.
        if (r.bank >= 0) {
            EXPECT_NE(DataMgr_GetObject3D(r.bank, r.entry), nullptr) << i;
        }
    }
    EXPECT_NE(ArticleMotionOf(kDtPlayerBank, kDtItemBellMotion), nullptr);
    EXPECT_NE(ArticleMotionOf(kDtPlayerBank, kDtItemFrogMotion), nullptr);
    MlTaskSystem system;
    MlTask* players = new MlTask(&system);
    new_GunMgr(players);
    new_PlayerMgr(players);
    pPlayerMgr->players[0]->life = 1;
    pPlayerMgr->players[0]->lifeMax = 5;
    CITEM00* box = Place<CITEM00>(Record(20, 0x0101, kDtPlayerBank, 0, {0, 0, -40, 1}));
    Frame();
    Frame();
    ASSERT_EQ(box->m_pInner->GetState(), 4);
    HitMsgParam h = Shot(0);
    box->m_pInner->ColliHitMsg(&h);
    Frame();
    EXPECT_EQ(box->m_pInner->GetState(), 5);
    for (int i = 0; i < 60 && box->m_pInner->GetState() == 5; ++i) Frame();
    EXPECT_EQ(box->m_pInner->GetState(), 6);
    EXPECT_EQ(pPlayerMgr->players[0]->life, 2);
    // The players must go before the local task system they belong to leaves scope.
    delete players;
}

}  // namespace
