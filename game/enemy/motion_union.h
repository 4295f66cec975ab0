// The motion controller of every animated character: the current motion, up to three earlier
// motions fading out over the blend (hokan) frames, five additive blend motions per motion, a
// node remap from the motion skeleton to the displayed one, a left/right mirror, and root
// motion taken out of the node matrices and handed to the owner as a displacement.
//
// Not a task: its owner calls Pre (advance), then its own logic (ChangeMotion, the end flags),
// then Main (pose and node matrices) once a frame. Shots are allocated once by AttachModel;
// Pre, Main and ChangeMotion allocate nothing.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "renderer/qb_object3d.h"

class QbModel;
class QbMotion;
class QbObject3D;
struct QbPostureShot;
struct QbQxMatrixShot;
struct QXS_TRS;

// Default number of blend frames of a change.
extern const float g_MotUnion_Hokan;
// Nonzero (the default): Main reuses what the last frame built (the previous pose's matrices,
// the rest pose only where no motion node lands). Zero does all the work again each frame; the
// results are the same, which the tests check with it.
extern int g_MotUnion_ReuseWork;

constexpr int kMotionBlendSlots = 5;
constexpr int kMotionEarlierParts = 3;
constexpr int kMotionPartModels = 3;
constexpr int kMotionWholeModels = 2;
// Remap entries from here on name accessories, not skeleton nodes.
constexpr int kMotionRemapLimit = 1000;

// End modes of a blend slot; any other value frees the slot when its end is passed.
constexpr int kMotionBlendEndHold = 1;
constexpr int kMotionBlendEndWrap = 2;

// One additive blend motion.
struct SMotionBlendParts {
    QbMotion* motion;  // null: the slot is free
    float frame;
    int endMode;
    int ended;         // 1 in the frame its end was passed
    unsigned noRemap;  // evaluated straight on the display skeleton
    float speed;       // frames per 1/60 s

    SMotionBlendParts() { Init(); }
    void Init();
};

// One playing motion with its blend slots.
struct SMotionLinkParts {
    QbMotion* motion;  // null: nothing plays here
    float frame;
    float prevFrame;
    int endThisFrame;    // this frame's step reaches the end and no loop remains
    int endWithinBlend;  // the end lies within the step plus the blend frames, no loop remains
    unsigned noRemap;
    KfVectorQXGL cycleShift;  // root translation at the last frame minus that at the first
    float blendFrames;
    int loopCount;  // 1 play once and hold, n > 1 n times, 0 or less without end
    int wrapped;    // +1 wrapped past the end this frame, -1 past the start backwards
    float speed;
    float step;         // this frame's advance
    float weight;       // fade weight of an earlier motion, 0.999 down to 0
    float weightRate;   // decrease per 1/60 s
    float easedWeight;  // the weight the mix uses
    SMotionBlendParts blend[kMotionBlendSlots];

    SMotionLinkParts() { Init(0); }
    // All but the blend slots, which only a nonzero argument resets.
    void Init(unsigned blendInit);
    void BlendInit();
    // Predicts the end for this frame's step; 1 when the step reaches it.
    int LoopCheck();
    // Advances frame, blend slots and fade weight unless held.
    void FrameInc(unsigned hold, unsigned unused);
};

// One motion request; callers keep tables of them.
struct SMotionParam {
    int bank;  // < 0: the controller's default bank
    int motionNo;
    unsigned blend;  // cross-fade from the current pose
    float startRatio;
    float speed;
    unsigned noRemap;
    int loopCount;  // negative is taken as 0
};
static_assert(sizeof(SMotionParam) == 28, "seven words");

class CMotionUnion {
public:
    CMotionUnion();
    CMotionUnion(const CMotionUnion&) = delete;
    CMotionUnion& operator=(const CMotionUnion&) = delete;
    virtual ~CMotionUnion();

    virtual void Pre();
    virtual void Main();
    // The root displacement of this frame; 0 (the output untouched) right after a change or
    // without a current motion.
    virtual int GetMotionDiff(KfVectorQXGL* out);
    virtual QbObject3D* GetQbObject3D();
    virtual QbQxMatrixShot* GetMatShot();
    // Node queries answer a node outside the shot as the root node; x, y and z are written.
    virtual void GetNodePos(KfVectorQXGL& out, int node);
    virtual void GetPrevNodePos(KfVectorQXGL& out, int node);
    // Starts the loads of last frame's matrices of these nodes (and the root's): a crowd's
    // previous poses are out of the cache by the time the wall probes read them.
    void PrefetchPrevNodes(const int* nodes, int count) const;
    virtual void GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frameNo);
    virtual void GetNodeMatrix(KfMatrixQXGL& out, int node);
    virtual void GetPrevNodeMatrix(KfMatrixQXGL& out, int node);
    virtual void GetNodePostureShot(QXS_TRS& out, int node);
    // 1, or 0 when the bank holds no such motion (nothing changes but the blend frames).
    virtual int ChangeMotion(int motionNo, unsigned blend, float startRatio, float speed, int bank, unsigned noRemap);
    virtual void ChangeMotion2(const SMotionParam& param);
    // Hooks: before a motion replaces the current one; after the very first motion started,
    // with the root's translation in its start pose; before the node matrices are built (may
    // install node callbacks on the display model); on the mixed pose; on the node matrices.
    virtual int Approach();
    virtual void FirstApproach(KfVectorQXGL* move);
    virtual void SetUserCallBack();
    virtual void EditPostureShotMaster(QbPostureShot* posture);
    virtual void EditMatrixShot(QbQxMatrixShot* shot);
    // Nonzero: every part model; zero: the first whole model, else the second, else the parts.
    virtual void DrawObjDisp(int all);

    // Takes the models (owned from now on; the main model must be given, parts and wholes are
    // arrays of 3 and 2 or null) and allocates the shots for the display model: the first part
    // model, else the main model. 0, with no shots, when a model has no node tree or the heap
    // is full.
    int AttachModel(QbObject3D* main, QbObject3D* const* parts = nullptr, QbObject3D* const* wholes = nullptr);
    // Makes `disp` (held elsewhere; not owned for it) the display model: the shots are freed,
    // the previous display model's node callbacks removed, and new shots sized for `disp` (the
    // motion-skeleton posture for the main model) made from its rest pose. 0, with no shots,
    // without a node tree on either or when the heap is full.
    int SetDispObject(QbObject3D* disp);

    void Init() { LinkInit(1), MyInit(1); }
    void MyInit(unsigned blendInit) { m_current.Init(blendInit); }
    void LinkInit(unsigned blendInit);
    void InitBlendParam() { m_current.BlendInit(); }

    // The blend frames of the next change, at least one frame step; the current part's end
    // prediction uses them at once.
    void SetHokanFrame(float frames);
    // Frames counted from the current motion's start; nothing or 0 without one.
    void SetFrameNo(float frame);
    float GetFrameNo() const;
    void SetFramePer(float ratio);
    float GetFramePer() const;
    float GetNowFrameLength() const;

    // Blend slots 0 .. 4 of the current motion.
    void StartBlendMotion(int bank, int motionNo);
    void SetBlendMotSpeed(float speed, int slot);
    float GetBlendMotSpeed(int slot) const;
    int IsBlendMotionEnded(int slot) const;

    // Root removal subtracts the reference's root instead of this one's. The reference is
    // cleared when it is destroyed first.
    void SetRootReference(CMotionUnion* reference);
    CMotionUnion* GetRootReference() const { return m_rootRef; }
    // Display node i follows motion-skeleton node table[i]; the table stays the caller's.
    void SetRemapTable(const int* table, int count) { m_remapTable = table, m_remapCount = table ? count : 0; }
    // A table of `count` (a, b) pairs for the mirror, owned by the controller; null (and no
    // table) when the heap is full or count is not positive. The owner fills it.
    int* AllocMirrorPairs(int count);

    QbMotion* GetMotion() const { return m_current.motion; }
    QbObject3D* GetDispModel() const { return m_dispModel; }

    SMotionLinkParts m_current;
    SMotionLinkParts m_earlier[kMotionEarlierParts];  // 0 is the most recent
    QbQxMatrixShot* m_matShot;         // this frame's node matrices, root removed
    QbQxMatrixShot* m_prevMatShot;     // last frame's pose
    QbQxMatrixShot* m_scratchMatShot;  // GetNodePosByFrameNo's work
    QbNodeShare m_matShare;  // the display model waiting on m_matShot's matrices
    KfVectorQXGL m_root;               // root translation taken out by the last removal
    KfVectorQXGL m_prevRoot;
    KfVectorQXGL m_spare;
    QbPostureShot* m_resultPosture;  // this frame's mixed pose (display skeleton)
    QbPostureShot* m_workPosture;    // one motion's pose (display skeleton)
    QbPostureShot* m_remapPosture;   // one motion's pose (motion skeleton)
    int m_paused;                    // frames, blend slots and fades hold
    int m_endWithinBlend;            // the current part's flags, copied in Pre
    int m_endThisFrame;
    int m_endCount;  // ends reached (loops included) since the last change
    float m_firstStartFrame;
    int m_root3D;  // root removal takes out y as well
    QbObject3D* m_mainModel;
    int m_subModelBank;
    int m_partEntry[kMotionPartModels];    // negative: none
    int m_wholeEntry[kMotionWholeModels];  // negative: none
    QbObject3D* m_partModel[kMotionPartModels];
    QbObject3D* m_wholeModel[kMotionWholeModels];
    int m_partsTableNo;  // negative: none
    int m_modelIndex;    // the main model's entry in its bank; negative: none
    QbObject3D* m_dispModel;
    float m_blendFrames;  // of the next change
    float m_frameAtStart;
    int m_motionChanged;  // from a change to the end of the next Main
    int m_defaultBank;
    int m_motionNo;
    int m_firstFrame;  // the next Pre advances nothing
    int m_mirror;
    CMotionUnion* m_rootRef;
    int m_rootRemoval;
    int m_keepBlends;
    const int* m_remapTable;
    int m_remapCount;
    int* m_mirrorPairs;  // m_mirrorPairCount (a, b) pairs
    int m_mirrorPairCount;
    // m_scratchMatShot holds the result posture's node matrices as the last Main built them,
    // before callbacks and root removal: the next Main's previous pose.
    int m_poseKept;
    // The display model's node loop depends only on the posture (no kept or IK nodes).
    int m_poseReusable;

private:
    bool HasShots() const { return m_matShot != nullptr; }
    void FreeShots();
    void DestroyModels();
    int RootNode() const;
    // One motion's pose at a frame into `dst` (display skeleton), remapped unless told not to.
    void EvaluateMotion(QbPostureShot* dst, const QbMotion* motion, float frame, unsigned noRemap);
    void ApplyBlends(QbPostureShot* work, const SMotionLinkParts& part);
    void RootTranslation(KfVectorQXGL* out, const QbMotion* motion, float frame) const;
    void RootDiff(KfVectorQXGL* out, const SMotionLinkParts& part) const;
    void NodeOffset(KfVectorQXGL& out, QbQxMatrixShot* shot, int node) const;
    void Mirror(QbPostureShot* posture) const;
    // This frame's previous pose: last frame's kept build, else built again.
    void MakePrevPose(const QbModel* disp);

    // The controllers whose root reference is this one, linked through m_nextReferrer.
    CMotionUnion* m_referrers;
    CMotionUnion* m_nextReferrer;
};
