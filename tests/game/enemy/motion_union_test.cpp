// The motion controller on a five-node character: refused changes, a controller without a
// model, loops and holds, backward wraps and root motion, fades and their mixing order, blend
// slots, pause, mirror, remap, the first motion's start and hooks, and the node queries.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "tests/game/enemy/motion_fixture.h"

namespace {

using namespace motiontest;

bool SameTrs(const QXS_TRS& a, const QXS_TRS& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class MotionController : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.ok()); }
    MotionRig rig;
};

TEST_F(MotionController, RefusedChangesLeaveAllButTheBlendFrames) {
    Controller c(rig);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.5f, 1.0f, -1, 0), 1);
    c.Frame();
    c.SetHokanFrame(0.5f);  // at least one frame step
    EXPECT_EQ(c.m_blendFrames, 1.0f);
    EXPECT_EQ(c.m_current.blendFrames, 1.0f);

    struct Case {
        int motion, bank;
    };
    // Below the bank, past it, far past it, an entry that is no motion, a bank not loaded.
    for (const Case k : {Case{-1, -1}, Case{kEntries, -1}, Case{1000, -1}, Case{kModelEntry, -1}, Case{kWalk, 5}}) {
        c.SetHokanFrame(40.0f);
        EXPECT_EQ(c.ChangeMotion(k.motion, 1, 0.0f, 2.0f, k.bank, 0), 0) << k.motion;
        EXPECT_EQ(c.m_blendFrames, g_MotUnion_Hokan) << k.motion;
        EXPECT_EQ(c.GetMotion(), rig.motions[kWalk]);
        EXPECT_EQ(c.m_motionNo, kWalk);
        EXPECT_EQ(c.m_current.frame, 10.0f);
        EXPECT_EQ(c.m_current.speed, 1.0f);
        EXPECT_EQ(c.m_earlier[0].motion, nullptr);
        EXPECT_EQ(c.m_motionChanged, 0);
    }
    // A refused request still sets the loop count of the motion that plays on.
    c.ChangeMotion2({-1, 99, 0, 0.0f, 1.0f, 0, 2});
    EXPECT_EQ(c.m_current.loopCount, 2);
    EXPECT_EQ(c.GetMotion(), rig.motions[kWalk]);
    c.ChangeMotion2({-1, kSide, 1, 0.0f, 1.0f, 0, -3});
    EXPECT_EQ(c.GetMotion(), rig.motions[kSide]);
    EXPECT_EQ(c.m_current.loopCount, 0);

    // A change that succeeds takes the blend frames in force and restores the default.
    c.SetHokanFrame(40.0f);
    ASSERT_EQ(c.ChangeMotion(kWalk, 1, 0.0f, 1.0f, kBank, 0), 1);
    EXPECT_EQ(c.m_earlier[1].weightRate, 1.0f / g_MotUnion_Hokan);
    EXPECT_EQ(c.m_earlier[0].weightRate, 1.0f / 40.0f);
    EXPECT_EQ(c.m_blendFrames, g_MotUnion_Hokan);
}

TEST_F(MotionController, WithoutAModelItPlaysButPosesNothing) {
    Controller c(rig, false);
    EXPECT_EQ(c.AttachModel(new QbObject3D()), 0);  // an instance without a model: no shots
    KfVectorQXGL v = {9, 9, 9, 9};
    c.Frame();
    EXPECT_EQ(c.GetMotionDiff(&v), 0);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    for (int i = 0; i < 5; ++i) c.Frame();
    EXPECT_EQ(c.m_current.frame, 5.0f);  // the first Pre, which holds, came before the motion
    EXPECT_EQ(c.GetMatShot(), nullptr);
    c.GetNodePos(v, 3);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.w, 9.0f);
    c.GetNodePosByFrameNo(v, 3, 12.0f);
    c.GetPrevNodePos(v, 1);
    KfMatrixQXGL m, unit;
    KfUnitMatrix(&unit);
    c.GetNodeMatrix(m, 2);
    EXPECT_EQ(std::memcmp(&m, &unit, sizeof m), 0);
    QXS_TRS t = {};
    c.GetNodePostureShot(t, 2);
    c.DrawObjDisp(0);
    EXPECT_EQ(c.GetMotionDiff(&v), 1);
    EXPECT_EQ(v.z, 0.0f);
}

TEST_F(MotionController, ALoopCountOfThreeWrapsTwiceThenHolds) {
    Controller c(rig);
    c.ChangeMotion2({-1, kLoop, 0, 0.0f, 1.0f, 0, 3});
    std::vector<float> frames;
    std::vector<int> wrapped, endNow, endSoon, endCount;
    for (int i = 0; i < 14; ++i) {
        c.Frame();
        frames.push_back(c.m_current.frame);
        wrapped.push_back(c.m_current.wrapped);
        endNow.push_back(c.m_endThisFrame);
        endSoon.push_back(c.m_endWithinBlend);
        endCount.push_back(c.m_endCount);
    }
    // The first Pre holds; each pass is frames 0..3 of the 0..4 motion, the third holds on 4.
    EXPECT_EQ(frames, (std::vector<float>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 4, 4}));
    EXPECT_EQ(wrapped, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(endNow, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(endSoon, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(endCount, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4}));
}

TEST_F(MotionController, BackwardsItWrapsAndRootMotionKeepsItsPace) {
    Controller c(rig);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.1f, -1.0f, -1, 0), 1);  // frame 2
    KfVectorQXGL d;
    EXPECT_EQ(c.GetMotionDiff(&d), 0);  // not until the change's Main is through
    c.Frame();
    const float expectFrames[] = {1, 0, 19, 18};
    for (float f : expectFrames) {
        c.Pre();
        EXPECT_EQ(c.m_current.frame, f);
        EXPECT_EQ(c.m_current.wrapped, f == 19 ? -1 : 0) << f;
        ASSERT_EQ(c.GetMotionDiff(&d), 1);
        // The hips walk 4 forward and 1 sideways in 20 frames; the wrap's jump is the cycle shift.
        EXPECT_NEAR(d.z, -0.2f, 1e-5f) << f;
        EXPECT_NEAR(d.x, -0.05f, 1e-5f) << f;
        EXPECT_NEAR(d.y, 0.0f, 1e-6f) << f;
        c.Main();
    }
    EXPECT_NEAR(c.m_current.cycleShift.z, 4.0f, 1e-6f);
    // The drawn hips stay over the base: x and z taken out, the height kept.
    const KfMatrixQXGL& hips = c.GetMatShot()->Matrices()[1];
    EXPECT_EQ(hips[12], 0.0f);
    EXPECT_EQ(hips[14], 0.0f);
    EXPECT_EQ(hips[13], kHipsHeight);
    EXPECT_NEAR(c.m_root.z, 18.0f * 0.2f, 1e-5f);
    // Mirrored, the sideways displacement turns round.
    c.m_mirror = 1;
    c.Pre();
    c.GetMotionDiff(&d);
    EXPECT_NEAR(d.x, 0.05f, 1e-5f);
}

TEST_F(MotionController, FadesEaseTheirWeightAndPauseHoldsEverything) {
    Controller c(rig);
    c.ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0);
    c.Frame();
    c.Pre();
    ASSERT_EQ(c.ChangeMotion(kSide, 1, 0.0f, 1.0f, -1, 0), 1);
    c.Main();
    EXPECT_EQ(c.m_earlier[0].motion, rig.motions[kWalk]);
    EXPECT_EQ(c.m_earlier[0].weight, 0.999f);
    c.Pre();
    EXPECT_EQ(c.m_earlier[0].weight, 0.999f - 1.0f / 24.0f);
    EXPECT_EQ(c.m_earlier[0].frame, 2.0f);  // the fading motion plays on

    struct Case {
        float weight, eased;
    };
    for (const Case k : {Case{0.75f, 0.875f}, Case{0.25f, 0.125f}, Case{0.0f, 0.0f}}) {
        c.m_earlier[0].weight = k.weight;
        c.m_earlier[0].weightRate = 0.0f;
        c.Pre();
        EXPECT_EQ(c.m_earlier[0].easedWeight, k.eased) << k.weight;
    }

    c.m_earlier[0].weight = 0.5f;
    c.m_earlier[0].weightRate = 0.1f;
    c.StartBlendMotion(kBank, kBlend);
    c.Pre();
    const float frame = c.m_current.frame, earlierFrame = c.m_earlier[0].frame, slot = c.m_current.blend[0].frame;
    c.m_paused = 1;
    for (int i = 0; i < 3; ++i) c.Frame();
    EXPECT_EQ(c.m_current.frame, frame);
    EXPECT_EQ(c.m_earlier[0].frame, earlierFrame);
    EXPECT_EQ(c.m_current.blend[0].frame, slot);
    EXPECT_EQ(c.m_earlier[0].weight, 0.4f);
}

TEST_F(MotionController, CrossFadesMixOldestFirstAndAFourthPushesTheOldestOut) {
    Controller c(rig);
    c.ChangeMotion(kHold0, 0, 0.0f, 1.0f, -1, 0);
    c.Frame();
    for (int i = 1; i <= 3; ++i) {
        c.Pre();
        ASSERT_EQ(c.ChangeMotion(kHold0 + i, 1, 0.0f, 1.0f, -1, 0), 1);
        c.Main();
    }
    // Three changes in three frames: the three before the current fade, each its own weight.
    const float rate = 1.0f / 24.0f;
    EXPECT_EQ(c.m_earlier[2].motion, rig.motions[kHold0]);
    EXPECT_EQ(c.m_earlier[1].motion, rig.motions[kHold0 + 1]);
    EXPECT_EQ(c.m_earlier[0].motion, rig.motions[kHold0 + 2]);
    EXPECT_EQ(c.m_earlier[2].weight, 0.999f - rate - rate);
    EXPECT_EQ(c.m_earlier[1].weight, 0.999f - rate);
    EXPECT_EQ(c.m_earlier[0].weight, 0.999f);
    // Spine x is 1, 2, 3, 4 in the four motions; each newer one is mixed over the older mix by
    // the older one's eased weight.
    float mix = 1.0f;
    for (int i = 2; i >= 0; --i) {
        const float x = float(3 - i) + 1.0f, w = c.m_earlier[i].easedWeight;
        mix = x + (mix - x) * w;
    }
    EXPECT_NEAR(Node(c, 2).translation.x, mix, 1e-5f);
    EXPECT_GT(Node(c, 2).translation.x, 1.0f);

    c.Pre();
    ASSERT_EQ(c.ChangeMotion(kWalk, 1, 0.0f, 1.0f, -1, 0), 1);
    EXPECT_EQ(c.m_earlier[2].motion, rig.motions[kHold0 + 1]);
    EXPECT_EQ(c.m_earlier[0].motion, rig.motions[kHold0 + 3]);
    c.Main();

    // Without blend the fades are dropped and the pose jumps.
    c.Pre();
    ASSERT_EQ(c.ChangeMotion(kHold0 + 1, 0, 0.0f, 1.0f, -1, 0), 1);
    for (const SMotionLinkParts& p : c.m_earlier) EXPECT_EQ(p.motion, nullptr);
    c.Main();
    EXPECT_EQ(Node(c, 2).translation.x, 2.0f);
}

TEST_F(MotionController, BlendSlotsHoldWrapOrFreeAtTheirEnd) {
    Controller c(rig);
    c.ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0);
    c.Frame();
    for (int i = 0; i < 3; ++i) c.StartBlendMotion(kBank, kBlend);
    c.StartBlendMotion(kBank, kWalk + kEntries);  // not in the bank: dropped
    c.StartBlendMotion(kBank, kModelEntry);       // no motion: dropped
    EXPECT_EQ(c.m_current.blend[3].motion, nullptr);
    c.m_current.blend[1].endMode = 0;
    c.m_current.blend[2].endMode = kMotionBlendEndWrap;
    for (int s = 0; s < 3; ++s) c.SetBlendMotSpeed(6.0f, s);
    c.SetBlendMotSpeed(6.0f, kMotionBlendSlots);  // outside: nothing
    EXPECT_EQ(c.GetBlendMotSpeed(0), 6.0f);
    EXPECT_EQ(c.GetBlendMotSpeed(-1), 0.0f);
    EXPECT_EQ(c.IsBlendMotionEnded(kMotionBlendSlots), 0);

    c.Frame();  // frame 6 of 10
    EXPECT_EQ(c.IsBlendMotionEnded(0), 0);
    EXPECT_EQ(Node(c, 2).translation.z, 1.0f);  // the blend motion's spine
    c.Frame();  // 12 passes the end
    EXPECT_EQ(c.m_current.blend[0].frame, 10.0f);
    EXPECT_EQ(c.m_current.blend[1].motion, nullptr);
    EXPECT_EQ(c.m_current.blend[2].frame, 2.0f);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(c.IsBlendMotionEnded(s), 1) << s;
    c.Frame();
    EXPECT_EQ(c.IsBlendMotionEnded(0), 1);  // held on its end
    EXPECT_EQ(c.IsBlendMotionEnded(1), 0);  // freed
    EXPECT_EQ(c.m_current.blend[0].frame, 10.0f);

    // A motion change drops the slots unless told to keep them.
    c.m_keepBlends = 1;
    c.ChangeMotion(kSide, 1, 0.0f, 1.0f, -1, 0);
    EXPECT_NE(c.m_current.blend[0].motion, nullptr);
    c.m_keepBlends = 0;
    c.ChangeMotion(kWalk, 1, 0.0f, 1.0f, -1, 0);
    EXPECT_EQ(c.m_current.blend[0].motion, nullptr);
    EXPECT_NE(c.m_earlier[0].blend[0].motion, nullptr);  // the fading motion keeps its own
}

TEST_F(MotionController, MirrorAndRemapReshapeThePose) {
    // Blocks of a pose's size left dirty, as an earlier game leaves them: the poses below
    // must not carry any of it (the records are compared whole).
    std::vector<void*> dirty;
    for (int i = 0; i < 16; ++i) {
        const unsigned size = QbPostureShotGetSize(rig.character);
        dirty.push_back(ZvHeapAlloc(size, 0));
        std::memset(dirty.back(), 0x5A, size);
    }
    for (void* p : dirty) ZvHeapFree(p, 0);
    Controller rest(rig), plain(rig), mirrored(rig), remapped(rig);
    int* pairs = mirrored.AllocMirrorPairs(2);
    ASSERT_NE(pairs, nullptr);
    const int flip[4] = {3, -1, 2, 4};
    std::memcpy(pairs, flip, sizeof flip);
    mirrored.m_mirror = 1;
    const int table[kNodes] = {0, 1, kNodes + 2, 1000, 4};  // spine: past the skeleton; arm 3: an accessory
    remapped.SetRemapTable(table, kNodes);
    for (Controller* c : {&plain, &mirrored, &remapped}) {
        ASSERT_EQ(c->ChangeMotion(kWalk, 0, 0.5f, 1.0f, -1, 0), 1);
        c->Frame();
    }
    const QXS_QUATERNION& q = Node(plain, 3).rotation;
    EXPECT_NEAR(q.z, kArmTurn.z, 1e-6f);
    const QXS_QUATERNION& m = Node(mirrored, 3).rotation;
    EXPECT_EQ(m.x, q.x);
    EXPECT_EQ(m.y, q.y);
    EXPECT_EQ(m.z, -q.z);
    EXPECT_EQ(m.w, -q.w);
    EXPECT_EQ(Node(mirrored, 1).translation.x, -Node(plain, 1).translation.x);
    EXPECT_NE(Node(plain, 1).translation.x, 0.0f);
    // A pair swaps the two records.
    EXPECT_EQ(Node(mirrored, 2).translation.x, Node(plain, 4).translation.x);
    EXPECT_EQ(Node(mirrored, 4).translation.y, Node(plain, 2).translation.y);
    EXPECT_EQ(Node(mirrored, 2).rotation.w, -Node(plain, 4).rotation.w);

    EXPECT_TRUE(SameTrs(Node(remapped, 3), Node(rest, 3)));
    EXPECT_TRUE(SameTrs(Node(remapped, 2), Node(rest, 2)));
    EXPECT_TRUE(SameTrs(Node(remapped, 1), Node(plain, 1)));
    // Without remap the motion drives every node again.
    remapped.ChangeMotion(kWalk, 0, 0.5f, 1.0f, -1, 1);
    remapped.Frame();
    EXPECT_TRUE(SameTrs(Node(remapped, 3), Node(plain, 3)));
}

struct Hooked : Controller {
    using Controller::Controller;
    int Approach() override { return ++approaches; }
    void FirstApproach(KfVectorQXGL* move) override {
        first = *move;
        ++firsts;
    }
    void SetUserCallBack() override {
        QbCallbackSetModelFunction(Lift);
        GetDispModel()->AddCallback(2, 3);
    }
    static void Lift(int node, KfMatrixQXGL* m, uint32_t user) {
        if (node == 2) m->m[13] += float(user);
    }
    int approaches = 0, firsts = 0;
    KfVectorQXGL first = {};
};

TEST_F(MotionController, TheFirstMotionStartsAtTheFirstStartFrameAndHooksRun) {
    Hooked c(rig);
    c.m_firstStartFrame = 10.0f;
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.9f, 1.0f, -1, 0), 1);
    EXPECT_EQ(c.m_current.frame, 10.0f);
    EXPECT_EQ(c.approaches, 0);
    ASSERT_EQ(c.firsts, 1);
    EXPECT_NEAR(c.first.x, 0.5f, 1e-6f);
    EXPECT_NEAR(c.first.y, kHipsHeight, 1e-6f);
    EXPECT_NEAR(c.first.z, 2.0f, 1e-6f);
    // The first change leaves this frame's matrices ready, the root's x and z taken out.
    EXPECT_EQ(c.GetMatShot()->Matrices()[1][14], 0.0f);
    EXPECT_NEAR(c.m_root.z, 2.0f, 1e-6f);

    c.Frame();
    EXPECT_NEAR(c.GetMatShot()->Matrices()[2][13], kHipsHeight + 0.5f + 3.0f, 1e-5f);
    EXPECT_EQ(QbCallbackGetModelFunction(), nullptr);
    EXPECT_EQ(c.GetDispModel()->m_nodeFlags[2].flags & kQbNodeCallback, 0u);

    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.25f, 1.0f, -1, 0), 1);
    EXPECT_EQ(c.m_current.frame, 5.0f);  // later motions ignore the first start frame
    EXPECT_EQ(c.approaches, 1);
    EXPECT_EQ(c.firsts, 1);
}

TEST_F(MotionController, NodeQueriesAnswerOutsideNodesAsTheRoot) {
    Controller c(rig);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.5f, 1.0f, -1, 0), 1);
    c.Frame();
    KfVectorQXGL a = {}, b = {};
    c.GetNodePos(a, 3);
    EXPECT_NEAR(a.y, 0.5f, 1e-6f);  // spine above the hips
    EXPECT_NEAR(a.x, 0.3f, 1e-6f);
    c.GetNodePosByFrameNo(b, 3, c.GetFrameNo());
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    c.GetNodePos(b, 1);
    EXPECT_EQ(b.x, 0.0f);
    for (int outside : {-1, kNodes, 1000}) {
        c.GetNodePos(a, outside);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << outside;
    }
    KfMatrixQXGL m1, m2;
    c.GetNodeMatrix(m1, -1);
    c.GetNodeMatrix(m2, 1);
    EXPECT_EQ(std::memcmp(&m1, &m2, sizeof m1), 0);
    c.GetPrevNodeMatrix(m1, kNodes);
    c.GetPrevNodeMatrix(m2, 1);
    EXPECT_EQ(std::memcmp(&m1, &m2, sizeof m1), 0);
    QXS_TRS t1, t2;
    c.GetNodePostureShot(t1, -1);
    c.GetNodePostureShot(t2, 1);
    EXPECT_TRUE(SameTrs(t1, t2));

    // Another frame: the hips there, less the root at the current frame (its height kept).
    c.GetNodePosByFrameNo(a, 1, 20.0f);
    EXPECT_NEAR(a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.z, 2.0f, 1e-5f);
    // The instance drawn gets this frame's matrices (taken when it is read or drawn).
    const QbQxMatrixShot* shot = c.GetMatShot();
    ASSERT_NE(c.GetDispModel()->m_nodeShot, nullptr);
    c.GetDispModel()->SettleNodeMatrix();
    EXPECT_EQ(std::memcmp(c.GetDispModel()->m_nodeShot->Matrices(), const_cast<QbQxMatrixShot*>(shot)->Matrices(),
                          sizeof(KfMatrixQXGL) * kNodes),
              0);
}

TEST_F(MotionController, FramePositionsClampAndAOneFrameMotionIsAtItsStart) {
    Controller c(rig);
    EXPECT_EQ(c.GetFramePer(), 0.0f);
    c.SetFrameNo(3.0f);
    ASSERT_EQ(c.ChangeMotion(kStill, 0, 0.0f, 1.0f, -1, 0), 1);
    EXPECT_EQ(c.GetFramePer(), 0.0f);
    EXPECT_EQ(c.GetNowFrameLength(), 0.0f);
    c.SetFrameNo(3.0f);
    EXPECT_EQ(c.m_current.frame, 5.0f);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    c.SetFramePer(0.25f);
    EXPECT_EQ(c.m_current.frame, 5.0f);
    EXPECT_EQ(c.GetFramePer(), 0.25f);
    struct Case {
        float in, frame;
    };
    for (const Case k : {Case{25.0f, 20.0f}, Case{-3.0f, 0.0f}, Case{7.5f, 7.5f}}) {
        c.SetFrameNo(k.in);
        EXPECT_EQ(c.GetFrameNo(), k.frame) << k.in;
    }
    EXPECT_EQ(c.GetNowFrameLength(), 20.0f);
}

TEST_F(MotionController, PartAndWholeModelsAreDrawnAsAsked) {
    QbEnv env(16, 16);
    _qb_env_current = &env;
    Controller c(rig, false);
    QbObject3D* parts[kMotionPartModels] = {rig.Instance(), nullptr, rig.Instance()};
    QbObject3D* wholes[kMotionWholeModels] = {nullptr, rig.Instance()};
    ASSERT_EQ(c.AttachModel(rig.Instance(), parts, wholes), 1);
    EXPECT_EQ(c.GetDispModel(), parts[0]);
    ASSERT_EQ(c.ChangeMotion(kWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    c.Frame();
    c.DrawObjDisp(0);
    ASSERT_EQ(env.GetEntryCount(), 1);
    EXPECT_EQ(static_cast<const QbEnvEntryModel*>(env.GetEntry(0)->work->data)->model, rig.character);
    c.DrawObjDisp(1);
    EXPECT_EQ(env.GetEntryCount(), 3);
    _qb_env_current = nullptr;
}

TEST_F(MotionController, ARootReferenceDyingFirstIsForgotten) {
    auto* thrower = new Controller(rig);
    Controller missile(rig);
    missile.SetRootReference(thrower);
    thrower->ChangeMotion(kSide, 0, 1.0f, 1.0f, -1, 0);  // hips at x 2
    missile.ChangeMotion(kWalk, 0, 0.5f, 1.0f, -1, 0);   // hips at (0.5, 1, 2)
    thrower->m_paused = missile.m_paused = 1;
    thrower->Frame();
    missile.Frame();
    EXPECT_NEAR(missile.GetMatShot()->Matrices()[1][12], 0.5f - 2.0f, 1e-5f);
    EXPECT_NEAR(missile.GetMatShot()->Matrices()[1][14], 2.0f, 1e-5f);
    delete thrower;
    EXPECT_EQ(missile.GetRootReference(), nullptr);
    missile.Frame();
    EXPECT_EQ(missile.GetMatShot()->Matrices()[1][12], 0.0f);
}

}  // namespace
