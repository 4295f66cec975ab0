// The base of everything an enemy carries, throws or shoots at the players: a task, its own
// collision body (players can shoot it down) and its own model with a motion controller (so it
// can play its throwing animation in the thrower's hand). Held, flying, broken; a flying one
// that comes close enough hurts the player through the enemy manager.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/enemy/motion_union.h"

class CAvpDiamante;
class UfkTrunk;

enum { kMissileHeld = 0, kMissileFlying = 1, kMissileBroken = 2 };
enum { kMissileMatrixFromPose = 0, kMissileMatrixDirect = 1, kMissileMatrixHeld = 2 };
// A projectile is a capsule body of the stand-alone part kind (259).
constexpr int kBodyMissile = kBodyPart;
// What GetDistance answers when there is nothing to measure from: never within reach.
constexpr float kMissileOutOfReach = 100000000.0f;
// Degrees to binary angles.
constexpr float kMissileDegToAngle = 182.04445f;

class CMissile : public MlTask, public CCharaCollision, public CMotionUnion {
public:
    // Parent, life, points, hold flag, data bank, model entry, node, hit distance.
    CMissile(MlTask* parent, int life, int point, unsigned hold, int bank, int entry, int node, float hitDist);
    ~CMissile() override;

    void Pre() override;
    void Main() override;
    virtual void Move() = 0;
    virtual void DeadMove() {}
    // Nonzero when the player was reached: Break follows.
    virtual int DamagePl() = 0;
    virtual void Vanish() { Kill(); }
    virtual void Break();
    virtual void GetPos(KfVectorQXGL* out) { *out = m_Pos; }
    void ColliHitMsg(HitMsgParam* p) override;

    // Places a held projectile on its thrower at the thrower's motion frame (negative: the
    // projectile's own frame stays).
    void SetFrame(float frame, const KfMatrixQXGL* base);
    void DetachMotion();
    void GetPosRot(KfVectorQXGL* pos, KfQuaternionQXGL* rot);
    // From the camera, or from the nearer player when both play.
    float GetDistance();
    void DrawBefore();
    void DrawAfter();

    bool HasModel() const { return m_mainModel != nullptr; }

    float m_Life;
    int m_Point;
    ZvCollisionCapsule m_LocalCapsule;
    ZvCollisionCapsule m_Capsule;
    KfVectorQXGL m_Pos;
    KfQuaternionQXGL m_Rot;
    int m_State;
    unsigned m_Hold;
    int m_NodeNo;
    float m_HitDist;
    KfMatrixQXGL m_Matrix;
    KfMatrixQXGL m_NodeMatrix;
    int m_SceneEnv;
    int m_MatrixMode;
    int m_SlotNo;
    float m_FadeAlpha;
    float m_AddColor[3];

protected:
    // The draw environment DrawBefore made current.
    int DrawEnv() const;
};

// Shared steps of the kinds.
// rot = rot x (rotation about axis by trunc(step x degrees x 182.04445)): the spin acts first.
void MissileSpin(KfQuaternionQXGL* rot, const KfVectorQXGL& axis, float degrees, float step);
// Turns the pose to face the camera about its own X axis (the turn for each view case) and
// returns the camera-space pose with `pos` as translation.
void MissileFaceCamera(KfQuaternionQXGL* rot, const KfVectorQXGL& pos, int upFront, int upBack, int downFront,
                       KfMatrixQXGL* camPose);
// A lobbed missile's place `time` frames after leaving `start` at `vel`: the straight flight,
// raised by arcA x d^2 + arcB x d where d is its distance from the camera (none without one).
KfVectorQXGL MissileLobPosition(const KfVectorQXGL& start, const KfVectorQXGL& vel, float time, float arcA,
                                float arcB);
// The midpoint of the capsule's ends.
KfVectorQXGL MissileCapsuleMiddle(const ZvCollisionCapsule& c);
// A new trunk of the enemy effect set `slot` (null without data), the one held before deleted.
void MissileRestartTrunk(UfkTrunk** trunk, int slot, unsigned n);
// Advances an owned trunk at `matrix` in the game scene and deletes it once it has ended.
void MissileStepTrunk(UfkTrunk** trunk, const KfMatrixQXGL* matrix);
// Records an owned trunk's draw in the game scene with light scene 4 (sort group for the
// draw when not 0).
void MissileDrawTrunk(UfkTrunk* trunk, int sortGroup = 0);
// A hit effect of kind 13 at the hit's point along its second vector, in the first free blood
// slot of the enemy manager.
void MissileHitEffect(const HitMsgParam* p);

// A carried projectile holds its carrier's pointer to it (`SetHolder`) and clears it when it
// goes, so the carrier never keeps a dead one.
template <class M>
void MissileCarry(M** held, M* m) {
    *held = m;
    m->SetHolder(held);
}
// Lets go of a carried projectile for good: killed first when `kill`, then unhooked, since one
// left behind (burst, or thrown) may outlive the carrier and must not write into it then.
template <class M>
void MissileLetGo(M** held, bool kill) {
    if (*held && kill) (*held)->Kill();
    if (*held) (*held)->SetHolder(nullptr);
    *held = nullptr;
}
