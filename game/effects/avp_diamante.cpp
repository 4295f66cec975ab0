// Effect data holders and the game's trunk.
#include "game/effects/avp_diamante.h"

#include <cstring>

#include "framework/zv_chunk.h"
#include "framework/zv_heap.h"
#include "game/effects/ufv_mgr.h"
#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "game/core/shader_flag_tbl.h"
#include "scene/kernel/ryk_essence.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

constexpr uint32_t kTagModel = ZvTag("QVOB");

// A whole copy (header and data) of a plain-data entry's chunk on the arena heap, or none.
void* CopyChunk(int bank, int entry) {
    const QbContainer* c = DataMgr_GetData(bank, entry);
    if (!c || c->m_type != kDataContainerTag || c->Failed() || !c->m_chunk) return nullptr;
    const ZvChunk* chunk = static_cast<const ZvChunk*>(c->m_chunk);
    if (c->m_chunkSize < sizeof(ZvChunk) || chunk->Size() > c->m_chunkSize) return nullptr;
    const unsigned size = unsigned(chunk->Size());
    void* copy = ZvHeapAlloc(size, 0);
    if (copy) memcpy(copy, chunk, size);
    return copy;
}

}  // namespace

CAvpDiamante::CAvpDiamante(int createTrunks)
    : m_ppTrunks(nullptr), m_trunkNum(0), m_loop(1), m_pDataInst(nullptr), m_pNativeData(nullptr),
      m_pMomServer(GetUfkMomServer()), m_pLightServer(nullptr), m_pResource(), m_resourceTag(),
      m_pNativeCopy(nullptr), m_pResourceCopy(nullptr), m_loaded(0), m_callback(nullptr),
      m_createTrunks(createTrunks), m_loopCount(0) {
    for (uint32_t& t : m_resourceTag) t = kTagModel;
}

CAvpDiamante::~CAvpDiamante() { Release(); }

int CAvpDiamante::Load(int bank, int nativeEntry, int resourceEntry) {
    QbQxSetShaderFlagTable(ShaderFlagTbl_STANDARD);
    Release();
    m_pNativeCopy = CopyChunk(bank, nativeEntry);
    m_pResourceCopy = CopyChunk(bank, resourceEntry);
    if (!m_pNativeCopy || !m_pResourceCopy) {
        Release();
        QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
        return 0;
    }
    m_pNativeData = static_cast<RyChunk*>(m_pNativeCopy);
    m_pDataInst = new UfkDataInst(m_pNativeData);
    if (m_pDataInst) m_pDataInst->AttachResource(static_cast<RyChunk*>(m_pResourceCopy));
    SolveVirtualResource();
    if (m_createTrunks && m_pDataInst) {
        m_trunkNum = m_pDataInst->GetTrunkDataNum();
        m_ppTrunks = m_trunkNum ? new UfkTrunk*[m_trunkNum] : nullptr;
        for (unsigned i = 0; m_ppTrunks && i < m_trunkNum; ++i) {
            m_ppTrunks[i] = new UfkTrunk(1.0f);
            if (m_ppTrunks[i]) m_ppTrunks[i]->Start(m_pDataInst, i, nullptr, m_pMomServer, m_pLightServer);
        }
        if (!m_ppTrunks) m_trunkNum = 0;
    }
    m_loaded = 1;
    m_loopCount = 0;
    QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
    return 1;
}

void CAvpDiamante::Release() {
    for (int i = 0; i < kAvpResourceSlots; ++i) {
        delete m_pResource[i];
        m_pResource[i] = nullptr;
    }
    if (m_createTrunks && m_ppTrunks) {
        for (unsigned i = 0; i < m_trunkNum; ++i) delete m_ppTrunks[i];
        delete[] m_ppTrunks;
    }
    m_ppTrunks = nullptr;
    m_trunkNum = 0;
    delete m_pDataInst;
    m_pDataInst = nullptr;
    m_pNativeData = nullptr;
    m_loaded = 0;
    m_callback = nullptr;
    if (m_pNativeCopy) ZvHeapFree(m_pNativeCopy, 0);
    if (m_pResourceCopy) ZvHeapFree(m_pResourceCopy, 0);
    m_pNativeCopy = m_pResourceCopy = nullptr;
}

void CAvpDiamante::SolveVirtualResource() {}

CTrunk* CTrunk::StartOn(const CAvpDiamante* holder, int number) {
    if (!holder || !holder->m_pDataInst || number < 0) return nullptr;
    CTrunk* t = new CTrunk(1.0f);
    if (!t) return nullptr;
    if (!t->Start(holder->m_pDataInst, unsigned(number), nullptr, holder->m_pMomServer, holder->m_pLightServer)) {
        delete t;
        return nullptr;
    }
    return t;
}
