// Primitive entries (recorded by the Qb...Draw... calls, converted into the vertex pool and
// drawn through the QX immediate primitives), volume brackets and effect-trunk entries.
#include <GL/gl.h>

#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Texture/qxtexture.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "renderer/qb_ulfrex_link.h"

namespace {

// Turns draw calls into entries of the current environment and plays them back when the entries
// are drawn. Record checks its arguments, takes entry work and an entry, converts the vertices
// into the pool in the layout the QX primitives read, and sets _drawPrimitiveEntry as the entry's
// function, which draws in the phase that matches the record's translucency. Volume requests claim
// a slot in the environment and add three entries that switch GL state. Effect trunks are handed
// to the link held in gUlfrex; without a link those calls do no effect work.
const QbUlfrexLink* gUlfrex;

// Moves alpha from the top byte to the bottom one, ARGB to RGBA: 0x80FF4020 becomes 0xFF402080.
inline uint32_t Rotl8(uint32_t c) { return c << 8 | c >> 24; }

enum class Input { Polygon, Texture, Vector };

// Bytes of a converted vertex of the type (0: not converted).
int ConvertedBytes(int type) {
    // These sizes must agree with what Convert writes and with the strides in _drawPrimitiveEntry.
    // Type 2, for example, holds a position (12), a colour (4) and a texture coordinate (8), which
    // makes 24. A type that yields 0 is recorded without touching the pool.
    switch (type) {
        case 0: case 1: return 16;
        case 2: case 3: return 24;
        case 6: case 7: return 12;
        case 8: case 9: return 20;
        case 10: case 11: case 12: case 13: return 12;
        case 16: case 17: case 18: case 19: return 8;
        default: return 0;
    }
}

bool Is2D(int type) { return (type >= 6 && type <= 9) || (type >= 16 && type <= 21) || (type >= 36 && type <= 41); }
// Covers the poly-line types from 30 up as well, so they share the lower vertex minimum of lines.
bool IsLine(int type) { return type >= 10; }

// Has no general body, so only the three vertex structs specialised below can be recorded.
template <class V>
void Convert(uint8_t* out, const V* in, int count, int type);

// The type picks the output layout: 0 and 1 keep z and colour, 6 and 7 drop z, and the line types
// drop the colour too. Record keeps what is dropped in lineColor and depth.
template <>
void Convert(uint8_t* out, const KfPolygonVertex* in, int count, int type) {
    for (int i = 0; i < count; ++i) {
        const KfPolygonVertex& v = in[i];
        float* f = reinterpret_cast<float*>(out);
        if (type <= 1) {
            f[0] = v.x, f[1] = v.y, f[2] = v.z;
            const uint32_t c = Rotl8(v.color);
            // Copies the colour's bits into a float slot; an assignment would convert the number
            // and destroy the packed bytes.
            std::memcpy(f + 3, &c, 4);
            out += 16;
        } else if (type <= 7) {
            f[0] = v.x, f[1] = v.y;
            const uint32_t c = Rotl8(v.color);
            std::memcpy(f + 2, &c, 4);
            out += 12;
        } else if (type <= 13) {
            f[0] = v.x, f[1] = v.y, f[2] = v.z;
            out += 12;
        } else {
            f[0] = v.x, f[1] = v.y;
            out += 8;
        }
    }
}

template <>
void Convert(uint8_t* out, const KfTextureVertex* in, int count, int type) {
    for (int i = 0; i < count; ++i) {
        const KfTextureVertex& v = in[i];
        float* f = reinterpret_cast<float*>(out);
        const uint32_t c = Rotl8(v.color);
        if (type <= 3) {
            f[0] = v.x, f[1] = v.y, f[2] = v.z;
            std::memcpy(f + 3, &c, 4);
            f[4] = v.u, f[5] = v.v;
            out += 24;
        } else {
            f[0] = v.x, f[1] = v.y;
            std::memcpy(f + 2, &c, 4);
            f[3] = v.u, f[4] = v.v;
            out += 20;
        }
    }
}

// Vectors carry no colour, so their lines take it from the attribute. Types 10 and 11 keep z;
// types 16 and 17 write x and y only.
template <>
void Convert(uint8_t* out, const KfVectorQXGL* in, int count, int type) {
    for (int i = 0; i < count; ++i) {
        float* f = reinterpret_cast<float*>(out);
        f[0] = in[i].x, f[1] = in[i].y;
        if (type <= 13) {
            f[2] = in[i].z;
            out += 12;
        } else {
            out += 8;
        }
    }
}

// Record names this call for whatever vertex type it is built with, so the general form must
// compile for structs without a colour. Only polygon vertices have a real answer.
template <class V>
uint32_t FirstColor(const V*) {
    return 0;
}
template <>
uint32_t FirstColor(const KfPolygonVertex* v) {
    return v->color;
}
template <class V>
float FirstZ(const V* v) {
    return v->z;
}

constexpr bool TakesTexture(Input in) { return in == Input::Texture; }

template <class V>
int Record(const V* vertices, int count, int perPrimitive, unsigned translucent, int type, Input input) {
    const bool line = IsLine(type);
    // The count must exceed this: a line needs two vertices, a polygon three. Strips pass their
    // count as perPrimitive too, so both tests then check the same number.
    const int minimum = line ? 1 : 2;
    if (!vertices || count <= minimum || perPrimitive <= minimum) return 0;
    QbEnv* env = _qb_env_current;
    if (!env) return 0;
    // Entry work comes before the entry, so running out of work leaves no entry in the environment
    // without a draw function.
    auto* r = static_cast<QbPrimitiveEntry*>(QbSystemGetEntryWork(sizeof(QbPrimitiveEntry)));
    if (!r) return 0;
    QbEnvEntry* e = env->_getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    if (!e) return 0;
    const int bytes = ConvertedBytes(type);
    r->vertices = nullptr;
    if (bytes) {
        // A full pool leaves the record without vertices: drawing skips it.
        auto* pool = static_cast<uint8_t*>(QbSystemVtxPoolBegin(unsigned(count * bytes)));
        if (pool) {
            Convert(pool, vertices, count, type);
            // The end pointer is the first byte after the vertices: four vertices of type 0 end 64
            // bytes past the start.
            QbSystemVtxPoolEnd(pool + count * bytes);
            r->vertices = pool;
        }
    }
    QbAttribute* a = env->GetAttribute();
    // Converted line vertices have no colour of their own, so one colour serves the whole call:
    // the first vertex's for polygon lines, otherwise the attribute's.
    r->lineColor = (type == 12 || type == 13 || type == 18 || type == 19) ? FirstColor(vertices) : a->lineColor;
    // 2D vertices lose their z in conversion, so the first vertex's z stands for the whole call.
    r->depth = Is2D(type) ? FirstZ(vertices) : 0.0f;
    // The record keeps a pointer to the attribute, not a copy, which is why the environment is
    // told right after that it is shared.
    r->attribute = a;
    env->_shareAttribute();
    r->textureUnit = TakesTexture(input) ? env->m_textureUnit : nullptr;
    r->lightPack = nullptr;
    r->type = type;
    r->perPrimitive = perPrimitive;
    r->count = count;
    r->translucent = translucent;
    e->work->data = r;
    e->work->func = _drawPrimitiveEntry;
    e->work->bounds = 0;
    if (Is2D(type)) e->work->control |= kQbAttrScreenSpace;
    // When the pool was full the result is 0 although the entry stays in the environment; types
    // that convert to nothing still report 1.
    return r->vertices || !bytes ? 1 : 0;
}

// The depth of 2D primitives: the record's, but never in front of the camera's near plane.
float Depth2D(const QbPrimitiveEntry* r, const QbEnv* env) {
    // Depths are negative going away from the camera. With a near plane of 1 the limit is -1, so a
    // depth of -0.5 becomes -1 while -5 is kept. Without a camera the limit is -1.
    const float limit = env->GetCamera() ? -env->GetCamera()->GetQXZNear() : -1.0f;
    return r->depth > limit ? limit : r->depth;
}

// Splits ARGB into RGBA floats from 0 to 1: 0x80FF0000 gives 1, 0, 0 and about 0.5.
void LineColor(float* c, uint32_t argb) {
    c[0] = float((argb >> 16) & 0xFF) / 255.0f;
    c[1] = float((argb >> 8) & 0xFF) / 255.0f;
    c[2] = float(argb & 0xFF) / 255.0f;
    c[3] = float(argb >> 24) / 255.0f;
}

}  // namespace

// Only the pointer is kept, so the link must outlive its use here; null turns the effect calls
// off.
void QbUlfrexSetLink(const QbUlfrexLink* link) { gUlfrex = link; }
const QbUlfrexLink* QbUlfrexGetLink() { return gUlfrex; }

// Defines a List and Strip pair, overloaded by vertex type. The list takes the even type given;
// the strip takes the next one and passes its whole count as one primitive.
#define QB_LIST(name, V, type, input)                                                      \
    int name##List(const V* v, int count, int perPrimitive, unsigned translucent) {         \
        return Record(v, count, perPrimitive, translucent, type, input);                    \
    }                                                                                       \
    int name##Strip(const V* v, int count, unsigned translucent) {                          \
        return Record(v, count, count, translucent, type + 1, input);                       \
    }
QB_LIST(QbPolygon3DDraw, KfPolygonVertex, 0, Input::Polygon)
QB_LIST(QbPolygon3DDraw, KfTextureVertex, 2, Input::Texture)
QB_LIST(QbPolygon2DDraw, KfPolygonVertex, 6, Input::Polygon)
QB_LIST(QbPolygon2DDraw, KfTextureVertex, 8, Input::Texture)
QB_LIST(QbLine3DDraw, KfVectorQXGL, 10, Input::Vector)
QB_LIST(QbLine3DDraw, KfPolygonVertex, 12, Input::Polygon)
QB_LIST(QbLine3DDraw, KfTextureVertex, 14, Input::Texture)
QB_LIST(QbLine2DDraw, KfVectorQXGL, 16, Input::Vector)
QB_LIST(QbLine2DDraw, KfPolygonVertex, 18, Input::Polygon)
QB_LIST(QbLine2DDraw, KfTextureVertex, 20, Input::Texture)
QB_LIST(QbPolyLine3DDraw, KfVectorQXGL, 30, Input::Vector)
QB_LIST(QbPolyLine3DDraw, KfPolygonVertex, 32, Input::Polygon)
QB_LIST(QbPolyLine3DDraw, KfTextureVertex, 34, Input::Texture)
QB_LIST(QbPolyLine2DDraw, KfVectorQXGL, 36, Input::Vector)
QB_LIST(QbPolyLine2DDraw, KfPolygonVertex, 38, Input::Polygon)
QB_LIST(QbPolyLine2DDraw, KfTextureVertex, 40, Input::Texture)
#undef QB_LIST

int QbParticle3DDraw(const KfParticleVertex* v, int count, unsigned translucent) {
    if (!v || count <= 0) return 0;
    QbEnv* env = _qb_env_current;
    if (!env) return 0;
    auto* r = static_cast<QbPrimitiveEntry*>(QbSystemGetEntryWork(sizeof(QbPrimitiveEntry)));
    // The entry is requested only once work was obtained, so the single check below covers both
    // failures.
    QbEnvEntry* e = r ? env->_getEntryEx(kQbEntryKind, kQbEntrySubOrdinary) : nullptr;
    if (!e) return 0;
    std::memset(r, 0, sizeof *r);
    r->attribute = env->GetAttribute();
    env->_shareAttribute();
    r->textureUnit = env->m_textureUnit;
    r->type = kQbPrimParticle3D;
    r->count = count;
    r->perPrimitive = count;
    r->translucent = translucent;
    e->work->data = r;
    e->work->func = _drawPrimitiveEntry;
    return 1;
}

int _drawPrimitiveEntry(QbEnvEntry* entry, QbEnv* env) {
    auto* r = static_cast<QbPrimitiveEntry*>(entry->work->data);
    KfSendContext();
    // The low three bits tell the phases apart: 0x305 gives 5 and 0x302 gives 2. A record met in
    // the other phase returns 0 before any state is set and keeps its vertices for its own phase.
    const uint32_t phase = QbQxObjectGetDrawType() & 7;
    if (!(r->translucent ? (phase & 2) : (phase & 5))) return 0;
    // Recorded without vertices (the pool was full): nothing to draw from.
    if (!r->vertices) return 1;
    env->_setupAttributePrimitive(r->attribute);
    if (r->lightPack) env->_setupLight(r->lightPack, kQbLightMaskAll);
    if (r->textureUnit) r->textureUnit->_setup(1);
    qxSetPrimitive3DMatrix(reinterpret_cast<const QXS_MATRIX*>(entry->CameraSpace()));
    const float white[4] = {1, 1, 1, 1};
    qxSetPrimitive3DMaterial(white, white, 0.0f);
    const bool textured = r->type == 2 || r->type == 3 || r->type == 8 || r->type == 9;
    QXS_TEXLIST list;
    // The list is declared outside this block so that it outlives the draw calls below. Without
    // texture info no texture number is set.
    if (textured && r->textureUnit && r->textureUnit->_getTexInfo()) {
        list.count = 1;
        list.entries = const_cast<QXS_TEXINFO*>(r->textureUnit->_getTexInfo());
        qxSetPrimitiveTexNum(&list, 0);
    }
    const int per = r->perPrimitive;
    // Division drops an incomplete last primitive: 7 vertices at 3 each draw 2 triangles and leave
    // one vertex unused. For a strip both numbers are equal, giving one primitive.
    const int primitives = per > 0 ? r->count / per : 0;
    const int translucent = r->translucent ? 1 : 0;
    const uint8_t* v = static_cast<const uint8_t*>(r->vertices);
    switch (r->type) {
        case 0: case 1: case 2: case 3: {
            const int stride = r->type <= 1 ? 16 : 24;
            qxBeginDrawPrimitive3D(r->type <= 1 ? 2 : 4, translucent, 0, 0);
            for (int p = 0; p < primitives; ++p) qxDrawPrimitive3D(1, v + p * per * stride, per);
            qxEndDrawPrimitive3D();
            break;
        }
        case 6: case 7: case 8: case 9: {
            const int stride = r->type <= 7 ? 12 : 20;
            // One clamped depth is passed with each primitive, as the pool vertices hold only x
            // and y.
            const float d = Depth2D(r, env);
            qxBeginDrawPrimitive2D(r->type <= 7 ? 1 : 2, translucent);
            for (int p = 0; p < primitives; ++p) qxDrawPrimitive2D(1, v + p * per * stride, per, d);
            qxEndDrawPrimitive2D();
            break;
        }
        case 10: case 11: case 12: case 13: {
            float c[4];
            LineColor(c, r->lineColor);
            qxBeginDrawPrimitiveLine3D(c, translucent);
            for (int p = 0; p < primitives; ++p) qxDrawPrimitiveLine3D(1, v + p * per * 12, per);
            qxEndDrawPrimitiveLine3D();
            break;
        }
        case 16: case 17: case 18: case 19: {
            float c[4];
            LineColor(c, r->lineColor);
            const float d = Depth2D(r, env);
            qxBeginDrawPrimitiveLine2D(c, translucent);
            for (int p = 0; p < primitives; ++p) qxDrawPrimitiveLine2D(1, v + p * per * 8, per, d);
            qxEndDrawPrimitiveLine2D();
            break;
        }
        default:
            break;
    }
    // A record draws once: if the entry runs again in its phase, the null check above ends it.
    r->vertices = nullptr;
    return 1;
}

// ---- volumes --------------------------------------------------------------------------------

namespace {

struct VolumeRecord {
    int32_t mode, id, subMode;
    float r, g, b, a;
};

// Colour and depth writes go off, so what is drawn between here and LeaveVolume can affect only
// the stencil buffer. GL_ALWAYS lets each fragment pass the stencil test, with 1 as the reference
// value.
int EnterVolume(QbEnvEntry*, QbEnv*) {
    glDisable(GL_LIGHTING);
    glColorMask(0, 0, 0, 0);
    glDepthMask(0);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    return 1;
}

// Must run after EnterVolume, since without it later draws would leave neither colour nor depth.
// It also sets counter-clockwise front faces, the GL default.
int LeaveVolume(QbEnvEntry*, QbEnv*) {
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    glColorMask(1, 1, 1, 1);
    glDepthMask(1);
    return 1;
}

int FinishVolume(QbEnvEntry*, QbEnv*) { return 1; }

// The volume's id is the sort group of the current attribute, which GetVolumeStatus later looks
// up. The top bit of a slot's status marks it as taken.
int UseVolume(QbEnv* env, const KfColorQXGL* colour, bool cheap) {
    const QbAttribute* a = env->GetAttribute();
    const uint32_t v = a->sortGroup, c = a->control;
    int slot = -1;
    for (int i = 0; i < kQbEnvVolumeSlots && slot < 0; ++i)
        if (!(env->m_volumes[i].status & 0x80000000u)) slot = i;
    if (slot < 0) return QbNotify(cheap ? 3 : 2, 92), 0;
    const int base = cheap ? 1 : 2;
    // Alpha wins over the opaque flag. A cheap shadow with alpha gives mode 513 and sub-mode 2; an
    // effector with only the opaque flag gives 258 and 1.
    const int mode = (c & kQbAttrAlpha) ? 512 + base : (c & kQbAttrOpaque1) ? 256 + base : base;
    const int sub = (c & kQbAttrAlpha) ? 2 : ((c & kQbAttrOpaque1) ? 1 : 0);
    if (!_qbVolumeSetEntryQxgl(env, int(v), mode, sub, colour)) return 0;
    // Written only after the entries were made, so a failed request does not use up a slot. Mode
    // 513 is stored as 0x80000201.
    env->m_volumes[slot] = {uint32_t(mode) | 0x80000000u, v};
    return 1;
}

}  // namespace

int _qbVolumeSetEntryQxgl(QbEnv* env, int id, int mode, int subMode, const KfColorQXGL* colour) {
    // One block holds the records of all three entries, so a single null check is enough. Each
    // entry points at its own element, and a null colour is recorded as zeros.
    auto* records = static_cast<VolumeRecord*>(QbSystemGetEntryWork(3 * sizeof(VolumeRecord)));
    if (!records) return 0;
    QbEnvEntry* e[3] = {env->_getEntryEx(kQbEntryKind, 4), env->_getEntryEx(kQbEntryKind, 8),
                        env->_getEntryEx(kQbEntryKind, 12)};
    if (!e[0] || !e[1] || !e[2]) return 0;
    const QbEnvDrawFunc funcs[3] = {EnterVolume, LeaveVolume, FinishVolume};
    for (int i = 0; i < 3; ++i) {
        records[i] = {mode, id, subMode, colour ? colour->r : 0.0f, colour ? colour->g : 0.0f,
                      colour ? colour->b : 0.0f, colour ? colour->a : 0.0f};
        e[i]->work->data = &records[i];
        e[i]->work->func = funcs[i];
    }
    return 1;
}

int QbEnv::UseVolumeCheapShadow(const KfColorQXGL* colour, QbTextureSurface*, unsigned, unsigned) {
    return UseVolume(this, colour, true);
}

int QbEnv::UseVolumeEffector(QbTextureSurface*, unsigned, unsigned) { return UseVolume(this, nullptr, false); }

// Returns the stored mode without the taken bit. Modes are at least 1, so 0 clearly means no
// volume has this id; if several share it, the lowest slot answers.
unsigned QbEnv::GetVolumeStatus(unsigned id) const {
    for (const VolumeSlot& s : m_volumes)
        if ((s.status & 0x80000000u) && s.id == id) return s.status & 0x7FFFFFFFu;
    return 0;
}

// Both sizes are reported as zero, and either pointer may be null.
int QbVolumeCalcTextureBufferSize(int* a, int* b) {
    if (a) *a = 0;
    if (b) *b = 0;
    return 0;
}

// ---- effect trunks --------------------------------------------------------------------------

namespace {
struct TrunkRecord {
    QbAttribute* attribute;
    QbLightPack* lightPack;
    KfMatrixQXGL matrix;
    UfkTrunk* trunk;
    uint32_t value;
};
}  // namespace

int QbUlfrexDraw(UfkTrunk* trunk, const KfMatrixQXGL* matrix, unsigned value) {
    QbEnv* env = _qb_env_current;
    if (!env) return 0;
    QbEnvEntry* e = env->_getRykEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    if (!e) return 0;
    if (trunk && gUlfrex) gUlfrex->setDrawQueued(trunk);
    auto* r = static_cast<TrunkRecord*>(QbSystemGetEntryWork(sizeof(TrunkRecord)));
    // Here the entry already exists, so its work is cleared to leave no stale function or data
    // behind when memory runs out.
    if (!r) {
        e->work->data = nullptr;
        e->work->func = nullptr;
        e->work->bounds = 0;
        return 0;
    }
    QbLightPack* pack = env->GetLightPack();
    // The light slot is updated before the pack is stored in the record and marked as shared.
    pack->_updateLightSlot();
    r->attribute = env->GetAttribute();
    r->lightPack = pack;
    env->_shareAttribute();
    env->_shareLight();
    // The matrix is copied, so the caller's may change or go away before the entry is drawn; null
    // means identity.
    if (matrix)
        r->matrix = *matrix;
    else
        KfUnitMatrix(&r->matrix);
    r->trunk = trunk;
    r->value = value;
    e->work->data = r;
    e->work->func = _qbDrawUlfrex;
    e->work->bounds = 0;
    return 1;
}

// The link is checked again at draw time because it can change after recording. A null trunk is
// recorded too and simply draws nothing.
int _qbDrawUlfrex(QbEnvEntry* entry, QbEnv*) {
    const auto* r = static_cast<const TrunkRecord*>(entry->work->data);
    if (r && r->trunk && gUlfrex) gUlfrex->serverDraw(r->trunk);
    return 1;
}

// Calls the link at once instead of recording an entry. The identity used for a null matrix lives
// on the stack, so its address is valid only during the call. The result is 1 even when there is
// no trunk or link.
int QbUlfrexDrawDirectTrunkInitial(UfkTrunk* trunk, const KfMatrixQXGL* matrix) {
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    if (trunk && gUlfrex) gUlfrex->directDrawInitial(trunk, matrix ? matrix : &unit);
    return 1;
}
