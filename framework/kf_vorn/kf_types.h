// Kf value types: plain data, copied bytewise, no constructors, packed at their natural size.
// The member operations act on x, y, z (vectors) or the three angles (rotations) only.
#pragma once

#include <cstdint>

struct KfMatrixQXGL;
struct KfVectorQXGL;

void KfNormalizeVector(KfVectorQXGL* dst, const KfVectorQXGL* src);

// Four floats; w is written only by Init and by the transforms (which write 1).
struct KfVectorQXGL {
    float x, y, z, w;

    void Init() { x = y = z = w = 0.0f; }
    void Set(float ax, float ay, float az) { x = ax, y = ay, z = az; }
    void Set(const KfVectorQXGL* v) { x = v->x, y = v->y, z = v->z; }
    void SetXY(float ax, float ay) { x = ax, y = ay; }
    void SetXY(const KfVectorQXGL* v) { x = v->x, y = v->y; }

    void Add(const KfVectorQXGL* v) { x += v->x, y += v->y, z += v->z; }
    void Sub(const KfVectorQXGL* v) { x -= v->x, y -= v->y, z -= v->z; }
    void Mul(const KfVectorQXGL* v) { x *= v->x, y *= v->y, z *= v->z; }
    void Div(const KfVectorQXGL* v) { x /= v->x, y /= v->y, z /= v->z; }
    void Add(float ax, float ay, float az) { x += ax, y += ay, z += az; }
    void Sub(float ax, float ay, float az) { x -= ax, y -= ay, z -= az; }
    void Mul(float ax, float ay, float az) { x *= ax, y *= ay, z *= az; }
    void Div(float ax, float ay, float az) { x /= ax, y /= ay, z /= az; }
    void Mul(float s) { x *= s, y *= s, z *= s; }
    // One reciprocal, three products: the rounding callers see.
    void Div(float s) { Mul(1.0f / s); }
    void Unit() { KfNormalizeVector(this, this); }

    // The returned w is the left operand's; callers never read it.
    KfVectorQXGL operator+(const KfVectorQXGL& v) const { return {x + v.x, y + v.y, z + v.z, w}; }
    KfVectorQXGL operator-(const KfVectorQXGL& v) const { return {x - v.x, y - v.y, z - v.z, w}; }
    KfVectorQXGL operator*(const KfVectorQXGL& v) const { return {x * v.x, y * v.y, z * v.z, w}; }
    KfVectorQXGL operator/(const KfVectorQXGL& v) const { return {x / v.x, y / v.y, z / v.z, w}; }
    KfVectorQXGL operator*(float s) const { return {x * s, y * s, z * s, w}; }
    KfVectorQXGL operator/(float s) const { return *this * (1.0f / s); }
    // Sign bits flipped, so 0 becomes -0.
    KfVectorQXGL operator-() const { return {-x, -y, -z, w}; }

    KfVectorQXGL& operator+=(const KfVectorQXGL& v) { Add(&v); return *this; }
    KfVectorQXGL& operator-=(const KfVectorQXGL& v) { Sub(&v); return *this; }
    KfVectorQXGL& operator*=(const KfVectorQXGL& v) { Mul(&v); return *this; }
    KfVectorQXGL& operator/=(const KfVectorQXGL& v) { Div(&v); return *this; }
    KfVectorQXGL& operator*=(float s) { Mul(s); return *this; }
    KfVectorQXGL& operator/=(float s) { Div(s); return *this; }
};

// Three binary angles and a spare word. Angles are never reduced; sums wrap as two's
// complement (done in unsigned arithmetic, where wrapping is defined).
struct KfRotationWIN {
    int x, y, z;
    int pad;

    void Init() { x = y = z = 0; }
    void Set(int ax, int ay, int az) { x = ax, y = ay, z = az; }
    void Set(const KfRotationWIN* r) { x = r->x, y = r->y, z = r->z; }
    void Add(int ax, int ay, int az) { x = Wrap(x, ax), y = Wrap(y, ay), z = Wrap(z, az); }
    void Sub(int ax, int ay, int az) { x = Wrap(x, Neg(ax)), y = Wrap(y, Neg(ay)), z = Wrap(z, Neg(az)); }
    void Add(const KfRotationWIN* r) { Add(r->x, r->y, r->z); }
    void Sub(const KfRotationWIN* r) { Sub(r->x, r->y, r->z); }

    KfRotationWIN operator+(const KfRotationWIN& r) const {
        return {Wrap(x, r.x), Wrap(y, r.y), Wrap(z, r.z), 0};
    }
    KfRotationWIN operator-(const KfRotationWIN& r) const {
        return {Wrap(x, Neg(r.x)), Wrap(y, Neg(r.y)), Wrap(z, Neg(r.z)), 0};
    }
    KfRotationWIN operator-() const { return {Neg(x), Neg(y), Neg(z), 0}; }
    KfRotationWIN& operator+=(const KfRotationWIN& r) { Add(&r); return *this; }
    KfRotationWIN& operator-=(const KfRotationWIN& r) { Sub(&r); return *this; }

    static int Wrap(int a, int b) {
        return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int Neg(int a) { return static_cast<int>(0u - static_cast<uint32_t>(a)); }
};

struct KfColorQXGL {
    float r, g, b, a;
};

// Sixteen floats column by column (element = column * 4 + row), translation in 12-14: the
// layout GL loads and the QX library uses.
struct KfMatrixQXGL {
    float m[16];

    float& operator[](unsigned i) { return m[i]; }
    const float& operator[](unsigned i) const { return m[i]; }
};

// x, y, z vector part, w scalar part; the identity is (0, 0, 0, 1).
struct KfQuaternionQXGL {
    float x, y, z, w;
};

// The two texture axes of a vertex, three floats each.
struct KfTextureNormalVertex {
    float first[3];
    float second[3];

    void Unit();
    void Rotate(const KfMatrixQXGL* m);
};

// Vertex records of the renderer's primitive calls; colours are 0xAARRGGBB words.
struct KfPolygonVertex {
    float x, y, z;
    uint32_t color;
};
struct KfTextureVertex {
    float x, y, z;
    float u, v;
    uint32_t color;
};
// A point of a particle batch: its place, its size on screen and its colour.
struct KfParticleVertex {
    float x, y, z;
    float size;
    uint32_t color;
};

// A point or size on the screen.
struct ZvVectorXY {
    float x, y;
};

static_assert(sizeof(KfVectorQXGL) == 16, "KfVectorQXGL is four floats");
static_assert(sizeof(KfRotationWIN) == 16, "KfRotationWIN is four words");
static_assert(sizeof(KfColorQXGL) == 16, "KfColorQXGL is four floats");
static_assert(sizeof(KfMatrixQXGL) == 64, "KfMatrixQXGL is sixteen floats");
static_assert(sizeof(KfQuaternionQXGL) == 16, "KfQuaternionQXGL is four floats");
static_assert(sizeof(KfTextureNormalVertex) == 24, "KfTextureNormalVertex is six floats");
static_assert(sizeof(KfPolygonVertex) == 16, "KfPolygonVertex is 16 bytes");
static_assert(sizeof(KfTextureVertex) == 24, "KfTextureVertex is 24 bytes");
static_assert(sizeof(KfParticleVertex) == 20, "KfParticleVertex is 20 bytes");
static_assert(sizeof(ZvVectorXY) == 8, "ZvVectorXY is two floats");
