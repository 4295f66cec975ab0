// The player's gun actions: the aim ray, shots every 3 frames as line attacks, aiming lines,
// the off-screen reload, the sub-weapon throw and the struggle input.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "platform/hook/pf_trace.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

namespace {

// Turns one player's gun input into shots, aiming lines, reloads and throws. CalcTargetVector
// refreshes the camera position and aim vectors that Shot, ReqFictitiousShot and ShotSW read, so
// it has to run before them. ReloadProc starts a reload, but ShotProc counts it down and refills
// the rounds. The two share triggerReady, which a reload clears and a released trigger sets again.
// ShotSWProc drives throwState, which holds back reloads, and shots outside the select mode, while
// a sub-weapon is held.
constexpr float kShotInterval = 3.0f;
constexpr float kAimLineInterval = 12.0f;
constexpr float kReloadTime = 21.0f;
constexpr float kReloadSoundAt = 17.0f;
// The throw timer runs down from 60 and the grenade leaves once it is below 43: with steps of 1
// that is the 18th step, at 42.
constexpr float kThrowTime = 60.0f, kThrowRelease = 43.0f;
constexpr float kHoldMin = 18.0f, kHoldMax = 60.0f;
constexpr float kSwingSoundTime = 6.0f;
constexpr int kSeReload = 75540, kSeWeapon = 75541, kSeThrow = 75542, kSeSwing = 75610;

float Step() { return FrameRateMgr_GetDiffByVcntf(); }
bool Blocked() { return PlMgr_IsCatched() || PlMgr_IsPushDowned() || PlMgr_IsThrowShotDisable(); }
const CGunMgr::INPUT_SET* Gun(int player) { return pGunMgr ? &pGunMgr->input[player & 1] : nullptr; }
void Down(float* t) {
    *t -= Step();
    if (*t < 0.0f) *t = 0.0f;
}
KfVectorQXGL Unit(float x, float y, float z) {
    KfVectorQXGL v = {x, y, z, 1.0f};
    KfNormalizeVector(&v, &v);
    return v;
}

}  // namespace

// Returns 0 when the camera, screen or sizes give no ray. The direction outputs are then
// untouched, so a caller's defaults survive, but outCamPos may already be written.
int CPlayer::GetTarget(int env, int cam, KfVectorQXGL* outCamPos, KfVectorQXGL* world, KfVectorQXGL* mirrored,
                       KfVectorQXGL* doubled, KfVectorQXGL* view) {
    KfVectorQXGL eye;
    if (!CamCtrlMgr_GetCamPosition(&eye)) return 0;
    if (outCamPos) *outCamPos = eye;
    QbCamera* camera = CamMgr_GetCameraPtr(cam);
    QbScreen* screen = CamMgr_GetScreenPtr(cam);
    if (!camera || !screen) return 0;
    float cx = 0, cy = 0, w = 0, h = 0;
    screen->GetCenter(&cx, &cy);
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    if (e && e->GetScreen()) {
        e->GetScreen()->GetSize(&w, &h);
    } else {
        unsigned rw = 0, rh = 0;
        GetResolution(&rw, &rh);
        w = float(rw), h = float(rh);
    }
    const float aspect = camera->GetQXAspect();
    // The negated comparisons also reject NaN, which a plain "<= 0" test would let through into
    // the divisions below.
    if (!(w > 0.0f) || !(h > 0.0f) || !(aspect > 0.0f)) return 0;
    const CGunMgr::INPUT_SET* g = Gun(index);
    const float px = (g ? float(g->x) / 255.0f : 0.0f) * w, py = (g ? float(g->y) / 255.0f : 0.0f) * h;
    const float tanHalf = KfTan(camera->GetQXFovy() / 2);
    if (!(tanHalf > 0.0f)) return 0;
    // The scene is drawn with the QX screen focus scale in its perspective; the ray takes it too,
    // so that it meets the screen where the gun points.
    const float focus = qxGetScreenFocusScale();
    // The z term is the distance at which a screen of height h fills the field of view. With h =
    // 480, tanHalf = 1 and focus = 1 it is -240, so a gun at the top edge (cy - py = 240) aims 45
    // degrees up. The x divisor is 1 when the screen's ratio equals the camera's aspect.
    const KfVectorQXGL v = Unit((px - cx) / (w / h / aspect), cy - py, -h / (tanHalf * focus * 2.0f));
    // The doubled ray has twice the tangent, not twice the angle: x and y are scaled before the
    // vector is normalized again.
    const KfVectorQXGL m = Unit(-v.x, -v.y, v.z), dbl = Unit(2.0f * v.x, 2.0f * v.y, v.z);
    KfMatrixQXGL camMatrix, inv;
    if (!CamCtrlMgr_GetCamMatrix(&camMatrix)) return 0;
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inv), reinterpret_cast<const QXS_MATRIX*>(&camMatrix));
    // These are directions, so only the rotation of the inverse camera matrix may act on them.
    KfUnitMatrixTranslation(&inv);
    if (world) KfCalcVector(world, &inv, &v);
    if (mirrored) KfCalcVector(mirrored, &inv, &m);
    if (doubled) KfCalcVector(doubled, &inv, &dbl);
    if (view) *view = v;
    return 1;
}

void CPlayer::CalcTargetVector() {
    GetTarget(5, 5, &camPos, &aimWorld, &aimMirror, &aimDouble, &aimView);
    targetsValid = 1;
}

// The fire and reload timers run before the Blocked test, so a reload goes on and completes even
// while the player is caught.
void CPlayer::ShotProc() {
    Down(&fireTimer);
    if (reloadTimer > 0.0f) {
        reloadTimer -= Step();
        // ReloadProc sets reloadSoundDue. Clearing it here plays the sound once per reload, 4 time
        // units after the start (21 down to 17).
        if (reloadSoundDue && reloadTimer <= kReloadSoundAt) {
            if (magazineTrunk) SoundMgr_SePlay(kSeReload, 1.0f);
            reloadSoundDue = 0;
        }
        if (reloadTimer <= 0.0f) {
            reloadTimer = 0;
            rounds = magazine;
            if (weaponTrunk) weaponTrunk->FinishBranch(kWeaponReload, 0);
        }
    }
    if (Blocked()) return;
    const CGunMgr::INPUT_SET* g = Gun(index);
    // After a reload the trigger must be seen up once before it fires again. The frame that sees
    // it up only arms the gun.
    if (!triggerReady) {
        if (!g || !g->trigger) triggerReady = 1;
        return;
    }
    if (reloadTimer > 0.0f || (throwState == 1 && mode != kPlSelect)) return;
    if (!g || !g->trigger || g->offScreen) return;
    if (mode != kPlSelect) {
        if (rounds <= 0) return;
        // Set ahead of the interval test, so it also marks the frames between two shots while the
        // trigger is held.
        firingWithRounds = 1;
    }
    if (fireTimer > 0.0f) return;
    // The full interval is set again and no remainder is carried over: steps of 1 give a shot
    // every 3 frames, steps of 2 one every 2 frames (3, 1, 0).
    fireTimer = kShotInterval;
    // In the select mode a shot is only a flag for this frame: it costs no round and makes no
    // attack.
    if (mode == kPlSelect) {
        shotThisFrame = 1;
        return;
    }
    // The count must drop before UfrShot, which picks the magazine branch from the rounds that are
    // left.
    --rounds;
    Shot();
    PfTraceEvent("shot", "player=%d x=%d y=%d rounds=%d", index, g->x, g->y, rounds);
    UfrShot();
    if (rounds == 0) SprReloadPrompt();
    shotThisFrame = 1;
}

// The line lives in a member because the attack request is given its address, which has to stay
// valid after this call.
void CPlayer::Shot() {
    shotLine = {camPos, aimWorld};
    if (g_pCAttackColliMgr) {
        CAttackRequest req(index, &shotLine);
        g_pCAttackColliMgr->ReqAttack(&req);
    }
    ++stats[1][Stage()];
}

// Neither the rounds nor the trigger pull is tested, so a gun that merely aims sends lines too,
// even with an empty magazine.
void CPlayer::FicShotProc() {
    Down(&aimLineTimer);
    const CGunMgr::INPUT_SET* g = Gun(index);
    if (Blocked() || !triggerReady || throwState == 1 || !g || g->offScreen || aimLineTimer > 0.0f || aimLineSent) return;
    aimLineTimer = kAimLineInterval;
    ReqFictitiousShot();
}

void CPlayer::ReqFictitiousShot() {
    aimLine = {camPos, aimWorld};
    aimLineSent = 1;
    if (!g_pCAttackColliMgr) return;
    CAttackRequest req(index, &aimLine, ATKTYPE_FICTITIOUS);
    g_pCAttackColliMgr->ReqAttack(&req);
}

// Does not test offScreen itself: the caller decides when a reload may begin.
void CPlayer::ReloadProc() {
    if (Blocked()) return;
    // A refill fills the magazine at once, without the reload timer. It is served before the
    // triggerReady test, so it also ends the wait of an empty gun whose trigger is still down.
    if (refillRequest) {
        refillRequest = 0;
        rounds = magazine;
        emptyPrompt = 0;
        UfrRefill();
    }
    if (!triggerReady || reloadTimer > 0.0f) return;
    // The empty-magazine prompt: on at the check that finds the magazine empty, off when rounds
    // are left; it may outlast the reload until the gun next points off the screen.
    if (rounds <= 0 && !emptyPrompt) {
        emptyPrompt = 1;
        emptyPromptHold = 1;
        emptyPromptTimer = 120.0f;
    } else if (rounds > 0) {
        emptyPrompt = 0;
    }
    if (rounds < magazine && (throwState == 0 || throwState == 2)) {
        reloadTimer = kReloadTime;
        reloadSoundDue = 2;
        // A trigger held through the whole reload must not fire when the rounds come back.
        triggerReady = 0;
        UfrReload();
    }
}

// Steps the throw through throwState: 0 idle, 1 held while the button is down, 2 throwing. A
// running reload freezes it, and a throw caught in state 2 goes on afterwards.
void CPlayer::ShotSWProc() {
    const CGunMgr::INPUT_SET* g = Gun(index);
    // Being caught drops a held sub-weapon without using one up, since only ShotSW lowers the
    // stock.
    if (Blocked()) {
        talkTimer = 0;
        throwState = 0;
        throwTimer = 0;
        if (weaponTrunk) weaponTrunk->FinishBranch(kWeaponThrow, 0);
        return;
    }
    if (!triggerReady || reloadTimer > 0.0f) return;
    if (talkTimer > 0.0f) {
        talkTimer -= Step();
        if (talkTimer <= 0.0f) {
            talkTimer = 0;
            if (PlMgr_IsSWTalkMode()) {
                if (talkCount >= 4)
                    TalkPlayer(1);
                else if (talkCount <= 0)
                    TalkPlayer(2);
            }
        }
    }
    const int button = g ? g->weaponButton : 0;
    switch (throwState) {
    case 0:
        if (subWeapons >= 1 && button) {
            throwState = 1;
            // Starting at 18 gives even a short tap some strength: released on the next frame with
            // a step of 1, the power is 19/60, about 0.32.
            holdTime = kHoldMin;
            if (weaponTrunk) {
                weaponTrunk->StartBranch(kWeaponThrow, 1);
                weaponTrunk->SetCurrentMomlistId(kWeaponThrow, 0, 0);
            }
            SoundMgr_SePlay(kSeWeapon, 1.0f);
        }
        break;
    case 1:
        holdTime += Step();
        if (holdTime > kHoldMax) holdTime = kHoldMax;
        if (!button) {
            if (weaponTrunk) weaponTrunk->SetCurrentMomlistId(kWeaponThrow, 0, 1);
            throwState = 2;
            throwTimer = kThrowTime;
            thrown = 0;
        }
        break;
    case 2:
        throwTimer -= Step();
        if (!thrown && throwTimer < kThrowRelease) {
            ShotSW();
            // Set even if ShotSW could create nothing, so a throw is tried only once.
            thrown = 1;
        }
        if (throwTimer <= 0.0f) {
            throwTimer = 0;
            throwState = 0;
        }
        break;
    default: break;
    }
}

void CPlayer::ShotSW() {
    // A y of 0.7 is about 44 degrees up or down. Steeper throws fly in world space along aimWorld,
    // the others in camera space along aimView.
    const bool steep = aimWorld.y >= 0.7f || aimWorld.y <= -0.7f;
    const KfVectorQXGL d = steep ? aimWorld : aimView;
    KfVectorQXGL start = {0, 0, 0, 1};
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&start, index, 0.1f, 1);
    KfVectorQXGL goal = camPos + d * 500.0f;
    KfVectorQXGL v = goal - start;
    KfNormalizeVector(&v, &v);
    // Half the full hold (30 of 60) gives a power of 0.5: speed 1.5 along the aim plus 0.25
    // upward.
    const float power = holdTime / kHoldMax;
    v.Mul(3.0f * power);
    v.y += 0.5f * power;
    // Without a free slot, or with throwing disabled, the stock stays as it is.
    if (!SWMgr_CreateSubWeapon(index, &start, &v, steep ? 1 : 0)) return;
    --subWeapons;
    SprStock(1);
    if (PlMgr_IsSWTalkMode()) TalkPlayer(0);
    SoundMgr_SePlay(kSeThrow, 1.0f);
}

void CPlayer::SwingProc() {
    const CGunMgr::INPUT_SET* g = Gun(index);
    if (!(PlMgr_IsCatched() || PlMgr_IsPushDowned()) || !g || !g->shake) {
        Down(&swingSoundTimer);
        return;
    }
    PlMgr_InputSwing(index, g->shakeLevel);
    // The shake level is reported on each frame, but the sound repeats only when its timer has run
    // out.
    if (swingSoundTimer <= 0.0f) {
        swingSoundTimer = kSwingSoundTime;
        SoundMgr_SePlay(kSeSwing, 1.0f);
    } else {
        Down(&swingSoundTimer);
    }
}
