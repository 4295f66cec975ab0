// What the wall-crawler types share.
#include "game/enemies/zs/internal/zs_shared.h"

#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zs/zako_spiderman.h"

namespace zs {

namespace {
constexpr int kCameraPlayer = 2;
constexpr int kThuds = 5;
}  // namespace

KfVectorQXGL CameraPoint() { return PlayerPoint(kCameraPlayer); }

KfVectorQXGL PlayerPoint(int player) {
    KfVectorQXGL v = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr)
        pPlayerMgr->GetPlayerPosition(&v, player, 1.0f, 0);
    else
        CamCtrlMgr_GetCamPosition(&v);
    v.w = 1.0f;
    return v;
}

void TransposeRotation(KfMatrixQXGL* m) {
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = r + 1; c < 3; ++c) {
            const float t = (*m)[4 * r + c];
            (*m)[4 * r + c] = (*m)[4 * c + r];
            (*m)[4 * c + r] = t;
        }
}

KfVectorQXGL Unit(const KfVectorQXGL& v) {
    KfVectorQXGL u = v;
    if (KfGetVectorScalar(&u) > 0.0f) KfNormalizeVector(&u, &u);
    return u;
}

void BlendTime(CZakoSpiderman* z, float share) { z->SetHokanFrame(share * g_MotUnion_Hokan); }

float RandomStart() { return Kov4RandomF() * 0.99f; }

void PlayThud() { SoundMgr_SePlay(kCueFloor + int(Kov4RandomI() % kThuds), 1.0f); }

void Shake(float amount, float frames) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, amount, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, frames, 0, 2, 0.0f);
}

}  // namespace zs
