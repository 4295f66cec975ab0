// The lens flare: for a light source at the leaf, a row of textured screen-space sprites on the
// line from the source's screen point through the screen centre and beyond, each sized, faded
// and tinted by its distance from the source on screen, the camera's distance from the source
// and how squarely the source faces the camera, and a white glare over the whole screen that
// grows as the source nears the centre. Drawn additively through the leaf's primitive node.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmLensFlareSprite {
    int32_t surface;
    float position;  // t: 0 the source, 1 the screen centre, 2 mirrored beyond
    float speed;
    float startTime;  // negative: never moves
    float distanceA, factorA, distanceB, factorB;  // size by screen distance (half widths)
    float far, alphaFar;  // T2 and the alpha from it on
    float middle, alphaMiddle;  // T1
    float near, alphaNear;  // T0 and the alpha below it
    float red[2], green[2], blue[2];  // minimum, maximum
};
static_assert(sizeof(_ufmLensFlareSprite) == 80, "flare sprite");

struct _ufmLensFlareParam {
    float glareReach;  // G, in half screen widths; 0 no glare
    float glareStrength;  // S
    float unused8;
    float cameraDistanceA, cameraFactorA, cameraDistanceB, cameraFactorB;
    int32_t facingLimit;  // F, above 0 fades a source turned away
    int32_t blend;  // with the leaf's material colour
    ZvPtr32<const _ufmEntryList<_ufmLensFlareSprite>> sprites;
};
static_assert(sizeof(_ufmLensFlareParam) == 40, "lens flare block");

// The sprite counter is 8 bits wide.
constexpr int32_t kUfmLensFlareSpritesMax = 255;

class _ufmLensFlare : public _ufkMomBase {
public:
    struct Quad {
        _rykPrimEntryTex2D entry;
        _rykPrimitivePolygon vertices[4];
    };

    // Fails a block or sprite list outside the data, or more sprites than the counter takes.
    _ufmLensFlare(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmLensFlare() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 613; }

    static float _GetValueRandom(float a, float b);
    int CalculateProjection(const RyMatrix* matrix, const RyVector* point, float* x, float* y) const;

    Quad* m_pQuads;
    Quad m_glare;
    RyVector m_source;
    int32_t m_count;
    float m_clock;
    RyColorReal* m_pColors;
    float* m_pPositions;

private:
    void _Release();
    const _ufmLensFlareParam* m_pBlock;
    const _ufmEntryList<_ufmLensFlareSprite>* m_pSprites;
};

// The factor of a curve of two (distance, factor) points at x: ordered by distance, held beyond
// them, linear between.
float UfmFlareCurve(float x, float distanceA, float factorA, float distanceB, float factorB);
// The sprite's alpha at screen distance r for a leaf alpha A (0 to 255), before the facing fade.
int UfmFlareAlpha(const _ufmLensFlareSprite& s, float r, float leafAlpha);
