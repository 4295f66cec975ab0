// The stage-1 boss's motion sequencer: its sequence tables, the effect each record starts, the
// motion changes timed to the camera motion's frame with the chain rattling on the chain
// motions, the saliva play it holds, and the four background spheres on its nodes.
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_model.h"

namespace {

// Closes each sequence table. SetMotionManage plays one record per call and carries the motion's
// start frame over from record to record; at this one it returns 1 and does not step past it, so
// further calls give the same answer.
constexpr St1BossMotionSeq kEnd = {-1, -1, 0, -1};
// The nodes the spheres ride, by identifier 0..3.
constexpr int kSphereNode[kSt1BossSpheres] = {153, 101, 65, 39};

}  // namespace

const St1BossMotionSeq CST1BOSSAI::m_PRESTARTtbl[] = {{42, -1, 2000, 100}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA01tbla[] = {{42, -1, 0, 3}, {16, 0, 0, 1}, {17, 2, 0, 1}, {18, 1, 3000, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA01tblb[] = {{14, -1, 0, 1}, {42, -1, 0, 3}, {16, 0, 0, 1},
                                                     {17, 2, 0, 1},  {18, 1, 3000, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA01tblc[] = {{42, -1, 0, 3}, {16, 0, 0, 1}, {17, 2, 0, 1}, {18, 1, 3000, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA01Release[] = {{19, -1, 1, 1}, {40, -1, 0, 10000}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA03tbl[] = {{26, 10, 2, 1}, {27, -1, 0, 1}, {28, -1, 0, 1}, {29, -1, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA03Release[] = {{29, -1, 1, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA04tbl04a[] = {{14, -1, 0, 1}, {42, -1, 0, 3},  {20, 500, 0, 1},
                                                       {22, -1, 0, 1}, {23, -1, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA04tbl04b[] = {{42, -1, 0, 3}, {20, 500, 0, 1}, {22, -1, 0, 1}, {23, -1, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA04Release[] = {{24, -1, 1, 1}, {40, -1, 0, 10000}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA06tbl03a[] = {{44, -1, 0, 4}, {25, 40, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA06tbl03b[] = {{44, -1, 0, 3}, {25, 40, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA06tbl03c[] = {{13, -1, 0, 1}, {44, -1, 0, 3}, {25, 40, 0, 1}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_AREA06tbl03d[] = {{44, -1, 0, 3}, {25, 40, 0, 1}, kEnd};
// Begins with 32, the motion that a cancel out of motion 44 has just started, and then goes back
// to 44.
const St1BossMotionSeq CST1BOSSAI::m_02Down[] = {{32, -1, 1, 1}, {44, -1, 0, 3}, kEnd};
// The three swallow tables differ only in their first motion, 34, 35 or 36, and EatSubweapon picks
// one by the aim.
const St1BossMotionSeq CST1BOSSAI::m_SUBWEAPONtblC[] = {{34, -1, 1, 3}, {40, -1, 0, 10000}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_SUBWEAPONtblL[] = {{35, -1, 1, 3}, {40, -1, 0, 10000}, kEnd};
const St1BossMotionSeq CST1BOSSAI::m_SUBWEAPONtblR[] = {{36, -1, 1, 3}, {40, -1, 0, 10000}, kEnd};

// Static, so there is one such pointer for the class. The effect receives its address, and
// OffUfrSlaver cuts that link.
CST1BOSSUFR_SLAVER* CST1BOSSAI::spSlaver = nullptr;

int CST1BOSSAI::IsChainMotion(int motion) {
    switch (motion) {
    case 13: case 16: case 18: case 19: case 20: case 23: case 24: case 25: case 38: case 40: case 42: case 44:
        return 1;
    default: return 0;
    }
}

// Returns 0 for a motion outside the bank, an entry of another type or one without data, so test
// the result before dividing by it. Frames 10 to 70 give 60.
float CST1BOSSAI::MotionLength(int motion) const {
    if (motion < 0 || DataMgr_GetDataNum(modelBank) <= motion) return 0.0f;
    const QbMotion* m = dynamic_cast<const QbMotion*>(DataMgr_GetData(modelBank, motion));
    if (!m || !m->GetQxMotion()) return 0.0f;
    return float(double(m->GetMaxMotionFrame()) - double(m->GetStartMotionFrame()));
}

void CST1BOSSAI::ChangeSeqMotion(int motion, float ratio) {
    // A ratio past either end (or of a motion without length) starts the motion from its start.
    if (!(ratio >= 0.0f && ratio <= 1.0f)) ratio = 0.0f;
    ChangeMotion(motion, 0, 0.0f, 1.0f, -1, 0);
    // The ratio applies to the motion now playing, so it has to be set after the change.
    SetFramePer(ratio);
    if (IsChainMotion(motion))
        PlayChain();
    else
        StopChain();
    // ColliHitMsg reads this number to decide whether a cancel interrupts the motion.
    m_iMotionNo = motion;
}

void CST1BOSSAI::StartAction(int action) {
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    switch (action) {
    case kSt1ActBreath01: new CST1BOSSUFR_BREATH01(this, &drawMatrix, GetDispModel()); break;
    case kSt1ActBreath02: new CST1BOSSUFR_BREATH02(this, &drawMatrix, GetDispModel()); break;
    case kSt1ActSlaver: spSlaver = new CST1BOSSUFR_SLAVER(this, &drawMatrix, GetDispModel(), &spSlaver); break;
    case kSt1ActClock:
    case kSt1ActClock2:
        // Moves the motion's start to the current camera frame and keeps that frame for a later
        // record in the captured mode.
        m_fCapturedFrame = m_fMotionStart = m_fCamFrame;
        m_iMotionLoops = 1;
        break;
    case kSt1ActDropKick:
    case kSt1ActDropKick2:
        new CST1BOSSUFR_DROPKICK(this, &drawMatrix, GetDispModel());
        new CST1BOSSUFR_FOOTSTAMP(this, &unit, 0);
        break;
    default: break;
    }
}

// Returns 0 after playing a record and moving on to the next, and 1 at the end of the table.
// m_pMotionSeq must point into a table before the call.
int CST1BOSSAI::SetMotionManage() {
    const St1BossMotionSeq& r = *m_pMotionSeq;
    if (r.motion == -1) return 1;
    // The action comes first because the clock actions reset the start and the loop count that the
    // lines below read.
    StartAction(r.action);
    // Taken while the old motion is still playing; after ChangeSeqMotion it would be the new one's
    // length.
    const float ending = GetNowFrameLength() * float(m_iMotionLoops);
    const float length = MotionLength(r.motion);
    float start = 0.0f, ratio = 0.0f;
    bool change = true;
    switch (r.mode) {
    case kSt1SeqCarry:
    case kSt1SeqCarryFlag:
    case kSt1SeqCarryFlag2:
        // The new motion starts where the old one ended, and the camera's lateness is carried into
        // it. With an old start of 100, a length of 60 and one loop, the start is 160; at camera
        // frame 166 a motion of 30 frames begins at ratio 0.2.
        start = m_fMotionStart + ending;
        ratio = (m_fCamFrame - start) / length;
        if (r.mode != kSt1SeqCarry) m_iMotionFlagWord = 1;
        break;
    // The start is computed the same way, but the ratio stays 0, so the motion plays from its
    // beginning even when the change comes late.
    case kSt1SeqRestart: start = m_fMotionStart + ending; break;
    case kSt1SeqCaptured:
        start = m_fCapturedFrame;
        ratio = (start - kSt1SeqCapturedBase) / length;
        break;
    // Sets the motion's start to camera frame 0 as well as the ratio to 0.
    case kSt1SeqFromZero: break;
    // Any other mode leaves the current motion running, yet the record's action has been started
    // and the record is used up.
    default: change = false; break;
    }
    if (change) {
        m_fMotionStart = start;
        m_iMotionLoops = 1;
        // A length of 0 makes the ratio infinite or undefined: ChangeSeqMotion starts it at 0.
        ChangeSeqMotion(r.motion, length > 0.0f ? ratio : 0.0f);
    }
    ++m_pMotionSeq;
    return 0;
}

void CST1BOSSAI::OffUfrSlaver() {
    if (!spSlaver) return;
    spSlaver->Kill();
    // Cuts the dying effect off from spSlaver, which may hold a new effect by the time this one is
    // gone.
    spSlaver->m_ppLink = nullptr;
    spSlaver = nullptr;
}

KfVectorQXGL CST1BOSSAI::GetMouthPos() {
    KfVectorQXGL at = {0.0f, 0.0f, 0.0f, 1.0f};
    // Without a matrix shot the origin is returned, so callers cannot tell that case from a mouth
    // at the origin.
    if (!m_matShot) return at;
    GetNodePos(at, kSt1BossMouthNode);
    at.w = 1.0f;
    return at;
}

void CST1BOSSAI::RefreshSpheres() {
    // Without a shot the spheres keep their last positions.
    if (!m_matShot) return;
    for (int i = 0; i < kSt1BossSpheres; ++i) {
        GetNodePos(m_avSpherePos[i], kSphereNode[i]);
        m_avSpherePos[i].w = 1.0f;
    }
}

void CST1BOSSAI::QueueSpheres() {
    // The flag is set only once the requests are handed over, so a call made without a manager can
    // be repeated later.
    if (m_bSpheresQueued || !g_pCAttackColliMgr) return;
    for (CAttackRequest& r : m_aSphere) g_pCAttackColliMgr->ReqAttack(&r);
    m_bSpheresQueued = 1;
}
