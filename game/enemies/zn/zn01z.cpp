// The weaker zombie with roving eyes (type 4): its data rows only.
#include "game/enemies/zn/zn01a.h"

CZN01ZAI::CZN01ZAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN01AAI(parent, param, slot) {}
