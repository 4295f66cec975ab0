// GL system configuration: the screen and clip records, extension names, the GL limits and the
// projection load with its depth remap, checked by reading GL state and pixels back.
#include "tests/support/gl_test_context.h"

#include <cstring>

#include "qxlib/System/qxsystem.h"

namespace {

TEST(QxSystem, ExtensionNamesMatchWholeEntriesOnly) {
    struct Case { const char* list; const char* name; int found; };
    // A hit counts only with a space or an end of the list on both sides, and the search must go
    // on after a false hit. In "ababa" the name occurs at 0 and at 2, but the first is followed by
    // a letter and the second preceded by one, so neither counts.
    const Case cases[] = {
        {"GL_ARB_foo_bar GL_EXT_x", "GL_ARB_foo", 0},  // only the start of a longer entry
        {"GL_ARB_foo_bar GL_ARB_foo", "GL_ARB_foo", 1},  // the last entry
        {"GL_EXT_x GL_ARB_foo GL_EXT_y", "GL_ARB_foo", 1},
        {"GL_ARB_foo", "GL_ARB_foo", 1},
        {"GL_ARB_foox GL_ARB_fooy", "GL_ARB_foo", 0},
        {"GL_EXT_GL_ARB_foo", "GL_ARB_foo", 0},  // only the end of a longer entry
        {"GL_ARB_fooGL_ARB_foo GL_X", "GL_ARB_foo", 0},
        {"aba ababa", "aba", 1},
        {"ababa", "aba", 0},
        {"", "GL_ARB_foo", 0},
        {nullptr, "GL_ARB_foo", 0},
    };
    // A null list is valid input and means not found; it is replaced for the message because
    // streaming a null string isn't allowed.
    for (const Case& c : cases)
        EXPECT_EQ(qxIsExtensionSupported(c.list, c.name), c.found) << (c.list ? c.list : "(null)");
}

TEST(QxSystem, ReadsTheDriversLimits) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 32, 32);
    qxCheckSupportedGLExtensions();
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    EXPECT_EQ(qxgGLExtensions.textureUnits, units);
    EXPECT_GT(units, 0);
    const int nv = qxIsExtensionSupported(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                          "GL_NV_light_max_exponent");
    EXPECT_EQ(qxgGLExtensions.lightMaxExponent, nv);
    if (nv) {
        GLfloat limit = 0.0f;
        glGetFloatv(0x8504, &limit);
        EXPECT_EQ(qxgGLExtensions.maxShininess, limit);
        EXPECT_GE(limit, 128.0f);
    } else {
        // Without the extension the limit is 128, the largest exponent that fixed-function GL
        // accepts.
        EXPECT_EQ(qxgGLExtensions.maxShininess, 128.0f);
    }
}

TEST(QxSystem, ConfigurationFillsScreenAndClipRecords) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 32, 32);
    const int32_t size[2] = {640, 480};
    qxConfigureSystemGL(size);
    // A count no driver reports. It must be set after the first call, so that a second query would
    // overwrite it and show up below.
    qxgGLExtensions.textureUnits = -7;  // the query runs on the first call only
    qxgScreenFocusScale = 3.0f;
    const int32_t other[2] = {1280, 720};
    qxConfigureSystemGL(other);
    EXPECT_EQ(qxgGLExtensions.textureUnits, -7);
    const QXS_SCREEN& s = qxgScreen;
    // The focal length is 500 for either screen size; the centre is half the size. The focus scale
    // set to 3 above must fall back to 1.
    EXPECT_EQ(s.focusX, 500.0f);
    EXPECT_EQ(s.focusY, -500.0f);
    EXPECT_EQ(s.invFocusX, 1.0f / 500.0f);
    EXPECT_EQ(s.invFocusY, -1.0f / 500.0f);
    EXPECT_EQ(s.centerX, 640.0f);
    EXPECT_EQ(s.centerY, 360.0f);
    EXPECT_EQ(s.focalDistance, 500.0f);
    EXPECT_EQ(s.width, 1280.0f);
    EXPECT_EQ(s.height, 720.0f);
    EXPECT_EQ(qxgScreenFocusScale, 1.0f);
    // Screen limits are inclusive, so 1280 x 720 ends at 1279 and 719. The 3D record holds the
    // same limits relative to the centre: 1279 - 640 = 639 and 0 - 640 = -640.
    const QXS_CLIP want2d = {10000.0f, 1.0f, 1279.0f, 0.0f, 719.0f, 0.0f};
    const QXS_CLIP want3d = {10000.0f, 1.0f, 639.0f, -640.0f, 359.0f, -360.0f};
    EXPECT_EQ(std::memcmp(&qxgClip2d, &want2d, sizeof want2d), 0);
    EXPECT_EQ(std::memcmp(&qxgClip3d, &want3d, sizeof want3d), 0);
}

TEST(QxSystem, ProjectionLoadRemapsTheDepthRow) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 32, 32);
    const float n = 1.0f, f = 100.0f;
    QXS_MATRIX p;
    qxMakePerspectiveMatrix(&p, 0x4000, 1.0f, n, f);
    // With this row the near plane lands at depth -1 and the far plane at 0, while GL expects 1
    // for the far plane. The load therefore doubles the depth row and adds the w row: m[10] gets 2
    // * m[10] - 1, and the far plane reaches 1 while the near one stays at -1.
    ASSERT_EQ(p.m[10], -n / (f - n));
    ASSERT_EQ(p.m[11], -1.0f);
    qxLoadProjectionMatrixGL(&p);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    GLfloat r[16];
    glGetFloatv(GL_PROJECTION_MATRIX, r);
    EXPECT_EQ(r[10], 2.0f * p.m[10] - 1.0f);  // -2n/(f-n) - 1
    EXPECT_EQ(r[14], 2.0f * p.m[14]);         // -2fn/(f-n)
    EXPECT_EQ(r[2], 0.0f);
    EXPECT_EQ(r[6], 0.0f);
    // Indices 2, 6, 10 and 14 are the depth row of a column-major matrix; the other twelve must
    // pass through unchanged.
    for (int i : {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15}) EXPECT_EQ(r[i], p.m[i]) << i;

    qxSetProjection(&p, kQxProjectionOrtho);  // stored as given, type included
    // The stored copy stays in the library's own depth range; the remap applies just to what GL
    // receives.
    EXPECT_EQ(std::memcmp(&qxgProjectionMatrix, &p, sizeof p), 0);
    EXPECT_EQ(qxgProjectionType, kQxProjectionOrtho);
    qxSetProjection(&p, kQxProjectionPerspective);
}

TEST(QxSystem, GeometryBeyondTheFarPlaneIsClippedByGL) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 32, 32);
    QXS_MATRIX p;
    qxMakePerspectiveMatrix(&p, 0x4000, 1.0f, 1.0f, 100.0f);
    qxSetProjection(&p, kQxProjectionPerspective);
    // Loading a projection leaves GL_PROJECTION current, so without this switch the identity would
    // overwrite it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // At z -150 the row without the remap gives a depth of about 0.003, well within GL's range;
    // with it the value exceeds 1 and the quad is clipped.
    struct Case { float z; uint32_t pixel; };
    // Without the remap the library's far plane lands at GL depth 0 and 150 would still show.
    for (const Case& c : {Case{-50.0f, 0xFFFFFFFFu}, Case{-99.0f, 0xFFFFFFFFu}, Case{-150.0f, 0x000000FFu},
                          Case{-0.5f, 0x000000FFu}}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        // Half the side equals the distance, so the quad just fills the 90-degree view and covers
        // the centre pixel at any depth. A black pixel thus means clipping, the depth test being
        // off.
        glVertex3f(-c.z, -c.z, c.z);
        glVertex3f(c.z, -c.z, c.z);
        glVertex3f(c.z, c.z, c.z);
        glVertex3f(-c.z, c.z, c.z);
        glEnd();
        glFinish();
        // The alpha byte is masked out; only the colour decides.
        EXPECT_EQ(ctx.Pixel(16, 16) | 0xFFu, c.pixel) << "z " << c.z;
    }
}

}  // namespace
