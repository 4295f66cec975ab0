// Task tree: call order of the phases, skip bits, kills during a phase, CleanUp with refusing
// tasks, linking and unlinking, searches and the visit counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/task/ml_task.h"
#include "tests/framework/output_capture.h"

namespace {

// Tasks write here from their destructors too, so the log lives outside any fixture or task system
// and outlasts them.
std::vector<std::string> g_log;

// A task that logs "<name>.<call>" and runs an optional hook in its entry calls.
class LogTask : public MlTask {
public:
    LogTask(MlTaskSystem* s, const char* name) : MlTask(s), m_name(name) {}
    LogTask(MlTask* p, const char* name) : MlTask(p), m_name(name) {}
    // This body runs before the base destructor, which is where the children go, so a parent logs
    // "~" ahead of its children's "Kill" and "~".
    ~LogTask() override { g_log.push_back(m_name + ".~"); }

    void Pre() override { Note("Pre"); }
    void PreOut() override { Note("PreOut"); }
    void Main() override {
        Note("Main");
        if (m_onMain) m_onMain(this);
    }
    void MainOut() override { Note("MainOut"); }
    void Draw() override {
        Note("Draw");
        // The flag is stored before the hook runs, so it shows what the task system set and not
        // what the hook changes.
        m_flagInDraw = m_flag;
        if (m_onDraw) m_onDraw(this);
    }
    void DrawOut() override {
        Note("DrawOut");
        m_flagInDrawOut = m_flag;
    }
    void Post() override { Note("Post"); }
    void PostOut() override { Note("PostOut"); }
    bool QueryDestroy() override {
        Note("Query");
        return m_agree;
    }
    void Kill() override {
        Note("Kill");
        // The base call does the actual marking; without it the task would be logged as killed but
        // keep running.
        MlTask::Kill();
    }

    std::string m_name;
    bool m_agree = true;
    uint32_t m_flagInDraw = 0, m_flagInDrawOut = 0;
    std::function<void(LogTask*)> m_onMain, m_onDraw;

private:
    void Note(const char* call) { g_log.push_back(m_name + "." + call); }
};

// Reading the log also empties it, so each check sees just the calls made since the previous one.
// Some tests call it only to drop entries.
std::string Log() {
    std::string s;
    for (auto& e : g_log) s += (s.empty() ? "" : " ") + e;
    g_log.clear();
    return s;
}

// gtest builds a new fixture for each test, so task numbers start again at 1. sys is destroyed
// after TearDown and its tasks still log then, which makes the clear in SetUp the one that gives a
// test an empty log.
class TaskTree : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { g_log.clear(); }
    MlTaskSystem sys;
};

TEST_F(TaskTree, ChildrenRunBetweenEntryAndExitInCreationOrder) {
    LogTask* a = new LogTask(&sys, "a");
    // The pointer need not be kept: the constructor links the task into the tree, and the task
    // system deletes what is left when it is destroyed.
    new LogTask(a, "a1");
    new LogTask(a, "a2");
    new LogTask(&sys, "b");
    EXPECT_EQ(a->m_no, 1);
    sys.ExecMain();
    EXPECT_EQ(Log(), "a.Main a1.Main a1.MainOut a2.Main a2.MainOut a.MainOut b.Main b.MainOut");
    sys.ExecPre();
    EXPECT_EQ(Log(), "a.Pre a1.Pre a1.PreOut a2.Pre a2.PreOut a.PreOut b.Pre b.PreOut");
    sys.ExecPost();
    EXPECT_EQ(Log(), "a.Post a1.Post a1.PostOut a2.Post a2.PostOut a.PostOut b.Post b.PostOut");
    // Three phases have run over four tasks and the count is 4, not 12: each phase starts counting
    // afresh.
    EXPECT_EQ(sys.m_visitCount, 4);
    EXPECT_EQ(sys.m_phase, kMlPhaseNone);
}

TEST_F(TaskTree, TasksCreatedDuringMainRunInTheSameFrame) {
    LogTask* a = new LogTask(&sys, "a");
    a->m_onMain = [this](LogTask* t) {
        EXPECT_EQ(sys.m_phase, kMlPhaseMain);
        // The child is linked before the walk goes down from a, and the new root task before it
        // moves on to a's sibling, so both are still reached in this pass.
        new LogTask(t, "child");
        new LogTask(&sys, "root");
        t->m_onMain = nullptr;
    };
    sys.ExecMain();
    EXPECT_EQ(Log(), "a.Main child.Main child.MainOut a.MainOut root.Main root.MainOut");
    EXPECT_EQ(sys.m_visitCount, 3);
}

// t has the child c and the sibling s. A plain skip bit silences t but still lets c run, a child
// bit does the reverse, and s is never affected. The row with a Main bit and ExecPre shows that a
// bit means nothing to another phase.
TEST_F(TaskTree, SkipBitsAffectOnlyTheirOwnPart) {
    struct Case {
        uint32_t bit;
        void (MlTaskSystem::*phase)();
        const char* log;
    } cases[] = {
        {kMlTaskSkipMain, &MlTaskSystem::ExecMain, "c.Main c.MainOut s.Main s.MainOut"},
        {kMlTaskSkipChildMain, &MlTaskSystem::ExecMain, "t.Main t.MainOut s.Main s.MainOut"},
        {kMlTaskSkipPre, &MlTaskSystem::ExecPre, "c.Pre c.PreOut s.Pre s.PreOut"},
        {kMlTaskSkipChildPre, &MlTaskSystem::ExecPre, "t.Pre t.PreOut s.Pre s.PreOut"},
        {kMlTaskSkipPost, &MlTaskSystem::ExecPost, "c.Post c.PostOut s.Post s.PostOut"},
        {kMlTaskSkipChildPost, &MlTaskSystem::ExecPost, "t.Post t.PostOut s.Post s.PostOut"},
        {kMlTaskSkipDraw, &MlTaskSystem::ExecDraw, "c.Draw c.DrawOut s.Draw s.DrawOut"},
        {kMlTaskSkipChildDraw, &MlTaskSystem::ExecDraw, "t.Draw t.DrawOut s.Draw s.DrawOut"},
        {kMlTaskSkipMain, &MlTaskSystem::ExecPre, "t.Pre c.Pre c.PreOut t.PreOut s.Pre s.PreOut"},
        {kMlTaskSkipAll, &MlTaskSystem::ExecDraw, "s.Draw s.DrawOut"},
    };
    for (const auto& c : cases) {
        MlTaskSystem local;
        LogTask* t = new LogTask(&local, "t");
        new LogTask(t, "c");
        new LogTask(&local, "s");
        t->m_flag = c.bit;
        Log();  // drops what the previous case's tree logged on destruction
        (local.*c.phase)();
        EXPECT_EQ(Log(), c.log) << std::hex << c.bit;
        // A skipped t is still visited on the way to c, which makes 3. With the matching child bit
        // set the walk never reaches c, which leaves 2.
        EXPECT_EQ(local.m_visitCount, c.bit & (kMlTaskSkipChildMain | kMlTaskSkipChildPre | kMlTaskSkipChildPost |
                                               kMlTaskSkipChildDraw) ? 2 : 3);
    }
    Log();
}

TEST_F(TaskTree, KillInMainEndsTheTasksFrame) {
    LogTask* a = new LogTask(&sys, "a");
    new LogTask(a, "a1");
    LogTask* b = new LogTask(&sys, "b");
    // After a kill in its own Main the task gets no MainOut and its children are not entered, yet
    // the object stays allocated until ExecCleanUp, so the hook can return normally.
    a->m_onMain = [](LogTask* t) { t->Kill(); };
    sys.ExecMain();
    EXPECT_EQ(Log(), "a.Main a.Kill b.Main b.MainOut");
    sys.ExecDraw();
    sys.ExecPost();
    EXPECT_EQ(Log(), "b.Draw b.DrawOut b.Post b.PostOut");
    sys.ExecCleanUp();
    // The whole subtree is asked before anything is deleted. a1 was not killed itself, so it gets
    // its Kill only now, from the base destructor of a.
    EXPECT_EQ(Log(), "a.Query a1.Query a.~ a1.Kill a1.~") << "children go after the derived destructor body";
    EXPECT_EQ(sys.GetRootTask(), b);
    EXPECT_EQ(b->m_prev, nullptr);
}

TEST_F(TaskTree, KillingALaterSiblingStopsItsVisit) {
    LogTask* a = new LogTask(&sys, "a");
    LogTask* b = new LogTask(&sys, "b");
    a->m_onMain = [b](LogTask*) { b->Kill(); };
    sys.ExecMain();
    EXPECT_EQ(Log(), "a.Main b.Kill a.MainOut");
    EXPECT_EQ(sys.m_visitCount, 2) << "killed tasks met in a walked list count";
}

TEST_F(TaskTree, RefusalBelowKeepsTheWholeSubtreeUntilLater) {
    LogTask* k = new LogTask(&sys, "k");
    LogTask* c = new LogTask(k, "c");
    LogTask* g = new LogTask(c, "g");
    new LogTask(c, "g2");
    new LogTask(&sys, "s");
    // The refusing task is a grandchild of the killed one. Its answer alone keeps k, c and g2
    // alive as well, because a subtree is deleted as a whole or not at all.
    g->m_agree = false;
    k->Kill();
    Log();
    sys.ExecCleanUp();
    EXPECT_EQ(Log(), "k.Query c.Query g.Query") << "the first refusal ends the asking";
    EXPECT_EQ(sys.m_visitCount, 2) << "nothing below the refused task is visited";
    EXPECT_EQ(sys.GetRootTask(), k);
    sys.ExecMain();
    EXPECT_EQ(Log(), "s.Main s.MainOut") << "a killed task stays inert";
    g->m_agree = true;
    sys.ExecCleanUp();
    // With g agreeing, the asking goes on to g2, which was not reached the first time, and only
    // then does the deletion begin.
    EXPECT_EQ(Log(), "k.Query c.Query g.Query g2.Query k.~ c.Kill c.~ g.Kill g.~ g2.Kill g2.~");
    EXPECT_EQ(sys.GetRootTask()->m_no, 5);
}

TEST_F(TaskTree, UnlinkingKeepsTheLists) {
    LogTask* p = new LogTask(&sys, "p");
    LogTask* c1 = new LogTask(p, "c1");
    LogTask* c2 = new LogTask(p, "c2");
    LogTask* c3 = new LogTask(p, "c3");
    // For a first child m_prev is the parent, and for later ones the sibling before it. Deleting
    // c1 must therefore hand c2 both the parent's m_child and a m_prev that points to p.
    EXPECT_EQ(c1->m_prev, p);
    EXPECT_EQ(c2->m_prev, c1);
    delete c1;
    EXPECT_EQ(p->m_child, c2);
    EXPECT_EQ(c2->m_prev, p);
    delete c3;
    EXPECT_EQ(c2->m_next, nullptr);
    LogTask* c4 = new LogTask(p, "c4");
    EXPECT_EQ(c2->m_next, c4);
    EXPECT_EQ(c4->m_prev, c2);
    // p, c1, c2 and c3 took 1 to 4. Deleting two of them frees no number, so a number kept by a
    // caller cannot come to mean another task.
    EXPECT_EQ(c4->m_no, 5) << "numbers are never reused";
    EXPECT_EQ(sys.m_taskCounter, 5);
    Log();
}

TEST_F(TaskTree, NullSystemOrParentGivesAFrozenUnlinkedTask) {
    OutputCapture out;
    // The cast picks the constructor, since a bare nullptr would match both. The task is still
    // made, but with all skip bits set and in no tree, so the test has to delete it itself.
    LogTask* a = new LogTask(static_cast<MlTaskSystem*>(nullptr), "a");
    LogTask* b = new LogTask(static_cast<MlTask*>(nullptr), "b");
    EXPECT_EQ(out.Take(), "00000000/task system must not be 0.\n\n00000000/task parent must not be 0.\n\n");
    EXPECT_EQ(a->m_flag, kMlTaskSkipAll);
    EXPECT_EQ(b->m_flag, kMlTaskSkipAll);
    EXPECT_EQ(a->m_type, ZvTag("TASK"));
    LogTask* r = new LogTask(&sys, "r");
    delete a;
    delete b;
    EXPECT_EQ(sys.GetRootTask(), r) << "destroying an unlinked task unlinks nothing";
    Log();
}

TEST_F(TaskTree, SearchSkipsKilledTasksCheckExistDoesNot) {
    LogTask* a = new LogTask(&sys, "a");
    LogTask* a1 = new LogTask(a, "a1");
    LogTask* a11 = new LogTask(a1, "a11");
    LogTask* b = new LogTask(&sys, "b");
    LogTask* b1 = new LogTask(b, "b1");
    // With a null start the search covers the whole tree, so b1 is found although it is not below
    // a. A given start limits it to that task and what lies under it.
    EXPECT_EQ(a->Search(b1->m_no, nullptr), b1);
    EXPECT_EQ(a->Search(a11->m_no, a1), a11);
    EXPECT_EQ(a->Search(b1->m_no, a), nullptr) << "a start task's siblings are not searched";
    EXPECT_EQ(a->Search(99, nullptr), nullptr);
    a1->Kill();
    EXPECT_EQ(a->Search(a1->m_no, nullptr), nullptr);
    EXPECT_EQ(a->CheckExist(a1->m_no, nullptr), a1);
    EXPECT_EQ(a->Search(a11->m_no, nullptr), a11) << "a live task under a killed one is still found";
    Log();
}

TEST_F(TaskTree, KillFamilyGoesDeepestFirst) {
    LogTask* p = new LogTask(&sys, "p");
    LogTask* c1 = new LogTask(p, "c1");
    new LogTask(c1, "g");
    new LogTask(p, "c2");
    Log();
    p->KillFamily();
    // The descendants are killed children first, so g goes before c1, and p itself is left alone.
    EXPECT_EQ(Log(), "g.Kill c1.Kill c2.Kill");
    EXPECT_FALSE(p->IsKilled());
    p->KillChild();
    // KillChild reaches just the direct children, and calls Kill on them again although they are
    // already killed; g is not touched.
    EXPECT_EQ(Log(), "c1.Kill c2.Kill");
    sys.KillAllTask();
    EXPECT_EQ(Log(), "p.Kill");
}

TEST_F(TaskTree, DrawHoldsBitFifteenAroundTheOwnCalls) {
    LogTask* a = new LogTask(&sys, "a");
    a->m_onDraw = [](LogTask* t) { t->m_flag &= ~kMlTaskSkipDraw; };
    sys.ExecDraw();
    EXPECT_EQ(Log(), "a.Draw a.DrawOut");
    EXPECT_EQ(a->m_flagInDraw & kMlTaskSkipDraw, kMlTaskSkipDraw);
    // The hook cleared the bit during Draw, so it must have been set again before DrawOut.
    // Afterwards it returns to the value it had before the phase, here 0.
    EXPECT_EQ(a->m_flagInDrawOut & kMlTaskSkipDraw, kMlTaskSkipDraw);
    EXPECT_EQ(a->m_flag, 0u) << "the bit is put back to its value before the call";
    a->m_onDraw = [](LogTask* t) { t->m_flag |= kMlTaskSkipDraw | kMlTaskSkipMain; };
    sys.ExecDraw();
    EXPECT_EQ(a->m_flag, kMlTaskSkipMain) << "other bits changed in Draw stay";
    a->m_onDraw = nullptr;
    Log();
}

TEST_F(TaskTree, DrawEntryOneUsesTheGivenMask) {
    LogTask* a = new LogTask(&sys, "a");
    LogTask* c = new LogTask(a, "c");
    a->m_flag = kMlTaskSkipDraw;
    // Bit 15 is set beforehand, which would keep a from drawing in ExecDraw. The mask passed to
    // DrawEntryOne decides instead, and with 0 the bit is even cleared while Draw runs.
    a->DrawEntryOne(0);
    EXPECT_EQ(Log(), "a.Draw c.Draw c.DrawOut a.DrawOut") << "mask 0 draws regardless of bit 15";
    EXPECT_EQ(a->m_flagInDraw & kMlTaskSkipDraw, 0u);
    EXPECT_EQ(a->m_flagInDrawOut & kMlTaskSkipDraw, kMlTaskSkipDraw) << "DrawOut of the top task is not masked";
    EXPECT_EQ(c->m_flagInDrawOut & kMlTaskSkipDraw, 0u);
    EXPECT_EQ(sys.m_phase, kMlPhaseNone);
    a->DrawEntryOne(kMlTaskSkipDraw);
    // With the draw bit in the mask, a's own calls are left out, but its child is still drawn.
    EXPECT_EQ(Log(), "c.Draw c.DrawOut");
}

TEST_F(TaskTree, EmptyTreeLeavesThePhaseState) {
    // An empty tree makes both calls return before they reset the count, so the 7 survives.
    sys.m_visitCount = 7;
    sys.ExecMain();
    sys.ExecCleanUp();
    EXPECT_EQ(sys.m_visitCount, 7);
    EXPECT_EQ(MlTask::GetTaskNumber(), 0u);
}

TEST(TaskSystem, DestructorDeletesEveryTask) {
    // This test has no fixture to clear the log, so it drops whatever earlier tests left behind.
    g_log.clear();
    {
        MlTaskSystem s;
        LogTask* a = new LogTask(&s, "a");
        new LogTask(a, "a1");
        new LogTask(&s, "b");
        a->Kill();
        g_log.clear();
    }
    // Destruction asks no task for its consent, so there is no Query. a was killed before the log
    // was cleared and is not killed a second time, while b and a1 get their Kill right before they
    // go.
    EXPECT_EQ(Log(), "a.~ a1.Kill a1.~ b.Kill b.~");
}

}  // namespace
