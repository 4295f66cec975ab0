// The game's blur belt: u laid along edge B by its world length, so a longer belt repeats its
// texture rather than stretching it.
#include "game/effects/ufm_blur_belt2.h"
#include "game/effects/ufv_mgr.h"
#include "tests/utility/ulfrex/momentum/particle_fixture.h"

namespace {

class BlurBelt2 : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        _ufvAttachAllSystemMomentums(m_pRegistry);
    }
    // The strip of the second frame of a belt whose node moves `speed` along x a frame, with
    // edge B `height` above edge A.
    std::vector<_rykPrimitivePolygon> Strip(float speed, float height, float textureLength) {
        UbBlurBelt p;
        p.b.offset[1] = height;
        p.history = 3;
        p.segments = 3;
        Emit(Mom(_ufmBlurBelt2::GetId(), UbBlurBelt2Block(p, textureLength)), Model());
        for (int f = 0; f < 4; ++f) {
            Model()->nodeMatrix.m[12] = speed * float(f);
            Frame();
        }
        return Primitive()->quads.empty() ? std::vector<_rykPrimitivePolygon>() : Primitive()->quads[0];
    }
};

TEST_F(BlurBelt2, TheTextureRunsByTheLengthOfEdgeB) {
    const std::vector<_rykPrimitivePolygon> one = Strip(1.0f, 1.0f, 2.0f), two = Strip(2.0f, 1.0f, 2.0f);
    ASSERT_EQ(one.size(), 8u);
    ASSERT_EQ(two.size(), 8u);
    // Vertex j (edge B of pair k) and j + 1 (edge A of pair k + 1) share u, v 0 and 1.
    for (int j = 1; j <= 5; j += 2) {
        EXPECT_EQ(one[j].u, one[j + 1].u) << j;
        EXPECT_EQ(one[j].v, 0.0f) << j;
        EXPECT_EQ(one[j + 1].v, 1.0f) << j;
        EXPECT_NEAR(two[j].u, 2.0f * one[j].u, 1e-4f) << "twice the length, twice the u: " << j;
    }
    EXPECT_GT(one[1].u, 0.0f);
    EXPECT_LT(one[5].u, one[1].u) << "counted from the old end";
    // The newest edge A and the oldest edge B keep the reset's (0, 0) and (1, 1).
    EXPECT_EQ(one[0].u, 0.0f);
    EXPECT_EQ(one[0].v, 0.0f);
    EXPECT_EQ(one[7].u, 1.0f);
    EXPECT_EQ(one[7].v, 1.0f);
    // Texture length 0: u is the length itself, twice that of a length of 2.
    const std::vector<_rykPrimitivePolygon> raw = Strip(1.0f, 1.0f, 0.0f);
    ASSERT_EQ(raw.size(), 8u);
    EXPECT_NEAR(raw[1].u, 2.0f * one[1].u, 1e-5f);
    // The length counted is edge B's segment from the older pair.
    EXPECT_NEAR(raw[5].u, std::hypot(raw[7].x - raw[5].x, raw[7].y - raw[5].y), 1e-4f);
}

}  // namespace
