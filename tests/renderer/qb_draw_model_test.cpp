// Model entries under the headless X server: which drawing function a record reaches (chains,
// morphs and morph motions over node shots) and the nodes an object record forces in a node
// shot's draw, read back as pixels.
#include "tests/renderer/model_draw_fixture.h"

#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_object3d.h"
#include "tests/renderer/qx_files.h"
#include "tests/support/chunk_writer.h"

namespace {

constexpr float kHalf = 0.2f;

// Two cubes, one on each of two nodes (palette entries 0 and 1), with the forced nodes given.
std::vector<uint8_t> TwoCubeFile(int32_t first, int32_t last, uint32_t status, int32_t marked) {
    QxModelBuilder b = QxFxCube(kHalf, kTestRed);
    b.AddMeshSet(0, 0, 0, 1, 1);
    QXS_NODE n0 = QxNode(-1), n1 = QxNode(0);
    n0.matrix = 0;
    n1.matrix = 1;
    b.SetNodes({n0, n1}, 2);
    b.SetForcedNodes(first, last, status, marked);
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}

// Node 0 on the left, node 1 on the right.
void PlaceNodes(QbObject3D* o) {
    KfMatrixQXGL nodes[2];
    for (int i = 0; i < 2; ++i) {
        KfUnitMatrix(&nodes[i]);
        nodes[i].m[12] = i ? 0.5f : -0.5f;
    }
    o->CopyNodeMatrix(nodes, 2);
}

class ModelEntries : public ModelDrawTest {
protected:
    // Renders what was queued and ends the frame; whether the pixel at view x on the middle
    // row was drawn.
    std::vector<bool> Render(const std::vector<float>& xs) {
        QxTestClear();
        env_->Render(1);
        glFinish();
        std::vector<bool> lit;
        for (float x : xs) lit.push_back((gl_.Pixel(Column(x), kSize / 2) >> 8) != 0);
        QbSystemEndFrame();
        return lit;
    }
};

TEST_F(ModelEntries, ANodeShotDrawHidesAndShowsTheNodesTheObjectForces) {
    struct Case {
        const char* name;
        int32_t first, last;
        uint32_t status;
        int32_t marked;
        bool hideRight;  // the instance hides node 1 itself
        bool left, right;
    };
    const Case cases[] = {
        {"none forced", -1, -1, 0, -1, false, true, true},
        {"node 1 marked", -1, -1, 0, 1, false, true, false},
        {"node 0 forced hidden", 0, 0, 1, -1, false, false, true},
        {"a range past the last node", 0, 9, 1, -1, false, false, false},
        {"a mark past the last node", -1, -1, 0, 7, false, true, true},
        {"forced shown over the instance's hiding", 1, 1, 0, -1, true, true, true},
    };
    for (const Case& c : cases) {
        ArenaCopy file(TwoCubeFile(c.first, c.last, c.status, c.marked));
        auto* model = new QbModel(file.data(), uint32_t(file.size()), 0);
        auto* o = new QbObject3D(model);
        PlaceNodes(o);
        if (c.hideRight) o->SetNodeHide(1, 1);
        o->Draw();
        const std::vector<bool> lit = Render({-0.5f, 0.5f});
        EXPECT_EQ(lit[0], c.left) << c.name;
        EXPECT_EQ(lit[1], c.right) << c.name;
        o->Destroy();
        model->Destroy();
        QbSystemEndFrame();
    }
}

// A chain record and a morph over a node shot draw nothing; a morph motion over a node shot
// draws the node shot's pose.
TEST_F(ModelEntries, ChainsAndMorphsOverNodeShotsReachTheirOwnDrawing) {
    ArenaCopy cube(CubeFile(kHalf));
    QvifWriter t;
    QxWriteMorphTargets(t, 1, std::vector<QxFxMorphTarget>(2));
    ArenaCopy targets(t.Finish()), morphMotionFile(MotionFile(kQxTagMorphMotion, kQxMotionMorph | kQxPlayClamp));
    auto* model = new QbModel(cube.data(), uint32_t(cube.size()), 0);
    auto* target = new QbMorphTarget(targets.data(), uint32_t(targets.size()));
    auto* morph = new QbMorph();
    auto* morphMotion = new QbMorphMotion(morphMotionFile.data(), uint32_t(morphMotionFile.size()));
    ASSERT_TRUE(morphMotion->m_status & kZvStatusDone);
    const KfMatrixQXGL shifted = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}};

    // The plain instance draws in the middle.
    auto* plain = new QbObject3D(model);
    plain->Draw();
    EXPECT_EQ(Render({0.0f}), std::vector<bool>{true});
    plain->DrawChain(plain);
    EXPECT_EQ(Render({0.0f}), std::vector<bool>{false}) << "chain";

    auto* morphed = new QbObject3D(model);
    morphed->SetMorph(morph);
    ASSERT_EQ(morph->SetTarget(target), 1);
    morphed->Draw();
    EXPECT_EQ(Render({0.0f}), std::vector<bool>{true}) << "morph";
    morphed->CopyNodeMatrix(&shifted, 1);
    morphed->Draw();
    EXPECT_EQ(Render({0.0f, 0.5f}), (std::vector<bool>{false, false})) << "morph over a node shot";

    auto* moving = new QbObject3D(model);
    moving->SetMorphMotion(morphMotion);
    ASSERT_EQ(morphMotion->SetTarget(target), 1);
    moving->CopyNodeMatrix(&shifted, 1);
    moving->Draw();
    EXPECT_EQ(Render({0.0f, 0.5f}), (std::vector<bool>{false, true})) << "morph motion over a node shot";

    for (QbContainer* c : {static_cast<QbContainer*>(plain), static_cast<QbContainer*>(morphed),
                           static_cast<QbContainer*>(moving), static_cast<QbContainer*>(morph),
                           static_cast<QbContainer*>(morphMotion), static_cast<QbContainer*>(target),
                           static_cast<QbContainer*>(model)})
        c->Destroy();
}

}  // namespace
