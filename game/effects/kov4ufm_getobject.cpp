// The object getter and the translate erase.
#include "game/effects/kov4ufm_getobject.h"

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Two effect commands work on the matrix that ExecCallingNow is passed. The getter copies it, with
// its leaf's node, into a table shared by all getters, which it empties first in ExecCalling1st.
// The erase overwrites parts of the matrix's translation in place. A command without a block is
// marked failed, and its exec calls then do nothing.
RykSpangleBase* kov4getobjSpSpBase[kKov4GetObjSlots] = {};
RyMatrix kov4getobjSpMatrix[kKov4GetObjSlots] = {};

namespace {

// Both setters pass through this check, so a block's slot value needs no test of its own: 16 or -1
// writes nothing.
bool ValidSlot(int slot) { return slot >= 0 && slot < kKov4GetObjSlots; }

// The axes each value of the erase block names: x 1, y 2, z 4; values beyond take all three.
constexpr uint8_t kEraseAll = 7;
constexpr uint8_t kEraseAxes[] = {kEraseAll, 1, 2, 4, 1 | 2, 2 | 4, 1 | 4};

}  // namespace

void kov4getobjInit() {
    for (RykSpangleBase*& node : kov4getobjSpSpBase) node = nullptr;
}

void kov4getobjSet(int slot, RykSpangleBase* node) {
    if (ValidSlot(slot)) kov4getobjSpSpBase[slot] = node;
}

void kov4getobjSetMatrix(int slot, const RyMatrix* matrix) {
    if (ValidSlot(slot) && matrix) kov4getobjSpMatrix[slot] = *matrix;
}

// ---- the object getter (5002) -----------------------------------------------------------------

_kov4ufmKov4getobject::_kov4ufmKov4getobject(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_kov4ufmKov4getobjectParam>()) {
    m_type = ZvTag("MALD");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

_kov4ufmKov4getobject::~_kov4ufmKov4getobject() {
    // Only the node pointer goes; the slot's last matrix stays, so a null node is what marks a
    // slot as empty.
    if (m_pBlock) kov4getobjSet(m_pBlock->slot, nullptr);
}

void _kov4ufmKov4getobject::ExecCalling1st(RyMatrix*, float) {
    // Empties all the slots, other getters' included; those stay null until their own
    // ExecCallingNow writes them again.
    if (!IsFailed()) kov4getobjInit();
}

void _kov4ufmKov4getobject::ExecCallingNow(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    kov4getobjSet(m_pBlock->slot, UfmNode(this));
    kov4getobjSetMatrix(m_pBlock->slot, matrix);
}

// ---- the translate erase (5080) ---------------------------------------------------------------

_ufmTranslateErase::_ufmTranslateErase(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmTranslateEraseParam>()) {
    m_type = ZvTag("MRER");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmTranslateErase::ExecCallingNow(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    RyVector p = {0.0f, 0.0f, 0.0f, 0.0f}, r = {0.0f, 0.0f, 0.0f, 0.0f};
    RykMatrixGetTranslate(&p, matrix);
    // With source 0, r stays at the origin.
    if (m_pBlock->source) RykMatrixGetTranslate(&r, &m_pBranchStatus->world);
    // A negative value becomes a huge unsigned one and so takes all three axes. Value 5 gives 2 |
    // 4: y and z come from r, x is kept.
    const unsigned axes = static_cast<unsigned>(m_pBlock->axes);
    const uint8_t mask = axes < sizeof kEraseAxes ? kEraseAxes[axes] : kEraseAll;
    if (mask & 1) p.x = r.x;
    if (mask & 2) p.y = r.y;
    if (mask & 4) p.z = r.z;
    matrix->m[12] = p.x;
    matrix->m[13] = p.y;
    matrix->m[14] = p.z;
}
