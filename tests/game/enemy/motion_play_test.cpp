// The motion sequencer on the rig's character: when the next request starts (by the blend or
// at the end), a looping request held until LoopEnd; and the plain 3D object's motions.
#include <gtest/gtest.h>

#include "game/enemy/motion_play.h"
#include "renderer/qb_object3d.h"
#include "tests/game/enemy/motion_fixture.h"

namespace {

using namespace motiontest;

class MotionPlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.ok()); }
    MotionRig rig;
};

TEST_F(MotionPlayTest, TheNextRequestStartsByItsBlendFlag) {
    struct Case {
        unsigned blend;
        bool byBlend;  // starts when the end comes within the blend, else at the end
    };
    for (const Case k : {Case{1, true}, Case{0, false}}) {
        Controller c(rig);
        const SMotionParam list[2] = {{-1, kWalk, 0, 0.0f, 1.0f, 0, 1}, {-1, kSide, k.blend, 0.0f, 1.0f, 0, 1}};
        CMotionPlay play(c);
        play.Start(list, 2);
        ASSERT_EQ(c.GetMotion(), rig.motions[kWalk]);
        int firstWithin = -1, firstEnd = -1, started = -1;
        for (int i = 0; i < 40 && started < 0; ++i) {
            c.Pre();
            if (c.m_endWithinBlend && firstWithin < 0) firstWithin = i;
            if (c.m_endThisFrame && firstEnd < 0) firstEnd = i;
            play.Exec();
            if (c.GetMotion() == rig.motions[kSide]) started = i;
            c.Main();
        }
        ASSERT_GE(firstWithin, 0);
        if (k.byBlend) {
            EXPECT_EQ(started, firstWithin);
            EXPECT_EQ(firstEnd, -1);  // before the first's end
        } else {
            EXPECT_LT(firstWithin, firstEnd);
            EXPECT_EQ(started, firstEnd);
        }
        EXPECT_EQ(play.m_index, 1);
        EXPECT_EQ(play.IsEnded(), 0);
    }
}

TEST_F(MotionPlayTest, ALoopingRequestWaitsForLoopEndAndTheListEnds) {
    Controller c(rig);
    const SMotionParam list[2] = {{-1, kLoop, 0, 0.0f, 1.0f, 0, 0}, {-1, kSide, 0, 0.0f, 1.0f, 0, 1}};
    CMotionPlay play(c);
    play.Start(list, 2);
    auto frame = [&] {
        c.Pre();
        play.Exec();
        c.Main();
    };
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(c.GetMotion(), rig.motions[kLoop]);
    play.LoopEnd();
    for (int i = 0; i < 6 && c.GetMotion() == rig.motions[kLoop]; ++i) frame();
    EXPECT_EQ(c.GetMotion(), rig.motions[kSide]);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(play.m_index, 2);
    EXPECT_EQ(play.IsEnded(), 1);

    CMotionPlay none(c);
    none.Start(nullptr, 3);
    none.Exec();
    EXPECT_EQ(none.m_active, 1);
    EXPECT_EQ(none.IsEnded(), 1);
}

TEST_F(MotionPlayTest, AnObjectPlaysItsMotionOnceAndWrapsItsMaterialFrame) {
    CObject3D o;
    KfMatrixQXGL m, got;
    for (int i = 0; i < 16; ++i) m[i] = float(i);
    o.SetMatrix(m);
    EXPECT_EQ(o.GetMotionFrameMax(), 0.0f);  // no instance
    o.GetNodeMatrix(got, 1);
    EXPECT_EQ(got[13], 13.0f);
    o.SetMotion(kBank, kWalk);  // nothing without an instance
    EXPECT_EQ(o.m_motionBank, -1);
    // A missing source builds nothing.
    o.SetObject(kBank, 5, kBank, kBlend);
    EXPECT_EQ(o.m_instance, nullptr);
    EXPECT_EQ(o.m_materialModel, nullptr);
    o.SetObject(kBank, 77);
    EXPECT_EQ(o.m_instance, nullptr);

    o.SetObject(kBank, 0);
    ASSERT_NE(o.m_instance, nullptr);
    o.SetMotion(kBank, kWalk);
    EXPECT_EQ(o.GetMotionFrameMax(), 20.0f);
    for (int i = 0; i < 25; ++i) o.Main();
    EXPECT_EQ(o.GetMotionFrame(), 20.0f);  // held at the end
    EXPECT_EQ(o.VehicleGetFrame(), 20.0f);
    EXPECT_EQ(o.VehicleGetMatrix(), &o.m_matrix);
    EXPECT_NE(o.VehicleGetObject(), nullptr);
    EXPECT_NE(o.VehicleGetMotion(), nullptr);

    // The material frame wraps once past the last frame: 9.5 + 1.0 of 10 is 0.5.
    o.m_materialMotion = rig.motions[kBlend];
    o.SetMaterialMotionFrameRate(0.95f);
    EXPECT_FLOAT_EQ(o.m_materialFrame, 9.5f);
    o.Main();
    EXPECT_FLOAT_EQ(o.m_materialFrame, 0.5f);
    o.Clear();
    EXPECT_EQ(o.m_instance, nullptr);
    EXPECT_EQ(o.m_objectBank, -1);
}

}  // namespace
