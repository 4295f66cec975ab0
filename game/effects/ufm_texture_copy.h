// The screen copy: a scene node placed at the effect's node that, at its place in the sorted
// draw order, copies the whole screen, or the screen area the node's box or a square around it
// covers, into the first texture of a list registered under a key.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_spangle.h"
#include "utility/ulfrex/ufk_mombase.h"

struct QXS_TEXLIST;

struct _ufmTextureCopyParam {
    int32_t key;   // of the target texture list
    int32_t mode;  // 0 whole screen, 1 the node's projected box, 2 a square of `scale` pixels
    float scale;
    int32_t distanceMode;  // 0 to 7: how it sorts (and which pass draws it)
    float offset;          // distance modes 6 and 7
};
static_assert(sizeof(_ufmTextureCopyParam) == 20, "texture copy block");

// Where a node projects: its origin's screen point and, with extents, the half extents of its
// unit box on the screen; visible when some point lies in front of the camera.
struct UfmScreenBox {
    float sx, sy;
    float ex, ey;
    bool visible;
};

class RykSpangleCopyTexture : public RykSpangleBase {
public:
    static constexpr int32_t kCopyScreen = 0, kCopyBox = 1, kCopySquare = 2;
    static constexpr float kStraddles = 1000000.0f;  // the extents of a box across the camera plane

    RykSpangleCopyTexture();
    int AttachResource(RykEssenceBase*) override { return 0; }
    using RykSpangleBase::GetDistanceToCamera;
    float GetDistanceToCamera(RykCamera* camera) override;
    float GetZDistanceToCamera(RykCamera* camera) override;
    void ServerDraw(unsigned char pass) override;

    void SetCopyParam(const _ufmTextureCopyParam& p, int32_t screenWidth, int32_t screenHeight);
    // The node seen by the current environment's camera; false without one.
    bool CalcProjection(const RyMatrix* node, bool extents, UfmScreenBox* out) const;
    // Clip space to screen: x, y and the depth of q under m.
    void RyVectorProjection(const float (&m)[16], const RyVector& q, float* x, float* y, float* depth) const;
    // The rectangle, clipped to the stored screen, into texture 0 of the list at the same place.
    void CopyTexture(const QXS_TEXLIST* list, int x, int y, int w, int h) const;

    int32_t m_key;
    int32_t m_mode;
    float m_scale;
    int32_t m_screenWidth, m_screenHeight;
    int32_t m_distanceMode;
    float m_offset;

private:
    // The distance mode's sort value for d, with its alpha and render class.
    float ByMode(float d);
    // A copy of that rectangle (before integers): clamped so no integer overflows; nothing when
    // it is not finite.
    void CopyRect(const QXS_TEXLIST* list, float x, float y, float w, float h) const;
};

class _ufmTextureCopy : public _ufkMomBase {
public:
    _ufmTextureCopy(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmTextureCopy() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 810004; }

    RykSpangleCopyTexture* m_pNode;

private:
    const _ufmTextureCopyParam* m_pBlock;
};

// The GL name of texture 0 of a registered list, 0 when it has none.
unsigned UfmFirstTexture(const QXS_TEXLIST* list);
// The registered texture list of a key, or null.
const QXS_TEXLIST* UfmRegisteredList(int32_t key);
