// Motion evaluation: frame mapping by play mode, track dispatch, and one node's pose by the
// matrix and the TRS paths.
#include <gtest/gtest.h>

#include <cstring>

#include "qxlib/Node/qxmotion.h"
#include "tests/support/qx/qx_expect.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

struct FrameMapCase { uint32_t play; float start, end, in, out; int live; };
const FrameMapCase kFrameMapCases[] = {
    {kQxPlayRepeat, 0, 10, 25.0f, 5.0f, 1},   {kQxPlayRepeat, 0, 10, -3.0f, 7.0f, 1},
    {kQxPlayRepeat, 0, 10, 10.0f, 0.0f, 1},   {kQxPlayRepeat, 0, 10, 4.5f, 4.5f, 1},
    {kQxPlayRepeat, 5, 5, 9.0f, 5.0f, 1},     // an empty range stays on its start
    {kQxPlayMirror, 0, 10, 13.0f, 7.0f, 1},   {kQxPlayMirror, 0, 10, 25.0f, 5.0f, 1},
    {kQxPlayMirror, 0, 10, 27.0f, 7.0f, 1},   {kQxPlayMirror, 0, 10, -3.0f, 3.0f, 1},
    {kQxPlayMirror, 2, 2, 9.0f, 2.0f, 1},
    {kQxPlayClamp, 0, 10, -1.0f, 0.0f, 1},    {kQxPlayClamp, 0, 10, 12.0f, 10.0f, 1},
    {kQxPlayClamp, 0, 10, 3.0f, 3.0f, 1},
    {kQxPlayTrigger, 0, 10, 10.0f, 10.0f, 0}, {kQxPlayTrigger, 0, 10, 0.0f, 0.0f, 1},
    {kQxPlayTrigger, 0, 10, -0.5f, -0.5f, 0},
    {0, 0, 10, 3.0f, 3.0f, 0},                {kQxPlayClamp | kQxPlayRepeat, 0, 10, 3.0f, 3.0f, 0},
    // The trigger kind: live from the start until the end plus the trigger time.
    {kQxInterpTrigger, 0, 10, 10.5f, 10.5f, 1}, {kQxInterpTrigger, 0, 10, 11.0f, 11.0f, 0},
    {kQxInterpTrigger | kQxPlayRepeat, 0, 10, -1.0f, -1.0f, 0},
};

TEST(QxMotionFrame, MapsEveryPlayMode) {
    for (const auto& c : kFrameMapCases) {
        float out = -99.0f;
        EXPECT_EQ(qxCalcMotionFrame(&out, c.play, c.start, c.end, c.in), c.live) << std::hex << c.play << " " << c.in;
        EXPECT_EQ(out, c.out) << std::hex << c.play << " " << c.in;
    }
}

// A motion written with the writer and placed in the arena, over an object of nodes.
struct Posed {
    QvifImage image;
    const QXS_OBJECT* object;
    const QXS_MOTION* motion;
};

Posed Build(std::vector<QXS_NODE> nodes, uint32_t flags, float start, float end, std::vector<QxTrack> tracks) {
    QvifWriter w;
    const uint32_t obj = QxWriteNodeObject(w, std::move(nodes));
    const uint32_t mot = QxWriteMotion(w, flags, start, end, std::move(tracks));
    Posed p;
    p.image = w.Place();
    p.object = p.image.Get<QXS_OBJECT>(obj);
    p.motion = p.image.Get<QXS_MOTION>(mot);
    return p;
}

QXS_MATRIX CoreMatrix(const Posed& p, int node, float frame, int* hide = nullptr, const QXS_MATRIX* base = nullptr) {
    QXS_MATRIX m = qxgUnitMatrix;
    qxCalcNodeMotionCore(&m, hide, base, &p.object->nodes[node], node, p.motion, 0, frame);
    return m;
}

// Track words with the clamp play mode, which every live track needs some mode for.
constexpr uint32_t kLinear = kQxInterpLinear | kQxPlayClamp;
constexpr uint32_t kConstant = kQxInterpConstant | kQxPlayClamp;

QxTrack TranslateX(int node, std::vector<QXS_KEY_F1> keys, uint32_t interp = kLinear) {
    return QxKeyTrack(kQxTrackTranslateX, interp, node, keys);
}

// A clamped motion at a repeating track's last active frame shows the track's end value.
TEST(QxNodeMotion, ClampedMotionEndsOnTheTrackEndValue) {
    for (uint32_t header : {kQxMotionNode | kQxPlayClamp, kQxMotionNode | kQxPlayRepeat}) {
        Posed p = Build({QxNode(-1)}, header, 0, 10, {TranslateX(0, {{0, 0}, {10, 10}}, kQxInterpLinear | kQxPlayRepeat)});
        const QXS_MATRIX m = CoreMatrix(p, 0, 10.0f);
        EXPECT_EQ(m.m[12], header & kQxPlayClamp ? 10.0f : 0.0f) << std::hex << header;
        QXS_TRS trs;
        qxCalcTRSMotion(&trs, p.object, 0, p.motion, 10.0f);  // the TRS path has no such substitution
        EXPECT_EQ(trs.translation.x, 0.0f);
    }
}

TEST(QxNodeMotion, OneAxisTrackKeepsTheOtherStoredAngles) {
    const int32_t stored[3] = {0x1000, 0x0200, 0x2000};
    Posed p = Build({QxNode(-1, {1, 2, 3}, stored)}, kQxMotionNode | kQxPlayClamp, 0, 10,
                    {QxKeyTrack(kQxTrackRotateY | kQxTrackValue32, kConstant, 0,
                                std::vector<QXS_KEY_A32_1>{{0, 0x3000}})});
    QXS_MATRIX expect = qxgUnitMatrix;
    qxTranslateMatrixFast(&expect, 1, 2, 3);
    qxRotateXYZMatrixFast(&expect, 0x1000, 0x3000, 0x2000);
    EXPECT_TRUE(QxMatrixNear(CoreMatrix(p, 0, 5.0f), expect, 0.0f));
}

TEST(QxNodeMotion, FlagsGiveWayToTracksThatDriveThem) {
    const uint32_t off = kQxNodeNoTranslation | kQxNodeNoRotation | kQxNodeNoScale;
    Posed p = Build({QxNode(-1, {5, 5, 5}, {0, 0, 0x1000}, {3, 3, 3}, off)}, kQxMotionNode | kQxPlayClamp, 0, 10,
                    {QxKeyTrack(kQxTrackRotateZ, kConstant, 0, std::vector<QXS_KEY_A32_1>{{0, 0x4000}}),
                     QxKeyTrack(kQxTrackScaleY, kConstant, 0, std::vector<QXS_KEY_F1>{{0, 2}})});
    const QXS_MATRIX m = CoreMatrix(p, 0, 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);  // no translation track: the flag holds
    EXPECT_EQ(m.m[1], 3.0f);   // z quarter turn of x, scaled by the stored x scale 3
    EXPECT_EQ(m.m[4], -2.0f);  // y scaled by the track's 2
    // Without tracks the same node stays the unit matrix.
    Posed bare = Build({QxNode(-1, {5, 5, 5}, {0, 0, 0x1000}, {3, 3, 3}, off)}, kQxMotionNode | kQxPlayClamp, 0, 10, {});
    EXPECT_TRUE(QxMatrixNear(CoreMatrix(bare, 0, 1.0f), qxgUnitMatrix, 0.0f));
}

// IK chain members start from zero angles: all three on the matrix path, y and z on the TRS path.
TEST(QxNodeMotion, IkMembersClearTheirStoredAngles) {
    const int32_t stored[3] = {0x1000, 0x2000, 0x3000};
    Posed p = Build({QxNode(-1, {0, 0, 0}, stored, {1, 1, 1}, kQxNodeIk2Middle)}, kQxMotionNode | kQxPlayClamp, 0,
                    10, {});
    EXPECT_TRUE(QxMatrixNear(CoreMatrix(p, 0, 0.0f), qxgUnitMatrix, 0.0f));
    QXS_TRS trs;
    qxCalcTRSMotion(&trs, p.object, 0, p.motion, 0.0f);
    QXS_QUATERNION expect;
    qxMakeRotateXYZQuaternion(&expect, 0x1000, 0, 0);
    EXPECT_TRUE(QxQuatNear(trs.rotation, expect, 0.0f));
}

TEST(QxNodeMotion, BaseMatrixFlags) {
    QXS_MATRIX base;
    qxMakeRotateZMatrix(&base, 0x4000);
    qxTranslateMatrix(&base, &base, 10, 0, 0);
    Posed p = Build({QxNode(-1, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, kQxNodeBaseTranslation | kQxNodeBaseRotation)},
                    kQxMotionNode | kQxPlayClamp, 0, 10, {});
    const QXS_MATRIX parent = qxgUnitMatrix;
    QXS_MATRIX m = parent;
    qxCalcNodeMotionCore(&m, nullptr, &base, &p.object->nodes[0], 0, p.motion, 0, 0.0f);
    EXPECT_EQ(m.m[12], base.m[12] + base.m[0]);  // base applied to the node translation (1, 0, 0)
    EXPECT_EQ(m.m[13], base.m[13] + base.m[1]);
    EXPECT_EQ(m.m[1], base.m[1]);  // rotation taken from the base
    EXPECT_EQ(m.m[4], base.m[4]);
}

// The scan stops at the first track aimed past the node and hands that index on; having run
// off the end it returns the index it was given.
TEST(QxNodeMotion, ScanResumesWhereThePreviousNodeStopped) {
    std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0, {0, 7, 0}), QxNode(1)};
    Posed p = Build(nodes, kQxMotionNode | kQxPlayClamp, 0, 10,
                    {TranslateX(0, {{0, 1}}, kConstant), TranslateX(2, {{0, 3}}, kConstant),
                     QxKeyTrack(kQxTrackScaleZ, kConstant, 0, std::vector<QXS_KEY_F1>{{0, 4}})});
    QXS_MATRIX m = qxgUnitMatrix;
    const QXS_NODE* n = p.object->nodes.get();
    EXPECT_EQ(qxCalcNodeMotionCore(&m, nullptr, nullptr, &n[0], 0, p.motion, 0, 1.0f), 2);
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[10], 4.0f);
    EXPECT_EQ(qxCalcNodeMotionCore(&m, nullptr, nullptr, &n[1], 1, p.motion, 2, 1.0f), 2);
    EXPECT_EQ(qxCalcNodeMotionCore(&m, nullptr, nullptr, &n[2], 2, p.motion, 2, 1.0f), 2);

    std::vector<QXS_TRS> trs(3);
    qxCalcTRSListMotion(trs.data(), p.object, p.motion, 1.0f);
    EXPECT_EQ(trs[0].translation.x, 1.0f);
    EXPECT_EQ(trs[0].scale.z, 4.0f);
    EXPECT_EQ(trs[1].translation.y, 7.0f);  // rest values where no track drives
    EXPECT_EQ(trs[2].translation.x, 3.0f);
}

TEST(QxNodeMotion, ActiveRangeAndTrackPlayRange) {
    QxTrack late = TranslateX(0, {{0, 0}, {10, 10}});
    late.Active(5, 20).Play(0, 10);
    late.interp = kQxInterpLinear | kQxPlayMirror;
    Posed p = Build({QxNode(-1, {-1, 0, 0})}, kQxMotionNode | kQxPlayClamp, 0, 20, {late});
    EXPECT_EQ(CoreMatrix(p, 0, 4.0f).m[12], -1.0f);  // before the active range: the stored value
    EXPECT_EQ(CoreMatrix(p, 0, 13.0f).m[12], 7.0f);  // mirrored back
    EXPECT_EQ(CoreMatrix(p, 0, 21.0f).m[12], -1.0f);
}

TEST(QxNodeMotion, HideTracksOnlyWithConstantKeys) {
    std::vector<QXS_KEY_S32_1> keys = {{0, 0}, {4, 1}, {8, 0}};
    Posed p = Build({QxNode(-1), QxNode(0)}, kQxMotionNode | kQxPlayClamp, 0, 10,
                    {QxKeyTrack(kQxTrackHide, kConstant, 0, keys),
                     QxKeyTrack(kQxTrackHide, kLinear, 1, keys)});
    struct Case { int node; float frame; int hide; };
    for (const Case& c : {Case{0, 2, 0}, Case{0, 5, 1}, Case{0, 9, 0}, Case{1, 5, 0}}) {
        int hide = -1;
        CoreMatrix(p, c.node, c.frame, &hide);
        EXPECT_EQ(hide, c.hide) << c.node << " " << c.frame;
    }
}

QXS_USERMOTION_CALLBACK_VAL g_seen[4];
int g_calls = 0;
void Record(QXS_USERMOTION_CALLBACK_VAL* v) {
    if (g_calls < 4) g_seen[g_calls] = *v;
    ++g_calls;
}

TEST(QxNodeMotion, UserDataReachesTheCallback) {
    QxTrack u = QxKeyTrack(kQxTrackUserU1, kQxInterpTrigger, 0, std::vector<QXS_KEY_U1>{{2, 0xABCD0001u}});
    QxTrack f = QxKeyTrack(kQxTrackUserF1, kLinear, 0, std::vector<QXS_KEY_F1>{{0, 0}, {10, 5}});
    Posed p = Build({QxNode(-1)}, kQxMotionNode | kQxPlayClamp, 0, 10, {u, f});
    g_calls = 0;
    qxSetNodeUserMotionCallback(nullptr);
    CoreMatrix(p, 0, 2.0f);
    EXPECT_EQ(g_calls, 0);
    qxSetNodeUserMotionCallback(Record);
    EXPECT_EQ(qxGetNodeUserMotionCallback(), &Record);
    CoreMatrix(p, 0, 2.0f);
    ASSERT_EQ(g_calls, 2);
    EXPECT_EQ(g_seen[0].value, 0xABCD0001u);
    EXPECT_EQ(g_seen[0].subMotionIndex, 0);
    EXPECT_EQ(g_seen[0].trackFlags, kQxTrackUserU1);
    EXPECT_EQ(g_seen[0].interp, kQxInterpTrigger);
    EXPECT_EQ(g_seen[0].motion, p.motion);
    EXPECT_EQ(g_seen[0].frame, 2.0f);
    EXPECT_FLOAT_EQ(g_seen[1].fvalue, 1.0f);
    g_calls = 0;
    CoreMatrix(p, 0, 5.0f);  // the trigger is off: only the float track calls
    EXPECT_EQ(g_calls, 1);
    g_calls = 0;
    QXS_TRS trs;
    qxCalcTRSMotion(&trs, p.object, 0, p.motion, 2.0f);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(g_seen[0].object, p.object);
    qxSetNodeUserMotionCallback(nullptr);
}

// Wrong kinds and layouts are skipped; a 16-bit single angle of another kind keeps its value
// and still counts as evaluated.
TEST(QxMotionDispatch, UnsupportedKindsAndLayouts) {
    QXS_SUBMOTION sub = {};  // no keys: only the layout checks run
    float v[3] = {1, 1, 1};
    int32_t angles[3] = {5, 5, 5};
    QXS_QUATERNION q;
    struct Case { uint32_t flags, interp; int translate, rotate; };
    const Case cases[] = {
        {kQxTrackTranslateX | kQxTrackTranslateY, kQxInterpLinear, 0, -1},
        {kQxTrackTranslate, kQxInterpBezier, 0, -1},
        {kQxTrackTranslateZ, kQxInterpTrigger, 0, -1},
        {kQxTrackRotateX | kQxTrackRotateY, kQxInterpLinear, -1, 0},
        {kQxTrackRotateX, kQxInterpLerp, -1, 0},
        {kQxTrackQuaternion, kQxInterpLinear, -1, 0},
        {kQxTrackRotate, kQxInterpBezier, -1, 0},
    };
    for (const auto& c : cases) {
        sub.flags = c.flags;
        sub.interp = c.interp;
        if (c.translate >= 0) {
            EXPECT_EQ(qxCalcMotionTranslate(&sub, 0.0f, v), c.translate) << std::hex << c.flags;
        }
        if (c.rotate >= 0) {
            EXPECT_EQ(qxCalcMotionRotate(&sub, 0.0f, angles, &q, 0), c.rotate) << std::hex << c.flags;
        }
    }
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(angles[0], 5);

    QxTrack t16 = QxKeyTrack(kQxTrackRotateY | kQxTrackValue16, kQxInterpBezier, 0, std::vector<QXS_KEY_A16_1>{{0, -2}});
    QxTrack tz = QxKeyTrack(kQxTrackTranslateZ, kQxInterpSISpline, 0,
                            std::vector<QXS_KEY_F1_SISPLINE>{{0, 0, 0, 0}, {2, 4, 0, 0}});
    QxTrack hide = QxKeyTrack(kQxTrackHide, kQxInterpConstant, 0, std::vector<QXS_KEY_S32_1>{{0, 1}});
    Posed p = Build({QxNode(-1)}, kQxMotionNode, 0, 1, {t16, tz, hide});
    const QXS_SUBMOTION* subs = p.motion->subMotions.get();
    EXPECT_EQ(qxCalcMotionRotate(&subs[0], 0.0f, angles, &q, 0), 1);
    EXPECT_EQ(angles[1], 5);
    QXS_SUBMOTION as16 = subs[0];
    as16.interp = kQxInterpConstant;
    EXPECT_EQ(qxCalcMotionRotate(&as16, 0.0f, angles, &q, 0), 1);
    EXPECT_EQ(angles[1], -2);  // sign-extended
    EXPECT_EQ(qxCalcMotionTranslate(&subs[1], 1.0f, v), 1);
    EXPECT_EQ(v[2], 2.0f);
    EXPECT_EQ(qxCalcMotionNodeHide(&subs[2], 0.0f), 1);
}

// Euler tracks of the blending kinds yield quaternions in the order given.
TEST(QxMotionDispatch, EulerTracksBlendIntoQuaternions) {
    const std::vector<QXS_KEY_A16_3> k16 = {{0, {0, 0, 0}}, {4, {0x800, 0x1000, 0}}, {8, {0, 0x2000, 0x100}}};
    const std::vector<QXS_KEY_A32_3> k32 = {{0, {0, 0, 0}}, {4, {0x800, 0x1000, 0}}, {8, {0, 0x2000, 0x100}}};
    Posed p = Build({QxNode(-1)}, kQxMotionNode, 0, 8,
                    {QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kQxInterpSquad, 0, k16),
                     QxKeyTrack(kQxTrackRotate | kQxTrackValue32, kQxInterpLerp, 0, k32),
                     QxKeyTrack(kQxTrackRotate, kQxInterpSlerp, 0, k32)});
    const QXS_SUBMOTION* subs = p.motion->subMotions.get();
    int32_t angles[3] = {};
    QXS_QUATERNION got, expect;
    EXPECT_EQ(qxCalcMotionRotate(&subs[0], 5.0f, angles, &got, kQxRotOrderXZY), 2);
    qxInterpolateSquadA16_3(k16.data(), 3, 5.0f, &expect, kQxRotOrderXZY);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    EXPECT_EQ(qxCalcMotionRotate(&subs[1], 5.0f, angles, &got, 0), 2);
    qxInterpolateLerpA32_3(k32.data(), 3, 5.0f, &expect, 0);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    EXPECT_EQ(qxCalcMotionRotate(&subs[2], 5.0f, angles, &got, kQxRotOrderZXY), 2);
    qxInterpolateSlerpA32_3(k32.data(), 3, 5.0f, &expect, kQxRotOrderZXY);
    EXPECT_TRUE(QxQuatNear(got, expect, 0.0f));
    EXPECT_EQ(angles[0], 0);  // quaternion results leave the angles alone
}

// Quaternion results rotate through the matrix of the quaternion; angle-only results are
// rebuilt into the node's order on the TRS path.
TEST(QxNodeMotion, RotationResultsOnBothPaths) {
    QXS_QUATERNION q;
    qxMakeRotateAxisQuaternion(&q, 0, 1, 0, 0x2000);
    QxTrack quat = QxKeyTrack(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, 0, std::vector<QXS_KEY_QUAT_4>{{0, q}});
    QxTrack euler = QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kLinear, 1,
                               std::vector<QXS_KEY_A16_3>{{0, {0x100, 0x200, 0x300}}, {10, {0x300, 0x200, 0x100}}});
    Posed p = Build({QxNode(-1, {0, 0, 0}, {0x111, 0, 0}), QxNode(0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, kQxNodeOrderZXY)},
                    kQxMotionNode | kQxPlayClamp, 0, 10, {quat, euler});
    QXS_MATRIX expect;
    qxMakeQuaternionMatrix(&expect, &q);
    EXPECT_TRUE(QxMatrixNear(CoreMatrix(p, 0, 3.0f), expect, 0.0f));
    QXS_MATRIX e1 = qxgUnitMatrix;
    qxRotateZXYMatrixFast(&e1, 0x200, 0x200, 0x200);
    EXPECT_TRUE(QxMatrixNear(CoreMatrix(p, 1, 5.0f), e1, 0.0f));

    int t, r, s;
    QXS_VECTORFAST tv, sv;
    QXS_QUATERNION rq, inv;
    qxCalcNodeMotionTRSCore(&t, &r, &s, &tv, &sv, &rq, &inv, &p.object->nodes[0], 0, p.motion, 0, 3.0f);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(t, 0);
    EXPECT_TRUE(QxQuatNear(rq, q, 0.0f));
    QXS_QUATERNION rest, restInv;
    qxMakeRotateXYZQuaternion(&rest, 0x111, 0, 0);
    qxInvertQuaternion(&restInv, &rest);
    EXPECT_TRUE(QxQuatNear(inv, restInv, 0.0f));
    qxCalcNodeMotionTRSCore(&t, &r, &s, &tv, &sv, &rq, nullptr, &p.object->nodes[1], 1, p.motion, 1, 5.0f);
    EXPECT_EQ(r, 1);
    QXS_QUATERNION zxy;
    qxMakeRotateZXYQuaternion(&zxy, 0x200, 0x200, 0x200);
    EXPECT_TRUE(QxQuatNear(rq, zxy, 0.0f));
}

// A header without a mode bit, or a trigger range that excludes the frame, poses the rest;
// a motion of another kind changes nothing.
TEST(QxNodeMotion, RestPoseAndWrongKind) {
    const int32_t angles[3] = {0, 0x400, 0};
    std::vector<QxTrack> tracks = {TranslateX(0, {{0, 5}, {10, 15}})};
    for (uint32_t header : {kQxMotionNode, kQxMotionNode | kQxPlayTrigger}) {
        Posed p = Build({QxNode(-1, {1, 2, 3}, angles, {2, 2, 2})}, header, 0, 10, tracks);
        QXS_TRS trs, rest;
        std::memset(&trs, 0, sizeof trs);  // the w words are never written
        std::memset(&rest, 0, sizeof rest);
        qxCalcTRS(&rest, p.object, 0);
        qxCalcTRSMotion(&trs, p.object, 0, p.motion, 12.0f);
        EXPECT_EQ(std::memcmp(&trs, &rest, sizeof trs), 0) << std::hex << header;
        qxCalcTRSListMotion(&trs, p.object, p.motion, 12.0f);
        EXPECT_EQ(trs.translation.x, 1.0f);
        EXPECT_EQ(trs.scale.y, 2.0f);
    }
    Posed cam = Build({QxNode(-1)}, kQxMotionCamera | kQxPlayClamp, 0, 10, tracks);
    QXS_TRS untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    QXS_TRS copy = untouched;
    qxCalcTRSListMotion(&untouched, cam.object, cam.motion, 1.0f);
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);
    Posed trig = Build({QxNode(-1)}, kQxMotionNode | kQxPlayTrigger, 0, 10, tracks);
    QXS_TRS live;
    qxCalcTRSMotion(&live, trig.object, 0, trig.motion, 5.0f);
    EXPECT_EQ(live.translation.x, 10.0f);
}

}  // namespace

namespace {

// The TRS path twice: asked for the rest rotation's inverse (which makes the rest quaternion
// before the tracks) and not (which makes it only where no track gives one).
void ExpectSameRotationEitherWay(const Posed& p, int node, float frame) {
    int t[2], r[2], s[2];
    QXS_VECTORFAST tv[2], sv[2];
    QXS_QUATERNION q[2], inv;
    // Whatever lanes a path leaves unwritten hold the same bytes on both.
    std::memset(q, 0x5a, sizeof q);
    std::memset(tv, 0x5a, sizeof tv);
    std::memset(sv, 0x5a, sizeof sv);
    const QXS_NODE* n = &p.object->nodes[node];
    qxCalcNodeMotionTRSCore(&t[1], &r[1], &s[1], &tv[1], &sv[1], &q[1], nullptr, n, node, p.motion, 0, frame);
    qxCalcNodeMotionTRSCore(&t[0], &r[0], &s[0], &tv[0], &sv[0], &q[0], &inv, n, node, p.motion, 0, frame);
    EXPECT_EQ(std::memcmp(&q[0], &q[1], sizeof q[0]), 0) << "node " << node << " frame " << frame;
    EXPECT_EQ(r[0], r[1]);
    EXPECT_EQ(t[0], t[1]);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_EQ(std::memcmp(&tv[0], &tv[1], sizeof tv[0]), 0);
    EXPECT_EQ(std::memcmp(&sv[0], &sv[1], sizeof sv[0]), 0);
}

}  // namespace

// Nodes whose rotation comes from angles, from quaternion keys, from an empty quaternion track,
// from angles then quaternions, or from no track at all (rest angles, no rotation, an IK role).
TEST(QxNodeMotion, RestRotationOnlyWhereNoTrackGivesOneChangesNoBit) {
    QXS_QUATERNION qa, qb;
    qxMakeRotateAxisQuaternion(&qa, 0, 1, 0, 0x2000);
    qxMakeRotateAxisQuaternion(&qb, 1, 0, 0, 0x1234);
    const int32_t rest[3] = {0x123, 0x456, 0x789};
    std::vector<QXS_NODE> nodes;
    for (uint32_t flags : {0u, kQxNodeOrderZXY, kQxNodeOrderXZY, kQxNodeNoRotation, kQxNodeIk2Middle, 0u, 0u, 0u})
        nodes.push_back(QxNode(int(nodes.size()) - 1, {0, 1, 0}, rest, {1, 1, 1}, flags));
    using Quats = std::vector<QXS_KEY_QUAT_4>;
    const uint32_t slerp = kQxInterpSlerp | kQxPlayClamp;
    std::vector<QxTrack> tracks = {
        QxKeyTrack(kQxTrackQuaternion, slerp, 0, Quats{{0, qa}, {10, qb}}),
        QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kLinear, 1,
                   std::vector<QXS_KEY_A16_3>{{0, {0x100, 0x200, 0x300}}, {10, {0x300, 0x200, 0x100}}}),
        QxKeyTrack(kQxTrackRotate | kQxTrackValue16, slerp, 2,
                   std::vector<QXS_KEY_A16_3>{{0, {0x100, 0x200, 0x300}}, {10, {0x300, 0x2000, 0x100}}}),
        QxKeyTrack(kQxTrackQuaternion, slerp, 3, Quats{{0, qa}, {10, qb}}),
        TranslateX(4, {{0, 1}, {10, 2}}),
        QxKeyTrack(kQxTrackQuaternion, slerp, 5, Quats{}),
        QxKeyTrack(kQxTrackRotateY | kQxTrackValue32, kLinear, 6, std::vector<QXS_KEY_A32_1>{{0, 0}, {10, 0x4000}}),
        QxKeyTrack(kQxTrackQuaternion, slerp, 6, Quats{{2, qb}, {8, qa}}).Active(4, 10),
        TranslateX(7, {{0, 1}, {10, 2}}),
    };
    Posed p = Build(nodes, kQxMotionNode | kQxPlayClamp, 0, 10, tracks);
    for (int node = 0; node < int(nodes.size()); ++node)
        for (float frame : {-1.0f, 0.0f, 2.5f, 3.0f, 5.0f, 9.75f, 10.0f, 12.0f}) ExpectSameRotationEitherWay(p, node, frame);
}
// An empty quaternion track counts as a rotation and leaves the rest rotation in place.
TEST(QxNodeMotion, EmptyQuaternionTrackKeepsTheRestRotation) {
    const int32_t rest[3] = {0x123, 0x456, 0x789};
    Posed p = Build({QxNode(-1, {0, 1, 0}, rest)}, kQxMotionNode | kQxPlayClamp, 0, 10,
                    {QxKeyTrack(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, 0, std::vector<QXS_KEY_QUAT_4>{})});
    int t, r, s;
    QXS_VECTORFAST tv, sv;
    QXS_QUATERNION q = {9, 9, 9, 9}, expect;
    qxCalcNodeMotionTRSCore(&t, &r, &s, &tv, &sv, &q, nullptr, &p.object->nodes[0], 0, p.motion, 0, 3.0f);
    qxMakeRotateXYZQuaternion(&expect, rest[0], rest[1], rest[2]);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(std::memcmp(&q, &expect, sizeof q), 0);
}

// The rest pose of a node record is made again when the record's angles or order changed since
// the last time (data loaded where other data was), and is the same made once or many times.
TEST(QxNodeMotion, RestRotationFollowsTheNodeRecordsAngles) {
    const int32_t rest[3] = {0x123, 0x456, 0x789};
    Posed p = Build({QxNode(-1, {0, 1, 0}, rest), QxNode(0, {0, 1, 0}, rest, {1, 1, 1}, kQxNodeOrderZXY)},
                    kQxMotionNode | kQxPlayClamp, 0, 10, {});
    QXS_NODE* nodes = const_cast<QXS_NODE*>(p.object->nodes.get());
    struct Case { int32_t angles[3]; uint32_t order; };
    const Case cases[] = {{{0x123, 0x456, 0x789}, 0}, {{0x123, 0x456, 0x789}, 0},
                          {{0x123, 0x456, 0x78a}, 0}, {{0x123, 0x456, 0x78a}, kQxNodeOrderXZY},
                          {{0, 0, 0}, kQxNodeOrderZXY}, {{-0x4000, 0x2000, 0x10000}, 0}};
    for (const Case& c : cases) {
        for (int n = 0; n < 2; ++n) {
            for (int a = 0; a < 3; ++a) nodes[n].rotation[a] = c.angles[a];
            nodes[n].flags = (nodes[n].flags & ~kQxNodeOrderMask) | c.order;
            QXS_TRS trs;
            qxCalcTRS(&trs, p.object, n);
            QXS_QUATERNION want;
            qxRotXYZtoQuat(&want, c.angles[0], c.angles[1], c.angles[2], int(c.order));
            EXPECT_EQ(std::memcmp(&trs.rotation, &want, sizeof want), 0) << std::hex << c.angles[2] << " " << c.order;
        }
    }
}
