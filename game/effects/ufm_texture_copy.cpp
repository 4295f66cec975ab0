// The screen copy.
#include "game/effects/ufm_texture_copy.h"

#include <cmath>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

constexpr uint8_t kOpaque = 4, kTranslucent = 8;
constexpr float kRectLimit = 536870912.0f;  // 2^29: a sum of two stays inside an int

// Column-major 4x4 product a x b, all of it (a projection has no fixed bottom row).
void Mul(float (&out)[16], const float* a, const float* b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0.0f;
            // out is filled while a and b are still being read, so it must not be the same array
            // as either.
            for (int k = 0; k < 4; ++k) s += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = s;
        }
}

// A NaN fails both comparisons and comes back unchanged, so callers must sort it out first, as
// CopyRect does.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// Gives 0 for a null list, an empty one or one without entries; the drawing code takes 0 as
// nothing to draw.
unsigned UfmFirstTexture(const QXS_TEXLIST* list) {
    return list && list->count > 0 && list->entries ? list->entries.get()[0].texture : 0u;
}

// The list is looked up by key at each use and no pointer to it is kept between draws.
const QXS_TEXLIST* UfmRegisteredList(int32_t key) {
    unsigned user = 0;
    return static_cast<const QXS_TEXLIST*>(RykBufferManagerGetData(key, &user));
}

RykSpangleCopyTexture::RykSpangleCopyTexture()
    : m_key(0), m_mode(0), m_scale(0.0f), m_screenWidth(0), m_screenHeight(0), m_distanceMode(0), m_offset(0.0f) {
    m_drawFlags = kTranslucent;
}

void RykSpangleCopyTexture::SetCopyParam(const _ufmTextureCopyParam& p, int32_t w, int32_t h) {
    m_key = p.key;
    m_mode = p.mode;
    m_scale = p.scale;
    m_distanceMode = p.distanceMode;
    m_offset = p.offset;
    m_screenWidth = w;
    m_screenHeight = h;
}

// Turns a distance into the sort value, and as a side effect sets the node's colour and draw pass.
// With d = 10, mode 0 gives 10.01 in the translucent pass, mode 2 gives 9.99 in the opaque one,
// and mode 4 gives 0.01 whatever d is.
float RykSpangleCopyTexture::ByMode(float d) {
    struct Row { float add; bool fixed; float alpha; uint8_t pass; };
    // Mode: sort value (d + add, or add alone), alpha, pass.
    static const Row kRows[8] = {
        {0.01f, false, 0.99f, kTranslucent}, {-0.01f, false, 0.99f, kTranslucent},
        {-0.01f, false, 1.0f, kOpaque},      {0.01f, false, 1.0f, kOpaque},
        {0.01f, true, 0.99f, kTranslucent},  {999999.0f, true, 1.0f, kOpaque},
        {0.0f, false, 0.99f, kTranslucent},  {0.0f, false, 1.0f, kOpaque},
    };
    // An unknown mode sorts by the plain distance and leaves the colour and pass as they were.
    if (m_distanceMode < 0 || m_distanceMode > 7) return d;
    const Row& r = kRows[m_distanceMode];
    m_materialColor = {1.0f, 1.0f, 1.0f, r.alpha};
    m_drawFlags = r.pass;
    // Modes 6 and 7 take their shift from the block's offset; the table supplies only their alpha
    // and pass.
    if (m_distanceMode >= 6) return d + m_offset;
    return r.fixed ? r.add : d + r.add;
}

float RykSpangleCopyTexture::GetDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    const RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    return ByMode(RykCollisionDistanceP2P(&camera->m_position, &at));
}

float RykSpangleCopyTexture::GetZDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    RyMatrix view;
    camera->GetMatrix(&view);
    float vn[16];
    Mul(vn, view.m, m_matrix.m);
    // Element 14 is the z of the node's origin in view space, where the camera looks along
    // negative z. So -12 gives a distance of 12, and a node behind the camera gives 0.
    const float z = vn[14];
    return ByMode(z < 0.0f ? -z : 0.0f);
}

// Projects q and maps -1..1 to pixels: on a width of 1280, a projected x of 0.5 gives 640 + 320 =
// 960. It reads _gpCurrentEnv without a test, so ServerDraw checks that first. A zero c[3] gives
// non-finite values, and CopyRect turns away those that reach it.
void RykSpangleCopyTexture::RyVectorProjection(const float (&m)[16], const RyVector& q, float* x, float* y,
                                               float* depth) const {
    const float c[4] = {m[0] * q.x + m[4] * q.y + m[8] * q.z + m[12], m[1] * q.x + m[5] * q.y + m[9] * q.z + m[13],
                        m[2] * q.x + m[6] * q.y + m[10] * q.z + m[14], m[3] * q.x + m[7] * q.y + m[11] * q.z + m[15]};
    const float w2 = static_cast<float>(_gpCurrentEnv->m_screenWidth) / 2.0f;
    const float h2 = static_cast<float>(_gpCurrentEnv->m_screenHeight) / 2.0f;
    *x = w2 + c[0] / c[3] * w2;
    *y = h2 + c[1] / c[3] * h2;
    *depth = c[2] / c[3];
}

// Finds the node's origin on the screen and, with extents, how far the cube of side 2 around it
// reaches. The view is built afresh from the camera's position, target and up vector. Returns
// false only without a camera; whether there is something to see is told by out->visible.
bool RykSpangleCopyTexture::CalcProjection(const RyMatrix* node, bool extents, UfmScreenBox* out) const {
    RykCamera* camera = UfmCamera();
    if (!camera) return false;
    QXS_CAMERA_UPVECTOR c = {};
    c.head.position = {camera->m_position.x, camera->m_position.y, camera->m_position.z};
    c.target = {camera->m_target.x, camera->m_target.y, camera->m_target.z};
    c.up = {camera->m_up.x, camera->m_up.y, camera->m_up.z};
    QXS_MATRIX view;
    qxMakeTargetUpVectorCameraViewMatrix(&view, &c);
    float vn[16], m[16];
    Mul(vn, reinterpret_cast<const float*>(&view), node->m);
    Mul(m, _gpCurrentEnv->m_projection.m, vn);
    float depth;
    RyVectorProjection(m, {0.0f, 0.0f, 0.0f, 1.0f}, &out->sx, &out->sy, &depth);
    // Without extents the origin alone decides whether the node counts as visible.
    out->visible = depth < 0.0f;
    out->ex = out->ey = 0.0f;
    if (!extents) return true;
    bool behind = false;
    for (int k = 0; k < 8; ++k) {
        // The three low bits of k choose the signs: k = 5 is the corner (1, -1, 1).
        const RyVector q = {k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f, 1.0f};
        float x, y;
        RyVectorProjection(m, q, &x, &y, &depth);
        // The extents are the largest distances from the projected origin, so the box is symmetric
        // about it and may be larger than the cube's true outline.
        out->ex = std::fmax(out->ex, std::fabs(x - out->sx));
        out->ey = std::fmax(out->ey, std::fabs(y - out->sy));
        // One corner with negative depth is enough, even if the origin itself is out of view.
        if (depth < 0.0f) out->visible = true;
        if (depth > 0.0f) behind = true;
    }
    // Across the camera plane (or the far distance) the projection says nothing: all of it.
    if (out->visible && behind) out->ex = out->ey = kStraddles;
    return true;
}

// Clips the rectangle to the screen and copies it to the same place in the texture, so screen
// pixel (x, y) lands on texel (x, y). The viewport's origin is added on the reading side only.
void RykSpangleCopyTexture::CopyTexture(const QXS_TEXLIST* list, int x, int y, int w, int h) const {
    // The far edge is cut first, while x is still the original value. On a width of 1280, x = -20
    // and w = 100 leave 80 pixels from 0, and x = 1250 leaves 30.
    int cw = x + w > m_screenWidth ? m_screenWidth - x : w;
    if (x < 0) cw += x, x = 0;
    int ch = y + h > m_screenHeight ? m_screenHeight - y : h;
    if (y < 0) ch += y, y = 0;
    if (cw <= 0 || ch <= 0) return;
    GLint viewport[4] = {0, 0, 0, 0};
    qxgGL.GetIntegerv(GL_VIEWPORT, viewport);
    qxgGL.Enable(GL_TEXTURE_2D);
    qxgGL.BindTexture(GL_TEXTURE_2D, UfmFirstTexture(list));
    qxgGL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, viewport[0] + x, viewport[1] + y, cw, ch);
    qxgGL.Disable(GL_TEXTURE_2D);
}

// Converting a float beyond the range of int is undefined, so the values are tested and clamped
// before the casts. The limit also keeps x + w in CopyTexture from overflowing. A negative size
// becomes 0, which copies nothing.
void RykSpangleCopyTexture::CopyRect(const QXS_TEXLIST* list, float x, float y, float w, float h) const {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    x = Clamp(x, -kRectLimit, kRectLimit);
    y = Clamp(y, -kRectLimit, kRectLimit);
    w = Clamp(w, 0.0f, kRectLimit);
    h = Clamp(h, 0.0f, kRectLimit);
    CopyTexture(list, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

void RykSpangleCopyTexture::ServerDraw(unsigned char) {
    const QXS_TEXLIST* list = UfmRegisteredList(m_key);
    // Nothing is bound or projected without a texture and an environment; the helpers below rely
    // on both.
    if (!UfmFirstTexture(list) || !_gpCurrentEnv) return;
    UfmScreenBox box;
    switch (m_mode) {
        case kCopyScreen:
            if (m_screenWidth >= 0 && m_screenHeight >= 0) CopyTexture(list, 0, 0, m_screenWidth, m_screenHeight);
            return;
        case kCopyBox: {
            if (!CalcProjection(&m_matrix, true, &box) || !box.visible) return;
            // The extents are half sizes, so a scale of 2 covers the whole box: an extent of 100
            // gives a width of 200, from sx - 100 to sx + 100.
            const float w = box.ex * m_scale, h = box.ey * m_scale;
            CopyRect(list, box.sx - w / 2.0f, box.sy - h / 2.0f, w, h);
            return;
        }
        case kCopySquare:
            if (!CalcProjection(&m_matrix, false, &box) || !box.visible) return;
            // In this mode the scale is the side of the square in pixels, whatever the node's
            // distance.
            CopyRect(list, box.sx - m_scale / 2.0f, box.sy - m_scale / 2.0f, m_scale, m_scale);
            return;
        default:
            return;
    }
}

_ufmTextureCopy::_ufmTextureCopy(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pNode(nullptr), m_pBlock(Params<_ufmTextureCopyParam>()) {
    m_type = ZvTag("TRSR");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

_ufmTextureCopy::~_ufmTextureCopy() { delete m_pNode; }

void _ufmTextureCopy::ExecCalling1st(RyMatrix*, float) {
    // A node that exists is kept as it is, so the parameters and the screen size stay those of the
    // first successful call.
    if (IsFailed() || m_pNode) return;
    m_pNode = new RykSpangleCopyTexture;
    if (!m_pNode) return;
    const int32_t w = _gpCurrentEnv ? static_cast<int32_t>(_gpCurrentEnv->m_screenWidth) : 0;
    const int32_t h = _gpCurrentEnv ? static_cast<int32_t>(_gpCurrentEnv->m_screenHeight) : 0;
    m_pNode->SetCopyParam(*m_pBlock, w, h);
}

void _ufmTextureCopy::DrawCallingNow(RyMatrix*, float) {
    RykSpangleBase* leaf = UfmNode(this);
    if (IsFailed() || !m_pNode || !leaf) return;
    // The box and square copies need the camera that sees the node.
    if (m_pBlock->mode != RykSpangleCopyTexture::kCopyScreen && !UfmCamera()) return;
    // The node gets its matrix before it is queued, because the sort distance and the copied
    // rectangle are both worked out from it later.
    m_pNode->m_matrix = leaf->m_matrix;
    m_pNode->m_priority = leaf->m_priority;
    RykSpangleServer* server = _rykGetDefaultSpangleServer();
    if (server && server->m_pSortManager) server->m_pSortManager->AttachSpangle(m_pNode);
}
