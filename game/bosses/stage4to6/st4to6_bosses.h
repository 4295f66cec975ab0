// The bosses of stages 4 to 6 (type ids 36 to 38). The stage-4 boss is commanded by its arena,
// which reaches the one boss through pST4BOSSAI; the stage-5 boss chooses its own attacks.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/stage4to6/st4boss.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/enemy/enemy_type_class.h"
