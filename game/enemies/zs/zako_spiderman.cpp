// The wall-crawling base.
#include "game/enemies/zs/zako_spiderman.h"

CZakoSpiderman::CZakoSpiderman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoBase(parent, param, slot) {
    enemyKind = 6;
}

CZakoSpiderman::~CZakoSpiderman() = default;
