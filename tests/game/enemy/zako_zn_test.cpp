// The ZN family base: which hits flinch, turn or keep the motion, the dying re-hit, the
// push-down motions and messages, and the next attack without a manager.
#include "tests/game/enemy/zako_fixture.h"

#include <set>

#include "tools/bankwriter/bank_writer.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "renderer/qb_camera.h"
#include "game/enemy/zako_zn.h"
#include "game/enemy/zako_zt.h"

namespace zakotest {
namespace {

// Puts ZN and ZT zombies into a chosen mode and checks how hits, pushes, deaths and panels change
// their motion. In prepares a ZN zombie one frame into a mode, Until waits for the mode to change,
// and BlendsBusy counts the blend slots in use, which shows whether a hit added a flinch. SetMode
// and SetState only ask for a state; the next Step enters it, so tests step once before reading
// the motion. The ZT tests that play motions write bank kZTMotionBank first, as the fixture does
// not.
class ZakoZN : public ZakoWorld {
protected:
    CZakoHumanZN* In(ENEMYMODEDEF mode) {
        CZakoHumanZN* z = Make<CZakoHumanZN>();
        // Without it a shot could kill the zombie, and the test would see a death where it looks
        // for a flinch.
        z->noKill = 1;
        z->SetMode(mode);
        Step();
        return z;
    }
    // Steps until the mode changes or 100 frames pass; the mode then.
    ENEMYMODEDEF Until(CEnemyBase* z) {
        const ENEMYMODEDEF from = z->mode;
        for (int f = 0; f < 100 && z->mode == from; ++f) Step();
        return z->mode;
    }
    static int BlendsBusy(const CZakoHumanZN* z) {
        int n = 0;
        for (const SMotionBlendParts& b : z->m_current.blend) n += b.motion != nullptr;
        return n;
    }
};

TEST_F(ZakoZN, WhichHitsFlinchAndWhichTurn) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYMODEDEF mode;
        bool flinch, turn;
    };
    const Case cases[] = {
        {ENEMYMODE_WAIT, true, true},   {ENEMYMODE_WALK, true, false},  {ENEMYMODE_RUN, true, false},
        {ENEMYMODE_BACK, true, false},  {ENEMYMODE_ATTACK, false, false}, {ENEMYMODE_THROW, false, false},
    };
    for (const Case& c : cases) {
        CZakoHumanZN* z = In(c.mode);
        z->rot.y = 1000;
        const int variant = z->hitVariant;
        HitMsgParam h = Hit(20, 1.0f, 0.0f, 0.0f);
        z->ColliHitMsg(&h);
        // A change of hitVariant is taken as the sign of a flinch, so each flinch has to pick a
        // variant other than the last one.
        EXPECT_EQ(z->hitVariant != variant, c.flinch) << c.mode;
        EXPECT_EQ(BlendsBusy(z), c.flinch ? 1 : 0) << c.mode;
        // The arguments are the shot's direction negated, so the zombie turns to face where the
        // shot came from. For a shot along +x that is -16384, and the mask brings it into the 0 to
        // 65535 range as 49152. A zombie that does not turn keeps the marker 1000.
        EXPECT_EQ(z->rot.y, c.turn ? (KfArcTan2(-1.0f, -0.0f) & 0xFFFF) : 1000) << c.mode;
        EXPECT_EQ(z->twistEnabled, 1) << c.mode;
        z->Vanish();
    }
    // No new flinch in the first 5 frames of a hit reaction.
    CZakoHumanZN* hurt = In(ENEMYMODE_DAMAGE);
    // Clears blends left from entering the damage state, so a busy slot after the hit could only
    // come from a new flinch. One frame has passed since entry, well inside the first 5.
    hurt->InitBlendParam();
    const int variant = hurt->hitVariant;
    HitMsgParam h = Hit(20, 1.0f, 0.0f, 0.0f);
    hurt->ColliHitMsg(&h);
    EXPECT_EQ(hurt->hitVariant, variant);
    EXPECT_EQ(BlendsBusy(hurt), 0);
}

TEST_F(ZakoZN, AHitBeforeItAppearsChangesNothing) {
    ZAKO_WORLD_OR_SKIP();
    SEnemyCreateParam p = Spawn();
    p.appearTime = 30.0f;
    CZakoHumanZN* z = Make<CZakoHumanZN>(p);
    const int variant = z->hitVariant;
    HitMsgParam h = Hit(31, 1.0f, 0.0f, 0.0f);
    z->ColliHitMsg(&h);
    EXPECT_EQ(z->hp, z->hpMax);
    EXPECT_EQ(z->hitVariant, variant);
    // The hit named node 31, so 0 shows that the message was dropped before anything was stored.
    EXPECT_EQ(z->lastHitNode, 0) << "not even recorded";
    EXPECT_EQ(z->rot.y, 0);
}

TEST_F(ZakoZN, AShotCorpseInDeathMotion127ReactsOnceAfterFrame40) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Make<CZakoHumanZN>();
    // The corpse is set up by hand: no hit points, the re-hit armed, and motion 127 started
    // directly, so the test does not depend on which death motion a real kill would choose.
    z->hp = 0.0f;
    z->dyingReHit = 1;
    ASSERT_EQ(z->ChangeMotion(127, 0, 0.0f, 1.0f, 210, 0), 1);
    for (int f = 0; f < 10; ++f) Step();
    HitMsgParam h = Hit(20, 0.0f, 0.0f, -1.0f);
    z->ColliHitMsg(&h);
    EXPECT_EQ(z->dyingReHit, 1) << "armed before frame 40";
    EXPECT_EQ(z->m_motionNo, 127);
    while (z->GetFrameNo() < 41.0f) Step();
    z->ColliHitMsg(&h);
    EXPECT_EQ(z->dyingReHit, 0);
    EXPECT_TRUE(z->m_motionNo == 128 || z->m_motionNo == 129) << z->m_motionNo;
    Step();
    const float frame = z->GetFrameNo();
    z->ColliHitMsg(&h);
    Step();
    // If the hit had started the reaction again, the frame number would have dropped back instead
    // of growing.
    EXPECT_GT(z->GetFrameNo(), frame) << "once: not started again";
}

TEST_F(ZakoZN, PushDownMotionsAndTheEndOfAPushDown) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHumanZN* z = Make<CZakoHumanZN>();
    const int kBySlot[5] = {217, 218, 216, 219, 220};
    for (int slot = 0; slot < 5; ++slot) {
        z->pushDownSlot = slot;
        EXPECT_EQ(z->GetPushDownInfo()->motionNo, kBySlot[slot]) << slot;
    }
    z->pushDownSlot = -1;
    std::set<int> seen;
    // With no slot held, a record is drawn at random. If the four are equally likely, the chance
    // that 64 draws miss a given one is 0.75 to the 64th, about 1 in 100 million.
    for (int i = 0; i < 64; ++i) seen.insert(z->GetPushDownInfo()->motionNo);
    EXPECT_EQ(seen, (std::set<int>{216, 218, 219, 220})) << "records 1 to 4, never 0";

    for (int i = 0; i < 20; ++i) EXPECT_EQ(z->GetMyNextAttack(), 5) << "no manager";

    z->pushDownSlot = 3;
    z->pushDown = 1;
    z->PushDownCancelMsg(1);
    EXPECT_EQ(z->pushDownSlot, -1);
    EXPECT_EQ(z->pushDown, 0);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
    z->pushDownSlot = 1;
    // pushDown is already 0 from the cancel above, and this message leaves slot 1 alone. The
    // message with 0 then frees the slot and sends the zombie to the failed catch.
    z->PushDownCancelMsg(1);
    EXPECT_EQ(z->pushDownSlot, 1) << "holds its place";
    z->PushDownCancelMsg(0);
    EXPECT_EQ(z->pushDownSlot, -1);
    EXPECT_EQ(z->mode, ENEMYMODE_CATCH_FAILURE);
    EXPECT_EQ(z->SetMode(ENEMYMODE_PUSHDOWN_WALK), 1);
    EXPECT_EQ(z->nextState, ZNALL_PRE_PUSHDOWN);
}

// The ZT base flinches at most once every 5 frames, from bank 234.
TEST_F(ZakoZN, AZTZombieFlinchesAtMostOnceEveryFiveFrames) {
    ZAKO_WORLD_OR_SKIP();
    WriteBank(kZTMotionBank, [](BankWriter* w) {
        for (int i = 0; i < 60; ++i) w->Add(0, "QMOT", DtZombieMotion210(i));
    });
    CZakoHumanZT* z = Make<CZakoHumanZT>();
    EXPECT_EQ(z->enemyKind, 4);
    z->noKill = 1;
    z->SetMode(ENEMYMODE_WAIT);
    Step();
    HitMsgParam h = Hit(20, 1.0f, 0.0f, 0.0f);
    std::vector<int> flinches;
    for (int f = 0; f < 12; ++f) {
        const int variant = z->hitVariant;
        z->ColliHitMsg(&h);
        if (z->hitVariant != variant) flinches.push_back(f);
        // Empties the blend slots after each hit, so a flinch that is still playing cannot be what
        // holds back the next; the 5-frame limit alone decides.
        z->InitBlendParam();
        Step();
    }
    EXPECT_EQ(flinches, (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(z->GetMyNextAttack(), 5) << "no manager";
    z->PushDownCancelMsg(1);
    EXPECT_EQ(z->mode, ENEMYMODE_WAIT);
}

// The big zombies' deaths: motion 41 when nobody is in play, the camera strike within 9.0, and a
// random row for a blast type without one.
TEST_F(ZakoZN, AZTZombieDiesByItsOwnStates) {
    ZAKO_WORLD_OR_SKIP();
    WriteBank(kZTMotionBank, [](BankWriter* w) {
        for (int i = 0; i < 60; ++i) w->Add(0, "QMOT", DtZombieMotion210(i));
    });
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(0.0f, kHipsHeight, 60.0f);
    camera->SetTarget(0.0f, kHipsHeight, 0.0f);
    CZakoHumanZT* shot = Make<CZakoHumanZT>(Spawn(0, 0, {0, 0, 30, 1}));
    Step();
    HitMsgParam head = Hit(31, 0.0f, 0.0f, -1.0f);
    shot->ColliHitMsg(&head);
    Step();
    EXPECT_EQ(shot->state, ZTALL_DEAD);
    EXPECT_EQ(shot->m_motionNo, 41) << "nobody in play";
    for (int f = 0; f < 40 && shot->mode != ENEMYMODE_END; ++f) Step();
    EXPECT_EQ(shot->mode, ENEMYMODE_END);

    // 13 in front of the camera at z = 60, and the blast below points along +z, so the body flies
    // towards the camera.
    CZakoHumanZT* blown = Make<CZakoHumanZT>(Spawn(0, 0, {0, 0, 47, 1}));
    Step();
    HitMsgParam behind = Hit(-1, 0.0f, 0.0f, 5.0f);
    blown->ColliHitMsg(&behind);
    float distance = 0.0f;
    for (int f = 0; f < 60 && blown->mode == ENEMYMODE_DEAD_BOMB; ++f) {
        // Read before the Step, so after the loop it holds the last distance at which the body was
        // still flying.
        distance = blown->GetDistance();
        Step();
    }
    ASSERT_EQ(blown->mode, ENEMYMODE_DEAD_WALL);
    EXPECT_GE(distance, 8.0f) << "the big ones strike from 9.0";
    Step();
    EXPECT_EQ(blown->state, ZTALL_DEAD_WALL);

    CZakoHumanZT* z = Make<CZakoHumanZT>();
    // A type without a row of its own, so both Init calls fall back to a random one. They are
    // called directly, with no frames between, to collect the choices of 40 tries.
    z->blastType = 5;
    std::set<int> flights, walls;
    for (int i = 0; i < 40; ++i) {
        z->ZTALL_DEAD_BOMB_Init();
        flights.insert(z->m_motionNo);
        z->wallNormal = {1, 0, 0, 1};
        z->ZXALL_DEAD_WALL_Init();
        walls.insert(z->m_motionNo);
    }
    EXPECT_EQ(flights, (std::set<int>{19, 21, 23, 25}));
    EXPECT_EQ(walls, (std::set<int>{183, 185, 189}));
}

// A flying ZT body lands once its base, not its hips, comes down to the floor plus the landing
// offset: blown away (115) and off a wall (116) alike.
TEST_F(ZakoZN, AFlyingZTBodyLandsByTheHeightOfItsBase) {
    ZAKO_WORLD_OR_SKIP();
    WriteBank(kZTMotionBank, [](BankWriter* w) {
        for (int i = 0; i < 60; ++i) w->Add(0, "QMOT", DtZombieMotion210(i));
    });
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    // Much farther away than in the test before, so the body does not come within striking
    // distance of the camera.
    camera->SetPosition(0.0f, kHipsHeight, 200.0f);
    camera->SetTarget(0.0f, kHipsHeight, 0.0f);
    for (const ENEMYSTATEDEF s : {ZTALL_DEAD_BOMB, ZTALL_DEAD_WALL}) {
        CZakoHumanZT* z = Make<CZakoHumanZT>(Spawn(0, 0, {0, 0, 30, 1}));
        Step();
        z->blastType = 0;
        z->wallNormal = {1, 0, 0, 1};
        z->wallHit = 0;
        // Enters the state by hand in one go: Switch_Init runs the Init of nextState, and `state`
        // then tells Switch_Exec which state to run.
        z->nextState = s;
        z->Switch_Init();
        z->state = s;
        // No speed and no fall time, so the single Switch_Exec below judges the landing at
        // practically the height set here.
        z->blastVelocity = {0, 0, 0, 1};
        z->fallTime = 0.0f;
        z->floorCached = 1;
        z->floorHeight = 0.0f;
        // The base just under the landing height (2.528 or 4.85 above the floor), the hips far
        // above it.
        z->rootHeight = 3.0f;
        // For an offset of 2.528 the base is at 2.278 and the hips, 3.0 higher, at 5.278; for 4.85
        // they are at 4.6 and 7.6. A landing test on the hips would therefore fail in both states,
        // while one on the base succeeds.
        z->basePos.y = z->landingOffset - 0.25f;
        z->Switch_Exec();
        EXPECT_EQ(z->stateFlag[1], 1) << s << ": landed";
        EXPECT_EQ(z->basePos.y, 0.0f) << s << ": on the floor";
        EXPECT_EQ(z->fadeOut, 1) << s;
    }
}

// Through a panel: held in the waiting motion until the wait, broken through, then walking; a
// shot meanwhile cannot take the last hit point.
TEST_F(ZakoZN, AZTZombieBreaksThroughAPanelAfterItsWait) {
    ZAKO_WORLD_OR_SKIP();
    // Motion 6 as long as the throw, longer than a break-through, so its end is not within the blend
    // at once.
    WriteBank(kZTMotionBank, [](BankWriter* w) {
        for (int i = 0; i < 60; ++i) w->Add(0, "QMOT", DtZombieMotion210(i == 6 ? kDtMotionThrow : i));
    });
    SEnemyCreateParam p = Spawn();
    p.waitTime = 30.0f;
    CZakoHumanZT* z = Make<CZakoHumanZT>(p);
    z->SetState(ZTALL_APPEAR_ACRYL_C_01, STATELV_NORMAL);
    Step();
    EXPECT_EQ(z->m_motionNo, 1) << "waiting";
    // The wall test is off during the break-through and back on once the zombie walks.
    EXPECT_EQ(z->wallTestOn, 0);
    HitMsgParam head = Hit(31, 0.0f, 0.0f, -1.0f);
    z->ColliHitMsg(&head);
    EXPECT_EQ(z->hp, 1.0f);
    int broke = -1;
    for (int f = 1; f < 40 && broke < 0; ++f) {
        Step();
        if (z->m_motionNo == 2) broke = f;
    }
    // The Step above ran the Init, so in frame f of this loop the clock reads f - 1. It reaches
    // the wait of 30 in frame 31.
    EXPECT_EQ(broke, 31) << "the state's clock starts at 0 in the frame after its Init";
    EXPECT_EQ(Until(z), ENEMYMODE_WALK);
    EXPECT_EQ(z->wallTestOn, 1);
    EXPECT_EQ(z->noKillByPart, 0);

    // Held on its own first frame, also after a motion that had run on.
    CZakoHumanZT* held = Make<CZakoHumanZT>(p);
    held->SetMode(ENEMYMODE_WAIT);
    // Lets the waiting motion run on, so that a frame number of 0 later proves the new motion was
    // started from its beginning.
    for (int f = 0; f < 10; ++f) Step();
    ASSERT_NE(held->GetFrameNo(), 0.0f);
    held->SetState(ZTALL_APPEAR_ACRYL_R_02, STATELV_NORMAL);
    Step();
    EXPECT_EQ(held->m_motionNo, 6);
    EXPECT_EQ(held->m_paused, 1);
    // The clock reads 0 to 29 in these frames, one short of the wait, so the motion must still be
    // held. The Step after them reads 30 and lets it go.
    for (int f = 0; f < 30; ++f) Step();
    EXPECT_EQ(held->m_paused, 1);
    EXPECT_EQ(held->GetFrameNo(), 0.0f);
    Step();
    EXPECT_EQ(held->m_paused, 0) << "released once its clock reads the wait";
}

}  // namespace
}  // namespace zakotest
