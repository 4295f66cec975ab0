// The equipped big zombie: its pipe, rock or drum from the spawn flags, the thrower's wait and
// throw, the swings of the pipe and of the bare hands, the grab, walking off, the hurt, its
// deaths and its entrances.
#include "game/enemies/zt/zt03a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/combat/missile_rock.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/core/upper_links.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

using namespace ztband;

namespace {

constexpr int kBank = 230;
constexpr int kPipeModel = 6, kRockModel = 7, kDrumModel = 0;
constexpr int kProjectilePoints = 40;
// The spawn flags: the pipe; a rock that stays, throws, or walks off; the same for a drum.
constexpr uint32_t kFlagPipe = 0x1000000;
// Each projectile has three flags. The plain one makes a zombie that throws once and then fights
// like the others; the stay and leave flags set the matching members in Equip.
constexpr uint32_t kFlagRockStay = 0x2000000, kFlagRock = 0x4000000, kFlagRockLeave = 0x8000000;
constexpr uint32_t kFlagDrumStay = 0x10000000, kFlagDrum = 0x20000000, kFlagDrumLeave = 0x40000000;
constexpr float kBodyRadius = 6.8f, kPipeBodyRadius = 8.8f, kShadowSize = 3.0f;
constexpr float kPipeReach = 12.0f;
// The pipe hangs from the right hand (palette entry 38) along its length.
constexpr int kPipeHand = 38;
// The shift is along the hand's own x axis, so the pipe follows however the hand turns.
const KfVectorQXGL kPipeGrip = {1.43f, 0.0f, 0.0f, 1.0f};
// A carried projectile sits this much below the pose's hands.
const KfVectorQXGL kHoldOffset = {0.0f, -0.75f, 0.0f, 1.0f};
// The projectile's hit points by the game difficulty's bands, one player then two.
constexpr int kRockHP[2][3] = {{2, 3, 4}, {4, 5, 6}};
constexpr int kDrumHP[2][4] = {{4, 5, 6, 7}, {7, 8, 8, 9}};

constexpr int kMotionHurt = 10, kMotionPipeSwing = 15, kMotionSwing = 16, kMotionThrowerIdle = 17,
              kMotionThrow = 19;
// Some numbers serve several uses: 22 is both backing off with bare hands and the drum carrier's
// leaving, 25 is walking, running and the final walk away. A changed motion shows in all of them.
constexpr int kMotionPipeBack = 21, kMotionBack = 22, kMotionLeaveRock = 23, kMotionLeaveDrum = 22;
constexpr int kMotionRun = 25, kMotionWalk = 25, kMotionLeaveWalk = 25;
constexpr int kMotionPipeIdle = 30, kMotionIdle = 31, kMotionPipeWalk = 32;
// The projectile's own motions: held, the rock's throw, the drum's two flights.
constexpr int kProjectileHeld = 18, kRockThrow = 20, kDrumFlight = 13, kDrumFlightAlt = 14;
// The drum's second flight belongs to the zombie of spawn id 12.
constexpr int kDrumFlightAltId = 12;
// These are motion frames, compared with GetFrameNo, while the leaving times below are state
// times.
constexpr float kThrowFrame = 79.0f, kPipeFrame = 127.0f, kSwingFrame = 46.0f;
constexpr int kAttackKind = 13;
// A leaver turns to go this long after its throw.
constexpr float kLeaveDelay = 20.0f;
// After its time the rock's carrier turns into an ordinary fighter; the drum's carrier vanishes.
constexpr float kRockLeaveTime = 144.0f, kDrumLeaveTime = 160.0f;
constexpr int kLeaveTurn = 0xC000;
constexpr float kLeaveSpeed = 1.25f;
constexpr int kCatchCam = 10;

// One description serves both the jump and the hold, so the two halves of the grab cannot drift
// apart.
const SZtGrab kGrab = {26, {27, 28, 29}, 20.0f, 30.0f, -1.0f, ZT03A_TSUKAMI, 0, kCatchCam, true};

// Counts the bounds the difficulty has reached, from 0 to count, so the table read with it needs
// one column more than there are bounds. The bounds must not descend. With {6, 12} a difficulty of
// 7 gives 1.
int Band(int difficulty, const int* bounds, int count) {
    int k = 0;
    while (k < count && difficulty >= bounds[k]) ++k;
    return k;
}

}  // namespace

CZT03AAI::CZT03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZT(parent, param, slot),
      pipeModel(nullptr),
      projectile(nullptr),
      pipe(0),
      thrower(0),
      held(0),
      drumReady(0),
      drum(0),
      stay(0),
      leave(0),
      reach(attackDist),
      hitFrame(0.0f) {
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    // Has to follow the defaults above, as a pipe replaces both the reach and the body radius. The
    // state machine starts last, so the first state's Init already sees the equipment.
    Equip(param->flag);
    Switch_Init();
}

CZT03AAI::~CZT03AAI() {
    // The state is left while the object is still whole: here virtual calls reach this class, in
    // the base's destructor they no longer would.
    Switch_Exit();
    if (pipeModel) pipeModel->Destroy();
    // A projectile still in hand would hang in the air without its carrier.
    zn::LetGo(&projectile, held && projectile && projectile->m_State == kMissileHeld);
}

// With both rock and drum flags only the drum is built: the rock would have nobody to carry it.
void CZT03AAI::Equip(uint32_t flag) {
    // The pipe is handled apart from the projectiles, so the flags may give both.
    // ZT03A_ATTACK_Init then puts the throw first.
    if (flag & kFlagPipe) {
        pipe = 1;
        pipeModel = DataMgr_DuplicateObject3D(kBank, kPipeModel);
        reach = attackDist + kPipeReach;
        capsule.radius = kPipeBodyRadius;
    }
    CMissileRock* m = nullptr;
    if (flag & (kFlagDrumStay | kFlagDrum | kFlagDrumLeave)) {
        m = new CMissileRock(m_parent, GetDrumHP(), kProjectilePoints, kBank, kDrumModel, 0);
        // drumReady means the drum still follows the hands. It goes down when the throw starts,
        // some time before held does.
        drum = drumReady = 1;
        stay = (flag & kFlagDrumStay) ? 1 : 0;
        leave = (flag & kFlagDrumLeave) ? 1 : 0;
    } else if (flag & (kFlagRockStay | kFlagRock | kFlagRockLeave)) {
        m = new CMissileRock(m_parent, GetRockHP(), kProjectilePoints, kBank, kRockModel, 1);
        stay = (flag & kFlagRockStay) ? 1 : 0;
        leave = (flag & kFlagRockLeave) ? 1 : 0;
    }
    // With no projectile flag, thrower and held keep the zeros from the constructor.
    if (!m) return;
    m->SetRootReference(this);
    zn::Carry<CMissileThrown>(&projectile, m);
    thrower = held = 1;
}

int CZT03AAI::RockHitPoints(int difficulty, bool twoPlayers) {
    static const int kBounds[2] = {6, 12};
    // Two players at difficulty 12 pass both bounds and read row 1, column 2: 6 points.
    return kRockHP[twoPlayers ? 1 : 0][Band(difficulty, kBounds, 2)];
}

int CZT03AAI::DrumHitPoints(int difficulty, bool twoPlayers) {
    // With two players the last two bounds are equal, so 12 passes both at once and goes from
    // column 1 straight to column 3: 8 points at 11, 9 at 12. One player at 8 reads column 2: 6
    // points.
    static const int kBounds[2][3] = {{4, 8, 12}, {6, 12, 12}};
    const int two = twoPlayers ? 1 : 0;
    return kDrumHP[two][Band(difficulty, kBounds[two], 3)];
}

int CZT03AAI::GetRockHP() { return RockHitPoints(GmMgr_GetGameDifficulty(), pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2); }
int CZT03AAI::GetDrumHP() { return DrumHitPoints(GmMgr_GetGameDifficulty(), pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2); }

const CEnemyStateTable& CZT03AAI::StateTable() {
    // Built on the first call and shared by all zombies of this type. It starts from the family's
    // table, so a state that is not set here keeps the family's handlers.
    static const CEnemyStateTable table = [] {
        typedef CZT03AAI Z;
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        ENEMY_STATE_OPS(t, Z, ZT03A_WAIT);
        t.Set<Z>(ZT03A_DEAD, &Z::ZT03A_DEAD_Init, &Z::ZTALL_DEAD_Exec, &Z::Nothing);
        t.Set<Z>(ZT03A_DEAD_BOMB, &Z::ZT03A_DEAD_BOMB_Init, &Z::ZTALL_DEAD_BOMB_Exec, &Z::ZTALL_DEAD_BOMB_Exit);
        t.Set<Z>(ZT03A_APPROACH, &Z::ZT03A_APPROACH_Init, &Z::ApproachExec, &Z::PushExit);
        t.Set<Z>(ZT03A_BACKCAMERA, &Z::ZT03A_BACKCAMERA_Init, &Z::BackOffExec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT03A_ATTACK);
        t.Set<Z>(ZT03A_ATTACK_WAIT, &Z::ZT03A_ATTACK_WAIT_Init, &Z::AttackWaitExec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT03A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZT03A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZT03A_RUN);
        // Running in borrows the ordinary run's Exec; only its Init and Exit differ, for the wall
        // and floor tests.
        t.Set<Z>(ZT03A_RUN_IN, &Z::ZT03A_RUN_IN_Init, &Z::ZT03A_RUN_Exec, &Z::ZT03A_RUN_IN_Exit);
        ENEMY_STATE_OPS(t, Z, ZT03A_YOROKE);
        t.Set<Z>(ZT03A_BACKVANISH_ROCK, &Z::BackVanishInit, &Z::ZT03A_BACKVANISH_ROCK_Exec, &Z::BackVanishExit);
        t.Set<Z>(ZT03A_BACKVANISH_DRUM, &Z::BackVanishInit, &Z::ZT03A_BACKVANISH_DRUM_Exec, &Z::BackVanishExit);
        ENEMY_STATE_OPS(t, Z, ZT03A_NOMOVE);
        t.Set<Z>(ZT03A_MACHIBUSE, &Z::ZT03A_MACHIBUSE_Init, &Z::ZT03A_MACHIBUSE_Exec, &Z::PushExit);
        ENEMY_STATE_OPS(t, Z, ZT03A_RIDE_ESCALATOR);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT03AAI::GetStateTable() const { return StateTable(); }

void CZT03AAI::PushExit() { Unpush(this); }

// ---- modes ----------------------------------------------------------------------------------

int CZT03AAI::Change_WaitMode() { return SetState(ZT03A_WAIT, STATELV_NORMAL); }
int CZT03AAI::Change_WalkMode() { return SetState(ZT03A_APPROACH, STATELV_NORMAL); }
int CZT03AAI::Change_RunMode() { return SetState(ZT03A_RUN, STATELV_NORMAL); }
int CZT03AAI::Change_BackMode() { return SetState(ZT03A_BACKCAMERA, STATELV_NORMAL); }
int CZT03AAI::Change_Attack_waitMode() { return SetState(ZT03A_ATTACK_WAIT, STATELV_NORMAL); }
int CZT03AAI::Change_AttackMode() { return SetState(ZT03A_ATTACK, STATELV_NORMAL); }
int CZT03AAI::Change_DamageMode() { return SetState(ZT03A_YOROKE, STATELV_DAMAGE); }
int CZT03AAI::Change_CatchMode() {
    const int r = SetState(ZT03A_TSUKAMI_JUMP, STATELV_CATCH);
    // When the change to the grab is refused, its Exit will not run to give the catch back, so it
    // is released here.
    if (!r) ReleaseCatch();
    return r;
}
int CZT03AAI::Change_DeadMode() { return SetState(ZT03A_DEAD, STATELV_DEAD); }
int CZT03AAI::Change_Dead_bombMode() { return SetState(ZT03A_DEAD_BOMB, STATELV_DEAD); }

// Codes as the family's: 3 grab, 4 attack, 5 none.
int CZT03AAI::GetMyNextAttack() {
    // A pipe rules out the grab. The jump permission is asked for last, only once a catch is
    // wanted, and the attack turn only when the grab has fallen through.
    if (!pipe && LetsCatch() && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0)) return 3;
    return AttackGranted(this) ? 4 : 5;
}

// ---- the equipment --------------------------------------------------------------------------

void CZT03AAI::MainOut_Extend() {
    // A projectile killed from outside (every projectile at once) is gone.
    if (!projectile) held = 0;
    // A drum in the middle of its throw still counts as held but moves by its own motion, so it
    // must not be put back at the hands.
    if (!held || (drum && !drumReady)) return;
    KfMatrixQXGL m;
    KfTranslateMatrix(&m, &drawMatrix, &kHoldOffset);
    projectile->SetFrame(GetFrameNo(), &m);
    projectile->m_FadeAlpha = drawAlpha;
    for (int i = 0; i < 3; ++i) projectile->m_AddColor[i] = drawColor[i];
}

void CZT03AAI::Draw_Extend() { if (pipe) DrawPipe(); }

void CZT03AAI::DrawPipe() {
    // The hand's matrix is entry 38, so the palette needs at least 39 nodes; a smaller one would
    // be read past its end.
    if (!pipeModel || !m_matShot || m_matShot->nodeCount <= kPipeHand) return;
    QbEnv* env = EnvMgr_SetEnv(DrawEnvNo());
    if (!env) return;
    KfMatrixQXGL grip, world;
    KfTranslateMatrix(&grip, &m_matShot->Matrices()[kPipeHand], &kPipeGrip);
    // The grip is in the body's space; multiplying by the draw matrix takes it into the world.
    KfMulMatrix4x3(&world, &grip, &drawMatrix);
    env->SetCurrentMatrix(&world);
    pipeModel->Draw();
    // Puts the body's matrix back, so that what is drawn next in this environment does not land at
    // the hand.
    env->SetCurrentMatrix(&drawMatrix);
}

// Answers true once, as it lowers held. The thrower flag stays up and is settled when the stagger
// ends.
bool CZT03AAI::ProjectileBroken() {
    if (!held || !projectile || projectile->m_State != kMissileBroken) return false;
    held = 0;
    return true;
}

int CZT03AAI::Idle() const { return pipe ? kMotionPipeIdle : kMotionIdle; }

void CZT03AAI::ThrowerStance() {
    // Body and projectile start their loops at the same random point, so the hands stay on what
    // they carry.
    const float r = RandomStart();
    Play(this, kMotionThrowerIdle, 1, r);
    if (held && projectile) projectile->ChangeMotion(kProjectileHeld, 1, r, 1.0f, kOwnBank, 0);
}

// ---- standing, walking, backing off, running: the family's steps by the reach ----------------

void CZT03AAI::ZT03A_WAIT_Init() {
    // A carrier stands without flinching, and with a drum in hand it is armoured too.
    // ZT03A_WAIT_Exit takes both back.
    if (thrower || stay) {
        damageReaction = 0;
        ThrowerStance();
        if (drum && held) Armour(this);
    } else {
        Loop(this, Idle());
    }
}

void CZT03AAI::ZT03A_WAIT_Exec() {
    if (!thrower && !stay) {
        WaitExec(this);
        return;
    }
    if (!drum) TurnToInvertCamera(kTurnSpeed, 0);
    // A zombie that stays comes back here after its throw with empty hands and simply stands: past
    // this line lie the only ways out that this method has.
    if (!held) return;
    // The broken projectile is tested before the time, so a carrier that has just lost it goes
    // into the stagger and not into a throw.
    if (ProjectileBroken()) {
        SetMode(ENEMYMODE_DAMAGE);
    } else if (stateTime >= waitTime && (drum || Front(this))) {
        // A thrower throws when its time comes, without asking for its turn.
        SetMode(ENEMYMODE_ATTACK);
    }
}

void CZT03AAI::ZT03A_WAIT_Exit() {
    // Done for every way out and for zombies without a projectile as well, so the next state
    // starts with normal reactions.
    damageReaction = 1;
    Unarmour(this);
}

void CZT03AAI::ZT03A_APPROACH_Init() {
    Loop(this, pipe ? kMotionPipeWalk : kMotionWalk);
    hajikiType = kPushWalk;
}
// The qualifier picks the shared step; the bare name would be this method calling itself without
// end.
void CZT03AAI::ApproachExec() { ztband::ApproachExec(this); }

void CZT03AAI::ZT03A_BACKCAMERA_Init() {
    Loop(this, pipe ? kMotionPipeBack : kMotionBack);
    hajikiType = kPushBack;
}
void CZT03AAI::BackOffExec() { ztband::BackOffExec(this); }

void CZT03AAI::ZT03A_ATTACK_WAIT_Init() {
    Loop(this, Idle());
    hajikiType = kPushWaitTurn;
}
void CZT03AAI::AttackWaitExec() { ztband::AttackWaitExec(this); }

void CZT03AAI::ZT03A_RUN_Init() { Loop(this, kMotionRun, kPushRun); }
void CZT03AAI::ZT03A_RUN_Exec() { RunExec(this); }
void CZT03AAI::ZT03A_RUN_Exit() { RunExit(this, ZT03A_TSUKAMI_JUMP); }

// Run in off the floor: neither kept on it nor stopped by walls.
void CZT03AAI::ZT03A_RUN_IN_Init() {
    // This state is not the one Change_RunMode enters, so the mode is written by hand to agree
    // with the run.
    mode = ENEMYMODE_RUN;
    wallTestOn = 0;
    floorTestOn = 0;
    Loop(this, kMotionRun, kPushRun);
}

void CZT03AAI::ZT03A_RUN_IN_Exit() {
    // Both tests must be on again before the fight goes on, or the zombie would pass through walls
    // and leave the floor.
    wallTestOn = 1;
    floorTestOn = 1;
    RunExit(this, ZT03A_TSUKAMI_JUMP);
}

// ---- the attack: the throw, the pipe's swing, the bare swing --------------------------------

// The first flag is "hit done".
void CZT03AAI::ZT03A_ATTACK_Init() {
    if (thrower) {
        // No flinch may break the wind-up. Reactions come back at the release, and in Exit if the
        // state is left earlier.
        damageReaction = 0;
        Play(this, kMotionThrow, 1);
        hitFrame = kThrowFrame;
        if (held && projectile && drum) {
            Armour(this);
            // The drum flies by a motion of its own from here on.
            projectile->ChangeMotion(spawnId == kDrumFlightAltId ? kDrumFlightAlt : kDrumFlight, 0, 0.0f, 1.0f, kOwnBank,
                                     0);
            projectile->m_current.loopCount = 1;
            static_cast<CMissileRock*>(projectile)->AfterAuto();
            // From now on MainOut_Extend leaves the drum alone, while held stays up until the
            // release frame so that it can still be shot.
            drumReady = 0;
        } else if (held && projectile) {
            projectile->ChangeMotion(kRockThrow, 1, 0.0f, 1.0f, kOwnBank, 0);
        }
    } else if (pipe) {
        Play(this, kMotionPipeSwing, 1);
        hitFrame = kPipeFrame;
        // Covers a swing entered by its state alone, with no mode set before it.
        if (mode == ENEMYMODE_NONE) mode = ENEMYMODE_ATTACK;
    } else {
        Play(this, kMotionSwing, 1);
        hitFrame = kSwingFrame;
    }
    camWeight = kAttackCamWeight;
    attacking = 1;
    Flag(this, kFlagFirst) = 0;
    hajikiType = kPushAttack;
}

void CZT03AAI::ZT03A_ATTACK_Exec() {
    // A drum thrower keeps its facing until the release lowers held; the others follow the player
    // from the start.
    if (!(held && drum)) TurnToPlayer(kTurnSpeed, 0);
    if (!thrower) {
        // The two swings differ in their hit frame, 127 for the pipe and 46 for the hands, and in
        // how the target is picked.
        AttackExec(this, hitFrame, pipe ? kCurrentPlayer : kPlayerInReach, kAttackKind, false);
        return;
    }
    const float frame = GetFrameNo();
    if (!Flag(this, kFlagFirst)) {
        // Until the release the projectile can still be shot away, which turns the throw into the
        // stagger.
        if (frame < hitFrame) {
            if (ProjectileBroken()) SetMode(ENEMYMODE_DAMAGE);
            return;
        }
        // Only the rock is let fly here. The drum has been on its own flight since Init, so for it
        // this frame just settles the flags.
        if (held && !drum) {
            ThrowAtPlayers(this, projectile);
            Unarmour(this);
        }
        held = 0;
        damageReaction = 1;
        // The plain thrower is done with throwing: its next attack is a swing, and it waits like
        // the others. One that stays or leaves remains a thrower.
        if (!stay && !leave) thrower = 0;
        attacking = 0;
        Flag(this, kFlagFirst) = 1;
    }
    if (leave) {
        // Leaving starts at frame 79 + 20 = 99, without waiting for the throw's motion to end.
        if (frame >= hitFrame + kLeaveDelay) SetState(drum ? ZT03A_BACKVANISH_DRUM : ZT03A_BACKVANISH_ROCK, STATELV_NORMAL);
    } else if (m_endWithinBlend) {
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZT03AAI::ZT03A_ATTACK_Exit() {
    // Also reached when the throw is cut short, so the armour and the switched-off reactions never
    // outlast the attack.
    AttackExit(this);
    Unarmour(this);
    damageReaction = 1;
}

// ---- the grab -------------------------------------------------------------------------------

void CZT03AAI::ZT03A_TSUKAMI_JUMP_Init() { JumpInit(this, kGrab); }
void CZT03AAI::ZT03A_TSUKAMI_JUMP_Exec() { JumpExec(this, kGrab); }
void CZT03AAI::ZT03A_TSUKAMI_JUMP_Exit() { JumpExit(this, kGrab); }
void CZT03AAI::ZT03A_TSUKAMI_Init() { HoldInit(this, kGrab); }
void CZT03AAI::ZT03A_TSUKAMI_Exec() { HoldExec(this, kGrab); }
void CZT03AAI::ZT03A_TSUKAMI_Exit() { HoldExit(this); }

// ---- walking off, hurt, deaths --------------------------------------------------------------

// The second flag is "started" (the drum's leaver, once it has turned away).
void CZT03AAI::BackVanishInit() {
    // Init runs before the change of state, so the way of leaving has to be read from nextState.
    Loop(this, nextState == ZT03A_BACKVANISH_DRUM ? kMotionLeaveDrum : kMotionLeaveRock);
    hajikiType = kPushBack;
    Flag(this, kFlagSecond) = 0;
    Armour(this);
}

void CZT03AAI::ZT03A_BACKVANISH_ROCK_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (stateTime < kRockLeaveTime) return;
    // It fights on as any other.
    stay = thrower = held = 0;
    // With the three flags cleared, the waiting state takes its ordinary branch.
    SetMode(ENEMYMODE_WAIT);
}

void CZT03AAI::ZT03A_BACKVANISH_DRUM_Exec() {
    // The flag lets the motion change once; without it the walk would start anew on each frame the
    // turn reports 1.
    if (TurnToInvertCamera(kTurnSpeed, kLeaveTurn) == 1 && !Flag(this, kFlagSecond)) {
        ChangeMotion(kMotionLeaveWalk, 1, RandomStart(), kLeaveSpeed, kOwnBank, 0);
        Flag(this, kFlagSecond) = 1;
    }
    // The time runs from the start of the state, so the zombie vanishes then even if its turn was
    // never finished.
    if (stateTime >= kDrumLeaveTime) Vanish();
}

void CZT03AAI::BackVanishExit() { EndArmoured(this); }

void CZT03AAI::ZT03A_YOROKE_Init() { Play(this, kMotionHurt, 1); }

void CZT03AAI::ZT03A_YOROKE_Exec() {
    if (!m_endWithinBlend) return;
    // A leaver whose projectile was shot away still goes, by the same state as after a throw.
    if (leave)
        SetState(drum ? ZT03A_BACKVANISH_DRUM : ZT03A_BACKVANISH_ROCK, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_WAIT);
}

// A plain thrower that has been staggered goes on as an ordinary fighter with pipe or bare hands.
void CZT03AAI::ZT03A_YOROKE_Exit() { if (!stay && !leave) thrower = 0; }

void CZT03AAI::ZT03A_DEAD_Init() {
    // Before the release frame a drum already on its flight still counts as held, so it breaks
    // along with its thrower.
    if (held && projectile) projectile->Break();
    held = 0;
    ZTALL_DEAD_Init();
}

void CZT03AAI::ZT03A_DEAD_BOMB_Init() {
    // Done before the family's part, so that no projectile is left following a body that has blown
    // up.
    if (held && projectile) projectile->Break();
    held = 0;
    ZTALL_DEAD_BOMB_Init();
}

// ---- scripted entrances ---------------------------------------------------------------------

void CZT03AAI::ZT03A_NOMOVE_Init() {
    if (thrower)
        ThrowerStance();
    else
        Loop(this, Idle());
    Armour(this);
    hajikiType = kPushFixed;
}

void CZT03AAI::ZT03A_NOMOVE_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // A waiting time of zero or less means standing here until something else changes the state.
    if (waitTime > 0.0f && stateTime >= waitTime) {
        // A thrower goes to the waiting state, where its throw is decided; the others walk up to
        // the players.
        SetMode(thrower ? ENEMYMODE_WAIT : ENEMYMODE_WALK);
        if (riding) MountAlight();
    }
}

// Ends the armour set in Init.
void CZT03AAI::ZT03A_NOMOVE_Exit() { EndArmoured(this); }

void CZT03AAI::ZT03A_MACHIBUSE_Init() {
    if (thrower)
        ThrowerStance();
    else
        Loop(this, Idle());
    hajikiType = kPushFixed;
}
void CZT03AAI::ZT03A_MACHIBUSE_Exec() { AmbushExec(this); }

void CZT03AAI::ZT03A_RIDE_ESCALATOR_Init() {
    Loop(this, kMotionIdle);
    damageReaction = 0;
    hajikiType = kPushFixed;
}

void CZT03AAI::ZT03A_RIDE_ESCALATOR_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // The ride is watched and not timed: the zombie walks off on the first frame it is no longer
    // riding.
    if (!riding) SetMode(ENEMYMODE_WALK);
}

void CZT03AAI::ZT03A_RIDE_ESCALATOR_Exit() {
    // Init switched the reactions off for the ride and fixed the push; both are undone here, even
    // if the ride is broken off.
    damageReaction = 1;
    Unpush(this);
}
