// The ice-rock lines: the path laid out below a hand, the heads walking it and their rocks.
#include "game/bosses/stage4to6/st6boss_icerock.h"

#include <new>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/st6_camera.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/bosses/stage4to6/st6boss_weapon.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/effects/avp_diamante.h"
#include "qxlib/Math/qxmath.h"

namespace {

// Lays a curved path from below a hand towards the players and grows a line of rocks along it.
// IceRockCreate gives the path to a CIceRockHead, which plants the next rock once the newest sets
// m_ready. Head and rocks point at each other, so whichever goes first must clear the other's
// pointer. Hits travel from a rock's ColliHitMsg to the head's Damage, which lowers the line's
// life and the boss's gauge and may end the line.
constexpr int kCueRockRise = St6Cue(0xd), kCueRockBreak = St6Cue(0x1a);
constexpr float kBrokenFrames = 40.0f;
constexpr float kRockMaxDamage = 50.0f;
constexpr int kHandNode[2] = {12, 49};
// The opposite signs mirror a shape between the hands: x 0.4 in the table becomes 12 for hand 0
// and -12 for hand 1.
constexpr float kHandScaleX[2] = {30.0f, -30.0f};
// The path's far end stops this short of the players.
constexpr float kDistanceOffset = 20.0f;
constexpr float kSegmentMin = 0.001f;

struct SRootTable {
    int count;
    float xz[5][2];
};
// The four path shapes in path space: x across (scaled by the hand's side), z towards the players.
const SRootTable kAttackRoot[4] = {
    {2, {{0, 0}, {0, 1.0f}}},
    {3, {{0, 0}, {1.0f, 0.3f}, {0.1f, 1.0f}}},
    {5, {{0, 0}, {0.4f, 0.3f}, {-0.2f, 0.3f}, {0.4f, 0.3f}, {0.1f, 1.0f}}},
    {4, {{0, 0}, {0.4f, 0.5f}, {0, 0.6f}, {0, 1.0f}}},
};

QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }

}  // namespace

// ---- the path -------------------------------------------------------------------------------

void CST6BOSSAI::IceRockCreate(int hand, int root, float life) {
    if (hand < 0 || hand > 1 || root < 0 || root > 3) return;
    const SRootTable& table = kAttackRoot[root];
    const int n = table.count;
    SMovePoint path;
    path.count = n;
    for (int i = 0; i < n; ++i) {
        SPoint& p = path.points[i + 1];
        p.parameter = 0.0f;
        p.position = {table.xz[i][0], 0.0f, table.xz[i][1], 1.0f};
    }
    // A curve segment also needs the point before and the point after it, so the end points are
    // doubled: three table points fill slots 1 to 3, their copies 0 and 4.
    path.points[0] = path.points[1];
    path.points[n + 1] = path.points[n];

    KfVectorQXGL target = {0.0f, 0.0f, 0.0f, 1.0f}, handPoint;
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&target, 2, 1.0f, 0);
    GetNodePos(handPoint, kHandNode[hand]);
    const KfVectorQXGL d = {target.x - handPoint.x, target.y - handPoint.y, target.z - handPoint.z, 0.0f};
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[12] = handPoint.x, m.m[13] = 0.0f, m.m[14] = handPoint.z;
    KfRotateMatrixY(&m, &m, KfArcTan2(d.x, d.z));
    const float length = KfSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    KfMatrixQXGL s;
    KfUnitMatrix(&s);
    // At a distance of 110 the z scale is 90, so shape 0 runs from 0 to 90. The scale has to act
    // before the turn and the move, or it would stretch along the world's axes.
    qxScaleMatrix(Qx(&s), Qx(&s), kHandScaleX[hand], 1.0f, length - kDistanceOffset);
    qxMultiplyMatrix(Qx(&m), Qx(&m), Qx(&s));
    for (int i = 0; i <= n + 1; ++i) KfCalcPoint(&path.points[i].position, &m, &path.points[i].position);
    path.points[0].parameter = path.points[1].parameter = 0.0f;
    // Each parameter is the summed straight-line length up to its point, taken after the transform
    // so that it is in the same units as the head's spacing.
    for (int i = 2; i <= n; ++i)
        path.points[i].parameter =
            path.points[i - 1].parameter + ZvCollisionDistanceP2P(&path.points[i].position, &path.points[i - 1].position);
    new (std::nothrow) CIceRockHead(this, path, life);
}

// ---- the head -------------------------------------------------------------------------------

const CIceRockHead::SInfo CIceRockHead::DefaultInfo = {20.0f};
int CIceRockHead::CreatedNumber = 0;

// m_newest starts at the last slot so that the first Plant wraps to slot 0. That first rock stands
// one spacing along the path, not at its start.
CIceRockHead::CIceRockHead(CST6BOSSAI* boss, const SMovePoint& path, float life)
    : MlTask(boss),
      CWeaponBase(boss, boss->m_weapon),
      m_pBoss(boss),
      m_spacing(DefaultInfo.spacing),
      m_path(path),
      m_distance(0.0f),
      m_total(0.0f),
      m_reached(0),
      m_life(life),
      m_lifeInit(life),
      m_newest(kIceRockSlots - 1),
      m_rock{} {
    ++CreatedNumber;
    const int n = m_path.count;
    for (int i = 2; i <= n && i < kMovePoints; ++i)
        m_total += ZvCollisionDistanceP2P(&m_path.points[i].position, &m_path.points[i - 1].position);
    Plant();
}

// The rocks may outlive the head in the task tree's clean-up: none keeps a link to it.
CIceRockHead::~CIceRockHead() {
    --CreatedNumber;
    for (CIceRock*& r : m_rock)
        if (r) r->m_pHead = nullptr, r = nullptr;
}

// Curves between the first point whose parameter lies beyond the distance and the one before it.
// With parameters 0, 30 and 100 and a distance of 65, i is 3 and the ratio is (65 - 30) / 70 =
// 0.5.
void CIceRockHead::PathPosition(const SMovePoint& path, float distance, KfVectorQXGL& out) {
    const int n = path.count;
    const SPoint* p = path.points;
    // The curve reads p[i + 1] for i up to n, so n + 1 must be a valid index.
    if (n < 1 || n + 1 >= kMovePoints) {
        out = p[0].position;
        return;
    }
    if (distance <= p[1].parameter) {
        out = p[1].position;
        return;
    }
    for (int i = 2; i <= n; ++i) {
        if (!(p[i].parameter > distance)) continue;
        const float span = p[i].parameter - p[i - 1].parameter;
        if (span >= kSegmentMin)
            VectorInterpolateCatmullRom(out, p[i - 2].position, p[i - 1].position, p[i].position, p[i + 1].position,
                                        (distance - p[i - 1].parameter) / span);
        else
            out = p[i - 1].position;
        return;
    }
    out = p[n].position;
}

// With a total of 90, rocks go to 20, 40, 60, 80 and, for 100, to the end point at 90; the next
// call finds 90 < 100 and reports the end instead of planting.
void CIceRockHead::Plant() {
    if (m_total < m_distance) {
        m_reached = 1;
        m_pBoss->IceRockReached();
        return;
    }
    m_newest = (m_newest + 1) % kIceRockSlots;
    if (CIceRock* old = m_rock[m_newest]) {
        // The fifth rock takes the first one's slot. The old rock must lose its link now: once it
        // is out of m_rock, the head's destructor can no longer clear it.
        old->m_pHead = nullptr;
        m_rock[m_newest] = nullptr;
        old->Kill();
    }
    m_distance += m_spacing;
    KfVectorQXGL at;
    PathPosition(m_path, m_distance, at);
    m_rock[m_newest] = new (std::nothrow) CIceRock(m_pBoss, this, at);
}

void CIceRockHead::Main() {
    // m_reached stops the walk for good, so each line tells the boss once.
    if (g_CPauseMgr.IsPause() || m_reached || IsKilled()) return;
    const CIceRock* newest = m_rock[m_newest];
    // A newest rock that could not be made would hold the line still for good.
    if (!newest || newest->m_ready) Plant();
}

void CIceRockHead::Release(CIceRock* rock) {
    for (CIceRock*& r : m_rock)
        if (r == rock) r = nullptr;
}

// The newest is read before the loop because the loop empties its slot too; null comes back if
// that slot was already empty.
CIceRock* CIceRockHead::LetGo() {
    CIceRock* newest = m_rock[m_newest];
    for (CIceRock*& r : m_rock) {
        if (!r) continue;
        r->m_pHead = nullptr;
        if (r != newest) r->Kill();
        r = nullptr;
    }
    return newest;
}

void CIceRockHead::Destroy() {
    // A killed head keeps its weapon slot until it is deleted, so WeaponDestroyAll can reach it
    // again.
    if (IsKilled()) return;
    if (CIceRock* newest = LetGo()) {
        // This rock outlives the head: it only changes state here and kills itself when its effect
        // or its timer ends.
        newest->ChangeBroken();
        SoundMgr_SePlay(kCueRockBreak, 1.0f);
        m_pBoss->CreateEffectTask(newest->m_info.breakTrunk, newest->m_matrix);
    }
    MlTask::Kill();
}

void CIceRockHead::Kill() {
    if (CIceRock* newest = LetGo()) newest->Kill();
    MlTask::Kill();
}

// With 30 life left, a hit of 10 takes 10 off both life and gauge, while a hit of 50 takes 30 off
// the gauge and destroys the line. A hit equal to the life leaves it at 0 without reaching
// Destroy.
void CIceRockHead::Damage(CIceRock* rock, float damage) {
    if (!rock || rock != m_rock[m_newest] || IsKilled()) return;
    if (damage <= m_life) {
        m_life -= damage;
        m_pBoss->CancelGaugeHit(damage);
        return;
    }
    m_pBoss->CancelGaugeHit(m_life);
    m_life = 0.0f;
    Destroy();
}

// ---- the rocks ------------------------------------------------------------------------------

const CIceRock::SInfo CIceRock::DefaultInfo = {15.0f, 7, 8, 10.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 0.0f}};
int CIceRock::m_CreatedNumber = 0;

CIceRock::CIceRock(CST6BOSSAI* boss, CIceRockHead* head, const KfVectorQXGL& at)
    : MlTask(boss),
      CCharaCollision(&m_capsule, kBodyPart),
      m_info(DefaultInfo),
      m_pHead(head),
      m_pBoss(boss),
      m_capsule{},
      m_ready(0),
      m_state(this),
      m_timer(0.0f) {
    ++m_CreatedNumber;
    KfUnitMatrix(&m_matrix);
    m_matrix.m[12] = at.x, m_matrix.m[13] = at.y, m_matrix.m[14] = at.z;
    // The attack scan may see the rock before its first Main.
    PlaceCapsule();
    CameraSwingPlayerDistance(m_matrix);
    SoundMgr_SePlay(kCueRockRise, 1.0f);
    m_state.ChangeNow("CIceRock::Start", &CIceRock::Start_Init, &CIceRock::Start_Exec, nullptr);
}

CIceRock::~CIceRock() {
    --m_CreatedNumber;
    if (m_pHead) m_pHead->Release(this);
}

void CIceRock::PlaceCapsule() {
    const KfVectorQXGL a = {m_info.start[0], m_info.start[1], m_info.start[2], 1.0f};
    const KfVectorQXGL b = {m_info.end[0], m_info.end[1], m_info.end[2], 1.0f};
    KfCalcPoint(&m_capsule.start, &m_matrix, &a);
    KfCalcPoint(&m_capsule.end, &m_matrix, &b);
    m_capsule.radius = m_info.radius;
}

void CIceRock::Start_Init() {
    m_effect.Start(CST6BOSSAI::GetDiamante(), m_info.startTrunk, static_cast<IVehicleMatrix*>(this));
    m_timer = m_info.startTime;
}

// Wait_Init sets m_ready, which lets the head plant the next rock, so startTime sets the line's
// pace: at a step of 1, about one rock every 15 frames.
void CIceRock::Start_Exec() {
    m_timer -= FrameRateMgr_GetDiffByVcntf();
    if (m_timer <= 0.0f) m_state.ChangeNow("CIceRock::Wait", &CIceRock::Wait_Init, nullptr, &CIceRock::Wait_Exit);
}

void CIceRock::ChangeBroken() {
    m_state.ChangeNow("CIceRock::Broken", &CIceRock::Broken_Init, &CIceRock::Broken_Exec, nullptr);
}

void CIceRock::Broken_Init() {
    m_timer = kBrokenFrames;
    m_Disable = 1;
}

void CIceRock::Broken_Exec() {
    if (m_effect.IsEnd()) {
        Kill();
        return;
    }
    m_timer -= FrameRateMgr_GetDiffByVcntf();
    if (m_timer <= 0.0f) Kill();
}

void CIceRock::Main() {
    if (g_CPauseMgr.IsPause() || IsKilled()) return;
    m_state.Run();
    PlaceCapsule();
    // The ice reddens as its line is worn down.
    if (m_pHead && m_effect.m_pTrunk && m_pHead->m_lifeInit > 0.0f) {
        // With 15 of 60 life left the second and third colour factors fall to 0.25 while red stays
        // at 1. The life is the head's, so its linked rocks redden together.
        const float r = m_pHead->m_life / m_pHead->m_lifeInit;
        _ufkTrunkStatus& s = m_effect.m_pTrunk->Status();
        s.colorMultiplier = {1.0f, r, r, 1.0f};
        s.colorSwitch = 1;
    }
}

// Draw has no pause test, so a paused rock stands still but is still drawn.
void CIceRock::MainOut() {
    if (!g_CPauseMgr.IsPause()) m_effect.MainOut();
}

void CIceRock::Post() {
    if (!g_CPauseMgr.IsPause()) m_effect.Post();
}

void CIceRock::Draw() {
    LightMgr_SetLightScene(4);
    m_effect.Draw();
}

void CIceRock::Kill() {
    m_effect.End();
    m_Disable = 1;
    MlTask::Kill();
}

void CIceRock::ColliHitMsg(HitMsgParam* hit) {
    if (!hit || hit->kind != kHitMsgDamage) return;
    NBossStage06::SendHitShotMes(hit);
    // Damage may destroy the head, which clears m_pHead and breaks this rock during the call, so
    // nothing after it may rely on the head. Hits on older rocks still bring the message and the
    // sound but cost no life.
    if (m_pHead) m_pHead->Damage(this, NBossStage06::CalcDamage(hit, kRockMaxDamage, &m_matrix));
    NBossStage06::SePlayIceHit();
}
