// The giant axe the last boss conjures and brings down on the players: its own model with an
// authored swing, placed at the boss each frame, four shootable capsules on blade and haft. It
// cannot be broken; shots only drain the boss's cancel gauge, and its surface follows the gauge.
#pragma once

#include "game/combat/chara_collision.h"
#include "game/effects/effect_task.h"
#include "game/enemies/zn/state_util.h"
#include "game/enemy/motion_play.h"
#include "framework/task/ml_task.h"

class CST6BOSSAI;

constexpr int kAxeParts = 4;

class CAxe : public MlTask, public CColliHitMsg, public CWeaponBase {
public:
    struct SInfo {
        int modelBank, modelIndex;
        int motionBank, motionIndex;
        int materialBank, materialIndex;
        int startTrunk, breakTrunk;
        int node;
        float targetOffset[3];
        SCapsuleInfo part[kAxeParts];
    };
    static const SInfo DefaultInfo;

    explicit CAxe(CST6BOSSAI* boss);
    ~CAxe() override;

    void Start();
    void Normal();
    void Destroy() override;
    void KillTask() override { Kill(); }
    void Kill() override;
    void Main() override;
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    void GetTargetPos(KfVectorQXGL& out) const;

    void Start_Init();
    void Normal_Init();
    void Normal_Exec();
    void Ground_Init();
    void Destroy_Init();
    void Destroy_Exec();

    CST6BOSSAI* m_pBoss;
    SInfo m_info;
    CObject3D m_model;
    CCharaCollisionPart m_part[kAxeParts];
    CEffect m_effect;
    StateUtil<CAxe> m_state;
    float m_timer;
    int m_swingCuePlayed;

private:
    void PartsEnable(int on);
};
