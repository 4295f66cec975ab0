// The Post-phase collision work of a full stage: 512 enemies of 24 hit shapes on their node
// matrices built and sorted from the camera, 60 explosions with their line of sight, the push
// scan over every pair, 500 line tests against the background and 60 gun shots through the
// gun-ray scan, against the 16.7 ms frame and with what a frame allocates once the stores have
// grown; and the push scan alone over a settled crowd.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/frame_report.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

constexpr int kEnemies = 512;
constexpr int kShapes = 24;
constexpr int kExplosions = 60;
constexpr int kLines = 500;
constexpr int kShots = 60;
constexpr int kKind = 1;

// An enemy: a model body on a 32 × 16 grid, its nodes in one shared matrix shot.
class Enemy : public CCharaCollision {
public:
    Enemy(float x, float z, QbObject3D** model, QbQxMatrixShot** shot)
        : CCharaCollision(&m_base, &m_capsule, model, shot, kKind) {
        KfUnitMatrix(&m_base);
        const KfVectorQXGL at = {x, 0, z, 1};
        KfTranslateMatrix(&m_base, &m_base, &at);
        m_capsule = {{x, 0, z, 1}, {x, 16, z, 1}, 2.0f};
    }
    void ColliHitMsg(HitMsgParam* msg) override { m_hits += msg->kind == 0; }
    KfMatrixQXGL m_base;
    ZvCollisionCapsule m_capsule;
    int m_hits = 0;
};

std::vector<uint8_t> EnemyFile() {
    HitShapeWriter w;
    const HitVec o = {0, 0, 0, 1};
    for (int i = 0; i < kShapes; ++i) {
        const float y = float(i % 8) * 2;
        switch (i % 4) {
        case 0: w.Capsule(i, {0, y, 0, 1}, o, {0, 2, 0, 1}, 0.8f, 1.8f, {0, 1, 0, 1}); break;
        case 1: w.Sphere(i, {0, y, 0, 1}, 1.0f); break;
        case 2: w.Tri(i, {0, y, 0, 1}, o, {1, 0, 0, 1}, {0, 1, 0, 1}, 0.8f, {0.5f, 0.5f, 0, 1}); break;
        default: w.Rect(i, {0, y, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, 1, o, 1, o); break;
        }
    }
    std::vector<int32_t> se(kShapes, 1);
    w.SetNodes(se);
    return w.Finish();
}

// A 400 × 400 floor of 800 triangles in 16 cells of 25 quads each, and two walls.
std::vector<uint8_t> StageMesh() {
    BgMeshWriter w(true);
    w.SetBounds({0, 0, 0}, 600);
    for (int ci = 0; ci < 4; ++ci)
        for (int cj = 0; cj < 4; ++cj) {
            MeshCell c;
            c.centre = {-150 + ci * 100.0f, 0, -150 + cj * 100.0f};
            c.radius = 72;
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 5; ++j) {
                    const float x0 = -200 + ci * 100.0f + i * 20.0f, z0 = -200 + cj * 100.0f + j * 20.0f;
                    c.groups.push_back(
                        BgMeshWriter::Strip({{x0, 0, z0}, {x0, 0, z0 + 20}, {x0 + 20, 0, z0}, {x0 + 20, 0, z0 + 20}}));
                }
            w.AddMesh(c);
        }
    for (float x : {-200.0f, 200.0f}) {
        MeshCell wall = BgMeshWriter::Wall(x, 40, 400, 0);
        w.AddMesh(wall);
    }
    return w.Finish();
}

void BM_CombatPostScanFullStage(benchmark::State& state) {
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    // The game camera, so that shapes sort and shots find their entry points.
    CamMgrInit();
    new_CamCtrlMgr(root);
    if (QbCamera* cam = CamMgr_GetCameraPtr(5)) {
        cam->SetPosition(0.0f, 20.0f, -300.0f);
        cam->SetTarget(0.0f, 20.0f, 0.0f);
    }
    new CBgColliMgr(root);
    CAttackColliMgr* attack = new CAttackColliMgr(root);
    CBodyColliMgr* body = new CBodyColliMgr(root);
    const std::vector<uint8_t> file = EnemyFile(), mesh = StageMesh();
    CCollisionFileManage::CreateFromBlock(file.data(), file.size(), kKind);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    const char* why = "";
    CBgColliMgr::BuildMesh(0x10000, mesh.data(), mesh.size(), &unit, nullptr, 0, &why);

    std::vector<uint8_t> shotBytes(sizeof(QbQxMatrixShot) + sizeof(KfMatrixQXGL) * kShapes);
    QbQxMatrixShot* shot = reinterpret_cast<QbQxMatrixShot*>(shotBytes.data());
    shot->nodeCount = kShapes;
    shot->matricesAt = shot->paletteAt = shot->hideAt = shot->statusAt = sizeof(QbQxMatrixShot);
    for (int i = 0; i < kShapes; ++i) KfUnitMatrix(&shot->Matrices()[i]);
    QbObject3D model;
    QbObject3D* modelHandle = &model;
    std::vector<std::unique_ptr<Enemy>> enemies;
    for (int i = 0; i < kEnemies; ++i)
        enemies.emplace_back(new Enemy(-160 + (i % 32) * 10.0f, -80 + (i / 32) * 10.0f, &modelHandle, &shot));

    std::vector<ZvCollisionSphere> blasts(kExplosions);
    for (int i = 0; i < kExplosions; ++i) blasts[size_t(i)] = {{-150 + i * 5.0f, 4, float(i % 16) * 10 - 75, 1}, 20.0f};
    std::vector<ZvCollisionLine> lines(kLines);
    for (int i = 0; i < kLines; ++i) lines[size_t(i)] = {{float(i % 50) * 8 - 200, 30, float(i / 50) * 40 - 190, 1}, {7, -300, 3, 0}};
    const KfVectorQXGL eye = {0, 20, -300, 1};
    // Shots from the camera at enemies across the grid (some through the crowd, some past it).
    std::vector<ZvCollisionLine> shots(kShots);
    for (int i = 0; i < kShots; ++i) {
        const KfVectorQXGL at = {-160.0f + float(i % 30) * 11.0f, float(i % 8) * 2.0f, -80.0f + float(i / 30) * 70.0f, 1};
        shots[size_t(i)] = {eye, at - eye};
    }
    int lineHits = 0;
    auto frame = [&] {
        for (ZvCollisionSphere& b : blasts) {
            CAttackRequest req(0, &b, 1);
            attack->ReqAttack(&req);
        }
        for (ZvCollisionLine& l : lines) lineHits += CBgColliMgr::CheckCollision(&l, 1, eColOrder_1, 1);
        for (ZvCollisionLine& l : shots) {
            CAttackRequest req(0, &l);
            attack->ReqAttack(&req);
        }
        attack->SetPartsCollision();
        attack->SortCollision(&eye);
        attack->ScanQueue();
        body->Scan();
    };
    ZvBenchRunFrames(state, "per_enemy_ns", kEnemies, frame);
    state.counters["line_hits/frame"] = double(lineHits) / double(state.iterations() + 1);
    int hits = 0;
    for (const auto& e : enemies) hits += e->m_hits;
    state.counters["damage_msgs/frame"] = double(hits) / double(state.iterations() + 1);
    enemies.clear();
    CCollisionFileManage::DestroyAll();
    delete root;
    CamMgrExit();
}
BENCHMARK(BM_CombatPostScanFullStage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The push scan over a crowd as the game leaves it: 512 zombie capsules (radius 4.5 on a short
// upright segment) settled about one diameter apart, jostled a little each frame, so thousands
// of pairs touch or nearly touch.
class Zombie : public CCharaCollision {
public:
    Zombie(float x, float z) : CCharaCollision(&m_base, &m_capsule, kNoModelMark, nullptr, kKind) {
        m_base = {};
        m_capsule = {{x, 4.1f, z, 1}, {x, 3.9f, z, 1}, 4.5f};
    }
    void ColliHitMsg(HitMsgParam* msg) override { m_pushes += msg->kind == 1; }
    KfMatrixQXGL m_base;
    ZvCollisionCapsule m_capsule;
    int m_pushes = 0;
};

void BM_PushScanCrowd(benchmark::State& state) {
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    CBodyColliMgr* body = new CBodyColliMgr(root);
    std::vector<std::unique_ptr<Zombie>> crowd;
    uint32_t seed = 3;
    auto next = [&seed] { return float((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f; };
    for (int i = 0; i < kEnemies; ++i)
        crowd.emplace_back(new Zombie(float(i % 32) * 8.8f + next(), float(i / 32) * 8.8f + next()));
    int frameNo = 0;
    auto frame = [&] {
        for (auto& z : crowd) {
            const float dx = (next() - 0.5f) * 0.1f, dz = (next() - 0.5f) * 0.1f;
            z->m_capsule.start.x += dx, z->m_capsule.end.x += dx;
            z->m_capsule.start.z += dz, z->m_capsule.end.z += dz;
        }
        body->Scan();
        ++frameNo;
    };
    ZvBenchRunFrames(state, "per_body_ns", kEnemies, frame);
    int pushes = 0;
    for (const auto& z : crowd) pushes += z->m_pushes;
    state.counters["pushes/frame"] = double(pushes) / double(frameNo);
    crowd.clear();
    delete root;
}
BENCHMARK(BM_PushScanCrowd)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
