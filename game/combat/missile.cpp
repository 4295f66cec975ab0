// The projectile base: registration, the three states, the reach test, the damage route of
// hits, placement in the thrower's hand and the draw set-up the kinds share.
#include "game/combat/missile.h"

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kMsgPoints = 0;
constexpr int kMsgHit = 9;
constexpr int kLightSceneCharacter = 2;
constexpr int kLightSceneEffect = 4;
constexpr int kEnvCrossFade = 4;
constexpr int kBloodHitKind = 13;

float Distance(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The collision base receives the address of m_Capsule before that member is constructed, so it
// may only store it at this point. A non-zero hold starts the projectile in the hand; with zero it
// flies at once.
CMissile::CMissile(MlTask* parent, int life, int point, unsigned hold, int bank, int entry, int node, float hitDist)
    : MlTask(parent),
      CCharaCollision(&m_Capsule, kBodyMissile),
      m_Life(float(life)),
      m_Point(point),
      m_LocalCapsule{{0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.5f, 0.0f, 1.0f}, 0.01f},
      m_Capsule(m_LocalCapsule),
      m_Pos{0.0f, 0.0f, 0.0f, 1.0f},
      m_Rot{0.0f, 0.0f, 0.0f, 1.0f},
      m_State(hold ? kMissileHeld : kMissileFlying),
      m_Hold(hold),
      m_NodeNo(node),
      m_HitDist(hitDist),
      m_SceneEnv(1),
      m_MatrixMode(kMissileMatrixFromPose),
      m_SlotNo(-1),
      m_FadeAlpha(0.0f),
      m_AddColor{0.0f, 0.0f, 0.0f} {
    KfUnitMatrix(&m_Matrix);
    KfUnitMatrix(&m_NodeMatrix);
    // The slot number is kept because the destructor has to give it back; a negative one means
    // there is nothing to release.
    m_SlotNo = EnemyMgr_SetUpMissile(this);
    m_defaultBank = bank;
    // Without a model the projectile still lives, moves and hits, and the motion calls are skipped
    // through HasModel.
    if (QbObject3D* model = DataMgr_DuplicateObject3D(bank, entry)) AttachModel(model);
}

CMissile::~CMissile() {
    if (m_SlotNo >= 0) EnemyMgr_ReleaseMissile(m_SlotNo);
}

void CMissile::Pre() {
    if (g_CPauseMgr.IsPause() || !HasModel()) return;
    CMotionUnion::Pre();
}

void CMissile::Main() {
    if (g_CPauseMgr.IsPause()) return;
    if (HasModel()) CMotionUnion::Main();
    // Each test reads the state again: Move and DeadMove may change it.
    if (m_State == kMissileFlying) Move();
    // When Move itself breaks the projectile, DeadMove runs in the same frame; after the reach
    // test below it first runs in the next one.
    if (m_State == kMissileBroken) DeadMove();
    // DamagePl is called only within reach, and a result of zero lets the projectile fly on and
    // try again in the next frame.
    if (m_State == kMissileFlying && GetDistance() < m_HitDist && DamagePl()) Break();
    // Done after Move so that the matrix shows this frame's pose. In the other two modes the
    // matrix was written by someone else and must not be overwritten from m_Pos and m_Rot.
    if (m_MatrixMode == kMissileMatrixFromPose) {
        KfQuaternionToMatrix(&m_Matrix, &m_Rot);
        KfSetMatrixTranslation(&m_Matrix, &m_Pos);
    }
    if (m_State == kMissileBroken) {
        // A token capsule at the origin: a broken projectile is no longer a target.
        m_Capsule = {{0.0f, 0.02f, 0.0f, 1.0f}, {0.0f, -0.02f, 0.0f, 1.0f}, 0.02f};
        return;
    }
    // While held, the capsule follows the chosen node instead of the model's root. Only its end
    // points are transformed; the radius is copied unscaled.
    const KfMatrixQXGL& m = m_MatrixMode == kMissileMatrixHeld ? m_NodeMatrix : m_Matrix;
    KfCalcPoint(&m_Capsule.start, &m, &m_LocalCapsule.start);
    KfCalcPoint(&m_Capsule.end, &m, &m_LocalCapsule.end);
    m_Capsule.radius = m_LocalCapsule.radius;
}

// Clearing m_Hold also stops SetFrame, so a thrower that keeps calling it no longer moves the
// broken projectile.
void CMissile::Break() {
    m_State = kMissileBroken;
    m_Hold = 0;
}

void CMissile::ColliHitMsg(HitMsgParam* p) {
    // The state test keeps several hits in one frame from awarding the points twice.
    if (m_State == kMissileBroken || p->kind != kHitMsgDamage) return;
    m_Life -= 1.0f;
    // A blast (no part) costs life but is not a hit of the player's.
    if (p->part != -1 && pPlayerMgr) pPlayerMgr->SendMessage(p->player, kMsgHit, 0, 0);
    // The small margin absorbs rounding in the float life. A life of 3 goes to 2, 1 and 0 and
    // breaks on the third hit.
    if (m_Life > 0.01f) return;
    if (m_Point > 0 && pPlayerMgr) pPlayerMgr->SendMessage(p->player, kMsgPoints, m_Point, 0);
    Break();
}

// Called by the thrower with its own matrix while the projectile is held. A negative frame keeps
// the current one. Node 0 gives the drawing matrix and node m_NodeNo the one for the capsule and
// GetPosRot.
void CMissile::SetFrame(float frame, const KfMatrixQXGL* base) {
    if (g_CPauseMgr.IsPause() || !m_Hold || !HasModel()) return;
    if (frame >= 0.0f) SetFrameNo(frame);
    KfMatrixQXGL node;
    CMotionUnion::GetNodeMatrix(node, 0);
    KfMulMatrix4x3(&m_Matrix, &node, base);
    CMotionUnion::GetNodeMatrix(node, m_NodeNo);
    KfMulMatrix4x3(&m_NodeMatrix, &node, base);
    m_MatrixMode = kMissileMatrixHeld;
}

void CMissile::DetachMotion() {
    LinkInit(1);
    MyInit(1);
    if (m_mainModel) {
        m_mainModel->ResetMotionBlend();
        m_mainModel->ResetLink();
    }
}

// In direct and held modes this also writes the pose back into m_Pos and m_Rot. A switch to the
// pose mode afterwards therefore continues from where the matrix had the projectile. Either output
// may be null.
void CMissile::GetPosRot(KfVectorQXGL* pos, KfQuaternionQXGL* rot) {
    const KfMatrixQXGL* m = m_MatrixMode == kMissileMatrixDirect ? &m_Matrix
                          : m_MatrixMode == kMissileMatrixHeld   ? &m_NodeMatrix
                                                                 : nullptr;
    if (m) {
        KfGetMatrixTranslation(&m_Pos, m);
        m_Pos.w = 1.0f;
        KfMatrixToQuaternion(&m_Rot, m);
    }
    if (pos) *pos = m_Pos;
    if (rot) *rot = m_Rot;
}

float CMissile::GetDistance() {
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    // A missing manager gives -1, so the two-player path below can use pPlayerMgr without a test.
    // With 2 the nearer player counts; otherwise the camera stands for the player.
    if (now != 2) {
        KfVectorQXGL eye;
        if (!CamCtrlMgr_GetCamPosition(&eye)) return kMissileOutOfReach;
        return Distance(eye, m_Pos);
    }
    KfVectorQXGL p0, p1;
    pPlayerMgr->GetPlayerPosition(&p0, 0, 1.0f, 0);
    pPlayerMgr->GetPlayerPosition(&p1, 1, 1.0f, 0);
    const float a = Distance(p0, m_Pos), b = Distance(p1, m_Pos);
    return a < b ? a : b;
}

int CMissile::DrawEnv() const { return m_SceneEnv ? kEnvGameScene : kEnvCrossFade; }

void CMissile::DrawBefore() {
    // The reflection is drawn first, before the fade and colour are set, and not at all for a
    // broken projectile.
    if (m_State != kMissileBroken && ReflectMgr_IsReflect(0, nullptr, nullptr, nullptr)) {
        if (QbEnv* mirror = EnvMgr_SetEnv(kEnvCrossFade)) {
            mirror->SetCurrentMatrix(&m_Matrix);
            if (m_mainModel) m_mainModel->Draw();
        }
    }
    QbEnv* env = EnvMgr_SetEnv(DrawEnv());
    if (!env) return;
    ShadowMgr_SetShadowCast(env);
    env->SetCurrentMatrix(&m_Matrix);
    QbAttribute* a = env->_stackAttribute();
    a->_setControl(~0u, kQbAttrDiffuse2);
    if (m_FadeAlpha != 0.0f) {
        a->_setControl(~0u, kQbAttrAlpha);
        // m_FadeAlpha is an offset from opaque: 0 leaves the alpha control off, -0.25 draws at
        // 0.75 and -1 makes the model vanish.
        a->color[3] = 1.0f + m_FadeAlpha;
    }
    for (int i = 0; i < 3; ++i) a->color[i] = m_AddColor[i];
    LightMgr_SetLightScene(kLightSceneCharacter);
}

// Undoes DrawBefore on the same environment, so m_SceneEnv must not change between the two. Both
// controls are cleared even when no fade was set.
void CMissile::DrawAfter() {
    QbEnv* env = EnvMgr_GetEnvPtr(DrawEnv());
    if (!env) return;
    QbAttribute* a = env->_stackAttribute();
    a->color[3] = 1.0f;
    a->color[0] = a->color[1] = a->color[2] = 0.0f;
    a->_setControl(~kQbAttrAlpha, 0);
    a->_setControl(~kQbAttrDiffuse2, 0);
}

void MissileSpin(KfQuaternionQXGL* rot, const KfVectorQXGL& axis, float degrees, float step) {
    KfQuaternionQXGL spin;
    // The cast drops fractions, so a step worth less than one angle unit turns nothing.
    KfCreateQuaternion(&spin, &axis, int(step * degrees * kMissileDegToAngle));
    KfMulQuaternion(rot, &spin, rot);
}

KfVectorQXGL MissileLobPosition(const KfVectorQXGL& start, const KfVectorQXGL& vel, float time, float arcA,
                                float arcB) {
    KfVectorQXGL p = {start.x + vel.x * time, start.y + vel.y * time, start.z + vel.z * time, 1.0f};
    KfVectorQXGL eye;
    if (CamCtrlMgr_GetCamPosition(&eye)) {
        const float dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The lift depends on the distance d from the eye, not on time. With arcA -0.1 and arcB 1
        // it is 0 at d = 10, 2.5 at d = 5 and 0 again at the eye. Without a camera the path stays
        // straight.
        p.y += arcA * d * d + arcB * d;
    }
    return p;
}

void MissileFaceCamera(KfQuaternionQXGL* rot, const KfVectorQXGL& pos, int upFront, int upBack, int downFront,
                       KfMatrixQXGL* camPose) {
    KfMatrixQXGL r;
    KfQuaternionToMatrix(&r, rot);
    const KfVectorQXGL yAxis = {0.0f, 1.0f, 0.0f, 1.0f}, zAxis = {0.0f, 0.0f, 1.0f, 1.0f};
    KfVectorQXGL up, forward;
    KfCalcVector(&up, &r, &yAxis);
    KfCalcVector(&forward, &r, &zAxis);
    KfNormalizeVector(&up, &up);
    KfNormalizeVector(&forward, &forward);
    // These values stand if the camera calls write nothing: an eye at the origin looking along -z.
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f}, target = {0.0f, 0.0f, -1.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&eye);
    CamCtrlMgr_GetCamTarget(&target);
    KfVectorQXGL v = target - eye;
    KfNormalizeVector(&v, &v);
    const float vu = v.x * up.x + v.y * up.y + v.z * up.z, vf = v.x * forward.x + v.y * forward.y + v.z * forward.z;
    int turn = 0;
    // The signs of the view direction along the model's up and forward axes pick the turn. With
    // both zero or negative nothing is picked: an unrotated model seen along -z has 0 and -1, so
    // rot stays unchanged.
    if (vu > 0.0f)
        turn = vf > 0.0f ? upFront : upBack;
    else if (vf > 0.0f)
        turn = downFront;
    if (turn) {
        KfRotateMatrixX(&r, &r, turn);
        KfMatrixToQuaternion(rot, &r);
    }
    KfMatrixQXGL world = r, cam;
    KfSetMatrixTranslation(&world, &pos);
    if (!CamCtrlMgr_GetCamMatrix(&cam)) KfUnitMatrix(&cam);
    // The camera pose is produced even when no turn was made; without a camera matrix it equals
    // the world pose.
    KfMulMatrix4x3(camPose, &world, &cam);
}

KfVectorQXGL MissileCapsuleMiddle(const ZvCollisionCapsule& c) {
    return {(c.start.x + c.end.x) * 0.5f, (c.start.y + c.end.y) * 0.5f, (c.start.z + c.end.z) * 0.5f, 1.0f};
}

void MissileRestartTrunk(UfkTrunk** trunk, int slot, unsigned n) {
    // The caller's pointer must be null or own its trunk, since the old one is deleted before the
    // new one replaces it.
    delete *trunk;
    *trunk = CTrunk::StartOn(EnemyMgr_GetDiamante(slot), int(n));
}

// The matrix is copied in before the step so that the effect advances at its new place. An ended
// trunk is deleted and its pointer cleared, so callers can take null as finished.
void MissileStepTrunk(UfkTrunk** trunk, const KfMatrixQXGL* matrix) {
    if (!*trunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    *(*trunk)->GetCoordinateMatrix() = *matrix;
    (*trunk)->ServerExec(FrameRateMgr_GetDiffByVcntf());
    if ((*trunk)->IsEnd()) {
        delete *trunk;
        *trunk = nullptr;
    }
}

void MissileDrawTrunk(UfkTrunk* trunk, int sortGroup) {
    if (!trunk) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    // A unit matrix is used because the trunk already carries its placement from MissileStepTrunk.
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    // Zero leaves the sort group alone; another value applies to this trunk only and is put back
    // to the middle group afterwards.
    if (sortGroup) env->_stackAttribute()->sortGroup = uint16_t(sortGroup);
    LightMgr_SetLightScene(kLightSceneEffect);
    QbUlfrexDraw(trunk, nullptr, 0);
    if (sortGroup) env->_stackAttribute()->sortGroup = kQbSortGroupMid;
}

void MissileHitEffect(const HitMsgParam* p) {
    CBloodEffect** slot = pEnemyMgr ? pEnemyMgr->FreeBloodSlot() : nullptr;
    // With no free slot, or no enemy manager, the hit simply shows no effect.
    if (!slot) return;
    const KfVectorQXGL at = {p->pos[0], p->pos[1], p->pos[2], 1.0f};
    const KfVectorQXGL along = {p->norm[0], p->norm[1], p->norm[2], 1.0f};
    new CBloodEffect(pEnemyMgr, slot, kBloodHitKind, &at, &along, 1.0f);
}
