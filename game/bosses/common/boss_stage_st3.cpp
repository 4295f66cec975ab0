// The stage-3 boss arena: the train, its tunnel, the sway, the car collision and the car effect.
#include "game/bosses/common/boss_stage_st3.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/upper_links.h"
#include "framework/zv_error.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_base.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "utility/ulfrex/ufk_trunk.h"

// Cars stand 230 units apart along Z, so row i lies at (i - 1) * 230. The car in play is row car
// index + 1: index 0 plays on row 1 at the origin, index 3 on row 4 at z = 690.
const St3TRS InitialTraninTRS[kSt3Cars] = {
    {{0, 0, -230}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},    {{0, 0, 230}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 460}, {0, 0, 0}, {1, 1, 1}},  {{0, 0, 690}, {0, 0, 0}, {1, 1, 1}},  {{0, 0, 920}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 1150}, {0, 0, 0}, {1, 1, 1}},
};
// Rows are car indices, columns the light trunks. A 0 hides a trunk from DrawProc but does not
// stop it: MainProc and PostProc keep running it, so it is already in motion when a later car
// shows it.
const int light_effect_on[kSt3Cars][kSt3LightTrunks] = {{1, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 1, 0},
                                                        {0, 1, 0, 0, 1}, {0, 1, 0, 1, 0}, {1, 0, 0, 1, 0},
                                                        {0, 0, 1, 1, 0}};
// Indexed by momentum-stop flag, giving the branch of the car trunk that the flag holds. Entries
// of -1 have no branch, and each loop over this table has to skip them.
const int m_MomentumStopFlagToBranchID[kSt3MomentumFlags] = {-1, 1000, 2000, 3000, -1, -1, -1};
// By car index, the tunnel kind that DrawTunnel switches on: 0 narrow straight, 1 and 2 wide
// straight shifted to +X or -X, 3 and 4 the two mirrored curves. Index 1 therefore runs through a
// curve and index 2 through a wide straight.
const int kSt3TunnelKind[8] = {0, 3, 2, 4, 0, 1, 1, 1};
// Object 39 is taken twice on purpose: slot 0 plays the sway motion and is read for its node
// matrix, while slot 1 is the copy DrawProc draws as a middle car.
const int trainobjs[kSt3TrainModels] = {39, 39, 37, 40, 25, 26, 35, 36, 60};
const int kSt3TunnelObjects[kSt3TunnelModels] = {67, 68, 69, 70, 71, 72};

namespace {

constexpr int kLightSceneArena = 1;
constexpr int kSortGroupTunnel = 126, kSortGroupArena = 127;
constexpr float kModeBlendFrames = 10.0f;
constexpr int kCameraEntry = 2;
// Collision kinds of bank 153: the car the players stand on by car index, the coupled car.
constexpr int kColliThirdCar = 3, kColliSecondCar = 2, kColliOther = 5, kColliCoupled = 4;
// Train models drawn: the end car, the middle cars, the uncoupling ones.
constexpr int kModelEnd = 8, kModelMiddle = 1, kModelFourth = 6, kModelFifth = 7;
constexpr int kCurveModelA = 0, kCurveModelB = 1, kNarrowModel = 2, kWideModel = 5;
// Angles here are 65536 to a full turn, so 2730 is about 15 degrees and 5461 about 30.
constexpr int kQuarterCurve = 2730, kHalfCurve = 5461;
constexpr float kDegreeToAngle = 182.04445f;

// Degrees to the same units, truncated toward zero: 180 gives 32768 and 90 gives 16384.
int Angle(float degrees) { return int(degrees * 32768.0f / 180.0f); }

KfMatrixQXGL Translation(float x, float y, float z) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

KfMatrixQXGL Then(const KfMatrixQXGL& a, float x, float y, float z) {
    KfMatrixQXGL out;
    const KfVectorQXGL v = {x, y, z, 1.0f};
    KfTranslateMatrix(&out, &a, &v);
    return out;
}

KfMatrixQXGL TurnY(const KfMatrixQXGL& a, int angle) {
    KfMatrixQXGL out;
    KfRotateMatrixY(&out, &a, angle);
    return out;
}

bool Paused() { return g_CPauseMgr.IsPause(); }

}  // namespace

// Light trunks start at once, but the car trunk's slot stays null until NextCar fills it. Without
// the sway model or its motion, m_mSway remains the unit matrix, so cars and camera simply do not
// sway.
CBossStage_St3::CBossStage_St3(MlTask* parent)
    : CBossStageBase(parent), m_iTrunkCount(kSt3Trunks), m_pTrunk{}, m_pTrain{}, m_pTunnel{},
      m_pSwayMotion(ArticleMotionOf(kSt3ArenaBank, kSt3SwayMotion)), m_fSwayFrame(0.0f), m_iLightFlag{},
      m_fTunnelPhase(0.0f), m_iCarIndex(0), m_bSeparate(0), m_fSeparation(0.0f), m_iCarColli(-1), m_iParam{} {
    for (int i = 0; i < kSt3TrainModels; ++i) m_pTrain[i] = DataMgr_DuplicateObject3D(kSt3ArenaBank, trainobjs[i]);
    for (int i = 0; i < kSt3TunnelModels; ++i)
        m_pTunnel[i] = DataMgr_DuplicateObject3D(kSt3ArenaBank, kSt3TunnelObjects[i]);
    for (KfMatrixQXGL& m : m_mTrunk) KfUnitMatrix(&m);
    KfUnitMatrix(&m_mSway);
    KfUnitMatrix(&m_mCarColli);
    if (m_pTrain[0] && m_pSwayMotion) {
        m_pTrain[0]->SetMotion(m_pSwayMotion);
        m_fSwayFrame = m_pSwayMotion->GetStartMotionFrame();
        m_pTrain[0]->SetFrameMotion(m_fSwayFrame);
    }
    const CAvpDiamante* lights = ArticleEffectSet();
    for (int i = 0; i < kSt3LightTrunks; ++i) ArticleTrunkStart(&m_pTrunk[i], lights, kSt3LightTrunkFirst + i);
    m_iParam[kSt3ParamIndexTrainState] = kSt3TrainStart;
    ChangeBlock(kBlockST03INIT);
}

// Kill leaves the model copies alone, so they are released here; after a Kill the trunk slots are
// already null.
CBossStage_St3::~CBossStage_St3() {
    for (CTrunk*& t : m_pTrunk) ArticleTrunkDelete(&t);
    // Private model copies leave the renderer's lists through Destroy.
    for (QbObject3D*& m : m_pTrain) {
        if (m) m->Destroy();
        m = nullptr;
    }
    for (QbObject3D*& m : m_pTunnel) {
        if (m) m->Destroy();
        m = nullptr;
    }
}

void CBossStage_St3::Kill() {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    // The handle died with the collisions above; a stale one would make PreProc move a collision
    // that no longer exists.
    m_iCarColli = -1;
    ArticleMgr_KillArticleAll();
    UfrPlyMgr_KillUfrPlayAll();
    // The procs read the count and the slots: both are empty before any trunk goes.
    CTrunk* gone[kSt3Trunks];
    for (int i = 0; i < kSt3Trunks; ++i) {
        gone[i] = m_pTrunk[i];
        m_pTrunk[i] = nullptr;
    }
    m_iTrunkCount = 0;
    for (CTrunk*& t : gone) ArticleTrunkDelete(&t);
    CBossStageBase::Kill();
}

// ---- parameters -------------------------------------------------------------------------------

void CBossStage_St3::GetBossStageParam(int id, void* out) {
    // Writes one int, so `out` must point to an int. An id outside the flag array leaves `out`
    // untouched.
    if (out && id >= 0 && id < kSt3MomentumFlags) *static_cast<int*>(out) = m_iParam[id];
}

// `in` is read as an int, except for the separate and release requests, which ignore it and may
// come with null. Branch commands are dropped silently while no car trunk is running.
void CBossStage_St3::SetBossStageParam(int id, void* in) {
    const int* value = static_cast<const int*>(in);
    CTrunk* car = m_iTrunkCount > kSt3CarTrunk ? m_pTrunk[kSt3CarTrunk] : nullptr;
    switch (id) {
    case kSt3ParamStartBranch:
        if (car && value) car->StartBranch(*value, 1);
        break;
    case kSt3ParamSleepBranch:
        if (car && value) car->SleepBranch(*value);
        break;
    case kSt3ParamResumeBranch:
        if (car && value) car->ResumeBranch(*value);
        break;
    case kSt3ParamStopCreation:
        if (car && value) car->StopCreation(*value);
        break;
    case kSt3ParamMomentumStop:
        if (!value || *value < 0 || *value >= kSt3MomentumFlags) {
            ZvErrorPrint("[CBossStage_St3::SetBossStageParam] no momentum-stop flag %d (0 to %d)", value ? *value : -1,
                         kSt3MomentumFlags - 1);
            break;
        }
        // Nothing is sent to the trunk here: WithStoppedBranches reads the flag on each run and
        // applies it then, so a flag may be set before the car trunk exists.
        m_iParam[*value] = 1;
        break;
    case kSt3ParamSeparate: m_bSeparate = 1; break;
    case kSt3ParamRelease:
        // This mark lasts until NextCar clears it, whereas the held train state stays until
        // another request changes it.
        m_iParam[kSt3ParamIndexExtra] = 1;
        m_iParam[kSt3ParamIndexTrainState] = kSt3TrainHeld;
        break;
    case kSt3ParamTrainState:
        if (value) m_iParam[kSt3ParamIndexTrainState] = *value;
        break;
    default: break;
    }
}

int CBossStage_St3::BranchStopped(int branch) const {
    // The test for branch >= 0 keeps a query for -1 from matching the table's empty entries.
    // Branch 2000 matches entry 2 and returns m_iParam[2].
    for (int i = 0; i < kSt3MomentumFlags; ++i)
        if (m_MomentumStopFlagToBranchID[i] == branch && branch >= 0) return m_iParam[i];
    return 0;
}

// Flagged branches sleep just for the length of `op` and are resumed right after it. Exec and post
// thus pass over them, while DrawProc, which does not go through here, draws the trunk with them
// resumed.
template <class Op>
void CBossStage_St3::WithStoppedBranches(Op op) {
    CTrunk* car = m_iTrunkCount > kSt3CarTrunk ? m_pTrunk[kSt3CarTrunk] : nullptr;
    if (!car) return;
    for (int i = 0; i < kSt3MomentumFlags; ++i)
        if (m_iParam[i] && m_MomentumStopFlagToBranchID[i] >= 0) car->SleepBranch(m_MomentumStopFlagToBranchID[i]);
    op(car);
    // The trunk may have been deleted by the step: the slot is read again.
    car = m_iTrunkCount > kSt3CarTrunk ? m_pTrunk[kSt3CarTrunk] : nullptr;
    if (!car) return;
    for (int i = 0; i < kSt3MomentumFlags; ++i)
        if (m_iParam[i] && m_MomentumStopFlagToBranchID[i] >= 0) car->ResumeBranch(m_MomentumStopFlagToBranchID[i]);
}

// ---- frame hooks ------------------------------------------------------------------------------

void CBossStage_St3::PreProc() {
    if (Paused()) return;
    if (m_pTrain[0] && m_pSwayMotion) {
        m_fSwayFrame += FrameRateMgr_GetDiffByVcntf();
        // Overrunning the last frame restarts the motion at its first one; the excess is dropped,
        // not carried over.
        if (m_fSwayFrame > m_pSwayMotion->GetMaxMotionFrame()) m_fSwayFrame = m_pSwayMotion->GetStartMotionFrame();
        m_pTrain[0]->SetMotion(m_pSwayMotion);
        m_pTrain[0]->SetFrameMotion(m_fSwayFrame);
        m_pTrain[0]->GetNodeMatrix(&m_mSway, 0);
    }
    // The camera gets the opposite of the sway's translation: a sway of 2 up gives an offset of 2
    // down.
    const KfVectorQXGL offset = {-m_mSway.m[12], -m_mSway.m[13], -m_mSway.m[14], 0.0f};
    CamCtrlMgr_SetOffset(&offset);
    // A handle is held just while the coupled car has its own collision, which NextCar makes on
    // reaching index 2. In other cars the article search is skipped.
    if (m_iCarColli < 0 || !pArticleMgr) return;
    bool answered = false;
    for (CArticleBase* a : pArticleMgr->m_pArticle) {
        if (!a || a->m_id != kSt3CarArticleId) continue;
        a->GetParam(2, nullptr, &m_mCarColli);
        answered = true;
    }
    // With no matching article this frame the collision stays where it was. If several match, the
    // last one's matrix is used.
    if (answered) CBgColliMgr::MoveBg(m_iCarColli, &m_mCarColli);
}

void CBossStage_St3::MainProc() {
    if (Paused()) return;
    EnvMgr_SetEnv(kEnvGameScene);
    // DrawTunnel writes the light trunks' matrices, so after a car change they run at the old
    // place until the next draw has passed. The count is 0 after Kill, which ends both this loop
    // and the car trunk's step.
    for (int i = 0; i < m_iTrunkCount && i < kSt3LightTrunks; ++i) ArticleTrunkExec(&m_pTrunk[i], &m_mTrunk[i], false);
    // The lambda passes the slot's address, not the pointer it is given, so that a trunk deleted
    // by the step is also cleared from the slot.
    if (m_iTrunkCount > kSt3CarTrunk)
        WithStoppedBranches([this](CTrunk*) { ArticleTrunkExec(&m_pTrunk[kSt3CarTrunk], &m_mTrunk[kSt3CarTrunk], false); });
}

void CBossStage_St3::PostProc() {
    if (Paused()) return;
    for (int i = 0; i < m_iTrunkCount && i < kSt3LightTrunks; ++i) ArticleTrunkPost(m_pTrunk[i]);
    if (m_iTrunkCount > kSt3CarTrunk) WithStoppedBranches([](CTrunk* car) { ArticleTrunkPost(car); });
}

// Fills one kind per row: 0 not drawn, 1 an end car, 2 a middle car. In the default state index 0
// gives end, middle, end on rows 0 to 2; the long state adds a fourth car ahead.
void CBossStage_St3::CarKinds(int state, int a, int kinds[kSt3Cars]) {
    for (int i = 0; i < kSt3Cars; ++i) kinds[i] = 0;
    auto set = [&](int i, int kind) {
        // Rows past the table are dropped. The long state at index 4 asks for row 7, which does
        // not exist, so just three cars are drawn.
        if (i >= 0 && i < kSt3Cars) kinds[i] = kind;
    };
    switch (state) {
    case kSt3TrainNear: set(a + 2, 1), set(a + 1, 2), set(a, 2); break;
    case kSt3TrainHeld: set(a + 2, 2), set(a + 1, 2), set(a, 1); break;
    case kSt3TrainLong: set(a + 3, 1), set(a + 2, 2), set(a + 1, 2), set(a, 1); break;
    default: set(a + 2, 1), set(a + 1, 2), set(a, 1); break;
    }
}

KfMatrixQXGL CBossStage_St3::RowMatrix(int row) {
    // The row is clamped, so an index past either end gives the nearest car's matrix. The table's
    // scale is not applied.
    const St3TRS& r = InitialTraninTRS[row < 0 ? 0 : row >= kSt3Cars ? kSt3Cars - 1 : row];
    KfMatrixQXGL m = Translation(r.pos[0], r.pos[1], r.pos[2]);
    KfRotateTargetMatrixX(&m, Angle(r.rot[0]));
    KfRotateTargetMatrixY(&m, Angle(r.rot[1]));
    KfRotateTargetMatrixZ(&m, Angle(r.rot[2]));
    return m;
}

void CBossStage_St3::DrawModel(QbObject3D* model, const KfMatrixQXGL& at) {
    QbEnv* env = EnvMgr_GetEnvPtr(kEnvGameScene);
    if (!model || !env) return;
    env->SetCurrentMatrix(&at);
    model->Draw();
}

// Drawing also moves state: the tunnel scroll, the separation and the light trunks' matrices all
// advance in DrawTunnel. Calling this twice a frame would run the tunnel at double speed. It still
// draws during a pause, but with a speed of 0.
void CBossStage_St3::DrawProc() {
    LightMgr_SetLightScene(kLightSceneArena);
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    env->_stackAttribute()->sortGroup = kSortGroupArena;
    int kinds[kSt3Cars];
    CarKinds(m_iParam[kSt3ParamIndexTrainState], m_iCarIndex, kinds);
    const int d = m_iCarIndex + 1;
    for (int i = 0; i < kSt3Cars; ++i) {
        if (!kinds[i]) continue;
        KfMatrixQXGL m = RowMatrix(i);
        // Just the two neighbours of the car in play take the sway; row d itself stays still,
        // matching its fixed collision.
        if (i - d == 1 || d - i == 1) {
            KfMatrixQXGL swayed;
            KfMulMatrix4x3(&swayed, &m, &m_mSway);
            m = swayed;
        }
        const KfMatrixQXGL back = Then(m, 0.0f, 0.0f, -m_fSeparation);
        if (kinds[i] == 1) {
            // The end car ahead reuses the same model facing the other way. It is moved back one
            // car length before the turn, so without sway row 2 (z = 230) is turned about z = 0.
            if (i > d)
                m = TurnY(Then(m, 0.0f, 0.0f, -230.0f), Angle(180.0f));
            else if (d == 5 && i == 4)
                m = back;
            DrawModel(m_pTrain[kModelEnd], m);
        } else if (i == 3) {
            DrawModel(m_pTrain[kModelFourth], m);
        } else if (i == 4 && i != d) {
            // Rows 4 and 5 take the separation just while they are not the car in play; the car
            // underfoot must not slide away.
            DrawModel(m_pTrain[kModelFifth], back);
        } else if (i == 5 && i != d) {
            DrawModel(m_pTrain[kModelMiddle], back);
        } else {
            DrawModel(m_pTrain[kModelMiddle], m);
        }
    }
    // The tunnel gets its own sort group, and the group is set back before the trunks are drawn so
    // that they sort with the cars.
    env->_stackAttribute()->sortGroup = kSortGroupTunnel;
    DrawTunnel(kSt3TunnelKind[m_iCarIndex < 0 ? 0 : m_iCarIndex > 7 ? 7 : m_iCarIndex]);
    env->_stackAttribute()->sortGroup = kSortGroupArena;
    for (int i = 0; i < m_iTrunkCount; ++i)
        if (m_pTrunk[i] && (i == kSt3CarTrunk || m_iLightFlag[i])) ArticleTrunkDraw(m_pTrunk[i]);
}

void CBossStage_St3::DrawTunnel(int kind) {
    const float v = Paused() ? 0.0f : kSt3TunnelSpeed;
    const KfMatrixQXGL b = RowMatrix(m_iCarIndex + 1);
    for (int i = 0; i < kSt3LightTrunks; ++i) m_mTrunk[i] = b;
    switch (kind) {
    case 0: DrawTunnelStraight(b, 0, 0.0f, v); break;
    case 1: DrawTunnelStraight(b, 1, kSt3WideOffset, v); break;
    case 2: DrawTunnelStraight(b, 1, -kSt3WideOffset, v); break;
    case 3:
    case 4: {
        const float sign = kind == 4 ? 1.0f : -1.0f;
        // On a curve the phase is in degrees: the distance travelled is divided by the circle's
        // perimeter and multiplied by 360. A quarter of the perimeter would add 90.
        m_fTunnelPhase += FrameRateMgr_GetDiffByVcntf() * 360.0f * v / kSt3CurvePerimeter;
        while (m_fTunnelPhase >= kSt3CurvePhaseWrap) m_fTunnelPhase -= kSt3CurvePhaseWrap;
        const int s = kind == 4 ? 1 : -1;
        // The pivot is the curve's centre, one radius to the side of the car. It is turned back
        // about 15 degrees, then on by the phase; each piece is then set one radius out again, the
        // second about 30 degrees behind the first. Kind 3 mirrors kind 4 through the sign.
        const KfMatrixQXGL pivot = TurnY(TurnY(Then(b, -sign * kSt3CurveRadius, 0.0f, 0.0f), -s * kQuarterCurve),
                                         s * int(m_fTunnelPhase * kDegreeToAngle));
        QbObject3D* model = m_pTunnel[kind == 4 ? kCurveModelA : kCurveModelB];
        DrawModel(model, Then(pivot, sign * kSt3CurveRadius, 0.0f, 0.0f));
        DrawModel(model, Then(TurnY(pivot, -s * kHalfCurve), sign * kSt3CurveRadius, 0.0f, 0.0f));
        break;
    }
    default: break;
    }
    // Once the cars are parted, the gap grows by half the tunnel speed at each unpaused draw.
    if (!Paused() && m_bSeparate) m_fSeparation += 0.5f * v;
}

// The matrix is a copy, so shifting and scaling it leaves the caller's alone. Here the phase is a
// distance, and it is used before it advances.
void CBossStage_St3::DrawTunnelStraight(KfMatrixQXGL m, int wide, float xOffset, float speed) {
    m = Then(m, xOffset, 0.0f, -m_fTunnelPhase);
    m_fTunnelPhase += FrameRateMgr_GetDiffByVcntf() * speed;
    while (m_fTunnelPhase > kSt3StraightLength) m_fTunnelPhase -= kSt3StraightLength;
    if (wide)
        for (int k = 0; k < 3; ++k) m.m[k] *= kSt3WideScale;
    QbObject3D* model = m_pTunnel[wide ? kWideModel : kNarrowModel];
    DrawModel(model, m);
    DrawModel(model, Then(m, 0.0f, 0.0f, kSt3StraightLength));
}

// ---- blocks -----------------------------------------------------------------------------------

int CBossStage_St3::ST03INIT_func() {
    m_iCurrentLoopID = kBossLoopIdFirst;
    m_iOtherLoopID = kBossLoopIdSecond;
    BossMgr_InitDiamante();
    // Slot 0 has to be filled before the fight, because CarTrunk starts both car effects from it.
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt3EffectBank, kSt3EffectData, kSt3EffectResource);
    return ChangeBlock(kBlockST03APPEAR01INIT);
}

int CBossStage_St3::ST03APPEAR01INIT_func() {
    m_bAttackCancelLatch = m_bCatchCancelLatch = 0;
    m_bAttackCancelReq = m_bCatchCancelReq = 0;
    // A request left over from before would make ST03BOSS01_func skip straight to the second car
    // on its first frame.
    m_bNextBlockReq = 0;
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    m_iCarColli = -1;
    UpdateLoopID();
    return ChangeBlock(kBlockST03BOSS01INIT);
}

int CBossStage_St3::ST03BOSS01INIT_func() {
    if (pCamCtrlMgr) {
        pCamCtrlMgr->SetCamCtrlMode(9, 1, kModeBlendFrames);
        pCamCtrlMgr->SetCamMotion(kSt3CameraBank, kCameraEntry, 0, 0.0f, nullptr, 0);
    }
    m_fTunnelPhase = 0.0f;
    m_iCarIndex = 0;
    for (int i = 0; i < kSt3LightTrunks; ++i) m_iLightFlag[i] = light_effect_on[0][i];
    return ChangeBlock(kBlockST03BOSS01);
}

int CBossStage_St3::ST03BOSS01_func() {
    // The request is handled before the health test, so a car change asked for in the frame the
    // boss falls still happens. Returning 0 keeps this block running.
    if (m_bNextBlockReq) NextCar();
    return EnemyMgr_GetBossNowHP() <= 0.0f ? ChangeBlock(kBlockST03ENDINIT) : 0;
}

int CBossStage_St3::ST03ENDINIT_func() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(0, 1, kModeBlendFrames);
    return ChangeBlock(kBlockST03END);
}

int CBossStage_St3::ST03END_func() {
    if (m_fBlockTimer >= kSt3EndFrames) m_bEndReq = 1;
    return 0;
}

// The matrix is set once here and not updated with the sway. After Kill the count is 0, so nothing
// can be started in an emptied slot.
void CBossStage_St3::CarTrunk(int trunkData, float z) {
    if (m_iTrunkCount <= kSt3CarTrunk) return;
    ArticleTrunkStart(&m_pTrunk[kSt3CarTrunk], BossMgr_GetDiamantePtr(0), trunkData);
    m_mTrunk[kSt3CarTrunk] = Translation(0.0f, 0.0f, z);
}

// Moves the fight one car on. Going from index 2 to 3 starts the car effect at z = 690, takes
// light row 3 and puts collision kind 3 on row 4, also at z = 690. The effect positions are
// written out by hand and must follow InitialTraninTRS.
void CBossStage_St3::NextCar() {
    m_bNextBlockReq = 0;
    m_iParam[kSt3ParamIndexExtra] = 0;
    // Past the last car a request only clears the flag: no table reads past its end.
    if (m_iCarIndex >= kSt3LastCarIndex) return;
    const int a = m_iCarIndex++;
    const int n = m_iCarIndex;
    // A trunk already in the slot is kept rather than replaced.
    if (a == 2 && !m_pTrunk[kSt3CarTrunk]) CarTrunk(kSt3CarTrunkThird, 690.0f);
    if (n == 4) {
        ArticleTrunkDelete(&m_pTrunk[kSt3CarTrunk]);
        CarTrunk(kSt3CarTrunkFifth, 920.0f);
    }
    if (n == 5) ArticleTrunkDelete(&m_pTrunk[kSt3CarTrunk]);
    for (int i = 0; i < kSt3LightTrunks; ++i) m_iLightFlag[i] = light_effect_on[n][i];
    // The phase must restart because its unit changes with the tunnel kind: a distance on
    // straights, degrees on curves.
    m_fTunnelPhase = 0.0f;
    CBgColliMgr::DestroyBgCollisionAll();
    const int kind = n == 3 ? kColliThirdCar : n == 2 ? kColliSecondCar : kColliOther;
    const St3TRS& row = InitialTraninTRS[n + 1];
    const KfMatrixQXGL at = Translation(row.pos[0], row.pos[1], row.pos[2]);
    // The handle is not kept, since this car stands still; the next change removes it with all the
    // others.
    CBgColliMgr::CreateMoveBgCollision(kSt3ArenaBank, kind, &at, nullptr);
    m_iCarColli = -1;
    // The coupled car is the one collision that moves. It starts at the unit matrix and PreProc
    // then places it from its article, in addition to the fixed car at row 3 (z = 460).
    if (n == 2) {
        KfUnitMatrix(&m_mCarColli);
        m_iCarColli = CBgColliMgr::CreateMoveBgCollision(kSt3ArenaBank, kColliCoupled, &m_mCarColli, nullptr);
    }
}
