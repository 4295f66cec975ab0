// The game's light and shadow-switch commands on the kernel alone: the forced-light node's pass,
// place and distances, the scene-node defaults it keeps, the light kinds that make no object,
// the ambient command's environment colour, and the shadow switches of a model node.
#include "game/effects/kov4ufm_getobject.h"
#include "game/effects/kov4ufm_light.h"
#include "game/effects/kov4ufm_scene_set.h"
#include "scene/kernel/ryk_camera.h"
#include "tests/game/effects/game_mom_fixture.h"

namespace {

constexpr unsigned kParallel = 371, kAmbient = 372, kShadowCtrl = 5004, kGetObject = 5002, kSend = 700;

using LightCommands = GameMomTest;

// The entries the sort manager holds for this frame.
std::vector<RykSpangleBase*> Attached(RykSpangleServer* s) {
    // The list must be read before it is released, so this only works after `MomTest::Frame`; the
    // fixture's own `Frame` empties the list before it returns.
    std::vector<RykSpangleBase*> out;
    for (int i = 0; i < s->m_pSortManager->m_count; ++i) out.push_back(s->m_pSortManager->m_pList[i].spangle);
    return out;
}

TEST_F(LightCommands, ForcedLightModesPickThePassAndTheNodeSitsAtTheLeaf) {
    struct Case {
        int32_t mode;
        int32_t pass;  // 0: no node
    };
    // Of the modes tried, those from 98 up make a node and the lower ones, negative included, make
    // none. Mode 150 takes pass 4 like 98, so 99 alone gives 8 here.
    const Case kCases[] = {{98, 4}, {99, 8}, {150, 4}, {97, 0}, {3, 0}, {-1, 0}};
    for (const Case& c : kCases) {
        PlayControl(Control({UbMom(kParallel, UbParallelLightBlock(c.mode))}, 0));
        Place(Translation(4, 5, 6));
        MomTest::Frame();
        // Set after the first frame, so the light can only show 3 if the second frame copies the
        // priority again.
        Node()->m_priority = 3;
        const std::vector<RykSpangleBase*> attached = Attached(m_pSpangles);
        // Done by hand because `MomTest::Frame` leaves the list filled, and the entries must not
        // carry over into the next frame or case.
        m_pSpangles->m_pSortManager->Release();
        auto* light = Command<_kov4ufmParallelLightDirect>();
        if (!c.pass) {
            EXPECT_EQ(light->m_pNode, nullptr) << c.mode;
            EXPECT_TRUE(attached.empty()) << c.mode;
            continue;
        }
        ASSERT_NE(light->m_pNode, nullptr) << c.mode;
        // Equality with a one-entry list also shows that the leaf's own recording node is not in
        // it.
        EXPECT_EQ(attached, std::vector<RykSpangleBase*>{light->m_pNode}) << c.mode;
        EXPECT_EQ(light->m_pNode->m_pass, c.pass) << c.mode;
        EXPECT_EQ(light->m_pNode->m_drawFlags, c.pass) << "the render class mirrors the pass word";
        EXPECT_EQ(light->m_pNode->m_matrix.m[13], 5.0f) << c.mode;
        Frame();
        EXPECT_EQ(light->m_pNode->m_priority, 3u) << "the leaf's priority";
    }
}

TEST_F(LightCommands, ForcedLightDistancesSortItJustBeforeTheModelsAtItsPlace) {
    RykSpangleForceLight node;
    // With the camera at the origin, (3, 4, 0) lies exactly 5 away, which leaves the 0.001 offset
    // as the only difference.
    node.m_matrix.m[12] = 3.0f;
    node.m_matrix.m[13] = 4.0f;
    RykCamera camera;
    camera.SetPosition(0, 0, 0);
    EXPECT_EQ(node.m_pass, 8);
    EXPECT_EQ(node.m_drawFlags, 8);
    // Pass 8 reports a place slightly farther than the real one and the opaque pass a slightly
    // nearer one. Drawn back to front and front to back respectively, both put the light ahead of
    // models at distance 5.
    EXPECT_EQ(node.GetDistanceToCamera(&camera), 5.0f + 0.001f);
    EXPECT_EQ(node.GetZDistanceToCamera(&camera), 100000.0f);
    node.SetPass(RykSpangleForceLight::kOpaque);
    EXPECT_EQ(node.GetDistanceToCamera(&camera), 5.0f - 0.001f);
    EXPECT_EQ(node.GetZDistanceToCamera(&camera), 0.0f);
    // A null camera gives plain 0, without the offset of the opaque pass still set here.
    EXPECT_EQ(node.GetDistanceToCamera(static_cast<RykCamera*>(nullptr)), 0.0f);
    EXPECT_EQ(node.GetZDistanceToCamera(nullptr), 0.0f);
    // The defaults every scene node keeps.
    RyMatrix m;
    EXPECT_EQ(node.AttachResource(nullptr), 0);
    EXPECT_EQ(node.GetCalculateMotionMoved(&m, 0, 0.0f), 1);
    EXPECT_EQ(node.GetMotionFrame(0), 0.0f);
    EXPECT_EQ(node.GetTexture(), nullptr);
    EXPECT_EQ(node.GetTextureSurfaceNumber(), -1);
    EXPECT_EQ(node.GetMotionLinkFrame(), 0.0f);
    EXPECT_EQ(node.GetMotionLinkRate(), 0.0f);
    EXPECT_EQ(node.GetZeroZedozoMotionMaxFrame(), 0.0f);
    EXPECT_EQ(node.InitMultiDrawObject(2, &m), 0);
    node.ServerDraw(0);  // without a light manager: nothing
}

TEST_F(LightCommands, AKindThatMakesNoObjectStopsItsWholeLeaf) {
    for (unsigned kind : {350u, 351u, 352u, 353u}) {
        // Empties the table for each kind, so a null slot 2 at the end says something about this
        // round alone.
        kov4getobjInit();
        PlayControl(Control({UbMom(kGetObject, UbGetObjectBlock(2)), UbMom(kind, UbBlock())}, 0));
        Frame();
        ASSERT_NE(Leaf(), nullptr) << kind;
        EXPECT_TRUE(Leaf()->IsFailed()) << kind;
        EXPECT_EQ(Leaf()->m_pMoms, nullptr) << kind;
        EXPECT_EQ(kov4getobjSpSpBase[2], nullptr) << "the getter before it did not run";
    }
}

TEST_F(LightCommands, TheAmbientCommandColoursTheEnvironmentEveryFrame) {
    PlayControl(Control({UbMom(kAmbient, UbAmbientLightBlock(0, 0.25f, 0.5f, 0.75f))}, 0));
    // Differs from the block's colour in every channel, so the checks below show that a first
    // argument of 0 ignores the trunk's colour.
    m_pTrunk->Status().colorMultiplier = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int f = 0; f < 3; ++f) {
        // Spoiled before each frame: a command that wrote only once would leave the 9s standing
        // from the second frame on.
        m_pEnv->m_ambient = {9, 9, 9, 9};
        Frame();
        EXPECT_EQ(m_pEnv->m_ambient.r, 0.25f) << f;
        EXPECT_EQ(m_pEnv->m_ambient.b, 0.75f) << f;
        EXPECT_EQ(m_pEnv->m_ambient.a, 0.0f) << f;
    }
    // With a first argument of 1 the colour comes from the trunk's multiplier, alpha included,
    // where the block's colour gave alpha 0.
    PlayControl(Control({UbMom(kAmbient, UbAmbientLightBlock(1))}, 0));
    m_pTrunk->Status().colorMultiplier = {0.1f, 0.2f, 0.3f, 0.4f};
    Frame();
    EXPECT_EQ(m_pEnv->m_ambient.g, 0.2f);
    EXPECT_EQ(m_pEnv->m_ambient.a, 0.4f) << "the node's alpha";
}

class ShadowSwitches : public GameMomTest {
protected:
    void SetUp() override {
        // Must come before the base `SetUp`, which reads the flag once to choose the factory for
        // node kind 0.
        qxModels_ = true;
        GameMomTest::SetUp();
    }
    RykQXSpangleObject* Model() const { return dynamic_cast<RykQXSpangleObject*>(Leaf()->m_status.node); }
};

TEST_F(ShadowSwitches, SentValuesStandForTheBlocksWordsAtOneOrMore) {
    struct Case {
        std::vector<std::pair<unsigned, float>> sent;
        uint32_t cast, noCastAnimated, noReceive;
    };
    // The block sets (1, 0, 1).
    const Case kCases[] = {
        {{}, 1, 0, 1},
        {{{0, 0.5f}}, 0, 0, 1},  // given, below 1.0
        {{{1, 1.0f}, {2, 0.0f}}, 1, 1, 0},
        {{{0, -1.0f}, {1, 7.0f}}, 1, 1, 1},  // -1.0 is not given
    };
    // A sent value counts as on from 1.0 up. In the last case -1.0 leaves the block's 1, 7.0 turns
    // the block's 0 into 1, and the third word, with no sender, stays 1.
    for (const Case& c : kCases) {
        std::vector<UbMomData> moms;
        for (const auto& s : c.sent) moms.push_back(UbMom(kSend, UbIdsBlock({s.first}).F32(s.second)));
        moms.push_back(UbMom(kShadowCtrl, UbShadowCtrlBlock(1, 0, 1)));
        PlayControl(Control(moms, 0));
        Frame();
        ASSERT_NE(Model(), nullptr);
        EXPECT_EQ(Model()->m_shadowCast, c.cast) << c.sent.size();
        EXPECT_EQ(Model()->m_shadowNoCastAnimated, c.noCastAnimated) << c.sent.size();
        EXPECT_EQ(Model()->m_shadowNoReceive, c.noReceive) << c.sent.size();
    }
    // On a node that is no QX model, nothing.
    PlayControl(Control({UbMom(kShadowCtrl, UbShadowCtrlBlock(1, 1, 1))}, 8));
    // Kind 8 makes a `StripNode` even with `qxModels_` set, so the command finds no model here and
    // must pass over it without failing.
    Frame();
    EXPECT_FALSE(Command()->IsFailed());
}

}  // namespace
