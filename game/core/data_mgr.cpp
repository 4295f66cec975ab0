// The data manager: bank records, the job steps, the entries and 3D objects of a bank.
#include "game/core/data_mgr.h"

#include <cstdio>
#include <cstring>

#include "framework/zv_chunk.h"
#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_heap.h"
#include "framework/zv_zvca.h"
#include "game/core/config_mgr.h"
#include "game/core/data_container.h"
#include "game/core/shader_flag_tbl.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_light.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"

// Loads and frees data banks as jobs that DoAJob advances one step per call. A load runs Entry00
// (count the reference, start the read), Entry01 (wait for it), EntryOpen (take the buffer, check
// the archive), Entry02_01 (turn chunks into containers) and Entry02_02 (build 3D objects, check,
// publish), with m_step choosing the stage and members carrying the cursors between calls. The
// getters answer from a bank's record once its state is loaded. Freeing destroys the containers
// first and then retires the file block, which a later frame end releases.
CDataManager* g_pDataMgr = nullptr;

namespace {

// The state word packs both values: a loaded bank with two references is 2 | 2 << 3 = 18. SetState
// and SetRef each keep the other's bits, so neither may be replaced by a plain assignment.
constexpr uint32_t kStateMask = 7;
constexpr int kRefShift = 3;
constexpr uint32_t kRefMask = 0xFF;

// Frame ends seen by the data manager (a retired block waits for the next one).
uint64_t s_frameEnds = 0;

// Written over the start of the retired block itself, so retiring needs no allocation and cannot
// fail for lack of memory. It destroys the old contents there, so nothing may read the archive's
// header afterwards.
struct RetiredHead {
    void* next;
    uint64_t frame;
};

struct TagKind {
    uint32_t tag;
    int kind;
};
const TagKind kTagKinds[] = {
    {ZvChunkTag("QMDL"), kDataModel},          {ZvChunkTag("QMOT"), kDataMotion},
    {ZvChunkTag("QMAT"), kDataMaterialMotion}, {ZvChunkTag("QTEX"), kDataTexture},
    {ZvChunkTag("QTSF"), kDataTextureSurface}, {ZvChunkTag("QCCL"), kDataQCCL},
    {ZvChunkTag("QBCL"), kDataQBCL},           {ZvChunkTag("QCAM"), kDataCameraMotion},
    {ZvChunkTag("QLIT"), kDataLightMotion},    {ZvChunkTag("UBDA"), kDataEffect},
    {ZvChunkTag("UBRS"), kDataEffectResource}, {ZvChunkTag("QCSA"), kDataQCSA},
    {ZvChunkTag("QCSC"), kDataQCSC},           {ZvChunkTag("QNFN"), kDataQNFN},
    {ZvChunkTag("QMMT"), kDataMorphMotion},    {ZvChunkTag("QMRT"), kDataMorphTarget},
    {ZvChunkTag("QTTB"), kDataTextureRef},     {ZvChunkTag("QSND"), kDataSound},
    {ZvChunkTag("QDDM"), kDataDDM},            {ZvChunkTag("VMDL"), kDataVrModel},
    {kZvChunkTagZVCA, kDataArchive},
};

bool IsModel(int kind) { return kind == kDataModel || kind == kDataVrModel; }
// Kinds whose entries hold an object of their own.
bool HasObjectKind(int kind) { return kind >= kDataModel && kind <= kDataArchive; }
bool InRange(int bank) { return bank >= 0 && bank < kDataBankCount; }

int StateOf(const DATABANKENTRYINFO& r) { return int(r.state & kStateMask); }
void SetState(DATABANKENTRYINFO& r, int s) { r.state = (r.state & ~kStateMask) | uint32_t(s); }
int RefOf(const DATABANKENTRYINFO& r) { return int((r.state >> kRefShift) & kRefMask); }
void SetRef(DATABANKENTRYINFO& r, int n) {
    r.state = (r.state & ~(kRefMask << kRefShift)) | (uint32_t(n) & kRefMask) << kRefShift;
}

bool FileBusy(const ZvFile* f) { return f && f->m_device && (f->m_device->m_status & kZvStatusBusy); }

void DestroyContainer(QbContainer* c) {
    if (c) c->Destroy();
}

}  // namespace

int DataKindOfTag(uint32_t tag) {
    for (const TagKind& t : kTagKinds)
        if (t.tag == tag) return t.kind;
    return kDataNone;
}

CDataManager::CDataManager()
    : m_bank(), m_kind(0), m_param(0), m_step(-1), m_file(nullptr), m_bankNo(0), m_bind(0), m_record(nullptr),
      m_archive(nullptr), m_listCount(0), m_chunksInList(0), m_list(0), m_nextChunk(0), m_nextEntry(0),
      m_listTexture(nullptr), m_firstEntryOfList(0), m_spare(0), m_freeAllRunning(0), m_fileBank(0), m_commonTex(),
      m_retired(nullptr) {}

CDataManager::~CDataManager() {
    delete m_file;
    m_file = nullptr;
    for (int b = 0; b < kDataBankCount; ++b)
        if (m_bank[b].block) Retire(m_bank[b].block, m_bank[b].blockSize);
    // What is left can go now: the renderer's containers of these banks were destroyed.
    while (m_retired) {
        RetiredHead* h = static_cast<RetiredHead*>(m_retired);
        m_retired = h->next;
        ZvHeapFree(h, 0);
    }
}

void CDataManager::Init() {
    for (int b = 0; b < kDataBankCount; ++b) {
        // Overwrites the records without releasing what they hold, so this suits only a manager
        // with no bank loaded.
        m_bank[b] = DATABANKENTRYINFO();
        m_bank[b].shaderFlagTable = ShaderFlagTableOfIndex(DataBankTypeTable[b].shaderFlagTable);
    }
    m_step = -1;
    for (QbTexture*& t : m_commonTex) t = nullptr;
    QbTextureSystemSetLoadBackGroundEnable(1);
    QbTextureSystemSetLoadBackGroundCopy(0);
}

void CDataManager::Finish() {
    QbTextureSystemSetLoadBackGroundCopy(1);
    QbTextureSystemSetLoadBackGroundEnable(0);
}

// ---- queries --------------------------------------------------------------------------------

QbContainer* CDataManager::GetData(int bank, int n) const {
    // The count is 0 unless the bank is loaded, so a bank still loading or being freed gives null
    // and its half-filled tables stay out of reach. Null also comes back for an entry without an
    // object.
    return n >= 0 && n < GetDataNum(bank) ? m_bank[bank].entries[n].object : nullptr;
}

int CDataManager::GetDataNum(int bank) const { return IsLoadDataBank(bank) ? m_bank[bank].entryCount : 0; }
int CDataManager::GetObject3DNum(int bank) const { return IsLoadDataBank(bank) ? m_bank[bank].object3DCount : 0; }

QbObject3D* CDataManager::GetObject3D(int bank, int n) const {
    return n >= 0 && n < GetObject3DNum(bank) ? m_bank[bank].objects3D[n].object : nullptr;
}

QbObject3D* CDataManager::DuplicateObject3D(int bank, int n) const {
    const QbObject3D* o = GetObject3D(bank, n);
    // The manager keeps no record of the copy, so freeing the bank does not destroy it.
    return o ? new QbObject3D(o) : nullptr;
}

int CDataManager::GetKind(int bank, int n) const {
    return n >= 0 && n < GetDataNum(bank) ? m_bank[bank].entries[n].kind : kDataNone;
}

int CDataManager::IsLoadDataBank(int bank) const { return InRange(bank) && StateOf(m_bank[bank]) == kBankLoaded; }
int CDataManager::GetState(int bank) const { return InRange(bank) ? StateOf(m_bank[bank]) : kBankNotLoaded; }
int CDataManager::GetReference(int bank) const { return InRange(bank) ? RefOf(m_bank[bank]) : 0; }

const QbQxShaderFlag* CDataManager::GetShaderDrawObjFlagTbl(int bank) const {
    return InRange(bank) ? m_bank[bank].shaderFlagTable : nullptr;
}

// ---- retired blocks -------------------------------------------------------------------------

void CDataManager::Retire(void* block, uint32_t size) {
    // Too small to hold a chunk, so nothing was made from it: it can go now.
    if (size < sizeof(RetiredHead)) {
        ZvHeapFree(block, 0);
        return;
    }
    RetiredHead* h = static_cast<RetiredHead*>(block);
    h->next = m_retired;
    h->frame = s_frameEnds;
    m_retired = h;
}

void CDataManager::ReleaseRetiredBlocks() {
    // A unit still waiting for its upload reads its image from the block.
    if (QbTextureSystemGetServerBusy()) return;
    void** link = &m_retired;
    while (*link) {
        RetiredHead* h = static_cast<RetiredHead*>(*link);
        // A block retired at count 7 stays while the count is 7 and goes when the next frame end
        // makes it 8, provided no upload is pending then.
        if (h->frame < s_frameEnds) {
            *link = h->next;
            ZvHeapFree(h, 0);
        } else {
            link = &h->next;
        }
    }
}

// ---- jobs -----------------------------------------------------------------------------------

int CDataManager::DoAJob(const DATABANK_JOB* job) {
    // Kind and parameter are latched only when a job starts. While a load returns 2, later calls
    // go on with the latched values and ignore what `job` holds, so a new job has to wait for
    // another result.
    if (m_step == -1) {
        m_kind = job->subType;
        m_param = job->param;
        m_step = 0;
        delete m_file;
        m_file = nullptr;
    }
    int result = 0;
    const int bank = m_param & kDataJobBankMask;
    switch (m_kind) {
    case kDataJobFree:
        // The two force bits sit above the bank number: 0x10000005 frees bank 5 with force 1,
        // whatever its reference count.
        result = Free00(bank, (m_param >> kDataJobForceShift) & 3);
        break;
    case kDataJobFreeType: {
        // Here the low 16 bits are a load type, not a bank, and are sign-extended: 0xFFFF selects
        // type -1.
        const int16_t type = int16_t(m_param & kDataJobBankMask);
        for (int b = 0; b < kDataBankCount; ++b)
            if (DataBankTypeTable[b].loadType == type && StateOf(m_bank[b]) == kBankLoaded) FreeBank(b);
        result = 1;
        break;
    }
    case kDataJobFreeAll:
        m_freeAllRunning = 1;
        for (int b = 0; b < kDataBankCount; ++b)
            if (StateOf(m_bank[b]) == kBankLoaded) FreeBank(b);
        m_freeAllRunning = 0;
        result = 1;
        break;
    case kDataJobLoad:
        switch (m_step) {
        case 0: result = Entry00(); break;
        case 1: result = Entry01(); break;
        case 2: result = EntryOpen(); break;
        case 3: result = Entry02_01(); break;
        case 4: result = Entry02_02(); break;
        default: result = 0; break;
        }
        // Leaves m_step as the stage set it, so the next call resumes there. Any other result goes
        // on to the reset to -1, which lets a new job be latched.
        if (result == 2) return 2;
        break;
    default:
        result = 0;
        break;
    }
    m_step = -1;
    return result;
}

int CDataManager::Entry00() {
    const int bank = m_param & kDataJobBankMask;
    if (!InRange(bank)) {
        ZvPrint("couldn't init databank (bank %d is not in the bank table)\n", bank);
        return 0;
    }
    DATABANKENTRYINFO& r = m_bank[bank];
    const int ref = RefOf(r);
    // The reference counts even if no read starts: asking for a loaded bank ends below with result
    // 0 and one more reference, which a later free must give back. The count stops at 255, since
    // one more would wrap to 0 in its eight bits.
    SetRef(r, ref < int(kRefMask) ? ref + 1 : ref);
    if (StateOf(r) != kBankNotLoaded) return 0;
    ZvPrint("entry : %s\n", DataBankTypeTable[bank].name);
    SetState(r, kBankLoading);
    m_bankNo = bank;
    m_record = &r;
    // Only the file name comes from the substitute. The record, state and references stay with the
    // requested bank, so callers keep using its number.
    m_fileBank = SubstituteBankFile(bank, ConfigMgr_GetBloodColor(), ConfigMgr_GetLanguage());
    char name[96];
    snprintf(name, sizeof name, "%s.bnk", DataBankTypeTable[m_fileBank].name);
    m_file = new ZvFile("data+", name, nullptr);
    m_file->ReadHeap(nullptr, 0, 0);
    m_step = 1;
    return 2;
}

int CDataManager::Entry01() {
    // An error is acted on only after the device has stopped being busy, so LoadFailed does not
    // take the buffer of a read in progress.
    const bool failed = m_file->CheckError() != 0;
    if (FileBusy(m_file)) return 2;
    if (failed || !m_file->GetBuffer() || m_file->GetSize() == 0) return LoadFailed("the file could not be read", -1);
    m_step = 2;
    return 2;
}

int CDataManager::EntryOpen() {
    m_bind = (m_param & kDataJobBindBit) ? 1 : 0;
    const unsigned size = m_file->GetSize();
    // The block is the bank's from here on: the file must not free it with itself.
    m_archive = static_cast<ZvChunk*>(m_file->DetachBuffer());
    m_record->block = m_archive;
    m_record->blockSize = size;
    // The archive is checked against the size read: a cut or broken file is refused whole.
    if (!ZvZVCA_Initialize(m_archive, nullptr, nullptr, size))
        return LoadFailed("the file is no chunk archive", -1);
    DATABANKENTRYINFO& r = *m_record;
    r.entryCount = 0;
    r.object3DCount = 0;
    m_listCount = int(ZvZVCA_GetNumList(m_archive));
    uint64_t entries = 0;
    for (int l = 0; l < m_listCount; ++l) entries += ZvZVCA_GetNumCnkUnderList(m_archive, unsigned(l));
    // The cap keeps the count inside int and the byte size below inside unsigned: with 16-byte
    // entries, 16,777,215 of them come to 268,435,440 bytes.
    if (entries > 0xFFFFFFu) return LoadFailed("the archive lists too many chunks", -1);
    r.entryCount = int(entries);
    if (r.entryCount) {
        r.entries = static_cast<DATABANK_ENTRY*>(ZvHeapAlloc(unsigned(entries * sizeof(DATABANK_ENTRY)), 0));
        if (!r.entries) return LoadFailed("no memory for its entries", -1);
        memset(r.entries, 0, size_t(entries) * sizeof(DATABANK_ENTRY));
    }
    m_list = 0;
    m_nextChunk = 0;
    m_nextEntry = 0;
    m_step = 3;
    return 2;
}

// Returns 1, so the job counts as finished and not as nothing done; the bank's state tells a
// failed load from a good one. With an index of 0 or more the entry number is printed and `why`
// may be null.
int CDataManager::LoadFailed(const char* why, int index) {
    if (index >= 0)
        ZvPrint("couldn't init databank (%s,%d)\n", DataBankTypeTable[m_fileBank].name, index);
    else
        ZvPrint("couldn't init databank (%s): %s\n", DataBankTypeTable[m_fileBank].name, why);
    DATABANKENTRYINFO& r = *m_record;
    ReleaseEntries(&r);
    SetState(r, kBankNotLoaded);
    // Before EntryOpen the buffer still belongs to the file, afterwards to the record. Taking it
    // from whichever holds it, before the file is deleted, leaves one owner and avoids a double
    // free.
    const uint32_t size = r.block ? r.blockSize : (m_file ? m_file->GetSize() : 0);
    void* block = r.block ? r.block : (m_file ? m_file->DetachBuffer() : nullptr);
    r.block = nullptr;
    r.blockSize = 0;
    delete m_file;
    m_file = nullptr;
    // Containers made from it may still be waiting for their deletion.
    if (block) Retire(block, size);
    return 1;
}

void CDataManager::_entry1Data(DATABANK_ENTRY* entry, ZvChunk* chunk) {
    entry->object = nullptr;
    entry->kind = kDataNone;
    if (!chunk) return;
    const int kind = DataKindOfTag(chunk->Tag());
    entry->kind = kind;
    // Renderer containers get the payload alone, while CDataContainer gets the whole chunk,
    // because it finds its data through the header.
    void* data = chunk->Data();
    const uint32_t size = chunk->dataSize;
    const uint32_t whole = uint32_t(chunk->Size());
    const int bind = m_bind;
    switch (kind) {
    case kDataModel:
    case kDataVrModel:
        // The table is set outside the model and would stay in force after it, so the default is
        // put back at once; otherwise models made elsewhere could pick up this bank's flags.
        QbQxSetShaderFlagTable(m_record->shaderFlagTable);
        entry->object = new QbModel(data, size, unsigned(bind));
        QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
        break;
    case kDataMotion:
    case kDataMaterialMotion: entry->object = new QbMotion(data, size); break;
    case kDataTexture:
    case kDataTextureSurface:
    case kDataDDM: entry->object = new QbTexture(data, size, 0); break;
    case kDataCameraMotion: entry->object = new QbCameraMotion(data, size); break;
    case kDataLightMotion: entry->object = new QbLightMotion(data, size); break;
    case kDataMorphMotion: entry->object = new QbMorphMotion(data, size); break;
    case kDataMorphTarget: entry->object = new QbMorphTarget(data, size); break;
    case kDataQCCL:
    case kDataQBCL:
    case kDataEffect:
    case kDataEffectResource:
    case kDataQCSA:
    case kDataQCSC:
    case kDataQNFN:
    case kDataSound:
    case kDataArchive: entry->object = new CDataContainer(chunk, whole); break;
    default: break;  // texture references are made in the list's second pass
    }
}

int CDataManager::Entry02_01() {
    DATABANKENTRYINFO& r = *m_record;
    // m_nextChunk restarts in each list while m_nextEntry runs on through the whole bank. With
    // lists of 3 and 2 chunks, the second list fills entries 3 and 4, and m_firstEntryOfList is
    // then 3.
    if (m_nextChunk == 0) {
        m_chunksInList = int(ZvZVCA_GetNumCnkUnderList(m_archive, unsigned(m_list)));
        m_listTexture = nullptr;
        m_firstEntryOfList = m_nextEntry;
    }
    uint32_t bytes = 0;
    while (m_nextChunk < m_chunksInList) {
        ZvChunk* chunk = ZvZVCA_GetCnk(m_archive, unsigned(m_list), unsigned(m_nextChunk));
        const int kind = chunk ? DataKindOfTag(chunk->Tag()) : kDataNone;
        if (QbTextureSystemGetServerBusy() && (kind == kDataTexture || kind == kDataDDM)) return 2;
        DATABANK_ENTRY& e = r.entries[m_nextEntry];
        _entry1Data(&e, chunk);
        if (IsModel(e.kind)) ++r.object3DCount;
        if (e.kind == kDataTexture) {
            // A bank that owns a common slot publishes its texture there for references in other
            // banks too. Without a slot the texture serves only its own list, and the last one in
            // the list wins.
            const int slot = CommonTexSlotOfBank(m_bankNo);
            if (slot >= 0) {
                ZvErrorPrint("CommonTexRead[0201] %d %d\n", m_bankNo, slot);
                m_commonTex[slot] = static_cast<QbTexture*>(e.object);
            } else {
                m_listTexture = static_cast<QbTexture*>(e.object);
            }
        }
        if (e.kind == kDataSound && m_nextEntry == 0) {
            CDataContainer* sheet = static_cast<CDataContainer*>(e.object);
            if (sheet && !sheet->Failed()) SoundMgr_SeEntryPackExec(m_bankNo, sheet->GetData(), sheet->GetDataSize());
        }
        ++m_nextChunk;
        ++m_nextEntry;
        if (chunk) bytes += chunk->dataSize;
        // Tested after the chunk is made, so a chunk above the limit still goes through: two of
        // 600 KiB are both made in one step, and one of 3 MiB is not split.
        if (bytes >= kDataBytesPerStep) break;
    }
    if (m_nextChunk < m_chunksInList) return 2;
    // Texture references, now that the list's texture is known.
    for (int i = m_firstEntryOfList; i < m_nextEntry; ++i) {
        if (r.entries[i].kind != kDataTextureRef) continue;
        ZvChunk* chunk = ZvZVCA_GetCnk(m_archive, unsigned(m_list), unsigned(i - m_firstEntryOfList));
        if (!chunk) continue;
        QbTexture* t = new QbTexture(chunk->Data(), chunk->dataSize, m_listTexture, m_commonTex, kCommonTexBanks);
        // A reference that did not complete becomes an empty entry, and the failure check in
        // Entry02_02 skips empty entries, so it costs the texture and not the whole bank.
        if (!(t->m_status & kZvStatusDone)) {
            t->Destroy();
            t = nullptr;
        }
        r.entries[i].object = t;
    }
    m_nextChunk = 0;
    if (++m_list >= m_listCount) m_step = 4;
    return 2;
}

int CDataManager::Entry02_02() {
    if (QbTextureSystemGetServerBusy() && !QbTextureSystemGetLoadBackGroundCopy()) return 2;
    DATABANKENTRYINFO& r = *m_record;
    if (_entryBankObject3D(m_bankNo, &r)) WarmUp(&r);
    delete m_file;
    m_file = nullptr;
    for (int i = 0; i < r.entryCount; ++i) {
        const DATABANK_ENTRY& e = r.entries[i];
        // A single failed container refuses the whole bank. The state is still loading here, so
        // the getters have shown none of it.
        if (HasObjectKind(e.kind) && e.object && e.object->Failed()) {
            ++m_step;
            return LoadFailed(nullptr, i);
        }
    }
    SetState(r, kBankLoaded);
    ++m_step;
    return 1;
}

int CDataManager::_entryBankObject3D(int bank, DATABANKENTRYINFO* r) {
    if (r->object3DCount == 0) return 0;
    r->objects3D = static_cast<DATABANK_OBJ3D*>(ZvHeapAlloc(unsigned(r->object3DCount) * sizeof(DATABANK_OBJ3D), 0));
    if (!r->objects3D) {
        r->object3DCount = 0;
        return 0;
    }
    const BankQddmAssign* table = VrBankQddmAssignTable(bank);
    // Both cursors only move forward, pairing the nth plain model with the nth texture reference:
    // for model, reference, model, reference the pairs are (0, 1) and (2, 3).
    int model = 0, texture = 0;
    for (int k = 0; k < r->object3DCount; ++k) {
        DATABANK_OBJ3D& o = r->objects3D[k];
        o = {nullptr, -1, -1};
        while (model < r->entryCount && !IsModel(r->entries[model].kind)) ++model;
        if (model >= r->entryCount) break;
        const DATABANK_ENTRY& m = r->entries[model];
        QbModel* qm = static_cast<QbModel*>(m.object);
        if (m.kind == kDataModel) {
            while (texture < r->entryCount && r->entries[texture].kind != kDataTextureRef) ++texture;
            QbTexture* t = texture < r->entryCount ? static_cast<QbTexture*>(r->entries[texture].object) : nullptr;
            if (qm && !qm->Failed()) o = {new QbObject3D(qm, nullptr, t), int16_t(model), int16_t(texture < r->entryCount ? texture : -1)};
            // The cursor moves on even past a failed model, or the next model would take the
            // texture meant for it.
            if (texture < r->entryCount) ++texture;
        } else {
            // Models of the other kind ignore the order and look up their texture entry by object
            // number k. kQddmEmpty leaves the slot without an object, while an index outside the
            // entries gives an object without a texture.
            const int e = table && k < table->count ? table->entries[k] : kQddmNone;
            if (e != kQddmEmpty && qm && !qm->Failed()) {
                QbTexture* t = e >= 0 && e < r->entryCount ? static_cast<QbTexture*>(r->entries[e].object) : nullptr;
                o = {new QbObject3D(qm, nullptr, t), int16_t(model), int16_t(e >= 0 && e < r->entryCount ? e : -1)};
            }
        }
        ++model;
    }
    return 1;
}

int CDataManager::Free00(int bank, int force) {
    if (!InRange(bank) || StateOf(m_bank[bank]) != kBankLoaded) return 0;
    DATABANKENTRYINFO& r = m_bank[bank];
    if (!force) {
        // The last reference frees the bank: from a count of 2, the first call returns 0 with the
        // bank still loaded and the second frees it.
        SetRef(r, RefOf(r) - 1);
        if (RefOf(r) > 0) return 0;
    }
    FreeBank(bank);
    return 1;
}

void CDataManager::ReleaseEntries(DATABANKENTRYINFO* r) {
    // Undone in the reverse order of creation: the 3D objects use the models and textures, so they
    // go first. The loops also test the table pointers, because the entry count is already set
    // when the allocation of its table fails.
    for (int k = r->object3DCount - 1; k >= 0 && r->objects3D; --k) {
        DestroyContainer(r->objects3D[k].object);
        r->objects3D[k] = {nullptr, -1, -1};
    }
    if (r->objects3D) ZvHeapFree(r->objects3D, 0);
    r->objects3D = nullptr;
    for (int i = r->entryCount - 1; i >= 0 && r->entries; --i) {
        DATABANK_ENTRY& e = r->entries[i];
        if (e.object && HasObjectKind(e.kind)) DestroyContainer(e.object);
        e.object = nullptr;
        e.kind = kDataNone;
    }
    if (r->entries) ZvHeapFree(r->entries, 0);
    r->entries = nullptr;
    r->entryCount = 0;
    r->object3DCount = 0;
}

void CDataManager::FreeBank(int bank) {
    DATABANKENTRYINFO& r = m_bank[bank];
    SetRef(r, 0);
    SetState(r, kBankFreeing);
    ZvPrint("free : %s\n", DataBankTypeTable[bank].name);
    // Must come before ReleaseEntries, which clears the kind tested here and frees the table.
    if (r.entryCount > 0 && r.entries[0].kind == kDataSound) SoundMgr_SeFreePackExec(bank);
    ReleaseEntries(&r);
    const int slot = CommonTexSlotOfBank(bank);
    if (slot >= 0) {
        ZvErrorPrint("CommonTexDelete %d %d\n", bank, slot);
        // Cleared so that texture references made later are not given the destroyed texture.
        m_commonTex[slot] = nullptr;
    }
    if (r.block) Retire(r.block, r.blockSize);
    r.block = nullptr;
    r.blockSize = 0;
    SetState(r, kBankNotLoaded);
}

// ---- flat functions -------------------------------------------------------------------------

void DataMgr_Init() {
    delete g_pDataMgr;
    g_pDataMgr = new CDataManager;
    g_pDataMgr->Init();
}

void DataMgr_Finish() {
    if (!g_pDataMgr) return;
    g_pDataMgr->Finish();
    delete g_pDataMgr;
    g_pDataMgr = nullptr;
}

QbContainer* DataMgr_GetData(int bank, int n) { return g_pDataMgr ? g_pDataMgr->GetData(bank, n) : nullptr; }
int DataMgr_GetDataNum(int bank) { return g_pDataMgr ? g_pDataMgr->GetDataNum(bank) : 0; }
QbObject3D* DataMgr_GetObject3D(int bank, int n) { return g_pDataMgr ? g_pDataMgr->GetObject3D(bank, n) : nullptr; }
QbObject3D* DataMgr_DuplicateObject3D(int bank, int n) {
    return g_pDataMgr ? g_pDataMgr->DuplicateObject3D(bank, n) : nullptr;
}
int DataMgr_GetKind(int bank, int n) { return g_pDataMgr ? g_pDataMgr->GetKind(bank, n) : kDataNone; }
int IsLoadDataBank(int bank) { return g_pDataMgr ? g_pDataMgr->IsLoadDataBank(bank) : 0; }
// A bank outside the table reports type -1 here and a bind value of 1 below.
int GetDataBankType(int bank) { return InRange(bank) ? DataBankTypeTable[bank].loadType : -1; }
int GetDataBankBind(int bank) { return InRange(bank) ? DataBankTypeTable[bank].bind : 1; }

void DataMgr_FrameEnd() {
    ++s_frameEnds;
    if (g_pDataMgr) g_pDataMgr->ReleaseRetiredBlocks();
}
