// The commands on the stage world, the camera, lights and fog, collision and screen effects.
#include "framework/kf_vorn/kf_math.h"
#include "game/camera/camera_services.h"
#include "game/combat/hit_shape.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/director/internal/evt_ops.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"

namespace {

// The time given to the light manager by the light commands whose records carry none of their own;
// SceneLights uses it too.
constexpr float kLightSetTime = 60.0f;
constexpr float kFogSetTime = 30.0f;
// Shared by the camera mode and the camera motion commands.
constexpr float kCamModeTime = 10.0f;
constexpr float kCamFrameTime = 30.0f;
// 65536 units to a full turn: 65536 / 360 = 182.044, so 90 degrees become 16384.
constexpr float kDegreesToAngle = 182.04445f;
constexpr int kReflectDrawAll = kReflectDrawPlayers | kReflectDrawBackground | kReflectDrawEnemies | kReflectDrawEffects;

// A switch read this way is on when its word is missing, and only kEvOff turns it off. Switches
// compared with kEvOn elsewhere in the file work the other way round: anything but kEvOn is off.
bool On(int32_t n, const int32_t* p, int i) { return EvtWord(n, p, i, kEvOn) != kEvOff; }

// The plane of the reflection commands: a point and a normal from six float words.
ReflectPlane Plane(int32_t n, const int32_t* p) {
    // Takes words 0 to 5. The normal is passed on as the script gives it; unlike Dir, nothing here
    // brings it to unit length.
    ReflectPlane r;
    r.point = EvtPos(n, p, 0);
    r.normal = EvtPos(n, p, 3);
    return r;
}

KfVectorQXGL Dir(int32_t n, const int32_t* p, int i) {
    KfVectorQXGL v = EvtPos(n, p, i);
    // w is cleared first, since a direction has no position part and must not carry one into the
    // light.
    v.w = 0.0f;
    KfNormalizeVector(&v, &v);
    return v;
}

// (0, 0, 1) turned about X by the first radian word and then about Y by the second.
KfVectorQXGL DirAngles(int32_t n, const int32_t* p, int i) {
    // With angles 0 and pi/2 the result is (1, 0, 0); with pi/2 first it is (0, -1, 0), straight
    // down, whatever the second angle.
    float sx, cx, sy, cy;
    KfSinCos(&sx, &cx, EvtAngle(n, p, i));
    KfSinCos(&sy, &cy, EvtAngle(n, p, i + 1));
    KfVectorQXGL v = {cx * sy, -sx, cx * cy, 0.0f};
    KfNormalizeVector(&v, &v);
    return v;
}

// The words each light set kind needs, from kEvLightOff on.
constexpr int32_t kLightSetWords[] = {3, 9, 8, 12, 11, 10, 5, 7, 6};

void LightSet(int32_t op, int32_t n, const int32_t* p) {
    // The range test must come first, because the kind less kEvLightOff indexes the word table.
    // The table therefore depends on the order of the keywords, and a new kind needs its count at
    // the matching place. An unknown kind is ignored without a message, a short record with one.
    if (p[0] < kEvLightOff || p[0] > kEvLightMotionExtra || !EvtNeed(op, n, kLightSetWords[p[0] - kEvLightOff])) return;
    const int scene = p[1], slot = p[2];
    // Reads a word of this record as a float; the length check above covers each index used with
    // it below.
    auto f = [p](int i) { return EvtFloat(p, i); };
    switch (p[0]) {
    case kEvLightOff: LightMgr_SetLightOff(scene, slot); break;
    case kEvLightParallel:
    case kEvLightParallelAngles: {
        // The direction takes three words from 6 on as a vector but two as angles, so the vector
        // form needs 9 words and the angle form 8.
        const KfVectorQXGL d = p[0] == kEvLightParallel ? Dir(n, p, 6) : DirAngles(n, p, 6);
        if (pLightMgr) pLightMgr->SetParallelLight(scene, slot, f(3), f(4), f(5), &d, 1, kLightSetTime, -1, -1);
        break;
    }
    case kEvLightParallelFrom: {
        const KfVectorQXGL d = Dir(n, p, 6);
        // The plain parallel kinds end in fixed arguments; this kind hands over three further
        // script words, 9 to 11.
        LightMgr_SetParallelLight(scene, slot, f(3), f(4), f(5), &d, f(9), p[10], p[11]);
        break;
    }
    case kEvLightParallelFromAngles: {
        const KfVectorQXGL d = DirAngles(n, p, 6);
        // The same as the vector form with the trailing words one place earlier, 8 to 10, because
        // two angles replace three components.
        LightMgr_SetParallelLight(scene, slot, f(3), f(4), f(5), &d, f(8), p[9], p[10]);
        break;
    }
    case kEvLightPoint: {
        const KfVectorQXGL at = EvtPos(n, p, 6);
        // The second distance is not in the script but twice the first: 5.0 is passed as 5.0 and
        // 10.0.
        if (pLightMgr) pLightMgr->SetPointLight(scene, slot, f(3), f(4), f(5), &at, f(9), 2.0f * f(9), 1, kLightSetTime);
        break;
    }
    case kEvLightMotion:
        if (pLightMgr) pLightMgr->SetLightMotion(scene, slot, p[3], p[4], 0, kLightSetTime);
        break;
    case kEvLightExtraType:
        if (pLightMgr) pLightMgr->SetLightExtraType(scene, slot, p[3], f(4), f(5), f(6), kLightSetTime);
        break;
    case kEvLightMotionExtra:
        // This kind puts its additional word before the other two, so p[3] goes to the argument
        // that the plain motion sets to 0.
        if (pLightMgr) pLightMgr->SetLightMotion(scene, slot, p[4], p[5], p[3], kLightSetTime);
        break;
    default: break;
    }
}

// WorldWords has already made sure of p[1], which each kind reads; the kinds that want a third
// word check for it themselves and change nothing when it is missing.
void CamEnemyLock(int32_t op, int32_t n, const int32_t* p) {
    switch (p[0]) {
    case kEvLockRotLimit:
        // The limit belongs to the scene's own camera work, whichever work set runs now.
        if (p[1] == kEvOff) {
            if (pCamCtrlMgr) pCamCtrlMgr->m_work0.rotLimitEnable = 0;
        } else if (EvtNeed(op, n, 3)) {
            if (pCamCtrlMgr) pCamCtrlMgr->m_work0.rotLimitEnable = 1;
            // The script gives degrees: 30 becomes 30 * 182.04445 = 5461.3, cut to 5461.
            CamCtrlMgr_SetEnmLockRotLimit(int(EvtFloat(p, 2) * kDegreesToAngle));
        }
        break;
    case kEvLockSpeed: CamCtrlMgr_SetEnmLockCamSpeed(EvtFloat(p, 1)); break;
    case kEvLockLength:
        if (EvtNeed(op, n, 3)) CamCtrlMgr_SetEnmCamMotLength(EvtFloat(p, 1), EvtFloat(p, 2));
        break;
    case kEvLockLookBoss: CamCtrlMgr_SetLookBoss(p[1] == kEvOn); break;
    case kEvLockEnemyTarget: CamCtrlMgr_ReqCamMotEnmTgt(p[1] == kEvOn); break;
    default: break;
    }
}

// The glare record of the script's words {width, intensity, threshold} = {a, c, b}.
GlareParam Glare(const int32_t* p, int a) { return {EvtFloat(p, a), EvtFloat(p, a + 2), float(p[a + 1])}; }

// The words each screen-effect command needs for the glare (310) and the monochrome (311).
int32_t ScreenEffectWords(int32_t op, bool glare) {
    // The counts include the keyword in word 0. A glare needs three values for its record, so 4
    // words, and 5 with the blend time; the monochrome needs one value to switch on and two values
    // and a time to fade.
    switch (op) {
    case EVENT_SCREENEFFECTON: return glare ? 4 : 2;
    case EVENT_SCREENEFFECTONINTER: return glare ? 5 : 4;
    case EVENT_SCREENEFFECTOFFINTER: return glare ? 2 : 3;
    default: return 1;
    }
}

void ScreenEffect(int32_t op, int32_t n, const int32_t* p) {
    const bool glare = p[0] == kEvGlare;
    // A keyword that is neither glare nor monochrome is ignored without a message; the keyword
    // test also keeps such a record from being measured by the monochrome's counts.
    if ((!glare && p[0] != kEvMono) || !EvtNeed(op, n, ScreenEffectWords(op, glare))) return;
    switch (op) {
    case EVENT_SCREENEFFECTON:
        if (glare) {
            GlareParam g = Glare(p, 1);
            GlareMgr_On(&g);
        } else {
            // The fade flag is cleared before the value is set, so that a fade still under way is
            // not left running over it.
            if (pEffectMgr) pEffectMgr->m_fading = 0;
            PEffectMgr_SetMonoParam(EvtFloat(p, 1));
            PEffectMgr_On();
        }
        break;
    case EVENT_SCREENEFFECTOFF:
        if (glare) {
            GlareMgr_Off();
            // The record is zeroed as well as switched off, because the blended switch-on starts
            // from the current parameters and would otherwise begin at the old glare.
            GlareParam none = {0.0f, 0.0f, 0.0f};
            GlareMgr_SetParam(&none);
        } else {
            PEffectMgr_Off();
        }
        break;
    case EVENT_SCREENEFFECTONINTER:
        if (glare) {
            GlareParam now = {0.0f, 0.0f, 0.0f};
            // The glare is switched on with the parameters it already has, then blended to the
            // script's, so it grows from the present state instead of jumping.
            GlareMgr_GetParam(&now);
            GlareMgr_On(&now);
            GlareParam to = Glare(p, 1);
            GlareMgr_SetSmoothChange(&to, EvtFloat(p, 4));
        } else {
            PEffectMgr_SetMonoParamFade(EvtFloat(p, 1), EvtFloat(p, 2), unsigned(p[3]));
        }
        break;
    case EVENT_SCREENEFFECTOFFINTER:
        if (glare) {
            GlareParam now = {0.0f, 0.0f, 0.0f};
            GlareMgr_GetParam(&now);
            // Only the intensity goes to 0; width and threshold keep their values, so the glare
            // dims without changing shape. This branch does not call GlareMgr_Off.
            now.intensity = 0.0f;
            GlareMgr_SetSmoothChange(&now, EvtFloat(p, 1));
        } else if (pEffectMgr) {
            // The same kind of fade as the switch-on, with the second value fixed at 0 and the
            // time in word 2 instead of 3.
            pEffectMgr->Set_MonoParamFade(EvtFloat(p, 1), 0.0f, unsigned(p[2]));
        }
        break;
    default: break;
    }
}

// The words each command reads before its optional ones (its keyword's own are checked with
// it); -1 for the commands not handled here.
int WorldWords(int32_t op) {
    // As with the actors' table, a count covers the words read without a length check, and -1
    // hands the command back to the caller. Commands with a keyword list only what they need to
    // choose their branch: LIGHTSET has 1 here, but a point light then asks for 10.
    switch (op) {
    case EVENT_BGCLEAR:
    case EVENT_BGULFREXIACLEAR:
    case EVENT_FOGOFF:
    case EVENT_CAMSHAKE:
    case EVENT_CAMCHANGEFRAMES:
    case EVENT_DESTROYBGCOLLISIONALL:
    case EVENT_EFFECTOFF: return 0;
    case EVENT_BGSETADD:
    case EVENT_BGSORTGROUP:
    case EVENT_REFLECTFINISH:
    case EVENT_REFLECTDRAW:
    case EVENT_LIGHTSET:
    case EVENT_LIGHTUNIFORM:
    case EVENT_LIGHTUNIFORMALL:
    case EVENT_CAMCTRLMODE:
    case EVENT_CAMMOTIONFRAME:
    case EVENT_SCREENEFFECTON:
    case EVENT_SCREENEFFECTOFF:
    case EVENT_SCREENEFFECTONINTER:
    case EVENT_SCREENEFFECTOFFINTER:
    case EVENT_SHADOWON:
    case EVENT_SHADOWOFF: return 1;
    case EVENT_BGMODELADD:
    case EVENT_BGMODELADDPASS1:
    case EVENT_BGULFREXIAADD:
    case EVENT_CAMMOTION:
    case EVENT_CAMENEMYLOCK:
    case EVENT_CREATEBGCOLLISION:
    case EVENT_DESTROYBGCOLLISION: return 2;
    case EVENT_BGULFREXIADATA:
    case EVENT_SETENEMYCOLLISION:
    case EVENT_SETSUBWEAPONCOLLISION: return 3;
    case EVENT_AMBIENT: return 4;
    case EVENT_FOGSET: return 5;
    case EVENT_BGCHANGETEXMODELADD: return 6;
    case EVENT_REFLECTCHANGE: return 7;
    case EVENT_REFLECTSTART: return 10;
    default: return -1;
    }
}

}  // namespace

// The fast-forward flag is unnamed because no command here depends on it: a skipped scene still
// sets up its background, lights and camera, so the world ends up as the script leaves it.
int CEvtMgr::ExecWorld(int32_t op, int32_t n, const int32_t* p, bool) {
    const int needed = WorldWords(op);
    if (needed < 0) return kEventOpNotMine;
    // The reflections wait out a cross-fade before their words are read.
    if ((op == EVENT_REFLECTSTART || op == EVENT_REFLECTCHANGE) && crossFading) return 0;
    if (!EvtNeed(op, n, needed)) {
        Advance();
        return 1;
    }
    switch (op) {
    // Background and reflection.
    case EVENT_BGCLEAR: BgMgr_SetBgClear(); break;
    case EVENT_BGMODELADD: {
        KfVectorQXGL at = EvtPos(n, p, 2);
        // Only the first two words are compulsory. Position, rotation and the two trailing values
        // are read with n, so a shorter record is still accepted.
        KfRotationWIN rot = EvtRot(n, p, 5);
        BgMgr_AddBgModel(p[0], p[1], &at, &rot, EvtFloatOr(n, p, 8, 0.0f), EvtFloatOr(n, p, 9, 0.0f));
        break;
    }
    case EVENT_BGMODELADDPASS1:
        if (pBgMgr) {
            const KfVectorQXGL at = EvtPos(n, p, 2);
            pBgMgr->AddModel(p[0], p[1], &at, nullptr, 1, 0);
        }
        break;
    case EVENT_BGCHANGETEXMODELADD:
        if (pBgMgr) {
            // The position comes last here, behind the two required floats at words 4 and 5,
            // unlike in the other model commands.
            KfVectorQXGL at = EvtPos(n, p, 6);
            pBgMgr->AddChangeTexBgModel(p[0], p[1], p[2], p[3], &at, nullptr, EvtFloat(p, 4), EvtFloat(p, 5));
        }
        break;
    case EVENT_BGSETADD:
        if (pBgMgr) {
            KfVectorQXGL at = EvtPos(n, p, 1);
            pBgMgr->AddBgSet(p[0], &at, 2, 0, 0);
        }
        break;
    case EVENT_BGULFREXIADATA: BgMgr_SetUlfrexiaData(p[0], p[1], p[2]); break;
    case EVENT_BGULFREXIAADD: {
        KfVectorQXGL at = EvtPos(n, p, 2);
        KfRotationWIN rot = EvtRot(n, p, 5);
        BgMgr_AddBgUlfrexia(p[0], p[1], &at, &rot);
        break;
    }
    // Exactly one payload word is passed on as the entry; with any other count the call gets -1.
    case EVENT_BGULFREXIACLEAR: BgMgr_ClearBgUlfrexia(n == 1 ? p[0] : -1); break;
    case EVENT_BGSORTGROUP: BgMgr_SetBgSortGroup(unsigned(p[0])); break;
    case EVENT_REFLECTSTART: {
        const ReflectPlane plane = Plane(n, p);
        // The plane takes words 0 to 5, and the draw mask is optional: 10 words draw all four
        // groups, while an eleventh word replaces the mask.
        ReflectMgr_StartReflect(&plane, p[6], p[7], p[8], p[9], n < 11 ? kReflectDrawAll : p[10]);
        break;
    }
    case EVENT_REFLECTFINISH: ReflectMgr_FinishReflect(p[0]); break;
    case EVENT_REFLECTCHANGE: {
        const ReflectPlane plane = Plane(n, p);
        ReflectMgr_ChangeReflectParam(&plane, p[6]);
        break;
    }
    case EVENT_REFLECTDRAW: ReflectMgr_SetReflectDrawFlag(p[0], On(n, p, 1)); break;

    // Lighting and fog.
    case EVENT_AMBIENT:
        if (pLightMgr) pLightMgr->SetGlobalAmbient(p[0], EvtFloat(p, 1), EvtFloat(p, 2), EvtFloat(p, 3), 0.0f);
        break;
    case EVENT_LIGHTSET: LightSet(op, n, p); break;
    case EVENT_LIGHTUNIFORM:
    case EVENT_LIGHTUNIFORMALL: {
        // The single form sets at once; the other takes its last word as the blend time.
        const int32_t all = op == EVENT_LIGHTUNIFORMALL ? 1 : 0;
        auto f = [p](int i) { return EvtFloat(p, i); };
        // The blended form needs one word more than the single form: 5 instead of 4 for the first
        // uniform, 6 instead of 5 for the second. Without that word nothing is set.
        if (p[0] == kEvUniform1 && EvtNeed(op, n, 4 + all))
            LightMgr_SetLightUniform1(f(1), f(2), f(3), all ? f(4) : 0.0f);
        else if (p[0] == kEvUniform2 && EvtNeed(op, n, 5 + all))
            LightMgr_SetLightUniform2(f(1), f(2), f(3), f(4), all ? f(5) : 0.0f);
        break;
    }
    case EVENT_FOGSET:
        if (pFogMgr)
            pFogMgr->FogSet(EvtFloat(p, 0), EvtFloat(p, 1), EvtFloat(p, 2), EvtFloat(p, 3), EvtFloat(p, 4),
                            On(n, p, 5), kFogSetTime);
        break;
    case EVENT_FOGOFF: FogMgr_FogOff(); break;

    // Camera.
    case EVENT_CAMMOTION:
        if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotion(p[0], p[1], 0, kCamModeTime, nullptr, 0);
        break;
    case EVENT_CAMCTRLMODE:
        EvtCamMode(p[0], On(n, p, 1), kCamModeTime);
        // For these two modes an optional third word also switches the enemy lock's rotation
        // limit; when missing, it turns the limit on.
        if (p[0] == 2 || p[0] == 10) CamCtrlMgr_SetEnmLockRotLimitEnable(On(n, p, 2));
        break;
    case EVENT_CAMSHAKE:
        if (pCamCtrlMgr) {
            // The shake is fixed, and any words in the record are ignored.
            const KfVectorQXGL up = {0.0f, 0.2f, 0.0f, 0.0f};
            pCamCtrlMgr->SetShake(&up, 100.0f, 0, 3, 0.0f);
        }
        break;
    case EVENT_CAMCHANGEFRAMES:
        if (pCamCtrlMgr)
            for (int i = 0; i < n; ++i) pCamCtrlMgr->EntryCamChangeFrame(EvtFloat(p, i));
        break;
    case EVENT_CAMMOTIONFRAME:
        // With an explicit frame the optional switch is word 2. The last-frame form has no frame
        // word, so its switch moves up to word 1 and the frame is the current motion's maximum.
        // The switch is off when missing in both.
        if (p[0] == kEvCamFrame) {
            if (EvtNeed(op, n, 2) && pCamCtrlMgr)
                pCamCtrlMgr->SetCamMotionFrame(float(p[1]), EvtWord(n, p, 2, 0) == kEvOn, kCamFrameTime);
        } else if (p[0] == kEvCamLastFrame && pCamCtrlMgr) {
            pCamCtrlMgr->SetCamMotionFrame(CamCtrlMgr_GetMaxCamMotionFrame(), EvtWord(n, p, 1, 0) == kEvOn,
                                           kCamFrameTime);
        }
        break;
    case EVENT_CAMENEMYLOCK: CamEnemyLock(op, n, p); break;

    // Collision, screen effects, shadows.
    case EVENT_CREATEBGCOLLISION: {
        const KfVectorQXGL at = EvtPos(n, p, 2);
        CBgColliMgr::CreateBgCollision(p[0], p[1], &at, 0, nullptr);
        break;
    }
    case EVENT_DESTROYBGCOLLISION: CBgColliMgr::DestroyBgCollision(p[0], p[1]); break;
    case EVENT_DESTROYBGCOLLISIONALL: CBgColliMgr::DestroyBgCollisionAll(); break;
    case EVENT_SETENEMYCOLLISION:
    // Both commands make the same call, so the difference between them lies wholly in the script's
    // words.
    case EVENT_SETSUBWEAPONCOLLISION: CCollisionFileManage::Create(p[0], p[1], p[2]); break;
    case EVENT_SCREENEFFECTON:
    case EVENT_SCREENEFFECTOFF:
    case EVENT_SCREENEFFECTONINTER:
    case EVENT_SCREENEFFECTOFFINTER: ScreenEffect(op, n, p); break;
    case EVENT_SHADOWON: ShadowMgr_Enable(p[0]); break;
    case EVENT_SHADOWOFF: ShadowMgr_Disable(p[0]); break;
    case EVENT_EFFECTOFF: EffectsOff(); break;
    default: break;
    }
    // Reached also when a helper refused its record, so a bad keyword or a short record cannot
    // hold the script on the same command.
    Advance();
    return 1;
}

// Also the whole of the EFFECTOFF command. It switches the glare off but, unlike SCREENEFFECTOFF,
// does not itself zero the glare's parameters.
void CEvtMgr::EffectsOff() {
    ShadowMgr_Disable(0);
    ShadowMgr_Disable(1);
    PEffectMgr_Off();
    GlareMgr_Off();
}

void CEvtMgr::SceneLights() {
    // {light scene, extra type} of each scene's first slot.
    static const int kExtra[][2] = {{1, 2}, {2, 7}, {4, 1}, {3, 1}};
    // The pair {2, 7} gives slot 0 of light scene 2 the extra type 7, with the three values at 1
    // and the usual blend time. The uniforms below are reset even without a light manager.
    if (pLightMgr)
        for (const auto& e : kExtra) pLightMgr->SetLightExtraType(e[0], 0, e[1], 1.0f, 1.0f, 1.0f, kLightSetTime);
    ResetLightUniforms();
}

void CEvtMgr::ResetLightUniforms() {
    // The last argument of both calls is the blend time, and 0 sets them at once. The resting
    // state is all zeros except the second uniform's fourth value, which is 1.
    LightMgr_SetLightUniform1(0.0f, 0.0f, 0.0f, 0.0f);
    LightMgr_SetLightUniform2(0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
}
