// Sprite art drawn by code: the canvas, the lettering and the pictures of the HUD and the
// player effects, and the atlas that packs them.
#include "tools/datatree/hud_art.h"

#include <algorithm>
#include <cmath>

#include "qxlib/Print/qxprint.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The clamp comes before the cast, so a ramp that overshoots saturates instead of wrapping: 260
// gives 255 and -3 gives 0. A NaN also ends as 0, because fmax returns its other argument.
uint8_t Byte(float v) { return uint8_t(std::lrint(std::fmin(255.0f, std::fmax(0.0f, v)))); }

// Distance from (x, y) to the segment a-b, and where along it (0..1) the nearest point lies.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float* along = nullptr) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // When a and b coincide there is no direction to project on and the division would be 0/0, so
    // t stays 0 and the result is the plain distance to a.
    const float t = len2 > 0.0f ? Clamp01(((x - ax) * dx + (y - ay) * dy) / len2) : 0.0f;
    if (along) *along = t;
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// Points on the edge count as inside. Both radii must be non-zero, since they are divisors.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
}

// A small deterministic generator for the pictures' irregular edges.
struct Lcg {
    // The state wraps modulo 2^32, which is the generator's modulus. The low bits of such a
    // generator are its weakest, so Next drops 8 of them. The 24 that remain fit a float exactly,
    // so the result is at least 0 and always below 1.
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / 16777216.0f;
    }
};

// A value noise of period `cells` around a circle (ragged rims).
float RimNoise(float angle, unsigned seed, int cells) {
    // The table is rebuilt from the seed on each call, so every sample of one shape sees the same
    // rim without any stored state. The price is `cells` draws and an allocation per sample.
    Lcg g{seed * 2654435761u + 1};
    std::vector<float> v(static_cast<size_t>(cells), 0.0f);
    for (float& f : v) f = g.Next();
    // The added turn keeps p positive for the -pi..pi that atan2 returns; an angle below -2 pi
    // would make the index negative. With 11 cells, -pi gives p = 5.5 and +pi gives 16.5, and both
    // lie halfway between cells 5 and 6, so the rim has no seam.
    const float p = (angle / (2.0f * kPi) + 1.0f) * float(cells);
    const int i = int(std::floor(p));
    // The fraction is eased with 3t^2 - 2t^3, whose slope is zero at both ends, so the rim has no
    // kinks where one cell passes into the next.
    const float t = p - float(i), s = t * t * (3.0f - 2.0f * t);
    return v[size_t(i % cells)] * (1.0f - s) + v[size_t((i + 1) % cells)] * s;
}

// The debug font's character `c` as a mask of 8 x 8 cells.
std::vector<uint8_t> GlyphMask(const std::string& text, int* w, int* h) {
    *w = int(text.size()) * 8;
    *h = 8;
    std::vector<uint8_t> m(size_t(*w) * 8, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        // The font sheet holds 16 x 16 characters: the low four bits of the code pick the column
        // and the high four the row. 'A' (0x41) starts at texel (8, 32). The cast to uint8_t keeps
        // codes above 127 from turning negative where char is signed.
        const int col = (uint8_t(text[i]) & 15) * 8, row = ((uint8_t(text[i]) >> 4) & 15) * 8;
        // Only sheet texels equal to 2 count as ink; any other value leaves the mask at 0.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                m[size_t(y) * size_t(*w) + i * 8 + size_t(x)] = qxgPrintTex[(row + y) * kQxPrintFontSize + col + x] == 2;
    }
    return m;
}

// The mask enlarged twice (n = 2) or three times (n = 3) with its diagonal steps filled in:
// the pixel-art scalers' rules, which keep straight lines straight.
std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& m, int* w, int* h, int n) {
    // The old size is kept here because *w and *h are overwritten at the end. That in-out use lets
    // DtLettering chain two calls on the same variables.
    const int W = *w, H = *h;
    // Cells beyond the border read as clear. The mask holds the whole text in one piece, so
    // letters that touch influence each other's corners.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= W || y >= H ? uint8_t(0) : m[size_t(y) * size_t(W) + size_t(x)]; };
    std::vector<uint8_t> out(size_t(W * n) * size_t(H * n), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The neighbours are named in reading order with E in the middle; Hh is the cell
            // below, since H is already the height.
            const uint8_t A = at(x - 1, y - 1), B = at(x, y - 1), C = at(x + 1, y - 1), D = at(x - 1, y), E = at(x, y),
                          F = at(x + 1, y), G = at(x - 1, y + 1), Hh = at(x, y + 1), I = at(x + 1, y + 1);
            uint8_t o[9];
            for (uint8_t& v : o) v = E;
            if (n == 2) {
                // A cell whose opposite neighbours match lies on a straight stroke or in an even
                // area and is copied unchanged. Otherwise a corner takes the colour its two
                // adjacent sides share. A clear cell with ink above and to the left only gets o[0]
                // inked and the other three quarters clear, which fills the step of a diagonal.
                if (B != Hh && D != F) {
                    o[0] = D == B ? D : E;
                    o[1] = B == F ? F : E;
                    o[2] = D == Hh ? D : E;
                    o[3] = Hh == F ? F : E;
                }
            } else if (B != Hh && D != F) {
                // In the 3 x 3 case the corners follow the same rule. The edge middles also look
                // at the diagonal neighbours, and the centre o[4] keeps E.
                o[0] = D == B ? D : E;
                o[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                o[2] = B == F ? F : E;
                o[3] = (D == B && E != G) || (D == Hh && E != A) ? D : E;
                o[5] = (B == F && E != I) || (Hh == F && E != C) ? F : E;
                o[6] = D == Hh ? D : E;
                o[7] = (D == Hh && E != I) || (Hh == F && E != G) ? Hh : E;
                o[8] = Hh == F ? F : E;
            }
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) out[size_t(y * n + j) * size_t(W * n) + size_t(x * n + i)] = o[j * n + i];
        }
    *w = W * n, *h = H * n;
    return out;
}

}  // namespace

// Clamping t lets callers pass ramps that run past 0..1 and get the end colour. The channels
// promote to int before the subtraction, so a falling channel works too: from 200 to 100 at t =
// 0.25 gives 175. Alpha is mixed like the rest.
DtRgba DtMix(const DtRgba& a, const DtRgba& b, float t) {
    t = Clamp01(t);
    return {Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t), Byte(a.a + (b.a - a.a) * t)};
}

// ---- the canvas -------------------------------------------------------------------------------

DtCanvas::DtCanvas(int w, int h) : m_w(w), m_h(h), m_px(size_t(w) * size_t(h), DtRgba{0, 0, 0, 0}) {}

void DtCanvas::Blend(int x, int y, DtRgba c, float k) {
    // Clipping here is what lets Paste and the atlas draw past an edge without checks of their
    // own.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    DtRgba& d = m_px[size_t(y) * size_t(m_w) + size_t(x)];
    // Colours are stored with straight alpha, not multiplied by it, so the sum has to be divided
    // by the resulting alpha. A texel of red 200 at half coverage on a clear canvas keeps red 200
    // and gets alpha 128; smooth edges therefore do not darken.
    const float ca = float(c.a) / 255.0f * Clamp01(k), da = float(d.a) / 255.0f;
    const float a = ca + da * (1.0f - ca);
    // With both layers clear the division below would be 0/0; the texel is left as it was.
    if (a <= 0.0f) return;
    auto ch = [&](uint8_t s, uint8_t t) { return Byte((float(s) * ca + float(t) * da * (1.0f - ca)) / a); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Byte(a * 255.0f)};
}

void DtCanvas::Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                    const std::function<DtRgba(float, float)>& colour) {
    // The box is widened to whole texels and cut to the canvas, so callers can pass the full 0..w,
    // 0..h. A box wholly outside gives an empty loop.
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(m_w - 1, int(std::ceil(x1))), iy1 = std::min(m_h - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // The sixteen samples sit at 0.125, 0.375, 0.625 and 0.875 of the texel on each axis,
            // and n counts the hits. Eight hits give coverage 0.5.
            int n = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) n += inside(float(x) + (float(i) + 0.5f) / 4.0f, float(y) + (float(j) + 0.5f) / 4.0f);
            // The colour is asked for once, at the texel's centre, which can lie just outside the
            // shape on an edge texel. Colour functions must therefore cope with points a little
            // beyond the shape. Coverage multiplies the colour's own alpha.
            if (n) Blend(x, y, colour(float(x) + 0.5f, float(y) + 0.5f), float(n) / 16.0f);
        }
}

void DtCanvas::Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, DtRgba c) {
    Fill(x0, y0, x1, y1, inside, [c](float, float) { return c; });
}

void DtCanvas::Paste(const DtCanvas& src, int x, int y) {
    for (int j = 0; j < src.m_h; ++j)
        for (int i = 0; i < src.m_w; ++i) {
            const DtRgba& c = src.At(i, j);
            // Clear texels would change nothing in Blend; skipping them only saves work.
            if (c.a) Blend(x + i, y + j, c);
        }
}

void DtCanvas::Outline(float width, DtRgba c) {
    // The rim goes to a canvas of its own because the loop reads the alpha of neighbours. Drawn in
    // place, each rim texel would count as picture for the next and the rim would keep spreading.
    DtCanvas rim(m_w, m_h);
    const int r = int(std::ceil(width));
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            float a = 0.0f;
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i) {
                    const int sx = x + i, sy = y + j;
                    if (sx < 0 || sy < 0 || sx >= m_w || sy >= m_h) continue;
                    // The reach falls off over one texel to smooth the rim. At width 1.2 a texel
                    // at distance 1 gives 0.7, a diagonal one about 0.29, and one at distance 2
                    // nothing, so a search radius of ceil(width) is enough.
                    const float reach = Clamp01(width + 0.5f - std::sqrt(float(i * i + j * j)));
                    // The strongest neighbour decides. Adding them up would make the rim heavier
                    // beside large areas than beside thin lines.
                    a = std::fmax(a, float(At(sx, sy).a) / 255.0f * reach);
                }
            if (a > 0.0f) rim.Blend(x, y, c, a);
        }
    // The rim colour also lies beneath the picture, so translucent parts come out darker and
    // denser: alpha 170 over an opaque rim colour ends as 227. The canvas does not grow, so a rim
    // that reaches past the edge is cut off and pictures need a margin.
    rim.Paste(*this, 0, 0);
    *this = rim;
}

DtCanvas DtCanvas::Mirrored() const {
    DtCanvas m(m_w, m_h);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) m.m_px[size_t(y) * size_t(m_w) + size_t(x)] = At(m_w - 1 - x, y);
    return m;
}

std::vector<uint8_t> DtCanvas::Bgra() const {
    std::vector<uint8_t> out;
    out.reserve(m_px.size() * 4);
    for (const DtRgba& p : m_px) out.insert(out.end(), {p.b, p.g, p.r, p.a});
    return out;
}

// ---- lettering --------------------------------------------------------------------------------

DtCanvas DtLettering(const std::string& text, int scale, DtRgba top, DtRgba bottom, DtRgba outline, int rim) {
    int w = 0, h = 0;
    std::vector<uint8_t> m = GlyphMask(text, &w, &h);
    // The scale is built from steps of 2 and 3: 4 is 2 x 2, and 6 is 3 and then 2. Two characters
    // at scale 6 go from 16 x 8 to 48 x 24 to 96 x 48. Another scale leaves the mask at its
    // 8-texel height, though it still sets the shadow and the default rim.
    if (scale == 2 || scale == 4 || scale == 6) m = Enlarge(m, &w, &h, scale == 6 ? 3 : 2);
    if (scale == 3) m = Enlarge(m, &w, &h, 3);
    if (scale == 4 || scale == 6) m = Enlarge(m, &w, &h, 2);
    // A negative rim, the default, means half the scale but at least 1: scale 3 gives 1 and scale
    // 6 gives 3. A rim of 0 is kept as given.
    if (rim < 0) rim = std::max(1, scale / 2);
    // The padding holds the rim and one clear texel on each side, and the canvas has `shadow`
    // extra rows at the bottom for the shift.
    const int shadow = std::max(1, scale / 2), pad = rim + 1;
    DtCanvas glyphs(w + 2 * pad, h + 2 * pad + shadow);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m[size_t(y) * size_t(w) + size_t(x)]) glyphs.Blend(x + pad, y + pad, DtMix(top, bottom, float(y) / float(h - 1)));
    // Outlining comes before the shadow, so the shadow is cast by the letters with their rim.
    glyphs.Outline(float(rim), outline);
    DtCanvas out(glyphs.Width(), glyphs.Height());
    // The shadow is laid first, on a fresh canvas, so that the letters pasted afterwards cover it.
    // It follows the alpha of the texel `shadow` rows higher, reaching at most 150.
    for (int y = 0; y + shadow < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            if (glyphs.At(x, y).a) out.Blend(x, y + shadow, {0, 0, 0, 150}, float(glyphs.At(x, y).a) / 255.0f);
    out.Paste(glyphs, 0, 0);
    return out;
}

// ---- pictures ---------------------------------------------------------------------------------

DtCanvas DtHeart(int w, int h, int state) {
    DtCanvas c(w, h);
    // The margin of 1.5 texels leaves room for the 1.2 texel outline at the end.
    const float m = 1.5f, fw = float(w) - 2 * m, fh = float(h) - 2 * m;
    // The heart curve over u in -1.15..1.15, v in -1..1.3.
    auto uv = [&](float x, float y, float* u, float* v) {
        *u = ((x - m) / fw * 2.0f - 1.0f) * 1.15f;
        *v = 1.3f - (y - m) / fh * 2.3f;
    };
    // This is the implicit curve (u^2 + v^2 - 1)^3 = u^2 v^3, negative inside. On the middle line
    // u = 0 it ends at v = 1, while the lobes on either side rise higher, which makes the notch.
    auto inside = [&](float x, float y) {
        float u, v;
        uv(x, y, &u, &v);
        const float a = u * u + v * v - 1.0f;
        return a * a * a - u * u * v * v * v <= 0.0f;
    };
    // Any state other than 0 and 1 gets the empty look, whose alpha of 170 lets the background
    // through.
    const DtRgba light = state == 0 ? DtRgba{255, 110, 120, 255} : state == 1 ? DtRgba{150, 90, 95, 255} : DtRgba{70, 40, 45, 170};
    const DtRgba dark = state == 0 ? DtRgba{175, 10, 30, 255} : state == 1 ? DtRgba{80, 35, 40, 255} : DtRgba{40, 20, 25, 170};
    c.Fill(0, 0, float(w), float(h), inside, [&](float x, float y) {
        float u, v;
        uv(x, y, &u, &v);
        return DtMix(light, dark, 0.5f - 0.35f * v + 0.15f * u);
    });
    if (state == 0) {
        // The shine on the left lobe.
        c.Fill(0, 0, float(w), float(h), [&](float x, float y) {
            float u, v;
            uv(x, y, &u, &v);
            return InEllipse(u, v, -0.5f, 0.75f, 0.28f, 0.2f);
        }, DtRgba{255, 235, 235, 200});
    }
    if (state == 1) {
        // A crack down the middle, clear.
        DtCanvas cracked(w, h);
        // Blend can only add alpha, so the crack cannot be erased from c; the texels to keep are
        // copied to an empty canvas instead. The gap is 0.18 wide in u and swings 0.18 to either
        // side in a sine.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float u, v;
                uv(float(x) + 0.5f, float(y) + 0.5f, &u, &v);
                const float zig = 0.18f * std::sin(v * 9.0f);
                if (std::fabs(u - zig) > 0.09f) cracked.Blend(x, y, c.At(x, y));
            }
        c = cracked;
    }
    // Outlining last gives the sides of the crack a rim as well.
    c.Outline(1.2f, {35, 5, 10, 255});
    return c;
}

DtCanvas DtGrenade(int w, int h) {
    DtCanvas c(w, h);
    const float cx = float(w) * 0.5f, cy = float(h) * 0.62f, rx = float(w) * 0.36f, ry = float(h) * 0.3f;
    c.Fill(0, 0, float(w), float(h), [&](float x, float y) { return InEllipse(x, y, cx, cy, rx, ry); }, [&](float x, float y) {
        // The light comes from the upper left: the brightness is 0.75 at the centre, clamps to 1
        // at the left edge and falls to 0.4 at the right one.
        const float lit = Clamp01(0.75f - (x - cx) / rx * 0.35f - (y - cy) / ry * 0.25f);
        DtRgba body = DtMix({45, 60, 25, 255}, {125, 150, 70, 255}, lit);
        // The grooves of the fragmentation body.
        const float gy = std::fmod(y - cy + ry, float(h) * 0.15f), gx = std::fabs(x - cx);
        // gy counts from the top of the body and restarts every 0.15 h, giving level grooves; gx
        // is the distance from the middle line, giving one upright groove.
        if (gy < 0.9f || gx < 0.6f) body = DtMix(body, {20, 28, 10, 255}, 0.6f);
        return body;
    });
    // The fuse head, the lever down its right side and the ring.
    const float top = cy - ry;
    // The head reaches one texel into the body so that no gap shows between them.
    c.Fill(0, 0, float(w), float(h), [&](float x, float y) { return x > cx - rx * 0.45f && x < cx + rx * 0.45f && y > top - float(h) * 0.14f && y < top + 1.0f; },
           DtRgba{150, 150, 140, 255});
    c.Fill(0, 0, float(w), float(h), [&](float x, float y) { return SegmentDistance(x, y, cx + rx * 0.3f, top - float(h) * 0.12f, cx + rx * 1.05f, cy) < 0.9f; },
           DtRgba{170, 170, 160, 255});
    // The ring is the band between two radii, 1.2 texels wide at any picture size.
    c.Fill(0, 0, float(w), float(h), [&](float x, float y) {
        const float d = std::sqrt((x - (cx - rx * 0.7f)) * (x - (cx - rx * 0.7f)) + (y - (top - float(h) * 0.12f)) * (y - (top - float(h) * 0.12f)));
        return d < float(w) * 0.17f && d > float(w) * 0.17f - 1.2f;
    }, DtRgba{200, 200, 190, 255});
    c.Outline(1.0f, {15, 20, 8, 255});
    return c;
}

DtCanvas DtPistol(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    // The gradient spans 0.12 H to 0.42 H, the same heights as the slide, so changing one means
    // changing the other.
    auto steel = [&](float, float y) { return DtMix({185, 190, 200, 255}, {55, 60, 70, 255}, (y - H * 0.12f) / (H * 0.3f)); };
    // The grip, raked back; the trigger guard; the slide over both.
    c.Fill(0, 0, W, H, [&](float x, float y) {
        if (y < H * 0.38f || y > H * 0.92f) return false;
        // Both sides move left by 0.1 W from top to bottom, so the grip leans but stays 0.24 W
        // wide.
        const float t = (y - H * 0.38f) / (H * 0.54f), left = W * (0.16f - 0.1f * t), right = W * (0.4f - 0.1f * t);
        return x > left && x < right;
    }, [&](float x, float) { return std::fmod(x, 3.0f) < 1.0f ? DtRgba{45, 32, 25, 255} : DtRgba{75, 55, 42, 255}; });
    c.Fill(0, 0, W, H, [&](float x, float y) {
        // The factor 1.4 on the vertical part flattens the circle into an ellipse about 0.85 times
        // as high as it is wide.
        const float d = std::sqrt((x - W * 0.5f) * (x - W * 0.5f) + (y - H * 0.42f) * (y - H * 0.42f) * 1.4f);
        return y > H * 0.38f && d < H * 0.3f && d > H * 0.3f - 1.6f;
    }, DtRgba{60, 64, 72, 255});
    c.Fill(0, 0, W, H, [&](float x, float y) { return SegmentDistance(x, y, W * 0.47f, H * 0.42f, W * 0.44f, H * 0.6f) < 1.0f; },
           DtRgba{90, 95, 105, 255});
    // Drawn after the grip and the guard, the slide hides their upper ends, which start at 0.38 H.
    // The details that follow must come after it or they would be covered.
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.08f && x < W * 0.94f && y > H * 0.12f && y < H * 0.42f; }, steel);
    // The slide's grip lines, the sight and the muzzle.
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.12f && x < W * 0.26f && y > H * 0.16f && y < H * 0.38f && std::fmod(x, 2.5f) < 0.8f; },
           DtRgba{40, 44, 50, 255});
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.84f && x < W * 0.9f && y > H * 0.06f && y < H * 0.13f; }, DtRgba{200, 200, 210, 255});
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.9f && x < W * 0.94f && y > H * 0.2f && y < H * 0.32f; }, DtRgba{15, 15, 18, 255});
    c.Outline(1.0f, {10, 10, 12, 255});
    return c;
}

DtCanvas DtBullet(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h), l = 1.0f, r = W - 1.0f, tip = H * 0.36f;
    auto round = [&](float x, const DtRgba& lit, const DtRgba& dark) {
        // The shine sits a third of the way across, at u = 0.35. The right edge reaches the dark
        // colour (1 - 0.65 x 1.6 is just below 0 and clamps), while the left edge stays at 0.44,
        // so the flat shape reads as a cylinder.
        const float u = (x - l) / (r - l);
        return DtMix(dark, lit, 1.0f - std::fabs(u - 0.35f) * 1.6f);
    };
    // The brass case, its rim, and the copper point.
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > l && x < r && y > tip && y < H - 1.0f; },
           [&](float x, float y) { return y > H - 3.0f ? round(x, {200, 150, 50, 255}, {110, 70, 20, 255}) : round(x, {255, 225, 120, 255}, {150, 105, 35, 255}); });
    c.Fill(0, 0, W, H, [&](float x, float y) {
        if (y < 1.0f || y > tip + 0.5f) return false;
        // The square root makes the point blunt, and the factor 1.1 brings it to full width at t =
        // 0.91, before it meets the case. The clamp holds it there through the half texel of
        // overlap.
        const float t = (y - 1.0f) / (tip - 1.0f), half = (r - l) * 0.5f * std::sqrt(Clamp01(t * 1.1f));
        return std::fabs(x - W * 0.5f) < half;
    }, [&](float x, float) { return round(x, {245, 160, 110, 255}, {140, 70, 40, 255}); });
    return c;
}

DtCanvas DtBulletSlot(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > 1.0f && x < W - 1.0f && y > H * 0.3f && y < H - 1.0f; }, DtRgba{38, 38, 44, 255});
    // The upper half of an ellipse closes the box below it; both use the height 0.3 H and the same
    // one texel side margin, so their edges line up.
    c.Fill(0, 0, W, H, [&](float x, float y) { return InEllipse(x, y, W * 0.5f, H * 0.3f, W * 0.5f - 1.0f, H * 0.22f) && y < H * 0.3f; },
           DtRgba{38, 38, 44, 255});
    return c;
}

DtCanvas DtSkull(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    auto bone = [&](float, float y) { return DtMix({255, 250, 230, 255}, {190, 180, 150, 255}, y / H); };
    c.Fill(0, 0, W, H, [&](float x, float y) { return InEllipse(x, y, W * 0.5f, H * 0.42f, W * 0.4f, H * 0.36f); }, bone);
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.3f && x < W * 0.7f && y > H * 0.6f && y < H * 0.9f; }, bone);
    const DtRgba hole = {30, 10, 10, 255};
    c.Fill(0, 0, W, H, [&](float x, float y) { return InEllipse(x, y, W * 0.34f, H * 0.46f, W * 0.11f, H * 0.12f) || InEllipse(x, y, W * 0.66f, H * 0.46f, W * 0.11f, H * 0.12f); },
           hole);
    // The nose is a triangle pointing down: 0.06 H to each side at the top, shrinking to nothing
    // at 0.7 H.
    c.Fill(0, 0, W, H, [&](float x, float y) { return y > H * 0.6f && y < H * 0.7f && std::fabs(x - W * 0.5f) < (H * 0.7f - y) * 0.6f; }, hole);
    // The lines between the teeth repeat every 0.1 W from the jaw's left edge; the limits on x
    // trim those that would fall on the jaw's own edges.
    c.Fill(0, 0, W, H, [&](float x, float y) { return y > H * 0.76f && y < H * 0.9f && std::fmod(x - W * 0.3f, W * 0.1f) < 1.0f && x > W * 0.32f && x < W * 0.68f; },
           hole);
    c.Outline(1.2f, {20, 10, 10, 255});
    return c;
}

DtCanvas DtCross(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h), t = std::min(W, H) * 0.11f;
    c.Fill(0, 0, W, H, [&](float x, float y) {
        return SegmentDistance(x, y, W * 0.15f, H * 0.15f, W * 0.85f, H * 0.85f) < t || SegmentDistance(x, y, W * 0.85f, H * 0.15f, W * 0.15f, H * 0.85f) < t;
    }, [&](float, float y) { return DtMix({255, 80, 60, 255}, {180, 10, 10, 255}, y / H); });
    c.Outline(1.2f, {40, 0, 0, 255});
    return c;
}

DtCanvas DtClaw(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    // Three tapering slashes, each a little curved, with drips under them.
    for (int i = 0; i < 3; ++i) {
        // Each slash starts 0.22 W to the right of the one before and falls toward the lower left.
        // Its middle point is pushed 0.05 W to the right, which gives the bend.
        const float ax = W * (0.28f + 0.22f * float(i)), ay = H * 0.06f, bx = W * (0.06f + 0.22f * float(i)), by = H * 0.9f;
        const float mx = (ax + bx) * 0.5f + W * 0.05f, my = (ay + by) * 0.5f;
        auto dist = [&](float x, float y, float* t) {
            float t1, t2;
            // The nearer half of the bent line wins, and its position is mapped to one t for the
            // whole slash: 0 to 0.5 on the upper half, 0.5 to 1 on the lower.
            const float d1 = SegmentDistance(x, y, ax, ay, mx, my, &t1), d2 = SegmentDistance(x, y, mx, my, bx, by, &t2);
            if (d1 < d2) {
                *t = 0.5f * t1;
                return d1;
            }
            *t = 0.5f + 0.5f * t2;
            return d2;
        };
        const float thick = W * 0.045f;
        c.Fill(0, 0, W, H, [&](float x, float y) {
            float t;
            const float d = dist(x, y, &t);
            // The sine makes the half width 0 at both ends and greatest in the middle; the added
            // 0.3 keeps the tips from vanishing. At W = 100 the middle is 4.8 texels to each side.
            return d < thick * std::sin(kPi * t) + 0.3f;
        }, [&](float x, float y) {
            float t;
            const float d = dist(x, y, &t);
            return DtMix({230, 40, 30, 235}, {110, 0, 5, 235}, d / (thick + 0.5f));
        });
        for (int k = 0; k < 2; ++k) {
            // Drips start at 0.4 to 0.75 of the way along the straight line between the ends, not
            // along the bend. Their length cycles through 0.06, 0.10 and 0.14 H so that neighbours
            // differ.
            const float t = 0.4f + 0.25f * float(k) + 0.05f * float(i);
            const float dx = ax + (bx - ax) * t, dy = ay + (by - ay) * t, len = H * (0.06f + 0.04f * float((i + k) % 3));
            c.Fill(0, 0, W, H, [&](float x, float y) { return SegmentDistance(x, y, dx, dy, dx, dy + len) < W * 0.012f + 0.4f; }, DtRgba{130, 0, 5, 220});
        }
    }
    return c;
}

DtCanvas DtSplat(int w, int h, unsigned seed) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h), cx = W * 0.5f, cy = H * 0.5f, r = std::min(W, H) * 0.24f;
    Lcg g{seed};
    struct Drop {
        float x, y, r;
    };
    std::vector<Drop> drops;
    for (int i = 0; i < 14; ++i) {
        // The order of the draws (angle, distance, then size) is part of the picture: the same
        // seed gives the same splat, and one draw more or less would move every later drop. Drops
        // lie 1.1 to 2 radii from the centre.
        const float a = g.Next() * 2.0f * kPi, d = r * (1.1f + g.Next() * 0.9f);
        drops.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d, r * (0.08f + g.Next() * 0.2f)});
    }
    c.Fill(0, 0, W, H, [&](float x, float y) {
        const float a = std::atan2(y - cy, x - cx), d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        // The noise moves the edge of the main blot between 0.75 r and 1.25 r.
        if (d < r * (0.75f + 0.5f * RimNoise(a, seed, 11))) return true;
        for (const Drop& p : drops)
            if ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) < p.r * p.r) return true;
        return false;
    }, [&](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * 2.0f);
        return DtMix({200, 20, 20, 230}, {100, 0, 5, 230}, d);
    });
    return c;
}

DtCanvas DtHand(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    auto skin = [&](float x, float y) {
        // The shade is the weight of the darker colour, so the skin darkens toward the right and
        // toward the fingertips.
        const float shade = Clamp01(0.35f + (x - W * 0.5f) / W * 0.8f + (H - y) / H * 0.2f);
        return DtMix({160, 175, 130, 255}, {85, 100, 70, 255}, shade);
    };
    // The wrist from the bottom edge, the palm, four fingers splayed and the thumb.
    const float fingers[4][4] = {{0.27f, 0.52f, 0.18f, 0.14f}, {0.43f, 0.5f, 0.41f, 0.04f}, {0.58f, 0.5f, 0.63f, 0.06f}, {0.73f, 0.54f, 0.85f, 0.2f}};
    // All parts are tested in one Fill, so the joints of the hand are a single shape without
    // seams. Each row of `fingers` holds the base and then the tip as fractions of the canvas.
    c.Fill(0, 0, W, H, [&](float x, float y) {
        if (InEllipse(x, y, W * 0.5f, H * 0.66f, W * 0.3f, H * 0.2f)) return true;
        if (y > H * 0.7f && x > W * 0.3f && x < W * 0.7f) return true;
        for (const auto& f : fingers)
            if (SegmentDistance(x, y, W * f[0], H * f[1], W * f[2], H * f[3]) < W * 0.065f) return true;
        return SegmentDistance(x, y, W * 0.26f, H * 0.72f, W * 0.06f, H * 0.47f) < W * 0.075f;
    }, skin);
    // Dark broken nails and old blood.
    c.Fill(0, 0, W, H, [&](float x, float y) {
        for (const auto& f : fingers)
            if (InEllipse(x, y, W * f[2], H * f[3] + H * 0.02f, W * 0.04f, H * 0.025f)) return true;
        return false;
    }, DtRgba{55, 45, 30, 255});
    // The fixed seed puts the blots in the same places each time.
    Lcg g{77};
    for (int i = 0; i < 6; ++i) {
        const float sx = W * (0.3f + 0.4f * g.Next()), sy = H * (0.45f + 0.45f * g.Next()), sr = W * (0.03f + 0.04f * g.Next());
        // The alpha test keeps the blood on the hand. It reads the canvas being drawn on, which
        // works because Fill takes all of a texel's samples before blending it. The outline has to
        // come later, or its dark texels would pass the test too.
        c.Fill(0, 0, W, H, [&](float x, float y) { return (x - sx) * (x - sx) + (y - sy) * (y - sy) < sr * sr && c.At(int(x), int(y)).a > 200; },
               DtRgba{110, 10, 10, 200});
    }
    c.Outline(1.5f, {20, 25, 15, 255});
    return c;
}

DtCanvas DtStar(int w, int h) {
    DtCanvas c(w, h);
    const float cx = float(w) * 0.5f, cy = float(h) * 0.5f, R = std::min(cx, cy) - 1.0f;
    c.Fill(0, 0, float(w), float(h), [&](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / R, a = std::atan2(y - cy, x - cx);
        // The absolute cosine of 4a peaks eight times round the circle, and the sixth power
        // narrows the peaks into spikes: halfway down to a trough it is only 0.125.
        const float spike = std::pow(std::fabs(std::cos(4.0f * a)), 6.0f);
        // Between the spikes the burst ends at 0.55 of the radius and on them it reaches the full
        // radius. Inside 0.34 it stays open.
        return d > 0.34f && d < 0.55f + 0.45f * spike;
    }, [&](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / R;
        // The outer colour has alpha 0, so the spikes fade out toward their tips; there is no
        // outline, which would give the glow a hard edge.
        return DtMix({255, 255, 220, 255}, {255, 140, 20, 0}, (d - 0.34f) / 0.66f);
    });
    return c;
}

DtCanvas DtMagazineClip(int w, int h) {
    DtCanvas c(w, h);
    const float W = float(w), H = float(h);
    c.Fill(0, 0, W, H, [&](float x, float y) { return x > W * 0.2f && x < W * 0.8f && y > H * 0.15f && y < H * 0.95f; },
           [&](float x, float) { return DtMix({150, 155, 165, 255}, {50, 52, 60, 255}, (x - W * 0.2f) / (W * 0.6f)); });
    c.Fill(0, 0, W, H, [&](float x, float y) { return InEllipse(x, y, W * 0.5f, H * 0.15f, W * 0.18f, H * 0.1f) && y < H * 0.15f; }, DtRgba{230, 190, 90, 255});
    c.Outline(1.0f, {10, 10, 12, 255});
    return c;
}

DtCanvas DtHole(int w, int material) {
    DtCanvas c(w, w);
    const float R = float(w) * 0.5f, cx = R, cy = R;
    auto polar = [&](float x, float y, float* d, float* a) {
        *d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / R;
        *a = std::atan2(y - cy, x - cx);
    };
    // d is 1 at the middle of the canvas's sides. The rim varies between outer x (1 - rag) and
    // outer, so `outer` is the limit: 0.85 with a rag of 0.2 runs from 0.68 to 0.85. The inner
    // edge is an exact circle.
    auto disc = [&](float inner, float outer, unsigned seed, float rag, const std::function<DtRgba(float)>& colour) {
        c.Fill(0, 0, float(w), float(w), [&](float x, float y) {
            float d, a;
            polar(x, y, &d, &a);
            return d >= inner && d < outer * (1.0f - rag + rag * RimNoise(a, seed, 9));
        }, [&](float x, float y) {
            float d, a;
            polar(x, y, &d, &a);
            return colour(d);
        });
    };
    if (material == 1) {
        // Metal: a scorched ring, the bright burred lip of the dent, the dark hole.
        disc(0.0f, 0.85f, 3, 0.2f, [](float d) { return DtRgba{25, 22, 20, Byte(200.0f * (1.0f - d))}; });
        disc(0.18f, 0.4f, 5, 0.15f, [](float d) { return DtMix({235, 235, 240, 255}, {120, 120, 130, 255}, (d - 0.18f) / 0.22f); });
        // The layers go from the outside in, each covering part of the last. The hole's rim stays
        // beyond 0.198, past the lip's inner edge at 0.18, so no gap opens between them.
        disc(0.0f, 0.22f, 7, 0.1f, [](float) { return DtRgba{8, 8, 10, 255}; });
    } else if (material == 2) {
        // Wood: splinters along the grain (up and down), torn lighter wood, the dark hole.
        c.Fill(0, 0, float(w), float(w), [&](float x, float y) {
            float d, a;
            polar(x, y, &d, &a);
            // The cubed sine is 1 straight up and down and 0 to the sides, so the splinters
            // stretch along the grain to at most 0.9 and stop at 0.3 across it.
            const float grain = std::pow(std::fabs(std::sin(a)), 3.0f);
            return d < 0.3f + 0.6f * grain * RimNoise(a, 11, 13);
        }, [&](float x, float y) {
            float d, a;
            polar(x, y, &d, &a);
            return DtMix({225, 190, 140, 255}, {150, 110, 70, 200}, d);
        });
        disc(0.0f, 0.3f, 13, 0.2f, [](float d) { return DtMix({20, 12, 6, 255}, {70, 45, 25, 255}, d / 0.3f); });
    } else if (material == 3) {
        // Mud gets a soft stain alone: alpha falls from 230 in the middle to about 44 at 0.9, with
        // a strongly ragged edge.
        disc(0.0f, 0.9f, 17, 0.4f, [](float d) { return DtRgba{30, 25, 18, Byte(230.0f * (1.0f - d * d))}; });
    } else {
        // Stone: cracks, a dusty pale rim, the chipped crater and its dark heart.
        for (int k = 0; k < 5; ++k) {
            // Five cracks 1.3 radians apart go nearly round the circle, the last at 5.6. Their
            // lengths vary between 0.6 and 0.9 of the radius, and each bends at 55 percent of its
            // length.
            const float a0 = float(k) * 1.3f + 0.4f, len = 0.6f + 0.3f * RimNoise(a0, 19, 7);
            c.Fill(0, 0, float(w), float(w), [&](float x, float y) {
                const float ex = cx + std::cos(a0) * R * len, ey = cy + std::sin(a0) * R * len;
                const float mx = cx + std::cos(a0 + 0.25f) * R * len * 0.55f, my = cy + std::sin(a0 + 0.25f) * R * len * 0.55f;
                return std::fmin(SegmentDistance(x, y, cx, cy, mx, my), SegmentDistance(x, y, mx, my, ex, ey)) < float(w) * 0.012f + 0.35f;
            }, DtRgba{35, 30, 28, 220});
        }
        // The dust fades from alpha 200 at 0.2 to 0 at 0.62. The centre of an edge texel can lie
        // beyond that, and Byte then turns the negative value into 0.
        disc(0.2f, 0.62f, 23, 0.3f, [](float d) { return DtRgba{205, 195, 180, Byte(200.0f * (1.0f - (d - 0.2f) / 0.42f))}; });
        disc(0.0f, 0.42f, 29, 0.35f, [](float d) { return DtMix({30, 26, 24, 255}, {110, 100, 92, 255}, d / 0.42f); });
        disc(0.0f, 0.17f, 31, 0.15f, [](float) { return DtRgba{6, 5, 5, 255}; });
    }
    return c;
}

// ---- the atlas --------------------------------------------------------------------------------

DtAtlas::DtAtlas(int w, int h, const char* textureName) : m_image(w, h) {
    m_list.pictureID = 0;
    m_list.textureName = textureName;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) m_image.Blend(x, y, {255, 255, 255, 255});
    // Inside its edge, so the filter reads white only.
    m_list.crops.push_back({kBlock, 2.0f / float(w), 2.0f / float(h), 6.0f / float(w), 6.0f / float(h)});
    // m_size runs parallel to the crop list, and a crop's id is its index in both, so every crop
    // pushed needs a size pushed with it. The block's face is the 4 x 4 texels between 2 and 6.
    m_size.push_back({4, 4});
    // Packing continues two texels to the right of the 8 x 8 block, on a row already counted as 8
    // high.
    m_x = 10;
    m_row = 8;
}

int DtAtlas::Add(const DtCanvas& picture, bool stretched) {
    const int pw = picture.Width(), ph = picture.Height();
    // Rounding down to even after adding 3 gives the size plus at least two: 5 and 6 both become
    // 8, 7 becomes 10. That leaves a clear texel on each side, and an odd size gets its spare one
    // at the right or bottom.
    const int w = (pw + 3) & ~1, h = (ph + 3) & ~1;
    const int W = m_image.Width(), H = m_image.Height();
    // Pictures fill rows from left to right. One that does not fit the width starts a new row, two
    // texels below the tallest picture of the current one, so adding pictures of similar height
    // together wastes least.
    if (m_x + w > W) m_x = 0, m_y += m_row + 2, m_row = 0;
    // A failed call adds no crop, so the ids stay without holes. Callers must check for -1 before
    // using the result with Width or Height, which index by it directly.
    if (m_y + h > H || w > W) return -1;
    const int id = int(m_list.crops.size());
    if (stretched) {
        // The crop is the picture alone, its edge texels repeated round it for the filter.
        for (int j = -1; j <= ph; ++j)
            for (int i = -1; i <= pw; ++i)
                m_image.Blend(m_x + 1 + i, m_y + 1 + j, picture.At(std::min(std::max(i, 0), pw - 1), std::min(std::max(j, 0), ph - 1)));
        m_list.crops.push_back({id, float(m_x + 1) / float(W), float(m_y + 1) / float(H), float(m_x + 1 + pw) / float(W),
                                float(m_y + 1 + ph) / float(H)});
        // The size is recorded as it comes, so a stretched picture must already be even sized for
        // its crop to be. It must not be empty either, as the edge repeat reads its first texel.
        m_size.push_back({pw, ph});
    } else {
        m_image.Paste(picture, m_x + 1, m_y + 1);
        // The crop takes in the clear margin. In a 256 x 256 atlas, a 30 x 20 picture added first
        // becomes 32 x 22 at (10, 0): its crop runs from 10/256 to 42/256 across, and the next
        // picture starts at x = 44.
        m_list.crops.push_back({id, float(m_x) / float(W), float(m_y) / float(H), float(m_x + w) / float(W), float(m_y + h) / float(H)});
        m_size.push_back({w, h});
    }
    m_x += w + 2;
    m_row = std::max(m_row, h);
    return id;
}

// This takes no room in the image, so it cannot fail as Add can. w and h are only the size
// reported for the face and need not match the texture.
int DtAtlas::AddWhole(int w, int h) {
    const int id = int(m_list.crops.size());
    m_list.crops.push_back({id, 0.0f, 0.0f, 1.0f, 1.0f});
    m_size.push_back({w, h});
    return id;
}

// The chunk is made from the image as it stands at the call, so pictures added later need another
// call.
std::vector<uint8_t> DtAtlas::Texture() const {
    QxDdsSpec spec;
    spec.width = uint32_t(m_image.Width());
    spec.height = uint32_t(m_image.Height());
    return QxWriteOneTextureChunk(spec, m_image.Bgra());
}
