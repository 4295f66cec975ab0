// The effect data instance: resource slots on the kernel heap and the record cursor.
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_trunk.h"

#include <cstring>

#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_heap.h"

// Solves the native chunk, builds essences from a resource chunk into numbered slots, and keeps
// one cursor that effect code moves down from trunk to branch, leaf and command. AttachResource
// creates the slot table on its first call, and _attachResource and _detachResource then fill and
// empty single slots. Moving the cursor at one level clears the levels below it, since those
// records belonged to the old parent. The failed flag closes resource access until the next
// AttachResource clears it, with the cause in m_status. Trunks must end before the slots are
// emptied.
UfkDataInst::UfkDataInst(RyChunk* chunk)
    : m_pHeader(UfkSolveChunkUBDA(chunk)),
      m_pTrunk(nullptr),
      m_pBranch(nullptr),
      m_pLeaf(nullptr),
      m_pMom(nullptr),
      m_pEssenceServer(_rykGetDefaultEssenceServer()),
      m_ppEssences(nullptr),
      m_pAttachNumbers(nullptr),
      m_pVirtualIds(nullptr),
      m_pOwnership(nullptr),
      m_resourceNum(0),
      m_attachCounter(0),
      m_status(kUfkDataInstOk) {
    if (m_pHeader) m_span = UfkChunkSpan(&m_pHeader->chunk);
    m_pTrunk = UfkGetTrunkData(m_pHeader, 0);
    m_state = 0;
    if (!m_pEssenceServer) {
        m_status = kUfkDataInstNoServer;
        m_state |= kUfkFlagFailed;
    }
}

UfkDataInst::~UfkDataInst() {
    EndTrunks();
    // Inside a destructor the virtual call runs this class's _detachResource, not an override in a
    // derived class.
    for (unsigned i = 0; i < m_resourceNum; ++i) _detachResource(i);
    // The four arrays are one block.
    if (m_ppEssences) RykHeapFree(m_ppEssences, 0);
}

// Each Abandon must take its trunk off m_pTrunks, or the loop would not end.
void UfkDataInst::EndTrunks() {
    while (m_pTrunks) m_pTrunks->Abandon();
}

unsigned UfkDataInst::AttachResource(RyChunk* chunk) {
    m_state &= ~kUfkFlagFailed;
    if (!chunk) {
        m_status = kUfkDataInstNoChunk;
        m_state |= kUfkFlagFailed;
        return 0;
    }
    m_status = kUfkDataInstOk;
    _ubrHeader* r = UfkSolveChunkUBRS(chunk);
    const unsigned count = r ? UfkGetResourceNum(r) : 0;
    // The table is sized once. A first chunk with no entries leaves m_resourceNum at 0, and later
    // calls then fill no slots.
    if (!m_slotsMade) {
        m_slotsMade = true;
        if (count) {
            // The arrays lie widest element first, which keeps each one aligned. With 8-byte
            // pointers, 3 slots take 51 bytes: pointers at 0, attach numbers at 24, virtual ids at
            // 36, ownership bytes at 48. The sum is 64-bit so that the size check comes before the
            // narrowing.
            const uint64_t bytes = uint64_t(count) * (sizeof(RykEssenceBase*) + 4 + 4 + 1);
            void* block = bytes <= 0xFFFFFFF0u ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr;
            if (!block) {
                m_status = kUfkDataInstNoSlots;
                m_state |= kUfkFlagFailed;
            } else {
                uint8_t* p = static_cast<uint8_t*>(block);
                m_ppEssences = reinterpret_cast<RykEssenceBase**>(p);
                m_pAttachNumbers = reinterpret_cast<uint32_t*>(p + count * sizeof(RykEssenceBase*));
                m_pVirtualIds = reinterpret_cast<int32_t*>(p + count * (sizeof(RykEssenceBase*) + 4));
                m_pOwnership = p + count * (sizeof(RykEssenceBase*) + 8);
                memset(m_ppEssences, 0, count * sizeof(RykEssenceBase*));
                memset(m_pAttachNumbers, 0, count * 4);
                // Bytes of 0xFF make each id -1, which the overwrite methods refuse, so a slot
                // without an id is never matched.
                memset(m_pVirtualIds, 0xFF, count * 4);
                memset(m_pOwnership, 0, count);
                m_resourceNum = count;
            }
        }
    }
    ++m_attachCounter;
    // The call number comes back even after a failure; success has to be read from m_status.
    if ((m_state & kUfkFlagFailed) || !count) return m_attachCounter;
    // Both limits count: with a table of 4 slots, a later chunk of 6 entries reaches slots 0 to 3.
    for (unsigned i = 0; i < count && i < m_resourceNum; ++i) {
        // A filled slot keeps its essence, so a further chunk only fills gaps.
        if (m_ppEssences[i]) continue;
        // The id is stored even when the entry has no chunk, so an overwrite by id can fill the
        // slot later.
        m_pVirtualIds[i] = UfkGetVirtualResourceId(r, i);
        if (RyChunk* c = UfkGetResourceData(r, i)) {
            m_pAttachNumbers[i] = m_attachCounter;
            _attachResource(c, i);
        }
    }
    return m_attachCounter;
}

void UfkDataInst::_attachResource(RyChunk* chunk, unsigned slot) {
    if (!chunk || (m_state & kUfkFlagFailed) || slot >= m_resourceNum) return;
    // Without an essence server no resource can be made: the instance fails as for a chunk no
    // essence takes.
    const RykEssenceSetupFunc setup =
        m_pEssenceServer ? m_pEssenceServer->_GetEssenceSetup(RykChunkMatchingId(chunk)) : nullptr;
    RykEssenceBase* e = setup ? setup(chunk) : nullptr;
    m_ppEssences[slot] = e;
    if (!e) {
        m_status = kUfkDataInstNoEssence;
        m_state |= kUfkFlagFailed;
        return;
    }
    e->AttachChunkData(chunk);
    // The slot may have held a foreign essence before; with the mark left on, _detachResource
    // would not delete this one.
    m_pOwnership[slot] &= ~kUfkSlotForeign;
}

void UfkDataInst::_detachResource(unsigned slot) {
    if (slot >= m_resourceNum) return;
    // The essences it owns go even when the instance has failed: nothing else would free them.
    if (m_ppEssences[slot] && !(m_pOwnership[slot] & kUfkSlotForeign)) delete m_ppEssences[slot];
    m_ppEssences[slot] = nullptr;
}

// A nonzero all ignores the number. Overwriting leaves the attach number alone, so a replaced
// essence still goes with the call that first filled its slot.
int UfkDataInst::DetachResource(unsigned number, unsigned all) {
    for (unsigned i = 0; i < m_resourceNum; ++i)
        if (all || m_pAttachNumbers[i] == number) _detachResource(i);
    return 1;
}

RykEssenceBase* UfkDataInst::GetResourcePtr(unsigned slot) const {
    if ((m_state & kUfkFlagFailed) || slot >= m_resourceNum) return nullptr;
    return m_ppEssences[slot];
}

// Replaces the first slot with this id and stops. True means that a slot was found; whether the
// chunk gave an essence shows in m_status.
bool UfkDataInst::OverwriteResource(RyChunk* chunk, int id) {
    if (!chunk || id == -1 || (m_state & kUfkFlagFailed)) return false;
    for (unsigned i = 0; i < m_resourceNum; ++i) {
        if (m_pVirtualIds[i] != id) continue;
        // Must come first, because _attachResource overwrites the pointer without freeing the old
        // essence.
        _detachResource(i);
        _attachResource(chunk, i);
        return true;
    }
    return false;
}

// Unlike OverwriteResource this goes on through the whole table, so slots sharing an id share the
// essence. With owned 0 the caller keeps it and must keep it alive while a slot holds it.
bool UfkDataInst::OverwriteResourceInstance(RykEssenceBase* essence, int id, unsigned owned) {
    if (!essence || id == -1 || (m_state & kUfkFlagFailed)) return false;
    bool any = false;
    for (unsigned i = 0; i < m_resourceNum; ++i) {
        if (m_pVirtualIds[i] != id) continue;
        // The same essence in a second slot is not deleted twice by the first detach.
        if (m_ppEssences[i] != essence) _detachResource(i);
        m_ppEssences[i] = essence;
        if (!owned) m_pOwnership[i] |= kUfkSlotForeign;
        any = true;
    }
    return any;
}

bool UfkDataInst::SetCurrentTrunkData(unsigned n) {
    if (n >= UfkGetTrunkNum(m_pHeader)) return false;
    m_pBranch = nullptr;
    m_pLeaf = nullptr;
    m_pMom = nullptr;
    m_pTrunk = UfkGetTrunkData(m_pHeader, n);
    return true;
}

bool UfkDataInst::CheckExistTrunkData(unsigned n) const { return UfkGetTrunkData(m_pHeader, n) != nullptr; }

unsigned UfkDataInst::GetTrunkDataNum() const { return m_pHeader ? UfkGetTrunkNum(m_pHeader) : 0; }

unsigned UfkDataInst::GetOptionParam(unsigned n) const { return UfkGetTrunkParam(m_pHeader, n); }

// On failure the cursor stays where it was, lower levels included.
bool UfkDataInst::SetCurrentBranchData(unsigned n) {
    // A record outside the chunk is as absent as one past the count.
    const _ufdBranchData* b = m_pTrunk ? m_span.Item(m_pTrunk->branches, n) : nullptr;
    if (!b) return false;
    m_pLeaf = nullptr;
    m_pMom = nullptr;
    m_pBranch = b;
    return true;
}

bool UfkDataInst::SetCurrentLeafData(unsigned n) {
    const _ufdLeafControl* l = m_pBranch ? m_span.Item(m_pBranch->leaves, n) : nullptr;
    if (!l) return false;
    m_pMom = nullptr;
    m_pLeaf = l;
    return true;
}

// Searches without moving the cursor. With list ids 5, 7, 5, both -1 and 5 give the first list,
// since -1 is replaced by that list's id and the first match wins.
const _ufdMomList* UfkDataInst::GetMomlist(int id) const {
    if (!m_pLeaf) return nullptr;
    const unsigned n = m_span.Count(m_pLeaf->lists);
    if (!n) return nullptr;
    if (id == -1) {
        const _ufdMomList* first = m_span.Item(m_pLeaf->lists, 0);
        if (!first) return nullptr;
        id = first->id;
    }
    for (unsigned i = 0; i < n; ++i) {
        const _ufdMomList* l = m_span.Item(m_pLeaf->lists, i);
        if (l && l->id == id) return l;
    }
    return nullptr;
}

unsigned UfkDataInst::GetMomNum(int id) const {
    const _ufdMomList* l = GetMomlist(id);
    return l ? m_span.Count(l->moms) : 0;
}

bool UfkDataInst::SetCurrentMomData(int id, unsigned n) {
    const _ufdMomList* l = GetMomlist(id);
    const _ufdMomData* m = l ? m_span.Item(l->moms, n) : nullptr;
    if (!m) return false;
    m_pMom = m;
    return true;
}
