// Effect commands under test: the kernel's command classes in a registry, played on writer-made
// data by a trunk whose leaves get nodes that record what the commands hand them, textures of
// a given number of surfaces, a sender that sends fixed values, a probe that logs its steps, and
// the default environment's camera and light records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_qx_essence.h"
#include "tests/utility/ulfrex/momentum/surfaces_essence.h"
#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_trunk.h"

// A scene node of any kind that keeps what it is handed. UV calls act as on a primitive node:
// one rectangle, set or moved.
class RecordingNode : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase* e) override {
        texture = e;
        ++attaches;
        Log("attach");
        return 1;
    }
    void SetTextureSurfaceNumber(unsigned s) override {
        surface = static_cast<int>(s);
        Log("surface");
    }
    void SetUV(unsigned set, float u, float v) override { SetUV(set, u, v, u + 1.0f, v + 1.0f); }
    void SetUV(unsigned set, float a, float b, float c, float d) override {
        uvSet = set;
        uv[0] = a, uv[1] = b, uv[2] = c, uv[3] = d;
    }
    void AddUV(unsigned set, float du, float dv) override {
        uvSet = set;
        uv[0] += du, uv[2] += du, uv[1] += dv, uv[3] += dv;
    }
    void ClearUV() override { uv[0] = uv[1] = 0.0f, uv[2] = uv[3] = 1.0f; }
    void SetMotionFrame(float f) override {
        frame = f;
        frameLog.push_back(f);
    }
    void SetMotionFrame(unsigned slot, float f) override {
        if (slot < 8) frames[slot] = f;
        if (slot == 0) frame = f;
        frameLog.push_back(f);
    }
    float GetMotionFrame(unsigned slot) override { return slot == 0 ? frame : slot < 8 ? frames[slot] : 0.0f; }
    void SetZeroZedozoActionNo(unsigned a) override { action = static_cast<int>(a); }
    float GetZeroZedozoMotionMaxFrame() override { return spriteFrames; }
    void SetMotionLinkFrame(float f, float r) override {
        linkFrame = f;
        linkRate = r;
    }
    int GetNodeMatrix(RyMatrix* out, unsigned) override {
        *out = nodeMatrix;
        return 1;
    }
    void Log(const char* what) { calls += calls.empty() ? what : std::string(",") + what; }

    RykEssenceBase* texture = nullptr;
    int attaches = 0;
    int surface = -2;
    unsigned uvSet = 99;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float frame = 0.0f;
    float frames[8] = {};
    std::vector<float> frameLog;  // every frame set, any slot
    int action = -1;
    float spriteFrames = 0.0f;
    float linkFrame = 0.0f, linkRate = 0.0f;
    RyMatrix nodeMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    std::string calls;
};

constexpr unsigned kSendKind = 9501;
constexpr unsigned kStepKind = 9502;

// Sends its (id, value) pairs to the command after it in every frame of its window.
class FixedSender : public _ufkMomBase {
public:
    FixedSender(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {
        SetSendParam();
        m_pWords = reinterpret_cast<const uint32_t*>(m_pParam);
    }
    void ExecCalling1st(RyMatrix*, float) override {
        if (!FindSendTarget()) m_state |= kUfkFlagFailed;
    }
    void Exec(RyMatrix*, float) override {
        if (IsFailed() || !(m_flags & kUfkMomActive)) return;
        for (uint32_t i = 0; i < m_pWords[0]; ++i) {
            float v;
            memcpy(&v, &m_pWords[2 + 2 * i], 4);
            FindSendTarget()->SetExternControlParam(m_pWords[1 + 2 * i], v);
        }
    }
    static unsigned GetId() { return kSendKind; }
    const uint32_t* m_pWords;
};

// Logs the step of each of its exec calls.
class StepProbe : public _ufkMomBase {
public:
    StepProbe(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}
    void ExecCallingNow(RyMatrix*, float step) override { s_steps.push_back(step); }
    static unsigned GetId() { return kStepKind; }
    static std::vector<float> s_steps;
};

class MomTest : public UlfrexTest {
protected:
    void SetUp() override {
        UlfrexTest::SetUp();
        StepProbe::s_steps.clear();
        m_pEssences->AttachEssence(SurfacesEssence::SetUp, SurfacesEssence::GetId);
        m_pEssences->AttachEssence(SetUpQXDataInstance, essenceModel_GetMatchingID);
        m_pSpangles = new RykSpangleServer(256);
        for (auto kind : {KindOf<0>, KindOf<4>, KindOf<5>, KindOf<7>, KindOf<8>}) m_pSpangles->AttachSpangle(MakeNode, kind);
        RykSetDefaultSpangleServer(m_pSpangles);
        m_pRegistry = new UfkMomServer;
        unsigned count = 0;
        UfmValueMomentums(&count);
        ASSERT_EQ(UfmAttachValueMomentums(m_pRegistry), count);
        m_pRegistry->AttachMomentum(UfkMomSetUp<FixedSender>, FixedSender::GetId);
        m_pRegistry->AttachMomentum(UfkMomSetUp<StepProbe>, StepProbe::GetId);
        m_pEnv = _gpCurrentEnv;
        m_pCamera = m_pEnv->m_pCamera;
    }
    void TearDown() override {
        Stop();
        delete m_pRegistry;
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        UlfrexTest::TearDown();
    }
    void Stop() {
        delete m_pTrunk;
        delete m_pData;
        m_pTrunk = nullptr;
        m_pData = nullptr;
    }

    // One leaf of the node kind with the commands, textures of those surface counts as its
    // texture list (list 1 for primitives, list 4 for others).
    UfkTrunk* Play(const std::vector<UbMomData>& moms, unsigned kind = 8, const std::vector<int>& textures = {}) {
        UbLeafControl c = Control(moms, kind);
        std::vector<UbResource> resources;
        for (size_t i = 0; i < textures.size(); ++i) {
            resources.push_back({UbPlainChunk("TXSF", {static_cast<uint8_t>(textures[i])}), -1});
            c.resources[kind == 8 ? 0 : 3].push_back(static_cast<uint32_t>(i));
        }
        return PlayControl(c, resources);
    }
    // A leaf control of the kind living for ever, emitting `count` leaves once.
    static UbLeafControl Control(const std::vector<UbMomData>& moms, unsigned kind = 8, float count = 1.0f) {
        UbLeafControl c;
        c.nodeKind = kind;
        c.lifeMin = -1.0f;
        c.emitInterval = 0.0f;
        c.countMin = count;
        UbMomList l;
        l.moms = moms;
        c.lists = {l};
        return c;
    }
    UfkTrunk* PlayControl(const UbLeafControl& c, const std::vector<UbResource>& resources = {}) {
        UbBranchData b;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        return PlayData({t}, resources);
    }
    UfkTrunk* PlayData(const std::vector<UbTrunkData>& trunks, const std::vector<UbResource>& resources = {}) {
        Stop();
        m_pData = new UfkDataInst(Load(WriteUbda(trunks)));
        if (!resources.empty()) m_pData->AttachResource(Load(WriteUbrs(resources)));
        m_pTrunk = new UfkTrunk(1.0f);
        m_pTrunk->Start(m_pData, 0, nullptr, m_pRegistry);
        return m_pTrunk;
    }
    // One frame of the owner: the light records of the last frame released, exec, draw, post-exec.
    void Frame(float step = 1.0f) {
        m_pEnv->ReleaseLightData();
        m_pTrunk->ServerExec(step);
        m_pTrunk->ServerDraw();
        m_pTrunk->ServerPostExec();
    }
    // The emitter's matrix: the trunk's coordinate matrix, which leaves start each frame from.
    void Place(const RyMatrix& m) { *m_pTrunk->GetCoordinateMatrix() = m; }
    static RyMatrix Translation(float x, float y, float z) {
        RyMatrix m;
        RykMatrixUnit(&m);
        m.m[12] = x, m.m[13] = y, m.m[14] = z;
        return m;
    }
    _ufkLeaf* Leaf(unsigned n = 0) const {
        _ufkBranch* b = m_pTrunk && m_pTrunk->m_ppBranches ? m_pTrunk->m_ppBranches[0] : nullptr;
        _ufkLeaf* l = b && b->m_ppLists ? b->m_ppLists[0] : nullptr;
        for (; l && n; --n) l = l->m_pNextLeaf;
        return l;
    }
    RecordingNode* Node(unsigned n = 0) const {
        _ufkLeaf* l = Leaf(n);
        return l ? static_cast<RecordingNode*>(l->m_status.node) : nullptr;
    }
    // Command k of leaf n.
    template <class C = _ufkMomBase>
    C* Command(unsigned k = 0, unsigned n = 0) const {
        _ufkLeaf* l = Leaf(n);
        _ufkMomBase* m = l ? l->m_pMoms : nullptr;
        for (; m && k; --k) m = m->m_pNext;
        return static_cast<C*>(m);
    }
    // The texture essence of slot n of the data instance.
    RykEssenceBase* Texture(unsigned n) const { return m_pData->GetResourcePtr(n); }

    static UbMomData Mom(unsigned kind, UbBlock params = {}, float start = 0.0f, float end = -1.0f, uint32_t flags = 0) {
        UbMomData m;
        m.kind = kind;
        m.params = std::move(params);
        m.start = start;
        m.end = end;
        m.flags = flags;
        return m;
    }
    // A node motion of that many frames, as a resource.
    static UbResource MotionResource(float frames) {
        QvifWriter w;
        QxWriteMotion(w, kQxMotionNode, 0, frames, {});
        return {UbPlainChunk("QVIF", w.Finish()), -1};
    }
    static UbMomData Send(const std::vector<std::pair<unsigned, float>>& values, float start = 0.0f, float end = -1.0f) {
        UbBlock b;
        b.U32(static_cast<uint32_t>(values.size()));
        for (const auto& v : values) b.U32(v.first).F32(v.second);
        return Mom(kSendKind, b, start, end);
    }

    static RykSpangleBase* MakeNode() { return new RecordingNode; }
    template <unsigned K>
    static unsigned KindOf() {
        return K;
    }

    RykSpangleServer* m_pSpangles = nullptr;
    UfkMomServer* m_pRegistry = nullptr;
    UfkDataInst* m_pData = nullptr;
    UfkTrunk* m_pTrunk = nullptr;
    RykEnv* m_pEnv = nullptr;
    RykCamera* m_pCamera = nullptr;
};
