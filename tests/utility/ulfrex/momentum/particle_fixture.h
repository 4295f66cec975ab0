// The particle emitters under test: the command fixture with the drawing commands in its
// registry and primitive leaves whose nodes keep the entries the emitters queue instead of
// drawing them, a node to follow for the node emitter, and the three blocks as the writer makes
// them.
#pragma once

#include <vector>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/momentum/ufm_particle_billboard_pv.h"

// A primitive node that copies what each queued entry holds when it is drawn.
class RecordingPrimitive : public RykSpanglePrimitive {
public:
    void DrawLeafPolygon() override {}
    void DrawTexture3DPolygon(_rykPrimEntryTex3D* e) override {
        quads.emplace_back(e->vertices, e->vertices + e->count);
        strips.push_back(e->strip);
        attributes.push_back(m_attribute);
    }
    void DrawTextureParticle(_rykPrimEntryParticle* e) override {
        sprites.emplace_back(e->particles, e->particles + e->count);
        attributes.push_back(m_attribute);
    }
    void Clear() {
        quads.clear();
        sprites.clear();
        strips.clear();
        attributes.clear();
    }
    // Everything queued in the last frame.
    size_t Entries() const { return quads.size() + sprites.size(); }

    std::vector<std::vector<_rykPrimitivePolygon>> quads;
    std::vector<std::vector<_rykPrimitiveParticle>> sprites;
    std::vector<int> strips;
    std::vector<uint32_t> attributes;
};

class ParticleTest : public MomTest {
protected:
    void SetUp() override {
        MomTest::SetUp();
        // Primitive leaves get recording primitive nodes; the other kinds keep recording nodes.
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        m_pSpangles = new RykSpangleServer(256);
        for (auto kind : {KindOf<0>, KindOf<4>, KindOf<5>, KindOf<7>}) m_pSpangles->AttachSpangle(MakeNode, kind);
        m_pSpangles->AttachSpangle(MakePrimitive, KindOf<8>);
        RykSetDefaultSpangleServer(m_pSpangles);
        unsigned count = 0;
        UfmDrawMomentums(&count);
        ASSERT_EQ(UfmAttachDrawMomentums(m_pRegistry), count);
        srand(7);
    }
    void TearDown() override {
        Stop();
        delete m_pModel;
        MomTest::TearDown();
    }
    // The node the trunk's branches follow, its node matrices all `nodeMatrix`.
    RecordingNode* Model() {
        if (!m_pModel) m_pModel = new RecordingNode;
        return m_pModel;
    }

    // One primitive leaf (or of `kind`) running the emitter, with a texture of one surface, on a
    // trunk whose branches follow `model`'s nodes in the branch's coordinate mode.
    UfkTrunk* Emit(const UbMomData& mom, RykSpangleBase* model = nullptr, unsigned kind = 8, int textures = 1,
                   uint32_t coordinateMode = 1) {
        UbLeafControl c = Control({mom}, kind);
        std::vector<UbResource> resources;
        for (int i = 0; i < textures; ++i) {
            resources.push_back({UbPlainChunk("TXSF", {1}), -1});
            c.resources[kind == 8 ? 0 : 3].push_back(static_cast<uint32_t>(i));
        }
        UbBranchData b;
        b.coordinateMode = coordinateMode;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        Stop();
        m_pData = new UfkDataInst(Load(WriteUbda({t})));
        m_pData->AttachResource(Load(WriteUbrs(resources)));
        m_pTrunk = new UfkTrunk(1.0f);
        m_pTrunk->Start(m_pData, 0, model, m_pRegistry);
        return m_pTrunk;
    }
    // A frame with the leaf's records of the last one cleared first.
    void Frame(float step = 1.0f) {
        if (RecordingPrimitive* p = Primitive()) p->Clear();
        MomTest::Frame(step);
    }
    RecordingPrimitive* Primitive() const {
        _ufkLeaf* l = Leaf();
        return l ? dynamic_cast<RecordingPrimitive*>(l->m_status.node) : nullptr;
    }
    static RykSpangleBase* MakePrimitive() { return new RecordingPrimitive; }

    RecordingNode* m_pModel = nullptr;

    static UbMomData Ex(const UbParticleBillboardEx& p) {
        return Mom(_ufmParticleBillboardEx::GetId(), UbParticleBillboardExBlock(p));
    }
    static UbMomData Pv(const UbParticleBillboardPV& p) {
        return Mom(_ufmParticleBillboardPV::GetId(), UbParticleBillboardPVBlock(p));
    }
    static UbMomData Nd(const UbParticleBillboardND& p) {
        return Mom(_ufmParticleBillboardND::GetId(), UbParticleBillboardNDBlock(p));
    }

    // Live particles of a pool.
    template <class P>
    static int Live(const _ufmParticlePool<P>& pool) {
        int n = 0;
        for (const P* p = pool.live; p; p = p->next) ++n;
        return n;
    }
};
