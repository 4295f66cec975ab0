// The side jumper's flinch and death: a full flinch when a leg is hit, a blended one over its
// waiting otherwise; killed, it is thrown up and falls drifting back, stops at walls, bounces on
// the floor and freezes in its last pose until it goes.
#include "framework/kf_vorn/kf_math.h"
#include "game/combat/hit_msg.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/internal/zs03a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "game/enemies/zs/zs03a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zs03a;

void CZS03AAI::ColliHitMsg(HitMsgParam* hit) {
    CZakoHuman::ColliHitMsg(hit);
    if (hit->kind == 0 && mode == ENEMYMODE_WAIT && stateTime >= kDamageSettle) SetMode(ENEMYMODE_DAMAGE);
}

// ---- 473 the flinch -------------------------------------------------------------------------

void CZS03AAI::ZS03A_DAMAGE_Init() {
    hitBlendSlot = -1;
    Kov4RandomI();
    KfRandomI(3);
    SoundMgr_SePlay(kCueFlinch, 1.0f);
    const int c = GetNodeName(lastHitNode);
    if (c == kClassLegA || c == kClassLegB) {
        Play(c == kClassLegA ? kMotionFlinchLegA : kMotionFlinchLegB, 0, 0.0f, false, kHitBank);
    } else {
        const int m = kMotionFlinchBlend + int(KfRandomI(3));
        int slot = 0;
        while (slot < kMotionBlendSlots && m_current.blend[slot].motion) ++slot;
        if (slot < kMotionBlendSlots && DataMgr_GetDataNum(kHitBank) > m) {
            StartBlendMotion(kHitBank, m);
            if (m_current.blend[slot].motion) hitBlendSlot = slot;
        }
    }
    KillChild();
}

// Over once the flinch has played: the full motion near its end, or the blended one ended (or
// already handed off from its slot, which frees it).
void CZS03AAI::ZS03A_DAMAGE_Exec() {
    bool over;
    if (hitBlendSlot < 0)
        over = m_endWithinBlend != 0;
    else
        over = IsBlendMotionEnded(hitBlendSlot) || !m_current.blend[hitBlendSlot].motion;
    if (over) ReverseMyMode();
}

void CZS03AAI::ZS03A_DAMAGE_Exit() {}

// ---- 471 the fall ---------------------------------------------------------------------------

void CZS03AAI::ZS03A_DEAD_Init() {
    hajikiEnable = 0;
    deathVariant = int(KfRandomI(2));
    attackTimer = kCoolDown;
    stateCounter = wallStop = 0;
    attacking = 0;
    Play(kMotionDeath[deathVariant], 0, 0.0f, true, kHitBank);
    KfVectorQXGL p;
    GetBasePos(p);
    p.y += kDeathLift;
    SetBasePos(p);
    fallVelocity = {0.0f, kDeathRise, 0.0f, 1.0f};
    KillChild();
    zs::Shake(kDeathShake, kDeathShakeFrames);
    SetDeadEffect();
    UpdateFrontVector(&driftDir);
    SoundMgr_SePlay(kCueDeath, 1.0f);
}

void CZS03AAI::ZS03A_DEAD_Exec() {
    static const zs::SFallRule kFall = {kGravity, kDrift, eColOrder_2, 0, 0, 1};
    KfVectorQXGL p;
    GetBasePos(p);
    if (stateTime > kEndFrames) SetMode(ENEMYMODE_END);
    zs::SFallBody body = {&fallVelocity, &driftDir, &floorProbe, &motionProbe, capsule.radius, {},
                          {0.0f, 0.0f, 0.0f, 1.0f}, prevPos, wallHit, wallNormal, &wallStop, &stateCounter};
    GetPos(body.from);
    if (zs::FallFrame(this, kFall, body, p)) Play(kMotionLie[deathVariant], 0, 0.0f, false, kHitBank);
    SetBasePos(p);
}

void CZS03AAI::ZS03A_DEAD_Exit() {}

// ---- 472 the end ----------------------------------------------------------------------------

void CZS03AAI::ZS03A_END_Init() { zs::RestStart(this, stateCounter); }
void CZS03AAI::ZS03A_END_Exec() { zs::RestFrame(this, &floorProbe, stateCounter); }
void CZS03AAI::ZS03A_END_Exit() {}
