// The third driver zombie (type 17): type 16's data with its own two-way swing from the shared
// bank in place of the closing-in attack.
#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemies/zn/zn11a.h"

using namespace znband;

namespace {

constexpr int kMotionSwingA = 17, kMotionSwingB = 18;
constexpr float kSwingAFrame = 61.0f, kSwingBFrame = 89.0f;
constexpr int kSwingKind = 3;

}  // namespace

CZN11XAI::CZN11XAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN11AAI(parent, param, slot) {}

const CEnemyStateTable& CZN11XAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN11XAI Z;
        CEnemyStateTable t = CZN11AAI::StateTable();
        t.Set<Z>(ZN11A_ATTACK, &Z::ZN11X_ATTACK_Init, &Z::ZN11X_ATTACK_Exec, &Z::ZN11A_ATTACK_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN11XAI::GetStateTable() const { return StateTable(); }

// The fourth flag: the swing has landed.
void CZN11XAI::ZN11X_ATTACK_Init() {
    StartMotion(Kov4RandomI() % 3 != 0 ? kMotionSwingA : kMotionSwingB, 1, 0.0f, 1.0f, kDashBank);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    attacking = 1;
    fourthFlag = 0;
    hajikiType = 6;
}

void CZN11XAI::ZN11X_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    StrikeOnce(this, &fourthFlag, m_motionNo == kMotionSwingB ? kSwingBFrame : kSwingAFrame, kSwingKind);
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}
