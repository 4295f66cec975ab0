// The stage-2 boss arena: the elevator car, its shaft of background sets and the ride's blocks.
#include "game/bosses/common/boss_stage_st2.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/upper_links.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_param.h"
#include "game/director/evt_mgr.h"
#include "game/stage/article_base.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "utility/ulfrex/ufk_trunk.h"

// Runs the elevator ride: INIT blocks rebuild the shaft around the car, and playing blocks wait
// for the camera motion, the next-block request or the boss's hit points. The car's height lives
// in m_vShaftOffset, which adds whole steps from the loop counters to the part of a step travelled
// when a ride was broken off, and the pieces are placed from the same counters and shifts. Between
// block changes the frame hooks pose the car, move its collision and drive the trunk. An INIT
// block has to set the offset before Camera and call Camera before ElevatorSetup, since each step
// uses the result of the one before.
const KfVectorQXGL St02Block01OffsetVec = {0.0f, kSt2ShaftStep, 0.0f, 1.0f};
const KfVectorQXGL St02Block03OffsetVec = {0.0f, kSt2TopStep, 0.0f, 1.0f};

namespace {

// Background-set rows of the shaft.
enum {
    kSetPit = 16,
    kSetShaft = 17,
    kSetShaftBelow = 18,
    kSetShaftTop = 19,
    kSetTopBase = 20,
    kSetTop = 21,
    kSetRoof = 22,
    kSetRoofTop = 23,
};
enum { kIdNone, kIdCurrent, kIdOther };
constexpr float kPitY = -456.0f;
constexpr int kLightSceneArena = 1, kLightSceneShaft = 2;
constexpr float kModeBlendFrames = 10.0f;
constexpr float kFinaleLockSpeed = 0.025f;
constexpr float kUpperRideFrame = 90.0f, kArrivalFrame = 80.0f, kRoofFrame = 810.0f;

QbMotion* ArenaMotion(int entry) {
    // The kind is checked before the cast because the data comes back untyped. On a null result
    // the frame hooks skip the car altogether.
    if (DataMgr_GetKind(kSt2ArenaBank, entry) != kDataMotion) return nullptr;
    return static_cast<QbMotion*>(DataMgr_GetData(kSt2ArenaBank, entry));
}

float F() { return CamCtrlMgr_GetCamMotionFrame(); }
float M() { return CamCtrlMgr_GetMaxCamMotionFrame(); }

void LookAtBossOff() {
    if (pCamCtrlMgr && pCamCtrlMgr->GetWork()) pCamCtrlMgr->GetWork()->lookBoss = 0;
}

void GlareOff() {
    GlareParam p = {0.0f, 0.0f, 0.0f};
    GlareMgr_SetParam(&p);
    GlareMgr_Off();
}

}  // namespace

CBossStage_St2* BossMgr_GetSt2Stage() {
    // The controller pointer is only known as the base type, so the stage number decides whether
    // the static_cast is valid. Callers get null in the other stages and when no controller
    // exists.
    if (!pBossMgr || !pBossMgr->m_pController) return nullptr;
    const int type = pBossMgr->GetBossStage();
    return type == kBossStageSt2 || type == kBossStageSt2Again ? static_cast<CBossStage_St2*>(pBossMgr->m_pController)
                                                                : nullptr;
}

CBossStage_St2::CBossStage_St2(MlTask* parent)
    : CBossStageBase(parent), m_vShaftOffset{0.0f, 0.0f, 0.0f, 1.0f}, m_iRideLoopsA(0), m_iRideLoopsB(0),
      m_fRideShiftA(0.0f), m_fRideShiftB(0.0f), m_iTopLoops(0),
      m_pElevator(DataMgr_DuplicateObject3D(kSt2ArenaBank, kSt2ElevatorModel)), m_pElevatorMotion(nullptr),
      m_pTrunk(nullptr), m_vElevatorOffset{0.0f, 0.0f, 0.0f, 1.0f}, m_pCoordinate(nullptr),
      m_pCoordinateNodes(nullptr), m_iColliKind(kSt2ElevatorColli), m_bFollowCamera(0), m_bColliPending(1),
      m_iColliHandle(-1) {
    KfUnitMatrix(&m_mElevator);
    // This needs the duplicated car model and a coordinate pointer that is still null, both set up
    // by the initialisers above. ST02INIT later hands the result to the trunk.
    MakeCoordinate();
    ChangeBlock(kBlockST02INIT);
}

CBossStage_St2::~CBossStage_St2() {
    ReleaseTrunkAndCoordinate();
    // A private model copy is the renderer's: it leaves the renderer's lists through Destroy.
    if (m_pElevator) m_pElevator->Destroy();
    m_pElevator = nullptr;
}

void CBossStage_St2::ReleaseTrunkAndCoordinate() {
    // The trunk refers to the coordinate object, and that object refers to the node array, so they
    // are released in this order. The coordinate and node pointers are cleared because Kill, the
    // top section and the destructor all come through here.
    ArticleTrunkDelete(&m_pTrunk);
    delete m_pCoordinate;
    m_pCoordinate = nullptr;
    delete[] m_pCoordinateNodes;
    m_pCoordinateNodes = nullptr;
}

// The coordinate object the trunk follows: the car model's QX object posed by the car's nodes.
void CBossStage_St2::MakeCoordinate() {
    QXS_OBJECT* qx = m_pElevator && m_pElevator->m_model ? m_pElevator->m_model->GetQxObject() : nullptr;
    // An existing object is kept, so a caller that wants one for a new model must delete the old
    // one first. A model without nodes gets none.
    if (m_pCoordinate || !qx || qx->nodeCount <= 0) return;
    m_pCoordinateNodes = new (std::nothrow) KfMatrixQXGL[size_t(qx->nodeCount)];
    m_pCoordinate = m_pCoordinateNodes ? new RykCordinateObject : nullptr;
    // The node array and the object exist together or not at all; when the object is missing, the
    // array is given back here.
    if (!m_pCoordinate) {
        delete[] m_pCoordinateNodes;
        m_pCoordinateNodes = nullptr;
        return;
    }
    m_pCoordinate->m_pObject = qx;
    m_pCoordinate->m_pExternalNodes = m_pCoordinateNodes;
}

void CBossStage_St2::Kill() {
    ReleaseTrunkAndCoordinate();
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    m_iColliHandle = -1;
    ArticleMgr_KillArticleAll();
    UfrPlyMgr_KillUfrPlayAll();
    CBossStageBase::Kill();
}

void CBossStage_St2::GetBossStageParam(int id, void* out) {
    switch (id) {
    case kSt2ParamRideLoops:
        if (out) *static_cast<int*>(out) = m_iRideLoopsA + m_iRideLoopsB;
        break;
    case kSt2ParamElevatorMatrix:
        if (out) *static_cast<KfMatrixQXGL*>(out) = m_mElevator;
        break;
    case kSt2ParamShaftOffset:
        if (out) *static_cast<KfVectorQXGL*>(out) = m_vShaftOffset;
        break;
    case kSt2ParamSwitchModel: {
        // The new model is fetched before anything is torn down, so a failed copy leaves the old
        // car, its motion and its coordinate object in place.
        QbObject3D* broken = DataMgr_DuplicateObject3D(kSt2ArenaBank, kSt2ElevatorModelBroken);
        if (broken) {
            // The trunk's coordinate object reads the old model's QX object: it follows the new one.
            delete m_pCoordinate;
            m_pCoordinate = nullptr;
            delete[] m_pCoordinateNodes;
            m_pCoordinateNodes = nullptr;
            if (m_pTrunk) m_pTrunk->SetCoordinateObject(nullptr);
            if (m_pElevator) m_pElevator->Destroy();
            m_pElevator = broken;
            MakeCoordinate();
            if (m_pElevatorMotion) m_pElevator->SetMotion(m_pElevatorMotion);
            if (m_bFollowCamera) m_pElevator->SetFrameMotion(F());
        }
        // This changes the kind even when the copy failed, and the existing collision stays as it
        // is. The new kind is used when PreProc next creates the collision, after a Rebuild.
        m_iColliKind = kSt2ElevatorColliBroken;
        break;
    }
    default: break;
    }
}

void CBossStage_St2::OffsetPositionSet(int sections, int topSections, float shift) {
    // With 3 sections, 1 top section and a shift of half a shaft step, the car stands 3.5 shaft
    // steps plus one top step above the start.
    m_vShaftOffset = {0.0f, kSt2ShaftStep * float(sections) + kSt2TopStep * float(topSections) + shift, 0.0f, 1.0f};
}

void CBossStage_St2::ElevatorMatrixNow() {
    if (!m_pElevator) return;
    // The node matrix overwrites the old value, so adding the offsets each frame does not build
    // up. It holds the pose within the model only; elements 12 to 14 are the translation, which
    // gets the shaft height and the motion's own offset.
    m_pElevator->GetNodeMatrix(&m_mElevator, 0);
    m_mElevator.m[12] += m_vShaftOffset.x + m_vElevatorOffset.x;
    m_mElevator.m[13] += m_vShaftOffset.y + m_vElevatorOffset.y;
    m_mElevator.m[14] += m_vShaftOffset.z + m_vElevatorOffset.z;
}

// ---- frame hooks ------------------------------------------------------------------------------

void CBossStage_St2::PreProc() {
    if (!m_pElevator || !m_pElevatorMotion) return;
    m_pElevator->SetMotion(m_pElevatorMotion);
    if (m_bFollowCamera) m_pElevator->SetFrameMotion(F());
    ElevatorMatrixNow();
    // Creation waits until the car has a motion and this frame's matrix, so the collision starts
    // at the right place. After that the same handle is moved along with the car.
    if (m_bColliPending) {
        m_bColliPending = 0;
        m_iColliHandle = CBgColliMgr::CreateMoveBgCollision(kSt2ArenaBank, m_iColliKind, &m_mElevator, nullptr);
    } else if (m_iColliHandle >= 0) {
        CBgColliMgr::MoveBg(m_iColliHandle, &m_mElevator);
    }
}

void CBossStage_St2::MainProc() {
    if (!m_pElevator || !m_pElevatorMotion || !m_pTrunk) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (m_pCoordinate) {
        // The trunk gets the car's current node poses without the shaft offset, and it runs under
        // a unit matrix. The offset is added only in DrawProc, through the trunk's coordinate
        // matrix, so the climb does not enter the simulation.
        for (int i = 0; i < m_pCoordinate->m_pObject->nodeCount; ++i)
            m_pElevator->GetNodeMatrix(&m_pCoordinateNodes[i], i);
        m_pCoordinate->SetMotionFrame(F());
    }
    // Setting this each frame also gives the trunk the new object after a model switch, which had
    // set it to null.
    m_pTrunk->SetCoordinateObject(m_pCoordinate);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    if (env) env->SetCurrentMatrix(&unit);
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
}

void CBossStage_St2::DrawProc() {
    if (!m_pElevator || !m_pElevatorMotion) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    KfMatrixQXGL at;
    KfUnitMatrix(&at);
    at.m[12] = m_vShaftOffset.x + m_vElevatorOffset.x;
    at.m[13] = m_vShaftOffset.y + m_vElevatorOffset.y;
    at.m[14] = m_vShaftOffset.z + m_vElevatorOffset.z;
    env->SetCurrentMatrix(&at);
    LightMgr_SetLightScene(kLightSceneArena);
    m_pElevator->Draw();
    if (m_pTrunk) {
        *m_pTrunk->GetCoordinateMatrix() = *reinterpret_cast<RyMatrix*>(&at);
        ArticleTrunkDraw(m_pTrunk);
    }
}

void CBossStage_St2::PostProc() {
    if (m_pElevator && m_pElevatorMotion && m_pTrunk) m_pTrunk->ServerPostExec();
}

// ---- pieces -----------------------------------------------------------------------------------

void CBossStage_St2::Rebuild() {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    // Clearing all collision takes the car's with it, so the old handle must not be moved any
    // more. The pending flag makes PreProc create a new one.
    m_iColliHandle = -1;
    m_bColliPending = 1;
    UpdateLoopID();
}

void CBossStage_St2::ForgetRequests() {
    m_bAttackCancelLatch = m_bCatchCancelLatch = 0;
    m_bAttackCancelReq = m_bCatchCancelReq = 0;
    m_bNextBlockReq = 0;
}

void CBossStage_St2::Piece(int set, float y, int pass, int idKind) {
    if (!pBgMgr) return;
    KfVectorQXGL p = {0.0f, y, 0.0f, 1.0f};
    const int id = idKind == kIdCurrent ? m_iCurrentLoopID : idKind == kIdOther ? m_iOtherLoopID : 0;
    pBgMgr->AddBgSet(set, &p, pass, id, 0);
}

void CBossStage_St2::Camera(int entry, unsigned enemyTarget) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotion(kSt2CameraBank, entry, 0, 0.0f, &m_vShaftOffset, enemyTarget);
}

void CBossStage_St2::ElevatorSetup(const KfVectorQXGL& offset, int motion) {
    m_vElevatorOffset = offset;
    m_pElevatorMotion = ArenaMotion(motion);
    m_bFollowCamera = 1;
    if (!m_pElevator) return;
    m_pElevator->SetMotion(m_pElevatorMotion);
    // The car's motion runs on the camera's frame, so the camera motion must already have been
    // started; otherwise the car would take its pose from the frame of the previous one.
    m_pElevator->SetFrameMotion(F());
    ElevatorMatrixNow();
}

void CBossStage_St2::Lights(const float ambient[3], const float uniform1[3], const float uniform2[4]) {
    if (pLightMgr) pLightMgr->SetGlobalAmbient(kLightSceneShaft, ambient[0], ambient[1], ambient[2], 0.0f);
    LightMgr_SetLightUniform1(uniform1[0], uniform1[1], uniform1[2], 0.0f);
    LightMgr_SetLightUniform2(uniform2[0], uniform2[1], uniform2[2], uniform2[3], 0.0f);
    GlareOff();
}

int CBossStage_St2::LiveZako() {
    if (!pEnemyMgr) return 0;
    int n = 0;
    for (CEnemyBase* e : pEnemyMgr->m_pZako) {
        if (!e) continue;
        // An enemy counts while it has hit points and is not behind a shutter. One with saigomade
        // set counts until its mode reaches the end, even at zero hit points.
        if ((e->hp > 0.0f && !e->behindShutter) || (e->saigomade && e->mode != ENEMYMODE_END)) ++n;
    }
    return n;
}

// ---- blocks -----------------------------------------------------------------------------------

int CBossStage_St2::ST02INIT_func() {
    m_iRideLoopsA = m_iRideLoopsB = m_iTopLoops = 0;
    m_fRideShiftA = m_fRideShiftB = 0.0f;
    m_iCurrentLoopID = kBossLoopIdFirst;
    m_iOtherLoopID = kBossLoopIdSecond;
    ArticleMgr_KillArticleAll();
    BossMgr_InitDiamante();
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt2ArenaBank, kSt2EffectData, kSt2EffectResource);
    // The trunk starts from the data in slot 0, so the slot has to be filled first.
    ArticleTrunkStart(&m_pTrunk, BossMgr_GetDiamantePtr(0), kSt2ElevatorTrunk, m_pCoordinate);
    return ChangeBlock(kBlockST02BLOCK01AINIT);
}

int CBossStage_St2::ST02BLOCK01AINIT_func() {
    ForgetRequests();
    Rebuild();
    const int a = m_iRideLoopsA;
    if (a < 1) Piece(kSetPit, kPitY, 2, kIdOther);
    // With a = 0 the index -1 is dropped: one shaft piece stands at -1 step and the top set at 0.
    // With a = 1 the shaft pieces stand at -1 and 0 steps and the top set at 1, so the window
    // climbs with the car.
    for (int k = a - 1; k <= a + 1; ++k)
        if (k >= 0) Piece(k == a + 1 ? kSetShaftTop : kSetShaft, kSt2ShaftStep * float(k - 1), 2, kIdOther);
    m_vShaftOffset = {0.0f, kSt2ShaftStep * float(a), 0.0f, 1.0f};
    Camera(5, 0);
    ElevatorSetup({0.0f, -307.3043f, 0.0f, 1.0f}, 50);
    return ChangeBlock(kBlockST02BLOCK01A);
}

int CBossStage_St2::ST02BLOCK01A_func() {
    if (m_bNextBlockReq) {
        // Keeps the part of a step the car has climbed when the request breaks the ride off. If
        // half of kSt2RideFrames has passed since kSt2RideAFrom, the shift is half a shaft step,
        // and later blocks carry on from that height.
        m_fRideShiftA = (F() - kSt2RideAFrom) * kSt2ShaftStep / kSt2RideFrames;
        return ChangeBlock(kBlockST02BLOCK01A2INIT);
    }
    if (F() >= M()) {
        ++m_iRideLoopsA;
        return ChangeBlock(kBlockST02BLOCK01AINIT);
    }
    return 0;
}

int CBossStage_St2::ST02BLOCK01A2INIT_func() {
    ForgetRequests();
    Rebuild();
    const int a = m_iRideLoopsA;
    if (a < 1) Piece(kSetPit, kPitY, 2, kIdOther);
    for (int k = a - 1; k <= a + 1; ++k)
        if (k >= 0) Piece(kSetShaft, kSt2ShaftStep * float(k - 1), 2, kIdOther);
    m_vShaftOffset = {0.0f, kSt2ShaftStep * float(a) + m_fRideShiftA, 0.0f, 1.0f};
    Camera(6, 0);
    ElevatorSetup({13.178f, -66.157f, 40.0f, 1.0f}, 48);
    return ChangeBlock(kBlockST02BLOCK01A201);
}

int CBossStage_St2::ST02BLOCK01A201_func() {
    if (F() < kUpperRideFrame) return 0;
    // Only the background is replaced here; the collision and loop ids stay, so the car's handle
    // remains valid. The car has stood at the shifted height since the INIT block while the pieces
    // stood on whole steps, and from frame 90 they take the same shift.
    BgMgr_SetBgClear();
    const int a = m_iRideLoopsA;
    const float b = m_fRideShiftA;
    if (a < 1) Piece(kSetPit, b + kPitY, 2, kIdOther);
    for (int k = a - 1; k <= a + 1; ++k)
        if (k >= 0) Piece(kSetShaft, kSt2ShaftStep * float(k - 1) + b, 2, kIdOther);
    m_vShaftOffset = {0.0f, b + kSt2ShaftStep * float(a), 0.0f, 1.0f};
    static const float ambient[3] = {0.0f, 0.0f, 0.04f}, u1[3] = {0.12f, 0.15f, 0.0f},
                       u2[4] = {0.8f, 1.52f, 0.75f, 1.8f};
    Lights(ambient, u1, u2);
    return ChangeBlock(kBlockST02BLOCK01A202);
}

int CBossStage_St2::ST02BLOCK01A202_func() { return F() >= M() ? ChangeBlock(kBlockST02BLOCK01BINIT) : 0; }

int CBossStage_St2::ST02BLOCK01BINIT_func() {
    ForgetRequests();
    Rebuild();
    // Here a counts the second ride's loops and b the first's. With b = 2 and a = 0 the four
    // pieces stand at 0, 1, 2 and 3 steps plus the shift, the lower set at 0 and the top set at 3,
    // while the car is at 2.
    const int a = m_iRideLoopsB, b = m_iRideLoopsA;
    const float c = m_fRideShiftA;
    for (int i = a - 2; i <= a + 1; ++i)
        Piece(i == a - 2 ? kSetShaftBelow : i == a + 1 ? kSetShaftTop : kSetShaft,
              kSt2ShaftStep * float(b + i) + c, 2, kIdOther);
    m_vShaftOffset = {0.0f, c + kSt2ShaftStep * float(a + b), 0.0f, 1.0f};
    Camera(7, 0);
    ElevatorSetup({13.178f, 13.147f, 40.0f, 1.0f}, 49);
    return ChangeBlock(kBlockST02BLOCK01B);
}

int CBossStage_St2::ST02BLOCK01B_func() {
    if (m_bNextBlockReq) {
        m_fRideShiftB = (F() - kSt2RideBFrom) * kSt2ShaftStep / kSt2RideFrames;
        return ChangeBlock(kBlockST02BLOCK02INIT);
    }
    if (F() >= M()) {
        ++m_iRideLoopsB;
        return ChangeBlock(kBlockST02BLOCK01BINIT);
    }
    return 0;
}

int CBossStage_St2::ST02BLOCK02INIT_func() {
    ForgetRequests();
    Rebuild();
    const int a = m_iRideLoopsB, b = m_iRideLoopsA;
    const float sA = m_fRideShiftA, sB = m_fRideShiftB;
    for (int i = a - 2; i <= a + 1; ++i)
        Piece(i == a - 2 ? kSetShaftBelow : i == a + 1 ? kSetShaftTop : kSetShaft,
              kSt2ShaftStep * float(b + i) + sA, 2, kIdOther);
    // The car takes both shifts at once, but the pieces above have only the first ride's until the
    // arrival block places them again.
    m_vShaftOffset = {0.0f, sA + sB + kSt2ShaftStep * float(a + b), 0.0f, 1.0f};
    Camera(8, 0);
    ElevatorSetup({0.0f, 0.0f, 0.0f, 1.0f}, 51);
    return ChangeBlock(kBlockST02BLOCK0201);
}

int CBossStage_St2::ST02BLOCK0201_func() {
    if (F() < kArrivalFrame) return 0;
    BgMgr_SetBgClear();
    const int a = m_iRideLoopsB, b = m_iRideLoopsA;
    const float sA = m_fRideShiftA, sB = m_fRideShiftB;
    // The pieces now take the second shift too and line up with the car again. The highest one
    // becomes a plain shaft piece instead of the top set.
    for (int i = a - 2; i <= a + 1; ++i)
        Piece(i == a - 2 ? kSetShaftBelow : kSetShaft, kSt2ShaftStep * float(b + i) + sA + sB, 2, kIdOther);
    m_vShaftOffset = {0.0f, sA + sB + kSt2ShaftStep * float(a + b), 0.0f, 1.0f};
    static const float ambient[3] = {0.0f, 0.13f, 0.22f}, u1[3] = {0.63f, 0.39f, 0.1f},
                       u2[4] = {0.75f, 0.75f, 0.2f, 1.7f};
    Lights(ambient, u1, u2);
    return ChangeBlock(kBlockST02BLOCK0202);
}

int CBossStage_St2::ST02BLOCK0202_func() { return F() >= M() ? ChangeBlock(kBlockST02BLOCK03INIT) : 0; }

int CBossStage_St2::ST02BLOCK03INIT_func() {
    ForgetRequests();
    Rebuild();
    const int t = m_iTopLoops, s = m_iRideLoopsA + m_iRideLoopsB;
    const float e = m_fRideShiftA + m_fRideShiftB;
    if (t == 0) Piece(kSetTopBase, kSt2ShaftStep * float(s) + e, 2, kIdOther);
    // The top section has its own step length, counted from the height where the shaft rides
    // ended. At t = 0 only k = 0 and 1 are placed; later passes also keep the piece below the car.
    for (int k = t - 1; k <= t + 1; ++k)
        if (k >= 0) Piece(kSetTop, kSt2TopStep * float(k) + kSt2ShaftStep * float(s) + e, 2, kIdOther);
    OffsetPositionSet(s, t, e);
    Camera(9, 1);
    LookAtBossOff();
    ElevatorSetup({0.0f, 0.0f, 0.0f, 1.0f}, 52);
    // The trunk ends here; nothing reads it or the coordinate object from now.
    ReleaseTrunkAndCoordinate();
    EvtMgr_SetWaitValue(0);
    return ChangeBlock(kBlockST02BLOCK0301);
}

int CBossStage_St2::ST02BLOCK0301_func() {
    if (F() < M()) return 0;
    // With no such enemies left the block makes the request itself; one that has already come from
    // elsewhere works the same. Otherwise the car climbs one more top step and the section
    // repeats.
    if (LiveZako() == 0) m_bNextBlockReq = 1;
    if (m_bNextBlockReq) return ChangeBlock(kBlockST02BLOCK04INIT);
    ++m_iTopLoops;
    return ChangeBlock(kBlockST02BLOCK03INIT);
}

int CBossStage_St2::ST02BLOCK04INIT_func() {
    ForgetRequests();
    Rebuild();
    OffsetPositionSet(m_iRideLoopsA + m_iRideLoopsB, m_iTopLoops, m_fRideShiftA + m_fRideShiftB);
    const float y = m_vShaftOffset.y;
    Piece(kSetTop, y, 2, kIdOther);
    Piece(kSetRoof, y, 2, kIdOther);
    Piece(kSetRoofTop, y, 1, kIdCurrent);
    Camera(10, 0);
    LookAtBossOff();
    ElevatorSetup({0.0f, 0.0f, 0.0f, 1.0f}, 53);
    return ChangeBlock(kBlockST02BLOCK0401);
}

int CBossStage_St2::ST02BLOCK0401_func() {
    if (F() < kRoofFrame) return 0;
    // Rebuild leaves the requests alone, so a next-block request made before frame 810 still
    // counts in the block that follows. The car's collision is dropped here and made again by
    // PreProc.
    Rebuild();
    OffsetPositionSet(m_iRideLoopsA + m_iRideLoopsB, m_iTopLoops, m_fRideShiftA + m_fRideShiftB);
    Piece(kSetRoofTop, m_vShaftOffset.y, 0, kIdNone);
    return ChangeBlock(kBlockST02BLOCK0402);
}

int CBossStage_St2::ST02BLOCK0402_func() {
    return F() >= M() && m_bNextBlockReq ? ChangeBlock(kBlockST02BLOCK05INIT) : 0;
}

int CBossStage_St2::ST02BLOCK05INIT_func() {
    // There is no Rebuild in this block, so the roof and the car's collision carry over from the
    // one before.
    ForgetRequests();
    Camera(11, 0);
    ElevatorSetup({0.0f, 0.0f, 0.0f, 1.0f}, 54);
    return ChangeBlock(kBlockST02BLOCK0501);
}

int CBossStage_St2::ST02BLOCK0501_func() {
    if (F() < M()) return 0;
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(2, 1, kModeBlendFrames);
    CamCtrlMgr_SetEnmLockCamSpeed(kFinaleLockSpeed);
    // From here the camera no longer plays the car's motion, so its frame must not drive the car.
    // PreProc goes on updating the matrix and the collision from the pose the car has.
    m_bFollowCamera = 0;
    return ChangeBlock(kBlockST02BLOCK0502);
}

int CBossStage_St2::ST02BLOCK0502_func() {
    return EnemyMgr_GetBossNowHP() <= 0.0f ? ChangeBlock(kBlockST02ENDINIT) : 0;
}

int CBossStage_St2::ST02ENDINIT_func() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(0, 1, kModeBlendFrames);
    return ChangeBlock(kBlockST02END);
}

int CBossStage_St2::ST02END_func() {
    // The timer started from 0 on entry to this block, and the end itself follows in Post.
    if (m_fBlockTimer >= kSt2EndFrames) m_bEndReq = 1;
    return 0;
}
