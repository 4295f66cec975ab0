// The projectile tests' world.
#include "tests/game/combat/projectile_fixture.h"

#include <cstring>

#include "arena/zv_arena.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "scene/kernel/ryk_base.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

// Builds a small headless game world and takes it down again: data banks, scene kernel, frame
// pacing, sound and camera first, then the task tree with the managers that use them. Frame runs
// that tree through its phases, and the other helpers place the camera, floors, players and
// made-up effect sets. The memory behind the effect sets is collected in one list for the whole
// file and freed only after the tasks are gone.
constexpr unsigned kKernelBytes = 8u << 20;
const int kProjectileBanks[] = {60, 201, 204, 226, 229, 230};
std::vector<void*> s_effectBlocks;

}  // namespace

void ProjectileWorld::SetUp() {
    rig_ = new BankRig;
    ASSERT_TRUE(rig_->ok());
    for (int bank : kProjectileBanks) ASSERT_TRUE(rig_->LoadTreeBank(ZV_DATA_TREE, bank)) << bank;
    kernel_ = ZvArenaAlloc(kKernelBytes, 4096);
    ASSERT_NE(kernel_, nullptr);
    RykInitGlintoraSystem(kernel_, kKernelBytes);
    pacer_ = new CFrameRateMgr;
    // One frame per step, so times in the tests can be counted in frames.
    pacer_->m_frameStep = 1.0f;
    pFrameRateMgr = pacer_;
    pSoundMgr = new CSoundMgr;
    CamMgrInit();
    tasks_ = new MlTaskSystem;
    root_ = new MlTask(tasks_);
    cam_ = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
    cam_->m_flag |= kMlTaskSkipAll;  // the test places the camera
    bg_ = new CBgColliMgr(root_);
    attack_ = new CAttackColliMgr(root_);
    enemies_ = new CEnemyMgr(root_);
    players_ = static_cast<CPlayerMgr*>(new_PlayerMgr(root_));
    for (int i = 0; i < 2; ++i) {
        P(i).m_flag |= kMlTaskSkipAll;  // the test says who plays
        P(i).lifeMax = 5;
    }
    InPlay(0);
    grenades_ = new CSubWeaponMgr(root_);
    grenades_->m_NoThrow = 0;
    PlaceCamera(V(0, 10, 0));
    // Reached only when no assertion above has returned early.
    ready_ = true;
}

void ProjectileWorld::TearDown() {
    // The task tree goes first, while the kernel, sound, camera and banks its managers use still
    // exist.
    delete tasks_;
    CBgColliMgr::DestroyBgCollisionAll();
    CamMgrExit();
    delete pSoundMgr;
    pSoundMgr = nullptr;
    pFrameRateMgr = nullptr;
    delete pacer_;
    // Null when SetUp stopped before the kernel had its memory; then there is no scene system to
    // close either.
    if (kernel_) {
        RykExitGlintoraSystem();
        ZvArenaFree(kernel_);
    }
    // Blocks of sets that were replaced during the test are still in this list, so they are freed
    // here too.
    for (void* p : s_effectBlocks) ZvArenaFree(p);
    s_effectBlocks.clear();
    delete rig_;
    EXPECT_EQ(pEnemyMgr, nullptr);
    EXPECT_EQ(pSubWeaponMgr, nullptr);
    EXPECT_EQ(g_pCAttackColliMgr, nullptr);
}

void ProjectileWorld::Frame() {
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecDraw();
    tasks_->ExecPost();
    tasks_->ExecCleanUp();
    BankRig::FrameEnd();
}

// The target lies 50 ahead along -z: an eye at (0, 10, 0) looks at (0, 10, -50).
void ProjectileWorld::PlaceCamera(const KfVectorQXGL& eye) { LookAt(eye, V(eye.x, eye.y, eye.z - 50.0f)); }

void ProjectileWorld::LookAt(const KfVectorQXGL& eye, const KfVectorQXGL& target) {
    // Written straight to the camera. It stays there because the control task is skipped in every
    // phase.
    QbCamera* c = cam_->GetCamera();
    const KfVectorQXGL up = V(0, 1, 0);
    c->SetPosition(&eye);
    c->SetTarget(&target);
    c->SetUpVector(&up);
}

CAvpDiamante* ProjectileWorld::EffectSet(int slot, int trunks) {
    std::vector<UbTrunkData> list(static_cast<size_t>(trunks));
    for (UbTrunkData& t : list) {
        UbBranchData b;
        b.id = 1000;
        t.branches = {b};
    }
    const UbChunk c = WriteUbda(list);
    void* p = ZvArenaAlloc(c.bytes.size() + 16, 16);
    memcpy(p, c.bytes.data(), c.bytes.size());
    s_effectBlocks.push_back(p);
    auto* set = new CAvpDiamante;
    set->m_pDataInst = new UfkDataInst(static_cast<RyChunk*>(p));
    // Marked as loaded by hand, since the data comes from memory and not through a bank.
    set->m_loaded = 1;
    if (slot < 0) {
        // Nothing may still play on the data that goes.
        for (CPlayer* player : players_->players) player->UfrRelease();
        // The players' and the grenades' running effects must be let go before the old set is
        // deleted below, as they play on its data.
        SWMgr_DropEffects();
        delete players_->effectData;
        players_->effectData = set;
    } else {
        delete enemies_->m_pDiamante[slot];
        enemies_->m_pDiamante[slot] = set;
    }
    return set;
}

std::vector<int> ProjectileWorld::Cues() {
    std::vector<int> out;
    for (int i = 0; i < pSoundMgr->m_pendingCount; ++i) out.push_back(pSoundMgr->m_pending[i].cue);
    // Emptying the queue here is what makes the next call return only newer cues.
    pSoundMgr->m_pendingCount = 0;
    return out;
}

void ProjectileWorld::Floor(float y, int material, int n) {
    BgMeshWriter w;
    w.AddMesh(BgMeshWriter::Floor(400, 400, y, material));
    const std::vector<uint8_t> mesh = w.Finish();
    KfMatrixQXGL unit;
    // The mesh is already written at its world height, so it is placed with the unit matrix.
    KfUnitMatrix(&unit);
    const char* why = "";
    ASSERT_EQ(CBgColliMgr::BuildMesh(0x10000 + n, mesh.data(), mesh.size(), &unit, nullptr, 0, &why), 1) << why;
}

void ProjectileWorld::InPlay(int i, bool on) {
    // The mode is set directly: the players' own frames are skipped, so the init modes would never
    // run on to play.
    P(i).mode = on ? kPlPlay : kPlWait;
    P(i).life = 3;
    P(i).invincibleTimer = 0.0f;
}

HitMsgParam ProjectileWorld::Shot(int player, int part) {
    HitMsgParam p{};
    p.kind = kHitMsgDamage;
    p.player = player;
    p.part = part;
    // Three different values, so that swapped coordinates show in a test that reads the hit
    // position back.
    p.pos[0] = 1.0f, p.pos[1] = 2.0f, p.pos[2] = 3.0f;
    p.norm[2] = 1.0f;
    return p;
}
