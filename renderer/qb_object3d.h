// Model instances: one drawable instance of a loaded model with its motion, texture, morph,
// texture-layer scroll and draw parameters, its posed node matrices on demand (from the model,
// its motion, a link between two motions or a blended second motion, refined per node by
// calculation types and callbacks), and its draw operations, which queue model entries.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "renderer/qb_container.h"
#include "renderer/qb_matrixshot.h"

class QbModel;
class QbMotion;
class QbTexture;
class QbMorph;
class QbMorphMotion;
class QbEnv;
struct QbAttribute;
struct QbLightPack;
struct QXS_PLIABLEOBJ;

constexpr uint32_t kQbTagObject3D = ZvTag("QOBJ");
constexpr int kQbUvLayers = 20;
constexpr uint16_t kQbNodeHideBit = 4;

enum QbObject3DNodeCalculateType : int32_t {
    kQbCalcNone = -1,
    kQbCalcMultiply = 0,
    kQbCalcReplace = 1,
    kQbCalcTranslation = 2,
    kQbCalcRotation = 3,
    kQbCalcZeroTranslation = 4,
    kQbCalcUnitRotation = 5,
    kQbCalcZeroXY = 6,
    kQbCalcZeroYZ = 7,
    kQbCalcZeroXZ = 8,
    kQbCalcZeroX = 9,
    kQbCalcZeroY = 10,
    kQbCalcZeroZ = 11,
};

struct QbNodeCalculate {
    int32_t type;
    KfMatrixQXGL matrix;
};

class QbObject3D;

// A buffer of node matrices that models take lazily (QbObject3D::ShareNodeMatrix). The owner
// calls Settle before it writes the buffer again or frees it; a destroyed model leaves the list.
class QbNodeShare {
public:
    QbNodeShare() = default;
    QbNodeShare(const QbNodeShare&) = delete;
    QbNodeShare& operator=(const QbNodeShare&) = delete;
    ~QbNodeShare() { Settle(); }
    // Every waiting model takes its matrices now, except those listed in `again` with at least
    // as many nodes as they wait for (they are about to be handed the buffer once more).
    void Settle(QbObject3D* const* again = nullptr, const int* counts = nullptr, int n = 0);
    bool Empty() const { return !m_first; }

private:
    friend class QbObject3D;
    QbObject3D* m_first = nullptr;
};

class QbObject3D : public QbContainer {
    friend class QbNodeShare;

public:
    QbObject3D();
    explicit QbObject3D(QbModel* model);
    QbObject3D(QbModel* model, QbMotion* motion);
    QbObject3D(QbModel* model, QbTexture* texture);
    QbObject3D(QbModel* model, QbMotion* motion, QbTexture* texture);
    explicit QbObject3D(const QbObject3D* source);
    ~QbObject3D() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    // Resources.
    void SetModel(QbModel* model);
    void Set(QbModel* model, QbMotion* motion, QbTexture* texture);
    void SetMotion(QbMotion* motion);
    void SetTexture(QbTexture* texture);
    void SetTextureSurfaceNumber(int n) { m_textureSurface = n; }
    int GetTextureSurfaceNumber() const { return m_textureSurface; }
    void SetMorph(QbMorph* morph);
    void SetMorphMotion(QbMorphMotion* morph);
    void SetFrameMotion(float frame);
    float GetFrameMotion() const { return m_frame; }
    float GetFrameMotionMax() const;
    void SetFrameMorphMotion(float frame) { m_morphFrame = frame; }
    float GetFrameMorphMotionMax() const;
    int GetNodeCount() const;
    QbModel* GetModel() const { return m_model; }
    QbMotion* GetMotion() const { return m_motion; }

    // Texture-layer scroll: a negative layer is all; the index forms count layer n as n - 1.
    void SetUvOffset(float u, float v) { SetUvOffset(-1, u, v); }
    void SetUvOffset(int layer, float u, float v);
    void GetUvOffset(float* u, float* v) const { GetUvOffset(0, u, v); }
    void GetUvOffset(int index, float* u, float* v) const;
    void AddUvOffset(float du, float dv) { AddUvOffset(0, du, dv); }
    void AddUvOffset(int index, float du, float dv);

    // Link and blend.
    void SetLink(QbMotion* motion, float frame, float ratio);
    void SetLink(float frame, float ratio);
    void SetLink(float ratio);
    void ResetLink();
    void SetMotionBlend(QbMotion* motion, float frame);
    void SetMotionBlend(float frame);
    void ResetMotionBlend();
    void SetHigherRankMotionLink(uint32_t flag);
    uint32_t GetHigherRankMotionLink() const { return m_higherRank; }
    int MakeHigherRankMotionLinkShot();

    // Node matrices: 0 and identity for a node the model lacks.
    int GetNodeMatrix(KfMatrixQXGL* out, int node);
    int GetNodeConverted(KfMatrixQXGL* out, const KfMatrixQXGL* matrix, int node);
    int GetNodeConverted(KfMatrixQXGL* out, const KfVectorQXGL* position, const KfRotationWIN* rotation,
                         const KfVectorQXGL* scale, int node);
    int CopyNodeMatrix(const KfMatrixQXGL* matrices, int count);
    // CopyNodeMatrix put off until the matrices are read or drawn (a crowd's spare models are then
    // never copied into). The buffer's owner settles the share before it changes the matrices.
    int ShareNodeMatrix(QbNodeShare* share, const KfMatrixQXGL* matrices, int count);
    void SettleNodeMatrix() {
        if (m_share) SettleShared();
    }
    int SharedNodeCount() const { return m_share ? m_sharedCount : 0; }
    int GetNodePureTopMatrix(KfMatrixQXGL* out);
    int _calculateNodeMatrix();

    // Per-node calculation, callbacks, hiding; nodes out of range change nothing.
    KfMatrixQXGL* GetNodeCalculateMatrix(int node, int reset, int type);
    void SetNodeCalculateMatrixType(int node, int type);
    void ResetNodeCalculateMatrixType(int node) { SetNodeCalculateMatrixType(node, kQbCalcNone); }
    void ResetNodeCalculateMatrixTypeAll();
    int AddCallback(int node, uint32_t value);
    int DeleteAllCallback();
    int SetNodeHide(int node, int hide);

    int Attach(QbObject3D*) { return 1; }
    int Detach(QbObject3D*) { return 0; }
    int DetachAll() { return 1; }

    // Queuing into the current environment (all return 0).
    int Draw();
    int Draw(const KfVectorQXGL* position, const KfRotationWIN* rotation, const KfVectorQXGL* scale);
    int Draw(const KfMatrixQXGL* matrix);
    int DrawMultitude(const KfMatrixQXGL* matrices, int count);
    int DrawMultiMotion(const KfMatrixQXGL* matrices, int count, QbMotion** motions, const float* weights);
    int DrawChain(void* chain);
    int DrawShadowVolume();
    int DrawShadowVolume(const KfVectorQXGL* position, const KfRotationWIN* rotation, const KfVectorQXGL* scale);
    int DrawShadowVolume(const KfMatrixQXGL* matrix);
    int DrawVolume() { return DrawPushedNothing(); }
    int DrawVolumeEffector() { return DrawPushedNothing(); }
    void DrawDirectInitialPose(const KfMatrixQXGL* matrix, uint64_t flags);

    uint32_t m_lightMask;
    QbModel* m_model;
    QbTexture* m_texture;
    QbMotion* m_motion;
    float m_frame;
    int32_t m_textureSurface;
    QbMorph* m_morph;
    QbMorphMotion* m_morphMotion;
    float m_morphFrame;
    QbMotion* m_linkMotion;
    float m_linkFrame;
    float m_linkRatio;
    float m_u[kQbUvLayers];
    float m_v[kQbUvLayers];
    QbQxMatrixShot* m_drawShot;
    QbNodeFlag* m_nodeFlags;
    QXS_PLIABLEOBJ* m_pliable;
    uint32_t m_duplicate;
    uint32_t m_ragdoll;
    KfMatrixQXGL* m_ragdollMatrices;
    void* m_ragdollOverrides;
    float m_ragdollFrame;
    uint8_t m_drawControl[16];
    uint32_t m_drawControlIndex;
    QbObject3D* m_child;
    QbObject3D* m_sibling;
    void* m_userData;
    uint32_t m_userSize;
    uint32_t m_higherRank;
    QbMotion* m_blendMotion;
    float m_blendFrame;
    QbMotion* m_prevMotion;
    float m_prevFrame;
    QbQxMatrixShot* m_nodeShot;
    // A pending ShareNodeMatrix: m_sharedCount matrices at m_sharedNodes, the model linked into
    // its share's list through m_shareNext.
    QbNodeShare* m_share;
    QbObject3D* m_shareNext;
    const KfMatrixQXGL* m_sharedNodes;
    int32_t m_sharedCount;
    uint32_t m_dirty;
    uint32_t m_linkScratch;
    QbPostureShot* m_postureA;
    QbPostureShot* m_postureB;
    QbMotion* m_postureMotion;
    uint32_t m_postureLink;
    uint16_t* m_hide;
    QbNodeCalculate* m_calc;
    KfMatrixQXGL m_pureTop;
    uint32_t m_duplicateSource;

    // translate(position) x rotate XYZ(rotation) x scale(scale), each only when given.
    static KfMatrixQXGL Compose(const KfVectorQXGL* position, const KfRotationWIN* rotation, const KfVectorQXGL* scale);

private:
    void _initialize();
    void Start(QbModel* model, QbMotion* motion, QbTexture* texture);
    bool MakeNodeShot();
    void SettleShared();
    void LeaveShare();
    bool MakeCalcRecords();
    void FreeLinkMemory();
    void FreeNodeBlocks();
    int Queue(const KfMatrixQXGL* transform, int volume, const KfMatrixQXGL* matrices, int count, QbMotion** motions,
              const float* weights, void* chain);
    int DrawPushedNothing();
};

// The record a model entry draws from (in entry work, one per instance of the draw).
struct QbEnvEntryModel {
    uint32_t lightMask;
    QbModel* model;
    QbTexture* texture;
    QbMotion* motion;
    float frame;
    int32_t textureSurface;
    QbMorph* morph;
    QbMorphMotion* morphMotion;
    float morphFrame;
    QbMotion* linkMotion;
    float linkFrame;
    float linkRatio;
    float u[kQbUvLayers];
    float v[kQbUvLayers];
    QbQxMatrixShot* drawShot;
    QbNodeFlag* nodeFlags;
    QXS_PLIABLEOBJ* pliable;
    uint32_t duplicate;
    uint32_t ragdoll;
    KfMatrixQXGL* ragdollMatrices;
    void* ragdollOverrides;
    float ragdollFrame;
    uint8_t drawControl[16];
    QbEnvEntryModel* next;
    QbEnvEntryModel* parent;
    QbAttribute* attribute;
    QbLightPack* lightPack;
    uint32_t drawControlValue;
    QbQxMatrixShot* nodeShot;
    QbMotion** motions;
    const float* weights;
    const KfMatrixQXGL* matrices;
    int32_t matrixCount;
    void* chain;
    void* userData;
    uint32_t userSize;
};

extern const uint32_t _qb_draw_control_table[7];
