// The gas-tank zombie besides moving and attacking: the tank it carries on node 27 (placed each
// frame, following its own death motion once the zombie dies), the upkeep and draw of its two
// effect trunks, the breakable part of its body, and its damage, knock-over, death and end.
#include "game/enemies/zn/zn03a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/camera/env_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/missile_fire.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zn/internal/zn03a_parts.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_object3d.h"
#include "utility/ulfrex/ufk_trunk.h"

using namespace zn03a;

namespace {

// The tank on node 27: offset in the node's frame, and a third of a turn about x.
const KfVectorQXGL kTankOffset = {-7.0f, 3.0f, -3.7f, 1.0f};
constexpr int kTankTurn = 0x5555;
constexpr int kBreakablePoints = 30;
constexpr int kMsgPoints = 0;
// Trunks are drawn in front of the sort group the scene uses.
constexpr int kTrunkSortGroup = 128;

}  // namespace

CZN03AAI::~CZN03AAI() {
    Switch_Exit();
    // A tank left (burst) lives on as a task of ours until the base deletes it.
    zn::LetGo(&gasTank, tankAttached != 0);
    DeleteTrunks();
}

void CZN03AAI::DeleteTrunks() {
    delete mainTrunk;
    delete stateTrunk;
    mainTrunk = stateTrunk = nullptr;
}

void CZN03AAI::TankDetach() {
    if (!tankAttached || !gasTank) return;
    gasTank->DetachMotion();
    tankOffMotion = 1;
}

// ---- per frame ------------------------------------------------------------------------------

void CZN03AAI::MainOut_Extend() {
    // A tank killed from outside (its own end, or every projectile at once) is gone.
    if (!gasTank) tankAttached = 0;
    if (tankAttached) {
        if (!tankOffMotion && state == ZN03A_DEAD) {
            gasTank->m_LocalCapsule = m_CapWithMotion;
            gasTank->SetFrame(GetFrameNo(), &drawMatrix);
        } else {
            KfMatrixQXGL w;
            NodeWorldMatrix(&w, kNodeTank);
            KfQuaternionQXGL q, turn;
            KfMatrixToQuaternion(&q, &w);
            const KfVectorQXGL xAxis = {1.0f, 0.0f, 0.0f, 1.0f};
            KfCreateQuaternion(&turn, &xAxis, kTankTurn);
            // turn x q: the node's rotation first, then the turn.
            KfMulQuaternion(&q, &q, &turn);
            KfVectorQXGL p;
            KfCalcPoint(&p, &w, &kTankOffset);
            p.w = 1.0f;
            gasTank->m_LocalCapsule = m_CapWithOutMotion;
            gasTank->DetachMotion();
            if (gasTank->m_State != kMissileBroken) {
                gasTank->m_Pos = p;
                gasTank->m_Rot = q;
                gasTank->m_MatrixMode = kMissileMatrixFromPose;
            }
        }
        if (gasTank->m_State == kMissileBroken) tankAttached = 0;
        // The tank fades and flashes with its carrier.
        gasTank->m_FadeAlpha = drawAlpha;
        for (int i = 0; i < 3; ++i) gasTank->m_AddColor[i] = drawColor[i];
    }

    const float step = FrameRateMgr_GetDiffByVcntf();
    UfkTrunk** trunks[2] = {&mainTrunk, &stateTrunk};
    for (UfkTrunk** t : trunks) {
        if (!*t) continue;
        EnvMgr_SetEnv(kEnvGameScene);
        NodeWorldMatrix((*t)->GetCoordinateMatrix(), kNodeTrunk);
        (*t)->ServerExec(step);
        if (t == &stateTrunk && soundTimer >= 0.0f) {
            const float time = soundTimer + step;
            if (time >= kShowCueDelay) {
                SoundMgr_SePlay(kCueBlow, 1.0f);
                soundTimer = -1.0f;
            } else {
                soundTimer = time;
            }
        }
        if ((*t)->IsEnd()) {
            delete *t;
            *t = nullptr;
        }
    }
    prevDistance = GetDistance();
}

void CZN03AAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    if (mainTrunk) mainTrunk->ServerPostExec();
    if (stateTrunk) stateTrunk->ServerPostExec();
}

void CZN03AAI::Draw_Extend() {
    MissileDrawTrunk(mainTrunk, kTrunkSortGroup);
    MissileDrawTrunk(stateTrunk, kTrunkSortGroup);
}

void CZN03AAI::Kill() {
    DeleteTrunks();
    CZakoHumanZN::Kill();
}

// ---- hits -----------------------------------------------------------------------------------

void CZN03AAI::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind != kHitMsgDamage || hit->part != kPartBreakable || breakHitsLeft <= 0.0f) {
        CZakoHumanZN::ColliHitMsg(hit);
        return;
    }
    // The breakable part takes the hit: no damage, no hit reaction, points for the shooter.
    breakHitsLeft -= 1.0f;
    if (pPlayerMgr) pPlayerMgr->SendMessage(hit->player, kMsgPoints, kBreakablePoints, 0);
    if (breakHitsLeft > 0.0f) {
        SoundMgr_SePlay(kCueBreakableHit, 1.0f);
    } else {
        for (QbObject3D* m : m_partModel)
            if (m) m->SetNodeHide(kNodeBreakable, 1);
        if (fireBallSeq2) {
            if (!noKillByPart) SetMode(ENEMYMODE_DAMAGE);
            lastHitNode = kPartBreakable;
        } else {
            SetMode(ENEMYMODE_DOMINO);
        }
    }
    if (!hit->noPoint && pEnemyMgr) MissileHitEffect(hit);
}

// ---- 205 the end, 206 hit, 207 death, 208 blown away, 209 knocked over ----------------------

void CZN03AAI::ZN03A_END_Init() {
    if (tankAttached && gasTank) {
        gasTank->Kill();
        tankAttached = 0;
    }
    m_paused = 1;
    SetFrameNo(m_frameAtStart);
}

void CZN03AAI::ZN03A_DAMAGE_Init() {
    ZXALL_DAMAGE_Init();
    TankDetach();
}

void CZN03AAI::ZN03A_DAMAGE_Exec() {
    if (!m_endThisFrame) {
        // The last hit overlay in use decides; with none the full reaction motion plays out.
        int layer = -1;
        for (int i = kMotionBlendSlots - 1; i >= 0 && layer < 0; --i)
            if (m_current.blend[i].motion) layer = i;
        if (layer < 0 || !m_current.blend[layer].ended) return;
    }
    if (GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode()) return;
    if (mode == ENEMYMODE_RUN)
        ReverseMyMode();
    else if (fireBallSeq1 || fireBallSeq2)
        SetMode(ENEMYMODE_ATTACK);
    else if (closeRange)
        SetMode(ENEMYMODE_WAIT);
    else if (LetsAngry() && GetDistance() >= kAngryDistance)
        SetMode(ENEMYMODE_RUN);
    else if (mode == ENEMYMODE_WALK)
        ReverseMyMode();
    else
        SetMode(ENEMYMODE_WAIT);
}

void CZN03AAI::ZN03A_DEAD_Init() {
    if (tankAttached && gasTank) {
        // The tank falls with the body on a motion of its own.
        gasTank->SetRootReference(this);
        gasTank->ChangeMotion(kMotionTankDeath, 0, 0.0f, 1.0f, kOwnBank, 0);
        tankOffMotion = 0;
    }
    DeleteTrunks();
    ZXALL_DEAD_Init();
}

void CZN03AAI::ZN03A_DEAD_BOMB_Init() {
    TankDetach();
    DeleteTrunks();
    ZXALL_DEAD_BOMB_Init();
}

void CZN03AAI::ZN03A_DOMINO_Init() {
    ZXALL_DOMINO_Init();
    TankDetach();
}

void CZN03AAI::ZN03A_DOMINO_Exec() {
    if (m_endThisFrame) {
        SetMode(fireBallSeq2 ? ENEMYMODE_ATTACK : ENEMYMODE_WAIT);
    } else if (stateTime >= 8.0f) {
        dominoFlag = 1;
    } else if (stateTime >= 4.0f) {
        m_paused = 0;
    }
}
