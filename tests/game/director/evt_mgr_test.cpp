// The event interpreter on scripts of the tests' own made with the script builder: record
// sizes, conditional blocks, the scene id, timed waits, scene changes by route, the rank
// condition, the event skip, the fade overlay, the cross-fade and the refused tables, slots
// and banks.
#include <gtest/gtest.h>

#include <string>

#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/core/job_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_fixture.h"

namespace {

using evttest::Events;
using evttest::g_log;

TEST_F(Events, RecordsFollowOneAnotherAndAFalseIfPassesOverAllButConditionsAndSceneChanges) {
    EventScriptBuilder b;
    b.Op(EVENT_SETVALUE, {0, 5}).Op(EVENT_ATTACKUNLOCK).Op(EVENT_SETVALUE, {1, 291});
    b.Op(EVENT_IF, {kEvValue, 0, 4});                      // false
    b.Op(EVENT_SETVALUE, {2, 1});                          // passed over
    b.Op(EVENT_CHANGESCENE, {kEvRouteLast, 3, kEvCut});    // still read: not this route
    b.Op(EVENT_ELSE).Op(EVENT_SETVALUE, {3, 1}).Op(EVENT_ENDIF);
    b.Op(EVENT_IF, {kEvValue, 0, 5}).Op(EVENT_SETVALUE, {4, 1}).Op(EVENT_ELSE).Op(EVENT_SETVALUE, {5, 1});
    b.Op(EVENT_ENDIF).Op(EVENT_STOP);
    Set(b);
    Frame();
    EXPECT_EQ(Value(0), 5);
    EXPECT_EQ(Value(1), 291);
    EXPECT_EQ(Value(2), -99);
    EXPECT_EQ(Value(3), 1);
    EXPECT_EQ(Value(4), 1);
    EXPECT_EQ(Value(5), -99) << "ELSE after a true branch skips";
    // 4 + 2 + 4 words for the first three records (the empty one takes 8 bytes) …
    EXPECT_EQ(long(b.words.size()) - 2, At()) << "the run waits on EVENT_STOP";
    Frame();
    EXPECT_EQ(long(b.words.size()) - 2, At());
}

TEST_F(Events, TimedWaitsPassWhenTheStepsReachTheirFrames) {
    EventScriptBuilder b;
    b.Op(EVENT_WAIT, {kEvWaitTime, 0, 1}).Op(EVENT_SETVALUE, {0, 1});
    b.Op(EVENT_WAIT, {kEvWaitTime, 60, 1}).Op(EVENT_SETVALUE, {1, 1}).Op(EVENT_STOP);
    Set(b);
    Frame();
    EXPECT_EQ(Value(0), 1) << "a wait of 0 passes in its frame";
    int frames = 1;
    while (Value(1) == -99 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 61) << "60 steps after the frame it started";
    EXPECT_EQ(evt_->mainContext.waitTimer, kEventUnset);
}

TEST_F(Events, SceneChangesByRouteAndTheSceneId) {
    EventScriptBuilder b;
    b.Op(EVENT_SETVALUE, {1, 291}).Op(EVENT_CHANGESCENE, {292, 2, kEvCut}).Op(EVENT_SETVALUE, {0, 1});
    b.Op(EVENT_STOP).Op(EVENT_CHANGESCENE, {kEvRouteAny, 0, kEvCut});
    Set(b);
    evt_->mainContext.kind = kEventKindGame;
    Frame();
    EXPECT_EQ(Value(0), 1) << "route 292 while the route value is 291: nothing";
    evt_->mainContext.pc += 2;  // past the stop
    Frame();
    // Route 290 changes: stage 0 scene 0 of the tables (no game manager: stage and scene 0),
    // whose body starts with its scene init and then waits.
    const EVENT_TABLE_ROW& row = g_EventData[0][0];
    ASSERT_NE(evt_->mainContext.pc, nullptr);
    EXPECT_EQ(evt_->mainContext.pc[0], EVENT_WAIT);
    EXPECT_EQ(evt_->sceneBase, row.script);
    EXPECT_EQ(evt_->sceneIndex, 0);
    int scene = -5, position = -5;
    evt_->mainContext.pc = row.script;
    ASSERT_EQ(EvtMgr_GetSceneId(&scene, &position), 1);
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(position, 0);
    evt_->mainContext.pc = row.script + 16;
    EvtMgr_GetSceneId(&scene, &position);
    EXPECT_EQ(position, 2);
}

TEST_F(Events, TheRankConditionCountsThePlayers) {
    new_GunMgr(root_);
    new_PlayerMgr(root_);
    CGameMgr* game = new CGameMgr(root_);
    game->rank = 6;
    EventScriptBuilder b;
    b.Op(EVENT_IF, {kEvCondRank, 5, 7}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_ENDIF).Op(EVENT_STOP);
    for (int two = 0; two < 2; ++two) {
        for (int i = 0; i < 2; ++i) pPlayerMgr->players[i]->mode = i == 0 || two ? kPlPlay : kPlWait;
        Set(b);
        evt_->mainContext.values[0] = -99;
        Frame();
        EXPECT_EQ(Value(0), two ? -99 : 1) << (two ? "two players" : "one player");
    }
}

// The struggle condition (316) compares what each player put in since the struggle began;
// with one player the lone player's side wins, and without a player manager it holds.
TEST_F(Events, TheStruggleConditionWeighsEachPlayersInput) {
    struct Case {
        int playing;  // bit 0 player 1, bit 1 player 2; -1 no player manager
        float a, b;
        int holds;
    };
    const Case cases[] = {
        {-1, 0, 0, 1}, {3, 3, 2, 1}, {3, 2, 2, 1}, {3, 1, 2, 0}, {1, 1, 2, 1},
        {1, 3, 2, 1},  {2, 3, 2, 0}, {2, 1, 2, 0}, {2, 0, 0, 0},
    };
    EventScriptBuilder b;
    b.Op(EVENT_IF, {316}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_ELSE).Op(EVENT_SETVALUE, {0, 0}).Op(EVENT_ENDIF);
    b.Op(EVENT_STOP);
    for (const Case& c : cases) {
        if (c.playing >= 0 && !pPlayerMgr) {
            new_GunMgr(root_);
            new_PlayerMgr(root_);
        }
        if (pPlayerMgr) {
            for (int i = 0; i < 2; ++i) pPlayerMgr->players[i]->mode = (c.playing >> i) & 1 ? kPlPlay : kPlWait;
            pPlayerMgr->swingSum[0] = c.a;
            pPlayerMgr->swingSum[1] = c.b;
        }
        Set(b);
        Frame();
        EXPECT_EQ(Value(0), c.holds) << c.playing << " " << c.a << " " << c.b;
    }
}

// Condition 323 adds an item count of both players and compares it with the total; a player
// not in play counts 0.
TEST_F(Events, TheItemConditionAddsBothPlayersCounts) {
    auto holds = [this](int item, int total) {
        EventScriptBuilder b;
        b.Op(EVENT_SETVALUE, {0, 0}).Op(EVENT_IF, {323, item, total}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_ENDIF);
        b.Op(EVENT_STOP);
        Set(b);
        Frame();
        return Value(0);
    };
    EXPECT_EQ(holds(2, 0), 1) << "no player manager: 0 against 0";
    EXPECT_EQ(holds(2, 1), 0);
    new_GunMgr(root_);
    new_PlayerMgr(root_);
    for (CPlayer* p : pPlayerMgr->players) p->mode = kPlPlay;
    pPlayerMgr->players[0]->itemCount[2] = 2;
    pPlayerMgr->players[1]->itemCount[2] = 3;
    pPlayerMgr->players[1]->itemCount[4] = 9;
    EXPECT_EQ(holds(2, 5), 1);
    EXPECT_EQ(holds(2, 6), 0);
    EXPECT_EQ(holds(4, 9), 1);
    pPlayerMgr->players[1]->mode = kPlWait;
    EXPECT_EQ(holds(2, 5), 0) << "player 2 out of play";
}

// A stage script set for the demo mode asks the gun manager for the recorded play; any other
// mode, and every extra script, for the live guns.
TEST_F(Events, SettingAScriptAsksTheGunManagerForItsDemoMode) {
    new_GunMgr(root_);
    ASSERT_NE(pGunMgr, nullptr);
    struct Case {
        int mode;
        bool extra;
        int request;
    };
    const Case cases[] = {{6, false, kGunDemoPlayback}, {8, false, kGunDemoLive}, {6, true, kGunDemoLive}};
    for (const Case& c : cases) {
        ModeCtrl_SetMainMode(c.mode);
        pGunMgr->demoModeRequest = -1;
        ASSERT_EQ(c.extra ? evt_->SetExtraEventTable(1, 0) : evt_->SetEventTable(0, 1, 2), 1);
        EXPECT_EQ(pGunMgr->demoModeRequest, c.request) << c.mode << " " << c.extra;
    }
    // The old scene of a cross-fade takes its script without touching the guns.
    pGunMgr->demoModeRequest = -1;
    evt_->current = &evt_->fadeContext;
    evt_->SetEventTable(0, 1, 2);
    evt_->current = &evt_->mainContext;
    EXPECT_EQ(pGunMgr->demoModeRequest, -1);
    ModeCtrl_SetMainMode(0);
}

TEST_F(Events, TheEventSkipRunsToTheHoldEndAndStopsOnIt) {
    EventScriptBuilder b;
    b.Op(EVENT_WAIT, {kEvWaitTime, 500, 1}).Op(EVENT_BLACKOUT, {30}).Op(EVENT_SETVALUE, {0, 1});
    b.Op(EVENT_HOLDOFF).Op(EVENT_SETVALUE, {1, 1}).Op(EVENT_STOP);
    Set(b);
    Frame();
    // A queued job: nothing.
    JobMgr_Init();
    JobMgr_ReqEntryGarbageCollection();
    ASSERT_GE(JobMgr_GetNumQueuedJob(), 1);
    EXPECT_EQ(EvtMgr_EventSkip(), 0);
    EXPECT_EQ(At(), 0);
    JobMgr_Finish();
    ASSERT_EQ(JobMgr_GetNumQueuedJob(), 0);
    EXPECT_EQ(EvtMgr_EventSkip(), 1);
    EXPECT_EQ(Value(0), 1);
    EXPECT_EQ(Value(1), -99) << "stopped on the hold end";
    EXPECT_EQ(evt_->mainContext.pc[0], EVENT_HOLDOFF);
    EXPECT_EQ(evt_->overlayOn, 1);
    EXPECT_EQ(evt_->overlayLeft, 0.0f) << "the fade-out done at once";
    Frame();
    EXPECT_EQ(Value(1), 1) << "the normal run performs it again and goes on";
    // Without a script nothing is skipped.
    evt_->mainContext.pc = nullptr;
    EXPECT_EQ(EvtMgr_EventSkip(), 0);
}

TEST_F(Events, FadesCountDownInMainAndFadeInsSwitchOffAtTheirEnd) {
    EventScriptBuilder b;
    b.Op(EVENT_BLACKIN, {3}).Op(EVENT_STOP);
    Set(b);
    Frame();
    EXPECT_EQ(evt_->overlayOn, 1);
    EXPECT_EQ(evt_->overlayType, 1);
    EXPECT_EQ(evt_->overlayLeft, 2.0f);
    Frame();
    Frame();
    EXPECT_EQ(evt_->overlayOn, 1) << "at 0, still covering";
    Frame();
    EXPECT_EQ(evt_->overlayOn, 0);
    EventScriptBuilder w;
    w.Op(EVENT_WHITEOUT, {0}).Op(EVENT_STOP);
    Set(w);
    Frame();
    EXPECT_EQ(evt_->overlayOn, 1) << "a fade-out stays";
    EXPECT_EQ(evt_->overlayType, 2);
    Set(EventScriptBuilder().Op(EVENT_FADECLEAR).Op(EVENT_STOP));
    Frame();
    EXPECT_EQ(evt_->overlayOn, 0);
}

TEST_F(Events, ASceneCrossFadeRunsBothContextsFor120Frames) {
    EventScriptBuilder b;
    b.Op(EVENT_CHANGESCENE, {kEvRouteAny, 0}).Op(EVENT_LOOPSTART).Op(EVENT_SETVALUE, {0, 7}).Op(EVENT_STOP);
    Set(b);
    evt_->mainContext.kind = kEventKindGame;
    Frame();
    ASSERT_EQ(evt_->crossFading, 1);
    EXPECT_EQ(evt_->fadeContext.pc, script_.data() + 10) << "the old scene goes on after the change";
    EXPECT_EQ(evt_->fadeContext.values[0], 7);
    int frames = 1;
    while (evt_->crossFading && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    // Without a game manager every change goes to stage 0 scene 0, whose script waits and cuts
    // to the next scene: the new scene ran beside the old and waits again.
    ASSERT_NE(evt_->mainContext.pc, nullptr);
    EXPECT_EQ(evt_->mainContext.pc[0], EVENT_WAIT) << "the new scene runs beside the old";
    EXPECT_LT(evt_->mainContext.sceneClock, 120.0f) << "cut to its next scene on the way";
    EXPECT_EQ(evt_->fadeContext.pc[0], EVENT_STOP);
}

TEST_F(Events, OutOfRangeTablesSlotsAndBanksAreRefused) {
    EXPECT_EQ(evt_->SetEventTable(7, 0, 2), 0);
    EXPECT_EQ(evt_->SetEventTable(0, 8, 2), 0);
    EXPECT_EQ(evt_->SetEventTable(-1, 0, 2), 0);
    EXPECT_EQ(evt_->SetExtraEventTable(3, 0), 0);
    EXPECT_NE(g_log.find("SetEventTable: no script for stage 7 scene 0"), std::string::npos) << g_log;
    EXPECT_EQ(evt_->SetEventTable(1, 16, 2), 1);
    EventScriptBuilder b;
    b.Op(EVENT_SETVALUE, {10, 1}).Op(EVENT_SETVALUE, {-1, 1}).Op(EVENT_LOADBANK, {265}).Op(EVENT_FREEBANK, {-3});
    b.Op(EVENT_SETVALUE, {9, 4}).Op(EVENT_STOP);
    Set(b);
    Frame();
    EXPECT_EQ(Value(9), 4);
    EXPECT_NE(g_log.find("EVENT_SETVALUE: slot 10"), std::string::npos) << g_log;
    EXPECT_NE(g_log.find("event: bank 265"), std::string::npos) << g_log;
    EXPECT_NE(g_log.find("event: bank -3"), std::string::npos) << g_log;
    // An undefined opcode is not passed.
    Set(EventScriptBuilder().Op(9).Op(EVENT_SETVALUE, {0, 1}));
    Frame();
    EXPECT_EQ(At(), 0);
}

TEST(EventTables, EveryStageAndExtraScriptRunsToItsEnd) {
    int total = 0;
    for (int g = 0; g < kEventStageGroups; ++g) total += g_EventDataRows[g];
    EXPECT_EQ(total, 57);
    for (int g = 0; g < kEventStageGroups; ++g)
        for (int r = 0; r < g_EventDataRows[g]; ++r) {
            const EVENT_TABLE_ROW& row = g_EventData[g][r];
            ASSERT_EQ(row.count, 3);
            EXPECT_EQ(row.script[0], EVENT_SELECTINIT);
            EXPECT_EQ(row.script[row.index[2][1]], EVENT_SCENEINIT) << g << " " << r;
        }
    EXPECT_EQ(g_ExtraEventData[2].script[2], kEventKindEnding);
}

}  // namespace

namespace {

TEST(StageBanks, EveryStageListsItsBanksAndTheScriptRequestsThoseOfItsPhase) {
    const int counts[kGameStageBankRows] = {36, 40, 42, 29, 33, 29, 29};
    for (int s = 0; s < kGameStageBankRows; ++s) EXPECT_EQ(GameStageBankTable[s].count, counts[s]) << s;
    EXPECT_EQ(GameStageBankTable[5].list, GameStageBankTable[6].list);
    int phase1 = 0;
    for (int i = 0; i < GameStageBankTable[0].count; ++i) phase1 += GameStageBankTable[0].list[i].mask & 1;
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    CEvtMgr* evt = static_cast<CEvtMgr*>(new_EvtMgr(root));
    JobMgr_Init();
    EventScriptBuilder b;
    b.Op(EVENT_LOADSTAGEBANKS, {0, 1}).Op(EVENT_LOADSTAGEBANKS, {7}).Op(EVENT_DECIDEENDINGPATTERN);
    b.Op(EVENT_IF, {324, 1}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_ENDIF).Op(EVENT_STOP);
    evt->mainContext.pc = b.words.data();
    evt->Main();
    // Every phase-1 bank not loaded (bank 9 twice), then the memory collection; stage 7 none.
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), phase1 + 1);
    // No ranking records: the sum 0 ends in 0, pattern 1.
    EXPECT_EQ(g_iEndingPattern, 1);
    EXPECT_EQ(evt->mainContext.values[0], 1);
    JobMgr_Finish();
    delete root;
}

}  // namespace
