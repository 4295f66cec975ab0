// Scene fog: the stored values reach GL only through the switch, and fog off pushes GL's fog
// past the far clip distance.
#include "tests/support/gl_test_context.h"

#include "qxlib/Fog/qxfog.h"
#include "qxlib/System/qxsystem.h"

namespace {

// Checks fog by reading GL state back and by drawing one quad. Two small helpers query GL's fog
// values and mode, and the tests compare these with what the library's setters were given. The
// stored fog belongs to the library and outlives a test's GL context, so a test sets what it
// depends on.
float FogValue(GLenum what) {
    GLfloat v = -1.0f;
    glGetFloatv(what, &v);
    return v;
}

GLint FogMode() {
    GLint m = 0;
    glGetIntegerv(GL_FOG_MODE, &m);
    return m;
}

TEST(QxFog, SwitchOffLeavesFogBeyondTheFarPlane) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 16, 16);
    const int32_t size[2] = {640, 480};
    qxConfigureSystemGL(size);
    qxSetFogRange(5.0f, 50.0f);
    qxPutFogSwitchGL(0);
    EXPECT_EQ(FogValue(GL_FOG_START), 10000.0f);
    EXPECT_EQ(FogValue(GL_FOG_END), 10001.0f);
    EXPECT_EQ(FogValue(GL_FOG_DENSITY), 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST(QxFog, ModesAndValuesReachGL) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 16, 16);
    qxSetFogExpGL(0.5f);
    EXPECT_EQ(FogMode(), GL_EXP);
    qxSetFogDensityGL(0.25f);
    EXPECT_EQ(FogMode(), GL_EXP);  // the density alone keeps the mode
    qxSetFogExp2GL(0.75f);
    EXPECT_EQ(FogMode(), GL_EXP2);
    qxSetFogDensityGL(0.25f);
    // Taken just before the range call, so the later check doesn't depend on which start value GL
    // holds here.
    const float startBefore = FogValue(GL_FOG_START);
    qxSetFogRange(5.0f, 50.0f);
    EXPECT_EQ(FogMode(), GL_LINEAR);
    EXPECT_EQ(FogValue(GL_FOG_START), startBefore);  // values wait for the switch
    qxSetFogSwitch(1);
    EXPECT_EQ(qxGetFogSwitch(), 1);
    qxPutFogSwitchGL(qxGetFogSwitch());
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(FogValue(GL_FOG_START), 5.0f);
    EXPECT_EQ(FogValue(GL_FOG_END), 50.0f);
    EXPECT_EQ(FogValue(GL_FOG_DENSITY), 0.25f);
    // Puts the stored switch back for later tests, which share it.
    qxSetFogSwitch(0);
}

TEST(QxFog, FogColoursWhatLiesPastTheEnd) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 16, 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    qxSetFogColor(1.0f, 0.0f, 0.0f);
    // Linear fog weighs the fragment by (end - z) / (end - start). At 50 that is (10 - 50) / 9,
    // about -4.4, clamped to 0, so pure fog colour remains.
    qxSetFogLinearGL(1.0f, 10.0f);
    for (int on : {1, 0}) {
        qxPutFogSwitchGL(on);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);  // at eye distance 50: past the fog end, well before 10000
        glVertex3f(-1, -1, -50);
        glVertex3f(1, -1, -50);
        glVertex3f(1, 1, -50);
        glVertex3f(-1, 1, -50);
        glEnd();
        glFinish();
        // The OR fills the low byte, so alpha can't decide the comparison.
        EXPECT_EQ(ctx.Pixel(8, 8) | 0xFFu, on ? 0xFF0000FFu : 0xFFFFFFFFu) << "fog " << on;
    }
}

}  // namespace
