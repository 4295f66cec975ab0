// Item boxes: the breakable box article, its two hit parts (the enclosure players shoot open
// and the item inside that they shoot to collect) and the calculator that turns a playing
// effect into a moving matrix for the item's fly-out and its flight to the player.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/article_base.h"

class CAvpDiamante;
class CFloatObj;
class CIArticle_Mount;
class CITEM00;

constexpr int kItemBoxKinds = 20;
constexpr int kItemNumbers = 11;
// Kinds that explode as they break, and the one that floats.
constexpr int kItemBoxBlastKindA = 6, kItemBoxBlastKindB = 16, kItemBoxFloatKind = 8;
constexpr float kItemBoxBlastRadius = 15.0f;
// Bus parameters: target x, y, z, travel time and a word kept unread.
constexpr int kItemParamBus = 315;

// A matrix that follows the top of one branch of its own effect trunk.
class CUlfrexiaMatrixCalculator {
public:
    CUlfrexiaMatrixCalculator();
    ~CUlfrexiaMatrixCalculator();
    CUlfrexiaMatrixCalculator(const CUlfrexiaMatrixCalculator&) = delete;
    CUlfrexiaMatrixCalculator& operator=(const CUlfrexiaMatrixCalculator&) = delete;

    // A new trunk on effect `number` of `set` with the branch of the branch index started; the
    // old trunk goes first.
    void Start(const CAvpDiamante* set, int number);
    void Calc(float step);
    // 1 and the branch's top matrix while the effect plays; 0 and the last matrix once it has
    // ended (or never started).
    int GetMatrix(KfMatrixQXGL* out);
    int IsEnd();

    int m_spare;
    CTrunk* m_pTrunk;
    int m_branch;
    KfMatrixQXGL m_base;
    KfMatrixQXGL m_last;
};

// What the enclosure and the item share: the owner, a capsule hit body (off until switched
// on), a state with its timer, effect trunks that follow their matrices, and a shake when hit.
class CItemBoxParts : public CCharaCollision {
public:
    explicit CItemBoxParts(CITEM00* owner);
    ~CItemBoxParts() override;

    void Init(int count);
    virtual void Main();
    virtual void Draw();
    virtual void Pre() {}
    virtual void Post();
    virtual void Kill();
    virtual void SetState(int s);
    virtual int GetState() const { return m_state; }
    virtual void ColiHitOn() { m_Disable = 0; }
    virtual void ColiHitOff() { m_Disable = 1; }
    void ColliHitMsg(HitMsgParam* param) override;
    virtual void Message(int, int) {}
    virtual void SetParam(int, void*) {}

    // `model` at `matrix` into the game scene (the cross-fade layer for an old box).
    void DrawOtherObj(const KfMatrixQXGL* matrix, QbObject3D* model);
    // The environment the box draws into: the game scene, or the cross-fade layer.
    int BoxEnv() const;

    CITEM00* m_pOwner;
    int m_noCount;
    int m_state;
    int m_stateTimer;
    int m_trunkNum;
    CTrunk** m_ppTrunk;
    KfMatrixQXGL* m_pMatrix;
    ZvCollisionCapsule m_capsule;
    int m_hit;
    int m_lastPlayer;
    int m_hitCount;
    int m_frameCounter;
    KfMatrixQXGL m_shake;
    KfVectorQXGL m_shakeOffset;
    KfVectorQXGL m_shakeVelocity;

    // The environment trunk `i` runs and draws in.
    virtual int TrunkEnv(int) const;

protected:
    // The capsule from `a` to a + (0, 0.1, 0) (a point) or to `b`, radius `r`, through `m`.
    void PlaceCapsule(const KfMatrixQXGL* m, KfVectorQXGL a, const KfVectorQXGL* b, float r);
    void DrawTrunk(int i);
};

// One row of the enclosure table by kind.
struct SItemEnclosureRow {
    int point;  // 1: the capsule is the point A lifted by 0.1
    float a[3];
    float b[3];
    float radius;
    int hits;
    int effect;
    int breakBranch;
    int flyBranch;
    int breakCue;  // -1 none
};
static_assert(sizeof(SItemEnclosureRow) == 52, "thirteen words");

class CItemBoxEnclosure : public CItemBoxParts {
public:
    explicit CItemBoxEnclosure(CITEM00* owner);
    ~CItemBoxEnclosure() override;

    using CItemBoxParts::Init;
    void Init(int kind, CAvpDiamante* set, const KfMatrixQXGL* place, QbObject3D* model);
    void Init(int kind, CAvpDiamante* set, CIArticle_Mount* carrier, QbObject3D* model);
    void Main() override;
    void Draw() override;
    void Kill() override;
    void SetCollision();
    void StartBreak();
    int CalcInnerBaseMatrix(KfMatrixQXGL* out);
    KfMatrixQXGL GetAppearMatrix() const;

    CUlfrexiaMatrixCalculator* m_pCalc;
    int m_kind;
    const SItemEnclosureRow* m_pRow;
    CAvpDiamante* m_pSet;
    CIArticle_Mount* m_pCarrier;
    QbObject3D* m_pModel;  // the article's
    KfMatrixQXGL m_place;
    KfMatrixQXGL m_innerBase;
    ZvCollisionSphere m_blast;
    int m_spin;

    static const SItemEnclosureRow Item00Table_Enclosure[kItemBoxKinds];

private:
    void Begin(int kind, CAvpDiamante* set, QbObject3D* model);
    void FollowCarrier();
};

// One row of the item table by item number.
struct SItemInnerRow {
    int bank, entry;  // -1: no model
    float size;       // kept, unread
    int group;        // kept, unread
    int hits;
};
static_assert(sizeof(SItemInnerRow) == 20, "five words");

class CItemBoxInner : public CItemBoxParts {
public:
    explicit CItemBoxInner(CITEM00* owner);
    ~CItemBoxInner() override;

    using CItemBoxParts::Init;
    void Init(int item, CAvpDiamante* set);
    void SetItem(int n);
    void SetParam(int kind, void* data) override;
    void Main() override;
    void Draw() override;
    void Kill() override;
    void SetCollision(int item);
    void ItemGet();
    void ItemGotten();

    int m_item;
    const SItemInnerRow* m_pRow;
    QbObject3D* m_pModel;  // owned copy
    CAvpDiamante* m_pSet;
    KfMatrixQXGL m_base;
    CUlfrexiaMatrixCalculator* m_pCalc;
    int m_receiver;

    // The magician.
    KfVectorQXGL m_magicPos;
    int m_historyStep;
    int m_stepCount;
    int m_vertical;
    int m_horizontal;
    int m_paused;
    int m_timer;
    KfVectorQXGL m_history[8];
    KfVectorQXGL m_move;

    // The bell; the parts' no-count flag is its cooling flag.
    float m_ringFrame;
    QbMotion* m_pRingMotion;
    int m_rings[2];
    int m_cooldown;
    KfMatrixQXGL m_bellRotation;

    // The frog.
    KfMatrixQXGL m_frogRotation;
    QbMotion* m_pFrogMotion;
    float m_frogFrame;
    KfMatrixQXGL m_frogMatrix;

    // The bus.
    KfVectorQXGL m_busPos;
    KfVectorQXGL m_busVelocity;
    KfVectorQXGL m_busTarget;
    KfMatrixQXGL m_busRotation;
    float m_ground;
    float m_busParam[5];

    int m_initialised;
    int m_firstDraw;

    int TrunkEnv(int i) const override;

    static const SItemInnerRow Item00Table_Inner[kItemNumbers];

private:
    bool FliesToPlayer() const { return m_item == 1 || m_item == 2; }
    void SendPlayer(int player, int message, int value, int extra);
    void CopyModel();
    void Bell(int first);
    void Frog(int first);
    void Magician(int first);
    void Bus(int first);
};

// The box article: the box code's low byte is the item, its bits 8 to 23 pick the kind.
class CITEM00 : public CArticleBase {
public:
    CITEM00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CITEM00() override;

    void Pre() override;
    void Main() override;
    void Post() override;
    void Draw() override;
    void Kill() override;
    void Message(int type, int value) override;
    void SetParam(int kind, void* data) override;

    int GetItemNo() const;
    const KfMatrixQXGL* GetPlaceBaseMatrix() const { return &m_place; }
    KfMatrixQXGL GetEnclosureAppearMatrix() const;
    int GetEnclosureState() const;

    struct SubToEnclosure {
        int code, kind;
    };
    static const SubToEnclosure Item00_ARSUBtoEnclosure[kItemBoxKinds];
    // The kind of a box code; 0 for a code that matches no pair.
    static int KindOf(int code);
    // 1 once factory code 20 makes item boxes (from the start of any program that links them).
    static int Registered();

    int m_code;
    KfMatrixQXGL m_place;
    CFloatObj* m_pFloat;
    CItemBoxEnclosure* m_pEnclosure;
    CItemBoxInner* m_pInner;
    int m_kind;
};
