// Camera commands: the camera put at the element or carried by it, its roll and perspective
// from sent degrees, and the element turned towards the camera in its three ways.
#include <cmath>

#include "tests/utility/ulfrex/momentum/mom_fixture.h"

namespace {

constexpr unsigned kTurn = 150, kPosition = 450, kTarget = 451, kRoll = 452, kPerspective = 550;

using CameraCommands = MomTest;

// The w component is not compared, so callers may pass a direction (w 0) or a point (w 1).
void ExpectVector(const RyVector& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
    EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

// Mode 0 overwrites the camera's vector with the element's place: the second frame gives the same
// numbers, so nothing adds up. Mode 1 transforms the camera's current vector by the element's
// matrix in each frame, so it does add up: three frames of +1 in Z take the position from (5, 0,
// 0) to (5, 0, 3) and the target from z -2 to 1.
TEST_F(CameraCommands, PositionAndTargetStandAtTheElementOrFollowItsMatrix) {
    Play({Mom(kPosition, UbBlock().U32(0)), Mom(kTarget, UbBlock().U32(0))});
    Place(Translation(1, 2, 3));
    for (int f = 0; f < 2; ++f) {
        Frame();
        ExpectVector(m_pCamera->m_position, 1, 2, 3, "position");
        ExpectVector(m_pCamera->m_target, 1, 2, 3, "target");
    }
    EXPECT_EQ(m_pCamera->IsUpdateCamera(), 1);

    m_pCamera->SetPosition(5, 0, 0);
    m_pCamera->SetTarget(0, 0, -2);
    Play({Mom(kPosition, UbBlock().U32(1)), Mom(kTarget, UbBlock().U32(1))});
    Place(Translation(0, 0, 1));
    for (int f = 0; f < 3; ++f) Frame();
    ExpectVector(m_pCamera->m_position, 5, 0, 3, "carried position");
    ExpectVector(m_pCamera->m_target, 0, 0, 1, "carried target");
}

TEST_F(CameraCommands, RollAndPerspectiveComeFromSentDegrees) {
    // What SetRoll makes of a roll: the up vector the camera takes.
    auto upFor = [&](int roll) {
        // A scratch camera that copies the tested camera's position and target at the moment of
        // the call, because the up vector depends on the view line as well as the roll. Set the
        // view before calling upFor.
        RykCamera c;
        c.SetPosition(&m_pCamera->m_position);
        c.SetTarget(&m_pCamera->m_target);
        c.SetRoll(roll);
        return c.m_up;
    };
    m_pCamera->SetPosition(0, 0, 100);
    m_pCamera->SetTarget(0, 0, 0);
    // The two values for id 0 add up to 90 degrees, and the 30 for id 1 must not count. A full
    // turn is 65536, so 90 degrees become 65536 / 4 = 16384.
    Play({Send({{0, 45.0f}, {0, 45.0f}, {1, 30.0f}}, 0, 1), Mom(kRoll, UbBlock().U32(0))});
    Frame();
    const RyVector quarter = upFor(16384);
    ExpectVector(m_pCamera->m_up, quarter.x, quarter.y, quarter.z, "absolute roll of 90 degrees");
    Frame();
    Frame();  // nothing sent: roll 0
    ExpectVector(m_pCamera->m_up, 0, 1, 0, "roll 0");

    // Relative: the camera's own roll is the base. The kernel camera stores 0 after SetRoll,
    // so the roll it had before the first frame counts once.
    Play({Send({{0, 90.0f}}), Mom(kRoll, UbBlock().U32(1))});
    // Set after Play and before the first frame, so that frame yields 1000 + 16384 = 17384. The
    // next one starts from a stored roll of 0 and yields 16384 alone.
    m_pCamera->m_roll = 1000;
    Frame();
    const RyVector more = upFor(17384);
    ExpectVector(m_pCamera->m_up, more.x, more.y, more.z, "relative roll");
    Frame();
    ExpectVector(m_pCamera->m_up, quarter.x, quarter.y, quarter.z, "relative roll again");

    // Sent in the first frame alone: the perspective becomes 16384 and then drops to 0, because
    // the command writes the received sum even when nothing came.
    Play({Send({{0, 90.0f}}, 0, 0), Mom(kPerspective)});
    // The result is dropped on purpose: this call comes before the frame so that the check after
    // it concerns the perspective change and not the earlier SetPosition or SetTarget.
    m_pCamera->IsUpdateCamera();
    Frame();
    EXPECT_EQ(m_pCamera->m_perspective, 16384);
    EXPECT_EQ(m_pCamera->IsUpdateCamera(), 1);
    Frame();
    EXPECT_EQ(m_pCamera->m_perspective, 0);
}

// The order of the fields is the command's parameter layout. Mode 0 rotates only, 1 takes over the
// camera's up vector, 2 turns about one axis; axis is 0 for X, 1 for Y, 2 for Z and matters in
// mode 2.
UbBlock Turn(uint32_t mode, float approach = 0.0f, uint32_t axis = 0) { return UbBlock().U32(mode).F32(approach).U32(axis); }

RyMatrix Rotated(int x, int y, int z, float px, float py, float pz) {
    RyMatrix m;
    RykMatrixUnit(&m);
    RykMatrixRotateXYZ(&m, x, y, z, nullptr);
    // Written after the rotation, straight into the translation elements, so the position is not
    // itself rotated.
    m.m[12] = px, m.m[13] = py, m.m[14] = pz;
    return m;
}

void ExpectMatrix(const RyMatrix& a, const RyMatrix& b, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << " element " << i;
}

TEST_F(CameraCommands, RotateOnlyPointsTheElementsZAxisAtTheCamera) {
    Play({Mom(kTurn, Turn(0))});
    m_pCamera->SetPosition(0, 0, 50);
    Place(Translation(0, 0, 10));
    Frame();
    ExpectMatrix(Node()->m_matrix, Translation(0, 0, 10), "camera in front");
    EXPECT_TRUE(Leaf()->m_status.flags & kUfkLeafRunRepeated);

    // The effect keeps running; the command has to pick up the moved camera in the next frame. The
    // camera is now exactly opposite to +Z, where no unique turning axis exists, and the expected
    // choice is Y.
    m_pCamera->SetPosition(0, 0, -50);
    Frame();
    RyMatrix half = Translation(0, 0, 10);
    RykMatrixRotateY(&half, 32768, nullptr);
    ExpectMatrix(Node()->m_matrix, half, "camera behind: a half turn about Y");

    // A turned element and a camera off its axes: +Z ends on the camera, the position stays.
    m_pCamera->SetPosition(30, -20, 40);
    const RyMatrix start = Rotated(4000, 9000, 0, 1, 2, 3);
    Place(start);
    Frame();
    const RyMatrix& m = Node()->m_matrix;
    // The camera's place minus the element's: (30, -20, 40) - (1, 2, 3). The turn about +Z itself
    // is left open here.
    RyVector z = {m.m[8], m.m[9], m.m[10], 0}, toCamera = {29, -22, 37, 0};
    toCamera.Unit();
    ExpectVector(z, toCamera.x, toCamera.y, toCamera.z, "+Z towards the camera");
    ExpectVector({m.m[12], m.m[13], m.m[14], 1}, 1, 2, 3, "position");
}

TEST_F(CameraCommands, SameUpVectorStandsUprightOnTheScreen) {
    m_pCamera->SetPosition(0, 0, 100);
    m_pCamera->SetTarget(0, 0, 0);
    m_pCamera->SetRoll(16384);  // the screen's up lies along world X now
    Play({Mom(kTurn, Turn(1))});
    Place(Rotated(1000, 2000, 3000, 0, 0, 0));
    Frame();
    const RyMatrix& m = Node()->m_matrix;
    const RyVector up = m_pCamera->m_up;
    // Confirms that the roll really moved the up vector onto X, without fixing its sign; otherwise
    // the checks below could pass with an ordinary upright view.
    EXPECT_NEAR(std::fabs(up.x), 1.0f, 1e-4f);
    ExpectVector({m.m[4], m.m[5], m.m[6], 0}, up.x, up.y, up.z, "up");
    ExpectVector({m.m[8], m.m[9], m.m[10], 0}, 0, 0, 1, "facing the camera");
    // With facing (0, 0, 1) the cross product up x facing reduces to (up.y, -up.x, 0).
    ExpectVector({m.m[0], m.m[1], m.m[2], 0}, up.y, -up.x, 0, "side: up x facing");
}

TEST_F(CameraCommands, OneAxisTurnsAboutThatAxisOnly) {
    struct Case {
        uint32_t axis;
        float cx, cy, cz;
        int x, y, z;  // the expected rotation
    };
    // About X and Y it is +Z that swings to the camera. A turn about Z cannot move +Z, so there +X
    // is brought round to the camera instead.
    const Case cases[] = {
        {1, 10, 0, 0, 0, 16384, 0},   // camera at the element's right: a quarter turn about Y
        {1, 0, 0, 10, 0, 0, 0},
        {0, 0, 10, 0, -16384, 0, 0},  // camera above: a quarter turn about X
        {2, 0, 10, 0, 0, 0, 16384},
    };
    for (const Case& c : cases) {
        m_pCamera->SetPosition(c.cx, c.cy, c.cz);
        Play({Mom(kTurn, Turn(2, 0, c.axis))});
        Frame();
        ExpectMatrix(Node()->m_matrix, Rotated(c.x, c.y, c.z, 0, 0, 0), "one axis");
    }
}

// The approach is the distance travelled, not the distance left: from the origin towards a camera
// at z 20, 5 units end at z 5. The camera lies on +Z, so no mode has to turn the element first.
TEST_F(CameraCommands, ApproachPullsTheElementTowardsTheCameraAfterTurning) {
    m_pCamera->SetPosition(0, 0, 20);
    for (uint32_t mode : {0u, 1u, 2u}) {
        Play({Mom(kTurn, Turn(mode, 5.0f, 1))});
        Frame();
        const RyMatrix& m = Node()->m_matrix;
        ExpectVector({m.m[12], m.m[13], m.m[14], 1}, 0, 0, 5, "15 from the camera");
    }
}

TEST_F(CameraCommands, WithoutACameraNothingMoves) {
    // Kept locally because the environment's pointer is null during the frame; it is put back
    // before the checks, which still read the camera.
    RykCamera* camera = m_pEnv->m_pCamera;
    m_pEnv->m_pCamera = nullptr;
    Play({Send({{0, 30.0f}}), Mom(kRoll, UbBlock().U32(0)), Mom(kPosition, UbBlock().U32(0)), Mom(kPerspective),
          Mom(kTurn, Turn(0, 5.0f))});
    Place(Translation(1, 2, 3));
    Frame();
    m_pEnv->m_pCamera = camera;
    ExpectMatrix(Node()->m_matrix, Translation(1, 2, 3), "leaf matrix");
    // Nothing in this test sets the position, so this is the camera's starting place from the
    // fixture.
    ExpectVector(camera->m_position, 0, 0, 200, "camera position");
}

}  // namespace
