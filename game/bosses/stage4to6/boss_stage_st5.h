// The stage-5 boss arena (boss-stage type 4). The boss chooses its own attacks, so the arena
// only loads the boss effect data, waits for the boss's life to run out, gives the defeat its
// time, hands the camera back and ends the boss stage.
#pragma once

#include "game/bosses/common/boss_stage_base.h"

constexpr int kSt5BossBank = 186;
// The boss effect data set 0: native data and resources of bank 186.
constexpr int kSt5EffectData = 0, kSt5EffectResource = 1;
// Block 91's times: the camera is let go, then the boss stage ends.
constexpr float kSt5CameraReleaseFrames = 177.0f, kSt5EndFrames = 187.0f;

class CBossStage_St5 : public CBossStageBase {
public:
    explicit CBossStage_St5(MlTask* parent);

    void Kill() override { MlTask::Kill(); }
    void BossAttackCancel() override {}
    void BossCatchCancel() override {}
    int CanBossAttackCancel() override { return 0; }
    int CanBossCatchCancel() override { return 0; }
    void GetBossStageParam(int, void*) override {}

    int ST05INIT_func() override;
    int ST05MAIN_func() override;
    int ST05ENDINIT_func() override;
    int ST05END_func() override;

    int m_bCameraReleased;
};
