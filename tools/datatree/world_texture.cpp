// The first stage's surfaces: every pattern is built on one tiling value noise, so each image
// repeats seamlessly across a wall or a street.
#include "tools/datatree/world_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// Paints every surface from arithmetic alone and packs the results for the texture list. Each
// surface's function hands a colour rule to Paint, which runs it at every texel and stores RGBA
// bytes. DtSurfaceImage picks the painter for a place in the list, DtSurfaceDsck turns an image
// into a mipmapped BGRA texture, and DtSurfaceTextureChunk does both for the whole list in enum
// order. Nothing is kept between calls, and all variation comes from hashed coordinates and fixed
// seeds, so each run gives the same pictures. Colours are floats with 1 as full brightness; they
// may overshoot while being mixed, and are clamped only when Paint stores them.
struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
float Fract(float v) { return v - std::floor(v); }

// Negative coordinates wrap to large unsigned values and the products overflow by design, both
// well defined for uint32_t. Altering a constant or shift here repaints every surface.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}
// Keeps 24 bits, which a float holds exactly, so the result can be 0 but never reaches 1.
float Rand(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFFFF) / float(0x1000000); }

// Value noise of `period` lattice cells across the unit square, repeating at its edges.
float Noise(float u, float v, int period, uint32_t seed) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    // Smoothing flattens the blend at both ends of a cell, so the lattice lines don't show as
    // creases.
    const float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
    // Wrapping the lattice index is what makes the noise tile: with period 8, corner 8 reads
    // corner 0. The second modulo brings negatives into range, so -1 reads 7.
    auto at = [&](int i, int j) {
        return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Bilinear blend written out: at fx = fy = 1 the terms cancel down to d, the far corner.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Octaves of the noise, 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles a whole-number period, so it still closes at the edges of the unit
        // square. The seed step gives each octave its own lattice values.
        sum += amp * Noise(u, v, period << o, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that total keeps the
    // range the same for any octave count.
    return sum / norm;
}

// The rule receives u and v for patterns and the whole-number x and y for grain that changes from
// texel to texel.
template <class F>
DtImage Paint(int size, F texel) {
    DtImage im;
    im.w = im.h = size;
    im.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u and v strictly between 0 and 1: at size 256 the
            // last is 255.5 / 256. A painter's int(u * cells) therefore can't run past its last
            // cell.
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            const Rgb c = texel(u, v, x, y);
            uint8_t* p = &im.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // Adding a half rounds to nearest. The clamp must come first, as a value above 1 would
            // not fit the byte; exactly 1 gives 255.5, which is cut to 255.
            p[0] = uint8_t(Clamp01(c.r) * 255.0f + 0.5f);
            p[1] = uint8_t(Clamp01(c.g) * 255.0f + 0.5f);
            p[2] = uint8_t(Clamp01(c.b) * 255.0f + 0.5f);
            p[3] = 255;
        }
    return im;
}

// Distance (in texels of a cell of size cw x ch) from the cell's border, for mortar and seams.
float EdgeDistance(float fx, float fy, float cw, float ch) {
    return std::min(std::min(fx * cw, (1.0f - fx) * cw), std::min(fy * ch, (1.0f - fy) * ch));
}

DtImage Brick() {
    return Paint(256, [](float u, float v, int, int) {
        const float rows = 8.0f, cols = 4.0f;
        const float ry = v * rows;
        const int row = int(ry);
        const float rx = u * cols + (row % 2 ? 0.5f : 0.0f);
        // An odd row runs from 0.5 to 4.5, so its last half brick has column 4, wrapped to 0. It
        // then shares its tone with the half brick at the left edge, and the two join as one brick
        // when the image repeats.
        const int col = int(std::floor(rx)) % int(cols);
        const float fx = Fract(rx), fy = Fract(ry);
        // 256 texels over 4 columns and 8 rows make a brick 64 by 32. These sizes must follow the
        // counts above, or the mortar width is no longer in texels.
        const float edge = EdgeDistance(fx, fy, 64.0f, 32.0f);
        const float grain = Fbm(u, v, 16, 4, 11);
        const float tone = Rand(col, row, 3);
        const Rgb mortar = Scale({0.58f, 0.55f, 0.5f}, 0.75f + 0.4f * Fbm(u, v, 32, 3, 5));
        Rgb brick = Mix({0.50f, 0.18f, 0.12f}, {0.68f, 0.34f, 0.22f}, tone);
        // A separate seed keeps this draw independent of the tone; about 15 bricks in 100 pass it.
        if (Rand(col, row, 9) > 0.85f) brick = Mix(brick, {0.25f, 0.12f, 0.1f}, 0.5f);  // burnt bricks
        brick = Scale(brick, 0.72f + 0.5f * grain);
        brick = Scale(brick, 0.8f + 0.2f * Clamp01(edge / 4.0f));  // worn edges
        const float soot = Fbm(u, v * 0.5f, 4, 3, 77);
        const Rgb c = edge < 2.5f ? mortar : brick;
        return Scale(c, 1.0f - 0.35f * Clamp01((soot - 0.45f) * 3.0f));
    });
}

DtImage Concrete() {
    return Paint(256, [](float u, float v, int x, int y) {
        const float n = Fbm(u, v, 8, 5, 21);
        const float speck = Rand(x, y, 4) > 0.93f ? -0.08f : 0.0f;
        const float stain = Clamp01((Fbm(u, v, 4, 3, 23) - 0.5f) * 4.0f);
        // Doubling u and v puts a line at the edges and the middle, making four panels. Times 128
        // the distance is in texels, so centres at 0.5 pass and those at 1.5 don't: a seam is two
        // texels wide.
        const float seam = (std::fabs(u * 2.0f - std::round(u * 2.0f)) * 128.0f < 1.2f ||
                            std::fabs(v * 2.0f - std::round(v * 2.0f)) * 128.0f < 1.2f)
                               ? 0.7f
                               : 1.0f;
        const float g = (0.42f + 0.28f * n + speck) * (1.0f - 0.25f * stain) * seam;
        return Rgb{g * 1.0f, g * 0.98f, g * 0.94f};
    });
}

DtImage Asphalt() {
    return Paint(256, [](float u, float v, int x, int y) {
        const float grit = Rand(x, y, 31);
        const float n = Fbm(u, v, 8, 4, 33);
        // One draw decides both bright and dark grit. The ranges don't overlap, so a texel is
        // never both.
        float g = 0.13f + 0.12f * n + (grit > 0.8f ? 0.09f : 0.0f) - (grit < 0.1f ? 0.04f : 0.0f);
        // Cracks: thin dark valleys of a ridged noise.
        const float r = std::fabs(Fbm(u, v, 4, 4, 35) - 0.5f);
        // Only noise between 0.488 and 0.512 darkens, so the threshold sets how wide the cracks
        // are.
        if (r < 0.012f) g *= 0.45f;
        return Rgb{g, g, g * 1.05f};
    });
}

DtImage Pavement() {
    return Paint(256, [](float u, float v, int, int) {
        const float cells = 4.0f;
        const float fx = Fract(u * cells), fy = Fract(v * cells);
        const int cx = int(u * cells), cy = int(v * cells);
        // Slabs are 64 texels across. Centres 0.5 and 1.5 texels from the border fall under the
        // 1.8 limit below, which makes joints four texels wide.
        const float edge = EdgeDistance(fx, fy, 64.0f, 64.0f);
        const float tone = Rand(cx, cy, 41) * 0.12f;
        const float n = Fbm(u, v, 16, 4, 43);
        float g = (0.5f + tone + 0.2f * n) * (edge < 1.8f ? 0.45f : 1.0f);
        g *= 1.0f - 0.3f * Clamp01((Fbm(u, v, 4, 3, 45) - 0.55f) * 4.0f);
        return Rgb{g * 1.02f, g, g * 0.93f};
    });
}

DtImage Tiles() {
    return Paint(256, [](float u, float v, int, int) {
        const float cells = 8.0f;
        const float fx = Fract(u * cells), fy = Fract(v * cells);
        const int cx = int(u * cells), cy = int(v * cells);
        const float edge = EdgeDistance(fx, fy, 32.0f, 32.0f);
        // The count of 8 is even, so the chequer carries on across the image's edge; an odd count
        // would put two like tiles side by side.
        const bool dark = (cx + cy) % 2 == 0;
        Rgb tile = dark ? Rgb{0.32f, 0.36f, 0.38f} : Rgb{0.82f, 0.8f, 0.74f};
        tile = Scale(tile, 0.92f + 0.12f * Rand(cx, cy, 51));
        const float dirt = Fbm(u, v, 8, 4, 53);
        tile = Scale(tile, 1.0f - 0.35f * Clamp01((dirt - 0.4f) * 2.0f));
        const Rgb grout = Scale({0.35f, 0.33f, 0.3f}, 0.8f + 0.3f * dirt);
        return edge < 1.6f ? grout : tile;
    });
}

DtImage Wood() {
    return Paint(256, [](float u, float v, int, int) {
        const float planks = 8.0f;
        const int p = int(u * planks);
        const float fx = Fract(u * planks);
        // Planks are cut at a different place on each board.
        const float cut = Rand(p, 0, 61);
        const float fy = Fract(v + cut);
        // The plank number shifts the noise sideways, so neighbouring planks don't share one
        // grain.
        const float n = Fbm(u * 0.25f + float(p) * 0.1f, v, 8, 4, 63);
        // Six rings cross each plank, and the noise bends them by up to nine more turns.
        const float grain = 0.5f + 0.5f * std::sin((fx * 6.0f + n * 9.0f + float(p)) * 3.14159f * 2.0f);
        Rgb c = Mix({0.30f, 0.17f, 0.08f}, {0.52f, 0.33f, 0.17f}, 0.4f * Rand(p, 1, 65) + 0.45f * grain);
        c = Scale(c, 0.85f + 0.25f * n);
        const float seam = std::min(fx, 1.0f - fx) * 32.0f;
        // Darkens the gap between planks and the board's end, which falls where v + cut passes a
        // whole number.
        if (seam < 1.2f || fy * 256.0f < 1.5f) c = Scale(c, 0.35f);
        return c;
    });
}

DtImage Metal() {
    return Paint(256, [](float u, float v, int, int) {
        // Sixteen whole waves, each 16 texels wide, so the ridges meet at the image's sides.
        const float ridge = 0.5f + 0.5f * std::cos(u * 16.0f * 3.14159f * 2.0f);
        Rgb c = Scale({0.42f, 0.46f, 0.5f}, 0.65f + 0.45f * ridge);
        // No rust up to noise 0.52, solid rust from 0.72.
        const float rust = Clamp01((Fbm(u, v, 4, 5, 71) - 0.52f) * 5.0f);
        // The scales give 32 cells across but only 2 down, so the streaks run lengthwise along the
        // ridges.
        const float streak = Fbm(u * 4.0f, v * 0.25f, 8, 3, 73);
        c = Mix(c, Scale({0.45f, 0.22f, 0.08f}, 0.7f + 0.4f * streak), rust);
        return Scale(c, 0.85f + 0.2f * Fbm(u, v, 32, 2, 75));
    });
}

DtImage Plaster() {
    return Paint(256, [](float u, float v, int x, int y) {
        const float n = Fbm(u, v, 8, 5, 81);
        Rgb c = Scale({0.66f, 0.64f, 0.55f}, 0.82f + 0.25f * n + (Rand(x, y, 83) - 0.5f) * 0.04f);
        // Damp starts at noise 0.5 and is full from about 0.83; even there the mix below keeps 40%
        // of the plaster's colour.
        const float damp = Clamp01((Fbm(u, v, 2, 4, 85) - 0.5f) * 3.0f);
        c = Mix(c, {0.38f, 0.4f, 0.3f}, 0.6f * damp);
        const float crack = std::fabs(Fbm(u, v, 4, 4, 87) - 0.5f);
        if (crack < 0.008f) c = Scale(c, 0.5f);
        return c;
    });
}

DtImage Door() {
    return Paint(128, [](float u, float v, int, int) {
        const float n = Fbm(u, v, 8, 4, 91);
        const float grain = 0.5f + 0.5f * std::sin((v * 20.0f + n * 6.0f) * 3.14159f);
        Rgb wood = Mix({0.28f, 0.14f, 0.07f}, {0.45f, 0.25f, 0.12f}, grain * 0.6f + n * 0.4f);
        // Frame, two raised panels, a brass knob.
        const bool frame = u < 0.08f || u > 0.92f || v < 0.05f || v > 0.95f;
        const bool panel = (u > 0.18f && u < 0.82f) && ((v > 0.12f && v < 0.45f) || (v > 0.55f && v < 0.88f));
        const float du = u - 0.8f, dv = v - 0.5f;
        // The knob has a radius of 0.04, about five texels of 128, and sits on the rail between
        // the two panels.
        if (du * du + dv * dv < 0.0016f) return Rgb{0.8f, 0.62f, 0.2f};
        if (frame) return Scale(wood, 0.55f);
        if (panel) {
            const float inset = std::min(std::min(u - 0.18f, 0.82f - u), std::min(std::fabs(v - 0.12f), std::fabs(v - 0.88f)));
            return Scale(wood, inset < 0.02f ? 0.6f : 1.05f);
        }
        return Scale(wood, 0.85f);
    });
}

DtImage Window() {
    return Paint(128, [](float u, float v, int, int) {
        const bool frame = u < 0.07f || u > 0.93f || v < 0.07f || v > 0.93f || std::fabs(u - 0.5f) < 0.03f ||
                           std::fabs(v - 0.5f) < 0.03f;
        if (frame) return Scale({0.5f, 0.5f, 0.48f}, 0.8f + 0.3f * Fbm(u, v, 8, 3, 95));
        // Dark glass with a sheen and grime.
        const float sheen = Clamp01(1.0f - std::fabs((u + v) - 0.9f) * 4.0f) * 0.35f;
        const float grime = Fbm(u, v, 8, 4, 97);
        // The sheen adds equally to all three channels, so the streak looks grey over the bluish
        // glass.
        return Rgb{0.08f + sheen + 0.1f * grime, 0.1f + sheen + 0.1f * grime, 0.16f + sheen + 0.12f * grime};
    });
}

DtImage Crate() {
    return Paint(128, [](float u, float v, int, int) {
        const float n = Fbm(u, v, 8, 4, 101);
        const float boards = Fract(v * 5.0f);
        const float grain = 0.5f + 0.5f * std::sin((u * 10.0f + n * 8.0f) * 3.14159f);
        Rgb c = Mix({0.42f, 0.28f, 0.13f}, {0.62f, 0.45f, 0.24f}, 0.5f * grain + 0.3f * n);
        // Five boards over 128 texels are about 26 texels each, hence the factor.
        if (std::min(boards, 1.0f - boards) * 26.0f < 1.0f) c = Scale(c, 0.4f);
        const bool rim = u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f;
        const bool brace = std::fabs(u - v) < 0.06f || std::fabs(u + v - 1.0f) < 0.06f;
        if (rim || brace) c = Scale(Mix(c, {0.35f, 0.22f, 0.1f}, 0.5f), 0.9f);
        return c;
    });
}

DtImage Sky() {
    return Paint(256, [](float u, float v, int x, int y) {
        // v runs down the picture: the horizon glows at the bottom.
        Rgb c = Mix({0.02f, 0.03f, 0.08f}, {0.16f, 0.12f, 0.2f}, v * v);
        const float cloud = Clamp01((Fbm(u, v, 4, 5, 111) - 0.45f) * 2.5f);
        c = Mix(c, {0.2f, 0.2f, 0.26f}, cloud * 0.6f);
        // About 3 texels in 1000 draw a star, and cloud of 0.2 or more hides it.
        if (Rand(x, y, 113) > 0.997f && cloud < 0.2f) c = {0.8f, 0.8f, 0.85f};
        return c;
    });
}

DtImage Dirt() {
    return Paint(256, [](float u, float v, int x, int y) {
        const float n = Fbm(u, v, 8, 5, 121);
        Rgb c = Scale({0.3f, 0.22f, 0.14f}, 0.6f + 0.6f * n);
        // A single octave of 64 cells makes blobs about four texels across, and only the peaks
        // become pebbles.
        const float pebble = Noise(u, v, 64, 123);
        if (pebble > 0.82f) c = Scale({0.45f, 0.42f, 0.38f}, 0.7f + pebble * 0.4f);
        return Scale(c, 0.95f + 0.1f * (Rand(x, y, 125) - 0.5f));
    });
}

DtImage Shutter() {
    return Paint(128, [](float u, float v, int, int) {
        // Sixteen whole waves down the image give ribs of 8 texels that meet when it repeats.
        const float rib = 0.5f + 0.5f * std::cos(v * 16.0f * 3.14159f * 2.0f);
        Rgb c = Scale({0.5f, 0.52f, 0.5f}, 0.6f + 0.45f * rib);
        const float rust = Clamp01((Fbm(u, v, 4, 4, 131) - 0.55f) * 5.0f);
        c = Mix(c, {0.42f, 0.22f, 0.1f}, rust);
        return Scale(c, 0.9f + 0.15f * Fbm(u * 0.2f, v, 8, 3, 133));
    });
}

}  // namespace

DtImage DtSurfaceImage(DtSurface s) {
    switch (s) {
    case kSurfBrick: return Brick();
    case kSurfConcrete: return Concrete();
    case kSurfAsphalt: return Asphalt();
    case kSurfPavement: return Pavement();
    case kSurfTiles: return Tiles();
    case kSurfWood: return Wood();
    case kSurfMetal: return Metal();
    case kSurfPlaster: return Plaster();
    case kSurfDoor: return Door();
    case kSurfWindow: return Window();
    case kSurfCrate: return Crate();
    case kSurfSky: return Sky();
    case kSurfDirt: return Dirt();
    case kSurfShutter: return Shutter();
    // A value with no case paints concrete without any error, so a new entry in the enum needs its
    // case here too.
    default: return Concrete();
    }
}

// Expects image.rgba to hold w * h * 4 bytes. The writer is given the top level only; the smaller
// ones are made here and copied into its buffer.
std::vector<uint8_t> DtSurfaceDsck(const DtImage& image) {
    QxDdsSpec spec;
    spec.width = uint32_t(image.w);
    spec.height = uint32_t(image.h);
    uint32_t levels = 1;
    while ((spec.width >> levels) > 0 && (spec.height >> levels) > 0) ++levels;
    // Counts levels until either side would shift to 0: 256 by 256 gives 9, the last being 1 by 1.
    spec.mipmaps = levels;
    // BGRA in memory: the writer's default masks.
    std::vector<uint8_t> level(image.rgba.size());
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        level[i] = image.rgba[i + 2];
        level[i + 1] = image.rgba[i + 1];
        level[i + 2] = image.rgba[i];
        level[i + 3] = image.rgba[i + 3];
    }
    std::vector<uint8_t> dds = QxWriteDds(spec, level);
    // Pixel data starts after the DDS magic (4 bytes) and header (124 bytes).
    size_t at = 128;
    int w = image.w, h = image.h;
    for (uint32_t l = 1; l < levels; ++l) {
        // Steps over the level before this one, so the offset is right only if levels are visited
        // in order.
        at += QxDdsLevelBytes(spec, l - 1);
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint8_t> next(size_t(nw) * size_t(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int k = 0; k < 4; ++k) {
                    int sum = 0, n = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // Once a side is down to 1 there is no second texel to read, so the
                            // clamp repeats the last one and the average still has four samples.
                            const int sx = std::min(w - 1, 2 * x + dx), sy = std::min(h - 1, 2 * y + dy);
                            sum += level[(size_t(sy) * size_t(w) + size_t(sx)) * 4 + size_t(k)];
                            ++n;
                        }
                    // Adding half the count rounds to nearest: a sum of 10 gives (10 + 2) / 4 = 3,
                    // not 2.
                    next[(size_t(y) * size_t(nw) + size_t(x)) * 4 + size_t(k)] = uint8_t((sum + n / 2) / n);
                }
        // The copy doesn't grow the buffer, so it relies on spec.mipmaps having made the writer
        // size it for the whole chain.
        std::memcpy(dds.data() + at, next.data(), next.size());
        // The new level becomes the source of the next, so w and h must change along with it.
        level.swap(next);
        w = nw, h = nh;
    }
    return QxWrapDsck(dds);
}

std::vector<uint8_t> DtSurfaceTextureChunk() {
    std::vector<std::vector<uint8_t>> images;
    // The enum value is the image's index in the chunk, so reordering DtSurface reorders the
    // textures.
    for (int s = 0; s < kSurfCount; ++s) images.push_back(DtSurfaceDsck(DtSurfaceImage(DtSurface(s))));
    return QxWriteTextureChunk(images);
}
