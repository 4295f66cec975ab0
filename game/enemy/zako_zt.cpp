// The ZT family base: hit reception with the flinch cool-down, the flinch and the angry run, and
// the next attack.
#include "game/enemy/zako_zt.h"

#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "game/combat/hit_msg.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"

namespace {

// The flinch of a part category by hit variant (bank 234); categories 7 and 8 have none.
const int kFlinch[7][3] = {{48, 49, 50}, {51, 52, 53}, {54, 55, 56}, {45, 46, 47},
                           {45, 46, 47}, {45, 46, 47}, {45, 46, 47}};

}  // namespace

CZakoHumanZT::CZakoHumanZT(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHuman(parent, param, slot) {
    // The body runs after CZakoHuman's constructor, so these values replace whatever the base gave
    // the same fields.
    enemyKind = 4;
    impactShake = 0.384f;
    extraModel = DataMgr_DuplicateObject3D(kZTMotionBank, 0);
}

bool CZakoHumanZT::NoReactionMode() const {
    return mode == ENEMYMODE_ATTACK || mode == ENEMYMODE_CATCH || mode == ENEMYMODE_THROW || mode == ENEMYMODE_LYNCH ||
           noKillByPart;
}

// Three outcomes. A hit that may cause a reaction switches the twist off while the base receiver
// runs, then on again, and returns true. One passed in with `keep` set leaves the twist as it was
// and returns false. A grab under armour switches the twist off, leaves it off and returns false.
bool CZakoHumanZT::TakeHit(HitMsgParam* hit, bool keep) {
    if (mode == ENEMYMODE_CATCH && noKillByPart) keep = false;
    if (!keep) twistEnabled = 0;
    CZakoHuman::ColliHitMsg(hit);
    if (mode == ENEMYMODE_CATCH && noKillByPart)
        keep = true;  // the twist stays off
    else if (!keep)
        twistEnabled = 1;
    return !keep;
}

void CZakoHumanZT::KilledByShot(const HitMsgParam* hit) {
    // The mask wraps a negative angle into one 16-bit turn, so -0x4000 becomes 0xC000. A blast, a
    // zombie not yet past turnStartTime or a turn lock keeps the old heading; the releases below
    // happen in those cases too.
    if (GetNodeName(lastHitNode) != kZakoRegionBlast && lifeTime >= turnStartTime && !turnLock)
        rot.y = KfArcTan2(-hit->dir[0], -hit->dir[2]) & 0xFFFF;
    ReleaseCatch();
    EnemyMgr_ThrowingCancel(this);
    pushDown = 0;
    pushDownAttack = 0;
}

void CZakoHumanZT::ColliHitMsg(HitMsgParam* hit) {
    // A hit refused here never reaches the base receiver.
    if (!damageEnable || lifeTime < appearTime) return;
    // NoReactionMode is evaluated before the receiver runs, so the answer describes the zombie as
    // the hit found it.
    const bool react = TakeHit(hit, NoReactionMode());
    // Other kinds end with the base receiver's handling: no death turn, no flinch.
    if (hit->kind != 0) return;
    if (hp <= 0.0f) KilledByShot(hit);
    // At most one flinch every 5 frames; the cool-down is the human base's countdown.
    if (react && damageReaction && countdown <= 0.0f) {
        SetHitBlend();
        countdown = kZTFlinchCoolDown;
    }
}

void CZakoHumanZT::SetHitBlend() {
    // The variant has to be advanced before the lookup, which uses it unchecked as a column from 0
    // to 2. Category 1 with variant 2 plays motion 53.
    NextHitVariant();
    const int category = GetNodeName(lastHitNode);
    if (category >= 0 && category < 7) StartBlendMotion(kZTMotionBank, kFlinch[category][hitVariant]);
    // Runs even when the category had no flinch motion, so such a hit can still set off the run.
    SetHitBlend_RunJudge();
}

void CZakoHumanZT::SetHitBlend_RunJudge() {
    if (GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode()) return;
    if (mode == ENEMYMODE_ATTACK || mode == ENEMYMODE_RUN || jumping || catching || noKillByPart) return;
    // Within attack distance the zombie keeps its present mode, however angry.
    if (LetsAngry() && GetDistance() >= GetAttackDist()) SetMode(ENEMYMODE_RUN);
}

const CEnemyStateTable& CZakoHumanZT::StateTable() {
    // Built once, on the first call, from a copy of the human table: states not replaced below
    // keep the base handlers, and the base's own table is untouched.
    static const CEnemyStateTable table = [] {
        CEnemyStateTable t = CZakoHuman::StateTable();
        ENEMY_STATE_OPS(t, CZakoHumanZT, ZTALL_TSUKAMI_FAILURE);
        ENEMY_STATE_OPS(t, CZakoHumanZT, ZTALL_DEAD);
        ENEMY_STATE_OPS(t, CZakoHumanZT, ZTALL_DOMINO);
        ENEMY_STATE_OPS(t, CZakoHumanZT, ZTALL_DEAD_BOMB);
        ENEMY_STATE_OPS(t, CZakoHumanZT, ZTALL_DEAD_WALL);
        for (int s : {ZTALL_APPEAR_ACRYL_L_01, ZTALL_APPEAR_ACRYL_L_02, ZTALL_APPEAR_ACRYL_L_03, ZTALL_APPEAR_ACRYL_R_03}) {
            // The cast stores a derived member pointer under the base type, so this table may only
            // serve objects that really are CZakoHumanZT.
            t.exec[s] = static_cast<EnemyStateOp>(&CZakoHumanZT::AppearExec);
            t.exit[s] = static_cast<EnemyStateOp>(&CZakoHumanZT::AppearExit);
        }
        t.init[ZTALL_APPEAR_ACRYL_L_01] = static_cast<EnemyStateOp>(&CZakoHumanZT::ZTALL_APPEAR_ACRYL_L_01_Init);
        t.init[ZTALL_APPEAR_ACRYL_L_02] = static_cast<EnemyStateOp>(&CZakoHumanZT::ZTALL_APPEAR_ACRYL_L_02_Init);
        t.init[ZTALL_APPEAR_ACRYL_L_03] = static_cast<EnemyStateOp>(&CZakoHumanZT::ZTALL_APPEAR_ACRYL_L_03_Init);
        t.init[ZTALL_APPEAR_ACRYL_R_03] = static_cast<EnemyStateOp>(&CZakoHumanZT::ZTALL_APPEAR_ACRYL_R_03_Init);
        t.Set<CZakoHumanZT>(ZTALL_APPEAR_ACRYL_R_02, &CZakoHumanZT::ZTALL_APPEAR_ACRYL_R_02_Init,
                            &CZakoHumanZT::ZTALL_APPEAR_ACRYL_R_02_Exec, &CZakoHumanZT::AppearExit);
        t.Set<CZakoHumanZT>(ZTALL_APPEAR_ACRYL_C_01, &CZakoHumanZT::ZTALL_APPEAR_ACRYL_C_01_Init,
                            &CZakoHumanZT::ZTALL_APPEAR_ACRYL_C_01_Exec, &CZakoHumanZT::AppearExit);
        return t;
    }();
    return table;
}

// ---- appearances through acrylic panels: a shot cannot take the last hit point meanwhile -------

void CZakoHumanZT::AppearInit(int motion) {
    StartMotion(motion, 0, 0.0f, 1.0f, kZTMotionBank);
    // This flag also makes NoReactionMode true, so hits during an appearance bring neither a
    // flinch nor the angry run.
    noKillByPart = 1;
    noKill = 0;
    wallTestOn = 0;
    hajikiType = 8;
}

void CZakoHumanZT::AppearExec() {
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZakoHumanZT::AppearExit() {
    // Left set, the armour flag would go on suppressing flinches after the appearance.
    noKillByPart = noKill = 0;
    hajikiType = 1;
    wallTestOn = 1;
}

// State flag 1 is "started". The held frame is the new motion's own first: the controller's
// frame at start still belongs to the motion played before.
void CZakoHumanZT::ZTALL_APPEAR_ACRYL_R_02_Init() {
    AppearInit(6);
    if (waitTime > 0.0f) {
        m_paused = 1;
        SetFrameNo(0.0f);
        stateFlag[0] = 0;
    } else {
        stateFlag[0] = 1;
    }
}

void CZakoHumanZT::ZTALL_APPEAR_ACRYL_R_02_Exec() {
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WALK);
    else if (!stateFlag[0] && stateTime >= waitTime)
        m_paused = 0;
}

void CZakoHumanZT::ZTALL_APPEAR_ACRYL_C_01_Init() {
    // Decided before AppearInit because it picks the motion: a wait of 30 starts motion 1 and
    // leaves motion 2 to Exec, a wait of 0 starts motion 2 at once.
    stateFlag[0] = waitTime > 0.0f ? 0 : 1;
    AppearInit(stateFlag[0] ? 2 : 1);
    SetHokanFrame(0.25f * g_MotUnion_Hokan);
    // The motion has already started, so the shortened blend is written into it as well.
    m_current.blendFrames = m_blendFrames;
}

void CZakoHumanZT::ZTALL_APPEAR_ACRYL_C_01_Exec() {
    // The end counts only once motion 2 has started; motion 1 running out during the wait must not
    // send the zombie walking.
    if (stateFlag[0] && m_endWithinBlend) {
        SetMode(ENEMYMODE_WALK);
    } else if (!stateFlag[0] && stateTime >= waitTime) {
        StartMotion(2, 0, 0.0f, 1.0f, kZTMotionBank);
        stateFlag[0] = 1;
    }
}

const CEnemyStateTable& CZakoHumanZT::GetStateTable() const { return StateTable(); }

// Codes: 0 throw, 3 grab, 4 attack, 5 none.
int CZakoHumanZT::GetMyNextAttack() {
    // The order is the priority, and a refused permission falls through to the next choice: a
    // throw wanted but refused, with no wish to grab, can still give 4. Without a manager the
    // result is 5.
    if (LetsThrow() && pEnemyMgr && pEnemyMgr->GetThrowingPermission(this, 0)) return 0;
    if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0)) return 3;
    if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0)) return 4;
    return 5;
}
