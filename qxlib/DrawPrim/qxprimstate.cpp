// Primitive settings (blend, texture, tests, 3D material and matrix) and the begin and end
// steps both spaces share.
#include <cstring>
#include <initializer_list>

#include "qxlib/DrawPrim/qxprim_internal.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Texture/qxtexture.h"

// Keeps the settings of primitive drawing in globals and turns them into GL state when a batch
// begins. Most setters here only store a value; qxsPrimBeginCommon sends the blend mode and one
// space's tests, and qxsPrimTexture sends the texture settings, so a later change reaches GL when
// those steps run again. qxChangePrimitive3DMatrix is different and writes to GL at once. The two
// spaces keep separate tests but share the blend and texture settings.
int32_t qxgDrawPrimBlend = kQxPrimBlendNormal;
const float qxgColorWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
int32_t qxgDrawPrimTexture = 0;
uint32_t qxgDrawPrimTexName = 0;
int32_t qxgDrawPrimTexBlend = GL_MODULATE;
int32_t qxgDrawPrimTexCoord = 0;
int32_t qxgDrawPrimTexSWarp = GL_REPEAT;
int32_t qxgDrawPrimTexTWarp = GL_REPEAT;
QXS_MATRIX qxsPrim3DMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Both spaces start by dropping fragments whose alpha is 0, passing equal depths and writing
// depth.
QxsPrimSpace qxsPrim2D = {GL_GREATER, 0.0f, GL_LEQUAL, 1, kQxPrim2DPosition};
QxsPrimSpace qxsPrim3D = {GL_GREATER, 0.0f, GL_LEQUAL, 1, kQxPrim3DPosition};
QxsPrimMaterial qxsPrim3DMaterial = {
    {0.8f, 0.8f, 0.8f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 16.0f};

const float qxsPrimWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

namespace {

inline void Copy4(float* d, const float* s) { std::memcpy(d, s, 4 * sizeof(float)); }

// Each case sets the equation as well as the factors, because GL keeps both between batches. With
// source 0.8, alpha 0.5 and destination 0.6, add gives 1.0, subtract 0.2 and the default 0.7. An
// unknown mode blends as normal.
void PutBlend() {
    switch (qxgDrawPrimBlend) {
        case kQxPrimBlendAdd:
            qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE);
            qxgGL.BlendEquation(GL_FUNC_ADD);
            break;
        case kQxPrimBlendSubtract:
            qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Reverse subtract is destination minus source, so the primitive darkens what is
            // already drawn.
            qxgGL.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            break;
        default:
            qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            qxgGL.BlendEquation(GL_FUNC_ADD);
            break;
    }
}

}  // namespace

void qxSetPrimitiveBlend(int32_t mode) { qxgDrawPrimBlend = mode; }

void qxSetPrimitiveTexNum(const QXS_TEXLIST* list, int index) {
    if (!list || index < 0 || index >= list->count) {
        // Only the flag is cleared; the texture name keeps its last value.
        qxgDrawPrimTexture = 0;
        return;
    }
    qxgDrawPrimTexture = 1;
    qxgDrawPrimTexName = list->entries[index].texture;
}

void qxSetPrimitiveTexState(int32_t environment, int32_t coordinates, int32_t wrapS, int32_t wrapT) {
    // In these arguments 1 picks the special mode and every other value falls back to modulate or
    // repeat.
    qxgDrawPrimTexBlend = environment == 1 ? GL_REPLACE : GL_MODULATE;
    qxgDrawPrimTexCoord = coordinates;
    qxgDrawPrimTexSWarp = wrapS == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    qxgDrawPrimTexTWarp = wrapT == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

void qxPutPrimitiveTexParameter() {
    qxsPrimBindTexture(qxgDrawPrimTexName, qxgDrawPrimTexBlend, qxgDrawPrimTexSWarp, qxgDrawPrimTexTWarp);
}

void qxPutPrimitiveNoTexture() {
    // Counting down leaves unit 0 as the active client unit, so coordinate pointers set afterwards
    // go to it.
    for (int unit = 3; unit >= 0; --unit) {
        qxgGL.ClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        qxgGL.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void qxSetPrimitive2DAlphaFuncGL(uint32_t func, float reference) {
    qxsPrim2D.alphaFunc = func;
    qxsPrim2D.alphaReference = reference;
}
void qxSetPrimitive2DDepthFuncGL(uint32_t func) { qxsPrim2D.depthFunc = func; }
void qxSetPrimitive2DDepthMaskGL(int32_t mask) { qxsPrim2D.depthMask = mask; }
void qxSetPrimitive3DAlphaFuncGL(uint32_t func, float reference) {
    qxsPrim3D.alphaFunc = func;
    qxsPrim3D.alphaReference = reference;
}
void qxSetPrimitive3DDepthFuncGL(uint32_t func) { qxsPrim3D.depthFunc = func; }
void qxSetPrimitive3DDepthMaskGL(int32_t mask) { qxsPrim3D.depthMask = mask; }

// Reads four floats of diffuse but three of ambient, whose alpha becomes 1. Emission and shininess
// keep what was set before.
void qxSetPrimitive3DMaterial(const float* diffuse, const float* ambient, float specular) {
    Copy4(qxsPrim3DMaterial.diffuse, diffuse);
    std::memcpy(qxsPrim3DMaterial.ambient, ambient, 3 * sizeof(float));
    qxsPrim3DMaterial.ambient[3] = 1.0f;
    for (int i = 0; i < 3; ++i) qxsPrim3DMaterial.specular[i] = specular;
    qxsPrim3DMaterial.specular[3] = 1.0f;
}

void qxSetPrimitive3DMaterialGL(const float* diffuse, const float* ambient, const float* specular, float shininess,
                                const float* emission) {
    Copy4(qxsPrim3DMaterial.diffuse, diffuse);
    Copy4(qxsPrim3DMaterial.ambient, ambient);
    Copy4(qxsPrim3DMaterial.specular, specular);
    qxsPrim3DMaterial.shininess = shininess;
    Copy4(qxsPrim3DMaterial.emission, emission);
}

void qxSetPrimitive3DMatrix(const QXS_MATRIX* matrix) { qxCopyMatrix(&qxsPrim3DMatrix, matrix); }

// Replaces GL's modelview matrix and leaves the stored 3D matrix as it was.
void qxChangePrimitive3DMatrix(const QXS_MATRIX* matrix) {
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.LoadMatrixf(matrix->m);
}

void qxsPrimBeginCommon(const QxsPrimSpace& space, int blend) {
    qxgGL.ShadeModel(GL_SMOOTH);
    qxgGL.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    qxgGL.Disable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    qxgGL.Enable(GL_ALPHA_TEST);
    qxgGL.AlphaFunc(space.alphaFunc, space.alphaReference);
    // GL writes no depth while the depth test is disabled, so the test stays on and the function
    // alone decides what passes.
    qxgGL.Enable(GL_DEPTH_TEST);
    qxgGL.DepthFunc(space.depthFunc);
    qxgGL.DepthMask(space.depthMask ? GL_TRUE : GL_FALSE);
    qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    qxsPrimNoBufferObjects();
    // Only the value 1 blends; any other value turns blending off.
    if (blend == 1) {
        qxgGL.Enable(GL_BLEND);
        PutBlend();
    } else {
        qxgGL.Disable(GL_BLEND);
    }
    qxPutFogSwitchGL(qxGetFogSwitch());
}

void qxsPrimNoTexture() {
    qxPutPrimitiveNoTexture();
    qxgGL.ActiveTexture(GL_TEXTURE0);
    qxgGL.Disable(GL_TEXTURE_2D);
}

// While a buffer is bound, GL reads array and index pointers as offsets into it, so plain memory
// pointers need both bindings at 0.
void qxsPrimNoBufferObjects() {
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

void qxsPrimNoTexGen() {
    for (GLenum coordinate : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        qxgGL.Disable(coordinate);
    // The matrix mode stays on GL_TEXTURE afterwards, so code that loads another matrix must
    // select its mode first.
    qxgGL.MatrixMode(GL_TEXTURE);
    qxgGL.LoadIdentity();
}

void qxsPrimBindTexture(GLuint name, GLint envMode, GLint wrapS, GLint wrapT) {
    qxPutDisableTexturesGL();
    // Selected after the disable call, so the lines below act on unit 0 whatever unit was active
    // before.
    qxgGL.ActiveTexture(GL_TEXTURE0);
    qxgGL.Enable(GL_TEXTURE_2D);
    qxgGL.BindTexture(GL_TEXTURE_2D, name);
    qxgGL.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
}

void qxsPrimTexture() {
    // Must come first: it makes unit 0 active, and qxsPrimNoTexGen works on the active unit.
    qxPutPrimitiveTexParameter();
    qxsPrimNoTexGen();
}

// Restores fixed depth values, not those from before the batch. A depth mask left off would also
// stop glClear from clearing the depth buffer. Alpha test, blending and fog stay as the batch set
// them.
void qxsPrimEnd() {
    qxgGL.DepthMask(GL_TRUE);
    qxgGL.DepthFunc(GL_LEQUAL);
}
