// The effect-play manager on test-written effect banks: its 128 slots, kills and waits by id,
// plays that end and loop, halted, paused and cross-fading plays and the reflections they draw
// into, and plays whose holder goes.
#include <gtest/gtest.h>
#include <GL/gl.h>

#include <vector>

#include "game/camera/env_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tests/game/effects/effect_world.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Makes plays through the UfrPlyMgr_ functions and checks them by id and directly in the manager's
// slot array. A play either uses a trunk of a holder, normally the one the fixture loads, or loads
// a set of its own from a bank; a third kind plays nothing and just fills slots. Frame runs a
// whole frame, while UpToDraw and AfterDraw split it for tests that must look between the Draw
// phase and Post. TearDown deletes the holder before the world.
constexpr int kSetBank = 150;    // a holder's set: trunk 0 long, trunk 1 a five-frame burst
constexpr int kThreeBank = 151;  // three bursts of five frames
constexpr int kLong = 0, kShort = 1;

class UfrPlays : public EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        // Without a ready world the manager and the holder stay null; deleting the null holder in
        // TearDown does nothing.
        if (!ready_) return;
        LongAndShortBank(kSetBank, 100000.0f);
        EffectBank(kThreeBank, UbBurstTrunks(3, 5.0f), {});
        mgr_ = static_cast<CUfrPlayMgr*>(new_UfrPlayMgr(root_));
        holder_ = new CAvpDiamante(0);
        ASSERT_EQ(holder_->Load(kSetBank, 0, 1), 1);
    }
    void TearDown() override {
        delete holder_;
        EffectWorld::TearDown();
    }
    // Starts from a zeroed record, so trunk 0, no loop and no holder are the defaults. The play's
    // kind goes into the field named `prepared`.
    static SUfrPlayCreateParam Record(int id, int kind, int env = kEnvGameScene) {
        SUfrPlayCreateParam r = {};
        r.id = id;
        r.prepared = kind;
        r.env = env;
        return r;
    }
    SUfrPlayCreateParam OnHolder(int id, int trunk, int loop) const {
        SUfrPlayCreateParam r = Record(id, kUfrPlayFromHolder);
        r.holder = holder_;
        r.trunk = trunk;
        r.loop = loop;
        return r;
    }
    // The first part of a frame, up to its Draw phase (the recorded entries can be counted),
    // and the rest of it.
    void UpToDraw() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        QbSystemBeginFrame();
        g_EnvMgr->SetRykCamera(-1);
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecDraw();
    }
    void AfterDraw() {
        // The recorded draws are rendered before Post, because Post is where a looping play swaps
        // its ended trunk for a new one.
        g_EnvMgr->RenderEnv(-1);
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
        glFinish();
        QbSystemEndFrame();
    }
    // Trunk draws a frame records into each environment.
    std::vector<int> DrawsOfAFrame() {
        std::vector<int> before(kEnvCount), n(kEnvCount);
        // An environment may already hold entries, so a frame's draws are the difference of two
        // counts. The second count is read after the Draw phase has recorded and before AfterDraw
        // renders.
        for (int e = 0; e < kEnvCount; ++e) before[size_t(e)] = EnvMgr_GetEnvPtr(e)->GetRykEntryCount();
        UpToDraw();
        for (int e = 0; e < kEnvCount; ++e) n[size_t(e)] = EnvMgr_GetEnvPtr(e)->GetRykEntryCount() - before[size_t(e)];
        AfterDraw();
        return n;
    }
    int Used() const {
        int n = 0;
        for (CUfrPlayBase* p : mgr_->m_pPlay) n += p != nullptr;
        return n;
    }
    CUfrPlayMgr* mgr_ = nullptr;
    CAvpDiamante* holder_ = nullptr;
};

TEST_F(UfrPlays, SlotsFillFromTheLowestAndKillsGoById) {
    STAGE_WORLD_OR_SKIP();
    // Two looping plays of id 7, then plays of kind 2, which play nothing and never end by
    // themselves.
    for (int i = 0; i < kUfrPlaySlots; ++i) {
        // From slot 2 on the id is 100 + slot: id 105 is slot 5 and the last is 227. Ids 50 and 99
        // stay free for the checks below.
        SUfrPlayCreateParam r = i < 2 ? OnHolder(7, kLong, 1) : Record(100 + i, 2);
        ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1) << i;
    }
    SUfrPlayCreateParam extra = Record(99, 2);
    EXPECT_EQ(UfrPlyMgr_CreateUfrPlay(&extra), 0) << "the 129th";
    // A few frames show that plays of kind 2 stay, so the full count is not just that of the
    // moment of creation.
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Used(), kUfrPlaySlots);

    // Written by hand to tell the two plays of id 7 apart: the answer must be 2, neither the
    // larger count nor the sum 11.
    mgr_->m_pPlay[0]->m_loopNum = 2;
    mgr_->m_pPlay[1]->m_loopNum = 9;
    EXPECT_EQ(UfrPlyMgr_LoopNumTheID(7), 2) << "the lower slot's";
    EXPECT_EQ(UfrPlyMgr_LoopNumTheID(105), 0);
    EXPECT_EQ(UfrPlyMgr_KillUfrPlayFromID(50), 0);
    // One call removes both plays of the id yet returns 1, so the result says whether something
    // was killed, not how many. The slots are empty at once, without a frame.
    EXPECT_EQ(UfrPlyMgr_KillUfrPlayFromID(7), 1);
    EXPECT_EQ(mgr_->m_pPlay[0], nullptr);
    EXPECT_EQ(mgr_->m_pPlay[1], nullptr);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(7), 1);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(105), 0);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(12345), 1) << "never used";
    // The record that was refused above now fits, in the same frame as the kill.
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&extra), 1);
    EXPECT_EQ(mgr_->m_pPlay[0]->m_param.id, 99) << "the lowest free slot";
    Frame();
    EXPECT_EQ(UfrPlyMgr_KillUfrPlayAll(), 1);
    EXPECT_EQ(Used(), 0);
    EXPECT_EQ(UfrPlyMgr_KillUfrPlayAll(), 0);
    Frame();
}

// Vanished plays stay in the task tree until its clean-up: within one frame they must not use
// up what the free slots need.
TEST_F(UfrPlays, AFreeSlotTakesANewPlayHoweverManyVanishedThisFrame) {
    STAGE_WORLD_OR_SKIP();
    // 512 pairs of create and kill without a frame between them. Each pair leaves its slot free
    // but its task in the tree, so a limit on tasks instead of slots would show here.
    for (int i = 0; i < 4 * kUfrPlaySlots; ++i) {
        SUfrPlayCreateParam r = Record(i, 2);
        ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1) << i;
        ASSERT_EQ(UfrPlyMgr_KillUfrPlayFromID(i), 1) << i;
    }
    EXPECT_EQ(Used(), 0);
    Frame();
}

TEST_F(UfrPlays, APlayWithNothingToPlayVanishesInItsFirstPre) {
    STAGE_WORLD_OR_SKIP();
    CAvpDiamante empty(0);  // no data instance
    struct Case {
        const char* what;
        CAvpDiamante* holder;
        int trunk;
        int kind;
    };
    // The holder's set has trunks 0 and 1 only, so trunk 40 does not exist.
    const Case kCases[] = {
        {"no holder", nullptr, kLong, kUfrPlayFromHolder},
        {"a holder without data", &empty, kLong, kUfrPlayFromHolder},
        {"a trunk the kernel refuses", holder_, 40, kUfrPlayFromHolder},
        {"a set that does not load", nullptr, 0, kUfrPlayFromBank},
    };
    for (const Case& c : kCases)
        for (int loop : {0, 1}) {
            // The record is filled as for the holder, then the case's holder and kind replace its
            // own. The bank fields matter only to the last case.
            SUfrPlayCreateParam r = OnHolder(3, c.trunk, loop);
            r.holder = c.holder;
            r.prepared = c.kind;
            r.bank = kSetBank;
            r.dataEntry = 5;  // not in the bank
            ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1) << c.what;
            // A holder that cannot load still loops, as it always has; the other plays had
            // nothing to start.
            const bool stays = c.kind == kUfrPlayFromBank && loop;
            // No frame has run since the creation, so a play with nothing to play is gone by the
            // time the create call returns, even though that call reports 1.
            EXPECT_EQ(UfrPlyMgr_IsEndTheID(3), stays ? 0 : 1) << c.what << " loop " << loop;
            EXPECT_EQ(mgr_->m_pPlay[0] != nullptr, stays) << c.what;
            // Empties slot 0 for the next case, since the looping bank play would still sit in it.
            UfrPlyMgr_KillUfrPlayAll();
            Frame();
        }
}

TEST_F(UfrPlays, APlayEndsWithItsEffectUnlessItLoops) {
    STAGE_WORLD_OR_SKIP();
    SUfrPlayCreateParam once = OnHolder(1, kShort, 0);
    SUfrPlayCreateParam set = Record(2, kUfrPlayFromBank);
    // Entry 0 is the effect data and entry 1 its resources, the same pair the fixture's holder
    // loads.
    set.bank = kThreeBank, set.dataEntry = 0, set.resourceEntry = 1;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&once), 1);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&set), 1);
    int frames = 0;
    // Five-frame bursts end well within 20 frames; the limit keeps a play that never ends from
    // hanging the test.
    while ((!UfrPlyMgr_IsEndTheID(1) || !UfrPlyMgr_IsEndTheID(2)) && frames < 20) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 20);
    EXPECT_EQ(Used(), 0);
}

TEST_F(UfrPlays, ALoopingPlayRestartsInThePostOfTheFrameItsTrunkEnded) {
    STAGE_WORLD_OR_SKIP();
    SUfrPlayCreateParam single = OnHolder(1, kShort, 1);
    SUfrPlayCreateParam set = Record(2, kUfrPlayFromBank);
    set.bank = kThreeBank, set.dataEntry = 0, set.resourceEntry = 1, set.loop = 1;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&single), 1);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&set), 1);
    CUfrPlayBase* one = mgr_->m_pPlay[0];
    CUfrPlayBase* three = mgr_->m_pPlay[1];
    bool seen = false;
    for (int f = 0; f < 20 && !seen; ++f) {
        UpToDraw();
        // Must be read before AfterDraw, where the trunk may be replaced. After that the old
        // pointer is only compared, never followed.
        CTrunk* before = one->m_pTrunk;
        const bool ended = before->IsEnd();
        const bool setEnded = three->m_pDiamante->m_ppTrunks[0]->IsEnd();
        // The trunk may already have ended by the Draw phase, but the loop is not counted until
        // Post, so the count is still 0 here in the very frame of the end.
        ASSERT_EQ(UfrPlyMgr_LoopNumTheID(1), 0) << f;
        ASSERT_EQ(UfrPlyMgr_LoopNumTheID(2), 0) << f;
        AfterDraw();
        EXPECT_EQ(UfrPlyMgr_LoopNumTheID(1), ended ? 1 : 0) << f;
        EXPECT_EQ(one->m_pTrunk != before, ended) << f;
        // The set's three trunks end together and count one loop each.
        EXPECT_EQ(UfrPlyMgr_LoopNumTheID(2), setEnded ? 3 : 0) << f;
        // Stops after the first restart, which is what lets both counts be asserted as 0 at the
        // top of each pass. Were the set to end a frame earlier than the single play, that assert
        // would fail.
        seen = ended;
    }
    EXPECT_TRUE(seen);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(1), 0) << "a looping play never ends by itself";
    // One loop was seen above and 30 more frames must bring at least three; the loose bound leaves
    // room for frames spent on each restart.
    EXPECT_GE(UfrPlyMgr_LoopNumTheID(1), 4);
    // Holds only while both plays keep restarting in step, three trunks against one.
    EXPECT_EQ(UfrPlyMgr_LoopNumTheID(2), 3 * UfrPlyMgr_LoopNumTheID(1));
}

TEST_F(UfrPlays, AHaltedPlayNeitherRunsNorDrawsAPausedOneDraws) {
    STAGE_WORLD_OR_SKIP();
    SUfrPlayCreateParam r = OnHolder(4, kLong, 0);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    CUfrPlayBase* p = mgr_->m_pPlay[0];
    EXPECT_EQ(DrawsOfAFrame()[kEnvGameScene], 1);
    // Taken after a frame that ran the play. A clock that stands still keeps exactly this value,
    // so the equality checks below are exact on purpose.
    const float clock = p->m_pTrunk->m_clock;
    UfrPlyMgr_SendMessage(4, 2, 0);  // not a message
    EXPECT_EQ(p->m_param.reserved, 0);
    // Message 0 halts the play and message 1 sets it going again. Message 2 above had to leave the
    // record's state at 0.
    UfrPlyMgr_SendMessage(4, 0, 0);
    EXPECT_EQ(DrawsOfAFrame()[kEnvGameScene], 0);
    EXPECT_EQ(p->m_pTrunk->m_clock, clock);
    UfrPlyMgr_SendMessage(4, 1, 0);
    // The play is no longer halted, so from here only the pause can hold its clock. The level is
    // written at the manager's current depth and put back to 0 below.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 1;
    EXPECT_EQ(DrawsOfAFrame()[kEnvGameScene], 1) << "drawn while paused";
    EXPECT_EQ(p->m_pTrunk->m_clock, clock) << "not advanced";
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    Frame();
    EXPECT_GT(p->m_pTrunk->m_clock, clock);
}

TEST_F(UfrPlays, AGameScenePlayDrawsIntoEachReflectionThatTakesEffects) {
    STAGE_WORLD_OR_SKIP();
    new_ReflectMgr(root_);
    const ReflectPlane floor = {{0, 0, 0, 1}, {0, 1, 0, 0}};
    // Planes 0, 1 and 2 draw into environments 6, 3 and 2, as the counts below pair them. Plane 1
    // takes the background only.
    ASSERT_EQ(ReflectMgr_StartReflect(&floor, 0, 6, 6, 2, kReflectDrawEffects | kReflectDrawPlayers), 1);
    ASSERT_EQ(ReflectMgr_StartReflect(&floor, 1, 3, 3, 2, kReflectDrawBackground), 1);
    ASSERT_EQ(ReflectMgr_StartReflect(&floor, 2, 2, 2, 2, kReflectDrawEffects), 1);
    SUfrPlayCreateParam scene = OnHolder(1, kLong, 0);
    SUfrPlayCreateParam boss = OnHolder(2, kLong, 0);
    boss.env = 14;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&scene), 1);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&boss), 1);
    std::vector<int> n = DrawsOfAFrame();
    EXPECT_EQ(n[kEnvGameScene], 1);
    EXPECT_EQ(n[14], 1);
    // One draw and not two, although two plays run: the play in environment 14 is not reflected,
    // only the one in the game scene.
    EXPECT_EQ(n[6], 1);
    EXPECT_EQ(n[3], 0) << "plane 1 takes no effects";
    EXPECT_EQ(n[2], 1);
    ReflectMgr_SetReflectDrawFlag(2, 0);
    EXPECT_EQ(DrawsOfAFrame()[2], 0) << "a plane that does not draw";
}

TEST_F(UfrPlays, ACrossFadeMovesTheOldPlaysToEnvironment4AndItsFinishEndsThem) {
    STAGE_WORLD_OR_SKIP();
    SUfrPlayCreateParam old = OnHolder(1, kLong, 1);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&old), 1);
    // Called between the two creations, so it catches the first play only. Both records name the
    // game scene; the move is the manager's doing.
    UfrPlyMgr_StartCrossFade();
    SUfrPlayCreateParam fresh = OnHolder(2, kLong, 0);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&fresh), 1);
    std::vector<int> n = DrawsOfAFrame();
    EXPECT_EQ(n[kUfrPlayCrossFadeEnv], 1);
    EXPECT_EQ(n[kEnvGameScene], 1) << "the new play in its own";
    UfrPlyMgr_FinishCrossFade();
    // The old play loops and would never end by itself. The finish ends it at once, before a frame
    // runs.
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(1), 1);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(2), 0);
    n = DrawsOfAFrame();
    EXPECT_EQ(n[kUfrPlayCrossFadeEnv], 0);
    EXPECT_EQ(n[kEnvGameScene], 1);
}

TEST_F(UfrPlays, AHolderThatGoesTakesItsPlaysWithIt) {
    STAGE_WORLD_OR_SKIP();
    CAvpDiamante* other = new CAvpDiamante(0);
    ASSERT_EQ(other->Load(kSetBank, 0, 1), 1);
    SUfrPlayCreateParam r = OnHolder(1, kLong, 1);
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    r.holder = other;
    r.id = 2;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    // This play loads its own set from the same bank, so neither holder's end below may touch it.
    SUfrPlayCreateParam own = Record(3, kUfrPlayFromBank);
    own.bank = kSetBank, own.dataEntry = 0, own.resourceEntry = 1, own.loop = 1;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&own), 1);
    for (int f = 0; f < 3; ++f) Frame();
    delete other;  // its looping play goes at once
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(2), 1);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(1), 0);
    // A reload releases what the holder had first.
    ASSERT_EQ(holder_->Load(kSetBank, 0, 1), 1);
    // The same bank and entries are loaded again, so it is the reload itself that ends the play,
    // not a change of data.
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(1), 1);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(3), 0) << "a set of its own stays";
    for (int f = 0; f < 3; ++f) Frame();
    // The manager going first: its plays go with it and free their holders.
    mgr_->Kill();
    // The killed manager leaves the tree within this frame. From here on mgr_ must not be used,
    // and the checks go through the global and the functions.
    Frame();
    EXPECT_EQ(pUfrPlayMgr, nullptr);
    EXPECT_EQ(UfrPlyMgr_IsEndTheID(3), 1) << "without a manager every id has ended";
    // Without a manager the create call returns 0 and makes nothing.
    EXPECT_EQ(UfrPlyMgr_CreateUfrPlay(&own), 0);
}

}  // namespace
