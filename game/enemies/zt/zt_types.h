// The second zombie family and the small animals: the ZH type (18) on the ZH base, the ZT types
// (19 to 24) on the ZT base and the small animals (30 to 32) on their base.
#pragma once

#include "game/enemies/zt/zako_small_animal.h"
#include "game/enemies/zt/zh05a.h"
#include "game/enemies/zt/zm01a.h"
#include "game/enemies/zt/zm02a.h"
#include "game/enemies/zt/zm03a.h"
#include "game/enemies/zt/zt01a.h"
#include "game/enemies/zt/zt02a.h"
#include "game/enemies/zt/zt03a.h"
#include "game/enemies/zt/zt04a.h"
#include "game/enemies/zt/zt05a.h"
#include "game/enemies/zt/zt06a.h"
#include "game/enemy/enemy_type_class.h"
#include "game/enemy/zako_zt.h"
