// The wall-crawling base of the spider-type enemies 25, 26 and 29: a body that clings to one
// background surface (floor, wall or ceiling) and lives in that surface's frame. A short probe
// along the up vector snaps it onto the surface, it turns only about the surface normal, its
// root motion and nodes are carried by its body orientation (or by a slerp during a leap), and
// a body sphere keeps it off walls that stand across its surface. It draws its own shadows and
// names and counts its hit parts; the types bring the states.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"
#include "game/enemy/zako_base.h"
#include "game/stage/bg_colli_mgr.h"

class CZakoSpiderman : public CZakoBase {
public:
    CZakoSpiderman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZakoSpiderman() override;

    void Draw() override;
    void GetPos(KfVectorQXGL& out) override;
    void SetPosQuick(KfVectorQXGL& pos) override;
    void RotateVector(KfVectorQXGL* v) override { RotateVector(v, 0); }
    void RotateNodeVector(KfVectorQXGL& v) override { RotateVector(&v, 0); }
    int GetNodeName(int node) override;
    int GetBloodLevel(int node) override;
    void ColliHitMsg(HitMsgParam* hit) override;
    void ReleaseCatchMsg() override { SetMode(ENEMYMODE_CATCH_FAILURE); }
    int CalcCollisionMatrix() override;
    int CalcDrawMatrix() override;
    void SetCapsule() override;
    int IsInWater() override { return 0; }
    void CalcShadowMatrix() override;
    int GetFinishDmgType(int partClass) override;
    int GetMyNextAttack() override;
    // `v` carried by the body orientation, or by its inverse when `inverse` is set.
    virtual void RotateVector(KfVectorQXGL* v, unsigned inverse);

    // Probes along the up vector and snaps the base point onto the surface found; the first
    // contact fixes the surface rotation. The order is taken from the special-surface flag.
    int CheckStickCollision(float depth, eColOrder order);
    // The side vector and the direction class from the front vector and the stick normal.
    void CheckStickDirection();
    // World to the surface frame.
    void CalcStickBasedPos(KfVectorQXGL& v);
    // Turns `rot` (the heading when null) towards `target`; `target` is left in the surface
    // frame unless `local` is set. 1 once it faces the target.
    int TurnToVector(KfVectorQXGL& target, unsigned local, KfRotationWIN* rot, unsigned force, unsigned limited);
    // Pushes the body sphere off a wall across the surface; 1 when it pushed.
    int CheckBGCollision();
    void GetTerritory(KfVectorQXGL& v) { v = territory; }
    void SetTerritory(KfVectorQXGL& v) { territory = v; }
    void SetTerritorySize(float) {}

    // Whether another live crawler's territory (in this one's surface frame) lies near its probe
    // point: 2.5 radii ahead within 1.5 times the two radii, or 2.0 radii behind within them.
    bool ProbeBlocked(bool forward);
    // The head node's matrix turned to look from `eye` at `look` by `weight`: a yaw about the
    // node's y, then a pitch about its z.
    void TurnHead(KfMatrixQXGL* m, const KfVectorQXGL& eye, const KfVectorQXGL& look, float weight);

    // How a type's body falls once it is dead.
    struct SFallRule {
        float gravity;          // per squared frame step
        float drift;            // away from the camera along the front vector, per frame step
        eColOrder order;        // of the motion and floor probes
        int anyWallStops;       // the first wall contact stops the fall whatever the wall's slope
        int ceilingOnlyRising;  // a ceiling met is only one while the body rises
    };
    // Off the surface for the fall, `heading` already set: the body turned upright about the
    // heading, the body sphere off the base, the motion played once, the shake and the effect.
    void FallStart();
    // One frame of the death fall from the base point `p` (moved) and the previous one: gravity,
    // the wall contacts, the floor's bounce (a fifth of the speed kept) and a ceiling. `wallDone`
    // and `landings` are the type's counters. 1 on the frame of the first landing, after its
    // cues, the fade and the shake; the type then lays the body down. Mode END once a bounce is
    // slower than 0.05.
    int FallFrame(const SFallRule& rule, KfVectorQXGL& p, int& wallDone, int& landings);
    // The body at rest once dead: the END state's Init and each frame (the pose frozen at its
    // end, lifted back onto a floor it sank into).
    void RestInit(int& step);
    void RestExec(int& step);

    // The body orientation: the enemy's rotation and then the posture, or the slerp.
    void BodyMatrix(KfMatrixQXGL* out) const;
    // (0, 1, 0) and (0, 0, 1) carried by the surface rotation and then the heading.
    void SurfaceAxes(KfVectorQXGL* up, KfVectorQXGL* front) const;
    // The alive timer has reached the start time and the enemy is not held.
    bool Engaged() const { return lifeTime >= turnStartTime && !turnLock; }

    int catchAllowed;
    int surfaceFixed;
    int stuck;
    int specialSurface;  // the probe tests only the special material
    KfVectorQXGL sideVector;
    KfVectorQXGL upVector;
    KfVectorQXGL stickNormal;
    KfVectorQXGL frontVector;
    KfVectorQXGL fallVelocity;
    KfRotationWIN surfaceRot;
    KfRotationWIN heading;
    KfVectorQXGL territory;
    int directionClass;  // 1, 2 sideways on a wall, 3 hanging, 4 standing
    KfRotationWIN postureRot;
    int slerpOn;
    KfQuaternionQXGL slerpFrom, slerpTo;
    float slerpRate;
    int wallPushEnabled;
    int sphereAtBase;
    ZvCollisionSphere bodySphere;
    int sphereWallHit;
    KfVectorQXGL sphereWallNormal;
    ZvCollisionLine surfaceProbe;
    ZvCollisionLine motionProbe;
    int lastHitNode;
    float bodyRadius;
};
