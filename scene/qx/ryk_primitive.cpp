// Immediate GL primitives and their batch state.
#include "scene/qx/ryk_primitive.h"

#include <cmath>

#include "qxlib/Fog/qxfog.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"

// RykPrimitiveEnd resets this to none, so the type has to be set again before each begin; with
// none, BeginByType starts nothing.
uint8_t g_PrimitiveType = kRykPrimTypeNone;
int g_bCurrentChanged = 0;
uint32_t g_CurrentPrimAttr = 0;
// The fog switch found by RykPrimitiveBegin, put back by both begin and end.
int32_t g_CurrentFogSwitch = 0;
RykEssenceBase* g_pCurrentTexture = nullptr;
int g_nCurrentTextureNo = -1;
// The blend mode last requested. It starts at 3 (normal), so a first request for 3 sends nothing.
int g_nCurrentBlendType = 3;
// Raised when other drawing has disturbed the GL state, lowered once PopCurrentTexParam has
// applied the batch again.
int g_bObjectiveDraw = 0;

namespace {

const float kDiffuse[4] = {1.0f, 1.0f, 1.0f, 0.7f};
const float kAmbient[3] = {0.2f, 0.2f, 0.2f};
constexpr float kSpecular = 0.5f;
// Untextured 2D strips up to this many vertices go through a buffer on the stack.
constexpr int kStackPoints = 256;

// The type tag is tested before the cast; a null essence or one of another type yields no list,
// and the binding is then left alone.
const QXS_TEXLIST* ListOf(RykEssenceBase* e) {
    return e && e->m_type == kRykTypeTexture ? static_cast<RykEssenceTextureBase*>(e)->m_pTexList : nullptr;
}

void BindCurrentTexture() {
    if (const QXS_TEXLIST* list = ListOf(g_pCurrentTexture)) {
        qxSetPrimitiveTexNum(list, g_nCurrentTextureNo);
        qxSetPrimitiveTexState(0, 0, 0, 0);
    }
}

void BeginByType() {
    switch (g_PrimitiveType) {
        case kRykPrimType3D:
        case kRykPrimType3DParticle:
            qxSetPrimitive3DMaterial(kDiffuse, kAmbient, kSpecular);
            qxBeginDrawPrimitive3D(kQxPrim3DColorTexture, 1, 0, 0);
            break;
        case kRykPrimType2DTexture:
            qxBeginDrawPrimitive2D(kQxPrim2DColorTexture, 1);
            break;
        case kRykPrimType2D:
            qxBeginDrawPrimitive2D(kQxPrim2DColor, 1);
            break;
        default:
            break;
    }
}

// Unpacks from the top byte down: 0xFF8040C0 gives red 255, green 128, blue 64, alpha 192.
void Color(uint32_t c) {
    qxgGL.Color4ub(static_cast<GLubyte>(c >> 24), static_cast<GLubyte>(c >> 16), static_cast<GLubyte>(c >> 8),
                   static_cast<GLubyte>(c));
}

// The environment's current matrix times the given one; false without an environment.
bool ModelView(RyMatrix* out, const RyMatrix* matrix) {
    RykEnv* env = _gpCurrentEnv;
    if (!env || !env->GetCurrentMatrix()) return false;
    if (matrix)
        RykMatrixMul(out, env->GetCurrentMatrix(), matrix);
    else
        *out = *env->GetCurrentMatrix();
    return true;
}

bool ShadowPass() { return _gpCurrentEnv && _gpCurrentEnv->m_shadowMapDraw; }

// Relies on RyMatrix and QXS_MATRIX having the same memory layout.
const QXS_MATRIX* Qx(const RyMatrix* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }

// The conversion reads the current environment without a test, so callers must have checked that
// one exists.
void Vertex2D(float x, float y) {
    float vx, vy;
    RykPrimitiveScreenToView(x, y, &vx, &vy);
    qxgGL.Vertex3f(vx, vy, -1.0f);
}

// The length of a column is the scale along that axis whatever the rotation: a column of (0, 2, 0)
// gives 2.
float AxisLength(const RyMatrix* m, int column) {
    const float* a = &m->m[column * 4];
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// One textured quad from four records: left and top from record 0, width from record 2,
// height from record 1, scaled and moved by the matrix.
void Quad2D(const _rykPrimitivePolygon* p, const RyMatrix* matrix) {
    // Rotation in the matrix is ignored, and the position of record 3 is never read. With left 10,
    // top 20, width 40 and height 20 the centre is (30, 30); a scale of 2 on both axes grows the
    // quad about that centre to x -10 to 70 and y 10 to 50.
    const float sx = matrix ? AxisLength(matrix, 0) : 1.0f, sy = matrix ? AxisLength(matrix, 1) : 1.0f;
    const float left = p[0].x, top = p[0].y, width = p[2].x - left, height = p[1].y - top;
    float cx = left + width / 2, cy = top + height / 2;
    if (matrix) {
        // The translation is added to the centre in pixels and is not scaled.
        cx += matrix->m[12];
        cy += matrix->m[13];
    }
    const float hw = width * sx / 2, hh = height * sy / 2;
    // Left top, left bottom, right top, right bottom: the zigzag a triangle strip needs, and the
    // order in which the records supply colour and texture coordinates.
    const float corner[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, -hh}, {hw, hh}};
    qxgGL.Begin(GL_TRIANGLE_STRIP);
    for (int k = 0; k < 4; ++k) {
        Color(p[k].color);
        qxgGL.TexCoord2f(p[k].u, p[k].v);
        Vertex2D(cx + corner[k][0], cy + corner[k][1]);
    }
    qxgGL.End();
}

}  // namespace

void RykPrimitiveSetType(unsigned char type) {
    if (type == g_PrimitiveType) return;
    g_PrimitiveType = type;
    g_bCurrentChanged = 1;
}

// Sends the state for the type chosen beforehand, then lays the attributes over it. The attributes
// are remembered so that RykPrimitiveEnd can undo them.
void RykPrimitiveBegin(unsigned attr) {
    g_bCurrentChanged = 1;
    g_CurrentPrimAttr = attr;
    g_CurrentFogSwitch = qxGetFogSwitch();
    const bool is2D = g_PrimitiveType == kRykPrimType2DTexture || g_PrimitiveType == kRykPrimType2D;
    const bool is3D = g_PrimitiveType == kRykPrimType3D || g_PrimitiveType == kRykPrimType3DParticle;
    // Fog is off just while the QX begin runs, for 2D and for 3D with qxgDrawPrimBlend at 0; the
    // saved switch returns at the end of this function.
    if (is2D || (is3D && qxgDrawPrimBlend == 0)) qxSetFogSwitch(0);
    BeginByType();
    g_bCurrentChanged = 0;
    // Must come before the mask and depth calls, because it begins the QX batch a second time and
    // the attributes have to apply on top of that.
    if (g_bObjectiveDraw) PopCurrentTexParam();
    if (attr & kRykPrimNoDepthWrite) qxgGL.DepthMask(GL_FALSE);
    qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, (attr & kRykPrimNoAlphaWrite) ? GL_FALSE : GL_TRUE);
    if (attr & kRykPrimNoDepthTest) qxgGL.Disable(GL_DEPTH_TEST);
    qxSetFogSwitch(g_CurrentFogSwitch);
}

// Undoes what the remembered attributes turned off. A RykPrimitiveCleanup between begin and end
// would zero them and leave depth writes, alpha writes or the depth test disabled.
void RykPrimitiveEnd() {
    if (g_CurrentPrimAttr & kRykPrimNoDepthWrite) qxgGL.DepthMask(GL_TRUE);
    if (g_CurrentPrimAttr & kRykPrimNoAlphaWrite) qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (g_CurrentPrimAttr & kRykPrimNoDepthTest) qxgGL.Enable(GL_DEPTH_TEST);
    g_PrimitiveType = kRykPrimTypeNone;
    qxSetFogSwitch(g_CurrentFogSwitch);
}

// Forgets the cached state without sending anything to GL. Texture number -1 and blend 0 match no
// ordinary request, so the next setup calls take effect.
void RykPrimitiveCleanup() {
    g_nCurrentTextureNo = -1;
    g_bCurrentChanged = 0;
    g_CurrentPrimAttr = 0;
    g_pCurrentTexture = nullptr;
    g_nCurrentBlendType = 0;
}

// A repeated mode is skipped. Modes other than 3, 4 and 5 are recorded but change no QX blending.
void RykPrimitiveSetUpBlendMode(unsigned mode) {
    if (static_cast<int>(mode) == g_nCurrentBlendType) return;
    g_bCurrentChanged = 1;
    if (mode == 4) qxSetPrimitiveBlend(kQxPrimBlendAdd);
    else if (mode == 5) qxSetPrimitiveBlend(kQxPrimBlendSubtract);
    else if (mode == 3) qxSetPrimitiveBlend(kQxPrimBlendNormal);
    g_nCurrentBlendType = static_cast<int>(mode);
}

// The same texture and number return early, so a change made to the binding elsewhere goes
// unnoticed until the batch is applied again. The essence is not owned.
void RykPrimitiveSetUpTexture(RykEssenceBase* texture, unsigned number, int, int) {
    if (texture == g_pCurrentTexture && static_cast<int>(number) == g_nCurrentTextureNo) return;
    g_bCurrentChanged = 1;
    g_pCurrentTexture = texture;
    g_nCurrentTextureNo = static_cast<int>(number);
    BindCurrentTexture();
}

void RykPopCurrentTexParameter() { g_bObjectiveDraw = 1; }

// Applies the cached blend, texture and type again. Without a current texture it returns early and
// g_bObjectiveDraw stays raised for a later begin.
void PopCurrentTexParam() {
    if (!g_pCurrentTexture) return;
    RykEssenceBase* texture = g_pCurrentTexture;
    const int number = g_nCurrentTextureNo, blend = g_nCurrentBlendType;
    const uint32_t attr = g_CurrentPrimAttr;
    // Clearing the cache first makes the blend call below see a difference; otherwise it would
    // return early and send nothing.
    RykPrimitiveCleanup();
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(blend));
    // Cleanup zeroed the attributes, and RykPrimitiveEnd still needs them.
    g_CurrentPrimAttr = attr;
    g_pCurrentTexture = texture;
    g_nCurrentTextureNo = number;
    g_bCurrentChanged = 1;
    BindCurrentTexture();
    BeginByType();
    g_bObjectiveDraw = 0;
}

// RykPrimitiveBegin sets the colour mask every time, so this has to be called after it to have an
// effect on the batch.
void RykPrimitiveSetUpAlphaMaskMode(unsigned mask) { qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, mask ? GL_TRUE : GL_FALSE); }

// Solves the projection backwards for a point at z = -1. It needs a current environment, a screen
// size above zero and nonzero p[0] and p[5].
void RykPrimitiveScreenToView(float x, float y, float* vx, float* vy) {
    const RykEnv* env = _gpCurrentEnv;
    const float* p = env->m_projection.m;  // P(r, c) = p[c * 4 + r]
    const float w = static_cast<float>(env->m_screenWidth), h = static_cast<float>(env->m_screenHeight);
    // Pixels become normalised coordinates from -1 to 1 with y turned upwards: on a 640 wide
    // screen x = 480 gives 0.5, and y = 0 gives 1.
    const float xn = (x - w / 2) * 2 / w, yn = (h / 2 - y) * 2 / h;
    // Clip-space w at z = -1. With p[11] = -1 and p[15] = 0 it is 1, so xn = 0.5, p[0] = 2 and no
    // offsets give a view x of 0.25.
    const float cw = p[11] * -1.0f + p[15];
    *vx = (xn * cw - p[8] * -1.0f - p[12]) / p[0];
    *vy = (yn * cw - p[9] * -1.0f - p[13]) / p[5];
}

void RykPrimitiveDrawPolygonStrip(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix) {
    RyMatrix m;
    if (ShadowPass() || !ModelView(&m, matrix)) return;
    qxChangePrimitive3DMatrix(Qx(&m));
    qxgGL.Normal3f(0.0f, 0.0f, 1.0f);
    const float zero[2] = {0.0f, 0.0f};
    qxgGL.MultiTexCoord2fvARB(GL_TEXTURE0, zero);
    qxgGL.Begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < count; ++i) {
        Color(p[i].color);
        const float uv[2] = {p[i].u, p[i].v};
        qxgGL.MultiTexCoord2fvARB(GL_TEXTURE0, uv);
        qxgGL.Vertex3fv(&p[i].x);
    }
    qxgGL.End();
}

void RykPrimitiveDrawPolygonStrip(const _rykPrimitivePolygon* p, int count, int perStrip, const RyMatrix* matrix) {
    RyMatrix m;
    // Testing perStrip first also keeps the division below from dividing by zero.
    if (perStrip < 1 || ShadowPass() || !ModelView(&m, matrix)) return;
    qxChangePrimitive3DMatrix(Qx(&m));
    // Records beyond the last full strip are dropped: 10 records at 4 per strip draw two strips
    // and ignore records 8 and 9.
    for (int s = 0; s < count / perStrip; ++s) {
        qxgGL.Begin(GL_TRIANGLE_STRIP);
        for (int i = s * perStrip; i < (s + 1) * perStrip; ++i) {
            Color(p[i].color);
            // Reads two floats from u on, so v must directly follow u in the record, as z must
            // follow x and y for the vertex.
            qxgGL.TexCoord2fv(&p[i].u);
            qxgGL.Vertex3fv(&p[i].x);
        }
        qxgGL.End();
    }
}

// Only the centres go through the matrix; the corners are added afterwards in view space, so each
// quad faces the viewer and keeps its width and height whatever the matrix's rotation or scale.
void RykPrimitiveDrawParticle(const _rykPrimitiveParticle* p, int count, const RyMatrix* matrix) {
    RyMatrix m;
    if (ShadowPass() || !ModelView(&m, matrix)) return;
    // The vertices are already in view space, so the unit matrix keeps them from being transformed
    // twice.
    qxChangePrimitive3DMatrix(&qxgUnitMatrix);
    qxgGL.Begin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        RyVector c = {p[i].x, p[i].y, p[i].z, 1.0f};
        RykMatrixCalcPoint(&c, &m, nullptr);
        float s, co;
        RykSinCos(&s, &co, p[i].angle);
        const float hw = p[i].width / 2, hh = p[i].height / 2;
        // The corners run around the quad, as GL_QUADS needs, and the texture coordinates below
        // follow the same order.
        const float corner[4][2] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
        const float uv[4][2] = {{p[i].uL, p[i].vT}, {p[i].uL, p[i].vB}, {p[i].uR, p[i].vB}, {p[i].uR, p[i].vT}};
        Color(p[i].color);
        for (int k = 0; k < 4; ++k) {
            const float x = corner[k][0], y = corner[k][1];
            qxgGL.TexCoord2f(uv[k][0], uv[k][1]);
            // Turns the corner about the centre: an angle of 16384, a quarter turn, takes (hw, hh)
            // to about (-hh, hw).
            qxgGL.Vertex3f(c.x + x * co - y * s, c.y + x * s + y * co, c.z);
        }
    }
    qxgGL.End();
}

void RykPrimitiveDrawTexturePolygonStrip2D(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix) {
    if (!_gpCurrentEnv) return;
    if (count == 4) {
        Quad2D(p, matrix);
        return;
    }
    qxgGL.Begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < count; ++i) {
        Color(p[i].color);
        qxgGL.TexCoord2f(p[i].u, p[i].v);
        Vertex2D(p[i].x, p[i].y);
    }
    qxgGL.End();
}

void RykPrimitiveDrawTexturePolygonStrip2D(const _rykPrimitivePolygon* p, int count, int perStrip,
                                           const RyMatrix* matrix) {
    if (!_gpCurrentEnv || perStrip < 1) return;
    // Each quad reads four records: never more quads than the records hold.
    int quads = count / perStrip;
    // With 12 records and perStrip 3 the division gives 4 quads, but the records hold only 3.
    if (quads > count / 4) quads = count / 4;
    for (int q = 0; q < quads; ++q) Quad2D(p + 4 * q, matrix);
}

void RykPrimitiveDrawPolygonStrip2D(const _rykPrimitivePolygon* p, int count, const RyMatrix* matrix) {
    if (!_gpCurrentEnv || count <= 0) return;
    // Disable acts on the active texture unit, so unit 0 has to be selected first.
    qxgGL.ActiveTexture(GL_TEXTURE0);
    qxgGL.Disable(GL_TEXTURE_2D);
    QXS_PRIM2D_C local[kStackPoints];
    QXS_PRIM2D_C* points =
        count <= kStackPoints ? local : static_cast<QXS_PRIM2D_C*>(RykHeapAlloc(static_cast<unsigned>(count * sizeof *local), 0));
    // A failed heap allocation drops the draw.
    if (!points) return;
    // Only the matrix's translation is used here, as an offset in pixels.
    const float dx = matrix ? matrix->m[12] : 0.0f, dy = matrix ? matrix->m[13] : 0.0f;
    for (int i = 0; i < count; ++i) points[i] = {p[i].x + dx, p[i].y + dy, p[i].color};
    qxDrawPrimitive2D(1, points, count, -1.0f);
    // Only a heap buffer is freed; the local array is on the stack.
    if (points != local) RykHeapFree(points, 0);
}

// Opens and closes its own QX line batch, so it does not depend on the batch type, and it draws in
// a shadow pass too.
void RykPrimitiveDrawLineStrip(const _rykPrimitivePoint* p, const float* color, int count, const RyMatrix* matrix) {
    RyMatrix m;
    if (!ModelView(&m, matrix)) return;
    qxSetPrimitive3DMatrix(Qx(&m));
    qxSetPrimitive3DMatrix(Qx(&m));
    qxSetPrimitiveBlend(kQxPrimBlendNormal);
    qxBeginDrawPrimitiveLine3D(color, 0);
    qxDrawPrimitiveLine3D(0, p, count);
    qxEndDrawPrimitiveLine3D();
}
