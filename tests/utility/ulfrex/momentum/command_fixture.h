// Effect commands under test: the runtime fixture with the kernel's command classes in its
// registry, a receiver that logs what send-param commands hand it, and the first leaf's
// matrix, node and commands.
#pragma once

#include <utility>
#include <vector>

#include "scene/kernel/ryk_math.h"
#include "tests/utility/ulfrex/runtime_fixture.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"

constexpr unsigned kReceiverKind = 9002;

// Logs (parameter id, value) of every value sent to it.
class ReceiverMom : public _ufkMomBase {
public:
    ReceiverMom(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}
    void SetExternControlParam(unsigned id, float v) override { s_log.push_back({id, v}); }
    static unsigned GetId() { return kReceiverKind; }
    static inline std::vector<std::pair<unsigned, float>> s_log;
};

class CommandTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ReceiverMom::s_log.clear();
        UfmAttachValueMomentums(m_pRegistry);
        m_pRegistry->AttachMomentum(UfkMomSetUp<ReceiverMom>, ReceiverMom::GetId);
    }
    // One leaf with these commands, started afresh.
    void PlayMoms(const std::vector<UbMomData>& moms, UbLeafControl c = Control()) {
        Stop();
        c.lists[0].moms = moms;
        Play({OneLeaf(c)});
    }
    void Stop() {
        delete m_pTrunk;
        delete m_pData;
        m_pTrunk = nullptr;
        m_pData = nullptr;
        ReceiverMom::s_log.clear();
    }
    _ufkLeaf* Leaf(unsigned n = 0) const {
        _ufkLeaf* l = m_pTrunk->m_ppBranches[0]->m_ppLists[0];
        for (; l && n; --n) l = l->m_pNextLeaf;
        return l;
    }
    _ufkMomBase* Mom(unsigned n = 0) const {
        _ufkMomBase* m = Leaf() ? Leaf()->m_pMoms : nullptr;
        for (; m && n; --n) m = m->m_pNext;
        return m;
    }
    RyVector Position() const {
        const RyMatrix& m = Leaf()->m_matrix;
        return {m[12], m[13], m[14], 0.0f};
    }
    RyColorReal Material() const { return Leaf()->m_status.node->m_materialColor; }
    // The value the receiver got in the last frame.
    float Received() const { return ReceiverMom::s_log.empty() ? -999.0f : ReceiverMom::s_log.back().second; }
    static UbMomData Receiver() {
        UbMomData m;
        m.kind = kReceiverKind;
        return m;
    }
    // The identity with that rotation, as the rotate commands leave it.
    static RyMatrix Rotated(int x, int y, int z) {
        RyMatrix m;
        RykMatrixUnit(&m);
        RykMatrixRotateXYZ(&m, x, y, z, nullptr);
        return m;
    }
    static bool SameMatrix(const RyMatrix& a, const RyMatrix& b) {
        for (int i = 0; i < 16; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
};
