// The bosses' share of the tree: the boss gauges' scenes of the HUD bank and the stage-1 boss's
// bank.
#pragma once

#include <map>

#include "tools/scenewriter/dblk_writer.h"

class BankWriter;

// The boss gauges' scenes of bank 61 by entry: the cancel gauge's fill (0) and frame (1), the
// life bar's fill (2), its cancel-line tick (3) and frame (4), the two marker looks (7, 6).
// Each bar has a steady, an appearing and a leaving bank for the wide screen (0-2) and for 4:3
// (3-5); the tick its place, loop, appearing and leaving banks (0-3, 4-7); the markers their
// appearing, steady and leaving banks (0-2, 3-5). The fills' steady banks run from full to
// empty (life) and from empty to full (cancel) over their frames.
constexpr int kDtBossGaugeFillScene = 0, kDtBossGaugeFrameScene = 1, kDtBossLifeFillScene = 2,
              kDtBossCancelLineScene = 3, kDtBossLifeFrameScene = 4, kDtBossMarker2Scene = 6,
              kDtBossMarker1Scene = 7;
void DtBossGaugeScenes(std::map<int, DblkScene>* out);

// Bank 182 "zb01a": the stage-1 boss's cloth pieces (objects 0 to 6), its stand-in body at
// object 7, a figure on the zombies' skeleton kDtSt1BossScale times a man's size with the
// pieces' hanging nodes, its hit shapes at entry 8, the zombies' sway at 9 to 11, its own
// motions at 12 to 44, then its texture list and tables.
constexpr int kDtSt1BossBank = 182, kDtSt1BossObject = 7, kDtSt1BossShapes = 8;
// Its motions, by entry, and the node of its weak spot (the head's sphere).
constexpr int kDtSt1BossMotionFirst = 12, kDtSt1BossMotionLast = 44, kDtSt1BossWeakNode = 111;
constexpr float kDtSt1BossScale = 1.8f;
// Bank 185: the stage-4 boss, motions 0 to 23 at entries 0 to 23 (each
// kDtSt4BossMotionFrames long), its body of kDtSt4BossNodes nodes at entry 24 (object 0) and its
// hit shapes at 25, the weak point a sphere on node 53.
constexpr int kDtSt4BossBank = 185, kDtSt4BossMotions = 24, kDtSt4BossShapes = 25, kDtSt4BossNodes = 96;
constexpr int kDtSt4BossWeakNode = 53, kDtSt4BossCentreNode = 51;
constexpr float kDtSt4BossScale = 2.2f;
extern const float kDtSt4BossMotionFrames[kDtSt4BossMotions];
void DtSt4BossContent(BankWriter* w);
// Bank 183: the stage-2 boss's stand-in, the same figure kDtSt2BossScale times a man's size
// at object 0 (the skeleton's nodes and the boss's own up to 50: its head's centre 49), its hit
// shapes at entry 1 (the head's on node 49), its motions at entries 2-23 (the pose stands while
// their frames run, but the roof's: the break, the catch, its hold and blows and the recoil carry
// the root movement down to the roof and back), its texture list and table.
constexpr int kDtSt2BossBank = 183, kDtSt2BossShapes = 1;
constexpr int kDtSt2BossMotionFirst = 2, kDtSt2BossMotionLast = 23;
constexpr float kDtSt2BossScale = 2.4f;
// Bank 141: the stage-2 boss's swing gauge, scene 0 over crops 1 and texture 2; its appearing
// bank 0 (4:3 2) and its steady bank 1 (4:3 3), empty at frame 0 and full at its end.
constexpr int kDtSt2BossGaugeBank = 141;
void DtSt2BossGaugeContent(BankWriter* w);
bool DtIsBossBank(int bank);
void DtBossContent(int bank, BankWriter* w);
