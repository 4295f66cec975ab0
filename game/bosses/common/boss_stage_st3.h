// The stage-3 boss arena's controller (boss-stage type 2); for now it stands in its first block.
#pragma once

#include "game/bosses/common/boss_stage_base.h"

class CBossStage_St3 : public CBossStageWaiting {
public:
    explicit CBossStage_St3(MlTask* parent) : CBossStageWaiting(parent, kBlockST03INIT) {}
};
