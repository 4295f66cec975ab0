// The stage-3 boss's share of the tree: the train and tunnel of its arena (bank 153's car
// models, tunnel pieces, collision and motions), the arena's camera motions and the thrown
// extinguisher's broken form (bank 142's padding), and the boss's own bank 184.
#pragma once

#include <vector>

class BankWriter;

// Bank 153: the car floors' collision at entries 2-6 (kinds 2 to 5 by car, 6 the first train's),
// the break motion of the debris at 83, the second train's run at 85, the first train's door's
// at 90, the sway at 91.
constexpr int kDtSt3ArenaBank = 153;
constexpr int kDtSt3CarColliFirst = 2, kDtSt3CarColliLast = 6;
constexpr int kDtSt3DebrisBreakMotion = 83, kDtSt3TrainRunMotion = 85, kDtSt3TrainDoorMotion = 90,
              kDtSt3SwayMotion = 91;
constexpr int kDtSt3ArenaObjects = 73;  // objects 0-72; the tunnel pieces 67-72
// The second train (article code 33): its two cars at object 57 on node 1, cab ahead along +z,
// which the run at 85 brings from 1500 back along -z to a stop at the model's origin over 300
// frames.
constexpr int kDtSt3SecondTrainObject = 57;
constexpr float kDtSt3SecondTrainFrom = -1500.0f, kDtSt3SecondTrainFrames = 300.0f;
constexpr float kDtSt3SwayFrames = 120.0f;
constexpr float kDtSt3CarLength = 230.0f, kDtSt3CarHalfWidth = 14.0f;
// Bank 142: the arena's camera motions 2 to 10, the extinguisher's broken form at object 1 with
// its motion at 44, before the stage font.
constexpr int kDtSt3CameraBank = 142, kDtSt3CameraFirst = 2, kDtSt3CameraLast = 10;
constexpr int kDtSt3ExtinguisherBreakMotion = 44;
// Bank 184: effect data 0 with its resources at 1, the body (object 0) at 2, the held prop's two
// motions at 3 and 4, the prop (object 1) at 5, the hit shapes at 6 (the weak point a sphere on
// node 35), motions 7-39, its texture list and tables.
constexpr int kDtSt3BossBank = 184, kDtSt3BossShapes = 6, kDtSt3BossWeakNode = 35;
constexpr int kDtSt3BossMotionFirst = 7, kDtSt3BossMotionLast = 39;
constexpr int kDtSt3BossEffectTrunks = 21;
constexpr float kDtSt3LastingEffectFrames = 20000.0f;

// Object `object` of bank 153 when it is a car or a tunnel piece; false leaves it to the caller.
bool DtSt3ArenaObject(int object, BankWriter* w);
// Entries 2-6 of bank 153.
void DtSt3ArenaCollision(BankWriter* w);
// Pads bank 153 from its last object to its motions and writes them.
void DtSt3ArenaMotions(BankWriter* w);
void DtSt3CameraContent(BankWriter* w);
void DtSt3BossContent(BankWriter* w);
// A camera motion's last frame, 0 for an entry outside 2..10.
float DtSt3CameraFrames(int entry);
// A boss motion's last frame.
float DtSt3BossMotionFrames(int motion);
