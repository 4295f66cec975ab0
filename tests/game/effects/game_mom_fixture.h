// The game's effect commands under test without GL: the effect command tests' world (kernel
// classes, recording nodes, senders, a default camera) with the game's registry rows added, its
// model nodes QX objects where a test asks for them, and primitive nodes that keep the strips
// queued on them at each draw.
#pragma once

#include <vector>

#include "game/effects/ufv_mgr.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "tools/ulfrexwriter/ub_params.h"

// The vertices of each 3-D strip queued on the node, as its last draw found them.
class StripNode : public RykSpanglePrimitive {
public:
    void ServerDraw(unsigned char part) override {
        strips.clear();
        for (const _rykPrimEntry* e = m_pHead; e; e = e->next) {
            if (e->type != kRykPrimEntryTex3D || !e->data) continue;
            const auto* t = static_cast<const _rykPrimEntryTex3D*>(e->data);
            strips.emplace_back(t->vertices, t->vertices + t->count);
        }
        RykSpanglePrimitive::ServerDraw(part);
    }
    std::vector<std::vector<_rykPrimitivePolygon>> strips;
};

class GameMomTest : public MomTest {
protected:
    void SetUp() override {
        MomTest::SetUp();
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        m_pSpangles = new RykSpangleServer(256);
        m_pSpangles->AttachSpangle(qxModels_ ? MakeModel : MakeNode, KindOf<0>);
        for (auto kind : {KindOf<4>, KindOf<5>, KindOf<7>}) m_pSpangles->AttachSpangle(MakeNode, kind);
        m_pSpangles->AttachSpangle(MakeStrip, KindOf<8>);
        RykSetDefaultSpangleServer(m_pSpangles);
        // The kernel's classes are there already: only the game's rows are taken.
        _ufvAttachAllSystemMomentums(m_pRegistry);
    }
    // A frame of the owner, and the sort manager's list emptied as the renderer empties it.
    void Frame(float step = 1.0f) {
        MomTest::Frame(step);
        m_pSpangles->m_pSortManager->Release();
    }
    StripNode* Strip(unsigned n = 0) const {
        _ufkLeaf* l = Leaf(n);
        return l ? dynamic_cast<StripNode*>(l->m_status.node) : nullptr;
    }

    static RykSpangleBase* MakeModel() { return new RykQXSpangleObject; }
    static RykSpangleBase* MakeStrip() { return new StripNode; }

    // Set before SetUp: kind 0 makes the kernel's QX objects instead of recording nodes.
    bool qxModels_ = false;
};
