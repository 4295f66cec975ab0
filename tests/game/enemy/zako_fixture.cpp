// The zombies' world.
#include "tests/game/enemy/zako_fixture.h"

#include "framework/task/ml_task.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/data_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_container.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace zakotest {

// Builds and takes down the world the zombie tests run in. SetUp writes the model and motion
// banks, then points the zombies' questions about stage, scene and violence at these statics and
// collects their effects in s_effects. Mesh and Floor add background collision, and Step runs a
// frame's task phases. The settled counts compare what lives before and after a run of cycles.
// Being static, these values outlast a test, so SetUp resets them.
int ZakoWorld::s_stage = 0, ZakoWorld::s_scene = 0, ZakoWorld::s_violence = 1;
std::vector<PlayedEffect> ZakoWorld::s_effects;

KfVectorQXGL SkeletonOffset(int node) {
    const KfVectorLike o = DtZombieSkeletonOffset(node);
    return {o.x, o.y, o.z, 1.0f};
}

namespace {

std::vector<uint8_t> Body(const SZakoPartsRow& row, int meshes, const float (&rgba)[4]) {
    return DtZombieBody(row.bone, row.boneCount, meshes, rgba);
}

// Two linear keys carry the hips from z = 0 to `ahead` at constant height. Walk(30, 6) therefore
// moves 6 / 30 = 0.2 for each motion frame.
std::vector<uint8_t> Walk(float end, float ahead) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, end,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1,
                                          {{0.0f, {0, kHipsHeight, 0}}, {end, {0, kHipsHeight, ahead}}})});
    return w.Finish();
}

}  // namespace

void ZakoFrameEnd() {
    QbSystemEndFrame();
    DataMgr_FrameEnd();
}

ZakoLiveCount ZakoSettledCount() {
    for (int i = 0; i < 2; ++i) ZakoFrameEnd();
    ZakoLiveCount c;
    ZvArenaGetStats(&c.arena);
    c.containers = QbObjectManagerGetContainerCount();
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(QbObjectManagerGetDestroyedContainerCount(), 0);
    return c;
}

void ExpectCyclesLeaveNothing(int count, const std::function<bool(int)>& cycle) {
    const ZakoLiveCount before = ZakoSettledCount();
    for (int n = 0; n < count; ++n)
        if (!cycle(n)) {
            // A failed cycle ends the run without comparing the counts: it may have stopped
            // halfway, and its leftovers would only add misleading failures.
            ADD_FAILURE() << "cycle " << n;
            return;
        }
    const ZakoLiveCount after = ZakoSettledCount();
    EXPECT_EQ(after.containers, before.containers);
    EXPECT_EQ(after.arena.liveBlocks, before.arena.liveBlocks);
    EXPECT_EQ(after.arena.used, before.arena.used);
}

SEnemyCreateParam Spawn(int type, uint32_t flag, KfVectorQXGL at) {
    SEnemyCreateParam p = {};
    p.id = 1;
    p.type = type;
    p.state = ZXALL_WAIT;
    p.flag = flag;
    p.basePos[0] = at.x;
    p.basePos[1] = at.y;
    p.basePos[2] = at.z;
    return p;
}

// The direction is passed on as given, not normalised, so a blast can carry its distance in it.
// `other` stays empty; a test of a touching neighbour fills it in itself.
HitMsgParam Hit(int node, float dx, float dy, float dz, int player, int kind) {
    HitMsgParam h = {};
    h.kind = kind;
    h.player = player;
    h.dir[0] = dx;
    h.dir[1] = dy;
    h.dir[2] = dz;
    h.part = node;
    return h;
}

void ZakoWorld::SetUp() {
    StageWorld::SetUp();
    if (!ready_) return;
    s_stage = s_scene = 0;
    s_violence = 1;
    s_effects.clear();
    // Starts from the game's own world and replaces four entries. The lambdas read the statics
    // when called, so a test can change s_stage or s_violence after SetUp.
    world_ = ZakoGameWorld();
    world_.stageNo = [] { return s_stage; };
    world_.sceneNo = [] { return s_scene; };
    world_.violenceLevel = [] { return s_violence; };
    world_.effect = [](CZakoBase*, int group, int effect, const KfMatrixQXGL& m, int turn) {
        s_effects.push_back({group, effect, turn, m});
    };
    ZakoSetWorld(&world_);

    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f}, grey[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    for (int bank : {kDtZombieBank, kDtZombieSharedBank, kDtZombiePanelBank})
        WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
    // The order of the Add calls decides the entry numbers the tests use: 0 to 2 are the part
    // models, 3 the whole model, 4 the walk. Changing it breaks ChangeMotion(4, ..., 188, ...).
    WriteBank(188, [&](BankWriter* w) {
        const SZakoPartsRow& row = EnemyPartsTable[15];
        // The part models lack nodes; the master and the whole models have the full skeleton.
        for (int i = 0; i < 3; ++i) w->Add(0, "QMDL", Body(row, 8, red));
        w->Add(0, "QMDL", Body(EnemyPartsTable[0], 0, red));
        w->Add(0, "QMOT", Walk(30.0f, 6.0f));
    });
    WriteBank(60, [&](BankWriter* w) {
        for (int i = 0; i < 2; ++i) w->Add(0, "QMDL", QxModelFile(QxFxCube(1.0f, grey)));
    });
    // The camera control answers the camera's position; it is not stepped, so the game camera
    // stays where the test puts it.
    camTasks_ = new MlTaskSystem;
    new_CamCtrlMgr(new MlTask(camTasks_));
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(0.0f, 0.0f, 60.0f);
    camera->SetTarget(0.0f, 0.0f, 0.0f);
    camera->SetUpVector(0.0f, 1.0f, 0.0f);
}

void ZakoWorld::LightTheStage() {
    const KfColorQXGL dim = {0.35f, 0.35f, 0.38f, 1.0f}, key = {0.9f, 0.85f, 0.8f, 1.0f};
    const KfVectorQXGL down = {0.4f, -0.6f, -0.7f, 0.0f};
    stageAmbient_.SetLightAmbient(&dim);
    stageKey_.SetLightParallel(&down, &key);
    QbLightPack* pack = EnvMgr_GetEnvPtr(5)->GetLightPack();
    pack->_setLightAmbient(&stageAmbient_);
    pack->_setLight(0, &stageKey_);
    pack->lightMask |= 0x1 | 0x4;
    lit_ = true;
}

// The light pack and the zombies were given pointers to members of this fixture, so both are
// cleared before it goes away. The main mode returns to 0, or the next test's zombies would start
// with the tutorial's 40 hit points.
void ZakoWorld::TearDown() {
    if (lit_) {
        QbLightPack* pack = EnvMgr_GetEnvPtr(5)->GetLightPack();
        pack->_setLightAmbient(nullptr);
        pack->_setLight(0, nullptr);
        lit_ = false;
    }
    ZakoSetWorld(nullptr);
    ModeCtrl_SetMainMode(0);
    delete camTasks_;
    camTasks_ = nullptr;
    StageWorld::TearDown();
}

void ZakoWorld::Mesh(int id, const MeshCell& cell) {
    BgMeshWriter w;
    w.AddMesh(cell);
    const std::vector<uint8_t> mesh = w.Finish();
    KfMatrixQXGL at;
    KfUnitMatrix(&at);
    const char* why = "";
    ASSERT_EQ(CBgColliMgr::BuildMesh(id, mesh.data(), mesh.size(), &at, nullptr, 0, &why), 1) << why;
}

void ZakoWorld::Floor(int id, float y, int material) { Mesh(id, BgMeshWriter::Floor(200.0f, 200.0f, y, material)); }

// Does not call ZakoFrameEnd, so a test that counts containers or arena blocks has to end its
// frames itself.
void ZakoWorld::Step() {
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecCleanUp();
}

}  // namespace zakotest
