// A fuzzed "UBDA" chunk played for 60 frames on every scene-node kind with the kernel's
// command classes, the drawing commands built so far and the game's own (a probe command under
// the kind ids 0 to 15 that no class takes), primitive nodes that read every entry queued on
// them, textures of a few surfaces, a camera and, for every other trunk, a coordinate object
// whose node 0 moves: the passes, the commands with their parameter blocks and lists, the branch
// control operations and the end test must stay inside the data and the kernel heap, and
// deleting the trunk must free every node and leave the game's object table empty.
#include <cstdint>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/effects/kov4ufm_getobject.h"
#include "game/effects/ufv_mgr.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/utility/ulfrex/momentum/surfaces_essence.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "tools/ulfrexwriter/ub_writer.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_momserver.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

constexpr unsigned kKernelBytes = 2u << 20;  // bounds the leaves a huge emission count can make
// Also the size of g_chunk, so the size test at the start of a run is what keeps the copy into it
// in bounds.
constexpr size_t kMaxInput = 16u << 10;
constexpr int kFrames = 60;

// Live Node and Primitive objects, counted by their constructors and destructors. It is never
// reset, so it has to return to 0 each time a trunk is deleted.
int g_nodes = 0;
uint8_t* g_chunk = nullptr;
uint8_t* g_resources = nullptr;
// The servers are made once and shared by the trunks of all inputs, so whatever a trunk leaves in
// them would reach the next one.
RykSpangleServer* g_spangles = nullptr;
RykEssenceServer* g_essences = nullptr;
UfkMomServer* g_registry = nullptr;


// Plain counted node for kinds 0, 4, 5 and 7. It accepts any resource without looking at it, so a
// fuzzed resource can't fail at the node itself.
class Node : public RykSpangleBase {
public:
    Node() { ++g_nodes; }
    ~Node() override { --g_nodes; }
    int AttachResource(RykEssenceBase*) override { return 1; }
};
RykSpangleBase* MakeNode() { return new Node; }

// A primitive node that reads what each queued entry names instead of drawing it.
class Primitive : public RykSpanglePrimitive {
public:
    Primitive() { ++g_nodes; }
    ~Primitive() override { --g_nodes; }
    void DrawLeafPolygon() override {}
    // Reads a float and the colour of each vertex up to the entry's own count, so a count larger
    // than the queued array shows as a read outside it. The other readers work the same way.
    void DrawTexture3DPolygon(_rykPrimEntryTex3D* e) override {
        for (int i = 0; i < e->count; ++i) s_sink += e->vertices[i].x + float(e->vertices[i].color & 1);
    }
    void DrawTextureParticle(_rykPrimEntryParticle* e) override {
        for (int i = 0; i < e->count; ++i) s_sink += e->particles[i].width + float(e->particles[i].angle & 1);
    }
    void DrawTexture2DPolygon(_rykPrimEntryTex2D* e) override { Read2D(e); }
    void Draw2DPolygon(_rykPrimEntryTex2D* e) override { Read2D(e); }
    static void Read2D(const _rykPrimEntryTex2D* e) {
        for (int i = 0; i < e->count; ++i) s_sink += e->vertices[i].y + float(e->vertices[i].color & 1);
    }
    static float s_sink;
};
float Primitive::s_sink = 0.0f;
RykSpangleBase* MakePrimitive() { return new Primitive; }

// Exercises the base's helpers on whatever its parameter block holds.
class Probe : public _ufkMomBase {
public:
    Probe(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {
        m_pWords = Params<uint32_t[4]>();
    }
    // The first parameter word picks the arguments of each helper, and the remainders keep the
    // enum values in small ranges. With w = 27 the translate type is 3, the interpolation 0 with
    // its flag set, the counter 2 and the resource index 3; bit 0x10 then detaches the coordinate,
    // while the time rate stays. A null block counts as w = 0.
    void ExecCallingNow(RyMatrix* m, float) override {
        const uint32_t w = m_pWords ? (*m_pWords)[0] : 0;
        const RyVector v = {0.5f, 0.25f, 0.0f, 0.0f};
        CalcTranslateVectorMain(m, static_cast<_TRANS_VEC_TYPE>(w % 8), &v, 0);
        benchmarkSink += CalcGoalInterpolationRate(static_cast<_GOAL_INTERPOLATION>(w % 3), m_counter, 7.0f, w & 8, 2.0f);
        benchmarkSink += GetGTCounter(static_cast<_GT_COUNTER>(w % 5));
        GetLeafTexture(w % 4);
        GetLeafModel(w % 4);
        if (w & 0x10) DetachCoordinate();
        if (w & 0x20) SetLocalTimeRate(0.5f);
    }
    const uint32_t (*m_pWords)[4];
    static float benchmarkSink;
};
float Probe::benchmarkSink = 0.0f;

// A coordinate object whose node 0 moves a little at each query; not counted with the nodes.
class Coordinate : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    // Writes an identity matrix, as indices 0, 5, 10 and 15 are the diagonal, then sets element 12
    // to a step that cycles 0, 0.5 up to 3 over seven queries, plus the node number. Nodes other
    // than 0 are filled in too but reported as not found.
    int GetNodeMatrix(RyMatrix* out, unsigned node) override {
        for (int i = 0; i < 16; ++i) out->m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        out->m[12] = float(m_queries++ % 7) * 0.5f + float(node);
        return node == 0;
    }
    unsigned m_queries = 0;
};
Coordinate* g_coordinate = nullptr;

unsigned g_nextKind = 0;
unsigned NextKind() { return g_nextKind; }
void Register(unsigned kind) {
    // AttachMomentum takes an id function without arguments, so the kind travels through this
    // global. It has to be set before the attach, and the next Register overwrites it.
    g_nextKind = kind;
    g_registry->AttachMomentum(UfkMomSetUp<Probe>, NextKind);
}

unsigned Kind(unsigned k) { return k; }
// Makes a separate argument-free function for each kind, the shape AttachSpangle is given as a
// callback.
template <unsigned K>
unsigned KindOf() {
    return Kind(K);
}

std::vector<uint8_t> Seed(bool nested) {
    UbMomData mom;
    mom.kind = 1;
    mom.params = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    UbMomList list;
    list.moms = {mom, mom, mom};
    UbMomList second = list;
    // The value 2 is also what the test passes to SetCurrentMomlistId at frame 20, so the seed
    // holds a second list for that call.
    second.id = 2;
    second.matrixMode = 1;
    UbLeafControl a;
    a.nodeKind = 8;
    a.lifeMin = 5;
    a.emitInterval = 2;
    a.countMin = 2;
    a.countMax = 4;
    a.lists = {list, second};
    UbLeafControl b = a;
    b.flags = 0x200;
    // Leaf b copies a but asks for node kind 0 instead of 8, so the branch makes both a Node and a
    // Primitive.
    b.nodeKind = 0;
    b.nestedMode = 1;
    UbBranchData br;
    // The nested seed sets bit 0x100 on both branches; bit 0x001 is set on the first branch in
    // either seed.
    br.flags = 0x001 | (nested ? 0x100 : 0);
    br.endFrame = 30;
    br.repeat = 2;
    br.chains = {{0x3, 0, 1}};
    br.leaves = {a, b};
    UbBranchData other = br;
    other.flags = nested ? 0x100 : 0;
    other.coordinateMode = 2;
    UbTrunkData t;
    t.messages = {{3, 1, 2}};
    t.branches = {br, other};
    return WriteUbda({t}).bytes;
}

// A well-formed block of each drawing command, with its lists filled.
UbBlock DrawingBlock(unsigned kind) {
    const std::vector<UbScaleKey> scale = {{0, 1, 1}, {10, 2, 3, 0.5f}, {10, 0.5f, 1}};
    const std::vector<UbParticleColorKey> colors = {{2, 1, 0, 0, 1}, {5, 0, 1, 0, 0.5f}};
    // Filled before the kind is looked at, because commands 101 and 103 both embed this area
    // block.
    UbParticleArea e;
    e.pool = 24;
    e.count = 3;
    e.interval = 0.5f;
    e.preRoll = 3;
    e.scaleOn = 1;
    e.scaleKeys = scale;
    e.colorKeys = colors;
    e.colorMode = 2;
    e.cellOn = 1;
    e.across = 4;
    e.down = 4;
    // The start cell lies above the end cell, so the range runs downwards; both lie inside the 16
    // cells of the 4 by 4 sheet.
    e.startCell = 6;
    e.endCell = 2;
    e.randomCell = 1;
    e.angleMode = 2;
    e.velocityMode = 1;
    e.radial[1] = 2;
    e.radius = 3;
    e.limitMode = 1;
    e.limit = 40;
    if (kind == 101) {
        UbParticleBillboardEx p;
        p.billboardType = 2;
        p.direction[0][1] = 1;
        p.area = 3;
        p.worldEmission = 1;
        p.e = e;
        return UbParticleBillboardExBlock(p);
    }
    if (kind == 103) {
        UbParticleBillboardPV p;
        p.area = 1;
        p.coordinateMode = 3;
        p.e = e;
        return UbParticleBillboardPVBlock(p);
    }
    if (kind == 120) {
        UbBlurBelt b;
        b.life = 20;
        b.a.widthMode = 1;
        b.a.widthAmount = 0.5f;
        b.b.node = 3;
        b.b.widthMode = 2;
        b.b.widthAmount = 1;
        b.colorSource = 3;
        b.pull = 1;
        b.shape = 2;
        return UbBlurBeltBlock(b);
    }
    if (kind == 122) {
        UbBillboardTail b;
        b.life = 15;
        b.segments = 9;
        b.sections = 4;
        b.joint = 1;
        b.textureMode = 1;
        b.node = 2;
        b.colorSource = 2;
        b.pull = 0.5f;
        return UbBillboardTailBlock(b);
    }
    if (kind == 105) {
        UbSparklingTail b;
        b.path = 2;
        b.count[0] = 1;
        b.count[1] = 4;
        b.node = 1;
        b.pool = 24;
        b.scaleOn = 1;
        b.scaleKeys = scale;
        b.colorKeys = colors;
        b.colorMode = 3;
        b.rollMode = 2;
        b.velocityMode = 1;
        b.speed[1] = 1;
        b.cellOn = 1;
        b.across = 2;
        b.endCell = 3;
        b.randomCell = 1;
        b.cellDirection = 1;
        b.limitMode = 2;
        b.limit = 30;
        return UbSparklingTailBlock(b);
    }
    if (kind == 102) {
        UbLineEx b;
        b.area = 3;
        b.box[0] = b.box[1] = b.box[2] = 2;
        b.interval = 0.7f;
        b.life = 6;
        b.preRoll = 3.5f;
        b.perBurst = 3;
        b.velocityMode = 1;
        b.radial[1] = 1;
        b.speedChange = -0.2f;
        b.clamp = 1;
        b.colorKeys = colors;
        b.colorLoop = 1;
        return UbLineExBlock(b);
    }
    // Any kind not matched above gets this block, so a new drawing command with another layout
    // needs its own case before this point.
    UbParticleBillboardND p;
    p.pool = 24;
    p.preRoll = 2;
    p.scaleOn = 1;
    p.scaleKeys = {scale[0], scale[1]};
    p.colorKeys = colors;
    p.cellOn = 1;
    p.across = 2;
    p.down = 2;
    p.endCell = 3;
    p.randomCell = 1;
    p.directionMode = 2;
    p.drag = -0.05f;
    p.dragStops = 1;
    p.fade = 5;
    p.life[1] = 40;
    p.nodes = {UbEmitterNode(), UbEmitterNode()};
    p.nodes[1].node = 3;
    p.nodes[1].count = 2;
    p.nodes[1].pull = 1;
    p.nodes[1].turnVelocity = 1;
    return UbParticleBillboardNDBlock(p);
}

// The drawing commands on a primitive leaf of a branch that follows the model leaf of another.
std::vector<uint8_t> DrawingSeed() {
    unsigned count = 0;
    // The class table drives the list, so a newly added drawing command enters the seed by itself,
    // with whatever DrawingBlock returns for its id.
    const UfmMomentumClass* classes = UfmDrawMomentums(&count);
    UbMomList list;
    for (unsigned i = 0; i < count; ++i)
        list.moms.push_back(UbMom(classes[i].id(), DrawingBlock(classes[i].id()), 0, 40));
    UbLeafControl model;
    model.lifeMin = -1;
    model.countMin = 1;
    model.emitInterval = 0;
    // Copied from the model leaf after its life and counts are set, so the two differ just in node
    // kind, resources and lists.
    UbLeafControl leaf = model;
    leaf.nodeKind = 8;
    leaf.resources[0] = {0, 1, 2};
    leaf.lists = {list};
    UbBranchData carrier;
    carrier.leaves = {model};
    UbBranchData follower;
    follower.coordinateMode = 2;
    follower.leaves = {leaf};
    UbTrunkData t;
    t.branches = {carrier, follower};
    return WriteUbda({t}).bytes;
}

// Every command class of the kernel once with a block of the shape it reads, each list
// entry pointing at a few words.
std::vector<uint8_t> CommandSeed() {
    const UbBlock words = UbBlock().F32s({2, 1, 0.5f, 3, 4, 0, 1, 2, 3, 4, 5, 6, 7});
    const UbBlock list = UbEntryList({words, words, words});
    // One block serves commands of different layouts: links to the same three-entry list at
    // several places, small integers between them and floats behind, so that a field read as a
    // list is likely to find one.
    const UbBlock block = UbBlock().Link(list).U32(1).U32(1).Link(list).Link(list).F32s({1, 0, 2, 0, 1, 0, 1, 0});
    unsigned count = 0;
    const UfmMomentumClass* classes = UfmValueMomentums(&count);
    UbMomList one;
    for (unsigned i = 0; i < count; ++i) {
        UbMomData m;
        m.kind = classes[i].id();
        m.params = block;
        // Ends and flags vary with the index: classes 0, 3, 6 and so on get an end of -1, the
        // others 20, while the flags cycle through 0 to 3. Class 5, for instance, ends at 20 with
        // flags 1.
        m.end = i % 3 ? 20.0f : -1.0f;
        m.flags = i % 4;
        one.moms.push_back(m);
    }
    UbLeafControl a;
    a.nodeKind = 8;
    a.lifeMin = 30;
    a.emitInterval = 3;
    a.countMin = 3;
    a.resources[0] = {0, 1};
    a.resources[3] = {1, 2};
    a.lists = {one};
    UbLeafControl b = a;
    b.nodeKind = 0;
    UbBranchData br;
    br.leaves = {a, b};
    UbTrunkData t;
    t.branches = {br};
    return WriteUbda({t}).bytes;
}

// Three primitive leaves at a time, each running the list.
std::vector<uint8_t> OneLeafSeed(const UbMomList& list) {
    UbLeafControl a;
    a.nodeKind = 8;
    a.lifeMin = 20;
    a.countMin = 3;
    a.lists = {list};
    UbBranchData br;
    br.leaves = {a};
    UbTrunkData tr;
    tr.branches = {br};
    return WriteUbda({tr}).bytes;
}

// One leaf of the goal-type commands, each with a well-formed block the fuzzer can bend.
std::vector<uint8_t> GoalSeed() {
    UbGoalKey k;
    k.goal[0] = 3;
    k.duration = 4;
    k.next = 1;
    k.jump = 1;
    // A copy of the first key, so its goal and duration carry over and just next and positionMode
    // differ.
    UbGoalKey held = k;
    held.next = 0;
    held.positionMode = -1;
    UbRandomGoalKey r;
    r.goal[0][1] = 5;
    r.duration[1] = 6;
    r.next = 1;
    UbSplineKey s1, s2;
    s2.time = 5;
    s2.x = 2;
    // The same two keys are written in the translate, vector and scalar layouts, so changing k
    // above changes all three sets.
    const UbKeyRecords t = {UbTranslateGoalKey(k), UbTranslateGoalKey(held)};
    const UbKeyRecords v = {UbVectorGoalKey(k), UbVectorGoalKey(held)};
    const UbKeyRecords sc = {UbScalarGoalKey(k), UbScalarGoalKey(held)};
    const UbKeyRecords ids = UbParamIds({0, 1});
    const UbKeyRecords spline = {UbTranslateSplineKey(s1), UbTranslateSplineKey(s2)};
    const UbKeyRecords sendSpline = {UbSendParamSplineKey(s1), UbSendParamSplineKey(s2)};
    UbMomList list;
    list.moms = {
        UbMom(8, UbListsBlock({t}).U32(1)),
        UbMom(11, UbListsBlock({{UbTranslateRandomGoalKey(r)}}).I32(3).U32(0)),
        UbMom(29, UbListsBlock({{UbVectorRandomGoalKey(r)}}).I32(0).U32(2)),
        UbMom(30, UbListsBlock({v}).U32(0)),
        UbMom(204, UbListsBlock({sc, sc, sc, sc}).U32(3).U32(0).U32(1)),
        UbMom(205, UbListsBlock({{UbScalarRandomGoalKey(r)}, sc, sc, sc}).I32(1).U32(0).U32(1).U32(2)),
        UbMom(9, UbListsBlock({spline}).U32(0).I32(-1).I32(0)),
        UbMom(810001, UbBlock().I32(10).I32(0).I32(10).I32(20)),
        UbMom(31, UbBlock()),
        UbMom(708, UbListsBlock({ids, sc}).U32(1)),
        UbMom(710, UbListsBlock({ids, sendSpline}).U32(0)),
        UbMom(712, UbListsBlock({ids}).F32(0).F32(1)),
        UbMom(711, UbListsBlock({ids, {UbScalarRandomGoalKey(r)}}).I32(2).U32(3)),
        UbMom(709, UbListsBlock({ids, sc}).U32(0)),
        UbMom(48, UbListsBlock({v}).U32(0)),
    };
    // Picked by position: entry 0 is command 8 and entry 4 is command 204. Inserting an entry
    // ahead of them moves the control value to another command.
    list.moms[0].control = 1;
    list.moms[4].control = 1;
    return OneLeafSeed(list);
}

// One leaf of constant, oscillating and rate commands with edge values the fuzzer can bend:
// a period of 0, draw-time vector types, random mode 3, clamps, the branch counter.
std::vector<uint8_t> ValueSeed() {
    // Returns the given number of (-3, 40) pairs; ranges(8) is 16 floats. The caller appends the
    // integers that follow them in the block.
    const auto ranges = [](int pairs) {
        UbBlock b;
        for (int i = 0; i < pairs; ++i) b.F32s({-3, 40});
        return b;
    };
    UbMomList list;
    list.moms = {
        UbMom(6, UbBlock().F32s({0, 10, -10, 1, 2, 3, 4, 90}).U32(0).I32(1).I32(0)),
        UbMom(27, ranges(8).I32(3).U32(1)),
        UbMom(45, UbBlock().F32s({0, 0, 0, 1, 1, 1}).I32(1).U32(3).U32(1)),
        UbMom(706, UbIdsBlock({0, 1}).F32s({-1, 2}).I32(3).U32(2).I32(2).F32s({4, 1})),
        UbMom(203, ranges(10).I32(1).U32(0).U32(1).U32(7)),
        UbMom(0, UbBlock().F32s({1, 2, 3}).I32(5).I32(0)),
        UbMom(22, UbBlock().F32s({1e30f, 2, 3}).U32(1), 2),
        UbMom(4, UbBlock().F32s({0, 0, 0, 5, 5, 5}).I32(3).U32(0).I32(3).I32(0)),
        UbMom(701, UbIdsBlock({0}).F32(1).U32(1).I32(2).F32s({0, 4})),
        UbMom(202, ranges(4).I32(3).U32(0).U32(0)),
    };
    return OneLeafSeed(list);
}

// The game's commands with well-formed blocks and senders: on primitive leaves, on a model leaf
// (which fails the motion set: no motion resolves), on a light leaf (which runs it) and on a
// leaf that a kind making no object stops.
std::vector<uint8_t> GameSeed() {
    // Builds command 700, a sender, from one parameter index and a value. The list below reuses
    // index 0 with 10, 5 and 0.5, so the place of each sender in the list matters to whoever reads
    // that index.
    const auto send = [](uint32_t index, float value) { return UbMom(700, UbIdsBlock({index}).F32(value)); };
    const float uniforms[7] = {1, 2, 3, 4, 5, 6, 7};
    UbShadowSet shadow;
    shadow.fov = 0.5f;
    shadow.offset = -3.0f;
    UbScratch scratch;
    scratch.widthJitter = 0.5f;
    scratch.lengthJitter = 1.0f;
    UbMotionSet motion;
    UbMotionInfo loop, back;
    loop.end = 5;
    loop.loops = 2;
    loop.phaseClock = 1;
    loop.phaseLoops = 1;
    back.speed = -1;
    back.start = -1;
    back.finalHold = 2;
    motion.infos = {loop, back};
    motion.repeats = -1;
    motion.link = 1;
    motion.linkLength = 0;
    UbMomList list;
    list.moms = {
        UbMom(371, UbParallelLightBlock(3)),
        UbMom(371, UbParallelLightBlock(99), 0, 20),
        UbMom(372, UbAmbientLightBlock(1)),
        send(0, 10), send(0, 5), send(2, 1), UbMom(400, UbBlock()),
        send(1, 2), UbMom(5001, UbPostEffect2Block(7)),
        UbMom(5001, UbPostEffect2Block(5), 10, 30),
        send(3, 7), UbMom(5003, UbShadowSetBlock(shadow), 0, 25),
        send(0, 0.5f), UbMom(5004, UbShadowCtrlBlock(1, 0, 1)),
        send(4, -1), UbMom(5008, UbUserUniformBlock(uniforms, 1)),
        UbMom(5002, UbGetObjectBlock(4)),
        UbMom(5080, UbTranslateEraseBlock(6, 1)),
        UbMom(5032, UbScratchBlock(scratch), 0, 30),
        UbMom(5031, UbBlurBelt2Block(UbBlurBelt(), 3), 0, 30),
        UbMom(5000, UbMotionSetBlock(motion)),
    };
    // Means the motion set, which therefore has to stay the last entry of the list above.
    list.moms.back().control = 1;
    UbLeafControl a;
    a.nodeKind = 8;
    a.lifeMin = 45;
    a.countMin = 2;
    a.lists = {list};
    UbMomList camera;
    camera.moms = {UbMom(5000, UbMotionSetBlock(motion)), UbMom(5002, UbGetObjectBlock(4))};
    camera.moms[0].control = 1;
    // The leaves are copied in a chain: light takes life and count from a, and model and none take
    // the camera list from light. A change to an earlier leaf reaches the later ones only if it
    // stands before the copy.
    UbLeafControl light = a;
    light.nodeKind = 7;
    light.lists = {camera};
    UbLeafControl model = light;
    model.nodeKind = 0;
    // A kind that makes no object: its leaf does nothing.
    UbLeafControl none = light;
    none.lists[0].moms.push_back(UbMom(350, UbBlock()));
    UbBranchData br;
    br.leaves = {a, light, model, none};
    UbTrunkData t;
    t.branches = {br};
    // The trunk is written twice because the test treats the two differently: the first starts
    // without a coordinate object, the second with g_coordinate and with queued drawing on.
    return WriteUbda({t, t}).bytes;
}

// The screen and camera commands on a primitive leaf and a model leaf of a branch following a
// moving node: keyed and scrolling quads, a bolt across two nodes that flickers, a flare, the
// contact lens in each mode, and the copy, quad and swap with keys nothing registered.
std::vector<uint8_t> ScreenSeed() {
    UbTexScreen quad;
    UbTexScreenRect(&quad, 0, 0, 64, 32);
    quad.keys[0].to[0] = 50;
    quad.keys[0].frames[1] = 10;
    quad.h.scroll[0] = 0.3f;
    quad.h.scrollFrames[1] = -1;
    // Copied after the keys and scrolling are set, so this quad moves like the first and differs
    // just in its coordinate mode.
    UbTexScreen percent = quad;
    percent.h.coordinateMode = 5;
    UbTexScreen2 anchored;
    anchored.anchorTo[1] = 50;
    anchored.frames[1] = 20;
    UbThunder bolt;
    bolt.segments = 12;
    bolt.divisions = 3;
    bolt.head = 3;
    bolt.tail = 2;
    bolt.middle.jitter[1] = 0.5f;
    bolt.middle.range[0] = 0.2f;
    bolt.widthRange = 0.1f;
    bolt.intervals[0] = 3;
    bolt.intervals[1] = 2;
    // Entry 0 keeps its defaults; the next two give a mode of -1 and a fully written record.
    bolt.controls.resize(3);
    bolt.controls[1].mode = -1;
    bolt.controls[1].node = 0;
    bolt.controls[2] = {2, 2, 0, {5, 1, 0}, {1, 0, 0}};
    UbLensFlare flare;
    flare.glareReach = 1;
    flare.glareStrength = 0.7f;
    flare.facingLimit = 45;
    // Three sprites: the first by default, the second moving with a late start, the third naming
    // surface 7.
    flare.sprites.resize(3);
    flare.sprites[1].position = 1;
    flare.sprites[1].speed = 0.1f;
    flare.sprites[1].startTime = 2;
    flare.sprites[2].surface = 7;
    UbMomList list;
    list.moms = {
        UbMom(611, UbTexScreenBlock(quad)),       UbMom(5022, UbTexScreenBlock(percent)),
        UbMom(5021, UbTexScreen2Block(anchored)), UbMom(600, UbThunderBlock(bolt), 0, 40),
        UbMom(613, UbLensFlareBlock(flare)),      UbMom(810004, UbTextureCopyBlock(3, 1, 2, 5)),
        UbMom(810008, UbScreenQuadBlock(3, 4, 1)), UbMom(810003, UbTextureSwapBlock(0, 2, 3)),
    };
    UbMomList lens;
    for (int mode = -1; mode <= 4; ++mode) lens.moms.push_back(UbMom(612, UbContactLensBlock(mode, 3, {0, 2, 0}, 0, 1)));
    UbLeafControl a;
    a.nodeKind = 8;
    a.lifeMin = 50;
    a.countMin = 1;
    a.resources[0] = {0, 1, 2};
    a.lists = {list};
    UbLeafControl model = a;
    model.nodeKind = 0;
    model.lists = {lens};
    UbBranchData br;
    br.coordinateMode = 2;
    br.leaves = {a, model};
    UbTrunkData t;
    t.branches = {br};
    // Two copies again: the moving node reaches just the second trunk, so with one copy the branch
    // would have no object to follow.
    return WriteUbda({t, t}).bytes;
}

// Gives the trunk a valid callback to call; the message itself is dropped.
void Message(unsigned, float, int, int) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    // The kernel heap comes first, ahead of the servers, the environment and the camera made
    // below.
    RykInitGlintoraSystem(ZvArenaAlloc(kKernelBytes, 4096), kKernelBytes);
    g_spangles = new RykSpangleServer(4096);
    // Kinds 1 to 3 and 6 get no maker, so a fuzzed node kind can also ask for a node that isn't
    // there.
    g_spangles->AttachSpangle(MakeNode, KindOf<0>);
    g_spangles->AttachSpangle(MakeNode, KindOf<4>);
    g_spangles->AttachSpangle(MakeNode, KindOf<5>);
    g_spangles->AttachSpangle(MakeNode, KindOf<7>);
    g_spangles->AttachSpangle(MakePrimitive, KindOf<8>);
    RykSetDefaultSpangleServer(g_spangles);
    g_essences = new RykEssenceServer;
    g_essences->AttachEssence(SurfacesEssence::SetUp, SurfacesEssence::GetId);
    RykSetDefaultEssenceServer(g_essences);
    g_registry = new UfkMomServer;
    // Real classes go in before the probes: a kind already held refuses a second class, so the
    // other order would let probes take the place of real commands.
    UfmAttachValueMomentums(g_registry);
    UfmAttachDrawMomentums(g_registry);
    _ufvAttachAllSystemMomentums(g_registry);  // the game's rows; the kernel's are there already
    g_coordinate = new Coordinate;
    for (unsigned k = 0; k < 16; ++k) Register(k);  // refused where a real class holds the kind
    RykEnv* env = new RykEnv(-1, 0);
    env->m_pCamera = new RykCamera;
    env->m_pCamera->SetTarget(0, 0, 1);
    _gpCurrentEnv = env;
    g_chunk = static_cast<uint8_t*>(ZvArenaAlloc(kMaxInput, 16));
    // Textures of 1, 4 and 16 surfaces, read afresh by each data instance.
    const UbChunk textures = WriteUbrs({{UbPlainChunk("TXSF", {1}), -1}, {UbPlainChunk("TXSF", {4}), -1},
                                        {UbPlainChunk("TXSF", {16}), -1}});
    g_resources = static_cast<uint8_t*>(ZvArenaAlloc(textures.bytes.size(), 16));
    // The writer's bytes die with this function, so they are copied into arena memory that stays
    // for the whole run.
    memcpy(g_resources, textures.bytes.data(), textures.bytes.size());
    ZvFuzzSeed("flat", Seed(false));
    ZvFuzzSeed("nested", Seed(true));
    ZvFuzzSeed("commands", CommandSeed());
    ZvFuzzSeed("goal", GoalSeed());
    ZvFuzzSeed("value", ValueSeed());
    ZvFuzzSeed("drawing", DrawingSeed());
    ZvFuzzSeed("game", GameSeed());
    ZvFuzzSeed("screen", ScreenSeed());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // At least 16 bytes are needed because the chunk head is patched below.
    if (size < 16 || size > kMaxInput) return 0;
    memcpy(g_chunk, data, size);
    RyChunk* c = reinterpret_cast<RyChunk*>(g_chunk);
    // Tag and flags are forced, so inputs aren't wasted on a wrong tag and the input's own flags
    // don't matter.
    memcpy(c->tag, "UBDA", 4);
    c->flags = 0;
    // Cuts a chunk that claims more than the input holds. For 1000 bytes, a header size of 32 with
    // an oversized body gives 968 data bytes; a header size of 4000 is first put back to 16,
    // leaving 984, since the subtraction would wrap otherwise.
    if (c->Size() > size) {
        if (c->headerSize > size) c->headerSize = 16;
        c->dataSize = static_cast<uint32_t>(size - c->headerSize);
    }
    UfkDataInst* d = new UfkDataInst(c);
    if (!d) return 0;
    d->AttachResource(reinterpret_cast<RyChunk*>(g_resources));
    const unsigned trunks = d->GetTrunkDataNum();
    // At most two trunks are played, enough to cover a start without and with the coordinate
    // object.
    for (unsigned n = 0; n < trunks && n < 2; ++n) {
        UfkTrunk* t = new UfkTrunk(1.0f);
        if (!t) break;
        t->SetMessageCallBack(Message);
        t->Start(d, n, n & 1 ? g_coordinate : nullptr, g_registry);
        // DrawQueued hands back a reference to the setting; it is on for the second trunk and off
        // for the first.
        t->DrawQueued() = n & 1;
        for (int f = 0; f < kFrames; ++f) {
            // Steps repeat 1, 2, 3, except that frames 3, 10, 17 and so on take 0.005, which tries
            // an almost standing clock between large jumps.
            const float step = f % 7 == 3 ? 0.005f : 1.0f + (f % 3);
            t->ServerExec(step);
            if (f % 11 == 5) t->ServerExec(1.0f);  // a repeated exec in one frame
            t->ServerDraw();
            // The sort manager belongs to the shared server, so it is released in each frame,
            // after the draw and before the post pass.
            g_spangles->m_pSortManager->Release();
            t->ServerPostExec();
            // The control calls come after the post pass, so their effect is first seen by the
            // next frame's exec. Each has its own frame, which leaves the trunk time to run on in
            // the new state.
            if (f == 20) t->SetCurrentMomlistId(-1, 0, 2);
            if (f == 25) t->SetMomentumControlId(-1, 0, 1, 2);
            if (f == 27) t->SetMomentumControlId(-1, 1, 0, 0xF);
            if (f == 29) t->SetMomentumControlId(-1, 1, 1, 0x10005);
            // As f is 30 here, the second argument is 0.
            if (f == 30) t->FinishBranch(-1, f & 1);
            if (f == 35) t->StartBranch(-1, 1);
            if (f == 40) t->ChangeCurrentModel(0, 0, 1);
            // Called at the end of frame 45 and undone at the end of 47, so frames 46 and 47 are
            // executed and drawn asleep.
            if (f == 45) t->SleepBranch(-1);
            if (f == 47) t->ResumeBranch(-1);
            // The answers aren't used; the queries run in each frame so that they meet the trunk
            // in its changing states.
            t->IsEnd();
            t->IsBranchRunning(0);
        }
        RyMatrix unit;
        for (int i = 0; i < 16; ++i) unit.m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        t->DirectDrawInitial(&unit);
        // Just the first trunk is restarted; both then run one more exec, so deletion is tried on
        // a freshly restarted trunk and on one that simply played on.
        if (n == 0) t->Restart();
        t->ServerExec(1.0f);
        t->ServerPostExec();
        delete t;
        // The checks stand after the delete and inside the loop, so a node left behind is caught
        // at the trunk that made it and doesn't spill into the next.
        ZvFuzzCheck(g_nodes == 0);
        // An entry left here would point at a node that was just deleted.
        for (RykSpangleBase* node : kov4getobjSpSpBase) ZvFuzzCheck(node == nullptr);
        ZvFuzzCheck(gChgCameraNoAspectMotion == 0);
    }
    // The data goes last because the trunks were started on it; a break out of the loop also
    // arrives here.
    delete d;
    return 0;
}
