// The enemies' blood in bank 60's player effects: for each blood level a burst from the wound
// of dark mist and drops that fly apart, thin out and fall, and the pictures they are drawn
// with, irregular and soft-edged, darker at their core, four of each.
#include <cmath>

#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

// A small fixed generator, so the pictures come out the same on every run.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

constexpr float kTurn = 6.2831853f;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::fmin(1.0f, std::fmax(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on the unit square from a `period` x `period` lattice `grid`, wrapping.
float Noise(const std::vector<float>& grid, int period, float u, float v) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = Smooth(0, 1, x - float(x0)), fy = Smooth(0, 1, y - float(y0));
    auto at = [&](int i, int j) {
        return grid[size_t(((j % period + period) % period) * period + (i % period + period) % period)];
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// A DDS chunk of 2 x 2 cells of `cell` texels each; `texel` gives cell k's colour and alpha
// (0..1) at (u, v), -1..1 across the cell.
template <class F> std::vector<uint8_t> Sheet(int cell, F texel) {
    const int n = 2 * cell;
    std::vector<uint8_t> px(size_t(n) * size_t(n) * 4);
    auto byte = [](float f) { return uint8_t(std::lrint(std::fmin(1.0f, std::fmax(0.0f, f)) * 255.0f)); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (float(x % cell) + 0.5f) / float(cell) * 2 - 1, v = (float(y % cell) + 0.5f) / float(cell) * 2 - 1;
            float rgba[4];
            texel((y / cell) * 2 + x / cell, u, v, rgba);
            uint8_t* p = &px[(size_t(y) * size_t(n) + size_t(x)) * 4];
            p[0] = byte(rgba[2]), p[1] = byte(rgba[1]), p[2] = byte(rgba[0]), p[3] = byte(rgba[3]);
        }
    QxDdsSpec spec;
    spec.width = spec.height = uint32_t(n);
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// Blood's dark core and the thinner red at its rim, both darker than the HUD's red.
constexpr float kCore[3] = {0.34f, 0.012f, 0.018f}, kRim[3] = {0.6f, 0.04f, 0.035f};

void Colour(float towardRim, float* rgba) {
    for (int c = 0; c < 3; ++c) rgba[c] = kCore[c] + (kRim[c] - kCore[c]) * towardRim;
}

// `count` point sprites of about `w` x `h`, living `life` frames, made at once about the leaf
// and then left in the world (the drops fall along the world's y whatever the shot's
// direction), their velocity turned by the leaf; each takes one of its sheet's four pictures.
// They blend by their texture's alpha, and their leaf writes no depth, so what is behind shows
// through their edges and through each other.
UbParticleBillboardPV Sprites(int count, float life, float w, float h) {
    UbParticleBillboardPV p;
    p.coordinateMode = 3;
    UbParticleArea& e = p.e;
    e.width[0] = w * 0.7f, e.width[1] = w * 1.3f;
    e.height[0] = h * 0.7f, e.height[1] = h * 1.3f;
    e.keepAspect = 1;
    e.blend = 3;
    e.pool = count;
    e.interval = 1000.0f;  // one emission, at once
    e.count = count;
    e.limitMode = 1;
    e.limit = float(count);
    e.removalValue = life;
    e.cellOn = 1;
    e.across = e.down = 2;
    e.startCell = 0, e.endCell = 3;
    e.randomCell = 1;
    e.cellLoop = 1;
    e.cellFrames = 1000.0f;  // the picture is kept
    return p;
}

// Level 0 to 12, heavier as it rises: a mist of a few large puffs that swell and thin out
// within ten frames, and drops flung from the wound, mostly back along the shot (the
// placement's -z) and out to its sides, that fall, shrink and fade over 16 and 24 frames.
UbTrunkData Blood(int level) {
    const float h = float(level) / 12.0f;  // 0 a body shot .. 1 a kill at close range
    const float puff = 2.2f + 2.4f * h;
    UbParticleBillboardPV mist = Sprites(2 + int(std::lround(4 * h)), 10.0f, puff, puff);
    UbParticleArea& m = mist.e;
    m.radius = 0.4f + 0.6f * h;
    m.scaleOn = 1;
    m.scaleKeys = {{0, 0.5f, 0.5f}, {10, 1.8f, 1.8f}};
    m.angle[1] = 360.0f;
    const float drift = 0.04f + 0.06f * h;
    m.velocity[0][0] = -drift, m.velocity[0][1] = drift;
    m.velocity[1][0] = -0.02f, m.velocity[1][1] = drift;
    m.velocity[2][0] = -2.0f * drift, m.velocity[2][1] = 0.0f;
    m.colorKeys = {{0, 1, 1, 1, 0.9f}, {3, 1, 1, 1, 0.65f}, {7, 1, 1, 1, 0.0f}};
    const float fling = 0.18f + 0.17f * h;
    auto drops = [&](int count, float life, float size, float speed) {
        UbParticleBillboardPV d = Sprites(count, life, size, size * 1.5f);
        UbParticleArea& e = d.e;
        e.radius = 0.2f + 0.3f * h;
        e.angleMode = 1;  // turned along the flight
        e.velocity[0][0] = -fling * speed, e.velocity[0][1] = fling * speed;
        e.velocity[1][0] = -0.3f * fling * speed, e.velocity[1][1] = 0.9f * fling * speed;
        e.velocity[2][0] = -1.6f * fling * speed, e.velocity[2][1] = 0.2f * fling * speed;
        e.acceleration[1][0] = -0.04f, e.acceleration[1][1] = -0.03f;
        e.scaleOn = 1;
        e.scaleKeys = {{0, 1, 1}, {life, 0.35f, 0.35f}};
        e.colorKeys = {{0, 1, 1, 1, 1}, {life * 0.5f, 1, 1, 1, 0.9f}, {life * 0.5f, 1, 1, 1, 0}};
        return UbMom(103, UbParticleBillboardPVBlock(d), 0.0f, kDtBloodFrames);
    };
    // Hidden leaves are translucent: drawn after the world's solid things.
    UbLeafControl cloud = UbHiddenLeaf(kDtBloodMistResource, kDtBloodFrames);
    UbLeafControl spray = UbHiddenLeaf(kDtBloodDropResource, kDtBloodFrames);
    cloud.lists = {UbMomList()};
    cloud.lists[0].moms = {UbMom(103, UbParticleBillboardPVBlock(mist), 0.0f, kDtBloodFrames)};
    // Fine drops, fast and many; heavier ones, slower, falling longer.
    spray.lists = {UbMomList()};
    spray.lists[0].moms = {drops(8 + 3 * level, 16.0f, 0.45f + 0.3f * h, 1.0f), drops(3 + level / 2, 24.0f, 0.75f + 0.45f * h, 0.6f)};
    UbBranchData b;
    b.endFrame = kDtBloodFrames;
    b.leaves = {cloud, spray};
    UbTrunkData t;
    t.endFrame = kDtBloodFrames;
    t.branches = {b};
    return t;
}

}  // namespace

void DtBloodTrunks(std::vector<UbTrunkData>* trunks) {
    // Levels 13 and 14 name two of the marks' trunks, which keep their dust.
    for (int level = 0; level < kDtBloodTrunks; ++level)
        if (kDtBloodTrunk[level] < 13 || kDtBloodTrunk[level] > 23) (*trunks)[size_t(kDtBloodTrunk[level])] = Blood(level);
}

// Four drops, 32 texels each: blobs stretched along the cell's height (the way a drop flies,
// which its sprite turns to), ragged by a few waves round the rim, soft at the edge, some with
// a droplet or two thrown off.
std::vector<uint8_t> DtBloodDrops() {
    struct Look {
        float phase[3], wave[3], stretch;
        float satellite[2][3];  // angle, distance, radius (0: none)
    };
    Look looks[4];
    Lcg g{17};
    for (int k = 0; k < 4; ++k) {
        Look& l = looks[k];
        for (int i = 0; i < 3; ++i) l.phase[i] = g.Next() * kTurn, l.wave[i] = 0.03f + 0.05f * g.Next();
        l.stretch = 1.1f + 0.25f * g.Next();
        for (int i = 0; i < 2; ++i) {
            const bool has = k % 2 ? i == 0 : i < k / 2;
            l.satellite[i][0] = g.Next() * kTurn;
            l.satellite[i][1] = 0.62f + 0.1f * g.Next();
            l.satellite[i][2] = has ? 0.08f + 0.06f * g.Next() : 0.0f;
        }
    }
    return Sheet(32, [&](int k, float u, float v, float* rgba) {
        const Look& l = looks[k];
        const float sv = v / l.stretch, r = std::sqrt(u * u + sv * sv), a = std::atan2(sv, u);
        const float rim = 0.5f + l.wave[0] * std::sin(3 * a + l.phase[0]) + l.wave[1] * std::sin(5 * a + l.phase[1]) +
                          l.wave[2] * std::sin(8 * a + l.phase[2]);
        const float t = r / rim;
        float alpha = 1.0f - Smooth(0.55f, 1.0f, t);
        for (const auto& s : l.satellite) {
            if (s[2] <= 0) continue;
            const float dx = u - std::cos(s[0]) * s[1], dy = v - std::sin(s[0]) * s[1] * l.stretch;
            alpha = std::fmax(alpha, 1.0f - Smooth(0.4f, 1.0f, std::sqrt(dx * dx + dy * dy) / s[2]));
        }
        Colour(Smooth(0.1f, 0.9f, std::fmin(t, 1.0f)), rgba);
        rgba[3] = alpha;
    });
}

// Four puffs of mist, 64 texels each: soft clouds broken up by noise, thinning out to nothing
// well inside the cell, darker where they are dense.
std::vector<uint8_t> DtBloodMist() {
    constexpr int kPeriod = 6;
    std::vector<float> grids[4];
    Lcg g{29};
    for (auto& grid : grids)
        for (int i = 0; i < kPeriod * kPeriod; ++i) grid.push_back(g.Next());
    return Sheet(64, [&](int k, float u, float v, float* rgba) {
        const std::vector<float>& grid = grids[k];
        const float s = (u + 1) * 0.5f, t = (v + 1) * 0.5f;
        const float n = Smooth(0.25f, 0.75f, 0.6f * Noise(grid, kPeriod, s, t) + 0.4f * Noise(grid, kPeriod, s * 2 + 0.31f, t * 2 + 0.17f));
        const float r = std::sqrt(u * u + v * v) * (0.75f + 0.5f * n);
        const float density = (1.0f - Smooth(0.1f, 0.95f, r)) * (0.25f + 0.75f * n);
        Colour(1.0f - density, rgba);
        rgba[3] = density;
    });
}
