// Builders of QX motions and node objects: key tracks from typed key arrays, motions
// written as "QVMO" (or another motion tag) sub-chunks, and objects of a node tree as "QVOB".
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qvif_writer.h"

// A track's ranges left unset (NaN) span the whole motion when it is written.
struct QxTrack {
    uint32_t flags = 0;
    uint32_t interp = 0;  // kind and play mode: a track without a mode bit is never live
    int32_t target = 0;
    float activeFirst = NAN, activeLast = NAN;
    float playStart = NAN, playEnd = NAN;
    int32_t keyCount = 0;
    std::vector<uint8_t> keys;

    QxTrack& Active(float first, float last) {
        activeFirst = first;
        activeLast = last;
        return *this;
    }
    QxTrack& Play(float start, float end) {
        playStart = start;
        playEnd = end;
        return *this;
    }
};

// A track over typed keys.
template <class K>
QxTrack QxKeyTrack(uint32_t flags, uint32_t interp, int32_t target, const std::vector<K>& keys) {
    QxTrack t;
    t.flags = flags;
    t.interp = interp;
    t.target = target;
    t.keyCount = static_cast<int32_t>(keys.size());
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(keys.data());
    t.keys.assign(bytes, bytes + keys.size() * sizeof(K));
    return t;
}

// Writes a motion sub-chunk; tracks are ordered by target (stable), as node motions require.
// The last track's keys end the sub-chunk. Returns the motion record's offset.
uint32_t QxWriteMotion(QvifWriter& w, uint32_t flags, float start, float end, std::vector<QxTrack> tracks,
                       uint32_t tag = kQxTagNodeMotion);

// A node at rest: parent index, translation, angles, scale and flags; no palette entry.
QXS_NODE QxNode(int parent, QXS_VECTOR translation = {0, 0, 0}, const int32_t (&angles)[3] = {0, 0, 0},
                QXS_VECTOR scale = {1, 1, 1}, uint32_t flags = 0);
// Sets first-child and next-sibling links from the parent indices (parents precede children).
void QxLinkNodes(std::vector<QXS_NODE>& nodes);
// Writes a "QVOB" sub-chunk holding an object with these nodes (linked first); palette size is
// one more than the largest palette index. Returns the object record's offset.
uint32_t QxWriteNodeObject(QvifWriter& w, std::vector<QXS_NODE> nodes);
// Writes a "QVNN" sub-chunk naming nodes 0, 1, ... in order. Returns the list record's offset.
uint32_t QxWriteNodeNameList(QvifWriter& w, const std::vector<const char*>& names);
