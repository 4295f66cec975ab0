// A playing effect under test: a default spangle server whose nodes count themselves, a
// registry with a probe command that logs its calls, and effect data from the writer.
#pragma once

#include <string>
#include <vector>

#include "scene/kernel/ryk_spangle.h"
#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_momserver.h"
#include "utility/ulfrex/ufk_trunk.h"

// Constructor and destructor keep the number of living nodes, which lets TearDown prove that the
// effect freed each node it made.
class CountedNode : public RykSpangleBase {
public:
    CountedNode() { ++s_live; }
    ~CountedNode() override { --s_live; }
    // Any resource is accepted, so a leaf can start here without a real texture or model.
    int AttachResource(RykEssenceBase*) override { return 1; }
    void ServerDraw(unsigned char) override { ++s_draws; }
    static int s_live, s_draws;
};

// The effect data names commands by these numbers; they are the ids under which SetUp registers
// the two test commands.
constexpr unsigned kProbeKind = 9000;
constexpr unsigned kSenderKind = 9001;

// Logs "<call>@<counter>" of every call of its window, with the step.
class ProbeMom : public _ufkMomBase {
public:
    ProbeMom(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}
    void ExecCalling1st(RyMatrix*, float) override { Log("1st"); }
    void ExecCallingNow(RyMatrix*, float) override { Log("now"); }
    void ExecCallingFinished(RyMatrix*, float) override { Log("fin"); }
    void ExecCallingAfter(RyMatrix*, float) override { Log("after"); }
    void Exec(RyMatrix*, float) override { Log("exec"); }
    static unsigned GetId() { return kProbeKind; }
    // The counter is cut to a whole number, so frames with fractional steps can log the same
    // number twice.
    void Log(const char* what) { s_log.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(m_counter))); }
    static std::vector<std::string> s_log;
};

class SenderMom : public _ufkMomBase {
public:
    // The command declares itself a sender when it is built, before its first call looks for a
    // target.
    SenderMom(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) { SetSendParam(); }
    void ExecCalling1st(RyMatrix*, float) override {
        // A sender that finds no target marks itself as failed, which a test can read from its
        // state.
        if (!FindSendTarget()) m_state |= kUfkFlagFailed;
    }
    static unsigned GetId() { return kSenderKind; }
};

class RuntimeTest : public UlfrexTest {
protected:
    void SetUp() override {
        UlfrexTest::SetUp();
        // These statics outlive a test, so each test has to start them from zero.
        CountedNode::s_live = CountedNode::s_draws = 0;
        ProbeMom::s_log.clear();
        m_pSpangles = new RykSpangleServer(4096);
        // Both kinds make the same counting node. Leaves from Control ask for kind 8, and a kind
        // that is not attached here would have no creator.
        for (auto kind : {Kind0, Kind8}) m_pSpangles->AttachSpangle(MakeNode, kind);
        RykSetDefaultSpangleServer(m_pSpangles);
        m_pRegistry = new UfkMomServer;
        m_pRegistry->AttachMomentum(UfkMomSetUp<ProbeMom>, ProbeMom::GetId);
        m_pRegistry->AttachMomentum(UfkMomSetUp<SenderMom>, SenderMom::GetId);
    }
    void TearDown() override {
        // The trunk goes first because it plays from the data and was started with the registry.
        // The default spangle server is cleared before the server itself is deleted, so the
        // default never points at freed memory.
        delete m_pTrunk;
        delete m_pData;
        delete m_pRegistry;
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        // Checked after the trunk is gone: a node still alive here was leaked by the effect.
        EXPECT_EQ(CountedNode::s_live, 0);
        UlfrexTest::TearDown();
    }
    // A trunk started on the trunks written from the description.
    UfkTrunk* Play(const std::vector<UbTrunkData>& trunks, unsigned n = 0) {
        // The members are overwritten, and TearDown frees only what they hold last. A test that
        // plays twice has to delete the first trunk and data itself.
        m_pData = new UfkDataInst(Load(WriteUbda(trunks)));
        m_pTrunk = new UfkTrunk(1.0f);
        // The result is kept and not asserted, so tests can also play data that must not start.
        m_started = m_pTrunk->Start(m_pData, n, nullptr, m_pRegistry);
        return m_pTrunk;
    }
    // One frame of the owner: exec, draw, post-exec.
    void Frame(float step = 1.0f) {
        m_pTrunk->ServerExec(step);
        m_pTrunk->ServerDraw();
        m_pTrunk->ServerPostExec();
    }
    unsigned Leaves(unsigned branch = 0, unsigned control = 0) const {
        // A trunk without branches, or a branch without lists, counts as 0 leaves, so this can be
        // called after a failed start or once the effect is over.
        _ufkBranch* b = m_pTrunk->m_ppBranches ? m_pTrunk->m_ppBranches[branch] : nullptr;
        unsigned n = 0;
        if (b && b->m_ppLists)
            for (_ufkLeaf* l = b->m_ppLists[control]; l; l = l->m_pNextLeaf) ++n;
        return n;
    }
    static UbTrunkData OneLeaf(const UbLeafControl& leaf, float branchEnd = -1.0f) {
        UbBranchData b;
        b.endFrame = branchEnd;
        b.leaves = {leaf};
        UbTrunkData t;
        t.branches = {b};
        return t;
    }
    static UbLeafControl Control(std::vector<UbMomData> moms = {}) {
        UbLeafControl c;
        // This has to be one of the kinds SetUp attaches.
        c.nodeKind = 8;
        c.lifeMin = -1.0f;
        c.emitInterval = 0.0f;
        UbMomList l;
        l.moms = moms;
        // There is one list even when no commands are given, so an empty call makes a leaf with an
        // empty command list.
        c.lists = {l};
        return c;
    }
    // Flags default to 0; the keep flags go here to see the calls after the window.
    static UbMomData Probe(float start, float end, uint32_t flags = 0) {
        UbMomData m;
        m.kind = kProbeKind;
        m.start = start;
        m.end = end;
        m.flags = flags;
        return m;
    }

    static RykSpangleBase* MakeNode() { return new CountedNode; }
    static unsigned Kind0() { return 0; }
    static unsigned Kind8() { return 8; }

    RykSpangleServer* m_pSpangles = nullptr;
    UfkMomServer* m_pRegistry = nullptr;
    UfkDataInst* m_pData = nullptr;
    UfkTrunk* m_pTrunk = nullptr;
    int m_started = 0;
};
