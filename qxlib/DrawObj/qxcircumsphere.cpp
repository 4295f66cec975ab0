// The wire unit sphere and box, the bound colours, and single spheres and boxes drawn as 3D
// line primitives.
#include "qxlib/DrawObj/qxcircumsphere.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/System/qxclip.h"

// Holds three circles of 20 segments back to back, 40 points each, so points 0 to 39 form the
// first circle. The points stay zero until qxInitCircumsphere has run, so it must come before any
// sphere is drawn.
float qxgCircumPoint[2 * kQxCircumSegments][3];
float qxgObjCircumCol[4] = {1.0f, 1.0f, 1.0f, 0.3f};
float qxgNodeCircumCol[kQxBoundColors][4] = {
    {0, 1, 0, 0.3f}, {1, 0, 1, 0.3f}, {1, 1, 0, 0.3f}, {1, 1, 1, 0.3f},
    {0, 1, 1, 0.3f}, {1, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, {0, 0, 0, 0},
};
float qxsMsstCircumCol[kQxBoundColors][4] = {
    {0, 1, 0, 0.3f}, {1, 0, 1, 0.3f}, {1, 1, 0, 0.3f}, {1, 1, 1, 0.3f},
    {0, 1, 1, 0.3f}, {1, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, {0, 0, 0, 0},
};

namespace {

constexpr int kCircleSegments = 20;
// Binary angle units in a degree, 65536 to a full turn. For j = 1 the product is about 3276.8 and
// truncates to 3276; for j = 20 it falls just under 65536 and gives 65535, so a circle closes to
// within one unit.
constexpr float kDegreeToAngle = 182.04443f;

// The cube with corners (+-1, +-1, +-1), one line an edge.
const float kUnitBox[24][3] = {
    {-1, -1, -1}, {1, -1, -1},  {1, -1, -1}, {1, 1, -1},  {1, 1, -1},  {-1, 1, -1}, {-1, 1, -1}, {-1, -1, -1},
    {-1, -1, 1},  {1, -1, 1},   {1, -1, 1},  {1, 1, 1},   {1, 1, 1},   {-1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},
    {-1, -1, -1}, {-1, -1, 1},  {1, -1, -1}, {1, -1, 1},  {1, 1, -1},  {1, 1, 1},   {-1, 1, -1}, {-1, 1, 1},
};

// Angle of segment end j: 18 j degrees as a truncated binary angle.
int SegmentAngle(int j) { return static_cast<int>(static_cast<float>(18 * j) * kDegreeToAngle); }

void DrawLines(const QXS_MATRIX* lineMatrix, const float (*points)[3], int count, const float* color, int blend) {
    qxSetPrimitive3DMatrix(lineMatrix);
    qxBeginDrawPrimitiveLine3D(color, blend);
    qxDrawPrimitiveLine3D(0, points, count);
    qxEndDrawPrimitiveLine3D();
}

// Copies bit 4 into bit 0 because qxEstCircumColNum matches whole codes: 16 becomes 17, which
// selects colour 2, while a code without bit 4 passes unchanged.
inline int FoldOutside(int code) { return code | ((code >> 4) & 1); }

// The object has a single colour, so its index is ignored; the range check guards both tables.
// Kinds are compared whole, so a combination such as 0x300 yields null.
float* ColorOf(int kind, int index) {
    if (kind == kQxBoundColorObject) return qxgObjCircumCol;
    if (index < 0 || index >= kQxBoundColors) return nullptr;
    if (kind == kQxBoundColorNode) return qxgNodeCircumCol[index];
    if (kind == kQxBoundColorMeshSet) return qxsMsstCircumCol[index];
    return nullptr;
}

}  // namespace

void qxInitCircumsphere() {
    float s, c;
    // One unit short of a half turn: the sine is almost 0 and the cosine almost -1, which puts the
    // third circle practically in the xz plane.
    qxSinCos(0x7FFF, &s, &c);
    for (int j = 0; j < kCircleSegments; ++j) {
        for (int end = 0; end < 2; ++end) {
            float st, ct;
            qxSinCos(SegmentAngle(j + end), &st, &ct);
            const int p = 2 * j + end;
            float* a = qxgCircumPoint[p];
            float* b = qxgCircumPoint[p + 2 * kCircleSegments];
            float* d = qxgCircumPoint[p + 4 * kCircleSegments];
            a[0] = ct, a[1] = st, a[2] = 0.0f;
            b[0] = 0.0f, b[1] = st, b[2] = ct;
            d[0] = ct * c, d[1] = s, d[2] = st * c;
        }
    }
}

// An unknown kind, an index out of range or a null colour leaves the tables unchanged, with no
// report to the caller.
void qxSetCircumsphereColor(int kind, int index, const float* color) {
    float* d = ColorOf(kind, index);
    if (!d || !color) return;
    for (int i = 0; i < 4; ++i) d[i] = color[i];
}

void qxSetClipBoundColor(int kind, int index, const float* color) { qxSetCircumsphereColor(kind, index, color); }

// Results run from 0 to 6, so they can index a colour table of kQxBoundColors entries without a
// further check.
int qxEstCircumColNum(int code) {
    switch (code) {
        case 0: return 0;    // partly visible
        case 1: return 1;    // hidden
        case 2:
        case 34: return 3;   // inside
        case 4: return 5;    // crossing the near plane
        case 17: return 2;   // outside
        case 32: return 4;
        default: return 6;
    }
}

void qxDrawCircumsphereCore(const float* center, float radius, const QXS_MATRIX* m, const float* color, int blend) {
    QXS_VECTOR v;
    qxTransformVector(&v, m, reinterpret_cast<const QXS_VECTOR*>(center));
    // The line matrix takes just a uniform scale and the moved centre from m, not its rotation, so
    // the bound stays round even when m scales its axes differently.
    const float r = radius * qxEstimateMatrixScaling(m);
    QXS_MATRIX line;
    qxMakeScaleMatrix(&line, r, r, r);
    qxCopyVectorMatrixTranslation(&line, &v);
    DrawLines(&line, qxgCircumPoint, 2 * kQxCircumSegments, color, blend);
}

void qxDrawClipBoxCore(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m,
                       const float* color, int blend) {
    QXS_MATRIX line;
    // Unlike the sphere, the box keeps all of m, so it turns and stretches with its node.
    // Translating before scaling keeps the centre in unscaled units: with centre x 5 and halfX 2
    // the corners land at x 3 and 7.
    qxTranslateMatrix(&line, m, center[0], center[1], center[2]);
    qxScaleMatrix(&line, &line, halfX, halfY, halfZ);
    DrawLines(&line, kUnitBox, 24, color, blend);
}

void qxDrawClipSphere(const float* center, float radius, const QXS_MATRIX* m) {
    if (!m) m = &qxgUnitMatrix;
    const int k = FoldOutside(qxCalcClip(center, radius, m));
    qxDrawCircumsphereCore(center, radius, m, qxgNodeCircumCol[qxEstCircumColNum(k)], 1);
}

void qxDrawClipBox(const float* center, float halfX, float halfY, float halfZ, const QXS_MATRIX* m) {
    if (!m) m = &qxgUnitMatrix;
    const int k = FoldOutside(qxCalcClipBox(center, halfX, halfY, halfZ, m));
    qxDrawClipBoxCore(center, halfX, halfY, halfZ, m, qxgNodeCircumCol[qxEstCircumColNum(k)], 1);
}
