// The shared states of every human zombie: standing, walking in, backing off, running, the
// swipe, the jump-grab with its hold and failure, the throw and the lynch, the hit reaction,
// the knock-over and standing still. The death states are zxall_dead.cpp.
#include "game/enemy/zako_human.h"

#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/game_math.h"

namespace {

// Drives the human zombies' states: StateTable binds an Init, Exec and Exit to each, and the Execs
// choose the next mode. The standing and moving states share one scheme, comparing GetDistance
// with GetAttackDist: too close backs off, within reach goes on to SetNextMode, and farther out
// walks or waits. The enemy manager's counts and permissions keep zombies from acting at once.
// Within a state, stateFlag marks what has already happened, so each Init must reset the flags its
// Exec reads; hajikiType is set on entry to many states and put back to 1 on leaving.
constexpr int kTurnSpeed = 864;
// In units of 65536 to the turn this is about 17.6 degrees, and the turn speed of 864 about 4.7.
constexpr int kFrontCone = 3200;
constexpr float kBackOffDistance = 40.0f;
// Makes a band in front of the player: with a reach of 20, a zombie attacks from 17 up to just
// under 20 and backs off below 17.
constexpr float kAttackSlack = 3.0f;
constexpr float kLeadForward = 0.5f;
constexpr float kAttackTimer = 120.0f;
constexpr float kAttackWaitFrames = 120.0f;
constexpr int kMotionJump = 21, kMotionHold = 22, kMotionHold2 = 23, kMotionHold3 = 25;
constexpr float kJumpGuardFrame = 51.0f;
constexpr int kMotionStagger = 233;
constexpr int kMotionThrow = 211;
constexpr int kMotionLynchGroup = 212, kMotionLynchSolo = 213, kMotionLynchA = 214, kMotionLynchB = 215;
constexpr int kMotionDominoA = 91, kMotionDominoB = 92;
constexpr int kMotionBlastReaction = 147;
constexpr float kDominoCoolTime = 90.0f;
// Hit kinds of the players' damage: 2 both players.
constexpr int kBothPlayers = 2;

// True while any zombie has a push-down attack, a lynch or a catch under way; the states that lead
// up to an attack then fall back to waiting.
bool Busy() { return EnemyMgr_GetNumPushDownAttack() > 0 || EnemyMgr_GetNumLynch() > 0 || EnemyMgr_GetNumCatched() > 0; }

}  // namespace

const CEnemyStateTable& CZakoHuman::StateTable() {
    static const CEnemyStateTable table = [] {
        // Starts from a copy of the base table, so states not entered below keep the base's entry.
        // The static is built once, on the first call.
        CEnemyStateTable t = CEnemyBase::StateTable();
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_WAIT);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_APPROACH);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_BACKCAMERA);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_ATTACK);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_TSUKAMI);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_TSUKAMI_FAILURE);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_RUN);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_THROW);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_LYNCH);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_DAMAGE);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_DOMINO);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_DEAD);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_DEAD_BOMB);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_DEAD_WALL);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_END);
        ENEMY_STATE_OPS(t, CZakoHuman, ZXALL_NOMOVE);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZakoHuman::GetStateTable() const { return StateTable(); }

// Up to ten draws for one that differs, else the next in turn: the variant always changes.
void CZakoHuman::NextHitVariant() {
    const int old = hitVariant;
    // The fallback covers ten draws that all repeat the old value: from 2 it gives 0.
    int next = (old + 1) % 3;
    for (int i = 0; i < 10; ++i) {
        const int v = int(Kov4RandomI() % 3);
        if (v != old) {
            next = v;
            break;
        }
    }
    hitVariant = next;
}

// Puts zombies with the same motion out of step. The factor keeps the start short of the end: a
// draw of 1.0 would give 0.99.
void CZakoHuman::RandomPhase() { SetFramePer(Kov4RandomF() * 0.99f); }

// Without a manager the answer is no, so the zombie stays where it is.
int CZakoHuman::WalkGranted() { return pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, 1.0f) ? 1 : 0; }

void CZakoHuman::HurtPlayers(int who, int direction) {
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(who, direction, this);
}

// ---- 0 standing -----------------------------------------------------------------------------

void CZakoHuman::ZXALL_WAIT_Init() { ChangeMotion2(GetWaitInfo()->motion); }

void CZakoHuman::ZXALL_WAIT_Exec() {
    // The turn comes before the early return, so the zombie keeps facing round while the blend,
    // the turn itself or a special mode still holds it in place.
    const int turned = TurnToInvertCamera(kTurnSpeed, 0);
    if (stateTime < 1.5f * g_MotUnion_Hokan || turned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // With a reach of 20: at 16 it backs off, at 18 it takes the next mode, and at 25 it asks to
    // walk if it is in the front cone but backs off if it is outside. Permission is asked for
    // last, only when nothing else applies.
    if ((!IsFrontCamera(kFrontCone, 0) && d < kBackOffDistance) || d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        SetNextMode();
    else if (WalkGranted())
        SetMode(ENEMYMODE_WALK);
}

void CZakoHuman::ZXALL_WAIT_Exit() {}

// ---- 1 walking in, 2 backing off, 8 running -------------------------------------------------

void CZakoHuman::ZXALL_APPROACH_Init() {
    ChangeMotion2(*GetApproachInfo());
    RandomPhase();
    hajikiType = 2;
}

void CZakoHuman::ZXALL_APPROACH_Exec() {
    TurnToPlayerForward(0, 0, kLeadForward);
    const float d = GetDistance(), reach = GetAttackDist();
    if ((!IsFrontCamera(kFrontCone, 0) && d < kBackOffDistance) || d < reach - kAttackSlack) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    // While a push-down is on, being within reach no longer leads to an attack; the zombie looks
    // for a place in the push-down instead. Otherwise the walking permission is asked for again
    // each frame, and losing it stops the walk.
    if (EnemyMgr_GetNumPushDown() <= 0) {
        if (d < reach)
            SetNextMode();
        else if (!WalkGranted())
            SetMode(ENEMYMODE_WAIT);
        return;
    }
    pushDownPlace = GetPushDownPos(pushDownTarget);
    if (pushDownPlace < 0) SetMode(ENEMYMODE_WAIT);
    if (EnemyMgr_GetNumPushDownAttack() <= 0) SetMode(ENEMYMODE_PUSHDOWN_WALK);
}

void CZakoHuman::ZXALL_APPROACH_Exit() {
    hajikiType = 1;
    m_current.speed = 0.0f;
}

void CZakoHuman::ZXALL_BACKCAMERA_Init() {
    ChangeMotion2(*GetBackInfo());
    RandomPhase();
    hajikiType = 5;
}

void CZakoHuman::ZXALL_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (Busy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    // Both conditions must hold, so a zombie far enough away but outside the front cone keeps
    // backing off until it is in view.
    if (d >= reach - kAttackSlack && IsFrontCamera(kFrontCone, 0) == 1) {
        if (d >= reach)
            SetMode(ENEMYMODE_WALK);
        else
            SetNextMode();
    }
}

void CZakoHuman::ZXALL_BACKCAMERA_Exit() {
    hajikiType = 1;
    m_current.speed = 0.0f;
}

void CZakoHuman::ZXALL_RUN_Init() {
    ChangeMotion2(*GetRunInfo());
    RandomPhase();
    hajikiType = 3;
}

// Unlike the walk, the run asks for no permission and makes no front cone test; once started, it
// goes on until the distance ends it.
void CZakoHuman::ZXALL_RUN_Exec() {
    TurnToPlayerForward(0, 0, kLeadForward);
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        SetNextMode();
}

void CZakoHuman::ZXALL_RUN_Exit() {
    hajikiType = 1;
    m_current.speed = 0.0f;
}

// ---- 3 the swipe, 4 waiting for the turn to attack ------------------------------------------

void CZakoHuman::ZXALL_ATTACK_Init() {
    ChangeMotion2(GetAttackInfo()->motion);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    attacking = 1;
    // Flag 0 marks the blow as dealt.
    stateFlag[0] = 0;
    hajikiType = 6;
}

void CZakoHuman::ZXALL_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const SZakoAttackInfo* info = GetAttackInfo();
    // The test is "at or past" because a frame step can jump over the exact hit frame; the flag
    // then keeps the blow to one per swipe.
    if (GetFrameNo() >= info->hitFrame && stateFlag[0] == 0) {
        HurtPlayers(-2, info->damageDir);
        attacking = 0;
        attackTimer = kAttackTimer;
        stateFlag[0] = 1;
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZakoHuman::ZXALL_ATTACK_Exit() {
    camWeight = 1.0f;
    // Repeated from Exec for a swipe broken off before its hit frame, which would otherwise still
    // count as attacking.
    attacking = 0;
    attackTimer = kAttackTimer;
    hajikiType = 1;
    // The pattern moves on only here, since Exec reads GetAttackInfo every frame for the hit frame
    // and direction of the running swipe.
    SetNextAttackPattern();
}

void CZakoHuman::ZXALL_ATTACK_WAIT_Init() {
    ChangeMotion2(GetWaitInfo()->motion);
    RandomPhase();
    hajikiType = 4;
}

void CZakoHuman::ZXALL_ATTACK_WAIT_Exec() {
    // Out of reach nothing else happens, so a player who steps back is waited for until the time
    // runs out.
    if (Busy() || stateTime >= kAttackWaitFrames) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        SetNextMode();
}

void CZakoHuman::ZXALL_ATTACK_WAIT_Exit() { hajikiType = 1; }

// ---- 5 the jump at the player, 6 the hold, 7 a broken-off grab ------------------------------

void CZakoHuman::ZXALL_TSUKAMI_JUMP_Init() { StartMotion(kMotionJump, 1, 0.0f, 1.0f, kHumanMotionBank); }

void CZakoHuman::ZXALL_TSUKAMI_JUMP_Exec() {
    if (m_endThisFrame) {
        // Permission is asked for at the end of the jump, so a grab can still fail here; the catch
        // is then given up before waiting.
        if (EnemyMgr_GetCatchPermission(this)) {
            SetState(ZXALL_TSUKAMI, STATELV_NORMAL);
        } else {
            ReleaseCatch();
            SetMode(ENEMYMODE_WAIT);
        }
        return;
    }
    // Close to the player a shot can no longer take the last hit point (a blast still can).
    if (GetFrameNo() > kJumpGuardFrame && !noKillByPart) {
        noKillByPart = 1;
        noKill = 0;
    }
}

// Ends the protection however the jump ends.
void CZakoHuman::ZXALL_TSUKAMI_JUMP_Exit() { noKill = noKillByPart = 0; }

void CZakoHuman::ZXALL_TSUKAMI_Init() {
    grabPhase = 1;
    StartMotion(kMotionHold, 0, 0.0f, 1.0f, kHumanMotionBank);
    stateFlag[0] = 0;
    hajikiType = 8;
}

void CZakoHuman::ZXALL_TSUKAMI_Exec() {
    // Phases 1 and 2 only play their motion through. The next motion is chosen before the phase
    // counts up: phase 1 ends by starting 23 and becomes 2, phase 2 starts 25 and becomes 3, where
    // the damage is done.
    if (grabPhase == 1 || grabPhase == 2) {
        if (m_endThisFrame) {
            StartMotion(grabPhase == 1 ? kMotionHold2 : kMotionHold3, 0, 0.0f, 1.0f, kHumanMotionBank);
            ++grabPhase;
        }
        return;
    }
    // The players are hurt and let go at the same moment, once, well before the motion ends.
    if (GetFrameNo() >= 20.0f && stateFlag[0] == 0) {
        HurtPlayers(kBothPlayers, 14);
        ReleaseCatch();
        stateFlag[0] = 1;
        return;
    }
    if (m_endWithinBlend) {
        SetMode(ENEMYMODE_WAIT);
    } else if (GetFrameNo() >= 90.0f) {
        noKill = noKillByPart = 0;
        TurnToInvertCamera(kTurnSpeed, 0);
    }
}

void CZakoHuman::ZXALL_TSUKAMI_Exit() {
    noKill = noKillByPart = 0;
    // Needed for a hold broken off before the damage frame, where Exec has not yet released the
    // catch.
    ReleaseCatch();
    hajikiType = 1;
}

void CZakoHuman::ZXALL_TSUKAMI_FAILURE_Init() {
    dominoFlag = 1;
    // The random start, up to a fifth in, keeps several zombies from staggering in step.
    StartMotion(kMotionStagger, 0, Kov4RandomF() * 0.2f, 1.0f, kHumanSharedBank);
    hajikiType = 3;
}

void CZakoHuman::ZXALL_TSUKAMI_FAILURE_Exec() {
    if (!m_endWithinBlend) return;
    dominoFlag = 0;
    dominoCoolTime = kDominoCoolTime;
    SetMode(ENEMYMODE_WAIT);
}

void CZakoHuman::ZXALL_TSUKAMI_FAILURE_Exit() { hajikiType = 1; }

// ---- 9 the throw, 10 the lynch --------------------------------------------------------------

void CZakoHuman::ZXALL_THROW_Init() {
    StartMotion(kMotionThrow, 1, 0.0f, 1.0f, kHumanSharedBank);
    camWeight = 2.0f;
    stateFlag[0] = 0;
    hajikiType = 8;
    // The same protection as late in the jump: a shot cannot take the last hit point during the
    // throw.
    noKill = 0;
    noKillByPart = 1;
    if (pPlayerMgr) pPlayerMgr->PreThrowPlayer(2, 24.0f, 24.0f);
}

void CZakoHuman::ZXALL_THROW_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (GetFrameNo() >= 60.0f && stateFlag[0] == 0) {
        if (pPlayerMgr) pPlayerMgr->ThrowPlayer(2, 60, 16);
        stateFlag[0] = 1;
    }
    // The lynch begins only when the throw motion is nearly over. Type 12, which is CZN07AAI in
    // the constructor table, passes 5 where the others pass 0.
    if (m_endWithinBlend && pEnemyMgr) pEnemyMgr->LetsLynch(this, typeId == 12 ? 5 : 0);
}

void CZakoHuman::ZXALL_THROW_Exit() {
    camWeight = 1.0f;
    EnemyMgr_ThrowingCancel(this);
    hajikiType = 1;
    noKill = noKillByPart = 0;
}

// The hit variant holds the lynch kind here: 0 a group, 1 alone.
void CZakoHuman::ZXALL_LYNCH_Init() {
    // A zombie that comes from a push-down takes the group form even if it is the only one.
    if (EnemyMgr_GetNumLynchPerson() > 1 || prevMode == ENEMYMODE_PUSHDOWN) {
        // The draw varies both figures together: x = 0.08 passes 0.08 and 0.84.
        const float x = Kov4RandomF() * 0.1f;
        StartMotion(kMotionLynchGroup, 1, x, 1.0f - 2.0f * x, kHumanSharedBank);
        hitVariant = 0;
        stateFlag[2] = stateFlag[1] = 0;
    } else {
        StartMotion(kMotionLynchSolo, 1, 0.0f, 1.0f, kHumanSharedBank);
        m_current.loopCount = 1;
        hitVariant = 1;
        stateFlag[2] = 0;
        // The solo loop begins with motion 215, the one that hurts.
        stateFlag[0] = 1;
        stateFlag[1] = 0;
    }
    hajikiType = 8;
    // A half turn is enough to face any direction in a single step.
    TurnToPlayer(32768, 0);
    // The floor and wall tests stay off for the whole lynch; Exit must turn them on again.
    floorTestOn = wallTestOn = 0;
}

// Flag 2 is "started"; flag 3 "waiting" before the start and "damage done this pass" after;
// flag 1 (alone) which loop plays, 1 for 215.
void CZakoHuman::ZXALL_LYNCH_Exec() {
    // The note above counts the flags from one: its flag 1 is stateFlag[0], flag 2 is stateFlag[1]
    // and flag 3 is stateFlag[2].
    const bool group = hitVariant == 0;
    if (!stateFlag[1]) {
        // The group starts as soon as the camera comes within the wider angle. A lone zombie is
        // only released here and stays "not started" until motion 213 has ended; flag 3 remains
        // set, so looking away does not freeze it again.
        if (stateFlag[2] && IsFrontCamera(group ? 4736 : 1536, 1) == 1) {
            m_paused = 0;
            if (group) {
                stateFlag[1] = 1;
                stateFlag[2] = 0;
                return;
            }
        } else if (!stateFlag[2] && stateTime > 0.0f) {
            // Frozen until the camera looks at the zombie.
            m_paused = 1;
            SetFrameNo(m_frameAtStart);
            stateFlag[2] = 1;
        }
        if (!group && m_endThisFrame) {
            StartMotion(kMotionLynchB, 0, 0.0f, 1.0f, kHumanSharedBank);
            m_current.loopCount = 1;
            stateFlag[2] = 0;
            stateFlag[1] = 1;
        }
        return;
    }
    if (group) {
        if (GetFrameNo() >= 130.0f && stateFlag[2] == 0) {
            stateFlag[2] = 1;
            HurtPlayers(kBothPlayers, 16);
            m_current.speed = 1.0f;
        }
        // Each pass allows one new hit and runs at a slightly different speed, 0.9 to 1.0, so the
        // group drifts out of step.
        if (m_endThisFrame) {
            stateFlag[2] = 0;
            m_current.speed = 1.0f - Kov4RandomF() * 0.1f;
        }
        return;
    }
    // The lone zombie alternates 215 and 214. The damage falls at frame 40 of 215, and flag 3 is
    // cleared only when 215 starts again, so 214 does none.
    if (stateFlag[0]) {
        if (m_endThisFrame) {
            StartMotion(kMotionLynchA, 0, 0.0f, 1.0f, kHumanSharedBank);
            m_current.loopCount = 1;
            stateFlag[0] = 0;
        }
        if (GetFrameNo() >= 40.0f && stateFlag[2] == 0) {
            stateFlag[2] = 1;
            HurtPlayers(kBothPlayers, 14);
        }
    } else if (m_endThisFrame) {
        StartMotion(kMotionLynchB, 0, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[2] = 0;
        m_current.loopCount = 1;
        stateFlag[0] = 1;
    }
}

void CZakoHuman::ZXALL_LYNCH_Exit() {
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
}

// ---- 11 the hit reaction, 12 knocked over ---------------------------------------------------

void CZakoHuman::ZXALL_DAMAGE_Init() {
    // The walking states leave the speed at 0 on their way out; a value that near zero is put back
    // to 1.0, others are kept.
    if (m_current.speed > -0.1f && m_current.speed < 0.1f) m_current.speed = 1.0f;
    // Must come before the motion is picked, since both the full and the blended choice read the
    // new variant.
    NextHitVariant();
    static const int kFull[5] = {144, 145, 146, 142, 142};
    static const int kBlend[5][3] = {{150, 151, 152}, {153, 154, 155}, {157, 158, 159}, {147, 148, 149}, {147, 148, 149}};
    const int region = GetNodeName(lastHitNode);
    if (region >= 0 && region <= 4) {
        if (Kov4RandomI() % 3 == 0) {
            // One hit in three on regions 0 to 4 plays a full motion: region 1 gives 145, while
            // regions 3 and 4 give 142 for variant 0 and 143 otherwise.
            const int full = region >= 3 ? (hitVariant == 0 ? 142 : 143) : kFull[region];
            StartMotion(full, 0, 0.0f, 1.0f, kHumanSharedBank);
        } else {
            // The other two in three blend a reaction in, by region and variant: region 1 with
            // variant 2 gives 155.
            StartBlendMotion(kHumanSharedBank, kBlend[region][hitVariant]);
        }
    } else if (region == 5) {
        StartMotion(156, 0, 0.0f, 1.0f, kHumanSharedBank);
    } else if (region == 6) {
        StartMotion(160, 0, 0.0f, 1.0f, kHumanSharedBank);
    } else {
        StartMotion(kMotionBlastReaction, 0, 0.0f, 1.0f, kHumanSharedBank);
    }
}

void CZakoHuman::ZXALL_DAMAGE_Exec() {
    bool over = m_endWithinBlend != 0;
    if (!over) {
        // A blended reaction has its own end, which the main motion does not show. The scan runs
        // down from the top and stops at the first slot in use: with slots 0 and 1 filled, only
        // slot 1 decides.
        for (int i = kMotionBlendSlots - 1; i >= 0; --i)
            if (m_current.blend[i].motion) {
                over = m_current.blend[i].ended != 0;
                break;
            }
    }
    if (!over) return;
    // The order matters: a blast or special mode always leads to waiting, and an interrupted run
    // is taken up again before anger is tested. An angry zombie already within reach does not
    // start to run.
    if (GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode())
        SetMode(ENEMYMODE_WAIT);
    else if (prevMode == ENEMYMODE_RUN)
        ReverseMyMode();
    else if (LetsAngry() && GetDistance() >= GetAttackDist())
        SetMode(ENEMYMODE_RUN);
    else if (prevMode == ENEMYMODE_WALK)
        ReverseMyMode();
    else
        SetMode(ENEMYMODE_WAIT);
}

void CZakoHuman::ZXALL_DAMAGE_Exit() {}

void CZakoHuman::ZXALL_DOMINO_Init() {
    // Half the usual blend, set before StartMotion, makes the fall begin sooner.
    SetHokanFrame(0.5f * g_MotUnion_Hokan);
    m_current.blendFrames = m_blendFrames;
    StartMotion(Kov4RandomI() % 2 ? kMotionDominoA : kMotionDominoB, 1, 0.0f, 1.0f, kHumanSharedBank);
}

void CZakoHuman::ZXALL_DOMINO_Exec() {
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WAIT);
    else if (stateTime >= 8.0f)
        dominoFlag = 1;  // the falling zombie knocks others over in turn
}

void CZakoHuman::ZXALL_DOMINO_Exit() {
    // Done on leaving, so it also holds for a fall that is cut short.
    dominoCoolTime = kDominoCoolTime;
    m_paused = 0;
    dominoFlag = 0;
}

// ---- 17 standing still ----------------------------------------------------------------------

void CZakoHuman::ZXALL_NOMOVE_Init() {
    ChangeMotion2(GetWaitInfo()->motion);
    RandomPhase();
    noKillByPart = 1;
    noKill = 0;
    hajikiType = 8;
}

void CZakoHuman::ZXALL_NOMOVE_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // A waitTime of 0 or less means no time limit: the zombie stands until something outside this
    // state moves it.
    if (waitTime > 0.0f && stateTime >= waitTime) {
        SetMode(ENEMYMODE_WALK);
        if (riding) MountAlight();
    }
}

void CZakoHuman::ZXALL_NOMOVE_Exit() {
    hajikiType = 1;
    // Takes back the protection from Init, so the last hit point can be shot away again.
    noKill = noKillByPart = 0;
}
