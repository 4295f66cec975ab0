// The screens' art kit: painting, placing and the two layouts' scenes.
#include "tools/datatree/screen_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qxlib/Print/qxprint.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// Paints sprite art into one texture and writes the animated scenes that show it. SkCanvas blends
// shapes and text from the 8-texel print font into a pixel buffer, and SkAtlas packs those
// pictures into its canvas and hands out crop ids. SkScene turns crop ids into casts, whose
// patterns are then chosen by poses keyed bank by bank. The order of calls matters: casts come
// first, then Bank selects a wide bank and its 4:3 twin, then keys go to both, and Build writes
// everything out. The free functions at the end make the poses, key lists and padded texts that
// the content builders share.
constexpr int kGlyph = 8;
constexpr int kGap = 2;  // clear texels around each placed picture, so filtering keeps to it

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// Eases from 0 at a to 1 at b with a flat slope at both ends. a and b must differ, as their
// difference is the divisor.
float Smooth(float a, float b, float v) {
    const float t = Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// Alpha is mixed along with the colours. t is expected within 0 to 1, because the result goes into
// a byte without being clamped.
SkColour Mix(SkColour a, SkColour b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// 1 inside the font's glyph of c at texel (i, j), else 0.
float FontBit(char c, int i, int j) {
    // Texels outside the cell read as empty, so bilinear sampling at a glyph's border never picks
    // up the neighbouring character.
    if (i < 0 || j < 0 || i >= kGlyph || j >= kGlyph) return 0.0f;
    // The font picture is a grid of 16 by 16 cells indexed by character code: 'A' is 0x41, so its
    // cell starts at column 8 and row 32.
    const int col = (uint8_t(c) & 15) * kGlyph, row = ((uint8_t(c) >> 4) & 15) * kGlyph;
    return qxgPrintTex[(row + j) * kQxPrintFontSize + col + i] == 2 ? 1.0f : 0.0f;
}

// The glyph's coverage at font coordinates (u, v): its texels sampled bilinearly and cut at
// half, so the blocky font comes out with rounded, smooth edges.
float GlyphCoverage(char c, float u, float v, float scale) {
    // Texel centres lie at half coordinates, so the shift makes u = 0.5 land exactly on texel 0
    // with no share of texel 1.
    const float fu = u - 0.5f, fv = v - 0.5f;
    const int i = int(std::floor(fu)), j = int(std::floor(fv));
    const float tu = fu - float(i), tv = fv - float(j);
    const float s = (FontBit(c, i, j) * (1 - tu) + FontBit(c, i + 1, j) * tu) * (1 - tv) +
                    (FontBit(c, i, j + 1) * (1 - tu) + FontBit(c, i + 1, j + 1) * tu) * tv;
    // Cut below half, so the font's one-texel strokes come out bolder; about one output pixel
    // of softness.
    const float edge = 0.5f / scale;
    // The ramp narrows as the text grows: at scale 2 it runs from 0.07 to 0.57, at scale 5 from
    // 0.22 to 0.42.
    return Smooth(0.32f - edge, 0.32f + edge, s);
}

// Signed distance in pixels from a point to the edge of a rounded box: negative inside, zero on
// the edge, positive outside. The half sizes are shrunk by r and r is taken off again at the end,
// which rounds the corners. For a 20 by 10 box with r = 0, the centre gives -5, the distance to
// the nearer sides.
float RoundBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// ---- the canvas ----------------------------------------------------------------------------

SkCanvas::SkCanvas(int width, int height) : m_px(size_t(width) * size_t(height) * 4, 0), m_w(width), m_h(height) {}

// Draws c over the pixel with alpha that is not premultiplied, so the mixed colour is divided by
// the resulting alpha. Pixels off the canvas are ignored, which lets the shape painters loop past
// its edges.
void SkCanvas::Blend(int x, int y, SkColour c, float coverage) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    const float a = float(c.a) / 255.0f * Clamp01(coverage);
    // Also keeps the division below away from zero, since oa is at least a.
    if (a <= 0.0f) return;
    uint8_t* p = &m_px[(size_t(y) * size_t(m_w) + size_t(x)) * 4];
    const float da = float(p[3]) / 255.0f, oa = a + da * (1.0f - a);
    auto ch = [&](uint8_t src, uint8_t dst) {
        return uint8_t(std::lround((float(src) * a + float(dst) * da * (1.0f - a)) / oa));
    };
    // The bytes are stored blue, green, red, alpha.
    p[0] = ch(c.b, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.r, p[2]);
    p[3] = uint8_t(std::lround(oa * 255.0f));
}

// Fills whole pixels without softened edges, taking the colour at each row's centre: over 128 rows
// the mix runs from 0.5/128 to 127.5/128. A height under one pixel is divided by 1 instead.
void SkCanvas::Gradient(float x0, float y0, float x1, float y1, SkColour top, SkColour bottom) {
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x)
            Blend(x, y, Mix(top, bottom, (float(y) + 0.5f - y0) / std::max(1.0f, y1 - y0)), 1.0f);
}

void SkCanvas::RoundRect(float x0, float y0, float x1, float y1, float r, SkColour top, SkColour bottom) {
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            const float d = RoundBoxDistance(float(x) + 0.5f, float(y) + 0.5f, x0, y0, x1, y1, r);
            // Coverage passes from 1 to 0 across the one pixel centred on the edge: half a pixel
            // inside is full, on the edge is 0.5.
            Blend(x, y, Mix(top, bottom, (float(y) + 0.5f - y0) / std::max(1.0f, y1 - y0)), Clamp01(0.5f - d));
        }
}

void SkCanvas::RoundFrame(float x0, float y0, float x1, float y1, float r, float width, SkColour c) {
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            const float d = RoundBoxDistance(float(x) + 0.5f, float(y) + 0.5f, x0, y0, x1, y1, r);
            // The first factor cuts at the outer edge, the second at `width` pixels inside it.
            // With width 3 the frame is solid for d from -0.5 to -2.5 and gone at -3.5.
            Blend(x, y, c, Clamp01(0.5f - d) * Clamp01(0.5f + d + width));
        }
}

void SkCanvas::Glow(float cx, float cy, float r, SkColour c) {
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / r;
            const float t = Clamp01(1.0f - d);
            // Squaring makes the light fall off quickly: halfway to the rim it is a quarter of the
            // full strength.
            Blend(x, y, c, t * t);
        }
}

// Both rims are softened over one pixel. With r0 = 0 and a centre on whole coordinates this is a
// filled disc, as the nearest pixel centres are already 0.71 away and get full coverage.
void SkCanvas::Ring(float cx, float cy, float r0, float r1, SkColour c) {
    for (int y = int(cy - r1 - 1); y <= int(cy + r1 + 1); ++y)
        for (int x = int(cx - r1 - 1); x <= int(cx + r1 + 1); ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            Blend(x, y, c, Clamp01(d - r0 + 0.5f) * Clamp01(r1 - d + 0.5f));
        }
}

// The width includes a margin on both sides for the outline, the shadow and one clear pixel; Text
// uses the same margin, so the two must change together. The spacing after the last letter is
// taken off.
float SkCanvas::TextWidth(const std::string& text, const SkTextStyle& s) {
    const float pad = s.outlineWidth + s.shadow + 1.0f;
    return float(text.size()) * (kGlyph * s.scale + s.spacing) - s.spacing + 2 * pad;
}

float SkCanvas::TextHeight(const SkTextStyle& s) { return kGlyph * s.scale + 2 * (s.outlineWidth + s.shadow + 1.0f); }

// Works in two passes over buffers of the text's own size, the letters' coverage and then its
// widened copy, before blending anything. x and y are cut to whole pixels, so a text looks the
// same wherever it is placed.
void SkCanvas::Text(float x, float y, const std::string& text, const SkTextStyle& s) {
    const float pad = s.outlineWidth + s.shadow + 1.0f;
    const int w = int(std::ceil(TextWidth(text, s))), h = int(std::ceil(TextHeight(s)));
    const float advance = kGlyph * s.scale + s.spacing;
    std::vector<float> fill(size_t(w) * size_t(h), 0.0f), edge(fill.size(), 0.0f);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float ox = float(px) + 0.5f - pad, oy = float(py) + 0.5f - pad;
            // Finds the letter whose cell holds this pixel. At scale 2.5 without spacing a cell is
            // 20 wide, so ox = 45 falls in letter 2 at font column (45 - 40) / 2.5 = 2.
            const int k = int(std::floor(ox / advance));
            if (k < 0 || k >= int(text.size()) || text[size_t(k)] == ' ') continue;
            fill[size_t(py * w + px)] = GlyphCoverage(text[size_t(k)], (ox - float(k) * advance) / s.scale, oy / s.scale, s.scale);
        }
    // The outline: the fill widened by a disc.
    const int r = int(std::ceil(s.outlineWidth));
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float m = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    // Softens the disc's rim: for an outline of 2, a texel 2 away counts half and
                    // one at (2, 2), 2.83 away, not at all. Taking the maximum rather than a sum
                    // keeps overlapping strokes from building up.
                    const float fall = Clamp01(s.outlineWidth + 0.5f - std::hypot(float(dx), float(dy)));
                    m = std::max(m, fill[size_t(qy * w + qx)] * fall);
                }
            edge[size_t(py * w + px)] = m;
        }
    const int sh = int(std::lround(s.shadow));
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int X = int(x) + px, Y = int(y) + py;
            // For each pixel the layers go on from the back: shadow, outline, fill. The shadow is
            // the outlined shape moved right and down by sh, and the test keeps its source index
            // inside the buffer.
            if (sh > 0 && px >= sh && py >= sh)
                Blend(X, Y, {0, 0, 0, 160}, edge[size_t((py - sh) * w + px - sh)]);
            Blend(X, Y, s.outline, edge[size_t(py * w + px)]);
            const float t = Clamp01((float(py) - pad) / (kGlyph * s.scale));
            Blend(X, Y, Mix(s.top, s.bottom, t), fill[size_t(py * w + px)]);
        }
}

std::vector<uint8_t> SkCanvas::Chunk() const {
    QxDdsSpec spec;
    spec.width = uint32_t(m_w);
    spec.height = uint32_t(m_h);
    return QxWriteOneTextureChunk(spec, m_px);
}

// ---- the atlas -----------------------------------------------------------------------------

SkAtlas::SkAtlas(int width, int height, const char* textureName) : m_canvas(width, height) {
    m_list.pictureID = 0;
    m_list.textureName = textureName;
}

// Packs pictures left to right on shelves whose height is fixed by the first picture placed there.
// Each gets one clear texel on every side. The returned id is the picture's index in the crop
// list, and its size sits at 2 * id and 2 * id + 1 in m_sizes. When there is no room it prints a
// message and returns -1 without setting *x and *y.
int SkAtlas::Place(int w, int h, int* x, int* y) {
    const int W = m_canvas.Width(), H = m_canvas.Height(), pw = w + kGap, ph = h + kGap;
    // The first shelf tall enough (but not far taller) with room left; else a new shelf below.
    Shelf* shelf = nullptr;
    // A picture 64 high needs 66 with its gap and accepts shelves from 66 to 103 high, so small
    // pictures don't waste tall shelves.
    for (Shelf& s : m_shelves)
        if (s.h >= ph && s.h <= ph + ph / 2 + 4 && s.used + pw <= W) {
            shelf = &s;
            break;
        }
    if (!shelf) {
        const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().h;
        if (top + ph > H || pw > W) {
            fprintf(stderr, "zvdatatree: %s has no room for a %d x %d picture\n", m_list.textureName.c_str(), w, h);
            return -1;
        }
        m_shelves.push_back({top, ph, 0});
        shelf = &m_shelves.back();
    }
    *x = shelf->used + kGap / 2;
    *y = shelf->y + kGap / 2;
    shelf->used += pw;
    const int id = int(m_list.crops.size());
    // Crops are stored as fractions of the canvas: left, top, right, bottom.
    m_list.crops.push_back({id, float(*x) / float(W), float(*y) / float(H), float(*x + w) / float(W), float(*y + h) / float(H)});
    m_sizes.push_back(w);
    m_sizes.push_back(h);
    return id;
}

int SkAtlas::Text(const std::string& text, const SkTextStyle& style, float* w, float* h) {
    const int tw = int(std::ceil(SkCanvas::TextWidth(text, style))), th = int(std::ceil(SkCanvas::TextHeight(style)));
    int x, y;
    const int id = Place(tw, th, &x, &y);
    // A text that doesn't fit falls back to the plain block and leaves *w and *h as they were.
    if (id < 0) return Block();
    m_canvas.Text(float(x), float(y), text, style);
    if (w) *w = float(tw);
    if (h) *h = float(th);
    return id;
}

// The white square is painted on the first call and shared afterwards; casts give it colour
// through their pose's tint.
int SkAtlas::Block() {
    if (m_block >= 0) return m_block;
    int x, y;
    const int id = Place(6, 6, &x, &y);
    m_canvas.Gradient(float(x), float(y), float(x + 6), float(y + 6), kSkWhite, kSkWhite);
    // Its crop keeps a texel inside the painted square, so stretching never reaches the clear.
    DblkCrop& c = m_list.crops.back();
    const float W = float(m_canvas.Width()), H = float(m_canvas.Height());
    c = {id, float(x + 1) / W, float(y + 1) / H, float(x + 5) / W, float(y + 5) / H};
    m_block = id;
    return id;
}

int SkAtlas::Strip(SkColour top, SkColour bottom) {
    int x, y;
    const int id = Place(6, 128, &x, &y);
    if (id < 0) return Block();
    m_canvas.Gradient(float(x), float(y), float(x + 6), float(y + 128), top, bottom);
    // The entry Place has just added, so nothing else may be placed before this line.
    DblkCrop& c = m_list.crops.back();
    const float W = float(m_canvas.Width()), H = float(m_canvas.Height());
    // Only the sides are drawn in by a texel, leaving a crop 4 wide; the height stays at 128 so
    // the whole gradient is shown. That is why casts of a strip are made 4 by 128.
    c = {id, float(x + 1) / W, float(y) / H, float(x + 5) / W, float(y + 128) / H};
    return id;
}

std::vector<uint8_t> SkAtlas::Crops() const { return WriteDblkTexCrops({m_list}); }

// Gives the size the picture was placed with, which for a strip is 6 wide although its crop covers
// 4. An unknown id gives 0.
float SkAtlas::CropW(int id) const { return id >= 0 && size_t(2 * id) < m_sizes.size() ? float(m_sizes[size_t(2 * id)]) : 0; }
float SkAtlas::CropH(int id) const {
    return id >= 0 && size_t(2 * id + 1) < m_sizes.size() ? float(m_sizes[size_t(2 * id + 1)]) : 0;
}

// ---- scenes --------------------------------------------------------------------------------

int SkScene::Cast(const std::vector<int>& crops, float w, float h, bool add, bool corner) {
    const int index = int(m_casts.size());
    DblkCast c;
    c.matrixIndex = index;
    c.faceMatrixIndex = index;
    c.pivotX = corner ? 0.0f : w / 2;
    c.pivotY = corner ? 0.0f : h / 2;
    // The casts form one chain, each naming the next as its sibling.
    if (index > 0) m_casts.back().sibling = index;
    m_casts.push_back(c);
    DblkFace f;
    f.width = int(std::lround(w));
    f.height = int(std::lround(h));
    f.cropList = 0;
    f.crop = crops.empty() ? -1 : crops[0];
    f.matrixIndex = index;
    f.drawFlags = add ? 1 : 0;
    for (int id : crops) f.patterns.push_back({uint16_t(0), uint16_t(id)});
    m_faces.push_back(f);
    m_fit.push_back(kSkFitCentre);
    return index;
}

// The fit is read as each key is added, so it has to be set after Cast and before the cast's first
// key.
void SkScene::Fit(int cast, SkFit fit) {
    if (cast >= 0 && size_t(cast) < m_fit.size()) m_fit[size_t(cast)] = fit;
}

// Creates the banks up to this one as needed. Growing moves them, so a returned reference must not
// be kept across another call.
SkScene::BankData& SkScene::At(int bank) {
    if (size_t(bank) >= m_banks.size()) m_banks.resize(size_t(bank) + 1);
    return m_banks[size_t(bank)];
}

// Selects where the following keys go, until the next call. With a negative narrowBank only the
// wide bank is written.
void SkScene::Bank(int bank, int frames, int narrowBank) {
    At(bank).frames = frames;
    if (narrowBank >= 0) At(narrowBank).frames = frames;
    m_wide = bank;
    m_narrow = narrowBank;
}

// Writes the pose to the wide bank and a converted copy to the 4:3 one. Keys are kept in the order
// given and not sorted, so frames should be passed in rising order. Bank must have been called
// first.
void SkScene::Key(int cast, int frame, const SkPose& pose) {
    auto put = [&](int bank, const SkPose& p) {
        BankData& b = At(bank);
        if (b.casts.size() < m_casts.size()) b.casts.resize(m_casts.size());
        b.casts[size_t(cast)].keys.push_back({frame, p});
    };
    put(m_wide, pose);
    if (m_narrow < 0) return;
    SkPose n = pose;
    const bool fill = m_fit[size_t(cast)] == kSkFitFill;
    // A filling cast is scaled separately on each axis so that it still covers the whole narrower
    // screen; others keep their proportions.
    const float k = m_narrowScale, kx = fill ? kSkNarrowW / kSkWideW : k, ky = fill ? kSkNarrowH / kSkWideH : k;
    // Positions are scaled about the screen's centre: at 0.6, a sprite 100 right of the wide
    // centre stands 60 right of the narrow one.
    n.x = kSkNarrowW / 2 + (pose.x - kSkWideW / 2) * kx;
    n.y = kSkNarrowH / 2 + (pose.y - kSkWideH / 2) * ky;
    n.sx = pose.sx * kx;
    n.sy = pose.sy * ky;
    put(m_narrow, n);
}

void SkScene::Keys(int cast, const std::vector<std::pair<int, SkPose>>& keys) {
    for (const auto& k : keys) Key(cast, k.first, k.second);
}

// Writes exactly `count` banks, each with a motion for every cast. Banks never set up last one
// frame with everything hidden, which fills gaps in the numbering; banks from `count` on are left
// out.
DblkScene SkScene::Build(int count) const {
    DblkScene s;
    DblkFamily f;
    f.casts = m_casts;
    f.faces = m_faces;
    s.families.push_back(f);
    for (int b = 0; b < count; ++b) {
        DblkBank bank;
        const BankData* data = size_t(b) < m_banks.size() ? &m_banks[size_t(b)] : nullptr;
        bank.endFrame = data ? data->frames : 1;
        for (size_t c = 0; c < m_casts.size(); ++c) {
            DblkMotion m;
            m.id = int32_t(c);
            const std::vector<std::pair<int, SkPose>>* keys =
                data && c < data->casts.size() && !data->casts[c].keys.empty() ? &data->casts[c].keys : nullptr;
            // A cast without keys in this bank still gets complete tracks, with its hide track set
            // to 1.
            if (!keys) {
                m.tracks[kDblkX].keys = {DblkFloatKey(0, 0)};
                m.tracks[kDblkY].keys = {DblkFloatKey(0, 0)};
                m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1)};
                m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 1)};
                m.tracks[kDblkColor].keys = {DblkColorKey(0, 255, 255, 255, 255)};
                m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0, 2)};
                m.tracks[kDblkHide].keys = {DblkIntKey(0, 1, 2)};
            } else {
                for (const auto& k : *keys) {
                    const SkPose& p = k.second;
                    // A held pose adds no position or scale keys, leaving the movement to the keys
                    // around it, while colour and hiding are still keyed.
                    if (!p.hold) {
                        m.tracks[kDblkX].keys.push_back(DblkFloatKey(k.first, p.x));
                        m.tracks[kDblkY].keys.push_back(DblkFloatKey(k.first, p.y));
                        m.tracks[kDblkScaleX].keys.push_back(DblkFloatKey(k.first, p.sx));
                        m.tracks[kDblkScaleY].keys.push_back(DblkFloatKey(k.first, p.sy));
                    }
                    m.tracks[kDblkColor].keys.push_back(DblkColorKey(k.first, p.c.r, p.c.g, p.c.b, p.c.a));
                    // A negative pattern writes no key, so a leaving bank needn't name the pattern
                    // it fades.
                    if (p.pattern >= 0) m.tracks[kDblkPattern].keys.push_back(DblkIntKey(k.first, p.pattern, 2));
                    m.tracks[kDblkHide].keys.push_back(DblkIntKey(k.first, p.hide ? 1 : 0, 2));
                }
            }
            // Poses carry no rotation or corner colours, so these tracks are the same for all
            // casts: unturned and white.
            m.tracks[kDblkRotation].keys = {DblkFloatKey(0, 0)};
            for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {DblkColorKey(0, 255, 255, 255, 255)};
            bank.motions.push_back(m);
        }
        s.banks.push_back(bank);
    }
    return s;
}

SkPose SkAt(float x, float y, float scale, uint8_t alpha, int pattern) {
    SkPose p;
    p.x = x, p.y = y, p.sx = p.sy = scale;
    p.c.a = alpha;
    p.pattern = pattern;
    return p;
}

// Changes the colour only: the pose's own alpha stays and c.a is ignored, so a tint can be put on
// a faded pose.
SkPose SkTint(SkPose p, SkColour c) {
    p.c = {c.r, c.g, c.b, p.c.a};
    return p;
}

// An odd space left over goes to the right: "1ST" at width 4 becomes "1ST ". Text already wide
// enough is returned unchanged.
std::string SkCentred(const std::string& text, size_t width) {
    if (text.size() >= width) return text;
    const size_t left = (width - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(width - text.size() - left, ' ');
}

SkTextStyle SkStyle(float scale, SkColour top, SkColour bottom, float outline, float shadow) {
    SkTextStyle s;
    s.scale = scale, s.top = top, s.bottom = bottom, s.outlineWidth = outline, s.shadow = shadow;
    return s;
}

SkPose SkAlpha(SkPose p, uint8_t a) {
    p.c.a = a;
    return p;
}

// Gives the scale that makes a cast w by h on screen. cropW and cropH must be the size given to
// Cast and not zero: 460 by 550 from a 4 by 128 strip gives 115 and about 4.3.
SkPose SkSized(SkPose p, float w, float h, float cropW, float cropH) {
    p.sx = w / cropW, p.sy = h / cropH;
    return p;
}

// The second clear key holds the sprite invisible until `from`, which lets several sprites in a
// bank appear one after another.
SkKeys SkFadeIn(const SkPose& p, int from, int to) { return {{0, SkAlpha(p, 0)}, {from, SkAlpha(p, 0)}, {to, p}}; }

// Falls from 2.6 times the size while fading in, lands slightly too small at frame `at` and
// settles 4 frames later. The bank has to last at least at + 4 frames: with at = 12 the last key
// is at 16.
SkKeys SkSlam(const SkPose& p, int at) {
    SkPose big = SkAlpha(p, 0);
    big.sx *= 2.6f, big.sy *= 2.6f;
    SkPose over = p;
    over.sx *= 0.9f, over.sy *= 0.9f;
    return {{0, big}, {at, over}, {at + 4, p}};
}

// The last text's size is used for the whole cast, so the texts must be equally long; SkPadded
// sees to that.
SkCastSize SkTextCast(SkScene* s, SkAtlas* a, const std::vector<std::string>& texts, const SkTextStyle& st) {
    std::vector<int> crops;
    float w = 0, h = 0;
    for (const std::string& t : texts) crops.push_back(a->Text(t, st, &w, &h));
    return {s->Cast(crops, w, h), w, h};
}

// Keeps the order, so text k remains pattern k. Beside "100%", "7%" becomes " 7% ".
std::vector<std::string> SkPadded(std::vector<std::string> texts) {
    size_t width = 0;
    for (const std::string& t : texts) width = std::max(width, t.size());
    for (std::string& t : texts) t = SkCentred(t, width);
    return texts;
}
