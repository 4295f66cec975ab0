// The models and break motions of the enemies' projectiles in the banks of their throwers: lit
// boxes on small node trees (the grenade is in the players' common bank). Models below a
// projectile's index and motions below a break motion's entry stand in for the thrower's own
// until its data is written.
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

struct Box {
    float hx, hy, hz;
    float rgba[4];
    int nodes;
};

// A box on a chain of `nodes` nodes at the origin; the mesh follows node 0.
std::vector<uint8_t> BoxModel(const Box& m) {
    QxModelBuilder b = QxFxLitBox(m.hx, m.hy, m.hz, m.rgba);
    std::vector<QXS_NODE> nodes;
    for (int i = 0; i < m.nodes; ++i) {
        nodes.push_back(QxNode(i - 1));
        nodes.back().matrix = int16_t(i);
    }
    QxLinkNodes(nodes);
    b.SetNodes(nodes, m.nodes);
    return QxModelFile(b);
}

// The pieces sink and spread over `frames` frames: node 0 goes down by `drop`.
std::vector<uint8_t> BreakMotion(float frames, float drop) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, frames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0,
                                          {{0.0f, {0.0f, 0.0f, 0.0f}}, {frames, {0.0f, -drop, 0.0f}}})});
    return w.Finish();
}

const Box kFiller = {0.5f, 0.5f, 0.5f, {0.5f, 0.5f, 0.5f, 1.0f}, 1};

// Models in model order, then motions up to the last entry that must be one.
void Models(BankWriter* w, const std::vector<Box>& models) {
    for (const Box& m : models) w->Add(0, "QMDL", BoxModel(m));
}
void MotionsUpTo(BankWriter* w, int firstEntry, int lastEntry, float frames, float drop) {
    for (int e = firstEntry; e <= lastEntry; ++e) w->Add(0, "QMOT", BreakMotion(frames, drop));
}

}  // namespace

bool DtProjectileBank(int bank) {
    return bank == 201 || bank == 204 || bank == 226 || bank == 229 || bank == 230;
}

void DtProjectileContent(int bank, BankWriter* w) {
    const Box axe = {0.2f, 1.3f, 0.8f, {0.55f, 0.5f, 0.45f, 1.0f}, 1};
    const Box disc = {2.0f, 0.2f, 2.0f, {0.2f, 0.9f, 1.0f, 1.0f}, 1};
    const Box tank = {1.5f, 1.0f, 1.0f, {0.9f, 0.8f, 0.1f, 1.0f}, 3};
    const Box drum = {2.0f, 2.0f, 2.0f, {0.7f, 0.15f, 0.1f, 1.0f}, 2};
    const Box drumPieces = {2.0f, 0.6f, 2.0f, {0.5f, 0.1f, 0.05f, 1.0f}, 1};
    const Box rock = {2.7f, 2.7f, 2.7f, {0.45f, 0.35f, 0.25f, 1.0f}, 2};
    const Box rockPieces = {2.7f, 0.8f, 2.7f, {0.35f, 0.28f, 0.2f, 1.0f}, 1};
    switch (bank) {
    case 201: Models(w, {kFiller, tank}); break;
    case 204: Models(w, {kFiller, kFiller, kFiller, axe}); break;
    case 226: Models(w, {kFiller, kFiller, disc}); break;
    case 229:  // models 0 to 2, the drum's break motion at entry 31
        Models(w, {kFiller, drum, drumPieces});
        MotionsUpTo(w, 3, 31, 30.0f, 1.5f);
        break;
    case 230:  // models 0 to 8, the break motions at entries 12 (drum-like) and 24 (rock)
        Models(w, {drum, drumPieces, kFiller, kFiller, kFiller, kFiller, kFiller, rock, rockPieces});
        MotionsUpTo(w, 9, 24, 40.0f, 2.0f);
        break;
    default: break;
    }
}
