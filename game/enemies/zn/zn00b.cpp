// The tougher standard zombie (type 1): its data row only.
#include "game/enemies/zn/zn00a.h"

CZN00BAI::CZN00BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN00AAI(parent, param, slot) {}

CZN00BAI::~CZN00BAI() = default;
