// The last boss's lines of ice rocks: a head walks a curve along the ground from below one of the
// boss's hands towards the players and plants a rock every 20 units, four standing at most.
// Only the newest rock can be hurt; its head's life is the line's, and when it runs out the
// newest rock shatters and the whole line goes. A head past its path's end tells the boss.
#pragma once

#include "framework/zv_collision.h"
#include "game/camera/route_point.h"
#include "game/combat/chara_collision.h"
#include "game/effects/effect_task.h"
#include "game/enemies/zn/state_util.h"
#include "framework/task/ml_task.h"

class CST6BOSSAI;
class CIceRock;

constexpr int kIceRockSlots = 4;

class CIceRockHead : public MlTask, public CWeaponBase {
public:
    struct SInfo {
        float spacing;
    };
    static const SInfo DefaultInfo;
    static int CreatedNumber;

    CIceRockHead(CST6BOSSAI* boss, const SMovePoint& path, float life);
    ~CIceRockHead() override;

    void Main() override;
    void Kill() override;
    void KillTask() override { Kill(); }
    // The newest rock shatters with its effect and sound, the others vanish, the head goes.
    void Destroy() override;
    // Only the newest rock's hits count; past the life only the rest drains the gauge.
    void Damage(CIceRock* rock, float damage);
    // A rock going away lets go of its slot.
    void Release(CIceRock* rock);
    // The point at path distance `distance`: the first point up to it, the last past the end.
    static void PathPosition(const SMovePoint& path, float distance, KfVectorQXGL& out);

    CST6BOSSAI* m_pBoss;
    float m_spacing;
    SMovePoint m_path;
    float m_distance;
    float m_total;
    int m_reached;
    float m_life;
    float m_lifeInit;
    int m_newest;
    CIceRock* m_rock[kIceRockSlots];

private:
    void Plant();
    // Every rock lets go of the head; the newest is returned, the others are killed.
    CIceRock* LetGo();
};

class CIceRock : public MlTask, public CCharaCollision, public IVehicleMatrix {
public:
    struct SInfo {
        float startTime;
        int startTrunk;
        int breakTrunk;
        float radius;
        float start[3];
        float end[3];
    };
    static const SInfo DefaultInfo;
    static int m_CreatedNumber;

    CIceRock(CST6BOSSAI* boss, CIceRockHead* head, const KfVectorQXGL& at);
    ~CIceRock() override;

    void Main() override;
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    KfMatrixQXGL* VehicleGetMatrix() override { return &m_matrix; }

    void Start_Init();
    void Start_Exec();
    void Wait_Init() { m_ready = 1; }
    void Wait_Exit() { m_ready = 0; }
    void Broken_Init();
    void Broken_Exec();
    void ChangeBroken();

    SInfo m_info;
    CIceRockHead* m_pHead;
    CST6BOSSAI* m_pBoss;
    ZvCollisionCapsule m_capsule;
    KfMatrixQXGL m_matrix;
    CEffect m_effect;
    int m_ready;
    StateUtil<CIceRock> m_state;
    float m_timer;

private:
    void PlaceCapsule();
};
