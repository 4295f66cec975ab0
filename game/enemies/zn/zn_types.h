// The ZN zombie types (type ids 0 to 17): the standard zombies 0 to 2, the gas-tank zombie 8
// and the axe-throwing zombie 11 with their own states, the others on the ZN base for now.
#pragma once

#include "game/enemies/zn/zn00a.h"
#include "game/enemies/zn/zn01a.h"
#include "game/enemies/zn/zn02a.h"
#include "game/enemies/zn/zn03a.h"
#include "game/enemies/zn/zn05a.h"
#include "game/enemies/zn/zn06a.h"
#include "game/enemies/zn/zn07a.h"
#include "game/enemies/zn/zn10a.h"
#include "game/enemies/zn/zn11a.h"
#include "game/enemies/zn/zn09a.h"
#include "game/enemy/enemy_type_class.h"
#include "game/enemy/zako_zn.h"

