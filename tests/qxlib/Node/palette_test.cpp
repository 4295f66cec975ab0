// Node trees posed from the rest pose and from TRS lists: palettes, matrix lists, single node
// matrices, and the model check that lets the walks trust the links.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qxlib/Node/qxnode.h"
#include "tests/qxlib/Node/node_fixture.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// Poses small trees by several routes and requires the results to agree: the stack walk that fills
// palettes, the matrix lists, the single node matrices, and FxRestWorld as a reference built from
// plain matrix products. Bitwise comparison is used where two routes must do the same arithmetic,
// and a tolerance where products are grouped differently or rotations pass through quaternions.
// The second half damages placed trees one fault at a time and expects qxValidateObjectNodes to
// refuse them, then feeds it unusual but legal trees.
constexpr float kTol = 2e-6f;

// Sixteen distinct values from 100 to 115, far from what the small fixtures produce, so a bitwise
// compare reveals whether an entry was written.
QXS_MATRIX Sentinel() {
    QXS_MATRIX m;
    for (int i = 0; i < 16; ++i) m.m[i] = 100.0f + i;
    return m;
}

QXS_MATRIX SampleBase() {
    QXS_MATRIX b;
    qxMakeRotateXYZMatrix(&b, 0x1234, -0x0800, 0x2000);
    qxScaleMatrix(&b, &b, 2.0f, 2.0f, 2.0f);
    // Written after the rotation and scale, so the translation is exactly (3, -4, 5) and not
    // scaled by 2.
    b.m[12] = 3.0f;
    b.m[13] = -4.0f;
    b.m[14] = 5.0f;
    return b;
}

TEST(QxPalette, BindPoseSkinsToUnitEntries) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    FxStack s;
    QXS_MATRIX palette[3];
    qxCalcMatrixPalette(palette, nullptr, f.object, nullptr, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(palette[i], qxgUnitMatrix, kTol)) << "entry " << i;
    EXPECT_EQ(s.stack.depth, 0u);  // every push popped

    // Under a base every entry is the base.
    const QXS_MATRIX base = SampleBase();
    // Each entry is base * world * inverse bind, and the last two cancel. The base's larger values
    // also enlarge the rounding error, hence the wider tolerance.
    qxCalcMatrixPalette(palette, nullptr, f.object, &base, &s.stack, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(palette[i], base, 1e-5f)) << "entry " << i;
}

TEST(QxPalette, NullBaseIsTheUnitBase) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain(), {3, false, {}});
    FxStack s;
    QXS_MATRIX a[3], b[3];
    qxCalcMatrixPalette(a, nullptr, f.object, nullptr, &s.stack, 0);
    qxCalcMatrixPalette(b, nullptr, f.object, &qxgUnitMatrix, &s.stack, 0);
    // Comparing bits asks for more than closeness: a null base has to give the very results of
    // multiplying by the unit matrix.
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    QXS_MATRIX la[3], lb[3];
    qxCalcMatrixList(la, f.object, nullptr);
    qxCalcMatrixList(lb, f.object, &qxgUnitMatrix);
    EXPECT_EQ(std::memcmp(la, lb, sizeof la), 0);
}

TEST(QxPalette, EntriesAreWorldTimesInverseBindOrTheWorldItself) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    nodes[2].flags |= kQxNodePaletteIsNodeMatrix;
    NodeFixture f = BuildNodeFixture(nodes, {3, false, {}});
    // Node 2's entry is checked as well, which shows that node 1's replaced inverse bind affects
    // node 1's entry alone and does not leak into the world matrix handed down to its child.
    f.nodes()[1].invBind = SampleBase();  // any matrix: the entry must carry it
    FxStack s;
    QXS_MATRIX palette[3];
    qxCalcMatrixPalette(palette, nullptr, f.object, nullptr, &s.stack, 0);
    QXS_MATRIX expect;
    const QXS_MATRIX w1 = FxRestWorld(nodes, 1);
    qxMultiplyMatrix(&expect, &w1, &f.nodes()[1].invBind);
    EXPECT_TRUE(QxMatrixNear(palette[1], expect, 1e-5f));
    EXPECT_TRUE(QxMatrixNear(palette[2], FxRestWorld(nodes, 2), kTol));
}

TEST(QxPalette, NodeWithoutPaletteIndexStillPlacesItsChildren) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    // The reference keeps node 1 in the palette. Its palette index is the sole difference between
    // the two trees, so entry 2 must match bit for bit.
    NodeFixture ref = BuildNodeFixture(nodes, {3, false, {}});
    nodes[1].matrix = -1;
    NodeFixture f = BuildNodeFixture(nodes, {3, false, {}});
    FxStack s;
    QXS_MATRIX want[3], got[3];
    qxCalcMatrixPalette(want, nullptr, ref.object, nullptr, &s.stack, 0);
    for (QXS_MATRIX& m : got) m = Sentinel();
    qxCalcMatrixPalette(got, nullptr, f.object, nullptr, &s.stack, 0);
    const QXS_MATRIX sentinel = Sentinel();
    EXPECT_EQ(std::memcmp(&got[1], &sentinel, sizeof sentinel), 0);  // not written
    EXPECT_EQ(std::memcmp(&got[2], &want[2], sizeof want[2]), 0);    // the child is placed
}

TEST(QxPalette, SingleNodeMatrixEqualsItsListEntry) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    // This node has no palette index, so the list below holds four matrices while the palette
    // holds three: lists are indexed by node, palettes by the node's matrix field.
    nodes.push_back(FxNode(0, {0.0f, 0.0f, 2.0f}, 0x100, 0x200, 0x300));  // a second child of the root
    NodeFixture f = BuildNodeFixture(nodes);
    const QXS_MATRIX base = SampleBase();
    QXS_MATRIX list[4];
    qxCalcMatrixList(list, f.object, &base);
    for (int i = 0; i < 4; ++i) {
        QXS_MATRIX one;
        qxCalcNodeMatrix(&one, f.object, i, &base);
        // The match is on bits, so following one node's parents must multiply in the same order as
        // the pass over the whole list; another grouping of the products could round differently.
        EXPECT_EQ(std::memcmp(&one, &list[i], sizeof one), 0) << "node " << i;
    }
    // The list agrees with the math layer's own composition.
    QXS_MATRIX expect;
    const QXS_MATRIX rest = FxRestWorld(nodes, 2);
    qxMultiplyMatrix(&expect, &base, &rest);
    EXPECT_TRUE(QxMatrixNear(list[2], expect, 1e-5f));
    // The palette from the list equals the walked palette.
    FxStack s;
    QXS_MATRIX walked[3], fromList[3];
    qxCalcMatrixPalette(walked, nullptr, f.object, &base, &s.stack, 0);
    qxCalcMatrixPaletteMatrixList(fromList, f.object, list, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QxMatrixNear(walked[i], fromList[i], 1e-5f)) << "entry " << i;
}

TEST(QxPalette, LaterRootsHangFromTheBase) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    // Node 3 is reached through node 0's sibling link, so a walk that forgot to return to the base
    // would place it under the first tree.
    nodes.push_back(FxNode(-1, {0.0f, 0.0f, 7.0f}, 0, 0, 0, {1, 1, 1}, 0, 3));
    NodeFixture f = BuildNodeFixture(nodes);
    const QXS_MATRIX base = SampleBase();
    QXS_MATRIX list[4];
    qxCalcMatrixList(list, f.object, &base);
    QXS_MATRIX expect;
    // The expected matrix moves 7 along the base's own z axis, with nothing from node 0's turn or
    // offset. Its inverse bind then undoes that move, which is why the palette entry further down
    // is the bare base.
    qxTranslateMatrix(&expect, &base, 0.0f, 0.0f, 7.0f);
    EXPECT_TRUE(QxMatrixNear(list[3], expect, kTol));
    FxStack s;
    QXS_MATRIX palette[4];
    qxCalcMatrixPalette(palette, nullptr, f.object, &base, &s.stack, 0);
    EXPECT_TRUE(QxMatrixNear(palette[3], base, 1e-5f));
}

TEST(QxPalette, BaseSpaceFlagsTakeTheBase) {
    // 0x2000 places the node at base x translation; 0x1000 takes the base's rotation.
    std::vector<QXS_NODE> nodes = {FxNode(-1, {1.0f, 0.0f, 0.0f}, 0, 0x4000, 0),
                                   FxNode(0, {0.0f, 2.0f, 0.0f}, 0, 0, 0, {1, 1, 1},
                                          kQxNodeBaseTranslation | kQxNodeBaseRotation | kQxNodeNoRotation)};
    // Neither node has a palette index, so a palette size of 0 is enough; the test looks at the
    // list alone.
    NodeFixture f = BuildNodeFixture(nodes, {0, false, {}});
    const QXS_MATRIX base = SampleBase();
    QXS_MATRIX list[2];
    qxCalcMatrixList(list, f.object, &base);
    const QXS_VECTOR t = {0.0f, 2.0f, 0.0f};
    QXS_VECTOR p;
    // Node 0 turns by 0x4000 and shifts x by 1. Neither may show in node 1, whose position is the
    // base applied to (0, 2, 0).
    qxTransformVector(&p, &base, &t);
    EXPECT_EQ(list[1].m[12], p.x);
    EXPECT_EQ(list[1].m[13], p.y);
    EXPECT_EQ(list[1].m[14], p.z);
    // These nine elements are the three axis columns, so the base's scale of 2 is taken over
    // together with its rotation.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(list[1].m[i], base.m[i]) << i;
}

// An x scale of 0 flattens the space below the root, where an axis can shrink to length 0.
// Dividing by that length would give infinities or NaNs, so the test asks for finite values and
// not for a particular pose.
TEST(QxPalette, NormalisingUnderAZeroScaleStaysFinite) {
    std::vector<QXS_NODE> nodes = {FxNode(-1, {0, 0, 0}, 0, 0, 0, {0.0f, 1.0f, 1.0f}),
                                   FxNode(0, {1, 0, 0}, 0, 0, 0x1000, {1, 1, 1},
                                          kQxNodeNormalizeColumn0 | kQxNodeNormalizeColumn1, 1)};
    NodeFixture f = BuildNodeFixture(nodes, {2, false, {}});
    FxStack s;
    QXS_MATRIX palette[2], list[2];
    qxCalcMatrixPalette(palette, nullptr, f.object, nullptr, &s.stack, 0);
    qxCalcMatrixList(list, f.object, nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(palette[1].m[i])) << i;
        EXPECT_TRUE(std::isfinite(list[1].m[i])) << i;
    }
}

TEST(QxPalette, TRSListOfTheRestPoseGivesTheRestPalette) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    QXS_TRS trs[3];
    // The TRS entries copy the nodes' own rest values, so both routes describe one pose and differ
    // in how the rotation is computed.
    for (int i = 0; i < 3; ++i) {
        const QXS_NODE& n = f.nodes()[i];
        trs[i].translation = {n.translation.x, n.translation.y, n.translation.z, 0.0f};
        qxMakeRotateXYZQuaternion(&trs[i].rotation, n.rotation[0], n.rotation[1], n.rotation[2]);
        trs[i].scale = {n.scale.x, n.scale.y, n.scale.z, 0.0f};
    }
    const QXS_MATRIX base = SampleBase();
    FxStack s;
    QXS_MATRIX rest[3], fromTrs[3], list[3], restList[3];
    qxCalcMatrixPalette(rest, nullptr, f.object, &base, &s.stack, 0);
    qxCalcMatrixPaletteTRSList(fromTrs, nullptr, f.object, trs, &base, &s.stack, 0);
    qxCalcMatrixListTRSList(list, f.object, trs, &base);
    qxCalcMatrixList(restList, f.object, &base);
    // Quaternions from the half angles' polynomials differ from the matrices' in the 5th digit.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QxMatrixNear(fromTrs[i], rest[i], 2e-4f)) << "palette " << i;
        EXPECT_TRUE(QxMatrixNear(list[i], restList[i], 2e-4f)) << "list " << i;
        QXS_MATRIX one;
        qxCalcNodeMatrixTRSList(&one, f.object, i, trs, &base);
        // Both sides start from the same quaternions, so this comparison can be exact although the
        // ones above cannot.
        EXPECT_EQ(std::memcmp(&one, &list[i], sizeof one), 0) << "node " << i;
    }
}

TEST(QxPalette, MultipliesOneMatrixInFrontOfAList) {
    const QXS_MATRIX m = SampleBase();
    QXS_MATRIX src[2] = {qxgUnitMatrix, QxSampleAffine()}, dst[2];
    qxCalcMatrixPaletteMultiplyMatrix(dst, &m, src, 2);
    QXS_MATRIX expect;
    qxMultiplyMatrix(&expect, &m, &src[1]);
    // The first source is the unit matrix, so the product must return m unchanged, bit for bit.
    EXPECT_EQ(std::memcmp(&dst[0], &m, sizeof m), 0);
    EXPECT_EQ(std::memcmp(&dst[1], &expect, sizeof m), 0);
    // A null source stands for unit matrices. Entry 1 held m * src[1] until now, so finding m
    // there proves that this call wrote it.
    qxCalcMatrixListMultiplyMatrix(dst, &m, nullptr, 2);
    EXPECT_EQ(std::memcmp(&dst[1], &m, sizeof m), 0);
}

// ---- the model check ------------------------------------------------------------------------
struct TreeFault {
    const char* what;
    // Receives the nodes of the placed object, so a fault can break links that BuildNodeFixture
    // would otherwise derive correctly.
    void (*apply)(QXS_NODE* nodes);
};
// The faults apply to the chain 0 -> 1 -> 2 with palette entries 0 to 2, so 3 is the first index
// out of range for links and palette alike. A two-bone root needs two nodes below it, and node 1
// has just one. Some faults break several rules at once: pointing node 0's child at 2 also leaves
// node 1 unreachable.
const TreeFault kTreeFaults[] = {
    {"child pointing back at its parent", [](QXS_NODE* n) { n[2].child = 1; }},
    {"child naming itself", [](QXS_NODE* n) { n[1].child = 1; }},
    {"parent after its child", [](QXS_NODE* n) { n[1].parent = 2; }},
    {"node 0 with a parent", [](QXS_NODE* n) { n[0].parent = 1; }},
    {"link past the array", [](QXS_NODE* n) { n[2].child = 3; }},
    {"link below -1", [](QXS_NODE* n) { n[2].sibling = -5; }},
    {"child that names another parent", [](QXS_NODE* n) { n[0].child = 2; }},
    {"sibling under another parent", [](QXS_NODE* n) { n[1].sibling = 2; }},
    {"node in no chain", [](QXS_NODE* n) { n[1].child = -1; }},
    {"palette index past the palette", [](QXS_NODE* n) { n[2].matrix = 3; }},
    {"palette index below -1", [](QXS_NODE* n) { n[2].matrix = -2; }},
    {"two-bone root without an effector", [](QXS_NODE* n) { n[1].flags |= kQxNodeIk2Root; }},
    {"one-bone root on a leaf", [](QXS_NODE* n) { n[2].flags |= kQxNodeIk1Root; }},
    {"both root kinds", [](QXS_NODE* n) { n[0].flags |= kQxNodeIk1Root | kQxNodeIk2Root; }},
    {"chain member rooting another chain", [](QXS_NODE* n) {
         // Node 1 is the effector of node 0's one-bone chain, so it may not root a chain of its
         // own.
         n[0].flags |= kQxNodeIk1Root;
         n[1].flags |= kQxNodeIk1Root;
     }},
};

TEST(QxValidate, RefusesBrokenTrees) {
    {
        NodeFixture f = BuildNodeFixture(FxSkinnedChain());
        // If the intact chain were refused, the zeros expected below would prove nothing.
        ASSERT_EQ(qxValidateObjectNodes(f.object), 1);
    }
    for (const TreeFault& c : kTreeFaults) {
        // A fresh fixture for each fault keeps the damage from adding up.
        NodeFixture f = BuildNodeFixture(FxSkinnedChain());
        c.apply(f.nodes());
        EXPECT_EQ(qxValidateObjectNodes(f.object), 0) << c.what;
    }
}

TEST(QxValidate, AcceptsForestsChainsAndEmptyObjects) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    nodes[0].flags |= kQxNodeIk2Root;  // 0 -> 1 -> 2 is a two-bone chain
    // Starts a second tree 3 -> 4 -> 5, in which node 4 roots a one-bone chain with node 5 as its
    // effector.
    nodes.push_back(FxNode(-1, {0, 0, 0}));
    nodes.push_back(FxNode(3, {0, 0, 0}, 0, 0, 0, {1, 1, 1}, kQxNodeIk1Root));
    nodes.push_back(FxNode(4, {0, 0, 0}, 0, 0, 0, {1, 1, 1}, kQxNodeBaseTranslation));
    NodeFixture f = BuildNodeFixture(nodes);
    EXPECT_EQ(qxValidateObjectNodes(f.object), 1);
    // An object with no nodes is valid, whereas a null object is refused.
    NodeFixture empty = BuildNodeFixture({});
    EXPECT_EQ(qxValidateObjectNodes(empty.object), 1);
    EXPECT_EQ(qxValidateObjectNodes(nullptr), 0);
}

TEST(QxValidate, BoundsVertexListMatrixLists) {
    struct Case {
        std::vector<uint16_t> matrices;
        int ok;
    };
    // An index may repeat, so the length limit is tested with 16 and 17 copies of the legal index
    // 2, which leaves the length as the only reason for refusal.
    const Case cases[] = {
        {{0, 1, 2}, 1},
        {std::vector<uint16_t>(16, 2), 1},
        {std::vector<uint16_t>(17, 2), 0},  // more than 16 entries
        {{0, 3}, 0},                        // beyond the palette of 3
    };
    for (const Case& c : cases) {
        NodeFixture f = BuildNodeFixture(FxSkinnedChain(), {3, true, c.matrices});
        EXPECT_EQ(qxValidateObjectNodes(f.object), c.ok) << c.matrices.size() << " entries";
    }
}

}  // namespace
