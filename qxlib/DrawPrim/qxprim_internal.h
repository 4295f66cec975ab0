// State shared by the 2D and 3D primitive batches.
#pragma once

#include <cstdint>

#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/qxglproc.h"

// The test settings of one space and the vertex format of its open batch.
struct QxsPrimSpace {
    uint32_t alphaFunc;
    float alphaReference;
    uint32_t depthFunc;
    int32_t depthMask;
    int format;
};
extern QxsPrimSpace qxsPrim2D;
extern QxsPrimSpace qxsPrim3D;

struct QxsPrimMaterial {
    float diffuse[4];
    float ambient[4];
    float specular[4];
    float emission[4];
    float shininess;
};
extern QxsPrimMaterial qxsPrim3DMaterial;

extern const float qxsPrimWhite[4];

// The begin steps both spaces take: shading, two-sided lighting off, the space's alpha and
// depth tests, colour writes, no buffer objects, blending, the scene's fog.
void qxsPrimBeginCommon(const QxsPrimSpace& space, int blend);
// Unit 0 without a texture: no coordinate arrays on units 0..3 and 2D texturing off.
void qxsPrimNoTexture();
// Unit 0 with the primitive texture, no coordinate generation, identity texture matrix.
void qxsPrimTexture();
void qxsPrimEnd();
// No array or element buffer object bound.
void qxsPrimNoBufferObjects();
// Texture coordinates of the active unit as given: no generation, identity texture matrix.
void qxsPrimNoTexGen();
// Unit 0 alone textured: `name` as its 2D texture with the environment mode and wraps given.
void qxsPrimBindTexture(GLuint name, GLint envMode, GLint wrapS, GLint wrapT);

inline void qxsPrimColor(uint32_t c) {
    qxgGL.Color4ub(static_cast<GLubyte>(c >> 24), static_cast<GLubyte>(c >> 16), static_cast<GLubyte>(c >> 8),
                   static_cast<GLubyte>(c));
}
