// The QX model spangle (kind 0): one QX model posed by a node motion (optionally linked from the
// previous one), a morph motion or a material motion, with per-spangle material colour, blend,
// UV scroll, texture-surface substitution and render-state control; and its node queries, which
// let effects sit on a node. RykCordinateObject is the form the game builds in place over a
// renderer model as an effect trunk's placement reference.
#pragma once

#include <cstdint>

#include "qxlib/Material/qxmaterial.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_qx_essence.h"

class RykEssenceModel;

constexpr uint32_t kRykAttrMotionLink = 0x2000000;
constexpr int kRykUVStages = 8;

class RykQXSpangleObject : public RykSpangleObject {
public:
    RykQXSpangleObject();
    ~RykQXSpangleObject() override;

    int AttachResource(RykEssenceBase* essence) override;
    float GetDistanceToCamera(RykCamera* camera) override;
    float GetZDistanceToCamera(RykCamera* camera) override;
    int GetNodeMatrix(RyMatrix* out, unsigned index) override;
    int GetNodeConverted(RyMatrix* out, const RyMatrix* base, int index) override;
    int GetNodeMatrix(RyMatrix* out, char* name) override;
    int GetNodeConverted(RyMatrix* out, const RyMatrix* base, char* name) override;
    // The node's translation at the frame; 0 and identity without a node motion or object.
    int GetCalculateMotionMoved(RyMatrix* out, unsigned node, float frame) override;
    void ServerDraw(unsigned char pass) override;
    void SetUV(unsigned index, float u, float v) override;
    void ClearUV() override;
    void AddUV(unsigned index, float du, float dv) override;
    int InitMultiDrawObject(int count, RyMatrix* matrices) override;
    void DirectDrawInitial(RyMatrix* matrix) override;

    void ControlMaterial();
    int DrawMultiDrawObject(uint32_t mask, uint32_t low, uint32_t high);

    static RykSpangleBase* SetUp();
    static unsigned GetId() { return kRykSpangleQXObject; }

    QXS_OBJECT* m_pObject;
    QXS_TEXLIST* m_pTexList;
    void* m_pSurfaceMemory;
    QXS_TEXLIST* m_pSurfaceList;
    QXS_TRS* m_pTrsPosed;
    QXS_TRS* m_pTrsCurrent;
    QXS_TRS* m_pTrsLink;
    QXS_MATRIX* m_pMatrixList;
    QXS_MATRIX* m_pPalette;
    QXS_MATRIX* m_pViewPalette;
    uint32_t* m_pNodeStatus;
    float* m_pMorphWeights;
    QXS_OBJECT* m_pMorphWork;
    QXS_MORPHTARGETLIST* m_pMorphTargets;
    QXS_NODENAMELIST* m_pNodeNames;
    int m_ownsMorphWork;
    int m_ownsMorphWeights;
    int m_lastMotionKind;
    QXS_MOTION* m_pNodeMotion;
    QXS_MOTION* m_pMorphMotion;
    QXS_MOTION* m_pMaterialMotion;
    QXS_OBJECT* m_pMaterialObject;
    RyMatrix m_worldCopy;
    uint32_t m_subFlags[2];  // low, high
    float m_uv[kRykUVStages][2];
    int m_uvSet;
    QXS_MOTION* m_pLinkMotion;
    int m_instanceCount;
    QXS_MATRIX** m_ppInstancePalettes;
    uint32_t** m_ppInstanceStatus;
    RyMatrix* m_pInstanceMatrices;
    RykEssenceModel* m_pModel;
    // Shadow switches (0 at construction: a model with a motion casts, every model receives).
    uint32_t m_shadowCast;            // drawn into shadow maps even without a motion
    uint32_t m_shadowNoCastAnimated;  // not drawn into them with a motion
    uint32_t m_shadowNoReceive;       // never takes a shadow map

private:
    void AttachModel(RykEssenceModel* model);
    void AttachMotion(RykEssenceQXBase* essence);
    void AttachTexture(RykEssenceBase* essence);
    void AttachMorphTargets(RykEssenceBase* essence);
    void Pose();
    const QXS_TEXLIST* SurfaceTextures();
    void FreeInstances();
};

class RykCordinateObject : public RykQXSpangleObject {
public:
    RykCordinateObject();
    // Entry `index` of the external node list when one is set (only below the object's node
    // count), else the object's node.
    int GetNodeMatrix(RyMatrix* out, unsigned index) override;

    RyMatrix* m_pExternalNodes;
};

// Called after every draw of a QX spangle object, with the spangle and the user pointer.
typedef void (*RykObjectCallback)(RykQXSpangleObject* spangle, void* user);
void RykObjectSetCallback(RykObjectCallback callback, void* user);

extern int RykFragParaLight;
void RykFragParaLightSet(int n);
int RykFragParaLightGet();
void RykFragParaLightInit();

extern uint32_t g_nMaterialFlag;
QXE_BOOL UserMaterialCallBack(QXS_DRAWCALLBACK_VAL* value);
void BackUserMaterialCallBack();
