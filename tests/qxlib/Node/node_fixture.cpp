// Node-tree fixtures for the posing tests.
#include "tests/qxlib/Node/node_fixture.h"

#include <algorithm>

#include "qxlib/qxbinchunk.h"

// Turns nodes described by their parent index into placed objects and motions that tests can pose.
// FxNode leaves child and sibling at -1; BuildNodeFixture derives those links, then the palette
// size and the inverse binds, and after that hands the nodes to the writer. FxRestWorld supplies
// the rest pose for the inverse binds and also serves tests as an independent reference.
QXS_NODE FxNode(int parent, QXS_VECTOR translation, int32_t ax, int32_t ay, int32_t az, QXS_VECTOR scale,
                uint32_t flags, int16_t matrix) {
    QXS_NODE n = {};
    n.flags = flags;
    n.matrix = matrix;
    n.parent = static_cast<int16_t>(parent);
    n.child = -1;
    n.sibling = -1;
    n.translation = translation;
    n.rotation[0] = ax;
    n.rotation[1] = ay;
    n.rotation[2] = az;
    n.scale = scale;
    qxMakeUnitMatrix(&n.invBind);
    n.boundRadius = 1.0f;
    return n;
}

QXS_MATRIX FxRestWorld(const std::vector<QXS_NODE>& nodes, int i) {
    QXS_MATRIX world = qxgUnitMatrix;
    // The recursion ends at a negative parent, so the parent indices must not form a loop.
    if (nodes[i].parent >= 0) world = FxRestWorld(nodes, nodes[i].parent);
    const QXS_NODE& n = nodes[i];
    QXS_MATRIX t, r, s;
    qxMakeTranslateMatrix(&t, n.translation.x, n.translation.y, n.translation.z);
    qxMakeRotateXYZMatrix(&r, n.rotation[0], n.rotation[1], n.rotation[2]);
    qxMakeScaleMatrix(&s, n.scale.x, n.scale.y, n.scale.z);
    // Multiplying T, R, S on the right lets a child inherit its parent's scale: in FxSkinnedChain
    // node 1 scales y by 2, so node 2's y offset of 0.25 becomes 0.5 along node 1's y axis.
    qxMultiplyMatrix(&world, &world, &t);
    qxMultiplyMatrix(&world, &world, &r);
    qxMultiplyMatrix(&world, &world, &s);
    return world;
}

std::vector<QXS_NODE> FxSkinnedChain() {
    return {FxNode(-1, {0.0f, 1.0f, 0.0f}, 0, 0x2000, 0, {1, 1, 1}, 0, 0),
            FxNode(0, {1.0f, 0.0f, 0.0f}, 0, 0, 0x1000, {1, 2, 1}, 0, 1),
            FxNode(1, {0.5f, 0.25f, 0.0f}, 0x800, 0, 0, {1, 1, 1}, 0, 2)};
}

std::vector<QXS_NODE> FxTwoBoneChain() {
    std::vector<QXS_NODE> n = {
        FxNode(-1, {0, 0, 0}, 0, 0, 0, {1, 1, 1}, kQxNodeIk2Root, 0),
        FxNode(0, {0, 0, 0}, 0, 0, 0, {1, 1, 1}, kQxNodeIk2Middle | kQxNodeIk2Bend, 1),
        FxNode(1, {1.5f, 0, 0}, 0, 0, 0, {1, 1, 1}, kQxNodeBaseTranslation, 2),
        FxNode(2, {0, 1, 0}, 0, 0, 0, {1, 1, 1}, 0, 3),
        FxNode(-1, {0, 0, 5}, 0, 0, 0, {1, 1, 1}, 0, 4),
    };
    // Node 1's own translation is zero, so the bone lengths sit in box[0]. Together they reach 2,
    // and the effector at 1.5 forces a bend.
    n[0].box[0] = 1.0f;
    n[1].box[0] = 1.0f;
    return n;
}

FxMotion FxPlaceMotion(uint32_t flags, std::vector<QxTrack> tracks) {
    QvifWriter w;
    const uint32_t at = QxWriteMotion(w, flags, 0.0f, 10.0f, std::move(tracks));
    FxMotion p;
    p.image = w.Place();
    p.motion = p.image.Get<QXS_MOTION>(at);
    return p;
}

NodeFixture BuildNodeFixture(std::vector<QXS_NODE> nodes, const NodeFixtureOptions& options) {
    // Children and siblings in index order from the parents.
    const int count = static_cast<int>(nodes.size());
    // Going backwards and inserting at the head leaves siblings ascending: with children 1 and 3,
    // node 3 goes in first and 1 in front of it. Later roots are inserted behind node 0, which
    // stays the first root.
    for (int i = count - 1; i >= 0; --i) {
        const int p = nodes[i].parent;
        if (p >= 0) {
            nodes[i].sibling = nodes[p].child;
            nodes[p].child = static_cast<int16_t>(i);
        } else if (i > 0) {
            nodes[i].sibling = nodes[0].sibling;
            nodes[0].sibling = static_cast<int16_t>(i);
        }
    }
    int palette = options.paletteSize;
    // A node with index -1 contributes 0, so it does not enlarge the palette.
    if (palette < 0) {
        palette = 0;
        for (const QXS_NODE& n : nodes) palette = std::max(palette, n.matrix + 1);
    }
    // Must run before AddArray takes the nodes below. FxRestWorld ignores the node flags, so
    // base-space or IK nodes need bindFromRest off.
    if (options.bindFromRest)
        for (int i = 0; i < count; ++i) {
            const QXS_MATRIX world = FxRestWorld(nodes, i);
            qxInvertMatrix(&nodes[i].invBind, &world);
        }

    QvifWriter w;
    w.BeginChunk(kQxTagObject);
    QXS_OBJECT obj = {};
    obj.nodeCount = count;
    obj.matrixCount = palette;
    const uint32_t objOffset = w.Add(obj);
    w.SetMain(objOffset);
    w.Link(objOffset, &QXS_OBJECT::nodes, w.AddArray(nodes));
    if (!options.vertexMatrices.empty()) {
        QXS_GLVERTEXLIST gl = {};
        gl.matrixCount = static_cast<int32_t>(options.vertexMatrices.size());
        const uint32_t glOffset = w.Add(gl);
        w.Link(glOffset, &QXS_GLVERTEXLIST::matrices, w.AddArray(options.vertexMatrices));
        QXS_VERTEXLIST entry = {kQxVertexListGL, {}};
        const uint32_t entryOffset = w.Add(entry);
        w.Link(entryOffset, &QXS_VERTEXLIST::desc, glOffset);
        // The count is set on the object inside the writer, since changing the local obj after Add
        // would have no effect there.
        w.At<QXS_OBJECT>(objOffset)->vertexListCount = 1;
        w.Link(objOffset, &QXS_OBJECT::vertexLists, entryOffset);
    }
    w.EndChunk();
    NodeFixture f;
    f.image = w.Place();
    f.object = f.image.Get<QXS_OBJECT>(objOffset);
    return f;
}
