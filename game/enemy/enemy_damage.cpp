// The enemy base's hit reception and damage: the blood splash and the hit sound of a shot, the
// hit points with the messages that feed the players' score and counters, healing, and the
// decisions the states ask: anger, catch, throw, the push-down place and weight.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_math.h"

namespace {

// Hit sounds by hit-sound kind, three variants each (sheet 1, cues 10022 ..).
constexpr int kHitSoundRows = 7;
// Valid kinds are 1 to 6; kind 0, a negative kind or 7 and above gives -1, which the caller must
// test before playing. The sheet sits in the upper 16 bits and the cue in the lower: kind 2 with
// column 1 gives sheet 1, cue 10026.
int HitSound(int kind, int column) {
    if (kind < 1 || kind >= kHitSoundRows) return -1;
    return (1 << 16) | (10022 + 3 * (kind - 1) + column);
}

// The push-down formation: place 0 the first pusher, 1 and 2 beside it, with their groups.
struct DownPos {
    float x, y, z;
    int group;
};
// Only the differences to row 0 are used, so rows 1 and 2 stand for offsets from the first pusher:
// (5.016, -2.0) and (-6.837, -3.312) in x and z, turned into the world by GetPushDownPos.
const DownPos DownPosTbl[3] = {{0.559f, 0.0f, -15.0f, 0}, {5.575f, 0.0f, -17.0f, 1}, {-6.278f, 0.0f, -18.312f, 1}};

constexpr int kMsgScore = 0, kMsgBlastKill = 8, kMsgHit = 9;
constexpr int kPartBlast = -1, kPartUncounted = -2;

void Tell(int player, int message, int value) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, value, 0);
}

}  // namespace

void CEnemyBase::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind != kHitMsgDamage || hit->part == kPartBlast) return;
    const int level = GetBloodLevel(hit->part);
    // A level outside the splash table makes no splash; the hit still sounds.
    if (level > 0 && level < kBloodLevels && !hit->noPoint && pEnemyMgr) {
        // With no free slot the splash is dropped, but the sound below still plays.
        if (CBloodEffect** slot = pEnemyMgr->FreeBloodSlot()) {
            const KfVectorQXGL at = {hit->pos[0], hit->pos[1], hit->pos[2], 1.0f};
            const KfVectorQXGL dir = {hit->dir[0], hit->dir[1], hit->dir[2], 1.0f};
            *slot = new CBloodEffect(pEnemyMgr, slot, level, &at, &dir, 1.0f);
        }
    }
    // The unsigned modulus keeps the column in 0 .. 2, matching the three variants per kind.
    const int column = int(Kov4RandomI() % 3u);
    const int cue = HitSound(hit->hitSe, column);
    if (cue >= 0) SoundMgr_SePlay(cue, 1.0f);
}

// lastDamage keeps the full amount even when fewer points were left: 2 points hit for 3 leave hp
// at 0, lastDamage at 3, and return 2. Callers need the returned value to tell a killing hit from
// one on an enemy already at 0.
float CEnemyBase::TakeDamage(const HitMsgParam* hit, float damage) {
    lastDamage = damage;
    const float old = hp;
    hp = old - damage > 0.0f ? old - damage : 0.0f;
    PfTraceEvent("hit", "slot=%d id=%d type=%d player=%d part=%d damage=%.2f hp=%.2f", poolSlot, spawnId, typeId,
                 hit->player, hit->part, damage, hp);
    if (!(hp > 0.0f) && old > 0.0f)
        PfTraceEvent("kill", "slot=%d id=%d type=%d player=%d part=%d", poolSlot, spawnId, typeId, hit->player,
                     hit->part);
    return old;
}

// With damageEnable off nothing happens at all, not even the points. Otherwise the points are sent
// on every hit, including one on an enemy that is already at 0.
void CEnemyBase::SetSpecialDamage(HitMsgParam* hit, float damage, int points) {
    if (!damageEnable) return;
    const float old = TakeDamage(hit, damage);
    const int player = hit->player;
    if (hit->part != kPartBlast && hit->part != kPartUncounted) Tell(player, kMsgHit, 0);
    // Only the hit that takes hp from above 0 to 0 passes, so the kill score and the change to the
    // dead mode are not repeated by later hits on the body.
    if (!(hp > 0.0f) && old > 0.0f) {
        Tell(player, kMsgScore, hpMax > 1.0f ? 100 : 10);
        // The base handler refuses the dead mode with 0, so a class that does not override it
        // takes the fading end instead.
        if (!Change_DeadMode()) EndWithoutDeathState();
        if (hit->part == kPartBlast) Tell(player, kMsgBlastKill, 0);
    }
    Tell(player, kMsgScore, points);
}

void CEnemyBase::SetHeal(float amount) { hp = hp + amount < hpMax ? hp + amount : hpMax; }

// The difficulty compensation widens the chance: with angryRate 0.3 and a compensation of 0.2, any
// r below 0.5 passes. The separate test of angryRate keeps a rate of 0 from passing through the
// compensation alone.
int CEnemyBase::LetsAngry() {
    const float r = Kov4RandomF();
    const float c = Difficulty_GetEnemyDashComp();
    return !EnemyMgr_IsAttackLock() && hp > 0.0f && r - c < angryRate && angryRate > 0.0f ? 1 : 0;
}

// The same roll as LetsAngry with the catch values, but a dead enemy or one with catchDone set
// leaves before a random number is drawn.
int CEnemyBase::LetsCatch() {
    if (!(hp > 0.0f) || catchDone) return 0;
    const float r = Kov4RandomF();
    return r - Difficulty_GetEnemyCatchComp() < catchRate && catchRate > 0.0f ? 1 : 0;
}

int CEnemyBase::LetsThrow() {
    if (!(hp > 0.0f)) return 0;
    const float r = Kov4RandomF();
    return r - Difficulty_GetEnemyPushDownComp() < throwRate && throwRate > 0.0f ? 1 : 0;
}

int CEnemyBase::CanThrowChara() { return throwRate > 0.0f && throwEnable ? 1 : 0; }

int CEnemyBase::IsSaigomade() { return saigomade && mode != ENEMYMODE_END ? 1 : 0; }

float CEnemyBase::GetPushDownWeight() { return Difficulty_GetGachaGaugeRate(gachaGaugeType) * pushDownWeight; }

// Without a camera the answer is -1 (refused) rather than 0, which callers take as the first
// place.
int CEnemyBase::GetPushDownPos(KfVectorQXGL& out) {
    KfVectorQXGL cam, target;
    if (!CamCtrlMgr_GetCamPosition(&cam) || !CamCtrlMgr_GetCamTarget(&target)) return -1;
    // The point three times the camera-to-target distance along the view: a camera at z 0 and a
    // target at z 10 give z 30. It is written before the checks below, so a later -1 still leaves
    // it in out.
    out = cam + (target - cam) * 3.0f;
    out.w = 1.0f;
    if (EnemyMgr_GetNumPushDownAttack() > 0 || !pEnemyMgr || pEnemyMgr->NumActiveZako() < 3 || !IsInScreen(0.01f) ||
        !throwEnable)
        return -1;
    KfVectorQXGL ref, v;
    if (!pPlayerMgr || !pPlayerMgr->GetPlayerPosition(&ref, 2, 1.0f, 0)) return -1;
    // The formation's heading runs from the player position to the first pusher once somebody is
    // pushing, and to the camera target before that.
    if (EnemyMgr_GetNumPushDown() > 0) {
        KfVectorQXGL first;
        EnemyMgr_GetPushDownFirstEnemyPosition(&first);
        v = first - ref;
    } else {
        v = target - ref;
    }
    const int yaw = KfArcTan2(v.x, v.z) + 0x8000;
    // While index 0 is free no side place is handed out: the enemy becomes the first pusher, with
    // out still the point ahead of the camera, or is refused.
    if (!pEnemyMgr->PushDownIndexHeld(0)) {
        if (EnemyMgr_IsLynchSpanLong() && !pushedDownOnce) return 0;
        return -1;
    }
    KfVectorQXGL f;
    EnemyMgr_GetPushDownFirstEnemyPosition(&f);
    const float c = KfCos(yaw), s = KfSin(yaw);
    float best = -1.0f;
    int result = -1, group = -1;
    for (int row = 1; row <= 2; ++row) {
        const DownPos& p = DownPosTbl[row];
        // Once a place is chosen, rows of a higher group are skipped. Rows 1 and 2 share group 1,
        // so both are compared and the nearer free one wins; a tie keeps row 1, and with both held
        // the result stays -1.
        if (!(group == -1 || group >= p.group)) continue;
        if (pEnemyMgr->PushDownIndexHeld(row)) continue;
        const float x = p.x - DownPosTbl[0].x, z = p.z - DownPosTbl[0].z;
        // Turns the row's offset by yaw about the first pusher. With that pusher straight along +z
        // from the player, the half turn in yaw makes c -1 and s 0, so row 1 lands at x -5.016 and
        // z +2.0 from it, on the far side from the player.
        const KfVectorQXGL place = {c * x + s * z + f.x, f.y + p.y - DownPosTbl[0].y, c * z - s * x + f.z, 1.0f};
        KfVectorQXGL d = place - basePos;
        d.w = 0.0f;
        const float dist = KfGetVectorScalar(&d);
        if (best == -1.0f || dist < best) {
            best = dist;
            out = place;
            group = p.group;
            result = row;
        }
    }
    return result;
}

void CEnemyBase::ReleaseCatch() {
    jumping = 0;
    catching = 0;
    EnemyMgr_CancelDirectCatch(this);
}

// Writes the mode directly, so no mode handler can refuse it. Zeroing stateTime starts the
// kEnemyEndFrames count, and the early return keeps a repeated call from starting that count
// again.
void CEnemyBase::EndWithoutDeathState() {
    if (mode == ENEMYMODE_END) return;
    prevMode = mode;
    mode = ENEMYMODE_END;
    stateTime = 0.0f;
    fadeOut = 1;
}

// Swaps the two modes without asking the mode handlers, then requests the previous state through
// SetState, so mode and state go back together.
void CEnemyBase::ReverseMyMode() {
    const ENEMYMODEDEF m = mode;
    mode = prevMode;
    prevMode = m;
    SetState(prevState, STATELV_NORMAL);
}

// The camera position stands for the player here. A return of 0 leaves dir and dist untouched, so
// callers must check it before using them.
int CEnemyBase::GetInfoToPlayer(KfRotationWIN& dir, float& dist) {
    KfVectorQXGL cam, pos;
    if (!CamCtrlMgr_GetCamPosition(&cam)) return 0;
    GetPos(pos);
    KfVectorQXGL v = cam - pos;
    v.w = 0.0f;
    dist = KfGetVectorScalar(&v);
    QbVectorToRotation(&dir, &v);
    return 1;
}
