// Cameras: defaults, the look-at forms, moves and turns, projection through a screen, and
// camera motions from "QVIF" files.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Camera/qxcamera.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_screen.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// With the default tolerance of 0 the components must match exactly; callers pass a tolerance
// where the value comes out of a rotation or an interpolation. The fourth component is not
// compared.
void ExpectVector(const KfVectorQXGL* v, float x, float y, float z, float tolerance = 0.0f) {
    EXPECT_NEAR(v->x, x, tolerance);
    EXPECT_NEAR(v->y, y, tolerance);
    EXPECT_NEAR(v->z, z, tolerance);
}

TEST(QbCamera, DefaultCamera) {
    RenderSystem rs;
    // Made with new and given up through Destroy, not delete. The render system is declared first
    // so that it is still running at that point.
    auto* c = new QbCamera();
    ASSERT_TRUE(c->m_status & kZvStatusDone);
    ExpectVector(c->GetPosition(), 0, 0, 0);
    ExpectVector(c->GetTarget(), 0, 0, 1);
    ExpectVector(c->GetUpVector(), 0, 1, 0, 1e-6f);
    EXPECT_EQ(c->GetRoll(), 0);
    EXPECT_EQ(c->GetQXFovy(), 8191);
    EXPECT_EQ(c->GetQXAspect(), 4.0f / 3.0f);
    EXPECT_EQ(c->GetQXZNear(), 1.0f);
    EXPECT_EQ(c->GetQXZFar(), 10000.0f);
    EXPECT_EQ(c->GetQXCameraType(), kQxCameraTargetUpVector);
    // Filled with distinct values beforehand, so the check on the last one shows that the call
    // left it untouched on a default camera.
    float rect[4] = {1, 2, 3, 4};
    c->GetQXRect(&rect[0], &rect[1], &rect[2], &rect[3]);
    EXPECT_EQ(rect[3], 4.0f);
    c->Destroy();
}

TEST(QbCamera, LookAtMovesAndTurns) {
    RenderSystem rs;
    auto* c = new QbCamera();
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL at = {1, 2, 3, 1};
    KfSetMatrixTranslation(&m, &at);
    // The eye is the matrix's translation, and the target lies the given distance along its
    // negative z axis: 3 - 10 = -7.
    c->SetLookAt(&m, 10.0f);
    ExpectVector(c->GetPosition(), 1, 2, 3);
    ExpectVector(c->GetTarget(), 1, 2, -7);

    // TranslatePosition moves the eye alone, while Translate moves eye and target together. The
    // view is already tilted when Translate runs, yet both points shift by exactly (1, 0, 0), so
    // the move follows the world axes, not the camera's.
    c->TranslatePosition(1, 0, 0);
    ExpectVector(c->GetPosition(), 2, 2, 3);
    ExpectVector(c->GetTarget(), 1, 2, -7);
    c->Translate(1, 0, 0);
    ExpectVector(c->GetPosition(), 3, 2, 3);
    ExpectVector(c->GetTarget(), 2, 2, -7);

    auto* d = new QbCamera();
    d->RotateY(16384);  // a quarter turn about the up axis: the eye stays
    ExpectVector(d->GetPosition(), 0, 0, 0);
    // The target starts one unit along z and must end one unit along x. The absolute value leaves
    // the direction of the turn open.
    EXPECT_NEAR(std::fabs(d->GetTarget()->x), 1.0f, 1e-5f);
    EXPECT_NEAR(d->GetTarget()->z, 0.0f, 1e-5f);
    EXPECT_NEAR(d->GetTarget()->y, 0.0f, 1e-5f);

    // The view matrix follows a move, not a change of field of view.
    const KfMatrixQXGL before = *d->GetMatrix();
    // The field of view belongs to the projection, so changing it must leave the view matrix the
    // same byte for byte.
    d->SetQXFovy(0x3000);
    EXPECT_EQ(std::memcmp(d->GetMatrix(), &before, sizeof before), 0);
    d->TranslatePosition(0, 0, 1);
    EXPECT_NE(std::memcmp(d->GetMatrix(), &before, sizeof before), 0);
    c->Destroy();
    d->Destroy();
}

TEST(QbCamera, ProjectsFromTheNearPlaneOn) {
    RenderSystem rs;
    auto* c = new QbCamera();
    auto* screen = new QbScreen();
    const KfVectorQXGL eye = {0, 0, 0, 1}, target = {0, 0, -1, 1};
    // The camera looks down negative z from the origin with the default near distance of 1, so a
    // point's depth is simply -z.
    c->SetLookAt(&eye, &target);
    float x = -5, y = -5;
    const KfVectorQXGL onNear = {0, 0, -1.0f, 1};
    // A point exactly on the near plane still counts as visible. Lying on the view axis, it lands
    // in the middle of the screen, at (320, 240).
    EXPECT_EQ(c->CalculateProjection(nullptr, &onNear, &x, &y, screen), 1);
    EXPECT_FLOAT_EQ(x, 320.0f);
    EXPECT_FLOAT_EQ(y, 240.0f);
    // Reset to a value no visible point gave above, to show that a refused projection leaves its
    // outputs alone. Depth 0.999 is just short of the near plane.
    x = y = -5;
    const KfVectorQXGL inFront = {0, 0, -0.999f, 1};
    EXPECT_EQ(c->CalculateProjection(nullptr, &inFront, &x, &y, screen), 0);
    EXPECT_EQ(x, -5.0f);
    // Without a screen (and no current environment) nothing projects.
    EXPECT_EQ(c->CheckInnerProjection(nullptr, &onNear, nullptr), 0);
    // Depth 20 with radius 1 lies wholly between the default near and far distances, 1 and 10000,
    // and on the view axis.
    const KfVectorQXGL ahead = {0, 0, -20, 1};
    EXPECT_EQ(c->CheckInnerSphere(nullptr, &ahead, 1.0f, screen), 1);
    c->Destroy();
    screen->Destroy();
}

// A camera-motion file: an up-vector camera at (0, 0, 10) looking at the origin, and a motion
// moving its eye along x from 0 to 10 over frames 0..10.
std::vector<uint8_t> CameraMotionFile(bool withCamera = true) {
    QvifWriter w;
    if (withCamera) {
        w.BeginChunk(kQxTagCamera);
        // The record holds the camera kind and a pointer that stays empty until the Link below,
        // because the camera's offset is known only once it has been added.
        const uint32_t ptr = w.Add(QXS_CAMERAPTR{kQxCameraTargetUpVector, {}});
        w.SetMain(ptr);
        const QXS_CAMERA_UPVECTOR cam = {{0, 0x2000, 1.5f, 1.0f, 500.0f, {0, 0, 10}}, {0, 0, 0}, {0, 1, 0}};
        w.Link(ptr, &QXS_CAMERAPTR::camera, w.Add(cam));
        w.EndChunk();
    }
    // Linear keys make the eye's x equal to the frame number between 0 and 10, which lets the
    // tests read expected positions straight off the frame.
    const uint32_t play = kQxInterpLinear | kQxPlayClamp;
    QxWriteMotion(w, kQxMotionCamera | kQxPlayClamp, 0.0f, 10.0f,
                  {QxKeyTrack<QXS_KEY_F3>(kQxCamTrackPosition, play, 0, {{0.0f, {0, 0, 10}}, {10.0f, {10, 0, 10}}})},
                  kQxTagCameraMotion);
    return w.Finish();
}

TEST(QbCameraMotion, WritesTheCameraAtItsFrame) {
    RenderSystem rs;
    ArenaCopy file(CameraMotionFile());
    auto* motion = new QbCameraMotion(file.data(), uint32_t(file.size()));
    ASSERT_TRUE(motion->m_status & kZvStatusDone);
    EXPECT_EQ(motion->m_type, kQbTagCameraMotion);
    EXPECT_EQ(motion->GetMaxMotionFrame(), 10.0f);
    EXPECT_EQ(motion->GetMinMotionFrame(), 0.0f);
    // 4 + 1 sets frame 5, halfway between the keys, so the eye is expected at x = 5 with z still
    // 10.
    motion->SetFrame(4.0f);
    motion->AddFrame(1.0f);
    auto* c = new QbCamera();
    // The second argument decides about the aspect ratio only: with 1 the camera keeps its own
    // 4/3, with 0 it takes 1.5 from the file. The field of view is taken from the file already
    // with 1.
    EXPECT_EQ(c->ExecMotion(motion, 1), 1);
    ExpectVector(c->GetPosition(), 5, 0, 10, 1e-5f);
    ExpectVector(c->GetTarget(), 0, 0, 0);
    EXPECT_EQ(c->GetQXFovy(), 0x2000);
    EXPECT_EQ(c->GetQXAspect(), 4.0f / 3.0f);  // kept
    c->ExecMotion(motion, 0);
    EXPECT_EQ(c->GetQXAspect(), 1.5f);  // the motion's camera

    // Offset: the evaluated view in front of the camera's own.
    auto* o = new QbCamera();
    // Running c at the same frame gives the very view that the offset call will evaluate, so its
    // matrix can serve as the offset.
    motion->SetFrame(0.0f);
    c->ExecMotion(motion, 0);
    KfMatrixQXGL expected;
    // Copied before ExecOffsetMotion, which changes this matrix. The order of the product matters:
    // the camera's own matrix is the first factor and the evaluated view the second.
    const KfMatrixQXGL base = *o->GetMatrix();
    const KfMatrixQXGL offset = *c->GetMatrix();
    KfMulMatrix4x3(&expected, &base, &offset);
    o->ExecOffsetMotion(motion);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(o->GetMatrix()->m[i], expected.m[i], 1e-5f) << i;
    motion->Destroy();
    c->Destroy();
    o->Destroy();
}

TEST(QbCameraMotion, WithoutACameraOrWithABadFileNothingMoves) {
    RenderSystem rs;
    ArenaCopy noCamera(CameraMotionFile(false));
    // The position track is there, but it has no camera record to act on, so running the motion
    // leaves the default eye and target in place.
    auto* motion = new QbCameraMotion(noCamera.data(), uint32_t(noCamera.size()));
    auto* c = new QbCamera();
    c->ExecMotion(motion, 0);
    ExpectVector(c->GetPosition(), 0, 0, 0);
    ExpectVector(c->GetTarget(), 0, 0, 1);

    std::vector<uint8_t> bytes = CameraMotionFile();
    bytes[0] = 'X';  // not a "QVIF" file
    ArenaCopy bad(bytes);
    // A rejected file still yields an object that can be called: it reports Failed, its last frame
    // is 0, running it changes nothing, and it has to be destroyed like any other.
    auto* broken = new QbCameraMotion(bad.data(), uint32_t(bad.size()));
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(broken->GetMaxMotionFrame(), 0.0f);
    c->ExecMotion(broken, 0);
    ExpectVector(c->GetPosition(), 0, 0, 0);

    // A camera file without "QVCA" keeps the default camera.
    QbQxCamera fromFile(noCamera.data(), noCamera.size());
    ExpectVector(fromFile.GetTarget(), 0, 0, 1);
    EXPECT_EQ(fromFile.GetFovy(), 8191);
    motion->Destroy();
    broken->Destroy();
    c->Destroy();
}

TEST(QbQxCamera, SetCameraTakesOnlyTheKnownKinds) {
    QbQxCamera camera;
    // The eye at z = 3 looks at z = -3, down negative z. A roll of 0x4000 is 16384, a quarter
    // turn, which carries the up vector from (0, 1, 0) to (-1, 0, 0).
    QXS_CAMERA_TARGETROLL roll = {{0, 0x1000, 2.0f, 0.5f, 50.0f, {1, 2, 3}}, {1, 2, -3}, 0x4000};
    camera.SetCamera(kQxCameraTargetRoll, &roll);
    EXPECT_EQ(camera.GetRoll(), 0x4000);
    EXPECT_EQ(camera.GetFovy(), 0x1000);
    ExpectVector(camera.GetPosition(), 1, 2, 3);
    ExpectVector(camera.GetUpVector(), -1, 0, 0, 1e-5f);  // rolled a quarter turn
    QXS_CAMERA_TARGETROLL other = roll;
    other.head.position = {9, 9, 9};
    // An unknown kind is ignored as a whole: the record holds a different position, and the eye
    // stays at (1, 2, 3).
    camera.SetCamera(0x1234, &other);
    ExpectVector(camera.GetPosition(), 1, 2, 3);
    QbQxCamera level;
    // Roll accumulates, and the up vector is derived from it: adding a quarter turn and then its
    // negative brings up back to (0, 1, 0) within rounding.
    level.AddRoll(0x4000);
    KfVectorQXGL up;
    level.GetUpVector(&up);
    EXPECT_NEAR(std::fabs(up.x), 1.0f, 1e-5f);
    EXPECT_EQ(level.GetRoll(), 0x4000);
    level.AddRoll(-0x4000);
    ExpectVector(level.GetUpVector(), 0, 1, 0, 1e-5f);
}

}  // namespace
