// The wall-crawling base of the spider-type enemies 25, 26 and 29: for now the zako base with
// the crawler's enemy kind.
#pragma once

#include "game/enemy/zako_base.h"

class CZakoSpiderman : public CZakoBase {
public:
    CZakoSpiderman(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZakoSpiderman() override;
};
