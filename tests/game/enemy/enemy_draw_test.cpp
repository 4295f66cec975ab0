// Enemy drawing into the recording environments and on screen, the pattern animation, and
// riding a turning vehicle.
#include "tests/game/enemy/zako_fixture.h"

#include <GL/gl.h>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/stage/mount_obj.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"

namespace zakotest {
namespace {

// A vehicle turned about y by `yaw` at `at`; it reports its goal reached when told.
class Vehicle : public CMountObj {
public:
    using CMountObj::CMountObj;
    KfMatrixQXGL GetMountMatrix(int) override {
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        KfTranslateMatrix(&m, &m, &at);
        KfRotateMatrixY(&m, &m, yaw);
        return m;
    }
    int IsReach(int) override { return reached; }
    int IsEnd() override { return ended; }
    int yaw = 0;
    KfVectorQXGL at = {0, 0, 0, 1};
    int reached = 0, ended = 0;
};

class EnemyDraw : public ZakoWorld {
protected:
    // The model entries this frame's Draw of `z` added to environment `env`.
    static std::vector<QbEnvEntryModel*> Drawn(CEnemyBase* z, int env) {
        QbEnv* e = EnvMgr_GetEnvPtr(env);
        const int before = e->GetEntryCount();
        z->Draw();
        std::vector<QbEnvEntryModel*> out;
        for (int i = before; i < e->GetEntryCount(); ++i)
            out.push_back(static_cast<QbEnvEntryModel*>(e->GetEntry(i)->work->data));
        return out;
    }
    Vehicle* PlaceVehicle(int id) {
        SArticleCreateParam r = Record(9, 0, 126, -1);
        r.id = id;
        return Place<Vehicle>(r);
    }
};

TEST_F(EnemyDraw, AnEnemyIsDrawnOnceItHasAppearedAndNotWhileHidden) {
    ZAKO_WORLD_OR_SKIP();
    SEnemyCreateParam p = Spawn();
    p.appearTime = 30.0f;
    CZakoHuman* z = Make(p);
    for (int f = 0; f < 30; ++f) {
        EXPECT_TRUE(Drawn(z, 5).empty()) << f;
        Step();
    }
    EXPECT_EQ(z->lifeTime, 30.0f);
    EXPECT_EQ(Drawn(z, 5).size(), 1u);
    z->hidden = 1;
    EXPECT_TRUE(Drawn(z, 5).empty());
}

TEST_F(EnemyDraw, AlphaAndTheEnvironmentFollowTheEnemy) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    Step();
    struct Case {
        int crossFade;
        float alpha;
    };
    for (const Case c : {Case{1, -0.5f}, Case{0, -0.5f}, Case{1, 0.0f}}) {
        z->crossFadeEnv = c.crossFade;
        z->drawAlpha = c.alpha;
        const int env = c.crossFade ? 5 : 4, other = c.crossFade ? 4 : 5;
        const int otherBefore = EnvMgr_GetEnvPtr(other)->GetEntryCount();
        const std::vector<QbEnvEntryModel*> drawn = Drawn(z, env);
        ASSERT_EQ(drawn.size(), 1u) << c.crossFade;
        EXPECT_EQ(EnvMgr_GetEnvPtr(other)->GetEntryCount(), otherBefore) << "nothing in the other environment";
        const QbAttribute* a = drawn[0]->attribute;
        EXPECT_EQ(a->control & kQbAttrDiffuse2, kQbAttrDiffuse2);
        EXPECT_EQ((a->control & kQbAttrAlpha) != 0, c.alpha != 0.0f) << c.alpha;
        if (c.alpha != 0.0f) {
            EXPECT_FLOAT_EQ(a->color[3], 0.5f);
        }
        // Afterwards the same environment is back to plain drawing.
        const QbAttribute* now = EnvMgr_GetEnvPtr(env)->GetAttribute();
        EXPECT_EQ(now->control & (kQbAttrAlpha | kQbAttrDiffuse2), 0u);
        EXPECT_EQ(now->color[3], 1.0f);
    }
}

TEST_F(EnemyDraw, AZombieAtHalfAlphaBlendsOverWhatIsBehindIt) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    // Hidden, opaque, at half alpha.
    uint32_t seen[3] = {};
    for (int i = 0; i < 3; ++i) {
        z->hidden = i == 0;
        z->drawAlpha = i == 2 ? -0.5f : 0.0f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        QbSystemBeginFrame();
        g_EnvMgr->SetRykCamera(-1);
        Step();
        tasks_->ExecDraw();
        g_EnvMgr->RenderEnv(-1);
        tasks_->ExecPost();
        glFinish();
        QbSystemEndFrame();
        seen[i] = Pixel(int(width_) / 2, int(height_) / 2);
    }
    EXPECT_NE(seen[0], seen[1]) << "the body covers the centre";
    for (int shift : {16, 8, 0}) {
        const int behind = int(seen[0] >> shift) & 0xFF, red = int(seen[1] >> shift) & 0xFF;
        EXPECT_NEAR(int(seen[2] >> shift) & 0xFF, (behind + red) / 2, 2) << std::hex << seen[2] << " channel " << shift;
    }
}

TEST_F(EnemyDraw, APatternAdvancesBySpeedAndAnEmptyListStandsStill) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    QbObject3D* models[6];
    for (QbObject3D*& m : models) m = DataMgr_DuplicateObject3D(193, 0);
    QbObject3D* first = z->m_partModel[0];
    z->patModels = models;
    z->patEnable = 1;
    z->patCount = 0;
    Step();
    EXPECT_EQ(z->m_partModel[0], first) << "no count, no animation";
    z->patCount = 6;
    z->patSpeed = 2.5f;
    Step();
    EXPECT_EQ(z->patIndex, 2);
    EXPECT_FLOAT_EQ(z->patPhase, 0.5f);
    EXPECT_EQ(z->m_partModel[0], models[2]);
    EXPECT_EQ(z->GetDispModel(), models[2]);
    Step();
    EXPECT_EQ(z->patIndex, 4);
    EXPECT_FLOAT_EQ(z->patPhase, 1.0f) << "exactly 1.0 does not advance";
    // The destructor puts the first model back; the list stays the test's.
    z->Vanish();
    Step();
    for (QbObject3D* m : models) m->Destroy();
}

TEST_F(EnemyDraw, ARiderKeepsItsQuarterTurnOnATurningVehicleAndGetsOffOnReach) {
    ZAKO_WORLD_OR_SKIP();
    Vehicle* v = PlaceVehicle(40);
    ASSERT_NE(v, nullptr);
    v->at = {10, 0, 0, 1};
    SEnemyCreateParam p = Spawn(0, kEnemyFlagRide | kEnemyFlagRideTurn | kEnemyFlagAlight);
    p.rot[1] = 16384;
    p.basePos[0] = 5.0f;  // on the vehicle: 5 ahead of its mount point along its x
    p.mount[0] = 40;
    CZakoHuman* z = Make(p);
    ASSERT_EQ(z->riding, 1);
    EXPECT_EQ(v->RideGetNum(), 1);
    // Vehicle rotations are taken as x, y, z angles and added component-wise: a pure turn
    // within a quarter either way keeps the rider's own quarter turn.
    for (int yaw : {0, 8192, 16384, 60000}) {
        v->yaw = yaw;
        Step();
        EXPECT_NEAR(z->rot.y, (yaw + 16384) & 0xFFFF, 1) << yaw;
        KfVectorQXGL expect = {5, 0, 0, 1};
        const KfMatrixQXGL m = v->GetMountMatrix(0);
        KfCalcPoint(&expect, &m, &expect);
        EXPECT_NEAR(z->basePos.x, expect.x, 1e-3f) << yaw;
        EXPECT_NEAR(z->basePos.z, expect.z, 1e-3f) << yaw;
    }
    EXPECT_EQ(z->mountRideTime, 4.0f) << "a frame step for each frame ridden";
    v->reached = 1;
    Step();
    EXPECT_EQ(z->mountReached, 1);
    EXPECT_EQ(z->riding, 0);
    EXPECT_EQ(v->RideGetNum(), 0);
    Step();
    EXPECT_EQ(z->mountRideTime, 5.0f) << "off the vehicle, no more";
    // A second ride counts its own time, and its vehicle's end from its own start.
    v->reached = 0;
    v->ended = 1;
    ASSERT_EQ(z->MountRideRequest(40, 0, 0), 1);
    Step();
    EXPECT_EQ(z->mountRideTime, 1.0f);
    EXPECT_EQ(z->mountEndTime, 1.0f);
    v->ended = 0;
    z->MountAlight();
    ASSERT_EQ(z->MountRideRequest(40, 0, 0), 1);
    Step();
    EXPECT_EQ(z->mountRideTime, 1.0f);
    EXPECT_EQ(z->mountEndTime, 0.0f);
    z->MountAlight();
    // No such vehicle: no ride.
    SEnemyCreateParam none = p;
    none.mount[0] = 41;
    EXPECT_EQ(Make(none)->riding, 0);
}

}  // namespace
}  // namespace zakotest
