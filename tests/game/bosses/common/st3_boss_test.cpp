// The stage-3 boss on the data tree's banks: the graph's check and its walk (random branches,
// two branches in one frame, the saws' loop), its strikes, the damage by part, fight part,
// cancel window and life floor, and its thrown objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/bosses/common/st3_boss_missile.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player.h"
#include "game/director/game_mgr.h"
#include "game/effects/avp_diamante.h"
#include "utility/ulfrex/ufk_trunk.h"
#include "tests/game/bosses/common/st3_world.h"

namespace {

class St3Fight : public St3World {
protected:
    // Starts the boss in its fight state instead of the waiting state that Start uses by default.
    // One frame has already run on return. Null means that the arena did not start, so callers
    // assert on the result.
    CST3BOSSAI* Fight() {
        if (!Start(ST3BOSS_BOSS01)) return nullptr;
        return St3Boss();
    }
    // The boss put in `cell` with its motion started and no window, no floor.
    static void Put(CST3BOSSAI* b, int cell) {
        // The cell is entered first and the fields are set afterwards, so the values below hold
        // whatever entering the cell did to them.
        b->EnterCell(cell);
        b->m_fLifeFloor = 0.0f;
        // A million is far above the dearest hit used here, 125, so the window cannot empty by
        // accident and cancel the attack under test.
        b->m_fCancelGauge = b->m_fCancelGaugeMax = 1000000.0f;
        b->m_bCancelReached = 0;
        b->damageEnable = 1;
        // The guard is taken from the cell's own display bits, not left over from the cell before:
        // 1 when the weak point is closed, 0 when hits may count.
        b->m_iGuard = (Boss3AICellTable[cell].display & kSt3DispClosed) ? 1 : 0;
    }
    static HitMsgParam Hit(int part, int player = 0) {
        // Fields not named here are zero.
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = part;
        h.dir[2] = -1.0f;
        return h;
    }
    // Sums the whole row, so a test needs no knowledge of which entry a hit lands in. Compare the
    // totals before and after a shot, since the row may not start at zero.
    int HitsCounted() {
        int n = 0;
        for (int s : P(0).stats[2]) n += s;
        return n;
    }
};

TEST(St3BossGraph, TheCheckTakesTheTableAndRefusesAStrayTarget) {
    char why[128] = "";
    EXPECT_TRUE(Boss3AICheckGraph(Boss3AICellTable, kSt3BossCells, why, sizeof why)) << why;
    // The faults are planted in copies, because the table itself is shared with the boss and the
    // other tests.
    std::vector<Boss3AICell> cells(Boss3AICellTable, Boss3AICellTable + kSt3BossCells);
    struct Plant {
        int cell, branch;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own fault.
        void (*plant)(Boss3AICell*, int);
        const char* says;
    } kPlants[] = {
        {33, 0, [](Boss3AICell* c, int b) { c->branch[b].target = 79; }, "cell 33: go-to target 79"},
        {33, 0, [](Boss3AICell* c, int b) { c->branch[b].alt = 79; }, "cell 33: alternative 79"},
        {12, 0, [](Boss3AICell* c, int) { c->motion = kSt3BossMotionRows; }, "cell 12: motion row 29"},
        {9, 0, [](Boss3AICell* c, int) { c->place = -2; }, "cell 9: place row -2"},
    };
    for (const Plant& p : kPlants) {
        // A fresh copy per fault: the check then has just one thing to report, and the text can be
        // compared word for word. The planted 79 is one past the last cell, 78.
        std::vector<Boss3AICell> bad = cells;
        p.plant(&bad[size_t(p.cell)], p.branch);
        EXPECT_FALSE(Boss3AICheckGraph(bad.data(), kSt3BossCells, why, sizeof why));
        EXPECT_STREQ(why, p.says);
    }
    // A camera motion's number is no cell: a target past 78 there is no fault.
    std::vector<Boss3AICell> camera = cells;
    camera[22].branch[0].target = 142;
    EXPECT_TRUE(Boss3AICheckGraph(camera.data(), kSt3BossCells, why, sizeof why)) << why;
    // The graph names motions by number; its words hold their rows.
    EXPECT_EQ(m_UseMotionTable[Boss3AICellTable[39].motion].motion, 28);
    EXPECT_EQ(m_UseMotionTable[Boss3AICellTable[26].motion].motion, 16);
    // Cell 8 has no motion row. The check above accepted the table with this -1 in it, so -1 is a
    // legal entry and code indexing the motion table has to look for it first.
    EXPECT_EQ(Boss3AICellTable[8].motion, -1);
}

TEST(St3BossGraph, CellThirtyThreeGoesBackOrOnByTheDraw) {
    const Boss3AIBranch& b = Boss3AICellTable[33].branch[0];
    // The draw runs from 0 to 99 and is split in half: 49 is the last that goes back to cell 27,
    // 50 the first that goes on to 34.
    EXPECT_EQ(Boss3AIPick(b, 0), 27);
    EXPECT_EQ(Boss3AIPick(b, 49), 27);
    EXPECT_EQ(Boss3AIPick(b, 50), 34);
    EXPECT_EQ(Boss3AIPick(b, 99), 34);
    EXPECT_EQ(Boss3AIPick(Boss3AICellTable[12].branch[0], 99), 15) << "no alternative";
}

TEST(St3BossGraph, FightPartsAndTablesFollowTheCell) {
    // The cells sit on the edges between parts, such as 24 and 25, or 60 and 61. The part does not
    // simply grow with the cell: 48 is part 4, yet 51 is part 2 again, like 39.
    const struct {
        int cell, part;
        float weak, blast;
    } kCases[] = {{0, 0, 16.5f, 125}, {24, 0, 16.5f, 125}, {25, 1, 16, 125}, {39, 2, 1.9f, 25}, {43, 3, 2.75f, 25},
                  {48, 4, 1.5f, 25},  {51, 2, 1.9f, 25},   {52, 5, 2.9f, 25}, {60, 5, 2.9f, 25}, {61, 6, 3.6f, 25},
                  {67, 7, 17.5f, 125}, {78, 7, 17.5f, 125}};
    for (const auto& k : kCases) {
        EXPECT_EQ(St3BossFightPart(k.cell), k.part) << k.cell;
        EXPECT_FLOAT_EQ(DifficultyTableForWeakPoint[k.part][0][0], k.weak) << k.cell;
        EXPECT_FLOAT_EQ(DifficultyTableForSubweapon[k.part], k.blast) << k.cell;
    }
    EXPECT_FLOAT_EQ(DifficultyTableForWeakPoint[2][0][10], 1.3f) << "the rows are kept as they read";
    EXPECT_FLOAT_EQ(DifficultyTableForWeakPoint[1][0][13], 9.0f);
}

TEST_F(St3Fight, TheFightOpensInCellZeroWithAPlayerHeld) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->m_pCells, nullptr) << "the graph passed its check";
    EXPECT_EQ(b->m_iCell, 0);
    EXPECT_EQ(b->m_bHeld, 1);
    // With the floor at full life nothing is left above it, so hits cannot lower the boss's life
    // during the opening.
    EXPECT_FLOAT_EQ(b->m_fLifeFloor, b->hpMax);
    EXPECT_FLOAT_EQ(b->basePos.z, -142.0f) << "place row 1";
    EXPECT_EQ(b->m_motionNo, 26);
    Frame();
    EXPECT_NE(b->m_pEyeBlur, nullptr);
    EXPECT_NE(b->m_pSawSmokeL, nullptr);
    EXPECT_NE(b->m_pSawSmokeR, nullptr);
    // A play that ends lets go of its link.
    b->m_pEyeBlur->Kill();
    // The link is cleared by the boss during its frames, not by Kill itself, so the check comes
    // after they have run.
    Frame();
    Frame();
    EXPECT_EQ(b->m_pEyeBlur, nullptr);
}

TEST_F(St3Fight, TwoBranchesHoldingInOneFrameBothAct) {
    STAGE_WORLD_OR_SKIP();
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    Put(b, 10);
    // Put left a million here. Zeroing it shows that the window read below was opened by the
    // branch.
    b->m_fCancelGaugeMax = b->m_fCancelGauge = 0.0f;
    // At this camera frame both of the cell's branches hold. A walk that stopped at the first one
    // would open the window but never reach cell 11.
    SetCamFrame(540.0f);
    Frame();
    EXPECT_EQ(b->m_iCell, 11);
    EXPECT_FLOAT_EQ(b->m_fCancelGaugeMax, 0.25f * b->hpMax) << "the window of cell 10's first branch";
    // Window and floor fit together: with a full life of 1000, the window is 250 and the floor
    // 750, so emptying the window from full life ends on the floor.
    EXPECT_FLOAT_EQ(b->m_fLifeFloor, 0.75f * b->hpMax);
    EXPECT_EQ(b->m_bCancelGaugeShown, 1);
}

TEST_F(St3Fight, TheSawsLoopByTheirCells) {
    STAGE_WORLD_OR_SKIP();
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    // The world's sound manager hands out no players: a handle of none stands in, which the
    // sound manager answers with nothing.
    ASSERT_EQ(b->m_iSawHandle, -1);
    b->m_iSawHandle = 7;
    Put(b, 38);
    SetCamFrame(260.0f);
    Frame();
    EXPECT_EQ(b->m_iCell, 39);
    EXPECT_EQ(b->m_iSawType, 1) << "0xa0008";
    // Cell 60's first branch at frame 260 stops the saws; the same frame's go-to shows the boss
    // again in cell 61, its saws idling.
    Put(b, 60);
    // The branch is run by itself because a whole frame would go on to cell 61 and replace the
    // stopping state, 2, with the idling one, 0, before it could be read.
    b->Act(Boss3AICellTable[60].branch[0]);
    EXPECT_EQ(b->m_iSawType, 2) << "0xa000e, the saws stopping";
    Put(b, 60);
    Frame();
    SetCamFrame(260.0f);
    Frame();
    EXPECT_EQ(b->m_iCell, 61);
    EXPECT_EQ(b->m_iSawType, 0) << "0xa0009";
    // The made-up handle is taken back so that the teardown does not meet it.
    b->m_iSawHandle = -1;
}

TEST_F(St3Fight, AStrikeHurtsUnlessItsWindowWasBrokenOrItsGrabFreed) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    struct Case {
        int cell;
        bool cancelled, held, hurts, cue;
    } kCases[] = {
        {16, false, true, true, true}, {16, true, true, false, true}, {3, false, true, true, false},
        {3, false, false, false, false},
    };
    for (const Case& k : kCases) {
        Put(b, k.cell);
        b->m_bHeld = k.held ? 1 : 0;
        b->m_bCancelled = k.cancelled ? 1 : 0;
        // An earlier case may have hurt the player. Time left on this timer would make the next
        // strike miss for the wrong reason.
        P(0).invincibleTimer = 0;
        // One frame in the cell arms the strike; the pending flag is checked before the motion is
        // moved on.
        Frame();
        ASSERT_EQ(b->m_bStrikePending, 1) << k.cell;
        const int life = P(0).life;
        ClearCues();
        b->SetFrameNo(float(Boss3AICellTable[k.cell].strike) + 1.0f);
        // Both frame numbers now lie past the strike frame, so there is no crossing left to see.
        // The pending flag has to be what makes the strike land, once.
        b->m_fPrevFrame = b->GetFrameNo();
        Frame();
        EXPECT_EQ(b->m_bStrikePending, 0) << k.cell;
        EXPECT_EQ(P(0).life < life, k.hurts) << "cell " << k.cell << (k.cancelled ? " cancelled" : "")
                                             << (k.held ? "" : " freed");
        // The cue goes with the cell, not with the harm done: cell 16 plays it even when its
        // strike was cancelled, and cell 3 is silent even when it hurts.
        EXPECT_EQ(Played(0xa0004) > 0, k.cue) << k.cell;
        EXPECT_EQ(b->m_iGuard, 4) << "no hits count from the strike on";
    }
}

TEST_F(St3Fight, HitsCostByPartFightPartAndFloor) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    // The damage depends on difficulty, so it is pinned to 0 before the figures below are
    // compared.
    game_->rank = 0;
    ASSERT_EQ(GmMgr_GetGameDifficulty(), 0);
    // Part 35 is the weak point and costs the table's full 16.5; part 3 costs a tenth of that,
    // 1.65. The armour parts cost nothing and play their own cue. Part -1 takes the sub-weapon
    // table instead: 25 for cell 60, 125 for cell 70.
    const struct {
        int cell, part;
        float damage;
        bool armourCue;
    } kCases[] = {{12, 35, 16.5f, false}, {12, 3, 1.65f, false}, {12, 28, 0, true}, {12, 29, 0, true},
                  {12, 43, 0, true},      {12, 44, 0, true},     {60, -1, 25, false}, {70, -1, 125, false}};
    for (const auto& k : kCases) {
        Put(b, k.cell);
        // The table by the cell's part of the fight (cell 60's own display closes the weak point).
        b->m_iGuard = 0;
        // Life is reset for each row, so one row's damage does not add to the next.
        b->hp = 900.0f;
        ClearCues();
        HitMsgParam h = Hit(k.part);
        b->ColliHitMsg(&h);
        EXPECT_NEAR(900.0f - b->hp, k.damage, 1e-4f) << "cell " << k.cell << " part " << k.part;
        EXPECT_EQ(Played(0xa000a) > 0, k.armourCue) << k.part;
    }
    // The floor holds a hit to what is left above it; the window takes the whole hit.
    Put(b, 12);
    // The hit is worth 16.5 but only 10 lies above the floor, so life goes from 410 to 400 and not
    // to 393.5, while the window drops by the full amount, from 100 to 83.5.
    b->hp = 410.0f;
    b->m_fLifeFloor = 400.0f;
    b->m_fCancelGauge = 100.0f;
    HitMsgParam h = Hit(35);
    b->ColliHitMsg(&h);
    EXPECT_NEAR(b->hp, 400.0f, 1e-4f);
    EXPECT_NEAR(b->m_fCancelGauge, 100.0f - 16.5f, 1e-4f);
    // A closed weak point takes nothing but the shot still counts.
    Put(b, 9);
    // This frame lets the cell apply its own guard; the assertion after it makes sure that the
    // closed case is what gets tested.
    Frame();
    ASSERT_NE(b->m_iGuard, 0);
    const float before = b->hp;
    const int counted = HitsCounted();
    // ColliHitMsg gets a pointer it may write through, so the message is built anew instead of
    // being sent a second time.
    h = Hit(35);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->hp, before);
    EXPECT_EQ(HitsCounted(), counted + 1);
}

TEST_F(St3Fight, EmptyingTheWindowCancelsTheAttackOnce) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    Put(b, 12);
    // A window of one hundredth of full life is small enough for a single hit on the weak point to
    // empty it.
    b->CancelByFraction(0.01f, 0.0f);
    EXPECT_FLOAT_EQ(b->m_fCancelGauge, 0.01f * b->hpMax);
    HitMsgParam h = Hit(35);
    b->ColliHitMsg(&h);
    EXPECT_EQ(b->m_bCancelReached, 1);
    EXPECT_EQ(b->m_bCancelled, 1);
    EXPECT_EQ(b->m_bNotified, 1);
    // The guard closes within the hit itself, before the next frame, so a further shot in the same
    // frame finds the weak point shut.
    EXPECT_EQ(b->m_iGuard, 1);
    // The hit only sets the flags. Leaving cell 12 is done by its branch, which is looked at when
    // the frame runs.
    Frame();
    EXPECT_EQ(b->m_iCell, 22) << "cell 12's cancelled branch";
}

TEST_F(St3Fight, TheThrowMakesBothExtinguishersInOneJumpAndNoMoreThanTen) {
    STAGE_WORLD_OR_SKIP();
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    Put(b, 26);
    b->HoldAndThrow(60.0f, 70.0f);
    int held = 0;
    for (CMissileSt3Boss* m : b->m_pMissile) held += m != nullptr;
    EXPECT_EQ(held, 2);
    EXPECT_EQ(b->m_pMissile[0]->m_bLarge, 0);
    EXPECT_EQ(b->m_pMissile[1]->m_bLarge, 0);
    EXPECT_EQ(b->m_pMissile[0]->m_State, kMissileHeld);
    // Full slots: nothing new.
    for (int i = 0; i < 4; ++i) b->HoldAndThrow(60.0f, 70.0f);
    held = 0;
    for (CMissileSt3Boss* m : b->m_pMissile) held += m != nullptr;
    EXPECT_EQ(held, kSt3BossMissileSlots);
    // Shot down in the hand: the boss lets go of it when it goes.
    CMissileSt3Boss* first = b->m_pMissile[0];
    first->Break();
    for (int i = 0; i < 60 && b->m_pMissile[0] == first; ++i) Frame();
    EXPECT_EQ(b->m_pMissile[0], nullptr);
    b->Kill();
    Frame();
    Frame();
}

TEST_F(St3Fight, AThrownObjectLobsAboveItsLineAndStaysFinite) {
    STAGE_WORLD_OR_SKIP();
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    KfVectorQXGL eye;
    ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
    // The last two cases share a spin of -8 and a lift of 1 although their classes differ: the
    // height of the lob follows the spin, not the kind of object.
    struct Case {
        bool debris;
        float spin, lift;
    } kCases[] = {{false, 16.0f, 3.0f}, {true, -8.0f, 1.0f}, {false, -8.0f, 1.0f}};
    for (const Case& k : kCases) {
        // The two arms are different classes, so one is cast to the base to give the expression a
        // common type.
        CMissileSt3Boss* m = k.debris ? static_cast<CMissileSt3Boss*>(new CMissileSt3Boss_debris_large(root_, 29))
                                      : new CMissileSt3Boss_extinguisher(root_, 44);
        m->m_Pos = {eye.x, eye.y, eye.z - 100.0f, 1.0f};
        m->Throw(eye, 1.0f, k.spin);
        // The object starts 100 from the eye at speed 1. Move takes the time from 49 to 50,
        // halfway, where the lob is highest and 50 of the distance is left.
        m->m_fTime = 49.0f;
        m->Move();
        EXPECT_NEAR(m->m_Pos.y - eye.y, k.lift, 1e-3f) << (k.debris ? "debris" : "extinguisher");
        EXPECT_NEAR(m->m_Pos.z, eye.z - 50.0f, 1e-3f);
        m->Kill();
    }
    // At its aim, or thrown straight up: finite flight values.
    CMissileSt3Boss* m = new CMissileSt3Boss_extinguisher(root_, 44);
    // Thrown from its own aim, the flight has no length and no direction, so dividing by either
    // would give values that are not finite.
    m->m_Pos = eye;
    m->Throw(eye, 1.0f, 16.0f);
    for (float f : {m->m_fArcA, m->m_fArcB, m->m_fLife, m->m_vVelocity.x, m->m_vSpinAxis.x}) EXPECT_TRUE(std::isfinite(f));
    // The aim is now straight above, so the direction has no horizontal part from which to take a
    // spin axis.
    m->m_Pos = {eye.x, eye.y - 50.0f, eye.z, 1.0f};
    m->Throw(eye, 1.0f, 16.0f);
    for (float f : {m->m_vSpinAxis.x, m->m_vSpinAxis.y, m->m_vSpinAxis.z}) EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(std::fabs(m->m_vSpinAxis.x) + std::fabs(m->m_vSpinAxis.z), 1.0f, 1e-5f);
    m->Move();
    EXPECT_TRUE(std::isfinite(m->m_Pos.y));
    m->Kill();
    Frame();
}

TEST_F(St3Fight, AShotDownExtinguisherBurstsAndHurtsNoOne) {
    STAGE_WORLD_OR_SKIP();
    Play(0);
    CST3BOSSAI* b = Fight();
    ASSERT_NE(b, nullptr);
    KfVectorQXGL eye;
    ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
    CMissileSt3Boss* m = new CMissileSt3Boss_extinguisher(root_, 44);
    m->m_Pos = {eye.x, eye.y, eye.z - 100.0f, 1.0f};
    m->Throw(eye, 1.0f, 16.0f);
    Frame();
    // Read after the launch frame and before the shots, so the comparison at the end covers the
    // break, the burst and the frames that follow.
    const int life = P(0).life;
    ClearCues();
    for (int shot = 0; shot < 2; ++shot) {
        HitMsgParam h = Hit(1);
        m->ColliHitMsg(&h);
    }
    ASSERT_EQ(m->m_State, kMissileBroken) << "two shots";
    // Two shots but one cue: the first hit must not sound the burst, and breaking must sound it a
    // single time.
    EXPECT_EQ(Played(kSt3CueExtinguisherBurst), 1);
    ASSERT_NE(m->m_pBurst, nullptr);
    EXPECT_EQ(m->m_pBurst->m_trunkNumber, unsigned(kSt3MissileBurstTrunk));
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_EQ(P(0).life, life);
}

}  // namespace
