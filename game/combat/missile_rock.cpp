// The thrown rock and drum.
#include "game/combat/missile_rock.h"

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Flies, breaks and draws the lobbed objects. Release takes over from the carrier and records the
// start and the flight numbers; Move then places the projectile along the arc and kills it when
// its flight time is used up. A break starts a sound and an effect trunk, after which Draw shows
// the pieces model and AfterMain counts the break time until the pieces' motion has ended. The
// rock also has an automatic flight, carried by its own motion, that tests its distance to the
// camera.
constexpr int kDamageKind = 17;
constexpr int kCueBreak = 0x210000;
constexpr int kCueHit = 0x1274E;
constexpr float kSpinDegrees = 20.0f;
constexpr int kRockBank = 230, kRockModel = 7;
constexpr int kRockEffectSlot = 21, kDrumEffectSlot = 20;
constexpr int kDrumBank = 229, kDrumModel = 1;

}  // namespace

CMissileThrown::CMissileThrown(MlTask* parent, int life, int point, int bank, int entry, float radius, int piecesBank,
                               int piecesModel, int breakMotion)
    : CMissile(parent, life, point, 1, bank, entry, 1, 12.0f),
      m_StartPos{0.0f, 1.0f, 0.0f, 1.0f},
      m_Vel{0.0f, 0.0f, 0.0f, 1.0f},
      m_Time(0.0f),
      m_BreakTime(0.0f),
      m_FlyTime(999.9f),
      m_ArcA(0.0f),
      m_ArcB(0.0f),
      m_pBreakModel(DataMgr_DuplicateObject3D(piecesBank, piecesModel)),
      m_pBreakMotion(dynamic_cast<QbMotion*>(DataMgr_GetData(piecesBank, breakMotion))),
      m_SpinAxis{0.0f, 0.0f, 0.0f, 1.0f},
      m_BreakEnd(0.0f),
      m_pTrunk(nullptr),
      m_ppHolder(nullptr) {
    KfUnitMatrix(&m_EffectMatrix);
    // If the pieces model or its motion is missing, m_BreakEnd stays 0 and the first AfterMain
    // step after the break kills the projectile.
    if (m_pBreakModel && m_pBreakMotion) {
        m_pBreakModel->SetMotion(m_pBreakMotion);
        m_BreakEnd = m_pBreakMotion->GetMaxMotionFrame();
    }
    // The end points lie one radius above and below the origin, so radius 2.7 covers -5.4 to 5.4
    // along the local y axis.
    m_LocalCapsule = {{0.0f, radius, 0.0f, 1.0f}, {0.0f, -radius, 0.0f, 1.0f}, radius};
}

CMissileThrown::~CMissileThrown() {
    Unhold();
    if (m_pBreakModel) m_pBreakModel->Destroy();
    delete m_pTrunk;
}

// The carrier poses and reads its projectile every frame, while the projectile may go on its
// own (its break played out, every projectile killed at once): the carrier's pointer goes with it.
void CMissileThrown::Unhold() {
    // Cleared only while it still points here: a carrier that has already taken another projectile
    // keeps that one.
    if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
    m_ppHolder = nullptr;
}

void CMissileThrown::Release(const KfVectorQXGL& velocity, float arcA, float arcB, const KfVectorQXGL& spinAxis,
                             float flyTime) {
    Unhold();
    m_State = kMissileFlying;
    m_Hold = 0;
    SetRootReference(nullptr);
    GetPosRot(&m_StartPos, nullptr);
    m_Time = 0.0f;
    m_Vel = velocity;
    m_ArcA = arcA;
    m_ArcB = arcB;
    m_SpinAxis = spinAxis;
    m_FlyTime = flyTime;
}

void CMissileThrown::Move() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    GetPosRot(nullptr, nullptr);
    KfQuaternionQXGL rot = m_Rot;
    MissileSpin(&rot, m_SpinAxis, kSpinDegrees, step);
    m_Time += step;
    // The place comes from the start and the total time, not from adding up steps, so uneven frame
    // steps do not bend the arc. The spin does add up, 20 degrees per unit of step.
    const KfVectorQXGL p = MissileLobPosition(m_StartPos, m_Vel, m_Time, m_ArcA, m_ArcB);
    if (m_State != kMissileBroken) {
        m_Pos = p;
        m_Rot = rot;
        m_MatrixMode = kMissileMatrixFromPose;
    }
    m_FlyTime -= step;
    if (m_FlyTime < 0.0f) Kill();
}

int CMissileThrown::DamagePl() {
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamageForMissile(0, kDamageKind, this);
    return 1;
}

void CMissileThrown::BreakEffect(int slot, unsigned trunk) {
    SoundMgr_SePlay(kCueBreak, 1.0f);
    MissileRestartTrunk(&m_pTrunk, slot, trunk);
    // Only the capsule's place is taken over; the unit matrix keeps the projectile's turn out of
    // the effect.
    const KfVectorQXGL mid = MissileCapsuleMiddle(m_Capsule);
    KfUnitMatrix(&m_EffectMatrix);
    KfSetMatrixTranslation(&m_EffectMatrix, &mid);
}

void CMissileThrown::AfterMain() {
    if (m_State == kMissileBroken) {
        m_BreakTime += FrameRateMgr_GetDiffByVcntf();
        if (m_BreakTime > m_BreakEnd) Kill();
    }
    // The trunk pointer may be null here: before the break, or just after the Kill above has
    // deleted the trunk.
    MissileStepTrunk(&m_pTrunk, &m_EffectMatrix);
}

void CMissileThrown::HitCue(const HitMsgParam* p, bool effect) {
    // ColliHitMsg calls the base's handler first, so if that hit has already broken the
    // projectile, only the break is heard and not the hit cue as well.
    if (p->kind != kHitMsgDamage || p->part == -1 || m_State == kMissileBroken) return;
    SoundMgr_SePlay(kCueHit, 1.0f);
    if (effect) MissileHitEffect(p);
}

void CMissileThrown::Draw() {
    const bool broken = m_State == kMissileBroken;
    if (broken) {
        // The pieces stand upright where it broke.
        KfUnitMatrix(&m_Matrix);
        KfSetMatrixTranslation(&m_Matrix, &m_Pos);
    }
    DrawBefore();
    if (broken) {
        if (m_pBreakModel) {
            // The time since the break serves directly as the frame number of the pieces' motion.
            m_pBreakModel->SetFrameMotion(m_BreakTime);
            m_pBreakModel->Draw();
        }
    } else if (m_mainModel) {
        m_mainModel->Draw();
    }
    DrawAfter();
    MissileDrawTrunk(m_pTrunk);
}

void CMissileThrown::Post() {
    if (!g_CPauseMgr.IsPause() && m_pTrunk) m_pTrunk->ServerPostExec();
}

void CMissileThrown::Kill() {
    Unhold();
    delete m_pTrunk;
    // Set to null because the destructor deletes the trunk too, and Draw and Post may still look
    // at it.
    m_pTrunk = nullptr;
    CMissile::Kill();
}

// ---- rock ---------------------------------------------------------------------------------

CMissileRock::CMissileRock(MlTask* parent, int life, int, int, int entry, unsigned)
    : CMissileThrown(parent, life, 40, kRockBank, entry, 2.7f, kRockBank, entry == kRockModel ? 8 : 1,
                     entry == kRockModel ? 24 : 12),
      m_BigRock(entry == kRockModel ? 1 : 0),
      m_Auto(0) {}

void CMissileRock::AfterAuto() {
    m_Auto = 1;
    SetRootReference(nullptr);
    // Its own motion is its flight: the root's travel stays in the node matrices.
    m_rootRemoval = 0;
}

void CMissileRock::Main() {
    if (m_Auto == 2) {
        if (!g_CPauseMgr.IsPause() && m_Hold && HasModel()) {
            CMotionUnion::GetNodeMatrix(m_Matrix, 0);
            CMotionUnion::GetNodeMatrix(m_NodeMatrix, m_NodeNo);
            m_MatrixMode = kMissileMatrixHeld;
        }
        // The reach test of the automatic flight runs even while paused.
        KfVectorQXGL eye, at;
        if (m_State != kMissileBroken && CamCtrlMgr_GetCamPosition(&eye)) {
            KfGetMatrixTranslation(&at, &m_NodeMatrix);
            // Height is left out, so a rock passing high above the camera counts as well. With dx
            // = 5 and dz = 12 the distance is exactly 13, which is not yet a hit.
            const float dx = at.x - eye.x, dz = at.z - eye.z;
            if (std::sqrt(dx * dx + dz * dz) < kRockAutoReach) {
                DamagePl();
                Break();
            }
        }
    }
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    // Set after the base's Main, so the first reach test comes one unpaused Main after the one
    // that follows AfterAuto.
    if (m_Auto) m_Auto = 2;
    AfterMain();
}

void CMissileRock::Break() {
    CMissile::Break();
    GetPosRot(nullptr, nullptr);
    // m_BigRock doubles as the trunk number: 1 for model entry 7, 0 for other entries.
    BreakEffect(kRockEffectSlot, unsigned(m_BigRock));
}

void CMissileRock::ColliHitMsg(HitMsgParam* p) {
    CMissile::ColliHitMsg(p);
    HitCue(p, true);
}

// ---- drum ---------------------------------------------------------------------------------

CMissileDrum::CMissileDrum(MlTask* parent, int life)
    : CMissileThrown(parent, life, 20, kDrumBank, kDrumModel, 2.0f, kDrumBank, 2, 31) {}

void CMissileDrum::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    AfterMain();
}

void CMissileDrum::Break() {
    // The pieces lie upright: the pose keeps its place, not its turn.
    GetPosRot(nullptr, nullptr);
    m_Rot = {0.0f, 0.0f, 0.0f, 1.0f};
    m_MatrixMode = kMissileMatrixFromPose;
    CMissile::Break();
    BreakEffect(kDrumEffectSlot, 0);
}

void CMissileDrum::ColliHitMsg(HitMsgParam* p) {
    CMissile::ColliHitMsg(p);
    // The cue plays either way; noPoint only holds back the hit effect.
    HitCue(p, !p->noPoint);
}
