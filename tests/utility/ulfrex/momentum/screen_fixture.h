// The screen and camera effect commands under test without GL: the command fixture with the
// bolt, the flare, the contact lens and the screen texture in its registry, and primitive leaves
// whose nodes keep what each queued entry holds (with the node's blend mode and surface then)
// instead of drawing it.
#pragma once

#include <vector>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "utility/ulfrex/momentum/ufm_contact_lens.h"
#include "utility/ulfrex/momentum/ufm_lens_flare.h"
#include "utility/ulfrex/momentum/ufm_tex_screen.h"
#include "utility/ulfrex/momentum/ufm_thunder.h"

struct ScreenEntry {
    unsigned type;
    std::vector<_rykPrimitivePolygon> vertices;
    int surface;    // the entry's
    int useMatrix;  // 2-D kinds
    int blend;      // the node's when it drew
    int nodeSurface;
};

class ScreenPrimitive : public RykSpanglePrimitive {
public:
    void DrawLeafPolygon() override {}
    void DrawTexture3DPolygon(_rykPrimEntryTex3D* e) override {
        Keep(kRykPrimEntryTex3D, e->vertices, e->count, e->surface, 0);
    }
    void DrawTexture2DPolygon(_rykPrimEntryTex2D* e) override {
        Keep(kRykPrimEntryTex2D, e->vertices, e->count, e->surface, e->useMatrix);
    }
    void Draw2DPolygon(_rykPrimEntryTex2D* e) override { Keep(kRykPrimEntry2D, e->vertices, e->count, e->surface, e->useMatrix); }
    std::vector<ScreenEntry> entries;

private:
    void Keep(unsigned type, const _rykPrimitivePolygon* v, int n, int surface, int useMatrix) {
        entries.push_back({type, std::vector<_rykPrimitivePolygon>(v, v + n), surface, useMatrix, m_blendMode, m_surface});
    }
};

class ScreenTest : public MomTest {
protected:
    void SetUp() override {
        MomTest::SetUp();
        RykEraseDefaultSpangleServer();
        delete m_pSpangles;
        m_pSpangles = new RykSpangleServer(256);
        for (auto kind : {KindOf<0>, KindOf<4>, KindOf<5>, KindOf<7>}) m_pSpangles->AttachSpangle(MakeNode, kind);
        m_pSpangles->AttachSpangle(MakePrimitive, KindOf<8>);
        RykSetDefaultSpangleServer(m_pSpangles);
        m_pRegistry->AttachMomentum(UfkMomSetUp<_ufmThunder>, _ufmThunder::GetId);
        m_pRegistry->AttachMomentum(UfkMomSetUp<_ufmLensFlare>, _ufmLensFlare::GetId);
        m_pRegistry->AttachMomentum(UfkMomSetUp<_ufmCameraContactLens>, _ufmCameraContactLens::GetId);
        m_pRegistry->AttachMomentum(UfkMomSetUp<_ufmTexScreen>, _ufmTexScreen::GetId);
        srand(7);
    }
    // A frame with the leaf's records of the last one cleared first.
    void Frame(float step = 1.0f) {
        if (ScreenPrimitive* p = Primitive()) p->entries.clear();
        MomTest::Frame(step);
    }
    ScreenPrimitive* Primitive(unsigned n = 0) const {
        _ufkLeaf* l = Leaf(n);
        return l ? dynamic_cast<ScreenPrimitive*>(l->m_status.node) : nullptr;
    }
    // The entries of the last frame of that kind.
    std::vector<ScreenEntry> Entries(unsigned type) const {
        std::vector<ScreenEntry> out;
        if (ScreenPrimitive* p = Primitive())
            for (const ScreenEntry& e : p->entries)
                if (e.type == type) out.push_back(e);
        return out;
    }
    static RykSpangleBase* MakePrimitive() { return new ScreenPrimitive; }
    // The camera at `at` looking at `target`.
    void Look(const RyVector& at, const RyVector& target) {
        m_pCamera->SetPosition(at.x, at.y, at.z);
        m_pCamera->SetTarget(target.x, target.y, target.z);
    }
};
