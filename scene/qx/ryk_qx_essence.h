// Essences made from QX data chunks ("QVIF" files): a model with the work arrays every spangle
// that draws it shares, node, morph and material motions, camera motions, lights and morph
// targets. Also the two process-wide switches every model attach reads: the attach-time shader
// build switch and the table of shader profiles to register.
#pragma once

#include <cstdint>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxobject.h"
#include "scene/kernel/ryk_essence.h"

// Type tags of the QX essence kinds (memory order, as spangles compare them).
constexpr uint32_t kRykTypeModel = ZvTag("QXOB");
constexpr uint32_t kRykTypeMotion = ZvTag("QXMO");
constexpr uint32_t kRykTypeCameraMotion = ZvTag("QXMC");
constexpr uint32_t kRykTypeLightData = ZvTag("QXLD");
constexpr uint32_t kRykTypeMorphTarget = ZvTag("QXMT");

// Motion kinds of RykEssenceMotion.
constexpr int kRykMotionNode = 0;
constexpr int kRykMotionMorph = 1;
constexpr int kRykMotionMaterial = 2;

// State-word bit of a model essence that has been attached.
constexpr uint16_t kRykStateAttached = 0x0004;

class RykEssenceQXBase : public RykEssenceBase {
public:
    unsigned GetMatchingId() override;  // "QXIF"
};

class RykEssenceModel : public RykEssenceQXBase {
public:
    RykEssenceModel();
    ~RykEssenceModel() override;

    // 1, or 0 when already attached, when the data is no QX model the whole-file check
    // accepts, or when an array cannot be allocated (then nothing stays allocated).
    int AttachChunkData(RyChunk* chunk) override;
    // The caller's object and lists (morph targets may be null); its GL buffers stay alone.
    int AttachModelData(QXS_OBJECT* object, QXS_MORPHTARGETLIST* morphTargets, QXS_TEXFILELIST* textures);

    int m_external;
    QXS_OBJECT* m_pObject;  // drawn: a GL-buffer-bound copy, the source (with morph targets), or the caller's
    QXS_TEXFILELIST* m_pTexFileList;
    QXS_MORPHTARGETLIST* m_pMorphTargets;
    QXS_NODENAMELIST* m_pNodeNames;
    QXS_OBJECT* m_pSource;
    QXS_TRS* m_pTrsPosed;
    QXS_TRS* m_pTrsCurrent;
    QXS_TRS* m_pTrsLink;
    QXS_MATRIX* m_pMatrixList;
    QXS_MATRIX* m_pPalette;
    QXS_MATRIX* m_pViewPalette;
    uint32_t* m_pNodeStatus;
    QXS_OBJECT* m_pMorphWork;
    float* m_pMorphWeights;

private:
    int AllocateMorph(bool registerTable);
    int AllocateWork();
    void Release();
};

class RykEssenceMotion : public RykEssenceQXBase {
public:
    explicit RykEssenceMotion(int kind);
    int AttachChunkData(RyChunk* chunk) override;

    QXS_MOTION* m_pMotion;
    int m_kind;
};

class RykEssenceCameraMotion : public RykEssenceQXBase {
public:
    RykEssenceCameraMotion();
    int AttachChunkData(RyChunk* chunk) override;

    QXS_MOTION* m_pMotion;
    QXS_CAMERAPTR* m_pCamera;
};

class RykEssenceLightData : public RykEssenceQXBase {
public:
    RykEssenceLightData();
    int AttachChunkData(RyChunk* chunk) override;

    QXS_LIGHTPTR* m_pLight;
    QXS_MOTION* m_pMotion;
};

class RykEssenceMorphTarget : public RykEssenceQXBase {
public:
    RykEssenceMorphTarget();
    int AttachChunkData(RyChunk* chunk) override;

    QXS_MORPHTARGETLIST* m_pTargets;
};

// The deciding tag of a chunk's QX data (as stored, little-endian), 0 when it is no QX data
// or the whole-file check refuses it.
uint32_t GetQXDataInstanceType(RyChunk* chunk);
// The essence factory for "QVIF" chunks: a new, unattached essence of the chunk's kind, or null.
RykEssenceBase* SetUpQXDataInstance(RyChunk* chunk);
unsigned essenceModel_GetMatchingID();  // "QVIF"

// Attach-time shader builds: non-zero stops them.
extern int g_RykBuildShaderNotSynch;
void RykSetBuildShaderSynchMode(int value);
int RykGetBuildShaderSynchMode();

// Pairs {profile flags, option flags}, ended by {-1, -1}.
struct RykShaderRegistEntry {
    uint32_t profile;
    uint32_t option;
};
extern const RykShaderRegistEntry DefaultRykShaderRegistDrawObjTbl[];
extern const RykShaderRegistEntry* g_RykShaderRegistDrawObj;
// 1 installed (kept by pointer); 0 for null or no end pair among the first 129 entries.
int RykSetShaderRegistDrawObj(const RykShaderRegistEntry* table);
const RykShaderRegistEntry* RykGetShaderRegistDrawObj();
// The last positive result of registering every table entry for the object, or -1.
int RykRegistObjectShaderProfilesGL(const QXS_OBJECT* object);
// Builds the pending standard-shader profiles from "STD_SHADER_DATA_BUFF" unless attach-time
// builds are off or nothing is registered under that name.
void RykBuildShaderFromTransfer();

// The record registered under "STD_SHADER_DATA_BUFF".
struct RykStdShaderData {
    void* work;
    const char* vertex;
    const char* fragment;
    int vertexSize;
    int fragmentSize;
};

// The QX data of a chunk and its size.
inline uint8_t* RykChunkData(RyChunk* chunk) { return chunk->Data(); }
inline uint32_t RykChunkDataSize(const RyChunk* chunk) { return chunk->dataSize; }

// Essence queries (kernel utilities over the QX essences).
float RykMotionGetMaxFrame(RykEssenceBase* essence);
float RykCameraMotionGetMaxFrame(RykEssenceBase* essence);
float RykLightMotionGetMaxFrame(RykEssenceBase* essence);
float RykZeroZedozoMotionGetMaxFrame(RykEssenceBase* essence);
