// The last boss's weapon helpers and the camera's distance shake.
#include "game/bosses/stage4to6/st6boss_weapon.h"

#include <algorithm>

#include "framework/kf_vorn/kf_math.h"
#include "game/bosses/stage4to6/st6_camera.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/sound_mgr.h"

namespace {

constexpr int kPartBlastHit = -1, kPartNoMessage = -2;
constexpr int kMsgHitShot = 9;
constexpr int kCueIceHit = St6Cue(7), kCueIceDestroy = St6Cue(8), kCueGround = St6Cue(0xc);
// The shake of a ground impact, and of a point next to the camera.
const KfVectorQXGL kPosWidth = {1.0f, 1.5f, 1.5f, 1.0f};
constexpr float kShakeFrames = 10.0f;
constexpr int kShakeRoll = 336;
constexpr float kSwingDistanceMax = 300.0f;

KfVectorQXGL Translation(const KfMatrixQXGL& m) { return {m.m[12], m.m[13], m.m[14], 1.0f}; }

}  // namespace

namespace NBossStage06 {

float CalcDamage(const HitMsgParam* hit, float max, const KfMatrixQXGL* at) {
    float damage = 1.0f;
    if (hit && hit->part == kPartBlastHit)
        damage = kBlastDamage;
    else if (hit && at)
        damage = 1.0f + GetColliHitDepth(Translation(*at), hit);
    return std::min(damage, max);
}

void SendHitShotMes(const HitMsgParam* hit) {
    if (!hit || hit->part == kPartBlastHit || hit->part == kPartNoMessage) return;
    if (pPlayerMgr) pPlayerMgr->SendMessage(hit->player, kMsgHitShot, 0, 0);
}

float GetCameraDistance(const KfVectorQXGL& point) {
    KfVectorQXGL eye;
    if (!CamCtrlMgr_GetCamPosition(&eye)) return kNoCameraDistance;
    const float dx = point.x - eye.x, dy = point.y - eye.y, dz = point.z - eye.z;
    return KfSqrt(dx * dx + dy * dy + dz * dz);
}

void SePlayIceHit() { SoundMgr_SePlay(kCueIceHit, 1.0f); }

// From 1 in the break is at full volume: 1 / d^2 would pass 1 and divide by 0 at the camera.
float IceDestroyVolume(float distance) { return distance <= 1.0f ? 1.0f : 1.0f / (distance * distance); }

void SePlayIceDestroy(const KfMatrixQXGL& at) {
    SoundMgr_SePlay(kCueIceDestroy, IceDestroyVolume(GetCameraDistance(Translation(at))));
}

void SePlayGround() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetShake(&kPosWidth, kShakeFrames, kShakeRoll, 0, 0.0f);
    SoundMgr_SePlay(kCueGround, 1.0f);
}

}  // namespace NBossStage06

void CameraSwingPlayerDistance(const KfMatrixQXGL& at) {
    const float d = NBossStage06::GetCameraDistance(Translation(at));
    const float a = 1.0f - std::min(d, kSwingDistanceMax) / kSwingDistanceMax;
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL dir = {kPosWidth.x * a, kPosWidth.y * a, kPosWidth.z * a, kPosWidth.w * a};
    pCamCtrlMgr->SetShake(&dir, kShakeFrames * a, static_cast<int>(static_cast<float>(kShakeRoll) * a), 0, 0.0f);
}

int CST6BOSSAI::WeaponCount() const {
    int n = 0;
    for (const CWeaponBase* w : m_weapon) n += w != nullptr;
    return n;
}

// A weapon's end kills its task; the slot stays taken until the task tree deletes it.
void CST6BOSSAI::WeaponDestroyAll() {
    for (CWeaponBase* w : m_weapon)
        if (w) w->Destroy();
}
