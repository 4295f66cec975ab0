// The sub-state sequencer on a recording owner: when requests switch, which Init, Exec and Exit
// run and in which order, when a chain counts as finished, and what cutting it off runs.
#include "game/enemies/zn/state_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each call appends "<sub-state><I|E|X>"; the Execs do what the test scripted for that frame.
struct Owner {
    // The sequencer is given this object's address and keeps it in m_pOwner, so each test uses its
    // Owner in place and never copies it. It is also built before log, so its constructor must not
    // run a handler that appends to log.
    StateUtil<Owner> seq{this};
    std::string log;
    enum Action { kNothing, kRequestB, kRequestBThenC, kEnd };
    // A scripted action stays set and is repeated at every Exec of its sub-state until the test
    // changes it.
    Action aAction = kNothing;
    Action bAction = kNothing;

    void AInit() { log += "AI "; }
    void AExec() {
        log += "AE ";
        // The log entry comes before the action, so an Exit run from inside End() shows up after
        // its Exec, as in "BE BX ".
        Do(aAction);
    }
    void AExit() { log += "AX "; }
    void BInit() { log += "BI "; }
    void BExec() {
        log += "BE ";
        Do(bAction);
    }
    void BExit() { log += "BX "; }
    void CInit() { log += "CI "; }
    void CExec() { log += "CE "; }
    void CExit() { log += "CX "; }

    void StartA() { seq.RequestNow("Owner::A", &Owner::AInit, &Owner::AExec, &Owner::AExit); }
    void Do(Action a) {
        // kRequestBThenC passes both this test and the next, so B and then C are requested within
        // one Exec.
        if (a == kRequestB || a == kRequestBThenC) seq.Request("Owner::B", &Owner::BInit, &Owner::BExec, &Owner::BExit);
        if (a == kRequestBThenC) seq.Request("Owner::C", &Owner::CInit, &Owner::CExec, &Owner::CExit);
        if (a == kEnd) seq.End();
    }
    // Swapping with an empty string hands over the log and clears it, so each check sees only the
    // calls made since the last Take().
    std::string Take() {
        std::string s;
        s.swap(log);
        return s;
    }
};

TEST(StateUtil, StartsEmptyAndRequestNowRunsOnlyTheNewInit) {
    Owner o;
    EXPECT_TRUE(o.seq.m_cur.isNone);
    EXPECT_STREQ(o.seq.m_cur.name, "None");
    EXPECT_EQ(o.seq.m_pOwner, &o);
    o.StartA();
    EXPECT_EQ(o.Take(), "AI ");
    EXPECT_STREQ(o.seq.m_cur.name, "Owner::A");
    EXPECT_TRUE(o.seq.m_next.isNone) << "nothing stays pending";
    // Update() returns false while the chain goes on and true once it has finished.
    EXPECT_FALSE(o.seq.Update());
    EXPECT_EQ(o.Take(), "AE ");
}

TEST(StateUtil, ARequestFromAnExecSwitchesAtTheNextUpdateExitBeforeInitBeforeExec) {
    Owner o;
    o.StartA();
    o.aAction = Owner::kRequestB;
    o.Take();
    EXPECT_FALSE(o.seq.Update());
    EXPECT_EQ(o.Take(), "AE ") << "the switch waits for the next frame";
    EXPECT_STREQ(o.seq.m_next.name, "Owner::B");
    // A still has kRequestB scripted, but its Exec does not run in this frame: the pending switch
    // is made first, and the Exec that follows is B's.
    EXPECT_FALSE(o.seq.Update());
    EXPECT_EQ(o.Take(), "AX BI BE ");
    EXPECT_STREQ(o.seq.m_cur.name, "Owner::B");
    EXPECT_STREQ(o.seq.m_prev.name, "Owner::A");
}

TEST(StateUtil, TheSecondRequestOfAFrameOverwritesTheFirst) {
    Owner o;
    o.StartA();
    o.aAction = Owner::kRequestBThenC;
    o.seq.Update();
    o.Take();
    o.seq.Update();
    // B leaves no trace at all: it was replaced while pending, so neither its Init nor its Exit
    // runs.
    EXPECT_EQ(o.Take(), "AX CI CE ");
}

TEST(StateUtil, AnEndFromTheExecRunsTheExitOnceAndFinishesTheChain) {
    Owner o;
    o.StartA();
    o.aAction = Owner::kRequestB;
    o.bAction = Owner::kEnd;
    o.seq.Update();
    o.Take();
    // The first Update left B pending. This one logs "AX BI BE ", then End() inside BExec adds "BX
    // ", and the same call already reports the chain as finished.
    EXPECT_TRUE(o.seq.Update());
    EXPECT_EQ(o.Take(), "AX BI BE BX ");
    EXPECT_TRUE(o.seq.m_cur.isNone);
    EXPECT_TRUE(o.seq.Update()) << "an empty sequencer stays finished";
    EXPECT_EQ(o.Take(), "");
    o.seq.End();
    EXPECT_EQ(o.Take(), "") << "nothing current: no Exit";
}

TEST(StateUtil, ANullExecWithNothingPendingKeepsTheChainRunning) {
    Owner o;
    o.seq.RequestNow("Owner::Idle", &Owner::AInit, nullptr, nullptr);
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(o.seq.Update()) << f;
    EXPECT_EQ(o.Take(), "AI ");
    o.seq.End();
    EXPECT_EQ(o.Take(), "") << "a null Exit is skipped";
    EXPECT_TRUE(o.seq.Update());
}

TEST(StateUtil, CuttingTheChainOffRunsTheCurrentExitOnceAndTheNextEntryStartsEmpty) {
    Owner o;
    o.StartA();
    o.aAction = Owner::kRequestB;
    o.seq.Update();  // B pending
    o.Take();
    o.seq.End();
    // B was never entered, so it gets no Exit; only A's runs.
    EXPECT_EQ(o.Take(), "AX ") << "the pending request goes with the chain";
    EXPECT_TRUE(o.seq.m_next.isNone);
    EXPECT_TRUE(o.seq.Update());
    o.seq.End();
    EXPECT_EQ(o.Take(), "");
    o.aAction = Owner::kNothing;
    o.StartA();
    EXPECT_EQ(o.Take(), "AI ") << "no Exit of the old chain again";
}

TEST(StateUtil, RequestNowReplacesACurrentSubStateThroughItsExit) {
    Owner o;
    o.StartA();
    o.seq.RequestNow("Owner::B", &Owner::BInit, &Owner::BExec, &Owner::BExit);
    // No Update() is called here: both switches complete inside RequestNow, and A leaves without
    // its Exec ever running.
    EXPECT_EQ(o.Take(), "AI AX BI ");
    EXPECT_STREQ(o.seq.m_prev.name, "Owner::A");
}

// The stage-6 names: a change-now drops what was pending, a stop of an idle machine calls
// nothing and keeps the previous record, and a sub-state is known by its three functions.
struct Probe {
    StateUtil<Probe> sm{this};
    // Starts true, so the check for false passes only if AInit really ran and did not find A
    // current.
    bool initSawItself = true;
    int calls = 0;
    void AInit() { initSawItself = sm.IsCurrent(&Probe::AInit, &Probe::AExec, &Probe::AExit); }
    void AExec() { ++calls; }
    void AExit() { ++calls; }
    void BInit() { ++calls; }
    void BExec() { ++calls; }
};

TEST(StateUtil, ChangeNowDropsThePendingRequestAndTheInitStillSeesTheOldState) {
    Probe p;
    p.sm.Request("Probe::B", &Probe::BInit, &Probe::BExec, nullptr);
    p.sm.ChangeNow("Probe::A", &Probe::AInit, &Probe::AExec, &Probe::AExit);
    EXPECT_FALSE(p.initSawItself);
    EXPECT_TRUE(p.sm.IsCurrent(&Probe::AInit, &Probe::AExec, &Probe::AExit));
    // Counting from here tells the outcomes apart: a surviving request for B would add A's Exit,
    // B's Init and B's Exec, 3 calls instead of 1.
    p.calls = 0;
    p.sm.Run();
    EXPECT_EQ(p.calls, 1) << "only A's Exec: B was dropped";
    EXPECT_TRUE(p.sm.IsCurrent(&Probe::AInit, &Probe::AExec, &Probe::AExit));
    // The same three functions under another name are the same state; one differing is not.
    p.sm.ChangeNow("Probe::Other", &Probe::AInit, &Probe::AExec, &Probe::AExit);
    EXPECT_TRUE(p.sm.IsCurrent(&Probe::AInit, &Probe::AExec, &Probe::AExit));
    EXPECT_FALSE(p.sm.IsCurrent(&Probe::AInit, &Probe::AExec, nullptr));
}

TEST(StateUtil, StopEmptiesOnceAndAnIdleStopCallsNothingAndKeepsPrevious) {
    Probe p;
    p.sm.ChangeNow("Probe::A", &Probe::AInit, &Probe::AExec, &Probe::AExit);
    p.sm.ChangeNow("Probe::B", &Probe::BInit, &Probe::BExec, nullptr);
    ASSERT_STREQ(p.sm.m_prev.name, "Probe::A");
    EXPECT_FALSE(p.sm.IsIdle());
    p.sm.Stop();
    EXPECT_TRUE(p.sm.IsIdle());
    p.calls = 0;
    p.sm.Stop();
    p.sm.Run();
    EXPECT_EQ(p.calls, 0);
    EXPECT_TRUE(p.sm.IsIdle());
    // Still A although B was the last to run: stopping does not record the stopped sub-state as
    // the previous one.
    EXPECT_STREQ(p.sm.m_prev.name, "Probe::A");
}

}  // namespace
