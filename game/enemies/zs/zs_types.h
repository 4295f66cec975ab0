// The spider-type enemies (type ids 25 to 29): the wall crawlers 25, 26 and 29 on the crawling
// base, and the side jumper 27 and the hovering creature 28 on the ZN base.
#pragma once

#include "game/enemies/zs/zako_spiderman.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemies/zs/zs02a.h"
#include "game/enemies/zs/zs03a.h"
#include "game/enemies/zs/zs04a.h"
#include "game/enemies/zs/zs05a.h"
#include "game/enemy/enemy_type_class.h"
