// The stage-2 boss arena's controller (boss-stage types 1 and 6); for now it stands in its
// first block.
#pragma once

#include "game/bosses/common/boss_stage_base.h"

class CBossStage_St2 : public CBossStageWaiting {
public:
    explicit CBossStage_St2(MlTask* parent) : CBossStageWaiting(parent, kBlockST02INIT) {}
};
