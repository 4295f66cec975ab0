// The polygon placement: the leaves of one emission along the edges of an open or closed
// polygon, evenly by length or by counts per edge, each turned to follow its edge (along it or
// across it) about the normal that the polygon's up direction gives.
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmPolygonPoint {
    float position[3];
    uint32_t count;   // leaves on the edge from here (by counts)
    uint32_t facing;  // 1 along the edge, 2 a quarter turn, 3 three quarters, else none
};
static_assert(sizeof(_ufmPolygonPoint) == 20, "polygon point");

struct _ufmPlacePolygonShapedParam {
    uint32_t closed;
    uint32_t distribution;  // 0 evenly by length, else by counts
    uint32_t up;  // 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z
    ZvPtr32<const _ufmEntryList<_ufmPolygonPoint>> points;
};
static_assert(sizeof(_ufmPlacePolygonShapedParam) == 16, "polygon block");

// One point of the work array.
struct _ufmPolygonWork {
    RyVector position;
    uint32_t count;
    uint32_t facing;
};

class _ufmPlacePolygonShaped : public _ufkMomBase {
public:
    _ufmPlacePolygonShaped(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmPlacePolygonShaped() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 63; }

    // The rotation that makes the element's Y axis the normal and its X axis the side direction.
    static void _Establishment(RyRotation* out, const RyVector* normal, const RyVector* direction);
    // The shortest turn from `from` onto `to`; for opposite directions a half turn about `axis`
    // (or, without one, about an axis across `from`).
    static void _TwoVectors_to_Quaternion(RyQuaternion* out, const RyVector* from, const RyVector* to,
                                          const RyVector* axis);
    // v turned by `angle` about `axis`.
    static void _ArbitraryRotation(RyVector* v, const RyVector* axis, int angle);

    static const RyVector VectorOrigin, VectorAxisX, VectorAxisY, VectorAxisZ;

    RyVector m_position;
    RyRotation m_rotation;
    RyVector m_side;
    RyVector m_normal;
    int32_t m_pointNum;  // with the closing point
    const _ufmPolygonPoint* m_pPoint;
    _ufmPolygonWork* m_pWork;

private:
    const _ufmPlacePolygonShapedParam* m_pBlock;
    const _ufmEntryList<_ufmPolygonPoint>* m_pPoints;
};
