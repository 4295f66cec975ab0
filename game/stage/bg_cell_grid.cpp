// The cell grid of a background collision set (see CBgCellGrid).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/stage/bg_colli_mgr.h"

namespace {

bool Finite(float v) { return std::isfinite(v); }

// The bucket of a coordinate, held inside 0..n-1.
int Bucket(float v, float origin, float size, int n) {
    const float f = std::floor((v - origin) / size);
    if (!(f > 0.0f)) return 0;
    if (f >= float(n - 1)) return n - 1;
    return int(f);
}

// Room for the rounding of the tests' own distances and of the boxes, far beyond it.
float Room(float a, float b) { return (std::fabs(a) + std::fabs(b)) * 1e-4f + 1e-2f; }

}  // namespace

void CBgCellGrid::Build(const std::vector<CMeshDevide*>& cells) {
    nx = nz = 0;
    words = int(std::min(cells.size(), size_t(kMaxCells)) + 63) / 64;
    start.clear();
    ids.clear();
    std::memset(always, 0, sizeof always);
    const size_t n = cells.size();
    if (n < 16 || n > size_t(kMaxCells)) return;
    auto placed = [](const CMeshDevide* c) {
        return !c->always && Finite(c->centre.x) && Finite(c->centre.z) && Finite(c->radius);
    };
    float xlo = INFINITY, xhi = -INFINITY, zlo = INFINITY, zhi = -INFINITY;
    for (const CMeshDevide* c : cells)
        if (placed(c)) {
            xlo = std::fmin(xlo, c->centre.x), xhi = std::fmax(xhi, c->centre.x);
            zlo = std::fmin(zlo, c->centre.z), zhi = std::fmax(zhi, c->centre.z);
        }
    const int side = std::min(int(std::ceil(std::sqrt(float(n)))), kMaxSide);
    sx = std::fmax((xhi - xlo) / float(side), 1e-3f);
    sz = std::fmax((zhi - zlo) / float(side), 1e-3f);
    if (!(xlo <= xhi) || !Finite(sx) || !Finite(sz)) {
        for (size_t i = 0; i < n; ++i) always[i / 64] |= uint64_t(1) << (i % 64);
        return;
    }
    x0 = xlo, z0 = zlo, nx = nz = side;
    // A cell's buckets: those its sphere's box covers (a negative radius covers its centre).
    struct Span {
        int bx0, bx1, bz0, bz1;
    };
    auto span = [&](const CMeshDevide* c) {
        const float r = c->radius > 0.0f ? c->radius : 0.0f;
        return Span{Bucket(c->centre.x - r, x0, sx, nx), Bucket(c->centre.x + r, x0, sx, nx),
                    Bucket(c->centre.z - r, z0, sz, nz), Bucket(c->centre.z + r, z0, sz, nz)};
    };
    auto listed = [&](const CMeshDevide* c, Span* s) {
        if (!placed(c)) return false;
        *s = span(c);
        // One that spans a quarter of the grid or more is as well tested every time.
        return (s->bx1 - s->bx0 + 1) * (s->bz1 - s->bz0 + 1) * 4 < nx * nz;
    };
    start.assign(size_t(nx) * size_t(nz) + 1, 0);
    Span s;
    for (size_t i = 0; i < n; ++i) {
        if (!listed(cells[i], &s)) {
            always[i / 64] |= uint64_t(1) << (i % 64);
            continue;
        }
        for (int bz = s.bz0; bz <= s.bz1; ++bz)
            for (int bx = s.bx0; bx <= s.bx1; ++bx) ++start[size_t(bz) * size_t(nx) + size_t(bx) + 1];
    }
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    ids.resize(start.back());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i)
        if (listed(cells[i], &s))
            for (int bz = s.bz0; bz <= s.bz1; ++bz)
                for (int bx = s.bx0; bx <= s.bx1; ++bx) ids[fill[size_t(bz) * size_t(nx) + size_t(bx)]++] = uint16_t(i);
}

bool CBgCellGrid::Mark(float xlo, float xhi, float zlo, float zhi, uint64_t* bits) const {
    if (!nx || !Finite(xlo) || !Finite(xhi) || !Finite(zlo) || !Finite(zhi)) return false;
    // A test marks a few cells of a set that has a few words of them: only those are cleared.
    std::memcpy(bits, always, sizeof(uint64_t) * size_t(words));
    const float rx = Room(xlo, xhi), rz = Room(zlo, zhi);
    const int bx0 = Bucket(xlo - rx, x0, sx, nx), bx1 = Bucket(xhi + rx, x0, sx, nx);
    const int bz0 = Bucket(zlo - rz, z0, sz, nz), bz1 = Bucket(zhi + rz, z0, sz, nz);
    // Locals: the marks written could otherwise be the lists read, to the compiler.
    const uint32_t* first = start.data();
    const uint16_t* id = ids.data();
    for (int bz = bz0; bz <= bz1; ++bz) {
        const size_t row = size_t(bz) * size_t(nx);
        for (uint32_t k = first[row + size_t(bx0)], end = first[row + size_t(bx1) + 1]; k < end; ++k)
            bits[id[k] / 64] |= uint64_t(1) << (id[k] % 64);
    }
    return true;
}
