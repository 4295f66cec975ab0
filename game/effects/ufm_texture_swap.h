// The texture swap: gives the leaf's node a private copy of one of its texture lists in which one
// slot shows, every frame, the first texture of a list registered under a key; the leaf gets its
// own list back when the window ends and before the copy goes.
#pragma once

#include <cstdint>

#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmTextureSwapParam {
    int32_t unused0;
    int32_t texture;  // the leaf texture copied
    int32_t slot;     // in the copy, replaced
    int32_t key;      // of the source list
};
static_assert(sizeof(_ufmTextureSwapParam) == 16, "texture swap block");

// A texture list that borrows every GL texture it names: its destruction frees the list and the
// size arrays, never a texture.
class RykEssenceTextureSwap : public RykEssenceTextureBase {
public:
    ~RykEssenceTextureSwap() override;
    // A copy of the texture essence's list, or null (nothing taken) when the heap has no room.
    static RykEssenceTextureSwap* CopyOf(RykEssenceTextureBase* source);
};

class _ufmTextureSwap : public _ufkMomBase {
public:
    _ufmTextureSwap(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmTextureSwap() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    void DrawCallingFinished(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 810003; }

    RykEssenceTextureSwap* m_pSwap;
    RykEssenceBase* m_pOwn;  // the leaf's own texture, not owned
    int32_t m_words[4];

private:
    // The leaf's node shows its own texture again.
    void GiveBack();
    const _ufmTextureSwapParam* m_pBlock;
};
