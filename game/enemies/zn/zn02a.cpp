// The water zombie's frame: construction with its material-motion display models and type 5's
// following effect, the splash trunk, the mode entry, the attack pattern and the motion choices its
// states share, and its two death states.
#include "game/enemies/zn/zn02a.h"

#include <initializer_list>

#include "game/camera/env_mgr.h"
#include "game/combat/missile.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_player.h"
#include "game/enemies/zn/internal/zn02a_parts.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

using namespace zn02a;

namespace {

// The attack distance of each pattern; pattern 1 is never chosen.
const float Attack_Dist[4] = {28.0f, 28.0f, 43.0f, 22.0f};
// Both values index Attack_Dist, so the long grab starts from 43 and the jump grab from 22.
constexpr int kLongGrabPattern = 2, kJumpGrabPattern = 3;
constexpr float kLongGrabShare = 0.1f;
// Display banks of the variants; type 5 takes its material motions from entry 3 of its bank.
constexpr int kBankType5 = 198, kBankType6 = 199, kBankType7 = 200;
// Type 5 reads motions 3 to 6 for models 0 to 3, while types 6 and 7 read motions 0 to 3.
constexpr int kFirstMaterialType5 = 3;
constexpr int kDisplayModels = 4;
constexpr int kNodeWaterAttackCenter = 29;

}  // namespace

CZN02AAI::CZN02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot),
      m_pCoordEffect(nullptr),
      m_pSplashTrunk(nullptr),
      m_SplashMatrix(drawMatrix),
      m_nAttackPattern(0),
      m_fAttackWait(0.0f),
      m_bInWater(0),
      m_bNearSurface(0),
      m_fMaterialFrame(0.0f),
      m_pDispModel{},
      m_pMaterialMotion{},
      m_pDispModel3(nullptr),
      m_pMaterialMotion3(nullptr) {
    // Must come before the two steps below: it fills m_pMaterialMotion, and it puts the new motion
    // object in place for the effect to follow. If it gives up, motion 0 stays null and the
    // material clock stays at 0.
    BuildDisplayModels(param->type);
    if (m_pMaterialMotion[0]) m_fMaterialFrame = m_pMaterialMotion[0]->GetStartMotionFrame();
    if (param->type == 5 && pEnemyEffectMgr) {
        // It follows the motion object, display object 0 by now.
        CEffectPlayer* p = pEnemyEffectMgr->CreateCoordinateEffect(this, kEffectSet, kTrunkFollow, &drawMatrix, 0);
        // The player clears the handle when it ends, so a trunk that ends first leaves nothing
        // behind.
        if (p) p->SetHandle(&m_pCoordEffect);
    }
    Switch_Init();
    ChooseAttackPattern();
}

// Every pointer released here is cleared as well, so a second call finds nothing to do. The
// material motions are not destroyed, because they were only looked up in the data manager.
void CZN02AAI::ReleaseOwned() {
    // The player may outlive this body as a task of the family: it must not write here then.
    if (m_pCoordEffect) m_pCoordEffect->SetHandle(nullptr);
    m_pCoordEffect = nullptr;
    DeleteSplash();
    for (QbModel*& m : m_pDispModel)
        if (m) {
            m->Destroy();
            m = nullptr;
        }
    if (m_pDispModel3) m_pDispModel3->Destroy();
    m_pDispModel3 = nullptr;
}

// The variants need no code here: the base constructor picks the display bank from param->type.
CZN02BAI::CZN02BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN02AAI(parent, param, slot) {}
CZN02CAI::CZN02CAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZN02AAI(parent, param, slot) {}

// Everything is built into local arrays first and reaches the members only once object 0 is bound,
// so a failed build leaves the slots and m_pDispModel as they were.
void CZN02AAI::BuildDisplayModels(int type) {
    // Any type other than 6 or 7 falls back to type 5's bank and its motion offset.
    const int bank = type == 6 ? kBankType6 : type == 7 ? kBankType7 : kBankType5;
    const int first = type == 6 || type == 7 ? 0 : kFirstMaterialType5;
    QbObject3D* built[kDisplayModels] = {};
    QbModel* models[kDisplayModels] = {};
    QbMotion* motions[kDisplayModels] = {};
    for (int i = 0; i < kDisplayModels; ++i) {
        QbObject3D* source = DataMgr_GetObject3D(bank, i);
        QbMotion* motion = dynamic_cast<QbMotion*>(DataMgr_GetData(bank, first + i));
        // A missing object or material motion leaves that model out.
        if (!source || !source->GetModel() || !motion) continue;
        // The new model is made from the source's model plus the motion, and the new object reuses
        // the source's texture. The source object itself is not changed.
        models[i] = new QbModel(source->GetModel(), motion);
        built[i] = new QbObject3D(models[i], source->m_texture);
        motions[i] = motion;
    }
    // The new motion object takes the buffers first (dropping the old one's callbacks), and only
    // then do the core's objects go; without a new object 0 the core's objects and buffers stay.
    QbObject3D* const old = GetDispModel();
    // Object 0 decides for all four: without it the other three are thrown away too, even if they
    // were built.
    const bool rebound = built[0] && SetDispObject(built[0]);
    if (!rebound) {
        // Binds the old object again in case the failed call had already let go of it. This has to
        // precede the destruction of built[0] below.
        if (built[0] && old) SetDispObject(old);
        for (int i = 0; i < kDisplayModels; ++i) {
            if (built[i]) built[i]->Destroy();
            if (models[i]) models[i]->Destroy();
        }
        return;
    }
    // Models 0 to 2 go to the part slots and model 3 to the whole-body slot; the loops below rely
    // on this order.
    QbObject3D** slots[kDisplayModels] = {&m_partModel[0], &m_partModel[1], &m_partModel[2], &m_wholeModel[0]};
    for (int i = 0; i < kDisplayModels; ++i) {
        QbObject3D*& s = *slots[i];
        // The same core object may fill two slots: it goes once.
        if (s) {
            // s refers to the slot itself, and the next loop nulls that slot, so the pointer has
            // to be copied before it is cleared and destroyed.
            QbObject3D* gone = s;
            for (QbObject3D** other : slots)
                if (*other == gone) *other = nullptr;
            // These two may point at the same object without being among the four slots, so they
            // are cleared too and do not dangle.
            if (m_wholeModel[1] == gone) m_wholeModel[1] = nullptr;
            if (m_mainModel == gone) m_mainModel = nullptr;
            gone->Destroy();
        }
    }
    // A model that was left out puts null in its slot, since the core's object for it is already
    // gone.
    for (int i = 0; i < kDisplayModels; ++i) *slots[i] = built[i];
    for (int i = 0; i < 3; ++i) {
        // The models are kept for ReleaseOwned to destroy, and each is paired with its motion for
        // Draw_Extend.
        m_pDispModel[i] = models[i];
        m_pMaterialMotion[i] = motions[i];
    }
    m_pDispModel3 = models[3];
    m_pMaterialMotion3 = motions[3];
}

// Built once, on first use, from a copy of the base table, so a state not set here keeps the base
// class's handlers. Variants 6 and 7 share this table.
const CEnemyStateTable& CZN02AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN02AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN02A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN02A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZN02A_DEAD_BOMB);
        ENEMY_STATE_OPS(t, Z, ZN02A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZN02A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN02A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN02A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZN02A_WAIT_WATER);
        ENEMY_STATE_OPS(t, Z, ZN02A_APPROACH_WATER);
        ENEMY_STATE_OPS(t, Z, ZN02A_ATTACK_WAIT_WATER);
        ENEMY_STATE_OPS(t, Z, ZN02A_ATTACK_WATER);
        ENEMY_STATE_OPS(t, Z, ZN02A_BACKCAMERA_WATER);
        ENEMY_STATE_OPS(t, Z, ZN02A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZN02A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN02A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN02A_SURPRISE_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN02A_RUN_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN02A_RUN_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN02A_NOMOVE);
        ENEMY_STATE_OPS(t, Z, ZN02A_MACHIBUSE);
        // The range relies on the surfacing states having consecutive numbers: a state inserted
        // between these two would silently get the Surface handlers.
        for (int s = ZN02A_APPEAR_SURFACE_WAIT; s <= ZN02A_APPEAR_SURFACE_WALK2_NEAR; ++s)
            t.Set<Z>(s, &Z::Surface_Init, &Z::Surface_Exec, &Z::Surface_Exit);
        for (int s : {ZN02A_APPEAR_WATER_FRONT, ZN02A_APPEAR_WATER_LEFT, ZN02A_APPEAR_WATER_RIGHT, ZN02A_APPEAR_LEFT,
                      ZN02A_APPEAR_RIGHT})
            t.Set<Z>(s, &Z::Rise_Init, &Z::Rise_Exec, &Z::Rise_Exit);
        // Appearing in front has its own Init and Exec but ends through the shared Rise_Exit.
        t.Set<Z>(ZN02A_APPEAR_FRONT, &Z::ZN02A_APPEAR_FRONT_Init, &Z::ZN02A_APPEAR_FRONT_Exec, &Z::Rise_Exit);
        ENEMY_STATE_OPS(t, Z, ZN02A_TEKKOTSU);
        ENEMY_STATE_OPS(t, Z, ZN02A_TEKKOTSU_RUN);
        ENEMY_STATE_OPS(t, Z, ZN02A_APPEAR_DUSTBOX);
        ENEMY_STATE_OPS(t, Z, ZN02A_APPEAR_DUSTBOX_WALK);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN02AAI::GetStateTable() const { return StateTable(); }

// ---- modes --------------------------------------------------------------------------------------

int CZN02AAI::Change_WaitMode() {
    // Water is tested before riding, so a zombie with both flags set takes the water state.
    if (m_bInWater) return SetState(ZN02A_WAIT_WATER, STATELV_NORMAL);
    return SetState(riding ? ZN02A_TEKKOTSU : ZN02A_WAIT, STATELV_NORMAL);
}

int CZN02AAI::Change_WalkMode() {
    if (m_bInWater) return SetState(ZN02A_APPROACH_WATER, STATELV_NORMAL);
    return SetState(riding ? ZN02A_TEKKOTSU : ZN02A_APPROACH, STATELV_NORMAL);
}

int CZN02AAI::Change_RunMode() {
    // A wader does not run: it stands in the water.
    if (m_bInWater) return SetMode(ENEMYMODE_WAIT);
    return SetState(riding ? ZN02A_TEKKOTSU_RUN : ZN02A_RUN, STATELV_NORMAL);
}

int CZN02AAI::Change_BackMode() {
    // Unlike waiting, walking and running, this mode and the two attack modes below do not look at
    // riding.
    return SetState(m_bInWater ? ZN02A_BACKCAMERA_WATER : ZN02A_BACKCAMERA, STATELV_NORMAL);
}

int CZN02AAI::Change_Attack_waitMode() {
    return SetState(m_bInWater ? ZN02A_ATTACK_WAIT_WATER : ZN02A_ATTACK_WAIT, STATELV_NORMAL);
}

int CZN02AAI::Change_AttackMode() { return SetState(m_bInWater ? ZN02A_ATTACK_WATER : ZN02A_ATTACK, STATELV_NORMAL); }

int CZN02AAI::Change_CatchMode() {
    const int r = SetState(ZN02A_TSUKAMI_JUMP, STATELV_CATCH);
    // A result of 0 counts as a refused switch, so the catch is given up at once instead of
    // staying held with no jump to use it.
    if (!r) ReleaseCatch();
    return r;
}

int CZN02AAI::Change_DeadMode() { return SetState(ZN02A_DEAD, STATELV_DEAD); }

// ---- per frame ----------------------------------------------------------------------------------

void CZN02AAI::Main_Extend() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    // Motion 0 is the clock for all four models; its range alone decides when the frame wraps.
    if (const QbMotion* m = m_pMaterialMotion[0]) {
        m_fMaterialFrame += step;
        // The wrap drops the overshoot: with a start of 0 and a maximum of 60, frame 59.5 plus a
        // step of 1 gives 0, not 0.5.
        if (m_fMaterialFrame >= m->GetMaxMotionFrame()) m_fMaterialFrame = m->GetStartMotionFrame();
    }
    // May end slightly below zero, for example 0.5 less a step of 1 gives -0.5. AttackDecision
    // only asks whether it is above zero, so that counts as clear.
    if (m_fAttackWait > 0.0f) m_fAttackWait -= step;
    if (m_pSplashTrunk) {
        // The trunk's matrix is rewritten each frame from m_SplashMatrix, not from drawMatrix, so
        // the splash does not move along with the body by itself.
        EnvMgr_SetEnv(kEnvGameScene);
        *m_pSplashTrunk->GetCoordinateMatrix() = m_SplashMatrix;
        m_pSplashTrunk->ServerExec(step);
        // Tested right after the step, and DeleteSplash nulls the pointer, so Post never touches a
        // finished trunk.
        if (m_pSplashTrunk->IsEnd()) DeleteSplash();
    }
}

void CZN02AAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    if (m_pSplashTrunk) m_pSplashTrunk->ServerPostExec();
}

void CZN02AAI::Draw_Extend() {
    // A model that was not built has null entries and is skipped.
    for (int i = 0; i < 3; ++i)
        if (m_pDispModel[i] && m_pMaterialMotion[i])
            m_pDispModel[i]->ExecMaterialMotion(m_pMaterialMotion[i], m_fMaterialFrame);
    if (m_pDispModel3 && m_pMaterialMotion3) m_pDispModel3->ExecMaterialMotion(m_pMaterialMotion3, m_fMaterialFrame);
    MissileDrawTrunk(m_pSplashTrunk);
}

void CZN02AAI::Kill() {
    DeleteSplash();
    CZakoHumanZN::Kill();
}

void CZN02AAI::GetCenterPos(KfVectorQXGL& pos) {
    // While it strikes from the water, the centre is read from a node of the animated body instead
    // of the base class's centre.
    if (state == ZN02A_ATTACK_WATER)
        GetNodePos(pos, kNodeWaterAttackCenter);
    else
        CZakoHumanZN::GetCenterPos(pos);
}

// ---- helpers ------------------------------------------------------------------------------------

void CZN02AAI::DeleteSplash() {
    delete m_pSplashTrunk;
    m_pSplashTrunk = nullptr;
}

void CZN02AAI::KillCoordEffect() {
    // Only a live player: one whose trunk ended has cleared the handle already.
    if (m_pCoordEffect) m_pCoordEffect->Kill();
    // Cleared so that a later ReleaseOwned does not call into a player that has been killed.
    m_pCoordEffect = nullptr;
}

int CZN02AAI::StartSplash(int trunk) {
    const CAvpDiamante* set = EnemyMgr_GetDiamante(kEffectSet);
    // The new trunk is started before the old one is deleted, so a failed start returns 0 and
    // leaves the running splash alone.
    CTrunk* t = set ? CTrunk::StartOn(set, trunk) : nullptr;
    if (!t) return 0;
    DeleteSplash();
    m_pSplashTrunk = t;
    // Brings drawMatrix up to date before it is copied; otherwise the splash would start at the
    // matrix last calculated.
    CalcDrawMatrix();
    m_SplashMatrix = drawMatrix;
    return 1;
}

void CZN02AAI::ChooseAttackPattern() {
    // LetsCatch is asked in both cases, but a zombie near the surface makes no random draw here.
    // Otherwise a draw of 0.05 gives pattern 2, and a draw of 0.1 or more keeps c.
    const int c = LetsCatch() ? kJumpGrabPattern : 0;
    if (m_bNearSurface)
        m_nAttackPattern = c;
    else
        m_nAttackPattern = Kov4RandomF() < kLongGrabShare ? kLongGrabPattern : c;
}

// The mask keeps the index within the four entries of Attack_Dist.
float CZN02AAI::AttackDistance() const { return Attack_Dist[m_nAttackPattern & 3]; }

int CZN02AAI::DrawIdle() {
    // Drawn first and used only if the second draw does not pick the shared idle: draws of 8 and
    // 15 give idle 2, while 8 and 14 give 3.
    const int k = int(Kov4RandomI() % 3);
    return Kov4RandomI() % 7 == 0 ? 3 : k;
}

// k must be 0 to 3: 3 selects the shared bank, and anything else indexes kMotion directly. The
// table order is A, C, B, so k = 1 plays idle C.
void CZN02AAI::StartIdle(int k) {
    static const int kMotion[3] = {kMotionIdleA, kMotionIdleC, kMotionIdleB};
    const float start = Kov4RandomF() * kRandomStartSpread;
    if (k == 3)
        StartMotion(kMotionIdleAlt, 1, start, 1.0f, kSharedBank);
    else
        StartMotion(kMotion[k], 1, start, 1.0f, kOwnBank);
}

// Draws only 0 to 2, so StartIdle can never take its shared-bank branch from here.
void CZN02AAI::PlainIdleMotion() { StartIdle(int(Kov4RandomI() % 3)); }

void CZN02AAI::ChooseRunMotion() {
    // Three remainders in four lead to the type's own runs, split by the parity of a second draw.
    // A first draw of 8 gives the shared run; 5 and then 7 give run A.
    if (Kov4RandomI() % 4 != 0) {
        const int m = Kov4RandomI() % 2 == 1 ? kMotionRunA : kMotionRunB;
        StartMotion(m, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank);
    } else {
        StartMotion(kMotionRunAlt, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kSharedBank);
    }
}

void CZN02AAI::AttackDecision() {
    if (m_nAttackPattern == kJumpGrabPattern) {
        // The permission is asked for last, so it is not requested while the camera faces
        // elsewhere. This branch ignores m_fAttackWait, which delays only the attack below.
        const bool jump = IsFrontCamera(kFrontCone, 0) && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0);
        SetMode(jump ? ENEMYMODE_CATCH : ENEMYMODE_ATTACK_WAIT);
        return;
    }
    // The same order applies here: delay, then facing, then the token. Without an enemy manager
    // the zombie just waits for its turn.
    const bool attack = !(m_fAttackWait > 0.0f) && IsFrontCamera(kAttackCone, 0) && pEnemyMgr &&
                        pEnemyMgr->GetAttackPermission(this, 0, 0);
    SetMode(attack ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
}

void CZN02AAI::ReleaseUnlessGrabbing() {
    // Called from a state's Exit, where nextState already names the state to come. The grab jump
    // still needs the catch, so it is kept for that one.
    if (nextState != ZN02A_TSUKAMI_JUMP) ReleaseCatch();
}

// ---- 164 death, 165 blown away ------------------------------------------------------------------

void CZN02AAI::ZN02A_DEAD_Init() {
    // The common death setup runs first, so the dustbox motion and the two test flags set below
    // have the last word.
    ZXALL_DEAD_Init();
    KillCoordEffect();
    // Shot out of the dustbox: it falls back in, through whatever stands there.
    if (prevState == ZN02A_APPEAR_DUSTBOX) {
        StartMotion(kMotionDustboxDeath, 1, 0.0f, 1.0f, kOwnBank);
        // With both tests off, neither walls nor floor can stop the fall back into the box.
        wallTestOn = 0;
        floorTestOn = 0;
    }
}

void CZN02AAI::ZN02A_DEAD_BOMB_Init() {
    ZXALL_DEAD_BOMB_Init();
    KillCoordEffect();
}

// Set whatever its value was before, so the next state begins with the floor test on.
void CZN02AAI::ZN02A_DEAD_BOMB_Exit() { floorTestOn = 1; }
