// The player's effect trunks: the magazine display and the gun in the hand, the muzzle flash
// of each shot and the damage effect of each hit, all on the player manager's effect data.
#include <initializer_list>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_math.h"

namespace {

// Starts, steps, draws and frees the player's four effect trunks. UfrInit starts the magazine and
// weapon trunks, which stay until UfrRelease, while UfrShot and UfrDamage start short effects that
// UfrMain frees when they end. Any trunk may be null, because its data is absent or its effect is
// over, so each use tests the pointer first. The magazine display follows the round count through
// its branch ids.
constexpr int kMagazineData[2] = {8, 9}, kWeaponData[2] = {25, 26}, kMuzzleData[2] = {11, 12};
constexpr int kEnvFront = 14;
constexpr int kMainModeTutorial = 5;
constexpr float kWeaponDepth = -200.0f, kMuzzleDistance = 200.0f;
// The gun in the hand plays its reload faster than the frame.
constexpr float kReloadRate = 1.6666666f;

// Takes the address of the pointer so that it is nulled along with the delete. Releasing an empty
// one does nothing.
void Release(CTrunk** t) {
    delete *t;
    *t = nullptr;
}

// Runs a trunk at `m` in environment `env` for `step`; one that has ended is released.
void Run(CTrunk** t, int env, const KfMatrixQXGL* m, float step, bool releaseAtEnd) {
    if (!*t) return;
    // Environment and matrix are set before the step, so that the trunk runs at its new place.
    EnvMgr_SetEnv(env);
    RykMatrixCopy((*t)->GetCoordinateMatrix(), m);
    (*t)->ServerExec(step);
    if (releaseAtEnd && (*t)->IsEnd()) Release(t);
}

// The environment made current with the identity as its matrix; null when it does not exist.
QbEnv* AtIdentity(int env) {
    QbEnv* e = EnvMgr_SetEnv(env);
    if (!e) return nullptr;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    e->SetCurrentMatrix(&unit);
    return e;
}

void DrawAt(CTrunk* t, int env) {
    if (t && AtIdentity(env)) QbUlfrexDraw(t, nullptr, 0);
}

// Branch ids of the magazine trunk.
constexpr int kMagBase = 0, kMagFull = 2, kMagReload = 33, kMagShot = 40, kMagShots = 10;
// One branch per round count: 30 rounds give 2, which is kMagFull, and an empty magazine gives 32,
// just below kMagReload.
int MagState(int rounds) { return 32 - rounds; }

void FinishBranches(CTrunk* t, int first, int last) {
    for (int b = first; b <= last; ++b) t->FinishBranch(b, 0);
}

}  // namespace

void CPlayer::UfrInit() {
    // Releasing first lets a second UfrInit start over without leaking trunks.
    UfrRelease();
    shotCounter = 0;
    const CAvpDiamante* data = PlMgr_GetDiamantePtr();
    if (!data || !data->m_pDataInst) return;
    const int p = index & 1;
    magazineTrunk = CTrunk::StartOn(data, kMagazineData[p]);
    if (magazineTrunk) {
        magazineTrunk->StartBranch(kMagBase, 1);
        magazineTrunk->StartBranch(kMagFull, 1);
    }
    weaponTrunk = CTrunk::StartOn(data, kWeaponData[p]);
}

void CPlayer::UfrRelease() {
    Release(&magazineTrunk);
    Release(&weaponTrunk);
    Release(&muzzleTrunk);
    Release(&damageTrunk);
}

// The tutorial stops its effects at the first pause level, the other modes only from level 3 on.
bool CPlayer::UfrStepping() const {
    const int level = g_CPauseMgr.Level();
    return GetMainMode() == kMainModeTutorial ? level == 0 : level < 3;
}

void CPlayer::UfrMain() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // The magazine trunk is kept even when it has ended, because later shots and reloads start new
    // branches on it.
    if (AtIdentity(kEnvSprite)) Run(&magazineTrunk, kEnvSprite, &unit, step, false);
    // muzzleMatrix was fixed by UfrShot, so the flash stays where the shot was aimed while the gun
    // moves on.
    Run(&muzzleTrunk, kEnvSprite, &muzzleMatrix, step, true);
    if (AtIdentity(kEnvFront)) Run(&damageTrunk, kEnvFront, &unit, step, true);
    if (!weaponTrunk) return;
    KfMatrixQXGL m;
    // Starting from the inverse camera matrix puts the gun at a fixed offset before the camera,
    // wherever that looks.
    GetCameraInvMatrix(&m);
    KfVectorQXGL at = {0.0f, 0.0f, kWeaponDepth, 1.0f};
    const bool reloading = reloadTimer > 0.0f;
    // The gun leans toward the aim while a sub-weapon is held or thrown.
    if (throwState != 0 && !reloading) at.x += 2.0f * aimView.x, at.y += 2.0f * aimView.y;
    KfTranslateMatrix(&m, &m, &at);
    // At the faster rate a reload of 21 time units plays 35 units of animation.
    Run(&weaponTrunk, kEnvGameScene, &m, reloading ? kReloadRate * step : step, false);
}

void CPlayer::UfrPost() {
    const int level = g_CPauseMgr.Level();
    if (level > 2 || (GetMainMode() == kMainModeTutorial && level > 0)) return;
    for (CTrunk* t : {magazineTrunk, weaponTrunk, muzzleTrunk, damageTrunk})
        if (t) t->ServerPostExec();
}

void CPlayer::UfrDraw() {
    // The magazine, gun and muzzle flash show only in play, but a damage effect is drawn in any
    // mode.
    if (mode == kPlPlay) {
        DrawAt(magazineTrunk, kEnvSprite);
        if (weaponTrunk && AtIdentity(kEnvGameScene)) {
            LightMgr_SetLightScene(1);
            QbUlfrexDraw(weaponTrunk, nullptr, 0);
        }
        DrawAt(muzzleTrunk, kEnvSprite);
    }
    DrawAt(damageTrunk, kEnvFront);
}

// Expects rounds to be lowered already. Going from 30 to 29 finishes branch 2 and starts branch 3.
void CPlayer::UfrShot() {
    if (magazineTrunk) {
        magazineTrunk->FinishBranch(kMagBase, 0);
        magazineTrunk->FinishBranch(kMagReload, 0);
        magazineTrunk->FinishBranch(MagState(rounds) - 1, 0);
        // Successive shots take turns on branches 40 to 49, so a new shot does not restart the one
        // still playing.
        shotCounter = (shotCounter + 1) % kMagShots;
        magazineTrunk->StartBranch(kMagShot + shotCounter, 1);
        magazineTrunk->StartBranch(MagState(rounds), 1);
    }
    Release(&muzzleTrunk);
    muzzleTrunk = CTrunk::StartOn(PlMgr_GetDiamantePtr(), kMuzzleData[index & 1]);
    if (!muzzleTrunk) return;
    // Straight ahead is the default if GetTarget fails. It puts the flash at the origin, since
    // -200 + 200 = 0 in z, while a view of (0.6, 0, -0.8) puts it at (120, 0, 40).
    KfVectorQXGL view = {0.0f, 0.0f, -1.0f, 1.0f};
    GetTarget(kEnvSprite, kEnvSprite, nullptr, nullptr, nullptr, nullptr, &view);
    const KfVectorQXGL at = {kMuzzleDistance * view.x, kMuzzleDistance * view.y,
                             kMuzzleDistance * view.z + kMuzzleDistance, 1.0f};
    KfUnitMatrix(&muzzleMatrix);
    KfTranslateMatrix(&muzzleMatrix, &muzzleMatrix, &at);
}

void CPlayer::UfrReload() {
    if (magazineTrunk) {
        // Covers the round states and an earlier reload, but not the shot branches from 40 up,
        // which play to their end.
        FinishBranches(magazineTrunk, kMagBase, kMagReload);
        if (rounds > 0) {
            magazineTrunk->StartBranch(MagState(rounds), 1);
            magazineTrunk->SetCurrentMomlistId(MagState(rounds), 0, 0);
        }
        magazineTrunk->StartBranch(kMagReload, 1);
    }
    // ShotProc finishes this branch when the reload timer runs out.
    if (weaponTrunk) weaponTrunk->StartBranch(kWeaponReload, 1);
}

void CPlayer::UfrRefill() {
    if (!magazineTrunk) return;
    FinishBranches(magazineTrunk, kMagBase, kMagReload);
    magazineTrunk->StartBranch(kMagBase, 1);
    magazineTrunk->StartBranch(kMagFull, 1);
}

void CPlayer::UfrDamage(int data, int branch) {
    const CAvpDiamante* holder = PlMgr_GetDiamantePtr();
    // A negative data number means no effect. The test comes before the release, so a running
    // damage effect then plays on.
    if (data < 0 || !holder || !holder->m_pDataInst) return;
    Release(&damageTrunk);
    damageTrunk = CTrunk::StartOn(holder, data);
    if (damageTrunk) damageTrunk->StartBranch(branch, 1);
}
