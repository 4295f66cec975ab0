// The base of the ZH family of human zombies: a next attack that grabs the player directly and
// a wall check of four probes with a plain push-out.
#pragma once

#include "game/enemy/zako_human.h"

class CZakoHumanZH : public CZakoHuman {
public:
    CZakoHumanZH(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);

    int GetMyNextAttack() override;
    int ColiCheckWall() override;
};
