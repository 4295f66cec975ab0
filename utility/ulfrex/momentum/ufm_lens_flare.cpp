// The lens flare.
#include "utility/ulfrex/momentum/ufm_lens_flare.h"
#include "utility/ulfrex/ufk_pool.h"

#include <cmath>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Each draw projects the light source to the screen, strings textured quads along the line from
// that point through the screen centre, then lays one white quad over the whole screen. The first
// call allocates the quads, colours and positions and picks the random tints. The per-frame call
// only refreshes the source position, so it has to run before the draw call that reads it. Sprites
// drift inside the draw call itself, so a frame that is not drawn does not move them.
// UfmFlareCurve gives the size and UfmFlareAlpha the opacity.
float UfmFlareCurve(float x, float da, float fa, float db, float fb) {
    // Both pairs swap together, so each factor stays with its distance and the tests below can
    // take da as the smaller one.
    if (da > db) {
        float t = da;
        da = db, db = t;
        t = fa;
        fa = fb, fb = t;
    }
    // Example: the points (0, 1) and (0.5, 2) at x 0.25 give 1 + 1 * 0.25 / 0.5 = 1.5.
    if (x > db) return fb;
    if (x < da) return fa;
    // Equal distances leave no width to run over.
    return db > da ? fa + (fb - fa) * (x - da) / (db - da) : fa;
}

namespace {

// Truncated towards zero; 0 for a value no integer holds.
float Trunc(float v) { return static_cast<float>(_ufkFloatToInt(v)); }

}  // namespace

// The comparisons also guard the divisions: equal near and middle leave no r for the first ramp,
// equal middle and far none for the second. With near 0.25, middle 0.75, alphaNear 1, alphaMiddle
// 0.5 and a leaf alpha of 200, r 0.5 gives 100 + 100 * 0.25 / 0.5 = 150.
int UfmFlareAlpha(const _ufmLensFlareSprite& s, float r, float leafAlpha) {
    const float a0 = s.alphaNear * leafAlpha, a1 = s.alphaMiddle * leafAlpha;
    float a;
    if (r < s.near)
        a = Trunc(a0);
    else if (r < s.middle)
        a = Trunc(a1 + Trunc(a0 - a1) * (s.middle - r) / (s.middle - s.near));
    else if (r < s.far)
        a = Trunc(Trunc(a1) * (s.far - r) / (s.far - s.middle));
    else
        a = Trunc(s.alphaFar * leafAlpha);
    return _ufkFloatToInt(a);
}

_ufmLensFlare::_ufmLensFlare(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pQuads(nullptr),
      m_glare{},
      m_source{0.0f, 0.0f, 0.0f, 0.0f},
      m_count(0),
      m_clock(0.0f),
      m_pColors(nullptr),
      m_pPositions(nullptr),
      m_pBlock(Params<_ufmLensFlareParam>()),
      m_pSprites(nullptr) {
    m_type = ZvTag("MLFL");
    m_flags |= kUfkMomDraws;
    // A missing block leaves the list null, and the test below checks that before it reads num.
    if (m_pBlock) m_pSprites = UfmCheckList(m_pData->Span(), m_pBlock->sprites);
    if (!m_pSprites || m_pSprites->num > unsigned(kUfmLensFlareSpritesMax)) m_state |= kUfkFlagFailed;
}

_ufmLensFlare::~_ufmLensFlare() { _Release(); }

// Nulls each pointer after freeing it, so a later call, such as the destructor's, frees nothing
// twice.
void _ufmLensFlare::_Release() {
    if (m_pColors) UfkPoolFree(m_pColors);
    if (m_pPositions) UfkPoolFree(m_pPositions);
    if (m_pQuads) UfkPoolFree(m_pQuads);
    m_pColors = nullptr;
    m_pPositions = nullptr;
    m_pQuads = nullptr;
    m_count = 0;
}

float _ufmLensFlare::_GetValueRandom(float a, float b) { return a + RykRandom(b - a); }

int _ufmLensFlare::CalculateProjection(const RyMatrix*, const RyVector* point, float* x, float* y) const {
    RyVector p = *point;
    return RykCalculateProjection(UfmCamera(), &p, x, y);
}

// An empty sprite list allocates nothing and still applies; its count of 0 makes the draw call
// return before the glare as well.
void _ufmLensFlare::ExecCalling1st(RyMatrix*, float) {
    RykSpangleBase* node = UfmNode(this);
    if (IsFailed() || !node) return;
    _Release();
    const unsigned n = m_pSprites->num;
    if (n) {
        m_pQuads = static_cast<Quad*>(UfkPoolAlloc(n * unsigned(sizeof(Quad))));
        m_pColors = static_cast<RyColorReal*>(UfkPoolAlloc(n * unsigned(sizeof(RyColorReal))));
        m_pPositions = static_cast<float*>(UfkPoolAlloc(n * unsigned(sizeof(float))));
        if (!m_pQuads || !m_pColors || !m_pPositions) {
            _Release();
            m_state |= kUfkFlagFailed;
            return;
        }
    }
    m_count = static_cast<int32_t>(n);
    // An 8-bit index can count to 255 and stop; with 256 sprites it would wrap to 0 and never end.
    for (uint8_t i = 0; i < n; ++i) {
        const _ufmLensFlareSprite& s = (*m_pSprites)[i];
        m_pPositions[i] = s.position;
        m_pColors[i] = {_GetValueRandom(s.red[0], s.red[1]), _GetValueRandom(s.green[0], s.green[1]),
                        _GetValueRandom(s.blue[0], s.blue[1]), 1.0f};
    }
    // The quads are built in screen coordinates, so no world matrix may move them.
    node->m_attribute |= kRykAttrNoWorldMatrix;
    m_state |= kUfkMomApplying;
}

void _ufmLensFlare::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

void _ufmLensFlare::ExecCallingNow(RyMatrix* m, float) {
    if (IsFailed()) return;
    UfmPosition(&m_source, m);
}

void _ufmLensFlare::DrawCallingNow(RyMatrix* m, float step) {
    RykSpanglePrimitive* node = dynamic_cast<RykSpanglePrimitive*>(UfmNode(this));
    RykCamera* camera = UfmCamera();
    if (IsFailed() || m_count == 0 || !node || !camera) return;
    const _ufmLensFlareParam& b = *m_pBlock;
    float fx = 0.0f, fy = 0.0f;
    CalculateProjection(m, &m_source, &fx, &fy);
    const uint32_t screenW = _gpCurrentEnv->m_screenWidth, screenH = _gpCurrentEnv->m_screenHeight;
    const float w2 = static_cast<float>(screenW / 2), h2 = static_cast<float>(screenH / 2);
    RyVector c;
    camera->GetPosition(&c);
    const float leafAlpha = static_cast<float>(UfmColorByte(node->m_materialColor.a));
    RyVector toCamera = {c.x - m_source.x, c.y - m_source.y, c.z - m_source.z, 0.0f};
    // Taken before toCamera is normalised below, which loses the distance.
    const float cd = RykVectorGetScalar(&toCamera);
    const float cameraFactor =
        UfmFlareCurve(cd, b.cameraDistanceA, b.cameraFactorA, b.cameraDistanceB, b.cameraFactorB);
    float g = 1.0f;
    if (b.facingLimit > 0) {
        RyVector facing;
        const RyVector z = {0.0f, 0.0f, 1.0f, 0.0f};
        RykMatrixCalcVector(&facing, m, &z);
        RykVectorUnit(&toCamera, nullptr);
        RykVectorUnit(&facing, nullptr);
        // A facingLimit of 90 gives the plain absolute cosine; one of 45 already reaches 0 at a
        // cosine of 0.5. The absolute value treats front and back alike.
        g = 1.0f + (std::fabs(RykVectorInnerProduct(&toCamera, &facing)) - 1.0f) * 90.0f /
                       static_cast<float>(b.facingLimit);
        if (!(g > 0.0f)) g = 0.0f;
    }
    const float dcx = fx - w2, dcy = fy - h2;
    const float dc = std::sqrt(dcx * dcx + dcy * dcy);
    RykEssenceBase* texture = node->GetTexture();
    const int surfaces = RykTexGetSurfaceNum(texture);
    const bool colored = m_pLeafStatus->flags & kUfkLeafColorMark2;
    int32_t surface = 0;
    for (uint8_t i = 0; i < m_count; ++i) {
        const _ufmLensFlareSprite& s = (*m_pSprites)[i];
        const float t = m_pPositions[i];
        // t may pass 1: with a half width of 320 and the source at x 100, t 0 gives 100, t 1 gives
        // 320 and t 2 gives 540.
        const float ex = w2 * t + fx * (1.0f - t), ey = h2 * t + fy * (1.0f - t);
        const float rx = ex - fx, ry = ey - fy;
        // Measured in half screen widths on both axes, the unit of the sprite's size and alpha
        // distances.
        const float r = w2 > 0.0f ? std::sqrt(rx * rx + ry * ry) / w2 : 0.0f;
        surface = s.surface;
        // A surface the texture lacks has no size to read: no sprite.
        if (surface >= 0 && surface < surfaces) {
            const float scale = UfmFlareCurve(r, s.distanceA, s.factorA, s.distanceB, s.factorB) * cameraFactor;
            const float w = static_cast<float>(RykTexGetSizeW(texture, unsigned(surface))) * scale;
            const float h = static_cast<float>(RykTexGetSizeH(texture, unsigned(surface))) * scale;
            int alpha = UfmFlareAlpha(s, r, leafAlpha);
            if (b.facingLimit > 0) alpha = _ufkFloatToInt(static_cast<float>(alpha) * g);
            // A value outside the byte would spill into the colour channels when it is merged
            // below.
            alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
            uint32_t color;
            if (colored) {
                RyColorReal mixed;
                SetColor(&mixed, static_cast<_COLOR_BLEND_MODE>(b.blend), &m_pColors[i], &node->m_materialColor);
                RyColorReal& own = m_pColors[i];
                own = {own.r < 0.0f ? 0.0f : own.r, own.g < 0.0f ? 0.0f : own.g, own.b < 0.0f ? 0.0f : own.b,
                       own.a < 0.0f ? 0.0f : own.a};
                color = UfmPackColor(mixed);
            } else {
                color = UfmPackColor(m_pColors[i]);
            }
            color = (color & 0xFFFFFF00u) | uint32_t(alpha);
            Quad& q = m_pQuads[i];
            q.vertices[0] = {ex - w / 2, ey - h / 2, 0.0f, color, 0.0f, 0.0f};
            q.vertices[1] = {ex - w / 2, ey + h / 2, 0.0f, color, 0.0f, 1.0f};
            q.vertices[2] = {ex + w / 2, ey - h / 2, 0.0f, color, 1.0f, 0.0f};
            q.vertices[3] = {ex + w / 2, ey + h / 2, 0.0f, color, 1.0f, 1.0f};
            node->SetTextureSurfaceNumber(unsigned(surface));
            node->m_blendMode = 4;
            // The entry points into its own quad, so sprites cannot share one.
            q.entry = {q.vertices, 4, 0, surface, 0};
            node->DrawPrimitiveEntry(kRykPrimEntryTex2D, &q.entry);
        }
        // Moves after drawing, so the first draw shows the listed position; a sprite without a
        // usable surface drifts too.
        if (s.startTime >= 0.0f && m_clock >= s.startTime) m_pPositions[i] += s.speed * step;
    }
    // Advanced after the loop, so all sprites of a frame compare with the same time.
    m_clock += step;
    const float strength = Trunc(b.glareStrength * 255.0f);
    float e = 0.0f;
    // With reach 1, strength 0.5, a half width of 320 and the source 160 from the centre, 0.5 *
    // 0.5 * 255 = 63.75 is cut to 63 before g fades it. Beyond the reach the value is negative and
    // ends as 0.
    if (b.glareReach != 0.0f) e = Trunc(Trunc((1.0f - dc / (b.glareReach * w2)) * b.glareStrength * 255.0f) * g);
    if (e > strength) e = strength;
    if (!(e > 0.0f)) e = 0.0f;
    // A strength above 1 would wrap the byte to a faint glare.
    if (e > 255.0f) e = 255.0f;
    const uint32_t white = 0xFFFFFF00u | (uint32_t(_ufkFloatToInt(e)) & 0xFFu);
    const float sw = static_cast<float>(screenW), sh = static_cast<float>(screenH);
    m_glare.vertices[0] = {0.0f, 0.0f, 0.0f, white, 0.0f, 0.0f};
    m_glare.vertices[1] = {0.0f, sh, 0.0f, white, 0.0f, 0.0f};
    m_glare.vertices[2] = {sw, 0.0f, 0.0f, white, 0.0f, 0.0f};
    m_glare.vertices[3] = {sw, sh, 0.0f, white, 0.0f, 0.0f};
    m_glare.entry = {m_glare.vertices, 4, 0, surface, 0};
    node->DrawPrimitiveEntry(kRykPrimEntry2D, &m_glare.entry);
}
