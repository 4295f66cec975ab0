// The easy pattern run: the cells of one sprite sheet from a start cell to an end cell, up or
// down (wrapping past the sheet's ends where the run needs it), at a fixed number of frames a
// cell, once or in a loop.
#pragma once

#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

struct _ufmTexturePatternAnimationEasyParam {
    float framesPerCell;  // at least 0.0001
    int32_t columns;
    int32_t rows;  // 0: as many as the columns
    uint32_t texture;
    uint32_t surface;
    int32_t start;
    int32_t end;
    uint32_t loop;
    uint32_t direction;  // 0 up, 1 down
    uint32_t startMode;  // 1: a random cell of the run first
};
static_assert(sizeof(_ufmTexturePatternAnimationEasyParam) == 40, "pattern run block");

class _ufmTexturePatternAnimationEasy : public _ufkMomBase {
public:
    // Stepping modes.
    enum : int32_t { kUp = 0, kUpWrapping = 1, kDownWrapping = 2, kDown = 3, kFixed = 4 };

    _ufmTexturePatternAnimationEasy(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 254; }

    void SetAnimationParam();
    int _getRandomPattern() const;
    RykEssenceBase* _getTexture() const { return GetLeafTexture(m_pBlock->texture); }
    int _getTextureCount() const { return static_cast<int>(GetLeafTextureCount()); }

    RykEssenceBase* m_pTexture;
    int32_t m_cell;
    int32_t m_cellNum;
    int32_t m_columns;
    int32_t m_rows;
    int32_t m_mode;
    float m_remaining;
    float m_rect[4];

private:
    bool Inactive() const { return m_state & (kUfkFlagFailed | kUfmAnimationEnded); }
    // One step of the mode: false when it ends the run.
    bool Step();
    const _ufmTexturePatternAnimationEasyParam* m_pBlock;
};
