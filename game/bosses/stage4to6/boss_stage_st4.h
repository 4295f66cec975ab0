// The stage-4 boss arena (boss-stage type 3): blocks 65 to 88 pace the fight on the frames of
// bank 154's camera motions and tell the boss when to move on. Area 1 (66-74) carries two
// attack runs whose cancel switches to the distance view and skips a motion; area 2 (75-82)
// two attack windows; in area 3 (83-88) the boss's own next-block requests release the
// blocks. The event script waits on its wait word, which blocks 75, 81 and 87 release. The
// controller never ends by itself: block 88 idles until the script finishes the boss stage.
#pragma once

#include <initializer_list>

#include "game/bosses/common/boss_stage_base.h"

constexpr int kSt4CameraBank = 154;
constexpr int kSt4BackgroundBank = 160;
// The boss effect data set 0: native data and resources of bank 160.
constexpr int kSt4EffectData = 0, kSt4EffectResource = 5;

class CBossStage_St4 : public CBossStageBase {
public:
    explicit CBossStage_St4(MlTask* parent);

    // Clears the arena (background, collision, articles, effect plays), then dies.
    void Kill() override;
    void BossAttackCancel() override { m_bAttackCancelReq = 1; }
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    // 1 in blocks 67, 70, 76, 80, 85 and 87 only.
    int CanBossAttackCancel() override;
    int CanBossCatchCancel() override { return 1; }

    int ST04INIT_func() override;
    int ST04BLOCK01INIT_func() override;
    int ST04BLOCK0101A_func() override;
    int ST04BLOCK0101B_func() override;
    int ST04BLOCK01B_func() override;
    int ST04BLOCK0102A_func() override;
    int ST04BLOCK0102B_func() override;
    int ST04BLOCK0102C_func() override;
    int ST04BLOCK0102DINIT_func() override;
    int ST04BLOCK0102D_func() override;
    int ST04BLOCK02INIT_func() override;
    int ST04BLOCK0201A_func() override;
    int ST04BLOCK0201B_func() override;
    int ST04BLOCK0201CINIT_func() override { return ChangeBlock(kBlockST04BLOCK0201C); }
    int ST04BLOCK0201C_func() override;
    int ST04BLOCK0202A_func() override;
    int ST04BLOCK0202B_func() override;
    int ST04BLOCK0202C_func() override;
    int ST04BLOCK03INIT_func() override;
    int ST04BLOCK0301_func() override { return HoldForBoss(150.0f, kBlockST04BLOCK0302); }
    int ST04BLOCK0302_func() override { return ReleasedByBoss(kBlockST04BLOCK0303, false); }
    int ST04BLOCK0303_func() override { return HoldForBoss(340.0f, kBlockST04BLOCK0304); }
    int ST04BLOCK0304_func() override { return ReleasedByBoss(kBlockST04BLOCK03B, true); }
    int ST04BLOCK03B_func() override { return 0; }

private:
    // The attack-cancel request, the catch-cancel request, the next-block request and the two
    // latches: the one run of flag words the section starts clear.
    void ClearFlags();
    // Background set of bank 160's models at the origin, after clearing the background.
    void Models(std::initializer_list<int> models);
    // A cancel switches to the distance view and is forgotten at once (area 2).
    void CancelToDistanceView();
    // Area 2: from `frame` on, a distance view still up goes back to the motion.
    void BackToMotionFrom(float frame);
    // Area 3: at `frame` the camera holds there and locks on the boss.
    int HoldForBoss(float frame, int next);
    // Area 3: the boss's next-block request goes back to the motion.
    int ReleasedByBoss(int next, bool releaseScript);
};
