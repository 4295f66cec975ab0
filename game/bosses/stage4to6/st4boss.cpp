// The stage-4 boss's life and its states: areas 1 to 3 paced by the arena's messages, the area-4
// states the event script sets around its catch attack, the fall of area 1 and the jumps of
// area 3.
#include "game/bosses/stage4to6/st4boss.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st4boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_mgr.h"

// Plays the stage-4 boss as numbered sub-states, each tied to a motion by a table, inside one
// state per area. The Exec functions move on at a motion's end or, in area 3, by a timer, while
// the arena's messages change area or put the boss at a new place and sub-state. A strike is armed
// with m_bAttackPending when its sub-state is entered and lands once at a set frame. In areas 1 to
// 3 a cancel report is handled after the sub-state switch, so it overrides whatever that chose in
// the same frame. m_bGuard closes the weak point after most strikes and after each cancel.
CST4BOSSAI* pST4BOSSAI = nullptr;

// Indexed by sub-state, with the motion in the last column. The -1 of 28 and 33 lets the motion of
// the strike or cancel before them run on.
const St4BossSubStateMotion ST4BOSS_SubStateMotionTable[kSt4BossSubStates] = {
    {0, 1.0f, 6},  {0, 1.0f, 8},  {0, 1.0f, 7},  {0, 1.0f, 9},  {0, 1.0f, 2},  {0, 1.0f, 5},  {0, 1.0f, 0},
    {0, 1.0f, 4},  {1, 1.0f, 5},  {1, 1.0f, 3},  {0, 1.0f, 6},  {0, 1.0f, 6},  {0, 1.0f, 16}, {0, 1.0f, 7},
    {0, 1.0f, 11}, {0, 1.0f, 10}, {0, 1.0f, 12}, {0, 1.0f, 11}, {0, 1.0f, 13}, {0, 1.0f, 12}, {0, 1.0f, 14},
    {0, 1.0f, 5},  {0, 1.0f, 15}, {1, 1.0f, 7},  {0, 1.0f, 19}, {0, 1.0f, 19}, {0, 1.0f, 19}, {0, 1.0f, 17},
    {0, 1.0f, -1}, {1, 1.0f, 18}, {0, 1.0f, 19}, {0, 1.0f, 19}, {0, 1.0f, 17}, {0, 1.0f, -1}, {1, 1.0f, 18},
    {0, 1.0f, 7},  {0, 1.0f, 9},  {0, 1.0f, 23}, {0, 1.0f, 22}, {0, 1.0f, 20}, {1, 1.0f, 21},
};

namespace {

constexpr int kMsgScore = 0;
constexpr int kAttackSound = 0xB0FA8;
constexpr int kStrikeTrunk = 7;
constexpr float kFallGravity = 0.27222222f, kFallBack = -2.0f;
constexpr float kFallFromFrame = 75.0f;
// Area 3's articles told of the strikes, and their message.
constexpr int kArticleFirst = 269, kArticleSecond = 270, kArticleMessage = 23;

// JumpTo draws from the A places before area 3's first strike and from the B places before its
// second.
const KfVectorQXGL kJumpA[3] = {{748.497f, 0.3f, 587.355f, 1.0f}, {790.613f, 0.3f, 587.355f, 1.0f},
                                {812.687f, 0.3f, 587.355f, 1.0f}};
const KfVectorQXGL kJumpB[3] = {{854.976f, 0.3f, 588.137f, 1.0f}, {898.572f, 0.3f, 588.137f, 1.0f},
                                {914.555f, 0.3f, 588.137f, 1.0f}};

float Step() { return FrameRateMgr_GetDiffByVcntf(); }

}  // namespace

CST4BOSSAI::CST4BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), m_iSubState(0), m_bGuard(0), m_bHitEffect(1), m_bMarkerOpen(0),
      m_fGaugeHold(kSt4BossGaugeHold), m_fDamageClamp(0.0f), m_fDamageRate(1.0f), m_bAttackPending(0),
      m_bArticleMsgPending(0), m_iSoundHandle(-1), m_bCancelReport(0), m_fFallHeight(0.0f),
      m_vFallVelocity{0.0f, 0.0f, 0.0f, 0.0f}, m_vCachedPos{0.0f, 0.0f, 0.0f, 1.0f}, m_fArea3Timer(0.0f),
      m_iSoundIndex(0), m_pEffectCmd(nullptr), m_pPoolTrunk{}, m_iPoolEnv{}, m_fBodyWobble(0.0f),
      m_vBodyWobble{}, m_fWeakWobble(0.0f), m_iWobbleTarget{}, m_iWobbleAngle{} {
    for (KfMatrixQXGL& m : m_PoolMatrix) KfUnitMatrix(&m);
    pST4BOSSAI = this;
    SndInit();
    // Reserved once and kept until Kill frees it; a handle of 0 or less counts as none in the
    // tests before stopping and freeing.
    m_iSoundHandle = SoundMgr_SeGetPlyHandle();
    Switch_Init();
}

CST4BOSSAI::~CST4BOSSAI() {
    Switch_Exit();
    // Kill empties the same slots and nulls them, so after a Kill this loop finds nothing; it
    // matters when the boss is destroyed without one.
    for (CTrunk*& t : m_pPoolTrunk) {
        delete t;
        t = nullptr;
    }
    if (pST4BOSSAI == this) pST4BOSSAI = nullptr;
}

// Built once, at the first call, as a copy of the base's table with this boss's eight states
// entered on top, so the states not named here keep the base's functions.
const CEnemyStateTable& CST4BOSSAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CST4BOSSAI B;
        CEnemyStateTable t = CBossBase::StateTable();
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA01);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA02);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA03);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA04_START);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA04);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA04_LOOP);
        ENEMY_STATE_OPS(t, B, ST4BOSS_AREA04_DMG);
        ENEMY_STATE_OPS(t, B, ST4BOSS_DEAD);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST4BOSSAI::GetStateTable() const { return StateTable(); }

// ---- the frame ------------------------------------------------------------------------------

void CST4BOSSAI::Main() {
    // A pause holds wobbles, gauge, sounds and pooled effects as well as the base's step.
    if (g_CPauseMgr.IsPause()) return;
    DecayWobbles();
    MarkerAndGauge();
    CBossBase::Main();
    SndProc();
    StepPool();
}

void CST4BOSSAI::Kill() {
    // The command was built on this boss, its draw matrix and its model, so it goes before they
    // do.
    KillEffectCommand();
    for (CTrunk*& t : m_pPoolTrunk) {
        delete t;
        t = nullptr;
    }
    if (m_iSoundHandle > 0) SoundMgr_SeFreePlyHandle(m_iSoundHandle);
    m_iSoundHandle = -1;
    KillFamily();
    CEnemyBase::Kill();
}

void CST4BOSSAI::KillEffectCommand() {
    // The link is cleared by the task's destructor, so it only ever names a living task.
    if (m_pEffectCmd && !m_pEffectCmd->IsKilled()) m_pEffectCmd->Kill();
}

void CST4BOSSAI::SetCapsule() {
    GetNodePos(capsule.start, kSt4BossCentreNode);
    GetNodePos(capsule.end, kSt4BossFootNode);
    capsule.radius = kSt4BossCapsuleRadius;
}

// ---- helpers --------------------------------------------------------------------------------

void CST4BOSSAI::NewCancelAmount(float fraction) {
    // Sets a full gauge as a share of the greatest life and marks the present life: with hpMax
    // 1000 and 0.26 the gauge is 260. An amount that is not above zero leaves the old gauge
    // untouched.
    const float a = hpMax * fraction;
    if (!(a > 0.0f)) return;
    m_fCancelGaugeMax = m_fCancelGauge = a;
    m_fCancelHp = hp;
    m_bCancelReached = 0;
}

void CST4BOSSAI::StartMotion(int motion, int blend, float from) {
    ChangeMotion(motion, unsigned(blend), 0.0f, 1.0f, -1, 0);
    SndInit();
    if (from > 0.0f) {
        // The timeline's entries the start passes over are not played.
        for (const St4BossSoundRow& row : St4BossSoundTable) {
            if (row.motion != motion) continue;
            // With entries at 20, 80 and 140 and a start at 80, only the first is passed over; the
            // one at 80 still plays. A negative frame ends the row.
            while (m_iSoundIndex < kSt4BossSoundEntries && !(row.frame[m_iSoundIndex] < 0.0f) &&
                   row.frame[m_iSoundIndex] < from)
                ++m_iSoundIndex;
            break;
        }
        SetFrameNo(from);
    }
}

// A number outside the table is stored but starts nothing, and a row without a motion ignores the
// start frame.
void CST4BOSSAI::ChangeSubState(int s, float from) {
    m_iSubState = s;
    if (s < 0 || s >= kSt4BossSubStates) return;
    const St4BossSubStateMotion& row = ST4BOSS_SubStateMotionTable[s];
    if (row.motion >= 0) StartMotion(row.motion, row.blend, from);
}

// Acts on the motion now current, so it has to follow ChangeSubState or StartMotion, not precede
// it.
void CST4BOSSAI::PlayOnce() { m_current.loopCount = 1; }

void CST4BOSSAI::Place(int yaw, float x, float y, float z) {
    rot.y = yaw;
    KfVectorQXGL p = {x, y, z, 1.0f};
    SetBasePos(p);
}

// Clearing the flag limits each arming to one hit; it is spent even when there is no enemy manager
// to deal the damage.
void CST4BOSSAI::LandAttack(int kind) {
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(2, kind, this);
    m_bAttackPending = 0;
}

// ---- messages -------------------------------------------------------------------------------

void CST4BOSSAI::SendMessage(eSt4BossMessage message) {
    switch (message) {
    // Takes area 1 back to its first sub-state, but from frame 140, at another place and with half
    // the first gauge, 13 percent against 26.
    case ST4BOSSMSG_AREA01_REPEAT:
        Place(0, -157.051f, 0.0f, -456.589f);
        ChangeSubState(0, 140.0f);
        NewCancelAmount(0.13f);
        m_bGuard = 0;
        break;
    case ST4BOSSMSG_TO_AREA02: SetState(ST4BOSS_AREA02, STATELV_NORMAL); break;
    // Area 2's Exec has no case for 13, nor for 12 below, so the boss stays there until a message
    // or a cancel moves it.
    case ST4BOSSMSG_AREA02_SHIFT:
        Place(0x15D3, -15.834f, 0.0f, 473.306f);
        ChangeSubState(13, 115.0f);
        break;
    // Enters the second attack run: 11, 17, the strike in 18, then 19.
    case ST4BOSSMSG_AREA02_ATTACK:
        Place(0xC000, 60.209f, 0.0f, 608.035f);
        ChangeSubState(11, 100.0f);
        NewCancelAmount(0.1f);
        m_bGuard = 0;
        break;
    case ST4BOSSMSG_AREA02_LEAVE:
        Place(0x34D7, 489.465f, 0.0f, 614.41f);
        ChangeSubState(12, 100.0f);
        PlayOnce();
        SetBossHpDisp(0, 0);
        break;
    case ST4BOSSMSG_TO_AREA03: SetState(ST4BOSS_AREA03, STATELV_NORMAL); break;
    default: break;
    }
}

void St4Boss_SendMessage(eSt4BossMessage message) {
    if (pST4BOSSAI) pST4BOSSAI->SendMessage(message);
}

// ---- area 1 ---------------------------------------------------------------------------------

void CST4BOSSAI::ST4BOSS_AREA01_Init() {
    // Each area opens with a fresh gauge and an open weak point, and drops a cancel report left
    // from before, which would otherwise fire in its first Exec.
    NewCancelAmount(0.26f);
    m_iSubState = 0;
    m_fDamageRate = 1.0f;
    m_bGuard = 0;
    m_bCancelReport = 0;
    m_fDamageClamp = 0.0f;
    m_fFallHeight = 0.0f;
    Place(0, -157.051f, 0.0f, -742.653f);
    StartMotion(6, 0);
    // Must come before the link is overwritten, or the old command could no longer be reached from
    // here to be killed.
    KillEffectCommand();
    m_pEffectCmd = new CST4BOSSUFR_WAIT01(this, &drawMatrix, GetDispModel());
}

void CST4BOSSAI::ST4BOSS_AREA01_Exec() {
    // Runs 0 to 4, strikes in 4 and rests in 5. Neither 5 nor 9, where a cancel ends, has a case,
    // so the boss stays there until a message comes.
    switch (m_iSubState) {
    case 0:
        if (m_endThisFrame) ChangeSubState(1);
        break;
    case 1:
        if (m_endThisFrame) ChangeSubState(2);
        break;
    case 2:
        if (m_endThisFrame) ChangeSubState(3);
        break;
    case 3:
        if (m_endThisFrame) {
            ChangeSubState(4);
            m_bAttackPending = 1;
        }
        break;
    case 4:
        if (GetFrameNo() >= 185.0f && AttackMayLand()) {
            LandAttack(kSt4BossStrike);
            KfMatrixQXGL unit;
            KfUnitMatrix(&unit);
            PoolEffect(kStrikeTrunk, unit, kEnvSprite);
            m_bGuard = 1;
        }
        if (m_endThisFrame) {
            ChangeSubState(5);
            PlayOnce();
        }
        break;
    case 7: Fall(); break;
    case 8:
        // Leaves before the motion's very end, because 9 blends in and needs the tail of this
        // motion to blend from.
        if (m_endWithinBlend) ChangeSubState(9);
        break;
    default: break;
    }
    if (m_bCancelReport) {
        m_bCancelReport = 0;
        m_bGuard = 1;
        // From frame 75 of the strike motion a cancel makes the boss fall; earlier, or in another
        // sub-state, it goes straight to 9.
        if (m_iSubState == 4 && GetFrameNo() >= kFallFromFrame) {
            KfVectorQXGL p;
            // Read before the sub-state changes, since a new motion can alter the position the
            // fall has to start from.
            GetPos(p);
            ChangeSubState(7);
            // Half of the rise since the last frame becomes the starting speed: from 11 to 12
            // gives 0.5 upwards.
            const float v = (p.y - m_vCachedPos.y) * 0.5f;
            PlayOnce();
            m_vFallVelocity = {0.0f, v, kFallBack, 0.0f};
            p.y -= rootHeight;
            SetBasePos(p);
            m_fFallHeight = p.y;
        } else {
            ChangeSubState(9);
        }
    }
    // Stored after the cancel check, so the rise measured there spans exactly one run of this
    // Exec.
    GetPos(m_vCachedPos);
}

void CST4BOSSAI::Fall() {
    const float s = Step();
    // Speed changes before position: at a step of 1 a start of 0.5 gives 0.228 and then -0.044, so
    // the boss still rises for one frame before it drops.
    m_vFallVelocity.y -= kFallGravity * s;
    m_fFallHeight += m_vFallVelocity.y * s;
    KfVectorQXGL p;
    GetBasePos(p);
    p.x += m_vFallVelocity.x * s;
    p.y += m_vFallVelocity.y * s;
    p.z += m_vFallVelocity.z * s;
    // The fall's own height decides the landing, which stops all motion, the backward drift
    // included, and passes to 8.
    if (m_fFallHeight < 0.0f) {
        m_fFallHeight = 0.0f;
        m_vFallVelocity = {0.0f, 0.0f, 0.0f, 0.0f};
        ChangeSubState(8);
    }
    SetBasePos(p);
}

// ---- area 2 ---------------------------------------------------------------------------------

void CST4BOSSAI::ST4BOSS_AREA02_Init() {
    NewCancelAmount(0.24f);
    m_fDamageRate = 1.0f;
    m_bGuard = 0;
    m_fDamageClamp = 0.0f;
    m_bCancelReport = 0;
    Place(0, 0.0f, 0.0f, 0.0f);
    // Starts the first run: 10, 14, the strike in 15, then 16, which has no case and waits for a
    // message or a cancel.
    ChangeSubState(10, 120.0f);
}

void CST4BOSSAI::ST4BOSS_AREA02_Exit() {
    // Leaving the area in the middle of an attack would otherwise let the attack sound go on. The
    // handle itself is kept.
    if (m_iSoundHandle > 0) SoundMgr_SeStop(m_iSoundHandle);
}

void CST4BOSSAI::ST4BOSS_AREA02_Exec() {
    const float f = GetFrameNo();
    switch (m_iSubState) {
    case 10:
        if (m_endThisFrame) ChangeSubState(14);
        break;
    case 11:
        if (m_endThisFrame) ChangeSubState(17);
        break;
    case 14:
    case 17:
        if (m_endThisFrame) {
            // 14 leads to 15 and 17 to 18, so both runs share this step, which also arms the
            // strike and starts the sound.
            ChangeSubState(m_iSubState + 1);
            m_bAttackPending = 1;
            SoundMgr_SeStart(m_iSoundHandle, kAttackSound, 1.0f);
        }
        break;
    case 15:
    case 18: {
        const bool first = m_iSubState == 15;
        // The strike motion repeats: the hit falls in the pass after the second end, and the third
        // end moves on to 16 or 19. The second run strikes 10 frames sooner.
        if (m_endCount == 2 && f >= (first ? 90.0f : 80.0f) && AttackMayLand()) {
            LandAttack(kSt4BossStrike);
            // The second run's weak point stays open after its strike.
            m_bGuard = first ? 1 : 0;
        }
        if (m_endThisFrame && m_endCount > 2) {
            ChangeSubState(m_iSubState + 1);
            if (m_iSoundHandle > 0) SoundMgr_SeStop(m_iSoundHandle);
        }
        break;
    }
    case 19:
        // The second run leads back into the first, not to a rest.
        if (m_endThisFrame) ChangeSubState(10);
        break;
    case 20:
        if (m_endThisFrame) ChangeSubState(21);
        break;
    case 21:
        if (m_endWithinBlend) ChangeSubState(23);
        break;
    default: break;
    }
    if (m_bCancelReport) {
        m_bCancelReport = 0;
        m_bGuard = 1;
        // A cancel in the second run from 17 on goes to 22, where the boss stays; any other goes
        // through 20 and 21 to 23.
        if (m_iSubState >= 17 && m_iSubState <= 19) {
            ChangeSubState(22);
            PlayOnce();
        } else {
            ChangeSubState(20);
        }
        if (m_iSoundHandle > 0) SoundMgr_SeStop(m_iSoundHandle);
    }
}

// ---- area 3 ---------------------------------------------------------------------------------

void CST4BOSSAI::ST4BOSS_AREA03_Init() {
    NewCancelAmount(0.273f);
    m_bGuard = 0;
    m_bCancelReport = 0;
    m_fDamageRate = 1.0f;
    m_fDamageClamp = 0.0f;
    Place(0xEFE1, 792.047f, 0.284f, 592.769f);
    ChangeSubState(24, 80.0f);
    PlayOnce();
    m_fArea3Timer = 0.0f;
    // Turns the life display back on after the message for leaving area 2 switched it off.
    SetBossHpDisp(1, 0);
}

// Common end of area 3's steps. It must follow ChangeSubState so that the single play applies to
// the new motion; the timer restarts so that each sub-state's times count from 0.
void CST4BOSSAI::Area3Step() {
    if (pCamCtrlMgr) pCamCtrlMgr->GetWork()->easeSpeed = 0.0f;
    PlayOnce();
    m_fArea3Timer = 0.0f;
}

// The draw does not look at the last place, so the same one can come twice running.
void CST4BOSSAI::JumpTo(const KfVectorQXGL (&places)[3]) {
    const KfVectorQXGL& p = places[Kov4RandomI() % 3u];
    Place(0, p.x, p.y, p.z);
}

void CST4BOSSAI::ST4BOSS_AREA03_Exec() {
    // Sub-states here last by this timer, while strikes go by the motion's frame: 24 takes 140, 25
    // takes 220, 26 takes 200 and the strike in 27 takes 248. Both values are read once, before a
    // change of sub-state resets them.
    m_fArea3Timer += Step();
    const float t = m_fArea3Timer, f = GetFrameNo();
    switch (m_iSubState) {
    case 24:
    case 25:
        if (t >= (m_iSubState == 24 ? 140.0f : 220.0f)) {
            JumpTo(kJumpA);
            ChangeSubState(m_iSubState + 1);
            Area3Step();
        }
        break;
    case 26:
    case 31:
        if (t >= (m_iSubState == 26 ? 200.0f : 210.0f)) {
            // The strike starts from a fixed place, unlike the jumps before it, so the drawn place
            // has no effect on where it lands.
            Place(0xF7AA, m_iSubState == 26 ? 822.55f : 881.482f, m_iSubState == 26 ? -6.237f : -6.241f, 594.384f);
            ChangeSubState(m_iSubState + 1);
            Area3Step();
            m_bAttackPending = 1;
            m_bArticleMsgPending = 1;
        }
        break;
    case 27:
    case 32: {
        const bool first = m_iSubState == 27;
        // The article is told even if the strike may not land; its own flag keeps the message to
        // one per strike.
        if (m_bArticleMsgPending && f >= (first ? 82.0f : 90.0f)) {
            ArticleMgr_MessageArticleFromID(first ? kArticleFirst : kArticleSecond, kArticleMessage, 0);
            m_bArticleMsgPending = 0;
        }
        if (f >= 90.0f && AttackMayLand()) {
            LandAttack(kSt4BossStrike);
            m_bGuard = 1;
            m_bHitEffect = 0;
        }
        if (t >= 248.0f) {
            BossMgr_ReqNextBlock();
            // After the first strike 28 leads on to the second run; after the second, 33 has no
            // case and the boss waits there with its life display off.
            ChangeSubState(first ? 28 : 33);
            if (!first) SetBossHpDisp(0, 0);
            m_fArea3Timer = 0.0f;
        }
        break;
    }
    case 28:
        if (t >= 140.0f) {
            JumpTo(kJumpB);
            ChangeSubState(30);
            Area3Step();
            // Undoes what the first strike or cancel closed, so the second run of 30, 31 and 32
            // can be cancelled on a full gauge of its own.
            m_bGuard = 0;
            m_bHitEffect = 1;
            NewCancelAmount(0.273f);
        }
        break;
    case 29:
    case 34:
        if (t >= 115.0f) {
            BossMgr_ReqNextBlock();
            ChangeSubState(m_iSubState == 29 ? 28 : 33);
            // Reads the sub-state just set, so 33 means that the second run was the one cancelled.
            if (m_iSubState == 33) SetBossHpDisp(0, 0);
            m_fArea3Timer = 0.0f;
        }
        break;
    case 30:
        if (t >= 220.0f) {
            JumpTo(kJumpB);
            ChangeSubState(31);
            Area3Step();
        }
        break;
    default: break;
    }
    if (m_bCancelReport) {
        m_bCancelReport = 0;
        m_bGuard = 1;
        // A cancel from 24 to 28 goes to 29, then after 115 to 28 and the second run; so it costs
        // the boss the first strike but not the second. A later cancel goes to 34 and ends in 33.
        ChangeSubState(m_iSubState >= 24 && m_iSubState <= 28 ? 29 : 34);
        PlayOnce();
        m_fArea3Timer = 0.0f;
    }
}

// ---- area 4 ---------------------------------------------------------------------------------

// The catch's states: the weak point closed, no sparks, nothing cancelled.
void CST4BOSSAI::Area4Flags() {
    m_bHitEffect = 0;
    m_bCancelReport = 0;
    m_fDamageRate = 1.0f;
    m_bGuard = 1;
    m_fDamageClamp = 0.0f;
}

void CST4BOSSAI::ST4BOSS_AREA04_START_Init() {
    Area4Flags();
    Place(0, 844.159f, 27.144f, 475.882f);
    ChangeSubState(35, 45.0f);
    // Replaces the command that area 1 started, which may still be alive here.
    KillEffectCommand();
    m_pEffectCmd = new CST4BOSSUFR_WAIT02(this, &drawMatrix, GetDispModel());
}

void CST4BOSSAI::ST4BOSS_AREA04_START_Exec() {
    if (m_iSubState == 35 && m_endThisFrame) ChangeSubState(36);
}

void CST4BOSSAI::ST4BOSS_AREA04_Init() {
    Area4Flags();
    Place(0, 848.958f, 27.144f, 555.756f);
    ChangeSubState(37);
}

void CST4BOSSAI::ST4BOSS_AREA04_Exec() {
    // Serves the plain state and the loop alike; both swing between 38 and 39 until the state is
    // changed from outside.
    const bool loop = state == ST4BOSS_AREA04_LOOP;
    switch (m_iSubState) {
    case 37:
        if (m_endThisFrame) ChangeSubState(38);
        break;
    case 38:
        if (m_endThisFrame) {
            ChangeSubState(39);
            // The loop's strikes after its first do not land.
            if (!loop) m_bAttackPending = 1;
        }
        break;
    case 39:
        // Only the armed flag and the frame count here. The plain state arms again at each 38, so
        // every round hits, while the loop is armed once by its Init.
        if (m_bAttackPending && GetFrameNo() >= 82.0f) LandAttack(kSt4BossStrikeArea4);
        if (m_endThisFrame) ChangeSubState(38);
        break;
    default: break;
    }
}

void CST4BOSSAI::ST4BOSS_AREA04_LOOP_Init() {
    Area4Flags();
    Place(0, 848.124f, 27.144f, 587.476f);
    ChangeSubState(38);
    m_bAttackPending = 1;
}

void CST4BOSSAI::ST4BOSS_AREA04_DMG_Init() {
    m_fDamageRate = 1.0f;
    m_bGuard = 1;
    m_fDamageClamp = 0.0f;
    // No Place here, unlike the other area-4 states: the boss is hurt where it stands.
    ChangeSubState(40);
    m_bHitEffect = 0;
    m_bCancelReport = 0;
    PlayOnce();
    if (!pPlayerMgr) return;
    // The player who shook harder gets the points; on a tie player 0, unless player 1 plays alone.
    const float a = pPlayerMgr->swingSum[0], b = pPlayerMgr->swingSum[1];
    const int now = pPlayerMgr->GetNowPlayer(0);
    // A GetNowPlayer result of 0 or 1 decides alone, whatever the sums. With any other result the
    // sums do: 3 against 5 picks player 1, 5 against 5 player 0.
    const int player = (a < b && now != 0) || (!(a < b) && now == 1) ? 1 : 0;
    pPlayerMgr->SendMessage(player, kMsgScore, kSt4BossCatchPoints, 0);
}
