// The stage-1 boss arena: its state table, the section INIT blocks and the table driver.
#include "game/bosses/common/boss_stage_st1a.h"

#include "game/bosses/common/boss_services.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/core/game_math.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"

// Plays the stage-1 arena as a chain of sections whose positions are sums of these per-repeat
// offsets. An INIT block clears the old pieces, builds new ones around the section's repeat
// counter, starts the camera and hands over to playing blocks, which run StateTableProc each frame
// until a table row fires. A repeat row raises the counter, so the same INIT then builds one
// offset further on, and the origins of later sections move with it. BeginSection has to run
// before any piece is placed, because it clears the background and may swap the loop ids.
const KfVectorQXGL St01Block01OffsetVec = {0.0f, 0.0f, 355.5356f, 1.0f};
const KfVectorQXGL St01Block03OffsetVec = {0.0f, 0.0f, -401.4931f, 1.0f};
const KfVectorQXGL St01Block04OffsetVec = {355.5356f, 0.0f, 0.0f, 1.0f};
const KfVectorQXGL St01Block05OffsetVec = {0.0f, 0.0f, 355.5356f, 1.0f};
const KfVectorQXGL St01Block06OffsetVec = {0.0f, 0.0f, 401.4931f, 1.0f};
const KfVectorQXGL St01Block07OffsetVec = {0.0f, 0.0f, -401.4931f, 1.0f};
const KfVectorQXGL St01Block08OffsetVec = {355.5356f, 0.0f, 0.0f, 1.0f};
const KfVectorQXGL St01Block09OffsetVec = {0.0f, 0.0f, 401.4931f, 1.0f};

namespace {

// The table's conditions (what makes a row fire).
enum {
    kCondAttackCancel = 0,  // F >= A; an attack cancel switches the camera
    kCondAttackCancelOnly = 1,  // only after an attack cancel, once F >= A
    kCondCatchCancel = 2,   // F >= A; a catch cancel switches the camera
    kCondFrame = 3,         // F >= A
    kCondMotionEnd = 4,     // F >= M
    // Conditions 5 and 6 are opposites once the motion has ended: a block that holds both leaves
    // on that frame, either onward or back to its INIT block.
    kCondEndAndNext = 5,    // F >= M with the next-block request
    kCondEndNoNext = 6,     // F >= M without it: the section repeats
    kCondEndAndPick = 7,    // F >= M with the request: block A or B at random
    kCondNext = 8,          // the next-block request
};
constexpr float kCancelBlendFrames = 20.0f;
constexpr float kModeBlendFrames = 10.0f;
constexpr int kCamModeFixed = 0;
// Which loop id a background set's pieces carry.
enum { kIdNone, kIdCurrent, kIdOther };

KfVectorQXGL Times(const KfVectorQXGL& v, int n) { return {v.x * float(n), v.y * float(n), v.z * float(n), 1.0f}; }
KfVectorQXGL Plus(const KfVectorQXGL& a, const KfVectorQXGL& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 1.0f}; }
const KfVectorQXGL kWorldOrigin = {0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Rows of one block are tried from top to bottom and the first that fires wins, so their order
// matters. In ST01ABLOCK0101 the cancel row at 300 stands before the plain row at 366: an attack
// cancel changes the camera to entry 12 and leads to ST01ABLOCK0103, while without one the motion
// runs on to 366 and ST01ABLOCK0102 follows. The two Can functions read the same rows, so a cancel
// row added here also makes that block report the cancel as possible.
const St1BossStateRow St1BossStateTable[kSt1BossStateRows] = {
    {kBlockST01AEVENT, kCondNext, 0, 0, -1, -1, kBlockST01ABLOCK01INIT},
    {kBlockST01ABLOCK0101, kCondAttackCancelOnly, 300, 0, 111, 12, kBlockST01ABLOCK0103},
    {kBlockST01ABLOCK0101, kCondFrame, 366, 0, -1, -1, kBlockST01ABLOCK0102},
    {kBlockST01ABLOCK0102, kCondCatchCancel, 620, 0, 111, 14, kBlockST01ABLOCK0103},
    {kBlockST01ABLOCK0103, kCondEndAndNext, 0, 0, -1, -1, kBlockST01ABLOCK02INIT},
    {kBlockST01ABLOCK0103, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK01INIT},
    {kBlockST01ABLOCK0201, kCondCatchCancel, 835, 0, 111, 29, kBlockST01ABLOCK0202},
    {kBlockST01ABLOCK0202, kCondMotionEnd, 0, 0, -1, -1, kBlockST01ABLOCK03INIT},
    {kBlockST01ABLOCK0301, kCondAttackCancel, 448, 0, 111, 31, kBlockST01ABLOCK0302},
    {kBlockST01ABLOCK0302, kCondEndAndPick, kBlockST01ABLOCK04INIT, kBlockST01ABLOCK07INIT, -1, -1, 0},
    {kBlockST01ABLOCK0302, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK03INIT},
    {kBlockST01ABLOCK0401, kCondAttackCancelOnly, 640, 0, 111, 33, kBlockST01ABLOCK0403},
    {kBlockST01ABLOCK0401, kCondFrame, 806, 0, -1, -1, kBlockST01ABLOCK0402},
    {kBlockST01ABLOCK0402, kCondCatchCancel, 960, 0, 111, 34, kBlockST01ABLOCK0403},
    {kBlockST01ABLOCK0403, kCondEndAndNext, 0, 0, -1, -1, kBlockST01ABLOCK05INIT},
    {kBlockST01ABLOCK0403, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK04INIT},
    {kBlockST01ABLOCK0501, kCondAttackCancelOnly, 660, 0, 111, 36, kBlockST01ABLOCK0503},
    {kBlockST01ABLOCK0501, kCondFrame, 726, 0, -1, -1, kBlockST01ABLOCK0502},
    {kBlockST01ABLOCK0502, kCondCatchCancel, 980, 0, 111, 37, kBlockST01ABLOCK0503},
    {kBlockST01ABLOCK0503, kCondEndAndNext, 0, 0, -1, -1, kBlockST01ABLOCK06INIT},
    {kBlockST01ABLOCK0503, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK05INIT},
    {kBlockST01ABLOCK0601, kCondAttackCancel, 438, 0, -1, -1, kBlockST01ABLOCK0602},
    {kBlockST01ABLOCK0602, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK06INIT},
    {kBlockST01ABLOCK0701, kCondAttackCancel, 448, 0, 111, 40, kBlockST01ABLOCK0702},
    {kBlockST01ABLOCK0702, kCondEndAndNext, 0, 0, -1, -1, kBlockST01ABLOCK08INIT},
    {kBlockST01ABLOCK0702, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK07INIT},
    {kBlockST01ABLOCK0801, kCondAttackCancelOnly, 640, 0, 111, 42, kBlockST01ABLOCK0803},
    {kBlockST01ABLOCK0801, kCondFrame, 806, 0, -1, -1, kBlockST01ABLOCK0802},
    {kBlockST01ABLOCK0802, kCondCatchCancel, 960, 0, 111, 43, kBlockST01ABLOCK0803},
    {kBlockST01ABLOCK0803, kCondEndAndNext, 0, 0, -1, -1, kBlockST01ABLOCK09INIT},
    {kBlockST01ABLOCK0803, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK08INIT},
    {kBlockST01ABLOCK0901, kCondAttackCancel, 618, 0, -1, -1, kBlockST01ABLOCK0902},
    {kBlockST01ABLOCK0902, kCondEndNoNext, 0, 0, -1, -1, kBlockST01ABLOCK09INIT},
};

CBossStage_St1a::CBossStage_St1a(MlTask* parent)
    : CBossStageBase(parent), m_vCamOffset{0.0f, 0.0f, 0.0f, 1.0f}, m_iCount01(0), m_iCount03(0), m_iCount04(0),
      m_iCount05(0), m_iCount06(0), m_iCount07(0), m_iCount08(0), m_iCount09(0) {
    // The first dispatch passes through ST01AINIT and ST01AEVENTINIT into ST01AEVENT within one
    // frame, since each INIT block returns 1. The arena then waits there for the next-block
    // request.
    ChangeBlock(kBlockST01AINIT);
}

int CBossStage_St1a::CanBossAttackCancel() {
    // Only the block and the condition are compared, so the answer stays 1 for the whole block,
    // whatever the camera frame and even after a cancel has been reported.
    for (const St1BossStateRow& r : St1BossStateTable)
        if (r.block == m_iBlockID && (r.cond == kCondAttackCancel || r.cond == kCondAttackCancelOnly)) return 1;
    return 0;
}

int CBossStage_St1a::CanBossCatchCancel() {
    for (const St1BossStateRow& r : St1BossStateTable)
        if (r.block == m_iBlockID && r.cond == kCondCatchCancel) return 1;
    return 0;
}

void CBossStage_St1a::Kill() {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    ArticleMgr_KillArticleAll();
    UfrPlyMgr_KillUfrPlayAll();
    CBossStageBase::Kill();
}

void CBossStage_St1a::StartCamera(int bank, int entry, unsigned interpolate, float frames) {
    // Rows with bank and entry -1 end here without touching the camera, so the table driver may
    // call this without checking first.
    if (pCamCtrlMgr && bank >= 0 && entry >= 0) pCamCtrlMgr->SetCamMotion(bank, entry, interpolate, frames, &m_vCamOffset, 0);
}

int CBossStage_St1a::StateTableProc(int* counter) {
    // Frame and length are read once, so all rows of a pass judge the same moment. A row that
    // starts another motion also fires and returns, so these values are not used after the change;
    // the next block's pass reads them again.
    const float f = CamCtrlMgr_GetCamMotionFrame(), m = CamCtrlMgr_GetMaxCamMotionFrame();
    for (const St1BossStateRow& r : St1BossStateTable) {
        if (r.block != m_iBlockID) continue;
        const bool camera = r.bank >= 0 && r.entry >= 0;
        int next = r.next;
        bool fire = false;
        switch (r.cond) {
        case kCondAttackCancel:
        case kCondCatchCancel: {
            int& req = r.cond == kCondAttackCancel ? m_bAttackCancelReq : m_bCatchCancelReq;
            int& latch = r.cond == kCondAttackCancel ? m_bAttackCancelLatch : m_bCatchCancelLatch;
            // The request is turned into the latch on each pass, even before frame A, so a cancel
            // reported at frame 100 still counts at frame 448. The row fires at A with or without
            // a cancel; the latch decides only whether the camera cuts to the row's motion or the
            // running one goes on.
            if (req) latch = 1, req = 0;
            fire = f >= r.a;
            if (fire && latch && camera) StartCamera(r.bank, r.entry, 0, 0.0f);
            break;
        }
        case kCondAttackCancelOnly:
            // A report before frame A is only latched, because fire stays false, and the second
            // branch cuts to the other motion once the frame is reached. With A at 300, a cancel
            // at frame 120 waits until 300 and cuts without a blend, while one at 330 blends over
            // 20 frames at once.
            if (!m_bAttackCancelLatch && m_bAttackCancelReq) {
                // Reported after the frame: the other motion blends in at once.
                m_bAttackCancelLatch = 1;
                m_bAttackCancelReq = 0;
                fire = f >= r.a;
                if (fire) StartCamera(r.bank, r.entry, 1, kCancelBlendFrames);
            } else if (m_bAttackCancelLatch && f >= r.a) {
                fire = true;
                StartCamera(r.bank, r.entry, 0, 0.0f);
            }
            break;
        case kCondFrame: fire = f >= r.a; break;
        case kCondMotionEnd: fire = f >= m; break;
        case kCondEndAndNext: fire = f >= m && m_bNextBlockReq; break;
        case kCondEndNoNext:
            fire = f >= m && !m_bNextBlockReq;
            // The counter goes up before ChangeBlock, so the INIT block that runs next in the same
            // frame already builds for the new repeat. Blocks of parts that do not repeat pass
            // null.
            if (fire && counter) ++*counter;
            break;
        case kCondEndAndPick:
            fire = f >= m && m_bNextBlockReq;
            // Here a and b hold block ids, not frames; ids up to 95 are exact in a float, so the
            // casts return them unchanged. An odd random number takes a, an even one b, and the
            // row's own next of 0 is replaced.
            if (fire) next = (Kov4RandomI() & 1) ? int(r.a) : int(r.b);
            break;
        case kCondNext: fire = m_bNextBlockReq != 0; break;
        default: break;
        }
        if (fire) return ChangeBlock(next);
    }
    return 0;
}

// ---- origins and pieces -----------------------------------------------------------------------

KfVectorQXGL CBossStage_St1a::Origin02() const { return Times(St01Block01OffsetVec, m_iCount01); }
// Each origin adds the repeats of the sections before it on the route. After two repeats of
// section 01 and one of section 03, section 04 starts at z = 2 * 355.5356 - 401.4931 = 309.5781.
// The counters must therefore keep their values after their section is left.
KfVectorQXGL CBossStage_St1a::Origin04() const { return Plus(Origin02(), Times(St01Block03OffsetVec, m_iCount03)); }
KfVectorQXGL CBossStage_St1a::Origin05() const { return Plus(Origin04(), Times(St01Block04OffsetVec, m_iCount04)); }
KfVectorQXGL CBossStage_St1a::Origin06() const { return Plus(Origin05(), Times(St01Block05OffsetVec, m_iCount05)); }
// Section 07 starts where section 03 does.
KfVectorQXGL CBossStage_St1a::Origin08() const { return Plus(Origin02(), Times(St01Block07OffsetVec, m_iCount07)); }
KfVectorQXGL CBossStage_St1a::Origin09() const { return Plus(Origin08(), Times(St01Block08OffsetVec, m_iCount08)); }

void CBossStage_St1a::BeginSection(bool updateLoop, bool makeBoth) {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    // Both ids let go before either is told to make its collision again. The messages have to go
    // out before UpdateLoopID, since they address the ids as the last section left them: after a
    // swap, the id told here to make its collision is the other id.
    ArticleMgr_MessageArticleFromID(m_iCurrentLoopID, kSt1aMsgLetGoCollision, 0);
    ArticleMgr_MessageArticleFromID(m_iOtherLoopID, kSt1aMsgLetGoCollision, 0);
    ArticleMgr_MessageArticleFromID(m_iCurrentLoopID, kSt1aMsgMakeCollision, 0);
    if (makeBoth) ArticleMgr_MessageArticleFromID(m_iOtherLoopID, kSt1aMsgMakeCollision, 0);
    if (updateLoop) UpdateLoopID();
    // Reports and requests count for one pass of a section. A next-block request kept from the
    // last pass would make the new one leave at its first motion end, without waiting for a new
    // request.
    m_bAttackCancelLatch = m_bCatchCancelLatch = 0;
    m_bAttackCancelReq = m_bCatchCancelReq = 0;
    m_bNextBlockReq = 0;
}

void CBossStage_St1a::Piece(int set, const KfVectorQXGL& at, int pass, int idKind) {
    if (!pBgMgr) return;
    KfVectorQXGL p = at;
    const int id = idKind == kIdCurrent ? m_iCurrentLoopID : idKind == kIdOther ? m_iOtherLoopID : 0;
    pBgMgr->AddBgSet(set, &p, pass, id, 0);
}

KfVectorQXGL CBossStage_St1a::LoopPieces(int set, const KfVectorQXGL& origin, const KfVectorQXGL& v, int count,
                                         int from, int to, int lowest, bool firstAsPassZero) {
    // When all indices are skipped the origin is returned, so a caller can still hang its next set
    // on the result.
    KfVectorQXGL last = origin;
    // With count 2 and a range of 1 to 3, index 1 gets pass 0 and no id, index 2 pass 1 and the
    // current id, index 3 pass 2 and the other id. On the next repeat the swap makes that other id
    // current, so the piece at index 3 is placed again under the id it had while it was ahead.
    for (int i = from; i <= to; ++i) {
        if (i < lowest) continue;
        last = Plus(origin, Times(v, i));
        if (i < count || (firstAsPassZero && i == 0 && count == 0))
            Piece(set, last, 0, kIdNone);
        else if (i == count)
            Piece(set, last, 1, kIdCurrent);
        else
            Piece(set, last, 2, kIdOther);
    }
    return last;
}

int CBossStage_St1a::StartSection(const KfVectorQXGL& offset, int entry, float start, int next) {
    // The offset is stored first because StartCamera passes it on, and motions started later by
    // cancel rows use it too, so they play at the same repeat. The jump to a start frame must
    // follow the start of the motion it applies to.
    m_vCamOffset = offset;
    StartCamera(kSt1aCameraBank, entry, 0, 0.0f);
    if (start >= 0.0f && pCamCtrlMgr) pCamCtrlMgr->SetCamMotionFrame(start, 0, 0.0f);
    return ChangeBlock(next);
}

int CBossStage_St1a::LastSection(int* counter) {
    // This is tested before the table, so the boss's defeat ends the section at any frame instead
    // of waiting for the motion to finish.
    if (EnemyMgr_GetBossNowHP() <= 0.0f) return ChangeBlock(kBlockST01AENDINIT);
    return StateTableProc(counter);
}

// ---- blocks -----------------------------------------------------------------------------------

int CBossStage_St1a::ST01AINIT_func() {
    m_iCount01 = m_iCount03 = m_iCount04 = m_iCount05 = m_iCount06 = m_iCount07 = m_iCount08 = m_iCount09 = 0;
    m_iCurrentLoopID = kBossLoopIdFirst;
    m_iOtherLoopID = kBossLoopIdSecond;
    ArticleMgr_KillArticleAll();
    BossMgr_InitDiamante();
    if (pBossMgr)
        for (int slot = 0; slot < 2; ++slot)
            pBossMgr->SetDiamante(slot, kSt1aEffectBank, kSt1aEffectData[slot], kSt1aEffectResource[slot]);
    return ChangeBlock(kBlockST01AEVENTINIT);
}

int CBossStage_St1a::ST01AEVENTINIT_func() {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    Piece(1, kWorldOrigin, 1, kIdCurrent);
    Piece(2, kWorldOrigin, 1, kIdCurrent);
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(kCamModeFixed, 1, kModeBlendFrames);
    return ChangeBlock(kBlockST01AEVENT);
}

int CBossStage_St1a::ST01ABLOCK01INIT_func() {
    const int c = m_iCount01;
    // The event block placed sets 1 and 2 under the current id, so the first pass leaves the ids
    // unswapped. It puts both sets back with pass 0 and no id, and one more set 2 ahead under the
    // other id; swapping starts with the first repeat.
    BeginSection(c != 0, false);
    if (c == 0) Piece(1, kWorldOrigin, 0, kIdNone);
    LoopPieces(2, kWorldOrigin, St01Block01OffsetVec, c, c - 1, c + 1, 0, true);
    return StartSection(Times(St01Block01OffsetVec, c), 10, -1.0f, kBlockST01ABLOCK0101);
}

int CBossStage_St1a::ST01ABLOCK02INIT_func() {
    BeginSection(true, false);
    const KfVectorQXGL o = Origin02();
    Piece(2, o, 0, kIdNone);
    Piece(3, o, 1, kIdCurrent);
    Piece(4, o, 2, kIdOther);
    return StartSection(o, 28, -1.0f, kBlockST01ABLOCK0201);
}

int CBossStage_St1a::ST01ABLOCK0201_func() {
    if (CamCtrlMgr_GetCamMotionFrame() >= kSt1aReflectFrame && pReflectMgr) {
        ReflectPlane plane;
        int env = 0, mask = 0;
        // The height test makes this happen once: after the plane has been lowered to -32.5 it is
        // below zero, and later frames leave it alone.
        if (pReflectMgr->IsReflect(0, &env, &mask, &plane) && plane.point.y >= 0.0f) {
            plane.point.y = kSt1aReflectHeight;
            pReflectMgr->ChangeReflectParam(&plane, 0);
        }
    }
    return StateTableProc(nullptr);
}

int CBossStage_St1a::ST01ABLOCK03INIT_func() {
    const int c = m_iCount03;
    BeginSection(true, false);
    const KfVectorQXGL o = Origin02();
    if (c == 0) Piece(3, o, 0, kIdNone);
    const KfVectorQXGL at = LoopPieces(4, o, St01Block03OffsetVec, c, c - 1, c, 0, false);
    Piece(5, at, 1, kIdOther);
    Piece(6, at, 1, kIdOther);
    Piece(8, at, 0, kIdNone);
    // The first pass plays the motion from its beginning; a repeat enters at frame 190 and so
    // skips the opening part.
    return StartSection(Plus(o, Times(St01Block03OffsetVec, c)), 30, c > 0 ? 190.0f : -1.0f, kBlockST01ABLOCK0301);
}

int CBossStage_St1a::ST01ABLOCK04INIT_func() {
    const int c = m_iCount04;
    // The first pass keeps the ids of section 03, whose sets 5 and 6 were placed under the other
    // id. Messaging both ids makes the collision of those parts as well as that of the current
    // ones.
    BeginSection(c != 0, true);
    const KfVectorQXGL o = Origin04();
    if (c == 0)
        for (int set : {5, 6, 8}) Piece(set, o, 0, kIdNone);
    const KfVectorQXGL at = LoopPieces(7, o, St01Block04OffsetVec, c, c - 1, c, 0, false);
    Piece(12, at, 2, kIdOther);
    return StartSection(Plus(o, Times(St01Block04OffsetVec, c)), 32, c > 0 ? 340.0f : 51.0f, kBlockST01ABLOCK0401);
}

int CBossStage_St1a::ST01ABLOCK05INIT_func() {
    const int c = m_iCount05;
    BeginSection(true, false);
    const KfVectorQXGL o = Origin05();
    // Section 04 put set 12 ahead under the other id. The swap has just made that id current, so
    // the same set returns under it with pass 1.
    if (c == 0) {
        Piece(7, o, 0, kIdNone);
        Piece(12, o, 1, kIdCurrent);
    }
    const KfVectorQXGL at = LoopPieces(13, o, St01Block05OffsetVec, c, c - 1, c, 0, false);
    Piece(14, at, 2, kIdOther);
    Piece(15, at, 2, kIdOther);
    return StartSection(Plus(o, Times(St01Block05OffsetVec, c)), 35, c > 0 ? 360.0f : 51.0f, kBlockST01ABLOCK0501);
}

int CBossStage_St1a::ST01ABLOCK06INIT_func() {
    const int c = m_iCount06;
    BeginSection(true, false);
    const KfVectorQXGL o = Origin06();
    if (c == 0) {
        Piece(13, o, 0, kIdNone);
        Piece(14, o, 1, kIdCurrent);
    }
    // The range runs one past the counter, so another set 15 stands ahead for the next repeat.
    LoopPieces(15, o, St01Block06OffsetVec, c, c - 1, c + 1, 0, false);
    return StartSection(Plus(o, Times(St01Block06OffsetVec, c)), 38, c > 0 ? 180.0f : 41.0f, kBlockST01ABLOCK0601);
}

int CBossStage_St1a::ST01ABLOCK07INIT_func() {
    const int c = m_iCount07;
    // The ids start swapping only at c = 2. At c = 0 just set 8 carries an id, the other one, and
    // at c = 1 the first loop piece takes the current id.
    BeginSection(c >= 2, true);
    const KfVectorQXGL o = Origin02();
    if (c == 0)
        for (int set : {4, 5, 6}) Piece(set, o, 0, kIdNone);
    else if (c == 1)
        Piece(6, o, 0, kIdNone);
    // With 1 as the lowest index the piece at the origin is left to the code above. At c = 0
    // nothing is placed here and set 8 goes to the origin itself.
    const KfVectorQXGL at = LoopPieces(6, o, St01Block07OffsetVec, c, c - 1, c, 1, false);
    Piece(8, at, 2, kIdOther);
    return StartSection(Plus(o, Times(St01Block07OffsetVec, c)), 39, c > 0 ? 190.0f : 51.0f, kBlockST01ABLOCK0701);
}

int CBossStage_St1a::ST01ABLOCK08INIT_func() {
    const int c = m_iCount08;
    BeginSection(true, false);
    const KfVectorQXGL o = Origin08();
    if (c == 0) Piece(8, o, 1, kIdCurrent);
    const KfVectorQXGL at = LoopPieces(9, o, St01Block08OffsetVec, c, c - 1, c, 0, false);
    Piece(10, at, 2, kIdOther);
    return StartSection(Plus(o, Times(St01Block08OffsetVec, c)), 41, c > 0 ? 340.0f : 51.0f, kBlockST01ABLOCK0801);
}

int CBossStage_St1a::ST01ABLOCK09INIT_func() {
    const int c = m_iCount09;
    BeginSection(true, false);
    const KfVectorQXGL o = Origin09();
    if (c == 0) {
        Piece(9, o, 0, kIdNone);
        Piece(10, o, 1, kIdCurrent);
    }
    LoopPieces(11, o, St01Block09OffsetVec, c, c - 1, c + 1, 0, false);
    return StartSection(Plus(o, Times(St01Block09OffsetVec, c)), 44, c > 0 ? 360.0f : 51.0f, kBlockST01ABLOCK0901);
}

int CBossStage_St1a::ST01AENDINIT_func() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(kCamModeFixed, 1, kModeBlendFrames);
    return ChangeBlock(kBlockST01AEND);
}

int CBossStage_St1a::ST01AEND_func() {
    // ChangeBlock set the timer to 0 on entry, so the wait counts from this block alone. Setting
    // the request instead of the end lets the rest of the frame run first.
    if (m_fBlockTimer >= kSt1aEndFrames) m_bEndReq = 1;
    return 0;
}
