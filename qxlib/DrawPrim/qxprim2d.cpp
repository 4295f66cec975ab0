// Screen-space primitives: pixel positions turned into view-space points that the current
// projection puts back on those pixels at the batch's depth.
#include "qxlib/DrawPrim/qxprim_internal.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"

namespace {

// The view-space point of pixel (sx, sy) at depth d, for the current projection P and
// screen: P maps it to clip (x', y', ., w) with x'/w and y'/w the pixel's device coordinates.
struct QxsPlacement {
    float scaleX, scaleY;  // 2 / size, times w
    // What the depth and translation terms add to clip x and y, negated, so that Vertex can solve
    // for the view position.
    float offsetX, offsetY;
    float p0, p5;
    float cx, cy;
    float depth;

    // Prepares the projection solved backwards for one depth. Clip x is p[0] * x + p[8] * d +
    // p[12], so x follows once w is known. The divisors are checked first, and on false the fields
    // are not set.
    bool Set(float d) {
        const float* p = qxgProjectionMatrix.m;
        const QXS_SCREEN& s = qxgScreen;
        // Without a projection or a screen there is no pixel to land on.
        if (p[0] == 0.0f || p[5] == 0.0f || !(s.width > 0.0f) || !(s.height > 0.0f)) return false;
        // In a perspective projection with p[11] = -1 and p[15] = 0, depth -10 gives w = 10, and a
        // width of 640 makes scaleX 2 / 640 * 10 = 0.03125.
        const float w = p[11] * d + p[15];
        scaleX = 2.0f / s.width * w;
        scaleY = 2.0f / s.height * w;
        offsetX = -p[12] - p[8] * d;
        offsetY = -p[13] - p[9] * d;
        p0 = p[0];
        p5 = p[5];
        cx = s.centerX;
        cy = s.centerY;
        depth = d;
        return true;
    }
    // Continuing those numbers with cx = 320, p0 = 1 and no offset, pixel 480 gives 160 * 0.03125
    // = 5. Divided by w = 10 that is device x 0.5, three quarters across the screen. The y
    // difference is reversed because pixel rows count downwards.
    void Vertex(float sx, float sy) const {
        qxgGL.Vertex3f(((sx - cx) * scaleX + offsetX) / p0, ((cy - sy) * scaleY + offsetY) / p5, depth);
    }
};

// View depths in front of the eye are negative: near 1 and far 100 accept -100 to -1, both ends
// included.
bool InClipDepth(float depth) { return -qxgClip2d.farZ <= depth && depth <= -qxgClip2d.nearZ; }

void Draw(uint32_t mode, int format, const void* vertices, int count, float depth) {
    QxsPlacement at;
    // All checks come before Begin, so a refused batch issues nothing at all.
    if (!vertices || count <= 0 || !InClipDepth(depth) || !at.Set(depth)) return;
    qxgGL.Begin(mode);
    switch (format) {
        case kQxPrim2DColor: {
            const QXS_PRIM2D_C* v = static_cast<const QXS_PRIM2D_C*>(vertices);
            for (int i = 0; i < count; ++i) {
                qxsPrimColor(v[i].color);
                at.Vertex(v[i].x, v[i].y);
            }
            break;
        }
        case kQxPrim2DColorTexture: {
            const QXS_PRIM2D_CT* v = static_cast<const QXS_PRIM2D_CT*>(vertices);
            for (int i = 0; i < count; ++i) {
                qxsPrimColor(v[i].color);
                qxgGL.TexCoord2f(v[i].u, v[i].v);
                at.Vertex(v[i].x, v[i].y);
            }
            break;
        }
        // Any other format is read as bare positions, 8 bytes apart, so the vertices must match
        // the format given at the begin call.
        default: {
            const QXS_PRIM2D* v = static_cast<const QXS_PRIM2D*>(vertices);
            for (int i = 0; i < count; ++i) at.Vertex(v[i].x, v[i].y);
            break;
        }
    }
    qxgGL.End();
}

}  // namespace

void qxBeginDrawPrimitive2DCore(int format, int blend) {
    // The draw calls take no format; they read the one stored here.
    qxsPrim2D.format = format;
    qxsPrimBeginCommon(qxsPrim2D, blend);
    qxgGL.Disable(GL_CULL_FACE);
    qxgGL.Disable(GL_LIGHTING);
    qxgGL.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, qxsPrimWhite);
    const int textured = format == kQxPrim2DColorTexture && qxgDrawPrimTexture;
    if (textured)
        qxsPrimTexture();
    else
        qxsPrimNoTexture();
    qxBindPrimitive2DShaderGL(textured);
    qxgGL.MatrixMode(GL_MODELVIEW);
    // The placed positions are already in view space, so any other model-view matrix would move
    // them off their pixels.
    qxgGL.LoadIdentity();
}

void qxBeginDrawPrimitive2D(int format, int blend) { qxBeginDrawPrimitive2DCore(format, blend); }

void qxDrawPrimitive2DCore(uint32_t mode, const void* vertices, int count, float depth) {
    Draw(mode, qxsPrim2D.format, vertices, count, depth);
}

void qxDrawPrimitive2D(int strip, const void* vertices, int count, float depth) {
    qxDrawPrimitive2DCore(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, vertices, count, depth);
}

void qxEndDrawPrimitive2DCore() { qxsPrimEnd(); }
void qxEndDrawPrimitive2D() { qxsPrimEnd(); }

void qxBeginDrawPrimitiveLine2D(const float* color, int blend) {
    qxBeginDrawPrimitive2DCore(kQxPrim2DPosition, blend);
    // Bare positions carry no colour, so this one holds for the whole batch. It has to follow the
    // begin call, and null keeps the colour then current.
    if (color) qxgGL.Color4fv(color);
}

void qxDrawPrimitiveLine2D(int strip, const void* vertices, int count, float depth) {
    qxDrawPrimitive2DCore(strip ? GL_LINE_STRIP : GL_LINES, vertices, count, depth);
}

void qxEndDrawPrimitiveLine2D() { qxsPrimEnd(); }

void qxBeginDrawPrimitivePoint2D(int format, const float* color, int blend) {
    qxBeginDrawPrimitive2DCore(format, blend);
    // In the coloured formats each vertex sets its own colour and replaces this one.
    if (color) qxgGL.Color4fv(color);
}

void qxDrawPrimitivePoint2D(const void* vertices, int count, float depth) {
    qxDrawPrimitive2DCore(GL_POINTS, vertices, count, depth);
}

void qxEndDrawPrimitivePoint2D() { qxsPrimEnd(); }
