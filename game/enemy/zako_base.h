// The common base of every zako: the body-parts tables (which skeleton nodes a model has, which
// body part a hit node belongs to, which damage meshes a damaged part shows), part-graded
// damage and the kill rules with blast physics, the corpse fade, the floor probe with its
// cache, the ground and extra shadows, water splashes and wading ripples, the mirror pairs, and
// the copying of the pose into every body model.
#pragma once

#include "game/enemy/enemy_base.h"
#include "renderer/qb_object3d.h"

struct HitMsgParam;

// Nodes of the zombie skeleton; entries of 1000 and above in a bone table name accessories.
constexpr int kZakoSkeletonNodes = 39;
constexpr int kZakoPartsRows = 17;
constexpr int kZakoFlipPairs = 14;
constexpr int kZakoAccessoryFirst = 1000;
// Body regions of damage table rows; region 7 is a blast (no node).
constexpr int kZakoRegions = 10;
constexpr int kZakoRegionBlast = 7;

extern const float g_ZakoBase_Bomb_UpPower;
extern const float g_ZakoBase_Bomb_MinPower;
extern const float g_ZakoBase_Bomb_BasePower;
// Gravity of a blown-away body, in units per second squared.
extern const float g_ZakoBase_Bomb_Grav;

// One row of the parts table; the mesh node range is [meshFirst, meshEnd).
struct SZakoPartsRow {
    const int* bone;
    int boneCount;
    const int* damageParts;
    int damagePartsCount;
    const int* damageMesh;  // three display nodes a part, -1 none
    int partCount;
    int meshFirst;
    int meshEnd;
};
extern const SZakoPartsRow EnemyPartsTable[kZakoPartsRows];
// Mirror pairs of skeleton nodes, -1 for a node that mirrors onto itself.
extern const int flip_table[kZakoFlipPairs][2];

class CZakoBase : public CEnemyBase {
public:
    // The manager's slot is cleared by the destructor.
    CZakoBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZakoBase() override;

    void Pre() override;
    void Main() override;
    void Post() override {}
    void Draw() override;
    void Kill() override { CEnemyBase::Kill(); }
    void RunState() override;
    int IsDeleteOK() override;
    void Draw_Extend() override {}
    float PlusHP(float amount) override;
    void GetEndNodePos(KfVectorQXGL& out, int node) override;
    void GetNodePos(KfVectorQXGL& out, int node) override;
    void GetPrevNodePos(KfVectorQXGL& out, int node) override;
    void GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frame) override;
    void GetNodeMatrix(KfMatrixQXGL& out, int node) override;
    void SetDamage(HitMsgParam* hit, float scale) override;
    void ColliHitMsg(HitMsgParam* hit) override;
    void ReleaseCatchMsg() override;
    void DrawObjDisp(int all) override;

    virtual int IsInWater();
    virtual int IsBgColiEnable() { return 0; }
    virtual void Draw_ForDebug() {}
    virtual float GetFloorHeight(unsigned force);
    virtual void CalcShadowMatrix();
    virtual void PlayDeadSound();
    virtual void AddDeadPoint(HitMsgParam* hit);
    virtual void CalcAccessory(int, KfMatrixQXGL*) {}
    virtual int GetFinishDmgType(int) { return 0; }
    virtual int GetMyNextAttack() { return ENEMYMODE_ATTACK; }
    virtual void ResetAllFlags();
    virtual void ReqVoice_Wait();
    virtual void ReqVoice_Damage_S();
    virtual void ReqVoice_Damage_M();
    virtual void ReqVoice_Damage_L();
    virtual void SetNextAttackPattern() {}

    void InitPartsTable(int row);
    void FinalizePartsTable();
    int GetDmgLV(int part);
    int GetGranadeType(HitMsgParam* hit);
    int IsMiddleYarare();
    void SetDeadEffect();
    void ExShadowProcess();
    void CalcExShadowMatrix();
    void ConvertMotion();
    void CalcWaterEffect();
    // The reflection model in each reflection plane that shows enemies.
    void DrawReflection();
    void DrawShadow();
    void DrawExShadow();
    // Shows each part model's nodes as the parts' grades ask.
    void SetPartVisibility();
    // The display node of skeleton node `node`, -1 when the model lacks it (answered as the root).
    int DisplayNode(int node) const {
        return node >= 0 && node < kZakoSkeletonNodes ? nodeIndex[node] : -1;
    }

    CEnemyBase** managerSlot;
    float camPointDist;
    KfVectorQXGL spawnPos;
    KfVectorQXGL camSidePos;
    int floorCached;
    float floorHeight;
    KfVectorQXGL floorNormal;
    QbObject3D* shadowModel;
    // The wall shadow's own model, when a class has one (else the wall shadow is shadowModel).
    QbObject3D* exShadowModel;
    QbObject3D* extraModel;
    KfMatrixQXGL shadowMatrix;
    float shadowBaseSize;
    float shadowSize;
    float shadowAlpha;
    int exShadowOn;
    KfMatrixQXGL exShadowMatrix;
    float exShadowSize;
    float exShadowAlpha;
    KfVectorQXGL exShadowPos;
    KfRotationWIN exShadowRot[2];
    int nodeIndex[kZakoSkeletonNodes];
    int blownUp;
    int blastType;
    int blastVariant;
    KfVectorQXGL blastVelocity;
    float fallTime;
    float fallFloorHeight;
    float landingOffset;
    int stateFlag[3];
    int deathPhase;
    int wading;
    int killedByHit;
    float waterHeight;
    KfVectorQXGL rootWorldPos;
    KfVectorQXGL rootMove;
    float splashTimer;
    KfVectorQXGL lastRipplePos;
    int firstRipple;
    float nextRippleTime;
    int deadEffectStarted;
    int shadowsEnabled;
    const SZakoPartsRow* partsRow;
    int partCount;
    int* partDamage;
    int* partGrade;

private:
    void InitNodeTables();
    void UpdatePartGrades();
    int AnyPartDamaged() const;
    KfMatrixQXGL* ConvertBuffer(int count);
    void DrawShadowModel(QbObject3D* model, float alpha, float size, const KfMatrixQXGL& matrix);
    void HandOffEndedBlend();
    // The blown-away body's velocity from the hit's (x, up, z), scaled by the blast power.
    void BlastVelocity(const HitMsgParam* hit, float up, float extra);
    // The node matrices ConvertMotion hands the body models; grown to the largest node count.
    KfMatrixQXGL* m_convert;
    int m_convertCapacity;
    QbNodeShare m_nodeShare;  // the body models waiting on m_convert
};

// What the zombies ask of the game around them: the stage and scene, the violence level, and
// the enemy effect manager's effects (none without that manager). Tests put a world of their
// own in its place.
struct SZakoWorld {
    int (*stageNo)();
    int (*sceneNo)();
    int (*violenceLevel)();
    // An effect of set `group` at `matrix` (already turned by `turn` about y).
    void (*effect)(CZakoBase* zako, int group, int effect, const KfMatrixQXGL& matrix, int turn);
    // The death effect at `matrix` with its option (16 for type 31).
    void (*deadEffect)(CZakoBase* zako, int effect, const KfMatrixQXGL& matrix, int option);
};
const SZakoWorld& ZakoGameWorld();
const SZakoWorld& ZakoWorld();
// Null puts the game's back.
void ZakoSetWorld(const SZakoWorld* world);
