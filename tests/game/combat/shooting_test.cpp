// Shooting in the camera world: the aim ray, shots every 3 frames from the magazine, the
// off-screen reload, and the gun-ray scan against the background and the sorted bodies with
// its bullet marks and traces.
#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/director/mode_ctrl.h"
#include "renderer/qb_camera.h"
#include "tests/game/combat/combat_fixture.h"
#include "tools/colliwriter/colli_writer.h"
// Last: the GL world brings X11's headers, whose DestroyAll macro would rename a method.
#include "tests/game/camera/camera_fixture.h"
#undef DestroyAll

namespace {

class Shooting : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        if (!ready_) return;
        g_combatLog.clear();
        new CBgColliMgr(root_);
        m_attack = NewShootingWorld(root_, &m_gun);
    }
    void TearDown() override {
        CCollisionFileManage::DestroyAll();
        ModeCtrl_SetMainMode(0);
        CameraWorld::TearDown();
    }
    CPlayer& P() { return *pPlayerMgr->players[0]; }
    void Play() {
        P().mode = kPlCharaInit;
        P().Main();
        P().invincibleTimer = 0;
    }
    void Build(int id, const MeshCell& cell) {
        BgMeshWriter w;
        w.AddMesh(cell);
        const std::vector<uint8_t> mesh = w.Finish();
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        const char* why = "";
        ASSERT_EQ(CBgColliMgr::BuildMesh(id, mesh.data(), mesh.size(), &unit, nullptr, 0, &why), 1);
    }
    // One shot along the line through the Post scan.
    void Fire(ZvCollisionLine* line, ATKTYPE kind = ATKTYPE_LINE, int player = 0) {
        CAttackRequest req(player, line, kind);
        m_attack->ReqAttack(&req);
        m_attack->Scan();
    }
    int Marks(int kind) const {
        int n = 0;
        for (const CPlayerEffect* e : pPlayerMgr->bulletMarks) n += e && e->kind == kind;
        return n;
    }
    CAttackColliMgr* m_attack = nullptr;
    CGunMgr* m_gun = nullptr;
};

TEST_F(Shooting, TheAimRayAtTheScreenCentreLooksAlongTheCamera) {
    CAMERA_WORLD_OR_SKIP();
    KfVectorQXGL eye, world, view;
    ASSERT_EQ(P().GetTarget(5, 5, &eye, &world, nullptr, nullptr, &view), 1);
    EXPECT_EQ(eye.y, 5.0f);
    EXPECT_NEAR(world.z, -1.0f, 0.01f);
    EXPECT_NEAR(world.x, 0.0f, 0.02f);
    EXPECT_LT(view.z, 0.0f);
    m_gun->input[0].x = 255;
    P().GetTarget(5, 5, nullptr, &world, nullptr, nullptr, nullptr);
    EXPECT_GT(world.x, 0.3f) << "the right edge aims right";
}

// The aim ray through the gun's pixel meets the screen at that pixel as the scene is drawn: the
// perspective the renderer draws with carries the QX screen focus scale (set from the
// resolution as the program sets it), and so must the ray; at the centre, 160 px right of it
// and at the right edge, in both wide resolutions.
TEST_F(Shooting, TheAimRayMeetsTheScreenWhereTheGunPoints) {
    CAMERA_WORLD_OR_SKIP();
    QbScreen* screen = EnvMgr_GetEnvPtr(5)->GetScreen();
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    ASSERT_NE(screen, nullptr);
    float l, t, r, b, cx0, cy0;
    screen->GetRect(&l, &t, &r, &b);
    screen->GetCenter(&cx0, &cy0);
    const float aspect0 = camera->GetQXAspect(), focus0 = qxGetScreenFocusScale();
    for (const float w : {1280.0f, 1360.0f}) {
        const float h = 768.0f;
        screen->SetRect(0, 0, w, h);
        screen->SetCenter(w / 2, h / 2);
        camera->SetQXAspect(w / h);
        qxSetScreenFocusScale(h / 480.0f * 640.0f / w);
        const int offCentre = int(std::lround((w / 2 + 160.0f) * 255.0f / w));
        for (const int x : {128, offCentre, 255}) {
            m_gun->input[0].x = uint8_t(x);
            m_gun->input[0].y = 128;
            KfVectorQXGL world, view;
            ASSERT_EQ(P().GetTarget(5, 5, nullptr, &world, nullptr, nullptr, &view), 1);
            QXS_MATRIX proj;
            qxMakePerspectiveMatrix(&proj, camera->GetQXFovy(), camera->GetQXAspect(), camera->GetQXZNear(),
                                    camera->GetQXZFar());
            const float cw = proj.m[3] * view.x + proj.m[7] * view.y + proj.m[11] * view.z;
            const float px = w / 2 + (proj.m[0] * view.x + proj.m[4] * view.y + proj.m[8] * view.z) / cw * w / 2;
            const float py = h / 2 - (proj.m[1] * view.x + proj.m[5] * view.y + proj.m[9] * view.z) / cw * h / 2;
            EXPECT_NEAR(px, float(x) / 255.0f * w, 0.05f) << w << " x " << x;
            EXPECT_NEAR(py, 128.0f / 255.0f * h, 0.05f) << w << " x " << x;
        }
    }
    screen->SetRect(l, t, r, b);
    screen->SetCenter(cx0, cy0);
    camera->SetQXAspect(aspect0);
    qxSetScreenFocusScale(focus0);
}

// The manager's start and PlMgr_Init switch point light 0 off.
TEST_F(Shooting, ThePlayersLightGoesOutAtTheStartAndAtInit) {
    CAMERA_WORLD_OR_SKIP();
    new_LightMgr(root_);
    ASSERT_NE(pLightMgr, nullptr);
    const KfVectorQXGL at = {0, 0, 0, 1};
    auto lit = [] { return pLightMgr->m_scene[0].set[0].inUse; };
    ASSERT_EQ(pLightMgr->SetPointLight(0, 0, 1.0f, 1.0f, 1.0f, &at, 1.0f, 2.0f, 1, 0.0f), 1);
    ASSERT_EQ(lit(), 1);
    delete pPlayerMgr;
    new_PlayerMgr(root_);
    EXPECT_EQ(lit(), 0) << "the constructor";
    pLightMgr->SetPointLight(0, 0, 1.0f, 1.0f, 1.0f, &at, 1.0f, 2.0f, 1, 0.0f);
    PlMgr_Init();
    EXPECT_EQ(lit(), 0) << "PlMgr_Init";
}

TEST_F(Shooting, AHeldTriggerEmptiesTheMagazineOneShotEveryThreeFrames) {
    CAMERA_WORLD_OR_SKIP();
    Play();
    m_gun->input[0].trigger = 1;
    std::vector<int> shotFrames;
    for (int f = 0; f < 120; ++f) {
        P().Pre();
        P().Main();
        int lines = 0;
        for (const CAttackRequest& r : m_attack->m_Request) lines += r.m_Type == ATKTYPE_LINE;
        if (lines) shotFrames.push_back(f);
        EXPECT_LE(lines, 1);
        m_attack->m_Request.clear();
    }
    ASSERT_EQ(shotFrames.size(), 30u);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 3) << i;
    EXPECT_EQ(P().rounds, 0);
    EXPECT_EQ(P().stats[1][0], 30);
    // Off the screen with the trigger still held: a reload of 21 frames, then nothing until the
    // trigger is let go.
    m_gun->input[0].offScreen = 1;
    P().Main();
    EXPECT_EQ(P().reloadTimer, 21.0f);
    m_gun->input[0].offScreen = 0;
    for (int f = 0; f < 4; ++f) P().Main();
    EXPECT_EQ(P().reloadSoundDue, 0) << "the sound four frames in";
    for (int f = 0; f < 17; ++f) P().Main();
    EXPECT_EQ(P().rounds, 30);
    for (int f = 0; f < 10; ++f) P().Main();
    EXPECT_TRUE(m_attack->m_Request.empty() || m_attack->m_Request.back().m_Type != ATKTYPE_LINE);
    EXPECT_EQ(P().rounds, 30) << "held through the end: no shot";
    m_gun->input[0].trigger = 0;
    P().Main();
    m_gun->input[0].trigger = 1;
    P().Main();
    EXPECT_EQ(P().rounds, 29);
}

TEST_F(Shooting, DamageWhileHalfEmptyRefillsAtTheNextOffScreenFrame) {
    CAMERA_WORLD_OR_SKIP();
    Play();
    P().rounds = 15;
    ASSERT_EQ(pPlayerMgr->DamagePlayer(0, 1), 1);
    P().Main();
    EXPECT_EQ(P().rounds, 15);
    m_gun->input[0].offScreen = 1;
    P().Main();
    EXPECT_EQ(P().rounds, 30) << "no 21-frame wait";
    EXPECT_EQ(P().reloadTimer, 0.0f);
}

TEST_F(Shooting, TheBackgroundTakesMarksByMaterialAndTellsItsReceiver) {
    CAMERA_WORLD_OR_SKIP();
    // Nothing in 300 units: a trace flies on from the shot's origin.
    ZvCollisionLine up = {Vec(0, 5, 0), Vec(0, 1, 0)};
    Fire(&up, ATKTYPE_FICTITIOUS);
    EXPECT_EQ(Marks(0), 0);
    Fire(&up);
    ASSERT_EQ(Marks(0), 1);
    CPlayerEffect* trace = pPlayerMgr->bulletMarks[0];
    EXPECT_EQ(trace->life, 120.0f);
    KfVectorQXGL at;
    KfGetMatrixTranslation(&at, &trace->matrix);
    EXPECT_NEAR(at.y, 105.0f, 1e-3f) << "100 along the shot";
    trace->Main();
    KfGetMatrixTranslation(&at, &trace->matrix);
    EXPECT_NEAR(at.y, 120.0f, 1e-3f) << "15 a frame step";

    Build(0x10000, BgMeshWriter::Floor(400, 400, 0, 0));
    Build(0x20000, BgMeshWriter::Wall(-50, 50, 100, 0));
    ZvCollisionLine down = {Vec(10, 20, 0), Vec(0, -1, 0)};
    Fire(&down);
    EXPECT_EQ(Marks(2), 1) << "a floor";
    ZvCollisionLine left = {Vec(0, 5, 0), Vec(-1, 0, 0)};
    Fire(&left);
    EXPECT_EQ(Marks(1), 1) << "a wall";
    // A second shot at the same spot: its effect, no second decal.
    Fire(&left);
    int decals = 0;
    for (const CPlayerEffect* e : pPlayerMgr->bulletMarks) decals += e && e->kind == 1 && e->hasModel;
    EXPECT_EQ(Marks(1), 2);
    EXPECT_EQ(decals, 1);

    // Material 9 is passed through; material 12 makes no mark but its receiver hears the shooter.
    struct Owner : CColliHitMsg {
        std::vector<HitMsgParam> got;
        void ColliHitMsg(HitMsgParam* m) override { got.push_back(*m); }
    } owner;
    ZvVectorXYZ quad[4] = {{20, 0, -5}, {20, 10, -5}, {20, 0, 5}, {20, 10, 5}};
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    CBgColliMgr::QuadCollisionAdd(&unit, quad, 9, nullptr);
    ZvVectorXYZ quad2[4] = {{30, 0, 5}, {30, 10, 5}, {30, 0, -5}, {30, 10, -5}};
    CBgColliMgr::QuadCollisionAdd(&unit, quad2, 12, &owner);
    const int before = Marks(1) + Marks(2);
    ZvCollisionLine right = {Vec(0, 5, 0), Vec(1, 0, 0)};
    Fire(&right, ATKTYPE_LINE, 1);
    EXPECT_EQ(Marks(1) + Marks(2), before) << "no mark on 12";
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].kind, 0);
    EXPECT_EQ(owner.got[0].player, 1);
    EXPECT_EQ(owner.got[0].dir[0], 1.0f);
    EXPECT_FLOAT_EQ(owner.got[0].pos[0], 30.0f);
}

TEST_F(Shooting, BodiesTakeTheShotOnlyInFrontOfTheBackground) {
    CAMERA_WORLD_OR_SKIP();
    HitShapeWriter w;
    w.Sphere(4, {0, 0, 0, 1}, 2.0f);
    w.SetNodes({0, 0, 0, 0, 5});
    const std::vector<uint8_t> file = w.Finish();
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), 3), 1);
    // A model body without a model: its shapes stand on its base matrix (the renderer's object
    // manager of this world owns every real model, so none is made on the stack here).
    LoggingChara behind("behind", {Vec(0, 5, -60), Vec(0, 5, -60), 1.0f}, 3);
    Build(0x10000, BgMeshWriter::Wall(-40, 50, 100, 0));  // facing +x, does not block -z shots
    MeshCell wall;
    wall.groups.push_back(BgMeshWriter::Strip({{-20, 0, -40}, {20, 0, -40}, {-20, 20, -40}, {20, 20, -40}}));
    Build(0x20000, wall);
    ZvCollisionLine ahead = {Vec(0, 5, 0), Vec(0, 0, -1)};
    Fire(&ahead);
    EXPECT_TRUE(g_combatLog.empty()) << "the sphere stands behind the wall";
    EXPECT_EQ(Marks(1), 1);

    // In front of the wall, a capsule part and the model body: a real shot takes the part,
    // a fictitious one passes it and reaches the model body with kind 5.
    CBgColliMgr::DestroyBgCollisionAll();
    LoggingBody part("part", {Vec(0, 0, -20), Vec(0, 10, -20), 1.0f}, kBodyPart);
    Fire(&ahead);
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "part");
    EXPECT_EQ(g_combatLog[0].msg.part, 0);
    EXPECT_EQ(g_combatLog[0].msg.hitSe, 0);
    g_combatLog.clear();
    Fire(&ahead, ATKTYPE_FICTITIOUS);
    ASSERT_EQ(g_combatLog.size(), 1u);
    EXPECT_EQ(g_combatLog[0].to, "behind");
    EXPECT_EQ(g_combatLog[0].msg.kind, 5);
    EXPECT_EQ(g_combatLog[0].msg.part, 4);
    EXPECT_EQ(g_combatLog[0].msg.hitSe, 5);
    EXPECT_EQ(g_combatLog[0].msg.noPoint, 0);
    EXPECT_NEAR(g_combatLog[0].msg.pos[2], -58.0f, 1e-3f) << "where the ray enters the sphere";
    EXPECT_NEAR(g_combatLog[0].msg.norm[2], 1.0f, 1e-3f) << "back toward the shooter";
}

TEST_F(Shooting, AFullSetOfMarksGivesWayByLeastLife) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL n = Vec(0, 1, 0);
    for (int i = 0; i < kBulletMarkSlots; ++i) {
        const KfVectorQXGL p = Vec(float(i), 0, 0);
        ASSERT_NE(PlayerEffectPlace(2, &p, &n), nullptr);
    }
    pPlayerMgr->bulletMarks[40]->life = 7.0f;
    CPlayerEffect* old = pPlayerMgr->bulletMarks[40];
    const KfVectorQXGL p = Vec(500, 0, 0);
    CPlayerEffect* fresh = PlayerEffectPlace(3, &p, &n);
    EXPECT_EQ(pPlayerMgr->bulletMarks[40], fresh);
    EXPECT_TRUE(old->IsKilled());
    EXPECT_EQ(old->slot, nullptr);
}

}  // namespace
