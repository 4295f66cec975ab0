// The game's holder of one loaded effect data set (private copies of its native and resource
// chunks and the data instance over them) and the game's trunk class. Holders that create no
// trunks of their own are shared sources on whose data instance their users start trunks.
#pragma once

#include <cstdint>

#include "framework/task/ml_pool.h"
#include "utility/ulfrex/ufk_trunk.h"

class RykEssenceBase;
class UfkDataInst;
class UfkLightServer;
class UfkMomServer;
struct RyChunk;

constexpr int kAvpResourceSlots = 256;

// The slot tags by virtual kind: model "QVOB", texture list "QVTL", motion "QVMO", camera motion
// "QVCA".
extern const uint32_t QXDChunkTypeTable[4];

class CAvpDiamante {
public:
    // An empty holder; `createTrunks` 1 starts one trunk per trunk record at each load.
    explicit CAvpDiamante(int createTrunks = 0);
    virtual ~CAvpDiamante();
    CAvpDiamante(const CAvpDiamante&) = delete;
    CAvpDiamante& operator=(const CAvpDiamante&) = delete;

    // Loads (bank, native entry) and (bank, resource entry): releases what was loaded, copies
    // both chunks whole (header and data, as their headers give them), builds the data instance,
    // attaches the resources, solves the virtual ones and, with the create-trunks flag, starts
    // one trunk per trunk record. 0, the holder left empty and one error line naming the bank
    // and entry, when an entry is not a data entry, its header is shorter than a chunk header
    // or its chunk runs past the entry.
    int Load(int bank, int nativeEntry, int resourceEntry);
    // Frees what a load made: the effect plays on one of its trunks vanish, then the essences
    // (their borrowed bank data cleared first, so that the banks keep it), the trunks, the data
    // instance and both copies go.
    void Release();
    // Binds the virtual resources of the data instance to essences over the data banks'
    // entries that the category table names, loading a bank that is not loaded. A resource
    // whose entry is missing or of another kind than its list stays unresolved (the kernel
    // draws nothing for it); a missing texture list is reported and stands in by (60, 72).
    void SolveVirtualResource();

    UfkTrunk** m_ppTrunks;
    unsigned m_trunkNum;
    int m_loop;
    UfkDataInst* m_pDataInst;
    RyChunk* m_pNativeData;
    UfkMomServer* m_pMomServer;
    UfkLightServer* m_pLightServer;
    RykEssenceBase* m_pResource[kAvpResourceSlots];
    uint32_t m_resourceTag[kAvpResourceSlots];
    void* m_pNativeCopy;
    void* m_pResourceCopy;
    int m_loaded;
    UfkMessageCallback m_callback;
    int m_createTrunks;
    int m_loopCount;
};

// The game's trunk: a kernel trunk, always made with rate 1.0 and deleted through its virtual
// destructor.
class CTrunk : public UfkTrunk {
public:
    explicit CTrunk(float rate = 1.0f) : UfkTrunk(rate) {}
    ~CTrunk() override {}
    // From a pool; past it from the scene heap as every kernel object.
    ML_POOLED_CLASS;

    // A new trunk started on trunk `number` of the holder's data with its registry and light
    // server and no coordinate object; null when the holder has no data.
    static CTrunk* StartOn(const CAvpDiamante* holder, int number);
};
