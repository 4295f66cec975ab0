// What the effect benchmarks share: the scene kernel over an arena area with plain nodes (or
// primitive nodes that take queued entries without drawing them) and plain resources, the
// kernel's command classes and the drawing commands in a registry, and one playing effect of a
// branch of many leaves built by the writer, run frame by frame.
#pragma once

#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/kernel/ryk_types.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_trunk.h"

class UfkBenchPlay {
public:
    static constexpr unsigned kKernelBytes = 64u << 20;

    explicit UfkBenchPlay(unsigned capacity, bool primitives = false) {
        m_area = ZvArenaAlloc(kKernelBytes, 4096);
        RykInitGlintoraSystem(m_area, kKernelBytes);
        m_essences = new RykEssenceServer;
        m_essences->AttachEssence(MakeEssence, EssenceId);
        RykSetDefaultEssenceServer(m_essences);
        m_spangles = new RykSpangleServer(capacity);
        m_spangles->AttachSpangle(primitives ? MakePrimitive : MakeNode, Kind8);
        m_spangles->AttachSpangle(MakeNode, Kind0);
        RykSetDefaultSpangleServer(m_spangles);
        m_registry = new UfkMomServer;
        UfmAttachValueMomentums(m_registry);
        UfmAttachDrawMomentums(m_registry);
    }
    ~UfkBenchPlay() {
        delete m_trunk;
        delete m_data;
        delete m_registry;
        RykEraseDefaultSpangleServer();
        delete m_spangles;
        RykEraseDefaultEssenceServer();
        delete m_essences;
        RykExitGlintoraSystem();
        for (void* p : m_blocks) ZvArenaFree(p);
        ZvArenaFree(m_area);
    }

    // One emission of `leaves` leaves of the node kind (8 primitives, 0 models) running the
    // commands, `resources` plain resources in their first two lists; drawn through the sort
    // manager when `sorted`; the trunk's branches following `coordinate`'s nodes.
    void Play(int leaves, const std::vector<UbMomData>& moms, unsigned resources = 0, bool sorted = false,
              unsigned kind = 8, RykSpangleBase* coordinate = nullptr) {
        UbLeafControl c;
        c.nodeKind = kind;
        c.lifeMin = -1.0f;
        c.emitInterval = 0.0f;
        c.countMin = static_cast<float>(leaves);
        UbMomList list;
        list.moms = moms;
        c.lists = {list};
        std::vector<UbResource> r(resources, UbResource{UbPlainChunk("BNCH", {0}), -1});
        for (unsigned i = 0; i < resources; ++i) {
            c.resources[0].push_back(i);
            c.resources[1].push_back(i);
        }
        UbBranchData b;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        m_data = new UfkDataInst(Copy(WriteUbda({t})));
        if (resources) m_data->AttachResource(Copy(WriteUbrs(r)));
        m_trunk = new UfkTrunk(1.0f);
        m_trunk->Start(m_data, 0, coordinate, m_registry);
        m_trunk->DrawQueued() = sorted;
    }
    void Frame() {
        m_trunk->ServerExec(1.0f);
        m_trunk->ServerDraw();
        if (m_trunk->DrawQueued()) m_spangles->m_pSortManager->Release();
        m_trunk->ServerPostExec();
    }

    static UbMomData Mom(unsigned kind, UbBlock params = {}) {
        UbMomData m;
        m.kind = kind;
        m.params = std::move(params);
        return m;
    }

    UfkTrunk* Trunk() const { return m_trunk; }

    UfkMomServer* m_registry = nullptr;

private:
    class Node : public RykSpangleBase {
    public:
        int AttachResource(RykEssenceBase*) override { return 1; }
        void ServerDraw(unsigned char part) override { m_drawn += part; }
        unsigned m_drawn = 0;
    };
    // Reads the queued records as a draw would, without GL.
    class Primitive : public RykSpanglePrimitive {
    public:
        void DrawLeafPolygon() override {}
        void DrawTexture3DPolygon(_rykPrimEntryTex3D* e) override {
            for (int i = 0; i < e->count; ++i) m_sum += e->vertices[i].x;
        }
        void DrawTextureParticle(_rykPrimEntryParticle* e) override {
            for (int i = 0; i < e->count; ++i) m_sum += e->particles[i].x;
        }
        float m_sum = 0.0f;
    };
    class Essence : public RykEssenceBase {
    public:
        unsigned GetMatchingId() override { return EssenceId(); }
        int AttachChunkData(RyChunk*) override { return 1; }
    };
    static RykSpangleBase* MakeNode() { return new Node; }
    static RykSpangleBase* MakePrimitive() { return new Primitive; }
    static unsigned Kind8() { return 8; }
    static unsigned Kind0() { return 0; }
    static RykEssenceBase* MakeEssence(RyChunk*) { return new Essence; }
    static unsigned EssenceId() { return RykTag("BNCH"); }
    RyChunk* Copy(const UbChunk& c) {
        void* p = ZvArenaAlloc(c.bytes.size(), 16);
        memcpy(p, c.bytes.data(), c.bytes.size());
        m_blocks.push_back(p);
        return static_cast<RyChunk*>(p);
    }

    void* m_area = nullptr;
    std::vector<void*> m_blocks;
    RykEssenceServer* m_essences = nullptr;
    RykSpangleServer* m_spangles = nullptr;
    UfkDataInst* m_data = nullptr;
    UfkTrunk* m_trunk = nullptr;
};
