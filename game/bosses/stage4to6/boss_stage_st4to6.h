// The boss-stage controllers of stages 4 to 6 that the boss manager creates (types 3, 4 and
// 5).
#pragma once

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/stage4to6/boss_stage_st4.h"
#include "game/bosses/stage4to6/boss_stage_st5.h"
#include "game/bosses/stage4to6/boss_stage_st6.h"
