// Primitives in a given model-view space: unlit, or lit with the primitive material, from
// client arrays or vertex by vertex for the coloured formats.
#include <initializer_list>

#include "qxlib/DrawPrim/qxprim_internal.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"

namespace {

// Specular and emission of batches that are not fully lit.
const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Unlit batches take the material's diffuse as the current colour. Lit ones load it as GL material
// and set the current colour to white.
void PutLighting(int lighting) {
    const QxsPrimMaterial& m = qxsPrim3DMaterial;
    if (lighting == kQxPrimUnlit) {
        qxgGL.Disable(GL_LIGHTING);
        qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, qxsPrimWhite);
        qxgGL.Color4fv(m.diffuse);
        return;
    }
    const bool full = lighting == kQxPrimLitFull;
    qxgGL.Enable(GL_LIGHTING);
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    // The diffuse kind writes these too, as black and zero. GL keeps material values between
    // draws, so a highlight or glow from an earlier batch would otherwise show.
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, full ? m.specular : kBlack);
    qxgGL.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, full ? m.shininess : 0.0f);
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, full ? m.emission : kBlack);
    qxgGL.Color4fv(qxsPrimWhite);
    qxgGL.SecondaryColor3f(0.0f, 0.0f, 0.0f);
}

// Sphere-map coordinates on unit 0, through the environment matrix.
void PutSphereMap() {
    qxPutPrimitiveTexParameter();
    qxgGL.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    qxgGL.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    qxgGL.Enable(GL_TEXTURE_GEN_S);
    qxgGL.Enable(GL_TEXTURE_GEN_T);
    qxgGL.Disable(GL_TEXTURE_GEN_R);
    qxgGL.Disable(GL_TEXTURE_GEN_Q);
    // Leaves the matrix mode on GL_TEXTURE. The begin call selects the model-view matrix again
    // after this, and that order must stay.
    qxgGL.MatrixMode(GL_TEXTURE);
    qxgGL.LoadMatrixf(qxgEnvMtx.m);
}

// Texture and shader of a format; the textured forms need a primitive texture.
void PutFormat(int format, int lighting) {
    const int lit = lighting != kQxPrimUnlit;
    const int texture = qxgDrawPrimTexture;
    switch (format) {
        case kQxPrim3DNormal:
            // This format has normals but no coordinates of its own, so a texture can only be used
            // by generating them. Without both settings it is drawn untextured.
            if (qxgDrawPrimTexCoord == 1 && texture) {
                PutSphereMap();
                qxBindPrimitive3DShaderGL(lit, 1, 1);
            } else {
                qxsPrimNoTexture();
                qxBindPrimitive3DShaderGL(lit, 0, 0);
            }
            break;
        case kQxPrim3DNormalTexture:
        case kQxPrim3DColorTexture:
            if (texture)
                qxsPrimTexture();
            else
                qxsPrimNoTexture();
            // The coloured form has no normals, so its shader is bound as unlit whatever lighting
            // was asked for.
            qxBindPrimitive3DShaderGL(format == kQxPrim3DNormalTexture ? lit : 0, texture, 0);
            break;
        default:  // positions only, or colours
            qxsPrimNoTexture();
            qxBindPrimitive3DShaderGL(0, 0, 0);
            break;
    }
}

// Client arrays of one format: set, drawn and cleared again, so no array is left pointing at
// the caller's vertices once the draw returns.
void DrawArrays(uint32_t mode, int format, const void* vertices, int count) {
    const uint8_t* v = static_cast<const uint8_t*>(vertices);
    // Positions alone are 12 bytes apart; the two formats with normals widen this below to 24 and
    // 32.
    GLsizei stride = sizeof(QXS_PRIM3D);
    const bool normals = format == kQxPrim3DNormal || format == kQxPrim3DNormalTexture;
    // The texture switch is read again at draw time, so it should not change between the begin
    // call and the draw.
    const bool coordinates = format == kQxPrim3DNormalTexture && qxgDrawPrimTexture;
    if (format == kQxPrim3DNormal) stride = sizeof(QXS_PRIM3D_N);
    if (format == kQxPrim3DNormalTexture) stride = sizeof(QXS_PRIM3D_NT);
    qxgGL.EnableClientState(GL_VERTEX_ARRAY);
    qxgGL.VertexPointer(3, GL_FLOAT, stride, v);
    if (normals) {
        qxgGL.EnableClientState(GL_NORMAL_ARRAY);
        // The normal follows three position floats, 3 * 4 = 12 bytes in. Coordinates follow the
        // normal, at 24.
        qxgGL.NormalPointer(GL_FLOAT, stride, v + 12);
    }
    if (coordinates) {
        // Coordinate arrays belong to the selected client unit, so unit 0 is chosen first.
        // Otherwise the pointer could land on a unit left selected by another draw.
        qxgGL.ClientActiveTexture(GL_TEXTURE0);
        qxgGL.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        qxgGL.TexCoordPointer(2, GL_FLOAT, stride, v + 24);
    }
    qxgGL.DrawArrays(mode, 0, count);
    if (coordinates) qxgGL.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (normals) qxgGL.DisableClientState(GL_NORMAL_ARRAY);
    qxgGL.DisableClientState(GL_VERTEX_ARRAY);
}

// Colours are packed words that qxsPrimColor takes one at a time, so the coloured formats go
// vertex by vertex. Colour and coordinates must come before the position, which completes the
// vertex.
void DrawImmediate(uint32_t mode, int format, const void* vertices, int count) {
    qxgGL.Begin(mode);
    if (format == kQxPrim3DColor) {
        const QXS_PRIM3D_C* v = static_cast<const QXS_PRIM3D_C*>(vertices);
        for (int i = 0; i < count; ++i) {
            qxsPrimColor(v[i].color);
            qxgGL.Vertex3f(v[i].x, v[i].y, v[i].z);
        }
    } else {
        const QXS_PRIM3D_CT* v = static_cast<const QXS_PRIM3D_CT*>(vertices);
        for (int i = 0; i < count; ++i) {
            qxsPrimColor(v[i].color);
            qxgGL.TexCoord2f(v[i].u, v[i].v);
            qxgGL.Vertex3f(v[i].x, v[i].y, v[i].z);
        }
    }
    qxgGL.End();
}

}  // namespace

// Stores the format for the draw calls, then sets common state, lighting, texture and shader, and
// the matrix last. Culling and polygon mode are not set here; qxBeginDrawPrimitive3D adds them.
void qxBeginDrawPrimitive3DCore(int format, int blend, int lighting) {
    qxsPrim3D.format = format;
    qxsPrimBeginCommon(qxsPrim3D, blend);
    // An attribute array left enabled by an earlier draw would be fetched by DrawArrays through
    // its old pointer.
    for (GLuint attribute : {1u, 5u, 6u, 7u}) qxgGL.DisableVertexAttribArrayARB(attribute);
    qxgGL.DisableClientState(GL_SECONDARY_COLOR_ARRAY);
    PutLighting(lighting);
    PutFormat(format, lighting);
    qxgGL.MatrixMode(GL_MODELVIEW);
    // The matrix is read at this moment. Setting a new one with qxSetPrimitive3DMatrix during a
    // batch has no effect until the next begin.
    qxgGL.LoadMatrixf(qxsPrim3DMatrix.m);
}

void qxBeginDrawPrimitive3D(int format, int blend, int lighting, int culling) {
    qxBeginDrawPrimitive3DCore(format, blend, lighting);
    // Any value other than back or front turns culling off.
    if (culling == kQxPrimCullBack || culling == kQxPrimCullFront) {
        qxgGL.Enable(GL_CULL_FACE);
        qxgGL.CullFace(culling == kQxPrimCullBack ? GL_BACK : GL_FRONT);
    } else {
        qxgGL.Disable(GL_CULL_FACE);
    }
    qxgGL.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void qxDrawPrimitive3DCore(uint32_t mode, const void* vertices, int count) {
    // An empty batch is no error; it just draws nothing.
    if (!vertices || count <= 0) return;
    // The format comes from the latest begin call and decides how the untyped vertices are read.
    const int format = qxsPrim3D.format;
    if (format == kQxPrim3DColor || format == kQxPrim3DColorTexture)
        DrawImmediate(mode, format, vertices, count);
    else
        DrawArrays(mode, format, vertices, count);
}

void qxDrawPrimitive3D(int strip, const void* vertices, int count) {
    // The count is in vertices: 6 of them make 2 separate triangles, or 4 in a strip.
    qxDrawPrimitive3DCore(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, vertices, count);
}

// The 3D end calls all run the same qxsPrimEnd, whichever begin call opened the batch.
void qxEndDrawPrimitive3DCore() { qxsPrimEnd(); }
void qxEndDrawPrimitive3D() { qxsPrimEnd(); }

void qxBeginDrawPrimitiveLine3D(const float* color, int blend) {
    qxBeginDrawPrimitive3DCore(kQxPrim3DPosition, blend, kQxPrimUnlit);
    // This must follow the begin call, where the unlit path has just set the current colour to the
    // material's diffuse. With null that diffuse colour stays.
    if (color) qxgGL.Color4fv(color);
}

void qxDrawPrimitiveLine3D(int strip, const void* vertices, int count) {
    qxDrawPrimitive3DCore(strip ? GL_LINE_STRIP : GL_LINES, vertices, count);
}

void qxEndDrawPrimitiveLine3D() { qxsPrimEnd(); }

void qxBeginDrawPrimitivePoint3D(int coloured, const float* color, int blend) {
    // Only exactly 1 selects coloured vertices, 16 bytes each. Any other value reads 12-byte
    // positions.
    qxBeginDrawPrimitive3DCore(coloured == 1 ? kQxPrim3DColor : kQxPrim3DPosition, blend, kQxPrimUnlit);
    // Seen only on points without their own colour, since coloured vertices replace it one by one.
    if (color) qxgGL.Color4fv(color);
}

void qxDrawPrimitivePoint3D(const void* vertices, int count) { qxDrawPrimitive3DCore(GL_POINTS, vertices, count); }

void qxEndDrawPrimitivePoint3D() { qxsPrimEnd(); }
