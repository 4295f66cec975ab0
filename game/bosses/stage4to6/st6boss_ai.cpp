// The last boss's core: construction, the phase set-up, the state engine and its commands,
// the wait, cry and turn states, the camera-target point and the body capsule.
#include "game/bosses/stage4to6/st6boss_ai.h"

#include <cstdint>
#include <initializer_list>
#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_matrixshot.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st6boss_axe.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "platform/hook/pf_trace.h"

// Drives the last boss through a table of states: commands and Exec steps request a state with a
// level, and RunState or Command commits it through the old state's Exit and the new one's Init.
// The phase set-up swaps the displayed model, the life and the wings, and starts that phase's
// first motion. In a turn the posture edit takes the authored rotation out of the pose, Approach
// adds it to rot.y, and the empty state sets the exact angle for m_arenaPos.
const int kSt6TurnAngle[4] = {0x8000, 0x4000, 0, 0xC000};
// Indexed directly by EPhase, like the two tables below, so the phase values must stay 0 and 1 in
// this order.
const float kSt6LifeTbl[2] = {330.0f, 240.0f};
const int kSt6MaterialMotion[2] = {4, 5};
const int kSt6PhaseModel[2] = {8, 11};

CST6BOSSAI* CST6BOSSAI::m_pCurrent = nullptr;

namespace {

constexpr int kMotionStart[2] = {77, 100};
constexpr int kMotionCry[2] = {72, 94};
// Turn motions by phase: right, left.
constexpr int kMotionTurn[2][2] = {{76, 75}, {99, 98}};
constexpr int kCueCryA = St6Cue(2), kCueCryB = St6Cue(0x20);
constexpr float kCapsuleRadius = 10.0f;

}  // namespace

// Wraps a single step past either end: -1 gives 3 and 4 gives 0. It is no modulo, as 5 also gives
// 0 and -2 gives 3, so callers must step by one.
int NBossStage06::LoopPos(int pos) { return pos < 0 ? 3 : pos > 3 ? 0 : pos; }

CST6BOSSAI::CST6BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot),
      m_phase(NBossStage06::kPhase01),
      m_arenaPos(0),
      m_turning(0),
      m_damageVoiceWait(0.0f),
      m_damageVoiceCount(0),
      m_damageVoiceOn(1),
      m_cancelCount(0),
      m_dead(0),
      m_deadTimer(0.0f),
      m_fired(0),
      m_attackReported(0),
      m_camTargetKind(1),
      m_camTargetEnable(0),
      m_camTargetNode(kSt6NodeHead),
      m_materialMotion(nullptr),
      m_materialModel(nullptr),
      m_phaseObject(nullptr),
      m_materialFrame(0.0f),
      m_materialSpeed(1.0f),
      m_wings(nullptr),
      m_wingCount(0),
      m_swingWait(0.0f),
      m_breathSlot(-1),
      m_breathTimer(0.0f),
      m_breathStartSpeed(1.0f),
      m_breath(this),
      m_action(this),
      m_motionPlay(*this),
      m_actionTimer(0.0f),
      m_attackLife(0.0f),
      m_iceRockRow(nullptr),
      m_iceRockRoots(0),
      m_iceRockWindUp(0.0f),
      m_cameraTargetStart(0.0f),
      m_iceRockReached(0),
      m_shakeTimer(0.0f),
      m_shakeRate(0.0f),
      m_shaking(0),
      m_pAxe(nullptr) {
    m_masterPrev.Init();
    m_masterCur.Init();
    // With kind 1 and the head node set above, GetCenterPos has a valid target before any state
    // chooses one.
    m_camTarget.Set(0.0f, 0.0f, 0.0f), m_camTarget.w = 1.0f;
    m_pCurrent = this;
    // The breath's blend slot goes on through every motion change.
    m_keepBlends = 1;
    Switch_Init();
    WeaponListInit();
    m_bDispHpDrain = 0;  // the bar shows the life itself
    // Two handles, so that the first cry's Exit can stop the voice without cutting the damage
    // sound. The destructor gives both back.
    m_voiceHandle = SoundMgr_SeGetPlyHandle();
    m_damageSeHandle = SoundMgr_SeGetPlyHandle();
}

CST6BOSSAI::~CST6BOSSAI() {
    // The weapons go after the boss in the task tree's clean-up: none writes to its list then.
    for (CWeaponBase*& w : m_weapon)
        if (w) w->m_ppSlots = nullptr, w = nullptr;
    // An axe let go (breaking or destroyed) still lives as a child until the task tree deletes it.
    for (MlTask* t = m_child; t; t = t->m_next)
        if (CAxe* axe = dynamic_cast<CAxe*>(t)) axe->m_pBoss = nullptr;
    SoundMgr_SeFreePlyHandle(m_voiceHandle);
    SoundMgr_SeFreePlyHandle(m_damageSeHandle);
    // Tested first, because a boss constructed before this one is deleted has already put itself
    // here and must stay reachable.
    if (m_pCurrent == this) m_pCurrent = nullptr;
    if (s_callbackOwner == this) s_callbackOwner = nullptr;
    WingExit();
    MaterialMotionExit();
    for (CEffect* e : {&m_effBody2, &m_effBody1, &m_effBody, &m_effIceRock}) e->End();
}

const CEnemyStateTable& CST6BOSSAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CST6BOSSAI B;
        // Built once, on the first call, from a copy of the base's table. The loop gives the whole
        // range of boss states a default set, and the entries after it replace those that need
        // their own functions.
        CEnemyStateTable t = CBossBase::StateTable();
        for (int s = ST6BOSS_Init; s <= ST6BOSS_Dead_B; ++s)
            t.Set<CEnemyBase>(s, &CEnemyBase::Default_Init, &CEnemyBase::Default_Init, &CEnemyBase::Default_Exit);
        t.Set<B>(ST6BOSS_Phase01, &B::ST6BOSS_Phase01_Init, &B::SetNextMode_Empty, &B::Nop);
        t.Set<B>(ST6BOSS_Phase02, &B::ST6BOSS_Phase02_Init, &B::SetNextMode_Empty, &B::Nop);
        t.Set<B>(ST6BOSS_Empty, &B::ST6BOSS_Empty_Init, &B::Nop, &B::Nop);
        // A wait lasts for one Exec: its Init starts the motion and the Exec already requests
        // Empty. Empty's Init touches only the angle, so the wait's motion plays on there.
        t.Set<B>(ST6BOSS_Wait_A, &B::ST6BOSS_Wait_A_Init, &B::SetNextMode_Empty, &B::Nop);
        t.Set<B>(ST6BOSS_Wait_B, &B::ST6BOSS_Wait_B_Init, &B::SetNextMode_Empty, &B::Nop);
        t.Set<B>(ST6BOSS_Cry_A, &B::ST6BOSS_Cry_A_Init, &B::ActionCommon_Exec, &B::ST6BOSS_Cry_A_Exit);
        t.Set<B>(ST6BOSS_Cry_B, &B::ST6BOSS_Cry_B_Init, &B::ActionCommon_Exec, &B::ST6BOSS_Cry_B_Exit);
        for (int s : {ST6BOSS_Turn_A_Right, ST6BOSS_Turn_B_Right})
            t.Set<B>(s, &B::Turn_Right_Init, &B::Turn_State_Exec, &B::Turn_State_Exit);
        for (int s : {ST6BOSS_Turn_A_Left, ST6BOSS_Turn_B_Left})
            t.Set<B>(s, &B::Turn_Left_Init, &B::Turn_State_Exec, &B::Turn_State_Exit);
        t.Set<B>(ST6BOSS_IceRock_Left, &B::ST6BOSS_IceRock_Left_Init, &B::IceRock_Exec, &B::IceRock_Exit);
        t.Set<B>(ST6BOSS_IceRock_Right, &B::ST6BOSS_IceRock_Right_Init, &B::IceRock_Exec, &B::IceRock_Exit);
        t.Set<B>(ST6BOSS_IceRock_Double, &B::ST6BOSS_IceRock_Double_Init, &B::ST6BOSS_IceRock_Double_Exec,
                 &B::IceRock_Exit);
        t.Set<B>(ST6BOSS_Axe, &B::ST6BOSS_Axe_Init, &B::ST6BOSS_Axe_Exec, &B::ST6BOSS_Axe_Exit);
        for (int s = ST6BOSS_Axe + 1; s <= ST6BOSS_Lump; ++s) t.Set<B>(s, &B::Attack_Init, &B::Attack_Exec, &B::Nop);
        for (int s = ST6BOSS_Dragon_One_Right; s <= ST6BOSS_Dragon_Big; ++s)
            t.Set<B>(s, &B::Attack_Init, &B::Attack_Exec, &B::Nop);
        for (int s : {ST6BOSS_Damage_A, ST6BOSS_Damage_B_Left, ST6BOSS_Damage_B_Right})
            t.Set<B>(s, &B::Damage_Init, &B::ActionCommon_Exec, &B::Damage_Exit);
        t.Set<B>(ST6BOSS_Dead_A, &B::ST6BOSS_Dead_A_Init, &B::ST6BOSS_Dead_Exec, &B::ST6BOSS_Dead_A_Exit);
        t.Set<B>(ST6BOSS_Dead_B, &B::ST6BOSS_Dead_B_Init, &B::ST6BOSS_Dead_Exec, &B::ST6BOSS_Dead_B_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST6BOSSAI::GetStateTable() const { return StateTable(); }

// The enemy base's rules for dead modes and shutters do not hold for this boss.
int CST6BOSSAI::SetState(ENEMYSTATEDEF s, STATELVDEF level) {
    // Only records the request. A weaker one than that pending is refused with 0, while an equal
    // one replaces it: of two level-1 requests in one Exec, the second is carried out.
    if (level < stateLevel) return 0;
    nextState = s;
    stateLevel = level;
    return 1;
}

void CST6BOSSAI::ChangeTo() {
    // Exit and Init both run while `state` still holds the old mode and `nextState` the new one.
    // An Init called from here must not request a state itself: the level is cleared afterwards,
    // and `state` would take the new request without that state's Init having run.
    Switch_Exit();
    Switch_Init();
    stateTime = 0.0f;
    prevState = state;
    stateLevel = STATELV_NONE;
    state = nextState;
    stateChanged = 1;
    PfTraceEvent("bossstate", "type=%d state=%d", typeId, int(state));
}

void CST6BOSSAI::Command(ENEMYSTATEDEF s) {
    // Switches inside the call, unless a request above level 1 is pending; then the command is
    // dropped.
    if (SetState(s, static_cast<STATELVDEF>(1))) ChangeTo();
}

// A change pending from outside an Exec is made whole before the Exec, so its Init cannot run
// twice; one raised by the Exec switches in the same frame and the enemy Main commits it.
void CST6BOSSAI::RunState() {
    if (stateLevel > 0) ChangeTo();
    Switch_Exec();
    if (stateLevel > 0) {
        Switch_Exit();
        Switch_Init();
    }
    // The breath has a state machine of its own, run after the body's, so it goes on across the
    // boss's state changes.
    m_breath.Run();
}

void CST6BOSSAI::Kill() {
    for (CEffect* e : {&m_effIceRock, &m_effBody, &m_effBody1, &m_effBody2}) e->End();
    // The current state's Exit runs here too, so a boss killed in the middle of a cry still stops
    // its voice and releases the camera target.
    Switch_Exit();
    CEnemyBase::Kill();
    KillFamily();
}

void CST6BOSSAI::MainOut() {
    // Only the step stops in a pause. Draw has no such test, so the effects stay on screen where
    // they stood.
    if (!g_CPauseMgr.IsPause())
        for (CEffect* e : {&m_effBody, &m_effIceRock, &m_effBody1, &m_effBody2}) e->MainOut();
    CBossBase::MainOut();
}

// The material is posed before the body is recorded.
void CST6BOSSAI::Draw() {
    MaterialMotionDraw();
    CBossBase::Draw();
    for (CEffect* e : {&m_effBody, &m_effIceRock, &m_effBody1, &m_effBody2}) e->Draw();
}

void CST6BOSSAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    for (CEffect* e : {&m_effBody, &m_effIceRock, &m_effBody1, &m_effBody2}) e->Post();
    CBossBase::Post();
}

void CST6BOSSAI::Main_Extend() {
    DamageSeMain();
    DamageSwingMain();
    MaterialMotionExec();
}

KfMatrixQXGL* CST6BOSSAI::VehicleGetMatrixShot() { return m_matShot ? m_matShot->Matrices() : nullptr; }

CAvpDiamante* CST6BOSSAI::GetDiamante() { return BossMgr_GetDiamantePtr(0); }

void CST6BOSSAI::CreateEffectTask(int trunk, const KfMatrixQXGL& at) {
    new (std::nothrow) CMatrixEffectTask(this, GetDiamante(), trunk, at);
}

void CST6BOSSAI::BodyEffectStart(int trunk) { m_effBody.Start(GetDiamante(), trunk, static_cast<IVehicleMatrixShot*>(this)); }

void CST6BOSSAI::MaterialMotionInit(NBossStage06::EPhase p) {
    QbObject3D* source = DataMgr_GetObject3D(kSt6BossBank, kSt6PhaseModel[p]);
    QbMotion* motion = dynamic_cast<QbMotion*>(DataMgr_GetData(kSt6BossBank, kSt6MaterialMotion[p]));
    // Nothing has been changed up to here, so missing data leaves the present model and its
    // material motion running.
    if (!source || !source->GetModel() || !motion) return;
    QbModel* model = new (std::nothrow) QbModel(source->GetModel(), motion);
    QbObject3D* object = model && model->GetQxObject() ? new (std::nothrow) QbObject3D(model, source->m_texture) : nullptr;
    if (!object) {
        // A model without an object to go with it has to be destroyed on its own; the display is
        // still untouched.
        if (model) model->Destroy();
        return;
    }
    // The new object takes the shot buffers (the old one's callbacks go with them); only once it
    // holds them does the old phase's object go.
    QbObject3D* const old = GetDispModel();
    // If the new object is refused, the old one is put back on display before the new pair is
    // destroyed, and the members still name the old phase's pair.
    if (!SetDispObject(object)) {
        if (old) SetDispObject(old);
        object->Destroy();
        model->Destroy();
        return;
    }
    // The wings take their rest offsets from these matrices before the first pose is built.
    QbMatrixShotMakeByModel(m_matShot, model, object->m_nodeFlags);
    // Destroys whatever the members name, so it has to run before the new pointers are stored in
    // them; afterwards it would destroy the object just put on display.
    MaterialMotionExit();
    m_phaseObject = object;
    m_materialModel = model;
    m_materialMotion = motion;
    m_materialSpeed = 1.0f;
    m_materialFrame = motion->GetStartMotionFrame();
}

void CST6BOSSAI::MaterialMotionExec() {
    if (!m_materialMotion) return;
    // Scaled by the elapsed frame difference, so the material runs at the same pace whatever the
    // frame rate.
    m_materialFrame += FrameRateMgr_GetDiffByVcntf() * m_materialSpeed;
    const float last = m_materialMotion->GetMaxMotionFrame();
    // Keeps the overshoot, so the loop doesn't jump: with a last frame of 100, 100.5 goes on from
    // 0.5. The length comes off once per call, which is enough while a step is shorter than the
    // motion.
    if (m_materialFrame >= last) m_materialFrame -= last;
}

void CST6BOSSAI::MaterialMotionDraw() {
    if (m_materialModel && m_materialMotion) m_materialModel->ExecMaterialMotion(m_materialMotion, m_materialFrame);
}

// Both go at the frame's end, after what the frame recorded with them.
void CST6BOSSAI::MaterialMotionExit() {
    if (m_phaseObject) m_phaseObject->Destroy();
    if (m_materialModel) m_materialModel->Destroy();
    m_phaseObject = nullptr;
    m_materialModel = nullptr;
    m_materialMotion = nullptr;
}

// Adds the yaw change between the last two edited poses while a turn runs. From 0xFFF0 to 0x0010
// the plain difference is -65504, but cut to 16 bits and read as signed it is +32, the real step.
int CST6BOSSAI::Approach() {
    const int moved = CEnemyBase::Approach();
    // The step taken the short way round, across the angles' wrap.
    if (m_turning) rot.y += static_cast<int16_t>(static_cast<uint16_t>(m_masterCur.y - m_masterPrev.y));
    return moved;
}

// The authored turn rotates the master node; the boss takes its Y turn as its own (Approach)
// and the master is held still, node 80 turned back so the body keeps its authored bearing.
void CST6BOSSAI::EditPostureShotMaster(QbPostureShot* posture) {
    // The counter-turn node is indexed below, so a posture too short to hold it is left as it is.
    if (!posture || posture->nodeCount <= kSt6NodeCounterTurn) return;
    QXS_TRS* trs = posture->Trs();
    const KfQuaternionQXGL master = {trs[kSt6NodeMaster].rotation.x, trs[kSt6NodeMaster].rotation.y,
                                     trs[kSt6NodeMaster].rotation.z, trs[kSt6NodeMaster].rotation.w};
    KfRotationWIN r;
    r.Init();
    KfQuaternionToRotationXYZ(&r, &master);
    // The pair must shift once for each Approach: a second edit in between would lose a step, and
    // an Approach without a new edit would add the same step again during a turn.
    m_masterPrev = m_masterCur;
    m_masterCur = r;
    // The identity rotation also drops the master's X and Z turn; only its Y turn is handed on, to
    // rot.y and to the counter-turn node.
    trs[kSt6NodeMaster].rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    KfVectorQXGL axis;
    axis.Set(0.0f, 1.0f, 0.0f);
    KfQuaternionQXGL back, own, out;
    KfCreateQuaternion(&back, &axis, -r.y);
    QXS_QUATERNION& node = trs[kSt6NodeCounterTurn].rotation;
    own = {node.x, node.y, node.z, node.w};
    KfMulQuaternion(&out, &own, &back);
    node = {out.x, out.y, out.z, out.w};
}

void CST6BOSSAI::Motion(int motion, unsigned blend, int loops) {
    const SMotionParam m = {kSt6BossBank, motion, blend, 0.0f, 1.0f, 1, loops};
    ChangeMotion2(m);
}

void CST6BOSSAI::WeaponListInit() {
    for (CWeaponBase*& w : m_weapon) w = nullptr;
}

void CST6BOSSAI::PhaseInit(NBossStage06::EPhase p) {
    m_phase = p;
    hpMax = hp = PlusHP(kSt6LifeTbl[p]);
    // The shown life is set together with the real one, so the bar starts the phase at its full
    // value.
    m_fDispHp = hp;
    // Has to come before the wing set-up further down, which reads the shot matrices this call
    // fills for the new model.
    MaterialMotionInit(p);
    SetBossHpDisp(1, 0);
    DamageSwingSetUp(DamageSwingInfo[p]);
    DamageSeInit();
    CancelInit();
    // The last phase's children go before the wings are set up, so this clean-up can't reach
    // anything that step attaches to the boss.
    KillChild();
    // Position and angle are reset together, since rot.y has to match m_arenaPos whenever no turn
    // is running.
    m_arenaPos = 0;
    rot.y = GetTurnAnglePos(0);
    IVehicleMatrixShot* carrier = this;
    m_effBody1.Start(GetDiamante(), kSt6TrunkBody1, carrier);
    m_effBody2.Start(GetDiamante(), kSt6TrunkBody2, carrier);
    Init();
    Motion(kMotionStart[p], 0, 0);
    WingSetUp(p);
    WingInit();
    damageEnable = 1;
    DamageSwingInit();
    BreathNormal();
}

// Angles are 16-bit, with 0x10000 a full circle. Position 0 faces 0x8000 and each step up takes
// off a quarter, 0x4000: 0x4000, 0, then round the wrap to 0xC000. LoopPos keeps the index in
// range for a neighbour one step off either end.
int CST6BOSSAI::GetTurnAnglePos(int pos) { return kSt6TurnAngle[NBossStage06::LoopPos(pos)]; }

void CST6BOSSAI::SetNextMode_Empty() {
    CameraTargetSetDefault();
    SetState(ST6BOSS_Empty, static_cast<STATELVDEF>(1));
}

void CST6BOSSAI::SetNextMode_Wait() {
    CameraTargetSetDefault();
    if (m_phase == NBossStage06::kPhase01)
        SetState(ST6BOSS_Wait_A, static_cast<STATELVDEF>(1));
    else if (m_phase == NBossStage06::kPhase02)
        SetState(ST6BOSS_Wait_B, static_cast<STATELVDEF>(1));
}

void CST6BOSSAI::ActionCommon_Init() {
    m_camTargetEnable = 1;
    CameraTargetSetDefault();
}

void CST6BOSSAI::ActionCommon_Exec() {
    // The shared end of the cry and damage states: once the flag is up, the current phase's wait
    // is requested, and its Init starts the rest motion.
    if (m_endWithinBlend) SetNextMode_Wait();
}

// Sets the exact quarter angle. A turn gets there by adding up small whole steps, and whatever
// they miss would otherwise build up from one turn to the next.
void CST6BOSSAI::ST6BOSS_Empty_Init() { rot.y = GetTurnAnglePos(m_arenaPos); }

void CST6BOSSAI::ST6BOSS_Wait_A_Init() { Motion(kMotionStart[0], 1, 0); }

void CST6BOSSAI::ST6BOSS_Wait_B_Init() {
    Motion(kMotionStart[1], 1, 0);
    CameraTargetSetDefault();
}

void CST6BOSSAI::ST6BOSS_Cry_A_Init() {
    Motion(kMotionCry[0], 1, 1);
    SoundMgr_SeStart(m_voiceHandle, kCueCryA, 1.0f);
    ActionCommon_Init();
    // Cleared for the length of the cry. The Exit sets it again, also when another state cuts the
    // cry short, because every change goes through Switch_Exit.
    m_damageVoiceOn = 0;
}

void CST6BOSSAI::ST6BOSS_Cry_A_Exit() {
    m_damageVoiceOn = 1;
    SoundMgr_SeStop(m_voiceHandle);
    m_camTargetEnable = 0;
}

void CST6BOSSAI::ST6BOSS_Cry_B_Init() {
    Motion(kMotionCry[1], 1, 1);
    SoundMgr_SeStart(m_voiceHandle, kCueCryB, 1.0f);
    ActionCommon_Init();
    m_damageVoiceOn = 0;
}

// The second phase's cry plays out.
void CST6BOSSAI::ST6BOSS_Cry_B_Exit() {
    m_damageVoiceOn = 1;
    m_camTargetEnable = 0;
}

void CST6BOSSAI::Turn_Right_Init() {
    // The comparison gives 0 or 1 and so picks the phase's row: a right turn in the second phase
    // plays motion 99.
    Motion(kMotionTurn[m_phase == NBossStage06::kPhase02][0], 1, 1);
    // Stepped at the start, so during the turn m_arenaPos already names the goal while rot.y is
    // still on its way. It is the same step as the camera's Event_Left takes: from 3 to 0, with
    // the angle going from 0xC000 to 0x8000.
    m_arenaPos = NBossStage06::LoopPos(m_arenaPos + 1);
    m_action.ChangeNow("CST6BOSSAI::Turn", &CST6BOSSAI::Turn_Init, &CST6BOSSAI::Turn_Exec, &CST6BOSSAI::Turn_Exit);
}

void CST6BOSSAI::Turn_Left_Init() {
    Motion(kMotionTurn[m_phase == NBossStage06::kPhase02][1], 1, 1);
    m_arenaPos = NBossStage06::LoopPos(m_arenaPos - 1);
    m_action.ChangeNow("CST6BOSSAI::Turn", &CST6BOSSAI::Turn_Init, &CST6BOSSAI::Turn_Exec, &CST6BOSSAI::Turn_Exit);
}

void CST6BOSSAI::Turn_Exec() {
    if (m_endWithinBlend) m_action.Stop();
}

void CST6BOSSAI::Turn_State_Exec() {
    m_action.Run();
    // The nested action carries the turn; this state only watches for it to go idle. It then goes
    // straight to Empty, whose Init corrects the angle, without starting a wait motion.
    if (m_action.IsIdle()) SetState(ST6BOSS_Empty, static_cast<STATELVDEF>(1));
}

// Until the attacks are built each reports its end at once and the boss waits again.
void CST6BOSSAI::Attack_Exec() {
    if (!m_attackReported) {
        m_attackReported = 1;
        BossMgr_BossAttackEnd();
    }
    SetNextMode_Wait();
}

void CST6BOSSAI::CameraTargetSetGlobal(const KfVectorQXGL& point) {
    // The kind says how m_camTarget is to be read, 0 as a world point and 1 as an offset in a
    // node's space, so the two must be set together.
    m_camTargetKind = 0;
    m_camTarget = point;
}

void CST6BOSSAI::CameraTargetSetNode(int node, const KfVectorQXGL& offset) {
    m_camTargetNode = node;
    m_camTargetKind = 1;
    m_camTarget = offset;
}

void CST6BOSSAI::CameraTargetSetDefault() {
    KfVectorQXGL o;
    o.Set(0.0f, 0.0f, 0.0f), o.w = 1.0f;
    // The zero offset puts the target on the head node's own origin, and it follows the head as
    // the motion moves it.
    CameraTargetSetNode(kSt6NodeHead, o);
}

void CST6BOSSAI::GetCenterPos(KfVectorQXGL& out) {
    // The node's matrix is fetched at each call, so a node target follows the pose. For a kind
    // other than 0 or 1, `out` stays as the caller passed it.
    if (m_camTargetKind == 0) {
        out = m_camTarget;
    } else if (m_camTargetKind == 1) {
        KfMatrixQXGL m;
        GetNodeMatrix(m, m_camTargetNode);
        KfCalcPoint(&out, &m, &m_camTarget);
    }
}

void CST6BOSSAI::SetCapsule() {
    KfMatrixQXGL m;
    GetNodeMatrix(m, kSt6NodeBody);
    KfVectorQXGL a, b;
    // The axis lies 10 below the body node along the node's Y and is one unit long on its Z. With
    // a radius of 10 and no scale in the matrix, the capsule is close to a ball, 21 from end to
    // end.
    a.Set(0.0f, -10.0f, 0.0f), a.w = 1.0f;
    b.Set(0.0f, -10.0f, 1.0f), b.w = 1.0f;
    KfCalcPoint(&capsule.start, &m, &a);
    KfCalcPoint(&capsule.end, &m, &b);
    capsule.radius = kCapsuleRadius;
}

// Without a boss this reports 1, so a caller waiting for the boss to be idle isn't held up; the
// camera query below reports 0 in that case.
int St6BossAI_IsEmpty() { return !CST6BOSSAI::m_pCurrent || CST6BOSSAI::m_pCurrent->IsEmpty(); }

int St6BossAI_CameraTargetIsEnable() { return CST6BOSSAI::m_pCurrent ? CST6BOSSAI::m_pCurrent->m_camTargetEnable : 0; }
