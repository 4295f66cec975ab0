// The camera contact lens: the leaf's matrix rewritten from the camera in each placement mode.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/utility/ulfrex/momentum/screen_fixture.h"

namespace {

class ContactLens : public ScreenTest {
protected:
    // The lens on a model leaf, one frame: the matrix its node was given.
    RyMatrix Placed(const UbBlock& block, const RyMatrix& origin = Translation(0, 0, 0)) {
        // The origin is placed between Play and Frame: the lens reads the leaf's matrix while the
        // frame runs, and the result is returned by value.
        Play({Mom(_ufmCameraContactLens::GetId(), block)}, 0);
        Place(origin);
        Frame();
        return Node()->m_matrix;
    }
    _ufmCameraContactLens* Lens() const { return Command<_ufmCameraContactLens>(); }
};

// The nine rotation values run axis by axis: the first three are the leaf's X axis, then Y, then
// Z. The fourth element of each column and t.w are not compared.
void ExpectMatrix(const RyMatrix& m, const float (&rotation)[9], const RyVector& t, const char* what) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(m.m[4 * c + r], rotation[3 * c + r], 1e-5f) << what << " " << c << r;
    EXPECT_NEAR(m.m[12], t.x, 1e-4f) << what;
    EXPECT_NEAR(m.m[13], t.y, 1e-4f) << what;
    EXPECT_NEAR(m.m[14], t.z, 1e-4f) << what;
}

const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kHalfTurnY[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};

TEST_F(ContactLens, TheViewLineAndThePointPlaceTheLeafAtTheDistanceFacingAlongIt) {
    struct Case { int mode; RyVector camera, target; float v[3]; const float* rotation; RyVector at; };
    // Mode 0 goes from the camera along the view direction: (1, 2, 3) plus 5 in Z is (1, 2, 8).
    // The target's own distance does not limit it, so a target 4 away still gives z -5. Mode 1
    // heads for the point v and ignores the target.
    const Case cases[] = {
        {0, {1, 2, 3, 1}, {1, 2, 10, 1}, {0, 0, 0}, kIdentity, {1, 2, 8, 1}},          // along +Z
        {0, {0, 0, 0, 1}, {0, 0, -4, 1}, {0, 0, 0}, kHalfTurnY, {0, 0, -5, 1}},        // along -Z
        {1, {0, 0, 0, 1}, {9, 9, 9, 1}, {0, 0, 20}, kIdentity, {0, 0, 5, 1}},          // towards V
    };
    for (const Case& c : cases) {
        Look(c.camera, c.target);
        const RyMatrix m = Placed(UbContactLensBlock(c.mode, 5.0f, c.v));
        // Case holds a bare pointer, while ExpectMatrix takes a reference to nine floats; the cast
        // holds as long as the tables have exactly nine.
        ExpectMatrix(m, *reinterpret_cast<const float(*)[9]>(c.rotation), c.at, "placed");
        EXPECT_TRUE(Lens()->m_state & kUfkMomApplying);
    }
}

TEST_F(ContactLens, TheCameraOffsetClampsItsHeightTheLowerBoundWinning) {
    struct Case { float cameraY, lower, upper, y; };
    // The height is cameraY + 5, cut to the upper bound first and raised to the lower one after:
    // in the last case 5 becomes 2, then 3. The distance of 99 has no effect in mode 2.
    const Case cases[] = {{0, 0, 2, 2}, {-10, 0, 2, 0}, {-4, 0, 2, 1}, {0, 3, 2, 3}};
    for (const Case& c : cases) {
        Look({1, c.cameraY, 0, 1}, {1, c.cameraY, 5, 1});
        const RyMatrix m = Placed(UbContactLensBlock(2, 99.0f, {0, 5, 0}, c.lower, c.upper));
        ExpectMatrix(m, kIdentity, {1, c.y, 0, 1}, "offset");
    }
}

TEST_F(ContactLens, TheBillboardKeepsTheLeafsOwnPlaceAsAnOffsetAndFacesTheCamera) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    // Four units along the view plus the leaf's own (1, 0, 0) give (1, 0, 4), hence the length
    // sqrt(1 + 16) below.
    const RyMatrix m = Placed(UbContactLensBlock(3, 4.0f), Translation(1, 0, 0));
    EXPECT_NEAR(m.m[12], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[14], 4.0f, 1e-5f);
    // Z towards the camera, Y the camera's up.
    const RyVector toCamera = {-1, 0, -4, 0};
    const float len = std::sqrt(17.0f);
    EXPECT_NEAR(m.m[8], toCamera.x / len, 1e-5f);
    EXPECT_NEAR(m.m[10], toCamera.z / len, 1e-5f);
    EXPECT_NEAR(m.m[5], 1.0f, 1e-5f);
}

TEST_F(ContactLens, OtherModesAndAFrameWithoutACameraLeaveTheLeafAlone) {
    Look({0, 0, 0, 1}, {0, 0, 10, 1});
    for (int mode : {4, -1})
        ExpectMatrix(Placed(UbContactLensBlock(mode, 5.0f), Translation(2, 0, 0)), kIdentity, {2, 0, 0, 1}, "mode");
    m_pEnv->m_pCamera = nullptr;
    // With a camera, mode 0 would have put the leaf at (0, 0, 5), so an unchanged matrix shows
    // that the frame was skipped.
    ExpectMatrix(Placed(UbContactLensBlock(0, 5.0f), Translation(2, 0, 0)), kIdentity, {2, 0, 0, 1}, "no camera");
    m_pEnv->m_pCamera = m_pCamera;
}

// Opposite directions have no unique turning axis, so the helper returns 0 and leaves the identity
// in the result. The lens itself still copes with a view along -Z, as the half turn in the first
// test shows.
TEST_F(ContactLens, TheArcIsRefusedForOppositeDirections) {
    RyMatrix r;
    const RyVector z = {0, 0, 1, 0}, back = {0, 0, -1, 0}, x = {1, 0, 0, 0};
    EXPECT_EQ(_ufmCameraContactLens::_RotationArc(&r, &z, &back), 0);
    ExpectMatrix(r, kIdentity, {0, 0, 0, 1}, "refused");
    ASSERT_EQ(_ufmCameraContactLens::_RotationArc(&r, &z, &x), 1);
    const RyVector t = {r.m[8], r.m[9], r.m[10], 0};
    EXPECT_NEAR(t.x, 1.0f, 1e-5f) << "+Z turned onto +X";
}

}  // namespace
