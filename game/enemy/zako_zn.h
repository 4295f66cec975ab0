// The base of the ZN family of human zombies (and of two spider types built on it): the
// family's hit reception with its flinch overlays, the choice of the next attack, and its part
// in the group push-down.
#pragma once

#include "game/enemy/zako_human.h"

// The throw's share of the family's attack draws.
extern const float g_EneBase_PerThrow;

class CZakoHumanZN : public CZakoHuman {
public:
    CZakoHumanZN(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);

    void ColliHitMsg(HitMsgParam* hit) override;
    void PushDownCancelMsg(unsigned success) override;
    int Change_PushdownMode() override;
    int Change_Pushdown_walkMode() override;
    int GetMyNextAttack() override;

    virtual const SMotionParam* GetPushDownInfo();
    virtual void SetHitBlend();

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

protected:
    // The appearance states (zn_appear.cpp) and the push-down and staged action states
    // (zn_action.cpp) enter themselves into the family's table.
    static void AddAppearStates(CEnemyStateTable& table);
    static void AddActionStates(CEnemyStateTable& table);

    // ---- appearance states ----



    // ---- action states ----


};
