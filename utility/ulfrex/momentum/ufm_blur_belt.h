// The blur belt: a textured ribbon between two points fixed to nodes of the trunk's coordinate
// object, kept as a short history of both, drawn through splines from the newest sample back,
// fading along its length and, after its life, away.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "utility/ulfrex/momentum/ufm_blur_belt_shared.h"

struct _ufmBlurBeltEdge {
    int32_t node;  // edge B: negative takes edge A's
    float offset[3];
    float color[3];
    float alpha;
    int32_t widthMode;  // 0 none, 1 linear, 2 tent
    float widthAmount;
    float textureStep;
};
static_assert(sizeof(_ufmBlurBeltEdge) == 44, "belt edge");

struct _ufmBlurBeltParam {
    int32_t timing;  // 0 the command's counter, else the coordinate object's motion frame
    float start;
    float life;  // negative: never fades
    float fade;
    int32_t history;   // samples - 1
    int32_t segments;  // pairs - 1
    float alphaDecrease;
    int32_t shape;
    int32_t blend;
    _ufmBlurBeltEdge a, b;
    int32_t colorSource;  // 0 own, 1 material, 2 sum, 3 product; others as 0
    float pull;
    float rect[4];
};
static_assert(sizeof(_ufmBlurBeltParam) == 148, "blur belt block");

class _ufmBlurBelt : public _ufkMomBase {
public:
    _ufmBlurBelt(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmBlurBelt() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 120; }

    void _SetInit();
    void _UpdateVertex(float step, const RyMatrix* matrix);
    void _FadeOut();
    void _GetNodeWorldPos2(RyVector* a, RyVector* b, const RyMatrix* matrix) const;
    void _GetUseMatrix(RyMatrix* out, const RyMatrix* matrix) const { UfmTrailUseMatrix(out, *this, matrix); }
    void _RevisionVertex(int32_t type, RyVector* point, const RyVector& direction, int32_t pair, float amount) const;
    RyColorReal _GetUseColor(float r, float g, float b, float a) const;
    void _Release();

    // The vertices drawn: 2 a pair, edge A first, pair 0 the newest.
    const _rykPrimitivePolygon* Vertices() const { return m_pVertices; }
    int32_t VertexCount() const { return m_vertexCount; }
    int32_t FadeStep() const { return m_fadeStep; }
    bool Shown() const { return m_pValid && m_history > 1 && m_pValid[1]; }

    const _ufmBlurBeltParam* m_pParams;
    _rykPrimitivePolygon* m_pVertices;
    int32_t* m_pBaseAlpha;
    RyVector* m_pPositionsA;
    RyVector* m_pPositionsB;
    float* m_pTimes;
    int32_t* m_pValid;
    UfmOwnedSpline m_splineA, m_splineB;
    RykSpanglePrimitive* m_pPrimitive;
    _rykPrimEntryTex3D m_entry;
    int32_t m_vertexCount, m_pairs, m_filled, m_history;
    int32_t m_fadeStep;
    int32_t m_blend;
    float m_clock, m_previousFloor;

protected:
    // After each rebuild of the strip.
    virtual void _LayOut() {}

private:
    void ColorPair(int32_t k);
};
