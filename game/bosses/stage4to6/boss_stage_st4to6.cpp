// The stage-6 director's factory.
#include "game/bosses/stage4to6/boss_stage_st4to6.h"

#include <new>

CBossStageBase* BossStage6_Create(MlTask* parent) { return new (std::nothrow) NBossStage06::CBossStage_St6(parent); }
