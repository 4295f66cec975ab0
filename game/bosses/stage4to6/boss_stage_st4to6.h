// The boss-stage controllers of stages 4 to 6 that the boss manager creates (types 3, 4 and
// 5); for now each stands in its first block.
#pragma once

#include "game/bosses/common/boss_stage_base.h"

class CBossStage_St4 : public CBossStageWaiting {
public:
    explicit CBossStage_St4(MlTask* parent) : CBossStageWaiting(parent, kBlockST04INIT) {}
};

class CBossStage_St5 : public CBossStageWaiting {
public:
    explicit CBossStage_St5(MlTask* parent) : CBossStageWaiting(parent, kBlockST05INIT) {}
};

namespace NBossStage06 {
class CBossStage_St6 : public CBossStageWaiting {
public:
    explicit CBossStage_St6(MlTask* parent) : CBossStageWaiting(parent, kBlockST06_INIT) {}
};
}  // namespace NBossStage06

// The stage-6 director as a child of `parent`; null without memory.
CBossStageBase* BossStage6_Create(MlTask* parent);
