// The screen texture: one textured quad of four vertices, usually in screen pixels, queued on the
// leaf's primitive node, each vertex with a keyed position and a keyed colour that move linearly
// between two frames of the command's counter, and a texture rectangle that can scroll.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/ufk_data.h"
#include "utility/ulfrex/ufk_mombase.h"

// The words the screen-texture blocks share, offsets 0 to 52.
struct _ufmTexScreenHead {
    int32_t coordinateMode;  // 0, 1: drawn with the leaf node's matrix
    int32_t unused4;
    int32_t blend;
    int32_t unused12;
    uint32_t word16;
    float scrollU, scrollV;  // per frame, subtracted
    int32_t scrollStart, scrollEnd;  // end -1: no end; equal: no scroll
    int32_t unused36;
    float uA, vA, uB, vB;
};
static_assert(sizeof(_ufmTexScreenHead) == 56, "screen texture head");

// A key record of kinds 611 and 5022: positions and colours (alpha, red, green, blue, 0 to 255).
struct _ufmTexScreenKey {
    float position[2][2];  // start x y, end x y
    int32_t positionFrames[2];
    float color[2][4];
    int32_t colorFrames[2];
};
static_assert(sizeof(_ufmTexScreenKey) == 64, "screen texture key");

struct _ufmTexScreenParam {
    _ufmTexScreenHead h;
    uint32_t keys[4];  // each a key chain
    int32_t colorSource;  // non-zero: the leaf node's general colour
};
static_assert(sizeof(_ufmTexScreenParam) == 76, "screen texture block");

// The key record a chain word leads to: the object it names has a second word naming a list whose
// first word names an object whose second word names the record. Null when any link lies outside.
const void* UfmKeyChain(const _ufkSpan& span, uint32_t word, unsigned recordBytes);

// One keyed value of four components.
struct _ElementCtrl {
    int32_t active;
    float start[4];
    float end[4];
    float current[4];
    float change[4];
    int32_t startFrame, endFrame;
    uint32_t word;
    int32_t duration;
    float remaining;
    float lastStep;

    void _InitElement();
    // n: the command's counter truncated. The step of a frame is taken on the next call, so the
    // values trail the counter by one frame.
    void _CalcCurElemnt(int n, float step);
};
static_assert(sizeof(_ElementCtrl) == 92, "element control");

class _ufmTexScreen : public _ufkMomBase {
public:
    _ufmTexScreen(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmTexScreen() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 611; }

    void _refreshPolygon(int scroll);

    _rykPrimEntryTex2D m_entry;
    _rykPrimitivePolygon* m_pVertices;
    _ElementCtrl* m_pPositions;
    _ElementCtrl* m_pColors;
    int32_t m_coordinateMode;
    float m_scrollU, m_scrollV;
    int32_t m_scrollStart, m_scrollEnd;
    int32_t m_ready;
    int32_t m_blend;
    int32_t m_colorSource;
    int32_t m_useMatrix;

protected:
    struct NoBlock {};
    // For a class of another block, which checks its own.
    _ufmTexScreen(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf, NoBlock);

    // The arrays and the head's words; false (failed) when the heap has no room.
    bool _SetUpCommon(const _ufmTexScreenHead& h);
    // The texture rectangle, the colour source and the matrix rule; then the first vertices.
    void _FinishSetUp(const _ufmTexScreenHead& h, int32_t colorSource, bool useMatrix);
    static void _SetElement(_ElementCtrl* e, const float* start, const float* end, int32_t first, int32_t last);
    void _Release();

    const _ufmTexScreenHead* m_pHead;  // checked at construction with the class's block size
    const _ufmTexScreenParam* m_pBlock;  // the four-key block (611, 5022)
    const _ufmTexScreenKey* m_pKeys[4];
};
