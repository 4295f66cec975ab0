// The bosses of stages 4 to 6, entered in the constructor table.
#include "game/bosses/stage4to6/st4to6_bosses.h"

CST4BOSSAI* pST4BOSSAI = nullptr;

CST4BOSSAI::CST4BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), m_iLastMessage(-1), m_iMessageCount(0) {
    pST4BOSSAI = this;
    Switch_Init();
}

CST4BOSSAI::~CST4BOSSAI() {
    Switch_Exit();
    if (pST4BOSSAI == this) pST4BOSSAI = nullptr;
}

void CST4BOSSAI::SendMessage(eSt4BossMessage message) {
    if (message < 0 || message >= kSt4BossMessages) return;
    m_iLastMessage = message;
    ++m_iMessageCount;
}

void St4Boss_SendMessage(eSt4BossMessage message) {
    if (pST4BOSSAI) pST4BOSSAI->SendMessage(message);
}

CST5BOSSAI::~CST5BOSSAI() = default;

namespace {

const EnemyFactoryFunc kBosses[] = {EnemyFactoryMake<CST4BOSSAI>, EnemyFactoryMake<CST5BOSSAI>, EnemyFactoryMake<CST6BOSSAI>};

const int s_registered = EnemyFactoryRegisterFrom(36, kBosses);

}  // namespace
