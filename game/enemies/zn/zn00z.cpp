// The weaker standard zombie (type 2): its data row only.
#include "game/enemies/zn/zn00a.h"

CZN00ZAI::CZN00ZAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN00AAI(parent, param, slot) {}

CZN00ZAI::~CZN00ZAI() = default;
