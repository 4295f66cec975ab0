// The boss-stage controllers of stages 4 to 6 that the boss manager creates (types 3, 4 and
// 5); the stage-5 one stands in its first block for now.
#pragma once

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/stage4to6/boss_stage_st4.h"
#include "game/bosses/stage4to6/boss_stage_st6.h"

class CBossStage_St5 : public CBossStageWaiting {
public:
    explicit CBossStage_St5(MlTask* parent) : CBossStageWaiting(parent, kBlockST05INIT) {}
};
