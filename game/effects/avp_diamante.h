// The game's holder of one loaded effect data set (private copies of its native and resource
// chunks and the data instance over them) and the game's trunk class. Holders that create no
// trunks of their own are shared sources on whose data instance their users start trunks.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_trunk.h"

class RykEssenceBase;
class UfkDataInst;
class UfkLightServer;
class UfkMomServer;
struct RyChunk;

constexpr int kAvpResourceSlots = 256;

class CAvpDiamante {
public:
    // An empty holder; `createTrunks` 1 starts one trunk per trunk record at each load.
    explicit CAvpDiamante(int createTrunks = 0);
    virtual ~CAvpDiamante();
    CAvpDiamante(const CAvpDiamante&) = delete;
    CAvpDiamante& operator=(const CAvpDiamante&) = delete;

    // Loads (bank, native entry) and (bank, resource entry): releases what was loaded, copies
    // both chunks whole, builds the data instance, attaches the resources and solves the
    // virtual ones. 0 (holder left empty) when an entry is absent or not a chunk.
    int Load(int bank, int nativeEntry, int resourceEntry);
    void Release();
    // Binds the virtual resources the game supplies from its own banks; the category tables
    // are the effect player's, so for now nothing is bound and the kernel draws nothing there.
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

    // A new trunk started on trunk `number` of the holder's data with its registry and light
    // server and no coordinate object; null when the holder has no data.
    static CTrunk* StartOn(const CAvpDiamante* holder, int number);
};
