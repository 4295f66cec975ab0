// Primitive batches: recording into entry work and the vertex pool, unit splitting on state
// changes, and drawing each unit through the QX primitive functions and immediate GL.
#include "renderer/qb_primitive.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

namespace {

// Records vertices and state as a linked list of units hung on one environment entry, and later
// walks that list to draw it. QbPrimitiveBegin takes the entry and opens the batch in these
// file-wide variables; the setters append or amend units, vertices come in through HandOver, and
// QbPrimitiveEnd marks the work as ended and closes the batch. State set before the first unit
// waits in the work, and HandOver builds its unit from the work. At draw time _qbDrawPrimitive
// picks units by draw type and passes them to _drawPrimitiveUnit.
int _qb_prim_begin;
QbEnvEntry* _qb_prim_current_entry;
QbPrimitiveWork* _qb_prim_current_work;
QbPrimitiveEntryUnit* _qb_prim_last_unit;

// Moves the top byte to the bottom: 0x80FF4020 becomes 0xFF402080, so Color and ColorFloats find
// red in the top byte and alpha in the lowest.
inline uint32_t Rotl8(uint32_t c) { return c << 8 | c >> 24; }

bool Open() {
    if (_qb_prim_begin && _qb_prim_current_work) return true;
    QbNotify(3, 104);
    return false;
}

// Appends an empty unit and makes it the tail. The state is written to the work as well, because
// HandOver reads it from there for the next vertices. When no entry work is left nothing has
// changed yet, so a caller that gets null still has the old tail and state.
QbPrimitiveEntryUnit* AddUnit(KfPrimitiveType type, unsigned translucent, KfBlendMode blend, KfTextureClampMode clamp,
                              const QbPrimitiveShader& shader) {
    QbPrimitiveWork* w = _qb_prim_current_work;
    auto* u = static_cast<QbPrimitiveEntryUnit*>(QbSystemGetEntryWork(sizeof(QbPrimitiveEntryUnit)));
    if (!u) return nullptr;
    w->type = type;
    w->translucent = translucent;
    w->blend = blend;
    w->clamp = clamp;
    w->shader = shader;
    // Textures are not parameters: they pass on from the tail, and the first unit takes those set
    // before it existed.
    u->texture = _qb_prim_last_unit ? _qb_prim_last_unit->texture : w->texture;
    u->next = nullptr;
    if (_qb_prim_last_unit)
        _qb_prim_last_unit->next = u;
    else
        w->first = u;
    u->type = type;
    u->translucent = translucent;
    u->blend = blend;
    u->clamp = clamp;
    u->shader = shader;
    u->vertices = nullptr;
    u->count = u->perPrimitive = 0;
    KfUnitMatrix(&u->matrix);
    _qb_prim_last_unit = u;
    return u;
}

// A unit like the last one, for a state change after it.
QbPrimitiveEntryUnit* CopyLast() {
    const QbPrimitiveEntryUnit* l = _qb_prim_last_unit;
    return AddUnit(l->type, l->translucent, l->blend, l->clamp, l->shader);
}

QbTextureUnit* UnitOf(QbTextureSurface* s) { return s ? s->GetUnit() : nullptr; }

// Gives each hand-over a unit of its own, so count, perPrimitive and matrix need not match those
// of earlier vertices. kBytes is the pool stride, 16 for position and colour or 24 with u and v,
// and must agree with the type in force, since VertexAt goes by the type alone.
template <class V, int kBytes>
int HandOver(const V* v, int count, int perPrimitive, const KfMatrixQXGL* matrix) {
    if (!Open()) return 0;
    QbPrimitiveWork* w = _qb_prim_current_work;
    QbPrimitiveEntryUnit* u = AddUnit(w->type, w->translucent, w->blend, w->clamp, w->shader);
    if (!u) return 0;
    // The unit is already in the list here; without vertices it stays empty and is passed over
    // when drawn.
    if (!v || count <= 0) return 0;
    auto* pool = static_cast<uint8_t*>(QbSystemVtxPoolBegin(unsigned(count) * kBytes));
    if (!pool) return 0;  // a full pool leaves an empty unit
    u->count = count;
    u->perPrimitive = perPrimitive;
    for (int i = 0; i < count; ++i) {
        float* f = reinterpret_cast<float*>(pool + i * kBytes);
        f[0] = v[i].x, f[1] = v[i].y, f[2] = v[i].z;
        const uint32_t c = Rotl8(v[i].color);
        // The packed colour takes the fourth float slot; memcpy keeps its bits, where an
        // assignment would convert the number to a float.
        std::memcpy(f + 3, &c, 4);
        if constexpr (kBytes == 24) f[4] = v[i].u, f[5] = v[i].v;
    }
    if (matrix) u->matrix = *matrix;
    u->vertices = pool;
    QbSystemVtxPoolEnd(pool + count * kBytes);
    return 1;
}

// ---- drawing --------------------------------------------------------------------------------

struct PoolVertex {
    float x, y, z;
    uint32_t color;  // 0xRRGGBBAA
    float u, v;
};

const uint8_t* VertexAt(const QbPrimitiveEntryUnit* u, int i) {
    // Odd types (1, 3 and 21) carry u and v and step 24 bytes, even ones (2, 4, 6 and 8) step 16:
    // vertex 3 lies at byte 72 or 48. A new type must keep to this parity.
    const int stride = (u->type & 1) ? 24 : 16;
    return static_cast<const uint8_t*>(u->vertices) + size_t(i) * size_t(stride);
}

void Color(const uint8_t* v) {
    uint32_t c;
    std::memcpy(&c, v + 12, 4);
    glColor4ub(GLubyte(c >> 24), GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c));
}

void ColorFloats(const uint8_t* v, float* out) {
    uint32_t c;
    std::memcpy(&c, v + 12, 4);
    for (int i = 0; i < 4; ++i) out[i] = float((c >> (24 - 8 * i)) & 0xFF) * (1.0f / 255.0f);
}

// Takes x and y as pixels and the depth from the caller, which passes that of the primitive's
// first vertex; the vertex's own z in p[2] is not used.
void Vertex2D(const uint8_t* v, float z, bool textured) {
    float p[5];
    std::memcpy(p, v, 12);
    if (textured) std::memcpy(p + 3, v + 16, 8);
    float x, y;
    QbPrimitiveScreenToView(p[0], p[1], z, &x, &y);
    if (textured) glTexCoord2f(p[3], p[4]);
    glVertex3f(x, y, z);
}

// Quads in the order 0, 1, 3, 2 in one GL_QUADS; other counts as triangle strips.
void Draw2D(const QbPrimitiveEntryUnit* u, int primitives, bool textured, bool colorPerVertex) {
    const int per = u->perPrimitive;
    // GL_QUADS wants the corners around the edge, while the vertices come in strip order: 0, 1, 2,
    // 3 would cross the quad over itself. The second quad thus reads 4, 5, 7, 6.
    static const int kQuad[4] = {0, 1, 3, 2};
    if (per == 4) {
        glBegin(GL_QUADS);
        for (int p = 0; p < primitives; ++p) {
            const uint8_t* first = VertexAt(u, p * 4);
            float z;
            std::memcpy(&z, first + 8, 4);
            if (!colorPerVertex) Color(first);
            for (int k : kQuad) {
                const uint8_t* v = VertexAt(u, p * 4 + k);
                if (colorPerVertex) Color(v);
                Vertex2D(v, z, textured);
            }
        }
        glEnd();
        return;
    }
    for (int p = 0; p < primitives; ++p) {
        const uint8_t* first = VertexAt(u, p * per);
        float z;
        std::memcpy(&z, first + 8, 4);
        glBegin(GL_TRIANGLE_STRIP);
        if (!colorPerVertex) Color(first);
        for (int k = 0; k < per; ++k) {
            const uint8_t* v = VertexAt(u, p * per + k);
            if (colorPerVertex) Color(v);
            Vertex2D(v, z, textured);
        }
        glEnd();
    }
}

// A shader strip in the QX 2D layout (x, y, colour, u, v), gathered on the stack a piece at a
// time: each later piece starts two vertices back, an even count on, so the strip goes on with
// its winding unchanged.
void DrawShaderStrip(const QbPrimitiveEntryUnit* u, int first, int count) {
    constexpr int kPiece = 256;
    uint8_t buffer[kPiece * 20];
    float z;
    std::memcpy(&z, VertexAt(u, first) + 8, 4);
    // The step of 254 shares two vertices between pieces: 300 vertices go as 0 to 255, then 254 to
    // 299. With exactly 256, start 254 fails the test, as no vertex is left for a further
    // triangle. The start == 0 term lets a strip of one or two vertices reach the draw call.
    for (int start = 0; start == 0 || start + 2 < count; start += kPiece - 2) {
        const int n = count - start < kPiece ? count - start : kPiece;
        for (int k = 0; k < n; ++k) {
            const uint8_t* v = VertexAt(u, first + start + k);
            std::memcpy(buffer + k * 20, v, 8);            // x, y
            std::memcpy(buffer + k * 20 + 8, v + 12, 4);   // colour
            std::memcpy(buffer + k * 20 + 12, v + 16, 8);  // u, v
        }
        qxDrawPrimitive2D(1, buffer, n, z);
        if (n < kPiece) break;
    }
}

void _drawPrimitiveUnit(const QbPrimitiveEntryUnit* u, const KfMatrixQXGL* cameraSpace) {
    // Passes over units that only carry state, and keeps the division by perPrimitive below from
    // meeting zero.
    if (!u->vertices || u->perPrimitive <= 0) return;
    KfSendContext();
    QXS_TEXLIST list;
    if (u->type & 1) {
        // Extra stages go to texture units 4 and up. The second bound protects the stage array, as
        // QbPrimitiveSetTextureMultiNum takes its count unchecked; a count of -1 binds none.
        for (int j = 0; j < u->texture.stageCount && j < kQbPrimStages; ++j) {
            qxgGL.ActiveTexture(GL_TEXTURE4 + GLenum(j));
            qxgGL.ClientActiveTexture(GL_TEXTURE4 + GLenum(j));
            const QXS_TEXINFO* info = u->texture.stage[j] ? u->texture.stage[j]->_getTexInfo() : nullptr;
            glBindTexture(GL_TEXTURE_2D, info ? info->texture : 0);
        }
        if (u->texture.stageCount > 0) qxgGL.ActiveTexture(GL_TEXTURE0);
        if (const QXS_TEXINFO* info = u->texture.main ? u->texture.main->_getTexInfo() : nullptr) {
            list.count = 1;
            list.entries = const_cast<QXS_TEXINFO*>(info);
            qxSetPrimitiveTexNum(&list, 0);
        }
    }
    QXS_MATRIX m;
    // Only the 3D cases use this product of camera space and the unit's matrix. The 2D cases start
    // from screen pixels, so a matrix handed over with 2D vertices has no effect.
    qxMultiplyMatrix(&m, reinterpret_cast<const QXS_MATRIX*>(cameraSpace), reinterpret_cast<const QXS_MATRIX*>(&u->matrix));
    // Whole primitives only: 10 vertices at 4 each make 2, and the last two are not drawn.
    const int primitives = u->count / u->perPrimitive;
    qxSetPrimitiveTexState(0, 0, (u->clamp & 2) ? 1 : 0, (u->clamp & 1) ? 1 : 0);
    // A local attribute carries this unit's blend mode, since the batch's attribute has room for
    // one mode and its units may differ.
    QbAttribute blend;
    blend.blendMode = uint8_t(u->blend);
    blend._setupBlendModePrimitive();
    const float white[4] = {1, 1, 1, 1};
    switch (u->type) {
        case kKfPrimTexture3D:
        case kKfPrimPolygon3D: {
            qxSetPrimitive3DMatrix(&m);
            const float diffuse[4] = {1.0f, 1.0f, 1.0f, 0.7f}, ambient[3] = {0.2f, 0.2f, 0.2f};
            qxSetPrimitive3DMaterial(diffuse, ambient, 0.5f);
            qxBeginDrawPrimitive3D(u->type == kKfPrimTexture3D ? 4 : 2, 1, 0, 0);
            for (int p = 0; p < primitives; ++p) qxDrawPrimitive3D(1, VertexAt(u, p * u->perPrimitive), u->perPrimitive);
            qxEndDrawPrimitive3D();
            break;
        }
        case kKfPrimTexture2D:
            qxBeginDrawPrimitive2D(2, 1);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
            Draw2D(u, primitives, true, true);
            qxEndDrawPrimitive2D();
            break;
        case kKfPrimPolygon2D:
            qxBeginDrawPrimitive2D(1, 1);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
            glShadeModel(GL_FLAT);
            // The first vertex's colour fills the whole primitive; the colours of the others are
            // not read.
            Draw2D(u, primitives, false, false);
            qxEndDrawPrimitive2D();
            break;
        case kKfPrimLine3D: {
            float c[4];
            ColorFloats(VertexAt(u, 0), c);
            qxSetPrimitive3DMatrix(&m);
            qxBeginDrawPrimitiveLine3D(c, 1);
            glShadeModel(GL_FLAT);
            for (int p = 0; p < primitives; ++p) {
                const uint8_t* first = VertexAt(u, p * u->perPrimitive);
                Color(first);
                // The pointer moves to each strip's first vertex, so glDrawArrays starts at 0
                // every time; 16 is the stride of the even types.
                glVertexPointer(3, GL_FLOAT, 16, first);
                glDrawArrays(GL_LINE_STRIP, 0, u->perPrimitive);
            }
            qxEndDrawPrimitive3D();
            break;
        }
        case kKfPrimLine2D: {
            float c[4];
            ColorFloats(VertexAt(u, 0), c);
            qxBeginDrawPrimitiveLine2D(c, 1);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
            glShadeModel(GL_FLAT);
            for (int p = 0; p < primitives; ++p) {
                const uint8_t* first = VertexAt(u, p * u->perPrimitive);
                float z;
                std::memcpy(&z, first + 8, 4);
                glBegin(GL_LINE_STRIP);
                Color(first);
                for (int k = 0; k < u->perPrimitive; ++k) Vertex2D(VertexAt(u, p * u->perPrimitive + k), z, false);
                glEnd();
            }
            qxEndDrawPrimitiveLine2D();
            break;
        }
        case kKfPrimShader2D: {
            qxBeginDrawPrimitive2D(2, 1);
            // The program has to be in use before the uniforms are set, as GL applies them to the
            // current program.
            qxgGL.UseProgramObjectARB(GLhandleARB(u->shader.program));
            qxgGL.Uniform1iARB(u->shader.sampler, 0);
            // The limits here and below are the array sizes, so a larger count cannot read past
            // them. GL ignores a location of -1, the default.
            for (int i = 0; i < u->shader.intCount && i < 4; ++i)
                qxgGL.Uniform1iARB(u->shader.intLocation[i], u->shader.intValue[i]);
            for (int i = 0; i < u->shader.floatCount && i < 32; ++i)
                qxgGL.Uniform1fARB(u->shader.floatLocation[i], u->shader.floatValue[i]);
            glShadeModel(GL_FLAT);
            for (int p = 0; p < primitives; ++p) {
                for (int j = 0; j < u->texture.stageCount && j < kQbPrimStages; ++j) {
                    // For the shader the stages go to units 1 and up as well, leaving unit 0 to
                    // the main texture, which the sampler uniform names.
                    qxgGL.ActiveTexture(GL_TEXTURE1 + GLenum(j));
                    glEnable(GL_TEXTURE_2D);
                    const QXS_TEXINFO* info = u->texture.stage[j] ? u->texture.stage[j]->_getTexInfo() : nullptr;
                    glBindTexture(GL_TEXTURE_2D, info ? info->texture : 0);
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
                }
                DrawShaderStrip(u, p * u->perPrimitive, u->perPrimitive);
            }
            qxEndDrawPrimitive2D();
            qxgGL.UseProgramObjectARB(0);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void QbPrimitiveShaderDefault(QbPrimitiveShader* s) {
    s->program = -1;
    s->sampler = -1;
    s->intCount = 0;
    s->floatCount = 0;
    for (int i = 0; i < 4; ++i) s->intLocation[i] = -1, s->intValue[i] = -1;
    for (int i = 0; i < 32; ++i) s->floatLocation[i] = -1, s->floatValue[i] = -1.0f;
}

// Also serves as the reset for QbPrimitiveEnd and the close call. It forgets pointers and frees
// nothing. The entry pointer may stay, as its one reader, QbPrimitiveSetWholeScreen, is stopped by
// Open while no batch is open.
int _qbPrimitiveLowOpenLibrary() {
    _qb_prim_begin = 0;
    _qb_prim_current_work = nullptr;
    _qb_prim_last_unit = nullptr;
    return 1;
}

int _qbPrimitiveLowCloseLibrary() { return _qbPrimitiveLowOpenLibrary(); }

QbPrimitiveWork* _qbPrimitiveCurrentWork() { return _qb_prim_begin ? _qb_prim_current_work : nullptr; }

void QbPrimitiveScreenToView(float sx, float sy, float z, float* x, float* y) {
    const float* P = qxgProjectionMatrix.m;
    const float cx = qxgScreen.centerX, cy = qxgScreen.centerY, w = qxgScreen.width, h = qxgScreen.height;
    // W is the clip w at depth z. With P[0] = 1, P[11] = -1 and the other terms 0, a screen 640
    // wide centred at 320, sx = 480 and z = -2 give W = 2 and x = 0.5 * 2 = 1, which projects back
    // to 0.5, pixel 480. y is turned over because pixels grow downward. A zero size or scale gives
    // 0 instead of a division by zero.
    const float W = P[11] * z + P[15];
    *x = w != 0.0f && P[0] != 0.0f ? ((sx - cx) * 2.0f / w * W - P[12] - P[8] * z) / P[0] : 0.0f;
    *y = h != 0.0f && P[5] != 0.0f ? ((cy - sy) * 2.0f / h * W - P[13] - P[9] * z) / P[5] : 0.0f;
}

int QbPrimitiveBegin() {
    // A batch already open would be written through after its entry work went stale.
    if (_qb_prim_begin) return QbNotify(3, 102), 0;
    QbEnv* env = _qb_env_current;
    if (!env) return 0;
    QbEnvEntry* e = env->_getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    if (!e) return 0;
    auto* w = static_cast<QbPrimitiveWork*>(QbSystemGetEntryWork(sizeof(QbPrimitiveWork)));
    if (!w) {
        e->work->func = nullptr;
        e->work->data = nullptr;
        return 0;
    }
    e->work->func = _qbDrawPrimitive;
    e->work->data = w;
    _qb_prim_current_entry = e;
    e->work->bounds = 0;
    // The work holds the environment's attribute by pointer, and the blend and clamp setters write
    // through it.
    w->attribute = env->GetAttribute();
    env->_shareAttribute();
    QbLightPack* pack = env->GetLightPack();
    pack->_updateLightSlot();
    w->lightPack = pack;
    env->_shareLight();
    // _qbDrawPrimitive ignores the work until QbPrimitiveEnd turns this to 1, so a half-recorded
    // batch is not drawn.
    w->ended = 0;
    w->first = nullptr;
    w->texture.main = nullptr;
    for (QbTextureUnit*& s : w->texture.stage) s = nullptr;
    w->texture.stageCount = -1;
    w->type = kKfPrimNone;
    w->translucent = 0;
    w->blend = kKfBlendDefault;
    w->clamp = 0;
    QbPrimitiveShaderDefault(&w->shader);
    // Opened last: the failures above return with no batch open.
    _qb_prim_begin = 1;
    _qb_prim_current_work = w;
    _qb_prim_last_unit = nullptr;
    return 1;
}

int QbPrimitiveEnd() {
    if (!Open()) return 0;
    _qb_prim_current_work->ended = 1;
    return _qbPrimitiveLowOpenLibrary();
}

int QbPrimitiveSetWholeScreen() {
    if (!Open()) return 0;
    // Replaces the entry's draw function, so it covers the whole batch wherever it is called
    // between Begin and End.
    _qb_prim_current_entry->work->func = _qbDrawPrimitiveWholeScreen;
    return 1;
}

int QbPrimitiveSetType(KfPrimitiveType type, unsigned translucent) {
    if (!Open()) return 0;
    QbPrimitiveWork* w = _qb_prim_current_work;
    w->type = type;
    w->translucent = translucent;
    // Starts a unit even for an unchanged type. Blend and clamp come from the attribute, where
    // their setters also store them, so modes set earlier carry over. The clamp sits in bits 3 to
    // 5: a primitiveClamp of 0x18 gives 3.
    return AddUnit(type, translucent, w->attribute->blendMode, (w->attribute->primitiveClamp >> 3) & 7, w->shader) ? 1 : 0;
}

namespace {
int SetMain(QbTextureUnit* unit) {
    if (!Open()) return 0;
    if (!_qb_prim_last_unit) {
        _qb_prim_current_work->texture.main = unit;
        return 1;
    }
    if (_qb_prim_last_unit->texture.main == unit) return 1;
    // Vertices already recorded keep their texture, as the change goes to a fresh tail.
    QbPrimitiveEntryUnit* u = CopyLast();
    if (!u) return 0;
    u->texture.main = unit;
    return 1;
}
}  // namespace

int QbPrimitiveSetTexture(QbTexture* texture, int index) { return SetMain(texture ? texture->GetUnit(index) : nullptr); }
int QbPrimitiveSetTextureSurface(QbTextureSurface* surface) { return SetMain(UnitOf(surface)); }

int QbPrimitiveSetTextureSurfaceMulti(QbTextureSurface* surface, int stage) {
    if (!Open()) return 0;
    if (stage < 0 || stage >= kQbPrimStages) return 0;
    QbTextureUnit* unit = UnitOf(surface);
    if (!_qb_prim_last_unit) {
        _qb_prim_current_work->texture.stage[stage] = unit;
        return 1;
    }
    QbTextureUnit* held = _qb_prim_last_unit->texture.stage[stage];
    // Filling an empty stage amends the tail itself; replacing a texture splits. CopyLast moves
    // _qb_prim_last_unit, so the write below lands in the new unit.
    if (held && held != unit && !CopyLast()) return 0;
    _qb_prim_last_unit->texture.stage[stage] = unit;
    return 1;
}

int QbPrimitiveSetTextureMultiNum(int count) {
    if (!Open()) return 0;
    if (!_qb_prim_last_unit) {
        _qb_prim_current_work->texture.stageCount = count;
        return 1;
    }
    const int held = _qb_prim_last_unit->texture.stageCount;
    // Going from unset (-1) to 2 amends the tail; going from 2 to 3 starts a new unit.
    if (held != count && held != -1 && !CopyLast()) return 0;
    _qb_prim_last_unit->texture.stageCount = count;
    return 1;
}

int QbPrimitiveSetBlendMode(KfBlendMode mode) {
    if (!Open()) return 0;
    QbPrimitiveWork* w = _qb_prim_current_work;
    if (_qb_prim_last_unit && _qb_prim_last_unit->blend != mode) {
        const QbPrimitiveEntryUnit* l = _qb_prim_last_unit;
        // AddUnit stores the mode in the work too, so the next hand-over takes it on.
        if (!AddUnit(l->type, l->translucent, mode, l->clamp, l->shader)) return 0;
    }
    if (_qb_prim_last_unit)
        _qb_prim_last_unit->blend = mode;
    else
        w->blend = mode;
    w->attribute->blendMode = uint8_t(mode);
    return 1;
}

int QbPrimitiveSetTextureClampMode(KfTextureClampMode mode) {
    if (!Open()) return 0;
    QbPrimitiveWork* w = _qb_prim_current_work;
    if (_qb_prim_last_unit && _qb_prim_last_unit->clamp != mode) {
        const QbPrimitiveEntryUnit* l = _qb_prim_last_unit;
        if (!AddUnit(l->type, l->translucent, l->blend, mode, l->shader)) return 0;
    }
    if (_qb_prim_last_unit)
        _qb_prim_last_unit->clamp = mode;
    else
        w->clamp = mode;
    // Replaces bits 3 to 5 and keeps the rest: mode 2 on 0x07 gives 0x17.
    w->attribute->primitiveClamp = uint8_t((w->attribute->primitiveClamp & ~0x38) | (mode & 7) << 3);
    return 1;
}

int QbPrimitiveSetShader(const QbPrimitiveShader* shader) {
    if (!Open()) return 0;
    if (!shader) return 0;
    if (_qb_prim_last_unit && _qb_prim_last_unit->shader.program != shader->program)
        _qb_prim_last_unit->shader = *shader;
    _qb_prim_current_work->shader = *shader;
    return 1;
}

int QbPrimitiveSetTextureVertex(const KfTextureVertex* v, int count, int perPrimitive, const KfMatrixQXGL* matrix) {
    return HandOver<KfTextureVertex, 24>(v, count, perPrimitive, matrix);
}

int QbPrimitiveSetPolygonVertex(const KfPolygonVertex* v, int count, int perPrimitive, const KfMatrixQXGL* matrix) {
    return HandOver<KfPolygonVertex, 16>(v, count, perPrimitive, matrix);
}

int _qbDrawPrimitiveWholeScreen(QbEnvEntry* entry, QbEnv* env) {
    const QbScreen* screen = env->GetScreen();
    if (!screen) return _qbDrawPrimitive(entry, env);
    float w = 0.0f, h = 0.0f;
    screen->GetSize(&w, &h);
    // The screen's own size from the window's corner: its pixels stay where they were, and a
    // picture as large as the screen covers the window wherever the display rectangle stands.
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    glScissor(0, 0, GLsizei(w), GLsizei(h));
    const int r = _qbDrawPrimitive(entry, env);
    // Viewport and scissor are GL state that outlasts this call, so the screen is set up anew for
    // whatever draws next.
    screen->_setup();
    return r;
}

int _qbDrawPrimitive(QbEnvEntry* entry, QbEnv* env) {
    const auto* w = static_cast<const QbPrimitiveWork*>(entry->work->data);
    if (!w || !w->ended) return 0;
    env->_setupAttributePrimitive(w->attribute);
    if (w->lightPack) env->_setupLight(w->lightPack, kQbLightMaskAll);
    const uint32_t c = w->attribute->control;
    const uint32_t drawType = QbQxObjectGetDrawType();
    const QbTextureUnit* lastTexture = nullptr;
    for (const QbPrimitiveEntryUnit* u = w->first; u; u = u->next) {
        // Either opaque bit of the attribute overrules both the unit's flag and the attribute's
        // alpha bit.
        const bool translucent = (u->translucent || (c & kQbAttrAlpha)) && !(c & (kQbAttrOpaque1 | kQbAttrOpaque2));
        // Translucent units answer to bit 1 of the draw type, opaque ones to bits 0 and 2: a draw
        // type of 1 takes the opaque units and leaves the translucent ones.
        const uint32_t mask = translucent ? 2 : 5;
        if (!(mask & drawType)) continue;
        // Consecutive units with one texture set it up once. Units left out by the draw type do
        // not get here, so lastTexture names the one this call really set up last.
        if (u->texture.main && u->texture.main != lastTexture) {
            u->texture.main->_setup(1);
            lastTexture = u->texture.main;
        }
        _drawPrimitiveUnit(u, entry->CameraSpace());
    }
    return 1;
}
