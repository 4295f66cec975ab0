// Type 9: the zombie with roving eyes in its own bodies (bank 202), with its data rows.
#include "game/enemies/zn/zn01a.h"

CZN04AAI::CZN04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN01AAI(parent, param, slot) {}
