// The enemy base's life: construction from the spawn record and the type tables, the task
// phases, and the mode and state machinery with its request levels.
#include "game/enemy/enemy_base.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

namespace {

// Builds an enemy from its spawn record and the type tables, then carries it through each frame.
// Main runs the current state, advances the clocks, removes the enemy or commits a requested
// state, and after that updates motion, position and capsule; MainOut derives the collision and
// draw matrices from the result. SetMode picks a Change_ handler, and SetState only records a
// request with a level, which RunState and Main act on. While the game is paused these phases do
// no state, motion or matrix work.
bool Paused() { return g_CPauseMgr.IsPause(); }

// The row of `rows` whose type id is `type`, by index; -1 when none is.
template <class Row>
int RowOf(const Row (&rows)[kEnemyTypeCount], int type) {
    for (int i = 0; i < kEnemyTypeCount; ++i)
        if (rows[i].type == type) return i;
    return -1;
}

}  // namespace

// The place link has to be built before CCharaCollision, which is handed the address of the
// capsule inside m_place.
CEnemyBase::CEnemyBase(MlTask* parent, SEnemyCreateParam* param)
    : MlTask(parent),
      CEnemyPlaceLink(this),
      CCharaCollision(&colliMatrix, &m_place->capsule, &m_mainModel, &m_matShot, param->type),
      CMotionUnion(),
      capsule(m_place->capsule),
      reqPos(m_place->reqPos),
      posRequest(m_place->posRequest),
      posRequestAbove(m_place->posRequestAbove),
      hp(m_place->hp),
      basePos(m_place->basePos),
      rootHeight(m_place->rootHeight),
      attacking(this),
      catching(this),
      jumping(this),
      pushDown(this),
      pushDownAttack(this),
      mode(this) {
    // 2.
    capsule.start = {0.0f, kEnemyCapsuleHalf, 0.0f, 1.0f};
    capsule.end = {0.0f, -kEnemyCapsuleHalf, 0.0f, 1.0f};
    capsule.radius = kEnemyCapsuleRadius;
    KfUnitMatrix(&colliMatrix);
    KfUnitMatrix(&drawMatrix);

    // 3.
    const uint32_t flag = param->flag;
    spawnId = param->id;
    typeId = param->type;
    state = nextState = prevState = param->state;
    // No request is pending and state already holds the spawn state, so unless one is made before
    // the first Main, that state's Exec runs without its Init.
    stateLevel = STATELV_NONE;
    basePos.Init();
    basePos.Set(param->basePos[0], param->basePos[1], param->basePos[2]);
    prevPos = basePos;
    rot.Init();
    rot.Set(param->rot[0], param->rot[1], param->rot[2]);
    damageReaction = 1;
    drawAlpha = 0.0f;
    drawColor[0] = drawColor[1] = drawColor[2] = 0.0f;
    deadTime = 0.0f;
    fadeOut = 0;
    floorHit = 0;
    wallHit = 0;
    wallNormal = {0.0f, 0.0f, 0.0f, 1.0f};
    lastDamage = 0.0f;
    approachMove.Init();
    reqPos.Init();
    lifeTime = stateTime = 0.0f;
    moveLength = rootHeight = 0.0f;
    damageEnable = 1;
    noKillByPart = noKill = 0;
    attacking = catching = jumping = pushDown = 0;
    notPresent = presentUntilEnd = 0;
    pushDownSlot = -1;
    pushDownAttack = 0;
    dominoFlag = 0;
    dominoEnable = 1;
    throwEnable = (flag & kEnemyFlagThrow) ? 1 : 0;
    lynchSlot = -1;
    dominoCoolTime = 0.0f;
    pushDownStarted = 0;
    pushedDownOnce = 0;
    camWeight = 1.0f;
    hajikiType = 1;
    approachOnFirst = 0;
    hajikiEnable = 1;
    hajikiClass = 0;
    poolSlot = -1;
    enemyKind = 0;
    playerNo = EnemyFlagTargetPlayer(flag);

    // 4. The data row, and the sub-models of the model row with the same index.
    const int dataRow = RowOf(g_DatafromID, typeId);
    const SEnemyDataFromID& d = g_DatafromID[dataRow >= 0 ? dataRow : 0];
    m_defaultBank = d.bank;
    hp = hpMax = d.hp;
    smallBody = d.rootPos;
    damageTable = d.damageTbl;
    catchRate = d.catchRate;
    angryRate = d.angerRate;
    throwRate = d.throwRate;
    gachaGaugeType = d.gachaClass;
    gachaRate = d.gachaScale;
    gachaLimitTime = d.gachaLimitTime;
    attackDist = d.attackDist;
    voiceWait = d.voice[kEnemyVoiceWait];
    voiceDamageS = d.voice[kEnemyVoiceDamageS];
    voiceDamageM = d.voice[kEnemyVoiceDamageM];
    voiceDamageL = d.voice[kEnemyVoiceDamageL];
    bloodLevel = d.bloodLevel;
    deadEffect = d.deadEffect;
    // An unknown type borrows the figures of row 0 but not its sub-models. The row number found in
    // the data table is used on the model table too, so both must list the types in the same
    // order.
    if (dataRow >= 0) {
        const SEnemyModelFromID& sub = g_ModelfromID[dataRow];
        m_partsTableNo = sub.partsTable;
        m_subModelBank = sub.dispBank;
        for (int i = 0; i < kMotionPartModels; ++i) m_partEntry[i] = sub.index[i];
        for (int i = 0; i < kMotionWholeModels; ++i) m_wholeEntry[i] = sub.index[kMotionPartModels + i];
    }

    // 5.-8. The master model, the sub-models and the display model with its shots.
    const int modelRow = RowOf(g_ModelfromID, typeId);
    // The master model is looked up by type on its own, again with row 0 for an unknown type.
    const SEnemyModelFromID& m = g_ModelfromID[modelRow >= 0 ? modelRow : 0];
    modelBank = m.modelBank;
    m_modelIndex = m.modelIndex;
    m_mainModel = DataMgr_DuplicateObject3D(modelBank, m_modelIndex);
    CreateDispObj();
    QbObject3D* disp = m_partModel[0] ? m_partModel[0] : m_mainModel;
    if (disp) SetDispObject(disp);

    // 9.
    catchDone = (flag & kEnemyFlagNoCatch) ? 1 : 0;
    hidden = (flag & kEnemyFlagHide) ? 1 : 0;
    waitTime = 0.0f;
    PatAnimInitialize();
    // Added rather than assigned, so the spawn wait comes on top of any wait that
    // PatAnimInitialize has set.
    if (param->waitTime > 0.0f) waitTime += param->waitTime;
    appearTime = param->appearTime;
    directCatch = (flag & kEnemyFlagCatchJumpVariant) ? 1 : 0;
    m_firstStartFrame = param->motionStartFrame;
    behindShutter = (flag & kEnemyFlagShutterWait) ? 1 : 0;
    shutterCheck = (flag & kEnemyFlagShutterAuto) ? 1 : 0;
    shutterSide = 0;

    // 10.
    MountInit();
    mountEndTime = 0.0f;
    mountRideTime = 0.0f;
    mountReached = 0;
    if (flag & kEnemyFlagRide) MountRideRequest(param->mount[0], param->mount[1], int(flag));

    // 11.
    saigomade = (flag & kEnemyFlagSaigomade) ? 1 : 0;
    if (EnemyFlagIsSouthpaw(flag)) m_mirror = 1;

    // 12. Displayed.
    m_status |= kZvStatusDone;

    // 13. A ride takes the spawn position and rotation as the place on the vehicle.
    vanishRequest = 0;
    posRequest = 0;
    posRequestAbove = 0;
    stateChanged = 0;
    crossFadeEnv = 1;
    attackTimer = 0.0f;
    pushDownWeight = 0.06f;
    targetPlayer = 2;
    mountPos = basePos;
    mountRot = rot;
    KfUnitMatrix(&mountMatrix);
    turnStartTime = param->actionTime;
    turnLock = 0;
    // With NONE here, the first real mode passed to SetMode counts as a change.
    mode = prevMode = ENEMYMODE_NONE;

    // 14.
    if (flag & kEnemyFlagNoAnger) angryRate = 0.0f;
}

CEnemyBase::~CEnemyBase() {
    if (patSavedModel) m_partModel[0] = patSavedModel;
    EnemyMgr_CancelDirectCatch(this);
    // The thrower is held by the manager across frames too: a killed thrower lets go of it
    // here, not only through Vanish.
    EnemyMgr_ThrowingCancel(this);
}

int CEnemyBase::CreateDispObj() {
    QbObject3D** slots[kMotionPartModels + kMotionWholeModels] = {&m_partModel[0], &m_partModel[1], &m_partModel[2],
                                                                  &m_wholeModel[0], &m_wholeModel[1]};
    const int entries[kMotionPartModels + kMotionWholeModels] = {m_partEntry[0], m_partEntry[1], m_partEntry[2],
                                                                 m_wholeEntry[0], m_wholeEntry[1]};
    bool dispGone = false;
    for (int i = 0; i < kMotionPartModels + kMotionWholeModels; ++i) {
        QbObject3D*& slot = *slots[i];
        if (slot) {
            // Compared before Destroy, and remembered over the whole loop, because the display
            // model may sit in any of the slots.
            dispGone = dispGone || slot == m_dispModel;
            slot->Destroy();
        }
        slot = entries[i] >= 0 ? DataMgr_DuplicateObject3D(m_subModelBank, entries[i]) : nullptr;
    }
    // A display model replaced here would be drawn and posed after its end: the new first part
    // model (or the master) takes its place.
    if (dispGone) {
        QbObject3D* disp = m_partModel[0] ? m_partModel[0] : m_mainModel;
        if (disp)
            SetDispObject(disp);
        else
            SetDispObject(nullptr);
    }
    return 1;
}

// ---- task phases ----------------------------------------------------------------------------

void CEnemyBase::Pre() {
    // Cleared ahead of the pause test, so a request left from an earlier frame cannot move the
    // enemy once the pause ends.
    posRequest = 0;
    if (Paused()) return;
    CMotionUnion::Pre();
}

void CEnemyBase::Main() {
    if (Paused()) return;
    RunState();
    GetBasePos(prevPos);
    const float step = FrameRateMgr_GetDiffByVcntf();
    lifeTime += step;
    stateTime += step;
    if (dominoCoolTime > 0.0f) dominoCoolTime -= step;
    stateChanged = 0;
    if (attackTimer > 0.0f)
        attackTimer -= step;
    else
        attackTimer = 0.0f;
    PatAnimProcess();

    bool removed = false;
    // A pending state request delays this removal, while vanishRequest below removes the enemy
    // without any of these conditions.
    if (mode == ENEMYMODE_END && stateTime >= kEnemyEndFrames && IsDeleteOK() && stateLevel <= 0) {
        Vanish();
        removed = true;
    } else if (vanishRequest) {
        Vanish();
        removed = true;
    }
    if (!removed) {
        if (riding && mountEndTime > 0.0f) {
            KfVectorQXGL cam;
            if (CamCtrlMgr_GetCamPosition(&cam) && cam.y - kEnemyMountFallDepth > basePos.y) Vanish();
        }
        if (stateLevel > 0) {
            // Restarting the same state keeps the older prevState, so it still names a different
            // state.
            if (nextState != state) prevState = state;
            stateLevel = STATELV_NONE;
            // Committed only after RunState, so the new state's Init has already run while state
            // held the old value. Its first Exec comes in the next frame, with stateTime at 0.
            state = nextState;
            stateTime = 0.0f;
            stateChanged = 1;
            if (enemyKind == kEnemyKindBoss) PfTraceEvent("bossstate", "type=%d state=%d", typeId, int(state));
        }
    }

    CMotionUnion::Main();
    rootHeight = 0.0f;
    // Element 13 is the y translation of node 1, so the model needs at least two nodes. It is read
    // after the motion update to get this frame's pose.
    if (!FreeHeight() && GetMotion() && m_matShot && m_matShot->nodeCount > 1) rootHeight = m_matShot->Matrices()[1][13];

    if (posRequest) {
        prevPos = basePos;
        basePos = reqPos;
        if (posRequestAbove) {
            // The requested point is meant for the root, not the base. With a requested y of 50
            // and a root height of 9, the base goes to 41.
            basePos.y -= rootHeight;
            posRequestAbove = 0;
        }
        posRequest = 0;
    } else {
        Approach();
    }
    SetCapsule();
    MountExec();
    ShutterCheck();

    KfVectorQXGL pos, v;
    GetPos(pos);
    v = pos - prevPos;
    if (!FreeHeight()) v.y = 0.0f;
    moveLength = KfGetVectorScalar(&v);
    // Written as a negated test so that a length that is not a number also becomes 0.
    if (!(moveLength > 0.0f)) moveLength = 0.0f;
    Main_Extend();
}

void CEnemyBase::MainOut() {
    if (Paused()) return;
    CalcCollisionMatrix();
    CalcDrawMatrix();
    MainOut_Extend();
}

void CEnemyBase::Kill() {
    KillFamily();
    m_flag |= kMlTaskKilled;
}

void CEnemyBase::Vanish() {
    EnemyMgr_CancelDirectCatch(this);
    EnemyMgr_ThrowingCancel(this);
    Kill();
}

// ---- modes and states -----------------------------------------------------------------------

int CEnemyBase::SetMode(ENEMYMODEDEF newMode) {
    typedef int (CEnemyBase::*Handler)();
    // Indexed by the mode's value, so the order must match ENEMYMODEDEF.
    static const Handler kHandlers[kEnemyModeCount] = {
        &CEnemyBase::Change_WaitMode,       &CEnemyBase::Change_WalkMode,
        &CEnemyBase::Change_RunMode,        &CEnemyBase::Change_BackMode,
        &CEnemyBase::Change_Attack_waitMode, &CEnemyBase::Change_AttackMode,
        &CEnemyBase::Change_DamageMode,     &CEnemyBase::Change_PushdownMode,
        &CEnemyBase::Change_Pushdown_walkMode, &CEnemyBase::Change_ThrowMode,
        &CEnemyBase::Change_LynchMode,      &CEnemyBase::Change_CatchMode,
        &CEnemyBase::Change_Catch_failureMode, &CEnemyBase::Change_DominoMode,
        &CEnemyBase::Change_DeadMode,       &CEnemyBase::Change_Dead_bombMode,
        &CEnemyBase::Change_Dead_wallMode,  &CEnemyBase::Change_EndMode,
    };
    const ENEMYMODEDEF oldMode = mode, oldPrev = prevMode;
    const bool changed = newMode != mode;
    if (changed) {
        prevMode = mode;
        // Set before the handler runs, because SetState judges a request by mode and prevMode.
        // Once the mode is DEAD, a handler's request below STATELV_DEAD is refused.
        mode = newMode;
    }
    int result = 1;
    // The pointers name virtual methods, so a type's own override is called. NONE has no handler
    // and succeeds; any other value outside the table runs the wait handler.
    if (newMode >= 0 && newMode < kEnemyModeCount)
        result = (this->*kHandlers[newMode])();
    else if (newMode != ENEMYMODE_NONE)
        result = Change_WaitMode();
    if (result) return result;
    if (changed) {
        // A handler that returns 0 has refused the change, so both modes go back to what they
        // were. When the mode was not changed there is nothing to restore.
        mode = oldMode;
        prevMode = oldPrev;
    }
    return 0;
}

int CEnemyBase::SetState(ENEMYSTATEDEF newState, STATELVDEF level) {
    // Entering END still passes, since END is then in mode and not yet in prevMode. Any later
    // change moves it to prevMode, and the request is refused, so an ending enemy cannot be
    // revived.
    if (prevMode == ENEMYMODE_END) return 0;
    if (mode == ENEMYMODE_DEAD || mode == ENEMYMODE_DEAD_BOMB || mode == ENEMYMODE_DEAD_WALL || !(hp > 0.0f)) {
        if (level < STATELV_DEAD) return 0;
    } else if (behindShutter && !EnemyMgr_IsBeforeShutterMoveOK() && mode != ENEMYMODE_WAIT && level <= 3) {
        // Until the shutter allows movement, an enemy behind it gets only requests made in wait
        // mode or with a level above 3.
        return 0;
    }
    // An equal level replaces the pending request and a lower one is refused: with level 3
    // pending, 2 fails and another 3 takes its place.
    if (level < stateLevel) return 0;
    nextState = newState;
    stateLevel = level;
    return 1;
}

void CEnemyBase::RunState() {
    Switch_Exec();
    // A request made in Exec is served in the same frame: Exit of the old state, then Init of the
    // new one. This happens once, so a state requested from inside an Init would be committed by
    // Main without its own Init having run.
    if (stateLevel > 0) {
        Switch_Exit();
        Switch_Init();
    }
}

const CEnemyStateTable& CEnemyBase::StateTable() {
    static const CEnemyStateTable table = [] {
        CEnemyStateTable t;
        // Fills each entry with a default, so the Switch_ methods can call through the table
        // without testing for an empty one.
        for (int s = 0; s < kEnemyStateCount; ++s)
            t.Set<CEnemyBase>(s, &CEnemyBase::Default_Init, &CEnemyBase::Default_Exec, &CEnemyBase::Default_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CEnemyBase::GetStateTable() const { return StateTable(); }

void CEnemyBase::Switch_Init() {
    // Uses nextState, where Exec and Exit use state, because Main has not yet moved the one into
    // the other.
    if (nextState >= 0 && nextState < kEnemyStateCount) (this->*GetStateTable().init[nextState])();
}
void CEnemyBase::Switch_Exec() {
    if (state >= 0 && state < kEnemyStateCount) (this->*GetStateTable().exec[state])();
}
void CEnemyBase::Switch_Exit() {
    // The table comes from a virtual call, which in the CEnemyBase destructor would give the base
    // table. A type whose Exit must run at its end therefore calls this from its own destructor,
    // as CZT01AAI does.
    if (state >= 0 && state < kEnemyStateCount) (this->*GetStateTable().exit[state])();
}
