// The hulking zombie: construction with its skeleton-bound effect and forced first blow, the
// effect's frames, the mode handlers and its states.
#include "game/enemies/zn/zn10a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"

using namespace znband;

namespace {

// Runs a zombie whose states choose their successors by distance, granted turns and motion ends,
// while an effect follows its skeleton. The constructor ties the trunk to a coordinate object;
// MainOut_Extend refreshes that object's pose and steps the trunk, Draw_Extend draws it and Post
// finishes the step. The trunk may be null at any time, so each of these tests it. States mostly
// ask for a mode, which the Change handlers turn into one of this type's states. workStep carries
// the spawn's blow order into the first attack, and doneFlag carries the chosen blow from the
// attack's Init to its Exec.
constexpr int kOwnBank = -1;
constexpr int kMotionBack = 7, kMotionWalk = 8, kMotionIdle = 9, kMotionThreat = 10;
constexpr float kBodyRadius = 7.7f;
constexpr int kEffectSet = 14, kEffectTrunk = 0;
constexpr int kLightScene = 4;
// The three blows: motion, hit frame, damage kind.
struct Blow {
    int motion;
    float frame;
    int kind;
};
constexpr Blow kBlows[3] = {{4, 95.0f, 10}, {5, 83.0f, 6}, {6, 87.0f, 9}};
// One past the forced orders 0 to 2, so the range test in ZN10A_ATTACK_Init takes it as no order.
constexpr int kOrderRandom = 3;
// The wait: 6 frames and up to 9 more.
constexpr float kWaitBase = 6.0f, kWaitSpread = 9.0f;
constexpr int kNextClaw = 4;

}  // namespace

CZN10AAI::CZN10AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), waitLeft(0.0f), hitDealt(0), blowFrame(0.0f), trunk(nullptr),
      coordinate(nullptr) {
    capsule.radius = kBodyRadius;
    // Both come from the scene heap, which may be full: without either there is no effect.
    coordinate = new RykCordinateObject;
    if (coordinate && m_mainModel && m_mainModel->GetModel())
        coordinate->m_pObject = m_mainModel->GetModel()->GetQxObject();
    const CAvpDiamante* set = EnemyMgr_GetDiamante(kEffectSet);
    if (coordinate && set && set->m_pDataInst) {
        trunk = new CTrunk(1.0f);
        // A trunk that fails to start is deleted at once, so a non-null trunk means a started one
        // and the other methods need no second flag.
        if (trunk &&
            !trunk->Start(set->m_pDataInst, kEffectTrunk, coordinate, set->m_pMomServer, set->m_pLightServer)) {
            delete trunk;
            trunk = nullptr;
        }
    }
    // Spawn bits 24, 25 and 26 force blows 0, 2 and 1 in that order of precedence.
    workStep = kOrderRandom;
    if (param->flag & kEnemyFlagVariant1)
        workStep = 0;
    else if (param->flag & kEnemyFlagVariant2)
        workStep = 1;
    else if (param->flag & kEnemyFlagVariant3)
        workStep = 2;
    // In this constructor's body virtual calls already reach this class's overrides; from the base
    // constructor they would still reach the base's.
    Switch_Init();
}

void CZN10AAI::DeleteEffect() {
    // The trunk goes first because it was started on the coordinate object. Clearing both pointers
    // makes a second call harmless, and MainOut_Extend then returns at its first test.
    delete trunk;
    trunk = nullptr;
    delete coordinate;
    coordinate = nullptr;
}

void CZN10AAI::Kill() {
    DeleteEffect();
    CZakoHumanZN::Kill();
}

const CEnemyStateTable& CZN10AAI::StateTable() {
    // Built once, on the first call, from a copy of the base's table, so the entries set here
    // leave the base's own table unchanged.
    static const CEnemyStateTable table = [] {
        typedef CZN10AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN10A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN10A_APPROACH);
        // Set by hand because the back-off has no Exec of its own name and runs the shared
        // BackOffExec.
        t.Set<Z>(ZN10A_BACKCAMERA, &Z::ZN10A_BACKCAMERA_Init, &Z::BackOffExec, &Z::ZN10A_BACKCAMERA_Exit);
        ENEMY_STATE_OPS(t, Z, ZN10A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN10A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN10A_NOMOVE);
        ENEMY_STATE_OPS(t, Z, ZN10A_MACHIBUSE);
        ENEMY_STATE_OPS(t, Z, ZN10A_IKAKU);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN10AAI::GetStateTable() const { return StateTable(); }

int CZN10AAI::Change_WaitMode() { return SetState(ZN10A_WAIT, STATELV_NORMAL); }
int CZN10AAI::Change_WalkMode() { return SetState(ZN10A_APPROACH, STATELV_NORMAL); }
int CZN10AAI::Change_BackMode() { return SetState(ZN10A_BACKCAMERA, STATELV_NORMAL); }
int CZN10AAI::Change_Attack_waitMode() { return SetState(ZN10A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN10AAI::Change_AttackMode() { return SetState(ZN10A_ATTACK, STATELV_NORMAL); }

// ---- the effect -----------------------------------------------------------------------------

void CZN10AAI::MainOut_Extend() {
    if (!trunk || !coordinate) return;
    EnvMgr_SetEnv(kEnvGameScene);
    // The object and the node matrices are fetched again on each call, before ServerExec, so the
    // effect steps on the current pose and holds no pointer to a replaced model.
    if (m_mainModel && m_mainModel->GetModel()) coordinate->m_pObject = m_mainModel->GetModel()->GetQxObject();
    coordinate->m_pExternalNodes = m_matShot ? m_matShot->Matrices() : nullptr;
    trunk->SetCoordinateObject(coordinate);
    *trunk->GetCoordinateMatrix() = drawMatrix;
    trunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
    // A finished trunk is not started again. The coordinate object stays until DeleteEffect.
    if (trunk->IsEnd()) {
        delete trunk;
        trunk = nullptr;
    }
}

void CZN10AAI::Draw_Extend() {
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // The trunk took its placement from drawMatrix in MainOut_Extend, so the environment gets a
    // unit matrix in place of whatever an earlier draw left there.
    env->SetCurrentMatrix(&unit);
    if (pLightMgr) pLightMgr->SetLightScene(kLightScene);
    // A dying zombie no longer shows its effect.
    if (trunk && hp > 0.0f) QbUlfrexDraw(trunk, nullptr, 0);
}

void CZN10AAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    if (trunk) trunk->ServerPostExec();
}

// ---- helpers --------------------------------------------------------------------------------

void CZN10AAI::StartLoop(int motion) { StartMotion(motion, 1, RandomStart(), 1.0f, kOwnBank); }

// The attack wait passes true, because asking for ATTACK_WAIT there would request the state it is
// already in.
void CZN10AAI::Decide(bool stay) {
    if (GetMyNextAttack() == kNextClaw)
        SetMode(ENEMYMODE_ATTACK);
    else if (!stay)
        SetMode(ENEMYMODE_ATTACK_WAIT);
}

// ---- 277 standing, 278 walking in, 279 backing off ------------------------------------------

void CZN10AAI::ZN10A_WAIT_Init() {
    StartLoop(kMotionIdle);
    // A draw of 0.5 gives 6 + 9 * 0.5 = 10.5; with a time step of 1 that has run out on the
    // eleventh update.
    waitLeft = kWaitBase + kWaitSpread * Kov4RandomF();
}

void CZN10AAI::ZN10A_WAIT_Exec() {
    const int turned = TurnToInvertCamera(kTurnSpeed, 0);
    waitLeft -= FrameRateMgr_GetDiffByVcntf();
    // The time must be up, the turn finished and no special mode running, all on the same update.
    // waitLeft goes on falling below zero meanwhile, so the wait ends as soon as the other two
    // allow it.
    if (waitLeft > 0.0f || turned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // Backing off comes before the question of reach. A distance equal to the reach counts as too
    // far to strike.
    if (MustBackOff(this, d, reach))
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // Without a grant the state stays as it is and asks again on the next update.
        if (WalkGranted()) SetMode(ENEMYMODE_WALK);
    } else {
        Decide(false);
    }
}

void CZN10AAI::ZN10A_APPROACH_Init() {
    StartLoop(kMotionWalk);
    // ZN10A_APPROACH_Exit puts this back to 1, as the exits of the back-off, the attack wait, the
    // hold and the ambush do; a new state that sets it needs the same.
    hajikiType = 3;
}

void CZN10AAI::ZN10A_APPROACH_Exec() {
    TurnToPlayerForward(0, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    if (MustBackOff(this, d, reach))
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // The grant is checked on every update, not just at the start. Losing it leads back to the
        // wait, which draws a fresh time.
        if (!WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        Decide(false);
    }
}

void CZN10AAI::ZN10A_BACKCAMERA_Init() {
    StartLoop(kMotionBack);
    hajikiType = 5;
}

// ---- 280 the blows, 281 waiting for the turn ------------------------------------------------

void CZN10AAI::ZN10A_ATTACK_Init() {
    // Maps the order to an index into kBlows: order 1 picks blow 2, which is motion 6 with its hit
    // at frame 87.
    static const int kForced[3] = {0, 2, 1};
    if (workStep >= 0 && workStep < kOrderRandom) {
        doneFlag = kForced[workStep];
        // The order is spent on the first attack, so later ones draw at random.
        workStep = kOrderRandom;
    } else {
        doneFlag = int(Kov4RandomI() % 3);
    }
    const Blow& b = kBlows[doneFlag];
    StartMotion(b.motion, 1, 0.0f, 1.0f, kOwnBank);
    blowFrame = b.frame;
    camWeight = 2.0f;
    attacking = 1;
    // Cleared for each attack, because StrikeOnce is given this flag to tell whether the blow has
    // been dealt.
    hitDealt = 0;
    hajikiType = 6;
}

void CZN10AAI::ZN10A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // The end is tested first, so no strike is tried on the update in which the motion ends.
    // kBlows is indexed by doneFlag below, so nothing may change that flag during the attack.
    if (m_endThisFrame)
        SetMode(ENEMYMODE_WAIT);
    else
        StrikeOnce(this, &hitDealt, blowFrame, kBlows[doneFlag].kind);
}

void CZN10AAI::ZN10A_ATTACK_Exit() {
    EndAttack(this);
}

void CZN10AAI::ZN10A_ATTACK_WAIT_Init() {
    StartLoop(kMotionIdle);
    hajikiType = 4;
}

void CZN10AAI::ZN10A_ATTACK_WAIT_Exec() {
    // WaitTurnExec gets the decision as a callback, which moves on only for the claw and otherwise
    // keeps waiting.
    WaitTurnExec(this, [this] { Decide(true); });
}

// ---- 282 holding still, 283 the ambush, 284 the threat --------------------------------------

void CZN10AAI::ZN10A_NOMOVE_Init() {
    StartLoop(kMotionIdle);
    // ZN10A_NOMOVE_Exit sets both flags back to 0, so they hold just for this state.
    FloorFlags(this, 1, 0);
    hajikiType = 8;
}

void CZN10AAI::ZN10A_NOMOVE_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // With a waitTime of 0 or less the hold has no time limit, and some other request must end it.
    if (waitTime > 0.0f && stateTime >= waitTime) {
        SetState(ZN10A_IKAKU, STATELV_NORMAL);
        if (riding) MountAlight();
    }
}

void CZN10AAI::ZN10A_NOMOVE_Exit() {
    hajikiType = 1;
    FloorFlags(this, 0, 0);
}

void CZN10AAI::ZN10A_MACHIBUSE_Init() {
    // This is the threat's motion, but from a random point; ZN10A_IKAKU_Init plays it from 0, as
    // that state lasts until the motion ends.
    StartLoop(kMotionThreat);
    hajikiType = 8;
}

void CZN10AAI::ZN10A_MACHIBUSE_Exec() {
    if (!IsFrontCamera(kAmbushCone, 0)) return;
    // The ambush springs once it is in front of the camera. A missing manager counts as a refusal,
    // so the zombie then threatens instead of striking.
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0))
        SetMode(ENEMYMODE_ATTACK);
    else
        SetState(ZN10A_IKAKU, STATELV_NORMAL);
}

void CZN10AAI::ZN10A_IKAKU_Init() { StartMotion(kMotionThreat, 1, 0.0f, 1.0f, kOwnBank); }

void CZN10AAI::ZN10A_IKAKU_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    // This class has no run handler of its own, so the run asked for here is left to the base
    // class.
    if (m_endThisFrame) SetMode(ENEMYMODE_RUN);
}
