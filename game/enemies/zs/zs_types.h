// The spider-type enemies (type ids 25 to 29): the wall crawlers 25, 26 and 29 on the crawling
// base, and 27 and 28, which walk on the ZN base.
#pragma once

#include "game/enemies/zs/zako_spiderman.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemies/zs/zs02a.h"
#include "game/enemies/zs/zs05a.h"
#include "game/enemy/enemy_type_class.h"
#include "game/enemy/zako_zn.h"

ENEMY_TYPE_CLASS(CZS03AAI, CZakoHumanZN);
ENEMY_TYPE_CLASS(CZS04AAI, CZakoHumanZN);
