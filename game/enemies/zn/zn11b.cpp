// The second driver zombie (type 16): its data rows only.
#include "game/enemies/zn/zn11a.h"

CZN11BAI::CZN11BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN11AAI(parent, param, slot) {}
