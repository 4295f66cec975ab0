// The side-stepping zombie's frame: construction, the state table, the mode entries, the
// per-frame hooks (the special-attack pause, the shot watch, the step effect) and the one
// next-mode decision every state calls when it is done, with its screen and distance tests.
#include "game/enemies/zn/zn09a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_screen.h"

namespace {

// Turns the state machine's "done" signal into the next request: states call SetNextMode, which
// walks a fixed priority list and stops at the first request that succeeds. The plan it keeps
// between calls is m_approachDistance, m_moveCount and the claw row in m_attackInfo; the distance
// and the row are drawn together, so the zombie walks to the reach of the claw it will use. Shots
// reach the decision through m_aimed and m_aimOffset, which ColliHitMsg and ShotWatch set and
// MainOut clears. RunState and Main work as a pair: one takes a pending request out of the way
// during the special-attack period, the other puts it back.
constexpr int kGameCamera = 5;
constexpr int kHitShotLine = 5;  // a shot line that does no damage
constexpr int kBothPlayers = 2;
constexpr uint32_t kCarRiderFlag = kEnemyFlagVariant1;  // option bit 24

}  // namespace

// Filled by position, so the order must follow the struct exactly. The wait and walk pairs run
// from the larger value to the smaller, which DrawTime accepts.
const CZN09AAI::SDefaultInfo CZN09AAI::DefaultInfo = {
    256,  28672, 10.0f, 40.0f, 10.0f, -14.0f, 5.0f, 0.3f, 0.1f, 0.4f, 10.0f, 0.5f, 0.5f,
    {1.0f, 0.5f}, {1.0f, 0.5f}, 50.0f, 0.15f, 1.0f, {1.0f, 2.0f}, {0.0f, 8.68f, 7.052f},
};
// Catches a field added or removed, but not two fields of the same size swapped.
static_assert(sizeof(CZN09AAI::SDefaultInfo) == 25 * 4, "25 words");

const int CZN09AAI::playerTbl[2] = {0, 1};

CZN09AAI::CZN09AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), m_pDefaultInfo(&DefaultInfo), m_carRider(0), m_enemyCarMode(0),
      m_stepEffectMotion(0), m_stepEffectTimer(0.0f), m_stepEffectActive(0), m_state(this), m_startPos(),
      m_targetPos(), m_moveDistance(0.0f), m_waitTime(0.0f), m_approachDistance(0.0f), m_attackInfo(),
      m_moveCount(0), m_aimed(0), m_aimOffset(0.0f), m_parkedState(ZXALL_WAIT), m_parkedLevel(STATELV_NONE) {
    if (param->flag & kCarRiderFlag) m_carRider = 1;
    // Inside the constructor this virtual call runs this class's version, so m_attackInfo holds a
    // claw row before the first decision reads its attackDist.
    SetNextAttackPattern();
    Switch_Init();
    // Only the first approach uses this 50; each later plan in SetNextMode replaces it with the
    // grab's 40 or the drawn claw's reach.
    m_approachDistance = m_pDefaultInfo->approachDistance;
    EffectInit();
}

const CEnemyStateTable& CZN09AAI::StateTable() {
    // Built once, on the first call, from a copy of the base table, so states not listed here keep
    // the base's entries.
    static const CEnemyStateTable table = [] {
        typedef CZN09AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN09A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN09A_RUN_RIGHT);
        ENEMY_STATE_OPS(t, Z, ZN09A_RUN_LEFT);
        ENEMY_STATE_OPS(t, Z, ZN09A_STEP_BACK);
        ENEMY_STATE_OPS(t, Z, ZN09A_STEP_RIGHT);
        ENEMY_STATE_OPS(t, Z, ZN09A_STEP_LEFT);
        ENEMY_STATE_OPS(t, Z, ZN09A_STEP_INSCREEN);
        ENEMY_STATE_OPS(t, Z, ZN09A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN09A_WAIT_BUSY);
        ENEMY_STATE_OPS(t, Z, ZN09A_WALK);
        ENEMY_STATE_OPS(t, Z, ZN09A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN09A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN09A_ENEMY_CAR_APPEAR);
        ENEMY_STATE_OPS(t, Z, ZN09A_ENEMY_CAR_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN09A_CAR_RIDE);
        ENEMY_STATE_OPS(t, Z, ZN09A_CAR_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN09A_CAR_ALIGHT);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN09AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

namespace {
// Without an enemy manager the answer is 0, so every move that asks here is refused while the
// wait, which asks nothing, still works.
int Walkable(CEnemyBase* e, WALKPERMISSIONTYPE dir) { return pEnemyMgr && pEnemyMgr->GetWalkPermission(e, dir, 1.0f); }
}  // namespace

int CZN09AAI::Change_WaitMode() { return SetState(ZN09A_WAIT, STATELV_NORMAL); }
int CZN09AAI::Change_WalkMode() {
    return Walkable(this, WALKPERMISSION_FRONT) ? SetState(ZN09A_WALK, STATELV_NORMAL) : 0;
}
int CZN09AAI::Change_RunMode() {
    return Walkable(this, WALKPERMISSION_FRONT) ? SetState(ZN09A_RUN, STATELV_NORMAL) : 0;
}
int CZN09AAI::Change_BackMode() {
    return Walkable(this, WALKPERMISSION_BACK) ? SetState(ZN09A_STEP_BACK, STATELV_NORMAL) : 0;
}
int CZN09AAI::Change_AttackMode() {
    return pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0) ? SetState(ZN09A_ATTACK, STATELV_NORMAL) : 0;
}
int CZN09AAI::Change_CatchMode() {
    const int r = SetState(ZN09A_TSUKAMI, STATELV_CATCH);
    // SetNextMode_Attack obtains the catch permission before it calls this. If the state is
    // refused, ZN09A_TSUKAMI_Exit will not run to release the catch, so it is released here.
    if (!r) ReleaseCatch();
    return r;
}
int CZN09AAI::Change_RightMode() {
    return Walkable(this, WALKPERMISSION_RIGHT) ? SetState(ZN09A_STEP_RIGHT, STATELV_NORMAL) : 0;
}
int CZN09AAI::Change_LeftMode() {
    return Walkable(this, WALKPERMISSION_LEFT) ? SetState(ZN09A_STEP_LEFT, STATELV_NORMAL) : 0;
}
// Both side runs ask for the same side.
int CZN09AAI::Change_RunRightMode() {
    return Walkable(this, WALKPERMISSION_FRONT) && Walkable(this, WALKPERMISSION_LEFT)
               ? SetState(ZN09A_RUN_RIGHT, STATELV_NORMAL)
               : 0;
}
int CZN09AAI::Change_RunLeftMode() {
    return Walkable(this, WALKPERMISSION_FRONT) && Walkable(this, WALKPERMISSION_LEFT)
               ? SetState(ZN09A_RUN_LEFT, STATELV_NORMAL)
               : 0;
}

// ---- the frame ------------------------------------------------------------------------------

void CZN09AAI::RunState() {
    // A lynch or grab under way plays on through the special mode. The busy wait is exempt too,
    // because otherwise its own Exec would never be stepped.
    if (state == ZXALL_LYNCH || state == ZN09A_WAIT_BUSY || state == ZN09A_TSUKAMI || !EnemyMgr_IsNowSpecialMode()) {
        CZakoHumanZN::RunState();
        return;
    }
    SetState(ZN09A_WAIT_BUSY, STATELV_NORMAL);
    // The enemy core commits a pending request after the state step; parked, it waits for the
    // state step of the first free frame, which runs the old Exec, Exit and the new Init.
    if (stateLevel > STATELV_NONE) {
        m_parkedState = nextState;
        m_parkedLevel = stateLevel;
        stateLevel = STATELV_NONE;
    }
}

void CZN09AAI::Main() {
    CZakoHumanZN::Main();
    // A request of a higher level made during the rest of Main wins over the parked one; at an
    // equal level the parked one replaces it.
    if (m_parkedLevel > STATELV_NONE && m_parkedLevel >= stateLevel) {
        nextState = m_parkedState;
        stateLevel = m_parkedLevel;
    }
    // Cleared each frame, so a parked request is put back at most once.
    m_parkedLevel = STATELV_NONE;
}

void CZN09AAI::MainOut() {
    // Returning before the clear keeps a shot already noticed until the game runs again.
    if (g_CPauseMgr.IsPause()) return;
    m_aimed = 0;
    CZakoHumanZN::MainOut();
    EffectMain();
}

void CZN09AAI::Draw() {
    EffectDraw();
    CZakoHumanZN::Draw();
}

void CZN09AAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    ShotWatch();
    EffectPost();
}

void CZN09AAI::Kill() {
    m_effect.End();
    CZakoHumanZN::Kill();
}

void CZN09AAI::ColliHitMsg(HitMsgParam* hit) {
    // An offset of 0 stands for a direct hit, which has no side; SetNextMode_AimToStep then draws
    // one. The message goes on to the base in either case.
    if (hit && hit->kind == kHitShotLine) {
        m_aimed = 1;
        m_aimOffset = 0.0f;
    }
    CZakoHumanZN::ColliHitMsg(hit);
}

KfMatrixQXGL* CZN09AAI::VehicleGetMatrixShot() { return m_matShot ? m_matShot->Matrices() : nullptr; }

// ---- screen and distance --------------------------------------------------------------------

int CZN09AAI::ProjectOnScreen(float* x, float* y) {
    QbCamera* camera = CamMgr_GetCameraPtr(kGameCamera);
    QbScreen* screen = CamMgr_GetScreenPtr(kGameCamera);
    // x and y are written only on success, so callers must test the result first. The fractions
    // are not clamped: with a rectangle from 0 to 640, 160 gives 0.25 and 800 gives 1.25, which
    // GetScreenSide takes as off the screen.
    if (!camera || !screen) return 0;
    KfVectorQXGL pos, out;
    GetPos(pos);
    if (!camera->CalculateProjection(nullptr, &pos, &out, screen)) return 0;
    float x0, y0, x1, y1;
    screen->GetRect(&x0, &y0, &x1, &y1);
    // Guards the two divisions below against a rectangle without width or height.
    if (!(x1 - x0 != 0.0f) || !(y1 - y0 != 0.0f)) return 0;
    *x = (out.x - x0) / (x1 - x0);
    *y = (out.y - y0) / (y1 - y0);
    return 1;
}

void CZN09AAI::ShotWatch() {
    float x, y;
    if (!pPlayerMgr || !ProjectOnScreen(&x, &y)) return;
    const int now = pPlayerMgr->GetNowPlayer(0);
    for (int p : playerTbl) {
        // A player is read when he is the current one or when both play.
        if (now != p && now != kBothPlayers) continue;
        float sx = 0.0f, sy = 0.0f;
        int fired = 0, second = 0;
        pPlayerMgr->GetPlayerShot2DPosition(p, &sx, &sy, &fired, &second);
        // Only the horizontal distance counts. With the zombie at 0.50 and a shot at 0.42 the
        // offset is 0.08, under 0.15, so it is noticed. If both players' shots are near, player
        // 1's offset overwrites player 0's.
        if (fired && KfAbs(x - sx) < m_pDefaultInfo->shotProximity) {
            m_aimOffset = x - sx;
            m_aimed = 1;
        }
    }
}

int CZN09AAI::IsEdgeScreen() {
    float x, y;
    // A zombie that cannot be projected counts as at the edge, so SetNextMode tries to bring it
    // into the screen and SetNextMode_Attack refuses.
    if (!ProjectOnScreen(&x, &y)) return 1;
    const float edge = m_pDefaultInfo->edgeBand;
    // With an edge band of 0.1, x from 0.1 to 0.9 inclusive is inside; the height is not tested.
    return edge <= x && x <= 1.0f - edge ? 0 : 1;
}

int CZN09AAI::GetScreenSide(float x, float y) {
    if (x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f) return 1;
    // A centre band of 0.3 gives c = 0.15, so the centre runs from 0.35 to 0.65 inclusive: 0.7
    // returns 3 and 0.2 returns 2.
    const float c = m_pDefaultInfo->centreBand * 0.5f;
    if (x > 0.5f + c) return 3;
    if (x >= 0.5f - c) return 0;
    return 2;
}

int CZN09AAI::GetScreenSide() {
    float x, y;
    return ProjectOnScreen(&x, &y) ? GetScreenSide(x, y) : 1;
}

int CZN09AAI::IsInDistance(float v) {
    const float d = GetDistance(), t = m_pDefaultInfo->distanceTolerance;
    // This is a band round v, not a maximum. For v = 40 and a tolerance of 5 the distance must lie
    // strictly between 35 and 45, so a zombie that is too close fails as well.
    return v - t < d && d < v + t ? 1 : 0;
}

KfVectorQXGL CZN09AAI::CameraPosition() {
    KfVectorQXGL p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr)
        pPlayerMgr->GetPlayerPosition(&p, kBothPlayers, 1.0f, 0);
    else if (!CamCtrlMgr_GetCamPosition(&p))
        p = {0.0f, 0.0f, 0.0f, 1.0f};
    return p;
}

KfVectorQXGL CZN09AAI::CameraTarget() {
    KfVectorQXGL t = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!CamCtrlMgr_GetCamTarget(&t)) t = {0.0f, 0.0f, 0.0f, 1.0f};
    return t;
}

KfVectorQXGL CZN09AAI::CameraAhead(float ahead) {
    const KfVectorQXGL pos = CameraPosition(), target = CameraTarget();
    KfVectorQXGL view = {target.x - pos.x, target.y - pos.y, target.z - pos.z, 0.0f};
    // Normalizing makes `ahead` a true distance, however far off the camera target is.
    KfNormalizeVector(&view, &view);
    return {pos.x + view.x * ahead, pos.y + view.y * ahead, pos.z + view.z * ahead, 1.0f};
}

float CZN09AAI::DrawTime(const float (&bounds)[2]) {
    // The bounds may come in either order: {1.0, 0.5} with a random value of 0.5 gives 0.75
    // seconds, or 45 frames.
    return (bounds[0] + Kov4RandomF() * (bounds[1] - bounds[0])) * 60.0f;
}

// ---- the next-mode decision -----------------------------------------------------------------

void CZN09AAI::SetNextMode() {
    // Returns even if the request is refused: a zombie on an enemy car must never reach the ground
    // decisions below.
    if (m_enemyCarMode == 1) {
        SetState(ZN09A_ENEMY_CAR_APPEAR, STATELV_NORMAL);
        return;
    }
    // On the car the attack is requested directly, without the permission Change_AttackMode asks
    // for, and the car wait is the fallback. A rider not yet aboard that cannot board falls
    // through and behaves like the others.
    if (m_carRider == 1) {
        if (riding) {
            Car_SetNextAttackPattern();
            if (SetState(ZN09A_ATTACK, STATELV_NORMAL)) return;
            if (SetState(ZN09A_CAR_WAIT, STATELV_NORMAL)) return;
        } else if (CarCanRide() && SetState(ZN09A_CAR_RIDE, STATELV_NORMAL)) {
            return;
        }
    }
    // While a push-down, a lynch or a catch is going on, the zombie only waits.
    if (EnemyMgr_GetNumPushDownAttack() > 0 || EnemyMgr_GetNumLynch() > 0 || EnemyMgr_GetNumCatched() > 0) {
        Change_WaitMode();
        return;
    }
    if ((!IsInScreen(1.0f) || IsEdgeScreen()) && SetState(ZN09A_STEP_INSCREEN, STATELV_NORMAL)) return;
    if (IsInDistance(m_approachDistance) && SetNextMode_Attack()) {
        // With no moves left, the decision after the attack draws a new plan unless an earlier
        // branch takes it.
        m_moveCount = 0;
        return;
    }
    if (SetNextMode_AimToStep()) return;
    // A move is spent only when one was started; if all are refused, a new plan is made at once.
    if (m_moveCount > 0 && SetNextMode_MoveBaseDistance()) {
        --m_moveCount;
        return;
    }
    // The new plan allows 3 to 6 moves. Its distance is first used by the next decision, since
    // this one only walks or waits.
    m_moveCount = 3 + int(Kov4RandomI() & 3u);
    if (LetsCatch()) {
        m_approachDistance = GetTsukamiInfo()->catchDistance;
    } else {
        SetNextAttackPattern();
        m_approachDistance = m_attackInfo.attackDist;
    }
    if (pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, 1.0f) && Change_WalkMode() == 1)
        return;
    Change_WaitMode();
}

int CZN09AAI::SetNextMode_Attack() {
    // Tested again because SetNextMode comes on to here when the step into the screen is refused.
    if (!IsInScreen(1.0f) || IsEdgeScreen()) return 0;
    if (IsInDistance(m_pDefaultInfo->throwDistance) && LetsThrow() && pEnemyMgr &&
        pEnemyMgr->GetThrowingPermission(this, 0) && Change_ThrowMode())
        return 1;
    // Distance is tested before any permission is asked, and the catch permission comes right
    // before the request that uses it.
    if (IsInDistance(m_pDefaultInfo->catchDistance) && pEnemyMgr && pEnemyMgr->CanGetJumpingPermission(this, 4, 0) &&
        pEnemyMgr->GetDirectCatchPermission(this, 4, 0) && Change_CatchMode())
        return 1;
    if (IsInDistance(m_attackInfo.attackDist) && Change_AttackMode()) return 1;
    return 0;
}

int CZN09AAI::SetNextMode_AimToStep() {
    if (!m_aimed) return 0;
    // Only the sign matters from here on; the 0.1 merely gives a direct hit a side.
    if (m_aimOffset == 0.0f) m_aimOffset = Kov4RandomF() > 0.5f ? -0.1f : 0.1f;
    // One side only: a refused step does not try the other.
    if (m_aimOffset < 0.0f) return Change_RightMode() || Change_RunRightMode() ? 1 : 0;
    if (m_aimOffset > 0.0f) return Change_LeftMode() || Change_RunLeftMode() ? 1 : 0;
    return 0;
}

int CZN09AAI::SetNextMode_MoveBaseDistance() {
    const float d = GetDistance();
    // A draw against backRate can send it back at any distance, before the distance is looked at.
    if (Kov4RandomB(m_pDefaultInfo->backRate) && Change_BackMode()) return 1;
    if (Kov4RandomB(m_pDefaultInfo->sideRunRate)) {
        int r = 0;
        // In the centre band no side run is tried, and control goes on to the distance choice
        // below.
        switch (GetScreenSide()) {
        case 3: r = Change_RunRightMode(); break;
        case 2: r = Change_RunLeftMode() || Change_BackMode(); break;
        case 1: r = Change_BackMode(); break;
        default: break;
        }
        if (r) return 1;
    }
    // With an approach distance of 40, a distance of 38 steps back, 45 walks, and 52 runs because
    // the gap of 12 reaches the threshold of 10.
    int r;
    if (m_approachDistance >= d)
        r = Change_BackMode();
    else if (d - m_approachDistance >= m_pDefaultInfo->runThreshold)
        r = Change_RunMode();
    else
        r = Change_WalkMode();
    return r ? 1 : 0;
}

void CZN09AAI::SetNextAttackPattern() {
    static const SZakoAttackInfo info[2] = {
        {{206, 7, 1, 0.0f, 1.0f, 1, 0}, 46.0f, 16, 20.0f},
        {{206, 6, 1, 0.0f, 1.0f, 1, 0}, 43.0f, 16, 15.0f},
    };
    // The low bit picks the row, which then stays for the whole approach until the next plan draws
    // again.
    m_attackInfo = info[Kov4RandomI() & 1u];
}
