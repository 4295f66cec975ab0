// The enemy base's drawing into its render environment with its colour offsets, the pattern
// animation that cycles the first part model through a list, and riding on a vehicle.
#include "game/enemy/enemy_base.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/stage/article_mgr.h"
#include "game/stage/mount_obj.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kEnemyLightScene = 2;

}  // namespace

// ---- drawing --------------------------------------------------------------------------------

void CEnemyBase::Draw() {
    if (DrawCheck()) {
        DrawBefore();
        if (m_dispModel) m_dispModel->Draw();
        DrawAfter();
    }
    // Runs even when the enemy was not drawn.
    if (QbEnv* env = EnvMgr_SetEnv(DrawEnvNo())) ShadowMgr_ClearShadowCast(env);
}

// Besides the hidden flag, an enemy stays undrawn until its lifeTime has reached appearTime and
// its task status carries the done bit.
int CEnemyBase::DrawCheck() { return (m_status & kZvStatusDone) && !hidden && lifeTime >= appearTime ? 1 : 0; }

void CEnemyBase::DrawBefore() {
    QbEnv* env = EnvMgr_SetEnv(DrawEnvNo());
    if (!env) return;
    ShadowMgr_SetShadowCast(env);
    env->SetCurrentMatrix(&drawMatrix);
    QbAttribute* a = env->_stackAttribute();
    // The first argument masks the bits to keep and the second gives the bits to set, so the other
    // control bits survive.
    a->_setControl(~kQbAttrDiffuse2, kQbAttrDiffuse2);
    // drawAlpha is an offset from opaque: 0 leaves the alpha control alone, and -0.25 draws at
    // 0.75.
    if (drawAlpha != 0.0f) {
        a->_setControl(~kQbAttrAlpha, kQbAttrAlpha);
        a->color[3] = 1.0f + drawAlpha;
    }
    for (int i = 0; i < 3; ++i) a->color[i] = drawColor[i];
    LightMgr_SetLightScene(kEnemyLightScene);
    EnemyMgr_SetEnemyTextureLODBias(1);
}

// Puts the attribute back to neutral, alpha 1 and colour offsets 0, so that the enemy's fade and
// tint do not carry over to what is drawn next into the same environment. The texture bias is
// reset even when there is no environment.
void CEnemyBase::DrawAfter() {
    if (QbEnv* env = EnvMgr_GetEnvPtr(DrawEnvNo())) {
        QbAttribute* a = env->_stackAttribute();
        a->color[3] = 1.0f;
        a->color[0] = a->color[1] = a->color[2] = 0.0f;
        a->_setControl(~(kQbAttrAlpha | kQbAttrDiffuse2), 0);
    }
    EnemyMgr_SetEnemyTextureLODBias(0);
}

// ---- pattern animation ----------------------------------------------------------------------

void CEnemyBase::PatAnimInitialize() {
    patSavedModel = nullptr;
    patEnable = 0;
    patModels = nullptr;
    patIndex = 0;
    patCount = 0;
    patPhase = 0.0f;
    patSpeed = 1.0f;
}

void CEnemyBase::PatAnimProcess() {
    // An empty list has no model to show: the animation stands still.
    if (!patEnable || !patModels || patCount < 1) return;
    // The original model must be saved before the slot is overwritten below; later frames find it
    // set and leave it.
    if (!patSavedModel) patSavedModel = m_partModel[0];
    patPhase += FrameRateMgr_GetDiffByVcntf() * patSpeed;
    // A long frame may step over several models: a phase of 2.5 at index 2 of 3 models ends at
    // phase 0.5 and index 1.
    while (patPhase > 1.0f) {
        patPhase -= 1.0f;
        patIndex = (patIndex + 1) % patCount;
    }
    // Brings an index set out of range back into the list. The remainder of a negative number is
    // negative in C++, hence the added count: -1 of 3 becomes 2.
    if (patIndex < 0 || patIndex >= patCount) patIndex = ((patIndex % patCount) + patCount) % patCount;
    m_partModel[0] = patModels[patIndex];
    // An empty entry in the list leaves the display object as it was.
    if (!m_partModel[0]) return;
    SetDispObject(m_partModel[0]);
}

// ---- riding ---------------------------------------------------------------------------------

void CEnemyBase::MountInit() {
    riding = 0;
    vehicleNo = 0;
    mountNo = 0;
    alightOnReach = 0;
    followVehicleRot = 0;
}

int CEnemyBase::MountRideRequest(int vehicle, int attachPoint, int options) {
    CMountObj* v = ArticleMgr_GetMountObject(vehicle);
    if (!v) return 0;
    mountNo = v->GetMountNo(attachPoint);
    riding = 1;
    vehicleNo = vehicle;
    // The ride's own clocks: a second ride counts from its start, not from the first.
    mountEndTime = 0.0f;
    mountRideTime = 0.0f;
    alightOnReach = (options & kEnemyFlagAlight) ? 1 : 0;
    followVehicleRot = (options & kEnemyFlagRideTurn) ? 1 : 0;
    // Paired with the RideOff in MountAlight.
    v->RideOn();
    // The enemy's place is stored in the vehicle's frame through the inverse matrix. MountExec
    // multiplies it by the current matrix again, so the rider starts from where it stands instead
    // of jumping to the mount point.
    const KfMatrixQXGL m = v->GetMountMatrix(mountNo);
    KfMatrixQXGL inv;
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inv), reinterpret_cast<const QXS_MATRIX*>(&m));
    KfVectorQXGL p;
    GetBasePos(p);
    KfCalcPoint(&mountPos, &inv, &p);
    return 1;
}

void CEnemyBase::MountExec() {
    if (!riding) return;
    CMountObj* v = ArticleMgr_GetMountObject(vehicleNo);
    // The vehicle is gone: the ride ends and the enemy keeps its last base position.
    if (!v) {
        MountAlight();
        return;
    }
    mountRideTime += FrameRateMgr_GetDiffByVcntf();
    mountMatrix = v->GetMountMatrix(mountNo);
    // The frame's root movement is taken in the vehicle's frame: the rider walks on it.
    KfMatrixQXGL turn = mountMatrix, inv;
    // approachMove is a movement, not a point, so only the turn of the vehicle is undone and its
    // translation is taken out first.
    KfUnitMatrixTranslation(&turn);
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inv), reinterpret_cast<const QXS_MATRIX*>(&turn));
    KfCalcVector(&approachMove, &inv, &approachMove);
    mountPos.x += approachMove.x;
    mountPos.y += approachMove.y;
    mountPos.z += approachMove.z;
    // Rebuilding the base position from mountPos each frame carries the rider along with the
    // vehicle while its own steps add up in mountPos.
    KfCalcPoint(&basePos, &mountMatrix, &mountPos);
    if (followVehicleRot) {
        KfQuaternionQXGL q;
        KfMatrixToQuaternion(&q, &mountMatrix);
        KfQuaternionToRotationXYZ(&rot, &q);
        // mountRot is added to the vehicle's rotation, so it acts as the rider's heading relative
        // to the vehicle.
        rot += mountRot;
    }
    // After the vehicle's end the rider is still riding and still carried; only mountEndTime
    // advances, and arrival is no longer tested.
    if (v->IsEnd()) {
        mountEndTime += FrameRateMgr_GetDiffByVcntf();
        return;
    }
    if (v->IsReach(mountNo)) {
        mountReached = 1;
        if (alightOnReach) MountAlight();
    }
}

// The riding test makes a second call harmless to the vehicle: RideOff is called at most once for
// each ride.
void CEnemyBase::MountAlight() {
    if (!riding) return;
    if (CMountObj* v = ArticleMgr_GetMountObject(vehicleNo)) v->RideOff();
    riding = 0;
}
