// Node-tree objects for the posing tests: nodes linked from their parent indices, inverse bind
// matrices taken from the rest pose (so the bind pose skins to unit palette entries), written
// as a "QVOB" sub-chunk and placed in the arena as a relocated file.
#pragma once

#include <cstdint>
#include <vector>

#include "qxlib/Node/qxnode.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

// A node at rest with an XYZ rotation; palette index -1 unless given.
QXS_NODE FxNode(int parent, QXS_VECTOR translation, int32_t ax = 0, int32_t ay = 0, int32_t az = 0,
                QXS_VECTOR scale = {1, 1, 1}, uint32_t flags = 0, int16_t matrix = -1);

struct NodeFixture {
    QvifImage image;
    QXS_OBJECT* object = nullptr;
    QXS_NODE* nodes() const { return object->nodes.get(); }
};

struct NodeFixtureOptions {
    int paletteSize = -1;                  // -1: one more than the largest palette index
    bool bindFromRest = true;              // inverse binds of the rest pose (XYZ nodes only)
    std::vector<uint16_t> vertexMatrices;  // a GL vertex list with this matrix list, when not empty
};

NodeFixture BuildNodeFixture(std::vector<QXS_NODE> nodes, const NodeFixtureOptions& options = {});

// Rest world matrix of node i by the math layer alone (parent * T * Rxyz * S), to check the
// tree builders against.
QXS_MATRIX FxRestWorld(const std::vector<QXS_NODE>& nodes, int i);

// The three-node skinned chain most tests pose: a turned root, a scaled and turned middle, a leaf.
std::vector<QXS_NODE> FxSkinnedChain();

// A two-bone chain 0 -> 1 -> 2 (bones of length 1, bending, the effector's translation in base
// space at (1.5, 0, 0)), a child under the effector and a second root at z 5; palette 0..4
// with unit inverse binds.
std::vector<QXS_NODE> FxTwoBoneChain();

// A node motion over frames 0 to 10, placed in the arena.
struct FxMotion {
    QvifImage image;
    QXS_MOTION* motion = nullptr;
};
FxMotion FxPlaceMotion(uint32_t flags, std::vector<QxTrack> tracks);

// A matrix stack over a fixed array, enough for the fixtures' depths.
struct FxStack {
    QXS_MATRIX array[33];
    QXS_MATRIXSTACK stack;
    FxStack() { qxSetUpMatrixStack(&stack, array, 32); }
};
