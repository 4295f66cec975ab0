// The effect runtime: command windows, kernel utilities, leaves, branches and trunks played
// frame by frame on writer-made data.
#include <algorithm>
#include <cmath>

#include "renderer/qb_ulfrex_link.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "tests/utility/ulfrex/runtime_fixture.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

// Returns what follows the "@" in each log entry named `what`, in the order logged. The prefix
// compared includes the "@", so a name that merely begins another one does not match it.
std::vector<std::string> Calls(const char* what) {
    std::vector<std::string> out;
    for (const std::string& s : ProbeMom::s_log)
        if (s.compare(0, strlen(what) + 1, std::string(what) + "@") == 0) out.push_back(s.substr(strlen(what) + 1));
    return out;
}

using Strings = std::vector<std::string>;

using UfkCommandWindow = RuntimeTest;

// Fourteen steps of 1 cover the counts 0 to 13 around a window of 0 to 10. Both ends belong to the
// window, so "now" comes 11 times. "fin" comes once, on the first step past the end, and without
// the keep flag "exec" stops at 10 as well.
TEST_F(UfkCommandWindow, CallsFollowTheWindowAtEachStep) {
    Play({OneLeaf(Control({Probe(0, 10)}))});
    for (int f = 0; f < 14; ++f) Frame(1.0f);
    EXPECT_EQ(Calls("1st"), Strings{"0"});
    EXPECT_EQ(Calls("now").size(), 11u);
    EXPECT_EQ(Calls("fin"), Strings{"11"});
    EXPECT_EQ(Calls("exec").back(), "10");
    EXPECT_TRUE(Calls("after").empty());
    delete m_pTrunk;
    delete m_pData;
    m_pTrunk = nullptr;
    m_pData = nullptr;

    // The log is static and still holds the first run's calls, so it is emptied before the second
    // one is measured.
    ProbeMom::s_log.clear();
    Play({OneLeaf(Control({Probe(0, 10)}))});
    // With steps of 2 the counter goes from 10 straight to 12 and never equals 11. "fin" must
    // still come once, and it reports the count at which the end was noticed, not the end itself.
    for (int f = 0; f < 8; ++f) Frame(2.0f);
    EXPECT_EQ(Calls("now"), (Strings{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(Calls("fin"), Strings{"12"});
}

// Twelve frames count 0 to 11 against a window of 5 to 8. With the keep flag "exec" runs on all
// twelve, also before the window opens, while "after" fills the counts past its end: 9, 10 and 11.
TEST_F(UfkCommandWindow, KeepRunsExecAlwaysAndAfterPastTheWindow) {
    Play({OneLeaf(Control({Probe(5, 8, kUfdMomKeep)}))});
    for (int f = 0; f < 12; ++f) Frame(1.0f);
    EXPECT_EQ(Calls("exec").size(), 12u);
    EXPECT_EQ(Calls("exec").front(), "0");
    EXPECT_EQ(Calls("after"), (Strings{"9", "10", "11"}));
    EXPECT_EQ(Calls("1st"), Strings{"5"});
}

// The list holds two senders and nothing else. One sender does not serve as the other's target, so
// the search gives null and the command is marked failed, while the leaf that carries it stays
// alive.
TEST_F(UfkCommandWindow, ASenderWithoutATargetFails) {
    UbMomData sender;
    sender.kind = kSenderKind;
    Play({OneLeaf(Control({sender, sender}))});
    Frame();
    _ufkLeaf* leaf = m_pTrunk->m_ppBranches[0]->m_ppLists[0];
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->m_pMoms->IsFailed());
    EXPECT_EQ(leaf->m_pMoms->FindSendTarget(), nullptr);
}

TEST(UfkUtilities, ClampRandomTableGoalCurvesAndConversions) {
    struct Case {
        float v, lo, hi;
        _UFK_CLAMP mode;
        float out;
    };
    // Wrapping moves a value by the width of the range: 5 in 0 to 4 becomes 5 - 4 = 1, and -1
    // becomes -1 + 4 = 3. The last case has a range of no width, where wrapping must still end and
    // give the bound, 2.
    const Case clamps[] = {
        {5, 0, 4, _UFK_CLAMP_CLAMP, 4}, {-1, 0, 4, _UFK_CLAMP_CLAMP, 0}, {5, 0, 4, _UFK_CLAMP_WRAP, 1},
        {-1, 0, 4, _UFK_CLAMP_WRAP, 3}, {5, 0, 4, _UFK_CLAMP_NONE, 5},   {3, 2, 2, _UFK_CLAMP_WRAP, 2},
    };
    for (const Case& c : clamps) EXPECT_EQ(_ufkClampF32(c.v, c.lo, c.hi, c.mode), c.out) << c.v << " " << c.mode;
    EXPECT_EQ(_ufkGetEasyRndIntegerAuto(), 128u);
    // The automatic index keeps its place between calls. One call came before and 254 are made
    // here, so the next expectation looks at the 256th value of the sequence.
    for (int i = 2; i < 256; ++i) _ufkGetEasyRndIntegerAuto();
    EXPECT_EQ(_ufkGetEasyRndIntegerAuto(), 6u);
    EXPECT_EQ(_ufkGetEasyRndFloat(258), 0.3125);
    // Sorting a copy and finding 0 to 255 in order proves that each byte value occurs exactly once
    // in the table.
    std::vector<uint8_t> sorted(effrndtable, effrndtable + 256);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
    // Types 0 and 7 both fall back to 3, while 5 passes through unchanged.
    EXPECT_EQ(_ufkConvertBlendType(0), 3u);
    EXPECT_EQ(_ufkConvertBlendType(5), 5u);
    EXPECT_EQ(_ufkConvertBlendType(7), 3u);
    EXPECT_EQ(_ufkSinValue(0, 100, 2.0f, 0.25f, 7), 0.25);
    // NaN, infinity and 3e9, which is above the largest 32-bit int (2147483647), have no int
    // value, and a plain cast of them is undefined in C++. The helper gives 0 for these and
    // otherwise cuts toward zero, so -2.7 becomes -2.
    const int ints[] = {_ufkFloatToInt(NAN), _ufkFloatToInt(INFINITY), _ufkFloatToInt(3e9f), _ufkFloatToInt(-2.7f)};
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(ints[1], 0);
    EXPECT_EQ(ints[2], 0);
    EXPECT_EQ(ints[3], -2);
    RyRotation r;
    _ufkVectorToRotation(&r, 1, 0, 0);
    // Angles count 65536 to the full turn, so a vector along +X is a quarter turn about Y, 16384,
    // with no pitch.
    EXPECT_EQ(r.y, 16384);
    EXPECT_EQ(r.x, 0);
}

using UfkBase = RuntimeTest;

TEST_F(UfkBase, GoalRatesColoursAndTranslations) {
    Play({OneLeaf(Control({Probe(-3, -1)}))});
    Frame();
    _ufkMomBase* m = m_pTrunk->m_ppBranches[0]->m_ppLists[0]->m_pMoms;
    // All three curves are asked at 5 of 10, so the linear rate is 0.5. The sine curve runs over a
    // quarter turn, 16384, and half of that is 8192. The power curve squares the rate here: 0.5 x
    // 0.5 = 0.25.
    EXPECT_EQ(m->CalcGoalInterpolationRate(_ufkMomBase::GOAL_SINE, 5, 10, 0, 0), RykSin(8192));
    EXPECT_EQ(m->CalcGoalInterpolationRate(_ufkMomBase::GOAL_LINEAR, 5, 10, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(m->CalcGoalInterpolationRate(_ufkMomBase::GOAL_POWER, 5, 10, 1, 2), 0.25f);
    EXPECT_EQ(m->GetMyCounter(), 1.0);  // a negative start counts from 0
    // A counter selector outside the enum is answered with the emission window's counter.
    EXPECT_EQ(m->GetGTCounter(static_cast<_ufkMomBase::_GT_COUNTER>(7)), m->GetGTCounter(_ufkMomBase::GT_EMISSION_WINDOW));
    RyColorReal c = {0.5f, 2, 3, 1};
    // The colour is both the target and the factor, so each channel is squared: 0.5 gives 0.25 and
    // 3 gives 9. The 9 also shows that the product is not limited to 1.
    m->SetColor(&c, _ufkMomBase::COLOR_MUL, &c, nullptr);
    EXPECT_EQ(c.r, 0.25f);
    EXPECT_EQ(c.b, 9.0f);
    RyMatrix mat;
    RykMatrixUnit(&mat);
    RykMatrixRotateZ(&mat, 16384, nullptr);
    const RyVector v = {1, 0, 0, 0};
    m->CalcTranslateVectorMain(&mat, _ufkMomBase::TRANS_OWN_AXES, &v, 0);
    EXPECT_NEAR(mat[13], 1.0f, 1e-6f);  // along the rotated X axis
    // The set mode replaces the position instead of adding to it and ignores the matrix's
    // rotation: the 1 left in element 13 by the move before must be gone, and X must be exactly 1.
    m->CalcTranslateVectorMain(&mat, _ufkMomBase::TRANS_WORLD_SET, &v, 0);
    EXPECT_EQ(mat[12], 1.0f);
    EXPECT_EQ(mat[13], 0.0f);
}

using UfkLeafs = RuntimeTest;

TEST_F(UfkLeafs, LifeAndLocalRate) {
    UbLeafControl c = Control();
    c.lifeMin = 10;
    Play({OneLeaf(c)});
    for (int f = 1; f <= 9; ++f) Frame();
    EXPECT_EQ(Leaves(), 1u);
    Frame();  // the tenth: its age reaches 10
    EXPECT_EQ(Leaves(), 0u);

    _ufkLeaf* leaf = nullptr;
    delete m_pTrunk;
    delete m_pData;
    Play({OneLeaf(c)});
    Frame();
    leaf = m_pTrunk->m_ppBranches[0]->m_ppLists[0];
    // The leaf has aged 1 at full speed by now. The rate goes with its flag, and from here each
    // frame of 1 adds only 0.5 to the age.
    leaf->m_status.localRate = 0.5f;
    leaf->m_status.flags |= kUfkLeafLocalRate;
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(leaf->m_age, 3.0f);  // 1 + 4 x 0.5
}

TEST_F(UfkLeafs, ListMatrixModeOneMovesTheListMatrixByTheParentPosition) {
    UbLeafControl c = Control({Probe(0, -1)});
    UbMomList second;
    // The id that the switch further down asks for.
    second.id = 4;
    second.matrixMode = 1;
    second.moms = {Probe(0, -1)};
    c.lists.push_back(second);
    Play({OneLeaf(c)});
    RyMatrix* coord = m_pTrunk->GetCoordinateMatrix();
    (*coord)[12] = 7;  // q: where the leaf stands when it switches
    RykMatrixRotateY(coord, 5000, nullptr);
    Frame();
    _ufkLeaf* leaf = m_pTrunk->m_ppBranches[0]->m_ppLists[0];
    // Switched in the next exec: the list matrix freezes q, its rotation dropped (keep 0).
    m_pTrunk->SetCurrentMomlistId(-1, 0, 4);
    // The coordinate changes after the switch was requested but before the exec that carries it
    // out. The expected sum therefore shows that q comes from where the leaf stood in the frame
    // before, not from the coordinate at the time of the switch.
    RykMatrixUnit(coord);
    (*coord)[12] = 1, (*coord)[13] = 2, (*coord)[14] = 3;  // p
    Frame();
    // p + q = (1 + 7, 2 + 0, 3 + 0). Elements 0 and 8 are those a turn about Y would change, so 1
    // and 0 there show that the turn by 5000 did not survive.
    EXPECT_EQ(leaf->m_matrix[12], 8.0f);
    EXPECT_EQ(leaf->m_matrix[13], 2.0f);
    EXPECT_EQ(leaf->m_matrix[14], 3.0f);
    EXPECT_EQ(leaf->m_matrix[0], 1.0f);
    EXPECT_EQ(leaf->m_matrix[8], 0.0f);
}

using UfkBranches = RuntimeTest;

TEST_F(UfkBranches, IntervalProbabilityAndSmallSteps) {
    UbLeafControl c = Control();
    c.emitInterval = 5;
    Play({OneLeaf(c)});
    std::vector<unsigned> counts;
    for (int f = 0; f < 12; ++f) {
        Frame();
        counts.push_back(Leaves());
    }
    // Leaves come on the 1st, 6th and 11th frame, five counts apart, and none dies during the run.
    EXPECT_EQ(counts, (std::vector<unsigned>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}));

    delete m_pTrunk;
    delete m_pData;
    c.probability = 0;
    Play({OneLeaf(c)});
    for (int f = 0; f < 12; ++f) Frame();
    EXPECT_EQ(Leaves(), 0u);
    // A chance of 0 makes no leaf, yet the first emission counts as done. The branch must not go
    // on waiting for it.
    EXPECT_FALSE(m_pTrunk->m_ppBranches[0]->IsFirstEmissionPending());

    delete m_pTrunk;
    delete m_pData;
    c.probability = 100;
    Play({OneLeaf(c)});
    Frame();
    // Twenty steps of 0.005 would add up to 0.1, but the counter has to stay at exactly 1: steps
    // this small do not advance the branch.
    for (int f = 0; f < 20; ++f) Frame(0.005f);
    EXPECT_EQ(m_pTrunk->m_ppBranches[0]->m_status.counter, 1.0f);
    EXPECT_EQ(Leaves(), 1u);
}

// Near and far limits are compared with the squared distance. At 250, halfway between 100 and 400,
// the count is halfway between 10 and 2, which is 6. The plain distance, about 15.8, would lie
// nearer than 100 and give 10.
TEST_F(UfkBranches, CountsScaleWithCameraDistance) {
    RykEnv* env = new RykEnv(-1, 0);
    RykCamera* camera = new RykCamera;
    env->m_pCamera = camera;
    _gpCurrentEnv = env;
    struct Case {
        float nearD, farD, distance2;
        unsigned count;
    };
    // In order: between the limits, limits that coincide (the near count, with no division by
    // their zero difference), nearer than the near limit, and beyond the far one.
    const Case cases[] = {{100, 400, 250, 6}, {250, 250, 250, 10}, {100, 400, 50, 10}, {100, 400, 900, 2}};
    for (const Case& k : cases) {
        UbLeafControl c = Control();
        c.nearDistance = k.nearD;
        c.farDistance = k.farD;
        c.countMin = 10;
        c.farMin = 2;
        // The camera gets the root, because the table gives squared distances and the leaves stand
        // at the origin.
        camera->m_position = {std::sqrt(k.distance2), 0, 0, 1};
        Play({OneLeaf(c)});
        Frame();
        EXPECT_EQ(Leaves(), k.count) << k.nearD << " " << k.farD << " " << k.distance2;
        delete m_pTrunk;
        delete m_pData;
        m_pTrunk = nullptr;
        m_pData = nullptr;
    }
    // The global is cleared before its environment goes, and the environment's camera pointer is
    // cleared before the environment is deleted, so neither is left pointing at freed memory.
    _gpCurrentEnv = nullptr;
    delete camera;
    env->m_pCamera = nullptr;
    delete env;
}

TEST_F(UfkBranches, LeavesLetGoOfAttachTargetsThatDie) {
    UbLeafControl target = Control();
    target.lifeMin = 3;
    // With an interval of 100 no second target is emitted during the test. A new leaf would fill
    // list 0 again and hide the death that the test waits for.
    target.emitInterval = 100;
    UbLeafControl holder = Control();
    holder.flags = 0x200;  // attached to the first leaf of control 0
    holder.countMin = 3;
    holder.emitInterval = 100;
    UbBranchData b;
    b.leaves = {target, holder};
    UbTrunkData t;
    t.branches = {b};
    Play({t});
    Frame();
    _ufkBranch* br = m_pTrunk->m_ppBranches[0];
    const _ufkLeaf* first = br->m_ppLists[0];
    ASSERT_NE(first, nullptr);
    for (_ufkLeaf* l = br->m_ppLists[1]; l; l = l->m_pNextLeaf) EXPECT_EQ(l->m_pAttach, first);
    // Four frames in all outlast the target's life of 3. The holders have no such life set and
    // must remain, all three with their attach pointer cleared.
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(br->m_ppLists[0], nullptr);
    ASSERT_EQ(Leaves(0, 1), 3u);
    for (_ufkLeaf* l = br->m_ppLists[1]; l; l = l->m_pNextLeaf) EXPECT_EQ(l->m_pAttach, nullptr);
    Frame();  // drawn without a target: skipped, nothing dangling
}

// A branch placed on another branch's top leaf lets go of its node once no leaf is left there.
TEST_F(UfkBranches, ABranchOnAnotherBranchsLeafLetsGoWhenTheLeafDies) {
    UbLeafControl shortLived = Control();
    shortLived.lifeMin = 3;
    // As above, the long interval keeps a replacement leaf from appearing on the followed branch.
    shortLived.emitInterval = 100;
    UbBranchData followed;
    followed.leaves = {shortLived};
    UbBranchData follower;
    follower.coordinateMode = 2;
    follower.otherBranch = 0;
    follower.leaves = {Control()};
    UbTrunkData t;
    t.branches = {followed, follower};
    Play({t});
    Frame();
    Frame();
    _ufkBranch* a = m_pTrunk->m_ppBranches[0];
    _ufkBranch* b = m_pTrunk->m_ppBranches[1];
    ASSERT_TRUE(a && b && a->m_ppLists[0]);
    EXPECT_EQ(b->m_status.coordinateObject, a->m_ppLists[0]->m_status.node);
    for (int f = 0; f < 4; ++f) Frame();
    ASSERT_EQ(a->m_ppLists[0], nullptr);
    EXPECT_EQ(b->m_status.coordinateObject, nullptr);
}

// A branch on the trunk's coordinate object takes the named node's position without its rotation:
// the world matrix times the node's, for a node named by index and by name.
TEST_F(UfkBranches, ABranchOnTheTrunksObjectMovesByTheNodeWithoutItsRotation) {
    // Stands in for a scene object and lives on the stack across both passes, so the trunk, which
    // is deleted at the end of each pass, never outlives it or owns it.
    struct Coordinate : RykSpangleBase {
        int AttachResource(RykEssenceBase*) override { return 1; }
        int GetNodeMatrix(RyMatrix* out, unsigned) override {
            RykMatrixUnit(out);
            RykMatrixRotateY(out, 16384, nullptr);  // a quarter turn the branch must drop
            out->m[12] = 3.0f;
            out->m[13] = 4.0f;
            out->m[14] = 5.0f;
            return 1;
        }
        // Lookup by name gives the same matrix as lookup by index, so both passes share one set of
        // expectations.
        int GetNodeMatrix(RyMatrix* out, char*) override { return GetNodeMatrix(out, 0u); }
    } object;
    for (const bool byName : {false, true}) {
        UbBranchData b;
        b.coordinateMode = 1;
        b.keepRotation = 0;
        if (byName)
            b.nodeName = "Hand";
        else
            b.node = 0;
        b.leaves = {Control()};
        UbTrunkData t;
        t.branches = {b};
        Play({t});
        m_pTrunk->SetCoordinateObject(&object);
        Frame();
        const RyMatrix& w = m_pTrunk->m_ppBranches[0]->m_status.world;
        // Among the first twelve elements, 0, 5 and 10 are the diagonal, so this checks for an
        // unrotated, unscaled basis. The position follows in 12 to 14.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(w.m[i], i % 5 == 0 ? 1.0f : 0.0f) << byName << " " << i;
        EXPECT_EQ(w.m[12], 3.0f);
        EXPECT_EQ(w.m[13], 4.0f);
        EXPECT_EQ(w.m[14], 5.0f);
        delete m_pTrunk;
        delete m_pData;
        m_pTrunk = nullptr;
        m_pData = nullptr;
    }
}

using UfkTrunks = RuntimeTest;

struct Message {
    unsigned kind;
    float time;
    int a;
};
// The callback is a plain function without a context pointer, so it collects into a global. Each
// test clears the list before it counts.
std::vector<Message> g_messages;
void Collect(unsigned kind, float time, int a, int) { g_messages.push_back({kind, time, a}); }

TEST_F(UfkTrunks, DelayMessagesAndEndFrame) {
    UbTrunkData t = OneLeaf(Control({Probe(0, -1)}));
    t.startDelay = 3;
    // Frame and value of each message, deliberately not sorted by frame. They are reported in list
    // order, so the one for frame 4 waits behind the one for frame 6 and both arrive at clock 6,
    // value 2 before value 3.
    t.messages = {{2, 1, 0}, {6, 2, 0}, {4, 3, 0}};
    t.endFrame = 10;
    Play({t});
    m_pTrunk->SetMessageCallBack(Collect);
    g_messages.clear();
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_TRUE(ProbeMom::s_log.empty());  // three execs only count the delay
    Frame();
    EXPECT_FALSE(ProbeMom::s_log.empty());
    Frame();
    Frame();
    ASSERT_EQ(g_messages.size(), 1u);  // clock 3: the frame-2 message only
    EXPECT_EQ(g_messages[0].a, 1);
    for (int f = 0; f < 3; ++f) Frame();
    ASSERT_EQ(g_messages.size(), 3u);  // clock 6: the frame-4 one comes with the frame-6 one
    EXPECT_EQ(g_messages[1].a, 2);
    EXPECT_EQ(g_messages[2].a, 3);
    // Thirteen execs in all, less the delay of 3, bring the clock to 10.
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_TRUE(m_pTrunk->IsEnd());  // ended at clock 10
    EXPECT_EQ(m_pTrunk->m_state & kUfkFlagDead, kUfkFlagDead);

    // A replay reports its messages again.
    g_messages.clear();
    EXPECT_TRUE(m_pTrunk->Restart());
    // The start delay applies again after a restart: seven execs less 3 give clock 4, which
    // reaches only the message for frame 2. Without the delay the clock would be at 7 and all
    // three would have come.
    for (int f = 0; f < 7; ++f) Frame();
    EXPECT_EQ(g_messages.size(), 1u);
}

TEST_F(UfkTrunks, RepeatsFinishAndEnd) {
    UbLeafControl c = Control();
    c.lifeMin = 2;
    UbTrunkData t = OneLeaf(c, 3.0f);
    t.branches[0].repeat = 3;
    // The flag makes the branch report its runs, which arrive as messages of kind 1.
    t.branches[0].flags |= kUfdBranchReport;
    t.branches[0].a = 42;
    Play({t});
    m_pTrunk->SetMessageCallBack(Collect);
    g_messages.clear();
    for (int f = 0; f < 20; ++f) {
        Frame();
        m_pTrunk->IsEnd();  // polled, as owners do: it must see the leaves once
    }
    // Two more runs after the first (its creation at Start came before the callback).
    EXPECT_EQ(std::count_if(g_messages.begin(), g_messages.end(), [](const Message& m) { return m.kind == 1; }), 2);
    // Once its last run is over and its leaves are gone, the branch is removed and its slot is
    // null.
    EXPECT_EQ(m_pTrunk->m_ppBranches[0], nullptr);
    EXPECT_TRUE(m_pTrunk->IsEnd());

    delete m_pTrunk;
    delete m_pData;
    Play({t});
    m_pTrunk->SetMessageCallBack(Collect);
    g_messages.clear();
    Frame();
    EXPECT_TRUE(m_pTrunk->FinishBranch(-1, 0));  // a hard finish in run 1: two runs remain
    int runs = 0;
    for (int f = 0; f < 20; ++f) {
        Frame();
        // The whole list is counted anew on each frame, so the value is assigned and not added up.
        runs = static_cast<int>(std::count_if(g_messages.begin(), g_messages.end(), [](const Message& m) { return m.kind == 1; }));
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(UfkTrunks, EndedAndFailedTrunksReportTheirEnd) {
    UbLeafControl c = Control();
    c.probability = 0;  // never a leaf
    Play({OneLeaf(c, 2.0f)});
    for (int f = 0; f < 4; ++f) Frame();
    // A trunk that has not shown a leaf yet is not taken for a finished one, even after the
    // branch's 2 frames have passed.
    EXPECT_FALSE(m_pTrunk->IsEnd());
    delete m_pTrunk;
    m_pTrunk = new UfkTrunk(1.0f);
    EXPECT_EQ(m_pTrunk->Start(m_pData, 0, nullptr, m_pRegistry), 1);
    EXPECT_EQ(m_pTrunk->Start(m_pData, 0, nullptr, m_pRegistry), 0);  // started already
    UbTrunkData t = OneLeaf(Control());
    // An end frame ends the trunk by its own clock, whether or not IsEnd has seen a leaf before.
    t.endFrame = 1;
    delete m_pTrunk;
    delete m_pData;
    Play({t});
    Frame();
    EXPECT_TRUE(m_pTrunk->IsEnd());  // ended without ever showing a leaf to IsEnd
    delete m_pTrunk;
    m_pTrunk = new UfkTrunk(1.0f);
    EXPECT_EQ(m_pTrunk->Start(m_pData, 5, nullptr, m_pRegistry), 0);  // past the data's count
    // A trunk that failed to start reports its end, so an owner that polls for it is not left
    // waiting.
    EXPECT_TRUE(m_pTrunk->IsEnd());
    Frame();  // nothing runs
}

}  // namespace

namespace {

// Data that goes away while trunks still play on it (an effect set released under its users):
// every trunk on it ends then, its branches and nodes gone while the data is there, and from then
// on it runs nothing, stays ended when restarted and is deleted safely later.
TEST_F(UfkTrunks, TrunksEndWhenTheirDataGoesAway) {
    Play({OneLeaf(Control({Probe(0, -1)}))});
    UfkTrunk* second = new UfkTrunk(1.0f);
    UfkTrunk* third = new UfkTrunk(1.0f);
    UfkTrunk* failed = new UfkTrunk(1.0f);
    ASSERT_EQ(second->Start(m_pData, 0, nullptr, m_pRegistry), 1);
    ASSERT_EQ(third->Start(m_pData, 0, nullptr, m_pRegistry), 1);
    EXPECT_EQ(failed->Start(m_pData, 7, nullptr, m_pRegistry), 0);
    for (int f = 0; f < 3; ++f) {
        Frame();
        // These two trunks are stepped by hand, in the order exec, draw, post-exec.
        for (UfkTrunk* t : {second, third}) t->ServerExec(1.0f), t->ServerDraw(), t->ServerPostExec();
    }
    // Nodes must be alive at this point, or the zero expected after the data is deleted would
    // prove nothing.
    ASSERT_GT(CountedNode::s_live, 0);
    delete third;  // one leaves the data's list before the data goes
    delete m_pData;
    m_pData = nullptr;
    EXPECT_EQ(CountedNode::s_live, 0);
    ProbeMom::s_log.clear();
    // The trunk whose start failed goes through the same checks as the two that were playing,
    // since an owner may still hold and step it.
    for (UfkTrunk* t : {m_pTrunk, second, failed}) {
        EXPECT_TRUE(t->IsEnd());
        EXPECT_FALSE(t->Restart());
        t->ServerExec(1.0f), t->ServerDraw(), t->ServerPostExec();
        EXPECT_TRUE(t->IsEnd());
    }
    EXPECT_TRUE(ProbeMom::s_log.empty());
    delete second;
    delete failed;
}

TEST_F(UfkTrunks, TheRendererQueuesTrunksThroughTheLink) {
    Play({OneLeaf(Control({Probe(0, -1)}))});
    const QbUlfrexLink* link = QbUlfrexGetLink();
    ASSERT_NE(link, nullptr);
    // Cleared through the returned reference first, so the 1 below can only come from the link's
    // function.
    m_pTrunk->DrawQueued() = 0;
    link->setDrawQueued(m_pTrunk);
    EXPECT_EQ(m_pTrunk->DrawQueued(), 1u);
}

}  // namespace
