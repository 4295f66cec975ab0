// Effect data holders and the game's trunk.
#include "game/effects/avp_diamante.h"

#include <cstring>

#include "framework/zv_chunk.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/shader_flag_tbl.h"
#include "game/effects/avp_category_table.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_model.h"
#include "renderer/qb_texture.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_essence.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/ufk_datainst.h"

// Loads an effect data set and keeps what trunks need to play on it. Load copies two chunks,
// builds the data instance over them, lets SolveVirtualResource bind essences that borrow bank
// data, and then starts trunks if asked; other users start theirs through CTrunk::StartOn. Release
// takes this down in order of dependence: trunks end first, then essences, data instance and
// copies go. m_pResource and m_resourceTag run in parallel, the tag telling Release which borrowed
// pointers to clear. This table is indexed by AvpVirtualKind, so the two orders must agree.
const uint32_t QXDChunkTypeTable[4] = {ZvTag("QVOB"), ZvTag("QVTL"), ZvTag("QVMO"), ZvTag("QVCA")};

namespace {

// The texture essences' fixed size: the kernel reads no more of a borrowed list.
constexpr unsigned kAvpTextureSize = 64;

// A whole copy (header and data) of a data entry's chunk on the arena heap. A missing entry, a
// header shorter than a chunk header or a chunk longer than the entry is refused with one line.
void* CopyChunk(int bank, int entry) {
    const QbContainer* c = DataMgr_GetData(bank, entry);
    const char* why = nullptr;
    const ZvChunk* chunk = nullptr;
    if (!c) {
        why = "is missing";
    } else if (c->m_type != kDataContainerTag || c->Failed() || !c->m_chunk || c->m_chunkSize < sizeof(ZvChunk)) {
        why = "is not a whole data chunk";
    } else {
        chunk = static_cast<const ZvChunk*>(c->m_chunk);
        // The header is read only now that the entry is known to hold at least a ZvChunk. Trailing
        // bytes are allowed: a chunk of 4096 bytes in an entry of 4100 passes and 4096 are copied,
        // while one of 4104 is refused.
        if (chunk->headerSize < sizeof(ZvChunk))
            why = "has a chunk header below 16 bytes";
        else if (chunk->Size() > c->m_chunkSize)
            why = "runs past its entry";
    }
    if (why) {
        ZvErrorPrint("[CAvpDiamante::Load] effect data (bank:%d)(data:%d) %s", bank, entry, why);
        return nullptr;
    }
    const unsigned size = unsigned(chunk->Size());
    // The holder owns this block and gives it back with ZvHeapFree in Release.
    void* copy = ZvHeapAlloc(size, 0);
    if (!copy) {
        ZvErrorPrint("[CAvpDiamante::Load] effect data (bank:%d)(data:%d) finds no memory for %u bytes", bank, entry, size);
        return nullptr;
    }
    memcpy(copy, chunk, size);
    return copy;
}

// The container of (bank, entry) when it is of the type tagged, set up and not failed.
QbContainer* Entry(int bank, int entry, uint32_t type) {
    // The tag is the only ground for the static_cast that callers apply to the result, so each
    // must ask for the tag of the class it casts to.
    QbContainer* c = DataMgr_GetData(bank, entry);
    return c && c->m_type == type && !c->Failed() ? c : nullptr;
}

RykEssenceBase* ModelEssence(int bank, int entry) {
    QbModel* m = static_cast<QbModel*>(Entry(bank, entry, kQbTagModel));
    QXS_OBJECT* object = m ? m->GetQxObject() : nullptr;
    if (!object) return nullptr;
    RykEssenceModel* e = new RykEssenceModel;
    if (e && !e->AttachModelData(object, m->GetMorphTarget(), m->GetQxTexFileList())) {
        delete e;
        return nullptr;
    }
    return e;
}

RykEssenceBase* TextureEssence(int bank, int entry, int id) {
    QbContainer* c = DataMgr_GetData(bank, entry);
    if (!c) {
        ZvErrorPrint("!\n!\n[CAvpDiamante::SolveVirtualResource] No Texture (bank:%d)(data:%d)(resourceID:%d)!\n!\n!", bank,
                     entry, id);
        c = DataMgr_GetData(kAvpNoTextureBank, kAvpNoTextureEntry);
    }
    QbTexture* t = c && c->m_type == kQbTagTexture && !c->Failed() ? static_cast<QbTexture*>(c) : nullptr;
    if (!t) return nullptr;
    // An incomplete list is finished here, before GetTextureList is asked, since the essence keeps
    // the pointer it gets.
    if (!t->m_listComplete) {
        QbTextureSystemLoadBackGroundFlush();
        t->_setup(1);
    }
    if (!t->GetTextureList()) return nullptr;
    RykEssenceTextureDDS* e = new RykEssenceTextureDDS;
    if (!e) return nullptr;
    e->m_pTexList = t->GetTextureList();
    e->m_type = kRykTypeTexture;
    e->m_width = e->m_height = kAvpTextureSize;
    return e;
}

RykEssenceBase* MotionEssence(int bank, int entry) {
    QbMotion* m = static_cast<QbMotion*>(Entry(bank, entry, kQbTagMotion));
    QXS_MOTION* motion = m ? m->GetQxMotion() : nullptr;
    // The essence is made only when there is a motion to borrow, so the one null test below covers
    // a bad entry, an absent motion and a failed allocation.
    RykEssenceMotion* e = motion ? new RykEssenceMotion(kRykMotionNode) : nullptr;
    if (!e) return nullptr;
    e->m_pMotion = motion;
    e->m_type = kRykTypeMotion;
    return e;
}

RykEssenceBase* CameraMotionEssence(int bank, int entry) {
    QbCameraMotion* m = static_cast<QbCameraMotion*>(Entry(bank, entry, kQbTagCameraMotion));
    QXS_MOTION* motion = m ? m->GetQxMotion() : nullptr;
    RykEssenceCameraMotion* e = motion ? new RykEssenceCameraMotion : nullptr;
    if (!e) return nullptr;
    e->m_pMotion = motion;
    e->m_type = kRykTypeCameraMotion;
    return e;
}

}  // namespace

CAvpDiamante::CAvpDiamante(int createTrunks)
    : m_ppTrunks(nullptr), m_trunkNum(0), m_loop(1), m_pDataInst(nullptr), m_pNativeData(nullptr),
      m_pMomServer(GetUfkMomServer()), m_pLightServer(nullptr), m_pResource(), m_resourceTag(),
      m_pNativeCopy(nullptr), m_pResourceCopy(nullptr), m_loaded(0), m_callback(nullptr),
      m_createTrunks(createTrunks), m_loopCount(0) {
    // These tags are only initial values: Release skips null slots, and SolveVirtualResource
    // writes the true tag whenever it fills one.
    for (uint32_t& t : m_resourceTag) t = QXDChunkTypeTable[kAvpKindModel];
}

CAvpDiamante::~CAvpDiamante() { Release(); }

int CAvpDiamante::Load(int bank, int nativeEntry, int resourceEntry) {
    // Model essences built during the load take the standard flags.
    QbQxSetShaderFlagTable(ShaderFlagTbl_STANDARD);
    // The old data goes before the new is checked, so a failed load leaves the holder empty and
    // not on its former set.
    Release();
    m_pNativeCopy = CopyChunk(bank, nativeEntry);
    // The second copy is not tried after a failed first one, so a failed load prints a single
    // error line.
    m_pResourceCopy = m_pNativeCopy ? CopyChunk(bank, resourceEntry) : nullptr;
    if (!m_pNativeCopy || !m_pResourceCopy) {
        // Frees the native copy when only the resource copy failed. This path must also put the
        // default shader flag table back, as the normal exit does.
        Release();
        QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
        return 0;
    }
    m_pNativeData = static_cast<RyChunk*>(m_pNativeCopy);
    m_pDataInst = new UfkDataInst(m_pNativeData);
    if (m_pDataInst) m_pDataInst->AttachResource(static_cast<RyChunk*>(m_pResourceCopy));
    // Trunks start below, so the virtual resources are bound before any of them runs.
    SolveVirtualResource();
    if (m_createTrunks && m_pDataInst) {
        const unsigned n = m_pDataInst->GetTrunkDataNum();
        // The pointer array comes from the kernel heap and goes back through RykHeapFree. With 3
        // trunk records it holds 3 pointers, for trunks 0 to 2; with none, or no memory,
        // m_trunkNum is 0 and the load still succeeds.
        m_ppTrunks = n ? static_cast<UfkTrunk**>(RykHeapAlloc(unsigned(n * sizeof(UfkTrunk*)), 0)) : nullptr;
        m_trunkNum = m_ppTrunks ? n : 0;
        for (unsigned i = 0; i < m_trunkNum; ++i) {
            m_ppTrunks[i] = new UfkTrunk(1.0f);
            // The result is not looked at: a refused trunk keeps its place, so that index i still
            // means record i, and is deleted in Release.
            if (m_ppTrunks[i]) m_ppTrunks[i]->Start(m_pDataInst, i, nullptr, m_pMomServer, m_pLightServer);
        }
    }
    m_loaded = 1;
    m_loopCount = 0;
    QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
    return 1;
}

// May be called on an empty holder and repeatedly, as the steps test for null and leave null
// behind. Load relies on this, calling it first and again on failure.
void CAvpDiamante::Release() {
    // Plays running one of this holder's trunks go first: their trunks stand on the data.
    UfrPlyMgr_VanishOnHolder(this);
    // So do the trunks its users started on the data (an enemy's effect, a projectile's): they
    // end now, while the essences their commands hold are still there.
    if (m_pDataInst) m_pDataInst->EndTrunks();
    for (int i = 0; i < kAvpResourceSlots; ++i) {
        RykEssenceBase* e = m_pResource[i];
        if (!e) continue;
        // The words borrowed from the data banks are cleared first: deleting the essence must
        // not free what the banks own.
        const uint32_t tag = m_resourceTag[i];
        if (tag == QXDChunkTypeTable[kAvpKindModel]) {
            RykEssenceModel* m = static_cast<RykEssenceModel*>(e);
            m->m_pObject = nullptr;
            m->m_pMorphTargets = nullptr;
        } else if (tag == QXDChunkTypeTable[kAvpKindTexture]) {
            static_cast<RykEssenceTextureDDS*>(e)->m_pTexList = nullptr;
        } else if (tag == QXDChunkTypeTable[kAvpKindMotion]) {
            static_cast<RykEssenceMotion*>(e)->m_pMotion = nullptr;
        } else if (tag == QXDChunkTypeTable[kAvpKindCameraMotion]) {
            static_cast<RykEssenceCameraMotion*>(e)->m_pMotion = nullptr;
        } else {
            continue;
        }
        delete e;
        m_pResource[i] = nullptr;
    }
    if (m_createTrunks && m_ppTrunks) {
        for (unsigned i = 0; i < m_trunkNum; ++i) delete m_ppTrunks[i];
        RykHeapFree(m_ppTrunks, 0);
    }
    m_ppTrunks = nullptr;
    m_trunkNum = 0;
    // The data instance stands on both copies, so it is deleted before they are freed.
    // m_pNativeData is only another pointer to the native copy and is just cleared.
    delete m_pDataInst;
    m_pDataInst = nullptr;
    m_pNativeData = nullptr;
    m_loaded = 0;
    m_callback = nullptr;
    if (m_pNativeCopy) ZvHeapFree(m_pNativeCopy, 0);
    if (m_pResourceCopy) ZvHeapFree(m_pResourceCopy, 0);
    m_pNativeCopy = m_pResourceCopy = nullptr;
}

void CAvpDiamante::SolveVirtualResource() {
    if (!m_pDataInst || !m_pDataInst->m_pVirtualIds) return;
    int slot = 0;
    while (slot < kAvpResourceSlots && m_pResource[slot]) ++slot;
    for (unsigned i = 0; i < m_pDataInst->m_resourceNum; ++i) {
        const int id = m_pDataInst->m_pVirtualIds[i];
        // Passes over negative ids and resources for which the instance already has a pointer.
        if (id < 0 || m_pDataInst->GetResourcePtr(i)) continue;
        // Id 12030005, for example, splits into category 12, kind 3 (camera motion) and number 5:
        // 12030005 / 1000000 is 12, the remainder 30005 / 10000 is 3, and 12030005 mod 10000 is 5.
        const AvpVirtualListRow* row = AvpFindVirtualResource(id);
        if (!row) continue;
        if (!IsLoadDataBank(row->bank)) {
            // The request is flushed at once because the entry is looked up in this same pass.
            JobMgr_ReqEntryDataBank(row->bank, 0, GetDataBankBind(row->bank) ? 1 : 0);
            JobMgr_Flush();
        }
        // With all 256 slots taken the loop still runs on, loading the banks that later ids name
        // but binding nothing for them.
        if (slot >= kAvpResourceSlots) continue;
        const int kind = AvpVirtualKindOf(id);
        RykEssenceBase* e = nullptr;
        switch (kind) {
        case kAvpKindModel: e = ModelEssence(row->bank, row->entry); break;
        case kAvpKindTexture: e = TextureEssence(row->bank, row->entry, id); break;
        case kAvpKindMotion: e = MotionEssence(row->bank, row->entry); break;
        case kAvpKindCameraMotion: e = CameraMotionEssence(row->bank, row->entry); break;
        default: break;
        }
        // A failure does not use up a slot, so filled slots stay contiguous and the next essence
        // takes this one.
        if (!e) continue;
        m_pResource[slot] = e;
        m_resourceTag[slot] = QXDChunkTypeTable[kind];
        m_pDataInst->OverwriteResourceInstance(e, id, 0);
        ++slot;
    }
}

namespace {
// RykHeapAlloc takes an unsigned size. Without the test a 64-bit request of 0x100000010 bytes
// would be cut to 16 and succeed with far too small a block.
void* KernelAlloc(size_t bytes) { return bytes <= 0xFFFFFFFFu ? RykHeapAlloc(unsigned(bytes), 0) : nullptr; }
void KernelFree(void* p) {
    if (p) RykHeapFree(p, 0);
}
}  // namespace

// Blood, bullet marks, effect plays and the stage's and characters' own effects at once.
ML_POOLED_DEFINE_OVER(CTrunk, 512, KernelAlloc, KernelFree)

CTrunk* CTrunk::StartOn(const CAvpDiamante* holder, int number) {
    // The sign is tested before the cast to unsigned below, which would turn -1 into 4294967295.
    if (!holder || !holder->m_pDataInst || number < 0) return nullptr;
    CTrunk* t = new CTrunk(1.0f);
    if (!t) return nullptr;
    if (!t->Start(holder->m_pDataInst, unsigned(number), nullptr, holder->m_pMomServer, holder->m_pLightServer)) {
        delete t;
        return nullptr;
    }
    // The caller owns the trunk and deletes it.
    return t;
}
