// Builders of QX motions and node objects for tests.
#include "tools/qxwriter/qx_motion_builder.h"

#include <algorithm>

#include "qxlib/Node/qxnode.h"
#include "qxlib/qxbinchunk.h"

// Lays out motion, node-object and node-name records through a QvifWriter, each in its own
// sub-chunk, opened by BeginChunk and closed once SetMain has named the root record. Records are
// remembered by offset, and Link joins them after both ends have been added. QxNode and
// QxLinkNodes prepare a tree in ordinary memory; QxWriteNodeObject links its own copy again before
// writing it.
uint32_t QxWriteMotion(QvifWriter& w, uint32_t flags, float start, float end, std::vector<QxTrack> tracks,
                       uint32_t tag) {
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const QxTrack& a, const QxTrack& b) { return a.target < b.target; });
    w.BeginChunk(tag);
    QXS_MOTION header = {};
    header.flags = flags;
    header.start = start;
    header.end = end;
    header.subMotionCount = static_cast<int32_t>(tracks.size());
    const uint32_t motion = w.Add(header);
    std::vector<QXS_SUBMOTION> subs(tracks.size());
    // The whole array goes in before any keys, so record i lies at array + i *
    // sizeof(QXS_SUBMOTION) and the loop can fill it in place.
    const uint32_t array = tracks.empty() ? 0 : w.AddArray(subs);
    w.Link(motion, &QXS_MOTION::subMotions, array);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const QxTrack& t = tracks[i];
        const uint32_t keys = t.keys.empty() ? 0 : w.AddBytes(t.keys.data(), t.keys.size());
        const uint32_t at = array + static_cast<uint32_t>(i * sizeof(QXS_SUBMOTION));
        QXS_SUBMOTION* sub = w.At<QXS_SUBMOTION>(at);
        sub->flags = t.flags;
        sub->interp = t.interp;
        sub->target = t.target;
        // Each bound falls back on its own: in a motion from 0 to 60, a track with only
        // activeFirst = 10 is active from 10 to 60. NaN marks unset, so 0 stays usable as a real
        // bound.
        sub->activeFirst = std::isnan(t.activeFirst) ? start : t.activeFirst;
        sub->activeLast = std::isnan(t.activeLast) ? end : t.activeLast;
        sub->playStart = std::isnan(t.playStart) ? start : t.playStart;
        sub->playEnd = std::isnan(t.playEnd) ? end : t.playEnd;
        sub->keyCount = t.keyCount;
        w.Link(at, &QXS_SUBMOTION::keys, keys);
    }
    w.SetMain(motion);
    w.EndChunk();
    return motion;
}

QXS_NODE QxNode(int parent, QXS_VECTOR translation, const int32_t (&angles)[3], QXS_VECTOR scale, uint32_t flags) {
    QXS_NODE n = {};
    n.flags = flags;
    n.matrix = -1;
    n.parent = static_cast<int16_t>(parent);
    n.child = -1;
    n.sibling = -1;
    n.translation = translation;
    n.rotation[0] = angles[0];
    n.rotation[1] = angles[1];
    n.rotation[2] = angles[2];
    n.scale = scale;
    n.invBind = qxgUnitMatrix;
    return n;
}

// One pass suffices because the latest child of each parent is remembered. Parents -1, 0, 0, 1
// give node 0 child 1, node 1 sibling 2 and node 1 child 3.
void QxLinkNodes(std::vector<QXS_NODE>& nodes) {
    std::vector<int> last(nodes.size(), -1);  // last child seen of each node
    int lastRoot = -1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Clearing here is why parents must come first: a link already stored in a later parent
        // would be wiped when the loop reached it.
        nodes[i].child = nodes[i].sibling = -1;
        const int p = nodes[i].parent;
        // Nodes with a negative parent share one chain, so several roots become siblings.
        int& prev = p < 0 ? lastRoot : last[p];
        if (prev >= 0)
            nodes[prev].sibling = static_cast<int16_t>(i);
        else if (p >= 0)
            nodes[p].child = static_cast<int16_t>(i);
        prev = static_cast<int>(i);
    }
}

uint32_t QxWriteNodeObject(QvifWriter& w, std::vector<QXS_NODE> nodes) {
    QxLinkNodes(nodes);
    w.BeginChunk(kQxTagObject);
    QXS_OBJECT object = {};
    object.markedNode = object.forcedFirst = object.forcedLast = -1;  // no forced nodes
    object.nodeCount = static_cast<int32_t>(nodes.size());
    // A palette index of -1 contributes 0; indices 0, 2 and -1 give a matrixCount of 3.
    for (const auto& n : nodes) object.matrixCount = std::max(object.matrixCount, n.matrix + 1);
    const uint32_t at = w.Add(object);
    w.Link(at, &QXS_OBJECT::nodes, w.AddArray(nodes));
    w.SetMain(at);
    w.EndChunk();
    return at;
}

uint32_t QxWriteNodeNameList(QvifWriter& w, const std::vector<const char*>& names) {
    w.BeginChunk(kQxTagNodeNameList);
    std::vector<uint32_t> texts;
    for (const char* n : names) texts.push_back(w.AddString(n));
    const uint32_t entries = w.AddZeros(names.size() * sizeof(QXS_NODENAME));
    for (size_t i = 0; i < names.size(); ++i) {
        const uint32_t at = entries + static_cast<uint32_t>(i * sizeof(QXS_NODENAME));
        w.At<QXS_NODENAME>(at)->node = static_cast<int32_t>(i);
        w.Link(at, &QXS_NODENAME::name, texts[i]);
    }
    const uint32_t list = w.Add(QXS_NODENAMELIST{0, static_cast<int32_t>(names.size()), {}});
    // With no names the link gets 0 rather than the offset of an empty block.
    w.Link(list, &QXS_NODENAMELIST::entries, names.empty() ? 0 : entries);
    w.SetMain(list);
    w.EndChunk();
    return list;
}
