// The data manager: the game's 265 data banks, each a chunk archive "<bank>.bnk" on "data+"
// whose chunks become renderer and data containers, loaded and freed in steps over frames
// (at most 1 MiB of chunks a frame), with references, the mild and English substitutes, the
// common texture lists, and one ready-to-draw 3D object per model.
#pragma once

#include <cstdint>

#include "game/core/bank_table.h"
#include "renderer/qb_qxobject.h"

class QbContainer;
class QbObject3D;
class QbTexture;
class ZvFile;
struct ZvChunk;

constexpr int kDataBankCount = kBankCount;

// Entry kinds by their chunk's tag.
enum DataKind {
    kDataNone = 0, kDataModel = 1, kDataMotion = 2, kDataMaterialMotion = 3, kDataTexture = 4,
    kDataTextureSurface = 5, kDataQCCL = 6, kDataQBCL = 7, kDataCameraMotion = 8, kDataLightMotion = 9,
    kDataEffect = 10, kDataEffectResource = 11, kDataQCSA = 12, kDataQCSC = 13, kDataQNFN = 14,
    kDataMorphMotion = 15, kDataMorphTarget = 16, kDataTextureRef = 17, kDataSound = 18, kDataDDM = 19,
    kDataVrModel = 20,
    // A nested chunk archive (a game font's), kept whole as data for its user to relocate.
    kDataArchive = 21,
};
// The kind of a chunk tag (0 for a tag the banks do not use).
int DataKindOfTag(uint32_t tag);

// Load states (bits 0 to 2 of a record's state word); the reference count is bits 3 to 10.
enum { kBankNotLoaded = 0, kBankLoading = 1, kBankLoaded = 2, kBankFreeing = 3 };

struct DATABANK_ENTRY {
    QbContainer* object;
    int kind;
};

struct DATABANK_OBJ3D {
    QbObject3D* object;
    int16_t model;
    int16_t texture;
};

struct DATABANKENTRYINFO {
    int entryCount;
    DATABANK_ENTRY* entries;
    int object3DCount;
    DATABANK_OBJ3D* objects3D;
    uint32_t state;
    const QbQxShaderFlag* shaderFlagTable;
    // The bank file's block: the texture entries read their images from it until uploaded,
    // so it stays until the bank is freed and its containers are gone.
    void* block;
    uint32_t blockSize;
};

// One data job: sub-type 1 load, 2 free, 3 free all of a load type, 4 free all; the parameter
// holds the bank (bits 0 to 15), the force flags (28, 29) and the bind flag (30).
struct DATABANK_JOB {
    int subType;
    int param;
};
enum { kDataJobLoad = 1, kDataJobFree = 2, kDataJobFreeType = 3, kDataJobFreeAll = 4 };
constexpr int kDataJobBankMask = 0xFFFF;
constexpr int kDataJobForceShift = 28;
constexpr int kDataJobBindBit = 1 << 30;

// At most this much chunk data becomes containers per step.
constexpr uint32_t kDataBytesPerStep = 0x100000;

class CDataManager {
public:
    CDataManager();
    ~CDataManager();
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    void Init();
    void Finish();
    // One step: 0 nothing done (the job is finished), 1 finished, 2 continues.
    int DoAJob(const DATABANK_JOB* job);

    QbContainer* GetData(int bank, int n) const;
    int GetDataNum(int bank) const;
    int GetObject3DNum(int bank) const;
    QbObject3D* GetObject3D(int bank, int n) const;
    QbObject3D* DuplicateObject3D(int bank, int n) const;
    int GetKind(int bank, int n) const;
    int IsLoadDataBank(int bank) const;
    int GetState(int bank) const;
    int GetReference(int bank) const;
    const QbQxShaderFlag* GetShaderDrawObjFlagTbl(int bank) const;
    // The load step the current job is at (-1 between jobs).
    int GetStep() const { return m_step; }
    QbTexture* GetCommonTexture(int slot) const { return slot >= 0 && slot < kCommonTexBanks ? m_commonTex[slot] : nullptr; }

    // Frees the blocks of banks freed before the renderer's last frame end (their containers
    // are deleted by then), once no texture upload is pending.
    void ReleaseRetiredBlocks();

    DATABANKENTRYINFO m_bank[kDataBankCount];

private:
    int Entry00();
    int Entry01();
    int EntryOpen();
    int Entry02_01();
    int Entry02_02();
    int Free00(int bank, int force);
    void FreeBank(int bank);
    void _entry1Data(DATABANK_ENTRY* entry, ZvChunk* chunk);
    int _entryBankObject3D(int bank, DATABANKENTRYINFO* record);
    void WarmUp(DATABANKENTRYINFO* record);
    // Ends a load that cannot go on: what it took is released and the bank is not loaded.
    int LoadFailed(const char* why, int index);
    void ReleaseEntries(DATABANKENTRYINFO* record);
    void Retire(void* block, uint32_t size);

    int m_kind;
    int m_param;
    int m_step;
    ZvFile* m_file;
    int m_bankNo;
    int m_bind;
    DATABANKENTRYINFO* m_record;
    ZvChunk* m_archive;
    int m_listCount;
    int m_chunksInList;
    int m_list;
    int m_nextChunk;
    int m_nextEntry;
    QbTexture* m_listTexture;
    int m_firstEntryOfList;
    int m_spare;
    int m_freeAllRunning;
    int m_fileBank;  // the substituted bank whose file is read
    QbTexture* m_commonTex[kCommonTexBanks];
    // Blocks of freed banks, chained through their own first words (the archive's header,
    // which nothing reads once the bank is gone) with the frame end count they were freed at.
    void* m_retired;
};

extern CDataManager* g_pDataMgr;

void DataMgr_Init();
void DataMgr_Finish();
QbContainer* DataMgr_GetData(int bank, int n);
int DataMgr_GetDataNum(int bank);
QbObject3D* DataMgr_GetObject3D(int bank, int n);
QbObject3D* DataMgr_DuplicateObject3D(int bank, int n);
int DataMgr_GetKind(int bank, int n);
int IsLoadDataBank(int bank);
int GetDataBankType(int bank);
int GetDataBankBind(int bank);
// The renderer's frame ended: blocks of banks freed before it can go.
void DataMgr_FrameEnd();
// The frame of a warm-up draw (nothing reaches the screen): a one-pixel scissor box, the earlier
// box kept in `box`, and QX light 0 a white parallel light towards -Z; the end puts the box back.
void DataMgr_BeginWarmUpDraw(int box[4]);
void DataMgr_EndWarmUpDraw(const int box[4]);
