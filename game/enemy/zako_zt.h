// The base of the ZT family, the big human zombies: motions of bank 234, a flinch with a
// 5-frame cool-down, an angry run that also waits for grabs to end, and a next attack among
// throw, grab and swipe only. (Its own death, knock-over and appearance states are to come; until
// then those modes take the human base's shared states.)
#pragma once

#include "game/enemy/zako_human.h"

constexpr int kZTMotionBank = 234;

class CZakoHumanZT : public CZakoHuman {
public:
    CZakoHumanZT(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);

    void ColliHitMsg(HitMsgParam* hit) override;
    void PushDownCancelMsg(unsigned) override { SetMode(ENEMYMODE_WAIT); }
    int GetMyNextAttack() override;

    virtual void SetHitBlend();
    virtual void SetHitBlend_RunJudge();
};
