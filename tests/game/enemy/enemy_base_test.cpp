// The enemy base: construction from the spawn record and the type tables, the mode and state
// machinery with its request levels, removal, pause, position requests, turning and the capsule.
#include <gtest/gtest.h>

#include "framework/kf_vorn/kf_math.h"
#include "renderer/qb_matrixshot.h"
#include "tests/game/enemy/enemy_fixture.h"

namespace {

using namespace enemytest;
using motiontest::kWalk;

TEST_F(EnemyBaseTest, BuiltFromTheSpawnRecordAndTheTypeTables) {
    SEnemyCreateParam p = Spawn(3, kEnemyFlagThrow | kEnemyFlagHide | kEnemyFlagNoAnger | kEnemyFlagShutterWait |
                                       kEnemyFlagSouthpaw | kEnemyFlagTarget2P);
    p.rot[1] = 0x4000;
    p.waitTime = 12.0f;
    p.appearTime = 5.0f;
    p.actionTime = 9.0f;
    Plain* e = Make<Plain>(p);
    const SEnemyDataFromID* d = GetEnemyDataFromID(3);
    EXPECT_EQ(e->spawnId, 7);
    EXPECT_EQ(e->typeId, 3);
    EXPECT_EQ(e->hp, d->hp);
    EXPECT_EQ(e->hpMax, d->hp);
    EXPECT_EQ(e->attackDist, d->attackDist);
    EXPECT_EQ(e->angryRate, 0.0f);  // flag 8
    EXPECT_EQ(e->throwEnable, 1);
    EXPECT_EQ(e->hidden, 1);
    EXPECT_EQ(e->behindShutter, 1);
    EXPECT_EQ(e->m_mirror, 0);  // the throw flag cancels the mirror
    EXPECT_EQ(e->playerNo, 1);
    EXPECT_EQ(e->waitTime, 12.0f);
    EXPECT_EQ(e->appearTime, 5.0f);
    EXPECT_EQ(e->turnStartTime, 9.0f);
    EXPECT_EQ(e->rot.y, 0x4000);
    EXPECT_EQ(e->basePos.z, 3.0f);
    EXPECT_EQ(e->mode, ENEMYMODE_NONE);
    EXPECT_EQ(e->prevMode, ENEMYMODE_NONE);
    EXPECT_EQ(e->stateLevel, STATELV_NONE);
    EXPECT_EQ(e->capsule.radius, 4.5f);
    EXPECT_EQ(e->pushDownWeight, 0.06f);
    EXPECT_EQ(e->targetPlayer, 2);
    EXPECT_NE(e->m_status & kZvStatusDone, 0u);
    EXPECT_EQ(e->DrawCheck(), 0);  // hidden

    // A type in neither table takes row 0's data and no sub-model entries.
    Plain* stray = Make<Plain>(Spawn(99, kEnemyFlagSouthpaw));
    EXPECT_EQ(stray->hp, g_DatafromID[0].hp);
    EXPECT_EQ(stray->m_partEntry[0], -1);
    EXPECT_EQ(stray->m_mirror, 1);
    EXPECT_EQ(stray->playerNo, 2);
}

TEST_F(EnemyBaseTest, AClassWithNoStatesNeverLeavesModeNone) {
    Plain* e = Make<Plain>();
    for (int i = 0; i < 3; ++i) {
        e->Frame();
        EXPECT_EQ(e->mode, ENEMYMODE_NONE);
        EXPECT_EQ(e->SetMode(ENEMYMODE_WAIT), 0);
        EXPECT_EQ(e->state, ZXALL_WAIT);
    }
    EXPECT_EQ(e->prevMode, ENEMYMODE_NONE);
    EXPECT_EQ(e->lifeTime, 3.0f);
}

TEST_F(EnemyBaseTest, SetModeCallsTheHandlerAfterTheFieldsAndRestoresThemOnRefusal) {
    Probe* e = Make<Probe>();
    EXPECT_EQ(e->SetMode(ENEMYMODE_NONE), 1);
    EXPECT_EQ(e->log, "");
    EXPECT_EQ(e->SetMode(ENEMYMODE_WAIT), 0);
    EXPECT_EQ(e->log, "w");
    EXPECT_EQ(e->mode, ENEMYMODE_NONE);
    e->acceptWait = 1;
    EXPECT_EQ(e->SetMode(ENEMYMODE_WAIT), 1);
    EXPECT_EQ(e->mode, ENEMYMODE_WAIT);
    EXPECT_EQ(e->prevMode, ENEMYMODE_NONE);
    // The same mode calls the handler again, fields untouched; a value past 18 is WAIT's.
    e->log.clear();
    EXPECT_EQ(e->SetMode(ENEMYMODE_WAIT), 1);
    EXPECT_EQ(e->SetMode(ENEMYMODEDEF(40)), 1);
    EXPECT_EQ(e->log, "ww");
    EXPECT_EQ(e->mode, ENEMYMODEDEF(40));
    EXPECT_EQ(e->prevMode, ENEMYMODE_WAIT);
    EXPECT_EQ(e->SetMode(ENEMYMODE_NONE), 1);
    EXPECT_EQ(e->prevMode, ENEMYMODEDEF(40));
}

TEST_F(EnemyBaseTest, RequestLevelsDecide) {
    struct Step {
        ENEMYMODEDEF mode, prevMode;
        float hp;
        int behindShutter;
        STATELVDEF pending;
        STATELVDEF level;
        int accepted;
    };
    const Step steps[] = {
        {ENEMYMODE_WALK, ENEMYMODE_NONE, 1.0f, 0, STATELV_CATCH, STATELV_DEAD, 1},    // 7 over a pending 4
        {ENEMYMODE_WALK, ENEMYMODE_NONE, 1.0f, 0, STATELV_DEAD, STATELV_NORMAL, 0},   // then 1 is refused
        {ENEMYMODE_WALK, ENEMYMODE_NONE, 1.0f, 0, STATELV_NORMAL, STATELV_NORMAL, 1}, // equal: the last wins
        {ENEMYMODE_WALK, ENEMYMODE_NONE, 1.0f, 0, STATELV_NORMAL, STATELV_NONE, 0},
        {ENEMYMODE_DAMAGE, ENEMYMODE_NONE, 0.0f, 0, STATELV_NONE, STATELV_CATCH, 0},  // no hit points
        {ENEMYMODE_DAMAGE, ENEMYMODE_NONE, 0.0f, 0, STATELV_NONE, STATELV_DEAD, 1},
        {ENEMYMODE_DEAD_WALL, ENEMYMODE_NONE, 1.0f, 0, STATELV_NONE, STATELV_BOSS, 0},
        // Without an enemy manager the shutter may be passed.
        {ENEMYMODE_WALK, ENEMYMODE_NONE, 1.0f, 1, STATELV_NONE, STATELV_NORMAL, 1},
        {ENEMYMODE_WAIT, ENEMYMODE_END, 1.0f, 0, STATELV_NONE, STATELV_DEAD, 0},      // after END nothing
    };
    Plain* e = Make<Plain>();
    for (const Step& s : steps) {
        e->mode = s.mode;
        e->prevMode = s.prevMode;
        e->hp = s.hp;
        e->behindShutter = s.behindShutter;
        e->stateLevel = s.pending;
        e->nextState = ZXALL_RUN;
        EXPECT_EQ(e->SetState(ZXALL_DEAD, s.level), s.accepted) << s.mode << " " << s.level;
        EXPECT_EQ(e->nextState, s.accepted ? ZXALL_DEAD : ZXALL_RUN);
        EXPECT_EQ(e->stateLevel, s.accepted ? s.level : s.pending);
        EXPECT_EQ(e->state, ZXALL_WAIT);
    }
}

TEST_F(EnemyBaseTest, ARequestInExecRunsExitAndInitInTheSameFrame) {
    Probe* e = Make<Probe>();
    e->requestInExec = 1;
    e->Frame();
    // Exit and Init see the old state with the new one requested.
    EXPECT_EQ(e->log, "X0E0(0>1)I1");
    EXPECT_EQ(e->state, ZXALL_APPROACH);
    EXPECT_EQ(e->prevState, ZXALL_WAIT);
    EXPECT_EQ(e->changedSeen, 1);
    EXPECT_EQ(e->stateTime, 0.0f);
    e->log.clear();
    e->Frame();
    EXPECT_EQ(e->log, "X1");
    EXPECT_EQ(e->changedSeen, 0);
    EXPECT_EQ(e->stateTime, 1.0f);

    // A request from outside is carried out after one more Exec of the old state; asking for
    // the current state again restarts it and keeps prevState.
    e->log.clear();
    e->SetState(ZXALL_APPROACH, STATELV_NORMAL);
    e->Frame();
    EXPECT_EQ(e->log, "X1E1I1");
    EXPECT_EQ(e->prevState, ZXALL_WAIT);
    EXPECT_EQ(e->stateTime, 0.0f);
}

TEST_F(EnemyBaseTest, StatesOutsideTheTablesCallNothing) {
    for (const int bad : {-1, 609}) {
        Probe* e = Make<Probe>(Spawn(0, 0, ENEMYSTATEDEF(bad)));
        e->Frame();
        e->Frame();
        EXPECT_EQ(e->log, "");
        EXPECT_EQ(e->state, bad);
        e->SetState(ZXALL_WAIT, STATELV_NORMAL);
        e->Frame();
        EXPECT_EQ(e->log, "I0");  // the unknown state's Exit is not called either
        EXPECT_EQ(e->state, ZXALL_WAIT);
        e->SetState(ENEMYSTATEDEF(609), STATELV_NORMAL);
        e->log.clear();
        e->Frame();
        EXPECT_EQ(e->log, "X0E0(0>609)");
        EXPECT_EQ(e->state, 609);
    }
}

TEST_F(EnemyBaseTest, AnEnemyInEndGoesInTheFirstFrameWithoutARequestAfter50) {
    Probe* e = Make<Probe>();
    ASSERT_EQ(e->SetMode(ENEMYMODE_END), 1);
    e->Frame();  // commits the end state
    ASSERT_EQ(e->state, ZXALL_END);
    for (int i = 0; i < 60; ++i) {
        e->stateLevel = STATELV_DEAD;  // a request is pending every frame
        e->nextState = ZXALL_END;
        e->stateTime = 60.0f;
        e->Main();
        ASSERT_FALSE(e->IsKilled()) << i;
    }
    EXPECT_EQ(e->stateTime, 0.0f);  // the last request committed
    for (int i = 0; i < 49; ++i) e->Main();
    EXPECT_FALSE(e->IsKilled());
    e->Main();
    EXPECT_TRUE(e->IsKilled());

    Plain* v = Make<Plain>();
    v->vanishRequest = 1;
    v->Main();
    EXPECT_TRUE(v->IsKilled());
}

TEST_F(EnemyBaseTest, WhilePausedNothingMovesAndAPendingPositionIsDropped) {
    ASSERT_TRUE(rig_.ok());
    Probe* e = Make<Probe>();
    e->Skeleton(rig_);
    ASSERT_EQ(e->ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    e->Frame();
    e->Frame();
    const KfVectorQXGL before = e->basePos;
    const float frame = e->m_current.frame, life = e->lifeTime;
    KfVectorQXGL to = {50.0f, 0.0f, 50.0f, 1.0f};
    e->SetPos(to, 0);
    Pause(true);
    e->log.clear();
    e->Frame();
    e->Frame();
    EXPECT_EQ(e->log, "");
    EXPECT_EQ(e->lifeTime, life);
    EXPECT_EQ(e->m_current.frame, frame);
    EXPECT_EQ(e->posRequest, 0);
    Pause(false);
    e->Frame();
    EXPECT_LT(KfAbs(e->basePos.x - before.x), 1.0f);  // walked on, not moved to 50
}

TEST_F(EnemyBaseTest, PositionRequestsTakeTheRootHeightOnce) {
    ASSERT_TRUE(rig_.ok());
    Plain* e = Make<Plain>();
    e->Skeleton(rig_);
    ASSERT_EQ(e->ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    e->Frame();
    ASSERT_NEAR(e->rootHeight, motiontest::kHipsHeight, 1e-5f);
    KfVectorQXGL p = {10.0f, 20.0f, 30.0f, 1.0f}, got;
    e->SetPos(p, 0);
    e->GetPos(got);
    EXPECT_FLOAT_EQ(got.y, 20.0f);
    e->Main();
    EXPECT_FLOAT_EQ(e->basePos.y, 20.0f - e->rootHeight);
    EXPECT_FLOAT_EQ(e->basePos.x, 10.0f);

    // Keeping the height takes off the root height of the frame it lands in.
    e->SetPos(p, 1);
    e->GetPos(got);
    EXPECT_FLOAT_EQ(got.y, 20.0f);
    e->Main();
    EXPECT_FLOAT_EQ(e->basePos.y, 20.0f - e->rootHeight);
    EXPECT_EQ(e->posRequestAbove, 0);

    // The capsule of a small skeleton stands 0.1 either side of the root height over node 1.
    e->SetCapsule();
    const float top = e->basePos.y + e->rootHeight;
    EXPECT_FLOAT_EQ(e->capsule.start.y, top + 0.1f);
    EXPECT_FLOAT_EQ(e->capsule.end.y, top - 0.1f);
    EXPECT_FLOAT_EQ(e->capsule.start.x, e->capsule.end.x);
    EXPECT_EQ(e->capsule.radius, 4.5f);
}

TEST_F(EnemyBaseTest, WithoutAMotionTheNodeQueriesStandAtThePosition) {
    Plain* e = Make<Plain>();
    KfVectorQXGL c, end;
    e->GetCenterPos(c);
    e->GetEndNodePos(end, kEnemyNodeCenter);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(c.y, 2.0f);
    EXPECT_EQ(end.z, 3.0f);
    e->Frame();
    EXPECT_FLOAT_EQ(e->capsule.start.y, 2.1f);
    EXPECT_FLOAT_EQ(e->capsule.end.y, 1.9f);
    EXPECT_EQ(e->moveLength, 0.0f);
}

TEST_F(EnemyBaseTest, TurnsByTheSpeedRuleAndTheShorterWay) {
    Plain* e = Make<Plain>();
    struct Case {
        float moveLength;
        int step;
    };
    for (const Case k : {Case{0.0f, 300}, Case{0.3f, 750}, Case{0.4f, 1000}, Case{2.0f, 1000}}) {
        e->moveLength = k.moveLength;
        EXPECT_EQ(e->ConvertPlusRot(1000), k.step) << k.moveLength;
    }
    e->moveLength = 0.4f;
    KfVectorQXGL pos;
    e->GetPos(pos);
    // Facing +z; a target straight behind is half a turn away: the positive way.
    KfVectorQXGL behind = {pos.x, pos.y, pos.z - 10.0f, 1.0f};
    e->rot.y = 0;
    EXPECT_EQ(e->TurnToTarget(&behind, 1000, 0), 0);
    EXPECT_EQ(e->rot.y, 1000);
    // A target a little to the negative side turns negatively and wraps.
    e->rot.y = 500;
    KfVectorQXGL ahead = {pos.x + 0.0f, pos.y, pos.z + 10.0f, 1.0f};
    EXPECT_EQ(e->TurnToTarget(&ahead, 1000, -3000), 0);
    EXPECT_EQ(e->rot.y, 65536 - 500);
    // On by a step a call, snapping within one step: 64036, 63036, then 62536.
    int calls = 1;
    while (!e->TurnToTarget(&ahead, 1000, -3000) && calls < 10) ++calls;
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(e->rot.y, 65536 - 3000);
    // Not before the turn start time, nor while locked.
    e->turnStartTime = 5.0f;
    EXPECT_EQ(e->TurnToTarget(&behind, 1000, 0), 0);
    EXPECT_EQ(e->rot.y, 65536 - 3000);
    e->turnStartTime = 0.0f;
    e->turnLock = 1;
    EXPECT_EQ(e->TurnToTarget(&behind, 40000, 0), 0);
    EXPECT_EQ(e->rot.y, 65536 - 3000);
    e->turnLock = 0;

    // Without a camera or a player manager the camera turns do nothing.
    EXPECT_EQ(e->TurnToPlayer(40000, 0), 0);
    EXPECT_EQ(e->TurnToInvertCamera(1000, 0), 0);
    EXPECT_EQ(e->TurnToPlayerForward(0, 0, 0.5f), 0);
    EXPECT_EQ(e->IsFrontCamera(8192, 0), 0);
    EXPECT_EQ(e->IsInScreen(10.0f), 0);
    EXPECT_EQ(e->GetDistance(), 100000000.0f);
    EXPECT_EQ(e->GetDistanceToTarget(nullptr), 100000000.0f);
    EXPECT_EQ(e->GetNearestPlayer(), -1);
    EXPECT_EQ(e->rot.y, 65536 - 3000);
}

TEST_F(EnemyBaseTest, RootMovementWalksTheEnemyAlongItsHeading) {
    ASSERT_TRUE(rig_.ok());
    Plain* e = Make<Plain>();
    e->Skeleton(rig_);
    e->rot.y = 0x4000;  // facing +x: the motion's +z becomes +x
    ASSERT_EQ(e->ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    e->Frame();
    const KfVectorQXGL start = e->basePos;
    e->Frame();
    // kWalk moves the hips 4 forward and 1 sideways over 20 frames.
    EXPECT_NEAR(e->basePos.x - start.x, 0.2f, 1e-4f);
    EXPECT_NEAR(e->basePos.z - start.z, -0.05f, 1e-4f);
    EXPECT_EQ(e->basePos.y, start.y);
    EXPECT_NEAR(e->moveLength, KfSqrt(0.2f * 0.2f + 0.05f * 0.05f), 1e-4f);
    EXPECT_NEAR(e->approachMove.x, 0.2f, 1e-4f);
    e->MainOut();
    EXPECT_FLOAT_EQ(e->colliMatrix[12], e->basePos.x);
    EXPECT_FLOAT_EQ(e->drawMatrix[14], e->basePos.z);
}

}  // namespace
