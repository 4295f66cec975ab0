// The later stages' surface painting.
#include "tools/datatree/world_paint.h"

#include <cmath>

namespace {

// Unsigned arithmetic wraps by definition, so negative cells hash too and the same cell and seed
// give the same value on every run.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x27D4EB2Du ^ uint32_t(y) * 0x165667B1u ^ seed * 0x9E3779B9u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}
float Rand(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

}  // namespace

// Lattice cells wrap at the period, which must be positive. With period 4, u = 0.9 falls between
// cells 3 and 4, and 4 reads cell 0, so the right edge meets the left.
float DtPaintNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The second remainder brings negative cells into range: -1 with period 4 becomes 3.
    auto at = [&](int i, int j) { return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}
float DtPaintFbm(float u, float v, int period, uint32_t seed) {
    // The weights add up to 1, keeping the sum in 0..1, and whole multiples of the period keep it
    // tiling.
    return 0.55f * DtPaintNoise(u, v, period, seed) + 0.3f * DtPaintNoise(u, v, period * 2, seed + 1) +
           0.15f * DtPaintNoise(u, v, period * 4, seed + 2);
}
// Clamping comes before the cast, so overshooting colours saturate instead of wrapping round.
uint8_t DtPaintByte(float v) { return uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))); }

DtImage DtSoaked(DtSurface s, const float tint[3], float pull, uint32_t seed) {
    DtImage im = DtSurfaceImage(s);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            uint8_t* p = &im.rgba[(size_t(y) * size_t(im.w) + size_t(x)) * 4];
            const float u = float(x) / float(im.w), v = float(y) / float(im.h);
            const float grime = 0.6f + 0.4f * DtPaintFbm(u, v, 4, seed);
            // Squeezing v by eight leaves 16 cells across but 2 down, which draws the noise out
            // into vertical streaks.
            const float streak = 0.8f + 0.2f * DtPaintNoise(u, v * 0.125f, 16, seed + 7);
            // Moss starts where the noise passes 0.55 and grows with v; its peak of 0.99 keeps the
            // blend weight below 1.
            const float moss = std::fmax(0.0f, DtPaintFbm(u, v, 8, seed + 9) - 0.55f) * 2.2f * v;
            for (int k = 0; k < 3; ++k) {
                const float base = float(p[k]) * (1 - pull) + tint[k] * pull * float(p[0] + p[1] + p[2]) / 3.0f;
                const float mossy = k == 1 ? 90.0f : k == 0 ? 55.0f : 40.0f;
                p[k] = DtPaintByte((base * (1 - moss) + mossy * moss) * grime * streak);
            }
        }
    return im;
}

