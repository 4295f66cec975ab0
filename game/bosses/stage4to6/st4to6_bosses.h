// The bosses of stages 4 to 6 (type ids 36 to 38). The stage-4 boss is commanded by its arena,
// which reaches the one boss through pST4BOSSAI; the others stand on the boss base for now.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/enemy/enemy_type_class.h"

// What the stage-4 arena tells its boss.
enum eSt4BossMessage : int {
    ST4BOSSMSG_AREA01_REPEAT = 0,
    ST4BOSSMSG_TO_AREA02 = 1,
    ST4BOSSMSG_AREA02_SHIFT = 2,
    ST4BOSSMSG_AREA02_ATTACK = 3,
    ST4BOSSMSG_AREA02_LEAVE = 4,
    ST4BOSSMSG_TO_AREA03 = 5,
};
constexpr int kSt4BossMessages = 6;

class CST4BOSSAI : public CBossBase {
public:
    CST4BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Runs the current state's Exit, then forgets the global pointer.
    ~CST4BOSSAI() override;

    // Takes a message of the arena; values outside 0..5 are ignored.
    void SendMessage(eSt4BossMessage message);

    int m_iLastMessage;  // -1: none yet
    int m_iMessageCount;
};

// The one stage-4 boss; null when there is none.
extern CST4BOSSAI* pST4BOSSAI;
// The arena's message to the boss; skipped without one.
void St4Boss_SendMessage(eSt4BossMessage message);

ENEMY_TYPE_CLASS(CST5BOSSAI, CBossBase);
