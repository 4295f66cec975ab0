// The boss-stage controllers of stages 4 to 6 that the boss manager creates (types 3, 4 and
// 5); the stage-5 and stage-6 ones stand in their first block for now.
#pragma once

#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/stage4to6/boss_stage_st4.h"

class CBossStage_St5 : public CBossStageWaiting {
public:
    explicit CBossStage_St5(MlTask* parent) : CBossStageWaiting(parent, kBlockST05INIT) {}
};

namespace NBossStage06 {
// Until the fight's own flow is built it loads the boss effect data (set 0 of bank 187), starts
// the first phase of a boss in its initial state and, each time the boss falls empty, commands
// the next of a round of actions: a cry, then four turns right round the arena. It answers the
// boss's reports at its next MainProc (the boss's hit and motion code is not re-entered): a
// death is commanded, the end of the first death starts the second phase and the end of the
// second ends the stage.
class CBossStage_St6 : public CBossStageWaiting {
public:
    explicit CBossStage_St6(MlTask* parent);
    ~CBossStage_St6() override;

    void Event_Dead();
    void Event_End();
    void MainProc() override;

    static CBossStage_St6* m_pLive;
    static constexpr int kRoundActions = 5;
    int m_deadEvents = 0;
    int m_endEvents = 0;
    int m_deadReq = 0, m_endReq = 0;
    int m_action = 0;  // the round's next action

private:
    void NextAction();
};
}  // namespace NBossStage06

// The boss's reports to the live stage-6 director; nothing without one.
void BossStage_St6_Dead();
void BossStage_St6_End();

// The stage-6 director as a child of `parent`; null without memory.
CBossStageBase* BossStage6_Create(MlTask* parent);
