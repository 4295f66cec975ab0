// The enemy manager: the one task that owns every zako (512 slots) and the boss of a stage,
// builds them from spawn records through the constructor table by type id, holds the enemy
// projectiles (64), effect data sets (39) and blood splashes (30), coordinates the group once a
// frame (player events on rising counts, targets, pushing apart), grants the group permissions
// and reaches the players with enemy damage. Other folders use its flat functions, which do
// nothing and answer neutrally while the manager does not exist.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "game/enemy/enemy_def.h"
#include "game/enemy/enemy_mgr_place.h"
#include "game/enemy/enemy_param.h"

class CAvpDiamante;
class CBloodEffect;
class CEnemyBase;
class CMissile;

constexpr float kEnemyNoDistance = 100000000.0f;
constexpr int kEnemyZakoSlots = 512;
constexpr int kEnemyMissileSlots = 64;
constexpr int kEnemyDiamanteSlots = 39;
constexpr int kEnemyBloodSlots = 30;
constexpr int kEnemyFirstBossType = 33;

// Builds the class of a type id as a child of `parent` from the record; the class keeps `slot`
// and clears it when it is destroyed.
typedef CEnemyBase* (*EnemyFactoryFunc)(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
// The type classes' folders enter their classes here (null takes one out); 0 for a type outside
// 0 to 38.
int EnemyFactoryRegister(int type, EnemyFactoryFunc make);
EnemyFactoryFunc EnemyFactoryGet(int type);

// Where a walking zako looks for others: ahead, behind, to the side at +0x4000 from its facing,
// to the other side.
enum WALKPERMISSIONTYPE : int32_t {
    WALKPERMISSION_FRONT = 0,
    WALKPERMISSION_BACK = 1,
    WALKPERMISSION_LEFT = 2,
    WALKPERMISSION_RIGHT = 3,
};
// The lynch distance and formation size: 0 random, 1 .. 5 by table, others as 1.
typedef int32_t TOLYNCHTYPE;

class CEnemyMgr : public MlTask {
public:
    explicit CEnemyMgr(MlTask* parent);
    // Deletes its children first (the enemies, projectiles and blood effects, which free their
    // own slots and play on the sets), then the effect data sets it owns; stops the crowd sound.
    ~CEnemyMgr() override;
    void Main() override;
    void MainOut() override;
    void Draw() override {}

    // Pools and creation.
    int CreateZako(SEnemyCreateParam* param);
    int CreateBoss(SEnemyCreateParam* param);
    int KillBoss();
    // 0 when the slot was already free or is outside 0..63, else 1.
    int ReleaseMissile(int slot);
    // A slot outside 0..38, a missing chunk, size words that disagree with the bank entry or a
    // failed allocation: 0 with the slot left empty (the last three logged).
    int SetDiamante(int slot, int bank, int dataEntry, int resourceEntry);
    // The set of slot 0..38, null for an empty slot or one outside.
    CAvpDiamante* GetDiamante(int slot) const;
    int DeleteDiamante(int slot);
    // The first free blood-effect slot, null when all 30 are used.
    CBloodEffect** FreeBloodSlot();

    // Per-frame coordination and the players.
    void SetZakoTarget();
    void TraceInView();
    int SetPlayerDamage(int who, int direction, CEnemyBase* enemy);
    // A southpaw enemy's hit direction: 2 and 3 swap, 7 and 8 swap.
    static int SouthpawDirection(int direction);
    // Hurts the player a projectile reaches (the first argument is not read): the player in
    // play, or of two the one nearer to the projectile; the player manager's result.
    int SetPlayerDamageForMissile(int, int kind, CMissile* missile);
    int SetTaigunSE(int kind, float frames);
    void SetEnemyTextureLODBias(unsigned on);
    int IsNowSpecialMode() const;
    int GetEnemyCenter(KfVectorQXGL* out, float range, unsigned strict, unsigned withBoss);
    float GetEnemyCamWeight(KfVectorQXGL* sum, CEnemyBase* enemy, float range, unsigned strict);
    float GetThrowingEnemyFrameNo() const;
    int GetThrowingEnemyNodeCenter(KfVectorQXGL* out, int node, float frame);
    static int FlipZakoNode(int node);
    void SetCatchCameraMotion(int group, int motion, float blend);
    int IsBossAlive(unsigned requireAlive) const;
    float GetBossNowHP() const;

    // Group permissions.
    int CanGetAttackPermission(CEnemyBase* e, unsigned force, unsigned skipFrontCheck);
    int GetAttackPermission(CEnemyBase* e, unsigned force, unsigned skipFrontCheck);
    int CanGetAttackPermissionMini(CEnemyBase* e, unsigned);
    int GetAttackPermissionMini(CEnemyBase* e, unsigned, float time);
    int CanGetJumpingPermission(CEnemyBase* e, int kind, unsigned force);
    int GetJumpingPermission(CEnemyBase* e, int kind, unsigned force);
    int GetCatchPermission(CEnemyBase* e);
    int GetDirectCatchPermission(CEnemyBase* e, int kind, unsigned);
    int CancelDirectCatch(CEnemyBase* e);
    int CanGetThrowingPermission(CEnemyBase* e, unsigned force);
    int GetThrowingPermission(CEnemyBase* e, unsigned force);
    int ThrowingCancel(CEnemyBase* e);
    int CanGetPushDownPermission(CEnemyBase* e, int index);
    int GetPushDownPermission(CEnemyBase* e, int index);
    int GetPushDownAttackPermission(CEnemyBase* e);
    void InputPushDownPower(float power);
    int GetWalkPermission(CEnemyBase* e, WALKPERMISSIONTYPE type, float scale);
    int LetsLynch(CEnemyBase* e, TOLYNCHTYPE type);
    int LetsLynchForPush(CEnemyBase* e, int);
    int IsCatchEnd() const;

    // Counts and terms the rules share (the boss by its flag; zako as each rule says).
    int NumActiveZako() const;
    int NumAttackers() const;
    int NumJumpers() const;
    int NumCatchers() const;
    int NumPushers() const;
    int NumPushDownAttackers() const;
    int NumLynching() const;
    // Some pusher (the boss by its flag, a living zako) holds push-down index k.
    int PushDownIndexHeld(int k) const;
    // The smallest camera distance to a living zako (and the boss when asked).
    float NearestDistance(unsigned withBoss) const;
    // Every group count at once, from the counts the flags keep.
    struct GroupTally {
        int attackers, jumpers, catchers, pushers, pushDownAttackers, lynching;
    };
    GroupTally Tally() const;
    // The same by a pass over the whole pool (the kept counts' check).
    GroupTally RecountTally() const;

    CEnemyBase* m_pZako[kEnemyZakoSlots];
    CEnemyBase* m_pBoss;
    CMissile* m_pMissile[kEnemyMissileSlots];
    int m_iCatchKind;
    int m_iPrevJumpNum;
    int m_iTracedInView;  // the living zako in the camera's view the trace last said (-1 none yet)
    int m_iPrevCatchNum;
    int m_bThrowing;
    float m_fTargetTimer;
    int m_iPrevPushDownNum;
    int m_iPrevPushDownAttackNum;
    int m_bPushDownFinished;
    int m_bPushDownFinishedPrev;
    float m_fPushDownTime;
    int m_bAttackLock;
    CEnemyBase* m_pAttackEnemy;
    float m_fAttackEnemyDist;
    float m_fAttackInterval;
    CEnemyBase* m_pThrowEnemy;
    float m_fLynchSpanTimer;
    KfVectorQXGL m_vLynchCenter;
    int m_iCatchCamGroup;
    int m_iCatchCamMotion;
    float m_fCatchCamBlend;
    int m_iCatchGaugeClass;
    float m_fCatchGaugeScale;
    float m_fCatchTimeLimit;
    int m_bBeforeShutterMoveOK;
    int m_iTaigunSeHandle;
    float m_fTaigunSeTime;
    int m_iLynchPersonNum;
    CAvpDiamante* m_pDiamante[kEnemyDiamanteSlots];
    CBloodEffect* m_pBloodEffect[kEnemyBloodSlots];
    int m_bDirectCatch;
    CEnemyBase* m_pDirectCatchEnemy;
    float m_fTexLodBias;
    float m_fSavedTexLodBias;

private:
    void CheckEnemyHajiki();
    // GetWalkPermission on a tally taken since no flag changed.
    int WalkClear(CEnemyBase* e, WALKPERMISSIONTYPE type, float scale, const GroupTally& t);
    void StopTaigunSE();
    // A zako's place row, from the one last seen in its slot while that still belongs to it.
    const SEnemyPlace* PlaceOf(int slot, const CEnemyBase* z) const {
        const SEnemyPlace* p = m_placeOf[slot];
        return p && p->owner == z ? p : SeePlaceOf(slot, z);
    }
    const SEnemyPlace* SeePlaceOf(int slot, const CEnemyBase* z) const;
    mutable const SEnemyPlace* m_placeOf[kEnemyZakoSlots];
};

extern CEnemyMgr* pEnemyMgr;

MlTask* new_EnemyMgr(MlTask* parent);

// Creation, removal and group commands.
int EnemyMgr_CreateZako(SEnemyCreateParam* param);
int EnemyMgr_CreateBoss(SEnemyCreateParam* param);
int EnemyMgr_KillZakoAll();
int EnemyMgr_KillZakoFromID(int id);
int EnemyMgr_KillZakoBackAll();
int EnemyMgr_KillZakoBackFromID(int id);
int EnemyMgr_KillBoss();
int EnemyMgr_ChangeModeAll(int id, ENEMYMODEDEF mode);
int EnemyMgr_ChangeStateAll(int id, ENEMYSTATEDEF state);
void EnemyMgr_BeforeShutterAllVanish();
void EnemyMgr_OpenedShutterAllVanish();
void EnemyMgr_BeforeShutterMoveDisable();
void EnemyMgr_BeforeShutterMoveEnable();
int EnemyMgr_IsBeforeShutterMoveOK();
int EnemyMgr_NumZakoCntBeforeShutter();
// The first free of the 64 projectile slots now holds the projectile; -1 when all are taken.
int EnemyMgr_SetUpMissile(CMissile* missile);
int EnemyMgr_ReleaseMissile(int slot);
// Registered projectiles in flight (state 1).
int EnemyMgr_GetNumMissileCnt();
// Vanish on every registered projectile; 1 when there was one.
int EnemyMgr_KillMissileAll();
int EnemyMgr_SetDiamante(int slot, int bank, int dataEntry, int resourceEntry);
CAvpDiamante* EnemyMgr_GetDiamante(int slot);
int EnemyMgr_DeleteDiamante(int slot);
int EnemyMgr_DeleteDiamanteAll();
int EnemyMgr_KillBloodEffect();
void EnemyMgr_StartCrossFade();
void EnemyMgr_FinishCrossFade();

// Per-frame services, player damage and drawing.
int EnemyMgr_SetPlayerDamage(int who, int direction, CEnemyBase* enemy);
int EnemyMgr_SetTaigunSE(int kind, float frames);
void EnemyMgr_SetEnemyTextureLODBiasParam(float bias);
// The enemy texture level-of-detail bias around a figure's draw: 1 on, 0 off.
void EnemyMgr_SetEnemyTextureLODBias(unsigned on);
int EnemyMgr_IsNowSpecialMode();
float EnemyMgr_GetThrowingEnemyFrameNo();
float EnemyMgr_GetBossNowHP();

// The subtitle lines a catch by the tutorial's grabber (spawn id 62) queues, in order: font (1
// the system font, else the stage font), line of the font's text, frames shown, frames before
// it shows, voice stream (-1 none).
struct SSubTitleText {
    int font;
    int text;
    float time;
    float delay;
    int voice;
};
constexpr int kTutorialGrabberId = 62;
constexpr int kSubTitleTextSetCount = 2;
extern const SSubTitleText SubTitleTextSet[kSubTitleTextSetCount];

// Permissions and group actions.
int EnemyMgr_GetPushDownPermission(CEnemyBase* enemy, int index);
int EnemyMgr_GetPushDownAttackPermission(CEnemyBase* enemy);
int EnemyMgr_GetCatchPermission(CEnemyBase* enemy);
int EnemyMgr_CancelDirectCatch(CEnemyBase* enemy);
int EnemyMgr_ThrowingCancel(CEnemyBase* enemy);
int EnemyMgr_CanJumpAttack(CEnemyBase* enemy, KfVectorQXGL* target);
void EnemyMgr_ReleaseCatched();
void EnemyMgr_PushDownEnd(int toAttack);
int EnemyMgr_IsPushDownEnd();
int EnemyMgr_IsCatchEnd();
int EnemyMgr_IsLynchSpanLong();
void EnemyMgr_AttackLock();
void EnemyMgr_AttackUnlock();
int EnemyMgr_IsAttackLock();
int EnemyMgr_IsThrowing();
int EnemyMgr_GetNumLynchPerson();
void EnemyMgr_LynchRedStart();
void EnemyMgr_LynchRedEnd();

// Counts and positions for the camera and the player manager.
int EnemyMgr_GetNumAttack();
int EnemyMgr_GetNumJump();
int EnemyMgr_GetNumCatched();
int EnemyMgr_GetNumLynch();
int EnemyMgr_GetNumPushDown();
int EnemyMgr_GetNumPushDownAttack();
float EnemyMgr_GetDistanceNearestZako(unsigned withBoss);
int EnemyMgr_GetPushDownFirstEnemyPosition(KfVectorQXGL* out);
int EnemyMgr_GetLynchEnemyCenter(KfVectorQXGL* out);
int EnemyMgr_GetPushDownAttackEnemyCenter(KfVectorQXGL* out);
// The camera's walks: any zako by the live rule (life above 0 and not behind a shutter, or a
// to-the-last fighter) or by the mode-2 rule (life not tested); the boss alive; the weighted
// centre; a node of the thrower; the mean nodes of the holding or jumping enemies.
int EnemyMgr_IsAnyZako(unsigned liveRule);
int EnemyMgr_IsBossAlive(unsigned requireAlive);
int EnemyMgr_GetEnemyCenter(KfVectorQXGL* out, float range, unsigned strict, unsigned withBoss);
int EnemyMgr_GetThrowingEnemyNodeCenter(KfVectorQXGL* out, int node, float frame);
void EnemyMgr_GetCatchNodeMeans(unsigned holding, unsigned endNodes, KfVectorQXGL* a, KfVectorQXGL* b,
                                KfVectorQXGL* c, KfVectorQXGL* one);
