// Library-wide screen configuration, the GL limits and the projection load.
#include "qxlib/System/qxsystem.h"

#include <GL/gl.h>

#include <cstring>

#include "qxlib/DrawObj/qxcircumsphere.h"
#include "qxlib/System/qxclip.h"

namespace {
// Holds the screen, clip and projection state that the view tests read, and passes the projection
// on to GL. qxConfigureSystemGL comes first, with a GL context current, because the clip planes
// built by qxSetProjection divide by the screen centre it sets.
constexpr GLenum kGlMaxTextureImageUnits = 0x8872;
constexpr GLenum kGlMaxShininessNV = 0x8504;
const char kLightMaxExponent[] = "GL_NV_light_max_exponent";

bool qxsConfigured = false;
}  // namespace

QXS_SCREEN qxgScreen = {};
QXS_CLIP qxgClip2d = {kQxDefaultFar, kQxDefaultNear, 0.0f, 0.0f, 0.0f, 0.0f};
QXS_CLIP qxgClip3d = {kQxDefaultFar, kQxDefaultNear, 0.0f, 0.0f, 0.0f, 0.0f};
QXS_MATRIX qxgProjectionMatrix = {};
int32_t qxgProjectionType = kQxProjectionPerspective;
QXS_GLEXTENSIONS qxgGLExtensions = {0, 0, kQxDefaultMaxShininess};
float qxgScreenFocusScale = 1.0f;

// Matches whole entries only: searching for "GL_EXT_texture" passes over "GL_EXT_texture3D", where
// the next character is '3', and goes on to later entries.
int qxIsExtensionSupported(const char* extensions, const char* name) {
    if (!extensions || !name || !*name) return 0;
    const size_t len = std::strlen(name);
    const char* p = extensions;
    while ((p = std::strstr(p, name)) != nullptr) {
        // A whole entry: a blank or the list's end on both sides.
        const bool starts = p == extensions || p[-1] == ' ';
        const char next = p[len];
        if (starts && (next == ' ' || next == '\0')) return 1;
        p += len;  // part of a longer entry: look on after it
    }
    return 0;
}

void qxCheckSupportedGLExtensions() {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GLint units = 0;
    glGetIntegerv(kGlMaxTextureImageUnits, &units);
    qxgGLExtensions.textureUnits = units;
    qxgGLExtensions.lightMaxExponent = qxIsExtensionSupported(ext, kLightMaxExponent);
    qxgGLExtensions.maxShininess = kQxDefaultMaxShininess;
    if (qxgGLExtensions.lightMaxExponent) {
        // Preset so that a failed query leaves the default limit in place.
        GLfloat limit = kQxDefaultMaxShininess;
        glGetFloatv(kGlMaxShininessNV, &limit);
        qxgGLExtensions.maxShininess = limit;
    }
}

void qxConfigureSystemGL(const int32_t* size) {
    if (!size) return;
    // The GL queries and the circumsphere setup run once; later calls, such as after a resize,
    // redo only the screen values and rectangles.
    if (!qxsConfigured) {
        qxsConfigured = true;
        qxCheckSupportedGLExtensions();
        qxInitCircumsphere();
    }
    const float w = static_cast<float>(size[0]);
    const float h = static_cast<float>(size[1]);
    QXS_SCREEN& s = qxgScreen;
    s.scaleX = 1.0f;
    s.scaleY = 1.0f;
    s.scale3 = 1.0f;
    s.focusX = kQxFocalDistance * s.scaleX;
    s.focusY = -kQxFocalDistance * s.scaleY;
    s.invFocusX = 1.0f / s.focusX;
    s.invFocusY = 1.0f / s.focusY;
    s.focalDistance = kQxFocalDistance;
    s.centerX = w / 2.0f;
    s.centerY = h / 2.0f;
    s.width = w;
    s.height = h;

    // Far and near come first, then right, left, bottom, top. Edges are the last pixels: a width
    // of 640 gives right 639, or 319 from the centre. This replaces any rectangle and depths set
    // earlier; the side planes follow at the next qxSetProjection or qxSetClipScreenCoordinates.
    qxgClip2d = {kQxDefaultFar, kQxDefaultNear, w - 1.0f, 0.0f, h - 1.0f, 0.0f};
    qxgClip3d = {kQxDefaultFar, kQxDefaultNear, qxgClip2d.right - s.centerX, qxgClip2d.left - s.centerX,
                 qxgClip2d.bottom - s.centerY, qxgClip2d.top - s.centerY};
    qxgScreenFocusScale = 1.0f;
}

void qxLoadProjectionMatrixGL(const QXS_MATRIX* m) {
    // Clip depth 2z + w turns the library's -1..0 into GL's -1..+1.
    float r[16];
    // Works on a copy, so qxgProjectionMatrix keeps the library's depth range.
    std::memcpy(r, m->m, sizeof r);
    for (int col = 0; col < 4; ++col) r[col * 4 + 2] = 2.0f * m->m[col * 4 + 2] + m->m[col * 4 + 3];
    // The matrix mode stays GL_PROJECTION on return.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(r);
}

void qxSetProjection(const QXS_MATRIX* m, int32_t type) {
    qxCopyMatrix(&qxgProjectionMatrix, m);
    qxgProjectionType = type;
    // Reads the stored matrix and type, so both must be assigned before this call.
    qxSetClipPlane();
    qxLoadProjectionMatrixGL(&qxgProjectionMatrix);
}

// Lasts until the next qxConfigureSystemGL with a size, which resets it to 1.
void qxSetScreenFocusScale(float scale) {
    qxgScreenFocusScale = scale;
}

float qxGetScreenFocusScale() {
    return qxgScreenFocusScale;
}
