// The stage-1 boss arena on the data tree's banks, its camera motion's frame set by the test:
// the first frame's INIT chain and data, the table's frame thresholds, the attack cancel before
// and after its frame, the cancel windows by block, a repeated section's pieces and start
// frame, the end, the loop ids, and a second start amid live effect plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/bosses/common/boss_stage_st1a.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/attack_request.h"
#include "game/combat/hit_shape.h"
#include "framework/kf_vorn/kf_vector.h"
#include "renderer/qb_camera.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/bg_mgr.h"
#include "game/stage/internal/bg_set_rows.h"
#include "game/stage/stage_parts.h"
#include "tests/game/bosses/common/boss_world.h"

namespace {

// Used only by the test that shoots the boss: the three load its hit shapes, and the type alone
// finds them again.
constexpr int kBossBank = 182, kBossShapes = 8, kBossType = 33;

class St1Arena : public BossWorld {
protected:
    // The cast is unchecked and relies on type 0 making the stage-1 arena's controller. The
    // controller returned is already in block 1, but none of its blocks has run until the next
    // Frame.
    CBossStage_St1a* Start() {
        BossMgr_StartBossStage(0);
        return static_cast<CBossStage_St1a*>(pBossMgr->m_pController);
    }
    // The arena past its event block: section 01 playing (block 5) at frame 0.
    CBossStage_St1a* InSection01() {
        // The first frame chains the init blocks and stops in block 3, which waits. The request
        // then takes the second frame through the section's INIT block into block 5.
        CBossStage_St1a* c = Start();
        Frame();
        BossMgr_ReqNextBlock();
        Frame();
        return c;
    }
    // The motion's frame is set before the frame runs, so the blocks compare their thresholds with
    // f: at 365 section 01 is still in block 5, at 366 it is in block 6.
    void FrameAt(float f) {
        SetCamFrame(f);
        Frame();
    }
    // The fight's boss, past its prestart, sent into `visit` (its area's state) as the section
    // that block `init` builds starts; null without it.
    CST1BOSSAI* InVisit(int init, int visit, ENEMYSTATEDEF state, float kickSync) {
        // The order matters: the boss needs a frame to reach its prestart, and the section must be
        // built before the state is requested, because the visit is placed from that section's
        // camera. The caller then steps the motion with FrameAt.
        Play();
        CBossStage_St1a* c = Start();
        Frame();
        auto* boss = static_cast<CST1BOSSAI*>(CreateBoss());
        if (!boss) return nullptr;
        Frame();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_EQ(boss->state, ST1BOSS_PRESTART);
        c->ChangeBlock(init);
        Frame();
        boss->m_iVisit = visit;
        boss->m_fKickSync = kickSync;
        boss->SetState(state, STATELV_NORMAL);
        return boss;
    }
    static const CCamCtrlMgr::CamCtrlWork& Work() { return *pCamCtrlMgr->GetWork(); }
    // Whether a background model of (bank, index) stands at `at`.
    static bool ModelAt(int bank, int index, const KfVectorQXGL& at) {
        // Entries not in use are skipped. Each axis may differ by less than 0.001, since positions
        // are sums of floats.
        for (const CBgMgr::BgModelData& m : pBgMgr->m_model)
            if (m.used && m.bank == bank && m.index == index && std::fabs(m.pos.x - at.x) < 1e-3f &&
                std::fabs(m.pos.y - at.y) < 1e-3f && std::fabs(m.pos.z - at.z) < 1e-3f)
                return true;
        return false;
    }
};

TEST_F(St1Arena, TheFirstMainRunsTheInitsLoadsTheDataAndWaitsForTheBoss) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = Start();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(BossMgr_GetBossStageState(), 1) << "from its construction";
    Frame();
    // Blocks 1 and 2 ran and handed on within this one Main, so block 3 has only just been reached
    // and its timer still reads 0.
    EXPECT_EQ(c->m_iBlockID, 3);
    EXPECT_EQ(c->m_fBlockTimer, 0.0f);
    EXPECT_EQ(BossMgr_GetCurrentLoopID(), 320);
    EXPECT_EQ(c->m_iOtherLoopID, 321);
    for (int slot : {0, 1}) {
        ASSERT_NE(BossMgr_GetDiamantePtr(slot), nullptr) << slot;
        EXPECT_NE(BossMgr_GetDiamantePtr(slot)->m_pDataInst, nullptr) << slot;
    }
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 0);
    // Sets 1 and 2 stand at the origin.
    const BgSetEntry& first = BgSetTableList[1].entries[0];
    // With the set at the origin, an entry's own offset is its world position. One entry stands
    // for the whole set here.
    EXPECT_TRUE(ModelAt(first.bank, first.index, {first.offset[0], first.offset[1], first.offset[2], 1}));
    Frame();
    EXPECT_EQ(c->m_iBlockID, 3) << "until the next block is asked for";
    BossMgr_ReqNextBlock();
    Frame();
    EXPECT_EQ(c->m_iBlockID, 5);
    EXPECT_EQ(CamEntry(), 10);
    // A request left standing would be taken at the motion's end and lead to section 02 instead of
    // a repeat.
    EXPECT_EQ(c->m_bNextBlockReq, 0) << "the INIT block forgets the request";
}

TEST_F(St1Arena, WithoutACancelSection01GoesOnByItsFramesAndRepeatsWithoutARequest) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = InSection01();
    struct Step {
        float frame;
        int block;
    };
    // Each threshold is tried one frame below and on the frame itself: 366 and 620 already belong
    // to the next block. The camera entry stays 10 throughout, so these changes of block start no
    // new motion.
    const Step kSteps[] = {{365, 5}, {366, 6}, {619, 6}, {620, 7}};
    for (const Step& s : kSteps) {
        FrameAt(s.frame);
        EXPECT_EQ(c->m_iBlockID, s.block) << s.frame;
        EXPECT_EQ(CamEntry(), 10) << s.frame;
    }
    // The motion ends without a request: the section again, one further on.
    FrameAt(CamCtrlMgr_GetMaxCamMotionFrame());
    EXPECT_EQ(c->m_iBlockID, 5);
    EXPECT_EQ(c->m_iCount01, 1);
    // The offset is the number of repeats times the section's vector, here 1 · V01.
    EXPECT_EQ(c->m_vCamOffset.z, St01Block01OffsetVec.z);
    EXPECT_EQ(BossMgr_GetCurrentLoopID(), 321) << "the repeat swaps the loop ids";
    // With the request: section 02 at the origin of 02.
    FrameAt(620);
    // Asked for after the repeat's INIT block has run, since that block would have cleared an
    // earlier request.
    BossMgr_ReqNextBlock();
    FrameAt(CamCtrlMgr_GetMaxCamMotionFrame());
    EXPECT_EQ(c->m_iBlockID, 9);
    EXPECT_EQ(CamEntry(), 28);
    // Section 02 begins where section 01 left off, so the single repeat still counts as one V01.
    EXPECT_EQ(c->m_vCamOffset.z, St01Block01OffsetVec.z);
}

TEST_F(St1Arena, AnAttackCancelCutsToItsMotionAtTheFrameOrBlendsInAfterIt) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        float cancelAt, firesAt;
        int interpolating;
    };
    // A cancel asked for at 250 is held until 300 and then cuts straight to motion 12. One at 330
    // comes after that frame, so it fires at once and blends over 20 frames. Equal values in the
    // first two columns skip the checks of the wait.
    const Case kCases[] = {{250, 300, 0}, {330, 330, 1}};
    for (const Case& k : kCases) {
        // The second case starts the arena again over the first one's running controller, so its
        // flags and block come from a new object.
        CBossStage_St1a* c = InSection01();
        FrameAt(k.cancelAt - 1);
        BossMgr_BossAttackCancel();
        FrameAt(k.cancelAt);
        if (k.firesAt > k.cancelAt) {
            EXPECT_EQ(c->m_iBlockID, 5) << k.cancelAt;
            EXPECT_EQ(c->m_bAttackCancelLatch, 1);
            // Frame 299 shows that the held cancel does not fire one frame early.
            FrameAt(k.firesAt - 1);
            EXPECT_EQ(c->m_iBlockID, 5);
            FrameAt(k.firesAt);
        }
        EXPECT_EQ(c->m_iBlockID, 7) << k.cancelAt;
        EXPECT_EQ(CamEntry(), 12) << k.cancelAt;
        EXPECT_EQ(Work().interpolating, k.interpolating) << k.cancelAt;
        if (k.interpolating) {
            EXPECT_EQ(Work().interpLength, 20.0f);
        }
        EXPECT_EQ(c->m_bAttackCancelReq, 0);
    }
}

TEST_F(St1Arena, CancelsAreAllowedOnlyInTheBlocksWithTheirRows) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = Start();
    // The two lists share no block, so at most one kind of cancel is open at a time.
    const std::vector<int> catches = {6, 9, 16, 20, 30}, attacks = {5, 12, 15, 19, 23, 26, 29, 33};
    // Ids 1 to 36 are this arena's blocks; 37 is the first of stage 2. ChangeBlock only sets the
    // id and no frame runs in the loop, so the answers must follow from the block id alone.
    for (int id = 1; id <= 36; ++id) {
        c->ChangeBlock(id);
        const bool catchOk = std::find(catches.begin(), catches.end(), id) != catches.end();
        const bool attackOk = std::find(attacks.begin(), attacks.end(), id) != attacks.end();
        EXPECT_EQ(BossMgr_CanBossCatchCancel(), catchOk ? 1 : 0) << id;
        EXPECT_EQ(BossMgr_CanBossAttackCancel(), attackOk ? 1 : 0) << id;
    }
}

TEST_F(St1Arena, TheThirdSectionsSecondRepeatPlacesItsPieceFurtherOnAndStartsAt190) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = Start();
    Frame();
    // The counts are set by hand in place of playing the sections through. Block 11 reads them as
    // it builds the third section and hands on to block 12 in the same frame.
    c->m_iCount01 = 1;
    c->m_iCount03 = 2;
    c->ChangeBlock(11);
    Frame();
    EXPECT_EQ(c->m_iBlockID, 12);
    EXPECT_EQ(CamEntry(), 30);
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), 190.0f);
    // O03 = c01·V01; the piece of set 4 at O03 + 2·V03, its parts under the current id.
    const KfVectorQXGL at = {0.0f, 0.0f, St01Block01OffsetVec.z + 2.0f * St01Block03OffsetVec.z, 1.0f};
    EXPECT_EQ(c->m_vCamOffset.z, at.z);
    const BgSetTable& set = BgSetTableList[4];
    int parts = 0, partsThere = 0;
    for (int i = 0; i < set.count; ++i) {
        const BgSetEntry& e = set.entries[i];
        // Only entries of type 4 are expected among the articles, so the others count on neither
        // side.
        if (e.type != 4) continue;
        ++parts;
        // The loop id must match too, or a part left from an earlier pass could pass for a new
        // one. Height is not compared.
        for (CArticleBase* a : pArticleMgr->m_pArticle)
            if (a && a->m_id == c->m_iCurrentLoopID && std::fabs(a->m_pos.x - (at.x + e.offset[0])) < 1e-3f &&
                std::fabs(a->m_pos.z - (at.z + e.offset[2])) < 1e-3f) {
                // One match is enough for an entry; without the break, two articles in one place
                // would push the count past the number of parts.
                ++partsThere;
                break;
            }
    }
    // Without this, a set that has no such parts would pass with 0 equal to 0.
    EXPECT_GT(parts, 0);
    EXPECT_EQ(partsThere, parts);
}

TEST_F(St1Arena, TheLastSectionsLeaveWithoutTheBossAndTheEndShowsAfterSixtyFrames) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = Start();
    Frame();
    // No boss: its hit points are 0.
    c->ChangeBlock(24);
    Frame();
    EXPECT_EQ(c->m_iBlockID, 36);
    // The frame that reached block 36 left its timer at 0, so these 59 frames bring it to 59 and
    // the end is not yet due.
    for (int f = 1; f < 60; ++f) Frame();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    // The sixtieth frame is run by phases, because Main only asks for the end and Post makes it
    // visible.
    tasks_->ExecPre();
    tasks_->ExecMain();
    EXPECT_EQ(c->m_fBlockTimer, 60.0f);
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0) << "not before Post";
    tasks_->ExecDraw();
    tasks_->ExecPost();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
    tasks_->ExecCleanUp();
}

TEST_F(St1Arena, UpdatingTheLoopIdsRemovesOnlyWhatCarriesTheNewId) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St1a* c = Start();
    Frame();
    CArticleBase* kept[2] = {};
    CArticleBase* gone = nullptr;
    // One article carries the current id, one the other id and one an id outside the pair.
    for (int id : {320, 321, 7}) {
        SArticleCreateParam r = Record(9, 0, 126, 20);
        r.id = id;
        CArticleBase* a = Place<CSTAGEPARTS00>(r);
        (id == 321 ? gone : kept[id == 320 ? 0 : 1]) = a;
    }
    // The ids swap, and what still carries 321, now current, is removed so that the id can be used
    // for new pieces. The articles of 320 stay. No frame may run before the checks below, since
    // its clean-up could delete the killed article.
    c->UpdateLoopID();
    EXPECT_EQ(c->m_iCurrentLoopID, 321);
    EXPECT_EQ(c->m_iOtherLoopID, 320);
    EXPECT_TRUE(gone->IsKilled());
    EXPECT_FALSE(kept[0]->IsKilled());
    EXPECT_FALSE(kept[1]->IsKilled());
}

TEST_F(St1Arena, ASecondStartAmidLivePlaysFreesNothingInUseAndKeepsTheNewData) {
    STAGE_WORLD_OR_SKIP();
    Start();
    Frame();
    CreateBoss();
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    ASSERT_NE(boss, nullptr);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfVectorQXGL at = {0, 5, -20, 1}, dir = {0, 0, 1, 1};
    // One play of each kind, three under the root task and two under the boss. They are tasks, so
    // their parents' tree deletes them and the pointers are not kept.
    auto plays = [&] {
        new CST1BOSSUFR_FOOTSTAMP(root_, &m, 0);
        new CST1BOSSUFR_FOOTSTEPWATER(root_, &m, nullptr);
        new CST1BOSSUFR_BLOOD(root_, &at, &dir);
        new CST1BOSSUFR_BREATH01(boss, &m, boss->GetDispModel());
        new CST3BOSSUFR_SAWSMOKE_L(boss, &m, boss->GetDispModel());
    };
    plays();
    Frame();
    BossMgr_StartBossStage(0);
    plays();  // on the old data, which the new controller's first Main replaces
    // More than one frame is needed: the new controller loads its data in its first Main, and
    // replaced holders are deleted only in a later frame's Pre.
    for (int f = 0; f < 3; ++f) Frame();
    for (int slot : {0, 1}) {
        const CAvpDiamante* d = BossMgr_GetDiamantePtr(slot);
        ASSERT_NE(d, nullptr) << slot;
        EXPECT_NE(d->m_pDataInst, nullptr) << "the new controller's data stay: slot " << slot;
    }
    plays();  // on the new data
    for (int f = 0; f < 3; ++f) Frame();
    // With set 0 empty every kind of play starts nothing and ends in its first frame.
    BossMgr_InitDiamante();
    std::vector<int> made;
    // The task's number is kept rather than its pointer, because the task is gone after the next
    // frame. A task of neither base fails the check, since both casts then give null.
    auto mark = [&](MlTask* t) {
        made.push_back(t->m_no);
        const CUfrStandard* s = dynamic_cast<const CUfrStandard*>(t);
        const CUfrCoordinate* k = dynamic_cast<const CUfrCoordinate*>(t);
        EXPECT_TRUE(s ? s->m_pTrunk == nullptr : k && k->m_pTrunk == nullptr) << t->m_no;
    };
    mark(new CST1BOSSUFR_FOOTSTAMP(root_, &m, 0));
    mark(new CST1BOSSUFR_FOOTSTEPWATER(root_, &m, nullptr));
    mark(new CST1BOSSUFR_BLOOD(root_, &at, &dir));
    mark(new CST1BOSSUFR_BREATH01(boss, &m, boss->GetDispModel()));
    mark(new CST3BOSSUFR_SAWSMOKE_L(boss, &m, boss->GetDispModel()));
    Frame();
    for (int no : made) EXPECT_EQ(root_->CheckExist(unsigned(no), nullptr), nullptr) << no;
}

// Each visit placed from the camera on the tree's arena views: the boss stands in the picture
// (its body within the camera's view) by the frame its window opens, on the arena's floor.
TEST_F(St1Arena, EachVisitPlacedFromTheCameraStandsInTheViewWhenItsWindowOpens) {
    STAGE_WORLD_OR_SKIP();
    struct Visit {
        int init, visit;
        ENEMYSTATEDEF state;
        float from, open;
    };
    const Visit kVisits[] = {
        {kBlockST01ABLOCK03INIT, 2, ST1BOSS_AREA06, 100, 190}, {kBlockST01ABLOCK04INIT, 3, ST1BOSS_AREA04, 165, 340},
        {kBlockST01ABLOCK05INIT, 4, ST1BOSS_AREA01, 185, 360}, {kBlockST01ABLOCK06INIT, 5, ST1BOSS_AREA06, 90, 180},
        {kBlockST01ABLOCK07INIT, 6, ST1BOSS_AREA06, 100, 190}, {kBlockST01ABLOCK08INIT, 7, ST1BOSS_AREA04, 165, 340},
        {kBlockST01ABLOCK09INIT, 8, ST1BOSS_AREA06, 185, 360},
    };
    for (const Visit& v : kVisits) {
        CST1BOSSAI* boss = InVisit(v.init, v.visit, v.state, 190.0f);
        ASSERT_NE(boss, nullptr);
        // The motion is stepped frame by frame because the boss moves with each one. The first row
        // runs 91 frames, from 100 to 190.
        for (float f = v.from; f <= v.open; f += 1.0f) FrameAt(f);
        KfVectorQXGL eye;
        ASSERT_TRUE(CamCtrlMgr_GetCamPosition(&eye));
        EXPECT_NEAR(boss->basePos.y, 0.0f, 1e-3f) << "on the floor: visit " << v.visit;
        EXPECT_EQ(boss->IsInScreen(20.0f), 1) << "visit " << v.visit << " at " << boss->basePos.x << ", "
                                              << boss->basePos.z << " from " << eye.x << ", " << eye.z;
        // The boss and then the controller each get a frame to go, so the next visit starts with
        // neither.
        EnemyMgr_KillBoss();
        Frame();
        BossMgr_FinishBossStage();
        Frame();
    }
}

// The boss's last visit in section 06: shots at its head through the hit collision break its
// window, the break finishes it and its death ends the arena.
TEST_F(St1Arena, ShotDeadInItsLastVisitTheBossEndsTheArena) {
    STAGE_WORLD_OR_SKIP();
    CCollisionFileManage::Create(kBossBank, kBossShapes, kBossType);
    ASSERT_NE(CCollisionFileManage::Find(kBossType), nullptr) << "the boss's shapes";
    CST1BOSSAI* boss = InVisit(kBlockST01ABLOCK06INIT, 5, ST1BOSS_AREA06, 180.0f);
    ASSERT_NE(boss, nullptr);
    auto* c = static_cast<CBossStage_St1a*>(pBossMgr->m_pController);
    float f = 90.0f;
    // This visit's window opens at 180, so stepping to 200 passes it. The loop leaves f at 201,
    // where the shots carry on.
    for (; f <= 200.0f; f += 1.0f) FrameAt(f);
    ASSERT_FALSE(boss->m_bImmortal) << "its window is open";
    // The aim at node 111 is taken anew for each shot, as both camera and boss may have moved. The
    // request is made before the frame that handles it, and req lives on the stack until that
    // frame is over.
    auto shoot = [&] {
        KfVectorQXGL from;
        CamMgr_GetCameraPtr(5)->GetPosition(&from);
        KfVectorQXGL head;
        boss->GetNodePos(head, 111);
        KfVectorQXGL d = {head.x - from.x, head.y - from.y, head.z - from.z, 1.0f};
        KfNormalizeVector(&d, &d);
        ZvCollisionLine line = {from, d};
        CAttackRequest req(0, &line);
        g_pCAttackColliMgr->ReqAttack(&req);
        FrameAt(f);
        f += 1.0f;
    };
    // The limit keeps a boss that takes no damage from looping for ever; reaching 100 fails the
    // test.
    int shots = 0;
    while (pEnemyMgr->m_pBoss && boss->hp > 0.0f && shots < 100) shoot(), ++shots;
    EXPECT_LT(shots, 100) << "its gauge " << boss->m_fCancelGauge;
    EXPECT_EQ(boss->m_bCancelReached, 1);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST01AEND);
    // The end block needs 60 on its timer; one frame is to spare.
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
}

// The tree's bank 182 dresses the boss: every piece built, hung on the boss where it stands
// (not at the model's origin), and swinging frame by frame.
TEST_F(St1Arena, TheBossWearsTheTreesClothWhereItStandsAndItSwings) {
    STAGE_WORLD_OR_SKIP();
    Play();
    Start();
    Frame();
    auto* boss = static_cast<CST1BOSSAI*>(CreateBoss());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_bFirstFrame, 1);
    Frame();
    EXPECT_EQ(boss->m_bFirstFrame, 0) << "its first frame's pre-pass ran";
    KfVectorQXGL at;
    boss->GetBasePosQuick(at);
    for (int k = 0; k < kSt1BossClothPieces; ++k) {
        ASSERT_EQ(boss->Piece(k)->IsReady(), 1) << "piece " << k;
        // Elements 12, 13 and 14 of the matrix are its translation. A piece left at the model's
        // origin would miss the boss's position in x and z.
        const KfMatrixQXGL& m = boss->m_amtxNode[k];
        EXPECT_LT(std::hypot(m.m[12] - at.x, m.m[14] - at.z), 30.0f) << "piece " << k << " hangs on the boss";
        EXPECT_GT(m.m[13], at.y) << "piece " << k << " above its feet";
    }
    auto* chain = static_cast<CClothJointed*>(boss->Piece(6));
    // The last joint is the chain's free end. Its position is copied, so the ten frames below do
    // not change it.
    const KfVectorQXGL tip = chain->Joint(chain->JointCount() - 1)->m_vPos;
    for (int f = 0; f < 10; ++f) Frame();
    const KfVectorQXGL later = chain->Joint(chain->JointCount() - 1)->m_vPos;
    EXPECT_GT(std::fabs(later.x - tip.x) + std::fabs(later.y - tip.y) + std::fabs(later.z - tip.z), 1e-3f)
        << "the chain swings";
}

TEST(St1BossBlood, FacesItsDirection) {
    struct Case {
        KfVectorQXGL dir;
        int yaw, pitch;
    };
    // A full turn is 0x10000, so +x is a quarter turn at 0x4000 and -z a half turn at 0x8000. A
    // direction falling as fast as it goes forward is 45 degrees down, a pitch of 0x2000.
    const Case kCases[] = {{{0, 0, 1, 1}, 0, 0}, {{1, 0, 0, 1}, 0x4000, 0}, {{0, 0, -1, 1}, 0x8000, 0}, {{0, -1, 1, 1}, 0, 0x2000}};
    for (const Case& c : kCases) {
        // Starting at -1 makes an output that Facing never writes fail, since no case expects
        // 0xFFFF or -1.
        int yaw = -1, pitch = -1;
        CST1BOSSUFR_BLOOD::Facing(c.dir, &yaw, &pitch);
        // The mask lets a half turn come back as either 0x8000 or -0x8000. The pitch is compared
        // as it is, sign included.
        EXPECT_EQ(yaw & 0xFFFF, c.yaw) << c.dir.x << "," << c.dir.z;
        EXPECT_EQ(pitch, c.pitch) << c.dir.x << "," << c.dir.z;
    }
}

}  // namespace
