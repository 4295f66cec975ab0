// Matrix and posture shots: layout and sizes, the node loop (inherited rotation, kept
// matrices, callbacks), links by ratio, and a pose drawn from a shot against the library.
#include "tests/support/gl_test_context.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_qxobject.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tests/support/qx_gl_view.h"

namespace {

// The caller owns both the model and the file copy. The model is built on the copy's bytes, so the
// tests destroy the model first and delete the file afterwards.
QbModel* NodeModel(std::vector<QXS_NODE> nodes, ArenaCopy** file) {
    QvifWriter w;
    QxWriteNodeObject(w, std::move(nodes));
    *file = new ArenaCopy(w.Finish());
    return new QbModel((*file)->data(), uint32_t((*file)->size()), 0);
}

// A motion turning node 0 about y from 0 to a quarter turn over frames 0..10.
std::vector<uint8_t> TurnFile(int32_t angle) {
    QvifWriter w;
    // The track moves node 0 along x, linearly from 0 at frame 0 to angle / 1000 at frame 10. An
    // argument of 3000 therefore gives x = 3 at the last frame.
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, 10.0f,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0,
                                          {{0.0f, {0, 0, 0}}, {10.0f, {float(angle) / 1000.0f, 0, 0}}})});
    return w.Finish();
}

// Owns a 16-byte aligned heap block of the size the model asks for and sets up the shot in place
// at its start. The shot pointer is the block under another type, so only the block is freed.
struct Shot {
    explicit Shot(const QbModel* m) : bytes(QbMatrixShotGetSize(m)) {
        block = static_cast<uint8_t*>(ZvHeapAlign(bytes, 16, 0));
        shot = reinterpret_cast<QbQxMatrixShot*>(block);
        QbInitMatrixShot(shot, m);
    }
    ~Shot() { ZvHeapFree(block, 0); }
    unsigned bytes;
    uint8_t* block;
    QbQxMatrixShot* shot;
};

TEST(QbMatrixShot, SizesAndLayout) {
    RenderSystem rs;
    std::vector<QXS_NODE> nodes;
    // A single chain: node 0 gets parent -1, the root, and each later node hangs from the one
    // before it.
    for (int i = 0; i < 10; ++i) nodes.push_back(QxNode(i - 1));
    nodes[9].matrix = 11;  // palette of 12
    ArenaCopy* file = nullptr;
    QbModel* model = NodeModel(nodes, &file);
    ASSERT_NE(model->GetQxObject(), nullptr);
    // The parts add up to 24 + 22 * 64 + 10 * 6 = 1492 bytes, rounded up to a multiple of 16. The
    // 22 matrices are 10 for the nodes and 12 for the palette.
    EXPECT_EQ(QbMatrixShotGetSize(model), 1504u);
    EXPECT_EQ(QbPostureShotGetSize(model), 528u);
    Shot s(model);
    EXPECT_EQ(s.shot->nodeCount, 10);
    EXPECT_EQ(s.shot->paletteCount, 12);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(s.shot->NodeStatus() + 10), s.block + 24 + 22 * 64 + 10 * 6);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s.shot->NodeStatus()) % 4, 0u);
    // 10 is one past the last node; both ends of the range answer null and give no pointer into
    // the neighbouring palette.
    EXPECT_EQ(QbMatrixShotGetMatrix(s.shot, 10), nullptr);
    EXPECT_EQ(QbMatrixShotGetMatrix(s.shot, -1), nullptr);
    EXPECT_EQ(QbMatrixShotGetMatrix(s.shot, 9), s.shot->Matrices() + 9);
    model->Destroy();
    delete file;
}

int gNode3Calls;
// Adds the flag's user value to the y translation. The count shows whether the loop called it once
// for the node or more often.
void MoveNode3(int node, KfMatrixQXGL* m, uint32_t user) {
    if (node != 3) return;
    ++gNode3Calls;
    m->m[13] += float(user);
}

TEST(QbMatrixShot, TheNodeLoopInheritsAsTheFlagsSay) {
    RenderSystem rs;
    const int32_t quarterY[3] = {0, 0x4000, 0};
    std::vector<QXS_NODE> nodes = {
        QxNode(-1, {0, 0, 0}, quarterY),                       // 0: turned parent
        QxNode(0, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0x1000),   // 1: keeps only its own rotation
        QxNode(0, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, 0x2000),   // 2: keeps its matrix
        QxNode(0, {0, 0, 2}),                                  // 3: moved by the callback
        QxNode(3, {0, 0, 1}),                                  // 4: follows node 3
    };
    ArenaCopy* file = nullptr;
    QbModel* model = NodeModel(nodes, &file);
    ASSERT_NE(model->GetQxObject(), nullptr);
    Shot s(model);
    KfMatrixQXGL marker = {};
    // A marker no calculation here would produce, so finding it afterwards proves that the loop
    // left node 2's matrix alone.
    marker.m[0] = 42.0f;
    s.shot->Matrices()[2] = marker;
    std::vector<QbNodeFlag> flags(5, QbNodeFlag{0, 0});
    flags[3] = {kQbNodeCallback, 5};
    gNode3Calls = 0;
    QbCallbackSetModelFunction(MoveNode3);
    EXPECT_EQ(QbMatrixShotMakeByModel(s.shot, model, flags.data()), 0);
    // The callback is global state, so it is taken out again before another test builds a shot.
    QbCallbackSetModelFunction(nullptr);
    const KfMatrixQXGL* m = s.shot->Matrices();
    // Node 1: its translation through the turned parent, its rotation the unit one.
    EXPECT_NEAR(m[1].m[0], 1.0f, 1e-6f);
    EXPECT_NEAR(m[1].m[10], 1.0f, 1e-6f);
    // The parent's quarter turn about y carries the offset (1, 0, 0) to (0, 0, -1). The position
    // is inherited although the rotation is not.
    EXPECT_NEAR(m[1].m[14], -1.0f, 1e-4f);
    EXPECT_EQ(m[2].m[0], 42.0f);
    EXPECT_EQ(gNode3Calls, 1);
    EXPECT_NEAR(m[3].m[13], 5.0f, 1e-6f);
    EXPECT_NEAR(m[4].m[13], 5.0f, 1e-6f);  // built after the callback moved its parent
    model->Destroy();
    delete file;
}

// The node loop's node matrix equals the library's translate, quaternion and scale steps bit
// for bit: signed zeros, non-unit and zero quaternions, huge and tiny values, a base matrix,
// nodes that take the base's axes or normalise columns.
TEST(QbMatrixShot, TheNodeLoopMatchesTheLibrarysStepsBitForBit) {
    RenderSystem rs;
    std::vector<QXS_NODE> nodes = {QxNode(-1)};
    // 0x1000 takes the axes of the base, and 0x40000 << c normalises column c, so the third kind
    // treats columns 0 and 2. The parents (i - 1) / 2 form a binary tree that mixes the kinds
    // along its branches.
    const uint32_t kinds[] = {0, 0x1000, 0x40000 | 0x100000, 0};
    for (int i = 1; i < 24; ++i) nodes.push_back(QxNode((i - 1) / 2, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, kinds[i % 4]));
    ArenaCopy* file = nullptr;
    QbModel* model = NodeModel(nodes, &file);
    const QXS_OBJECT* object = model->GetQxObject();
    ASSERT_NE(object, nullptr);
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3e38f, -2e-38f, 1e-45f, 0.7071f, 123.25f, -7.5f};
    const int nv = int(sizeof values / sizeof values[0]);
    std::vector<QXS_TRS> trs(nodes.size());
    KfMatrixQXGL base;
    for (int k = 0; k < 16; ++k) base.m[k] = values[(k * 5 + 3) % nv];
    // A fixed seed gives the same values on every run, so a failing round can be repeated. The
    // unsigned multiplication wraps by definition, and the shift in pick skips the low bits, whose
    // pattern repeats soonest.
    uint32_t seed = 1;
    auto pick = [&] {
        seed = seed * 1664525u + 1013904223u;
        return values[(seed >> 8) % unsigned(nv)];
    };
    for (int round = 0; round < 40; ++round) {
        for (QXS_TRS& t : trs) {
            t.translation = {pick(), pick(), pick(), pick()};
            t.rotation = {pick(), pick(), pick(), pick()};
            t.scale = {pick(), pick(), pick(), pick()};
        }
        // A null base must act like the unit matrix, which the reference calculation puts in its
        // place.
        for (const KfMatrixQXGL* b : {static_cast<const KfMatrixQXGL*>(nullptr), static_cast<const KfMatrixQXGL*>(&base)}) {
            std::vector<KfMatrixQXGL> got(nodes.size()), want(nodes.size());
            QbQxCalcMatrixListTRSList(got.data(), object, trs.data(), b, nullptr);
            QXS_MATRIX* w = reinterpret_cast<QXS_MATRIX*>(want.data());
            const QXS_MATRIX* root = b ? reinterpret_cast<const QXS_MATRIX*>(b) : &qxgUnitMatrix;
            // Index order is enough, since a parent has a lower index than its children and its
            // matrix is finished when they need it.
            for (size_t i = 0; i < nodes.size(); ++i) {
                const QXS_TRS& t = trs[i];
                const int parent = object->nodes[int(i)].parent;
                qxTranslateMatrix(&w[i], parent < 0 ? root : &w[parent], t.translation.x, t.translation.y, t.translation.z);
                const uint32_t f = nodes[i].flags;
                // The axes are replaced after the translation, so the node's position still comes
                // through its parent. Swapping the two steps would change where it lands.
                if (f & 0x1000) {
                    for (int c = 0; c < 3; ++c)
                        for (int r = 0; r < 3; ++r) w[i].m[c * 4 + r] = root->m[c * 4 + r];
                } else {
                    for (int c = 0; c < 3; ++c)
                        if (f & (0x40000u << c)) qxNormalizeColumn(&w[i], c);
                }
                qxQuaternionMatrix(&w[i], &w[i], &t.rotation);
                qxScaleMatrix(&w[i], &w[i], t.scale.x, t.scale.y, t.scale.z);
            }
            // Compared as bytes because == would take -0 for 0 and would fail on equal NaNs, which
            // the huge values can produce by overflowing.
            ASSERT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof got[0]), 0) << "round " << round;
        }
    }
    model->Destroy();
    delete file;
}

TEST(QbPostureShot, ALinkByRatioGivesEachEndsPose) {
    RenderSystem rs;
    ArenaCopy* file = nullptr;
    QbModel* model = NodeModel({QxNode(-1)}, &file);
    ArenaCopy fa(TurnFile(3000)), fb(TurnFile(7000));
    auto* a = new QbMotion(fa.data(), uint32_t(fa.size()));
    auto* b = new QbMotion(fb.data(), uint32_t(fb.size()));
    ASSERT_TRUE(a->m_status & kZvStatusDone);
    // The 16 spare bytes leave room to round the address up to a multiple of 16, which moves it by
    // 15 at most.
    std::vector<uint8_t> block(QbPostureShotGetSize(model) + 16);
    auto* shot = reinterpret_cast<QbPostureShot*>((reinterpret_cast<uintptr_t>(block.data()) + 15) & ~uintptr_t(15));
    QbInitPostureShot(shot, model);
    struct Case {
        float ratio, x;
    };
    // The ratio is the weight of the first motion: 1 gives its x of 3, 0 gives the second's 7, and
    // 0.5 gives 1.5 + 3.5 = 5.
    for (const Case c : {Case{1.0f, 3.0f}, Case{0.0f, 7.0f}, Case{0.5f, 5.0f}}) {
        ASSERT_EQ(QbPostureShotMakeByMotionLink(shot, model, a, 10.0f, b, 10.0f, c.ratio), 1);
        EXPECT_NEAR(shot->Trs()[0].translation.x, c.x, 1e-5f) << c.ratio;
    }
    Shot s(model);
    QbMatrixShotMakeByMotionLink(s.shot, model, a, 10.0f, b, 10.0f, 1.0f, nullptr);
    EXPECT_NEAR(s.shot->Matrices()[0].m[12], 3.0f, 1e-5f);
    a->Destroy();
    b->Destroy();
    model->Destroy();
    delete file;
}

TEST(QbMatrixShot, APoseDrawnFromAShotMatchesTheLibrarysDraw) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 64, 64);
    qxLoadGLProcs();
    RenderSystem rs;
    QxTestOrthoView(64);
    QbQxObjectSetDrawFlag(0, 0);  // no fragment lights: the fixed path
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    QvifWriter w;
    QxFxCube(0.5f, kTestRed).Write(w);
    ArenaCopy file(w.Finish());
    QbModel* model = new QbModel(file.data(), uint32_t(file.size()), 0);
    ASSERT_NE(model->GetQxObject(), nullptr);
    const QXS_OBJECT* o = model->GetQxObject();
    // Draws the same cube with the same base turn by either route. The library route builds node
    // matrices without a base, makes the palette from them and multiplies the base in front at the
    // end, while Calc takes the base directly.
    auto draw = [&](bool throughShot) {
        QxTestClear();
        QXS_MATRIX base;
        qxMakeRotateYMatrix(&base, 0x1000);
        if (throughShot) {
            Shot s(model);
            model->m_qxObject->Calc(&base, nullptr, s.shot);
            model->m_qxObject->DrawCalculated(s.shot, nullptr);
        } else {
            std::vector<QXS_MATRIX> matrices(size_t(o->nodeCount)), palette(size_t(o->matrixCount));
            qxCalcMatrixList(matrices.data(), o, nullptr);
            qxCalcMatrixPaletteMatrixList(palette.data(), o, matrices.data(), nullptr);
            qxCalcMatrixPaletteMultiplyMatrix(palette.data(), &base, palette.data(), o->matrixCount);
            // The draw flags are 64 bits wide, and the library takes them as a low and a high
            // half.
            const uint64_t f = QbQxObjectGetDrawFlag();
            qxDrawObject(o, palette.data(), nullptr, QbQxObjectGetDrawType(), uint32_t(f), uint32_t(f >> 32));
        }
        glFinish();
        return gl.ReadPixels();
    };
    const std::vector<uint8_t> library = draw(false), shot = draw(true);
    EXPECT_EQ(library, shot);
    int lit = 0;
    // The comparison binds before the addition, so a pixel with any colour adds 1. Without this
    // count two blank pictures would pass as equal.
    for (size_t i = 0; i < shot.size(); i += 4) lit += shot[i] + shot[i + 1] + shot[i + 2] > 0;
    EXPECT_GT(lit, 20);
    // The draw flags outlive this test, so the default is put back for those that follow.
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
    model->Destroy();
}

}  // namespace
