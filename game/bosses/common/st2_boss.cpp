// The stage-2 boss: its states, hit rules and cancel windows, its sound timeline, node callback
// and effects.
#include "game/bosses/common/st2_boss.h"

#include <cmath>
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_st2.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_base.h"
#include "game/stage/article_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/ufk_trunk.h"

// Drives a boss through a run of area states whose Exec methods walk subState by motion frame,
// loop count, stage block and camera frame. ColliHitMsg wears down the life and the cancel gauge
// and raises cancelled; the area's Exec picks that up, clears it and plays the recoil. Main runs
// the state first, then the effects, the swing gauge and the sound timeline. The timeline depends
// on motionNo and soundEntry, which Motion sets, so a motion changed without Motion would go on
// sounding the old one's cues.
const St2BossSoundRow St2BossSoundTable[kSt2BossSoundRows] = {
#define E(c, f, k) {c, f, k}
#define END {0, -1.0f, 0}
    {4, {E(641826, 105, 1), E(641826, 110, 4), E(641827, 111, 0), E(641828, 221, 0), E(641826, 214, 2), E(641826, 223, 3), END}},
    {5, {E(641826, 105, 1), E(641826, 110, 4), E(641827, 111, 0), E(641828, 221, 0), E(641826, 214, 2), E(641826, 223, 3), END}},
    {6, {E(641829, 10, 0), END}},
    {7, {E(641825, 30, 0), END}},
    {8, {E(641826, 105, 1), E(641826, 110, 4), E(641826, 214, 2), E(641826, 223, 3), END}},
    {10, {E(641826, 30, 4), E(641826, 37, 1), E(641832, 95, 0), END}},
    {11, {E(641831, 25, 0), E(641831, 40, 0), END}},
    {12, {E(641835, 30, 0), E(641835, 58, 0), END}},
    {13, {E(641826, 45, 2), E(641826, 48, 1), E(641828, 52, 0), END}},
    {14, {E(641829, 10, 0), END}},
    {15, {E(641825, 20, 0), END}},
    {16, {E(641826, 40, 1), E(641826, 43, 4), E(641826, 80, 2), E(641826, 84, 3), END}},
    {17, {E(641826, 79, 4), E(641826, 88, 1), E(641826, 98, 2), E(641831, 113, 2), E(641831, 161, 2), E(641831, 167, 1),
          E(641831, 225, 2), E(641826, 229, 2), E(641831, 251, 2), E(641826, 292, 1), E(641826, 316, 4),
          E(641826, 327, 4), E(641826, 356, 1), END}},
    {18, {E(641826, 148, 5), E(641827, 150, 0), E(641828, 157, 0), END}},
    {19, {E(641829, 10, 0), E(641828, 10, 0), E(641828, 84, 0), END}},
    {20, {E(641830, 20, 0), E(641827, 40, 0), E(641827, 45, 0), END}},
    {22, {E(641825, 10, 0), END}},
    {23, {E(641826, 57, 1), E(641826, 61, 4), E(641826, 68, 2), E(641827, 102, 0), E(641833, 124, 0), E(641826, 275, 3),
          E(641825, 300, 0), END}},
#undef E
#undef END
};

// Damage multipliers read by DamageFactor: the row is one player or two, the column the difficulty
// from 0 to 15. At difficulty 0 a lone player's hit counts 1.5 times, with two players 1.0 times.
// This table serves the first round of AREA01A.
const float St2BossDifficultyTable0101[2][16] = {
    {1.5f, 1.45f, 1.4f, 1.35f, 1.3f, 1.25f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 0.95f, 0.9f, 0.85f, 0.85f, 0.8f},
    {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.6f, 0.55f, 0.55f, 0.5f, 0.5f, 0.45f, 0.45f}};
// Used for AREA01A's second round, steps 5 to 7.
const float St2BossDifficultyTable0102[2][16] = {
    {1.5f, 1.45f, 1.4f, 1.35f, 1.3f, 1.25f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 0.95f, 0.95f, 0.9f, 0.9f, 0.85f},
    {1.05f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.7f, 0.65f, 0.65f, 0.6f, 0.6f, 0.55f, 0.55f, 0.5f, 0.5f}};
// Shared by AREA02 and AREA03.
const float St2BossDifficultyTable03[2][16] = {
    {1.2f, 1.1f, 1.0f, 1.0f, 0.95f, 0.95f, 0.9f, 0.9f, 0.85f, 0.85f, 0.8f, 0.8f, 0.75f, 0.75f, 0.7f, 0.65f},
    {0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.6f, 0.6f, 0.55f, 0.55f, 0.55f, 0.5f, 0.5f, 0.5f, 0.45f, 0.45f, 0.4f}};
const float St2BossDifficultyTable04[2][16] = {
    {1.2f, 1.1f, 1.05f, 1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.75f, 0.7f, 0.7f, 0.65f, 0.65f, 0.6f, 0.6f},
    {0.75f, 0.7f, 0.65f, 0.6f, 0.55f, 0.55f, 0.5f, 0.5f, 0.45f, 0.45f, 0.45f, 0.4f, 0.4f, 0.4f, 0.35f, 0.35f}};

namespace {

constexpr int kPartBlast = -1;
constexpr int kNodeCentre = 9, kNodeFlinchA = 50, kNodeFlinchB = 45, kNodeHead = 49;
constexpr float kCapsuleRadius = 20.0f;
constexpr int kMarkerSprite = 5;
constexpr int kMsgHit = 9, kMsgCaught = 10, kMsgReleased = 11;
constexpr int kNotifyCancelBroken = 2;
constexpr int kKilledByFirst = 291, kKilledBySecond = 292;
constexpr int kBothPlayers = 2;
// Main multiplies hitFlash by the decay once per unpaused call, whatever the frame step, so a
// flash of 1 falls below the floor after 44 calls and is then set to 0.
constexpr float kFlashDecay = 0.9f, kFlashFloor = 0.01f;
// Counted down by the frame step, unlike the flash.
constexpr float kFlinchFrames = 10.0f, kRideShakeFrames = 15.0f;
// Trunk data of boss effect slot 0.
constexpr int kTrunkBodyHit = 1, kTrunkBodyImpact = 2, kTrunkHeadHit = 4, kTrunkBreakShaft = 7;
constexpr int kAttackBranchGrab = 1, kAttackBranchRelease = 2;
// The swing gauge's entries of its bank, its banks (wide, other), speed and priority.
constexpr int kGaugeScene = 0, kGaugeCrops = 1, kGaugeTexture = 2;
constexpr int kGaugeAppearWide = 0, kGaugeSteadyWide = 1, kGaugeAppear = 2, kGaugeSteady = 3;
constexpr float kGaugeSpeed = 0.5f;
constexpr int kGaugePriority = 8000;

// The body impacts' node and offset along the node's x (kind 5 plays at 43 and 33).
struct BodyEffect {
    // The node's number in the model; its matrix is fetched anew each time an effect is placed.
    int node;
    float offset;
};
// Indexed by kind - 1. Kind 5 uses its own entry and then the first one, which is how it comes to
// play at two nodes.
constexpr BodyEffect kBodyEffects[5] = {{33, 29.981f}, {43, 29.981f}, {38, 21.538f}, {28, 21.538f}, {43, 29.981f}};

// The model callback is a static function that gets no object, so the boss to read from is left
// here by SetUserCallBack.
CST2BOSSAI* s_callbackOwner = nullptr;

// Silently dropped without a player manager. The player number may also be kBothPlayers.
void Tell(int player, int message) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, 0, 0);
}

// Zero when the stage-2 stage does not exist, so placings relative to the shaft then become
// absolute ones.
KfVectorQXGL ShaftOffset() {
    KfVectorQXGL v = {0.0f, 0.0f, 0.0f, 1.0f};
    if (CBossStage_St2* c = BossMgr_GetSt2Stage()) v = c->m_vShaftOffset;
    return v;
}

int Block() { return BossMgr_GetBossStageState(); }

}  // namespace

// Clears the owner's pointer only if it still points here. An owner that lets go first sets
// m_ppLink to null, so either side may end before the other.
CST2BOSSUFR_ATTACK::~CST2BOSSUFR_ATTACK() {
    if (m_ppLink && *m_ppLink == this) *m_ppLink = nullptr;
}

// The gauge's crops and scene are allocated here and belong to the boss; swingGauge only borrows
// them. spawnPos keeps the created position, which AREA00_2 returns to.
CST2BOSSAI::CST2BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CBossBase(parent, param, slot), subState(0), guarded(1), cancelFloor(0.0f), damageScale(1.0f),
      spawnPos{param->basePos[0], param->basePos[1], param->basePos[2], 1.0f}, loopMark(0), attackArmed(0), caught(0),
      breakStep(0), cancelSteps(0), cancelled(0), lastWindow(0), trunkA(nullptr), trunkB(nullptr),
      attackEffect(nullptr), effectSlot{}, swingGaugeCrops(CsNewTextureCrops(kSt2BossGaugeBank, kGaugeCrops, kGaugeTexture)),
      swingGaugeScene(CsNewScene(kSt2BossGaugeBank, kGaugeScene)), swingGaugeShown(0), swingGaugeFrame(0.0f), hitFlash(0.0f),
      flinchAngle{}, flinchTimer(0.0f), rideShakeTimer(0.0f), soundEntry(0), motionNo(-1) {
    for (KfMatrixQXGL& m : effectMatrix) KfUnitMatrix(&m);
    swingGauge.Initialize(swingGaugeCrops, swingGaugeScene, 0, kGaugeSpeed, kGaugePriority);
    // No cancel gauge until a window opens.
    m_fCancelGaugeMax = 0.0f;
    Switch_Init();
}

// The attack effect is only unlinked, not killed, so that it cannot write into the boss
// afterwards.
CST2BOSSAI::~CST2BOSSAI() {
    DeleteTrunks();
    if (attackEffect) attackEffect->m_ppLink = nullptr;
    if (s_callbackOwner == this) s_callbackOwner = nullptr;
    // The player lets go of the scene and crops before they are deleted. As a member it is
    // destroyed after this body and would otherwise still hold pointers to freed objects.
    swingGauge.SetCsScene(nullptr);
    swingGauge.SetCsTextures(nullptr);
    swingGauge.m_pGameCrops = nullptr;
    delete swingGaugeScene;
    delete swingGaugeCrops;
    swingGaugeScene = nullptr;
    swingGaugeCrops = nullptr;
}

// Runs from Kill and again from the destructor, so it relies on ArticleTrunkDelete emptying the
// pointer it is given.
void CST2BOSSAI::DeleteTrunks() {
    ArticleTrunkDelete(&trunkA);
    ArticleTrunkDelete(&trunkB);
    for (CTrunk*& t : effectSlot) ArticleTrunkDelete(&t);
}

void CST2BOSSAI::Kill() {
    DeleteTrunks();
    // The link is cut before the children are killed, so an attack effect that ends along with
    // them leaves attackEffect alone.
    if (attackEffect) attackEffect->m_ppLink = nullptr;
    attackEffect = nullptr;
    for (MlTask* c = m_child; c; c = c->m_next) c->Kill();
    CEnemyBase::Kill();
}

// ---- the state table --------------------------------------------------------------------------

const CEnemyStateTable& CST2BOSSAI::StateTable() {
    // Built once, on the first call, as a copy of the base enemy's table with this boss's states
    // entered over it. States not named here keep the base's handlers.
    static const CEnemyStateTable table = [] {
        typedef CST2BOSSAI Z;
        CEnemyStateTable t = CEnemyBase::StateTable();
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA00_1);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA00_2);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA01A);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA02);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA03);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_AREA04);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_DEAD);
        ENEMY_STATE_OPS(t, Z, ST2BOSS_EPILOGUE);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CST2BOSSAI::GetStateTable() const { return StateTable(); }

int CST2BOSSAI::Change_DeadMode() { return SetState(ST2BOSS_DEAD, STATELV_DEAD); }

// ---- helpers ----------------------------------------------------------------------------------

void CST2BOSSAI::Motion(int m, float from) {
    ChangeMotion(m, 0, 0.0f, 1.0f, -1, 0);
    // A negative start leaves the motion where ChangeMotion put it; a start past the end is held
    // at the length.
    if (from >= 0.0f) {
        const float length = GetNowFrameLength();
        SetFrameNo(from < length ? from : length);
    }
    motionNo = m;
    // Rewinds the sound timeline for the new motion. Starting the same motion again also sounds
    // its cues again.
    soundEntry = 0;
}

bool CST2BOSSAI::MotionEnded() const { return m_endThisFrame != 0; }
int CST2BOSSAI::LoopCount() const { return m_endCount; }
float CST2BOSSAI::Frame() const { return GetFrameNo(); }

// The coordinates are relative to the stage's shaft offset, which is read at the moment of the
// call. If the offset changes later, the boss keeps its place until the next call.
void CST2BOSSAI::AtShaft(float x, float y, float z) {
    const KfVectorQXGL s = ShaftOffset();
    KfVectorQXGL at = {s.x + x, s.y + y, s.z + z, 1.0f};
    SetBasePos(at);
}

// Stays 0 if the stage does not fill the value in. AREA01A compares it with loopMark to tell that
// another loop has gone by.
int CST2BOSSAI::RideLoops() const {
    int n = 0;
    BossMgr_GetBossStageParam(kSt2ParamRideLoops, &n);
    return n;
}

void CST2BOSSAI::ShowCancelGauge() {
    m_bCancelGaugeShown = 1;
    for (int i : {kBossSprGaugeFrame, kBossSprGaugeFill}) {
        CCsPlayer& p = m_sprite[i];
        p.SetAnimBankNo(Bank(1, 4));
        p.SetFrame(0.0f);
        p.SetLoop(false);
        p.CalcScene(false);
    }
}

void CST2BOSSAI::HideCancelGauge() {
    // Without this, hiding a gauge that is not up would start its disappear animation. The shown
    // flag itself is left as it is.
    if (!m_bCancelGaugeShown) return;
    for (int i : {kBossSprGaugeFrame, kBossSprGaugeFill}) {
        CCsPlayer& p = m_sprite[i];
        p.SetAnimBankNo(Bank(2, 5));
        p.SetFrame(0.0f);
        p.SetLoop(false);
        p.CalcScene(false);
    }
}

void CST2BOSSAI::ShowMarker() {
    m_pMarker = &m_sprite[kMarkerSprite];
    // The marker rides the same node that the hit capsule starts from.
    m_iMarkerNode = kNodeFlinchA;
    m_vMarkerOffset = {0.0f, 0.0f, 0.0f, 1.0f};
    m_pMarker->SetAnimBankNo(Bank(0, 3));
    m_pMarker->SetFrame(0.0f);
    m_pMarker->SetLoop(false);
    m_pMarker->CalcScene(false);
    m_bMarkerDisp = 1;
}

void CST2BOSSAI::HideMarker() {
    // m_pMarker stays null until a marker has been set up, so the pointer is tested as well as the
    // flag.
    if (!m_bMarkerDisp || !m_pMarker) return;
    m_pMarker->SetAnimBankNo(Bank(2, 5));
    m_pMarker->SetFrame(0.0f);
    m_pMarker->SetLoop(false);
    m_pMarker->CalcScene(false);
}

void CST2BOSSAI::GetCenterPos(KfVectorQXGL& out) { GetNodePos(out, kNodeCentre); }

// Takes rootHeight off the matrix's y translation. PlaceBodyEffect calls the CMotionUnion version
// directly and so goes without this correction.
void CST2BOSSAI::GetNodeMatrix(KfMatrixQXGL& out, int node) {
    CEnemyBase::GetNodeMatrix(out, node);
    out.m[13] -= rootHeight;
}

void CST2BOSSAI::SetCapsule() {
    // The capsule needs nodes 49 and 50, so a count of 50 or less is too small for both; the base
    // capsule stands in then.
    if (!m_matShot || m_matShot->nodeCount <= kNodeFlinchA) {
        CEnemyBase::SetCapsule();
        return;
    }
    GetNodePos(capsule.start, kNodeFlinchA);
    GetNodePos(capsule.end, kNodeHead);
    capsule.start.w = capsule.end.w = 1.0f;
    capsule.radius = kCapsuleRadius;
}

// ---- frame ------------------------------------------------------------------------------------

void CST2BOSSAI::Pre() {
    CBossBase::Pre();
    // The loop count keeps the test true after the frame on which the motion ended, so the stage
    // end may be asked for on several frames in a row.
    if (state == ST2BOSS_DEAD && (MotionEnded() || m_endCount > 0)) BossMgr_BossStageEnd();
}

// Copies the matrix in before each step, so an effect follows whatever its matrix does. The trunk
// is taken by reference because a finished one is deleted through the caller's own pointer.
void CST2BOSSAI::RunTrunk(CTrunk*& trunk, const KfMatrixQXGL* matrix) {
    if (!trunk) return;
    RykMatrixCopy(trunk->GetCoordinateMatrix(), matrix);
    trunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
    if (trunk->IsEnd()) ArticleTrunkDelete(&trunk);
}

void CST2BOSSAI::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    hitFlash *= kFlashDecay;
    // Decay alone would take very long to reach 0, and SetUserCallBack keeps hooking the nodes for
    // as long as the flash is above it.
    if (hitFlash < kFlashFloor) hitFlash = 0.0f;
    flinchTimer = flinchTimer > step ? flinchTimer - step : 0.0f;
    rideShakeTimer = rideShakeTimer > step ? rideShakeTimer - step : 0.0f;
    // The state runs here. What follows therefore sees the motion, the effects and the gauge flag
    // it has just set.
    CBossBase::Main();
    if (QbEnv* env = EnvMgr_SetEnv(kEnvGameScene)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        env->SetCurrentMatrix(&unit);
        // These two follow the boss through its draw matrix, while the slot effects stay at the
        // matrix stored when they started.
        RunTrunk(trunkA, &drawMatrix);
        RunTrunk(trunkB, &drawMatrix);
        for (int i = 0; i < kSt2BossEffectSlots; ++i) RunTrunk(effectSlot[i], &effectMatrix[i]);
    }
    if (swingGaugeShown) StepSwingGauge();
    // Last, so a motion begun by this frame's state is looked up under its own number and from its
    // first entry.
    SndProc();
}

void CST2BOSSAI::Draw() {
    CBossBase::Draw();
    for (CTrunk* t : {trunkA, trunkB}) ArticleTrunkDraw(t);
    for (CTrunk* t : effectSlot) ArticleTrunkDraw(t);
    // The sprite environment must be current before the gauge is drawn, so a failed switch skips
    // the drawing.
    if (swingGaugeShown && swingGaugeScene && EnvMgr_IsEnableRender(kEnvSprite) && EnvMgr_SetEnv(kEnvSprite)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        swingGauge.Draw(&unit);
    }
}

void CST2BOSSAI::ShowSwingGauge() {
    swingGaugeShown = 1;
    swingGauge.SetAnimBankNo(Bank(kGaugeAppearWide, kGaugeAppear));
    swingGauge.SetFrame(0.0f);
    swingGauge.SetLoop(false);
    swingGauge.CalcScene(true);
}

void CST2BOSSAI::StepSwingGauge() {
    // The fill is one minus the swing rate: a rate of 0.25 shows the steady animation at 0.75 of
    // its length. In step 17, before the players are caught, it is held at 0.
    swingGaugeFrame = subState == 17 ? 0.0f : 1.0f - PlMgr_GetSwingRate();
    if (!swingGaugeScene) return;
    const int steady = Bank(kGaugeSteadyWide, kGaugeSteady);
    if (swingGauge.GetAnimBankNo() == Bank(kGaugeAppearWide, kGaugeAppear)) {
        swingGauge.NextFrameSkip(1.0f);
        // At the end of the appear animation the steady bank takes over, and the test below places
        // it in the same call, so no frame shows it unplaced.
        if (swingGauge.GetFrame() >= swingGauge.GetEndFrame()) {
            swingGauge.SetAnimBankNo(steady);
            swingGauge.SetFrame(0.0f);
        }
    }
    if (swingGauge.GetAnimBankNo() == steady) swingGauge.SetFrame(swingGaugeFrame * swingGauge.GetEndFrame());
    swingGauge.CalcScene(false);
}

void CST2BOSSAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    for (CTrunk* t : {trunkA, trunkB}) ArticleTrunkPost(t);
    for (CTrunk* t : effectSlot) ArticleTrunkPost(t);
}

// ---- effects ----------------------------------------------------------------------------------

int CST2BOSSAI::StartSlotEffect(const KfMatrixQXGL& matrix, int trunkData) {
    // Takes the first empty slot and copies the matrix, so the caller's may be a local. With all
    // slots busy nothing starts and the result is 0.
    for (int i = 0; i < kSt2BossEffectSlots; ++i) {
        if (effectSlot[i]) continue;
        effectMatrix[i] = matrix;
        effectSlot[i] = CTrunk::StartOn(BossMgr_GetDiamantePtr(0), trunkData);
        return 1;
    }
    return 0;
}

void CST2BOSSAI::PlaceBodyEffect(int kind) {
    // Kind 0 marks a sound with no impact effect and ends here.
    if (kind < 1 || kind > 5) return;
    const int count = kind == 5 ? 2 : 1;
    for (int k = 0; k < count; ++k) {
        // Kind 2 reads entry 1, node 43. Kind 5 reads entry 4, node 43, and on its second pass
        // entry 0, node 33.
        const BodyEffect& e = kind == 5 ? kBodyEffects[k == 0 ? 4 : 0] : kBodyEffects[kind - 1];
        KfMatrixQXGL node, m;
        CMotionUnion::GetNodeMatrix(node, e.node);
        const KfVectorQXGL off = {e.offset, 0.0f, 0.0f, 1.0f};
        KfTranslateMatrix(&m, &node, &off);
        // The node matrix is taken relative to the base position, which is added to the
        // translation to get a place in the world.
        m.m[12] += basePos.x, m.m[13] += basePos.y, m.m[14] += basePos.z;
        // A full set of slots ends the loop, as a second effect would find no room either.
        if (!StartSlotEffect(m, kTrunkBodyImpact)) return;
    }
}

void CST2BOSSAI::SndProc() { SndStep(Frame()); }

// Plays at most one entry per call and returns its cue, or 0 if none is due. In motion 4 the first
// entry falls due at frame 105 and places body effect 1. If the motion starts beyond several
// entries, they sound on successive calls in table order.
int CST2BOSSAI::SndStep(float frame) {
    const St2BossSoundRow* row = nullptr;
    for (const St2BossSoundRow& r : St2BossSoundTable)
        if (r.motion == motionNo) row = &r;
    if (!row || soundEntry < 0 || soundEntry >= kSt2BossSoundEntries) return 0;
    const St2BossSoundEntry& e = row->entry[soundEntry];
    // The closing entry's frame of -1 stops the timeline here, and soundEntry stays on it until it
    // is rewound.
    if (e.frame < 0.0f || frame < e.frame) return 0;
    SoundMgr_SePlay(e.cue, 1.0f);
    PlaceBodyEffect(e.kind);
    ++soundEntry;
    return e.cue;
}

void CST2BOSSAI::SetUserCallBack() {
    QbObject3D* disp = GetDispModel();
    // The nodes are hooked only while there is a flash or a flinch to show; otherwise the model is
    // drawn without the callback.
    if (!disp || (!(hitFlash > 0.0f) && !(flinchTimer > 0.0f))) return;
    s_callbackOwner = this;
    QbCallbackSetModelFunction(&CST2BOSSAI::St2BossCallback);
    disp->AddCallback(kNodeFlinchA, 0);
    disp->AddCallback(kNodeFlinchB, 0);
}

void CST2BOSSAI::St2BossCallback(int node, KfMatrixQXGL* matrix, uint32_t) {
    const CST2BOSSAI* b = s_callbackOwner;
    if (!b || !matrix) return;
    const float f = b->hitFlash;
    if (f > 0.0f) {
        if (node == kNodeFlinchA) {
            // The angle fades with the flash: a drawn 4096 turns the node by 2048 units once the
            // flash is down to 0.5.
            KfRotateMatrixZ(matrix, matrix, int(float(b->flinchAngle[0]) * f));
            KfRotateMatrixY(matrix, matrix, int(float(b->flinchAngle[1]) * f));
        } else if (node == kNodeFlinchB) {
            KfRotateMatrixX(matrix, matrix, -int(float(b->flinchAngle[2]) * f));
            KfRotateMatrixZ(matrix, matrix, int(float(b->flinchAngle[3]) * f));
        }
    }
    const float t = b->flinchTimer;
    if (t > 0.0f && node == kNodeFlinchB) {
        // Three sine swings over the flinch's 10 frames, fading as t runs to 0. At t = 7.5 the
        // sine is 1 and s is 0.75, which moves the node by 0.375 in y and 0.75 in z.
        const float s = (t / kFlinchFrames) * std::sin(3.0f * 2.0f * 3.14159265f * t / kFlinchFrames);
        const KfVectorQXGL v = {0.0f, 0.5f * s, 1.0f * s, 1.0f};
        KfTranslateMatrix(matrix, matrix, &v);
    }
}

// ---- hits -------------------------------------------------------------------------------------

float CST2BOSSAI::DamageFactor() const {
    const float(*table)[16] = nullptr;
    switch (state) {
    case ST2BOSS_AREA01A:
        // Steps 5 to 7 are the round fought after the first break, and they have a table of their
        // own.
        table = subState >= 5 && subState <= 7 ? St2BossDifficultyTable0102 : St2BossDifficultyTable0101;
        break;
    case ST2BOSS_AREA02:
    case ST2BOSS_AREA03: table = St2BossDifficultyTable03; break;
    case ST2BOSS_AREA04: table = St2BossDifficultyTable04; break;
    default: return 1.0f;
    }
    // Without a player manager the one-player row applies.
    const int row = pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2 ? 1 : 0;
    int d = GmMgr_GetGameDifficulty();
    // Keeps the column inside the 16 entries. In AREA04 with two players, difficulty 3 gives 0.6.
    d = d < 0 ? 0 : d > 15 ? 15 : d;
    return table[row][d];
}

// Works out the damage, holds it to the cancel floor, takes it from gauge and life, then either
// counts a broken window or starts a flinch. While guarded the damage stays 0 and the method
// leaves before any of that.
void CST2BOSSAI::ColliHitMsg(HitMsgParam* hit) {
    CEnemyBase::ColliHitMsg(hit);
    if (hit->kind != kHitMsgDamage) return;
    const float s = damageScale;
    float d = 0.0f;
    const bool head = hit->part == kSt2BossHeadPart && !guarded;
    if (hit->part == kPartBlast) {
        if (!guarded) d = kSt2BossBlastDamage * s;
    } else if (!guarded) {
        d = (head ? kSt2BossHeadDamage : kSt2BossBodyDamage) * s;
        if (!head) SoundMgr_SePlay(kSt2BossBodyHitCue, 1.0f);
        // The spark faces along the shot.
        const float hx = hit->dir[0], hz = hit->dir[2];
        const float horizontal = std::sqrt(hx * hx + hz * hz);
        int pitch = KfArcTan2(-hit->dir[1], horizontal);
        if (horizontal < 0.0f) pitch += 0x8000;
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        m.m[12] = hit->pos[0], m.m[13] = hit->pos[1], m.m[14] = hit->pos[2];
        KfRotateMatrixY(&m, &m, KfArcTan2(hx, hz));
        KfRotateMatrixX(&m, &m, pitch);
        int freeSlots = 0;
        for (CTrunk* t : effectSlot) freeSlots += t ? 0 : 1;
        // A head hit gives up the last free slot to the body effects.
        if (!(head && freeSlots <= 1)) StartSlotEffect(m, head ? kTrunkHeadHit : kTrunkBodyHit);
    }
    // Stands outside the guarded tests, so the parts still shake the ride while the boss takes no
    // damage. The shake restarts only once 8 of its 15 frames are spent.
    if (state == ST2BOSS_AREA02 && (hit->part == 4 || hit->part == 7) && !(rideShakeTimer > 7.0f))
        rideShakeTimer = kRideShakeFrames;
    if (!(d > 0.0f)) return;
    // Applied before the floor and the cap, which therefore work on the damage as it will really
    // land.
    d *= DamageFactor();
    // The floor stops the one hit that would cross it; a gauge already at or below it takes its
    // hits, or a window under a floor could never be broken.
    const float R = m_fCancelGauge, S = m_fCancelGaugeMax, c = cancelFloor;
    // With a gauge of 40 out of 100, a floor of 0.25 and a hit of 20, the hit is cut to 15 and
    // leaves 25. The next hit finds the gauge at the floor and counts in full.
    if (c != 0.0f && S > 0.0f && R > c * S && c > (R - d) / S) d = R - c * S;
    // One hit takes at most one point more than the gauge holds: with 3 left, a hit of 20 becomes
    // 4. This keeps a strong hit from carrying far past the life line the window aims at.
    const float a = d < R + 1.0f ? d : R + 1.0f;
    bool counted = false;
    if (a > 0.001f) {
        if (damageEnable) {
            if (R <= a) {
                m_fCancelHp = hp;
                m_fCancelGauge = 0.0f;
                m_bCancelReached = 1;
            } else {
                m_fCancelGauge = R - a;
            }
        }
        SetSpecialDamage(hit, a, 0);
        // cancelled stays set until the state handles the break, so further hits in between do not
        // count the same window twice.
        if (!cancelled && m_bCancelReached) {
            m_fCancelHp = hp;
            counted = true;
        }
    } else if (hit->part != kPartBlast) {
        Tell(hit->player, kMsgHit);
    }
    if (counted) {
        cancelled = 1;
        // Compares the value before the decrement. With two steps, the first break leaves 1 and
        // the second sets lastWindow and leaves 0.
        if (cancelSteps-- <= 1) lastWindow = 1;
        if (pGameMgr) pGameMgr->NotifyMessage(kNotifyCancelBroken);
    } else if (head && flinchTimer <= 5.0f) {
        flinchTimer = kFlinchFrames;
        hitFlash = 1.0f;
        const uint32_t r1 = Kov4RandomI(), r2 = Kov4RandomI(), r3 = Kov4RandomI(), r4 = Kov4RandomI();
        // The four ranges are 4096 to 12287, -2048 to 2047, 1024 to 2047 and -768 to 767. The
        // first and third are above 0 on every draw, so a flinch is visible however the others
        // fall.
        flinchAngle[0] = int(r1 & 0x1FFF) + 4096;
        flinchAngle[1] = int(r2 & 0xFFF) - 2048;
        flinchAngle[2] = int(r3 & 0x3FF) | 0x400;
        flinchAngle[3] = int(r4 % 1536) - 768;
    }
    if (!(hp > 0.0f)) EvtMgr_SetRouteValue(hit->player == 0 ? kKilledByFirst : kKilledBySecond);
}

// Finds the life L at which the window breaks and makes the gauge the distance from the present
// life down to it. For a full life of 1000 the lines are 796 and 592 in AREA01A, 400 in AREA03,
// then 200 and 0 in AREA04. cancelSteps picks the line, so it must be set before the call.
void CST2BOSSAI::SetNextCancelGauge(int st) {
    const float M = hpMax, H = hp;
    int& k = cancelSteps;
    float L = 0.0f;
    switch (st) {
    case ST2BOSS_AREA01A:
        if (k >= 1) {
            L = M * (0.592f + 0.204f * float(k - 1));
        } else {
            // All steps are used up but the area still opens a window: one more step is granted,
            // with its line at 40 percent of the life.
            k = 1;
            L = 0.4f * M;
        }
        break;
    case ST2BOSS_AREA02: L = M * (0.4f + 0.192f * float(k - 1)); break;
    case ST2BOSS_AREA03:
        if (k >= 1) {
            L = M * (0.4f + 0.192f * float(k - 1));
        } else {
            k = 2;
            L = 0.2f * M;
        }
        break;
    case ST2BOSS_AREA04:
        // No step left: gauge and line stay as they are.
        if (k <= 0) return;
        L = 0.2f * M * float(k - 1);
        break;
    default: return;
    }
    // With the life already at or below the line there is no distance to fill, so the old gauge
    // values stay; the line on the life bar is still moved.
    if (H - L > 0.0f) {
        m_fCancelGaugeMax = m_fCancelGauge = H - L;
        m_fCancelHp = H;
        m_bCancelReached = 0;
    }
    SetHpCancelLine(M > 0.0f ? L / M : 0.0f);
}

void CST2BOSSAI::ReleaseCatchMsg() {
    // Only steps 17 to 20 of AREA03 hold or are about to hold the players; a release at any other
    // time changes nothing.
    if (state != ST2BOSS_AREA03 || subState < 17 || subState > 20) return;
    if (attackEffect && attackEffect->m_pTrunk) {
        attackEffect->m_pTrunk->FinishBranch(kAttackBranchGrab, 0);
        attackEffect->m_pTrunk->StartBranch(kAttackBranchRelease, 0);
    }
    // Clearing this keeps AREA03's Exit from sending a second release.
    caught = 0;
    swingGaugeShown = 0;
}

// ---- states -----------------------------------------------------------------------------------

void CST2BOSSAI::ST2BOSS_AREA00_1_Init() {
    // A waiting state with an empty Exec: only a SetState from elsewhere ends it.
    guarded = 1;
    Motion(3);
    SetBossHpDisp(0, 1);
    m_bCancelGaugeShown = 0;
}
void CST2BOSSAI::ST2BOSS_AREA00_1_Exec() {}
void CST2BOSSAI::ST2BOSS_AREA00_1_Exit() {}

void CST2BOSSAI::ST2BOSS_AREA00_2_Init() {
    guarded = 1;
    attackArmed = 1;
    Motion(2);
    SetBasePos(spawnPos);
}
void CST2BOSSAI::ST2BOSS_AREA00_2_Exec() {
    // attackArmed makes the strike land once, although the frame test holds for the rest of the
    // motion.
    if (attackArmed && Frame() >= 54.0f) {
        EnemyMgr_SetPlayerDamage(kBothPlayers, 23, this);
        attackArmed = 0;
    }
    if (MotionEnded()) SetState(ST2BOSS_AREA00_1, STATELV_NORMAL);
}
void CST2BOSSAI::ST2BOSS_AREA00_2_Exit() {}

void CST2BOSSAI::ST2BOSS_AREA01A_Init() {
    subState = 2;
    damageScale = 1.0f;
    loopMark = 0;
    guarded = 0;
    cancelFloor = 0.0f;
    // Must come before SetNextCancelGauge, which picks the life line from it.
    cancelSteps = 2;
    cancelled = lastWindow = 0;
    SetNextCancelGauge(ST2BOSS_AREA01A);
    Motion(8);
    KfVectorQXGL at = {0.0f, -307.3043f, 0.0f, 1.0f};
    SetBasePos(at);
    ShowCancelGauge();
    ShowMarker();
}

// Steps 2, 3 and 4 are the first round of approach, strike and wait; 5, 6 and 7 are the second. A
// break leads to 8, which asks for the next block, and 9 and 10 wait on the stage to begin the
// second round or AREA02.
void CST2BOSSAI::ST2BOSS_AREA01A_Exec() {
    const int P = RideLoops();
    const int block = Block();
    switch (subState) {
    case 2:
        // The comma chain puts the whole change of step under the one if; a semicolon in it would
        // run the rest every frame.
        if (MotionEnded()) subState = 3, Motion(4), attackArmed = 1;
        break;
    case 3:
        // A window broken before frame 211 stops the strike. Once it has landed, the floor makes
        // the hit that would cross 6 percent of the gauge stop there.
        if (!cancelled && attackArmed && Frame() >= 211.0f) {
            EnemyMgr_SetPlayerDamage(kBothPlayers, 22, this);
            attackArmed = 0;
            cancelFloor = 0.06f;
        }
        if (MotionEnded()) subState = 4, Motion(7), cancelFloor = 0.06f;
        break;
    case 4:
        // The motion's end alone is not enough: the stage must also have done another loop since
        // loopMark was taken. Storing P then makes the next pass wait for a further loop.
        if (MotionEnded() && loopMark < P) {
            subState = 2, Motion(8), loopMark = P, AtShaft(0.0f, -307.3043f, 0.0f), cancelFloor = 0.0f;
        }
        break;
    case 5:
        if (MotionEnded()) subState = 6, Motion(5), attackArmed = 1;
        break;
    case 6:
        if (!cancelled && attackArmed && Frame() >= 208.0f) {
            EnemyMgr_SetPlayerDamage(kBothPlayers, 24, this);
            attackArmed = 0;
            cancelFloor = 0.06f;
        }
        if (MotionEnded()) subState = 7, Motion(7), cancelFloor = 0.06f;
        break;
    case 7:
        if (MotionEnded() && loopMark < P) {
            subState = 5, Motion(8), loopMark = P, AtShaft(0.0f, -148.272f, 0.0f), cancelFloor = 0.0f;
        }
        break;
    case 8:
        // Moving to step 9 in the same statement keeps the request from being repeated on the next
        // frame.
        if (Frame() >= 20.0f) BossMgr_ReqNextBlock(), subState = 9;
        break;
    case 9:
    case 10:
        // Motion 8 is entered at frame 90, the frame motion 6 has reached. motionNo then differs
        // from 6, so this happens once.
        if (motionNo == 6 && Frame() >= 90.0f) Motion(8, 90.0f);
        if (subState == 9) {
            if (block == kBlockST02BLOCK01A202 && CamCtrlMgr_GetCamMotionFrame() >= 180.0f) {
                subState = 10, Motion(8, 180.0f), AtShaft(21.009f, -185.056f, -2.388f);
            } else if (block == kBlockST02BLOCK0201) {
                // This route needs no new placing, only the move to step 10, whose tests run from
                // the next frame on.
                subState = 10;
            }
        } else if (block == kBlockST02BLOCK01B) {
            subState = 5, Motion(8), loopMark = P, AtShaft(0.0f, -148.272f, 0.0f), guarded = 0, cancelFloor = 0.0f;
            // cancelSteps was lowered by the break, so after the first one this opens the window
            // down to the 59.2 percent line.
            SetNextCancelGauge(ST2BOSS_AREA01A);
            ShowCancelGauge();
            ShowMarker();
        } else if (block == kBlockST02BLOCK0202 && CamCtrlMgr_GetCamMotionFrame() >= 140.0f) {
            SetState(ST2BOSS_AREA02, STATELV_NORMAL);
        }
        break;
    default: break;
    }
    // Checked after the switch, so a break overrides a step change made in this same call. A break
    // during step 4 is kept and taken when step 2 begins again.
    if (subState != 4 && subState != 8 && subState != 9 && subState != 10 && cancelled) {
        guarded = 1;
        cancelled = 0;
        subState = 8;
        Motion(6);
        // Keeps the height the boss was broken at and centres it in x and z.
        KfVectorQXGL at = {0.0f, basePos.y, 0.0f, 1.0f};
        SetBasePos(at);
        HideCancelGauge();
        HideMarker();
    }
}
void CST2BOSSAI::ST2BOSS_AREA01A_Exit() {}

void CST2BOSSAI::ST2BOSS_AREA02_Init() {
    subState = 11;
    attackArmed = 1;
    AtShaft(14.865f, 153.388f, -3.815f);
    damageScale = 1.0f;
    guarded = 0;
    cancelFloor = 0.75f;
    cancelled = lastWindow = 0;
    Motion(8, 195.0f);
    // Lowered for this state only; the Exit puts it back to 1.
    camWeight = 0.001f;
    HideCancelGauge();
    HideMarker();
}

void CST2BOSSAI::ST2BOSS_AREA02_Exec() {
    switch (subState) {
    case 11:
        if (MotionEnded()) subState = 12, Motion(10);
        break;
    case 12:
        // attackArmed serves here as a one-time switch for the model change, not for a strike.
        if (attackArmed && Frame() >= 95.0f) {
            BossMgr_GetBossStageParam(kSt2ParamSwitchModel, nullptr);
            attackArmed = 0;
        }
        if (MotionEnded()) subState = 13, Motion(9), cancelFloor = 0.0f, guarded = 1;
        break;
    case 13: {
        KfMatrixQXGL e;
        // Read every frame, so the boss stays at a fixed offset from the elevator as it moves.
        GetElevatorMatrix(&e);
        KfVectorQXGL at = {e.m[12] - 2.3457f, e.m[13] - 27.2197f, e.m[14] - 51.7563f, 1.0f};
        const float T = rideShakeTimer;
        if (T > 0.0f) {
            // The same fading three-swing wave as the flinch, over 15 frames, and strongest in y.
            // ColliHitMsg starts it when part 4 or 7 is hit.
            const float w = (T / kRideShakeFrames) * std::sin(3.0f * 2.0f * 3.14159265f * T / kRideShakeFrames);
            at.x += 0.1f * w, at.y += w, at.z += 0.1f * w;
        }
        SetBasePos(at);
        if (Block() == kBlockST02BLOCK0401) SetState(ST2BOSS_AREA03, STATELV_NORMAL);
        break;
    }
    default: break;
    }
}
void CST2BOSSAI::ST2BOSS_AREA02_Exit() { camWeight = 1.0f; }

void CST2BOSSAI::ST2BOSS_AREA03_Init() {
    subState = 14;
    guarded = 1;
    // One step, so the window opened in step 14 aims at 40 percent of the life.
    cancelSteps = 1;
    cancelled = lastWindow = caught = 0;
    Motion(11);
}

// Step 14 waits for the camera, 15 loops a motion, 16 breaks the shaft on the way up, 17 prepares
// the grab, 18 and 20 hold the players, 19 strikes, and 21 is the recoil after a break.
void CST2BOSSAI::ST2BOSS_AREA03_Exec() {
    switch (subState) {
    case 14:
        if (CamCtrlMgr_GetCamMotionFrame() >= 70.0f) {
            subState = 15, AtShaft(26.3566f, 399.0f, 38.1868f), Motion(16), cancelFloor = 0.75f, guarded = 0;
            SetNextCancelGauge(ST2BOSS_AREA03);
            ShowCancelGauge();
        }
        break;
    case 15:
        // The motion loops without a new Motion call, so the timeline is rewound by hand to sound
        // again on each loop.
        if (MotionEnded()) soundEntry = 0;
        if (LoopCount() >= 4) {
            subState = 16, breakStep = 0, Motion(17);
            new CST2BOSSUFR_BREAK(this, &drawMatrix, GetDispModel());
            KfMatrixQXGL m;
            KfUnitMatrix(&m);
            const KfVectorQXGL s = ShaftOffset();
            m.m[12] = s.x, m.m[13] = s.y, m.m[14] = s.z;
            // The effect gets a plain matrix at the shaft, not the boss's, so it stays there while
            // the boss climbs.
            StartSlotEffect(m, kTrunkBreakShaft);
        }
        break;
    case 16: {
        // The same frames carry cues in motion 17's sound row, so a change here needs one there.
        // Each sends the article its next message: 9, 10, then 11.
        static const float frames[3] = {113.0f, 161.0f, 225.0f};
        if (breakStep < 3 && Frame() >= frames[breakStep]) {
            ArticleMgr_MessageArticleFromID(BossMgr_GetCurrentLoopID(), 23, 9 + breakStep);
            ++breakStep;
        }
        if (MotionEnded()) {
            subState = 17, AtShaft(13.9186f, 919.3809f, 3.6917f), Motion(12);
            ShowMarker();
            // The effect is handed the address of attackEffect, so its destructor can empty the
            // pointer; that is why the null test is enough to keep it to one.
            if (!attackEffect) attackEffect = new CST2BOSSUFR_ATTACK(this, &drawMatrix, GetDispModel(), &attackEffect);
            if (attackEffect && attackEffect->m_pTrunk) attackEffect->m_pTrunk->StartBranch(kAttackBranchGrab, 0);
        }
        break;
    }
    case 17:
        // The shown flag is tested so that the appear animation is not restarted on every later
        // frame.
        if (!swingGaugeShown && Frame() >= 60.0f) ShowSwingGauge();
        if (MotionEnded()) {
            subState = 18, cancelFloor = 0.25f, guarded = 0, Motion(15);
            catching = 1;
            if (pPlayerMgr) pPlayerMgr->CatchPlayer(kBothPlayers, 8, 8, 1.0f, 412.0f, -1, -1, -1, -1.0f);
            Tell(kBothPlayers, kMsgCaught);
            // Remembers that the players are owed a release: the strike or ReleaseCatchMsg clears
            // it, otherwise the state's Exit sends it.
            caught = 1;
        }
        break;
    case 18:
        if (MotionEnded()) soundEntry = 0;
        // The first hold lasts three loops before the strike; the later ones in step 20 last two.
        if (MotionEnded() && LoopCount() >= 3) subState = 19, attackArmed = 1, Motion(13);
        break;
    case 19:
        if (attackArmed && Frame() >= 52.0f) {
            EnemyMgr_SetPlayerDamage(kBothPlayers, 25, this);
            if (pPlayerMgr) pPlayerMgr->ResetCatchPlayerTime();
            attackArmed = 0;
            caught = 0;
        }
        if (MotionEnded()) subState = 20, AtShaft(13.9186f, 919.3809f, 3.6917f), Motion(15);
        break;
    case 20:
        if (MotionEnded()) soundEntry = 0;
        if (MotionEnded() && LoopCount() >= 2) subState = 19, attackArmed = 1, Motion(13);
        break;
    case 21:
        if (MotionEnded()) BossMgr_ReqNextBlock();
        break;
    default: break;
    }
    // The block change goes first, so once the stage has moved on, a break still waiting is left
    // for AREA04's Init to clear.
    if (Block() == kBlockST02BLOCK0501) {
        SetState(ST2BOSS_AREA04, STATELV_NORMAL);
    } else if (cancelled && !PlMgr_IsCatched()) {
        cancelled = 0, guarded = 1, subState = 21;
        AtShaft(13.9186f, 919.3809f, 3.6917f);
        // The recoil leaps back up to this place and holds there until the finale (looping, it
        // would drop to the roof and leap again while the finale's view waits).
        Motion(14);
        m_current.loopCount = 1;
        new CST2BOSSUFR_SMOKE00(this, &drawMatrix, GetDispModel());
        HideCancelGauge();
        HideMarker();
    }
}

void CST2BOSSAI::ST2BOSS_AREA03_Exit() {
    // Leaving the area mid-hold would otherwise keep the players caught.
    if (caught) Tell(kBothPlayers, kMsgReleased);
}

void CST2BOSSAI::ST2BOSS_AREA04_Init() {
    subState = 22;
    cancelled = lastWindow = 0;
    // Two windows remain: the first aims at 20 percent of the life, the second at 0.
    cancelSteps = 2;
    ArticleTrunkDelete(&trunkA);
    if (attackEffect) {
        // Unlinked before Kill, so the effect's destructor does not write to the pointer this code
        // clears itself.
        attackEffect->m_ppLink = nullptr;
        attackEffect->Kill();
        attackEffect = nullptr;
    }
    AtShaft(13.9186f, 919.3809f, 3.6917f);
    Motion(23);
    new CST2BOSSUFR_SMOKE(this, &drawMatrix, GetDispModel());
}

void CST2BOSSAI::ST2BOSS_AREA04_Exec() {
    // Shared by the entry and the recoil. It opens the window for whatever cancelSteps is left, so
    // the second call aims at the lower line.
    const auto reopen = [this] {
        attackArmed = 1, guarded = 0, cancelFloor = 0.0f;
        SetNextCancelGauge(ST2BOSS_AREA04);
        Motion(22);
        ShowCancelGauge();
        ShowMarker();
    };
    switch (subState) {
    case 22:
        if (MotionEnded()) subState = 24, reopen();
        break;
    case 24:
        if (MotionEnded()) soundEntry = 0;
        // Three loops of motion 22 pass between strikes; attackArmed is set again here so that
        // step 23 can land its one hit.
        if (MotionEnded() && LoopCount() >= 3) subState = 23, attackArmed = 1, Motion(18);
        break;
    case 23:
        if (attackArmed && Frame() >= 151.0f) {
            EnemyMgr_SetPlayerDamage(kBothPlayers, 26, this);
            attackArmed = 0;
        }
        if (MotionEnded()) subState = 24, Motion(22);
        break;
    case 25:
        if (MotionEnded()) subState = 24, reopen();
        break;
    default: break;
    }
    // Taken in any step, so a break during the strike motion also cuts the strike short if it has
    // not landed yet.
    if (cancelled) {
        cancelled = 0, guarded = 1, subState = 25;
        AtShaft(9.0617f, 807.5585f, 81.4824f);
        Motion(19);
        HideCancelGauge();
        HideMarker();
    }
}
void CST2BOSSAI::ST2BOSS_AREA04_Exit() {}

void CST2BOSSAI::ST2BOSS_DEAD_Init() {
    guarded = 1;
    AtShaft(9.0617f, 807.5585f, 81.4824f);
    // The stage end hangs on this motion: Pre asks for it once motion 20 has ended.
    Motion(20);
    SetBossHpDisp(0, 0);
    HideCancelGauge();
    HideMarker();
}
void CST2BOSSAI::ST2BOSS_DEAD_Exec() {}
void CST2BOSSAI::ST2BOSS_DEAD_Exit() {}

void CST2BOSSAI::ST2BOSS_EPILOGUE_Init() {
    // A fixed place in world coordinates, not measured from the shaft as the fight's later
    // placings are.
    KfVectorQXGL at = {-7.0761f, -9.0683f, 29.5498f, 1.0f};
    SetBasePosQuick(at);
    rot.y = 0;
    Motion(21);
    m_current.loopCount = 1;
    SoundMgr_SePlay(kSt2BossEpilogueCue, 1.0f);
}
void CST2BOSSAI::ST2BOSS_EPILOGUE_Exec() {}
void CST2BOSSAI::ST2BOSS_EPILOGUE_Exit() {}

