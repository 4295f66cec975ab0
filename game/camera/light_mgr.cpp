// The light manager: placing slot lights into the game scene's light pack, the timed blends
// of colour, direction and the user uniforms, light motions and the per-frame extra types.
#include "game/camera/light_mgr.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_error.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/internal/cam_world.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Shader/qxstdshader.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"

// Holds the lights of five scenes and puts the right ones into the renderer's light packs. Setters
// write a light at once or start a timed blend, and Main, while the game is not paused, steps the
// motions, extra types and blends in that order and sends the two user uniforms. The game scene's
// pack shows the current scene's slots at places 0 to 3 and scene 0's at 4 to 7, while Draw fills
// the kernel pack from scene 4. Packs are given light pointers, so lights may be changed after
// placing but must leave the packs when they are destroyed.
CLightMgr* pLightMgr = nullptr;

namespace {

constexpr int kSceneZeroPlace = 4;   // scene 0's slots sit at places 4 to 7
constexpr int kEnvironments = 14;    // environments whose packs FinishLight empties
constexpr int kShadowLightScene = 4;  // the scene the scene kernel's pack always holds
constexpr float kPhaseStep = 0.005f;
constexpr uint32_t kLowAngleStep = 128, kHighAngleStep = 1024;
constexpr float kShadowColour = 0.5f;

bool ValidScene(int scene) { return scene >= 0 && scene < kLightScenes; }
bool ValidSlot(int slot) { return slot >= 0 && slot < kLightSlots; }
QbEnv* Scene() { return EnvMgr_GetEnvPtr(kEnvGameScene); }

// A time of 0, or one that compares with nothing (a NaN), means at once.
bool AtOnce(float time) { return !(time < 0.0f || time > 0.0f); }

KfVectorQXGL Vec(float x, float y, float z) { return {x, y, z, 0.0f}; }

// One blend step: false when the record does not run. t is elapsed / duration held to 1.
bool Step(CLightMgr::LIGHT_INTER* b, bool advance, float* t) {
    // A zero duration is refused here, which keeps the division below from dividing by 0.
    if (!b->active || b->duration == 0.0f) return false;
    // Without advance the present state is only read, so loading a scene between two frames does
    // not speed up its blends.
    if (advance) b->elapsed += FrameRateMgr_GetDiffByVcntf();
    *t = b->elapsed / b->duration;
    // The step that passes the end still returns true with t = 1, so the caller writes the exact
    // target before the record goes inactive.
    if (*t > 1.0f) {
        *t = 1.0f;
        if (advance) b->active = 0;
    }
    return true;
}

// With a start of 0.2, a target of 1.0 and t = 0.25 a channel gives 0.25 + 0.15 = 0.4. Alpha is
// fixed at 1.
KfColorQXGL BlendColour(const CLightMgr::LIGHT_INTER& b, float t) {
    return {b.targetColour[0] * t + b.startColour[0] * (1.0f - t), b.targetColour[1] * t + b.startColour[1] * (1.0f - t),
            b.targetColour[2] * t + b.startColour[2] * (1.0f - t), 1.0f};
}

// The direction blend of a parallel light: the slerp of the two direction quaternions.
KfVectorQXGL BlendDirection(const CLightMgr::LIGHT_INTER& b, float t) {
    const KfQuaternionQXGL from = {b.startVector[0], b.startVector[1], b.startVector[2], 1.0f};
    const KfQuaternionQXGL to = {b.targetVector[0], b.targetVector[1], b.targetVector[2], 1.0f};
    KfQuaternionQXGL q;
    KfGetQuaternionSlerp(&q, &from, &to, t);
    // Dropping w leaves a vector that is generally not of unit length, hence the normalising.
    KfVectorQXGL d = Vec(q.x, q.y, q.z);
    KfNormalizeVector(&d, &d);
    return d;
}

void StartColour(CLightMgr::LIGHT_INTER* b, const KfColorQXGL& c) {
    b->startColour[0] = c.r, b->startColour[1] = c.g, b->startColour[2] = c.b, b->startColour[3] = c.a;
}

// The light object is kept, so a reset slot can be used again without creating anything. The
// parameters default to 1, which is white for the types that take them as a colour.
void ResetSet(LIGHT_SET* s) {
    s->inUse = 0;
    s->extraType = 0;
    s->param[0] = s->param[1] = s->param[2] = 1.0f;
    s->extraState = 0;
    s->motion = nullptr;
    s->motionFrame = 0.0f;
    s->motionSpeed = 0.0f;
    s->motionBank = s->motionEntry = -1;
}

// Without ambientToo the ambient light stays in the pack and only the placed lights go.
void EmptyPack(QbLightPack* p, bool ambientToo) {
    for (int i = 0; i < kQbPackLights; ++i) p->_setLight(i, nullptr);
    if (ambientToo) p->_setLightAmbient(nullptr);
}

// The aim directions of a light aimed from the camera (types 4 and 5): yaw h, then a fixed
// pitch and a small yaw.
KfVectorQXGL AimFromYaw(int h) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixY(&m, &m, h);
    KfRotateMatrixX(&m, &m, -55040);
    KfRotateMatrixY(&m, &m, 3312);
    const KfVectorQXGL ahead = Vec(0.0f, 0.0f, -1.0f);
    KfVectorQXGL d;
    KfCalcPoint(&d, &m, &ahead);
    return d;
}

}  // namespace

CLightMgr::CLightMgr(MlTask* parent)
    : MlTask(parent), m_scene(), m_uniform1{0.0f, 0.0f, 0.0f, 0.0f}, m_uniform2{1.0f, 1.0f, 1.0f, 0.0f, 4.0f},
      m_uniform1Inter(), m_uniform2Inter(), m_currentScene(4) {
    for (int s = 0; s < kLightScenes; ++s) {
        for (LIGHT_SET& set : m_scene[s].set) {
            set = LIGHT_SET{};
            set.light = new QbLight;
        }
        // Scene 0 has no ambient light, so its pointer stays null. This is why the ambient
        // functions accept only scenes from 1 up.
        if (s > 0) m_scene[s].ambient = new QbLight;
    }
    pLightMgr = this;
    InitLight();
}

CLightMgr::~CLightMgr() {
    FinishLight();
    if (pLightMgr == this) pLightMgr = nullptr;
}

int CLightMgr::InitLight() {
    for (int s = 0; s < kLightScenes; ++s) {
        for (int i = 0; i < kLightSlots; ++i) {
            ResetSet(&m_scene[s].set[i]);
            m_scene[s].inter[i].active = 0;
        }
        if (s > 0 && m_scene[s].ambient) {
            const KfColorQXGL white = {1.0f, 1.0f, 1.0f, 1.0f};
            m_scene[s].ambient->SetLightAmbient(&white);
            m_scene[s].ambientInter.active = 0;
        }
    }
    QbEnv* e = Scene();
    // Without environment 5 the records have been reset all the same; 0 says only that no pack was
    // touched.
    if (!e) return 0;
    QbLightPack* p = e->_stackLight();
    p->_setLightAmbient(m_scene[1].ambient);
    EmptyPack(p, false);
    return 1;
}

int CLightMgr::FinishLight() {
    for (LightScene& s : m_scene) {
        for (LIGHT_SET& set : s.set) {
            if (set.light) set.light->Destroy();
            // Nulling the pointers lets a second call pass over them. InitLight does not create
            // lights, so the setters must not be used after this.
            set.light = nullptr;
            set.motion = nullptr;
        }
        if (s.ambient) s.ambient->Destroy();
        s.ambient = nullptr;
    }
    // The packs may still point at the lights destroyed above, so both packs of each of these
    // environments are emptied.
    for (int n = 0; n < kEnvironments; ++n) {
        QbEnv* e = EnvMgr_GetEnvPtr(n);
        if (!e) continue;
        EmptyPack(e->_stackLight(), true);
        EmptyPack(&e->m_kernelLight, true);
    }
    return 1;
}

// Null for numbers out of range is relied on: SetParallelLight takes it, as from -1, -1, to mean
// that the slot's own light is the start.
QbLight* CLightMgr::GetpLight(int scene, int slot) const {
    return ValidScene(scene) && ValidSlot(slot) ? m_scene[scene].set[slot].light : nullptr;
}

void CLightMgr::PlaceSlot(QbEnv* env, int scene, int slot) {
    const LIGHT_SET& s = m_scene[scene].set[slot];
    // Slot 2 of scene 0 goes to place 6, slot 2 of any other scene to place 2. A slot not in use
    // puts null there, which removes the light shown before.
    env->_stackLight()->_setLight(scene == 0 ? slot + kSceneZeroPlace : slot, s.inUse ? s.light : nullptr);
}

void CLightMgr::PlaceIfShown(QbEnv* env, int scene, int slot) {
    // Scene 0 is always in the game scene; scenes 1 to 4 only while current.
    if (scene == 0 || scene == m_currentScene) PlaceSlot(env, scene, slot);
}

// Brings the light to its blend's present state before it is placed. A blend started from another
// slot's light has not touched this one yet, so without this the old colour could show until the
// next Main.
void CLightMgr::ApplyBlendNow(int scene, int slot) {
    LIGHT_SET& s = m_scene[scene].set[slot];
    float t;
    if (!s.inUse || !Step(&m_scene[scene].inter[slot], false, &t) || !s.light) return;
    const KfColorQXGL c = BlendColour(m_scene[scene].inter[slot], t);
    const KfVectorQXGL d = BlendDirection(m_scene[scene].inter[slot], t);
    s.light->SetLightParallel(&d, &c);
}

void CLightMgr::LoadScene(QbEnv* env, int scene) {
    // Scene 0 cannot be loaded as the main scene: it has places of its own and no ambient light.
    if (scene < 1 || scene >= kLightScenes) return;
    LightScene& ls = m_scene[scene];
    for (int i = 0; i < kLightSlots; ++i) {
        ApplyBlendNow(scene, i);
        PlaceSlot(env, scene, i);
    }
    float t;
    if (ls.ambient && Step(&ls.ambientInter, false, &t)) {
        const KfColorQXGL c = BlendColour(ls.ambientInter, t);
        ls.ambient->SetLightAmbient(&c);
    }
    env->_stackLight()->_setLightAmbient(ls.ambient);
}

void CLightMgr::SetLightScene(int scene) {
    // Nothing to reload here, since the setters update the current scene's places themselves.
    if (scene == m_currentScene) return;
    QbEnv* e = Scene();
    if (!e) return;
    LoadScene(e, scene);
    m_currentScene = scene;
}

void CLightMgr::SetGameLightToEnv(int scene, int env) {
    QbEnv* e = env < 0 ? EnvMgr_GetEnvPtr(-1) : EnvMgr_GetEnvPtr(env);
    if (!e) return;
    LoadScene(e, scene);
    // Scene 0's slots are added at places 4 to 7, beside the loaded scene's at 0 to 3.
    for (int i = 0; i < kLightSlots; ++i) PlaceSlot(e, 0, i);
    // The kernel pack belongs to scene 4, so loading another scene leaves it as it is.
    if (scene != kShadowLightScene) return;
    const LightScene& ls = m_scene[kShadowLightScene];
    for (int i = 0; i < kLightSlots; ++i) e->m_kernelLight._setLight(i, ls.set[i].inUse ? ls.set[i].light : nullptr);
    e->m_kernelLight._setLightAmbient(ls.ambient);
}

int CLightMgr::SetParallelLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* dir,
                                unsigned int clearExtra, float time, int fromScene, int fromSlot) {
    QbEnv* e = Scene();
    if (!e || !ValidSlot(slot) || !dir) return 0;
    // A scene out of range changes nothing yet returns 1, whereas a bad slot, a null direction or
    // a missing environment returns 0. The other slot setters answer a bad scene the same way.
    if (!ValidScene(scene)) return 1;
    LIGHT_SET& s = m_scene[scene].set[slot];
    s.inUse = 1;
    // ExecLightExtraType passes 0 here, so that its own write on each frame does not end the type
    // that caused it.
    if (clearExtra) s.extraType = 0;
    const KfColorQXGL colour = {r, g, b, 1.0f};
    LIGHT_INTER& blend = m_scene[scene].inter[slot];
    // Scene 0 has no timed blends: its time is ignored and the light is set at once. For the other
    // scenes an immediate set also stops a running blend, which would otherwise overwrite it in
    // the next Main.
    if (scene == 0 || AtOnce(time)) {
        if (scene != 0) blend.active = 0;
        s.light->SetLightParallel(dir, &colour);
    } else {
        blend.active = 1;
        blend.elapsed = 0.0f;
        blend.duration = time;
        blend.targetColour[0] = r, blend.targetColour[1] = g, blend.targetColour[2] = b;
        blend.targetAlpha = 1.0f;
        blend.targetVector[0] = dir->x, blend.targetVector[1] = dir->y, blend.targetVector[2] = dir->z;
        blend.targetVectorW = dir->w;
        // The blend can start from another slot's light, for instance to carry the look of scene 1
        // over into scene 4. The source is read once, so later changes to it have no effect.
        const QbLight* from = GetpLight(fromScene, fromSlot);
        if (!from) from = s.light;
        KfColorQXGL c;
        KfVectorQXGL v;
        from->GetColor(&c);
        from->GetVector(&v);
        StartColour(&blend, c);
        blend.startVector[0] = v.x, blend.startVector[1] = v.y, blend.startVector[2] = v.z;
        blend.startVectorW = v.w;
    }
    // A motion left in place would overwrite this light in the next Main.
    s.motion = nullptr;
    PlaceIfShown(e, scene, slot);
    return 1;
}

// Takes effect at once; the last two arguments are not used. Extra type and motion are dropped so
// that neither rewrites the light.
int CLightMgr::SetPointLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* pos, float nearRange,
                             float farRange, unsigned int, float) {
    QbEnv* e = Scene();
    if (!e || !ValidSlot(slot) || !pos) return 0;
    if (!ValidScene(scene)) return 1;
    LIGHT_SET& s = m_scene[scene].set[slot];
    const KfColorQXGL colour = {r, g, b, 1.0f};
    s.light->SetLightPoint(pos, &colour, nearRange, farRange);
    s.inUse = 1;
    s.extraType = 0;
    s.motion = nullptr;
    PlaceIfShown(e, scene, slot);
    return 1;
}

int CLightMgr::SetLightOff(int scene, int slot) {
    QbEnv* e = Scene();
    if (!e || !ValidSlot(slot)) return 0;
    if (!ValidScene(scene)) return 1;
    LIGHT_SET& s = m_scene[scene].set[slot];
    // The light object keeps its values; only the mark is cleared, and PlaceIfShown then puts null
    // in the pack.
    s.inUse = 0;
    s.extraType = 0;
    s.motion = nullptr;
    PlaceIfShown(e, scene, slot);
    return 1;
}

int CLightMgr::SetGlobalAmbient(int scene, float r, float g, float b, float time) {
    QbEnv* e = Scene();
    if (!e) return 0;
    if (scene < 1 || scene >= kLightScenes) return 1;
    LightScene& ls = m_scene[scene];
    if (!AtOnce(time)) {
        LIGHT_INTER& blend = ls.ambientInter;
        blend.targetColour[0] = r, blend.targetColour[1] = g, blend.targetColour[2] = b;
        blend.targetAlpha = 1.0f;
        KfColorQXGL c;
        // The start is the light's colour now, so a new target given halfway through a blend goes
        // on without a jump.
        ls.ambient->GetColor(&c);
        StartColour(&blend, c);
        blend.elapsed = 0.0f;
        blend.duration = time;
        blend.active = 1;
        return 1;
    }
    const KfColorQXGL c = {r, g, b, 1.0f};
    ls.ambient->SetLightAmbient(&c);
    // Other scenes get their ambient light into the pack when LoadScene runs for them.
    if (scene == m_currentScene) e->_stackLight()->_setLightAmbient(ls.ambient);
    return 1;
}

int CLightMgr::GetGlobalAmbient(int scene, float* r, float* g, float* b) const {
    // The result is 1 here too, with the outputs untouched, so a caller should give them values
    // beforehand.
    if (scene < 1 || scene >= kLightScenes || !m_scene[scene].ambient) return 1;
    KfColorQXGL c;
    m_scene[scene].ambient->GetColor(&c);
    if (r) *r = c.r;
    if (g) *g = c.g;
    if (b) *b = c.b;
    return 1;
}

int CLightMgr::GetParallelLight(int scene, int slot, float* r, float* g, float* b, KfVectorQXGL* dir) const {
    if (!ValidScene(scene) || !ValidSlot(slot)) return 0;
    const LIGHT_SET& s = m_scene[scene].set[slot];
    if (!s.inUse || !s.light) return 0;
    KfColorQXGL c;
    // Reads the light itself, so during a blend this is the value reached so far and not the
    // target.
    s.light->GetColor(&c);
    if (r) *r = c.r;
    if (g) *g = c.g;
    if (b) *b = c.b;
    if (dir) s.light->GetVector(dir);
    return 1;
}

int CLightMgr::SetLightMotion(int scene, int slot, int bank, int entry, int extraType, float) {
    if (!ValidSlot(slot)) return 0;
    if (!ValidScene(scene)) return 1;
    LIGHT_SET& s = m_scene[scene].set[slot];
    // Cleared before the check, so an entry of -1 or data of another kind stops the old motion.
    // The kind test must come before the cast below.
    s.motion = nullptr;
    if (entry == -1 || DataMgr_GetKind(bank, entry) != kDataLightMotion) return 1;
    s.motion = static_cast<QbLightMotion*>(DataMgr_GetData(bank, entry));
    // Bank and entry are kept so that LiveMotion can look the data up again later.
    s.motionBank = bank;
    s.motionEntry = entry;
    s.inUse = 1;
    s.extraType = extraType;
    s.motionFrame = s.motion->GetMinMotionFrame();
    s.motionSpeed = 1.0f;
    return 1;
}

// Motion data belongs to the data manager and may be unloaded or replaced. The stored pointer is
// used only while the same bank and entry still give it; otherwise it is dropped. Call this before
// each use of the motion in a frame.
QbLightMotion* CLightMgr::LiveMotion(LIGHT_SET* s) const {
    if (s->motion && DataMgr_GetData(s->motionBank, s->motionEntry) != s->motion) s->motion = nullptr;
    return s->motion;
}

int CLightMgr::SetLightExtraType(int scene, int slot, int type, float p1, float p2, float p3, float) {
    if (type < 0 || type > kLightExtraTypeMax || !ValidSlot(slot)) return 0;
    if (!ValidScene(scene)) return 1;
    LIGHT_SET& s = m_scene[scene].set[slot];
    s.inUse = 1;
    s.extraType = type;
    s.param[0] = p1, s.param[1] = p2, s.param[2] = p3;
    // Zero is the start for both types that keep state: phase 0.0 for type 5 and two zero angles
    // for type 6.
    s.extraState = 0;
    // Types 9 and 10 do their work only with a motion, so they have to be set through
    // SetLightMotion's extraType and not here.
    s.motion = nullptr;
    return 1;
}

void CLightMgr::SetLightUniform1(float x, float y, float z, float time) {
    LIGHT_INTER& b = m_uniform1Inter;
    if (AtOnce(time)) {
        m_uniform1[0] = x, m_uniform1[1] = y, m_uniform1[2] = z;
        b.active = 0;
        return;
    }
    b.targetColour[0] = x, b.targetColour[1] = y, b.targetColour[2] = z;
    // Starts from the value in use now, so a blend that replaces a running one does not jump.
    for (int i = 0; i < 4; ++i) b.startColour[i] = m_uniform1[i];
    b.elapsed = 0.0f;
    b.duration = time;
    b.active = 1;
}

void CLightMgr::SetLightUniform2(float x, float y, float z, float w, float time) {
    LIGHT_INTER& b = m_uniform2Inter;
    if (AtOnce(time)) {
        // The fourth value is kept at index 4, not 3, and index 3 is not sent to the shader. As a
        // blend colour has no room for it, it travels in the first element of the vectors.
        m_uniform2[0] = x, m_uniform2[1] = y, m_uniform2[2] = z, m_uniform2[4] = w;
        b.active = 0;
        return;
    }
    b.targetColour[0] = x, b.targetColour[1] = y, b.targetColour[2] = z;
    b.targetVector[0] = w;
    for (int i = 0; i < 4; ++i) b.startColour[i] = m_uniform2[i];
    b.startVector[0] = m_uniform2[4];
    b.elapsed = 0.0f;
    b.duration = time;
    b.active = 1;
}

void CLightMgr::Main() {
    QbEnv* e = Scene();
    // A pause freezes motions, extra types and blends together, and their timers do not run on.
    if (g_CPauseMgr.Level() > 0 || !e) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    for (int s = 0; s < kLightScenes; ++s) {
        for (int i = 0; i < kLightSlots; ++i) {
            LIGHT_SET& set = m_scene[s].set[i];
            if (!LiveMotion(&set)) continue;
            set.motion->SetFrame(set.motionFrame);
            // Motions run before the extra types because types 9 and 10 read the light's position,
            // target and angle as moved in this frame.
            set.light->ExecMotion(set.motion);
            // A motion-driven slot is placed whether or not it is marked in use.
            if (s == 0 || s == m_currentScene)
                e->_stackLight()->_setLight(s == 0 ? i + kSceneZeroPlace : i, set.light);
            set.motionFrame += set.motionSpeed * step;
            // The motion loops, and the overshoot is dropped: with a range of 0 to 30, a frame of
            // 29.5 plus 1 goes back to 0, not 0.5.
            if (set.motionFrame >= set.motion->GetMaxMotionFrame()) set.motionFrame = set.motion->GetMinMotionFrame();
        }
    }
    // Comes before the blends: types 1 to 8 set their light at once and so cancel a blend on the
    // same slot, while a running ambient blend overwrites the colour a type from 11 up has copied.
    for (int s = 0; s < kLightScenes; ++s) ExecLightExtraType(s);
    float t;
    for (int s = 1; s < kLightScenes; ++s) {
        LightScene& ls = m_scene[s];
        if (ls.ambient && Step(&ls.ambientInter, true, &t)) {
            const KfColorQXGL c = BlendColour(ls.ambientInter, t);
            ls.ambient->SetLightAmbient(&c);
        }
    }
    for (int i = 0; i < kLightSlots; ++i) {
        // Scenes that are not current are stepped too, so a later switch finds their blends at the
        // right point.
        for (int s = 1; s < kLightScenes; ++s) {
            LIGHT_INTER& b = m_scene[s].inter[i];
            if (!Step(&b, true, &t)) continue;
            const KfColorQXGL c = BlendColour(b, t);
            const KfVectorQXGL d = BlendDirection(b, t);
            m_scene[s].set[i].light->SetLightParallel(&d, &c);
        }
    }
    if (Step(&m_uniform1Inter, true, &t)) {
        const KfColorQXGL c = BlendColour(m_uniform1Inter, t);
        m_uniform1[0] = c.r, m_uniform1[1] = c.g, m_uniform1[2] = c.b;
    }
    if (Step(&m_uniform2Inter, true, &t)) {
        const KfColorQXGL c = BlendColour(m_uniform2Inter, t);
        m_uniform2[0] = c.r, m_uniform2[1] = c.g, m_uniform2[2] = c.b;
        m_uniform2[4] = m_uniform2Inter.targetVector[0] * t + m_uniform2Inter.startVector[0] * (1.0f - t);
    }
    // Sent on each unpaused frame, with or without a running blend. The fourth value is fixed at 0
    // for the first uniform and comes from index 4 for the second.
    qxSetUserUniformGL(1, m_uniform1[0], m_uniform1[1], m_uniform1[2], 0.0f);
    qxSetUserUniformGL(2, m_uniform2[0], m_uniform2[1], m_uniform2[2], m_uniform2[4]);
}

// Refills the kernel pack from scene 4 whichever scene is current, and does so during a pause as
// well.
void CLightMgr::Draw() {
    QbEnv* e = Scene();
    if (!e) return;
    const LightScene& ls = m_scene[kShadowLightScene];
    for (int i = 0; i < kLightSlots; ++i) e->m_kernelLight._setLight(i, ls.set[i].inUse ? ls.set[i].light : nullptr);
    e->m_kernelLight._setLightAmbient(ls.ambient);
}

void CLightMgr::ExecShadowType(LIGHT_SET& s, int shadowSet) {
    // Only a light motion's target spot light can place a shadow camera; without a motion
    // there is nothing to send.
    if (!LiveMotion(&s)) return;
    const QXS_LIGHTPTR* l = s.motion->m_qx ? s.motion->m_qx->m_light : nullptr;
    if (!l || (l->type & kQxLightKindMask) != kQxLightTargetSpot) {
        ZvPrint("ShadowSet LightType Bad.\n");
        return;
    }
    ShadowParam p = {};
    p.type = 1;
    s.light->GetPoint(&p.position);
    KfVectorQXGL target;
    s.light->GetTarget(&target);
    // The shadow set receives a position and a unit direction, so the target point is turned into
    // a direction first.
    p.direction = target - p.position;
    p.direction.Unit();
    // The outer angle is doubled so that the shadow camera's view spans the cone from edge to
    // edge: 3000 gives 6000.
    p.fovy = 2 * s.light->GetOuterAngle();
    s.light->GetRange(&p.nearClip, &p.farClip);
    p.colour[0] = p.colour[1] = p.colour[2] = kShadowColour;
    if (pShadowMgr) pShadowMgr->SetShadowParam(shadowSet, &p);
}

// Types 1 to 8 compute a direction from the camera or the player's shot and write a parallel light
// with the slot's parameters as its colour. Types 9 and 10 feed shadow sets 0 and 1, and types
// from 11 up copy the slot's colour into a scene's ambient light. The last two groups are handled
// first because they need no camera.
void CLightMgr::ExecLightExtraType(int scene) {
    for (int i = 0; i < kLightSlots; ++i) {
        LIGHT_SET& s = m_scene[scene].set[i];
        const int type = s.extraType;
        if (type < 1 || type > kLightExtraTypeMax) continue;
        if (type == 9 || type == 10) {
            ExecShadowType(s, type - 9);
            continue;
        }
        if (type >= 11) {
            KfColorQXGL c;
            s.light->GetColor(&c);
            // Type 11 feeds scene 1, type 12 scene 2, and so on.
            if (QbLight* ambient = m_scene[type - 10].ambient) ambient->SetLightAmbient(&c);
            continue;
        }
        if (!pCamCtrlMgr) continue;
        KfVectorQXGL P, T, d;
        pCamCtrlMgr->GetCamPosition(&P);
        pCamCtrlMgr->GetCamTarget(&T);
        KfVectorQXGL shot[4];
        // The shot vectors are read only when this is true; without a player in play the types
        // that use them fall back to the line between camera position and target.
        const bool player = camworld::Get().shotVectors(shot);
        switch (type) {
            case 1:
                d = player ? -shot[0] : P - T;
                break;
            case 2:
                d = player ? -shot[1] : P - T;
                break;
            case 3:
                d = player ? shot[0] : T - P;
                break;
            case 4: {
                KfVectorQXGL v = P - T;
                // With the height removed only the camera's heading counts, so looking up or down
                // does not move the light.
                v.y = 0.0f;
                d = AimFromYaw(KfArcTan2(-v.x, -v.z));
                break;
            }
            case 5: {
                float phase;
                static_assert(sizeof phase == sizeof s.extraState, "phase word");
                // The phase is a float kept in the bits of the integer state word, and copying the
                // bytes avoids reading one type through a pointer to another. It grows by 0.005 a
                // call, about 200 calls a turn, whatever the frame time.
                __builtin_memcpy(&phase, &s.extraState, sizeof phase);
                phase += kPhaseStep;
                if (phase > 1.0f) phase = 0.0f;
                __builtin_memcpy(&s.extraState, &phase, sizeof phase);
                d = AimFromYaw(int(phase * 65535.0f));
                break;
            }
            case 6: {
                // Two 16-bit angles share the word. The masks keep a carry in the low one out of
                // the high one: 65408 + 128 wraps to 0. The low angle comes round after 512 calls,
                // the high one after 64.
                const uint32_t low = (s.extraState + kLowAngleStep) & 0xFFFF;
                const uint32_t high = ((s.extraState >> 16) + kHighAngleStep) & 0xFFFF;
                s.extraState = high << 16 | low;
                KfMatrixQXGL m;
                pCamCtrlMgr->GetCamMatrix(&m);
                // Only the camera's rotation is wanted, so the translation goes before the matrix
                // is inverted; the spin below is then relative to the camera.
                KfUnitMatrixTranslation(&m);
                qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&m), reinterpret_cast<const QXS_MATRIX*>(&m));
                KfRotateMatrixZ(&m, &m, int(low));
                KfRotateMatrixY(&m, &m, int(high));
                const KfVectorQXGL ahead = Vec(0.0f, 0.0f, -1.0f);
                KfCalcPoint(&d, &m, &ahead);
                break;
            }
            case 7: {
                const KfVectorQXGL v = player ? -shot[3] : P - T;
                // Heading first, then the elevation measured against that heading; the two are
                // applied to the matrix in the same order, with a fixed offset after each.
                const int g = KfArcTan2(v.x, v.z);
                const int f = CamElevation(&v, g);
                KfMatrixQXGL m;
                KfUnitMatrix(&m);
                KfRotateMatrixY(&m, &m, g);
                KfRotateMatrixY(&m, &m, 7437);
                KfRotateMatrixX(&m, &m, f);
                KfRotateMatrixX(&m, &m, 57053);
                const KfVectorQXGL forward = Vec(0.0f, 0.0f, 1.0f);
                KfCalcVector(&d, &m, &forward);
                break;
            }
            default:  // 8
                d = T - P;
                break;
        }
        // A time of 0 sets the light at once, and clearExtra 0 keeps the type so that it runs
        // again on the next frame.
        SetParallelLight(scene, i, s.param[0], s.param[1], s.param[2], &d, 0, 0.0f, -1, -1);
    }
}

MlTask* new_LightMgr(MlTask* parent) { return new CLightMgr(parent); }

int LightMgr_InitLight() { return pLightMgr ? pLightMgr->InitLight() : 0; }
int LightMgr_SetLightScene(int scene) {
    if (!pLightMgr) return 0;
    pLightMgr->SetLightScene(scene);
    return 1;
}
int LightMgr_SetParallelLight(int scene, int slot, float r, float g, float b, const KfVectorQXGL* dir, float time,
                              int fromScene, int fromSlot) {
    // Passes clearExtra 1, so a light set through this function ends the slot's extra type.
    return pLightMgr ? pLightMgr->SetParallelLight(scene, slot, r, g, b, dir, 1, time, fromScene, fromSlot) : 0;
}
int LightMgr_SetLightOff(int scene, int slot) { return pLightMgr ? pLightMgr->SetLightOff(scene, slot) : 0; }
int LightMgr_SetLightUniform1(float x, float y, float z, float time) {
    if (!pLightMgr) return 0;
    pLightMgr->SetLightUniform1(x, y, z, time);
    return 1;
}
int LightMgr_SetLightUniform2(float x, float y, float z, float w, float time) {
    if (!pLightMgr) return 0;
    pLightMgr->SetLightUniform2(x, y, z, w, time);
    return 1;
}

int LightMgr_ResetEnvLight(int env) {
    if (!pLightMgr) return 0;
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    if (!e) return 0;
    // Takes the lights out of both packs but leaves their ambient lights. A negative env means the
    // current environment, as in GetEnvPtr.
    EmptyPack(e->_stackLight(), false);
    EmptyPack(&e->m_kernelLight, false);
    return 1;
}
