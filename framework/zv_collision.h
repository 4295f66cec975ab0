// Stateless collision geometry on spheres, capsules, segments, lines, planes, triangles and
// boxes. Only x, y, z of every vector are read. Tests return 1 (hit) or 0.
//
// Shapes passed as consecutive vectors:
//   plane          [0] a point on it, [1] a normal of any length
//   triangle       [0..2] the vertices; normal (V1 - V0) x (V2 - V0)
//   corner box     [0..7] c0-c3 around one face, c4-c7 around the opposite one, c(k+4) joined
//                  to c(k)
//   oriented box   [0] a corner o, [1..3] three perpendicular edge vectors
#pragma once

#include "framework/kf_vorn/kf_types.h"

struct ZvCollisionSphere {
    KfVectorQXGL center;
    float radius;
};

struct ZvCollisionCapsule {
    KfVectorQXGL start;  // the capsule's segment runs from start to end
    KfVectorQXGL end;
    float radius;
};

// The line through point along vector; as a segment, point (parameter 0) to point + vector (1).
struct ZvCollisionLine {
    KfVectorQXGL point;
    KfVectorQXGL vector;
};

// Fixed tolerances: parallel tests, near-zero components and squared segment lengths; squared
// perpendicular distances (a point within 0.1 of a line is on it), squared triangle edges and
// the final distance of the degenerate-triangle tests.
constexpr float kZvCollisionEpsilon = 1e-4f;
constexpr float kZvCollisionNear = 0.01f;

// Spheres and capsules. Output pointers of the TV forms may be null.
int ZvCollisionCheckSS(const ZvCollisionSphere* a, const ZvCollisionSphere* b);
int ZvCollisionCheckSSTV(const ZvCollisionSphere* a, const ZvCollisionSphere* b, KfVectorQXGL* out);
int ZvCollisionCheckSC(const ZvCollisionSphere* s, const ZvCollisionCapsule* c);
int ZvCollisionCheckSCTV(const ZvCollisionSphere* s, const ZvCollisionCapsule* c, KfVectorQXGL* out);
int ZvCollisionCheckCC(const ZvCollisionCapsule* a, const ZvCollisionCapsule* b);
// Push-out vector for a (out required): 1 and the vector, or 0 and (0, 0, 0).
int ZvCollisionGetRefVectorCC(KfVectorQXGL* out, const ZvCollisionCapsule* a, const ZvCollisionCapsule* b);

// Points, lines and segments. Nearest-point outputs may be null.
float ZvCollisionDistanceP2P(const KfVectorQXGL* a, const KfVectorQXGL* b);
float ZvCollisionDistanceSquared(const KfVectorQXGL* a, const KfVectorQXGL* b);
void ZvCollisionGetSegment(ZvCollisionLine* out, const KfVectorQXGL* a, const KfVectorQXGL* b);
float ZvCollisionGetMediation(const KfVectorQXGL* p, const ZvCollisionLine* line);
float ZvCollisionDistanceP2L(const KfVectorQXGL* p, const ZvCollisionLine* line, KfVectorQXGL* foot);
float ZvCollisionDistanceP2SG(KfVectorQXGL* nearest, const KfVectorQXGL* p, const ZvCollisionLine* segment);
int ZvCollisionCheckP2SG(const KfVectorQXGL* p, const ZvCollisionLine* segment);
float ZvCollisionDistanceSG2SG(KfVectorQXGL* nearest1, KfVectorQXGL* nearest2, const ZvCollisionLine* s1,
                               const ZvCollisionLine* s2);
float ZvCollisionDistanceL2L(const ZvCollisionLine* l1, const ZvCollisionLine* l2, KfVectorQXGL* nearest1,
                             KfVectorQXGL* nearest2);

// Planes.
float ZvCollisionDistanceL2PL(const ZvCollisionLine* line, const KfVectorQXGL* plane, KfVectorQXGL* crossing);
float ZvCollisionDistanceP2PL(const KfVectorQXGL* p, const KfVectorQXGL* plane, KfVectorQXGL* foot);
float ZvCollisionDistancePL2PL(const KfVectorQXGL* plane1, const KfVectorQXGL* plane2, ZvCollisionLine* out);
int ZvCollisionIsParallelL2L(const ZvCollisionLine* l1, const ZvCollisionLine* l2);
int ZvCollisionIsParallelL2PL(const ZvCollisionLine* line, const KfVectorQXGL* plane);
int ZvCollisionIsParallelPL2PL(const KfVectorQXGL* plane1, const KfVectorQXGL* plane2);

// Triangles.
void ZvCollisionGetPlaneNormal(KfVectorQXGL* out, const KfVectorQXGL* triangle);
KfVectorQXGL* ZvCollisionGetPlaneNormal2(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* b,
                                         const KfVectorQXGL* c);
int ZvCollisionCheckPT(const KfVectorQXGL* p, const KfVectorQXGL* triangle);
int ZvCollisionCheckSG2T(const ZvCollisionLine* segment, const KfVectorQXGL* triangle);

// Boxes.
int ZvCollisionCheckBB(const KfVectorQXGL* a, const KfVectorQXGL* b);
int ZvCollisionCheckBS(const KfVectorQXGL* box, const ZvCollisionSphere* s);
int ZvCollisionCheckBC(const KfVectorQXGL* box, const ZvCollisionCapsule* c);
int ZvCollisionCheckB2S(const KfVectorQXGL* box, const ZvCollisionSphere* s);
int ZvCollisionCheckB2C(const KfVectorQXGL* box, const ZvCollisionCapsule* c);
int ZvCollisionCheckB2B2(const KfVectorQXGL* a, const KfVectorQXGL* b);

// Bounds (x, y, z written). Box and sphere outputs may be null; capsule and oriented-box
// outputs are required.
void ZvCollisionGetBoxMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const KfVectorQXGL* box);
void ZvCollisionGetSphereMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const ZvCollisionSphere* s);
void ZvCollisionGetCapsuleMinMax(KfVectorQXGL* max, KfVectorQXGL* min, const ZvCollisionCapsule* c);
void ZvCollisionGetBox2MinMax(KfVectorQXGL* max, KfVectorQXGL* min, const KfVectorQXGL* box);
