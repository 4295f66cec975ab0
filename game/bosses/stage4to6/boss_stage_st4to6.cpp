// The stage-6 director's factory and the boss's reports to it.
#include "game/bosses/stage4to6/boss_stage_st4to6.h"

#include <new>

#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st6boss_ai.h"

// A failed allocation gives null instead of throwing, so the caller has to test the result.
CBossStageBase* BossStage6_Create(MlTask* parent) { return new (std::nothrow) NBossStage06::CBossStage_St6(parent); }

namespace NBossStage06 {

CBossStage_St6* CBossStage_St6::m_pLive = nullptr;

CBossStage_St6::CBossStage_St6(MlTask* parent) : CBossStageWaiting(parent, kBlockST06_INIT) {
    m_pLive = this;
    BossMgr_InitDiamante();
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt6BossBank, 0, 1);
}

CBossStage_St6::~CBossStage_St6() {
    // A newer stage may have taken m_pLive over already; only the holder may clear it.
    if (m_pLive == this) m_pLive = nullptr;
}

void CBossStage_St6::Event_Dead() {
    // The counter keeps every report, while the flag folds repeats before the next MainProc into
    // one reaction.
    ++m_deadEvents;
    m_deadReq = 1;
}

void CBossStage_St6::Event_End() {
    ++m_endEvents;
    m_endReq = 1;
}

void CBossStage_St6::NextAction() {
    CST6BOSSAI* boss = CST6BOSSAI::m_pCurrent;
    const bool first = boss->m_phase == kPhase01;
    // Each round opens with a cry and fills its other steps with right turns.
    if (m_action == 0)
        first ? boss->Cry_A() : boss->Cry_B();
    else
        first ? boss->Turn_A_Right() : boss->Turn_B_Right();
    m_action = (m_action + 1) % kRoundActions;
}

void CBossStage_St6::MainProc() {
    CST6BOSSAI* boss = CST6BOSSAI::m_pCurrent;
    if (boss && boss->state == ST6BOSS_Init) {
        boss->Phase01();
        boss->Wait_A();
    } else if (boss && !m_deadReq && !m_endReq && boss->IsEmpty()) {
        // No new action is started while a report is pending, so the death or end below is not
        // preceded by a cry or turn.
        NextAction();
    }
    if (m_deadReq) {
        m_deadReq = 0;
        if (boss && boss->m_phase == kPhase01)
            boss->Dead_A();
        else if (boss)
            boss->Dead_B();
    }
    if (m_endReq) {
        m_endReq = 0;
        // An end in the first phase moves the boss to phase 2; an end in a later phase, or with no
        // boss left, ends the boss stage.
        if (boss && boss->m_phase == kPhase01) {
            boss->Phase02();
            boss->Wait_B();
        } else {
            BossMgr_BossStageEnd();
        }
    }
}

}  // namespace NBossStage06

void BossStage_St6_Dead() {
    if (NBossStage06::CBossStage_St6::m_pLive) NBossStage06::CBossStage_St6::m_pLive->Event_Dead();
}

void BossStage_St6_End() {
    if (NBossStage06::CBossStage_St6::m_pLive) NBossStage06::CBossStage_St6::m_pLive->Event_End();
}
