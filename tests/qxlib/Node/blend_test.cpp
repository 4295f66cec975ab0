// Motion blending on TRS lists and the two-motion link palette.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qxlib/Node/qxblendmotion.h"
#include "tests/qxlib/Node/node_fixture.h"
#include "tests/support/qx/qx_expect.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// These tests drive the TRS blending calls over a three-node skinned chain and compare the results
// with independently built poses. Most start from BaseList, which fills a base pose, and place a
// motion whose tracks reach chosen nodes, so tracked and untracked nodes can be told apart in one
// list. The blended list is then held against the base, against the motion's own TRS list, or
// against a byte pattern that shows whether anything was written. The palette test compares linked
// matrices with each motion's palette and with the route through TRS lists.
constexpr uint32_t kClamped = kQxMotionNode | kQxPlayClamp;
constexpr uint32_t kTrackPlay = kQxInterpLinear | kQxPlayClamp;

QXS_TRS Trs(QXS_VECTOR t, QXS_QUATERNION q, QXS_VECTOR s) {
    return {{t.x, t.y, t.z, 0.0f}, q, {s.x, s.y, s.z, 0.0f}};
}

// The w lanes of translation and scale are not compared. A tolerance of 0 demands equal values in
// the six translation and scale checks.
void ExpectTrs(const QXS_TRS& a, const QXS_TRS& b, float tol, const char* what) {
    EXPECT_NEAR(a.translation.x, b.translation.x, tol) << what;
    EXPECT_NEAR(a.translation.y, b.translation.y, tol) << what;
    EXPECT_NEAR(a.translation.z, b.translation.z, tol) << what;
    EXPECT_TRUE(QxQuatNear(a.rotation, b.rotation, tol)) << what;
    EXPECT_NEAR(a.scale.x, b.scale.x, tol) << what;
    EXPECT_NEAR(a.scale.y, b.scale.y, tol) << what;
    EXPECT_NEAR(a.scale.z, b.scale.z, tol) << what;
}

// A base pose unlike the rest pose on every channel.
void BaseList(QXS_TRS* out, int n) {
    for (int i = 0; i < n; ++i) {
        QXS_QUATERNION q;
        // The angle grows with the index, 0x0700, 0x0E00, 0x1500, so a result taken from the wrong
        // node's base entry shows up.
        qxMakeRotateAxisQuaternion(&q, 1.0f, 2.0f, 0.5f, 0x0700 * (i + 1));
        out[i] = Trs({3.0f + i, -1.0f, 2.0f}, q, {1.5f, 0.5f, 2.0f});
    }
}

TEST(QxBlend, LinkTakesTheShorterArc) {
    QXS_QUATERNION q;
    qxMakeRotateAxisQuaternion(&q, 0.3f, 1.0f, -0.2f, 0x2345);
    // Negating all four parts gives the same rotation. Mixing q and neg halfway without flipping a
    // sign would cancel to a zero quaternion.
    const QXS_QUATERNION neg = {-q.x, -q.y, -q.z, -q.w};
    QXS_TRS a[1] = {Trs({0, 0, 0}, q, {1, 1, 1})};
    QXS_TRS b[1] = {Trs({2, 4, -6}, neg, {3, 1, 1})};
    QXS_TRS out[1];
    qxLinkMotion(out, a, b, 1, 0.5f);
    EXPECT_TRUE(QxQuatNear(out[0].rotation, q, 1e-6f));
    // Halfway from 0 to 4 is 2, and the x scale goes from 1 to 3, so it is 2 as well.
    EXPECT_EQ(out[0].translation.y, 2.0f);
    EXPECT_EQ(out[0].scale.x, 2.0f);
    qxLinkMotion(out, a, b, 1, 0.0f);
    ExpectTrs(out[0], a[0], 0.0f, "ratio 0");
    // The output is also the first input, so this call overwrites the start pose and has to come
    // after the checks that read a[0].
    qxLinkMotion(a, a, b, 1, 1.0f);  // in place
    EXPECT_EQ(a[0].translation.z, -6.0f);
    // neg and q stand for one rotation, so the check is on the rotation and not on the sign the
    // result carries.
    EXPECT_TRUE(QxSameRotation(a[0].rotation, neg, 1e-6f));
}

// Node 1 has a rotation track; nodes 0 and 2 none.
std::vector<QxTrack> RotateMiddle(int32_t from, int32_t to) {
    // The keys turn about z alone over frames 0 to 10; from 0x1000 to 0x3000, frame 5 gives
    // 0x2000.
    return {QxKeyTrack<QXS_KEY_A32_3>(kQxTrackRotate | kQxTrackValue32, kTrackPlay, 1,
                                      {{0.0f, {0, 0, from}}, {10.0f, {0, 0, to}}})};
}

TEST(QxBlend, ReplaceKeepsUntrackedNodesAndTakesTrackedOnesWhole) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    FxMotion m = FxPlaceMotion(kClamped, RotateMiddle(0x1000, 0x3000));
    QXS_TRS base[3], out[3], rest[3];
    BaseList(base, 3);
    // Here rest holds the motion's pose at frame 5, not the rest pose: node 1 is turned by its
    // track, and channels without a track carry the stored node values.
    qxCalcTRSListMotion(rest, f.object, m.motion, 5.0f);
    qxBlendMotion(out, base, f.object, m.motion, 5.0f, kQxBlendReplace);
    ExpectTrs(out[0], base[0], 0.0f, "untracked root");
    ExpectTrs(out[2], base[2], 0.0f, "untracked leaf");
    // Only the rotation has a track, yet translation and scale must also come from the motion. One
    // track is enough to replace the whole node.
    ExpectTrs(out[1], rest[1], 0.0f, "tracked: the motion on every channel");

    qxBlendMotion(out, base, f.object, m.motion, 5.0f, kQxBlendRelativeTranslation);
    const QXS_VECTOR& tn = f.nodes()[1].translation;
    // The expected value is motion plus base minus the node's stored translation. Node 1 has no
    // translation track, so the motion's part equals tn and the sum returns to the base's x of 4,
    // apart from rounding.
    EXPECT_EQ(out[1].translation.x, rest[1].translation.x + base[1].translation.x - tn.x);
    EXPECT_EQ(out[1].translation.y, rest[1].translation.y + base[1].translation.y - tn.y);
    EXPECT_TRUE(QxQuatNear(out[1].rotation, rest[1].rotation, 0.0f));
    ExpectTrs(out[0], base[0], 0.0f, "untracked root, mode 1");

    QXS_TRS one;
    // This call takes the node's own base entry, not the start of the list, with the index passed
    // separately. It must match the list call exactly.
    qxBlendMotionNode(&one, &base[1], f.object, 1, m.motion, 5.0f, kQxBlendRelativeTranslation);
    ExpectTrs(one, out[1], 0.0f, "single node");
}

TEST(QxBlend, AdditiveRestPoseLeavesTheBase) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    const QXS_NODE* n = f.nodes();
    // Every channel of node 1 keyed at its rest values.
    FxMotion m = FxPlaceMotion(
        kClamped, {QxKeyTrack<QXS_KEY_A32_3>(kQxTrackRotate | kQxTrackValue32, kTrackPlay, 1,
                                             {{0.0f, {n[1].rotation[0], n[1].rotation[1], n[1].rotation[2]}}}),
                   QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kTrackPlay, 1,
                                          {{0.0f, {n[1].translation.x, n[1].translation.y, n[1].translation.z}}}),
                   QxKeyTrack<QXS_KEY_F3>(kQxTrackScale, kTrackPlay, 1,
                                          {{0.0f, {n[1].scale.x, n[1].scale.y, n[1].scale.z}}})});
    QXS_TRS base[3], out[3];
    BaseList(base, 3);
    qxBlendMotion(out, base, f.object, m.motion, 5.0f, kQxBlendAdditive);
    // The motion differs from the stored pose on no channel, so adding that difference must give
    // back the base. The small tolerance leaves room for rounding; nodes 0 and 2 have no tracks.
    for (int i = 0; i < 3; ++i) ExpectTrs(out[i], base[i], 1e-6f, "additive rest");
}

TEST(QxBlend, AdditiveScaleOverAZeroRestScaleStaysFinite) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    nodes[1].scale = {0.0f, 2.0f, 1.0f};
    NodeFixture f = BuildNodeFixture(nodes, {3, false, {}});
    FxMotion m = FxPlaceMotion(kClamped, {QxKeyTrack<QXS_KEY_F3>(kQxTrackScale, kTrackPlay, 1, {{0.0f, {0.5f, 4.0f, 1.0f}}})});
    QXS_TRS base[3], out[3];
    BaseList(base, 3);
    qxBlendMotion(out, base, f.object, m.motion, 5.0f, kQxBlendAdditive);
    // The x ratio would be 0.5 / 0, so the base scale is expected to stay as it was instead of
    // becoming infinite.
    EXPECT_EQ(out[1].scale.x, base[1].scale.x);
    // The y track holds 4 over a stored 2, a factor of 2, which takes the base's 0.5 to 1.
    EXPECT_EQ(out[1].scale.y, base[1].scale.y * 2.0f);
}

TEST(QxBlend, OtherModesAndDeadFrames) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    FxMotion m = FxPlaceMotion(kQxMotionNode | kQxPlayTrigger, RotateMiddle(0x1000, 0x3000));
    QXS_TRS base[3], out[3], marker[3];
    BaseList(base, 3);
    // A known byte pattern makes any write visible, including one to the w lanes.
    std::memset(out, 0x5A, sizeof out);
    std::memcpy(marker, out, sizeof out);
    qxBlendMotion(out, base, f.object, m.motion, 5.0f, 7);
    EXPECT_EQ(std::memcmp(out, marker, sizeof out), 0);  // an unknown mode writes nothing
    // Unlike an unknown mode, a dead frame does write: the whole base list is copied, w lanes
    // included, as the byte compare requires.
    qxBlendMotion(out, base, f.object, m.motion, 25.0f, kQxBlendReplace);
    EXPECT_EQ(std::memcmp(out, base, sizeof out), 0);  // outside the trigger range: the base
    FxMotion camera = FxPlaceMotion(kQxMotionCamera, RotateMiddle(0, 0));
    // The previous call left the base in out, so the pattern must be restored before checking that
    // a camera motion writes nothing.
    std::memcpy(out, marker, sizeof out);
    qxBlendMotion(out, base, f.object, camera.motion, 5.0f, kQxBlendReplace);
    EXPECT_EQ(std::memcmp(out, marker, sizeof out), 0);
}

TEST(QxBlend, LinkPaletteRatioEndsAreEachMotion) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    FxMotion m0 = FxPlaceMotion(kClamped, RotateMiddle(0x1000, 0x3000));
    FxMotion m1 = FxPlaceMotion(kClamped, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kTrackPlay, 2,
                                                                    {{0.0f, {0.5f, 1.0f, 0.0f}}, {10.0f, {2.5f, 1.0f, 0.0f}}})});
    FxMotion cam = FxPlaceMotion(kQxMotionCamera, {});
    FxStack s;
    QXS_MATRIX p0[3], p1[3], linked[3];
    // Each motion is sampled at its own frame: m0 at 4, where the middle node is at about 0x1CCC,
    // and m1 at 6, where the leaf's x is 0.5 + 2 * 0.6 = 1.7.
    qxCalcMatrixPaletteMotion(p0, nullptr, f.object, m0.motion, 4.0f, nullptr, &s.stack, 0);
    qxCalcMatrixPaletteMotion(p1, nullptr, f.object, m1.motion, 6.0f, nullptr, &s.stack, 0);
    qxCalcMatrixPaletteLinkMotion(linked, nullptr, f.object, m0.motion, 4.0f, m1.motion, 6.0f, 0.0f, nullptr, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(linked[i], p0[i], 2e-4f)) << "ratio 0, " << i;
    qxCalcMatrixPaletteLinkMotion(linked, nullptr, f.object, m0.motion, 4.0f, m1.motion, 6.0f, 1.0f, nullptr, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(linked[i], p1[i], 2e-4f)) << "ratio 1, " << i;
    // The second motion is not a node motion, so the ratio of 0.7 has no effect. The result must
    // equal m0's palette byte for byte, whereas the ratio ends above are held to a tolerance.
    qxCalcMatrixPaletteLinkMotion(linked, nullptr, f.object, m0.motion, 4.0f, cam.motion, 6.0f, 0.7f, nullptr, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&linked[i], &p0[i], sizeof p0[i]), 0) << "motion 0 alone, " << i;
    // Halfway between: the leaf halfway along its slide, the middle half turned.
    QXS_TRS t0[3], t1[3], mix[3];
    qxCalcTRSListMotion(t0, f.object, m0.motion, 4.0f);
    qxCalcTRSListMotion(t1, f.object, m1.motion, 6.0f);
    // Mixing the two TRS lists first and building a palette from the mix gives a reference for the
    // direct link call at the same ratio.
    qxLinkMotion(mix, t0, t1, 3, 0.5f);
    QXS_MATRIX viaTrs[3];
    qxCalcMatrixPaletteTRSList(viaTrs, nullptr, f.object, mix, nullptr, &s.stack, 0);
    qxCalcMatrixPaletteLinkMotion(linked, nullptr, f.object, m0.motion, 4.0f, m1.motion, 6.0f, 0.5f, nullptr, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(linked[i], viaTrs[i], 1e-5f)) << "ratio 0.5, " << i;
}

}  // namespace
