// The hovering creature's hits and death: a short flinch blended over whatever it does (by the
// part hit, one of three during the approach, none in the strike) and the push of the shot;
// killed, it falls under gravity to the floor, lands and lies along it.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemies/zs/internal/zs04a_parts.h"
#include "game/enemies/zs/internal/zs_shared.h"
#include "renderer/qb_model.h"

using namespace zs04a;

namespace {

// The last value makes the motion play through once instead of looping, and the third starts it
// without blending in.
SMotionParam Once(int motion) { return {kBank, motion, 0, 0.0f, 1.0f, 1, 1}; }

// The direction is copied because SetShake takes its address and the parameter is const. Without a
// camera manager there is no shake.
void ShakeAlong(const KfVectorQXGL& direction, float frames, int value) {
    if (!pCamCtrlMgr) return;
    KfVectorQXGL d = direction;
    pCamCtrlMgr->SetShake(&d, frames, value, 2, 0.0f);
}

}  // namespace

// ---- hits -----------------------------------------------------------------------------------

void CZS04AAI::ColliHitMsg(HitMsgParam* hit) {
    // Nothing, not even the parent's receiver, runs for a null message.
    if (!hit) return;
    CZakoHuman::ColliHitMsg(hit);
    // Health is read after the parent's receiver has run, so a creature with none left gets
    // neither flinch nor push and its death keeps its own velocity.
    if (hit->kind != 0 || !(hp > 0.0f)) return;
    // The comparison is strict: with the last flinch at 100 and a gap of 20, a hit at 120 is
    // passed over and one at 121 counts. The time is stored even when DamageMotionBlend finds
    // nothing to play.
    if (lifeTime - lastHitMotionTime > tuning.hitMotionGap) {
        DamageMotionBlend(hit);
        lastHitMotionTime = lifeTime;
    }
    // The flag keeps shots from knocking the body off its route, while the flinch above can still
    // play.
    if (attacking) return;
    // The push goes straight into the velocity, so steering and drag wear it off over the next
    // frames and Move's speed limit bounds a burst of hits.
    velocity.x += hit->dir[0] * tuning.knockBack;
    velocity.y += hit->dir[1] * tuning.knockBack;
    velocity.z += hit->dir[2] * tuning.knockBack;
}

const CZS04AAI::TDamageInfo* CZS04AAI::GetDamageInfo(int part) {
    // The records are static because the table keeps their addresses and callers get pointers into
    // it.
    static const SMotionParam damageDefault = Once(kMotionFlinch), damageRight = Once(kMotionFlinchRight),
                              damageLeft = Once(kMotionFlinchLeft);
    static const TDamageInfo kTable[15] = {
        {1, &damageDefault},  {2, &damageDefault},  {19, &damageDefault}, {20, &damageDefault}, {31, &damageDefault},
        {12, &damageRight},   {13, &damageRight},   {35, &damageRight},   {36, &damageRight},   {37, &damageRight},
        {5, &damageLeft},     {6, &damageLeft},     {24, &damageLeft},    {25, &damageLeft},    {26, &damageLeft},
    };
    // A part that is not listed gets the first row: part 35 flinches right, part 24 left, and an
    // unlisted 99 takes the default.
    for (const TDamageInfo& row : kTable)
        if (row.part == part) return &row;
    return &kTable[0];
}

const CZS04AAI::TDamageInfo* CZS04AAI::GetDamageInfoAttack() {
    static const SMotionParam damageA = Once(kMotionFlinchAttack), damageB = Once(kMotionFlinchAttack + 1),
                              damageC = Once(kMotionFlinchAttack + 2);
    static const TDamageInfo kTable[3] = {{31, &damageA}, {31, &damageB}, {31, &damageC}};
    // Only the motion of the drawn row is used; the hit part plays no role during the approach.
    return &kTable[Kov4RandomI() % 3];
}

// Into the first free blend slot, from the record's start; none during the strike.
void CZS04AAI::DamageMotionBlend(HitMsgParam* hit) {
    if (subStateCode == 7) return;
    const TDamageInfo* info = subStateCode == 6 ? GetDamageInfoAttack() : GetDamageInfo(hit->part);
    const SMotionParam& r = *info->motion;
    // Cleared first, so the returns below leave -1 and no stale slot number.
    hitBlendSlot = -1;
    const int bank = r.bank < 0 ? kBank : r.bank;
    // The number must lie below the bank's count, or the lookup that follows would be out of
    // range.
    if (!(DataMgr_GetDataNum(bank) > r.motionNo)) return;
    // Data of another type, or none, turns into null here, and the hit then passes without a
    // flinch.
    QbMotion* motion = dynamic_cast<QbMotion*>(DataMgr_GetData(bank, r.motionNo));
    if (!motion || !motion->GetQxMotion()) return;
    for (int slot = 0; slot < kMotionBlendSlots; ++slot) {
        SMotionBlendParts& b = m_current.blend[slot];
        // Occupied slots are left alone; when all are taken the flinch is dropped and no running
        // blend is cut off.
        if (b.motion) continue;
        const float start = motion->GetStartMotionFrame(), last = motion->GetMaxMotionFrame();
        // The ratio runs over the motion's own range: from 10 to 50 a ratio of 0.5 starts at 30.
        // The records above use 0 and begin at the first frame.
        float frame = start + (last - start) * r.startRatio;
        if (frame > last) frame = last;
        b.motion = motion;
        b.frame = frame;
        b.endMode = 0;
        b.ended = 0;
        b.noRemap = r.noRemap;
        b.speed = r.speed;
        hitBlendSlot = slot;
        return;
    }
}

// ---- the death ------------------------------------------------------------------------------

void CZS04AAI::ZS04A_DEAD_Init() { m_state.RequestNow(ZS04A_SUB(DeadStart)); }

// Update reports true once DeadEnd_Exec has ended the sub-states, and only then does the body pass
// on to its end.
void CZS04AAI::ZS04A_DEAD_Exec() {
    if (m_state.Update()) SetMode(ENEMYMODE_END);
}

void CZS04AAI::ZS04A_DEAD_Exit() { m_state.End(); }

// A blast's push stays with the body: added to the forward push of the fall.
void CZS04AAI::ZS04A_DEAD_BOMB_Init() {
    // The blast is turned into a step per frame, the unit of velocity. It has to be added after
    // the request, because DeadStart_Init overwrites the velocity.
    const KfVectorQXGL blast = blastVelocity * FrameRateMgr_GetDiffByVcntf();
    m_state.RequestNow(ZS04A_SUB(DeadStart));
    velocity = velocity + blast;
    velocity.w = 1.0f;
}

void CZS04AAI::ZS04A_DEAD_BOMB_Exec() { ZS04A_DEAD_Exec(); }
void CZS04AAI::ZS04A_DEAD_BOMB_Exit() { ZS04A_DEAD_Exit(); }

// Whatever speed the creature had is replaced by a push of 0.2 along its own forward axis, turned
// into world space. From then on only gravity, friction and drag act, as steering is off.
void CZS04AAI::DeadStart_Init() {
    ChangeMotion2(Once(kMotionFallStart));
    subStateCode = 8;
    zs::Shake(kDeathShake, kDeathShakeFrames);
    SetDeadEffect();
    KfMatrixQXGL m;
    CalcMatrix(m);
    const KfVectorQXGL push = {0.0f, 0.0f, tuning.deathPush, 1.0f};
    KfCalcVector(&velocity, &m, &push);
    velocity.w = 1.0f;
    MoveSetFall();
}

void CZS04AAI::DeadStart_Exec() {
    if (m_endThisFrame) m_state.Request(ZS04A_SUB(DeadLoop));
}

void CZS04AAI::DeadLoop_Init() {
    ChangeMotion2(Once(kMotionFallLoop));
    subStateCode = 9;
}

void CZS04AAI::DeadLoop_Exec() {
    // The time limit ends the fall where no floor is ever met, so the death cannot hang in this
    // loop.
    if (floorHit || stateTime > kFallFramesMost) m_state.Request(ZS04A_SUB(DeadEnd));
}

void CZS04AAI::DeadEnd_Init() {
    ChangeMotion2(Once(kMotionFallEnd));
    subStateCode = 10;
    // The velocity no longer moves the body, so it stays where it landed apart from what the
    // motion does.
    MoveSetMotion();
    wallTestOn = 0;
    ShakeAlong({0.0f, 0.7f, 0.2f, 1.0f}, kLandShakeFrames, kLandShakeValue);
}

// It lies along the floor below: rolled about z and pitched about x to the floor's normal.
void CZS04AAI::DeadEnd_Exec() {
    // Ending does not return: the body is still laid along the floor in this last frame.
    if (m_endThisFrame) m_state.End();
    ZvCollisionLine down = {basePos, {0.0f, kDeadFloorProbe, 0.0f, 1.0f}};
    // With no floor under it, the body keeps the angles it has.
    if (!CBgColliMgr::CheckCollision(&down, 0, eColOrder_2, 1)) return;
    const KfVectorQXGL n = CBgColliMgr::GetNorm();
    int pitch = 0, roll = 0;
    GetAngleZX(n.x, n.y, n.z, &pitch, &roll);
    rot.z = roll;
    rot.x = pitch;
}

void CZS04AAI::ZS04A_END_Init() {
    fadeOut = 1;
    zs::PlayThud();
    zs::Shake(kEndShake, kEndShakeFrames);
    // Set here as well, because Change_EndMode can enter this state without passing through
    // DeadEnd_Init.
    wallTestOn = 0;
}

void CZS04AAI::ZS04A_END_Exec() {}
void CZS04AAI::ZS04A_END_Exit() {}
