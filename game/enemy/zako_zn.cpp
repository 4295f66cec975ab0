// The ZN family base: hits that keep or disturb the motion, flinch overlays by body part, the
// next attack, the push-down motions and the end of a push-down.
#include "game/enemy/zako_zn.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/combat/hit_msg.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"

// Decides how this zombie family reacts to hits, picks its next attack and leaves a group
// push-down. A hit passes through the common handler first, then may add a flinch, turn the
// zombie, break its grab or start a run, and at zero hit points it gives up throws and push-downs.
// The attack choice returns a code and stores the push-down place as a side effect. The state
// table extends the common one with the family's own states.
const float g_EneBase_PerThrow = 0.6f;

namespace {

constexpr int kExtraModelIndex = 0;
// Within this time of entering the damage mode, a further hit adds no flinch and no turn.
constexpr float kDamageSteadyFrames = 5.0f;
// A dying body has to reach this frame of its motion before it can be hit into another one.
constexpr float kReHitFrame = 40.0f;
constexpr int kMotionReHitA = 128, kMotionReHitB = 129;

// The flinch of a part category by hit variant; categories 7 and 8 have none.
const int kFlinch[7][3] = {{150, 151, 152}, {153, 154, 155}, {157, 158, 159}, {147, 148, 149},
                           {147, 148, 149}, {147, 148, 149}, {147, 148, 149}};

}  // namespace

CZakoHumanZN::CZakoHumanZN(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHuman(parent, param, slot) {
    extraModel = DataMgr_DuplicateObject3D(kHumanSharedBank, kExtraModelIndex);
    dyingReHit = 0;
    workStep = doneFlag = secondFlag = thirdFlag = fourthFlag = 0;
}

void CZakoHumanZN::ColliHitMsg(HitMsgParam* hit) {
    if (!damageEnable || lifeTime < appearTime) return;
    // Attacks, throws, lynches and grabs keep their motion, as does a body that cannot lose its
    // last hit point to a shot, except while jumping at the player.
    bool keep = mode == ENEMYMODE_ATTACK || mode == ENEMYMODE_THROW || mode == ENEMYMODE_LYNCH ||
                mode == ENEMYMODE_CATCH || noKillByPart;
    // Lifts the protection for the common handler alone, so the waist twist stays enabled there;
    // it is restored after the call.
    if (mode == ENEMYMODE_CATCH && noKillByPart) keep = false;
    if (!keep) twistEnabled = 0;
    CZakoHuman::ColliHitMsg(hit);
    if (!keep) twistEnabled = 1;
    // The mode is read again because the common handler may have changed it.
    if (mode == ENEMYMODE_CATCH && noKillByPart) keep = true;
    if (mode == ENEMYMODE_DAMAGE && stateTime < kDamageSteadyFrames) keep = true;
    // Hits of another kind end here, after the common handling, without a flinch or the cleanup at
    // zero hit points.
    if (hit->kind != 0) return;
    if (!keep && damageReaction) {
        // The mode as hit: the flinch may make the zombie run.
        const bool walking = mode == ENEMYMODE_WALK || mode == ENEMYMODE_RUN || mode == ENEMYMODE_BACK;
        SetHitBlend();
        // Turns the zombie to face against the direction of the hit; the mask wraps a negative
        // angle, so -16384 becomes 49152. Walking zombies keep their heading.
        if (!walking && GetNodeName(lastHitNode) != kZakoRegionBlast && lifeTime >= turnStartTime && !turnLock)
            rot.y = KfArcTan2(-hit->dir[0], -hit->dir[2]) & 0xFFFF;
        ReleaseCatch();
        if (!noKillByPart) pushDown = 0;
    }
    if (hp > 0.0f) return;
    ReleaseCatch();
    EnemyMgr_ThrowingCancel(this);
    pushDown = 0;
    pushDownAttack = 0;
    // Clearing the flag limits this to one motion until it is set again. A hit before the frame
    // limit leaves the flag set, so a later one can still use it.
    if (dyingReHit && GetFrameNo() >= kReHitFrame) {
        dyingReHit = 0;
        StartMotion(Kov4RandomI() & 1 ? kMotionReHitA : kMotionReHitB, 0, 0.0f, 1.0f, kHumanSharedBank);
    }
}

void CZakoHumanZN::SetHitBlend() {
    NextHitVariant();
    const int category = GetNodeName(lastHitNode);
    // The range check guards the seven rows of kFlinch; categories beyond them get no overlay but
    // may still start the run below.
    if (category >= 0 && category < 7) StartBlendMotion(kHumanSharedBank, kFlinch[category][hitVariant]);
    if (category == kZakoRegionBlast) return;
    if (!EnemyMgr_IsNowSpecialMode() && EnemyMgr_GetNumPushDown() <= 0 && mode != ENEMYMODE_RUN && LetsAngry() &&
        GetDistance() >= GetAttackDist())
        SetMode(ENEMYMODE_RUN);
}

// Codes: 0 throw, 1 push down, 2 join a push-down, 3 jump-grab, 4 attack, 5 none.
int CZakoHumanZN::GetMyNextAttack() {
    // One draw splits the choice: below 0.6 tries a throw, the rest a push-down. Whichever is
    // refused falls through to the jump-grab and then the plain attack.
    const float r = Kov4RandomF();
    if (r < g_EneBase_PerThrow) {
        if (LetsThrow() && pEnemyMgr && pEnemyMgr->GetThrowingPermission(this, 0)) return 0;
    } else {
        pushDownPlace = GetPushDownPos(pushDownTarget);
        if (pushDownPlace == 0 && EnemyMgr_GetNumPushDown() <= 0 && LetsThrow()) {
            // A refusal here doesn't try to join a push-down; it goes on to the jump-grab.
            if (EnemyMgr_GetPushDownPermission(this, pushDownPlace)) return 1;
        } else if (EnemyMgr_GetNumPushDownAttack() <= 0 && EnemyMgr_GetNumPushDown() > 0) {
            // With a draw of 0.75, one push-down running and no push-down attack yet, the zombie
            // joins.
            return 2;
        }
    }
    if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0)) return 3;
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0)) return 4;
    return 5;
}

const SMotionParam* CZakoHumanZN::GetPushDownInfo() {
    static const SMotionParam kInfo[5] = {
        {kHumanSharedBank, 217, 1, 0.0f, 1.0f, 0, 0}, {kHumanSharedBank, 218, 1, 0.0f, 1.0f, 0, 0},
        {kHumanSharedBank, 216, 1, 0.0f, 1.0f, 0, 0}, {kHumanSharedBank, 219, 1, 0.0f, 1.0f, 0, 0},
        {kHumanSharedBank, 220, 1, 0.0f, 1.0f, 0, 0},
    };
    if (pushDownSlot >= 0 && pushDownSlot <= 4) return &kInfo[pushDownSlot];
    // Without a valid slot, a random entry from 1 to 4 is taken, never that of slot 0.
    return &kInfo[1 + (Kov4RandomI() & 3)];
}

void CZakoHumanZN::PushDownCancelMsg(unsigned success) {
    if (!success) {
        pushDownSlot = -1;
        SetMode(ENEMYMODE_CATCH_FAILURE);
        return;
    }
    // Slots 1 and 2 pass both tests and change nothing here; slot 0 hands over to the lynch.
    if (pushDownSlot < 0 || pushDownSlot > 2) {
        pushDownSlot = -1;
        pushDown = 0;
        pushDownAttack = 0;
        SetMode(ENEMYMODE_WAIT);
    } else if (pushDownSlot == 0 && pEnemyMgr) {
        pEnemyMgr->LetsLynchForPush(this, 3);
    }
}

int CZakoHumanZN::Change_PushdownMode() { return SetState(ZNALL_PUSHDOWN, STATELV_NORMAL); }
int CZakoHumanZN::Change_Pushdown_walkMode() { return SetState(ZNALL_PRE_PUSHDOWN, STATELV_NORMAL); }

const CEnemyStateTable& CZakoHumanZN::StateTable() {
    static const CEnemyStateTable table = [] {
        // Works on a copy, so the common table stays unchanged for other families. It is built
        // once, on first use.
        CEnemyStateTable t = CZakoHuman::StateTable();
        AddAppearStates(t);
        AddActionStates(t);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZakoHumanZN::GetStateTable() const { return StateTable(); }
