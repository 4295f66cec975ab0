// Primitive shapes tessellated into entry work and recorded through the primitive entry calls.
#include "renderer/qb_shape.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_math.h"
#include "renderer/qb_system.h"

namespace {

// How the line pieces are recorded: as lines or as poly-lines.
struct LineCalls {
    // Points, their count and the translucent flag; the points form one connected line.
    int (*strip)(const KfVectorQXGL*, int, unsigned);
    // Points, their total count, the points in each piece and the translucent flag. A total of 6
    // with 2 per piece is three separate segments.
    int (*list)(const KfVectorQXGL*, int, int, unsigned);
};
const LineCalls kLines = {QbLine3DDrawStrip, QbLine3DDrawList};
const LineCalls kPolyLines = {QbPolyLine3DDrawStrip, QbPolyLine3DDrawList};

// The current attribute's line colour, set for a call and put back after it.
class LineColour {
public:
    // The old colour is read before the new one is written. The environment pointer is kept, so
    // the destructor restores the same environment the colour was taken from, on early returns
    // too.
    LineColour(QbEnv* env, uint32_t colour) : env_(env), saved_(env->GetAttribute()->lineColor) {
        env_->_stackAttribute()->lineColor = colour;
    }
    ~LineColour() { env_->_stackAttribute()->lineColor = saved_; }
    // A copy would put the colour back a second time, at the end of its own life.
    LineColour(const LineColour&) = delete;
    LineColour& operator=(const LineColour&) = delete;

private:
    QbEnv* env_;
    uint32_t saved_;
};

// Dereferences the current environment unchecked, so callers test it first.
uint32_t CurrentLineColour() { return _qb_env_current->GetAttribute()->lineColor; }

// Room for count elements in the system's entry work. The result can be null, which each caller
// turns into a 0 return, and nothing here frees it.
template <class T>
T* Work(int count) {
    return static_cast<T*>(QbSystemGetEntryWork(unsigned(count) * sizeof(T)));
}

// ---- circles --------------------------------------------------------------------------------

int LineCircle(float rx, float ry, int n, unsigned translucent, const LineCalls& calls) {
    if (!_qb_env_current || n < 3 || rx == 0.0f || ry == 0.0f) return 0;
    auto* p = Work<KfVectorQXGL>(n + 1);
    if (!p) return 0;
    // Integer division may leave a remainder: with 7 divisions the step is 9362 and seven steps
    // reach 65534, not 65536. The closing point is therefore copied from the first, which leaves
    // no gap; the last segment is just slightly longer.
    const int step = 65536 / n;
    // Starts on +Y and turns towards +X: four divisions give (0, ry), (rx, 0), (0, -ry), (-rx, 0).
    for (int k = 0; k < n; ++k) p[k] = {rx * KfSin(k * step), ry * KfCos(k * step), 0.0f, 1.0f};
    p[n] = p[0];
    return calls.strip(p, n + 1, translucent);
}

int LineCircleIn(const QbCircleData* d, unsigned translucent, const LineCalls& calls) {
    // The environment has to be tested before LineColour is built, since its constructor
    // dereferences it. LineCircle's own test would come too late.
    if (!d || !_qb_env_current) return 0;
    LineColour colour(_qb_env_current, d->outerColor);
    // Only the outer radii and colour are used; the inner ones matter to the filled circle alone.
    return LineCircle(d->outerX, d->outerY, d->divisions, translucent, calls);
}

int FilledCircle(float rx, float ry, uint32_t outer, float irx, float iry, uint32_t inner, int n, unsigned translucent) {
    if (!_qb_env_current || n < 3) return 0;
    // One inner and outer pair per division plus a closing pair: 4 divisions take 10 vertices and
    // give 8 triangles.
    auto* v = Work<KfPolygonVertex>(2 * n + 2);
    if (!v) return 0;
    const int step = 65536 / n;
    for (int k = 0; k < n; ++k) {
        const float s = KfSin(k * step), c = KfCos(k * step);
        // Inner radii of 0 put every inner vertex at the centre, which turns the ring into a full
        // disc; half of the strip's triangles then have no area.
        v[2 * k] = {irx * s, iry * c, 0.0f, inner};
        v[2 * k + 1] = {rx * s, ry * c, 0.0f, outer};
    }
    v[2 * n] = v[0];
    v[2 * n + 1] = v[1];
    return QbPolygon3DDrawStrip(v, 2 * n + 2, translucent);
}

// ---- boxes ----------------------------------------------------------------------------------

int LineSolid(const KfVectorQXGL* a, const KfVectorQXGL* b, unsigned translucent, const LineCalls& calls) {
    // The two points are opposite corners, in either order. The twelve edges are split into one
    // strip of nine and a list of three.
    if (!_qb_env_current || !a || !b) return 0;
    auto* p = Work<KfVectorQXGL>(16);
    if (!p) return 0;
    const float ax = a->x, ay = a->y, az = a->z, bx = b->x, by = b->y, bz = b->z;
    // The first ten points circle the face at ax, cross to bx along one edge and circle that face:
    // 4 + 1 + 4 edges. The last six are pairs for the three remaining edges along X.
    const KfVectorQXGL points[16] = {
        {ax, ay, az, 1}, {ax, ay, bz, 1}, {ax, by, bz, 1}, {ax, by, az, 1}, {ax, ay, az, 1},
        {bx, ay, az, 1}, {bx, ay, bz, 1}, {bx, by, bz, 1}, {bx, by, az, 1}, {bx, ay, az, 1},
        {ax, ay, bz, 1}, {bx, ay, bz, 1}, {ax, by, az, 1}, {bx, by, az, 1}, {ax, by, bz, 1}, {bx, by, bz, 1}};
    for (int i = 0; i < 16; ++i) p[i] = points[i];
    const int strip = calls.strip(p, 10, translucent);
    // Recorded even when the strip failed, so a 0 return can still leave part of the box drawn.
    const int list = calls.list(p + 10, 6, 2, translucent);
    return strip && list ? 1 : 0;
}

int LineSolidIn(const QbSolidData* d, unsigned translucent, const LineCalls& calls) {
    if (!d || !_qb_env_current) return 0;
    LineColour colour(_qb_env_current, d->color);
    return LineSolid(&d->first, &d->second, translucent, calls);
}

int PolygonSolid(const KfVectorQXGL* a, const KfVectorQXGL* b, uint32_t c, unsigned translucent) {
    if (!_qb_env_current || !a || !b) return 0;
    auto* v = Work<KfPolygonVertex>(18);
    if (!v) return 0;
    const float ax = a->x, ay = a->y, az = a->z, bx = b->x, by = b->y, bz = b->z;
    // Ten vertices wrap the four faces around the Y axis, the last pair repeating the first to
    // close the loop. The next four cover the face at ay and the final four the face at by, for 8
    // + 2 + 2 triangles.
    const KfPolygonVertex vertices[18] = {
        {ax, ay, az, c}, {ax, by, az, c}, {bx, ay, az, c}, {bx, by, az, c}, {bx, ay, bz, c}, {bx, by, bz, c},
        {ax, ay, bz, c}, {ax, by, bz, c}, {ax, ay, az, c}, {ax, by, az, c},
        {ax, ay, az, c}, {bx, ay, az, c}, {ax, ay, bz, c}, {bx, ay, bz, c},
        {ax, by, az, c}, {bx, by, az, c}, {ax, by, bz, c}, {bx, by, bz, c}};
    for (int i = 0; i < 18; ++i) v[i] = vertices[i];
    const int sides = QbPolygon3DDrawStrip(v, 10, translucent);
    const int low = QbPolygon3DDrawStrip(v + 10, 4, translucent);
    const int high = QbPolygon3DDrawStrip(v + 14, 4, translucent);
    return sides && low && high ? 1 : 0;
}

// ---- ellipsoid bands ------------------------------------------------------------------------

struct Band {
    // Part of an ellipsoid with its poles on Z, built by LineBand and PolygonBand. A sphere uses
    // all the rings, a capsule two halves.
    KfVectorQXGL radii;
    // Stacks divide the way from pole to pole, so there are stacks + 1 rings including both poles.
    // A ring has slices + 1 points: 7 slices give 8 meridians.
    int stacks, slices;
    int start, end;  // rings start ... end - 1
    // Added to z after scaling; it moves a capsule's halves apart without changing their shape.
    float offset;
};

// Must hold before RingPoint divides by stacks and before work is sized from these counts. Only
// zero radii are refused; negative ones pass.
bool Valid(const Band& b) {
    return b.stacks > 0 && b.slices > 0 && b.radii.x != 0.0f && b.radii.y != 0.0f && b.radii.z != 0.0f;
}

// Point j of ring i, with ring 0 at the +Z pole. With 4 stacks and 7 slices, ring 1 is at 45
// degrees and j = 2 at 90, giving x = 0.707 rx, y = 0 and z = 0.707 rz + offset.
KfVectorQXGL RingPoint(const Band& b, int i, int j) {
    if (i == 0) return {0.0f, 0.0f, b.radii.z + b.offset, 1.0f};
    // The poles are given exactly. The truncated step may fall short of half a turn, as 7 stacks
    // reach only 32767, and the meridians would then not meet in one point.
    if (i == b.stacks) return {0.0f, 0.0f, b.offset - b.radii.z, 1.0f};
    const int theta = i * (32768 / b.stacks), phi = j * (65536 / (b.slices + 1));
    const float st = KfSin(theta);
    return {KfSin(phi) * b.radii.x * st, KfCos(phi) * b.radii.y * st, KfCos(theta) * b.radii.z + b.offset, 1.0f};
}

int LineBand(const Band& b, unsigned translucent, const LineCalls& calls) {
    if (!Valid(b)) return 0;
    const int m = b.slices + 1, rings = b.end - b.start;
    auto* meridians = Work<KfVectorQXGL>(rings * m);
    if (!meridians) return 0;
    // The points of one meridian lie next to each other, because the list call cuts the array into
    // consecutive pieces of rings points.
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < rings; ++i) meridians[j * rings + i] = RingPoint(b, b.start + i, j);
    if (!calls.list(meridians, rings * m, rings, translucent)) return 0;
    // Pole rings are single points and get no loop. For a whole ellipsoid of 4 stacks, rings 0 to
    // 4 shrink to 1 to 3.
    const int first = b.start == 0 ? 1 : b.start, last = b.end == b.stacks + 1 ? b.stacks : b.end;
    const int loops = last - first;
    // With a single stack there are only the two poles; the meridians already recorded are the
    // whole shape, so this is success.
    if (loops <= 0) return 1;
    auto* p = Work<KfVectorQXGL>(loops * (m + 1));
    if (!p) return 0;
    for (int l = 0; l < loops; ++l) {
        for (int j = 0; j < m; ++j) p[l * (m + 1) + j] = RingPoint(b, first + l, j);
        // Repeats the first point to close the loop, which is why each piece has m + 1 points.
        p[l * (m + 1) + m] = p[l * (m + 1)];
    }
    return calls.list(p, loops * (m + 1), m + 1, translucent);
}

int PolygonBand(const Band& b, uint32_t colour, unsigned translucent) {
    if (!Valid(b)) return 0;
    // A band joins two neighbouring rings, so there is one fewer than rings. Each is a closed
    // strip of its own: 4 stacks and 7 slices make 4 strips of 18 vertices, 72 in all.
    const int m = b.slices + 1, bands = b.end - b.start - 1, per = 2 * m + 2;
    if (bands <= 0) return 1;
    auto* v = Work<KfPolygonVertex>(bands * per);
    if (!v) return 0;
    for (int k = 0; k < bands; ++k) {
        KfPolygonVertex* s = v + k * per;
        for (int j = 0; j < m; ++j) {
            // At a pole one of the two rings collapses to a point, so the strip becomes a fan with
            // zero-area triangles in between.
            const KfVectorQXGL p = RingPoint(b, b.start + k, j), q = RingPoint(b, b.start + k + 1, j);
            s[2 * j] = {p.x, p.y, p.z, colour};
            s[2 * j + 1] = {q.x, q.y, q.z, colour};
        }
        s[2 * m] = s[0];
        s[2 * m + 1] = s[1];
    }
    return QbPolygon3DDrawList(v, bands * per, per, translucent);
}

// The end is exclusive, so stacks + 1 takes in the -Z pole.
Band Whole(const KfVectorQXGL* radii, int stacks, int slices) { return {*radii, stacks, slices, 0, stacks + 1, 0.0f}; }

int LineSphereIn(const QbSphereData* d, unsigned translucent, const LineCalls& calls) {
    if (!d || !_qb_env_current) return 0;
    LineColour colour(_qb_env_current, d->color);
    return LineBand(Whole(&d->radii, d->stacks, d->slices), translucent, calls);
}

// ---- capsules -------------------------------------------------------------------------------

// Pushes the environment's matrix turned so that +Z runs from A toward B about their middle;
// the stacks rounded up to even and the half length. A full stack (code 82) turns nothing: the
// caller's matrix is not ours to change.
class CapsuleFrame {
public:
    CapsuleFrame(const KfVectorQXGL* a, const KfVectorQXGL* b, int stacks) : env_(_qb_env_current) {
        // An even count puts a ring exactly halfway, where both halves end and the sides begin; 5
        // stacks become 6 with the shared ring at 3.
        stacks_ = stacks + (stacks & 1);
        const KfVectorQXGL ab = {b->x - a->x, b->y - a->y, b->z - a->z, 0.0f};
        // Half the distance from A to B. The half ellipsoids are centred at plus and minus this on
        // Z, so their poles extend beyond A and B by the Z radius.
        half_ = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z) * 0.5f;
        KfRotationWIN turn;
        QbVectorToRotation(&turn, &ab);
        const KfVectorQXGL centre = {a->x + ab.x * 0.5f, a->y + ab.y * 0.5f, a->z + ab.z * 0.5f, 1.0f};
        pushed_ = env_->PushMatrix() != nullptr;
        if (!pushed_) return;
        if (KfMatrixQXGL* m = env_->GetCurrentMatrix()) {
            // The centre is given in the caller's axes, so it is applied before the turn; the
            // other order would swing it round with the capsule.
            KfTranslateMatrix(m, m, &centre);
            KfRotateMatrixXYZ(m, m, turn.x, turn.y, turn.z);
        }
    }
    ~CapsuleFrame() {
        // Popping after a failed push would remove the caller's matrix.
        if (pushed_) env_->PopMatrix();
    }
    CapsuleFrame(const CapsuleFrame&) = delete;
    CapsuleFrame& operator=(const CapsuleFrame&) = delete;
    bool pushed() const { return pushed_; }
    int stacks() const { return stacks_; }
    float half() const { return half_; }

private:
    QbEnv* env_;
    int stacks_;
    float half_;
    bool pushed_;
};

int LineCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* radii, int stacks, int slices,
                unsigned translucent) {
    // Must come before the frame, whose constructor reads both points and the environment without
    // testing them.
    if (!_qb_env_current || !a || !b || !radii) return 0;
    CapsuleFrame frame(a, b, stacks);
    if (!frame.pushed()) return 0;
    const int s = frame.stacks();
    const float d = frame.half();
    // With 4 stacks the top takes rings 0 to 2 moved towards B and the bottom rings 2 to 4 moved
    // towards A. The middle ring belongs to both, so each half has its own rim.
    const int top = LineBand({*radii, s, slices, 0, s / 2 + 1, d}, translucent, kLines);
    const int bottom = LineBand({*radii, s, slices, s / 2, s + 1, -d}, translucent, kLines);
    // Stays 0 when slices is not positive or no work is available, which makes the whole call
    // return 0.
    int sides = 0;
    if (slices > 0)
        if (auto* p = Work<KfVectorQXGL>(2 * (slices + 1))) {
            // The same step as in RingPoint, so each side line starts and ends at a meridian of
            // the two halves.
            const int step = 65536 / (slices + 1);
            for (int k = 0; k <= slices; ++k) {
                const float x = radii->x * KfSin(k * step), y = radii->y * KfCos(k * step);
                p[2 * k] = {x, y, d, 1.0f};
                p[2 * k + 1] = {x, y, -d, 1.0f};
            }
            sides = QbLine3DDrawList(p, 2 * (slices + 1), 2, translucent);
        }
    return top && bottom && sides ? 1 : 0;
}

int PolygonCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* radii, int stacks, int slices,
                   uint32_t colour, unsigned translucent) {
    if (!_qb_env_current || !a || !b || !radii) return 0;
    CapsuleFrame frame(a, b, stacks);
    if (!frame.pushed()) return 0;
    const int s = frame.stacks();
    const float d = frame.half();
    const int top = PolygonBand({*radii, s, slices, 0, s / 2 + 1, d}, colour, translucent);
    const int bottom = PolygonBand({*radii, s, slices, s / 2, s + 1, -d}, colour, translucent);
    int sides = 0;
    // Two vertices for each of the slices + 1 meridians and two more to close the strip: 18 for 7
    // slices.
    const int n = 2 * (slices + 1) + 2;
    if (slices > 0)
        if (auto* v = Work<KfPolygonVertex>(n)) {
            const int step = 65536 / (slices + 1);
            for (int k = 0; k <= slices; ++k) {
                const float x = radii->x * KfSin(k * step), y = radii->y * KfCos(k * step);
                v[2 * k] = {x, y, d, colour};
                v[2 * k + 1] = {x, y, -d, colour};
            }
            // Closes the tube with copies of the first pair, since the truncated step may stop
            // short of a full turn.
            v[n - 2] = v[0];
            v[n - 1] = v[1];
            sides = QbPolygon3DDrawStrip(v, n, translucent);
        }
    // The pieces were all attempted before this test, so 0 does not mean that nothing was
    // recorded.
    return top && bottom && sides ? 1 : 0;
}

}  // namespace

int QbLine3DDrawCircle(const QbCircleData* d, unsigned t) { return LineCircleIn(d, t, kLines); }
// Only x and y of the radii are read; the circle lies in the plane z = 0.
int QbLine3DDrawCircle(const KfVectorQXGL* r, int n, unsigned t) { return r ? LineCircle(r->x, r->y, n, t, kLines) : 0; }
int QbPolyLine3DDrawCircle(const QbCircleData* d, unsigned t) { return LineCircleIn(d, t, kPolyLines); }
int QbPolyLine3DDrawCircle(const KfVectorQXGL* r, int n, unsigned t) {
    return r ? LineCircle(r->x, r->y, n, t, kPolyLines) : 0;
}

int QbLine3DDrawSolid(const QbSolidData* d, unsigned t) { return LineSolidIn(d, t, kLines); }
int QbLine3DDrawSolid(const KfVectorQXGL* a, const KfVectorQXGL* b, unsigned t) { return LineSolid(a, b, t, kLines); }
int QbPolyLine3DDrawSolid(const QbSolidData* d, unsigned t) { return LineSolidIn(d, t, kPolyLines); }
int QbPolyLine3DDrawSolid(const KfVectorQXGL* a, const KfVectorQXGL* b, unsigned t) {
    return LineSolid(a, b, t, kPolyLines);
}

int QbLine3DDrawSphere(const QbSphereData* d, unsigned t) { return LineSphereIn(d, t, kLines); }
int QbLine3DDrawSphere(const KfVectorQXGL* r, int stacks, int slices, unsigned t) {
    // The environment is tested here because LineBand does not do it.
    return r && _qb_env_current ? LineBand(Whole(r, stacks, slices), t, kLines) : 0;
}
int QbPolyLine3DDrawSphere(const QbSphereData* d, unsigned t) { return LineSphereIn(d, t, kPolyLines); }
int QbPolyLine3DDrawSphere(const KfVectorQXGL* r, int stacks, int slices, unsigned t) {
    return r && _qb_env_current ? LineBand(Whole(r, stacks, slices), t, kPolyLines) : 0;
}

int QbLine3DDrawCapsule(const QbCapsuleData* d, unsigned t) {
    if (!d || !_qb_env_current) return 0;
    LineColour colour(_qb_env_current, d->color);
    // LineCapsule takes no LineCalls and records with kLines, so capsules have no poly-line form.
    return LineCapsule(&d->a, &d->b, &d->radii, d->stacks, d->slices, t);
}
int QbLine3DDrawCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* r, int stacks, int slices,
                        unsigned t) {
    return LineCapsule(a, b, r, stacks, slices, t);
}

int QbPolygon3DDrawCircle(const QbCircleData* d, unsigned t) {
    return d ? FilledCircle(d->outerX, d->outerY, d->outerColor, d->innerX, d->innerY, d->innerColor, d->divisions, t)
             : 0;
}
int QbPolygon3DDrawCircle(float ox, float oy, uint32_t oc, float ix, float iy, uint32_t ic, int n, unsigned t) {
    return FilledCircle(ox, oy, oc, ix, iy, ic, n, t);
}
int QbPolygon3DDrawCircle(const KfPolygonVertex* o, const KfPolygonVertex* i, int n, unsigned t) {
    // The vertices serve as parameters: x and y are radii, not a position, and z is ignored.
    return o && i ? FilledCircle(o->x, o->y, o->color, i->x, i->y, i->color, n, t) : 0;
}

int QbPolygon3DDrawSolid(const QbSolidData* d, unsigned t) { return d ? PolygonSolid(&d->first, &d->second, d->color, t) : 0; }
int QbPolygon3DDrawSolid(const KfVectorQXGL* a, const KfVectorQXGL* b, unsigned t) {
    // PolygonSolid tests the environment too, but its arguments are evaluated first and
    // CurrentLineColour would already have dereferenced a null one.
    return _qb_env_current ? PolygonSolid(a, b, CurrentLineColour(), t) : 0;
}

int QbPolygon3DDrawSphere(const QbSphereData* d, unsigned t) {
    // The colour travels in the vertices, so unlike the line form this leaves the attribute's line
    // colour alone.
    return d && _qb_env_current ? PolygonBand(Whole(&d->radii, d->stacks, d->slices), d->color, t) : 0;
}
int QbPolygon3DDrawSphere(const KfVectorQXGL* r, int stacks, int slices, unsigned t) {
    return r && _qb_env_current ? PolygonBand(Whole(r, stacks, slices), CurrentLineColour(), t) : 0;
}

int QbPolygon3DDrawCapsule(const QbCapsuleData* d, unsigned t) {
    return d ? PolygonCapsule(&d->a, &d->b, &d->radii, d->stacks, d->slices, d->color, t) : 0;
}
int QbPolygon3DDrawCapsule(const KfVectorQXGL* a, const KfVectorQXGL* b, const KfVectorQXGL* r, int stacks, int slices,
                           unsigned t) {
    // The environment test guards CurrentLineColour; null points and radii are caught inside
    // PolygonCapsule.
    return _qb_env_current ? PolygonCapsule(a, b, r, stacks, slices, CurrentLineColour(), t) : 0;
}
