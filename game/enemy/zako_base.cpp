// The zombie base's life: construction, the frame with its corpse fade, shadows and water, the
// kill rules with blast physics, the floor probe and the drawing of body, reflection and shadows.
#include "game/enemy/zako_base.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/core/config_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "platform/hook/pf_trace.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

// Runs a zombie from construction to removal. Each frame Pre drops the floor cache, Main advances
// the corpse fade, then the floor height, shadows and water, and Draw uses those results.
// SetDamage turns a hit into lost HP, messages to the player and, at zero HP, a blast velocity and
// a death state; deadTime then grows until IsDeleteOK allows removal. Stage, violence and effect
// calls go through a replaceable SZakoWorld table. The steps in Main are ordered: the floor probe
// must come before the shadow matrix, which reads the cached height.
const float g_ZakoBase_Bomb_UpPower = 10.0f;
const float g_ZakoBase_Bomb_MinPower = 0.75f;
const float g_ZakoBase_Bomb_BasePower = 1.55f;
const float g_ZakoBase_Bomb_Grav = 98.0f;

namespace {

constexpr int kMainModeTutorial = 5;
constexpr float kTutorialHP = 40.0f;
constexpr float kCameraPointDistance = 18.0f;
// Stored as the floor height when the probe finds nothing. The height above the floor then comes
// out near 10000, far past kShadowHeight, so the shadow gets zero size.
constexpr float kNoFloor = -10000.0f;
constexpr float kVanishDepth = -1000.0f;
constexpr float kDeleteAfterDead = 153.0f;
constexpr float kFadeFrames = 40.0f;
constexpr float kColourFadeFrames = 10.0f;
// drawAlpha is an offset on full opacity, so this is the point where the body is 80 percent
// opaque. From 0 it is reached after about 8 frames, 0.2 of kFadeFrames.
constexpr float kDeadSoundAlpha = -0.2f;
constexpr int kDeadSound = 76560;
constexpr float kShadowHeight = 30.0f;
constexpr float kShadowLift = 0.03f;
constexpr float kFloorProbeLift = 4.0f;
constexpr float kFloorProbeDepth = 100.0f;
constexpr float kBlastPowerRange = 80.0f;
constexpr float kBlastUpNoPlayer = 20.0f;
constexpr float kDominoCoolTime = 90.0f;
constexpr int kLightSceneEnemy = 2;
constexpr int kReflectPlanes = 3;
constexpr int kReflectDrawEnemy = 4;
constexpr int kEnvReflect = 4;
// Player messages.
constexpr int kMsgScore = 0, kMsgBlast = 8, kMsgHit = 9, kMsgKill = 14;
constexpr int kDeadPoint = 100;
// Water: stage 1 only; splash and ripple effects of group 5.
constexpr int kWaterStage = 1;
constexpr int kNoWaterType = 26;
constexpr float kWaterSphereRadius = 1.0f;
constexpr int kEffectGroupWater = 5;
constexpr int kEffectSplash = 10, kEffectSplashDead = 11, kEffectRippleStill = 8, kEffectRippleWalk = 9;
constexpr float kSplashFall = 0.3f;
constexpr float kSplashTime = 6.0f;
constexpr float kRipplePeriod = 22.0f;
constexpr float kRippleDistance = 76.0f;
constexpr float kRippleLift = 7.01f;
constexpr int kDeadEffectType31 = 31;
constexpr int kDeadEffectOption31 = 16;

bool Paused() { return g_CPauseMgr.IsPause(); }

int ViolenceOfConfig() { return pConfigMgr ? pConfigMgr->GetViolenceLevel() : 1; }
void PlayEffect(CZakoBase*, int group, int effect, const KfMatrixQXGL& matrix, int) {
    // The effect manager gets the address of a local copy, so the caller's const matrix cannot
    // change through it.
    KfMatrixQXGL m = matrix;
    if (pEnemyEffectMgr) pEnemyEffectMgr->CreateEffect(group, effect, &m, 0);
}
void PlayDeadEffect(CZakoBase* zako, int effect, const KfMatrixQXGL& matrix, int option) {
    KfMatrixQXGL m = matrix;
    if (pEnemyEffectMgr) pEnemyEffectMgr->CreateCoordinateEffect(zako, PlMgr_GetDiamantePtr(), effect, &m, option);
}

const SZakoWorld kGameWorld = {GmMgr_GetStageNo, GmMgr_GetSceneNo, ViolenceOfConfig, PlayEffect, PlayDeadEffect};
const SZakoWorld* s_world = &kGameWorld;

void SendToPlayer(int player, int message, int value) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, value, 0);
}

// Unit matrix translated to `at`, scaled by `size` (rotation columns only).
void PlaceScaled(KfMatrixQXGL* m, const KfVectorQXGL& at, float size) {
    KfUnitMatrix(m);
    KfTranslateMatrix(m, m, &at);
    // Elements 0-2, 4-6 and 8-10 are scaled; the translation in 12-14 stays as it is, so the size
    // does not move the shadow.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) (*m)[unsigned(4 * c + r)] *= size;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

const SZakoWorld& ZakoGameWorld() { return kGameWorld; }
const SZakoWorld& ZakoWorld() { return *s_world; }
// Null puts the game's own table back. The pointer is kept and the table is not copied, so the
// table must live as long as it is installed.
void ZakoSetWorld(const SZakoWorld* world) { s_world = world ? world : &kGameWorld; }

// `slot` is the place that points to this enemy, or null; the destructor clears it.
CZakoBase::CZakoBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CEnemyBase(parent, param), managerSlot(slot), m_convert(nullptr), m_convertCapacity(0) {
    camPointDist = kCameraPointDistance;
    spawnPos.Init();
    spawnPos.Set(param->basePos[0], param->basePos[1], param->basePos[2]);
    spawnPos.w = 1.0f;
    enemyKind = 2;
    floorCached = 0;
    floorHeight = kNoFloor;
    floorNormal = {0.0f, 1.0f, 0.0f, 1.0f};
    shadowModel = nullptr;
    exShadowModel = nullptr;
    extraModel = nullptr;
    KfUnitMatrix(&shadowMatrix);
    shadowBaseSize = 2.4f;
    shadowSize = 1.0f;
    shadowAlpha = 1.0f;
    exShadowOn = 0;
    KfUnitMatrix(&exShadowMatrix);
    exShadowSize = exShadowAlpha = 0.0f;
    exShadowPos = {0.0f, 0.0f, 0.0f, 1.0f};
    exShadowRot[0].Init();
    exShadowRot[1].Init();
    blownUp = 0;
    blastType = 0;
    blastVariant = 0;
    blastVelocity = {0.0f, 0.0f, 0.0f, 1.0f};
    fallTime = fallFloorHeight = landingOffset = 0.0f;
    stateFlag[0] = stateFlag[1] = stateFlag[2] = 0;
    deathPhase = 0;
    wading = (param->flag & kEnemyFlagSplash) ? 1 : 0;
    killedByHit = 0;
    rootMove = {0.0f, 0.0f, 0.0f, 1.0f};
    splashTimer = 0.0f;
    lastRipplePos = {0.0f, 0.0f, 0.0f, 1.0f};
    firstRipple = 1;
    nextRippleTime = 0.0f;
    deadEffectStarted = 0;
    shadowsEnabled = (param->flag & kEnemyFlagNoShadow) ? 0 : 1;
    partsRow = nullptr;
    partCount = 0;
    partDamage = partGrade = nullptr;

    // Tutorial zombies get a fixed 40 HP that ignores the difficulty; in other modes the HP
    // already in hpMax is scaled by PlusHP.
    if (GetMainMode() == kMainModeTutorial)
        hp = hpMax = kTutorialHP;
    else
        hp = hpMax = PlusHP(hpMax);
    camSidePos = spawnPos;
    CamCtrlMgr_GetCamPosition(&camSidePos);
    // With a number outside the table partsRow stays null, and SetDamage then leaves out the part
    // grade bonus.
    if (m_partsTableNo >= 0 && m_partsTableNo < kZakoPartsRows) InitPartsTable(m_partsTableNo);
    InitNodeTables();
    mode = prevMode = ENEMYMODE_NONE;
    // Gives the first water test a previous root position to start from, so the first rootMove is
    // not measured from an unset point.
    GetBasePos(rootWorldPos);
    waterHeight = rootWorldPos.y;
}

CZakoBase::~CZakoBase() {
    FinalizePartsTable();
    // Without this the slot would go on pointing to a destroyed enemy.
    if (managerSlot) *managerSlot = nullptr;
    if (extraModel) extraModel->Destroy();
    m_nodeShare.Settle();
    delete[] m_convert;
}

// ---- frame ----------------------------------------------------------------------------------

void CZakoBase::Pre() {
    CEnemyBase::Pre();
    // Allows one new floor probe per frame; later unforced GetFloorHeight calls in the frame reuse
    // its result.
    floorCached = 0;
}

// An ended blend motion fades out over the blend frames with the pose it left instead of
// snapping back.
void CZakoBase::HandOffEndedBlend() {
    int last = -1;
    // Searches down from the top slot, so the highest occupied slot alone decides. With slots 0
    // and 3 in use, an end in slot 0 hands nothing off until slot 3 is free.
    for (int i = kMotionBlendSlots - 1; i >= 0 && last < 0; --i)
        if (m_current.blend[i].motion) last = i;
    if (last < 0 || !m_current.blend[last].ended || m_keepBlends) return;
    // Shifted from the oldest up; the other order would copy the newest part over all of them. The
    // oldest fading motion is dropped.
    m_earlier[2] = m_earlier[1];
    m_earlier[1] = m_earlier[0];
    // The copy keeps the blend slots and so the ended pose, while the current part goes on without
    // any blend.
    m_earlier[0] = m_current;
    m_current.BlendInit();
    // Weight lost per frame: 20 blend frames give 0.05. With none the rate is 1, which uses up the
    // weight in one frame and avoids a division by zero.
    m_earlier[0].weightRate = m_blendFrames > 0.0f ? 1.0f / m_blendFrames : 1.0f;
}

void CZakoBase::Main() {
    // A paused frame changes nothing here: death timer, fades, shadows and water all hold.
    if (Paused()) return;
    HandOffEndedBlend();
    KfVectorQXGL pos;
    GetPos(pos);
    // Written as a negated test so that a NaN height vanishes too.
    if (!(pos.y >= kVanishDepth)) {
        Vanish();
        return;
    }
    CEnemyBase::Main();
    const float step = FrameRateMgr_GetDiffByVcntf();
    // ENEMYMODE_END counts as dead even with HP left, so such a zombie also reaches the delete
    // time.
    if (hp <= 0.0f || mode == ENEMYMODE_END) deadTime += step;
    if (deadTime > 0.0f) {
        if (fadeOut) {
            const float before = drawAlpha;
            drawAlpha -= step / kFadeFrames;
            // Comparing the values before and after the step plays the sound once, in the frame
            // that crosses the threshold. Later frames start below it.
            if (before > kDeadSoundAlpha && drawAlpha <= kDeadSoundAlpha) PlayDeadSound();
            if (drawAlpha < -1.0f) drawAlpha = -1.0f;
        }
        // Colour darkens in 10 frames against 40 for the alpha, and does so even when fadeOut is
        // off.
        for (float& c : drawColor) {
            c -= step / kColourFadeFrames;
            if (c < -1.0f) c = -1.0f;
        }
    }
    KfVectorQXGL cam;
    if (CamCtrlMgr_GetCamPosition(&cam)) {
        // The point lies camPointDist from the camera towards the spawn position, not towards
        // where the zombie stands now.
        KfVectorQXGL d = spawnPos - cam;
        d.w = 1.0f;
        KfNormalizeVector(&d, &d);
        camSidePos.Set(cam.x + camPointDist * d.x, cam.y + camPointDist * d.y, cam.z + camPointDist * d.z);
    }

    // This call also fills floorHeight, which CalcShadowMatrix reads directly, so it has to stay
    // ahead of it.
    const float height = basePos.y - GetFloorHeight(0) + rootHeight;
    if (height <= 0.0f || height >= kShadowHeight) {
        shadowSize = shadowAlpha = 0.0f;
    } else {
        // Falls from 1 at the floor to 0 at height 30. The size is capped at 0.7 of the base, so
        // it starts to shrink only above height 9, while the alpha fades from the floor up. With a
        // base of 2.4, height 3 gives size 1.68 and alpha 0.9, height 15 gives 1.2 and 0.5, for a
        // body that is not fading.
        const float f = (kShadowHeight - height) / kShadowHeight;
        const float full = shadowBaseSize * 0.7f, scaled = shadowBaseSize * f;
        shadowSize = scaled < full ? scaled : full;
        shadowAlpha = (1.0f + drawAlpha) * f;
    }
    CalcShadowMatrix();
    ExShadowProcess();
    CalcExShadowMatrix();
    ConvertMotion();
    UpdatePartGrades();
    CalcWaterEffect();
}

void CZakoBase::RunState() {
    Switch_Exec();
    if (stateLevel > 0) {
        Switch_Exit();
        // Placed between exit and init so that a speed set by Switch_Init stands.
        if (prevMode == ENEMYMODE_WALK || prevMode == ENEMYMODE_RUN || prevMode == ENEMYMODE_BACK) m_current.speed = 0.0f;
        Switch_Init();
    }
}

// A vanish request allows deletion at once, without waiting for the corpse time.
int CZakoBase::IsDeleteOK() { return deadTime > kDeleteAfterDead || vanishRequest ? 1 : 0; }

float CZakoBase::PlusHP(float amount) {
    const float v = Difficulty_GetEnemyHPPlus() + Difficulty_GetEnemyHPRate() * amount;
    // At least 1, so no difficulty setting can create a zombie that is already dead. A plus of 10
    // and a rate of 1.5 turn 100 into 160.
    return v > 1.0f ? v : 1.0f;
}

// ---- nodes ----------------------------------------------------------------------------------

void CZakoBase::GetNodePos(KfVectorQXGL& out, int node) { CEnemyBase::GetNodePos(out, DisplayNode(node)); }
void CZakoBase::GetPrevNodePos(KfVectorQXGL& out, int node) { CEnemyBase::GetPrevNodePos(out, DisplayNode(node)); }
void CZakoBase::GetNodePosByFrameNo(KfVectorQXGL& out, int node, float frame) {
    CEnemyBase::GetNodePosByFrameNo(out, DisplayNode(node), frame);
}
void CZakoBase::GetNodeMatrix(KfMatrixQXGL& out, int node) { CEnemyBase::GetNodeMatrix(out, DisplayNode(node)); }
// The base's end position asks GetNodePos, which translates the node itself.
void CZakoBase::GetEndNodePos(KfVectorQXGL& out, int node) {
    // Without a motion there is no last frame to evaluate, so the current position is the answer.
    if (!GetMotion()) {
        GetNodePos(out, node);
        return;
    }
    CEnemyBase::GetNodePosByFrameNo(out, DisplayNode(node), GetMotion()->GetMaxMotionFrame());
}

// ---- damage ---------------------------------------------------------------------------------

int CZakoBase::GetGranadeType(HitMsgParam* hit) {
    static const int kTypeOfSector[8] = {0, 1, 3, 6, 5, 7, 4, 2};
    // The angle of the unnormalised direction is the same; a zero direction reads as ahead.
    const int a = KfArcTan2(hit->dir[0], hit->dir[2]);
    // KfArcTan2 is signed: the remainder is taken into 0 .. 65535 before the sector.
    const int rel = (((a - rot.y + 4096) % 65536) + 65536) % 65536;
    return kTypeOfSector[rel / 8192];
}

// True for about one call in three.
int CZakoBase::IsMiddleYarare() { return Kov4RandomI() % 3 == 0 ? 1 : 0; }

void CZakoBase::BlastVelocity(const HitMsgParam* hit, float up, float extra) {
    KfVectorQXGL v = {hit->dir[0], up, hit->dir[2], 1.0f};
    // Strength is taken from the vector before it is normalised, with the upward part included. A
    // scalar of 10 gives 0.875, and from 20 on the minimum of 0.75 applies; the base power then
    // makes these about 1.36 and 1.16.
    float power = (kBlastPowerRange - KfGetVectorScalar(&v)) / kBlastPowerRange;
    if (!(power > g_ZakoBase_Bomb_MinPower)) power = g_ZakoBase_Bomb_MinPower;
    power *= g_ZakoBase_Bomb_BasePower * extra;
    // A zero vector, possible when `up` is 0, is not normalised and leaves the velocity at zero.
    if (KfGetVectorScalar(&v) > 0.0f) KfNormalizeVector(&v, &v);
    blastVelocity = {v.x * power, v.y * power, v.z * power, 1.0f};
}

void CZakoBase::SetDamage(HitMsgParam* hit, float scale) {
    // Hits before appearTime are dropped whole: no damage, no messages and no score.
    if (!damageEnable || lifeTime < appearTime) return;
    const int node = hit->part;
    // Node -1 marks a blast, which strikes the whole body instead of one node.
    const bool blast = node == -1;
    const bool byPlayer = hit->player >= 0;
    const int region = GetNodeName(node);
    // A region without a row does no damage and scores nothing.
    const SEnemyDamageRow* row = damageTable && region >= 0 && region < kZakoRegions ? &damageTable[region] : nullptr;
    float damage = 0.0f;
    if (row) {
        damage = row->base;
        if (partsRow && partsRow->damageParts && node >= 0 && node < partsRow->damagePartsCount) {
            const int part = partsRow->damageParts[node];
            // Each grade of the struck part adds to the base: base 10, perGrade 2 and grade 3 make
            // 16 before scaling. A negative table entry means the node belongs to no graded part.
            if (part >= 0) damage += float(GetDmgLV(part)) * row->perGrade;
        }
    }
    damage *= scale;
    if (!blast) SendToPlayer(hit->player, kMsgHit, 0);

    // Records the full damage, before the kill guards and the clamp at zero.
    lastDamage = damage;
    const float before = hp;
    float left = hp - damage;
    // noKill leaves at least 1 HP after any hit; noKillByPart does so for hits on a node, so a
    // blast can still kill.
    if (noKill) {
        if (left < 1.0f) left = 1.0f;
    } else if (noKillByPart && !blast) {
        if (left < 1.0f) left = 1.0f;
    }
    if (left < 0.0f) left = 0.0f;
    hp = left;
    PfTraceEvent("hit", "slot=%d id=%d type=%d player=%d part=%d damage=%.2f hp=%.2f", poolSlot, spawnId, typeId,
                 hit->player, node, damage, hp);

    // Testing the HP from before the hit lets the kill message, points and voice happen once; hits
    // on a corpse take the other branch.
    if (hp <= 0.0f && before > 0.0f) {
        PfTraceEvent("kill", "slot=%d id=%d type=%d player=%d part=%d", poolSlot, spawnId, typeId, hit->player, node);
        SendToPlayer(hit->player, kMsgKill, GetFinishDmgType(region));
        ReqVoice_Damage_L();
        killedByHit = 1;
        dominoFlag = 0;
        dominoCoolTime = kDominoCoolTime;
        if (byPlayer) AddDeadPoint(hit);
        blastType = GetGranadeType(hit);
        // A kill without a player gets the base power twice, a factor of about 2.4 instead of
        // 1.55. Its blasts also start with an upward part of 20 instead of 10.
        const float extra = byPlayer ? 1.0f : g_ZakoBase_Bomb_BasePower;
        if (!blast) {
            BlastVelocity(hit, 0.0f, extra);
            if (!SetMode(ENEMYMODE_DEAD)) EndWithoutDeathState();
        } else {
            BlastVelocity(hit, byPlayer ? g_ZakoBase_Bomb_UpPower : kBlastUpNoPlayer, extra);
            blownUp = 1;
            if (byPlayer) SendToPlayer(hit->player, kMsgBlast, 0);
            if (!SetMode(ENEMYMODE_DEAD_BOMB)) EndWithoutDeathState();
            MountAlight();
        }
    } else {
        // The flag describes the latest hit, so a further hit on the corpse clears it.
        killedByHit = 0;
        // A player's blast throws a corpse again and reports the blast, but sends neither a kill
        // message nor the dead points a second time.
        if (blast && byPlayer && before <= 0.0f && hp <= 0.0f) {
            SendToPlayer(hit->player, kMsgBlast, 0);
            blownUp = 1;
            blastType = GetGranadeType(hit);
            BlastVelocity(hit, g_ZakoBase_Bomb_UpPower, 1.0f);
            SetMode(ENEMYMODE_DEAD_BOMB);
            MountAlight();
        }
    }
    if (hp > 0.0f) {
        if (IsMiddleYarare())
            ReqVoice_Damage_M();
        else
            ReqVoice_Damage_S();
    }
    if (byPlayer) SendToPlayer(hit->player, kMsgScore, row ? row->score : 0);
}

void CZakoBase::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind == 0) {
        SetDamage(hit, 1.0f);
        // Released after the damage is known, so a zombie that dies while holding someone lets go.
        // Hits of other kinds skip both steps and go straight to the base.
        if (hp <= 0.0f) ReleaseCatch();
    }
    CEnemyBase::ColliHitMsg(hit);
}

void CZakoBase::ReleaseCatchMsg() {
    SetMode(ENEMYMODE_CATCH_FAILURE);
    ReleaseCatch();
}

void CZakoBase::AddDeadPoint(HitMsgParam* hit) { SendToPlayer(hit->player, kMsgScore, kDeadPoint); }
void CZakoBase::PlayDeadSound() { SoundMgr_SePlay(kDeadSound, 1.0f); }

namespace {
void Voice(int cue) {
    // Cue 0 means the type has no voice for this event.
    if (cue) SoundMgr_SePlay(cue, 1.0f);
}
}  // namespace

void CZakoBase::ReqVoice_Wait() { Voice(voiceWait); }
void CZakoBase::ReqVoice_Damage_S() { Voice(voiceDamageS); }
void CZakoBase::ReqVoice_Damage_M() { Voice(voiceDamageM); }
void CZakoBase::ReqVoice_Damage_L() { Voice(voiceDamageL); }

void CZakoBase::SetDeadEffect() {
    if (deadEffectStarted) return;
    if (deadEffect >= 0)
        ZakoWorld().deadEffect(this, deadEffect, drawMatrix, typeId == kDeadEffectType31 ? kDeadEffectOption31 : 0);
    // Set even when there is no effect to start, so later calls return at once.
    deadEffectStarted = 1;
}

void CZakoBase::ResetAllFlags() {
    hajikiType = 1;
    camWeight = 1.0f;
    noKill = 0;
    noKillByPart = 0;
}

// ---- floor, shadows, water ------------------------------------------------------------------

float CZakoBase::GetFloorHeight(unsigned force) {
    if (!force && floorCached) return floorHeight;
    ZvCollisionLine line;
    // The line starts 4 above the base and runs 100 down, so a floor slightly above the feet is
    // still found. From a base at 10 it covers 14 down to -86.
    line.point = {basePos.x, basePos.y + kFloorProbeLift, basePos.z, 1.0f};
    line.vector = {0.0f, -kFloorProbeDepth, 0.0f, 0.0f};
    // Set before the test so that a miss is cached as well and not probed again this frame.
    floorCached = 1;
    if (!CBgColliMgr::CheckCollision(&line, 1, eColOrder_2, 0)) {
        floorNormal = {0.0f, 1.0f, 0.0f, 1.0f};
        floorHeight = kNoFloor;
        return floorHeight;
    }
    // Height and normal belong to the last collision check, so they must be read before another
    // one is made.
    floorHeight = CBgColliMgr::GetInterPos().y;
    floorNormal = CBgColliMgr::GetNorm();
    return floorHeight;
}

void CZakoBase::CalcShadowMatrix() {
    // The small lift keeps the shadow off the plane of the floor, where the two would flicker
    // through each other.
    const KfVectorQXGL at = {basePos.x, floorHeight + kShadowLift, basePos.z, 1.0f};
    PlaceScaled(&shadowMatrix, at, shadowSize);
    KfRotateMatrixXYZ(&shadowMatrix, rot.x, rot.y, rot.z);
}

void CZakoBase::ExShadowProcess() {
    if (exShadowOn) {
        // Steps are per call, not per elapsed time: the size needs about 12 calls to grow or
        // shrink fully, the alpha about 10.
        exShadowSize = Clamp(exShadowSize + shadowBaseSize / 12.0f, 0.0f, shadowBaseSize);
        exShadowAlpha = Clamp(exShadowAlpha + 0.1f, 0.0f, 1.0f);
    } else {
        exShadowSize -= shadowBaseSize / 12.0f;
        exShadowAlpha -= 0.1f;
        if (exShadowSize < 0.0f) exShadowSize = 0.0f;
        if (exShadowAlpha < 0.0f) exShadowAlpha = 0.0f;
    }
}

void CZakoBase::CalcExShadowMatrix() {
    PlaceScaled(&exShadowMatrix, exShadowPos, exShadowSize);
    // The two rotations build on each other, so swapping them would give another orientation.
    KfRotateMatrixXYZ(&exShadowMatrix, exShadowRot[0].x, exShadowRot[0].y, exShadowRot[0].z);
    KfRotateMatrixXYZ(&exShadowMatrix, exShadowRot[1].x, exShadowRot[1].y, exShadowRot[1].z);
}

int CZakoBase::IsInWater() {
    // The node count is checked because matrix 1 is read below. Leaving here keeps the old
    // rootWorldPos and rootMove.
    if (ZakoWorld().stageNo() != kWaterStage || !m_matShot || m_matShot->nodeCount <= 1 || !IsBgColiEnable()) return 0;
    KfMatrixQXGL world;
    qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&world), reinterpret_cast<const QXS_MATRIX*>(&drawMatrix),
                     reinterpret_cast<const QXS_MATRIX*>(&m_matShot->Matrices()[1]));
    const KfVectorQXGL p = {world[12], world[13], world[14], 1.0f};
    ZvCollisionSphere sphere;
    sphere.center = p;
    sphere.radius = kWaterSphereRadius;
    // Last frame's root position goes in with the sphere, so it has to be copied before
    // rootWorldPos is overwritten.
    KfVectorQXGL from = rootWorldPos, cross;
    const int hit = CBgColliMgr::CheckCollision(&sphere, &from, 1, &cross, eColOrder_8, 0);
    // Both are updated even when no water is hit, so the movement always spans one call that got
    // this far.
    rootMove = p - rootWorldPos;
    rootWorldPos = p;
    if (!hit) return 0;
    ZvCollisionLine line;
    line.point = p;
    line.vector = {0.0f, -kFloorProbeDepth, 0.0f, 0.0f};
    // When the line misses, the last known surface height stays.
    if (CBgColliMgr::CheckCollision(&line, 1, eColOrder_8, 0)) waterHeight = CBgColliMgr::GetInterPos().y;
    return 1;
}

void CZakoBase::CalcWaterEffect() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (typeId != kNoWaterType && IsInWater()) {
        // The limit grows with the step: a step of 2 needs a drop of more than 0.6. Comparing the
        // timer with exactly 0 works because it is clamped to 0 below.
        if (rootMove.y < -kSplashFall * step && splashTimer == 0.0f) {
            KfMatrixQXGL m = drawMatrix;
            // The splash takes the body's matrix but sits at the water surface.
            m[13] = waterHeight;
            ZakoWorld().effect(this, kEffectGroupWater, hp <= 0.0f ? kEffectSplashDead : kEffectSplash, m, 0);
            splashTimer = kSplashTime;
        }
        splashTimer -= step;
        if (splashTimer < 0.0f) splashTimer = 0.0f;
    }
    const bool calm = mode == ENEMYMODE_WAIT || mode == ENEMYMODE_WALK || mode == ENEMYMODE_RUN ||
                      mode == ENEMYMODE_BACK || mode == ENEMYMODE_ATTACK_WAIT || mode == ENEMYMODE_NONE;
    if (!wading || !calm || !(GetDistance() < kRippleDistance)) {
        // Resets the ripple so that, after a break, the stale lastRipplePos is not used for a
        // direction.
        firstRipple = 1;
        return;
    }
    if (lifeTime >= nextRippleTime) {
        nextRippleTime = lifeTime + kRipplePeriod;
        // The first due time only starts the period. Entering at lifeTime 100 with the due time
        // passed sets 122, and the first ripple appears then.
        if (firstRipple) {
            firstRipple = 0;
        } else {
            // lastRipplePos is refreshed every calm frame, so this is the movement of one frame,
            // not the distance between ripples. Walking means at least about 0.032 units.
            const float dx = basePos.x - lastRipplePos.x, dz = basePos.z - lastRipplePos.z;
            const bool walking = dx * dx + dz * dz >= 0.001f;
            KfMatrixQXGL m;
            KfUnitMatrix(&m);
            m[12] = basePos.x;
            m[13] = basePos.y + kRippleLift;
            m[14] = basePos.z;
            const int turn = walking ? KfArcTan2(dx, dz) : 0;
            if (walking) KfRotateMatrixY(&m, &m, turn);
            ZakoWorld().effect(this, kEffectGroupWater, walking ? kEffectRippleWalk : kEffectRippleStill, m, turn);
        }
    }
    lastRipplePos = basePos;
}

// ---- drawing --------------------------------------------------------------------------------

void CZakoBase::Draw() {
    // Done before the draw check, so part visibility is updated even when nothing is drawn.
    SetPartVisibility();
    if (!DrawCheck()) return;
    DrawReflection();
    DrawBefore();
    DrawObjDisp(1);
    Draw_Extend();
    DrawAfter();
    DrawShadow();
    if (QbEnv* e = EnvMgr_GetEnvPtr(DrawEnvNo())) ShadowMgr_ClearShadowCast(e);
}

void CZakoBase::DrawReflection() {
    if (extraModel) {
        for (int n = 0; n < kReflectPlanes; ++n) {
            int env = 0, mask = 0;
            // A plane must be active and its mask must include enemies.
            if (!ReflectMgr_IsReflect(n, &env, &mask, nullptr) || !(mask & kReflectDrawEnemy)) continue;
            QbEnv* e = EnvMgr_SetEnv(kEnvReflect);
            if (!e) continue;
            e->SetCurrentMatrix(&drawMatrix);
            QbAttribute* a = e->_stackAttribute();
            if (drawAlpha != 0.0f) {
                a->_setControl(~kQbAttrAlpha, kQbAttrAlpha);
                // Turns the offset into opacity: a drawAlpha of -0.25 draws at 0.75.
                a->color[3] = 1.0f + drawAlpha;
            }
            extraModel->Draw();
            a = e->_stackAttribute();
            // Put back after every plane so that the fade does not carry over to what is drawn
            // next.
            a->color[3] = 1.0f;
            a->_setControl(~kQbAttrAlpha, 0);
        }
    }
}

void CZakoBase::DrawShadowModel(QbObject3D* model, float alpha, float size, const KfMatrixQXGL& matrix) {
    // Nothing is set up for an invisible shadow, so a size of 0 never reaches the environment as a
    // collapsed matrix.
    if (!(alpha > 0.0f) || !(size > 0.0f) || !shadowsEnabled || !model) return;
    QbEnv* e = EnvMgr_SetEnv(DrawEnvNo());
    if (!e) return;
    e->SetCurrentMatrix(&matrix);
    QbAttribute* a = e->_stackAttribute();
    // A fully opaque shadow leaves the alpha state untouched, before and after the draw.
    const bool blend = alpha != 1.0f;
    if (blend) {
        a->_setControl(~kQbAttrAlpha, kQbAttrAlpha);
        a->color[3] = alpha;
    }
    LightMgr_SetLightScene(kLightSceneEnemy);
    model->Draw();
    if (blend) {
        a = e->_stackAttribute();
        a->color[3] = 0.0f;
        a->_setControl(~kQbAttrAlpha, 0);
    }
}

void CZakoBase::DrawShadow() { DrawShadowModel(shadowModel, shadowAlpha, shadowSize, shadowMatrix); }
void CZakoBase::DrawExShadow() {
    // Without a model of its own the extra shadow borrows the normal one, with its own alpha, size
    // and matrix.
    DrawShadowModel(exShadowModel ? exShadowModel : shadowModel, exShadowAlpha, exShadowSize, exShadowMatrix);
}
