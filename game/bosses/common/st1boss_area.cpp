// The stage-1 boss's states: the wait, the prestart, the four area scripts of its route (each
// placed from the camera, its motions timed to the camera frame, its window on the cancel gauge
// and its attack: a one-handed grab, the slope's grab, a two-handed grab, a drop-kick), the
// swallow and the epilogue.
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_mgr.h"

namespace {

constexpr int kBothPlayers = 2;
constexpr int kMsgGrabBegins = 10, kMsgGrabEnds = 11;
constexpr int kFixedGauge = 0x12345678;
constexpr int kGrabsBeforeFixed = 4;
constexpr float kBaseDrop = -35.0f;
// Angles count 65536 to the full turn, so these are 180 and 90 degrees.
constexpr int kYawBack = 0x8000, kYawSide = 0x4000;
constexpr float kIdleBase = 180.0f, kIdleLoop = 75.0f;
// The walks that open a visit's first pass start this far into their motion.
constexpr float kWalkIn = 120.0f;
// The slope's grab releases the shutter article with this message.
constexpr int kMsgSlopeArticle = 23;

// The grab of AREA01 (by visit) and AREA04.
struct Grab {
    // Camera frames in rising order: the boss can be broken from open, no longer from close, and
    // only then come the catch, the release and the damage. GrabStep reads the last three,
    // AreaWindow gets the first two.
    float open, close, catchAt, releaseAt, damageAt;
    int rank;
    // In each row this equals releaseAt - catchAt, for example 610 - 420 = 190 on the first visit.
    // Change the three together.
    float hold;
    int attack;
};
constexpr Grab kGrab01[2] = {{0, 356, 420, 610, 667, 11, 190.0f, 14}, {360, 716, 727, 970, 1037, 11, 243.0f, 14}};
constexpr Grab kGrab04 = {340, 796, 837, 950, 960, 8, 113.0f, 14};

// AREA06 by visit 2, 5, 6, 8.
struct Kick {
    int visit;
    // In each row cue is close + 45 and hit is cue + 37: visit 2 closes at 438, cues at 483 and
    // hits at 520.
    float open, close, cue, hit;
    // The block whose arrival after an unbroken kick starts the area again as its second pass.
    int repeat;
    // The frame on which the first pass places the boss. Until then the area stays in its placing
    // state.
    float startAt;
    // Camera offsets: x, z place the first pass, x2, z2 the repeats.
    float x, z, x2, z2;
};
constexpr Kick kKicks[] = {
    {2, 190, 438, 483, 520, kBlockST01ABLOCK0301, 104, 47.734547f, 244.01727f, 5.38f, 120.2379f},
    {5, 180, 428, 473, 510, kBlockST01ABLOCK0601, 94, -5.2242f, -150.78162f, -4.8f, -119.29895f},
    {6, 190, 438, 483, 520, kBlockST01ABLOCK0701, 104, 5.2242f, 149.63712f, 5.694824f, 117.105255f},
    {8, 360, 608, 653, 690, kBlockST01ABLOCK0901, 190, -78.64789f, -68.55839f, -4.625366f, -117.70029f},
};
const Kick& KickOf(int visit) {
    for (const Kick& k : kKicks)
        if (k.visit == visit) return k;
    // A visit without a row gets the row of visit 2, so the reference is valid whatever the visit.
    return kKicks[0];
}

// The scripts move on by comparing this block with the one they wait for; the camera frame only
// times the steps inside a block.
int Block() { return BossMgr_GetBossStageState(); }

void Tell(int player, int message) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, 0, 0);
}

// The escape gauge's rank of this grab: the fifth in a row has the fixed gauge.
int GrabRank(int rank) {
    // The counter outlives a repeat of the same area, since only a landed hit, the prestart's or
    // slope's exit, or an area's first pass clears it. Four grabs broken in succession return
    // `rank` and leave it at 4; the next takes the fixed gauge and starts the count again from 0.
    if (CST1BOSSAI::s_iGachatimes < kGrabsBeforeFixed) {
        ++CST1BOSSAI::s_iGachatimes;
        return rank;
    }
    CST1BOSSAI::s_iGachatimes = 0;
    return kFixedGauge;
}

void Catch(int rank, float hold) {
    if (pPlayerMgr) pPlayerMgr->CatchPlayer(kBothPlayers, 8, GrabRank(rank), 2.0f, hold, -1, -1, -1, -1.0f);
}

}  // namespace

// ---- the state table --------------------------------------------------------------------------

const CEnemyStateTable& CST1BOSSAI::StateTable() {
    // Built once, on the first call, from a copy of the base class's table, so the base states
    // stay and this boss's entries are laid over them. A new state needs its line here or its
    // three functions are not reached through the table.
    static const CEnemyStateTable table = [] {
        typedef CST1BOSSAI Z;
        CEnemyStateTable t = CEnemyBase::StateTable();
        ENEMY_STATE_OPS(t, Z, ST1BOSS_WAIT);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_PRESTART);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_AREA01);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_AREA03);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_AREA04);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_AREA06);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_SUBWEAPON);
        ENEMY_STATE_OPS(t, Z, ST1BOSS_EPILOGUE);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST1BOSSAI::GetStateTable() const { return StateTable(); }

// ---- helpers ----------------------------------------------------------------------------------

KfVectorQXGL CST1BOSSAI::FromCamera(float x, float y, float z) const {
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&eye);
    // The offset is added along the world axes; where the camera looks plays no part.
    return {eye.x + x, eye.y + y, eye.z + z, 1.0f};
}

void CST1BOSSAI::PlaceAt(const KfVectorQXGL& at, int yaw, bool setYaw) {
    KfVectorQXGL p = at;
    p.w = 1.0f;
    SetBasePosQuick(p);
    // With setYaw false the yaw argument is ignored and the boss keeps the heading of its earlier
    // placement, as the repeats do.
    if (setYaw) rot.y = yaw;
}

void CST1BOSSAI::StartRecordByHand(const St1BossMotionSeq& r) {
    // The new clock starts where the old motion's loops ended, not at the frame that noticed it,
    // so lateness does not add up. If the old motion started at 70 and ran one loop of 100 frames,
    // the new one starts at 170; noticed at 172, it enters 2 frames in. Both old values must be
    // read before the next lines replace them.
    m_fMotionStart += GetNowFrameLength() * float(m_iMotionLoops);
    m_iMotionLoops = r.loops > 0 ? r.loops : 1;
    const float length = MotionLength(r.motion);
    ChangeSeqMotion(r.motion, length > 0.0f ? (m_fCamFrame - m_fMotionStart) / length : 0.0f);
}

void CST1BOSSAI::RestartIdle() {
    // Picks the idle's entry point so that frame 180 falls on a loop boundary of 75 frames. At
    // frame 35 the remainder is 145, less one loop 70, so motion 40 starts 70 frames in.
    float c = kIdleBase - m_fCamFrame;
    while (c >= kIdleLoop) c -= kIdleLoop;
    m_fMotionStart = c;
    m_iMotionLoops = 1;
    const float length = MotionLength(40);
    ChangeSeqMotion(40, length > 0.0f ? c / length : 0.0f);
}

void CST1BOSSAI::SetLocalState(int local) {
    // The numbers run on across the areas: 0 to 3 are AREA01's placing, walk, loop and attack, 4
    // and 5 the slope's two halves, 6 to 9 AREA04 and 10 to 13 AREA06 in AREA01's order.
    m_iPrevLocalState = m_iLocalState;
    m_iLocalState = local;
    switch (local) {
    // The attack follows the loop record. The first pass of visit 4 has a walk at record 0 and the
    // loop at 1, so its attack is record 2; the other passes open with the loop and attack at
    // record 1. m_pAreaSeq must already point at the right table.
    case 3: m_pMotionSeq = m_pAreaSeq + (m_bSecond01 || m_iVisit != 4 ? 1 : 2); break;
    case 5: m_pMotionSeq = m_AREA03tbl; break;
    case 9: m_pMotionSeq = m_pAreaSeq + (m_bSecond04 ? 1 : 2); break;
    case 13:
        // The tables are named outright instead of going through m_pAreaSeq, because AREA06 moves
        // that pointer on by one record during visit 8.
        if (m_iVisit == 8)
            m_pMotionSeq = m_bSecond06 ? m_AREA06tbl03d + 1 : m_AREA06tbl03c + 2;
        else
            m_pMotionSeq = (m_bSecond06 ? m_AREA06tbl03b : m_AREA06tbl03a) + 1;
        break;
    // Other states only change the number; their caller has started the motion itself.
    default: return;
    }
    SetMotionManage();
}

void CST1BOSSAI::CalcAreaMoveVal(int area) {
    // These are shifts of m_vBasePos for each pass, set on the first pass and kept for the
    // repeats. An area and visit that match no branch leave the old values standing.
    auto set = [](KfVectorQXGL& v, float x, float y, float z) { v = {x, y, z, 1.0f}; };
    if (area == 0 && (m_iVisit == 0 || m_iVisit == 4)) {
        set(m_vAreaA, 0.0f, 0.0f, 355.5356f);
        if (m_iVisit == 4) set(m_vAreaB, 83.3746f, 0.0f, 447.7669f), set(m_vAreaC, 0.0f, 0.0f, 355.5356f);
    } else if (area == 1 && (m_iVisit == 3 || m_iVisit == 7)) {
        set(m_vAreaA, 83.3746f, 0.0f, 446.5806f);
        set(m_vAreaB, 0.0f, 0.0f, 355.5356f);
    } else if (area == 2 && (m_iVisit == 2 || m_iVisit == 5 || m_iVisit == 6)) {
        set(m_vAreaA, 73.3716f, 3.6602f, 491.989f);
        set(m_vAreaB, 0.0f, 0.0f, 498.9161f);
        set(m_vAreaC, 0.0f, 0.0f, 401.4931f);
    } else if (area == 2 && m_iVisit == 8) {
        set(m_vAreaA, 73.3716f, 3.6602f, 491.989f);
        set(m_vAreaB, 0.0f, 0.0f, 400.3825f);
    }
}

int CST1BOSSAI::AreaWindow(float open, float close, int broken) {
    const float f = m_fCamFrame;
    // Runs once per entry, even if the camera frame jumps past `open`. It comes before the phase
    // test, and m_bOpened stops it from lifting the immortality again after the close.
    if (!m_bOpened && f >= open) {
        m_bOpened = 1;
        OffImmortal(0);
    }
    // Phase 0 is the running script. Any other phase returns 0, so the caller skips its local
    // states and only waits for blocks.
    if (m_iPhase != 0) return 0;
    // A break wins over the close: the area takes the caller's phase, the next block is requested
    // and the boss turns immortal at once. Since the phase is no longer 0, this happens once.
    if (m_bBroken) {
        m_iPhase = broken;
        BossMgr_ReqNextBlock();
        OnImmortal(1);
        return 0;
    }
    if (f >= close) OnImmortal(0);
    return 1;
}

void CST1BOSSAI::AreaCommonInit() {
    // Clears m_bBroken too, so an Init that wants to know whether the last area ended in a break
    // must ask before calling this.
    m_bOpened = m_bStruggled = m_bEating = m_iPhase = m_iStep = m_bBroken = 0;
}

// The grab of AREA01 (0) and AREA04 (1).
void CST1BOSSAI::GrabStep(int area) {
    const Grab& g = area == 0 ? kGrab01[m_iVisit == 4 ? 1 : 0] : kGrab04;
    const float f = m_fCamFrame;
    const int block = Block();
    // An unbroken grab goes 0, 1, 3, 4. ReleaseCatchMsg jumps to 2 when a player breaks free, and
    // the path is then 2, 20 and phase 100, which passes over the damage in step 3.
    switch (m_iStep) {
    case 0:
        if (f < g.catchAt) break;
        if (area == 0) OffLeftHand();
        Catch(g.rank, g.hold);
        catching = 1;
        jumping = 1;
        m_iStep = 1;
        break;
    case 1:
        // When the hold has ended elsewhere the step stays here instead of running on to the
        // damage; ReleaseCatchMsg is what moves it to 2.
        if (!catching) break;
        if (area == 0) OnLeftHand();
        if (f >= g.releaseAt) {
            ReleaseCatch();
            m_iStep = 3;
        }
        break;
    case 2: {
        const int release = area == 0 ? (block == kBlockST01ABLOCK0103 || block == kBlockST01ABLOCK0503)
                                       : block == (m_iVisit == 7 ? kBlockST01ABLOCK0803 : kBlockST01ABLOCK0403);
        // The release motion waits for the block that shows the players getting free, so it starts
        // with that block's camera and not on the frame of the struggle.
        if (!release) break;
        m_pMotionSeq = area == 0 ? m_AREA01Release : m_AREA04Release;
        SetMotionManage();
        m_iStep = 20;
        break;
    }
    case 3:
        if (f < g.damageAt) break;
        if (area == 0) OffUfrSlaver();
        EnemyMgr_SetPlayerDamage(kBothPlayers, g.attack, nullptr);
        // A hit that lands ends the run of broken grabs, so the next grab uses its normal rank
        // again.
        s_iGachatimes = 0;
        m_iStep = 4;
        break;
    case 4:
        if (area == 0) {
            if (block == (m_iVisit == 4 ? kBlockST01ABLOCK0501 : kBlockST01ABLOCK0101)) {
                m_bSecond01 = 1;
                SetState(ST1BOSS_AREA01, STATELV_NORMAL);
            }
        } else if (f >= 1100.0f) {
            m_iPhase = 1;
        }
        break;
    case 20:
        if (f >= 35.0f) {
            PlaceAt(m_vBasePos, 0, false);
            m_iPhase = 100;
        }
        break;
    default: break;
    }
    // A nonzero SetMotionManage is taken as the end of the sequence. AREA04 changes the phase only
    // from 0, so a 100 set by step 20 in this same call survives.
    if (MotionEnded() && SetMotionManage()) {
        if (area == 0)
            m_iPhase = 10000;
        else if (m_iPhase == 0)
            m_iPhase = 1;
    }
}

// ---- wait, prestart ---------------------------------------------------------------------------

void CST1BOSSAI::ST1BOSS_WAIT_Init() {
    // The spawn point is saved before the state moves straight on to the prestart, which leaves
    // the other two functions of the wait with nothing to do.
    m_vBasePos = basePos;
    m_fRestoreCoord = m_vBasePos.x;
    SetState(ST1BOSS_PRESTART, STATELV_NORMAL);
}
void CST1BOSSAI::ST1BOSS_WAIT_Exec() {}
void CST1BOSSAI::ST1BOSS_WAIT_Exit() {}

void CST1BOSSAI::ST1BOSS_PRESTART_Init() {
    PlaceAt({5.3582f, 0.0f, -217.7553f, 1.0f}, 0, true);
    m_pMotionSeq = m_PRESTARTtbl;
    SetMotionManage();
}
void CST1BOSSAI::ST1BOSS_PRESTART_Exec() {
    if (Block() != kBlockST01ABLOCK0101) return;
    // The visit is set before SetState because the area's Init and tables depend on it. The route
    // is 0 AREA01, 1 AREA03, 2 AREA06, then forks by block: 3 AREA04, 4 AREA01, 5 AREA06, or 6
    // AREA06, 7 AREA04, 8 AREA06.
    m_iVisit = 0;
    SetState(ST1BOSS_AREA01, STATELV_NORMAL);
}
void CST1BOSSAI::ST1BOSS_PRESTART_Exit() { s_iGachatimes = 0; }

// ---- AREA01: the one-handed grab --------------------------------------------------------------

void CST1BOSSAI::CalcOneHandedSetPos() {
    const float f = m_fCamFrame;
    // Only a repeat, which follows a grab that was broken or played out, may carry the count on.
    if (!m_bSecond01) s_iGachatimes = 0;
    if (m_iVisit == 0) {
        // The shift is worked out on the first entry only; later entries reuse it and lift the
        // immortality that Init has just set.
        if (m_iArea01Entries == 0)
            CalcAreaMoveVal(0);
        else
            OffImmortal(0);
        PlaceAt(m_vBasePos, 0, false);
        m_fRestoreCoord = m_vBasePos.x;
        // The boss is placed at the old base first, then the base moves on by 355.5356 in z. The
        // placements after the grab and the next entry use the moved base, so swapping these steps
        // would start the boss one shift too far.
        m_vBasePos = {m_vBasePos.x + m_vAreaA.x, m_vBasePos.y + m_vAreaA.y, m_vBasePos.z + m_vAreaA.z, 1.0f};
        ++m_iArea01Entries;
        m_bBroken = m_iPhase = m_iStep = 0;
        m_pAreaSeq = m_AREA01tbla;
        m_fMotionStart = 0.0f;
        m_iMotionLoops = m_pAreaSeq[0].loops;
        const float length = MotionLength(m_pAreaSeq[0].motion);
        ChangeSeqMotion(m_pAreaSeq[0].motion, length > 0.0f ? f / length : 0.0f);
        SetLocalState(2);
        new CST1BOSSUFR_WATER(this, &drawMatrix, GetDispModel());
        return;
    }
    if (!m_bSecond01) {
        // Called every frame in local state 0, so returning here is how visit 4 waits for its
        // entry.
        if (f < 190.0f) return;
        const KfVectorQXGL at = FromCamera(-78.01691f, kBaseDrop, -68.52545f);
        PlaceAt(at, 0, true);
        // The 83.3746 is the sideways part of m_vAreaB, which the base is moved by just below.
        m_fRestoreCoord = at.x + 83.3746f;
        CalcAreaMoveVal(0);
        m_vBasePos = {m_vBasePos.x + m_vAreaB.x, m_vBasePos.y + m_vAreaB.y, m_vBasePos.z + m_vAreaB.z, 1.0f};
        m_pAreaSeq = m_AREA01tblb;
        // Motion 14 starts 120 frames in: its clock began 120 frames before frame 190.
        const float length = MotionLength(14);
        m_fMotionStart = 190.0f - kWalkIn;
        m_iMotionLoops = 1;
        // At frame 193 this gives (3 + 120) / length, the same as measuring from the start of 70
        // stored above, so StartRecordByHand later finds the right end of the walk.
        ChangeSeqMotion(14, length > 0.0f ? (f - 190.0f) / length + kWalkIn / length : 0.0f);
        SetLocalState(1);
        return;
    }
    PlaceAt(FromCamera(5.74f, kBaseDrop, -102.46295f), 0, false);
    // m_vAreaC was filled in by the first pass of this visit; a repeat does not compute it.
    m_vBasePos = {m_vBasePos.x + m_vAreaC.x, m_vBasePos.y + m_vAreaC.y, m_vBasePos.z + m_vAreaC.z, 1.0f};
    m_pAreaSeq = m_AREA01tblc;
    m_fMotionStart = 0.0f;
    m_iMotionLoops = m_pAreaSeq[0].loops;
    const float length = MotionLength(42);
    ChangeSeqMotion(42, length > 0.0f ? f / length : 0.0f);
    SetLocalState(2);
    // Init made the boss immortal and the table opens visit 4 only at frame 360; a repeat may be
    // hit at once.
    OffImmortal(0);
}

void CST1BOSSAI::ST1BOSS_AREA01_Init() {
    // Coming back from the swallow, the area goes on with the step, phase and motion it had; a
    // fresh start here would lose them.
    if (m_bBackFromEat) return;
    // Still the previous area's result, so this has to stand before AreaCommonInit.
    if (m_bBroken) {
        OpenCancelWindow(1.0f);
        m_bGaugeShowReq = 1, m_bGaugeHideReq = 0, m_fGaugeDelay = 0.0f;
    }
    AreaCommonInit();
    SoundAREA0102Init();
    m_iLocalState = 0;
    m_bHpDisp = 1;
    OnImmortal(1);
}

void CST1BOSSAI::ST1BOSS_AREA01_Exec() {
    const Grab& g = kGrab01[m_iVisit == 4 ? 1 : 0];
    const float f = m_fCamFrame;
    const int block = Block();
    if (!m_bBroken) SoundAREA0102Exec(f, unsigned(m_bStruggled), m_iVisit, 0);
    // Read before AreaWindow and the steps can change it, so a phase set in this frame is first
    // acted on in the next.
    const int phase = m_iPhase;
    if (AreaWindow(g.open, g.close, m_iVisit == 4 ? (block == kBlockST01ABLOCK0503 ? 33 : 3) : 2)) {
        switch (m_iLocalState) {
        case 0: CalcOneHandedSetPos(); break;
        case 1:
            if (!MotionEnded()) break;
            StartRecordByHand(m_pAreaSeq[1]);
            SetLocalState(2);
            break;
        case 2: {
            if (!MotionEnded()) break;
            // Visit 4's first pass has its walk in record 0, so its loop count is in record 1.
            const int record = m_iVisit == 4 && !m_bSecond01 ? 1 : 0;
            if (LoopCount() >= m_pAreaSeq[record].loops)
                SetLocalState(3);
            else
                new CST1BOSSUFR_WATER(this, &drawMatrix, GetDispModel());
            break;
        }
        case 3: GrabStep(0); break;
        default: break;
        }
    }
    switch (phase) {
    case 2:
        if (block == kBlockST01ABLOCK0103 && f >= 120.0f) {
            PlaceAt(m_vBasePos, 0, false);
            m_fMotionStart = f;
            m_iMotionLoops = 1;
            const float length = MotionLength(40);
            // At frame 120, the earliest possible, motion 40 is entered 55 frames in.
            ChangeSeqMotion(40, length > 0.0f ? (f - 65.0f) / length : 0.0f);
            m_iPhase = 22;
        }
        break;
    case 22:
        if (block == kBlockST01ABLOCK0201) {
            m_iVisit = 1;
            SetState(ST1BOSS_AREA03, STATELV_NORMAL);
        }
        break;
    case 3:
    case 33:
        if (block == kBlockST01ABLOCK0601) {
            // The frame from which the drop-kick's repeats time their loop. The first pass uses
            // the table's startAt instead.
            m_fKickSync = 180.0f;
            m_bSecond06 = 0;
            m_iVisit = 5;
            SetState(ST1BOSS_AREA06, STATELV_NORMAL);
        }
        break;
    case 100:
        // Keeps the boss idling in motion 40 until the release block has reached frame 35.
        if (MotionEnded()) ChangeSeqMotion(40, 0.0f);
        if ((block == kBlockST01ABLOCK0103 || block == kBlockST01ABLOCK0503) && f >= 35.0f) {
            RestartIdle();
            PlaceAt(m_vBasePos, 0, false);
            m_iPhase = 101;
        }
        break;
    case 101:
    // 101 comes from a broken grab, 10000 from one played to its end. Both wait for the area's
    // opening block to come round and run it again as a second pass.
    case 10000:
        if (block == (m_iVisit == 4 ? kBlockST01ABLOCK0501 : kBlockST01ABLOCK0101)) {
            m_bSecond01 = 1;
            SetState(ST1BOSS_AREA01, STATELV_NORMAL);
        }
        break;
    default: break;
    }
}
void CST1BOSSAI::ST1BOSS_AREA01_Exit() {}

// ---- AREA03: the slope ------------------------------------------------------------------------

void CST1BOSSAI::ST1BOSS_AREA03_Init() {
    if (m_bBackFromEat) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    new CST1BOSSUFR_SLOPESPLASH(this, &unit, 0);
    SoundAREA03Init();
    OpenCancelWindow(3.0f);
    PlaceAt(m_vBasePos, 0, false);
    m_iPhase = m_iStep = m_bBroken = 0;
    m_bOpened = m_bStruggled = m_bEating = 0;
    // The slope has no opening and closing frames: the boss can be hit from the start, and
    // AreaWindow is not used.
    OnImmortal(0);
    ShowCancelGauge();
    m_bGaugeHideReq = 1, m_bGaugeShowReq = 0, m_fGaugeDelay = 180.0f;
    m_fMotionStart = 0.0f;
    m_iMotionLoops = 1;
    const float length = MotionLength(38);
    ChangeSeqMotion(38, length > 0.0f ? m_fCamFrame / length : 0.0f);
    m_iLocalState = 4;
}

void CST1BOSSAI::ST1BOSS_AREA03_Exec() {
    const float f = m_fCamFrame;
    const int block = Block();
    SoundAREA03Exec(f, unsigned(m_bStruggled));
    switch (m_iPhase) {
    case 0:
        if (m_iLocalState == 4) {
            if (f >= 630.0f) {
                SetLocalState(5);
                m_iStep = -1;
                // The second half is played from a point measured from the base, not from the
                // camera, with the boss turned round.
                const KfVectorQXGL at = {m_vBasePos.x + 220.4885f, m_vBasePos.y + kBaseDrop, m_vBasePos.z + 564.2159f, 1.0f};
                PlaceAt(at, kYawBack, true);
            }
            break;
        }
        if (m_iLocalState != 5) break;
        switch (m_iStep) {
        case -1:
            if (f >= 650.0f) {
                // Sent 10 frames before the catch at 660.
                ArticleMgr_MessageArticleFromID(BossMgr_GetCurrentLoopID(), kMsgSlopeArticle, 0);
                m_iStep = 0;
            }
            break;
        case 0:
            if (f >= 660.0f) {
                // Goes past GrabRank: this grab always has rank 10 and does not count towards the
                // fixed gauge.
                if (pPlayerMgr) pPlayerMgr->CatchPlayer(kBothPlayers, 8, 10, 2.0f, 174.0f, -1, -1, -1, -1.0f);
                Tell(kBothPlayers, kMsgGrabBegins);
                catching = 1;
                jumping = 1;
                m_iStep = 1;
            }
            break;
        case 1:
            // If a player has broken free, ReleaseCatchMsg has already left phase 0, so neither
            // this release nor the damage at 850 is reached.
            if (catching && f >= 825.0f) {
                ReleaseCatch();
                m_iStep = 3;
            }
            break;
        case 3:
            if (f >= 850.0f) {
                EnemyMgr_SetPlayerDamage(kBothPlayers, 17, nullptr);
                s_iGachatimes = 0;
                m_iStep = 4;
            }
            break;
        case 4:
            if (f >= 958.0f) m_iStep = 5;
            break;
        default: break;
        }
        if (MotionEnded() && SetMotionManage()) {
            m_iPhase = 1;
            BossMgr_ReqNextBlock();
        }
        break;
    case 1:
        // Reached from the finished sequence and from a broken grab alike; the motion now playing,
        // the release in the second case, must end before the next area may start.
        if (MotionEnded()) m_iPhase = 2;
        break;
    case 2:
        if (block == kBlockST01ABLOCK0301) {
            m_iVisit = 2;
            m_bSecond06 = 0;
            m_fKickSync = 190.0f;
            SetState(ST1BOSS_AREA06, STATELV_NORMAL);
        }
        break;
    default: break;
    }
}
void CST1BOSSAI::ST1BOSS_AREA03_Exit() { s_iGachatimes = 0; }

// ---- AREA04: the two-handed grab --------------------------------------------------------------

void CST1BOSSAI::CalcTwoHandedSetPos() {
    const float f = m_fCamFrame;
    if (!m_bSecond04) s_iGachatimes = 0;
    if (!m_bSecond04) {
        if (f < 170.0f) return;
        const KfVectorQXGL at =
            m_iVisit == 7 ? FromCamera(-62.27417f, kBaseDrop, 78.60651f) : FromCamera(-62.27411f, kBaseDrop, 78.015564f);
        PlaceAt(at, kYawSide, true);
        m_fRestoreCoord = at.z - 83.3746f;
        CalcAreaMoveVal(1);
        // The boss stands a quarter turn round, so its forward shift goes to x and its sideways
        // shift is taken from z: x gains 446.5806 and z loses 83.3746.
        m_vBasePos.x += m_vAreaA.z;
        m_vBasePos.z -= m_vAreaA.x;
        m_pAreaSeq = m_AREA04tbl04a;
        const float length = MotionLength(14);
        m_fMotionStart = 170.0f - kWalkIn;
        m_iMotionLoops = 1;
        ChangeSeqMotion(14, length > 0.0f ? (f - 170.0f) / length + kWalkIn / length : 0.0f);
        SetLocalState(7);
        return;
    }
    PlaceAt(FromCamera(-103.8987f, kBaseDrop, m_iVisit == 7 ? -5.5f : -6.0f), 0, false);
    m_vBasePos.x += m_vAreaB.z;
    m_pAreaSeq = m_AREA04tbl04b;
    // The repeat's clock starts at frame 340, where the table also opens the window, so at 345 the
    // loop is 5 frames in.
    m_fMotionStart = 340.0f;
    m_iMotionLoops = m_pAreaSeq[0].loops;
    const float length = MotionLength(42);
    ChangeSeqMotion(42, length > 0.0f ? (f - 340.0f) / length : 0.0f);
    SetLocalState(8);
    OffImmortal(0);
}

void CST1BOSSAI::ST1BOSS_AREA04_Init() {
    if (m_bBackFromEat) return;
    // Must come before AreaCommonInit, which clears m_bBroken.
    if (m_bBroken) OpenCancelWindow(m_iVisit == 7 ? 1.0f : 2.0f);
    m_bGaugeShowReq = 1, m_bGaugeHideReq = 0, m_fGaugeDelay = 0.0f;
    AreaCommonInit();
    SoundAREA04ABInit();
    m_iLocalState = 6;
    OnImmortal(1);
}

void CST1BOSSAI::ST1BOSS_AREA04_Exec() {
    const float f = m_fCamFrame;
    const int block = Block();
    if (!m_bBroken) SoundAREA04ABExec(f, unsigned(m_bStruggled), 0, unsigned(m_bSecond04));
    const int repeat = m_iVisit == 7 ? kBlockST01ABLOCK0801 : kBlockST01ABLOCK0401;
    const int phase = m_iPhase;
    if (AreaWindow(kGrab04.open, kGrab04.close, 5)) {
        switch (m_iLocalState) {
        case 6: CalcTwoHandedSetPos(); break;
        case 7:
            if (!MotionEnded()) break;
            StartRecordByHand(m_pAreaSeq[1]);
            SetLocalState(8);
            break;
        case 8: {
            if (!MotionEnded()) break;
            // The first pass has its walk in record 0 and its loop in record 1; a repeat starts
            // with the loop.
            const int record = m_bSecond04 ? 0 : 1;
            if (LoopCount() >= m_pAreaSeq[record].loops) SetLocalState(9);
            break;
        }
        case 9: GrabStep(1); break;
        default: break;
        }
    }
    switch (phase) {
    case 1:
    case 101:
        if (block == repeat) {
            m_bSecond04 = 1;
            SetState(ST1BOSS_AREA04, STATELV_NORMAL);
        }
        break;
    case 5:
        // The visit tells the two routes through this area apart: 3 goes on to the second AREA01,
        // 7 to the last AREA06.
        if (m_iVisit == 3 && block == kBlockST01ABLOCK0501) {
            m_iVisit = 4;
            m_bSecond01 = 0;
            SetState(ST1BOSS_AREA01, STATELV_NORMAL);
        } else if (m_iVisit == 7 && block == kBlockST01ABLOCK0901) {
            m_iVisit = 8;
            m_bSecond06 = 0;
            m_fKickSync = 190.0f;
            SetState(ST1BOSS_AREA06, STATELV_NORMAL);
        }
        break;
    case 100:
        if (MotionEnded()) ChangeSeqMotion(40, 0.0f);
        if (block == (m_iVisit == 7 ? kBlockST01ABLOCK0803 : kBlockST01ABLOCK0403) && f >= 35.0f) {
            RestartIdle();
            PlaceAt(m_vBasePos, 0, false);
            m_iPhase = 101;
        }
        break;
    default: break;
    }
}
void CST1BOSSAI::ST1BOSS_AREA04_Exit() {}

// ---- AREA06: the drop-kick --------------------------------------------------------------------

void CST1BOSSAI::CalcDropKickSetPos() {
    const Kick& k = KickOf(m_iVisit);
    const float f = m_fCamFrame;
    if (!m_bSecond06) {
        if (f < k.startAt) return;
        const KfVectorQXGL at = FromCamera(k.x, kBaseDrop, k.z);
        // Placed ahead of the camera (visits 5 and 8) it faces back at it, as behind it (2, 6).
        PlaceAt(at, k.z < 0.0f ? 0 : kYawBack, true);
        m_fRestoreCoord = m_iVisit == 2 ? at.x - 3.0f : m_iVisit == 5 ? at.x + 1.5f : m_iVisit == 8 ? at.x + 80.0f : at.x;
        // Visit 8 alone walks in. It starts motion 13 as if 120 frames had passed, then goes
        // through local state 11; the other visits start in the loop.
        if (m_iVisit == 8) {
            m_pAreaSeq = m_AREA06tbl03c;
            m_fMotionStart = 190.0f - kWalkIn;
            m_iMotionLoops = 1;
            const float length = MotionLength(13);
            ChangeSeqMotion(13, length > 0.0f ? (f - 190.0f) / length + kWalkIn / length : 0.0f);
            SetLocalState(11);
            return;
        }
        CalcAreaMoveVal(2);
        m_pAreaSeq = m_AREA06tbl03a;
        m_fMotionStart = k.startAt;
        m_iMotionLoops = 4;
        const float length = MotionLength(44);
        ChangeSeqMotion(44, length > 0.0f ? (f - k.startAt) / length : 0.0f);
        SetLocalState(12);
        return;
    }
    PlaceAt(FromCamera(k.x2, kBaseDrop, k.z2), 0, false);
    m_pAreaSeq = m_iVisit == 8 ? m_AREA06tbl03d : m_AREA06tbl03b;
    // Set by the area that led here, before its SetState, and the same for each repeat of the
    // visit.
    m_fMotionStart = m_fKickSync;
    m_iMotionLoops = 3;
    const float length = MotionLength(44);
    ChangeSeqMotion(44, length > 0.0f ? (f - m_fKickSync) / length : 0.0f);
    SetLocalState(12);
    OffImmortal(0);
}

void CST1BOSSAI::ST1BOSS_AREA06_Init() {
    // Stands before the early return, so the cue flag is cleared on the way back from the swallow
    // as well.
    m_bKickCue = 0;
    if (m_bBackFromEat) return;
    if (m_bBroken) OpenCancelWindow(m_iVisit == 2 ? 3.0f : m_iVisit == 6 ? 2.0f : 0.0f);
    m_bCancelGaugeShown = 1;
    Sprite(kBossSprGaugeFrame).SetAnimBankNo(Bank(0, 3));
    Sprite(kBossSprGaugeFrame).SetLoop(true);
    Sprite(kBossSprGaugeFill).SetAnimBankNo(Bank(0, 3));
    AreaCommonInit();
    SoundAREA0607Init();
    m_iLocalState = 10;
    OnImmortal(1);
}

void CST1BOSSAI::ST1BOSS_AREA06_Exec() {
    const Kick& k = KickOf(m_iVisit);
    const float f = m_fCamFrame;
    const int block = Block();
    if (!m_bBroken) SoundAREA0607Exec(f, unsigned(m_bStruggled), 1, m_iVisit, unsigned(m_bSecond06));
    const int phase = m_iPhase;
    if (AreaWindow(k.open, k.close, 5)) {
        switch (m_iLocalState) {
        case 10: CalcDropKickSetPos(); break;
        case 11:
            if (!MotionEnded()) break;
            StartRecordByHand(m_pAreaSeq[1]);
            SetLocalState(12);
            // Moves on to the loop record so that local state 12 can read record 0 on every visit.
            m_pAreaSeq = m_AREA06tbl03c + 1;
            break;
        case 12:
            if (!MotionEnded() || LoopCount() < m_pAreaSeq[0].loops) break;
            m_iStep = 0;
            SetLocalState(13);
            break;
        case 13:
            if (!m_bKickCue && f >= k.cue) {
                m_bKickCue = 1;
                PlayDropKick();
            }
            // Both tests run in one call, so a camera frame that jumps past the hit still deals
            // it, and m_iStep keeps it to one. On visit 2 the steps fall at 490, 520 and 530.
            if (m_iStep == 0 && f >= k.hit - 30.0f) m_iStep = 1;
            if (m_iStep == 1 && f >= k.hit) {
                EnemyMgr_SetPlayerDamage(kBothPlayers, 21, nullptr);
                s_iGachatimes = 0;
                m_iStep = 2;
                PlayDown();
            }
            // Leaving phase 0 makes AreaWindow return 0, so the kick is not run again while phase
            // 1 waits for the repeat block.
            if (m_iStep == 2 && f >= k.hit + 10.0f) m_iPhase = 1;
            break;
        default: break;
        }
    }
    switch (phase) {
    case 1:
        if (block == k.repeat) {
            m_bSecond06 = 1;
            SetState(ST1BOSS_AREA06, STATELV_NORMAL);
        }
        break;
    case 5:
        if (MotionEnded()) SetMotionManage();
        if (m_iVisit == 2 && block == kBlockST01ABLOCK0401) {
            m_iVisit = 3;
            m_bSecond04 = 0;
            SetState(ST1BOSS_AREA04, STATELV_NORMAL);
        } else if (m_iVisit == 2 && block == kBlockST01ABLOCK0701) {
            m_iVisit = 6;
            m_bSecond06 = 0;
            m_fKickSync = 190.0f;
            SetState(ST1BOSS_AREA06, STATELV_NORMAL);
        } else if (m_iVisit == 5 || m_iVisit == 8) {
            // These visits end their route. Phase 6 has no case, so the script starts nothing more
            // from here.
            m_iPhase = 6;
        } else if (m_iVisit == 6 && block == kBlockST01ABLOCK0702) {
            m_iVisit = 7;
            m_bSecond04 = 0;
            SetState(ST1BOSS_AREA04, STATELV_NORMAL);
        }
        break;
    default: break;
    }
}
void CST1BOSSAI::ST1BOSS_AREA06_Exit() {}

// ---- the swallow, the epilogue ----------------------------------------------------------------

void CST1BOSSAI::ST1BOSS_SUBWEAPON_Init() {}
// Init and Exit leave the area's step, phase and motion clock alone, which the areas rely on when
// m_bBackFromEat lets them go on.
void CST1BOSSAI::ST1BOSS_SUBWEAPON_Exit() {}

void CST1BOSSAI::ST1BOSS_EPILOGUE_Init() {
    SetBossHpDisp(0, 0);
    // A fixed point in the world, unlike the areas' placements from the camera.
    PlaceAt({-2.3575f, 0.0f, 159.5872f, 1.0f}, 0, true);
    m_fMotionStart = 0.0f;
    m_iMotionLoops = 1;
    ChangeMotion(30, 0, 0.0f, 1.0f, -1, 0);
    m_iMotionNo = 30;
    StopChain();
    m_iMotionFlagWord = 1;
    PlayDead();
    // Cleared on entry so that Exec can play the fall's sound once, at the first frame from 270
    // on.
    m_abOnce[kSt1BossOnceDown] = 0;
}
void CST1BOSSAI::ST1BOSS_EPILOGUE_Exec() {
    if (m_fCamFrame >= 270.0f && !m_abOnce[kSt1BossOnceDown]) {
        m_abOnce[kSt1BossOnceDown] = 1;
        PlayDown();
    }
}
void CST1BOSSAI::ST1BOSS_EPILOGUE_Exit() {}

// ---- a player broke free ----------------------------------------------------------------------

void CST1BOSSAI::ReleaseCatchMsg() {
    // Handed to the areas' sound scripts each frame until the next fresh Init clears it.
    m_bStruggled = 1;
    PlayDamage();
    switch (state) {
    case ST1BOSS_AREA01:
        OnLeftHand();
        OffUfrSlaver();
        [[fallthrough]];
    case ST1BOSS_AREA04:
        // Drops a break that came in with the struggle; otherwise AreaWindow would leave for the
        // next area and step 2 would not run.
        m_bBroken = 0;
        OnImmortal(1);
        m_iStep = 2;
        BossMgr_BossCatchCancel();
        break;
    case ST1BOSS_AREA03:
        // Ends the slope's steps at once. Unlike the other two grabs there is no repeat: the
        // release motion plays out and phase 2 waits for the drop-kick's block.
        m_iPhase = 1;
        BossMgr_BossCatchCancel();
        m_pMotionSeq = m_AREA03Release;
        SetMotionManage();
        m_iMotionFlagWord = 1;
        Tell(kBothPlayers, kMsgGrabEnds);
        PlayChain();
        break;
    default: break;
    }
}
