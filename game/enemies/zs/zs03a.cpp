// The side jumper: construction, its state table and attack choice, the side-wall probes, and the
// waiting, creeping, backing off and rising states.
#include "game/enemies/zs/zs03a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_mgr.h"
#include "game/core/game_math.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zs/internal/zs03a_parts.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"

using namespace zs03a;

namespace {

// Picks both the camera and the screen that the side probes are projected with.
constexpr int kGameCamera = 5;
const KfVectorQXGL kZero = {0.0f, 0.0f, 0.0f, 1.0f};

// Zero points with a w of 1 and no hit: a probe in this state offers no wall, so a spin cannot be
// chosen before the first real test.
void ClearProbe(CZS03AAI::TSIDECOLIINFO* p) {
    p->line.point = p->line.vector = kZero;
    p->hitPos = p->hitNormal = kZero;
    p->hit = p->onScreen = p->spare = 0;
}

}  // namespace

CZS03AAI::CZS03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZN(parent, param, slot) {
    jumpTarget = spinStart = jumpStart = fallVelocity = driftDir = kZero;
    probeOrigin = probeRay1 = probeRay2 = kZero;
    ClearProbe(&sideProbe1);
    ClearProbe(&sideProbe2);
    floorProbe.point = floorProbe.vector = motionProbe.point = motionProbe.vector = kZero;
    deathVariant = spinSide = stateCounter = wallStop = 0;
    hitBlendSlot = -1;
    nextSpinSound = 0.0f;
    // The three variant flags of the spawn are read first, since the stand-off and the jump height
    // below are derived from them. lowTarget counts twice: it picks the jump height here and
    // lowers the leap's target later.
    sideJumpAllowed = (param->flag & kEnemyFlagVariant1) ? 1 : 0;
    lowTarget = (param->flag & kEnemyFlagVariant2) ? 1 : 0;
    wideStandOff = (param->flag & kEnemyFlagVariant3) ? 1 : 0;
    standOff = wideStandOff ? kStandOffWide : kStandOff;
    jumpHeight = lowTarget ? kJumpHeightLow : kJumpHeight;
    goBackHeight = kGoBackHeight;
    Switch_Init();
}

const CEnemyStateTable& CZS03AAI::StateTable() {
    // Built once, on the first call, and shared by all instances: a copy of the parent's table
    // with this class's states entered on top. A new state needs its line here as well as its
    // three methods in the header.
    static const CEnemyStateTable table = [] {
        typedef CZS03AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZS03A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZS03A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZS03A_END);
        ENEMY_STATE_OPS(t, Z, ZS03A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZS03A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZS03A_STANDBACK);
        ENEMY_STATE_OPS(t, Z, ZS03A_ATTACK_A_BEGIN);
        ENEMY_STATE_OPS(t, Z, ZS03A_ATTACK_A_JUMPING);
        ENEMY_STATE_OPS(t, Z, ZS03A_ATTACK_A_HUG);
        ENEMY_STATE_OPS(t, Z, ZS03A_ATTACK_A_GOBACK);
        ENEMY_STATE_OPS(t, Z, ZS03A_ATTACK_A_END);
        ENEMY_STATE_OPS(t, Z, ZS03A_APPEAR_UP);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_BEGIN);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_JUMPING);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_WALLLANDING);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_SPIN);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_GOBACK);
        ENEMY_STATE_OPS(t, Z, ZS03A_SPINNING_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZS03AAI::GetStateTable() const { return StateTable(); }

// Three attacks in four spin off a wall when one is there.
int CZS03AAI::Change_AttackMode() {
    // The draw leaves 25 to 99, 75 values of 100, for the spin. The side returned by IsCanSideJump
    // is used just as a yes or no; ZS03A_SPINNING_BEGIN_Init asks again and keeps its own answer
    // in spinSide.
    if (IsCanSideJump() && Kov4RandomI() % 100 > 24) return SetState(ZS03A_SPINNING_BEGIN, STATELV_NORMAL);
    return SetState(ZS03A_ATTACK_A_BEGIN, STATELV_NORMAL);
}

void CZS03AAI::Play(int motion, unsigned blend, float start, bool once, int bank) {
    ChangeMotion(motion, blend, start, 1.0f, bank < 0 ? kBank : bank, 0);
    // Set after ChangeMotion, because the count belongs to the motion that has just become the
    // current one.
    if (once) m_current.loopCount = 1;
}

// ---- the side probes ------------------------------------------------------------------------

int CZS03AAI::CheckSideCollision(TSIDECOLIINFO* info) {
    info->spare = 0;
    if (sideJumpAllowed && CBgColliMgr::CheckCollision(&info->line, 0, eColOrder_2, 0)) {
        info->hit = 1;
        // The position and normal come from static getters that describe the latest collision
        // test, so they are copied before another test can replace them.
        info->hitPos = CBgColliMgr::GetInterPos();
        info->hitNormal = CBgCollisionUtil::GetNormCollision();
        QbCamera* camera = CamMgr_GetCameraPtr(kGameCamera);
        QbScreen* screen = CamMgr_GetScreenPtr(kGameCamera);
        KfVectorQXGL onScreen;
        // The projected point itself is dropped; what counts is a positive result. Without a
        // camera or a screen the wall counts as off the screen and cannot be chosen.
        info->onScreen = camera && screen && camera->CalculateProjection(nullptr, &info->hitPos, &onScreen, screen) > 0;
        return 1;
    }
    // A miss wipes the earlier hit, so a wall found some frames ago is not leapt at once the probe
    // no longer meets it.
    info->hit = info->onScreen = 0;
    info->hitPos = info->hitNormal = kZero;
    return 0;
}

// Tests nothing itself: it reads what the last waiting frame's probes left. With two usable walls
// each call tosses again, so two calls may name different sides.
int CZS03AAI::IsCanSideJump() {
    if (!sideJumpAllowed) return 0;
    const bool one = sideProbe1.hit && sideProbe1.onScreen, two = sideProbe2.hit && sideProbe2.onScreen;
    if (one && two) return int(KfRandomI(2)) + 1;
    return one ? 1 : two ? 2 : 0;
}

CZS03AAI::TSIDECOLIINFO* CZS03AAI::GetSideJumpInfo() {
    return spinSide == 1 ? &sideProbe1 : spinSide == 2 ? &sideProbe2 : nullptr;
}

int CZS03AAI::GetSpinningMotionDir() {
    if (!m_mirror) return spinSide;
    return spinSide == 1 ? 2 : 1;
}

// Each side's spin motions are numbered in a row from its first one, and the step is the offset
// into that row. The side comes from GetSpinningMotionDir so that a mirrored body still moves
// towards the probed wall.
int CZS03AAI::SpinMotion(int step) { return (GetSpinningMotionDir() == 1 ? kMotionSpin1 : kMotionSpin2) + step; }

// Level by construction, whatever the body's pitch: a rot.y of 16384, a quarter turn, gives (1, 0,
// 0).
void CZS03AAI::UpdateFrontVector(KfVectorQXGL* out) { *out = {KfSin(rot.y), 0.0f, KfCos(rot.y), 1.0f}; }

int CZS03AAI::GetKnifeKanKanEffectNo() {
    const float f = GetFrameNo();
    // Each range takes its lower bound: frame 6 is already A and frame 27 already B. Past 48 the
    // value is the same as before 6, so the motion's wrap is not seen as a change.
    if (f < 6.0f) return kEffectKnifeStill;
    if (f < 27.0f) return kEffectKnifeA;
    if (f < 48.0f) return kEffectKnifeB;
    return kEffectKnifeStill;
}

// ---- waiting, creeping, backing off ---------------------------------------------------------

void CZS03AAI::ZS03A_WAIT_Init() {
    Play(kMotionWait, 1, KfRandom(1.0f), false);
    SetHokanFrame(g_MotUnion_Hokan);
}

void CZS03AAI::ZS03A_WAIT_Exec() {
    // The turn stands first in the test so that it runs every frame, even while the settling time
    // or the special mode holds back the rest.
    if (!TurnToInvertCamera(kTurnSpeed, 0) || stateTime < kWaitSettle * g_MotUnion_Hokan || EnemyMgr_IsNowSpecialMode())
        return;
    // Over and before the body, out to either side.
    probeOrigin = {0.0f, kProbeUp, kProbeAhead, 1.0f};
    CalcMatrixTransRot(&probeOrigin, &drawMatrix);
    // The reach is to the body's left or right and the depth is drawn anew each frame, so over
    // several frames the two rays sweep the side walls instead of testing one spot.
    const KfVectorQXGL ray1 = {-kProbeReach, 0.0f, Kov4RandomF() * kProbeSpread - kProbeBack, 1.0f};
    const KfVectorQXGL ray2 = {kProbeReach, 0.0f, Kov4RandomF() * kProbeSpread - kProbeBack, 1.0f};
    KfCalcVector(&probeRay1, &drawMatrix, &ray1);
    KfCalcVector(&probeRay2, &drawMatrix, &ray2);
    sideProbe1.line = {probeOrigin, probeRay1};
    sideProbe2.line = {probeOrigin, probeRay2};
    CheckSideCollision(&sideProbe1);
    CheckSideCollision(&sideProbe2);

    const float d = GetDistance();
    // The three requests are made in turn without a return between them, so an attack permission
    // granted in the same frame comes after, and replaces, a walk or a step back. Between standOff
    // and the attack distance neither move is made.
    if (pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, 1.0f) && d >= GetAttackDist())
        SetMode(ENEMYMODE_WALK);
    if (pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_BACK, 1.0f) && d < standOff)
        SetMode(ENEMYMODE_BACK);
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 1, 0)) SetMode(ENEMYMODE_ATTACK);
}

void CZS03AAI::ZS03A_WAIT_Exit() {}

void CZS03AAI::ZS03A_APPROACH_Init() {
    Play(kMotionApproach, 1, KfRandom(1.0f), false);
    // Taken after Play, from the random start frame, so the first frame of the approach finds no
    // change and makes no clang.
    stateCounter = GetKnifeKanKanEffectNo();
}

// Its blades clang as it creeps, a new clang as the gait passes each mark.
void CZS03AAI::ZS03A_APPROACH_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kLead);
    const int clang = GetKnifeKanKanEffectNo();
    if (clang != stateCounter) {
        stateCounter = clang;
        if (pEnemyEffectMgr) pEnemyEffectMgr->CreateCoordinateEffect(this, kEffectSet, clang, &drawMatrix, kKnifeEffectFlags);
    }
    if (GetDistance() < GetAttackDist()) SetMode(ENEMYMODE_WAIT);
}

void CZS03AAI::ZS03A_APPROACH_Exit() {}

void CZS03AAI::ZS03A_STANDBACK_Init() { Play(kMotionBack, 1, KfRandom(1.0f), false); }

void CZS03AAI::ZS03A_STANDBACK_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kLead);
    // Leaves at the same standOff that sent it here from waiting, so the wait does not at once ask
    // for another step back.
    if (GetDistance() >= standOff) SetMode(ENEMYMODE_WAIT);
}

void CZS03AAI::ZS03A_STANDBACK_Exit() {}

// Held in its first pose until the spawn's wait has passed.
void CZS03AAI::ZS03A_APPEAR_UP_Init() {
    Play(kMotionAppearUp, 0, 0.0f, false);
    m_current.speed = 0.0f;
}

void CZS03AAI::ZS03A_APPEAR_UP_Exec() {
    // The speed of 0 from the Init holds the pose; setting 1 on each later frame lets the motion
    // run on to its end.
    if (stateTime > waitTime) m_current.speed = 1.0f;
    if (m_endWithinBlend) SetMode(ENEMYMODE_WAIT);
}

void CZS03AAI::ZS03A_APPEAR_UP_Exit() {}
