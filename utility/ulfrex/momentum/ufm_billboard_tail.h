// The billboard tail: a camera-facing ribbon behind one moving point (a node of the trunk's
// coordinate object or the leaf itself), laid along its history by a spline or by straight
// steps, narrowing and fading towards its end, its texture repeated over sections.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_blur_belt_shared.h"

struct _ufmBillboardTailParam {
    int32_t bypass;  // with a coordinate object: runs from the window's first frame
    float start;
    float life;  // negative: never fades
    float fade;
    int32_t history;   // samples - 1
    int32_t segments;  // S
    float alphaDecrease;
    int32_t textureMode;  // 0 set at reset, 1 the node's rectangle each frame, 2 all 0
    int32_t blend;
    int32_t node;  // negative: the leaf's own position
    float headWidth, tailWidth;
    int32_t joint;  // 1: the cross direction at every point, pairs kept from twisting
    int32_t path;   // 0 spline, else straight steps
    float offset[3];
    float color[3];
    float alpha;
    int32_t colorSource;  // 0 own, 1 material, 2 sum, 3 product; others as 0
    float pull;
    float rect[4];
    int32_t sections;  // M
};
static_assert(sizeof(_ufmBillboardTailParam) == 112, "billboard tail block");

class _ufmBillboardTail : public _ufkMomBase {
public:
    _ufmBillboardTail(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmBillboardTail() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    // Control data arrives as an int, which can name no vector: nothing to do. A shift of the
    // tail is `Shift`.
    void ControlCallback(int, int) override {}
    static unsigned GetId() { return 122; }

    // Moves the whole history by `by`, so the tail follows a teleported point without a streak.
    void Shift(const RyVector& by);

    void _SetInit();
    void _UpdateVertex(float step, const RyMatrix* matrix);
    void _FadeOut();
    void _GetLinearPosition(RyVector* out, int32_t point) const;
    RyColorReal _GetUseColor(float alpha) const;
    void _GetNodeWorldPos(RyVector* out, const RyMatrix* matrix) const;
    void _Release();

    bool Shown() const { return m_pValid && m_pValid[1]; }

    const _ufmBillboardTailParam* m_pParams;
    int32_t m_blend, m_vertexCount, m_points, m_filled, m_history, m_perSection;
    float m_clock;
    float m_fadeStep;
    float m_halfWidth, m_narrowing;
    bool m_spline;
    _rykPrimEntryTex3D m_entry;
    RykSpanglePrimitive* m_pPrimitive;
    _rykPrimitivePolygon* m_pVertices;
    float* m_pAlphas;  // a pair
    int32_t* m_pValid;
    RyVector* m_pHistory;
    RyVector* m_pPoints;
    float* m_pTimes;
    UfmOwnedSpline m_curve;

private:
    void Ribbon(const RyVector& camera);
};
