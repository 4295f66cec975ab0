// The enemy base's drawing, pattern animation and riding as far as the base's life needs them:
// the start values and the draw test. The model drawing, the pattern steps and the ride itself
// come with the zombie base.
#include "game/enemy/enemy_base.h"

#include "framework/kf_vorn/kf_matrix.h"

void CEnemyBase::Draw() {}

int CEnemyBase::DrawCheck() { return (m_status & kZvStatusDone) && !hidden && lifeTime >= appearTime ? 1 : 0; }

void CEnemyBase::DrawBefore() {}
void CEnemyBase::DrawAfter() {}

void CEnemyBase::PatAnimInitialize() {
    patSavedModel = nullptr;
    patEnable = 0;
    patModels = nullptr;
    patIndex = 0;
    patCount = 0;
    patPhase = 0.0f;
    patSpeed = 1.0f;
}

void CEnemyBase::PatAnimProcess() {}

void CEnemyBase::MountInit() {
    riding = 0;
    vehicleNo = 0;
    mountNo = 0;
    alightOnReach = 0;
    followVehicleRot = 0;
}

int CEnemyBase::MountRideRequest(int, int, int) { return 0; }
void CEnemyBase::MountExec() {}
void CEnemyBase::MountAlight() { riding = 0; }
