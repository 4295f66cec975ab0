// The last boss's ice-rock attack: one hand (or both) raised, after the wind-up one line (or two)
// of ice rocks sent at the players. Breaking every line or emptying the gauge cancels it; a line
// that reaches its end freezes both players, who must shake free within 120 frames.
#include <new>

#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/bosses/stage4to6/st6boss_weapon.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"

namespace {

// Runs the attack as a chain of states on m_action: wind-up, attack, freeze and end. IceRock_Exec
// drives the chain and sends the boss back to waiting once it is idle. The three opening Init
// methods differ in the paths, timings, motions and life they pass to IceRock_Init. The attack
// state leads to the boss's damage state when the cancel succeeds or no weapon is left, and to the
// freeze when a line reports its end.
typedef CST6BOSSAI B;

constexpr int kNodeHandLeft = 13, kNodeHandRight = 50;
constexpr int kLifeBlockSingle = 2, kLifeBlockDouble = 3;
constexpr int kCueRaise = St6Cue(0x19), kCueFreeze = St6Cue(9), kCueFreezeIce = St6Cue(0x10),
              kCueShake = St6Cue(0xa), kCueThaw = St6Cue(0xb);
constexpr int kTrunkFreeze = 25;
constexpr int kEnvFreeze = 14;
constexpr float kFreezeFrames = 120.0f;
constexpr float kEndFrames = 60.0f;
constexpr float kShakeStep = 0.1f, kShakeAdd = 10.0f;
constexpr int kCatchBoth = 2, kCatchIce = 8, kGaugeIce = 10;
constexpr int kHitFreeze = 38;

// Entries are hand and path shape. Shape 2 stands twice in each single-hand table and so fills
// half its rows; shape 0, the straight one, is used only with both hands.
const B::SIceRockRoot kRootLeft[4] = {{0, 1}, {0, 3}, {0, 2}, {0, 2}};
const B::SIceRockRoot kRootRight[4] = {{1, 1}, {1, 2}, {1, 3}, {1, 2}};
const B::SIceRockRoot kRootDouble[4][2] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 2}, {1, 2}}, {{0, 3}, {1, 3}}};

// Raise once, loop until told to end, lower once and hold.
constexpr SMotionParam Motions(int raise, int loop, int lower, int row) {
    return row == 0 ? SMotionParam{kSt6BossBank, raise, 1, 0.0f, 1.0f, 1, 1}
           : row == 1 ? SMotionParam{kSt6BossBank, loop, 0, 0.0f, 1.0f, 1, 0}
                      : SMotionParam{kSt6BossBank, lower, 0, 0.0f, 1.0f, 1, 1};
}
const SMotionParam kMotionLeft[3] = {Motions(59, 58, 60, 0), Motions(59, 58, 60, 1), Motions(59, 58, 60, 2)};
const SMotionParam kMotionRight[3] = {Motions(62, 61, 63, 0), Motions(62, 61, 63, 1), Motions(62, 61, 63, 2)};
const SMotionParam kMotionDouble[3] = {Motions(65, 64, 66, 0), Motions(65, 64, 66, 1), Motions(65, 64, 66, 2)};

// The mask gives 0 to 3, so every table indexed with it needs four rows.
int RandomRow() { return int((Kov4RandomI() >> 16) & 3u); }

KfVectorQXGL Origin() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

}  // namespace

void CST6BOSSAI::ST6BOSS_IceRock_Left_Init() {
    CameraTargetSetNode(kNodeHandLeft, Origin());
    IceRock_Init(kRootLeft + RandomRow(), 1, 121.0f, kMotionLeft, 3, 5, 60.0f, AttackLife(kLifeBlockSingle));
}

void CST6BOSSAI::ST6BOSS_IceRock_Right_Init() {
    CameraTargetSetNode(kNodeHandRight, Origin());
    IceRock_Init(kRootRight + RandomRow(), 1, 146.0f, kMotionRight, 3, 6, 80.0f, AttackLife(kLifeBlockSingle));
}

void CST6BOSSAI::ST6BOSS_IceRock_Double_Init() {
    IceRock_Init(kRootDouble[RandomRow()], 2, 125.0f, kMotionDouble, 3, 9, 74.0f, AttackLife(kLifeBlockDouble));
}

// The values are stored before the change of state because the later states read them. Only the
// pointer to the row is kept, so it must point at a table that outlasts the attack.
void CST6BOSSAI::IceRock_Init(const SIceRockRoot* row, int roots, float windUp, const SMotionParam* motions, int count,
                              int bodyEffect, float cameraTargetStart, float life) {
    m_motionPlay.Start(motions, count);
    BodyEffectStart(bodyEffect);
    m_iceRockWindUp = windUp;
    m_attackLife = life;
    m_iceRockRow = row;
    m_iceRockRoots = roots;
    m_cameraTargetStart = cameraTargetStart;
    SoundMgr_SePlay(kCueRaise, 1.0f);
    m_action.ChangeNow("CST6BOSSAI::IceRockStart", &B::IceRockStart_Init, &B::IceRockStart_Exec, nullptr);
}

// The camera looks between both hands.
void CST6BOSSAI::ST6BOSS_IceRock_Double_Exec() {
    KfVectorQXGL a, b, mid;
    GetNodePos(a, kNodeHandLeft);
    GetNodePos(b, kNodeHandRight);
    KfInterpolateVector(&mid, &a, &b, 0.5f);
    mid.w = 1.0f;
    CameraTargetSetGlobal(mid);
    IceRock_Exec();
}

void CST6BOSSAI::IceRock_Exec() {
    m_action.Run();
    if (m_action.IsIdle())
        SetNextMode_Wait();
    else
        m_motionPlay.Exec();
}

// Also cleans up when the attack is left midway, so it may repeat calls that IceRockGacha_Exit has
// already made.
void CST6BOSSAI::IceRock_Exit() {
    BodyEffectEnd();
    WeaponDestroyAll();
    m_action.Stop();
    m_effIceRock.End();
}

// One timer serves both steps: the left hand's attack turns on the camera target after 60 and
// sends its line after 121.
void CST6BOSSAI::IceRockStart_Exec() {
    m_actionTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_actionTimer > m_iceRockWindUp)
        m_action.ChangeNow("CST6BOSSAI::IceRockAttack", &B::IceRockAttack_Init, &B::IceRockAttack_Exec,
                           &B::IceRockAttack_Exit);
    if (m_actionTimer > m_cameraTargetStart) m_camTargetEnable = 1;
}

void CST6BOSSAI::IceRockAttack_Init() {
    CancelStart(m_attackLife);
    // The lines split the attack's life evenly, so together they hold as much as CancelStart was
    // given: with 90 and two lines, 45 each.
    for (int i = 0; i < m_iceRockRoots && m_iceRockRow; ++i)
        IceRockCreate(m_iceRockRow[i].hand, m_iceRockRow[i].root, m_attackLife / float(m_iceRockRoots));
    m_iceRockReached = 0;
    NBossStage06::SePlayGround();
}

void CST6BOSSAI::IceRockAttack_Exec() {
    // A cancel wins over a line's end seen in the same frame. One line arriving is enough for the
    // freeze, even with two under way. A destroyed head still counts until it is deleted, so
    // broken lines bring the cancel only then.
    if (!CancelIsSuccess() && WeaponCount() > 0) {
        if (m_iceRockReached)
            m_action.ChangeNow("CST6BOSSAI::IceRockGacha", &B::IceRockGacha_Init, &B::IceRockGacha_Exec,
                               &B::IceRockGacha_Exit);
        return;
    }
    CancelSuccess();
    BossMgr_BossAttackCancel();
    WeaponDestroyAll();
    SetState(ST6BOSS_Damage_A, static_cast<STATELVDEF>(1));
}

void CST6BOSSAI::IceRockAttack_Exit() {
    CancelEnd();
    m_camTargetEnable = 0;
}

void CST6BOSSAI::IceRockGacha_Init() {
    if (pPlayerMgr)
        pPlayerMgr->CatchPlayer(kCatchBoth, kCatchIce, CancelIsImpossible() ? kGaugeFixed : kGaugeIce, 1.0f, kFreezeFrames,
                                -1, -1, -1, -1.0f);
    // The catch above gets the same length, so the two must change together.
    m_actionTimer = kFreezeFrames;
    m_effIceRock.Start(GetDiamante(), kTrunkFreeze, static_cast<IVehicleMatrix*>(nullptr));
    m_effIceRock.m_Env = kEnvFreeze;
    if (CTrunk* t = m_effIceRock.m_pTrunk) {
        t->StartBranch(0, 1);
        t->StartBranch(1, 1);
    }
    SoundMgr_SePlay(kCueFreeze, 1.0f);
    SoundMgr_SePlay(kCueFreezeIce, 1.0f);
    m_shaking = 0;
    m_shakeTimer = 0.0f;
    // Starting from the present rate keeps the first frame from seeing a false jump.
    m_shakeRate = PlMgr_GetSwingRate();
    m_camTargetEnable = 1;
}

// Shaking here only drives the ice's look and sound; PlMgr_IsCatched decides whether the players
// are free. A rate going from 0.3 to 0.45 adds 10 to m_shakeTimer, which runs down by the step
// each frame. Repeated shakes add up, and the shaking ends once the timer falls below 0.
void CST6BOSSAI::IceRockGacha_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    CTrunk* t = m_effIceRock.m_pTrunk;
    const float rate = PlMgr_GetSwingRate();
    if (rate - m_shakeRate > kShakeStep || m_shakeRate - rate > kShakeStep) {
        m_shakeTimer += kShakeAdd;
        if (!m_shaking) {
            m_shaking = 1;
            if (t) t->SetCurrentMomlistId(0, 0, 1);
            SoundMgr_SePlay(kCueShake, 1.0f);
        }
    }
    m_shakeRate = rate;
    if (m_shaking) {
        m_shakeTimer -= step;
        if (m_shakeTimer < 0.0f) {
            m_shaking = 0;
            m_shakeTimer = 0.0f;
            if (t) t->SetCurrentMomlistId(0, 0, 0);
        }
    }
    m_actionTimer -= step;
    // While time is left, being free counts as a cancel; once it has run out, the damage is dealt
    // without asking whether the players are still held.
    if (m_actionTimer >= 0.0f) {
        if (PlMgr_IsCatched()) return;
        CancelSuccess();
        BossMgr_BossAttackCancel();
    } else {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kCatchBoth, kHitFreeze, this);
        m_cancelCount = 0;
        BossMgr_BossAttackEnd();
    }
    // This comes last because leaving the state releases the players, which has to follow the
    // damage.
    m_action.ChangeNow("CST6BOSSAI::IceRockEnd", &B::IceRockEnd_Init, &B::IceRockEnd_Exec, nullptr);
}

void CST6BOSSAI::IceRockGacha_Exit() {
    m_camTargetEnable = 0;
    PlMgr_ReleasePlayer();
    BodyEffectEnd();
    WeaponDestroyAll();
    // The effect is not ended here: branch 2 starts and the effect is left running until
    // IceRock_Exit.
    if (CTrunk* t = m_effIceRock.m_pTrunk) {
        t->StartBranch(2, 1);
        t->SetCurrentMomlistId(0, 0, 2);
        t->FinishBranch(1, 0);
    }
    SoundMgr_SePlay(kCueThaw, 1.0f);
}

void CST6BOSSAI::IceRockEnd_Init() {
    m_actionTimer = 0.0f;
    m_motionPlay.LoopEnd();
}

void CST6BOSSAI::IceRockEnd_Exec() {
    m_actionTimer += FrameRateMgr_GetDiffByVcntf();
    // Stopping m_action leaves it idle, which IceRock_Exec takes as the end of the attack.
    if (m_actionTimer > kEndFrames) m_action.Stop();
}
