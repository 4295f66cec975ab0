// The object measure and the sub-object count.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Sub-object 0 (translucent, skinned): the bar's strip of 18 on node 0 with material 0 and its
// two-entry matrix list. Sub-object 1 (opaque, rigid): two mesh sets of material 0 over a quad
// of two triangles, on nodes 0 and 1. Sub-object 2 (opaque, rigid): a common quad of two
// triangles with material 1 (two stages), node 0.
ModelFixture MeasureModel() {
    QxModelBuilder b = QxFxSkinnedBar();  // material 0, list 0, strips 0 in sub-object 0
    b.SetSubObjectType(0x202);
    QXS_STDSTAGE stage = QxModelBuilder::Stage(0x2, 0);
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {stage, stage});
    const int quad = b.AddVertexList(FxQuad());
    const int tris = b.AddTriangles({0, 1, 2, 0, 2, 3});
    b.BeginSubObject(0x101);
    b.AddMeshSet(0, quad, tris, 0, 0);
    b.AddMeshSet(0, quad, tris, 1, 1);
    b.BeginSubObject(0x101);
    const int cv = b.AddCommonVertexList(FxQuad());
    const int ct = b.AddCommonTriangles({0, 0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3}, 2);
    b.AddMeshSet(1, cv, ct, 0, 0);
    return ModelFixture::Place(b);
}

}  // namespace

TEST(QxObjectMeasure, CountsWhatTheObjectHasAndWhatADrawIssues) {
    ModelFixture m = MeasureModel();
    struct Case {
        uint32_t mask;
        uint32_t status[2];
        QXS_OBJECTMEASURE drawn;
    };
    // objects, sub-objects, nodes, matrices, indices, primitives, mesh sets, materials, textures
    const Case cases[] = {
        {0x307, {0, 0}, {1, 3, 2, 2 + 1 + 1 + 1, 18 + 6 + 6 + 6, 1 + 1 + 1 + 2, 4, 2, 0 + 2}},
        {0x305, {0, 0}, {1, 2, 2, 3, 18, 4, 3, 2, 2}},       // the opaque pass
        {0x302, {0, 1}, {1, 1, 1, 2, 18, 1, 1, 1, 0}},        // the translucent pass
        {0x302, {1, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0}},        // node 0 hidden: nothing of the strip
        {0x80000000u, {0, 0}, {0, 0, 2, 0, 0, 0, 0, 0, 0}},  // the default word selects nothing here
    };
    for (const Case& c : cases) {
        QXS_OBJECTMEASURE drawn;
        qxSetUpObjectMeasure(&drawn);
        qxCalcObjectMeasure(nullptr, &drawn, m.object, 0, c.status, c.mask);
        const int32_t* got = &drawn.objects;
        const int32_t* want = &c.drawn.objects;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], want[i]) << std::hex << c.mask << std::dec << " counter " << i;
    }
    QXS_OBJECTMEASURE totals;
    qxSetUpObjectMeasure(&totals);
    qxCalcObjectMeasure(&totals, nullptr, m.object, 0, nullptr, 0x307);
    EXPECT_EQ(totals.objects, 1);
    EXPECT_EQ(totals.subObjects, 3);
    EXPECT_EQ(totals.meshSets, 4);
    EXPECT_EQ(totals.materials, 2);
    EXPECT_EQ(totals.indices, 18 + 6 + 6 + 6);
    EXPECT_EQ(qxCountSubObject(m.object, 0x80000000u), 3);
    EXPECT_EQ(qxCountSubObject(m.object, 0x302), 1);
}
