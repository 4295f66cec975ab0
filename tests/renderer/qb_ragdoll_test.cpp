// The ragdoll palette: override modes against the node's own tracks, and an override list that
// names a node the walk never reaches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxnode.h"
#include "renderer/qb_model.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_ragdoll.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"

namespace {

// Two nodes, each its own palette entry holding the node matrix, and a motion that moves and
// turns node 1.
struct Rig {
    Rig() {
        std::vector<QXS_NODE> nodes = {QxNode(-1, {0, 1, 0}), QxNode(0, {0, 2, 0})};
        for (int i = 0; i < 2; ++i) {
            nodes[size_t(i)].matrix = int16_t(i);
            nodes[size_t(i)].flags |= kQxNodePaletteIsNodeMatrix;
        }
        QvifWriter w;
        QxWriteNodeObject(w, nodes);
        model = new ArenaCopy(w.Finish());
        QvifWriter m;
        const uint32_t play = kQxInterpLinear | kQxPlayClamp;
        QxWriteMotion(m, kQxMotionNode | kQxPlayClamp, 0.0f, 10.0f,
                      {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, play, 1, {{0.0f, {3, 0, 0}}, {10.0f, {3, 0, 0}}}),
                       QxKeyTrack<QXS_KEY_A16_3>(kQxTrackRotate | kQxTrackValue16, kQxInterpSlerp | kQxPlayClamp, 1,
                                                 {{0, {0x2000, 0, 0}}, {10, {0x2000, 0, 0}}})});
        motion = new ArenaCopy(m.Finish());
        qbModel = new QbModel(model->data(), uint32_t(model->size()), 0);
        qbMotion = new QbMotion(motion->data(), uint32_t(motion->size()));
        stackA.resize(257);
        stackB.resize(257);
        qxSetUpMatrixStack(&a, stackA.data(), 256);
        qxSetUpMatrixStack(&b, stackB.data(), 256);
    }
    ~Rig() {
        qbModel->Destroy();
        qbMotion->Destroy();
        delete model;
        delete motion;
    }
    void Ragdoll(QXS_MATRIX* palette, const QbRagdollOverride* overrides, const QXS_MATRIX* ragdoll) {
        qxCalcMatrixPaletteRagdoll(palette, nullptr, qbModel->GetQxObject(), qbMotion->GetQxMotion(), 5.0f, nullptr,
                                   &a, 0, ragdoll, &b, overrides);
    }
    ArenaCopy* model;
    ArenaCopy* motion;
    QbModel* qbModel;
    QbMotion* qbMotion;
    std::vector<QXS_MATRIX> stackA, stackB;
    QXS_MATRIXSTACK a, b;
};

TEST(QbRagdoll, ModeThreeTakesTheRagdollsOrientationAndTheTracksTranslation) {
    RenderSystem rs;
    Rig rig;
    ASSERT_NE(rig.qbModel->GetQxObject(), nullptr);
    QXS_MATRIX ragdoll[1];
    qxMakeRotateZMatrix(&ragdoll[0], 0x4000);
    ragdoll[0].m[12] = 50.0f;  // the translation of the ragdoll matrix is not taken
    const QbRagdollOverride overrides[] = {{1, 3, 0}, {-1, 0, 0}};
    QXS_MATRIX palette[2];
    rig.Ragdoll(palette, overrides, ragdoll);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(palette[1].m[c * 4 + r], ragdoll[0].m[c * 4 + r], 1e-6f) << c << r;
    EXPECT_NEAR(palette[1].m[12], 3.0f, 1e-5f);  // the track's translation, under the root at y 1
    EXPECT_NEAR(palette[1].m[13], 1.0f, 1e-5f);
}

TEST(QbRagdoll, AnOverrideForANodeNeverVisitedBlocksTheRest) {
    RenderSystem rs;
    Rig rig;
    QXS_MATRIX ragdoll[1];
    qxMakeRotateZMatrix(&ragdoll[0], 0x4000);
    const QbRagdollOverride blocked[] = {{7, 3, 0}, {1, 3, 0}, {-1, 0, 0}};
    const QbRagdollOverride none[] = {{-1, 0, 0}};
    QXS_MATRIX withBlocked[2], plain[2];
    rig.Ragdoll(withBlocked, blocked, ragdoll);
    rig.Ragdoll(plain, none, ragdoll);
    EXPECT_EQ(std::memcmp(withBlocked, plain, sizeof plain), 0);
    // Without overrides the palette is the motion's own.
    QXS_MATRIX library[2];
    std::vector<QXS_MATRIX> stack(257);
    QXS_MATRIXSTACK s;
    qxSetUpMatrixStack(&s, stack.data(), 256);
    qxCalcMatrixPaletteMotion(library, nullptr, rig.qbModel->GetQxObject(), rig.qbMotion->GetQxMotion(), 5.0f, nullptr,
                              &s, 0);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(plain[1].m[i], library[1].m[i], 1e-5f) << i;
}

}  // namespace
