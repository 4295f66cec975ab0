// The elevator-riding small animal: its flip-book, the elevator's space, its run between the
// floor's check points, its entrances, its leap, bite and drop, and its death.
#include "game/enemies/zt/zm02a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/upper_links.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kBank = 191;
constexpr int kMotionAppear = 122, kMotionAppearJump = 123, kMotionRun = 124;
constexpr float kRadius = 2.4f;
constexpr float kRunShare = 0.3f, kAimShare = 0.4f;
constexpr float kTurnRate = 1536.0f, kMaxTurn = 768.0f;
constexpr float kNear = 2.5f, kLost = 8.0f, kStuckTurning = 40.0f, kStuckRunning = 24.0f;
constexpr float kRunPattern = 6.0f;
constexpr int kPauseFirst = 40, kPauseRange = 40, kPauseTimeFirst = 20, kPauseTimeRange = 10;
constexpr float kPauseAfterPoint = 30.0f;
constexpr float kJumpShort = 7.5f;
constexpr float kAppearFrames = 46.0f, kAppearStep = 1.5f;
constexpr float kCamNear = 9.6f;
// A leap takes 0.625 frame steps per unit of its length on top of 12, and its arc rises an eighth
// of that length plus 1.
constexpr float kJumpFramesPerUnit = 0.0625f * 10.0f, kJumpFramesLeast = 12.0f, kJumpArcPerUnit = 0.125f;
constexpr float kJumpPitch = -13824.0f;
constexpr float kBiteFrames = 20.0f;
constexpr int kBiteKind = 17, kCameraPlayer = 2, kFirstPlayer = 0;
constexpr float kFall = 0.04f, kDropBack = 0.5f, kDeadDrift = 0.8f, kDeadFrames = 90.0f;
constexpr float kNoDistance = 100000000.0f;

}  // namespace

const zm::STurnRow CZM02AAI::g_ZM02AAI_DirTable[21] = {
    {1, 0.6f, 6}, {3, 0.8f, 4}, {2, 0.0f, 12}, {1, 1.2f, 4}, {2, 0.0f, 16}, {3, 0.7f, 2}, {2, 0.0f, 12},
    {1, 0.7f, 5}, {3, 1.0f, 5}, {1, 0.8f, 4}, {3, 0.5f, 6}, {1, 1.0f, 5}, {2, 0.0f, 12}, {3, 0.8f, 5},
    {1, 1.1f, 3}, {2, 0.0f, 10}, {3, 0.7f, 5}, {2, 0.0f, 10}, {3, 0.8f, 4}, {2, 0.0f, 12}, {0, -1.0f, -1.0f},
};

// Each row holds x, z, a radius and the one or two points that can follow; -1 means there is no
// second one. Row 0 leads to 1 or 3, row 1 only to 2. The positions are in the elevator's space,
// like basePos.
const SElevCheckPoint CZM02AAI::g_fElevChkPnts[8] = {
    {18.1f, -63.4f, 6, 1, 3, 0},  {18.1f, -52.0f, 5, 2, -1, 0}, {18.1f, -39.5f, 4, 4, -1, 0},
    {0.0f, -61.2f, 4, 0, -1, 0},  {0.0f, -39.5f, 4, 2, 7, 0},   {-17.8f, -63.4f, 5, 6, -1, 0},
    {-17.8f, -52.0f, 5, 7, -1, 0}, {-17.8f, -39.5f, 5, 4, 6, 0},
};

// Maps a frame's place in the flip-book to its model number in the bank. The numbers do not rise
// in order, so a frame must be looked up here and not computed. The closing -1 is not a model, and
// the loading loop stops before it.
const int CZM02AAI::g_ZM02AAI_ModelTbl[kFrames + 1] = {
    0,  11, 22, 33, 44, 55, 57, 58, 59, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13,
    14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36,
    37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 56, -1,
};
// Each entry is the one in the table above plus 61, so the same frame index picks matching entries
// from both sets.
const int CZM02AAI::g_ZM02AAI_ModelTbl_Yarare[kFrames + 1] = {
    61, 72, 83, 94,  105, 116, 118, 119, 120, 62, 63, 64, 65,  66,  67,  68,  69,  70,  71,  73, 74,
    75, 76, 77, 78,  79,  80,  81,  82,  84,  85, 86, 87, 88,  89,  90,  91,  92,  93,  95,  96, 97,
    98, 99, 100, 101, 102, 103, 104, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117, -1,
};

CZM02AAI::CZM02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoSmallAnimal(parent, param, slot) {
    GetBasePos(movePoint);
    wanderMode = 1;
    zm::TakeTurnRow(&g_ZM02AAI_DirTable[int(Kov4RandomF() * 20.0f) % 20], &turnRow, &turnKind, &turnRate, &turnTime);
    capsule.radius = kRadius;
    hajikiClass = 1;
    speed = Difficulty_GetSmallAnimalSpeed();
    runSpeed = speed * kRunShare;
    pauseTime = pauseCountdown = 0.0f;
    extraYaw = jumpSpin = 0;
    wallTime = 0.0f;
    jumpLength = jumpTime = jumpHeight = 0.0f;
    deadLanded = 0;
    stageGround = 0;
    // Each animal owns its own duplicates of both sets, and its destructor destroys them.
    for (int f = 0; f < kFrames; ++f) {
        models[f] = DataMgr_DuplicateObject3D(kBank, g_ZM02AAI_ModelTbl[f]);
        deadModels[f] = DataMgr_DuplicateObject3D(kBank, g_ZM02AAI_ModelTbl_Yarare[f]);
    }
    ShowFrames(models, 1.0f);
    timeInScreen = timeOffScreen = 0.0f;
    // Last, once the fields its Init reads are set.
    Switch_Init();
}

CZM02AAI::~CZM02AAI() {
    // Must run here, while the object is still a CZM02AAI: once the base destructor has taken
    // over, virtual calls no longer reach this class's state table.
    Switch_Exit();
    // The flip-book hands the model it showed first back before its frames go.
    patEnable = 0;
    patModels = nullptr;
    // Without this, the part and the display object could go on pointing at a frame that the loop
    // below destroys.
    if (patSavedModel) {
        m_partModel[0] = patSavedModel;
        patSavedModel = nullptr;
        SetDispObject(m_partModel[0]);
    }
    for (int f = 0; f < kFrames; ++f) {
        if (models[f]) models[f]->Destroy();
        if (deadModels[f]) deadModels[f]->Destroy();
        models[f] = deadModels[f] = nullptr;
    }
}

// The frame index carries over: only the set changes.
void CZM02AAI::ShowFrames(QbObject3D** set, float rate) {
    patEnable = 1;
    patModels = set;
    patCount = kFrames;
    // Keeps the carried index inside the set. An animal killed on frame 37 goes on from frame 37
    // of the other set.
    patIndex %= kFrames;
    patSpeed = rate;
}

const CEnemyStateTable& CZM02AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZM02AAI Z;
        CEnemyStateTable t = CZakoSmallAnimal::StateTable();
        ENEMY_STATE_OPS(t, Z, ZM02A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZM02A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZM02A_END);
        t.Set<Z>(ZM02A_APPEAR, &Z::ZM02A_APPEAR_Init, &Z::ZM02A_APPEAR_Exec, &Z::ZM02A_APPEAR_Exit);
        // Shares the plain entrance's Exec; only the motion and the Exit differ.
        t.Set<Z>(ZM02A_APPEAR_JUMP, &Z::ZM02A_APPEAR_JUMP_Init, &Z::ZM02A_APPEAR_Exec, &Z::ZM02A_APPEAR_JUMP_Exit);
        ENEMY_STATE_OPS(t, Z, ZM02A_ATTACK_READY);
        ENEMY_STATE_OPS(t, Z, ZM02A_ATTACK_JUMPING);
        ENEMY_STATE_OPS(t, Z, ZM02A_ATTACK_CATCHING);
        ENEMY_STATE_OPS(t, Z, ZM02A_ATTACK_FALLING);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZM02AAI::GetStateTable() const { return StateTable(); }

int CZM02AAI::Change_WaitMode() { return SetState(ZM02A_WAIT, STATELV_NORMAL); }
int CZM02AAI::Change_AttackMode() { return SetState(ZM02A_ATTACK_READY, STATELV_NORMAL); }
int CZM02AAI::Change_DeadMode() { return SetState(ZM02A_DEAD, STATELV_DEAD); }
int CZM02AAI::Change_EndMode() { return SetState(ZM02A_END, STATELV_DEAD); }

int CZM02AAI::IsJumpAttack(KfVectorQXGL* target) {
    if (state != ZM02A_ATTACK_READY && state != ZM02A_ATTACK_JUMPING) return 0;
    if (target) *target = jumpTarget;
    return 1;
}

// ---- the elevator's space -------------------------------------------------------------------

void CZM02AAI::TranslateNorimonoVector(KfVectorQXGL& v, int back) {
    // Zero takes a vector from the elevator's space to the world, nonzero from the world back to
    // the elevator. Positions of the player and the camera are in the world, while basePos,
    // movePoint and the jump points are in the elevator.
    if (back)
        CalcElevatorVectorInvert(&v);
    else
        CalcElevatorVector(&v);
}

void CZM02AAI::GetCenterPos(KfVectorQXGL& out) {
    CEnemyBase::GetCenterPos(out);
    // The w of 1 makes the elevator's translation apply as well as its rotation.
    out.w = 1.0f;
    CalcElevatorVector(&out);
}

float CZM02AAI::GetDistance() {
    KfVectorQXGL cam, pos;
    // Without a camera the animal counts as very far away, so tests for closeness fail.
    if (!CamCtrlMgr_GetCamPosition(&cam)) return kNoDistance;
    GetPos(pos);
    pos.w = 1.0f;
    CalcElevatorVector(&pos);
    KfVectorQXGL v = pos - cam;
    // A height gap smaller than rootHeight is ignored and the distance is measured flat. With a
    // rootHeight of 5, a gap of 3 drops out while a gap of 8 counts in full.
    if (KfAbs(v.y) < KfAbs(rootHeight)) v.y = 0.0f;
    return KfGetVectorScalar(&v);
}

float CZM02AAI::GetDistanceToTarget(KfVectorQXGL* target) {
    if (!target) return kNoDistance;
    KfVectorQXGL pos;
    GetPos(pos);
    pos.w = 1.0f;
    CalcElevatorVector(&pos);
    // The target must be given in world space, since pos has just been taken there; height never
    // counts here.
    KfVectorQXGL v = pos - *target;
    v.y = 0.0f;
    return KfGetVectorScalar(&v);
}

void CZM02AAI::ElevatorMatrix(KfMatrixQXGL* out) {
    KfMatrixQXGL elevator;
    GetElevatorMatrix(&elevator);
    // The elevator's matrix comes first, so the animal is carried along by it while basePos stays
    // relative to the elevator. Translation before rotation turns the animal about its own
    // position.
    KfTranslateMatrix(out, &elevator, &basePos);
    KfRotateMatrixXYZ(out, out, rot.x, rot.y, rot.z);
}

int CZM02AAI::CalcCollisionMatrix() {
    ElevatorMatrix(&colliMatrix);
    return 1;
}

int CZM02AAI::CalcDrawMatrix() {
    ElevatorMatrix(&drawMatrix);
    // The extra yaw goes into the drawing only; the collision matrix does not spin with the leap.
    KfRotateMatrixY(&drawMatrix, &drawMatrix, extraYaw);
    return 1;
}

// ---- the run between the check points -------------------------------------------------------

bool CZM02AAI::TurnTo(const KfVectorQXGL& point) {
    if (!Active()) return false;
    KfVectorQXGL p;
    GetBasePos(p);
    // Both points must be in the elevator's space, because the turn starts from basePos.
    return zm::TurnTowards(&rot.y, p, point, int(kMaxTurn * speed) & 0xFFFF, FrameRateMgr_GetDiffByVcntf());
}

int CZM02AAI::NearestCheckPoint() const {
    int best = 0;
    float bestD = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const float dx = g_fElevChkPnts[i].x - basePos.x, dz = g_fElevChkPnts[i].z - basePos.z;
        const float d = dx * dx + dz * dz;
        // Squared distances are enough for comparing. The first point seeds the best, and on a tie
        // the lower index stays.
        if (i == 0 || d < bestD) best = i, bestD = d;
    }
    return best;
}

void CZM02AAI::DecideNextMovePoint() {
    int point = NearestCheckPoint();
    // About one time in five it stays around the nearest point; otherwise it follows a link, with
    // even odds where there are two. From row 0 that makes roughly 20% for 0, 40% for 1 and 40%
    // for 3.
    if (Kov4RandomI() % 100 >= 20) {
        const SElevCheckPoint& c = g_fElevChkPnts[point];
        point = c.nextB < 0 || Kov4RandomI() % 100 >= 50 ? c.nextA : c.nextB;
    }
    const SElevCheckPoint& c = g_fElevChkPnts[point];
    // A random spot within the point's radius, so animals bound for the same point spread out. The
    // height stays the animal's own.
    const float r = Kov4RandomF() * c.radius;
    const int theta = int(Kov4RandomI() % 65536);
    movePoint = {c.x + KfCos(theta) * r, basePos.y, c.z + KfSin(theta) * r, 1.0f};
}

void CZM02AAI::ZM02A_WAIT_Init() {
    ChangeMotion(kMotionRun, 0, 0.0f, 0.0f, kBank, 0);
    airborne = 0;
    hajikiClass = 1;
    // Runs of 40 to 79 frame steps alternate with pauses of 20 to 29: a draw of 25 here gives a
    // run of 65.
    pauseCountdown = float(int(Kov4RandomI() % kPauseRange) + kPauseFirst);
    pauseTime = 0.0f;
    DecideNextMovePoint();
    timeInScreen = timeOffScreen = 0.0f;
}

void CZM02AAI::ZM02A_WAIT_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL p;
    GetBasePos(p);
    if (sphereWallHit) wallTime += step;
    const float d = zm::Distance(p, movePoint);
    // A pause freezes the flip-book and the movement only. The attack check further down still
    // runs, so the animal can attack out of a pause.
    if (pauseTime > 0.0f) {
        patSpeed = 0.0f;
        pauseTime -= step;
    } else {
        patSpeed = kRunPattern;
        pauseCountdown -= step;
        if (pauseCountdown < 0.0f) {
            pauseTime = float(int(Kov4RandomI() % kPauseTimeRange) + kPauseTimeFirst);
            pauseCountdown = float(int(Kov4RandomI() % kPauseRange) + kPauseFirst);
        }
        p = p + zm::Front(rot.y) * (runSpeed * step);
        p.w = 1.0f;
        // Mode 1 wanders by the table, mode 3 steers for movePoint while running, and mode 4 runs
        // with its heading fixed.
        if (wanderMode == 1) {
            zm::FollowTurnTable(g_ZM02AAI_DirTable, kTurnRate, speed, step, &rot.y, &turnRow, &turnKind, &turnRate, &turnTime);
            if (d > kNear) wanderMode = 3;
            // Held against a wall for too long, it gives up its point and heads for a new one.
            if (wallTime > kStuckTurning) {
                DecideNextMovePoint();
                wanderMode = 3;
                wallTime = 0.0f;
            }
        } else {
            if (wanderMode == 3 && TurnTo(movePoint)) wanderMode = 4;
            if (wallTime > kStuckRunning) {
                DecideNextMovePoint();
                wallTime = 0.0f;
            }
            // Here d still belongs to the point just reached. The new point is usually farther
            // than 2.5, so mode 1 soon hands over to mode 3.
            if (d < kNear) {
                DecideNextMovePoint();
                wanderMode = 1;
                pauseCountdown = kPauseAfterPoint;
            }
            // Beyond 8 units mode 4 does not last: for a point 12 away, facing it sets mode 4 and
            // this line sets 3 again in the same frame, so steering goes on. Within 8 the heading
            // stays fixed for the last stretch.
            if (wanderMode == 4 && d > kLost) wanderMode = 3;
        }
    }
    SetBasePos(p);

    if (IsInScreen(0.0f) && (!pEnemyMgr || pEnemyMgr->GetAttackPermissionMini(this, 0, 2.0f))) {
        GetBasePos(jumpStart);
        KfVectorQXGL cam = zm::PlayerPoint(kCameraPlayer);
        // The camera's point is taken into the elevator's space, where jumpStart already is;
        // mixing the two spaces would send the leap astray once the elevator has moved.
        CalcElevatorVectorInvert(&cam);
        jumpTarget = zm::Toward(cam, jumpStart, kJumpShort);
        if (EnemyMgr_CanJumpAttack(this, &jumpTarget)) SetMode(ENEMYMODE_ATTACK);
    }
    if (d < kCamNear) {
        camWeight = 100.0f;
    } else {
        // Here d is the distance to movePoint before this frame's step. The weight falls from 115
        // at 9.6 units to 65 at 9.605, and stays at 40 from about 9.6075 on.
        const float w = 0.75f - (d - kCamNear) / 0.1f * 10.0f;
        camWeight = ((w > 0.0f ? w : 0.0f) + 0.4f) * 100.0f;
    }
}

// ---- the entrances --------------------------------------------------------------------------

void CZM02AAI::AppearInit(int motion) {
    ChangeMotion(motion, 0, 0.0f, 0.0f, kBank, 1);
    airborne = 0;
    m_current.loopCount = 1;
    // A quarter turn for the length of the entrance, which both Exits take off again. The masks
    // let it wrap: 0xF000 becomes 0x3000 and then 0xF000 again.
    rot.y = (rot.y + 0x4000) & 0xFFFF;
    // Counts up during an entrance, unlike in the run, where it counts down; the run's Init sets
    // it afresh.
    pauseCountdown = 0.0f;
    hajikiClass = 1;
}

void CZM02AAI::ZM02A_APPEAR_Init() { AppearInit(kMotionAppear); }
void CZM02AAI::ZM02A_APPEAR_JUMP_Init() { AppearInit(kMotionAppearJump); }

void CZM02AAI::ZM02A_APPEAR_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    SetBasePos(p);
    // The motion was started at speed 0, so the animal holds its first pose until the delay has
    // passed.
    if (appearDelay > 0.0f) return;
    m_current.speed = 1.0f;
    pauseCountdown += FrameRateMgr_GetDiffByVcntf();
    if (pauseCountdown <= kAppearFrames) return;
    movePoint = p + zm::Front(rot.y) * kAppearStep;
    movePoint.w = 1.0f;
    SetMode(ENEMYMODE_WAIT);
}

void CZM02AAI::ZM02A_APPEAR_JUMP_Exit() { rot.y = (rot.y - 0x4000) & 0xFFFF; }

void CZM02AAI::ZM02A_APPEAR_Exit() {
    ZM02A_APPEAR_JUMP_Exit();
    const SElevCheckPoint& c = g_fElevChkPnts[NearestCheckPoint()];
    movePoint = {c.x, basePos.y, c.z, 1.0f};
}

// ---- the attack -----------------------------------------------------------------------------

void CZM02AAI::ZM02A_ATTACK_READY_Init() {
    camWeight = 300.0f;
    patSpeed = 1.0f;
    floorFollow = 0;
    // Screen time is counted afresh from the start of the aim, leaving out what was gathered
    // during the run.
    timeInScreen = timeOffScreen = 0.0f;
}

void CZM02AAI::ZM02A_ATTACK_READY_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL p;
    GetBasePos(p);
    p = p + zm::Front(rot.y) * (runSpeed * kAimShare * step);
    p.w = 1.0f;
    KfVectorQXGL aim = zm::PlayerPoint(kFirstPlayer);
    CalcElevatorVectorInvert(&aim);
    if (TurnTo(aim)) SetState(ZM02A_ATTACK_JUMPING, STATELV_NORMAL);
    SetBasePos(p);
}

void CZM02AAI::ZM02A_ATTACK_READY_Exit() {
    camWeight = 100.0f;
    floorFollow = 1;
}

void CZM02AAI::ZM02A_ATTACK_JUMPING_Init() {
    camWeight = 300.0f;
    hajikiClass = 0;
    patSpeed = 0.0f;
    extraYaw = 0;
    airborne = 1;
    // Up to an eighth of a turn either way, spread over the leap.
    jumpSpin = int((1.0f - Kov4RandomF() * 2.0f) * 8192.0f);
    GetBasePos(jumpStart);
    jumpLength = zm::Distance(jumpStart, jumpTarget);
    // A leap of 16 units takes 22 frame steps and rises 3 units at its middle. The least of 12
    // also keeps the Exec from dividing by zero when start and target coincide.
    jumpTime = kJumpFramesPerUnit * jumpLength + kJumpFramesLeast;
    jumpHeight = jumpLength * kJumpArcPerUnit + 1.0f;
    floorFollow = 0;
}

// The leap's share is not held at 1: its last frame may land a little past the target.
void CZM02AAI::ZM02A_ATTACK_JUMPING_Exec() {
    const float a = stateTime / jumpTime;
    KfVectorQXGL p = jumpStart * (1.0f - a) + jumpTarget * a;
    p.y += KfSin(int(32768.0f * a)) * jumpHeight;
    p.w = 1.0f;
    // The body pitches as it flies, reaching about 76 degrees at the end. Pitch and extra yaw are
    // kept through the bite; the drop's Exit clears them.
    rot.x = int(kJumpPitch * a);
    extraYaw = int(float(jumpSpin) * a);
    SetBasePos(p);
    if (a >= 1.0f) SetState(ZM02A_ATTACK_CATCHING, STATELV_NORMAL);
}

void CZM02AAI::ZM02A_ATTACK_JUMPING_Exit() {
    camWeight = 100.0f;
    floorFollow = 1;
}

void CZM02AAI::ZM02A_ATTACK_CATCHING_Init() {
    camWeight = 500.0f;
    patSpeed = 0.5f;
    floorFollow = 0;
}

void CZM02AAI::ZM02A_ATTACK_CATCHING_Exec() {
    // The bite is timed by stateTime and not by a motion's end, as no motion is started for it.
    if (!(stateTime > kBiteFrames)) return;
    Bite(kBiteKind);
    SetState(ZM02A_ATTACK_FALLING, STATELV_NORMAL);
}

void CZM02AAI::ZM02A_ATTACK_CATCHING_Exit() {
    camWeight = 100.0f;
    floorFollow = 1;
}

void CZM02AAI::ZM02A_ATTACK_FALLING_Init() {
    fallVel = {0.0f, 0.0f, 0.0f, 1.0f};
    camWeight = 10.0f;
    floorFollow = 0;
}

void CZM02AAI::ZM02A_ATTACK_FALLING_Exec() {
    // Takes a sixth off the pitch on each call: -13824 becomes -11520. Integer division leaves up
    // to 5 units standing, which the Exit sets to zero.
    rot.x -= rot.x / 6;
    DropBackFrame(kFall, kDropBack);
}

void CZM02AAI::ZM02A_ATTACK_FALLING_Exit() {
    floorFollow = 1;
    rot.x = 0;
    extraYaw = 0;
}

// ---- death ----------------------------------------------------------------------------------

void CZM02AAI::ZM02A_DEAD_Init() {
    fallVel = {0.0f, 0.0f, 0.0f, 1.0f};
    // Switches the flip-book to the second set of models.
    ShowFrames(deadModels, 1.0f);
    camWeight = 1.0f;
    floorFollow = 0;
    deadLanded = 0;
    DeathStart();
}

void CZM02AAI::ZM02A_DEAD_Exec() {
    // An animal that is not in the air ends at once, without the fall or the wait.
    if (!airborne) {
        SetMode(ENEMYMODE_END);
        return;
    }
    if (!deadLanded) {
        // Once FallFrame reports the landing, deadLanded keeps it from being called again.
        if (FallFrame(kFall, kDeadDrift)) ++deadLanded;
        return;
    }
    KfVectorQXGL p;
    GetBasePos(p);
    // The 90 is measured from the start of the death state, so the time spent falling counts
    // towards it.
    if (stateTime > kDeadFrames) SetMode(ENEMYMODE_END);
    SetBasePos(p);
}
