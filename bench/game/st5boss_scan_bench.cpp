// The Post-phase scan of the stage-5 boss's fight at its fullest: 60 gun shots from the camera
// against the boss's capsule, the 36 triangles of its cloak (hanging behind it, wider than the
// body) over 35 points that sway every frame, and 64 missiles round it, against the 16.7 ms
// frame and with what a frame allocates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/chara_collision.h"
#include "renderer/qb_camera.h"

namespace {

constexpr int kShots = 60;
constexpr int kMissiles = 64;
constexpr float kBossZ = 180.0f, kBossY = 60.0f;

// An upright capsule body that counts the shots it is given.
class Target : public CCharaCollision {
public:
    Target(const KfVectorQXGL& at, float half, float radius)
        : CCharaCollision(&m_capsule, kBodyPart),
          m_capsule{{at.x, at.y - half, at.z, 1}, {at.x, at.y + half, at.z, 1}, radius} {}
    void ColliHitMsg(HitMsgParam* msg) override { m_hits += msg->kind == kHitMsgDamage; }
    ZvCollisionCapsule m_capsule;
    int m_hits = 0;
};

// A cloak triangle that counts the shots it stops.
class CloakTriangle : public CCharaCollisionSt5Boss {
public:
    using CCharaCollisionSt5Boss::CCharaCollisionSt5Boss;
    void ColliHitMsg(HitMsgParam* msg) override {
        CCharaCollisionSt5Boss::ColliHitMsg(msg);
        ++m_hits;
    }
    int m_hits = 0;
};

// The cloak's points: five rows of six hanging behind the body, and the row ends beside them.
void PlaceCloak(KfVectorQXGL (&p)[kSt5CloakPoints], float phase) {
    for (int i = 0; i < kSt5CloakPoints; ++i) {
        const int row = i < 30 ? i / 6 : i - 30, column = i < 30 ? i % 6 : 6;
        const float sway = 2.0f * std::sin(phase + 0.6f * float(row) + 0.3f * float(column));
        p[i] = {-15.0f + 6.0f * float(column) + sway, kBossY + 10.0f - 7.0f * float(row), kBossZ + 8.0f + sway, 1.0f};
    }
}

void BM_St5BossPostScan(benchmark::State& state) {
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    CamMgrInit();
    new_CamCtrlMgr(root);
    if (QbCamera* cam = CamMgr_GetCameraPtr(5)) {
        cam->SetPosition(0.0f, 0.0f, 0.0f);
        cam->SetTarget(0.0f, kBossY, kBossZ);
    }
    CAttackColliMgr* attack = new CAttackColliMgr(root);
    AttackColliMgr_SetShotLength(kSt5ShotLength);
    std::unique_ptr<Target> boss(new Target({0.0f, kBossY, kBossZ, 1.0f}, 10.0f, 15.0f));
    std::vector<std::unique_ptr<Target>> missiles;
    for (int i = 0; i < kMissiles; ++i) {
        const float a = float(i) * 0.0982f;
        missiles.emplace_back(
            new Target({60.0f * std::cos(a), kBossY + float(i % 8) * 4.0f - 16.0f, kBossZ - 60.0f + 30.0f * std::sin(a), 1.0f},
                       2.0f, 3.0f));
    }
    KfVectorQXGL points[kSt5CloakPoints];
    PlaceCloak(points, 0.0f);
    std::vector<std::unique_ptr<CloakTriangle>> cloak;
    for (const auto& t : kSt5CloakTriangle) cloak.emplace_back(new CloakTriangle(&points[t[0]], &points[t[1]], &points[t[2]]));
    // Shots spread over the boss, its cloak and the missiles round it.
    const KfVectorQXGL eye = {0, 0, 0, 1};
    std::vector<ZvCollisionLine> shots(kShots);
    for (int i = 0; i < kShots; ++i) {
        const KfVectorQXGL at = {-60.0f + float(i % 12) * 10.0f, kBossY - 20.0f + float(i / 12) * 10.0f, kBossZ, 1};
        shots[size_t(i)] = {eye, at - eye};
    }
    float phase = 0.0f;
    auto frame = [&] {
        phase += 0.1f;
        PlaceCloak(points, phase);
        for (ZvCollisionLine& l : shots) {
            CAttackRequest req(0, &l);
            attack->ReqAttack(&req);
        }
        attack->SetPartsCollision();
        attack->SortCollision(&eye);
        attack->ScanQueue();
    };
    ZvBenchRunFrames(state, "per_shot_ns", kShots, frame);
    int missileHits = 0;
    for (const auto& m : missiles) missileHits += m->m_hits;
    const double frames = double(state.iterations() + 1);
    state.counters["boss_hits/frame"] = double(boss->m_hits) / frames;
    state.counters["missile_hits/frame"] = double(missileHits) / frames;
    int cloakHits = 0;
    for (const auto& t : cloak) cloakHits += t->m_hits;
    state.counters["cloak_hits/frame"] = double(cloakHits) / frames;
    cloak.clear();
    missiles.clear();
    boss.reset();
    AttackColliMgr_SetShotLength(kSt5ShotLengthAfter);
    delete root;
    CamMgrExit();
}
BENCHMARK(BM_St5BossPostScan)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
