// The primitive spangle's queue and drawing.
#include "scene/kernel/ryk_primitive_spangle.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"

namespace {

// Half an edge, so the default leaf polygon is 20 by 20 units.
constexpr float kLeafHalf = 10.0f;

// Maps 1.0 to 255 and 0.5 to 127. A value above 1 wraps instead of saturating: 1.01 gives 257,
// which is kept as 1. The range test is written so that NaN fails it too and gives 0, as
// converting such a value to an integer would be undefined.
uint32_t ChannelByte(float c) {
    const float v = c * 255.0f;
    // Truncated to an unsigned integer; only its low 8 bits are kept.
    if (!(v > -1.0f && v < 4294967296.0f)) return 0;
    return static_cast<uint32_t>(v) & 0xFF;
}

}  // namespace

RykSpanglePrimitive::RykSpanglePrimitive()
    : m_first{0, nullptr, nullptr},
      m_own{},
      m_ownUsed(0),
      m_pHead(nullptr),
      m_pTail(nullptr),
      m_pTexture(nullptr),
      m_surface(0),
      m_uL(0),
      m_vT(0),
      m_uR(1),
      m_vB(1),
      m_leaf{},
      m_halfWidth(kLeafHalf),
      m_halfHeight(kLeafHalf),
      m_surfaceOverride(-1) {
    m_type = ZvTag("RBPM");
    const float h = kLeafHalf;
    // Corners in strip order: top left, bottom left, top right, bottom right. LeafUV lists its
    // texture corners in the same order, so the two must change together.
    const float xy[4][2] = {{-h, h}, {-h, -h}, {h, h}, {h, -h}};
    for (int k = 0; k < 4; ++k) m_leaf[k] = {xy[k][0], xy[k][1], 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    LeafUV();
}

// Frees heap entries queued since the last draw. The data they point at is the caller's and is not
// freed.
RykSpanglePrimitive::~RykSpanglePrimitive() {
    for (_rykPrimEntry* e = m_pHead; e;) {
        _rykPrimEntry* next = e->next;
        if (!OwnEntry(e)) RykHeapFree(e, 0);
        e = next;
    }
}

// Tells ServerDraw and the destructor which entries must not go to RykHeapFree, being members of
// the object.
bool RykSpanglePrimitive::OwnEntry(const _rykPrimEntry* e) const {
    return e == &m_first || (e >= m_own && e < m_own + (kOwnEntries - 1));
}

void RykSpanglePrimitive::LeafUV() {
    const float uv[4][2] = {{m_uL, m_vT}, {m_uL, m_vB}, {m_uR, m_vT}, {m_uR, m_vB}};
    for (int k = 0; k < 4; ++k) {
        m_leaf[k].u = uv[k][0];
        m_leaf[k].v = uv[k][1];
    }
}

int RykSpanglePrimitive::AttachResource(RykEssenceBase* texture) {
    m_pTexture = texture;
    return 1;
}

float RykSpanglePrimitive::GetDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    // Elements 12 to 14 of the world matrix are its translation, the spangle's position.
    const RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    return RykCollisionDistanceP2P(&camera->m_position, &at);
}

float RykSpanglePrimitive::GetZDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    // The null source makes the call transform `at` in place, from world into camera space.
    RykMatrixCalcPoint(&at, camera->GetMatrix(), nullptr);
    // The camera looks along negative z, so depth is -z: a z of -5 gives 5, and a point behind the
    // camera gives 0.
    return -at.z > 0.0f ? -at.z : 0.0f;
}

// The first entry of an empty queue takes m_first, the next seven take m_own, and from the ninth
// on they come from the kernel heap. An entry with null data is ignored.
void RykSpanglePrimitive::DrawPrimitiveEntry(unsigned type, void* data) {
    if (!data) return;
    _rykPrimEntry* e = &m_first;
    if (!m_pHead) {
        m_ownUsed = 0;
    } else if (m_ownUsed < kOwnEntries - 1) {
        e = &m_own[m_ownUsed++];
    } else {
        e = static_cast<_rykPrimEntry*>(RykHeapAlloc(sizeof(_rykPrimEntry), 0));
        if (!e) return;  // the entry is dropped
    }
    *e = {type, data, nullptr};
    // Appended at the tail, so entries are drawn in the order they were queued.
    if (m_pTail)
        m_pTail->next = e;
    else
        m_pHead = e;
    m_pTail = e;
}

void RykSpanglePrimitive::ServerDraw(unsigned char) {
    if (!(m_attribute & kRykAttrNoLeafPolygon)) DrawLeafPolygon();
    for (_rykPrimEntry* e = m_pHead; e;) {
        // Read now because the entry may be freed before the loop moves on.
        _rykPrimEntry* next = e->next;
        // Without a texture no entry is drawn, not even the untextured 2D kind, yet each is still
        // taken off the queue and released.
        if (e->data && m_pTexture) {
            switch (e->type) {
                case kRykPrimEntryTex3D:
                    DrawTexture3DPolygon(static_cast<_rykPrimEntryTex3D*>(e->data));
                    break;
                case kRykPrimEntryParticle:
                    DrawTextureParticle(static_cast<_rykPrimEntryParticle*>(e->data));
                    break;
                case kRykPrimEntryTex2D:
                    DrawTexture2DPolygon(static_cast<_rykPrimEntryTex2D*>(e->data));
                    break;
                case kRykPrimEntry2D:
                    Draw2DPolygon(static_cast<_rykPrimEntryTex2D*>(e->data));
                    break;
                default:
                    break;
            }
        }
        if (!OwnEntry(e)) RykHeapFree(e, 0);
        e = next;
    }
    m_surfaceOverride = -1;
    // With the head null again, the next queued entry starts over at m_first.
    m_pHead = m_pTail = nullptr;
    m_ownUsed = 0;
}

// ChannelByte keeps each channel to 8 bits, so none spills into its neighbour. Opaque red (1, 0,
// 0, 1) packs to 0xFF0000FF.
uint32_t RykSpanglePrimitive::PackedMaterialColor() const {
    const RyColorReal& c = m_materialColor;
    return ChannelByte(c.r) << 24 | ChannelByte(c.g) << 16 | ChannelByte(c.b) << 8 | ChannelByte(c.a);
}

// Null stands for drawing without the world matrix. The leaf polygon does not ask here and passes
// m_matrix whatever the attribute says.
const RyMatrix* RykSpanglePrimitive::EntryMatrix() const {
    return (m_attribute & kRykAttrNoWorldMatrix) ? nullptr : &m_matrix;
}

void RykSpanglePrimitive::DrawLeafPolygon() {
    if (!m_pTexture) return;
    RykPrimitiveSetType(kRykPrimType3D);
    RykPrimitiveSetUpTexture(m_pTexture, static_cast<unsigned>(m_surface), -1, -1);
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
    const uint32_t color = PackedMaterialColor();
    // The colour is packed again at each draw, so a changed material colour shows without calling
    // SetUpLeafPrimitive.
    for (auto& v : m_leaf) v.color = color;
    RykPrimitiveBegin(m_attribute);
    RykPrimitiveDrawPolygonStrip(m_leaf, 4, &m_matrix);
    RykPrimitiveEnd();
}

void RykSpanglePrimitive::DrawTexture3DPolygon(_rykPrimEntryTex3D* entry) {
    if (!m_pTexture) return;
    RykPrimitiveSetType(kRykPrimType3D);
    const int surface = entry->surface == -1 ? m_surface : entry->surface;
    RykPrimitiveSetUpTexture(m_pTexture, static_cast<unsigned>(surface), -1, -1);
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
    RykPrimitiveBegin(m_attribute);
    // A positive strip length selects the overload that cuts the vertices into strips of that
    // many; otherwise all of them form one strip.
    if (entry->strip > 0)
        RykPrimitiveDrawPolygonStrip(entry->vertices, entry->count, entry->strip, EntryMatrix());
    else
        RykPrimitiveDrawPolygonStrip(entry->vertices, entry->count, EntryMatrix());
    RykPrimitiveEnd();
}

void RykSpanglePrimitive::DrawTexture2DPolygon(_rykPrimEntryTex2D* entry) {
    if (!m_pTexture) return;
    RykPrimitiveSetType(kRykPrimType2DTexture);
    // Keeps the entry's raw surface number, -1 included, until ServerDraw resets it after the
    // queue.
    m_surfaceOverride = entry->surface;
    const int surface = entry->surface == -1 ? m_surface : entry->surface;
    RykPrimitiveSetUpTexture(m_pTexture, static_cast<unsigned>(surface), -1, -1);
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
    RykPrimitiveBegin(m_attribute);
    // The entry's own useMatrix flag decides here, not the attribute that EntryMatrix looks at.
    RykPrimitiveDrawTexturePolygonStrip2D(entry->vertices, entry->count, entry->useMatrix ? &m_matrix : nullptr);
    RykPrimitiveEnd();
}

void RykSpanglePrimitive::DrawTextureParticle(_rykPrimEntryParticle* entry) {
    if (!m_pTexture) return;
    RykPrimitiveSetType(kRykPrimType3DParticle);
    // Particle entries carry no surface number, so the spangle's own is used.
    RykPrimitiveSetUpTexture(m_pTexture, static_cast<unsigned>(m_surface), -1, -1);
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
    RykPrimitiveBegin(m_attribute);
    RykPrimitiveDrawParticle(entry->particles, entry->count, EntryMatrix());
    RykPrimitiveEnd();
}

// Sets up no texture and does not test for one; that test is made in ServerDraw.
void RykSpanglePrimitive::Draw2DPolygon(_rykPrimEntryTex2D* entry) {
    RykPrimitiveSetType(kRykPrimType2D);
    RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
    RykPrimitiveBegin(m_attribute);
    RykPrimitiveDrawPolygonStrip2D(entry->vertices, entry->count, EntryMatrix());
    RykPrimitiveEnd();
}

// Gives the window a width and height of 1, so (0.25, 0) runs from 0.25 to 1.25 across.
void RykSpanglePrimitive::SetUV(unsigned index, float u, float v) { SetUV(index, u, v, u + 1.0f, v + 1.0f); }

// There is one set of texture coordinates, so the index is ignored, as in both AddUV forms.
void RykSpanglePrimitive::SetUV(unsigned, float left, float top, float right, float bottom) {
    m_uL = left, m_vT = top, m_uR = right, m_vB = bottom;
    LeafUV();
}

// Moves opposite edges by the same amount, so the window scrolls and keeps its size.
void RykSpanglePrimitive::AddUV(unsigned, float du, float dv) {
    m_uL += du, m_uR += du;
    m_vT += dv, m_vB += dv;
    LeafUV();
}

// Moves each edge by its own amount, so the window can also grow or shrink.
void RykSpanglePrimitive::AddUV(unsigned, float dl, float dt, float dr, float db) {
    m_uL += dl, m_vT += dt, m_uR += dr, m_vB += db;
    LeafUV();
}

// Rebuilds the quad from m_halfWidth and m_halfHeight; a change to either has no effect on the
// corners until this is called. The texture coordinates are zeroed on the way, hence the LeafUV
// call at the end.
void RykSpanglePrimitive::SetUpLeafPrimitive() {
    const float w = m_halfWidth, h = m_halfHeight;
    const float xy[4][2] = {{-w, h}, {-w, -h}, {w, h}, {w, -h}};
    const uint32_t color = PackedMaterialColor();
    for (int k = 0; k < 4; ++k) m_leaf[k] = {xy[k][0], xy[k][1], 0.0f, color, 0.0f, 0.0f};
    LeafUV();
}
