// Bullet marks and shot traces.
#include "game/combat/player_effect.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "scene/kernel/ryk_math.h"

namespace {

// Places bullet marks and shot traces as child tasks of the player manager and runs each until its
// life is spent. PlayerEffectPlace finds or frees a slot, and the constructor turns the surface
// normal into a matrix, adds a decal if there is room and starts an effect on the manager's data.
// Main then ages the mark, moves a trace and feeds the matrix to the effect, while Draw shows
// effect and decal separately. Each effect knows the address of its slot, and that slot must be
// cleared before another effect takes it over.
constexpr int kMarkBank = 60;
// Decal models of bank 60 by kind (-1 none).
const int PlayerEffectBulletMarkTable[kPlayerEffectKinds] = {-1, 5, 5, 6, -1, 7, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Effect data of the player manager by kind.
const int PlayerEffectTrunkTable[kPlayerEffectKinds] = {23, 13, 14, 15, 16, 17, 18, 18, 19, 20, 21, 22, 15, 17, 18, 11, 12};
constexpr float kDecalApart = 0.7f;
constexpr float kDecalLift = 0.2f;
constexpr float kTraceStart = -100.0f, kTraceSpeed = -15.0f;

// These kinds play their effect upright at the struck point instead of turned to the surface.
// Kinds 6 and 7 also have decals, which keep the surface's tilt.
bool Flat(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 9 || kind == 14; }

// A 16-bit angle as a signed one.
int Signed16(int a) { return int(int16_t(uint16_t(a))); }

}  // namespace

ML_POOLED_DEFINE(CPlayerEffect, 2 * kBulletMarkSlots, false)

CPlayerEffect::CPlayerEffect(MlTask* parent, CPlayerEffect** s, int k, const KfVectorQXGL* position,
                             const KfVectorQXGL* normal)
    : MlTask(parent), slot(s), kind(k), life(k == 0 ? kBulletTraceLife : kBulletMarkLife) {
    KfVectorQXGL n = *normal;
    // The matrix's z axis follows n. A trace is handed its flight direction as the normal, so
    // turning it round lets the negative z offsets below carry it forward.
    if (kind == 0) n = -n;
    const int yaw = KfArcTan2(n.x, n.z);
    // Angles are 16-bit, 0x4000 being a quarter turn. This tells whether the normal leans more to
    // the z axis than to x, so the pitch is worked out from the larger component: yaw 0x1000 gives
    // true, yaw 0x4000 false.
    const bool facing = ((yaw + 0x2000) & 0x4000) == 0;
    const float c = facing ? KfCos(yaw) : KfSin(yaw);
    int pitch = KfArcTan2(-n.y * c, facing ? n.z : n.x);
    // With a negative c both arguments of the arc tangent changed sign, which is half a turn too
    // much. For the normal (0, 0, -1) the raw pitch is 0x8000 and becomes 0.
    if (c < 0.0f) pitch = Signed16(pitch - 0x8000);
    KfUnitMatrix(&matrix);
    KfTranslateMatrix(&matrix, &matrix, position);
    KfRotateMatrixY(&matrix, &matrix, yaw);
    KfRotateMatrixX(&matrix, &matrix, pitch);
    KfUnitMatrix(&modelMatrix);
    const int decal = kind >= 0 && kind < kPlayerEffectKinds ? PlayerEffectBulletMarkTable[kind] : -1;
    if (decal >= 0) {
        const KfVectorQXGL lift = {0.0f, 0.0f, kDecalLift, 1.0f};
        KfMatrixQXGL at;
        KfTranslateMatrix(&at, &matrix, &lift);
        KfVectorQXGL here;
        KfGetMatrixTranslation(&here, &at);
        // Marks do not pile up: a live decal close by leaves this mark without one.
        bool crowded = false;
        if (pPlayerMgr)
            for (const CPlayerEffect* e : pPlayerMgr->bulletMarks)
                if (e && e != this && e->hasModel) {
                    const KfVectorQXGL there = e->DecalPosition();
                    if (ZvCollisionDistanceP2P(&there, &here) < kDecalApart) crowded = true;
                }
        if (!crowded) {
            // The lifted matrix is also what later marks measure their distance from, through
            // DecalPosition.
            modelMatrix = at;
            model = DataMgr_DuplicateObject3D(kMarkBank, decal);
            hasModel = 1;
        }
    }
    // Only the effect's matrix is reset; the decal has already taken its own copy, so this must
    // stay below it.
    if (Flat(kind)) {
        KfUnitMatrix(&matrix);
        KfTranslateMatrix(&matrix, &matrix, position);
    }
    if (kind == 0) {
        const KfVectorQXGL back = {0.0f, 0.0f, kTraceStart, 1.0f};
        KfTranslateMatrix(&matrix, &matrix, &back);
    }
    const CAvpDiamante* data = PlMgr_GetDiamantePtr();
    if (kind >= 0 && kind < kPlayerEffectKinds && data && data->m_pDataInst) {
        trunk = CTrunk::StartOn(data, PlayerEffectTrunkTable[kind]);
        trunkActive = 1;
    }
}

CPlayerEffect::~CPlayerEffect() {
    ReleaseTrunk();
    // The slot may already hold a successor, so it is cleared only while it still points here.
    if (slot && *slot == this) *slot = nullptr;
    if (model) model->Destroy();
}

KfVectorQXGL CPlayerEffect::DecalPosition() const {
    KfVectorQXGL p;
    KfGetMatrixTranslation(&p, &modelMatrix);
    return p;
}

void CPlayerEffect::Vanish() {
    // Freeing the slot now lets PlayerEffectPlace refill it in the same call, before this task is
    // cleaned up; forgetting its address keeps the destructor away from the new occupant.
    if (slot && *slot == this) *slot = nullptr;
    slot = nullptr;
    Kill();
}

void CPlayerEffect::Main() {
    if (g_CPauseMgr.IsPause() || IsKilled()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    life -= step;
    if (life < 0.0f) {
        Vanish();
        return;
    }
    if (kind == 0) {
        // At 15 units a frame, a trace covers about 1800 units in its 120 frames.
        const KfVectorQXGL fly = {0.0f, 0.0f, kTraceSpeed * step, 1.0f};
        KfTranslateMatrix(&matrix, &matrix, &fly);
    }
    if (!trunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    RykMatrixCopy(trunk->GetCoordinateMatrix(), &matrix);
    trunk->ServerExec(step);
    // The decal outlives its effect.
    if (trunk->IsEnd()) ReleaseTrunk();
}

void CPlayerEffect::Post() {
    if (trunk && !g_CPauseMgr.IsPause()) trunk->ServerPostExec();
}

void CPlayerEffect::Draw() {
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    LightMgr_SetLightScene(1);
    if (trunk) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        // The effect carries its placement in its own coordinate matrix, set in Main, so the
        // environment's matrix must be the unit one here.
        env->SetCurrentMatrix(&unit);
        QbUlfrexDraw(trunk, nullptr, 0);
    }
    if (!hasModel || !model) return;
    env->SetCurrentMatrix(&modelMatrix);
    model->Draw();
}

void CPlayerEffect::ReleaseTrunk() {
    delete trunk;
    trunk = nullptr;
    trunkActive = 0;
}

void CPlayerEffect::Kill() {
    ReleaseTrunk();
    MlTask::Kill();
}

CPlayerEffect* PlayerEffectPlace(int kind, const KfVectorQXGL* position, const KfVectorQXGL* normal) {
    if (!pPlayerMgr) return nullptr;
    CPlayerEffect** slots = pPlayerMgr->bulletMarks;
    int at = -1;
    for (int i = 0; i < kBulletMarkSlots && at < 0; ++i)
        if (!slots[i]) at = i;
    if (at < 0) {
        // All busy: the one with the least life left (the first of equals) makes room.
        float least = 3001.0f;
        // No slot is empty at this point, and 3001 lies above the longest life of 3000, so one is
        // found. Traces start at 120 and thus give way before fresh marks.
        for (int i = 0; i < kBulletMarkSlots; ++i)
            if (slots[i]->life < least) least = slots[i]->life, at = i;
        if (at < 0) return nullptr;
        slots[at]->Vanish();
    }
    slots[at] = new CPlayerEffect(pPlayerMgr, &slots[at], kind, position, normal);
    return slots[at];
}
