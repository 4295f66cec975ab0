// A zako pool's character for the benchmarks: a 39-node skeleton (spine, head, arms and legs
// under the hips) and motions over 0..40 with the hips walking forward and rotations on a range
// of nodes, written into bank 207 and loaded; and the game's frame around the pool: the data
// tree's banks, the frame pacer, the sound and camera managers, a fixed camera, a floor, and one
// frame through every task phase.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_camera.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

// The attack collision's maker is declared here: its header brings the hit shapes, whose
// DestroyAll the X11 headers some benchmarks include first would rename.
MlTask* new_AttackColliMgr(MlTask* parent);

namespace zakorig {

constexpr int kZako = 512;
constexpr int kNodes = 39;
constexpr int kBank = 207;
constexpr float kLast = 40.0f;

// Spine of 8, head of 3, two arms of 7, two legs of 7 under the hips.
inline std::vector<uint8_t> Skeleton() {
    std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0, {0, 1.0f, 0})};
    auto chain = [&](int parent, int length, QXS_VECTOR step) {
        for (int i = 0; i < length; ++i) {
            nodes.push_back(QxNode(parent, step));
            parent = int(nodes.size()) - 1;
        }
        return parent;
    };
    const int chest = chain(1, 8, {0, 0.1f, 0});
    chain(chest, 3, {0, 0.1f, 0});
    chain(chest, 7, {0.1f, 0, 0});
    chain(chest, 7, {-0.1f, 0, 0});
    chain(1, 3, {0.1f, -0.3f, 0});
    chain(1, 3, {-0.1f, -0.3f, 0});
    nodes.resize(kNodes, QxNode(1, {0, 0, 0.05f}));
    QvifWriter w;
    QxWriteNodeObject(w, nodes);
    return w.Finish();
}

// Translation on the hips, rotation (16-bit angles, slerp) on the nodes given, over 0..40.
inline std::vector<uint8_t> Motion(float phase, int first, int last) {
    std::vector<QxTrack> tracks;
    std::vector<QXS_KEY_F3> hips;
    for (int k = 0; k <= int(kLast); k += 4) hips.push_back({float(k), {0, 1.0f, 0.05f * k}});
    if (first <= 1) tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, hips));
    for (int n = first; n <= last; ++n) {
        std::vector<QXS_KEY_A16_3> keys;
        for (int k = 0; k <= int(kLast); k += 4) {
            QXS_KEY_A16_3 key = {int16_t(k), {}};
            for (int a = 0; a < 3; ++a) key.angle[a] = int16_t(3000.0f * std::sin(0.2f * k + phase + a + 0.3f * n));
            keys.push_back(key);
        }
        tracks.push_back(QxKeyTrack(kQxTrackRotate | kQxTrackValue16, kQxInterpSlerp | kQxPlayClamp, n, keys));
    }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, kLast, tracks);
    return w.Finish();
}

// Walk, run and an arm's wave, then the model; false (the state skipped) when the bank did not load.
inline bool Load(benchmark::State& state, BankRig& rig) {
    BankWriter bank;
    bank.Add(0, "QMOT", Motion(0.0f, 1, kNodes - 1));
    bank.Add(0, "QMOT", Motion(1.3f, 1, kNodes - 1));
    bank.Add(0, "QMOT", Motion(2.1f, 10, 19));
    bank.Add(0, "QMDL", Skeleton());
    if (!rig.ok() || !BankWriteFile(rig.BankPath((std::string(DataBankTypeTable[kBank].name) + ".bnk").c_str()), bank)) {
        state.SkipWithError("no bank");
        return false;
    }
    BankRig::Load(kBank);
    if (DataMgr_GetDataNum(kBank) != 4) {
        state.SkipWithError("the bank did not load");
        return false;
    }
    return true;
}

// Loads `banks` from the data tree; false (the state skipped with `why`) when the rig or a bank
// is missing.
inline bool LoadTreeBanks(benchmark::State& state, BankRig& rig, std::initializer_list<int> banks, const char* why) {
    if (!rig.ok()) {
        state.SkipWithError("no bank rig");
        return false;
    }
    for (int bank : banks)
        if (!rig.LoadTreeBank(ZV_DATA_TREE, bank)) {
            state.SkipWithError(why);
            return false;
        }
    return true;
}

// The frame pacer at one frame a step, the sound manager and the camera managers for as long as
// it lives; the background collision goes with it.
class FrameServices {
public:
    FrameServices() {
        pacer_.m_frameStep = 1.0f;
        pFrameRateMgr = &pacer_;
        pSoundMgr = new CSoundMgr;
        CamMgrInit();
    }
    ~FrameServices() {
        CBgColliMgr::DestroyBgCollisionAll();
        CamMgrExit();
        delete pSoundMgr;
        pSoundMgr = nullptr;
        pFrameRateMgr = nullptr;
    }
    FrameServices(const FrameServices&) = delete;
    FrameServices& operator=(const FrameServices&) = delete;

private:
    CFrameRateMgr pacer_;
};

// The camera manager under `root`, its own phases skipped, its camera at height `eye` looking
// down -z.
inline CCamCtrlMgr* FixedCamera(MlTask* root, float eye) {
    auto* cam = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root));
    cam->m_flag |= kMlTaskSkipAll;
    QbCamera* c = cam->GetCamera();
    const KfVectorQXGL at = {0, eye, 0, 1}, target = {0, eye, -50, 1}, up = {0, 1, 0, 1};
    c->SetPosition(&at);
    c->SetTarget(&target);
    c->SetUpVector(&up);
    return cam;
}

// A 400 x 400 floor at height 0 in the background collision.
inline void Floor() {
    BgMeshWriter floor;
    floor.AddMesh(BgMeshWriter::Floor(400, 400, 0.0f, 0));
    const std::vector<uint8_t> mesh = floor.Finish();
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    const char* why = "";
    CBgColliMgr::BuildMesh(0x10000, mesh.data(), mesh.size(), &unit, nullptr, 0, &why);
}

// A zako pool's world under `root`: the fixed camera at height `eye`, the background collision
// with the floor, the enemy manager and the player manager with its players skipped; the enemy
// manager.
inline CEnemyMgr* PoolWorld(MlTask* root, float eye) {
    FixedCamera(root, eye);
    new CBgColliMgr(root);
    auto* enemies = static_cast<CEnemyMgr*>(new_EnemyMgr(root));
    auto* players = static_cast<CPlayerMgr*>(new_PlayerMgr(root));
    for (CPlayer* p : players->players) p->m_flag |= kMlTaskSkipAll;
    Floor();
    return enemies;
}

// A projectiles' world under `root`: the fixed camera at height `eye`, the background and attack
// collision, the enemy manager and the player manager with its players skipped, player 0 in
// play with three lives; the enemy manager.
inline CEnemyMgr* ProjectileWorld(MlTask* root, float eye) {
    FixedCamera(root, eye);
    new CBgColliMgr(root);
    new_AttackColliMgr(root);
    auto* enemies = new CEnemyMgr(root);
    auto* players = static_cast<CPlayerMgr*>(new_PlayerMgr(root));
    for (CPlayer* p : players->players) p->m_flag |= kMlTaskSkipAll;
    players->players[0]->mode = kPlPlay;
    players->players[0]->life = 3;
    return enemies;
}

// Fills the zako pool with `type`: 32 across and 16 deep before the camera, facing it, in the
// states in turn.
inline void FillPool(CEnemyMgr* enemies, int type, const ENEMYSTATEDEF* states, int stateCount) {
    for (int i = 0; i < kEnemyZakoSlots; ++i) {
        SEnemyCreateParam p = {};
        p.id = i;
        p.type = type;
        p.state = states[i % stateCount];
        p.basePos[0] = float(i % 32) * 5.0f - 78.0f;
        p.basePos[2] = -(12.0f + float(i / 32) * 5.0f);
        p.rot[1] = KfArcTan2(-p.basePos[0], -p.basePos[2]) & 0xFFFF;
        enemies->CreateZako(&p);
    }
}

// One frame through every task phase; the sound requests of the frame are dropped.
inline void RunFrame(MlTaskSystem& tasks) {
    tasks.ExecPre();
    tasks.ExecMain();
    tasks.ExecDraw();
    tasks.ExecPost();
    tasks.ExecCleanUp();
    BankRig::FrameEnd();
    pSoundMgr->m_pendingCount = 0;
}

}  // namespace zakorig
