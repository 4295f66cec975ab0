// Stage articles: the create record, the article base with its drawing helpers and virtual
// operations, the intermediate bases (motion, morph, character, render-texture, effect) and the
// two components that hold several motions or several effect trunks for an article.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class CTrunk;
class QbEnv;
class QbMotion;
class QbMorphMotion;
class QbMorphTarget;
class QbObject3D;
class UfkTrunk;
struct QbQxMatrixShot;

// The twenty words a creator fills: the event script, the background sets, the multi-creates.
struct SArticleCreateParam {
    int32_t id;
    int32_t type;       // factory code 0..42
    int32_t variation;  // type-specific selector; 0 when the creator has none
    int32_t state;      // the article's initial state word
    float position[3];
    int32_t rotation[3];  // binary angles about X, Y, Z
    float scale[3];
    int32_t modelBank;
    int32_t modelIndex;   // negative: no own model
    int32_t motionBank;   // -1 none
    int32_t motionIndex;  // -1 none
    float startFrame;     // -1.0 none
    int32_t extraCount;   // records at `extra` (crowd types); 0 otherwise
    const void* extra;    // the script operation's words or the first placement record; or null
};

// Light scenes the articles select before they record.
constexpr int kLightSceneBackground = 1;
constexpr int kLightSceneCharacter = 2;
constexpr int kLightSceneEffect = 4;

// The cross-fade layer old articles draw into.
constexpr int kEnvCrossFade = 4;

// The motion of a data-bank entry, or none when the entry is absent or no motion.
QbMotion* ArticleMotionOf(int bank, int index);

// An owned effect trunk of a game object: advanced by the frame step with `matrix` copied in
// (the game scene current), deleted once ended when `deleteAtEnd` is set; post-stepped; drawn
// into the game scene from the unit matrix; deleted.
void ArticleTrunkExec(CTrunk** trunk, const KfMatrixQXGL* matrix, bool deleteAtEnd);
void ArticleTrunkPost(CTrunk* trunk);
void ArticleTrunkDraw(CTrunk* trunk);
void ArticleTrunkDrawInto(CTrunk* trunk, int env);
void ArticleTrunkDelete(CTrunk** trunk);
// Starts trunk `number` of the effect set on the trunk of `slot`, made when empty, placed by the
// coordinate object when one is given; a trunk that already played starts over. 0 when the set
// holds no data or the number none of its trunks.
int ArticleTrunkStart(CTrunk** slot, const class CAvpDiamante* set, int number,
                      class RykSpangleBase* coordinate = nullptr);
// A shot at a stage object counted in the shooting player's statistics (player message 9);
// nothing for a player other than 0 and 1 or without the player manager.
void ArticleCountHit(int player);
// The article manager's article effect set (1) or common set (0); null without the manager.
const class CAvpDiamante* ArticleEffectSet(int which = 1);

class CArticleBase : public MlTask {
public:
    CArticleBase(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    // Releases the model copy at the frame end and clears the manager's slot.
    ~CArticleBase() override;

    void Draw() override;

    virtual QbObject3D* GetObj(int n);
    virtual int GetNumObjs() { return 1; }
    virtual void Vanish() { Kill(); }
    virtual void Message(int type, int value);
    virtual void GetParam(int kind, void* in, void* out);
    virtual void SetParam(int kind, void* data);

    // One model draw: under `scene`, into `env` (or the cross-fade layer for an old article),
    // placed by the article's position, rotation and scale, shadow casting on.
    void DrawCore(QbObject3D* model, int scene, int env);
    void DrawCore(int scene, int env) { DrawCore(m_pObj, scene, env); }
    // The same under `matrix` (the ready bit is the caller's).
    void DrawCoreAt(QbObject3D* model, const KfMatrixQXGL& matrix, int scene, int env);
    // One entry drawing the model `count` times, copy i placed by M x matrices[i].
    void DrawMultiMotion(QbObject3D* model, const KfMatrixQXGL* matrices, int count, const QbMotion** motions,
                         const float* frames, int scene, int env);
    // The model copy replaced by one of entry `index` of the model bank; 0 (kept) outside the bank.
    int ChangeModel(int index);

    bool IsReady() const { return (m_status & kZvStatusDone) != 0; }
    // Environment `env`, or the cross-fade layer for an article of the old scene; made current.
    QbEnv* SelectEnv(int env) const;
    // Unit, translated by the position, rotated by the rotation, scaled.
    KfMatrixQXGL PlacementMatrix() const;
    // The same without the scale.
    KfMatrixQXGL PoseMatrix() const;

    QbObject3D* m_pObj;       // owned
    CArticleBase** m_ppSlot;  // the manager's slot; cleared at destruction
    int m_generation;         // 1 current scene, 0 left from before a cross-fade
    int m_id;
    int m_type;
    int m_state;
    int m_modelBank;
    int m_modelIndex;
    KfVectorQXGL m_pos;
    KfRotationWIN m_rot;
    KfVectorQXGL m_scale;
};

// A single model with one motion.
class CArticleMotion : public CArticleBase {
public:
    CArticleMotion(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Draw() override;
    int SetMotion(int bank, int index);

    QbMotion* m_pMotion;
    float m_frame;
    int m_variation;
};

// A model with a morph motion.
class CArticleMorph : public CArticleBase {
public:
    CArticleMorph(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Draw() override;

    QbMorphMotion* m_pMorphMotion;
    QbMorphTarget* m_pMorph;  // the morph motion's target list
    QbMotion* m_pMotion;
    float m_frame;
};

// A character model posed through a matrix shot, whose root travel moves the article.
class CArticleCharacter : public CArticleBase {
public:
    CArticleCharacter(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CArticleCharacter() override;

    void Main() override;
    void Message(int type, int value) override;
    using CArticleBase::Draw;
    // The model with the article's light scene into `env`, then the held model.
    void Draw(int env);
    void ChangeMotion(int bank, int index, float frame);
    void Init();

    float m_frame;
    QbObject3D* m_pModel;  // GetObj(0), cached
    QbQxMatrixShot* m_pShot;  // owned (arena heap)
    int m_motionBank;
    QbMotion* m_pMotion;
    float m_speed;
    int m_changed;
    int m_holdLast;
    int m_heldKind;  // 1, 2: the shared prop of bank 221 in the right hand
    KfMatrixQXGL m_world;
    MlTask* m_pOwned;  // deleted with the article
    int m_lightScene;
};

// Renders one to three environments into textures that the model shows.
class CArticleRenderTex : public CArticleBase {
public:
    CArticleRenderTex(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot, int width, int height,
                      int texWidth, int texHeight, float aspect, int env0, int env1, int env2);
    ~CArticleRenderTex() override;
    void Init(int env);

    int m_env[3];
    int m_width, m_height;
    int m_texWidth, m_texHeight;
    float m_aspect;
};

// An article whose frame work and drawing its type does itself.
class CArticleUlfrexia : public CArticleBase {
public:
    using CArticleBase::CArticleBase;
    void Main() override {}
    void Draw() override {}
    void Post() override {}
};

// Several motions of an article, each animating one of its objects.
class CIArticle_Motion {
public:
    CIArticle_Motion() = default;
    ~CIArticle_Motion();
    CIArticle_Motion(const CIArticle_Motion&) = delete;
    CIArticle_Motion& operator=(const CIArticle_Motion&) = delete;

    void Init(CArticleBase* owner, int count);

    // Entry `e` plays motion (bank, index) from its start frame, set on its object; an absent
    // motion leaves the entry without one. 1 when the motion exists.
    int SetEntry(int e, int bank, int index, int loop);
    float StartFrame(int e) const;
    float LastFrame(int e) const;
    // Every entry's frame advanced by `step`.
    void Advance(float step);
    // Entries past their motion's last frame wrap (looping) or stay at the last frame.
    void Settle();
    // Every entry's frame set on its object.
    void Apply();
    // The entry's motion has ended: frame >= last for a looping entry, > last for a one-shot.
    bool Ended(int e) const;

    struct MotionId {
        int bank, index;
    };
    CArticleBase* m_pOwner = nullptr;
    int m_count = 0;
    MotionId* m_pIds = nullptr;
    int* m_pObjIndex = nullptr;
    QbMotion** m_ppMotion = nullptr;
    int* m_pLoop = nullptr;
    float* m_pFrame = nullptr;
};

// Two arrays of effect trunks of an article; the owner deletes the trunks and the arrays in
// its Kill.
class CIArticle_Ulfrexia {
public:
    CIArticle_Ulfrexia() = default;
    ~CIArticle_Ulfrexia() {}

    void Init(CArticleBase* owner, int count);
    // Deletes every trunk of both arrays and the arrays.
    void Free();

    int m_count = 0;
    UfkTrunk** m_ppTrunk = nullptr;
    UfkTrunk** m_ppTrunk2 = nullptr;
    CArticleBase* m_pOwner = nullptr;
};
