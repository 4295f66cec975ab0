// Light slots written into GL: class order and limits, colours, positions and cones, the
// counts and fall-off values the shader reads; records filling slots; light motions.
#include "tests/support/gl_test_context.h"

#include <cmath>
#include <cstring>

#include "qxlib/Light/qxlight.h"
#include "qxlib/Node/qxmotion.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Fills the library's light slots, has them written out with qxPutLightSettings, and compares GL's
// lights and the fall-off and angle values with expected numbers. Tests of the slots alone need no
// GL context and read qxgLight directly. The motion tests build a light record and its tracks in
// one placed image, evaluate a frame into a zeroed output buffer and inspect the copy. The slots
// are global, so the tests start from qxInitLight.
struct LightGL {
    float position[4];
    float diffuse[4];
    float spotDirection[3];
    float cutoff;
    float quadratic;
};

// Reads light n of the current context. GL returns the position as it was transformed when set, so
// a test with a light matrix sees the moved position and not the slot's.
LightGL ReadLight(int n) {
    LightGL l = {};
    glGetLightfv(GL_LIGHT0 + n, GL_POSITION, l.position);
    glGetLightfv(GL_LIGHT0 + n, GL_DIFFUSE, l.diffuse);
    glGetLightfv(GL_LIGHT0 + n, GL_SPOT_DIRECTION, l.spotDirection);
    glGetLightfv(GL_LIGHT0 + n, GL_SPOT_CUTOFF, &l.cutoff);
    glGetLightfv(GL_LIGHT0 + n, GL_QUADRATIC_ATTENUATION, &l.quadratic);
    return l;
}

class QxLightGL : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a context the test is skipped, or fails where a display is required. Either way
        // googletest leaves out the test body but still runs TearDown.
        if (!ctx_.Open(8, 8)) {
            if (ZvTestRequireDisplay()) FAIL() << ctx_.Reason();
            GTEST_SKIP() << ctx_.Reason();
        }
        qxInitLight();
    }
    // The reset needs no context, as the QxLight tests below show, so it can also run after a
    // failed Open.
    void TearDown() override { qxInitLight(); }

    // A parallel light in slot i pointing along (dx, 0, 0).
    static void Parallel(int slot, float dx) {
        qxSetLightType(slot, kQxLightParallel);
        qxSetLightDirection(slot, dx, 0.0f, 0.0f);
        qxSetLightSwitch(slot, 1);
    }

    GlTestContext ctx_;
};

TEST_F(QxLightGL, AClassHoldsFourLightsAndTheRestAreSwitchedOff) {
    // Six parallel lights with directions 1 to 6 along x compete for the four places of their
    // class; the lowest slots win.
    for (int i = 0; i < 6; ++i) Parallel(i, float(i + 1));
    qxPutLightSettings();
    EXPECT_EQ(qxgNumParallelLight, 4);
    EXPECT_EQ(qxgNumPointLight, 0);
    EXPECT_EQ(qxgNumSpotLight, 0);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + n)) << n;
        const LightGL l = ReadLight(n);
        // A parallel light is stored as the reversed direction: slot 2 points along 3, so GL light
        // 2 has x = -3.
        EXPECT_EQ(l.position[0], -float(n + 1)) << n;  // towards the light, w = 0
        EXPECT_EQ(l.position[3], 0.0f) << n;
    }
    for (int n = 4; n < 8; ++n) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + n)) << n;
    // The surplus is cleared in the slots themselves, not merely left out of GL, so it stays off
    // until it is switched on again.
    EXPECT_EQ(qxgLight.slot[4].on, 0);
    EXPECT_EQ(qxgLight.slot[5].on, 0);
    EXPECT_EQ(qxgLight.slot[3].on, 1);
}

TEST_F(QxLightGL, ClassesTakeGLLightsParallelPointSpotThenUncounted) {
    // The slots are filled against the class order, so handing out GL lights in slot order would
    // fail the checks below. The standard GL light is in none of the three counts.
    qxSetLightType(0, kQxLightStandardGL);
    qxSetLightPosition(0, 7, 7, 7);
    qxSetLightSwitch(0, 1);
    qxSetLightType(1, kQxLightPoint);
    qxSetLightPosition(1, 1, 2, 3);
    qxSetLightSwitch(1, 1);
    qxSetLightType(2, kQxLightRotationSpot);
    qxSetLightPosition(2, 4, 5, 6);
    qxSetLightSwitch(2, 1);
    Parallel(3, 1.0f);
    qxPutLightSettings();
    EXPECT_EQ(qxgNumParallelLight, 1);
    EXPECT_EQ(qxgNumPointLight, 1);
    EXPECT_EQ(qxgNumSpotLight, 1);
    EXPECT_EQ(ReadLight(0).position[0], -1.0f);  // slot 3
    EXPECT_EQ(ReadLight(1).position[0], 1.0f);   // slot 1
    EXPECT_EQ(ReadLight(2).position[0], 4.0f);   // slot 2
    EXPECT_EQ(ReadLight(3).position[0], 7.0f);   // slot 0, after every counted light
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT4));
}

TEST_F(QxLightGL, PositionsAreGivenInWorldSpaceThroughTheLightMatrix) {
    QXS_MATRIX view;
    // The translation by 10 moves the light's x from 1 to 11 and leaves y at 2.
    qxMakeTranslateMatrix(&view, 10.0f, 0.0f, 0.0f);
    qxSetLightMatrix(&view);
    qxSetLightType(0, kQxLightPoint);
    qxSetLightPosition(0, 1, 2, 3);
    qxSetLightSwitch(0, 1);
    qxPutLightSettings();
    const LightGL l = ReadLight(0);  // GL keeps light positions in eye space
    EXPECT_EQ(l.position[0], 11.0f);
    EXPECT_EQ(l.position[1], 2.0f);
    EXPECT_EQ(l.position[3], 1.0f);
}

TEST_F(QxLightGL, IntensityScalesColoursButNotAlpha) {
    qxSetLightType(0, kQxLightPoint);
    qxSetLightDiffuseGL(0, 1.0f, 0.5f, 0.25f);
    // If intensity scaled alpha as well, 0.75 would come back as 1.5.
    qxSetLightAlpha(0, 0.75f);
    qxSetLightIntensity(0, 2.0f);
    qxSetLightSwitch(0, 1);
    qxPutLightSettings();
    const LightGL l = ReadLight(0);
    EXPECT_EQ(l.diffuse[0], 2.0f);
    EXPECT_EQ(l.diffuse[1], 1.0f);
    EXPECT_EQ(l.diffuse[2], 0.5f);
    EXPECT_EQ(l.diffuse[3], 0.75f);
    EXPECT_EQ(qxgLight.slot[0].diffuse[0], 1.0f);  // the slot keeps its own colour
}

// The scale is 1 / (end - start): from 10 to 20 it is 0.1. When the end isn't beyond the start, or
// an input is not a number, 1e12 stands in for the quotient.
struct FallOffCase {
    float start, end;
    float scale;
};
const FallOffCase kPointFallOff[] = {
    {10.0f, 20.0f, 0.1f},
    {5.0f, 5.0f, 1e12f},       // no span
    {20.0f, 10.0f, 1e12f},     // end before start
    {NAN, 10.0f, 1e12f},       // nothing undefined reaches the shader
};

TEST_F(QxLightGL, PointFallOffScale) {
    for (const auto& c : kPointFallOff) {
        // A fresh state for each row, so nothing from the row before takes part.
        qxInitLight();
        qxSetLightType(0, kQxLightPoint);
        qxSetLightFallOff(0, c.start, c.end);
        qxSetLightSwitch(0, 1);
        qxPutLightSettings();
        EXPECT_FLOAT_EQ(qxgPointLightFallOffScale[0], c.scale) << c.start << " " << c.end;
        // The end passes through unchanged even when the span is unusable; the scale alone is
        // replaced.
        EXPECT_EQ(qxgPointLightFallOffEnd[0], c.end) << c.start;
    }
}

// Angles are 16-bit turns, with 0x10000 a full circle, so 0x1000 is 22.5 degrees and 0x2000 is 45.
// The scale is 1 / (cos outer - cos inner). It is negative because the cosine falls as the angle
// grows: 1 / (0.7071 - 0.9239) is about -4.6. The hard edge keeps that sign with -1e12.
struct ConeCase {
    int32_t inner, outer;
    float scale;
};
const ConeCase kCones[] = {
    {0x1000, 0x2000, 1.0f / (qxCos(0x2000) - qxCos(0x1000))},
    {0x2000, 0x1000, -1e12f},  // inner wider than outer: a hard edge
    {0x1800, 0x1800, -1e12f},  // no width: a hard edge, not a division by zero
};

TEST_F(QxLightGL, SpotAngleScale) {
    for (const auto& c : kCones) {
        qxInitLight();
        qxSetLightType(0, kQxLightRotationSpot);
        qxSetLightAngle(0, c.inner, c.outer);
        qxSetLightFallOff(0, 1.0f, 3.0f);
        qxSetLightSwitch(0, 1);
        qxPutLightSettings();
        // Entry 0 of the spot arrays is meaningful only once a spot has been counted, so the row
        // stops here otherwise.
        ASSERT_EQ(qxgNumSpotLight, 1);
        EXPECT_FLOAT_EQ(qxgSpotLightAngleScale[0], c.scale) << std::hex << c.inner << " " << c.outer;
        // The span from 1 to 3 gives 1 / 2.
        EXPECT_FLOAT_EQ(qxgSpotLightFallOffScale[0], 0.5f);
        EXPECT_EQ(qxgSpotLightFallOffEnd[0], 3.0f);
        // GL's cutoff comes from the outer angle, in degrees: 0x1800 gives 33.75. The inner angle
        // has no part in it.
        EXPECT_FLOAT_EQ(ReadLight(0).cutoff, float(c.outer) * 360.0f / 65536.0f);
    }
}

TEST_F(QxLightGL, TargetRecordsAimFromTheirPositions) {
    const float white[4] = {1, 1, 1, 1};
    QXS_LIGHT_TARGETSPOT spot;
    // The spot sits at the origin and aims at (0, 0, -5). The direction is normalised, so GL reads
    // back -1 and not -5.
    qxSetUpTargetSpotLight(&spot, white, 1.0f, 0, 0, 0, 0, 0, -5, 0x1000, 0x2000, 1, 2);
    qxSetLight(0, &spot, kQxLightTargetSpot);
    QXS_LIGHT_TARGETDIRECTIONAL dir;
    // From (0, 3, 0) to the origin the light points down y. Its GL position is the reverse of that
    // unit direction, hence y = 1 rather than 3.
    qxSetUpTargetDirectionalLight(&dir, white, 1.0f, 0, 3, 0, 0, 0, 0, 1, 2, 3, 4);
    qxSetLight(1, &dir, kQxLightTargetDirectional);
    qxSetLightSwitch(0, 1);
    qxSetLightSwitch(1, 1);
    qxPutLightSettings();
    const LightGL d = ReadLight(0);  // the directional light is parallel: GL light 0
    EXPECT_EQ(d.position[1], 1.0f);
    EXPECT_EQ(d.position[3], 0.0f);
    // A cutoff of 180 is GL's value for a light without a cone.
    EXPECT_EQ(d.cutoff, 180.0f);
    const LightGL s = ReadLight(1);
    EXPECT_EQ(s.spotDirection[2], -1.0f);
    EXPECT_EQ(s.position[3], 1.0f);
    EXPECT_FLOAT_EQ(s.cutoff, 45.0f);
    // One over the square of the fall-off start, which is 1 here.
    EXPECT_EQ(s.quadratic, 1.0f);
}

TEST(QxLight, FallOffSetsQuadraticAttenuation) {
    qxInitLight();
    qxSetLightFallOff(0, 0.0f, 4.0f);
    EXPECT_EQ(qxgLight.slot[0].quadraticAttenuation, 1e12f);
    qxSetLightFallOff(0, 2.0f, 4.0f);
    // 1 / (2 * 2), from the start alone. The point record further down, with start 4 and end 8,
    // gives 1 / 16 and confirms the square.
    EXPECT_EQ(qxgLight.slot[0].quadraticAttenuation, 0.25f);
    EXPECT_EQ(qxgLight.slot[0].constantAttenuation, 1.0f);
}

TEST(QxLight, SlotsOutsideTheEightAreIgnored) {
    qxInitLight();
    const QXS_LIGHTSTATE before = qxgLight;
    const float white[4] = {1, 1, 1, 1};
    QXS_LIGHT_PARALLEL p;
    qxSetUpParallelLight(&p, white, 3.0f, 1, 0, 0);
    // The values on both sides of the valid range 0 to 7, and one far beyond it.
    for (int slot : {-1, 8, 1000}) {
        qxSetLightSwitch(slot, 1);
        qxSetLightColor(slot, 0, 0, 0);
        qxSetLightRotation(slot, 1, 1, 2, 3);
        qxSetLight(slot, &p, kQxLightParallel);
    }
    // Comparing the whole state also catches a write that lands in a neighbouring slot or in a
    // field outside the slots.
    EXPECT_EQ(std::memcmp(&before, &qxgLight, sizeof before), 0);
}

// The expected direction is (0, 0, -1) turned by the three angles, where 0x4000 is 90 degrees. The
// order number decides which axis turns first. With x and z at 90 degrees, order 0 turns about x
// to (0, 1, 0) and then about z to (-1, 0, 0). Order 4 turns about z first, which leaves the
// vector alone, and ends at (0, 1, 0).
struct RotationCase {
    int32_t order, x, y, z;
    QXS_VECTOR direction;
};
// The last row sets order 1 apart: x gives (0, 1, 0), z gives (-1, 0, 0), and y last gives (0, 0,
// 1).
const RotationCase kRotations[] = {
    {0, 0, 0, 0, {0, 0, -1}},       {1, 0, 0, 0, {0, 0, -1}},      {4, 0, 0, 0, {0, 0, -1}},
    {0, 0, 0x4000, 0, {-1, 0, 0}},  {0, 0x4000, 0, 0x4000, {-1, 0, 0}},
    {4, 0x4000, 0, 0x4000, {0, 1, 0}}, {1, 0x4000, 0, 0x4000, {-1, 0, 0}},
    {1, 0x4000, 0x4000, 0x4000, {0, 0, 1}},
};

TEST(QxLight, RotationGivesTheDirectionOfEachOrder) {
    for (const auto& c : kRotations) {
        qxInitLight();
        qxSetLightRotation(2, c.order, c.x, c.y, c.z);
        const QXS_VECTOR& d = qxgLight.slot[2].direction;
        EXPECT_NEAR(d.x, c.direction.x, 1e-6) << c.order << " " << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(d.y, c.direction.y, 1e-6) << c.order << " " << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(d.z, c.direction.z, 1e-6) << c.order << " " << c.x << " " << c.y << " " << c.z;
        // The slot keeps the raw angles beside the direction computed from them.
        EXPECT_EQ(qxgLight.slot[2].rotation[1], c.y);
    }
}

TEST(QxLight, RecordsFillSlotsByType) {
    qxInitLight();
    const float color[4] = {0.5f, 0.25f, 1.0f, 0.5f};
    QXS_LIGHT_POINT point;
    // After the colour come intensity 2, the position (1, 2, 3) and the fall-off from 4 to 8.
    qxSetUpPointLight(&point, color, 2.0f, 1, 2, 3, 4, 8);
    qxSetLight(1, &point, kQxLightPoint);
    const QXS_LIGHTSLOT& s = qxgLight.slot[1];
    EXPECT_EQ(s.type, kQxLightPoint);
    EXPECT_EQ(s.diffuse[1], 0.25f);
    EXPECT_EQ(s.specular[2], 1.0f);
    EXPECT_EQ(s.diffuse[3], 1.0f);  // the record's alpha is not taken
    EXPECT_EQ(s.ambient[0], 0.0f);
    EXPECT_EQ(s.intensity, 2.0f);
    EXPECT_EQ(s.position[2], 3.0f);
    EXPECT_EQ(s.position[3], 1.0f);
    EXPECT_EQ(s.fallOffEnd, 8.0f);
    EXPECT_EQ(s.quadraticAttenuation, 1.0f / 16.0f);

    const float a[4] = {0.1f, 0.1f, 0.1f, 1}, d[4] = {1, 0, 0, 1}, sp[4] = {0, 1, 0, 1}, pos[4] = {1, 2, 3, 0};
    QXS_LIGHT_STANDARDGL gl;
    qxSetUpStandardLightGL(&gl, a, d, sp, pos, 0, -1, 0, 2.0f, 30.0f, 1.0f, 0.5f, 0.25f);
    // Set to 5 beforehand, so the 1 expected below proves that a standard GL record resets the
    // intensity instead of leaving it alone.
    qxSetLightIntensity(2, 5.0f);
    qxSetLight(2, &gl, kQxLightStandardGL);
    const QXS_LIGHTSLOT& g = qxgLight.slot[2];
    EXPECT_EQ(g.intensity, 1.0f);
    // The record's own w of 0 is kept, unlike the point record above, which gets w = 1.
    EXPECT_EQ(g.position[3], 0.0f);
    EXPECT_EQ(g.direction.y, -1.0f);
    EXPECT_EQ(g.spotCutoff, 30.0f);
    EXPECT_EQ(g.linearAttenuation, 0.5f);

    qxSetLight(3, &point, 0x40);  // an unknown type: only the type is stored
    EXPECT_EQ(qxgLight.slot[3].type, 0x40u);
    // The point record carries intensity 2; finding 1 shows that it was not read.
    EXPECT_EQ(qxgLight.slot[3].intensity, 1.0f);
}

TEST(QxLight, RecordSizesByType) {
    // The last pair mixes two type bits and matches no single record, so it gets 100, the largest
    // size in the table.
    const std::pair<uint32_t, int> kSizes[] = {{0x1, 36},  {0x2, 44},  {0x4, 64},     {0x8, 68},
                                               {0x10, 64}, {0x20, 68}, {0x10000, 100}, {0x3, 100}};
    for (const auto& s : kSizes) EXPECT_EQ(qxEstimateLightBufferSize(s.first), s.second) << s.first;
}

// ---- light motion ---------------------------------------------------------------------------

struct LightScene {
    // The pointers below lead into this image and are usable only while it lives.
    QvifImage image;
    QXS_LIGHTPTR* light = nullptr;
    QXS_MOTION* motion = nullptr;
    QXS_LIGHTPTR* out = nullptr;
};

// Writes the light, its motion and an output area into one image. While writing, records are known
// by offsets; addresses exist only after Place, so the three pointers are fetched at the end.
template <class R>
LightScene MakeLightScene(uint32_t type, const R& record, uint32_t motionFlags, std::vector<QxTrack> tracks) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    const uint32_t ptr = w.Add(QXS_LIGHTPTR{type, {}});
    w.SetMain(ptr);
    // The pointer record was added with an empty link, which is filled in once the light record
    // has its own offset.
    w.Link(ptr, &QXS_LIGHTPTR::light, w.Add(record));
    w.EndChunk();
    const uint32_t motion = QxWriteMotion(w, motionFlags, 0.0f, 10.0f, std::move(tracks), kQxTagLightMotion);
    // Room for the pointer record and 100 bytes, the largest light record size. The zeros let a
    // test notice writes past a smaller record.
    const uint32_t out = w.AddZeros(sizeof(QXS_LIGHTPTR) + 100);
    LightScene s;
    s.image = w.Place();
    s.light = s.image.Get<QXS_LIGHTPTR>(ptr);
    s.motion = s.image.Get<QXS_MOTION>(motion);
    s.out = s.image.Get<QXS_LIGHTPTR>(out);
    return s;
}

constexpr uint32_t kPlay = kQxInterpLinear | kQxPlayClamp;
const float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};

TEST(QxLightMotion, TracksAnimateACopyOfTheRecord) {
    QXS_LIGHT_TARGETSPOT spot;
    qxSetUpTargetSpotLight(&spot, kGrey, 1.0f, 0, 0, 0, 0, 0, -1, 0x1000, 0x2000, 1, 2);
    // A word no track touches, to show that the rest of the record is copied along.
    spot.user = 0x55;
    LightScene s = MakeLightScene(
        kQxLightTargetSpot, spot, kQxMotionLight | kQxPlayClamp,
        {QxKeyTrack<QXS_KEY_F3>(kQxLightTrackColor, kPlay, 0, {{0.0f, {0, 0, 0}}, {10.0f, {1, 0.5f, 0.25f}}}),
         QxKeyTrack<QXS_KEY_F1>(kQxLightTrackIntensity, kPlay, 0, {{0.0f, 1.0f}, {10.0f, 3.0f}}),
         QxKeyTrack<QXS_KEY_F3>(kQxLightTrackPosition, kPlay, 0, {{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}}),
         QxKeyTrack<QXS_KEY_F1>(0x80000, kPlay, 0, {{0.0f, 0.0f}, {10.0f, 4.0f}}),  // target y alone
         QxKeyTrack<QXS_KEY_A16_1>(kQxLightTrackOuterAngle | kQxTrackValue16, kPlay, 0, {{0, 0x2000}, {10, 0x3000}}),
         QxKeyTrack<QXS_KEY_F1>(kQxLightTrackFallOffEnd, kPlay, 0, {{0.0f, 2.0f}, {10.0f, 12.0f}}),
         QxKeyTrack<QXS_KEY_F1>(kQxLightTrackRangeFar, kPlay, 0, {{0.0f, 7.0f}})});  // a spot has no range
    QXS_LIGHT_TARGETSPOT before;
    std::memcpy(&before, s.light->light.get(), sizeof before);
    // Frame 5 lies halfway through the ten-frame tracks, so each two-key track gives the mean of
    // its keys: intensity (1 + 3) / 2 = 2, outer angle between 0x2000 and 0x3000 = 0x2800,
    // fall-off end 7.
    qxCalcLightMotion(s.out, s.light, s.motion, 5.0f);
    EXPECT_EQ(s.out->type, kQxLightTargetSpot);
    const auto* r = static_cast<const QXS_LIGHT_TARGETSPOT*>(s.out->light.get());
    // The evaluated record is placed directly behind the pointer record in the output buffer, so
    // the caller must provide space for both.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(r), reinterpret_cast<const uint8_t*>(s.out) + sizeof(QXS_LIGHTPTR));
    EXPECT_EQ(r->user, 0x55u);
    EXPECT_EQ(r->color[0], 0.5f);
    EXPECT_EQ(r->color[2], 0.125f);
    EXPECT_EQ(r->color[3], 1.0f);
    EXPECT_EQ(r->intensity, 2.0f);
    EXPECT_EQ(r->position.x, 5.0f);
    EXPECT_EQ(r->target.y, 2.0f);
    // The track drives y alone, so the target keeps the record's z.
    EXPECT_EQ(r->target.z, -1.0f);
    EXPECT_EQ(r->innerAngle, 0x1000);
    EXPECT_EQ(r->outerAngle, 0x2800);
    EXPECT_EQ(r->fallOffEnd, 7.0f);
    EXPECT_EQ(r->fallOffStart, 1.0f);
    EXPECT_EQ(std::memcmp(&before, s.light->light.get(), sizeof before), 0);  // input untouched
}

TEST(QxLightMotion, PositionTracksTurnAParallelLight) {
    QXS_LIGHT_PARALLEL p;
    qxSetUpParallelLight(&p, kGrey, 1.0f, 0, 0, -1);
    LightScene s = MakeLightScene(kQxLightParallel, p, kQxMotionLight | kQxPlayClamp,
                                  {QxKeyTrack<QXS_KEY_F3>(kQxLightTrackPosition, kQxInterpConstant | kQxPlayClamp, 0,
                                                          {{0.0f, {0, -1, 0}}}),
                                   QxKeyTrack<QXS_KEY_F1>(kQxLightTrackFallOffEnd, kPlay, 0, {{0.0f, 9.0f}})});
    qxCalcLightMotion(s.out, s.light, s.motion, 3.0f);
    const auto* r = static_cast<const QXS_LIGHT_PARALLEL*>(s.out->light.get());
    // A parallel record has no position, so the position track writes its direction. It replaces
    // the whole vector: z goes from -1 to 0.
    EXPECT_EQ(r->direction.y, -1.0f);
    EXPECT_EQ(r->direction.z, 0.0f);
    // Nothing was written past the parallel record.
    const uint8_t* after = reinterpret_cast<const uint8_t*>(r + 1);
    // The fall-off track has no field in this record. If it were applied anyway, the bytes behind
    // the record would no longer be zero.
    for (size_t i = 0; i < 100 - sizeof *r; ++i) ASSERT_EQ(after[i], 0) << i;
}

TEST(QxLightMotion, RotationTracksWriteAnglesAndOtherKindsCopyOnly) {
    QXS_LIGHT_ROTATIONSPOT rs{};  // the builder leaves the owner word to the caller; it is compared whole below
    qxSetUpRotationSpotLight(&rs, kGrey, 1.0f, 0, 0, 0, 1, 0, 0, 0, 0x1000, 0x2000, 1, 2);
    const QxTrack rotate = QxKeyTrack<QXS_KEY_A32_3>(kQxTrackRotate | kQxTrackValue32, kPlay, 0,
                                                     {{0.0f, {0, 0, 0}}, {10.0f, {0x1000, 0x2000, 0x3000}}});
    LightScene s = MakeLightScene(kQxLightRotationSpot, rs, kQxMotionLight | kQxPlayClamp, {rotate});
    qxCalcLightMotion(s.out, s.light, s.motion, 5.0f);
    const auto* r = static_cast<const QXS_LIGHT_ROTATIONSPOT*>(s.out->light.get());
    // Half of each final angle: 0x1000 gives 0x800 and 0x3000 gives 0x1800. The order is not
    // animated and stays 1.
    EXPECT_EQ(r->rotation[0], 0x800);
    EXPECT_EQ(r->rotation[2], 0x1800);
    EXPECT_EQ(r->order, 1);

    // The same tracks under a node motion: the light is still copied to the output, but no track
    // is applied.
    LightScene n = MakeLightScene(kQxLightRotationSpot, rs, kQxMotionNode | kQxPlayClamp, {rotate});
    qxCalcLightMotion(n.out, n.light, n.motion, 5.0f);
    EXPECT_EQ(std::memcmp(n.out->light.get(), &rs, sizeof rs), 0);
}

TEST(QxLightMotion, TracksOutsideTheirActiveRangeAreSkipped) {
    QXS_LIGHT_POINT p;
    qxSetUpPointLight(&p, kGrey, 1.0f, 0, 0, 0, 1, 2);
    LightScene s = MakeLightScene(
        kQxLightPoint, p, kQxMotionLight | kQxPlayClamp,
        {QxKeyTrack<QXS_KEY_F1>(0x400000, kPlay, 0, {{0.0f, 0.0f}, {10.0f, 1.0f}}).Active(6.0f, 10.0f),  // green
         QxKeyTrack<QXS_KEY_F1>(0x200000, kPlay, 0, {{0.0f, 0.0f}, {10.0f, 1.0f}}).Active(0.0f, 6.0f)});  // red
    qxCalcLightMotion(s.out, s.light, s.motion, 4.0f);
    const auto* r = static_cast<const QXS_LIGHT_POINT*>(s.out->light.get());
    // Frame 4 is inside red's range 0 to 6, giving 4 / 10. Green starts at 6, so it keeps the grey
    // 0.5; applied by mistake, it would also read 0.4.
    EXPECT_FLOAT_EQ(r->color[0], 0.4f);
    EXPECT_EQ(r->color[1], 0.5f);
}

}  // namespace
