// The last boss's secondary movement: sine swings pushed, dying back and resetting; follow
// chains taking their rest offsets from the node matrices, following at their rates and
// placing each bone off its finished parent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/bosses/stage4to6/follow_swing.h"
#include "game/core/frame_rate.h"
#include "game/enemy/motion_union.h"
#include "renderer/qb_matrixshot.h"

namespace {

// Checks the swing and the follow chain by their arithmetic alone, with no bank loaded. FrameStep
// replaces the shared frame step for the length of a scope and puts it back. The chain tests build
// a tail, give the bones default poses by hand or through ShotMotion's matrices, call Init and
// then update the first bone, which carries the update on to the bones after it. That order
// matters, because Init takes its starting bearings from the defaults.
struct FrameStep {
    explicit FrameStep(float step) {
        // The object's own manager is installed only when none exists, and made remembers that, so
        // the destructor withdraws nothing it did not put there.
        if (!pFrameRateMgr) pFrameRateMgr = &own, made = true;
        old = pFrameRateMgr->m_frameStep;
        pFrameRateMgr->m_frameStep = step;
    }
    ~FrameStep() {
        // The step is restored while the pointer is still valid; clearing the pointer first would
        // make this line write through null.
        pFrameRateMgr->m_frameStep = old;
        if (made) pFrameRateMgr = nullptr;
    }
    CFrameRateMgr own;
    bool made = false;
    float old = 1.0f;
};

TEST(SinSwing, APushWakesItTheLevelDiesBackAndTheSwingResetsItself) {
    const FrameStep step(2.0f);
    CSinSwing s;
    // As the checks below show, the five values are the scale for positive values, the scale for
    // negative ones, the phase step, the level's loss and the amplitude's step.
    s.SetUp({2.0f, 0.5f, 4096.0f, 0.25f, 0.1f});
    s.Add(0.7f);
    s.Add(0.7f);
    EXPECT_EQ(s.m_level, 1.0f) << "never past 1";
    s.Update();
    // The level falls by 0.25 from 1 although the frame step is 2, so it is counted per update;
    // the phase does use the frame step, 4096 * 2 = 8192.
    EXPECT_FLOAT_EQ(s.m_level, 0.75f);
    EXPECT_FLOAT_EQ(s.m_amplitude, 0.1f) << "the amplitude climbs by its step";
    EXPECT_EQ(s.m_value, 0.0f) << "from the phase before it moves";
    EXPECT_FLOAT_EQ(s.m_phase, 8192.0f) << "the phase follows the frame step";
    s.Update();
    // 8192 of 65536 is an eighth of a turn and the amplitude is now two steps of 0.1, so the value
    // is about 0.2 * 0.707 = 0.141.
    EXPECT_NEAR(s.m_value, 0.2f * std::sin(8192.0f * 2.0f * float(M_PI) / 65536.0f), 1e-3f);
    // Starts at 2 for the updates already made; the limit of 100 keeps a swing that never dies
    // back from hanging the test.
    int updates = 2;
    while (s.m_amplitude != 0.0f && updates < 100) s.Update(), ++updates;
    EXPECT_LT(updates, 100);
    EXPECT_EQ(s.m_level, 0.0f);
    EXPECT_EQ(s.m_phase, 0.0f) << "at rest again";
    EXPECT_EQ(s.Get(), 0.0f);
    // Only strictly negative values take the negative scale.
    const float cases[][2] = {{0.5f, 1.0f}, {-0.5f, -0.25f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        s.m_value = c[0];
        EXPECT_FLOAT_EQ(s.Get(), c[1]) << c[0];
    }
}

// Angles count 65536 to a full turn, so 0x4000 is 90 degrees and 0x1000 is 22.5.
KfQuaternionQXGL AboutY(int angle) {
    KfVectorQXGL axis = {0.0f, 1.0f, 0.0f, 1.0f};
    KfQuaternionQXGL q;
    KfCreateQuaternion(&q, &axis, angle);
    return q;
}

bool Near(const KfQuaternionQXGL& a, const KfQuaternionQXGL& b) {
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1. The tolerance lets through a difference of about 1.6 degrees, far less than
    // the 22.5 and 45 degree steps used here.
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::fabs(std::fabs(d) - 1.0f) < 1e-4f;
}

TEST(FollowBone, ABoneOfRateOneFollowsItsParentOneUpdateLateRateZeroKeepsItsBearing) {
    for (float rate : {1.0f, 0.0f}) {
        CFollowTail tail;
        const int nodes[2] = {0, 1};
        const float rates[2] = {1.0f, rate};
        ASSERT_TRUE(tail.Build(nodes, rates, 2, nullptr));
        CFollowBone* b = tail.m_bones;
        const KfVectorQXGL at = {0.0f, 0.0f, 0.0f, 1.0f}, off = {0.0f, 0.0f, 5.0f, 1.0f};
        b[0].SetDefault(AboutY(0x1000), at);
        b[1].SetDefault(AboutY(0), off);
        b[0].Init();
        EXPECT_TRUE(Near(b[1].m_nowRot, AboutY(0x1000)));
        // The first bone's node turns on; the second reads its parent's bearing of before.
        b[0].SetDefault(AboutY(0x3000), at);
        // Updating the first bone updates the second as well, but the second turns towards the
        // bearing its parent had before this call, 0x1000, so both rates agree here. They part at
        // the next update.
        b[0].Update();
        EXPECT_TRUE(Near(b[0].m_nowRot, AboutY(0x3000)));
        EXPECT_TRUE(Near(b[1].m_nowRot, AboutY(0x1000))) << rate;
        b[0].Update();
        EXPECT_TRUE(Near(b[1].m_nowRot, AboutY(rate == 1.0f ? 0x3000 : 0x1000))) << rate;
        // The second stands off the first's finished matrix.
        KfVectorQXGL expect;
        // Position does not lag as the turn does: the offset of 5 along z is carried by the
        // parent's matrix of this same update.
        KfCalcPoint(&expect, &b[0].m_result, &off);
        EXPECT_NEAR(b[1].m_result.m[12], expect.x, 1e-4f);
        EXPECT_NEAR(b[1].m_result.m[14], expect.z, 1e-4f);
    }
}

// A controller whose matrix shot the test writes.
class ShotMotion : public CMotionUnion {
public:
    // Header and matrices share one block, with the matrices placed straight after the header and
    // matricesAt holding their byte offset. The nodes start as identities, so a test writes only
    // those it cares about.
    explicit ShotMotion(int nodes) : block_(sizeof(QbQxMatrixShot) + size_t(nodes) * sizeof(KfMatrixQXGL)) {
        shot()->nodeCount = nodes;
        shot()->matricesAt = sizeof(QbQxMatrixShot);
        for (int n = 0; n < nodes; ++n) KfUnitMatrix(&shot()->Matrices()[n]);
    }
    // The pointer leads into block_, which this object owns, so the controller has to outlive a
    // tail that was built on it.
    QbQxMatrixShot* GetMatShot() override { return shot(); }
    KfMatrixQXGL& Node(int n) { return shot()->Matrices()[n]; }

private:
    QbQxMatrixShot* shot() { return reinterpret_cast<QbQxMatrixShot*>(block_.data()); }
    std::vector<uint8_t> block_;
};

TEST(FollowTail, RestOffsetsComeFromTheNodeMatricesAndAtRestTheChainRebuildsThem) {
    ShotMotion motion(6);
    // Node 2 at (0, 10, 0); node 5 three further along x, turned a quarter about y.
    KfMatrixQXGL& m2 = motion.Node(2);
    m2.m[13] = 10.0f;
    const KfQuaternionQXGL q5 = AboutY(0x4000);
    KfMatrixQXGL& m5 = motion.Node(5);
    KfQuaternionToMatrix(&m5, &q5);
    const KfVectorQXGL p5 = {3.0f, 10.0f, 0.0f, 1.0f};
    KfSetMatrixTranslation(&m5, &p5);

    CFollowTail none;
    none.Init();  // no bones: nothing
    const int nodes[3] = {2, 5, 77};
    const float rates[3] = {1.0f, 1.0f, 1.0f};
    CFollowTail loose;
    ASSERT_TRUE(loose.Build(nodes, rates, 2, nullptr));
    loose.Init();
    // Without a controller Init has no matrices to read and leaves the position that Build gave.
    EXPECT_EQ(loose.m_bones[1].m_defaultPos.x, 1.0f) << "no controller: nothing";

    CFollowTail tail;
    ASSERT_TRUE(tail.Build(nodes, rates, 3, &motion));
    tail.Init();
    EXPECT_NEAR(tail.m_bones[0].m_defaultPos.y, 10.0f, 1e-5f);
    // The rest offset is relative to the parent's node: (3, 10, 0) less (0, 10, 0) gives (3, 0,
    // 0), as node 2 is not turned.
    EXPECT_NEAR(tail.m_bones[1].m_defaultPos.x, 3.0f, 1e-5f);
    EXPECT_NEAR(tail.m_bones[1].m_defaultPos.y, 0.0f, 1e-5f);
    EXPECT_TRUE(Near(tail.m_bones[1].m_defaultRot, q5));
    // With the first bone put exactly on node 2, the stored offsets must give back node 5's whole
    // matrix, rotation and translation alike.
    tail.m_bones[0].SetDefault(m2);
    tail.m_bones[0].Update();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(tail.m_bones[1].m_result.m[i], m5.m[i], 1e-4f) << i;
    // Node 77 is past the model's nodes: it stands where the last one's rest puts the identity.
    EXPECT_TRUE(std::isfinite(tail.m_bones[2].m_result.m[12]));
    tail.Exit();
    EXPECT_EQ(tail.m_bones, nullptr);
    EXPECT_EQ(tail.m_count, 0u);
}

TEST(FollowTail, AOneBoneChainStandsExactlyOnItsNodeAndLagsOnlyInItsTurn) {
    CFollowTail tail;
    const int node = 0;
    const float rate = 0.5f;
    ASSERT_TRUE(tail.Build(&node, &rate, 1, nullptr));
    CFollowBone& b = tail.m_bones[0];
    b.SetDefault(AboutY(0), {1.0f, 2.0f, 3.0f, 1.0f});
    b.Init();
    const KfVectorQXGL moved = {4.0f, -2.0f, 7.5f, 1.0f};
    b.SetDefault(AboutY(0x2000), moved);
    b.Update();
    // Exact equality: the position is taken straight from the default, while the turn goes half of
    // the way from 0 to 0x2000.
    EXPECT_EQ(b.m_result.m[12], moved.x);
    EXPECT_EQ(b.m_result.m[13], moved.y);
    EXPECT_EQ(b.m_result.m[14], moved.z);
    EXPECT_TRUE(Near(b.m_nowRot, AboutY(0x1000))) << "half way at rate 0.5";
}

}  // namespace
