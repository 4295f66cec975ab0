// Collision managers under a task root, bodies that log the messages they get, and a matrix
// shot built by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/hit_shape.h"
#include "game/combat/player_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

struct LoggedMsg {
    std::string to;
    HitMsgParam msg;
};
extern std::vector<LoggedMsg> g_combatLog;

inline KfVectorQXGL Vec(float x, float y, float z) { return {x, y, z, 1.0f}; }

inline KfMatrixQXGL AtPoint(float x, float y, float z) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL v = Vec(x, y, z);
    KfTranslateMatrix(&m, &m, &v);
    return m;
}

// The shapes a test body owns, made before the body that points at them.
struct BodyShapes {
    explicit BodyShapes(const ZvCollisionCapsule& c) : m_capsule(c) {
        KfVectorQXGL mid = c.start + c.end;
        mid.Mul(0.5f);
        m_base = AtPoint(mid.x, mid.y, mid.z);
    }
    ZvCollisionCapsule m_capsule;
    KfMatrixQXGL m_base;
};

// A capsule body that logs its messages under its name.
class LoggingBody : public BodyShapes, public CCharaCollision {
public:
    LoggingBody(std::string name, ZvCollisionCapsule capsule, int kind)
        : BodyShapes(capsule), CCharaCollision(&m_capsule, kind), m_name(std::move(name)) {}
    void ColliHitMsg(HitMsgParam* msg) override { g_combatLog.push_back({m_name, *msg}); }
    std::string m_name;
};

// A model body (a character) that logs its messages; its base matrix stands at its middle.
class LoggingChara : public BodyShapes, public CCharaCollision {
public:
    LoggingChara(std::string name, ZvCollisionCapsule capsule, int kind, QbObject3D** model = kNoModelMark,
                 QbQxMatrixShot** shot = nullptr)
        : BodyShapes(capsule), CCharaCollision(&m_base, &m_capsule, model, shot, kind), m_name(std::move(name)) {}
    void ColliHitMsg(HitMsgParam* msg) override { g_combatLog.push_back({m_name, *msg}); }
    std::string m_name;
};

inline ZvCollisionCapsule Capsule(KfVectorQXGL a, KfVectorQXGL b, float r) { return {a, b, r}; }
// A standing capsule of radius 1 from y 0 to 4 at (x, z).
inline ZvCollisionCapsule Standing(float x, float z) { return {Vec(x, 0, z), Vec(x, 4, z), 1.0f}; }

// A matrix shot of n identity nodes whose matrices a test sets.
struct HandShot {
    explicit HandShot(int n) : bytes(sizeof(QbQxMatrixShot) + sizeof(KfMatrixQXGL) * size_t(n)) {
        shot = reinterpret_cast<QbQxMatrixShot*>(bytes.data());
        shot->nodeCount = n;
        shot->paletteCount = 0;
        shot->matricesAt = shot->paletteAt = shot->hideAt = shot->statusAt = sizeof(QbQxMatrixShot);
        for (int i = 0; i < n; ++i) KfUnitMatrix(&shot->Matrices()[i]);
    }
    std::vector<uint8_t> bytes;
    QbQxMatrixShot* shot;
};

// A stage-1 boss body at the origin whose hit shapes (a hit-shape file) are on the joint list,
// placed and sorted from (0, 0, -20) for this frame's joint checks.
struct JointBody {
    JointBody(CAttackColliMgr* attack, const std::vector<uint8_t>& file)
        : created(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), kBodyStage1Boss)),
          boss("boss", Standing(0, 0), kBodyStage1Boss, &handle) {
        boss.m_base = AtPoint(0, 0, 0);
        AttackColliMgr_PreCalcVsJoint();
        const KfVectorQXGL eye = Vec(0, 0, -20);
        attack->SortCollisionVsJoint(&eye);
    }
    int created;
    QbObject3D model;
    QbObject3D* handle = &model;
    LoggingChara boss;
};

class Combat : public ::testing::Test {
protected:
    void SetUp() override {
        g_combatLog.clear();
        m_root = new MlTask(&m_system);
        m_bg = new CBgColliMgr(m_root);
        m_attack = new CAttackColliMgr(m_root);
        m_body = new CBodyColliMgr(m_root);
    }
    void TearDown() override {
        CCollisionFileManage::DestroyAll();
        delete m_root;
        EXPECT_EQ(g_pCAttackColliMgr, nullptr);
        EXPECT_EQ(g_pCBodyColliMgr, nullptr);
    }
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
    CBgColliMgr* m_bg = nullptr;
    CAttackColliMgr* m_attack = nullptr;
    CBodyColliMgr* m_body = nullptr;
};

// A game in play for the shooting tests: main mode 8, the game camera at (0, 5, 0) looking
// down -z, the attack and body collision managers, the gun manager with both guns at the
// screen centre and the player manager. Returns the attack manager.
inline CAttackColliMgr* NewShootingWorld(MlTask* root, CGunMgr** gun) {
    ModeCtrl_SetMainMode(8);
    new_CamCtrlMgr(root);
    QbCamera* cam = CamMgr_GetCameraPtr(5);
    cam->SetPosition(0.0f, 5.0f, 0.0f);
    cam->SetTarget(0.0f, 5.0f, -100.0f);
    CAttackColliMgr* attack = new CAttackColliMgr(root);
    new CBodyColliMgr(root);
    *gun = static_cast<CGunMgr*>(new_GunMgr(root));
    new_PlayerMgr(root);
    for (CGunMgr::INPUT_SET& in : (*gun)->input) in.x = in.y = 128;
    return attack;
}
