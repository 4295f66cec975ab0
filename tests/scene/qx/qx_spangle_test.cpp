// The QX model spangle: attaching essences, UV offsets, surface substitution, node queries and
// the coordinate object, and drawing a model through the sort manager's parts.
#include <vector>

#include "qxlib/Texture/qxtexture.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/scene/qx/qx_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/scenewriter/ddm_writer.h"

namespace {

// Full red with alpha 1, so the cube belongs to the opaque part and reads back as 0xFF0000.
const float kRed[4] = {1, 0, 0, 1};

class QXSpangle : public SceneGL {
protected:
    // Makes the essence for a chunk and attaches the chunk to it. The static_cast is unchecked, so
    // E has to match what the chunk holds. The caller deletes the result.
    template <class E>
    E* Attached(ArenaChunk& chunk) {
        E* e = static_cast<E*>(SetUpQXDataInstance(chunk.get()));
        EXPECT_NE(e, nullptr);
        // EXPECT_NE records a failure but carries on, so a null essence must not reach the call
        // below.
        if (e) {
            EXPECT_EQ(e->AttachChunkData(chunk.get()), 1);
        }
        return e;
    }
    // A node motion running from 0 to `end`; two files with different ends give two separate
    // motions to attach.
    static std::vector<uint8_t> NodeMotionFile(float end) {
        QvifWriter w;
        QxWriteMotion(w, kQxMotionNode, 0, end, {});
        return w.Finish();
    }
    // A red cube whose single node is named "root", which lets the node queries look it up by name
    // as well as by index.
    static std::vector<uint8_t> CubeFile() {
        QvifWriter w;
        QxFxCube(0.5f, kRed).Write(w);
        WriteRootName(w);
        return w.Finish();
    }
};

TEST_F(QXSpangle, UVOffsetsBySet) {
    RykQXSpangleObject* s = new RykQXSpangleObject;
    EXPECT_EQ(s->m_type, ZvTag("RBOB"));
    EXPECT_EQ(s->m_drawFlags, kRykDrawTwoPart);
    s->ClearUV();  // nothing set: nothing to clear
    EXPECT_EQ(s->m_uvSet, 0);
    s->SetUV(0, 0.25f, 0.5f);
    // Set number 0 addresses all eight sets at once, so each of them now holds 0.25, 0.5.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s->m_uv[i][1], 0.5f) << i;
    // Numbers from 1 up address a single set, one above its array index: 3 lands in m_uv[2].
    s->SetUV(3, 1, 2);
    EXPECT_EQ(s->m_uv[2][0], 1.0f);
    // 9 is past the eighth set, so the call must change nothing.
    s->SetUV(9, 7, 7);
    for (int i = 0; i < 8; ++i) EXPECT_NE(s->m_uv[i][0], 7.0f) << i;
    // AddUV adds to what is there, again for all sets with number 0: 0.25 + 1 = 1.25 in the first.
    s->AddUV(0, 1, 0);
    EXPECT_EQ(s->m_uv[0][0], 1.25f);
    s->ClearUV();
    EXPECT_EQ(s->m_uv[2][0], 0.0f);
    EXPECT_EQ(s->m_uvSet, 0);
    delete s;
}

TEST_F(QXSpangle, NodeMotionsAndTheirLinkSource) {
    ArenaChunk a(NodeMotionFile(10)), b(NodeMotionFile(20));
    RykEssenceMotion* first = Attached<RykEssenceMotion>(a);
    RykEssenceMotion* second = Attached<RykEssenceMotion>(b);
    RykQXSpangleObject* s = new RykQXSpangleObject;
    // The first motion fills both pointers. Later ones replace m_pNodeMotion only, so
    // m_pLinkMotion keeps naming the motion the spangle started with.
    ASSERT_EQ(s->AttachResource(first), 1);
    EXPECT_EQ(s->m_pLinkMotion, first->m_pMotion);  // the first is its own link source
    s->AttachResource(first);
    EXPECT_EQ(s->m_pLinkMotion, first->m_pMotion);
    s->AttachResource(second);
    EXPECT_EQ(s->m_pNodeMotion, second->m_pMotion);
    EXPECT_EQ(s->m_pLinkMotion, first->m_pMotion);
    RykEssenceCameraMotion other;  // a kind the model spangle does not take
    // AttachResource goes by m_type and answers 0 for this one. The essence lives on the stack, so
    // the spangle must not keep it.
    other.m_type = kRykTypeCameraMotion;
    EXPECT_EQ(s->AttachResource(&other), 0);
    RyMatrix m;
    EXPECT_EQ(s->GetCalculateMotionMoved(&m, 0, 1.0f), 0);  // no object to move
    EXPECT_EQ(m.m[0], 1.0f);
    // The spangle holds pointers to the motions of both essences, so it goes first.
    delete s;
    delete first;
    delete second;
}

TEST_F(QXSpangle, NodeQueriesByIndexAndName) {
    ArenaChunk chunk(CubeFile());
    RykEssenceModel* model = Attached<RykEssenceModel>(chunk);
    RykQXSpangleObject* s = new RykQXSpangleObject;
    ASSERT_EQ(s->AttachResource(model), 1);
    RyMatrix m, base, out;
    EXPECT_EQ(s->GetNodeMatrix(&m, 0u), 1);
    EXPECT_EQ(s->GetNodeMatrix(&m, 1u), 0);
    // As a signed number this index is -1, which would pass a signed comparison with the node
    // count.
    EXPECT_EQ(s->GetNodeMatrix(&m, 0xFFFFFFFFu), 0);
    char root[] = "root", none[] = "none";
    EXPECT_EQ(s->GetNodeMatrix(&m, root), 1);
    EXPECT_EQ(s->GetNodeMatrix(&m, none), 0);
    RykMatrixUnit(&base);
    base.m[12] = 5;
    ASSERT_EQ(s->GetNodeConverted(&out, &base, root), 1);
    // The base has a unit rotation, so its x offset of 5 simply adds to the node's own.
    EXPECT_EQ(out.m[12], 5 + m.m[12]);
    // The reverse of the motion test: here there is a model but no motion, there a motion but no
    // model, and both answer 0.
    EXPECT_EQ(s->GetCalculateMotionMoved(&out, 0, 0.0f), 0);  // needs a node motion
    delete s;
    delete model;
}

TEST_F(QXSpangle, CoordinateObjectReadsItsListOnlyBelowTheNodeCount) {
    // A chain of 60 nodes, each the child of the one before it; -1 marks the root, which has no
    // parent.
    std::vector<QXS_NODE> nodes(60, QxNode(-1));
    for (int i = 1; i < 60; ++i) nodes[i] = QxNode(i - 1);
    QvifWriter w;
    const uint32_t at = QxWriteNodeObject(w, nodes);
    QvifImage image = w.Place();
    std::vector<RyMatrix> list(60);
    for (int i = 0; i < 60; ++i) {
        RykMatrixUnit(&list[i]);
        // The x offset equals the index, so a matrix read back tells which entry of the list it
        // came from.
        list[i].m[12] = static_cast<float>(i);
    }
    RykCordinateObject c;  // built in place, as the game does
    c.m_pObject = image.Get<QXS_OBJECT>(at);
    c.m_pExternalNodes = list.data();
    RyMatrix m;
    ASSERT_EQ(c.GetNodeMatrix(&m, 59u), 1);
    // 59 is the last valid index. 60 is the first one past the node count, and the list has no
    // entry for it either, so the count has to be checked before the list is read.
    EXPECT_EQ(m.m[12], 59.0f);
    EXPECT_EQ(c.GetNodeMatrix(&m, 60u), 0);
    EXPECT_EQ(c.GetNodeMatrix(&m, 5001u), 0);
    c.m_pExternalNodes = nullptr;
    EXPECT_EQ(c.GetNodeMatrix(&m, 0u), 1);  // the object's own node
}

TEST_F(QXSpangle, SurfaceNumberPutsItsTextureFirst) {
    ArenaChunk model(CubeFile());
    QxDdsSpec spec;
    // Three images, so that surface 2 is the last valid one and differs from both entries 0 and 1.
    ArenaChunk pack(WriteDdmPack({QxWriteDds(spec), QxWriteDds(spec), QxWriteDds(spec)}), "DDM ");
    RykEssenceModel* m = Attached<RykEssenceModel>(model);
    RykEssenceBase* tex = SetUpQXTextureDDMInstance(pack.get());
    ASSERT_EQ(tex->AttachChunkData(pack.get()), 1);
    const QXS_TEXLIST* list = static_cast<RykEssenceTextureBase*>(tex)->m_pTexList;
    RykQXSpangleObject* s = new RykQXSpangleObject;
    s->AttachResource(m);
    ASSERT_EQ(s->AttachResource(tex), 1);
    for (int surface : {-1, 0, 2}) {
        // -1 turns into 0xFFFFFFFF here. Like 0, it has to leave the essence's own list in use.
        s->SetTextureSurfaceNumber(static_cast<unsigned>(surface));
        // The draw is what makes a list current, so the choice of surface can only be checked
        // after it.
        s->ServerDraw(kRykDrawPart1);
        ASSERT_NE(qxgCurrentTextureList, nullptr);
        if (surface < 1) {
            EXPECT_EQ(qxgCurrentTextureList, list) << surface;
        } else {
            // For surface 2 the current list starts with the texture of entry 2, while entry 1
            // stays as it was. Only the first place is substituted; the entries are not shifted.
            EXPECT_EQ(qxgCurrentTextureList->entries[0].texture, list->entries[2].texture);
            EXPECT_EQ(qxgCurrentTextureList->entries[1].texture, list->entries[1].texture);
        }
    }
    delete s;
    delete tex;
    delete m;
}

TEST_F(QXSpangle, SortedPartsDrawTheModel) {
    ArenaChunk chunk(CubeFile());
    RykEssenceModel* model = Attached<RykEssenceModel>(chunk);
    RykQXSpangleObject* s = new RykQXSpangleObject;
    s->AttachResource(model);
    RyMatrix unit;
    RykMatrixUnit(&unit);
    _gpCurrentEnv->SetCurrentMatrix(&unit);
    RykMatrixRotateXYZ(&s->m_matrix, 0x1000, 0x1000, 0, nullptr);
    RykSpangleSortManager* sort = new RykSpangleSortManager(8);
    sort->AttachSpangle(s);
    // The sort comes before both draws, since they go through the manager's sorted spangles and
    // not through the spangle itself.
    sort->Sort(_gpCurrentEnv->m_pCamera);
    sort->DrawTranslucent(-2.0f, 0);  // an opaque cube has nothing in the translucent part
    // The translucent part is drawn first, while the centre is still clear. After the opaque part
    // the centre is red, and a cube wrongly drawn here would go unnoticed.
    EXPECT_EQ(Rgb(32, 32), 0u);
    sort->DrawOpaque(1e9f, 1);
    EXPECT_EQ(Rgb(32, 32), 0xFF0000u);
    // The corner lies outside the cube, so it shows that the red comes from the model and not from
    // a filled screen.
    EXPECT_EQ(Rgb(0, 0), 0u);
    m_ctx.SavePng("scene_qx_spangle_cube");
    // In the shadow-map pass a spangle without node motion is left out.
    Clear();
    // The flag belongs to the shared environment and not to the spangle, so it is put back right
    // after the one draw that needs it.
    _gpCurrentEnv->m_shadowMapDraw = 1;
    s->ServerDraw(kRykDrawPart1);
    _gpCurrentEnv->m_shadowMapDraw = 0;
    EXPECT_EQ(Rgb(32, 32), 0u);
    // Taken down from the user to the used: the manager refers to the spangle, and the spangle to
    // the model.
    delete sort;
    delete s;
    delete model;
}

}  // namespace
