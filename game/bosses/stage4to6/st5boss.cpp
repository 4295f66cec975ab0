// The stage-5 boss's life: its construction, its frame, the entrance and end states, the choice
// of the next attack, the cancel window, the normal and the damaged model, its three sound loops
// and the motion pairs of body and cloak.
#include "game/bosses/stage4to6/st5boss.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

// Builds the stage-5 boss, drives its frame and decides what it does next. The constructor sets
// the camera first, places the boss from it and then the bits round the boss; Release takes apart
// what was made. Each frame Pre advances the clock and reads the fight phase from the life, and
// Main moves the boss and its bits before the base class and the cloak run. The entrance leads
// through one short state to the first attack, after which SetNextState chooses by phase. Effect
// pointers, bit timers and lock speeds are program-wide, so the code holds for one boss at a time.
const St5BossMotionPair st5bmottbl[kSt5MotionPairs] = {
    {7, 8},   {9, 10},  {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}, {23, 24}, {25, 26}, {27, 28},
    {29, 30}, {31, 32}, {33, 34}, {35, 36}, {37, 38}, {39, 40}, {41, 42}, {43, 44}, {45, -1}, {46, -1}, {47, -1},
    {48, -1}, {49, -1}, {50, -1}, {51, 52}, {53, 54}, {55, 56}, {57, 58}, {59, 60}, {61, 62},
};

float CST5BOSSAI::sfEnmLockCamSpeed = 0.6f;
float CST5BOSSAI::sfEnmLockNowCamSpeed_Org = 0.6f;
float CST5BOSSAI::sfEnmLockNowCamSpeed_Tgt = 0.6f;
float CST5BOSSAI::sfEnmLockNowCamSpeed_Now = 0.6f;
CST5BOSSAI* CST5BOSSAI::m_pCurrent = nullptr;

namespace {

constexpr int kStartMotion = 53, kStartCloakMotion = 54;
// The cloak motion that plays once and holds (the defeat's).
constexpr int kCloakHoldMotion = 44;
constexpr float kRadiusStart = 200.0f, kRadiusOrbit = 180.0f, kRadiusFrames = 120.0f;
constexpr float kRadiusSwayEnd = 20.0f, kRadiusSwaySpeed = 1.59f;
constexpr float kHeightStart = -20.0f, kHeightRisen = 200.0f, kHeightFrames = 150.0f;
constexpr float kHeightSwayStart = 20.0f, kHeightSwayEnd = 10.0f, kHeightSwaySpeed = 2.0f;
// As long as the rise in kHeightFrames, so the first attack does not come before the boss is up.
constexpr float kEntranceFrames = 150.0f;
constexpr float kOrbitSpeeds[3] = {0.4f, 0.5f, 0.7f};
constexpr float kJumpHeight = 500.0f;
constexpr float kLockSpeed = 0.6f;
// The camera's arena view of stage 5's common bank, and its enemy-lock mode.
constexpr int kCamBank = 162, kCamMotion = 15, kCamModeEnemyLock = 2;
// The damaged look's cue (the common sheet's).
constexpr int kCueDamaged = 0x12721;
// The phases' life shares.
constexpr float kPhase1Share = 0.7f, kPhase2Share = 0.4f;

float Step() { return FrameRateMgr_GetDiffByVcntf(); }

// A copy of bank 186's object, logged once per object when it cannot be made.
QbObject3D* ModelCopy(int object) {
    static bool s_reported[4] = {};
    QbObject3D* o = DataMgr_DuplicateObject3D(kSt5BossDataBank, object);
    // The range test comes before s_reported is indexed. The flags are static, so a later boss
    // does not log the same object again. The null itself is returned, and BindModel copes with
    // it.
    if (!o && object >= 0 && object < 4 && !s_reported[object]) {
        ZvErrorPrint("[CST5BOSSAI] no copy of bank %d object %d: that model is not shown", kSt5BossDataBank, object);
        s_reported[object] = true;
    }
    return o;
}

void Show(CCsPlayer& p, int bank, bool loop) {
    p.SetAnimBankNo(bank);
    p.SetLoop(loop);
    p.SetFrame(0.0f);
    p.CalcScene(false);
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------

CST5BOSSAI::CST5BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), m_fMaxLife(0.0f), m_nPhase(0), m_bFirstAttack(1), m_nChargeSe(-1),
      m_bChargeSeNone(0), m_bChargeSePlaying(0), m_nMantSe(-1), m_bMantSeNone(0), m_bMantSePlaying(0),
      m_nWhirlSe(-1), m_bWhirlSeNone(0), m_bWhirlSePlaying(0), m_fDamageVoiceWait(0.0f), m_bDamagedModel(0),
      m_nSubState(0), m_fStateTime(0.0f), m_fTime(0.0f), m_fPrevTime(0.0f), m_fTimeStep(0.0f), m_bCircleDir(0),
      m_bMotionChanged(0), m_bCircling(0), m_bCircleStop(0), m_fCircleSpeed(0.0f), m_fCircleSpeedTarget(0.0f),
      m_fCircleAccelFrames(1.0f), m_fCircleDecel(0.0f), m_nCircleAngle(0), m_fCircleSpeedByPhase{}, m_bCancelMode(0),
      m_bDefeated(0), m_bCancelLock(0), m_bNoFlinch(0), m_bWeakPointOpen(0), m_nHitCount(0), m_nPosMode(0),
      m_vInterpStart{0.0f, 0.0f, 0.0f, 1.0f}, m_vInterpEnd{0.0f, 0.0f, 0.0f, 1.0f}, m_fInterpRatio(0.0f),
      m_fInterpStep(0.0f), m_fJumpRatio(0.0f), m_fJumpStep(0.0f), m_nRotX(0), m_nRotY(0), m_nRotZ(0),
      m_bAttackOnce(0), m_bAtk01AHigh(0), m_nAfterImage(0), m_fJumpHeight(kJumpHeight), m_bEvade(0),
      m_fEvadeTime(0.0f), m_nTornadoFade(0), m_fTornadoFadeTime(0.0f), m_fStepStart(0.0f), m_bShotDone{},
      m_CloakBody{}, m_nBitAngle{}, m_bBitDir{}, m_fBitSpeed{}, m_fBitPlaneSpin{}, m_pCloak(nullptr) {
    m_pCurrent = this;
    // 2. The height sways round -20 and the radius stands at 200 until they are set going.
    m_HeightInterp.end = m_HeightInterp.start = m_HeightInterp.value = kHeightStart;
    m_HeightSway.ampEnd = m_HeightSway.ampStart = m_HeightSway.amp = kHeightSwayStart;
    m_RadiusInterp.end = m_RadiusInterp.start = m_RadiusInterp.value = kRadiusStart;
    // 3.
    for (KfVectorQXGL& v : m_vCloakPoint) v = {0.0f, 0.0f, 0.0f, 1.0f};
    // Each body is given the addresses of its three points, so CalcCloakPoints moves the collision
    // by writing m_vCloakPoint alone. The bodies must therefore go before the points do, which
    // Release sees to.
    for (int i = 0; i < kSt5CloakTriangles; ++i) {
        const int(&t)[3] = kSt5CloakTriangle[i];
        m_CloakBody[i] = new CCharaCollisionSt5Boss(&m_vCloakPoint[t[0]], &m_vCloakPoint[t[1]], &m_vCloakPoint[t[2]]);
    }
    for (int i = 0; i < kSt5BossBits; ++i) {
        KfUnitMatrix(&m_BitMatrix[i]);
        KfUnitMatrix(&m_BitPlane[i]);
        m_vBitRadius[i] = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // 4.
    m_fMaxLife = kSt5BossLife * Difficulty_GetBossHPRate();
    // 5. Private copies of the normal and the damaged body; the base's part model goes.
    SetDispObject(nullptr);
    for (QbObject3D*& part : m_partModel)
        if (part) {
            part->Destroy();
            part = nullptr;
        }
    // Part 0 is the normal body and part 1 the damaged one; InitNormal and ChoiceDamaged rely on
    // these places. Either may be null.
    m_partModel[0] = ModelCopy(kSt5BossModelNormal);
    m_partModel[1] = ModelCopy(kSt5BossModelDamaged);
    InitNormal();
    // 6.
    m_pCloak = new CST5BOSSCLOAK;
    // 7.
    m_RadiusInterp.MoveTo(kRadiusOrbit, kRadiusFrames);
    m_RadiusSway.SwayTo(kRadiusSwayEnd, kRadiusFrames, kRadiusSwaySpeed);
    // 8.
    m_bCircleDir = KfRandom(1.0f) > 0.5f ? 1 : 0;
    // 9.
    ChangeMotion(kStartMotion, 0, 0.0f, 1.0f, kSt5BossDataBank, 0);
    m_bMotionChanged = 0;
    CloakMotion(kStartCloakMotion);
    // 10. (after the motion has posed nothing yet: the rest poses)
    CalcCloakPoints();
    // 11.
    for (CUfrCoordinate** p : {&spCST5BOSSUFR_AURA01, &spCST5BOSSUFR_AURA02, &spCST5BOSSUFR_KNIFE01A,
                               &spCST5BOSSUFR_KNIFE01B, &spCST5BOSSUFR_KNIFE02, &spCST5BOSSUFR_SHOCK01,
                               &spCST5BOSSUFR_TORNADO})
        *p = nullptr;
    // Program-wide state may still hold values from an earlier fight. The pointers are cleared
    // without a Kill, because Release has done that for the effects it tracks;
    // KeepPermanentEffects makes the missing bits and auras.
    for (CUfrCoordinate*& p : spCST5BOSSUFR_BIT) p = nullptr;
    sfCST5BOSSUFR_BIT_TimeL = sfCST5BOSSUFR_BIT_TimeR = 0.0f;
    sbCST5BOSSUFR_BIT_ChargeL = sbCST5BOSSUFR_BIT_ChargeR = 0;
    sbCST5BOSSUFR_BIT_DischargeL = sbCST5BOSSUFR_BIT_DischargeR = 0;
    sbCST5BOSSUFR_BIT_ATKChargeL = sbCST5BOSSUFR_BIT_ATKChargeR = 0;
    sfCST5BOSSUFR_AURA01_Time = 0.0f;
    sbCST5BOSSUFR_AURA01_Flg = 0;
    sfEnmLockCamSpeed = sfEnmLockNowCamSpeed_Org = sfEnmLockNowCamSpeed_Tgt = sfEnmLockNowCamSpeed_Now = kLockSpeed;
    // 12.
    SetHpCancelLine(1.0f);
    // 13.
    for (int i = 0; i < 3; ++i) m_fCircleSpeedByPhase[i] = kOrbitSpeeds[i];
    // 14.
    OpenCancelMarker();
    // 16. The arena's view, at its first frame.
    if (pCamCtrlMgr) {
        // The view must stand at its first frame before the eye and target are read below, or the
        // boss would start from the camera's earlier view.
        pCamCtrlMgr->SetCamMotion(kCamBank, kCamMotion, 0, 0.0f, nullptr, 0);
        pCamCtrlMgr->SetCamMotionFrame(0.0f, 0, 0.0f);
    }
    // 17. The boss starts where the camera looks.
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f}, at = {0.0f, 0.0f, 1.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&eye);
    CamCtrlMgr_GetCamTarget(&at);
    // The angle of the view direction on the x-z plane. If eye and target keep the values given
    // above, the view runs along +z, a quarter turn from the x axis.
    m_nCircleAngle = KfArcTan2(at.z - eye.z, at.x - eye.x);
    CalcAndSetPos();
    CalcAndSetRotatiton();
    // 18.
    if (pCamCtrlMgr) {
        pCamCtrlMgr->SetCamCtrlMode(kCamModeEnemyLock, 0, 0.0f);
        CamCtrlMgr_SetLookBoss(1);
        CamCtrlMgr_SetEnmLockRotLimitEnable(0);
    }
    CamCtrlMgr_SetEnmLockCamSpeed(sfEnmLockCamSpeed);
    CamCtrlMgr_SetEnmLockNowCamSpeed(sfEnmLockNowCamSpeed_Now);
    // 19. It rises from 20 below the camera to 200 above it in its first 150 frames.
    m_HeightSway.speed = kHeightSwaySpeed;
    m_HeightSway.running = 1;
    m_HeightInterp.MoveTo(kHeightRisen, kHeightFrames);
    m_HeightSway.ampStart = m_HeightSway.amp;
    m_HeightSway.ampEnd = kHeightSwayEnd;
    m_HeightSway.elapsed = 0.0f;
    m_HeightSway.duration = kHeightFrames;
    // 20.
    OffCancelMode();
    // 21.
    for (int i = 0; i < kSt5BossBits; ++i) {
        // Spreads the bits evenly, 60 degrees apart, in 16-bit angle units: bit 1 gets 60 *
        // 182.04445 = 10922.67, cut to 10922.
        m_nBitAngle[i] = int(float(i * 360 / kSt5BossBits) * kSt5DegToAngle);
        KfUnitMatrix(&m_BitMatrix[i]);
        KfSetMatrixTranslation(&m_BitMatrix[i], &basePos);
        KfUnitMatrix(&m_BitPlane[i]);
        NewBitOrbit(i);
    }
    MakeBitPos();
    // 22.
    m_nChargeSe = SoundMgr_SeGetPlyHandle();
    // A negative handle sets the None flag, and that loop then stays silent: PlayLoop, StopLoop
    // and Release all test it. The handles are fetched before Switch_Init, since a state's Init
    // may start a loop, as ST5BOSS_WAIT_Init does.
    m_bChargeSeNone = m_nChargeSe < 0;
    m_nMantSe = SoundMgr_SeGetPlyHandle();
    m_bMantSeNone = m_nMantSe < 0;
    m_nWhirlSe = SoundMgr_SeGetPlyHandle();
    m_bWhirlSeNone = m_nWhirlSe < 0;
    // 23.
    Switch_Init();
    // 24.
    AttackColliMgr_SetShotLength(kSt5ShotLength);
}

// Runs from the destructor. The state's Exit comes after the cloak is deleted, so it must cope
// with a null m_pCloak, as CloakMotion does.
void CST5BOSSAI::Release() {
    AttackColliMgr_SetShotLength(kSt5ShotLengthAfter);
    if (!m_bChargeSeNone) SoundMgr_SeFreePlyHandle(m_nChargeSe);
    if (!m_bMantSeNone) SoundMgr_SeFreePlyHandle(m_nMantSe);
    if (!m_bWhirlSeNone) SoundMgr_SeFreePlyHandle(m_nWhirlSe);
    for (CUfrCoordinate** p : {&spCST5BOSSUFR_KNIFE01A, &spCST5BOSSUFR_KNIFE01B, &spCST5BOSSUFR_KNIFE02,
                               &spCST5BOSSUFR_SHOCK01, &spCST5BOSSUFR_TORNADO, &spCST5BOSSUFR_AURA01,
                               &spCST5BOSSUFR_AURA02, &spCST5BOSSUFR_BIT[0], &spCST5BOSSUFR_BIT[1],
                               &spCST5BOSSUFR_BIT[2], &spCST5BOSSUFR_BIT[3], &spCST5BOSSUFR_BIT[4],
                               &spCST5BOSSUFR_BIT[5]})
        if (*p) {
            if (!(*p)->IsKilled()) (*p)->Kill();
            *p = nullptr;
        }
    delete m_pCloak;
    m_pCloak = nullptr;
    Switch_Exit();
    for (int i = kSt5CloakTriangles - 1; i >= 0; --i) {
        delete m_CloakBody[i];
        m_CloakBody[i] = nullptr;
    }
    if (m_pCurrent == this) m_pCurrent = nullptr;
}

// Built once, on the first call: a copy of the base table with this boss's states entered, then
// those of attacks 3 and 4 from SetAttack34States.
const CEnemyStateTable& CST5BOSSAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CST5BOSSAI B;
        CEnemyStateTable t = CBossBase::StateTable();
        ENEMY_STATE_OPS(t, B, ST5BOSS_WAIT);
        ENEMY_STATE_OPS(t, B, ST5BOSS_PRESTART);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK01A);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK01A_CANCEL);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK01B);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK01B_CANCEL);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK02);
        ENEMY_STATE_OPS(t, B, ST5BOSS_ATK02_CANCEL);
        ENEMY_STATE_OPS(t, B, ST5BOSS_OTHERMODEWAIT);
        SetAttack34States(t);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST5BOSSAI::GetStateTable() const { return StateTable(); }

// ---- the frame ----------------------------------------------------------------------------------

void CST5BOSSAI::Pre() {
    m_fPrevTime = m_fTime;
    m_fTime += Step();
    m_fTimeStep = m_fTime - m_fPrevTime;
    CEnemyBase::Pre();
    m_nPhase = PhaseOf(hp);
    // The life noted by OnCancelMode lasts only until the next Pre.
    m_fCancelHp = 0.0f;
    CamCtrlMgr_SetEnmLockCamSpeed(sfEnmLockCamSpeed);
    CamCtrlMgr_SetEnmLockNowCamSpeed(sfEnmLockNowCamSpeed_Now);
    // The cloak's frames hold with the body's while the game is paused.
    if (m_pCloak && !g_CPauseMgr.IsPause()) m_pCloak->Pre();
}

void CST5BOSSAI::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = Step();
    if (m_fDamageVoiceWait > 0.0f) m_fDamageVoiceWait = m_fDamageVoiceWait - step > 0.0f ? m_fDamageVoiceWait - step : 0.0f;
    KeepPermanentEffects();
    if (state == ST5BOSS_OTHERMODEWAIT) {
        // A fixed rise a call, whatever the frame step.
        basePos.y += 0.1f;
    } else {
        // The orbit's step comes before the placing, and the rotation and the bits after it, since
        // they build on the new position.
        CircleMove();
        CalcAndSetPos();
    }
    CalcAndSetRotatiton();
    MakeBitPos();
    CBossBase::Main();
    if (m_pCloak) m_pCloak->Main();
    m_fStateTime += step;
    StepBitTimers();
}

// An upright capsule: 20 between the centres of its ends plus a radius of 15 each way, so it
// reaches from 25 below the base position to 25 above. At a y of 200 that is 175 to 225.
void CST5BOSSAI::SetCapsule() {
    capsule.start.Set(basePos.x, basePos.y - 10.0f, basePos.z);
    capsule.end.Set(basePos.x, basePos.y + 10.0f, basePos.z);
    capsule.start.w = capsule.end.w = 1.0f;
    capsule.radius = 15.0f;
}

void CST5BOSSAI::Draw() {
    CBossBase::Draw();
    QbObject3D* cloak = m_pCloak ? m_pCloak->GetDispModel() : nullptr;
    if (cloak && DrawCheck()) {
        KfMatrixQXGL m = *GetDrawMatrixSt5Boss();
        KfRotateMatrixXYZ(&m, m_nRotX, m_nRotY, m_nRotZ);
        DrawBefore();
        if (QbEnv* env = EnvMgr_GetEnvPtr(DrawEnvNo())) {
            env->SetCurrentMatrix(&m);
            cloak->Draw();
        }
        DrawAfter();
        if (QbEnv* env = EnvMgr_SetEnv(DrawEnvNo())) ShadowMgr_ClearShadowCast(env);
    }
    // Stands outside the test, so the cloak's collision keeps up with the pose when nothing is
    // drawn.
    CalcCloakPoints();
}

void CST5BOSSAI::Kill() {
    KillFamily();
    CEnemyBase::Kill();
}

// ---- states -------------------------------------------------------------------------------------

void CST5BOSSAI::ST5BOSS_WAIT_Init() {
    m_fStateTime = 0.0f;
    SoundMgr_SePlay(kCueEntrance, 1.0f);
    PlayMant();
}

// The state time moves after the Exec, so the 151st frame at step 1.0 is the first to see 150.
void CST5BOSSAI::ST5BOSS_WAIT_Exec() {
    if (m_fStateTime >= kEntranceFrames) SetState(ST5BOSS_PRESTART, STATELV_NORMAL);
}

// Lasts one Exec: it ends the loop that ST5BOSS_WAIT_Init began, requests the discharge and asks
// for ATK01A, which makes that the attack after the entrance.
void CST5BOSSAI::ST5BOSS_PRESTART_Exec() {
    StopMant();
    ReqDischarge();
    SetState(ST5BOSS_ATK01A, STATELV_NORMAL);
}

void CST5BOSSAI::ST5BOSS_OTHERMODEWAIT_Exec() { EnemyMgr_KillMissileAll(); }

// ---- the next attack ----------------------------------------------------------------------------

int CST5BOSSAI::PhaseOf(float life) const {
    // The limits are strict, so a life exactly on one belongs to the later phase. With a maximum
    // of 240 they lie at 168 and 96: a life of 170 is phase 0, 100 is phase 1 and 90 is phase 2.
    if (life > kPhase1Share * m_fMaxLife) return 0;
    if (life > kPhase2Share * m_fMaxLife) return 1;
    return 2;
}

// Does not repeat the attack just made. Phase 0 chooses among ATK01A, ATK01B and ATK03; in phase 1
// ATK02 takes the place of ATK01B; in phase 2 ATK03 and ATK04 alternate.
void CST5BOSSAI::SetNextState() {
    // Where two attacks may follow, the integer stream's lowest bit picks (0 the first).
    auto pick = [](ENEMYSTATEDEF a, ENEMYSTATEDEF b) { return (Kov4RandomI() & 1u) ? b : a; };
    const int s = state;
    // Matches an attack or the state numbered right after it, so an attack cut short by its cancel
    // state is followed up like a finished one. The cancel states must keep those numbers.
    auto is = [s](ENEMYSTATEDEF attack) { return s == attack || s == attack + 1; };
    // Stands when the state matches no case: ATK01B under phase 1, after the life crossed the
    // limit during that attack, leads to ATK01A.
    ENEMYSTATEDEF next = ST5BOSS_ATK01A;
    switch (m_nPhase) {
    case 0:
        if (is(ST5BOSS_ATK01A))
            next = pick(ST5BOSS_ATK01B, ST5BOSS_ATK03);
        else if (is(ST5BOSS_ATK01B))
            next = pick(ST5BOSS_ATK01A, ST5BOSS_ATK03);
        else if (is(ST5BOSS_ATK03))
            next = pick(ST5BOSS_ATK01B, ST5BOSS_ATK01A);
        break;
    case 1:
        if (is(ST5BOSS_ATK01A))
            next = pick(ST5BOSS_ATK03, ST5BOSS_ATK02);
        else if (is(ST5BOSS_ATK02))
            next = pick(ST5BOSS_ATK03, ST5BOSS_ATK01A);
        else if (is(ST5BOSS_ATK03))
            next = pick(ST5BOSS_ATK02, ST5BOSS_ATK01A);
        break;
    default: next = is(ST5BOSS_ATK03) ? ST5BOSS_ATK04 : ST5BOSS_ATK03; break;
    }
    SetState(next, STATELV_NORMAL);
}

// ---- the cancel window --------------------------------------------------------------------------

void CST5BOSSAI::OpenCancelMarker() {
    m_iMarkerNode = kSt5BossCentreNode;
    m_vMarkerOffset = {0.0f, 0.0f, 0.0f, 1.0f};
    m_pMarker = &m_sprite[kBossSprMarker1];
    m_bMarkerDisp = 1;
    Show(*m_pMarker, Bank(0, 3), false);
}

void CST5BOSSAI::OnCancelMode(float amount) {
    // Scaled by the same rate as the maximum life. An amount of 0 or less still opens the window
    // but leaves the gauge as it was.
    const float g = Difficulty_GetBossHPRate() * amount;
    if (g > 0.0f) {
        m_fCancelGaugeMax = m_fCancelGauge = g;
        m_fCancelHp = hp;
        m_bCancelReached = 0;
    }
    OpenCancelMarker();
    // The line lies a tenth of the maximum below the present life: 180 of 240 gives 0.75 - 0.1 =
    // 0.65. The test keeps a maximum of 0 from being divided by.
    SetHpCancelLine(m_fMaxLife > 0.0f ? hp / m_fMaxLife - 0.1f : 0.0f);
    m_bCancelGaugeShown = 1;
    Show(m_sprite[kBossSprGaugeFrame], Bank(1, 4), false);
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    fill.SetAnimBankNo(Bank(0, 3));
    fill.SetFrame(0.0f);
    fill.CalcScene(false);
    fill.SetAnimBankNo(Bank(1, 4));
    fill.SetFrame(0.0f);
    fill.CalcScene(false);
    m_bCancelMode = 1;
}

// The constructor calls this too, after opening the marker, so that there is one to switch over
// here. The life line goes back to 1.0, the value the constructor first gives it.
void CST5BOSSAI::OffCancelMode() {
    Show(m_sprite[kBossSprGaugeFrame], Bank(2, 5), false);
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    fill.SetAnimBankNo(Bank(2, 5));
    fill.SetFrame(0.0f);
    fill.CalcScene(false);
    m_bCancelMode = 0;
    if (m_pMarker) {
        m_pMarker->SetAnimBankNo(Bank(2, 5));
        m_pMarker->SetLoop(false);
        m_pMarker->SetFrame(0.0f);
    }
    SetHpCancelLine(1.0f);
}

// ---- models -------------------------------------------------------------------------------------

void CST5BOSSAI::BindModel(QbObject3D* model) {
    // A missing model leaves the old one shown. The matrix shot is then made again from the model
    // really shown, so that the two match.
    if (model) SetDispObject(model);
    QbObject3D* disp = GetDispModel();
    if (m_matShot && disp && disp->GetModel()) QbMatrixShotMakeByModel(m_matShot, disp->GetModel(), disp->m_nodeFlags);
}

void CST5BOSSAI::InitNormal() {
    BindModel(m_partModel[0]);
    m_bDamagedModel = 0;
}

void CST5BOSSAI::ChoiceNormal() {
    if (m_bDamagedModel) InitNormal();
}

// The early return makes the mask effect and the cue come once per change, however often this is
// called. The mask is made after the binding, so it gets the model now shown.
void CST5BOSSAI::ChoiceDamaged() {
    if (m_bDamagedModel) return;
    BindModel(m_partModel[1]);
    m_bDamagedModel = 1;
    new CST5BOSSUFR_MASK(this, &drawMatrix, GetDispModel());
    SoundMgr_SePlay(kCueDamaged, 1.0f);
}

// ---- sound loops --------------------------------------------------------------------------------

void CST5BOSSAI::PlayLoop(int handle, int none, int& playing, int cue) {
    // `playing` is the caller's own flag for that loop, so repeated calls do not start the cue
    // again until StopLoop clears it.
    if (none || playing) return;
    playing = 1;
    // The sound manager plays nothing on a handle it does not know or from a sheet not loaded.
    SoundMgr_SeStart(handle, cue, 1.0f);
}

void CST5BOSSAI::StopLoop(int handle, int none, int& playing) {
    if (none || !playing) return;
    playing = 0;
    SoundMgr_SeStop(handle);
}

// ---- motions ------------------------------------------------------------------------------------

void CST5BOSSAI::CloakMotion(int motion) {
    // A motion of -1, as in the single-body rows of st5bmottbl, leaves the cloak in the motion it
    // has.
    if (!m_pCloak || motion < 0) return;
    // The blend length goes in before the change it is meant for, the loop count after it, because
    // m_current must be the new motion by then.
    m_pCloak->SetHokanFrame(kSt5CloakBlend);
    m_pCloak->ChangeMotion(motion, 1, 0.0f, 1.0f, kSt5BossDataBank, 0);
    if (motion == kCloakHoldMotion) m_pCloak->m_current.loopCount = 1;
}

void CST5BOSSAI::ChangeMotionPair(int row) {
    if (row < 0 || row >= kSt5MotionPairs) return;
    Motions(st5bmottbl[row].body, st5bmottbl[row].cloak);
}

// m_bMotionChanged picks which of the controller's two end flags counts; the constructor clears it
// for the start motion, which therefore goes by m_endThisFrame.
int CST5BOSSAI::ChkMotionEnd() const { return m_bMotionChanged ? m_endWithinBlend : m_endThisFrame; }
