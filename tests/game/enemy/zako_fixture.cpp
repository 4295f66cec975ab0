// The zombies' world.
#include "tests/game/enemy/zako_fixture.h"

#include "framework/task/ml_task.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/frame/mode_ctrl.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace zakotest {

int ZakoWorld::s_stage = 0, ZakoWorld::s_scene = 0, ZakoWorld::s_violence = 1;
std::vector<PlayedEffect> ZakoWorld::s_effects;

KfVectorQXGL SkeletonOffset(int node) {
    switch (node) {
    case 8: return {-3.0f, -kHipsHeight, 0.0f, 1.0f};
    case 15: return {3.0f, -kHipsHeight, 0.0f, 1.0f};
    case 24: return {-2.0f, -5.0f, 0.0f, 1.0f};
    case 35: return {2.0f, -5.0f, 0.0f, 1.0f};
    case 19: return {0.0f, 1.0f, 0.0f, 1.0f};
    case 31: return {0.0f, 6.0f, 0.0f, 1.0f};
    default: return {0.0f, 0.1f * float(node), 0.0f, 1.0f};
    }
}

namespace {

// A display skeleton laid out by a bone table: node k stands where its skeleton node does (the
// hips under the base, every other node under the hips), then `meshes` damage-mesh nodes.
std::vector<QXS_NODE> Skeleton(const SZakoPartsRow& row, int meshes) {
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < row.boneCount; ++k) {
        const int bone = row.bone[k];
        if (bone == 0) {
            nodes.push_back(QxNode(-1));
        } else if (bone == 1) {
            nodes.push_back(QxNode(0, {0, kHipsHeight, 0}));
        } else {
            const KfVectorQXGL o = bone < kZakoAccessoryFirst ? SkeletonOffset(bone) : KfVectorQXGL{0, 0, 0, 1};
            nodes.push_back(QxNode(1, {o.x, o.y, o.z}));
        }
    }
    for (int i = 0; i < meshes; ++i) nodes.push_back(QxNode(1));
    nodes[0].matrix = 0;
    return nodes;
}

// A cube of half size 4 on node 0 whose material blends by its alpha, as the zombies' do.
QxModelBuilder BlendingCube(const float (&rgba)[4]) {
    QxModelBuilder b;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    // Lit, so the material's diffuse alpha (which the draw alpha controls) is the pixels' alpha;
    // its colour is its emission.
    QXS_COLOR colour = QxModelBuilder::DefaultColor();
    for (int i = 0; i < 3; ++i) colour.ambient[i] = colour.diffuse[i] = 0.0f, colour.emission[i] = rgba[i];
    const int material = b.AddGlMaterial(0, colour, logic, {});
    std::vector<QxFxVertex> v;
    for (int i = 0; i < 8; ++i) {
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? 4.0f : -4.0f;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? 4.0f : -4.0f;
        v.push_back({{x, y, i >= 4 ? 4.0f : -4.0f}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0}});
    }
    const int list = b.AddVertexList(v);
    const int triangles = b.AddTriangles({4, 5, 6, 4, 6, 7, 1, 0, 3, 1, 3, 2, 5, 1, 2, 5, 2, 6,
                                          0, 4, 7, 0, 7, 3, 7, 6, 2, 7, 2, 3, 0, 1, 5, 0, 5, 4});
    b.AddMeshSet(material, list, triangles);
    return b;
}

std::vector<uint8_t> Body(const SZakoPartsRow& row, int meshes, const float (&rgba)[4]) {
    QxModelBuilder b = BlendingCube(rgba);
    b.SetNodes(Skeleton(row, meshes), 1);
    return QxModelFile(b);
}

std::vector<uint8_t> Motion(float end, std::vector<QxTrack> tracks) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, end, std::move(tracks));
    return w.Finish();
}

// The hips walking forward (z) from 0 to `ahead` over the frames.
std::vector<uint8_t> Walk(float end, float ahead) {
    return Motion(end, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1,
                                              {{0.0f, {0, kHipsHeight, 0}}, {end, {0, kHipsHeight, ahead}}})});
}

// The hips sinking from standing to `to` over the frames, as a body falls.
std::vector<uint8_t> Sink(float end, float to) {
    return Motion(end, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1,
                                              {{0.0f, {0, kHipsHeight, 0}}, {end, {0, to, 0}}})});
}

}  // namespace

std::vector<uint8_t> Motion193(int entry) {
    switch (entry) {
    case kMotionAttack: return Motion(kLengthAttack, {});
    case kMotionRun: return Walk(20.0f, 20.0f);
    case kMotionWait: return Motion(60.0f, {});
    case kMotionWalk: return Walk(30.0f, 6.0f);
    case kMotionJump: return Motion(kLengthJump, {});
    default: return Motion(20.0f, {});
    }
}

std::vector<uint8_t> Motion210(int entry) {
    if (entry >= kMotionDeathFirst && entry <= kMotionDeathLast) return Sink(kLengthDeath, 1.0f);
    switch (entry) {
    case kMotionThrow: return Motion(80.0f, {});
    case kMotionLynchGroup: return Motion(150.0f, {});
    case kMotionLynchSolo: return Motion(20.0f, {});
    case kMotionLynchB: return Motion(50.0f, {});
    case kMotionLynchA: return Motion(30.0f, {});
    default: return Motion(kLengthShort, {});
    }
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
    world_ = ZakoGameWorld();
    world_.stageNo = [] { return s_stage; };
    world_.sceneNo = [] { return s_scene; };
    world_.violenceLevel = [] { return s_violence; };
    world_.effect = [](CZakoBase*, int group, int effect, const KfMatrixQXGL& m, int turn) {
        s_effects.push_back({group, effect, turn, m});
    };
    ZakoSetWorld(&world_);

    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f}, grey[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    WriteBank(193, [&](BankWriter* w) {
        const SZakoPartsRow& row = EnemyPartsTable[1];
        for (int i = 0; i < 5; ++i) w->Add(0, "QMDL", Body(row, 12, red));
        for (int i = 5; i < 40; ++i) w->Add(0, "QMOT", Motion193(i));
    });
    WriteBank(210, [&](BankWriter* w) {
        for (int i = 0; i < 234; ++i) w->Add(0, "QMOT", Motion210(i));
    });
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

void ZakoWorld::TearDown() {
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

void ZakoWorld::Step() {
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecCleanUp();
}

}  // namespace zakotest
