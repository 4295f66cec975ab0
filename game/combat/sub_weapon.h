// The grenade a player throws and its three-slot manager. A grenade flies under gravity in the
// world or in the camera's frame, spins, bounces off the background by material, glances once
// off an enemy body, explodes after its fuse (or at the third player shot) as a radius-20
// blast in the thrower's name with a one-frame pulse stage objects watch, and in stage 1 may
// splash into water or be swallowed by the boss.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "framework/zv_collision.h"
#include "game/combat/attack_request.h"
#include "game/combat/chara_collision.h"

class QbObject3D;
class UfkTrunk;

// Response of one background material: reflect factor, speed kept, bounce cue.
struct SwHitRow {
    float k;
    float g;
    int cue;
};
constexpr int kSwHitRows = 16;
extern const SwHitRow SwHitTable[kSwHitRows];
// The row of a material; one outside the table bounces as material 0.
const SwHitRow& SwHitRowOf(int material);

enum { kSubWeaponFlying = 0, kSubWeaponExploded = 1, kSubWeaponSwallowed = 2 };
constexpr float kSubWeaponBlastRadius = 20.0f;
constexpr float kSubWeaponFuse = 90.0f;
constexpr float kSubWeaponShotGuard = 20.0f;
constexpr int kSubWeaponShotLife = 3;
constexpr float kSubWeaponRadius = 0.5f;

class CSubWeapon : public MlTask, public CCharaCollision {
public:
    // The flight record; its first two fields (pos, and oldPos as `prev`) are the position
    // pair the attack request points at.
    struct SWWork : CSubWeaponPos {
        KfVectorQXGL camPos;
        int isWorld;
        int isArena;
        KfMatrixQXGL arenaMatrix;
        KfVectorQXGL vel;
        KfVectorQXGL accel;
        KfRotationWIN rot;
        KfRotationWIN rotSpeed;
    };

    // Parent (the manager), the slot that holds it, player, start position, velocity, world flight.
    CSubWeapon(MlTask* parent, CSubWeapon** slot, int player, const KfVectorQXGL* position,
               const KfVectorQXGL* velocity, unsigned world);
    // Takes its flight request out of the attack queues and lets go of its slot.
    ~CSubWeapon() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void ColliHitMsg(HitMsgParam* p) override;

    void Move(SWWork* work, unsigned);
    void ReflectSub(const KfVectorQXGL* normal);
    void Explode();
    void UfrMain();

    static int s_iID;

    CSubWeapon** m_ppSlot;
    int m_PlayerNo;
    QbObject3D* m_pModel;
    QbObject3D* m_pShadowModel;
    int m_ShadowOn;
    float m_ShadowRatio;
    KfVectorQXGL m_ShadowPos;
    int m_State;
    int m_ExplodeReq;
    int m_ExplodeFlag;
    SWWork m_Work;
    float m_EatTime;
    float m_EatExplodeTime;
    KfVectorQXGL m_EatStartPos;
    float m_ShotGuard;
    float m_Fuse;
    int m_ShotLife;
    int m_BgHit;
    KfVectorQXGL m_BgNormal;
    int m_BgMaterial;
    float m_BounceTime;
    int m_Reflected;
    int m_InWater;
    KfVectorQXGL m_WaterPos;
    KfVectorQXGL m_ViewDir;
    int m_ExplodeOn;
    UfkTrunk* m_pTrunk;
    KfMatrixQXGL m_Matrix;
    ZvCollisionSphere m_BlastSphere;
    CAttackRequest m_Request;
    int m_ID;

private:
    // Velocity into the world's frame; the flight is in the world from now on.
    void ToWorldFlight();
};

constexpr int kSubWeaponSlots = 3;

class CSubWeaponMgr : public MlTask {
public:
    explicit CSubWeaponMgr(MlTask* parent);
    ~CSubWeaponMgr() override;
    void Draw() override {}

    // Kills every grenade and empties the attack lists.
    void Init();
    // The slot's pulse (nonzero only for the Main after the explosion) and, while it is set,
    // the grenade's position; 0 for an empty slot.
    int GetExplodeFlag(int slot, KfVectorQXGL* out) const;

    int m_NoThrow;
    CSubWeapon* m_pSW[kSubWeaponSlots];
};

extern CSubWeaponMgr* pSubWeaponMgr;

MlTask* new_SubWeaponMgr(MlTask* parent);
// 1 when a grenade was thrown; 0 without a manager, while throwing is off or with three alive.
int SWMgr_CreateSubWeapon(int player, const KfVectorQXGL* position, const KfVectorQXGL* velocity, unsigned world);
// The explosion pulse of slot 0 to 2 with the grenade's position (CSubWeaponMgr::GetExplodeFlag);
// 0 without the manager.
int SWMgr_GetExplodeFlag(int slot, KfVectorQXGL* position);
void SWMgr_Enable();
void SWMgr_Disable();
void SWMgr_Init();
// Deletes every grenade's blast trunk: the players' effect data they play on is going.
void SWMgr_DropEffects();
void SWMgr_Flash(int, KfVectorQXGL*);
