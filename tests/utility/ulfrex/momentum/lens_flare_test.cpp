// The lens flare: sprites on the line from the source's screen point through the centre, the
// glare by the source's distance from the centre and its facing, the curves ordered by distance,
// and the sprite counts and surfaces it refuses.
#include <gtest/gtest.h>

#include "scene/kernel/ryk_util.h"
#include "tests/utility/ulfrex/momentum/screen_fixture.h"

namespace {

// Each test aims the camera with Look, starts the command with Flare, steps it with Frame and then
// reads what was recorded: sprites come back as kRykPrimEntryTex2D entries, the glare as a single
// kRykPrimEntry2D entry.
class LensFlare : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Projections read the environment's view: the camera's.
        m_pEnv->SetCurrentMatrix(m_pCamera->GetMatrix());
    }
    // The default place is straight ahead of a camera at the origin looking along z, so the source
    // falls on the screen's centre. Tests that need a visible line of sprites pass a place off
    // that axis.
    void Flare(const UbLensFlare& f, const RyMatrix& at = Translation(0, 0, 10), int surfaces = 2) {
        Play({Mom(_ufmLensFlare::GetId(), UbLensFlareBlock(f))}, 8, {surfaces});
        Place(at);
    }
    // The centre of each sprite's quad, in order.
    std::vector<std::pair<float, float>> Centres() const {
        std::vector<std::pair<float, float>> out;
        // Corners 0 and 3 are taken as opposite ones, so their mean is the quad's centre whatever
        // its size.
        for (const ScreenEntry& e : Entries(kRykPrimEntryTex2D))
            out.push_back({(e.vertices[0].x + e.vertices[3].x) / 2, (e.vertices[0].y + e.vertices[3].y) / 2});
        return out;
    }
    // Returns -1 unless exactly one glare entry was recorded, so a glare that is absent is not
    // mistaken for one drawn with alpha 0. The alpha is the low byte of the colour word.
    int GlareAlpha() const {
        const auto g = Entries(kRykPrimEntry2D);
        return g.size() == 1 ? int(g[0].vertices[0].color & 0xFF) : -1;
    }
    float W2() const { return float(m_pEnv->m_screenWidth / 2); }
    float H2() const { return float(m_pEnv->m_screenHeight / 2); }
};

TEST_F(LensFlare, SpritesLieOnTheLineFromTheSourceThroughTheCentre) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    UbLensFlare f;
    f.sprites.resize(3);
    // A position p puts a sprite at source + (centre - source) x p: 0 is the source itself, 1 the
    // centre, and 2 gives x = 2 x W2() - fx, the mirrored point.
    f.sprites[0].position = 0.0f;
    f.sprites[1].position = 1.0f;
    f.sprites[2].position = 2.0f;
    f.sprites[2].surface = 1;
    const RyMatrix at = Translation(3, 2, 10);
    Flare(f, at);
    Frame();
    RyVector p = {3, 2, 10, 1};
    float fx, fy;
    // The expected point comes from the kernel's own projection, so the test holds for whatever
    // screen size the fixture has. A result other than 1 stops the test before fx and fy are read.
    ASSERT_EQ(RykCalculateProjection(m_pCamera, &p, &fx, &fy), 1);
    const auto c = Centres();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[0].first, fx);
    EXPECT_FLOAT_EQ(c[0].second, fy);
    EXPECT_FLOAT_EQ(c[1].first, W2());
    EXPECT_FLOAT_EQ(c[1].second, H2());
    EXPECT_NEAR(c[2].first, 2 * W2() - fx, 1e-3f) << "mirrored";
    const auto e = Entries(kRykPrimEntry2D);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].blend, 4) << "additive";
    EXPECT_EQ(Entries(kRykPrimEntryTex2D)[2].surface, 1);
    EXPECT_TRUE(Primitive()->m_attribute & kRykAttrNoWorldMatrix);
}

TEST_F(LensFlare, TheGlareIsStrongestAtTheCentreAndTheFacingFadeTakesItAway) {
    struct Case { RyVector camera; int facing; float strength; int alpha; };
    // The camera looks at the source in every case, so distance from the centre never dims the
    // glare and only strength and facing decide. 0.5 x 255 = 127.5 is cut to 127, and 2.0 x 255 =
    // 510 is held at 255.
    const Case cases[] = {
        {{0, 0, 0, 1}, 0, 0.5f, 127},   // source on the centre
        {{0, 0, 0, 1}, 90, 0.5f, 127},  // facing the camera squarely: g = 1
        {{0, 0, 0, 1}, 0, 2.0f, 255},   // at most a whole byte
        {{-10, 0, 10, 1}, 90, 0.5f, 0},  // seen from the side: g = 0
    };
    for (const Case& c : cases) {
        Look(c.camera, {0, 0, 10, 1});
        // The camera has moved since SetUp, so the environment is given its matrix again before
        // the frame is played.
        m_pEnv->SetCurrentMatrix(m_pCamera->GetMatrix());
        UbLensFlare f;
        f.glareReach = 1.0f;
        f.glareStrength = c.strength;
        f.facingLimit = c.facing;
        Flare(f);
        Frame();
        EXPECT_EQ(GlareAlpha(), c.alpha) << c.facing << " " << c.strength;
    }
}

TEST_F(LensFlare, SwappingACurvesPairsChangesNothing) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    std::vector<std::vector<_rykPrimitivePolygon>> drawn;
    for (bool swap : {false, true}) {
        UbLensFlare f;
        // The source is about 20.6 from the camera, between 5 and 50, so the factor depends on
        // both pairs and not just on one end of the curve.
        f.cameraDistance[0] = 5, f.cameraFactor[0] = 2, f.cameraDistance[1] = 50, f.cameraFactor[1] = 0.5f;
        UbFlareSprite& s = f.sprites[0];
        s.position = 0.5f;
        s.distance[0] = 0.1f, s.factor[0] = 1, s.distance[1] = 2, s.factor[1] = 3;
        s.alphaNear = 0.5f, s.alphaMiddle = 0.25f;
        if (swap) {
            // Each distance moves together with its factor. The curve stays the same and only the
            // order of its two ends changes; swapping the distances alone would describe another
            // curve.
            std::swap(f.cameraDistance[0], f.cameraDistance[1]);
            std::swap(f.cameraFactor[0], f.cameraFactor[1]);
            std::swap(s.distance[0], s.distance[1]);
            std::swap(s.factor[0], s.factor[1]);
        }
        Flare(f, Translation(4, 3, 20));
        Frame();
        ASSERT_EQ(Entries(kRykPrimEntryTex2D).size(), 1u);
        drawn.push_back(Entries(kRykPrimEntryTex2D)[0].vertices);
    }
    // Compared exactly, without a tolerance: both orders have to lead to the same arithmetic.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[0][i].x, drawn[1][i].x);
        EXPECT_EQ(drawn[0][i].color, drawn[1][i].color);
    }
}

TEST_F(LensFlare, ASpriteMovesOnceTheClockReachesItsStartTime) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    UbLensFlare f;
    f.sprites.resize(2);
    f.sprites[0].speed = 0.25f;
    f.sprites[0].startTime = 2.0f;
    f.sprites[1].speed = 0.25f;  // start -1: never
    Flare(f);
    std::vector<float> t;
    for (int k = 0; k < 5; ++k) {
        Frame();
        // Read from the command and not from the drawn quads: with the source on the centre, each
        // position along the line gives the same screen point, so the movement would not show.
        t.push_back(Command<_ufmLensFlare>()->m_pPositions[0]);
    }
    // The first frame runs at clock 0, so the third is the first to reach 2.0 and already adds a
    // step of 0.25.
    EXPECT_EQ(t, (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(Command<_ufmLensFlare>()->m_pPositions[1], 0.0f);
}

TEST_F(LensFlare, AlphaFallsThroughItsThreeDistances) {
    _ufmLensFlareSprite s = {};
    s.near = 1, s.middle = 2, s.far = 3;
    s.alphaNear = 1.0f, s.alphaMiddle = 0.5f, s.alphaFar = 0.25f;
    struct Case { float r; int alpha; };
    // Up to the near distance the factor is alphaNear: 200 x 1. At 1.5 it is half way from 1 to
    // 0.5, so 200 x 0.75 = 150. At 2.5 the expected value is already the 50 of the far distance,
    // not the 75 half way between.
    for (const Case& c : {Case{0.5f, 200}, Case{1.0f, 200}, Case{1.5f, 150}, Case{2.0f, 100}, Case{2.5f, 50},
                          Case{3.0f, 50}})
        EXPECT_EQ(UfmFlareAlpha(s, c.r, 200.0f), c.alpha) << c.r;
}

TEST_F(LensFlare, TooManySpritesFailItAndASurfaceTheTextureLacksDrawsNoSprite) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    UbLensFlare many;
    many.glareReach = 1.0f;
    // At 256 sprites the command fails as a whole. The glare has a reach here, so the empty entry
    // list shows that it is dropped too.
    many.sprites.resize(256);
    Flare(many);
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    EXPECT_TRUE(Primitive()->entries.empty());
    UbLensFlare past;
    past.glareReach = 1.0f;
    past.sprites.resize(2);
    // With two surfaces the valid indices are 0 and 1, so index 2 is just past the end. Only that
    // sprite is left out.
    past.sprites[1].surface = 2;
    Flare(past, Translation(0, 0, 10), 2);
    Frame();
    EXPECT_EQ(Entries(kRykPrimEntryTex2D).size(), 1u);
    EXPECT_EQ(Entries(kRykPrimEntry2D).size(), 1u) << "the glare stays";
    UbLensFlare none;
    none.glareReach = 1.0f;
    // The block starts with one sprite, as the tests that use sprites[0] without a resize rely on,
    // so it has to be cleared.
    none.sprites.clear();
    Flare(none);
    Frame();
    EXPECT_TRUE(Primitive()->entries.empty()) << "no sprites, no glare";
}

}  // namespace
