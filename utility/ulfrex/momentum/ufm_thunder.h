// The lightning bolt: a camera-facing ribbon along a Kochanek-Bartels spline through a few
// control points (in the leaf's frame, the world, offset from the leaf, or on nodes of the
// branch's coordinate object), cut into many jittered points coloured from a start through a
// middle to an end colour, re-randomised at authored intervals so that it flickers, and drawn as
// one triangle strip a texture division through the leaf's primitive node.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_interpolation.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmThunderWidth {
    float width, range;
};
struct _ufmThunderPoint {
    float jitter[3];
    float red[2], green[2], blue[2], alpha[2];  // value, range
};
static_assert(sizeof(_ufmThunderPoint) == 44, "bolt point record");
struct _ufmThunderControl {
    float time;
    int32_t mode;  // -1 a node of the coordinate object, 0 the leaf's frame, 1 world, 2 world from the leaf
    int32_t node;
    float x[2], y[2], z[2];  // value, range
    float tension, continuity, bias, easeIn, easeOut;
};
static_assert(sizeof(_ufmThunderControl) == 56, "bolt control point");
struct _ufmThunderIntervals {
    float control, polyLine;  // frames; 0 or less: once at the start
};
struct _ufmThunderCounts {
    uint32_t head, tail;
};

template <class V>
using UfmValueRef = ZvPtr32<const _ufmEntryRecord<V>>;

struct _ufmThunderParam {
    int32_t segments;  // N = segments + 1 points
    float centre;
    uint32_t divisions;
    int32_t textureLength;
    int32_t blend;
    int32_t colorBlend;
    UfmValueRef<_ufmThunderWidth> width;
    UfmValueRef<_ufmThunderPoint> start, middle, end;
    UfmValueRef<_ufmThunderIntervals> intervals;
    UfmValueRef<_ufmThunderCounts> counts;
    ZvPtr32<const _ufmEntryList<_ufmThunderControl>> controls;
};
static_assert(sizeof(_ufmThunderParam) == 52, "bolt block");

class _ufmThunder : public _ufkMomBase {
public:
    // Own flags.
    static constexpr uint16_t kBuilt = 0x01;
    static constexpr uint16_t kRandomStart = 0x02, kRandomMiddle = 0x04, kRandomEnd = 0x08;
    static constexpr uint16_t kRandomWidth = 0x10;
    static constexpr uint16_t kControlRefresh = 0x20, kPolyLineRefresh = 0x40;

    struct ColorSet {
        RyColorReal current, base, range;
    };
    struct Point {
        RyVector spline;
        RyVector jitter;
        RyVector final;
        const _ufmThunderPoint* record;
        float width;
        RyColorReal color;
        int32_t kind;  // -1 head, 0 middle, 1 tail
        _rykPrimitivePolygon pair[2];  // this frame's two vertices
    };

    // Fails a block, value or list outside the data, fewer than two points or control points, or
    // no division.
    _ufmThunder(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmThunder() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix*, float) override { _release(); }
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 600; }

    static void _ClipColorTolerance(RyColorReal* range, const RyColorReal& base);
    void _SetRandomColor(ColorSet* set);
    void _RefreshCenterPos(const RyMatrix* matrix, bool randomise);
    void _RefreshPolyLine();
    void _Refresh();
    void _release();

    uint16_t m_own;
    _rykPrimEntryTex3D* m_pStrips;
    int32_t m_blend;
    _ufkInterpolationKBSpline m_spline;
    RykInterpolationKBSpline::Key* m_pKeys;
    int32_t m_keyCount;
    RyVector* m_pControlPositions;
    _rykPrimitivePolygon* m_pVertices;  // each strip its own pairs, its ends shared by copy
    int32_t m_vertexCount;
    Point* m_pPoints;
    int32_t m_pointCount;
    float m_width, m_widthRange;
    ColorSet m_colors[3];  // start, middle, end
    RyMatrix m_inverse;
    int32_t m_divisions;
    int32_t m_perDivision;  // n
    float m_controlTimer, m_polyLineTimer;
    float m_head, m_tail, m_length;

private:
    const _ufmThunderParam* m_pBlock;
    const _ufmThunderWidth* m_pWidth;
    const _ufmThunderPoint* m_pRecords[3];
    const _ufmThunderIntervals* m_pIntervals;
    const _ufmThunderCounts* m_pCounts;
    const _ufmEntryList<_ufmThunderControl>* m_pControls;
};
