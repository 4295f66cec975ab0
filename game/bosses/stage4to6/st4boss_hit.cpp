// The stage-4 boss's weak point: what a hit counts against the running attack's cancel amount
// (by part, state, players and game rank), the cancel it reaches, the sparks and the wobbles
// the hits leave, and the weak-point marker with the cancel gauge.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st4boss.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

// Turns hits on the boss into progress toward cancelling its attack and into visible feedback.
// ColliHitMsg prices a hit through HitTableValue, drains m_fCancelGauge and, once that is used up,
// raises the flags that make AttackMayLand refuse the strike. The same hit can leave a spark and
// start the wobble values, which DecayWobbles steps down and St4BossCallback applies to the
// model's nodes once SetUserCallBack has registered it. MarkerAndGauge shows the marker and gauge
// under the same two conditions that let a hit count: no guard and an open cancel window.
const float St4BossDifficultyTable0101[2][16] = {
    {175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 125, 120, 115, 110, 107, 104},
    {110, 105, 100, 95, 90, 88, 85, 83, 80, 78, 75, 73, 70, 68, 65, 62}};
// Matches the first area-1 table through rank 11 and then falls more slowly: one player gets 117
// instead of 115 at rank 12, while the two-player row first differs at rank 14, 66 against 65.
const float St4BossDifficultyTable0102[2][16] = {
    {175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 125, 120, 117, 115, 112, 110},
    {110, 105, 100, 95, 90, 88, 85, 83, 80, 78, 75, 73, 70, 68, 66, 64}};
const float St4BossDifficultyTable0201[2][16] = {
    {185, 180, 175, 170, 165, 165, 160, 160, 155, 155, 150, 150, 145, 140, 135, 130},
    {125, 120, 115, 110, 105, 100, 95, 93, 90, 87, 85, 83, 80, 78, 76, 74}};
const float St4BossDifficultyTable0202[2][16] = {
    {265, 260, 255, 250, 245, 240, 235, 235, 230, 230, 225, 225, 220, 215, 210, 205},
    {165, 160, 155, 150, 147, 145, 142, 140, 137, 135, 132, 130, 127, 125, 122, 120}};
const float St4BossDifficultyTable0301[2][16] = {
    {160, 160, 155, 155, 150, 150, 145, 145, 140, 140, 135, 135, 130, 130, 125, 125},
    {107, 105, 102, 100, 97, 95, 92, 90, 87, 85, 82, 80, 77, 75, 72, 70}};
const float St4BossDifficultyTable0302[2][16] = {
    {230, 225, 225, 220, 220, 215, 215, 210, 210, 205, 205, 200, 200, 195, 195, 190},
    {135, 135, 130, 130, 125, 125, 125, 120, 120, 120, 115, 115, 110, 110, 105, 105}};

CST4BOSSAI* CST4BOSSAI::s_callbackOwner = nullptr;

namespace {

constexpr int kPartBlast = -1;
// A blast counts 2400 whatever the state or rank, far above the largest table entry of 265, and a
// hit away from the weak point counts a flat 10.
constexpr float kOtherPart = 10.0f, kBlast = 2400.0f, kOtherState = 120.0f;
constexpr int kMsgHit = 9, kMsgRankUp = 2;
constexpr int kWeakSpark = 0, kBodySpark = 1;
constexpr float kBodyWobbleFrames = 20.0f, kBodyWobbleAgain = 10.0f;
constexpr float kWeakWobbleAgain = 0.22f, kWeakWobbleDecay = 0.9f, kWeakWobbleGone = 0.01f;
constexpr int kWobbleTurn = 256;
// The area-1 table changes when the arena reaches this block.
constexpr int kArea1SecondBlock = 70;

// The marker's and gauge's banks: opening, closing; the fill's run and the frame's opening.
int Opening() { return CBossBase::Bank(0, 3); }
int Closing() { return CBossBase::Bank(2, 5); }
int FrameOpening() { return CBossBase::Bank(1, 4); }

void Play(CCsPlayer& p, int bank) {
    p.SetAnimBankNo(bank);
    p.SetFrame(0.0f);
    p.SetLoop(false);
}

int ToWord(int a) { return int(int16_t(uint16_t(a))); }

}  // namespace

// The value falls, or at least never rises, with rank, and the two-player row is lower, so both
// make a cancel take more hits. For a budget of 1000 at damage rate 1 in the first part of area 1,
// one player needs 6 weak-point hits at rank 0 (175 each) and 10 at rank 15 (104 each).
float CST4BOSSAI::HitTableValue() const {
    const int two = pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2 ? 1 : 0;
    int r = GmMgr_GetGameDifficulty();
    // The rank indexes 16 columns, so it is clamped to 0..15 before any table is read.
    if (r < 0) r = 0;
    if (r > 15) r = 15;
    switch (state) {
    case ST4BOSS_AREA01:
        return (BossMgr_GetBossStageState() < kArea1SecondBlock ? St4BossDifficultyTable0101
                                                                  : St4BossDifficultyTable0102)[two][r];
    case ST4BOSS_AREA02:
        return (m_iSubState <= 16 ? St4BossDifficultyTable0201 : St4BossDifficultyTable0202)[two][r];
    case ST4BOSS_AREA03:
        return (m_iSubState <= 29 ? St4BossDifficultyTable0301 : St4BossDifficultyTable0302)[two][r];
    default: return kOtherState;
    }
}

void CST4BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    CEnemyBase::ColliHitMsg(hit);
    float d = 0.0f;
    bool counted = false, bodyWobble = false, weakWobble = false;
    if (hit->kind == kHitMsgDamage) {
        if (hit->part == kPartBlast) {
            counted = !m_bGuard;
            if (counted) d = kBlast * m_fDamageRate;
        } else {
            const bool weak = hit->part == kSt4BossWeakPart;
            counted = !m_bGuard;
            if (counted) d = (weak ? HitTableValue() : kOtherPart) * m_fDamageRate;
            // Sparks and wobbles depend on m_bHitEffect alone, so a guarded hit that counts
            // nothing can still show them.
            if (m_bHitEffect) {
                Spark(hit, weak ? kWeakSpark : kBodySpark);
                (weak ? weakWobble : bodyWobble) = true;
            }
        }
        // Its hit points never fall: the line tells what the hit counted.
        PfTraceEvent("hit", "slot=%d id=%d type=%d player=%d part=%d damage=%.2f hp=%.2f", poolSlot, spawnId, typeId,
                     hit->player, hit->part, d, hp);
    }
    if (counted && BossMgr_CanBossAttackCancel() == 1) {
        const float total = m_fCancelGaugeMax;
        // A non-zero clamp is a floor, as a fraction of the budget, that hits can't push the gauge
        // below. With total 1000, gauge 300, clamp 0.25 and d 120, the result would be 0.18, so d
        // becomes 300 - 250 = 50. At or below the floor d comes out zero or negative, and the
        // 0.001 test then drops the hit.
        if (m_fDamageClamp != 0.0f && total > 0.0f && (m_fCancelGauge - d) / total < m_fDamageClamp)
            d = m_fCancelGauge - m_fDamageClamp * total;
        if (d > 0.001f) {
            if (damageEnable) {
                // Strictly less: a hit equal to the remaining gauge already reaches the cancel.
                if (d < m_fCancelGauge) {
                    m_fCancelGauge -= d;
                } else {
                    m_bCancelReached = 1;
                    m_fCancelGauge = 0.0f;
                    m_fCancelHp = hp;
                    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
                    if (m_bCancelGaugeShown && fill.GetAnimBankNo() == Opening()) fill.SetFrame(fill.GetEndFrame());
                }
            }
            // m_bCancelReport latches the cancel, so the boss manager and game manager are told
            // once even if more hits arrive while it stays set.
            if (!m_bCancelReport && m_bCancelReached) {
                m_fCancelHp = hp;
                m_bCancelReport = 1;
                PfTraceEvent("cancel", "block=%d", BossMgr_GetBossStageState());
                BossMgr_BossAttackCancel();
                GmMgr_NotifyMessage(kMsgRankUp);
            }
        }
    }
    // A new shake starts only when half or less of the last one is left, so rapid fire doesn't
    // keep resetting it to its first frame.
    if (bodyWobble && m_fBodyWobble <= kBodyWobbleAgain) {
        m_fBodyWobble = kBodyWobbleFrames;
        m_vBodyWobble[0] = 1.5f - 3.0f * Kov4RandomF();
        m_vBodyWobble[1] = 0.8f - 1.6f * Kov4RandomF();
        m_vBodyWobble[2] = 0.2f - 0.4f * Kov4RandomF();
    }
    // The envelope needs 15 decay steps from 1.0 to fall to 0.22, and until then further hits
    // leave the targets alone. Target 0 lies in -12800..-4609 and so always turns the same way;
    // the other three lie in -4096..4095 and can go either way.
    if (weakWobble && m_fWeakWobble <= kWeakWobbleAgain) {
        m_fWeakWobble = 1.0f;
        m_iWobbleTarget[0] = int(Kov4RandomI() & 0x1FFF) - 12800;
        for (int i = 1; i < 4; ++i) m_iWobbleTarget[i] = int(Kov4RandomI() & 0x1FFF) - 4096;
    }
    if (hit->kind == kHitMsgDamage && hit->part != kPartBlast && pPlayerMgr)
        pPlayerMgr->SendMessage(hit->player, kMsgHit, 0, 0);
}

// Builds a matrix at the hit position, turned by the yaw and pitch of the hit direction, and hands
// it to the effect pool.
void CST4BOSSAI::Spark(const HitMsgParam* hit, int trunk) {
    const float x = hit->dir[0], y = hit->dir[1], z = hit->dir[2];
    const int yaw = KfArcTan2(x, z);
    float c;
    int pitch;
    // Picks whichever of z and x is the larger horizontal component, so the pitch is never worked
    // out from one near zero. Angles count 0x10000 to a full turn.
    if (((yaw + 0x2000) & 0x4000) == 0) {
        c = KfCos(yaw);
        pitch = KfArcTan2(-y * c, z);
    } else {
        c = KfSin(yaw);
        pitch = KfArcTan2(-y * c, x);
    }
    // A negative c flips both arctangent arguments and puts the pitch half a turn off. For
    // direction (0, 1, -1) the yaw is 0x8000 and the raw pitch 0x6000; taking off 0x8000 gives
    // -0x2000, the same tilt as for (0, 1, 1).
    if (c < 0.0f) pitch = ToWord(pitch - 0x8000);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL at = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f};
    KfSetMatrixTranslation(&m, &at);
    KfRotateMatrixY(&m, &m, yaw);
    KfRotateMatrixX(&m, &m, pitch);
    PoolEffect(trunk, m, kEnvGameScene);
}

// The body wobble counts down by elapsed frame time, while the weak-point envelope and angles move
// a fixed amount per call, so this must run once per frame to keep their pace.
void CST4BOSSAI::DecayWobbles() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    m_fBodyWobble -= step;
    if (m_fBodyWobble < 0.0f) m_fBodyWobble = 0.0f;
    m_fWeakWobble *= kWeakWobbleDecay;
    if (m_fWeakWobble < kWeakWobbleGone) m_fWeakWobble = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Each angle chases its target scaled by the fading envelope, at most 256 units per call.
        // From rest, a target of -12800 therefore peaks near -3250 around the 13th call, where the
        // two meet, and then eases back.
        const int target = int(float(m_iWobbleTarget[i]) * m_fWeakWobble);
        int& a = m_iWobbleAngle[i];
        if (a < target)
            a = a + kWobbleTurn < target ? a + kWobbleTurn : target;
        else if (a > target)
            a = a - kWobbleTurn > target ? a - kWobbleTurn : target;
    }
}

// While a cancel is possible the hold is refilled on every call, so the gauge opens only when the
// hold had run out. Once the window shuts, the marker closes at once but the gauge stays for the
// hold time, and a window that reopens within it doesn't replay the opening.
void CST4BOSSAI::MarkerAndGauge() {
    CCsPlayer& marker = m_sprite[kBossSprMarker1];
    CCsPlayer& frame = m_sprite[kBossSprGaugeFrame];
    CCsPlayer& fill = m_sprite[kBossSprGaugeFill];
    if (!m_bGuard && BossMgr_CanBossAttackCancel() == 1) {
        const int show = CheckWeakDispMotion();
        if (!show && m_bMarkerOpen) {
            Play(marker, Closing());
            m_bMarkerOpen = 0;
        } else if (show && !m_bMarkerOpen) {
            m_pMarker = &marker;
            m_bMarkerDisp = 1;
            m_iMarkerNode = kSt4BossWeakNode;
            m_vMarkerOffset = {0.0f, 0.0f, 0.0f, 1.0f};
            Play(marker, Opening());
            m_bMarkerOpen = 1;
        }
        if (m_fGaugeHold <= 0.0f) {
            m_bCancelGaugeShown = 1;
            Play(frame, FrameOpening());
            fill.SetAnimBankNo(Opening());
            fill.SetFrame(0.0f);
            fill.SetAnimBankNo(FrameOpening());
            fill.SetFrame(0.0f);
        }
        m_fGaugeHold = kSt4BossGaugeHold;
        return;
    }
    if (m_bMarkerOpen) {
        Play(marker, Closing());
        m_bMarkerOpen = 0;
    }
    if (m_fGaugeHold > 0.0f) {
        m_fGaugeHold -= FrameRateMgr_GetDiffByVcntf();
        if (m_fGaugeHold <= 0.0f) {
            Play(frame, Closing());
            Play(fill, Closing());
            m_fGaugeHold = 0.0f;
        }
    }
}

// Works from the motion and frame now playing, with -1 standing for no motion. The tests run in
// order, and a motion that none of them hides shows the marker.
int CST4BOSSAI::CheckWeakDispMotion() {
    const int m = GetMotion() ? m_motionNo : -1;
    const float f = GetFrameNo();
    if (m == 19 || m == 17) {
        // Scenery between the camera and the weak point hides it.
        KfVectorQXGL eye, weak;
        if (CamCtrlMgr_GetCamPosition(&eye)) {
            GetNodePos(weak, kSt4BossWeakNode);
            weak.w = 1.0f;
            ZvCollisionLine line;
            ZvCollisionGetSegment(&line, &eye, &weak);
            if (CBgColliMgr::CheckCollision(&line, 1, eColOrder_1, 1)) return 0;
        }
    }
    if (m == 10 && f >= 40.0f && f <= 90.0f) return 0;
    if (m_iSubState == 11 || (m_iSubState == 17 && m == 11)) return 0;
    // Motion 13 shows the marker only strictly between frames 34 and 66.
    if (m == 13) return f > 34.0f && f < 66.0f ? 1 : 0;
    return 1;
}

void CST4BOSSAI::SetUserCallBack() {
    QbObject3D* disp = GetDispModel();
    if (!disp) return;
    // The node callback is static and gets no boss, so it finds its data here; the pointer holds
    // one boss, the last to register.
    s_callbackOwner = this;
    QbCallbackSetModelFunction(&CST4BOSSAI::St4BossCallback);
    for (int n : {kSt4BossBodyNode, kSt4BossWeakNode, kSt4BossCentreNode}) disp->AddCallback(n, 0);
}

void CST4BOSSAI::St4BossCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    CST4BOSSAI* b = s_callbackOwner;
    if (!b || !matrix) return;
    if (node == kSt4BossBodyNode && b->m_fBodyWobble > 0.0f) {
        const float t = b->m_fBodyWobble / kBodyWobbleFrames;
        // 196608 is three full turns, so the shake swings three times over its 20 frames. It
        // starts from zero offset, and the factor t shrinks it to nothing by the end.
        const float s = t * KfSin(int(t * 196608.0f));
        const KfVectorQXGL v = {b->m_vBodyWobble[0] * s, b->m_vBodyWobble[1] * s, b->m_vBodyWobble[2] * s, 1.0f};
        KfTranslateMatrix(matrix, matrix, &v);
    } else if (node == kSt4BossWeakNode && b->m_fWeakWobble > 0.0f) {
        KfRotateMatrixZ(matrix, matrix, b->m_iWobbleAngle[0]);
        KfRotateMatrixY(matrix, matrix, b->m_iWobbleAngle[1]);
    } else if (node == kSt4BossCentreNode && b->m_fWeakWobble > 0.0f) {
        KfRotateMatrixX(matrix, matrix, -b->m_iWobbleAngle[2]);
        KfRotateMatrixZ(matrix, matrix, b->m_iWobbleAngle[3]);
    }
}
