// Zombies played end to end.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <algorithm>

#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_request.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/enemy/blood_effect.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"
#undef DestroyAll

namespace zakotest {

// Builds a world in which a zombie can be played from spawn to removal, and replayed exactly.
// StartRun seeds the random streams and builds the managers under run_; Frame or Tick then steps
// them, and EndRun deletes them. The spawn, shot and counting helpers reach through mgr_ and
// attack_, so they need a started run. Frame appends what it sees to trace_ and heard_, which
// outlive EndRun but are emptied by the next StartRun, so a test copies the first trace before
// replaying. Rows compare their floats exactly, since a replay must match without tolerance.
bool TraceRow::operator==(const TraceRow& o) const {
    return frame == o.frame && slot == o.slot && mode == o.mode && state == o.state && motion == o.motion &&
           motionFrame == o.motionFrame && x == o.x && y == o.y && z == o.z && hp == o.hp && alpha == o.alpha &&
           playerLife == o.playerLife && bloodEffects == o.bloodEffects;
}

// Statics, because the factory's fixed signature leaves no room to pass rates: a test sets them
// before it spawns.
float CZNRunType::s_catchRate = 0.0f, CZNRunType::s_throwRate = 0.0f, CZNRunType::s_angerRate = 0.0f;

// Each zombie copies the rates when built, so a later change to the statics affects only zombies
// spawned afterwards. The copies come before Switch_Init so that the first state already sees
// them.
CZNRunType::CZNRunType(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZN(parent, param, slot) {
    catchRate = s_catchRate;
    throwRate = s_throwRate;
    angryRate = s_angerRate;
    // As every type class's constructor, it enters the spawn record's first state.
    Switch_Init();
}

namespace {

CEnemyBase* MakeRunType(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new CZNRunType(parent, p, slot); }

// The game's main mode.
constexpr int kMainModeGame = 8;
constexpr int kNodeHead = 31;
constexpr int kDrawEvery = 8;

}  // namespace

void ZombieRunWorld::SetUp() {
    // A small screen keeps the software renderer's frames short.
    row_ = 0;
    ZakoWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    // Statics outlive a test, so rates set by one must not leak into the next.
    CZNRunType::s_catchRate = CZNRunType::s_throwRate = CZNRunType::s_angerRate = 0.0f;
    // The players' bank 60: their shot effects (the enemies' blood among them) and the shadow.
    BankRig::Free(kDtPlayerBank, 1);
    WriteBank(kDtPlayerBank, [](BankWriter* w) { DtPlayerContent(kDtPlayerBank, w); });
    saved_ = EnemyFactoryGet(kRunType);
    EnemyFactoryRegister(kRunType, MakeRunType);
    // The head of the 39-node skeleton takes shots.
    HitShapeWriter shapes;
    shapes.Sphere(kNodeHead, {0, 0, 0, 1}, 2.0f);
    // 32 entries, so that index 31, the head, exists; only that node gets a nonzero value.
    std::vector<int32_t> sounds(kNodeHead + 1, 0);
    sounds[kNodeHead] = 3;
    shapes.SetNodes(sounds);
    const std::vector<uint8_t> file = shapes.Finish();
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), kRunType), 1);
    Floor(0x10000, 0.0f);
}

void ZombieRunWorld::TearDown() {
    // The run hangs under the world's root_, so it goes before the base class takes the world
    // down.
    EndRun();
    EnemyFactoryRegister(kRunType, saved_);
    CCollisionFileManage::DestroyAll();
    ZakoWorld::TearDown();
}

void ZombieRunWorld::StartRun(uint64_t seed) {
    EndRun();
    // Small neighbouring seeds would start the streams on neighbouring draws: spread them.
    const uint64_t spread = seed * 0x9E3779B97F4A7C15ull;
    // The unsigned product wraps modulo 2^64, and the odd multiplier keeps different seeds
    // different. Every stream is seeded here; one left out would carry its position over from the
    // previous run and the replay would part.
    Kov4RandomSeed(spread);
    Kov4RandomSeedI(spread + 1);
    KfRandomSeed(spread + 2);
    KfRandomSeedI(spread + 3);
    // A fresh camera control, and the game camera where the run starts.
    delete camTasks_;
    // Kept apart from the run's tasks, so that Frame can leave the camera control still unless
    // stepCamera_ is set.
    camTasks_ = new MlTaskSystem;
    new_CamCtrlMgr(new MlTask(camTasks_));
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(0.0f, kHipsHeight, 0.0f);
    camera->SetTarget(0.0f, kHipsHeight, 100.0f);
    ModeCtrl_SetMainMode(kMainModeGame);
    run_ = new MlTask(root_);
    attack_ = new CAttackColliMgr(run_);
    new CBodyColliMgr(run_);
    CGunMgr* gun = static_cast<CGunMgr*>(new_GunMgr(run_));
    for (CGunMgr::INPUT_SET& in : gun->input) in.x = in.y = 128;
    new_PlayerMgr(run_);
    mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(run_));
    // The player's init mode is run by hand once, so player 0 is ready before the first frame; the
    // timer is cleared after it so that the first hit can count.
    P().mode = kPlCharaInit;
    P().Main();
    P().invincibleTimer = 0;
    trace_.clear();
    heard_.clear();
    frame_ = 0;
    ClearCues();
}

// Harmless when no run was started, as deleting null does nothing. mgr_ and attack_ only borrow
// objects of the run, so they are cleared with it.
void ZombieRunWorld::EndRun() {
    delete run_;
    run_ = nullptr;
    mgr_ = nullptr;
    attack_ = nullptr;
}

int ZombieRunWorld::Blood() const {
    int n = 0;
    for (const CBloodEffect* b : mgr_->m_pBloodEffect) n += b != nullptr;
    return n;
}

int ZombieRunWorld::Heard(int cue) const {
    int n = 0;
    for (int c : heard_) n += c == cue;
    return n;
}

void ZombieRunWorld::Frame(bool draw) {
    ClearCues();
    if (stepCamera_) {
        camTasks_->ExecPre();
        camTasks_->ExecMain();
        camTasks_->ExecPost();
        camTasks_->ExecCleanUp();
    }
    // Every phase runs each frame; the software renderer draws one frame in kDrawEvery.
    if (draw || frame_ % kDrawEvery == 0) {
        CameraWorld::Frame();
    } else {
        QbSystemBeginFrame();
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
        QbSystemEndFrame();
    }
    ++frame_;
    // Gathered now, because the next frame starts by clearing the pending cues.
    for (int i = 0; i < sound_->m_pendingCount; ++i) heard_.push_back(sound_->m_pending[i].cue);
    // Empty slots add no row, so a frame without any zako leaves no trace, not even of the
    // player's life.
    for (int i = 0; i < kEnemyZakoSlots; ++i) {
        const CEnemyBase* e = mgr_->m_pZako[i];
        if (!e) continue;
        trace_.push_back({frame_, i, int(e->mode), int(e->state), e->m_motionNo, e->GetFrameNo(), e->basePos.x,
                          e->basePos.y, e->basePos.z, e->hp, e->drawAlpha, P().life, Blood()});
    }
}

void ZombieRunWorld::Shoot(const KfVectorQXGL& at) {
    KfVectorQXGL from;
    CamMgr_GetCameraPtr(5)->GetPosition(&from);
    KfVectorQXGL d = {at.x - from.x, at.y - from.y, at.z - from.z, 1.0f};
    KfNormalizeVector(&d, &d);
    // The request holds the address of this member, which must last until the scan in Post; a
    // second shot before then overwrites the first.
    shot_ = {from, d};
    CAttackRequest req(0, &shot_);
    attack_->ReqAttack(&req);
}

CZakoHuman* ZombieRunWorld::SpawnZako(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag, float wait) {
    // Unchecked cast: the type must be one whose class derives from CZakoHuman.
    return static_cast<CZakoHuman*>(SpawnEnemy(type, at, state, flag, wait));
}

CEnemyBase* ZombieRunWorld::SpawnEnemy(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag, float wait) {
    SEnemyCreateParam p = zakotest::Spawn(type, flag, at);
    p.state = state;
    p.waitTime = wait;
    // Facing the camera at the origin.
    p.rot[1] = KfArcTan2(-at.x, -at.z) & 0xFFFF;
    int slot = 0;
    while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
    // The create call reports only success, so the first free slot is found beforehand and read
    // back afterwards; this relies on the manager filling that same slot.
    if (slot >= kEnemyZakoSlots || !EnemyMgr_CreateZako(&p)) return nullptr;
    return mgr_->m_pZako[slot];
}

// Leaves frame_ and trace_ alone and never steps the camera control, even with stepCamera_ set.
void ZombieRunWorld::Tick() {
    P().invincibleTimer = 0;
    ClearCues();
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecPost();
    tasks_->ExecCleanUp();
    for (int i = 0; i < sound_->m_pendingCount; ++i) heard_.push_back(sound_->m_pending[i].cue);
}

bool ZombieRunWorld::RunLife::Saw(int state) const { return std::find(states.begin(), states.end(), state) != states.end(); }

int ZombieRunWorld::Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    // Only the common length is compared, so an empty picture gives 0.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

void ZombieRunWorld::ExpectSameRun(const RunLife& first, const Trace& firstTrace, const RunLife& second, int drawn) const {
    EXPECT_EQ(second.states, first.states);
    EXPECT_EQ(trace_.size(), firstTrace.size());
    for (size_t i = 0; i < firstTrace.size() && i < trace_.size(); ++i)
        if (!(trace_[i] == firstTrace[i])) {
            ADD_FAILURE() << "the runs part at frame " << firstTrace[i].frame;
            // Once the runs part, later rows would mostly repeat the same failure.
            break;
        }
    EXPECT_EQ(second.picture, first.picture);
    // Two blank pictures would also be equal, so the first must differ from the empty scene.
    EXPECT_GE(Differing(first.picture, first.empty), drawn) << "drawn as it acts";
}

}  // namespace zakotest
