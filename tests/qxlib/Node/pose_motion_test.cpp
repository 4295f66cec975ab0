// Node trees posed by motions: palettes, matrix lists and single node matrices at a frame, hide
// tracks, IK chains driven by their effector's track, and the fall-backs to the rest pose.
#include <gtest/gtest.h>

#include <cstring>

#include "qxlib/Node/qxnode.h"
#include "qxlib/System/qxclip.h"
#include "tests/qxlib/Node/node_fixture.h"
#include "tests/support/qx/qx_expect.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Samples node motions at chosen frames and compares the palette, list and single-node routes with
// each other and with a chain whose nodes were set by hand to the expected pose. Node tracks
// replace a node's rest values, while the inverse binds stay those of the rest pose. Further cases
// cover what happens when a motion does not apply: the wrong kind, a frame outside its range, a
// track aimed at a node that does not exist, or no motion at all.
constexpr uint32_t kClamped = kQxMotionNode | kQxPlayClamp;

// Node 1 turns about z from 0x1000 to 0x3000, node 2 slides along x from 0.5 to 1.5.
std::vector<QxTrack> ChainTracks() {
    return {QxKeyTrack<QXS_KEY_A32_3>(kQxTrackRotate | kQxTrackValue32, kQxInterpLinear | kQxPlayClamp, 1,
                                      {{0.0f, {0, 0, 0x1000}}, {10.0f, {0, 0, 0x3000}}}),
            QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 2,
                                   {{0.0f, {0.5f, 0.25f, 0.0f}}, {10.0f, {1.5f, 0.25f, 0.0f}}})};
}

// The chain as the tracks pose it at frame 5.
std::vector<QXS_NODE> ChainAtFive() {
    std::vector<QXS_NODE> n = FxSkinnedChain();
    // Frame 5 is halfway between the keys: 0x1000 + 0x2000 / 2 = 0x2000 for the angle, and 0.5 +
    // 1.0 / 2 = 1.0 for x below.
    n[1].rotation[2] = 0x2000;
    n[2].translation.x = 1.0f;
    return n;
}

QXS_MATRIX Sentinel() {
    QXS_MATRIX m;
    for (int i = 0; i < 16; ++i) m.m[i] = 100.0f + i;
    return m;
}

TEST(QxPoseMotion, PalettesListsAndNodesFollowTheTracks) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    FxMotion m = FxPlaceMotion(kClamped, ChainTracks());
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 1.0f, 2.0f, 3.0f);
    FxStack s;
    QXS_MATRIX palette[3], list[3];
    ASSERT_EQ(qxCalcMatrixPaletteMotion(palette, nullptr, f.object, m.motion, 5.0f, &base, &s.stack, 0), 1);
    qxCalcMatrixListMotion(list, f.object, m.motion, 5.0f, &base);
    const std::vector<QXS_NODE> posed = ChainAtFive();
    for (int i = 0; i < 3; ++i) {
        QXS_MATRIX world, entry;
        const QXS_MATRIX rest = FxRestWorld(posed, i);
        qxMultiplyMatrix(&world, &base, &rest);
        // The inverse bind comes from the fixture and not from the posed chain; taking it from the
        // posed chain would cancel the motion and give back the base.
        qxMultiplyMatrix(&entry, &world, &f.nodes()[i].invBind);
        EXPECT_TRUE(QxMatrixNear(list[i], world, 1e-5f)) << "list " << i;
        EXPECT_TRUE(QxMatrixNear(palette[i], entry, 1e-5f)) << "palette " << i;
        QXS_MATRIX one;
        qxCalcNodeMatrixMotion(&one, f.object, i, m.motion, 5.0f, &base);
        EXPECT_EQ(std::memcmp(&one, &list[i], sizeof one), 0) << "node " << i;
    }
    // The same pose through a TRS list.
    QXS_TRS trs[3];
    // The motion is first sampled into one TRS per node and then posed without it. Rotations now
    // go through quaternions, hence the wider tolerance.
    qxCalcTRSListMotion(trs, f.object, m.motion, 5.0f);
    QXS_MATRIX viaTrs[3];
    qxCalcMatrixPaletteTRSList(viaTrs, nullptr, f.object, trs, &base, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(viaTrs[i], palette[i], 2e-4f)) << "TRS " << i;
}

TEST(QxPoseMotion, OtherKindsWriteNothingAndDeadFramesGiveTheRestPose) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    // Carries the same tracks as a node motion, so the refusal can come only from the kind in the
    // flags.
    FxMotion camera = FxPlaceMotion(kQxMotionCamera | kQxPlayClamp, ChainTracks());
    FxStack s;
    QXS_MATRIX palette[3], list[3], one = Sentinel();
    for (QXS_MATRIX& e : palette) e = Sentinel();
    for (QXS_MATRIX& e : list) e = Sentinel();
    EXPECT_EQ(qxCalcMatrixPaletteMotion(palette, nullptr, f.object, camera.motion, 5.0f, nullptr, &s.stack, 0), 0);
    qxCalcMatrixListMotion(list, f.object, camera.motion, 5.0f, nullptr);
    qxCalcNodeMatrixMotion(&one, f.object, 2, camera.motion, 5.0f, nullptr);
    const QXS_MATRIX sentinel = Sentinel();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(&palette[i], &sentinel, sizeof sentinel), 0) << "palette " << i;
        EXPECT_EQ(std::memcmp(&list[i], &sentinel, sizeof sentinel), 0) << "list " << i;
    }
    EXPECT_EQ(std::memcmp(&one, &sentinel, sizeof sentinel), 0);

    // A trigger-mode motion outside its range: the bind pose, unit entries.
    FxMotion trigger = FxPlaceMotion(kQxMotionNode | kQxPlayTrigger, ChainTracks());
    // Frame 20 lies past the motion's end at 10. The call still returns 1 and fills the palette,
    // unlike the camera case, which returns 0 and leaves it alone.
    EXPECT_EQ(qxCalcMatrixPaletteMotion(palette, nullptr, f.object, trigger.motion, 20.0f, nullptr, &s.stack, 0), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(palette[i], qxgUnitMatrix, 2e-6f)) << "entry " << i;
    QXS_MATRIX rest;
    qxCalcNodeMatrix(&rest, f.object, 2, nullptr);
    qxCalcNodeMatrixMotion(&one, f.object, 2, trigger.motion, 20.0f, nullptr);
    EXPECT_EQ(std::memcmp(&one, &rest, sizeof rest), 0);
}

TEST(QxPoseMotion, HideTracksMarkTheirNodes) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    std::vector<QxTrack> tracks = ChainTracks();
    // Constant keys hold until the next one: frame 2 still reads the key at 0, frame 5 the key at
    // 4, and frame 9 the key at 8, so the leaf is hidden just in the middle case.
    tracks.push_back(QxKeyTrack<QXS_KEY_S32_1>(kQxTrackHide, kQxInterpConstant | kQxPlayClamp, 2,
                                               {{0.0f, 0}, {4.0f, 1}, {8.0f, 0}}));
    tracks.push_back(QxKeyTrack<QXS_KEY_S32_1>(kQxTrackHide, kQxInterpConstant | kQxPlayClamp, 7, {{0.0f, 1}}));
    FxMotion m = FxPlaceMotion(kClamped, tracks);
    FxStack s;
    QXS_MATRIX palette[3];
    struct Case { float frame; uint32_t leaf; };
    for (const Case& c : {Case{2.0f, 0u}, Case{5.0f, 1u}, Case{9.0f, 0u}}) {
        // The fourth element of marked is a guard: the call is told of 3 nodes, while one hide
        // track aims at node 7.
        uint32_t walked[3] = {}, marked[4] = {0, 0, 0, 0xABCD};
        qxCalcMatrixPaletteMotion(palette, walked, f.object, m.motion, c.frame, nullptr, &s.stack, 0);
        qxCalcNodeHideMotion(marked, m.motion, c.frame, 3);
        EXPECT_EQ(walked[2], c.leaf) << c.frame;
        EXPECT_EQ(marked[2], c.leaf) << c.frame;
        EXPECT_EQ(walked[0] | walked[1] | marked[0] | marked[1], 0u) << c.frame;
        EXPECT_EQ(marked[3], 0xABCDu);  // the track aimed past the list is ignored
    }
}

TEST(QxPoseMotion, IkChainsReachForTheirEffectorsTrack) {
    NodeFixture f = BuildNodeFixture(FxTwoBoneChain(), {5, false, {}});
    // The target (1.2, 0.5) lies 1.3 from the root, within the two bones' reach of 2, so the
    // effector can land on it exactly. Both keys are equal, so the frame does not matter.
    FxMotion m = FxPlaceMotion(kClamped, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 2,
                                                                   {{0.0f, {1.2f, 0.5f, 0.0f}}, {10.0f, {1.2f, 0.5f, 0.0f}}})});
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 0.0f, -1.0f, 0.0f);
    QXS_MATRIX list[5], palette[5];
    qxCalcMatrixListMotion(list, f.object, m.motion, 3.0f, &base);
    // The effector's translation is in base space, so the base's y of -1 turns 0.5 into -0.5.
    EXPECT_NEAR(list[2].m[12], 1.2f, 1e-5f);
    EXPECT_NEAR(list[2].m[13], -0.5f, 1e-5f);
    // Adding 1 to y removes the base's shift and gives the joint relative to the root, which sits
    // at the origin.
    const QXS_VECTOR joint = {list[1].m[12], list[1].m[13] + 1.0f, list[1].m[14]};
    EXPECT_NEAR(qxLengthVector(&joint), 1.0f, 1e-5f);  // the first bone keeps its length
    FxStack s;
    qxCalcMatrixPaletteMotion(palette, nullptr, f.object, m.motion, 3.0f, &base, &s.stack, 0);
    for (int i = 0; i < 5; ++i) {
        // The inverse binds are unit and palette index i belongs to node i, so the two arrays can
        // be compared directly.
        EXPECT_TRUE(QxMatrixNear(palette[i], list[i], 1e-5f)) << "palette " << i;
        QXS_MATRIX one;
        // Node 1's matrix depends on the track of its child, node 2, so looking at a node and its
        // parents is not enough inside a chain.
        qxCalcNodeMatrixMotion(&one, f.object, i, m.motion, 3.0f, &base);
        EXPECT_TRUE(QxMatrixNear(one, list[i], 1e-6f)) << "node " << i;
    }
    EXPECT_EQ(s.stack.depth, 0u);
}

TEST(QxPoseMotion, WholeObjectTestInAMotionsPose) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    // The fixture builder leaves the object's radius at 0, so the test sets one.
    f.object->radius = 1.0f;
    FxMotion away = FxPlaceMotion(kClamped, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpConstant | kQxPlayClamp, 0,
                                                                      {{0.0f, {0.0f, 0.0f, 200.0f}}})});
    FxMotion camera = FxPlaceMotion(kQxMotionCamera, {});
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 0, 0, -50);
    // Configured clip distances are 1 and 10000 by default; the projection may be unset here,
    // so only the depth tests decide.
    EXPECT_EQ(qxCheckObjectClipMotion(f.object, camera.motion, 0.0f, &base), -1);
    EXPECT_EQ(qxCheckObjectClipMotion(f.object, nullptr, 0.0f, &base), qxCheckObjectClip(f.object, &base));
    // The track replaces the root's translation with z 200. Added to the base's -50 that gives
    // 150, on the positive side of the eye, and a radius of 1 does not bring it back into view.
    EXPECT_EQ(qxCheckObjectClipMotion(f.object, away.motion, 0.0f, &base), 1);  // moved behind the eye
}

}  // namespace
