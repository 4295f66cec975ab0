// One loaded effect data set: the solved native chunk, the essences built from its resource
// chunk (some of them replaceable by the game), and the shared read cursor through which every
// trunk, branch, leaf and command of the effects playing on it reaches its records.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_data.h"

class RykEssenceBase;
class RykEssenceServer;

// Status values.
constexpr int32_t kUfkDataInstOk = 1;
constexpr int32_t kUfkDataInstNoChunk = 2;
constexpr int32_t kUfkDataInstNoEssence = 4;
constexpr int32_t kUfkDataInstNoSlots = 8;
constexpr int32_t kUfkDataInstNoServer = 17;

// Ownership mark: the slot's essence belongs to someone else.
constexpr uint8_t kUfkSlotForeign = 0x01;

class UfkTrunk;

class UfkDataInst : public _ufkBase {
public:
    explicit UfkDataInst(RyChunk* chunk);
    ~UfkDataInst() override;

    // The number of this call (from 1), or 0 for a null chunk.
    unsigned AttachResource(RyChunk* chunk);
    int DetachResource(unsigned number, unsigned all);
    RykEssenceBase* GetResourcePtr(unsigned slot) const;
    bool OverwriteResource(RyChunk* chunk, int id);
    bool OverwriteResourceInstance(RykEssenceBase* essence, int id, unsigned owned);
    bool CheckVirtualResourceAttached(const _ufdLeafControl*) const { return true; }

    bool SetCurrentTrunkData(unsigned n);
    bool CheckExistTrunkData(unsigned n) const;
    unsigned GetTrunkDataNum() const;
    unsigned GetOptionParam(unsigned n) const;
    bool SetCurrentBranchData(unsigned n);
    bool SetCurrentLeafData(unsigned n);
    // The list of the current leaf control with that id; -1 names its first list.
    const _ufdMomList* GetMomlist(int id) const;
    unsigned GetMomNum(int id) const;
    bool SetCurrentMomData(int id, unsigned n);

    // The command cursor straight onto a record already found (a command's own, each frame).
    void SetCurrentMomRecord(const _ufdMomData* record) { m_pMom = record; }

    const _ufdTrunkData* GetCurrentTrunkData() const { return m_pTrunk; }
    const _ufdBranchData* GetCurrentBranchData() const { return m_pBranch; }
    const _ufdLeafControl* GetCurrentLeafData() const { return m_pLeaf; }
    const _ufdMomData* GetCurrentMomData() const { return m_pMom; }
    // Record reads inside the native chunk: a list or record outside it counts as absent.
    const _ufkSpan& Span() const { return m_span; }

    virtual void _attachResource(RyChunk* chunk, unsigned slot);
    virtual void _detachResource(unsigned slot);

    // Ends every trunk still started on this data (their branches and commands go while the
    // data and resources they read are there); each reports its end and touches the data no
    // more. The destructor does it too; an owner that frees resources first calls it before.
    void EndTrunks();
    // The trunks started on this data, linked through their own words.
    UfkTrunk* m_pTrunks = nullptr;

    _ufdHeader* m_pHeader;
    const _ufdTrunkData* m_pTrunk;
    const _ufdBranchData* m_pBranch;
    const _ufdLeafControl* m_pLeaf;
    const _ufdMomData* m_pMom;
    RykEssenceServer* m_pEssenceServer;
    RykEssenceBase** m_ppEssences;
    uint32_t* m_pAttachNumbers;
    int32_t* m_pVirtualIds;
    uint8_t* m_pOwnership;
    uint32_t m_resourceNum;
    uint32_t m_attachCounter;
    int32_t m_status;

private:
    _ufkSpan m_span;
    bool m_slotsMade = false;  // the first AttachResource fixed the slot count
};
