// The status records a playing effect hands down its tree: one per trunk, branch and leaf,
// each embedded in its object; every command reads all three. Object references are typed
// native fields.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_types.h"

class UfkDataInst;
class UfkMomServer;
class RykSpangleBase;

// Message callback: kind (0 timed message, 1 branch created, 2 emission, 3 motion event),
// time, and the record's two words.
typedef void (*UfkMessageCallback)(unsigned kind, float time, int a, int b);

struct _ufkTrunkStatus {
    RyMatrix coordinate;  // written by the game before each exec
    RyMatrix spare;
    UfkDataInst* data;
    void* lightServer;  // kept for the game, never set by the kernel
    UfkMomServer* registry;
    RykSpangleBase* coordinateObject;
    UfkMessageCallback callback;
    float trunkRate;
    float frameStep;
    float pendingStep;
    uint32_t colorSwitch;
    RyColorReal colorMultiplier;
    uint32_t spare2;
    uint32_t debug;
    uint32_t sortedDrawing;  // set by the renderer when it queues the trunk
    uint32_t execDone;       // between ServerExec and the end of ServerPostExec
};

struct _ufkPrimitiveControl {
    void* object;
    float key;
};

struct _ufkBranchStatus {
    RyMatrix world;
    float counter;
    int32_t repeat;
    uint32_t flag004;
    uint32_t flag200;
    uint32_t word;
    RykSpangleBase* coordinateObject;
    uint32_t primitiveNum;
    _ufkPrimitiveControl* primitives;
};

// Handed to each new leaf by its branch.
struct _ufkLeafSetup {
    uint32_t batchCount;
    uint32_t batchIndex;
    uint32_t control;
    int8_t model;
    int8_t texture;
};

// Leaf flags.
constexpr uint16_t kUfkLeafColorMark1 = 0x01;
constexpr uint16_t kUfkLeafColorMark2 = 0x02;  // set by the material-colour commands
constexpr uint16_t kUfkLeafDetached = 0x04;
constexpr uint16_t kUfkLeafLocalRate = 0x10;
constexpr uint16_t kUfkLeafRunRepeated = 0x20;  // runs also in a repeated exec of one frame

struct _ufdResourceData;
template <class T>
struct _ufdList;

struct _ufkLeafStatus {
    RykSpangleBase* node;
    int32_t nodeKind;
    const _ufdList<_ufdResourceData>* resources;  // the control's four lists
    float localRate;
    uint16_t batchCount;
    uint16_t batchIndex;
    uint16_t flags;
};
