// Library-wide description of the output screen: focus and centre, the clip rectangles in
// screen and view space, the current projection, and the limits read from the GL driver.
#pragma once

#include <cstdint>

#include "qxlib/Math/qxmath.h"

// Screen record; the vertical focus is negative because screen y grows downwards.
struct QXS_SCREEN {
    float focusX;
    float focusY;
    float centerX;
    float centerY;
    float invFocusX;
    float invFocusY;
    float focalDistance;
    float scaleX;
    float scaleY;
    float scale3;
    float width;
    float height;
};
static_assert(sizeof(QXS_SCREEN) == 48, "screen record");

// Clip record: distances, then edges in pixels (inclusive); qxgClip3d holds the edges measured
// from the screen centre.
struct QXS_CLIP {
    float farZ;
    float nearZ;
    float right;
    float left;
    float bottom;
    float top;
};
static_assert(sizeof(QXS_CLIP) == 24, "clip record");

struct QXS_GLEXTENSIONS {
    int32_t textureUnits;      // GL_MAX_TEXTURE_IMAGE_UNITS
    int32_t lightMaxExponent;  // "GL_NV_light_max_exponent" is present
    float maxShininess;        // GL_MAX_SHININESS_NV with the extension, else 128
};
static_assert(sizeof(QXS_GLEXTENSIONS) == 12, "GL limits");

constexpr int32_t kQxProjectionPerspective = 0;
constexpr int32_t kQxProjectionOrtho = 1;

constexpr float kQxFocalDistance = 500.0f;
constexpr float kQxDefaultFar = 10000.0f;
constexpr float kQxDefaultNear = 1.0f;
constexpr float kQxDefaultMaxShininess = 128.0f;

extern QXS_SCREEN qxgScreen;
extern QXS_CLIP qxgClip2d;
extern QXS_CLIP qxgClip3d;
extern QXS_MATRIX qxgProjectionMatrix;
extern int32_t qxgProjectionType;
extern QXS_GLEXTENSIONS qxgGLExtensions;
// Multiplies the tangent of the half field of view in qxMakePerspectiveMatrix; 1.0 until set.
extern float qxgScreenFocusScale;

// size: width and height in pixels. The GL query runs on the first call only.
void qxConfigureSystemGL(const int32_t* size);
void qxCheckSupportedGLExtensions();
// 1 when name is a whole entry of the blank-separated list.
int qxIsExtensionSupported(const char* extensions, const char* name);

// Stores the projection (type kQxProjectionPerspective or kQxProjectionOrtho), recomputes the
// side clip planes and loads it into GL.
void qxSetProjection(const QXS_MATRIX* m, int32_t type);
// Loads m as GL's projection, its depth row remapped from the library's -1..0 to GL's -1..+1.
void qxLoadProjectionMatrixGL(const QXS_MATRIX* m);

void qxSetScreenFocusScale(float scale);
float qxGetScreenFocusScale();
