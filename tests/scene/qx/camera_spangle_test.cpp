// The camera spangle: placing a camera through the spangle's matrix, writing it into the
// environment's camera at attach, and per frame only the channels its motion animates.
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/qx/ryk_camera_spangle.h"
#include "scene/qx/ryk_qx_essence.h"
#include "tests/scene/qx/qx_fixture.h"

namespace {

using CameraSpangle = KernelTest;

TEST_F(CameraSpangle, PlacedTargetLies100UnitsAhead) {
    RyMatrix unit;
    RykMatrixUnit(&unit);
    const RyVector position = {0, 0, 10, 1}, target = {0, 0, 0, 1};
    RyVector p, t;
    // The camera stands at z 10 and looks along -z. The target keeps only its direction and is
    // placed 100 units from the position: 10 - 100 = -90.
    RykSpangleCamera::CalcMatrixToCamera(&p, &t, &position, &target, &unit);
    EXPECT_FLOAT_EQ(p.z, 10.0f);
    EXPECT_NEAR(t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.z, -90.0f, 1e-4f);
    RyRotation r;
    // The angles describe the direction from the first point to the second. From the origin to (0,
    // 0, 10) that is the z axis, the direction of no rotation.
    RykVectorToRotation2(&r, &target, &position);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    const RyVector above = {0, 50, 0, 1};
    RykVectorToRotation2(&r, &target, &above);
    // Straight up there is no heading left, and y has to stay 0 while x takes the whole quarter
    // turn, negative for up.
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.x, -16384);
    // The spangle's matrix moves the placed camera.
    RyMatrix moved;
    RykMatrixUnit(&moved);
    // Element 12 is the x part of the translation, so the placed position moves to x 7.
    moved.m[12] = 7;
    RykSpangleCamera::CalcMatrixToCamera(&p, &t, &position, &target, &moved);
    EXPECT_FLOAT_EQ(p.x, 7.0f);
}

class CameraSpangleMotion : public KernelTest {
protected:
    // An up-vector camera at (0, 0, 10) and a motion of the given tracks.
    void Make(std::vector<QxTrack> tracks, uint32_t type = kQxCameraTargetUpVector) {
        // Builds a file in memory with a camera chunk and a motion chunk over frames 0 to 10, then
        // loads it as a camera motion essence and attaches it.
        QvifWriter w;
        const QXS_CAMERA_UPVECTOR cam = {{0, 0x2000, 1.5f, 2.0f, 300.0f, {0, 0, 10}}, {0, 0, 0}, {1, 0, 0}};
        WriteCamera(w, type, cam);
        QxWriteMotion(w, kQxMotionCamera | kQxPlayClamp, 0, 10, std::move(tracks), kQxTagCameraMotion);
        m_chunk.reset(new ArenaChunk(w.Finish()));
        m_essence = static_cast<RykEssenceCameraMotion*>(SetUpQXDataInstance(m_chunk->get()));
        ASSERT_NE(m_essence, nullptr);
        ASSERT_EQ(m_essence->AttachChunkData(m_chunk->get()), 1);
    }
    void TearDown() override {
        // The essence is deleted before the chunk it was attached from, so it never outlives that
        // data.
        delete m_essence;
        m_chunk.reset();
        KernelTest::TearDown();
    }
    std::unique_ptr<ArenaChunk> m_chunk;
    RykEssenceCameraMotion* m_essence = nullptr;
};

TEST_F(CameraSpangleMotion, AttachWritesTheCameraAndFramesOnlyTheirChannels) {
    // The field of view runs linearly from 0x1000 at frame 0 to 0x3000 at frame 10, so frame 5
    // gives 0x2000.
    Make({QxKeyTrack<QXS_KEY_A16_1>(kQxCamTrackFieldOfView | kQxCamTrackAngle16, kQxInterpLinear | kQxPlayClamp, 0,
                                    {{0, 0x1000}, {10, 0x3000}})});
    RykSpangleCamera* s = new RykSpangleCamera;
    EXPECT_EQ(s->m_type, ZvTag("RBCM"));
    RykCamera* cam = _gpCurrentEnv->m_pCamera;
    ASSERT_EQ(s->AttachResource(m_essence), 1);
    EXPECT_FLOAT_EQ(cam->m_position.z, 10.0f);
    // The file's target is the origin, but the attach writes the placed one, 100 units ahead of
    // the position.
    EXPECT_NEAR(cam->m_target.z, -90.0f, 1e-4f);
    EXPECT_EQ(cam->m_perspective, 0x2000);
    EXPECT_EQ(cam->m_far, 300.0f);
    EXPECT_EQ(cam->m_aspect, 1.5f);
    EXPECT_EQ(cam->m_up.x, 1.0f);
    // The environment camera moves elsewhere; a frame of a field-of-view motion leaves it there.
    cam->SetPosition(1, 2, 3);
    // Reads the update flag once to use up the change made by SetPosition, so that the 1 read
    // after ServerExec comes from the spangle's own write. The flag is needed as proof because the
    // field of view at frame 5 equals the value from the attach.
    cam->IsUpdateCamera();
    s->SetMotionFrame(5.0f);
    s->ServerExec();
    EXPECT_EQ(cam->m_position.x, 1.0f);
    EXPECT_EQ(cam->m_perspective, 0x2000);
    EXPECT_EQ(cam->IsUpdateCamera(), 1);
    delete s;
}

TEST_F(CameraSpangleMotion, UnknownKindsAreCopiedButNeverWritten) {
    Make({}, kQxCameraRotation);
    RykSpangleCamera* s = new RykSpangleCamera;
    RykCamera* cam = _gpCurrentEnv->m_pCamera;
    ASSERT_EQ(s->AttachResource(m_essence), 1);
    // The attach succeeds and the work copy takes over the type, yet neither the attach nor a
    // frame touches the environment's camera, which stays at z 200.
    EXPECT_EQ(s->m_pWork->pointer.type, kQxCameraRotation);
    EXPECT_EQ(cam->m_position.z, 200.0f);  // the default camera, untouched
    s->ServerExec();
    EXPECT_EQ(cam->m_position.z, 200.0f);
    delete s;
}

}  // namespace
