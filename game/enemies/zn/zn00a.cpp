// The standard zombie's frame: construction, the mode handlers, the distance rule with the
// attack decision, and the movement states (standing, walking in, backing off, waiting for the
// turn to attack, running, and the performances, dashes, holds and ambushes scripts start).
#include "game/enemies/zn/zn00a.h"

#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn00a_parts.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"

using namespace zn00a;
using namespace znband;

namespace {

// Performances: a third of the hit points stay; nothing kills before frame 265, only a blast
// before 320.
constexpr float kWaitDashLife = 0.33f;
constexpr float kWaitDashBlastOnly = 265.0f, kWaitDashMortal = 320.0f;

}  // namespace

CZN00AAI::CZN00AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZN(parent, param, slot) {
    Switch_Init();
    // One spawn flag arms both first chances. DecideAttack tests the jump first and clears it once
    // granted; the attack chance then takes over, and DecideAttack leaves that one set.
    jumpAtFirstChance = attackAtFirstChance = (param->flag & kEnemyFlagVariant1) ? 1 : 0;
    // The players hear of the scripted grab at construction, before any grab starts;
    // ReleaseCatchMsg sends the matching escape message for the same spawn id.
    if (spawnId == kScriptedGrabberId && pPlayerMgr) pPlayerMgr->SendMessage(kBothPlayers, kMsgScriptedGrab, 0, 0);
}

// The Exit has to run here: once this body is done, virtual calls from the base destructors no
// longer reach this class's overrides.
CZN00AAI::~CZN00AAI() { Switch_Exit(); }

// Built once on first use and shared by all instances. It starts as a copy of the family's table,
// so a state not set below keeps the base's handlers.
const CEnemyStateTable& CZN00AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN00AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN00A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN00A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZN00A_BACKCAMERA);
        t.Set<CZakoHuman>(ZN00A_ATTACK, &Z::ZXALL_ATTACK_Init, &Z::ZXALL_ATTACK_Exec, &Z::ZXALL_ATTACK_Exit);
        ENEMY_STATE_OPS(t, Z, ZN00A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN00A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZN00A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN00A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN00A_SURPRISE_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN00A_RUN_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN00A_RUN_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN00A_RUN_ATTACK_E3);
        // The three ids must stay consecutive with 01 first, because the shared Init subtracts it
        // to index its motion table.
        for (int s = ZN00A_WAIT_AND_DASH_01; s <= ZN00A_WAIT_AND_DASH_03; ++s)
            t.Set<Z>(s, &Z::WaitAndDash_Init, &Z::WaitAndDash_Exec, &Z::WaitAndDash_Exit);
        ENEMY_STATE_OPS(t, Z, ZN00A_PETITDASH);
        ENEMY_STATE_OPS(t, Z, ZN00A_PETITDASH_E3);
        // Holding still and the claw are the human base's own.
        t.Set<CZakoHuman>(ZN00A_NOMOVE, &Z::ZXALL_NOMOVE_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZXALL_NOMOVE_Exit);
        // Mixed entry: the Exec is the human base's, while Init and Exit are this class's own and
        // leave the kill flags alone.
        t.Set<Z>(ZN00A_NOMOVE_EX, &Z::ZN00A_NOMOVE_EX_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZN00A_NOMOVE_EX_Exit);
        ENEMY_STATE_OPS(t, Z, ZN00A_MACHIBUSE);
        ENEMY_STATE_OPS(t, Z, ZN00A_RIDE_ESCALATOR);
        ENEMY_STATE_OPS(t, Z, ZN00A_TSUKAMI_UNDERTABLE);
        ENEMY_STATE_OPS(t, Z, ZN00A_TSUKAMI_UNDERTABLE_SUCCESS);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN00AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZN00AAI::Change_WaitMode() { return SetState(ZN00A_WAIT, STATELV_NORMAL); }
int CZN00AAI::Change_WalkMode() { return SetState(ZN00A_APPROACH, STATELV_NORMAL); }
int CZN00AAI::Change_RunMode() { return SetState(ZN00A_RUN, STATELV_NORMAL); }
int CZN00AAI::Change_BackMode() { return SetState(ZN00A_BACKCAMERA, STATELV_NORMAL); }
int CZN00AAI::Change_Attack_waitMode() { return SetState(ZN00A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN00AAI::Change_AttackMode() { return SetState(ZN00A_ATTACK, STATELV_NORMAL); }

// ---- the attack band ------------------------------------------------------------------------

void CZN00AAI::DecideAttack(bool firstChance) {
    if (firstChance && jumpAtFirstChance) {
        // A refusal ends the decision without falling back to another attack. The flag stays set,
        // so the jump is asked for again on the next call.
        if (!pEnemyMgr || !pEnemyMgr->GetJumpingPermission(this, 0, 1)) return;
        jumpAtFirstChance = 0;
        if (state == ZN00A_WAIT)
            SetState(ZN00A_TSUKAMI_JUMP, STATELV_NORMAL);
        else
            SetMode(ENEMYMODE_CATCH);
        return;
    }
    if (firstChance && attackAtFirstChance) {
        // Without a granted turn nothing changes, and SetNextMode is not reached while this flag
        // is set.
        if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 1, 0)) SetMode(ENEMYMODE_ATTACK);
        return;
    }
    // The next attack as a mode; one already waiting for its turn stays as it is.
    SetNextMode();
}

// ---- motions --------------------------------------------------------------------------------

void CZN00AAI::StartIdleMotion() {
    // A single draw picks both motion number and bank, so the two always match: remainder 0 takes
    // the shared pair, any other the zombie's own.
    const bool own = Kov4RandomI() % 7 != 0;
    StartMotion(own ? kMotionIdle : kMotionIdleAlt, 1, RandomStart(), 1.0f,
                own ? kOwnBank : kSharedBank);
}

void CZN00AAI::StartRunMotion() {
    const bool own = Kov4RandomI() % 4 != 0;
    StartMotion(own ? kMotionRun : kMotionRunAlt, 1, RandomStart(), 1.0f,
                own ? kOwnBank : kSharedBank);
}

void CZN00AAI::StartStandMotion() { StartMotion(kMotionIdle, 1, RandomStart(), 1.0f, kOwnBank); }

// ---- 126 standing ---------------------------------------------------------------------------

void CZN00AAI::ZN00A_WAIT_Init() { StartIdleMotion(); }

void CZN00AAI::ZN00A_WAIT_Exec() {
    WaitExec(this, false, [this] { DecideAttack(true); });
}

void CZN00AAI::ZN00A_WAIT_Exit() {
    // A jump granted in DecideAttack must survive the change of state, so the catch is given back
    // only when the zombie leaves for something else.
    if (nextState != ZN00A_TSUKAMI_JUMP) ReleaseCatch();
}

// ---- 127 walking in, 128 backing off --------------------------------------------------------

void CZN00AAI::ZN00A_APPROACH_Init() {
    StartMotion(kMotionWalk, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 2;
}

void CZN00AAI::ZN00A_APPROACH_Exec() {
    ApproachExec(this, [this] { DecideAttack(true); });
}

void CZN00AAI::ZN00A_APPROACH_Exit() { LeaveWalk(this, ZN00A_TSUKAMI_JUMP); }

void CZN00AAI::ZN00A_BACKCAMERA_Init() {
    // The forward walk played at speed -1 serves as the backward walk.
    StartMotion(kMotionWalk, 1, RandomStart(), -1.0f, kOwnBank);
    hajikiType = 5;
}

void CZN00AAI::ZN00A_BACKCAMERA_Exec() { BackOffExec(this); }

void CZN00AAI::ZN00A_BACKCAMERA_Exit() { hajikiType = 1; }

// ---- 130 waiting for the turn to attack, 133 running ----------------------------------------

void CZN00AAI::ZN00A_ATTACK_WAIT_Init() {
    StartIdleMotion();
    hajikiType = 4;
}

void CZN00AAI::ZN00A_ATTACK_WAIT_Exec() {
    WaitTurnExec(this, [this] { DecideAttack(true); });
}

void CZN00AAI::ZN00A_ATTACK_WAIT_Exit() { LeaveWalk(this, ZN00A_TSUKAMI_JUMP); }

void CZN00AAI::ZN00A_RUN_Init() {
    StartRunMotion();
    hajikiType = 3;
}

void CZN00AAI::ZN00A_RUN_Exec() {
    // Passing false skips both first-chance roads: a running zombie goes straight to SetNextMode,
    // and an armed flag waits until it stands, walks or waits for its turn.
    RunExec(this, kWalkLead, [this] { DecideAttack(false); });
}

void CZN00AAI::ZN00A_RUN_Exit() { LeaveRun(this, ZN00A_TSUKAMI_JUMP); }

// ---- 138-140 the wait-and-dash performances -------------------------------------------------

void CZN00AAI::WaitAndDash_Init() {
    // The motion is looked up by nextState, the state being entered: ZN00A_WAIT_AND_DASH_02 gives
    // index 1.
    StartMotion(kMotionWaitDash[nextState - ZN00A_WAIT_AND_DASH_01], 0, 0.0f, 1.0f, kOwnBank);
    // Scales the current hit points, not the maximum, on every entry: 100 become 33, and a second
    // performance would cut those 33 to about a third again.
    hp *= kWaitDashLife;
    hajikiType = 8;
    noKillByPart = noKill = 1;
}

void CZN00AAI::WaitAndDash_Exec() {
    // The end of the motion is tested first, then the later threshold before the earlier. Frame
    // 330 clears both flags and frame 300 only noKill; at exactly 265 neither branch runs and both
    // stay set.
    const float frame = GetFrameNo();
    if (m_endWithinBlend) {
        SetMode(ENEMYMODE_WALK);
    } else if (frame > kWaitDashMortal) {
        noKillByPart = noKill = 0;
    } else if (frame > kWaitDashBlastOnly) {
        noKillByPart = 1;
        noKill = 0;
    }
}

void CZN00AAI::WaitAndDash_Exit() {
    hajikiType = 1;
    // Needed when the performance is cut off before frame 320, or the next state would inherit a
    // zombie that cannot be killed.
    noKillByPart = noKill = 0;
}

// ---- 141, 142 the short dashes --------------------------------------------------------------

void CZN00AAI::ZN00A_PETITDASH_Init() { DashInit(this, kDashBank); }

void CZN00AAI::ZN00A_PETITDASH_Exec() { DashExec(this); }

void CZN00AAI::ZN00A_PETITDASH_Exit() { DashExit(this); }

// Shares only its Exec with the other short dash. Init and Exit are separate, so a flag set here
// must be undone in the Exit below.
void CZN00AAI::ZN00A_PETITDASH_E3_Init() {
    StartMotion(kMotionPetitDashE3, 1, DashStart(), 1.0f, kDashBank);
    noKillByPart = 1;
    noKill = 0;
    hajikiType = 3;
}

void CZN00AAI::ZN00A_PETITDASH_E3_Exit() {
    // Undoes the value 3 set on entry; 1 is what the Exits in this file put back.
    hajikiType = 1;
    noKillByPart = noKill = 0;
}

// ---- 144 holding still, 145 the ambush, 146 riding the escalator ---------------------------

void CZN00AAI::ZN00A_NOMOVE_EX_Init() {
    StartStandMotion();
    hajikiType = 8;
}

void CZN00AAI::ZN00A_NOMOVE_EX_Exit() { hajikiType = 1; }

void CZN00AAI::ZN00A_MACHIBUSE_Init() {
    StartStandMotion();
    hajikiType = 8;
}

void CZN00AAI::ZN00A_MACHIBUSE_Exec() { AmbushExec(this); }

void CZN00AAI::ZN00A_MACHIBUSE_Exit() { hajikiType = 1; }

void CZN00AAI::ZN00A_RIDE_ESCALATOR_Init() {
    const bool own = Kov4RandomI() % 2 == 1;
    StartMotion(own ? kMotionIdle : kMotionIdleAlt, 1, RandomStart(), 1.0f,
                own ? kOwnBank : kSharedBank);
    // Stays off for the whole ride; the Exit turns it on again however the state ends.
    damageReaction = 0;
    hajikiType = 8;
}

void CZN00AAI::ZN00A_RIDE_ESCALATOR_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // The ride ends when riding drops to zero, which this state does not do itself. If it is
    // already zero on entry, the first Exec asks for walking.
    if (!riding) SetMode(ENEMYMODE_WALK);
}

void CZN00AAI::ZN00A_RIDE_ESCALATOR_Exit() {
    damageReaction = 1;
    hajikiType = 1;
}
