// The object getter: each frame of its window a command publishes its leaf's scene node and
// current matrix in one slot of a game-wide table of 16 (the node pointer is cleared again when
// the command goes); and the translate erase, which holds chosen axes of the effect node's
// position at the branch's (or at 0) so that it stops following movement along them.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_mombase.h"

constexpr int kKov4GetObjSlots = 16;

// The table; node pointers live from one frame's exec to the next getter window or the
// writer's end, and nothing in the game reads them.
extern RykSpangleBase* kov4getobjSpSpBase[kKov4GetObjSlots];
extern RyMatrix kov4getobjSpMatrix[kKov4GetObjSlots];
// Empties every node pointer (the matrices stay).
void kov4getobjInit();
// Slots outside 0 to 15 are ignored.
void kov4getobjSet(int slot, RykSpangleBase* node);
void kov4getobjSetMatrix(int slot, const RyMatrix* matrix);

struct _kov4ufmKov4getobjectParam {
    int32_t slot;
};
static_assert(sizeof(_kov4ufmKov4getobjectParam) == 4, "object getter block");

class _kov4ufmKov4getobject : public _ufkMomBase {
public:
    _kov4ufmKov4getobject(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_kov4ufmKov4getobject() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix*, float) override {}
    static unsigned GetId() { return 5002; }

private:
    const _kov4ufmKov4getobjectParam* m_pBlock;
};

struct _ufmTranslateEraseParam {
    int32_t axes;    // 1 x, 2 y, 3 z, 4 x y, 5 y z, 6 x z, others x y z
    int32_t source;  // non-zero: the branch's current matrix; 0: the origin
};
static_assert(sizeof(_ufmTranslateEraseParam) == 8, "translate erase block");

class _ufmTranslateErase : public _ufkMomBase {
public:
    _ufmTranslateErase(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    // The later commands of the leaf and its node see the changed matrix.
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5080; }

private:
    const _ufmTranslateEraseParam* m_pBlock;
};
